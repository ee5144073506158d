/*
 * Runs the common part of dialogs that print a text: it finds the optional controls of the
 * template, exchanges them with the members, readies the printer and builds the print request.
 * OnInitDialog records the controls present, and later code touches only those. It then posts
 * WM_SET_UP_PRINTER, which, like a changed configuration, leads to SetUpPrinter; the outcome helps
 * decide whether the print button is enabled. Print turns the members and the virtual getters into
 * a request whose copies come back to PrintCopy.
 */
#include "ui/print/TextPrintJobBaseDlg.h"

#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"
#include "foundation/PrinterWarnings.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "ui/MyDDX.h"

IMPLEMENT_DYNAMIC(CTextPrintJobBaseDlg, CMyDialog)

namespace {
constexpr int kOptionIds[] = {
    CTextPrintJobBaseDlg::kCopiesId,   CTextPrintJobBaseDlg::kPageNumbersId,  CTextPrintJobBaseDlg::kDateTimeId,
    CTextPrintJobBaseDlg::kConfigId,   CTextPrintJobBaseDlg::kConfigButtonId, CTextPrintJobBaseDlg::kPrinterId,
    CTextPrintJobBaseDlg::kPaperBinId, CTextPrintJobBaseDlg::kPaperSizeId,    CTextPrintJobBaseDlg::kPaperTypeId,
};
// The controls SetUpPrinter blanks and fills again; a template may have some of them only.
constexpr int kDescriptionIds[] = {CTextPrintJobBaseDlg::kPrinterId, CTextPrintJobBaseDlg::kPaperBinId,
                                   CTextPrintJobBaseDlg::kPaperSizeId, CTextPrintJobBaseDlg::kPaperTypeId};
}  // namespace

CTextPrintJobBaseDlg::CTextPrintJobBaseDlg(CRegDoc* pDoc, UINT nIDTemplate, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_pDoc(pDoc), m_configCtrls(pDoc)
{}

// Answers from the list OnInitDialog makes, so it is FALSE for any id before that, and also when
// there is no document.
BOOL CTextPrintJobBaseDlg::Has(int nID) const
{
    for (INT_PTR i = 0; i < m_present.GetSize(); ++i)
        if (m_present[i] == nID)
            return TRUE;
    return FALSE;
}

CString CTextPrintJobBaseDlg::GetDocName()
{
    CString name = AfxGetAppName() ? AfxGetAppName() : "";
    const CString title = GetJobTitle();
    if (!title.IsEmpty())
        name += " - " + title;
    return name;
}

BOOL CTextPrintJobBaseDlg::OnInitDialog()
{
    // The list must be ready before the base OnInitDialog runs, because its data exchange reaches
    // DoDataExchange, which asks Has.
    m_present.RemoveAll();
    for (int id : kOptionIds)
        if (GetDlgItem(id))
            m_present.Add(id);
    if (!m_pDoc) {
        // Without a database nothing can be printed: the options and the print button go.
        for (INT_PTR i = 0; i < m_present.GetSize(); ++i)
            if (CWnd* pCtrl = GetDlgItem(m_present[i]))
                pCtrl->DestroyWindow();
        m_present.RemoveAll();
        if (CWnd* pButton = m_nPrintButtonId ? GetDlgItem(int(m_nPrintButtonId)) : nullptr)
            pButton->DestroyWindow();
        // 0 means no print button; UpdatePrintButton and OnCommand then pass over it.
        m_nPrintButtonId = 0;
    }
    // Messages sent while the controls are being filled must not set up the printer; the message
    // posted below does it once, after this method has returned.
    m_bInitialising = TRUE;
    const BOOL bResult = CMyDialog::OnInitDialog();
    m_bInitialising = FALSE;
    // The plain job is ready at once: it asks for its printer when it starts.
    m_bPrinterReady = m_pDoc && !GetTextPrintServices().setUpPrinter;
    // Applies a state that EnableControls was given before the window existed.
    EnableControls(m_bControlsEnabled);
    PostMessage(WM_SET_UP_PRINTER);
    return bResult;
}

// An option without a control keeps its member's value, so a dialog can preset it in code.
void CTextPrintJobBaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (Has(kCopiesId))
        DDX_IntRange(pDX, kCopiesId, m_nCopies, 1, 99, 0);
    if (Has(kPageNumbersId))
        DDX_Check(pDX, kPageNumbersId, m_bPageNumbers);
    if (Has(kDateTimeId))
        DDX_Check(pDX, kDateTimeId, m_bDateTime);
    if (Has(kConfigId) && m_pDoc)
        if (CRegDocConfigObjectMapMgr* pPrinters = m_pDoc->GetPrinterConfigMapMgr())
            m_configCtrls.SetupFromMgr(*pPrinters, pDX, kConfigId, Has(kConfigButtonId) ? kConfigButtonId : 0,
                                       m_strPrinterConfig, m_pDoc);
}

void CTextPrintJobBaseDlg::SetUpPrinter()
{
    if (!m_pDoc)
        return;
    // Not ready until the set-up succeeds: a failure leaves the descriptions blank and the print
    // button disabled.
    m_bPrinterReady = FALSE;
    m_printerInfo = CTextPrinterInfo();
    for (int id : kDescriptionIds)
        if (Has(id))
            SetDlgItemText(id, "");
    if (Has(kConfigId) && GetSafeHwnd()) {
        const CString selected = m_configCtrls.GetSelectedName();
        // With nothing selected, the name held so far stays in use.
        if (!selected.IsEmpty())
            m_strPrinterConfig = selected;
    }
    const CTextPrintServices& services = GetTextPrintServices();
    if (!services.setUpPrinter) {
        // The plain job asks for its printer when it starts.
        m_bPrinterReady = TRUE;
    } else {
        CString error;
        if (services.setUpPrinter(m_pDoc, m_strPrinterConfig, m_printerInfo, error)) {
            m_bPrinterReady = TRUE;
        } else {
            PrinterInitErrorMsg(m_strPrinterConfig, error);
        }
    }
    if (m_bPrinterReady && GetSafeHwnd()) {
        // Each id is paired by index with its text below, so both arrays must keep the same order.
        const int ids[] = {kPrinterId, kPaperBinId, kPaperSizeId, kPaperTypeId};
        const CString texts[] = {m_printerInfo.strDescription, m_printerInfo.strPaperBin, m_printerInfo.strPaperSize,
                                 m_printerInfo.strPaperType};
        for (int i = 0; i < 4; ++i)
            if (Has(ids[i]))
                SetDlgItemText(ids[i], texts[i]);
    }
    UpdatePrintButton();
}

// Needs all three: a ready printer, enabled controls and something to print. Call it again when
// one of them changes, as nothing here watches them.
void CTextPrintJobBaseDlg::UpdatePrintButton()
{
    if (m_nPrintButtonId && GetSafeHwnd())
        if (CWnd* pButton = GetDlgItem(int(m_nPrintButtonId)))
            pButton->EnableWindow(m_bPrinterReady && m_bControlsEnabled && HasSomethingToPrint());
}

void CTextPrintJobBaseDlg::EnableControls(BOOL bEnable)
{
    // Kept even without a window, for OnInitDialog to apply.
    m_bControlsEnabled = bEnable;
    if (!GetSafeHwnd())
        return;
    for (INT_PTR i = 0; i < m_present.GetSize(); ++i)
        if (CWnd* pCtrl = GetDlgItem(m_present[i]))
            pCtrl->EnableWindow(bEnable);
    UpdatePrintButton();
}

// Reads the members, not the controls, so the caller has to run UpdateData first. Returns FALSE at
// once without a document.
BOOL CTextPrintJobBaseDlg::Print()
{
    if (!m_pDoc)
        return FALSE;
    CTextPrintJobRequest request;
    request.pDoc = m_pDoc;
    request.pParent = this;
    request.strPrinterConfig = m_strPrinterConfig;
    request.nCopies = m_nCopies;
    request.strDocName = GetDocName();
    request.strHeaderLeft = GetPrintHeaderLeft();
    request.strHeaderCentre = GetPrintHeaderCentre();
    request.strHeaderRight = GetPrintHeaderRight();
    request.strFooter = GetPrintFooter();
    // With the default members this gives 0x2 | 0x1 | 0x4 = 0x7, even in a template that has
    // neither check box.
    request.dwFlags = m_dwJobFlags;
    if (m_bPageNumbers)
        request.dwFlags |= TEXTPRINT_PAGE_NUMBERS;
    if (m_bDateTime)
        request.dwFlags |= TEXTPRINT_DATE_TIME;
    // The lambda holds this, so the dialog object must live as long as the job draws copies.
    request.printCopy = [this](CTextPrintTarget& target) { return PrintCopy(target); };
    return RunTextPrintJob(request);
}

BOOL CTextPrintJobBaseDlg::PrintCopy(CTextPrintTarget& target)
{
    // The text is fetched again for each copy.
    return PrintTextCopy(target, GetTextToPrint());
}

BOOL CTextPrintJobBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == UINT(kConfigId) && code == CBN_SELCHANGE && !m_bInitialising && m_pDoc) {
        SetUpPrinter();
        return TRUE;
    }
    // A print button that is IDOK is not handled here but goes on to the base class, so that OnOK
    // decides what it does.
    if (m_nPrintButtonId && m_nPrintButtonId != IDOK && id == m_nPrintButtonId && code == BN_CLICKED) {
        // Brings the copies and check boxes into the members Print reads.
        UpdateData(TRUE);
        Print();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CTextPrintJobBaseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A configuration edited or added through the button beside the list may print elsewhere.
    if (message == WM_SET_UP_PRINTER || (message == WM_CONFIG_OBJECT_CHANGED && !m_bInitialising)) {
        SetUpPrinter();
        return 0;
    }
    return CMyDialog::WindowProc(message, wParam, lParam);
}
