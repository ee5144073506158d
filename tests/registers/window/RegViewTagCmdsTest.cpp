// The record view's Tag menu driven as the user does: tagging the selected record, all records
// or the index, untagging with or without the system tags, clearing system tags, tagging runs
// of equal records, going to tag-matched records, the tag listing and column settings and the
// tag dialogs.
#include "platform/base/MessageBox.h"

#include "resources/registers/ids/RegViewCommands.h"
#include "resources/registers/ids/TagDialogs.h"

#include "tests/registers/window/RecordViewCmdFixture.h"
#include "tests/ui/DialogScript.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// One register with six records and a name-sorted main index. The repeated names give runs of two
// and three equal rows with a single one between them, which the tag pairs tests count on.
class RegViewTagCmdsTest : public RecordViewCmdTest {
protected:
    // Names sorted by the main index: Al, Al, Bo, Cy, Cy, Cy.
    void SetUp() override
    {
        m_entries = m_doc.AddNames({"Cy", "Al", "Bo", "Cy", "Al", "Cy"});
        AddIndex("");
        MakeViews();
        // Bits 0x01 and 0x02 are the active tags: the ones the tagging commands set, remove and
        // flip. Other bits in a record's mask are used below to show what a command must leave
        // alone.
        m_doc.Reg().m_dwActiveTags = 0x03;
    }
    CReg& Reg() { return m_doc.Reg(); }
    DWORD Tags(int n) { return Reg().GetEntTagBits(n); }
    // Writes to the register without going through a command. It neither marks the document
    // changed nor sends a hint, so the tests can put both down to the command they send
    // afterwards.
    void SetTags(int n, DWORD bits) { Reg().UpdateEntTagBits(n, bits, tagop_set, TRUE); }
    void Select(int n) { ASSERT_TRUE(View().GetList().SelectEnt(n)); }
    std::vector<int> ByName() { return Rows(); }

    std::vector<int> m_entries;  // Cy, Al, Bo, Cy, Al, Cy
};

}  // namespace

TEST_F(RegViewTagCmdsTest, TagRecordSetsTheMissingActiveTagsThenRemovesExactlyThem)
{
    const int n = m_entries[2];
    // 0x11 is one active tag (0x01) and one that is not (0x10). With 0x02 missing the record does
    // not count as tagged, so the item is unchecked and the command adds: 0x11 | 0x03 = 0x13.
    SetTags(n, 0x01 | 0x10);
    Select(n);
    EXPECT_EQ(State(ID_REGVIEW_TAG).m_nCheck, 0);
    Send(ID_REGVIEW_TAG);
    EXPECT_EQ(Tags(n), DWORD(0x13));
    EXPECT_EQ(State(ID_REGVIEW_TAG).m_nCheck, 1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.hints, std::vector<int>{0});
    Send(ID_REGVIEW_TAG);
    // With both active tags present the command removes: 0x13 without 0x03 is 0x10. The 0x01 set
    // before the first press goes as well; it is not remembered as older.
    EXPECT_EQ(Tags(n), DWORD(0x10));
    EXPECT_EQ(View().GetSelectedEnt(), n);
}

TEST_F(RegViewTagCmdsTest, RecordCommandsAreGreyedWithoutASelectedRecordButTheDialogsAreNot)
{
    View().GetList().ClearSelection();
    for (UINT id : {ID_REGVIEW_TAG, ID_REGVIEW_TAG_CMD_ALL, ID_REGVIEW_UNTAG_ALL_INDEX, ID_REGVIEW_TAG_PAIRS_INDEX,
                    ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL, ID_REGVIEW_GOTO_TAG_FIRST})
        EXPECT_FALSE(Enabled(id)) << id;
    // These act on the register's tag settings or on the display, not on a record, so they need no
    // selection.
    for (UINT id : {ID_REGVIEW_TAG_DEFS, ID_REGVIEW_TAG_MATCH_PATTERN, ID_REGVIEW_TAG_CHOOSE_ACTIVE,
                    ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY, ID_REGVIEW_TAGS_COLUMN_DISPLAY_NAMES})
        EXPECT_TRUE(Enabled(id)) << id;
    // Pressing the key of a greyed command does nothing.
    CMessageBoxScript none;
    Send(ID_REGVIEW_TAG_CMD_ALL);
    EXPECT_TRUE(none.GetAsked().empty());
    EXPECT_EQ(Tags(m_entries[0]), 0u);
}

TEST_F(RegViewTagCmdsTest, TagAllAndFlipAllWorkOnEveryRecordOnceConfirmed)
{
    Select(m_entries[0]);
    SetTags(m_entries[1], 0x01);
    {
        // The register is asked about before anything is written: after Cancel no tag is set and
        // the document is unchanged.
        CMessageBoxScript declined({IDCANCEL});
        Send(ID_REGVIEW_TAG_CMD_ALL);
        ASSERT_EQ(declined.GetAsked().size(), 1u);
        EXPECT_NE(declined.GetAsked()[0].text.Find("will be set"), -1);
    }
    EXPECT_EQ(Tags(m_entries[0]), 0u);
    EXPECT_FALSE(m_doc.IsModified());
    {
        CMessageBoxScript yes({IDYES});
        Send(ID_REGVIEW_TAG_CMD_ALL);
    }
    for (int n : m_entries)
        EXPECT_EQ(Tags(n), DWORD(0x03));
    // A bit outside the active 0x03, so the record now holds 0x80000003; flipping the active bits
    // must leave 0x80000000.
    SetTags(m_entries[2], 0x80000000);
    {
        CMessageBoxScript yes({IDYES});
        Send(ID_REGVIEW_TAG_CMD_FLIP_ALL);
    }
    EXPECT_EQ(Tags(m_entries[0]), 0u);
    EXPECT_EQ(Tags(m_entries[2]), DWORD(0x80000000));  // the flip keeps other tags
}

TEST_F(RegViewTagCmdsTest, UntagAllAsksAboutSystemTagsAndCancelChangesNothing)
{
    Select(m_entries[0]);
    for (int n : m_entries)
        SetTags(n, 0x03 | 0x30000000);
    struct Case {
        int systemAnswer;
        DWORD expected;
    };
    // The order of the cases matters, as the tags are not set again between them. Cancel leaves
    // 0x30000003, No then takes the 0x03 and leaves 0x30000000, and Yes clears that rest. Both
    // questions are asked in each round, even in the last, where no active tag is left.
    for (const Case& c : {Case{IDCANCEL, 0x30000003}, Case{IDNO, 0x30000000}, Case{IDYES, 0}}) {
        CMessageBoxScript script({IDYES, c.systemAnswer});
        Send(ID_REGVIEW_UNTAG_ALL);
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_NE(script.GetAsked()[1].text.Find("system-applied tags"), -1);
        for (int n : m_entries)
            EXPECT_EQ(Tags(n), c.expected) << c.systemAnswer;
    }
}

TEST_F(RegViewTagCmdsTest, IndexScopedCommandsTouchOnlyTheRecordsTheIndexLists)
{
    // An index of the two Al records only.
    CRegIndex& als = AddIndex("als");
    // The index is emptied and filled by hand, whatever its match conditions say; a rebuild would
    // undo this, so none may follow.
    als.ResetEntries();
    als.InsertEnt(m_entries[1]);
    als.InsertEnt(m_entries[4]);
    View().SetCurrentIndex("als");
    ASSERT_EQ(Rows().size(), 2u);
    Select(m_entries[1]);
    {
        CMessageBoxScript yes({IDYES});
        Send(ID_REGVIEW_TAG_ALL_INDEX);
    }
    EXPECT_EQ(Tags(m_entries[1]), DWORD(0x03));
    EXPECT_EQ(Tags(m_entries[4]), DWORD(0x03));
    EXPECT_EQ(Tags(m_entries[0]), 0u);
    // A Cy, which this index does not list, gets the active tags so that an untagging that reached
    // beyond the index would show.
    SetTags(m_entries[0], 0x03);
    {
        CMessageBoxScript yes({IDYES, IDNO});
        Send(ID_REGVIEW_UNTAG_ALL_INDEX);
    }
    EXPECT_EQ(Tags(m_entries[1]), 0u);
    EXPECT_EQ(Tags(m_entries[0]), DWORD(0x03));
}

TEST_F(RegViewTagCmdsTest, ClearSystemTagsClearsTheTagsChosenInTheDialog)
{
    Select(m_entries[0]);
    // The system tags come after the eight user tags, from position 8 on. Their masks are read
    // from the definitions, so the test does not depend on the bits they use.
    const DWORD inserted = Reg().m_tagDefs[8].m_dwMask, updated = Reg().m_tagDefs[9].m_dwMask;
    for (int n : m_entries)
        SetTags(n, 0x01 | inserted | updated);
    {
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(d.GetDlgItem(IDC_REG_TAG_CHECK + k), nullptr);  // system tags only
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_REG_TAG_CHECK + 8), BST_UNCHECKED);
            d.CheckDlgButton(IDC_REG_TAG_CHECK + 8, BST_CHECKED);
            d.SendMessage(WM_COMMAND, IDOK);
        });
        Send(ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL);
        EXPECT_EQ(steps.GetDoneCount(), 1u);
    }
    // Just the ticked tag is gone: the other system tag and the user tag 0x01 stay on each record.
    for (int n : m_entries)
        EXPECT_EQ(Tags(n), DWORD(0x01 | updated));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegViewTagCmdsTest, TagPairsTagsEveryRecordOfARunOfEqualNames)
{
    // The command is greyed without a selected record. Which one is selected does not limit it: Bo
    // is selected here and the others get tagged.
    Select(m_entries[2]);
    CMessageBoxScript script({IDYES, IDOK});
    Send(ID_REGVIEW_TAG_PAIRS_INDEX);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    // Two named Al and three named Cy make 5: each member of a run counts, the first included.
    EXPECT_EQ(script.GetAsked()[1].text, CString("5 records were tagged."));
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_EQ(Tags(m_entries[i]), DWORD(0x03)) << i;
    EXPECT_EQ(Tags(m_entries[2]), 0u);  // Bo has no equal neighbour
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegViewTagCmdsTest, TagPairsOffersToUntagEarlierRecordsFirst)
{
    // Bo already carries an active tag, which brings up one more question ahead of the usual two.
    SetTags(m_entries[2], 0x01);
    Select(m_entries[2]);
    CMessageBoxScript script({IDYES, IDYES, IDOK});  // untag first, the tags, the count
    Send(ID_REGVIEW_TAG_PAIRS_INDEX);
    ASSERT_EQ(script.GetAsked().size(), 3u);
    EXPECT_NE(script.GetAsked()[0].text.Find("untag"), -1);
    // Bo is not part of a run, so after the untagging nothing tags it again.
    EXPECT_EQ(Tags(m_entries[2]), 0u);
}

TEST_F(RegViewTagCmdsTest, TagPairsIgnoresEmptyFirstSortValuesAndIndexesWithoutSortKeys)
{
    // Two empty names sort next to each other and are equal, yet they must not count as a run.
    const std::vector<int> blanks = m_doc.AddNames({"", ""});
    auto& unsorted = *new CRegIndex(&Reg());
    unsorted.m_strName = unsorted.m_strTitle = "unsorted";
    unsorted.m_matchData.m_nMode = 1;  // every record
    Reg().AddIndex(&unsorted, 1);
    // An index added after the records lists them once it is rebuilt; Refresh() then brings the
    // view up to date with the two new records.
    unsorted.Rebuild();
    View().Refresh();
    ASSERT_EQ(Rows().size(), 8u);
    Select(m_entries[2]);
    {
        CMessageBoxScript script({IDYES, IDOK});
        Send(ID_REGVIEW_TAG_PAIRS_INDEX);
    }
    for (int n : blanks)
        EXPECT_EQ(Tags(n), 0u);
    // The Al run is tagged by the same command, so the blanks were passed over and not merely left
    // because nothing ran.
    EXPECT_EQ(Tags(m_entries[1]), DWORD(0x03));

    View().SetCurrentIndex("unsorted");
    Select(m_entries[2]);
    // Removes what the first half tagged; otherwise the zeros expected at the end could not tell
    // whether the command did anything.
    Reg().UpdateTagBitsOfAll(0x03, tagop_clear);
    CMessageBoxScript none;
    Send(ID_REGVIEW_TAG_PAIRS_INDEX);
    EXPECT_TRUE(none.GetAsked().empty());
    for (int n : m_entries)
        EXPECT_EQ(Tags(n), 0u);
}

TEST_F(RegViewTagCmdsTest, GoToTaggedRecordsMovesBetweenTagMatchedRowsAndGreysWithoutATarget)
{
    const std::vector<int> rows = ByName();  // Al, Al, Bo, Cy, Cy, Cy
    // Rows 1 and 4 are the tag-matched ones. From row 0, Next goes to 1 and then 4, where it
    // greys; Previous goes back to 1, Last to 4 and First to 1.
    SetTags(rows[1], 0x01);
    SetTags(rows[4], 0x01);
    Select(rows[0]);
    EXPECT_FALSE(Enabled(ID_REGVIEW_GOTO_TAG_PREV));
    Send(ID_REGVIEW_GOTO_TAG_NEXT);
    EXPECT_EQ(View().GetSelectedEnt(), rows[1]);
    Send(ID_REGVIEW_GOTO_TAG_NEXT);
    EXPECT_EQ(View().GetSelectedEnt(), rows[4]);
    EXPECT_FALSE(Enabled(ID_REGVIEW_GOTO_TAG_NEXT));
    // Sending the greyed command must leave the selection where it is, with no wrap to the first
    // match.
    Send(ID_REGVIEW_GOTO_TAG_NEXT);
    EXPECT_EQ(View().GetSelectedEnt(), rows[4]);
    Send(ID_REGVIEW_GOTO_TAG_PREV);
    EXPECT_EQ(View().GetSelectedEnt(), rows[1]);
    Send(ID_REGVIEW_GOTO_TAG_LAST);
    EXPECT_EQ(View().GetSelectedEnt(), rows[4]);
    Send(ID_REGVIEW_GOTO_TAG_FIRST);
    EXPECT_EQ(View().GetSelectedEnt(), rows[1]);
    // The move is also stored in the index as its remembered record, not just shown in the list.
    EXPECT_EQ(Reg().FindIndex("")->GetRememberedEnt(), rows[1]);

    // No tag-matched record at all: every go-to is greyed.
    Reg().UpdateTagBitsOfAll(0x01, tagop_clear);
    for (UINT id :
         {ID_REGVIEW_GOTO_TAG_FIRST, ID_REGVIEW_GOTO_TAG_LAST, ID_REGVIEW_GOTO_TAG_NEXT, ID_REGVIEW_GOTO_TAG_PREV})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(RegViewTagCmdsTest, ListTaggedOnlyListsTheTagMatchedRecordsAndF9StopsAtTheLastRow)
{
    // Taken before the listing is narrowed: afterwards Rows() gives just the matched records, and
    // rows[3] would no longer be the fourth of all.
    const std::vector<int> rows = ByName();
    SetTags(rows[0], 0x03);
    // 0x02 alone is enough for the pattern the register starts with, as is 0x03 on the first row.
    SetTags(rows[3], 0x02);
    Select(rows[0]);
    EXPECT_EQ(State(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY).m_nCheck, 0);
    Send(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY);
    EXPECT_EQ(Settings().GetListTagPatternMatchingOnly(0), 1);
    EXPECT_EQ(Rows(), (std::vector<int>{rows[0], rows[3]}));
    EXPECT_EQ(State(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY).m_nCheck, 1);
    EXPECT_EQ(m_doc.hints, std::vector<int>{1});
    EXPECT_NE(View().GetTagStatusText().Find("(2 tag matched; 4 hidden)"), -1);

    Send(ID_REGVIEW_GOTO_TAG_LAST);
    EXPECT_EQ(View().GetSelectedEnt(), rows[3]);
    EXPECT_FALSE(Enabled(ID_REGVIEW_GOTO_TAG_NEXT));
    Send(ID_REGVIEW_GOTO_TAG_NEXT);
    EXPECT_EQ(View().GetSelectedEnt(), rows[3]);
    Send(ID_REGVIEW_GOTO_TAG_PREV);
    EXPECT_EQ(View().GetSelectedEnt(), rows[0]);

    // Untagging the selected record hides it: the user is told.
    {
        // The selected record has both active tags, so the command removes them; it stops matching
        // and drops out of the list, leaving rows[3].
        CMessageBoxScript told({IDOK});
        Send(ID_REGVIEW_TAG);
        ASSERT_EQ(told.GetAsked().size(), 1u);
        EXPECT_NE(told.GetAsked()[0].text.Find("is no longer visible"), -1);
    }
    EXPECT_EQ(Rows(), (std::vector<int>{rows[3]}));

    // Switching back shows all six again, the untagged one included: it was hidden, not removed.
    Send(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY);
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(RegViewTagCmdsTest, TagInsertedAndUpdatedSwitchesToggleWithoutChangingTheDatabase)
{
    for (UINT id : {ID_REGVIEW_TOGGLE_TAG_INSERTED_RECORDS, ID_REGVIEW_TOGGLE_TAG_UPDATED_RECORDS}) {
        EXPECT_EQ(State(id).m_nCheck, 0);
        Send(id);
        EXPECT_EQ(State(id).m_nCheck, 1);
    }
    EXPECT_EQ(Settings().GetTagInsertedRecords(0), 1);
    EXPECT_EQ(Settings().GetTagUpdatedRecords(0), 1);
    // The switches are kept in the settings and not in the database, so using them leaves nothing
    // to save.
    EXPECT_FALSE(m_doc.IsModified());
    Send(ID_REGVIEW_TOGGLE_TAG_INSERTED_RECORDS);
    EXPECT_EQ(Settings().GetTagInsertedRecords(0), 0);
}

TEST_F(RegViewTagCmdsTest, TagsColumnModesCheckExactlyOneAndTheListShowsTheColumn)
{
    // Ordered by the stored value, so that an id's position is the mode it sets: 0 none, 1
    // symbols, 2 names, 3 both.
    const UINT ids[] = {ID_REGVIEW_TAGS_COLUMN_DISPLAY_NONE, ID_REGVIEW_TAGS_COLUMN_DISPLAY_SYMBOLS,
                        ID_REGVIEW_TAGS_COLUMN_DISPLAY_NAMES, ID_REGVIEW_TAGS_COLUMN_DISPLAY_SYMBOLS_AND_NAMES};
    const int plainColumns = View().GetList().GetColumnCount();
    // Counting down ends with the column off, so the last round also checks that the list returns
    // to plainColumns; modes 3 to 1 each have one column more.
    for (int mode = 3; mode >= 0; --mode) {
        Send(ids[mode]);
        EXPECT_EQ(Settings().GetShowTagColumn(0), mode);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(State(ids[k]).m_nCheck, k == mode ? 1 : 0) << mode << " " << k;
        EXPECT_EQ(View().GetList().GetColumnCount(), plainColumns + (mode ? 1 : 0));
    }
    SetTags(m_entries[1], 0x01);
    Send(ID_REGVIEW_TAGS_COLUMN_DISPLAY_NAMES);
    const std::vector<int> rows = Rows();
    const int row = int(std::find(rows.begin(), rows.end(), m_entries[1]) - rows.begin());
    // The tag column comes first, at 0, in front of the index's own columns.
    EXPECT_EQ(View().GetList().GetCellText(row, 0), Reg().m_tagDefs.FormatTagLabels(0x01));
    // Greyed while the index lists nothing.
    EXPECT_FALSE(Enabled(ID_REGVIEW_TAGS_COLUMN_DISPLAY_NAMES, 1));
}

TEST_F(RegViewTagCmdsTest, TagDialogsStoreWhatTheUserChose)
{
    CDialogSteps steps;
    // Definitions: a new label.
    steps.Add([](CMyDialog& d) {
        TypeInto(d, IDC_REG_TAG_LABEL, "Show");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    // Match pattern: tag 2 only, restrictive.
    steps.Add([](CMyDialog& d) {
        // Every box is set or cleared explicitly, so the result does not depend on what was ticked
        // before: box 1 alone gives the mask 0x02.
        for (int k = 0; k < 12; ++k)
            d.CheckDlgButton(IDC_REG_TAG_CHECK + k, k == 1 ? BST_CHECKED : BST_UNCHECKED);
        d.CheckRadioButton(IDC_REG_TAG_RESTRICTIVE, IDC_REG_TAG_RELAXED, IDC_REG_TAG_RESTRICTIVE);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    // Active tags: tags 3 and 4, the offered ones being the user tags.
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_REG_TAG_CHECK + 8), nullptr);
        // Boxes 2 and 3 stand for 0x04 and 0x08, together the 0x0C expected below.
        for (int k = 0; k < 8; ++k)
            d.CheckDlgButton(IDC_REG_TAG_CHECK + k, k == 2 || k == 3 ? BST_CHECKED : BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    // This tag matches the pattern the register starts with but not the later 0x02, so the record
    // must leave the matched set when the pattern is stored.
    SetTags(m_entries[0], 0x01);
    Send(ID_REGVIEW_TAG_DEFS);
    EXPECT_EQ(Reg().m_tagDefs[0].m_strLabel, CString("Show"));
    Send(ID_REGVIEW_TAG_MATCH_PATTERN);
    EXPECT_EQ(Reg().m_tagPattern.m_dwMask, DWORD(0x02));
    EXPECT_EQ(Reg().m_tagPattern.m_nMode, 0);
    EXPECT_FALSE(Reg().m_tagMatched.IsSet(m_entries[0]));  // the matched set follows the pattern
    Send(ID_REGVIEW_TAG_CHOOSE_ACTIVE);
    EXPECT_EQ(Reg().m_dwActiveTags, DWORD(0x0C));
    // Confirms that all three dialogs opened and were answered; the checks inside a step count for
    // nothing if it does not run.
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegViewTagCmdsTest, TagChangesMadeElsewhereAreCheckedByTheRegistersView)
{
    const std::vector<int> rows = ByName();
    SetTags(rows[0], 0x01);
    SetTags(rows[1], 0x01);
    Send(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY);
    Select(rows[1]);
    // A search that tags, say: the record's tags change outside the view.
    Reg().UpdateEntTagBits(rows[1], 0x01, tagop_clear, TRUE);
    CMessageBoxScript told({IDOK});
    // The tags were cleared directly in the register, so the view is told through the document. It
    // finds its selected record no longer matching, tells the user and lists the other Al alone.
    m_doc.CheckTagChangeVisibility(Reg().GetRegNo(), rows[1]);
    ASSERT_EQ(told.GetAsked().size(), 1u);
    EXPECT_NE(told.GetAsked()[0].text.Find("previously selected Cavy ('Al')"), -1);
    EXPECT_EQ(Rows(), std::vector<int>{rows[0]});
    EXPECT_NE(View().GetTagStatusText().Find("1 tag matched"), -1);
}
