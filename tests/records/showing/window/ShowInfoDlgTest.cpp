// Show Info and Class Info as a user fills them in a breeding database: the kinds, statuses and
// class types offered from the database's lists, the contacts chosen through their link groups,
// a contact made new from a group taking its role, and the values read back after OK.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/contact/ids/ContactDialogs.h"
#include "resources/showing/ids/ShowingDialogs.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/window/ContactEntSheet.h"
#include "records/contact/window/ContactKindWindows.h"
#include "records/showing/window/ClassInfoDlg.h"
#include "records/showing/window/ShowInfoDlg.h"
#include "records/showing/window/ShowWizardDlg.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {
// Runs the dialogs modally and plays the user through CDialogSteps, which hands each window that
// comes up to the next step in its list. A step fills controls and clicks buttons, and a click
// that opens another window brings on the next step before the first has finished. Afterwards the
// tests read the dialog's m_show or m_class, or the records. SetUp installs the contact windows
// and the dialog runner first, because a new contact is entered in a sheet of its own.
std::vector<CString> ComboItems(CWnd& d, int nID)
{
    auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
    std::vector<CString> items;
    // With no such control the loop body does not run and the list comes back empty.
    for (int i = 0; pCombo && i < pCombo->GetCount(); ++i) {
        CString text;
        pCombo->GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

class ShowInfoDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntKindWindows(GetContactKindWindows());
        InstallEntDlgRunner();
        // The database must be made before Contacts() is used, as that looks its register up in
        // doc.
        MakeEmptyDatabase(doc, host);
        CRegDocBatch batch(&doc);
        CEnt* p = Contacts().NewEnt();
        p->SetTextFieldVal(c_str_surname, "Hay");
        Contacts().AddNewEnt(p);
        hay = p->GetEntryNo();
        batch.Commit();
    }
    CReg& Contacts() { return *doc.GetReg(breg_contacts); }

    CPvTestHost host;
    CPvDoc doc;
    int hay = ENTRY_NONE;
};
}  // namespace

TEST_F(ShowInfoDlgTest, ShowInfoOffersTheListsAndTakesTheContacts)
{
    // The second step writes to the sheet's m_simplified page, so the simplified form must be
    // switched on before the sheet opens.
    CPrefScope simplified("UseSimplifiedContactEntSheet", 1);
    CMessageBoxScript script({IDYES});  // saved without the Breeder? box
    CShowInfoDlg dlg(nullptr, &Contacts());
    std::vector<CString> kinds;
    int nNewBody = ENTRY_NONE;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& d = dynamic_cast<CShowInfoDlg&>(wnd);
                            kinds = ComboItems(d, IDC_SHOWINFO_KIND);
                            // The spaces must be trimmed: the value read back below is "County
                            // Show".
                            d.SetDlgItemText(IDC_SHOWINFO_NAME, "  County Show ");
                            d.SetDlgItemText(IDC_SHOWINFO_DATE, "02/05/2026");
                            // The fallback keeps the step from indexing an empty list; the empty
                            // list itself is reported by the check after DoModal.
                            d.SetDlgItemText(IDC_SHOWINFO_KIND, kinds.empty() ? CString("Open") : kinds[0]);
                            // The organising body is made new from its group; the judge chosen.
                            AfxSimulateClick(d.GetDlgItem(IDC_SHOWINFO_BODY_NEW)->GetSafeHwnd());
                            AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
                        },
                        [&](CWnd& wnd) {
                            // The new contact's window: a surname, then OK.
                            auto& sheet = dynamic_cast<CContactEntSheet&>(wnd);
                            sheet.m_simplified.SetDlgItemText(IDC_CONTACT_SURNAME, "Cavy Club");
                            sheet.PressButton(PSBTN_OK);
                        }});
    // Set before DoModal and compared after it, to see that a contact already chosen survives OK
    // unchanged.
    dlg.m_show.m_nBISJudge = hay;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(steps.GetDone(), 2u);
    EXPECT_FALSE(kinds.empty());
    EXPECT_EQ(dlg.m_show.m_strName, "County Show");
    EXPECT_EQ(dlg.m_show.m_nYear, 2026);
    EXPECT_EQ(dlg.m_show.m_nBISJudge, hay);
    nNewBody = dlg.m_show.m_nOrganisingBody;
    // Stops here if no contact was made, since the entry with this number is dereferenced next.
    ASSERT_TRUE(IsEntryNo(nNewBody));
    CEnt& body = *Contacts().GetEnt(nNewBody);
    // The step typed only a surname, so the flag must have come from the group the contact was
    // made in.
    EXPECT_TRUE(!body.IsFieldEmpty(c_flag_showorganisingbody) && body.GetBOOLFieldVal(c_flag_showorganisingbody));
}

TEST_F(ShowInfoDlgTest, ClassInfoOffersTheClassTypesAndKeepsTheJudge)
{
    CClassInfoDlg dlg(nullptr, &Contacts());
    std::vector<CString> types;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& d = dynamic_cast<CClassInfoDlg&>(wnd);
        types = ComboItems(d, IDC_CLASSINFO_TYPE);
        d.SetDlgItemText(IDC_CLASSINFO_NAME, "Adult Boar");
        AfxSimulateClick(d.GetDlgItem(IDOK)->GetSafeHwnd());
    }});
    dlg.m_class.m_nJudge = hay;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Compared with the database's own list and not with a fixed number, so the test follows
    // changes to the default class types.
    EXPECT_EQ(types.size(), size_t(doc.GetPvList(pvlist_showclasstypes)->m_definitions.GetCount()));
    EXPECT_EQ(dlg.m_class.m_strName, "Adult Boar");
    EXPECT_EQ(dlg.m_class.m_nJudge, hay);
}

// The tool runs Show Info in a change batch of its own: a contact made from a link group is
// dropped again when the dialog is cancelled, and kept, and written into the show's records,
// when it is confirmed.
TEST_F(ShowInfoDlgTest, TheToolKeepsADialogsNewContactOnOkAndDropsItOnCancel)
{
    CPrefScope simplified("UseSimplifiedContactEntSheet", 1);
    CReg& shows = *doc.GetReg(breg_showings);
    int entry = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* e = shows.NewEnt();
        e->SetTextFieldVal(s_str_showname, "County Show");
        e->SetDateFieldVal(s_date_show, 2026, 5, 2);
        e->SetTextFieldVal(s_str_classname, "Open");
        entry = e->GetEntryNo();
        shows.AddNewEnt(e);
        // Committed before the tool is opened, so that the tool has a show to list.
        batch.Commit();
    }
    const int before = Contacts().GetEntCount();
    CMessageBoxScript script({IDYES, IDYES});  // each new contact saved without a role's question
    auto newBody = [](CWnd& wnd, int nClose) {
        auto& d = dynamic_cast<CShowInfoDlg&>(wnd);
        AfxSimulateClick(d.GetDlgItem(IDC_SHOWINFO_BODY_NEW)->GetSafeHwnd());
        AfxSimulateClick(d.GetDlgItem(nClose)->GetSafeHwnd());
    };
    auto name = [](LPCTSTR surname) {
        // The returned step copies the pointer, not the text, so pass a string that outlives the
        // run, such as a literal.
        return [surname](CWnd& wnd) {
            auto& sheet = dynamic_cast<CContactEntSheet&>(wnd);
            sheet.m_simplified.SetDlgItemText(IDC_CONTACT_SURNAME, surname);
            sheet.PressButton(PSBTN_OK);
        };
    };
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& tool = dynamic_cast<CShowWizardDlg&>(wnd);
                            // Two rounds use up the other four steps: the first Show Info is
                            // cancelled and the second confirmed.
                            for (int round = 0; round < 2; ++round) {
                                AfxSimulateClick(tool.GetDlgItem(IDC_SHOWWIZ_SHOW_INFO)->GetSafeHwnd());
                                AfxPumpFor(10);
                            }
                            tool.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) { newBody(wnd, IDCANCEL); }, name("Dropped Club"),
                        [&](CWnd& wnd) { newBody(wnd, IDOK); }, name("Cavy Club")});
    CShowWizardDlg tool(nullptr, shows, &Contacts());
    tool.DoModal();
    EXPECT_EQ(steps.GetDone(), 5u);
    // Two contacts were entered, but only the second remains.
    EXPECT_EQ(Contacts().GetEntCount(), before + 1);
    // Read from the show record made above, so this also checks that OK wrote the dialog's contact
    // into it.
    const int body = shows.GetEnt(entry)->GetRefOrDefault(s_refcontact_organisingbody, ENTRY_NONE);
    ASSERT_TRUE(Contacts().IsEntAllocated(body));
    EXPECT_EQ(Contacts().GetEnt(body)->GetTextFieldVal(c_str_surname), "Cavy Club");
}
