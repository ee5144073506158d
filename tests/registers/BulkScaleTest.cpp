// On 200,000 records: a saved search and a field-match search find the records a direct scan
// finds, and find and replace over the tagged records changes exactly the matching ones and
// undoes every change when cancelled.
#include "platform/base/MessageBox.h"

#include "foundation/CharTables.h"
#include "foundation/ProgressDisplay.h"

#include "database/RegDocBatch.h"
#include "database/SavedSearch.h"
#include "fields/TextFieldVal.h"
#include "registers/BulkChange.h"

#include "tests/registers/EditFixture.h"
#include "tests/support/CancellingProgress.h"

#include <gtest/gtest.h>

namespace {
constexpr int kRecords = 200000;

CString NameOf(int i)
{
    CString s;
    s.Format("Cavy %d of pen %d", i, i % 97);
    return s;
}

// The entries whose name holds the text, by a scan of every record.
std::vector<int> Scan(CReg& reg, const CString& text)
{
    std::vector<int> out;
    for (int e = 0; e < kRecords; ++e)
        if (reg.GetEnt(e)->GetTextFieldVal(TK_NAME).Find(text) >= 0)
            out.push_back(e);
    reg.TrimResidentEnts(TRUE);
    return out;
}

std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}
}  // namespace

TEST(BulkScaleTest, SearchesMatchAScanAndFindReplaceOverTaggedRecordsUndoesOnCancel)
{
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
    CRegIndex* pByName = AddTestIndex(reg, "byname", sortkind_deferred, {{TK_NAME, TRUE}});
    {
        CRegDocBatch batch(&doc);
        for (int i = 0; i < kRecords; ++i) {
            CEnt* e = reg.NewEnt();
            e->SetTextFieldVal(TK_NAME, NameOf(i));
            reg.AddNewEnt(e);
        }
        batch.Commit();
    }
    ASSERT_EQ(pByName->GetCount(), kRecords);
    const std::vector<int> expected = Scan(reg, "of pen 42");
    ASSERT_GT(expected.size(), 2000u);

    // A saved search, run as the register's results index from the name index.
    auto* pSearch = new CSavedSearch;
    pSearch->m_strName = "Pen 42";
    auto* pCondition = new CTextFieldMatchData(TK_NAME, fcond_specific);
    pCondition->m_nFlags = MT_RIGHT;
    pCondition->m_strPattern = "of pen 42";
    pSearch->m_matchData.AddCondition(pCondition);
    reg.m_savedSearches[0].Add(pSearch);
    CRegIndex results(&reg);
    results.SetSortAndSearch(nullptr, &pSearch->m_matchData, pByName);
    std::vector<int> found;
    for (int i = 0; i < results.GetCount(); ++i)
        found.push_back(results.GetEntryAt(i));
    EXPECT_EQ(Sorted(found), expected);

    // The field-match search of the Find dialog, found one after another from the top.
    std::unique_ptr<CFieldMatchData> pFind(reg.NewMatchDataForField(TK_NAME));
    ASSERT_TRUE(pFind);
    auto& text = dynamic_cast<CTextFieldMatchData&>(*pFind);
    text.m_nCondition = fcond_specific;
    text.m_nFlags = MT_CONTAINS;
    text.m_strPattern = "of pen 42";
    CEntMatchData find;
    find.AddCondition(pFind.release());
    found.clear();
    for (int pos = pByName->FindMatch(find, 0, ENTRY_NONE); pos >= 0;
         pos = pByName->FindMatch(find, pos + 1, ENTRY_NONE))
        found.push_back(pByName->GetEntryAt(pos));
    EXPECT_EQ(Sorted(found), expected);

    // Tag every tenth record; replace "pen" by "run" in the tagged records of pen 42.
    for (int e = 0; e < kRecords; e += 10)
        reg.UpdateEntTagBits(e, 1, 0, FALSE);
    reg.SetTagMatchPattern(1, 0);
    pByName->BuildTaggedVector();
    CTextFieldReplaceData replace(TK_NAME);
    replace.m_nFindCondition = fcond_specific;
    replace.SetFind(MT_RIGHT, "of pen 42");
    replace.m_nReplaceMode = 1;
    replace.m_strReplacement = "of run 42";
    CFindReplaceChange change(reg, replace);
    std::vector<int> tagged;
    for (int e : expected)
        if (e % 10 == 0)
            tagged.push_back(e);

    // Cancelled half-way: nothing changed.
    SetProgressDisplayFactory([] { return std::make_unique<CCancellingProgress>(kRecords / 20); });
    {
        CMessageBoxScript boxes({IDOK});
        CEntIterator scope = CEntIterator::Index(pByName, TRUE);
        EXPECT_TRUE(RunBulkChange(reg, scope, change, nullptr).empty());
        EXPECT_STREQ(boxes.GetAsked().back().text, "Find+Replace operation cancelled.");
    }
    SetProgressDisplayFactory(nullptr);
    EXPECT_EQ(Scan(reg, "of pen 42"), expected);
    EXPECT_TRUE(Scan(reg, "of run").empty());

    CMessageBoxScript boxes({IDOK});
    CEntIterator scope = CEntIterator::Index(pByName, TRUE);
    EXPECT_EQ(Sorted(RunBulkChange(reg, scope, change, nullptr)), tagged);
    EXPECT_EQ(Scan(reg, "of run 42"), tagged);
    EXPECT_EQ(pByName->GetCount(), kRecords);
}
