// The ellipsis-text button (cut captions, colours, rich captions through the typesetter's
// drawer, clicks as messages) and the font combo box.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/ColourText.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/EllipsisTextButton.h"
#include "ui/controls/FontSelComboBox.h"

#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>

namespace {

// Judges the button by what it paints and by the counters its clicks change, and the font box by
// comparing its list with its own font table. The fixture makes a parent window and one button for
// each test; Draw calls DrawItem directly on a canvas of the button's size, and InkColumns looks
// for the caption there. Clicks go through the real windows and end in CTarget's counters.
constexpr UINT WM_TEST_CLICK = WM_USER + 77;

// Separate counters for the two routes of a click, the BN_CLICKED notification and the custom
// message, show which one was taken.
class CTarget : public CWnd {
public:
    int clicks = 0;
    int messages = 0;
    WPARAM lastW = 0;
    void OnClicked() { ++clicks; }
    LRESULT OnTestClick(WPARAM w, LPARAM)
    {
        ++messages;
        lastW = w;
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTarget, CWnd)
    ON_BN_CLICKED(100, &CTarget::OnClicked)
    ON_MESSAGE(WM_TEST_CLICK, &CTarget::OnTestClick)
END_MESSAGE_MAP()

class EllipsisTextButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 300, 200), nullptr, 0));
        m_parent.SetFont(GetToolkitFont());
        ASSERT_TRUE(m_button.Create("Agouti Silver Dutch Self Black Himalayan", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                    CRect(10, 10, 110, 30), &m_parent, 100));
    }
    void TearDown() override
    {
        // The drawer may hold references to the locals of a test that has ended, so it is cleared
        // before anything else can draw.
        SetRichCaptionDrawer(nullptr);
        m_parent.DestroyWindow();
    }
    // Scans one column at a time, leaving out two pixels on each side for the frame; the result is
    // {-1, -1} when the face is blank.
    std::pair<int, int> InkColumns(CCanvas& canvas)
    {
        int first = -1, last = -1;
        for (int x = 2; x < 98; ++x)
            if (canvas.CountOther(CRect(x, 2, x + 1, 18), GetToolkitSysColor(COLOR_BTNFACE))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
    void Draw(CCanvas& canvas)
    {
        DRAWITEMSTRUCT dis{ODT_BUTTON,          100, 0, ODA_DRAWENTIRE, 0, m_button.m_hWnd, canvas.DC()->m_hDC,
                           RECT{0, 0, 100, 20}, 0};
        m_button.DrawItem(&dis);
    }
    CTarget m_parent;
    CEllipsisTextButton m_button;
};

TEST_F(EllipsisTextButtonTest, LongCaptionsEndWithAnEllipsisInsideTheFrame)
{
    CCanvas canvas(100, 20);
    Draw(canvas);
    EXPECT_EQ(canvas.Pixel(0, 0), GetToolkitSysColor(COLOR_BTNSHADOW));  // the sunken frame
    auto [first, last] = InkColumns(canvas);
    // A blank face would give -1 and pass here; the next check rules that out, since last would be
    // -1 too.
    EXPECT_LE(first, 6);
    EXPECT_GE(last, 90);  // the cut caption fills the width ...
    EXPECT_LT(last, 98);  // ... and stays inside the frame
    m_button.SetFrame(FALSE);
    CCanvas bare(100, 20);
    Draw(bare);
    EXPECT_EQ(bare.Pixel(0, 0), GetToolkitSysColor(COLOR_BTNFACE));
}

TEST_F(EllipsisTextButtonTest, CaptionColoursFollowTheState)
{
    EXPECT_EQ(m_button.GetCaptionColour(), GetToolkitSysColor(COLOR_BTNTEXT));
    m_button.EnableWindow(FALSE);
    EXPECT_EQ(m_button.GetCaptionColour(), GetToolkitSysColor(COLOR_BTNSHADOW));
    // TRUE extends the colour to the disabled state, so it holds both now and after enabling;
    // CLR_AUTOMATIC below returns the disabled state to the system's shadow colour.
    m_button.SetTextColours(RGB(200, 0, 0), TRUE);
    EXPECT_EQ(m_button.GetCaptionColour(), RGB(200, 0, 0));
    m_button.EnableWindow(TRUE);
    EXPECT_EQ(m_button.GetCaptionColour(), RGB(200, 0, 0));
    m_button.SetDisabledTextColour(CLR_AUTOMATIC, FALSE);
    m_button.EnableWindow(FALSE);
    EXPECT_EQ(m_button.GetCaptionColour(), GetToolkitSysColor(COLOR_BTNSHADOW));
}

TEST_F(EllipsisTextButtonTest, RichCaptionsGoToTheTypesetter)
{
    CString markup, style;
    // Returning TRUE says that the caption is drawn, so the button adds no plain text of its own.
    SetRichCaptionDrawer([&](CDC*, const RECT&, LPCTSTR m, LPCTSTR s) {
        markup = m;
        style = s;
        return TRUE;
    });
    m_button.SetWindowText("Sire");
    m_button.SetTextStyle("bold");
    // Three different bytes show the order: a COLORREF keeps red in its lowest byte, here
    // 0x563412, while the tag must read red first, 123456.
    m_button.SetTextColours(RGB(0x12, 0x34, 0x56), FALSE);
    CCanvas canvas(100, 20);
    Draw(canvas);
    EXPECT_STREQ(markup, "{r#123456}Sire");
    EXPECT_STREQ(style, "bold");
    EXPECT_EQ(InkColumns(canvas).first, -1);  // the drawer drew (nothing here)
    // Without the typesetter the caption is drawn plain.
    SetRichCaptionDrawer(nullptr);
    CCanvas plain(100, 20);
    Draw(plain);
    EXPECT_GE(InkColumns(plain).first, 0);
}

TEST_F(EllipsisTextButtonTest, ClicksBecomeMessagesWhenThereIsATarget)
{
    AfxSimulateClick(m_button);
    EXPECT_EQ(m_parent.clicks, 1);
    m_button.m_hTarget = m_parent.m_hWnd;
    m_button.m_nClickMessage = WM_TEST_CLICK;
    m_button.m_wClickParam = 42;
    AfxSimulateClick(m_button);
    EXPECT_EQ(m_parent.messages, 1);
    EXPECT_EQ(m_parent.lastW, WPARAM(42));
    EXPECT_EQ(m_parent.clicks, 1);
    // A posted message waits in the queue, so the count stays at 1 until the pump delivers it.
    m_button.m_bPost = TRUE;
    AfxSimulateClick(m_button);
    EXPECT_EQ(m_parent.messages, 1);
    AfxPumpMessages();
    EXPECT_EQ(m_parent.messages, 2);
}

TEST(FontSelComboBox, ListsScalableFontsEachInItsFace)
{
    InitToolkitGlobals();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
    CFontSelComboBox all;
    ASSERT_TRUE(all.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(0, 0, 200, 200), &parent, 1));
    ASSERT_GT(all.GetCount(), 0);
    EXPECT_EQ(all.GetFontCount(), all.GetCount());
    for (int i = 0; i < all.GetCount(); ++i) {
        EXPECT_EQ(all.GetFontIndex(i), i);
        CString face;
        all.GetLBText(i, face);
        EXPECT_STREQ(face, all.GetFont(i)->lfFaceName);
    }
    // An index past the end gives 0, not -1.
    EXPECT_EQ(all.GetFontIndex(all.GetCount()), 0);

    CFontSelComboBox fixed;
    // Set before Create, because the list is filled during creation.
    fixed.m_bFixedPitchOnly = TRUE;
    ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(0, 0, 200, 200), &parent, 2));
    EXPECT_LT(fixed.GetCount(), all.GetCount());
    // The low two bits hold the pitch and the high four the font family: FIXED_PITCH | FF_MODERN
    // is 0x31, and 0x31 & 0x3 is 1, FIXED_PITCH.
    for (int i = 0; i < fixed.GetCount(); ++i)
        EXPECT_EQ(fixed.GetFont(i)->lfPitchAndFamily & 0x3, FIXED_PITCH) << fixed.GetFont(i)->lfFaceName;

    // An entry draws its name.
    CCanvas canvas(200, 20);
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, 1, 0, ODA_DRAWENTIRE, 0, all.m_hWnd, canvas.DC()->m_hDC, RECT{0, 0, 200, 20}, 0};
    all.DrawItem(&dis);
    EXPECT_GT(canvas.CountOther(CRect(0, 0, 200, 20), GetToolkitSysColor(COLOR_WINDOW)), 10);
    parent.DestroyWindow();
}

}  // namespace
