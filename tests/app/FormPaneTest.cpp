// The main window's two panes with a database open: the record-kind pane remembers the kind
// shown and keeps a split per kind; the form pane's Display button, its caption and the Form
// menu's New Form and Organise Forms, with and without the forms installed.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/ToolBar.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/docforms/ids/DocForms.h"
#include "resources/forms/ids/FormsDialogs.h"
#include "resources/registers/ids/RecordViewDialogs.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/RecentlyUsedItems.h"

#include "database/EntConfig.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "registers/FormHierarchy.h"
#include "registers/Reg.h"
#include "registers/window/EntViewManager.h"
#include "registers/window/RegView.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/Cmd.h"
#include "ui/MyDialog.h"
#include "ui/controls/MyMenu.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/window/PvDocViewManager.h"
#include "breeding/document/window/PvDocument.h"
#include "forms/DocForm.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormView.h"
#include "forms/window/DocFormWnd.h"
#include "forms/window/EntFormView.h"

#include "app/frame/MainFrame.h"

#include "tests/forms/support/TestForms.h"

#include "StartupFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class FormPaneTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        NoTip();
        MakeDatabaseFile(m_path);
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void Open()
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start({m_path, "-disablecheck"}));
        // The opening's last steps are posted.
        for (int i = 0; i < 5; ++i)
            AfxPumpMessages();
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_kinds = dynamic_cast<CPvDocViewManager*>(m_frame->GetRegViewManager());
        m_forms = dynamic_cast<CEntViewManager*>(m_frame->GetSplitter().GetPane(0, 1));
        ASSERT_NE(m_kinds, nullptr);
        ASSERT_NE(m_forms, nullptr);
        ASSERT_GE(m_kinds->GetCount(), 3);
        // The pane's tests work with the forms they add: the sample forms that the kinds'
        // templates give a database are set aside.
        for (int r = 0; r < Doc().GetRegCount(); ++r) {
            CReg& reg = *Doc().GetReg(r);
            for (int type = 0; type < 3; ++type) {
                reg.GetUserFormMapMgr(type)->m_definitions.RemoveAll();
                reg.GetUserFormMapMgr(type)->m_ids.RemoveAll();
            }
            reg.m_formHierarchy.RemoveAll();
        }
        Doc().SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        CUserFormsDlg::Services() = CUserFormServices();
        CRegDocViewManager::DesignModeHooks() = CRegDocViewManager::CDesignModeHooks();
        StartupTest::TearDown();
    }

    CPvDoc& Doc() { return GetOpenPvDocument()->GetPvDoc(); }
    int LeftWidth()
    {
        int cur = 0, cxMin = 0;
        m_frame->GetSplitter().GetColumnInfo(0, cur, cxMin);
        return cur;
    }
    void SetLeftWidth(int width)
    {
        m_frame->GetSplitter().SetColumnInfo(0, width, 20);
        m_frame->GetSplitter().RecalcLayout();
    }
    int StoredWidth(int kind)
    {
        CString name;
        name.Format("SplitterPosition%d", kind);
        return int(m_app->GetProfileInt(MAIN_FRAME_STATE_SECTION, name, -1));
    }
    // The register shown, with document forms of these names.
    CReg& RegWithForms(std::initializer_list<const char*> names)
    {
        CReg& reg = *m_forms->GetReg();
        for (const char* name : names)
            reg.GetUserFormMapMgr(0)->m_definitions.SetAt(name, CString("definition of ") + name);
        reg.m_formHierarchy.RemoveAll();
        return reg;
    }
    // Adds a record to the register (with a main index when it has none yet) and selects it;
    // false when it cannot be selected.
    bool SelectNewRecord(CReg& reg)
    {
        CEnt* pEnt = reg.NewEnt();
        const int entry = pEnt->GetEntryNo();
        reg.AddNewEnt(pEnt);
        if (!reg.FindIndex("")) {
            auto* pMain = new CRegIndex(&reg);
            pMain->m_matchData.m_nMode = 1;
            reg.AddIndex(pMain, 1);
            pMain->Rebuild();
        }
        return Doc().GotoEnt(&reg, nullptr, entry);
    }
    // The texts of the menu's entries ("-" for a separator, "*" before a checked one, a
    // submenu's after its own, each after a "/").
    static std::vector<CString> MenuTexts(CMenu* pMenu)
    {
        std::vector<CString> texts;
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            CString text;
            pMenu->GetMenuString(UINT(i), text, MF_BYPOSITION);
            if (pMenu->GetMenuState(UINT(i), MF_BYPOSITION) & MF_SEPARATOR)
                text = "-";
            else if (pMenu->GetMenuState(UINT(i), MF_BYPOSITION) & MF_CHECKED)
                text = "*" + text;
            if (CMenu* sub = pMenu->GetSubMenu(i))
                for (const CString& inner : MenuTexts(sub))
                    text += "/" + inner;
            texts.push_back(text);
        }
        return texts;
    }
    // Clicks the Display button; the menu's texts, and the entry of the text chosen (none:
    // the menu is dismissed). The command the menu posts is carried out.
    std::vector<CString> ClickDisplay(const char* choose = nullptr)
    {
        std::vector<CString> texts;
        AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) -> UINT {
            texts = MenuTexts(pMenu);
            for (int i = 0; choose && i < pMenu->GetMenuItemCount(); ++i) {
                CString text;
                pMenu->GetMenuString(UINT(i), text, MF_BYPOSITION);
                if (text == choose)
                    return pMenu->GetMenuItemID(i);
            }
            return 0;
        });
        AfxSimulateClick(m_forms->GetDisplayButton().GetSafeHwnd());
        AfxSetPopupMenuHook(before);
        for (int i = 0; i < 5; ++i)
            AfxPumpMessages();
        return texts;
    }

    const CString m_path = JoinPath(getenv("TMPDIR"), "herd.vdb");
    CMainFrame* m_frame = nullptr;
    CPvDocViewManager* m_kinds = nullptr;
    CEntViewManager* m_forms = nullptr;
};

}  // namespace

TEST_F(FormPaneTest, EachRecordKindKeepsItsSplitAndTheKindLeftLastIsRemembered)
{
    EXPECT_EQ(m_kinds->m_strLabelText, " Work With:");
    EXPECT_EQ(m_kinds->GetToolTip().GetTipText(&m_kinds->GetCombo()),
              "Click here to switch between record types - e.g. to switch from cavies to contacts.");

    ASSERT_TRUE(m_kinds->SelectView(1));
    SetLeftWidth(230);
    ASSERT_TRUE(m_kinds->SelectView(0));
    EXPECT_EQ(Doc().GetPvSettings().m_nLastReg, 0);
    EXPECT_EQ(StoredWidth(1), 230);
    SetLeftWidth(170);
    ASSERT_TRUE(m_kinds->SelectView(2));
    EXPECT_EQ(StoredWidth(0), 170);
    SetLeftWidth(300);
    // Back on the first kind: its own width again.
    ASSERT_TRUE(m_kinds->SelectView(1));
    EXPECT_EQ(LeftWidth(), 230);
    EXPECT_EQ(Doc().GetPvSettings().m_nLastReg, 1);
    ASSERT_TRUE(m_kinds->SelectView(2));
    EXPECT_EQ(LeftWidth(), 300);
    SetLeftWidth(260);

    // Another database: the kind shown keeps its width, and the new one opens on its kind
    // (the animals) with that kind's width.
    const CString other = JoinPath(getenv("TMPDIR"), "other.vdb");
    MakeDatabaseFile(other);
    {
        CMessageBoxScript script;
        ASSERT_NE(m_app->OpenDocumentFile(other), nullptr);
        for (int i = 0; i < 5; ++i)
            AfxPumpMessages();
    }
    EXPECT_EQ(StoredWidth(2), 260);
    ASSERT_EQ(m_kinds->GetCurrentIndex(), 1);
    EXPECT_EQ(LeftWidth(), 230);
    ASSERT_TRUE(m_kinds->SelectView(2));
    SetLeftWidth(270);

    // Closing stores the width of the kind shown; the others stay as stored at their switch.
    m_frame->DestroyWindow();
    m_app->m_pMainWnd = nullptr;
    EXPECT_EQ(StoredWidth(2), 270);
    EXPECT_EQ(StoredWidth(1), 230);
    EXPECT_EQ(StoredWidth(0), 170);
}

TEST_F(FormPaneTest, TheKindShownLastComesBackAtTheNextOpening)
{
    // A new database opens on the animals.
    EXPECT_EQ(m_kinds->GetCurrentIndex(), CPvDocSettings::nDefaultReg);
    ASSERT_TRUE(m_kinds->SelectView(2));
    {
        CMessageBoxScript script;
        m_frame->SendMessage(WM_CLOSE);
    }
    Stop();
    ResetAll();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(m_kinds->GetCurrentIndex(), 2);
    EXPECT_EQ(m_kinds->GetCombo().GetCurSel(), 2);
}

TEST_F(FormPaneTest, TheDisplayButtonListsTheFormsAndShowsTheOneChosen)
{
    CReg& reg = RegWithForms({"Pedigree", "Show card", "Shows - Cups & rosettes"});
    m_forms->RefreshCaption();
    // The first form stands in until one is chosen; no record is selected yet.
    EXPECT_EQ(m_forms->GetCaption(), "Pedigree (no record to display)");

    std::vector<CString> texts = ClickDisplay("Show card");
    // A group of its own for forms named "<group> - <name>"; "&" is no mnemonic.
    EXPECT_EQ(texts, (std::vector<CString>{"*Pedigree", "Show card", "Shows/Shows - Cups && rosettes", "-",
                                           "New Form...", "Organise Forms..."}));
    EXPECT_EQ(m_forms->GetFormName(), "Show card");
    EXPECT_EQ(m_forms->GetCaption(), "Show card (no record to display)");
    EXPECT_EQ(Doc().GetSettings()->GetForm(reg.GetRegNo(), 0), "Show card");
    texts = ClickDisplay();
    EXPECT_EQ(texts[1], "*Show card");

    // A selected record takes the note away.
    ASSERT_TRUE(SelectNewRecord(reg));
    m_forms->RefreshCaption();
    EXPECT_EQ(m_forms->GetCaption(), "Show card");

    // While a form is designed the button only says so.
    CRegDocViewManager::DesignModeHooks().isDesigning = [] { return TRUE; };
    CMessageBoxScript boxes;
    EXPECT_TRUE(ClickDisplay("Pedigree").empty());
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "Forms button not available in Design Mode.");
    EXPECT_EQ(m_forms->GetFormName(), "Show card");
}

// A register with more forms than the ids kept for them: the forms past them are left out of
// the menu, and the commands whose ids they would take still reach their own handlers.
TEST_F(FormPaneTest, FormsPastTheFormIdsNeitherListNorTakeOtherCommands)
{
    const int nForms = FORM_HIERARCHY_LAST_COMMAND_ID - FORM_HIERARCHY_FIRST_ID + 200;
    CReg& reg = RegWithForms({});
    for (int i = 0; i < nForms; ++i) {
        CString name;
        name.Format("Form %04d", i);
        reg.GetUserFormMapMgr(0)->m_definitions.SetAt(name, "definition");
    }
    ASSERT_GT(FORM_HIERARCHY_FIRST_ID + nForms, ID_REGVIEW_EDIT_UPDATE_NOTES);

    int nEntries = 0;
    UINT nHighest = 0;
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) -> UINT {
        nEntries = pMenu->GetMenuItemCount();
        for (int i = 0; i < nEntries; ++i)
            nHighest = std::max(nHighest, pMenu->GetMenuItemID(i));
        return 0;
    });
    AfxSimulateClick(m_forms->GetDisplayButton().GetSafeHwnd());
    AfxSetPopupMenuHook(before);
    // The forms that fit, a separator, "New Form..." and "Organise Forms...".
    EXPECT_EQ(nEntries, FORM_HIERARCHY_LAST_COMMAND_ID - FORM_HIERARCHY_FIRST_ID + 1 + 3);
    EXPECT_EQ(nHighest, UINT(FORM_HIERARCHY_LAST_COMMAND_ID));

    const CString shown = m_forms->GetFormName();
    AFX_CMDHANDLERINFO info{};
    EXPECT_FALSE(m_forms->OnCmdMsg(ID_REGVIEW_EDIT_UPDATE_NOTES, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(m_forms->GetFormName(), shown);
}

TEST_F(FormPaneTest, NewFormMakesNothingWithoutTheFormsAndShowsTheNewFormWithThem)
{
    CReg& reg = RegWithForms({"Pedigree"});
    Doc().SetModifiedFlag(FALSE);
    // The program installs the forms at start-up (its start checks them); without them the
    // command makes nothing and tells of no missing part.
    CUserFormsDlg::Services() = CUserFormServices();
    CMessageBoxScript boxes;
    m_frame->SendMessage(WM_COMMAND, ID_ENTVIEW_NEW_USER_FORM);
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_FALSE(Doc().IsModified());

    CUserFormsDlg::Services().newForm = [](CWnd*, CReg&, CNamedStringMap*, CNamedIntMap*, int& nKind, CString& name,
                                           CString& definition, int& nId) {
        nKind = CUserFormsDlg::kindText;
        name = "Card";
        definition = "text card";
        nId = 4;
        return TRUE;
    };
    m_frame->SendMessage(WM_COMMAND, ID_ENTVIEW_NEW_USER_FORM);
    CString definition;
    ASSERT_TRUE(reg.GetUserFormMapMgr(1)->m_definitions.Lookup("Card", definition));
    EXPECT_EQ(definition, "text card");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(m_forms->GetFormKind(), CUserFormsDlg::kindText);
    EXPECT_EQ(m_forms->GetCurrentIndex(), CUserFormsDlg::kindText);
    EXPECT_EQ(m_forms->GetCaption(), "Card (no record to display)");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text,
              "To make further customisations to this form, select 'Form Properties' from the Form menu.");
    // The forms menu holds it now, in the order of the names whatever their types.
    const std::vector<CString> shown = ClickDisplay();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "*Card");
    EXPECT_EQ(shown[1], "Pedigree");
}

TEST_F(FormPaneTest, OrganiseFormsPreselectsTheShownFormAndShowsTheOneSelectedAfterOk)
{
    CReg& reg = RegWithForms({"Pedigree", "Show card"});
    m_forms->ShowForm(0, "Show card");
    Doc().SetModifiedFlag(FALSE);
    CString preselected;
    int runs = 0;
    auto before = SetMyDialogInitHook([&](CWnd& w) {
        auto* dlg = dynamic_cast<CUserFormsDlg*>(&w);
        if (!dlg)
            return;
        ++runs;
        preselected = dlg->GetSelectedElt() ? dlg->GetSelectedElt()->m_strName : CString();
        dlg->m_list.SetCurSel(0);
        AfxSimulateClick(::GetDlgItem(dlg->m_hWnd, IDOK));
    });
    m_frame->SendMessage(WM_COMMAND, ID_ENTVIEW_ORGANIZE_USER_FORMS);
    SetMyDialogInitHook(before);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(preselected, "Show card");
    // Nothing changed: the database is not marked, but the selected form is shown.
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(m_forms->GetFormName(), "Pedigree");
    EXPECT_EQ(reg.GetUserFormMapMgr(0)->m_definitions.GetCount(), 2);
}

TEST_F(FormPaneTest, FormTemplateLibrariesAreOfferedOnlyWhenTheyHoldATemplate)
{
    auto* view = dynamic_cast<CRegView*>(m_kinds->GetCurrentViewWnd());
    ASSERT_NE(view, nullptr);
    CReg& reg = *view->GetReg();
    const UINT ids[] = {ID_REGVIEW_ORGANIZE_DOC_FORM_TEMPLATES, ID_REGVIEW_ORGANIZE_TEXT_FORM_TEMPLATES,
                        ID_REGVIEW_ORGANIZE_HTML_FORM_TEMPLATES};
    for (int family = 0; family < 3; ++family)
        reg.GetSampleFormMapMgr(family)->m_definitions.RemoveAll();
    reg.GetSampleFormMapMgr(2)->m_definitions.SetAt("Web pedigree", "html template");
    for (int family = 0; family < 3; ++family)
        EXPECT_EQ(OfferedEnabled(view, ids[family]), family == 2) << family;
}

namespace {
// The Form menu of the main window's menu bar.
CMenu* FormMenu(CWnd& frame)
{
    CMenu* bar = frame.GetMenu();
    for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i) {
        CString text;
        bar->GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (text == "F&orm")
            return bar->GetSubMenu(i);
    }
    return nullptr;
}

// The menu brought up to date as when it opens: Form Properties' update rebuilds the list.
void UpdateFormMenu(CCmdTarget& target, CMenu& menu)
{
    CCmdUIState state;
    state.m_nID = ID_FORM_PROPERTIES;
    state.m_pMenu = &menu;
    target.OnCmdMsg(ID_FORM_PROPERTIES, CN_UPDATE_COMMAND_UI, &state, nullptr);
}
}  // namespace

TEST_F(FormPaneTest, TheFormMenuHoldsOneListOfTheFormsAfterManyUpdates)
{
    RegWithForms({"Pedigree", "Show - Card"});
    m_forms->ShowForm(0, "Pedigree");
    CMenu* menu = FormMenu(*m_frame);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 6; ++i)
        UpdateFormMenu(*m_forms, *menu);
    const std::vector<CString> texts = MenuTexts(menu);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Form &Properties...");
    EXPECT_EQ(texts[1], "-");
    EXPECT_EQ(texts[2], "*Pedigree");
    EXPECT_EQ(texts[3], "Show/Show - Card");  // a group lists its forms by their names
    EXPECT_EQ(texts[4], "-");
    EXPECT_EQ(texts[5], "&New Form...");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), CString("*Pedigree")), 1);
    // The list follows the forms: a deleted one goes at the next update.
    m_forms->GetReg()->GetUserFormMapMgr(0)->m_definitions.RemoveKey("Show - Card");
    m_forms->GetReg()->ResetFormHierarchy();
    UpdateFormMenu(*m_forms, *menu);
    EXPECT_EQ(MenuTexts(menu)[3], "-");
}

TEST_F(FormPaneTest, ADeletedCurrentFormFallsBackToTheFirstAndIsStored)
{
    CReg& reg = RegWithForms({"Pedigree", "Certificate"});
    m_forms->ShowForm(0, "Pedigree");
    reg.GetUserFormMapMgr(0)->m_definitions.RemoveKey("Pedigree");
    EXPECT_EQ(m_forms->GetFormName(), "Certificate");
    EXPECT_EQ(Doc().GetSettings()->GetForm(reg.GetRegNo(), 0), "Certificate");
}

TEST_F(FormPaneTest, TheDisplayedFormExportsAsADatabaseHoldingOnlyIt)
{
    CReg& reg = RegWithForms({"Pedigree", "Certificate"});
    m_forms->ShowForm(0, "Certificate");
    const CString path = JoinPath(getenv("TMPDIR"), "form.vdb");
    CString okText;
    AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() == CDialogDriver::FileSave) {
            okText = d.GetOkText();
            d.SetFileName(path);
            d.Click(IDOK);
        }
    });
    {
        CMessageBoxScript script({IDYES});
        m_frame->SendMessage(WM_COMMAND, ID_FORM_EXPORT_DISPLAYED);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("The 'Export Form' feature"), -1);
    }
    AfxSetDialogDriverHook(before);
    EXPECT_EQ(okText, "Export");
    CPvDoc exported;
    {
        CMessageBoxScript script;
        ASSERT_TRUE(exported.OnOpenDocument(path));
    }
    const CConfigObjectMapMgr* forms = exported.GetReg(reg.GetRegNo())->GetUserFormMapMgr(0);
    CString definition;
    EXPECT_TRUE(forms->m_definitions.Lookup("Certificate", definition));
    EXPECT_EQ(definition, "definition of Certificate");
    EXPECT_FALSE(forms->m_definitions.Lookup("Pedigree", definition));
    for (int r = 0; r < exported.GetRegCount(); ++r)
        EXPECT_EQ(exported.GetReg(r)->GetEntCount(), 0) << r;

    // Declining the question writes nothing.
    const CString other = JoinPath(getenv("TMPDIR"), "declined.vdb");
    CMessageBoxScript no({IDNO});
    m_frame->SendMessage(WM_COMMAND, ID_FORM_EXPORT_DISPLAYED);
    EXPECT_FALSE(FileExists(other));
}

TEST_F(FormPaneTest, NewFormThroughBothPagesAndTheTemplatesWizardShowsTheForm)
{
    CReg& reg = *m_forms->GetReg();
    // A text template of the tests' own for the kind shown, chosen among the kind's own (its
    // name is its own: the kind has a "Record Details" of its own).
    auto* details = new CTestFormTemplate(FORMTYPE_TEXT, 43, "Tested Layouts");
    details->m_layoutsToAdd = {{"Plain", -1, 1}, {"Fancy", 44, 1}};
    const_cast<CEntConfig*>(reg.GetConfig())->AddFormTemplate(details);
    Doc().SetModifiedFlag(FALSE);
    std::vector<std::function<void(CWnd&)>> steps = {
        [](CWnd& w) {
            auto& sheet = dynamic_cast<CPropertySheet&>(w);
            CWnd& page = *sheet.GetActivePage();
            // Text, not the document forms the kind also has.
            AfxSimulateClick(page.GetDlgItem(IDC_NEW_FORM_TEXT)->GetSafeHwnd());
            page.GetDlgItem(IDC_NEW_FORM_NAME)->SetWindowText("Pedigrees - Mine");
            sheet.PressButton(PSBTN_NEXT);
            // The test's template among the kind's own.
            auto* templates = static_cast<CListBox*>(sheet.GetActivePage()->GetDlgItem(IDC_NEW_FORM_TEMPLATES));
            ASSERT_NE(templates, nullptr);
            ASSERT_GE(templates->SelectString(-1, "Tested Layouts"), 0);
            sheet.PressButton(PSBTN_FINISH);
        },
        [](CWnd& w) {
            static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT))->SelectString(-1, "Fancy");
            w.SendMessage(WM_COMMAND, IDOK);
        }};
    size_t next = 0;
    auto hook = SetMyDialogInitHook([&](CWnd& w) {
        if (next < steps.size())
            steps[next++](w);
    });
    {
        CMessageBoxScript boxes;
        m_frame->SendMessage(WM_COMMAND, ID_ENTVIEW_NEW_USER_FORM);
    }
    SetMyDialogInitHook(hook);
    EXPECT_EQ(next, 2u);
    CString definition;
    ASSERT_TRUE(reg.GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.Lookup("Pedigrees - Mine", definition));
    CTestForm form(FORMTYPE_TEXT);
    ASSERT_TRUE(form.LoadFromString(definition));
    EXPECT_EQ(form.m_strText, "layout Fancy style -1");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(m_forms->GetFormKind(), FORMTYPE_TEXT);
    EXPECT_EQ(m_forms->GetFormName(), "Pedigrees - Mine");
    CMenu* menu = FormMenu(*m_frame);
    ASSERT_NE(menu, nullptr);
    UpdateFormMenu(*m_forms, *menu);
    const std::vector<CString> texts = MenuTexts(menu);
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString("Pedigrees/*Pedigrees - Mine")), texts.end());
}

TEST_F(FormPaneTest, TheMainWindowStaysWhileAFormIsDesigned)
{
    CRegDocViewManager::CDesignModeHooks& hooks = CRegDocViewManager::DesignModeHooks();
    const CRegDocViewManager::CDesignModeHooks saved = hooks;
    int reminders = 0;
    hooks.isDesigning = [] { return TRUE; };
    hooks.focusDesignWindow = [&] { ++reminders; };
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
    EXPECT_EQ(reminders, 1);
    hooks = saved;
}

// Organise Forms as a new user works it: New runs the New Form wizard and the template's
// wizard, and the new form is listed; Properties opens a document form's own properties,
// whose change reaches the register after OK.
TEST_F(FormPaneTest, OrganiseFormsNewAndPropertiesMakeAndChangeForms)
{
    CReg& reg = *m_forms->GetReg();
    auto* tested = new CTestFormTemplate(FORMTYPE_TEXT, 45, "Organiser Layouts");
    tested->m_layoutsToAdd = {{"Plain", -1, 1}, {"Fancy", 46, 1}};
    const_cast<CEntConfig*>(reg.GetConfig())->AddFormTemplate(tested);
    reg.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.SetAt("Certificate", CDocForm().SaveToString());
    reg.m_formHierarchy.RemoveAll();
    Doc().SetModifiedFlag(FALSE);

    std::vector<CString> listed;
    std::vector<std::function<void(CWnd&)>> steps;
    size_t next = 0;
    auto lines = [](CUserFormsDlg& dlg) {
        std::vector<CString> texts;
        for (int i = 0; i < dlg.m_list.GetCount(); ++i) {
            CString text;
            dlg.m_list.GetText(i, text);
            texts.push_back(text);
        }
        return texts;
    };
    steps = {
        // The organiser: New, then the document form's Properties, then OK.
        [&](CWnd& w) {
            auto& dlg = dynamic_cast<CUserFormsDlg&>(w);
            AfxSimulateClick(::GetDlgItem(dlg.m_hWnd, IDC_USER_FORMS_NEW));
            listed = lines(dlg);
            const auto found = std::find(listed.begin(), listed.end(), CString("Certificate"));
            ASSERT_NE(found, listed.end());
            CRect rect;
            dlg.m_list.GetItemRect(int(found - listed.begin()), &rect);
            AfxSimulateClick(dlg.m_list.GetSafeHwnd(), rect.CenterPoint());
            AfxSimulateClick(::GetDlgItem(dlg.m_hWnd, IDC_USER_FORMS_PROPERTIES));
            AfxSimulateClick(::GetDlgItem(dlg.m_hWnd, IDOK));
        },
        // The New Form wizard: a text form of the test's template.
        [](CWnd& w) {
            auto& sheet = dynamic_cast<CPropertySheet&>(w);
            CWnd& page = *sheet.GetActivePage();
            AfxSimulateClick(page.GetDlgItem(IDC_NEW_FORM_TEXT)->GetSafeHwnd());
            page.GetDlgItem(IDC_NEW_FORM_NAME)->SetWindowText("Shows - Entry Card");
            sheet.PressButton(PSBTN_NEXT);
            auto* templates = static_cast<CListBox*>(sheet.GetActivePage()->GetDlgItem(IDC_NEW_FORM_TEMPLATES));
            ASSERT_GE(templates->SelectString(-1, "Organiser Layouts"), 0);
            sheet.PressButton(PSBTN_FINISH);
        },
        // The template's wizard.
        [](CWnd& w) {
            static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_LAYOUT))->SelectString(-1, "Fancy");
            w.SendMessage(WM_COMMAND, IDOK);
        },
        // The document form's properties: a page border on the left.
        [&](CWnd& w) {
            auto& sheet = dynamic_cast<CPropertySheet&>(w);
            sheet.SetActivePage(2);
            CWnd& page = *sheet.GetActivePage();
            for (const auto& [id, check] : {std::pair{IDC_FRAME_STANDARD, FALSE}, std::pair{IDC_FRAME_CUSTOMISED, TRUE},
                                            std::pair{IDC_FRAME_LEFT, TRUE}}) {
                page.CheckDlgButton(id, check ? BST_CHECKED : BST_UNCHECKED);
                page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
            }
            sheet.PressButton(PSBTN_OK);
        }};
    auto hook = SetMyDialogInitHook([&](CWnd& w) {
        if (next < steps.size())
            steps[next++](w);
    });
    CMessageBoxScript boxes;
    m_frame->SendMessage(WM_COMMAND, ID_ENTVIEW_ORGANIZE_USER_FORMS);
    SetMyDialogInitHook(hook);
    EXPECT_EQ(next, steps.size());
    // The new form is listed beside the document form, marked as a text form.
    EXPECT_NE(std::find(listed.begin(), listed.end(), CString("Shows - Entry Card [text]")), listed.end());
    CString definition;
    ASSERT_TRUE(reg.GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.Lookup("Shows - Entry Card", definition));
    CTestForm made(FORMTYPE_TEXT);
    ASSERT_TRUE(made.LoadFromString(definition));
    EXPECT_EQ(made.m_strText, "layout Fancy style -1");
    int number = 0;
    EXPECT_TRUE(reg.GetUserFormMapMgr(FORMTYPE_TEXT)->m_ids.Lookup("Shows - Entry Card", number));
    EXPECT_EQ(number, 46);
    ASSERT_TRUE(reg.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup("Certificate", definition));
    CDocForm changed;
    ASSERT_TRUE(changed.LoadFromString(definition));
    EXPECT_EQ(changed.m_data.m_pageBorder.m_left, 1);
    EXPECT_TRUE(Doc().IsModified());
}

// Form Properties needs a displayed record and is not offered for HTML forms; Export is not
// offered while a form is designed.
TEST_F(FormPaneTest, FormPropertiesAndExportAreOfferedOnlyWhenTheyCanWork)
{
    CReg& reg = RegWithForms({"Pedigree"});
    reg.GetUserFormMapMgr(FORMTYPE_HTML)->m_definitions.SetAt("Web page", "html definition");
    reg.m_formHierarchy.RemoveAll();
    m_forms->ShowForm(FORMTYPE_DOCUMENT, "Pedigree");
    // No record is selected yet.
    EXPECT_FALSE(OfferedEnabled(m_forms, ID_FORM_PROPERTIES));
    EXPECT_TRUE(OfferedEnabled(m_forms, ID_FORM_EXPORT_DISPLAYED));
    ASSERT_TRUE(SelectNewRecord(reg));
    EXPECT_TRUE(OfferedEnabled(m_forms, ID_FORM_PROPERTIES));
    m_forms->ShowForm(FORMTYPE_HTML, "Web page");
    EXPECT_FALSE(OfferedEnabled(m_forms, ID_FORM_PROPERTIES));
    EXPECT_TRUE(OfferedEnabled(m_forms, ID_FORM_EXPORT_DISPLAYED));
    CRegDocViewManager::DesignModeHooks().isDesigning = [] { return TRUE; };
    EXPECT_FALSE(OfferedEnabled(m_forms, ID_FORM_EXPORT_DISPLAYED));
}

// The pane's views serve each record kind in turn: after a switch the view shows the forms and
// the record of the kind shown.
TEST_F(FormPaneTest, TheFormViewFollowsTheRecordKindShown)
{
    for (const int kind : {1, 0, 2, 1}) {
        ASSERT_TRUE(m_kinds->SelectView(kind));
        for (int i = 0; i < 3; ++i)
            AfxPumpMessages();
        m_forms->RefreshCaption();
        auto* view = dynamic_cast<CEntFormView*>(m_forms->GetCurrentViewWnd());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetReg(), m_forms->GetReg()) << kind;
        EXPECT_EQ(view->GetEnt(), m_forms->GetEnt()) << kind;
    }
}

// Design mode as a user works it from the menu bar: the first box is selected, Form › Box
// Properties... is offered for it, its new width is kept when design mode ends, and after the
// database is saved and opened again.
TEST_F(FormPaneTest, BoxPropertiesFromTheFormMenuChangesTheSelectedBoxAndTheChangeIsKept)
{
    CReg& reg = *m_forms->GetReg();
    const int regNo = reg.GetRegNo();
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    auto title = std::make_unique<CSimpleTextBox>("Title");
    title->m_simpleData.m_strText = "<Name>";
    ASSERT_TRUE(title->m_data.m_width.FromString("ap40%"));
    ASSERT_TRUE(title->m_data.m_height.FromString("aa1 in"));
    form.AddBox(std::move(title));
    reg.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.SetAt("Certificate", form.SaveToString());
    reg.m_formHierarchy.RemoveAll();
    ASSERT_TRUE(SelectNewRecord(reg));
    m_forms->ShowForm(FORMTYPE_DOCUMENT, "Certificate");
    m_frame->SendMessage(WM_COMMAND, ID_FORM_DESIGN_MODE);
    ASSERT_TRUE(DocFormDesignModeFlag);
    // The box clicked in the design window, which takes the focus.
    auto* view = dynamic_cast<CDocFormView*>(m_forms->GetCurrentViewWnd());
    ASSERT_NE(view, nullptr);
    CDocFormWnd& wnd = view->GetFormWnd();
    ASSERT_TRUE(wnd.EnsureLaidOut());
    AfxSimulateClick(wnd.GetSafeHwnd(), wnd.GetBoxClientRect(*wnd.GetForm().FindBox("Title")).CenterPoint());
    AfxPumpMessages();
    EXPECT_EQ(wnd.GetSelectedBox(), "Title");

    CMenu* menu = FormMenu(*m_frame);
    ASSERT_NE(menu, nullptr);
    AfxInitMenuPopup(m_frame->m_hWnd, menu->m_hMenu, 0);
    BOOL offered = FALSE, enabled = FALSE;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->GetMenuItemID(i) == ID_DOCFORM_BOX_PROPERTIES) {
            offered = TRUE;
            enabled = !(menu->GetMenuState(UINT(i), MF_BYPOSITION) & MF_GRAYED);
        }
    EXPECT_TRUE(offered);
    EXPECT_TRUE(enabled);

    CString caption;
    auto hook = SetMyDialogInitHook([&](CWnd& w) {
        auto* sheet = dynamic_cast<CPropertySheet*>(&w);
        if (!sheet)
            return;
        sheet->GetWindowText(caption);
        sheet->SetActivePage(0);
        sheet->GetActivePage()->GetDlgItem(IDC_BOX_WIDTH_PERCENT)->SetWindowText("60%");
        sheet->PressButton(PSBTN_OK);
    });
    {
        CMessageBoxScript script;
        m_frame->SendMessage(WM_COMMAND, ID_DOCFORM_BOX_PROPERTIES);
    }
    SetMyDialogInitHook(hook);
    EXPECT_EQ(caption, "Title Box Properties");
    {
        CMessageBoxScript keep({IDYES});
        m_frame->SendMessage(WM_COMMAND, ID_FORM_DESIGN_MODE);
    }
    EXPECT_FALSE(DocFormDesignModeFlag);
    {
        CMessageBoxScript save({IDYES});
        m_frame->SendMessage(WM_CLOSE);
    }
    Stop();
    ResetAll();
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start({m_path, "-disablecheck"}));
    }
    CString stored;
    ASSERT_TRUE(Doc().GetReg(regNo)->GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup("Certificate", stored));
    CDocForm kept;
    ASSERT_TRUE(kept.LoadFromString(stored));
    ASSERT_NE(kept.FindBox("Title"), nullptr);
    EXPECT_EQ(kept.FindBox("Title")->m_data.m_width.m_percent.ToString(), "60");
}

// Turning to an HTML form reminds the user, once the menu's command is over, that the page is
// shown as its raw HTML and how to see it in a browser; a document or text form says nothing.
TEST_F(FormPaneTest, ChoosingAnHtmlFormRemindsThatItShowsAsRawHtml)
{
    CReg& reg = RegWithForms({"Pedigree"});
    reg.GetUserFormMapMgr(1)->m_definitions.SetAt("Card", "text card");
    reg.GetUserFormMapMgr(2)->m_definitions.SetAt("Web page", "html page");
    reg.m_formHierarchy.RemoveAll();
    for (const char* name : {"Card", "Pedigree", "Web page"}) {
        CMessageBoxScript boxes;
        ClickDisplay(name);
        for (int i = 0; i < 10 && m_frame->GetDeferredMessageCount() > 0; ++i)
            AfxPumpMessages();
        EXPECT_EQ(m_forms->GetFormName(), CString(name));
        if (CString(name) != "Web page") {
            EXPECT_TRUE(boxes.GetAsked().empty()) << name;
            continue;
        }
        EXPECT_EQ(m_forms->GetFormKind(), CUserFormsDlg::kindHtml);
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(
            boxes.GetAsked()[0].text,
            "Please note that HTML forms are shown within Pedivar as the raw HTML text.\n\nTo see how an HTML form "
            "will appear in a browser, select 'HTML Preview' from the Form menu (or right-click over the "
            "displayed HTML).");
        EXPECT_TRUE(boxes.GetAsked()[0].bDontShowOffered);
    }
}

// The Print button's drop-down of recently printed forms opens below the tool-bar button, as Go
// Back's does, and a form whose id names a record kind carries that kind's Go to picture: for
// document forms and text forms alike. Dismissing it prints nothing.
TEST_F(FormPaneTest, ThePrintDropDownOpensBelowItsButtonWithTheGoToPictures)
{
    CReg& reg = *m_forms->GetReg();
    CDocForm docForm;
    docForm.m_data.SetPrinterConfigName("Default-Portrait");
    CTextForm textForm;
    textForm.m_strText = "Name: <Name>";
    const struct {
        int type;
        CString definition;
    } cases[] = {
        {FORMTYPE_DOCUMENT, docForm.SaveToString()},
        {FORMTYPE_TEXT, textForm.SaveToString()},
    };
    ASSERT_TRUE(SelectNewRecord(reg));
    CRegDocSettings& settings = *Doc().GetSettings();
    CMyToolBar& bar = m_frame->m_wndToolBar;
    const int index = bar.CommandToIndex(ID_FORM_PRINT);
    ASSERT_GE(index, 0);
    CRect button;
    bar.GetItemRect(index, &button);
    bar.ClientToScreen(&button);
    for (const auto& c : cases) {
        CConfigObjectMapMgr& forms = *reg.GetUserFormMapMgr(c.type);
        forms.m_definitions.SetAt("Card", c.definition);
        forms.m_definitions.SetAt("Letter", c.definition);
        forms.m_ids.SetAt("Card", 0);       // the contacts' kind number
        forms.m_ids.SetAt("Letter", 5000);  // no kind's
        reg.m_formHierarchy.RemoveAll();
        CRecentlyUsedItems& recent = c.type == FORMTYPE_DOCUMENT ? settings.GetMRUDocFormPrint(reg.GetRegNo())
                                                                 : settings.GetMRUTextFormPrint(reg.GetRegNo());
        recent.Add("Letter");
        recent.Add("Card");
        m_forms->ShowForm(c.type, "Card");
        auto* view = dynamic_cast<CEntFormView*>(m_forms->GetCurrentViewWnd());
        ASSERT_NE(view, nullptr) << c.type;
        view->UpdateWindow();  // laid out as it paints
        for (int i = 0; i < 3; ++i)
            AfxPumpMessages();

        std::vector<CString> texts;
        std::vector<UINT> pictures;  // the command whose picture an entry shows (0: none)
        AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) -> UINT {
            CMyMenu* menu = CMyMenu::FromHandle(pMenu->GetSafeHmenu());
            for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
                CString text;
                if (menu && menu->GetItem(i))
                    text = menu->GetItem(i)->m_strText;  // owner-drawn: the text is the item's
                else
                    pMenu->GetMenuString(UINT(i), text, MF_BYPOSITION);
                texts.push_back(text);
                const int command = menu && menu->GetItem(i) ? menu->GetItem(i)->m_nImageCommand : -1;
                pictures.push_back(command > 0 && GetCommandMenuPicture(UINT(command)) ? UINT(command) : 0);
            }
            // Kept to look at when PEDIVAR_TEST_PICTURES names a folder.
            if (const char* keep = getenv("PEDIVAR_TEST_PICTURES"); keep && c.type == FORMTYPE_TEXT)
                if (HBITMAP shot = AfxRenderPopupMenu(pMenu->GetSafeHmenu(), m_frame->m_hWnd)) {
                    CDib dib;
                    if (dib.FromBitmap(shot))
                        SavePictureFile(JoinPath(keep, "PrintDropDown.png"), EPictureFormat::Png, dib, nullptr, 90, 32);
                    ::DeleteObject(shot);
                }
            return 0;
        });
        CMessageBoxScript boxes;
        EXPECT_TRUE(bar.PressDropDown(ID_FORM_PRINT)) << c.type;
        AfxSetPopupMenuHook(before);
        EXPECT_TRUE(boxes.GetAsked().empty()) << c.type;
        EXPECT_EQ(texts, (std::vector<CString>{"Card", "Letter"})) << c.type;
        EXPECT_EQ(pictures, (std::vector<UINT>{ID_PVDOC_GOTO_CONTACTS, 0})) << c.type;
        CRect shown;
        ASSERT_TRUE(AfxGetLastPopupMenuRect(&shown)) << c.type;
        EXPECT_EQ(shown.left, button.left) << c.type;
        EXPECT_GE(shown.top, button.bottom) << c.type;
        EXPECT_LE(shown.top, button.bottom + 2) << c.type;
    }
}
