// Link values and their criteria, over a register stand-in whose linked records carry one
// number field (the principal field, 15).
#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/DateYMD.h"

#include "fields/BackrefFieldVal.h"
#include "fields/RefFieldVal.h"

#include "tests/fields/TestKind.h"
#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace testing_archive;

namespace {
// LINK is the field that holds the link; NUM is the field read in the record it leads to.
constexpr EField LINK = static_cast<EField>(27);
constexpr EField NUM = static_cast<EField>(15);

// Made-up addresses that serve only to tell the two registers apart. Nothing may be read through
// them.
CReg* const kHolder = reinterpret_cast<CReg*>(0x10);
CReg* const kTarget = reinterpret_cast<CReg*>(0x20);

// The principal field's sample value knows its key.
class CSampleNumVal : public CTestNumVal {
public:
    using CTestNumVal::CTestNumVal;
    CFieldCompareData* NewCompareData(EField field, CReg*, int) const override
    {
        return new CTestNumCompareData(field);
    }
};

// Answers what the link code asks about registers from one map, so a test decides what the linked
// records hold by filling numbers. Any entry has a name, but only those in the map have a number.
class CFakeHost : public CRefFieldHost {
public:
    std::map<int, int> numbers;  // linked entry -> its number; absent: the field is not set

    // Any other register or field throws, so a link followed from the wrong place fails the test
    // instead of getting a plausible answer.
    CReg* GetTargetReg(CReg* pReg, EField field) override
    {
        if (pReg != kHolder || field != LINK)
            AfxThrowInvalidArgException();
        return kTarget;
    }
    // An entry that is not in the map gives a null value, not a null pointer.
    std::unique_ptr<CFieldVal> GetEntFieldVal(CReg*, int nEntry, EField field, void*) override
    {
        auto v = std::make_unique<CTestNumVal>(field);
        auto it = numbers.find(nEntry);
        if (it != numbers.end())
            *v = CTestNumVal::Set(field, it->second);
        return v;
    }
    // The result belongs to the host and lasts until the next call, which replaces peeked. Two
    // results cannot be held at once.
    const CFieldVal* PeekEntFieldVal(CReg* pReg, int nEntry, EField field) override
    {
        peeked = GetEntFieldVal(pReg, nEntry, field, nullptr);
        return peeked.get();
    }
    CString GetEntName(CReg*, int nEntry) override
    {
        CString s;
        s.Format("Record %d", nEntry);
        return s;
    }
    EField GetPrincipalField(CReg*) override { return NUM; }
    const CFieldVal* GetSampleFieldVal(CReg*, EField) override { return &sample; }
    CString GetFieldLongLabel(CReg*, EField) override { return "Number"; }
    CString GetSingularName(CReg*) override { return "Cavy"; }

    CSampleNumVal sample{NUM};
    std::unique_ptr<CFieldVal> peeked;
};

// The host is registered by address and is a member, so TearDown must take it out before the
// fixture goes. Tests without this fixture rely on finding no host. The numbers put the entries in
// the order 2, 1, 3, which differs from the order by entry number.
struct HostFixture : ::testing::Test {
    CFakeHost host;
    void SetUp() override
    {
        SetRefFieldHost(&host);
        host.numbers = {{1, 20}, {2, 10}, {3, 30}};
    }
    void TearDown() override { SetRefFieldHost(nullptr); }
};

CRefFieldVal Link(int entry)
{
    CRefFieldVal v(LINK);
    v.SetEntryNo(entry);
    return v;
}
}  // namespace

TEST_F(HostFixture, OrderByLinkedFieldOrByEntryNumber)
{
    // Option 0 gives a key that sorts by the linked record's principal field. The dynamic option
    // further down gives one that sorts by the entry number itself.
    std::unique_ptr<CFieldCompareData> order(Link(1).NewCompareData(LINK, kHolder, 0));
    auto* pRef = dynamic_cast<CRefFieldCompareData*>(order.get());
    ASSERT_NE(pRef, nullptr);
    ASSERT_NE(pRef->m_pLinked, nullptr);
    EXPECT_EQ(pRef->m_pLinked->GetField(), NUM);

    const CRefFieldVal toB = Link(1), toA = Link(2), none = Link(ENTRY_NONE);
    // Linked numbers 20 and 10: the link to 2 sorts first; no link last, in both directions.
    EXPECT_EQ(toA.CompareValues(toB, kHolder, *order, nullptr), -1);
    EXPECT_EQ(none.CompareValues(toA, kHolder, *order, nullptr), 1);
    order->SetAscending(FALSE);
    // The direction is passed on to the linked key, so the two cannot disagree.
    EXPECT_FALSE(pRef->m_pLinked->IsAscending());
    EXPECT_EQ(toA.CompareValues(toB, kHolder, *order, nullptr), 1);
    EXPECT_EQ(none.CompareValues(toA, kHolder, *order, nullptr), 1);
    EXPECT_EQ(toA.CompareValues(none, kHolder, *order, nullptr), -1);

    std::unique_ptr<CFieldCompareData> byEntry(Link(1).NewCompareData(LINK, kHolder, REFFIELD_OPTION_DYNAMIC));
    EXPECT_NE(dynamic_cast<CDynRefFieldCompareData*>(byEntry.get()), nullptr);
    // By entry number 1 comes before 2, the opposite of the order by linked numbers.
    EXPECT_EQ(toB.CompareValues(toA, kHolder, *byEntry, nullptr), -1);

    // Against a range bound the direction applies to nulls too.
    CTestNumVal bound = CTestNumVal::Set(NUM, 15);
    // The bound is a value of the linked field, not a link. Under the descending key a missing
    // link gives -1 here, although CompareValues above placed it last with 1.
    EXPECT_EQ(none.Compare(bound, kHolder, *order, nullptr), -1);
    order->SetAscending(TRUE);
    // Ascending again: 20 lies above the bound of 15 and 10 below it.
    EXPECT_EQ(toB.Compare(bound, kHolder, *order, nullptr), 1);
    EXPECT_EQ(toA.Compare(bound, kHolder, *order, nullptr), -1);
}

TEST_F(HostFixture, SortKeysThroughTheLink)
{
    // The reference key takes over the linked key created here.
    CRefFieldCompareData order(LINK, TRUE, new CTestNumCompareData(NUM));
    CRefSortContext ctx;
    // The context is begun with the linked key, the target register and the number of records
    // before any key is made, and ended after the keys are freed. The cache pointer itself stays
    // null for a key through a link, so the context has to be passed to each call.
    ctx.Begin(*order.m_pLinked, kTarget, 3);
    void* cache = nullptr;
    order.AllocSortKeys(cache, 3, &ctx);
    EXPECT_EQ(cache, nullptr);
    const CRefFieldVal links[] = {Link(1), Link(9), Link(2)};  // 9 has no number
    for (int i = 0; i < 3; ++i)
        order.FillSortKey(cache, i, links[i], &ctx);
    // Entry 9 is a real link to a record without a number. It counts as null and sorts after 20.
    EXPECT_EQ(ctx.m_nNullCount, 1);
    EXPECT_EQ(order.CompareSortKeys(cache, 1, 0, &ctx), 1);
    EXPECT_EQ(order.CompareSortKeys(cache, 0, 1, &ctx), -1);
    EXPECT_EQ(order.CompareSortKeys(cache, 1, 1, &ctx), 0);
    order.FreeSortKeys(cache);
    ctx.End();

    // Sorting by entry number follows no link, so it needs no context. Descending, 4 comes after
    // 7.
    CDynRefFieldCompareData byEntry(LINK, FALSE);
    byEntry.AllocSortKeys(cache, 2, nullptr);
    byEntry.FillSortKey(cache, 0, Link(4), nullptr);
    byEntry.FillSortKey(cache, 1, Link(7), nullptr);
    EXPECT_EQ(byEntry.CompareSortKeys(cache, 0, 1, nullptr), 1);
    byEntry.FreeSortKeys(cache);
    EXPECT_EQ(cache, nullptr);
}

TEST_F(HostFixture, MatchingAndConditions)
{
    CFieldMatchDataArray conditions;
    // The condition made for a link is on its entry number, not on the linked record's fields;
    // without a link it is "not set".
    Link(ENTRY_NONE).AddMatchDataForValue(conditions, kHolder);
    Link(12).AddMatchDataForValue(conditions, kHolder);
    ASSERT_EQ(conditions.GetSize(), 2);
    auto* pNone = dynamic_cast<CDynRefFieldMatchData*>(conditions[0]);
    auto* pTwelve = dynamic_cast<CDynRefFieldMatchData*>(conditions[1]);
    ASSERT_TRUE(pNone && pTwelve);
    EXPECT_EQ(pNone->m_nCondition, fcond_notset);
    EXPECT_EQ(pTwelve->m_nEntry, 12);
    // A condition on an entry number has no description, and its string form is refused when read
    // back. It cannot be carried over as a string.
    EXPECT_TRUE(pTwelve->Describe(kHolder).IsEmpty());
    CDynRefFieldMatchData reread;
    EXPECT_FALSE(reread.LoadFromString(pTwelve->SaveToString()));
    EXPECT_TRUE(Link(12).Matches(kHolder, *pTwelve, nullptr));
    EXPECT_FALSE(Link(13).Matches(kHolder, *pTwelve, nullptr));

    // Through the link: the linked record's number must equal 10.
    std::unique_ptr<CFieldMatchData> m(Link(1).NewMatchData(LINK, kHolder, nullptr));
    auto* pRef = dynamic_cast<CRefFieldMatchData*>(m.get());
    ASSERT_TRUE(pRef && pRef->m_pLinked);
    // The linked condition is of the number kind because the principal field is, which makes the
    // cast valid. It already asks for "equal", so setting the number is enough.
    static_cast<CTestNumMatchData*>(pRef->m_pLinked)->m_nValue = 10;
    EXPECT_TRUE(Link(2).Matches(kHolder, *m, nullptr));
    EXPECT_FALSE(Link(1).Matches(kHolder, *m, nullptr));
    // Without a link there is no record to look at, so a specific condition fails.
    EXPECT_FALSE(Link(ENTRY_NONE).Matches(kHolder, *m, nullptr));
    EXPECT_EQ(pRef->Describe(kHolder).Left(7), "Number ");
    pRef->m_nCondition = fcond_any;
    // For "any" the text names the target register's kind of record, not the linked field. The
    // condition is set back afterwards, as the range below needs a specific one.
    EXPECT_EQ(pRef->Describe(kHolder), "matches any Cavy");
    pRef->m_nCondition = fcond_specific;

    // Its range is the linked condition's, under a reference key that owns the linked key.
    CFieldCompareData* pOrder = nullptr;
    CFieldVal *pLow = nullptr, *pHigh = nullptr;
    // The key and both bounds are handed to the caller, who must free them. The bounds are values
    // of the linked field: "equals 10" gives 10 as the low one.
    ASSERT_TRUE(pRef->GetRange(pOrder, pLow, pHigh));
    std::unique_ptr<CFieldCompareData> order(pOrder);
    std::unique_ptr<CFieldVal> low(pLow), high(pHigh);
    auto* pRangeOrder = dynamic_cast<CRefFieldCompareData*>(pOrder);
    ASSERT_TRUE(pRangeOrder && pRangeOrder->m_pLinked);
    EXPECT_TRUE(pRef->CanNarrowIndex(*pRangeOrder));
    EXPECT_EQ(static_cast<CTestNumVal*>(pLow)->m_nValue, 10);

    // A copy owns its own linked condition.
    std::unique_ptr<CFieldMatchData> copy(m->Clone());
    EXPECT_TRUE(copy->IsEqual(*m));
    // Changing the original to 11 must leave the copy at 10. With a shared pointer both would
    // change, and both would free it.
    static_cast<CTestNumMatchData*>(pRef->m_pLinked)->m_nValue = 11;
    EXPECT_EQ(static_cast<CTestNumMatchData*>(static_cast<CRefFieldMatchData*>(copy.get())->m_pLinked)->m_nValue, 10);
}

TEST_F(HostFixture, ReplacingLinks)
{
    CRefFieldReplaceData r(LINK);
    r.m_nFindCondition = fcond_specific;
    r.m_nFindEntry = 5;
    r.m_nReplacementEntry = 7;
    struct Case {
        int entry;
        BOOL changed;
        int after;
    } cases[] = {{5, TRUE, 7}, {7, FALSE, 7}, {6, FALSE, 6}, {ENTRY_NONE, FALSE, ENTRY_NONE}};
    // Only the link to 5 is found and becomes 7. The others, a missing link among them, keep their
    // entry and report no change.
    for (const Case& c : cases) {
        CRefFieldVal v = Link(c.entry);
        EXPECT_EQ(v.ApplyReplace(r), c.changed) << c.entry;
        EXPECT_EQ(v.GetEntryNo(), c.after);
    }
    // This takes precedence over the replacement entry, which is still 7.
    r.m_bReplaceWithNothing = TRUE;
    CRefFieldVal v = Link(5);
    EXPECT_TRUE(v.ApplyReplace(r));
    EXPECT_TRUE(v.IsNull());

    // Replace data made from a link starts out looking for that link's entry.
    std::unique_ptr<CFieldReplaceData> fromValue(Link(3).NewReplaceData(LINK, kHolder, nullptr));
    EXPECT_EQ(static_cast<CRefFieldReplaceData*>(fromValue.get())->m_nFindEntry, 3);
    EXPECT_EQ(fromValue->m_nFindCondition, fcond_specific);

    EXPECT_EQ(Link(3).GetText(kHolder), "Record 3");
    EXPECT_TRUE(Link(ENTRY_NONE).GetText(kHolder).IsEmpty());
    CRefFieldCompareData byNumber(LINK, TRUE, new CTestNumCompareData(NUM));
    // With a key through the link, the column shows the linked field's text and not the name
    // "Record 3".
    EXPECT_EQ(Link(3).GetColumnText(kHolder, &byNumber), "");  // the test kind has no text
}

// No fixture here, so no host is registered. Following a link throws, but a missing link gives an
// empty text without asking the host.
TEST(RefFieldVal, FollowingALinkNeedsTheRegisters)
{
    EXPECT_THROW(Link(3).GetText(kHolder), CInvalidArgException);
    EXPECT_TRUE(Link(ENTRY_NONE).GetText(kHolder).IsEmpty());
}

TEST(RefFieldVal, StoredForms)
{
    // A reference key with its linked key, and one without, which is kept in the dynamic form.
    CFieldCompareData* keys[] = {new CRefFieldCompareData(LINK, FALSE, new CDynRefFieldCompareData(NUM)),
                                 new CRefFieldCompareData(LINK, TRUE)};
    // Each key goes out and back through a pointer, so its class has to be stored too. The class
    // number, field and direction must survive.
    for (CFieldCompareData* key : keys) {
        std::unique_ptr<CFieldCompareData> owned(key);
        Bytes bytes = Store([&](CArchive& ar) { SerializeCompareDataPtr(ar, key, FALSE); });
        CFieldCompareData* back = nullptr;
        Load(bytes, [&](CArchive& ar) { SerializeCompareDataPtr(ar, back, FALSE); });
        std::unique_ptr<CFieldCompareData> ownedBack(back);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetClassNumber(), key->GetClassNumber());
        EXPECT_EQ(back->GetField(), LINK);
        EXPECT_EQ(back->IsAscending(), key->IsAscending());
    }

    // A reference key whose linked key is missing in the file fails at location 1.
    Bytes noLinked = Store([&](CArchive& ar) {
        ar << BYTE(0x83) << BYTE(0) << WORD(LINK) << BYTE(1) << BYTE(0x85) << BYTE(0);
        ar << BYTE(0x90) << BYTE(0) << BYTE(0);
    });
    CRefFieldCompareData key;
    auto err = PromptError([&] { Load(noLinked, [&](CArchive& ar) { key.Serialize(ar); }); });
    // The error is a pair: the message first, then the location.
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_FIELD_COMPARE_PREFIX_CLASS), 1));

    // The outer condition owns the linked one, and equality covers both, so the entry 4 inside has
    // to come back as well.
    CFieldMatchData* cond = new CRefFieldMatchData(LINK, fcond_any, new CDynRefFieldMatchData(NUM, fcond_specific, 4));
    std::unique_ptr<CFieldMatchData> ownedCond(cond);
    Bytes bytes = Store([&](CArchive& ar) { SerializeMatchDataPtr(ar, cond, FALSE); });
    CFieldMatchData* back = nullptr;
    Load(bytes, [&](CArchive& ar) { SerializeMatchDataPtr(ar, back, FALSE); });
    std::unique_ptr<CFieldMatchData> ownedBack(back);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(*cond));

    // A condition on an entry number beyond "no record" is damage.
    Bytes badEntry = Store([&](CArchive& ar) {
        ar << BYTE(0x88) << BYTE(1) << WORD(LINK) << BYTE(0) << BYTE(0x9B) << BYTE(0) << DWORD(0x100001);
    });
    // It starts with entry 3 so that the reset can be seen: after the failed load it holds neither
    // 3 nor the number from the file, but "no record".
    CDynRefFieldMatchData dyn(LINK, fcond_specific, 3);
    err = PromptError([&] { Load(badEntry, [&](CArchive& ar) { dyn.Serialize(ar); }); });
    EXPECT_EQ(err.first, UINT(IDS_LOADERR_DYNREF_MATCH_FORMAT));
    EXPECT_EQ(dyn.m_nEntry, ENTRY_NONE);
}

TEST(BackrefFieldVal, CountsShowButNeverOrderMatchOrImport)
{
    const EField kCount = static_cast<EField>(40);
    CBackrefFieldVal many(kCount, 1234), none(kCount, 0);
    EXPECT_EQ(many.GetText(nullptr), "1,234");
    // A count of zero shows as nothing, not as "0".
    EXPECT_TRUE(none.GetText(nullptr).IsEmpty());
    CFieldCompareData order(kCount);
    // 1234 and 0 compare as equal, so sorting by counts would leave records where they are.
    EXPECT_EQ(many.CompareValues(none, nullptr, order, nullptr), 0);
    std::unique_ptr<CFieldVal> copy(many.Clone());
    // A count is not even equal to its own clone, so the copied number is checked directly.
    EXPECT_FALSE(many.IsEqual(*copy));
    EXPECT_EQ(static_cast<const CBackrefFieldVal&>(*copy).m_nCount, 1234);
    EXPECT_FALSE(copy->IsNull());
    // Keys, conditions and replace data are refused with a null pointer, which callers have to
    // expect.
    EXPECT_EQ(many.NewCompareData(kCount, nullptr, 0), nullptr);
    EXPECT_EQ(many.NewMatchData(kCount, nullptr, nullptr), nullptr);
    EXPECT_EQ(many.NewReplaceData(kCount, nullptr, nullptr), nullptr);
    CFieldMatchData any(kCount, fcond_any);
    // Even "any" does not match a count.
    EXPECT_FALSE(many.Matches(nullptr, any, nullptr));
    CFieldValArray out;
    // The array is given an element first to show that a refused import empties it.
    out.Add(new CBackrefFieldVal);
    EXPECT_EQ(many.ImportFromText(nullptr, "12", "", out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(DateYMD, OrderOfDates)
{
    // The later date has the smaller day, so the test fails if days are compared before months.
    // Both comparisons are strict: a date is neither before nor after itself.
    const CDateYMD may31(2010, 5, 31), june1(2010, 6, 1);
    EXPECT_TRUE(may31 < june1);
    EXPECT_TRUE(june1 > may31);
    EXPECT_FALSE(june1 < june1);
    EXPECT_FALSE(june1 > june1);
}
