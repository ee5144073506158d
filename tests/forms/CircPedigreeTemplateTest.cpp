// The circular pedigree template: the settings it puts into the chart and heading boxes of the
// forms it makes, the generation count of sample forms, its resets and its registration.
#include "database/EntConfig.h"

#include "forms/CircAncBox.h"
#include "forms/CircPedigreeTemplate.h"
#include "forms/DetailsBox.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A layout with the chart, and with a heading unless asked not to.
CString ChartLayout(bool bDetails)
{
    // The name "Details" is what the tests later look the heading up by; the chart needs none set,
    // as a new one is already called "Ancestors". The custom style flag is set on purpose, so that
    // its change to 0 in the finished form can be seen.
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    if (bDetails) {
        auto details = std::make_unique<CDetailsBox>(2);
        details->m_data.m_name = "Details";
        details->m_details.m_nUseCustomStyle = 1;
        form.AddBox(std::move(details));
    }
    form.AddBox(std::make_unique<CCircAncBox>());
    return form.SaveToString();
}

}  // namespace

TEST(CircPedigreeTemplate, FormsGetTheChartSettingsAndTheHeadingStyle)
{
    CCircAncDocFormTemplate tmpl(2);
    EXPECT_EQ(tmpl.GetFormKindNumber(), 40);
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Circular Pedigree Wizard");
    EXPECT_EQ(tmpl.m_circData.m_settings.m_nGenerations, 3);
    // The template itself has no heading options; they arrive with a choice, from the style number
    // given to CreateChoice.
    EXPECT_FALSE(tmpl.m_circData.m_heading.HasAnyOption());
    tmpl.AddLayout("Details", ChartLayout(true));
    tmpl.AddLayout("Chart", ChartLayout(false));

    // The Details page chose six generations with a thicker line.
    auto choice = tmpl.CreateChoice("Details", 0x42);
    // A reference into the choice, not a copy: what is changed through it is what
    // CreateFormForView reads later, so the choice has to outlive it. The cast to a reference
    // throws if the choice is of another class.
    auto& page = dynamic_cast<CCircAncDocFormTemplateChoice&>(*choice).m_details;
    CCircAncDocFormTemplate::ResetSizes(page, 6);
    page.m_settings.m_thickness.SetFromDouble(0.02);
    CStyleSpec heading;
    // Builds the expected heading from the same kind and style number, so the test does not spell
    // out the options.
    InitStyleConfigForKind(2, 0x42, heading);
    EXPECT_TRUE(page.m_heading == heading);

    // The parameter wins only if it is a count from three to eight, with blanks around it allowed.
    // Otherwise the six chosen on the page stay: "4" gives 4, while "9", "2", "x" and an empty
    // text give 6.
    struct Case {
        const char* param;
        int generations;
    } cases[] = {{"", 6}, {"4", 4}, {"9", 6}, {"2", 6}, {"x", 6}, {" 8 ", 8}};
    // All rounds share one choice. That "9" gives six again after "4" gave four shows that a
    // parameter changes the form being made and not the choice.
    for (const Case& c : cases) {
        CDocForm form;
        tmpl.CreateFormForView(0, nullptr, form, *choice, c.param);
        auto* chart = dynamic_cast<CCircAncBox*>(form.FindBox("Ancestors"));
        ASSERT_TRUE(chart) << c.param;
        EXPECT_EQ(chart->m_settings.m_nGenerations, c.generations) << c.param;
        // Only the count and its sizes come from the parameter; the line chosen on the page stays.
        EXPECT_DOUBLE_EQ(chart->m_settings.m_thickness.ToDouble(), 0.02) << c.param;
        // The ring sizes are the defaults of the count, the centre completing them to 100.
        CCircAncBoxData sizes;
        // ResetSizes needs nothing but the count, so the expected sizes are made without
        // SetDefaults.
        sizes.m_nGenerations = c.generations;
        sizes.ResetSizes();
        for (int g = 0; g < c.generations; ++g)
            EXPECT_TRUE(chart->m_settings.m_widths[size_t(g)] == sizes.m_widths[size_t(g)]) << c.param;
        EXPECT_TRUE(chart->m_settings.m_extraWidth == sizes.m_extraWidth) << c.param;
        auto* details = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
        ASSERT_TRUE(details);
        // The layout had this flag at 1. The form gets the choice's heading style in the box and
        // the flag cleared.
        EXPECT_EQ(details->m_details.m_nUseCustomStyle, 0);
        EXPECT_TRUE(details->m_details.m_style == heading);
    }

    // Without a heading box the chart still gets its settings.
    auto chartOnly = tmpl.CreateChoice("Chart", 2);
    CDocForm plain;
    tmpl.CreateFormForView(0, nullptr, plain, *chartOnly, "5");
    auto* chart = dynamic_cast<CCircAncBox*>(plain.FindBox("Ancestors"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->m_settings.m_nGenerations, 5);
    // The missing heading is neither added nor treated as an error.
    EXPECT_EQ(plain.GetBoxCount(), 1);

    // Only the number: the layout as it stands.
    CDocForm numberOnly;
    tmpl.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, numberOnly, *choice, "4");
    // The form takes the template's kind number as its own.
    EXPECT_EQ(numberOnly.m_nId, 40);
}

TEST(CircPedigreeTemplate, ResetsKeepTheHeldCountWhenTheEditIsNoCount)
{
    CCircAncDocFormTemplate tmpl(2);
    CCircAncDocFormTemplateData data;
    CCircAncDocFormTemplate::ResetSizes(data, 7);
    EXPECT_EQ(data.m_settings.m_nGenerations, 7);
    // 0, 2 and 9 lie outside the chart's three to eight. The 7 set beforehand is no default, so a
    // reset that fell back to three would be noticed.
    for (int bad : {0, 2, 9}) {
        CCircAncDocFormTemplate::ResetSizes(data, bad);
        EXPECT_EQ(data.m_settings.m_nGenerations, 7) << bad;
        tmpl.ResetStyles(data, bad, 2);
        EXPECT_EQ(data.m_settings.m_nGenerations, 7) << bad;
    }
    // A valid count replaces the held 7 and the styles are made for the new count, so the expected
    // data needs its count before ApplyDefaultStyles runs. Only the first four styles belong to
    // the chart and are compared.
    tmpl.ResetStyles(data, 4, STYLECODE_REG_NUMBERS | STYLECODE_VARIETY);
    CCircAncBoxData expected;
    expected.m_nGenerations = 4;
    expected.ApplyDefaultStyles(STYLECODE_REG_NUMBERS | STYLECODE_VARIETY);
    for (size_t g = 0; g < 4; ++g)
        EXPECT_TRUE(data.m_settings.m_styles[g] == expected.m_styles[g]) << g;
    EXPECT_TRUE(data.m_settings.m_centreStyle == expected.m_centreStyle);

    // Another style kind keeps the document templates' wizard title.
    CCircAncDocFormTemplate other(5);
    // Compared with a plain document template, so the title's wording is not fixed here.
    CDocFormTemplate base(1, "x");
    EXPECT_EQ(other.GetWizardTitle(TRUE), base.GetWizardTitle(TRUE));
}

TEST(CircPedigreeTemplate, RegistrationNamesEachLayoutWithItsGenerations)
{
    CEntConfig config;
    // The callback supplies the layouts with headers and is given the chart box as a model. Its
    // two calls differ in the last argument: the layout given 1 has the basic 3 G sample looked
    // for below, the one given 0 has not.
    RegisterCircPedigreeFormTemplates(config, [](CFormTemplate& tmpl, const CBox& model) {
        EXPECT_EQ(model.GetKindLetter(), 'c');
        tmpl.AddLayout("Details+Picture", ChartLayout(true), -1, 1, 0);
        tmpl.AddLayout("No header boxes", ChartLayout(false), -1, 1, 1);
    });
    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
    auto* tmpl = dynamic_cast<CCircAncDocFormTemplate*>(config.GetFormTemplate(FORMTYPE_DOCUMENT, 0));
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->GetName(), "Circular Pedigree");
    EXPECT_EQ(tmpl->GetDescription(), "Pedigree - Circular Pedigree");
    EXPECT_EQ(tmpl->GetStyleKind(), 2);

    struct Row {
        CString display, layout, printer, param, object;
        int style;
    };
    std::vector<Row> rows;
    for (int i = 0; i < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++i) {
        Row r;
        config.GetSampleFormRow(FORMTYPE_DOCUMENT, i, nullptr, &r.layout, &r.display, &r.style, &r.printer, nullptr,
                                &r.param, &r.object);
        rows.push_back(r);
    }
    // The result points into the rows, which no longer change from here on. A missing name gives
    // null, which the checks for absent samples rely on. The return type is written out because a
    // pointer and nullptr would not agree on one.
    auto find = [&](const CString& display) -> const Row* {
        for (const Row& r : rows)
            if (r.display == display)
                return &r;
        return nullptr;
    };
    // Display names join the template's name, the words for the style options, the layout and the
    // generation count.
    const CString plain = "Circular Pedigree - " + DescribeStyleOptions(2) + " - ";
    const Row* basic = find(plain + "No header boxes - 3 G");
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->layout, "No header boxes");
    EXPECT_EQ(basic->printer, "Default-Portrait");
    // This is the same parameter text that CreateFormForView reads as the generation count.
    EXPECT_EQ(basic->param, "3");
    // A layout without a listing value has samples only where an entry names it.
    EXPECT_FALSE(find(plain + "Details+Picture - 3 G"));
    EXPECT_FALSE(find(plain + "No header boxes - 4 G"));
    const Row* five = find(plain + "No header boxes - 5 G");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->param, "5");
    EXPECT_EQ(five->object, "Pedigree - Circular Pedigree - 5 G No Header");
    const Row* picture = find("Circular Pedigree - " + DescribeStyleOptions(0x42) + " - Details+Picture - 4 G");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->style, 0x42);
    EXPECT_EQ(picture->object, "Pedigree - Circular Pedigree - 4 G Picture, Inbreeding");

    // The sample makes a four-generation chart under the heading.
    auto choice = tmpl->CreateChoice(picture->layout, picture->style);
    CDocForm form;
    // Feeds the row back as a user of the sample would: its layout and style make the choice, and
    // the parameter "4" overrides the three generations the template starts with.
    tmpl->CreateFormForView(0, nullptr, form, *choice, picture->param);
    auto* chart = dynamic_cast<CCircAncBox*>(form.FindBox("Ancestors"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->m_settings.m_nGenerations, 4);
    ASSERT_TRUE(form.FindBox("Details"));

    // Without the header layouts there is one layout of the chart alone.
    CEntConfig bare;
    // Null is allowed for the callback; the registration then has to bring a layout of its own.
    RegisterCircPedigreeFormTemplates(bare, nullptr);
    auto* alone = dynamic_cast<CCircAncDocFormTemplate*>(bare.GetFormTemplate(FORMTYPE_DOCUMENT, 0));
    ASSERT_TRUE(alone);
    CDocForm layout;
    ASSERT_TRUE(layout.LoadFromString(alone->GetLayoutText("No header boxes")));
    EXPECT_TRUE(dynamic_cast<CCircAncBox*>(layout.FindBox("Ancestors")));
}
