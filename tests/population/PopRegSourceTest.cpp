// The population built from records in registers: a record kind with the fields of animals
// that the population reads, and one of matings.
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/ItemVector.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "population/Pop.h"

#include <gtest/gtest.h>

namespace {

// Built on the first call and shared by every later document, so a test must not alter it. The
// field ids, not the captions, are what AddAnimal and the test use to set values.
CEntConfig& AnimalKind()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        // TRUE is male and FALSE is female. A field that was never set is a third state, which the
        // population treats as unsexed.
        c->AddBOOLField(a_flag_male, 0x10E, "Sex\nSex\nSex\nSex\n4", "Male", "Female", -1, -1, -1);
        // TRUE means entire, so an animal is neutered when this is set to FALSE.
        c->AddBOOLField(a_flag_entire, 0x10E, "Status\nStatus\nStatus\nStatus\n4", "Entire", "Neutered", -1, -1, -1);
        c->AddBOOLField(a_flag_isactive, 0x10E, "Active\nActive\nActive\nIsActive\n4", "Yes", "No", -1, -1, -1);
        c->AddBOOLField(a_flag_inbreedinglock, 0x10E, "Lock\nInbreeding Lock\nLock\nInbreedingLock\n4", "Yes", "No", -1,
                        -1, -1);
        c->AddDateField(a_date_birth, 0x10E, "Born\nDate of Birth\nBorn\nDateOfBirth\n10");
        c->AddDateField(a_date_death, 0x10E, "Died\nDate of Death\nDied\nDateOfDeath\n10");
        // Of these captions, the second is the one the test expects back as the label of the extra
        // string.
        c->AddTextField(a_str_regno, 0x43E, "Reg\nRegistration Number\nReg\nRegNo\n20", nullptr);
        c->AddRefField(a_refanimal_father, 0x40E, "Father\nFather\nFather\nFather\n20", 0, ref_a_father, "father", 0, 1,
                       0);
        c->AddRefField(a_refanimal_mother, 0x40E, "Mother\nMother\nMother\nMother\n20", 0, ref_a_mother, "mother", 0, 1,
                       0);
        c->SetTitleTemplate("<Name>");
        c->BuildIndexes();
        c->m_primaryField = a_str_name;
        return c;
    }();
    return *pConfig;
}

// A mating has a birth date and two parents but no name field, so the population has to make up
// its name from the parents.
CEntConfig& MatingKind()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Mating";
        c->m_strPluralName = "Matings";
        c->m_wKindAttributes = 0x0001;
        c->AddDateField(m_date_birth, 0x10E, "Born\nDate of Birth\nBorn\nDateOfBirth\n10");
        c->AddRefField(m_refanimal_father, 0x40E, "Father\nFather\nFather\nFather\n20", 0, ref_m_father, "father", 0, 1,
                       0);
        c->AddRefField(m_refanimal_mother, 0x40E, "Mother\nMother\nMother\nMother\n20", 0, ref_m_mother, "mother", 0, 1,
                       0);
        c->SetTitleTemplate("Mating");
        c->BuildIndexes();
        return c;
    }();
    return *pConfig;
}

// A document with two registers, reached by position. The order of the kinds in the constructor's
// loop therefore has to match the indexes in Animals() and Matings().
class CBreedingDoc : public CRegDoc {
public:
    CBreedingDoc()
    {
        for (CEntConfig* config : {&AnimalKind(), &MatingKind()}) {
            auto* pReg = new CReg;
            // Init ties the register to this document, which is how GetReg finds it later.
            pReg->Init(this, config);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
    }
    CReg& Animals() const { return *GetReg(0); }
    CReg& Matings() const { return *GetReg(1); }
};

// Adds an animal and returns its entry number, which later calls take as father or mother, so
// parents have to be added before their young. Sex is 1 for male and 0 for female; 2 leaves the
// field unset.
int AddAnimal(CReg& reg, const char* name, int sex, int father = ENTRY_NONE, int mother = ENTRY_NONE)
{
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(a_str_name, name);
    if (sex < 2)
        e->SetBOOLFieldVal(a_flag_male, sex);
    if (father != ENTRY_NONE)
        e->SetRefFieldVal(a_refanimal_father, father);
    if (mother != ENTRY_NONE)
        e->SetRefFieldVal(a_refanimal_mother, mother);
    // Read before the entry is handed to the register, so e is not used afterwards.
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    return n;
}

}  // namespace

TEST(PopRegSourceTest, BuildsFromRegisters)
{
    CBreedingDoc doc;
    CReg& animals = doc.Animals();
    const int rex = AddAnimal(animals, "Rex", 1);
    const int tess = AddAnimal(animals, "Tess", 0);
    const int pip = AddAnimal(animals, "Pip", 2, rex, tess);  // unsexed, nobody's parent
    const int lock = AddAnimal(animals, "Locked", 1, rex, tess);
    CEnt* p = animals.GetEnt(pip);
    // Day 0 stands for an unknown day. The population is expected to count from the first of the
    // month, 1 April 2021.
    p->SetDateFieldVal(a_date_birth, 2021, 4, 0);
    p->SetDateFieldVal(a_date_death, 2023, 1, 2);
    p->SetBOOLFieldVal(a_flag_entire, FALSE);
    p->SetBOOLFieldVal(a_flag_isactive, TRUE);
    p->SetTextFieldVal(a_str_regno, "GB-4");
    // The animal was already in the register when its fields were edited, so the change has to be
    // reported. The mating below is filled in before it is added and needs no such call.
    animals.MarkEntChanged(pip);
    animals.GetEnt(lock)->SetBOOLFieldVal(a_flag_inbreedinglock, TRUE);
    animals.MarkEntChanged(lock);
    // The tag is kept in the register, not in the entry, and comes out as IndiTagged on Tess.
    animals.m_tagMatched.Set(tess);
    CEnt* m = doc.Matings().NewEnt();
    m->SetRefFieldVal(m_refanimal_father, rex);
    m->SetRefFieldVal(m_refanimal_mother, tess);
    m->SetDateFieldVal(m_date_birth, 2022, 2, 2);
    const int mating = m->GetEntryNo();
    doc.Matings().AddNewEnt(m);

    CPop pop(&animals, &doc.Matings(), nullptr);
    // Set before the build, so that the registration number is collected as the first extra string
    // of each animal.
    pop.GetPreferences().m_nAugStringGroups = 0x2;
    CSignedDWordVector visits;
    CRegMap trial;
    {
        // Catches message boxes during the build, which is expected to ask nothing for these
        // records.
        CMessageBoxScript script;
        ASSERT_EQ("", pop.BuildPopulation(animals.m_allocMap, doc.Matings().m_allocMap, trial, visits));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    // Four animals and one mating share one numbering in the population.
    ASSERT_EQ(5, pop.GetCount());
    const CPop::CIndi* child = pop.GetIndi(pop.FindAnimal(pip));
    EXPECT_STREQ("Pip", child->m_pszName);
    // Parents are held as positions in the population, not as entry numbers, so the expected
    // values go through FindAnimal.
    EXPECT_EQ(pop.FindAnimal(rex), child->m_nSire);
    EXPECT_EQ(pop.FindAnimal(tess), child->m_nDam);
    // Compares the whole flag word: an unsexed animal carries neither the male nor the female
    // flag.
    EXPECT_EQ(CPop::IndiNeutered | CPop::IndiActive, child->m_nFlags);
    EXPECT_EQ(CDateYMD(2021, 4, 1).ToDayNumber(), child->m_nDate);
    EXPECT_EQ(CDateYMD(2023, 1, 2).ToDayNumber(), child->m_nDateOfDeath);
    EXPECT_STREQ("GB-4", child->m_pAug[0]);
    EXPECT_EQ("Registration Number", pop.GetAugLabels()[0]);
    // Position 0 means no parent, although Rex and Tess are recorded as the parents.
    EXPECT_EQ(0, pop.GetSire(pop.FindAnimal(lock)));  // the lock ignores its parents
    EXPECT_TRUE(pop.GetIndi(pop.FindAnimal(tess))->m_nFlags & CPop::IndiTagged);
    const CPop::CIndi* litter = pop.GetIndi(pop.FindMating(mating));
    EXPECT_STREQ("Rex x Tess", litter->m_pszName);
    EXPECT_EQ(CDateYMD(2022, 2, 2).ToDayNumber(), litter->m_nDate);
    EXPECT_EQ(pop.FindAnimal(rex), litter->m_nSire);
}
