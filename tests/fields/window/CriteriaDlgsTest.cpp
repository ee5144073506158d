// The criteria dialogs worked as a user works them: the Find dialog switching editors as the
// field changes (with the flag kind's wording of the conditions and the common fields), the
// replace dialog keeping what was typed per kind, its refusal and its remembered settings, and
// the one-field condition and sort direction dialogs.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "database/RegDoc.h"
#include "fields/FieldValHost.h"
#include "fields/FieldValKinds.h"
#include "fields/FieldWindowServices.h"
#include "fields/RefFieldVal.h"
#include "fields/window/CriteriaDlgs.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
CString Text(CWnd& d, UINT nID)
{
    CString s;
    d.GetDlgItemText(int(nID), s);
    return s;
}

// Picks the item by its data, since its place depends on which fields are offered. SetCurSel does
// not send CBN_SELCHANGE, so the message is sent here; without it the dialog would keep the editor
// of the previous field.
void Choose(CWnd& d, UINT nID, DWORD_PTR data)
{
    auto* c = static_cast<CComboBox*>(d.GetDlgItem(int(nID)));
    // Remains -1 when no item carries the data, which the check after the loop reports.
    int k = -1;
    for (int i = 0; i < c->GetCount(); ++i)
        if (c->GetItemData(i) == data)
            k = i;
    // A failed ASSERT leaves this function but not the calling test, which then goes on with the
    // old selection.
    ASSERT_GE(k, 0) << "field " << data << " not offered";
    c->SetCurSel(k);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), LPARAM(c->m_hWnd));
}

// Searches like Choose but leaves the selection alone and sends nothing, so it can be asked at any
// moment.
BOOL Offers(CWnd& d, UINT nID, DWORD_PTR data)
{
    auto* c = static_cast<CComboBox*>(d.GetDlgItem(int(nID)));
    for (int i = 0; i < c->GetCount(); ++i)
        if (c->GetItemData(i) == data)
            return TRUE;
    return FALSE;
}

// A simulated click, not just a changed check mark: the tests count on the dialog reacting, for
// instance by greying the pattern box.
void Click(CWnd& d, UINT nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, int(nID)));
}

// Does nothing unless the environment variable names a folder, so ordinary runs write no pictures.
// The static_cast is not checked, so d must be a CMyDialog.
void Picture(CWnd& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        static_cast<CMyDialog&>(d).RenderToPng(CString(folder) + "/" + name);
}

class CriteriaDlgsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The editors must be installed before a dialog asks a field for its own.
        InstallFieldEditors();
        m_pReg = new CReg;
        m_pReg->Init(&doc, &GetTestSheetKindConfig());
    }
    // The schema tables are shared by the tests, so each one hands them on as they were at the
    // start.
    void TearDown() override { ResetFieldSchemaTables(); }

    CRegDoc doc;
    CReg* m_pReg = nullptr;
};
}  // namespace

TEST_F(CriteriaDlgsTest, FindSwitchesEditorsWithTheFieldAndGivesTheCondition)
{
    // The body runs while DoModal is showing the dialog, so what the dialog hands back is checked
    // after DoModal returns.
    CRunWhenUp<CQuickFindDlg> dlg(nullptr, m_pReg);
    dlg.body = [&](CQuickFindDlg& d) {
        Picture(d, "QuickFind.png");
        // Lets the combo offer more than the common fields, since Choose fails on a field that is
        // not in the list.
        if (d.IsDlgButtonChecked(IDC_MATCH_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_MATCH_COMMON_ONLY);
        // Taken before the flag puts in its own words, to compare with after the switch to a text
        // field.
        const CString specific = Text(d, IDC_FIELD_MATCH_SPECIFIC);
        Choose(d, IDC_MATCH_FIELD, TK_FLAG);
        Picture(d, "QuickFindFlag.png");
        EXPECT_STREQ(Text(d, IDC_FIELD_MATCH_SPECIFIC), "Condition:");
        EXPECT_STREQ(Text(d, IDC_FIELD_MATCH_ANY), "Is either setting");
        EXPECT_STREQ(Text(d, IDC_FIELD_MATCH_NOTSET), "Is not set");
        // The controls in the dialog belong to the chosen field's editor, so the flag's value is
        // there and the text pattern is not.
        ASSERT_TRUE(d.GetDlgItem(IDC_BOOL_MATCH_VALUE));
        EXPECT_FALSE(d.GetDlgItem(IDC_TEXT_MATCH_PATTERN));

        // A text field: the resource's wording is back, with the text editor's controls.
        Choose(d, IDC_MATCH_FIELD, TK_CAGE);
        EXPECT_STREQ(Text(d, IDC_FIELD_MATCH_SPECIFIC), specific);
        EXPECT_FALSE(d.GetDlgItem(IDC_BOOL_MATCH_VALUE));
        d.SetDlgItemText(IDC_TEXT_MATCH_PATTERN, "pen");
        // Matching any set value needs no pattern, so the box is greyed. The text typed before
        // must outlast the change, as the condition is checked against "pen" after OK.
        Click(d, IDC_FIELD_MATCH_ANY);
        EXPECT_FALSE(d.GetDlgItem(IDC_TEXT_MATCH_PATTERN)->IsWindowEnabled());
        Click(d, IDC_FIELD_MATCH_SPECIFIC);
        EXPECT_TRUE(d.GetDlgItem(IDC_TEXT_MATCH_PATTERN)->IsWindowEnabled());
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(dlg.m_pData);
    EXPECT_EQ(dlg.m_pData->GetField(), TK_CAGE);
    EXPECT_EQ(dlg.m_pData->m_nCondition, fcond_specific);
    // Longer than the typed "pen", so the match shows that the dialog's default does not demand
    // the whole text.
    CString value = "pen a";
    CTextFieldVal cage(TK_CAGE);
    cage.m_strText = value;
    cage.m_bNull = 0;
    EXPECT_TRUE(cage.Matches(m_pReg, *dlg.m_pData, nullptr));
    EXPECT_TRUE(dlg.m_bStartAtTop);
}

TEST_F(CriteriaDlgsTest, CommonFieldsOnlyKeepsTheFieldWhileItIsOffered)
{
    // The dialog takes its common fields from the configuration that the test kind shares. The
    // list is const, so the cast lets the test put in a short one that leaves out the flag.
    CFieldArray& common = const_cast<CFieldArray&>(GetTestSheetKindConfig().m_firstList);
    const CFieldArray saved = common;
    common.RemoveAll();
    // The 0 ends the variable list of fields.
    common.AddFields(TK_NAME, TK_CAGE, 0);
    CRunWhenUp<CQuickFindDlg> dlg(nullptr, m_pReg);
    dlg.body = [&](CQuickFindDlg& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_MATCH_COMMON_ONLY), BST_CHECKED);
        EXPECT_FALSE(Offers(d, IDC_MATCH_FIELD, TK_FLAG));
        Click(d, IDC_MATCH_COMMON_ONLY);
        Choose(d, IDC_MATCH_FIELD, TK_FLAG);
        Click(d, IDC_MATCH_COMMON_ONLY);  // the flag is not common: the first common field
        ASSERT_TRUE(d.GetDlgItem(IDC_TEXT_MATCH_PATTERN) != nullptr);
        d.SetDlgItemText(IDC_TEXT_MATCH_PATTERN, "Hazel");
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    common = saved;
    // Name and cage both use the text editor, so only the field of the result shows that the first
    // common field was taken.
    EXPECT_EQ(dlg.m_pData->GetField(), TK_NAME);
}

TEST_F(CriteriaDlgsTest, ReplaceKeepsWhatWasTypedPerKindAndRefusesNothingForNotSet)
{
    // Answers the message box in the user's place and keeps its text, so the wording can be
    // checked after the dialog has closed.
    CMessageBoxScript boxes({IDOK});
    CRunWhenUp<CFieldReplaceDlg> dlg(IDD_QUICK_REPLACE, nullptr, m_pReg);
    // Text that does not parse gives the default settings, so the dialog must open normally with
    // it.
    dlg.m_settings.FromText("junk");
    dlg.body = [&](CFieldReplaceDlg& d) {
        if (d.IsDlgButtonChecked(IDC_REPLACE_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_REPLACE_COMMON_ONLY);
        Choose(d, IDC_REPLACE_FIELD, TK_COUNT);
        Picture(d, "QuickReplace.png");
        EXPECT_STREQ(Text(d, IDC_FIELD_REPLACE_PROMPT), "Find records where the 'User Count 1' field currently:");
        Click(d, IDC_FIELD_FIND_SPECIFIC);
        d.SetDlgItemText(IDC_INT_FIND_VALUE, "12");
        d.SetDlgItemText(IDC_INT_REPLACEMENT, "13");
        // Going to the flag and back takes the number boxes away and makes them again, so 12 and
        // 13 can come back only from what the dialog kept for that kind.
        Choose(d, IDC_REPLACE_FIELD, TK_FLAG);
        Choose(d, IDC_REPLACE_FIELD, TK_COUNT);
        EXPECT_STREQ(Text(d, IDC_INT_FIND_VALUE), "12");
        EXPECT_STREQ(Text(d, IDC_INT_REPLACEMENT), "13");

        // Not set, replaced by nothing: refused, the dialog stays.
        Click(d, IDC_FIELD_FIND_NOTSET);
        Click(d, IDC_FIELD_REPLACE_NOTHING);
        Click(d, IDOK);
        // ContinueModal stays true until something ends the dialog, so this shows that the OK was
        // refused.
        EXPECT_TRUE(d.ContinueModal());
        Click(d, IDC_FIELD_FIND_SPECIFIC);
        Click(d, IDC_FIELD_REPLACE_VALUE);
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_STREQ(boxes.GetAsked()[0].text, "Please specify a replacement value.");
    // The result is tried on a value instead of being read member by member: a count of 12 must
    // become 13.
    CIntFieldVal count(TK_COUNT);
    count.m_nValue = 12;
    count.m_bNull = 0;
    EXPECT_TRUE(count.ApplyReplace(*dlg.m_pData));
    EXPECT_EQ(count.m_nValue, 13);

    // The settings remember the field and the values, through their text.
    CFieldReplaceSettings back;
    // Comparing the two texts at the end also covers the settings that are not checked one by one.
    back.FromText(dlg.m_settings.ToText());
    EXPECT_EQ(back.m_field, TK_COUNT);
    EXPECT_EQ(back.m_int.m_find, 12);
    EXPECT_EQ(back.m_int.m_replacement, 13);
    EXPECT_EQ(back.ToText(), dlg.m_settings.ToText());
}

TEST_F(CriteriaDlgsTest, ReplaceSettingsTextOfAnotherShapeGivesTheDefaults)
{
    CFieldReplaceSettings s;
    s.m_field = TK_CAGE;
    // The elements of the text form are separated by commas, so a comma inside a value must not
    // split it in two.
    s.m_strTextFind = "a,b";
    s.m_date.m_find = CDateYMD(2020, 2, 3);
    CFieldReplaceSettings back;
    back.FromText(s.ToText());
    EXPECT_EQ(back.m_strTextFind, "a,b");
    EXPECT_EQ(back.m_date.m_find.m_month, 2);
    const CString defaults = CFieldReplaceSettings().ToText();
    CString shorter = s.ToText();
    // Cutting at the last comma drops exactly one element.
    shorter = shorter.Left(shorter.ReverseFind(','));  // 33 elements
    // Three bad texts: one element short, a changed first character, and empty. Before the first
    // of them back holds good values, so FromText must set the defaults and not just leave the
    // object alone.
    for (const CString& bad : {shorter, CString("b") + s.ToText().Mid(1), CString()}) {
        back.FromText(bad);
        EXPECT_EQ(back.ToText(), defaults);
    }
}

TEST_F(CriteriaDlgsTest, OneFieldConditionAndSortDirection)
{
    CBOOLFieldMatchData flag(TK_FLAG);
    // Each step serves one dialog, in order: the first runs inside EditMatchData and the second
    // inside Edit of the sort order.
    CDialogSteps steps({[&](CWnd& d) {
                            Picture(d, "FieldMatch.png");
                            EXPECT_STREQ(Text(d, IDC_FIELD_MATCH_PROMPT),
                                         "Specify the match condition for the 'Male' field.");
                            EXPECT_FALSE(d.GetDlgItem(IDC_BOOL_MATCH_VALUE)->IsWindowEnabled());  // not set
                            Click(d, IDC_FIELD_MATCH_SPECIFIC);
                            EXPECT_TRUE(d.GetDlgItem(IDC_BOOL_MATCH_VALUE)->IsWindowEnabled());
                            Click(d, IDOK);
                        },
                        [&](CWnd& d) {
                            Picture(d, "FieldCompare.png");
                            EXPECT_NE(Text(d, IDC_FIELD_COMPARE_PROMPT).Find("'Male'"), -1);
                            Click(d, IDC_FIELD_COMPARE_DESCENDING);
                            Click(d, IDOK);
                        }});
    EXPECT_TRUE(GetFieldWindowServices()->EditMatchData(flag, m_pReg, nullptr));
    // OK changes the caller's own condition, which began as not set.
    EXPECT_EQ(flag.m_nCondition, fcond_specific);
    std::unique_ptr<CFieldCompareData> order(m_pReg->NewFieldCompareData(TK_FLAG, 0));
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->Edit(m_pReg, nullptr));
    EXPECT_FALSE(order->IsAscending());
}

TEST_F(CriteriaDlgsTest, ALinkMatchesAFieldOfTheLinkedRecordThroughThatFieldsEditor)
{
    CRunWhenUp<CQuickFindDlg> dlg(nullptr, m_pReg);
    dlg.body = [&](CQuickFindDlg& d) {
        if (d.IsDlgButtonChecked(IDC_MATCH_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_MATCH_COMMON_ONLY);
        Choose(d, IDC_MATCH_FIELD, TK_PARENT);
        Picture(d, "QuickFindLink.png");
        EXPECT_STREQ(Text(d, IDC_FIELD_MATCH_ANY), "Is any Cavy");
        EXPECT_STREQ(Text(d, IDC_REF_MATCH_FIELD_LABEL), "'Father' &field to match against:");
        // The link has a second combo, for the field of the linked record. Choosing there swaps in
        // that field's editor, so the date box comes with the date field and goes with the text
        // field.
        Choose(d, IDC_REF_MATCH_FIELD, TK_DATE);
        EXPECT_TRUE(d.GetDlgItem(IDC_DATE_MATCH_VALUE));
        Choose(d, IDC_REF_MATCH_FIELD, TK_CAGE);
        EXPECT_FALSE(d.GetDlgItem(IDC_DATE_MATCH_VALUE));
        ASSERT_TRUE(d.GetDlgItem(IDC_TEXT_MATCH_PATTERN));
        d.SetDlgItemText(IDC_TEXT_MATCH_PATTERN, "pen");
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The condition has two levels: the link's own, and inside it the one for the linked record's
    // field. The casts check the class of each, while dlg keeps ownership of both.
    auto* pRef = dynamic_cast<CRefFieldMatchData*>(dlg.m_pData.get());
    ASSERT_TRUE(pRef && pRef->m_pLinked);
    EXPECT_EQ(pRef->GetField(), TK_PARENT);
    auto* pText = dynamic_cast<CTextFieldMatchData*>(pRef->m_pLinked);
    ASSERT_TRUE(pText);
    EXPECT_EQ(pText->GetField(), TK_CAGE);
    EXPECT_STREQ(pText->m_strPattern, "pen");
}

TEST_F(CriteriaDlgsTest, AFieldWithoutAReplaceEditorLeavesNoOtherFieldsControlsAndIsRefused)
{
    CMessageBoxScript boxes({IDOK});
    CRunWhenUp<CFieldReplaceDlg> dlg(IDD_QUICK_REPLACE, nullptr, m_pReg);
    dlg.body = [&](CFieldReplaceDlg& d) {
        if (d.IsDlgButtonChecked(IDC_REPLACE_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_REPLACE_COMMON_ONLY);
        Choose(d, IDC_REPLACE_FIELD, TK_CAGE);
        ASSERT_TRUE(d.GetDlgItem(IDC_TEXT_FIND_TEXT));
        Choose(d, IDC_REPLACE_FIELD, TK_PARENT);  // no link replace editor without the record lists
        EXPECT_FALSE(d.GetDlgItem(IDC_TEXT_FIND_TEXT));
        Click(d, IDOK);
        EXPECT_TRUE(d.ContinueModal());
    };
    // The body ends with the dialog still open after the refusal, and DoModal then returns
    // IDCANCEL.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("cannot be set here yet"), -1);
}

TEST_F(CriteriaDlgsTest, ALinkSortsOnTheChosenFieldOfTheLinkedRecord)
{
    std::unique_ptr<CFieldCompareData> order(m_pReg->NewFieldCompareData(TK_PARENT, 0));
    // Only a view into order, which stays the owner and must live as long as pRef is used.
    auto* pRef = dynamic_cast<CRefFieldCompareData*>(order.get());
    ASSERT_TRUE(pRef);
    CDialogSteps steps({[&](CWnd& d) {
        Picture(d, "FieldCompareLink.png");
        EXPECT_STREQ(Text(d, IDC_REF_COMPARE_FIELD_LABEL), "Father &field to base sort on:");
        Choose(d, IDC_REF_COMPARE_FIELD, TK_CAGE);
        Click(d, IDC_FIELD_COMPARE_DESCENDING);
        Click(d, IDOK);
    }});
    EXPECT_TRUE(order->Edit(m_pReg, nullptr));
    ASSERT_TRUE(pRef->m_pLinked);
    EXPECT_EQ(pRef->m_pLinked->GetField(), TK_CAGE);
    EXPECT_FALSE(pRef->IsAscending());
    // The dialog has one choice of direction, and it must reach both the link's order and the
    // linked field's order.
    EXPECT_FALSE(pRef->m_pLinked->IsAscending());
}
