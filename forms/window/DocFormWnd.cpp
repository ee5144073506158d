// Map: loading and laying out (Load), the zoom, painting the pages with rulers and the
// selection mark, hit testing, then mouse and key input turned into notifications.
#include "forms/window/DocFormWnd.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/RectTracker.h"
#include "platform/window/WindowDC.h"

#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"

#include "ui/DeferredMessages.h"
#include "ui/lists/ToolkitCursors.h"

#include "forms/DocFormPlacement.h"
#include "forms/RectAncBox.h"
#include "forms/window/FormQuestions.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"

#include <algorithm>

// Shows a document form as it would print, loading and laying it out lazily: painting or a call to
// EnsureLaidOut triggers Load when m_bLaidOut is FALSE. The layout is made in printer pixels from
// the page geometry of the form's printer setup, and m_zoom maps it to a scrollable surface of
// pages. Painting and hit testing share that mapping, so a change to one must be matched in the
// other. ComputeZoom needs the finished layout for its page count and has to run after each load.
// Mouse and key input goes to the parent window as a DesignEvent through Notify.
IMPLEMENT_DYNAMIC(CDocFormWnd, CFormWnd)

BEGIN_MESSAGE_MAP(CDocFormWnd, CFormWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kRulerColour = RGB(0, 0, 139);

// The ~AppName~ marks are terms that ExpandTerms replaces when QueueFormReminders queues the
// message, so the text is not meant to be shown as it stands.
const char* const kMergeFormPlaceholderMessage =
    "The pink question marks (?) you see displayed in this form are used as placeholders for fields (boxes) that do "
    "not correspond to fields within your ~AppName~ database.\n\n~AppName~ will ask you to enter the information that "
    "should go in these fields when you print the form.\n\nWhilst this information does not display on the screen, it "
    "WILL appear in the printed output.\n\nTo enter this information and print the form:\n1. Select 'Print' from the "
    "Form menu (or click the Print button on the toolbar).\n2. Click the Print button.\n3. At this point, ~AppName~ "
    "will ask you for the information to go in the 'placeholder' boxes.\n\nNOTE: Pre-configured merge forms in "
    "~AppName~ are normally set to 'remember' the information you enter at print time. This reduces the need to "
    "repeatedly re-enter the same information each time you print the same form. This does not apply to fields that "
    "contain sensitive information e.g. credit card details.";

// Takes the page size, margins and description from the printer data and releases that data before
// returning. Everything the caller needs must therefore be copied into page. FALSE means there is
// no printer data, or a resolution or printable size that is not positive, which would leave
// nothing to lay out on.
BOOL PrinterDataPage(const CRegDoc* pDoc, const CPrinterConfig& config, UINT printerFlags, CDocFormPrinterPage& page,
                     CString& error)
{
    CPrinterData* data = CPrinterData::GetForConfig(pDoc, config, printerFlags, error);
    if (!data)
        return FALSE;
    // The first content rectangle stands for the page when there are several. This is a copy,
    // while paper below is a reference into data and must not be used after Unregister.
    const CRect content = data->m_contentRects.empty() ? data->m_contentRect : data->m_contentRects.front();
    const CRect& paper = data->m_pageRect;
    CDocFormPageGeometry& g = page.geometry;
    // The sizes are in device pixels. With paper from 0 to 2550 and content from 75 to 2475, the
    // printable width is 2400 and the left and right margins are 75 each.
    g.ppiX = data->m_nResX;
    g.ppiY = data->m_nResY;
    g.printableWidth = content.Width();
    g.printableHeight = content.Height();
    // On the whole paper the margins are part of the form.
    if (!(printerFlags & PRINTERDATA_FULL_PAGE))
        g.margins = RECT{content.left - paper.left, content.top - paper.top, paper.right - content.right,
                         paper.bottom - content.bottom};
    // The gap times the resolution gives pixels, and adding 0.5 rounds to the nearest: a gap of
    // 0.125 at 300 is 37.5 and becomes 38.
    g.deviceMarginRight = int(data->m_gapRight.ToDouble() * data->m_nResX + 0.5);
    g.deviceMarginBottom = int(data->m_gapBottom.ToDouble() * data->m_nResY + 0.5);
    page.description = FormatPrinterDescription(data->m_strDevice, data->m_strPort) + ", " + data->m_strPaperSize +
                       ", " + data->m_strPaperType;
    // Bit 0 set means colour is off. LoadAndLayOut tests it for the description, and DrawPages
    // hands the flags to each box it draws.
    page.colourFlags = config.m_bColour ? 0 : 1;
    page.colourBits = data->m_nColourBits;
    CPrinterData::Unregister(data);
    return g.ppiX > 0 && g.ppiY > 0 && g.printableWidth > 0 && g.printableHeight > 0;
}

}  // namespace

// Returns a reference to one program-wide function object, so assigning to the result installs
// another source of page geometry for the form windows. LoadAndLayOut treats an emptied source as
// a failed load.
DocFormPrinterPageFn& DocFormPrinterPageSource()
{
    static DocFormPrinterPageFn source = &PrinterDataPage;
    return source;
}

CDocFormWnd::CDocFormWnd(BOOL bUserForms) : CFormWnd(bUserForms) {}

CDocFormWnd::~CDocFormWnd() = default;

// Keeps plain pointers and takes no ownership, so the controls must outlive their use here. Any of
// them may be null: the other methods check the pointer and the window handle before use. A
// default zoom outside 0 to DOCZOOM_COUNT - 1 becomes page width.
void CDocFormWnd::AttachControls(CStatic* pOptionLabel, CComboBox* pOptionCombo, CStatic* pDescription,
                                 BOOL bConfigPrefix, BOOL bPrinterPrefix, CComboBox* pZoomCombo, int nDefaultZoom)
{
    m_pOptionLabel = pOptionLabel;
    m_pOptionCombo = pOptionCombo;
    m_pDescription = pDescription;
    m_bConfigPrefix = bConfigPrefix;
    m_bPrinterPrefix = bPrinterPrefix;
    m_pZoomCombo = pZoomCombo;
    m_nDefaultZoom = nDefaultZoom >= 0 && nDefaultZoom < DOCZOOM_COUNT ? nDefaultZoom : DOCZOOM_PAGE_WIDTH;
    // Only an empty combo is filled, so attaching again keeps the zoom the user has chosen.
    if (m_pZoomCombo && m_pZoomCombo->GetSafeHwnd() && m_pZoomCombo->GetCount() == 0) {
        const CString choices = GetDocFormZoomChoices();
        int index = 0;
        // The test is <= so that the last choice, which no comma follows, is taken too. For "A,B"
        // the starts are 0 and 2, then 4 ends the loop. The item data holds the position in the
        // list, which ComputeZoom reads back as the zoom index.
        for (int start = 0; start <= choices.GetLength(); ++index) {
            int comma = choices.Find(',', start);
            if (comma < 0)
                comma = choices.GetLength();
            m_pZoomCombo->SetItemData(m_pZoomCombo->AddString(choices.Mid(start, comma - start)), DWORD_PTR(index));
            start = comma + 1;
        }
        m_pZoomCombo->SetCurSel(m_nDefaultZoom);
    }
}

void CDocFormWnd::SetDisplayMode(int nMode, BOOL bRefresh)
{
    // The mode is stored even without a refresh. A caller passing bRefresh FALSE has to see to the
    // reload itself, since the layout on show still belongs to the old mode.
    const BOOL bChanged = nMode != m_nMode;
    m_nMode = nMode;
    if (bRefresh && bChanged)
        Refresh();
}

void CDocFormWnd::ResetLayout()
{
    // Nothing is loaded here. Clearing m_bLaidOut makes the next paint or EnsureLaidOut read the
    // definition again and lay it out afresh.
    m_form.ResetLayoutState();
    m_bLaidOut = FALSE;
    if (m_pDescription && m_pDescription->GetSafeHwnd())
        m_pDescription->SetWindowText("");
}

void CDocFormWnd::InvalidateBox(const CString& name)
{
    if (name.IsEmpty() || !GetSafeHwnd() || !m_bLaidOut)
        return;
    if (const CBox* box = m_form.FindBox(name)) {
        CRect r = GetBoxClientRect(*box);
        // The selection mark has a border and handles around the box, so the box's own rectangle
        // is not enough to erase it. With handles of 7 pixels the area grows by 16 on each side.
        const int grow = CRectTracker::GetStandardHandleSize(96) * 2 + 2;
        r.InflateRect(grow, grow);
        InvalidateRect(&r, TRUE);
    }
}

// Returns TRUE only when the selection changed, which the mouse handlers use to decide on an
// immediate repaint. An empty name clears the selection. The name is not checked against the form,
// and one that matches no box simply marks nothing.
BOOL CDocFormWnd::SelectBox(const CString& name)
{
    if (name == m_strSelected)
        return FALSE;
    // The old box is invalidated while its name is still known, and the new one after the change,
    // so that one mark disappears and the other appears.
    InvalidateBox(m_strSelected);
    m_strSelected = name;
    InvalidateBox(m_strSelected);
    return TRUE;
}

// ---- Loading ------------------------------------------------------------------------------

CString CDocFormWnd::GetDefinitionToShow()
{
    // A form that is not shown by name carries its own text, and no stored form is looked up for
    // it.
    if (!m_bByName)
        return m_strFormDefinition;
    if (m_strFormName.IsEmpty() || !m_pReg)
        return CString();
    CString definition;
    // A stored user form takes precedence over the built-in one of the same name. An empty stored
    // text counts as none and falls through to the built-in definition.
    if (m_bUserForms) {
        if (CConfigObjectMapMgr* forms = m_pReg->GetUserFormMapMgr(FORMTYPE_DOCUMENT))
            forms->m_definitions.Lookup(m_strFormName, definition);
        if (definition.IsEmpty())
            definition = CFormMapMgr::GetRegBuiltInDefinition(*m_pReg, FORMTYPE_DOCUMENT, m_strFormName);
    } else {
        definition = m_pReg->GetSampleFormItemText(FORMTYPE_DOCUMENT, m_strFormName);
    }
    return definition;
}

BOOL CDocFormWnd::Load()
{
    // A question a box asks while the form loads lets paint messages through; they wait.
    if (m_bLoading)
        return FALSE;
    m_bLoading = TRUE;
    const BOOL bLaidOut = LoadAndLayOut();
    m_bLoading = FALSE;
    return bLaidOut;
}

BOOL CDocFormWnd::LoadAndLayOut()
{
    // The flag is cleared first, so each early return below leaves the window without a layout. A
    // later paint then tries again.
    m_bLaidOut = FALSE;
    if (m_pDescription && m_pDescription->GetSafeHwnd())
        m_pDescription->SetWindowText("");
    if (!m_pReg)
        return FALSE;
    m_nChangeCountSeen = m_pReg->GetChangeCounter();
    // A sample needs no record: the entry check, the binding, the view options and the print-time
    // values are all left out for it.
    const BOOL bSample = m_nMode == modeSample;
    if (!bSample && (m_nEntry == ENTRY_NONE || !m_pReg->IsEntAllocated(m_nEntry)))
        return FALSE;
    // While the document's display is suspended (changes being made), the load waits for the
    // refresh that follows or the release of the lock, as the text and HTML form windows wait.
    if (WaitsForUnlock())
        return FALSE;
    const CString definition = GetDefinitionToShow();
    if (definition.IsEmpty() || !m_form.LoadFromString(definition)) {
        // Without this the boxes of the form shown before would stay in m_form after a failed
        // load.
        m_form.ResetContents();
        return FALSE;
    }
    if (!bSample)
        m_form.BindRecord(m_pReg, DWORD(m_nEntry));
    if (m_nMode != modeSample && m_pOptionCombo && m_pOptionCombo->GetSafeHwnd())
        FillViewOptions();

    // The form names its printer setup, and the text of that setup is looked up in the document. A
    // name the document does not know, or a register without a document, ends the load here.
    CRegDocConfigObjectMapMgr* printers = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetPrinterConfigMapMgr() : nullptr;
    CString configText;
    if (!printers || !printers->m_definitions.Lookup(m_form.m_data.m_printerConfig, configText))
        return FALSE;
    // The new setup stays local until its page geometry is known. m_pPrinterConfig and m_page are
    // then replaced together and keep describing the same printer when a load fails.
    auto config = std::make_unique<CPrinterConfig>();
    if (!config->LoadFromString(configText))
        return FALSE;
    CDocFormPrinterPage page;
    CString error;
    const DocFormPrinterPageFn& source = DocFormPrinterPageSource();
    if (!source || !source(m_pReg->GetDoc(), *config, m_form.m_data.m_printerFlags, page, error)) {
        if (m_pDescription && m_pDescription->GetSafeHwnd())
            m_pDescription->SetWindowText("* " + error);
        return FALSE;
    }
    m_pPrinterConfig = std::move(config);
    m_page = page;

    // A memory DC that reports the printer's resolution instead of the screen's. The boxes measure
    // their text in printer pixels with it, so the layout does not depend on the zoom.
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(page.geometry.ppiX, page.geometry.ppiY);
    // The boxes that take values at print time work theirs out for the screen, asking nothing:
    // merge fields show their record values, and a "?" where the value is asked when printing.
    if (!bSample)
        CollectPrintTimeData(m_form, &dc, m_pReg, DWORD(m_nEntry), nullptr, ExpandTerms(m_strFormName), FALSE, FALSE);
    m_bLaidOut = m_form.Layout(m_pReg, &dc, page.geometry.printableWidth, page.geometry.printableHeight, bSample);
    if (m_bLaidOut && m_pDescription && m_pDescription->GetSafeHwnd()) {
        CString text = page.description;
        if (page.colourFlags & 1)
            text += ExpandTerms(", ~colour~ output disabled");
        // The setup name goes on before the word "Printer", so with both prefixes the line reads
        // "Printer: ", the setup name, ": " and the description.
        if (m_bConfigPrefix)
            text = m_form.m_data.m_printerConfig + ": " + text;
        if (m_bPrinterPrefix)
            text = "Printer: " + text;
        m_pDescription->SetWindowText(text);
    }
    if (m_bNameChanged && m_nMode == modeNormal)
        QueueFormReminders();
    // Cleared only when the load gets this far. After an early return the name still counts as
    // new, and the reminders come with the load that succeeds later.
    m_bNameChanged = FALSE;
    return m_bLaidOut;
}

// A form shown under a new name tells once what it is for, and a merge form that its "?"
// marks are filled in when it prints.
void CDocFormWnd::QueueFormReminders()
{
    const CDocFormData& data = m_form.m_data;
    // Load can run in the middle of a paint, so the messages are queued and not shown at once.
    if (!data.m_helpText.IsEmpty())
        QueueDeferredMessage(data.m_helpKey, ExpandTerms(data.m_helpText));
    BOOL bAsks = FALSE;
    for (int i = 0; i < m_form.GetBoxCount() && !bAsks; ++i)
        bAsks = m_form.GetBox(i)->NeedsOwnAskPage();
    if (bAsks)
        QueueDeferredMessage("MergeFormPlaceholderMessage", ExpandTerms(kMergeFormPlaceholderMessage));
}

// The charts' highlight choices in the option combo, with the choice remembered for the
// record kind selected (else the last one chosen in this window, else the form's own).
void CDocFormWnd::FillViewOptions()
{
    // Runs before the layout and needs a live option combo and a register, both of which
    // LoadAndLayOut has checked.
    m_pOptionCombo->ResetContent();
    CBoxViewOption option;
    const BOOL bOffered = m_form.GetViewOptions(option, m_pReg->GetDoc());
    if (bOffered) {
        // The value is settled in steps: the form's own, replaced by this window's last choice if
        // the option has the same name, and that passed as the default to the document's settings.
        int wanted = option.m_name == m_strViewOption ? m_nViewOption : option.m_value;
        if (const CRegDocSettings* settings = m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr)
            wanted = int(settings->GetDocViewOption(m_pReg->GetRegNo(), option.m_name, UINT(wanted)));
        int select = 0;
        // Choices and values are parallel lists, and the shorter one sets the limit. With values
        // 0, 2 and 5, a wanted 2 selects the second entry, while a wanted 3 matches none and
        // leaves the first selected.
        for (INT_PTR i = 0; i < option.m_choices.GetSize() && i < option.m_values.GetSize(); ++i) {
            const int index = m_pOptionCombo->AddString(option.m_choices[i]);
            m_pOptionCombo->SetItemData(index, DWORD_PTR(option.m_values[i]));
            if (int(option.m_values[i]) == wanted)
                select = index;
        }
        m_pOptionCombo->SetCurSel(m_pOptionCombo->GetCount() > 0 ? select : -1);
        m_strViewOption = option.m_name;
        m_nViewOption = select < m_pOptionCombo->GetCount() ? int(m_pOptionCombo->GetItemData(select)) : 0;
        // SetCurSel sends no CBN_SELCHANGE, so OnViewOptionChanged does not run and the form must
        // be told here. When no option is offered, the last name and value stay as they were and
        // serve a later form with the same option.
        m_form.SetViewOption(m_strViewOption, m_nViewOption, m_pReg->GetDoc());
    }
    m_pOptionCombo->EnableWindow(bOffered);
    if (m_pOptionLabel && m_pOptionLabel->GetSafeHwnd())
        m_pOptionLabel->EnableWindow(bOffered);
}

void CDocFormWnd::OnViewOptionChanged()
{
    // A disabled or emptied combo gives -1, which leaves both the form and the settings untouched.
    const int sel = m_pOptionCombo && m_pOptionCombo->GetSafeHwnd() ? m_pOptionCombo->GetCurSel() : -1;
    if (sel < 0 || m_strViewOption.IsEmpty())
        return;
    m_nViewOption = int(m_pOptionCombo->GetItemData(sel));
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    // Remembered for the record kind: other records, forms and printing take it.
    if (CRegDocSettings* settings = pDoc ? pDoc->GetSettings() : nullptr)
        settings->SetDocViewOption(m_pReg->GetRegNo(), m_strViewOption, UINT(m_nViewOption));
    // The form is only repainted, not laid out again, so a view option may change how boxes look
    // but not where they stand.
    m_form.SetViewOption(m_strViewOption, m_nViewOption, pDoc);
    Invalidate(TRUE);
}

BOOL CDocFormWnd::EnsureLaidOut()
{
    // The zoom is computed only after a load done here. A layout that already exists keeps its
    // zoom and scroll sizes.
    if (!m_bLaidOut && Load())
        ComputeZoom();
    return m_bLaidOut;
}

// The answer is empty too when the form could not be laid out, so an empty string alone does not
// show that the placement was examined.
CString CDocFormWnd::CheckLayout()
{
    return EnsureLaidOut() ? CheckDocFormPlacement(m_form) : CString();
}

// ---- Zoom ---------------------------------------------------------------------------------

void CDocFormWnd::ComputeZoom()
{
    // SetScrollSizes can show or hide scroll bars and so resize the client area while this method
    // is still running. m_bBusy turns away a nested call that would start the computation over.
    if (m_bBusy || !GetSafeHwnd())
        return;
    m_bBusy = TRUE;
    CClientDC dc(this);
    CDocFormScreen screen;
    screen.ppiX = std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
    screen.ppiY = std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
    const CSize client = GetTrueClientSize(this);
    const CSize bars = GetScrollBarSizes(this);
    screen.clientWidth = client.cx;
    screen.clientHeight = client.cy;
    screen.barWidth = bars.cx;
    screen.barHeight = bars.cy;
    screen.bSamplePreview = m_nMode == modeSample;
    // The default applies when there is no combo or nothing is selected in it. Otherwise the item
    // data gives the index stored by AttachControls.
    int index = m_nDefaultZoom;
    if (m_pZoomCombo && m_pZoomCombo->GetSafeHwnd()) {
        const int sel = m_pZoomCombo->GetCurSel();
        if (sel >= 0)
            index = int(m_pZoomCombo->GetItemData(sel));
    }
    m_zoom = ComputeDocFormZoom(m_page.geometry, m_form.GetPageCount(), index, screen);
    m_bSuspendRelayout = TRUE;
    SetScrollSizes(m_zoom.scrollWidth, m_zoom.scrollHeight);
    m_bSuspendRelayout = FALSE;
    m_bBusy = FALSE;
}

void CDocFormWnd::OnZoomChanged()
{
    if (!m_bLaidOut)
        return;
    ComputeZoom();
    Invalidate(TRUE);
}

// ---- Painting -----------------------------------------------------------------------------

CRect CDocFormWnd::GetBoxClientRect(const CBox& box) const
{
    const RECT r = m_zoom.FormToScreen(box.m_rect, m_page.geometry);
    const RECT printable = m_zoom.GetPrintable(0);
    const CPoint scroll = GetScrollPosition();
    return CRect(printable.left + r.left - scroll.x, printable.top + r.top - scroll.y,
                 printable.left + r.right - scroll.x, printable.top + r.bottom - scroll.y);
}

void CDocFormWnd::OnDraw(CDC* pDC)
{
    CRect clip;
    // With no usable clip box the whole client area is painted.
    if (pDC->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty())
        GetClientRect(&clip);
    if (!m_bLaidOut) {
        if (Load()) {
            ComputeZoom();
            // The load may have changed the scroll sizes and the zoom, so this paint is abandoned
            // and a full one is asked for. If the load fails, DrawPages fills the area with the
            // face colour.
            Invalidate(TRUE);  // a new paint follows
            return;
        }
    }
    DrawPages(pDC, clip);
}

void CDocFormWnd::DrawPages(CDC* pDC, const CRect& clip)
{
    const COLORREF face = GetToolkitSysColor(COLOR_BTNFACE);
    if (!m_bLaidOut || !m_zoom.bValid) {
        pDC->FillSolidRect(&clip, face);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    // Whatever lies outside the cells (right of them, below the last).
    pDC->FillSolidRect(&clip, face);
    // Only the pages that meet the clip area are drawn. The scroll position is added because
    // m_zoom works in surface coordinates, while the clip area is relative to the window.
    const int first = m_zoom.PageAt(clip.top + scroll.y);
    const int last = m_zoom.PageAt(clip.bottom + scroll.y);
    const int pageBand = m_page.geometry.printableHeight;
    for (int k = first; k <= last && k < m_zoom.pages; ++k) {
        CRect paper = m_zoom.GetPaper(k);
        paper.OffsetRect(-scroll.x, -scroll.y);
        // The shadow, then white paper.
        pDC->FillSolidRect(paper.left + 4, paper.bottom, paper.Width(), 2, GetToolkitSysColor(COLOR_3DDKSHADOW));
        pDC->FillSolidRect(paper.right, paper.top + 4, 2, paper.Height(), GetToolkitSysColor(COLOR_3DDKSHADOW));
        pDC->FillSolidRect(paper.left - 1, paper.top - 1, paper.Width() + 2, 1, GetToolkitSysColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(paper.left - 1, paper.top, 1, paper.Height(), GetToolkitSysColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(&paper, RGB(255, 255, 255));
        if (m_nMode == modeDesign)
            DrawRulers(pDC, paper);
        CRect printable = m_zoom.GetPrintable(k);
        printable.OffsetRect(-scroll.x, -scroll.y);
        // The corners of the printable area, continued half way into the margins.
        const RECT& m = m_zoom.margins;
        // Each mark ends at the printable area, and the halves are split so that odd margins leave
        // no gap: a top margin of 75 starts the mark at 37 and makes it 38 long. Marks that come
        // out empty are skipped.
        const struct {
            int x, y, w, h;
        } marks[] = {
            {printable.left, paper.top + m.top / 2, 1, m.top - m.top / 2},
            {printable.right - 1, paper.top + m.top / 2, 1, m.top - m.top / 2},
            {printable.left, printable.bottom, 1, m.bottom / 2},
            {printable.right - 1, printable.bottom, 1, m.bottom / 2},
            {paper.left + m.left / 2, printable.top, m.left - m.left / 2, 1},
            {paper.left + m.left / 2, printable.bottom - 1, m.left - m.left / 2, 1},
            {printable.right, printable.top, m.right / 2, 1},
            {printable.right, printable.bottom - 1, m.right / 2, 1},
        };
        for (const auto& mk : marks)
            if (mk.w > 0 && mk.h > 0)
                pDC->FillSolidRect(mk.x, mk.y, mk.w, mk.h, face);

        // The watermark goes on after the white paper and before the boxes, so the boxes lie over
        // it.
        DrawWatermark(pDC, paper, printable, clip);
        // The form's band of this page: one printable height of the stacked page space.
        const int bandTop = k * pageBand;
        const RECT band{0, bandTop, m_page.geometry.printableWidth, bandTop + pageBand};
        const RECT bandOnScreen = m_zoom.FormToScreen(band, m_page.geometry);
        // Moves the top of the band to the top of this page's printable area, which takes up the
        // paper gaps and margins that form space does not have.
        const int originX = printable.left, originY = printable.top - bandOnScreen.top;
        CRect pageClip;
        pageClip.IntersectRect(&printable, &clip);
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            CBox* box = m_form.GetBox(i);
            if (box->m_rect.bottom <= band.top || box->m_rect.top >= band.bottom)
                continue;
            RECT target = m_zoom.FormToScreen(box->m_rect, m_page.geometry);
            ::OffsetRect(&target, originX, originY);
            CRect boxClip;
            if (!boxClip.IntersectRect(&target, &pageClip))
                continue;
            CBoxDrawRequest req;
            req.pDC = pDC;
            req.target = target;
            req.clip = pageClip;
            req.flags = m_nMode == modeSample ? 6 : 5;
            req.value1 = LPARAM(m_page.colourFlags);
            // Whatever a box selects or clips is undone by RestoreDC, so it cannot affect the next
            // box. The selection mark is drawn after the restore and is not cut off at pageClip.
            const int saved = pDC->SaveDC();
            pDC->IntersectClipRect(&pageClip);
            box->DrawBox(req);
            pDC->RestoreDC(saved);
            if (box->m_data.m_name == m_strSelected && !m_strSelected.IsEmpty()) {
                CRectTracker tracker(&target, CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
                tracker.m_nHandleSize = CRectTracker::GetStandardHandleSize(pDC->GetDeviceCaps(LOGPIXELSX));
                // resizeOutside puts the border and handles outside m_rect, so the rectangle is
                // first shrunk by one handle size to keep the mark close to the box's edge.
                tracker.m_rect.DeflateRect(tracker.m_nHandleSize, tracker.m_nHandleSize);
                tracker.m_crHatch = RGB(255, 255, 0);
                tracker.m_crHatchBack = RGB(0, 0, 255);
                tracker.m_crHandle = tracker.m_crHandleEdge = RGB(0, 0, 255);
                tracker.Draw(pDC);
            }
        }
        m_form.DrawPageBorder(pDC, CPoint(0, 0), paper, clip);
    }
}

void CDocFormWnd::DrawWatermark(CDC* pDC, const RECT& paper, const RECT& printable, const RECT& clip)
{
    // The screen shows it at its own depth, or at the printer's when the form says so.
    const CDocFormData& data = m_form.m_data;
    const int bits = data.m_screenAsPrint ? ChooseWatermarkBits(data, TRUE, m_page.colourBits)
                                          : ChooseWatermarkBits(data, FALSE, pDC ? pDC->GetDeviceCaps(BITSPIXEL) : 24);
    // The printer resolution times the zoom scale is the resolution on screen: 600 at a scale of
    // 0.16 gives 96.
    m_watermark.Draw(pDC, m_form, paper, printable, clip, m_page.geometry.ppiX * m_zoom.scaleX,
                     m_page.geometry.ppiY * m_zoom.scaleY, bits);
}

UINT CDocFormWnd::GetDragCursor(int x, int y, UINT nFlags)
{
    CString path, text;
    UINT cursor = 0;
    // HitTest expects surface coordinates, so the scroll position is added to the client point
    // here and in the mouse handlers.
    const CPoint surface = CPoint(x, y) + GetScrollPosition();
    const int hit = HitTest(surface, &path, &text, &cursor);
    // 1209: the item may lead to a record; the view knows whether it does.
    if (hit >= 0 && cursor == 1209)
        return Notify(DOCFORMEVENT_RECORDQUERY, nFlags, CPoint(x, y), hit, path, text)
                   ? IDC_TOOLKIT_LINK_HAND
                   : CFormWnd::GetDragCursor(x, y, nFlags);
    return CFormWnd::GetDragCursor(x, y, nFlags);
}

void CDocFormWnd::DrawRulers(CDC* pDC, const RECT& paper)
{
    // The rulers fill the gaps around the paper less one pixel. When a gap is too narrow for that,
    // none are drawn.
    const int gx = m_zoom.gapX - 1, gy = m_zoom.gapY - 1;
    if (gx <= 0 || gy <= 0 || m_page.geometry.ppiX <= 0)
        return;
    // Screen pixels per inch, taken from the paper as shown: paper of 4250 printer pixels at 500
    // per inch, shown 850 wide, gives 100. The max guards against dividing by zero.
    const double ppiX = double(m_zoom.paperWidth) * m_page.geometry.ppiX / std::max(1, m_page.geometry.PaperWidth());
    const double ppiY = double(m_zoom.paperHeight) * m_page.geometry.ppiY / std::max(1, m_page.geometry.PaperHeight());
    const int saved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kRulerColour);
    pDC->SelectObject(GetToolkitFont());
    DrawRuler(pDC, RECT{paper.left, paper.top - gy, paper.right, paper.top}, FALSE, FALSE, ppiX);
    DrawRuler(pDC, RECT{paper.left, paper.bottom + 1, paper.right, paper.bottom + 1 + gy}, FALSE, TRUE, ppiX);
    DrawRuler(pDC, RECT{paper.left - gx, paper.top, paper.left, paper.bottom}, TRUE, FALSE, ppiY);
    DrawRuler(pDC, RECT{paper.right + 1, paper.top, paper.right + 1 + gx, paper.bottom}, TRUE, TRUE, ppiY);
    pDC->RestoreDC(saved);
}

void CDocFormWnd::DrawRuler(CDC* pDC, const RECT& strip, BOOL bVertical, BOOL bFarSide, double pixelsPerInch)
{
    const CSize twelve = pDC->GetTextExtent("12");
    const int units = GetMeasurementUnits();
    // Screen pixels per measurement unit: millimetres for 1, centimetres for 2, points for 3 and
    // inches otherwise. At 96 per inch a centimetre is about 37.8 pixels. The ruler chosen from
    // this may use a different unit, so p is worked out again from unitInches.
    const double p0 = pixelsPerInch * (units == 1 ? 1 / 25.4 : units == 2 ? 1 / 2.54 : units == 3 ? 1 / 72.0 : 1);
    const CDocFormRuler ruler = ComputeDocFormRuler(units, p0, std::max(twelve.cx, twelve.cy));
    const double p = pixelsPerInch * ruler.unitInches;
    if (p <= 0)
        return;
    const int T = bVertical ? strip.right - strip.left : strip.bottom - strip.top;
    const int length = bVertical ? strip.bottom - strip.top : strip.right - strip.left;
    const int extra = bFarSide ? 2 : 0;
    auto tick = [&](double at, int level, const CString* label) {
        const int pos = int(at + 0.5);
        if (pos < 0 || pos > length)
            return;
        // Coarser ticks are longer. In a strip 24 deep a labelled unit gets 12 pixels, an
        // unlabelled one 8, and the first two subdivision levels 6 and 4. The far side adds 2 to
        // each.
        const int len = (level < 0 ? T / 2 : T / (level + 3)) + extra;
        // Ticks hang from the edge next to the paper.
        if (bVertical) {
            const int y = strip.top + pos;
            const int x0 = bFarSide ? strip.left : strip.right - len;
            pDC->FillSolidRect(x0, y, len, 1, kRulerColour);
            if (label) {
                const CSize e = pDC->GetTextExtent(*label);
                const int x = bFarSide ? x0 + len + 1 : x0 - e.cx - 1;
                pDC->TextOut(x, y - e.cy / 2, *label);
            }
        } else {
            const int x = strip.left + pos;
            const int y0 = bFarSide ? strip.top : strip.bottom - len;
            pDC->FillSolidRect(x, y0, 1, len, kRulerColour);
            if (label) {
                const CSize e = pDC->GetTextExtent(*label);
                const int y = bFarSide ? y0 + len : y0 - e.cy;
                pDC->TextOut(x - e.cx / 2, y, *label);
            }
        }
    };
    // Goes one unit past the last whole one, so the subdivisions of a partly visible unit are
    // drawn too. With a length of 850 and units of 100, count is 9, and tick drops whatever falls
    // beyond 850.
    const int count = int(length / p) + 1;
    for (int u = 0; u <= count; ++u) {
        const CString label = IntToStr(u);
        tick(u * p, ruler.bLabels ? -1 : 0, ruler.bLabels && u > 0 ? &label : nullptr);
        // The subdivisions between this unit and the next, level by level.
        double step = p;
        int parts = 1;
        for (size_t level = 0; level < ruler.subdivisions.size(); ++level) {
            const int d = ruler.subdivisions[level];
            step /= d;
            parts *= d;
            for (int s = 1; s < parts; ++s) {
                if (level > 0 && s % (parts / d) == 0)
                    continue;  // drawn at a coarser level
                tick(u * p + s * step, int(level) + 1, nullptr);
            }
        }
    }
}

// ---- Hit testing and input -------------------------------------------------------------------

int CDocFormWnd::HitTest(CPoint surface, CString* pPath, CString* pText, UINT* pCursor)
{
    // Returns the index of the box at a surface point, or -1. The output strings and the cursor
    // are written only on a hit, so callers initialise them. Where boxes overlap, the first in
    // form order wins.
    if (!m_bLaidOut || !m_zoom.bValid || surface.y < 0)
        return -1;
    const int k = m_zoom.PageAt(surface.y);
    const RECT printable = m_zoom.GetPrintable(k);
    const int pageBand = m_page.geometry.printableHeight;
    const RECT band{0, k * pageBand, m_page.geometry.printableWidth, (k + 1) * pageBand};
    // The same band and offset as in DrawPages, but without subtracting the scroll position,
    // because the point is already in surface coordinates.
    const RECT bandOnScreen = m_zoom.FormToScreen(band, m_page.geometry);
    for (int i = 0; i < m_form.GetBoxCount(); ++i) {
        CBox* box = m_form.GetBox(i);
        if (box->m_rect.bottom <= band.top || box->m_rect.top >= band.bottom)
            continue;
        RECT r = m_zoom.FormToScreen(box->m_rect, m_page.geometry);
        ::OffsetRect(&r, printable.left, printable.top - bandOnScreen.top);
        if (!::PtInRect(&r, surface))
            continue;
        CString path, text;
        UINT cursor = 0;
        // The box answers in printer pixels relative to itself.
        const int zw = std::max(1, m_zoom.printableWidth), zh = std::max(1, m_zoom.printableHeight);
        // Scales from screen to printer pixels: 50 pixels into a box, with a printable width of
        // 4000 shown as 800, become 250. The product is formed in 64 bits so that it cannot
        // overflow an int.
        const int bx = int((long long)(surface.x - r.left) * m_page.geometry.printableWidth / zw);
        const int by = int((long long)(surface.y - r.top) * m_page.geometry.printableHeight / zh);
        box->SetCursorAt(bx, by, 0, path, text, cursor);
        if (pPath)
            *pPath = path;
        if (pText)
            *pText = text;
        if (pCursor)
            *pCursor = cursor;
        return i;
    }
    return -1;
}

// Sends the event synchronously. It lives on this stack and pBox points into m_form, so the
// receiver must copy what it wants to keep. Without a parent the result is 0, the same as an event
// nobody handled.
LRESULT CDocFormWnd::Notify(int nKind, UINT nFlags, CPoint client, int nBox, const CString& path, const CString& text)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    DesignEvent event;
    event.nKind = nKind;
    event.pBox = nBox >= 0 ? m_form.GetBox(nBox) : nullptr;
    if (event.pBox)
        event.boxName = event.pBox->m_data.m_name;
    event.nFlags = nFlags;
    event.x = client.x;
    event.y = client.y;
    event.itemPath = path;
    event.itemText = text;
    event.pWnd = this;
    const CPoint scroll = GetScrollPosition();
    event.scrollX = scroll.x;
    event.scrollY = scroll.y;
    return parent->SendMessage(WM_DOCFORM_NOTIFY, 0, LPARAM(&event));
}

BOOL CDocFormWnd::CanStartDrag(int x, int y, UINT nFlags)
{
    return CFormWnd::CanStartDrag(x, y, nFlags);
}

void CDocFormWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bDragging)
        return;
    // Takes the focus so that the keys handled in OnKeyDown arrive here after a click.
    SetFocus();
    CString path, text;
    const int hit = HitTest(point + GetScrollPosition(), &path, &text);
    // Only a selection already made follows the mouse: outside design mode nothing is selected.
    if (hit >= 0 && !m_strSelected.IsEmpty() && SelectBox(m_form.GetBox(hit)->m_data.m_name))
        UpdateWindow();
    // A non-zero answer from the parent keeps the press from the base class. The hit index is not
    // used after this call, since the parent may have changed the form while handling it.
    if (Notify(DOCFORMEVENT_LBUTTONDOWN, nFlags, point, hit, path, text) == 0)
        CFormWnd::OnLButtonDown(nFlags, point);
}

void CDocFormWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CFormWnd::OnLButtonUp(nFlags, point);
    CString path, text;
    const int hit = HitTest(point + GetScrollPosition(), &path, &text);
    Notify(DOCFORMEVENT_LBUTTONUP, nFlags, point, hit, path, text);
}

void CDocFormWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CString path, text;
    const int hit = HitTest(point + GetScrollPosition(), &path, &text);
    Notify(DOCFORMEVENT_DBLCLK, nFlags, point, hit, path, text);
}

void CDocFormWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CString path, text;
    const int hit = HitTest(point + GetScrollPosition(), &path, &text);
    // The box under the pointer is selected and repainted before the parent hears of the click, so
    // commands that act on the selected box find the right one.
    if (hit >= 0 && !m_strSelected.IsEmpty() && SelectBox(m_form.GetBox(hit)->m_data.m_name))
        UpdateWindow();
    Notify(DOCFORMEVENT_RBUTTONDOWN, nFlags, point, hit, path, text);
}

void CDocFormWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The message is not passed on. DefWindowProc would turn it into WM_CONTEXTMENU, and one right
    // click would then reach the parent as two events.
    Notify(DOCFORMEVENT_RBUTTONUP, nFlags, point, -1, CString(), CString());
}

void CDocFormWnd::OnContextMenu(CWnd*, CPoint point)
{
    // The point of WM_CONTEXTMENU is in screen coordinates, and (-1, -1) when the menu is called
    // from the keyboard. It goes into the event unchanged, unlike the client points of the mouse
    // events.
    Notify(DOCFORMEVENT_CONTEXTMENU, 0, point, -1, CString(), CString());
}

void CDocFormWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int index = -1;
    CBox* selected = m_strSelected.IsEmpty() ? nullptr : m_form.FindBox(m_strSelected, &index);
    // Return stands for a double click on the selected box and Delete has its own event, both
    // placed at the centre of the box's visible part. When the box is scrolled out of sight the
    // key is swallowed and nothing is sent.
    if (selected && m_bLaidOut && (nChar == VK_RETURN || nChar == VK_DELETE)) {
        CRect client, box = GetBoxClientRect(*selected), visible;
        GetClientRect(&client);
        if (visible.IntersectRect(&client, &box)) {
            CString path, text;
            selected->GetCurrentItemName(0, path, text);
            Notify(nChar == VK_RETURN ? DOCFORMEVENT_DBLCLK : DOCFORMEVENT_DELETEKEY, 0, visible.CenterPoint(), index,
                   path, text);
        }
        return;
    }
    if (selected && nChar == VK_TAB && m_form.GetBoxCount() > 0) {
        const int n = m_form.GetBoxCount();
        const BOOL bBack = GetKeyState(VK_SHIFT) < 0;
        // Steps through the boxes in form order and wraps round. With 5 boxes, Tab on index 4 goes
        // to 0, and Shift+Tab on index 0 goes to (0 + 5 - 1) % 5 = 4.
        const int next = bBack ? (index + n - 1) % n : (index + 1) % n;
        SelectBox(m_form.GetBox(next)->m_data.m_name);
        return;
    }
    CFormWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CDocFormWnd::OnGetDlgCode()
{
    // With a box selected the window claims all keys, since a dialog would otherwise take Tab and
    // Return for itself. Without a selection Tab is left to move the focus between controls.
    return m_strSelected.IsEmpty() ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTALLKEYS;
}
