// The merge-field designer with its dialogs: a double click opens "Merge Field" on the current
// item; OK keeps the change, Cancel ends the change without it.
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "forms/window/GizmoDesignSite.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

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
