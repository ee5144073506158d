#pragma once
// The one writer of the program's HTML template texts (HTML pedigrees, the HTML table style of
// details). What it writes is expanded later for each record: field tokens first, then bracket
// expressions. So every tag is written "\<" (the token expansion makes it "<"), and where a row
// must vanish for an empty value, or one of two layouts be chosen by comparing two values only
// known after expansion, it writes a bracket expression instead of deciding itself.
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/FixedBufString.h"

class CHtmlTextWriter {
public:
    // Texts up to this length are built without allocating.
    static constexpr int kInlineLength = 2000;

    CHtmlTextWriter() = default;

    // "\<", "/" unless opening, the name, " " and the attributes when there are any, ">", and
    // "\r\n" with bLineBreak. The tag stack is not touched.
    void WriteTag(LPCTSTR name, LPCTSTR attributes, BOOL bOpening, BOOL bLineBreak = FALSE);
    // Writes the opening tag (no line break) and pushes its name.
    void OpenTag(LPCTSTR name, LPCTSTR attributes = nullptr);
    // Pops the innermost name and writes its closing tag; with no tag open the class library's
    // invalid-argument exception.
    void CloseTag();
    void AppendText(LPCTSTR text);
    void AppendText(const CString& text) { AppendText(text.GetString()); }

    // One row of one cell across the table; an empty text shows "&nbsp;".
    void WriteWideRow(LPCTSTR prefix, LPCTSTR suffix, LPCTSTR text);
    // As WriteWideRow for text1 alone when text2 is empty; else one row when the expanded keys
    // are equal and two rows when they differ.
    void WriteWideRowOrPair(LPCTSTR prefix, LPCTSTR suffix, LPCTSTR text1, LPCTSTR key1, LPCTSTR text2, LPCTSTR key2);
    // A label cell nLabelWidth per cent wide and a value cell of the rest. Nothing for an empty
    // value; a value that still holds field tokens (not final) is written so that the row
    // vanishes when it expands to nothing.
    void WriteLabelledRow(LPCTSTR labelPrefix, LPCTSTR labelSuffix, LPCTSTR valuePrefix, LPCTSTR valueSuffix,
                          int nLabelWidth, LPCTSTR label, LPCTSTR value, BOOL bValueIsFinal);
    // Two related values (two roles one contact often holds): as WriteLabelledRow of the first
    // when value2 is empty; else one row under the combined label when the expanded keys are
    // equal and the two rows when they differ.
    void WriteLabelledRowOrPair(LPCTSTR labelPrefix, LPCTSTR labelSuffix, LPCTSTR valuePrefix, LPCTSTR valueSuffix,
                                int nLabelWidth, LPCTSTR label1, LPCTSTR value1, LPCTSTR key1, LPCTSTR label2,
                                LPCTSTR value2, LPCTSTR key2, LPCTSTR combinedLabel, BOOL bValueIsFinal);
    // One line of a details block after "\<br>": "label:&nbsp;" (when there is a label) and the
    // value between prefix and suffix; nothing for an empty value, or after expansion.
    void AppendDetailLine(LPCTSTR prefix, LPCTSTR suffix, LPCTSTR label, LPCTSTR value, BOOL bValueIsFinal);

    LPCTSTR GetString() const { return m_text.GetString(); }
    int GetLength() const { return m_text.GetLength(); }
    CString GetText() const { return CString(m_text.GetString(), m_text.GetLength()); }
    const CStringArray& GetOpenTags() const { return m_tags; }
    void Empty()
    {
        m_text.Empty();
        m_tags.RemoveAll();
    }

private:
    CFixedBufString<kInlineLength> m_text;
    CStringArray m_tags;  // open tag names, the innermost last
};

// A colour as six upper-case hex digits, red, green, blue; the automatic colour 000000 and -1
// FFFFFF.
CString ColourToHtmlHex(COLORREF colour);
