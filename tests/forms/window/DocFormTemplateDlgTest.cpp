// The wizard of document templates worked as a user works it: the sample follows the chosen
// paper, a layout brings its own printer/paper configuration, and the form made from the
// choice carries the wizard's page settings.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Controls.h"

#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"

#include "database/RegDoc.h"

#include "forms/window/DocFormTemplateDlg.h"
#include "forms/window/DocFormWnd.h"
#include "print/LabelSheetType.h"
#include "print/PrinterConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include "FormWindowFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A template with two layouts that typeset the same text and differ in the printer/paper
// configuration named last, so what the tests see change between them comes from the paper. The
// names must match what CreateDefaults makes in the fixture's SetUp.
class CCardTemplate : public CDocFormTemplate {
public:
    CCardTemplate() : CDocFormTemplate(5, "Cage Card") {}
    void SetUpLayouts() override
    {
        AddSimpleTextLayout("Portrait", "<Name>", "Default", -1, "Default-Portrait");
        AddSimpleTextLayout("Labels", "<Name>", "Label", -1, "Default-Labels");
    }
};

// Stands in for the form window's sample: keeps what it was asked to show.
struct CRecordingSample : CDocFormSample {
    // Holds a reference because the dialog owns the sample while the test reads the list, in one
    // case after the sheet has closed. The vector must therefore outlive the dialog, which is why
    // the tests declare it first.
    explicit CRecordingSample(std::vector<CString>& shown) : m_shown(shown) {}
    void ShowDefinition(const CString& definition) override { m_shown.push_back(definition); }
    std::vector<CString>& m_shown;
};

// Reads the configuration name back out of a saved definition. A definition that does not load
// gives a marker no configuration is named by, so the comparison fails visibly.
CString ShownConfig(const CString& definition)
{
    CDocForm form;
    return form.LoadFromString(definition) ? form.m_data.m_printerConfig : CString("(unreadable)");
}

// Picks a combo item as a user would. If the text is missing, ASSERT_GE leaves only this helper:
// no notification is sent, and the calling script runs on to its own checks.
void Choose(CWnd& dlg, int id, LPCTSTR text)
{
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    ASSERT_GE(combo->SelectString(-1, text), 0) << text;
    // Selecting from code raises no CBN_SELCHANGE, so it is sent by hand; without it the dialog
    // would not react to the new choice.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
}

CString Selected(CWnd& dlg, int id)
{
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    CString text;
    // With nothing selected GetCurSel is negative, and the result stays empty.
    if (combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

class DocFormTemplateDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each manager is replaced before its defaults are created, since GetConfigObjectMapMgr
        // must return the new one to be filled.
        fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
        fixture.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
        fixture.doc.ReplaceConfigObjectMapMgr(CRegDoc::configLabelSheets, new CLabelSheetTypeMapMgr);
        fixture.doc.GetConfigObjectMapMgr(CRegDoc::configLabelSheets)->CreateDefaults(0);
    }
    // The factory is program-wide and the tests' lambdas capture a local vector by reference. Left
    // in place, it would refer to a dead vector and would also replace the real form window that
    // another test expects.
    void TearDown() override { DocFormSampleFactory() = nullptr; }

    CFormsTestDoc fixture;
    CCardTemplate tmpl;
};

TEST_F(DocFormTemplateDlgTest, SampleFollowsThePaperAndTheLayoutBringsItsOwn)
{
    std::vector<CString> shown;
    // Set before the dialog runs, because the sample is created as the dialog opens.
    DocFormSampleFactory() = [&](CWnd*, const RECT&, UINT nId, CWnd* pDescription) {
        EXPECT_EQ(nId, UINT(IDC_DOC_FORM_TEMPLATE_SAMPLE));
        EXPECT_NE(pDescription, nullptr);
        return std::make_unique<CRecordingSample>(shown);
    };
    CScripted<CDocFormTemplateDlg> dlg(fixture.reg, tmpl, CString(), -1, TRUE);
    dlg.script = [&](CScripted<CDocFormTemplateDlg>& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Form Wizard");
        EXPECT_FALSE(d.GetDlgItem(IDC_DOC_FORM_TEMPLATE_PLACEHOLDER)->IsWindowVisible());
        EXPECT_EQ(Selected(d, IDC_FORM_TEMPLATE_LAYOUT), "Portrait");
        EXPECT_EQ(Selected(d, IDC_DOC_FORM_TEMPLATE_PRINTER), "Default-Portrait");
        // The list grows by one per drawing: 1 on opening, 2 after the printer choice, 3 after the
        // layout choice. Asserting the size first also keeps the index that follows in range.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(ShownConfig(shown[0]), "Default-Portrait");

        Choose(d, IDC_DOC_FORM_TEMPLATE_PRINTER, "Default-Landscape");
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(ShownConfig(shown[1]), "Default-Landscape");

        // The layout's own configuration moves the combo, and the sample is drawn once.
        Choose(d, IDC_FORM_TEMPLATE_LAYOUT, "Labels");
        EXPECT_EQ(Selected(d, IDC_DOC_FORM_TEMPLATE_PRINTER), "Default-Labels");
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(ShownConfig(shown[2]), "Default-Labels");
        d.ClickItem(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);

    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *dlg.m_ctrls.m_pData, CString());
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Labels");
    // The help key goes with the paper: labels here, envelopes in the sheet test.
    EXPECT_EQ(form.m_data.m_helpKey, "DisplayFormDesignedForLabels");
    ASSERT_EQ(form.GetBoxCount(), 1);
}

// The form window's sample drawn into a bitmap: the pixels that are not white paper.
int SampleInk(CDocFormWnd& wnd)
{
    const CDrawnFormPages drawn(wnd, true);
    return drawn.CountInk(drawn.GetClient());
}

// Sets no sample factory, so the dialog creates its real form window, here opened directly on the
// "Labels" layout.
TEST_F(DocFormTemplateDlgTest, TheSampleDrawsTheChosenLayoutOnTheChosenPaper)
{
    CScripted<CDocFormTemplateDlg> dlg(fixture.reg, tmpl, "Labels", -1, FALSE);
    dlg.script = [&](CScripted<CDocFormTemplateDlg>& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_DOC_FORM_TEMPLATE_PLACEHOLDER)->IsWindowVisible());
        auto* sample = dynamic_cast<CDocFormWnd*>(d.GetDlgItem(IDC_DOC_FORM_TEMPLATE_SAMPLE));
        ASSERT_NE(sample, nullptr);
        EXPECT_TRUE(sample->IsWindowVisible());
        CString title;
        sample->GetWindowText(title);
        EXPECT_EQ(title, "Sample");
        EXPECT_EQ(sample->GetDisplayMode(), CDocFormWnd::modeSample);
        EXPECT_EQ(Selected(d, IDC_DOC_FORM_TEMPLATE_PRINTER), "Default-Labels");
        // Layout can still be pending, so it is forced before the form and the description are
        // read. The description is printed if it fails.
        ASSERT_TRUE(sample->EnsureLaidOut()) << d.ItemText(IDC_DOC_FORM_TEMPLATE_DESCRIPTION);
        EXPECT_EQ(sample->GetForm().m_data.m_printerConfig, "Default-Labels");
        EXPECT_NE(d.ItemText(IDC_DOC_FORM_TEMPLATE_DESCRIPTION).Find("Labels: "), -1)
            << d.ItemText(IDC_DOC_FORM_TEMPLATE_DESCRIPTION);
        const int labelInk = SampleInk(*sample);
        EXPECT_GT(labelInk, 0);

        Choose(d, IDC_DOC_FORM_TEMPLATE_PRINTER, "Default-Portrait");
        // The choice gave the window a new definition, so it must be laid out again before
        // anything is compared.
        ASSERT_TRUE(sample->EnsureLaidOut()) << d.ItemText(IDC_DOC_FORM_TEMPLATE_DESCRIPTION);
        EXPECT_EQ(sample->GetForm().m_data.m_printerConfig, "Default-Portrait");
        EXPECT_NE(d.ItemText(IDC_DOC_FORM_TEMPLATE_DESCRIPTION).Find("Plain paper"), -1)
            << d.ItemText(IDC_DOC_FORM_TEMPLATE_DESCRIPTION);
        // A portrait page and a landscape label fill the window differently.
        EXPECT_GT(SampleInk(*sample), 0);
        EXPECT_NE(SampleInk(*sample), labelInk);
        d.ClickItem(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    auto* choice = dynamic_cast<CDocFormTemplateChoice*>(dlg.m_ctrls.m_pData.get());
    ASSERT_NE(choice, nullptr);
    // Changing the paper leaves the layout alone: the choice pairs "Labels" with Default-Portrait.
    EXPECT_EQ(choice->m_strLayout, "Labels");
    EXPECT_EQ(choice->m_formData.m_printerConfig, "Default-Portrait");
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *choice, CString());
    EXPECT_TRUE(form.m_data.m_helpKey.IsEmpty());
}

}  // namespace

namespace {

using CScriptedTemplatePage = CScriptedSheetPage<CDocFormTemplatePage>;

TEST_F(DocFormTemplateDlgTest, TheSameControlsOnAPageOfAWizardSheet)
{
    std::vector<CString> shown;
    DocFormSampleFactory() = [&](CWnd*, const RECT&, UINT, CWnd*) { return std::make_unique<CRecordingSample>(shown); };
    CDocFormTemplateSheet sheet("Pedigree Wizard");
    CScriptedTemplatePage page(IDD_DOC_FORM_TEMPLATE_PAGE, fixture.reg, tmpl, CString(), -1, TRUE);
    sheet.AddTemplatePage(&page);
    // The sheet keeps a pointer to this very page, so the script set below still takes effect.
    EXPECT_EQ(sheet.GetTemplatePage(), &page);
    page.script = [&](CScriptedTemplatePage& p) {
        Choose(p, IDC_FORM_TEMPLATE_LAYOUT, "Labels");
        EXPECT_EQ(Selected(p, IDC_DOC_FORM_TEMPLATE_PRINTER), "Default-Labels");
        // The script presses no button; the test relies on the scripted page to end the sheet with
        // IDOK.
        Choose(p, IDC_DOC_FORM_TEMPLATE_PRINTER, "Default-Envelope");
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // One drawing on opening, one for the layout and one for the envelope.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(ShownConfig(shown[2]), "Default-Envelope");
    CDocForm form;
    tmpl.CreateFormForView(0, fixture.reg, form, *sheet.GetTemplatePage()->m_ctrls.m_pData, CString());
    // The layout is still "Labels", but the envelope configuration chosen after it decides the
    // key.
    EXPECT_EQ(form.m_data.m_helpKey, "DisplayFormDesignedForEnvelopes");
}

}  // namespace
