/*
 * Follows the inputs of an analysis from the register settings through a command helper to the
 * dialog and back, and then tests what the inputs do. The helper loads and saves packed texts, and
 * a bit mask picks the inputs each transfer touches. Damaged or differently laid out texts must
 * end in defined values. The later tests apply the filters to a small population at a reference
 * date, and check the sentences and View menu built from the inputs. Year mode is a profile
 * setting, so it must be switched off again before other tests run.
 */
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"

#include "database/RegDocSettings.h"

#include "population/PopFilters.h"
#include "population/PopInputSections.h"
#include "population/PopInputs.h"
#include "population/PopReferenceDate.h"
#include "population/PopResponsiveness.h"

#include "tests/population/PopTestRecords.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds stored values with the packing function itself, so the tests depend on the items and not
// on the packed format.
CString Packed(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(CString(s));
    return PackStringArray(a);
}

// Year mode on for the life of the scope.
struct CYearMode {
    // The destructor also runs when a failed ASSERT returns early, so the mode cannot leak into
    // later tests. It writes 0 rather than the earlier value, so these scopes are not for nesting.
    CYearMode() { CProfile::Get().WriteProfileInt("Preferences", "PopYearMode", 1); }
    ~CYearMode() { CProfile::Get().WriteProfileInt("Preferences", "PopYearMode", 0); }
};

}  // namespace

TEST(PopInputsTest, LoadDefaultsAndDamagedForms)
{
    CRegDocSettings settings;
    CPopPairingsAnalysisCmdHelper helper(35335, &settings, 4);
    // Nothing has been stored yet, so this load yields the built-in defaults.
    helper.LoadInputs(0x300FF);
    EXPECT_EQ(1, helper.m_nInputChoice);
    EXPECT_EQ(0x18, helper.m_animalFilter.m_nFlags);
    EXPECT_EQ(CPopGens::kindAll, helper.m_ancestors.m_nKind);
    EXPECT_EQ(1, helper.m_ancestors.m_bAboveStart);
    EXPECT_EQ(CPopGens::kindNone, helper.m_descendants.m_nKind);
    EXPECT_EQ(1, helper.m_nIncludeAncestors);
    CPopReferenceDate today;
    today.SetToday();
    EXPECT_EQ(today.GetSettingsText(), helper.m_strReferenceDate);
    EXPECT_EQ("10y", helper.m_parentFilter.m_sire.m_strMax);
    EXPECT_EQ("5y", helper.m_parentFilter.m_dam.m_strMax);

    // A specific count of 0 is raised to 1 on loading. In the next line the unknown kind letter Q
    // ends as no descendants, and its 3 is not used.
    settings.SetRegString(1, "pop_ancgens", Packed({"a", "S", "0"}));
    settings.SetRegString(1, "pop_descgens", Packed({"a", "Q", "3"}));
    // Four items where the animal filter has five: the whole text is passed over for the defaults,
    // so its "2y" does not show up as the minimum.
    settings.SetRegString(1, "pop_animalinputfilter", Packed({"a", "1", "2y", "5y"}));  // an older layout
    settings.SetRegString(1, "pop_matinginputfilter", Packed({"a", "x", "", "", ""}));  // a bad number
    // The leading "b" marks another layout. The result is empty conditions, not the built-in
    // limits, so even the "10y" for sires disappears.
    settings.SetRegString(1, "pop_parentfilter", Packed({"b", "", ""}));
    settings.SetRegString(1, "pop_includeanc", "I");
    helper.LoadInputs(0x300FF);
    EXPECT_EQ(CPopGens::kindSpecific, helper.m_ancestors.m_nKind);
    EXPECT_EQ(1, helper.m_ancestors.m_n);
    EXPECT_EQ(CPopGens::kindNone, helper.m_descendants.m_nKind);
    EXPECT_EQ(0x18, helper.m_animalFilter.m_nFlags);
    EXPECT_EQ("", helper.m_animalFilter.m_strMin);
    EXPECT_EQ(0, helper.m_matingFilter.m_nFlags);
    EXPECT_EQ(0, helper.m_parentFilter.m_sire.m_nFlags);  // another layout: no conditions at all
    EXPECT_EQ("", helper.m_parentFilter.m_sire.m_strMax);
    EXPECT_EQ(2, helper.m_nIncludeAncestors);
}

// The filters' packed forms are read whole or not at all: a form of another layout gives the
// defaults (the trial mating filter refuses it), a bad number or a text that does not unpack is
// refused and changes nothing.
TEST(PopInputsTest, FilterFormsAreReadWholeOrNotAtAll)
{
    // Two items are too few for each of the three layouts below.
    const CString other = Packed({"a", "1"});
    struct {
        const char* name;
        CString good, badNumber;
        // Each parser writes its fields into one text, so three unrelated filter types can share
        // the same checks.
        std::function<BOOL(const CString&, CString&)> parse;  // the result, and the fields read
        CString wanted, defaults;
        BOOL otherOk;
    } cases[] = {
        {"animal", Packed({"a", "5", "1y", "2y", "c"}), Packed({"a", "x", "1y", "2y", "c"}),
         [](const CString& text, CString& out) {
             CPopFilterSpec spec;
             // Preset values that neither a good text nor the defaults would produce. A refused
             // text must leave them standing, giving "64|9m||" (0x40 is 64), while another layout
             // gives "24|||" (0x18 is 24).
             spec.m_nFlags = 0x40;
             spec.m_strMin = "9m";
             const BOOL ok = spec.ParseAnimal(text);
             out.Format("%d|%s|%s|%s", spec.m_nFlags, (LPCTSTR)spec.m_strMin, (LPCTSTR)spec.m_strMax,
                        (LPCTSTR)spec.m_strConditions);
             return ok;
         },
         "5|1y|2y|c", "24|||", TRUE},
        {"influence", Packed({"a", "3", "1y", "2y", "c", "i"}), Packed({"a", "-", "1y", "2y", "c", "i"}),
         [](const CString& text, CString& out) {
             CPopInfluenceFilterSpec spec;
             spec.m_nFlags = 0x40;
             spec.m_strMin = "9m";
             const BOOL ok = spec.Parse(text);
             out.Format("%d|%s|%s|%s|%s", spec.m_nFlags, (LPCTSTR)spec.m_strMin, (LPCTSTR)spec.m_strMax,
                        (LPCTSTR)spec.m_strConditions, (LPCTSTR)spec.m_strIndex);
             return ok;
         },
         "3|1y|2y|c|i", "0||||", TRUE},
        {"trial mating", Packed({"a", "1", "c"}), Packed({"a", "1x", "c"}),
         [](const CString& text, CString& out) {
             // This filter has no fallback for another layout, so the preset flag must survive
             // that case too, and the defaults column stays unused.
             CPopTrialMatingFilterSpec spec;
             spec.m_nFlags = 0x40;
             const BOOL ok = spec.Parse(text);
             out.Format("%d|%s", spec.m_nFlags, (LPCTSTR)spec.m_strConditions);
             return ok;
         },
         "1|c", "", FALSE},
    };
    for (const auto& c : cases) {
        CString untouched;
        // Records how the preset fields print. The refusal itself is checked in the inner loop
        // below, where the empty text comes round again.
        c.parse("", untouched);  // an empty text is refused: the filter as it was set before
        CString out;
        EXPECT_TRUE(c.parse(c.good, out)) << c.name;
        EXPECT_STREQ(out, c.wanted) << c.name;
        EXPECT_EQ(c.parse(other, out), c.otherOk) << c.name;
        EXPECT_STREQ(out, c.otherOk ? c.defaults : untouched) << c.name;
        for (const CString& bad : {c.badNumber, CString()}) {
            EXPECT_FALSE(c.parse(bad, out)) << c.name << " " << bad;
            EXPECT_STREQ(out, untouched) << c.name << " " << bad;
        }
    }
}

// Inputs saved by one helper must reach a second one through the settings alone.
TEST(PopInputsTest, SaveLoadAndCopyToTheDialog)
{
    CRegDocSettings settings;
    CPopPairingsAnalysisCmdHelper out(35335, &settings, 4);
    out.m_nInputChoice = 3;
    out.m_animalFilter.m_nFlags = 0x26;
    out.m_animalFilter.m_strMin = "6m";
    out.m_animalFilter.m_strConditions = "a,b";
    out.m_ancestors.m_nKind = CPopGens::kindSpecific;
    out.m_ancestors.m_n = 5;
    out.m_strReferenceDate = "2021_6_30";
    out.m_desiredInfluence.m_strIndex = "Show winners";
    out.m_parentFilter.m_dam.m_nFlags = 0x40;
    out.SaveInputs(0x300FF);
    CPopPairingsAnalysisCmdHelper in(35335, &settings, 4);
    in.LoadInputs(0x300FF);
    EXPECT_EQ(3, in.m_nInputChoice);
    // The input choice is kept under register 4, the one given to the helper, whereas the filters
    // in the defaults test are read from register 1.
    EXPECT_EQ(settings.GetRegInt(4, "pop_inputselect", 0), 3);  // under the command's own register
    EXPECT_EQ("6m", in.m_animalFilter.m_strMin);
    EXPECT_EQ("a,b", in.m_animalFilter.m_strConditions);
    EXPECT_EQ(5, in.m_ancestors.m_n);
    EXPECT_EQ("Show winners", in.m_desiredInfluence.m_strIndex);
    EXPECT_EQ(0x40, in.m_parentFilter.m_dam.m_nFlags);

    CPopAnalysisDialogInputs dialog;
    // The mask lacks the lowest bit of the one used for loading. The stored text "2021_6_30"
    // becomes a real date on the way to the dialog.
    in.PutInputs(dialog, 0x300FE);
    EXPECT_EQ(CDateYMD(2021, 6, 30), dialog.m_referenceDate.m_date);
    EXPECT_EQ(0x26, dialog.m_animalFilter.m_nFlags);
    dialog.m_referenceDate.Set(CDateYMD(2022, 1, 2));
    dialog.m_descendants.m_nKind = CPopGens::kindAll;
    // The dialog's descendants were changed as well, but their bit is not in the mask, so the
    // helper keeps kindNone.
    in.TakeInputs(dialog, 0x20);  // only the reference date
    EXPECT_EQ("2022_1_2", in.m_strReferenceDate);
    EXPECT_EQ(CPopGens::kindNone, in.m_descendants.m_nKind);
    EXPECT_EQ("All", GetPopGensText(dialog.m_descendants));
    EXPECT_EQ("5", GetPopGensText(in.m_ancestors));
}

TEST(PopInputsTest, ReferenceDate)
{
    CPopReferenceDate empty;
    EXPECT_EQ(0, empty.GetReferencePoint());
    EXPECT_EQ("", empty.GetSettingsText());
    CPopReferenceDate date;
    // Day 0 means that only the month is known. The reference point keeps that zero, while
    // GetDateOrToday fills it in with the first of the month.
    ASSERT_TRUE(date.Parse("2020_3_0"));
    EXPECT_EQ(CDateYMD(2020, 3, 0).ToDayNumber(), date.GetReferencePoint());
    EXPECT_EQ(CDateYMD(2020, 3, 1), date.GetDateOrToday(CDateYMD()));
    {
        CYearMode years;
        // Stored in date mode, read in year mode: empty.
        EXPECT_EQ(0, date.GetReferencePoint());
        CPopReferenceDate year;
        // In year mode the month and day are dropped, and the reference point is the year itself,
        // 2020, instead of a day number. The two kinds of number must not be mixed.
        year.Set(CDateYMD(2020, 7, 14));
        EXPECT_EQ("2020_0_0", year.GetSettingsText());
        EXPECT_EQ(2020, year.GetReferencePoint());
        EXPECT_EQ("2020", year.GetText());
        CPopReferenceDate again;
        ASSERT_TRUE(again.Parse(year.GetSettingsText()));
        EXPECT_EQ(2020, again.GetReferencePoint());
        // A bare year becomes 1 January when a full date is needed.
        EXPECT_EQ(CDateYMD(2020, 1, 1), again.GetDateOrToday(CDateYMD()));
    }
}

TEST(PopInputsTest, AnimalFilter)
{
    CTestRecords r;
    r.Animal(1, "Old", 1, ENTRY_NONE, ENTRY_NONE, 2010, 1, 1);
    r.Animal(2, "Young", 0, ENTRY_NONE, ENTRY_NONE, 2023, 1, 1);
    r.Animal(3, "Undated", 0);
    r.Animal(4, "Gone", 0, ENTRY_NONE, ENTRY_NONE, 2015, 1, 1);
    r.Animal(5, "Gone today", 0, ENTRY_NONE, ENTRY_NONE, 2015, 1, 1);
    r.Animal(6, "Neutered", 1, ENTRY_NONE, ENTRY_NONE, 2015, 1, 1);
    const int ref = CDateYMD(2024, 1, 1).ToDayNumber();
    // The two deaths lie either side of the limit: one the day before the reference date, one on
    // it.
    r.source->animals[4].m_death = CDateYMD(2023, 12, 31);
    r.source->animals[5].m_death = CDateYMD(2024, 1, 1);
    r.source->animals[6].m_nEntire = 0;
    r.source->animals[1].m_nActive = 1;
    r.Pair(popMating, 1, 1, 2);
    ASSERT_EQ("", r.Build());
    CPopRecordFetchCounter counter;
    // Runs one filter over the whole population, the mating included, and joins the names that
    // pass. No expected list holds "Old x Young", so an animal filter must refuse matings even
    // with no flags set.
    auto passes = [&](int flags, const char* min, const char* max) {
        CPopFilterSpec spec;
        spec.m_nFlags = flags;
        spec.m_strMin = min;
        spec.m_strMax = max;
        CPopAnimalFilter f;
        f.Build(spec, false);
        CString names;
        for (int n = 1; n <= r.pop->GetCount(); ++n)
            if (f.Matches(counter, *r.pop, n, ref)) {
                if (!names.IsEmpty())
                    names += ",";
                names += r.pop->GetName(n);
            }
        return names;
    };
    // Population order: the founders in entry order (none has parents); the mating last.
    EXPECT_EQ("Old,Young,Undated,Gone,Gone today,Neutered", passes(0, "", ""));
    // Flag 0x8 refuses Gone, dead before the reference date, but not Gone today, who died on it.
    // Neutered has no death date, so the other flag, 0x10, is what removes it.
    EXPECT_EQ("Old,Young,Undated,Gone today", passes(0x18, "", ""));
    // At the reference date Young is one year old and fails the minimum of two. In the next check
    // Old, at 14, fails the maximum of ten.
    EXPECT_EQ("Old,Gone,Gone today,Neutered", passes(0x2, "2y", ""));  // undated fails an age limit
    EXPECT_EQ("Young,Gone,Gone today,Neutered", passes(0x4, "", "10y"));
    EXPECT_EQ("Old", passes(0x1, "", ""));

    CPopFilterSpec spec;
    spec.m_nFlags = 0x8;
    CPopAnimalFilter f;
    f.Build(spec, false);
    EXPECT_EQ("must not be recorded as dead", f.Describe(nullptr));
    spec.m_nFlags = 0x9;
    // Building again replaces the earlier conditions, so one filter object can be reused. Being
    // active and not being dead share a single "must be", while the two age limits below each get
    // their own.
    f.Build(spec, false);
    EXPECT_EQ("must be active breeding stock, not recorded as dead", f.Describe(nullptr));
    spec.m_nFlags = 0x6;
    spec.m_strMin = "1y";
    spec.m_strMax = "18m";
    f.Build(spec, false);
    EXPECT_EQ("must be no younger than 1 year, must be no older than 18 months", f.Describe(nullptr));

    CPopMatingFilter mating;
    CPopFilterSpec none;
    mating.Build(none, false);
    // Without conditions a mating filter still checks the kind: it takes the mating and refuses
    // animal 1.
    EXPECT_TRUE(mating.Matches(counter, *r.pop, r.pop->FindMating(1), ref));
    EXPECT_FALSE(mating.Matches(counter, *r.pop, r.pop->FindAnimal(1), ref));
    CPopInfluenceFilter influence;
    CPopInfluenceFilterSpec influenceSpec;
    influenceSpec.m_nFlags = 0x1;
    influence.Build(influenceSpec, false);
    EXPECT_EQ("", influence.Describe(nullptr));  // no index named
}

TEST(PopInputsTest, DescriptionLines)
{
    CPopInputDescriptions d;
    d.SetLine(3, "  must be tagged ");
    d.SetLine(1, "");
    d.SetLine(3, "\xc3\xa9t\xc3\xa9 done.");
    EXPECT_EQ("\xc3\x89t\xc3\xa9 done.", d.GetLine(3));
    EXPECT_EQ("", d.GetLine(1));
    EXPECT_EQ(2u, d.GetLines().size());
    EXPECT_TRUE(d.IsChanged());
    d.SetLine(4, "ancestors");
    EXPECT_EQ("Ancestors.", d.GetLine(4));
}

// The View button's menu: one item per input section, greyed when the section is empty; a
// section that adds ancestors lists them too.
TEST(PopInputsTest, ViewMenuOfInputSections)
{
    CTestRecords r;
    r.Animal(1, "Rex", 1);
    r.Animal(2, "Tess", 0);
    r.Animal(3, "Bob", 1, 1, 2);
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
    const int bob = r.pop->FindAnimal(3);
    std::vector<CPopInputSection> sections(2);
    sections[0] = {CPopInputSection::ShowCount | CPopInputSection::AddAncestors, {bob}, "Sires"};
    sections[1] = {CPopInputSection::ShowCount, {}, "Dams"};
    // The count is of the section's own individuals, here Bob alone; his ancestors are named in
    // the text but not counted.
    EXPECT_EQ("Sires + Ancestors (1)...", GetPopViewMenuText(sections[0]));
    EXPECT_EQ("Dams...", GetPopViewMenuText(sections[1]));  // empty: no count
    EXPECT_TRUE(IsPopViewItemEnabled(ID_POP_VIEW_FIRST, sections));
    EXPECT_FALSE(IsPopViewItemEnabled(ID_POP_VIEW_FIRST + 1, sections));
    // The distance from the first ID is the index of the section, so an ID past the last section
    // must be refused rather than looked up.
    EXPECT_FALSE(IsPopViewItemEnabled(ID_POP_VIEW_FIRST + 2, sections));
    CPopQuietHandler quiet;
    std::vector<int> list;
    CString title;
    // Bob and his two parents make three, though the menu said 1. The title drops the count and
    // the dots.
    ASSERT_EQ("", CollectPopViewIndividuals(quiet, *r.pop, sections[0], CPopGens(), list, title));
    EXPECT_EQ("Sires + Ancestors", title);
    EXPECT_EQ(3u, list.size());
    // An empty section is not an error: it clears the list left by the previous call and still
    // sets the title.
    ASSERT_EQ("", CollectPopViewIndividuals(quiet, *r.pop, sections[1], CPopGens(), list, title));
    EXPECT_EQ("Dams", title);
    EXPECT_TRUE(list.empty());
}
