// The contact's windows and commands driven as a user would: the sample breeder found by its
// cattery name from the animal window, contacts entered in the standard and the advanced window
// (the title check, the breeder question, a phone number off its format), and the commands that
// add an animal, send an e-mail and visit the web site.
#include "platform/base/MessageBox.h"
#include "platform/window/Shell.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalCommands.h"

#include "foundation/MsgBox.h"

#include "database/InconsistencyReport.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/RecentContacts.h"
#include "records/animal/AnimalEntryRules.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/ContactRegTransientState.h"
#include "records/contact/window/ContactCmds.h"
#include "records/contact/window/ContactEntMenus.h"
#include "records/contact/window/ContactEntSheet.h"
#include "records/contact/window/ContactKindWindows.h"
#include "records/contact/window/ContactOfferDlg.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records what Go To asks the main window to show.
class CShowingTestHost : public CPvTestHost {
public:
    BOOL ShowHistoryElt(const CRegDocHistoryElt& elt) override
    {
        // The element is stored as a copy, so a test can read what was asked for after the command
        // has returned and its own objects are gone.
        m_shown.push_back(elt);
        return TRUE;
    }
    std::vector<CRegDocHistoryElt> m_shown;
};

// Each test gets a new document with the sample records. Windows are modal, so a test queues its
// CDialogSteps first and then makes the call that opens the window; the steps run inside that
// call, and the checks on the stored records follow it.
class ContactWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntKindWindows(GetContactKindWindows());
        RegisterAnimalEntDlgs();
        InstallEntDlgRunner();
        SetMessageBoxSetting("PromptAnimalBreedPage", FALSE, IDOK);
        // The start choice and the host must be in place before OnNewDocument, because the tests
        // look for a contact and a cattery name that come from the sample data.
        host.m_starts = {CPvDocHost::startSampleData};
        doc.SetHost(&host);
        CMessageBoxScript script;
        doc.OnNewDocument();
    }
    void TearDown() override
    {
        // The lookup factory, the offer question and the message box settings are program-wide and
        // would outlast this document, so they are cleared for the next test.
        SetCatteryLookupFactory(nullptr);
        CContactRegTransientState::SetOfferQuestion(nullptr);
        ResetMessageBoxSettings();
    }
    CReg& Contacts() { return *doc.GetReg(breg_contacts); }
    CReg& Animals() { return *doc.GetReg(breg_animals); }
    int Breeder()
    {
        // The lookup may come without a findContact function. That case gives ENTRY_NONE, the same
        // result a caller has to expect when no contact has the name.
        return GetCatteryLookup(Contacts()).findContact ? GetCatteryLookup(Contacts()).findContact("Bramblewick")
                                                        : ENTRY_NONE;
    }
    // Runs the command of the contact; FALSE when it is disabled.
    BOOL Run(int nContact, UINT nID)
    {
        auto* pEnt = dynamic_cast<CContactEnt*>(Contacts().GetEnt(nContact));
        std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetContactEntCmds(), pEnt, nID);
        // TRUE from this helper says that the command was enabled and was executed, not that it
        // achieved anything: a refused e-mail address still gives TRUE. Tests therefore check the
        // effect separately.
        if (!pCmd || !pCmd->IsEnabled())
            return FALSE;
        pCmd->Execute();
        return TRUE;
    }

    // The host is declared before the document because members are destroyed in reverse order: the
    // document, which was given a pointer to the host, goes first.
    CShowingTestHost host;
    CPvDoc doc;
};

TEST_F(ContactWindowTest, TheSampleBreederIsFoundByItsCatteryNameFromTheAnimalWindow)
{
    const int nBreeder = Breeder();
    ASSERT_NE(nBreeder, ENTRY_NONE);
    EXPECT_EQ(Contacts().GetEnt(nBreeder)->GetTextFieldVal(c_str_prefixes), "Bramblewick");
    EXPECT_EQ(Contacts().FindIndex("d-c-breeders")->GetCount(), 1);

    CMessageBoxScript script;
    // The steps are used up in order, one for each window: the first NewEntBasedOn below meets the
    // first function, the second call meets the second.
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                            CAnimalEntSimplifiedPage_Pv& page = sheet.m_simplified;
                            // The name is typed with a small b while the contact has
                            // "Bramblewick", so this also shows that the match ignores case. One
                            // match fills both the breeder and the owner.
                            page.SetDlgItemText(IDC_ANIMAL_NAME, "bramblewick Rex");
                            EXPECT_EQ(page.m_breeder.m_nEntry, nBreeder);
                            EXPECT_EQ(page.m_owner.m_nEntry, nBreeder);
                            sheet.PressButton(PSBTN_CANCEL);
                        },
                        [&](CWnd& wnd) {
                            // A breeder chosen first starts the name with its cattery name.
                            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                            sheet.m_simplified.m_breeder.OnPopupChosen(nBreeder);
                            // The name is read after messages have been pumped, so that work the
                            // choice leaves in the message queue is done by then.
                            AfxPumpFor(10);
                            CString name;
                            sheet.m_simplified.GetDlgItemText(IDC_ANIMAL_NAME, name);
                            // The space at the end belongs to the expected text: the user can type
                            // the animal's own name straight after it.
                            EXPECT_EQ(name, "Bramblewick ");
                            sheet.PressButton(PSBTN_CANCEL);
                        }});
    Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    // The checks inside the steps run only if the windows open. This count makes the test fail
    // when one of them never appeared.
    EXPECT_EQ(steps.GetDone(), 2u);
}

TEST_F(ContactWindowTest, TheStandardWindowAsksAboutBreedersAndUnknownTitles)
{
    CPrefScope simplified("UseSimplifiedContactEntSheet", 1);
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CContactEntSheet&>(wnd);
        // A failed ASSERT inside a step leaves just that function, not the test, so the checks
        // after NewEntBasedOn still run.
        ASSERT_EQ(sheet.GetPageCount(), 4);  // General, Notes, User Fields, Admin
        CContactEntSimplifiedPage_Pv& page = sheet.m_simplified;
        // The list selection is dropped before the text is set, so the title counts as typed text
        // and not as the item chosen before.
        page.m_titleCombo.SetCurSel(-1);
        page.m_titleCombo.SetWindowText("Revd");
        page.SetDlgItemText(IDC_CONTACT_FORENAMES, "Ann");
        page.SetDlgItemText(IDC_CONTACT_SURNAME, "Hale");
        // A cattery name while the Breeder? box is still clear is what brings up the breeder
        // question.
        page.SetDlgItemText(IDC_CONTACT_PREFIXES, "Larkspur");
        // The title is refused, then the breeder question answered No: the window stays.
        script.Answer(IDNO);
        sheet.PressButton(PSBTN_OK);
        // GetSafeHwnd gives null once the window is destroyed, so a handle here means that OK did
        // not close it.
        ASSERT_TRUE(sheet.GetSafeHwnd());
        script.Answer(IDYES);  // add the title
        script.Answer(IDNO);   // not saved without the Breeder? box
        sheet.PressButton(PSBTN_OK);
        ASSERT_TRUE(sheet.GetSafeHwnd());
        page.CheckDlgButton(IDC_CONTACT_IS_BREEDER, BST_CHECKED);
        // Nothing is left to ask on this third OK: the title was added on the second one and the
        // box is now ticked, so the contact is saved.
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_TRUE(Contacts().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
    EXPECT_EQ(steps.GetDone(), 1u);
    ASSERT_NE(nEntry, ENTRY_NONE);
    const auto& asked = script.GetAsked();
    // The order of the questions follows the presses of OK. The first press asks about the title
    // (0, No); the second asks about it again (1, Yes) and then about the breeder (2, No). The
    // size is asserted first because the entries are then read by index.
    ASSERT_GE(asked.size(), 3u);
    EXPECT_NE(asked[0].text.Find("'Revd' is not known"), -1);
    EXPECT_NE(asked[2].text.Find("Is this contact a breeder?"), -1);
    // Its terms are expanded as in every text the user sees.
    EXPECT_NE(asked[2].text.Find(ExpandTerms("when selecting the breeder for ~aanimal~.")), -1) << asked[2].text;
    EXPECT_EQ(asked[2].text.Find('~'), -1) << asked[2].text;
    CEnt* pEnt = Contacts().GetEnt(nEntry);
    EXPECT_EQ(pEnt->GetTextFieldVal(c_str_title), "Revd");
    EXPECT_TRUE(pEnt->GetBOOLFieldVal(c_flag_breeder));
    CString stored;
    // Answering Yes must add the title to the document's own list, not just let this one contact
    // through.
    EXPECT_TRUE(doc.GetPvList(pvlist_contacttitles)->m_definitions.Lookup("Revd", stored));
    EXPECT_EQ(Contacts().GetEntName(nEntry), "Revd Ann Hale");
}

TEST_F(ContactWindowTest, TheAdvancedWindowRefusesAPhoneNumberOffItsFormat)
{
    // This preference picks the window: 0 gives the advanced one with five pages, 1 the standard
    // one with four. CPrefScope limits the change to the test.
    CPrefScope advanced("UseSimplifiedContactEntSheet", 0);
    CPrefScope formats("MaskFieldsEnabled", 1);
    CStringArray phoneFormats;
    // The names of the formats are the keys of the map. They are gathered up front because the
    // step needs them to find an item in the combo box.
    POSITION pos = doc.GetPvList(pvlist_phoneformats)->m_definitions.GetStartPosition();
    while (pos) {
        CString key, value;
        doc.GetPvList(pvlist_phoneformats)->m_definitions.GetNextAssoc(pos, key, value);
        phoneFormats.Add(key);
    }
    ASSERT_GT(phoneFormats.GetSize(), 0);
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    CString shownFormat;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CContactEntSheet&>(wnd);
        ASSERT_EQ(sheet.GetPageCount(), 5);  // General, More, Notes, User Fields, Admin
        CContactEntGeneralPage_Pv& page = sheet.m_general;
        EXPECT_TRUE(page.GetDlgItem(IDC_CONTACT_PHONE_FORMAT)->IsWindowVisible());
        page.SetDlgItemText(IDC_CONTACT_SURNAME, "Quill");
        page.CheckDlgButton(IDC_CONTACT_IS_BREEDER, BST_CHECKED);
        // A format whose numbers hold digits: letters do not fit it.
        for (INT_PTR i = 0; i < phoneFormats.GetSize() && shownFormat.IsEmpty(); ++i) {
            // The search goes by text because the order of the map says nothing about the order in
            // the combo box. A name that is not listed gives a negative result and the next one is
            // tried; the loop ends at the first hit.
            const int n = page.m_phoneFormatCombo.FindStringExact(-1, phoneFormats[i]);
            if (n >= 0) {
                page.m_phoneFormatCombo.SetCurSel(n);
                shownFormat = phoneFormats[i];
            }
        }
        page.SetDlgItemText(IDC_CONTACT_PHONE, "not a number at all");
        sheet.PressButton(PSBTN_OK);
        ASSERT_TRUE(sheet.GetSafeHwnd());  // blocked by the format
        // An empty number passes even with a format chosen, so the second OK saves the contact.
        page.SetDlgItemText(IDC_CONTACT_PHONE, "");
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_TRUE(Contacts().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
    EXPECT_EQ(steps.GetDone(), 1u);
    // If no format name was found in the combo box, the refusal above would prove nothing, so the
    // test stops here.
    ASSERT_FALSE(shownFormat.IsEmpty());
    ASSERT_FALSE(script.GetAsked().empty());
    ASSERT_NE(nEntry, ENTRY_NONE);
    // The chosen format is stored with the contact although the number itself was left empty.
    EXPECT_EQ(Contacts().GetEnt(nEntry)->GetTextFieldVal(c_str_phonemask), shownFormat);
}

TEST_F(ContactWindowTest, AnimalBredByOpensANewAnimalWithTheBreederSet)
{
    const int nBreeder = Breeder();
    CMessageBoxScript script;
    // Starting from ENTRY_NONE makes the comparison below fail if the window never opens or opens
    // without a breeder.
    int seen = ENTRY_NONE;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        seen = sheet.m_simplified.m_breeder.m_nEntry;
        sheet.PressButton(PSBTN_CANCEL);
    }});
    const int before = Animals().GetEntCount();
    EXPECT_TRUE(Run(nBreeder, ID_CONTACT_NEW_ANIMAL_BRED));
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_EQ(seen, nBreeder);
    EXPECT_EQ(Animals().GetEntCount(), before);  // cancelled: nothing added
}

TEST_F(ContactWindowTest, SendEmailOpensOneMailtoArgumentAndRefusesOtherText)
{
    const int nBreeder = Breeder();
    std::vector<std::vector<CString>> launched;
    // The hook receives the argument list in place of a real program start, and its TRUE reports
    // success to the command. The former hook is kept so that it can be put back.
    AfxLaunchHook previous = AfxSetLaunchHook([&](const std::vector<CString>& argv) {
        launched.push_back(argv);
        return TRUE;
    });
    // A changed record takes effect through the whole sequence: begin the edit, set the field,
    // store the record and commit the batch. The command run afterwards then sees the new address.
    auto setEmail = [&](const char* email) {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Contacts().BeginEditEnt(nBreeder);
        e->SetTextFieldVal(c_stremail_email, email);
        Contacts().StoreEditedEnt(e);
        batch.Commit();
    };
    CMessageBoxScript script;
    setEmail("jane@example.org");
    EXPECT_TRUE(Run(nBreeder, ID_CONTACT_SEND_EMAIL));
    ASSERT_EQ(launched.size(), 1u);
    // Two arguments mean the program and one link. An address split into several arguments would
    // make the list longer.
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_TRUE(launched[0][1].Left(7) == "mailto:");
    EXPECT_EQ(launched[0][1].Find('?'), -1);  // no subject
    ASSERT_EQ(doc.GetPvSettings().m_recentEmailAddresses.GetCount(), 1);

    // In a mailto link a question mark starts header fields such as bcc, so this text is more than
    // an address. It must be neither launched nor remembered among the recent addresses.
    setEmail("jane@example.org?bcc=all@example.org");
    EXPECT_TRUE(Run(nBreeder, ID_CONTACT_SEND_EMAIL));
    EXPECT_EQ(launched.size(), 1u);  // refused with a message
    EXPECT_FALSE(script.GetAsked().empty());
    EXPECT_EQ(doc.GetPvSettings().m_recentEmailAddresses.GetCount(), 1);

    // No e-mail address: the command is disabled; so is "~Animals~ Bred By" for no animals.
    CRegDocBatch batch(&doc, 1);
    CEnt* e = Contacts().BeginEditEnt(nBreeder);
    e->ClearFieldVal(c_stremail_email);
    e->SetTextFieldVal(c_strwebsite_website, "javascript:alert(1)");
    Contacts().StoreEditedEnt(e);
    batch.Commit();
    EXPECT_FALSE(Run(nBreeder, ID_CONTACT_SEND_EMAIL));
    // The command is enabled because the field has text; the refusal comes during execution. That
    // is why the run gives TRUE while the launch count stays at 1 and no recent web site is added.
    EXPECT_TRUE(Run(nBreeder, ID_CONTACT_VISIT_WEBSITE));
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(doc.GetPvSettings().m_recentWebSites.GetCount(), 0);
    // The hook refers to local variables of this test, so it must not stay installed after they
    // are gone.
    AfxSetLaunchHook(previous);
}

TEST_F(ContactWindowTest, TheCheckReportsADuplicateCatteryName)
{
    CContactEnt* pCopy = nullptr;
    {
        CRegDocBatch batch(&doc, 1);
        pCopy = static_cast<CContactEnt*>(Contacts().NewEnt());
        pCopy->SetTextFieldVal(c_str_surname, "Other");
        // The capitals differ from the sample contact's "Bramblewick" on purpose: the check has to
        // treat both spellings as the same name.
        pCopy->SetTextFieldVal(c_str_prefixes, "BRAMBLEWICK");
        Contacts().AddNewEnt(pCopy);
        batch.Commit();
    }
    CInconsistencyReport report(&doc);
    auto* pState = Contacts().GetTransientState();
    EXPECT_TRUE(pState->DetectInconsistencies(nullptr, CContactRegTransientState::checkDuplicateCatteries, &report));
    // Two contacts sharing a name are one pair and give one line, not a line for each contact.
    ASSERT_EQ(report.GetSize(), 1);
    EXPECT_NE(report[0].Find("both have the same"), -1);
}

TEST_F(ContactWindowTest, MenusOfferTheAssociatedRecordsAndTheAdvancedWindowWhileTheStandardOneIsUsed)
{
    CEnt& breeder = *Contacts().GetEnt(Breeder());
    // Builds the menus under the given preference and returns the size of the data entry menu: 4
    // items with the standard window in use, 0 with the advanced one. The record menu has 3 items
    // either way.
    auto countItems = [](BOOL bSimplified, CEnt& ent) {
        CPrefScope pref("UseSimplifiedContactEntSheet", bSimplified);
        CContactEntMenuBuilder builder;
        CMenu record, dataEntry;
        record.CreatePopupMenu();
        dataEntry.CreatePopupMenu();
        builder.FillRecordMenu(ent, record, &dataEntry, nullptr);
        EXPECT_EQ(record.GetMenuItemCount(), 3);  // two submenus and a separator
        return dataEntry.GetMenuItemCount();
    };
    EXPECT_EQ(countItems(TRUE, breeder), 4);
    EXPECT_EQ(countItems(FALSE, breeder), 0);

    // A link's popup: the contact's web site and e-mail, bound to the contact.
    CContactEntMenuBuilder builder;
    CMenu popup;
    popup.CreatePopupMenu();
    builder.AddKindPopupItems(breeder, popup);
    ASSERT_EQ(popup.GetMenuItemCount(), 2);
    // A binding is looked up by menu handle and command together, so the command number alone does
    // not say which contact is meant.
    const CEntMenuBinding* pBinding = builder.FindBinding(popup.m_hMenu, ID_CONTACT_SEND_EMAIL);
    ASSERT_NE(pBinding, nullptr);
    EXPECT_EQ(pBinding->nEntry, breeder.GetEntryNo());
    EXPECT_EQ(GetContactSubsetMenuEntries(TRUE).size(), 10u);
}

TEST_F(ContactWindowTest, TheBreedersSetDetailsAndGoToCommandsOfAnAnimalReachTheContact)
{
    const int nBreeder = Breeder();
    const int nAnimal = AddTestAnimal(doc, "Pip", 1);
    // The animal is fetched again by its entry number on each run, so no pointer is held across a
    // command that edits the record. A disabled command is passed over silently; the checks after
    // each call reveal that nothing happened.
    auto run = [&](UINT nID) {
        auto* pAnimal = static_cast<CAnimalEnt*>(Animals().GetEnt(nAnimal));
        std::unique_ptr<CCmdBase> pCmd = NewAnimalEntCmd(pAnimal, nID);
        ASSERT_NE(pCmd, nullptr);
        if (pCmd->IsEnabled())
            pCmd->Execute();
    };
    auto previous = CAnimalCmdHooks::Get().pickRecord;
    // Takes the place of the window for choosing a record. It reports the choice through the last
    // parameter and returns TRUE for a choice made.
    CAnimalCmdHooks::Get().pickRecord = [&](CReg& target, const SRefShortcut&, int, const CDWordArray&, int& chosen) {
        EXPECT_EQ(&target, &Contacts());
        chosen = nBreeder;
        return TRUE;
    };
    CMessageBoxScript script;
    // This has to come first: the details and Go To commands below need the breeder reference that
    // it sets.
    run(ID_ANIMAL_BREEDER_SET);
    EXPECT_EQ(Animals().GetEnt(nAnimal)->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE), nBreeder);
    CString shown;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CContactEntSheet&>(wnd);
        sheet.GetWindowText(shown);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    run(ID_ANIMAL_BREEDER_DETAILS);
    EXPECT_EQ(steps.GetDone(), 1u);
    // The animal's name in the caption shows that the contact was opened from that animal.
    EXPECT_NE(shown.Find("Pip"), -1);
    // Go To shows the breeder in the contacts' list.
    run(ID_ANIMAL_BREEDER_GOTO);
    ASSERT_EQ(host.m_shown.size(), 1u);
    EXPECT_EQ(host.m_shown[0].m_nRegNo, int(breg_contacts));
    EXPECT_EQ(host.m_shown[0].m_nEntry, nBreeder);
    // The replacement refers to local variables, so the former function goes back before they end.
    CAnimalCmdHooks::Get().pickRecord = previous;
}

TEST_F(ContactWindowTest, TheOfferOfSeveralNamesAsksWithYesToAllAndNoToAll)
{
    // Both animals must exist before the contact is added, since the offer looks for names that
    // start with one of its cattery names: "Larch" and "Wren".
    AddTestAnimal(doc, "Larch Pip", 1);
    AddTestAnimal(doc, "Wren Tilly", 0);
    std::vector<CString> texts;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CContactOfferDlg&>(wnd);
        CString text;
        dlg.GetDlgItemText(IDC_CONTACT_OFFER_TEXT, text);
        texts.push_back(text);
        // Sends the same message a click on the button would, so the dialog's own handler closes
        // it.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONTACT_OFFER_YES_TO_ALL, BN_CLICKED), 0);
    }});
    CMessageBoxScript script;
    int nContact = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc);
        CEnt* e = Contacts().NewEnt();
        e->SetTextFieldVal(c_str_surname, "Fenwick");
        e->SetTextFieldVal(c_str_prefixes, "Larch, Wren");
        // The entry number is read before the record is handed to AddNewEnt and is compared below
        // with the animals' breeder references.
        nContact = e->GetEntryNo();
        Contacts().AddNewEnt(e);
        batch.Commit();
    }
    // One box for the first name; "Yes to all" answers the second breeder offer too.
    EXPECT_EQ(steps.GetDone(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("'Larch'"), -1);
    EXPECT_TRUE(script.GetAsked().empty());
    int bred = 0;
    // Goes through the animals by way of the index with the empty name. Each comparison adds 1 or
    // 0, and an animal without a breeder gives ENTRY_NONE, which does not match.
    for (int i = 0; i < Animals().FindIndex("")->GetCount(); ++i)
        bred += Animals()
                    .GetEnt(Animals().FindIndex("")->GetEntryAt(i))
                    ->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE) == nContact;
    EXPECT_EQ(bred, 2);
}

TEST_F(ContactWindowTest, WithoutFieldFormatsTheAdvancedWindowHidesThemAndChecksNoNumber)
{
    CPrefScope advanced("UseSimplifiedContactEntSheet", 0);
    CPrefScope formats("MaskFieldsEnabled", 0);
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CContactEntSheet&>(wnd);
        CContactEntGeneralPage_Pv& page = sheet.m_general;
        for (int id : {IDC_CONTACT_PHONE_FORMAT, IDC_CONTACT_FAX_FORMAT, IDC_CONTACT_MOBILE_FORMAT,
                       IDC_CONTACT_ADDRESS_FORMAT, IDC_CONTACT_PHONE_FORMATS, IDC_CONTACT_ADDRESS_FORMATS})
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowVisible()) << id;
        page.SetDlgItemText(IDC_CONTACT_SURNAME, "Quill");
        // The same text stops OK in the test with the formats switched on. Here it must pass
        // without a message and be stored exactly as typed.
        page.SetDlgItemText(IDC_CONTACT_PHONE, "not a number at all");
        page.CheckDlgButton(IDC_CONTACT_IS_BREEDER, BST_CHECKED);
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_TRUE(Contacts().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
    EXPECT_TRUE(script.GetAsked().empty());
    ASSERT_NE(nEntry, ENTRY_NONE);
    EXPECT_EQ(Contacts().GetEnt(nEntry)->GetTextFieldVal(c_strtel_phone), "not a number at all");
}

}  // namespace
