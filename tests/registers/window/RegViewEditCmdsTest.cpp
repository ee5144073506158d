// The Record menu's data-entry commands and bulk changes, sent to a record view as its menus
// send them: the dialog style each asks for, what is selected and told afterwards, deleting
// several records, and the offer to tag the records a bulk change touched.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/BulkChangeDialogs.h"
#include "resources/registers/ids/RecordViewCmdDialogs.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/CharTables.h"

#include "fields/TextFieldVal.h"
#include "fields/window/FieldCombo.h"
#include "registers/BulkChange.h"

#include "tests/registers/window/RegViewCmdFixture.h"
#include "tests/ui/DialogScript.h"

namespace {

// Stands in for the records' dialogs: notes the style asked for, names the record and says OK.
class CSheetStandIn {
public:
    // Puts a lambda that captures this object into the one slot CReg keeps for running sheets. The
    // object must therefore stay where it is while installed, and two must not overlap: the second
    // would replace the first, and whichever ended first would empty the slot for both.
    explicit CSheetStandIn(LPCTSTR pszName) : m_strName(pszName)
    {
        CReg::SheetRunner() = [this](CEnt* pEnt, BOOL bNew, DWORD dwFlags, const CString&, LPARAM, BOOL,
                                     BOOL* pModified) {
            ++calls;
            bWasNew = bNew;
            flags = dwFlags;
            // Read before the new name is written, so it shows what the dialog opened with: empty
            // for a new record, the source's name for a duplicate.
            startName = pEnt->GetTextOrDefault(TK_NAME, "");
            pEnt->SetTextOrNull(TK_NAME, m_strName);
            *pModified = TRUE;
            return IDOK;
        };
    }
    // Empties the slot, since the lambda would otherwise point to a destroyed object.
    ~CSheetStandIn() { CReg::SheetRunner() = nullptr; }
    int calls = 0;
    BOOL bWasNew = FALSE;
    // Starts at a value no case expects. With 0, a sheet that was never run would pass for the
    // plain style.
    DWORD flags = 0xFFFFFFFF;
    CString startName;

private:
    CString m_strName;
};

using RegViewEditCmdsTest = RegViewCmdTest;

}  // namespace

TEST_F(RegViewEditCmdsTest, AddDuplicateAndUpdateAskForTheirDialogStyleAndSelectTheRecord)
{
    struct Case {
        UINT id;
        BOOL bNew;
        BOOL bCopy;  // starts from the selected record
        DWORD flags;
    };
    // The style goes with the variant, not with the action: plain is 0, advanced 0x1000000 and
    // compact 0x4000000 for adding, duplicating and updating alike.
    const Case cases[] = {
        {ID_REGVIEW_EDIT_ADD_RECORD, TRUE, FALSE, 0},
        {ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD, TRUE, FALSE, 0x1000000},
        {ID_REGVIEW_EDIT_COMPACT_ADD_RECORD, TRUE, FALSE, 0x4000000},
        {ID_REGVIEW_EDIT_CLONE_RECORD, TRUE, TRUE, 0},
        {ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD, TRUE, TRUE, 0x1000000},
        {ID_REGVIEW_EDIT_COMPACT_CLONE_RECORD, TRUE, TRUE, 0x4000000},
        {ID_REGVIEW_EDIT_UPDATE_RECORD, FALSE, TRUE, 0},
        {ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD, FALSE, TRUE, 0x1000000},
        {ID_REGVIEW_EDIT_COMPACT_UPDATE_RECORD, FALSE, TRUE, 0x4000000},
        {ID_REGVIEW_EDIT_UPDATE_NOTES, FALSE, TRUE, 0x8000000},
        {ID_REGVIEW_EDIT_UPDATE_USER_FIELDS, FALSE, TRUE, 0x10000000},
    };
    int nName = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Goes round the four records. The counter rises only afterwards, so the first case takes
        // record 0 and names it "Zed1", the fifth takes record 0 again and names it "Zed5".
        const int nSelected = m_entries[nName % 4];
        Select(nSelected);
        // Noted before the command, as an update overwrites the name in the selected record
        // itself.
        const CString before = Name(nSelected);
        const int nCount = Reg().GetEntCount();
        CString newName;
        newName.Format("Zed%d", ++nName);
        CSheetStandIn sheet(newName);
        CMessageBoxScript boxes;
        ASSERT_TRUE(Send(c.id));
        ASSERT_EQ(sheet.calls, 1);
        EXPECT_EQ(sheet.bWasNew, c.bNew);
        EXPECT_EQ(sheet.flags, c.flags);
        EXPECT_EQ(sheet.startName, c.bCopy ? before : CString());
        EXPECT_EQ(Reg().GetEntCount(), nCount + (c.bNew ? 1 : 0));
        // The record dealt with is selected; a duplicated record stays as it was.
        const int nNow = View().GetSelectedEnt();
        EXPECT_EQ(Name(nNow), newName);
        // An update keeps the selection on the same record; adding and duplicating move it to the
        // new one.
        EXPECT_EQ(nNow == nSelected, !c.bNew);
        if (c.bNew) {
            EXPECT_EQ(Name(nSelected), before);
        }
        EXPECT_TRUE(boxes.GetAsked().empty());
    }
}

TEST_F(RegViewEditCmdsTest, ARecordTheIndexDoesNotListIsExplainedNotSelected)
{
    // An index of the records named Tom only.
    CRegIndex& toms = m_doc.AddNameIndex("toms", {TK_NAME});
    // Handed over to the match data by AddCondition and not deleted here.
    auto* pTom = new CTextFieldMatchData(TK_NAME, fcond_specific);
    pTom->m_strPattern = "Tom";
    pTom->m_nFlags = MT_EXACT;
    toms.m_matchData.m_nMode = 0;
    toms.m_matchData.AddCondition(pTom);
    // Must follow the condition, so that the index is filled by it: of the four records only Tom
    // is listed.
    toms.Rebuild();
    View().SetCurrentIndex("toms");
    // Selected after the switch of index, in the list that now shows Tom alone.
    Select(m_entries[0]);
    {
        CSheetStandIn sheet("Zed");
        CMessageBoxScript boxes({IDOK});
        ASSERT_TRUE(Send(ID_REGVIEW_EDIT_ADD_RECORD));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(boxes.GetAsked()[0].text,
                  "This Cavy does not meet the match conditions for the current index('toms').\n\nTo see this Cavy "
                  "listed in the main window you will need to switch to a different index (use the View box).");
    }
    CSheetStandIn sheet("Tim");
    CMessageBoxScript boxes({IDOK});
    // Nothing is selected anew: the update works on Tom, still selected after the add. Renamed to
    // "Tim", the record drops out of the index.
    ASSERT_TRUE(Send(ID_REGVIEW_EDIT_UPDATE_RECORD));
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    // Find returning 0 means that the message begins with this text.
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Following the changes you have made, this Cavy no longer meets"), 0);
    // Tom was the only row, so the list is now empty.
    EXPECT_EQ(View().GetList().GetRowCount(), 0);
}

TEST_F(RegViewEditCmdsTest, RecordCommandsButAddNeedASelection)
{
    const UINT needSelection[] = {
        ID_REGVIEW_EDIT_CLONE_RECORD,  ID_REGVIEW_EDIT_UPDATE_RECORD, ID_REGVIEW_EDIT_UPDATE_NOTES,
        ID_REGVIEW_EDIT_DELETE_RECORD, ID_REGVIEW_EDIT_DELETE_MULTI,  ID_REGVIEW_CHANGE_CASE,
        ID_REGVIEW_TRANSFER_FIELD,     ID_REGVIEW_QUICK_REPLACE,      ID_REGVIEW_SIMILARITY_SEARCH,
        ID_REGVIEW_QUICK_FIND,         ID_REGVIEW_POWER_FIND,         ID_REGVIEW_SEARCH_AND_TAG};
    // Runs without and with a selection, so each command is seen to become enabled and is not
    // merely disabled throughout.
    for (BOOL bSelected : {FALSE, TRUE}) {
        if (bSelected)
            Select(m_entries[0]);
        else
            View().ClearSelection();
        // Adding needs no source record and is expected to be enabled in both passes.
        EXPECT_TRUE(IsEnabled(ID_REGVIEW_EDIT_ADD_RECORD));
        for (UINT id : needSelection)
            EXPECT_EQ(IsEnabled(id), bSelected) << id;
    }
}

TEST_F(RegViewEditCmdsTest, DeletingSeveralRecordsTakesTheChosenScopeAndAsksFirst)
{
    // One record: asked, then gone and nothing selected.
    Select(m_entries[3]);
    {
        CMessageBoxScript confirmed({IDYES});
        EXPECT_TRUE(Send(ID_REGVIEW_EDIT_DELETE_RECORD));
        EXPECT_EQ(confirmed.GetAsked().size(), 1u);
    }
    // The entry itself is free, not just missing from the list.
    EXPECT_FALSE(Reg().IsEntAllocated(m_entries[3]));
    EXPECT_FALSE(IsEntryNo(View().GetSelectedEnt()));
    Select(m_entries[1]);
    CDialogSteps steps;
    // Used for both runs: it picks the records of the current index in place of the selected one,
    // which takes in the three that remain, Tom, Smith and Anna.
    auto chooseAll = [](CMyDialog& d) {
        EXPECT_EQ(d.GetCaption(), CString("Delete Multiple Cavies"));
        auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
        // The selected record is offered first.
        EXPECT_EQ(int(pCombo->GetItemData(pCombo->GetCurSel())), int(CMultipleEntryScope::scopeSelected));
        ASSERT_TRUE(SelectComboItemByData(*pCombo, CMultipleEntryScope::scopeIndex));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    };
    steps.Add(chooseAll);
    steps.Add(chooseAll);
    {
        CMessageBoxScript declined({IDNO});
        // Send returns TRUE although the user declines: it tells that the command was handled, not
        // that anything was deleted.
        EXPECT_TRUE(Send(ID_REGVIEW_EDIT_DELETE_MULTI));
        ASSERT_EQ(declined.GetAsked().size(), 1u);
        EXPECT_EQ(declined.GetAsked()[0].text.Find("You are about to delete the details of 3 Cavies"), 0);
    }
    // After No the count and the selection are untouched, so the second run starts from the same
    // state and is offered the same default.
    EXPECT_EQ(Reg().GetEntCount(), 3);
    EXPECT_EQ(View().GetSelectedEnt(), m_entries[1]);
    CMessageBoxScript confirmed({IDYES});
    EXPECT_TRUE(Send(ID_REGVIEW_EDIT_DELETE_MULTI));
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    EXPECT_EQ(Reg().GetEntCount(), 0);
    EXPECT_EQ(View().GetList().GetRowCount(), 0);
    EXPECT_FALSE(IsEntryNo(View().GetSelectedEnt()));
}

TEST_F(RegViewEditCmdsTest, ABulkChangeOffersToTagTheRecordsItChanged)
{
    Select(m_entries[1]);
    // Read before any change; tagging must set exactly these bits at least, whichever tags are
    // active.
    const DWORD active = Reg().m_dwActiveTags;
    auto upperCaseAll = [](CMyDialog& d) {
        auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
        ASSERT_TRUE(SelectComboItemByData(*pCombo, CMultipleEntryScope::scopeAll));
        // Checks the upper-case button and clears the others in the id range from upper to toggle,
        // whatever the dialog had preset.
        d.CheckRadioButton(IDC_CHANGE_CASE_UPPER, IDC_CHANGE_CASE_TOGGLE, IDC_CHANGE_CASE_UPPER);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    };
    {
        // Declined: nothing tagged.
        CDialogSteps steps;
        steps.Add(upperCaseAll);
        // Answers are used in the order the boxes come up: first the summary, then the offer to
        // tag.
        CMessageBoxScript boxes;
        boxes.Answer(IDOK);  // the summary
        boxes.Answer(IDNO);
        ASSERT_TRUE(Send(ID_REGVIEW_CHANGE_CASE));
        ASSERT_EQ(Name(m_entries[0]), CString("TOM"));
        ASSERT_EQ(boxes.GetAsked().size(), 2u);
        EXPECT_EQ(boxes.GetAsked()[1].text, "Would you like to tag the updated records?");
        EXPECT_EQ(boxes.GetAsked()[1].strCaption, "Change Case");
        EXPECT_EQ(Reg().CountTagged(REG_TAGS_ALL), 0);
        // The bulk change went over all records but leaves the user's selection on Smith.
        EXPECT_EQ(View().GetSelectedEnt(), m_entries[1]);
    }
    {
        // The records changed this time: all but Smith (upper-case already), tagged after Yes.
        CDialogSteps steps;
        // The declined run has left every name in upper case, so the step first turns record 0
        // back to "tom". That is then the one record to change, which is why the question below
        // speaks of 1 Cavy and one record ends up tagged.
        steps.Add([&](CMyDialog& d) {
            Reg().GetEnt(m_entries[0])->SetTextOrNull(TK_NAME, "tom");
            Reg().MarkEntChanged(m_entries[0]);
            upperCaseAll(d);
        });
        // The summary, the offer to tag, the confirmation that lists the tags, and a closing
        // message.
        CMessageBoxScript boxes({IDOK, IDYES, IDYES, IDOK});
        ASSERT_TRUE(Send(ID_REGVIEW_CHANGE_CASE));
        ASSERT_EQ(boxes.GetAsked().size(), 4u);
        EXPECT_EQ(boxes.GetAsked()[2].text.Find("The following tag(s) will be set in 1 Cavy:"), 0);
        // Masked with the active tags, so that all of them must be set on the record, not just
        // one.
        EXPECT_EQ(Reg().GetEntTagBits(m_entries[0]) & active, active);
        EXPECT_EQ(Reg().CountTagged(REG_TAGS_ALL), 1);
        EXPECT_EQ(View().GetSelectedEnt(), m_entries[1]);
    }
    // A change that changes nothing, or a cancelled dialog, asks no question.
    for (UINT id :
         {ID_REGVIEW_CHANGE_CASE, ID_REGVIEW_TRANSFER_FIELD, ID_REGVIEW_QUICK_REPLACE, ID_REGVIEW_SIMILARITY_SEARCH}) {
        CDialogSteps steps;
        // A new step for each command, as every one of them opens a dialog of its own.
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        CMessageBoxScript boxes;
        EXPECT_TRUE(Send(id)) << id;
        EXPECT_TRUE(boxes.GetAsked().empty()) << id;
    }
}
