// The merge-field designer's work on items: selection by clicks, the enabling rule of the item
// commands, aligning and sizing to the current item, deleting with questions, duplicating.
#include "platform/base/MessageBox.h"

#include "forms/GizmoDesign.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

CDecimal In(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

// The item is filled in before it moves into the data, which owns it from then on. The reference
// returned is to the item the data holds, so a test can run a command on the data and read the
// result through it.
CGizmoBoxItem& Add(CGizmoBoxData& data, const char* id, double x = 1, double w = 1)
{
    auto item = std::make_unique<CGizmoBoxItem>();
    item->m_id = id;
    item->m_x = In(x);
    item->m_width = In(w);
    return *data.AddItem(std::move(item));
}

}  // namespace

TEST(GizmoDesignTest, ShiftClickMakesTheNewItemCurrentAndAlignRightUsesIt)
{
    // The form and the display data are separate copies with the same ids. Selecting is given both
    // and must change both, while the layout commands below are run on the form alone.
    CGizmoBoxData form, display;
    CGizmoBoxItem& a = Add(form, "A", 3, 0.5);
    Add(form, "B", 1, 2);
    display.CopyFrom(form);

    SelectGizmoItem(form, &display, "A", FALSE);
    SelectGizmoItem(form, &display, "B", TRUE);
    EXPECT_EQ(form.m_currentId, "B");
    // The current item is not listed among the selected ids. After the Shift click on B, the
    // former current item A moves into the list, so two selected items mean one current id and one
    // listed id.
    ASSERT_EQ(form.m_selectedIds.GetSize(), 1);
    EXPECT_EQ(form.m_selectedIds[0], "A");
    EXPECT_EQ(display.m_currentId, "B");
    EXPECT_EQ(display.m_selectedIds.GetSize(), 1);

    // The current item at 1 inch, 2 inches wide: the 0.5 inch item moves to 2.5.
    ASSERT_TRUE(LayoutSelectedItems(form, ID_GIZMO_ALIGN_RIGHT));
    // B's right edge is at 1 + 2 = 3, so the left edge of A, 0.5 wide, goes to 3 - 0.5 = 2.5. B is
    // the reference and stays where it is.
    EXPECT_DOUBLE_EQ(a.m_x.ToDouble(), 2.5);
    ASSERT_TRUE(LayoutSelectedItems(form, ID_GIZMO_ALIGN_LEFT));
    EXPECT_DOUBLE_EQ(a.m_x.ToDouble(), 1);
    ASSERT_TRUE(LayoutSelectedItems(form, ID_GIZMO_SAME_SIZE));
    EXPECT_DOUBLE_EQ(a.m_width.ToDouble(), 2);

    // A click on empty paper without Shift clears everything.
    SelectGizmoItem(form, &display, "", FALSE);
    EXPECT_EQ(form.m_currentId, "");
    EXPECT_EQ(form.m_selectedIds.GetSize(), 0);
    // With nothing selected there is no item to align to, and the command reports that by
    // returning FALSE.
    EXPECT_FALSE(LayoutSelectedItems(form, ID_GIZMO_ALIGN_LEFT));
}

TEST(GizmoDesignTest, CommandsAreEnabledByHowManyItemsAreSelected)
{
    CGizmoBoxData data;
    Add(data, "A");
    Add(data, "B");
    SelectGizmoItem(data, nullptr, "A", FALSE);
    // The two flags are the expected answers with one item selected and with two.
    struct Case {
        UINT id;
        bool one, two;
    } cases[] = {{ID_GIZMO_PROPERTIES, true, false},
                 {ID_GIZMO_DELETE, true, true},
                 {ID_GIZMO_COMMON_PROPERTIES, false, true},
                 {ID_GIZMO_ALIGN_TOP, false, true}};
    for (const Case& k : cases) {
        int lo = 0, hi = 0;
        ASSERT_TRUE(GetGizmoItemCommandRange(k.id, lo, hi));
        // A plain click starts the selection over with A alone. Without it the second and later
        // rounds would begin with the two items left selected by the round before.
        SelectGizmoItem(data, nullptr, "A", FALSE);
        EXPECT_EQ(IsGizmoItemCommandEnabled(data, TRUE, lo, hi) != FALSE, k.one) << k.id;
        SelectGizmoItem(data, nullptr, "B", TRUE);
        EXPECT_EQ(IsGizmoItemCommandEnabled(data, TRUE, lo, hi) != FALSE, k.two) << k.id;
        // Two items are still selected here, so it is the FALSE in the second argument alone that
        // turns the command off.
        EXPECT_FALSE(IsGizmoItemCommandEnabled(data, FALSE, lo, hi));
    }
}

TEST(GizmoDesignTest, DeletingAsksPerItemUntilAnAnswerForAll)
{
    CGizmoBoxData data;
    for (const char* id : {"A", "B", "C"})
        Add(data, id);
    SelectGizmoItem(data, nullptr, "A", FALSE);
    SelectGizmoItem(data, nullptr, "B", TRUE);
    // C was clicked last, so it is the current item, with A and B in the list of selected ids. The
    // current item is asked about first, which is why the first answer, No, spares C.
    SelectGizmoItem(data, nullptr, "C", TRUE);
    std::vector<BOOL> more;
    std::vector<CString> asked;
    // The answers are used in the order of the questions: No for C, then Yes for the two others.
    // The result counts the items removed, 2, not the questions asked.
    std::vector<int> answers{IDNO, IDYES, IDYES};
    EXPECT_EQ(DeleteSelectedItems(data,
                                  [&](const CString& q, BOOL m) {
                                      asked.push_back(q);
                                      more.push_back(m);
                                      // The question is stored before the answer is looked up, so
                                      // the first question reads answers[0].
                                      return answers[asked.size() - 1];
                                  }),
              2);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "Are you sure you want to remove the merge field 'C'?");
    // The flag tells the question whether further items are waiting, so it is TRUE for the first
    // two of three items and FALSE for the last, where an answer for all would have no meaning.
    EXPECT_EQ(more, (std::vector<BOOL>{TRUE, TRUE, FALSE}));
    ASSERT_EQ(data.GetCount(), 1);
    EXPECT_EQ(data.GetItem(0)->m_id, "C");

    CGizmoBoxData all;
    for (const char* id : {"A", "B", "C"})
        Add(all, id);
    SelectGizmoItem(all, nullptr, "A", FALSE);
    SelectGizmoItem(all, nullptr, "B", TRUE);
    SelectGizmoItem(all, nullptr, "C", TRUE);
    int questions = 0;
    // The answer for all at the first of three items removes that item and the other two without
    // asking again.
    DeleteSelectedItems(all, [&](const CString&, BOOL) {
        ++questions;
        return GIZMO_ANSWER_YES_TO_ALL;
    });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(all.GetCount(), 0);
}

TEST(GizmoDesignTest, DuplicatesGetValidIdsAndFollowTheLastSelectedLine)
{
    CGizmoBoxData data;
    Add(data, "Name");
    Add(data, "Town");
    Add(data, "End");
    CArray<int, int> picked, copies;
    picked.Add(0);
    picked.Add(1);
    // The picked values are indexes. The copies go in as a block behind the last picked one, index
    // 1, so they land at 2 and 3 and End moves from 2 to 4.
    DuplicateItems(data, picked, copies);
    ASSERT_EQ(data.GetCount(), 5);
    EXPECT_EQ(data.GetItem(2)->m_id, "Copy_of_Name");
    EXPECT_EQ(data.GetItem(3)->m_id, "Copy_of_Town");
    EXPECT_EQ(data.GetItem(4)->m_id, "End");
    picked.RemoveAll();
    picked.Add(0);
    DuplicateItems(data, picked, copies);
    // Copy_of_Name is already taken, so the second copy gets a number in its id. Only index 0 was
    // picked this time, so the copy goes to index 1, before Town.
    EXPECT_EQ(data.GetItem(1)->m_id, "Copy2_of_Name");
    for (int i = 0; i < data.GetCount(); ++i)
        EXPECT_TRUE(CGizmoBoxItem::IsValidItemId(data.GetItem(i)->m_id)) << data.GetItem(i)->m_id;

    EXPECT_FALSE(IsValidScalePercentage(0));
    EXPECT_FALSE(IsValidScalePercentage(-5));
    EXPECT_TRUE(IsValidScalePercentage(50));
}

// ---- the designer's events -------------------------------------------------------------------

namespace {

// A designer that keeps the box's text at the start of a change and, when the layout after it
// reports errors and the user says No, puts the box back.
struct CFakeSite : CGizmoDesignSite {
    CGizmoBox& box;
    CString kept;
    bool layoutErrors = false, keep = true;
    bool editResult = true;
    CString newId = "New";
    RECT tracked{};
    bool trackResult = true;
    int begins = 0, ends = 0;
    explicit CFakeSite(CGizmoBox& b) : box(b) {}
    CReg* GetRegister() override { return nullptr; }
    void BeginFormChange() override
    {
        ++begins;
        // The whole box is kept as text, so putting it back also undoes changes to items and to
        // the selection stored with them.
        kept = box.SaveToString();
    }
    BOOL EndFormChange(BOOL ok) override
    {
        ++ends;
        // A cancelled change is not put back here. A test that expects an unchanged box after a
        // cancel therefore checks the designer's own work.
        if (!ok)
            return FALSE;
        if (layoutErrors && !keep) {
            // Loading rebuilds the box from text, so a reference to an item taken earlier must not
            // be relied on. The dragging test looks its item up by id again for this reason.
            box.LoadFromString(kept);
            return FALSE;
        }
        return TRUE;
    }
    BOOL EditItem(CGizmoBoxItem& item, const std::vector<CGizmoBoxItem*>&) override
    {
        // Only an item without an id gets one, as a new item would from the user. An existing item
        // keeps its id.
        if (editResult && item.m_id.IsEmpty())
            item.m_id = newId;
        return editResult;
    }
    BOOL EditCommonData(const std::vector<CGizmoBoxItem*>&) override { return TRUE; }
    int AskDelete(const CString&, BOOL) override { return IDYES; }
    BOOL TrackRect(RECT& rect, POINT, BOOL) override
    {
        // The drag ends at once at the rectangle the test has set. When tracking is to fail, the
        // caller's rectangle is left as it was.
        if (trackResult)
            rect = tracked;
        return trackResult;
    }
    void InvalidateRect(const RECT&) override {}
};

CGizmoDesignEvent Press(int x, int y, UINT keys = 0, const char* id = "")
{
    CGizmoDesignEvent e;
    e.point = POINT{x, y};
    e.keyFlags = keys;
    e.itemId = id;
    return e;
}

}  // namespace

TEST(GizmoDesignerTest, CtrlDrawingAddsAnItemOnlyWhenTheDialogIsConfirmed)
{
    CGizmoBox box;
    CFakeSite site(box);
    CGizmoDesigner designer(box, site);
    // At 96 pixels to the inch the normalised rectangle runs from 96 to 192 across and from 96 to
    // 120 down: x is 1, the width 1 and the height 24 / 96 = 0.25.
    site.tracked = RECT{192, 96, 96, 120};  // drawn leftwards: normalised
    site.editResult = false;
    EXPECT_TRUE(designer.OnMousePress(Press(192, 96, CGizmoDesignEvent::keyCtrl)));
    EXPECT_EQ(box.m_itemData.GetCount(), 0);
    // The change is closed after a refused dialog too, so that each begin has its end.
    EXPECT_EQ(site.ends, 1);

    site.editResult = true;
    EXPECT_TRUE(designer.OnMousePress(Press(192, 96, CGizmoDesignEvent::keyCtrl)));
    ASSERT_EQ(box.m_itemData.GetCount(), 1);
    const CGizmoBoxItem& item = *box.m_itemData.GetItem(0);
    EXPECT_DOUBLE_EQ(item.m_x.ToDouble(), 1);
    EXPECT_DOUBLE_EQ(item.m_width.ToDouble(), 1);
    EXPECT_DOUBLE_EQ(item.m_height.ToDouble(), 0.25);
    EXPECT_EQ(box.m_itemData.m_currentId, "New");
}

TEST(GizmoDesignerTest, DraggingMovesTheCurrentItemAndNoToTheLayoutQuestionRestoresIt)
{
    CGizmoBox box;
    CGizmoBoxItem& a = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    a.m_id = "A";
    a.m_pageRect = RECT{96, 96, 192, 120};
    box.m_itemData.m_currentId = "A";
    CFakeSite site(box);
    CGizmoDesigner designer(box, site);
    site.tracked = RECT{192, 96, 288, 120};
    // The event names no item. The point 100,100 lies within the page rectangle of the current
    // item, and that is enough to start the drag.
    EXPECT_TRUE(designer.OnMousePress(Press(100, 100)));
    EXPECT_DOUBLE_EQ(box.m_itemData.FindItem("A")->m_x.ToDouble(), 2);

    site.layoutErrors = true;
    site.keep = false;
    site.tracked = RECT{288, 96, 384, 120};
    // The fake site lays nothing out, so the page rectangle is moved by hand to where the first
    // drag left the item. Otherwise the press at 200,100 would miss it.
    box.m_itemData.FindItem("A")->m_pageRect = RECT{192, 96, 288, 120};
    EXPECT_TRUE(designer.OnMousePress(Press(200, 100)));
    // The second drag would have given 288 / 96 = 3. The site put the kept text back, so the item
    // is still at 2.
    EXPECT_DOUBLE_EQ(box.m_itemData.FindItem("A")->m_x.ToDouble(), 2);
}

TEST(GizmoDesignerTest, ShiftClickThenAlignRightOnTheNewCurrentItem)
{
    CGizmoBox box;
    CGizmoBoxItem& a = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    a.m_id = "A";
    a.m_x.SetFromDouble(3);
    a.m_width.SetFromDouble(0.5);
    a.m_pageRect = RECT{288, 96, 336, 120};
    CGizmoBoxItem& b = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    b.m_id = "B";
    b.m_x.SetFromDouble(1);
    b.m_width.SetFromDouble(2);
    b.m_pageRect = RECT{96, 200, 288, 224};
    CFakeSite site(box);
    CGizmoDesigner designer(box, site);
    // A press that only selects returns FALSE, while the presses above that draw or drag return
    // TRUE.
    EXPECT_FALSE(designer.OnMousePress(Press(300, 100, 0, "A")));
    EXPECT_FALSE(designer.IsCommandEnabled(Press(300, 100, 0, "A"), ID_GIZMO_ALIGN_RIGHT));
    EXPECT_FALSE(designer.OnMousePress(Press(100, 210, CGizmoDesignEvent::keyShift, "B")));
    EXPECT_EQ(box.m_itemData.m_currentId, "B");
    ASSERT_TRUE(designer.RunCommand(Press(100, 210, 0, "B"), ID_GIZMO_ALIGN_RIGHT));
    EXPECT_DOUBLE_EQ(a.m_x.ToDouble(), 2.5);
    // Without an item under the pointer the item commands are off.
    EXPECT_FALSE(designer.IsCommandEnabled(Press(0, 0), ID_GIZMO_DELETE));
    EXPECT_TRUE(designer.IsCommandEnabled(Press(0, 0), ID_GIZMO_ADD));
}

TEST(GizmoDesignerTest, CursorsOverTheCurrentItem)
{
    CGizmoBox box;
    CGizmoBoxItem& a = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    a.m_id = "A";
    // Hit testing works on the layout rectangle. Its right edge, x = 200, is no longer inside, so
    // the cases there expect a sizing cursor but an empty id.
    a.m_layoutRect = RECT{100, 100, 200, 150};
    box.m_itemData.m_currentId = "A";
    struct Case {
        int x, y;
        UINT keys, cursor;
        const char* id;
    } cases[] = {{100, 100, 0, GIZMO_CURSOR_NWSE, "A"},
                 {200, 100, 0, GIZMO_CURSOR_NESW, ""},
                 {150, 100, 0, GIZMO_CURSOR_NS, "A"},
                 {200, 120, 0, GIZMO_CURSOR_WE, ""},
                 {150, 120, 0, GIZMO_CURSOR_MOVE, "A"},
                 {300, 300, CGizmoDesignEvent::keyCtrl, GIZMO_CURSOR_NEW_ITEM, ""},
                 {300, 300, 0, 0, ""}};
    for (const Case& k : cases) {
        CString id;
        UINT cursor = 0;
        CGizmoDesigner::HitTest(box, POINT{k.x, k.y}, k.keys, TRUE, id, cursor);
        EXPECT_EQ(cursor, k.cursor) << k.x << "," << k.y;
        EXPECT_EQ(id, k.id) << k.x << "," << k.y;
    }
}
