// The sort order and match condition editors worked as a user works them: criteria added
// through their own dialogs, the same field twice, the common fields, Change and Remove, the
// restrictive or relaxed choice, and the search results sheet's pages.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "database/Ent.h"
#include "fields/FieldVal.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/Reg.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/RegIndexDataSheet.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindSheet.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// nID must be that of a list box in d; the cast does not check it.
CListBox& List(CWnd& d, UINT nID)
{
    return *static_cast<CListBox*>(d.GetDlgItem(int(nID)));
}

void Click(CWnd& d, UINT nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, int(nID)));
}

// Compares the whole text and returns the first match or -1. Given to SetCurSel, -1 clears the
// selection, so a missing item shows up as an Add that adds nothing.
int Find(CListBox& list, const CString& text)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CString t;
        list.GetText(i, t);
        if (t == text)
            return i;
    }
    return -1;
}

void Picture(CWnd& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        static_cast<CMyDialog&>(d).RenderToPng(CString(folder) + "/" + name);
}

// Adding a criterion opens a dialog for its field, so the field editors have to be installed
// before any test runs one.
class EntCriteriaEditorsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallFieldEditors(); }
    CTestSheetDoc doc;
    CReg& reg = doc.Reg();
};
}  // namespace

TEST_F(EntCriteriaEditorsTest, SortOrderRefusesTheSameFieldTwiceAndKeepsAFieldThatIsNotCommon)
{
    CMessageBoxScript boxes({IDOK});
    // The name is the only common field.
    CFieldArray& common = const_cast<CFieldArray&>(GetTestSheetKindConfig().m_firstList);
    const CFieldArray saved = common;
    common.RemoveAll();
    common.AddField(TK_NAME);
    CEntCompareData order;
    order.AddKey(reg.NewFieldCompareData(TK_CAGE, 0));
    CEntCompareDlg dlg(&reg, order);
    // The first step works the main dialog. Each click on Add opens a field dialog while that step
    // is still running, and the next two steps answer those in turn: the first Name descending,
    // the second ascending.
    CDialogSteps steps({[&](CWnd& d) {
                            Picture(d, "SortOrder.png");
                            CListBox& left = List(d, IDC_CRITERIA_LEFT);
                            CListBox& right = List(d, IDC_CRITERIA_RIGHT);
                            ASSERT_EQ(right.GetCount(), 1);
                            // Makes sure that the box is checked, whatever it was at first. The
                            // later click on it clears it and brings back the full list of fields.
                            if (d.IsDlgButtonChecked(IDC_CRITERIA_COMMON_ONLY) != BST_CHECKED)
                                Click(d, IDC_CRITERIA_COMMON_ONLY);
                            EXPECT_EQ(Find(left, "Cage"), -1);  // not common, yet still chosen
                            EXPECT_EQ(right.GetCount(), 1);
                            Click(d, IDC_CRITERIA_COMMON_ONLY);
                            left.SetCurSel(Find(left, "Name"));
                            Click(d, IDC_CRITERIA_ADD);
                            left.SetCurSel(Find(left, "Name"));
                            Click(d, IDC_CRITERIA_ADD);
                            EXPECT_NE(Find(left, "Name"), -1);  // still offered
                            // Cage, Name descending and Name ascending. Adding does not take a
                            // sort field out of the left list, so the repeat is caught only at OK.
                            EXPECT_EQ(right.GetCount(), 3);
                            // Ascending and descending but otherwise the same: refused.
                            Click(d, IDOK);
                            // Still true because OK was refused after the message, so the dialog
                            // stays open and can be corrected.
                            EXPECT_TRUE(d.ContinueModal());
                            // Position 2 is the second Name, the ascending one. Removing it leaves
                            // Cage followed by Name descending, as checked after the dialog.
                            right.SetCurSel(2);
                            Click(d, IDC_CRITERIA_REMOVE);
                            Click(d, IDOK);
                        },
                        [](CWnd& d) { Click(d, IDC_FIELD_COMPARE_DESCENDING), Click(d, IDOK); },
                        [](CWnd& d) { Click(d, IDOK); }});
    const INT_PTR result = dlg.DoModal();
    // Put back before the assertions, since a failed ASSERT would leave the test and the shared
    // list with it.
    common = saved;
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("same sort field (Name) twice"), -1);
    ASSERT_EQ(order.GetKeyCount(), 2);
    EXPECT_EQ(order.GetKey(0).GetField(), TK_CAGE);
    EXPECT_EQ(order.GetKey(1).GetField(), TK_NAME);
    EXPECT_FALSE(order.GetKey(1).IsAscending());
}

// The Sort Order dialog of an index knows the index's match data: Set Defaults sorts first by
// the field its condition leaves open, then by the register's default keys.
TEST_F(EntCriteriaEditorsTest, SetDefaultsSortsByWhatTheIndexSearchLeavesOpen)
{
    CEntMatchData match;
    match.AddCondition(reg.NewMatchDataForField(TK_CAGE));
    CEntCompareData expected, plain;
    reg.MakeSearchSortOrder(match, expected);
    reg.MakeSearchSortOrder(CEntMatchData(), plain);
    // These make sure the test can tell the two cases apart: the order for this search starts with
    // the cage, while the order with no conditions does not.
    ASSERT_GT(expected.GetKeyCount(), 0);
    ASSERT_EQ(expected.GetKey(0).GetField(), TK_CAGE);
    ASSERT_TRUE(plain.GetKeyCount() == 0 || plain.GetKey(0).GetField() != TK_CAGE);
    CEntCompareData order;
    order.AddKey(reg.NewFieldCompareData(TK_NAME, 0));
    CEntCompareDlg dlg(&reg, order);
    // The dialog holds a pointer to the match data, so match must live as long as the dialog.
    dlg.m_ctrls.m_pMatch = &match;
    CDialogSteps steps({[&](CWnd& d) {
        // Set Defaults replaces the keys already there: the order began with the name alone and
        // must end with the same fields, in the same sequence, as expected.
        Click(d, IDC_COMPARE_DEFAULTS);
        Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(order.GetKeyCount(), expected.GetKeyCount());
    for (int i = 0; i < order.GetKeyCount(); ++i)
        EXPECT_EQ(order.GetKey(i).GetField(), expected.GetKey(i).GetField()) << i;
}

TEST_F(EntCriteriaEditorsTest, EmptySearchIsKeptOnlyWhenAllowedRelaxedAndConfirmed)
{
    // One way of leaving a search empty, the answer given to a message box, and a part of the text
    // that box must contain. The first two cases are refusals, the last two the same question
    // answered No and Yes.
    struct Case {
        BOOL bAllowEmpty;
        UINT nMode;
        int nAnswer;  // to the question, when it is asked
        const char* refusal;
        BOOL bKept;
    };
    const Case cases[] = {
        {FALSE, IDC_MATCH_RELAXED, IDYES, "at least one match condition", FALSE},
        {TRUE, IDC_MATCH_RESTRICTIVE, IDYES, "when using restrictive matching", FALSE},
        {TRUE, IDC_MATCH_RELAXED, IDNO, "Is this what you intended?", FALSE},
        {TRUE, IDC_MATCH_RELAXED, IDYES, "matching all ", TRUE},
    };
    for (const Case& c : cases) {
        CEntMatchData match;
        // Begins with one condition, so the count afterwards shows whether the emptied list was
        // written back.
        match.AddCondition(reg.GetSampleEnt()->GetFieldVal(TK_NAME)->NewMatchData(TK_NAME, &reg, nullptr));
        CMessageBoxScript boxes({c.nAnswer});
        CEntMatchDlg dlg(&reg, match);
        dlg.m_ctrls.m_bAllowEmpty = c.bAllowEmpty;
        CDialogSteps steps({[&](CWnd& d) {
            // Clicks inside the list, near its top left corner, to select the first row as a user
            // would.
            AfxSimulateClick(List(d, IDC_CRITERIA_RIGHT).m_hWnd, POINT{5, 5});
            Click(d, IDC_CRITERIA_REMOVE);
            ASSERT_EQ(List(d, IDC_CRITERIA_RIGHT).GetCount(), 0);
            // A button that is disabled cannot be chosen by a user, so the mode is set only when
            // its button is enabled.
            if (d.GetDlgItem(int(c.nMode))->IsWindowEnabled())
                d.CheckRadioButton(IDC_MATCH_RESTRICTIVE, IDC_MATCH_RELAXED, int(c.nMode));
            Click(d, IDOK);
        }});
        // A refused OK leaves the dialog open, and with no further step it ends as cancelled. Only
        // the confirmed empty search returns IDOK.
        EXPECT_EQ(dlg.DoModal(), c.bKept ? IDOK : IDCANCEL) << c.refusal;
        ASSERT_EQ(boxes.GetAsked().size(), 1u) << c.refusal;
        EXPECT_NE(boxes.GetAsked()[0].text.Find(c.refusal), -1) << boxes.GetAsked()[0].text;
        // The caller's match data changes only with an accepted OK: it is then empty, and
        // otherwise still has the one condition it started with.
        EXPECT_EQ(match.GetConditionCount(), c.bKept ? 0 : 1);
    }
}

TEST_F(EntCriteriaEditorsTest, MatchConditionsOfferTheRelaxedChoiceOnlyForTwoOrMore)
{
    CEntMatchData match;
    CEntMatchDlg dlg(&reg, match);
    // Answers a field's own dialog: choose a specific value, then accept it.
    auto addFlag = [](CWnd& d) {
        Click(d, IDC_FIELD_MATCH_SPECIFIC);
        Click(d, IDOK);
    };
    // The first step runs the main dialog and the others answer the field dialogs in the order of
    // the Add clicks: Male, Entire, then Entire again, which is cancelled. A change in that order
    // would give the answers to the wrong fields.
    CDialogSteps steps({[&](CWnd& d) {
                            Picture(d, "MatchConditions.png");
                            CListBox& left = List(d, IDC_CRITERIA_LEFT);
                            CListBox& right = List(d, IDC_CRITERIA_RIGHT);
                            if (d.IsDlgButtonChecked(IDC_CRITERIA_COMMON_ONLY) == BST_CHECKED)
                                Click(d, IDC_CRITERIA_COMMON_ONLY);
                            // Relaxed matching is checked at each count: disabled with no
                            // condition and with one, enabled with two, and disabled again once
                            // the second is removed.
                            EXPECT_FALSE(d.GetDlgItem(IDC_MATCH_RELAXED)->IsWindowEnabled());
                            left.SetCurSel(Find(left, "Male"));
                            Click(d, IDC_CRITERIA_ADD);
                            EXPECT_FALSE(d.GetDlgItem(IDC_MATCH_RELAXED)->IsWindowEnabled());
                            left.SetCurSel(Find(left, "Entire"));
                            Click(d, IDC_CRITERIA_ADD);
                            EXPECT_TRUE(d.GetDlgItem(IDC_MATCH_RELAXED)->IsWindowEnabled());
                            // Position 1 is Entire, the second added, so Male is the condition
                            // that stays and the one found after OK.
                            right.SetCurSel(1);
                            Click(d, IDC_CRITERIA_REMOVE);
                            EXPECT_EQ(right.GetCount(), 1);
                            EXPECT_FALSE(d.GetDlgItem(IDC_MATCH_RELAXED)->IsWindowEnabled());
                            left.SetCurSel(Find(left, "Entire"));
                            Click(d, IDC_CRITERIA_ADD);  // cancelled in its dialog: nothing added
                            EXPECT_EQ(right.GetCount(), 1);
                            Click(d, IDOK);
                        },
                        addFlag, addFlag, [](CWnd& d) { Click(d, IDCANCEL); }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(match.GetConditionCount(), 1);
    EXPECT_EQ(match.GetCondition(0).GetField(), TK_FLAG);
}

TEST_F(EntCriteriaEditorsTest, SearchResultsSheetTakesItsPagesFromTheEditors)
{
    // Installs the makers that give the sheet its pages. They are shared, so they are set back to
    // empty at the end.
    InstallEntCriteriaPages();
    CRegIndexDataPropertySheet sheet(&reg, "Results");
    int pages = 0;
    // Only counts the pages and presses nothing, which is why the sheet returns IDCANCEL.
    CDialogSteps steps({[&](CWnd& w) {
        if (auto* p = dynamic_cast<CPropertySheet*>(&w))
            pages = p->GetPageCount();
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(pages, 3);
    RegIndexDataPageMakers() = CRegIndexDataPageMakers();
}

TEST_F(EntCriteriaEditorsTest, SimpleSearchFieldsReachIntoLinkedRecords)
{
    CRegSimpleSearchFieldPairsDlg dlg(reg);
    // A pair packs two fields into one number: the link field in the high word and the field of
    // the linked record in the low word. The text names both, so parent and cage read "Father:
    // Cage".
    const CString fatherCage = dlg.PairText((DWORD(TK_PARENT) << 16) | DWORD(TK_CAGE));
    EXPECT_STREQ(fatherCage, "Father: Cage");
    CDialogSteps steps({[&](CWnd& d) {
        Picture(d, "SearchFields.png");
        CListBox& left = List(d, IDC_CRITERIA_LEFT);
        CListBox& right = List(d, IDC_CRITERIA_RIGHT);
        // Moves a plain field and a linked one, which shows that both kinds are chosen in the same
        // way.
        for (const CString& text : {CString("Name"), fatherCage}) {
            left.SetCurSel(Find(left, text));
            Click(d, IDC_CRITERIA_ADD);
        }
        // Unlike a sort field, a chosen search field leaves the left list, so it cannot be added
        // twice.
        EXPECT_EQ(Find(left, fatherCage), -1);  // chosen: no longer offered
        ASSERT_EQ(right.GetCount(), 2);
        // Name was added first, so position 0 is Name and the linked field stays.
        right.SetCurSel(0);
        Click(d, IDC_CRITERIA_REMOVE);
        // Lets waiting messages be handled before the left list is looked at again.
        AfxPumpFor(10);
        EXPECT_NE(Find(left, "Name"), -1);  // offered again
        Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    CDWordArray pairs;
    // Reads the choice back from the register, not from the dialog, so this also checks that OK
    // stored it. Only the father's cage is left.
    reg.GetSimpleSearchFields(pairs);
    ASSERT_EQ(pairs.GetSize(), 1);
    EXPECT_EQ(pairs[0], (DWORD(TK_PARENT) << 16) | DWORD(TK_CAGE));
}
