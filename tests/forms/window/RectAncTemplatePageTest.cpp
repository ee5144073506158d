// The rectangular pedigree template's "Details" wizard page, worked as a user works it.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/AncestorCharts.h"

#include "database/RegDoc.h"

#include "ui/MyPropertySheet.h"

#include "forms/DetailsBox.h"
#include "forms/RectAncBox.h"
#include "forms/window/RectAncTemplatePage.h"
#include "print/PrinterConfig.h"
#include "typeset/StyleConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using CScriptedTemplatePage = CScriptedSheetPage<CRectAncDocFormTemplatePage>;

// Any script must be set on the page before this call: it runs while the sheet is up, and the
// tests read page.m_data only after the call returns.
INT_PTR RunPage(CScriptedTemplatePage& page)
{
    return RunScriptedPage(page, "Pedigree Wizard");
}

// Keeps a style editor installed for the life of the object.
struct CEditorScope {
    // SetGenStyleEditor hands back the editor it replaces, and that one is held for the
    // destructor, so nested scopes unwind correctly when they end in reverse order.
    explicit CEditorScope(GenStyleEditor editor) : m_before(SetGenStyleEditor(std::move(editor))) {}
    ~CEditorScope() { SetGenStyleEditor(std::move(m_before)); }
    GenStyleEditor m_before;
};

}  // namespace

TEST(RectAncTemplatePageTest, StylesFollowTheOverallStyleAndTheWidthsReset)
{
    CRectAncDocFormTemplate tmpl(ratt_mating_certificate, 41, "Mating Certificate");
    CScriptedTemplatePage page(tmpl, STYLECODE_FULL_BREED);
    CStyleSpec mainDetails;
    InitStyleConfigForKind(ratt_mating_certificate, STYLECODE_FULL_BREED, mainDetails);
    // Page and expectation start from the same kind and style code, so the heading text checked in
    // the script can be described from mainDetails.
    EXPECT_TRUE(page.m_data.m_mainDetails == mainDetails);
    // Without a style editor the heading's style is shown but cannot change.
    CEditorScope noEditor(nullptr);
    page.script = [&](CScriptedTemplatePage& p) {
        EXPECT_EQ(p.Text(IDC_GSS_GENERATIONS), "3");
        EXPECT_EQ(p.Text(IDC_RECT_ANC_HEADING_TEXT), DescribeGenStyle(mainDetails, ratt_mating_certificate));
        EXPECT_FALSE(p.GetDlgItem(IDC_RECT_ANC_HEADING)->IsWindowEnabled());
        p.SetDlgItemText(IDC_GSS_GENERATIONS, "4");
        // The reset comes after the change from 3 to 4 generations, so the widths are shared out
        // over four rows: 21 + 22 + 25 + 32 = 100.
        p.Click(IDC_RECT_ANC_TEMPLATE_RESET_WIDTHS);
        const char* widths[] = {"21", "22", "25", "32"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::WidthId(i)), widths[i]) << i;
        // Done last, because the checks above still expect the full breed style. From here on both
        // the rows and the heading must follow the variety style.
        p.SetOverallStyle(STYLECODE_VARIETY);
    };
    ASSERT_EQ(RunPage(page), IDOK);
    EXPECT_EQ(page.m_data.m_settings.GetGenerations(), 4);
    CStyleSpec expected;
    // Rows count from 0, so index 3 is the fourth generation, the one that the change from 3 to 4
    // added.
    InitAncestorStyleConfigForGeneration(STYLECODE_VARIETY, 3, 4, expected);
    EXPECT_TRUE(page.m_data.m_settings.m_styles[3] == expected);
    InitStyleConfigForKind(ratt_mating_certificate, STYLECODE_VARIETY, expected);
    EXPECT_TRUE(page.m_data.m_mainDetails == expected);
}

TEST(RectAncTemplatePageTest, TheStyleEditorChangesTheHeadingAndTheRows)
{
    std::vector<int> kinds;
    // The editor writes to kinds by reference, so kinds is declared first and outlives the scope.
    // Clearing the style gives a result that is easy to tell from the defaults, and TRUE reports
    // the edit as accepted.
    CEditorScope editor([&](CWnd*, CStyleSpec& style, int nKind, const CString&) {
        kinds.push_back(nKind);
        style.Clear();
        return TRUE;
    });
    CRectAncDocFormTemplate tmpl(ratt_pedigree, 41, "Pedigree");
    CScriptedTemplatePage page(tmpl, STYLECODE_FULL_BREED);
    page.script = [](CScriptedTemplatePage& p) {
        // A failed ASSERT here leaves only the script; the sheet still runs to its end and the
        // checks after RunPage decide the rest.
        ASSERT_TRUE(p.GetDlgItem(IDC_RECT_ANC_HEADING)->IsWindowEnabled());
        p.Click(IDC_RECT_ANC_HEADING);
        EXPECT_EQ(p.Text(IDC_RECT_ANC_HEADING_TEXT), "");
        p.Click(CGenSizesAndStylesCtrls::ChangeId(2));
        // A cleared row still reads "Name", whereas the cleared heading above reads as empty text.
        EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::StyleId(2)), "Name");
    };
    ASSERT_EQ(RunPage(page), IDOK);
    // One call for each click, in click order: the heading passes the template's kind, a row
    // passes -1.
    EXPECT_EQ(kinds, (std::vector<int>{ratt_pedigree, -1}));
    EXPECT_FALSE(page.m_data.m_mainDetails.HasAnyOption());
    EXPECT_FALSE(page.m_data.m_settings.m_styles[2].HasAnyOption());
    // Row 1 was not clicked, so it must keep its options; this shows that the edit reached row 2
    // alone.
    EXPECT_TRUE(page.m_data.m_settings.m_styles[1].HasAnyOption());
}

namespace {

// A pedigree template whose one layout holds the chart and the main details.
class CChartTemplate : public CRectAncDocFormTemplate {
public:
    CChartTemplate() : CRectAncDocFormTemplate(ratt_pedigree, 41, "Pedigree") {}
    // The layout is built as a real form and stored as its saved text, from which the wizard's
    // form is later made.
    void SetUpLayouts() override
    {
        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Landscape");
        form.AddBox(std::make_unique<CRectAncBox>());
        auto details = std::make_unique<CDetailsBox>();
        // Named before the move below, after which details no longer points to the box.
        details->m_data.m_name = "Details";
        form.AddBox(std::move(details));
        AddLayout("Logo+Details", form.SaveToString());
    }
};

// Kept outside the test because the page runner is installed as a plain function pointer, which
// cannot capture a local counter.
int g_detailsShown = 0;

// The Details page as the user leaves it: five generations in boxes.
INT_PTR FiveGenerationsInBoxes(CRectAncDocFormTemplatePage& page, CWnd*, const CString& title)
{
    ++g_detailsShown;
    EXPECT_EQ(title, "Pedigree Wizard");
    page.m_data.m_settings.m_nGenerations = 5;
    // Must follow the new generation count, since the widths are set out for the number of
    // generations in force.
    page.m_data.m_settings.ResetWidths();
    page.m_data.m_settings.m_nGridStyle = rag_boxes;
    return IDOK;
}

}  // namespace

TEST(RectAncTemplateWizardTest, TheDetailsOfTheSecondStepGoIntoTheForm)
{
    g_detailsShown = 0;  // counted afresh when the test runs again
    CFormsTestDoc fixture;
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    // The layout names "Default-Landscape", so the database gets its default printer
    // configurations before the wizard runs.
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CChartTemplate tmpl;
    auto* before = g_runRectAncDetailsPage;
    g_runRectAncDetailsPage = &FiveGenerationsInBoxes;
    CDialogSteps steps;
    // Answers the first step only. The second never opens a window, as the function installed
    // above stands in for it.
    steps.Add([](CMyDialog& d) { d.EndDialog(IDOK); });
    std::unique_ptr<CFormTemplateData> choice;
    const bool ok = RunRectAncTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice);
    // Put back before the first ASSERT, which would otherwise leave the test early with the
    // replacement still installed for later tests.
    g_runRectAncDetailsPage = before;
    ASSERT_TRUE(ok);
    EXPECT_EQ(g_detailsShown, 1);
    ASSERT_TRUE(choice);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    // The cast gives null both when no box has that name and when the box is of another type, so
    // the ASSERT below covers both.
    auto* chart = dynamic_cast<CRectAncBox*>(form.FindBox("Ancestors"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->m_settings.GetGenerations(), 5);
    EXPECT_EQ(chart->m_settings.m_nGridStyle, rag_boxes);

    // Cancelling the first step shows no second one and makes nothing.
    CDialogSteps cancel;
    cancel.Add([](CMyDialog& d) { d.EndDialog(IDCANCEL); });
    g_runRectAncDetailsPage = &FiveGenerationsInBoxes;
    std::unique_ptr<CFormTemplateData> none;
    EXPECT_FALSE(RunRectAncTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, none));
    g_runRectAncDetailsPage = before;
    // Still the 1 from the first run; 2 would mean that the cancelled wizard had gone on to the
    // Details page.
    EXPECT_EQ(g_detailsShown, 1);
}
