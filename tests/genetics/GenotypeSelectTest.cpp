/*
 * Checks the selectgenotype line, which describes controls for choosing a genotype. One line at a
 * time is appended to a fixed set of genes and loaded, and the tests look either at the error or
 * at the first selection element of the resulting genome. Elements belong to their genome set, so
 * each new load ends the life of the element and genome used before. The tests cover how choices
 * are presented, which choice a genotype matches, and what buttons, menus and typed values do.
 */
#include "genetics/Genome.h"
#include "genetics/GenotypeSelect.h"

#include "tests/genetics/GeneticsTestUtil.h"

#include <gtest/gtest.h>

namespace {
const char* kGenes = "[genes G]\ngene A A, a\ngene B B, b\ngene C C, c\npolygene weight ranges=0,light,10,heavy,20\n";

CString LoadError(const char* selectLine)
{
    CString error;
    LoadGenes(CString(kGenes) + selectLine, &error);
    return error;
}

// The first selection element of a configuration with the line.
template <class T> const T* Element(std::unique_ptr<CGenomeSet>& set, const char* selectLine)
{
    // The caller's set takes ownership, and replacing it destroys the previous one together with
    // elements and genomes still pointed to. Fetch the genome again after each call.
    CString error;
    set = LoadGenes(CString(kGenes) + selectLine, &error);
    // EXPECT and a plain return are used because the ASSERT macros work only in functions that
    // return void.
    EXPECT_TRUE(set) << error;
    if (!set)
        return nullptr;
    // Gives null when the line made an element of another type, so callers check the pointer
    // before using it.
    return dynamic_cast<const T*>(set->GetGenome(0)->GetSelectionElement(0));
}
}  // namespace

TEST(GenotypeSelectTest, LanguageErrors)
{
    // Options with blanks in them are quoted as a whole. Names of choices compare without regard
    // to case, which makes Black and black duplicates. In actions '~' stands before a gene to
    // remove and ';' separates the steps.
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"selectgenotype", "line 6, insufficient arguments for 'selectgenotype' line"},
        {"selectgenotype slider", "line 6, unknown element type 'slider' for 'selectgenotype' line"},
        {"selectgenotype genes choices=A*:AA|B*:aa",
         "line 6, error in 'selectgenotype' line: default choice multiply defined"},
        {"selectgenotype genes choices=Black:BB|black:Bb",
         "line 6, error in 'selectgenotype' line: duplicate choice 'black' seen"},
        {"selectgenotype genes choices=Black:BB|Red:",
         "line 6, error in 'selectgenotype' line: missing alleles for choice #2"},
        {"selectgenotype genes choices=Black:BB",
         "line 6, error in 'selectgenotype' line: at least 2 choices are required"},
        {"selectgenotype genes choices=BB|bb flags=z",
         "line 6, error in 'selectgenotype' line: unknown flag characters: 'z'"},
        {"selectgenotype genes choices=BB|bb colour=red",
         "line 6, error in 'selectgenotype' line: unknown option(s): 'colour=red'"},
        {"selectgenotype tab flags=a", "line 6, error in 'selectgenotype' line: unknown option(s): 'flags=a'"},
        {"selectgenotype genes choices=BB|Assumed:bb flags=u",
         "line 6, error in 'selectgenotype' line: when 'u' flag given, you may not explicitly add an 'assumed' choice"},
        {"selectgenotype button onclick=", "line 6, error in 'selectgenotype' line: action list missing"},
        {"selectgenotype menu items=Black", "line 6, error in 'selectgenotype' line: colon missing in action list"},
        {"selectgenotype menu items=:BB", "line 6, error in 'selectgenotype' line: action list has no name"},
        {"selectgenotype button \"onclick=BB if ;CC\"", "line 6, error in 'selectgenotype' line: 'if' clause missing"},
        {"selectgenotype button onclick=~Q",
         "line 6, error in 'selectgenotype' line: unknown gene 'Q' in action element"},
        {"selectgenotype button onclick=Bx",
         "line 6, error in 'selectgenotype' line: error in action element: unknown allele or range symbol 'Bx'"},
        {"selectgenotype button \"onclick=BB if Qq\"",
         "line 6, error in 'selectgenotype' line: error in 'if' clause: unknown allele or range symbol 'Qq'"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.error, LoadError(c.line)) << c.line;
}

TEST(GenotypeSelectTest, Presentations)
{
    std::unique_ptr<CGenomeSet> set;
    const auto* e = Element<CGenotypeSelectValueElt>(set, "selectgenotype genes choices=Black:BB|Red:bb");
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->asRadioButtons);
    e = Element<CGenotypeSelectValueElt>(set, "selectgenotype genes choices=BB|bb flags=u");
    ASSERT_TRUE(e);
    // The u flag adds an assumed choice to the two given ones, so there are three, with the added
    // one at index 2.
    EXPECT_TRUE(e->asCheckBox);
    EXPECT_EQ(3, e->GetChoiceCount());
    EXPECT_EQ(2, e->assumedChoice);
    e = Element<CGenotypeSelectValueElt>(set, "selectgenotype genes choices=Black:BB|Red:bb|Cream:cc flags=ulo");
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->asList);
    // In a list the assumed choice comes first and the entry for other values last, around the
    // three given choices: 1 + 3 + 1 = 5.
    ASSERT_EQ(5, e->GetChoiceCount());
    EXPECT_STREQ("Assumed", e->choiceNames[0]);
    EXPECT_STREQ("Other Value:", e->choiceNames[4]);
    e = Element<CGenotypeSelectValueElt>(set, "selectgenotype genes choices=Black:BB|Red:bb|Cream:cc flags=lo");
    ASSERT_TRUE(e);
    // Without u the o flag adds no entry, and only the three given choices are counted.
    EXPECT_EQ(3, e->GetChoiceCount());
    // Sorting keeps the default with its choice; 'g' shows each choice's genotype.
    e = Element<CGenotypeSelectValueElt>(set, "selectgenotype genes choices=Red:bb|Black*:BB flags=sg");
    ASSERT_TRUE(e);
    EXPECT_STREQ("Black (BB)", e->choiceNames[0]);
    // Black was second in the line and is first after sorting, so the default index has moved from
    // 1 to 0.
    EXPECT_EQ(0, e->defaultChoice);
}

TEST(GenotypeSelectTest, ChoicesAndActions)
{
    std::unique_ptr<CGenomeSet> set;
    const auto* e = Element<CGenotypeSelectValueElt>(set, "selectgenotype genes \"choices=Het:Aa|Hom:AA\"");
    ASSERT_TRUE(e);
    const CGenome& g = *set->GetGenome(0);
    CAllelePairList genotype;
    ASSERT_STREQ("", genotype.Parse("aA cc", g, 2, 0));
    // Het is written as Aa but also matches aA. The covered text keeps the genotype's own spelling
    // and leaves out cc, a gene the choices do not mention.
    EXPECT_EQ(0, e->FindChoice(g, genotype));
    EXPECT_STREQ("aA", e->GetCoveredGenotypeText(g, genotype));
    ASSERT_STREQ("", genotype.Parse("bb", g, 2, 0));
    // No A pair is present, so neither choice fits.
    EXPECT_EQ(-1, e->FindChoice(g, genotype));

    const auto* button =
        Element<CGenotypeSelectButtonElt>(set, "selectgenotype button \"onclick=BB ~C if Aa\" flags=F");
    ASSERT_TRUE(button);
    const CGenome& h = *set->GetGenome(0);
    // With the F flag the button needs a known female: it is hidden for a male and also when the
    // sex is unknown.
    EXPECT_FALSE(button->IsShownFor(h, 1));
    EXPECT_FALSE(button->IsShownFor(h, 2));
    CAllelePairList edited;
    ASSERT_STREQ("", edited.Parse("Aa cc", h, 2, 0));
    // The first list is the one that conditions are tested on, the second the one that is changed.
    // The 'if' governs the whole step, so BB is set and C removed for Aa, and neither happens for
    // AA below.
    button->actionList.Run(h, edited, edited);
    EXPECT_STREQ("Aa BB", edited.ToText(h, 0));
    ASSERT_STREQ("", edited.Parse("AA cc", h, 2, 0));
    button->actionList.Run(h, edited, edited);
    EXPECT_STREQ("AA cc", edited.ToText(h, 0));
    // Conditions see the genotype as it was before the click.
    button = Element<CGenotypeSelectButtonElt>(set, "selectgenotype button \"onclick=aa;BB if Aa\"");
    ASSERT_TRUE(button);
    const CGenome& k = *set->GetGenome(0);
    ASSERT_STREQ("", edited.Parse("Aa", k, 2, 0));
    // The first step turns Aa into aa. The second still finds Aa in this copy and sets BB; tested
    // on the edited list it would not run.
    const CAllelePairList snapshot(edited);
    button->actionList.Run(k, snapshot, edited);
    EXPECT_STREQ("aa BB", edited.ToText(k, 0));

    const auto* menu =
        Element<CGenotypeSelectMenuElt>(set, "selectgenotype menu \"items=Black & Tan:BB|Red:bb\" flags=f");
    ASSERT_TRUE(menu);
    // The ampersand is doubled because a single one in a Windows menu text marks the next
    // character as the access key.
    EXPECT_STREQ("Black && Tan", menu->GetMenuItemText(0));
    // Lower-case f greys the item for a male only and leaves it usable when the sex is unknown.
    EXPECT_TRUE(menu->IsGreyedFor(1));
    EXPECT_FALSE(menu->IsGreyedFor(2));

    // A bare number typed for a single polygene sets it.
    auto* value = const_cast<CGenotypeSelectValueElt*>(
        Element<CGenotypeSelectValueElt>(set, "selectgenotype genes choices=Light:light|Heavy:heavy flags=lo"));
    ASSERT_TRUE(value);
    const CGenome& p = *set->GetGenome(0);
    // 12 lies in the heavy range and would be written as that symbol without the flag. Text that
    // cannot be read gives an empty list.
    EXPECT_STREQ("weight=12", value->ReadTypedValue(p, "12").ToText(p, TextNoRangeSymbols));
    EXPECT_TRUE(value->ReadTypedValue(p, "twelve").IsEmpty());
}
