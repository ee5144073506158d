/*
 * Holds the per-register settings of one database in memory and moves them to and from its
 * registry key. LoadOrSave works out the key from the file name and runs Persist, which names each
 * stored value once and serves both directions through bLoad. The getters and setters touch memory
 * only, so a change lasts only if LoadOrSave is called later with bLoad FALSE. Lists are indexed
 * by register number and grow on demand, while the two maps use keys that MapKey builds from the
 * register number and a name.
 */
#include "database/RegDocSettings.h"

#include "platform/base/Settings.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/ProfileExchange.h"

#include "fields/EntryNo.h"

#include <cstdlib>

// Maps a zoom code from settings without a schema number to the current numbering, so old code 2
// becomes 5 and old code 13 becomes 20 (ZOOM_NONE). Codes outside 0 to 13 become 18, which is
// ZOOM_WHOLE_PAGE.
int ConvertOldZoomCode(int nOld)
{
    static const int table[] = {0, 1, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 19, 20};
    if (nOld < 0 || nOld > 13 || nOld == 11)
        return 18;
    return table[nOld];
}

CRegDocSettings::CRegDocSettings()
{
    Clear();
}

// Sets the same defaults that Persist falls back to, such as 1 for m_dwAllowTagDisplayInForms.
// Keep the two in step, or a new object and one loaded from an empty key will differ.
void CRegDocSettings::Clear()
{
    m_indexNames.RemoveAll();
    m_dataViews.RemoveAll();
    for (int k = 0; k < nFormKinds; ++k) {
        m_forms[k].RemoveAll();
        m_formsSavedAs[k].RemoveAll();
    }
    m_exportData.RemoveAll();
    m_reportData.RemoveAll();
    m_textFormPrintData.RemoveAll();
    m_importTextData.RemoveAll();
    m_zooms.RemoveAll();
    m_docViewOptions.RemoveAll();
    m_indexPositions.RemoveAll();
    m_mruDocFormPrint.clear();
    m_mruTextFormPrint.clear();
    m_tagInserted.RemoveAll();
    m_tagUpdated.RemoveAll();
    m_listTagPatternOnly.RemoveAll();
    m_showTagColumn.RemoveAll();
    m_dwAllowTagDisplayInForms = 1;
    m_dwInconsistencyChecks = 0;
    for (int i = 0; i < nFixedRegs; ++i) {
        m_transferFieldData[i].Empty();
        m_changeCaseData[i].Empty();
        m_quickReplaceData[i].Empty();
        m_similaritySearchData[i].Empty();
    }
    m_miscSettings.RemoveAll();
}

// ---- Value operations -------------------------------------------------------------------------

void CRegDocSettings::PersistDWord(CRegKeyHolder& key, LPCTSTR name, DWORD& value, DWORD nDefault, BOOL bLoad)
{
    if (!bLoad) {
        key.WriteDword(name, value);
        return;
    }
    // The default is assigned only when the read fails, so a stored 0 is kept as a real value.
    if (!key.ReadDword(name, value))
        value = nDefault;
}

void CRegDocSettings::PersistString(CRegKeyHolder& key, LPCTSTR name, CString& value, LPCTSTR pszDefault, BOOL bLoad)
{
    if (!bLoad) {
        key.WriteString(name, value);
        return;
    }
    DWORD type = 0;
    CString text;
    // The type is checked before the text is read, so a value of the same name but another
    // registry type gives the default.
    if (key.GetKey().QueryValueInfo(name, &type, nullptr) && type == REG_SZ && key.GetKey().QueryString(name, text))
        value = text;
    else
        value = pszDefault ? pszDefault : "";
}

namespace {
// An array kept as its packed text; it reads back empty when missing or damaged.
template <class Array, class Pack, class Unpack>
void PersistPackedArray(CRegKeyHolder& key, LPCTSTR name, Array& value, BOOL bLoad, Pack pack, Unpack unpack)
{
    if (!bLoad) {
        key.WriteString(name, pack(value));
        return;
    }
    CString text;
    // Emptied before the query, so a missing value does not leave the previous contents; the
    // second RemoveAll drops items that a failed unpack may already have added.
    value.RemoveAll();
    if (key.GetKey().QueryString(name, text) && !unpack(text, value))
        value.RemoveAll();
}
}  // namespace

void CRegDocSettings::PersistStringArray(CRegKeyHolder& key, LPCTSTR name, CStringArray& value, BOOL bLoad)
{
    PersistPackedArray(key, name, value, bLoad, PackStringArray,
                       [](const CString& text, CStringArray& items) { return UnpackStringArray(text, items); });
}

void CRegDocSettings::PersistUIntArray(CRegKeyHolder& key, LPCTSTR name, CUIntArray& value, BOOL bLoad)
{
    PersistPackedArray(key, name, value, bLoad, PackUIntArray, UnpackUIntArray);
}

// The result matters when loading: FALSE tells PersistMRUArray that the numbered run has ended.
// The list is then reset, so nothing half read remains in it.
BOOL CRegDocSettings::PersistMRUList(CRegKeyHolder& key, LPCTSTR name, CRecentlyUsedItems& list, BOOL bLoad)
{
    if (!bLoad) {
        key.WriteString(name, list.SaveToString());
        return TRUE;
    }
    CString text;
    if (key.GetKey().QueryString(name, text) && list.LoadFromString(text))
        return TRUE;
    list = CRecentlyUsedItems();
    return FALSE;
}

void CRegDocSettings::PersistMRUArray(CRegKeyHolder& key, LPCTSTR prefix, std::vector<CRecentlyUsedItems>& lists,
                                      BOOL bLoad)
{
    if (bLoad) {
        lists.clear();
        // There is no stored count, so the numbers must run from 0 without a gap. That is why
        // saving writes a value for each list, even an empty one.
        for (int i = 0;; ++i) {
            CString name;
            name.Format("%s%d", prefix, i);
            CRecentlyUsedItems list;
            if (!PersistMRUList(key, name, list, TRUE))
                break;
            lists.push_back(list);
        }
        return;
    }
    const int n = static_cast<int>(lists.size());
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format("%s%d", prefix, i);
        PersistMRUList(key, name, lists[static_cast<size_t>(i)], FALSE);
    }
    // A shorter list than last time must not bring the old tail back on the next load.
    const CString pre(prefix);
    CStringArray stale;
    CString valueName;
    // Names are only collected here and deleted afterwards, because deleting during the
    // enumeration would shift the indexes and skip values.
    for (int i = 0; key.GetKey().EnumValue(i, valueName); ++i) {
        if (valueName.GetLength() <= pre.GetLength() || valueName.Left(pre.GetLength()).CompareNoCase(pre) != 0)
            continue;
        const CString digits = valueName.Mid(pre.GetLength());
        BOOL bDigits = !digits.IsEmpty();
        for (int k = 0; k < digits.GetLength() && bDigits; ++k)
            bDigits = digits[k] >= '0' && digits[k] <= '9';
        // With two lists, "MRUDocFormPrint_2" is stale and "MRUDocFormPrint_1" stays. Nine digits
        // always fit an int, so longer numbers are taken as stale without calling atoi, whose
        // result would be undefined on overflow.
        if (bDigits && (digits.GetLength() > 9 || std::atoi(digits) >= n))
            stale.Add(valueName);
    }
    for (INT_PTR i = 0; i < stale.GetSize(); ++i)
        key.DeleteValue(stale[i]);
}

namespace {
// Reads a map stored as a flat list of key, value, key, value. An odd count means that a key has
// lost its value, so the whole list is refused and the caller's map stays empty.
BOOL LoadPairs(CRegKeyHolder& key, LPCTSTR name, CStringArray& items)
{
    CString text;
    if (!key.GetKey().QueryString(name, text) || !UnpackStringArray(text, items))
        return FALSE;
    return items.GetSize() % 2 == 0;
}
}  // namespace

void CRegDocSettings::Persist(CRegKeyHolder& key, BOOL bLoad)
{
    // Saving writes 1. Loading replaces it with the stored number, or with 0 when there is none,
    // which marks the old zoom codes.
    DWORD schema = 1;
    PersistDWord(key, "Schema", schema, 0, bLoad);
    PersistStringArray(key, "Indexes", m_indexNames, bLoad);
    PersistUIntArray(key, "DataViews", m_dataViews, bLoad);
    for (int k = 0; k < nFormKinds; ++k) {
        CString name;
        name.Format("Form_%d", k);
        PersistStringArray(key, name, m_forms[k], bLoad);
        name.Format("FormSavedAs_%d", k);
        PersistStringArray(key, name, m_formsSavedAs[k], bLoad);
    }
    PersistStringArray(key, "ExportData", m_exportData, bLoad);
    PersistStringArray(key, "ReportData", m_reportData, bLoad);
    PersistStringArray(key, "TextFormPrintData", m_textFormPrintData, bLoad);
    PersistStringArray(key, "ImportTextData", m_importTextData, bLoad);
    PersistUIntArray(key, "Zooms", m_zooms, bLoad);
    // Needs both the schema and the zooms to be loaded already. The next save writes schema 1
    // beside the converted codes, so they are not converted a second time.
    if (bLoad && static_cast<int>(schema) <= 0)
        for (INT_PTR i = 0; i < m_zooms.GetSize(); ++i)
            m_zooms[i] = static_cast<UINT>(ConvertOldZoomCode(static_cast<int>(m_zooms[i])));
    PersistStringArray(key, "DocViewOptions", m_docViewOptions, bLoad);
    PersistUIntArray(key, "TagInsertedRecords", m_tagInserted, bLoad);
    PersistUIntArray(key, "TagUpdatedRecords", m_tagUpdated, bLoad);
    PersistUIntArray(key, "ListTagPatternMatchingOnly", m_listTagPatternOnly, bLoad);
    PersistUIntArray(key, "ShowTagColumn", m_showTagColumn, bLoad);
    PersistDWord(key, "AllowTagDisplayInForms", m_dwAllowTagDisplayInForms, 1, bLoad);
    PersistMRUArray(key, "MRUDocFormPrint_", m_mruDocFormPrint, bLoad);
    PersistMRUArray(key, "MRUTextFormPrint_", m_mruTextFormPrint, bLoad);

    if (bLoad) {
        m_indexPositions.RemoveAll();
        CStringArray items;
        if (LoadPairs(key, "IndexPositions", items))
            for (INT_PTR i = 0; i + 1 < items.GetSize(); i += 2) {
                int value = 0;
                // A pair whose value is not a number is skipped alone; the other positions still
                // load.
                if (StrToInt(items[i + 1], value))
                    m_indexPositions.SetAt(items[i], value);
            }
    } else {
        CStringArray items;
        // GetNextAssoc moves pos on and makes it null after the last pair, which ends the loop.
        for (POSITION pos = m_indexPositions.GetStartPosition(); pos;) {
            CString k;
            int v = 0;
            m_indexPositions.GetNextAssoc(pos, k, v);
            items.Add(k);
            items.Add(IntToStr(v));
        }
        key.WriteString("IndexPositions", PackStringArray(items));
    }
    PersistDWord(key, "InconsistencyChecks", m_dwInconsistencyChecks, 0, bLoad);

    // Pairs a name pattern with its array of nFixedRegs strings, so that one loop handles
    // "TransferFieldData_0" to "TransferFieldData_15" and the other three sets alike.
    struct Group {
        const char* format;
        CString* slots;
    } groups[] = {{"TransferFieldData_%d", m_transferFieldData},
                  {"ChangeCaseData_%d", m_changeCaseData},
                  {"QuickReplaceData_%d", m_quickReplaceData},
                  {"SimilaritySearchData_%d", m_similaritySearchData}};
    for (const Group& g : groups)
        for (int i = 0; i < nFixedRegs; ++i) {
            CString name;
            name.Format(g.format, i);
            // Empty slots are written too; otherwise a cleared slot would get its old text back on
            // the next load.
            PersistString(key, name, g.slots[i], nullptr, bLoad);
        }

    if (bLoad) {
        m_miscSettings.RemoveAll();
        CStringArray items;
        if (LoadPairs(key, "MiscSettings", items))
            for (INT_PTR i = 0; i + 1 < items.GetSize(); i += 2)
                m_miscSettings.SetAt(items[i], items[i + 1]);
    } else {
        CStringArray items;
        for (POSITION pos = m_miscSettings.GetStartPosition(); pos;) {
            CString k, v;
            m_miscSettings.GetNextAssoc(pos, k, v);
            items.Add(k);
            items.Add(v);
        }
        key.WriteString("MiscSettings", PackStringArray(items));
    }
}

CString CRegDocSettings::GetKeyPath(LPCTSTR pszPath)
{
    CString path(pszPath ? pszPath : "");
    int cut = -1;
    // Both kinds of slash count as separators. With neither present, cut stays -1 and Mid(0) takes
    // the whole text.
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            cut = i;
    CString name = path.Mid(cut + 1);
    // Lower case makes "Books.db" and "BOOKS.DB" lead to one key. As the folder is dropped, files
    // of the same name in different folders share their settings.
    name.MakeLower();
    return GetRegistryBaseKey() + "DocSettings\\" + EncodeKeyName(name);
}

BOOL CRegDocSettings::LoadOrSave(LPCTSTR pszPath, BOOL bLoad)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    CRegKeyHolder key;
    if (!key.Create(GetKeyPath(pszPath)))
        return FALSE;
    // Comes after the key has been opened, so a failed load leaves the current settings as they
    // were. TRUE means that Persist ran, not that each value was found.
    if (bLoad)
        Clear();
    Persist(key, bLoad);
    return TRUE;
}

// ---- Per register -------------------------------------------------------------------------------

CString CRegDocSettings::GetStr(const CStringArray& list, int nReg)
{
    return nReg >= 0 && nReg < list.GetSize() ? list[nReg] : CString();
}

void CRegDocSettings::SetStr(CStringArray& list, int nReg, LPCTSTR psz)
{
    if (nReg < 0)
        return;
    // Only growth is wanted here: SetSize with a smaller number would cut off the settings of
    // higher registers.
    if (nReg >= list.GetSize())
        list.SetSize(nReg + 1);
    list[nReg] = psz ? psz : "";
}

int CRegDocSettings::GetNum(const CUIntArray& list, int nReg)
{
    // The cast undoes the one in SetNum, so a negative number such as -1 comes back unchanged.
    return nReg >= 0 && nReg < list.GetSize() ? static_cast<int>(list[nReg]) : 0;
}

void CRegDocSettings::SetNum(CUIntArray& list, int nReg, int n)
{
    if (nReg < 0)
        return;
    if (nReg >= list.GetSize())
        list.SetSize(nReg + 1);
    list[nReg] = static_cast<UINT>(n);
}

CString CRegDocSettings::GetFixed(const CString (&slots)[nFixedRegs], int nReg)
{
    return nReg >= 0 && nReg < nFixedRegs ? slots[nReg] : CString();
}

void CRegDocSettings::SetFixed(CString (&slots)[nFixedRegs], int nReg, LPCTSTR psz)
{
    if (nReg >= 0 && nReg < nFixedRegs)
        slots[nReg] = psz ? psz : "";
}

CRecentlyUsedItems& CRegDocSettings::GrowMRU(std::vector<CRecentlyUsedItems>& lists, int nReg)
{
    // A negative register shares the list of register 0, since a reference must always be
    // returned.
    if (nReg < 0)
        nReg = 0;
    // Growing may move the lists, so a reference from an earlier call must not be kept across a
    // call for a higher register. Even a plain read through the getters can grow the vector.
    if (static_cast<size_t>(nReg) >= lists.size())
        lists.resize(static_cast<size_t>(nReg) + 1);
    return lists[static_cast<size_t>(nReg)];
}

void CRegDocSettings::SetZoom(int nReg, int n)
{
    if (nReg < 0)
        return;
    // The size is taken before SetNum grows the list, to tell new entries from old ones. With one
    // entry stored, SetZoom(4, 8) sets register 4 to 8 and registers 1 to 3 to ZOOM_WHOLE_PAGE;
    // GetZoom gives ZOOM_NONE only beyond the end of the list.
    const INT_PTR had = m_zooms.GetSize();
    SetNum(m_zooms, nReg, n);
    for (INT_PTR i = had; i < nReg; ++i)
        m_zooms[i] = ZOOM_WHOLE_PAGE;
}

CString CRegDocSettings::GetForm(int nReg, int nKind) const
{
    // The kind is checked here because it indexes a plain array; GetStr checks the register.
    return nKind >= 0 && nKind < nFormKinds ? GetStr(m_forms[nKind], nReg) : CString();
}

void CRegDocSettings::SetForm(int nReg, int nKind, LPCTSTR psz)
{
    if (nKind >= 0 && nKind < nFormKinds)
        SetStr(m_forms[nKind], nReg, psz);
}

CString CRegDocSettings::GetRegValue(int nReg, int nKind) const
{
    // Reads m_formsSavedAs, the set stored as "FormSavedAs_<kind>" that runs parallel to m_forms.
    return nKind >= 0 && nKind < nFormKinds ? GetStr(m_formsSavedAs[nKind], nReg) : CString();
}

void CRegDocSettings::SetRegValue(int nReg, int nKind, LPCTSTR psz)
{
    if (nKind >= 0 && nKind < nFormKinds)
        SetStr(m_formsSavedAs[nKind], nReg, psz);
}

int CRegDocSettings::GetShowTagColumn(int nReg) const
{
    const int n = GetNum(m_showTagColumn, nReg);
    // The setter stores any number, so the range is applied on reading, which also covers odd
    // values from the registry.
    return n >= 1 && n <= 3 ? n : 0;
}

UINT CRegDocSettings::GetDocViewOption(int nReg, LPCTSTR pszKey, UINT nDefault) const
{
    CStringArray entries;
    const CString text = GetStr(m_docViewOptions, nReg);
    if (text.IsEmpty() || !UnpackStringArray(text, entries))
        return nDefault;
    const CString key(pszKey ? pszKey : "");
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        // The first dot ends the key, so a key must not contain one itself: "Width.300" splits
        // into "Width" and "300".
        const int dot = entries[i].Find('.');
        if (dot < 0 || entries[i].Left(dot) != key)
            continue;
        const CString value = entries[i].Mid(dot + 1);
        // Ten digits are enough for 4294967295, the largest UINT, and cannot overflow the 64-bit
        // conversion. A value such as 9999999999 passes here but fails the limit below, and the
        // search goes on to later entries.
        BOOL bDigits = !value.IsEmpty() && value.GetLength() <= 10;
        for (int k = 0; k < value.GetLength() && bDigits; ++k)
            bDigits = value[k] >= '0' && value[k] <= '9';
        const unsigned long long n = bDigits ? std::strtoull(value, nullptr, 10) : 0;
        if (bDigits && n <= 0xFFFFFFFFull)
            return static_cast<UINT>(n);
    }
    return nDefault;
}

void CRegDocSettings::SetDocViewOption(int nReg, LPCTSTR pszKey, UINT nValue)
{
    if (nReg < 0)
        return;
    if (nReg >= m_docViewOptions.GetSize())
        m_docViewOptions.SetSize(nReg + 1);
    const CString key(pszKey ? pszKey : "");
    CString entry;
    entry.Format("%s.%u", key.GetString(), nValue);
    CStringArray entries;
    // Text that cannot be unpacked is dropped, and the register's options start again with this
    // one entry.
    if (!m_docViewOptions[nReg].IsEmpty() && !UnpackStringArray(m_docViewOptions[nReg], entries))
        entries.RemoveAll();
    BOOL bReplaced = FALSE;
    // Replaces the first entry with the key, the same one GetDocViewOption meets first, so the new
    // value is the one read back.
    for (INT_PTR i = 0; i < entries.GetSize() && !bReplaced; ++i) {
        const int dot = entries[i].Find('.');
        if (dot >= 0 && entries[i].Left(dot) == key) {
            entries[i] = entry;
            bReplaced = TRUE;
        }
    }
    if (!bReplaced)
        entries.Add(entry);
    // The packed options become a single item of m_docViewOptions, which Persist packs once more
    // with those of the other registers.
    m_docViewOptions[nReg] = PackStringArray(entries);
}

// ---- Maps -------------------------------------------------------------------------------------------

CString CRegDocSettings::MapKey(int nReg, LPCTSTR pszName)
{
    CString key;
    // Register 2 and name "Date" give "2_Date". The number ends at the first underscore, so two
    // registers cannot share a key whatever the name contains.
    key.Format("%d_%s", nReg, pszName ? pszName : "");
    return key;
}

int CRegDocSettings::GetIndexPosition(int nReg, LPCTSTR pszIndex) const
{
    int entry = 0;
    // CRegIndex passes its own name as pszIndex, so a position stored under one index name is not
    // found under another.
    return m_indexPositions.Lookup(MapKey(nReg, pszIndex), entry) ? entry : ENTRY_NONE;
}

void CRegDocSettings::SetIndexPosition(int nReg, LPCTSTR pszIndex, int nEntry)
{
    m_indexPositions.SetAt(MapKey(nReg, pszIndex), nEntry);
}

CString CRegDocSettings::GetRegString(int nReg, LPCTSTR pszName, LPCTSTR pszDefault) const
{
    CString value;
    // A stored empty string is returned as it is; the default stands in only for a missing name.
    if (m_miscSettings.Lookup(MapKey(nReg, pszName), value))
        return value;
    return pszDefault ? pszDefault : "";
}

int CRegDocSettings::GetRegInt(int nReg, LPCTSTR pszName, int nDefault) const
{
    CString value;
    int n = 0;
    // Text that StrToInt refuses counts as missing and gives the default.
    if (m_miscSettings.Lookup(MapKey(nReg, pszName), value) && StrToInt(value, n))
        return n;
    return nDefault;
}

int CRegDocSettings::GetRegBool3(int nReg, LPCTSTR pszName, int nDefault) const
{
    CString value;
    int n = 0;
    // Only a single character is accepted, so a longer number stored under the same name gives the
    // default.
    if (m_miscSettings.Lookup(MapKey(nReg, pszName), value) && value.GetLength() == 1 && StrToBool3(value, n))
        return n;
    return nDefault;
}

void CRegDocSettings::SetRegString(int nReg, LPCTSTR pszName, LPCTSTR pszText)
{
    // Strings, numbers and three-state values share this one map as text, so a name used for two
    // kinds in the same register keeps only the last one written.
    m_miscSettings.SetAt(MapKey(nReg, pszName), pszText ? pszText : "");
}

void CRegDocSettings::SetRegInt(int nReg, LPCTSTR pszName, int nValue)
{
    m_miscSettings.SetAt(MapKey(nReg, pszName), IntToStr(nValue));
}

void CRegDocSettings::SetRegBool3(int nReg, LPCTSTR pszName, int nValue)
{
    m_miscSettings.SetAt(MapKey(nReg, pszName), Bool3ToStr(nValue));
}
