// The custom ancestor highlights' dialogs worked as a user works them: a range's numbers, an
// item's ranges (clashes, order, the fill of each), the highlight's method and items, and the
// database's list edited through the list dialog's hooks.
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingDialogs.h"
#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/storage/ids/FieldEditors.h"

#include "fields/window/FieldEditDlgs.h"

#include "breeding/document/window/AncHighlightDlgs.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void Click(CWnd& d, int nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, nID));
}

// The range dialog's step: the numbers typed, then OK.
CDialogSteps::Step EnterRange(LPCTSTR minGen, LPCTSTR maxGen)
{
    return [minGen, maxGen](CMyDialog& d) {
        d.SetDlgItemText(IDC_ANCHL_RANGE_MIN, minGen);
        d.SetDlgItemText(IDC_ANCHL_RANGE_MAX, maxGen);
        Click(d, IDOK);
    };
}

CString RangeRow(CWnd& d, int row)
{
    CString s;
    static_cast<CListBox*>(d.GetDlgItem(IDC_ANCHL_ITEM_RANGES))->GetText(row, s);
    return s;
}

// For a person to look at: the dialog as filled.
void Picture(CWnd& dlg, LPCTSTR name)
{
    const char* folder = std::getenv("PEDIVAR_TEST_PICTURES");
    if (!folder)
        return;
    AfxPumpFor(20);
    dlg.RenderToPng(CString(folder) + "/" + name + ".png");
}

CPvRectAncUserHighlightItem* NewItem(COLORREF fill, int ranges = 0)
{
    auto* pItem = new CPvRectAncUserHighlightItem;
    pItem->m_fill.m_crFill = fill;
    for (int r = 0; r < ranges; ++r) {
        auto* pRange = new CPvRectAncUserHighlightItemAncestryRange;
        pRange->m_nMinGen = pRange->m_nMaxGen = r + 1;
        pItem->AddRange(pRange);
    }
    return pItem;
}

TEST(AncHighlightDlgs, TheRangeNeedsNumbersFromOneToSixteenInOrder)
{
    struct {
        LPCTSTR minGen, maxGen;
        LPCTSTR refusal;  // null: accepted
    } cases[] = {
        {"2", "4", nullptr},
        {"3", "3", nullptr},
        {"4", "2", "The maximum generation behind may not be less than the minimum generation behind."},
        {"0", "2", "The minimum value you may enter here is 1"},
        {"1", "17", "The maximum value you may enter here is 16"},
        {"", "2", "A number is expected here"},
    };
    for (const auto& c : cases) {
        CScripted<CPvRectAncUserHighlightItemAncestryRangeDlg> dlg;
        dlg.script = [&](auto& d) {
            EnterRange(c.minGen, c.maxGen)(d);
            // A refusal leaves the dialog open.
            if (c.refusal) {
                EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL) << c.minGen << ".." << c.maxGen;
            }
        };
        CMessageBoxScript script;
        const INT_PTR result = dlg.DoModal();
        if (c.refusal) {
            EXPECT_EQ(result, IDABORT);
            ASSERT_EQ(script.GetAsked().size(), 1u) << c.minGen << ".." << c.maxGen;
            EXPECT_EQ(script.GetAsked()[0].text.Find(c.refusal), 0) << script.GetAsked()[0].text;
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(script.GetAsked().empty());
        }
    }
}

TEST(AncHighlightDlgs, AnItemsRangesAreSortedCheckedForClashesAndKeepTheirOwnFills)
{
    CScripted<CPvRectAncUserHighlightItemDlg> dlg(nullptr);
    dlg.m_item.m_fill.m_crFill = RGB(255, 0, 0);
    CMessageBoxScript script;
    dlg.script = [&](auto& d) {
        EXPECT_EQ(RangeRow(d, 0), "In the ancestor itself");
        EXPECT_FALSE(d.GetDlgItem(IDC_ANCHL_ITEM_EDIT)->IsWindowEnabled());
        // 5..6, then 1..2: listed as 1..2, 5..6, the new one current.
        {
            CDialogSteps steps;
            steps.Add(EnterRange("5", "6"));
            steps.Add(EnterRange("1", "2"));
            Click(d, IDC_ANCHL_ITEM_NEW);
            Click(d, IDC_ANCHL_ITEM_NEW);
        }
        EXPECT_EQ(RangeRow(d, 1), "Within generations 1-2 behind the ancestor");
        EXPECT_EQ(RangeRow(d, 2), "Within generations 5-6 behind the ancestor");
        EXPECT_EQ(d.GetCurrentSlot(), 0);
        EXPECT_TRUE(d.GetDlgItem(IDC_ANCHL_ITEM_DELETE)->IsWindowEnabled());
        // 2..4 beside 1..2 clashes (its minimum lies in 1..2); nothing changes.
        {
            CDialogSteps steps;
            steps.Add(EnterRange("2", "4"));
            Click(d, IDC_ANCHL_ITEM_NEW);
        }
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, "This clashes with an existing entry (generations 1-2).");
        EXPECT_EQ(d.m_item.GetRangeCount(), 2);
        // 3..4 lies between them.
        {
            CDialogSteps steps;
            steps.Add(EnterRange("3", "4"));
            Click(d, IDC_ANCHL_ITEM_NEW);
        }
        EXPECT_EQ(RangeRow(d, 2), "Within generations 3-4 behind the ancestor");
        Picture(d, "AncHighlightItem");
        // The fill controls follow the slot (now 3..4): the range's fill is its own, the
        // ancestor's stays.
        d.GetFillButton().SetColour(RGB(0, 0, 255));
        auto* pList = static_cast<CListBox*>(d.GetDlgItem(IDC_ANCHL_ITEM_RANGES));
        pList->SetCurSel(0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ANCHL_ITEM_RANGES, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
        EXPECT_EQ(d.GetCurrentSlot(), -1);
        EXPECT_EQ(d.GetFillButton().GetColour(), RGB(255, 0, 0));
        // Deleting the last range makes the one before it current.
        pList->SetCurSel(3);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ANCHL_ITEM_RANGES, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
        Click(d, IDC_ANCHL_ITEM_DELETE);
        EXPECT_EQ(d.m_item.GetRangeCount(), 2);
        EXPECT_EQ(d.GetCurrentSlot(), 1);
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.m_item.GetRangeCount(), 2);
    EXPECT_EQ(dlg.m_item.m_fill.m_crFill, RGB(255, 0, 0));
    EXPECT_EQ(dlg.m_item.GetRange(0)->m_nMinGen, 1);
    EXPECT_NE(dlg.m_item.GetRange(0)->m_fill.m_crFill, RGB(0, 0, 255));
    EXPECT_EQ(dlg.m_item.GetRange(1)->m_nMinGen, 3);
    EXPECT_EQ(dlg.m_item.GetRange(1)->m_fill.m_crFill, RGB(0, 0, 255));
}

TEST(AncHighlightDlgs, TheHighlightsMethodEnablesItsControlsAndItsItemsStay)
{
    CScripted<CPvRectAncUserHighlightDlg> dlg(nullptr);
    dlg.m_highlight.m_nMethod = CPvRectAncUserHighlight::methodConditions;
    for (int i = 0; i < 5; ++i)
        dlg.m_highlight.AddItem(NewItem(RGB(i, 0, 0), i == 0 ? 2 : 0));
    CMessageBoxScript script;
    dlg.script = [&](auto& d) {
        AfxPumpFor(10);
        CMyListBox& items = d.GetItemList();
        EXPECT_EQ(items.GetCount(), 5);
        EXPECT_TRUE(items.GetSel(0));
        // The first item's own fill and its two ranges' in the preview.
        EXPECT_EQ(d.GetPreview().GetCount(), 3);
        EXPECT_TRUE(d.GetDlgItem(IDC_ANCHL_DUPLICATE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_ANCHL_FIELD)->IsWindowEnabled());
        Picture(d, "AncHighlight");
        // Duplicating entries 1 and 3 puts their clones after entry 3, in that order.
        items.SetSel(-1, FALSE);
        items.SetSel(1, TRUE);
        items.SetSel(3, TRUE);
        Click(d, IDC_ANCHL_DUPLICATE);
        ASSERT_EQ(items.GetCount(), 7);
        auto fill = [&](int i) {
            return reinterpret_cast<CPvRectAncUserHighlightItem*>(items.GetItemData(i))->m_fill.m_crFill;
        };
        EXPECT_EQ(fill(4), RGB(1, 0, 0));
        EXPECT_EQ(fill(5), RGB(3, 0, 0));
        EXPECT_EQ(fill(6), RGB(4, 0, 0));
        // Method 0: the field only; the items' buttons off, the preview cleared.
        d.CheckRadioButton(IDC_ANCHL_METHOD_FIELD, IDC_ANCHL_METHOD_ITEMS, IDC_ANCHL_METHOD_FIELD);
        d.OnMethod();
        AfxPumpFor(10);
        EXPECT_TRUE(d.GetDlgItem(IDC_ANCHL_FIELD)->IsWindowEnabled());
        for (int nID : {IDC_ANCHL_ITEMS, IDC_ANCHL_ADD, IDC_ANCHL_DUPLICATE, IDC_ANCHL_EDIT, IDC_ANCHL_DELETE,
                        IDC_ANCHL_OUTPUT_TEXT})
            EXPECT_FALSE(d.GetDlgItem(nID)->IsWindowEnabled()) << nID;
        EXPECT_EQ(d.GetPreview().GetShowState(), SW_HIDE);
        // Method 1 with no text is refused; the dialog stays open.
        d.CheckRadioButton(IDC_ANCHL_METHOD_FIELD, IDC_ANCHL_METHOD_ITEMS, IDC_ANCHL_METHOD_OUTPUT);
        d.OnMethod();
        Click(d, IDOK);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text, "Please enter between 1 and 32767 characters.");
        // Back to method 0: OK keeps the items.
        d.CheckRadioButton(IDC_ANCHL_METHOD_FIELD, IDC_ANCHL_METHOD_ITEMS, IDC_ANCHL_METHOD_FIELD);
        d.OnMethod();
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_highlight.m_nMethod, CPvRectAncUserHighlight::methodFieldInCommon);
    ASSERT_EQ(dlg.m_highlight.GetItemCount(), 7);
    EXPECT_EQ(dlg.m_highlight.GetItem(5)->m_fill.m_crFill, RGB(3, 0, 0));
    EXPECT_EQ(dlg.m_highlight.GetItem(0)->GetRangeCount(), 2);
}

TEST(AncHighlightDlgs, AddEditAndDeleteWorkOnTheHighlightsItems)
{
    CScripted<CPvRectAncUserHighlightDlg> dlg(nullptr);
    dlg.m_highlight.m_nMethod = CPvRectAncUserHighlight::methodConditions;
    dlg.m_highlight.AddItem(NewItem(RGB(1, 0, 0)));
    dlg.m_highlight.AddItem(NewItem(RGB(2, 0, 0)));
    dlg.script = [&](auto& d) {
        CMyListBox& items = d.GetItemList();
        // Add: the new item goes in at the selected entry (the first) and is selected.
        {
            CDialogSteps steps;
            steps.Add([](CMyDialog& item) {
                static_cast<CPvRectAncUserHighlightItemDlg&>(item).GetFillButton().SetColour(RGB(9, 9, 9));
                Click(item, IDOK);
            });
            Click(d, IDC_ANCHL_ADD);
            EXPECT_EQ(steps.GetDoneCount(), 1u);
        }
        ASSERT_EQ(items.GetCount(), 3);
        EXPECT_TRUE(items.GetSel(0));
        // Edit on the second entry; Cancel in the item dialog changes nothing.
        items.SetSel(-1, FALSE);
        items.SetSel(1, TRUE);
        {
            CDialogSteps steps;
            steps.Add([](CMyDialog& item) { Click(item, IDCANCEL); });
            Click(d, IDC_ANCHL_EDIT);
        }
        {
            CDialogSteps steps;
            steps.Add([](CMyDialog& item) {
                static_cast<CPvRectAncUserHighlightItemDlg&>(item).GetFillButton().SetColour(RGB(7, 7, 7));
                Click(item, IDOK);
            });
            Click(d, IDC_ANCHL_EDIT);
        }
        // Delete the third; Down moves the first below the second.
        items.SetSel(-1, FALSE);
        items.SetSel(2, TRUE);
        items.Update();
        Click(d, IDC_ANCHL_DELETE);
        ASSERT_EQ(items.GetCount(), 2);
        items.SetSel(-1, FALSE);
        items.SetSel(0, TRUE);
        items.Update();
        Click(d, IDC_ANCHL_DOWN);
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.m_highlight.GetItemCount(), 2);
    EXPECT_EQ(dlg.m_highlight.GetItem(0)->m_fill.m_crFill, RGB(7, 7, 7));
    EXPECT_EQ(dlg.m_highlight.GetItem(1)->m_fill.m_crFill, RGB(9, 9, 9));
}

TEST(AncHighlightDlgs, TheFieldIsChosenAmongTheAnimalsFields)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    CScripted<CPvRectAncUserHighlightDlg> dlg(doc.GetReg(breg_animals));
    EField chosen = invalid;
    dlg.script = [&](auto& d) {
        auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_ANCHL_FIELD));
        ASSERT_GT(pCombo->GetCount(), 10);
        // The highlight's field is selected, with the animals' name for it.
        ASSERT_GE(pCombo->GetCurSel(), 0);
        EXPECT_EQ(EField(pCombo->GetItemData(pCombo->GetCurSel())), CPvRectAncUserHighlight::DEFAULT_FIELD);
        const int other = pCombo->GetCurSel() == 0 ? 1 : 0;
        pCombo->SetCurSel(other);
        chosen = EField(pCombo->GetItemData(other));
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_highlight.m_field, chosen);
}

// The item's conditions are chosen with the record search's editor over the animals' fields:
// the relaxed choice once there are two, and OK keeps both and the choice in the item, which
// the editor shows again the next time.
TEST(AncHighlightDlgs, AnItemsConditionsAreChosenWithTheSearchEditor)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    InstallFieldEditors();
    CReg* pAnimals = doc.GetReg(breg_animals);
    auto list = [](CWnd& d, int nID) -> CListBox& { return *static_cast<CListBox*>(d.GetDlgItem(nID)); };
    const CString sex = pAnimals->GetFieldLongLabel(a_flag_male);
    auto specific = [](CMyDialog& d) {
        Click(d, IDC_FIELD_MATCH_SPECIFIC);
        Click(d, IDOK);
    };
    CScripted<CPvRectAncUserHighlightItemDlg> dlg(pAnimals);
    dlg.script = [&](auto& d) {
        CListBox& left = list(d, IDC_CRITERIA_LEFT);
        ASSERT_GT(left.GetCount(), 10);
        const int at = left.FindStringExact(-1, sex);
        ASSERT_GE(at, 0) << sex;
        CDialogSteps steps;
        steps.Add(specific);
        steps.Add(specific);
        left.SetCurSel(at);
        Click(d, IDC_CRITERIA_ADD);
        EXPECT_FALSE(d.GetDlgItem(IDC_MATCH_RELAXED)->IsWindowEnabled());
        left.SetCurSel(at);
        Click(d, IDC_CRITERIA_ADD);
        EXPECT_EQ(list(d, IDC_CRITERIA_RIGHT).GetCount(), 2);
        ASSERT_TRUE(d.GetDlgItem(IDC_MATCH_RELAXED)->IsWindowEnabled());
        Click(d, IDC_MATCH_RELAXED);
        Picture(d, "AncHighlightItemConditions");
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.m_item.m_conditions.GetConditionCount(), 2);
    EXPECT_EQ(dlg.m_item.m_conditions.GetCondition(0).GetField(), a_flag_male);
    EXPECT_TRUE(dlg.m_item.m_conditions.IsAnyMode());

    CScripted<CPvRectAncUserHighlightItemDlg> again(pAnimals);
    again.m_item.CopyFrom(dlg.m_item);
    int shown = 0;
    UINT relaxed = 0;
    again.script = [&](auto& d) {
        shown = list(d, IDC_CRITERIA_RIGHT).GetCount();
        relaxed = d.IsDlgButtonChecked(IDC_MATCH_RELAXED);
        Click(d, IDCANCEL);
    };
    again.DoModal();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(relaxed, UINT(BST_CHECKED));
}

// What the list dialog does with its hooks, as the user's New, Update, Rename and Delete give it.
INT_PTR g_answer = IDOK;
INT_PTR WorkTheList(CPvRectAncUserHighlightsList& list, CWnd*)
{
    // The list dialog's maps hold the placeholder and the kind for every name.
    CNamedStringMap definitions;
    CNamedIntMap kinds;
    list.FillMaps(definitions, kinds);
    CString text;
    int kind = 0;
    EXPECT_TRUE(definitions.Lookup("Dams", text) && text == "fred");
    EXPECT_TRUE(kinds.Lookup("Dams", kind) && kind == 41);
    CPvRectAncUserHighlightsDlgEditObj obj;
    obj.m_pOwner = &list;
    obj.m_nKind = CPvRectAncUserHighlightsList::EDIT_KIND;
    // Update "Dams": loaded, edited, stored.
    list.LoadByName("Dams");
    obj.LoadFromString(CPvRectAncUserHighlightsList::PLACEHOLDER_DEFINITION);
    obj.m_highlight.m_nMethod = CPvRectAncUserHighlight::methodOutputInCommon;
    EXPECT_EQ(obj.SaveToString(), "fred");
    list.StoreByName("Dams");
    // A new one, a rename, and a delete of a name the list does not hold (nothing happens).
    list.AddByName("Sires");
    list.Rename("Dams", "Mothers");
    list.DeleteByName("dams");
    return g_answer;
}

TEST(AncHighlightDlgs, TheDatabasesListChangesOnlyOnOK)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    CObArray start;
    CPvRectAncUserHighlight dams;
    dams.m_strName = "Dams";
    start.Add(&dams);
    doc.SetHighlights(start);
    doc.SetModifiedFlag(FALSE);

    {
        // Without the list dialog (the program installs it at start) the command does nothing
        // and tells of no missing part.
        CMessageBoxScript script;
        EditAncUserHighlights(doc);
        EXPECT_TRUE(script.GetAsked().empty());
    }
    const AncHighlightListRunner before = SetAncHighlightListRunner(WorkTheList);
    g_answer = IDCANCEL;
    EditAncUserHighlights(doc);
    ASSERT_EQ(doc.GetHighlightCount(), 1);
    EXPECT_EQ(doc.GetHighlight(0)->m_nMethod, CPvRectAncUserHighlight::methodFieldInCommon);
    EXPECT_FALSE(doc.IsModified());

    g_answer = IDOK;
    EditAncUserHighlights(doc);
    SetAncHighlightListRunner(before);
    ASSERT_EQ(doc.GetHighlightCount(), 2);
    EXPECT_EQ(doc.GetHighlight(0)->m_strName, "Mothers");
    EXPECT_EQ(doc.GetHighlight(0)->m_nMethod, CPvRectAncUserHighlight::methodOutputInCommon);
    EXPECT_EQ(doc.GetHighlight(1)->m_strName, "Sires");
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
