// Link values over real registers: names, order and conditions through the link, and the
// text and stored forms of searches that reach through a link.
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "fields/FieldValKinds.h"
#include "registers/Reg.h"

#include "tests/foundation/ArchiveFixture.h"
#include "tests/support/TestKindFixture.h"

#include <gtest/gtest.h>

using namespace testing_archive;

namespace {
struct LinkFixture : TestKindRegFixture {
    int able = -1, baker = -1;
    int toBaker = -1, toAble = -1, toNone = -1;

    void SetUp() override
    {
        TestKindRegFixture::SetUp();
        baker = Add("Baker", ENTRY_NONE);
        able = Add("Able", ENTRY_NONE);
        toBaker = Add("x", baker);
        toAble = Add("y", able);
        toNone = Add("z", ENTRY_NONE);
    }
    std::unique_ptr<CFieldVal> Link(int entry) { return reg->GetEntFieldVal(entry, TK_PARENT); }
};
}  // namespace

TEST_F(LinkFixture, NamesAndOrderThroughTheLink)
{
    EXPECT_EQ(Link(toAble)->GetText(reg), "Able");
    EXPECT_EQ(Link(toNone)->GetText(reg), "");

    std::unique_ptr<CFieldCompareData> order(reg->NewFieldCompareData(TK_PARENT, 0));
    auto* pRef = dynamic_cast<CRefFieldCompareData*>(order.get());
    ASSERT_TRUE(pRef && pRef->m_pLinked);
    EXPECT_EQ(pRef->m_pLinked->GetField(), TK_NAME);
    // Able, Baker, then no link; descending Baker, Able, then no link.
    EXPECT_EQ(Link(toAble)->CompareValues(*Link(toBaker), reg, *order, nullptr), -1);
    EXPECT_EQ(Link(toNone)->CompareValues(*Link(toAble), reg, *order, nullptr), 1);
    order->SetAscending(FALSE);
    EXPECT_EQ(Link(toAble)->CompareValues(*Link(toBaker), reg, *order, nullptr), 1);
    EXPECT_EQ(Link(toNone)->CompareValues(*Link(toBaker), reg, *order, nullptr), 1);
    EXPECT_EQ(pRef->Describe(reg), "Name, descending");

    // By entry number the link to Baker (entry 0) comes first.
    std::unique_ptr<CFieldCompareData> byEntry(reg->NewFieldCompareData(TK_PARENT, 1));
    ASSERT_NE(dynamic_cast<CDynRefFieldCompareData*>(byEntry.get()), nullptr);
    EXPECT_EQ(Link(toBaker)->CompareValues(*Link(toAble), reg, *byEntry, nullptr), -1);
    EXPECT_EQ(Link(toBaker)->GetColumnText(reg, order.get()), "Baker");

    // A field that is no link of the kind cannot be followed.
    CRefFieldVal wrong(TK_NAME);
    wrong.SetEntryNo(able);
    EXPECT_THROW(wrong.GetText(reg), CInvalidArgException);
}

TEST_F(LinkFixture, SearchesThroughTheLinkKeepTheirForms)
{
    std::unique_ptr<CFieldMatchData> cond(
        reg->GetSampleEnt()->GetFieldVal(TK_PARENT)->NewMatchData(TK_PARENT, reg, nullptr));
    auto* pRef = dynamic_cast<CRefFieldMatchData*>(cond.get());
    ASSERT_TRUE(pRef && pRef->m_pLinked);
    auto* pText = dynamic_cast<CTextFieldMatchData*>(pRef->m_pLinked);
    ASSERT_NE(pText, nullptr);
    pText->m_nCondition = fcond_specific;
    pText->m_strPattern = "able";

    CEntMatchData search;
    search.AddCondition(cond.release());
    EXPECT_TRUE(search.Matches(*reg->GetEnt(toAble), nullptr));
    EXPECT_FALSE(search.Matches(*reg->GetEnt(toBaker), nullptr));
    EXPECT_FALSE(search.Matches(*reg->GetEnt(toNone), nullptr));

    // The text form reads back to an equal search.
    CEntMatchData fromText;
    ASSERT_TRUE(fromText.FromText(search.ToText()));
    EXPECT_TRUE(fromText.IsEqual(search));
    // So does the stored form.
    const Bytes bytes = Store([&](CArchive& ar) { search.Serialize(ar); });
    CEntMatchData back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsEqual(search));
    EXPECT_TRUE(back.Matches(*reg->GetEnt(toAble), nullptr));

    // A condition on one particular record is kept in the file but not in the text form.
    CEntMatchData particular;
    reg->GetEnt(toAble)->GetFieldVal(TK_PARENT)->AddMatchDataForValue(particular.m_conditions, reg);
    EXPECT_TRUE(particular.Matches(*reg->GetEnt(toAble), nullptr));
    EXPECT_FALSE(particular.Matches(*reg->GetEnt(toBaker), nullptr));
    CEntMatchData particularBack;
    EXPECT_FALSE(particularBack.FromText(particular.ToText()));
}
