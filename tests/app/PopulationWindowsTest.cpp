// The population analyses in the running program: the record view's command opens the
// analysis dialog, whose Preferences, View and Display buttons open the program's own windows
// (the population preferences, the list of the chosen individuals, the result window).
#include "platform/base/FileSystem.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/population/ids/PopulationCommands.h"
#include "resources/population/ids/PopulationDialogs.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"

#include "ui/Cmd.h"

#include "breeding/document/window/PvDocument.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopResultListDlg.h"
#include "records/RegisterNumbers.h"

#include "app/frame/MainFrame.h"
#include "app/prefs/PrefSheet.h"

#include "tests/support/window/RunWhenUp.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

namespace {

// The three button messages in the first step open windows of their own, so steps two to four run
// nested inside step one. Their order in the list must follow the order in which the buttons are
// pressed.
TEST_F(StartupTest, TheAnalysisDialogsButtonsOpenTheProgramsWindows)
{
    CRegView* view = StartOnSampleRecords("population-windows.vdb", breg_animals);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->GetList().GetRowCount(), 0);
    ASSERT_TRUE(view->GetList().SelectEnt(view->GetList().GetRowEnt(0)));

    // Answers each popup menu with the first view command, so that no menu waits for a user. The
    // earlier hook is kept to be put back after the run.
    AfxPopupMenuHook previous = AfxSetPopupMenuHook([](CMenu*) { return UINT(ID_POP_VIEW_FIRST); });
    bool bAnalysis = false, bPreferences = false, bList = false, bResult = false;
    CString resultCaption;
    CMessageBoxScript boxes;
    // SendMessage returns only when the button's handler has finished, so each window has come and
    // gone before the next button is pressed. The closing IDCANCEL ends the analysis dialog and
    // lets Execute return.
    CDialogSteps steps({[&](CWnd& d) {
                            bAnalysis = dynamic_cast<CPopAnalysisDlg*>(&d) != nullptr;
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_PREFERENCES, BN_CLICKED), 0);
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_VIEW, BN_CLICKED), 0);
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POP_DISPLAY, BN_CLICKED), 0);
                            d.SendMessage(WM_COMMAND, IDCANCEL);
                        },
                        [&](CWnd& w) { bPreferences = dynamic_cast<CPrefSettingsSheetExtdPageOnly*>(&w) != nullptr; },
                        [&](CWnd& w) { bList = dynamic_cast<CPopDisplayVectorDlg*>(&w) != nullptr; },
                        [&](CWnd& w) {
                            // The result window has the same class as the list of individuals
                            // before it, so the type alone can't tell them apart; the caption
                            // does.
                            bResult = dynamic_cast<CPopDisplayVectorDlg*>(&w) != nullptr;
                            w.GetWindowText(resultCaption);
                        }});
    std::unique_ptr<CCmdBase> pCmd = NewRegViewCmd(*view, ID_POP_FOUNDER_METRICS);
    ASSERT_TRUE(pCmd && pCmd->IsEnabled());
    pCmd->Execute();
    AfxSetPopupMenuHook(previous);
    // Four counts the analysis dialog and the three windows opened from it.
    EXPECT_EQ(steps.GetDone(), 4u);
    EXPECT_TRUE(bAnalysis);
    EXPECT_TRUE(bPreferences);
    EXPECT_TRUE(bList);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(resultCaption, "Founder Metrics - Results");
    for (const auto& a : boxes.GetAsked())
        ADD_FAILURE() << "asked: " << a.text;
}

}  // namespace
