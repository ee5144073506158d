// The records that enter the population analyses and the report of those left out; the
// population is built once and again after the records changed.
#include "foundation/Terms.h"

#include "breeding/document/AnalysisPopulation.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {
int g_nBuilds = 0;

std::unique_ptr<CPvDocAnalysisPopulation> CountingBuilder(CPvDoc&, CRegMap& animals, CRegMap&, CRegMap&,
                                                          CString& messages)
{
    ++g_nBuilds;
    messages.Format("%d animals", animals.CountEnts());
    return std::make_unique<CPvDocAnalysisPopulation>();
}

class AnalysisPopulationTest : public ::testing::Test {
protected:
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
    const int sire = AddTestAnimal(m_doc, "Sire", 1);
    AddTestAnimal(m_doc, "Dam", 0);
    EXPECT_EQ(m_doc.GetExclusionReport(), "");
    EXPECT_EQ(m_doc.GetPopulationSelection().m_animals.IsSet(sire), TRUE);

    AddTestAnimal(m_doc, "Unknown 1");
    EXPECT_EQ(m_doc.GetExclusionReport(), "1 cavy ignored (no sex set)");
    AddTestAnimal(m_doc, "Unknown 2");
    AddTestAnimal(m_doc, "Unknown 3");
    Lock(sire);
    EXPECT_EQ(m_doc.GetExclusionReport(), "4 cavies ignored (3 have no sex set, 1 due to inbreeding lock)");
    EXPECT_FALSE(m_doc.GetPopulationSelection().m_animals.IsSet(sire));
}

TEST_F(AnalysisPopulationTest, ThePopulationIsBuiltOnceUntilTheRecordsChange)
{
    AnalysisPopulationBuilder() = &CountingBuilder;
    g_nBuilds = 0;
    AddTestAnimal(m_doc, "Sire", 1);
    ASSERT_NE(m_doc.GetAnalysisPopulation(), nullptr);
    EXPECT_EQ(m_doc.GetPopulationBuildText(), "1 animals");
    m_doc.GetExclusionReport();
    EXPECT_EQ(g_nBuilds, 1);
    AddTestAnimal(m_doc, "Dam", 0);
    EXPECT_EQ(m_doc.GetPopulationBuildText(), "2 animals");
    EXPECT_EQ(g_nBuilds, 2);
    m_doc.DeleteContents();
    EXPECT_EQ(m_doc.GetPopulationBuildText(), "0 animals");
    AnalysisPopulationBuilder() = nullptr;
    m_doc.ReleaseExclusionReport();
    EXPECT_EQ(m_doc.GetAnalysisPopulation(), nullptr);
}
}  // namespace
