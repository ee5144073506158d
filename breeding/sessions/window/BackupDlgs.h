// The dialogs of backups: the Backup Database dialog, the restore and test dialog (the backup
// folder and, for a restore, the folder to restore into) and the choice among several backups.
#pragma once

#include "platform/base/Array.h"

#include "ui/MyDialog.h"

class CBackupDlg : public CMyDialog {
    DECLARE_DYNAMIC(CBackupDlg)
public:
    // Takes the backup folder and the two options from the preferences; OK stores them back.
    explicit CBackupDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    CString m_strBackupFolder;
    int m_nBackupBreedsAndTitles = 1;
    int m_nWarnWhenOverwriting = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

class CRestoreBackupDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRestoreBackupDlg)
public:
    // bRestoreFolder FALSE (a test): the restore folder is not asked for.
    CRestoreBackupDlg(LPCTSTR pszCaption, BOOL bRestoreFolder, CWnd* pParent = nullptr);

    CString m_strCaption;
    CString m_strBackupFolder;
    CString m_strRestoreFolder;
    BOOL m_bRestoreFolder;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnBrowseBackup();
    void OnBrowseRestore();
    DECLARE_MESSAGE_MAP()
};

class CSelectBackupDbDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSelectBackupDbDlg)
public:
    explicit CSelectBackupDbDlg(CWnd* pParent = nullptr);

    CStringArray m_titles;  // shown in this order, the first selected
    CString m_strChosen;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDblClk();
    DECLARE_MESSAGE_MAP()
};

// Asks for a folder with the title; FALSE when cancelled.
BOOL BrowseForFolder(CWnd* pParent, LPCTSTR pszTitle, CString& folder);
