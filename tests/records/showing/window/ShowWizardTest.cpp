// The show records data entry tool driven as a user would: the shows latest first, the chosen
// show's classes, Delete Show and Delete Class removing every record of them and nothing else,
// and the buttons that wait for the show and class dialogs.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/showing/ids/ShowingDialogs.h"

#include "registers/window/EntKindWindows.h"

#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "records/showing/window/ShowWizardDlg.h"
#include "records/showing/window/ShowingKindWindows.h"

#include "tests/records/showing/ShowingTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
std::vector<CString> Lines(CMyListBox& box)
{
    std::vector<CString> lines;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetText(i, text);
        lines.push_back(text);
    }
    return lines;
}

BOOL Enabled(CWnd& dlg, int nID)
{
    return dlg.GetDlgItem(nID)->IsWindowEnabled();
}

class ShowWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        amber = doc.AddAnimal("Amber", FALSE);
        rex = doc.AddAnimal("Rex", TRUE);
        AddShowEntry(doc, {"County Show", 2025, 5, 2, "Open", amber});
        AddShowEntry(doc, {"county show", 2025, 5, 2, "Novice", rex, 1});  // the same show
        AddShowEntry(doc, {"County Show", 2025, 5, 2, "Open", rex});
        AddShowEntry(doc, {"Spring Show", 2026, 3, 1, "Open", amber});
    }
    CShowingTestDoc doc;
    int amber = ENTRY_NONE;
    int rex = ENTRY_NONE;
};

TEST_F(ShowWizardTest, ShowsAreListedLatestFirstWithTheChosenShowsClasses)
{
    std::vector<CString> shows, firstClasses, secondClasses;
    BOOL bInfoNotYet = FALSE;
    CMessageBoxScript boxes({IDOK});
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
        shows = Lines(dlg.GetShowList());
        firstClasses = Lines(dlg.GetClassList());
        EXPECT_TRUE(Enabled(dlg, IDC_SHOWWIZ_CLASS_ENTRIES));
        AfxSimulateKey(dlg.GetShowList().GetSafeHwnd(), VK_DOWN);
        AfxPumpFor(10);
        secondClasses = Lines(dlg.GetClassList());
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_SHOW_INFO)->GetSafeHwnd());
        AfxPumpFor(10);
        bInfoNotYet = boxes.GetAsked().size() == 1 && boxes.GetAsked()[0].text.Find("not available") >= 0;
        dlg.EndDialog(IDCANCEL);
    }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 1u);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].Left(11), "Spring Show");
    EXPECT_EQ(shows[1].Left(11), "County Show");  // the lowest record's spelling
    EXPECT_EQ(firstClasses.size(), 1u);
    EXPECT_EQ(secondClasses.size(), 2u);
    EXPECT_TRUE(bInfoNotYet);
}

TEST_F(ShowWizardTest, DeletingAShowOrAClassRemovesAllItsRecordsAndOnlyThem)
{
    std::vector<CString> classesAfter, showsAfter;
    CMessageBoxScript boxes({IDYES, IDNO, IDYES});
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CShowWizardDlg&>(wnd);
        AfxSimulateKey(dlg.GetShowList().GetSafeHwnd(), VK_DOWN);  // County Show
        AfxPumpFor(10);
        // Its classes: Novice (male) and Open; the first goes.
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_DELETE_CLASS)->GetSafeHwnd());
        AfxPumpFor(10);
        classesAfter = Lines(dlg.GetClassList());
        // No keeps the show; Yes deletes it.
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_DELETE_SHOW)->GetSafeHwnd());
        AfxPumpFor(10);
        EXPECT_EQ(dlg.GetShows().size(), 2u);
        AfxSimulateClick(dlg.GetDlgItem(IDC_SHOWWIZ_DELETE_SHOW)->GetSafeHwnd());
        AfxPumpFor(10);
        showsAfter = Lines(dlg.GetShowList());
        EXPECT_EQ(dlg.GetShowList().GetCurSel(), 0);  // the last was removed: the new last
        dlg.EndDialog(IDCANCEL);
    }});
    CShowWizardDlg dlg(nullptr, doc.Shows(), &doc.Contacts());
    dlg.DoModal();
    ASSERT_EQ(steps.GetDone(), 1u);
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("for class '"), -1);
    EXPECT_EQ(classesAfter.size(), 1u);
    ASSERT_EQ(showsAfter.size(), 1u);
    EXPECT_EQ(showsAfter[0].Left(11), "Spring Show");
    EXPECT_EQ(doc.Shows().GetEntCount(), 1);
}

TEST_F(ShowWizardTest, AnEmptyRegisterLeavesOnlyNewShowEnabled)
{
    CShowingTestDoc empty;
    CDialogSteps steps({[&](CWnd& wnd) {
        EXPECT_TRUE(Enabled(wnd, IDC_SHOWWIZ_NEW_SHOW));
        for (int nID : {IDC_SHOWWIZ_SHOW_INFO, IDC_SHOWWIZ_DELETE_SHOW, IDC_SHOWWIZ_NEW_CLASS, IDC_SHOWWIZ_CLASS_INFO,
                        IDC_SHOWWIZ_DELETE_CLASS, IDC_SHOWWIZ_CLASS_ENTRIES, IDC_SHOWWIZ_CLASSES})
            EXPECT_FALSE(Enabled(wnd, nID)) << nID;
        static_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
    }});
    CShowWizardDlg dlg(nullptr, empty.Shows(), &empty.Contacts());
    dlg.DoModal();
    EXPECT_EQ(steps.GetDone(), 1u);
}
}  // namespace

namespace {
TEST(ShowWizardCmdTest, TheDatabasesCommandOpensTheToolOnItsShowRecords)
{
    RegisterEntKindWindows(GetShowingKindWindows());
    CPvDocument doc;
    BOOL bTool = FALSE;
    CDialogSteps steps({[](CWnd& wnd) { static_cast<CDialog&>(wnd).EndDialog(IDCANCEL); },  // an empty database
                        [&](CWnd& wnd) {
                            bTool = dynamic_cast<CShowWizardDlg*>(&wnd) != nullptr;
                            static_cast<CDialog&>(wnd).EndDialog(IDCANCEL);
                        }});
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    std::unique_ptr<CCmdBase> pCmd = NewPvDocCmd(doc, ID_PVDOC_SHOW_WIZARD);
    ASSERT_TRUE(pCmd);
    pCmd->Execute();
    EXPECT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(bTool);
}
}  // namespace
