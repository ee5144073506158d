// One inbreeding coefficient wherever the program shows one: the calculator behind the record
// details and the lists, the one pass of the web export, the population analyses, the columns
// of matings and trial matings of an animal's parents, and the inbreeding highlights of a
// pedigree chart, on random pedigrees with unknown parents and shared ancestors, entered
// parents first, offspring first and at random, and asked from the youngest and from the
// oldest. The tabular method over the whole pedigree is the reference.
#include "platform/base/MessageBox.h"

#include "foundation/ItemVector.h"

#include "breeding/document/AnalysisPopulation.h"
#include "forms/RectAncBox.h"
#include "population/Pop.h"
#include "population/PopKeyMetrics.h"
#include "population/PopReportIndividuals.h"
#include "population/PopResponsiveness.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/BatchInbreeding.h"
#include "records/animal/Inbreeding.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/records/animal/PedigreeBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

class InbreedingAgreementTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }

    // A mating and a trial mating of each animal's two parents, as the breeder plans them: their
    // offspring's coefficient is the animal's.
    void AddParentPairs(const std::vector<SAnimal>& list, const std::vector<int>& e, std::map<int, size_t>& matings,
                        std::map<int, size_t>& trials)
    {
        CRegDocBatch batch(&m_doc);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].father >= 0 || list[i].mother >= 0)
                continue;  // both parents known only
            const int sire = e[size_t(-list[i].father - 1)], dam = e[size_t(-list[i].mother - 1)];
            for (int reg : {breg_matings, breg_trialmatings}) {
                CReg& pairs = *m_doc.GetReg(reg);
                CEnt* p = pairs.NewEnt();
                p->SetRefFieldVal(reg == breg_matings ? m_refanimal_father : tm_refanimal_father, sire);
                p->SetRefFieldVal(reg == breg_matings ? m_refanimal_mother : tm_refanimal_mother, dam);
                (reg == breg_matings ? matings : trials)[p->GetEntryNo()] = i;
                pairs.AddNewEnt(p);
            }
        }
        batch.Commit();
    }

    // F of every animal as the key metrics of the population analyses give it, by entry.
    std::map<int, double> PopulationCoefficients()
    {
        CPop pop(MakePopRegRecordSource(&Animals(), m_doc.GetReg(breg_matings), m_doc.GetReg(breg_trialmatings)));
        CRegMap none;
        CSignedDWordVector visits;
        CMessageBoxScript script;
        EXPECT_EQ("", pop.BuildPopulation(Animals().m_allocMap, none, none, visits));
        std::vector<int> chosen;
        for (int n = 1; n <= pop.GetCount(); ++n)
            chosen.push_back(n);
        CPopIndividualsRequest request;
        request.m_pChosen = chosen.data();
        request.m_nChosen = int(chosen.size());
        request.m_geneDrop = {20, 1};
        CPopReport_KeyMetrics report;
        CPopQuietHandler quiet;
        ComputeKeyMetrics(report, quiet, pop, request, 5);
        EXPECT_EQ("", report.GetErrorText());
        std::map<int, double> out;
        const int column = report.FindValueColumn(CPopReport_KeyMetrics::colF);
        for (int r = 0; r < report.GetRowCount(); ++r)
            out[pop.GetIndi(report.GetRowIndividual(r))->GetAnimalEnt()] = report.GetRowValue(r, column);
        return out;
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
};

}  // namespace

TEST_F(InbreedingAgreementTest, EveryPlaceGivesTheSameCoefficientWhateverTheOrderOfEntryAndOfAsking)
{
    // Ten and eight generations (within the ten the calculator counts by default), a quarter
    // and a third of the parents unknown, parents from up to three and two generations back.
    const std::vector<std::vector<SAnimal>> pedigrees = {RandomPedigree(10, 12, 78, 3, 4),
                                                         RandomPedigree(8, 16, 7, 2, 3)};
    for (size_t p = 0; p < pedigrees.size(); ++p) {
        const std::vector<SAnimal>& list = pedigrees[p];
        const std::vector<double> reference = TabularCoefficients(list);
        ASSERT_GT(*std::max_element(reference.begin(), reference.end()), 0.1);  // inbred enough to tell
        for (EEntryOrder entry : {entryParentsFirst, entryOffspringFirst, entryShuffled}) {
            MakeEmptyDatabase(m_doc, m_host);
            const std::vector<int> e = AddPedigreeInOrder(m_doc, Animals(), list, EntryOrder(list.size(), entry, 78));
            std::map<int, size_t> indexOf, matings, trials;
            for (size_t i = 0; i < e.size(); ++i)
                indexOf[e[i]] = i;
            AddParentPairs(list, e, matings, trials);
            for (const bool bYoungestFirst : {true, false}) {
                SCOPED_TRACE(testing::Message() << "pedigree " << p << ", entry order " << entry << ", "
                                                << (bYoungestFirst ? "youngest" : "oldest") << " first");
                GetAnimalState(Animals())->ClearInbreedingCache();
                CBatchInbreeding pass(Animals());
                for (size_t k = 0; k < list.size(); ++k) {
                    const size_t i = bYoungestFirst ? list.size() - 1 - k : k;
                    const char* name = list[i].name.GetString();
                    // The calculator, and the text of Record Details and of a list column.
                    CICData calculated;
                    GetAnimalInbreeding(Animals(), e[i], animalpref::InbreedingGens(),
                                        animalpref::InbreedingOptimization(), calculated);
                    EXPECT_NEAR(calculated.m_dCoefficient, reference[i], 1e-12) << name;
                    EXPECT_EQ(Animals().ExpandFieldTokens(e[i], "<InbreedingCoefficient>"),
                              FormatInbreedingPercent(reference[i]))
                        << name;
                    // The web export's one pass.
                    double batch = -1;
                    ASSERT_TRUE(pass.GetCoefficient(e[i], batch)) << name;
                    EXPECT_NEAR(batch, reference[i], 1e-12) << name;
                }
                // The matings' and trial matings' columns, asked in the same order.
                for (auto* pairs : {&matings, &trials}) {
                    CReg& reg = *m_doc.GetReg(pairs == &matings ? breg_matings : breg_trialmatings);
                    std::vector<std::pair<int, size_t>> asked(pairs->begin(), pairs->end());
                    if (bYoungestFirst)
                        std::reverse(asked.begin(), asked.end());
                    GetAnimalState(Animals())->ClearInbreedingCache();
                    for (const auto& [pair, i] : asked)
                        EXPECT_EQ(reg.ExpandFieldTokens(pair, "<InbreedingCoefficient>"),
                                  FormatInbreedingPercent(reference[i]))
                            << list[i].name.GetString() << (pairs == &matings ? " mating" : " trial mating");
                }
                // The pedigree chart's highlights of every animal's ancestors.
                GetAnimalState(Animals())->ClearInbreedingCache();
                for (size_t k = 0; k < list.size(); k += 3) {
                    const size_t i = bYoungestFirst ? list.size() - 1 - k : k;
                    CRectAncBox box;
                    box.SetRecord(&Animals(), DWORD(e[i]));
                    box.PrepareInbreeding(rah_inbreeding20);
                    for (int cell = 0; cell < 30; ++cell) {
                        const int ancestor = box.GetCellEntry(cell);
                        if (ancestor == ENTRY_NONE)
                            continue;
                        EXPECT_EQ(box.GetInbreedingIndex(ancestor),
                                  CRectAncBox::InbreedingColourIndex(reference[indexOf[ancestor]], 0.2))
                            << list[indexOf[ancestor]].name.GetString() << " in the chart of "
                            << list[i].name.GetString();
                    }
                }
            }
            // The population analyses, over all the animals at once.
            const std::map<int, double> population = PopulationCoefficients();
            ASSERT_EQ(population.size(), list.size());
            for (size_t i = 0; i < list.size(); ++i)
                EXPECT_NEAR(population.at(e[i]), reference[i], 1e-6) << list[i].name.GetString();
        }
    }
}
