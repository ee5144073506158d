// The contents of the two text-carrying box kinds of document forms: the text box (a whole
// text area) and the simple text box (one text at one compass position, optionally tidied
// and sideways), with their stored strings. The box classes themselves derive from the
// document forms' box base and keep one of these.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "typeset/TextArea.h"

class CTextBoxData : public CObject {
public:
    CTextBoxData() = default;
    void Reset() { m_area.Reset(); }
    BOOL IsEqual(const CTextBoxData& other) const { return m_area.IsEqual(other.m_area); }
    // "a" and the text area's string.
    CString ToString() const;
    // FALSE (contents reset) unless the string reads.
    BOOL FromString(const CString& text);

    CTextArea m_area;
};

class CSimpleTextBoxData : public CObject {
public:
    CSimpleTextBoxData() { Reset(); }
    void Reset();
    // Texts and names case-sensitively; the switches as on or off.
    BOOL IsEqual(const CSimpleTextBoxData& other) const;
    // Always the "c" form: text, style, justification, position, tidy, sideways.
    CString ToString() const;
    // Reads "a" (5 items, no switches), "b" (6, tidy) and "c" (7); FALSE (contents reset)
    // for anything else or a value out of range.
    BOOL FromString(const CString& text);
    // The one-text area the box typesets: the text (terms expanded) at the position.
    void BuildTextArea(CTextArea& area) const;
    // Typeset flags: tidy and sideways; any value but off counts as on.
    UINT GetTypesetFlags() const;

    int m_nPosition;       // compass code 0 to 8
    CString m_strStyle;    // initial style
    CString m_strText;     // marked-up text
    int m_nJustification;  // 0 left, 1 centre, 2 right
    int m_nTidy;           // three-state
    int m_nSideways;       // three-state
};
