// The merge-field designer with its dialogs: a double click opens "Merge Field" on the current
// item; OK keeps the change, Cancel ends the change without it. Its commands: one row each, with
// their menu entries and prompts in the resources and their routes in the command tables.
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"
#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "forms/window/GizmoBoxPage.h"
#include "forms/window/GizmoDesignCmds.h"
#include "forms/window/GizmoDesignSite.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// How often each command id stands in a menu resource, its submenus included.
void CountMenuCommands(CMenu& menu, std::map<UINT, int>& counts)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(i))
            CountMenuCommands(*sub, counts);
        else if (menu.GetMenuItemID(i) != 0)
            ++counts[menu.GetMenuItemID(i)];
    }
}

struct CViewSite : CGizmoDialogSite {
    std::vector<BOOL> ends;
    CViewSite() : CGizmoDialogSite(nullptr) {}
    CReg* GetRegister() override { return nullptr; }
    void BeginFormChange() override {}
    BOOL EndFormChange(BOOL ok) override
    {
        ends.push_back(ok);
        return ok;
    }
    BOOL TrackRect(RECT&, POINT, BOOL) override { return FALSE; }
    void InvalidateRect(const RECT&) override {}
};

}  // namespace

TEST(GizmoDesignSiteTest, DoubleClickEditsTheCurrentItemAndCancelKeepsIt)
{
    CGizmoBox box;
    CGizmoBoxItem& a = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    a.m_id = "A";
    box.m_itemData.m_currentId = "A";
    CViewSite site;
    CGizmoDesigner designer(box, site);
    CGizmoDesignEvent event;
    event.itemId = "A";

    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        TypeInto(d, IDC_GIZMO_ID, "Renamed");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    steps.Add([](CMyDialog& d) {
        TypeInto(d, IDC_GIZMO_ID, "Other");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_TRUE(designer.OnDoubleClick(event));
    EXPECT_EQ(box.m_itemData.GetItem(0)->m_id, "Renamed");
    box.m_itemData.m_currentId = "Renamed";
    event.itemId = "Renamed";
    EXPECT_TRUE(designer.OnDoubleClick(event));
    EXPECT_EQ(box.m_itemData.GetItem(0)->m_id, "Renamed");
    EXPECT_EQ(site.ends, (std::vector<BOOL>{TRUE, FALSE}));

    // Empty paper: the view opens the box's own properties instead.
    event.itemId.Empty();
    EXPECT_FALSE(designer.OnDoubleClick(event));
}

TEST(GizmoDesignSiteTest, DeletingAsksAndANoKeepsTheItem)
{
    CGizmoBox box;
    CGizmoBoxItem& a = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    a.m_id = "A";
    box.m_itemData.m_currentId = "A";
    CViewSite site;
    CGizmoDesigner designer(box, site);
    CGizmoDesignEvent event;
    event.itemId = "A";
    {
        CMessageBoxScript boxes{IDNO};
        EXPECT_TRUE(designer.OnDeleteKey(event));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(boxes.GetAsked()[0].text.Find("Are you sure you want to remove the merge field 'A'?"), 0);
    }
    EXPECT_EQ(box.m_itemData.GetCount(), 1);
    box.m_itemData.m_currentId = "A";
    CMessageBoxScript yes{IDYES};
    designer.OnDeleteKey(event);
    EXPECT_EQ(box.m_itemData.GetCount(), 0);
}

// A designer command is its row: the menu resource has each row's entry once and nothing else,
// each has its status-bar prompt, and the designer's command table routes it to the row's work.
// The box page's Advanced menu is routed by its table entry by entry.
TEST(GizmoDesignCmdsTest, EachCommandIsOneRowWithItsMenuEntryPromptAndRoute)
{
    PedivarRegisterResources();
    CGizmoBox box;
    for (const char* id : {"A", "B"}) {
        CGizmoBoxItem& item = *box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
        item.m_id = id;
        item.m_x.SetFromDouble(id == CString("A") ? 1.0 : 3.0);
    }
    SelectGizmoItem(box.m_itemData, nullptr, "B", FALSE);
    SelectGizmoItem(box.m_itemData, nullptr, "A", TRUE);
    CViewSite site;
    CGizmoDesigner designer(box, site);
    CGizmoDesignCmdContext context{designer, {}};
    context.event.itemId = "A";

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_GIZMO_ITEM_COMMANDS));
    std::map<UINT, int> inMenu;
    CountMenuCommands(menu, inMenu);
    EXPECT_EQ(inMenu.size(), CGizmoDesigner::GetCommands().size());
    for (const SGizmoCommand& row : CGizmoDesigner::GetCommands()) {
        EXPECT_EQ(inMenu[row.nID], 1) << row.nID;
        CString prompt;
        EXPECT_TRUE(AfxLoadString(row.nID, prompt) && !prompt.IsEmpty()) << row.nID;
        std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables(GetGizmoDesignCmdTables(), &context, row.nID);
        ASSERT_NE(pCmd, nullptr) << row.nID;
        EXPECT_EQ(pCmd->IsEnabled(), designer.IsCommandEnabled(context.event, row.nID)) << row.nID;
    }
    // Through the table, "Left" lines the further item up with the current one.
    EXPECT_TRUE(
        RouteCmdTables(GetGizmoDesignCmdTables(), &context, ID_GIZMO_ALIGN_LEFT, int(CN_COMMAND), nullptr, nullptr));
    EXPECT_EQ(box.m_itemData.FindItem("B")->m_x.ToDouble(), 1.0);
    EXPECT_EQ(site.ends, (std::vector<BOOL>{TRUE}));
    EXPECT_FALSE(
        RouteCmdTables(GetGizmoDesignCmdTables(), &context, ID_GIZMO_PAGE_SCALE, int(CN_COMMAND), nullptr, nullptr));

    CMenu advanced;
    ASSERT_TRUE(advanced.LoadMenu(IDR_GIZMO_PAGE_ADVANCED));
    std::map<UINT, int> pageCommands;
    CountMenuCommands(advanced, pageCommands);
    EXPECT_EQ(pageCommands.size(), 5u);
    CGizmoBoxPage page(&box, nullptr, 0);
    for (const auto& [nID, count] : pageCommands) {
        EXPECT_EQ(count, 1) << nID;
        EXPECT_NE(NewCmdFromTables(GetGizmoBoxPageCmdTables(), &page, nID), nullptr) << nID;
    }
}
