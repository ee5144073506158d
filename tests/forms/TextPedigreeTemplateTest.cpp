// The text pedigree template: the tree it draws (spaced, compact, importable), its decoding
// mask and the decoded preview, layout specifications, the litter and trial-mating variants and
// the registration of the sample layouts.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/TextPedigreeTemplate.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Splits at each line break. What follows the last break is always added, so an empty text gives
// one empty line, and a text that ends in a break gives an empty last line.
std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (int at = text.Find("\r\n"); at >= 0; at = text.Find("\r\n", start)) {
        lines.push_back(text.Mid(start, at - start));
        start = at + 2;
    }
    lines.push_back(text.Mid(start));
    return lines;
}

// The tree: what follows the blank line after the heading block.
CString TreeOf(const CString& text)
{
    // Looks for the first blank line and then for the next one after it; the 4 steps over the two
    // line breaks. With "H", a blank line, "B", a blank line and "T", the first is found at 1, the
    // second at 6, and the tree starts at 10. If either is missing, the result is empty.
    const int heading = text.Find("\r\n\r\n");
    const int tree = heading < 0 ? -1 : text.Find("\r\n\r\n", heading + 4);
    return tree < 0 ? CString() : text.Mid(tree + 4);
}

CString MakeText(CAncTextFormTemplate& tmpl, int nStyle, const char* spec)
{
    CTextForm form;
    // The choice is a temporary that lives until the end of this statement, so it is still there
    // while the form is made. A new form is used each time, so nothing carries over between calls.
    tmpl.CreateFormForView(0, nullptr, form, *tmpl.CreateChoice("", nStyle), spec);
    return form.m_strText;
}

// The importable details of an ancestor: its date of birth, registration number and breed.
CString Importable(const CString& path, bool sex = false)
{
    // The path goes in front of each field name, so "FatherFather" gives FatherFatherDateOfBirth.
    // The subject has an empty path and is the one animal listed with its sex.
    CString fields;
    if (sex)
        fields = "<" + path + "Sex>, ";
    fields += "<" + path + "DateOfBirth>, <" + path + "RegNo>, <" + path + "Type>";
    return "<" + path + "ShortTitledName>[:e:, :[;%!e;[m" + fields + "];[m<" + path + "Name>]]]";
}

}  // namespace

TEST(TextPedigreeTemplate, ImportableTwoGenerationTreeAndItsMask)
{
    CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
    const CString tree = TreeOf(MakeText(tmpl, STYLECODE_IMPORTABLE, "ci2"));
    // The father's side stands above the subject and the mother's below. Names start further right
    // with each generation, and the bars run from each parent's line towards the subject. The top
    // and bottom lines have no bar, as nothing lies beyond them. Two generations give 1 + 2 + 4 =
    // 7 lines.
    const CString expected = "          +-- " + Importable("FatherFather") + "\r\n" +  //
                             "   +-- " + Importable("Father") + "\r\n" +               //
                             "   |      +-- " + Importable("FatherMother") + "\r\n" +  //
                             " +-- " + Importable("", true) + "\r\n" +                 //
                             "   |      +-- " + Importable("MotherFather") + "\r\n" +  //
                             "   +-- " + Importable("Mother") + "\r\n" +               //
                             "          +-- " + Importable("MotherMother");
    EXPECT_EQ(tree, expected);

    CAncTextFormTemplateData data;
    // The mask is made from the layout data alone, with the same specification and style as the
    // tree above. Its lines have to match the tree's in order and indent, because each one
    // describes the tree line at its place; S and D stand where the tree has Father and Mother.
    data.ApplyLayoutSpec("ci2", STYLECODE_IMPORTABLE, 2);
    const char* const kMask =
        "          +-- SS_TitledName-*-1-0, SS_DateOfBirth-*-0-0, SS_RegNo-*-0-0, SS_Type-*-0-0\r\n"
        "   +-- S_TitledName-*-1-0, S_DateOfBirth-*-0-0, S_RegNo-*-0-0, S_Type-*-0-0\r\n"
        "   |      +-- SD_TitledName-*-1-0, SD_DateOfBirth-*-0-0, SD_RegNo-*-0-0, SD_Type-*-0-0\r\n"
        " +-- _TitledName-*-1-0, _Sex-*-0-0, _DateOfBirth-*-0-0, _RegNo-*-0-0, _Type-*-0-0\r\n"
        "   |      +-- DS_TitledName-*-1-0, DS_DateOfBirth-*-0-0, DS_RegNo-*-0-0, DS_Type-*-0-0\r\n"
        "   +-- D_TitledName-*-1-0, D_DateOfBirth-*-0-0, D_RegNo-*-0-0, D_Type-*-0-0\r\n"
        "          +-- DD_TitledName-*-1-0, DD_DateOfBirth-*-0-0, DD_RegNo-*-0-0, DD_Type-*-0-0";
    EXPECT_EQ(BuildDecodingMask(data), kMask);

    // Styles without details leave the names, and the subject its sex.
    for (CStyleSpec& s : data.m_styles)
        s.Clear();
    EXPECT_EQ(BuildDecodingMask(data), "          +-- SS_TitledName-*-1-0\r\n"
                                       "   +-- S_TitledName-*-1-0\r\n"
                                       "   |      +-- SD_TitledName-*-1-0\r\n"
                                       " +-- _TitledName-*-1-0, _Sex-*-0-0\r\n"
                                       "   |      +-- DS_TitledName-*-1-0\r\n"
                                       "   +-- D_TitledName-*-1-0\r\n"
                                       "          +-- DD_TitledName-*-1-0");
}

TEST(TextPedigreeTemplate, LayoutSpecificationsChangeOnlyWhatTheyName)
{
    // "c" asks for a compact tree, and "i" for an importable one, which makes it compact as well.
    // An unknown letter changes neither but its number still counts, as with "x3". The numbers 0
    // and 17 are out of range and leave the 5 set beforehand, while 10 is taken.
    struct Case {
        const char* spec;
        int compact, importable, generations;
    } cases[] = {
        {"ci4", 1, 1, 4},  {"x3", 0, 0, 3}, {"s0", 0, 0, 5}, {"s17", 0, 0, 5},
        {"c10", 1, 0, 10}, {"", 0, 0, 5},   {"i", 1, 1, 5},  {"c1", 1, 0, 1},
    };
    for (const Case& c : cases) {
        CAncTextFormTemplateData data;
        // Set beforehand so that a refused count can be told from an accepted one.
        data.m_nGenerations = 5;
        data.ApplyLayoutSpec(c.spec, 2, 2);
        EXPECT_EQ(data.m_nCompact, c.compact) << c.spec;
        EXPECT_EQ(data.m_nImportable, c.importable) << c.spec;
        EXPECT_EQ(data.m_nGenerations, c.generations) << c.spec;
    }
    // A count in range takes the styles of the overall style with it.
    CAncTextFormTemplateData data;
    data.ApplyLayoutSpec("c3", STYLECODE_IMPORTABLE, 2);
    CStyleSpec importable;
    InitAncestorStyleConfigForGeneration(STYLECODE_IMPORTABLE, 2, 3, importable);
    // The styles are indexed from 0, so index 2 is compared with the style made for generation 3.
    EXPECT_TRUE(data.m_styles[2] == importable);
}

TEST(TextPedigreeTemplate, CompactTreesHaveOneLinePerAnimalAndSpacedOnesAddConnectors)
{
    CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
    for (int g : {1, 3, 5}) {
        CString spec;
        spec.Format("c%d", g);
        // The details' own brackets may hold line breaks; they join into one line.
        const CString tree = TreeOf(MakeText(tmpl, 2, spec));
        int lines = 0;
        for (const CString& line : Lines(tree))
            lines += line.Find("+-- ") >= 0 ? 1 : 0;
        // A full tree of g generations has 2 to the power g + 1, less 1, animals: 3 for one
        // generation, 15 for three and 63 for five. Lines with a connector are counted instead of
        // all lines, because a detail may bring line breaks of its own.
        EXPECT_EQ(lines, (2 << g) - 1) << g;
        // A bar at the end of a line belongs to the connector lines of a spaced tree, so a compact
        // one must have none.
        EXPECT_LT(tree.Find("|\r\n"), 0) << g;
    }

    // One generation, spaced, styles without details: the father first, the subject with its
    // bar below, the mother last with no connector line after her.
    tmpl.m_ancData.m_nCompact = 0;
    // The template is made spaced before the choice is created from it. The generations and styles
    // are then changed in the choice itself, through the reference.
    auto choice = tmpl.CreateChoice("", 2);
    auto& anc = dynamic_cast<CAncTextFormTemplateChoice&>(*choice).m_anc;
    anc.m_nGenerations = 1;
    for (CStyleSpec& s : anc.m_styles)
        s.Clear();
    anc.m_headingStyle.Clear();
    CTextForm form;
    // The empty layout specification changes nothing, so the values set in the choice stay in
    // force.
    tmpl.CreateFormForView(0, nullptr, form, *choice, "");
    const std::vector<CString> lines = Lines(TreeOf(form.m_strText));
    // Father, connector, subject, connector and mother. The check is fatal because the lines are
    // read by index from here on.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Left(7), "   +-- ");
    EXPECT_GE(lines[0].Find("<FatherShortTitledName>"), 0);
    EXPECT_EQ(lines[1], "   |      ");  // trailing blanks stay
    EXPECT_EQ(lines[2].Left(5), " +-- ");
    EXPECT_EQ(lines[3], "   |");
    EXPECT_GE(lines[4].Find("<MotherShortTitledName>"), 0);
    // A length of 0 turns wrapping off. Wrapping would break the long lines of field codes and
    // with them the shape of the tree.
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 0);

    // A token written "<^...>" refers to the subject and loses its caret; the others get the path.
    EXPECT_LT(form.m_strText.Find("<^"), 0);
    EXPECT_GE(lines[0].Find("<ShowMissingAncestorsAs>"), 0);
    EXPECT_LT(lines[0].Find("<FatherShowMissingAncestorsAs>"), 0);
}

TEST(TextPedigreeTemplate, SpacedDetailLinesStartUnderTheirConnector)
{
    CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
    // Variety and registration numbers for two generations.
    const std::vector<CString> lines = Lines(TreeOf(MakeText(tmpl, STYLECODE_VARIETY | STYLECODE_REG_NUMBERS, "s2")));
    // The top line, its connector, then the father with a detail line opened by his connector.
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[0].Left(14), "          +-- ");
    // The father's line is searched for, since the detail lines above it shift its position.
    // Indent and field code must both match: the indent rules out grandparents and the code rules
    // out the mother.
    int father = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Left(7) == "   +-- " && lines[i].Find("<FatherFullTitledName>") >= 0)
            father = int(i);
    ASSERT_GE(father, 0);
    // The first bar is in the column of the father's own connector and leads on to the subject.
    // The second, at position 10, is where the connector of his mother stands further down, so the
    // detail line keeps both branches joined.
    EXPECT_EQ(lines[size_t(father) + 1].Left(15), "   |      |    ");
}

TEST(TextPedigreeTemplate, LitterAndTrialMatingPedigreesAreRootedAtBothParents)
{
    CAncTextFormTemplate litter(41, "Text Litter Pedigree", 10);
    EXPECT_EQ(litter.GetWizardTitle(TRUE), "Text Litter Pedigree Wizard");
    EXPECT_FALSE(litter.CanBeImportable());
    // "i" is refused: the litter's own contents stay.
    const CString text = MakeText(litter, 2, "ci2");
    // The start is measured on the expanded text, because the terms can be longer or shorter than
    // their placeholders.
    EXPECT_EQ(text.Left(ExpandTerms("~LitterPedigree~ ~Of~: ").GetLength()), ExpandTerms("~LitterPedigree~ ~Of~: "));
    EXPECT_GE(text.Find("<FatherFullTitledName>"), 0);
    EXPECT_GE(text.Find(" x "), 0);
    EXPECT_GE(text.Find(" +-- " + ExpandTerms("~Mating~")), 0);
    // This is how the details of an importable ancestor open, as the helper for expected texts
    // above shows, so its absence proves that the "i" had no effect.
    EXPECT_LT(text.Find("[;%!e;"), 0);
    // The missing-ancestor text comes from the parent the branch starts at.
    EXPECT_GE(text.Find("<FatherShowMissingAncestorsAs>"), 0);

    CAncTextFormTemplate trial(48, "Text Trial Mating Pedigree", 12);
    // The root line names the mating in place of an animal, with a term of its own for trial
    // matings.
    EXPECT_GE(MakeText(trial, 2, "c2").Find(" +-- " + ExpandTerms("~TrialMating~")), 0);
    EXPECT_EQ(trial.GetWizardTitle(TRUE), "Text Trial Mating Pedigree Wizard");
    CAncTextFormTemplate other(7, "Other", 5);
    // A template that is for neither litters nor trial matings gets the general title here.
    EXPECT_EQ(other.GetWizardTitle(TRUE), "Form Wizard");

    // Only the number: no text.
    CTextForm numberOnly;
    // "c3" would make a full tree, so it is the flag alone that keeps the text empty. The number
    // is still set.
    litter.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, numberOnly, *litter.CreateChoice("", 2), "c3");
    EXPECT_TRUE(numberOnly.m_strText.IsEmpty());
    EXPECT_EQ(numberOnly.m_nId, 41);
}

TEST(TextPedigreeTemplate, DecodedPreviewShowsNamesAndSortedDetails)
{
    CAncTextFormTemplateData data;
    data.m_nGenerations = 1;
    CMapStringToString values;
    // A key is the path to the animal, an underscore and the field; the subject has no path, so
    // its keys begin with the underscore.
    values.SetAt("_TitledName", "Ch Pup");
    values.SetAt("_Sex", "F");
    values.SetAt("_regno", "R1");
    values.SetAt("S_Name", "Sire");
    values.SetAt("S_DateOfBirth", "");     // empty values are left out
    values.SetAt("SS_Name", "Grandsire");  // beyond the generations
    values.SetAt("D_RegNo", "R2");         // no name: an empty entry
    // The name is taken from either the titled or the plain name field. The details follow in an
    // order that ignores case: "regno" comes before "Sex", although a capital sorts first by
    // character code. The mother has no name, so her number R2 is dropped too, but her line stays.
    EXPECT_EQ(RenderDecodedPedigree(data, values), "   +-- Sire\r\n"
                                                   " +-- Ch Pup, regno:R1, Sex:F\r\n"
                                                   "   +-- ");
}

TEST(TextPedigreeTemplate, RegisteredSamplesPerRecordKind)
{
    CEntConfig animals;
    RegisterTextPedigreeFormTemplates(animals, 2);
    ASSERT_EQ(animals.GetFormTemplateCount(FORMTYPE_TEXT), 1);
    auto* pTemplate = dynamic_cast<CAncTextFormTemplate*>(animals.GetFormTemplate(FORMTYPE_TEXT, 0));
    ASSERT_TRUE(pTemplate);
    EXPECT_EQ(pTemplate->GetName(), "Text Pedigree");
    EXPECT_EQ(pTemplate->GetFormKindNumber(), 105);
    EXPECT_EQ(pTemplate->GetDescription(), "Pedigree - Text Pedigree");
    EXPECT_EQ(pTemplate->m_strPluralCategory, "Pedigree Layouts");

    struct Row {
        CString display, spec, object;
        int style;
    };
    auto rows = [](CEntConfig& config) {
        std::vector<Row> out;
        for (int i = 0; i < config.GetSampleFormCount(FORMTYPE_TEXT); ++i) {
            Row r;
            // Null stands for the columns that are not needed. The row is declared inside the
            // loop, so no value is left over from the row before.
            config.GetSampleFormRow(FORMTYPE_TEXT, i, nullptr, nullptr, &r.display, &r.style, nullptr, nullptr, &r.spec,
                                    &r.object);
            out.push_back(r);
        }
        return out;
    };
    // The pointer returned leads into the vector passed in, so the vector has to outlive it. That
    // is why the animal rows are kept in a variable below.
    auto find = [](const std::vector<Row>& rs, const CString& display) -> const Row* {
        for (const Row& r : rs)
            if (r.display == display)
                return &r;
        return nullptr;
    };
    const std::vector<Row> animalRows = rows(animals);
    // The middle of the name is built from the style itself, so the test follows the wording used
    // for the style options.
    const CString importable = "Text Pedigree - " + DescribeStyleOptions(STYLECODE_IMPORTABLE) + " - ";
    for (int n : {2, 3, 4, 5, 6}) {
        CString layout, spec;
        layout.Format("%d G", n);
        spec.Format("ci%d", n);
        const Row* r = find(animalRows, importable + layout);
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(r->spec, spec);
        EXPECT_EQ(r->style, STYLECODE_IMPORTABLE);
    }
    EXPECT_FALSE(find(animalRows, importable + "8 G"));
    const CString plain = "Text Pedigree - " + DescribeStyleOptions(2) + " - ";
    // The default style's default count, spaced and compact, and the listed samples.
    ASSERT_TRUE(find(animalRows, plain + "Spaced - 3 G"));
    EXPECT_EQ(find(animalRows, plain + "Spaced - 3 G")->spec, "s3");
    EXPECT_TRUE(find(animalRows, plain + "Compact - 3 G"));
    // The default count is 3 for this record kind, so the default style has no compact row for 4
    // generations. The litter kind at the end of the test does have one.
    EXPECT_FALSE(find(animalRows, plain + "Compact - 4 G"));
    const Row* tenG = find(animalRows, "Text Pedigree - " + DescribeStyleOptions(0x42) + " - Compact - 10 G");
    ASSERT_TRUE(tenG);
    EXPECT_EQ(tenG->spec, "c10");
    EXPECT_EQ(tenG->object, "Pedigree - Text Pedigree - 10 G Compact, Inbreeding");

    // A sample row makes its form: the importable 3 G tree has 15 lines.
    const Row* three = find(animalRows, importable + "3 G");
    ASSERT_TRUE(three);
    // One subject, 2 parents, 4 grandparents and 8 great-grandparents. Counting all lines works
    // here because the importable details contain no line breaks.
    EXPECT_EQ(Lines(TreeOf(MakeText(*pTemplate, three->style, three->spec))).size(), 15u);

    CEntConfig matings;
    RegisterTextPedigreeFormTemplates(matings, 10);
    auto* pLitter = dynamic_cast<CAncTextFormTemplate*>(matings.GetFormTemplate(FORMTYPE_TEXT, 0));
    ASSERT_TRUE(pLitter);
    EXPECT_EQ(pLitter->GetFormKindNumber(), 41);
    EXPECT_EQ(pLitter->GetName(), "Text Litter Pedigree");
    // The letter "i" in a specification asks for an importable tree, which litter pedigrees
    // refuse, so none of their samples may carry it.
    for (const Row& r : rows(matings))
        EXPECT_EQ(r.spec.Find('i'), -1) << r.display.GetString();
    EXPECT_TRUE(find(rows(matings), "Text Litter Pedigree - " + DescribeStyleOptions(2) + " - Compact - 4 G"));
}
