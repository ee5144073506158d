// The record view's Index menu and the Configure menu's column entries driven as the user does:
// the index's columns, match conditions and sort order change what the list shows, standard
// indexes are asked about first, the search results keep their own conditions, and the
// default and pop-up columns land in the right register.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"

#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/registers/ids/IndexCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"
#include "resources/storage/ids/RecordLists.h"

#include "fields/window/FieldEditDlgs.h"
#include "registers/window/IndexWizard.h"

#include "tests/registers/window/RecordViewCmdFixture.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The cast is unchecked, so nID must name a list box that exists in d; for an absent control
// GetDlgItem gives null and the reference would be unusable.
CListBox& List(CWnd& d, int nID)
{
    return *static_cast<CListBox*>(d.GetDlgItem(nID));
}

void Click(CWnd& d, int nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, nID));
}

// Selects the list's item of that text (LB_ERR when none).
int SelectText(CListBox& list, LPCTSTR text)
{
    // The whole text is compared, case included, and the first of several equal items is taken.
    for (int i = 0; i < list.GetCount(); ++i) {
        CString t;
        list.GetText(i, t);
        if (t == text)
            return list.SetCurSel(i);
    }
    return LB_ERR;
}

// With PEDIVAR_TEST_PICTURES set, the dialog as it is shown goes to a PNG there.
void Picture(CMyDialog& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        d.RenderToPng(CString(folder) + "/" + name);
}

CString Title(CWnd& d)
{
    CString title;
    d.GetWindowText(title);
    return title;
}

// Reduces the columns to their fields, in column order, so that a whole column set can be compared
// in one expectation.
std::vector<EField> Fields(const CRegIndexColItemArray& items)
{
    std::vector<EField> out;
    for (int i = 0; i < items.GetSize(); ++i)
        out.push_back(items[i].m_field);
    return out;
}

// Register 0 holds four records and three indexes: the standard one (""), a user's ("#1") and the
// search results ("subset"). Register 1 has one index and no records added here; it serves the
// test that sends a command to the other register's view.
class RegViewIndexCmdsTest : public RecordViewCmdTest {
protected:
    void SetUp() override
    {
        InstallFieldEditors();
        CEntConfig& config = GetTestKindConfig();
        // The kind's configuration is shared and outlives the test, so its columns are saved here
        // and put back in TearDown(); otherwise the four fields set next would leak into other
        // tests.
        m_savedColumns.Copy(config.m_columns);
        config.m_columns.SetFields(TK_NAME, TK_DATE, TK_COUNT, TK_FLAG, 0);
        m_entries = m_doc.AddNames({"Cy", "Al", "Bo", "Dee"});
        // Cy and Bo are left without a value for this field; the match conditions test relies on
        // their being listed when the value No is asked for.
        for (int i : {1, 3})
            m_doc.Reg().GetEnt(m_entries[i])->SetBOOLOrNull(TK_FLAG, 1);
        m_doc.AddNameIndex("", {TK_NAME, TK_COUNT});
        m_doc.AddNameIndex("#1", {TK_NAME});
        m_doc.AddNameIndex("subset", {TK_NAME});
        // The index is allocated here and not deleted here: AddIndex() hands it to the register.
        // Like the others it is added before MakeViews(), so the view has an index from the start.
        auto* pOther = new CRegIndex(m_doc.GetReg(1));
        pOther->m_matchData.m_nMode = 1;
        m_doc.GetReg(1)->AddIndex(pOther, 1);
        MakeViews();
    }
    void TearDown() override
    {
        // The base teardown goes first, so the kind's columns stay those of this fixture until it
        // is done.
        RecordViewCmdTest::TearDown();
        GetTestKindConfig().m_columns.Copy(m_savedColumns);
    }
    // FindIndex() is dereferenced unchecked: the name must be that of an index added in SetUp() or
    // by the test.
    CRegIndex& Index(LPCTSTR name) { return *m_doc.Reg().FindIndex(name); }

    std::vector<int> m_entries;  // Cy, Al, Bo, Dee; Al and Dee are male
    CFieldArray m_savedColumns;
};

// In a field-list editor: every field shown, the field added to the chosen ones, then OK.
void AddFieldAndClose(CWnd& d, LPCTSTR field)
{
    // A click toggles the box, so it is clicked just when checked; clicking regardless could
    // switch the filter on and hide the wanted field.
    if (d.IsDlgButtonChecked(IDC_CRITERIA_COMMON_ONLY) == BST_CHECKED)
        Click(d, IDC_CRITERIA_COMMON_ONLY);
    // A failed ASSERT leaves this helper alone, not the test: the dialog then gets neither the Add
    // nor the OK click.
    ASSERT_NE(SelectText(List(d, IDC_CRITERIA_LEFT), field), LB_ERR);
    Click(d, IDC_CRITERIA_ADD);
    Click(d, IDOK);
}

}  // namespace

TEST_F(RegViewIndexCmdsTest, ColumnsChangeTheListAndOkAloneStillMarksTheDatabaseChanged)
{
    // The steps answer the dialogs in the order they open: the first belongs to the first Send()
    // below, the second to the other.
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) { Click(d, IDOK); });
    steps.Add([](CMyDialog& d) {
        Picture(d, "IndexColumns.png");
        EXPECT_EQ(Title(d), CString("Index Columns"));
        CString help;
        d.GetDlgItemText(IDC_COLS_CAPTION, help);
        EXPECT_NE(help.Find("'Default Index Columns'"), -1);
        // Item 1 of the displayed columns is the count, after the name at 0; removing it leaves
        // the name alone.
        List(d, IDC_COLS_DISPLAYED).SetCurSel(1);
        Click(d, IDC_COLS_REMOVE);
        Click(d, IDOK);
    });
    Send(ID_REGVIEW_INDEX_COLS);
    EXPECT_TRUE(m_doc.IsModified());
    // One hint of 1 after the first Send(), although OK was pressed with nothing edited; the two
    // columns are still there.
    EXPECT_EQ(m_doc.hints, std::vector<int>{1});
    EXPECT_EQ(View().GetList().GetColumnCount(), 2);
    Send(ID_REGVIEW_INDEX_COLS);
    EXPECT_EQ(Fields(Index("").m_columns), std::vector<EField>{TK_NAME});
    EXPECT_EQ(View().GetList().GetColumnCount(), 1);
}

TEST_F(RegViewIndexCmdsTest, StandardIndexAnsweredNoChangesNothing)
{
    // The two commands share one script each round: the question comes up, No is given, and no
    // editor may follow.
    for (UINT id : {ID_REGVIEW_INDEX_SELECT, ID_REGVIEW_INDEX_SORT}) {
        CDialogSteps steps;
        CMessageBoxScript no({IDNO});
        Send(id);
        ASSERT_EQ(no.GetAsked().size(), 1u) << id;
        EXPECT_NE(no.GetAsked()[0].text.Find("Index '' is a standard index"), -1);
        // No step was queued, so a dialog opening in spite of the No would make this sum differ
        // from 0.
        EXPECT_EQ(steps.GetDoneCount() + steps.GetExtraCount(), 0u);
    }
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.hints.empty());
}

TEST_F(RegViewIndexCmdsTest, MatchConditionsOfAUserIndexDecideWhichRecordsAreListed)
{
    View().SetCurrentIndex("#1");
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        Picture(d, "IndexMatchConditions.png");
        EXPECT_EQ(Title(d), CString("Index Match Conditions"));
        CString help;
        d.GetDlgItemText(IDC_INDEX_HELP_TEXT, help);
        EXPECT_NE(help.Find("this index ('#1')"), -1);
        // Adding the field opens the editor for its condition, which the next step answers before
        // this dialog gets its OK.
        AddFieldAndClose(d, "Male");
    });
    steps.Add([](CMyDialog& d) {
        Click(d, IDC_FIELD_MATCH_SPECIFIC);
        Click(d, IDOK);
    });
    CMessageBoxScript none;
    Send(ID_REGVIEW_INDEX_SELECT);
    EXPECT_TRUE(none.GetAsked().empty());  // a user's index is not asked about
    EXPECT_EQ(Index("#1").m_matchData.GetConditionCount(), 1);
    // "Male" with the specific value the editor offers first, No: the two others, by name.
    EXPECT_EQ(Rows(), (std::vector<int>{m_entries[2], m_entries[0]}));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegViewIndexCmdsTest, SortOrderOfAStandardIndexChangesTheOrderOnceConfirmed)
{
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(Title(d), CString("Index Sort Order"));
        // The index is sorted by name at first. Without the Clear the count would become a second
        // key behind the name, and as the four names differ it would decide nothing.
        Click(d, IDC_COMPARE_CLEAR);
        EXPECT_EQ(List(d, IDC_CRITERIA_RIGHT).GetCount(), 0);
        AddFieldAndClose(d, "Count");
    });
    steps.Add([](CMyDialog& d) {
        Click(d, IDC_FIELD_COMPARE_DESCENDING);
        Click(d, IDOK);
    });
    CMessageBoxScript yes({IDYES});
    Send(ID_REGVIEW_INDEX_SORT);
    // Descending by count gives Dee, Bo, Al, Cy, the reverse of the order they were added in. By
    // name it would be Al, Bo, Cy, Dee, so an unchanged sort order cannot pass.
    EXPECT_EQ(Rows(), (std::vector<int>{m_entries[3], m_entries[2], m_entries[1], m_entries[0]}));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegViewIndexCmdsTest, MatchConditionsAndManageAreGreyedForTheSearchResults)
{
    View().SetCurrentIndex("subset");
    EXPECT_FALSE(Enabled(ID_REGVIEW_INDEX_SELECT));
    EXPECT_FALSE(Enabled(ID_REGVIEW_INDEX_WIZARD));
    EXPECT_TRUE(Enabled(ID_REGVIEW_INDEX_SORT));
    EXPECT_TRUE(Enabled(ID_REGVIEW_INDEX_COLS));
    // The same view on a user's index enables both commands again, so the greying follows the
    // index shown.
    View().SetCurrentIndex("#1");
    EXPECT_TRUE(Enabled(ID_REGVIEW_INDEX_SELECT));
    EXPECT_TRUE(Enabled(ID_REGVIEW_INDEX_WIZARD));
}

TEST_F(RegViewIndexCmdsTest, DefaultColumnsReconfigureEveryIndexOnlyWhenAsked)
{
    // "Born" is the list's text for TK_DATE, the field looked for in the columns below.
    auto addDate = [](CMyDialog& d) {
        Picture(d, "DefaultIndexColumns.png");
        EXPECT_EQ(Title(d), CString("Configure Default Index Columns"));
        if (d.IsDlgButtonChecked(IDC_COLS_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_COLS_COMMON_ONLY);
        ASSERT_NE(SelectText(List(d, IDC_COLS_AVAILABLE), "Born"), LB_ERR);
        Click(d, IDC_COLS_ADD);
        Click(d, IDOK);
    };
    CDialogSteps steps;
    steps.Add(addDate);
    {
        CMessageBoxScript no({IDNO});
        Send(ID_REGVIEW_CONFIGURE_DEFAULT_INDEX_COLUMNS);
        ASSERT_EQ(no.GetAsked().size(), 1u);
    }
    // The No concerns the existing indexes alone: the register's default columns have already
    // taken the new field, while "#1" has not.
    EXPECT_TRUE(m_doc.Reg().m_typicalColumns.Contains(CRegIndexColItem(TK_DATE)));
    EXPECT_FALSE(Index("#1").m_columns.Contains(CRegIndexColItem(TK_DATE)));
    // The date is among the defaults since the first run, so OK without an edit is enough; this
    // time the Yes carries the defaults into all three indexes, the search results included.
    steps.Add([](CMyDialog& d) { Click(d, IDOK); });
    {
        CMessageBoxScript yes({IDYES});
        Send(ID_REGVIEW_CONFIGURE_DEFAULT_INDEX_COLUMNS);
    }
    for (LPCTSTR name : {"", "#1", "subset"})
        EXPECT_TRUE(Index(name).m_columns.Contains(CRegIndexColItem(TK_DATE))) << name;
    // The list on screen must follow its index at once, without the view being switched or
    // refreshed here.
    EXPECT_EQ(View().GetList().GetColumnCount(), Index("").m_columns.GetSize());
}

TEST_F(RegViewIndexCmdsTest, ContactPopupColumnsChangeTheContactRegisterWhateverTheViewShows)
{
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(Title(d), CString("Configure Contact Popup List Columns"));
        if (d.IsDlgButtonChecked(IDC_COLS_COMMON_ONLY) == BST_CHECKED)
            Click(d, IDC_COLS_COMMON_ONLY);
        ASSERT_NE(SelectText(List(d, IDC_COLS_AVAILABLE), "Count"), LB_ERR);
        Click(d, IDC_COLS_ADD);
        Click(d, IDOK);
    });
    Send(ID_REGVIEW_CONFIGURE_CONTACT_POPUP_COLUMNS, 1);  // sent to the other register's view
    // Without this count a dialog that failed to open would go unnoticed here, since the
    // expectations inside the step would simply not run.
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_TRUE(m_doc.GetReg(0)->m_popupColumns.Contains(CRegIndexColItem(TK_COUNT)));
    EXPECT_EQ(m_doc.GetReg(1)->m_popupColumns.GetSize(), 0);
    EXPECT_TRUE(m_doc.IsModified());

    // The same columns again: nothing is marked changed.
    ClearModified();
    // Unlike the index columns, where OK alone marks the database as changed, these columns must
    // differ from the stored ones to do so.
    steps.Add([](CMyDialog& d) { Click(d, IDOK); });
    Send(ID_REGVIEW_CONFIGURE_CONTACT_POPUP_COLUMNS, 1);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(RegViewIndexCmdsTest, SearchFieldsAreStoredInTheRegister)
{
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(List(d, IDC_CRITERIA_RIGHT).GetCount(), 0);
        AddFieldAndClose(d, "Notes");
    });
    Send(ID_REGVIEW_CONFIGURE_SIMPLE_SEARCH_FIELD_PAIRS);
    CDWordArray fields;
    m_doc.Reg().GetSimpleSearchFields(fields);
    ASSERT_EQ(fields.GetSize(), 1);
    // An entry packs its field into the high word of a DWORD; the low word is not looked at here.
    EXPECT_EQ(HIWORD(fields[0]), TK_NOTES);
}

TEST_F(RegViewIndexCmdsTest, ManageRunsTheIndexWizardOnTheIndexShown)
{
    View().SetCurrentIndex("#1");
    CString wizardIndex;
    // The hook sees each dialog as it is initialised and the cast picks out the wizard's sheet.
    // Ending it with IDCANCEL right away keeps the test from waiting for input and leaves the
    // index as it was.
    const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        if (auto* pSheet = dynamic_cast<CIndexPropertySheet*>(&w)) {
            wizardIndex = pSheet->m_strIndexName;
            pSheet->EndDialog(IDCANCEL);
        }
    });
    Send(ID_REGVIEW_INDEX_WIZARD);
    // The hook holds wizardIndex by reference, so it has to be replaced before this function
    // returns.
    SetMyDialogInitHook(before);
    EXPECT_EQ(wizardIndex, CString("#1"));
    EXPECT_EQ(View().GetCurrentIndexName(), CString("#1"));
}
