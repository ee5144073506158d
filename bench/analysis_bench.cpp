// The population analysis as a user meets it: a saved breeding database opened in a fresh
// process, the analyses' population built through its registers, the analysis pedigree of every
// animal, F of every animal and the results (the mean F and the most inbred animal), at 100,000
// and 1,000,000 animals. Each round is a new process, not pinned; the figures are its processor
// time and wall time from before the open to the results, and the peak memory of the whole
// process as the system counts it. One more process checks F against Meuwissen and Luo's method
// run over the parents as the animal register holds them.
//   analysis_bench [--sizes 100000,1000000] [--rounds N] [--against OTHER]
//   analysis_bench --make N file; analysis_bench --child file [--check]   (one database; one round
//   over it, for a profiler)
// There is no other program that does this work on the same file: each figure is set beside its
// absolute goal. With --against, the same benchmark of another build of this program (its path)
// is the other side: each round runs a process of each on the same file, one right after the
// other (which first alternating from round to round), each figure is printed for both with the
// median of the rounds' ratios, and opening the file costs at most 1.1 times what it costs the
// other build (the goal for a build of an earlier commit).
#include "platform/base/FileImage.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/AnalysisPopulation.h"
#include "breeding/document/PvDoc.h"
#include "population/Pop.h"
#include "population/PopInbreeding.h"
#include "population/PopResponsiveness.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "bench/BenchDoc.h"
#include "bench/BenchFigures.h"
#include "bench/PopBenchPedigree.h"
#include "bench/PopPlainInbreeding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kGenerations = 25;

double ProcessSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// N animals of the population benchmark's pedigree of realistic structure (25 overlapping
// generations, popular sires, matings of relatives, a few parents unknown) with names, sexes
// and dates of birth, and a mating for the parents of every tenth animal that has both.
bool MakeDatabase(const CString& path, int N)
{
    const CBenchPedigree ped = MakeBenchPedigree(N, 2024, kGenerations);
    CPvDoc doc;
    doc.OnNewDocument();
    CReg& animals = *doc.GetReg(breg_animals);
    CReg& matings = *doc.GetReg(breg_matings);
    std::vector<int> entry(size_t(ped.N) + 1, ENTRY_NONE);
    const int perBatch = std::max(1, ped.N / kGenerations);
    for (int first = 1; first <= ped.N; first += perBatch) {
        CRegDocBatch batch(&doc);
        const int last = std::min(ped.N, first + perBatch - 1);
        for (int k = first; k <= last; ++k) {
            const CPopParentPair p = ped.pairs[size_t(k)];
            CEnt* e = animals.NewEnt();
            e->SetTextFieldVal(a_str_name, BenchRecordName(k));
            e->SetBOOLFieldVal(a_flag_male, ped.male[size_t(k)] ? TRUE : FALSE);
            const int day = int(9125LL * k / ped.N);  // 25 years of births in their order
            e->SetDateFieldVal(a_date_birth, 1990 + day / 365, 1 + day % 365 / 31, 1 + day % 365 % 28);
            if (p.m_sire)
                e->SetRefFieldVal(a_refanimal_father, entry[size_t(p.m_sire)]);
            if (p.m_dam)
                e->SetRefFieldVal(a_refanimal_mother, entry[size_t(p.m_dam)]);
            entry[size_t(k)] = e->GetEntryNo();
            animals.AddNewEnt(e);
            if (k % 10 == 0 && p.m_sire && p.m_dam) {
                CEnt* m = matings.NewEnt();
                m->SetRefFieldVal(m_refanimal_father, entry[size_t(p.m_sire)]);
                m->SetRefFieldVal(m_refanimal_mother, entry[size_t(p.m_dam)]);
                m->SetDateFieldVal(m_date_birth, 1990 + day / 365, 1 + day % 365 / 31, 1 + day % 365 % 28);
                matings.AddNewEnt(m);
            }
        }
        batch.Commit();
        animals.TrimResidentEnts(TRUE);
        matings.TrimResidentEnts(TRUE);
    }
    return doc.OnSaveDocument(path);
}

struct SRun {
    double open = 0, build = 0, inbreeding = 0, results = 0, cpu = 0, wall = 0;
    double fill = -1, fillMB = 0;  // the copy into fresh memory (-1: a build that does not tell it)
    double peakMB = 0;
    int resident = 0;
};

// One round in this process: what the parent reads back is one line of figures.
int RunChild(const char* path, bool bCheck)
{
    CMessageBoxScript answers;  // a question on the way takes its default answer
    PedivarRegisterResources();
    const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
    CPvDoc doc;
    if (!doc.OnOpenDocument(path))
        return 1;
    const double cpuOpen = ProcessSeconds();
    // What the open paid for the copy of the file in fresh memory (FileImage.h), apart from
    // the rest of it.
    CFileImage::CFillCost fill;
    if (const auto& pImage = doc.GetReg(breg_animals)->GetFileImage())
        fill = pImage->GetFillCost();
    CString buildText;
    CPop* pPop = GetPvDocPop(doc, buildText);
    if (!pPop || !buildText.IsEmpty()) {
        std::fprintf(stderr, "population: %s\n", buildText.GetString());
        return 1;
    }
    const double cpuBuild = ProcessSeconds();
    // Every animal with its ancestors (that is all of them) as the analysis pedigree.
    CPopQuietHandler handler;
    std::vector<int> chosen;
    for (int i = 1; i <= pPop->GetCount(); ++i)
        if (pPop->GetIndi(i)->IsAnimal())
            chosen.push_back(i);
    CPopAncestry ancestry;
    CString text = CollectIndividualsAncestry(handler, *pPop, chosen.data(), int(chosen.size()), CPopGens(), ancestry);
    ancestry.SortList();
    const int A = ancestry.GetCount();
    CPopPedigreeSpec spec;
    spec.Init(A, 0, 0);
    std::vector<CPopParentPair> pairs(size_t(A) + 1);
    if (text.IsEmpty())
        text = pPop->FillAnalysisPedigree(handler, pairs.data(), spec, ancestry.GetList(), nullptr, nullptr);
    std::vector<double> F(size_t(A) + 1);
    if (text.IsEmpty())
        text = ComputeInbreeding(handler, pairs.data(), A, F.data());
    if (!text.IsEmpty()) {
        std::fprintf(stderr, "inbreeding: %s\n", text.GetString());
        return 1;
    }
    const double cpuF = ProcessSeconds();
    double mean = 0;
    int most = 1;
    for (int k = 1; k <= A; ++k) {
        mean += F[size_t(k)] / A;
        if (F[size_t(k)] > F[size_t(most)])
            most = k;
    }
    const CString mostName = pPop->GetName(ancestry.GetList()[most - 1]);
    const double cpuEnd = ProcessSeconds(), wallEnd = WallSeconds();
    if (bCheck) {
        // Meuwissen and Luo's method over the parents as the register holds them, entry numbers
        // renumbered so that parents come first (the file gives them in that order).
        CReg& reg = *doc.GetReg(breg_animals);
        std::vector<int> number(size_t(reg.m_allocMap.GetCapacity() + 1) * 32, 0);
        std::vector<int> entries;
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
            entries.push_back(e);
            number[size_t(e)] = int(entries.size());
        }
        const int N = int(entries.size());
        std::vector<CPopParentPair> ped(size_t(N) + 1);
        for (int k = 1; k <= N; ++k) {
            const int e = entries[size_t(k - 1)];
            auto parent = [&](EField field) {
                CEntFieldValPtr holder;
                reg.GetEntFieldVal(holder, e, field);
                const int p = holder.GetRef(ENTRY_NONE);
                return p >= 0 && p < int(number.size()) ? number[size_t(p)] : 0;
            };
            ped[size_t(k)] = {parent(a_refanimal_father), parent(a_refanimal_mother)};
        }
        std::vector<double> ml(size_t(N) + 1);
        PlainMeuwissenLuo(ped.data(), N, ml.data());
        double diff = 0;
        for (int k = 1; k <= A; ++k) {
            const CPop::CIndi* p = pPop->GetIndi(ancestry.GetList()[k - 1]);
            diff = std::max(diff, std::fabs(F[size_t(k)] - ml[size_t(number[size_t(p->m_nEntry)])]));
        }
        std::printf("check %d %.3e %.6f\n", N, diff, mean);
        return 0;
    }
    std::printf("run %.6f %.6f %.6f %.6f %.6f %.6f %d %.6f %.3f %s\n", cpuOpen - cpu0, cpuBuild - cpuOpen,
                cpuF - cpuBuild, cpuEnd - cpuF, cpuEnd - cpu0, wallEnd - wall0,
                doc.GetReg(breg_animals)->GetResidentCount(), mean, benchfigures::StatusMB("VmHWM:"),
                mostName.GetString());
    std::printf("fill %.6f %.3f\n", fill.seconds, double(fill.bytes) / 1048576.0);
    return 0;
}

// Runs the program (this one when empty) on the file in a new process; its line of figures.
bool RunProcess(const std::string& program, const std::string& path, bool bCheck, std::string& line)
{
    std::vector<std::string> args{"analysis_bench", "--child", path};
    if (bCheck)
        args.push_back("--check");
    return benchfigures::RunCapturing(program, args, line);
}

struct SGoal {
    int N;
    double seconds, megabytes;
};

// A figure of this build, its absolute goal (0: none); with the other build's values, the other
// side and the median of the rounds' ratios beside it, and the goal of at most maxRatio times the
// other's (0: none).
void PrintFigure(const char* what, const std::vector<double>& values, const char* unit, double goal,
                 const std::vector<double>& others = {}, double maxRatio = 0)
{
    const double median = benchfigures::Median(values);
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-34s %9.3f %s (%.3f-%.3f)", what, median, unit, *lo, *hi);
    if (goal > 0)
        std::printf("   goal <= %g %s  %s", goal, unit, benchfigures::GoalMark(median <= goal));
    if (!others.empty() && others.size() == values.size()) {
        std::vector<double> ratios;
        for (size_t i = 0; i < values.size(); ++i)
            ratios.push_back(others[i] > 0 ? values[i] / others[i] : 0);
        const double ratio = benchfigures::Median(ratios);
        const auto [rlo, rhi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("   other build %9.3f %s, ratio %.2fx (%.2f-%.2fx)", benchfigures::Median(others), unit, ratio,
                    *rlo, *rhi);
        if (maxRatio > 0)
            std::printf("   goal <= %.1fx the other build  %s", maxRatio, benchfigures::GoalMark(ratio <= maxRatio));
    }
    std::printf("\n");
}

// One round's figures from a process's line; false when it failed.
bool RunRound(const std::string& program, const std::string& path, SRun& run, char (&mostName)[200], double& mean,
              std::string& line)
{
    if (!RunProcess(program, path, false, line) ||
        std::sscanf(line.c_str(), "run %lf %lf %lf %lf %lf %lf %d %lf %lf %199[^\n]", &run.open, &run.build,
                    &run.inbreeding, &run.results, &run.cpu, &run.wall, &run.resident, &mean, &run.peakMB,
                    mostName) < 9)
        return false;
    const size_t fill = line.find("\nfill ");
    if (fill != std::string::npos && std::sscanf(line.c_str() + fill, "\nfill %lf %lf", &run.fill, &run.fillMB) != 2)
        run.fill = -1;
    return true;
}

// The figures of one side over the rounds.
struct SSide {
    std::vector<double> open, build, inbreeding, results, cpu, wall, peak;
    std::vector<double> fill, fillMB, openLessFill;
    void Add(const SRun& run)
    {
        open.push_back(run.open);
        if (run.fill >= 0) {
            fill.push_back(run.fill);
            fillMB.push_back(run.fillMB);
            openLessFill.push_back(run.open - run.fill);
        }
        build.push_back(run.build);
        inbreeding.push_back(run.inbreeding);
        results.push_back(run.results);
        cpu.push_back(run.cpu);
        wall.push_back(run.wall);
        peak.push_back(run.peakMB);
    }
};

int RunParent(const std::vector<int>& sizes, int nRounds, const std::string& other)
{
    char scratch[] = "/tmp/pedivar-analysis-bench-XXXXXX";
    if (!mkdtemp(scratch))
        return 1;
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    if (other.empty())
        std::printf("analysis benchmark: %s; fresh process per round, not pinned; no peer (no other program does "
                    "this work on the same file): each figure beside its absolute goal\n",
                    benchfigures::BuildText());
    else
        std::printf("analysis benchmark: %s; fresh process per round, not pinned, beside the same benchmark of "
                    "another build (%s), one process of each right after the other: each figure beside its absolute "
                    "goal and the other build's\n",
                    benchfigures::BuildText(), other.c_str());
    benchfigures::PrintLoadAverage("at start");
    const SGoal goals[] = {{100000, 0.25, 100}, {1000000, 3.0, 600}};
    int rc = 0;
    for (const int N : sizes) {
        SGoal goal{N, 0, 0};
        for (const SGoal& g : goals)
            if (g.N == N)
                goal = g;
        const std::string path = std::string(scratch) + "/herd-" + std::to_string(N) + ".cav";
        {
            CMessageBoxScript answers;
            PedivarRegisterResources();
            const double start = WallSeconds();
            if (!MakeDatabase(CString(path.c_str()), N)) {
                std::printf("could not make the database of %d animals\n", N);
                return 1;
            }
            std::printf("%d animals (and a mating for every tenth with both parents) saved in %.1f s, %.1f MB on "
                        "disk\n",
                        N, WallSeconds() - start, double(std::filesystem::file_size(path)) / 1048576.0);
        }
        std::fflush(stdout);
        SSide mine, theirs;
        int resident = 0;
        for (int r = 0; r < nRounds; ++r) {
            // Which side goes first alternates, so that neither always follows the other.
            for (int k = 0; k < (other.empty() ? 1 : 2); ++k) {
                const bool bMine = other.empty() || (k == 0) == (r % 2 == 0);
                std::string line;
                SRun run;
                char mostName[200] = "";
                double mean = 0;
                if (!RunRound(bMine ? std::string() : other, path, run, mostName, mean, line)) {
                    std::printf("round %d of %s failed: %s\n", r + 1, bMine ? "this build" : "the other build",
                                line.c_str());
                    return 1;
                }
                (bMine ? mine : theirs).Add(run);
                if (bMine) {
                    resident = run.resident;
                    if (r == 0)
                        std::printf("  mean F %.4f, most inbred '%s'\n", mean, mostName);
                }
            }
        }
        const benchfigures::SLoad load = benchfigures::ReadLoadAverage();
        std::printf("%d animals, medians of %d processes (spread), load %.2f %.2f %.2f:\n", N, nRounds, load.d1,
                    load.d5, load.d15);
        const double maxOpen = other.empty() ? 0 : 1.1;
        PrintFigure("open (processor time)", mine.open, "s", 0, theirs.open, maxOpen);
        // The open makes a copy of the file that nothing done to the file can change, where the
        // build before it pointed into the file's own pages: that copy apart from the rest.
        if (mine.fill.size() == mine.open.size()) {
            PrintFigure("  of which the copy (wall time)", mine.fill, "s", 0);
            PrintFigure("  the open less the copy", mine.openLessFill, "s", 0, theirs.open);
            std::printf("    (the copy: %.1f MB of the file read into fresh memory)\n",
                        benchfigures::Median(mine.fillMB));
        }
        PrintFigure("population build", mine.build, "s", 0, theirs.build);
        PrintFigure("analysis pedigree and F", mine.inbreeding, "s", 0, theirs.inbreeding);
        PrintFigure("results", mine.results, "s", 0, theirs.results);
        PrintFigure("end to end, processor time", mine.cpu, "s", goal.seconds, theirs.cpu);
        PrintFigure("end to end, wall time", mine.wall, "s", 0, theirs.wall);
        PrintFigure("peak memory of the process", mine.peak, "MB", goal.megabytes, theirs.peak);
        std::printf("  animal records resident after the analysis: %d\n", resident);
        std::string line;
        int checked = 0;
        double diff = 1, mean = 0;
        if (!RunProcess(std::string(), path, true, line) ||
            std::sscanf(line.c_str(), "check %d %lf %lf", &checked, &diff, &mean) != 3) {
            std::printf("  the check failed: %s\n", line.c_str());
            rc = 1;
        } else {
            std::printf("  F against Meuwissen-Luo over the register's parents, %d animals: largest difference %.1e "
                        "%s\n",
                        checked, diff, benchfigures::GoalMark(diff < 1e-9));
            if (diff >= 1e-9)
                rc = 1;
        }
        std::filesystem::remove(path);
        std::fflush(stdout);
    }
    benchfigures::PrintLoadAverage("at the end");
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], argc >= 4 && std::strcmp(argv[3], "--check") == 0);
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
        CMessageBoxScript answers;
        PedivarRegisterResources();
        return MakeDatabase(argv[3], std::max(kGenerations * 10, std::atoi(argv[2]))) ? 0 : 1;
    }
    std::vector<int> sizes{100000, 1000000};
    int nRounds = 5;
    std::string other;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc) {
            other = argv[++i];
            if (access(other.c_str(), X_OK) != 0) {
                std::fprintf(stderr, "--against: %s is not a program\n", other.c_str());
                return 2;
            }
            continue;
        }
        if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            sizes.clear();
            for (const char* p = argv[++i]; *p;) {
                char* end = nullptr;
                const long n = std::strtol(p, &end, 10);
                if (end == p || n < kGenerations * 10 || n > 5000000) {
                    std::fprintf(stderr, "sizes: numbers of animals from %d to 5000000, with commas\n",
                                 kGenerations * 10);
                    return 2;
                }
                sizes.push_back(int(n));
                p = *end == ',' ? end + 1 : end;
            }
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            nRounds = std::clamp(std::atoi(argv[++i]), 1, 50);
        }
    }
    return RunParent(sizes, nRounds, other);
}
