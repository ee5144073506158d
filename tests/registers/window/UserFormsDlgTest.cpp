// Organising the user's forms: duplicating and renaming with their name checks, deleting,
// the properties that only the forms can show, and what the caller reads back.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/RecordViewDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "registers/window/UserFormsDlg.h"

#include "ui/GetTextDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

class UserFormsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dlg.m_definitions[CUserFormsDlg::kindDocument].SetAt("Pedigree", "doc-def");
        m_dlg.m_ids[CUserFormsDlg::kindDocument].SetAt("Pedigree", 7);
        m_dlg.m_definitions[CUserFormsDlg::kindHtml].SetAt("Web page", "html-def");
        m_dlg.m_ids[CUserFormsDlg::kindHtml].SetAt("Web page", 9);
    }
    void TearDown() override { CUserFormsDlg::Services() = CUserFormServices(); }

    // The name dialog's step: checks what it proposes, then gives a name (or cancels).
    static CDialogSteps::Step Name(const char* proposed, const char* answer)
    {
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

    CNamedRecordsDoc m_doc;
    CScripted<CUserFormsDlg> m_dlg{&m_doc.Reg()};
};

}  // namespace

TEST_F(UserFormsDlgTest, DuplicateProposesACopyAndRefusesATakenName)
{
    CMessageBoxScript boxes;
    boxes.Answer(IDOK);
    CDialogSteps steps;
    steps.Add(Name("Copy of Pedigree", "Copy of Pedigree"));
    steps.Add(Name("Copy of Pedigree", "Copy of Pedigree"));  // taken now
    steps.Add(Name("Copy of Pedigree", nullptr));
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        ASSERT_EQ(d.GetEltCount(), 2);
        EXPECT_EQ(d.GetSelectedElt()->m_strName, "Pedigree");
        // Without the forms no new form can be made.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_USER_FORMS_NEW)));
        d.ClickItem(IDC_USER_FORMS_DUPLICATE);
        EXPECT_EQ(d.GetSelectedElt()->m_strName, "Copy of Pedigree");
        d.m_list.SetCurSel(0);
        d.ClickItem(IDC_USER_FORMS_DUPLICATE);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "There is already a form named 'Copy of Pedigree'.\n\nPlease choose a "
                                        "different name.");
    CString definition;
    ASSERT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Copy of Pedigree", definition));
    EXPECT_EQ(definition, "doc-def");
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
    EXPECT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Pedigree", definition));
}

TEST_F(UserFormsDlgTest, DeleteSelectsTheNewLastAndPropertiesGoToTheForms)
{
    int calls = 0;
    CUserFormsDlg::Services().editProperties = [&](CWnd*, CReg&, int nKind, CString& definition, int& nId) {
        ++calls;
        EXPECT_EQ(nKind, CUserFormsDlg::kindDocument);
        definition = "edited";
        nId = 12;
        return TRUE;
    };
    m_dlg.script = [&](CScripted<CUserFormsDlg>& d) {
        d.m_list.SetCurSel(1);  // the HTML form: nothing happens
        d.ClickItem(IDC_USER_FORMS_PROPERTIES);
        EXPECT_EQ(calls, 0);
        d.m_list.SetCurSel(0);
        d.ClickItem(IDC_USER_FORMS_PROPERTIES);
        EXPECT_EQ(calls, 1);
        d.m_list.SetCurSel(1);
        d.ClickItem(IDC_USER_FORMS_DELETE);
        EXPECT_EQ(d.GetEltCount(), 1);
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_definitions[CUserFormsDlg::kindHtml].GetCount(), 0);
    CString definition;
    int nId = 0;
    ASSERT_TRUE(m_dlg.m_definitions[CUserFormsDlg::kindDocument].Lookup("Pedigree", definition));
    ASSERT_TRUE(m_dlg.m_ids[CUserFormsDlg::kindDocument].Lookup("Pedigree", nId));
    EXPECT_EQ(definition, "edited");
    EXPECT_EQ(nId, 12);
}
