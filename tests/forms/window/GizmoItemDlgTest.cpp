// "Merge Field" worked offscreen: Ids refused and accepted, the sources and renditions offered,
// the pages shown for them, a hidden item's rendition greyed, and Cancel changing nothing.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"
#include "resources/toolkit/ToolkitPictures.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/window/GizmoItemDlg.h"

#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives every test here a fresh document and a register initialised on it from the test kind's
// configuration. The tests pass that register to EditItem, which is where record sources such as
// "Father, Name" come from.
struct GizmoItemDlgTest : ::testing::Test {
    CRegDoc doc;
    CReg* reg = new CReg;
    void SetUp() override { reg->Init(&doc, &GetTestKindConfig()); }
};

// The cast is unchecked and a missing control comes back as null, which the helpers dereference at
// once. The id must therefore name a combo box of the dialog.
CComboBox* Combo(CMyDialog& d, int id)
{
    return static_cast<CComboBox*>(d.GetDlgItem(id));
}

// The entry's text, also of a list that keeps its own entries (with their pictures).
CString EntryText(CMyDialog& d, int id, int i)
{
    CString s;
    // A plain combo box makes this cast null and is read by the ordinary call below.
    if (auto* own = dynamic_cast<CMyComboBox*>(d.GetDlgItem(id)))
        own->GetLBText(i, s);
    else
        Combo(d, id)->GetLBText(i, s);
    return s;
}

// Chooses the entry of the list as the user does, with the change notification.
void Choose(CMyDialog& d, int id, LPCTSTR text)
{
    CComboBox* combo = Combo(d, id);
    // Searches from the last entry down, so of two equal texts the later one is chosen. With three
    // entries it tries 2, 1 and 0, and ends at -1 when none matches.
    int at = combo->GetCount() - 1;
    while (at >= 0 && EntryText(d, id, at) != text)
        --at;
    // A failed ASSERT leaves only this helper. The calling step goes on with the old selection.
    ASSERT_GE(at, 0) << text;
    combo->SetCurSel(at);
    // SetCurSel does not notify the parent, so the message is sent by hand. Without it the dialog
    // would not learn of the new source.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
}

// Joins the entries with "|" in list order, so that one string comparison checks both content and
// order. Two renditions give "Text|Text (Multiline)", and an empty list gives an empty string.
CString Entries(CMyDialog& d, int id)
{
    CString all;
    for (int i = 0; i < Combo(d, id)->GetCount(); ++i)
        all += (i ? "|" : "") + EntryText(d, id, i);
    return all;
}

CString Selected(CMyDialog& d, int id)
{
    // GetCurSel answers -1 when nothing is selected, which becomes an empty string here.
    const int at = Combo(d, id)->GetCurSel();
    return at >= 0 ? EntryText(d, id, at) : CString();
}

}  // namespace

TEST_F(GizmoItemDlgTest, IdsAreCheckedOnlyWhenChangedAndMustBeValidAndUnique)
{
    CGizmoBoxItem other;
    other.m_id = "name";
    std::vector<CGizmoBoxItem*> items{&other};
    // The other item already holds "name", and Ids are compared without regard to case. "Name" to
    // "NAME" passes because it counts as unchanged, although it would clash if checked. "Town" to
    // "Name" is a real change and is refused for that clash. An Id left blank is refused even
    // though nothing was altered.
    struct Case {
        const char* initial;
        const char* typed;
        bool accepted;
    } cases[] = {{"", "", false},        {"", "1abc", false},     {"", "_abc", true},
                 {"Name", "NAME", true}, {"Town", "Name", false}, {"Town", "Town_2", true}};
    for (const Case& k : cases) {
        CGizmoBoxItem item;
        item.m_id = k.initial;
        // Declared inside the loop so that each case starts with no boxes recorded.
        CMessageBoxScript boxes;
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            TypeInto(d, IDC_GIZMO_ID, k.typed);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(CGizmoBoxItemDlg::EditItem(item, reg, items, nullptr) != FALSE, k.accepted) << k.typed;
        // A refusal has to be explained by a message box, and an accepted Id has to pass silently.
        EXPECT_EQ(boxes.GetAsked().empty(), k.accepted) << k.typed;
        // An accepted change of case is stored as typed, so "Name" becomes "NAME". After a refusal
        // the item keeps its initial Id.
        EXPECT_EQ(item.m_id, k.accepted ? CString(k.typed) : CString(k.initial));
    }
}

TEST_F(GizmoItemDlgTest, SourcesOfferTheirRenditionsAndPages)
{
    CGizmoBoxItem item;
    item.m_id = "A";
    CString askDate, notes, notesChosen, notesLabel, sources;
    CDialogSteps steps;
    std::vector<int> sourcePictures, positionPictures;
    steps.Add([&](CMyDialog& d) {
        sources = Entries(d, IDC_GIZMO_SOURCE);
        // Each source shows the picture of its kind, each position its compass.
        for (const char* text : {"Ask-Text", "Custom-Flag", "Cavy", "Notes", "Father, Cavy"}) {
            // The pictures belong to CMyComboBox. A cast to a reference throws if the control is
            // of another class, so a wrong control fails the test.
            auto& list = dynamic_cast<CMyComboBox&>(*d.GetDlgItem(IDC_GIZMO_SOURCE));
            // The loop does not stop at the first match. A source listed twice would add a second
            // picture and break the comparison of five below.
            for (int i = 0; i < list.GetCount(); ++i)
                if (EntryText(d, IDC_GIZMO_SOURCE, i) == text)
                    sourcePictures.push_back(list.GetItemImage(i));
        }
        auto& posn = dynamic_cast<CMyComboBox&>(*d.GetDlgItem(IDC_GIZMO_POSN));
        for (int i = 0; i < posn.GetCount(); ++i)
            positionPictures.push_back(posn.GetItemImage(i));
        // The picture is written only when the environment variable names a folder, and no check
        // depends on it. It is taken before any source is chosen, so it shows the dialog as it
        // opened.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/MergeFieldItem.png");
        Choose(d, IDC_GIZMO_SOURCE, "Ask-Date");
        askDate = Entries(d, IDC_GIZMO_SHOW_AS);
        Choose(d, IDC_GIZMO_SOURCE, "Notes");
        notes = Entries(d, IDC_GIZMO_SHOW_AS);
        // No rendition has been chosen by the step, so this reads what the dialog selected by
        // itself on the change to "Notes".
        notesChosen = Selected(d, IDC_GIZMO_SHOW_AS);
        d.GetDlgItemText(IDC_GIZMO_SOURCE_LABEL, notesLabel);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    // The step runs inside this call, and the strings and pictures it collected by reference are
    // checked once the dialog has closed.
    ASSERT_TRUE(CGizmoBoxItemDlg::EditItem(item, reg, {}, nullptr));
    // The fixed sources, then the record itself, named by its kind.
    EXPECT_EQ(sources.Find("Ask-Text|Ask-Flag|Ask-Date|Ask-Currency|Ask-Count|Custom-Text|Custom-Flag|Cavy|"), 0);
    EXPECT_NE(sources.Find("Father, Cavy"), -1);
    EXPECT_NE(sources.Find("Father, Name"), -1);
    // The order follows the five names looked up in the step. "Cavy" and "Father, Cavy" share one
    // picture, being records alike.
    EXPECT_EQ(sourcePictures,
              (std::vector<int>{PIC_ASK_TEXT, PIC_CUSTOM_FLAG, PIC_FIELD_TEXT, PIC_FIELD_MULTILINE, PIC_FIELD_TEXT}));
    EXPECT_EQ(positionPictures,
              (std::vector<int>{PIC_POS_CENTRE, PIC_POS_NORTH, PIC_POS_SOUTH, PIC_POS_EAST, PIC_POS_WEST,
                                PIC_POS_NORTHEAST, PIC_POS_NORTHWEST, PIC_POS_SOUTHEAST, PIC_POS_SOUTHWEST}));
    EXPECT_EQ(askDate, "Text");
    EXPECT_EQ(notes, "Text|Text (Multiline)");
    EXPECT_EQ(notesChosen, "Text (Multiline)");
    EXPECT_EQ(notesLabel, "Field-Text (Multiline)");
    EXPECT_EQ(item.m_sourceKind, GIZMOSRC_FIELD_TEXT_MULTI);
    EXPECT_EQ(item.m_renditionKind, GIZMOREN_TEXT_MULTI);
    EXPECT_EQ(item.m_fieldCode, MakeItemFieldCode(UINT(TK_NOTES), 0));
}

TEST_F(GizmoItemDlgTest, HiddenGreysTheRenditionAndLetsABadCellSizeThrough)
{
    CGizmoBoxItem item;
    item.m_id = "A";
    // The cell size matters only in this mode, so the bad size typed below would otherwise prove
    // nothing.
    item.m_renditionText.m_mode = CGizmoBoxItemElt_Rendition_Text::ModeCells;
    // Both start as TRUE, so the checks fail unless the step really finds the controls disabled.
    BOOL sizeEnabled = TRUE, posnEnabled = TRUE;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        auto& dlg = static_cast<CGizmoBoxItemDlg&>(d);
        CWnd* page = dlg.m_renditionSheet.GetActivePage();
        ASSERT_NE(page, nullptr);
        TypeInto(*page, IDC_GIZMO_CELL_SIZE, "wide");
        // Setting the check mark sends no notification, so the click is reported separately for
        // the dialog to grey its controls.
        d.CheckDlgButton(IDC_GIZMO_HIDDEN, BST_CHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GIZMO_HIDDEN, BN_CLICKED),
                      LPARAM(d.GetDlgItem(IDC_GIZMO_HIDDEN)->m_hWnd));
        sizeEnabled = page->GetDlgItem(IDC_GIZMO_CELL_SIZE)->IsWindowEnabled();
        posnEnabled = d.GetDlgItem(IDC_GIZMO_POSN)->IsWindowEnabled();
        d.SendMessage(WM_COMMAND, IDOK);
    });
    CMessageBoxScript boxes;
    ASSERT_TRUE(CGizmoBoxItemDlg::EditItem(item, reg, {}, nullptr));
    EXPECT_FALSE(sizeEnabled);
    EXPECT_FALSE(posnEnabled);
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_TRUE(item.m_options & GIZMOITEM_HIDDEN);
    // "wide" is not stored. The test sets no width itself, and the item ends with 0.25.
    EXPECT_DOUBLE_EQ(item.m_renditionText.m_cellWidth.ToDouble(), 0.25);
}

// The counterpart of the hidden item: the same bad size in the same mode, but with the item
// visible, stops OK with one message.
TEST_F(GizmoItemDlgTest, AVisibleItemRefusesABadCellSize)
{
    CGizmoBoxItem item;
    item.m_id = "A";
    item.m_renditionText.m_mode = CGizmoBoxItemElt_Rendition_Text::ModeCells;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        TypeInto(*static_cast<CGizmoBoxItemDlg&>(d).m_renditionSheet.GetActivePage(), IDC_GIZMO_CELL_SIZE, "wide");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    CMessageBoxScript boxes;
    EXPECT_FALSE(CGizmoBoxItemDlg::EditItem(item, reg, {}, nullptr));
    // ASSERT, because the next line reads the first box and must not run on an empty list.
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Invalid measurement"), 0);
}

TEST_F(GizmoItemDlgTest, SwitchingSourcesAndCancellingLeavesTheItemAsItWas)
{
    CGizmoBoxItem item;
    item.m_id = "A";
    // Gives the original source some content of its own, which would show a loss if switching away
    // and back reset it.
    item.GetDataEltInForce()->m_prompt = "Town?";
    // Copied after the prompt is set and before the dialog opens, so it holds the exact state that
    // Cancel must leave.
    CGizmoBoxItem before(item);
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        // Goes to another source and returns to "Ask-Text", so the dialog has rebuilt its pages
        // twice before Cancel.
        Choose(d, IDC_GIZMO_SOURCE, "Date of Birth");
        Choose(d, IDC_GIZMO_SOURCE, "Ask-Text");
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_FALSE(CGizmoBoxItemDlg::EditItem(item, reg, {}, nullptr));
    EXPECT_TRUE(item.IsEqual(before));
}
