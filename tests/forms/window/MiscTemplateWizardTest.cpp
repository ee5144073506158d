// The wizards of the named report templates and of the merge-field template open on their own
// dialogs and make the form from what the user chose.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/MiscTemplateDialogs.h"

#include "database/RegDoc.h"

#include "forms/GizmoBox.h"
#include "forms/MiscFormTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GensTemplateDlg.h"
#include "print/PrinterConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

CString ItemText(CWnd& d, int id)
{
    CString s;
    d.GetDlgItemText(id, s);
    return s;
}

}  // namespace

TEST(MiscTemplateWizardTest, NamedAndMergeWizardsShowTheirOwnControlsAndMakeTheForm)
{
    RegisterGizmoBoxKind();
    CFormsTestDoc fixture;
    // The manager goes in before the defaults are made: CreateDefaults is called on whatever
    // manager the document returns, so in the other order the new one would miss them.
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);

    CMiscDocFormTemplate misc("Gene Probabilities", 91);
    // The script has to be queued before the wizard runs, because that call returns only once the
    // dialog is closed.
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(ItemText(d, IDC_FORM_TEMPLATE_LAYOUT), "Fixed");
        EXPECT_TRUE(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Gene Probabilities Wizard");
        // Ends the dialog directly, with no click on OK; nothing was edited here, so no typed
        // value has to be read back.
        d.EndDialog(IDOK);
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunDocFormTemplateWizard(nullptr, fixture.reg, misc, TRUE, choice));
    ASSERT_TRUE(choice);
    CDocForm form;
    misc.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_EQ(form.m_nId, 91);
    EXPECT_TRUE(form.FindBox("Text"));

    CGizmoDocFormTemplate merge("Merge");
    CDialogSteps mergeSteps;
    mergeSteps.Add([](CMyDialog& d) {
        // GetDlgItem gives null here: the merge wizard has no layout control at all, where the
        // first wizard shows one reading "Fixed".
        EXPECT_FALSE(d.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT));
        EXPECT_TRUE(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        d.EndDialog(IDOK);
    });
    std::unique_ptr<CFormTemplateData> mergeChoice;
    ASSERT_TRUE(RunDocFormTemplateWizard(nullptr, fixture.reg, merge, TRUE, mergeChoice));
    ASSERT_TRUE(mergeChoice);
    CDocForm mergeForm;
    merge.CreateFormForView(0, fixture.reg, mergeForm, *mergeChoice, CString());
    // The constructor was given a name and no number, so the nine boxes and the 84 both come from
    // the template class.
    EXPECT_EQ(mergeForm.GetBoxCount(), 9);
    EXPECT_EQ(mergeForm.m_nId, 84);
}

namespace {

// Puts the generation count it is handed into the form's text, so a test can read off which count
// reached the form.
class CTestGensTemplate : public CGensDocFormTemplate {
public:
    CTestGensTemplate() : CGensDocFormTemplate("Descendants", 71) {}
    // Reads the gens argument and not m_gensData, the template's own data: a count of 6 in the
    // choice gives "6 generations" while the template still holds 4.
    void BuildGenerationsText(CString& out, CReg*, CDocForm&, int, const CGensDocFormTemplateData& gens,
                              const CString&) override
    {
        out.Format("%u generations", gens.m_nGenerations);
    }
};

}  // namespace

TEST(MiscTemplateWizardTest, TheGenerationsTypedInTheWizardMakeTheText)
{
    CFormsTestDoc fixture;
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CTestGensTemplate tmpl;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(ItemText(d, IDC_GENS_GENERATIONS), "4");
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "6");
        // A click and not EndDialog, so that the dialog's own handling of OK runs and can take up
        // the 6 just typed.
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunGensDocFormTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice));
    ASSERT_TRUE(choice);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    // The cast gives null both for a missing box and for a box of another type, so one assertion
    // covers the two.
    auto* text = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->m_simpleData.m_strText, "6 generations");
    // The template's own count is untouched by the wizard.
    EXPECT_EQ(tmpl.m_gensData.m_nGenerations, 4u);
}
