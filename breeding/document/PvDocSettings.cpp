/*
 * Resets the per-database settings and moves them between memory and the settings store. Persist
 * handles both directions, with bLoad choosing, so a value is read under the same name it was
 * written under. Each class handles the base's values first and then its own. The backup date is
 * kept as a single number, packed and unpacked by the two functions at the end.
 */
#include "breeding/document/PvDocSettings.h"

#include "foundation/ProfileExchange.h"

CPvDocSettings::CPvDocSettings()
{
    // While the object is being constructed this virtual call runs this class's Clear, even when a
    // derived class is being built.
    Clear();
}

void CPvDocSettings::Clear()
{
    CRegDocSettings::Clear();
    m_nLastReg = nDefaultReg;
    for (CRecentlyUsedItems* pList : {&m_recentEmailAddresses, &m_recentWebSites}) {
        pList->RemoveAll();
        pList->m_nMode = 0;
        pList->m_nLimit = nRecentLimit;
    }
    for (CString* p : {&m_strPrintedInvoice, &m_strPrintedReceipt, &m_strPrintedPedigree, &m_strPrintedSaleAgreement,
                       &m_strTextPedMask, &m_strVelquaData, &m_strImportPVOptions, &m_strExportOPSXData,
                       &m_strImportOPSXData, &m_strImportGedcomOptions})
        p->Empty();
    m_dateLastBackup.SetEmpty();
}

void CPvDocSettings::Persist(CRegKeyHolder& key, BOOL bLoad)
{
    CRegDocSettings::Persist(key, bLoad);

    // The register number goes through a DWORD because that is the type PersistDWord exchanges,
    // and is then copied back for the load case.
    DWORD lastReg = static_cast<DWORD>(m_nLastReg);
    PersistDWord(key, "MRU_Reg", lastReg, nDefaultReg, bLoad);
    m_nLastReg = static_cast<int>(lastReg);

    for (auto [pList, name] :
         {std::pair{&m_recentEmailAddresses, "MRUEmailAddressesNew"}, std::pair{&m_recentWebSites, "MRUWebSitesNew"}}) {
        if (bLoad) {
            pList->RemoveAll();
            // An unreadable list stays empty, at its own limit.
            if (!PersistMRUList(key, name, *pList, TRUE)) {
                pList->RemoveAll();
                pList->m_nMode = 0;
            }
            // The limit is set again after loading, and a longer list loses items from its end,
            // where the oldest lie: of 12 stored items the last three go.
            pList->m_nLimit = nRecentLimit;
            while (pList->GetCount() > nRecentLimit)
                pList->RemoveAt(pList->GetCount() - 1);
        } else
            PersistMRUList(key, name, *pList, FALSE);
    }

    struct {
        LPCTSTR name;
        CString* value;
    } texts[] = {{"MRUPrintedInvoice", &m_strPrintedInvoice},
                 {"MRUPrintedReceipt", &m_strPrintedReceipt},
                 {"MRUPrintedPedigree", &m_strPrintedPedigree},
                 {"MRUPrintedSaleAgreement", &m_strPrintedSaleAgreement},
                 {"MRUTextPedMask", &m_strTextPedMask}};
    for (auto& t : texts)
        PersistString(key, t.name, *t.value, nullptr, bLoad);

    // Packed before the call so that a save has the value to write; a load replaces it, and only
    // then is the member changed.
    DWORD backup = PackBackupDate(m_dateLastBackup);
    PersistDWord(key, "DateLastBackup", backup, 0, bLoad);
    if (bLoad)
        m_dateLastBackup = UnpackBackupDate(backup);

    struct {
        LPCTSTR name;
        CString* value;
    } more[] = {{"MRUVelquaData", &m_strVelquaData},
                {"MRUImportPVOptions", &m_strImportPVOptions},
                {"MRUExportOPSXData", &m_strExportOPSXData},
                {"MRUImportOPSXData", &m_strImportOPSXData},
                {"MRUImportGedcomOptions", &m_strImportGedcomOptions}};
    for (auto& t : more)
        PersistString(key, t.name, *t.value, nullptr, bLoad);
}

DWORD PackBackupDate(const CDateYMD& date)
{
    // A date with a part missing is stored like no date at all. A complete one keeps its digits
    // readable: 9 March 2024 gives 20240000 + 300 + 9 = 20240309.
    if (!date.IsComplete())
        return 0;
    return static_cast<DWORD>(date.m_year * 10000 + date.m_month * 100 + date.m_day);
}

CDateYMD UnpackBackupDate(DWORD value)
{
    // Undoes the packing: 20240309 gives year 2024, then 202403 % 100 = 3 and 20240309 % 100 = 9.
    // A value such as 20241305 has month 13 and comes back as an empty date.
    const int year = static_cast<int>(value / 10000);
    const int month = static_cast<int>(value / 100 % 100);
    const int day = static_cast<int>(value % 100);
    if (value == 0 || year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return CDateYMD();
    return CDateYMD(year, month, day);
}
