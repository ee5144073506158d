// The mating's sixteen and the trial mating's twelve stock forms: the tables, finding a form by
// its second name, and what each definition lays out.
#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "records/mating/forms/MatingStockForms.h"

#include <gtest/gtest.h>

namespace {

// Joins the kind letters of the boxes in form order with single spaces, so a logo box followed by
// a text box reads "l s". A form without boxes gives an empty string.
CString BoxLetters(const CDocForm& form)
{
    CString letters;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        letters += CString(i ? " " : "") + form.GetBox(i)->GetKindLetter();
    return letters;
}

// Joins the chart's four prefixes with bars, and an empty prefix leaves nothing between them:
// "|Father||Mother" means that both path prefixes are empty and the root prefixes name the pair.
// The form must have a box named "Ancestors", because the result of FindBox is dereferenced
// unchecked; a box of another kind makes the reference cast throw.
CString Subjects(const CDocForm& form)
{
    const auto& chart = dynamic_cast<const CRectAncBox&>(*form.FindBox("Ancestors"));
    return chart.m_fatherPathPrefix + "|" + chart.m_fatherRootPrefix + "|" + chart.m_motherPathPrefix + "|" +
           chart.m_motherRootPrefix;
}

TEST(MatingStockFormsTest, EveryDefinitionReadsWithTheItemsAndBoxesOfItsDesign)
{
    // Rows stand in the order of the form numbers, so a form put in the middle of the table needs
    // its row at the same place. With too few rows the rest would be zero items and a null box
    // string.
    const struct {
        int items;
        const char* boxes;
    } rows[MATING_STOCK_FORM_COUNT] = {
        {6, "l s"},
        {12, "l s d r s s t"},
        {12, "l s d r s s t"},
        {12, "l s d r s s t"},
        {9, "l d r s"},
        {8, "l d r"},
        {8, "d r s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
        {6, "s"},
    };
    for (int n = 0; n < MATING_STOCK_FORM_COUNT; ++n) {
        // Form numbers count from 0, while the failure messages print n + 1, the row counted from
        // 1.
        const CString definition = BuildMatingStockFormDefinition(n);
        CStringArray items;
        // A failed unpacking must end the test here, since items[0] is read two lines below.
        ASSERT_TRUE(UnpackStringArray(definition, items)) << n + 1;
        EXPECT_EQ(items.GetSize(), rows[n].items) << n + 1;
        // Only the first definition opens with "a", and it is also the one left out of the
        // comparison after writing.
        EXPECT_EQ(items[0], n == 0 ? "a" : "b") << n + 1;
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(definition)) << n + 1;
        EXPECT_EQ(BoxLetters(form), rows[n].boxes) << n + 1;
        // Read and written again, a definition is what the program carries.
        if (n > 0) {
            EXPECT_EQ(form.SaveToString(), definition) << n + 1;
        }
        // Numbers 4 to 6 are the litter pedigrees, whose chart names the pair; the other thirteen
        // are upright.
        const bool landscape = n >= 4 && n <= 6;
        EXPECT_EQ(form.m_data.m_printerConfig, landscape ? "Default-Landscape" : "Default-Portrait") << n + 1;
    }
}

TEST(MatingStockFormsTest, CertificatesChartTheSireAndLitterPedigreesThePair)
{
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(BuildMatingStockFormDefinition(3)));
    // All four prefixes name the sire, the mother's side included, so nothing in a certificate's
    // chart is reached through the dam.
    EXPECT_EQ(Subjects(form), "Father|Father|Father|Father");
    const auto& chart = dynamic_cast<const CRectAncBox&>(*form.FindBox("Ancestors"));
    EXPECT_EQ(chart.m_settings.m_nGenerations, 4);
    EXPECT_EQ(chart.m_settings.m_nGridStyle, rag_variable_table);
    EXPECT_EQ(form.m_data.m_wmFile, "SamplePictures\\Radu.tgf");
    EXPECT_EQ(form.m_data.m_helpKey, "Mating_WithWatermark");
    // The dates and the dam owner stand side by side below the chart, the fees below the dates.
    EXPECT_EQ(form.FindBox("Dates")->m_data.m_vert.ToString(), "U4:ap2%");
    // The same position text as for "Dates" means the same reference box and the same 2 % gap,
    // which puts the two level with each other. "Fees" names another reference and a gap of 1 %.
    EXPECT_EQ(form.FindBox("Dam Owner")->m_data.m_vert.ToString(), "U4:ap2%");
    EXPECT_EQ(form.FindBox("Fees")->m_data.m_vert.ToString(), "U5:ap1%");
    const CString& dam = dynamic_cast<const CSimpleTextBox&>(*form.FindBox("Dam Owner")).m_simpleData.m_strText;
    // Position 0 pins the heading and the dam owner's two fields to the start of the text;
    // whatever follows them is left open.
    EXPECT_EQ(dam.Find("{i+}Owner of Dam:{i-}\r\n<MotherOwnerFullName>\r\n<MotherOwnerAddress>"), 0);

    for (int n = 4; n <= 6; ++n) {
        // One form object takes all three definitions in turn, so the test also counts on
        // LoadFromString replacing what was there before.
        ASSERT_TRUE(form.LoadFromString(BuildMatingStockFormDefinition(n)));
        EXPECT_EQ(Subjects(form), "|Father||Mother") << n + 1;
        // The same box has kind 12 in the trial mating's pedigrees.
        EXPECT_EQ(dynamic_cast<const CDetailsBox&>(*form.FindBox("Details")).m_details.m_nKind, 10);
    }
    // The loop leaves form number 6 loaded, which has no logo box ("d r s"). Number 4 is loaded
    // again for the logo and custom text checks.
    ASSERT_TRUE(form.LoadFromString(BuildMatingStockFormDefinition(4)));
    const CTextArea& custom = dynamic_cast<const CDetailsBox&>(*form.FindBox("Details")).m_details.m_customTexts;
    EXPECT_NE(custom.m_texts[1].Find("<FatherFullTitledName>"), -1);
    EXPECT_EQ(custom.m_texts[8].Find("Sire: [,_j[e,Breed:_%\r\n,[m<FatherBreed>]]"), 0);
    EXPECT_EQ(dynamic_cast<const CLogoBox&>(*form.FindBox("Logo")).m_logo.m_strPicturePath,
              "DecorativeText\\Pedigree\\Fancy-01.tgf");
}

// Each depth is replaced by the letter N in copies of two definitions, which must then be equal. A
// change made to only one of these forms therefore fails here, even if it has nothing to do with
// the depth.
TEST(MatingStockFormsTest, TheSingleDepthAnalysesDifferOnlyInTheirDepth)
{
    // Rows 8, 9 and 10: to 16, 24 and 32 generations, in thirteen places each.
    const CString to16 = BuildMatingStockFormDefinition(7);
    for (const auto& [n, depth] : {std::pair{8, "24"}, std::pair{9, "32"}}) {
        CString other = BuildMatingStockFormDefinition(n);
        // All the depths have two digits, so even the untouched texts must be equally long.
        EXPECT_EQ(other.GetLength(), to16.GetLength());
        // Replace changes its string, so copies are used: to16 is needed unchanged on the next
        // pass and for loading the form below.
        CString a = to16, b = other;
        // Replace returns the number of places it changed, and the two counts must add up to 13.
        // The patterns share no place in the text, so it doesn't matter which of the two calls
        // runs first.
        EXPECT_EQ(a.Replace(",16>", ",N>") + a.Replace("{b-}16\r\n", "{b-}N\r\n"), 13);
        // The places in the other text aren't counted. One that was missed would keep its 24 or 32
        // and fail the comparison.
        b.Replace(CString(",") + depth + ">", ",N>");
        b.Replace(CString("{b-}") + depth + "\r\n", "{b-}N\r\n");
        EXPECT_EQ(a, b) << depth;
    }
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(to16));
    // This refers to text inside the form's box, so it is read only before the form is loaded
    // again below; the rate table's text is then fetched anew.
    const CString& text = dynamic_cast<const CSimpleTextBox&>(*form.GetBox(0)).m_simpleData.m_strText;
    EXPECT_EQ(text.Find("{T35}[e,{b+}[mSire]:{t}{b-}{k+}%{k-},[m<FatherTitleHighlightStyle><FatherShortTitledName>]]"),
              0);
    EXPECT_NE(text.Find("[e,{b+}[mDue Date]:{t}{b-}%,[m<ExpectedDateOfBirth>]]"), -1);
    // 32 is the exact length of the expected ending: four characters of line breaks and 28 of the
    // tag.
    EXPECT_EQ(text.Right(32), "\r\n\r\n<InbreedingCoefficient,9,16>");
    // The rate table closes with the largest loss of heterozygosity and the summary.
    ASSERT_TRUE(form.LoadFromString(BuildMatingStockFormDefinition(14)));
    const CString& rate = dynamic_cast<const CSimpleTextBox&>(*form.GetBox(0)).m_simpleData.m_strText;
    EXPECT_NE(rate.Find("Max LOH:{t}{t}{t}<InbreedingCoefficient,13,10>"), -1);
    EXPECT_EQ(rate.Find("<InbreedingCoefficient,0,11>"), -1);
}

TEST(MatingStockFormsTest, TheTrialMatingsPedigreesAndAnalysesNameOnlyThePair)
{
    // Only the first three forms have a row here. The loop must leave for n >= 3 before it reads
    // this array.
    const struct {
        const char* boxes;
        int generations;
    } pedigrees[] = {{"l d r", 4}, {"l d r", 5}, {"l d r", 5}};
    for (int n = 0; n < TRIAL_MATING_STOCK_FORM_COUNT; ++n) {
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(BuildTrialMatingStockFormDefinition(n))) << n;
        if (n >= 3) {
            EXPECT_EQ(BoxLetters(form), "s");
            const CString& text = dynamic_cast<const CSimpleTextBox&>(*form.GetBox(0)).m_simpleData.m_strText;
            // The analyses carry no start date, but they still name the dam.
            EXPECT_EQ(text.Find("<StartDate>"), -1) << n;
            EXPECT_NE(text.Find("<MotherShortTitledName>"), -1) << n;
            continue;
        }
        EXPECT_EQ(BoxLetters(form), pedigrees[n].boxes);
        EXPECT_EQ(Subjects(form), "|Father||Mother");
        const auto& chart = dynamic_cast<const CRectAncBox&>(*form.FindBox("Ancestors"));
        // The column loop below runs to this number, so a wrong one ends the test first.
        ASSERT_EQ(chart.m_settings.m_nGenerations, pedigrees[n].generations);
        // The columns must fill the chart exactly. The comparison allows for the last-digit
        // rounding of adding 4 or 5 doubles.
        double sum = 0;
        for (int g = 0; g < chart.m_settings.m_nGenerations; ++g)
            sum += chart.m_settings.GetWidthPercent(g);
        EXPECT_DOUBLE_EQ(sum, 100.0) << n;
        EXPECT_EQ(dynamic_cast<const CDetailsBox&>(*form.FindBox("Details")).m_details.m_nKind, 12);
    }
    // The two sets are ordered differently: here the analysis to 8 generations is number 6 and the
    // combined one comes last at 11, while in the mating's set number 11 is the one to 8
    // generations. A number from one set must not be used in the other. CString makes the
    // comparison one of text, not of pointers.
    EXPECT_EQ(CString(GetTrialMatingStockFormEntry(6).m_pszName), "Inbreeding Analysis - Coefficient To 8 G");
    EXPECT_EQ(CString(GetTrialMatingStockFormEntry(11).m_pszName),
              "Inbreeding Analysis - Coefficients To 8 16 24 32 G");
}

TEST(MatingStockFormsTest, TheConfigurationFindsAFormByItsSecondName)
{
    CEntConfig mating;
    RegisterMatingStockForms(mating);
    ASSERT_EQ(mating.CountStockForms(FORMTYPE_DOCUMENT), MATING_STOCK_FORM_COUNT);
    // The agreement is found by "Agreements - ...", not by that text as its name.
    EXPECT_FALSE(mating.GetNamedEntryText(FORMTYPE_DOCUMENT, "Agreements - Mating Agreement, Fancy Style").IsEmpty());
    // The same text finds nothing here, because GetStockFormDefinition goes by the form's own name
    // and GetNamedEntryText by the second one. Swapping the two calls would lose the form.
    EXPECT_TRUE(
        mating.GetStockFormDefinition(FORMTYPE_DOCUMENT, "Agreements - Mating Agreement, Fancy Style").IsEmpty());
    EXPECT_EQ(mating.GetNamedEntryText(FORMTYPE_DOCUMENT, "Pedigree - 4 G Copperplate"),
              mating.GetStockFormDefinition(FORMTYPE_DOCUMENT, "Litter Pedigree - 4 G Copperplate"));
    // The 8-generation analysis comes after the 16, 24, 32 and combined ones.
    EXPECT_EQ(mating.FindStockForm(FORMTYPE_DOCUMENT, "Inbreeding Analysis - Coefficient To 8 G"), 11);
    int kind = 0;
    // The flags start at 1 so that the 0 expected below proves that the call wrote them. A null
    // pointer stands for each value not asked for.
    DWORD flags = 1;
    mating.GetStockForm(FORMTYPE_DOCUMENT, 1, nullptr, nullptr, &kind, nullptr, &flags);
    EXPECT_EQ(kind, 47);
    EXPECT_EQ(flags, 0u);

    CEntConfig trial;
    RegisterTrialMatingStockForms(trial);
    ASSERT_EQ(trial.CountStockForms(FORMTYPE_DOCUMENT), TRIAL_MATING_STOCK_FORM_COUNT);
    EXPECT_EQ(trial.GetNamedEntryText(FORMTYPE_DOCUMENT, "Pedigree - 5 G Copperplate"),
              trial.GetStockFormDefinition(FORMTYPE_DOCUMENT, "Trial Mating Pedigree - 5 G Copperplate"));
    // The kind still holds 47 from the mating's form, so 48 can only come from this call.
    trial.GetStockForm(FORMTYPE_DOCUMENT, 0, nullptr, nullptr, &kind, nullptr, nullptr);
    EXPECT_EQ(kind, 48);
}

}  // namespace
