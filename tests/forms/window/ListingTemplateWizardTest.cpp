// The wizards the field-code templates open: the Descendants document template's is the
// generations wizard, which takes 1 to 30 generations into the form's field code; the Breedings
// template's is the document templates' wizard, whose style becomes the field code's sort
// order; their text templates share a wizard of the overall style, the printed title and, for
// the descendants, the generations.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/MiscTemplateDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/BreedingsTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

CString BoxText(const CDocForm& form)
{
    auto* box = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    return box ? box->m_simpleData.m_strText : CString("(no box)");
}

}  // namespace

TEST(ListingTemplateWizardTest, TheDescendantsWizardTakesOneToThirtyGenerations)
{
    InstallFormWindows();
    CFormsTestDoc fixture;
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CDescendentsDocFormTemplate tmpl("<FullTitledName>");
    CMessageBoxScript answers({IDOK});
    CString title;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(title);
        // 31 is refused with a message; 30 is the most the wizard takes.
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "31");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
        EXPECT_TRUE(::IsWindow(d.GetSafeHwnd()));
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "30");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, fixture.reg, tmpl, TRUE, choice));
    EXPECT_EQ(answers.GetAsked().size(), 1u);
    EXPECT_EQ(title.Find("Descendants "), 0) << title;
    ASSERT_TRUE(choice);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_NE(BoxText(form).Find("<Descendants,Name,30>"), -1) << BoxText(form);
}

TEST(ListingTemplateWizardTest, TheBreedingsWizardsStyleIsTheSortOrder)
{
    InstallFormWindows();
    CFormsTestDoc fixture;
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CBreedingsDocFormTemplate tmpl("<FullTitledName>");
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), 4);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) { AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd()); });
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, fixture.reg, tmpl, TRUE, choice));
    ASSERT_TRUE(choice);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_NE(BoxText(form).Find("<Breedings,5>"), -1) << BoxText(form);
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Portrait");
}

TEST(ListingTemplateWizardTest, TheTextWizardOffersTheStylesAndTheGenerationsOfGenerationTemplates)
{
    InstallFormWindows();
    // A register of a kind of its own, which holds the templates and their styles.
    CEntConfig config;
    RegisterAnimalDescendantsFormTemplates(config);
    RegisterAnimalBreedingsFormTemplates(config);
    CRegDoc doc;
    auto* reg = new CReg;
    reg->Init(&doc, &config);
    auto* descendants = dynamic_cast<CDescendentsTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 0));
    auto* breedings = dynamic_cast<CBreedingsTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 1));
    ASSERT_TRUE(descendants && breedings);

    CMessageBoxScript answers({IDOK});
    CString title;
    int styles = 0;
    BOOL bGenerationsShown = FALSE;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(title);
        auto* pStyles = static_cast<CComboBox*>(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        styles = pStyles->GetCount();
        bGenerationsShown = d.GetDlgItem(IDC_GENS_GENERATIONS)->IsWindowVisible();
        // Descendants Analysis - By Closest Descendant: style 1 + 6 x 2.
        for (int i = 0; i < pStyles->GetCount(); ++i)
            if (pStyles->GetItemData(i) == 13)
                pStyles->SetCurSel(i);
        d.SetDlgItemText(IDC_TEXT_FORM_TITLE, "Descendants of <Name>");
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "0");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "12");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, reg, *descendants, TRUE, choice));
    EXPECT_EQ(answers.GetAsked().size(), 1u);  // 0 generations refused
    EXPECT_EQ(styles, 24);
    EXPECT_TRUE(bGenerationsShown);
    EXPECT_EQ(title.Find("Descendants "), 0) << title;
    CTextForm form;
    descendants->CreateFormForView(0, reg, form, *choice, CString());
    EXPECT_EQ(form.m_data.m_strTitle, "Descendants of <Name>");
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 0);
    EXPECT_NE(form.m_strText.Find("{fDocument Table}<DescendantsAnalysis,Distance,12>"), -1) << form.m_strText;

    // The breedings' wizard has no generations to offer.
    CDialogSteps more;
    more.Add([&](CMyDialog& d) {
        bGenerationsShown = d.GetDlgItem(IDC_GENS_GENERATIONS)->IsWindowVisible();
        auto* pStyles = static_cast<CComboBox*>(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        styles = pStyles->GetCount();
        pStyles->SetCurSel(5);
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    choice.reset();
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, reg, *breedings, TRUE, choice));
    EXPECT_FALSE(bGenerationsShown);
    EXPECT_EQ(styles, 6);
    CTextForm listing;
    breedings->CreateFormForView(0, reg, listing, *choice, CString());
    EXPECT_NE(listing.m_strText.Find("<Breedings,6>"), -1) << listing.m_strText;
}
