// What every value kind shares: values that are not set sort after the set ones in both
// directions, and every kind's keys and conditions survive their stored and string forms.
#include "foundation/ByteBuffer.h"
#include "foundation/CharTables.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/FieldValKinds.h"

#include "tests/foundation/ArchiveFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

using namespace testing_archive;

namespace {

// Casts a plain number to a field id without checking it, so the tests can write a number wherever
// an EField is wanted.
EField F(int n)
{
    return static_cast<EField>(n);
}

using ValuePtr = std::unique_ptr<CFieldVal>;

// Sorts with CompareValues, as an index does.
std::vector<const CFieldVal*> Sorted(const std::vector<ValuePtr>& values, BOOL bAscending)
{
    // The result holds plain pointers into values, which keeps ownership and must outlive it.
    std::vector<const CFieldVal*> out;
    for (const auto& v : values)
        out.push_back(v.get());
    // The first value makes the compare data that serves the whole list, so values must not be
    // empty and must hold one kind and one field. The unique_ptr takes over what NewCompareData
    // returns.
    std::unique_ptr<CFieldCompareData> order(values.front()->NewCompareData(values.front()->GetField(), nullptr, 0));
    order->SetAscending(bAscending);
    // The comparator turns the three-way result of CompareValues into the strict less-than that
    // the algorithm requires. The direction lives in order and not in a reversal of the sorted
    // list: reversing would bring the nulls to the front. Equal values, such as two nulls, keep
    // their order of input.
    std::stable_sort(out.begin(), out.end(), [&](const CFieldVal* a, const CFieldVal* b) {
        return a->CompareValues(*b, nullptr, *order, nullptr) < 0;
    });
    return out;
}

// One value kind under test: a name for the failure messages and a factory. The factory makes a
// new value at each call, so changing one value cannot disturb another check.
struct CKindCase {
    const char* name;
    std::function<ValuePtr(int)> make;  // rank 0, 1, 2 set in ascending order; -1 null
};

// Ranks must follow the order of CompareValues, because the sort test expects make(0), make(1) and
// make(2) at fixed places.
std::vector<CKindCase> KindCases()
{
    return {
        {"flag",
         [](int r) -> ValuePtr {
             // A flag has two set values, so rank 0 is FALSE and ranks 1 and 2 are both TRUE. The
             // sort test still holds, since it compares with IsEqual and not by identity, but a
             // test that needs two different values must use rank 0 and one of the others.
             auto v = std::make_unique<CBOOLFieldVal>(F(17));
             // Rank -1 skips the setter here and in the other kinds: the value stays as it was
             // constructed, which is null.
             if (r >= 0)
                 v->SetBOOL(r > 0);
             return v;
         }},
        {"int",
         [](int r) -> ValuePtr {
             auto v = std::make_unique<CIntFieldVal>(F(147));
             // Ranks 0, 1 and 2 give -5, 5 and 15, so a negative number takes part in the sorting.
             if (r >= 0)
                 v->SetInt(r * 10 - 5);
             return v;
         }},
        {"text",
         [](int r) -> ValuePtr {
             auto v = std::make_unique<CTextFieldVal>(F(15));
             // The middle word has a capital. In plain byte order "Banana" would come before
             // "apple", so the ranks hold only when the text order does not put capitals first.
             if (r >= 0)
                 v->SetText(r == 0 ? "apple" : (r == 1 ? "Banana" : "cherry"));
             return v;
         }},
        {"date",
         [](int r) -> ValuePtr {
             auto v = std::make_unique<CDateFieldVal>(F(12));
             // Month and day are 0, so each value is a year alone: 2000, 2001 and 2002.
             if (r >= 0)
                 v->SetDate(2000 + r, 0, 0);
             return v;
         }},
        {"currency",
         [](int r) -> ValuePtr {
             auto v = std::make_unique<CCurrencyFieldVal>(F(40));
             // Ranks 0 and 1 are the negative amounts 10 and 50, then 2 and 50; rank 2 is the
             // positive 0 and 99. By size alone the order would be exactly the reverse, so the
             // sign has to count.
             if (r >= 0)
                 v->SetAmount(MakeCurrencyAmount(DWORD(r == 0 ? 10 : (r == 1 ? 2 : 0)), r == 2 ? 99 : 50, r < 2));
             return v;
         }},
        {"time",
         [](int r) -> ValuePtr {
             auto v = std::make_unique<CTimeOfDayFieldVal>(F(50));
             // Ranks give 0, 700 and 1400 minutes, that is 00:00, 11:40 and 23:20, within the 1440
             // minutes of a day. Midnight is a set value and must not pass for null.
             if (r >= 0)
                 v->SetMinutes(r * 700);
             return v;
         }},
    };
}

}  // namespace

// Sorts five values of each kind in both directions, then checks places 0 to 2 against new values
// of the expected rank and places 3 and 4 for null.
TEST(ValueKinds, NullsSortLastInBothDirections)
{
    for (const CKindCase& k : KindCases()) {
        std::vector<ValuePtr> values;
        // One null starts between set values, so it has to move to reach the end.
        for (int r : {1, -1, 2, 0, -1})
            values.push_back(k.make(r));
        const std::vector<const CFieldVal*> asc = Sorted(values, TRUE);
        const std::vector<const CFieldVal*> desc = Sorted(values, FALSE);
        for (int i = 0; i < 3; ++i) {
            // In descending order the places 0, 1 and 2 must hold the ranks 2, 1 and 0, hence 2 -
            // i.
            std::unique_ptr<CFieldVal> up(k.make(i)), down(k.make(2 - i));
            EXPECT_TRUE(asc[i]->IsEqual(*up)) << k.name << " ascending " << i;
            EXPECT_TRUE(desc[i]->IsEqual(*down)) << k.name << " descending " << i;
        }
        for (int i = 3; i < 5; ++i) {
            EXPECT_TRUE(asc[i]->IsNull()) << k.name;
            EXPECT_TRUE(desc[i]->IsNull()) << k.name;
        }
        // Null equals null; null never equals a set value.
        EXPECT_TRUE(k.make(-1)->IsEqual(*k.make(-1))) << k.name;
        // Rank 0 includes FALSE and 00:00, the set values that are easiest to take for unset ones.
        EXPECT_FALSE(k.make(-1)->IsEqual(*k.make(0))) << k.name;
    }
}

// The keys an index keeps instead of values order exactly as CompareValues does, for set
// values that differ in the ways each kind compares (accents and case, texts that are the
// start of others, empty text, dates of one year, negative zero amounts ...).
TEST(ValueKinds, SortKeysOrderAsTheValuesCompare)
{
    // Values of one kind with the order under which they are both compared and keyed. A case owns
    // its values and its order, so it can be moved into the vector but not copied.
    struct CKeyCase {
        const char* name;
        std::vector<ValuePtr> values;
        std::unique_ptr<CFieldCompareData> order;
    };
    std::vector<CKeyCase> cases;
    auto add = [&](const char* name, CFieldCompareData* order) {
        cases.push_back({name, {}, std::unique_ptr<CFieldCompareData>(order)});
        return &cases.back().values;
    };
    // The texts run twice, compared from the start and from the end. The case name is picked by
    // flags being nonzero, which relies on tcf_whole being 0.
    for (int flags : {int(tcf_whole), int(CT_FROMEND)}) {
        auto* v = add(flags ? "text from the end" : "text", new CTextFieldCompareData(F(15), TRUE, flags));
        // The list mixes one word in several cases and accents, a word with its own beginning and
        // a longer form, the empty text, and UTF-8 characters of two to four bytes. "\xff\xfe" is
        // not valid UTF-8: such a text must still get a key that agrees with its comparison.
        for (const char* t : {"apple", "Apple", "\xc3\xa4pple", "app", "apples", "", "b", "\xc3\x9f", "ss", "Zoe",
                              "zo\xc3\xab", "\xe2\x82\xac", "\xf0\x9f\x90\xb9", "\xff\xfe", "a\xc3\xa6"}) {
            auto x = std::make_unique<CTextFieldVal>(F(15));
            x->SetText(t);
            v->push_back(std::move(x));
        }
    }
    auto* dates = add("date", new CDateFieldCompareData(F(12)));
    // Year alone, year with month and full date stand side by side for 2000. The negative year,
    // month 40 and year 65535 show that unusual parts must also be keyed in the order in which
    // they compare.
    for (const auto& d : std::vector<std::array<int, 3>>{
             {2000, 0, 0}, {2000, 1, 0}, {2000, 1, 31}, {1999, 12, 31}, {-5, 1, 1}, {2000, 40, 2}, {65535, 12, 31}}) {
        auto x = std::make_unique<CDateFieldVal>(F(12));
        // The members are written directly so that parts such as month 40 reach the value as they
        // are. No setter runs, so m_bNull has to be cleared here.
        x->m_nYear = d[0], x->m_nMonth = d[1], x->m_nDay = d[2], x->m_bNull = 0;
        dates->push_back(std::move(x));
    }
    auto* money = add("currency", new CCurrencyFieldCompareData(F(40)));
    // Each row is the two parts of the amount, the negative flag and m_dwPresent. Zero appears
    // with both signs, 9 with 150 has a second part above 99, and the last row carries an amount
    // while m_dwPresent is 0.
    for (const auto& m : std::vector<std::array<int, 4>>{
             {0, 0, 0, 1}, {0, 0, 1, 1}, {10, 50, 0, 1}, {10, 50, 1, 1}, {9, 150, 0, 1}, {2, 0, 1, 1}, {5, 0, 0, 0}}) {
        auto x = std::make_unique<CCurrencyFieldVal>(F(40));
        x->m_dwAmount = MakeCurrencyAmount(DWORD(m[0]), DWORD(m[1]), m[2] != 0);
        x->m_dwPresent = DWORD(m[3]);
        x->m_bNull = 0;
        money->push_back(std::move(x));
    }
    auto* ints = add("int", new CIntFieldCompareData(F(147)));
    auto* times = add("time", new CTimeOfDayFieldCompareData(F(50)));
    auto* flags = add("flag", new CBOOLFieldCompareData(F(17)));
    // One loop fills three lists. The integers are far apart on purpose: 999999999 minus
    // -2000000000 does not fit in 32 bits, so an order made by plain subtraction would give a
    // wrong sign.
    for (int n : {-2000000000, -1, 0, 7, 999999999}) {
        auto i = std::make_unique<CIntFieldVal>(F(147));
        i->SetInt(n);
        ints->push_back(std::move(i));
        auto t = std::make_unique<CTimeOfDayFieldVal>(F(50));
        // Brings the number into the minutes of a day: both negative numbers give 0, 7 stays 7 and
        // 999999999 gives 639. The repeated 0 checks that equal values get equal keys.
        t->SetMinutes(n < 0 ? 0 : n % 1440);
        times->push_back(std::move(t));
        auto b = std::make_unique<CBOOLFieldVal>(F(17));
        b->SetBOOL(n > 0);
        flags->push_back(std::move(b));
    }
    // This order goes by the entry number, so a link can make a complete key by itself, unlike
    // under byName further down.
    auto* links = add("link by entry", new CDynRefFieldCompareData(F(24)));
    for (int n : {5, 0, 0xFFFFF}) {
        auto r = std::make_unique<CRefFieldVal>(F(24));
        r->SetEntryNo(n);
        links->push_back(std::move(r));
    }

    // The two inner loops try each value against each value, itself included. So equal values must
    // give equal keys, and swapping a pair must swap the sign.
    for (const CKeyCase& c : cases) {
        for (const auto& a : c.values) {
            for (const auto& b : c.values) {
                long long na = 0, nb = 0;
                std::string ka, kb;
                // MakeSortKey returns the form of the key and fills the output that belongs to it:
                // the bytes for skf_bytes, otherwise the number. Two keys can be compared only
                // when their forms agree, which the next check demands.
                const int form = a->MakeSortKey(*c.order, na, ka);
                ASSERT_EQ(b->MakeSortKey(*c.order, nb, kb), form) << c.name;
                ASSERT_NE(form, int(skf_none)) << c.name;
                // std::string compares its characters as unsigned bytes, so bytes from 0x80 up
                // come after ASCII. The result is exactly -1, 0 or 1, and the check below expects
                // the same three numbers from CompareValues, not just the same sign.
                const int byKey =
                    form == skf_bytes ? (ka < kb ? -1 : (kb < ka ? 1 : 0)) : (na < nb ? -1 : (nb < na ? 1 : 0));
                EXPECT_EQ(byKey, a->CompareValues(*b, nullptr, *c.order, nullptr))
                    << c.name << ": " << a->GetValueText(nullptr).GetString() << " / "
                    << b->GetValueText(nullptr).GetString();
            }
        }
    }
    // The prefix and suffix orders compare only as much as the second text has, which orders
    // nothing on its own: their keys are those of the whole text, from the start or the end.
    for (int flags : {int(tcf_prefix), int(tcf_suffix)}) {
        // Masking with CT_FROMEND drops what limits the comparison and keeps the end it starts
        // from, so whole is the unlimited order in the same direction.
        CTextFieldCompareData limited(F(15), TRUE, flags), whole(F(15), TRUE, flags & CT_FROMEND);
        CTextFieldVal v(F(15));
        v.SetText("Hazel");
        long long n = 0;
        std::string a, b;
        v.MakeSortKey(limited, n, a);
        v.MakeSortKey(whole, n, b);
        EXPECT_EQ(a, b) << flags;
    }
    // A link sorted by the linked record's field names that record for the caller to look up.
    CRefFieldCompareData byName(F(24), TRUE, new CTextFieldCompareData(F(15)));
    auto r = std::make_unique<CRefFieldVal>(F(24));
    // Under byName the key is just this entry number, marked skf_linked. It says nothing about the
    // sorted place of the link: the caller still has to fetch record 42 and key its text field.
    r->SetEntryNo(42);
    long long n = 0;
    std::string bytes;
    EXPECT_EQ(r->MakeSortKey(byName, n, bytes), int(skf_linked));
    EXPECT_EQ(n, 42);
}

// Makes a condition from a value and sends it through the archive and the string form, then does
// the same through the archive for a sort order made from the condition.
TEST(ValueKinds, ConditionsForAValueMatchItAndSurviveStoredAndStringForms)
{
    for (const CKindCase& k : KindCases()) {
        // Not set, the lowest and the highest rank. Null matters here because it takes another
        // condition, fcond_notset in place of fcond_specific.
        for (int r : {-1, 0, 2}) {
            ValuePtr value = k.make(r);
            CFieldMatchDataArray conditions;
            value->AddMatchDataForValue(conditions, nullptr);
            // Has to be an ASSERT: conditions[0] is read right after it, and an empty array would
            // have no such element.
            ASSERT_EQ(conditions.GetSize(), 1) << k.name;
            const CFieldMatchData& cond = *conditions[0];
            EXPECT_TRUE(value->Matches(nullptr, cond, nullptr)) << k.name << " " << r;
            EXPECT_EQ(cond.m_nCondition, r < 0 ? int(fcond_notset) : int(fcond_specific)) << k.name;

            // Through the pointer form, as the database file keeps it.
            CFieldMatchData* p = conditions[0];
            // One function serves both directions. Storing writes the object p points to; loading
            // makes a new object and sets read to it, so the test must take ownership of it
            // afterwards.
            const Bytes bytes = Store([&](CArchive& ar) { SerializeMatchDataPtr(ar, p, FALSE); });
            CFieldMatchData* read = nullptr;
            Load(bytes, [&](CArchive& ar) { SerializeMatchDataPtr(ar, read, FALSE); });
            std::unique_ptr<CFieldMatchData> owned(read);
            ASSERT_NE(read, nullptr) << k.name;
            EXPECT_TRUE(read->IsEqual(cond)) << k.name << " " << r;

            // Through the typed string form.
            std::unique_ptr<CFieldMatchData> fromText(NewMatchDataFromString(MatchDataToString(cond)));
            ASSERT_NE(fromText, nullptr) << k.name << " " << MatchDataToString(cond).GetString();
            EXPECT_TRUE(fromText->IsEqual(cond)) << k.name << " " << r;

            // A key of the kind.
            std::unique_ptr<CFieldCompareData> key(cond.NewCompareData());
            // The direction is changed before storing, so that it is part of what has to come
            // through the archive.
            key->SetAscending(FALSE);
            // The serializer wants a pointer variable, which key.get() by itself is not. The
            // unique_ptr remains the owner.
            CFieldCompareData* pk = key.get();
            const Bytes keyBytes = Store([&](CArchive& ar) { SerializeCompareDataPtr(ar, pk, FALSE); });
            CFieldCompareData* readKey = nullptr;
            Load(keyBytes, [&](CArchive& ar) { SerializeCompareDataPtr(ar, readKey, FALSE); });
            std::unique_ptr<CFieldCompareData> ownedKey(readKey);
            ASSERT_NE(readKey, nullptr);
            EXPECT_TRUE(readKey->IsEqual(*key)) << k.name;
        }
    }
}

TEST(ValueKinds, ReplaceDataOfAValueFindsItAndPuttingItBackIsNoChange)
{
    for (const CKindCase& k : KindCases()) {
        for (int r : {-1, 1}) {
            ValuePtr value = k.make(r);
            // Replace data made from a value looks for that same value, null included, as the
            // checks below show by applying it.
            std::unique_ptr<CFieldReplaceData> replace(value->NewReplaceData(value->GetField(), nullptr, nullptr));
            ASSERT_NE(replace, nullptr) << k.name;
            replace->m_bReplaceWithNothing = TRUE;
            // ApplyReplace changes the value it is called on, so it works on a clone.
            ValuePtr copy(value->Clone());
            // Making a null value null is no change; a set value becomes null.
            EXPECT_EQ(copy->ApplyReplace(*replace), r >= 0) << k.name;
            EXPECT_TRUE(copy->IsNull()) << k.name;
            // A value of another rank is not found.
            ValuePtr other = k.make(0);
            // Rank 0 differs from both values looked for, null and rank 1. Rank 2 would not do
            // here, because for the flag it equals rank 1.
            EXPECT_FALSE(other->ApplyReplace(*replace)) << k.name;
            EXPECT_FALSE(other->IsNull()) << k.name;
        }
    }
}

TEST(ValueKinds, RandomTextsSurviveTheStoredForm)
{
    // The fixed seed gives the same texts at each run, so the i printed with a failure is enough
    // to find the text again.
    std::mt19937 rng(1234);
    // Whole characters: the program keeps its texts in UTF-8.
    const std::vector<std::string> pool = {" ",
                                           "a",
                                           "b",
                                           "c",
                                           "x",
                                           "y",
                                           "z",
                                           "Q",
                                           "X",
                                           "Z",
                                           "0",
                                           "1",
                                           "9",
                                           ",",
                                           ".",
                                           "+",
                                           ";",
                                           "\n",
                                           "\r",
                                           "\t",
                                           "\"",
                                           "'",
                                           "\\",
                                           "\xc3\xa9",
                                           "\x01",
                                           "\xe2\x82\xac",
                                           "\xf0\x9f\x90\xb9"};
    for (int i = 0; i < 2000; ++i) {
        // Each tenth text may be up to 599 bytes long, the others up to 139.
        const int len = int(rng() % (i % 10 == 0 ? 600 : 140));
        std::string s;
        // Whole characters are added until len is reached, so a text can run up to three bytes
        // over: at a len of 10, nine bytes and a four-byte character make 13.
        while (int(s.size()) < len)
            s += pool[rng() % pool.size()];
        CTextFieldVal value(F(15));
        value.m_strText = CString(s.data(), int(s.size()));
        // Each seventeenth value, starting with the first, is null although its text is filled in.
        // The null state must come back as well.
        value.m_bNull = (i % 17 == 0) ? 1 : 0;
        CByteBuffer buffer;
        buffer.Append("\x7f", 1);  // the text need not start a buffer
        value.WriteToStorage(nullptr, buffer);
        // One less for the filler byte in front. The calls below start at offset 1 and are told
        // that this many bytes follow.
        const int stored = int(buffer.GetSize()) - 1;
        // Skipping and reading must agree on the length, or a caller that skips this field would
        // start the next one at the wrong byte.
        EXPECT_EQ(SkipStoredTextField(nullptr, buffer.GetData(), 1, stored, F(15)), stored);
        CTextFieldVal read(F(15));
        ASSERT_EQ(read.ReadFromStorage(nullptr, buffer.GetData(), 1, stored), stored) << i;
        EXPECT_TRUE(read.IsEqual(value)) << i;
        // Every shorter piece is refused, never read past.
        for (int cut : {stored - 1, stored / 2}) {
            // A result of 0 means refusal, so a piece of no bytes would prove nothing. A form of
            // one byte gives 0 for both cuts and is passed over.
            if (cut <= 0 || cut >= stored)
                continue;
            CTextFieldVal damaged(F(15));
            // The buffer still holds the whole form, so the refusal must come from the length
            // passed in and not from the end of the data.
            EXPECT_EQ(damaged.ReadFromStorage(nullptr, buffer.GetData(), 1, cut), 0) << i;
            EXPECT_EQ(SkipStoredTextField(nullptr, buffer.GetData(), 1, cut, F(15)), 0) << i;
        }
    }
}

TEST(ValueKinds, RandomConditionsSurviveTheirStoredForms)
{
    std::mt19937 rng(99);
    for (int i = 0; i < 300; ++i) {
        // Holds one condition of each of six classes. The raw pointers below stay usable after
        // emplace_back and are kept to set the members of the derived class.
        std::vector<std::unique_ptr<CFieldMatchData>> conds;
        auto* b = new CBOOLFieldMatchData(F(1 + rng() % 480), int(rng() % 3));
        b->m_nValue = int(rng() % 2);
        conds.emplace_back(b);
        auto* n = new CIntFieldMatchData(F(1 + rng() % 480), int(rng() % 3));
        n->m_nOperator = int(rng() % 6);
        // The full 32-bit range can come up, so negative numbers are among the values.
        n->m_nValue = int(rng());
        conds.emplace_back(n);
        auto* t = new CTextFieldMatchData(F(1 + rng() % 480), int(rng() % 3));
        // Covers the eight combinations of the three lowest flag bits.
        t->m_nFlags = rng() % 8;
        // The line break inside the pattern must survive the string form too, not just the
        // archive.
        t->m_strPattern.Format("p%u\n%u", unsigned(rng()), unsigned(rng() % 100));
        conds.emplace_back(t);
        auto* d = new CDateFieldMatchData(F(1 + rng() % 480), int(rng() % 3));
        d->m_nOperator = int(rng() % 6);
        // Month 0 to 12 and day 0 to 31 are drawn independently, so partial dates and impossible
        // ones such as 31 February occur. Both forms must keep them as they are.
        d->m_date = CDateYMD(1600 + int(rng() % 500), int(rng() % 13), int(rng() % 32));
        conds.emplace_back(d);
        auto* c = new CCurrencyFieldMatchData(F(1 + rng() % 480), int(rng() % 3));
        c->m_nOperator = int(rng() % 6);
        // Without an amount the stored form keeps none.
        c->m_operand = rng() % 2 ? CCurrencyAmount(DWORD(rng()), 1) : CCurrencyAmount(0, 0);
        conds.emplace_back(c);
        auto* m = new CTimeOfDayFieldMatchData(F(1 + rng() % 480), int(rng() % 3));
        m->m_nOperator = int(rng() % 6);
        // Gives -1 to 1439: the minutes of a day and one number below them.
        m->m_nMinutes = int(rng() % 1441) - 1;
        conds.emplace_back(m);
        for (auto& cond : conds) {
            CFieldMatchData* p = cond.get();
            const Bytes bytes = Store([&](CArchive& ar) { SerializeMatchDataPtr(ar, p, FALSE); });
            CFieldMatchData* read = nullptr;
            Load(bytes, [&](CArchive& ar) { SerializeMatchDataPtr(ar, read, FALSE); });
            std::unique_ptr<CFieldMatchData> owned(read);
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(read->IsEqual(*cond)) << read->GetClassNumber() << " " << i;
            std::unique_ptr<CFieldMatchData> fromText(NewMatchDataFromString(MatchDataToString(*cond)));
            ASSERT_NE(fromText, nullptr) << MatchDataToString(*cond).GetString();
            EXPECT_TRUE(fromText->IsEqual(*cond)) << MatchDataToString(*cond).GetString();
        }
    }
}

TEST(ValueKinds, ReplaceDataKeepTheirPartInTheRememberedSettings)
{
    // One settings object takes the part of each kind in turn, so two kinds that wrote to the same
    // place would show up on loading.
    CFieldReplaceSettings settings;
    std::vector<std::unique_ptr<CFieldReplaceData>> made;
    for (const CKindCase& k : KindCases()) {
        ValuePtr value = k.make(1);
        std::unique_ptr<CFieldReplaceData> r(value->NewReplaceData(value->GetField(), nullptr, nullptr));
        r->m_bReplaceWithNothing = TRUE;
        r->SaveSettings(settings);
        made.push_back(std::move(r));
    }
    // Every kind keeps its own part: the last one saved did not overwrite the others.
    for (size_t i = 0; i < made.size(); ++i) {
        // Loading starts after the last kind has saved. Checking each kind straight after its own
        // save would not notice a later one overwriting it.
        std::unique_ptr<CFieldReplaceData> fresh(made[i]->Clone());
        // Two choices are set to something else, so that fresh can equal the original only if
        // LoadSettings brings them back.
        fresh->m_nFindCondition = fcond_notset;
        fresh->m_bReplaceWithNothing = FALSE;
        fresh->LoadSettings(settings);
        // The settings have a single m_field for the kinds together, so the field is put back by
        // hand and the comparison judges the kind's own part.
        fresh->m_field = made[i]->m_field;
        EXPECT_TRUE(fresh->IsEqual(*made[i])) << KindCases()[i].name;
    }
}
