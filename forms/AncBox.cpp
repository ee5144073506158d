#include "forms/AncBox.h"

CString CAncBox::AncestorPath(int depth, int index)
{
    CString path;
    for (int bit = depth - 1; bit >= 0; --bit)
        path += ((index >> bit) & 1) ? "Mother" : "Father";
    return path;
}

CString CAncBox::AncestorPathPrefix(int depth, int index) const
{
    const BOOL fatherHalf = index < (1 << (depth - 1));
    return (fatherHalf ? m_fatherPathPrefix : m_motherPathPrefix) + AncestorPath(depth, index);
}

const CString& CAncBox::AncestorRootPrefix(int depth, int index) const
{
    return index < (1 << (depth - 1)) ? m_fatherRootPrefix : m_motherRootPrefix;
}

BOOL CAncBox::IsEqualAncBase(const CAncBox& o) const
{
    return IsEqualBase(o) && m_nCustomMask == o.m_nCustomMask && m_fatherPathPrefix == o.m_fatherPathPrefix &&
           m_fatherRootPrefix == o.m_fatherRootPrefix && m_motherPathPrefix == o.m_motherPathPrefix &&
           m_motherRootPrefix == o.m_motherRootPrefix;
}

void CAncBox::ResetAncBase()
{
    m_nCustomMask = 0;
    m_data.m_name = "Ancestors";
    m_fatherPathPrefix.Empty();
    m_fatherRootPrefix.Empty();
    m_motherPathPrefix.Empty();
    m_motherRootPrefix.Empty();
}

void CAncBox::GetLayoutPPI(const CBoxLayoutHost& form, int& ppiX, int& ppiY) const
{
    ppiX = m_ppiX > 0 ? m_ppiX : form.GetLayoutPPIX();
    ppiY = m_ppiY > 0 ? m_ppiY : form.GetLayoutPPIY();
}

void CAncBox::SaveStoredHead(CStringArray& items, const CString& settings, UINT mask) const
{
    items.Add("c");
    items.Add(CBox::SaveToString());
    items.Add(settings);
    items.Add(m_fatherPathPrefix);
    items.Add(m_fatherRootPrefix);
    items.Add(m_motherPathPrefix);
    items.Add(m_motherRootPrefix);
    CString s;
    s.Format("%u", mask);
    items.Add(s);
}

BOOL CAncBox::ReadStoredHeadStart(const CStringArray& items, SStoredHead& head)
{
    if (items.GetSize() < 1)
        return FALSE;
    head.version = items[0];
    const BOOL a = head.version == "a";
    head.first = a ? 4 : 8;
    return (a && items.GetSize() >= 4) || ((head.version == "b" || head.version == "c") && items.GetSize() >= 8);
}

void CAncBox::ReadStoredPrefixes(const CStringArray& items, const SStoredHead& head)
{
    if (head.version == "a")
        return;
    m_fatherPathPrefix = items[3];
    m_fatherRootPrefix = items[4];
    m_motherPathPrefix = items[5];
    m_motherRootPrefix = items[6];
}
