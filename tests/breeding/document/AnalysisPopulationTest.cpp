// The records that enter the population analyses and the report of those left out; the
// population is built once and again after the records changed.
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Terms.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/Pop.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

namespace {
// Checks which records SelectPopulationRecords lets into the population analyses, how the report
// words those left out, and when the population is built again. Tests of animals use the fixture's
// database; the test of pairs uses CPairsTestDoc, whose registers are put together by hand. The
// builder behind GetAnalysisPopulation can be exchanged, and CountingBuilder takes its place to
// count the builds in g_nBuilds. That counter outlives a test, so it is set to 0 before use.
int g_nBuilds = 0;

// Looks at no record in detail: it counts the call, leaves a text with the number of animals it
// was given and returns an empty population. The text comes back through GetPopulationBuildText
// and so shows which state of the records the last build saw.
std::unique_ptr<CPvDocAnalysisPopulation> CountingBuilder(CPvDoc&, CRegMap& animals, CRegMap&, CRegMap&,
                                                          CString& messages)
{
    ++g_nBuilds;
    messages.Format("%d animals", animals.CountEnts());
    return std::make_unique<CPvDocAnalysisPopulation>();
}

class AnalysisPopulationTest : public ::testing::Test {
protected:
    // The reports name the animal by these terms, hence "1 cavy" and "4 cavies" below. The terms
    // are shared by the whole program, so they are removed again after the last test.
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        AddTerm("animal", "cavy");
        AddTerm("animals", "cavies");
    }
    static void TearDownTestSuite()
    {
        RemoveTerm("animal");
        RemoveTerm("animals");
    }
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    // Sets the lock by an edit in a batch, the way a record is changed in use, so that the next
    // report takes the change into account.
    void Lock(int n)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = m_doc.GetReg(breg_animals)->BeginEditEnt(n);
        e->SetBOOLFieldVal(a_flag_inbreedinglock, TRUE);
        m_doc.GetReg(breg_animals)->StoreEditedEnt(e);
        batch.Commit();
    }
    CPvDoc m_doc;
    CPvTestHost m_host;
};

TEST_F(AnalysisPopulationTest, AnimalsWithoutSexOrWithTheInbreedingLockAreLeftOutAndReported)
{
    // 1 makes a male and 0 a female; without the argument the animal has no sex set.
    const int sire = AddTestAnimal(m_doc, "Sire", 1);
    AddTestAnimal(m_doc, "Dam", 0);
    EXPECT_EQ(m_doc.GetExclusionReport(), "");
    EXPECT_EQ(m_doc.GetPopulationSelection().m_animals.IsSet(sire), TRUE);

    AddTestAnimal(m_doc, "Unknown 1");
    // A single reason stands in the brackets without a number of its own, and one animal takes the
    // singular.
    EXPECT_EQ(m_doc.GetExclusionReport(), "1 cavy ignored (no sex set)");
    AddTestAnimal(m_doc, "Unknown 2");
    AddTestAnimal(m_doc, "Unknown 3");
    Lock(sire);
    // With two reasons the total comes first and each reason has its own number: 3 + 1 = 4. The
    // sire, included until now, is the one with the lock.
    EXPECT_EQ(m_doc.GetExclusionReport(), "4 cavies ignored (3 have no sex set, 1 due to inbreeding lock)");
    EXPECT_FALSE(m_doc.GetPopulationSelection().m_animals.IsSet(sire));
}

// Until the mating kinds are built: a database whose registers 2 and 4 hold records with the
// two parent links of a mating and of a trial mating.
CEntConfig& PairKindConfig(EField father, EField mother, ERef fatherRef, ERef motherRef)
{
    // Made with new and not deleted here: the callers keep the reference in statics that last
    // until the program ends.
    auto* c = new CEntConfig;
    c->m_strSingularName = "Pair";
    c->m_strPluralName = "Pairs";
    c->m_wKindAttributes = 0x0001;
    c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
    c->AddRefField(father, 0x40E, "Father\nFather\nFather\nFather\n20", breg_animals, fatherRef, "father", 0, 1, 0);
    c->AddRefField(mother, 0x40E, "Mother\nMother\nMother\nMother\n20", breg_animals, motherRef, "mother", 0, 1, 0);
    c->SetTitleTemplate("<Name>");
    c->BuildIndexes();
    c->m_primaryField = TK_NAME;
    return *c;
}

class CPairsTestDoc : public CRegDoc {
public:
    CPairsTestDoc()
    {
        // Static, so each configuration is made once and shared by all documents of this class.
        static CEntConfig& matings = PairKindConfig(m_refanimal_father, m_refanimal_mother, ref_m_father, ref_m_mother);
        static CEntConfig& trialMatings =
            PairKindConfig(tm_refanimal_father, tm_refanimal_mother, ref_tm_father, ref_tm_mother);
        // The place in this list is the register's number: animals are 1, matings 2 and trial
        // matings 4, while the test kind fills 0 and 3. Changing the order would put the records
        // into the wrong registers.
        for (CEntConfig* pConfig :
             {&GetTestKindConfig(), &GetAnimalEntConfig(), &matings, &GetTestKindConfig(), &trialMatings}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        // Called after the loop, when all five registers exist, since the pairs hold links into
        // the animals' register.
        NotifyEntKinds();
    }
    // 1 makes a male and 0 a female; 2 leaves the flag unset, which means no sex and is not the
    // same as FALSE.
    int AddAnimal(int sex)
    {
        CRegDocBatch batch(this);
        CEnt* e = GetReg(breg_animals)->NewEnt();
        if (sex != 2)
            e->SetBOOLFieldVal(a_flag_male, sex == 1);
        const int n = e->GetEntryNo();
        GetReg(breg_animals)->AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // Passing ENTRY_NONE leaves the link unset, which gives a pair with a missing parent.
    int AddPair(int nReg, EField fatherField, EField motherField, int father, int mother)
    {
        CRegDocBatch batch(this);
        CEnt* e = GetReg(nReg)->NewEnt();
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(fatherField, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(motherField, mother);
        const int n = e->GetEntryNo();
        GetReg(nReg)->AddNewEnt(e);
        batch.Commit();
        return n;
    }
};

TEST_F(AnalysisPopulationTest, PairsEnterOnlyWithIncludedParentsOfTheRightSexAndTheFatherIsCountedFirst)
{
    CPairsTestDoc doc;
    const int sire = doc.AddAnimal(1), dam = doc.AddAnimal(0), unsexed = doc.AddAnimal(2);
    auto mating = [&](int father, int mother) {
        return doc.AddPair(breg_matings, m_refanimal_father, m_refanimal_mother, father, mother);
    };
    // One of the six matings is right. The father is judged first, so unsexed/unsexed, dam/dam and
    // none/dam count under the father, 3 in all; sire/sire and sire/none pass that check and fail
    // on the mother, 2 in all.
    const int good = mating(sire, dam);
    mating(unsexed, unsexed);  // father excluded, mother too: counted under the father only
    mating(dam, dam);          // a female as father
    mating(ENTRY_NONE, dam);   // no father
    mating(sire, sire);        // a male as mother
    mating(sire, ENTRY_NONE);  // no mother
    const int trial = doc.AddPair(breg_trialmatings, tm_refanimal_father, tm_refanimal_mother, sire, dam);
    doc.AddPair(breg_trialmatings, tm_refanimal_father, tm_refanimal_mother, sire, unsexed);

    CPvDocPopulationSelection selection;
    SelectPopulationRecords(doc, selection);
    EXPECT_EQ(selection.m_strReport,
              "1 cavy ignored (no sex set), 5 matings ignored (3 have excluded/missing/incorrectly-sexed father, 2 "
              "have excluded/missing/incorrectly-sexed mother), 1 trial mating ignored "
              "(excluded/missing/incorrectly-sexed mother)");
    EXPECT_EQ(selection.m_matings.CountEnts(), 1);
    EXPECT_TRUE(selection.m_matings.IsSet(good));
    EXPECT_EQ(selection.m_trialMatings.CountEnts(), 1);
    EXPECT_TRUE(selection.m_trialMatings.IsSet(trial));
}

TEST_F(AnalysisPopulationTest, ThePopulationIsBuiltOnceUntilTheRecordsChange)
{
    // The builder is a setting shared by all documents; it is kept here and put back at the end
    // for the tests that follow.
    const PvDocPopulationBuilder engine = AnalysisPopulationBuilder();
    AnalysisPopulationBuilder() = &CountingBuilder;
    g_nBuilds = 0;
    AddTestAnimal(m_doc, "Sire", 1);
    ASSERT_NE(m_doc.GetAnalysisPopulation(), nullptr);
    EXPECT_EQ(m_doc.GetPopulationBuildText(), "1 animals");
    // The report comes from the result already kept, so the count of builds stays at 1.
    m_doc.GetExclusionReport();
    EXPECT_EQ(g_nBuilds, 1);
    AddTestAnimal(m_doc, "Dam", 0);
    EXPECT_EQ(m_doc.GetPopulationBuildText(), "2 animals");
    EXPECT_EQ(g_nBuilds, 2);
    // Emptying the document is a change of the records too: the text comes from a new build over
    // no animals.
    m_doc.DeleteContents();
    EXPECT_EQ(m_doc.GetPopulationBuildText(), "0 animals");
    // The kept result is released once the builder is gone, so the next request finds neither a
    // population nor a way to build one and gives null.
    AnalysisPopulationBuilder() = nullptr;
    m_doc.ReleaseExclusionReport();
    EXPECT_EQ(m_doc.GetAnalysisPopulation(), nullptr);
    AnalysisPopulationBuilder() = engine;
}

// The engine's builder: the population of the included records, and its text.
TEST_F(AnalysisPopulationTest, TheEnginesPopulation)
{
    AddTestAnimal(m_doc, "Sire", 1);
    AddTestAnimal(m_doc, "Dam", 0);
    CString text;
    // The test does not own this population and does not delete it; the pointer is compared below
    // to see that a second request builds nothing.
    CPop* pPop = GetPvDocPop(m_doc, text);
    ASSERT_NE(pPop, nullptr);
    EXPECT_EQ(text, "");
    EXPECT_EQ(pPop->GetCount(), 2);
    EXPECT_EQ(pPop, GetPvDocPop(m_doc, text));  // built once
}
}  // namespace
