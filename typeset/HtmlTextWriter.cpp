/*
 * Assembles HTML rows and detail lines as template text in one growing buffer, with a stack of
 * open tag names so that closing tags come out in reverse order of opening. The row methods build
 * their cells in temporary writers and append just the finished text, which lets the same row
 * stand in both branches of a comparison. The methods for two values fall back to their
 * single-value counterpart when the second is empty. In labelled rows and detail lines a final
 * value is written straight in, any other inside a conditional bracket expression.
 */
#include "typeset/HtmlTextWriter.h"

#include "platform/base/Exceptions.h"

namespace {

bool IsBlank(LPCTSTR text)
{
    return !text || !*text;
}

// Turns null into an empty string, so the result can go onto the tag stack or into a %s of Format.
CString Str(LPCTSTR text)
{
    return CString(text ? text : "");
}

CString WidthAttribute(int percent)
{
    CString text;
    text.Format("width=\"%d%%\"", percent);
    return text;
}

}  // namespace

void CHtmlTextWriter::WriteTag(LPCTSTR name, LPCTSTR attributes, BOOL bOpening, BOOL bLineBreak)
{
    m_text.Append("\\<");
    if (!bOpening)
        m_text.AppendChar('/');
    if (name)
        m_text.Append(name);
    if (!IsBlank(attributes)) {
        m_text.AppendChar(' ');
        m_text.Append(attributes);
    }
    m_text.AppendChar('>');
    if (bLineBreak)
        m_text.Append("\r\n");
}

void CHtmlTextWriter::OpenTag(LPCTSTR name, LPCTSTR attributes)
{
    WriteTag(name, attributes, TRUE);
    m_tags.Add(Str(name));
}

void CHtmlTextWriter::CloseTag()
{
    const INT_PTR n = m_tags.GetSize();
    if (n == 0)
        AfxThrowInvalidArgException();
    // A copy, because RemoveAt destroys the array element before the name is written.
    const CString name = m_tags[n - 1];
    m_tags.RemoveAt(n - 1);
    WriteTag(name, nullptr, FALSE);
}

void CHtmlTextWriter::AppendText(LPCTSTR text)
{
    if (!IsBlank(text))
        m_text.Append(text);
}

// ---- Rows ------------------------------------------------------------------------------------
// Each row is built in a writer of its own, so that the caller's tag stack stays as it was.

void CHtmlTextWriter::WriteWideRow(LPCTSTR prefix, LPCTSTR suffix, LPCTSTR text)
{
    CHtmlTextWriter row;
    row.OpenTag("tr");
    row.OpenTag("td", "width=\"100%\"");
    row.AppendText(prefix);
    row.AppendText(IsBlank(text) ? "&nbsp;" : text);
    row.AppendText(suffix);
    row.CloseTag();
    row.CloseTag();
    m_text.Append(row.m_text);
}

void CHtmlTextWriter::WriteWideRowOrPair(LPCTSTR prefix, LPCTSTR suffix, LPCTSTR text1, LPCTSTR key1, LPCTSTR text2,
                                         LPCTSTR key2)
{
    if (IsBlank(text2)) {
        WriteWideRow(prefix, suffix, text1);
        return;
    }
    // Row a goes into the output twice: alone for equal keys, and followed by row b for differing
    // ones.
    CHtmlTextWriter a, b;
    a.WriteWideRow(prefix, suffix, text1);
    b.WriteWideRow(prefix, suffix, text2);
    m_text.Append("[s[m");
    AppendText(key1);
    m_text.Append("],[m");
    AppendText(key2);
    m_text.Append("],[m");
    m_text.Append(a.m_text);
    m_text.Append("],[m");
    m_text.Append(a.m_text);
    m_text.Append(b.m_text);
    m_text.Append("]]");
}

void CHtmlTextWriter::WriteLabelledRow(LPCTSTR labelPrefix, LPCTSTR labelSuffix, LPCTSTR valuePrefix,
                                       LPCTSTR valueSuffix, int nLabelWidth, LPCTSTR label, LPCTSTR value,
                                       BOOL bValueIsFinal)
{
    if (IsBlank(value))
        return;
    CHtmlTextWriter p;
    p.OpenTag("tr");
    p.OpenTag("td", WidthAttribute(nLabelWidth));
    p.AppendText(labelPrefix);
    p.AppendText(IsBlank(label) ? "&nbsp;" : label);
    p.AppendText(labelSuffix);
    p.CloseTag();
    // The two widths add up to 100: a label width of 30 leaves 70 for the value.
    p.OpenTag("td", WidthAttribute(100 - nLabelWidth));
    p.AppendText(valuePrefix);
    // The closing part is written on the same writer's stack, into a text of its own.
    CHtmlTextWriter q;
    // With p's open td and tr on its stack, q can close tags it never opened; p and q together
    // form one balanced row around the value.
    q.m_tags.Copy(p.m_tags);
    q.AppendText(valueSuffix);
    q.CloseTag();
    q.CloseTag();
    if (bValueIsFinal) {
        m_text.Append(p.m_text);
        m_text.Append(value);
        m_text.Append(q.m_text);
        m_text.Append("\r\n");
        return;
    }
    // The value's place is marked by ! here, while AppendDetailLine uses %, because the width
    // attributes in p already contain a percent sign.
    m_text.Append("[,!e,[m");
    m_text.Append(p.m_text);
    m_text.Append("]![m");
    m_text.Append(q.m_text);
    m_text.Append("],[m");
    m_text.Append(value);
    m_text.Append("]]\r\n");
}

void CHtmlTextWriter::WriteLabelledRowOrPair(LPCTSTR labelPrefix, LPCTSTR labelSuffix, LPCTSTR valuePrefix,
                                             LPCTSTR valueSuffix, int nLabelWidth, LPCTSTR label1, LPCTSTR value1,
                                             LPCTSTR key1, LPCTSTR label2, LPCTSTR value2, LPCTSTR key2,
                                             LPCTSTR combinedLabel, BOOL bValueIsFinal)
{
    if (IsBlank(value2)) {
        WriteLabelledRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, nLabelWidth, label1, value1,
                         bValueIsFinal);
        return;
    }
    CHtmlTextWriter c, a, b;
    // The combined row shows value1, which stands for both values when the keys are equal.
    c.WriteLabelledRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, nLabelWidth, combinedLabel, value1,
                       bValueIsFinal);
    a.WriteLabelledRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, nLabelWidth, label1, value1, bValueIsFinal);
    b.WriteLabelledRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, nLabelWidth, label2, value2, bValueIsFinal);
    m_text.Append("[s[m");
    AppendText(key1);
    m_text.Append("],[m");
    AppendText(key2);
    m_text.Append("],[m");
    m_text.Append(c.m_text);
    m_text.Append("],[m");
    m_text.Append(a.m_text);
    m_text.Append(b.m_text);
    m_text.Append("]]");
}

void CHtmlTextWriter::AppendDetailLine(LPCTSTR prefix, LPCTSTR suffix, LPCTSTR label, LPCTSTR value, BOOL bValueIsFinal)
{
    if (IsBlank(value))
        return;
    CString labelPart;
    if (!IsBlank(label))
        labelPart.Format("%s:&nbsp;", label);
    // Both forms yield prefix, label, value and suffix in that order. The conditional form passes
    // the suffix before the value, since the value comes last in the expression and a single %
    // (doubled for Format) marks where it goes.
    CString line;
    if (bValueIsFinal)
        line.Format("\\<br>%s%s%s%s", Str(prefix).GetString(), labelPart.GetString(), value, Str(suffix).GetString());
    else
        line.Format("[e,\\<br>%s[m%s]%%%s,[m%s]]", Str(prefix).GetString(), labelPart.GetString(),
                    Str(suffix).GetString(), value);
    m_text.Append(line);
}

CString ColourToHtmlHex(COLORREF colour)
{
    if (colour == 0xFF000000)
        return "000000";
    if (colour == COLORREF(-1))
        return "FFFFFF";
    CString text;
    // COLORREF keeps red in the lowest byte, so the bytes are read from the bottom up: 0x00FF8000
    // gives 00, 80 and FF, hence "0080FF".
    text.Format("%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                unsigned((colour >> 16) & 0xFF));
    return text;
}
