#include "app/frame/MainFrame.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/base/Time.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/EntViewManager.h"

#include "ui/CmdTable.h"
#include "ui/DeferredMessages.h"
#include "ui/controls/MyMenu.h"
#include "ui/views/PlaceholderViews.h"
#include "ui/views/ViewManager.h"

#include "breeding/document/window/PvDocViewManager.h"
#include "print/PrinterData.h"

#include "app/frame/MainToolBars.h"
#include "app/frame/MenuPictures.h"
#include "app/frame/UpdateNotice.h"
#include "app/startup/AppGlobals.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/ShellServices.h"

#include <algorithm>

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_CLOCK};

// The time as the status bar's clock tells it.
CString CurrentClockText()
{
    const CTime now = CTime::GetCurrentTime();
    return FormatClockText(now.GetHour() * 60 + now.GetMinute(), Prefs().m_nUse24HourClock != 0);
}

// The timer only wakes the message loop once a second, so that idle time (the clock, the
// databases' idle passes) comes at least that often.
constexpr UINT_PTR kWakeTimer = 1;
constexpr UINT kWakePeriodMs = 1000;

// The message box's extra button that prints the message.
constexpr UINT kMsgBoxPrintButton = 1;

// The restored rectangle of a first start, and the one "forcemainwinsize" asks for.
const CRect kFirstStartRect(10, 10, 500, 400);

// Where the window first opens when it is not maximised: most of the work area, centred, so that
// the record list and the form pane both show; never smaller than the smallest first place.
CRect FirstStartRect()
{
    CRect work;
    if (!GetWorkArea(&work) || work.Width() <= kFirstStartRect.Width() || work.Height() <= kFirstStartRect.Height())
        return kFirstStartRect;
    const int cx = std::max(kFirstStartRect.Width(), work.Width() * 9 / 10);
    const int cy = std::max(kFirstStartRect.Height(), work.Height() * 9 / 10);
    const int x = work.left + (work.Width() - cx) / 2, y = work.top + (work.Height() - cy) / 2;
    return CRect(x, y, x + cx, y + cy);
}
const CRect kForcedRect(50, 50, 1346, 778);

constexpr int kSplitterMinWidth = 20;
const char kSplitterValue[] = "SplitterPosition";

// The window placement's values in the frame's key.
const char kRectValue[] = "Rect";
const char kIconizedValue[] = "Iconized";
const char kMaximizedValue[] = "Maximized";
constexpr UINT kRestoreToMaximized = 0x0002;

// The menu's texts with their terms expanded, sub-menus included.
void ExpandMenuTerms(CMenu* pMenu)
{
    if (!pMenu)
        return;
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        CString text;
        pMenu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        CMenu* sub = pMenu->GetSubMenu(i);
        if (!text.IsEmpty() && text.Find('~') >= 0) {
            const CString expanded = ExpandTerms(text);
            if (sub)
                pMenu->ModifyMenu(UINT(i), MF_BYPOSITION | MF_POPUP, UINT_PTR(sub->GetSafeHmenu()), expanded);
            else
                pMenu->ModifyMenu(UINT(i), MF_BYPOSITION | MF_STRING, pMenu->GetMenuItemID(i), expanded);
            sub = pMenu->GetSubMenu(i);
        }
        ExpandMenuTerms(sub);
    }
}

// The Database menu's "&Debug" submenu, while the settings ask for it.
void AddDebugMenu(CMenu& bar)
{
    CRegKeyHolder key;
    DWORD enabled = 0;
    if (!OpenAppRegistryKey(key, "Config", FALSE) || !key.ReadDword("EnableDebugMenu", enabled) || !enabled)
        return;
    CMenu* database = bar.GetSubMenu(0);
    if (!database)
        return;
    for (int i = 0; i < database->GetMenuItemCount(); ++i) {
        CString text;
        database->GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (text == "&Debug")
            return;
    }
    CMenu debug;
    if (!debug.CreatePopupMenu())
        return;
    debug.AppendMenu(MF_STRING, ID_DEBUG_TEST, "Test");
    database->AppendMenu(MF_POPUP, UINT_PTR(debug.Detach()), "&Debug");
}

// The item of the text in the menu (either case), ignoring "&".
BOOL HasItemText(CMenu& menu, LPCTSTR text)
{
    CString wanted(text);
    wanted.Remove('&');
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString item;
        menu.GetMenuString(UINT(i), item, MF_BYPOSITION);
        item.Remove('&');
        if (item.CompareNoCase(wanted) == 0)
            return TRUE;
    }
    return FALSE;
}

// The Help menu's documentation entries, before "Tip Of The Day...", for the documents that
// were found; an entry already there stays as it is.
void AddHelpDocumentEntries(CMenu& bar)
{
    CMenu* help = nullptr;
    for (int i = 0; i < bar.GetMenuItemCount() && !help; ++i)
        if (CMenu* sub = bar.GetSubMenu(i); sub && sub->GetMenuState(ID_HELP_TIP_OF_THE_DAY, MF_BYCOMMAND) != UINT(-1))
            help = sub;
    if (!help)
        return;
    auto insert = [help](UINT nID, LPCTSTR text) {
        if (!HasItemText(*help, text))
            help->InsertMenu(ID_HELP_TIP_OF_THE_DAY, MF_BYCOMMAND | MF_STRING, nID, text);
    };
    const CHelpFiles& files = HelpFiles();
    if (files.m_tutorials.GetSize() > 0)
        insert(ID_HELP_TUTORIAL, files.m_tutorials.GetSize() == 1 ? "Tutorial..." : "Tutorials...");
    if (!files.m_strUserGuidePdf.IsEmpty() || !files.m_strUserGuideHelp.IsEmpty())
        insert(ID_HELP_USER_GUIDE, "User Guide...");
    insert(ID_HELP_FAQ, "Frequently Asked Questions...");
    if (HasItemText(*help, "Reference"))
        return;
    CMenu reference;
    if (!reference.CreatePopupMenu())
        return;
    reference.AppendMenu(MF_STRING, ID_HELP_FINDER, "&Index...\tF1");
    reference.AppendMenu(MF_STRING, ID_HELP_REF_PREFERENCES, "Preferences And Configuration Reference...");
    reference.AppendMenu(MF_STRING, ID_HELP_REF_FIELD_CODES, "Fields And Field Codes Reference...");
    reference.AppendMenu(MF_STRING, ID_HELP_REF_TEXT_STYLES, "Text Styles Reference...");
    reference.AppendMenu(MF_STRING, ID_HELP_REF_POPULATION_SYMBOLS, "Population Genetics Symbols Reference...");
    reference.AppendMenu(MF_STRING, ID_HELP_REF_PROCEDURES, "Procedures By Subject...");
    reference.AppendMenu(MF_STRING, ID_HELP_REF_GLOSSARY, "Glossary...");
    if (!files.m_strHelpPdfPath.IsEmpty() && FileExists(files.m_strHelpPdfPath)) {
        reference.AppendMenu(MF_SEPARATOR);
        reference.AppendMenu(MF_STRING, ID_HELP_REF_PDF, "PDF Reference...");
    }
    help->InsertMenu(ID_HELP_TIP_OF_THE_DAY, MF_BYCOMMAND | MF_POPUP, UINT_PTR(reference.Detach()), "Reference");
}

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(ID_HELP_FINDER, &CFrameWnd::OnHelpFinder)
    ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
    ON_COMMAND(ID_DEFAULT_HELP, &CFrameWnd::OnDefaultHelp)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CLOCK, &CMainFrame::OnUpdateClock)
    ON_COMMAND_EX(ID_SMALL_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_SMALL_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_NOTIFY_RANGE(TBN_DROPDOWN, ID_SMALL_TOOLBAR, ID_SMALL_TOOLBAR, &CMainFrame::OnToolBarDropDown)
    ON_NOTIFY_RANGE(TBN_DROPDOWN, AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR, &CMainFrame::OnToolBarDropDown)
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The class a second start looks for (registered at start-up).
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, MAIN_WINDOW_CLASS_NAME, &wc))
        cs.lpszClass = MAIN_WINDOW_CLASS_NAME;
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The title, menu and accelerators come from the resource scripts (IDR_MAINFRAME).
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    RefreshTermTexts();
    return TRUE;
}

BOOL CMainFrame::OnQueryEndSession()
{
    // The open database answers: its changes are copied at the end instead of asked about.
    return ShellServices().QueryEndSession();
}

void CMainFrame::OnEndSession(BOOL bEnding)
{
    // The copy is written before the documents close, which leaves their files as they were.
    ShellServices().EndSession(bEnding);
    if (bEnding)
        SaveSettingsIfChanged(FALSE);
    CFrameWnd::OnEndSession(bEnding);
}

void CMainFrame::RefreshTermTexts()
{
    CString title;
    if (AfxLoadString(IDR_MAINFRAME, title) && title.Find('\n') >= 0)
        title = title.Left(title.Find('\n'));
    SetTitle(ExpandTerms(title));
    CMenu menu;
    if (menu.LoadMenu(IDR_MAINFRAME)) {
        ExpandMenuTerms(&menu);
        AddDebugMenu(menu);
        AddHelpDocumentEntries(menu);
        ShellServices().CompleteMainMenu(&menu);
        SetMenuPictures(&menu);
        HMENU old = ::GetMenu(m_hWnd);
        SetMenu(&menu);
        m_hMenuDefault = menu.Detach();
        if (old && old != m_hMenuDefault)
            ::DestroyMenu(old);
        DrawMenuBar();
    }
    OnUpdateFrameTitle(TRUE);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    RegisterMainMenuPictures();
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    const DWORD barStyle = WS_CHILD | CBRS_TOP | CBRS_GRIPPER | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!CreateMainToolBar(this, m_wndToolBar, GetLargeToolBar(), barStyle | WS_VISIBLE) ||
        !CreateMainToolBar(this, m_wndToolBar2, GetSmallToolBar(), barStyle | CBRS_TOOLTIPS))
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators))))
        return -1;
    // The clock's pane was sized by a pattern; it tells the time before the program first waits,
    // which the questions of a start can put off for long.
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_CLOCK), CurrentClockText());
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar2.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndToolBar2);
    LoadBarState(MAIN_FRAME_STATE_SECTION);
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    DragAcceptFiles(TRUE);
    m_nTimer = SetTimer(kWakeTimer, kWakePeriodMs);
    // The program's windows queue their reminders through this window.
    SetDeferredMessageQueue([](void* pOwner, LPCTSTR key,
                               LPCTSTR text) { static_cast<CMainFrame*>(pOwner)->QueueDeferredMessage(key, text); },
                            this);
    return 0;
}

void CMainFrame::OnClose()
{
    // A form being designed would lose its changes with the window: it is finished first.
    const CRegDocViewManager::CDesignModeHooks& design = CRegDocViewManager::DesignModeHooks();
    if (design.isDesigning && design.isDesigning()) {
        if (design.focusDesignWindow)
            design.focusDesignWindow();
        return;
    }
    // Settings are kept without a question when the main window closes.
    if (!SaveSettingsIfChanged(FALSE))
        return;
    SaveBarState(MAIN_FRAME_STATE_SECTION);
    CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    RemoveDeferredMessageQueue(this);
    RunUpdateNotice();
    if (m_bRestorePlacement)
        ExchangeFrameState(TRUE);
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnSysColorChange()
{
    CFrameWnd::OnSysColorChange();
    // The toolkit draws with its own copy of the colours.
    RefreshToolkitSysColors();
}

void CMainFrame::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CFrameWnd::OnSettingChange(uFlags, lpszSection);
    // Printers may have come or gone: printer data nobody uses is made afresh when next asked for.
    CPrinterData::PurgeIdle();
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // Entries the menu's update steps have just added get their pictures too.
    SetMenuPictures(pPopupMenu);
}

void CMainFrame::RunDebugTest()
{
    // A place to try things out in a debugging session; nothing in a release.
}

void CMainFrame::OnTimer(UINT_PTR)
{
    // Nothing: the message only wakes the loop, and idle processing follows.
}

// ==== Placement ===============================================================================

BOOL CMainFrame::ExchangeFrameState(BOOL bSave, int* pShowCmd)
{
    CRegKeyHolder key;
    if (!OpenAppRegistryKey(key, MAIN_FRAME_STATE_SECTION))
        return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (bSave) {
        if (!GetWindowPlacement(&wp))
            return FALSE;
        const CRect& r = static_cast<const CRect&>(wp.rcNormalPosition);
        DWORD iconized = 0, maximized = 0;
        if (wp.showCmd == SW_SHOWMAXIMIZED)
            maximized = 1;
        else if (wp.showCmd == SW_SHOWMINIMIZED) {
            iconized = 1;
            maximized = (wp.flags & kRestoreToMaximized) ? 1 : 0;
        }
        CString text;
        text.Format("%d %d %d %d", r.left, r.top, r.right, r.bottom);
        key.WriteString(kRectValue, text);
        key.WriteDword(kIconizedValue, iconized);
        key.WriteDword(kMaximizedValue, maximized);
        return TRUE;
    }
    DWORD iconized = 0, maximized = 1;
    key.ReadDword(kIconizedValue, iconized);
    key.ReadDword(kMaximizedValue, maximized);
    CRect rect = FirstStartRect();
    CString text;
    if (key.ReadString(kRectValue, text)) {
        int l, t, r, b;
        if (sscanf(text, "%d %d %d %d", &l, &t, &r, &b) == 4)
            rect.SetRect(l, t, r, b);
    }
    int showCmd;
    if (AppGlobals().m_bForceMainWindowSize) {
        // The stored placement is ignored (and still written at the end).
        rect = kForcedRect;
        showCmd = SW_SHOWNORMAL;
    } else if (iconized)
        showCmd = SW_SHOWMINNOACTIVE;
    else if (maximized)
        showCmd = SW_SHOWMAXIMIZED;
    else
        showCmd = SW_SHOWNORMAL;
    wp.showCmd = showCmd;
    wp.flags = (iconized && maximized) ? kRestoreToMaximized : 0;
    wp.rcNormalPosition = rect;
    SetWindowPlacement(&wp);
    if (AppGlobals().m_bForceMainWindowSize)
        CenterWindow();
    if (pShowCmd)
        *pShowCmd = showCmd;
    return TRUE;
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    // The placement is read at the program's first activation only.
    const BOOL bFirst = AppGlobals().m_bFirstFrameActivation;
    if (bFirst) {
        AppGlobals().m_bFirstFrameActivation = FALSE;
        if (m_bRestorePlacement)
            ExchangeFrameState(FALSE, &nCmdShow);
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    // The left pane's width was set for the window as created: a default share is of the
    // window as placed.
    if (bFirst)
        RestoreSplitterPosition(CurrentRegKind());
}

// ==== Splitter ================================================================================

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The left pane is the record-kind pane: the template's view until a database is open,
    // then a record view per register; the right one is the form pane, which shows the record
    // selected on the left.
    CCreateContext left;
    if (pContext)
        left = *pContext;
    if (!left.m_pNewViewClass)
        left.m_pNewViewClass = RUNTIME_CLASS(CEmptyView);
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CPvDocViewManager), CSize(20, 130), &left))
        return FALSE;
    CCreateContext right = left;
    right.m_pNewViewClass = RUNTIME_CLASS(CEntViewManager);
    if (!m_wndSplitter.CreateView(0, 1, right.m_pNewViewClass, CSize(0, 0), &right))
        return FALSE;
    RestoreSplitterPosition(0);
    if (auto* view = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0)))
        SetActiveView(view, FALSE);
    return TRUE;
}

int CMainFrame::CurrentRegKind() const
{
    auto* manager = dynamic_cast<CViewManager*>(GetRegViewManager());
    return manager && manager->GetCurrentIndex() >= 0 ? manager->GetCurrentIndex() : 0;
}

CWnd* CMainFrame::GetRegViewManager() const
{
    return m_wndSplitter.GetSafeHwnd() ? m_wndSplitter.GetPane(0, 0) : nullptr;
}

void CMainFrame::RestoreSplitterPosition(int nRegKind)
{
    if (!m_wndSplitter.GetSafeHwnd())
        return;
    CString name;
    name.Format("%s%d", kSplitterValue, nRegKind);
    const int stored = int(AfxGetApp() ? AfxGetApp()->GetProfileInt(MAIN_FRAME_STATE_SECTION, name, -1) : -1);
    CRect client;
    GetClientRect(&client);
    const int width = ResolveSplitterWidth(stored, client.Width(), ShellServices().GetDefaultSplitterShare(nRegKind));
    m_wndSplitter.SetColumnInfo(0, width, kSplitterMinWidth);
    m_wndSplitter.RecalcLayout();
}

void CMainFrame::SaveSplitterPosition(int nRegKind)
{
    if (!m_wndSplitter.GetSafeHwnd() || !AfxGetApp())
        return;
    int cur = 0, cxMin = 0;
    m_wndSplitter.GetColumnInfo(0, cur, cxMin);
    CString name;
    name.Format("%s%d", kSplitterValue, nRegKind);
    AfxGetApp()->WriteProfileInt(MAIN_FRAME_STATE_SECTION, name, cur);
}

int ResolveSplitterWidth(int nStored, int nClientWidth, int nDefaultSharePercent)
{
    int width = nStored;
    if (width <= 0)
        width = nClientWidth * nDefaultSharePercent / 100;
    if (width < 1 || width >= nClientWidth)
        width = nClientWidth / 2;
    return width;
}

// ==== Deferred messages =======================================================================

void CMainFrame::QueueDeferredMessage(LPCTSTR key, LPCTSTR text)
{
    m_deferredKeys.Add(key ? key : "");
    m_deferredTexts.Add(text ? text : "");
    if (m_deferredTexts.GetSize() == 1)
        PostMessage(WM_COMMAND, ID_SHOW_DEFERRED_MESSAGE);
}

void CMainFrame::ShowNextDeferredMessage()
{
    if (m_deferredTexts.GetSize() == 0)
        return;
    const CString key = m_deferredKeys[0];
    const CString text = m_deferredTexts[0];
    m_deferredKeys.RemoveAt(0);
    m_deferredTexts.RemoveAt(0);
    if (!text.IsEmpty())
        DispatchMessageBox(ExpandTerms(text), nullptr, MB_OK | MB_ICONINFORMATION, 0, kMsgBoxPrintButton, 0,
                           key.IsEmpty() ? nullptr : LPCTSTR(key));
    // The next one once this one is dismissed.
    if (m_deferredTexts.GetSize() > 0)
        PostMessage(WM_COMMAND, ID_SHOW_DEFERRED_MESSAGE);
}

// ==== Tool bars ===============================================================================

namespace {

// A bar is customised where it is docked and shown.
BOOL CanCustomise(CControlBar& bar)
{
    return bar.GetSafeHwnd() && bar.IsVisible() && !bar.IsFloating();
}

}  // namespace

BOOL CMainFrame::CanCustomiseToolBar(BOOL bLarge)
{
    return CanCustomise(bLarge ? m_wndToolBar : m_wndToolBar2);
}

void CMainFrame::CustomiseToolBar(BOOL bLarge)
{
    CMyToolBar& bar = bLarge ? m_wndToolBar : m_wndToolBar2;
    if (CanCustomise(bar))
        bar.GetToolBarCtrl().Customize();
}

// ==== The frame's commands =======================================================================

namespace {

using CFrameCmd = CCmd<CMainFrame>;

// Database menu's "Debug" submenu (shown when the settings ask for it).
class CMainFrameDebugTestCmd : public CFrameCmd {
public:
    using CFrameCmd::CFrameCmd;
    void Execute() override { m_pOwner->RunDebugTest(); }
};

// Posted by QueueDeferredMessage.
class CMainFrameShowDeferredMessageCmd : public CFrameCmd {
public:
    using CFrameCmd::CFrameCmd;
    void Execute() override { m_pOwner->ShowNextDeferredMessage(); }
};

// A bar is customised where it is docked and shown, also while a form is designed.
template <BOOL bLarge> class CMainFrameCustomiseToolBarCmd : public CFrameCmd {
public:
    using CFrameCmd::CFrameCmd;
    BOOL IsEnabled() override { return m_pOwner->CanCustomiseToolBar(bLarge); }
    void Execute() override { m_pOwner->CustomiseToolBar(bLarge); }
};
using CMainFrameCustomiseLargeToolBarCmd = CMainFrameCustomiseToolBarCmd<TRUE>;
using CMainFrameCustomiseSmallToolBarCmd = CMainFrameCustomiseToolBarCmd<FALSE>;

// Configure menu: its "Toolbars && Status Bar" submenu (the frame's own entries).
const SCmdRow<CMainFrame> kToolBarMenu[] = {
    {ID_CUSTOMISE_LARGE_TOOLBAR, &Make<CMainFrameCustomiseLargeToolBarCmd>},
    {ID_CUSTOMISE_SMALL_TOOLBAR, &Make<CMainFrameCustomiseSmallToolBarCmd>},
};

// Database menu, and the commands the frame posts to itself.
const SCmdRow<CMainFrame> kFrameCmds[] = {
    {ID_DEBUG_TEST, &Make<CMainFrameDebugTestCmd>},
    {ID_SHOW_DEFERRED_MESSAGE, &Make<CMainFrameShowDeferredMessageCmd>},
};

}  // namespace

CCmdTables<CMainFrame> GetMainFrameCmdTables()
{
    static const CCmdTable<CMainFrame> tables[] = {kToolBarMenu, kFrameCmds};
    return tables;
}

// ==== Tool-bar drop-downs =====================================================================

void CMainFrame::OnToolBarDropDown(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = TBDDRET_DEFAULT;
    auto* nm = reinterpret_cast<NMTOOLBAR*>(pNMHDR);
    auto* bar = dynamic_cast<CToolBar*>(GetDlgItem(int(nID)));
    if (!bar || !nm)
        return;
    // The button's value names the command that builds its menu.
    CToolBarCtrl& ctrl = bar->GetToolBarCtrl();
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_LPARAM;
    if (ctrl.GetButtonInfo(nm->iItem, &info) < 0 || info.lParam == 0)
        return;
    CRect rect;
    const int index = bar->CommandToIndex(UINT(nm->iItem));
    if (index < 0)
        return;
    bar->GetItemRect(index, &rect);
    bar->ClientToScreen(&rect);
    m_rcDropDownButton = rect;
    SendMessage(WM_COMMAND, WPARAM(info.lParam));
}

void CMainFrame::InitDropDownMenu(CMyPopupMenu& menu)
{
    menu.m_pOwner = this;
    menu.m_bRelativePosition = 0;
    menu.m_x = m_rcDropDownButton.left;
    menu.m_y = m_rcDropDownButton.bottom;
}

int CMainFrame::TrackDropDownMenu(CMyPopupMenu& menu)
{
    const int count = menu.GetMenuItemCount();
    if (count <= 0)
        return -1;
    m_nDropDownFirst = menu.GetMenuItemID(0);
    m_nDropDownLast = menu.GetMenuItemID(count - 1);
    if (m_nDropDownLast < m_nDropDownFirst) {
        m_nDropDownFirst = 1;
        m_nDropDownLast = 0;
        return -1;
    }
    // Opened below the button, keeping clear of it.
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    params.rcExclude = m_rcDropDownButton;
    const UINT chosen = menu.TrackEx(TPM_LEFTALIGN | TPM_VERTICAL, &params);
    const UINT first = m_nDropDownFirst, last = m_nDropDownLast;
    m_nDropDownFirst = 1;
    m_nDropDownLast = 0;
    if (chosen == 0 || chosen < first || chosen > last)
        return -1;
    return int(chosen - first);
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The items of an open drop-down belong to no handler: they are offered while it is open.
    if (UINT(nCode) == UINT(CN_UPDATE_COMMAND_UI) && nID >= m_nDropDownFirst && nID <= m_nDropDownLast && pExtra) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    // The panes' view managers next: the active one first, then the others row by row.
    if (m_wndSplitter.GetSafeHwnd()) {
        CWnd* active = m_wndSplitter.GetActivePane();
        if (auto* manager = dynamic_cast<CViewManager*>(active))
            if (manager->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        for (int row = 0; row < m_wndSplitter.GetRowCount(); ++row)
            for (int col = 0; col < m_wndSplitter.GetColumnCount(); ++col) {
                CWnd* pane = m_wndSplitter.GetPane(row, col);
                auto* manager = dynamic_cast<CViewManager*>(pane);
                if (manager && pane != active && manager->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                    return TRUE;
            }
    }
    // The frame's own commands (no view or document carries their ids), then the class library's
    // routing: the active view, the document, the frame's message map, the application.
    if (RouteCmdTables(GetMainFrameCmdTables(), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ==== Clock ===================================================================================

void CMainFrame::OnUpdateClock(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(CurrentClockText());
    pCmdUI->Enable(TRUE);
}

CString FormatClockText(int nMinutes, BOOL b24Hour)
{
    const int hour = nMinutes / 60, minute = nMinutes % 60;
    CString text;
    if (b24Hour)
        text.Format("%02d:%02d", hour, minute);
    else {
        const int h12 = hour % 12 == 0 ? 12 : hour % 12;
        text.Format(hour < 12 ? "%d:%02dam" : "%d:%02dpm", h12, minute);
    }
    return text;
}
