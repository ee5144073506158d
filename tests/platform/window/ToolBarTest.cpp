// Tool bars: loading from the resources, the control's messages, the customisation dialog
// with its notifications, saved layouts, and docking on the frame with saved bar states.
#include "platform/base/ResourceBytes.h"
#include "platform/base/Settings.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Frame.h"
#include "platform/window/ResourceData.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ToolBarTestIds.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// Called once for the ToolBarTest suite, and again by the resource test at the end, which has no
// fixture to do it.
void RegisterToolBarTestResources();

namespace {

// Counts the pixels of a colour inside a rectangle of a rendered window.
int CountPixels(const CDib& dib, const CRect& r, COLORREF colour)
{
    // Adds up comparisons, each worth 0 or 1. The right and bottom edges are left out, as usual
    // for a CRect, so a 23 by 22 cell looks at 506 pixels.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += dib.GetPixel(x, y) == colour;
    return n;
}

// Gives a picture of the window that can be read pixel by pixel. It returns a value, so a failed
// conversion is reported with EXPECT and the picture comes back regardless.
CDib Render(CWnd& w)
{
    CDib dib;
    HBITMAP bm = w.RenderToBitmap();
    EXPECT_TRUE(dib.FromBitmap(bm));
    // The bitmap handle is this function's to free, once its content is in dib.
    DeleteObject(bm);
    return dib;
}

// A bar that answers the customisation notifications from its table of every button, as the
// program's own bars do; it logs what it is asked.
class CTestToolBar : public CToolBar {
public:
    // An id of 0 stands for a separator; data ends up as the button's dwData.
    struct Entry {
        UINT id;
        BYTE style;
        DWORD_PTR data;
        const char* caption;
    };
    std::vector<Entry> table;
    // Notification codes in the order they came in; tests clear it just before the part they want
    // to check.
    std::vector<UINT> log;
    // The command the bar turns down when asked whether it may be inserted.
    UINT refuseInsert = 0;
    // When FALSE the bar leaves a reset alone, and the control has to bring back the buttons it
    // had when the dialog opened.
    BOOL resetRebuilds = TRUE;

    void SetTable(std::vector<Entry> t) { table = std::move(t); }
    // Turns the table into control buttons, numbering the pictures over real buttons and skipping
    // separators. One, Two, separator, Three get the pictures 0, 1, 0 and 2, which matches how a
    // bar loaded from the resources is numbered.
    std::vector<TBBUTTON> TableButtons() const
    {
        std::vector<TBBUTTON> out;
        int image = 0;
        for (const Entry& e : table) {
            TBBUTTON b{};
            b.idCommand = int(e.id);
            b.fsStyle = e.style;
            b.fsState = TBSTATE_ENABLED;
            b.iBitmap = e.id ? image++ : 0;
            b.dwData = e.data;
            // No text is attached; captions travel by TBN_GETBUTTONINFO instead.
            b.iString = -1;
            out.push_back(b);
        }
        return out;
    }
    // The order on the bar as command ids, with 0 for a separator, so that a layout can be
    // compared in one line.
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < GetCount(); ++i)
            ids.push_back(GetItemID(i));
        return ids;
    }

protected:
    void OnNotify(NMHDR* hdr, LRESULT* result)
    {
        // Logged before the switch, so codes without a case of their own are noted too.
        log.push_back(hdr->code);
        // NMHDR is the first member of NMTOOLBAR, which makes the cast work. Fields beyond the
        // header are read only in the cases that need them.
        auto* nm = reinterpret_cast<NMTOOLBAR*>(hdr);
        switch (hdr->code) {
        case TBN_GETBUTTONINFO: {
            std::vector<TBBUTTON> all = TableButtons();
            *result = FALSE;
            // The control asks by index, counting up. The first index past the table is answered
            // FALSE, which ends the asking: five entries mean six questions.
            if (nm->iItem >= 0 && size_t(nm->iItem) < all.size()) {
                nm->tbButton = all[size_t(nm->iItem)];
                // The value is held back from this answer, although the table has one.
                nm->tbButton.dwData = 0;
                // snprintf keeps to the size the control gave and cuts a caption that is too long.
                std::snprintf(nm->pszText, size_t(nm->cchText), "%s", table[size_t(nm->iItem)].caption);
                *result = TRUE;
            }
            break;
        }
        case TBN_QUERYINSERT:
            *result = UINT(nm->tbButton.idCommand) != refuseInsert;
            break;
        case TBN_QUERYDELETE:
            *result = TRUE;
            break;
        case TBN_RESET:
            if (resetRebuilds) {
                CToolBarCtrl& c = GetToolBarCtrl();
                // Deleting at index 0 moves the rest down, so the same index works until the bar
                // is empty; the count is read just once, before it starts to shrink.
                for (int n = c.GetButtonCount(); n > 0; --n)
                    c.DeleteButton(0);
                std::vector<TBBUTTON> all = TableButtons();
                c.AddButtons(int(all.size()), all.data());
            }
            break;
        default:
            break;
        }
    }
    DECLARE_MESSAGE_MAP()
};
// Reflection brings a notification meant for the parent back to the bar that sent it. TBN_DROPDOWN
// is not in this list and so goes on to the frame.
BEGIN_MESSAGE_MAP(CTestToolBar, CToolBar)
    ON_NOTIFY_REFLECT(TBN_GETBUTTONINFO, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_BEGINADJUST, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_INITCUSTOMIZE, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_ENDADJUST, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_QUERYINSERT, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_QUERYDELETE, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_TOOLBARCHANGE, &CTestToolBar::OnNotify)
    ON_NOTIFY_REFLECT(TBN_RESET, &CTestToolBar::OnNotify)
END_MESSAGE_MAP()

// The frame hears what the bars do not take themselves: commands and drop-downs.
class CBarFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    std::vector<std::pair<UINT, DWORD_PTR>> dropDowns;  // command, the button's value
    // The button's place as the notification gave it, where a menu would be opened.
    CRect dropRect;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // lParam is set when a command comes from a control. A menu command, such as the
        // ID_VIEW_TOOLBAR sent in the docking test with lParam 0, falls through to CFrameWnd.
        if (lParam && LOWORD(wParam) >= ID_TB_ONE && LOWORD(wParam) <= ID_TB_FOUR) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    // Notes the command, its value and its place for each drop-down. The value is not taken from
    // the notification but asked of the bar.
    void OnDropDown(NMHDR* hdr, LRESULT* result)
    {
        auto* nm = reinterpret_cast<NMTOOLBAR*>(hdr);
        // A window that is not a CToolBar makes the cast null, and the value is then logged as 0.
        auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandle(hdr->hwndFrom));
        TBBUTTONINFO info{sizeof info, TBIF_LPARAM, 0, 0, 0, 0, 0, 0, nullptr, 0};
        // GetButtonInfo returns the button's index, or -1 when there is no such command, so an
        // answer of 0 is a success.
        DWORD_PTR data = bar && bar->GetToolBarCtrl().GetButtonInfo(nm->iItem, &info) >= 0 ? info.lParam : 0;
        dropDowns.emplace_back(UINT(nm->iItem), data);
        dropRect = nm->rcButton;
        *result = TBDDRET_DEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};
// Drop-downs are heard from the bar with the id AFX_IDW_TOOLBAR; the second bar in some tests has
// the id 90 and is not covered.
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, &CBarFrame::OnDropDown)
END_MESSAGE_MAP()

struct ToolBarTest : testing::Test {
    CBarFrame* frame = nullptr;
    CTestToolBar bar;
    // Runs once ahead of the suite's tests, since the resources are the same for all of them.
    static void SetUpTestSuite() { RegisterToolBarTestResources(); }
    void SetUp() override
    {
        frame = new CBarFrame;  // frames delete themselves when their window goes
        ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Destroying the window also frees the frame object, so the pointer must not be used after
        // this.
        if (frame && frame->IsWindow())
            frame->DestroyWindow();
        // Hooks set in these tests may refer to locals of the test body, which are gone by now.
        AfxSetDialogDriverHook(nullptr);
    }
    // The bar's buttons as ids, separators 0.
    std::vector<UINT> Ids() const { return bar.Ids(); }
};

TEST_F(ToolBarTest, LoadsButtonsAndPicturesFromTheResources)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    EXPECT_EQ(Ids(), (std::vector<UINT>{ID_TB_ONE, ID_TB_TWO, 0, ID_TB_THREE, ID_TB_FOUR}));
    // Pictures are numbered over the buttons, separators left out; buttons are 7 pixels larger.
    UINT id, style;
    int image;
    bar.GetButtonInfo(3, id, style, image);
    // The button at index 3 comes after one separator, so it shows picture 2.
    EXPECT_EQ(image, 2);
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_SEPARATOR);
    // The cells are 16 by 15, so the button is 16 + 7 = 23 wide and 15 + 7 = 22 high, packed with
    // the width in the low word.
    EXPECT_EQ(bar.GetToolBarCtrl().GetButtonSize(), DWORD(MAKELONG(23, 22)));

    AfxPumpFor(20);
    CDib shown = Render(bar);
    // Index 2 is missing because it is the separator and has no picture.
    struct Case {
        int index;
        COLORREF colour;
    } cases[] = {{0, RGB(0xC0, 0, 0)}, {1, RGB(0, 0xA0, 0)}, {3, RGB(0, 0, 0xC0)}, {4, RGB(0xC0, 0xC0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CRect r;
        bar.GetItemRect(c.index, &r);
        // At least this size, as a bar may give a button more room than it needs.
        EXPECT_GE(r.Width(), 23);
        EXPECT_GE(r.Height(), 22);
        // The whole cell shows, but for its magenta corner, which is transparent.
        EXPECT_EQ(CountPixels(shown, r, c.colour), 16 * 15 - 9);
        // Nine pixels of the cell are magenta. They must let the bar show through, which leaves 16
        // * 15 - 9 = 231 pixels in the cell's own colour and none in magenta.
        EXPECT_EQ(CountPixels(shown, r, RGB(255, 0, 255)), 0);
    }

    // A bar without its pictures, or one that does not exist, loads nothing.
    EXPECT_FALSE(bar.LoadToolBar(IDR_TEST_BAR_NO_PICTURES));
    EXPECT_FALSE(bar.LoadToolBar(9999));
    EXPECT_FALSE(bar.LoadBitmap(9999));
    // The failed loads must not have emptied the bar: its four buttons and one separator are still
    // there.
    EXPECT_EQ(bar.GetCount(), 5);
}

TEST_F(ToolBarTest, LargeAndSmallBarsOfTheProgramsSizesLoad)
{
    // One bar with few large pictures and one with many small ones, built in memory instead of
    // drawn by hand.
    struct Case {
        UINT id;
        int count, width, height;
    } cases[] = {{9201, 38, 48, 51}, {9202, 82, 16, 15}};
    // Kept for the run: the registry holds the bytes by pointer.
    static std::map<UINT, std::vector<BYTE>> layouts, pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Every fifth entry is a separator; picture k is coloured after k.
        std::vector<BYTE>& layout = layouts[c.id];
        // Writes a 16-bit value low byte first: 42006 is 0xA416 and is stored as 0x16, 0xA4.
        auto word = [&layout](int v) {
            layout.push_back(BYTE(v & 0xFF));
            layout.push_back(BYTE(v >> 8));
        };
        // The header of the layout: version 1, cell width, cell height and the number of entries.
        word(1), word(c.width), word(c.height), word(c.count);
        int images = 0;
        for (int i = 0; i < c.count; ++i) {
            // Entries 4, 9, 14 and so on separate. With 38 entries that makes 7 separators and 31
            // pictures, with 82 it makes 16 and 66.
            bool sep = i % 5 == 4;
            word(sep ? 0 : 42000 + i);
            images += !sep;
        }
        CDib strip;
        // All the pictures sit side by side in one strip: 31 cells of 48 pixels are 1488 wide.
        ASSERT_TRUE(strip.Create(images * c.width, c.height));
        for (int k = 0; k < images; ++k)
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    strip.GetRow(y)[k * c.width + x] = 0xFF0000C8u | uint32_t(4 * k) << 8;  // 0xAARRGGBB
        ASSERT_TRUE(SavePictureData(pictures[c.id], EPictureFormat::Png, strip, nullptr));
        // The layout must be complete before this call. Growing the vector later could move its
        // bytes and leave the registry with a stale pointer.
        ASSERT_TRUE(AfxRegisterResourceBytes(AFX_RESOURCE_TOOLBAR, c.id, layout.data(), layout.size()));
        ASSERT_TRUE(AfxRegisterResourceBytes(AFX_RESOURCE_BITMAP, c.id, pictures[c.id].data(), pictures[c.id].size()));

        ASSERT_TRUE(bar.LoadToolBar(c.id));
        EXPECT_EQ(bar.GetCount(), c.count);
        // The same 7 pixels as on the ordinary bar: 55 by 58 for the large cells, 23 by 22 for the
        // small ones.
        EXPECT_EQ(bar.GetToolBarCtrl().GetButtonSize(), DWORD(MAKELONG(c.width + 7, c.height + 7)));
        AfxPumpFor(20);
        CDib shown = Render(bar);
        // Button 6 shows picture 5 (one separator before it).
        CRect r;
        bar.GetItemRect(6, &r);
        EXPECT_EQ(bar.GetItemID(6), UINT(42006));
        EXPECT_GE(r.Width(), c.width + 7);
        // These pictures have no transparent part, so every pixel counts: 48 * 51 = 2448 or 16 *
        // 15 = 240. Picture 5 has green 4 * 5 = 20, so a neighbour drawn by mistake would not
        // match.
        EXPECT_EQ(CountPixels(shown, r, RGB(0, 4 * 5, 200)), c.width * c.height);
    }
}

TEST_F(ToolBarTest, ControlMessagesKeepButtonsStatesAndValues)
{
    CToolBarCtrl& c = bar.GetToolBarCtrl();
    // The pictures come out as 0 for One, 1 for Two and 2 for Three, which is why Four below is
    // given picture 3.
    bar.SetTable({{ID_TB_ONE, BTNS_BUTTON, 0, "One"},
                  {0, BTNS_SEP, 0, ""},
                  {ID_TB_TWO, BTNS_CHECK, 0, "Two"},
                  {ID_TB_THREE, BTNS_DROPDOWN, 77, "Three"}});
    std::vector<TBBUTTON> all = bar.TableButtons();
    ASSERT_TRUE(c.AddButtons(int(all.size()), all.data()));
    TBBUTTON four{3, ID_TB_FOUR, TBSTATE_ENABLED, BTNS_BUTTON, {}, 99, -1};
    // Inserting at 1 puts Four in front of the separator and moves the rest up by one.
    ASSERT_TRUE(c.InsertButton(1, &four));
    EXPECT_EQ(Ids(), (std::vector<UINT>{ID_TB_ONE, ID_TB_FOUR, 0, ID_TB_TWO, ID_TB_THREE}));
    EXPECT_EQ(c.GetButtonCount(), 5);
    EXPECT_EQ(int(c.CommandToIndex(ID_TB_TWO)), 3);
    EXPECT_EQ(int(c.CommandToIndex(12345)), -1);
    TBBUTTON got{};
    ASSERT_TRUE(c.GetButton(1, &got));
    EXPECT_EQ(got.dwData, DWORD_PTR(99));
    EXPECT_EQ(got.iBitmap, 3);
    // Five buttons have the indexes 0 to 4, so 5 is the first that must fail.
    EXPECT_FALSE(c.GetButton(5, &got));
    EXPECT_FALSE(c.DeleteButton(7));

    // States by command.
    EXPECT_TRUE(c.EnableButton(ID_TB_ONE, FALSE));
    EXPECT_FALSE(c.IsButtonEnabled(ID_TB_ONE));
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    // A disabled button cannot be pressed, and the press reports that.
    EXPECT_FALSE(bar.PressButton(ID_TB_ONE));
    EXPECT_TRUE(c.CheckButton(ID_TB_TWO));
    EXPECT_TRUE(c.IsButtonChecked(ID_TB_TWO));
    EXPECT_TRUE(c.HideButton(ID_TB_FOUR));
    EXPECT_TRUE(c.IsButtonHidden(ID_TB_FOUR));
    // Hiding adds a bit and leaves the enabled one in place, so the button can later return as it
    // was.
    EXPECT_EQ(c.GetState(ID_TB_FOUR), TBSTATE_ENABLED | TBSTATE_HIDDEN);
    EXPECT_FALSE(c.EnableButton(12345));
    EXPECT_EQ(c.GetState(12345), -1);

    // Button information: a drop-down gets its value and style as the program's tables set them.
    TBBUTTONINFO info{sizeof info, TBIF_STYLE | TBIF_LPARAM, 0, 0, 0, 0, 0, 0, nullptr, 0};
    // The return value is the index, 0 for the first button, and so must not be read as a failure.
    EXPECT_EQ(c.GetButtonInfo(ID_TB_ONE, &info), 0);
    // The style just read is extended, not replaced, so whatever the button had is kept. The plain
    // button style adds no bits, so the result reads back as BTNS_DROPDOWN alone.
    info.fsStyle |= BTNS_DROPDOWN;
    info.lParam = 33213;
    ASSERT_TRUE(c.SetButtonInfo(ID_TB_ONE, &info));
    char text[16] = "";
    TBBUTTONINFO read{
        sizeof read,     TBIF_STYLE | TBIF_LPARAM | TBIF_COMMAND | TBIF_IMAGE | TBIF_TEXT, 0, 0, 0, 0, 0, 0, text,
        int(sizeof text)};
    EXPECT_EQ(c.GetButtonInfo(ID_TB_ONE, &read), 0);
    EXPECT_EQ(read.fsStyle, BTNS_DROPDOWN);
    EXPECT_EQ(read.lParam, DWORD_PTR(33213));
    EXPECT_EQ(read.idCommand, int(ID_TB_ONE));
    // The button was added without a string, so asking for its text gives an empty one.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(c.GetButtonInfo(12345, &read), -1);
    // With TBIF_BYINDEX the first argument is a position and no longer a command: 3 is where Two
    // stands.
    read.dwMask = TBIF_BYINDEX | TBIF_COMMAND;
    EXPECT_EQ(c.GetButtonInfo(3, &read), 3);
    EXPECT_EQ(read.idCommand, int(ID_TB_TWO));
    // One was disabled above and has to be enabled again before it can be pressed below.
    EXPECT_TRUE(c.EnableButton(ID_TB_ONE));

    // Drop-downs: without the extended style the whole button asks for the menu; with it only
    // the arrow does, and the button itself gives its command.
    EXPECT_EQ(c.GetExtendedStyle(), 0u);
    // The press raises a drop-down, not a command, and the frame reads back the value 33213 set a
    // moment ago.
    EXPECT_TRUE(bar.PressButton(ID_TB_ONE));
    ASSERT_EQ(frame->dropDowns.size(), 1u);
    EXPECT_EQ(frame->dropDowns[0], std::make_pair(UINT(ID_TB_ONE), DWORD_PTR(33213)));
    EXPECT_TRUE(frame->commands.empty());
    c.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    EXPECT_EQ(c.GetExtendedStyle(), DWORD(TBSTYLE_EX_DRAWDDARROWS));
    // Lets the bar take up the new style before its buttons are pressed again.
    AfxPumpFor(20);
    EXPECT_TRUE(bar.PressButton(ID_TB_ONE));
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_TB_ONE});
    // The value 77 comes from the table entry, unlike the one of the first button, which was set
    // through SetButtonInfo.
    EXPECT_TRUE(bar.PressDropDown(ID_TB_THREE));
    ASSERT_EQ(frame->dropDowns.size(), 2u);
    EXPECT_EQ(frame->dropDowns[1], std::make_pair(UINT(ID_TB_THREE), DWORD_PTR(77)));
    CRect r;
    ASSERT_TRUE(c.GetRect(ID_TB_THREE, &r));
    // The rectangle in the notification has to be the one the control itself gives for the button.
    EXPECT_EQ(frame->dropRect, r);
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_FALSE(bar.PressDropDown(ID_TB_TWO));  // not a drop-down
    // A check button toggles as it is pressed.
    EXPECT_TRUE(bar.PressButton(ID_TB_TWO));
    // Two was checked further up, so this press must clear it.
    EXPECT_FALSE(c.IsButtonChecked(ID_TB_TWO));

    // Moving and deleting.
    ASSERT_TRUE(c.MoveButton(0, 4));
    // One went from the front to the end, and the other four each moved down a place.
    EXPECT_EQ(Ids(), (std::vector<UINT>{ID_TB_FOUR, 0, ID_TB_TWO, ID_TB_THREE, ID_TB_ONE}));
    ASSERT_TRUE(c.DeleteButton(0));
    EXPECT_EQ(Ids(), (std::vector<UINT>{0, ID_TB_TWO, ID_TB_THREE, ID_TB_ONE}));
}

TEST_F(ToolBarTest, CustomisingSendsTheNotificationsAndRespectsRefusals)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    // The table's order matters here: the dialog lists the available buttons in this order, not in
    // the order they were taken off.
    bar.SetTable({{ID_TB_ONE, 0, 0, "One"},
                  {ID_TB_TWO, 0, 0, "Two"},
                  {0, BTNS_SEP, 0, ""},
                  {ID_TB_THREE, 0, 0, "Three"},
                  {ID_TB_FOUR, 0, 0, "Four"}});
    CToolBarCtrl& c = bar.GetToolBarCtrl();
    // The higher index goes first, so that Two is still at 1 when its turn comes.
    c.DeleteButton(4);  // Four
    c.DeleteButton(1);  // Two
    ASSERT_EQ(Ids(), (std::vector<UINT>{ID_TB_ONE, 0, ID_TB_THREE}));
    bar.refuseInsert = ID_TB_FOUR;

    using Texts = std::vector<CString>;
    // Counted outside the hook: if the dialog did not show, none of the checks inside would run
    // and the test could pass unnoticed.
    int driven = 0;
    AfxSetDialogDriverHook([&](CDialogDriver& d) {
        ++driven;
        ASSERT_EQ(d.GetKind(), CDialogDriver::ToolBarCustomize);
        // A separator is on offer first, followed by the table's buttons that are not on the bar.
        EXPECT_EQ(d.GetAvailableButtons(), (Texts{"Separator", "Two", "Four"}));
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"One", "Separator", "Three"}));
        // Two goes to the end.
        bar.log.clear();
        ASSERT_TRUE(d.SelectAvailable(1));
        // With no current button chosen, the added one is put at the end.
        ASSERT_TRUE(d.SelectCurrent(-1));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_ADD));
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"One", "Separator", "Three", "Two"}));
        EXPECT_EQ(d.GetAvailableButtons(), (Texts{"Separator", "Four"}));
        // The bar refuses Four.
        ASSERT_TRUE(d.SelectAvailable(1));
        // The refusal shows as a failed click, and both lists stay as they were.
        EXPECT_FALSE(d.Click(AFX_ID_CUSTOMIZE_ADD));
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"One", "Separator", "Three", "Two"}));
        // A separator goes in front of the chosen button.
        ASSERT_TRUE(d.SelectAvailable(0));
        ASSERT_TRUE(d.SelectCurrent(3));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_ADD));
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"One", "Separator", "Three", "Separator", "Two"}));
        // One comes off and is available again; Two moves up.
        ASSERT_TRUE(d.SelectCurrent(0));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_REMOVE));
        // One returns ahead of Four, its place in the table.
        EXPECT_EQ(d.GetAvailableButtons(), (Texts{"Separator", "One", "Four"}));
        // With One gone the list is Separator, Three, Separator, Two, so index 3 is Two. Moving it
        // up swaps it with the separator.
        ASSERT_TRUE(d.SelectCurrent(3));
        EXPECT_TRUE(d.Click(AFX_ID_CUSTOMIZE_MOVEUP));
        EXPECT_EQ(d.GetCurrentButtons(), (Texts{"Separator", "Three", "Two", "Separator"}));
        EXPECT_FALSE(d.SelectCurrent(9));
        EXPECT_TRUE(d.Click(IDCLOSE));
    });
    bar.log.clear();
    c.Customize();
    EXPECT_EQ(driven, 1);
    // The log was cleared inside the step, so the opening is not in it. Adding Two gives a query
    // and a change, the refused Four a query alone, the separator a query and a change, removing
    // One a delete query and a change, and the move only a change.
    EXPECT_EQ(bar.log, (std::vector<UINT>{TBN_QUERYINSERT, TBN_TOOLBARCHANGE, TBN_QUERYINSERT, TBN_QUERYINSERT,
                                          TBN_TOOLBARCHANGE, TBN_QUERYDELETE, TBN_TOOLBARCHANGE, TBN_TOOLBARCHANGE,
                                          TBN_ENDADJUST}));
    // The changes are made on the bar itself and stay after the dialog has closed.
    EXPECT_EQ(Ids(), (std::vector<UINT>{0, ID_TB_THREE, ID_TB_TWO, 0}));
    // Two keeps its own picture.
    UINT id, style;
    int image;
    bar.GetButtonInfo(2, id, style, image);
    // Two was the second picture of the strip and keeps number 1, even though it was taken off and
    // put back elsewhere.
    EXPECT_EQ(image, 1);

    // The opening: the owner is told, then asked for its buttons until it has no more.
    AfxSetDialogDriverHook([](CDialogDriver& d) { d.Click(IDCLOSE); });
    bar.log.clear();
    c.Customize();
    // The five entries of the table need six questions; the sixth is the one answered FALSE.
    EXPECT_EQ(bar.log, (std::vector<UINT>{TBN_BEGINADJUST, TBN_INITCUSTOMIZE, TBN_GETBUTTONINFO, TBN_GETBUTTONINFO,
                                          TBN_GETBUTTONINFO, TBN_GETBUTTONINFO, TBN_GETBUTTONINFO, TBN_GETBUTTONINFO,
                                          TBN_ENDADJUST}));
}

TEST_F(ToolBarTest, ResetRestoresTheOwnersButtonsOrTheOpeningOnes)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    bar.SetTable({{ID_TB_ONE, 0, 0, "One"}, {0, BTNS_SEP, 0, ""}, {ID_TB_FOUR, 0, 0, "Four"}});
    using Texts = std::vector<CString>;
    for (BOOL ownerRebuilds : {TRUE, FALSE}) {
        SCOPED_TRACE(ownerRebuilds);
        bar.resetRebuilds = ownerRebuilds;
        // In the second round this is the owner's list from the first, One, separator and Four,
        // not the five entries loaded from the resources.
        std::vector<UINT> before = Ids();
        AfxSetDialogDriverHook([&](CDialogDriver& d) {
            // One entry is taken off first, so that the reset has something to undo.
            ASSERT_TRUE(d.SelectCurrent(0));
            ASSERT_TRUE(d.Click(AFX_ID_CUSTOMIZE_REMOVE));
            bar.log.clear();
            ASSERT_TRUE(d.Click(AFX_ID_CUSTOMIZE_RESET));
            // The owner is told of the reset and then of the change, whether it rebuilt the bar or
            // not.
            EXPECT_EQ(bar.log, (std::vector<UINT>{TBN_RESET, TBN_TOOLBARCHANGE}));
            if (ownerRebuilds) {
                EXPECT_EQ(d.GetCurrentButtons(), (Texts{"One", "Separator", "Four"}));
            }
            d.Click(IDCLOSE);
        });
        bar.GetToolBarCtrl().Customize();
        if (!ownerRebuilds) {
            EXPECT_EQ(Ids(), before);
        } else {
            EXPECT_EQ(Ids(), (std::vector<UINT>{ID_TB_ONE, 0, ID_TB_FOUR}));
        }
    }
}

TEST_F(ToolBarTest, SavedLayoutsComeBackAndDamagedOnesAreRefused)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    bar.SetTable({{ID_TB_ONE, 0, 0, "One"},
                  {ID_TB_TWO, 0, 0, "Two"},
                  {0, BTNS_SEP, 0, ""},
                  {ID_TB_THREE, 0, 0, "Three"},
                  {ID_TB_FOUR, BTNS_DROPDOWN, 33165, "Four"}});
    CToolBarCtrl& c = bar.GetToolBarCtrl();
    const char* key = "Software\\Pedivar\\FrameState_test";
    c.DeleteButton(0);
    c.MoveButton(0, 3);  // Two, Sep, Three, Four -> Sep, Three, Four, Two
    ASSERT_TRUE(c.SaveRestore(TRUE, HKEY_CURRENT_USER, key, "Toolbar"));
    // An id of 0 in the list is the separator, which is saved like a button.
    const std::vector<UINT> saved{0, ID_TB_THREE, ID_TB_FOUR, ID_TB_TWO};
    ASSERT_EQ(Ids(), saved);

    // Four is no longer on the bar: it comes back as the owner offers it.
    c.DeleteButton(2);
    c.DeleteButton(0);
    // FALSE as the first argument reads the layout back. Three and Two are still on the bar at
    // this point; the separator and Four have to be added.
    ASSERT_TRUE(c.SaveRestore(FALSE, HKEY_CURRENT_USER, key, "Toolbar"));
    EXPECT_EQ(Ids(), saved);
    TBBUTTONINFO info{sizeof info, TBIF_STYLE | TBIF_IMAGE, 0, 0, 0, 0, 0, 0, nullptr, 0};
    // Four is at index 2 again. Its drop-down style and picture 3 are the ones TableButtons gives
    // it: One 0, Two 1, Three 2, Four 3.
    EXPECT_EQ(c.GetButtonInfo(ID_TB_FOUR, &info), 2);
    EXPECT_EQ(info.fsStyle, BTNS_DROPDOWN);
    EXPECT_EQ(info.iImage, 3);

    // Damage of every kind is refused and leaves the bar as it was.
    c.DeleteButton(0);
    // Three, Four and Two, which every refused layout below must leave untouched.
    const std::vector<UINT> now = Ids();
    // Builds a stored value: the tag PVTB, then each number as four bytes, low byte first. A sound
    // one holds the count and as many ids, so {1, ID_TB_ONE} takes 4 + 4 + 4 = 12 bytes.
    auto dwords = [](std::vector<DWORD> v) {
        std::string s = "PVTB";
        for (DWORD d : v)
            for (int k = 0; k < 4; ++k)
                s += char((d >> (8 * k)) & 0xFF);
        return s;
    };
    const std::string cases[] = {
        "",
        "PVTB",
        dwords({3, ID_TB_ONE, ID_TB_TWO}),          // fewer ids than counted
        dwords({1, ID_TB_ONE, ID_TB_TWO}),          // more
        dwords({0x40000000u}),                      // a count that would need gigabytes
        dwords({1, 0x10000}),                       // not a command id
        "XXXX" + dwords({1, ID_TB_ONE}).substr(4),  // another format
    };
    // The damaged values are written straight into the store that SaveRestore reads for
    // HKEY_CURRENT_USER.
    CSettingsStore& store = CSettingsStore::Get();
    for (const std::string& value : cases) {
        SCOPED_TRACE(value.size());
        ASSERT_TRUE(store.SetValue(key, "Damaged", REG_BINARY, value.data(), value.size()));
        EXPECT_FALSE(c.SaveRestore(FALSE, HKEY_CURRENT_USER, key, "Damaged"));
        EXPECT_EQ(Ids(), now);
    }
    // The value's type is wrong here: text is refused where binary data is expected.
    ASSERT_TRUE(store.SetValue(key, "Text", REG_SZ, "PVTB", 4));
    EXPECT_FALSE(c.SaveRestore(FALSE, HKEY_CURRENT_USER, key, "Text"));
    EXPECT_FALSE(c.SaveRestore(FALSE, HKEY_CURRENT_USER, key, "Missing"));
    // The layout was saved under the user's root, so the same key under the machine's root must
    // not find it.
    EXPECT_FALSE(c.SaveRestore(FALSE, HKEY_LOCAL_MACHINE, key, "Toolbar"));
    EXPECT_EQ(Ids(), now);

    // The profile form keeps the layout in a section of the program's key.
    bar.SaveState("Bars", "Layout");
    // The bar is changed after saving, so that RestoreState has something to put right.
    c.DeleteButton(0);
    EXPECT_TRUE(bar.RestoreState("Bars", "Layout"));
    EXPECT_EQ(Ids(), now);
}

TEST_F(ToolBarTest, BarsDockOnAnySideFloatAndComeBackWhereTheyWere)
{
    CToolBar second;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    // Made without WS_VISIBLE and with an id of its own, 90, by which the stored state tells it
    // from the first bar.
    ASSERT_TRUE(second.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(0, 0, 0, 0), 90));
    ASSERT_TRUE(second.LoadToolBar(IDR_TEST_BAR));
    // The second bar starts hidden; nothing is stored yet, whatever an earlier test left.
    for (const char* section : {"FrameState_test-Summary", "FrameState_test-Bar0", "FrameState_test-Bar1"})
        CProfile::Get().WriteProfileString(section, nullptr, nullptr);
    EXPECT_FALSE(second.IsVisible());
    EXPECT_TRUE(bar.IsVisible());
    // With nothing stored the load reports FALSE.
    EXPECT_FALSE(frame->LoadBarState("FrameState_test"));

    // Docking is allowed on the frame and on both bars before the first DockControlBar.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    second.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar);
    frame->DockControlBar(&second);
    EXPECT_EQ(bar.GetDockSide(), AFX_IDW_DOCKBAR_TOP);
    for (UINT side : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_TOP}) {
        frame->DockControlBar(&second, side);
        EXPECT_EQ(second.GetDockSide(), side);
        EXPECT_FALSE(second.IsFloating());
        EXPECT_FALSE(second.IsVisible());  // docking does not show a hidden bar
    }
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_LEFT);
    frame->ShowControlBar(&second, TRUE, FALSE);
    AfxPumpFor(20);
    // A bar on the left stands upright.
    CRect leftRect;
    second.GetWindowRect(&leftRect);
    // Its height now exceeds its width, which shows that the buttons run downwards.
    EXPECT_GT(leftRect.Height(), leftRect.Width());

    // Floating: a window of its own, outside the frame (but on the desktop).
    frame->MoveWindow(CRect(10, 10, 410, 310));
    CRect frameRect, work;
    frame->GetWindowRect(&frameRect);
    GetWorkArea(&work);
    // The floating bar needs room to the right of the frame. On a narrow desktop this stops the
    // test here rather than letting the position checks fail further on.
    ASSERT_GT(work.right, frameRect.right + 250);
    frame->FloatControlBar(&bar, CPoint(frameRect.right + 40, frameRect.top + 30));
    AfxPumpFor(20);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetDockSide(), AFX_IDW_DOCKBAR_FLOAT);
    EXPECT_TRUE(bar.IsWindowVisible());
    CRect floating;
    bar.GetWindowRect(&floating);
    EXPECT_GE(floating.left, frameRect.right);

    // Stored at this point: the first bar floating and shown, the second docked on the left and
    // shown.
    frame->SaveBarState("FrameState_test");
    EXPECT_EQ(CProfile::Get().GetProfileInt("FrameState_test-Summary", "Bars", 0), 2u);

    // Everything moves and hides; the stored state brings it back.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0);  // the bar toggle
    EXPECT_FALSE(bar.IsVisible());
    frame->ShowControlBar(&second, FALSE, FALSE);
    ASSERT_TRUE(frame->LoadBarState("FrameState_test"));
    AfxPumpFor(20);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_TRUE(bar.IsVisible());
    CRect back;
    bar.GetWindowRect(&back);
    // The same corner as when it was saved, not merely somewhere floating.
    EXPECT_EQ(back.TopLeft(), floating.TopLeft());
    EXPECT_EQ(second.GetDockSide(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(second.IsVisible());

    // Stored nonsense is ignored: a wild bar count, an unknown side, a far-away place.
    CProfile& p = CProfile::Get();
    p.WriteProfileInt("FrameState_bad-Summary", "Bars", 100000);
    // A count like this makes the whole state invalid, so the load fails.
    EXPECT_FALSE(frame->LoadBarState("FrameState_bad"));
    p.WriteProfileInt("FrameState_odd-Summary", "Bars", 2);
    p.WriteProfileInt("FrameState_odd-Bar0", "BarID", int(AFX_IDW_TOOLBAR));
    p.WriteProfileInt("FrameState_odd-Bar0", "Floating", 1);
    p.WriteProfileInt("FrameState_odd-Bar0", "XPos", -900000);
    p.WriteProfileInt("FrameState_odd-Bar0", "YPos", 900000);
    p.WriteProfileInt("FrameState_odd-Bar1", "BarID", 90);
    p.WriteProfileInt("FrameState_odd-Bar1", "DockSide", 12345);
    // Here the count is right and the load succeeds; the bad entries are dealt with bar by bar.
    EXPECT_TRUE(frame->LoadBarState("FrameState_odd"));
    CRect placed;
    bar.GetWindowRect(&placed);
    // The stored place is far off the desktop, yet the bar must land inside the work area where
    // the user can reach it.
    EXPECT_TRUE(work.PtInRect(placed.TopLeft()));
    // The unknown side is passed over and the bar stays docked where it already was.
    EXPECT_EQ(second.GetDockSide(), AFX_IDW_DOCKBAR_LEFT);
}

}  // namespace

namespace {

TEST_F(ToolBarTest, ClicksOnButtonsAndArrowsReachTheFrame)
{
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    CToolBarCtrl& c = bar.GetToolBarCtrl();
    c.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
    // Sets the style and the value together, so that the arrow can be told by the value 33219 it
    // delivers.
    TBBUTTONINFO info{sizeof info, TBIF_STYLE | TBIF_LPARAM, 0, 0, BYTE(0), BTNS_DROPDOWN, 0, 33219, nullptr, 0};
    ASSERT_TRUE(c.SetButtonInfo(ID_TB_TWO, &info));
    // The arrow style and the new drop-down change the layout, so the bar gets time to settle
    // before the rectangles are read.
    AfxPumpFor(20);
    CRect one, two;
    ASSERT_TRUE(c.GetRect(ID_TB_ONE, &one));
    ASSERT_TRUE(c.GetRect(ID_TB_TWO, &two));
    AfxSimulateClick(bar.m_hWnd, one.CenterPoint());
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_TB_ONE});
    // The left part of a drop-down button is the button, its right edge the arrow.
    AfxSimulateClick(bar.m_hWnd, CPoint(two.left + 4, two.CenterPoint().y));
    EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_TB_ONE, ID_TB_TWO}));
    EXPECT_TRUE(frame->dropDowns.empty());
    // Three pixels in from the right edge falls on the arrow.
    AfxSimulateClick(bar.m_hWnd, CPoint(two.right - 3, two.CenterPoint().y));
    ASSERT_EQ(frame->dropDowns.size(), 1u);
    EXPECT_EQ(frame->dropDowns[0], std::make_pair(UINT(ID_TB_TWO), DWORD_PTR(33219)));
    // Still two commands: the click on the arrow did not also press the button.
    EXPECT_EQ(frame->commands.size(), 2u);
}

}  // namespace

namespace {

TEST_F(ToolBarTest, TheFramesIdleUpdateReachesEveryVisibleBar)
{
    CToolBar second;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    ASSERT_TRUE(second.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 90));
    ASSERT_TRUE(second.LoadToolBar(IDR_TEST_BAR));
    // The frame knows both bars, in the order they were made.
    EXPECT_EQ(frame->GetControlBars(), (std::vector<CControlBar*>{&bar, &second}));
    // Docked at once, before the frame has laid anything out, it stays shown.
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(second.IsVisible());
    AfxPumpFor(20);
    EXPECT_TRUE(second.IsWindowVisible());
    // Nobody handles the buttons' commands: the update disables them on both bars.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // CBarFrame takes these commands in OnCommand and has no command entries in its message map,
    // so the update finds no handler for them.
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonEnabled(ID_TB_ONE));
    EXPECT_FALSE(second.GetToolBarCtrl().IsButtonEnabled(ID_TB_FOUR));
    // A hidden bar is left alone.
    second.GetToolBarCtrl().EnableButton(ID_TB_FOUR);
    // The button was enabled again just above; if the update reached the hidden bar it would be
    // disabled once more.
    frame->ShowControlBar(&second, FALSE, FALSE);
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(second.GetToolBarCtrl().IsButtonEnabled(ID_TB_FOUR));
}

}  // namespace

namespace {

TEST(ToolBarResources, ReadAsTheClassicCallsReadThem)
{
    // This test has no fixture, so it registers the resources itself and can run on its own.
    RegisterToolBarTestResources();
    // The tool-bar layout: version 1, width, height, count, then the commands (0 separates).
    HRSRC info = FindResource(AfxFindResourceHandle(MAKEINTRESOURCE(IDR_TEST_BAR), RT_TOOLBAR),
                              MAKEINTRESOURCE(IDR_TEST_BAR), RT_TOOLBAR);
    ASSERT_NE(info, nullptr);
    // Four header words and five entries of two bytes each: 2 * 9 = 18 bytes.
    ASSERT_EQ(SizeofResource(nullptr, info), DWORD(2 * (4 + 5)));
    const auto* words = static_cast<const WORD*>(LockResource(LoadResource(nullptr, info)));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(std::vector<WORD>(words, words + 9),
              (std::vector<WORD>{1, 16, 15, 5, ID_TB_ONE, ID_TB_TWO, 0, ID_TB_THREE, ID_TB_FOUR}));
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(9999), RT_TOOLBAR), nullptr);
    // Resources are looked up by number here; a name finds nothing.
    EXPECT_EQ(FindResource(nullptr, "named", RT_TOOLBAR), nullptr);

    // The pictures load as a bitmap of four cells.
    CBitmap pictures;
    ASSERT_TRUE(pictures.LoadBitmap(IDR_TEST_BAR));
    BITMAP bm{};
    ASSERT_TRUE(pictures.GetBitmap(&bm));
    // The separator has no cell, so five entries give four pictures, 64 pixels in all.
    EXPECT_EQ(bm.bmWidth, 4 * 16);
    EXPECT_EQ(bm.bmHeight, 15);
    DWORD size = 0;
    EXPECT_NE(AfxFindResourceData(IDR_TEST_BAR, RT_BITMAP, &size), nullptr);
    EXPECT_GT(size, 8u);
    CBitmap none;
    // The bar that LoadToolBar refuses for want of pictures has no bitmap under its id either.
    EXPECT_FALSE(none.LoadBitmap(IDR_TEST_BAR_NO_PICTURES));
}

}  // namespace
