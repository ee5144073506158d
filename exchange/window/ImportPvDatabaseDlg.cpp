/*
 * Lets the user pick a source database, the record kinds and the mode, then runs the import into
 * m_doc. MakeKindBoxes builds the check boxes from the record kinds before the first data
 * exchange, and DoDataExchange ties each box to one bit of the settings. OnOK stores the settings,
 * opens the source through the factory, runs RunImportPv and closes the dialog only when the
 * import was kept. The options dialog works on its own copy of the settings, which OnOptions
 * merges back. ChooseImportPvTags is the callback through which the import asks for tags.
 */
#include "exchange/window/ImportPvDatabaseDlg.h"

#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/OwnDatabaseDialogs.h"
#include "resources/registers/ids/TagDialogs.h"

#include "foundation/Terms.h"
#include "foundation/window/WindowUtil.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"
#include "registers/window/RegTagDlgs.h"

#include "ui/MyDDX.h"

#include "exchange/ImportReport.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"
#include "records/RecordKinds.h"

#include <algorithm>

namespace {
// The template's rows of check boxes, and the boxes' steps in dialog units.
constexpr int kKindRows = 3;
constexpr int kKindColumnStep = 100;
constexpr int kKindRowStep = 13;
}  // namespace

UINT GetImportPvKindCheckId(int nRegNo)
{
    for (const SRecordKind* pKind : GetRecordKinds())
        if (pKind->nRegNo == nRegNo)
            return IDC_PV_IMPORT_KIND_FIRST + UINT(pKind->places.nImportChoice);
    return 0;
}

// Places fill a column from top to bottom before the next one starts. Nine kinds give (9 + 2) / 3
// = 3 rows; ten give 12 / 3 = 4, so place 5 of ten lands in column 1, row 1. nPlace counts from 0.
void GetImportPvKindCell(int nPlace, int nCount, int& nColumn, int& nRow)
{
    const int rows = std::max(kKindRows, (nCount + 2) / 3);
    nColumn = nPlace / rows;
    nRow = nPlace % rows;
}

// ---- Options ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportPvOptionsDlg, CMyDialog)

CImportPvOptionsDlg::CImportPvOptionsDlg(const CImportPvSettings& settings, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_PV_OPTIONS, pParent), m_settings(settings)
{}

void CImportPvOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PV_OPTIONS_TAGGED_ONLY, m_settings.m_bTaggedOnly);
    DDX_Check(pDX, IDC_PV_OPTIONS_AUTO_ADD_TITLES, m_settings.m_bAutoAddTitles);
    DDX_Check(pDX, IDC_PV_OPTIONS_PROMPT_AMBIGUITIES, m_settings.m_bPromptToResolveAmbiguities);
    DDX_Check(pDX, IDC_PV_OPTIONS_TAG_INSERTED, m_settings.m_bTagInserted);
    DDX_Check(pDX, IDC_PV_OPTIONS_TAG_UPDATED, m_settings.m_bTagUpdated);
    DDX_Check(pDX, IDC_PV_OPTIONS_REMOVE_ACCENTS, m_settings.m_bRemoveDiacritics);
}

// ---- The dialog -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CImportPvDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CImportPvDlg, CMyDialog)
    ON_BN_CLICKED(IDC_PV_IMPORT_OPTIONS, &CImportPvDlg::OnOptions)
END_MESSAGE_MAP()

CImportPvDlg::CImportPvDlg(CRegDoc& doc, CString& storedSettings, ImportPvSourceFactory makeSource, CWnd* pParent)
    : CMyDialog(IDD_IMPORT_PV, pParent), m_doc(doc), m_strStored(storedSettings), m_makeSource(std::move(makeSource))
{
    // m_strStored refers to the same string and is written in OnOK, so the caller's string must
    // outlive the dialog.
    m_settings.FromString(storedSettings);
}

INT_PTR CImportPvDlg::DoModal()
{
    ShowImportLegalWarningOnce();
    return CMyDialog::DoModal();
}

BOOL CImportPvDlg::OnInitDialog()
{
    // The boxes must exist before the base call, whose first data exchange sets their check marks;
    // DoDataExchange passes over a kind whose box is not there.
    MakeKindBoxes();
    CMyDialog::OnInitDialog();
    return TRUE;
}

void CImportPvDlg::MakeKindBoxes()
{
    CWnd* pFirst = GetDlgItem(IDC_PV_IMPORT_KIND_FIRST);
    if (!pFirst)
        return;
    const CRect first = GetWindowRectInParent(pFirst);
    CRect step(0, 0, kKindColumnStep, kKindRowStep);
    // Turns the steps from dialog units into pixels, so that the grid follows the dialog's font.
    MapDialogRect(&step);
    const std::vector<const SRecordKind*> kinds = GetRecordKindsInPlaceOrder(&SRecordKindPlaces::nImportChoice);
    const int count = static_cast<int>(kinds.size());
    // The boxes follow each other in the tab order, in the order of their places.
    CWnd* pPrevious = pFirst;
    for (const SRecordKind* pKind : kinds) {
        const int place = pKind->places.nImportChoice;
        const CString text = ExpandTerms(pKind->pszMenuName);
        // Place 0 is the template's own box. It only needs its caption, and its size, font and
        // position are the pattern for the others.
        if (place == 0) {
            pFirst->SetWindowText(text);
            continue;
        }
        int column = 0, row = 0;
        GetImportPvKindCell(place, count, column, row);
        const int x = first.left + column * step.Width(), y = first.top + row * step.Height();
        auto box = std::make_unique<CMyButton>();
        // A box that can't be created is dropped and the rest go on; its kind then keeps the bit
        // it has in the settings.
        if (!box->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                         CRect(x, y, x + first.Width(), y + first.Height()), this, IDC_PV_IMPORT_KIND_FIRST + place))
            continue;
        // Dialogs tab through their controls in z-order, so placing each box directly after the
        // previous one sets the tab order.
        box->SetWindowPos(pPrevious, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A control created in code starts with the system font, not the dialog's.
        box->SetFont(pFirst->GetFont());
        pPrevious = box.get();
        m_kindBoxes.push_back(std::move(box));
    }
    // More kinds than three columns of three: the modes and buttons below them move down.
    const int grow = (std::max(kKindRows, (count + 2) / 3) - kKindRows) * step.Height();
    // Up to nine kinds fit the template's three rows and nothing moves. Ten kinds need four rows,
    // which makes grow one row step.
    if (grow <= 0)
        return;
    for (int id :
         {IDC_PV_IMPORT_AUTOMATIC, IDC_PV_IMPORT_MANUAL, IDC_PV_IMPORT_OPTIONS, IDOK, IDCANCEL, IDC_PV_IMPORT_HELP})
        if (CWnd* pWnd = GetDlgItem(id)) {
            const CRect r = GetWindowRectInParent(pWnd);
            pWnd->MoveWindow(r.left, r.top + grow, r.Width(), r.Height());
        }
    CRect client;
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CImportPvDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_BrowseFileButton(pDX, IDC_PV_IMPORT_FILE_NAME, m_browse, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         "Choose the database to import from", "Import ~AppName~ Database", FILEKIND_DATABASE);
    DDV_FileName(pDX, IDC_PV_IMPORT_FILE_NAME, m_settings.m_strFileName, FILEKIND_DATABASE, DDVFN_REQUIRED, "database");
    // Each register number is a bit position: register 3 is held in the mask as 1 << 3 = 8. Bits
    // of registers without a box pass through unchanged.
    for (const SRecordKind* pKind : GetRecordKinds()) {
        const UINT id = GetImportPvKindCheckId(pKind->nRegNo);
        if (GetDlgItem(id))
            DDX_CheckBit(pDX, int(id), m_settings.m_dwRecordKinds, DWORD(1) << pKind->nRegNo);
    }
    DDX_Radio(pDX, IDC_PV_IMPORT_AUTOMATIC, m_nMode);
}

void CImportPvDlg::OnOptions()
{
    CImportPvOptionsDlg dlg(m_settings, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The file and the kinds on this dialog stay as the user left them.
    CString name;
    // The name is read from the control because m_settings doesn't have what was typed since the
    // last data exchange. The check boxes keep their state on screen and are read in OnOK.
    GetDlgItemText(IDC_PV_IMPORT_FILE_NAME, name);
    const DWORD dwKinds = m_settings.m_dwRecordKinds;
    m_settings = dlg.m_settings;
    m_settings.m_strFileName = name;
    m_settings.m_dwRecordKinds = dwKinds;
}

void CImportPvDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Stored before the source is opened, so the choices are remembered even when the open or the
    // import fails.
    m_strStored = m_settings.ToString();
    SetDlgItemText(IDCANCEL, "&Close");
    // An empty factory and one that returns null end in the same message, with the dialog still
    // open.
    std::unique_ptr<CRegDoc> pSource = m_makeSource ? m_makeSource() : nullptr;
    if (!pSource) {
        AfxMessageBox("Failed to open file " + m_settings.m_strFileName + " for read access",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Marked before the open, so that OnOpenDocument already runs on a document known to be an
    // import source.
    pSource->SetImportSource();
    if (!pSource->OnOpenDocument(m_settings.m_strFileName))
        return;  // the open has said why
    // The questions, the report and the lookups are declared before the context that is given
    // them, so they are destroyed after it.
    CWindowImportQuestions questions(this);
    CImportReport report;
    const std::unique_ptr<CImportLookups> pLookups = MakeImportLookups(m_doc);
    CImportContext context(m_doc, questions, report, nullptr, pLookups.get());
    context.m_options.bAutomaticMode = m_nMode == 0;
    context.m_options.bWarnBeforeAddAll = FALSE;
    // Keeps the dialog's buttons from being used while the import runs, for instance to start a
    // second one. It is enabled again before the report is shown.
    EnableWindow(FALSE);
    const BOOL bKept = RunImportPv(context, *pSource, m_settings,
                                   [this](CReg& reg, DWORD& tags) { return ChooseImportPvTags(reg, tags, this); });
    EnableWindow(TRUE);
    pSource->DeleteContents();
    m_strLastReport = report.Format();
    // An import that was kept without errors or warnings shows no message; its report is still
    // left in m_strLastReport.
    if (!m_strLastReport.IsEmpty() && (!bKept || report.GetErrorCount() > 0 || report.GetWarningCount() > 0))
        AfxMessageBox(m_strLastReport, MB_OK | (bKept ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
    // The dialog stays open after an import that wasn't kept, so the user can change the choices
    // and try again.
    if (!bKept)
        return;
    m_doc.UpdateAllViewsAndHistory(4);
    EndDialog(IDOK);
}

BOOL ChooseImportPvTags(CReg& source, DWORD& dwTags, CWnd* pParent)
{
    CRegTagSelectDlg dlg(pParent, IDD_REG_TAG_IMPORT_PATTERN);
    dlg.m_defs = source.m_tagDefs;
    for (int k = 0; k < REG_TAG_COUNT; ++k) {
        // A tag that marks 12 records gets " (12)" after its label; a tag without records keeps
        // the plain label.
        const int n = source.CountTagged(dlg.m_defs[k].m_dwMask);
        if (n > 0) {
            CString count;
            count.Format(" (%d)", n);
            dlg.m_defs[k].m_strLabel += count;
        }
    }
    dlg.m_strPrompt.Format("You have opted to import tag matching records only.\n\nWhich tagged %s do you want to "
                           "import?",
                           source.GetConfig() ? ExpandTerms(source.GetConfig()->m_strPluralName).GetString() : "");
    dlg.m_dwSelected = dwTags;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Written only after OK, so cancelling leaves the caller's mask as it was.
    dwTags = dlg.m_dwSelected;
    return TRUE;
}

BOOL RunImportPvDlg(CRegDoc& doc, CString& storedSettings, const ImportPvSourceFactory& makeSource, CWnd* pParent,
                    LPCTSTR pszFileName)
{
    CImportPvDlg dlg(doc, storedSettings, makeSource, pParent);
    // Replaces the stored name before DoModal, whose first data exchange puts it in the file box.
    if (pszFileName && *pszFileName)
        dlg.m_settings.m_strFileName = pszFileName;
    return dlg.DoModal() == IDOK;
}
