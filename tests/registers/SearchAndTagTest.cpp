/*
 * Checks the search that tags records: the question before a long search, the tagging and its
 * summary, and the range of index positions worth searching. GetMatchRange narrows a sorted index
 * to a first and last position, both included, and first greater than last means that nothing can
 * match. The last test runs each search on two indexes with the same order, one with stored keys
 * and one without, and expects the same range from both.
 */
#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"

#include "database/EntMatchData.h"
#include "database/EntSearch.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

TEST(SearchAndTag, LongSearchQuestion)
{
    CMessageBoxScript script;
    // The limit is inclusive: 2,000 records are searched without a question, 2,001 are not.
    EXPECT_TRUE(ConfirmLengthySearch(2000));
    EXPECT_TRUE(script.GetAsked().empty());

    script.Answer(IDYES);
    EXPECT_TRUE(ConfirmLengthySearch(2001));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("searching up to 2,001 records"), -1);

    // No ends the search whatever answer is stored for the prompt.
    SetMessageBoxSetting("WarnOnLengthySearch", TRUE, 0);
    script.Answer(IDNO);
    EXPECT_FALSE(ConfirmLengthySearch(5000));
    // Switched off with Yes as its answer: no question, the search goes on.
    SetMessageBoxSetting("WarnOnLengthySearch", FALSE, IDYES);
    EXPECT_TRUE(ConfirmLengthySearch(5000));
    // The count runs over the whole test: one question for 2,001 records and one for the first
    // 5,000. The call with the prompt switched off adds none.
    EXPECT_EQ(script.GetAsked().size(), 2u);
    // The stored answers are not tied to this test's objects, so they are put back before other
    // tests rely on the defaults.
    ResetMessageBoxSettings();
}

TEST(SearchAndTag, TagsTheMatchesOfAnIndex)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CRegIndex index(reg);
    for (int i = 0; i < 6; ++i) {
        CEnt* e = reg->NewEnt();
        // Entries 0, 2 and 4 link to entry 0 and the odd ones have no link, so the search below
        // matches three of the six.
        e->SetRefOrNull(TK_PARENT, i % 2 == 0 ? 0 : ENTRY_NONE);
        index.m_entries.Add(e->GetEntryNo());
        reg->AddNewEnt(e);
    }
    CEntMatchData search;
    search.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_specific, 0));
    std::set<int> tagged = {2};
    // Returns TRUE only if the entry was not tagged before, which is how changed records are told
    // from those already tagged.
    auto tag = [&](int entry) { return BOOL(tagged.insert(entry).second); };
    CSearchAndTagResult result;
    EXPECT_EQ(SearchAndTagIndex(index, search, nullptr, tag, result), sat_tagged);
    // Of the matches 0, 2 and 4, entry 2 was tagged at the start, which leaves two to change. The
    // summary counts both sorts: 2 + 1 = 3.
    EXPECT_EQ(result.m_nChanged, 2);
    EXPECT_EQ(result.m_nAlready, 1);
    EXPECT_EQ(FormatSearchAndTagResult(result, "Cavy", "Cavies"),
              "3 Cavies tagged. (1 were already tagged; 2 changed).");
    // Everything tagged already: nothing changed.
    EXPECT_EQ(SearchAndTagIndex(index, search, nullptr, tag, result), sat_nothing);
    // Declining the tag question stops before anything is tagged.
    EXPECT_EQ(SearchAndTagIndex(
                  index, search, [] { return FALSE; }, tag, result),
              sat_cancelled);

    // With one record the singular name is used, and with none tagged before the part in brackets
    // is left out.
    CSearchAndTagResult one;
    one.m_nChanged = 1;
    EXPECT_EQ(FormatSearchAndTagResult(one, "Cavy", "Cavies"), "1 Cavy tagged.");
}

TEST(SearchAndTag, TheRangeSearchedNarrowsByEachConditionOnTheFirstSortKey)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    for (int i = 0; i < 10; ++i) {
        CEnt* e = reg->NewEnt();
        // Values fall as entries rise, so sorting has to reverse the records. In the sorted index
        // position p then holds value p, and the expected ranges below can be read as values.
        e->SetIntFieldVal(TK_COUNT, 9 - i);
        reg->AddNewEnt(e);
    }
    CRegIndex index(reg);
    index.m_matchData.m_nMode = 1;
    index.m_compareData.AddKey(reg->NewFieldCompareData(TK_COUNT, 0));
    index.Rebuild();
    ASSERT_EQ(index.GetCount(), 10);
    auto count = [](int nOperator, int nValue) {
        // Made with new and handed to AddCondition by the loop below, so each case needs
        // conditions of its own.
        auto* p = new CIntFieldMatchData(TK_COUNT, fcond_specific);
        p->m_nOperator = nOperator;
        p->m_nValue = nValue;
        return p;
    };
    struct Case {
        int mode;
        // In mode 0 the ranges are intersected: "not less than 3" gives 3 to 9, "not greater than
        // 6" gives 0 to 6, and together they leave 3 to 6. In mode 1 a record may meet either
        // condition, so neither end can be cut off.
        std::vector<std::pair<int, int>> conditions;
        int first, last;
    } cases[] = {
        {0, {{fcmp_notless, 3}, {fcmp_notgreater, 6}}, 3, 6},  // every condition narrows
        {1, {{fcmp_notless, 3}, {fcmp_notgreater, 6}}, 0, 9},  // relaxed: any record may match
        {1, {{fcmp_notless, 3}}, 3, 9},                        // one condition, either mode
        {0, {{fcmp_greater, 20}}, 10, 9},                      // no value qualifies: empty
        {0, {{fcmp_notless, 7}, {fcmp_less, 2}}, 7, 1},        // ranges that do not meet: empty
    };
    for (const Case& c : cases) {
        CEntMatchData search;
        search.m_nMode = c.mode;
        for (const auto& [op, value] : c.conditions)
            search.AddCondition(count(op, value));
        // No real position is -5, so a call that leaves these untouched fails in the empty cases
        // as well as the others.
        int first = -5, last = -5;
        index.GetMatchRange(search, first, last);
        // For an empty range only the order of the two ends counts, not their exact values.
        if (c.first > c.last) {
            EXPECT_GT(first, last) << c.mode << " " << c.conditions.size();
        } else {
            EXPECT_EQ(first, c.first) << c.mode << " " << c.conditions.size();
            EXPECT_EQ(last, c.last) << c.mode << " " << c.conditions.size();
        }
    }
}

TEST(SearchAndTag, TheKeysKeptBesideAnIndexNarrowItAsTheValuesDo)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    const char* names[] = {"Apricot", "apricot pie", "Apr", "Émile", "emily", "", "Zebedee", "ap", "Bramble", nullptr};
    for (const char* name : names) {
        CEnt* e = reg->NewEnt();
        if (name)
            e->SetTextOrNull(TK_NAME, name);  // the last record has no name
        reg->AddNewEnt(e);
    }
    // Whole texts and beginnings, with patterns before, among and after the names, in both
    // directions: the keys must give the range the values give.
    const char* patterns[] = {"apr", "APRICOT", "a", "", "em", "Emile", "zz", "B", "0"};
    for (BOOL bAscending : {TRUE, FALSE}) {
        CRegIndex index(reg);
        index.m_matchData.m_nMode = 1;
        CFieldCompareData* pKey = reg->NewFieldCompareData(TK_NAME, 0);
        pKey->SetAscending(bAscending);
        index.m_compareData.AddKey(pKey);
        index.Rebuild();
        // Without keys both searches below would read the values, and comparing them would prove
        // nothing.
        ASSERT_TRUE(index.HasKeys());
        for (const char* pattern : patterns) {
            for (UINT kind : {UINT(MT_EXACT), UINT(MT_LEFT)}) {
                CEntMatchData search;
                auto* p = new CTextFieldMatchData(TK_NAME, fcond_specific);
                p->m_strPattern = pattern;
                // Case is ignored for both kinds: "apr" as a beginning matches "Apricot", "apricot
                // pie" and "Apr", but as a whole text only "Apr".
                p->m_nFlags = kind | MT_NOCASE;
                search.AddCondition(p);
                int first = -5, last = -5;
                index.GetMatchRange(search, first, last);
                // The same search with the keys dropped reads the records' values.
                CRegIndex byValues(reg);
                byValues.m_matchData.m_nMode = 1;
                byValues.m_compareData.CopyFrom(index.m_compareData);
                // The entries are copied in their sorted order instead of being rebuilt, which
                // leaves this index without keys. Equal positions then mean equal records, so the
                // two ranges can be compared directly.
                byValues.m_entries.Assign(index.m_entries.ToVector());
                ASSERT_FALSE(byValues.HasKeys());
                int firstByValues = -5, lastByValues = -5;
                byValues.GetMatchRange(search, firstByValues, lastByValues);
                const CString what = CString(pattern) + (kind == MT_LEFT ? " (start)" : " (whole)") +
                                     (bAscending ? " ascending" : " descending");
                // Both ends must agree exactly, even for a pattern that matches no record.
                EXPECT_EQ(first, firstByValues) << what.GetString();
                EXPECT_EQ(last, lastByValues) << what.GetString();
                // Every record of the range meets the condition and none outside it does.
                for (int pos = 0; pos < index.GetCount(); ++pos)
                    EXPECT_EQ(search.Matches(*reg->GetEnt(index.GetEntryAt(pos)), nullptr) != FALSE,
                              pos >= first && pos <= last)
                        << what.GetString() << " at " << pos;
            }
        }
    }
}
