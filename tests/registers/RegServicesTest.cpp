/*
 * Checks the services a register offers on records in memory: walking them, tagging them, keeping
 * and choosing indexes, and selecting the fields to search. The fixture gives each test a fresh
 * document with six records, where record i is named Ni and has the count i, so expected orders
 * and matches can be read off the entry numbers. Tags set through the register show up in its
 * match map and in the index's tagged walks. Prompts are answered by a message box script, which
 * must exist before the call that asks.
 */
#include "platform/base/MessageBox.h"

#include "fields/IntFieldVal.h"
#include "registers/EntIterator.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
// The iterator is taken by value, so a temporary from one of the factory functions can be passed
// in. First sets the direction, Next keeps to it, and ENTRY_NONE ends the walk.
std::vector<int> Walk(CEntIterator it, BOOL bReverse = FALSE)
{
    std::vector<int> v;
    for (int e = it.First(bReverse); e != ENTRY_NONE; e = it.Next())
        v.push_back(e);
    return v;
}

class RegServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The index is added while the register is empty, so it must take in each record as it is
        // added.
        byCount = AddTestIndex(reg, "bycount", sortkind_deferred, {{TK_COUNT, FALSE}});
        for (int i = 0; i < 6; ++i) {
            CString name;
            name.Format("N%d", i);
            AddRecord(reg, name, i);
        }
    }
    CEditTestDoc doc;
    // Bound to a register of doc, so doc has to be declared before it.
    CReg& reg = doc.Reg();
    CRegIndex* byCount = nullptr;
};
}  // namespace

TEST_F(RegServicesTest, IteratorsWalkTheirRecords)
{
    reg.UpdateEntTagBits(1, 1, 0, TRUE);
    reg.UpdateEntTagBits(4, 1, 0, TRUE);
    EXPECT_EQ(Walk(CEntIterator::One(&reg, 3)), std::vector<int>{3});
    // A forward walk of this index gives the highest count first; the reverse walk starts at count
    // 0.
    EXPECT_EQ(Walk(CEntIterator::Index(byCount, FALSE)), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(Walk(CEntIterator::Index(byCount, FALSE), TRUE), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Walk(CEntIterator::Index(byCount, TRUE)), (std::vector<int>{4, 1}));
    EXPECT_EQ(Walk(CEntIterator::Index(byCount, TRUE), TRUE), (std::vector<int>{1, 4}));
    // Although it is handed the index, this walk goes up the entry numbers, while the index's own
    // tagged walk gives 4 before 1.
    EXPECT_EQ(Walk(CEntIterator::Tagged(&reg, byCount)), (std::vector<int>{1, 4}));
    EXPECT_EQ(Walk(CEntIterator::All(&reg)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    CRegMap map;
    map.Set(2);
    // No record 40 exists: the walk hands out the map's entries without looking for records behind
    // them.
    map.Set(40);
    EXPECT_EQ(Walk(CEntIterator::Map(&reg, &map)), (std::vector<int>{2, 40}));
    CSmartEntNoArray list;
    // Added out of order, since a list is walked in its own order and is not sorted.
    list.Add(5);
    list.Add(0);
    EXPECT_EQ(Walk(CEntIterator::List(&reg, &list)), (std::vector<int>{5, 0}));
    EXPECT_EQ(CEntIterator::Index(byCount, TRUE).GetCount(), 2);
    EXPECT_EQ(CEntIterator::All(&reg).GetCount(), 6);
    // Without tag caches the tagged walks give nothing.
    byCount->m_bTagCachesEnabled = FALSE;
    EXPECT_TRUE(Walk(CEntIterator::Index(byCount, TRUE)).empty());
    EXPECT_TRUE(Walk(CEntIterator::Tagged(&reg, byCount)).empty());
}

TEST_F(RegServicesTest, TagBitsAndTheMatchPattern)
{
    // The third argument picks the operation: 0 sets the bits, 1 clears them and 2 flips them. The
    // result tells whether anything changed.
    EXPECT_TRUE(reg.UpdateEntTagBits(2, 0x3, 0, TRUE));
    EXPECT_FALSE(reg.UpdateEntTagBits(2, 0x1, 0, TRUE));  // already set
    EXPECT_TRUE(reg.m_tagMatched.IsSet(2));
    // Mode 0 asks for every bit of the pattern. Record 2 has 0x3 and matches; flipping 0x2 below
    // leaves it 0x1, which no longer does.
    reg.SetTagMatchPattern(0x3, 0);
    EXPECT_TRUE(reg.m_tagMatched.IsSet(2));
    reg.UpdateEntTagBits(2, 0x2, 2, TRUE);  // toggled off
    EXPECT_FALSE(reg.m_tagMatched.IsSet(2));
    // Mode 1 is content with one shared bit, so 0x1 matches again. A new pattern takes effect on
    // the match map at once, without any change to the tags.
    reg.SetTagMatchPattern(0xF00000FF, 1);
    EXPECT_TRUE(reg.m_tagMatched.IsSet(2));
    CSmartEntNoArray many;
    for (int e = 0; e < 6; ++e)
        many.Add(e);
    EXPECT_TRUE(reg.UpdateTagBitsOfList(many, 0x10, 0));
    EXPECT_EQ(reg.CountTagged(0x10), 6);
    EXPECT_EQ(byCount->CountTagged(), 6);
    // Record 2 holds 0x11 by now and the others 0x10, so clearing 0x11 leaves no record tagged.
    EXPECT_TRUE(reg.UpdateTagBitsOfAll(0x11, 1));
    EXPECT_EQ(reg.CountTagged(0xFF), 0);
    EXPECT_EQ(byCount->FindFirstTagged(), -1);
}

TEST_F(RegServicesTest, IndexServices)
{
    auto* byName = new CRegIndex(&reg);
    byName->m_strName = "byname";
    byName->m_strTitle = "By Name";
    byName->m_matchData.m_nMode = 1;
    byName->m_compareData.AddKey(reg.NewFieldCompareData(TK_NAME, 1));
    // Cleared first, so that the modified state seen below comes from AddIndex.
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(reg.AddIndex(byName, 0), 1);
    // An index added late is filled from the records already there.
    EXPECT_EQ(byName->GetCount(), 6);
    EXPECT_TRUE(doc.IsModified());
    byCount->m_strTitle = "By Count";
    // Titles are compared without regard to case, so "by count" collides with "By Count".
    EXPECT_FALSE(reg.SetIndexTitle("byname", "by count"));  // another index has it
    EXPECT_FALSE(reg.SetIndexTitle("byname", ""));
    EXPECT_TRUE(reg.SetIndexTitle("byname", "Names"));
    EXPECT_EQ(byName->m_strTitle, "Names");

    // The best index for a search on the count is the one sorted by it.
    CEntMatchData search;
    auto* cond = new CIntFieldMatchData(TK_COUNT);
    cond->m_nCondition = fcond_specific;
    cond->m_nOperator = fcmp_equal;
    cond->m_nValue = 3;
    search.AddCondition(cond);
    int count = -1;
    EXPECT_EQ(reg.FindBestIndex(0, search, &count), byCount);
    EXPECT_EQ(count, 1);
    // FindMatch gives a position in the index and not an entry number, hence the comparison with
    // FindEnt.
    EXPECT_EQ(byCount->FindMatch(search, 0, ENTRY_NONE), byCount->FindEnt(3));
    // Naming record 3 as the last argument leaves it out, and it was the only match.
    EXPECT_EQ(byCount->FindMatch(search, 0, 3), -1);

    CEntCompareData order;
    cond->m_nOperator = fcmp_greater;
    reg.MakeSearchSortOrder(search, order);
    ASSERT_EQ(order.GetKeyCount(), 1);
    EXPECT_EQ(order.GetKey(0).GetField(), TK_COUNT);

    EXPECT_FALSE(reg.RemoveIndex("", TRUE));
    EXPECT_TRUE(reg.RemoveIndex("BYNAME", TRUE));
    EXPECT_EQ(reg.GetIndexCount(), 1);

    CRegIndexColItemArray cols;
    cols.Add(CRegIndexColItem(TK_COUNT));
    EXPECT_TRUE(reg.SetTypicalColumns(cols));
    // The same columns a second time are no change, so the result is FALSE.
    EXPECT_FALSE(reg.SetTypicalColumns(cols));
    CDWordArray fields;
    // The high word holds the record's own field and the low word the field read through a link,
    // with 0 for none.
    fields.Add(MAKELONG(0, TK_NAME));
    fields.Add(MAKELONG(1, TK_NAME));  // a text field with a linked field: dropped
    fields.Add(MAKELONG(TK_NAME, TK_PARENT));
    EXPECT_TRUE(reg.SetSimpleSearchFields(fields));
    CDWordArray kept;
    reg.GetSimpleSearchFields(kept);
    ASSERT_EQ(kept.GetSize(), 2);
    EXPECT_EQ(kept[0], DWORD(MAKELONG(0, TK_NAME)));
    EXPECT_EQ(kept[1], DWORD(MAKELONG(TK_NAME, TK_PARENT)));

    CMessageBoxScript script{IDNO};
    // The phrase is set into a sentence after "If you", so it has to begin with a verb in that
    // form.
    EXPECT_FALSE(reg.ConfirmDupDetectFieldChange(TK_NAME, "carry out a Find+Replace operation on this field"));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("If you carry out a Find+Replace operation on this field, it could"), -1);
}

// The simple search reads every text field of the kind but those the program keeps itself.
TEST(RegSearchFieldsTest, TheStampsAndTheHistoryAreNotSearchedAsText)
{
    CEditTestDoc doc(0);
    auto* pReg = new CReg;
    pReg->Init(&doc, &GetTestSheetKindConfig());
    // Unless the history is a text field of this kind, its absence from the search list below
    // would prove nothing.
    ASSERT_TRUE(GetTestSheetKindConfig().m_textFields.Contains(g_strmulti_history));
    CFieldArray texts;
    pReg->GetTextFieldsForSearch(texts);
    for (EField field : {TK_NAME, TK_NOTES, TK_CAGE, g_str_source, g_str_u1})
        EXPECT_TRUE(texts.Contains(field)) << field;
    for (EField field : kStampAndHistoryFields)
        EXPECT_FALSE(texts.Contains(field)) << field;
}
