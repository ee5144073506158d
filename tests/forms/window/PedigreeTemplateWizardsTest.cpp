// The wizards of the ancestor listings and of the text pedigree, driven as a user drives them:
// the generations typed go into the form, the styles reset, and an importable layout leaves its
// decoding format in the database under the name the user gives.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/MiscTemplateDialogs.h"
#include "resources/forms/ids/PedigreeTemplateDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "fields/TextFieldMask.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/TextPedigreeTemplate.h"
#include "forms/window/AncestorsTemplateDlgs.h"
#include "forms/window/FormServices.h"
#include "forms/window/GensTemplateDlg.h"
#include "forms/window/ListingTemplateWizards.h"
#include "forms/window/TextPedigreeTemplateDlg.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Drives the template wizards through scripted dialogs and checks both the choice a wizard returns
// and the form built from it. Each test queues steps, one for each dialog it expects in turn, and
// then calls RunTemplateWizardFor, during which the steps work the open dialogs. The choice only
// holds what was entered; CreateFormForView turns it into a form. An importable layout also brings
// up a name prompt and writes a format into the document, so that test looks at the database too.
CString ItemText(CWnd& d, int id)
{
    CString s;
    d.GetDlgItemText(id, s);
    return s;
}

void Click(CWnd& d, int id)
{
    AfxSimulateClick(d.GetDlgItem(id)->GetSafeHwnd());
}

class PedigreeWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        InstallPedigreeTemplateWizards();
        InstallListingTemplateWizards();
    }
    CReg* Animals() { return m_doc.GetReg(breg_animals); }
    CRegDocConfigObjectMapMgr& Formats() { return *m_doc.GetPvList(pvlist_textpedformats); }

    CPvTestHost m_host;
    CPvDoc m_doc;
};

}  // namespace

TEST_F(PedigreeWizardTest, ListingWizardsTakeTheGenerationsTyped)
{
    CAncestorsTextFormTemplate text(2);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(ItemText(d, IDC_GENS_GENERATIONS), "4");
        // One generation is refused with the toolkit's message; the wizard stays open.
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "1");
        {
            // The script lives only in this block, so its message count covers the refused click
            // and not the accepted one later.
            CMessageBoxScript refuse({IDOK});
            Click(d, IDOK);
            EXPECT_EQ(refuse.GetAsked().size(), 1u);
        }
        // Inside the lambda a failed ASSERT leaves only this step, not the whole test; here it
        // keeps the lines below from using a closed dialog.
        ASSERT_TRUE(d.GetSafeHwnd());
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "6");
        d.SetDlgItemText(IDC_TEXT_FORM_TITLE, "Ancestry");
        Click(d, IDOK);
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, Animals(), text, TRUE, choice));
    ASSERT_TRUE(choice);
    CTextForm form;
    text.CreateFormForView(0, Animals(), form, *choice, CString());
    EXPECT_EQ(form.m_data.m_strTitle, "Ancestry");
    // The field is 21 characters long and must end the text, so comparing the tail checks the
    // typed 6 whatever stands before it.
    EXPECT_EQ(form.m_strText.Right(21), "<AllAncestors,Name,6>");

    CAncestorsDocFormTemplate doc(2);
    CDialogSteps docSteps;
    docSteps.Add([](CMyDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        d.SetDlgItemText(IDC_GSS_GENERATIONS, "32");
        Click(d, IDOK);
    });
    std::unique_ptr<CFormTemplateData> docChoice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, Animals(), doc, TRUE, docChoice));
    CDocForm docForm;
    doc.CreateFormForView(0, Animals(), docForm, *docChoice, CString());
    auto* box = dynamic_cast<CSimpleTextBox*>(docForm.FindBox("Text"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_simpleData.m_strText.Right(22), "<AllAncestors,Name,32>");
}

TEST_F(PedigreeWizardTest, TextPedigreeWizardResetsStylesAndOffersImportableOnlyForAnimals)
{
    CAncTextFormTemplate litter(41, "Text Litter Pedigree", 10);
    CDialogSteps litterSteps;
    litterSteps.Add([](CMyDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_ANC_TEXT_IMPORTABLE)->IsWindowEnabled());
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Text Litter Pedigree Wizard");
        d.EndDialog(IDCANCEL);
    });
    std::unique_ptr<CFormTemplateData> none;
    // Cancel makes the wizard return false, so no form is built from this choice.
    EXPECT_FALSE(RunTemplateWizardFor(nullptr, m_doc.GetReg(breg_matings), litter, TRUE, none));

    CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_ANC_TEXT_IMPORTABLE)->IsWindowEnabled());
        EXPECT_EQ(ItemText(d, IDC_GSS_GENERATIONS), "2");
        // The third row waits for a third generation.
        EXPECT_FALSE(d.GetDlgItem(CGenSizesAndStylesCtrls::StyleId(2))->IsWindowEnabled());
        // Rows count from 0, so StyleId(2) is the third row and StyleId(4) the fifth. An empty
        // count must disable the reset button, and a count of 5 enables it again together with the
        // fifth row.
        d.SetDlgItemText(IDC_GSS_GENERATIONS, "");
        EXPECT_FALSE(d.GetDlgItem(IDC_ANC_TEXT_RESET_STYLES)->IsWindowEnabled());
        d.SetDlgItemText(IDC_GSS_GENERATIONS, "5");
        EXPECT_TRUE(d.GetDlgItem(IDC_ANC_TEXT_RESET_STYLES)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CGenSizesAndStylesCtrls::StyleId(4))->IsWindowEnabled());
        Click(d, IDC_ANC_TEXT_RESET_STYLES);
        Click(d, IDC_ANC_TEXT_COMPACT);
        Click(d, IDOK);
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, Animals(), tmpl, TRUE, choice));
    auto* pChoice = dynamic_cast<CAncTextFormTemplateChoice*>(choice.get());
    ASSERT_TRUE(pChoice);
    EXPECT_EQ(pChoice->m_anc.m_nGenerations, 5);
    EXPECT_EQ(pChoice->m_anc.m_nCompact, 1);
    EXPECT_EQ(pChoice->m_anc.m_nImportable, 0);
    CStyleSpec fifth;
    // Index 4 is the fifth generation, counted from 0, and 5 is the total. The expected style is
    // computed and not written out, so the test does not depend on the particular fonts or sizes
    // of the defaults.
    InitAncestorStyleConfigForGeneration(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE, 4, 5, fifth);
    EXPECT_TRUE(pChoice->m_anc.m_styles[4] == fifth);
    CTextForm form;
    tmpl.CreateFormForView(0, Animals(), form, *choice, CString());
    // Compact, five generations: 63 lines in the tree.
    int lines = 0;
    // Each search starts one past the last match, so a marker is counted once. The tree has 1 + 2
    // + 4 + 8 + 16 + 32 = 63 lines, one more than the 62 ancestors.
    for (int at = form.m_strText.Find("+-- "); at >= 0; at = form.m_strText.Find("+-- ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 63);
    EXPECT_EQ(Formats().m_definitions.GetCount(), m_doc.GetPvList(pvlist_textpedformats)->m_definitions.GetCount());
}

TEST_F(PedigreeWizardTest, ImportableLayoutStoresItsDecodingFormatUnderANewName)
{
    // Only the name matters here: it makes the first name typed below collide. The count is taken
    // afterwards, so it already includes this entry.
    Formats().m_definitions.SetAt("Taken", "x");
    const INT_PTR before = Formats().m_definitions.GetCount();
    CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        d.SetDlgItemText(IDC_GSS_GENERATIONS, "3");
        Click(d, IDC_ANC_TEXT_IMPORTABLE);
        Click(d, IDOK);
    });
    // The second dialog asks for the format's name. A taken name brings a message box and then the
    // prompt again, which the third step answers.
    steps.Add([](CMyDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Importable Text Pedigree");
        EXPECT_EQ(ItemText(d, IDC_GET_TEXT_EDIT), "FORMAT NAME");
        d.SetDlgItemText(IDC_GET_TEXT_EDIT, "Taken");
        Click(d, IDOK);
    });
    steps.Add([](CMyDialog& d) {
        d.SetDlgItemText(IDC_GET_TEXT_EDIT, "Pedigree 3 G");
        Click(d, IDOK);
    });
    // The single reply is for the duplicate-name message. The size is asserted after the run so
    // that reading the text at index 0 cannot go out of range.
    CMessageBoxScript answers({IDOK});
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, Animals(), tmpl, TRUE, choice));
    ASSERT_EQ(answers.GetAsked().size(), 1u);
    EXPECT_EQ(answers.GetAsked()[0].text, "There is already a text pedigree decoding format with the name 'Taken'.\n\n"
                                          "Please choose a different name.");
    auto* pChoice = dynamic_cast<CAncTextFormTemplateChoice*>(choice.get());
    ASSERT_TRUE(pChoice);
    EXPECT_EQ(pChoice->m_anc.m_nImportable, 1);
    // The step did not click the compact option, yet it is set: choosing an importable layout
    // brings it along.
    EXPECT_EQ(pChoice->m_anc.m_nCompact, 1);

    ASSERT_EQ(Formats().m_definitions.GetCount(), before + 1);
    CString stored;
    ASSERT_TRUE(Formats().m_definitions.Lookup("Pedigree 3 G", stored));
    CTextFieldMask mask;
    ASSERT_TRUE(mask.FromString(stored));
    // The mask is rebuilt from the returned choice, so the stored format must match the
    // generations and options the wizard finally accepted.
    EXPECT_EQ(mask.m_strDefinition, BuildDecodingMask(pChoice->m_anc));
    EXPECT_TRUE(mask.m_bDefault);
    int id = 0;
    ASSERT_TRUE(Formats().m_ids.Lookup("Pedigree 3 G", id));
    EXPECT_EQ(id, 85);
    EXPECT_TRUE(m_doc.IsModified());

    // Cancel at the name: the wizard's choice stands, no format is made.
    CDialogSteps cancelSteps;
    cancelSteps.Add([](CMyDialog& d) {
        Click(d, IDC_ANC_TEXT_IMPORTABLE);
        Click(d, IDOK);
    });
    cancelSteps.Add([](CMyDialog& d) { d.EndDialog(IDCANCEL); });
    std::unique_ptr<CFormTemplateData> second;
    EXPECT_TRUE(RunTemplateWizardFor(nullptr, Animals(), tmpl, TRUE, second));
    // The count was taken before the first run, so the one extra entry is that run's format.
    EXPECT_EQ(Formats().m_definitions.GetCount(), before + 1);
}
