// The record menus built for records of the tests' own kind: items, ids, texts, states,
// the records they are bound to, and trimming.
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/window/EntMenus.h"
#include "registers/Reg.h"

#include "tests/support/TestKindFixture.h"

#include <gtest/gtest.h>

namespace {
struct Item {
    UINT id;
    CString text;
    UINT state;
};

std::vector<Item> Items(const CMenu& menu)
{
    std::vector<Item> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString s;
        // Read by position, since separators and submenus have no id of their own to ask for.
        menu.GetMenuString(UINT(i), s, MF_BYPOSITION);
        // For a submenu Windows puts the number of its items in the high byte of the state, so the
        // tests mask out the flags they want instead of comparing the whole value.
        items.push_back({menu.GetMenuItemID(i), s, menu.GetMenuState(UINT(i), MF_BYPOSITION)});
    }
    return items;
}

// A kind with one popup item and one relation submenu of its own.
class CWeighedEnt : public CEnt {
public:
    void AddKindPopupItems(HMENU hMenu) override { ::AppendMenu(hMenu, MF_STRING, 40001, "Weigh"); }
    void AddRelationMenus(HMENU hMenu) override
    {
        // Once appended with MF_POPUP the submenu belongs to hMenu and is destroyed with it, so it
        // is not freed here.
        HMENU h = ::CreatePopupMenu();
        ::AppendMenu(h, MF_STRING, 40002, "Litters");
        ::AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(h), "Relations");
    }
};

struct EntMenuFixture : TestKindRegFixture {
    // Charlie's parent is Baker and Baker's is Able; Able and Dog have none. This gives the tests
    // a chain of two links, one that ends after a single link, and an unset one.
    int able = -1, baker = -1, child = -1, orphan = -1;
    CMenu menu;

    void SetUp() override
    {
        // The base goes first: Add and reg come from it.
        TestKindRegFixture::SetUp();
        able = Add("Able", ENTRY_NONE);
        baker = Add("Baker", able);
        child = Add("Charlie", baker);
        orphan = Add("Dog", ENTRY_NONE);
        ASSERT_TRUE(menu.CreatePopupMenu());
    }
    CEnt& Ent(int n) { return *reg->GetEnt(n); }
};
}  // namespace

TEST_F(EntMenuFixture, PopupMenuPutsTheKindsItemsBeforeTheCommonOnes)
{
    CEntMenuBuilder plain;
    plain.BuildPopupMenu(Ent(able), menu);
    auto items = Items(menu);
    ASSERT_EQ(items.size(), 4u);  // no separator in an empty menu
    const UINT ids[] = {ID_ENT_DUPLICATE, ID_ENT_UPDATE, ID_ENT_DELETE, ID_ENT_TAG};
    // The commands' own texts (their tool tips) where the program has them, else the fallbacks.
    const char* texts[] = {"Duplicate Record...", "Update Record...", "Delete Record", "Toggle Record Tag"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].id, ids[i]);
        // The expected text is expanded as well, so the comparison follows whatever terms are in
        // force.
        EXPECT_EQ(items[i].text, ExpandTerms(texts[i]));
        EXPECT_EQ(items[i].state & (MF_GRAYED | MF_CHECKED), 0u);
    }

    CMenu kindMenu;
    kindMenu.CreatePopupMenu();
    // This record is in no register; building the popup menu works without one.
    CWeighedEnt weighed;
    plain.BuildPopupMenu(weighed, kindMenu);
    items = Items(kindMenu);
    // Weigh, Relations, a separator and the four common items.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].id, 40001u);
    EXPECT_EQ(items[1].text, "Relations");
    EXPECT_TRUE(items[1].state & MF_POPUP);
    EXPECT_TRUE(items[2].state & MF_SEPARATOR);
    EXPECT_EQ(items[3].id, ID_ENT_DUPLICATE);
    EXPECT_EQ(items[6].id, ID_ENT_TAG);
}

TEST_F(EntMenuFixture, GotoTagUpdateItemsByFlags)
{
    const CString name = reg->GetEntName(baker);
    ASSERT_FALSE(name.IsEmpty());
    CEntMenuBuilder b;
    // The flags add the go-to and tag items and put the record's name into the texts. The update
    // item needs no flag and comes last.
    b.AddGotoTagUpdateItems(Ent(baker), menu, ENTMENU_NAMED_TEXTS | ENTMENU_GOTO | ENTMENU_TAG);
    auto items = Items(menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, ID_ENT_GOTO);
    EXPECT_EQ(items[0].text, "Go To " + name);
    EXPECT_EQ(items[1].id, ID_ENT_TAG_BOUND);
    EXPECT_EQ(items[1].text, "Tag " + name);
    EXPECT_EQ(items[2].id, ID_ENT_UPDATE_BOUND);
    EXPECT_EQ(items[2].text, "Update " + name);
    for (UINT id : {ID_ENT_GOTO, ID_ENT_TAG_BOUND, ID_ENT_UPDATE_BOUND}) {
        // A binding is looked up by menu and command together, because the same command can stand
        // in several menus for different records.
        const CEntMenuBinding* pBound = b.FindBinding(menu.m_hMenu, id);
        ASSERT_NE(pBound, nullptr) << id;
        EXPECT_EQ(pBound->pReg, reg);
        EXPECT_EQ(pBound->nEntry, baker);
    }

    // Without flags only the update item, with the command's own text (its tip in the string
    // table), after a separator; flag 4 then adds the common items.
    CEntMenuBuilder b2;
    b2.AddGotoTagUpdateItems(Ent(able), menu, ENTMENU_COMMON);
    items = Items(menu);
    // Three items from before, a separator with the update item, another separator, then the four
    // common items: ten in all, at positions 0 to 9.
    ASSERT_EQ(items.size(), 3u + 2u + 1u + 4u);
    EXPECT_TRUE(items[3].state & MF_SEPARATOR);
    EXPECT_EQ(items[4].id, ID_ENT_UPDATE_BOUND);
    EXPECT_EQ(items[4].text, ExpandTerms("Update Record..."));
    EXPECT_TRUE(items[5].state & MF_SEPARATOR);
    EXPECT_EQ(items[9].id, ID_ENT_TAG);
    // The go-to item is in this menu, but b put it there. Each builder knows only the bindings it
    // made itself.
    EXPECT_EQ(b2.FindBinding(menu.m_hMenu, ID_ENT_GOTO), nullptr);
}

TEST_F(EntMenuFixture, LinkedRecordMenusFollowOneOrTwoLinks)
{
    CEntMenuBuilder b;
    // An entry names a first and a second link. With only the first set it follows one link, and
    // with neither it stands for a separator.
    const CEntLinkMenuEntry entries[] = {{TK_PARENT, invalid}, {invalid, invalid}, {TK_PARENT, TK_PARENT}};
    // The count decides, not the size of the array: 0 adds nothing.
    b.AppendLinkedRecordMenus(Ent(child), menu, 0, entries);
    EXPECT_EQ(menu.GetMenuItemCount(), 0);

    b.AppendLinkedRecordMenus(Ent(child), menu, 3, entries);
    auto items = Items(menu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Father (" + reg->GetEntName(baker) + ")");
    EXPECT_EQ(items[0].state & (MF_POPUP | MF_GRAYED), MF_POPUP);
    EXPECT_TRUE(items[1].state & MF_SEPARATOR);
    // Two links from Charlie lead over Baker to Able. The text joins both field names and gives
    // the name of the last record.
    EXPECT_EQ(items[2].text, "Father Father (" + reg->GetEntName(able) + ")");

    // The father's submenu: its go-to, tag and update items, bound to him.
    CMenu* pSub = menu.GetSubMenu(0);
    ASSERT_NE(pSub, nullptr);
    auto sub = Items(*pSub);
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[0].id, ID_ENT_GOTO);
    EXPECT_EQ(sub[1].id, ID_ENT_TAG_BOUND);
    EXPECT_EQ(sub[2].id, ID_ENT_UPDATE_BOUND);
    // One command id, two submenus, two records: the menu handle tells Baker from Able.
    EXPECT_EQ(b.FindBinding(pSub->m_hMenu, ID_ENT_GOTO)->nEntry, baker);
    EXPECT_EQ(b.FindBinding(menu.GetSubMenu(2)->m_hMenu, ID_ENT_GOTO)->nEntry, able);
    const UINT nCmd = GetTestKindConfig().GetFieldCommandId(TK_PARENT);
    // The submenu's own item is bound too, in the outer menu, under the command of its field.
    ASSERT_NE(b.FindBinding(menu.m_hMenu, nCmd), nullptr);

    // A link that is not set gives an empty, greyed submenu under command -1; a link that
    // ends one step short names no record either.
    CMenu other;
    other.CreatePopupMenu();
    // With an item already there, the builder has to set its own items off with a separator.
    other.AppendMenu(MF_STRING, 40001, "Weigh");
    CEntMenuBuilder b2;
    b2.AppendLinkedRecordMenus(Ent(baker), other, 3, entries);
    b2.AppendLinkedRecordMenus(Ent(orphan), other, 1, entries);
    items = Items(other);
    // Weigh, then a separator, Father, a separator and Father Father for Baker, then a separator
    // and Father for Dog.
    ASSERT_EQ(items.size(), 1u + 4u + 2u);
    EXPECT_TRUE(items[1].state & MF_SEPARATOR);
    EXPECT_EQ(items[2].text, "Father (" + reg->GetEntName(able) + ")");
    EXPECT_EQ(items[4].text, "Father Father");
    EXPECT_TRUE(items[4].state & MF_GRAYED);
    EXPECT_EQ(other.GetSubMenu(4)->GetMenuItemCount(), 0);
    EXPECT_TRUE(items[5].state & MF_SEPARATOR);
    EXPECT_EQ(items[6].text, "Father");
    EXPECT_TRUE(items[6].state & MF_GRAYED);
    // A binding that is found need not lead to a record. Unset links have a null register, so test
    // pReg before using nEntry.
    const CEntMenuBinding* pUnset = b2.FindBinding(other.m_hMenu, UINT(-1));
    ASSERT_NE(pUnset, nullptr);
    EXPECT_EQ(pUnset->pReg, nullptr);
}

TEST_F(EntMenuFixture, AssociatedAndLinkedRecordSubmenus)
{
    CEntMenuBuilder b;
    // The pair with id 0 and an empty text becomes a separator in the submenu.
    b.AddAddAssociatedRecordMenuItem(Ent(able), menu, {{40010, "Weight"}, {0, ""}, {40011, "Show Entry"}});
    // An empty list still adds its item, greyed, so the menu keeps its layout.
    b.AddAssociatedRecordsMenuItem(Ent(able), menu, {});
    b.AddTagAssociatedRecordsMenuItem(Ent(able), menu, {{40012, "Weights"}});
    HMENU hLinked = ::CreatePopupMenu();
    CEntMenuBuilder::AddLinkedRecordsMenu(menu, hLinked);
    auto items = Items(menu);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "Add Associated Record");
    EXPECT_EQ(items[1].text, "Associated Records");
    EXPECT_EQ(items[2].text, "Tag Associated Records");
    EXPECT_EQ(items[3].text, "Linked Records");
    EXPECT_EQ(items[0].state & MF_GRAYED, 0u);
    EXPECT_TRUE(items[1].state & MF_GRAYED);  // nothing to offer
    EXPECT_TRUE(items[3].state & MF_GRAYED);
    auto sub = Items(*menu.GetSubMenu(0));
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[0].id, 40010u);
    EXPECT_TRUE(sub[1].state & MF_SEPARATOR);
    EXPECT_EQ(sub[2].text, "Show Entry");
    EXPECT_EQ(b.FindBinding(menu.GetSubMenu(0)->m_hMenu, 40011)->nEntry, able);
    // The items that open the submenus are bound in the outer menu under ids of their own.
    for (UINT id : {ID_ENT_ADD_ASSOCIATED, ID_ENT_ASSOCIATED, ID_ENT_TAG_ASSOCIATED})
        EXPECT_NE(b.FindBinding(menu.m_hMenu, id), nullptr) << id;
}

TEST_F(EntMenuFixture, TrimMenuKeepsTheFirstItems)
{
    // The menu has five items, four common ones and a submenu. Keeping more than there are changes
    // nothing, and a negative number acts like 0.
    struct Case {
        int keep;
        int left;
    } cases[] = {{10, 5}, {5, 5}, {3, 3}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        CMenu m;
        m.CreatePopupMenu();
        CEntMenuBuilder().BuildPopupMenu(Ent(able), m);
        HMENU h = ::CreatePopupMenu();
        // A submenu at the end checks that trimming removes submenus as well as plain items.
        m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(h), "Sub");
        CEntMenuBuilder::TrimMenu(c.keep, m);
        EXPECT_EQ(m.GetMenuItemCount(), c.left) << c.keep;
        if (c.left >= 1) {
            EXPECT_EQ(m.GetMenuItemID(0), ID_ENT_DUPLICATE);
        }
    }
}

TEST_F(EntMenuFixture, AssociatedRecordIsAddedThroughTheSheetWithItsLinkPreset)
{
    // The runner is static and its lambda refers to locals of this test. The destructor clears it
    // even when an ASSERT leaves the test early, so no later test calls a dead lambda.
    struct Uninstall {
        ~Uninstall() { CReg::SheetRunner() = nullptr; }
    } uninstall;
    // Captured by reference, so changing it further down makes the same runner answer Cancel.
    int answer = IDOK;
    int sheets = 0;
    CReg::SheetRunner() = [&](CEnt* pEnt, BOOL bNew, DWORD dwFlags, const CString&, LPARAM lParam, BOOL,
                              BOOL* pModified) {
        ++sheets;
        EXPECT_TRUE(bNew);
        EXPECT_EQ(dwFlags, 3u);
        EXPECT_EQ(lParam, 9);
        EXPECT_EQ(pEnt->GetRefOrDefault(TK_PARENT, -1), able);  // preset before the sheet shows
        pEnt->SetTextFieldVal(TK_NAME, "Echo");
        *pModified = TRUE;
        return answer;
    };
    const int before = reg->GetEntCount();
    int entry = -1;
    // 0 is the register within the document; 3 and 9 reach the runner as its flags and lParam.
    EXPECT_TRUE(DoAddAssociatedRecord(Ent(able), 0, TK_PARENT, 3, 9, nullptr, &entry));
    ASSERT_TRUE(reg->IsEntAllocated(entry));
    EXPECT_EQ(reg->GetEnt(entry)->GetRefOrDefault(TK_PARENT, -1), able);
    EXPECT_EQ(reg->GetEntCount(), before + 1);

    answer = IDCANCEL;
    EXPECT_FALSE(DoAddAssociatedRecord(Ent(able), 0, TK_PARENT, 3, 9, nullptr, &entry));
    // Cancel leaves no record behind, although the runner had already filled in the name.
    EXPECT_EQ(reg->GetEntCount(), before + 1);
    // A register the document does not have adds nothing and shows no sheet.
    EXPECT_FALSE(DoAddAssociatedRecord(Ent(able), 5, TK_PARENT, 3, 9));
    // One sheet for OK and one for Cancel; the missing register was refused before any sheet.
    EXPECT_EQ(sheets, 2);
}
