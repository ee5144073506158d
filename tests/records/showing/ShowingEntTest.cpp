// The show record kind: its awards text, what a copy leaves behind, the sheet style of a plain
// request, its older stored layouts, its standard indexes and its related-record subsets.
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"

#include "tests/records/OlderLayouts.h"
#include "tests/records/showing/ShowingTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// One row of the awards test. A flag named in neither list stays unset, so the rows can tell an
// unset flag from one stored as FALSE; both must add nothing to the text.
struct SAwardsCase {
    // Shown with a failed comparison, since the loop index alone would not tell which row broke.
    const char* name;
    std::vector<EField> setTrue;
    std::vector<EField> setFalse;
    const char* other;  // null: not set
    const char* expected;
};

// Each row stores flags and a free award text in a new show record, then compares the joined text.
// The first row lists s_flag_cc before s_flag_bis yet expects bis first, so the order cannot come
// from the order of setting.
TEST(ShowingAwardsTest, TheAwardsFollowTheirRankNotTheFieldOrder)
{
    CShowingTestDoc doc;
    // The award names are expanded at run time, so the expected texts use the same wording source
    // as the terms and tie the test to no single wording.
    const CString bis = ExpandTerms("~BestInShow~"), cc = ExpandTerms("~CC~"), bob = ExpandTerms("~BestOfBreed~");
    const CString rbis = ExpandTerms("~ReserveBestInShow~"), gccr = ExpandTerms("~GCCwithheld~");
    const std::vector<SAwardsCase> cases = {
        {"rank order", {s_flag_cc, s_flag_bis}, {s_flag_bis_reserve}, "Best Coat", nullptr},
        {"none", {}, {s_flag_cc, s_flag_bis}, nullptr, ""},
        {"other empty after awards", {s_flag_bob}, {}, "", nullptr},
        {"other alone", {}, {}, "Best Coat", "Best Coat"},
        {"every award", {s_flag_gcc_reserve, s_flag_bob, s_flag_bis_reserve}, {}, nullptr, nullptr},
    };
    // Paired with the rows above by position, so a row added there needs its text at the same
    // place here. In the third row the other award is stored but empty, and the separator is still
    // written: bob followed by ", " and nothing more.
    const CString expected[] = {bis + ", " + cc + ", Best Coat", "", bob + ", ", "Best Coat",
                                rbis + ", " + bob + ", " + gccr};
    int i = 0;
    for (const SAwardsCase& c : cases) {
        // Every row gets a record of its own, so flags set for one row cannot reach the next.
        const int n = AddShowEntry(doc, {"Show", 2026, 1, 1, "Open"});
        CShowingEnt& e = doc.Show(n);
        for (EField f : c.setTrue)
            e.SetBOOLFieldVal(f, TRUE);
        for (EField f : c.setFalse)
            e.SetBOOLFieldVal(f, FALSE);
        // Null leaves the field unset, while an empty string is stored as a value. The third row
        // depends on this difference: with the field unset the text would not be expected to end
        // in a separator.
        if (c.other)
            e.SetTextFieldVal(s_str_otheraward, c.other);
        EXPECT_EQ(e.GetAwardsText(), expected[i]) << c.name;
        // The token is the same text however it is spelt; other tokens reach the base.
        EXPECT_EQ(e.GetAttribute("AWARDS", {}), expected[i]) << c.name;
        ++i;
    }
}

// The three marks say that follow-up records were already made for this record. The copy has none
// of its own, so ResetAfterCopy must turn the marks off while the fee and the date come through
// unchanged.
TEST(ShowingEntTest, ACopyStartsWithoutTheFollowUpMarksAndKeepsEverythingElse)
{
    CShowingTestDoc doc;
    const int n = AddShowEntry(doc, {"Show", 2026, 3, 4, "Open"});
    CShowingEnt& e = doc.Show(n);
    for (EField f : {s_flag_hasaddedprizemoneyacctent, s_flag_hasaddedentryfeeacctent, s_flag_hasaddedapptent})
        e.SetBOOLFieldVal(f, TRUE);
    e.SetCurrencyFieldVal(s_currency_entryfee, 1800, 1);
    // The clone belongs to the caller and is never added to the register here, so the unique_ptr
    // frees it.
    std::unique_ptr<CShowingEnt> copy(e.Clone());
    copy->ResetAfterCopy();
    for (EField f : {s_flag_hasaddedprizemoneyacctent, s_flag_hasaddedentryfeeacctent, s_flag_hasaddedapptent}) {
        EXPECT_FALSE(copy->IsFieldEmpty(f)) << f;  // FALSE stored, not left unset
        EXPECT_FALSE(copy->GetBOOLFieldVal(f)) << f;
    }
    DWORD amount = 0, present = 0;
    copy->GetCurrencyFieldVal(s_currency_entryfee, amount, present);
    EXPECT_EQ(amount, 1800u);
    int y = 0, m = 0, d = 0;
    copy->GetDateFieldVal(s_date_show, y, m, d);
    // Packs the date into one number, 2026 * 10000 + 3 * 100 + 4 = 20260304, so a single
    // comparison covers year, month and day.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20260304);
}

// A style already present in the flags wins over the preference: ssf_full stays with TRUE, and
// ssf_simplified stays with FALSE. Only a request without a style takes the preferred one.
TEST(ShowingEntTest, APlainRequestGetsTheStyleThePreferenceNames)
{
    // The style column is compared after masking with ssf_styles. ssf_lockshowandclass lies
    // outside that mask and does not count as a style, so that row still gets the simplified
    // sheet.
    struct {
        DWORD flags;
        BOOL prefer;
        DWORD style;
    } cases[] = {
        {0, TRUE, ssf_simplified},
        {0, FALSE, 0},
        {ssf_full, TRUE, ssf_full},
        {ssf_full2, TRUE, ssf_full2},
        {ssf_lockshowandclass, TRUE, ssf_simplified},
        {ssf_simplified, FALSE, ssf_simplified},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CShowingEnt::ChooseSheetStyle(c.flags, c.prefer) & ssf_styles, c.style) << std::hex << c.flags;
    // The mask in the loop hides the lock bit, so this checks separately that choosing a style
    // does not drop it from the request.
    EXPECT_EQ(CShowingEnt::ChooseSheetStyle(ssf_lockshowandclass, TRUE) & ssf_lockshowandclass,
              DWORD(ssf_lockshowandclass));
}

TEST(ShowingEntTest, TrimMenuItemsKeepsExactlyN)
{
    CStringArray items;
    for (const char* s : {"a", "b", "c", "d"})
        items.Add(s);
    // Four items cut to two must leave a and b: the surplus goes from the end, which the check of
    // items[1] shows.
    CShowingEnt::TrimMenuItems(items, 2);
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_EQ(items[1], "b");
    // A limit above the number of items leaves the list as it is and does not pad it.
    CShowingEnt::TrimMenuItems(items, 5);
    EXPECT_EQ(items.GetSize(), 2);
}

// Copies the field numbers into a vector so that a test can compare the whole list, order
// included, and print it when it differs.
std::vector<int> Ids(const CFieldArray& fields)
{
    std::vector<int> out;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        out.push_back(fields[i]);
    return out;
}

// Asks for the field list of one kind of value at one stored version. The same array is passed to
// every call without being cleared, so each call must replace what the last one left: 22 texts are
// followed by 0 times.
TEST(ShowingEntTest, OlderLayoutsReadTheFieldsOfTheirVersion)
{
    CShowingEnt e;
    CFieldArray f;
    e.GetOlderLayoutFields(pk_text, 9, f);
    // Stops the test on an empty list, because the next line reads the element at size minus one.
    ASSERT_GT(f.GetSize(), 0);
    EXPECT_EQ(f[f.GetSize() - 1], s_str_points_shadow);
    EXPECT_EQ(f.GetSize(), 22);
    e.GetOlderLayoutFields(pk_time, 9, f);
    EXPECT_EQ(f.GetSize(), 0);
    e.GetOlderLayoutFields(pk_bool, 3, f);
    EXPECT_EQ(Ids(f), (std::vector<int>{166, 167, 168, 169, 174, 176, 203, 204, 205}));
    e.GetOlderLayoutFields(pk_text, 3, f);
    EXPECT_EQ(f.GetSize(), 16);  // version 1's texts: no Type, Status, Kind or User4/5
    e.GetOlderLayoutFields(pk_ref, 3, f);
    EXPECT_EQ(Ids(f), (std::vector<int>{154, 162, 201, 202}));
    e.GetOlderLayoutFields(pk_int, 8, f);
    EXPECT_EQ(Ids(f), (std::vector<int>{393, 394, 395, 396, 397}));
    // Version 10 has no older list, so every kind of value must come back with an empty array.
    for (int kind = pk_bool; kind < pk_count; ++kind) {
        e.GetOlderLayoutFields(static_cast<EPackedValueKind>(kind), 10, f);
        EXPECT_EQ(f.GetSize(), 0) << kind;
    }
}

// A show record stored by any older layout (version 9 with its shadow points, version 3 before the
// class's sex and the reserve awards ...) reads every field it held and leaves the later ones not
// set; written again it takes the current layout.
TEST(ShowingEntTest, RecordsOfOlderLayoutsReadWhatTheirVersionStored)
{
    for (int version = 0; version < SHOWING_LAYOUT_VERSION; ++version) {
        SCOPED_TRACE(version);
        // One record is used to build the stored bytes and the other to read them, so a value
        // found in fresh came from the bytes and not from the packing.
        CShowingEnt kind, fresh;
        for (CShowingEnt* e : {&kind, &fresh}) {
            // These records stand outside any register, so the test gives them their config itself
            // before any field is used.
            e->SetConfig(&GetShowingEntConfig());
            e->ResetFieldCache();
        }
        const std::vector<BYTE> bytes = olderlayouts::PackAsStoredAt(kind, BYTE(version));
        // The result lists the fields that were read wrongly. Comparing it with an empty list
        // makes a failure print their numbers.
        EXPECT_EQ(olderlayouts::MisreadFields(fresh, BYTE(version), bytes), std::vector<int>{});
        // Fields that came after version 3 must be unset, not FALSE or empty text, so that a
        // reader can tell "never stored" from a stored value.
        if (version == 3) {
            for (EField later : {s_flag_male, s_flag_bis_reserve, s_flag_bob_reserve, g_str_u4})
                EXPECT_TRUE(fresh.IsFieldEmpty(later)) << later;
        }
        // Version 9 holds the shadow points but no creation time, which agrees with its empty list
        // of times in the test above.
        if (version == 9) {
            EXPECT_FALSE(fresh.IsFieldEmpty(s_str_points_shadow));
            EXPECT_TRUE(fresh.IsFieldEmpty(g_tod_created));
        }
        // Writes the record that was just read from the old bytes. The second byte holds the
        // layout version, so the size is checked first, and it must be the current version
        // whatever version was read.
        CByteBuffer out;
        fresh.PackFields(nullptr, out);
        ASSERT_GT(out.GetSize(), 1u);
        EXPECT_EQ(out.GetData()[1], SHOWING_LAYOUT_VERSION);
    }
}

// The literal numbers pin the schema, so a change of the kind code, the attributes or these field
// flags fails here and has to be made on purpose.
TEST(ShowingEntTest, TheSchemaStoresItsFieldsInTheCurrentLayoutOrder)
{
    const CEntConfig& c = GetShowingEntConfig();
    EXPECT_EQ(c.m_kindCodeByte, 150);
    EXPECT_EQ(c.m_wKindAttributes, 0x070A);
    // Version 9's lists are a prefix of the current ones for every kind of value that exists.
    CShowingEnt e;
    CFieldArray old;
    e.GetOlderLayoutFields(pk_ref, 9, old);
    // The first four are the whole list of version 3; 208 and 209 follow them, so the list grew at
    // its end and the older positions did not move.
    EXPECT_EQ(Ids(old), (std::vector<int>{154, 162, 201, 202, 208, 209}));
    EXPECT_EQ(c.GetFieldFlags(s_flag_hasaddedapptent) & eff_hidden, DWORD(eff_hidden));
    EXPECT_EQ(c.GetFieldFlags(s_str_showname), DWORD(0x51E));
    EXPECT_EQ(c.GetFieldFlags(s_flag_bis), DWORD(0x2050E));
}

// The entries of an index in order.
std::vector<int> Entries(CReg& reg, const char* key)
{
    // A key with no index gives an empty list, so the caller's comparison fails with a readable
    // difference instead of a crash.
    CRegIndex* pIndex = reg.FindIndex(key);
    std::vector<int> out;
    if (!pIndex)
        return out;
    for (int i = 0; i < pIndex->GetCount(); ++i)
        out.push_back(pIndex->GetEntryAt(i));
    return out;
}

TEST(ShowingIndexesTest, TheStandardIndexesAreMadeAndTheShowIndexKeepsAShowTogether)
{
    CShowingTestDoc doc;
    CReg& reg = doc.Shows();
    for (const char* key : {"", "allfields", "userfields", "subset", "byanimalthenjudge", "byjudgethenanimal",
                            "byshowdate", "byshowname", "byclassname", "byplacing", "s-s-all-byanimal",
                            "s-s-all-byjudge", "s-s-all-byshowname", "bycreationdate", "byupdatedate"})
        EXPECT_NE(reg.FindIndex(key), nullptr) << key;
    // The two indexes by show name differ in the low bit of m_nFlag: clear for the s-s-all one,
    // set for the plain one.
    EXPECT_EQ(reg.FindIndex("s-s-all-byshowname")->m_nFlag & 1, 0);
    EXPECT_EQ(reg.FindIndex("byshowname")->m_nFlag & 1, 1);

    const int a = doc.AddAnimal("Amber", FALSE);
    // The records go in as x1, y, x2, x3, which is not the order expected below, so the result
    // cannot come from the entry numbers.
    const int x1 = AddShowEntry(doc, {"Spring", 2025, 4, 1, "Open", a});
    const int y = AddShowEntry(doc, {"Autumn", 2026, 9, 1, "Open", a});
    const int x2 = AddShowEntry(doc, {"Spring", 2026, 4, 1, "Open", a});
    const int x3 = AddShowEntry(doc, {"Spring", 2026, 4, 1, "Adult", a});
    // Autumn first; of the Spring shows the later one first, its classes by name.
    EXPECT_EQ(Entries(reg, "s-s-all-byshowname"), (std::vector<int>{y, x3, x2, x1}));
}

// The show records the related subset holds.
std::vector<int> SubsetOf(CShowingTestDoc& doc, int n, int nSubset, CString* pTitle = nullptr)
{
    // GetRelatedSubset fills the search and picks an index. The index decides the order and the
    // search decides which entries belong. A refused subset also gives an empty list, so refusal
    // is tested by calling GetRelatedSubset directly.
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    std::vector<int> out;
    if (!doc.Show(n).GetRelatedSubset(nSubset, search, pIndex, pTitle))
        return out;
    EXPECT_NE(pIndex, nullptr);
    for (int e : Entries(doc.Shows(), pIndex->GetName()))
        if (doc.Show(e).Matches(search))
            out.push_back(e);
    return out;
}

TEST(ShowingIndexesTest, TheSameShowIsTheSameDateAndNameWithCaseIgnored)
{
    CShowingTestDoc doc;
    const int a = doc.AddAnimal("Amber", FALSE), b = doc.AddAnimal("Bruno", TRUE);
    const int judge = doc.AddJudge("Hale");
    // The record the subsets are asked from. It has an animal and a judge, so all five subsets
    // used below exist for it.
    const int s1 = AddShowEntry(doc, {"County Show", 2026, 5, 2, "Open", a, 2, judge});
    const int s2 = AddShowEntry(doc, {"COUNTY SHOW", 2026, 5, 2, "open", b});
    AddShowEntry(doc, {"County Show", 2025, 5, 2, "Open", a, 2, judge});  // another year
    AddShowEntry(doc, {"County Show Two", 2026, 5, 2, "Open", b});        // a longer name
    AddShowEntry(doc, {"County", 2026, 5, 2, "Open", b});                 // a prefix
    const int s6 = AddShowEntry(doc, {"county show", 2026, 5, 2, "Adult", b});

    CString title;
    // The results are sorted because this test is about membership; the order of an index is
    // covered elsewhere.
    std::vector<int> show = SubsetOf(doc, s1, CShowingEnt::subset_show, &title);
    std::sort(show.begin(), show.end());
    EXPECT_EQ(show, (std::vector<int>{s1, s2, s6}));
    EXPECT_EQ(title, "Show records of the show 'County Show'");
    // s6 belongs to the same show but is in the class Adult, so it drops out here, while s2 stays
    // although its class is spelt "open".
    std::vector<int> cls = SubsetOf(doc, s1, CShowingEnt::subset_showclass, &title);
    std::sort(cls.begin(), cls.end());
    EXPECT_EQ(cls, (std::vector<int>{s1, s2}));
    EXPECT_EQ(title, "Show records of the class 'Open' at the show 'County Show'");

    // Animal a and the judge occur together in s1 and in the 2025 record only, so all three
    // subsets hold two records. Unlike the show subset, they are not limited to one date.
    EXPECT_EQ(SubsetOf(doc, s1, CShowingEnt::subset_animal).size(), 2u);
    EXPECT_EQ(SubsetOf(doc, s1, CShowingEnt::subset_judge).size(), 2u);
    EXPECT_EQ(SubsetOf(doc, s1, CShowingEnt::subset_animaljudge).size(), 2u);
    // No judge: no subset of the judge.
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    EXPECT_FALSE(doc.Show(s2).GetRelatedSubset(CShowingEnt::subset_judge, search, pIndex, nullptr));
    // nSubsets is not itself a subset and must be refused, even for a record that exists.
    EXPECT_FALSE(doc.Show(s2).GetRelatedSubset(CShowingEnt::nSubsets, search, pIndex, nullptr));
}
}  // namespace

namespace {
// Here the subset is asked of an animal, but the index it returns holds show records, so the
// entries are looked up through doc.Show. The third record has the same show and class with
// another animal and must not appear.
TEST(ShowingIndexesTest, AnAnimalsAssociatedShowRecordsAreItsOwn)
{
    CShowingTestDoc doc;
    const int a = doc.AddAnimal("Amber", FALSE), b = doc.AddAnimal("Bruno", TRUE);
    const int s1 = AddShowEntry(doc, {"County", 2026, 5, 2, "Open", a});
    const int s2 = AddShowEntry(doc, {"Spring", 2025, 4, 1, "Open", a});
    AddShowEntry(doc, {"County", 2026, 5, 2, "Open", b});
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    ASSERT_TRUE(doc.Animals().GetEnt(a)->GetRelatedSubset(CAnimalEnt::subset_showings, search, pIndex, &title));
    ASSERT_NE(pIndex, nullptr);
    std::vector<int> found;
    for (int i = 0; i < pIndex->GetCount(); ++i)
        if (doc.Show(pIndex->GetEntryAt(i)).Matches(search))
            found.push_back(pIndex->GetEntryAt(i));
    EXPECT_EQ(found, (std::vector<int>{s1, s2}));  // the latest show first
    EXPECT_EQ(title, "Show records concerning Amber");
}
}  // namespace
