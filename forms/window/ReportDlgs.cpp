// Map: the "Report Layout" dialog, the "Print Report" dialog, their installation.
#include "forms/window/ReportDlgs.h"

#include "platform/window/Messages.h"

#include "resources/reports/ids/ReportDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewConfigureCmds.h"
#include "registers/window/RegViewTools.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "print/PrinterConfig.h"

namespace {

// Converts the number type only, not a unit: Inches(0.02) is simply the decimal 0.02.
CDecimal Inches(double value)
{
    CDecimal d;
    d.SetFromDouble(value);
    return d;
}

}  // namespace

// ---- Report Layout --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CReportLayoutDlg, CRegConfigObjectDlg)

CReportLayoutDlg::CReportLayoutDlg(CReg& reg, CWnd* pParent)
    : CRegConfigObjectDlg(&reg, &m_layout, IDD_REPORT_LAYOUT, pParent)
{
    // These members must be set before OnInitDialog calls Setup. The first list holds the output
    // fields and the second the group fields, and DoDataExchange relies on the same order.
    m_ctrls.m_pReg = &reg;
    m_ctrls.m_pFieldClass = RUNTIME_CLASS(CReportLayoutOutputField);
    m_ctrls.m_bSecondList = TRUE;
    m_ctrls.m_strList1Name = "output field";
    m_ctrls.m_strList2Name = "group field";
    // The balance column is offered only when the register's sample entry has a balance type and a
    // value of some size. A register without a sample entry gets FALSE.
    const CEnt* pSample = reg.GetSampleEnt();
    m_bBalance = pSample && pSample->GetMaxBalanceType() >= 0 && pSample->GetBalanceValueSize() > 0;
}

BOOL CReportLayoutDlg::OnInitDialog()
{
    // The base class's OnInitDialog runs the first data exchange, which already uses m_ctrls, so
    // Setup has to come before it.
    m_ctrls.Setup(this);
    const BOOL result = CRegConfigObjectDlg::OnInitDialog();
    // DoDataExchange skips the same two controls under the same condition, so the layout's balance
    // settings pass through the dialog unchanged.
    if (!m_bBalance)
        for (int nID : {IDC_REPORT_LAYOUT_BALANCE, IDC_REPORT_LAYOUT_BALANCE_WIDTH})
            if (CWnd* p = GetDlgItem(nID))
                p->ShowWindow(SW_HIDE);
    return result;
}

void CReportLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CRegConfigObjectDlg::DoDataExchange(pDX);
    // The lists work on copies of the layout's fields. When loading, the copies must be filled
    // before ExchangeData shows them; when saving, they go back to the layout only after
    // ExchangeData has run.
    if (!pDX->m_bSaveAndValidate) {
        m_ctrls.m_chosen1.Copy(m_layout.m_outputFields);
        m_ctrls.m_chosen2.Copy(m_layout.m_groupFields);
    }
    m_ctrls.ExchangeData(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_layout.m_outputFields.Copy(m_ctrls.m_chosen1);
        m_layout.m_groupFields.Copy(m_ctrls.m_chosen2);
    }

    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    // Without a document or its printer definitions the control is not set up, and the layout
    // keeps its printer name.
    if (CConfigObjectMapMgr* pPrinters = pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configPrinters) : nullptr) {
        CStringArray fixed;
        pPrinters->GetFixedNames(fixed);
        m_printerRefs.Setup(RUNTIME_CLASS(CPrinterConfig), fixed, pDX, IDC_REPORT_LAYOUT_PRINTER,
                            IDC_REPORT_LAYOUT_PRINTER_BUTTON, m_layout.m_strPrinterConfig, pPrinters->m_strKindName,
                            "The printer and paper the report is printed on.", pPrinters->m_pfnAdd,
                            pPrinters->m_pfnEdit, &pPrinters->m_definitions, &pPrinters->m_ids,
                            pPrinters->m_pfnDefaultDefinition, pDoc, 0, 0);
    }

    // Any nonzero value is passed on as 1, because a check box takes 2 as its undetermined state.
    auto check = [&](int nID, BOOL& value) {
        int v = value ? 1 : 0;
        DDX_Check(pDX, nID, v);
        value = v;
    };
    check(IDC_REPORT_LAYOUT_HEADINGS, m_layout.m_bHeadings);
    check(IDC_REPORT_LAYOUT_GRID, m_layout.m_bGridLines);
    check(IDC_REPORT_LAYOUT_GROUP_NEW_PAGE, m_layout.m_bGroupNewPage);
    // Both gaps and the balance width share these limits, so a gap of 0 is refused: the least is
    // 0.02.
    const CDecimal least = Inches(0.02), most = Inches(4);
    // The pairs hold pointers, so each pass writes straight into the layout's own gap.
    for (const auto& [nID, pValue] :
         {std::pair{IDC_REPORT_LAYOUT_GAP_X, &m_layout.m_gapX}, std::pair{IDC_REPORT_LAYOUT_GAP_Y, &m_layout.m_gapY}}) {
        DDX_Measurement(pDX, nID, *pValue, DDXMEAS_STRICT);
        DDV_MeasurementRange(pDX, *pValue, least, most);
    }
    if (m_bBalance) {
        check(IDC_REPORT_LAYOUT_BALANCE, m_layout.m_bIncludeBalance);
        DDX_Measurement(pDX, IDC_REPORT_LAYOUT_BALANCE_WIDTH, m_layout.m_balanceWidth, DDXMEAS_STRICT);
        DDV_MeasurementRange(pDX, m_layout.m_balanceWidth, least, most);
    }
}

BOOL CReportLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The field lists get each command first; only what they do not handle goes on to the printers
    // button and the base class.
    if (m_ctrls.OnCommand(wParam, lParam))
        return TRUE;
    if (LOWORD(wParam) == IDC_REPORT_LAYOUT_PRINTERS && HIWORD(wParam) == BN_CLICKED) {
        OnPrinterConfigs();
        return TRUE;
    }
    return CRegConfigObjectDlg::OnCommand(wParam, lParam);
}

void CReportLayoutDlg::OnPrinterConfigs()
{
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    CConfigObjectMapMgr* pPrinters = pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configPrinters) : nullptr;
    if (!pPrinters)
        return;
    CString chosen;
    // The list dialog can add, rename or delete definitions, so the names are filled again
    // afterwards. An empty choice is passed as null, meaning no name to select. When the dialog
    // returns false the names stay as they are.
    if (pPrinters->ShowListDialog(pDoc, &chosen, m_printerRefs.GetSelectedName()))
        m_printerRefs.FillNames(chosen.IsEmpty() ? nullptr : chosen.GetString());
}

// ---- Print Report ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CReportDlg, CMultipleEntryOpDlg)

CReportDlg::CReportDlg(CWnd* pParent, CRegIndex* pIndex, int nSelected)
    : CMultipleEntryOpDlg(IDD_PRINT_REPORT, pParent, pIndex, nSelected, CMultipleEntryScope::scopeBest),
      m_layoutRefs(pIndex ? pIndex->m_pReg : nullptr)
{
    // Settings are stored per register number. They must be read before the check below, which
    // looks up the layout name they contain.
    if (m_pDoc && m_pReg && m_pDoc->GetSettings())
        m_settings.FromString(m_pDoc->GetSettings()->GetReportData(m_pReg->GetRegNo()));
    // A layout the register no longer holds: its first standard one instead.
    CString held;
    if (CConfigObjectMapMgr* pLayouts = Layouts();
        pLayouts && !pLayouts->m_definitions.Lookup(m_settings.m_strLayoutName, held)) {
        // The standard layouts are those that cannot be deleted. If there are none, the name
        // becomes empty rather than keep pointing to a missing layout.
        CStringArray standard;
        pLayouts->GetUndeletableNames(standard);
        m_settings.m_strLayoutName = standard.GetSize() > 0 ? standard[0] : CString();
    }
}

// Null without a register, so each caller tests the result before using it.
CConfigObjectMapMgr* CReportDlg::Layouts() const
{
    return m_pReg ? m_pReg->GetListManager(CReg::listReportLayouts) : nullptr;
}

void CReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CMultipleEntryOpDlg::DoDataExchange(pDX);
    if (CConfigObjectMapMgr* pLayouts = Layouts()) {
        CStringArray fixed;
        pLayouts->GetFixedNames(fixed);
        m_layoutRefs.Setup(RUNTIME_CLASS(CReportLayout), fixed, pDX, IDC_REPORT_LAYOUT_NAME, IDC_REPORT_LAYOUT_BUTTON,
                           m_settings.m_strLayoutName, ReportLayoutKindName(), "The columns of the report.",
                           pLayouts->m_pfnAdd, pLayouts->m_pfnEdit, &pLayouts->m_definitions, &pLayouts->m_ids,
                           pLayouts->m_pfnDefaultDefinition, m_pReg, 0, 0);
    }
    DDX_SetSpinRange(pDX, IDC_REPORT_COPIES, 1, 99);
    // The number of copies is kept outside m_settings, so OnOK does not store it with the other
    // choices.
    DDX_IntRange(pDX, IDC_REPORT_COPIES, m_nCopies, 1, 99, DDXINT_REQUIRED);
    // The two flags go through local numbers and are written back after the exchange; when
    // loading, this only turns them into plain 0 or 1.
    int pages = m_settings.m_bPageNumbers ? 1 : 0, dateTime = m_settings.m_bDateTime ? 1 : 0;
    DDX_Check(pDX, IDC_REPORT_PAGE_NUMBERS, pages);
    DDX_Check(pDX, IDC_REPORT_DATE_TIME, dateTime);
    m_settings.m_bPageNumbers = pages;
    m_settings.m_bDateTime = dateTime;
    DDV_TextLength(pDX, IDC_REPORT_TITLE, m_settings.m_strTitle, 0, 200);
}

BOOL CReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_REPORT_LAYOUTS && HIWORD(wParam) == BN_CLICKED) {
        OnReportLayouts();
        return TRUE;
    }
    return CMultipleEntryOpDlg::OnCommand(wParam, lParam);
}

void CReportDlg::OnReportLayouts()
{
    CConfigObjectMapMgr* pLayouts = Layouts();
    if (!pLayouts)
        return;
    CString chosen;
    // The chosen layout becomes the selected name in the refilled list; with none chosen, null is
    // passed.
    if (pLayouts->ShowListDialog(m_pReg, &chosen, m_layoutRefs.GetSelectedName()))
        m_layoutRefs.FillNames(chosen.IsEmpty() ? nullptr : chosen.GetString());
}

void CReportDlg::OnOK()
{
    // A failed check of the fields leaves the dialog open, with nothing stored or printed.
    if (!UpdateData(TRUE) || !m_pReg)
        return;
    // The settings are stored before printing, so they are remembered even when the report is not
    // printed.
    if (m_pDoc && m_pDoc->GetSettings())
        m_pDoc->GetSettings()->SetReportData(m_pReg->GetRegNo(), m_settings.ToString());
    // The entries in scope are collected in the iterator's order until it returns ENTRY_NONE. An
    // empty scope still reaches PrintReport, as an empty list.
    std::vector<int> entries;
    CEntIterator it = m_scope.MakeIterator();
    for (int e = it.First(); e != ENTRY_NONE; e = it.Next())
        entries.push_back(e);
    // Without an index there is no balance type to ask for, and 0 is used.
    const int nBalanceType = m_pIndex ? m_pIndex->GetBalanceType() : 0;
    // The dialog closes only when PrintReport succeeds; otherwise it stays open with the user's
    // choices for another try.
    if (PrintReport(*m_pReg, m_settings, m_nCopies, std::move(entries), nBalanceType, this))
        EndDialog(IDOK);
}

// ---- installation ---------------------------------------------------------------------------

void RunReportDlg(CRegView& view)
{
    // The result of DoModal is not needed, because OnOK has already stored the settings and
    // printed.
    CReportDlg dlg(&view, view.GetCurrentIndex(), view.GetSelectedEnt());
    dlg.DoModal();
}

// Connects the report dialogs to code that reaches them only through hooks: the layout editor, the
// register view's print command and the flag for the layouts list. Until this has run, those hooks
// do not lead here.
void InstallReportWindows()
{
    InstallReportLayouts();
    InstallOutputFieldEditor();
    CReportLayout::InstalledEditor() = [](CReportLayout& layout, CReg& reg, CWnd* pParent, const CString& caption) {
        CReportLayoutDlg dlg(reg, pParent);
        // The dialog edits its own copy, filled before DoModal because the first exchange shows
        // it. Cancel returns FALSE and leaves the caller's layout untouched. The id is copied
        // separately in both directions, so it stays with the layout through the edit.
        dlg.m_layout.CopyFrom(layout);
        dlg.m_layout.m_nId = layout.m_nId;
        if (!caption.IsEmpty())
            dlg.SetCaption(caption);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        layout.CopyFrom(dlg.m_layout);
        layout.m_nId = dlg.m_layout.m_nId;
        return TRUE;
    };
    RegViewToolServices().printReport = RunReportDlg;
    RegLayoutListInstalled(ERegLayoutList::reports) = TRUE;
}
