// The rectangular pedigree template: the layout codes of its variants, the settings it puts
// into the forms it makes, its wizard names, and the variants it registers.
#include "database/EntConfig.h"

#include "forms/DetailsBox.h"
#include "forms/RectAncBox.h"
#include "forms/RectAncDocFormTemplate.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>

namespace {

// A pedigree template with two layouts: one with a chart and main details, one listed with
// kind 0 that has neither.
class CTestPedigreeTemplate : public CRectAncDocFormTemplate {
public:
    explicit CTestPedigreeTemplate(int type = ratt_pedigree) : CRectAncDocFormTemplate(type, 41, "Pedigree") {}
    // Each layout is built as a real form and handed over as its saved text. The last argument of
    // AddLayout is the kind: 1 for the layout with a chart, 0 for the one without, which must not
    // become the default variant.
    void SetUpLayouts() override
    {
        CDocForm form;
        form.AddBox(std::make_unique<CRectAncBox>());
        auto details = std::make_unique<CDetailsBox>();
        details->m_data.m_name = "Details";
        // Switched on here so that the 0 expected in the made form shows that the template
        // overwrote the box's own choice.
        details->m_details.m_nUseCustomStyle = 1;
        form.AddBox(std::move(details));
        AddLayout("Logo+Details", form.SaveToString(), -1, 1, 1);
        CDocForm plain;
        plain.AddBox(std::make_unique<CSimpleTextBox>("Text"));
        AddLayout("Plain", plain.SaveToString(), -1, 1, 0);
    }
};

CString Widths(const CRectAncBoxData& s)
{
    CString text;
    // The separator goes before each width but the first, so 20, 30 and 50 read "20 30 50" with no
    // blank at the end.
    for (int i = 0; i < s.GetGenerations(); ++i)
        text += (i ? " " : "") + s.m_widths[size_t(i)].ToString();
    return text;
}

}  // namespace

TEST(RectAncDocFormTemplateTest, LayoutCodesSetTheGridAndTheGenerations)
{
    struct Case {
        const char* code;
        int grid, generations;
        const char* widths;
    } cases[] = {
        {"k5", rag_bracketed, 5, "15 15 20 25 25"},
        {"t", rag_table, 3, "20 30 50"},
        {"q7", rag_variable_table, 7, "12 13 14 15 15 15 16"},  // the grid kept
        {"x9", rag_boxes, 3, "20 30 50"},                       // nine generations ignored
        {"", rag_variable_table, 3, "20 30 50"},
    };
    for (const Case& c : cases) {
        CRectAncBoxData s;
        // The grid is set beforehand to one that k, t and x do not select. The codes q7 and ""
        // then show that an unknown or missing letter keeps the grid, while the digit in q7 still
        // counts.
        s.m_nGridStyle = rag_variable_table;
        CRectAncDocFormTemplate::ApplyLayoutCode(s, c.code, 2);
        EXPECT_EQ(s.m_nGridStyle, c.grid) << c.code;
        EXPECT_EQ(s.GetGenerations(), c.generations) << c.code;
        // The widths have to change together with the count: each list has one entry per
        // generation and adds up to 100, as in 15 + 15 + 20 + 25 + 25 for five.
        EXPECT_EQ(Widths(s), c.widths) << c.code;
    }
}

TEST(RectAncDocFormTemplateTest, MadeFormsTakeTheChartSettingsAndTheMainDetails)
{
    CTestPedigreeTemplate tmpl;
    tmpl.m_ancData.m_settings.m_nGenderCoded = 1;
    // The gender flag is set before the reset, so the 1 expected in the finished chart also shows
    // that resetting the styles keeps it.
    tmpl.ResetStyles(tmpl.m_ancData, 2);
    auto choice = tmpl.CreateChoice("Logo+Details", 2);
    auto* pChoice = dynamic_cast<CRectAncDocFormTemplateChoice*>(choice.get());
    ASSERT_TRUE(pChoice);
    CDocForm form;
    tmpl.CreateFormForView(0, nullptr, form, *choice, "k5");
    auto* chart = dynamic_cast<CRectAncBox*>(form.FindBox("Ancestors"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->m_settings.m_nGridStyle, rag_bracketed);
    EXPECT_EQ(chart->m_settings.GetGenerations(), 5);
    EXPECT_EQ(chart->m_settings.m_nGenderCoded, 1);
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->m_details.m_nUseCustomStyle, 0);
    EXPECT_TRUE(details->m_details.m_style == tmpl.m_ancData.m_mainDetails);

    // A layout without either box is left as it is.
    CDocForm plain;
    // The choice is a temporary that ends with this statement, so the form must not refer to it
    // afterwards. The code t4 asks for a table of four generations, but this layout has no chart
    // to receive it.
    tmpl.CreateFormForView(0, nullptr, plain, *tmpl.CreateChoice("Plain", 2), "t4");
    EXPECT_EQ(plain.GetBoxCount(), 1);
    EXPECT_TRUE(plain.FindBox("Text"));
}

TEST(RectAncDocFormTemplateTest, WizardNamesAndMainDetailsAnchorFollowTheType)
{
    struct Case {
        int type;
        const char* title;
        int anchor;
    } cases[] = {
        {ratt_pedigree, "Pedigree", 8},
        {ratt_mating_certificate, "Mating Certificate", 0},
        {ratt_litter_certificate, "Litter Certificate", 0},
        {ratt_litter_pedigree, "Litter Pedigree", 8},
        {ratt_trial_mating_pedigree, "Trial Mating Pedigree", 8},
    };
    for (const Case& c : cases) {
        CTestPedigreeTemplate tmpl(c.type);
        EXPECT_EQ(tmpl.GetWizardTitle(TRUE), CString(c.title) + " Wizard") << c.type;
        EXPECT_EQ(tmpl.GetWizardTitle(FALSE), CString(c.title) + " Template Wizard") << c.type;
        EXPECT_EQ(tmpl.m_ancData.m_mainDetails.m_nDefaultAlign, c.anchor) << c.type;
        EXPECT_EQ(tmpl.m_ancData.m_settings.GetGenerations(), 3);
    }
}

TEST(RectAncDocFormTemplateTest, OnlyTheDefaultAndTheStockVariantsAreRegistered)
{
    CEntConfig config;
    auto* tmpl = new CTestPedigreeTemplate;
    CRectAncStandardForms forms;
    for (int n : {3, 4, 5})
        forms.m_generations.Add(n);
    forms.m_strPrinterConfig = "Default-Landscape";
    // The three style lists are filled in step: entry 0 is option set 2, its description and its
    // default mark. Another style needs an entry in each of them.
    forms.m_styleSets.Add(2);
    forms.m_styleNames.Add(DescribeStyleOptions(2));
    forms.m_styleIsDefault.Add(1);
    // The four stock lists are filled in step too. The name spells out grid, layout and count, so
    // "Boxed, Logo+Details - 4 G" has to lead to the variant with the code x4.
    forms.m_stockStyleSets.Add(2);
    forms.m_stockNames.Add("Boxed, Logo+Details - 4 G");
    forms.m_stockTitles.Add("Boxed pedigree");
    forms.m_stockFlags.Add(0);
    tmpl->CreateStandardForms(config, forms);

    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
    // Of 2 layouts x 4 grids x 3 counts: the default (Table, 3 G, of the layout whose kind is
    // not 0) and the stock-listed one.
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 2);
    CString name, display, param2, param4;
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 0, nullptr, &name, &display, nullptr, &param2, nullptr, &param4,
                            nullptr);
    EXPECT_EQ(name, "Logo+Details");
    // The letter stands for the grid and the digit for the count, as in the codes ApplyLayoutCode
    // takes, so t3 is a table of three generations.
    EXPECT_EQ(param4, "t3");
    EXPECT_EQ(param2, "Default-Landscape");
    EXPECT_NE(display.Find("Table, Logo+Details - 3 G"), -1);
    CString object;
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &param4,
                            &object);
    EXPECT_EQ(param4, "x4");
    EXPECT_NE(object.Find("Boxed pedigree"), -1);
}
