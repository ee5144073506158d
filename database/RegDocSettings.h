// How the user last worked with one database, kept in the settings store outside the database
// file: one key per database file name below "DocSettings". Most values are lists with one
// entry per register number; a register beyond the end of a list reads as empty or 0.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/NamedMaps.h"
#include "foundation/RecentlyUsedItems.h"

#include <memory>
#include <vector>

class CRegKeyHolder;

class CRegDocSettings : public CObject {
public:
    enum { nFixedRegs = 16, nFormKinds = 3 };

    CRegDocSettings();
    ~CRegDocSettings() override = default;
    CRegDocSettings(const CRegDocSettings&) = delete;
    CRegDocSettings& operator=(const CRegDocSettings&) = delete;

    virtual void Clear();
    // Reads (bLoad) or writes every value of the key.
    virtual void Persist(CRegKeyHolder& key, BOOL bLoad);
    // Opens the key of the database at the path and persists; nothing for an empty path.
    BOOL LoadOrSave(LPCTSTR pszPath, BOOL bLoad);
    // The key path of a database: the program's key, "DocSettings" and the file name (without
    // its folder, in lower case) encoded as exactly one key name.
    static CString GetKeyPath(LPCTSTR pszPath);

    // The value operations: each loads when bLoad is set and saves otherwise.
    static void PersistDWord(CRegKeyHolder& key, LPCTSTR name, DWORD& value, DWORD nDefault, BOOL bLoad);
    static void PersistString(CRegKeyHolder& key, LPCTSTR name, CString& value, LPCTSTR pszDefault, BOOL bLoad);
    static void PersistStringArray(CRegKeyHolder& key, LPCTSTR name, CStringArray& value, BOOL bLoad);
    static void PersistUIntArray(CRegKeyHolder& key, LPCTSTR name, CUIntArray& value, BOOL bLoad);
    static BOOL PersistMRUList(CRegKeyHolder& key, LPCTSTR name, CRecentlyUsedItems& list, BOOL bLoad);
    // Numbered lists "<prefix>0", "<prefix>1" ...: loading stops at the first missing or
    // unreadable value; saving removes the numbers beyond the list left by an earlier save.
    static void PersistMRUArray(CRegKeyHolder& key, LPCTSTR prefix, std::vector<CRecentlyUsedItems>& lists, BOOL bLoad);

    // ---- Per register ---------------------------------------------------------------------
    CString GetIndexName(int nReg) const { return GetStr(m_indexNames, nReg); }
    void SetIndexName(int nReg, LPCTSTR psz) { SetStr(m_indexNames, nReg, psz); }
    int GetDataView(int nReg) const { return GetNum(m_dataViews, nReg); }
    void SetDataView(int nReg, int n) { SetNum(m_dataViews, nReg, n); }
    CString GetForm(int nReg, int nKind) const;
    void SetForm(int nReg, int nKind, LPCTSTR psz);
    CString GetRegValue(int nReg, int nKind) const;
    void SetRegValue(int nReg, int nKind, LPCTSTR psz);
    CString GetExportData(int nReg) const { return GetStr(m_exportData, nReg); }
    void SetExportData(int nReg, LPCTSTR psz) { SetStr(m_exportData, nReg, psz); }
    CString GetReportData(int nReg) const { return GetStr(m_reportData, nReg); }
    void SetReportData(int nReg, LPCTSTR psz) { SetStr(m_reportData, nReg, psz); }
    CString GetTextFormPrintData(int nReg) const { return GetStr(m_textFormPrintData, nReg); }
    void SetTextFormPrintData(int nReg, LPCTSTR psz) { SetStr(m_textFormPrintData, nReg, psz); }
    CString GetImportTextData(int nReg) const { return GetStr(m_importTextData, nReg); }
    void SetImportTextData(int nReg, LPCTSTR psz) { SetStr(m_importTextData, nReg, psz); }
    // The zoom choice of the register's document form view; ZOOM_NONE when none is stored.
    enum { ZOOM_WHOLE_PAGE = 18, ZOOM_NONE = 20 };
    int GetZoom(int nReg) const { return nReg >= 0 && nReg < m_zooms.GetSize() ? GetNum(m_zooms, nReg) : ZOOM_NONE; }
    // Registers before it that have no choice yet get the whole page.
    void SetZoom(int nReg, int n);
    int GetListTagPatternMatchingOnly(int nReg) const { return GetNum(m_listTagPatternOnly, nReg); }
    void SetListTagPatternMatchingOnly(int nReg, int n) { SetNum(m_listTagPatternOnly, nReg, n); }
    // 0 no tag column, 1 to 3 a tag column; other values count as 0.
    int GetShowTagColumn(int nReg) const;
    void SetShowTagColumn(int nReg, int n) { SetNum(m_showTagColumn, nReg, n); }
    int GetTagInsertedRecords(int nReg) const { return GetNum(m_tagInserted, nReg); }
    void SetTagInsertedRecords(int nReg, int n) { SetNum(m_tagInserted, nReg, n); }
    int GetTagUpdatedRecords(int nReg) const { return GetNum(m_tagUpdated, nReg); }
    void SetTagUpdatedRecords(int nReg, int n) { SetNum(m_tagUpdated, nReg, n); }
    CRecentlyUsedItems& GetMRUDocFormPrint(int nReg) { return GrowMRU(m_mruDocFormPrint, nReg); }
    void SetMRUDocFormPrint(int nReg, const CRecentlyUsedItems& list) { GrowMRU(m_mruDocFormPrint, nReg) = list; }
    CRecentlyUsedItems& GetMRUTextFormPrint(int nReg) { return GrowMRU(m_mruTextFormPrint, nReg); }
    void SetMRUTextFormPrint(int nReg, const CRecentlyUsedItems& list) { GrowMRU(m_mruTextFormPrint, nReg) = list; }
    // The sixteen fixed slots: other register numbers read empty and are not stored.
    CString GetTransferFieldData(int nReg) const { return GetFixed(m_transferFieldData, nReg); }
    void SetTransferFieldData(int nReg, LPCTSTR psz) { SetFixed(m_transferFieldData, nReg, psz); }
    CString GetChangeCaseData(int nReg) const { return GetFixed(m_changeCaseData, nReg); }
    void SetChangeCaseData(int nReg, LPCTSTR psz) { SetFixed(m_changeCaseData, nReg, psz); }
    CString GetQuickReplaceData(int nReg) const { return GetFixed(m_quickReplaceData, nReg); }
    void SetQuickReplaceData(int nReg, LPCTSTR psz) { SetFixed(m_quickReplaceData, nReg, psz); }
    CString GetSimilaritySearchData(int nReg) const { return GetFixed(m_similaritySearchData, nReg); }
    void SetSimilaritySearchData(int nReg, LPCTSTR psz) { SetFixed(m_similaritySearchData, nReg, psz); }
    // The value of the first "key.value" entry of the register's options whose key matches
    // (case-sensitive) and whose value is an unsigned number; else the default.
    UINT GetDocViewOption(int nReg, LPCTSTR pszKey, UINT nDefault) const;
    void SetDocViewOption(int nReg, LPCTSTR pszKey, UINT nValue);

    // ---- Maps --------------------------------------------------------------------------------
    // The entry last selected in the register's index; ENTRY_NONE when none is stored.
    int GetIndexPosition(int nReg, LPCTSTR pszIndex) const;
    void SetIndexPosition(int nReg, LPCTSTR pszIndex, int nEntry);
    CString GetRegString(int nReg, LPCTSTR pszName, LPCTSTR pszDefault) const;
    int GetRegInt(int nReg, LPCTSTR pszName, int nDefault) const;
    int GetRegBool3(int nReg, LPCTSTR pszName, int nDefault) const;
    void SetRegString(int nReg, LPCTSTR pszName, LPCTSTR pszText);
    void SetRegInt(int nReg, LPCTSTR pszName, int nValue);
    void SetRegBool3(int nReg, LPCTSTR pszName, int nValue);

    // ---- Members -----------------------------------------------------------------------------
    CStringArray m_indexNames;
    CUIntArray m_dataViews;
    CStringArray m_forms[nFormKinds];
    CStringArray m_formsSavedAs[nFormKinds];
    CStringArray m_exportData;
    CStringArray m_reportData;
    CStringArray m_textFormPrintData;
    CStringArray m_importTextData;
    CUIntArray m_zooms;
    CStringArray m_docViewOptions;
    CNamedIntMap m_indexPositions{10};
    std::vector<CRecentlyUsedItems> m_mruDocFormPrint;
    std::vector<CRecentlyUsedItems> m_mruTextFormPrint;
    CUIntArray m_tagInserted;
    CUIntArray m_tagUpdated;
    CUIntArray m_listTagPatternOnly;
    CUIntArray m_showTagColumn;
    DWORD m_dwAllowTagDisplayInForms = 1;
    DWORD m_dwInconsistencyChecks = 0;
    CString m_transferFieldData[nFixedRegs];
    CString m_changeCaseData[nFixedRegs];
    CString m_quickReplaceData[nFixedRegs];
    CString m_similaritySearchData[nFixedRegs];
    CNamedStringMap m_miscSettings{10};

protected:
    static CString GetStr(const CStringArray& list, int nReg);
    static void SetStr(CStringArray& list, int nReg, LPCTSTR psz);
    static int GetNum(const CUIntArray& list, int nReg);
    static void SetNum(CUIntArray& list, int nReg, int n);
    static CString GetFixed(const CString (&slots)[nFixedRegs], int nReg);
    static void SetFixed(CString (&slots)[nFixedRegs], int nReg, LPCTSTR psz);
    static CRecentlyUsedItems& GrowMRU(std::vector<CRecentlyUsedItems>& lists, int nReg);
    static CString MapKey(int nReg, LPCTSTR pszName);
};

// The old zoom codes of settings written before the settings had a schema number.
int ConvertOldZoomCode(int nOld);
