// The document form template base: making a form from a layout with the wizard's page
// settings, the help of label and envelope forms, the one-box text layout.
#include "foundation/Terms.h"

#include "forms/DocFormTemplate.h"
#include "forms/TextBoxes.h"

#include <gtest/gtest.h>

namespace {

// A small concrete template for these tests. Its own number, 7, is also what a layout added with
// -1 ends up with, while a layout added with a number of its own keeps it.
class CLetterTemplate : public CDocFormTemplate {
public:
    CLetterTemplate() : CDocFormTemplate(7, "Letter") {}
    void SetUpLayouts() override
    {
        // Counted so that a test can show that asking for a layout's text after
        // CallSetUpIfNoLayouts does not set the layouts up a second time.
        ++m_setUps;
        AddSimpleTextLayout("Fixed", "", "Default", -1, "Default-Portrait");
        // The name is given with a term in it and is looked up by its expanded form, so with
        // Animal set to "Cavy" the tests ask for "Cavy Labels".
        AddSimpleTextLayout("~Animal~ Labels", "<Name>", "Label", 12, "Default-Labels");
    }
    int m_setUps = 0;
};

// Adds the terms on construction and removes them on destruction, so they are gone after each test
// even when an ASSERT leaves the body early.
struct TermGuard {
    TermGuard()
    {
        AddTerm("AppName", "Pedivar");
        AddTerm("Animal", "Cavy");
    }
    ~TermGuard()
    {
        RemoveTerm("AppName");
        RemoveTerm("Animal");
    }
};

class DocFormTemplateTest : public testing::Test {
protected:
    // Must stay declared before the template: members are built in order and destroyed in reverse,
    // so the terms exist for as long as the template does.
    TermGuard terms;
    CLetterTemplate tmpl;

    // Gives a copy of the wizard's choice for a layout, because the object CreateChoice returns is
    // destroyed when this method ends. If the cast fails, the failure is recorded and a default
    // choice lets the test run on.
    CDocFormTemplateChoice Choice(const char* layout)
    {
        std::unique_ptr<CFormTemplateData> c = tmpl.CreateChoice(layout, -1);
        auto* doc = dynamic_cast<CDocFormTemplateChoice*>(c.get());
        EXPECT_NE(doc, nullptr);
        return doc ? *doc : CDocFormTemplateChoice();
    }
};

TEST_F(DocFormTemplateTest, WizardDefaults)
{
    EXPECT_EQ(tmpl.m_nWizardDialog, 519);
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Form Wizard");
    EXPECT_EQ(tmpl.GetFormType(), FORMTYPE_DOCUMENT);
    EXPECT_NE(dynamic_cast<CDocForm*>(tmpl.CreateFormObject().get()), nullptr);
}

TEST_F(DocFormTemplateTest, SimpleTextLayoutHoldsOneStretchingTextBox)
{
    tmpl.CallSetUpIfNoLayouts();
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(tmpl.GetLayoutText("Fixed")));
    EXPECT_EQ(tmpl.m_setUps, 1);
    ASSERT_EQ(form.GetBoxCount(), 1);
    auto* box = dynamic_cast<CSimpleTextBox*>(form.GetBox(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_data.m_name, "Text");
    EXPECT_EQ(box->m_data.m_allowPageSpan, 1);
    EXPECT_EQ(box->m_data.m_stretchToFit, 1);
    // The expected position and size come from SetFillPrintablePage itself, so the check is that
    // the layout's box fills the printable page, whatever values that method uses.
    CBoxData fill;
    fill.SetFillPrintablePage();
    EXPECT_TRUE(box->m_data.m_width == fill.m_width && box->m_data.m_height == fill.m_height);
    EXPECT_TRUE(box->m_data.m_horz == fill.m_horz && box->m_data.m_vert == fill.m_vert);
    EXPECT_EQ(box->m_simpleData.m_strStyle, "Default");
    EXPECT_TRUE(box->m_simpleData.m_strText.IsEmpty());
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Portrait");

    // The text comes later, with its terms expanded.
    form.SetTextBoxText("Dear ~Animal~ owner");
    EXPECT_EQ(box->m_simpleData.m_strText, "Dear Cavy owner");

    // The layout name's terms are expanded, the number kept, and both listing flags set.
    EXPECT_EQ(tmpl.GetLayoutNumber("Cavy Labels"), 12);
    // "Fixed" was added with -1, so it reports the template's own number, 7.
    EXPECT_EQ(tmpl.GetLayoutNumber("Fixed"), 7);
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 1);
}

TEST_F(DocFormTemplateTest, LabelAndEnvelopeFormsCarryTheirHelp)
{
    struct Case {
        const char* config;
        const char* key;
        const char* start;
    };
    const Case cases[] = {
        {"Default-Labels", "DisplayFormDesignedForLabels",
         "This form is designed for printing onto labels - i.e. sheets of paper that typically contain many labels "
         "arranged in a grid.\n\nIf you have not already done so, you should configure the type/size of labels you "
         "want to use."},
        {"Default-Envelope", "DisplayFormDesignedForEnvelopes", "This form is designed for printing onto envelopes."},
        {"Default-Portrait", "", ""},
        {"default-labels", "", ""},  // compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        CDocFormTemplateChoice choice = Choice("Cavy Labels");
        EXPECT_EQ(choice.m_formData.m_printerConfig, "Default-Labels");
        // The layout was set up for labels, and this replaces its configuration as the wizard
        // would. The help must then follow the new name: "Default-Portrait" gives an empty key
        // although the layout is still the label one.
        choice.m_formData.SetPrinterConfigName(c.config);
        tmpl.m_reserved = 2;
        CDocForm form;
        tmpl.CreateFormForView(0, nullptr, form, choice, CString());
        EXPECT_EQ(form.m_nId, 12);
        EXPECT_EQ(form.GetBoxCount(), 1);
        EXPECT_EQ(form.m_data.m_printerConfig, c.config);
        EXPECT_EQ(form.m_data.m_helpKey, c.key);
        // Compares as many characters as the case supplies, 50 for the envelope text, since the
        // help goes on after its opening sentence.
        EXPECT_EQ(form.m_data.m_helpText.Left(int(strlen(c.start))), c.start);
        EXPECT_EQ(form.m_data.m_helpText.Find("~"), -1);
        if (*c.key) {
            // "Pedivar" is the value the guard gave AppName, so finding it shows that the term
            // inside the help was expanded.
            EXPECT_NE(form.m_data.m_helpText.Find("within Pedivar until"), -1);
            EXPECT_EQ(form.m_data.m_helpText.Find("the the"), -1);
        }
        EXPECT_EQ(form.m_reserved, 2);
    }
}

TEST_F(DocFormTemplateTest, NumberOnlyGivesTheLayoutKindAndNothingElse)
{
    CDocFormTemplateChoice choice = Choice("Cavy Labels");
    choice.m_formData.m_wmFile = "paw.png";
    CDocForm form;
    // With this flag the form takes the layout's number, 12, but neither its text box nor the page
    // settings of the choice, which is why the file name set above must not arrive.
    tmpl.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, form, choice, CString());
    EXPECT_EQ(form.m_nId, 12);
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_TRUE(form.m_data.m_wmFile.IsEmpty());
    EXPECT_TRUE(form.m_data.m_helpText.IsEmpty());

    CString definition;
    // Starts at a value no layout here has, so the 12 below can only have been written by the
    // call.
    int number = -1;
    tmpl.GenerateFormDefinition(FORM_MAKE_NUMBER_ONLY, nullptr, choice, definition, number, CString());
    EXPECT_TRUE(definition.IsEmpty());
    EXPECT_EQ(number, 12);
}

TEST_F(DocFormTemplateTest, WizardSettingsApplyEvenWhenTheLayoutIsMissing)
{
    // An unknown layout offers the reset form's page settings...
    CDocFormData unknown = tmpl.GetLayoutFormData("No Such Layout");
    CDocForm reset;
    EXPECT_TRUE(unknown.IsEqual(reset.m_data));
    EXPECT_EQ(unknown.m_printerConfig, "Default-Portrait");

    // ...and the wizard's settings still become the form's.
    CDocFormTemplateChoice choice = Choice("No Such Layout");
    choice.m_formData.SetPrinterConfigName("Default-Envelope");
    CDocForm form;
    tmpl.CreateFormForView(0, nullptr, form, choice, CString());
    // No layout was found, so no box is made; the help key below still comes from the
    // configuration set on the choice.
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.m_data.m_helpKey, "DisplayFormDesignedForEnvelopes");
}

TEST_F(DocFormTemplateTest, SampleDefinitionTakesTheChosenConfiguration)
{
    CDocForm sample;
    // "Cavy Labels" was added with "Default-Labels"; the sample must carry the configuration
    // passed in its place, while the box text "<Name>" stays an unexpanded field code.
    ASSERT_TRUE(sample.LoadFromString(tmpl.BuildSampleDefinition("Cavy Labels", "Default-Landscape")));
    EXPECT_EQ(sample.m_data.m_printerConfig, "Default-Landscape");
    ASSERT_EQ(sample.GetBoxCount(), 1);
    EXPECT_EQ(dynamic_cast<CSimpleTextBox*>(sample.GetBox(0))->m_simpleData.m_strText, "<Name>");
}

}  // namespace
