/*
 * Three modal dialogs collect the choices a backup, a restore or a backup test needs. The backup
 * and restore dialogs load their members from the preferences when constructed, pass them to and
 * from the controls in DoDataExchange, and write them back only in OnOK, so cancelling leaves the
 * preferences as they were. The selection dialog touches no preferences: its caller fills the list
 * of titles before DoModal and reads the chosen text afterwards.
 */
#include "breeding/sessions/window/BackupDlgs.h"

#include "platform/base/Folders.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"

#include "resources/safety/ids/SafetyDialogs.h"

#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"

#include "ui/controls/MyToolTipCtrl.h"

namespace {
// The browse button of a folder edit: the folder chosen goes into the edit.
void BrowseIntoEdit(CDialog& dlg, int nEdit, LPCTSTR pszTitle, CString& folder)
{
    // Reads the edits into the members first, so the picker starts at a folder the user has just
    // typed rather than at the one last exchanged. The folder argument is the member bound to the
    // same edit.
    dlg.UpdateData(TRUE);
    if (BrowseForFolder(&dlg, pszTitle, folder))
        dlg.SetDlgItemText(nEdit, folder);
}
}  // namespace

BOOL BrowseForFolder(CWnd* pParent, LPCTSTR pszTitle, CString& folder)
{
    // With an empty folder the picker gets no starting folder at all. The title is set on the
    // dialog's own structure, which has to happen before DoModal.
    CFolderPickerDialog dlg(folder.IsEmpty() ? nullptr : folder.GetString(), 0, pParent);
    dlg.GetOFN().lpstrTitle = pszTitle;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Reached only after OK, so a cancelled picker leaves the caller's folder unchanged.
    folder = dlg.GetFolderPath();
    return TRUE;
}

// ---- Backup Database ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBackupDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CBackupDlg, CMyDialog)
    ON_BN_CLICKED(IDC_BACKUP_FOLDER_BROWSE, &CBackupDlg::OnBrowse)
END_MESSAGE_MAP()

CBackupDlg::CBackupDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent)
{
    const CPreferences& prefs = Prefs();
    m_strBackupFolder = prefs.m_strBackupDeviceDir;
    // The check box exchange knows 0, 1 and 2 (indeterminate), so a preference with another
    // non-zero value is brought to 1: a stored 2 shows as ticked.
    m_nBackupBreedsAndTitles = prefs.m_nBackupBreedsAndTitles ? 1 : 0;
    m_nWarnWhenOverwriting = prefs.m_nWarnWhenOverwritingBackups ? 1 : 0;
}

BOOL CBackupDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Without a tooltip control the tip is left out and the dialog works as usual.
    if (m_pToolTip)
        m_pToolTip->AddControlTip(this, IDC_BACKUP_FOLDER_BROWSE, "The folder in which the backup is to be stored.");
    return TRUE;
}

void CBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BACKUP_FOLDER, m_strBackupFolder);
    DDX_Check(pDX, IDC_BACKUP_BREEDS_TITLES, m_nBackupBreedsAndTitles);
    DDX_Check(pDX, IDC_BACKUP_WARN_OVERWRITE, m_nWarnWhenOverwriting);
}

void CBackupDlg::OnOK()
{
    // When the exchange fails the dialog stays open and no preference has been changed yet.
    if (!UpdateData(TRUE))
        return;
    m_strBackupFolder.Trim();
    CPreferences& prefs = Prefs();
    prefs.m_strBackupDeviceDir = m_strBackupFolder;
    prefs.m_nBackupBreedsAndTitles = m_nBackupBreedsAndTitles;
    prefs.m_nWarnWhenOverwritingBackups = m_nWarnWhenOverwriting;
    SetSettingsChangedFlag();
    // Ends the dialog directly, since the fields have been read already. A second UpdateData(TRUE)
    // would put the untrimmed text of the edit back into the member that callers read after
    // DoModal.
    EndDialog(IDOK);
}

void CBackupDlg::OnBrowse()
{
    BrowseIntoEdit(*this, IDC_BACKUP_FOLDER, "Backup Device Folder", m_strBackupFolder);
}

// ---- Restore or test ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRestoreBackupDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CRestoreBackupDlg, CMyDialog)
    ON_BN_CLICKED(IDC_BACKUP_FOLDER_BROWSE, &CRestoreBackupDlg::OnBrowseBackup)
    ON_BN_CLICKED(IDC_RESTORE_FOLDER_BROWSE, &CRestoreBackupDlg::OnBrowseRestore)
END_MESSAGE_MAP()

CRestoreBackupDlg::CRestoreBackupDlg(LPCTSTR pszCaption, BOOL bRestoreFolder, CWnd* pParent)
    : CMyDialog(IDD_RESTORE_BACKUP, pParent), m_strCaption(pszCaption), m_bRestoreFolder(bRestoreFolder)
{
    m_strBackupFolder = Prefs().m_strBackupDeviceDir;
    m_strRestoreFolder = Prefs().m_strRestoreDir;
    // With no restore folder in the preferences the documents folder is proposed.
    if (m_strRestoreFolder.IsEmpty())
        m_strRestoreFolder = GetDocumentsFolder();
}

BOOL CRestoreBackupDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    if (m_pToolTip) {
        m_pToolTip->AddControlTip(this, IDC_BACKUP_FOLDER_BROWSE,
                                  "The folder from which the backup is to be restored.");
        m_pToolTip->AddControlTip(this, IDC_RESTORE_FOLDER_BROWSE,
                                  "The folder into which the backup is to be restored.");
    }
    // For a test the restore folder stays visible but can't be edited or browsed.
    GetDlgItem(IDC_RESTORE_FOLDER)->EnableWindow(m_bRestoreFolder);
    GetDlgItem(IDC_RESTORE_FOLDER_BROWSE)->EnableWindow(m_bRestoreFolder);
    return TRUE;
}

void CRestoreBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BACKUP_FOLDER, m_strBackupFolder);
    DDX_Text(pDX, IDC_RESTORE_FOLDER, m_strRestoreFolder);
}

void CRestoreBackupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strBackupFolder.Trim();
    m_strRestoreFolder.Trim();
    Prefs().m_strBackupDeviceDir = m_strBackupFolder;
    // A test leaves the preference alone. Otherwise the documents folder proposed by the
    // constructor could be stored as if the user had chosen it.
    if (m_bRestoreFolder)
        Prefs().m_strRestoreDir = m_strRestoreFolder;
    SetSettingsChangedFlag();
    EndDialog(IDOK);
}

void CRestoreBackupDlg::OnBrowseBackup()
{
    BrowseIntoEdit(*this, IDC_BACKUP_FOLDER, "Backup Device Folder", m_strBackupFolder);
}

void CRestoreBackupDlg::OnBrowseRestore()
{
    BrowseIntoEdit(*this, IDC_RESTORE_FOLDER, "Folder To Restore To", m_strRestoreFolder);
}

// ---- Select Backup --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSelectBackupDbDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CSelectBackupDbDlg, CMyDialog)
    ON_LBN_DBLCLK(IDC_SELECT_BACKUP_LIST, &CSelectBackupDbDlg::OnDblClk)
END_MESSAGE_MAP()

CSelectBackupDbDlg::CSelectBackupDbDlg(CWnd* pParent) : CMyDialog(IDD_SELECT_BACKUP, pParent) {}

BOOL CSelectBackupDbDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_SELECT_BACKUP_LIST));
    // The titles must be in place before DoModal, because the list is filled once, here.
    for (INT_PTR i = 0; i < m_titles.GetSize(); ++i)
        pList->AddString(m_titles[i]);
    pList->SetCurSel(0);
    return TRUE;
}

void CSelectBackupDbDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Only the reading direction is handled, as OnInitDialog fills the list. The text is emptied
    // first, so when GetCurSel gives -1 for no selection the result is an empty text and not an
    // earlier choice.
    if (pDX->m_bSaveAndValidate) {
        auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_SELECT_BACKUP_LIST));
        const int sel = pList->GetCurSel();
        m_strChosen.Empty();
        if (sel >= 0)
            pList->GetText(sel, m_strChosen);
    }
}

void CSelectBackupDbDlg::OnDblClk()
{
    // Goes through OnOK rather than ending the dialog here, because m_strChosen is filled only by
    // a saving data exchange.
    OnOK();
}
