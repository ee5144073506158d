// The circular pedigree template's "Details" wizard page, worked as a user works it, and the
// template's wizard from its first step to the form it makes.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/PedigreeTemplateDialogs.h"

#include "database/RegDoc.h"

#include "ui/MyPropertySheet.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/window/CircPedigreeTemplatePage.h"
#include "print/PrinterConfig.h"
#include "typeset/StyleConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using CScriptedCircPage = CScriptedSheetPage<CCircAncDocFormTemplatePage>;

// The page gets a sheet of its own and belongs to the caller, so its m_data can still be read once
// the sheet has closed.
INT_PTR RunPage(CScriptedCircPage& page)
{
    CMyPropertySheet sheet(nullptr, "Circular Pedigree Wizard");
    sheet.AddPage(&page);
    return sheet.DoModal();
}

// The style editor is one setting shared by the whole program. SetGenStyleEditor hands back the
// editor it replaces, and the destructor reinstates it, also when an ASSERT leaves the test early.
struct CEditorScope {
    explicit CEditorScope(GenStyleEditor editor) : m_before(SetGenStyleEditor(std::move(editor))) {}
    ~CEditorScope() { SetGenStyleEditor(std::move(m_before)); }
    GenStyleEditor m_before;
};

// Gives the layout as text, the shape AddLayout takes. The details box is named so that the
// finished form can be searched for it; the chart is left with its default settings, so a
// different count in the finished form must come from the wizard.
CString ChartLayout()
{
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    auto details = std::make_unique<CDetailsBox>(2);
    details->m_data.m_name = "Details";
    form.AddBox(std::move(details));
    form.AddBox(std::make_unique<CCircAncBox>());
    return form.SaveToString();
}

}  // namespace

TEST(CircPedigreeTemplatePageTest, ResetsReadTheCountTypedOrKeepTheOneHeld)
{
    CCircAncDocFormTemplate tmpl(2);
    CScriptedCircPage page(tmpl, STYLECODE_VARIETY | STYLECODE_INBREEDING);
    CStyleSpec heading;
    // Builds the expected heading from the same kind and style codes as the page was given, so the
    // two must be equal before any edit.
    InitStyleConfigForKind(2, STYLECODE_VARIETY | STYLECODE_INBREEDING, heading);
    EXPECT_TRUE(page.m_data.m_heading == heading);
    // Answers in place of the style dialog: it checks what the page passes in, empties the style
    // and returns TRUE as OK would. The heading is therefore without options afterwards.
    CEditorScope editor([](CWnd*, CStyleSpec& style, int nKind, const CString& hint) {
        EXPECT_EQ(nKind, 2);
        EXPECT_FALSE(hint.IsEmpty());
        style.Clear();
        return TRUE;
    });
    page.script = [&](CScriptedCircPage& p) {
        EXPECT_EQ(p.Text(IDC_GSS_GENERATIONS), "3");
        EXPECT_EQ(p.Text(IDC_CIRC_ANC_TEMPLATE_HEADING_TEXT), DescribeGenStyle(heading, 2));
        // No count typed: the sizes of the count held.
        p.SetDlgItemText(IDC_GSS_GENERATIONS, "");
        p.Click(IDC_CIRC_ANC_TEMPLATE_RESET_SIZES);
        EXPECT_EQ(p.m_data.m_settings.GetGenerations(), 3);
        // Five generations: their sizes, the centre completing them to 100.
        p.SetDlgItemText(IDC_GSS_GENERATIONS, "5");
        p.Click(IDC_CIRC_ANC_TEMPLATE_RESET_SIZES);
        // The expected sizes are worked out in a separate object, so the test holds no size
        // numbers that would have to follow a change of the defaults.
        CCircAncBoxData five;
        five.m_nGenerations = 5;
        five.ResetSizes();
        for (int g = 0; g < 5; ++g)
            EXPECT_EQ(p.Text(CGenSizesAndStylesCtrls::WidthId(g)), five.m_widths[size_t(g)].ToString()) << g;
        EXPECT_EQ(p.Text(IDC_CIRC_ANC_CENTRE_SIZE), five.m_extraWidth.ToString());
        // A count the chart cannot draw keeps the five.
        p.SetDlgItemText(IDC_GSS_GENERATIONS, "9");
        p.Click(IDC_CIRC_ANC_TEMPLATE_RESET_STYLES);
        EXPECT_EQ(p.m_data.m_settings.GetGenerations(), 5);
        // The edit still reads 9 although the page holds five, so an accepted count is typed
        // before the sheet closes.
        p.SetDlgItemText(IDC_GSS_GENERATIONS, "5");
        p.Click(IDC_CIRC_ANC_TEMPLATE_HEADING);
        EXPECT_EQ(p.Text(IDC_CIRC_ANC_TEMPLATE_HEADING_TEXT), DescribeGenStyle(CStyleSpec(), 2));
        p.SetDlgItemText(IDC_CIRC_ANC_THICKNESS, "0.03");
    };
    ASSERT_EQ(RunPage(page), IDOK);
    EXPECT_EQ(page.m_data.m_settings.GetGenerations(), 5);
    EXPECT_FALSE(page.m_data.m_heading.HasAnyOption());
    EXPECT_DOUBLE_EQ(page.m_data.m_settings.m_thickness.ToDouble(), 0.03);
    CStyleSpec fifth;
    // Generation index 4 counts from 0 and is the fifth of 5. Equality shows that the styles are
    // those for the five held, not for the 9 that was in the edit when Reset Styles was clicked.
    InitAncestorStyleConfigForGeneration(STYLECODE_VARIETY | STYLECODE_INBREEDING, 4, 5, fifth);
    EXPECT_TRUE(page.m_data.m_settings.m_styles[4] == fifth);
}

TEST(CircPedigreeTemplatePageTest, WizardPutsThePageIntoTheForm)
{
    CFormsTestDoc fixture;
    // The layout names a printer configuration, so the document gets a manager with default ones
    // before the wizard runs.
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CCircAncDocFormTemplate tmpl(2);
    tmpl.AddLayout("Details", ChartLayout());

    CDialogSteps steps;
    // Presses OK in the wizard's first dialog, leaving its choices as they come up.
    steps.Add([](CMyDialog& d) { AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd()); });
    // The Details page is run through a global hook. The test keeps the old one and puts it back
    // before the first ASSERT, so a failure does not leave the replacement to later tests.
    auto before = g_runCircAncDetailsPage;
    g_runCircAncDetailsPage = [](CCircAncDocFormTemplatePage& page, CWnd*, const CString& title) -> INT_PTR {
        EXPECT_EQ(title, "Circular Pedigree Wizard");
        // Stands for the user's edit. Six differs from the 3 a new page shows, so finding it in
        // the chart proves that the page's data reached the form.
        CCircAncDocFormTemplate::ResetSizes(page.m_data, 6);
        return IDOK;
    };
    std::unique_ptr<CFormTemplateData> choice;
    const bool made = RunCircAncTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice);
    g_runCircAncDetailsPage = before;
    ASSERT_TRUE(made);
    ASSERT_TRUE(choice);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    auto* chart = dynamic_cast<CCircAncBox*>(form.FindBox("Ancestors"));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->m_settings.GetGenerations(), 6);
    EXPECT_TRUE(form.FindBox("Details"));

    // Cancel on the Details page cancels the wizard.
    CDialogSteps again;
    // The first dialog is accepted again, so the false result can only come from the Details page.
    again.Add([](CMyDialog& d) { AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd()); });
    g_runCircAncDetailsPage = [](CCircAncDocFormTemplatePage&, CWnd*, const CString&) -> INT_PTR { return IDCANCEL; };
    std::unique_ptr<CFormTemplateData> cancelled;
    EXPECT_FALSE(RunCircAncTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, cancelled));
    g_runCircAncDetailsPage = before;
}
