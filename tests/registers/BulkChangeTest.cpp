/*
 * Runs bulk edits over a small in-memory register and checks which records change, what the user
 * is asked and what is undone. A CMultipleEntryScope or a CEntIterator picks the records, a change
 * object (change case, find and replace, transfer) edits them one at a time, and RunBulkChange
 * drives the pass and returns the numbers of the changed records. Message boxes are answered from
 * a CMessageBoxScript, which has to be alive before the pass starts and holds its answers in the
 * order the boxes appear. The progress display comes from a replaceable factory shared by the
 * tests, so the fixture resets it after each one.
 */
#include "platform/base/MessageBox.h"

#include "foundation/Machine.h"
#include "foundation/ProgressDisplay.h"

#include "database/RegDoc.h"
#include "database/RegMap.h"
#include "database/SmartEntNoArray.h"
#include "fields/TextFieldVal.h"
#include "registers/BulkChange.h"

#include "tests/registers/EditFixture.h"
#include "tests/support/CancellingProgress.h"
#include "tests/support/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {
// One register of the sheet kind (the name is required and unique) with "d-uniq" by name, kept
// at once, and a deferred index by name with its tag caches.
class CBulkTestDoc : public CRegDoc {
public:
    CBulkTestDoc()
    {
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestSheetKindConfig());
        // This index is kept up to date as records are stored, so a pass can notice a duplicate
        // name on the very record that causes it. The deferred index below catches up when a
        // change batch ends.
        AddTestIndex(*pReg, "d-uniq", sortkind_immediate, {{TK_NAME, TRUE}});
        m_pByName = AddTestIndex(*pReg, "byname", sortkind_deferred, {{TK_NAME, TRUE}});
        // The scope choices quote this title, as in "All Cavies in the current index ('By Name' -
        // 12)".
        m_pByName->m_strTitle = "By Name";
    }
    CReg& Reg() const { return *GetReg(0); }
    CRegIndex* m_pByName;
};

// Filled through the pointer handed to CCancellingProgress and read once the pass is over. At
// namespace scope a lambda without captures can name it.
CString lastProgress;

class BulkChangeTest : public ::testing::Test {
protected:
    // Records "Cavy 0" .. with a cage "pen a"/"pen b" on every other one and no cage on every third.
    void SetUp() override
    {
        doc.BeginEntChanges(0);
        for (int i = 0; i < 12; ++i) {
            CEnt* e = reg.NewEnt();
            CString name;
            name.Format("Cavy %d", i);
            e->SetTextFieldVal(TK_NAME, name);
            // Positions 0, 3, 6 and 9 get no cage. Of the other eight, 1, 5, 7 and 11 get "pen a"
            // and 2, 4, 8 and 10 get "pen b"; the counts expected in the tests rest on this split.
            if (i % 3 != 0)
                e->SetTextFieldVal(TK_CAGE, i % 2 ? "pen a" : "pen b");
            // Maps a position to its record number: entries[3] is the record named "Cavy 3". Tests
            // go through this table instead of assuming what numbers the register hands out.
            entries.push_back(e->GetEntryNo());
            reg.AddNewEnt(e);
        }
        doc.EndEntChanges(1, 0, 0);
    }
    void TearDown() override { SetProgressDisplayFactory(nullptr); }

    // Takes a record number, not a position, so callers pass entries[i]. Tag below is the other
    // way round and takes positions.
    CString Text(int e, EField f) { return reg.GetEnt(e)->GetTextFieldVal(f); }
    BOOL IsSet(int e, EField f) { return !reg.GetEnt(e)->IsFieldEmpty(f); }
    void Tag(std::initializer_list<int> which)
    {
        for (int i : which)
            reg.UpdateEntTagBits(entries[size_t(i)], 1, 0, TRUE);
        // Setting bits on records is not enough: the tagged scopes and iterators select by this
        // pattern, so it is set to the same bit.
        reg.SetTagMatchPattern(1, 0);
    }

    CBulkTestDoc doc;
    // Bound from doc, so it must stay declared after it; members are initialised in order of
    // declaration.
    CReg& reg = doc.Reg();
    std::vector<int> entries;
};
}  // namespace

TEST_F(BulkChangeTest, ScopeResolvesAndOffersItsChoices)
{
    // No tags: the best scope is the index, or the register when the index is empty.
    EXPECT_EQ(CMultipleEntryScope(doc.m_pByName, entries[0], 1).m_nScope, CMultipleEntryScope::scopeIndex);
    CRegIndex empty(&reg);
    EXPECT_EQ(CMultipleEntryScope(&empty, ENTRY_NONE, 1).m_nScope, CMultipleEntryScope::scopeAll);
    EXPECT_EQ(CMultipleEntryScope(doc.m_pByName, entries[0], 5).m_nScope, CMultipleEntryScope::scopeSelected);

    // From here on tagged records exist, and the same kind of request that gave scopeIndex above
    // now settles on the tagged part of the index.
    Tag({1, 4});
    CMultipleEntryScope scope(doc.m_pByName, entries[2], 1);
    EXPECT_EQ(scope.m_nScope, CMultipleEntryScope::scopeIndexTagged);
    CStringArray texts;
    CArray<int, int> codes;
    scope.MakeChoices(texts, codes);
    ASSERT_EQ(codes.GetSize(), 5);
    EXPECT_EQ(texts[0], "The currently selected Cavy, only (Cavy 2)");
    EXPECT_EQ(texts[1], "Tag matched Cavies currently listed (in the index 'By Name') (2)");
    EXPECT_EQ(texts[2], "All Cavies in the current index ('By Name' - 12)");
    EXPECT_EQ(texts[3], "Tag matched Cavies in the current database (2)");
    EXPECT_EQ(texts[4], "All Cavies in the current database (12)");

    CMultipleEntryScope plain(doc.m_pByName, ENTRY_NONE, 4, TRUE, FALSE, FALSE);
    // The arrays still hold the five earlier choices. Finding the tagged choice at position 0,
    // where the selected record stood before, shows that they are refilled and not appended to.
    plain.MakeChoices(texts, codes);
    EXPECT_EQ(codes[0], CMultipleEntryScope::scopeIndexTagged);
    EXPECT_EQ(texts[1], "Cavies in the current index ('By Name')");
}

TEST_F(BulkChangeTest, APassChangesExactlyTheRecordsOfEachScope)
{
    Tag({1, 4});
    CRegMap map;
    for (int i : {3, 5, 7})
        map.Set(entries[size_t(i)]);
    CSmartEntNoArray list;
    for (int i : {0, 9})
        list.Add(entries[size_t(i)]);
    // Expected counts follow from the setup: positions 1 and 4 are tagged, the map holds 3, 5 and
    // 7, the list holds 0 and 9, and the selected record is position 2.
    struct {
        int code;
        size_t changed;
    } cases[] = {
        {CMultipleEntryScope::scopeSelected, 1}, {CMultipleEntryScope::scopeIndexTagged, 2},
        {CMultipleEntryScope::scopeIndex, 12},   {CMultipleEntryScope::scopeTagged, 2},
        {CMultipleEntryScope::scopeAll, 12},     {CMultipleEntryScope::scopeMap, 3},
        {CMultipleEntryScope::scopeList, 2},
    };
    for (const auto& c : cases) {
        // Every name back to its first spelling, then upper case over the scope.
        doc.BeginEntChanges(0);
        // Without this reset a later scope would meet names already in upper case, which do not
        // count as changed, and its number would come out too low.
        for (size_t i = 0; i < entries.size(); ++i) {
            CEnt* e = reg.BeginEditEnt(entries[i]);
            CString name;
            name.Format("Cavy %d", int(i));
            e->SetTextFieldVal(TK_NAME, name);
            reg.StoreEditedEnt(e);
        }
        doc.EndEntChanges(1, 0, 0);
        CMultipleEntryScope scope(doc.m_pByName, entries[2], c.code);
        if (c.code == CMultipleEntryScope::scopeMap)
            scope.SetMap(&map);
        else if (c.code == CMultipleEntryScope::scopeList)
            scope.SetList(&list);
        // The constructor may settle on another scope than the one asked for, so this is checked
        // before the count is trusted to belong to c.code.
        ASSERT_EQ(scope.m_nScope, c.code);
        CEntIterator it = scope.MakeIterator();
        CChangeCaseChange upper(reg, TK_NAME, 1);
        CMessageBoxScript script({IDOK});
        EXPECT_EQ(RunBulkChange(reg, it, upper, nullptr).size(), c.changed) << c.code;
    }
    // A bitmap or list scope that was never given one holds no records.
    for (int code : {int(CMultipleEntryScope::scopeMap), int(CMultipleEntryScope::scopeList)}) {
        CMultipleEntryScope scope(doc.m_pByName, entries[2], code);
        EXPECT_EQ(scope.MakeIterator().First(), ENTRY_NONE) << code;
    }
}

TEST_F(BulkChangeTest, CountsAreGroupedInTheChoices)
{
    doc.BeginEntChanges(0);
    // Adds 1222 records to the 12 from SetUp, 1234 in all, enough to need a thousands separator.
    for (int i = 12; i < 1234; ++i) {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, CString("Cavy ") + CString(std::to_string(i).c_str()));
        reg.AddNewEnt(e);
    }
    doc.EndEntChanges(1, 0, 0);
    CStringArray texts;
    CArray<int, int> codes;
    CMultipleEntryScope(doc.m_pByName, ENTRY_NONE, 1).MakeChoices(texts, codes);
    EXPECT_EQ(texts[0], "All Cavies in the current index ('By Name' - 1,234)");
}

TEST_F(BulkChangeTest, OptionsTextsFallBackToTheDefaults)
{
    SChangeCaseOptions c;
    c.m_nField = TK_CAGE;
    c.m_nCase = 4;
    SChangeCaseOptions back;
    back.FromText(c.ToText());
    EXPECT_EQ(back.m_nField, TK_CAGE);
    EXPECT_EQ(back.m_nCase, 4);
    STransferOptions t{TK_NAME, TK_CAGE, TRUE, FALSE};
    STransferOptions tb;
    tb.FromText(t.ToText());
    EXPECT_EQ(tb.ToText(), t.ToText());
    // When the loop starts, back still holds TK_CAGE and case 4 from the round trip, so a text
    // that cannot be read has to reset both members and not just leave them alone.
    for (const char* bad : {"", "a,1", "junk"}) {
        back.FromText(bad);
        EXPECT_EQ(back.m_nField, 0);
        EXPECT_EQ(back.m_nCase, 1);
    }
    c.m_nCase = 6;  // out of range
    back.FromText(c.ToText());
    EXPECT_EQ(back.m_nCase, 1);
    t.m_nSource = 481;
    tb.FromText(t.ToText());
    EXPECT_EQ(tb.m_nSource, 0);
}

TEST_F(BulkChangeTest, ChangeCaseTrimsAndAsksBeforeEmptyingARequiredField)
{
    CEnt* e = reg.BeginEditEnt(entries[1]);
    e->SetTextFieldVal(TK_CAGE, "  abc ");
    reg.StoreEditedEnt(e);
    CChangeCaseChange upper(reg, TK_CAGE, 1);
    CEntIterator all = CEntIterator::All(&reg);
    {
        CMessageBoxScript script({IDOK});
        const std::vector<int> changed = RunBulkChange(reg, all, upper, nullptr);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        // Only the eight records with a cage count; the four without one have nothing to convert.
        EXPECT_EQ(script.GetAsked()[0].text, "8 records were changed.");
        EXPECT_EQ(changed.size(), 8u);
    }
    EXPECT_EQ(Text(entries[1], TK_CAGE), "ABC");
    EXPECT_EQ(Text(entries[2], TK_CAGE), "PEN B");
    EXPECT_FALSE(IsSet(entries[0], TK_CAGE));

    // A name of spaces would become empty: No to the question undoes the whole pass.
    e = reg.BeginEditEnt(entries[5]);
    e->SetTextFieldVal(TK_NAME, "   ");
    reg.StoreEditedEnt(e);
    CChangeCaseChange lower(reg, TK_NAME, 2);
    // IDNO answers the question about the blank name and IDOK closes the message that the
    // operation was cancelled.
    CMessageBoxScript script({IDNO, IDOK});
    EXPECT_TRUE(RunBulkChange(reg, all, lower, nullptr).empty());
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("'   ' because the Name field is a non-null field"), -1);
    EXPECT_EQ(script.GetAsked()[1].text, "Change case operation cancelled.");
    // Record 0 would be "cavy 0" had the lower-casing of the other records been kept.
    EXPECT_EQ(Text(entries[0], TK_NAME), "Cavy 0");
}

TEST_F(BulkChangeTest, FindReplaceOverTaggedScopeChangesExactlyTheMatchesAndUndoesOnCancel)
{
    Tag({0, 1, 2, 3});
    CTextFieldReplaceData replace(TK_CAGE);
    replace.m_nFindCondition = fcond_specific;
    replace.SetFind(4, "pen a");  // exact, case ignored
    replace.m_strNewValue = "run 1";
    CFindReplaceChange change(reg, replace);
    CEntIterator tagged = CEntIterator::Index(doc.m_pByName, TRUE);
    {
        CMessageBoxScript script({IDOK});
        // Of the tagged positions 0 to 3, only 1 has "pen a": 2 has "pen b", and 0 and 3 have no
        // cage.
        EXPECT_EQ(RunBulkChange(reg, tagged, change, nullptr), (std::vector<int>{entries[1]}));
    }
    EXPECT_EQ(Text(entries[1], TK_CAGE), "run 1");
    EXPECT_EQ(Text(entries[5], TK_CAGE), "pen a");  // not tagged

    // Cancel in the progress display after some records rolls every one back.
    CEntIterator all = CEntIterator::All(&reg);
    SetProgressDisplayFactory([] { return std::make_unique<CCancellingProgress>(9, &lastProgress); });
    // The change object was built from replace before these edits, and the pass below relies on it
    // seeing them. With the old exact search only 5, 7 and 11 would still match, never six
    // records. So replace must also outlive change.
    replace.SetFind(4, "pen");
    replace.m_nFindCondition = fcond_any;
    replace.m_strNewValue = "gone";
    CMessageBoxScript script({IDOK});
    EXPECT_TRUE(RunBulkChange(reg, all, change, nullptr).empty());
    // Fits a cancel at the ninth record: among positions 0 to 8, those with a cage are 1, 2, 4, 5,
    // 7 and 8, which makes six. Records without a cage are passed over even by fcond_any.
    EXPECT_EQ(lastProgress, "6 records changed");
    EXPECT_EQ(script.GetAsked().back().text, "Find+Replace operation cancelled.");
    EXPECT_EQ(Text(entries[1], TK_CAGE), "run 1");
    EXPECT_EQ(Text(entries[2], TK_CAGE), "pen b");
    EXPECT_FALSE(IsSet(entries[0], TK_CAGE));
}

TEST_F(BulkChangeTest, FindReplaceLooksAtMissingValuesOnlyForNotSet)
{
    CTextFieldReplaceData replace(TK_CAGE);
    replace.m_nFindCondition = fcond_notset;
    replace.m_strNewValue = "new pen";
    CFindReplaceChange change(reg, replace);
    CEntIterator all = CEntIterator::All(&reg);
    CMessageBoxScript script({IDOK});
    // The four are positions 0, 3, 6 and 9, the ones SetUp left without a cage.
    EXPECT_EQ(RunBulkChange(reg, all, change, nullptr).size(), 4u);
    EXPECT_EQ(Text(entries[3], TK_CAGE), "new pen");
    EXPECT_EQ(Text(entries[1], TK_CAGE), "pen a");
}

TEST_F(BulkChangeTest, ARecordThatWouldNoLongerBeUniqueIsAskedAbout)
{
    CTextFieldReplaceData replace(TK_NAME);
    replace.m_nFindCondition = fcond_specific;
    replace.SetFind(4, "Cavy 3");
    replace.m_strNewValue = "Cavy 4";
    CFindReplaceChange change(reg, replace);
    CEntIterator all = CEntIterator::All(&reg);
    // IDYES lets the pass go on without the refused record, where IDNO would cancel it; IDOK then
    // closes the closing count, which is 0 because "Cavy 3" was the only match.
    CMessageBoxScript script({IDYES, IDOK});
    EXPECT_TRUE(RunBulkChange(reg, all, change, nullptr).empty());
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("'Cavy 3' because this Find+Replace operation would result"), -1);
    EXPECT_EQ(script.GetAsked()[1].text, "0 records were changed.");
    EXPECT_EQ(Text(entries[3], TK_NAME), "Cavy 3");
}

TEST_F(BulkChangeTest, TransferHonoursOnlyIfEmptyCopyAndARequiredSource)
{
    CEnt* e = reg.BeginEditEnt(entries[1]);
    e->SetTextFieldVal(g_str_u1, "kept");
    reg.StoreEditedEnt(e);
    CEntIterator all = CEntIterator::All(&reg);
    // The two flags ask for a move rather than a copy, and for a destination that already has a
    // value to be left alone.
    STransferOptions options{TK_CAGE, g_str_u1, FALSE, FALSE};
    CTransferChange move(reg, options);
    {
        CMessageBoxScript script({IDOK});
        // Eight cages; the record whose user field has a value is left and not counted.
        EXPECT_EQ(RunBulkChange(reg, all, move, nullptr).size(), 7u);
    }
    EXPECT_EQ(Text(entries[1], g_str_u1), "kept");
    // A record that is skipped keeps its source value too; the source is emptied only where the
    // value was really moved, as for record 2 below.
    EXPECT_EQ(Text(entries[1], TK_CAGE), "pen a");
    EXPECT_EQ(Text(entries[2], g_str_u1), "pen b");
    EXPECT_FALSE(IsSet(entries[2], TK_CAGE));

    // The name is required: it is copied even when a transfer is asked for.
    STransferOptions fromName{TK_NAME, TK_CAGE, FALSE, TRUE};
    CTransferChange copy(reg, fromName);
    CMessageBoxScript script({IDOK});
    // All 12 count because the last flag now allows overwriting: record 1 still has "pen a" from
    // the pass above and gets its name instead.
    EXPECT_EQ(RunBulkChange(reg, all, copy, nullptr).size(), 12u);
    EXPECT_EQ(Text(entries[4], TK_CAGE), "Cavy 4");
    EXPECT_EQ(Text(entries[4], TK_NAME), "Cavy 4");
}

TEST_F(BulkChangeTest, TransferFieldListsKeepToOneValueKind)
{
    CFieldArray sources, destinations;
    GetTransferSourceFields(reg, sources);
    EXPECT_TRUE(sources.Contains(TK_CAGE));
    EXPECT_FALSE(sources.Contains(TK_PARENT));
    EXPECT_FALSE(sources.Contains(g_strmulti_history));
    GetTransferDestinationFields(reg, TK_DATE, destinations);
    // A field is not offered as its own destination, and a text field such as the cage cannot take
    // a date. The last check makes sure that other date fields remain.
    EXPECT_FALSE(destinations.Contains(TK_DATE));
    EXPECT_FALSE(destinations.Contains(TK_CAGE));
    EXPECT_GT(destinations.GetSize(), 0);
}

// Past 1000 changed records (200 on a machine of little memory) a window says that the indexes
// are being brought up to date while the change batch ends, once the progress window is closed.
TEST_F(BulkChangeTest, ManyChangesShowTheIndexUpdateWait)
{
    doc.BeginEntChanges(0);
    // Adds 189 records to the 12 from SetUp, 201 in all: one past the limit of 200 for little
    // memory and far below 1000.
    for (int i = 12; i < 201; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        name.Format("Cavy %d", i);
        e->SetTextFieldVal(TK_NAME, name);
        reg.AddNewEnt(e);
    }
    doc.EndEntChanges(1, 0, 0);
    std::vector<CString> log;
    // The factory keeps a reference to the local log, so no pass may run with it once this test
    // has returned; TearDown removes it.
    SetProgressDisplayFactory([&log] { return std::make_unique<CRecordingProgress>(&log); });
    auto run = [&](int nMemoryClass, int nCase) {
        SetMachineMemoryClassOverride(nMemoryClass);
        log.clear();
        CChangeCaseChange change(reg, TK_NAME, nCase);
        CEntIterator all = CEntIterator::All(&reg);
        CMessageBoxScript script({IDOK});
        return RunBulkChange(reg, all, change, nullptr).size();
    };
    const std::vector<CString> progressOnly{"opened Changing Case...", "closed Changing Case..."};
    // The order matters: the wait window may open only after the progress window has closed.
    std::vector<CString> withWait = progressOnly;
    withWait.push_back("opened Please wait - updating indexes...");
    withWait.push_back("closed Please wait - updating indexes...");

    // The runs build on each other. Each must find the names in the other case, or fewer than 201
    // records would count as changed.
    EXPECT_EQ(201u, run(1, 1));  // UPPERCASE
    EXPECT_EQ(withWait, log);
    EXPECT_EQ(201u, run(4, 2));  // lowercase, with memory to spare
    EXPECT_EQ(progressOnly, log);
    CEnt* e = reg.BeginEditEnt(entries[0]);
    // All names are in lower case after the second run. Putting this one in upper case beforehand
    // leaves exactly 200 to change, and 200 is not past the limit, so no wait window is expected.
    e->SetTextFieldVal(TK_NAME, "CAVY 0");
    reg.StoreEditedEnt(e);
    EXPECT_EQ(200u, run(1, 1));
    EXPECT_EQ(progressOnly, log);
    // TearDown does not undo the memory class, so it is done here. The checks above use EXPECT,
    // which carries on after a failure; an ASSERT that failed would leave the test before this
    // line.
    SetMachineMemoryClassOverride(-1);
}
