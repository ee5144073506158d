// The Own Users dialog worked as a user works it: names added, reordered and replaced, an empty
// name refused, a typed name offered on OK, and the stored names marking their contacts.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/OwnUsersDialog.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/window/OwnUsersDlg.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {
// Drives the Own Users dialog through its real controls: the helpers press buttons, fill the name
// boxes and reach the list box, and both tests script a dialog run with them before the modal call
// starts. The first test reads the result from the dialog object, the second from the stored names
// and a contact record. The stored names outlive a test, so the fixture empties them afterwards.
void Click(CWnd& d, int nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, nID));
}
void Type(CWnd& d, LPCTSTR title, LPCTSTR forenames, LPCTSTR surname)
{
    // All three boxes are overwritten, so an empty string clears what an earlier entry left.
    d.SetDlgItemText(IDC_OWN_USERS_TITLE, title);
    d.SetDlgItemText(IDC_OWN_USERS_FORENAMES, forenames);
    d.SetDlgItemText(IDC_OWN_USERS_SURNAME, surname);
}
CListBox& List(CWnd& d)
{
    // The cast is unchecked and the pointer is used at once, so the dialog must already have its
    // controls.
    return *static_cast<CListBox*>(d.GetDlgItem(IDC_OWN_USERS_LIST));
}

class OwnUsersDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void TearDown() override { SetOwnUsers({}); }
};
}  // namespace

TEST_F(OwnUsersDlgTest, NamesAreAddedOrderedAndReplaced)
{
    CScripted<COwnUsersDlg> dlg;
    // Answers are used in order: IDOK for the refused empty name, IDYES for the name offered at
    // OK.
    CMessageBoxScript script({IDOK, IDYES});
    dlg.script = [](auto& d) {
        Type(d, "", "", "");
        Click(d, IDC_OWN_USERS_ADD);  // no name: refused
        Type(d, "Mrs", "Jane", "Ashworth");
        Click(d, IDC_OWN_USERS_ADD);
        Type(d, "", "", "Ashworth Stud");
        Click(d, IDC_OWN_USERS_ADD);
        EXPECT_EQ(List(d).GetCount(), 2);
        // Up moves the row just added, from 1 to 0, which leaves Mrs Ashworth at 1.
        Click(d, IDC_OWN_USERS_UP);  // the stud becomes the owner
        CString first;
        List(d).GetText(0, first);
        EXPECT_EQ(first, "Ashworth Stud");
        List(d).SetCurSel(1);
        // SetCurSel sends no LBN_SELCHANGE itself, so the dialog has to be told by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OWN_USERS_LIST, LBN_SELCHANGE),
                      LPARAM(d.GetDlgItem(IDC_OWN_USERS_LIST)->m_hWnd));
        CString forenames;
        d.GetDlgItemText(IDC_OWN_USERS_FORENAMES, forenames);
        EXPECT_EQ(forenames, "Jane");
        d.SetDlgItemText(IDC_OWN_USERS_FORENAMES, "Jane Mary");
        Click(d, IDC_OWN_USERS_REPLACE);
        // A name typed with nothing selected is offered when OK is pressed.
        List(d).SetCurSel(-1);
        Type(d, "Mr", "Tom", "Ashworth");
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(script.GetPendingCount(), 0u);
    ASSERT_EQ(dlg.m_users.size(), 3u);
    EXPECT_EQ(dlg.m_users[0].surname, "Ashworth Stud");
    EXPECT_EQ(dlg.m_users[1].forenames, "Jane Mary");
    EXPECT_EQ(dlg.m_users[2].title, "Mr");
}

TEST_F(OwnUsersDlgTest, StoredNamesMarkTheirContacts)
{
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    CReg& contacts = *doc.GetReg(breg_contacts);
    int jane = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc);
        CEnt* p = contacts.NewEnt();
        p->SetTextFieldVal(c_str_title, "Mrs");
        p->SetTextFieldVal(c_str_forename, "Jane");
        p->SetTextFieldVal(c_str_surname, "Ashworth");
        contacts.AddNewEnt(p);
        jane = p->GetEntryNo();
        batch.Commit();
    }
    // Queued before ConfigureOwnUsers, which returns once the dialog has closed.
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        // The case differs from the contact's, so the flag checked below shows that matching
        // ignores case.
        Type(d, "mrs", "jane", "ASHWORTH");
        Click(d, IDC_OWN_USERS_ADD);
        Click(d, IDOK);
    });
    ConfigureOwnUsers(&doc);
    ASSERT_EQ(GetOwnUsers().size(), 1u);
    CEnt& c = *contacts.GetEnt(jane);
    EXPECT_TRUE(!c.IsFieldEmpty(c_flag_islicenceduser) && c.GetBOOLFieldVal(c_flag_islicenceduser));
}
