#pragma once
// The details box (kind letter d): a record's details in the nine compass positions of a
// text area, generated from a details style for one of the fourteen details kinds, or the
// user's own custom texts; a field prefix makes its tokens address a related record.
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/StyleSpec.h"

#include "forms/BuiltTextAreaBox.h"
#include "typeset/TextArea.h"

class CDetailsBoxData : public CObject {
public:
    explicit CDetailsBoxData(int nKind = 0);
    CDetailsBoxData(const CDetailsBoxData&) = default;
    CDetailsBoxData& operator=(const CDetailsBoxData&) = default;

    // Custom texts, flag and style (its default alignment stays) back to their defaults; the
    // kind becomes 0 (callers that keep it use ResetKeepingKind).
    void Reset();
    void ResetKeepingKind();
    BOOL IsEqual(const CDetailsBoxData& other) const;
    // Always version "d": kind letter, style, use-custom-style, custom texts.
    CString ToString() const;
    // Versions "a" to "d"; FALSE for anything else.
    BOOL FromString(LPCTSTR text);
    // The effective texts: generated or custom, with the prefix put into every field token.
    void BuildTextArea(CTextArea& area, const CString& prefix) const;

    int m_nUseCustomStyle = 0;  // three-state; any non-zero value counts as set
    CTextArea m_customTexts;
    CStyleSpec m_style;
    int m_nKind = 0;
};

// The generated texts of a details kind from its style.
void BuildDefaultDetailsTexts(CTextArea& area, int nKind, const CStyleSpec& style);

class CDetailsBox : public CBuiltTextAreaBox {
    DECLARE_DYNAMIC(CDetailsBox)
public:
    explicit CDetailsBox(int nKind = 0);
    CDetailsBox(const CDetailsBox& other) = default;

    CCloneableObject* Clone() const override { return new CDetailsBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    char GetKindLetter() const override { return 'd'; }
    // The generated or custom texts with the field prefix put into every field token.
    void BuildTextArea(CTextArea& area) const override { m_details.BuildTextArea(area, m_strFieldPrefix); }

    CDetailsBoxData m_details;
    CString m_strFieldPrefix;
};

// Makes the factory know the details box.
void RegisterDetailsBoxKind();
