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

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The tests put templates through their real modal wizards and then read the field code of the
// form that results. A lambda queued on CDialogSteps works the dialog while RunTemplateWizardFor
// is running, so the steps and the message box answers must exist before that call. The choice
// handed back goes to CreateFormForView, and the text of the form is searched for the expected
// code. The last test cancels its wizards instead and compares what their controls showed.
CString BoxText(const CDocForm& form)
{
    // The cast gives null both when there is no box of that name and when the box is of another
    // type, so either case ends in the fallback text, which then shows up in the failure message.
    auto* box = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    return box ? box->m_simpleData.m_strText : CString("(no box)");
}

}  // namespace

TEST(ListingTemplateWizardTest, TheDescendantsWizardTakesOneToThirtyGenerations)
{
    InstallFormWindows();
    CFormsTestDoc fixture;
    // The new map must be in place before CreateDefaults, because the defaults go into whichever
    // map GetConfigObjectMapMgr returns. The document is handed the raw pointer; the test does not
    // delete it.
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CDescendentsDocFormTemplate tmpl("<FullTitledName>");
    CMessageBoxScript answers({IDOK});
    CString title;
    CDialogSteps steps;
    // The captures are by reference because the dialog is gone when RunTemplateWizardFor returns;
    // what it showed has to be copied out while the step runs.
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(title);
        // 31 is refused with a message; 30 is the most the wizard takes.
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "31");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
        // The refused OK must leave the wizard open, otherwise the second count would have no
        // dialog to go to.
        EXPECT_TRUE(::IsWindow(d.GetSafeHwnd()));
        d.SetDlgItemText(IDC_GENS_GENERATIONS, "30");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, fixture.reg, tmpl, TRUE, choice));
    // One message for two clicks on OK: 31 was refused and 30 was accepted without a word.
    EXPECT_EQ(answers.GetAsked().size(), 1u);
    EXPECT_EQ(title.Find("Descendants "), 0) << title;
    // The choice is dereferenced below, so a null one has to stop the test here.
    ASSERT_TRUE(choice);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    // The accepted count is the last argument of the field code, so 30 must appear there and not
    // the 31 typed first.
    EXPECT_NE(BoxText(form).Find("<Descendants,Name,30>"), -1) << BoxText(form);
}

TEST(ListingTemplateWizardTest, TheBreedingsWizardsStyleIsTheSortOrder)
{
    InstallFormWindows();
    CFormsTestDoc fixture;
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CBreedingsDocFormTemplate tmpl("<FullTitledName>");
    // The wizard starts from a choice that already has style 4. The field code counts from one, so
    // the untouched style must come out as sort order 5.
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), 4);
    CDialogSteps steps;
    // OK is pressed with nothing changed, which shows that the wizard hands back the style it was
    // given.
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
    // The order of registration fixes the indexes used below: the descendants' text template is
    // found at 0 and the breedings' at 1.
    RegisterAnimalDescendantsFormTemplates(config);
    RegisterAnimalBreedingsFormTemplates(config);
    CRegDoc doc;
    auto* reg = new CReg;
    // The register is given the addresses of two locals, so the configuration and the document
    // have to stay in scope for as long as it is used.
    reg->Init(&doc, &config);
    auto* descendants = dynamic_cast<CDescendentsTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 0));
    auto* breedings = dynamic_cast<CBreedingsTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 1));
    // Another order of registration would make the casts null; the test stops here before either
    // pointer is dereferenced.
    ASSERT_TRUE(descendants && breedings);

    CMessageBoxScript answers({IDOK});
    CString title;
    int styles = 0;
    BOOL bGenerationsShown = FALSE;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(title);
        // The style is looked up by its item data and not by its row, so the choice of style 13
        // does not depend on how the list is ordered.
        auto* pStyles = static_cast<CComboBox*>(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        styles = pStyles->GetCount();
        bGenerationsShown = d.GetDlgItem(IDC_GENS_GENERATIONS)->IsWindowVisible();
        // Descendants Analysis - By Closest Descendant: style 1 + 6 x 2.
        for (int i = 0; i < pStyles->GetCount(); ++i)
            if (pStyles->GetItemData(i) == 13)
                pStyles->SetCurSel(i);
        d.SetDlgItemText(IDC_TEXT_FORM_TITLE, "Descendants of <Name>");
        // The first OK is refused because of the 0 and the dialog stays open; the 12 typed next
        // lets the second OK close it.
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
    // Both choices meet in one field code: style 13 gives the analysis sorted by Distance, and the
    // accepted count gives the 12.
    EXPECT_NE(form.m_strText.Find("{fDocument Table}<DescendantsAnalysis,Distance,12>"), -1) << form.m_strText;

    // The breedings' wizard has no generations to offer.
    CDialogSteps more;
    more.Add([&](CMyDialog& d) {
        // The flag is still TRUE from the first wizard, so the FALSE expected below can only come
        // from this step.
        bGenerationsShown = d.GetDlgItem(IDC_GENS_GENERATIONS)->IsWindowVisible();
        auto* pStyles = static_cast<CComboBox*>(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        styles = pStyles->GetCount();
        // Rows count from zero, so 5 is the last of the six styles and comes out as sort order 6.
        pStyles->SetCurSel(5);
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    // A choice passed in is where the wizard starts from, so the one made for the descendants must
    // not reach the breedings' template.
    choice.reset();
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, reg, *breedings, TRUE, choice));
    EXPECT_FALSE(bGenerationsShown);
    EXPECT_EQ(styles, 6);
    CTextForm listing;
    breedings->CreateFormForView(0, reg, listing, *choice, CString());
    EXPECT_NE(listing.m_strText.Find("<Breedings,6>"), -1) << listing.m_strText;
}

// The wizards of the generation templates, document and text, take the template's own range and
// show a row per generation up to eight, naming the ancestors or descendants the count takes in;
// the rows within the count are enabled as it is typed. A styled text wizard without generations
// shows neither the count nor the rows and closes up over their room.
TEST(ListingTemplateWizardTest, GenerationWizardsShowTheirRangeAndARowPerGenerationTheCountTakesIn)
{
    InstallFormWindows();
    CEntConfig config;
    RegisterAncestorsFormTemplates(config, 2);
    RegisterAnimalDescendantsFormTemplates(config);
    RegisterAnimalBreedingsFormTemplates(config);
    CRegDoc doc;
    doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    auto* reg = new CReg;
    reg->Init(&doc, &config);
    // The document and the text template share a name, so the form type is needed to tell them
    // apart.
    auto find = [&](int type, LPCTSTR name) { return config.FindFormTemplate(type, name); };
    // The words for offspring depend on the terms in force, so the expected rows are built with
    // the same expansion and not spelled out.
    const CString pups = ExpandTerms("~Children~"), grandpups = ExpandTerms("Grand~children~");
    // The three texts are compared with rows 0, 2 and 7: the first, one in the middle and the
    // last, which also stands for the generations past eight.
    const struct {
        CFormTemplate* tmpl;
        int lowest, highest;
        CString first, third, last;
    } cases[] = {
        {find(FORMTYPE_DOCUMENT, "Ancestors"), 2, 32, "1: Parents", "3: Great Grandparents",
         "8: Great Great Great Great Great Great Grandparents and beyond"},
        {find(FORMTYPE_TEXT, "Ancestors"), 2, 32, "1: Parents", "3: Great Grandparents",
         "8: Great Great Great Great Great Great Grandparents and beyond"},
        {find(FORMTYPE_DOCUMENT, "Descendants"), 1, 30, "1: " + pups, "3: Great " + grandpups,
         "8: Great Great Great Great Great Great " + grandpups + " and beyond"},
        {find(FORMTYPE_TEXT, "Descendants"), 1, 30, "1: " + pups, "3: Great " + grandpups,
         "8: Great Great Great Great Great Great " + grandpups + " and beyond"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.tmpl, nullptr);
        const CString name = c.tmpl->GetName() + (c.tmpl->GetFormType() == FORMTYPE_TEXT ? " (text)" : " (document)");
        int lowest = 0, highest = 0;
        std::vector<CString> rows;
        std::vector<BOOL> enabledAt3, enabledAt12;
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            static_cast<CSpinButtonCtrl*>(d.GetDlgItem(IDC_GENS_GENERATIONS_SPIN))->GetRange32(lowest, highest);
            // The row controls have consecutive ids. A missing or hidden row adds an empty text,
            // so the list still gets eight entries and its indexes match the rows.
            for (int row = 0; row < 8; ++row) {
                CWnd* pRow = d.GetDlgItem(IDC_GENS_GENERATION_ROW + row);
                CString text;
                if (pRow && pRow->IsWindowVisible())
                    pRow->GetWindowText(text);
                rows.push_back(text);
            }
            // Sends the EN_CHANGE notification itself after setting the text, with the id in the
            // low word and the code in the high word, so the rows are up to date when the call
            // returns.
            auto type = [&](const char* count) {
                d.SetDlgItemText(IDC_GENS_GENERATIONS, count);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENS_GENERATIONS, EN_CHANGE),
                              LPARAM(d.GetDlgItem(IDC_GENS_GENERATIONS)->GetSafeHwnd()));
            };
            type("3");
            for (int row = 0; row < 8; ++row)
                enabledAt3.push_back(d.GetDlgItem(IDC_GENS_GENERATION_ROW + row)->IsWindowEnabled());
            // The picture is taken while the count is 3, so it shows enabled and disabled rows
            // side by side.
            if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES")) {
                CString file = name;
                file.Remove(' ');
                d.RenderToPng(CString(folder) + "/GenerationsWizard" + file + ".png");
            }
            // 12 is more than the eight rows, so the whole set must be enabled.
            type("12");
            for (int row = 0; row < 8; ++row)
                enabledAt12.push_back(d.GetDlgItem(IDC_GENS_GENERATION_ROW + row)->IsWindowEnabled());
            AfxSimulateClick(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
        });
        std::unique_ptr<CFormTemplateData> choice;
        EXPECT_FALSE(RunTemplateWizardFor(nullptr, reg, *c.tmpl, TRUE, choice)) << name;
        // Proves that the step ran; without it the lists would be empty and the indexing below
        // would read past their end.
        ASSERT_EQ(steps.GetDoneCount(), 1u) << name;
        EXPECT_EQ(lowest, c.lowest) << name;
        EXPECT_EQ(highest, c.highest) << name;
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[0], c.first) << name;
        EXPECT_EQ(rows[2], c.third) << name;
        EXPECT_EQ(rows[7], c.last) << name;
        // The parentheses keep the commas in the braces from being read as separate macro
        // arguments.
        EXPECT_EQ(enabledAt3, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE})) << name;
        EXPECT_EQ(enabledAt12, std::vector<BOOL>(8, TRUE)) << name;
    }

    // The breedings' text wizard: neither count nor rows, and no room left for them.
    int withoutHeight = 0, withHeight = 0;
    // Starts as TRUE so that the check below fails unless the step ran and saw the row hidden.
    BOOL bRowShown = TRUE;
    CDialogSteps plain;
    plain.Add([&](CMyDialog& d) {
        CRect r;
        d.GetWindowRect(&r);
        withoutHeight = r.Height();
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/StyledTextWizard.png");
        bRowShown = d.GetDlgItem(IDC_GENS_GENERATION_ROW)->IsWindowVisible();
        AfxSimulateClick(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice;
    RunTemplateWizardFor(nullptr, reg, *find(FORMTYPE_TEXT, "Breedings"), TRUE, choice);
    CDialogSteps gens;
    gens.Add([&](CMyDialog& d) {
        CRect r;
        d.GetWindowRect(&r);
        withHeight = r.Height();
        AfxSimulateClick(d.GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    RunTemplateWizardFor(nullptr, reg, *find(FORMTYPE_TEXT, "Descendants"), TRUE, choice);
    EXPECT_FALSE(bRowShown);
    // Both heights start at 0, so a step that did not run could not pass this by leaving them
    // equal.
    EXPECT_GT(withHeight - withoutHeight, 80);
}
