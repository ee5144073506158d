// The wizards the field-code templates open: the Descendants template's is the generations
// wizard, which takes 1 to 30 generations into the form's field code; the Breedings template's
// is the document templates' wizard, whose style becomes the field code's sort order.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/MiscTemplateDialogs.h"

#include "database/RegDoc.h"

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
