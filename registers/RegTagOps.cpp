// Tag masks of records and the tag-matched set that follows them, and the register's named
// settings.
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

int CReg::GetShowTagColumn() const
{
    // A register without a document, or a document without settings, shows no tag column.
    const CRegDocSettings* pSettings = m_pDoc ? m_pDoc->GetSettings() : nullptr;
    return pSettings ? pSettings->GetShowTagColumn(m_nRegNo) : 0;
}

BOOL CReg::IsTagMatch(DWORD dwTagMask) const
{
    return m_tagPattern.Matches(dwTagMask);
}

// The mask array may be shorter than the register, because it grows only when a record's mask
// first changes. An entry past its end therefore reads as 0, the same as an untagged record.
DWORD CReg::GetEntTagBits(int nEntry) const
{
    return nEntry >= 0 && nEntry < m_tagMasks.GetCount() ? m_tagMasks.GetDWordAt(nEntry) : 0;
}

BOOL CReg::UpdateEntTagBits(int nEntry, DWORD dwBits, int nOperation, BOOL bUpdateIndexes)
{
    if (!IsEntryNo(nEntry) || nOperation < tagop_set || nOperation > tagop_toggle)
        return FALSE;
    const DWORD oldMask = GetEntTagBits(nEntry);
    // With a mask of 0x5, setting 0x1 gives 0x5 again and ends in FALSE, clearing 0x1 gives 0x4,
    // and toggling 0x3 gives 0x6.
    const DWORD newMask = nOperation == tagop_set     ? (oldMask | dwBits)
                          : nOperation == tagop_clear ? (oldMask & ~dwBits)
                                                      : (oldMask ^ dwBits);
    if (newMask == oldMask)
        return FALSE;
    // Has to run before the array is grown or written, while it still holds the old masks.
    KeepTagMasksForRollback();
    if (m_tagMasks.GetCount() <= nEntry)
        m_tagMasks.SetCount(nEntry + 1);
    m_tagMasks.SetDWordAt(nEntry, newMask);
    // The matched set has to agree with IsTagMatch for the new mask, so it is brought up to date
    // with each change.
    const BOOL bMatch = IsTagMatch(newMask);
    if (bMatch)
        m_tagMatched.Set(nEntry);
    else if (m_tagMatched.IsSet(nEntry))
        m_tagMatched.ClearBit(nEntry);
    // A caller that passes FALSE has to clear the tag caches of the indexes itself once its loop
    // is done, or they keep the old state.
    if (bUpdateIndexes) {
        for (int i = 0; i < GetIndexCount(); ++i)
            if (GetIndex(i)->m_bTagCachesEnabled)
                GetIndex(i)->UpdateTaggedEnt(nEntry);
    }
    if (m_pDoc)
        m_pDoc->InvalidateDerivedData();
    return TRUE;
}

BOOL CReg::UpdateTagBitsOfAll(DWORD dwBits, int nOperation)
{
    BOOL bChanged = FALSE;
    for (int e = m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_allocMap.FindNextEnt(e + 1))
        bChanged |= UpdateEntTagBits(e, dwBits, nOperation, FALSE);
    if (bChanged) {
        for (int i = 0; i < GetIndexCount(); ++i)
            if (GetIndex(i)->m_bTagCachesEnabled)
                GetIndex(i)->ClearTagged();
        if (m_pDoc)
            m_pDoc->InvalidateDerivedData();
    }
    return bChanged;
}

BOOL CReg::UpdateTagBitsOfList(const CSmartEntNoArray& list, DWORD dwBits, int nOperation)
{
    // Up to 100 entries update the index caches one by one. From 101 on, the caches are left alone
    // in the loop and cleared once after it.
    const BOOL bEach = list.GetCount() <= 100;
    BOOL bChanged = FALSE;
    for (int i = 0; i < list.GetCount(); ++i)
        bChanged |= UpdateEntTagBits(list.GetAt(i), dwBits, nOperation, bEach);
    if (bChanged && !bEach) {
        for (int i = 0; i < GetIndexCount(); ++i)
            if (GetIndex(i)->m_bTagCachesEnabled)
                GetIndex(i)->ClearTagged();
    }
    return bChanged;
}

void CReg::SetTagMatchPattern(DWORD dwMask, BYTE nMode)
{
    m_tagPattern.m_dwMask = dwMask;
    m_tagPattern.m_nMode = nMode;
    // A new pattern can change the result for any record, so the whole set is rebuilt. Numbers
    // with no record lose their bit too. With pattern 0x3, a record tagged 0x1 matches in mode 1
    // but not in mode 0.
    const int highest = m_allocMap.GetHighestEntry();
    for (int e = 0; e <= highest; ++e) {
        if (m_allocMap.IsSet(e) && IsTagMatch(GetEntTagBits(e)))
            m_tagMatched.Set(e);
        else
            m_tagMatched.Reset(e);
    }
    for (int i = 0; i < GetIndexCount(); ++i)
        if (GetIndex(i)->m_bTagCachesEnabled)
            GetIndex(i)->ClearTagged();
    if (m_pDoc)
        m_pDoc->InvalidateDerivedData();
}

CString CReg::GetSetting(LPCTSTR pszName, LPCTSTR pszDefault) const
{
    CString value;
    if (pszName && m_settings.Lookup(pszName, value))
        return value;
    return CString(pszDefault ? pszDefault : "");
}

void CReg::SetSetting(LPCTSTR pszName, LPCTSTR pszText)
{
    if (!pszName)
        return;
    // Empty text is not stored: the key goes, and GetSetting then answers with its caller's
    // default.
    if (!pszText || !*pszText)
        m_settings.RemoveKey(pszName);
    else
        m_settings.SetAt(pszName, pszText);
}
