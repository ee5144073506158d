/*
 * Keeps a list of texts with the newest first and moves it to and from the settings store, an
 * archive or one packed text. Add is the step that keeps texts unique and the list within its
 * limit. Each stored form puts the mode and the limit ahead of the items, and one routine serves
 * both directions of the settings exchange.
 */
#include "foundation/RecentlyUsedItems.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"

void CRecentlyUsedItems::Add(LPCTSTR pszText)
{
    if (!pszText || !*pszText)
        return;
    // Normalised before the search, so that "a\b" and "a/b/" meet as one item when the mode is not
    // 0.
    const CString text = m_nMode == 0 ? CString(pszText) : NormalizePath(pszText);
    const int nBefore = GetCount();
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[i] == text) {
            m_items.RemoveAt(i);
            break;
        }
    // Makes room before the insertion. With a limit of 9 and 9 items, a new text cuts the list to
    // 8 and the insertion brings it back to 9; a text already listed has just left 8, so nothing
    // more is dropped.
    if (nBefore >= m_nLimit && GetCount() > m_nLimit - 1)
        m_items.SetSize(m_nLimit > 0 ? m_nLimit - 1 : 0);
    m_items.InsertAt(0, text);
}

void CRecentlyUsedItems::RemoveAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_items.RemoveAt(nIndex);
}

BOOL CRecentlyUsedItems::ExchangeRegistry(BOOL bSave, CRegKeyHolder& key)
{
    BOOL bOK = TRUE;
    DWORD mode = static_cast<DWORD>(m_nMode);
    RegExchangeDword(bOK, bSave, key, "Mode", mode, 0);
    m_nMode = static_cast<int>(mode);
    RegExchangeIntInRange(bOK, bSave, key, "Max", m_nLimit, 1, 9, 9);
    int count = GetCount();
    // Comes after "Max", because the limit just read is the upper bound of the count.
    RegExchangeIntInRange(bOK, bSave, key, "Count", count, 0, m_nLimit, 0);
    if (!bSave)
        m_items.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format("Item%d", i);
        CString value = bSave ? m_items[i] : CString();
        RegExchangeString(bOK, bSave, key, name, value, "");
        if (!bSave)
            m_items.Add(value);
    }
    return bOK;
}

void CRecentlyUsedItems::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << DWORD(m_nMode) << DWORD(m_nLimit);
        ar.WriteCount(static_cast<DWORD>(m_items.GetSize()));
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            ar << m_items[i];
        return;
    }
    BYTE version = 0;
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    DWORD mode = 0, limit = 0;
    ar >> mode >> limit;
    m_nMode = static_cast<int>(mode);
    m_nLimit = static_cast<int>(limit);
    const DWORD count = ar.ReadCount();
    // A stored string takes at least one byte, so a count above the bytes left cannot be true; it
    // is refused before the present items are dropped.
    if (count > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::genericException);
    m_items.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {
        CString item;
        ar >> item;
        m_items.Add(item);
    }
}

CString CRecentlyUsedItems::SaveToString() const
{
    CStringArray parts;
    parts.Add("a");
    parts.Add(Bool3ToStr(m_nMode));
    parts.Add(IntToStr(m_nLimit));
    parts.Add(PackStringArray(m_items));
    return PackStringArray(parts);
}

BOOL CRecentlyUsedItems::LoadFromString(LPCTSTR pszText)
{
    m_items.RemoveAll();
    m_nLimit = nDefaultLimit;
    CStringArray parts;
    if (!UnpackStringArray(pszText ? pszText : "", parts) || parts.GetSize() != 4 || parts[0] != "a")
        return FALSE;
    int mode = 0, limit = 0;
    if (!StrToBool3(parts[1], mode))
        return FALSE;
    m_nMode = mode;
    if (!StrToInt(parts[2], limit) || limit <= 0)
        return FALSE;
    m_nLimit = limit;
    CStringArray items;
    if (!UnpackStringArray(parts[3], items) || items.GetSize() > limit)
        return FALSE;
    // Reached only when every part has passed; any earlier return leaves the list empty.
    m_items.Copy(items);
    return TRUE;
}
