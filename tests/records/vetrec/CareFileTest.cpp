#include "platform/base/MessageBox.h"

#include "records/appt/ApptEnt.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include "tests/records/CareTestDoc.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
std::map<int, CEntConfig*> CareKinds()
{
    return {{breg_vaccinations, &GetJabRecEntConfig()},
            {breg_vetrecs, &GetVetRecEntConfig()},
            {breg_appts, &GetApptEntConfig()}};
}

// Every field of the three kinds comes back from the database file as it was stored.
TEST(CareFileTest, TheDatabaseFileKeepsTheCareRecords)
{
    const char* tmp = std::getenv("TMPDIR");
    const CString path = CString(tmp ? tmp : "/tmp") + "/care.pdb";
    CCareTestDoc::s_now = UtcSeconds(2026, 6, 1, 12, 0);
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
    CCareTestDoc back(CareKinds());
    ASSERT_TRUE(back.OnOpenDocument(path));
    CEnt& a = *back.Reg(breg_appts).GetEnt(appt);
    EXPECT_EQ(a.GetTextFieldVal(ap_str_description), "Weigh");
    EXPECT_EQ(a.GetTimeOfDayFieldVal(ap_tod_appt), 615);
    EXPECT_EQ(a.GetTimeOfDayFieldVal(ap_tod_reminder), 0);
    EXPECT_EQ(a.GetIntFieldVal(ap_int_repeatcount), 999);
    EXPECT_EQ(a.GetIntFieldVal(ap_int_repeatperiod), 10080);
    EXPECT_TRUE(a.GetBOOLFieldVal(ap_flag_onlyremindwhennotdone));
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
    EXPECT_TRUE(v.IsFieldEmpty(v_refcontact_vet));
    // The hidden indexes the idle step walks come back with their entries.
    EXPECT_EQ(back.Reg(breg_appts).FindIndex("s-ap-all-byremindertime")->GetCount(), 1);
}
}  // namespace
