// The Hutch Card template's "Details" wizard page and its wizard, worked as a user works them.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/forms/ids/CageCardDialogs.h"

#include "database/RegDoc.h"

#include "ui/MyPropertySheet.h"

#include "forms/DetailsBox.h"
#include "forms/window/CageCardTemplatePage.h"
#include "forms/window/GenSizesAndStylesCtrls.h"
#include "print/PrinterConfig.h"
#include "typeset/StyleConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The template and Defaults() must use the same kind, or the styles compared below would not
// belong together.
constexpr int kStyleKind = 3;

using CScriptedCardPage = CScriptedSheetPage<CCageCardDocFormTemplatePage>;

INT_PTR RunPage(CScriptedCardPage& page)
{
    return RunScriptedPage(page, "Hutch Card Wizard");
}

// Puts an editor in place for one scope. SetGenStyleEditor() hands back the previous one, and the
// destructor restores it even when a failed ASSERT leaves the test early.
struct CEditorScope {
    explicit CEditorScope(GenStyleEditor editor) : m_before(SetGenStyleEditor(std::move(editor))) {}
    ~CEditorScope() { SetGenStyleEditor(std::move(m_before)); }
    GenStyleEditor m_before;
};

CStyleSpec Defaults(int nStyle)
{
    CStyleSpec spec;
    InitStyleConfigForKind(kStyleKind, nStyle, spec);
    return spec;
}

}  // namespace

TEST(CageCardTemplatePageTest, ChangeEditsTheDetailsAndResetReturnsToTheOverallStyle)
{
    std::vector<int> kinds;
    // Plays the user who clears every detail and accepts. It refers to kinds, which is declared
    // first and so outlives the scope.
    CEditorScope editor([&](CWnd*, CStyleSpec& style, int nKind, const CString& hint) {
        kinds.push_back(nKind);
        EXPECT_EQ(hint, "These are the details that will be displayed.");
        style.Clear();
        return TRUE;
    });
    CCageCardDocFormTemplate tmpl("Hutch Card", kStyleKind);
    CScriptedCardPage page(tmpl, 2);
    EXPECT_TRUE(page.m_data.m_style == Defaults(2));
    // Only stored here; it runs once RunPage() shows the page. The text goes from the defaults of
    // style 2 to empty, back to those defaults on Reset, and to empty again before style 6 is
    // chosen.
    page.script = [](CScriptedCardPage& p) {
        EXPECT_EQ(p.Text(IDC_CAGE_CARD_DETAILS_TEXT), DescribeGenStyle(Defaults(2), kStyleKind));
        EXPECT_EQ(p.Text(IDC_CAGE_CARD_DETAILS_LABEL), "Details:");
        p.Click(IDC_CAGE_CARD_DETAILS_CHANGE);
        EXPECT_EQ(p.Text(IDC_CAGE_CARD_DETAILS_TEXT), "");
        p.Click(IDC_CAGE_CARD_RESET);
        EXPECT_EQ(p.Text(IDC_CAGE_CARD_DETAILS_TEXT), DescribeGenStyle(Defaults(2), kStyleKind));
        p.Click(IDC_CAGE_CARD_DETAILS_CHANGE);
        // Another overall style discards the change too.
        p.SetStyleNumber(6);
    };
    ASSERT_EQ(RunPage(page), IDOK);
    // Two entries for the two clicks on Change: neither Reset nor the new style number opens the
    // editor.
    EXPECT_EQ(kinds, (std::vector<int>{kStyleKind, kStyleKind}));
    EXPECT_TRUE(page.m_data.m_style == Defaults(6));
}

namespace {

// Global because the wizard's hook is a plain function pointer, which cannot carry captured
// variables.
int g_pagesShown = 0;

// Takes the place of the wizard's second step and acts like a user who clears all details and
// presses OK.
INT_PTR ClearedDetails(CCageCardDocFormTemplatePage& page, CWnd*, const CString& title)
{
    ++g_pagesShown;
    EXPECT_EQ(title, "Hutch Card Wizard");
    page.m_data.m_style.Clear();
    return IDOK;
}

}  // namespace

TEST(CageCardTemplateWizardTest, TheDetailsOfTheSecondStepGoIntoTheFormOnLabels)
{
    g_pagesShown = 0;  // counted afresh when the test runs again
    CFormsTestDoc fixture;
    fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    CCageCardDocFormTemplate tmpl("Hutch Card", kStyleKind);
    // Put back right after the wizard returns and before any ASSERT, since a failed one would
    // leave the test with the hook still changed.
    auto* before = g_runCageCardDetailsPage;
    g_runCageCardDetailsPage = &ClearedDetails;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) { d.EndDialog(IDOK); });
    std::unique_ptr<CFormTemplateData> choice;
    const bool ok = RunCageCardTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, choice);
    g_runCageCardDetailsPage = before;
    ASSERT_TRUE(ok);
    EXPECT_EQ(g_pagesShown, 1);
    ASSERT_TRUE(choice);
    CDocForm form;
    // The choice is the only link between the wizard and the form, so the cleared details must
    // travel in it.
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Labels");
    // The cast gives null both for a missing box and for one of another type, and the next line
    // catches either.
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->m_details.m_style.HasAnyOption());

    // Cancelling the first step shows no second one.
    CDialogSteps cancel;
    cancel.Add([](CMyDialog& d) { d.EndDialog(IDCANCEL); });
    // Set again although no second step is expected: if one came up, it would raise the count,
    // which is not reset and must stay at 1.
    g_runCageCardDetailsPage = &ClearedDetails;
    std::unique_ptr<CFormTemplateData> none;
    EXPECT_FALSE(RunCageCardTemplateWizard(nullptr, fixture.reg, tmpl, TRUE, none));
    g_runCageCardDetailsPage = before;
    EXPECT_EQ(g_pagesShown, 1);
}
