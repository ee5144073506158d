// The toolkit's list and combo boxes: owner-stored items and their numbers, searching,
// selection on either kind of box, filling, tab stops, drawing, and the combo box's drop-down
// default and suffix.
#include "platform/base/Assert.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyListBox.h"

#include "tests/ui/controls/Pixels.h"

#include <gtest/gtest.h>

namespace {

// Runs list and combo boxes as children of a real parent window and checks what they return,
// notify and paint. In an owner-stored box the window keeps a number for each entry, and the text,
// picture and data are looked up by that number; calls qualified with CListBox:: go past this
// lookup to the raw value. The choice is made through m_bOwnsItems, which has to be set before the
// window is created. Painting is checked either on a shot of the window or by calling DrawItem on
// a canvas.
CString Text(LPCTSTR format, int i)
{
    CString s;
    s.Format(format, i);
    return s;
}

// A parent that records the notifications its boxes send.
class CBoxParent : public CWnd {
public:
    std::vector<UINT> codes;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The box that sent the notification gets it first; a code it handles itself is not
        // recorded, so codes holds just what a parent would hear.
        if (ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
            return TRUE;
        codes.push_back(HIWORD(wParam));
        return TRUE;
    }
};

class MyListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(50, 50, 450, 400), nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // The flag goes in before Create, which adds the owner-draw style that such a box needs;
    // callers pass just the styles special to their test.
    void MakeList(CMyListBox& list, BOOL ownerStored, DWORD extra = 0, int height = 200)
    {
        list.m_bOwnsItems = ownerStored;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | extra,
                                CRect(10, 10, 210, 10 + height), &m_parent, 100));
    }
    CBoxParent m_parent;
};

TEST_F(MyListBoxTest, OwnerStoredEntriesHoldTheNumbersOfTheirItems)
{
    CMyListBox list;
    MakeList(list, TRUE);
    EXPECT_TRUE(list.GetStyle() & LBS_OWNERDRAWFIXED);
    EXPECT_EQ(list.AddItem("Rex", 0), 0);
    EXPECT_EQ(list.AddItem("Bella", 5), 1);
    // A null text still makes an entry, with an empty text of length 0.
    EXPECT_EQ(list.AddItem(nullptr, -1), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetItemData(i), 0u);
        EXPECT_EQ(list.CListBox::GetItemData(i), DWORD_PTR(i));  // the raw value is the item's number
    }
    EXPECT_EQ(list.SetItemData(1, 77), 1);
    EXPECT_EQ(list.GetItemData(1), 77u);
    EXPECT_EQ(list.GetItemImage(1), 5);
    CString text;
    list.GetText(1, text);
    EXPECT_STREQ(text, "Bella");
    EXPECT_EQ(list.GetTextLen(2), 0);
    // An index without an item.
    EXPECT_EQ(list.GetItemData(9), DWORD_PTR(-1));
    EXPECT_EQ(list.SetItemData(9, 1), -1);
    EXPECT_EQ(list.GetTextLen(9), -1);
    // The string still holds "Bella" here, so this also shows that a failed read empties it.
    list.GetText(9, text);
    EXPECT_TRUE(text.IsEmpty());

    // A deleted entry keeps its item until the box is emptied.
    list.DeleteString(1);
    // Numbers 0, 1 and 2 are taken, and deleting entry 1 does not free its number. The new entry
    // therefore stands at position 2 but has number 3, so position and number may differ from here
    // on.
    EXPECT_EQ(list.AddItem("Max"), 2);
    EXPECT_EQ(list.GetRawOwnedIndex(2), 3);
    list.ResetContent();
    list.AddItem("Again");
    EXPECT_EQ(list.GetRawOwnedIndex(0), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(MyListBoxTest, SearchingOwnerStoredTexts)
{
    CMyListBox list;
    MakeList(list, TRUE);
    for (const char* t : {"Abc", "b", "AB"})
        list.AddItem(t);
    // The search ignores case, matches the start of a text and begins after the given index: from
    // -1 it meets "Abc" at 0, from 0 it passes "b" and finds "AB" at 2. The exact search needs the
    // whole text and so skips "Abc".
    EXPECT_EQ(list.FindString(-1, "ab"), 0);
    EXPECT_EQ(list.FindString(0, "ab"), 2);
    EXPECT_EQ(list.FindStringExact(-1, "ab"), 2);
    EXPECT_EQ(list.FindString(-1, ""), -1);
    EXPECT_EQ(list.FindString(-1, nullptr), -1);
    EXPECT_EQ(list.SelectString(1, "A"), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_STREQ(list.GetCurSelText(), "AB");
    // Typing a letter moves forward only.
    EXPECT_EQ(list.CharToItem('b', 0), 1);
    // In the list box protocol -2 means that the key is dealt with and the selection stays,
    // whereas -1 would ask for the default search.
    EXPECT_EQ(list.CharToItem('a', 2), -2);  // from the last entry: nothing, even with an earlier match
}

TEST_F(MyListBoxTest, SortedOwnerStoredBoxesCompareTheirTexts)
{
    CMyListBox list;
    MakeList(list, TRUE, LBS_SORT);
    for (const char* t : {"mango", "Apple", "kiwi"})
        list.AddItem(t);
    CString a, b, c;
    list.GetText(0, a);
    list.GetText(1, b);
    list.GetText(2, c);
    EXPECT_STREQ(a, "Apple");
    EXPECT_STREQ(b, "kiwi");
    EXPECT_STREQ(c, "mango");
    // "Apple" was added second and keeps number 1 although it is sorted to position 0; sorting
    // moves the numbers, not the items.
    EXPECT_EQ(list.GetRawOwnedIndex(0), 1);
}

TEST_F(MyListBoxTest, SelectionOnEitherKindOfBox)
{
    CMyListBox single, multi;
    MakeList(single, FALSE);
    multi.m_bOwnsItems = FALSE;
    ASSERT_TRUE(
        multi.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL, CRect(220, 10, 390, 200), &m_parent, 101));
    for (int i = 0; i < 5; ++i) {
        single.AddItem(Text("item %d", i));
        multi.AddItemWithData(Text("item %d", i), -1, DWORD_PTR(10 * i));
    }
    // Both boxes are worked through their common base, so the same calls must suit single and
    // multiple selection.
    CListBoxOrComboBoxMixin& s = single;
    EXPECT_EQ(s.GetSelCount(), 0);
    EXPECT_EQ(s.SelectIndex(-1), -1);
    EXPECT_EQ(s.GetCurSel(), -1);
    s.SelectIndex(2);
    EXPECT_EQ(s.GetSelCount(), 1);
    s.Deselect(3);  // not the selected one: nothing changes
    EXPECT_EQ(s.GetCurSel(), 2);
    s.Deselect(2);
    EXPECT_EQ(s.GetCurSel(), -1);

    CListBoxOrComboBoxMixin& m = multi;
    EXPECT_TRUE(m.IsMultiSel());
    // On a multiple-selection box SelectIndex adds to the selection, so entries 1 and 4 are both
    // selected afterwards.
    m.SelectIndex(1);
    m.SelectIndex(4);
    CArray<int, int> sel;
    ASSERT_EQ(m.GetSelectedItems(sel), 2);
    EXPECT_EQ(sel[0], 1);
    EXPECT_EQ(sel[1], 4);
    // Both start as the opposite of the expected answer, so the call has to write each of them.
    // Entry 0 is not selected, and entry 4 is the last of five.
    BOOL first = TRUE, last = FALSE;
    m.GetSelectionEdges(first, last);
    EXPECT_FALSE(first);
    EXPECT_TRUE(last);
    m.Deselect(4);
    EXPECT_EQ(m.GetSelCount(), 1);

    // Data searches go round from after the start.
    EXPECT_EQ(m.FindItemData(-1, 30), 3);
    // The start itself is looked at last: from 3 the search goes 4, 0, 1, 2 and then 3, which
    // holds 30.
    EXPECT_EQ(m.FindItemData(3, 30), 3);
    EXPECT_EQ(m.FindItemData(2, 0), 0);
    EXPECT_EQ(m.FindItemData(-1, 99), -1);
    EXPECT_EQ(s.SelectItem(-1, 0), 0);
    // The argument is the answer for a box without a selection; entry 0 is selected and its data
    // is 0, so 7 is not used until the selection is cleared.
    EXPECT_EQ(s.GetCurSelData(7), 0u);
    s.SetCurSel(-1);
    EXPECT_EQ(s.GetCurSelData(7), 7u);
}

TEST_F(MyListBoxTest, FillingKeepsTheSelectionWithinTheNewEntries)
{
    CMyListBox list;
    MakeList(list, TRUE);
    for (int i = 0; i < 12; ++i)
        list.AddItem("old");
    // Position 9 does not exist among the five new entries, so the selection is expected to move
    // to the last one, 4.
    list.SetCurSel(9);
    CStringArray names;
    for (const char* n : {"Agouti", "Dalmatian", "Himalayan", "Rex", "Satin"})
        names.Add(n);
    CArray<int, int> images;
    for (int i = 0; i < 5; ++i)
        images.Add(i == 2 ? PIC_COLOUR : -1);
    CItemDataArray data;
    for (int i = 0; i < 5; ++i)
        data.Add(DWORD_PTR(100 + i));
    // The descriptor holds pointers to the arrays, which must stay alive until FillItems has run;
    // that also lets it be reused below with one field changed.
    CFillItemsDescriptor d;
    d.pStrings = &names;
    d.pImages = &images;
    d.pData = &data;
    ASSERT_TRUE(list.FillItems(d));
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_EQ(list.GetItemData(3), 103u);
    EXPECT_EQ(list.GetItemImage(2), PIC_COLOUR);
    EXPECT_GT(list.GetHorizontalExtent(), 20);

    // Without a selection none is made; without data the position is the data.
    list.SetCurSel(-1);
    d.pData = nullptr;
    ASSERT_TRUE(list.FillItems(d));
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(list.GetItemData(3), 3u);

    // From a map: its keys, with their pictures, and no data of their own.
    CMapStringToString map;
    map["Cream"] = "x";
    CMapStringToInt pictures;
    pictures["Cream"] = PIC_CALENDAR;
    CFillItemsDescriptor fromMap;
    fromMap.pStringMap = &map;
    // The pictures are found by the same keys as the entries.
    fromMap.pImageMap = &pictures;
    ASSERT_TRUE(list.FillItems(fromMap));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItemImage(0), PIC_CALENDAR);
    EXPECT_EQ(list.GetItemData(0), 0u);
}

TEST_F(MyListBoxTest, TabStopsFitTheColumnsAndOwnerStoredBoxesLeaveRoomForPictures)
{
    CMyListBox plain, owned;
    MakeList(plain, FALSE, LBS_USETABSTOPS);
    owned.m_bOwnsItems = TRUE;
    ASSERT_TRUE(owned.Create(WS_CHILD | WS_VISIBLE, CRect(220, 10, 390, 200), &m_parent, 101));
    for (CMyListBox* box : {&plain, &owned}) {
        box->AddItem("Breed\tColour");
        box->AddItem("Rex");
        box->AutoSetTabStops();
    }
    EXPECT_EQ(owned.GetHorizontalExtent(), plain.GetHorizontalExtent() + 20);
    // The extent is the end of the second column.
    CClientDC dc(&plain);
    CFont* old = dc.SelectObject(plain.GetFont());
    // Tab stops count in quarters of the base unit, and each column gets 4 of them as a gap. With
    // a unit of 8 and texts of 40 and 48 pixels, first is 40 * 4 / 8 + 4 = 24, second is 24 + 24 +
    // 4 = 52, and the extent is 52 * 8 / 4 + 2 = 106. The divisions round down, so their order
    // matters; max keeps the divisor above zero.
    const int unit = std::max<int>(1, LOWORD(GetWindowBaseUnits(&plain)));
    const int first = int(dc.GetTextExtent("Breed").cx) * 4 / unit + 4;
    const int second = first + int(dc.GetTextExtent("Colour").cx) * 4 / unit + 4;
    dc.SelectObject(old);
    EXPECT_EQ(plain.GetHorizontalExtent(), second * unit / 4 + 2);
}

TEST_F(MyListBoxTest, OwnerStoredColumnsLineUpAtTheirTabStops)
{
    CMyListBox owned;
    owned.m_bOwnsItems = TRUE;
    ASSERT_TRUE(owned.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 400, 200), &m_parent, 104));
    owned.AddItem("A\tX", PIC_COLOUR);
    owned.AddItem("Much longer first column\tX");
    owned.AutoSetTabStops();
    // Where the ink of the last column ("X") starts on a row, inside the focus frame.
    auto secondColumnStart = [&](int row) {
        CRect r;
        owned.GetItemRect(row, &r);
        r.DeflateRect(2, 2);
        CShot shot(owned);
        auto ink = [&](int x) {
            return shot.CountOther(CRect(x, r.top, x + 1, r.bottom), GetToolkitSysColor(COLOR_WINDOW)) > 0;
        };
        // Walks left from the right edge over the blank part to the last ink, then on to where
        // that ink begins. This finds the whole column because "X" is one letter without a blank
        // column inside.
        int x = r.right - 1;
        while (x > r.left && !ink(x))
            --x;
        while (x > r.left && ink(x - 1))
            --x;
        return x;
    };
    const int first = secondColumnStart(0), second = secondColumnStart(1);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
}

TEST_F(MyListBoxTest, MovingAndShowingEntries)
{
    CMyListBox list;
    MakeList(list, TRUE, 0, 60);
    for (int i = 0; i < 30; ++i)
        list.AddItemWithData(Text("%d", i), i % 3 ? -1 : PIC_FOLDER_CLOSED, DWORD_PTR(i));
    // The second argument is a distance, so entry 3 goes to 3 + 2 = 5 and takes its text, data and
    // picture along; with TRUE it ends up selected.
    EXPECT_EQ(list.MoveItem(3, 2, TRUE), 5);
    CString text;
    list.GetText(5, text);
    EXPECT_STREQ(text, "3");
    EXPECT_EQ(list.GetItemData(5), 3u);
    EXPECT_EQ(list.GetItemImage(5), PIC_FOLDER_CLOSED);
    EXPECT_EQ(list.GetCurSel(), 5);

    // Whole rows that fit. With a row height of 16 that is 3, and showing entry 20 puts 20 - 3 + 1
    // = 18 on top, so that 20 is the lowest full row. Scrolling back up puts the wanted entry
    // itself on top.
    const int rows = 60 / list.CListBox::GetItemHeight(0);
    EXPECT_EQ(list.EnsureVisible(-1), 0);
    list.EnsureVisible(20);
    EXPECT_EQ(list.GetTopIndex(), 20 - rows + 1);
    list.EnsureVisible(2);
    EXPECT_EQ(list.GetTopIndex(), 2);
}

TEST_F(MyListBoxTest, EntriesDrawTheirPictureAndTextInTheStateColours)
{
    CMyListBox list;
    MakeList(list, TRUE);
    list.AddItem("Colour", PIC_COLOUR);
    list.AddItem("Plain");
    list.SetCurSel(0);
    CRect r0, r1;
    list.GetItemRect(0, &r0);
    list.GetItemRect(1, &r1);
    {
        // The sample points lie near the right edge, beyond these short texts, and two pixels
        // down, so they hit background and not ink or the focus frame.
        CShot shot(list);
        // The selected entry on the highlight, with the picture 4 pixels in.
        EXPECT_EQ(shot.Pixel(r0.right - 5, r0.top + 2), GetToolkitSysColor(COLOR_HIGHLIGHT));
        EXPECT_GT(shot.Count(CRect(r0.left + 4, r0.top, r0.left + 20, r0.bottom), RGB(204, 0, 0)), 0);
        EXPECT_EQ(shot.Pixel(r1.right - 5, r1.top + 2), GetToolkitSysColor(COLOR_WINDOW));
    }
    list.EnableWindow(FALSE);
    CShot disabled(list);
    EXPECT_EQ(disabled.Pixel(r1.right - 5, r1.top + 2), GetToolkitSysColor(COLOR_BTNFACE));
}

TEST_F(MyListBoxTest, ComboSuffixIsDrawnButNotPartOfTheText)
{
    CMyComboBox combo;
    combo.m_bOwnsItems = TRUE;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 300, 200), &m_parent, 102));
    combo.AddItem("Tags");
    // Gives the last column with ink, or 0 for a blank row. It reads the combo when called, so the
    // second call sees the suffix set in between.
    auto inkWidth = [&] {
        CCanvas canvas(290, 20);
        // DrawItem is called without the window's own drawing message, so the canvas has to be
        // given the box's font by hand.
        canvas.DC()->SelectObject(combo.GetFont());
        DRAWITEMSTRUCT dis{ODT_COMBOBOX,        102, 0, ODA_DRAWENTIRE, 0, combo.m_hWnd, canvas.DC()->m_hDC,
                           RECT{0, 0, 290, 20}, 0};
        combo.DrawItem(&dis);
        int last = 0;
        for (int x = 0; x < 290; ++x)
            if (canvas.CountOther(CRect(x, 0, x + 1, 20), GetToolkitSysColor(COLOR_WINDOW)))
                last = x;
        return last;
    };
    const int bare = inkWidth();
    combo.SetItemSuffix(" (tagged only)");
    EXPECT_GT(inkWidth(), bare + 30);
    CString text;
    combo.GetLBText(0, text);
    EXPECT_STREQ(text, "Tags");
    EXPECT_EQ(combo.SelectStringOrFirst("nothing like it"), 0);
}

// A box whose entries have no pictures starts its texts near its edge, as a plain box does; one
// entry with a picture gives every entry the picture's room, so that their texts line up.
TEST_F(MyListBoxTest, EntriesLeaveRoomForAPictureOnlyWhenTheBoxShowsOne)
{
    CMyComboBox combo;
    combo.m_bOwnsItems = TRUE;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 300, 200), &m_parent, 104));
    // Gives the leftmost column with ink, or -1 when nothing was drawn.
    auto firstInk = [&](int index) {
        CCanvas canvas(290, 20);
        canvas.DC()->SelectObject(combo.GetFont());
        DRAWITEMSTRUCT dis{ODT_COMBOBOX,        104, UINT(index), ODA_DRAWENTIRE, 0, combo.m_hWnd, canvas.DC()->m_hDC,
                           RECT{0, 0, 290, 20}, 0};
        combo.DrawItem(&dis);
        for (int x = 0; x < 290; ++x)
            if (canvas.CountOther(CRect(x, 0, x + 1, 20), GetToolkitSysColor(COLOR_WINDOW)))
                return x;
        return -1;
    };
    combo.AddItem("Main Details, grouped by title");
    const int plain = firstInk(0);
    // Without this check a blank row would pass the next one, as -1 is below any room.
    EXPECT_GE(plain, 0);
    EXPECT_LT(plain, CMyListBox::OWNED_PICTURE_ROOM / 2);
    combo.AddItem("With a picture", PIC_COLOUR);
    EXPECT_GE(firstInk(0), CMyListBox::OWNED_PICTURE_ROOM);
    // Emptying the box must also forget that it had a picture, or the text would stay indented.
    combo.ResetContent();
    combo.AddItem("Main Details, grouped by title");
    EXPECT_EQ(firstInk(0), plain);
}

TEST_F(MyListBoxTest, OpeningAnEmptyEditableComboSelectsItsDefault)
{
    CMyComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), &m_parent, 103));
    for (const char* t : {"Alpha", "Beta", "Gamma"})
        combo.AddItem(t);
    combo.m_strDropDownDefault = "Beta";
    combo.ShowDropDown(TRUE);
    // Lets work that was posted on opening run while the list is still down.
    AfxPumpMessages();
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(combo.GetCurSel(), 1);
    for (UINT code : m_parent.codes)
        EXPECT_NE(code, UINT(CBN_DROPDOWN));  // the parent never hears of the drop-down

    // With text in the edit field nothing is chosen for the user.
    combo.SetCurSel(-1);
    // "Gam" is the start of "Gamma", yet neither that entry nor the default "Beta" may be
    // selected.
    combo.SetWindowText("Gam");
    combo.ShowDropDown(TRUE);
    AfxPumpMessages();
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST(MyListBoxDeathTest, AnOwnerStoredBoxNeedsAnOwnerDrawnWindow)
{
    // With asserts off the process would not die, and EXPECT_DEATH would fail.
    if (!PV_ASSERTS_ON)
        return;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 50, 50), &parent, 1));
    // Detach frees the window from its first object without destroying it, so that another can
    // take it over. The window was made without an owner-draw style, which is what the assert must
    // catch.
    HWND h = plain.Detach();
    CMyListBox box;
    box.m_bOwnsItems = TRUE;
    // The statement runs in a child process; here the box stays unattached, and the window goes
    // with its parent below.
    EXPECT_DEATH(box.SubclassWindow(h), "assertion failed");
    parent.DestroyWindow();
}

}  // namespace
