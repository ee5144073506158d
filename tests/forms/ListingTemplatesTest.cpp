// The field-code templates (associated animals, breedings, descendants, mating predictions,
// polygenic analyses): their styles and what they register with a record kind, the texts of
// the forms they make, and the tags the forms hold.
#include "foundation/BracketExpr.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/AssociatedAnimalsTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/FieldCodeListings.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/PolygenicTemplates.h"
#include "forms/TextBoxes.h"

#include "tests/forms/support/CountText.h"

#include <gtest/gtest.h>

namespace {

// Checks the form templates that fill a form with listing field codes: how a style number decodes,
// what text a style writes, what a registration adds to a CEntConfig, and how the tags read their
// arguments. The helpers come first and carry the rest: Rows copies the registered sample forms of
// one form type into SRow values, Find picks one by its display text, and MadeText drives a
// template from choice to finished form and hands back the text. The tests build the configs,
// templates and tags they need themselves, so none relies on what another left behind.
struct SRow {
    CString templateName, layout, display, printer, param, object;
    int group = 0;
};

// Rows keep the index order of the config, so a test may check a row by position as well as
// through Find.
std::vector<SRow> Rows(const CEntConfig& config, int formType)
{
    std::vector<SRow> rows;
    for (int i = 0; i < config.GetSampleFormCount(formType); ++i) {
        SRow r;
        // The nullptr stands for the one output that these tests do not look at; the others land
        // straight in the fields of r.
        config.GetSampleFormRow(formType, i, &r.templateName, &r.layout, &r.display, &r.group, &r.printer, nullptr,
                                &r.param, &r.object);
        rows.push_back(r);
    }
    return rows;
}

// Terms such as ~DOB~ are expanded in the wanted text only, since the rows already hold expanded
// text. The result points into the caller's vector, so that vector must outlive it. It is null
// when no row matches, which is why callers assert on it before reading a field.
const SRow* Find(const std::vector<SRow>& rows, const CString& display)
{
    for (const SRow& r : rows)
        if (r.display == ExpandTerms(display))
            return &r;
    return nullptr;
}

// Used in failure messages only, to show which argument list a failing case had.
CString StringsOf(const CStringArray& args)
{
    return JoinStrings(args, "|");
}

CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

// The text a template writes into a new form of the type for a style and parameter; a
// listing's text form does not wrap, or its columns would break.
CString MadeText(CFormTemplate& tmpl, int nStyle, const CString& param = CString(), bool bListing = true)
{
    // Follows the order the templates need: a choice for the style, an empty form object of the
    // template's own type, then the call that fills that form. The flags are 0, so the whole form
    // is made, not just its number.
    auto choice = tmpl.CreateChoice(CString(), nStyle);
    std::unique_ptr<CForm> form = tmpl.CreateFormObject();
    tmpl.CreateFormForView(0, nullptr, *form, *choice, param);
    // The type of the form decides where the text is: a text form holds it directly, a document
    // form in its box named "Text".
    if (auto* pText = dynamic_cast<CTextForm*>(form.get())) {
        if (bListing) {
            EXPECT_EQ(pText->m_data.m_nMaxLineLength, 0);
        }
        return pText->m_strText;
    }
    // The reference cast throws if the form is neither a text form nor a document form. A missing
    // box, or one of another type, gives "(no box)", so the caller's comparison fails with a
    // readable value instead of a null access.
    auto* pBox = dynamic_cast<CSimpleTextBox*>(dynamic_cast<CDocForm&>(*form).FindBox("Text"));
    return pBox ? pBox->m_simpleData.m_strText : CString("(no box)");
}

}  // namespace

// ---- Breedings ------------------------------------------------------------------------------------

TEST(BreedingsTemplates, StylesDecodeToSortOrdersAndTheFieldCodeCarriesThemPlusOne)
{
    // There are six sort orders, and a larger style wraps round: 11 gives 11 - 6 = 5, and 12 gives
    // 0. A negative style is refused.
    struct Case {
        int style, sort;
        BOOL ok;
    } cases[] = {{0, 0, TRUE}, {4, 4, TRUE}, {11, 5, TRUE}, {12, 0, TRUE}, {-1, 0, FALSE}, {-7, 0, FALSE}};
    for (const Case& c : cases) {
        // Starts at -1, which no case expects, so a refused style must still write sort 0 to pass.
        int sort = -1;
        EXPECT_EQ(DecodeBreedingsStyle(c.style, sort), c.ok) << c.style;
        EXPECT_EQ(sort, c.sort) << c.style;
    }
    CString text;
    // The number in the field code is one above the sort order: style 4 is sort 4 and writes
    // <Breedings,5>, and style 11 is sort 5 and writes <Breedings,6>.
    BuildBreedingsFormText(text, "<FullTitledName>", 0, 4, CString());
    EXPECT_EQ(text, "<FullTitledName> - Breedings\r\n\r\n{fDocument Table}<Breedings,5>");
    // This text for style 11 stays in the variable and is what both templates are compared with
    // below, so a further build in between would change those checks.
    BuildBreedingsFormText(text, "<FullTitledName>", 0, 11, CString());
    EXPECT_EQ(text.Right(13), "<Breedings,6>");

    // Both templates write the same text, the text form without word wrapping.
    CBreedingsDocFormTemplate doc("<FullTitledName>");
    CBreedingsTextFormTemplate textTmpl("<FullTitledName>", "<FullTitledName>");
    EXPECT_EQ(MadeText(doc, 11), text);
    EXPECT_EQ(MadeText(textTmpl, 11), text);
    EXPECT_EQ(doc.GetFormKindNumber(), 122);
    EXPECT_EQ(doc.GetDescription(), "Breedings - Document Forms");
    EXPECT_EQ(textTmpl.GetDescription(), "Breedings");
    EXPECT_EQ(doc.GetWizardTitle(TRUE).Left(10), "Breedings ");
    // Only the number: the box keeps the layout's empty text.
    CDocForm numberOnly;
    // The choice is a temporary that lives until the end of this statement, long enough for the
    // call that uses it.
    doc.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, numberOnly, *doc.CreateChoice("", 2), "");
    EXPECT_EQ(numberOnly.m_nId, 122);
}

// The animals flag changes the object titles but not the displays: seen from an animal, sorting by
// father and mother first becomes "By Opposite Parent", and the date order drops the parents from
// its title.
TEST(BreedingsTemplates, RegistrationAddsSixStylesForBothTypesAndTitlesByRecordKind)
{
    for (BOOL animals : {TRUE, FALSE}) {
        // A fresh config for each value of the flag; with a shared one the second pass would find
        // two templates per type instead of one.
        CEntConfig config;
        CreateBreedingsFormTemplates(config, "<FullTitledName>", "<FullTitledName>", animals);
        ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
        ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_TEXT), 1);
        for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
            const std::vector<SRow> rows = Rows(config, type);
            ASSERT_EQ(rows.size(), 6u);
            EXPECT_EQ(config.GetFormTemplate(type, 0)->m_data.m_nStyle, 0);
            EXPECT_EQ(rows[5].display, ExpandTerms("Breedings - By ~DOB~ then ~Mother~ then ~Father~"));
            EXPECT_EQ(rows[5].group, 5);
            EXPECT_EQ(rows[0].printer, "Default-Portrait");
            const SRow* first = Find(rows, "Breedings - By ~Father~ then ~Mother~ then ~DOB~");
            const SRow* byDate = Find(rows, "Breedings - By ~DOB~ then ~Father~ then ~Mother~");
            ASSERT_TRUE(first && byDate);
            // An object title starts with the description of its template, and that differs by
            // form type ("Breedings - Document Forms" against "Breedings"), so the prefix is read
            // from the template and not written out.
            const CString prefix = config.GetFormTemplate(type, 0)->GetDescription() + " - ";
            EXPECT_EQ(first->object,
                      prefix + ExpandTerms(animals ? "By Opposite Parent" : "By ~Father~, ~Mother~, ~DOB~"));
            EXPECT_EQ(byDate->object, prefix + ExpandTerms(animals ? "By ~DOB~" : "By ~DOB~, ~Father~, ~Mother~"));
        }
    }
}

// ---- Descendants ----------------------------------------------------------------------------------

TEST(DescendantsTemplates, StylesCodesAndGenerationsOfTheFormText)
{
    // A style packs six kinds and four sort orders as sort * 6 + kind: 13 is 2 * 6 + 1, so kind 1
    // and sort 2, and 23 is 3 * 6 + 5, the last valid style. Unlike a breedings style, one that is
    // too large does not wrap: 25 is refused, with kind and sort set to 0.
    struct Case {
        int style, kind, sort;
        BOOL ok;
    } cases[] = {{0, 0, 0, TRUE},   {13, 1, 2, TRUE},  {23, 5, 3, TRUE},
                 {25, 0, 0, FALSE}, {-1, 0, 0, FALSE}, {EncodeDescendantsStyle(3, 1), 3, 1, TRUE}};
    for (const Case& c : cases) {
        int kind = -1, sort = -1;
        EXPECT_EQ(DecodeDescendantsStyle(c.style, kind, sort), c.ok) << c.style;
        EXPECT_EQ(kind, c.kind) << c.style;
        EXPECT_EQ(sort, c.sort) << c.style;
    }
    CString text;
    // The generations text wins over the default count: "7" is given beside a default of 4, and 7
    // appears both in the heading and in the field code.
    BuildDescendantsFormText(text, "<FullTitledName>", 0, 13, 4, "7");
    EXPECT_EQ(text, ExpandTerms("<FullTitledName> - ~DescendantsAnalysis~, ~to~ 7 ~generations~, ~sortedby~ ") +
                        ExpandTerms("~closestdescendant~") +
                        ExpandTerms("\r\n~ShortInbreedingCoefficient~: <InbreedingCoefficient>\r\n\r\n") +
                        "{fDocument Table}<DescendantsAnalysis,Distance,7>");
    // The listing has no table; a generations text out of range takes the default.
    for (const char* gens : {"", "0", "31", "x"}) {
        BuildDescendantsFormText(text, "<N>", 0, 0, 4, gens);
        EXPECT_EQ(text.Right(int(strlen("\r\n\r\n<Descendants,Name,4>"))), "\r\n\r\n<Descendants,Name,4>") << gens;
    }

    // The document template's wizard offers 1-30 generations; its count and the parameter
    // reach the text.
    CDescendentsDocFormTemplate doc("<FullTitledName>");
    EXPECT_EQ(doc.m_nMaxGenerations, 30);
    EXPECT_EQ(doc.GetDescription(), "Descendants - Document Forms");
    // Style 3 is kind 3 with sort 0, the compact reverse pedigree by name. The count of 9 set on
    // the choice takes effect because the parameter passed below is empty.
    auto choice = doc.CreateChoice("", 3);
    dynamic_cast<CGensDocFormTemplateChoice&>(*choice).m_gens.m_nGenerations = 9;
    CDocForm form;
    doc.CreateFormForView(0, nullptr, form, *choice, "");
    EXPECT_NE(dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"))
                  ->m_simpleData.m_strText.Find("<ReversePedigreeCompact,Name,9>"),
              -1);
    CDescendentsTextFormTemplate textTmpl("<FullTitledName>", "<FullTitledName>");
    // Here the count comes from the parameter "2" instead of from the choice.
    EXPECT_EQ(MadeText(textTmpl, 1, "2").Right(int(strlen("<DescendantsAnalysis,Name,2>"))),
              "<DescendantsAnalysis,Name,2>");
    // The "Fixed" layout has to be loadable as a text form of its own, with the title code still
    // unexpanded in it.
    CTextForm fixed;
    ASSERT_TRUE(fixed.LoadFromString(textTmpl.GetLayoutText("Fixed")));
    EXPECT_EQ(fixed.m_data.m_strTitle, "<FullTitledName>");
}

TEST(DescendantsTemplates, RegistrationGivesTwentyFourStylesOfThirtyGenerationCounts)
{
    CEntConfig config;
    RegisterAnimalDescendantsFormTemplates(config);
    for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
        const std::vector<SRow> rows = Rows(config, type);
        // Six kinds, four sort orders and 30 generation counts make 720 rows for each form type.
        // The generation count runs fastest, so rows 0 to 29 are one kind and sort, and row 30
        // starts the next sort at 1 G again.
        ASSERT_EQ(rows.size(), 6u * 4u * 30u);
        EXPECT_EQ(rows[0].display, "Descendants - Descendants Listing - By Name - 1 G");
        EXPECT_EQ(rows[0].param, "1");
        // Within a kind: Name, Closest Descendant, No. Of Occurrences, then date.
        EXPECT_EQ(rows[30].display, "Descendants - Descendants Listing - By Closest Descendant - 1 G");
        // The group is the style number: kind 0 with sort 2 is 2 * 6 + 0 = 12. The second sort
        // listed is therefore not style 6, because rows are listed in an order of their own.
        EXPECT_EQ(rows[30].group, 12);
        // The paper orientation goes with the kind and count: a listing stays portrait even at 30
        // generations, an analysis is landscape already at 1.
        struct Case {
            const char* display;
            const char* printer;
        } cases[] = {
            {"Descendants - Descendants Listing - By Name - 30 G", "Default-Portrait"},
            {"Descendants - Descendants Analysis - By Name - 1 G", "Default-Landscape"},
            {"Descendants - Reverse Pedigree - By Name - 6 G", "Default-Portrait"},
            {"Descendants - Reverse Pedigree, Compact - By Name - 7 G", "Default-Landscape"},
        };
        for (const Case& c : cases) {
            const SRow* row = Find(rows, c.display);
            ASSERT_TRUE(row) << c.display;
            EXPECT_EQ(row->printer, c.printer) << c.display;
        }
        const SRow* titled = Find(rows, "Descendants - Descendants Analysis - By ~DateOfBirth~ - 1 G");
        ASSERT_TRUE(titled);
        EXPECT_EQ(titled->object, config.GetFormTemplate(type, 0)->GetDescription() + " - " +
                                      ExpandTerms("1 G Analysis, By ~DateOfBirth~ (Direct Descendants)"));
        const SRow* compact = Find(rows, "Descendants - Reverse Pedigree, Compact & Deduplicated - By Name - 4 G");
        ASSERT_TRUE(compact);
        EXPECT_NE(compact->object.Find("Reverse Pedigrees - 4 G By Name (Compact)"), -1);
    }
}

// ---- Associated animals -----------------------------------------------------------------------------

TEST(AssociatedAnimalsTemplates, StylesAndTheirFormTexts)
{
    // A style packs four relations and five sort orders as sort * 4 + relation: 5 is 1 * 4 + 1,
    // and 19 is 4 * 4 + 3, the last valid one. A refused style gives relation 3 with sort 0, not
    // relation 0.
    struct Case {
        int style, relation, sort;
        BOOL ok;
    } cases[] = {{0, 0, 0, TRUE},   {5, 1, 1, TRUE},   {19, 3, 4, TRUE},
                 {20, 3, 0, FALSE}, {23, 3, 0, FALSE}, {-2, 3, 0, FALSE}};
    for (const Case& c : cases) {
        int relation = -1, sort = -1;
        EXPECT_EQ(DecodeAssociatedAnimalsStyle(c.style, relation, sort), c.ok) << c.style;
        EXPECT_EQ(relation, c.relation) << c.style;
        EXPECT_EQ(sort, c.sort) << c.style;
    }
    CString text;
    MakeAssociatedAnimalsFormText(text, "<FullName>", 0, 5, CString());
    // The sort name is expanded first and then put in lower case, since it stands in the middle of
    // the heading.
    EXPECT_EQ(text, ExpandTerms("~Animals~ ~BoughtFrom~ <FullName>, ~sortedby~ ") +
                        ToLowerText(ExpandTerms("~DateOfBirth~")) +
                        "\r\n\r\n{fDocument Table}<BoughtFrom,DateOfBirth>");
    // A style that does not decode still makes a form, with the fallback values: relation 3 and
    // sort 0 are written as <BredBy,Name>.
    MakeAssociatedAnimalsFormText(text, "<FullName>", 0, 23, CString());
    EXPECT_EQ(text.Right(int(strlen("<BredBy,Name>"))), "<BredBy,Name>");

    CEntConfig config;
    RegisterContactAssociatedAnimalsFormTemplates(config);
    for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
        CFormTemplate& tmpl = *config.GetFormTemplate(type, 0);
        EXPECT_EQ(tmpl.GetFormKindNumber(), 9);
        EXPECT_NE(MadeText(tmpl, 5).Find("<BoughtFrom,DateOfBirth>"), -1);
        const std::vector<SRow> rows = Rows(config, type);
        ASSERT_EQ(rows.size(), 20u);
        EXPECT_EQ(rows[0].group, 0);
        // Rows run through the sorts of one relation first, so row 1 has relation 0 and sort 1,
        // which is style 1 * 4 + 0 = 4.
        EXPECT_EQ(rows[1].group, 4);  // Sold To by date of birth
        EXPECT_EQ(rows[0].printer, "Default-Landscape");
        const SRow* owned = Find(rows, "~Animals~ - Owned By - By Name");
        ASSERT_TRUE(owned);
        // Sorting by name is not mentioned in the object title; only the relation is.
        EXPECT_EQ(owned->object, tmpl.GetDescription() + " - " + ExpandTerms("~Animals~ Owned By"));
    }
    EXPECT_EQ(config.GetFormTemplate(FORMTYPE_DOCUMENT, 0)->GetDescription(),
              ExpandTerms("~Animals~") + " - Document Forms");
}

// ---- Mating predictions ---------------------------------------------------------------------------

TEST(MatingPredictionTemplates, SectionsByStyleAndEmptyDetailsLeaveNoLine)
{
    // Collects the first argument of each <ExpectedOffspring,...> code in text order. The search
    // string is 19 characters long, so the character at + 19 is that digit, and the result "12354"
    // means five sections with 5 placed before 4.
    auto sections = [](int style) {
        CString text, codes;
        BuildMatingPredictionsText(text, CString(), 0, style, CString());
        for (int at = text.Find("<ExpectedOffspring,"); at >= 0; at = text.Find("<ExpectedOffspring,", at + 1))
            codes += text.Mid(at + 19, 1);
        return codes;
    };
    EXPECT_EQ(sections(0), "1");
    EXPECT_EQ(sections(4), "4");
    EXPECT_EQ(sections(5), "12354");
    // Style 6 lies past the last registered style and yields a text without a section.
    EXPECT_EQ(sections(6), "");

    // A parent's details print one line per field that holds something.
    CString lines = BuildParentGeneticsLines("Father");
    EXPECT_EQ(CountOccurrences(lines, "<Father"), 10);
    // Stands in for the real field expansion: the type gets a value and the nine other codes
    // become empty. The closing bracket is part of each search text, so replacing <FatherGenotype>
    // cannot touch a longer code.
    lines.Replace("<FatherType>", "Texel");
    for (const char* code : {"BreedGenotype", "CoatPatternGenotype", "CoatColourGenotype", "EyeColourGenotype",
                             "Genotype", "DiseaseGenotype", "AssumedGenotype", "Phenotype", "CarriedTraits"})
        lines.Replace(CString("<Father") + code + ">", "");
    // Terms are expanded before the bracket expressions, and those then drop each line whose value
    // is empty together with its label and line break, leaving the breed alone.
    EXPECT_EQ(ExpandBracketExpressions(ExpandTerms(lines)), ExpandTerms("~FullBreed~: Texel\r\n"));

    CEntConfig config;
    RegisterMatingPredictionsTemplates(config);
    for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
        CFormTemplate& tmpl = *config.GetFormTemplate(type, 0);
        EXPECT_EQ(tmpl.GetFormKindNumber(), 100);
        EXPECT_EQ(tmpl.m_data.m_nStyle, 0);
        const std::vector<SRow> rows = Rows(config, type);
        ASSERT_EQ(rows.size(), 6u);
        // Display order is not style order here either: the second row carries style 4.
        EXPECT_EQ(rows[1].group, 4);
        EXPECT_EQ(rows[1].display, ExpandTerms("Mating Predictions - ~GenotypesWithAssociatedPhenotypes~"));
        EXPECT_EQ(rows[5].object, tmpl.GetDescription() + " - All Information");
        // The text is a report and not a column listing, so the check for an unlimited line length
        // is turned off. Style 2 writes section 3 in format 1.
        EXPECT_NE(MadeText(tmpl, 2, CString(), false).Find("<ExpectedOffspring,3,1>"), -1);
    }
}

TEST(MatingPredictionTemplates, TheExpectedOffspringTagReadsKindAndFormat)
{
    // The name is matched without regard to case. Kind and format are checked one by one, and each
    // falls back to 2 on its own: "9" and "0" give 2 and 2, while "x" and "3" give 2 and 3. A
    // wrong name is refused and leaves both at 2 in spite of the argument "1".
    struct Case {
        const char* name;
        CStringArray args;
        BOOL ok;
        int kind, format;
    } cases[] = {
        {"ExpectedOffspring", Args({}), TRUE, 2, 2},         {"expectedoffspring", Args({"9", "0"}), TRUE, 2, 2},
        {"ExpectedOffspring", Args({"1", "1"}), TRUE, 1, 1}, {"ExpectedOffspring", Args({"5", "3"}), TRUE, 5, 3},
        {"ExpectedOffspring", Args({"x", "3"}), TRUE, 2, 3}, {"Expected", Args({"1"}), FALSE, 2, 2},
    };
    for (const Case& c : cases) {
        CExpectedOffspringTag tag;
        EXPECT_EQ(tag.Parse(c.name, c.args), c.ok) << c.name << StringsOf(c.args);
        EXPECT_EQ(tag.m_nKind, c.kind) << c.name << StringsOf(c.args);
        EXPECT_EQ(tag.m_nFormat, c.format) << c.name << StringsOf(c.args);
    }
}

// ---- Polygenic familial analysis --------------------------------------------------------------------

TEST(PolygenicTemplates, StylesGiveRelationAndTagCategoryAndTheBlocksOfTheParents)
{
    // Returns the relation and category digits with their comma. The search string is 27
    // characters long, so three characters from there are, for example, "4,2".
    auto tagOf = [](int style) {
        CString text;
        BuildPolygenicFamilialAnalysisText(text, "<FullTitledName>", 0, style, CString());
        const int at = text.Find("<PolygenicFamilialAnalysis,");
        return at < 0 ? CString() : text.Mid(at + 27, 3);
    };
    // A style is category * 5 + relation, both counted from 0, while the tag counts relations from
    // 1: 8 is 1 * 5 + 3, giving "4,2". The last two categories are written in swapped order, so
    // styles 25 to 29 carry 7 and 30 to 34 carry 6. Style 35 is out of range and falls back to
    // "1,1".
    struct Case {
        int style;
        const char* tag;
    } cases[] = {{0, "1,1"}, {4, "5,1"}, {8, "4,2"}, {25, "1,7"}, {29, "5,7"}, {30, "1,6"}, {34, "5,6"}, {35, "1,1"}};
    for (const Case& c : cases)
        EXPECT_EQ(tagOf(c.style), c.tag) << c.style;
    CString text;
    BuildPolygenicFamilialAnalysisText(text, "~Mating~", 0, 3, CString());  // mother-side: no father block
    EXPECT_EQ(text.Find("<FatherFullTitledName>"), -1);
    EXPECT_NE(text.Find("<MotherFullTitledName>"), -1);
    // Position 0, not just found: the heading has to open the text.
    EXPECT_EQ(text.Find(ExpandTerms("~Mating~ ~PolygenicFamilialAnalysis~\r\n~Relation~: ~Mother~ ~Side~ ~Siblings~")),
              0);
    BuildPolygenicFamilialAnalysisText(text, "~Mating~", 0, 2, CString());  // father-side: no mother block
    EXPECT_EQ(text.Find("<MotherFullTitledName>"), -1);
    // An unknown style still makes a text, with the relation and category names left blank.
    BuildPolygenicFamilialAnalysisText(text, "H", 0, 99, CString());
    EXPECT_NE(text.Find(ExpandTerms("~Relation~: \r\n~Category~: \r\n")), -1);

    CEntConfig config;
    AddPolygenicFamilialAnalysisTemplates(config, "~Mating~", FALSE);
    const std::vector<SRow> rows = Rows(config, FORMTYPE_TEXT);
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows[29].display,
              ExpandTerms("Polygenic Familial Analysis - ~Children~ of ~Father~ or ~Mother~ (one only) - ~Breed~ "
                          "~Polygenes~"));
    const SRow* half = Find(rows, "Polygenic Familial Analysis - ~Children~ of ~Father~ or ~Mother~ (one only) - All "
                                  "Polygenes");
    ASSERT_TRUE(half);
    // For "All Polygenes" the object title names the relation only and leaves the category out.
    EXPECT_EQ(half->object, "Mendelian Genetics - " +
                                ExpandTerms("Polygenic Analysis - ~Children~ of ~Father~ or ~Mother~ (one only)"));
    EXPECT_EQ(config.GetFormTemplate(FORMTYPE_DOCUMENT, 0)->GetDescription(), "Mendelian Genetics - Document Forms");
    // Style 27 is 5 * 5 + 2, so relation 3 and the sixth category, which is written as 7.
    EXPECT_NE(MadeText(*config.GetFormTemplate(FORMTYPE_DOCUMENT, 0), 27, CString(), false)
                  .Find("<PolygenicFamilialAnalysis,3,7>"),
              -1);
}

TEST(PolygenicTemplates, TheTagReadsRelationAndCategoryByNumberOrName)
{
    // The stored category is not the number as written: "7" is kept as 2 and "5" as 7, while "9"
    // and an empty text give 1. A text that is not a number sets category 0 and is kept as the
    // name, as with "Roan". A relation beyond 5 becomes 1 without spoiling the category next to
    // it.
    struct Case {
        CStringArray args;
        int relation, category;
        const char* name;
    } cases[] = {
        {Args({}), 1, 1, ""},         {Args({"4", "9"}), 4, 1, ""},        {Args({"2", "7"}), 2, 2, ""},
        {Args({"3", "5"}), 3, 7, ""}, {Args({"6", "Roan"}), 1, 0, "Roan"}, {Args({"5", ""}), 5, 1, ""},
    };
    for (const Case& c : cases) {
        CPolygenicFamilialAnalysisTag tag;
        EXPECT_TRUE(tag.Parse("polygenicfamilialanalysis", c.args));
        EXPECT_EQ(tag.m_nRelation, c.relation) << StringsOf(c.args);
        EXPECT_EQ(tag.m_nCategory, c.category) << StringsOf(c.args);
        EXPECT_EQ(tag.m_strCategoryName, c.name) << StringsOf(c.args);
    }
    CPolygenicFamilialAnalysisTag other;
    EXPECT_FALSE(other.Parse("Polygenic", Args({})));
}

// ---- Each kind's registration ------------------------------------------------------------------------

TEST(ListingFormTemplates, EachKindRegistersItsTemplatesDescendantsFirst)
{
    // Names are compared by index, so the order of registration matters and not just the set. The
    // counts are sums over the templates: 720 descendants, 6 breedings, 6 mating predictions and
    // 35 polygenic rows, or the 20 associated-animals rows alone for a contact.
    struct Case {
        void (*registerFn)(CEntConfig&);
        std::vector<CString> names;
        int forms;  // sample forms of each type
    } cases[] = {
        {&RegisterAnimalListingFormTemplates,
         {"Descendants", "Breedings", "Polygenic Familial Analysis"},
         720 + 6 + 35},
        {&RegisterMatingListingFormTemplates,
         {"Descendants", "Breedings", "Mating Predictions", "Polygenic Familial Analysis"},
         720 + 6 + 6 + 35},
        {&RegisterTrialMatingListingFormTemplates,
         {"Descendants", "Breedings", "Mating Predictions", "Polygenic Familial Analysis"},
         720 + 6 + 6 + 35},
        {&RegisterContactListingFormTemplates, {ExpandTerms("~Animals~")}, 20},
    };
    for (const Case& c : cases) {
        // A fresh config for each kind, or the templates would add up from case to case.
        CEntConfig config;
        c.registerFn(config);
        for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
            ASSERT_EQ(config.GetFormTemplateCount(type), int(c.names.size()));
            for (size_t i = 0; i < c.names.size(); ++i)
                EXPECT_EQ(config.GetFormTemplate(type, int(i))->GetName(), c.names[i]);
            EXPECT_EQ(config.GetSampleFormCount(type), c.forms) << c.names[0];
        }
    }
}
