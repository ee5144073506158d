// Map: creation and layout of the controls; showing a form; the notifications of the form
// window; design mode (entering, leaving, the change record of a box change); the commands of
// the Form menu and their table.
#include "forms/window/DocFormView.h"

#include "platform/gdi/DC.h"
#include "platform/window/Menu.h"
#include "platform/window/RectTracker.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/docforms/ids/DocForms.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/RegConfigObjectMapMgr.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include "forms/DocFormMapMgr.h"
#include "forms/GizmoBox.h"
#include "forms/window/BoxSheet.h"
#include "forms/window/GizmoDesignCmds.h"
#include "forms/window/GizmoDesignSite.h"
#include "print/PrinterConfig.h"

#include <algorithm>

// Lets the framework create the view from its runtime class, which requires the default
// constructor to stay available.
IMPLEMENT_DYNCREATE(CDocFormView, CEntFormView)

BEGIN_MESSAGE_MAP(CDocFormView, CEntFormView)
    ON_WM_CREATE()
    ON_MESSAGE(WM_DOCFORM_NOTIFY, &CDocFormView::OnFormNotify)
    ON_CBN_SELCHANGE(IDC_DOCFORM_ZOOM, &CDocFormView::OnZoomSelChange)
    ON_CBN_SELCHANGE(IDC_DOCFORM_OPTION, &CDocFormView::OnOptionSelChange)
END_MESSAGE_MAP()

namespace {

// The default steps of an item path: a relation word of the record kind that begins the path
// (a chart's "MotherFather" is two steps), else a reference field named by its key up to the
// next dot; each is followed to the record it holds.
BOOL FollowReferenceStep(CReg*& pReg, int& nEntry, CString& path)
{
    // A step may leave its separator at the front of the rest, so leading dots are dropped here. A
    // path of nothing but dots ends up empty and fails.
    while (!path.IsEmpty() && path[0] == '.')
        path = path.Mid(1);
    if (!pReg || path.IsEmpty())
        return FALSE;
    // The kind's relation words begin the path ("MotherFather"), as in field tokens.
    if (const CEntConfig* config = pReg->GetConfig()) {
        // The resolver works on copies, so a failed attempt leaves register, entry and path as
        // they were for the field lookup below.
        CString rest = path;
        int linked = ENTRY_NONE;
        CReg* pLinkedReg = nullptr;
        // The rest has to be shorter than the path. A match that consumed nothing would make no
        // progress in ResolveItemPath, so it is not accepted as a step.
        if (config->ResolveLinkPrefix(pReg, nEntry, rest, linked, pLinkedReg) && pLinkedReg &&
            rest.GetLength() < path.GetLength()) {
            pReg = pLinkedReg;
            nEntry = linked;
            path = rest;
            return TRUE;
        }
    }
    // Else a reference field named by its key, up to the next dot.
    int dot = path.Find('.');
    // For "Owner.Agent" the dot is at 5: the step is "Owner" and "Agent" remains for the next
    // call. Without a dot the whole path is the step and the rest becomes empty.
    const CString step = dot < 0 ? path : path.Left(dot);
    const EField field = pReg->FindFieldByKey(step);
    CEnt* ent = field != invalid && pReg->IsEntAllocated(nEntry) ? pReg->GetEnt(nEntry) : nullptr;
    const int next = ent ? ent->GetRefOrDefault(field, ENTRY_NONE) : ENTRY_NONE;
    // The record the field holds must exist in the same register, for pReg does not change in a
    // field step. On failure entry and path keep their values.
    if (next == ENTRY_NONE || !pReg->IsEntAllocated(next))
        return FALSE;
    nEntry = next;
    path = dot < 0 ? CString() : path.Mid(dot + 1);
    return TRUE;
}

// ---- Commands ---------------------------------------------------------------------------------

class CDocFormViewRequiresRealizedEntCmd : public CCmd<CDocFormView> {
public:
    using CCmd::CCmd;
    // Asking is not free: IsFormRealized has the window lay the form out if it is not yet. The
    // base test comes first, so a command that is disabled anyway does not cause that.
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && m_pOwner->IsFormRealized(); }
};

// Stays enabled in design mode, because the same command is the way out of it. The check mark
// follows the shared flag.
class CDocFormViewDesignModeCmd : public CDocFormViewRequiresRealizedEntCmd {
public:
    CDocFormViewDesignModeCmd(CDocFormView* pOwner, UINT nID) : CDocFormViewRequiresRealizedEntCmd(pOwner, nID)
    {
        m_nUIStyle = uiCheck;
    }
    BOOL IsChecked() override { return CDocFormView::IsDesignMode(); }
    void Execute() override
    {
        if (CDocFormView::IsDesignMode())
            m_pOwner->LeaveDesignMode();
        else
            m_pOwner->EnterDesignMode();
    }
};

class CDocFormViewBoxPropertiesCmd : public CDocFormViewRequiresRealizedEntCmd {
public:
    using CDocFormViewRequiresRealizedEntCmd::CDocFormViewRequiresRealizedEntCmd;
    // Besides a realised form this needs design mode and a selected box, since the edit works on
    // the design form's copy of that box.
    BOOL IsEnabled() override
    {
        return CDocFormViewRequiresRealizedEntCmd::IsEnabled() && CDocFormView::IsDesignMode() &&
               !m_pOwner->GetFormWnd().GetSelectedBox().IsEmpty();
    }
    void Execute() override { m_pOwner->EditSelectedBoxProperties(); }
};

// Allowed in design mode as well: PrintForm then takes the text of the form being designed, not
// the stored one.
class CDocFormViewPrintCmd : public CDocFormViewRequiresRealizedEntCmd {
public:
    using CDocFormViewRequiresRealizedEntCmd::CDocFormViewRequiresRealizedEntCmd;
    void Execute() override { m_pOwner->PrintForm(FALSE); }
};

class CDocFormViewPrintDropDownCmd : public CDocFormViewPrintCmd {
public:
    using CDocFormViewPrintCmd::CDocFormViewPrintCmd;
    void Execute() override { m_pOwner->PrintRecentForm(); }
};

// The same print path with the pictures flag set, but closed during design mode.
class CDocFormViewSaveAsCmd : public CDocFormViewRequiresRealizedEntCmd {
public:
    using CDocFormViewRequiresRealizedEntCmd::CDocFormViewRequiresRealizedEntCmd;
    BOOL IsEnabled() override
    {
        return CDocFormViewRequiresRealizedEntCmd::IsEnabled() && !CDocFormView::IsDesignMode();
    }
    void Execute() override { m_pOwner->PrintForm(TRUE); }
};

// Does not ask for a realised form, only for a record and a form name, so it does not force a
// layout. Design mode rules it out.
class CDocFormViewPrinterPropertiesCmd : public CCmd<CDocFormView> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override
    {
        return CCmdBase::IsEnabled() && m_pOwner->HasDisplayedRecord() && !CDocFormView::IsDesignMode() &&
               !m_pOwner->GetDisplayedFormName().IsEmpty();
    }
    void Execute() override { m_pOwner->EditPrinterProperties(); }
};

// Printer/Paper..., Watermark... and Page Border...: the form's own properties, one page each.
template <LPARAM kFlags> class CDocFormViewPropertiesCmd : public CCmd<CDocFormView> {
public:
    using CCmd::CCmd;
    // Closed in design mode: EditFormProperties changes the stored definition, while the designer
    // works on a copy of its own that would not see the change.
    BOOL IsEnabled() override
    {
        return CCmdBase::IsEnabled() && m_pOwner->HasDisplayedRecord() && !CDocFormView::IsDesignMode() &&
               !m_pOwner->GetDisplayedFormName().IsEmpty();
    }
    void Execute() override { m_pOwner->EditFormProperties(kFlags); }
};

// Routes command ids to the classes above; OnCmdMsg consults it for execution and for enabling
// alike. The template argument reaches ShowDocFormProperties as flags: 0x2001, for instance,
// contains DOCFORMPROPS_WATERMARK (0x2000).
const SCmdRow<CDocFormView> kFormMenu[] = {
    {ID_FORM_PRINT, &Make<CDocFormViewPrintCmd>},
    {ID_FORM_PRINT_DROPDOWN, &Make<CDocFormViewPrintDropDownCmd>},
    {ID_FORM_SAVE_AS, &Make<CDocFormViewSaveAsCmd>},
    {ID_FORM_DESIGN_MODE, &Make<CDocFormViewDesignModeCmd>},
    {ID_DOCFORM_BOX_PROPERTIES, &Make<CDocFormViewBoxPropertiesCmd>},
    {ID_DOCFORM_PRINTER_PROPERTIES, &Make<CDocFormViewPrinterPropertiesCmd>},
    {ID_DOCFORM_PRINTER_PAPER, &Make<CDocFormViewPropertiesCmd<0x1001>>},
    {ID_DOCFORM_WATERMARK, &Make<CDocFormViewPropertiesCmd<0x2001>>},
    {ID_DOCFORM_PAGE_BORDER, &Make<CDocFormViewPropertiesCmd<0x4001>>},
};

CCmdTables<CDocFormView> DocFormViewCmdTables()
{
    static const CCmdTable<CDocFormView> tables[] = {kFormMenu};
    return tables;
}

// The merge-field designer's site in the view: the register, the view's change brackets,
// repainting, and the form window's mouse for moving, sizing and drawing item rectangles. The
// designer works in page space (the window's scrolled surface); the tracker in client space.
class CViewGizmoSite : public CGizmoDialogSite {
public:
    explicit CViewGizmoSite(CDocFormView& view) : CGizmoDialogSite(&view), m_view(view) {}
    CReg* GetRegister() override { return m_view.GetReg(); }
    void BeginFormChange() override { m_view.BeginFormChange(); }
    BOOL EndFormChange(BOOL ok) override { return m_view.EndFormChange(ok); }
    // Turns the page rectangle into client coordinates, tracks the mouse and turns the result
    // back. With the window scrolled down by 300, a rectangle at page y 500 is tracked at 200;
    // dropped at 250, it returns as 550. When tracking is cancelled, rect keeps its old value.
    BOOL TrackRect(RECT& rect, POINT start, BOOL rubberBand) override
    {
        CDocFormWnd& wnd = m_view.GetFormWnd();
        const CPoint scroll = wnd.GetScrollPosition();
        CRectTracker tracker(&rect, CRectTracker::resizeInside);
        tracker.m_rect.OffsetRect(-scroll.x, -scroll.y);
        tracker.m_nHandleSize = CRectTracker::GetStandardHandleSize(96);
        const CPoint point(start.x - scroll.x, start.y - scroll.y);
        const BOOL tracked = rubberBand ? tracker.TrackRubberBand(&wnd, point, FALSE) : tracker.Track(&wnd, point);
        if (!tracked)
            return FALSE;
        tracker.m_rect.OffsetRect(scroll.x, scroll.y);
        rect = tracker.m_rect;
        return TRUE;
    }
    // The rectangle is ignored and the whole form window repainted, so no page-to-client
    // conversion is needed here.
    void InvalidateRect(const RECT&) override { m_view.GetFormWnd().Invalidate(TRUE); }

private:
    CDocFormView& m_view;
};

// The merge-field item whose drawn rectangle holds the page point; empty when none.
CString GizmoItemAt(const CGizmoBox& display, POINT point)
{
    const CGizmoBoxData& data = display.GetActiveData();
    for (int i = 0; i < data.GetCount(); ++i) {
        // Left and top edges belong to the item, right and bottom do not: an item from 10 to 20
        // holds 10 but not 20, so neighbours that touch never share a point. Where items overlap,
        // the one with the lowest index wins.
        const RECT& r = data.GetItem(i)->m_pageRect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return data.GetItem(i)->m_id;
    }
    return CString();
}

}  // namespace

// The print function is installed from outside and empty until then; PrintForm and PrintRecentForm
// test it before calling.
CDocFormView::PrintFn& CDocFormView::PrintService()
{
    static PrintFn print;
    return print;
}

// Replaceable through the returned reference. A resolver must follow one step, update register and
// entry, and shorten the path; ResolveItemPath gives up on one that returns TRUE without
// shortening it.
CDocFormView::PathStepFn& CDocFormView::PathStepResolver()
{
    static PathStepFn resolver = &FollowReferenceStep;
    return resolver;
}

CDocFormView::CDocFormView() = default;

// The flag is shared by all document form views, so only the view that owns the design form may
// clear it. Closing another view leaves the session running.
CDocFormView::~CDocFormView()
{
    // The view that goes takes its design session with it.
    if (m_pDesignForm)
        DocFormDesignModeFlag = FALSE;
}

BOOL CDocFormView::IsDesignMode()
{
    return DocFormDesignModeFlag;
}

void CDocFormView::ShowFinishDesignModeMessage()
{
    InfoMsg(nullptr, "You need to finish designing the form before you can do this");
}

// ---- Creation and layout ---------------------------------------------------------------------

int CDocFormView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEntFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The controls start without a useful position; ApplyLayout places them.
    const CRect none(0, 0, 0, 0);
    m_description.Create("", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, none, this,
                         IDC_DOCFORM_DESCRIPTION);
    m_optionLabel.Create("Ancestor Highlight:", WS_CHILD | WS_VISIBLE, none, this, IDC_DOCFORM_OPTION_LABEL);
    m_optionCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 140, 200), this,
                         IDC_DOCFORM_OPTION);
    m_zoomLabel.Create("Zoom:", WS_CHILD | WS_VISIBLE, none, this, IDC_DOCFORM_ZOOM_LABEL);
    m_zoomCombo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 300), this,
                       IDC_DOCFORM_ZOOM);
    for (CWnd* w :
         {static_cast<CWnd*>(&m_description), static_cast<CWnd*>(&m_optionLabel), static_cast<CWnd*>(&m_optionCombo),
          static_cast<CWnd*>(&m_zoomLabel), static_cast<CWnd*>(&m_zoomCombo)})
        w->SetFont(GetToolkitFont());
    // Created last: other methods take its handle as the sign that the controls exist. Returning
    // -1 makes the framework abandon the view.
    if (!m_wnd.CreateEx(WS_EX_CLIENTEDGE, CFormWnd::GetWndClass(), "docform", WS_CHILD | WS_VISIBLE | WS_BORDER, none,
                        this, IDC_DOCFORM_WND))
        return -1;
    m_wnd.SetScrollSizes(1, 1);
    // Keeps OnZoomSelChange from writing a zoom into the settings while AttachControls sets up the
    // combo with its default.
    m_bSuppressZoom = TRUE;
    m_wnd.AttachControls(&m_optionLabel, &m_optionCombo, &m_description, FALSE, TRUE, &m_zoomCombo, DOCZOOM_PAGE_WIDTH);
    m_optionLabel.EnableWindow(FALSE);
    m_optionCombo.EnableWindow(FALSE);
    m_bSuppressZoom = FALSE;
    return 0;
}

// Places the top row from right to left and gives the description what is left over; the form
// window fills the area beneath. With left 0, right 800 and labels 40 and 100 wide, the zoom combo
// starts at 700, its label at 656, the option combo at 501 and its label at 397, which leaves the
// description a width of 389. FALSE means that the windows do not exist yet.
BOOL CDocFormView::ApplyLayout(int left, int top, int right, int bottom)
{
    if (!m_wnd.GetSafeHwnd())
        return FALSE;
    CRect zoom;
    m_zoomCombo.GetWindowRect(&zoom);
    // A height above 100 is that of the combo with its list open and counts as 22. Otherwise the
    // measured height is used, but at least 20: 300 gives 22, 18 gives 20 and 24 stays 24.
    const int comboH = std::max(20, zoom.Height() > 100 ? 22 : int(zoom.Height()));
    const int comboW = 100, optionW = 140;
    const int textH = GetDefaultGuiTextMetrics().tmHeight;
    auto textWidth = [&](CWnd& w) {
        CClientDC dc(&w);
        // The window's text is measured in the toolkit font it was given at creation. The old font
        // goes back before the device context is released, as GDI requires.
        CFont* old = dc.SelectObject(GetToolkitFont());
        CString text;
        w.GetWindowText(text);
        const int cx = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return cx;
    };
    const int labelTop = top + (comboH - textH) / 2;
    const int zoomLeft = right - comboW;
    // The height given to a drop-down combo includes its open list, hence 300 here and 200 for the
    // option combo.
    m_zoomCombo.MoveWindow(zoomLeft, top, comboW, 300);
    const int zoomLabelW = textWidth(m_zoomLabel);
    const int zoomLabelLeft = zoomLeft - 4 - zoomLabelW;
    m_zoomLabel.MoveWindow(zoomLabelLeft, labelTop, zoomLabelW, textH);
    const int optionLeft = zoomLabelLeft - 15 - optionW;
    m_optionCombo.MoveWindow(optionLeft, top, optionW, 200);
    const int optionLabelW = textWidth(m_optionLabel);
    const int optionLabelLeft = optionLeft - 4 - optionLabelW;
    m_optionLabel.MoveWindow(optionLabelLeft, labelTop, optionLabelW, textH);
    m_description.MoveWindow(left, labelTop, std::max(0, optionLabelLeft - 8 - left), textH);
    // The form begins 2 below whichever reaches lower, combo or label. With a combo of 24 and text
    // of 16 the label ends at 20, so the form starts at top + 26.
    const int formTop = top + std::max(comboH, labelTop - top + textH) + 2;
    // A view smaller than the top row would give negative sizes; they are cut to 0.
    m_wnd.MoveWindow(left, formTop, std::max(0, right - left), std::max(0, bottom - formTop));
    return TRUE;
}

// ---- Showing ----------------------------------------------------------------------------------

void CDocFormView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CEntFormView::OnUpdate(pSender, lHint, pHint);
    CRegDocSettings* settings = m_pReg && m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    if (settings && m_zoomCombo.GetSafeHwnd()) {
        const int zoom = settings->GetZoom(m_pReg->GetRegNo());
        // A stored zoom outside the known range is ignored, and one that is already selected
        // causes no new layout.
        if (zoom >= 0 && zoom < DOCZOOM_COUNT && zoom != m_zoomCombo.GetCurSel()) {
            // The value has just come from the settings; the flag stops OnZoomSelChange from
            // storing it again. The window is told directly afterwards.
            m_bSuppressZoom = TRUE;
            m_zoomCombo.SetCurSel(zoom);
            m_bSuppressZoom = FALSE;
            m_wnd.OnZoomChanged();
        }
    }
}

void CDocFormView::OnRecordChanged()
{
    CEntFormView::OnRecordChanged();
    if (m_wnd.GetSafeHwnd())
        m_wnd.SetRecord(m_pReg, HasDisplayedRecord() ? m_nEntry : ENTRY_NONE);
    // Zoom is only offered while there is both a record and a form to scale.
    const BOOL bHasForms = HasDisplayedRecord() && !m_strDisplayedForm.IsEmpty();
    if (m_zoomCombo.GetSafeHwnd())
        m_zoomCombo.EnableWindow(bHasForms);
}

// An empty name clears the window. In design mode the unsaved design form is shown whatever the
// name says, so an update of the view does not put the stored form over the work in progress.
// Otherwise the window loads the form by name.
void CDocFormView::ShowForm(const CString& name)
{
    if (!m_wnd.GetSafeHwnd())
        return;
    if (name.IsEmpty())
        m_wnd.SetFormDefinition(CString(), TRUE);
    else if (m_wnd.GetDisplayMode() == CDocFormWnd::modeDesign && m_pDesignForm)
        m_wnd.SetFormDefinition(m_pDesignForm->SaveToString(), TRUE);
    else
        m_wnd.SetFormName(name, TRUE);
    UpdateStatusText();
}

void CDocFormView::UpdateStatusText()
{
    // The kind pane says whether the form is being designed.
    SetPaneText(kDocumentPaneId, DocFormDesignModeFlag ? "Design" : "Document");
    CEntFormView::UpdateStatusText();
}

// The zoom is remembered per register, where OnUpdate reads it again, and then applied to this
// window.
void CDocFormView::OnZoomSelChange()
{
    if (m_bSuppressZoom)
        return;
    if (m_pReg && m_pReg->GetDoc() && m_pReg->GetDoc()->GetSettings())
        m_pReg->GetDoc()->GetSettings()->SetZoom(m_pReg->GetRegNo(), m_zoomCombo.GetCurSel());
    m_wnd.OnZoomChanged();
}

void CDocFormView::OnOptionSelChange()
{
    if (m_optionCombo.GetCount() > 0)
        m_wnd.OnViewOptionChanged();
}

// ---- Definitions --------------------------------------------------------------------------------

CString CDocFormView::LookUpDefinition(const CString& name) const
{
    return name.IsEmpty() ? CString() : LookUpDocFormDefinition(m_pReg, name);
}

// Writes into the register's user forms. An id the map already has is kept; only a name without
// one receives the design form's id, so that a stored form does not change its identity.
void CDocFormView::StoreDefinition(const CString& name, const CString& definition)
{
    CConfigObjectMapMgr* forms = m_pReg ? m_pReg->GetUserFormMapMgr(FORMTYPE_DOCUMENT) : nullptr;
    if (!forms)
        return;
    forms->m_definitions.SetAt(name, definition);
    int id = 0;
    if (!forms->m_ids.Lookup(name, id) && m_pDesignForm)
        forms->m_ids.SetAt(name, m_pDesignForm->m_nId);
    MarkRegConfigChanged(m_pReg);
}

// While designing, this is the current state including unsaved changes; otherwise it is the stored
// definition of the displayed form.
CString CDocFormView::GetDefinitionOfShownForm() const
{
    if (DocFormDesignModeFlag && m_pDesignForm)
        return m_pDesignForm->SaveToString();
    return LookUpDefinition(m_strDisplayedForm);
}

// May do real work, since the window lays the form out on demand. The cheap conditions are
// therefore tested first.
BOOL CDocFormView::IsFormRealized()
{
    if (!HasDisplayedRecord() || m_strDisplayedForm.IsEmpty() || !m_wnd.GetSafeHwnd())
        return FALSE;
    return m_wnd.EnsureLaidOut();
}

// ---- Design mode ------------------------------------------------------------------------------

BOOL CDocFormView::EnterDesignMode()
{
    if (DocFormDesignModeFlag)
        return TRUE;
    // Kept as the measure for LeaveDesignMode, which compares texts to decide whether anything was
    // changed.
    m_strDesignStart = LookUpDefinition(m_strDisplayedForm);
    auto form = std::make_unique<CDocForm>();
    // Loaded into a local form first, so an unknown or unreadable definition leaves the view out
    // of design mode with nothing altered but the start text.
    if (m_strDesignStart.IsEmpty() || !form->LoadFromString(m_strDesignStart)) {
        MessageBeep(0);
        return FALSE;
    }
    m_pDesignForm = std::move(form);
    DocFormDesignModeFlag = TRUE;
    // The window gets a form of its own from the same text. From here on two copies exist: the
    // design form, which is edited, and the window's, which is laid out and drawn.
    m_wnd.SetFormDefinition(m_strDesignStart, FALSE);
    m_wnd.SetDisplayMode(CDocFormWnd::modeDesign, FALSE);
    m_wnd.Refresh();
    // A form without boxes has nothing to select; the design session still runs.
    m_wnd.SelectBox(m_pDesignForm->GetBoxCount() > 0 ? m_pDesignForm->GetBox(0)->m_data.m_name : CString());
    UpdateStatusText();
    return TRUE;
}

// Asks about changes and ends the session. FALSE means the user cancelled, and then design mode,
// the design form and its changes are all still in place, so a caller must not go on as if the
// session had ended.
BOOL CDocFormView::LeaveDesignMode()
{
    if (!DocFormDesignModeFlag)
        return TRUE;
    const CString current = m_pDesignForm ? m_pDesignForm->SaveToString() : m_strDesignStart;
    // Texts are compared, so a change that was taken back by hand, leaving the same text, raises
    // no question.
    if (current != m_strDesignStart) {
        const int answer =
            YesNoCancelMsg(nullptr, "Do you want to keep the changes that have been made to the active form?");
        if (answer == IDCANCEL)
            return FALSE;
        if (answer == IDYES) {
            // Has to happen while m_pDesignForm still exists, because StoreDefinition may need its
            // id.
            StoreDefinition(m_strDisplayedForm, current);
            if (m_pReg && m_pReg->GetDoc())
                m_pReg->GetDoc()->SetModifiedFlag();
        }
    }
    m_wnd.SetDisplayMode(CDocFormWnd::modeNormal, FALSE);
    m_wnd.SelectBox(CString());
    DocFormDesignModeFlag = FALSE;
    // Frees the design form's boxes. Pointers to them held further up the call chain are invalid
    // from here, which is why OnFormNotify checks before it touches its box again.
    m_pDesignForm.reset();
    m_strUndo.Empty();
    // By name again: after No the stored form shows.
    m_wnd.SetFormName(m_strDisplayedForm, TRUE);
    UpdateStatusText();
    return TRUE;
}

// Takes the one snapshot that EndFormChange can return to; a second call replaces it. Call it
// before the design form is altered. Without a design form the snapshot is empty.
CString CDocFormView::BeginFormChange()
{
    m_strUndo = m_pDesignForm ? m_pDesignForm->SaveToString() : CString();
    return m_strUndo;
}

// Brings the window's copy up to date with the design form and lets the user reject a change that
// breaks the layout. TRUE means that the change stands. With bOk FALSE it returns at once and
// restores nothing.
BOOL CDocFormView::EndFormChange(BOOL bOk)
{
    if (!bOk || !m_pDesignForm)
        return FALSE;
    // CheckLayout examines the window's form, so the changed definition has to be there before the
    // check.
    m_wnd.SetFormDefinition(m_pDesignForm->SaveToString(), TRUE);
    const CString errors = m_wnd.CheckLayout();
    if (!errors.IsEmpty() &&
        !YesNoMsgDefaultNo(nullptr, 0,
                           "The following errors have been detected in the form layout:\n\n%s\n\nDo you wish to keep "
                           "the changes you just made?",
                           errors)) {
        m_wnd.SetFormDefinition(m_strUndo, TRUE);
        // Both copies go back to the snapshot. Loading replaces the design form's boxes, so a
        // caller must not use a CBox pointer from before the call once FALSE is returned.
        m_pDesignForm->LoadFromString(m_strUndo);
        m_wnd.Invalidate(TRUE);
        return FALSE;
    }
    m_wnd.Invalidate(TRUE);
    return TRUE;
}

// ---- Commands' work -----------------------------------------------------------------------------

void CDocFormView::EditSelectedBoxProperties()
{
    if (!m_pDesignForm || !m_pReg)
        return;
    const CString selected = m_wnd.GetSelectedBox();
    CBox* box = m_pDesignForm->FindBox(selected);
    if (!box)
        return;
    // The two arrays run parallel, entry i of each describing box i, and are gathered before the
    // sheet can rename anything.
    CStringArray names;
    CDWordArray ids;
    for (int i = 0; i < m_pDesignForm->GetBoxCount(); ++i) {
        names.Add(m_pDesignForm->GetBox(i)->m_data.m_name);
        ids.Add(DWORD(m_pDesignForm->GetBox(i)->m_data.m_id));
    }
    // Taken before the sheet opens, as the sheet edits the design form's box directly.
    const CString undo = BeginFormChange();
    CWnd* parent = AfxGetMainWnd() ? AfxGetMainWnd() : this;
    const BOOL bChanged =
        EditBoxProperties(*box, *m_pDesignForm, m_pReg, 0, parent, m_strDisplayedForm, undo, names, ids, GetEnt());
    // Copied out before EndFormChange, which may reload the form and free the box.
    const CString name = box->m_data.m_name;  // the sheet may have renamed it
    if (bChanged && EndFormChange(TRUE))
        m_wnd.SelectBox(name);
}

// Goes from the form to the name of its printer configuration and edits that configuration in the
// database. Other forms that name the same configuration change with it, hence the update of all
// views at the end. Each link that is missing or unreadable ends with a warning that names it.
void CDocFormView::EditPrinterProperties()
{
    const CString definition = LookUpDefinition(m_strDisplayedForm);
    if (definition.IsEmpty()) {
        WarningMsg(nullptr, 0, "Unknown form '%s'", m_strDisplayedForm);
        return;
    }
    CDocForm form;
    if (!form.LoadFromString(definition)) {
        WarningMsg(nullptr, 0, "Invalid form '%s'", m_strDisplayedForm);
        return;
    }
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    CRegDocConfigObjectMapMgr* printers = pDoc ? pDoc->GetPrinterConfigMapMgr() : nullptr;
    const CString configName = form.m_data.m_printerConfig;
    CString text;
    if (!printers || !printers->m_definitions.Lookup(configName, text)) {
        WarningMsg(nullptr, 0, "Unknown printer/paper configuration '%s'", configName);
        return;
    }
    CPrinterConfig config;
    if (!config.LoadFromString(text)) {
        WarningMsg(nullptr, 0, "Invalid printer/paper configuration '%s'", configName);
        return;
    }
    const CString caption = config.GetPropertiesCaption(configName, CPrinterConfigMapMgr::GetKindName(), 0);
    // Edits a local copy; without OK nothing has been stored.
    if (!config.EditProperties(AfxGetMainWnd(), caption, FALSE, pDoc, 0))
        return;
    printers->m_definitions.SetAt(configName, config.SaveToString());
    printers->m_ids.SetAt(configName, config.m_nId);
    pDoc->SetModifiedFlag();
    pDoc->UpdateAllViews();
    m_wnd.Refresh();
}

// Edits the displayed form's own settings on a local copy and stores it under the same name after
// OK. A missing or unreadable definition ends it silently.
void CDocFormView::EditFormProperties(LPARAM lFlags)
{
    CConfigObjectMapMgr* forms = m_pReg ? m_pReg->GetUserFormMapMgr(FORMTYPE_DOCUMENT) : nullptr;
    const CString definition = LookUpDefinition(m_strDisplayedForm);
    CDocForm form;
    if (!forms || definition.IsEmpty() || !form.LoadFromString(definition))
        return;
    int id = 0;
    // The id registered for the name takes precedence over whatever loading the text left in the
    // form.
    if (forms->m_ids.Lookup(m_strDisplayedForm, id))
        form.m_nId = id;
    if (!form.EditProperties(AfxGetMainWnd(), "Form Properties", FALSE, m_pReg, lFlags))
        return;
    // The map must hold the new text before Refresh, as the window shows the form by name.
    forms->m_definitions.SetAt(m_strDisplayedForm, form.SaveToString());
    forms->m_ids.SetAt(m_strDisplayedForm, form.m_nId);
    MarkRegConfigChanged(m_pReg);
    m_wnd.Refresh();
}

// Prints what is shown, which in design mode means the unsaved design. The last argument of the
// print service tells this call (FALSE) from a print chosen among the recent forms (TRUE).
void CDocFormView::PrintForm(BOOL bSaveAsPictures)
{
    const CString definition = GetDefinitionOfShownForm();
    if (definition.IsEmpty()) {
        WarningMsg(nullptr, 0, "Invalid form name '%s'", m_strDisplayedForm);
        return;
    }
    // Installed with the form windows at start (the start-up checks it).
    if (!PrintService())
        return;
    PrintService()(*this, m_strDisplayedForm, definition, bSaveAsPictures, FALSE);
}

CStringArray CDocFormView::GetRecentForms() const
{
    CStringArray names;
    CRegDocSettings* settings = m_pReg && m_pReg->GetDoc() ? m_pReg->GetDoc()->GetSettings() : nullptr;
    CConfigObjectMapMgr* forms = m_pReg ? m_pReg->GetUserFormMapMgr(FORMTYPE_DOCUMENT) : nullptr;
    if (!settings || !forms)
        return names;
    // The list is remembered per register and may name forms that have since been deleted or
    // renamed. Only names that still have a definition are returned, in the remembered order.
    const CRecentlyUsedItems recent = settings->GetMRUDocFormPrint(m_pReg->GetRegNo());
    CString definition;
    for (int i = 0; i < recent.GetCount(); ++i)
        if (forms->m_definitions.Lookup(recent.GetAt(i), definition))
            names.Add(recent.GetAt(i));
    return names;
}

void CDocFormView::PrintRecentForm()
{
    const CStringArray names = GetRecentForms();
    // With no usable recent form the drop-down acts like the plain Print command.
    if (names.GetSize() == 0) {
        PrintForm(FALSE);
        return;
    }
    const CString name = ChooseRecentForm(names);
    // An empty name means that nothing was chosen, so nothing is printed.
    if (name.IsEmpty())
        return;
    // The chosen form may be another than the displayed one, so its stored definition is printed,
    // not the design copy.
    const CString definition = LookUpDefinition(name);
    if (definition.IsEmpty()) {
        WarningMsg(nullptr, 0, "Invalid form name '%s'", name);
        return;
    }
    if (!PrintService())
        return;
    PrintService()(*this, name, definition, FALSE, TRUE);
}

// Walks from the displayed record along the path, one resolver call per step. "MotherFather"
// shrinks from 12 characters to "Father" with 6 and then to none, and the grandfather's entry is
// left in nEntry. On FALSE the two outputs may point to a record part of the way along, so callers
// must not use them.
BOOL CDocFormView::ResolveItemPath(const CString& path, CReg*& pReg, int& nEntry) const
{
    if (path.IsEmpty() || !HasDisplayedRecord())
        return FALSE;
    pReg = m_pReg;
    nEntry = m_nEntry;
    CString rest = path;
    const PathStepFn& step = PathStepResolver();
    // Every step consumes at least one character, so the walk ends.
    while (!rest.IsEmpty()) {
        const int before = rest.GetLength();
        if (!step || !step(pReg, nEntry, rest) || rest.GetLength() >= before)
            return FALSE;
    }
    // A step may end on an entry that does not exist, so the last one is checked before the caller
    // receives it.
    return pReg && pReg->IsEntAllocated(nEntry);
}

// ---- Notifications of the form window ------------------------------------------------------------

LRESULT CDocFormView::OnFormNotify(WPARAM, LPARAM lParam)
{
    // The message carries a pointer to the sender's event, which is valid only during this call.
    // That is why the pointer given to the box below has to be taken back.
    auto* event = reinterpret_cast<DesignEvent*>(lParam);
    if (!event)
        return 0;
    event->pView = this;
    // This is the box in the design form, the copy that edits change; event->pBox is its
    // counterpart in the window's form. Outside design mode it stays null.
    CBox* designBox = DocFormDesignModeFlag && m_pDesignForm ? m_pDesignForm->FindBox(m_wnd.GetSelectedBox()) : nullptr;
    if (designBox)
        designBox->m_pDesignEvent = event;
    // A handler may load the design form again (the box properties do) or leave design mode,
    // and either frees the boxes: the event is taken back only from a box the form still holds.
    struct ClearEvent {
        // Its destructor runs at every return of the switch below. It compares addresses only and
        // writes to the box after finding it in the current form, so a freed box is never
        // dereferenced.
        const CDocFormView& view;
        CBox* box;
        ~ClearEvent()
        {
            const CDocForm* form = view.m_pDesignForm.get();
            for (int i = 0; box && form && i < form->GetBoxCount(); ++i)
                if (form->GetBox(i) == box)
                    box->m_pDesignEvent = nullptr;
        }
    } clear{*this, designBox};

    switch (event->nKind) {
    case DOCFORMEVENT_LBUTTONDOWN:
        // A press on a merge-field box selects, moves or sizes its items, or draws a new one
        // with Ctrl.
        if (auto* gizmo = DocFormDesignModeFlag ? dynamic_cast<CGizmoBox*>(designBox) : nullptr) {
            CGizmoDesignEvent design;
            // Presses that do not belong to the selected box as drawn in the window are left
            // unhandled.
            if (!MakeGizmoEvent(*event, design))
                return 0;
            // The window's copy was laid out again after the last change and lost the
            // selection; the designer wants both copies alike.
            CGizmoBoxData& shown = design.pDisplayBox->m_itemData;
            shown.m_currentId = gizmo->m_itemData.m_currentId;
            shown.m_selectedIds.Copy(gizmo->m_itemData.m_selectedIds);
            CViewGizmoSite site(*this);
            CGizmoDesigner(*gizmo, site).OnMousePress(design);
            return 1;
        }
        return DocFormDesignModeFlag && designBox ? designBox->OnLButtonDown() : 0;
    case DOCFORMEVENT_LBUTTONUP:
        return DocFormDesignModeFlag && designBox ? designBox->OnLButtonUp() : 0;
    case DOCFORMEVENT_RBUTTONDOWN:
    case DOCFORMEVENT_CONTEXTMENU:
        ShowPopupMenu(*event);
        return 1;
    case DOCFORMEVENT_DBLCLK:
        if (DocFormDesignModeFlag) {
            // A double click on a merge field opens it; elsewhere the box's properties.
            if (auto* gizmo = dynamic_cast<CGizmoBox*>(designBox)) {
                CGizmoDesignEvent design;
                CViewGizmoSite site(*this);
                if (MakeGizmoEvent(*event, design) && CGizmoDesigner(*gizmo, site).OnDoubleClick(design))
                    return 1;
            }
            // The box may take the double click itself; if it does not, or no box is selected, the
            // properties command runs.
            if (!designBox || !designBox->OnLButtonDblClk())
                EditSelectedBoxProperties();
        } else {
            // Outside design mode a double click goes to the record the item stands for, if its
            // path leads to one.
            CReg* pReg = nullptr;
            int nEntry = ENTRY_NONE;
            if (ResolveItemPath(event->itemPath, pReg, nEntry) && pReg->GetDoc())
                pReg->GetDoc()->GotoEnt(pReg, nullptr, nEntry);
        }
        return 1;
    // Answers whether the item's path leads to a record, without going there.
    case DOCFORMEVENT_RECORDQUERY: {
        CReg* pReg = nullptr;
        int nEntry = ENTRY_NONE;
        return ResolveItemPath(event->itemPath, pReg, nEntry);
    }
    case DOCFORMEVENT_DELETEKEY:
        // Delete on a merge-field box removes its selected items, after asking, as one change.
        if (auto* gizmo = DocFormDesignModeFlag ? dynamic_cast<CGizmoBox*>(designBox) : nullptr) {
            CViewGizmoSite site(*this);
            // Filled by hand because a key press has no point for MakeGizmoEvent to look up.
            CGizmoDesignEvent design;
            design.keyFlags = event->nFlags;
            design.pDisplayBox = dynamic_cast<CGizmoBox*>(event->pBox);
            design.itemId = gizmo->GetActiveData().m_currentId;  // the key acts on the current item
            return CGizmoDesigner(*gizmo, site).OnDeleteKey(design);
        }
        return DocFormDesignModeFlag && designBox ? designBox->OnDeleteKey() : 0;
    default:
        return 0;
    }
}

void CDocFormView::ShowPopupMenu(const DesignEvent& event)
{
    // A button press arrives in client coordinates, the context menu event already in screen
    // coordinates, so only the first is converted.
    CPoint point(event.x, event.y);
    if (event.nKind == DOCFORMEVENT_RBUTTONDOWN)
        m_wnd.ClientToScreen(&point);
    // Windows reports (-1, -1) for a context menu opened from the keyboard; the menu then appears
    // in the middle of the form window.
    if (point.x < 0 || point.y < 0) {
        CRect client;
        m_wnd.GetClientRect(&client);
        point = client.CenterPoint();
        m_wnd.ClientToScreen(&point);
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, ID_FORM_PRINT, "&Print...");
    menu.AppendMenu(MF_STRING, ID_FORM_SAVE_AS, "&Save Form As...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_FORM_PROPERTIES, "Form &Properties...");
    menu.AppendMenu(MF_STRING, ID_DOCFORM_PRINTER_PROPERTIES, "Printer/Paper Properties...");
    menu.AppendMenu(MF_STRING, ID_FORM_DESIGN_MODE, "&Design Mode");
    // Owns the submenus that AppendGizmoItemCommands makes. It is declared at this level so that
    // they live until the menu has been tracked.
    std::vector<std::unique_ptr<CMenu>> submenus;
    if (DocFormDesignModeFlag) {
        menu.AppendMenu(MF_STRING, ID_DOCFORM_BOX_PROPERTIES, "Box Properties...");
        CBox* box = m_pDesignForm ? m_pDesignForm->FindBox(m_wnd.GetSelectedBox()) : nullptr;
        if (box)
            box->AddContextMenuItems(&menu);
        // A merge-field box adds its item commands; they act on the item under the pointer.
        if (dynamic_cast<CGizmoBox*>(box)) {
            CGizmoDesignEvent design;
            // An empty id together with the known flag means that the pointer is on no item.
            // RouteGizmoCommand then passes on the empty id and does not fall back to the current
            // item.
            m_strPointerItem = MakeGizmoEvent(event, design) ? design.itemId : CString();
            m_bPointerItemKnown = TRUE;
            // A right click on an item outside the selection selects it, as a click does.
            CGizmoBoxData& data = static_cast<CGizmoBox*>(box)->m_itemData;
            // A click beside every item counts as selected, so the existing selection stays.
            // Otherwise the id is looked for as the current item and then among the selected ones,
            // ignoring case.
            BOOL selected = m_strPointerItem.IsEmpty() || m_strPointerItem.CompareNoCase(data.m_currentId) == 0;
            for (INT_PTR i = 0; !selected && i < data.m_selectedIds.GetSize(); ++i)
                selected = m_strPointerItem.CompareNoCase(data.m_selectedIds[i]) == 0;
            if (!selected) {
                // Both copies are changed together. pDisplayBox is set here, for a pointer item
                // that is not empty exists only when MakeGizmoEvent succeeded.
                SelectGizmoItem(data, &design.pDisplayBox->m_itemData, m_strPointerItem, FALSE);
                m_wnd.Invalidate(TRUE);
            }
            menu.AppendMenu(MF_SEPARATOR);
            AppendGizmoItemCommands(menu, submenus);
        }
    }
    // The record under the pointer (an ancestor in a chart), else the record shown.
    CReg* pReg = nullptr;
    int nEntry = ENTRY_NONE;
    if (!ResolveItemPath(event.itemPath, pReg, nEntry)) {
        // Both values are set anew because a failed walk may have left them part of the way along
        // the path.
        pReg = m_pReg;
        nEntry = HasDisplayedRecord() ? m_nEntry : ENTRY_NONE;
    }
    AppendRecordMenu(menu, pReg, nEntry);
    CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : this;
    // Returns the chosen command, or 0 when the menu was dismissed. Commands that are not the
    // merge-field designer's are posted to the main window and so run after this handler has
    // returned.
    const UINT chosen = TrackContextMenu(menu, point);
    // The merge-field commands run at once, while the item under the pointer is known.
    if (chosen != 0 && !RouteGizmoCommand(chosen, CN_COMMAND, nullptr))
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    // Cleared only after the command has run; from now on commands act on the current item again.
    m_bPointerItemKnown = FALSE;
}

BOOL CDocFormView::MakeGizmoEvent(const DesignEvent& event, CGizmoDesignEvent& design) const
{
    // Only the box laid out in the window knows where its items were drawn.
    auto* display = dynamic_cast<CGizmoBox*>(event.pBox);
    // The event must concern the selected box, since the design box it will be paired with is
    // found by that same selection.
    if (!display || event.boxName != m_wnd.GetSelectedBox())
        return FALSE;
    design.keyFlags = event.nFlags & (CGizmoDesignEvent::keyShift | CGizmoDesignEvent::keyCtrl);
    // Client point plus scroll offset gives the page point: y 120 in a window scrolled by 300 is
    // 420 on the page, the space in which the item rectangles are kept.
    design.point = POINT{event.x + event.scrollX, event.y + event.scrollY};
    design.pDisplayBox = display;
    design.itemId = GizmoItemAt(*display, design.point);
    return TRUE;
}

// Handles a merge-field command for execution and for its enabled state. FALSE, for a foreign id,
// outside design mode or when the selected box holds no merge fields, lets OnCmdMsg try the next
// table.
BOOL CDocFormView::RouteGizmoCommand(UINT nID, int nCode, void* pExtra)
{
    if (!CGizmoDesigner::FindCommand(nID) || !DocFormDesignModeFlag || !m_pDesignForm)
        return FALSE;
    auto* gizmo = dynamic_cast<CGizmoBox*>(m_pDesignForm->FindBox(m_wnd.GetSelectedBox()));
    if (!gizmo || (nCode != CN_COMMAND && UINT(nCode) != CN_UPDATE_COMMAND_UI))
        return FALSE;
    CViewGizmoSite site(*this);
    CGizmoDesigner designer(*gizmo, site);
    CGizmoDesignCmdContext context{designer, {}};
    int index = -1;
    // Looks up the window's copy of the selected box by name. The index stays -1 when that form
    // lacks it, and the command then runs without a display box.
    m_wnd.GetForm().FindBox(m_wnd.GetSelectedBox(), &index);
    context.event.pDisplayBox = index >= 0 ? dynamic_cast<CGizmoBox*>(m_wnd.GetForm().GetBox(index)) : nullptr;
    // From the context menu, the item under the pointer; from the menu bar, the current item.
    context.event.itemId = m_bPointerItemKnown ? m_strPointerItem : gizmo->GetActiveData().m_currentId;
    return RouteCmdTables(GetGizmoDesignCmdTables(), &context, nID, nCode, pExtra, nullptr);
}

BOOL CDocFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With pHandlerInfo set, the framework only asks who would handle the command.
    // RouteGizmoCommand cannot answer that and might execute the command, so it is left out.
    if (!pHandlerInfo && RouteGizmoCommand(nID, nCode, pExtra))
        return TRUE;
    if (RouteCmdTables(DocFormViewCmdTables(), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CEntFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
