// A question box takes all input of the windows behind it until it is answered: keys pressed
// in the box or at the main window while the delete confirmation is up neither ask a second
// time nor open the record, and the record is deleted once.
#include "platform/base/FileSystem.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "database/window/RegDocViewManager.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"

#include "ui/MyDialog.h"

#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "app/frame/MainFrame.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

int AddContact(CPvDoc& doc, LPCTSTR surname)
{
    CReg& reg = *doc.GetReg(breg_contacts);
    CRegDocBatch batch(&doc);
    CEnt* p = reg.NewEnt();
    p->SetTextFieldVal(c_str_surname, surname);
    reg.AddNewEnt(p);
    const int n = p->GetEntryNo();
    batch.Commit();
    return n;
}

int CountSurname(CPvDoc& doc, LPCTSTR surname)
{
    CReg& reg = *doc.GetReg(breg_contacts);
    int count = 0;
    for (int n = 0; n < ENTRY_NONE; ++n)
        if (reg.IsEntAllocated(n) && reg.GetEnt(n)->GetTextOrDefault(c_str_surname, "") == surname)
            ++count;
    return count;
}

TEST_F(StartupTest, KeysUnderAnOpenDeleteConfirmationNeitherAskAgainNorOpenTheRecord)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "delete-twice.vdb");
    int contacts = 0;
    {
        CPvDoc doc;
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
        AddContact(doc, "Keeper");
        AddContact(doc, "Gone");
        contacts = doc.GetReg(breg_contacts)->GetEntCount();
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    ASSERT_TRUE(Start({path, "-disablecheck"}));
    for (int i = 0; i < 5; ++i)
        AfxPumpMessages();  // the start's own posted work: the register last shown is selected
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    ASSERT_TRUE(doc.ActivateRegView(breg_contacts));
    auto* pane = dynamic_cast<CRegDocViewManager*>(dynamic_cast<CMainFrame*>(m_app->m_pMainWnd)->GetRegViewManager());
    ASSERT_NE(pane, nullptr);
    auto* view = dynamic_cast<CRegView*>(pane->GetViewWnd(breg_contacts));
    ASSERT_NE(view, nullptr);
    CReg& reg = *doc.GetReg(breg_contacts);
    int gone = ENTRY_NONE;
    for (int n = 0; n < ENTRY_NONE; ++n)
        if (reg.IsEntAllocated(n) && reg.GetEnt(n)->GetTextOrDefault(c_str_surname, "") == "Gone")
            gone = n;
    // The user clicks the record's row, which makes the list the pane at work.
    CRegIndexColumnListWnd& rows = view->GetList();
    const HWND list = rows.GetSafeHwnd();
    int row = -1;
    for (int r = 0; r < rows.GetRowCount(); ++r)
        if (rows.GetRowEnt(r) == gone)
            row = r;
    ASSERT_NE(row, -1);
    AfxSimulateClick(list, rows.GetRowRect(row).CenterPoint());
    ASSERT_EQ(rows.GetSelectedEnt(), gone);

    // Any record window that opened would be counted and closed.
    std::vector<CString> opened;
    MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        CString title;
        w.GetWindowText(title);
        opened.push_back(title);
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w))
            pSheet->EndDialog(IDCANCEL);
        else if (auto* pDlg = dynamic_cast<CDialog*>(&w))
            pDlg->EndDialog(IDCANCEL);
    });
    std::vector<CString> asked;
    const AfxDialogDriverHook hook = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() != CDialogDriver::MessageBox)
            return;
        asked.push_back(d.GetText());
        if (asked.size() == 1) {
            EXPECT_TRUE(d.IsModal());
            EXPECT_FALSE(::IsWindowEnabled(m_app->m_pMainWnd->GetSafeHwnd()));
            // With a window manager the keys go to the box; without one they may reach the
            // main window: neither gives the main window a key.
            EXPECT_TRUE(d.PressKey(VK_DELETE));
            EXPECT_TRUE(d.PressKey(VK_RETURN, FALSE, TRUE));  // Ctrl+Return, the compact record window
            AfxSimulateKey(list, VK_DELETE);
            AfxSimulateKey(list, VK_RETURN);
            for (int i = 0; i < 5; ++i)
                AfxPumpMessages();
        }
        d.Click(IDYES);
    });
    AfxSimulateKey(list, VK_DELETE);
    for (int i = 0; i < 10 && asked.empty(); ++i)
        AfxPumpMessages();
    AfxSetDialogDriverHook(hook);
    SetMyDialogInitHook(before);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].Find("Are you sure you want to remove the contact 'Gone"), -1) << asked[0];
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(::IsWindowEnabled(m_app->m_pMainWnd->GetSafeHwnd()));
    EXPECT_EQ(reg.GetEntCount(), contacts - 1);
    CMessageBoxScript script;
    ASSERT_TRUE(doc.OnSaveDocument(path));
    Stop();

    CPvDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(reopened.GetReg(breg_contacts)->GetEntCount(), contacts - 1);
    EXPECT_EQ(CountSurname(reopened, "Gone"), 0);
    EXPECT_EQ(CountSurname(reopened, "Keeper"), 1);
}

// A delete whose record went while its question was up (another window deleted it) does
// nothing more and says so.
TEST_F(StartupTest, ADeleteWhoseRecordWentWhileAskingSaysSoAndDoesNothing)
{
    CPvDoc doc;
    {
        CMessageBoxScript setup;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    const int gone = AddContact(doc, "Gone");
    AddContact(doc, "Keeper");
    CReg& reg = *doc.GetReg(breg_contacts);
    const int count = reg.GetEntCount();
    std::vector<CString> asked;
    const AfxDialogDriverHook hook = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        asked.push_back(d.GetText());
        // The record goes elsewhere before the answer comes.
        if (reg.IsEntAllocated(gone))
            reg.DeleteEntNo(gone, ENTRY_NONE);
        d.Click(IDYES) || d.Click(IDOK);
    });
    EXPECT_FALSE(reg.DeleteEntInteractive(gone));
    AfxSetDialogDriverHook(hook);
    EXPECT_EQ(reg.GetEntCount(), count - 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "The contact 'Gone' has already been deleted.");
}

}  // namespace
