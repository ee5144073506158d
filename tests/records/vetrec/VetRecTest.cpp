/*
 * Checks what follows when a vet record is stored: the questions asked, the windows opened for an
 * expense and an appointment, and the marks left on the record. The document holds the vet records
 * beside the two registers that the follow-ups write to. A test lists its answers in a message box
 * script and a sheet script, which must exist before the record is added or edited, because the
 * follow-ups run as the batch is committed. The later tests cover copies, related subsets and the
 * names of the linked contact's texts.
 */
#include "platform/base/MessageBox.h"

#include "database/RegIndex.h"
#include "fields/CurrencyFieldVal.h"

#include "records/appt/ApptEnt.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include "tests/records/CareSheetScript.h"
#include "tests/records/CareTestDoc.h"

#include <gtest/gtest.h>

namespace {
// The accounting kind's fields a fee record is given, as the follow-up sees them.
CEntConfig& GetFeeAcctConfig()
{
    // The config is built on the first call and shared by all the documents of this program. It is
    // never deleted, so the documents can hold on to it for as long as they live.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strKindKey = "Acct";
        c->m_strSingularName = "accounting record";
        c->m_strPluralName = "accounting records";
        c->AddDateField(ac_date_acct, fldListed, "Date\nDate\nDate\nDate\n10");
        c->AddRefField(ac_refcontact_link, fldLink, "Contact\nContact\nContact\nContact\n20", breg_contacts,
                       ref_ac_contact, "contact", 0, 0, 0);
        c->AddRefField(ac_refanimal_link, fldLink, "Animal\nAnimal\nAnimal\nRadu\n20", breg_animals, ref_ac_animal,
                       "animal", 0, 0, 0);
        c->AddTextField(ac_str_category, fldListed, "Category\nCategory\nCategory\nCtgory\n20", nullptr);
        c->AddTextField(ac_str_description, fldListed, "Description\nDescription\nDescription\nDescription\n20",
                        nullptr);
        c->AddDateField(ac_date_paid, fldListed, "Paid\nPaid\nPaid\nDatePaid\n10");
        c->AddCurrencyField(ac_currency_expensenet, fldListed, "Net\nNet\nNet\nNetExpense\n10");
        // The indexes are built last, when all the fields have been added.
        c->BuildIndexes();
        return c;
    }();
    return *pConfig;
}

// A document with the vet records and the registers for appointments and expenses, as well as
// helpers that add and edit visits in batches of their own.
class CVetTestDoc : public CCareTestDoc {
public:
    CVetTestDoc()
        : CCareTestDoc({{breg_vetrecs, &GetVetRecEntConfig()},
                        {breg_appts, &GetApptEntConfig()},
                        {breg_accts, &GetFeeAcctConfig()}})
    {}
    CReg& Vets() const { return Reg(breg_vetrecs); }
    // Gives the record as it is now. An edit may put a new object in its place, so tests call this
    // again after a batch instead of keeping the reference.
    CEnt& Visit(int n) const { return *Vets().GetEnt(n); }

    // Adds a visit and returns its entry number. ENTRY_NONE, a zero or a null text leaves its
    // field not set, which is how the tests make incomplete records. A year becomes 2 June of that
    // year. In the default interactive mode the follow-ups ask their questions before this
    // returns.
    int AddVisit(int animal, int vet, int year, const char* summary, DWORD fee, DWORD dwMode = changes_interactive)
    {
        CRegDocBatch batch(this, dwMode);
        CEnt* p = Vets().NewEnt();
        if (animal != ENTRY_NONE)
            p->SetRefFieldVal(v_refanimal_animal, animal);
        if (vet != ENTRY_NONE)
            p->SetRefFieldVal(v_refcontact_vet, vet);
        if (year)
            p->SetDateFieldVal(v_date_visit, year, 6, 2);
        if (summary)
            p->SetTextFieldVal(v_str_summary, summary);
        // A fee of 0 leaves the field empty instead of storing a zero amount.
        if (fee)
            p->SetCurrencyFieldVal(v_currency_fee, fee, 1);
        Vets().AddNewEnt(p);
        // The follow-ups at the end of the batch may edit the new record, which replaces p.
        const int n = p->GetEntryNo();
        batch.Commit();
        return n;
    }
    // Changes a stored visit through the register's edit and store calls. The batch has the
    // default mode, in which the follow-ups ask again, so a message box script has to be ready.
    void Edit(int n, const std::function<void(CEnt&)>& change)
    {
        CRegDocBatch batch(this);
        CEnt* p = Vets().BeginEditEnt(n);
        change(*p);
        Vets().StoreEditedEnt(p);
        batch.Commit();
    }
    // The register's one record; null unless it holds exactly one.
    CEnt* Only(int reg) const
    {
        CEnt* pFound = nullptr;
        int count = 0;
        // Only entry numbers 0 to 63 are looked at, which is ample for the few records a test
        // adds. A record numbered higher would not be counted.
        for (int n = 0; n < 64; ++n)
            if (Reg(reg).IsEntAllocated(n)) {
                pFound = Reg(reg).GetEnt(n);
                ++count;
            }
        return count == 1 ? pFound : nullptr;
    }
};

// Each test gets a new document with one vet and one animal, as the test library makes a new
// fixture object for each. The clock stands at noon on 1 June 2026, the day before a visit that
// AddVisit dates in that year.
class VetRecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCareTestDoc::s_now = UtcSeconds(2026, 6, 1, 12, 0);
        vet = doc.AddContact("Dr Hay");
        rex = doc.AddAnimal("Rex");
    }
    CVetTestDoc doc;
    int vet = ENTRY_NONE;
    int rex = ENTRY_NONE;
};

TEST_F(VetRecTest, AFeeOpensTheExpenseThenTheAppointment)
{
    // No answers are listed for the windows, and they then count as accepted: both records are
    // found stored below.
    CSheetScript sheets;
    // The answers are used up in the order of the questions: the usual vet, the expense, whether
    // it is paid, and the diary.
    CMessageBoxScript boxes({IDYES, IDYES, IDYES, IDYES});
    const int n = doc.AddVisit(rex, vet, 2026, "Booster", 2500);
    const auto asked = AskedTexts(boxes);
    ASSERT_EQ(asked.size(), 4u);
    // A result of 0 from Find means that the text begins with these words. The rest of the
    // question is left open.
    EXPECT_EQ(asked[0].Find("Rex does not have its usual vet field set up."), 0);
    EXPECT_EQ(asked[1], "Do you want to add an accounting record for this vet fee?");
    EXPECT_EQ(asked[2], "Have you paid this vet fee?");
    EXPECT_EQ(asked[3],
              "Do you want to add a follow up appointment to the appointments/tasks diary for this vet record?");

    // The expense window must open before the appointment window, so the positions matter as much
    // as the registers.
    ASSERT_EQ(sheets.opened.size(), 2u);
    EXPECT_EQ(sheets.opened[0].pReg, &doc.Reg(breg_accts));
    EXPECT_EQ(sheets.opened[0].dwFlags, 11u);
    EXPECT_EQ(sheets.opened[0].title, "New Accounting Record");
    EXPECT_EQ(sheets.opened[1].pReg, &doc.Reg(breg_appts));
    EXPECT_EQ(sheets.opened[1].dwFlags, 3u);

    CEnt* pAcct = doc.Only(breg_accts);
    ASSERT_NE(pAcct, nullptr);
    EXPECT_EQ(pAcct->GetRefFieldVal(ac_refanimal_link), rex);
    EXPECT_EQ(pAcct->GetRefFieldVal(ac_refcontact_link), vet);
    EXPECT_EQ(pAcct->GetTextFieldVal(ac_str_category), "Vet Fee");
    EXPECT_EQ(pAcct->GetTextFieldVal(ac_str_description), "Booster");
    DWORD amount = 0, present = 0;
    pAcct->GetCurrencyFieldVal(ac_currency_expensenet, amount, present);
    EXPECT_EQ(amount, 2500u);
    int y = 0, m = 0, d = 0;
    pAcct->GetDateFieldVal(ac_date_paid, y, m, d);
    // Yes to the question about payment dates it today. The expense itself takes the date of the
    // visit, 2 June 2026, as checked below.
    EXPECT_EQ(CDateYMD(y, m, d), CDateYMD::Today());
    pAcct->GetDateFieldVal(ac_date_acct, y, m, d);
    EXPECT_EQ(CDateYMD(y, m, d), CDateYMD(2026, 6, 2));

    CEnt* pAppt = doc.Only(breg_appts);
    ASSERT_NE(pAppt, nullptr);
    // The visit's summary is put in brackets after the fixed words. A visit without one gives the
    // fixed words alone, as the next test shows.
    EXPECT_EQ(pAppt->GetTextFieldVal(ap_str_description), "Follow up consultation (Booster)");
    EXPECT_EQ(pAppt->GetRefFieldVal(ap_refanimal_link), rex);
    EXPECT_EQ(pAppt->GetRefFieldVal(ap_refcontact_link), vet);

    // The marks are read from the record fetched anew, because the follow-ups set them after
    // AddVisit had stored it.
    EXPECT_TRUE(doc.Visit(n).GetBOOLFieldVal(v_flag_hasaddedacctent));
    EXPECT_TRUE(doc.Visit(n).GetBOOLFieldVal(v_flag_hasaddedapptent));
    // Yes to the first question also changes another register: the animal now has this vet as its
    // usual one.
    EXPECT_EQ(doc.Reg(breg_animals).GetEnt(rex)->GetRefFieldVal(a_refcontact_usualvet), vet);
}

TEST_F(VetRecTest, LaterEditsAskWhatChanged)
{
    CSheetScript sheets;
    int n = ENTRY_NONE;
    {
        // No usual vet, yes to the expense, not paid, no appointment. Each script lives only for
        // its own block, so the texts counted there belong to one batch.
        CMessageBoxScript boxes({IDNO, IDYES, IDNO, IDNO});
        n = doc.AddVisit(rex, vet, 2026, nullptr, 2500);
        EXPECT_EQ(boxes.GetAsked().size(), 4u);
    }
    const CEnt* pAcct = doc.Only(breg_accts);
    ASSERT_NE(pAcct, nullptr);
    EXPECT_TRUE(pAcct->IsFieldEmpty(ac_date_paid));  // not paid yet
    {
        // The fee untouched: only the usual vet and the diary, in its plain form.
        CMessageBoxScript boxes({IDNO, IDYES});
        // The notes play no part in the follow-ups. The usual vet is asked about again because the
        // first answer was No and the animal still has none.
        doc.Edit(n, [](CEnt& e) { e.SetTextFieldVal(g_strmulti_notes, "x"); });
        const auto asked = AskedTexts(boxes);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].Find("Do you want to add a follow up appointment"), 0);
        // No appointment has been made for this visit so far, so the question comes without the
        // warning about a second one.
        EXPECT_EQ(asked[1].Find("NOTE"), -1);
    }
    EXPECT_EQ(doc.Only(breg_appts)->GetTextFieldVal(ap_str_description), "Follow up consultation");
    {
        // Clearing the fee of a record whose accounting record was made: a reminder, no record;
        // the diary question now carries the NOTE with No as its default.
        CMessageBoxScript boxes({IDNO});
        doc.Edit(n, [](CEnt& e) { e.ClearFieldVal(v_currency_fee); });
        const auto& asked = boxes.GetAsked();
        // Three boxes but one listed answer: No goes to the usual vet, the second box is the
        // reminder, and the third falls back on its default button. That is why its answer below
        // is No.
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[1].text.Find("You have cleared the vet fee field"), 0);
        EXPECT_NE(asked[2].text.Find("NOTE: you may not want to do this"), -1);
        EXPECT_EQ(asked[2].nAnswer, IDNO);
    }
    // Clearing the fee does not take back the accounting record, and the default No adds no second
    // appointment. Both registers still hold one record.
    EXPECT_EQ(doc.Reg(breg_accts).GetEntCount(), 1);
    EXPECT_EQ(doc.Reg(breg_appts).GetEntCount(), 1);
}

TEST_F(VetRecTest, CancelledWindowsLeaveTheRecordUnmarked)
{
    CSheetScript sheets;
    // Both windows are opened and then cancelled, although every question about adding a record
    // was answered with Yes.
    sheets.answers = {IDCANCEL, IDCANCEL};
    CMessageBoxScript boxes({IDNO, IDYES, IDYES, IDYES});
    const int n = doc.AddVisit(rex, vet, 2026, "Booster", 1000);
    EXPECT_EQ(sheets.opened.size(), 2u);
    // The marks were never set on this record, so they are read with a default for an empty field.
    // A mark stands for a record that was really stored, not for a question answered with Yes.
    EXPECT_FALSE(doc.Visit(n).GetBOOLOrDefault(v_flag_hasaddedacctent, FALSE));
    EXPECT_FALSE(doc.Visit(n).GetBOOLOrDefault(v_flag_hasaddedapptent, FALSE));
    EXPECT_EQ(doc.Reg(breg_accts).GetEntCount(), 0);
    EXPECT_EQ(doc.Reg(breg_appts).GetEntCount(), 0);
}

// Each of the three visits has a fee and a summary and lacks one condition: the first has no date,
// the second no vet, and the third is added in a bulk batch.
TEST_F(VetRecTest, IncompleteRecordsAndQuietBatchesAskNothing)
{
    CSheetScript sheets;
    CMessageBoxScript boxes;
    doc.AddVisit(rex, vet, 0, "Booster", 2500);
    doc.AddVisit(rex, ENTRY_NONE, 2026, "Booster", 2500);
    doc.AddVisit(rex, vet, 2026, "Booster", 2500, changes_bulk);
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_TRUE(sheets.opened.empty());
}

TEST_F(VetRecTest, ACopyCarriesNeitherMark)
{
    const int n = doc.AddVisit(rex, vet, 2026, "Booster", 2500, changes_bulk);
    CRegDocBatch batch(&doc, changes_bulk);
    // The bulk batch asked nothing and so left no marks. They are set by hand here, so that the
    // copy has something to lose.
    CEnt* p = doc.Vets().BeginEditEnt(n);
    p->SetBOOLFieldVal(v_flag_hasaddedacctent, TRUE);
    p->SetBOOLFieldVal(v_flag_hasaddedapptent, TRUE);
    doc.Vets().StoreEditedEnt(p);
    CEnt* pCopy = doc.Vets().NewEnt(p, nullptr, 0, nullptr);
    ASSERT_NE(pCopy, nullptr);
    for (EField f : {v_flag_hasaddedacctent, v_flag_hasaddedapptent}) {
        // The marks must be present and FALSE, not just empty: the copy stores a definite No of
        // its own.
        EXPECT_FALSE(pCopy->IsFieldEmpty(f));
        EXPECT_FALSE(pCopy->GetBOOLFieldVal(f));
    }
    // The copy was never added to the register, so it has to be given back before the batch ends.
    doc.Vets().DiscardNewEnt(pCopy);
    batch.Commit();
}

TEST_F(VetRecTest, RelatedSubsetsListTheAnimalsVisitsNewestFirst)
{
    // The visits are added in the order 2024, 2026, 2025. Entry order, date order and newest first
    // thus all differ, and only the last gives b, c, a.
    const int a = doc.AddVisit(rex, vet, 2024, "One", 0, changes_bulk);
    const int b = doc.AddVisit(rex, vet, 2026, "Two", 0, changes_bulk);
    const int c = doc.AddVisit(rex, ENTRY_NONE, 2025, "Three", 0, changes_bulk);
    EXPECT_TRUE(CReg::HasRelatedSubset(doc.Visit(a), CVetRecEnt::subset_animal));
    // This visit has no vet, so there is nothing for the vet's subset to be about.
    EXPECT_FALSE(CReg::HasRelatedSubset(doc.Visit(c), CVetRecEnt::subset_vet));
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    ASSERT_TRUE(doc.Visit(a).GetRelatedSubset(CVetRecEnt::subset_animal, search, pIndex, &title));
    EXPECT_EQ(title, "Vet records concerning Rex");
    // The numbers are collected in the order of the index and not sorted, since that order is what
    // is being tested. Matches drops any record the index holds outside the subset.
    std::vector<int> order;
    for (int i = 0; i < pIndex->GetCount(); ++i)
        if (doc.Visit(pIndex->GetEntryAt(i)).Matches(search))
            order.push_back(pIndex->GetEntryAt(i));
    EXPECT_EQ(order, (std::vector<int>{b, c, a}));
    for (const char* key :
         {"allfields", "userfields", "date", "subset", "s-v-all-byvet", "bycreationdate", "byupdatedate"})
        EXPECT_NE(doc.Vets().FindIndex(key), nullptr) << key;
}
}  // namespace

namespace {
// The care kinds reach their linked contact's texts under the link's key.
TEST(CareKindContactTokens, TheLinkedContactsTextsAreNamedUnderTheLinksKey)
{
    struct SCase {
        CEntConfig& config;
        const char* token;
    };
    // The first part of each token is the link's key: Vet for vet records and vaccinations,
    // Contact for appointments. The rest names a text of the linked contact.
    for (const SCase& c : {SCase{GetVetRecEntConfig(), "VetFullName"}, SCase{GetVetRecEntConfig(), "VetAddress"},
                           SCase{GetJabRecEntConfig(), "VetFullName"}, SCase{GetApptEntConfig(), "ContactFullName"},
                           SCase{GetApptEntConfig(), "ContactAddress"}}) {
        // The label is new for each case, so a text left over from the one before cannot satisfy
        // the check that it is not empty.
        CString label;
        EXPECT_TRUE(c.config.LookupToken(c.token, label)) << c.token;
        EXPECT_FALSE(label.IsEmpty()) << c.token;
    }
}
}  // namespace
