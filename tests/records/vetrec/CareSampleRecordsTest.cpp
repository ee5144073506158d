// The sample records of the appointment, vaccination and vet kinds in a new database: none
// without the sample animals (their names would make bare animals), and no contact or vet named
// while the contacts' register holds no kind (nor a note of links that could not be set).
#include "platform/base/MessageBox.h"

#include "foundation/NamedMaps.h"

#include "breeding/document/PvDoc.h"
#include "records/RecordKinds.h"
#include "records/appt/ApptEnt.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include "tests/records/CareTestDoc.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
struct SCareSamples {
    const char* name;
    const SRecordKind& kind;
    EField animalLink;
    EField contactLink;
    int count;          // the kind's sample records
    int animalRecords;  // those of them that concern an animal
};

std::vector<SCareSamples> CareSamples()
{
    return {{"appointments", GetApptRecordKind(), ap_refanimal_link, ap_refcontact_link, 8, 7},
            {"vaccinations", GetJabRecRecordKind(), j_refanimal_animal, j_refcontact_vet, 3, 3},
            {"vet records", GetVetRecRecordKind(), v_refanimal_animal, v_refcontact_vet, 5, 5}};
}

// The kind's samples, the sample animals all named Rex.
void AddSamples(CCareTestDoc& doc, const SRecordKind& kind)
{
    CNamedStringMap values;
    for (const char* animal : {"animal8name", "animal11name"})
        values.SetAt(animal, "Rex");
    values.SetAt("Y1", "2025");
    values.SetAt("Y2", "2024");
    CPvDoc unused;  // the kinds' samples ask nothing of the breeding document
    CRegDocBatch batch(&doc, changes_bulk);
    kind.pfnAddSampleRecords(unused, doc.Reg(kind.nRegNo), values);
    batch.Commit();
}
}  // namespace

TEST(CareSampleRecordsTest, NoneWithoutTheSampleAnimals)
{
    for (const SCareSamples& k : CareSamples()) {
        SCOPED_TRACE(k.name);
        CCareTestDoc doc({{k.kind.nRegNo, &k.kind.pfnConfig()}});
        AddSamples(doc, k.kind);
        EXPECT_EQ(doc.Reg(k.kind.nRegNo).GetEntCount(), 0);
        EXPECT_EQ(doc.Reg(breg_animals).GetEntCount(), 0);
    }
}

TEST(CareSampleRecordsTest, NoContactNamedWhileTheContactsHoldNoKind)
{
    for (const SCareSamples& k : CareSamples()) {
        SCOPED_TRACE(k.name);
        CCareTestDoc doc({{breg_contacts, &GetEmptyKindConfig()}, {k.kind.nRegNo, &k.kind.pfnConfig()}});
        const int rex = doc.AddAnimal("Rex");
        CMessageBoxScript script;
        AddSamples(doc, k.kind);
        EXPECT_TRUE(script.GetAsked().empty()) << script.GetAsked().front().text.GetString();
        CReg& reg = doc.Reg(k.kind.nRegNo);
        ASSERT_EQ(reg.GetEntCount(), k.count);
        int linked = 0;
        for (int e = 0; e < reg.GetEntCount(); ++e) {
            CEnt& ent = *reg.GetEnt(e);
            EXPECT_EQ(ent.GetRefOrDefault(k.contactLink, ENTRY_NONE), ENTRY_NONE) << e;
            linked += ent.GetRefOrDefault(k.animalLink, ENTRY_NONE) == rex;
        }
        EXPECT_EQ(linked, k.animalRecords);
        EXPECT_EQ(doc.Reg(breg_contacts).GetEntCount(), 0);
        EXPECT_EQ(doc.Reg(breg_animals).GetEntCount(), 1);
    }
}
