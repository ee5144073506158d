/*
 * Checks text field values through their whole use: the exact bytes they are stored in, matching,
 * replacing, importing, describing, sorting and merge output. Small helpers build a value and give
 * its stored bytes or its output text. Services of a register, such as a token store or an address
 * format, come from a host object that a resolver finds for a CReg pointer. The resolver and the
 * schema flags are shared state, so a test that sets them must put them back before the next one
 * runs.
 */
#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/ByteBuffer.h"
#include "foundation/CharTables.h"
#include "foundation/PackedArray.h"
#include "foundation/TokenStore.h"

#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"
#include "fields/TextFieldVal.h"

#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace testing_archive;

namespace {

// The number 15 comes back in the expected criteria bytes and in the packed string form further
// down, so these have to change together.
const EField kName = static_cast<EField>(15);
const EField kNotes = static_cast<EField>(30);

// Tests that need a text that is set but empty do not go through here; they fill m_strText and
// clear m_bNull themselves.
CTextFieldVal Text(const char* s)
{
    CTextFieldVal v(kName);
    v.SetText(s);
    return v;
}

Bytes Stored(const CTextFieldVal& v, CReg* pReg = nullptr)
{
    CByteBuffer buffer;
    v.WriteToStorage(pReg, buffer);
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// A register whose notes field is multi-line and whose name field is coded by a token store.
class CTextHost : public CFieldValHost {
public:
    BOOL IsMultilineField(EField field) const override { return field == kNotes; }
    CTokenStore* FindTokenStore(EField field) const override { return field == kName ? &m_store : nullptr; }
    // Mutable because the const FindTokenStore hands out a pointer through which the store can be
    // changed.
    mutable CTokenStore m_store;
};

CTextHost g_host;
// The pointer serves as a key and no CReg lies behind it. Resolve compares it and returns the
// host, so nothing may read through it as a register.
CReg* const kHostReg = reinterpret_cast<CReg*>(&g_host);

CFieldValHost* Resolve(CReg* pReg)
{
    // A null register gets no host, which is how the same tests also run without a token store.
    return pReg == kHostReg ? &g_host : nullptr;
}

// The destructor takes the resolver out again even when a failed ASSERT leaves the test early.
struct CHostInstaller {
    CHostInstaller() { SetFieldValHostResolver(Resolve); }
    ~CHostInstaller() { SetFieldValHostResolver(nullptr); }
};

}  // namespace

TEST(TextFieldVal, StoredFormsAreExact)
{
    const std::string s127(127, 'k');
    // "Rosie 1" packs seven characters at six bits each: 42 bits fill 6 bytes, after a first byte
    // of 7 + 1 = 8. The literal form starts with 128 plus the length, so "Rosy" starts with 132.
    // "Maxine xyz" and "QUEEN MARY" have letters outside the six-bit alphabet listed in the next
    // test, and both start with 128 + 10 = 138.
    const struct {
        const char* text;
        Bytes expected;
    } cases[] = {
        {"Rosie 1", {8, 0xA4, 0xF4, 0xC9, 0x14, 0x0C, 0x40}},
        {"Rosy", {132, 'R', 'o', 's', 'y'}},
        {"Maxine xyz", {138, 'M', 'a', 'x', 'i', 'n', 'e', ' ', 'x', 'y', 'z'}},
        {"QUEEN MARY", {138, 'Q', 'U', 'E', 'E', 'N', ' ', 'M', 'A', 'R', 'Y'}},
        {"Line1\r\nLine2", {140, 'L', 'i', 'n', 'e', '1', '\r', '\n', 'L', 'i', 'n', 'e', '2'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(Text(c.text)), c.expected) << c.text;

    // 128 + 127 would be 255, which is taken as the mark of the long form. It is followed by the
    // length in four bytes, lowest first, so the one-byte literal form ends at 126 characters.
    Bytes long127 = {255, 127, 0, 0, 0};
    long127.insert(long127.end(), s127.begin(), s127.end());
    EXPECT_EQ(Stored(Text(s127.c_str())), long127);
    EXPECT_EQ(Stored(CTextFieldVal(kName)), (Bytes{0}));

    // Read back, and refused when the bytes run short.
    const Bytes rosie = cases[0].expected;
    CTextFieldVal read(kName);
    // The result is the number of bytes taken: one length byte and six packed ones. With one byte
    // fewer the result is 0, meaning refused.
    EXPECT_EQ(read.ReadFromStorage(nullptr, rosie.data(), 0, int(rosie.size())), 7);
    EXPECT_EQ(read.m_strText, "Rosie 1");
    EXPECT_EQ(read.ReadFromStorage(nullptr, rosie.data(), 0, 6), 0);
    // A length word far beyond the bytes given is refused before anything is taken.
    const Bytes huge = {255, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    // The length word is 2147483647, the largest 32-bit int. Adding the five bytes in front of the
    // text would overflow, so the length has to be checked against what remains.
    EXPECT_EQ(read.ReadFromStorage(nullptr, huge.data(), 0, int(huge.size())), 0);
    EXPECT_EQ(SkipStoredTextField(nullptr, huge.data(), 0, int(huge.size()), kName), 0);
    // Three bytes do not even hold the whole length word.
    EXPECT_EQ(read.ReadFromStorage(nullptr, huge.data(), 0, 3), 0);
    const Bytes zero = {0};
    // A value that is not set takes one byte, so a result of 1 with a null value differs from the
    // 0 of a refusal.
    EXPECT_EQ(read.ReadFromStorage(nullptr, zero.data(), 0, 1), 1);
    EXPECT_TRUE(read.IsNull());

    // A text of an older file in Windows-1252 reads with its accents; one with a NUL byte,
    // which no text holds, is refused rather than cut short.
    const Bytes legacy = {128 + 5, 'R', 0xE9, 'n', 0xE9, 'e'};
    EXPECT_EQ(read.ReadFromStorage(nullptr, legacy.data(), 0, int(legacy.size())), 6);
    // The literal is split because a hex escape runs on through hex digits, and the "e" would
    // otherwise be taken into \xA9.
    EXPECT_EQ(read.m_strText, "R\xC3\xA9n\xC3\xA9"
                              "e");
    const Bytes withNul = {128 + 4, 'R', 'o', 0, 's'};
    EXPECT_EQ(read.ReadFromStorage(nullptr, withNul.data(), 0, int(withNul.size())), 0);
    const Bytes longWithNul = {255, 3, 0, 0, 0, 'a', 0, 'b'};
    EXPECT_EQ(read.ReadFromStorage(nullptr, longWithNul.data(), 0, int(longWithNul.size())), 0);
}

// Six-bit texts of every length up to the longest, over the whole alphabet, read back exactly
// and take the bytes they were written in; the longer text read into the value before leaves
// nothing behind. Long ASCII texts with one byte of another kind at each place are still
// checked as UTF-8 (that byte is read as Windows-1252).
TEST(TextFieldVal, TextsReadBackAtEveryLengthAndPlace)
{
    // The alphabet has 64 characters, as many as six bits can tell apart; x, z, Q, X and Z are not
    // among them.
    const std::string alphabet = " abcdefghijklmnopqrstuvwyABCDEFGHIJKLMNOPRSTUVWY0123456789,.+;\n\r";
    CTextFieldVal read(kName);
    // The letter z is not in the alphabet, so a leftover from this first text would show in the
    // comparison.
    read.SetText(std::string(126, 'z').c_str());
    // Counting down makes each text shorter than the one read before it, the case where old
    // characters could stay behind.
    for (int n = 126; n >= 1; --n) {
        std::string text;
        // 7 and 64 have no common factor, so 64 steps in a row visit the whole alphabet, and
        // adding n shifts the start for each length.
        for (int i = 0; i < n; ++i)
            text += alphabet[size_t((i * 7 + n) % 64)];
        const Bytes bytes = Stored(Text(text.c_str()));
        ASSERT_EQ(read.ReadFromStorage(nullptr, bytes.data(), 0, int(bytes.size())), int(bytes.size())) << n;
        EXPECT_EQ(std::string(read.m_strText.GetString()), text) << n;
    }
    for (int at = 0; at < 40; ++at) {
        std::string stored(40, 'k');
        stored[size_t(at)] = char(0xE9);
        Bytes bytes = {BYTE(128 + stored.size())};
        bytes.insert(bytes.end(), stored.begin(), stored.end());
        ASSERT_EQ(read.ReadFromStorage(nullptr, bytes.data(), 0, int(bytes.size())), int(bytes.size())) << at;
        std::string expected(40, 'k');
        // One stored byte becomes two in UTF-8. The read text is 41 bytes long, while the bytes
        // taken are the length byte and 40 more.
        expected.replace(size_t(at), 1, "\xC3\xA9");
        EXPECT_EQ(std::string(read.m_strText.GetString()), expected) << at;
    }
}

TEST(TextFieldVal, TokenStoreFieldsAreCodedByTheRegistersStore)
{
    // Must exist before the value is stored, since the register pointer leads to a host just while
    // the resolver is in place.
    CHostInstaller installer;
    CTextFieldVal v = Text("Lady Rose of Cavendish");
    const Bytes bytes = Stored(v, kHostReg);
    EXPECT_NE(bytes.front() & 0xE0, 0xA0);  // words, not the literal form
    CTextFieldVal read(kName);
    EXPECT_EQ(read.ReadFromStorage(kHostReg, bytes.data(), 0, int(bytes.size())), int(bytes.size()));
    EXPECT_EQ(read.m_strText, "Lady Rose of Cavendish");
    // Skipping has to take as many bytes as reading did, or whatever is stored after the field
    // would be read from the wrong place.
    EXPECT_EQ(SkipStoredTextField(kHostReg, bytes.data(), 0, int(bytes.size()), kName), int(bytes.size()));
}

// A text set to the empty text stays set and empty when it is stored and read back, with or
// without a token store; only a value never given is not set (and never stored).
TEST(TextFieldVal, AnEmptiedTextReadsBackEmptyNotNotSet)
{
    CHostInstaller installer;
    CTextFieldVal emptied(kName);
    emptied.m_strText = "Rose";
    emptied.m_bNull = 0;
    // Emptying the string does not touch m_bNull, so the value stays set. This is the state that
    // has to survive storing.
    emptied.m_strText.Empty();
    for (CReg* pReg : {static_cast<CReg*>(nullptr), kHostReg}) {
        const Bytes bytes = Stored(emptied, pReg);
        // Starts with another text, so that the empty result must come from the read.
        CTextFieldVal read = Text("Before");
        EXPECT_EQ(read.ReadFromStorage(pReg, bytes.data(), 0, int(bytes.size())), int(bytes.size()));
        EXPECT_FALSE(read.IsNull()) << (pReg ? "token store" : "plain");
        EXPECT_EQ(read.m_strText, "");
        EXPECT_EQ(read.GetText(pReg), "");
    }
    EXPECT_TRUE(CTextFieldVal(kName).IsNull());
}

TEST(TextFieldVal, MatchingFoldsAccentsAndCase)
{
    // Accents are folded whether or not MT_NOCASE is given: "Mendez" matches the accented pattern
    // even in an exact, case-sensitive test, while "MENDEZ" fails on case alone. A pattern longer
    // than the text does not match.
    const struct {
        const char* text;
        const char* pattern;
        UINT flags;
        bool matches;
    } cases[] = {
        {"Smith", "smi", MT_LEFT | MT_NOCASE, true},    {"\xC5\xA0MITH", "smi", MT_LEFT | MT_NOCASE, true},
        {"Mismith", "smi", MT_LEFT | MT_NOCASE, false}, {"Mismith", "smi", MT_CONTAINS | MT_NOCASE, true},
        {"Mendez", "M\xC3\xA9ndez", MT_EXACT, true},    {"MENDEZ", "M\xC3\xA9ndez", MT_EXACT, false},
        {"", "", MT_EXACT | MT_NOCASE, true},           {"ab", "abc", MT_CONTAINS | MT_NOCASE, false},
    };
    for (const auto& c : cases) {
        CTextFieldVal v(kName);
        v.m_strText = c.text;
        v.m_bNull = 0;
        CTextFieldMatchData cond(kName, fcond_specific);
        cond.m_nFlags = c.flags;
        cond.m_strPattern = c.pattern;
        EXPECT_EQ(v.Matches(nullptr, cond, nullptr) != 0, c.matches) << c.text << " / " << c.pattern;
    }
    // An empty pattern does not match a field that is not set.
    CTextFieldMatchData empty(kName, fcond_specific);
    // The pattern is left empty. A text that is set and empty does match such a pattern in the
    // table above, so the null state makes the difference here.
    empty.m_nFlags = MT_EXACT;
    EXPECT_FALSE(CTextFieldVal(kName).Matches(nullptr, empty, nullptr));
}

TEST(TextFieldVal, TextsDescriptionsAndImport)
{
    CTextFieldVal address = Text("Rose Cottage\r\n\r\nMain Street");
    // The display text joins the lines with ", " and drops the blank one; the short form keeps the
    // first line and adds dots; the exchange form keeps the blank line but writes plain line
    // feeds.
    EXPECT_EQ(address.GetText(nullptr), "Rose Cottage, Main Street");
    EXPECT_EQ(address.GetValueText(nullptr), "Rose Cottage...");
    // Dereferencing the unique_ptr gives an lvalue for the string parameter, and the string lives
    // until the end of the full expression, so it outlasts the comparison.
    EXPECT_EQ(address.GetExchangeValue(nullptr, *std::make_unique<CString>()), "Rose Cottage\n\nMain Street");
    EXPECT_EQ(Text("A & B <x>").GetExchangeValue(nullptr, *std::make_unique<CString>()), "A &amp; B &lt;x&gt;");

    CTextFieldMatchData cond(kName, fcond_specific);
    cond.m_nFlags = MT_CONTAINS;
    cond.m_strPattern = "ab";
    EXPECT_EQ(cond.Describe(nullptr), "contains 'ab', case sensitive");
    cond.m_nFlags = MT_LEFT | MT_NOCASE;
    cond.m_strPattern = "Smi";
    EXPECT_EQ(cond.Describe(nullptr), "left matches 'Smi'");

    EXPECT_EQ(Text("x").GetDefaultImportParams(nullptr), "0,,,f");

    // The flags belong to the field and not to this value, so they are set back to 0 below for the
    // tests that follow.
    SetFieldSchemaFlags(kNotes, fvf_multiline);
    CTextFieldVal notes(kNotes);
    CFieldValArray out;
    // The parameters are case, split character, lookup table and external key. Here the text is
    // cut at ';' into "a", "b " and " c", trimmed, made upper case and joined again with line
    // breaks.
    EXPECT_EQ(notes.ImportFromText(nullptr, "a;b ; c", "1,;,,", out), 1);
    EXPECT_EQ(static_cast<CTextFieldVal*>(out[0])->m_strText, "A\r\nB\r\nC");
    // Each value is appended, and the count is the array's.
    EXPECT_EQ(notes.ImportFromText(nullptr, "", "0,,,f", out), 2);
    EXPECT_FALSE(out[0]->IsNull());
    EXPECT_TRUE(out[1]->IsNull());
    EXPECT_EQ(notes.DescribeImportParams("1,;,,", nullptr), "make UPPER CASE, multiline split at ;");
    EXPECT_EQ(Text("x").DescribeImportParams("2,,breeds.txt,t", nullptr),
              "make lower case, lookup via breeds.txt, external key");
    SetFieldSchemaFlags(kNotes, 0);

    // The outputs start with values the parser should not leave behind. The unknown case 9 falls
    // back to 0, and the missing last part gives FALSE.
    int nCase = -1;
    CString split, table;
    BOOL ext = TRUE;
    ParseTextImportParams("9", nCase, split, table, &ext);
    EXPECT_EQ(nCase, 0);
    EXPECT_FALSE(ext);
}

TEST(TextFieldVal, FindAndReplace)
{
    // Mode 1 replaces the part that was found, mode 0 the whole value. In "banana" with "a"
    // removed, all occurrences give "bnn" and the first alone "bnana". The pattern "cafe" has four
    // bytes but covers five in the accented text, so the part to cut is measured in the text. Find
    // condition 2 picks a field that is not set and passes over "Rose"; condition 1 passes over
    // the unset field. A new value of blanks makes the field null, and replacing "Rose" with
    // "Rose" is no change.
    const struct {
        const char* text;  // null: not set
        int findCondition;
        UINT flags;
        const char* find;
        int mode;
        const char* replacement;
        BOOL all;
        const char* newValue;
        bool changed;
        const char* result;  // null: not set
    } cases[] = {
        {"12 High street", 0, MT_RIGHT | MT_NOCASE, "Street", 1, "St", FALSE, "", true, "12 High St"},
        {"banana", 0, MT_CONTAINS | MT_NOCASE, "a", 1, "", TRUE, "", true, "bnn"},
        {"banana", 0, MT_CONTAINS | MT_NOCASE, "a", 1, "", FALSE, "", true, "bnana"},
        {"Caf\xC3\xA9 Rouge", 0, MT_LEFT | MT_NOCASE, "cafe", 1, "Bar", FALSE, "", true, "Bar Rouge"},
        {"Rose", 0, MT_EXACT | MT_NOCASE, "rose", 0, "", FALSE, "   ", true, nullptr},
        {"Rose", 0, MT_EXACT | MT_NOCASE, "rose", 0, "", FALSE, "Rose", false, "Rose"},
        {nullptr, 2, 0, "", 0, "", FALSE, "Filled", true, "Filled"},
        {nullptr, 1, 0, "", 0, "", FALSE, "Filled", false, nullptr},
        {"Rose", 2, 0, "", 0, "", FALSE, "Filled", false, "Rose"},
    };
    for (const auto& c : cases) {
        CTextFieldVal v(kName);
        // A null text leaves the value as constructed, which is not set.
        if (c.text)
            v.SetText(c.text);
        CTextFieldReplaceData r(kName);
        r.m_nFindCondition = c.findCondition;
        r.m_nFlags = c.flags;
        r.m_strFind = c.find;
        r.m_nReplaceMode = c.mode;
        r.m_strReplacement = c.replacement;
        r.m_bAllOccurrences = c.all;
        r.m_strNewValue = c.newValue;
        EXPECT_EQ(v.ApplyReplace(r) != 0, c.changed) << (c.text ? c.text : "(null)");
        if (c.result) {
            EXPECT_FALSE(v.IsNull());
            EXPECT_EQ(v.m_strText, c.result);
        } else {
            EXPECT_TRUE(v.IsNull()) << (c.text ? c.text : "(null)");
        }
    }
}

TEST(TextFieldVal, CriteriaStoredAndStringForms)
{
    CTextFieldMatchData cond(kName, fcond_specific);
    cond.m_nFlags = 1;
    cond.m_strPattern = "Ab";
    // After 0x89 come a version byte of 1, the flags in four bytes with the lowest first, and the
    // pattern with its length in front.
    EXPECT_EQ(Store([&](CArchive& ar) { cond.Serialize(ar); }),
              (Bytes{0x88, 1, 15, 0, 0, 0x89, 1, 1, 0, 0, 0, 2, 'A', 'b'}));
    // An old block gains the ignore-case bit.
    CTextFieldMatchData old;
    // The version byte is 0 here, and the stored flags 1 are read as 1 + 4 = 5.
    Load(Bytes{0x88, 1, 15, 0, 0, 0x89, 0, 1, 0, 0, 0, 2, 'A', 'b'}, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.m_nFlags, 5u);
    EXPECT_EQ(old.m_strPattern, "Ab");
    // A version beyond the one known fails and leaves the condition reset.
    CTextFieldMatchData bad;
    try {
        Load(Bytes{0x88, 1, 15, 0, 0, 0x89, 2, 1, 0, 0, 0, 0}, [&](CArchive& ar) { bad.Serialize(ar); });
        // Reached when nothing was thrown; without it a load that wrongly succeeds could pass this
        // part unnoticed.
        ADD_FAILURE();
    } catch (CPromptException& e) {
        EXPECT_EQ(e.m_nStringId, UINT(IDS_LOADERR_TEXT_MATCH_FORMAT));
        EXPECT_EQ(e.m_nCode, 2);
    }
    // Field 15 stands ahead of the bad version in the bytes, so finding FIELD_NONE shows that the
    // failure cleared the part in front too.
    EXPECT_EQ(bad.m_field, FIELD_NONE);
    EXPECT_TRUE(bad.m_strPattern.IsEmpty());

    CTextFieldCompareData key(kName, FALSE, tcf_suffix);
    EXPECT_EQ(Store([&](CArchive& ar) { key.Serialize(ar); }), (Bytes{0x83, 0, 15, 0, 0, 0x84, 0, 24, 0, 0, 0}));

    CTextFieldMatchData fromText;
    EXPECT_FALSE(fromText.LoadFromString("not packed"));
    EXPECT_EQ(fromText.m_nFlags, 5u);
    CStringArray items, base;
    // The base part is packed by itself and becomes one item of the outer array, so its separators
    // must survive a second packing.
    base.Add("a");
    base.Add("15");
    base.Add("0");
    items.Add("a");
    items.Add(PackStringArray(base));
    items.Add("6");
    items.Add("x y");
    EXPECT_TRUE(fromText.LoadFromString(PackStringArray(items)));
    EXPECT_EQ(fromText.m_nFlags, 6u);
    EXPECT_EQ(fromText.m_strPattern, "x y");
    EXPECT_EQ(fromText.SaveToString(), PackStringArray(items));
}

TEST(TextFieldVal, RangesNarrowCaseInsensitiveLeftAndExactConditions)
{
    CTextFieldMatchData cond(kName, fcond_specific);
    cond.m_nFlags = MT_LEFT | MT_NOCASE;
    cond.m_strPattern = "ro";
    CFieldCompareData* pOrder = nullptr;
    CFieldVal* pLow = nullptr;
    CFieldVal* pHigh = nullptr;
    ASSERT_TRUE(cond.GetRange(pOrder, pLow, pHigh));
    // GetRange hands over three new objects, and the caller has to delete them.
    std::unique_ptr<CFieldCompareData> order(pOrder);
    std::unique_ptr<CFieldVal> low(pLow), high(pHigh);
    // Every text that begins with the pattern compares equal to the bound.
    EXPECT_EQ(Text("Rosie").Compare(*low, nullptr, *order, nullptr), 0);
    EXPECT_LT(Text("Pam").Compare(*low, nullptr, *order, nullptr), 0);
    EXPECT_GT(Text("Sue").Compare(*high, nullptr, *order, nullptr), 0);
    // Right matches need an index sorted from the ends.
    cond.m_nFlags = MT_RIGHT | MT_NOCASE;
    ASSERT_TRUE(cond.GetRange(pOrder, pLow, pHigh));
    // The first set is still held by the smart pointers while the raw ones are overwritten; each
    // reset then frees the old object and takes the new one.
    order.reset(pOrder);
    low.reset(pLow);
    high.reset(pHigh);
    EXPECT_FALSE(order->HasSameOrder(CTextFieldCompareData(kName)));
    cond.m_nFlags = MT_EXACT;  // case-sensitive: no range
    EXPECT_FALSE(cond.GetRange(pOrder, pLow, pHigh));
}

TEST(TextFieldVal, SortKeyCacheAgreesWithTheValueOrder)
{
    // A fixed seed gives the same values and pairs on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<CTextFieldVal> values;
    // Short texts first, then one of 300 bytes, then enough to pass 64 KB of keys.
    for (int i = 0; i < 100; ++i) {
        CString s;
        s.Format("%c%u", char('a' + rng() % 26), unsigned(rng() % 1000));
        values.push_back(Text(s));
    }
    values.push_back(Text(std::string(300, 'm').c_str()));
    for (int i = 0; i < 300; ++i) {
        // 250 equal letters followed by a number: two such texts with the same letter differ only
        // in the digits at the end. 300 of them make at least 75000 bytes, more than the 65536 of
        // 64 KB.
        CString s(char('a' + rng() % 26), 250);
        CString n;
        n.Format("%u", unsigned(rng() % 100));
        values.push_back(Text(s + n));
    }
    for (BOOL ascending : {TRUE, FALSE}) {
        CTextFieldCompareData key(kName, ascending);
        void* cache = nullptr;
        // The order of calls is allocate, fill, prepare, compare and free, with the same count
        // given to allocate and prepare.
        key.AllocSortKeys(cache, int(values.size()), nullptr);
        for (size_t n = 0; n < values.size(); ++n) {
            // Filled from the end in the descending pass; some positions stay without a key,
            // as null fields do.
            const size_t i = ascending ? n : values.size() - 1 - n;
            if (i % 13 != 5)
                key.FillSortKey(cache, int(i), values[i], nullptr);
        }
        key.PrepareSortKeys(cache, int(values.size()), nullptr);
        for (int n = 0; n < 3000; ++n) {
            const int a = int(rng() % values.size()), b = int(rng() % values.size());
            // Positions 5, 18, 31 and so on were left without a key above, so pairs that touch
            // them are passed over.
            if (a % 13 == 5 || b % 13 == 5)
                continue;
            // The results are compared as numbers, so the cached comparison has to return the same
            // value as the direct one and not merely the same sign.
            EXPECT_EQ(key.CompareSortKeys(cache, a, b, nullptr),
                      values[a].CompareValues(values[b], nullptr, key, nullptr))
                << a << " " << b;
        }
        key.FreeSortKeys(cache);
        EXPECT_EQ(cache, nullptr);
    }
}

namespace {

// A contact register whose address field names its format in a second field.
class CAddressHost : public CFieldValHost {
public:
    BOOL IsMultilineField(EField field) const override { return field == kNotes; }
    // The address lookup runs in steps: this gives the field that names the format,
    // GetEntFieldText reads the name from it, and LookupTextFieldMask finds the packed mask for
    // that name.
    EField GetFormatField(EField field) const override { return field == kNotes ? kFormat : FIELD_NONE; }
    BOOL GetEntFieldText(int, EField field, CString& text) const override
    {
        if (field != kFormat || m_format.IsEmpty())
            return FALSE;
        text = m_format;
        return TRUE;
    }
    BOOL LookupTextFieldMask(EField, const CString& name, CString& form) const override
    {
        CTextFieldMaskMapMgr addresses(tfmk_address);
        addresses.CreateDefaults(0);
        // A name that is not among the built-in formats gives FALSE, which the "No Such Format"
        // case below relies on.
        return addresses.m_definitions.Lookup(name, form);
    }
    static constexpr EField kFormat = static_cast<EField>(371);
    CString m_format = "UK-3line";
};

CAddressHost g_addressHost;
CReg* const kAddressReg = reinterpret_cast<CReg*>(&g_addressHost);

CFieldValHost* ResolveAddress(CReg* pReg)
{
    return pReg == kAddressReg ? &g_addressHost : nullptr;
}

CString Output(const CTextFieldVal& v, std::initializer_list<const char*> options, CReg* pReg = nullptr)
{
    CStringArray a;
    for (const char* o : options)
        a.Add(o);
    return v.FormatForOutput(pReg, ENTRY_NONE, a, nullptr);
}

}  // namespace

TEST(TextFieldVal, MergeFieldOptions)
{
    // Option names are taken in either case, and both kinds of slash end the folder part. A name
    // without a folder comes back whole.
    EXPECT_EQ(Output(Text("C:\\Pics\\rosie.jpg"), {"FileName"}), "rosie.jpg");
    EXPECT_EQ(Output(Text("pics/rosie.jpg"), {"htmlimagefilename"}), "rosie.jpg");
    EXPECT_EQ(Output(Text("rosie.jpg"), {"filename"}), "rosie.jpg");
    EXPECT_EQ(Output(Text("/srv/pics/rosie.jpg"), {"htmlimagepath"}), "/srv/pics/rosie.jpg");
    // A bare file name gets the default picture folder in front, while the rooted path above stays
    // as it is.
    EXPECT_EQ(Output(Text("rosie.jpg"), {"htmlimagepath"}), GetDefaultPictureFolder() + "/rosie.jpg");

    // Set without the installer struct, so the reset at the end has to be reached. EXPECT lets the
    // test run on after a failure; an ASSERT in between could leave the resolver in place.
    SetFieldValHostResolver(ResolveAddress);
    CTextFieldVal address(kNotes);
    address.SetText("123 High Street\r\nMytown\r\nAnycounty, AB1 2CD");
    EXPECT_EQ(Output(address, {"element=ZipOrPostcode"}, kAddressReg), "AB1 2CD");
    // Leaving out the postcode also drops the comma in front of it, and the remaining lines keep
    // their breaks. With "nosep" the breaks go too and nothing takes their place.
    EXPECT_EQ(Output(address, {"mask=!ZipOrPostcode"}, kAddressReg), "123 High Street\r\nMytown\r\nAnycounty");
    EXPECT_EQ(Output(address, {"mask=!ZipOrPostcode", "nosep"}, kAddressReg), "123 High StreetMytownAnycounty");
    g_addressHost.m_format = "No Such Format";
    // With an unknown format, or with none named as in the next case, the whole text is put out
    // unchanged.
    EXPECT_EQ(Output(address, {"element=ZipOrPostcode"}, kAddressReg), address.m_strText);
    g_addressHost.m_format.Empty();
    EXPECT_EQ(Output(address, {"element=ZipOrPostcode"}, kAddressReg), address.m_strText);
    g_addressHost.m_format = "UK-3line";
    SetFieldValHostResolver(nullptr);
}
