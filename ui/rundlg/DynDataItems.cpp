// The items of run-time dialogs: the controls each kind makes, its data exchange and its
// geometry in the layout.
#include "platform/window/Dialog.h"

#include "resources/toolkit/ToolkitPictures.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/window/WindowUtil.h"

#include "fields/EntryNo.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/MyToolTipCtrl.h"
#include "ui/layout/ControlMetrics.h"
#include "ui/popups/CurrencyEntry.h"
#include "ui/rundlg/DynDataMixin.h"

#include <algorithm>

namespace {

// In the parent's coordinates, the ones MoveTo takes, so a rectangle can be read, changed and
// written back.
CRect RectOf(HWND h)
{
    return GetWindowRectInParent(h);
}

void MoveTo(HWND h, const CRect& r)
{
    ::MoveWindow(h, r.left, r.top, r.Width(), r.Height(), TRUE);
}

// The width a check box or radio button needs for its mark and text in the desktop's style,
// when that is more than the prototype's mark plus the text.
int FitButtonWidth(HWND h, int cx)
{
    SIZE ideal{0, 0};
    // The message returns FALSE when the control gives no ideal size, and cx then stays. A cx of
    // 60 becomes 72 for an ideal width of 72 but stays 60 for one of 50.
    if (h && ::SendMessage(h, BCM_GETIDEALSIZE, 0, LPARAM(&ideal)))
        cx = std::max(cx, int(ideal.cx));
    return cx;
}

// A group of radio buttons after the label (when there is one): one below the other, all as
// wide as the widest, or side by side.
BOOL CreateRadioGroup(CDynDataDlgOrPageMixinItem& item, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter,
                      const CStringArray& texts, UINT& nFirstID, CPoint next)
{
    // CreateLabel lowers the label by the same offset, so label and buttons keep their places
    // relative to each other.
    const int offset = (item.m_dwFlags & DYN_LABEL_OFFSET) ? GetLabelToEditOffset() : 0;
    next.y += offset;
    const CSize proto = pMixin->GetPrototypeSize(IDC_DYN_RADIO);
    // Windows already in the item, such as the label, come before this index and must not be
    // widened below.
    const int first = item.m_windows.GetSize();
    int widest = 0;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        DWORD extra = (item.m_dwFlags & DYN_LEFT_TEXT) ? DWORD(BS_LEFTTEXT) : 0u;
        int cx = int(proto.cx) + pMixin->GetTextWidth(texts[i]);
        HWND h = pMixin->CreateFromPrototype(item, IDC_DYN_RADIO, extra, texts[i],
                                             CRect(next.x, next.y, next.x + cx, next.y + proto.cy), hInsertAfter);
        // Buttons made so far stay in the item's window list, where DestroyControls finds them.
        if (!h)
            return FALSE;
        // The ideal width can only be asked of an existing window, so the button is created first
        // and then resized.
        cx = FitButtonWidth(h, cx);
        MoveTo(h, CRect(next.x, next.y, next.x + cx, next.y + proto.cy));
        LONG style = ::GetWindowLong(h, GWL_STYLE);
        // WS_GROUP on the first button alone makes the buttons one group, within which the arrow
        // keys move and one choice excludes the others. The single tab stop lets Tab enter the
        // group once.
        style = i == 0 ? (style | WS_GROUP | WS_TABSTOP) : (style & ~(WS_GROUP | WS_TABSTOP));
        ::SetWindowLong(h, GWL_STYLE, style);
        // The exchange finds the whole group through the id of its first button.
        if (i == 0)
            nFirstID = UINT(::GetDlgCtrlID(h));
        widest = std::max(widest, cx);
        // Side by side, the space between buttons is half the prototype's height: a button 60 wide
        // and 10 high puts the next one 65 further right. Stacked buttons follow without a space.
        if (item.m_dwFlags & DYN_RADIO_ACROSS)
            next.x += cx + int(proto.cy) / 2;
        else
            next.y += int(proto.cy);
    }
    // Only stacked buttons are made equally wide; side by side, a wider button would cover its
    // neighbour.
    if (!(item.m_dwFlags & DYN_RADIO_ACROSS))
        for (int i = first; i < item.m_windows.GetSize(); ++i) {
            CRect r = RectOf(item.m_windows[i]);
            r.right = r.left + widest;
            MoveTo(item.m_windows[i], r);
        }
    return TRUE;
}

}  // namespace

// ---- The base item ------------------------------------------------------------------------

UINT CDynDataDlgOrPageMixinItem::IdOf(int nWindow) const
{
    // 0 means there is no such window.
    return nWindow >= 0 && nWindow < m_windows.GetSize() ? UINT(::GetDlgCtrlID(m_windows[nWindow])) : 0;
}

// Creates the label at the item's own origin and returns in next where the first control goes; the
// layout moves the whole item later. The label is the first window of the item, so the control
// made after it is m_windows[1], which several items rely on.
BOOL CDynDataDlgOrPageMixinItem::CreateLabel(CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter, CPoint& next)
{
    const int width = pMixin->GetTextWidth(m_strLabel);
    const int height = pMixin->GetTextHeight();
    const int y = (m_dwFlags & DYN_LABEL_OFFSET) ? GetLabelToEditOffset() : 0;
    if (!pMixin->CreateFromPrototype(*this, IDC_DYN_LABEL, 0, m_strLabel, CRect(0, y, width, y + height), hInsertAfter))
        return FALSE;
    // The controls start at the left edge below the label: with a text height of 13, next is (0,
    // 14). A label width of 0 tells Align that no column is set aside for the label.
    if (m_dwFlags & DYN_LABEL_ABOVE) {
        next = CPoint(0, height + 1);
        m_nLabelWidth = 0;
    } else {
        // Beside the label, 4 units are left free: a text 40 wide gives next (44, 0) and a label
        // width of 44.
        next = CPoint(width + 4, 0);
        m_nLabelWidth = width + 4;
    }
    return TRUE;
}

// Called for work that needs the controls in their final places; the link item uses it.
void CDynDataDlgOrPageMixinItem::AfterLayout(CMyToolTipCtrl*, CDynDataDlgOrPageMixin*) {}

void CDynDataDlgOrPageMixinItem::DestroyControls(CMyToolTipCtrl* pToolTip)
{
    // Tips are registered by window, so they are removed while the windows still exist.
    if (pToolTip)
        for (int i = 0; i < m_windows.GetSize(); ++i)
            pToolTip->RemoveTip(CWnd::FromHandle(m_windows[i]));
    m_windows.DestroyWindows();
}

void CDynDataDlgOrPageMixinItem::Enable(BOOL bEnable)
{
    // The state is kept in the item as well as set on its windows, the label included.
    m_bEnabled = bEnable;
    m_windows.EnableWindows(bEnable);
}

void CDynDataDlgOrPageMixinItem::SetFocus()
{
    // Takes the first enabled window that is not a static control, which passes over the label. If
    // there is none, the focus stays where it is.
    for (int i = 0; i < m_windows.GetSize(); ++i) {
        CWnd* w = CWnd::FromHandle(m_windows[i]);
        if (w && w->GetClassName().CompareNoCase("STATIC") != 0 && w->IsWindowEnabled()) {
            w->SetFocus();
            return;
        }
    }
}

void CDynDataDlgOrPageMixinItem::GetRect(CRect& rect)
{
    rect = m_windows.GetUnionRect();
}

void CDynDataDlgOrPageMixinItem::MoveBy(int dx, int dy)
{
    m_windows.OffsetWindows(dx, dy);
}

// Fits the item into columns shared with other items: the controls start at nLabelColumn and
// together fill nControlsWidth. Left edges are compared with m_nLabelWidth, so the item must still
// be at its origin, before MoveBy. Example: label width 44, edit 44 to 144, button 144 to 160,
// columns of 60 and 150. The shift is 16 and the spare width 150 - 116 = 34, so the edit becomes
// 60 to 194 and the button 194 to 210.
void CDynDataDlgOrPageMixinItem::Align(int nLabelColumn, int nControlsWidth)
{
    std::vector<HWND> controls;
    for (int i = 0; i < m_windows.GetSize(); ++i)
        if (RectOf(m_windows[i]).left >= m_nLabelWidth)
            controls.push_back(m_windows[i]);
    HWND align = nullptr;
    for (HWND h : controls)
        if (IsAlignControl(h))
            align = h;
    // With no control that may stretch, no window is moved.
    if (!align) {
        m_nLabelWidth = nLabelColumn;
        return;
    }
    CRect area;
    for (HWND h : controls) {
        const CRect r = RectOf(h);
        area.UnionRect(&area, &r);
    }
    const int spare = nControlsWidth - area.Width();
    const int shift = nLabelColumn - m_nLabelWidth;
    // Read before the loop moves anything, since the other controls are compared with the old
    // position.
    const int alignLeft = RectOf(align).left;
    for (HWND h : controls) {
        CRect r = RectOf(h);
        // The old left edge decides the side, because r is about to be shifted.
        const int before = r.left;
        r.OffsetRect(shift, 0);
        if (h == align)
            r.right += spare;
        else if (before >= alignLeft)
            r.OffsetRect(spare, 0);
        MoveTo(h, r);
    }
    m_nLabelWidth = nLabelColumn;
}

// An item that does not override this reports no changes.
BOOL CDynDataDlgOrPageMixinItem::IsChangeNotification(UINT, UINT)
{
    return FALSE;
}

void CDynDataDlgOrPageMixinItem::OnChange(UINT, WPARAM, LPARAM) {}

// With this default, Align stretches nothing.
BOOL CDynDataDlgOrPageMixinItem::IsAlignControl(HWND)
{
    return FALSE;
}

void CDynDataDlgOrPageMixinItem::AddTip(CMyToolTipCtrl* pToolTip, HWND hWnd, const CString& text)
{
    // Callers may pass a null tooltip control or window; there is then no tip.
    if (pToolTip && hWnd)
        pToolTip->AddHwndTip(hWnd, text);
}

void CDynDataDlgOrPageMixinItem::AddTips(CMyToolTipCtrl* pToolTip, int nFirstWindow) const
{
    // Callers pass 1 to leave out the label, and every window from there on gets the item's help
    // text.
    for (int i = std::max(0, nFirstWindow); i < m_windows.GetSize(); ++i)
        AddTip(pToolTip, m_windows[i], m_strHelp);
}

// ---- Texts --------------------------------------------------------------------------------

BOOL CDynDataDlgOrPageMixinTextItem::CreateLabelAndEdit(CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter,
                                                        UINT nPrototype, int nLines)
{
    // The order label, then edit is relied on elsewhere: tips, companions and alignment all find
    // the edit as m_windows[1].
    CPoint next;
    if (!CreateLabel(pMixin, hInsertAfter, next))
        return FALSE;
    DWORD extra = 0;
    if (m_dwFlags & DYN_READ_ONLY)
        extra |= ES_READONLY;
    if (m_dwFlags & DYN_DIGITS_ONLY)
        extra |= ES_NUMBER;
    const CSize proto = pMixin->GetPrototypeSize(nPrototype);
    // The prototype counts as four characters wide. With a prototype of 30 and an average of 6,
    // ten characters give 30 + 6 * 6 = 66. Small counts make it narrower, so the width is held to
    // at least 1 below.
    const int cx = int(proto.cx) + pMixin->GetAverageCharWidth() * (m_nWidthChars - 4);
    // The prototype's height already covers one line: at 20 high, with text 13 high, three lines
    // give 46.
    const int cy = int(proto.cy) + pMixin->GetTextHeight() * (nLines - 1);
    HWND h = pMixin->CreateFromPrototype(*this, nPrototype, extra, "", CRect(next, CSize(std::max(1, cx), cy)),
                                         hInsertAfter);
    if (!h)
        return FALSE;
    m_nEditID = UINT(::GetDlgCtrlID(h));
    return TRUE;
}

BOOL CDynDataDlgOrPageMixinTextItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                    HWND& hInsertAfter)
{
    if (!CreateLabelAndEdit(pMixin, hInsertAfter, IDC_DYN_EDIT, 1))
        return FALSE;
    AddTip(pToolTip, m_windows[1], m_strHelp);
    return TRUE;
}

void CDynDataDlgOrPageMixinTextItem::DoDataExchange(CDataExchange* pDX)
{
    // Being required raises a minimum of 0 to 1 but leaves a higher one: 5 stays 5. A maximum of 0
    // or less stands for 32767.
    int minimum = m_nMinLength;
    if (IsRequired() && minimum <= 0)
        minimum = 1;
    DDV_TextLength(pDX, int(m_nEditID), m_strValue, minimum, m_nMaxLength > 0 ? m_nMaxLength : 32767);
}

BOOL CDynDataDlgOrPageMixinTextItem::IsChangeNotification(UINT nCode, UINT)
{
    return nCode == EN_CHANGE;
}

BOOL CDynDataDlgOrPageMixinTextItem::IsAlignControl(HWND hWnd)
{
    // The count is checked because an item whose creation failed may hold the label alone.
    return m_windows.GetSize() > 1 && hWnd == m_windows[1];
}

BOOL CDynDataDlgOrPageMixinMultiTextItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                         HWND& hInsertAfter)
{
    // A line count of 0 or less still gives an edit of one line.
    if (!CreateLabelAndEdit(pMixin, hInsertAfter, IDC_DYN_MULTI_EDIT, std::max(1, m_nVisibleLines)))
        return FALSE;
    AddTip(pToolTip, m_windows[1], m_strHelp);
    return TRUE;
}

void CDynDataDlgOrPageMixinMultiTextItem::DoDataExchange(CDataExchange* pDX)
{
    // This limit is for the whole text. m_nMaxLength counts per line here and is checked below,
    // unlike in the single-line item.
    DDV_TextLength(pDX, int(m_nEditID), m_strValue, IsRequired() ? 1 : 0, 32767);
    // The line checks are only for a validating save; loading, or a save without validation, takes
    // the text as it is.
    if (!pDX->m_bSaveAndValidate || !IsValidatingExchange(pDX))
        return;
    CStringArray lines;
    // Empty lines at the end do not count, so two lines followed by blank ones pass a limit of
    // two.
    SplitLinesDropTrailingEmpty(m_strValue, lines);
    // A negative limit means no limit, while 0 allows only a text without lines.
    if (m_nMaxLines >= 0 && lines.GetSize() > m_nMaxLines) {
        WarningMsg(nullptr, 0, "At most %d line(s) may be given here", m_nMaxLines);
        pDX->Fail();
    }
    // Here 0 is a real limit that allows only empty lines; a negative value turns the check off.
    // Characters are counted, not bytes, so an accented letter stored in two bytes counts as one.
    if (m_nMaxLength >= 0)
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            if (Utf8CharCount(lines[i]) > m_nMaxLength) {
                WarningMsg(nullptr, 0, "Each line here may contain at most %d character(s)", m_nMaxLength);
                pDX->Fail();
            }
}

// ---- Whole numbers, dates and amounts -----------------------------------------------------

namespace {

// The companion control right after the edit, as high as the edit.
HWND CreateCompanion(CDynDataDlgOrPageMixinTextItem& item, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter,
                     UINT nPrototype)
{
    // The edit must exist already, as it gives the companion's place and height; only the width
    // comes from the prototype. The new window becomes m_windows[2], where FollowEdit looks for
    // it.
    const CRect edit = RectOf(item.m_windows[1]);
    const CSize proto = pMixin->GetPrototypeSize(nPrototype);
    return pMixin->CreateFromPrototype(item, nPrototype, 0, "",
                                       CRect(edit.right, edit.top, edit.right + proto.cx, edit.bottom), hInsertAfter);
}

// The companion keeps to the edit's top and height after a move.
void FollowEdit(CHWndArray& windows, int inset)
{
    // Fewer than three windows means that there is no companion to adjust.
    if (windows.GetSize() < 3)
        return;
    const CRect edit = RectOf(windows[1]);
    CRect r = RectOf(windows[2]);
    // Only top and bottom change: for an edit from 10 to 30, an inset of 1 gives 11 to 29.
    r.top = edit.top + inset;
    r.bottom = edit.bottom - inset;
    MoveTo(windows[2], r);
}

}  // namespace

BOOL CDynDataDlgOrPageMixinIntItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                   HWND& hInsertAfter)
{
    // Width and digits-only input are fixed by the kind of item, replacing whatever width was set
    // before.
    m_nWidthChars = 10;
    m_dwFlags |= DYN_DIGITS_ONLY;
    if (!CreateLabelAndEdit(pMixin, hInsertAfter, IDC_DYN_EDIT, 1))
        return FALSE;
    AddTip(pToolTip, m_windows[1], m_strHelp);
    // The spin control is made after the edit because it takes the edit as its buddy.
    // UDM_SETRANGE32 is used since the older UDM_SETRANGE holds only 16-bit limits.
    HWND spin = CreateCompanion(*this, pMixin, hInsertAfter, IDC_DYN_SPIN);
    if (!spin)
        return FALSE;
    ::SendMessage(spin, UDM_SETBUDDY, WPARAM(m_windows[1]), 0);
    ::SendMessage(spin, UDM_SETRANGE32, WPARAM(m_nMin), LPARAM(m_nMax));
    return TRUE;
}

void CDynDataDlgOrPageMixinIntItem::DoDataExchange(CDataExchange* pDX)
{
    DDX_IntRange(pDX, int(m_nEditID), m_nValue, m_nMin, m_nMax, IsRequired() ? UINT(DDXINT_REQUIRED) : 0u);
}

void CDynDataDlgOrPageMixinIntItem::MoveBy(int dx, int dy)
{
    // The base class moves all windows alike; the spin control is then fitted to the edit again,
    // one unit inside its top and bottom.
    CDynDataDlgOrPageMixinItem::MoveBy(dx, dy);
    FollowEdit(m_windows, 1);
}

BOOL CDynDataDlgOrPageMixinDateItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                    HWND& hInsertAfter)
{
    m_nWidthChars = 10;
    if (!CreateLabelAndEdit(pMixin, hInsertAfter, IDC_DYN_EDIT, 1))
        return FALSE;
    HWND button = CreateCompanion(*this, pMixin, hInsertAfter, IDC_DYN_CALENDAR);
    // Creation counts as failed if either the window or its attachment to m_button fails. The help
    // text goes to the button here.
    return button && m_button.Attach(pToolTip, m_strHelp, button);
}

void CDynDataDlgOrPageMixinDateItem::DestroyControls(CMyToolTipCtrl* pToolTip)
{
    // m_button lets go of the window before the base class destroys it, so the item can create its
    // controls again later, as pages do after measuring.
    m_button.DetachButton();
    CDynDataDlgOrPageMixinItem::DestroyControls(pToolTip);
}

void CDynDataDlgOrPageMixinDateItem::DoDataExchange(CDataExchange* pDX)
{
    DDX_Date(pDX, int(m_nEditID), m_value, IsRequired() ? 3u : 1u);
}

void CDynDataDlgOrPageMixinDateItem::MoveBy(int dx, int dy)
{
    CDynDataDlgOrPageMixinItem::MoveBy(dx, dy);
    FollowEdit(m_windows, 0);
}

BOOL CDynDataDlgOrPageMixinCurrencyItem::CreateControls(CMyToolTipCtrl*, CDynDataDlgOrPageMixin* pMixin,
                                                        HWND& hInsertAfter)
{
    m_nWidthChars = 10;
    if (!CreateLabelAndEdit(pMixin, hInsertAfter, IDC_DYN_EDIT, 1))
        return FALSE;
    HWND button = CreateCompanion(*this, pMixin, hInsertAfter, IDC_DYN_CALCULATOR);
    // The tooltip control is not used here: the button gets the owner window and the help text
    // itself.
    return button && m_button.Create(pMixin->GetOwnerWnd(), m_strHelp, CWnd::FromHandle(button));
}

void CDynDataDlgOrPageMixinCurrencyItem::DestroyControls(CMyToolTipCtrl* pToolTip)
{
    // As for the date, the button object is released before its window is destroyed.
    m_button.DetachButton();
    CDynDataDlgOrPageMixinItem::DestroyControls(pToolTip);
}

void CDynDataDlgOrPageMixinCurrencyItem::DoDataExchange(CDataExchange* pDX)
{
    // The item's flags say what is allowed and the exchange flags what is forbidden, so each
    // missing permission sets a flag. An optional item with only DYN_NEGATIVE_ALLOWED passes
    // currencyNoPositive alone.
    UINT flags = IsRequired() ? UINT(currencyRequired) : 0u;
    if (!(m_dwFlags & DYN_POSITIVE_ALLOWED))
        flags |= currencyNoPositive;
    if (!(m_dwFlags & DYN_NEGATIVE_ALLOWED))
        flags |= currencyNoNegative;
    DDX_Currency(pDX, int(m_nEditID), m_value, flags);
}

void CDynDataDlgOrPageMixinCurrencyItem::MoveBy(int dx, int dy)
{
    CDynDataDlgOrPageMixinItem::MoveBy(dx, dy);
    FollowEdit(m_windows, 0);
}

// ---- Yes or no ----------------------------------------------------------------------------

BOOL CDynDataDlgOrPageMixinBOOLItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                    HWND& hInsertAfter)
{
    // With radio buttons, a required answer offers two choices and an optional one a third. The
    // value exchanged is the index of the chosen button, so the order of the texts matters.
    if (m_dwFlags & DYN_YESNO_RADIO) {
        CStringArray texts;
        texts.Add(m_strChoice[0]);
        texts.Add(m_strChoice[1]);
        if (!IsRequired())
            texts.Add(m_strChoice[2]);
        CPoint next(0, 0);
        // Without a label the buttons start at the origin and are the item's first windows, which
        // is why the tips below start at 0 or 1.
        m_bHasLabel = !m_strLabel.IsEmpty();
        if (m_bHasLabel && !CreateLabel(pMixin, hInsertAfter, next))
            return FALSE;
        if (!CreateRadioGroup(*this, pMixin, hInsertAfter, texts, m_nFirstID, next))
            return FALSE;
        AddTips(pToolTip, m_bHasLabel ? 1 : 0);
        return TRUE;
    }
    // The optional form has its own prototype, as the radio form has its third choice.
    const UINT proto = IsRequired() ? IDC_DYN_CHECK : IDC_DYN_CHECK3;
    const CSize size = pMixin->GetPrototypeSize(proto);
    const int y = (m_dwFlags & DYN_LABEL_OFFSET) ? GetLabelToEditOffset() : 0;
    // The check box shows the item's label as its own text, so no separate label window is made.
    const int cx = int(size.cx) + pMixin->GetTextWidth(m_strLabel);
    HWND h = pMixin->CreateFromPrototype(*this, proto, (m_dwFlags & DYN_LEFT_TEXT) ? DWORD(BS_LEFTTEXT) : 0u,
                                         m_strLabel, CRect(0, y, cx, y + size.cy), hInsertAfter);
    if (!h)
        return FALSE;
    MoveTo(h, CRect(0, y, FitButtonWidth(h, cx), y + size.cy));
    // The same member holds the check box or the first radio button; the exchange tells them apart
    // by DYN_YESNO_RADIO.
    m_nFirstID = UINT(::GetDlgCtrlID(h));
    AddTip(pToolTip, h, m_strHelp);
    return TRUE;
}

void CDynDataDlgOrPageMixinBOOLItem::DoDataExchange(CDataExchange* pDX)
{
    if (m_dwFlags & DYN_YESNO_RADIO)
        DDX_Radio(pDX, int(m_nFirstID), m_nValue);
    else
        DDX_Check(pDX, int(m_nFirstID), m_nValue);
}

void CDynDataDlgOrPageMixinBOOLItem::Align(int nLabelColumn, int nControlsWidth)
{
    if ((m_dwFlags & DYN_YESNO_RADIO) || m_windows.GetSize() < 1) {
        CDynDataDlgOrPageMixinItem::Align(nLabelColumn, nControlsWidth);
        return;
    }
    // A check box carries its own text, so it spans both columns: with 60 and 150 it runs from 0
    // to 210.
    CRect r = RectOf(m_windows[0]);
    MoveTo(m_windows[0], CRect(0, r.top, nLabelColumn + nControlsWidth, r.bottom));
}

BOOL CDynDataDlgOrPageMixinBOOLItem::IsChangeNotification(UINT nCode, UINT)
{
    return nCode == BN_CLICKED;
}

BOOL CDynDataDlgOrPageMixinBOOLItem::IsAlignControl(HWND)
{
    // Radio buttons do not stretch, so the base class's Align leaves them in place.
    return FALSE;
}

// ---- Push buttons -------------------------------------------------------------------------

BOOL CDynDataDlgOrPageMixinPushButtonItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                          HWND& hInsertAfter)
{
    const bool ownerDrawn = (m_dwFlags & DYN_OWNER_DRAWN_BUTTON) != 0;
    const UINT proto = ownerDrawn ? IDC_DYN_PUSH_OWNER_DRAWN : IDC_DYN_PUSH;
    const CSize size = pMixin->GetPrototypeSize(proto);
    // The owner-drawn prototype leaves room for the picture beside the text.
    const int cx = int(size.cx) + pMixin->GetTextWidth(m_strLabel) + (ownerDrawn ? 20 : 0);
    HWND h = pMixin->CreateFromPrototype(*this, proto, 0, m_strLabel, CRect(0, 0, cx, size.cy), hInsertAfter);
    // The window has to be taken over by m_button before the picture and content layout can be set
    // on it.
    if (!h || !m_button.SubclassWindow(h))
        return FALSE;
    // The label is the button's own text, so the button is the item's only window here.
    m_nID = UINT(::GetDlgCtrlID(h));
    m_button.SetToolkitImage(PIC_RUN);
    m_button.SetContentLayout(COMPASS_EAST);
    AddTip(pToolTip, h, m_strHelp);
    return TRUE;
}

void CDynDataDlgOrPageMixinPushButtonItem::DestroyControls(CMyToolTipCtrl* pToolTip)
{
    // Undone before the window is destroyed, which frees m_button for a later CreateControls. The
    // check covers an item whose creation failed before the takeover.
    if (m_button.GetSafeHwnd())
        m_button.UnsubclassWindow();
    CDynDataDlgOrPageMixinItem::DestroyControls(pToolTip);
}

BOOL CDynDataDlgOrPageMixinPushButtonItem::IsChangeNotification(UINT nCode, UINT)
{
    return nCode == BN_CLICKED;
}

BOOL CDynDataDlgOrPageMixinPushButtonItem::IsAlignControl(HWND hWnd)
{
    // The button may be stretched to the full width of the controls column.
    return m_button.GetSafeHwnd() == hWnd;
}

// ---- Choices ------------------------------------------------------------------------------

BOOL CDynDataDlgOrPageMixinSelectItem::CreateControls(CMyToolTipCtrl* pToolTip, CDynDataDlgOrPageMixin* pMixin,
                                                      HWND& hInsertAfter)
{
    if (IsRadio()) {
        CPoint next(0, 0);
        // Only radio groups may go without a label; the combo form below always creates one.
        m_bHasLabel = !m_strLabel.IsEmpty();
        if (m_bHasLabel && !CreateLabel(pMixin, hInsertAfter, next))
            return FALSE;
        if (!CreateRadioGroup(*this, pMixin, hInsertAfter, m_choices, m_nFirstRadioID, next))
            return FALSE;
        AddTips(pToolTip, m_bHasLabel ? 1 : 0);
        return TRUE;
    }
    CPoint next;
    if (!CreateLabel(pMixin, hInsertAfter, next))
        return FALSE;
    m_bHasLabel = TRUE;
    // Two independent properties, selection by index and sorting, choose one of four prototypes.
    const bool byIndex = IsByIndex(), sorted = (m_dwFlags & DYN_CHOICE_SORTED) != 0;
    const UINT proto = byIndex ? (sorted ? IDC_DYN_COMBO_INDEX_SORTED : IDC_DYN_COMBO_INDEX)
                               : (sorted ? IDC_DYN_COMBO_SORTED : IDC_DYN_COMBO);
    const CSize size = pMixin->GetPrototypeSize(proto);
    const int avg = pMixin->GetAverageCharWidth();
    int cx;
    if (m_nWidthChars > 0) {
        // As with edits, the prototype counts as four characters, but a smaller count is raised to
        // four.
        cx = int(size.cx) + (std::max(m_nWidthChars, 4) - 4) * avg;
    } else {
        // With no width given, the widest choice decides: a prototype of 60, an average of 6 and a
        // widest text of 90 give 60 + 90 - 24 = 126.
        int widest = 0;
        for (INT_PTR i = 0; i < m_choices.GetSize(); ++i)
            widest = std::max(widest, pMixin->GetTextWidth(m_choices[i]));
        cx = int(size.cx) + widest - 4 * avg;
    }
    // Never narrower than the prototype: a widest text of 10 would give 46 and is raised to 60.
    cx = std::max(cx, int(size.cx));
    HWND h = pMixin->CreateFromPrototype(*this, proto, 0, "", CRect(next, CSize(cx, size.cy)), hInsertAfter);
    if (!h || !m_combo.SubclassWindow(h))
        return FALSE;
    m_nComboID = UINT(::GetDlgCtrlID(h));
    for (INT_PTR i = 0; i < m_choices.GetSize(); ++i)
        m_combo.AddItem(m_choices[i]);
    AddTip(pToolTip, h, m_strHelp);
    // The second edit holds the text that goes with the last choice. The read-only and digits-only
    // flags apply to it and not to the combo box.
    if (m_bHasOtherEdit) {
        const CSize edit = pMixin->GetPrototypeSize(IDC_DYN_EDIT);
        const CRect combo = RectOf(h);
        DWORD extra = 0;
        if (m_dwFlags & DYN_READ_ONLY)
            extra |= ES_READONLY;
        if (m_dwFlags & DYN_DIGITS_ONLY)
            extra |= ES_NUMBER;
        // The space between is half the edit's height: a combo box ending at 150 and an edit 20
        // high put the edit at 160.
        const int x = combo.right + int(edit.cy) / 2;
        const int width = int(edit.cx) + avg * (m_nOtherEditWidthChars - 4);
        HWND other =
            pMixin->CreateFromPrototype(*this, IDC_DYN_EDIT, extra, "",
                                        CRect(x, combo.top, x + std::max(1, width), combo.top + edit.cy), hInsertAfter);
        if (!other)
            return FALSE;
        m_nOtherEditID = UINT(::GetDlgCtrlID(other));
        AddTip(pToolTip, other, m_strOtherEditHelp);
    }
    return TRUE;
}

void CDynDataDlgOrPageMixinSelectItem::DestroyControls(CMyToolTipCtrl* pToolTip)
{
    // The combo box is released from m_combo while its window still exists.
    if (m_combo.GetSafeHwnd())
        m_combo.UnsubclassWindow();
    CDynDataDlgOrPageMixinItem::DestroyControls(pToolTip);
}

HWND CDynDataDlgOrPageMixinSelectItem::GetOtherEdit() const
{
    // An item without the second edit, or one whose edit was never created, gives null, and
    // callers have to check for it.
    if (!m_bHasOtherEdit || !m_nOtherEditID)
        return nullptr;
    for (int i = 0; i < m_windows.GetSize(); ++i)
        if (UINT(::GetDlgCtrlID(m_windows[i])) == m_nOtherEditID)
            return m_windows[i];
    return nullptr;
}

// Shows the text that belongs to a selection. A non-null pNotFound is a value that matches no
// choice; it is shown as it is, and the edit can be used if the last choice is selected. Otherwise
// the text stored for nIndex is shown and the edit is disabled; an index without a stored text
// leaves the old text standing.
void CDynDataDlgOrPageMixinSelectItem::ShowOtherText(int nIndex, const CString* pNotFound)
{
    HWND other = GetOtherEdit();
    if (!other)
        return;
    const int last = int(m_choices.GetSize()) - 1;
    const BOOL enable = nIndex == last && pNotFound != nullptr;
    if (pNotFound)
        ::SetWindowText(other, *pNotFound);
    else if (nIndex >= 0 && nIndex < m_otherTexts.GetSize())
        ::SetWindowText(other, m_otherTexts[nIndex]);
    // The window is only told when its state really changes.
    if ((::IsWindowEnabled(other) != FALSE) != (enable != FALSE))
        ::EnableWindow(other, enable);
}

void CDynDataDlgOrPageMixinSelectItem::DoDataExchange(CDataExchange* pDX)
{
    if (IsRadio()) {
        if (pDX->m_bSaveAndValidate) {
            DDX_Radio(pDX, int(m_nFirstRadioID), m_nSelected);
            // An index without a value, as when no button is chosen, saves an empty string.
            m_strValue = m_nSelected >= 0 && m_nSelected < m_values.GetSize() ? m_values[m_nSelected] : CString();
            return;
        }
        // On loading, a given value takes precedence over m_nSelected, which counts only when the
        // value is empty. A value that is not found ends at the first button.
        if (!m_strValue.IsEmpty())
            m_nSelected = FindStringInArray(m_values, m_strValue, FALSE);
        if (m_nSelected < 0)
            m_nSelected = 0;
        DDX_Radio(pDX, int(m_nFirstRadioID), m_nSelected);
        return;
    }
    if (IsByIndex()) {
        const int last = int(m_choices.GetSize()) - 1;
        if (pDX->m_bSaveAndValidate) {
            DDX_CBIndex(pDX, int(m_nComboID), m_nSelected);
            // On saving, the last choice stands for free text when there is a second edit, so the
            // value is what was typed there, trimmed. Other choices save their entry in m_values,
            // or an empty string if they have none.
            if (m_nSelected < 0)
                m_strValue.Empty();
            else if (m_nSelected == last && m_bHasOtherEdit)
                m_strValue = GetTrimmedWindowText(CWnd::FromHandle(GetOtherEdit()));
            else
                m_strValue = m_nSelected < m_values.GetSize() ? m_values[m_nSelected] : CString();
            return;
        }
        if (!m_strValue.IsEmpty())
            m_nSelected = FindStringInArray(m_values, m_strValue, FALSE);
        // Noted before m_nSelected is replaced, since ShowOtherText has to know that the value was
        // unknown. With three choices and an unknown value, index 2 is selected and the value
        // appears in the second edit; without that edit, index 0 is selected.
        const BOOL notFound = m_nSelected < 0;
        if (notFound)
            m_nSelected = m_bHasOtherEdit ? last : 0;
        DDX_CBIndex(pDX, int(m_nComboID), m_nSelected);
        if (m_bHasOtherEdit)
            ShowOtherText(m_nSelected, notFound ? &m_strValue : nullptr);
        return;
    }
    // Here the combo box's text is itself the value, so typed text is kept even if it is no
    // choice. The index is only looked up after saving and is negative for such text.
    DDX_CBString(pDX, int(m_nComboID), m_strValue);
    if (pDX->m_bSaveAndValidate)
        m_nSelected = FindStringInArray(m_values, m_strValue, FALSE);
}

BOOL CDynDataDlgOrPageMixinSelectItem::IsChangeNotification(UINT nCode, UINT nID)
{
    if (IsRadio())
        return nCode == BN_CLICKED;
    // Selecting another choice makes OnChange write into the second edit, which sends EN_CHANGE
    // too. Counting that code only while the last choice is selected keeps one selection from
    // being reported as two changes.
    if (m_bHasOtherEdit && nID == m_nOtherEditID)
        return nCode == EN_CHANGE && m_combo.GetSafeHwnd() && m_combo.GetCurSel() == int(m_choices.GetSize()) - 1;
    if (IsByIndex())
        return nCode == CBN_SELCHANGE;
    // This form of combo box accepts typing, so edits count as well as selections.
    return nCode == CBN_SELCHANGE || nCode == CBN_EDITCHANGE;
}

void CDynDataDlgOrPageMixinSelectItem::OnChange(UINT, WPARAM wParam, LPARAM)
{
    // Only a new selection in the combo box concerns the second edit; other notifications are
    // ignored.
    if (!IsByIndex() || !m_bHasOtherEdit || HIWORD(wParam) != CBN_SELCHANGE || LOWORD(wParam) != m_nComboID)
        return;
    const int sel = m_combo.GetCurSel();
    const int last = int(m_choices.GetSize()) - 1;
    HWND other = GetOtherEdit();
    if (!other)
        return;
    ::EnableWindow(other, sel == last);
    // For the last choice the text is left alone, so the previous choice's text remains as a start
    // for typing.
    if (sel >= 0 && sel != last && sel < m_otherTexts.GetSize())
        ::SetWindowText(other, m_otherTexts[sel]);
}

BOOL CDynDataDlgOrPageMixinSelectItem::IsAlignControl(HWND hWnd)
{
    // The combo box stretches, and the second edit to its right moves along with the spare width.
    return m_combo.GetSafeHwnd() && hWnd == m_combo.GetSafeHwnd();
}

// ---- Links to records -----------------------------------------------------------------------

BOOL CDynDataDlgOrPageMixinRefItem::CreateControls(CMyToolTipCtrl*, CDynDataDlgOrPageMixin* pMixin, HWND& hInsertAfter)
{
    CPoint next;
    if (!CreateLabel(pMixin, hInsertAfter, next))
        return FALSE;
    // Display and small button must come from the same size family. If both size flags are set,
    // wide wins.
    UINT display = IDC_DYN_LINK, small = IDC_DYN_LINK_BUTTON;
    if (m_dwFlags & DYN_LINK_WIDE) {
        display = IDC_DYN_LINK_WIDE;
        small = IDC_DYN_LINK_BUTTON_WIDE;
    } else if (m_dwFlags & DYN_LINK_NARROW) {
        display = IDC_DYN_LINK_NARROW;
        small = IDC_DYN_LINK_BUTTON_NARROW;
    }
    const CSize d = pMixin->GetPrototypeSize(display);
    const CSize b = pMixin->GetPrototypeSize(small);
    // The display stands 2 units in from the item's corner, and GetRect adds the same 2 at the
    // right and bottom, so the room is equal on all sides.
    const CRect rd(next.x + 2, next.y + 2, next.x + 2 + d.cx, next.y + 2 + d.cy);
    // The link controls draw their buttons; without them they are plain buttons.
    m_pLink = MakeDynDataRefLink();
    const DWORD plain = m_pLink ? 0u : DWORD(BS_TYPEMASK);
    HWND hDisplay = pMixin->CreateFromPrototype(*this, display, 0, "", rd, hInsertAfter, plain);
    if (!hDisplay)
        return FALSE;
    if (!pMixin->CreateFromPrototype(*this, small, 0, "...", CRect(rd.right, rd.top, rd.right + b.cx, rd.top + b.cy),
                                     hInsertAfter, plain))
        return FALSE;
    m_nLinkID = UINT(::GetDlgCtrlID(hDisplay));
    // The register's index of that title, else its index without a name.
    m_pIndex = nullptr;
    if (m_pReg) {
        // The first index with the title wins, ignoring case. The second loop runs only if none
        // matched, because its condition is already false once m_pIndex is set. Without a match in
        // either, m_pIndex stays null.
        for (int i = 0; i < m_pReg->GetIndexCount() && !m_pIndex; ++i)
            if (CRegIndex* index = m_pReg->GetIndex(i); index && index->GetTitle().CompareNoCase(m_strIndexName) == 0)
                m_pIndex = index;
        for (int i = 0; i < m_pReg->GetIndexCount() && !m_pIndex; ++i)
            if (CRegIndex* index = m_pReg->GetIndex(i); index && index->GetName().IsEmpty())
                m_pIndex = index;
    }
    m_strLinkText.Empty();
    if (!m_pLink) {
        // The program installs the record dialogs' link controls at start; a dialog run
        // without them (a test of this layer alone) keeps its record as it is.
        ::EnableWindow(hDisplay, FALSE);
        return TRUE;
    }
    // Help text and option are handed over before Setup, whose result decides whether the item
    // counts as created.
    m_pLink->SetText(m_strHelp);
    m_pLink->SetLinkOption(m_nLinkOption);
    return m_pLink->Setup(pMixin->GetOwnerWnd(), m_nLinkID, m_pReg, (m_dwFlags & DYN_LINK_STYLE_112) ? 112 : 48,
                          m_strLinkText, m_pIndex);
}

void CDynDataDlgOrPageMixinRefItem::AfterLayout(CMyToolTipCtrl*, CDynDataDlgOrPageMixin*)
{
    // Waits for the layout, because until then the display stands at a provisional place.
    if (m_pLink)
        m_pLink->PlaceControls(48);
}

void CDynDataDlgOrPageMixinRefItem::DestroyControls(CMyToolTipCtrl* pToolTip)
{
    // The link is detached while its windows exist and then dropped; CreateControls makes a new
    // one each time.
    if (m_pLink) {
        m_pLink->Detach();
        m_pLink.reset();
    }
    CDynDataDlgOrPageMixinItem::DestroyControls(pToolTip);
}

void CDynDataDlgOrPageMixinRefItem::DoDataExchange(CDataExchange* pDX)
{
    // Names the control the exchange is about, so that a failure below is tied to the link's
    // display even when no link object handles it.
    pDX->PrepareCtrl(int(m_nLinkID));
    if (m_pLink)
        m_pLink->DoDataExchange(pDX, m_dwEntry);
    // Checked after the link has stored its record, and only on a validating save, so an empty
    // link can still be loaded.
    if (pDX->m_bSaveAndValidate && IsRequired() && m_dwEntry == DWORD(ENTRY_NONE) && IsValidatingExchange(pDX)) {
        WarningMsg(nullptr, 0, "'%s' was not given; a record must be selected here", m_strLabel);
        pDX->Fail();
    }
}

void CDynDataDlgOrPageMixinRefItem::GetRect(CRect& rect)
{
    // The base class gives the bounds of the windows alone; the layout needs the free edge as
    // well.
    CDynDataDlgOrPageMixinItem::GetRect(rect);
    rect.right += 2;
    rect.bottom += 2;
}

BOOL CDynDataDlgOrPageMixinRefItem::IsChangeNotification(UINT nCode, UINT)
{
    return nCode == 1;
}

BOOL CDynDataDlgOrPageMixinRefItem::IsAlignControl(HWND hWnd)
{
    // The display follows the label as the second window. It stretches, and the small button at
    // its right edge moves along.
    return m_windows.GetSize() > 1 && hWnd == m_windows[1];
}
