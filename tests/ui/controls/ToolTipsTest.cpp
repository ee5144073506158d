// Tips of dialog controls (short in the tip, whole in the help popup) and the hierarchies that
// turn "A - B - C" names into trees and cascading menus.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDialog.h"
#include "ui/controls/Hierarchy.h"
#include "ui/controls/MyMenu.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "tests/ui/controls/DrivenDialog.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a small dialog built in memory, sets tips on its controls, and reads them back as stored,
// as shown in the tip window and as shown in the help popup. The rest checks the hierarchy
// builder: leaves with "A - B" names are added, grouped once, and the same nodes then fill menus
// and a tree. The order of the nodes rests on the natural comparison, which has a test of its own.
enum { IDC_NAME = 100, IDC_RADIO1, IDC_RADIO2, IDC_RADIO3, IDC_AFTER };

using CTipDlg = CMyDialog;

// Built on the first call and shared by the tests. WS_GROUP on the first and the last radio button
// bounds the group that tips are copied to, and DS_CONTEXTHELP asks for the "?" button in the
// caption.
CDialogTemplateData& Template()
{
    static CDialogTemplateData t = [] {
        CDialogTemplateData d("Tips", DS_MODALFRAME | DS_CONTEXTHELP | WS_POPUP | WS_CAPTION, 0, 0, 220, 100);
        d.AddItem("EDIT", "", IDC_NAME, 7, 7, 100, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
        d.AddItem("BUTTON", "One", IDC_RADIO1, 7, 25, 60, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "Two", IDC_RADIO2, 7, 37, 60, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "Three", IDC_RADIO3, 7, 49, 60, 10, WS_VISIBLE | BS_AUTORADIOBUTTON);
        d.AddItem("BUTTON", "After", IDC_AFTER, 7, 61, 60, 10, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON);
        return d;
    }();
    return t;
}

// The body has to be set before DoModal, which returns only when the dialog has ended.
void RunDialog(const std::function<void(CTipDlg&)>& body)
{
    CDrivenDialog<CTipDlg> dlg;
    dlg.InitModalIndirect(Template().Get());
    dlg.body = body;
    dlg.DoModal();
}

TEST(ToolTips, TheTipShowsTheWholeTextAsHelpDoes)
{
    InitToolkitGlobals();
    // The term must exist before the tip's text is read, as ~animal~ is replaced by it. It is
    // removed at the end so that later tests do not find it.
    AddTerm("animal", "cavy");
    RunDialog([](CTipDlg& d) {
        CMyToolTipCtrl* tips = d.m_pToolTip;
        ASSERT_NE(tips, nullptr);
        tips->AddControlTip(&d, IDC_NAME, "The name of the ~animal~.\r\nSecond line.\r\nThird line.");
        CWnd* edit = d.GetDlgItem(IDC_NAME);
        EXPECT_STREQ(tips->GetTipText(edit), "The name of the cavy.\r\nSecond line.\r\nThird line.");
        // Every paragraph: a desktop without the window's "?" button has no other way to them.
        const CString shown = AfxSimulateToolTip(*edit, POINT{5, 5});
        // Position 0 means that the tip starts with the whole text; the hint about turning tips
        // off follows after a blank line.
        EXPECT_EQ(shown.Find("The name of the cavy.\r\nSecond line.\r\nThird line.\r\n\r\nTIP: to turn off"), 0)
            << shown.GetString();

        // "?" and a click over the edit: the whole text in the help popup.
        CRect r;
        edit->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while the click is given in those of the
        // dialog's client area.
        d.ScreenToClient(&r);
        AfxSimulateContextHelpClick(d, r.CenterPoint());
        AfxPumpFor(20);  // the popup becomes the active window
        CWnd* focus = CWnd::GetFocus();
        // The focus is on a child of the popup, so the popup is looked for as its parent. Without
        // a focus the cast gets null and the assertion below ends the body.
        auto* popup = dynamic_cast<CHelpPopupWnd*>(focus ? focus->GetParent() : nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_STREQ(popup->GetText(), "The name of the cavy.\r\nSecond line.\r\nThird line.");
        // The text may take 30 % of the screen's width, but the limit is never below 390: a screen
        // 1920 wide allows 576, one 1024 wide allows 390 rather than 307.
        EXPECT_LE(popup->GetTextRect().Width(), std::max(::GetSystemMetrics(SM_CXSCREEN) * 30 / 100, 390));
        EXPECT_GT(popup->GetTextRect().Height(), 2 * GetToolkitTextMetrics().tmHeight);  // three lines
        // The handle is kept because the check after the click must not go through the popup
        // object, whose window is gone by then.
        HWND hPopup = popup->m_hWnd;
        AfxSimulateClick(popup->GetOkButton());
        AfxPumpMessages();
        EXPECT_FALSE(::IsWindow(hPopup));

        // A control without a tip only beeps: no popup.
        CWnd* radio = d.GetDlgItem(IDC_RADIO1);
        radio->GetWindowRect(&r);
        d.ScreenToClient(&r);
        AfxSimulateContextHelpClick(d, r.CenterPoint());
        AfxPumpFor(20);
        focus = CWnd::GetFocus();
        EXPECT_EQ(dynamic_cast<CHelpPopupWnd*>(focus ? focus->GetParent() : nullptr), nullptr);
    });
    RemoveTerm("animal");
}

TEST(ToolTips, AppendingAndSharingTips)
{
    InitToolkitGlobals();
    RunDialog([](CTipDlg& d) {
        CMyToolTipCtrl* tips = d.m_pToolTip;
        tips->AppendControlTip(&d, IDC_NAME, "Only text.");
        EXPECT_STREQ(tips->GetTipText(d.GetDlgItem(IDC_NAME)), "Only text.");
        // "Only text." has 10 characters and the two line ends after it 4, so the hint starts at
        // 14.
        EXPECT_EQ(AfxSimulateToolTip(*d.GetDlgItem(IDC_NAME), POINT{5, 5}).Find("TIP: to turn off"), 10 + 4);
        // Appending to a tip puts a blank line between the texts; the first call, with no tip
        // there yet, stored its text alone.
        tips->AppendControlTip(&d, IDC_NAME, "More.");
        EXPECT_STREQ(tips->GetTipText(d.GetDlgItem(IDC_NAME)), "Only text.\r\n\r\nMore.");
        tips->AddControlTip(&d, IDC_NAME, "");  // no text: nothing changes
        EXPECT_STREQ(tips->GetTipText(d.GetDlgItem(IDC_NAME)), "Only text.\r\n\r\nMore.");
        tips->RemoveTip(d.GetDlgItem(IDC_NAME));
        EXPECT_TRUE(tips->GetTipText(d.GetDlgItem(IDC_NAME)).IsEmpty());
        EXPECT_TRUE(AfxSimulateToolTip(*d.GetDlgItem(IDC_NAME), POINT{5, 5}).IsEmpty());

        tips->AddControlTip(&d, IDC_RADIO1, "Choose one.");
        // Copying reaches Three but stops before After, which opens the next group.
        tips->CopyTipToRadioGroup(&d, IDC_RADIO1);
        EXPECT_STREQ(tips->GetTipText(d.GetDlgItem(IDC_RADIO3)), "Choose one.");
        EXPECT_TRUE(tips->GetTipText(d.GetDlgItem(IDC_AFTER)).IsEmpty());

        MSG move{d.GetDlgItem(IDC_NAME)->m_hWnd, WM_MOUSEMOVE, 0, 0, 0, POINT{0, 0}};
        tips->RelayEvent(&move);
        EXPECT_FALSE(tips->m_bActive);
    });
}

TEST(Hierarchy, NaturalOrder)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Only a number at the start counts as a number: 9 comes before 10 there, but "Gen 9" comes
    // after "Gen 10" because '9' is greater than '1'. Letter case and leading zeros make no
    // difference, a number comes before a text, and one of 21 digits, too long for 64 bits, still
    // compares by size.
    const Case cases[] = {
        {"9 generations", "10 generations", -1},
        {"Gen 9", "Gen 10", 1},
        {"5a", "5B", -1},
        {"007", "7", 0},
        {"abc", "ABC", 0},
        {"12", "x", -1},
        {"100000000000000000000", "99", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareNatural(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

// The names as the builder shows them: each node's text, children in brackets.
CString Outline(const CHierarchyNode& node)
{
    CString out = node.m_strText;
    // A leaf gives its text alone. The root's text is empty, which is why the expected outline
    // starts with a bracket.
    if (node.GetChildCount()) {
        out += "[";
        for (int i = 0; i < node.GetChildCount(); ++i)
            out += (i ? "," : "") + Outline(*node.GetChild(i));
        out += "]";
    }
    return out;
}

TEST(Hierarchy, NamesAreGroupedByTheirParts)
{
    CHierarchyBuilder builder;
    // Ids follow the order of the names in the list, not the sorted order: "Pedigree - 9
    // generations" is sixth and gets 505.
    int id = 500;
    for (const char* name : {"Pedigree - 5 generations - rect", "Stud card", "Pedigree - 5 generations - circle",
                             "Certificate - gold", "Pedigree - 10 generations", "Pedigree - 9 generations"})
        builder.AddLeaf(new CHierarchyLeafNode(name, 0, id++));
    builder.GroupOnce();
    // A second call must leave the groups as they are.
    builder.GroupOnce();  // once only
    EXPECT_STREQ(Outline(*builder.GetRoot()),
                 "[Certificate[gold],Pedigree[5 generations[circle,rect],9 generations,10 generations],Stud card]");
    EXPECT_EQ(builder.GetLeaves().GetSize(), 6);

    // As menus: a popup per group, every leaf a command with its "&" doubled.
    builder.AddLeaf(new CHierarchyLeafNode("Q&A", 0, 600));
    CMyPopupMenu menu;
    // The result counts the items at the top level, not the seven leaves: Certificate, Pedigree,
    // Stud card and Q&A. The last was added after the grouping and so stands at the end, unsorted.
    EXPECT_EQ(builder.AppendToMenu(&menu, 0), 4);
    ASSERT_EQ(menu.GetItemCount(), 4);
    EXPECT_TRUE(menu.GetItem(0)->IsPopup());
    CString text;
    menu.GetItemText(3, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Q&&A");
    EXPECT_EQ(menu.GetItem(3)->m_nID, 600u);
    // For a popup item, m_nID holds the handle of its submenu instead of a command id.
    CMyMenu* pedigree = CMyMenu::FromHandle(reinterpret_cast<HMENU>(menu.GetItem(1)->m_nID));
    ASSERT_NE(pedigree, nullptr);
    ASSERT_EQ(pedigree->GetItemCount(), 3);
    EXPECT_EQ(pedigree->GetItem(1)->m_nID, UINT(500 + 5));  // 9 generations

    // In a tree, and found again by text.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 300), nullptr, 0));
    CMyTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &parent, 1));
    builder.FillTree(tree);
    HTREEITEM first = tree.GetRootItem();
    EXPECT_STREQ(tree.GetItemText(first), "Certificate");
    CMyTreeCtrlItem* cert = tree.GetItemObject(first);
    ASSERT_NE(cert, nullptr);
    EXPECT_STREQ(cert->GetFirstLeaf()->GetText(), "gold");
    EXPECT_EQ(builder.GetRoot()->FindById(505)->GetText(), CString("9 generations"));

    builder.Reset();
    EXPECT_EQ(builder.GetRoot(), nullptr);
    // After Reset there is no root, and appending adds nothing and returns 0.
    EXPECT_EQ(builder.AppendToMenu(&menu, 0), 0);
    parent.DestroyWindow();
}

}  // namespace
