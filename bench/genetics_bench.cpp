// Times a litter prediction with 8 heterozygous loci and each genetic analysis over a random
// pedigree of 100,000 animals (25 generations, genotypes recorded for most of them); then the
// four analyses of an animal's Tools menu as its commands run them, over the same animals
// stored in an animal register, beside the same over the in-memory records (goal: a ratio of
// at most 2, each under 3 s). Figures of build/ include the PV_ASSERT checks.
#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"
#include "genetics/MatingPrediction.h"
#include "genetics/MemoryGeneticsRecords.h"
#include "records/animal/AnimalGenetics.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    // The steady clock never runs backwards, so a change of the system time during a run can't
    // distort a figure.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The count divides evenly: 100,000 / 25 gives 4,000 animals a generation, an even number, which
// the drawing of the parents below relies on. A count that left a remainder would add a short
// generation at the end.
constexpr int kAnimals = 100000;
constexpr int kGenerations = 25;
// Each analysis of the 100,000 animals, and the litter prediction, in at most this time.
constexpr double kGoalSeconds = 3;

// Takes a time already measured, so the printing stays outside it. The figure is that of a single
// run, not a median.
void PrintAnalysis(const char* what, double seconds)
{
    std::printf("%s, %d animals: %.3f s (goal <= %g s) %s\n", what, kAnimals, seconds, kGoalSeconds,
                benchfigures::GoalMark(seconds <= kGoalSeconds));
}
}  // namespace

// The steps depend on each other: the configuration gives the genome that everything else uses,
// the in-memory pedigree is built and analysed next, and the register is then filled from that
// pedigree, so that both sides hold the same animals.
int main()
{
    CString config = "[genes G]\nusefor all\n";
    CString het;
    for (char c = 'A'; c <= 'H'; ++c) {
        CString line;
        // Adding 32 turns an ASCII capital into its small letter: 'A' is 65 and 'a' is 97. The
        // first gene line is thus "gene A A:60, a:40", and het grows to "Aa Bb ... Hh ".
        line.Format("gene %c %c:60, %c:40\n", c, c, c + 32);
        config += line;
        line.Format("%c%c ", c, c + 32);
        het += line;
    }
    // The polygene's name, weight, is repeated in the genotypes written below and in the calls of
    // the analyses, so a change of it must be made in all of them. Gene O is not in het, so the
    // parents of the litter are given no alleles for it.
    config += "gene O O, o\nX-link O\npolygene weight places=0 default=1000 ranges=400,small,850,average,1150,large,"
              "1800\nAA lethal\nalways goto R\n[rules R]\nbaseon G\nA,- say agouti\nB,- say black\nbb say brown\n"
              "Aa carries self\n";
    CString loadError;
    auto owned = LoadGeneConfigurationText(config, loadError);
    if (!owned) {
        std::printf("configuration error: %s\n", loadError.GetString());
        return 1;
    }
    // The plain pointer is taken before the move, after which owned no longer holds the
    // configuration. It is used until the end of main, so the configuration must stay alive that
    // long.
    const CGenome* g = owned->GetGenome(0);
    SetCurrentGeneConfiguration(std::move(owned));

    // One litter of two animals heterozygous at 8 loci: 3^8 genotypes.
    CAllelePairList mother, father;
    mother.Parse(het, *g, SEX_FEMALE, 0);
    father.Parse(het, *g, SEX_MALE, 0);
    CPotentialLitter litter;
    // Reading the parents' genotypes is left out of this time; making the text lines of the litter
    // is part of it.
    auto start = Clock::now();
    const CString error = g->PredictMating(litter, mother, father);
    CStringArray lines;
    litter.GetGenotypeLines(lines);
    const double predictionSeconds = Seconds(start);
    std::printf("no other program runs these analyses on these records, so there is no peer: each figure is set "
                "beside its absolute goal\n");
    // An error of the prediction is added to the end of this line and doesn't stop the run.
    std::printf("litter prediction, 8 heterozygous loci: %.3f s (goal <= %g s) %s (%zu genotypes, %d lines)%s%s\n",
                predictionSeconds, kGoalSeconds, benchfigures::GoalMark(predictionSeconds <= kGoalSeconds),
                litter.genotypes.size(), static_cast<int>(lines.GetSize()),
                error.IsEmpty() ? "" : " error: ", error.GetString());

    // A random pedigree: each generation's parents come from the one before.
    std::mt19937 random(27);
    // The generator's seed is fixed, so the same build makes the same pedigree at each run.
    CMemoryGeneticsRecords records;
    const int perGeneration = kAnimals / kGenerations;
    const char* alleles[2][2] = {{"A", "a"}, {"B", "b"}};
    for (int i = 0; i < kAnimals; ++i) {
        const int generation = i / perGeneration;
        int father = ENTRY_NONE, mother = ENTRY_NONE;
        if (generation > 0) {
            const int base = (generation - 1) * perGeneration;
            // Fathers get odd numbers and mothers even ones, to match the sex i % 2 given to each
            // record below. For animal 4,000 the base is 0, so its father is one of 1, 3 ... 3,999
            // and its mother one of 0, 2 ... 3,998. Parents always have a lower number than their
            // young, so no cycle can form.
            father = base + static_cast<int>(random() % static_cast<unsigned>(perGeneration / 2)) * 2 + 1;
            mother = base + static_cast<int>(random() % static_cast<unsigned>(perGeneration / 2)) * 2;
        }
        CString genotype;
        // About one animal in ten keeps an empty genotype.
        if (random() % 10 != 0) {
            // The second allele of the first locus is fixed as "a", so an animal is Aa or aa and
            // never AA, which the configuration calls lethal. Both alleles of the second locus are
            // drawn, and the weight lies from 700 to 1,399.
            genotype.Format("%s%s %s%s weight=%d", alleles[0][random() % 2], alleles[0][1], alleles[1][random() % 2],
                            alleles[1][random() % 2], 700 + static_cast<int>(random() % 700));
        }
        CString name;
        name.Format("Cavy %d", i);
        records.Add(name, i % 2, father, mother, genotype);
    }
    std::vector<int> scope(kAnimals);
    for (int i = 0; i < kAnimals; ++i)
        scope[static_cast<size_t>(i)] = i;

    start = Clock::now();
    // The text of the analyses is overwritten by the next one and never printed; only the time is
    // wanted.
    CString text = g->AnalyseCovarianceBetweenRelatives(records, scope, 2, TRUE, 0, "weight", nullptr);
    PrintAnalysis("covariance between relatives (children)", Seconds(start));
    start = Clock::now();
    text = g->AnalyseCovarianceBetweenRelatives(records, scope, 2, TRUE, 1, "weight", nullptr);
    PrintAnalysis("covariance between relatives (full siblings)", Seconds(start));
    CGenotypeConditionContext context{g, SEX_UNKNOWN, ParseAnyAllele | ParseRanges};
    // The parsed condition is owned here and lent to the analyses as a plain pointer. The register
    // runs at the end use it again, so it must live as long as they do.
    std::unique_ptr<CAllelePairListQueryNode> agouti;
    ParseGenotypeCondition("A,-", context, agouti);
    start = Clock::now();
    text = g->AnalyseCovarianceBetweenTraits(records, scope, 2, TRUE, nullptr, agouti.get(), "weight", nullptr);
    PrintAnalysis("covariance between traits", Seconds(start));
    start = Clock::now();
    text = RunPolygenicFamilialAnalysis(records, scope, 1, nullptr);
    PrintAnalysis("polygenic familial analysis", Seconds(start));
    start = Clock::now();
    text = g->AnalyseGeneFrequencies(records, scope, 2, TRUE, 1, {});
    PrintAnalysis("gene frequency analysis", Seconds(start));
    CGeneProbabilityScope probabilityScope;
    probabilityScope.entries = scope;
    start = Clock::now();
    text = RunGeneProbabilityAnalysis(records, probabilityScope, 2, 1, nullptr, "a", 16, 0);
    PrintAnalysis("gene probability analysis (16 generations)", Seconds(start));
    start = Clock::now();
    // The polygene is named and the allele left null, the reverse of the call before.
    text = RunGeneProbabilityAnalysis(records, probabilityScope, 2, 1, "weight", nullptr, 16, 0);
    PrintAnalysis("gene probability analysis (polygene, 16 generations)", Seconds(start));

    // The same animals in an animal register, read as the Tools menu's commands read them.
    CAnimalTestDoc doc;
    // Maps an animal's number in memory to its entry number in the register, which the references
    // to parents need.
    std::vector<int> entries(kAnimals);
    {
        CRegDocBatch batch(&doc);
        CReg& reg = doc.Animals();
        for (int i = 0; i < kAnimals; ++i) {
            CEnt* e = reg.NewEnt();
            e->SetTextFieldVal(a_str_name, records.GetEntName(i));
            e->SetBOOLFieldVal(a_flag_male, records.GetSex(i) == 1);
            // Founders have no parents, and ENTRY_NONE must not be used as an index. A parent's
            // entry is already filled in, as parents come earlier in the loop.
            if (IsEntryNo(records.GetFather(i)))
                e->SetRefFieldVal(a_refanimal_father, entries[static_cast<size_t>(records.GetFather(i))]);
            if (IsEntryNo(records.GetMother(i)))
                e->SetRefFieldVal(a_refanimal_mother, entries[static_cast<size_t>(records.GetMother(i))]);
            const CString genotype = records.GetGenotypeText(i);
            if (!genotype.IsEmpty())
                e->SetTextFieldVal(a_str_breeddb_othergenotype, genotype);
            // The number is noted before the entry is handed to the register; the loop doesn't
            // touch the entry after that.
            entries[static_cast<size_t>(i)] = e->GetEntryNo();
            reg.AddNewEnt(e);
        }
        // The batch is ended and its block left before an analysis reads the register.
        batch.End(1, 0, 0);
    }
    const CAnimalGeneticsRecords animals(doc.Animals());
    CGeneProbabilityScope animalScope;
    animalScope.entries = entries;
    struct SRun {
        const char* name;
        // Takes both forms of the scope, so that one loop can run all the analyses; each uses the
        // form it needs and ignores the other. The lambdas hold references to main's variables.
        std::function<void(const CGeneticsRecords&, const std::vector<int>&, const CGeneProbabilityScope&)> run;
    } const runs[] = {
        {"covariance between relatives",
         [&](const CGeneticsRecords& r, const std::vector<int>& s, const CGeneProbabilityScope&) {
             text = g->AnalyseCovarianceBetweenRelatives(r, s, 2, TRUE, 0, "weight", nullptr);
         }},
        {"covariance between traits",
         [&](const CGeneticsRecords& r, const std::vector<int>& s, const CGeneProbabilityScope&) {
             text = g->AnalyseCovarianceBetweenTraits(r, s, 2, TRUE, nullptr, agouti.get(), "weight", nullptr);
         }},
        {"gene frequency analysis",
         [&](const CGeneticsRecords& r, const std::vector<int>& s, const CGeneProbabilityScope&) {
             text = g->AnalyseGeneFrequencies(r, s, 2, TRUE, 1, {});
         }},
        {"gene probability analysis (3 generations)",
         [&](const CGeneticsRecords& r, const std::vector<int>&, const CGeneProbabilityScope& p) {
             // Goes back 3 generations where the runs above went back 16, so its time can't be set
             // beside theirs.
             text = RunGeneProbabilityAnalysis(r, p, 2, 1, nullptr, "a", 3, 0);
         }},
    };
    std::printf("\nthe animal commands' analyses, %d animals: register, in memory, ratio (goal: at most 2, each "
                "under 3 s)\n",
                kAnimals);
    for (const SRun& r : runs) {
        start = Clock::now();
        // Records and scope must belong together: entry numbers with the register, positions from
        // 0 with the records in memory.
        r.run(animals, entries, animalScope);
        const double onRegister = Seconds(start);
        start = Clock::now();
        r.run(records, scope, probabilityScope);
        const double inMemory = Seconds(start);
        // The lower bound of a microsecond keeps the division defined when the clock shows no time
        // passed. As an example, 0.9 s against 0.5 s gives 1.80 and meets the goal, while 3.1 s
        // against 2.0 s gives 1.55 but misses it by its time.
        const double ratio = onRegister / std::max(inMemory, 1e-6);
        std::printf("  %-44s %.3f s  %.3f s  %.2f  %s\n", r.name, onRegister, inMemory, ratio,
                    benchfigures::GoalMark(ratio <= 2 && onRegister < kGoalSeconds));
    }
    // A missed goal shows only in the printed marks; the exit code is 1 only when the
    // configuration fails to load.
    return 0;
}
