// The record commands: when the link shortcuts, tag and subset commands are offered, what they
// do, and how commands reach records.
#include "platform/base/MessageBox.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/WinApp.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "database/window/EntMenus.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/EntCmds.h"
#include "registers/window/RefCtrls.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/RegIndexPopup.h"
#include "registers/window/SelectRefDlg.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_SET = 1, ID_DETAILS = 2, ID_GOTO = 3;

// Gives each test a linked pair, Bramble as the parent of Hazel, and Holly with no link. Numbers
// are kept rather than pointers, and the record is fetched afresh where it is needed.
class EntCmdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKindDialogs();
        nFather = AddSheetRecord(reg, "Bramble");
        nChild = AddSheetRecord(reg, "Hazel", nFather);
        nOrphan = AddSheetRecord(reg, "Holly");
    }
    // The sheet bodies are shared between tests and capture locals by reference, so one left
    // unused must not be run by a later test.
    void TearDown() override { TestSheetBodies().clear(); }

    // Makes a new command for each use, working on the TK_PARENT field of pOwner. The action is
    // added to ID_SET, so each action has its own command id.
    std::unique_ptr<CEntRefShortcutCmd> Shortcut(CEnt* pOwner, int nAction)
    {
        return std::make_unique<CEntRefShortcutCmd>(pOwner, UINT(ID_SET + nAction), nAction, 0, "~father~", "~Father~",
                                                    nullptr, 0, "d-uniq", "", TK_PARENT);
    }

    CTestSheetDoc doc;
    CReg& reg = doc.Reg(0);
    int nFather = ENTRY_NONE, nChild = ENTRY_NONE, nOrphan = ENTRY_NONE;
};

TEST_F(EntCmdsTest, LinkShortcutsAreOfferedWhereTheyCanWork)
{
    // Set needs a real record, while Details and Go To also need a link to follow. The sample
    // record has nothing to change or visit, so both actions tried on it are refused.
    struct Row {
        const char* who;
        int action;
        bool enabled;
    } rows[] = {
        {"child", CEntRefShortcutCmd::actionSet, true},       {"child", CEntRefShortcutCmd::actionDetails, true},
        {"child", CEntRefShortcutCmd::actionGoto, true},      {"orphan", CEntRefShortcutCmd::actionSet, true},
        {"orphan", CEntRefShortcutCmd::actionDetails, false}, {"orphan", CEntRefShortcutCmd::actionGoto, false},
        {"sample", CEntRefShortcutCmd::actionSet, false},     {"sample", CEntRefShortcutCmd::actionGoto, false},
    };
    for (const Row& row : rows) {
        CEnt* pOwner = CString(row.who) == "child"    ? reg.GetEnt(nChild)
                       : CString(row.who) == "orphan" ? reg.GetEnt(nOrphan)
                                                      : reg.GetSampleEnt();
        EXPECT_EQ(Shortcut(pOwner, row.action)->IsEnabled() != FALSE, row.enabled) << row.who << " " << row.action;
    }
}

TEST_F(EntCmdsTest, GoToAndDetailsOfTheLinkedRecord)
{
    // Go To opens no sheet here: the document notes what it was asked to show, and that must be
    // the father, not the child that owns the command.
    Shortcut(reg.GetEnt(nChild), CEntRefShortcutCmd::actionGoto)->ExecuteIfEnabled();
    ASSERT_EQ(doc.m_shown.size(), 1u);
    EXPECT_EQ(doc.m_shown[0].m_nEntry, nFather);

    CString caption;
    // Queued before the command runs, because the sheet is modal and the call does not return
    // until the body has pressed OK.
    TestSheetBodies().push_back([&](CTestKindSheet& sheet) {
        caption = sheet.GetTitle();
        sheet.m_general.SetDlgItemText(IDC_TK_NAME, "Bramble of Highfield");
        sheet.PressButton(PSBTN_OK);
    });
    Shortcut(reg.GetEnt(nChild), CEntRefShortcutCmd::actionDetails)->ExecuteIfEnabled();
    EXPECT_EQ(caption, "Cavy Details - Father Of Hazel");  // the subtitle is title-cased
    // The edit lands in the father's record, although the command was made for the child.
    EXPECT_EQ(reg.GetEnt(nFather)->GetTextFieldVal(TK_NAME), "Bramble of Highfield");
}

TEST_F(EntCmdsTest, SettingALinkStoresItWithItsStampAndCancelChangesNothing)
{
    {
        CDialogSteps steps({[](CWnd& wnd) { dynamic_cast<CDialog&>(wnd).EndDialog(IDCANCEL); }});
        Shortcut(reg.GetEnt(nOrphan), CEntRefShortcutCmd::actionSet)->ExecuteIfEnabled();
        // Shows that the dialog really came up. Without this the empty fields below would prove
        // nothing, as they were empty before.
        EXPECT_EQ(steps.GetDone(), 1u);
    }
    EXPECT_TRUE(reg.GetEnt(nOrphan)->IsFieldEmpty(TK_PARENT));
    // A cancelled choice must not mark the record as updated either.
    EXPECT_TRUE(reg.GetEnt(nOrphan)->IsFieldEmpty(g_date_updated));

    CString caption;
    {
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& dlg = dynamic_cast<CSelectRefDlg&>(wnd);
            caption = dlg.GetCaption();
            CRefCtrls& group = dlg.GetRefCtrls();
            group.OpenPopup('b', TRUE, FALSE);  // typed: the list opens at "Bramble"
            auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(group.m_hPopup));
            // An ASSERT inside a lambda leaves only the lambda; the test itself goes on to the
            // checks that follow.
            ASSERT_NE(pPopup, nullptr);
            pPopup->OnPopupAccept();
            // Lets the messages that follow the accepted choice be handled before OK is sent, so
            // the dialog has the new link when it closes.
            AfxPumpFor(20);
            dlg.SendMessage(WM_COMMAND, IDOK);
        }});
        Shortcut(reg.GetEnt(nOrphan), CEntRefShortcutCmd::actionSet)->ExecuteIfEnabled();
    }
    EXPECT_EQ(caption, "Select Father");
    EXPECT_EQ(reg.GetEnt(nOrphan)->GetRefFieldVal(TK_PARENT), nFather);
    EXPECT_FALSE(reg.GetEnt(nOrphan)->IsFieldEmpty(g_date_updated));
    // The command must have closed its own change; one left open would keep commands from reaching
    // records.
    EXPECT_FALSE(doc.IsChangesInProgress());
}

TEST_F(EntCmdsTest, TagTogglesTheActiveTags)
{
    // Makes two tags active, bits 0 and 1. The command treats them as one: the first run sets
    // both, so the bits go from 0 to 3, and the second clears both.
    reg.m_dwActiveTags = 0x3;
    CTagEntCmd tag(reg.GetEnt(nOrphan), 10);
    EXPECT_FALSE(tag.IsChecked());
    tag.Execute();
    EXPECT_EQ(reg.GetEntTagBits(nOrphan) & 0x3, 0x3u);
    EXPECT_TRUE(tag.IsChecked());
    tag.Execute();
    EXPECT_EQ(reg.GetEntTagBits(nOrphan) & 0x3, 0u);
    // The sample record can be asked too, and simply shows no check mark.
    EXPECT_FALSE(CTagEntCmd(reg.GetSampleEnt(), 10).IsChecked());

    // The record's own popup items reach it whatever its kind: Tag Record with its check mark.
    EXPECT_TRUE(RouteCmdToEnt(reg, nOrphan, ID_ENT_TAG_BOUND, CN_COMMAND, nullptr, nullptr));
    // The second Execute above left the bits at 0, so one toggle through routing sets them to 3.
    // That is also why the check mark is expected below.
    EXPECT_EQ(reg.GetEntTagBits(nOrphan) & 0x3, 0x3u);
    CCmdUIState state;
    state.m_nID = ID_ENT_TAG_BOUND;
    EXPECT_TRUE(RouteCmdToEnt(reg, nOrphan, ID_ENT_TAG_BOUND, CN_UPDATE_COMMAND_UI, &state, nullptr));
    EXPECT_TRUE(state.m_bEnabled);
    EXPECT_EQ(state.m_nCheck, 1);
    for (UINT nID : {ID_ENT_GOTO, ID_ENT_UPDATE_BOUND})
        EXPECT_TRUE(RouteCmdToEnt(reg, nOrphan, nID, CN_UPDATE_COMMAND_UI, &state, nullptr)) << nID;
}

TEST_F(EntCmdsTest, ASubsetOfTheRecordAloneIsNotOffered)
{
    // Stores the cage in a batch of its own and commits it, since an open batch would get in the
    // way of the commands that follow.
    auto setCage = [&](int n, LPCTSTR cage) {
        CRegDocBatch batch(&doc);
        CEnt* pCopy = reg.BeginEditEnt(n);
        pCopy->SetTextFieldVal(TK_CAGE, cage);
        reg.StoreEditedEnt(pCopy);
        batch.Commit();
    };
    setCage(nFather, "Hutch 1");
    setCage(nChild, "Hutch 2");
    // Only Bramble is in Hutch 1 at this point, so its cage mates would be itself alone.
    EXPECT_FALSE(CSearchSubsetFromEntCmd(reg.GetEnt(nFather), 11, 0).IsEnabled());  // only itself
    EXPECT_FALSE(CSearchSubsetFromEntCmd(reg.GetEnt(nOrphan), 11, 0).IsEnabled());  // no subset
    // Holly joins Bramble in Hutch 1, so the search now has two records to show and is offered.
    // Hazel, in Hutch 2, stays out of the count.
    setCage(nOrphan, "Hutch 1");
    CSearchSubsetFromEntCmd search(reg.GetEnt(nFather), 11, 0);
    ASSERT_TRUE(search.IsEnabled());
    search.Execute();
    ASSERT_FALSE(doc.m_shown.empty());
    EXPECT_EQ(doc.m_shown.back().m_strIndex, "subset");
    // The search leaves its results in an index named "subset", the same name the document was
    // asked to show.
    CRegIndex* pSubset = reg.FindIndex("subset");
    ASSERT_EQ(pSubset->GetCount(), 2);
    EXPECT_EQ(pSubset->m_strDescription, "Search Results - Cage Mates");
}

TEST_F(EntCmdsTest, CommandsReachRecordsOnlyWhenTheyCanTakeThem)
{
    // Records each probe command that ran, by entry number and command id. Refused commands leave
    // nothing here, so the final count covers the refusals as well.
    std::vector<std::pair<int, UINT>> ran;
    // Does nothing but note its own record and id, so it shows which record a command was made
    // for.
    class CProbeCmd : public CCmdBase {
    public:
        CProbeCmd(CEnt* pEnt, UINT nID, std::vector<std::pair<int, UINT>>& ran)
            : CCmdBase(nID), m_pEnt(pEnt), m_ran(ran)
        {}
        void Execute() override { m_ran.emplace_back(m_pEnt->GetEntryNo(), m_nID); }
        CEnt* m_pEnt;
        std::vector<std::pair<int, UINT>>& m_ran;
    };
    // The factory is registered for the whole kind and captures ran by reference, so it has to be
    // removed before this test ends.
    RegisterEntCmdFactory(&GetTestSheetKindConfig(), [&](CEnt* pEnt, UINT nID) -> std::unique_ptr<CCmdBase> {
        // Null means that the kind has no such command, which routing reports as FALSE, as with
        // 501 below.
        if (nID != 500)
            return nullptr;
        return std::make_unique<CProbeCmd>(pEnt, nID, ran);
    });
    EXPECT_TRUE(RouteCmdToEnt(reg, nChild, 500, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(RouteCmdToEnt(reg, nChild, 501, CN_COMMAND, nullptr, nullptr));  // no such command
    EXPECT_FALSE(RouteCmdToEnt(reg, ENTRY_NONE, 500, CN_COMMAND, nullptr, nullptr));
    {
        // While updates are locked, a command that ran a moment ago is refused. The lock ends with
        // the block.
        CRegDocUpdateLock lock(&doc);
        EXPECT_FALSE(RouteCmdToEnt(reg, nChild, 500, CN_COMMAND, nullptr, nullptr));
    }
    {
        // An open batch blocks commands for stored records and for the sample record alike; once
        // it has gone, the sample accepts the same command.
        CRegDocBatch batch(&doc);
        EXPECT_FALSE(RouteCmdToEnt(reg, nChild, 500, CN_COMMAND, nullptr, nullptr));
        EXPECT_FALSE(RouteCmdToSampleEnt(reg, 500, CN_COMMAND, nullptr, nullptr));
    }
    EXPECT_TRUE(RouteCmdToSampleEnt(reg, 500, CN_COMMAND, nullptr, nullptr));

    CEntPopupItemTable table(&doc);
    // A new table covers no ids: its first id is one above its last.
    EXPECT_EQ(table.m_nFirstId, 55000u);
    EXPECT_EQ(table.m_nLastId, 54999u);
    const UINT first = table.Add(nOrphan, 0, 500);
    // An item without a record still gets an id, the next in sequence, but routing it returns
    // FALSE. The id 33213 was not given out, so it is refused too.
    const UINT second = table.Add(ENTRY_NONE, 0, 500);
    EXPECT_EQ(first, 33211u);
    EXPECT_EQ(second, 33212u);
    EXPECT_TRUE(table.Route(first, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(table.Route(second, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(table.Route(33213, CN_COMMAND, nullptr, nullptr));
    RegisterEntCmdFactory(&GetTestSheetKindConfig(), nullptr);

    const std::vector<std::pair<int, UINT>> want = {{nChild, 500u}, {-1, 500u}, {nOrphan, 500u}};
    // Three of the routed commands ran: for Hazel, for the sample record and for Holly through the
    // table. The size is asserted first because the entries are then read by position.
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], want[0]);
    EXPECT_EQ(ran[2], want[2]);
}

}  // namespace
