// The index management wizard worked as a user works it: a new index made through its pages
// and sorted as a fresh build, a name another index has, the standard index's warnings, the
// options each index offers, and Cancel.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/registers/ids/IndexWizard.h"
#include "resources/storage/ids/CriteriaDialogs.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/window/IndexWizard.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindSheet.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Plays the index wizard as a list of steps, one for each dialog that opens, while RunIndexWizard
// blocks. The helpers work on the sheet's active page, so a page has to be fetched again after
// each Next. Run tells whether the wizard was finished, and the tests then look at the register:
// its indexes, their titles and order, and the flag for changed indexes. The option buttons share
// their ids between pages, so what an option does depends on the page it is clicked on.
void Click(CWnd& d, UINT nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, int(nID)));
}

// Writes a picture only when the environment variable names a folder; in an ordinary run it does
// nothing.
void Picture(CWnd& w, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        w.RenderToPng(CString(folder) + "/" + name);
}

// The cast is unchecked, so w must be the wizard itself and not a dialog opened from one of its
// pages.
CPropertyPage& Page(CWnd& w)
{
    return *static_cast<CPropertySheet&>(w).GetActivePage();
}

void Next(CWnd& w)
{
    static_cast<CPropertySheet&>(w).PressButton(PSBTN_NEXT);
}

CString Text(CWnd& page, UINT nID)
{
    CString text;
    page.GetDlgItem(int(nID))->GetWindowText(text);
    return text;
}

class IndexWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFieldEditors();
        // Added out of alphabetical order, so that a list in order of entry can't pass for a
        // sorted one.
        for (LPCTSTR name : {"Bramble", "Acorn", "Clover", "Dandelion"})
            AddSheetRecord(reg, name);
        doc.SetSettings(new CRegDocSettings);
        // Cleared last, so that a set flag in a test comes from the wizard and not from this
        // preparation.
        reg.SetIndexesChanged(FALSE);
    }
    // Runs the wizard on the index with the steps given; TRUE when it was finished and applied.
    BOOL Run(LPCTSTR indexName, std::vector<std::function<void(CWnd&)>> steps)
    {
        // Must be in place before the wizard starts and live until it returns, because the call
        // below blocks while the steps run.
        CDialogSteps driver(std::move(steps));
        return RunIndexWizard(reg, indexName);
    }
    // The names in the index's own order, which lets a test compare both content and sorting at
    // once.
    std::vector<CString> Names(const CRegIndex& index)
    {
        std::vector<CString> names;
        for (int i = 0; i < index.GetCount(); ++i)
            names.push_back(reg.GetEnt(index.GetEntryAt(i))->GetTextFieldVal(TK_NAME));
        return names;
    }
    CTestSheetDoc doc;
    CReg& reg = doc.Reg();
};

}  // namespace

TEST_F(IndexWizardTest, ANewIndexIsMadeThroughItsPagesAndSortedAsAFreshBuild)
{
    const int nIndexes = reg.GetIndexCount();
    ASSERT_TRUE(Run("d-uniq", {[](CWnd& w) {
                                   Picture(w, "IndexStartMenu.png");
                                   // On the start page the third option makes a new index. The
                                   // wizard was opened on d-uniq, which stays as it is.
                                   Click(Page(w), IDC_INDEX_WIZ_OPTION3);
                                   Next(w);
                                   CPropertyPage& name = Page(w);
                                   EXPECT_EQ(name.GetTemplateId(), UINT(IDD_INDEX_WIZ_NEW));
                                   Picture(w, "IndexNew.png");
                                   name.GetDlgItem(IDC_INDEX_WIZ_NEW_NAME)->SetWindowText("By name, last first");
                                   Next(w);
                                   EXPECT_EQ(Page(w).GetTemplateId(), UINT(IDD_INDEX_WIZ_MATCH));
                                   EXPECT_EQ(Text(Page(w), IDC_INDEX_WIZ_NAME), CString("By name, last first"));
                                   Picture(w, "IndexMatch.png");
                                   Next(w);
                                   CPropertyPage& sort = Page(w);
                                   // Fatal, because the controls fetched below exist only on this
                                   // page. It leaves the step alone, not the test.
                                   ASSERT_EQ(sort.GetTemplateId(), UINT(IDD_INDEX_WIZ_SORT_ORDER));
                                   Picture(w, "IndexSortOrder.png");
                                   auto& left = *static_cast<CListBox*>(sort.GetDlgItem(IDC_CRITERIA_LEFT));
                                   // Starting at -1 searches the list from its top.
                                   left.SetCurSel(left.FindStringExact(-1, "Name"));
                                   // Opens the dialog for the sort key. The second step answers
                                   // it, after which this step goes on with Next.
                                   Click(sort, IDC_CRITERIA_ADD);
                                   Next(w);
                                   EXPECT_EQ(Page(w).GetTemplateId(), UINT(IDD_INDEX_WIZ_COLUMNS));
                                   Picture(w, "IndexColumns.png");
                                   static_cast<CPropertySheet&>(w).PressButton(PSBTN_FINISH);
                               },
                               [](CWnd& d) { Click(d, IDC_FIELD_COMPARE_DESCENDING), Click(d, IDOK); }}));
    ASSERT_EQ(reg.GetIndexCount(), nIndexes + 1);
    // The null says that no index is to be left out of the search.
    CRegIndex* pIndex = reg.FindIndexByTitleExcept("By name, last first", nullptr);
    ASSERT_NE(pIndex, nullptr);
    EXPECT_TRUE(IsUserIndexName(pIndex->GetName()));
    // The document's settings now name the new index. Deleting it further down has to empty the
    // string again.
    EXPECT_EQ(reg.GetDocSettingsString(), pIndex->GetName());
    EXPECT_TRUE(reg.AreIndexesChanged());
    // Descending by name, as chosen in the key's dialog.
    EXPECT_EQ(Names(*pIndex), (std::vector<CString>{"Dandelion", "Clover", "Bramble", "Acorn"}));

    // A fresh build of the same definition lists the same records in the same order.
    CRegIndexDef def;
    def.m_strName = "fresh";
    def.m_pCompareData = &pIndex->m_compareData;
    def.m_pMatchData = &pIndex->m_matchData;
    auto* pFresh = new CRegIndex(&reg, def);
    reg.AddIndex(pFresh, 0);
    EXPECT_EQ(Names(*pFresh), Names(*pIndex));

    // The user's own index can be deleted; the standard one offered no such option.
    ASSERT_TRUE(Run(pIndex->GetName(), {[](CWnd& w) {
                        EXPECT_TRUE(Page(w).GetDlgItem(IDC_INDEX_WIZ_OPTION2)->IsWindowEnabled());
                        Click(Page(w), IDC_INDEX_WIZ_OPTION2);
                        Next(w);
                        Picture(w, "IndexDelete.png");
                        static_cast<CPropertySheet&>(w).PressButton(PSBTN_FINISH);
                    }}));
    EXPECT_EQ(reg.FindIndexByTitleExcept("By name, last first", nullptr), nullptr);
    EXPECT_EQ(reg.GetDocSettingsString(), CString());
}

TEST_F(IndexWizardTest, ANameAnotherIndexHasKeepsTheWizardOnTheNamePage)
{
    CMessageBoxScript boxes;
    EXPECT_FALSE(Run("d-uniq", {[](CWnd& w) {
                         Click(Page(w), IDC_INDEX_WIZ_OPTION3);
                         Next(w);
                         // Differs from the title "Cavies by name" only in case, so names are
                         // compared without regard to case.
                         Page(w).GetDlgItem(IDC_INDEX_WIZ_NEW_NAME)->SetWindowText("CAVIES BY NAME");
                         Next(w);
                         EXPECT_EQ(Page(w).GetTemplateId(), UINT(IDD_INDEX_WIZ_NEW));
                         // An empty name is refused as well, with a message box of its own; hence
                         // the two boxes counted below.
                         Page(w).GetDlgItem(IDC_INDEX_WIZ_NEW_NAME)->SetWindowText("");
                         Next(w);
                         EXPECT_EQ(Page(w).GetTemplateId(), UINT(IDD_INDEX_WIZ_NEW));
                     }}));
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(boxes.GetAsked()[0].text,
              CString("There is already an index with this name.\n\nPlease choose a different name."));
    // The wizard was left without being finished, so there are still only the two indexes from the
    // start.
    EXPECT_EQ(reg.GetIndexCount(), 2);
}

TEST_F(IndexWizardTest, AStandardIndexWarnsBeforeItChangesAndNoLeavesItAsItWas)
{
    CRegIndex* pIndex = reg.FindIndex("d-uniq");
    const std::vector<CString> before = Names(*pIndex);
    // Used for the first and the last run. It expects the old title each time, so the run that
    // really renames the index has to come last.
    auto toRename = [](CWnd& w) {
        EXPECT_FALSE(Page(w).GetDlgItem(IDC_INDEX_WIZ_OPTION2)->IsWindowEnabled());  // not deletable
        EXPECT_EQ(Text(Page(w), IDC_INDEX_WIZ_NAME), CString("Cavies by name"));
        Next(w);
        Picture(w, "IndexConfiguration.png");
        // On this page the third option renames, unlike on the start page, where it makes a new
        // index.
        Click(Page(w), IDC_INDEX_WIZ_OPTION3);
        Next(w);
        Picture(w, "IndexRename.png");
        Page(w).GetDlgItem(IDC_INDEX_WIZ_RENAME)->SetWindowText("Cavies");
        static_cast<CPropertySheet&>(w).PressButton(PSBTN_FINISH);
    };
    {
        CMessageBoxScript boxes({IDNO});
        // The wizard counts as finished even when the warning is answered with No; only the change
        // is dropped.
        ASSERT_TRUE(Run("d-uniq", {toRename}));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        // Find gives -1 when the text is missing, so this asks only that the message contains it.
        EXPECT_NE(boxes.GetAsked()[0].text.Find("'Cavies by name' is a standard index"), -1);
    }
    EXPECT_EQ(pIndex->GetTitle(), CString("Cavies by name"));
    {
        CMessageBoxScript boxes({IDNO});
        ASSERT_TRUE(Run("d-uniq", {[](CWnd& w) {
                            Next(w);
                            Click(Page(w), IDC_INDEX_WIZ_OPTION2);
                            Next(w);
                            Next(w);
                            CPropertyPage& sort = Page(w);
                            // Removes the only sort key. After No the index must still have it,
                            // which the key count of 1 below shows.
                            Click(sort, IDC_COMPARE_CLEAR);
                            static_cast<CPropertySheet&>(w).PressButton(PSBTN_FINISH);
                        }}));
    }
    EXPECT_EQ(pIndex->m_compareData.GetKeyCount(), 1);
    EXPECT_EQ(Names(*pIndex), before);
    {
        // Without match conditions of its own the index goes on listing every record.
        CMessageBoxScript boxes({IDYES});
        ASSERT_TRUE(Run("d-uniq", {[](CWnd& w) {
                            Next(w);
                            Click(Page(w), IDC_INDEX_WIZ_OPTION2);
                            Next(w);
                            Next(w);
                            static_cast<CPropertySheet&>(w).PressButton(PSBTN_FINISH);
                        }}));
        // The warning comes even though no setting on the pages was touched.
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
    }
    EXPECT_EQ(Names(*pIndex), before);
    {
        CMessageBoxScript boxes({IDYES});
        ASSERT_TRUE(Run("d-uniq", {toRename}));
    }
    // The same steps as in the first run; only the answer Yes makes the new title stay.
    EXPECT_EQ(pIndex->GetTitle(), CString("Cavies"));
}

TEST_F(IndexWizardTest, TheSubsetKeepsItsNameAndCancelChangesNothing)
{
    EXPECT_FALSE(Run("subset", {[](CWnd& w) {
                         Next(w);
                         // This index can't be renamed, so the third option is greyed on the
                         // configuration page.
                         EXPECT_FALSE(Page(w).GetDlgItem(IDC_INDEX_WIZ_OPTION3)->IsWindowEnabled());
                         Click(Page(w), IDC_INDEX_WIZ_OPTION1);
                         Next(w);
                         EXPECT_EQ(Page(w).GetTemplateId(), UINT(IDD_INDEX_WIZ_COLUMNS));
                         static_cast<CPropertySheet&>(w).PressButton(PSBTN_CANCEL);
                     }}));
    // Pages were visited before Cancel, and moving through them alone must not mark the indexes as
    // changed.
    EXPECT_FALSE(reg.AreIndexesChanged());
    EXPECT_EQ(reg.GetIndexCount(), 2);
}
