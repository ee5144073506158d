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

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

// ==== CDocument ================================================================================

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views still attached forget their document.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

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
    int slash = name.ReverseFind('/');
    SetTitle(slash >= 0 ? name.Mid(slash + 1) : name);
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
    if (pView && pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

void* CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<void*>(uintptr_t(1));
}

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

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    std::vector<CView*> views = m_views;
    for (CView* v : views)
        if (v != pSender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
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
        ar.Close();
        file.Close();
    } catch (CException& e) {
        file.Abort();
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The views' frames go first; then the contents; the document deletes itself.
    std::vector<CView*> views = m_views;
    for (CView* v : views) {
        if (CFrameWnd* f = v->GetParentFrame(); f && f->IsWindow())
            f->DestroyWindow();
    }
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt;
    prompt.Format("Save changes to %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        CWinApp* app = AfxGetApp();
        path = m_strPathName;
        if (path.IsEmpty())
            path = m_strTitle;
        if (!app || !app->DoPromptFileName(path, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE,
                                           m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(path))
        return FALSE;
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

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

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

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

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = "AfxViewWnd";
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    if (CFrameWnd* f = GetParentFrame(); f && f->GetActiveView() == this)
        f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // Views belong to their window.
    delete this;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, void*) {}

void CView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (CFrameWnd* f = GetParentFrame())
        f->SetActiveView(this);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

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

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_total = sizeTotal;
    m_page = sizePage;
    m_line = sizeLine;
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    // Twice: a bar that appears makes the client area (and so the page) smaller.
    for (int pass = 0; pass < 2; ++pass)
        UpdateBarsOnce();
}

void CScrollView::UpdateBarsOnce()
{
    CRect client;
    GetClientRect(&client);
    CSize page(m_page.cx > 0 ? m_page.cx : client.Width(), m_page.cy > 0 ? m_page.cy : client.Height());
    SCROLLINFO h{sizeof(SCROLLINFO), SIF_ALL, 0, std::max<int>(0, m_total.cx - 1), UINT(std::max<LONG>(0, page.cx)), m_pos.x, 0};
    SCROLLINFO v{sizeof(SCROLLINFO), SIF_ALL, 0, std::max<int>(0, m_total.cy - 1), UINT(std::max<LONG>(0, page.cy)), m_pos.y, 0};
    SetScrollInfo(SB_HORZ, &h);
    SetScrollInfo(SB_VERT, &v);
    m_pos.x = GetScrollPos(SB_HORZ);
    m_pos.y = GetScrollPos(SB_VERT);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CPoint old = m_pos;
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    m_pos = CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    if (m_pos != old)
        Invalidate();
}

void CScrollView::OnPrepareDC(CDC* pDC, void*)
{
    if (pDC)
        pDC->SetViewportOrg(-m_pos.x, -m_pos.y);
}

void CScrollView::Scroll(int bar, UINT code, UINT pos)
{
    int line = bar == SB_HORZ ? (m_line.cx > 0 ? m_line.cx : std::max<LONG>(1, m_total.cx / 100))
                              : (m_line.cy > 0 ? m_line.cy : std::max<LONG>(1, m_total.cy / 100));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, &si);
    int page = int(si.nPage) > 0 ? int(si.nPage) : line * 10;
    int p = si.nPos;
    switch (code) {
    case SB_LINEUP: p -= line; break;
    case SB_LINEDOWN: p += line; break;
    case SB_PAGEUP: p -= page; break;
    case SB_PAGEDOWN: p += page; break;
    case SB_TOP: p = si.nMin; break;
    case SB_BOTTOM: p = si.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: p = int(short(pos)); break;
    default: return;
    }
    CPoint to = m_pos;
    (bar == SB_HORZ ? to.x : to.y) = p;
    ScrollToPosition(to);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode, nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode, nPos);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    int lines = -zDelta / WHEEL_DELTA * 3;
    for (int i = 0; i < std::abs(lines); ++i)
        Scroll(SB_VERT, lines > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_total.cx || m_total.cy)
        UpdateBars();
}

// ==== CFormView ================================================================================

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext)
{
    const AFX_DIALOG_RES* t =
        IS_INTRESOURCE(m_lpszTemplateName) ? AfxFindDialogResource(UINT(reinterpret_cast<UINT_PTR>(m_lpszTemplateName)))
                                           : nullptr;
    if (!t)
        return FALSE;
    // The form is the template's dialog made as a child, given the view's place.
    AFX_DIALOG_RES child = *t;
    child.style = (t->style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD;
    if (!AfxCreateDialogWindow(this, &child, pParentWnd, TRUE))
        return FALSE;
    pvwin::WndRecord* r = pvwin::record(m_hWnd);
    r->id = nID;
    if (auto* context = static_cast<CCreateContext*>(pContext); context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    CRect size;
    GetClientRect(&size);
    m_total = CSize(size.Width(), size.Height());
    MoveWindow(&rect);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // Tab moves between the form's controls as in a dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && pMsg->hwnd != m_hWnd) {
        CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
        if (focus && IsChild(focus) && !(focus->SendMessage(WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
            if (CWnd* next = GetNextDlgTabItem(focus, GetKeyState(VK_SHIFT) < 0))
                next->SetFocus();
            return TRUE;
        }
    }
    return FALSE;
}

// ==== Templates ================================================================================

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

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
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A failed frame has deleted itself (its window went) or never had one.
        if (!frame->m_hWnd)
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
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        delete m_pOnlyDoc;
    }
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (doc) {
        // One document at a time: the open one is reused after it agreed to let go.
        if (!doc->SaveModified())
            return nullptr;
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
                doc->m_pDocTemplate = nullptr;
                delete doc;
            }
            return nullptr;
        }
        CWinApp* app = AfxGetApp();
        if (app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }
    if (!lpszPathName || !*lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created)
                frame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (created)
                frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// ==== Recent files =============================================================================

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16))
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    CString path = lpszPathName;
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(), [&](const CString& f) { return f == path; }),
                  m_files.end());
    m_files.insert(m_files.begin(), path);
    if (int(m_files.size()) > m_nSize)
        m_files.resize(size_t(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && size_t(nIndex) < m_files.size())
        m_files.erase(m_files.begin() + nIndex);
}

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
        name.Replace("&", "&&");
        CString text;
        text.Format("&%d %s", int(i + 1), name.GetString());
        if (i == 0)
            menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, m_nStart, text);
        else
            menu->InsertMenu(pCmdUI->m_nIndex + UINT(i), MF_BYPOSITION | MF_STRING, m_nStart + UINT(i), text);
    }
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
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        m_nShellCommand = FileOpen;
    }
}

const std::vector<CString>& AfxGetCommandLineArguments()
{
    static std::vector<CString> args;
    args.clear();
    if (QCoreApplication::instance()) {
        QStringList list = QCoreApplication::arguments();
        for (int i = 1; i < list.size(); ++i)
            args.push_back(pvwin::fromQ(list[i]));
    }
    return args;
}

// ==== CWinApp's document and settings members ==================================================

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (m_pDocTemplate && m_pDocTemplate != pTemplate)
        delete m_pDocTemplate;
    m_pDocTemplate = pTemplate;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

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

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    CString filter, ext;
    if (pTemplate) {
        CString name;
        pTemplate->GetDocString(name, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        if (!name.IsEmpty() && !ext.IsEmpty())
            filter = name + "|*" + ext + "|";
    }
    filter += "All Files (*.*)|*.*||";
    if (!ext.IsEmpty() && ext[0] == '.')
        ext = ext.Mid(1);
    CFileDialog dlg(bOpenFileDialog, ext.IsEmpty() ? nullptr : ext.GetString(), fileName,
                    lFlags | OFN_HIDEREADONLY, filter, m_pMainWnd);
    CString title;
    if (nIDSTitle && AfxLoadString(nIDSTitle, title))
        dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    fileName = dlg.GetPathName();
    return TRUE;
}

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
        return m_pMainWnd != nullptr || m_pDocTemplate == nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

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

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int i = int(nID) - int(ID_FILE_MRU_FILE1);
    if (i < 0 || i >= m_pRecentFileList->GetCount())
        return FALSE;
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

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    CProfile::Get().SetRegistryKey(lpszRegistryKey, m_pszProfileName ? m_pszProfileName : AfxGetAppName());
}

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
