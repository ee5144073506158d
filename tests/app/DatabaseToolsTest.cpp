// The database document's commands in the running program, sent to the main window as its
// menus, tool bar and keys send them: Go to with its check mark, Go Back and Go Forward with
// their greying and the drop-down below the tool-bar button, the jump to the Find box, and the
// document's own configuration lists.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"
#include "database/window/RegDocCmds.h"
#include "database/window/RegDocViewManager.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"

#include "ui/controls/MyListBox.h"

#include "breeding/document/window/PvDocument.h"

#include "app/frame/MainFrame.h"

#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

namespace {

// Starts the program on a fresh database before each test and drives it through WM_COMMAND
// messages to the main window. The helpers read the state back from that window, its register pane
// and the open document. The pointers are valid only after SetUp has run through, since the main
// window exists only once Start has succeeded.
class DatabaseToolsTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        NoTip();
        const CString path = JoinPath(getenv("TMPDIR"), "tools.vdb");
        MakeDatabaseFile(path);
        CMessageBoxScript script;
        ASSERT_TRUE(Start({path, "-disablecheck"}));
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_pane = dynamic_cast<CRegDocViewManager*>(m_frame->GetRegViewManager());
        ASSERT_NE(m_pane, nullptr);
        // Two records in the first register, listed by its main index.
        CReg* pReg = Doc().GetReg(0);
        for (int i = 0; i < 2; ++i) {
            CEnt* pEnt = pReg->NewEnt();
            m_entries.push_back(pEnt->GetEntryNo());
            pReg->AddNewEnt(pEnt);
        }
        // An index found under the empty name is reused, and one is added only when there is none,
        // so a register never gets two here.
        if (!pReg->FindIndex("")) {
            auto* pMain = new CRegIndex(pReg);
            pMain->m_matchData.m_nMode = 1;
            pReg->AddIndex(pMain, 1);
        }
        // Runs in both cases, because the two records were added before the index was filled.
        pReg->FindIndex("")->Rebuild();
    }
    CPvDoc& Doc() { return GetOpenPvDocument()->GetPvDoc(); }
    void Send(UINT nID) { m_frame->SendMessage(WM_COMMAND, nID); }
    // Asks for the command's state through the same update routing that a menu uses. A command
    // that no handler takes counts as unchecked too.
    BOOL Checked(UINT nID)
    {
        CCmdUIState state;
        state.m_nID = nID;
        return m_frame->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_nCheck == 1;
    }
    // The number is both the register's and its view's place in the pane; that view must exist and
    // be a CRegView.
    CRegView& View(int n) { return *dynamic_cast<CRegView*>(m_pane->GetViewWnd(n)); }
    // Reads the first register's list even while another view is in front, so tests that switch
    // registers also check GetCurrentIndex.
    int Shown() { return View(0).GetList().GetSelectedEnt(); }

    CMainFrame* m_frame = nullptr;
    CRegDocViewManager* m_pane = nullptr;
    std::vector<int> m_entries;
};

}  // namespace

TEST_F(DatabaseToolsTest, BackForwardAndGoToWorkFromTheMainWindow)
{
    // Two visits build the history: with the second record shown, there is one step back and none
    // forward.
    ASSERT_TRUE(Doc().GotoEnt(Doc().GetReg(0), nullptr, m_entries[0]));
    ASSERT_TRUE(Doc().GotoEnt(Doc().GetReg(0), nullptr, m_entries[1]));
    EXPECT_TRUE(OfferedEnabled(m_frame, ID_REGDOC_RECORD_BACK));
    EXPECT_FALSE(OfferedEnabled(m_frame, ID_REGDOC_RECORD_FORWARD));

    Send(ID_REGDOC_RECORD_BACK);
    EXPECT_EQ(Shown(), m_entries[0]);
    // The first record visited is the oldest step, so Go Back greys there.
    EXPECT_FALSE(OfferedEnabled(m_frame, ID_REGDOC_RECORD_BACK));
    Send(ID_REGDOC_RECORD_FORWARD);
    EXPECT_EQ(Shown(), m_entries[1]);

    // The animals' entry of the Go to menu shows their register and carries the check.
    EXPECT_FALSE(Checked(ID_PVDOC_GOTO_ANIMALS));
    Send(ID_PVDOC_GOTO_ANIMALS);
    EXPECT_EQ(m_pane->GetCurrentIndex(), 1);
    EXPECT_TRUE(Checked(ID_PVDOC_GOTO_ANIMALS));

    // The drop-down below the Go Back button lists the records left, nearest first.
    int offered = 0;
    // The hook stands in for the user: it gets the menu that would pop up and returns the id of
    // the entry chosen. FIRST + 1 is the second entry, two steps back from the animals: past
    // m_entries[1] to m_entries[0].
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) {
        offered = int(pMenu->GetMenuItemCount());
        return ID_REGDOC_HISTORY_MENU_FIRST + 1;
    });
    Send(ID_REGDOC_RECORD_BACK_DROP_DOWN);
    // The hook refers to a local variable, so the earlier one is put back before the test ends.
    AfxSetPopupMenuHook(before);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(m_pane->GetCurrentIndex(), 0);
    EXPECT_EQ(Shown(), m_entries[0]);
}

TEST_F(DatabaseToolsTest, F10PutsTheFocusInTheFindBoxOfTheViewShown)
{
    // The box is given text first, so that finding it empty afterwards proves the command cleared
    // it.
    View(0).GetFindBox().SetWindowText("x");
    Send(ID_REGDOC_JUMP_TO_FIND_BOX);
    CString text;
    View(0).GetFindBox().GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&View(0).GetFindBox()));
}

TEST_F(DatabaseToolsTest, TheDocumentsOwnListsOpenInTheirWindowAndKeepOnlyWhatOKKeeps)
{
    const struct {
        UINT id;
        int list;
    } cases[] = {
        {ID_REGDOC_CONFIGURE_LABEL_SHEET_TYPES, CRegDoc::configLabelSheets},
        {ID_REGDOC_CONFIGURE_PRINTER_CONFIGS, CRegDoc::configPrinters},
        {ID_REGDOC_CONFIGURE_TEXT_STYLES, CRegDoc::configTextStyles},
    };
    for (const auto& c : cases) {
        CRegDocConfigObjectMapMgr* pList = Doc().GetConfigObjectMapMgr(c.list);
        ASSERT_NE(pList, nullptr) << c.id;
        // The entry goes straight into the document's list, under a name the dialog step can look
        // up and delete.
        pList->m_definitions.SetAt("Zed Test", "");
        pList->m_ids.SetAt("Zed Test", 0);
        // Cancel has to come first: it must leave the entry in place for the OK round to find,
        // count and delete.
        for (const BOOL bOK : {FALSE, TRUE}) {
            CMessageBoxScript script;
            CDialogSteps steps;
            CString caption;
            // The step runs while Send is still inside the modal window, and must close it for
            // Send to return.
            steps.Add([&](CMyDialog& d) {
                d.GetWindowText(caption);
                auto* pRows = static_cast<CListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
                // A new database's list holds the test's entry and the built-in set: 41 label
                // sheets, 4 printer configurations, 197 text styles.
                const int builtIn = c.list == CRegDoc::configTextStyles    ? 197
                                    : c.list == CRegDoc::configLabelSheets ? 41
                                                                           : 4;
                // For text styles this is 1 + 197 = 198, in both rounds, as the cancelled delete
                // must not have reached the document.
                EXPECT_EQ(pRows->GetCount(), 1 + builtIn);
                pRows->SetCurSel(static_cast<CMyListBox*>(pRows)->FindStringExact(-1, "Zed Test"));
                // SetCurSel sends no notification of its own, so the dialog is told of the
                // selection as a click would tell it.
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pRows->m_hWnd));
                AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CONFIG_OBJECTS_DELETE));
                AfxSimulateClick(::GetDlgItem(d.m_hWnd, bOK ? IDOK : IDCANCEL));
            });
            Send(c.id);
            // Shows that the window did open; without this a command that did nothing would pass
            // the Cancel round's lookup.
            EXPECT_EQ(steps.GetDoneCount(), 1u) << c.id;
            EXPECT_EQ(caption.Find("Configure "), 0) << caption.GetString();
            EXPECT_TRUE(script.GetAsked().empty()) << c.id;  // no "not available"
            CString definition;
            // After Cancel the lookup must succeed, after OK it must fail.
            EXPECT_EQ(pList->m_definitions.Lookup("Zed Test", definition), !bOK) << c.id;
        }
    }
}
