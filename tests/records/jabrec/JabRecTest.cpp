/*
 * Tests the follow-ups and derived values of vaccination records on a small document built for
 * each test. Records go in through CJabTestDoc's helpers, which wrap an edit in a batch;
 * committing an interactive batch leads to the questions about the usual vet and a vet record.
 * Scripts for message boxes and record sheets stand in for the user, so they must exist before the
 * helper is called, and afterwards they tell what was asked and opened. Bulk batches ask nothing,
 * and set up records whose follow-ups are not under test.
 */
#include "platform/base/MessageBox.h"

#include "database/RegIndex.h"

#include "records/appt/ApptEnt.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include "tests/records/CareSheetScript.h"
#include "tests/records/CareTestDoc.h"

#include <gtest/gtest.h>

namespace {
// The vet record and appointment registers are there because the follow-ups reach them: a
// vaccination can lead to a vet record, which in turn can offer a diary appointment.
class CJabTestDoc : public CCareTestDoc {
public:
    CJabTestDoc()
        : CCareTestDoc({{breg_vaccinations, &GetJabRecEntConfig()},
                        {breg_vetrecs, &GetVetRecEntConfig()},
                        {breg_appts, &GetApptEntConfig()}})
    {}
    CReg& Jabs() const { return Reg(breg_vaccinations); }
    // The cast is unchecked, so n must be an entry number of the vaccinations register.
    CJabRecEnt& Jab(int n) const { return *static_cast<CJabRecEnt*>(Jabs().GetEnt(n)); }

    // A vaccination record as the user adds it (an interactive batch) with the types by slot.
    int AddJab(int animal, int vet, int year, std::initializer_list<std::pair<int, const char*>> types,
               DWORD dwMode = changes_interactive)
    {
        CRegDocBatch batch(this, dwMode);
        CEnt* p = Jabs().NewEnt();
        // ENTRY_NONE and year 0 leave the field untouched rather than storing a blank, which is
        // how tests make incomplete records. Any other year gives 14 March of that year.
        if (animal != ENTRY_NONE)
            p->SetRefFieldVal(j_refanimal_animal, animal);
        if (vet != ENTRY_NONE)
            p->SetRefFieldVal(j_refcontact_vet, vet);
        if (year)
            p->SetDateFieldVal(j_date_jab, year, 3, 14);
        // Slot numbers are mapped to field ids here, so the order of the pairs does not decide
        // where a type is stored.
        for (const auto& [slot, type] : types)
            p->SetTextFieldVal(GetJabSlot(slot).type, type);
        Jabs().AddNewEnt(p);
        // The follow-ups at the end of the batch may edit the new record, which replaces p.
        const int n = p->GetEntryNo();
        batch.Commit();
        return n;
    }
    void EditNotes(int n, const char* notes)
    {
        // The batch's default mode asks the follow-up questions too, so callers with a complete
        // record need a message box script in place.
        CRegDocBatch batch(this);
        CEnt* p = Jabs().BeginEditEnt(n);
        p->SetTextFieldVal(g_strmulti_notes, notes);
        Jabs().StoreEditedEnt(p);
        batch.Commit();
    }
};

// GoogleTest builds a new fixture for each test, so the record counts below start from an empty
// document.
class JabRecTest : public ::testing::Test {
protected:
    CJabTestDoc doc;
};

TEST_F(JabRecTest, SummaryListsTheDistinctTypesInOrder)
{
    // The summary is sorted by type, not by slot: Myxo in slot 1 still follows Bordetella in slot
    // 5. Types differing only in case or accent count as one, and the spelling in the lower slot
    // is kept, so "myxo" in slot 2 wins over "Myxo" in slot 3.
    const struct {
        std::initializer_list<std::pair<int, const char*>> types;
        const char* summary;
    } cases[] = {
        {{{1, "Myxo"}, {5, "Bordetella"}}, "Bordetella, Myxo"},
        {{{2, "myxo"}, {3, "Myxo"}, {8, "Rabies"}}, "myxo, Rabies"},
        {{{1, "Éclair"}, {4, "eclair"}}, "Éclair"},
        {{{3, "Booster"}}, "Booster"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const int n = doc.AddJab(ENTRY_NONE, ENTRY_NONE, 2026, c.types, changes_bulk);
        EXPECT_EQ(doc.Jab(n).GetAttribute("summary", CStringArray()), c.summary);
    }
    // Brands and batch numbers are no part of it.
    const int n = doc.AddJab(ENTRY_NONE, ENTRY_NONE, 2026, {}, changes_bulk);
    {
        CRegDocBatch batch(&doc);
        CEnt* p = doc.Jabs().BeginEditEnt(n);
        p->SetTextFieldVal(j_str_vaccinebrand1, "Acme");
        p->SetTextFieldVal(j_str_batchnos1, "X1");
        doc.Jabs().StoreEditedEnt(p);
        batch.Commit();
    }
    EXPECT_EQ(doc.Jab(n).GetSummary(), "");
}

TEST_F(JabRecTest, ACopyCarriesNoFollowUpMark)
{
    const int n = doc.AddJab(ENTRY_NONE, ENTRY_NONE, 2026, {{1, "Myxo"}}, changes_bulk);
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* p = doc.Jabs().BeginEditEnt(n);
        // The mark is set on the source first, since a copy of an unmarked record would prove
        // nothing.
        p->SetBOOLFieldVal(j_flag_hasaddedvetent, TRUE);
        doc.Jabs().StoreEditedEnt(p);
        CEnt* pCopy = doc.Jabs().NewEnt(p, nullptr, 0, nullptr);
        ASSERT_NE(pCopy, nullptr);
        // The copy holds an explicit FALSE, not an empty field, while its ordinary fields such as
        // the type come across unchanged.
        EXPECT_FALSE(pCopy->IsFieldEmpty(j_flag_hasaddedvetent));
        EXPECT_FALSE(pCopy->GetBOOLFieldVal(j_flag_hasaddedvetent));
        EXPECT_EQ(pCopy->GetTextFieldVal(j_str_type1), "Myxo");
        // The copy was never added to the register, so it is discarded explicitly before the batch
        // ends.
        doc.Jabs().DiscardNewEnt(pCopy);
        batch.Commit();
    }
}

TEST_F(JabRecTest, SavingAsksForTheUsualVetAndOpensALockedVetRecord)
{
    const int vet = doc.AddContact("Dr Hay");
    const int rex = doc.AddAnimal("Rex");
    // With no answer queued a sheet counts as accepted, so the vet record is really added; the
    // next test queues IDCANCEL to get the opposite.
    CSheetScript sheets;
    // The vet record made is offered the vet records' own follow-ups: no fee, so only the diary.
    CMessageBoxScript boxes({IDYES, IDYES, IDNO});
    const int n = doc.AddJab(rex, vet, 2026, {{2, "Booster"}, {1, "Myxo"}});
    const auto asked = AskedTexts(boxes);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].Find("Rex does not have its usual vet field set up."), 0) << asked[0];
    EXPECT_NE(asked[0].Find("If Dr Hay is the usual vet"), -1);
    EXPECT_NE(asked[0].Find("to do this for you now?"), -1);
    EXPECT_EQ(asked[1], "Do you want to add a vet record for this vaccination?");
    EXPECT_EQ(asked[2].Find("Do you want to add a follow up appointment"), 0);
    EXPECT_EQ(doc.Reg(breg_animals).GetEnt(rex)->GetRefFieldVal(a_refcontact_usualvet), vet);

    ASSERT_EQ(sheets.opened.size(), 1u);
    EXPECT_EQ(sheets.opened[0].pReg, &doc.Reg(breg_vetrecs));
    EXPECT_EQ(sheets.opened[0].dwFlags, 3u);  // the animal and the vet stay as given
    EXPECT_EQ(sheets.opened[0].title, "New Vet Record");
    CReg& vetRecs = doc.Reg(breg_vetrecs);
    ASSERT_EQ(vetRecs.GetEntCount(), 1);
    CRegIndex* pAll = vetRecs.FindIndex("");
    ASSERT_EQ(pAll->GetCount(), 1);
    CEnt* pVisit = vetRecs.GetEnt(pAll->GetEntryAt(0));
    EXPECT_EQ(pVisit->GetRefFieldVal(v_refanimal_animal), rex);
    EXPECT_EQ(pVisit->GetRefFieldVal(v_refcontact_vet), vet);
    // Booster sits in slot 2 and Myxo in slot 1, so this text also shows that the visit uses the
    // sorted summary.
    EXPECT_EQ(pVisit->GetTextFieldVal(v_str_summary), "Vaccination for Booster, Myxo");
    int y = 0, m = 0, d = 0;
    pVisit->GetDateFieldVal(v_date_visit, y, m, d);
    EXPECT_EQ(CDateYMD(y, m, d), CDateYMD(2026, 3, 14));
    EXPECT_TRUE(doc.Jab(n).GetBOOLFieldVal(j_flag_hasaddedvetent));
    // The mark is a change of the stored vaccination like any other: it carries its update stamp.
    EXPECT_FALSE(doc.Jab(n).IsFieldEmpty(g_date_updated));
    EXPECT_FALSE(doc.Jab(n).IsFieldEmpty(g_tod_updated));

    // An edit asks again, now warning that a vet record exists (No the default); the usual vet
    // is set, so that question is not asked.
    CMessageBoxScript again;
    doc.EditNotes(n, "second thoughts");
    ASSERT_EQ(again.GetAsked().size(), 1u);
    EXPECT_NE(again.GetAsked()[0].text.Find("NOTE: you may not want to do this"), -1);
    // No answer was scripted, so the box fell back to its default button; that being No is what
    // keeps the count at one vet record.
    EXPECT_EQ(again.GetAsked()[0].nAnswer, IDNO);
    EXPECT_EQ(vetRecs.GetEntCount(), 1);
}

TEST_F(JabRecTest, DeclinedOrCancelledFollowUpsChangeNothing)
{
    const int vet = doc.AddContact("Dr Hay");
    const int rex = doc.AddAnimal("Rex");
    CSheetScript sheets;
    {
        // The first No refuses the usual vet, the second the vet record, so no sheet opens and the
        // animal stays unchanged.
        CMessageBoxScript boxes({IDNO, IDNO});
        doc.AddJab(rex, vet, 2026, {{1, "Myxo"}});
        EXPECT_EQ(boxes.GetAsked().size(), 2u);
    }
    EXPECT_TRUE(doc.Reg(breg_animals).GetEnt(rex)->IsFieldEmpty(a_refcontact_usualvet));
    EXPECT_TRUE(sheets.opened.empty());

    // This single answer is used up by the next sheet, so the one opened by the later edit is
    // accepted.
    sheets.answers.push_back(IDCANCEL);
    int n = ENTRY_NONE;
    {
        CMessageBoxScript boxes({IDNO, IDYES});
        n = doc.AddJab(rex, vet, 2026, {});
    }
    ASSERT_EQ(sheets.opened.size(), 1u);
    EXPECT_EQ(doc.Reg(breg_vetrecs).GetEntCount(), 0);
    // Saying Yes is not enough to set the mark: a cancelled sheet leaves it unset. The default
    // covers the field being empty.
    EXPECT_FALSE(doc.Jab(n).GetBOOLOrDefault(j_flag_hasaddedvetent, FALSE));
    {
        // Without a type the vet record's summary is the word alone; the vet record's own
        // questions (the usual vet, a follow-up appointment) are declined.
        CMessageBoxScript boxes({IDNO, IDYES, IDNO, IDNO});
        doc.EditNotes(n, "again");
        // The exact text matters: without the mark, the question comes without the warning note
        // seen after a vet record was added.
        EXPECT_EQ(boxes.GetAsked()[1].text, "Do you want to add a vet record for this vaccination?");
    }
    ASSERT_EQ(sheets.opened.size(), 2u);
    EXPECT_EQ(sheets.opened[1].pEnt->GetReg(), &doc.Reg(breg_vetrecs));
}

TEST_F(JabRecTest, IncompleteRecordsAndQuietBatchesAskNothing)
{
    const int vet = doc.AddContact("Dr Hay");
    const int rex = doc.AddAnimal("Rex");
    CSheetScript sheets;
    CMessageBoxScript boxes;
    // The first three records each lack one thing, in turn the date, the vet and the animal; the
    // fourth is complete but added in bulk mode.
    doc.AddJab(rex, vet, 0, {{1, "Myxo"}});
    doc.AddJab(rex, ENTRY_NONE, 2026, {{1, "Myxo"}});
    doc.AddJab(ENTRY_NONE, vet, 2026, {{1, "Myxo"}});
    doc.AddJab(rex, vet, 2026, {{1, "Myxo"}}, changes_bulk);
    EXPECT_TRUE(boxes.GetAsked().empty());
    EXPECT_TRUE(sheets.opened.empty());
}

TEST_F(JabRecTest, RelatedSubsetsOfTheAnimalAndTheVet)
{
    const int vet = doc.AddContact("Dr Hay");
    const int rex = doc.AddAnimal("Rex");
    const int first = doc.AddJab(rex, vet, 2025, {{1, "Myxo"}}, changes_bulk);
    // A record alone does not count as related to itself; the second vaccination of Rex turns this
    // answer to true.
    EXPECT_FALSE(CReg::HasRelatedSubset(doc.Jab(first), CJabRecEnt::subset_animal));
    const int second = doc.AddJab(rex, ENTRY_NONE, 2026, {{1, "Myxo"}}, changes_bulk);
    EXPECT_TRUE(CReg::HasRelatedSubset(doc.Jab(first), CJabRecEnt::subset_animal));
    EXPECT_FALSE(CReg::HasRelatedSubset(doc.Jab(first), CJabRecEnt::subset_vet));
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    EXPECT_FALSE(doc.Jab(second).GetRelatedSubset(CJabRecEnt::subset_vet, search, pIndex, &title));
    // Unlike HasRelatedSubset, this succeeds though no other record shares the vet; it needs only
    // a vet in the record, which the second one lacks.
    ASSERT_TRUE(doc.Jab(first).GetRelatedSubset(CJabRecEnt::subset_vet, search, pIndex, &title));
    EXPECT_EQ(title, "Vaccination records concerning Dr Hay");
    EXPECT_EQ(pIndex, doc.Jabs().FindIndex("s-j-all-byvet"));

    // The default order: the latest vaccination of an animal first.
    CRegIndex* pDefault = doc.Jabs().FindIndex("");
    ASSERT_EQ(pDefault->GetCount(), 2);
    // The second record is dated 2026 and the first 2025, so newest first also reverses the order
    // in which they were added.
    EXPECT_EQ(pDefault->GetEntryAt(0), second);
    for (const char* key :
         {"allfields", "userfields", "subset", "bydate", "s-j-all-byanimal", "bycreationdate", "byupdatedate"})
        EXPECT_NE(doc.Jabs().FindIndex(key), nullptr) << key;
}
}  // namespace
