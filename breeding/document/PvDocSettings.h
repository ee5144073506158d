// The settings of one breeding database that are kept for the user on this machine, beside
// those every database keeps (CRegDocSettings): the register shown last, the recently used
// e-mail addresses and web sites, the last choices of several file dialogs and the date of
// the last backup. Stored under the database's key of the settings store; a database without
// a file name keeps them in memory only.
#pragma once

#include "foundation/DateYMD.h"
#include "foundation/RecentlyUsedItems.h"

#include "database/RegDocSettings.h"

class CPvDocSettings : public CRegDocSettings {
public:
    enum { nRecentLimit = 9 };
    // The register a database opened for the first time shows: the animals.
    enum { nDefaultReg = 1 };

    CPvDocSettings();

    // Every value back to its default, the base's included. Loading runs it first, so that
    // nothing of the database open before leaks into the next.
    void Clear() override;
    void Persist(CRegKeyHolder& key, BOOL bLoad) override;

    // Not set: no backup has been made (and no save has started the reminder's clock).
    const CDateYMD& GetDateLastBackup() const { return m_dateLastBackup; }
    void SetDateLastBackup(const CDateYMD& date) { m_dateLastBackup = date; }

    int m_nLastReg = nDefaultReg;
    CRecentlyUsedItems m_recentEmailAddresses;
    CRecentlyUsedItems m_recentWebSites;
    CString m_strPrintedInvoice;
    CString m_strPrintedReceipt;
    CString m_strPrintedPedigree;
    CString m_strPrintedSaleAgreement;
    CString m_strTextPedMask;
    CDateYMD m_dateLastBackup;
    CString m_strVelquaData;
    CString m_strImportPVOptions;
    CString m_strExportOPSXData;
    CString m_strImportOPSXData;
    CString m_strImportGedcomOptions;
};

// "DateLastBackup" as stored: year * 10000 + month * 100 + day, 0 for none.
DWORD PackBackupDate(const CDateYMD& date);
// A stored value back to a date; 0, or a value that is no date, gives no date.
CDateYMD UnpackBackupDate(DWORD value);
