// The wizards of the Record Details, Custom Form and Pedigree Cover Sheet templates, worked as
// a user works them: what each shows, and the form made from what was chosen.
#include "platform/window/Controls.h"

#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/OtherTemplateDialogs.h"

#include "foundation/Terms.h"

#include "database/RegDoc.h"

#include "ui/MyPropertySheet.h"

#include "forms/CoverSheetTemplate.h"
#include "forms/DetailsBox.h"
#include "forms/OtherDocTemplate.h"
#include "forms/RecordDetailsTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/window/CoverSheetTemplatePage.h"
#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/GenSizesAndStylesCtrls.h"
#include "print/PrinterConfig.h"
#include "typeset/StyleConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The template and the expected default styles must use the same kind, or the comparisons would be
// between unrelated defaults.
constexpr int kAnimalCover = 5;

// A test document with the default printer setups, which the tests refer to by name, as in
// "Default-Landscape". The manager is replaced first, so the defaults are made in the new one.
struct CPrintersDoc : CFormsTestDoc {
    CPrintersDoc()
    {
        doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
        doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    }
};

CString Text(CWnd& wnd, int id)
{
    CString s;
    if (CWnd* item = wnd.GetDlgItem(id))
        item->GetWindowText(s);
    return s;
}

// Picks an entry as a user would. SelectString matches the start of an entry, returns a negative
// value when there is none, and sends no notice of the change, so CBN_SELCHANGE is sent by hand. A
// failed assertion leaves only this helper, not the step that called it.
void Choose(CWnd& dlg, int id, LPCTSTR text)
{
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
}

using CScriptedCoverPage = CScriptedSheetPage<CCoverSheetDocFormTemplatePage>;

// Swaps the style editor for as long as the object lives. SetGenStyleEditor returns the editor it
// replaces, and the destructor puts that back even when a failed assertion ends the test early.
struct CEditorScope {
    explicit CEditorScope(GenStyleEditor editor) : m_before(SetGenStyleEditor(std::move(editor))) {}
    ~CEditorScope() { SetGenStyleEditor(std::move(m_before)); }
    GenStyleEditor m_before;
};

CStyleSpec Defaults(int nStyle)
{
    CStyleSpec spec;
    InitStyleConfigForKind(kAnimalCover, nStyle, spec);
    return spec;
}

int g_detailsPages = 0;
// Takes the place of the Details page: counts the call, clears every option of the style and
// answers OK. It is a plain function with a global counter because the hook is a bare function
// pointer, which cannot hold a lambda with captures.
INT_PTR ClearedDetails(CCoverSheetDocFormTemplatePage& page, CWnd*, const CString& title)
{
    ++g_detailsPages;
    EXPECT_EQ(title, "Pedigree Cover Sheet Wizard");
    page.m_data.m_style.Clear();
    return IDOK;
}

}  // namespace

TEST(CoverSheetTemplateWizardTest, LayoutStepWithInstructionsThenTheDetailsGoIntoTheForm)
{
    g_detailsPages = 0;  // counted afresh when the test runs again
    CPrintersDoc fixture;
    CCoverSheetDocFormTemplate tmpl("Pedigree Cover Sheet", kAnimalCover);
    auto* before = g_runCoverSheetDetailsPage;
    g_runCoverSheetDetailsPage = &ClearedDetails;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_NE(Text(d, IDC_COVER_SHEET_INSTRUCTIONS).Find("1. Select a Layout and Overall Style."), -1);
        EXPECT_EQ(Text(d, IDC_COVER_SHEET_INSTRUCTIONS).Find('~'), -1);
        Choose(d, IDC_FORM_TEMPLATE_LAYOUT, "Folded+Logo+Picture");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice;
    // The result is kept and asserted only after the hook is restored; a failed assertion on the
    // call itself would leave the test with the replacement still in place.
    const bool ok = RunCoverSheetTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice);
    g_runCoverSheetDetailsPage = before;
    ASSERT_TRUE(ok);
    EXPECT_EQ(g_detailsPages, 1);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->m_strLayout, "Folded+Logo+Picture");
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    // The step chose a layout but no paper, so the landscape setup follows from the folded layout.
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Landscape");
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
    ASSERT_TRUE(details);
    // The cleared style can only have come from the replaced Details page, so this shows that the
    // page's data reaches the form.
    EXPECT_FALSE(details->m_details.m_style.HasAnyOption());
    EXPECT_TRUE(form.FindBox("Picture"));

    // Cancel on the layout step shows no Details page.
    CDialogSteps cancel;
    cancel.Add([](CMyDialog& d) { d.EndDialog(IDCANCEL); });
    g_runCoverSheetDetailsPage = &ClearedDetails;
    std::unique_ptr<CFormTemplateData> none;
    EXPECT_FALSE(RunCoverSheetTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, none));
    g_runCoverSheetDetailsPage = before;
    // The count is still the 1 from the first run, so the cancelled wizard never got as far as the
    // Details page.
    EXPECT_EQ(g_detailsPages, 1);
}

TEST(CoverSheetTemplateWizardTest, DetailsPageChangesAndResets)
{
    std::vector<CString> hints;
    // Stands for a user who removes every detail and presses OK; the hints are kept to show how
    // often, and with what text, the editor was opened.
    CEditorScope editor([&](CWnd*, CStyleSpec& style, int, const CString& hint) {
        hints.push_back(hint);
        style.Clear();
        return TRUE;
    });
    CCoverSheetDocFormTemplate tmpl("Pedigree Cover Sheet", kAnimalCover);
    CScriptedCoverPage page(tmpl, 2);
    page.script = [](CScriptedCoverPage& p) {
        EXPECT_EQ(Text(p, IDC_COVER_SHEET_DETAILS_TEXT), DescribeGenStyle(Defaults(2), kAnimalCover));
        p.Click(IDC_COVER_SHEET_DETAILS_CHANGE);
        // With no options left there is nothing to describe, so the text is empty. Reset then has
        // to bring back the defaults of style 2, the number the page was made with.
        EXPECT_EQ(Text(p, IDC_COVER_SHEET_DETAILS_TEXT), "");
        p.Click(IDC_COVER_SHEET_RESET);
        EXPECT_EQ(Text(p, IDC_COVER_SHEET_DETAILS_TEXT), DescribeGenStyle(Defaults(2), kAnimalCover));
        // Comes last on purpose: the page's final data must be the defaults of style 0x42, not
        // those of style 2 that Reset has just restored.
        p.SetStyleNumber(0x42);
    };
    CMyPropertySheet sheet(nullptr, "Pedigree Cover Sheet Wizard");
    sheet.AddPage(&page);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // Only Change opens the editor; a second hint would mean that Reset had opened it too.
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], "These are the details that are shown on the pedigree cover sheet.");
    EXPECT_TRUE(page.m_data.m_style == Defaults(0x42));
}

TEST(RecordDetailsTemplateWizardTest, ChoosesStyleAndPaperWithoutALayout)
{
    CPrintersDoc fixture;
    CEntDetailsDocFormTemplate tmpl;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT), nullptr);
        EXPECT_EQ(d.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT_TREE), nullptr);
        ASSERT_TRUE(d.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        Choose(d, IDC_DOC_FORM_TEMPLATE_PRINTER, "Default-Landscape");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    // The choice is made beforehand and handed in, unlike in the cover sheet test, which starts
    // with an empty pointer. The wizard gets it by reference and may change or replace it.
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice("", -1);
    ASSERT_TRUE(RunDocFormTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice));
    ASSERT_TRUE(choice);
    // The wizard offers no layout, but the choice still names one.
    EXPECT_EQ(choice->m_strLayout, "Fixed");
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Landscape");
    EXPECT_TRUE(dynamic_cast<CSimpleTextBox*>(form.FindBox("Text")));
}

TEST(CustomFormTemplateWizardTest, LayoutsAreATreeNestedAtTheirDashes)
{
    CPrintersDoc fixture;
    COtherDocFormTemplate tmpl;
    CStringArray defs;
    defs.Add(MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(MakeTextBoxDef("Text", "Text", TRUE, 1, 1, "Normal", 6, ""));
    defs.Add(MakeDetailsBoxDef("Details", "Details", TRUE, 1, 1, 4, ""));
    tmpl.SetBoxDefs(defs);
    tmpl.m_neverInBody = 1;
    tmpl.m_uniqueInBody = tmpl.m_uniqueInHeader = tmpl.m_notInBoth = 0x5;
    tmpl.m_headerPositions[0] = 0x1;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        auto* tree = static_cast<CTreeCtrl*>(d.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT_TREE));
        ASSERT_TRUE(tree);
        // Roots are the header parts; below them the arrangements, then the bodies.
        std::vector<CString> roots;
        for (HTREEITEM h = tree->GetRootItem(); h; h = tree->GetNextSiblingItem(h))
            roots.push_back(tree->GetItemText(h));
        ASSERT_EQ(roots.size(), 2u);
        HTREEITEM logo = tree->GetRootItem();
        // Searched by label so that the test does not depend on which of the two roots comes
        // first.
        while (logo && tree->GetItemText(logo) != "Header-Logo")
            logo = tree->GetNextSiblingItem(logo);
        ASSERT_TRUE(logo);
        HTREEITEM arrangement = tree->GetChildItem(logo);
        ASSERT_TRUE(arrangement);
        // Find returns the position of the match, so 0 means that the label starts with "Body-".
        EXPECT_EQ(tree->GetItemText(arrangement).Find("Body-"), 0);
        HTREEITEM leaf = tree->GetChildItem(arrangement);
        ASSERT_TRUE(leaf);
        // The user picks "Header-Logo - Body-... - ..." from the tree.
        tree->SelectItem(leaf);
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice("", -1);
    ASSERT_TRUE(RunDocFormTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->m_strLayout.Find("Header-Logo - Body-"), 0) << choice->m_strLayout.GetString();
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_TRUE(form.FindBox("Logo"));
}

TEST(CustomFormTemplateWizardTest, TheStandardCatalogueOpensAndAFourBoxLayoutIsChosen)
{
    CPrintersDoc fixture;
    COtherDocFormTemplate tmpl;
    tmpl.SetUpStandardBoxCatalogue();
    // Only a dash with spaces around it starts a new level. This name therefore has three parts,
    // and the hyphens in "Header-Logo" and "Body-4 Boxes" stay within their labels.
    const CString wanted = "Header-Logo+Text - Body-4 Boxes - Text+Multipart Text+Text+Multipart Text";
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        auto* tree = static_cast<CTreeCtrl*>(d.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT_TREE));
        ASSERT_TRUE(tree);
        // The header, then the arrangement, then the layout itself under its whole name.
        HTREEITEM h = tree->GetRootItem();
        // Each round looks along one level for its part and then goes down to the children. The
        // last round stays where it is, since the layout is a leaf. A part that is not found
        // leaves h null, and the assertion names it.
        for (const CString& part : {CString("Header-Logo+Text"), CString("Body-4 Boxes"), wanted}) {
            while (h && tree->GetItemText(h) != part)
                h = tree->GetNextSiblingItem(h);
            ASSERT_TRUE(h) << part.GetString();
            if (part != wanted)
                h = tree->GetChildItem(h);
        }
        tree->SelectItem(h);
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice("", -1);
    ASSERT_TRUE(RunDocFormTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice));
    EXPECT_EQ(choice->m_strLayout, wanted);
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    // Logo and Text in the header plus the four boxes of the body make six.
    EXPECT_EQ(form.GetBoxCount(), 6);
    // FindBox looks boxes up by name, and Text occurs more than once in this layout, so a repeated
    // box needs a number to be told apart.
    EXPECT_TRUE(form.FindBox("Text(2)"));
}
