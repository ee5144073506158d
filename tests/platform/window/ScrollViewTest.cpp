// Scrolling views in every fixed mapping mode, forms larger than their view, views made from
// dialog templates, and drawing on windows outside their paint.
#include "platform/gdi/DC.h"
#include "platform/window/DocView.h"
#include "platform/window/ResourceData.h"
#include "platform/window/Simulate.h"
#include "platform/window/WindowDC.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// The window's picture as it would show on the screen, with its pixels at hand.
class CShot {
public:
    // The picture is taken once, here. Later drawing on the window does not alter it, so one shot
    // can serve as the reference for those taken after it.
    explicit CShot(CWnd& w) : m_bitmap(w.RenderToBitmap()), m_dc(CreateCompatibleDC(nullptr))
    {
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~CShot()
    {
        // The bitmap has to leave the DC first, since GDI does not delete a bitmap that is still
        // selected. The shot owns both handles and frees them here.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    COLORREF At(int x, int y) const { return CDC::FromHandle(m_dc)->GetPixel(x, y); }
    // Right and bottom are exclusive: CRect(0, 0, 120, 100) compares pixels up to (119, 99). An
    // empty area counts as the same.
    bool SameAs(const CShot& other, const CRect& area) const
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }

private:
    HBITMAP m_bitmap;
    HDC m_dc;
    HGDIOBJ m_old;
};

// Reads the vertical resolution; the mapping mode test uses it for both axes, so it takes pixels
// to be square.
int ScreenPixelsPerInch()
{
    CDC dc;
    dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    return dc.GetDeviceCaps(LOGPIXELSY);
}

// A view that paints white and fills one logical rectangle.
class CBoxView : public CScrollView {
public:
    // In logical units of the current mapping mode, and normalised by whoever sets it.
    CRect box;
    int paints = 0;
    void OnDraw(CDC* pDC) override
    {
        ++paints;
        CRect all;
        GetClientRect(&all);
        // The client area is known in pixels but filled in logical units. Where y grows upwards
        // the converted rectangle has its bottom below its top in value, say 0 to -156, hence the
        // NormalizeRect; the two units added on each side make up for rounding, so that no edge
        // row is left unpainted.
        pDC->DPtoLP(&all);
        CBrush paper(kPaper), ink(kInk);
        all.NormalizeRect();
        all.InflateRect(2, 2);
        pDC->FillRect(&all, &paper);
        pDC->FillRect(&box, &ink);
    }
    void PostNcDestroy() override {}  // the test owns the object
};

// Gives each test a visible 400 by 300 host window to hold its child views. The host goes away
// after the test, unless the test destroyed it already.
class ViewTest : public ::testing::Test {
protected:
    CWnd host;
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        host.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (host.IsWindow())
            host.DestroyWindow();
    }
    void Make(CWnd& view, int cx, int cy)
    {
        // The call goes through CWnd&, so a view's own Create override is what runs, while the
        // last argument comes from CWnd's default. The child gets the ID 1, which the dialog
        // template test checks later.
        ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 1));
        // Lets the messages that follow creation, such as the first paint, be handled before the
        // test looks at the view.
        AfxPumpFor(10);
    }
};

struct ModeCase {
    int mode;
    // Logical units in one inch. In MM_TEXT a unit is a pixel, so there it is the screen's
    // resolution.
    int unitsPerInch;
    int ySign;  // logical y of the surface grows this way
};

TEST_F(ViewTest, MappingModesPlaceLogicalRectanglesAfterScrolling)
{
    const int ppi = ScreenPixelsPerInch();
    // An inch is 25.4 mm: 254 tenths or 2540 hundredths of a millimetre. In all modes but MM_TEXT
    // y grows upwards, so the surface lies at negative y below its origin.
    const ModeCase cases[] = {{MM_TEXT, ppi, 1},       {MM_LOMETRIC, 254, -1},   {MM_HIMETRIC, 2540, -1},
                              {MM_LOENGLISH, 100, -1}, {MM_HIENGLISH, 1000, -1}, {MM_TWIPS, 1440, -1}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        CBoxView view;
        // The box spans one to one and a half inches from the surface's top left corner.
        int u = c.unitsPerInch;
        view.box = CRect(u, c.ySign * u, u * 3 / 2, c.ySign * u * 3 / 2);
        // With y growing upwards and u = 100 the corners are (100, -100) and (150, -150), which
        // puts top above bottom in value; normalising swaps them to -150 and -100.
        view.box.NormalizeRect();
        Make(view, 200, 150);
        // The size is given as positive numbers in each mode, whatever the sign of y. Page and
        // line are left out, so the defaults checked below apply.
        view.SetScrollSizes(c.mode, CSize(4 * u, 4 * u));

        int mode = 0;
        CSize total, page, line;
        view.GetDeviceScrollSizes(mode, total, page, line);
        EXPECT_EQ(mode, c.mode);
        // Four inches in pixels, 384 at 96 pixels per inch. One pixel is allowed for rounding
        // between units.
        EXPECT_NEAR(total.cx, 4 * ppi, 1);
        EXPECT_NEAR(total.cy, 4 * ppi, 1);
        // Without sizes of its own a page is a tenth of the surface and a line a hundredth, in
        // whole pixels: 384 gives 38 and 3.
        EXPECT_EQ(page.cy, total.cy / 10);
        EXPECT_EQ(line.cy, total.cy / 100);
        EXPECT_EQ(view.GetTotalSize(), CSize(4 * u, 4 * u));

        // The bars cover the surface in pixels, a page being what the client area shows.
        CRect client;
        view.GetClientRect(&client);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        view.GetScrollInfo(SB_VERT, &si);
        // A scroll range includes its last value, so a surface of 384 pixels runs from 0 to 383.
        // The furthest position is then nMax - nPage + 1, the surface less the client area.
        EXPECT_EQ(si.nMax, total.cy - 1);
        EXPECT_EQ(int(si.nPage), client.Height());
        view.GetScrollInfo(SB_HORZ, &si);
        EXPECT_EQ(si.nMax, total.cx - 1);
        EXPECT_EQ(int(si.nPage), client.Width());

        // OnScrollBy takes pixels in every mode and reports whether the view moved.
        // GetScrollPosition below gives the same place in logical units: in MM_LOMETRIC at 96
        // pixels per inch, 30 and 40 pixels become about 79 and -106.
        EXPECT_TRUE(view.OnScrollBy(CSize(30, 40)));
        EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(30, 40));
        CPoint logical = view.GetScrollPosition();
        EXPECT_NEAR(logical.x, 30.0 * u / ppi, 1.0);
        EXPECT_NEAR(logical.y, c.ySign * 40.0 * u / ppi, 1.0);
        AfxPumpFor(10);

        CShot shot(view);
        // The box starts one inch into the surface and is half an inch wide, now shifted by the
        // scroll of (30, 40). At 96 pixels per inch it covers 66 to 114 across and 56 to 104 down.
        // The probes keep two pixels away from its edges, so rounding in the mapping cannot change
        // their colour.
        int x0 = ppi - 30, y0 = ppi - 40, side = ppi / 2;
        EXPECT_EQ(shot.At(x0 + 2, y0 + 2), kInk);
        EXPECT_EQ(shot.At(x0 + side - 2, y0 + side - 2), kInk);
        EXPECT_EQ(shot.At(x0 - 2, y0 + 2), kPaper);
        EXPECT_EQ(shot.At(x0 + 2, y0 - 2), kPaper);
        EXPECT_EQ(shot.At(x0 + side + 2, y0 + side + 2), kPaper);

        // Scrolling back by logical position lands on the same pixels.
        view.ScrollToPosition(CPoint(0, 0));
        EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 0));
        view.ScrollToPosition(logical);
        // The logical position was itself rounded, so the way back may end one pixel off.
        EXPECT_NEAR(view.GetDeviceScrollPosition().x, 30, 1);
        EXPECT_NEAR(view.GetDeviceScrollPosition().y, 40, 1);
        view.DestroyWindow();
    }
}

TEST_F(ViewTest, ScrollCommandsStepByLinesAndPagesAndStopAtTheEnds)
{
    CBoxView view;
    Make(view, 200, 150);
    // The default steps follow from the size: 10 pixels a line and 100 a page across, 5 and 50
    // down. The positions expected below are sums of these, such as 5 + 50 = 55.
    view.SetScrollSizes(MM_TEXT, CSize(1000, 500));
    CRect client;
    view.GetClientRect(&client);
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(view.GetDeviceScrollPosition().y, 5);
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(view.GetDeviceScrollPosition().y, 55);
    view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
    EXPECT_EQ(view.GetDeviceScrollPosition().x, 100);
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // The bottom is where the last row of the surface meets the lower edge of the client area, not
    // 500 itself.
    EXPECT_EQ(view.GetDeviceScrollPosition().y, 500 - client.Height());
    // The thumb's position travels in the high word of wParam and is taken as a pixel offset.
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 123), 0);
    EXPECT_EQ(view.GetDeviceScrollPosition().y, 123);
    // Each axis is limited for itself: -50 becomes 0, and 9999 becomes the furthest position down.
    view.ScrollToPosition(CPoint(-50, 9999));
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 500 - client.Height()));
    // A turn of the wheel away from the user scrolls up, three lines a notch.
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // One notch is three lines of 5 pixels, thus 15.
    EXPECT_EQ(view.GetDeviceScrollPosition().y, 500 - client.Height() - 15);
    // With Ctrl held the view leaves the wheel alone and returns zero, so the message counts as
    // not handled.
    EXPECT_FALSE(view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0));

    // Centring keeps within the surface.
    view.CenterOnPoint(CPoint(500, 250));
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(500 - client.Width() / 2, 250 - client.Height() / 2));
    // Centring on the corner would need a negative position, which is held at 0.
    view.CenterOnPoint(CPoint(0, 0));
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 0));

    // A surface that fits shows no bars and cannot scroll.
    view.SetScrollSizes(MM_TEXT, CSize(100, 50));
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 0);
    EXPECT_FALSE(view.OnScrollBy(CSize(10, 10)));
    // Read again because the bars have gone: their strip belongs to the client area now, which is
    // back to the full 200 by 150.
    view.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 150));
    view.DestroyWindow();
}

TEST_F(ViewTest, ScaleToFitStretchesTheSurfaceOverTheClientArea)
{
    CBoxView view;
    view.box = CRect(50, 50, 100, 100);
    Make(view, 200, 100);
    // The 100 by 100 surface is stretched over 200 by 100 pixels, each axis by its own factor: x
    // doubles and y stays. The box from (50, 50) to (100, 100) thus covers pixels 100 to 200
    // across and 50 to 100 down, and x = 97 is still paper.
    view.SetScaleToFitSize(CSize(100, 100));
    AfxPumpFor(10);
    CRect client;
    view.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 100));
    CShot shot(view);
    EXPECT_EQ(shot.At(102, 52), kInk);
    EXPECT_EQ(shot.At(197, 97), kInk);
    EXPECT_EQ(shot.At(97, 52), kPaper);
    view.DestroyWindow();
}

// FillOutsideRect colours what lies beyond the surface, and nothing of it.
class COutsideView : public CBoxView {
public:
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CBrush grey(RGB(128, 128, 128));
        FillOutsideRect(pDC, &grey);
        // TRUE says that the background is done, so nothing else needs to erase it.
        return TRUE;
    }
    // Fills the surface and no more. The inherited OnDraw paints the whole client area white and
    // would cover the grey that FillOutsideRect put there.
    void OnDraw(CDC* pDC) override
    {
        CBrush ink(kInk);
        CRect all(0, 0, GetTotalSize().cx, GetTotalSize().cy);
        pDC->FillRect(&all, &ink);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COutsideView, CBoxView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(ViewTest, FillOutsideRectLeavesTheSurfaceAlone)
{
    COutsideView view;
    Make(view, 200, 150);
    // Smaller than the view both ways, which leaves a strip to the right and one below for
    // FillOutsideRect. Pixel (119, 99) is the last one of the surface.
    view.SetScrollSizes(MM_TEXT, CSize(120, 100));
    view.Invalidate();
    AfxPumpFor(10);
    CShot shot(view);
    EXPECT_EQ(shot.At(119, 99), kInk);
    EXPECT_EQ(shot.At(121, 50), RGB(128, 128, 128));
    EXPECT_EQ(shot.At(50, 101), RGB(128, 128, 128));
    view.DestroyWindow();
}

// The window's own bars for windows that scroll themselves: styles follow the bars, and
// scrolling the window moves its pixels and children but never its bars.
TEST_F(ViewTest, PlainWindowBarsAndScrollingWithChildren)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 200, 150), &host, 3));
    CRect client;
    w.GetClientRect(&client);
    // The width of the vertical bar also stands for the height of the horizontal one further down;
    // the test takes both bars to be equally thick.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_TRUE(w.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(w.GetStyle() & WS_HSCROLL);
    EXPECT_EQ(client.Size(), CSize(200 - bar, 150));

    // The range 0 to 99 holds 100 positions and a page shows 150, so there is nothing to scroll:
    // the bar goes and the style with it. The next call has 1000 positions for a page of 200,
    // which brings the horizontal bar.
    SCROLLINFO fits{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 150, 0, 0};
    w.SetScrollInfo(SB_VERT, &fits);
    EXPECT_FALSE(w.GetStyle() & WS_VSCROLL);
    SCROLLINFO wide{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 999, 200, 0, 0};
    w.SetScrollInfo(SB_HORZ, &wide);
    EXPECT_TRUE(w.GetStyle() & WS_HSCROLL);
    w.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 150 - bar));

    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(50, 40, 70, 60), &w, 4));
    // The child's corner in the client coordinates of w, so that a move by scrolling shows
    // directly.
    auto childAt = [&] {
        CRect r;
        child.GetWindowRect(&r);
        w.ScreenToClient(&r);
        return r.TopLeft();
    };
    // A rectangle scrolls pixels only; the whole area takes the children along.
    CRect strip(0, 0, 100, 30);
    w.ScrollWindow(0, -10, &strip, nullptr);
    EXPECT_EQ(childAt(), CPoint(50, 40));
    CRect uncovered;
    EXPECT_NE(w.ScrollWindowEx(-15, -10, nullptr, nullptr, nullptr, &uncovered, SW_SCROLLCHILDREN | SW_INVALIDATE),
              ERROR);
    // From (50, 40) by (-15, -10) to (35, 30). The earlier scroll of the strip left no trace in
    // the child's position.
    EXPECT_EQ(childAt(), CPoint(35, 30));
    EXPECT_FALSE(uncovered.IsRectEmpty());
    w.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 150 - bar));
    CWnd* hbar = nullptr;
    // Walks the children and keeps any that is not the child made above; a bar built as a child
    // window would end up in hbar.
    for (CWnd* c = w.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        hbar = c != &child ? c : hbar;
    EXPECT_EQ(hbar, nullptr);  // the bars are none of the window's children
    w.DestroyWindow();
}

// ---- Forms -----------------------------------------------------------------------------------

constexpr UINT IDD_BIG_FORM = 29901, IDC_NEAR = 101, IDC_FAR = 102;
// One control near the top left corner and one near the opposite corner of the 320 by 320 form, so
// that a view of 200 by 150 pixels cannot show the far one without scrolling. The table must
// outlive the registration, hence the file scope.
const AFX_DLGITEM_RES g_bigItems[] = {
    {"EDIT", "", IDC_NEAR, 5, 5, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {"EDIT", "", IDC_FAR, 250, 300, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
};
const AFX_DIALOG_RES g_bigForm{IDD_BIG_FORM, "", "Sans", 8, 400, 0, 0, 0, 320, 320, WS_CHILD, 0, g_bigItems, 2};

class CBigForm : public CFormView {
public:
    CBigForm() : CFormView(IDD_BIG_FORM) {}
    void PostNcDestroy() override {}
};

// A plain view that is a dialog template's window and never scrolls.
class CPlainFormView : public CView {
public:
    // Counts the WM_INITDIALOG messages; creating the view must cause exactly one.
    int initDialogs = 0;
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {}
    // Makes the window from the template instead of from a class name. ID, place and size come
    // from the caller, so they are applied once the window exists, and it is shown last, already
    // in its place. Of the style asked for only WS_VISIBLE is heeded; the template's own style has
    // no such bit.
    BOOL Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void*) override
    {
        if (!CreateDlg(MAKEINTRESOURCE(IDD_BIG_FORM), pParentWnd) || !ExecuteDlgInit(nullptr))
            return FALSE;
        SetDlgCtrlID(int(nID));
        SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (dwStyle & WS_VISIBLE)
            ShowWindow(SW_SHOW);
        return TRUE;
    }
    LRESULT OnInitDialog(WPARAM, LPARAM)
    {
        ++initDialogs;
        // In the Win32 dialog protocol FALSE means that the default control is not to be given the
        // focus.
        return FALSE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPlainFormView, CView)
    ON_MESSAGE(WM_INITDIALOG, &CPlainFormView::OnInitDialog)
END_MESSAGE_MAP()

CRect ChildRect(CWnd& parent, int id)
{
    // In the parent's client coordinates, where scrolling shows as a shift of the control. The
    // control must exist, as the pointer is used unchecked.
    CRect r;
    parent.GetDlgItem(id)->GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

TEST_F(ViewTest, FormLargerThanItsViewScrollsItsControls)
{
    // Has to come before the view is made, since the form finds its template by IDD_BIG_FORM.
    AfxRegisterDialogResource(&g_bigForm);
    CBigForm form;
    Make(form, 200, 150);
    CRect client;
    form.GetClientRect(&client);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    form.GetScrollInfo(SB_VERT, &si);
    ASSERT_GT(form.GetTotalSize().cy, 150);
    EXPECT_EQ(si.nMax, form.GetTotalSize().cy - 1);
    EXPECT_EQ(int(si.nPage), client.Height());
    EXPECT_GT(form.GetScrollLimit(SB_HORZ), 0);

    CRect nearBefore = ChildRect(form, IDC_NEAR);
    form.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    int down = form.GetDeviceScrollPosition().y;
    ASSERT_GT(down, 0);
    // Scrolling down by some pixels moves the control up by as many.
    EXPECT_EQ(ChildRect(form, IDC_NEAR), CRect(nearBefore) - CPoint(0, down));

    // The far control is out of sight until it takes the focus.
    CRect far = ChildRect(form, IDC_FAR);
    EXPECT_GT(far.top, client.bottom);
    form.GetDlgItem(IDC_FAR)->SetFocus();
    AfxPumpFor(10);
    far = ChildRect(form, IDC_FAR);
    EXPECT_GE(far.top, client.top);
    EXPECT_LE(far.bottom, client.bottom);
    EXPECT_LE(far.right, client.right);
    // And back: the near one comes into view again.
    form.GetDlgItem(IDC_NEAR)->SetFocus();
    AfxPumpFor(10);
    CRect nearNow = ChildRect(form, IDC_NEAR);
    EXPECT_GE(nearNow.left, client.left);
    EXPECT_GE(nearNow.top, client.top);
    // The view need not return all the way to its origin. As a scroll position is not negative,
    // the control can lie no lower than where it began.
    EXPECT_LE(nearNow.top, nearBefore.top);

    // Growing the view past the form drops the bars and brings the controls home.
    form.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    form.MoveWindow(0, 0, form.GetTotalSize().cx + 10, form.GetTotalSize().cy + 10);
    AfxPumpFor(10);
    EXPECT_EQ(form.GetDeviceScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(ChildRect(form, IDC_NEAR), nearBefore);
    EXPECT_EQ(form.GetScrollLimit(SB_VERT), 0);
    form.DestroyWindow();
}

TEST_F(ViewTest, PlainViewHostsADialogTemplateWithoutScrolling)
{
    AfxRegisterDialogResource(&g_bigForm);
    CPlainFormView view;
    Make(view, 200, 150);
    EXPECT_EQ(view.initDialogs, 1);
    // The ID Make passed in; the override sets it by hand.
    EXPECT_EQ(view.GetDlgCtrlID(), 1);
    ASSERT_NE(view.GetDlgItem(IDC_FAR), nullptr);
    CRect nearBefore = ChildRect(view, IDC_NEAR);
    CRect client;
    view.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 150));
    // The far control lies outside the client area, as in the scrolling form, but here taking the
    // focus must not move anything. It also sets the start for the Tab key below.
    view.GetDlgItem(IDC_FAR)->SetFocus();
    AfxPumpFor(10);
    EXPECT_EQ(ChildRect(view, IDC_NEAR), nearBefore);
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 0);

    // Tab goes round the controls as in a dialog; a window without controls takes no keys.
    MSG tab{view.GetDlgItem(IDC_FAR)->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(view.PreTranslateInput(&tab));
    EXPECT_EQ(CWnd::GetFocus(), view.GetDlgItem(IDC_NEAR));
    MSG letter{view.GetDlgItem(IDC_NEAR)->m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(view.PreTranslateInput(&letter));
    CWnd bare;
    ASSERT_TRUE(bare.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 6));
    MSG bareTab{bare.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(bare.PreTranslateInput(&bareTab));
    bare.DestroyWindow();
    view.DestroyWindow();
}

// The frame tells its active view when it is activated and deactivated.
class CActivationView : public CPlainFormView {
public:
    std::vector<UINT> states;
    void OnActivateFrame(UINT nState, CFrameWnd*) override { states.push_back(nState); }
};

TEST_F(ViewTest, FrameActivationReachesTheActiveView)
{
    AfxRegisterDialogResource(&g_bigForm);
    // Made with new and without a delete here: as in MFC, a frame window deletes itself once its
    // window is destroyed, so the pointer is not used after that.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame"));
    CActivationView view;
    // Called on the view's own type, whose Create has no default arguments, so the last one is
    // written out.
    ASSERT_TRUE(
        view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, AFX_IDW_PANE_FIRST, nullptr));
    // The frame passes its activation on to this view, so it has to be set before the messages go
    // out. The exact list checked below also shows that setting it reports no state by itself.
    frame->SetActiveView(&view);
    frame->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    frame->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    EXPECT_EQ(view.states, (std::vector<UINT>{WA_INACTIVE, WA_ACTIVE}));
    // The view is destroyed before the frame, so the frame must first let go of its pointer to it.
    frame->SetActiveView(nullptr);
    view.DestroyWindow();
    frame->DestroyWindow();
}

// ---- Drawing outside the paint -----------------------------------------------------------------

class CCanvas : public CWnd {
public:
    // Counts runs of OnPaint, which lets the tests tell a real repaint from the window's image
    // merely being shown again.
    int paints = 0;
    void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(40, 120, 200));
        // A yellow square over pixels 10 to 39 both ways, which gives the tests two known colours
        // to invert.
        dc.FillSolidRect(10, 10, 30, 30, RGB(250, 250, 0));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCanvas, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void InvertLine(CWnd& w, int x)
{
    CClientDC dc(&w);
    // R2_NOT inverts what is there and ignores the pen's colour, so the same line drawn twice
    // restores the pixels. LineTo leaves out its end point: rows 0 to 99 are touched.
    int old = dc.SetROP2(R2_NOT);
    dc.MoveTo(x, 0);
    dc.LineTo(x, 100);
    dc.SetROP2(old);
}

TEST_F(ViewTest, ClientContextDrawingStaysOnTheWindowAndInvertsBack)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 100), &host, 2));
    AfxPumpFor(10);
    CShot clean(canvas);
    CRect all(0, 0, 120, 100);
    ASSERT_EQ(clean.At(20, 20), RGB(250, 250, 0));

    // The first drawing brings the window's image up to date; showing it paints nothing.
    InvertLine(canvas, 20);
    // Read after the first line, because that drawing may itself cause a paint. From here on the
    // count must stand still.
    int paints = canvas.paints;
    AfxPumpFor(10);
    {
        CShot once(canvas);
        // Inverting takes each channel from 255: (250, 250, 0) gives (5, 5, 255), and the
        // background (40, 120, 200) gives (215, 135, 55). Column 21 shows that the line is one
        // pixel wide.
        EXPECT_EQ(once.At(20, 20), RGB(5, 5, 255));
        EXPECT_EQ(once.At(20, 60), RGB(215, 135, 55));
        EXPECT_EQ(once.At(21, 20), RGB(250, 250, 0));
    }
    EXPECT_EQ(canvas.paints, paints);

    InvertLine(canvas, 20);
    AfxPumpFor(10);
    EXPECT_TRUE(CShot(canvas).SameAs(clean, all));
    EXPECT_EQ(canvas.paints, paints);

    // A focus rectangle drawn twice goes away too, and so does a pattern inversion.
    CBrush pattern(RGB(0x55, 0xAA, 0x33));
    // Both operations are exclusive-ors, so a second run with the same shapes and brush undoes the
    // first.
    auto feedback = [&] {
        CClientDC dc(&canvas);
        CRect focus(5, 5, 60, 50);
        dc.DrawFocusRect(&focus);
        CBrush* old = dc.SelectObject(&pattern);
        dc.PatBlt(30, 30, 40, 40, PATINVERT);
        // The brush outlives the DC and must not stay selected in it.
        dc.SelectObject(old);
    };
    feedback();
    {
        CShot shot(canvas);
        EXPECT_FALSE(shot.SameAs(clean, all));
        // The point lies in the yellow square and in the 40 by 40 block, but not on the outline of
        // the focus rectangle. 250 ^ 0x55 is 175, 250 ^ 0xAA is 80 and 0 ^ 0x33 is 51.
        EXPECT_EQ(shot.At(35, 35), RGB(250 ^ 0x55, 250 ^ 0xAA, 0 ^ 0x33));
    }
    feedback();
    AfxPumpFor(10);
    EXPECT_TRUE(CShot(canvas).SameAs(clean, all));

    // An invalidated part is painted again; the line elsewhere stays until then.
    InvertLine(canvas, 20);
    InvertLine(canvas, 90);
    CRect left(0, 0, 50, 100);
    // Covers the line at 20 but not the one at 90. OnPaint fills the whole client area, yet the
    // paint DC is clipped to the invalid part, so the line at 90 survives.
    canvas.InvalidateRect(&left);
    canvas.UpdateWindow();
    EXPECT_GT(canvas.paints, paints);
    {
        CShot shot(canvas);
        EXPECT_EQ(shot.At(20, 20), RGB(250, 250, 0));
        EXPECT_EQ(shot.At(90, 60), RGB(215, 135, 55));
    }
    // Only this line is left to undo. The repaint has already removed the one at 20, and inverting
    // there again would bring it back.
    InvertLine(canvas, 90);
    AfxPumpFor(10);
    EXPECT_TRUE(CShot(canvas).SameAs(clean, all));

    // Measuring with a client context draws nothing and costs no paint.
    paints = canvas.paints;
    {
        CClientDC dc(&canvas);
        EXPECT_GT(dc.GetTextExtent("Cavy").cx, 0);
    }
    AfxPumpFor(10);
    EXPECT_EQ(canvas.paints, paints);
    canvas.DestroyWindow();

    // Nor on a window never drawn on outside its paint: it keeps painting as before.
    CCanvas fresh;
    ASSERT_TRUE(fresh.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 7));
    AfxPumpFor(10);
    paints = fresh.paints;
    {
        CClientDC dc(&fresh);
        dc.GetTextExtent("Cavy");
    }
    fresh.UpdateWindow();
    // The test invalidated nothing, yet exactly one more paint is expected from UpdateWindow:
    // measuring must not have switched this window over to a kept image.
    EXPECT_EQ(fresh.paints, paints + 1);
    fresh.DestroyWindow();
}

TEST_F(ViewTest, ControlDrawnOnOutsideItsPaintStillRepaintsItself)
{
    CWnd label;
    ASSERT_TRUE(label.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 30), &host, 5));
    AfxPumpFor(10);
    CShot empty(label);
    {
        CClientDC dc(&label);
        // Inverts the whole control, so that leftovers of this drawing would show at any point
        // probed later.
        dc.PatBlt(0, 0, 120, 30, DSTINVERT);
    }
    EXPECT_NE(CShot(label).At(60, 15), empty.At(60, 15));
    // The control's own repaint (its text changed) shows the control, not the old picture.
    label.SetWindowText("Agouti");
    AfxPumpFor(10);
    CShot shot(label);
    // Probes the bottom right corner, away from the start of the text, where the control shows
    // plain background both with and without a caption.
    EXPECT_EQ(shot.At(118, 28), empty.At(118, 28));
    label.DestroyWindow();
}

TEST_F(ViewTest, ScrolledViewKeepsItsClientDrawingInStep)
{
    CBoxView view;
    // An empty box leaves a plain white view, so any difference from the first shot comes from the
    // inverted square.
    view.box = CRect(0, 0, 0, 0);
    Make(view, 200, 150);
    view.SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    AfxPumpFor(10);
    CShot clean(view);
    {
        CClientDC dc(&view);
        dc.PatBlt(50, 50, 20, 20, DSTINVERT);
    }
    // Moves the content up by ten pixels, and the inverted square from y = 50 to y = 40 with it.
    // The second inversion therefore aims at 40; had the square stayed behind, black pixels would
    // be left over.
    view.OnScrollBy(CSize(0, 10));
    AfxPumpFor(10);
    {
        CClientDC dc(&view);
        dc.PatBlt(50, 40, 20, 20, DSTINVERT);
    }
    AfxPumpFor(10);
    // The area stops short of the right and lower edges, where the bars are: the vertical thumb
    // has moved and would differ from the first shot.
    EXPECT_TRUE(CShot(view).SameAs(clean, CRect(0, 0, 150, 100)));
    view.DestroyWindow();
}

}  // namespace
