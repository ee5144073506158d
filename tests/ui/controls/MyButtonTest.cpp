// The toolkit's push button: its face (picture, caption, glyphs, pushed and disabled looks),
// the layout of picture and caption, the flat button's hover frame, clicks and the popup
// protocol.
#include "platform/window/WinApp.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/PopupWnd.h"
#include "ui/controls/MyButton.h"

#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kRed = RGB(204, 0, 0);  // a square of the colour picture (26)

// The top-left corner of the colour picture's red square, (-1, -1) when it is not there.
CPoint FindRed(const CPixelReader& pixels, const RECT& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (pixels.Pixel(x, y) == kRed)
                return CPoint(x, y);
    return CPoint(-1, -1);
}

// The first and last column with ink of the colour.
std::pair<int, int> Columns(const CPixelReader& pixels, const RECT& r, COLORREF c)
{
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x)
        if (pixels.Count(CRect(x, r.top, x + 1, r.bottom), c)) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

class CRecordingButton : public CMyButton {
public:
    void OnPopupAccepted(WPARAM w, LPARAM l) override
    {
        accepted.push_back({w, l});
        EnableWithBuddies(TRUE);
    }
    void OnPopupCancelled(WPARAM, LPARAM) override
    {
        ++cancelled;
        EnableWithBuddies(TRUE);
    }
    ~CRecordingButton() override { ++destroyed; }
    std::vector<std::pair<WPARAM, LPARAM>> accepted;
    int cancelled = 0;
    static int destroyed;
};
int CRecordingButton::destroyed = 0;

// A parent that counts the clicks it hears.
class CClickCounter : public CWnd {
public:
    int clicks = 0;
    void OnClicked() { ++clicks; }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClickCounter, CWnd)
    ON_BN_CLICKED(100, &CClickCounter::OnClicked)
END_MESSAGE_MAP()

class MyButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(100, 100, 500, 300), nullptr, 0));
        ASSERT_TRUE(
            m_button.Create("Colour", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 40), &m_parent, 100));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Draws the button's face as the owner-draw message would, into a canvas.
    void Draw(CCanvas& canvas, UINT state)
    {
        DRAWITEMSTRUCT dis{ODT_BUTTON,          100, 0, ODA_DRAWENTIRE, state, m_button.m_hWnd, canvas.DC()->m_hDC,
                           RECT{0, 0, 100, 30}, 0};
        m_button.DrawItem(&dis);
    }

    CClickCounter m_parent;
    CRecordingButton m_button;
};

TEST_F(MyButtonTest, PushedFaceMovesOnePixelAndDisabledUsesTheGreyPicture)
{
    m_button.SetToolkitImage(PIC_COLOUR);
    CCanvas normal(100, 30), pushed(100, 30), disabled(100, 30);
    Draw(normal, 0);
    Draw(pushed, ODS_SELECTED);
    const CPoint at = FindRed(normal, CRect(0, 0, 100, 30));
    ASSERT_GE(at.x, 0);
    EXPECT_EQ(FindRed(pushed, CRect(0, 0, 100, 30)), at + CPoint(1, 1));
    // Picture left of the caption, the pair centred: the picture starts left of the middle.
    EXPECT_LT(at.x, 50);
    EXPECT_EQ(m_button.m_nLastItemState, UINT(ODS_SELECTED));
    // The pushed face is sunken: its top-left edge is dark, the normal one's is light.
    EXPECT_NE(pushed.Pixel(1, 1), normal.Pixel(1, 1));

    m_button.EnableWindow(FALSE);
    Draw(disabled, ODS_DISABLED);
    EXPECT_EQ(FindRed(disabled, CRect(0, 0, 100, 30)), CPoint(-1, -1));
    // The disabled picture is there, in greys, where the normal one was.
    EXPECT_GT(disabled.CountOther(CRect(at.x - 2, at.y - 2, at.x + 12, at.y + 10), GetToolkitSysColor(COLOR_BTNFACE)),
              20);
}

TEST_F(MyButtonTest, ArrangementAndPlacementOfPictureAndCaption)
{
    m_button.SetToolkitImage(PIC_COLOUR);
    CCanvas west(100, 30), zero(100, 30);
    Draw(west, 0);
    m_button.SetContentLayout(0);
    Draw(zero, 0);
    EXPECT_EQ(zero.Count(CRect(0, 0, 100, 30), kRed), west.Count(CRect(0, 0, 100, 30), kRed));
    EXPECT_EQ(FindRed(zero, CRect(0, 0, 100, 30)), FindRed(west, CRect(0, 0, 100, 30)));

    // Picture to the right of the caption.
    CCanvas east(100, 30);
    m_button.SetContentLayout(COMPASS_EAST);
    Draw(east, 0);
    EXPECT_GT(FindRed(east, CRect(0, 0, 100, 30)).x, 50);

    // A picture alone is centred; so is a caption alone.
    m_button.SetContentLayout(COMPASS_WEST);
    m_button.SetWindowText("");
    CCanvas alone(100, 30);
    Draw(alone, 0);
    const CPoint red = FindRed(alone, CRect(0, 0, 100, 30));
    EXPECT_NEAR(red.x - 2 + 8, 50, 2);  // the cell's middle
    m_button.m_content.ClearImage();
    m_button.SetWindowText("Text");
    CCanvas text(100, 30);
    Draw(text, 0);
    auto [first, last] = Columns(text, CRect(2, 2, 98, 28), GetToolkitSysColor(COLOR_BTNTEXT));
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2, 50 + 4, 4);  // the padding's margin sits before the caption
}

TEST_F(MyButtonTest, CaptionWiderThanTheRoomIsNotCentred)
{
    m_button.SetToolkitImage(PIC_COLOUR);
    m_button.SetWindowText("A caption far too wide for this small button");
    CCanvas canvas(100, 30);
    Draw(canvas, 0);
    // The picture stays at the face's left edge: no centring took place.
    EXPECT_EQ(FindRed(canvas, CRect(0, 0, 100, 30)).x, 2 + 2);
}

TEST_F(MyButtonTest, ContentLayoutByItself)
{
    CImageTextContent content;
    content.SetImage(IDB_TOOLKIT_PICTURES, TOOLKIT_PICTURE_MASK, 16, 15, ToolkitImageCode(PIC_COLOUR), -1);
    content.m_nArrangement = COMPASS_NORTH;
    // Picture above the caption, with its side in a colour of its own.
    CCanvas canvas(80, 60);
    content.Draw(canvas.DC(), CRect(0, 0, 80, 60), 0, 0, 0, "Cap", RGB(0, 0, 0), RGB(255, 255, 255), CLR_AUTOMATIC,
                 RGB(0, 0, 255));
    const CPoint red = FindRed(canvas, CRect(0, 0, 80, 60));
    ASSERT_GE(red.y, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(0, 59), RGB(255, 255, 255));
    auto [first, last] = Columns(canvas, CRect(0, red.y + 15, 80, 60), RGB(0, 0, 0));
    EXPECT_GE(first, 0);  // the caption lies below the picture
    // A negative code draws no picture (here the disabled one).
    CCanvas none(80, 60);
    content.Draw(none.DC(), CRect(0, 0, 80, 60), 0, 0, CImageTextContent::DRAW_DISABLED, "", RGB(0, 0, 0),
                 RGB(255, 255, 255), CLR_AUTOMATIC, CLR_AUTOMATIC);
    EXPECT_EQ(none.CountOther(CRect(0, 0, 80, 60), RGB(255, 255, 255)), 0);
}

TEST_F(MyButtonTest, GlyphsCornerMarkerAndDefaultFrame)
{
    const COLORREF ink = GetToolkitSysColor(COLOR_BTNTEXT);
    m_button.SetWindowText("");
    m_button.m_nGlyph = CMyButton::GLYPH_ARROW_DOWN;
    CCanvas down(100, 30), pushedDown(100, 30);
    Draw(down, 0);
    Draw(pushedDown, ODS_SELECTED);
    // A triangle pointing down: its widest row is at the top.
    int widest = -1, rows = 0, widestWidth = 0, lastWidth = 0;
    for (int y = 0; y < 30; ++y) {
        auto [f, l] = Columns(down, CRect(0, y, 100, y + 1), ink);
        if (f < 0)
            continue;
        ++rows;
        if (l - f + 1 > widestWidth) {
            widestWidth = l - f + 1;
            widest = y;
        }
        lastWidth = l - f + 1;
    }
    EXPECT_GT(rows, 3);
    EXPECT_EQ(lastWidth, 1);
    EXPECT_GT(widestWidth, 10);
    EXPECT_EQ(Columns(pushedDown, CRect(0, widest + 1, 100, widest + 2), ink).first,
              Columns(down, CRect(0, widest, 100, widest + 1), ink).first + 1);

    m_button.m_nGlyph = CMyButton::GLYPH_DOTS;
    CCanvas dots(100, 30);
    Draw(dots, 0);
    EXPECT_EQ(dots.Count(CRect(2, 2, 98, 28), ink), 12);  // three 2 x 2 squares

    m_button.m_nGlyph = 7;  // no such glyph: nothing inside the frame
    CCanvas nothing(100, 30);
    Draw(nothing, 0);
    EXPECT_EQ(nothing.CountOther(CRect(4, 4, 96, 26), GetToolkitSysColor(COLOR_BTNFACE)), 0);
    EXPECT_EQ(m_button.GetPopupPointBelow(), CPoint(0, 0));

    m_button.m_nGlyph = CMyButton::GLYPH_NONE;
    m_button.m_bCornerMarker = TRUE;
    m_button.m_crCornerMarker = RGB(0, 0, 255);
    m_button.SetDefaultFrame(TRUE);
    CCanvas marked(100, 30);
    Draw(marked, 0);
    EXPECT_EQ(marked.Count(CRect(0, 0, 100, 30), RGB(0, 0, 255)), 28);  // rows of 7, 6 ... 0 pixels
    EXPECT_EQ(marked.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(marked.Pixel(99, 29), RGB(0, 0, 0));
}

TEST_F(MyButtonTest, ItDrawsInItsWindow)
{
    m_button.SetToolkitImage(PIC_COLOUR);
    CShot shot(m_button);
    ASSERT_TRUE(shot.IsValid());
    EXPECT_GE(FindRed(shot, CRect(0, 0, 100, 30)).x, 0);
}

TEST_F(MyButtonTest, PopupsOpenBelowOrToTheRight)
{
    CRect r;
    m_button.GetWindowRect(&r);
    EXPECT_EQ(m_button.GetPopupPointBelow(), CPoint(r.left, r.bottom));
    EXPECT_EQ(m_button.GetPopupPointAbove(), CPoint(r.left, r.top));
    m_button.m_nGlyph = CMyButton::GLYPH_ARROW_RIGHT;
    EXPECT_EQ(m_button.GetPopupPointBelow(), CPoint(r.right, r.top));
    EXPECT_EQ(m_button.GetPopupPointAbove(), CPoint(r.right, r.top));
}

TEST_F(MyButtonTest, PopupResultsComeBackOnce)
{
    class CTestPopup : public CPopupWnd {};
    m_button.EnableWithBuddies(FALSE);
    auto* popup = new CTestPopup;
    ASSERT_TRUE(popup->CreatePopup(&m_button, CRect(m_button.GetPopupPointBelow(), CSize(50, 50))));
    popup->NotifyOwnerAccepted(7, 0x123456);
    popup->OnPopupAccept();  // a second answer posts nothing
    AfxPumpMessages();
    ASSERT_EQ(m_button.accepted.size(), 1u);
    EXPECT_EQ(m_button.accepted[0].first, WPARAM(7));
    EXPECT_EQ(m_button.accepted[0].second, LPARAM(0x123456));
    EXPECT_EQ(m_button.cancelled, 0);
    EXPECT_TRUE(m_button.IsWindowEnabled());
    EXPECT_EQ(CWnd::GetFocus(), &m_button);
}

TEST_F(MyButtonTest, ClicksGoToTheHandlerOrTheParent)
{
    struct CHandler : CMyButtonClickHandler {
        BOOL answer = FALSE;
        int asked = 0;
        BOOL OnClick(CMyButton*) override
        {
            ++asked;
            return answer;
        }
    } handler;
    m_button.m_pClickHandler = &handler;
    m_button.Click();
    EXPECT_EQ(handler.asked, 1);
    EXPECT_EQ(m_parent.clicks, 1);  // not handled: the parent hears it
    handler.answer = TRUE;
    m_button.Click();
    EXPECT_EQ(handler.asked, 2);
    EXPECT_EQ(m_parent.clicks, 1);
}

TEST_F(MyButtonTest, FlatButtonsShowAFrameOnlyWhileHovered)
{
    m_button.m_bFlat = TRUE;
    CCanvas idle(100, 30);
    Draw(idle, 0);
    EXPECT_EQ(idle.Pixel(0, 0), GetToolkitSysColor(COLOR_BTNFACE));  // no frame at rest
    CRect r;
    m_button.GetWindowRect(&r);
    ::SetCursorPos(r.left + 5, r.top + 5);
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_button.m_bHoverFrame);
    // Pressing the mouse, or leaving, takes the frame away.
    m_button.m_bMouseDown = TRUE;
    m_button.SendMessage(WM_TIMER, CMyButton::HOVER_TIMER);
    EXPECT_FALSE(m_button.m_bHoverFrame);
    m_button.m_bMouseDown = FALSE;
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(m_button.m_bHoverFrame);
    ::SetCursorPos(r.right + 20, r.bottom + 20);
    m_button.SendMessage(WM_TIMER, CMyButton::HOVER_TIMER);
    EXPECT_FALSE(m_button.m_bHoverFrame);
}

TEST_F(MyButtonTest, ADeleteOnDestroyButtonDeletesItself)
{
    const int before = CRecordingButton::destroyed;
    auto* b = new CRecordingButton;
    b->m_bDeleteOnDestroy = TRUE;
    ASSERT_TRUE(b->Create("x", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 10, 10), &m_parent, 101));
    b->DestroyWindow();
    EXPECT_EQ(CRecordingButton::destroyed, before + 1);
}

}  // namespace
