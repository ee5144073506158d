/*
 * Converts the contents of both text box kinds to packed strings and back, and turns the simple
 * kind into what the typesetter needs. Each string starts with a form letter that FromString
 * checks before reading on. The simple box reaches the layout through BuildTextArea and
 * GetTypesetFlags, which are used together.
 */
#include "typeset/TextBoxData.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

CString CTextBoxData::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(m_area.ToString());
    return PackStringArray(items);
}

BOOL CTextBoxData::FromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 2 || items[0] != "a")
        return FALSE;
    // The nested read leaves the area unchanged on failure, and it was reset above, so a failed
    // read ends with default contents.
    return m_area.FromString(items[1]);
}

void CSimpleTextBoxData::Reset()
{
    m_nPosition = 6;  // north-west
    m_strStyle = "Default";
    m_strText.Empty();
    m_nJustification = 0;
    m_nTidy = 0;
    m_nSideways = 0;
}

BOOL CSimpleTextBoxData::IsEqual(const CSimpleTextBoxData& other) const
{
    return m_nPosition == other.m_nPosition && m_strStyle == other.m_strStyle && m_strText == other.m_strText &&
           m_nJustification == other.m_nJustification && (m_nTidy != 0) == (other.m_nTidy != 0) &&
           (m_nSideways != 0) == (other.m_nSideways != 0);
}

CString CSimpleTextBoxData::ToString() const
{
    CStringArray items;
    items.Add("c");
    items.Add(m_strText);
    items.Add(m_strStyle);
    items.Add(IntToStr(m_nJustification));
    items.Add(IntToStr(m_nPosition));
    items.Add(Bool3ToStr(m_nTidy));
    items.Add(Bool3ToStr(m_nSideways));
    return PackStringArray(items);
}

BOOL CSimpleTextBoxData::FromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 1)
        return FALSE;
    // The form letter fixes the item count; an unknown letter gives -1, which no array size
    // matches.
    const INT_PTR expected = items[0] == "a" ? 5 : items[0] == "b" ? 6 : items[0] == "c" ? 7 : -1;
    if (items.GetSize() != expected)
        return FALSE;
    // A fresh object supplies off for the switches that the shorter forms lack.
    CSimpleTextBoxData read;
    read.m_strText = items[1];
    read.m_strStyle = items[2];
    if (!StrToInt(items[3], read.m_nJustification) || read.m_nJustification < 0 || read.m_nJustification > 2 ||
        !StrToInt(items[4], read.m_nPosition) || read.m_nPosition < 0 || read.m_nPosition > 8)
        return FALSE;
    if (expected >= 6 && !StrToBool3(items[5], read.m_nTidy))
        return FALSE;
    if (expected >= 7 && !StrToBool3(items[6], read.m_nSideways))
        return FALSE;
    *this = read;
    return TRUE;
}

void CSimpleTextBoxData::BuildTextArea(CTextArea& area) const
{
    area.Reset();
    area.SetEntry(m_nPosition, m_strStyle, m_strText);
    // The position indexes the array directly, so it must be 0 to 8 here; SetEntry's own check
    // does not cover this line.
    area.m_justifications[size_t(m_nPosition)] = m_nJustification;
}

UINT CSimpleTextBoxData::GetTypesetFlags() const
{
    return (m_nTidy ? TYPESET_TIDY : 0u) | (m_nSideways ? TYPESET_ROTATED : 0u);
}
