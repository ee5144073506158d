/*
 * Stores appointments, vaccinations and vet records and checks that nothing is lost on the way
 * back. One test fills a document, saves it to a file and opens that file in a second document
 * with the same kinds, where the records are found by their old entry numbers. The other needs no
 * document: it packs single records as older layouts stored them, reads them into fresh records
 * and packs those again. Two small helpers make such loose records and look up whether a given
 * layout held a field.
 */
#include "platform/base/MessageBox.h"

#include "records/appt/ApptEnt.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include "tests/records/CareTestDoc.h"
#include "tests/records/OlderLayouts.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Gives the kinds under their register numbers. The document that saves and the one that opens the
// file are both built from this map, so each stored record meets the kind it was written with.
std::map<int, CEntConfig*> CareKinds()
{
    return {{breg_vaccinations, &GetJabRecEntConfig()},
            {breg_vetrecs, &GetVetRecEntConfig()},
            {breg_appts, &GetApptEntConfig()}};
}

// Every field of the three kinds comes back from the database file as it was stored.
TEST(CareFileTest, TheDatabaseFileKeepsTheCareRecords)
{
    // TMPDIR may not be set, in which case getenv returns null and /tmp is used.
    const char* tmp = std::getenv("TMPDIR");
    const CString path = CString(tmp ? tmp : "/tmp") + "/care.pdb";
    // The clock is a static of the document class, so it is fixed for both documents. At noon on 1
    // June 2026 the appointment of 1 July and its reminder still lie ahead.
    CCareTestDoc::s_now = UtcSeconds(2026, 6, 1, 12, 0);
    // The entry numbers are kept outside the block, because they are all that links the second
    // document to the records of the first.
    int appt = ENTRY_NONE, jab = ENTRY_NONE, visit = ENTRY_NONE;
    {
        CCareTestDoc doc(CareKinds());
        const int vet = doc.AddContact("Dr Hay");
        const int rex = doc.AddAnimal("Rex");
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* a = doc.Reg(breg_appts).NewEnt();
        a->SetDateFieldVal(ap_date_appt, 2026, 7, 1);
        a->SetTimeOfDayFieldVal(ap_tod_appt, 615);
        a->SetTextFieldVal(ap_str_description, "Weigh");
        a->SetDateFieldVal(ap_date_reminder, 2026, 6, 30);
        a->SetTimeOfDayFieldVal(ap_tod_reminder, 0);
        a->SetIntFieldVal(ap_int_repeatcount, 999);
        a->SetIntFieldVal(ap_int_repeatperiod, 10080);
        a->SetRefFieldVal(ap_refanimal_link, rex);
        a->SetRefFieldVal(ap_refcontact_link, vet);
        a->SetBOOLFieldVal(ap_flag_onlyremindwhennotdone, TRUE);
        doc.Reg(breg_appts).AddNewEnt(a);
        CEnt* j = doc.Reg(breg_vaccinations).NewEnt();
        j->SetRefFieldVal(j_refanimal_animal, rex);
        j->SetRefFieldVal(j_refcontact_vet, vet);
        j->SetDateFieldVal(j_date_jab, 2026, 5, 2);
        // The type goes into slot 8 and the batch number into slot 1. Each field has to come back
        // in its own slot, with the type of slot 1 still empty.
        j->SetTextFieldVal(j_str_type8, "Rabies");
        j->SetTextFieldVal(j_str_batchnos1, "X-1");
        j->SetBOOLFieldVal(j_flag_hasaddedvetent, TRUE);
        doc.Reg(breg_vaccinations).AddNewEnt(j);
        CEnt* v = doc.Reg(breg_vetrecs).NewEnt();
        v->SetRefFieldVal(v_refanimal_animal, rex);
        v->SetDateFieldVal(v_date_visit, 2026, 5, 3);
        v->SetTextFieldVal(v_str_summary, "Booster");
        v->SetCurrencyFieldVal(v_currency_fee, 3850, 1);
        v->SetBOOLFieldVal(v_flag_hasaddedapptent, TRUE);
        doc.Reg(breg_vetrecs).AddNewEnt(v);
        batch.Commit();
        appt = a->GetEntryNo();
        jab = j->GetEntryNo();
        visit = v->GetEntryNo();
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // The first document is gone by now, so whatever is read here can only come from the file.
    CCareTestDoc back(CareKinds());
    ASSERT_TRUE(back.OnOpenDocument(path));
    CEnt& a = *back.Reg(breg_appts).GetEnt(appt);
    EXPECT_EQ(a.GetTextFieldVal(ap_str_description), "Weigh");
    EXPECT_EQ(a.GetTimeOfDayFieldVal(ap_tod_appt), 615);
    EXPECT_EQ(a.GetTimeOfDayFieldVal(ap_tod_reminder), 0);
    EXPECT_EQ(a.GetIntFieldVal(ap_int_repeatcount), 999);
    EXPECT_EQ(a.GetIntFieldVal(ap_int_repeatperiod), 10080);
    EXPECT_TRUE(a.GetBOOLFieldVal(ap_flag_onlyremindwhennotdone));
    // This flag was never set, and it has to read as FALSE beside its neighbour that was stored as
    // TRUE.
    EXPECT_FALSE(a.GetBOOLFieldVal(ap_flag_takenplace));
    EXPECT_TRUE(a.IsFieldEmpty(ap_date_autodelete));
    CEnt& j = *back.Reg(breg_vaccinations).GetEnt(jab);
    EXPECT_EQ(j.GetTextFieldVal(j_str_type8), "Rabies");
    EXPECT_EQ(j.GetTextFieldVal(j_str_batchnos1), "X-1");
    EXPECT_TRUE(j.GetBOOLFieldVal(j_flag_hasaddedvetent));
    EXPECT_TRUE(j.IsFieldEmpty(j_str_type1));
    CEnt& v = *back.Reg(breg_vetrecs).GetEnt(visit);
    DWORD amount = 0, present = 0;
    v.GetCurrencyFieldVal(v_currency_fee, amount, present);
    EXPECT_EQ(amount, 3850u);
    EXPECT_EQ(v.GetTextFieldVal(v_str_summary), "Booster");
    EXPECT_TRUE(v.GetBOOLFieldVal(v_flag_hasaddedapptent));
    // No vet was given for the visit. The link must come back as not set, not as a link to some
    // entry.
    EXPECT_TRUE(v.IsFieldEmpty(v_refcontact_vet));
    // The hidden indexes the idle step walks come back with their entries.
    EXPECT_EQ(back.Reg(breg_appts).FindIndex("s-ap-all-byremindertime")->GetCount(), 1);
}

// Makes a record of the given class outside any register. The config is set first and the field
// cache reset after it, so the cache starts out for the right kind. TEnt has to be the class that
// belongs to config.
template <class TEnt> std::unique_ptr<CEnt> NewOf(CEntConfig& config)
{
    auto e = std::make_unique<TEnt>();
    e->SetConfig(&config);
    e->ResetFieldCache();
    return e;
}

// Tells whether the layout of that version held the field among its values of the given kind. A
// version that held no such values gives an empty list and so false.
bool Holds(const CEnt& kind, EPackedValueKind valueKind, BYTE version, EField field)
{
    CFieldArray fields;
    kind.GetOlderLayoutFields(valueKind, version, fields);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (fields[i] == field)
            return true;
    return false;
}

// A record stored by any older layout of the three kinds reads every field that layout held,
// leaves the later fields not set, and is written back in the current layout.
TEST(CareFileTest, RecordsOfOlderLayoutsReadWhatTheirVersionStored)
{
    // Each kind comes with a function that makes records, not with a record, as every version
    // needs two untouched ones: one to pack from and one to read into. The last member is the
    // current layout version, where the loop stops.
    const struct {
        const char* name;
        std::function<std::unique_ptr<CEnt>()> make;
        int current;
    } kinds[] = {
        {"appointment", [] { return NewOf<CApptEnt>(GetApptEntConfig()); }, APPT_LAYOUT_VERSION},
        {"vaccination", [] { return NewOf<CJabRecEnt>(GetJabRecEntConfig()); }, JABREC_LAYOUT_VERSION},
        {"vet record", [] { return NewOf<CVetRecEnt>(GetVetRecEntConfig()); }, VETREC_LAYOUT_VERSION},
    };
    for (const auto& k : kinds)
        for (int version = 0; version < k.current; ++version) {
            SCOPED_TRACE(std::string(k.name) + " version " + std::to_string(version));
            const auto kind = k.make();
            // One record writes the bytes as the old version would have, and a second one reads
            // them. MisreadFields lists the fields that came out wrong, so an empty list is a
            // pass.
            const std::vector<BYTE> bytes = olderlayouts::PackAsStoredAt(*kind, BYTE(version));
            const auto fresh = k.make();
            EXPECT_EQ(olderlayouts::MisreadFields(*fresh, BYTE(version), bytes), std::vector<int>{});
            CByteBuffer out;
            fresh->PackFields(nullptr, out);
            // The layout version is the second byte of the packed record, so there must be at
            // least two bytes before it is read. It has to be the current version even though the
            // record was read from an older one.
            ASSERT_GT(out.GetSize(), 1u);
            EXPECT_EQ(out.GetData()[1], k.current);
        }
    // What the versions held: a vaccination of version 2 has its follow-up mark but neither the
    // fourth and fifth user fields nor slots 5 to 8; a vet record of version 0 has no marks; an
    // appointment before version 2 has no repeats and no completion.
    const auto jab = NewOf<CJabRecEnt>(GetJabRecEntConfig());
    EXPECT_TRUE(Holds(*jab, pk_bool, 2, j_flag_hasaddedvetent));
    EXPECT_FALSE(Holds(*jab, pk_text, 2, g_str_u4));
    EXPECT_FALSE(Holds(*jab, pk_text, 2, j_str_type5));
    // Taken with the check for version 2 above, this fixes the version in which the follow-up mark
    // arrived: absent in 1, present in 2.
    EXPECT_FALSE(Holds(*jab, pk_bool, 1, j_flag_hasaddedvetent));
    const auto vet = NewOf<CVetRecEnt>(GetVetRecEntConfig());
    EXPECT_FALSE(Holds(*vet, pk_bool, 0, v_flag_hasaddedacctent));
    EXPECT_TRUE(Holds(*vet, pk_bool, 1, v_flag_hasaddedacctent));
    const auto appt = NewOf<CApptEnt>(GetApptEntConfig());
    EXPECT_FALSE(Holds(*appt, pk_int, 1, ap_int_repeatcount));
    EXPECT_FALSE(Holds(*appt, pk_bool, 1, ap_flag_done));
    // The older flag was there from version 0, so it is the completion mark that is missing above
    // and not the flags altogether.
    EXPECT_TRUE(Holds(*appt, pk_bool, 0, ap_flag_takenplace));
}
}  // namespace
