// Organising the user's forms: duplicating and renaming with their name checks, deleting,
// the properties that only the forms can show, the buttons' rules, and what the register
// takes back.
#include "platform/base/MessageBox.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/RecordViewDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/GetTextDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Runs the dialog on two forms, a document and an HTML one, placed straight in its own maps, so
// most tests need nothing from the register. A test's script works the main dialog, while queued
// Name steps answer the name dialogs that its clicks open. The maps are read after DoModal, since
// the dialog edits a list of its own and OK writes that back.
class UserFormsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A form's definition and id lie in two maps under the same name, so both must be set
        // together.
        m_dlg.m_definitions[CUserFormsDlg::kindDocument].SetAt("Pedigree", "doc-def");
        m_dlg.m_ids[CUserFormsDlg::kindDocument].SetAt("Pedigree", 7);
        m_dlg.m_definitions[CUserFormsDlg::kindHtml].SetAt("Web page", "html-def");
        m_dlg.m_ids[CUserFormsDlg::kindHtml].SetAt("Web page", 9);
    }
    // The services are static, so a lambda left here would reach later tests with references to
    // locals that are gone.
    void TearDown() override { CUserFormsDlg::Services() = CUserFormServices(); }

    // The name dialog's step: checks what it proposes, then gives a name (or cancels).
    static CDialogSteps::Step Name(const char* proposed, const char* answer)
    {
        // Only the pointers are copied into the step, so the texts must outlive it. A null answer
        // stands for Cancel, while the proposed text is compared in either case.
        return [=](CMyDialog& d) {
            EXPECT_EQ(dynamic_cast<CGetTextDlg&>(d).GetText(), proposed);
            if (!answer) {
                AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
                return;
            }
            TypeInto(d, IDC_GET_TEXT_EDIT, answer);
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        };
    }

    // Selects a line as a user does, by clicking it.
    static void Pick(CScripted<CUserFormsDlg>& d, int nLine)
    {
        // A click lets the dialog react to the selection and set its buttons; SetCurSel sends no
        // notification, so it would leave them as they were.
        CRect rect;
        d.m_list.GetItemRect(nLine, &rect);
        AfxSimulateClick(d.m_list.GetSafeHwnd(), rect.CenterPoint());
    }
    static BOOL Enabled(CScripted<CUserFormsDlg>& d, int nID) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, nID)); }

    CNamedRecordsDoc m_doc;
    // Built on the register of m_doc, so it must stay declared after it.
    CScripted<CUserFormsDlg> m_dlg{&m_doc.Reg()};
};

}  // namespace

// Makes three duplicates with five name dialogs. The first is accepted; the second meets a taken
// name and is then cancelled; the third tries the HTML form's name, is offered that refused name
// again and ends as "Show & tell". Names must therefore be unique across the kinds, not just
// within one.
TEST_F(UserFormsDlgTest, DuplicateProposesACopyAndRefusesATakenName)
{
    CMessageBoxScript boxes;
    boxes.Answer(IDOK);
    CDialogSteps steps;
    steps.Add(Name("Copy of Pedigree", "Copy of Pedigree"));
    steps.Add(Name("Copy of Pedigree", "Copy of Pedigree"));  // taken now
    steps.Add(Name("Copy of Pedigree", nullptr));
    steps.Add(Name("Copy of Pedigree", "Web page"));  // an HTML form's name
    steps.Add(Name("Web page", "Show & tell"));
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        ASSERT_EQ(d.GetEltCount(), 2);
        EXPECT_EQ(d.GetSelectedElt()->m_strName, "Pedigree");
        // Without the forms no new form can be made.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_USER_FORMS_NEW)));
        d.ClickItem(IDC_USER_FORMS_DUPLICATE);
        EXPECT_EQ(d.GetSelectedElt()->m_strName, "Copy of Pedigree");
        d.m_list.SetCurSel(0);
        d.ClickItem(IDC_USER_FORMS_DUPLICATE);
        d.m_list.SetCurSel(0);
        d.ClickItem(IDC_USER_FORMS_DUPLICATE);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(steps.GetDoneCount(), 5u);
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "There is already a form named 'Copy of Pedigree'.\n\nPlease choose a "
                                        "different name.");
    EXPECT_EQ(boxes.GetAsked()[1].text, "There is already a form named 'Web page'.\n\nPlease choose a "
                                        "different name.");
    CString definition;
    EXPECT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Show & tell", definition));
    ASSERT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Copy of Pedigree", definition));
    EXPECT_EQ(definition, "doc-def");
    // The copy selected last has the kind of its original.
    EXPECT_EQ(m_dlg.m_nSelectedKind, CUserFormsDlg::kindDocument);
}

TEST_F(UserFormsDlgTest, RenameToItsOwnNameIsQuietAndCancelKeepsTheMaps)
{
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add(Name("Pedigree", "Pedigree"));
    steps.Add(Name("Pedigree", "Show card"));
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        d.m_list.SetCurSel(0);
        // A form's own name does not count as taken, so this passes without a message box.
        d.ClickItem(IDC_USER_FORMS_RENAME);
        EXPECT_EQ(d.GetElt(0)->m_strName, "Pedigree");
        d.ClickItem(IDC_USER_FORMS_RENAME);
        EXPECT_EQ(d.GetElt(0)->m_strName, "Show card");
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(boxes.GetAsked().empty());
    CString definition;
    // The rename lived in the dialog's list only; Cancel leaves the maps with the old name.
    EXPECT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Pedigree", definition));
}

TEST_F(UserFormsDlgTest, DeleteSelectsTheNewLastAndPropertiesGoToTheForms)
{
    int calls = 0;
    // Takes the place of the form editor: it changes the definition and id through its references,
    // and TRUE tells the dialog to keep them.
    CUserFormsDlg::Services().editProperties = [&](CWnd*, CReg&, int nKind, CString& definition, int& nId) {
        ++calls;
        EXPECT_EQ(nKind, CUserFormsDlg::kindDocument);
        definition = "edited";
        nId = 12;
        return TRUE;
    };
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        Pick(d, 1);  // the HTML form: nothing happens
        d.ClickItem(IDC_USER_FORMS_PROPERTIES);
        EXPECT_EQ(calls, 0);
        Pick(d, 0);
        d.ClickItem(IDC_USER_FORMS_PROPERTIES);
        EXPECT_EQ(calls, 1);
        Pick(d, 1);
        d.ClickItem(IDC_USER_FORMS_DELETE);
        EXPECT_EQ(d.GetEltCount(), 1);
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_definitions[CUserFormsDlg::kindHtml].GetCount(), 0);
    CString definition;
    int nId = 0;
    // OK wrote both edited values back under the unchanged name.
    ASSERT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Pedigree", definition));
    ASSERT_TRUE(m_dlg.m_ids[CUserFormsDlg::kindDocument].Lookup("Pedigree", nId));
    EXPECT_EQ(definition, "edited");
    EXPECT_EQ(nId, 12);
}

TEST_F(UserFormsDlgTest, ButtonsFollowTheirRulesAndTheShownFormIsPreselected)
{
    m_dlg.m_definitions[CUserFormsDlg::kindText].SetAt("Card", "text-def");
    // Kind and name together pick the form to be selected at the start.
    m_dlg.m_nPreselectKind = CUserFormsDlg::kindHtml;
    m_dlg.m_strPreselectName = "Web page";
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        ASSERT_EQ(d.GetEltCount(), 3);
        CString line;
        d.m_list.GetText(1, line);
        EXPECT_EQ(line, "Card [text]");
        d.m_list.GetText(2, line);
        EXPECT_EQ(line, "Web page [html]");
        EXPECT_EQ(d.m_list.GetCurSel(), 2);
        // Properties are off for the HTML form, and deleting is off once a single form is left.
        // The -1 case must come last because it empties the list that the others click in.
        struct {
            int line;  // -1: after deleting down to one form
            BOOL properties, del;
        } const cases[] = {{2, FALSE, TRUE}, {1, TRUE, TRUE}, {0, TRUE, TRUE}, {-1, TRUE, FALSE}};
        for (const auto& c : cases) {
            if (c.line >= 0)
                Pick(d, c.line);
            else
                while (d.GetEltCount() > 1) {
                    Pick(d, 1);
                    d.ClickItem(IDC_USER_FORMS_DELETE);
                }
            EXPECT_EQ(Enabled(d, IDC_USER_FORMS_PROPERTIES), c.properties) << c.line;
            EXPECT_EQ(Enabled(d, IDC_USER_FORMS_DELETE), c.del) << c.line;
            EXPECT_TRUE(Enabled(d, IDC_USER_FORMS_DUPLICATE));
            EXPECT_TRUE(Enabled(d, IDC_USER_FORMS_PREVIEW_MENU));
            // New forms come from the forms, which are not installed here.
            EXPECT_FALSE(Enabled(d, IDC_USER_FORMS_NEW));
        }
        // The last form stays, though the command is sent.
        d.SendMessage(WM_COMMAND, IDC_USER_FORMS_DELETE);
        // A sent command reaches the handler even when its button is disabled, so the rule has to
        // hold there as well.
        EXPECT_EQ(d.GetEltCount(), 1);
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
}

// Opens the dialog on the register twice: OK without a change must leave the document unmodified,
// and a duplicate must be taken over. In both runs the dialog shows the built-in text, while the
// register keeps only an empty one for it.
TEST_F(UserFormsDlgTest, TheRegisterTakesOnlyChangesAndBuiltInFormsStayLinked)
{
    // The record kind's built-in document form "Pedigree".
    static const LPCTSTR names[] = {"Pedigree", nullptr};
    static const LPCTSTR definitions[] = {"built-in", nullptr};
    static const int kinds[] = {0, 0};
    CEntConfig& config = *m_doc.Reg().GetConfig();
    config.SetKindPointers(names, definitions, nullptr, kinds, names, nullptr);
    CConfigObjectMapMgr& forms = *m_doc.Reg().GetUserFormMapMgr(CUserFormsDlg::kindDocument);
    forms.m_definitions.SetAt("Pedigree", "");  // stands for the built-in text
    // Builds the hierarchy beforehand, so that an empty one after a run can only come from the
    // change taken in.
    m_doc.Reg().GetFormHierarchy();

    struct {
        bool duplicate;
        BOOL taken;
    } const runs[] = {{false, FALSE}, {true, TRUE}};
    for (const auto& run : runs) {
        // Cleared for each run, so the flag tells of that run alone.
        m_doc.SetModifiedFlag(FALSE);
        CMessageBoxScript boxes;
        CDialogSteps steps;
        steps.Add(Name("Copy of Pedigree", "Copy of Pedigree"));
        // A new dialog filled from the register, as m_dlg already holds the forms of SetUp.
        CScripted<CUserFormsDlg> dlg(&m_doc.Reg());
        dlg.CopyFromReg();
        dlg.script = [&](CScripted<CUserFormsDlg>& d) {
            ASSERT_EQ(d.GetEltCount(), 1);
            EXPECT_EQ(d.GetElt(0)->m_strDefinition, "built-in");
            if (run.duplicate)
                d.ClickItem(IDC_USER_FORMS_DUPLICATE);
            d.ClickItem(IDOK);
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.TakeIntoReg(TRUE), run.taken);
        EXPECT_EQ(m_doc.IsModified(), run.taken);
        // Taking a change in empties the hierarchy; a run without changes keeps it.
        EXPECT_EQ(m_doc.Reg().m_formHierarchy.GetNodeCount() == 0, bool(run.taken));
    }
    CString definition;
    ASSERT_TRUE(forms.m_definitions.Lookup("Pedigree", definition));
    // The built-in form is stored as empty again, not as the text shown, and so stays linked. Its
    // copy has a name of its own and needs the full definition.
    EXPECT_EQ(definition, "");
    ASSERT_TRUE(forms.m_definitions.Lookup("Copy of Pedigree", definition));
    EXPECT_EQ(definition, "built-in");
    // Undoes the SetKindPointers call above, leaving the configuration without built-in forms.
    config.SetKindPointers(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(UserFormsDlgTest, PreviewMenuShowsTheFormsAsListedNowWithTheirEntriesEnabled)
{
    std::vector<CString> texts;
    // Notes the entries of the popup menu and returns 0, so no command is chosen. A greyed entry
    // gets a suffix, which lets one comparison check both the names and their state.
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) -> UINT {
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            CString text;
            pMenu->GetMenuString(UINT(i), text, MF_BYPOSITION);
            if (pMenu->GetMenuState(UINT(i), MF_BYPOSITION) & MF_GRAYED)
                text += " (greyed)";
            texts.push_back(text);
        }
        return 0;
    });
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        Pick(d, 0);
        // "Pedigree" is still in the maps, so a menu built from them would list it.
        d.ClickItem(IDC_USER_FORMS_DELETE);  // not yet taken into any map
        d.ClickItem(IDC_USER_FORMS_PREVIEW_MENU);
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    // The hook refers to the local texts, so the former one must be back before the test ends.
    AfxSetPopupMenuHook(before);
    EXPECT_EQ(texts, std::vector<CString>{"Web page"});
}
