// What the animal's window does as the user types: breeder and owner from cattery names in the
// animal's name, the name started from a chosen breeder's cattery, the registering body named in
// the registration number, the name key of the name-key mode and the locked name afterwards.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "database/RegDocBatch.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "breeding/RegisteringBody.h"
#include "records/animal/window/AnimalEntSheet.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// SetUp gives every test the same small world: two contacts, a cattery lookup with fixed answers
// and a registering body "BCC". The tests then type into an animal's window and check either what
// its links show at once or what was stored after OK. Tests that need only a saved animal go
// through AddThroughSheet.
class AnimalEntryBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The animal windows and the runner are set up first, since the tests have the register
        // open record windows.
        RegisterAnimalEntDlgs();
        InstallEntDlgRunner();
        CReg& contacts = *doc.GetReg(breg_contacts);
        CRegDocBatch batch(&doc);
        for (const char* name : {"Jo Smith", "Ann Dyke"}) {
            // The initial decides which member gets the entry number: "Jo Smith" goes to nSmith,
            // and any other name to nDyke. A third contact would therefore need its own case here.
            CEnt* p = contacts.NewEnt();
            p->SetTextFieldVal(TK_NAME, name);
            (name[0] == 'J' ? nSmith : nDyke) = p->GetEntryNo();
            contacts.AddNewEnt(p);
        }
        batch.End(1, 0, 0);
        // The factory and the functions inside it hold a pointer to this fixture, so they must not
        // be used after the test ends; TearDown removes the factory for that reason.
        SetCatteryLookupFactory([this](CReg&) {
            SCatteryLookup lookup;
            lookup.nMaxExtraWords = 1;
            // Works on a lower-case copy, so the names compared with must be written in lower
            // case. "Van Dyke" becomes "van dyke" and gives nDyke. Only the bare cattery name
            // matches, so "Smith's" has to be asked for as "smith".
            lookup.findContact = [this](const CString& text) {
                CString lower = text;
                lower.MakeLower();
                return lower == "smith" ? nSmith : lower == "van dyke" ? nDyke : ENTRY_NONE;
            };
            // Smith has two prefixes in one comma-separated string; the first is the one expected
            // to start a name. Every other contact gets an empty string.
            lookup.getPrefixes = [this](int n) { return n == nSmith ? CString("Smith (UK), Smithy") : CString(); };
            return lookup;
        });
        auto* pBodies = new CRegisteringBodyMapMgr;
        // The defaults are created first and "BCC" is added to them before the document receives
        // the manager. The tests' registration numbers begin with this key in lower case.
        pBodies->CreateDefaults(0);
        pBodies->m_definitions.SetAt("BCC", CRegisteringBody().SaveToString());
        doc.AddConfigObjectMapMgr(pBodies);
    }
    void TearDown() override { SetCatteryLookupFactory(nullptr); }

    // Runs a new animal's simplified sheet with the body, then OK.
    int AddThroughSheet(const std::function<void(CAnimalEntSheet&, CWnd&)>& body)
    {
        // The caller's body runs before the sex is set, so it only has to fill in the fields it is
        // about. The return value stays ENTRY_NONE unless the register supplies an entry number.
        int nEntry = ENTRY_NONE;
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            body(sheet, sheet.m_simplified);
            // Choosing a sex keeps the question about a missing one from coming up on OK.
            sheet.m_simplified.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX);
            sheet.PressButton(PSBTN_OK);
        }});
        // EXPECT is used rather than ASSERT because a fatal assertion can only leave a function
        // that returns void.
        EXPECT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, &nEntry));
        return nEntry;
    }

    CAnimalTestDoc doc;
    int nSmith = ENTRY_NONE;
    int nDyke = ENTRY_NONE;
};

// (The tests' contacts are not of the contact kind, so the animal's contact indexes cannot
// sort them: what the links show is checked in the window, which is then cancelled.)
TEST_F(AnimalEntryBehaviourTest, BreederAndOwnerComeFromCatteryNamesUnlessChosenByHand)
{
    CMessageBoxScript script;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        CAnimalEntSimplifiedPage_Pv& page = sheet.m_simplified;
        // A prefix alone: the breeder is also taken as the owner.
        page.SetDlgItemText(IDC_ANIMAL_NAME, "Smith's Fluffy");
        // No messages are pumped between setting the text and this check, so the links have to
        // follow the name immediately.
        EXPECT_EQ(page.m_breeder.m_nEntry, nSmith);
        EXPECT_EQ(page.m_owner.m_nEntry, nSmith);
        // An affix wins for the owner.
        page.SetDlgItemText(IDC_ANIMAL_NAME, "Smith Bramble of Van Dyke");
        EXPECT_EQ(page.m_breeder.m_nEntry, nSmith);
        EXPECT_EQ(page.m_owner.m_nEntry, nDyke);
        // An owner chosen by hand stays while the name is typed; "Set From Prefix/Affix"
        // replaces it.
        page.m_owner.OnPopupChosen(nDyke);
        // This name has only a prefix, which would normally make Smith the owner as well. Dyke
        // staying in place shows that the choice by hand is respected.
        page.SetDlgItemText(IDC_ANIMAL_NAME, "Smith's Pip");
        EXPECT_EQ(page.m_owner.m_nEntry, nDyke);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ANIMAL_SET_FROM_PREFIX, BN_CLICKED), 0);
        EXPECT_EQ(page.m_owner.m_nEntry, nSmith);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    EXPECT_EQ(steps.GetDone(), 1u);
    // A one-word name sets nothing; with no automatic breeder the name leaves the breeder.
    CDialogSteps noAuto({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CAnimalEntCompactDlg_Pv&>(wnd);
        dlg.SetDlgItemText(IDC_ANIMAL_NAME, "Smith");
        EXPECT_EQ(dlg.m_breeder.m_nEntry, ENTRY_NONE);
        dlg.SetDlgItemText(IDC_ANIMAL_NAME, "Smith's Tilly");
        // The same name sets the owner but not the breeder, so the flag holds back only the
        // breeder.
        EXPECT_EQ(dlg.m_breeder.m_nEntry, ENTRY_NONE);
        EXPECT_EQ(dlg.m_owner.m_nEntry, nSmith);
        dlg.EndDialog(IDCANCEL);
    }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_compact_dialog | awf_no_auto_breeder, 0, nullptr, nullptr);
    EXPECT_EQ(noAuto.GetDone(), 1u);
}

TEST_F(AnimalEntryBehaviourTest, ABreederChosenFirstStartsTheName)
{
    CMessageBoxScript script;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        CWnd& page = sheet.m_simplified;
        sheet.m_simplified.m_breeder.OnPopupChosen(nSmith);
        AfxPumpFor(10);
        CString name;
        page.GetDlgItemText(IDC_ANIMAL_NAME, name);
        // The name was empty, so it starts with the first of the two prefixes, "Smith (UK)", and a
        // space ready for the animal's own name.
        EXPECT_EQ(name, "Smith (UK) ");
        page.SetDlgItemText(IDC_ANIMAL_NAME, "Smith (UK) Tilly");
        // With a name typed, another breeder changes nothing.
        sheet.m_simplified.m_breeder.OnPopupChosen(nDyke);
        AfxPumpFor(10);
        page.GetDlgItemText(IDC_ANIMAL_NAME, name);
        EXPECT_EQ(name, "Smith (UK) Tilly");
        // The buttons explain themselves.
        CMyToolTipCtrl* pTips = GetDialogToolTip(&page);
        ASSERT_NE(pTips, nullptr);
        EXPECT_NE(pTips->GetTipText(page.GetDlgItem(IDC_ANIMAL_AUTO_NAME)).Find("auto-generate a name"), -1);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    EXPECT_EQ(steps.GetDone(), 1u);
}

TEST_F(AnimalEntryBehaviourTest, TheRegistrationNumberSelectsTheBodyItNames)
{
    CMessageBoxScript script;
    int n = AddThroughSheet([&](CAnimalEntSheet&, CWnd& page) {
        page.SetDlgItemText(IDC_ANIMAL_NAME, "Reggie");
        page.SetDlgItemText(IDC_ANIMAL_REGNO, "bcc/2021/17");
    });
    EXPECT_EQ(doc.Ent(n).GetTextFieldVal(a_str_regbody), "BCC");
    // From here on detection is switched off. The second animal has the same kind of number as the
    // first, so only the preference can account for its empty body.
    CScopedPref off("AutoDetectRegistry", 0);
    n = AddThroughSheet([&](CAnimalEntSheet&, CWnd& page) {
        page.SetDlgItemText(IDC_ANIMAL_NAME, "Reggie II");
        page.SetDlgItemText(IDC_ANIMAL_REGNO, "bcc/2021/18");
    });
    EXPECT_TRUE(doc.Ent(n).IsFieldEmpty(a_str_regbody));
}

// Each window that reacts to the registration number: OK refused (No to the sex question, or a
// date that is no date), then the number typed, then OK: the body it names is stored.
TEST_F(AnimalEntryBehaviourTest, AfterARefusedOkTheRegistrationNumberStillSelectsTheBody)
{
    enum EWindow { simplifiedPage, compactDialog, morePage };
    struct Case {
        const char* name;  // the animal's too
        EWindow window;
        bool bSexQuestion;  // refused by No to the sex question, else by an invalid date
    } cases[] = {
        {"Simplified Sexless", simplifiedPage, true}, {"Simplified Misdated", simplifiedPage, false},
        {"Compact Sexless", compactDialog, true},     {"Compact Misdated", compactDialog, false},
        {"More Misdated", morePage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One answer is enough, since only the first OK should raise a message: IDNO turns down
        // the sex question, and IDOK closes the message about the date.
        CMessageBoxScript script({c.bSexQuestion ? IDNO : IDOK});
        int nEntry = ENTRY_NONE;
        BOOL bRefused = FALSE;
        CDialogSteps steps({[&](CWnd& wnd) {
            // The pointer form of the cast gives null for the compact dialog, which is no sheet;
            // pressOk uses that to choose how to press OK.
            auto* pSheet = dynamic_cast<CAnimalEntSheet*>(&wnd);
            CWnd* pWindow = &wnd;
            int nDate = IDC_ANIMAL_BORN;
            if (c.window == simplifiedPage)
                pWindow = &pSheet->m_simplified;
            // The More page has neither the name nor the sex, so both are filled in on the General
            // page first. The date that blocks OK is then the registration date instead of the
            // date of birth.
            if (c.window == morePage) {
                pSheet->m_general.SetDlgItemText(IDC_ANIMAL_NAME, c.name);
                pSheet->m_general.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX);
                pSheet->SetActivePage(&pSheet->m_more);
                pWindow = &pSheet->m_more;
                nDate = IDC_ANIMAL_REGDATE;
            } else
                pWindow->SetDlgItemText(IDC_ANIMAL_NAME, c.name);
            auto setSex = [&] { pWindow->CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX); };
            auto pressOk = [&] {
                if (pSheet)
                    pSheet->PressButton(PSBTN_OK);
                else
                    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            };
            // In the date cases the sex is chosen beforehand, so that the bad date is the only
            // reason for the refusal and a single message appears.
            if (c.window != morePage && !c.bSexQuestion)
                setSex();
            // Neither 31 can be a month, so the date is invalid whichever way day and month are
            // read.
            if (!c.bSexQuestion)
                pWindow->SetDlgItemText(nDate, "31/31/2001");
            pressOk();
            // ContinueModal stays true while the window's modal loop has not been ended, so it
            // shows that the first OK left the window open. The result is kept for checking after
            // the window has closed.
            bRefused = wnd.ContinueModal();
            if (c.bSexQuestion)
                setSex();
            else
                pWindow->SetDlgItemText(nDate, "");
            pWindow->SetDlgItemText(IDC_ANIMAL_REGNO, "bcc/2021/17");
            pressOk();
        }});
        const DWORD dwLayout = c.window == simplifiedPage  ? awf_simplified_sheet
                               : c.window == compactDialog ? awf_compact_dialog
                                                           : awf_full_sheet;
        ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, dwLayout, 0, nullptr, &nEntry));
        EXPECT_TRUE(bRefused);
        // One message in total means that the second OK went through without another question.
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(doc.Ent(nEntry).GetTextFieldVal(a_str_regbody), "BCC");
    }
}

TEST_F(AnimalEntryBehaviourTest, TheNameKeyModeStoresAKeyAndLocksTheName)
{
    CScopedPref guid("UseAnimalNameGUIDMode", 1);
    CMessageBoxScript script;
    const int n =
        AddThroughSheet([&](CAnimalEntSheet&, CWnd& page) { page.SetDlgItemText(IDC_ANIMAL_NAME, "Fluffy"); });
    const std::string name = doc.Animals().GetEntName(n).GetString();
    // The whole name must match: the typed name, a hyphen, 32 lower-case hexadecimal digits,
    // another hyphen and 8 more.
    EXPECT_TRUE(std::regex_match(name, std::regex("Fluffy-[0-9a-f]{32}-[0-9a-f]{8}"))) << name;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        EXPECT_FALSE(sheet.m_simplified.GetDlgItem(IDC_ANIMAL_NAME)->IsWindowEnabled());
        EXPECT_FALSE(sheet.m_simplified.GetDlgItem(IDC_ANIMAL_AUTO_NAME)->IsWindowEnabled());
        // Pressing OK rather than Cancel saves the animal a second time, which is when another key
        // could be added to the name.
        sheet.PressButton(PSBTN_OK);
    }});
    doc.Animals().EditEntViaDlg(n, FALSE, 0, nullptr);
    EXPECT_EQ(doc.Animals().GetEntName(n).GetString(), name);  // no second key
}

}  // namespace

namespace {

TEST_F(AnimalEntryBehaviourTest, WindowFlagsLockTheSexTheLinksAndTheDateOfBirth)
{
    CMessageBoxScript script;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CAnimalEntCompactDlg_Pv&>(wnd);
        EXPECT_FALSE(dlg.GetDlgItem(IDC_ANIMAL_SEX_MALE)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_ANIMAL_BORN)->IsWindowEnabled());
        EXPECT_FALSE(dlg.m_breeder.m_new.IsWindowEnabled());
        EXPECT_FALSE(dlg.m_owner.m_new.IsWindowEnabled());
        // The father's link carries no restriction, so it must stay usable; the flags close only
        // the links they name.
        EXPECT_TRUE(dlg.m_father.m_new.IsWindowEnabled());
        EXPECT_EQ(dlg.m_nEntIconId, IDI_ANIMAL_MALE);
        dlg.EndDialog(IDCANCEL);
    }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0,
                                awf_compact_dialog | awf_sex_fixed | awf_male_icon | awf_no_owner | awf_no_breeder |
                                    awf_no_birth_date,
                                0, nullptr, nullptr);
    EXPECT_EQ(steps.GetDone(), 1u);
}

}  // namespace
