/*
 * Shows the windows a print job needs and hands them to the printing code through one installed
 * object and one function. For a job, CreateStatus builds a modeless status dialog and wraps it in
 * a CDialogStatus, which owns it and passes counts, progress and text on. Cancel travels the other
 * way: OnCancel only raises a flag, which the job reads through IsCancelRequested. The questions
 * for the first label and the PDF file are modal and change the caller's values only on OK.
 */
#include "print/window/PrintJobDlgs.h"

#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/print/ids/PrintDialogs.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "print/PrinterData.h"

#include <algorithm>

namespace {

// Points to the status dialog constructed last. Destroying another one leaves it alone; destroying
// this one sets it to null.
CPrintJobStatusDialog* g_pCurrentDialog = nullptr;

// The job's view of its status window.
class CDialogStatus : public CPrintJobStatus {
public:
    explicit CDialogStatus(std::unique_ptr<CPrintJobStatusDialog> dialog) : m_dialog(std::move(dialog)) {}
    ~CDialogStatus() override
    {
        if (m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
    }
    void SetSheetCount(int count) override
    {
        CPrintJobStatus::SetSheetCount(count);
        m_dialog->SetSheetCount(count);
    }
    void SetLabelCount(int count) override
    {
        CPrintJobStatus::SetLabelCount(count);
        m_dialog->SetLabelCount(count);
    }
    void SetProgress(const CString& text, int position, int total) override
    {
        CPrintJobStatus::SetProgress(text, position, total);
        m_dialog->SetProgress(text, position, total);
    }
    void SetStatusText(const CString& text) override
    {
        CPrintJobStatus::SetStatusText(text);
        m_dialog->SetStatusText(text);
    }
    // OnCancel sets the flag, so a click shows here only once it has been dispatched; a job has to
    // call PumpMessages between its checks.
    BOOL IsCancelRequested() const override { return m_dialog->m_bCancelFlag; }
    void PumpMessages() override { m_dialog->PumpMessages(); }
    CWnd* GetWindow() const override { return m_dialog->GetSafeHwnd() ? m_dialog.get() : nullptr; }

private:
    std::unique_ptr<CPrintJobStatusDialog> m_dialog;
};

class CDialogJobWindows : public CPrintJobWindows {
public:
    std::unique_ptr<CPrintJobStatus> CreateStatus(CWnd* pParent, BOOL bProgress, BOOL bLabelMode,
                                                  const CString& docName, const CString& printer) override
    {
        auto dialog = std::make_unique<CPrintJobStatusDialog>(bProgress, pParent);
        dialog->m_bLabelMode = bLabelMode;
        // When the window could not be created, the dialog object is still returned inside the
        // status; its setters then keep the numbers and skip the controls.
        if (dialog->GetSafeHwnd()) {
            dialog->SetDlgItemText(IDC_PRINT_STATUS_DOCUMENT, docName);
            dialog->SetDlgItemText(IDC_PRINT_STATUS_PRINTER, printer);
            dialog->ShowWindow(SW_SHOW);
            // Paints now, since the job may be busy before messages are next handled.
            dialog->UpdateWindow();
        }
        return std::make_unique<CDialogStatus>(std::move(dialog));
    }

    BOOL AskLabelStart(CWnd* pParent, int maxRows, int maxColumns, int& row, int& column) override
    {
        CLabelStartRowColDlg dlg(maxRows, maxColumns, pParent);
        dlg.m_nRow = row;
        dlg.m_nColumn = column;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        row = dlg.m_nRow;
        column = dlg.m_nColumn;
        return TRUE;
    }

    void EnableOwner(CWnd* pParent, BOOL bEnable) override
    {
        // Without a usable parent, the main window is the one disabled and enabled; only a real
        // parent is brought to the top afterwards.
        CWnd* pOwner = pParent && pParent->GetSafeHwnd() ? pParent : AfxGetMainWnd();
        if (pOwner && pOwner->GetSafeHwnd())
            pOwner->EnableWindow(bEnable);
        if (bEnable && pParent && pParent->GetSafeHwnd())
            pParent->BringWindowToTop();
    }
};

BOOL AskPdfOutputFile(const CString& docName, CString& path)
{
    // An empty name gives "Printout.pdf"; "a/b:c" gives "a_b_c.pdf".
    CString name = docName.IsEmpty() ? CString("Printout") : docName;
    // A document name may hold characters a file name cannot.
    for (const char bad : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'})
        name.Replace(bad, '_');
    CFileDialog dlg(FALSE, "pdf", name + ".pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    "PDF files (*.pdf)|*.pdf|All files|*.*||", AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    path = dlg.GetPathName();
    return !path.IsEmpty();
}

}  // namespace

// ---- CPrintJobStatusDialog --------------------------------------------------------------------

CPrintJobStatusDialog::CPrintJobStatusDialog(BOOL bProgress, CWnd* pParent)
    : CMyDialog(bProgress ? IDD_PRINT_STATUS_PROGRESS : IDD_PRINT_STATUS, pParent), m_bProgress(bProgress)
{
    // Set before Create, so that GetCurrent already finds this dialog while its OnInitDialog runs.
    g_pCurrentDialog = this;
    Create(bProgress ? IDD_PRINT_STATUS_PROGRESS : IDD_PRINT_STATUS, pParent);
}

CPrintJobStatusDialog::~CPrintJobStatusDialog()
{
    if (g_pCurrentDialog == this)
        g_pCurrentDialog = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

CPrintJobStatusDialog* CPrintJobStatusDialog::GetCurrent()
{
    return g_pCurrentDialog;
}

BOOL CPrintJobStatusDialog::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    if (auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PRINT_STATUS_PROGRESS))) {
        // The range 0 to 1 agrees with the starting value of m_nUpper; a first SetProgress with
        // total 1 skips setting the range and relies on this.
        pBar->SetRange32(0, 1);
        pBar->SetPos(0);
    }
    return TRUE;
}

void CPrintJobStatusDialog::OnCancel()
{
    // The base handler is not called, so the window stays up until the job's status object is
    // destroyed.
    m_bCancelFlag = TRUE;
}

CString CPrintJobStatusDialog::GetCountsText() const
{
    // One sheet and 14 labels in label mode give "1 page, 14 label(s) output".
    CString text;
    if (m_nSheets == 1)
        text = "1 page";
    else
        text.Format("%d page(s)", m_nSheets);
    if (m_bLabelMode) {
        CString labels;
        if (m_nLabels == 1)
            labels = ", 1 label";
        else
            labels.Format(", %d label(s)", m_nLabels);
        text += labels;
    }
    return text + " output";
}

void CPrintJobStatusDialog::ShowCounts()
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PRINT_STATUS_COUNTS, GetCountsText());
}

void CPrintJobStatusDialog::SetSheetCount(int count)
{
    m_nSheets = count;
    ShowCounts();
}

void CPrintJobStatusDialog::SetLabelCount(int count)
{
    m_nLabels = count;
    // Outside label mode the labels are not part of the text, so it need not be written again.
    if (m_bLabelMode)
        ShowCounts();
}

void CPrintJobStatusDialog::SetProgress(const CString& text, int position, int total)
{
    if (auto* pBar = GetSafeHwnd() ? static_cast<CProgressCtrl*>(GetDlgItem(IDC_PRINT_STATUS_PROGRESS)) : nullptr) {
        // The range goes first because a progress bar limits the position to its range: with the
        // range still 0 to 1, position 5 of 20 would be held at 1.
        if (m_nUpper != total) {
            m_nUpper = total;
            pBar->SetRange32(0, total);
        }
        pBar->SetPos(position);
    }
    SetStatusText(text);
}

void CPrintJobStatusDialog::SetStatusText(const CString& text)
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PRINT_STATUS_TEXT, text);
}

// ---- CLabelStartRowColDlg ---------------------------------------------------------------------

CLabelStartRowColDlg::CLabelStartRowColDlg(int maxRows, int maxColumns, CWnd* pParent)
    : CMyDialog(IDD_LABEL_START, pParent), m_nMaxRows(std::max(maxRows, 1)), m_nMaxColumns(std::max(maxColumns, 1))
{}

BOOL CLabelStartRowColDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Each label's own text is the format of its maximum.
    for (const auto& [id, most] :
         {std::pair{IDC_LABEL_START_ROW_LABEL, m_nMaxRows}, std::pair{IDC_LABEL_START_COLUMN_LABEL, m_nMaxColumns}}) {
        CString format, text;
        GetDlgItemText(id, format);
        text.Format(format, most);
        SetDlgItemText(id, text);
    }
    if (CWnd* pRow = GetDlgItem(IDC_LABEL_START_ROW))
        pRow->SetFocus();
    // FALSE keeps the focus set here; TRUE would let the dialog manager move it.
    return FALSE;
}

void CLabelStartRowColDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The fields are 0-based and the controls 1-based: row 3 shows as 4, and row 12 with a maximum
    // of 10 shows as 10. The constructor raises both maxima to at least 1, which std::clamp needs
    // for its bounds to be in order.
    int row = std::clamp(m_nRow + 1, 1, m_nMaxRows);
    int column = std::clamp(m_nColumn + 1, 1, m_nMaxColumns);
    DDX_SetSpinRange(pDX, IDC_LABEL_START_ROW, 1, m_nMaxRows);
    DDX_IntRange(pDX, IDC_LABEL_START_ROW, row, 1, m_nMaxRows, DDXINT_REQUIRED);
    DDX_SetSpinRange(pDX, IDC_LABEL_START_COLUMN, 1, m_nMaxColumns);
    DDX_IntRange(pDX, IDC_LABEL_START_COLUMN, column, 1, m_nMaxColumns, DDXINT_REQUIRED);
    if (pDX->m_bSaveAndValidate) {
        m_nRow = row - 1;
        m_nColumn = column - 1;
    }
}

void InstallPrintJobWindows()
{
    SetPrintJobWindows(std::make_shared<CDialogJobWindows>());
    SetPdfOutputFileAsker(AskPdfOutputFile);
}
