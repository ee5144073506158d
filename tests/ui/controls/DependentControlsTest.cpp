// Buttons that follow a list's selection, and the handlers that buttons and double clicks run
// on the selected entries.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"

#include <gtest/gtest.h>

namespace {

// Answers a fixed action for chosen entries and records what it was given.
class CScriptedHandler : public CListBoxOrComboBoxHandler {
public:
    // Keyed by the entry's index when the handler is run. An index without an answer gives 0,
    // which asks for no action.
    std::map<int, UINT> answers;
    std::vector<std::pair<int, CString>> seen;
    // Records the entry before looking up its answer, so entries without an answer are seen too.
    // The list, not the handler, carries out the returned action.
    UINT HandleItem(int nIndex, const CString& text, int, DWORD_PTR) override
    {
        seen.push_back({nIndex, text});
        auto it = answers.find(nIndex);
        return it == answers.end() ? 0 : it->second;
    }
};

class DependentControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(50, 50, 450, 400), nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    // The selection argument is a style: 0 makes a list with single selection, LBS_EXTENDEDSEL one
    // with several. Entries are named "A", "B" and so on, so their order can be read from Texts.
    void Make(CMyListBox& list, DWORD selection, int count)
    {
        list.m_bOwnsItems = TRUE;
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | selection, CRect(10, 10, 200, 300), &m_parent, 100));
        for (int i = 0; i < count; ++i)
            list.AddItemWithData(CString(char('A' + i)), -1, DWORD_PTR(i));
    }
    // The id also sets the place, so ids start at 200. Button 200 spans 10 to 35 and 201 spans 40
    // to 65, so they do not overlap and a click reaches the right one.
    void MakeButton(CMyButton& b, UINT id)
    {
        ASSERT_TRUE(b.Create("x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                             CRect(220, 10 + 30 * int(id - 200), 300, 35 + 30 * int(id - 200)), &m_parent, id));
    }
    // Joins the one-letter entries, so that one string shows both content and order, such as
    // "ACB".
    CString Texts(CMyListBox& list)
    {
        CString all;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString t;
            list.GetText(i, t);
            all += t;
        }
        return all;
    }
    CWnd m_parent;
};

TEST_F(DependentControlsTest, RulesFollowTheSelection)
{
    CMyListBox list;
    Make(list, LBS_EXTENDEDSEL, 0);
    CMyButton del, up, down, any, firstOnly;
    MakeButton(del, 200);
    MakeButton(up, 201);
    MakeButton(down, 202);
    MakeButton(any, 203);
    MakeButton(firstOnly, 204);
    // A null control is refused and reported with FALSE.
    EXPECT_FALSE(list.AddControl(nullptr, DEPRULE_ONE_SELECTED, 1));
    ASSERT_TRUE(list.AddControl(del, DEPRULE_ONE_SELECTED, 1));
    list.AddControl(up, DEPRULE_ONE_SELECTED | DEPRULE_NOT_FIRST, 1);
    list.AddControl(down, DEPRULE_ONE_SELECTED | DEPRULE_NOT_LAST, 1);
    // This button is disabled while the list is empty and enabled with three entries, whatever is
    // selected.
    list.AddControl(any, DEPRULE_ALWAYS, 2);
    list.AddControl(firstOnly, DEPRULE_NOT_FIRST, 0);  // an exclusion alone never enables
    EXPECT_FALSE(del.IsWindowEnabled());
    EXPECT_FALSE(any.IsWindowEnabled());

    for (int i = 0; i < 3; ++i)
        list.AddItem(CString(char('A' + i)));
    struct Case {
        std::vector<int> selected;
        bool del, up, down;
    };
    // With one entry selected, the first cannot go up and the last cannot go down. Selecting 0 and
    // 1 together breaks the rule of one selected entry, so all three buttons are disabled.
    const Case cases[] = {
        {{}, false, false, false}, {{0}, true, false, true},      {{1}, true, true, true},
        {{2}, true, true, false},  {{0, 1}, false, false, false},
    };
    for (const Case& c : cases) {
        // Index -1 clears the whole selection, so that nothing is left over from the case before.
        list.SetSel(-1, FALSE);
        for (int i : c.selected)
            list.SetSel(i, TRUE);
        // Selecting from code sends the parent no notification, so the buttons have to be updated
        // by hand.
        list.Update();
        EXPECT_EQ(bool(del.IsWindowEnabled()), c.del) << c.selected.size();
        EXPECT_EQ(bool(up.IsWindowEnabled()), c.up) << c.selected.size();
        EXPECT_EQ(bool(down.IsWindowEnabled()), c.down) << c.selected.size();
        EXPECT_TRUE(any.IsWindowEnabled());
        EXPECT_FALSE(firstOnly.IsWindowEnabled());
    }
}

TEST_F(DependentControlsTest, ClickingAnEntryUpdatesTheButtonsAndTheParentHearsOfIt)
{
    CMyListBox list;
    Make(list, 0, 3);
    CMyButton del;
    MakeButton(del, 200);
    CScriptedHandler handler;
    del.SetListBoxHandler(&list, &handler, DEPRULE_ONE_SELECTED, 1);
    EXPECT_FALSE(del.IsWindowEnabled());
    CRect r;
    list.GetItemRect(1, &r);
    // A real click notifies the parent, so the delete button is enabled without a call to Update.
    AfxSimulateClick(list, r.CenterPoint());
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_TRUE(del.IsWindowEnabled());

    handler.answers[1] = LISTACTION_DELETE;
    AfxSimulateClick(del);
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0].first, 1);
    EXPECT_STREQ(handler.seen[0].second, "B");
    EXPECT_STREQ(Texts(list), "AC");
    EXPECT_FALSE(del.IsWindowEnabled());  // nothing selected after the delete
}

TEST_F(DependentControlsTest, HandlerAnswersDeleteMoveAndDeselect)
{
    CMyListBox list;
    Make(list, 0, 3);
    CScriptedHandler lastGoes;
    // The last entry has no successor, so the selection falls back to the new last entry, index 1.
    lastGoes.answers[2] = LISTACTION_DELETE_SELECT_NEXT;
    list.SetCurSel(2);
    list.RunHandler(&lastGoes);
    EXPECT_STREQ(Texts(list), "AB");
    EXPECT_EQ(list.GetCurSel(), 1);

    CMyListBox multi;
    Make(multi, LBS_EXTENDEDSEL, 5);
    CScriptedHandler down;
    // The neighbours C and D move down as a block: E passes both, "ABCDE" becomes "ABECD", and the
    // selection follows to 3 and 4.
    down.answers[2] = down.answers[3] = LISTACTION_MOVE_DOWN;
    multi.SetSel(2);
    multi.SetSel(3);
    multi.RunHandler(&down);
    EXPECT_STREQ(Texts(multi), "ABECD");
    CArray<int, int> sel;
    ASSERT_EQ(multi.GetSelectedItems(sel), 2);
    EXPECT_EQ(sel[0], 3);
    EXPECT_EQ(sel[1], 4);

    // Up without keeping the selection.
    CScriptedHandler up;
    // C at index 3 goes up past E, while D at index 4 stays where it is. Both lose their
    // selection.
    up.answers[3] = LISTACTION_MOVE_UP | LISTACTION_DESELECT;
    up.answers[4] = LISTACTION_DESELECT;
    multi.RunHandler(&up);
    EXPECT_STREQ(Texts(multi), "ABCED");
    EXPECT_EQ(multi.GetSelectedItems(sel), 0);

    // Nothing selected: the handler is not asked.
    CScriptedHandler idle;
    multi.RunHandler(&idle);
    EXPECT_TRUE(idle.seen.empty());
}

TEST_F(DependentControlsTest, MoveButtonsAndDoubleClicks)
{
    CMyListBox list;
    Make(list, 0, 3);
    CMyButton up;
    MakeButton(up, 200);
    CMoveUpHandler moveUp;
    up.SetListBoxHandler(&list, &moveUp, DEPRULE_ONE_SELECTED | DEPRULE_NOT_FIRST, 1);
    list.SetCurSel(2);
    // The click below needs an enabled button, and SetCurSel alone does not update it.
    list.Update();
    AfxSimulateClick(up);
    EXPECT_STREQ(Texts(list), "ACB");
    EXPECT_EQ(list.GetCurSel(), 1);
    AfxSimulateClick(up);
    EXPECT_STREQ(Texts(list), "CAB");
    EXPECT_FALSE(up.IsWindowEnabled());  // the first entry cannot go further up

    CScriptedHandler opened;
    list.m_pDblClkHandler = &opened;
    CRect r;
    list.GetItemRect(2, &r);
    // The last argument makes this a double click. After the two moves the list reads "CAB", so
    // index 2 is "B".
    AfxSimulateClick(list, r.CenterPoint(), FALSE, TRUE);
    ASSERT_FALSE(opened.seen.empty());
    EXPECT_STREQ(opened.seen.back().second, "B");
}

}  // namespace
