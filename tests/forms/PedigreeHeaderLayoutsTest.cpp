// The pedigree header layouts: the 31 layouts of both pedigree templates with their listing
// values, and the boxes of the layouts the page geometry depends on.
#include "database/EntConfig.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/PedigreeHeaderLayouts.h"
#include "forms/RectAncBox.h"
#include "forms/RectAncDocFormTemplate.h"
#include "forms/TextBoxes.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A box as "kind name id x y width height".
CString Describe(const CBox& box)
{
    // The kind letter leads, so one string comparison covers the class of the box as well as its
    // name, id and place. For a logo box the result reads "l Logo 1 p0:aa0 in p0:aa0 in ap33%
    // ap25%".
    CString text;
    text.Format("%c %s %d %s %s %s %s", box.GetKindLetter(), box.m_data.m_name.GetString(), box.m_data.m_id,
                box.m_data.m_horz.ToString().GetString(), box.m_data.m_vert.ToString().GetString(),
                box.m_data.m_width.ToString().GetString(), box.m_data.m_height.ToString().GetString());
    return text;
}

// Loads the named layout into a fresh form and describes its boxes in the form's own order, so
// index 1 of the result is the form's second box. The tests rely on that order when they index the
// list. pPrinter is filled only when the caller passes it.
std::vector<CString> Boxes(CFormTemplate& tmpl, LPCTSTR layout, CString* pPrinter = nullptr)
{
    CDocForm form;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a vector. The layout name is streamed so that a failure tells which
    // text did not load.
    EXPECT_TRUE(form.LoadFromString(tmpl.GetLayoutText(layout))) << layout;
    if (pPrinter)
        *pPrinter = form.m_data.m_printerConfig;
    std::vector<CString> boxes;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        boxes.push_back(Describe(*form.GetBox(i)));
    return boxes;
}

// Each test gets two newly registered templates. They go through the same registration function
// and differ in the chart box handed to it, so differences between their layouts come from the
// template and that box.
class PedigreeHeaderLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPedigreeHeaderLayouts(m_rect, CRectAncBox());
        RegisterPedigreeHeaderLayouts(m_circ, CCircAncBox());
    }
    CRectAncDocFormTemplate m_rect{ratt_pedigree, 41, "Pedigree"};
    CDocFormTemplate m_circ{40, "Circular Pedigree"};
};

// The table is keyed by name, so the order in which a template lists its layouts is not checked
// here. The first number tells whether GetLayouts lists the name, the second is the value it must
// return beside it.
TEST_F(PedigreeHeaderLayoutsTest, BothTemplatesGetThe31LayoutsWithTheirListingValues)
{
    // name: listed, marked for the automatic sample forms
    const std::map<CString, std::pair<int, int>> expected = {
        {"Logo+Details+Signature", {1, 1}},
        {"Logo+Details", {1, 1}},
        {"Logo+Details+Name & Address+Signature", {1, 1}},
        {"Logo+Details+Name & Address", {1, 1}},
        {"Logo+Details+Picture+Signature", {1, 1}},
        {"Logo+Details+Picture", {1, 1}},
        {"Logo+Details+Picture+Name & Address+Signature", {1, 0}},
        {"Logo+Details+Picture+Name & Address", {1, 0}},
        {"Details+Signature", {1, 1}},
        {"Details", {1, 1}},
        {"Details+Name & Address+Signature", {1, 0}},
        {"Details+Name & Address", {1, 0}},
        {"Details+Picture+Signature", {1, 1}},
        {"Details+Picture", {1, 1}},
        {"Details+Picture+Name & Address+Signature", {1, 0}},
        {"Details+Picture+Name & Address", {1, 0}},
        {"No header boxes+Signature", {0, 0}},
        {"No header boxes", {1, 0}},
        {"Basic header+Signature", {0, 0}},
        {"Basic header", {1, 0}},
        {"Logo+Details+ByLine", {1, 1}},
        {"Blank header style A+Signature", {1, 0}},
        {"Blank header style A", {1, 0}},
        {"Blank header style B+Signature", {1, 0}},
        {"Blank header style B", {1, 0}},
        {"Blank header style C+Signature", {1, 0}},
        {"Blank header style C", {1, 0}},
        {"Blank header style D+Signature", {1, 0}},
        {"Blank header style D", {1, 0}},
        {"Blank header style E+Signature", {1, 0}},
        {"Blank header style E", {1, 0}},
    };
    // Ties the table to the constant: a layout added to or taken from the registration needs its
    // row here as well. It stops the test because the counts below are judged against the same
    // constant.
    ASSERT_EQ(expected.size(), size_t(PEDIGREE_HEADER_LAYOUTS));
    // The casts are needed because a braced list in a range-based for must have one element type,
    // and the two members are of different classes.
    for (CFormTemplate* tmpl : {static_cast<CFormTemplate*>(&m_rect), static_cast<CFormTemplate*>(&m_circ)}) {
        CStringArray all, listed;
        CArray<int, int> numbers, values;
        // The two calls fill their number arrays differently. GetAllLayouts puts the template's
        // form kind number beside each name, while GetLayouts gives the mark for the automatic
        // sample forms.
        tmpl->GetAllLayouts(all, numbers);
        EXPECT_EQ(all.GetSize(), PEDIGREE_HEADER_LAYOUTS);
        tmpl->GetLayouts(listed, values);
        // The two missing names are "No header boxes+Signature" and "Basic header+Signature", the
        // rows whose first number is 0, which leaves 29 of the 31.
        EXPECT_EQ(listed.GetSize(), PEDIGREE_HEADER_LAYOUTS - 2);
        for (INT_PTR i = 0; i < all.GetSize(); ++i) {
            EXPECT_EQ(numbers[i], tmpl->GetFormKindNumber());
            EXPECT_EQ(expected.count(all[i]), 1u) << all[i];
        }
        for (INT_PTR i = 0; i < listed.GetSize(); ++i) {
            const auto it = expected.find(listed[i]);
            // Must stop the test on an unknown name, because the iterator is dereferenced in the
            // next two checks.
            ASSERT_NE(it, expected.end()) << listed[i];
            EXPECT_EQ(it->second.first, 1) << listed[i];
            EXPECT_EQ(values[i], it->second.second) << listed[i];
        }
        // Registration is also expected to leave this layout as the one selected in the template's
        // data.
        EXPECT_EQ(tmpl->m_data.m_strLayout, "Logo+Details+Signature");
    }
}

TEST_F(PedigreeHeaderLayoutsTest, TheRectangularHeaderBoxesAndChartSitWhereTheTableSays)
{
    CString printer;
    // The heights fill the page: 25 for the logo, 1 for the gap and 74 for the chart make 100. The
    // number after the letter of a position, or after "ab", is the id of the box it is measured
    // from, so changing the order of boxes changes these strings too.
    EXPECT_EQ(Boxes(m_rect, "Logo+Details", &printer),
              (std::vector<CString>{"l Logo 1 p0:aa0 in p0:aa0 in ap33% ap25%",
                                    "d Details 2 P0:aa0 in L1:aa0 in ap66% ab1,100%",
                                    "r Ancestors 3 p0:aa0 in U1:ap1% ap100% ap74%"}));
    EXPECT_EQ(printer, "Default-Landscape");
    // Without a header the chart starts at the top of the page, and its 93 with the gap of 3 and
    // the signature's 4 again makes 100.
    EXPECT_EQ(Boxes(m_rect, "No header boxes+Signature"),
              (std::vector<CString>{"r Ancestors 1 p0:aa0 in p0:aa0 in ap100% ap93%",
                                    "s Signature 2 p0:aa0 in U1:ap3% ap100% ap4%"}));
    // Style 12: 49 + 2 + 49; Header 3 of style 11 takes the top and height of Header 2.
    EXPECT_EQ(Boxes(m_rect, "Blank header style B")[1], "t Header 2 2 U1:ap2% L1:aa0 in ap49% ab1,100%");
    EXPECT_EQ(Boxes(m_rect, "Blank header style A")[2], "t Header 3 3 U2:ap1% L2:aa0 in ap33% ab2,100%");
}

TEST_F(PedigreeHeaderLayoutsTest, StyleThreeAndTheFootersUseTheFullWidth)
{
    const std::vector<CString> boxes = Boxes(m_rect, "Logo+Details+Picture+Name & Address+Signature");
    // Stops the test on a wrong count, since the checks below index up to the sixth box.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[3], "s Name & Address 4 U3:ap1% L1:aa0 in ap25% ab1,100%");
    // The footer takes its room from the chart: 25 + 1 + 67 + 3 + 4 = 100, where the layout
    // without a signature gives the chart 74.
    EXPECT_EQ(boxes[4], "r Ancestors 5 p0:aa0 in U1:ap1% ap100% ap67%");
    // The address box is centred and its lines keep the default justification, to the left.
    CDocForm styleThree;
    // Loaded a second time because Boxes returns descriptions only, and the text settings have to
    // be read from the box object itself.
    ASSERT_TRUE(styleThree.LoadFromString(m_rect.GetLayoutText("Logo+Details+Picture+Name & Address+Signature")));
    // The cast is to a reference, so a box of another class throws and fails the test instead of
    // giving a null pointer to read through.
    const auto& address = dynamic_cast<CSimpleTextBox&>(*styleThree.GetBox(3));
    EXPECT_EQ(address.m_simpleData.m_nJustification, 0);
    EXPECT_EQ(address.m_simpleData.m_nPosition, 0);
    EXPECT_EQ(boxes[5], "s Signature 6 p0:aa0 in U5:ap3% ap100% ap4%");

    // Only "Logo+Details+ByLine" has a by-line, and "Basic header" the basic details.
    const std::vector<CString> byLine = Boxes(m_rect, "Logo+Details+ByLine");
    // The by-line is box 4, after logo, details and chart, and has the same gap of 3 and height of
    // 4 as the signature has elsewhere.
    EXPECT_EQ(byLine.back(), "s ByLine 4 p0:aa0 in U3:ap3% ap100% ap4%");
    CDocForm basic;
    ASSERT_TRUE(basic.LoadFromString(m_rect.GetLayoutText("Basic header")));
    // These layouts have no logo, so the details box comes first. Its kind is 1 in the basic
    // header and 2 in the ordinary one, which is checked further down.
    EXPECT_EQ(dynamic_cast<CDetailsBox&>(*basic.GetBox(0)).m_details.m_nKind, 1);
    CDocForm withSignature;
    ASSERT_TRUE(withSignature.LoadFromString(m_rect.GetLayoutText("Details+Signature")));
    EXPECT_EQ(dynamic_cast<CDetailsBox&>(*withSignature.GetBox(0)).m_details.m_nKind, 2);
    // Index 2 because the boxes run details, chart, signature.
    const auto& signature = dynamic_cast<CSimpleTextBox&>(*withSignature.GetBox(2));
    EXPECT_EQ(signature.m_simpleData.m_strStyle, "Pedigree - Signature");
    EXPECT_EQ(signature.m_simpleData.m_strText.Find('~'), -1);  // its terms expanded
    // Find returns -1 when nothing is found, so this requires the dotted run to be present in the
    // text.
    EXPECT_NE(signature.m_simpleData.m_strText.Find("......"), -1);
}

// The same registration gives other proportions here: 18 for the header, 1 for the gap and 81 for
// the chart. With a signature the chart drops to 74, since 18 + 1 + 74 + 3 + 4 = 100.
TEST_F(PedigreeHeaderLayoutsTest, TheCircularTemplateUsesPortraitPaperAndAnEighteenPercentHeader)
{
    CString printer;
    EXPECT_EQ(Boxes(m_circ, "Logo+Details", &printer),
              (std::vector<CString>{"l Logo 1 p0:aa0 in p0:aa0 in ap33% ap18%",
                                    "d Details 2 P0:aa0 in L1:aa0 in ap66% ab1,100%",
                                    "c Ancestors 3 p0:aa0 in U1:ap1% ap100% ap81%"}));
    EXPECT_EQ(printer, "Default-Portrait");
    // The chart is the second box here, as this layout has no logo before the details.
    EXPECT_EQ(Boxes(m_circ, "Details+Signature")[1], "c Ancestors 2 p0:aa0 in U1:ap1% ap100% ap74%");
}

}  // namespace

namespace {

TEST(PedigreeHeaderLayoutsWithTemplateTest, TheMarkedLayoutsBecomeSampleFormsAndTakeTheWizardsChart)
{
    CEntConfig config;
    auto* tmpl = new CRectAncDocFormTemplate(ratt_pedigree, 41, "Pedigree");
    // The layouts have to be registered before CreateStandardForms is called, because the sample
    // forms are made from the layouts marked in the template.
    RegisterPedigreeHeaderLayouts(*tmpl, CRectAncBox());
    CRectAncStandardForms forms;
    // Two generation counts are offered, but the result below is eleven rows of three generations,
    // not twenty-two: the sample forms use the first count.
    forms.m_generations.Add(3);
    forms.m_generations.Add(4);
    forms.m_strPrinterConfig = "Default-Landscape";
    // The style arrays run in parallel, so index 0 of the three describes one style set, number 2,
    // with its name and its default mark.
    forms.m_styleSets.Add(2);
    forms.m_styleNames.Add(DescribeStyleOptions(2));
    forms.m_styleIsDefault.Add(1);
    tmpl->CreateStandardForms(config, forms);

    // The eleven layouts marked for the automatic sample forms, as tables of three generations.
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 11);
    bool byLine = false;
    for (int row = 0; row < 11; ++row) {
        CString display, param4;
        // The null arguments are columns this test does not read. The last parameter column holds
        // the chart's short code, where "t3" stands for a table of three generations.
        config.GetSampleFormRow(FORMTYPE_DOCUMENT, row, nullptr, nullptr, &display, nullptr, nullptr, nullptr, &param4,
                                nullptr);
        EXPECT_EQ(param4, "t3") << display;
        // Collected over the whole loop, so the check does not depend on the row in which the
        // by-line form appears.
        byLine = byLine || display.Find("Table, Logo+Details+ByLine - 3 G") >= 0;
    }
    EXPECT_TRUE(byLine);

    // A form made from a layout gets the chart's settings and the main details' style of the
    // overall style chosen, as the wizard's Details page starts it.
    CDocForm form;
    // The code "k5" has the same shape as "t3" above: the letter selects the bracketed grid and
    // the number gives five generations, as the two chart checks below confirm. The 2 in the
    // choice is the overall style.
    tmpl->CreateFormForView(0, nullptr, form, *tmpl->CreateChoice("Logo+Details+Signature", 2), "k5");
    auto* chart = dynamic_cast<CRectAncBox*>(form.FindBox("Ancestors"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->m_settings.GetGenerations(), 5);
    EXPECT_EQ(chart->m_settings.m_nGridStyle, rag_bracketed);
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
    ASSERT_NE(details, nullptr);
    // The expected style is worked out on a copy, so the template's own data stays as it was for
    // the comparison that follows.
    CRectAncDocFormTemplateData expected = tmpl->m_ancData;
    tmpl->ResetStyles(expected, 2);
    // Guards the next check. If style 2 gave the same main details as the template already has,
    // equality would not show that the chosen style was applied.
    EXPECT_FALSE(expected.m_mainDetails == tmpl->m_ancData.m_mainDetails);
    EXPECT_TRUE(details->m_details.m_style == expected.m_mainDetails);
    EXPECT_NE(form.FindBox("Signature"), nullptr);
}

}  // namespace
