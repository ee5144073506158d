/*
 * Checks date, currency and time of day values together with the conditions that match them, their
 * texts, their stored bytes and the sort keys of dates. Small builders make the values, and Narrow
 * sorts an index of them, asks NarrowIndexRange for a range and separately asks each value whether
 * it matches, so that the quick search can be held against the plain one. Store and Load carry
 * conditions to bytes and back, and damaged bytes must leave a condition reset. The clock style
 * and the base year of the sort keys are shared by the whole process, so the tests that change
 * them set them again before they end.
 */
#include "foundation/CurrencyText.h"
#include "foundation/PackedArray.h"
#include "foundation/TimeOfDay.h"

#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/TimeOfDayFieldVal.h"

#include "tests/foundation/ArchiveFixture.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace testing_archive;

namespace {

// These ids also appear as plain numbers in the expected stored bytes (12, 40 and 50 after 0x88,
// 1) and as "12" in the packed text of a date condition. Changing one here means changing those
// too.
const EField kBirth = static_cast<EField>(12);
const EField kPrice = static_cast<EField>(40);
const EField kTime = static_cast<EField>(50);

// A zero month or day makes a partial date, as in Date(2001, 0, 0) for the whole year. Date(0, 0,
// 0) is a value that is not set.
CDateFieldVal Date(int y, int m, int d)
{
    CDateFieldVal v(kBirth);
    v.SetValue(CDateYMD(y, m, d));
    return v;
}

// The amount is always set, even for Money(0). A test that needs an unset amount constructs
// CCurrencyFieldVal(kPrice) directly.
CCurrencyFieldVal Money(double amount)
{
    CCurrencyFieldVal v(kPrice);
    v.SetAmount(CurrencyAmountFromDouble(amount));
    return v;
}

// Minutes count from midnight, so 0 is a real time; -1 gives a value without a time.
CTimeOfDayFieldVal Time(int minutes)
{
    CTimeOfDayFieldVal v(kTime);
    v.SetMinutesOrNull(minutes);
    return v;
}

// An index of values, for the halving search that narrows an index by a condition.
class CValues : public CIndexValueSource {
public:
    // The index owns its values, and GetValueAt lends them out. A pointer from it ends with its
    // element.
    std::vector<std::unique_ptr<CFieldVal>> m_values;
    int GetCount() const override { return int(m_values.size()); }
    const CFieldVal* GetValueAt(int nPos) override { return m_values[size_t(nPos)].get(); }
};

// The positions a condition narrows a sorted index to, and the positions that match it.
struct CNarrowed {
    int first = -1, last = -1;
    std::vector<int> matching;
};

// Sorts the caller's index in place, so the positions in the result, and those a test checks
// afterwards, are positions in sorted order and not in the order of adding.
CNarrowed Narrow(CValues& index, const CFieldMatchData& cond, BOOL bAscending)
{
    // The key is made by the condition itself, so both fit the same kind of field. The pointer it
    // returns belongs to the caller.
    std::unique_ptr<CFieldCompareData> key(cond.NewCompareData());
    key->SetAscending(bAscending);
    // The direction lies in the key, so the comparison asks for "less than zero" whether the order
    // is ascending or descending.
    std::stable_sort(index.m_values.begin(), index.m_values.end(),
                     [&](const auto& a, const auto& b) { return a->CompareValues(*b, nullptr, *key, nullptr) < 0; });
    CNarrowed out;
    out.first = 0;
    out.last = index.GetCount() - 1;
    EXPECT_TRUE(NarrowIndexRange(cond, *key, index, nullptr, nullptr, out.first, out.last));
    // Every position is asked, also those outside the narrowed range. Looking only between first
    // and last would hide a match that the range had lost.
    for (int i = 0; i < index.GetCount(); ++i) {
        if (index.m_values[size_t(i)]->Matches(nullptr, cond, nullptr))
            out.matching.push_back(i);
    }
    return out;
}

}  // namespace

TEST(DateFieldVal, PartialDatesOrderAndMatch)
{
    CValues index;
    for (auto d : {Date(2001, 5, 7), Date(2001, 0, 0), Date(0, 0, 0), Date(1999, 12, 31)})
        index.m_values.emplace_back(d.Clone());
    CDateFieldMatchData equal2001(kBirth, fcond_specific);
    equal2001.m_date = CDateYMD(2001, 0, 0);
    // The sorted order is 1999/12/31, 2001/0/0, 2001/5/7 and then the unset date. The bare year
    // comes before the full dates of that year, and the operand 2001 matches both, hence positions
    // 1 and 2.
    const CNarrowed n = Narrow(index, equal2001, TRUE);
    EXPECT_TRUE(index.m_values[0]->IsEqual(Date(1999, 12, 31)));
    EXPECT_TRUE(index.m_values[1]->IsEqual(Date(2001, 0, 0)));
    EXPECT_TRUE(index.m_values[2]->IsEqual(Date(2001, 5, 7)));
    EXPECT_TRUE(index.m_values[3]->IsNull());
    EXPECT_EQ(n.matching, (std::vector<int>{1, 2}));

    // The operand covers all of 2001, so a day in May 2001 is not later than it. The first match
    // comes with 2002.
    CDateFieldMatchData later(kBirth, fcond_specific);
    later.m_nOperator = fcmp_greater;
    later.m_date = CDateYMD(2001, 0, 0);
    EXPECT_FALSE(Date(2001, 5, 7).Matches(nullptr, later, nullptr));
    EXPECT_FALSE(Date(2001, 0, 0).Matches(nullptr, later, nullptr));
    EXPECT_TRUE(Date(2002, 1, 1).Matches(nullptr, later, nullptr));
    // In the same way 1999/3/0 covers all of March: 28 February is earlier, while 31 March still
    // belongs to the operand.
    CDateFieldMatchData earlier(kBirth, fcond_specific);
    earlier.m_nOperator = fcmp_less;
    earlier.m_date = CDateYMD(1999, 3, 0);
    EXPECT_TRUE(Date(1999, 2, 28).Matches(nullptr, earlier, nullptr));
    EXPECT_FALSE(Date(1999, 3, 31).Matches(nullptr, earlier, nullptr));
}

TEST(DateFieldVal, NarrowedRangesHoldEveryMatchingDate)
{
    // Partial operands stand for their whole year or month, and partial dates of the field
    // match fuller operands: the narrowed range must still hold every match, in both
    // directions.
    const CDateYMD operands[] = {{2001, 0, 0}, {2001, 3, 0}, {2001, 3, 15}, {1999, 12, 31}};
    for (BOOL ascending : {TRUE, FALSE}) {
        for (const CDateYMD& operand : operands) {
            for (int op : {fcmp_equal, fcmp_less, fcmp_notgreater, fcmp_greater, fcmp_notless}) {
                // Built anew for each mix of direction, operand and operator, because Narrow
                // reorders the index it is given.
                CValues index;
                for (int y : {1999, 2001, 2003})
                    for (int m : {0, 1, 3, 12})
                        for (int d : {0, 1, 15, 31}) {
                            // A day without a month is left out, so each year gives 1 + 3 * 4 = 13
                            // dates and the three years 39. Months 1, 3 and 12 all have 31 days,
                            // so each full date of the grid exists.
                            if (m == 0 && d != 0)
                                continue;
                            index.m_values.emplace_back(Date(y, m, d).Clone());
                        }
                // One unset value joins the 39 dates, so that the search also meets a null in both
                // directions.
                index.m_values.emplace_back(new CDateFieldVal(kBirth));
                CDateFieldMatchData cond(kBirth, fcond_specific);
                cond.m_nOperator = op;
                cond.m_date = operand;
                const CNarrowed n = Narrow(index, cond, ascending);
                // The check goes one way only. A range wider than its matches passes, since the
                // values in it can still be matched one by one; a match outside the range would be
                // lost.
                for (int pos : n.matching) {
                    EXPECT_GE(pos, n.first) << operand.m_year << "/" << operand.m_month << " op " << op;
                    EXPECT_LE(pos, n.last) << operand.m_year << "/" << operand.m_month << " op " << op;
                }
            }
        }
    }
}

TEST(DateFieldVal, TextsAndOutput)
{
    const CDateFieldVal d = Date(1999, 3, 5);
    CString attributes;
    EXPECT_EQ(d.GetExchangeTypeName(attributes), "date");
    EXPECT_EQ(d.GetExchangeValue(nullptr, attributes), "19990305");
    // The exchange form always has eight digits, and a missing day is written as 00.
    EXPECT_EQ(Date(1999, 3, 0).GetExchangeValue(nullptr, attributes), "19990300");
    EXPECT_EQ(d.GetCanonicalText(), "1999/03/05");
    EXPECT_EQ(d.GetValueText(nullptr), "05-Mar-1999");
    CStringArray options;
    options.Add("FMT=yyyy");
    EXPECT_EQ(d.FormatForOutput(nullptr, 0, options, nullptr), "1999");
    // The last argument carries a mode number in the shape of a pointer, not an address. With the
    // export or canonical mode the FMT option is passed over; with null it decides the text.
    EXPECT_EQ(d.FormatForOutput(nullptr, 0, options, reinterpret_cast<void*>(intptr_t(dom_export))),
              d.GetDate().Format(GetDateFormatPreference("ExportDateFormat")));
    EXPECT_EQ(d.FormatForOutput(nullptr, 0, options, reinterpret_cast<void*>(intptr_t(dom_canonical))), "1999/03/05");

    // An import column's format by its name in the table of named formats, else as it is.
    const CDateYMD today = CDateYMD::Today();
    EXPECT_EQ(d.DescribeImportParams("A:dd/mmm/yyyy", nullptr), "dd/mon/yyyy, e.g. " + today.Format("dd/mmm/yyyy"));
    EXPECT_EQ(d.DescribeImportParams("A:mm-dd-yy", nullptr), "mm-dd-yy, e.g. " + today.Format("mm-dd-yy"));
    // A format of the year alone is described without an example date.
    EXPECT_EQ(d.DescribeImportParams("A:yyyy", nullptr), "yyyy");

    CFieldValArray out;
    // The result is the number of values read. Empty text counts as one unset value, while text
    // that is no date, such as 31 February, gives 0.
    EXPECT_EQ(d.ImportFromText(nullptr, "", "A:dd/mm/yyyy", out), 1);
    EXPECT_TRUE(out[0]->IsNull());
    EXPECT_EQ(d.ImportFromText(nullptr, "31/02/2001", "A:dd/mm/yyyy", out), 0);
    EXPECT_EQ(d.ImportFromText(nullptr, "28/02/2001", "A:dd/mm/yyyy", out), 1);
    // The array was already used by the calls above, yet the new value stands at index 0, so
    // results do not pile up behind older ones.
    EXPECT_TRUE(out[0]->IsEqual(Date(2001, 2, 28)));

    CDateFieldMatchData cond(kBirth, fcond_specific);
    cond.m_nOperator = fcmp_less;
    cond.m_date = CDateYMD(1999, 3, 0);
    // The base part (letter, field 12, condition 0) is packed by itself and goes in as a single
    // item. After it come the operator, here 2 for "less", and the date as year_month_day with its
    // zero day kept.
    CStringArray base, items;
    base.Add("a");
    base.Add("12");
    base.Add("0");
    items.Add("a");
    items.Add(PackStringArray(base));
    items.Add("2");
    items.Add("1999_3_0");
    EXPECT_EQ(cond.SaveToString(), PackStringArray(items));
    CDateFieldMatchData read;
    EXPECT_TRUE(read.LoadFromString(PackStringArray(items)));
    EXPECT_TRUE(read.IsEqual(cond));
    // An operator of 6 is refused, and so is a date of two parts below, even though a zero third
    // part would be accepted.
    items.SetAt(2, "6");
    EXPECT_FALSE(read.LoadFromString(PackStringArray(items)));
    items.SetAt(2, "2");
    items.SetAt(3, "1999_3");
    EXPECT_FALSE(read.LoadFromString(PackStringArray(items)));

    // Stored forms: version 1 with the date form, and the old version 0.
    EXPECT_EQ(Store([&](CArchive& ar) { cond.Serialize(ar); }),
              (Bytes{0x88, 1, 12, 0, 0, 0x92, 1, 2, 0, 1, 0xCF, 0x07, 3, 0}));
    CDateFieldMatchData old;
    // The old version has a single byte for the operator and no date form: 4, then 1999, 3 and 9.
    Load(Bytes{0x88, 1, 12, 0, 0, 0x92, 0, 4, 0xCF, 0x07, 3, 9}, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.m_nOperator, 4);
    EXPECT_EQ(old.m_date.m_day, 9);
    CDateFieldMatchData damaged;
    // The date form 7 is unknown. By then field 12 and operator 2 have been read, so the checks
    // below show that the failure resets the base part as well.
    EXPECT_THROW(Load(Bytes{0x88, 1, 12, 0, 0, 0x92, 1, 2, 0, 7}, [&](CArchive& ar) { damaged.Serialize(ar); }),
                 CPromptException);
    EXPECT_EQ(damaged.m_nOperator, 0);
    EXPECT_EQ(damaged.m_field, FIELD_NONE);
}

TEST(DateFieldVal, SortKeysWidenWithoutChangingTheOrder)
{
    // With the base year fixed at 1926 the dates from 1950 to 2020 fit the short keys and 1850
    // does not, whatever year the test runs in.
    CDateFieldCompareData::s_nSortKeyBaseYearOverride = 1926;
    std::vector<CDateFieldVal> dates;
    // Eleven dates, seven years apart. The remainders keep the month in 1 to 12 and the day in 1
    // to 28, so each date exists; 1950 gives 7/19.
    for (int y = 1950; y <= 2020; y += 7)
        dates.push_back(Date(y, (y % 12) + 1, (y % 28) + 1));
    dates.push_back(Date(1960, 0, 0));
    CDateFieldCompareData key(kBirth);
    void* cache = nullptr;
    // One place more than there are dates so far, kept for the 1850 date that is added later.
    key.AllocSortKeys(cache, int(dates.size()) + 1, nullptr);
    for (size_t i = 0; i < dates.size(); ++i)
        key.FillSortKey(cache, int(i), dates[i], nullptr);
    EXPECT_TRUE(CDateFieldCompareData::UsesShortSortKeys(cache));
    // Compares every pair in both orders, and each date with itself, against the direct comparison
    // of the values. The exact results must agree, not only their signs.
    auto check = [&](size_t count) {
        for (size_t a = 0; a < count; ++a)
            for (size_t b = 0; b < count; ++b)
                EXPECT_EQ(key.CompareSortKeys(cache, int(a), int(b), nullptr),
                          dates[a].CompareValues(dates[b], nullptr, key, nullptr));
    };
    check(dates.size());
    dates.push_back(Date(1850, 6, 1));
    // This one date does not fit the short form, so the whole cache changes to the wide one. The
    // second check covers the keys filled before the change too; they must keep their order.
    key.FillSortKey(cache, int(dates.size()) - 1, dates.back(), nullptr);
    EXPECT_FALSE(CDateFieldCompareData::UsesShortSortKeys(cache));
    check(dates.size());
    key.FreeSortKeys(cache);
    // The override is static and would otherwise reach the tests that run after this one.
    CDateFieldCompareData::s_nSortKeyBaseYearOverride = 0;
}

TEST(CurrencyFieldVal, OrderConditionsAndTexts)
{
    CCurrencyFieldMatchData less(kPrice, fcond_specific);
    less.m_nOperator = fcmp_less;
    // The second argument marks the amount as present, so this operand is a real zero and not a
    // missing amount.
    less.m_operand = CCurrencyAmount(0, 1);
    EXPECT_TRUE(Money(-0.01).Matches(nullptr, less, nullptr));
    EXPECT_FALSE(Money(0).Matches(nullptr, less, nullptr));
    CCurrencyFieldMatchData notFive(kPrice, fcond_specific);
    notFive.m_nOperator = fcmp_notequal;
    notFive.m_operand = CCurrencyAmount(CurrencyAmountFromDouble(5.0), 1);
    EXPECT_TRUE(Money(5.01).Matches(nullptr, notFive, nullptr));
    // An unset amount does not match "not equal to 5" either; a condition on a value needs a
    // value.
    EXPECT_FALSE(CCurrencyFieldVal(kPrice).Matches(nullptr, notFive, nullptr));

    const CCurrencySettings& s = GetCurrencySettings();
    EXPECT_EQ(Money(-12.5).GetCanonicalText(), FormatCurrencyAmount(Money(-12.5).GetPair(), "X.Y", "-X.Y"));
    EXPECT_EQ(Money(-12.5).GetCanonicalText().Left(1), "-");
    CString attributes;
    EXPECT_EQ(Money(3).GetExchangeTypeName(attributes), "currency");
    EXPECT_EQ(attributes, "format='%a.%b'");
    // Emptied so that the next call has to write the format attribute itself rather than leave the
    // text of the call before.
    attributes.Empty();
    EXPECT_EQ(Money(3).GetExchangeValue(nullptr, attributes), Money(3).GetCanonicalText());
    EXPECT_EQ(attributes, "format='%a.%b'");

    CStringArray options;
    options.Add("negfmt=(X.Y)");
    EXPECT_EQ(Money(-2).FormatForOutput(nullptr, 0, options, nullptr),
              FormatCurrencyAmount(Money(-2).GetPair(), "X.Y", "(X.Y)"));
    // The option replaces the negative format only, so a positive amount still takes the
    // configured output format. The expected texts are built from the current settings and hold
    // whatever formats those contain.
    EXPECT_EQ(Money(2).FormatForOutput(nullptr, 0, options, nullptr),
              FormatCurrencyAmount(Money(2).GetPair(), s.m_strPositive[currencyOutput], "(X.Y)"));
    EXPECT_EQ(
        Money(-2).FormatForOutput(nullptr, 0, options, reinterpret_cast<void*>(intptr_t(com_export))),
        FormatCurrencyAmount(Money(-2).GetPair(), s.m_strPositive[currencyExport], s.m_strNegative[currencyExport]));

    CFieldValArray out;
    // Empty text gives an unset amount, which is not the same as zero; a word gives nothing.
    EXPECT_EQ(Money(0).ImportFromText(nullptr, "", "", out), 1);
    EXPECT_TRUE(out[0]->IsNull());
    EXPECT_EQ(Money(0).ImportFromText(nullptr, "twelve", "", out), 0);

    // String form: the operand as its present letter, "_" and the raw packed amount.
    CCurrencyFieldMatchData cond(kPrice, fcond_specific);
    cond.m_operand = Money(-2.5).GetPair();
    CCurrencyFieldMatchData read;
    EXPECT_TRUE(read.LoadFromString(cond.SaveToString()));
    EXPECT_TRUE(read.IsEqual(cond));
    // In 0xB2000002 the top bit is the sign, the next seven bits hold 0x32, or 50 hundredths, and
    // the low part holds 2 whole units: -2.50.
    EXPECT_EQ(CurrencyAmountToSettingsString(cond.m_operand), "t_2986344450");  // 0xB2000002
    // Eleven is the length of "_2986344450", so the text loses as many characters as the amount
    // takes up.
    EXPECT_FALSE(read.LoadFromString(cond.SaveToString().Left(cond.SaveToString().GetLength() - 11)));
}

TEST(CurrencyFieldVal, StoredMatchForms)
{
    CCurrencyFieldMatchData cond(kPrice, fcond_specific);
    cond.m_nOperator = fcmp_greater;
    cond.m_operand = CCurrencyAmount(0x01000002, 1);
    // The operator 4 takes two bytes, then comes 1 for a present amount, then 0x01000002 low byte
    // first as 2, 0, 0, 1.
    EXPECT_EQ(Store([&](CArchive& ar) { cond.Serialize(ar); }),
              (Bytes{0x88, 1, 40, 0, 0, 0x94, 1, 4, 0, 1, 2, 0, 0, 1}));
    // The old form holds the amount alone and leaves the present word as it was.
    CCurrencyFieldMatchData old;
    // Set by hand because the old form does not touch it; without this line the comparison with a
    // present amount of 5 would fail.
    old.m_operand.m_dwPresent = 1;
    Load(Bytes{0x88, 1, 40, 0, 0, 0x94, 0, 3, 5, 0, 0, 0}, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.m_nOperator, 3);
    EXPECT_EQ(old.m_operand, CCurrencyAmount(5, 1));
    CCurrencyFieldMatchData damaged;
    // Here 2 stands where the present mark belongs, and no amount is read after it.
    EXPECT_THROW(Load(Bytes{0x88, 1, 40, 0, 0, 0x94, 1, 4, 0, 2}, [&](CArchive& ar) { damaged.Serialize(ar); }),
                 CPromptException);
    EXPECT_EQ(damaged.m_nOperator, 0);
}

TEST(TimeOfDayFieldVal, ConditionsTextsAndStoredForms)
{
    CTimeOfDayFieldMatchData noon(kTime, fcond_specific);
    noon.m_nOperator = fcmp_notgreater;
    noon.m_nMinutes = 720;
    EXPECT_TRUE(Time(720).Matches(nullptr, noon, nullptr));
    EXPECT_TRUE(Time(1).Matches(nullptr, noon, nullptr));
    EXPECT_FALSE(Time(721).Matches(nullptr, noon, nullptr));
    // An unset time is held as -1, which is less than 720 as a number, but it must not count as
    // earlier than noon.
    EXPECT_FALSE(Time(-1).Matches(nullptr, noon, nullptr));

    // The clock style is shared by the process. The checks in the loop do not end the test when
    // they fail, so the line that puts the style back is still reached.
    const BOOL was24 = GetUse24HourClock();
    const struct {
        int minutes;
        const char* twelve;
        const char* twentyFour;
    } cases[] = {{0, "12:00am", "00:00"}, {720, "12:00pm", "12:00"}, {1439, "11:59pm", "23:59"}};
    for (const auto& c : cases) {
        SetUse24HourClock(FALSE);
        EXPECT_EQ(Time(c.minutes).GetText(nullptr), c.twelve);
        SetUse24HourClock(TRUE);
        EXPECT_EQ(Time(c.minutes).GetText(nullptr), c.twentyFour);
    }
    SetUse24HourClock(was24);

    CTimeOfDayFieldMatchData midnight(kTime, fcond_specific);
    midnight.m_nMinutes = 0;
    // The minutes are stored plus one in two bytes, low byte first: midnight becomes 1, 0, and -1
    // for no time becomes 0, 0.
    EXPECT_EQ(Store([&](CArchive& ar) { midnight.Serialize(ar); }), (Bytes{0x88, 1, 50, 0, 0, 0x9E, 0, 0, 1, 0}));
    midnight.m_nMinutes = -1;
    EXPECT_EQ(Store([&](CArchive& ar) { midnight.Serialize(ar); }), (Bytes{0x88, 1, 50, 0, 0, 0x9E, 0, 0, 0, 0}));
    CTimeOfDayFieldMatchData damaged;
    // 0x05A2 is 1442, which stands for minute 1441. The last minute of a day is 1439, so the load
    // fails and the condition is left without a time.
    EXPECT_ANY_THROW(
        Load(Bytes{0x88, 1, 50, 0, 0, 0x9E, 0, 0, 0xA2, 0x05}, [&](CArchive& ar) { damaged.Serialize(ar); }));
    EXPECT_EQ(damaged.m_nMinutes, -1);

    CFieldValArray out;
    EXPECT_EQ(Time(0).ImportFromText(nullptr, "", "", out), 1);
    EXPECT_TRUE(out[0]->IsNull());
    EXPECT_EQ(Time(0).ImportFromText(nullptr, "teatime", "", out), 0);

    // Without a time no range can be given: every set time is later than it.
    CTimeOfDayFieldMatchData later(kTime, fcond_specific);
    later.m_nOperator = fcmp_greater;
    later.m_nMinutes = -1;
    CFieldCompareData* pOrder = nullptr;
    CFieldVal* pLow = nullptr;
    CFieldVal* pHigh = nullptr;
    EXPECT_TRUE(Time(5).Matches(nullptr, later, nullptr));
    EXPECT_FALSE(later.GetRange(pOrder, pLow, pHigh));
}
