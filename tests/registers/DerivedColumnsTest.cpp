/*
 * Checks which columns a register and its indexes derive, and in what order, along with a few
 * neighbouring register duties: pictures, idle trimming, document settings and record tags. The
 * fixture gives each of its tests a fresh document and register, so the columns, limits and
 * settings a test changes do not reach the next one. Column tests set up sort keys, search
 * conditions and column lists, run the derivation, then turn the result into a plain list of field
 * codes to compare. Order matters in these comparisons, not just membership.
 */
#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDocSettings.h"
#include "database/SavedSearch.h"
#include "fields/IntFieldVal.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
// A custom column has no field code to compare, so it is shown as -1; its place in the list is
// still checked.
std::vector<int> FieldsOf(const CRegIndexColItemArray& cols)
{
    std::vector<int> v;
    for (INT_PTR i = 0; i < cols.GetSize(); ++i)
        v.push_back(cols[i].IsCustom() ? -1 : static_cast<int>(cols[i].m_field));
    return v;
}

CIntFieldMatchData* CountAbove(int n)
{
    auto* cond = new CIntFieldMatchData(TK_COUNT);
    cond->m_nCondition = fcond_specific;
    cond->m_nOperator = fcmp_greater;
    cond->m_nValue = n;
    return cond;
}

class DerivedColumnsTest : public ::testing::Test {
protected:
    // Must stay above reg: members are initialised in declaration order, and reg is bound to a
    // register obtained from doc.
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
};

}  // namespace

TEST_F(DerivedColumnsTest, PredefinedColumnsByClass)
{
    CRegIndexColItemArray cols;
    reg.MakeColumnArray(cols, 0, 0);  // every class; the malformed text is skipped
    EXPECT_EQ(FieldsOf(cols), (std::vector<int>{TK_NAME, TK_COUNT, -1}));
    EXPECT_EQ(cols[0].m_strHeading, reg.GetFieldLabel(TK_NAME));
    EXPECT_EQ(cols[1].m_strHeading.Find('~'), -1);  // terms expanded
    EXPECT_EQ(cols[2].m_strHeading, CString("Both"));
    reg.MakeColumnArray(cols, 1, 1);
    // Limited to class 1, the two field columns drop out and only the custom one, headed "Both"
    // above, is left.
    EXPECT_EQ(FieldsOf(cols), std::vector<int>{-1});
}

TEST_F(DerivedColumnsTest, DisplayColumnsFromSortSearchTypicalExtraAndFixed)
{
    CEntCompareData order;
    order.AddKey(new CEditTestKey(TK_NAME));
    order.AddKey(new CEditTestKey(TK_CHILDREN));  // not a column field: dropped
    CEntMatchData search;
    search.AddCondition(CountAbove(3));
    CRegIndexColItemArray typical;
    typical.Add(CRegIndexColItem(TK_NAME));  // already taken
    typical.Add(CRegIndexColItem(TK_DATE));
    reg.SetTypicalColumns(typical);
    CRegIndexColItemArray extra;
    extra.Add(CRegIndexColItem(TK_FLAG));
    extra.Add(CRegIndexColItem::Custom("X", "<Name>"));

    CRegIndex index(&reg);
    index.m_fixedColumns.Add(CRegIndexColItem(TK_AMOUNT));
    index.m_excludedColumns.Add(CRegIndexColItem(TK_DATE));
    index.m_excludedColumns.Add(CRegIndexColItem(TK_FLAG));  // extra columns are never excluded

    CRegIndexColItemArray out;
    reg.MakeDisplayColumns(&order, &search, nullptr, &extra, FALSE, out);
    // Name comes from the sort key, count from the search condition, date from the typical
    // columns, then the two extras. Name is also typical but appears once.
    EXPECT_EQ(FieldsOf(out), (std::vector<int>{TK_NAME, TK_COUNT, TK_DATE, TK_FLAG, -1}));
    reg.MakeDisplayColumns(&order, &search, &index, &extra, FALSE, out);
    // The index takes out the typical date column, while flag stays because it came in as an
    // extra. The fixed amount column goes last.
    EXPECT_EQ(FieldsOf(out), (std::vector<int>{TK_NAME, TK_COUNT, TK_FLAG, -1, TK_AMOUNT}));
    reg.MakeDisplayColumns(&order, &search, &index, &extra, TRUE, out);
    // With TRUE the index's exclusions are not applied, so date returns; its fixed column is still
    // added.
    EXPECT_EQ(FieldsOf(out), (std::vector<int>{TK_NAME, TK_COUNT, TK_DATE, TK_FLAG, -1, TK_AMOUNT}));
    // A condition that matches a single value gives no column.
    CEntMatchData exact;
    auto* one = CountAbove(3);
    one->m_nOperator = fcmp_equal;
    exact.AddCondition(one);
    reg.MakeDisplayColumns(nullptr, &exact, nullptr, nullptr, FALSE, out);
    // Both fields come from the typical columns set on the register earlier, which apply even
    // without sort order, index or extras.
    EXPECT_EQ(FieldsOf(out), (std::vector<int>{TK_NAME, TK_DATE}));
}

TEST_F(DerivedColumnsTest, IndexColumnsAndRefresh)
{
    CRegIndex* byCount = AddTestIndex(reg, "bycount", sortkind_deferred, {{TK_COUNT, TRUE}});
    byCount->m_columns.RemoveAll();
    byCount->m_columns.Add(CRegIndexColItem(TK_TIME));
    byCount->m_excludedColumns.Add(CRegIndexColItem(TK_TIME));
    byCount->UpdateColumns();  // titled deferred index: its own columns are kept
    // The sort field goes in front of the kept column, and the exclusion of TK_TIME does not
    // remove a column the index already holds.
    EXPECT_EQ(FieldsOf(byCount->m_columns), (std::vector<int>{TK_COUNT, TK_TIME}));
    byCount->m_bResetColumns = TRUE;
    byCount->UpdateColumns();
    EXPECT_EQ(FieldsOf(byCount->m_columns), std::vector<int>{TK_COUNT});

    auto* saved = new CSavedSearch;
    saved->m_strName = "Big Ones";
    saved->m_compareData.AddKey(new CEditTestKey(TK_NAME));
    saved->m_columns.Add(CRegIndexColItem(TK_DATE));
    reg.m_savedSearches[0].Add(saved);
    CRegIndex* subset = AddTestIndex(reg, "subset", sortkind_deferred, {{TK_AMOUNT, TRUE}});
    // The quoted name differs in case from "Big Ones" and must still find that saved search.
    subset->m_strTitle = "Search Results - Saved Search 'big ones'";
    CRegIndex* other = AddTestIndex(reg, "subset", sortkind_deferred, {{TK_AMOUNT, TRUE}});
    other->m_strTitle = "Search Results - Saved Search 'gone'";
    other->m_columns.RemoveAll();
    reg.RefreshDerivedColumns();
    // Here the sort field is added after the search's own column. The subset index then takes this
    // list instead of its own amount column, while 'gone' matches no search and falls back to its
    // sort field.
    EXPECT_EQ(FieldsOf(saved->m_columns), (std::vector<int>{TK_DATE, TK_NAME}));
    EXPECT_EQ(FieldsOf(subset->m_columns), (std::vector<int>{TK_DATE, TK_NAME}));
    EXPECT_EQ(FieldsOf(other->m_columns), std::vector<int>{TK_AMOUNT});
}

TEST_F(DerivedColumnsTest, PicturesOfIndexThenRegister)
{
    CRegIndex index(&reg);
    int a = 0, b = 0;
    EXPECT_FALSE(index.GetPicture(a, b));
    reg.m_nPicture[0] = 4;
    reg.m_nPicture[1] = 5;
    ASSERT_TRUE(index.GetPicture(a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(4, 5));
    // Picture 0 is a valid choice, so it must override the register's 4 and 5 rather than count as
    // unset.
    index.m_nPicture1 = 0;
    index.m_nPicture2 = 1;
    ASSERT_TRUE(index.GetPicture(a, b));
    EXPECT_EQ(std::make_pair(a, b), std::make_pair(0, 1));
}

TEST_F(DerivedColumnsTest, IdleWorkTrimsAndDocSettingsForwardByRegister)
{
    for (int i = 0; i < 200; ++i)
        AddRecord(reg, "n", i);
    reg.SetResidentLimit(64, 32);
    for (int i = 0; i < 200; ++i)
        reg.GetEnt(i);
    EXPECT_EQ(reg.RunIdleWork(0), 0);
    EXPECT_LE(reg.GetResidentCount(), 64);

    EXPECT_EQ(reg.GetDocSettingsString(), CString());  // no settings: nothing kept
    reg.SetDocSettingsString("byname");
    doc.SetSettings(new CRegDocSettings);
    // Repeated because the first call, made before the document had settings, left nothing behind.
    reg.SetDocSettingsString("byname");
    EXPECT_EQ(reg.GetDocSettingsString(), CString("byname"));
    EXPECT_EQ(doc.GetSettings()->GetIndexName(reg.GetRegNo()), CString("byname"));
}

TEST_F(DerivedColumnsTest, BatchTagsFollowTheDatabaseSettings)
{
    const int old = AddRecord(reg, "old", 1);
    doc.m_bTags = TRUE;
    doc.SetSettings(new CRegDocSettings);
    doc.GetSettings()->SetTagUpdatedRecords(reg.GetRegNo(), 1);
    doc.BeginEntChanges(0);
    const int added = AddRecord(reg, "new", 2);
    CEnt* e = reg.BeginEditEnt(old);
    e->SetIntFieldVal(TK_COUNT, 9);
    reg.StoreEditedEnt(e);
    doc.EndEntChanges(1, 0, 1);
    // Only updates are tagged so far, so a record inserted in the same batch stays untagged.
    EXPECT_EQ(reg.GetEntTagBits(added), 0u);
    EXPECT_EQ(reg.GetEntTagBits(old), REG_TAG_UPDATED_MANUALLY);

    doc.GetSettings()->SetTagInsertedRecords(reg.GetRegNo(), 1);
    doc.BeginEntChanges(0);
    const int second = AddRecord(reg, "newer", 3);
    doc.EndEntChanges(1, 0, 1);
    // Update tagging is still on, yet a new record gets the inserted tag alone.
    EXPECT_EQ(reg.GetEntTagBits(second), REG_TAG_INSERTED_MANUALLY);
}

TEST(DerivedColumnsSmall, AppendFieldsAndFormattedSetting)
{
    CRegIndexColItemArray cols;
    // The 0 ends the field list and adds no column.
    cols.AppendFields(TK_NAME, TK_COUNT, 0);
    EXPECT_EQ(FieldsOf(cols), (std::vector<int>{TK_NAME, TK_COUNT}));
    CEditTestDoc doc;
    doc.SetModifiedFlag(FALSE);
    doc.Reg().SetSettingFormatted("width%d", 3, 120);
    EXPECT_EQ(doc.Reg().GetSetting("width3"), CString("120"));
    // The flag was cleared just before, so this shows that storing a setting does not mark the
    // document as changed.
    EXPECT_FALSE(doc.IsModified());
}
