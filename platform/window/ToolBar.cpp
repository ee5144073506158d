// CToolBarCtrl and CToolBar over the tool-bar control, with the TOOLBAR and BITMAP resources
// that fill a bar and the update of its buttons by the command handlers. The control itself
// is ToolBarControl.cpp, its saved layouts ToolBarLayout.cpp and its customisation dialog
// ToolBarCustomize.cpp; ToolBarPrivate.h is what they share.
#include "platform/window/ToolBar.h"

#include "platform/base/ResourceBytes.h"
#include "platform/base/Settings.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Frame.h"
#include "platform/window/ResourceData.h"
#include "platform/window/ToolBarPrivate.h"

#include <QAction>

using namespace pvwin;

// ==== CToolBarCtrl =============================================================================

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // dwStyle goes through whole, with WS_CHILD added, so the caller's TBSTYLE_* bits reach the
    // window. CToolBar::CreateEx filters its styles instead.
    return CWnd::CreateEx(0, "ToolbarWindow32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

namespace {
// SendMessage returns only after the window has handled the message, so the members below may pass
// pointers to the caller's or their own local structures.
LRESULT send(const CWnd* w, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessage(w->GetSafeHwnd(), msg, wParam, lParam);
}
}  // namespace

// This and the other state messages name the button by its command id, not its index. The flag
// travels in the low word of lParam, so it has to fit in 16 bits.
BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable)
{
    return BOOL(send(this, TB_ENABLEBUTTON, WPARAM(nID), MAKELPARAM(bEnable, 0)));
}
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck)
{
    return BOOL(send(this, TB_CHECKBUTTON, WPARAM(nID), MAKELPARAM(bCheck, 0)));
}
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress)
{
    return BOOL(send(this, TB_PRESSBUTTON, WPARAM(nID), MAKELPARAM(bPress, 0)));
}
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide)
{
    return BOOL(send(this, TB_HIDEBUTTON, WPARAM(nID), MAKELPARAM(bHide, 0)));
}
BOOL CToolBarCtrl::Indeterminate(int nID, BOOL bIndeterminate)
{
    return BOOL(send(this, TB_INDETERMINATE, WPARAM(nID), MAKELPARAM(bIndeterminate, 0)));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONENABLED, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonChecked(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONCHECKED, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonPressed(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONPRESSED, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonHidden(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONHIDDEN, WPARAM(nID)));
}
BOOL CToolBarCtrl::IsButtonIndeterminate(int nID) const
{
    return BOOL(send(this, TB_ISBUTTONINDETERMINATE, WPARAM(nID)));
}
// Replaces the whole state rather than adding to it: nState without TBSTATE_ENABLED leaves the
// button disabled. To change one flag, start from GetState or use the single-flag members above.
BOOL CToolBarCtrl::SetState(int nID, UINT nState)
{
    return BOOL(send(this, TB_SETSTATE, WPARAM(nID), MAKELPARAM(nState, 0)));
}
int CToolBarCtrl::GetState(int nID) const
{
    return int(send(this, TB_GETSTATE, WPARAM(nID)));
}
BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPCTBBUTTON lpButtons)
{
    // A negative count is refused here because the cast to the unsigned WPARAM would turn -1 into
    // a huge number of buttons to read from lpButtons.
    return nNumButtons >= 0 &&
           BOOL(send(this, TB_ADDBUTTONS, WPARAM(nNumButtons), reinterpret_cast<LPARAM>(lpButtons)));
}
// Inserting, deleting, moving and GetButton go by position in the bar. Positions shift as buttons
// come and go, so look an index up again with CommandToIndex after a change.
BOOL CToolBarCtrl::InsertButton(int nIndex, LPCTBBUTTON lpButton)
{
    return BOOL(send(this, TB_INSERTBUTTON, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}
BOOL CToolBarCtrl::DeleteButton(int nIndex)
{
    return BOOL(send(this, TB_DELETEBUTTON, WPARAM(nIndex)));
}
BOOL CToolBarCtrl::MoveButton(UINT nOldPos, UINT nNewPos)
{
    return BOOL(send(this, TB_MOVEBUTTON, nOldPos, LPARAM(nNewPos)));
}
BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const
{
    return BOOL(send(this, TB_GETBUTTON, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}
int CToolBarCtrl::GetButtonCount() const
{
    return int(send(this, TB_BUTTONCOUNT));
}
UINT CToolBarCtrl::CommandToIndex(UINT nID) const
{
    return UINT(send(this, TB_COMMANDTOINDEX, nID));
}
int CToolBarCtrl::GetButtonInfo(int nID, TBBUTTONINFO* ptbbi) const
{
    return int(send(this, TB_GETBUTTONINFO, WPARAM(nID), reinterpret_cast<LPARAM>(ptbbi)));
}
BOOL CToolBarCtrl::SetButtonInfo(int nID, TBBUTTONINFO* ptbbi)
{
    return BOOL(send(this, TB_SETBUTTONINFO, WPARAM(nID), reinterpret_cast<LPARAM>(ptbbi)));
}
// Takes an index, while GetRect below takes a command id.
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return BOOL(send(this, TB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
BOOL CToolBarCtrl::GetRect(int nID, LPRECT lpRect) const
{
    return BOOL(send(this, TB_GETRECT, WPARAM(nID), reinterpret_cast<LPARAM>(lpRect)));
}
void CToolBarCtrl::AutoSize()
{
    send(this, TB_AUTOSIZE);
}
BOOL CToolBarCtrl::SetButtonSize(CSize size)
{
    // Width goes in the low word and height in the high word: 23 x 22 is sent as 0x00160017.
    // GetButtonSize answers packed the same way.
    return BOOL(send(this, TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
BOOL CToolBarCtrl::SetBitmapSize(CSize size)
{
    return BOOL(send(this, TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}
DWORD CToolBarCtrl::GetButtonSize() const
{
    return DWORD(send(this, TB_GETBUTTONSIZE));
}
DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle)
{
    // With 0 as the mask in wParam the new value replaces all extended styles, so a caller adding
    // one has to OR it to GetExtendedStyle first, as CToolBar::SetDropDown does.
    return DWORD(send(this, TB_SETEXTENDEDSTYLE, 0, LPARAM(dwExStyle)));
}
DWORD CToolBarCtrl::GetExtendedStyle() const
{
    return DWORD(send(this, TB_GETEXTENDEDSTYLE));
}
void CToolBarCtrl::SetButtonStructSize(int nSize)
{
    send(this, TB_BUTTONSTRUCTSIZE, WPARAM(nSize));
}
void CToolBarCtrl::Customize()
{
    send(this, TB_CUSTOMIZE);
}
BOOL CToolBarCtrl::SaveRestore(BOOL bSave, HKEY hKeyRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName)
{
    TBSAVEPARAMS sp{hKeyRoot, lpszSubKey, lpszValueName};
    return BOOL(send(this, TB_SAVERESTORE, WPARAM(bSave), reinterpret_cast<LPARAM>(&sp)));
}

// ==== CToolBar =================================================================================

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
// Gives null when the window has no tool-bar data, for instance before Create. The CToolBar
// members test for that before they touch the buttons.
ToolBarKind* kindOf(HWND h)
{
    return ToolBarKind::of(h);
}
}  // namespace

// m_ctrl is destroyed after this body has run, so its handle has to be cleared here; otherwise its
// own CWnd destructor would still find the bar's window in it.
CToolBar::~CToolBar()
{
    // The control object only borrows the bar's window.
    m_ctrl.m_hWnd = nullptr;
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    // Set again on each call because the bar's window may have been created or destroyed since the
    // last one. Before Create the control therefore holds a null handle.
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(0, 0, 0, 0), nID);
}

// The control style and the border rectangle are accepted but not used, so the TBSTYLE_FLAT that
// Create passes has no effect here.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    // dwStyle mixes bar and window styles, and each half is masked out for its own use. The
    // default WS_CHILD | WS_VISIBLE | CBRS_TOP leaves 0x2800 in m_dwStyle (align top, border
    // bottom), and the window gets WS_VISIBLE | WS_CHILD.
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC |
                           CBRS_SIZE_FIXED | CBRS_FLOAT_MULTI | CBRS_GRIPPER);
    // Only window styles reach the window (the bar's own styles share bits with them).
    return CWnd::CreateEx(0, "ToolbarWindow32", nullptr, (dwStyle & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD,
                          CRect(0, 0, 0, 0), pParentWnd, nID);
}

namespace {

// A TOOLBAR resource read and checked: picture size and the buttons' commands.
bool readToolBarResource(UINT id, SIZE& image, std::vector<UINT>& commands)
{
    DWORD size = 0;
    const BYTE* p = AfxFindResourceData(id, RT_TOOLBAR, &size);
    // Reads a little-endian 16-bit word byte by byte, so the data needs no alignment. It checks no
    // bounds: callers must have compared the offset with size first.
    auto word = [p](DWORD at) { return WORD(p[at] | (p[at + 1] << 8)); };
    // The order matters: the pointer and the 8-byte header are checked before word(0) reads from
    // them.
    if (!p || size < 8 || word(0) != 1)
        return false;
    // The header is four words: 1, picture width, picture height and the button count. The command
    // ids follow from offset 8, so 3 buttons need at least 8 + 3 * 2 = 14 bytes, with ids at 8, 10
    // and 12.
    WORD count = word(6);
    if (word(2) == 0 || word(4) == 0 || size < 8 + DWORD(count) * 2 || count > kMaxButtons)
        return false;
    // The outputs are written only after every check has passed, so a refused resource leaves them
    // as they were.
    image = SIZE{word(2), word(4)};
    commands.clear();
    for (DWORD i = 0; i < count; ++i)
        commands.push_back(word(8 + i * 2));
    return true;
}

// The pictures of a BITMAP resource as a bitmap handle (to be deleted), or null.
HBITMAP loadBitmapResource(UINT id)
{
    DWORD size = 0;
    const BYTE* p = AfxFindResourceData(id, RT_BITMAP, &size);
    CDib dib;
    if (!p || !LoadPictureData(p, size, dib, nullptr))
        return nullptr;
    return dib.CreateBitmap();
}

}  // namespace

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    SIZE image{};
    std::vector<UINT> commands;
    // Both resources are read and checked before the bar is touched; every failure returns ahead
    // of buttons.clear().
    if (!kindOf(m_hWnd) || !readToolBarResource(nIDResource, image, commands))
        return FALSE;
    HBITMAP pictures = loadBitmapResource(nIDResource);
    const QImage* strip = pvgdi::BitmapImage(pictures);
    if (!strip) {
        // pictures may be a valid handle without an image or null; either way this path has to
        // give it up.
        DeleteObject(pictures);
        return FALSE;
    }
    // Buttons, sizes and pictures change together: the bar is built once.
    ToolBarKind* k = kindOf(m_hWnd);
    k->buttons.clear();
    // Pictures are counted without the separators, since the strip has no cell for them. Commands
    // A, separator, B get images 0, 0 and 1.
    int next = 0;
    for (UINT id : commands) {
        ToolButton b;
        b.id = id;
        if (id == ID_SEPARATOR) {
            b.style = BTNS_SEP;
            b.image = 0;
        } else {
            b.image = next++;
        }
        k->buttons.push_back(b);
    }
    k->imageSize = QSize(image.cx, image.cy);
    // Leaves 7 pixels around the picture in each direction: 16 x 15 pictures give 23 x 22 buttons.
    k->buttonSize = QSize(image.cx + 7, image.cy + 7);
    // The image is taken over before DeleteObject, because strip was looked up through that
    // handle.
    k->strip = *strip;
    DeleteObject(pictures);
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    // Only numeric ids packed into the pointer (MAKEINTRESOURCE) are accepted; a real string name
    // gives FALSE. The cast to UINT picks the other overload.
    return IS_INTRESOURCE(lpszResourceName) && LoadToolBar(UINT(reinterpret_cast<UINT_PTR>(lpszResourceName)));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    HBITMAP pictures = loadBitmapResource(nIDResource);
    if (!pictures)
        return FALSE;
    BOOL ok = SetBitmap(pictures);
    // SetBitmap takes the image and not the handle, so the bitmap is deleted here whether or not
    // it succeeded.
    DeleteObject(pictures);
    return ok;
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    return IS_INTRESOURCE(lpszResourceName) && LoadBitmap(UINT(reinterpret_cast<UINT_PTR>(lpszResourceName)));
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIDCount < 0 || size_t(nIDCount) > kMaxButtons)
        return FALSE;
    // The old entries go completely, with their captions, styles and states; the new ones start
    // from ToolButton's defaults.
    k->buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        ToolButton b;
        // A null array still makes nIDCount entries, each with id 0, which SetButtonInfo can fill
        // in afterwards.
        b.id = lpIDArray ? lpIDArray[i] : 0;
        if (b.id == ID_SEPARATOR) {
            b.style = BTNS_SEP;
            b.image = 0;
        } else {
            b.image = image++;
        }
        k->buttons.push_back(b);
    }
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

// The caller keeps ownership of hbmImageWell. The buttons and their image numbers stay, so the new
// strip must have its cells in the same order.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    auto* k = kindOf(m_hWnd);
    const QImage* img = pvgdi::BitmapImage(hbmImageWell);
    if (!k || !img)
        return FALSE;
    k->strip = *img;
    k->rebuild(*record(m_hWnd));
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    auto* k = kindOf(m_hWnd);
    if (!k)
        return;
    k->buttonSize = QSize(sizeButton.cx, sizeButton.cy);
    // The image size is also the cell size of the strip, so it is kept at 1 x 1 or more: 0 x 0
    // becomes 1 x 1. The button size is taken as given.
    k->imageSize = QSize(std::max<LONG>(1, sizeImage.cx), std::max<LONG>(1, sizeImage.cy));
    k->rebuild(*record(m_hWnd));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    auto* k = kindOf(m_hWnd);
    return k ? k->indexOf(nIDFind) : -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return 0;
    const ToolButton& b = k->buttons[size_t(nIndex)];
    // A separator answers ID_SEPARATOR whatever id its entry holds. An index outside the bar gives
    // 0.
    return b.separator() ? ID_SEPARATOR : b.id;
}

int CToolBar::GetCount() const
{
    auto* k = kindOf(m_hWnd);
    return k ? int(k->buttons.size()) : 0;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return 0;
    const ToolButton& b = k->buttons[size_t(nIndex)];
    // Joins the style byte with the state moved to the TBBS_* bits. Enabled is stored as a set bit
    // but reported as the absence of TBBS_DISABLED: a check button (0x02) that is enabled and
    // checked gives 0x0102, and disabled and unchecked 0x0402.
    return b.style | ((b.state & TBSTATE_ENABLED) ? 0 : TBBS_DISABLED) |
           ((b.state & TBSTATE_CHECKED) ? TBBS_CHECKED : 0) | ((b.state & TBSTATE_PRESSED) ? TBBS_PRESSED : 0) |
           ((b.state & TBSTATE_INDETERMINATE) ? TBBS_INDETERMINATE : 0) |
           ((b.state & TBSTATE_HIDDEN) ? TBBS_HIDDEN : 0);
}

// The reverse of GetButtonStyle. The state is built from nothing, so nStyle must carry every flag
// that should survive; to change one, begin with the value GetButtonStyle returns.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return;
    ToolButton& b = k->buttons[size_t(nIndex)];
    // Compared before the style is overwritten. A new style byte needs the bar rebuilt, while a
    // change of state alone is applied to the existing button.
    bool rebuild = b.style != BYTE(nStyle & 0xFF);
    b.style = BYTE(nStyle & 0xFF);
    BYTE state = (nStyle & TBBS_DISABLED) ? 0 : TBSTATE_ENABLED;
    if (nStyle & TBBS_CHECKED)
        state |= TBSTATE_CHECKED;
    if (nStyle & TBBS_PRESSED)
        state |= TBSTATE_PRESSED;
    if (nStyle & TBBS_INDETERMINATE)
        state |= TBSTATE_INDETERMINATE;
    if (nStyle & TBBS_HIDDEN)
        state |= TBSTATE_HIDDEN;
    b.state = state;
    if (rebuild)
        k->rebuild(*record(m_hWnd));
    else
        ToolBarKind::applyState(b);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size()) {
        nID = nStyle = 0;
        iImage = -1;
        return;
    }
    // Goes through the two getters so that the answers match theirs, with ID_SEPARATOR for
    // separators and the TBBS_* form of the style.
    nID = GetItemID(nIndex);
    nStyle = GetButtonStyle(nIndex);
    iImage = k->buttons[size_t(nIndex)].image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return;
    ToolButton& b = k->buttons[size_t(nIndex)];
    // Id and picture are stored first, because SetButtonStyle may already rebuild the bar from
    // them.
    b.id = nID;
    b.image = iImage;
    SetButtonStyle(nIndex, nStyle);
    // SetButtonStyle rebuilds only when the style byte differs, so a new id or picture alone would
    // not show without this call.
    k->rebuild(*record(m_hWnd));
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return FALSE;
    k->buttons[size_t(nIndex)].text = lpszText ? lpszText : "";
    // The entry keeps the caption for later rebuilds; an action that already exists is changed in
    // place, without one.
    if (QAction* a = k->buttons[size_t(nIndex)].action)
        a->setText(toQ(lpszText));
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    auto* k = kindOf(m_hWnd);
    if (!k || nIndex < 0 || size_t(nIndex) >= k->buttons.size())
        return CString();
    return k->buttons[size_t(nIndex)].text;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    auto* k = kindOf(m_hWnd);
    // lpRect is left unwritten when the window has no tool-bar data.
    if (k && lpRect)
        k->itemRect(*record(m_hWnd), nIndex, lpRect);
}

void CToolBar::SetDropDown(UINT nID, BOOL bDropDown)
{
    int i = CommandToIndex(nID);
    if (i < 0)
        return;
    // The bar draws the arrows apart, so the button itself still gives its command.
    if (bDropDown)
        GetToolBarCtrl().SetExtendedStyle(GetToolBarCtrl().GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
    UINT style = GetButtonStyle(i);
    // Starting from the current style keeps the checked, disabled and similar flags: a plain check
    // button goes from 0x0002 to 0x000A and back.
    SetButtonStyle(i, bDropDown ? (style | TBBS_DROPDOWN) : (style & ~TBBS_DROPDOWN));
}

void CToolBar::SaveState(LPCTSTR lpszSection, LPCTSTR lpszEntry) const
{
    GetToolBarCtrl().SaveState(HKEY_CURRENT_USER, CProfile::Get().GetSectionKey(lpszSection), lpszEntry);
}

BOOL CToolBar::RestoreState(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    // Calls SaveRestore directly because the control's RestoreState returns nothing, and the
    // caller needs to know whether a layout was found.
    return GetToolBarCtrl().SaveRestore(FALSE, HKEY_CURRENT_USER, CProfile::Get().GetSectionKey(lpszSection),
                                        lpszEntry);
}

// Asks the target's command route about each button and writes the answer to its state. Buttons
// are reached by index each time, as handlers run in the middle of the loop and may change the
// list.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    auto* k = kindOf(m_hWnd);
    if (!k || !pTarget)
        return;
    for (size_t i = 0; i < k->buttons.size(); ++i) {
        if (k->buttons[i].separator())
            continue;
        UINT id = k->buttons[i].id;
        CCmdUIState state;
        state.m_nID = id;
        state.m_nIndex = UINT(i);
        state.m_pOther = this;
        // Starts as enabled, so a button without any update handler becomes enabled unless the
        // check for a command handler below says otherwise.
        state.m_bEnabled = TRUE;
        // A button nobody updates keeps its check mark.
        BYTE before = k->buttons[i].state;
        state.m_nCheck = (before & TBSTATE_CHECKED) ? 1 : (before & TBSTATE_INDETERMINATE) ? 2 : 0;
        // What the handlers decide goes onto the button, not through the window.
        BOOL handled = pTarget->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // Reached only when no handler answered and none set the enabled state. Following the MFC
        // convention, passing a handler info with CN_COMMAND asks whether a command handler exists
        // instead of running it.
        if (!handled && bDisableIfNoHndler && !state.m_bEnableChanged) {
            AFX_CMDHANDLERINFO info{nullptr};
            state.m_bEnabled = pTarget->OnCmdMsg(id, int(CN_COMMAND), &state, &info);
        }
        // A handler may have changed the bar meanwhile.
        if (i >= k->buttons.size() || k->buttons[i].id != id)
            break;
        ToolButton& b = k->buttons[i];
        // Only the enabled, checked and indeterminate bits are decided here; pressed, hidden and
        // wrap are kept. An enabled, pressed button (0x06) that a handler disables becomes 0x02.
        BYTE s = BYTE(b.state & ~(TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_INDETERMINATE));
        if (state.m_bEnabled)
            s |= TBSTATE_ENABLED;
        if (state.m_nCheck == 1)
            s |= TBSTATE_CHECKED;
        else if (state.m_nCheck == 2)
            s |= TBSTATE_INDETERMINATE;
        // Updates run often and mostly change nothing, so the button is touched only when its
        // state differs.
        if (s != b.state) {
            b.state = s;
            ToolBarKind::applyState(b);
        }
    }
}

BOOL CToolBar::PressButton(UINT nID)
{
    auto* k = kindOf(m_hWnd);
    int i = CommandToIndex(nID);
    if (!k || i < 0 || !(k->buttons[size_t(i)].state & TBSTATE_ENABLED))
        return FALSE;
    // Triggering the action takes the same path as a click. Its handlers may change the bar, so k
    // and i are not used again afterwards.
    if (QAction* a = k->buttons[size_t(i)].action)
        a->trigger();
    return TRUE;
}

BOOL CToolBar::PressDropDown(UINT nID)
{
    auto* k = kindOf(m_hWnd);
    int i = CommandToIndex(nID);
    // The button must be enabled and have BTNS_DROPDOWN in its style, as SetDropDown gives it. The
    // index is tested before it is used, since CommandToIndex gives -1 for an unknown command.
    if (!k || i < 0 || !(k->buttons[size_t(i)].state & TBSTATE_ENABLED) ||
        !(k->buttons[size_t(i)].style & BTNS_DROPDOWN))
        return FALSE;
    ToolBarKind::dropDown(m_hWnd, nID);
    return TRUE;
}
