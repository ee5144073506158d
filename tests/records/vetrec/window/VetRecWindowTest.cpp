/*
 * Runs the vet record, appointment and accounting sheets and checks which questions and follow-up
 * records come out of saving a record. A test first queues the message box answers and the steps
 * for the sheets, because the sheets are modal and the code that opens them does not return until
 * a step has dealt with them. It then adds a record inside a batch, or executes a command, and
 * reads the registers and the recorded questions afterwards. The answers and steps are used in the
 * order listed, so they must match the order in which the program asks.
 */
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"

#include "resources/appt/ids/ApptDialogs.h"
#include "resources/vetrec/ids/VetRecDialogs.h"

#include "foundation/Currency.h"
#include "foundation/Decimal.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/controls/MyMenu.h"

#include "records/acct/AcctConfig.h"
#include "records/acct/AcctDocParts.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/VATCode.h"
#include "records/acct/window/AcctEntSheet.h"
#include "records/acct/window/AcctKindWindows.h"
#include "records/animal/window/AnimalRelatedRecords.h"
#include "records/appt/ApptEnt.h"
#include "records/appt/window/ApptEntSheet.h"
#include "records/appt/window/ApptKindWindows.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"
#include "records/vetrec/window/VetRecEntSheet.h"
#include "records/vetrec/window/VetRecKindWindows.h"

#include "tests/records/CareSheetScript.h"
#include "tests/records/CareTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {
// Holds the kinds these tests save into. The animal and contact registers are not in the list:
// they come from the base document, along with AddAnimal and AddContact.
class CVetWindowDoc : public CCareTestDoc {
public:
    CVetWindowDoc()
        : CCareTestDoc({{breg_vaccinations, &GetJabRecEntConfig()},
                        {breg_vetrecs, &GetVetRecEntConfig()},
                        {breg_appts, &GetApptEntConfig()},
                        {breg_accts, &GetAcctEntConfig()}})
    {}
    // The register's only record, ENTRY_NONE unless it holds exactly one.
    int Only(int reg) const
    {
        int found = ENTRY_NONE, count = 0;
        // Looks at entry numbers 0 to 63, so a test that adds more records needs a higher bound.
        // With records at 2 and 5 the count ends at 2 and the result is ENTRY_NONE, the same as
        // for an empty register.
        for (int n = 0; n < 64; ++n)
            if (Reg(reg).IsEntAllocated(n)) {
                found = n;
                ++count;
            }
        return count == 1 ? found : ENTRY_NONE;
    }
};

class VetRecWindowTest : public ::testing::Test {
protected:
    // The kind windows and the dialog runner must be in place before a batch can open a sheet. The
    // clock is fixed at noon on 1 June 2026, so the visits of 30 May 2026 lie two days back.
    void SetUp() override
    {
        RegisterEntKindWindows(GetVetRecKindWindows());
        RegisterEntKindWindows(GetApptKindWindows());
        RegisterEntKindWindows(GetAcctKindWindows());
        InstallEntDlgRunner();
        CCareTestDoc::s_now = UtcSeconds(2026, 6, 1, 12, 0);
        vet = doc.AddContact("Dr Hay");
        // Rex is given no usual vet, so a visit that names a vet brings up the usual vet question
        // before the others.
        rex = doc.AddAnimal("Rex");
    }
    void TearDown() override { ResetMessageBoxSettings(); }
    CVetWindowDoc doc;
    int vet = ENTRY_NONE;
    int rex = ENTRY_NONE;
};

// The sheet must be a property sheet with its vet general page active, as it is when a step is
// first called for a vet record. The steps share this to reach the page's controls and members.
CVetRecEntGeneralPage& VetPage(CWnd& sheet)
{
    return *dynamic_cast<CVetRecEntGeneralPage*>(static_cast<CPropertySheet&>(sheet).GetActivePage());
}

TEST_F(VetRecWindowTest, AVaccinationAsksForTheUsualVetAndOpensALockedVetRecord)
{
    // Yes to making the vet the usual one, yes to the vet record, no to what is asked once that
    // record is saved.
    CMessageBoxScript boxes({IDYES, IDYES, IDNO});
    // Filled in by the step and checked after the batch, because the controls exist just as long
    // as the sheet is open.
    bool bAnimalLocked = false, bVetLocked = false;
    CString summary, date;
    CDialogSteps steps({[&](CWnd& sheet) {
        CVetRecEntGeneralPage& page = VetPage(sheet);
        bAnimalLocked = !page.GetDlgItem(IDC_VETREC_ANIMAL)->IsWindowEnabled();
        bVetLocked = !page.GetDlgItem(IDC_VETREC_VET)->IsWindowEnabled();
        page.GetDlgItemText(IDC_VETREC_SUMMARY, summary);
        page.GetDlgItemText(IDC_VETREC_DATE, date);
        // Ends the modal sheet; without it control would not come back to the code that opened it.
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
    }});
    {
        // A batch scope left without Commit is undone, so the follow-ups depend on the Commit call
        // at its end.
        CRegDocBatch batch(&doc);
        CEnt* p = doc.Reg(breg_vaccinations).NewEnt();
        p->SetRefFieldVal(j_refanimal_animal, rex);
        p->SetRefFieldVal(j_refcontact_vet, vet);
        p->SetDateFieldVal(j_date_jab, 2026, 5, 30);
        p->SetTextFieldVal(j_str_type1, "Booster");
        doc.Reg(breg_vaccinations).AddNewEnt(p);
        batch.Commit();
    }
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_TRUE(bAnimalLocked);
    EXPECT_TRUE(bVetLocked);
    // The text comes from the vaccination's j_str_type1: "Booster" gives "Vaccination for
    // Booster".
    EXPECT_EQ(summary, "Vaccination for Booster");
    EXPECT_EQ(date, CDateYMD(2026, 5, 30).Format(nullptr));
    EXPECT_EQ(doc.Reg(breg_animals).GetEnt(rex)->GetRefFieldVal(a_refcontact_usualvet), vet);
    const int visit = doc.Only(breg_vetrecs);
    // Fails for no record and for two alike, and stops the test before ENTRY_NONE is used as an
    // entry number.
    ASSERT_NE(visit, ENTRY_NONE);
    EXPECT_EQ(doc.Reg(breg_vetrecs).GetEnt(visit)->GetRefFieldVal(v_refanimal_animal), rex);
    const int jab = doc.Only(breg_vaccinations);
    // The mark is kept on the vaccination that led to the vet record, not on the vet record
    // itself.
    EXPECT_TRUE(doc.Reg(breg_vaccinations).GetEnt(jab)->GetBOOLFieldVal(j_flag_hasaddedvetent));
}

TEST_F(VetRecWindowTest, AFeeOpensTheExpenseThenTheAppointment)
{
    // A breeder not registered for VAT, with the code for it in the list.
    static CAcctConfig acct;
    // Static, like acct, so that the lambda below can use it without a capture and the pointers it
    // hands out stay valid after the test.
    static CConfigObjectMapMgr codes;
    codes.m_definitions.SetAt(VATCODE_NOT_REGISTERED, CVATCode("N", CDecimal(CDecimal::PERCENT_PLACES)).SaveToString());
    SetAcctDocPartsSource([](CRegDoc&, SAcctDocParts& parts) -> BOOL {
        parts.pConfig = &acct;
        parts.pVATCodes = &codes;
        return TRUE;
    });
    // Usual vet: no; the fee's accounting record: yes, paid; the diary: yes.
    CMessageBoxScript boxes({IDNO, IDYES, IDYES, IDYES});
    CString description;
    bool bLocked = false;
    bool bExpense = false;
    // One step for each sheet in the order they open: first the expense, then the appointment.
    CDialogSteps steps({[&](CWnd& sheet) {
                            // The expense, cancelled: the vet record keeps no mark of one.
                            bExpense = dynamic_cast<CAcctEntSheet*>(&sheet) != nullptr;
                            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_CANCEL);
                        },
                        [&](CWnd& sheet) {
                            CWnd& page = *static_cast<CPropertySheet&>(sheet).GetActivePage();
                            page.GetDlgItemText(IDC_APPT_DESCRIPTION, description);
                            bLocked = !page.GetDlgItem(IDC_APPT_ANIMAL)->IsWindowEnabled() &&
                                      !page.GetDlgItem(IDC_APPT_CONTACT)->IsWindowEnabled();
                            // Far beyond the fixed clock of 2026, whichever of day and month is
                            // read first.
                            page.GetDlgItem(IDC_APPT_DATE)->SetWindowText("01/07/2099");
                            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
                        }});
    int n = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc);
        CEnt* p = doc.Reg(breg_vetrecs).NewEnt();
        p->SetRefFieldVal(v_refanimal_animal, rex);
        p->SetRefFieldVal(v_refcontact_vet, vet);
        p->SetDateFieldVal(v_date_visit, 2026, 5, 30);
        p->SetTextFieldVal(v_str_summary, "Booster");
        // Having a fee is what brings the two accounting questions; a record saved without one
        // goes straight on to the diary question.
        p->SetCurrencyFieldVal(v_currency_fee, 2500, 1);
        doc.Reg(breg_vetrecs).AddNewEnt(p);
        // Keep the number, not the pointer: a register may release its unpacked records at a trim,
        // and GetEnt finds the record again by number.
        n = p->GetEntryNo();
        batch.Commit();
    }
    // Cleared before the first ASSERT, which would leave the test early and let later tests run
    // with this source still set.
    SetAcctDocPartsSource(nullptr);
    const auto& asked = boxes.GetAsked();
    // Must hold before entries 1 to 3 are read. Entry 0 is the usual vet question.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1].text, "Do you want to add an accounting record for this vet fee?");
    EXPECT_EQ(asked[2].text, "Have you paid this vet fee?");
    // Find giving 0 means the text starts with these words; what follows them is left open.
    EXPECT_EQ(asked[3].text.Find("Do you want to add a follow up appointment"), 0);
    EXPECT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(bExpense);
    EXPECT_EQ(description, "Follow up consultation (Booster)");
    EXPECT_TRUE(bLocked);
    EXPECT_NE(doc.Only(breg_appts), ENTRY_NONE);
    EXPECT_TRUE(doc.Reg(breg_vetrecs).GetEnt(n)->GetBOOLFieldVal(v_flag_hasaddedapptent));
    // Cancelling the expense leaves this field without a value, so it is read with a default. The
    // appointment was saved, so its flag is set.
    EXPECT_FALSE(doc.Reg(breg_vetrecs).GetEnt(n)->GetBOOLOrDefault(v_flag_hasaddedacctent, FALSE));
}

// A database with the accounting kind and VAT at 20% on the standard code.
class CVetAcctDoc : public CCareTestDoc {
public:
    // Turns VAT on and files the 20% rate under the standard code as saved text, the form in which
    // the map keeps its codes.
    CVetAcctDoc()
        : CCareTestDoc({{breg_vetrecs, &GetVetRecEntConfig()},
                        {breg_appts, &GetApptEntConfig()},
                        {breg_accts, &GetAcctEntConfig()}})
    {
        m_acct.m_bVATEnabled = TRUE;
        CDecimal rate(CDecimal::PERCENT_PLACES);
        rate.SetFromText("20");
        m_vatCodes.m_definitions.SetAt(VATCODE_STANDARD, CVATCode("S", rate).SaveToString());
    }
    // Lent out by pointer through the parts source, so the document must live until that source is
    // cleared.
    CAcctConfig m_acct;
    CConfigObjectMapMgr m_vatCodes;
};

TEST_F(VetRecWindowTest, AFeeOf25AddsAnExpenseWithItsVATCompleted)
{
    CVetAcctDoc acctDoc;
    SetAcctDocPartsSource([](CRegDoc& d, SAcctDocParts& parts) -> BOOL {
        // The source is asked with a document, and the fixture has one of another class; it is
        // refused here rather than given these VAT settings.
        auto* p = dynamic_cast<CVetAcctDoc*>(&d);
        if (!p)
            return FALSE;
        parts.pConfig = &p->m_acct;
        parts.pVATCodes = &p->m_vatCodes;
        return TRUE;
    });
    const int hay = acctDoc.AddContact("Dr Hay");
    // Bella already has this vet as her usual one, so that question does not come and three
    // answers are enough.
    const int bella = acctDoc.AddAnimal("Bella", hay);
    // The fee's accounting record: yes, not paid; the diary: no.
    CMessageBoxScript boxes({IDYES, IDNO, IDNO});
    // Notes the sheets that are opened, with their register and flags, so this test needs no
    // dialog steps.
    CSheetScript sheets;
    int n = ENTRY_NONE;
    {
        CRegDocBatch batch(&acctDoc);
        CEnt* p = acctDoc.Reg(breg_vetrecs).NewEnt();
        p->SetRefFieldVal(v_refanimal_animal, bella);
        p->SetRefFieldVal(v_refcontact_vet, hay);
        p->SetDateFieldVal(v_date_visit, 2026, 5, 30);
        p->SetTextFieldVal(v_str_summary, "Booster");
        p->SetCurrencyFieldVal(v_currency_fee, MakeCurrencyAmount(25, 0, false), 1);
        acctDoc.Reg(breg_vetrecs).AddNewEnt(p);
        n = p->GetEntryNo();
        batch.Commit();
    }
    SetAcctDocPartsSource(nullptr);
    EXPECT_EQ(AskedTexts(boxes).size(), 3u);
    ASSERT_EQ(sheets.opened.size(), 1u);
    EXPECT_EQ(sheets.opened[0].pReg, &acctDoc.Reg(breg_accts));
    EXPECT_EQ(sheets.opened[0].dwFlags, ACCT_SHEET_FOLLOWUP);
    int acct = ENTRY_NONE;
    // Only belongs to the other document class, so the search is repeated here over the same 64
    // entry numbers. With several records it would keep the last.
    for (int e = 0; e < 64; ++e)
        if (acctDoc.Reg(breg_accts).IsEntAllocated(e))
            acct = e;
    ASSERT_NE(acct, ENTRY_NONE);
    CEnt& rec = *acctDoc.Reg(breg_accts).GetEnt(acct);
    EXPECT_TRUE(rec.GetBOOLFieldVal(ac_flag_expense));
    const auto amount = [&](EField f) {
        DWORD value = 0, present = 0;
        rec.GetCurrencyFieldVal(f, value, present);
        // An amount that is not present gives 0xFFFFFFFF, so a missing one cannot pass for zero or
        // for an expected sum.
        return present ? value : DWORD(0xFFFFFFFF);
    };
    // The fee is taken as the net amount: 25 at 20% gives 5 of VAT and 30 gross.
    EXPECT_EQ(amount(ac_currency_expensenet), MakeCurrencyAmount(25, 0, false));
    EXPECT_EQ(amount(ac_currency_expensevat), MakeCurrencyAmount(5, 0, false));
    EXPECT_EQ(amount(ac_currency_expensegross), MakeCurrencyAmount(30, 0, false));
    EXPECT_EQ(rec.GetTextFieldVal(ac_str_vatcode), "S");
    // The answer No to having paid leaves the date of payment empty.
    EXPECT_TRUE(rec.IsFieldEmpty(ac_date_paid));
    EXPECT_TRUE(acctDoc.Reg(breg_vetrecs).GetEnt(n)->GetBOOLFieldVal(v_flag_hasaddedacctent));
}

TEST_F(VetRecWindowTest, TheGeneralPageFillsTheVetAndAsksAboutAnEmptySummary)
{
    const int usual = doc.AddContact("Dr Usual");
    const int tess = doc.AddAnimal("Tess", usual);
    // Three of these five answers are used: No and Yes for the empty summary, then No for the
    // diary.
    CMessageBoxScript boxes({IDNO, IDYES, IDNO, IDNO, IDNO});
    int shownVet = ENTRY_NONE;
    CString date;
    bool bStillOpen = false;
    CDialogSteps steps({[&](CWnd& sheet) {
        CVetRecEntGeneralPage& page = VetPage(sheet);
        page.GetDlgItemText(IDC_VETREC_DATE, date);
        page.m_animal.SetRef(tess);
        // Lets the page handle the messages that follow the new animal before the vet it filled in
        // is read.
        AfxPumpFor(20);
        shownVet = page.m_vet.m_nEntry;
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);  // empty summary: No
        // Still true after the first OK, because No to saving without a summary keeps the sheet
        // open. The same step can therefore press OK again.
        bStillOpen = sheet.ContinueModal();
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);  // Yes: saved without one
    }});
    CRegDocBatch batch(&doc);
    std::unique_ptr<CRegDocUpdateLock> lock;
    int n = ENTRY_NONE;
    // The sheet runs inside this call, so the step has finished when it returns. The diary
    // question waits for the record to be saved.
    const BOOL bAdded = doc.Reg(breg_vetrecs).CreateAndEditEnt(nullptr, 0, 0, 0, &lock, &n);
    // Leaving here on failure skips Commit, and the batch is undone as its scope ends.
    ASSERT_TRUE(bAdded);
    batch.Commit();
    EXPECT_EQ(shownVet, usual);
    EXPECT_EQ(date, CDateYMD::Today().Format(nullptr));
    EXPECT_TRUE(bStillOpen);
    // Asked once for each OK, then the diary question of the saved record.
    const auto& asked = boxes.GetAsked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].text.Find("You have not entered a summary."), 0);
    EXPECT_EQ(asked[1].text.Find("You have not entered a summary."), 0);
    EXPECT_EQ(asked[2].text.Find("Do you want to add a follow up appointment"), 0);
    // Shows that the vet filled in by the page was also stored, not just displayed.
    EXPECT_EQ(doc.Reg(breg_vetrecs).GetEnt(n)->GetRefFieldVal(v_refcontact_vet), usual);
}
TEST_F(VetRecWindowTest, TheAnimalsCreateCommandsOpenTheseKindsWithTheAnimalGiven)
{
    const int usual = doc.AddContact("Dr Usual");
    const int tess = doc.AddAnimal("Tess", usual);
    auto& animal = *static_cast<CAnimalEnt*>(doc.Reg(breg_animals).GetEnt(tess));
    int shownAnimal = ENTRY_NONE, shownVet = ENTRY_NONE, apptAnimal = ENTRY_NONE;
    CMessageBoxScript boxes({IDNO});  // no follow-up appointment
    CDialogSteps steps({[&](CWnd& sheet) {
                            CVetRecEntGeneralPage& page = VetPage(sheet);
                            shownAnimal = page.m_animal.m_nEntry;
                            shownVet = page.m_vet.m_nEntry;
                            // With a summary given, OK raises no question about an empty one, and
                            // the single scripted answer is left for the appointment question.
                            page.GetDlgItem(IDC_VETREC_SUMMARY)->SetWindowText("Check-up");
                            static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
                        },
                        [&](CWnd& sheet) {
                            auto* pPage =
                                dynamic_cast<CApptEntGeneralPage*>(static_cast<CPropertySheet&>(sheet).GetActivePage());
                            // On a page of another type this stays ENTRY_NONE, and the comparison
                            // with tess below fails instead of the step crashing.
                            apptAnimal = pPage ? pPage->m_animal.m_nEntry : ENTRY_NONE;
                        }});
    CAnimalEntCreateRecordCmd vetCmd(&animal, ID_ANIMAL_NEW_VETREC);
    ASSERT_TRUE(vetCmd.IsEnabled());
    // The command does its own saving: the test begins no batch, yet finds the new record in the
    // register afterwards.
    vetCmd.Execute();
    EXPECT_EQ(shownAnimal, tess);
    EXPECT_EQ(shownVet, usual);
    EXPECT_NE(doc.Only(breg_vetrecs), ENTRY_NONE);
    CAnimalEntCreateRecordCmd apptCmd(&animal, ID_ANIMAL_NEW_APPT);
    apptCmd.Execute();
    EXPECT_EQ(apptAnimal, tess);
    EXPECT_EQ(steps.GetDone(), 2u);
}

// The kind's command menu gives its commands' texts; its menus show no pictures.
TEST_F(VetRecWindowTest, TheCommandMenuGivesTexts)
{
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_VETREC_SEARCH_VET, text));
    EXPECT_EQ(text, "Vet Records Concerning The Same Vet");
    ASSERT_TRUE(LookupMenuCommandText(ID_VETREC_TAG_ANIMAL, text));
    // The expected text goes through ExpandTerms because the word between the tildes is a term
    // that can be replaced, so the menu's text must arrive already expanded.
    EXPECT_EQ(text, ExpandTerms("Vet Records Concerning The Same ~Animal~"));
    EXPECT_EQ(GetCommandMenuPicture(ID_VETREC_SEARCH_ANIMAL), nullptr);
}
}  // namespace
