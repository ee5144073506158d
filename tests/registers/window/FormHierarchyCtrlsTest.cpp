// The form hierarchy in a tree (reminders left out) and a reminder as a line of a list.
#include "platform/window/CommonControls.h"
#include "platform/window/WinApp.h"

#include "registers/FormHierarchy.h"
#include "registers/window/FormHierarchyCtrls.h"

#include "tests/registers/window/RecordListFixture.h"

#include <gtest/gtest.h>

// Builds a small form hierarchy of a group, a form and a reminder, and shows it in two controls.
// The tree gets the group and the form but not the reminder, while the list gets the reminder as a
// line below an existing form. The category lookup is needed only while the register builds the
// hierarchy, so it is set just before and cleared just after.
TEST(FormHierarchyControls, RemindersStayOutOfTreesAndReadAsHowToAddInLists)
{
    CNamedRecordsDoc doc;
    CReg& reg = doc.Reg();
    reg.GetUserFormMapMgr(formtype_document)->m_definitions.SetAt("Pedigree - Short", "doc");
    CFormHierarchy::RegisteredCategoryLookup() = [](const CEntConfig&, const CString&, CString& plural,
                                                    CString& singular, CString&) {
        plural = "Pedigrees";
        singular = "Pedigree";
        return TRUE;
    };
    CFormHierarchy& h = reg.GetFormHierarchy();
    // The lookup is shared by all hierarchies and is cleared before any assertion can end the test
    // early.
    CFormHierarchy::RegisteredCategoryLookup() = nullptr;
    ASSERT_EQ(h.GetNodeCount(), 3);  // group, form, reminder

    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "Forms", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 280), &frame, 1));
    InsertFormHierarchyIntoTree(h, tree);
    EXPECT_EQ(tree.GetCount(), 2u);
    const HTREEITEM hGroup = tree.GetRootItem();
    EXPECT_EQ(tree.GetItemText(hGroup), CString("Pedigree"));
    const HTREEITEM hForm = tree.GetChildItem(hGroup);
    // The form has the first command id; its group none of them.
    EXPECT_EQ(tree.GetItemData(hForm), DWORD_PTR(FORM_HIERARCHY_FIRST_ID));
    EXPECT_FALSE(IsFormHierarchyCommandId(int(tree.GetItemData(hGroup))));
    EXPECT_EQ(tree.GetNextSiblingItem(hForm), nullptr);

    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(150, 0, 300, 280), &frame, 2));
    list.InsertColumn(0, "Form", LVCFMT_LEFT, 140);
    list.InsertItem(0, "Pedigree - Short");
    // The first child of the root is the group; within it the form comes first and the reminder
    // second.
    const CFormHierarchyNode& reminder = *h.GetRoot().m_children[0]->m_children[1];
    EXPECT_EQ(InsertFormReminderIntoList(reminder, list, 5, 0), -1);  // no such position
    EXPECT_EQ(list.GetItemCount(), 1);
    // The reminder goes behind row 0, so it becomes row 1, and the result is the position after
    // it.
    EXPECT_EQ(InsertFormReminderIntoList(reminder, list, 0, 0), 2);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0), CString("How To Add New Pedigree..."));
    EXPECT_EQ(list.GetItemData(1), DWORD_PTR(FORM_REMINDER_ITEM_DATA));
    // Destroys the tree and the list along with their parent.
    frame.DestroyWindow();
}
