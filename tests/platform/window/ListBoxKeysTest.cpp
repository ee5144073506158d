// List boxes that let their parent act on keys and typed characters.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include <cctype>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Items are data only (no strings): the box finds typed letters through its own names,
// forward from the caret, and keeps Delete for itself.
class CNamedList : public CListBox {
public:
    // Text for the items by index. It must have as many entries as the box has items, since
    // CharToItem returns positions in this list as item indices.
    std::vector<CString> names;
    std::vector<UINT> keys;
    // Filled in pairs: caretAtChar[i] is the caret's item when chars[i] was typed.
    std::vector<UINT> chars, caretAtChar;
    int VKeyToItem(UINT nKey, UINT) override
    {
        keys.push_back(nKey);
        // -2 tells the box that the key has been dealt with, -1 asks it to do what it normally
        // does with the key.
        return nKey == VK_DELETE ? -2 : -1;
    }
    int CharToItem(UINT nKey, UINT nIndex) override
    {
        chars.push_back(nKey);
        caretAtChar.push_back(nIndex);
        // Starts after the caret and does not wrap round. From item 0 a "d" finds 1 (Dalmatian),
        // from 1 it finds 2 (Dutch); from 2 an "a" meets just Himalayan and falls through to -2.
        // The cast to unsigned char is needed because toupper must not get a negative value.
        for (size_t i = nIndex + 1; i < names.size(); ++i)
            if (!names[i].IsEmpty() && std::toupper(static_cast<unsigned char>(names[i][0])) == std::toupper(int(nKey)))
                return int(i);
        return -2;
    }
};

struct ListBoxKeysTest : testing::Test {
    CWnd parent;
    CNamedList list;
    void SetUp() override
    {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        list.names = {"Agouti", "Dalmatian", "Dutch", "Himalayan"};
        // LBS_WANTKEYBOARDINPUT makes the box ask its parent about keys and characters, and the
        // questions come back to the overrides above. Owner drawing without LBS_HASSTRINGS makes
        // the items plain data.
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT,
                        CRect(10, 10, 200, 200), &parent, 5));
        // The data is i + 1, so that no item is added with a null pointer. The index returned must
        // equal i, or names and items would no longer match.
        for (size_t i = 0; i < list.names.size(); ++i)
            ASSERT_EQ(list.AddString(reinterpret_cast<LPCTSTR>(i + 1)), int(i));
        list.SetFocus();
    }
    // Destroying the parent also destroys the child windows in it.
    void TearDown() override { parent.DestroyWindow(); }
};

TEST_F(ListBoxKeysTest, TypedCharactersGoToTheBoxThroughItsParent)
{
    list.SetCurSel(0);
    AfxSimulateTyping(list, "d");
    ASSERT_EQ(list.chars.size(), 1u);
    EXPECT_EQ(list.chars[0], UINT('d'));
    EXPECT_EQ(list.caretAtChar[0], 0u);
    EXPECT_EQ(list.GetCurSel(), 1);
    AfxSimulateTyping(list, "d");
    EXPECT_EQ(list.GetCurSel(), 2);
    // Forward only: from the last D nothing further matches, and -2 leaves the box alone.
    AfxSimulateTyping(list, "a");
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.keys.size(), 3u);  // every key was offered first
}

TEST_F(ListBoxKeysTest, KeysAreOfferedFirstAndMinusOneLeavesThemToTheBox)
{
    list.SetCurSel(1);
    AfxSimulateKey(list, VK_DOWN);
    ASSERT_FALSE(list.keys.empty());
    EXPECT_EQ(list.keys.back(), VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 2);  // the box's own move
    AfxSimulateKey(list, VK_DELETE);
    EXPECT_EQ(list.keys.back(), VK_DELETE);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_TRUE(list.chars.empty());  // navigation keys type nothing

    // Without LBS_WANTKEYBOARDINPUT the parent is never asked.
    CNamedList plain;
    plain.names = list.names;
    ASSERT_TRUE(
        plain.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED, CRect(210, 10, 290, 200), &parent, 6));
    for (size_t i = 0; i < plain.names.size(); ++i)
        plain.AddString(reinterpret_cast<LPCTSTR>(i + 1));
    plain.SetCurSel(0);
    plain.SetFocus();
    AfxSimulateKey(plain, VK_DOWN);
    // "h" would find Himalayan if the names were searched. The selection staying at 1, where the
    // Down key put it, shows that they were not.
    AfxSimulateTyping(plain, "h");
    EXPECT_TRUE(plain.keys.empty());
    EXPECT_TRUE(plain.chars.empty());
    EXPECT_EQ(plain.GetCurSel(), 1);
}

// The left edge of the first dark pixel right of x0 in an item of the list's picture.
int FirstInkFrom(CListBox& list, int item, int x0)
{
    CRect r;
    list.GetItemRect(item, &r);
    HBITMAP picture = list.RenderToBitmap();
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    // Stays -1 when no dark pixel is found.
    int found = -1;
    // Goes column by column, so the first hit is the leftmost. The break leaves just the inner
    // loop; the test of found ends the outer one.
    for (int x = x0; x < r.right && found < 0; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (GetRValue(CDC::FromHandle(mem)->GetPixel(x, y)) < 100) {
                found = x;
                break;
            }
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    return found;
}

TEST(ListBoxTabStops, TextAfterATabStartsAtTheStop)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    CListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 480, 200), &parent, 9));
    list.AddString("A\tB\tC");
    list.AddString("Plain");
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, "A\tB\tC");
    int every60[] = {60};
    int listed[] = {40, 120};
    ASSERT_TRUE(list.SetTabStops(1, every60));
    int left = FirstInkFrom(list, 0, 0);  // the A
    // Starting at 30 skips the ink of the A, as b60 + 15 below skips that of the B.
    int b60 = FirstInkFrom(list, 0, 30);
    ASSERT_GT(b60, 30);
    int c120 = FirstInkFrom(list, 0, b60 + 15);
    // A single stop repeats at its own distance, so C stands at 120 units, twice as far from A as
    // B. The checks compare ratios, not fixed pixels, so they do not depend on how wide a unit is
    // in the font used.
    EXPECT_NEAR(double(c120 - left), 2.0 * (b60 - left), 4.0);
    ASSERT_TRUE(list.SetTabStops(2, listed));
    int b40 = FirstInkFrom(list, 0, 30);
    // Two listed stops are taken as they are: B moves to 40/60 of its former distance while C
    // stays at 120.
    EXPECT_NEAR(double(b40 - left), (b60 - left) * 40.0 / 60.0, 4.0);
    EXPECT_NEAR(FirstInkFrom(list, 0, b40 + 15), c120, 2.0);
    list.SetTabStops();  // back to one every 32 units
    EXPECT_NEAR(double(FirstInkFrom(list, 0, 20) - left), (b60 - left) * 32.0 / 60.0, 4.0);

    // Without the style the stops are refused.
    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 210, 480, 290), &parent, 10));
    EXPECT_FALSE(plain.SetTabStops(1, every60));
    parent.DestroyWindow();
}

// A box that colours itself while disabled, answering the colour request its parent gets.
class CGreyingList : public CListBox {
public:
    // A member, because the brush handed back in OnChildNotify must still exist when the box
    // paints with it.
    CBrush face;
    int asked = 0;
    CGreyingList() { face.CreateSolidBrush(RGB(200, 100, 50)); }
    // Returning TRUE means the message was answered and *pResult is the reply. While the box is
    // enabled, and for other messages, the base class decides.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_CTLCOLORLISTBOX && !IsWindowEnabled()) {
            ++asked;
            CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            dc->SetTextColor(RGB(128, 128, 128));
            dc->SetBkColor(RGB(200, 100, 50));
            *pResult = reinterpret_cast<LRESULT>(HBRUSH(face));
            return TRUE;
        }
        return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    }
};

TEST(ListBoxColours, ADisabledBoxAnswersItsOwnColourRequest)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    CGreyingList list;
    // LBS_NOINTEGRALHEIGHT keeps the full height of 190 instead of rounding it down to whole
    // items, so the pixel read at y = 170 is inside the box.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, CRect(10, 10, 200, 200),
                            &parent, 11));
    list.AddString(reinterpret_cast<LPCTSTR>(1));
    auto corner = [&] {
        HBITMAP picture = list.RenderToBitmap();
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, picture);
        COLORREF c = CDC::FromHandle(mem)->GetPixel(100, 170);  // below the one item
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(picture);
        return c;
    };
    // Checked while enabled first, so that the later match can be put down to disabling the box.
    EXPECT_NE(corner(), RGB(200, 100, 50));
    EXPECT_EQ(list.asked, 0);
    list.EnableWindow(FALSE);
    EXPECT_EQ(corner(), RGB(200, 100, 50));
    EXPECT_GE(list.asked, 1);
    parent.DestroyWindow();
}

// Keypad keys have codes of their own, so that an accelerator on the keypad's + is not
// set off by a + typed on the main keyboard (unshifted on some layouts).
class CKeyRecorder : public CEdit {
public:
    std::vector<UINT> downs;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        downs.push_back(nChar);
        // Passing the key on keeps the edit control working; recording it alone would swallow it.
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyRecorder, CEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CAccelFrame : public CWnd {
public:
    HACCEL accel = nullptr;
    std::vector<UINT> commands;
    // Sees the message before the edit control does. A key found in the table becomes a command
    // and goes no further, so it does not appear in the control's downs.
    BOOL PreTranslateMessage(MSG* pMsg) override { return TranslateAccelerator(m_hWnd, accel, pMsg); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word is 1 for an accelerator and 0 for a menu; for a control it is the
        // notification code. Messages from the edit control thus go on to the base class.
        if (HIWORD(wParam) == 1) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

TEST(Keys, KeypadSignsAreNotTheMainKeyboardsSigns)
{
    // Both ids are above 32767 but fit into an unsigned 16-bit word, so they come back unchanged
    // through LOWORD.
    const ACCEL table[] = {{FVIRTKEY, VK_ADD, 33211}, {FVIRTKEY | FCONTROL, VK_MULTIPLY, 34464}};
    CAccelFrame frame;
    frame.accel = CreateAcceleratorTable(table, 2);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CKeyRecorder find;
    ASSERT_TRUE(find.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 25), &frame, 40042));
    find.SetFocus();
    AfxSimulateTyping(find, "a+b*");
    CString text;
    find.GetWindowText(text);
    EXPECT_EQ(text, "a+b*");
    EXPECT_TRUE(frame.commands.empty());
    ASSERT_GE(find.downs.size(), 2u);
    // Index 0 is the key for "a", index 1 the one for "+". It is the main keyboard's code, which
    // the table's VK_ADD does not match.
    EXPECT_EQ(find.downs[1], VK_OEM_PLUS);
    AfxSimulateKey(find, VK_ADD);
    // The last argument holds Ctrl down, which the table's second entry requires.
    AfxSimulateKey(find, VK_MULTIPLY, FALSE, TRUE);
    // Not in the table, so it passes through to the edit control and is the last key recorded
    // there.
    AfxSimulateKey(find, VK_NUMPAD7);
    EXPECT_EQ(frame.commands, (std::vector<UINT>{33211, 34464}));
    EXPECT_EQ(find.downs.back(), VK_NUMPAD7);
    frame.DestroyWindow();
    // The frame just borrows the table, so the test frees it, after the window that used it is
    // gone.
    DestroyAcceleratorTable(frame.accel);
}

}  // namespace
