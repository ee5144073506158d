// Documents, views, the single-document template, recent files and the command line.
#include "platform/window/DocView.h"

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/DC.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/WindowDC.h"
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace pvwin;

// ==== CDocument ================================================================================

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

// A view deleted later would otherwise call RemoveView on a document that is gone, so the back
// pointers are cleared first. RemoveDocument then makes the template drop its own pointer, and the
// template's destructor does not delete the document a second time.
CDocument::~CDocument()
{
    // Views still attached forget their document.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// Null counts as an empty title. The frames are reached through the views, so a document without
// views just stores the text, and a frame holding two of the views is told twice.
void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    // The title is the file's name.
    CString name = m_strPathName;
    // With "/data/plan.vdb" the last slash is at 5, so the title is Mid(6), "plan.vdb". A path
    // without a slash gives -1 and is used whole.
    int slash = name.ReverseFind('/');
    SetTitle(slash >= 0 ? name.Mid(slash + 1) : name);
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

// Keeps both directions of the link in step: the list here and the pointer in the view. Null and a
// view already in the list are ignored, so attaching twice cannot make a view update twice.
void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

// Also runs from the view's destructor. A view that is not in the list leaves it unchanged, and
// the back pointer is cleared only while it still names this document, so a link to another
// document survives.
void CDocument::RemoveView(CView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
    if (pView && pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

// A position is the view's index plus one, dressed up as a pointer, so that null stays free to
// mean "no more views". It must not be dereferenced.
void* CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<void*>(uintptr_t(1));
}

// Returns the view at the position and moves the position on. With two views, position 1 gives
// m_views[0] and becomes 2; position 2 gives m_views[1] and becomes null, which ends the caller's
// loop. A position past the end, as after views were removed, gives null as well.
CView* CDocument::GetNextView(void*& rPosition) const
{
    size_t i = size_t(reinterpret_cast<uintptr_t>(rPosition));
    if (i == 0 || i > m_views.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* v = m_views[i - 1];
    rPosition = i < m_views.size() ? reinterpret_cast<void*>(uintptr_t(i + 1)) : nullptr;
    return v;
}

// A null sender updates all attached views; otherwise the sender is left out, as it already shows
// its own change.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // OnUpdate may attach, detach or destroy views, which would upset a loop over m_views itself.
    // The loop runs over a copy and looks each view up in the live list before touching it, since
    // a view in the copy may have been deleted by an earlier call.
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != pSender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(pSender, lHint, pHint);
}

// Leaves the title alone: OpenDocumentFile sets the default title before it calls this. A derived
// document calls this base first and then fills in its starting contents.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Reads the file into this document through Serialize. The path and title are not touched here;
// the template sets them after a TRUE result.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    // The old contents go only once the file is open, so a file that cannot be opened leaves the
    // document as it was. A failure later, while reading, leaves it empty.
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while loading
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
        ar.Close();
    } catch (CException& e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Writes through the same Serialize as loading, with the archive in store mode. The caller takes
// over the path, and only after TRUE.
BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        // Both closes stand inside the try, so that an error thrown while the last data is written
        // out is reported as a failed save too.
        ar.Close();
        file.Close();
    } catch (CException& e) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    }
    // Cleared last: after a failed save the document still counts as modified, and SaveModified
    // asks again before it is closed.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The document may have deleted itself when this returns, so callers make it their last use of the
// pointer, as OnFileClose and CloseAllDocuments do.
void CDocument::OnCloseDocument()
{
    // The views' frames go first; then the contents; the document deletes itself. A frame may
    // hold several of the views, and destroying it deletes them all: the list is read again
    // after each frame.
    for (;;) {
        // Views without a frame, or whose frame has no window, are passed over; the loop ends when
        // no view leads to a live frame.
        CFrameWnd* frame = nullptr;
        for (CView* v : m_views)
            if (CFrameWnd* f = v->GetParentFrame(); f && f->IsWindow()) {
                frame = f;
                break;
            }
        if (!frame)
            break;
        // The loop depends on this call to make progress: destroying the frame deletes its views,
        // and each view's destructor takes it out of m_views.
        frame->DestroyWindow();
    }
    // The contents outlast the frames, so a view that reads the document while its window goes
    // down still finds its data.
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

// TRUE means that the caller may go on and drop the contents: nothing was changed, the changes
// were saved, or the user gave them up. FALSE stops the close or open that asked.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // The prompt names the full path when there is one, else the title, else "Untitled".
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt;
    prompt.Format("Save changes to %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // The result of the save is the answer, so cancelling the file name prompt or failing to
        // write also keeps the document open.
        return DoFileSave();
    default:
        return TRUE;
    }
}

// The frame is not looked at: the question is the same whichever frame asks.
BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

// A null or empty name makes it ask for one, starting from the document's present path or, before
// the first save, its title. With bReplace the document takes the new path as its own; without it
// the file is merely a copy and the path and title stay.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        CWinApp* app = AfxGetApp();
        path = m_strPathName;
        if (path.IsEmpty())
            path = m_strTitle;
        // The path goes in as the suggestion and comes back as the choice. Cancelling, or having
        // no application object to show the dialog, ends the save with FALSE.
        if (!app || !app->DoPromptFileName(path, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE,
                                           m_pDocTemplate))
            return FALSE;
    }
    // The file is written before the path is adopted, so a failed Save As leaves the document tied
    // to its former file.
    if (!OnSaveDocument(path))
        return FALSE;
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

// An unsaved new document has an empty path; passing null for it turns a plain Save into a Save
// As.
BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

// Builds one message from the file name and, on a second line, the exception's own text. A null
// exception, or one without text, gives just the first line.
void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT)
{
    CString text;
    CString detail = e ? CString(e->what()) : CString();
    text.Format(bSaving ? "Failed to save document %s." : "Failed to open document %s.",
                lpszPathName ? lpszPathName : "");
    if (!detail.IsEmpty())
        text += "\n" + detail;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// A command handler is sought in the document first and then in its template. As CView::OnCmdMsg
// passes on what it does not handle, the full order from a view is view, document, template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

// The null name forces the prompt even when the document already has a path.
void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

// Cancelling the prompt, or a save that fails, leaves everything open. Nothing may follow
// OnCloseDocument here, because this object may be gone.
void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

// ==== CView ====================================================================================

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

// The counterpart of the document's destructor: whichever of the two goes first clears the other's
// pointer.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

// Supplies the class name when the creator gave none. WS_CLIPSIBLINGS keeps the view from painting
// over windows that overlap it beside it in the frame.
BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = "AfxViewWnd";
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

// The creation parameter must be a CCreateContext or null, since it is cast without a check. A
// view made with a current document joins it here, before the first update.
int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

// The frame must forget its active view while the view still exists, because PostNcDestroy deletes
// the object soon after and the frame would be left with a dangling pointer.
void CView::OnDestroy()
{
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() == this)
        f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// Called once the window is gone. A view must therefore be made with new, and neither its creator
// nor its own code may touch it after its window is destroyed.
void CView::PostNcDestroy()
{
    // Views belong to their window.
    delete this;
}

// OnPrepareDC comes before OnDraw so that drawing code can use document coordinates; CScrollView
// sets the mapping mode and scroll offset there.
void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, void*) {}

// Taking the focus is what makes a view the frame's active one.
void CView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (CFrameWnd* f = GetParentFrame())
        f->SetActiveView(this);
}

// Turns the message into a virtual call, so derived views override OnInitialUpdate and need no
// message map entry.
LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// Goes through OnUpdate with no sender and no hint, so one override serves both the first display
// and later changes.
void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

// Ignores the hint and repaints the whole view. A derived view that understands its document's
// hints can invalidate less.
void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

// Null when the view has no parent frame or that frame is not a CFrameWnd; callers have to test
// for it.
CFrameWnd* CView::GetParentFrame() const
{
    return dynamic_cast<CFrameWnd*>(CWnd::GetParentFrame());
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ==== CScrollView ==============================================================================

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Works as a range test because Win32 numbers these modes in a row, MM_TEXT 1 to MM_TWIPS 6.
// MM_ISOTROPIC and MM_ANISOTROPIC, 7 and 8, need extents of their own and fall outside.
bool isFixedMode(int mode)
{
    return mode >= MM_TEXT && mode <= MM_TWIPS;
}

// A screen context in the mode, for converting as drawing on the screen will.
struct ScreenMapping {
    CDC dc;
    // The context keeps its default origins, so conversions made with it scale but do not include
    // the scroll position.
    explicit ScreenMapping(int mode)
    {
        dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc.SetMapMode(isFixedMode(mode) ? mode : MM_TEXT);
    }
};

}  // namespace

// Converts an extent, so signs are dropped: in the metric and English modes the y axis points up
// and a positive height can come out negative. In MM_LOENGLISH at 96 dots per inch, 100 by 200
// units become 96 by 192 pixels.
CSize CScrollView::LogicalToDevice(SIZE size) const
{
    if (m_nMapMode == MM_TEXT || !isFixedMode(m_nMapMode))
        return CSize(size);
    ScreenMapping m(m_nMapMode);
    CSize out(size);
    m.dc.LPtoDP(&out);
    return CSize(std::abs(out.cx), std::abs(out.cy));
}

// Unlike the size version, this keeps the signs, because a position needs them. In MM_LOENGLISH at
// 96 dots per inch, y = -100 is one inch down and becomes 96 pixels.
CPoint CScrollView::LogicalToDevice(POINT pt) const
{
    if (m_nMapMode == MM_TEXT || !isFixedMode(m_nMapMode))
        return CPoint(pt);
    ScreenMapping m(m_nMapMode);
    CPoint out(pt);
    m.dc.LPtoDP(&out);
    return out;
}

CPoint CScrollView::DeviceToLogical(POINT pt) const
{
    if (m_nMapMode == MM_TEXT || !isFixedMode(m_nMapMode))
        return CPoint(pt);
    ScreenMapping m(m_nMapMode);
    CPoint out(pt);
    m.dc.DPtoLP(&out);
    return out;
}

// Stores the sizes both in logical units and in pixels; scrolling itself works in pixels. It may
// be called before the window exists, in which case the values are kept and the bars follow from a
// later OnSize. Negative totals count as 0 and a mode outside the fixed ones as MM_TEXT.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    if (!isFixedMode(nMapMode))
        nMapMode = MM_TEXT;
    int oldMode = m_nMapMode;
    // Has to be set before the conversions below, which read the mode from this member.
    m_nMapMode = nMapMode;
    m_totalLog = CSize(std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy));
    m_totalDev = LogicalToDevice(m_totalLog);
    m_pageDev = LogicalToDevice(sizePage);
    m_lineDev = LogicalToDevice(sizeLine);
    // A page or line size of 0 is derived from the total: 1000 pixels give a page of 100 and a
    // line of 10. A total under 100 gives a line of 0, which OnScroll and OnMouseWheel raise to 1.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_totalDev.cx / 100;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_totalDev.cy / 100;
    if (!m_hWnd)
        return;
    UpdateBars();
    // A new mode changes the scale of everything drawn; with the same mode UpdateBars moves what
    // has to move.
    if (oldMode != m_nMapMode)
        Invalidate(TRUE);
}

// Shows the whole surface at the size of the window instead of scrolling. The total is at least 1
// in each direction because OnPrepareDC uses it as the window extent, which must not be 0.
void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = CSize(std::max<LONG>(1, sizeTotal.cx), std::max<LONG>(1, sizeTotal.cy));
    m_totalDev = m_totalLog;
    m_pageDev = m_lineDev = CSize(0, 0);
    if (!m_hWnd)
        return;
    UpdateBars();
    Invalidate(TRUE);
}

// The scroll bars themselves hold the position, in pixels; there is no second copy that could
// disagree with them.
CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

// In logical units, so in modes whose y axis points up a view scrolled down reports a negative y.
CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    return DeviceToLogical(GetDeviceScrollPosition());
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// Decides which bars are needed, brings the position back into range and then sets both bars.
void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate || !m_hWnd)
        return;
    // Showing or hiding a bar can resize the client area and so lead through OnSize back to here.
    // The flag cuts off that inner call, which would work with half-set bars.
    m_bInsideUpdate = TRUE;
    QWidget* w = clientOf(m_hWnd);
    CSize full(w ? w->width() : 0, w ? w->height() : 0);
    CPoint pos = GetDeviceScrollPosition();
    CSize client = full;
    bool needH = false, needV = false;
    if (m_nMapMode != MM_SCALETOFIT) {
        // A bar takes room from the other direction, which may then need its bar too.
        int extent = GetSystemMetrics(SM_CXVSCROLL);
        // With 16-pixel bars, a 400 by 300 window and a 390 by 320 surface: the width fits at
        // first, the height does not, the vertical bar leaves 384 for the 390, so the horizontal
        // one is needed as well. The visible part is then 384 by 284. The repeated tests only ever
        // add a bar.
        needH = m_totalDev.cx > full.cx;
        needV = m_totalDev.cy > full.cy - (needH ? extent : 0);
        needH = m_totalDev.cx > full.cx - (needV ? extent : 0);
        needV = m_totalDev.cy > full.cy - (needH ? extent : 0);
        client =
            CSize(std::max<LONG>(0, full.cx - (needV ? extent : 0)), std::max<LONG>(0, full.cy - (needH ? extent : 0)));
    }
    CPoint to(needH ? std::clamp<LONG>(pos.x, 0, m_totalDev.cx - client.cx) : 0,
              needV ? std::clamp<LONG>(pos.y, 0, m_totalDev.cy - client.cy) : 0);
    // When the window grows at the end of the surface, the old position can lie past the new
    // limit. Going from 50 to 36 shifts the picture by +14, so it stays in line with the bars set
    // below.
    if (to != pos)
        ScrollWindow(pos.x - to.x, pos.y - to.y);
    // The range is inclusive, hence the total less 1. With 320 pixels and a page of 284 the range
    // ends at 319 and the furthest position is 319 - 284 + 1 = 36, the same limit as the clamp
    // above. A direction that needs no bar gets the empty range 0 to 0.
    SCROLLINFO h{sizeof(SCROLLINFO), SIF_ALL, 0, needH ? int(m_totalDev.cx) - 1 : 0, UINT(client.cx), int(to.x), 0};
    SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL, 0, needV ? int(m_totalDev.cy) - 1 : 0, UINT(client.cy), int(to.y), 0};
    SetScrollInfo(SB_HORZ, &h);
    SetScrollInfo(SB_VERT, &v);
    m_bInsideUpdate = FALSE;
}

// Out-of-range positions are clamped, not refused. The inner max keeps the upper bound from
// falling below 0, as std::clamp requires.
void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    CPoint old = GetDeviceScrollPosition();
    CPoint to(std::clamp<LONG>(ptDev.x, 0, std::max(0, GetScrollLimit(SB_HORZ))),
              std::clamp<LONG>(ptDev.y, 0, std::max(0, GetScrollLimit(SB_VERT))));
    if (to == old)
        return;
    // The bars move before the picture: the painting that follows the scroll takes its origin from
    // them in OnPrepareDC.
    SetScrollPos(SB_HORZ, to.x);
    SetScrollPos(SB_VERT, to.y);
    ScrollWindow(old.x - to.x, old.y - to.y);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == MM_SCALETOFIT)
        return;
    ScrollToDevicePosition(LogicalToDevice(pt));
}

// Takes device units. With a 400 by 300 client area, the point (500, 400) gives position (300,
// 250); near an edge the clamp wins and the point ends up off centre.
void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect client;
    GetClientRect(&client);
    ScrollToDevicePosition(CPoint(ptCenter.x - client.Width() / 2, ptCenter.y - client.Height() / 2));
}

// Paints the part of the window that the surface does not reach. A surface scaled to fit covers
// the window, so there is nothing to do.
void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    if (!pDC || !pBrush || m_nMapMode == MM_SCALETOFIT)
        return;
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetDeviceScrollPosition();
    // The surface ends at its size less the scrolled-away part; beyond it there is nothing.
    LONG right = m_totalDev.cx - pos.x, bottom = m_totalDev.cy - pos.y;
    // The strips are worked out in client pixels, so the mapping set by OnPrepareDC is put aside
    // and given back to the caller afterwards.
    int saved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    if (right < client.right) {
        CRect r(std::max(client.left, right), client.top, client.right, client.bottom);
        pDC->FillRect(&r, pBrush);
    }
    if (bottom < client.bottom) {
        // The strip on the right has the full height and this one stops at the surface's right
        // edge, so the corner is not painted twice. For a 300 by 200 surface in a 400 by 300
        // window: x 300 to 400 over the full height, then x 0 to 300 from y 200 down.
        CRect r(client.left, std::max(client.top, bottom), std::min(client.right, std::max(client.left, right)),
                client.bottom);
        if (!r.IsRectEmpty())
            pDC->FillRect(&r, pBrush);
    }
    pDC->RestoreDC(saved);
}

void CScrollView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    if (!pDC)
        return;
    if (m_nMapMode == MM_SCALETOFIT) {
        CRect client;
        GetClientRect(&client);
        // The mode comes first, since extents are ignored in the fixed modes. A surface 1000 units
        // wide in 500 pixels puts unit 500 at pixel 250. Each direction is scaled by itself, so
        // proportions follow the window.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(std::max(1, client.Width()), std::max(1, client.Height()));
        pDC->SetViewportOrg(0, 0);
    } else {
        pDC->SetMapMode(m_nMapMode);
        // Printing places the surface itself; on the screen the scroll position moves it.
        CPoint org = pDC->IsPrinting() ? CPoint(0, 0) : -GetDeviceScrollPosition();
        // Scrolled down by 120 pixels, the origin is at -120, and what lies 120 pixels into the
        // surface appears at the top of the window.
        pDC->SetViewportOrg(org.x, org.y);
    }
    // The base comes after the mapping is set. An override that calls this version first can then
    // adjust a context that is already prepared.
    CView::OnPrepareDC(pDC, pInfo);
}

// Moves by a distance in pixels and tells whether the position changes. With bDoScroll FALSE it
// just answers that question. At the limit it returns FALSE, which spares the callers a needless
// repaint.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    CPoint old = GetDeviceScrollPosition();
    CPoint to(std::clamp<LONG>(old.x + sizeScroll.cx, 0, std::max(0, GetScrollLimit(SB_HORZ))),
              std::clamp<LONG>(old.y + sizeScroll.cy, 0, std::max(0, GetScrollLimit(SB_VERT))));
    if (to == old)
        return FALSE;
    if (bDoScroll) {
        SetScrollPos(SB_HORZ, to.x);
        SetScrollPos(SB_VERT, to.y);
        ScrollWindow(old.x - to.x, old.y - to.y);
    }
    return TRUE;
}

// The code carries the horizontal bar's code in its low byte and the vertical one's in the
// high byte; 0xFF stands for no scrolling in that direction.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // Gives the signed distance in pixels for one bar. The SB_LINEUP family has the same values as
    // SB_LINELEFT and its kin, so one switch serves both directions. Lines and pages are at least
    // 1, so a press on an arrow has an effect even without sizes.
    auto step = [&](int bar, UINT code) -> LONG {
        bool horz = bar == SB_HORZ;
        LONG cur = horz ? GetScrollPos(SB_HORZ) : GetScrollPos(SB_VERT);
        LONG line = std::max<LONG>(1, horz ? m_lineDev.cx : m_lineDev.cy);
        LONG page = std::max<LONG>(1, horz ? m_pageDev.cx : m_pageDev.cy);
        switch (code) {
        case SB_LINEUP:
            return -line;
        case SB_LINEDOWN:
            return line;
        case SB_PAGEUP:
            return -page;
        case SB_PAGEDOWN:
            return page;
        case SB_TOP:
            return -cur;
        case SB_BOTTOM:
            // A distance and not a position: the furthest position less the present one.
            return std::max(0, GetScrollLimit(bar)) - cur;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            // The bar knows positions beyond the 16 bits that the message carries.
            LONG track = LONG(nPos & 0xFFFF);
            // At position 70000 the message carries 4464, the low 16 bits. The bar's own value has
            // the same low bits, so the full 70000 is taken. When they differ, nPos did not come
            // from the current drag and is used as it is.
            if (GetScrollInfo(bar, &si, SIF_TRACKPOS) && (si.nTrackPos & 0xFFFF) == track)
                track = si.nTrackPos;
            return track - cur;
        }
        // Also takes SB_ENDSCROLL, which arrives when the button is let go and must not move
        // anything.
        default:
            return 0;
        }
    };
    // A byte of 0 would mean SB_LINEUP, which is why an idle direction has to be marked with 0xFF.
    CSize by(step(SB_HORZ, LOBYTE(nScrollCode)), step(SB_VERT, HIBYTE(nScrollCode)));
    if (LOBYTE(nScrollCode) == 0xFF)
        by.cx = 0;
    if (HIBYTE(nScrollCode) == 0xFF)
        by.cy = 0;
    return OnScrollBy(by, bDoScroll);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A non-null pointer means a scroll bar control inside the view; only the window's own bar
    // scrolls the surface.
    if (pScrollBar) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // Painting at once lets the picture keep up with a dragged thumb instead of waiting for the
    // queue to empty.
    if (OnScroll(MAKEWORD(nSBCode, 0xFF), nPos))
        UpdateWindow();
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Mirrors OnHScroll with the code in the high byte.
    if (pScrollBar) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    if (OnScroll(MAKEWORD(0xFF, nSBCode), nPos))
        UpdateWindow();
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    // Zooming and other uses of the modified wheel are left to the program.
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    // The wheel scrolls vertically whenever there is a vertical range and horizontally only when
    // that is the sole one. With neither, FALSE reports the message as unused.
    bool vert = GetScrollLimit(SB_VERT) > 0;
    if (!vert && GetScrollLimit(SB_HORZ) <= 0)
        return FALSE;
    LONG line = std::max<LONG>(1, vert ? m_lineDev.cy : m_lineDev.cx);
    LONG page = std::max<LONG>(1, vert ? m_pageDev.cy : m_pageDev.cx);
    // Three lines for each notch, and turning away from the user goes up: a delta of 120 with
    // 10-pixel lines gives -30. The clamp that follows limits a fast turn to one page, so no part
    // is skipped unseen.
    LONG by = -LONG(zDelta) * 3 * line / WHEEL_DELTA;
    by = std::clamp(by, -page, page);
    // Finely stepped wheels send small deltas that the division rounds to 0: a delta of 1 with
    // 10-pixel lines is 30 / 120. One pixel keeps such a wheel moving.
    if (by == 0)
        by = zDelta > 0 ? -1 : 1;
    BOOL moved = OnScrollBy(vert ? CSize(0, by) : CSize(by, 0));
    if (moved)
        UpdateWindow();
    return moved;
}

// Scaled to fit, a new size changes the scale of the whole picture. Otherwise the bars are worked
// out anew, but not before a size was set, since windows are sized during creation too.
void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT)
        Invalidate(TRUE);
    else if (m_totalDev.cx || m_totalDev.cy)
        UpdateBars();
}

// ==== Views made from dialog templates =========================================================

BOOL CWnd::CreateDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    // Templates are found by number: the name must be an id packed with MAKEINTRESOURCE. Null or a
    // real string finds none and gives FALSE.
    const AFX_DIALOG_RES* t = lpszTemplateName && IS_INTRESOURCE(lpszTemplateName)
                                  ? AfxFindDialogResource(UINT(reinterpret_cast<UINT_PTR>(lpszTemplateName)))
                                  : nullptr;
    if (!t)
        return FALSE;
    if (!AfxCreateDialogWindow(this, t, pParentWnd, (t->style & WS_CHILD) != 0))
        return FALSE;
    // Kept aside because a WM_INITDIALOG handler may destroy the window, after which the members
    // can no longer be relied on. The result then says whether the window outlived its
    // initialisation.
    HWND h = m_hWnd;
    // WM_INITDIALOG carries the control due to get the focus, here the first tab stop, or null
    // when there is none.
    CWnd* first = GetNextDlgTabItem(nullptr);
    SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first ? first->m_hWnd : nullptr), 0);
    return ::IsWindow(h);
}

BOOL CWnd::ExecuteDlgInit(LPCTSTR)
{
    return TRUE;
}

BOOL CWnd::SetOccDialogInfo(_AFX_OCC_DIALOG_INFO*)
{
    return FALSE;
}

// Gives a window's controls dialog keys without a dialog. TRUE means that the key was used up and
// must not be dispatched as well; FALSE lets it go on to the control. Only key presses aimed at a
// descendant are considered.
BOOL CWnd::PreTranslateInput(LPMSG pMsg)
{
    if (!pMsg || !m_hWnd || pMsg->hwnd == m_hWnd || pMsg->message != WM_KEYDOWN || !GetWindow(GW_CHILD))
        return FALSE;
    CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
    if (!focus || !IsChild(focus))
        return FALSE;
    // The control itself says which keys it wants, and it is given the message because its answer
    // may depend on the key. A control wanting all keys is left alone.
    UINT code = UINT(focus->SendMessage(WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    // The control's own container (a group box's siblings) decides the order.
    CWnd* container = focus->GetParent();
    if (!container || (container != this && !IsChild(container)))
        container = this;
    switch (pMsg->wParam) {
    case VK_TAB: {
        // Ctrl+Tab is passed on for other uses, such as switching pages. GetKeyState is negative
        // while a key is down.
        if ((code & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0)
            return FALSE;
        if (CWnd* next = container->GetNextDlgTabItem(focus, GetKeyState(VK_SHIFT) < 0))
            next->SetFocus();
        // Tab is used up even when there is nowhere to go, so that it does not reach the control
        // as input.
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Arrows move the focus only between buttons; edits, lists and the like keep them for
        // their own cursor.
        if ((code & DLGC_WANTARROWS) || !(code & DLGC_BUTTON))
            return FALSE;
        CWnd* next = container->GetNextDlgGroupItem(focus, pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP);
        if (next && next != focus) {
            next->SetFocus();
            // Moving to an automatic radio button also selects it. A click does this, not a bare
            // check, so the rest of the group is cleared and the parent is notified as with the
            // mouse.
            if ((next->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) &&
                (next->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                next->SendMessage(BM_CLICK);
        }
        return TRUE;
    }
    case VK_RETURN:
        // Enter presses the push button that has the focus. A disabled one swallows the key
        // without a click, and in other controls the key goes on, as no default button is looked
        // for here.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (focus->IsWindowEnabled())
                focus->SendMessage(BM_CLICK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// ==== CFormView ================================================================================

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

// Builds the form from the template instead of an ordinary view window; the class name and window
// name arguments are not used.
BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext)
{
    const AFX_DIALOG_RES* t = IS_INTRESOURCE(m_lpszTemplateName)
                                  ? AfxFindDialogResource(UINT(reinterpret_cast<UINT_PTR>(m_lpszTemplateName)))
                                  : nullptr;
    if (!t)
        return FALSE;
    // The form is the template's dialog made as a child, given the view's place.
    AFX_DIALOG_RES child = *t;
    // A form made as a child cannot keep a caption, frame or popup style. WS_VISIBLE goes too, so
    // the form stays hidden until it has been moved into place at the end.
    child.style = (t->style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD;
    if (!AfxCreateDialogWindow(this, &child, pParentWnd, TRUE))
        return FALSE;
    WndRecord* r = record(m_hWnd);
    // The id comes from the caller, so that the frame can find the view by it.
    r->id = nID;
    if (auto* context = static_cast<CCreateContext*>(pContext); context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    // The form's own size is what scrolls when the view is smaller.
    CRect size;
    // Has to be read before MoveWindow below: at this point the client area still has the size
    // that the template gave it.
    GetClientRect(&size);
    SetScrollSizes(MM_TEXT, CSize(size.Width(), size.Height()));
    // A control that takes the focus is brought into view.
    HWND h = m_hWnd;
    if (QWidget* w = widgetOf(h)) {
        // The connection has the form's widget as its context, so Qt drops it along with the
        // widget. The lambda holds the handle and not the object, and looks the object up each
        // time, so it copes with a form that is already gone.
        QObject::connect(qApp, &QApplication::focusChanged, w, [h](QWidget*, QWidget* now) {
            auto* form = dynamic_cast<CFormView*>(CWnd::FromHandlePermanent(h));
            HWND focus = now ? hwndOfWidget(now) : nullptr;
            // An inner widget (the edit of a combo box) stands for its window.
            for (QWidget* p = now; !focus && p; p = p->parentWidget())
                focus = hwndOfWidget(p);
            // The top child under the form; the form's own scroll bars are none of its children.
            HWND top = focus;
            // Climbs from the focused window to the direct child of the form. It ends at null when
            // the focus is in some other window, and nothing is scrolled then.
            while (top && ::GetParent(top) != h)
                top = ::GetParent(top);
            WndRecord* rec = record(h);
            if (form && top && rec && std::find(rec->children.begin(), rec->children.end(), top) != rec->children.end())
                form->ScrollChildIntoView(focus);
        });
    }
    // Comes after the scroll sizes are set, so the resizing already finds a total to compare with
    // and shows the bars it needs.
    MoveWindow(&rect);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CFormView::ScrollChildIntoView(HWND hChild)
{
    CRect client, r;
    GetClientRect(&client);
    ::GetWindowRect(hChild, &r);
    ScreenToClient(&r);
    // Bring the far edge in, but never push the near edge out.
    auto delta = [](LONG lo, LONG hi, LONG viewLo, LONG viewHi) -> LONG {
        if (lo < viewLo)
            return lo - viewLo;
        // In a view from 0 to 300, a control at 280 to 320 gives 20, which brings its lower edge
        // in. One at 50 to 400 does not fit, and min(100, 50) stops at 50, with its top at the
        // view's edge.
        if (hi > viewHi)
            return std::min(hi - viewHi, lo - viewLo);
        return 0;
    };
    CSize by(delta(r.left, r.right, client.left, client.right), delta(r.top, r.bottom, client.top, client.bottom));
    if ((by.cx || by.cy) && OnScrollBy(by))
        UpdateWindow();
}

// The controls are filled from the members first, so an OnUpdate override finds them already
// loaded.
void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // The form's controls are reached with the keys of a dialog.
    return PreTranslateInput(pMsg);
}

// ==== Templates ================================================================================

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

// In "A\nB\nC", index 1 skips "A" and its line feed and returns "B"; the last part runs to the end
// of the string. A missing part and an empty one both give FALSE and an empty rString, so callers
// may test either.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // The template's string holds its parts separated by "\n".
    rString.Empty();
    int start = 0;
    for (int i = 0; i <= int(index); ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (i == int(index)) {
            rString = nl < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, nl - start);
            return !rString.IsEmpty();
        }
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    return FALSE;
}

// The caller owns the result. An object of a class that is not a document is deleted again, and
// null is returned for it as for a missing class.
CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    doc->m_pDocTemplate = this;
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    // LoadFrame receives this context, through which the new view learns its class and document;
    // CView::OnCreate does the attaching. It lives on the stack and is valid during the call only.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    // Must be set up before LoadFrame. After a failure the frame may already be deleted, so it
    // cannot be asked itself whether its window went.
    DestroyWatch watch(frame);
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A failed frame has deleted itself (its window went) or never had one.
        if (!watch.windowWent())
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    CDocument* doc = GetActiveDocument();
    return !doc || doc->SaveModified();
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    if (CDocument* doc = GetActiveDocument())
        doc->OnCloseDocument();
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    pDocument->SetTitle(title);
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

// The link back is cut first, so that the document's destructor does not call into a template that
// is itself being destroyed.
CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        delete m_pOnlyDoc;
    }
}

// Reached from the document's destructor. With the pointer cleared, the next OpenDocumentFile
// makes a new document.
void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

// Opens a file, or starts a new document for a null or empty name. Document and frame are made
// when missing and reused otherwise. Null means that nothing was opened, including when the user
// chose to keep the present document.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    bool madeMain = false;
    if (doc) {
        // One document at a time: the open one is reused after it agreed to let go.
        if (!doc->SaveModified())
            return nullptr;
        // A document whose views are gone has no frame to offer; one is then made below, as for a
        // new document.
        if (!doc->GetViews().empty())
            frame = doc->GetViews().front()->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) {
            AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
            return nullptr;
        }
        m_pOnlyDoc = doc;
        created = true;
    }
    if (!frame) {
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
            if (created) {
                m_pOnlyDoc = nullptr;
                // Both links are undone by hand before the delete, so the document's destructor
                // has no template to call.
                doc->m_pDocTemplate = nullptr;
                delete doc;
            }
            return nullptr;
        }
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) {
            app->m_pMainWnd = frame;
            madeMain = true;
        }
    }
    // A frame made for a document that could not be made goes again; it was the main window
    // only for this attempt, so its end is not the end of the program.
    auto dropFrame = [&] {
        if (CWinApp* app = AfxGetApp(); madeMain && app && app->m_pMainWnd == frame)
            app->m_pMainWnd = nullptr;
        // A reused document keeps its frame, so the program still has its window after a file
        // failed to open.
        if (created)
            frame->DestroyWindow();
    };
    if (!lpszPathName || !*lpszPathName) {
        // Set before OnNewDocument, so that an override can still give the document a title of its
        // own.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            dropFrame();
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            dropFrame();
            return nullptr;
        }
        // Set only after a good load: a file that could not be read does not become the document's
        // path.
        doc->SetPathName(lpszPathName);
    }
    // Comes last because it leads to the views' first update, which needs the loaded contents.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// ==== Recent files =============================================================================

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16))
{}

// Puts the file first. With three places and the list A, B, C, adding B gives B, A, C, and then
// adding D gives D, B, A.
void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    // One entry per file: "/a//b.vdb", "/a/./b.vdb" and a link to it name the same database.
    // The names are kept as the bytes they are (a name that is not UTF-8 still names its file).
    auto cleanOf = [](LPCTSTR p) {
        std::string clean = std::filesystem::path(p).lexically_normal().native();
        // Normalising keeps a trailing slash, so "/a/b/" is trimmed to match "/a/b". The length
        // test leaves the root "/" whole.
        if (clean.size() > 1 && clean.back() == '/')
            clean.pop_back();
        return clean;
    };
    auto canonicalOf = [](const std::string& p) {
        // Given a null buffer, realpath allocates the result with malloc, hence free as the
        // deleter. A file that does not exist gives an empty string.
        std::unique_ptr<char, decltype(&free)> real(realpath(p.c_str(), nullptr), &free);
        return real ? std::string(real.get()) : std::string();
    };
    const std::string clean = cleanOf(lpszPathName);
    const CString path = clean.c_str();
    const std::string canonical = canonicalOf(clean);
    auto sameFile = [&](const CString& f) {
        const std::string other = cleanOf(f);
        // The names are compared before the disk is asked. The test for empty matters: without it
        // two different missing files would both resolve to "" and pass for the same one.
        return other == clean || (!canonical.empty() && canonicalOf(other) == canonical);
    };
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(), sameFile), m_files.end());
    // The tidied name is stored, not the resolved one, so a file opened through a link stays
    // listed under the link's name.
    m_files.insert(m_files.begin(), path);
    if (int(m_files.size()) > m_nSize)
        m_files.resize(size_t(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && size_t(nIndex) < m_files.size())
        m_files.erase(m_files.begin() + nIndex);
}

// Entries are numbered from 1, so the format "File%d" reads File1, File2 and so on. Empty ones are
// skipped and the list closes up over the gap.
void CRecentFileList::ReadList()
{
    m_files.clear();
    CProfile& p = CProfile::Get();
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        CString f = p.GetProfileString(m_strSectionName, entry);
        if (!f.IsEmpty())
            m_files.push_back(f);
    }
}

// Goes through every place, not just the used ones: the null value clears an entry, which would
// otherwise come back with the next ReadList after the list has shrunk.
void CRecentFileList::WriteList()
{
    CProfile& p = CProfile::Get();
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        if (size_t(i) < m_files.size())
            p.WriteProfileString(m_strSectionName, entry, m_files[size_t(i)]);
        else
            p.WriteProfileString(m_strSectionName, entry, nullptr);
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI ? pCmdUI->m_pMenu : nullptr;
    if (!menu)
        return;
    // Take out the old entries (the ids after the first), then put the list in place.
    for (int i = 1; i < m_nSize; ++i)
        menu->DeleteMenu(m_nStart + UINT(i), MF_BYCOMMAND);
    // The greyed line keeps the first id in the menu, so the spot is still there when the list
    // next has files.
    if (m_files.empty()) {
        CString none;
        if (!AfxLoadString(m_nStart, none) || none.IsEmpty())
            none = "Recent File";
        menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart, none);
        return;
    }
    for (size_t i = 0; i < m_files.size(); ++i) {
        CString name = m_files[i];
        int slash = name.ReverseFind('/');
        if (slash >= 0)
            name = name.Mid(slash + 1);
        // A single "&" would vanish and underline the next letter; "R&D.vdb" has to be written as
        // "R&&D.vdb" to show correctly.
        name.Replace("&", "&&");
        CString text;
        text.Format("&%d %s", int(i + 1), name.GetString());
        // The item being updated becomes the first entry and the others are inserted after it with
        // the ids that follow, which is how OnOpenRecentFile gets back to the list index.
        if (i == 0)
            menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, m_nStart, text);
        else
            menu->InsertMenu(pCmdUI->m_nIndex + UINT(i), MF_BYPOSITION | MF_STRING, m_nStart + UINT(i), text);
    }
    // Moves the caller's loop over the new items: three files starting at position 5 leave the
    // index at 7. The item count is refreshed because the menu has grown, and the flag keeps the
    // entry from being disabled for want of an explicit Enable.
    pCmdUI->m_nIndex += UINT(m_files.size() - 1);
    pCmdUI->m_nIndexMax = UINT(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

// ==== Command line =============================================================================

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL)
{
    if (bFlag) {
        CString p = pszParam;
        if (p.CompareNoCase("Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (p.CompareNoCase("Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        }
        return;
    }
    // The first word that is not a flag names the file and turns the start into an open; further
    // names are ignored.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

namespace {
std::vector<CString>& CommandLineArguments()
{
    static std::vector<CString> args;
    return args;
}
}  // namespace

const std::vector<CString>& AfxGetCommandLineArguments()
{
    return CommandLineArguments();
}

// Replaces what was stored before and leaves out argv[0], the program's own name. It has to run
// before ParseCommandLine, which reads this list.
void AfxSetCommandLineArguments(int argc, char** argv)
{
    // The words themselves, not the toolkit's text of them, which has a replacement character
    // for each byte that is not UTF-8.
    std::vector<CString>& args = CommandLineArguments();
    args.clear();
    for (int i = 1; i < argc && argv && argv[i]; ++i)
        args.emplace_back(argv[i]);
}

// ==== CWinApp's document and settings members ==================================================

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The application owns a single template. A second one replaces and deletes the first,
    // together with its document; adding the same one again changes nothing.
    if (m_pDocTemplate && m_pDocTemplate != pTemplate)
        delete m_pDocTemplate;
    m_pDocTemplate = pTemplate;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

// Written out straight away, so the entry is kept even if the program does not end in the normal
// way.
void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(lpszPathName);
        m_pRecentFileList->WriteList();
    }
}

BOOL CWinApp::SaveAllModified()
{
    return !m_pDocTemplate || m_pDocTemplate->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAllDocuments(bEndSession);
}

// fileName is the suggestion on the way in and the chosen path on the way out; after a cancel it
// is unchanged.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    CString filter, ext;
    if (pTemplate) {
        CString name;
        pTemplate->GetDocString(name, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        // A name "Plans (*.vdb)" with extension ".vdb" gives "Plans (*.vdb)|*.vdb|", followed by
        // the entry for all files. If either part is missing, just that last entry is offered.
        if (!name.IsEmpty() && !ext.IsEmpty())
            filter = name + "|*" + ext + "|";
    }
    filter += "All Files (*.*)|*.*||";
    // The dialog takes its default extension without the dot, while the filter above needs it, so
    // the dot goes only now.
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    CFileDialog dlg(bOpenFileDialog, ext.IsEmpty() ? nullptr : ext.GetString(), fileName, lFlags | OFN_HIDEREADONLY,
                    filter, m_pMainWnd);
    // Declared outside the condition because the dialog keeps a pointer to the text, which must
    // stay valid until DoModal returns.
    CString title;
    if (nIDSTitle && AfxLoadString(nIDSTitle, title))
        dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

// ParseParam gets each word without its dashes: "-Embedding" and "--Embedding" both arrive as
// "Embedding" with the flag set, while a lone "-" is passed on as a plain name. Its last argument
// marks the final word.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<CString>& args = AfxGetCommandLineArguments();
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        BOOL flag = a.GetLength() > 1 && (a[0] == '-' || a[0] == '/') && a != "-";
        // Long options ("--x") count as flags too.
        CString param = flag ? (a.GetLength() > 2 && a[0] == '-' && a[1] == '-' ? a.Mid(2) : a.Mid(1)) : a;
        rCmdInfo.ParseParam(param, flag, i + 1 == args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so success is read from the main window that it should have
        // made. A program without a document template has nothing to make and counts as started.
        return m_pMainWnd != nullptr || m_pDocTemplate == nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

// May be called again with another size, which reads the list anew. A size of 0 means no list, and
// the other members test for that.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU > 0) {
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate)
        m_pDocTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, m_pDocTemplate))
        return;
    OpenDocumentFile(name);
}

// The result says whether the command was handled, not whether the file opened. An id beyond the
// present list is left to other handlers.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int i = int(nID) - int(ID_FILE_MRU_FILE1);
    if (i < 0 || i >= m_pRecentFileList->GetCount())
        return FALSE;
    // A copy, because a successful open can reorder the list while the name is still in use.
    CString path = (*m_pRecentFileList)[i];
    if (!OpenDocumentFile(path)) {
        // A file that cannot be opened leaves the list.
        m_pRecentFileList->Remove(i);
        m_pRecentFileList->WriteList();
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

// Call this before LoadStdProfileSettings: it tells the profile store where to look, and settings
// read earlier would come from elsewhere. The application's name stands in when no profile name is
// set.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    CProfile::Get().SetRegistryKey(lpszRegistryKey, m_pszProfileName ? m_pszProfileName : AfxGetAppName());
}

// This and the five members below pass straight to the shared CProfile, which also holds the
// recent files, so a program should keep clear of the section "Recent File List".
UINT CWinApp::GetProfileInt(LPCTSTR s, LPCTSTR e, int d)
{
    return CProfile::Get().GetProfileInt(s, e, d);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR s, LPCTSTR e, int v)
{
    return CProfile::Get().WriteProfileInt(s, e, v);
}

CString CWinApp::GetProfileString(LPCTSTR s, LPCTSTR e, LPCTSTR d)
{
    return CProfile::Get().GetProfileString(s, e, d);
}

BOOL CWinApp::WriteProfileString(LPCTSTR s, LPCTSTR e, LPCTSTR v)
{
    return CProfile::Get().WriteProfileString(s, e, v);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR s, LPCTSTR e, LPBYTE* ppData, UINT* pBytes)
{
    return CProfile::Get().GetProfileBinary(s, e, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR s, LPCTSTR e, LPBYTE pData, UINT nBytes)
{
    return CProfile::Get().WriteProfileBinary(s, e, pData, nBytes);
}
