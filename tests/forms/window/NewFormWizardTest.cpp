// The form framework's dialogs driven as a user would: the New Form wizard through both pages
// and a template's wizard, its refusals, copying a user template, and the choice of a template.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/WinApp.h"

#include "resources/forms/ids/FormsDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDocSettings.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/MyDialog.h"

#include "forms/window/FormServices.h"
#include "forms/window/FormTemplateDlgs.h"
#include "forms/window/NewUserFormSheet.h"

#include "tests/forms/support/TestForms.h"

#include "FormWindowFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives an empty string when the control is missing, so a wrong ID shows up as a failed comparison
// and not as a crash.
CString Text(CWnd& w, int nID)
{
    CString text;
    if (CWnd* pItem = w.GetDlgItem(nID))
        pItem->GetWindowText(text);
    return text;
}

// Fills in the first page of the wizard. It looks for its controls on the active page, so the
// sheet must be on that page when this is called.
void TypeName(CPropertySheet& sheet, int nType, const char* name)
{
    CWnd& page = *sheet.GetActivePage();
    // Indexed by form type, so the order has to follow the FORMTYPE_ values: nType 1 checks the
    // text radio and clears the other two. All three are set because SetCheck on one radio button
    // leaves its neighbours alone.
    static const int radios[] = {IDC_NEW_FORM_DOCUMENT, IDC_NEW_FORM_TEXT, IDC_NEW_FORM_HTML};
    for (int i = 0; i < 3; ++i)
        static_cast<CButton*>(page.GetDlgItem(radios[i]))->SetCheck(i == nType ? BST_CHECKED : BST_UNCHECKED);
    page.GetDlgItem(IDC_NEW_FORM_NAME)->SetWindowText(name);
}

// Gives each test a fresh document and a forms dialog filled from it. The tests run the wizard
// through that dialog and then look for the new form in the dialog's own maps.
class NewFormWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        // The default lists have to exist before CopyFromReg, which fills the dialog from the
        // register; the refused-names test counts on finding the sample form there.
        m_doc.reg->CreateDefaultLists();
        m_dlg = std::make_unique<CUserFormsDlg>(m_doc.reg);
        m_dlg->CopyFromReg();
    }
    // The services are shared by the whole program, so they are put back to an empty set and the
    // next test does not inherit what SetUp installed.
    void TearDown() override { CUserFormsDlg::Services() = CUserFormServices(); }

    // Declared before m_dlg and so destroyed after it: the dialog was given this document's
    // register and must not outlive it.
    CFormsTestDoc m_doc;
    std::unique_ptr<CUserFormsDlg> m_dlg;
};

}  // namespace

TEST_F(NewFormWizardTest, BothPagesAndTheTemplatesWizardMakeTheForm)
{
    // No user template of text forms, not even a built-in one.
    m_doc.reg->GetSampleFormMapMgr(FORMTYPE_TEXT)->RemoveAll();
    CString finishText;
    // These flags start as the opposite of what is expected. If a step never ran, the checks after
    // the wizard would fail instead of passing on an untouched value.
    BOOL htmlEnabled = TRUE, docEnabled = FALSE;
    CString wizardTitle;
    BOOL layoutEnabled = FALSE, styleEnabled = TRUE;
    // One step for each modal window, in the order they open: first the sheet with its two pages,
    // then the template's own wizard, which opens when the sheet is finished. The steps record
    // into locals that are checked after the run.
    DialogSteps steps({[&](CWnd& w) {
                           auto& sheet = dynamic_cast<CPropertySheet&>(w);
                           CWnd& page = *sheet.GetActivePage();
                           htmlEnabled = page.GetDlgItem(IDC_NEW_FORM_HTML)->IsWindowEnabled();
                           docEnabled = page.GetDlgItem(IDC_NEW_FORM_DOCUMENT)->IsWindowEnabled();
                           TypeName(sheet, FORMTYPE_TEXT, "Pedigrees - My Custom Layout");
                           sheet.PressButton(PSBTN_NEXT);
                           // The active page is fetched again because Next has changed it; the
                           // reference named page still means the first one.
                           CWnd& content = *sheet.GetActivePage();
                           auto* list = static_cast<CListBox*>(content.GetDlgItem(IDC_NEW_FORM_TEMPLATES));
                           ASSERT_EQ(list->GetCount(), 1);
                           EXPECT_EQ(content.IsDlgButtonChecked(IDC_NEW_FORM_CREATE), BST_CHECKED);
                           // No user template of text forms: nothing to copy.
                           EXPECT_FALSE(content.GetDlgItem(IDC_NEW_FORM_COPY)->IsWindowEnabled());
                           // The caption has to be read before the button is pressed. It says
                           // "Continue" while a new form is to be created, since a template wizard
                           // follows; the copying test sees "Finish" instead.
                           finishText = Text(sheet, ID_WIZFINISH);
                           sheet.PressButton(PSBTN_FINISH);
                       },
                       [&](CWnd& w) {
                           w.GetWindowText(wizardTitle);
                           layoutEnabled = w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT)->IsWindowEnabled();
                           styleEnabled = w.GetDlgItem(IDC_FORM_TEMPLATE_STYLE)->IsWindowEnabled();
                           auto* layouts = static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT));
                           // The search starts at the top of the list because of the -1.
                           // SelectString sends no selection-change notice, so the layout must be
                           // picked up from the combo box when IDOK is handled.
                           layouts->SelectString(-1, "Fancy");
                           w.SendMessage(WM_COMMAND, IDOK);
                       }});
    // No form type has the value -1, so a kind that the wizard failed to set cannot be taken for a
    // real one.
    int kind = -1;
    CString name;
    ASSERT_TRUE(m_dlg->RunNewFormWizard(nullptr, kind, name));
    EXPECT_EQ(steps.Done(), 2u);
    EXPECT_TRUE(docEnabled);
    EXPECT_FALSE(htmlEnabled);  // the kind has no HTML template
    EXPECT_EQ(finishText, "Continue");
    EXPECT_EQ(wizardTitle, "Record Details Wizard");
    EXPECT_TRUE(layoutEnabled);
    EXPECT_FALSE(styleEnabled);  // one style only
    EXPECT_EQ(kind, FORMTYPE_TEXT);
    EXPECT_EQ(name, "Pedigrees - My Custom Layout");
    CString definition;
    // The definition and the number are kept in two maps under the same name, and a new form needs
    // an entry in both.
    ASSERT_TRUE(m_dlg->m_definitions[FORMTYPE_TEXT].Lookup(name, definition));
    CTestForm form(FORMTYPE_TEXT);
    ASSERT_TRUE(form.LoadFromString(definition));
    // The user picked only the layout. The style was never touched, as its control is disabled,
    // yet it still has to reach the form.
    EXPECT_EQ(form.m_strText, "layout Fancy style 2");
    int number = 0;
    EXPECT_TRUE(m_dlg->m_ids[FORMTYPE_TEXT].Lookup(name, number));
    EXPECT_EQ(number, 44);
}

TEST_F(NewFormWizardTest, RefusedNamesKeepTheFirstPageAndACancelledWizardAddsNothing)
{
    // The name is taken by a text form, while the steps try it for a document form, so the check
    // has to look beyond the maps of the chosen type.
    m_dlg->m_definitions[FORMTYPE_TEXT].SetAt("Show card", "x");
    std::vector<int> pages;
    CMessageBoxScript boxes;
    DialogSteps steps({[&](CWnd& w) {
                           auto& sheet = dynamic_cast<CPropertySheet&>(w);
                           // Each name breaks one rule: a colon, a quotation mark, a letter
                           // outside ASCII (two bytes in UTF-8) and a name already in use. A
                           // refusal must leave page 0 active, as the next TypeName needs the
                           // controls of that page.
                           for (const char* name : {"Time: 3", "Say \"hi\"", "Caf\xC3\xA9", "Show card"}) {
                               TypeName(sheet, FORMTYPE_DOCUMENT, name);
                               sheet.PressButton(PSBTN_NEXT);
                               pages.push_back(sheet.GetActiveIndex());
                           }
                           TypeName(sheet, FORMTYPE_DOCUMENT, "Card");
                           sheet.PressButton(PSBTN_NEXT);
                           pages.push_back(sheet.GetActiveIndex());
                           // The name "Card" was accepted, so finishing opens the template's
                           // wizard. The second step cancels that, and the whole run then has to
                           // report failure and add no form.
                           sheet.PressButton(PSBTN_FINISH);
                       },
                       [&](CWnd& w) { w.SendMessage(WM_COMMAND, IDCANCEL); }});
    int kind = -1;
    CString name;
    EXPECT_FALSE(m_dlg->RunNewFormWizard(nullptr, kind, name));
    EXPECT_EQ(pages, (std::vector<int>{0, 0, 0, 0, 1}));
    // Five names were tried and four refused, so there is one message for each refusal and none
    // for "Card".
    ASSERT_EQ(boxes.GetAsked().size(), 4u);
    // The message box ends every sentence with a full stop.
    EXPECT_EQ(boxes.GetAsked()[0].text, "You may not use the : character here.");
    EXPECT_EQ(boxes.GetAsked()[1].text, "You may not use the \" character here.");
    // An accented letter is named whole, as typed.
    EXPECT_EQ(boxes.GetAsked()[2].text, "You may not use the \xC3\xA9 character here.");
    // A name that a text form has is refused for a document form too.
    EXPECT_EQ(boxes.GetAsked()[3].text, "There is already a form with this name. Please choose a different name.");
    EXPECT_EQ(m_dlg->m_definitions[FORMTYPE_DOCUMENT].GetCount(), 1);  // the sample form only
}

TEST_F(NewFormWizardTest, CopyingAUserTemplateAndGoingBackToAnotherType)
{
    CConfigObjectMapMgr& templates = *m_doc.reg->GetSampleFormMapMgr(FORMTYPE_DOCUMENT);
    CTestForm mine(FORMTYPE_DOCUMENT);
    mine.m_strText = "my template";
    // The template goes into the register's templates, not the dialog's forms, with its definition
    // and number under one name. The part before " - " is the group it is listed under in the
    // tree.
    templates.m_definitions.SetAt("Certificates - Mine", mine.SaveToString());
    templates.m_ids.SetAt("Certificates - Mine", 103);
    CString finishText;
    int textTemplates = -1;
    DialogSteps steps({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        TypeName(sheet, FORMTYPE_TEXT, "Copied");
        sheet.PressButton(PSBTN_NEXT);
        CWnd& content = *sheet.GetActivePage();
        textTemplates = static_cast<CListBox*>(content.GetDlgItem(IDC_NEW_FORM_TEMPLATES))->GetCount();
        // Back, another type: both lists are filled again.
        sheet.PressButton(PSBTN_BACK);
        TypeName(sheet, FORMTYPE_DOCUMENT, "Copied");
        sheet.PressButton(PSBTN_NEXT);
        // The page fetched on the first visit is used again after Back and Next, so its list must
        // now hold document templates and no longer the one text template.
        auto* list = static_cast<CListBox*>(content.GetDlgItem(IDC_NEW_FORM_TEMPLATES));
        CString first;
        list->GetText(0, first);
        EXPECT_EQ(first, "Custom Form");
        EXPECT_TRUE(content.GetDlgItem(IDC_NEW_FORM_COPY)->IsWindowEnabled());
        // CheckRadioButton only changes the marks and tells the page nothing. The BN_CLICKED
        // message that follows is what a real click would send, and the page needs it to switch
        // from creating to copying.
        content.CheckRadioButton(IDC_NEW_FORM_COPY, IDC_NEW_FORM_CREATE, IDC_NEW_FORM_COPY);
        content.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_FORM_COPY, BN_CLICKED),
                            LPARAM(content.GetDlgItem(IDC_NEW_FORM_COPY)->GetSafeHwnd()));
        finishText = Text(sheet, ID_WIZFINISH);
        // The user template, under its group.
        auto* tree = static_cast<CTreeCtrl*>(content.GetDlgItem(IDC_NEW_FORM_USER_TEMPLATES));
        // The first root and its first child are taken without looking at their labels; the
        // comparison of definitions at the end shows whether they were the right ones.
        HTREEITEM group = tree->GetRootItem();
        ASSERT_NE(group, nullptr);
        HTREEITEM leaf = tree->GetChildItem(group);
        ASSERT_NE(leaf, nullptr);
        tree->SelectItem(leaf);
        sheet.PressButton(PSBTN_FINISH);
    }});
    int kind = -1;
    CString name;
    // Only one step was scripted, because copying needs no template wizard: the run has to succeed
    // with the sheet alone.
    ASSERT_TRUE(m_dlg->RunNewFormWizard(nullptr, kind, name));
    EXPECT_EQ(textTemplates, 1);
    EXPECT_EQ(finishText, "Finish");
    EXPECT_EQ(kind, FORMTYPE_DOCUMENT);
    CString definition;
    ASSERT_TRUE(m_dlg->m_definitions[FORMTYPE_DOCUMENT].Lookup("Copied", definition));
    // A copy is taken over word for word, so it equals the template's saved string.
    EXPECT_EQ(definition, mine.SaveToString());
}

TEST_F(NewFormWizardTest, ChoosingATemplate)
{
    // One template of the type: chosen without asking.
    CChooseFormTemplateDlg single(*m_doc.reg, FORMTYPE_TEXT, TRUE);
    // No steps are scripted at this point, so nothing would answer a dialog; DoModal has to return
    // without opening one.
    EXPECT_EQ(single.DoModal(), IDOK);
    EXPECT_EQ(single.m_strChosen, "Record Details");

    CString caption, prompt;
    DialogSteps steps({[&](CWnd& w) {
        w.GetWindowText(caption);
        prompt = Text(w, IDC_CHOOSE_TEMPLATE_PROMPT);
        // Index 1 tells the two possible orders apart: as added, it is "Another", but in a sorted
        // list it would be "Record Details".
        static_cast<CListBox*>(w.GetDlgItem(IDC_CHOOSE_TEMPLATE_LIST))->SetCurSel(1);
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    CChooseFormTemplateDlg two(*m_doc.reg, FORMTYPE_TEXT, FALSE);
    // Names and numbers are parallel arrays, so both must grow together. With a second entry the
    // dialog can no longer choose by itself and has to ask.
    two.m_names.Add("Another");
    two.m_numbers.Add(50);
    EXPECT_EQ(two.DoModal(), IDOK);
    EXPECT_EQ(caption, "Select Template Type");
    EXPECT_EQ(prompt, "Please select the type of template you wish to create:");
    EXPECT_EQ(two.m_strChosen, "Another");  // the list keeps the templates' order
}

TEST_F(NewFormWizardTest, FormPropertiesChangeTheDefinitionOnlyWhenTheFormChanged)
{
    CTestForm form(FORMTYPE_TEXT);
    form.m_strText = "before";
    CString definition = form.SaveToString();
    int number = 43;
    CUserFormServices& services = CUserFormsDlg::Services();
    // Checked first because the calls below all go through this service.
    ASSERT_TRUE(services.editProperties);
    // The hook takes the place of the form's own properties dialog: it changes the form and
    // returns TRUE as if the user had pressed OK.
    CTestForm::PropertiesHook() = [](CTestForm& f) {
        f.m_strText = "after";
        return TRUE;
    };
    // The definition is passed in and replaced: the service reads a form from the string, lets the
    // hook change it and saves it back. The local form still says "before" until it is loaded
    // again.
    ASSERT_TRUE(services.editProperties(nullptr, *m_doc.reg, FORMTYPE_TEXT, definition, number));
    ASSERT_TRUE(form.LoadFromString(definition));
    EXPECT_EQ(form.m_strText, "after");
    EXPECT_EQ(number, 43);
    // Cancelled, or a definition the form type cannot read: nothing changes.
    CTestForm::PropertiesHook() = [](CTestForm&) { return FALSE; };
    EXPECT_FALSE(services.editProperties(nullptr, *m_doc.reg, FORMTYPE_TEXT, definition, number));
    CString damaged = "not a form";
    EXPECT_FALSE(services.editProperties(nullptr, *m_doc.reg, FORMTYPE_TEXT, damaged, number));
    EXPECT_EQ(damaged, "not a form");
    // No template of the type: no form to show.
    EXPECT_FALSE(services.editProperties(nullptr, *m_doc.reg, FORMTYPE_HTML, definition, number));
    // The hook outlives the test, and TearDown resets only the services, so it is cleared here.
    CTestForm::PropertiesHook() = nullptr;
}

TEST_F(NewFormWizardTest, ANewFormObjectRunsTheTemplateChoiceAndItsWizard)
{
    // One text template: chosen without asking; its wizard picks the layout.
    DialogSteps steps({[](CWnd& w) {
        static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT))->SelectString(-1, "Fancy");
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    CTestForm form(FORMTYPE_TEXT);
    ASSERT_TRUE(form.EditProperties(nullptr, "New", TRUE, m_doc.reg, 1));
    // A template chooser would have used up a step of its own, so a count of one shows that only
    // the wizard opened.
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_EQ(form.m_strText, "layout Fancy style 2");
    EXPECT_EQ(form.m_nId, 44);

    // Cancelling the wizard leaves the form as it was.
    DialogSteps cancel({[](CWnd& w) { w.SendMessage(WM_COMMAND, IDCANCEL); }});
    EXPECT_FALSE(form.EditProperties(nullptr, "New", TRUE, m_doc.reg, 1));
    EXPECT_EQ(form.m_strText, "layout Fancy style 2");
}

TEST_F(NewFormWizardTest, TheLayoutTreeNestsTheLayoutsAndGivesTheOneChosen)
{
    CTestFormTemplate tmpl(FORMTYPE_TEXT, 60, "Pedigree");
    // "Plain" has no dash and becomes a root of its own. The other two share the part before " - "
    // and so end up as two children of a single "Pedigrees" root.
    tmpl.m_layoutsToAdd = {{"Plain", -1, 1}, {"Pedigrees - Three", 61, 1}, {"Pedigrees - Four", 62, 1}};
    CString selectedAtStart;
    std::vector<CString> top;
    DialogSteps steps({[&](CWnd& w) {
        auto* tree = static_cast<CTreeCtrl*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT_TREE));
        selectedAtStart = tree->GetItemText(tree->GetSelectedItem());
        for (HTREEITEM h = tree->GetRootItem(); h; h = tree->GetNextSiblingItem(h))
            top.push_back(tree->GetItemText(h));
        HTREEITEM group = tree->GetRootItem();
        // The group is found by its label, since its place among the roots differs from the order
        // in which the layouts were added.
        while (group && tree->GetItemText(group) != "Pedigrees")
            group = tree->GetNextSiblingItem(group);
        ASSERT_NE(group, nullptr);
        for (HTREEITEM h = tree->GetChildItem(group); h; h = tree->GetNextSiblingItem(h))
            if (tree->GetItemText(h).Find("Four") >= 0)
                tree->SelectItem(h);
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    CFormTemplateDlg dlg(m_doc.reg, tmpl, "", -1, TRUE, nullptr, IDD_FORM_TEMPLATE_TREE_WIZARD);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(selectedAtStart, "Plain");  // the default layout
    // The roots come out in alphabetical order although "Plain" was added first; being the
    // default, it is selected all the same.
    EXPECT_EQ(top, (std::vector<CString>{"Pedigrees", "Plain"}));
    // The choice carries the layout's whole name, group included, although the tree splits it over
    // two levels.
    EXPECT_EQ(dlg.m_ctrls.m_pData->m_strLayout, "Pedigrees - Four");
}

// A kind with text templates only: the wizard opens on "Text Form", with "Document Form" and
// "HTML Form" and their descriptions disabled.
TEST_F(NewFormWizardTest, AKindWithoutDocumentTemplatesOpensOnTextForms)
{
    // Built once and never deleted, so it stays valid for the register that is given a pointer to
    // it.
    static CEntConfig* config = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Vet Visit";
        c->m_strPluralName = "Vet Visits";
        c->AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->BuildIndexes();
        auto* only = new CTestFormTemplate(FORMTYPE_TEXT, 50, "Visit Notes");
        only->m_layoutsToAdd = {{"Plain", -1, 1}};
        c->AddFormTemplate(only);
        return c;
    }();
    CRegDoc doc;
    doc.SetSettings(new CRegDocSettings);
    auto* reg = new CReg;
    reg->Init(&doc, config);
    for (int k = 0; k < CReg::nListManagers; ++k)
        reg->AddListManager(new CConfigObjectMapMgr);
    // The sheet only gets pointers to these maps, so they are declared before it and outlive it.
    CNamedStringMap definitions[FORMTYPE_COUNT];
    CNamedIntMap numbers[FORMTYPE_COUNT];
    CNewUserFormSheet sheet(nullptr);
    sheet.m_pReg = reg;
    for (int type = 0; type < FORMTYPE_COUNT; ++type) {
        sheet.m_maps.definitions[type] = &definitions[type];
        sheet.m_maps.numbers[type] = &numbers[type];
    }
    std::vector<BOOL> enabled;
    UINT textChecked = BST_UNCHECKED;
    DialogSteps steps({[&](CWnd& w) {
        auto& sheetWnd = dynamic_cast<CPropertySheet&>(w);
        CWnd& page = *sheetWnd.GetActivePage();
        // Each radio button is followed by its note, so the results read in pairs: document off,
        // text on, HTML off.
        for (const int id : {IDC_NEW_FORM_DOCUMENT, IDC_NEW_FORM_DOCUMENT_NOTE, IDC_NEW_FORM_TEXT,
                             IDC_NEW_FORM_TEXT_NOTE, IDC_NEW_FORM_HTML, IDC_NEW_FORM_HTML_NOTE})
            enabled.push_back(page.GetDlgItem(id)->IsWindowEnabled());
        textChecked = page.IsDlgButtonChecked(IDC_NEW_FORM_TEXT);
        sheetWnd.PressButton(PSBTN_CANCEL);
    }});
    EXPECT_NE(sheet.DoModal(), IDOK);
    EXPECT_EQ(enabled, (std::vector<BOOL>{FALSE, FALSE, TRUE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(textChecked, UINT(BST_CHECKED));
    // The sheet was cancelled and no radio button was clicked, so the type must have been set when
    // the wizard opened.
    EXPECT_EQ(sheet.m_nFormType, FORMTYPE_TEXT);
}
