// The tool bar's "Recently Used Email Addresses..." and "Recently Visited Websites...": the
// contact list opens on the contact used last, and the chosen contact's address is handed to
// the desktop's opener as one argument, only when it is a plain e-mail or web address.
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Shell.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"

#include "database/RegDocBatch.h"
#include "database/window/RegDocCmds.h"
#include "registers/Reg.h"
#include "registers/window/EntKindWindows.h"
#include "registers/window/EntsDlg.h"

#include "ui/controls/MyMenu.h"

#include "breeding/document/PvDocSettings.h"
#include "breeding/document/RecentContacts.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"
#include "records/contact/window/ContactKindWindows.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class PvDocRecentContactsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntKindWindows(GetContactKindWindows());
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL)); });
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
        m_previous = AfxSetLaunchHook([this](const std::vector<CString>& argv) {
            launched.push_back(argv);
            return TRUE;
        });
    }
    void TearDown() override { AfxSetLaunchHook(m_previous); }

    int AddContact(LPCTSTR forenames, LPCTSTR surname, LPCTSTR email, LPCTSTR website)
    {
        CPvDoc& pv = doc.GetPvDoc();
        CRegDocBatch batch(&pv);
        CReg& reg = *pv.GetReg(breg_contacts);
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(c_str_forename, forenames);
        e->SetTextFieldVal(c_str_surname, surname);
        if (*email)
            e->SetTextFieldVal(c_stremail_email, email);
        if (*website)
            e->SetTextFieldVal(c_strwebsite_website, website);
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.Commit();
        return n;
    }
    BOOL IsEnabled(UINT nID)
    {
        CCmdUIState state;
        state.m_nID = nID;
        doc.OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        return state.m_bEnabled;
    }
    // Runs the command with the contact list worked by the step; the entry the list showed
    // selected when it came up.
    int RunWithList(UINT nID, const std::function<void(CRegIndexDlg&)>& step)
    {
        int shown = -2;
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            auto& list = dynamic_cast<CRegIndexDlg&>(d);
            shown = list.GetSelectedEnt();
            step(list);
        });
        doc.OnCmdMsg(nID, static_cast<int>(CN_COMMAND), nullptr, nullptr);
        EXPECT_EQ(steps.GetDoneCount(), 1u);
        return shown;
    }
    CRecentlyUsedItems& Recent(bool bEmail)
    {
        CPvDocSettings& settings = doc.GetPvDoc().GetPvSettings();
        return bEmail ? settings.m_recentEmailAddresses : settings.m_recentWebSites;
    }

    CPvDocument doc;
    std::vector<std::vector<CString>> launched;
    AfxLaunchHook m_previous;
};

TEST_F(PvDocRecentContactsTest, SendEmailOpensTheChosenContactsMailtoAddressAndNotesIt)
{
    EXPECT_FALSE(IsEnabled(ID_PVDOC_EMAIL_ADDRESSES));
    const int ann = AddContact("Ann", "Smith", "ann@example.org", "");
    const int bob = AddContact("Bob", "Jones", "bob@example.org", "");
    EXPECT_TRUE(IsEnabled(ID_PVDOC_EMAIL_ADDRESSES));
    EXPECT_FALSE(IsEnabled(ID_PVDOC_WEBSITES));
    // Ann was written to last: the list opens on her; the user moves up to Bob (the list is by
    // surname) and sends.
    doc.GetPvDoc().AddRecentEmailAddress("", "Ann", "Smith", "ann@example.org");
    CMessageBoxScript script;
    const int shown = RunWithList(ID_PVDOC_EMAIL_ADDRESSES, [&](CRegIndexDlg& d) {
        CString caption, ok;
        d.GetWindowText(caption);
        d.GetDlgItemText(IDOK, ok);
        EXPECT_EQ(caption, "Send Email");
        EXPECT_EQ(ok, "Send Message...");
        AfxSimulateKey(d.m_list.m_hWnd, VK_UP);
        EXPECT_EQ(d.GetSelectedEnt(), bob);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(shown, ann);
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_EQ(launched[0][1].Left(7), "mailto:");
    EXPECT_NE(launched[0][1].Find("bob"), -1);
    EXPECT_EQ(launched[0][1].Find('?'), -1);
    ASSERT_EQ(Recent(true).GetCount(), 2);
    CString title, forename, surname, address;
    ParseRecentContactItem(Recent(true).GetAt(0), title, forename, surname, address);
    EXPECT_EQ(surname, "Jones");
    EXPECT_EQ(address, "bob@example.org");

    // Cancel sends nothing.
    RunWithList(ID_PVDOC_EMAIL_ADDRESSES, [](CRegIndexDlg& d) { d.SendMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(script.GetAsked().empty());
}

TEST_F(PvDocRecentContactsTest, VisitWebsiteOpensOnlyWebAddresses)
{
    AddContact("Ann", "Smith", "", "example.org/ann");
    AddContact("Bob", "Jones", "", "file:///etc/passwd");
    ASSERT_TRUE(IsEnabled(ID_PVDOC_WEBSITES));
    CMessageBoxScript script;
    // Bob (first by surname) has a file address: refused with a message, not noted.
    RunWithList(ID_PVDOC_WEBSITES, [](CRegIndexDlg& d) { d.SendMessage(WM_COMMAND, IDOK); });
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(Recent(false).GetCount(), 0);

    RunWithList(ID_PVDOC_WEBSITES, [](CRegIndexDlg& d) {
        AfxSimulateKey(d.m_list.m_hWnd, VK_DOWN);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_EQ(launched[0][1], "http://example.org/ann");
    EXPECT_EQ(Recent(false).GetCount(), 1);
}

TEST_F(PvDocRecentContactsTest, TheDropDownRefusesAnAddressItWouldNotOpenAndDropsIt)
{
    AddContact("Ann", "Smith", "ann@example.org", "");
    // The list as a database may bring it: a mail link that says more than the address, then a
    // plain one.
    doc.GetPvDoc().AddRecentEmailAddress("", "Ann", "Smith", "ann@example.org");
    doc.GetPvDoc().AddRecentEmailAddress("", "Eve", "Evil", "eve@example.org?bcc=all@example.org");
    // The menu drops down from the main window.
    CWinApp app("Recent");
    auto* pFrame = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    app.m_pMainWnd = pFrame;
    int item = 0;
    const AfxPopupMenuHook previous = AfxSetPopupMenuHook([&](CMenu* pMenu) {
        EXPECT_EQ(pMenu->GetMenuItemCount(), UINT(Recent(true).GetCount()));
        return UINT(ID_PVDOC_RECENT_FIRST + item);
    });
    CMessageBoxScript script;
    doc.OnCmdMsg(ID_PVDOC_EMAIL_DROPDOWN, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(script.GetAsked().size(), 1u);
    ASSERT_EQ(Recent(true).GetCount(), 1);
    CString title, forename, surname, address;
    ParseRecentContactItem(Recent(true).GetAt(0), title, forename, surname, address);
    EXPECT_EQ(address, "ann@example.org");

    doc.OnCmdMsg(ID_PVDOC_EMAIL_DROPDOWN, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    AfxSetPopupMenuHook(previous);
    app.m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_EQ(launched[0][1].Left(7), "mailto:");
    EXPECT_EQ(Recent(true).GetCount(), 1);
}

}  // namespace

namespace {

// The drop-downs open below their tool-bar buttons through the main window's tracker, as Go Back's
// does, each entry with its button's picture; the entry chosen there is the one used.
TEST_F(PvDocRecentContactsTest, TheDropDownsOpenBelowTheirButtonsWithTheButtonsPicture)
{
    static const char* const kAnn[] = {"Ann", "Smith", "ann@example.org", "https://ann.example.org/"};
    static const char* const kBob[] = {"Bob", "Jones", "bob@example.org", "https://bob.example.org/"};
    for (const char* const* contact : {kAnn, kBob})
        AddContact(contact[0], contact[1], contact[2], contact[3]);
    for (CPvDoc& pv = doc.GetPvDoc(); const char* const* contact : {kBob, kAnn}) {
        pv.AddRecentEmailAddress("", contact[0], contact[1], contact[2]);
        pv.AddRecentWebSite("", contact[0], contact[1], contact[3]);
    }
    const struct {
        UINT nDropDown, nButton;
        const char* opened;
    } cases[] = {
        {ID_PVDOC_EMAIL_DROPDOWN, ID_PVDOC_EMAIL_ADDRESSES, "mailto:bob@example.org"},
        {ID_PVDOC_WEBSITES_DROPDOWN, ID_PVDOC_WEBSITES, "https://bob.example.org/"},
    };
    CWinApp app("Recent");
    auto* pFrame = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    app.m_pMainWnd = pFrame;
    // A menu opened past the tracker is dismissed.
    const AfxPopupMenuHook previous = AfxSetPopupMenuHook([](CMenu*) { return 0u; });
    for (const auto& c : cases) {
        std::vector<int> pictures;
        RegDocDropDownMenuTracker() = [&](CMyPopupMenu& menu) {
            for (int i = 0; i < menu.GetItemCount(); ++i)
                pictures.push_back(menu.GetItem(i)->m_nImageCommand);
            return menu.GetItemCount() - 1;  // the last: Bob
        };
        launched.clear();
        doc.OnCmdMsg(c.nDropDown, static_cast<int>(CN_COMMAND), nullptr, nullptr);
        RegDocDropDownMenuTracker() = nullptr;
        EXPECT_EQ(pictures, std::vector<int>(2, int(c.nButton))) << c.nDropDown;
        ASSERT_EQ(launched.size(), 1u) << c.nDropDown;
        ASSERT_EQ(launched[0].size(), 2u) << c.nDropDown;
        EXPECT_EQ(launched[0][1], c.opened) << c.nDropDown;
    }
    AfxSetPopupMenuHook(previous);
    app.m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
}

}  // namespace
