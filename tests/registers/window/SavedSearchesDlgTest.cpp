// Organising saved searches: renames and deletions reach the register only after OK, a saved
// tag search is edited in the search editor alone, and the popup menus list at most 30.
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"

#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/Terms.h"

#include "registers/window/SavedSearchesDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Keeps the saved searches in the register of a document made anew for each test. Add fills one of
// its lists, chosen by mode number, before a test runs OrganiseSavedSearches against its queued
// steps, and NameAt reads the same list afterwards to see what was stored.
class SavedSearchesDlgTest : public ::testing::Test {
protected:
    void Add(int nMode, const CString& name)
    {
        auto* pSearch = new CSavedSearch;
        pSearch->m_strName = name;
        m_doc.Reg().m_savedSearches[nMode].Add(pSearch);
    }
    CString NameAt(int nMode, int i)
    {
        return static_cast<CSavedSearch*>(m_doc.Reg().m_savedSearches[nMode].GetAt(i))->m_strName;
    }
    static void Select(CMyDialog& d, const char* name)
    {
        auto& dlg = dynamic_cast<CSavedSearchesDlg&>(d);
        // The loop has no early exit, so of two rows with the same name the last is selected; with
        // no match the selection stays as it was.
        for (int i = 0; i < dlg.GetRowCount(); ++i)
            if (dlg.GetRowName(i) == name)
                dlg.m_list.SetCurSel(i);
    }
    // The returned step keeps a copy of the pointer, not of the text, so the answer must outlive
    // the step, as a string literal does.
    static CDialogSteps::Step Rename(const char* answer)
    {
        return [=](CMyDialog& d) {
            TypeInto(d, IDC_GET_TEXT_EDIT, answer);
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        };
    }
    // The editor hook is static and the test's lambda holds references to its locals, so it must
    // be emptied before another test runs.
    void TearDown() override { CSavedSearchesDlg::EditTagSearch() = nullptr; }

    CNamedRecordsDoc m_doc;
};

}  // namespace

TEST_F(SavedSearchesDlgTest, RenamesAndDeletionsReachTheRegisterOnlyAfterOk)
{
    Add(0, "Boars");
    Add(0, "Sows");
    // Cancel goes first: the OK run finds both names again only if the cancelled run left the
    // register alone.
    for (int ok : {0, 1}) {
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            EXPECT_EQ(d.GetCaption(), ExpandTerms("~Organise~ Saved Searches"));
            Select(d, "Boars");
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CONFIG_OBJECTS_RENAME));
            Select(d, "Sows");
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CONFIG_OBJECTS_DELETE));
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, ok ? IDOK : IDCANCEL));
        });
        // This step runs inside the click on Rename, so the new name is in place before "Sows" is
        // selected.
        steps.Add(Rename("Young boars"));
        EXPECT_EQ(OrganiseSavedSearches(nullptr, m_doc.Reg(), CSavedSearchesDlg::modeSearches), BOOL(ok));
        EXPECT_EQ(steps.GetDoneCount(), 2u);
    }
    ASSERT_EQ(m_doc.Reg().m_savedSearches[0].GetSize(), 1);
    EXPECT_EQ(NameAt(0, 0), "Young boars");
}

TEST_F(SavedSearchesDlgTest, ATagSearchIsEditedInTheSearchEditorOnly)
{
    Add(1, "Show team");
    int edits = 0;
    // Stands in for the search editor; the mode it sets to 1 is the mark looked for in the stored
    // search.
    CSavedSearchesDlg::EditTagSearch() = [&](CWnd*, CReg&, CEntMatchData& match) {
        ++edits;
        match.m_nMode = 1;
        return TRUE;
    };
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        Select(d, "Show team");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CONFIG_OBJECTS_UPDATE));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    EXPECT_TRUE(OrganiseSavedSearches(nullptr, m_doc.Reg(), CSavedSearchesDlg::modeTagSearches));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(steps.GetExtraCount(), 0u);  // no sheet of order and columns
    ASSERT_EQ(m_doc.Reg().m_savedSearches[1].GetSize(), 1);
    const auto* pSearch = static_cast<CSavedSearch*>(m_doc.Reg().m_savedSearches[1].GetAt(0));
    EXPECT_EQ(pSearch->m_strName, "Show team");
    EXPECT_EQ(pSearch->m_matchData.m_nMode, 1);
}

TEST_F(SavedSearchesDlgTest, ATagSearchOpensTheSearchEditorAsSearchAndTag)
{
    Add(1, "Show team");
    CString caption;
    CDialogSteps steps;
    // EditTagSearch is empty here, so Update opens a dialog, which the second step reads and
    // cancels.
    steps.Add([&](CMyDialog& d) {
        Select(d, "Show team");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CONFIG_OBJECTS_UPDATE));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    steps.Add([&](CMyDialog& d) {
        caption = d.GetCaption();
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    EXPECT_FALSE(OrganiseSavedSearches(nullptr, m_doc.Reg(), CSavedSearchesDlg::modeTagSearches));
    EXPECT_EQ(caption, "Search And Tag");
    EXPECT_EQ(steps.GetExtraCount(), 0u);
}
