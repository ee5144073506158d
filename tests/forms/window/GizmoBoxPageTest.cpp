// The "Merge Fields" page worked in its sheet offscreen: duplicates under valid Ids after the
// selected lines, the order taken back on OK, scaling by a percentage, common properties and
// the printing window tried out.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/window/GizmoBoxPage.h"

#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include "FormWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Works the page on a box of three items and checks what reaches the box after OK. RunPage carries
// each pass: it makes a page from the box, shows it in a scripted sheet, lets the test's body work
// the page, presses OK and applies the page to the box. The body sends its commands with
// SendMessage, so a dialog or message box they bring up is dealt with before the body goes on. Its
// script must therefore be in place before RunPage is called.
struct GizmoBoxPageTest : ::testing::Test {
    CRegDoc doc;
    CReg* reg = new CReg;
    CGizmoBox box;
    void SetUp() override
    {
        reg->Init(&doc, &GetTestKindConfig());
        for (const char* id : {"Name", "Town", "End"}) {
            auto item = std::make_unique<CGizmoBoxItem>();
            item->m_id = id;
            box.m_itemData.AddItem(std::move(item));
        }
    }
    // Shows the page in a sheet, runs the body and presses OK; TRUE when the box changed.
    BOOL RunPage(std::function<void(CGizmoBoxPage&)> body)
    {
        // Declared before the sheet so that it is destroyed after it: the sheet holds only a raw
        // pointer, and the page is read again once the sheet has closed.
        std::unique_ptr<CGizmoBoxPage> page = MakeGizmoBoxPage(box, reg, ENTRY_NONE);
        CScriptedSheet sheet(nullptr, "Page Properties");
        sheet.AddPage(page.get());
        // The sheet runs this from a message it posts to itself in OnInitDialog, so the body works
        // a page that is already up.
        sheet.body = [&](CScriptedSheet& s) {
            body(*page);
            s.PressButton(PSBTN_OK);
        };
        // Closing by anything but OK leaves the box alone. OK on an unchanged page gives FALSE
        // too, so TRUE means a real change.
        if (sheet.DoModal() != IDOK)
            return FALSE;
        return ApplyGizmoBoxPage(box, *page);
    }
    // Joins the ids in the box's order, as "Name,Town,End" after SetUp.
    CString Ids() const
    {
        CString all;
        for (int i = 0; i < box.m_itemData.GetCount(); ++i)
            all += (i ? "," : "") + box.m_itemData.GetItem(i)->m_id;
        return all;
    }
};

// The cast is unchecked and the control exists only while the page is up, so this is for use
// within a RunPage body.
CListBox& List(CGizmoBoxPage& page)
{
    return *static_cast<CListBox*>(page.GetDlgItem(IDC_GIZMO_PAGE_LIST));
}

// Replaces the selection, with -1 clearing every line first. A list box sends no selection
// notification for changes made by code, so the buttons are brought up to date by hand.
void SelectLines(CGizmoBoxPage& page, std::initializer_list<int> lines)
{
    List(page).SetSel(-1, FALSE);
    for (int line : lines)
        List(page).SetSel(line, TRUE);
    page.UpdateButtons();
}

}  // namespace

TEST_F(GizmoBoxPageTest, DuplicatesFollowTheLastSelectedLineAndUpReordersTheItems)
{
    // Starts TRUE, so the FALSE expected below can only come from the body.
    BOOL duplicateEnabledWithNone = TRUE;
    ASSERT_TRUE(RunPage([&](CGizmoBoxPage& page) {
        SelectLines(page, {});
        duplicateEnabledWithNone = page.GetDlgItem(IDC_GIZMO_PAGE_DUPLICATE)->IsWindowEnabled();
        SelectLines(page, {0, 1});
        page.SendMessage(WM_COMMAND, IDC_GIZMO_PAGE_DUPLICATE);
        SelectLines(page, {0});
        page.SendMessage(WM_COMMAND, IDC_GIZMO_PAGE_DUPLICATE);
        SelectLines(page, {5});
        page.SendMessage(WM_COMMAND, IDC_GIZMO_PAGE_UP);
    }));
    EXPECT_FALSE(duplicateEnabledWithNone);
    EXPECT_EQ(Ids(), "Name,Copy2_of_Name,Town,Copy_of_Name,End,Copy_of_Town");
    // An unchanged page changes nothing.
    EXPECT_FALSE(RunPage([](CGizmoBoxPage&) {}));
}

TEST_F(GizmoBoxPageTest, ScaleAllStartsAtAHundredAndHalvesWithFifty)
{
    CString offered;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        d.GetDlgItemText(IDC_GET_TEXT_EDIT, offered);
        TypeInto(d, IDC_GET_TEXT_EDIT, "50");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_TRUE(RunPage([](CGizmoBoxPage& page) { page.SendMessage(WM_COMMAND, ID_GIZMO_PAGE_SCALE); }));
    EXPECT_EQ(offered, "100");
    // Fifty percent takes the first item's x from 1 to 0.5 and the third item's height from 0.25
    // to 0.125, though the body selected no lines.
    EXPECT_DOUBLE_EQ(box.m_itemData.GetItem(0)->m_x.ToDouble(), 0.5);
    EXPECT_DOUBLE_EQ(box.m_itemData.GetItem(2)->m_height.ToDouble(), 0.125);
}

TEST_F(GizmoBoxPageTest, CommonPropertiesStartFromWhatTheItemsShare)
{
    // Item 1 now differs from item 0 in y and in the hidden option, while their x still agrees.
    box.m_itemData.GetItem(1)->m_y.SetFromDouble(3);
    box.m_itemData.GetItem(1)->m_options = GIZMOITEM_HIDDEN;
    // -1 is no check state, so a dialog that never came up cannot pass the checks.
    int yChecked = -1, xChecked = -1, hidden = -1;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        yChecked = d.IsDlgButtonChecked(IDC_GIZMO_Y_CHECK);
        xChecked = d.IsDlgButtonChecked(IDC_GIZMO_X_CHECK);
        hidden = d.IsDlgButtonChecked(IDC_GIZMO_HIDDEN);
        TypeInto(d, IDC_GIZMO_X, "2");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_TRUE(RunPage([](CGizmoBoxPage& page) {
        SelectLines(page, {0, 1});
        page.SendMessage(WM_COMMAND, ID_GIZMO_PAGE_COMMON_PROPERTIES);
    }));
    // A checked box marks a value the selected items share and an unchecked one a value that
    // differs; an option set in one item of two shows the third state.
    EXPECT_EQ(yChecked, BST_UNCHECKED);
    EXPECT_EQ(xChecked, BST_CHECKED);
    EXPECT_EQ(hidden, BST_INDETERMINATE);
    EXPECT_DOUBLE_EQ(box.m_itemData.GetItem(0)->m_x.ToDouble(), 2);
    EXPECT_DOUBLE_EQ(box.m_itemData.GetItem(1)->m_x.ToDouble(), 2);
    // Only x was typed. The unchecked y and the undecided hidden option leave each item its own
    // value, so item 1 keeps 3 and stays hidden while item 0 stays visible.
    EXPECT_DOUBLE_EQ(box.m_itemData.GetItem(1)->m_y.ToDouble(), 3);
    EXPECT_EQ(box.m_itemData.GetItem(0)->m_options, 0u);
    EXPECT_EQ(box.m_itemData.GetItem(1)->m_options, UINT(GIZMOITEM_HIDDEN));
}

TEST_F(GizmoBoxPageTest, TestPrintingWindowShowsTheQuestionsOrSaysThereAreNone)
{
    // Items of this kind with no text ask nothing, so the first try has no question to show.
    for (int i = 0; i < box.m_itemData.GetCount(); ++i)
        box.m_itemData.GetItem(i)->m_sourceKind = GIZMOSRC_CUSTOM_TEXT;
    {
        // The block ends this script before the second half sets up its own, so each sees just its
        // own message boxes.
        CMessageBoxScript boxes;
        RunPage([](CGizmoBoxPage& page) { page.SendMessage(WM_COMMAND, ID_GIZMO_PAGE_TEST); });
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        // A result of 0 means the text starts with these words; what follows them is left open.
        EXPECT_EQ(boxes.GetAsked()[0].text.Find("There are no merge items that require a printing window"), 0);
    }
    // One asking item among the three is enough to bring up the printing window instead of the
    // message.
    box.m_itemData.GetItem(1)->m_sourceKind = GIZMOSRC_ASK_TEXT;
    CDialogSteps steps;
    int shown = 0;
    steps.Add([&](CMyDialog& d) {
        ++shown;
        d.SendMessage(WM_COMMAND, IDOK);
    });
    CMessageBoxScript boxes;
    RunPage([](CGizmoBoxPage& page) { page.SendMessage(WM_COMMAND, ID_GIZMO_PAGE_TEST); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(boxes.GetAsked().empty());
    // The count has to be back at 0 once the trial window has closed.
    EXPECT_EQ(box.m_testDepth, 0);
}
