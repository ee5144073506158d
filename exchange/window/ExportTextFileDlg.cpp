/*
 * Exports the listed records of a register through one of its named layouts, to a text file or to
 * the clipboard. The settings come from the document's settings under the register's number, and
 * OnOK stores them there before it loads the layout, so a bad layout name or a failed write does
 * not lose them. DoDataExchange checks the destination; OnOK then loads the layout, turns the
 * scope into record numbers and calls the writer. The functions at the end open the dialog from a
 * record view and register the windows with the rest of the program.
 */
#include "exchange/window/ExportTextFileDlg.h"

#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/CommonDialogs.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/window/ShellOpen.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewConfigureCmds.h"
#include "registers/window/RegViewTools.h"

#include "exchange/ImportReport.h"
#include "exchange/text/TextExportWriter.h"
#include "exchange/window/ExportTextFileLayoutDlg.h"
#include "exchange/window/ImportTextFileLayoutDlg.h"
#include "forms/window/AdornedOutputFieldCtrls.h"

IMPLEMENT_DYNAMIC(CExportTextFileDlg, CMultipleEntryOpDlg)

BEGIN_MESSAGE_MAP(CExportTextFileDlg, CMultipleEntryOpDlg)
    ON_BN_CLICKED(IDC_EXPORT_TO_FILE, &CExportTextFileDlg::OnDestinationClicked)
    ON_BN_CLICKED(IDC_EXPORT_TO_CLIPBOARD, &CExportTextFileDlg::OnDestinationClicked)
    ON_BN_CLICKED(IDC_EXPORT_BROWSE, &CExportTextFileDlg::OnBrowse)
END_MESSAGE_MAP()

namespace {
// Null when there is no register; both callers test for it.
CConfigObjectMapMgr* ExportLayouts(CReg* pReg)
{
    return pReg ? pReg->GetListManager(CReg::listExportLayouts) : nullptr;
}
}  // namespace

CExportTextFileDlg::CExportTextFileDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected)
    : CMultipleEntryOpDlg(IDD_EXPORT_TEXT_FILE, pParent, pIndex, nSelected, CMultipleEntryScope::scopeIndexOrAll)
{
    // Without a document, a register or document settings, the defaults of m_settings stand.
    if (m_pDoc && m_pReg && m_pDoc->GetSettings())
        m_settings.FromString(m_pDoc->GetSettings()->GetExportData(m_pReg->GetRegNo()));
}

BOOL CExportTextFileDlg::OnInitDialog()
{
    m_bInitialising = TRUE;
    CMultipleEntryOpDlg::OnInitDialog();
    // The kind's default layouts until the register's list of export layouts makes them itself.
    if (m_pReg)
        CreateDefaultExportLayouts(*m_pReg);
    if (CConfigObjectMapMgr* pMgr = ExportLayouts(m_pReg)) {
        // GetNextAssoc moves pos on and sets it to null after the last entry. A map gives its
        // entries in no set order, so the names arrive unsorted.
        POSITION pos = pMgr->m_definitions.GetStartPosition();
        while (pos) {
            CString name, definition;
            pMgr->m_definitions.GetNextAssoc(pos, name, definition);
            SendDlgItemMessage(IDC_EXPORT_LAYOUT, CB_ADDSTRING, 0, LPARAM(name.GetString()));
        }
    }
    // Repeated after the names are in the list, so that the stored layout can be selected there.
    UpdateData(FALSE);
    m_bInitialising = FALSE;
    // Must come after the flag is cleared, or it would return at once and leave the file controls
    // in their initial state.
    OnDestinationClicked();
    return TRUE;
}

void CExportTextFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_EXPORT_LAYOUT, m_settings.m_strLayoutName);
    // Any stored value other than 1 counts as file: a 7 shows the first button. The local copy
    // leaves the setting alone until the dialog is read back.
    int nDestination = m_settings.m_nDestination == 1 ? 1 : 0;
    DDX_Radio(pDX, IDC_EXPORT_TO_FILE, nDestination);
    DDX_Text(pDX, IDC_EXPORT_FILE_NAME, m_settings.m_strFilePath);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The radios are in the order file, clipboard.
    m_settings.m_nDestination = nDestination;
    m_settings.m_strFilePath.Trim();
    const CString& path = m_settings.m_strFilePath;
    // These checks are for a file only; with the clipboard chosen, an empty path or an existing
    // file does not matter. Fail() throws, so the first refused check ends the exchange and
    // UpdateData returns FALSE.
    if (m_settings.m_nDestination == 0) {
        if (path.IsEmpty()) {
            AfxMessageBox("The file must be given.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        if (FolderExists(path)) {
            AfxMessageBox(path + " is not a file.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        // Asked at each OK with an existing file, whether the path was typed or picked. Any answer
        // but Yes keeps the dialog open.
        if (FileExists(path) && AfxMessageBox(path + " already exists.\n\nAre you sure you want to overwrite it?",
                                              MB_YESNO | MB_ICONQUESTION) != IDYES)
            pDX->Fail();
    }
}

void CExportTextFileDlg::OnDestinationClicked()
{
    if (m_bInitialising)
        return;
    const BOOL bFile = IsDlgButtonChecked(IDC_EXPORT_TO_FILE);
    for (int id : {IDC_EXPORT_FILE_NAME, IDC_EXPORT_BROWSE, IDC_EXPORT_OVERWRITE_NOTE})
        GetDlgItem(id)->EnableWindow(bFile);
}

void CExportTextFileDlg::OnBrowse()
{
    CString name;
    GetDlgItemText(IDC_EXPORT_FILE_NAME, name);
    // No OFN_OVERWRITEPROMPT here: DoDataExchange asks about overwriting, and the flag would make
    // the user answer twice.
    CFileDialog picker(FALSE, "csv", name, OFN_HIDEREADONLY, "Text files (*.csv;*.txt)|*.csv;*.txt|All files|*.*||",
                       this);
    // Only the control changes; m_settings gets the path at the next UpdateData(TRUE).
    if (picker.DoModal() == IDOK)
        SetDlgItemText(IDC_EXPORT_FILE_NAME, picker.GetPathName());
}

void CExportTextFileDlg::OnOK()
{
    if (!UpdateData(TRUE) || !m_pReg)
        return;
    if (m_pDoc && m_pDoc->GetSettings())
        m_pDoc->GetSettings()->SetExportData(m_pReg->GetRegNo(), m_settings.ToString());
    CImportReport report;
    CExportTextFileLayout layout;
    CConfigObjectMapMgr* pMgr = ExportLayouts(m_pReg);
    // The layout is looked up by name among the register's current definitions. A name that was
    // mistyped or no longer exists ends here, with the dialog still open.
    if (!pMgr || !LoadExportLayout(pMgr->m_definitions, m_settings.m_strLayoutName, layout, report)) {
        CString message;
        message.Format("Invalid export layout '%s'", m_settings.m_strLayoutName.GetString());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<int> entries;
    CEntIterator it = m_scope.MakeIterator();
    for (int e = it.First(); e != ENTRY_NONE; e = it.Next())
        entries.push_back(e);
    // A failed file export returns with the dialog open, so that another path can be tried. The
    // clipboard branch goes straight on to the warnings.
    if (m_settings.m_nDestination == 0) {
        if (!ExportTextFile(*m_pReg, entries, layout, m_settings.m_strFilePath, report)) {
            AfxMessageBox(report.Format(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    } else {
        m_strClipboardText = ExportTextToString(*m_pReg, entries, layout, report);
        CopyTextToClipboard(this, m_strClipboardText);
    }
    // Damaged records written are named.
    if (report.GetWarningCount() > 0)
        AfxMessageBox(report.Format(), MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}

void RunExportTextFileDlg(CRegView& view)
{
    CExportTextFileDlg dlg(&view, view.GetCurrentIndex(), view.GetSelectedEnt());
    dlg.DoModal();
}

// Each editor is set before the flag of its list, so a list is marked as installed only once its
// editor is in place. RegLayoutListInstalled gives access to the flag itself, hence the assignment
// to a call.
void InstallTextExchangeWindows()
{
    RegViewToolServices().exportTextFile = RunExportTextFileDlg;
    SetExportLayoutEditor(EditExportTextFileLayout);
    InstallOutputFieldEditor();
    SetImportLayoutEditor(EditImportTextFileLayout);
    RegLayoutListInstalled(ERegLayoutList::textExport) = TRUE;
    RegLayoutListInstalled(ERegLayoutList::textImport) = TRUE;
}
