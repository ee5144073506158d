// The population built from the registers of a breeding database: the animal kind with its
// sire/dam linkage, and a small kind of matings with the fields the population reads.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/ItemVector.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/Pop.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Builds a population from an animal register and a mating register and compares its individuals
// with the values set on the records. MatingKind describes the mating records, CBreedingDoc puts a
// register of them beside the animals, and CheckBuildFromTheRegisters fills both, builds and
// checks. The order in that function matters: records are edited and tagged first, then packed if
// asked, and only then read by the build, so that the resident counts taken around the build can
// be compared.
CEntConfig& MatingKind()
{
    // Made once, on first use, and never deleted: each document's mating register is given the
    // address of this same object.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Mating";
        c->m_strPluralName = "Matings";
        c->m_wKindAttributes = 0x0001;
        c->AddDateField(m_date_birth, 0x10E, "Born\nDate of Birth\nBorn\nDateOfBirth\n10");
        c->AddRefField(m_refanimal_father, 0x40E, "Father\nFather\nFather\nFather\n20", breg_animals, ref_m_father,
                       "father", 0, 1, 0);
        c->AddRefField(m_refanimal_mother, 0x40E, "Mother\nMother\nMother\nMother\n20", breg_animals, ref_m_mother,
                       "mother", 0, 1, 0);
        c->SetTitleTemplate("Mating");
        c->BuildIndexes();
        return c;
    }();
    return *pConfig;
}

// The contacts' stand-in, the animals and the matings, at their places in the database.
class CBreedingDoc : public CAnimalTestDoc {
public:
    CBreedingDoc() : CAnimalTestDoc(false)
    {
        // Matings() looks this register up by breg_matings, so it has to end up at that index
        // among the document's registers.
        auto* pReg = new CReg;
        pReg->Init(this, &MatingKind());
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
        NotifyEntKinds();
    }
    CReg& Matings() const { return *GetReg(breg_matings); }
};

class PopRegSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

void CheckBuildFromTheRegisters(bool bPacked)
{
    CBreedingDoc doc;
    // A negative parent number points at a row of this list: -1 is Rex in the first row, -2 is
    // Tess in the second. Pip's birth date has day 0, meaning only the month is known.
    const auto e = AddAnimals(doc, {{"Rex", sex_male},
                                    {"Tess", sex_female},
                                    {"Pip", sex_unknown, -1, -2, 2021, 4, 0},
                                    {"Locked", sex_male, -1, -2}});
    const int rex = e[0], tess = e[1], pip = e[2], lock = e[3];
    EditAnimal(doc, pip, [](CEnt& a) {
        a.SetDateFieldVal(a_date_death, 2023, 1, 2);
        a.SetBOOLFieldVal(a_flag_entire, FALSE);
        a.SetBOOLFieldVal(a_flag_isactive, TRUE);
        a.SetTextFieldVal(a_str_regno, "GB-4");
    });
    // Locked has the same parents as Pip, so a missing sire in the population can come only from
    // this flag.
    EditAnimal(doc, lock, [](CEnt& a) { a.SetBOOLFieldVal(a_flag_inbreedinglock, TRUE); });
    doc.Animals().m_tagMatched.Set(tess);
    int mating;
    {
        CRegDocBatch batch(&doc);
        CEnt* m = doc.Matings().NewEnt();
        m->SetRefFieldVal(m_refanimal_father, rex);
        m->SetRefFieldVal(m_refanimal_mother, tess);
        m->SetDateFieldVal(m_date_birth, 2022, 2, 2);
        // The entry number is taken before the record is handed to the register; m is not used
        // after that.
        mating = m->GetEntryNo();
        doc.Matings().AddNewEnt(m);
        batch.End(1, 0, 0);
    }

    int resident = doc.Animals().GetResidentCount();
    if (bPacked) {
        for (CReg* pReg : {&doc.Animals(), &doc.Matings()}) {
            // With a limit of zero the trim has to pack every record, which the count then
            // confirms.
            pReg->SetResidentLimit(0, 0);
            pReg->TrimResidentEnts(TRUE);
            ASSERT_EQ(0, pReg->GetResidentCount());
        }
        resident = 0;
    }

    CPop pop(MakePopRegRecordSource(&doc.Animals(), &doc.Matings(), nullptr));
    pop.GetPreferences().m_nAugStringGroups = 0x2;
    CSignedDWordVector visits;
    CRegMap trial;
    {
        // Catches message boxes during the build, which must finish without asking anything.
        CMessageBoxScript script;
        ASSERT_EQ("", pop.BuildPopulation(doc.Animals().m_allocMap, doc.Matings().m_allocMap, trial, visits));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    // Four animals and one mating: matings become individuals in the same list.
    ASSERT_EQ(5, pop.GetCount());
    const CPop::CIndi* child = pop.GetIndi(pop.FindAnimal(pip));
    EXPECT_STREQ("Pip", child->m_pszName);
    EXPECT_EQ(pop.FindAnimal(rex), child->m_nSire);
    EXPECT_EQ(pop.FindAnimal(tess), child->m_nDam);
    // Equality, not a bit test: a_flag_entire FALSE gives neutered, and no other flag may be set.
    EXPECT_EQ(CPop::IndiNeutered | CPop::IndiActive, child->m_nFlags);
    // Day 0 becomes the first of the month, so 2021-4-0 is compared as 1 April 2021.
    EXPECT_EQ(CDateYMD(2021, 4, 1).ToDayNumber(), child->m_nDate);
    EXPECT_EQ(CDateYMD(2023, 1, 2).ToDayNumber(), child->m_nDateOfDeath);
    EXPECT_STREQ("GB-4", child->m_pAug[0]);
    EXPECT_EQ("AUG40", pop.GetAugKey(0));
    EXPECT_FALSE(pop.GetAugLabels()[0].IsEmpty());
    EXPECT_EQ(0, pop.GetSire(pop.FindAnimal(lock)));  // the lock ignores its parents
    EXPECT_TRUE(pop.GetIndi(pop.FindAnimal(tess))->m_nFlags & CPop::IndiTagged);
    const CPop::CIndi* litter = pop.GetIndi(pop.FindMating(mating));
    // The mating was given no name; this one is composed from its parents' names.
    EXPECT_STREQ("Rex x Tess", litter->m_pszName);
    EXPECT_EQ(CDateYMD(2022, 2, 2).ToDayNumber(), litter->m_nDate);
    EXPECT_EQ(pop.FindAnimal(rex), litter->m_nSire);
    // Reading records for the build must not change how many are unpacked.
    EXPECT_EQ(resident, doc.Animals().GetResidentCount());
    if (bPacked) {
        EXPECT_EQ(0, doc.Matings().GetResidentCount());
    }
}

}  // namespace

// Read from records as they are after their edits (unpacked) and from records all packed: the
// same population either way, and a build over packed records leaves them packed.
TEST_F(PopRegSourceTest, BuildsFromTheRegisters)
{
    // A failed ASSERT leaves only the helper, so the packed pass still runs, on a new document.
    for (const bool bPacked : {false, true}) {
        SCOPED_TRACE(bPacked ? "records packed" : "records unpacked");
        CheckBuildFromTheRegisters(bPacked);
    }
}
