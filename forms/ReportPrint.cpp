/*
 * Prints a report of a register's records as a print job and turns the report dialog's settings
 * into text and back. PrintReport() resolves names in a chain: the settings name a layout, the
 * layout names a printer configuration, and that configuration yields the printer data. Each link
 * is checked before the next is used, and a failure shows a message and returns FALSE before a job
 * starts. The run object then joins two sides: the print job framework calls it for copies and
 * page bands, and the report printer draws through a small adapter that passes its requests back
 * to the run.
 */
#include "forms/ReportPrint.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "print/PrinterConfig.h"
#include "print/PrinterData.h"

// ---- settings -------------------------------------------------------------------------------

CString CReportSettings::ToString() const
{
    // FromString() reads these items by index and insists on five of them, so the two methods have
    // to change together.
    CStringArray items;
    items.Add("a");
    items.Add(m_strLayoutName);
    items.Add(m_strTitle);
    items.Add(Bool3ToStr(m_bPageNumbers ? 1 : 0));
    items.Add(Bool3ToStr(m_bDateTime ? 1 : 0));
    return PackStringArray(items);
}

void CReportSettings::FromString(const CString& text)
{
    CStringArray items;
    // Both flags are read into locals within the condition, and members are assigned only once
    // every test has passed. A damaged text therefore never leaves a mixture of old and new
    // settings.
    int pages = 0, dateTime = 0;
    if (UnpackStringArray(text, items) && items.GetSize() == 5 && items[0] == "a" && StrToBool3(items[3], pages) &&
        StrToBool3(items[4], dateTime)) {
        m_strLayoutName = items[1];
        m_strTitle = items[2];
        m_bPageNumbers = pages;
        m_bDateTime = dateTime;
        return;
    }
    *this = CReportSettings();
}

// ---- the job --------------------------------------------------------------------------------

// The print job as the report draws through it.
class CReportPrintRun::CJob : public CReportPrintJob {
public:
    // Only a reference is kept. The run owns this adapter and is itself the mixin, so the
    // reference stays valid for the adapter's whole life.
    explicit CJob(CPrintJobMixin& mixin) : m_mixin(mixin) {}
    CDC* GetPrintDC() override { return m_mixin.GetPrinterDC(); }
    const CMapStringToString* GetTextStyles() override { return m_mixin.GetStyles(); }
    RECT GetBodyRect() override { return m_mixin.GetBodyRect(); }
    int GetCurrentY(BOOL* pbNewLabel) override { return m_mixin.GetCurrentY(pbNewLabel); }
    void SetCurrentY(int y) override { m_mixin.m_nCurY = y; }
    BOOL IsStopped() override
    {
        // Between records the status window may take its Cancel.
        m_mixin.PumpMessages();
        // Either state ends the report. Messages are pumped first so that a Cancel clicked since
        // the last call is already seen by this test.
        return m_mixin.IsStopped() || m_mixin.IsCancelRequested();
    }
    void ShowStatus(const CString& text) override { m_mixin.ShowStatus(text); }

private:
    CPrintJobMixin& m_mixin;
};

// The adapter receives *this while the run is still being built, which works because its
// constructor just binds the reference and calls nothing on it.
CReportPrintRun::CReportPrintRun(CReg& reg, const CReportLayout& layout, std::vector<int> entries, int nBalanceType,
                                 BOOL bColour)
    : m_printer(reg, layout, std::move(entries), nBalanceType, bColour), m_pJob(std::make_unique<CJob>(*this))
{
    CUnreliableEnts damaged;
    // The entries are taken from the printer because the parameter was moved into it above and can
    // no longer be relied on to hold them.
    damaged.NoteEach(reg, m_printer.GetEntries());
    SetUnreliableEnts(damaged, reg.GetDoc());
}

// Defined here, where CJob is a complete type, because destroying the unique_ptr needs its full
// definition and the header only declares it.
CReportPrintRun::~CReportPrintRun() = default;

BOOL CReportPrintRun::PrintCopy()
{
    return m_printer.PrintCopy(*m_pJob);
}

// This and the next three methods ask for the column page when they are called. In a report three
// pages wide, column page 0 carries the usual texts, while 1 and 2 get empty ones.
CString CReportPrintRun::GetHeaderLeftText()
{
    return m_printer.GetColumnPage() == 0 ? CPrintJobMixin::GetHeaderLeftText() : CString();
}

CString CReportPrintRun::GetHeaderCentreText()
{
    return m_printer.GetColumnPage() == 0 ? CPrintJobMixin::GetHeaderCentreText() : CString();
}

CString CReportPrintRun::GetHeaderRightText()
{
    return m_printer.GetColumnPage() == 0 ? CPrintJobMixin::GetHeaderRightText() : CString();
}

CString CReportPrintRun::GetFooterText()
{
    return m_printer.GetColumnPage() == 0 ? CPrintJobMixin::GetFooterText() : CString();
}

// ---- the print run --------------------------------------------------------------------------

BOOL PrintReport(CReg& reg, const CReportSettings& settings, int copies, std::vector<int> entries, int nBalanceType,
                 CWnd* pParent)
{
    CRegDoc* pDoc = reg.GetDoc();
    CConfigObjectMapMgr* pLayouts = reg.GetListManager(CReg::listReportLayouts);
    CString definition;
    CReportLayout layout;
    // The order of the tests matters: the lookup fills the definition, loading fills the layout,
    // and only a loaded layout can be checked for validity.
    if (!pLayouts || !pLayouts->m_definitions.Lookup(settings.m_strLayoutName, definition) ||
        !layout.LoadFromString(definition) || !CReportPrinter::IsLayoutValid(layout)) {
        WarningMsg(nullptr, 0, "Invalid report layout '%s'", settings.m_strLayoutName);
        return FALSE;
    }

    // The configuration's name comes from the layout, so this lookup cannot be done earlier. A
    // register without a document has no printer list and ends in the same message as an unknown
    // name.
    CConfigObjectMapMgr* pPrinters = pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configPrinters) : nullptr;
    CString printerText;
    CPrinterConfig config;
    if (!pPrinters || !pPrinters->m_definitions.Lookup(layout.m_strPrinterConfig, printerText) ||
        !config.LoadFromString(printerText)) {
        WarningMsg(nullptr, 0, "Invalid printer '%s'", layout.m_strPrinterConfig);
        return FALSE;
    }
    CString error;
    CPrinterData* pData = CPrinterData::GetForConfig(pDoc, config, 0, error);
    if (!pData) {
        WarningMsg(nullptr, 0, "* Can't access printer %s, %s", config.GetSummary(), error);
        return FALSE;
    }

    // An empty title becomes "Report" in the document name only; the title passed to the job stays
    // empty.
    const CString docName =
        ExpandTerms("~AppName~") + " - " + (settings.m_strTitle.IsEmpty() ? CString("Report") : settings.m_strTitle);
    // The count is taken before the next line moves the vector away; afterwards its size could no
    // longer be relied on.
    const int nItems = int(entries.size());
    CReportPrintRun run(reg, layout, std::move(entries), nBalanceType, config.m_bColour);
    const CConfigObjectMapMgr* pStyles = pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configTextStyles) : nullptr;
    const DWORD flags =
        (settings.m_bPageNumbers ? PRINTJOB_PAGE_NUMBERS : 0) | (settings.m_bDateTime ? PRINTJOB_DATE_TIME : 0);
    const BOOL bPrinted = run.RunPrintJob(pStyles ? &pStyles->m_definitions : nullptr, pParent, pData, copies, docName,
                                          settings.m_strTitle, "", "", "", flags, nItems);
    // This pairs with GetForConfig() and runs whether or not the job succeeded. A new early return
    // between the two would have to unregister the data as well.
    CPrinterData::Unregister(pData);
    return bPrinted;
}
