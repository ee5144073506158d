#include "registers/EntDetailsFormCreationHelper.h"

#include "foundation/Terms.h"

#include "database/FormTemplate.h"

#include <algorithm>

namespace {

// Characters, not bytes: labels may carry accented terms.
int CountCharacters(const CString& text)
{
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Where the values start, the left margin of their lines, set once the longest label is known:
// a value's further lines (a line that wraps, a text of several lines, a contact's address)
// start in the value column too, never under the labels.
constexpr char kValueColumn[] = "{Lvalues}";

CString Formatted(LPCTSTR pattern, LPCTSTR a)
{
    CString s;
    s.Format(pattern, a ? a : "");
    return s;
}

}  // namespace

void CEntDetailsFormCreationHelper::Clear()
{
    m_strLayout.Empty();
    m_labels.RemoveAll();
    m_textValues.RemoveAll();
    m_sectionBreaks.RemoveAll();
}

void CEntDetailsFormCreationHelper::AddLine(LPCTSTR label, LPCTSTR textValue, LPCTSTR docValue, LPCTSTR format)
{
    const CString stored(label ? label : "");
    CString line;
    // The line end belongs to the line: a field with no value leaves no empty line behind. The
    // tab is in the values' face, so that it reaches the column their margin starts at, and the
    // margin ends before the line does, so that the next label starts at the left again.
    line.Format("[e,{b+}[m%s]:{b-}{t}%s%s{L0}\r\n,[m%s]]", ExpandTerms(stored).GetString(), kValueColumn,
                format ? format : "%", docValue ? docValue : "");
    m_strLayout += line;
    m_labels.Add(stored);
    m_textValues.Add(CString(textValue ? textValue : ""));
}

void CEntDetailsFormCreationHelper::AddField(LPCTSTR label, LPCTSTR fieldName, LPCTSTR format)
{
    const CString value = Formatted("<%s>", fieldName);
    AddLine(label, value, value, format);
}

void CEntDetailsFormCreationHelper::AddBlankLine()
{
    m_strLayout += "\r\n";
    m_sectionBreaks.Add(GetLineCount() - 1);
}

void CEntDetailsFormCreationHelper::AddRefField(LPCTSTR label, LPCTSTR fieldName)
{
    AddBlankLine();
    AddLine(label, Formatted("[\r\n\tj<%s>]", fieldName), Formatted("[{v0}j<%s>]", fieldName));
}

void CEntDetailsFormCreationHelper::AddMultiLineField(LPCTSTR label, LPCTSTR fieldName)
{
    AddBlankLine();
    // In a document the text starts beside its label, and a blank line follows it.
    AddLine(label, Formatted("[e,\r\n%%\r\n,[m<%s>]]", fieldName), Formatted("[e,%%\r\n\r\n,[m<%s>]]", fieldName));
}

void CEntDetailsFormCreationHelper::AddNotes()
{
    AddMultiLineField("~Notes~", "Notes");
}

void CEntDetailsFormCreationHelper::AddTitledNameField(LPCTSTR label, LPCTSTR fieldPrefix)
{
    const char* p = fieldPrefix ? fieldPrefix : "";
    CString doc;
    doc.Format("<%sTitleHighlightStyle><%sShortTitledName>", p, p);
    AddLine(label, Formatted("<%sShortTitledName>", p), doc, "{k+}%{k-}");
}

void CEntDetailsFormCreationHelper::AddPrefixedTitledField(LPCTSTR label, LPCTSTR fieldName, LPCTSTR fieldPrefix)
{
    const char* p = fieldPrefix ? fieldPrefix : "";
    const char* name = fieldName ? fieldName : "";
    CString doc, text;
    doc.Format("[e,{k+}%%{k-},[m<%sTitleHighlightStyle><%s%s>]]", p, p, name);
    text.Format("<%s%s>", p, name);
    AddLine(label, text, doc);
}

void CEntDetailsFormCreationHelper::AddContactBlock(LPCTSTR label, LPCTSTR fieldPrefix)
{
    // The contact lines after the name and address, each left out when its field is empty.
    static const char kTail[] = "[e,\r\n[m~Phone~]: ,[m<%sPhone>]][e,\r\n[m~Fax~]: ,[m<%sFax>]][e,\r\n[m~Email~]: "
                                ",[m[u<%sEmail>]]][e,\r\n[m~Web~]: ,[m[u<%sWebsite>]]]";
    const char* p = fieldPrefix ? fieldPrefix : "";
    CString tail;
    tail.Format(kTail, p, p, p, p);
    CString names;
    names.Format("j<%sFullName>\r\n<%sAddress>", p, p);
    const CString doc = "[{v0}j[\r\n" + names + tail + "]]";
    const CString text = "[\r\n\t" + names + tail + "]";
    AddLine(label, ExpandTerms(text), ExpandTerms(doc));
}

void CEntDetailsFormCreationHelper::AddUserFields()
{
    AddBlankLine();
    CString label, field;
    auto numbered = [&](const char* base, int from, int to) {
        for (int i = from; i <= to; ++i) {
            field.Format("%s%d", base, i);
            label.Format("<%s,name>", field.GetString());
            AddField(label, field);
        }
    };
    numbered("User", 1, 5);
    AddField("~UserDefined~ ~Attributes~", "UserAttributes");
    numbered("UserDate", 1, 5);
    numbered("UserCurrency", 1, 5);
    numbered("UserCount", 1, 5);
}

void CEntDetailsFormCreationHelper::AddStandardFields()
{
    AddField("~Source~", "Source");
    static const char kCreated[] = "<DateCreated>[e, ,[m<TimeCreated>]]";
    static const char kUpdated[] = "<DateUpdated>[e, ,[m<TimeUpdated>]]";
    AddLine("~Date~ ~Record~ ~Created~", kCreated, kCreated);
    AddLine("~LastUpdated~", kUpdated, kUpdated);
    AddMultiLineField("~History~", "History");
}

void CEntDetailsFormCreationHelper::Append(const CEntDetailsFormCreationHelper& other)
{
    const int before = GetLineCount();
    m_strLayout += other.m_strLayout;
    m_labels.Append(other.m_labels);
    m_textValues.Append(other.m_textValues);
    for (INT_PTR i = 0; i < other.m_sectionBreaks.GetSize(); ++i)
        m_sectionBreaks.Add(other.m_sectionBreaks[i] + before);
}

int CEntDetailsFormCreationHelper::LongestLabel() const
{
    int longest = 0;
    for (INT_PTR i = 0; i < m_labels.GetSize(); ++i)
        longest = std::max(longest, CountCharacters(m_labels[i]));
    return longest;
}

CString CEntDetailsFormCreationHelper::GetLayoutText(int nFormType) const
{
    const int width = LongestLabel();
    if (nFormType == FORMTYPE_DOCUMENT) {
        CString text, column;
        text.Format("{T%d}%s", width + 10, m_strLayout.GetString());
        column.Format("{L%d}", width + 10);
        text.Replace(kValueColumn, column);
        return text;
    }
    if (nFormType != FORMTYPE_TEXT)
        return CString();

    CString text, line;
    INT_PTR nextBreak = 0;
    for (int i = 0; i < GetLineCount(); ++i) {
        line.Format("[e,[m[%dr%s:]] %%\r\n,[m%s]]", width + 1, m_labels[i].GetString(), m_textValues[i].GetString());
        text += line;
        // Every blank line after this one; a break before the first line has no place here.
        while (nextBreak < m_sectionBreaks.GetSize() && m_sectionBreaks[nextBreak] <= i) {
            if (m_sectionBreaks[nextBreak] == i)
                text += "\r\n";
            ++nextBreak;
        }
    }
    // Continuation lines of the values start with a tab: they line up under the values.
    text.Replace("\t", CString(' ', width + 2));
    return text;
}
