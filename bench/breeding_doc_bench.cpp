// Saving and opening a breeding database of 200,000 animals (names, sexes, dates of birth,
// sires and dams over 50 generations, a note on every tenth) with the animal kind's standard
// indexes: the first save, a save over the file (its previous version kept), the open as the
// user's database and the open of the same file as the source of a configuration import.
//
//   breeding_doc_bench [generations per batch] [--rounds N] [--against OTHER]
//
// Each round is a process of its own that makes the animals, saves and opens them, and prints its
// figures (wall time); each figure is the median of the rounds. With --against, the same
// benchmark of another build of this program (its path) runs beside it, a process of each right
// after the other (which first alternating), each figure set beside the other build's with the
// median of the rounds' ratios: the opens cost at most 1.1 times what they cost the other build
// (the goal for a build of an earlier commit). The load average is printed with the figures.
#include "platform/base/File.h"
#include "platform/base/FileImage.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "bench/BenchDoc.h"
#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kGenerations = 50;
constexpr int kPerGeneration = 4000;
constexpr int kRecords = kGenerations * kPerGeneration;
static_assert(kRecords == 200000);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A number of generations to a change batch (25 as a large import adds them, 1 as an import
// in many middle-sized batches); parents from the three generations before, a few unknown.
void AddAnimals(CPvDoc& doc, int nGenerationsPerBatch)
{
    std::mt19937 rng(22);
    CReg& reg = *doc.GetReg(breg_animals);
    std::vector<std::vector<int>> males(kGenerations), females(kGenerations);
    std::unique_ptr<CRegDocBatch> pBatch;
    for (int g = 0; g < kGenerations; ++g) {
        if (g % nGenerationsPerBatch == 0)
            pBatch = std::make_unique<CRegDocBatch>(&doc);
        auto pick = [&](std::vector<std::vector<int>>& pool) {
            const int from = std::max(0, g - 3);
            const std::vector<int>& list = pool[size_t(from + int(rng() % unsigned(g - from)))];
            return list[rng() % list.size()];
        };
        for (int i = 0; i < kPerGeneration; ++i) {
            const int n = g * kPerGeneration + i;
            const BOOL bMale = i % 2 == 0;
            CEnt* e = reg.NewEnt();
            CString name;
            name = BenchRecordName(n);
            e->SetTextFieldVal(a_str_name, name);
            e->SetBOOLFieldVal(a_flag_male, bMale);
            e->SetDateFieldVal(a_date_birth, 1975 + g, 1 + i % 12, 1 + i % 28);
            if (n % 10 == 0)
                e->SetTextFieldVal(g_strmulti_notes, "Good temperament, shown twice");
            if (g > 0 && rng() % 20 != 0)
                e->SetRefFieldVal(a_refanimal_father, pick(males));
            if (g > 0 && rng() % 20 != 0)
                e->SetRefFieldVal(a_refanimal_mother, pick(females));
            (bMale ? males : females)[size_t(g)].push_back(e->GetEntryNo());
            reg.AddNewEnt(e);
        }
        if (g % nGenerationsPerBatch == nGenerationsPerBatch - 1 || g == kGenerations - 1) {
            pBatch->Commit();
            pBatch.reset();
            reg.TrimResidentEnts(FALSE);
        }
    }
}

// One round in this process: the figures, each on a line of its own ("what: 0.123 s").
int RunOnce(int nGenerationsPerBatch)
{
    // Settings, data and the database file of the run go to a scratch folder, not the user's.
    char scratch[] = "/tmp/pedivar-breeding-bench-XXXXXX";
    if (!mkdtemp(scratch))
        return 1;
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    // Questions on the way (the automatic save note) take their default answers.
    CMessageBoxScript answers;
    PedivarRegisterResources();
    const CString path = CString(scratch) + "/herd.cav";
    int rc = 0;
    {
        CPvDoc doc;
        doc.OnNewDocument();
        auto start = Clock::now();
        AddAnimals(doc, nGenerationsPerBatch);
        std::printf("built %d animals in %d generations, %d to a change batch: %.2f s\n", kRecords, kGenerations,
                    nGenerationsPerBatch, Seconds(start));

        start = Clock::now();
        if (!doc.OnSaveDocument(path))
            return 1;
        std::printf("save (new file): %.3f s\n", Seconds(start));
        start = Clock::now();
        if (!doc.OnSaveDocument(path))
            return 1;
        std::printf("save over the file: %.3f s\n", Seconds(start));
        CFileStatus status;
        CFile::GetStatus(path, status);
        std::printf("file: %lld bytes, %.1f bytes per animal\n", static_cast<long long>(status.m_size),
                    double(status.m_size) / kRecords);

        CPvDoc back;
        start = Clock::now();
        if (!back.OnOpenDocument(path))
            return 1;
        std::printf("open: %.3f s\n", Seconds(start));
        // What the open paid for its copy of the file in fresh memory (FileImage.h).
        if (const auto& pImage = back.GetReg(breg_animals)->GetFileImage())
            std::printf("open, of which the copy: %.3f s\n", pImage->GetFillCost().seconds);
        if (back.GetReg(breg_animals)->GetEntCount() != kRecords)
            rc = 1;

        CPvDoc source;
        source.SetImportSource();
        start = Clock::now();
        if (!source.OnOpenDocument(path))
            return 1;
        std::printf("open as a configuration import's source: %.3f s\n", Seconds(start));
    }
    std::printf("%zu message boxes answered\n", answers.GetAsked().size());
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}

// The figures the rounds print, by the start of their lines: each side's processes give them alike.
const char* const kFigures[] = {"save (new file)", "save over the file", "open",
                                "open as a configuration import's source"};
// A figure that only builds which tell it give.
const char* const kCopy = "open, of which the copy";

// Runs a round in a new process (the program at the path; this one when empty); the seconds of
// each figure it printed, empty when it failed.
std::map<std::string, double> RunRound(const std::string& program, int nGenerationsPerBatch)
{
    const std::string generations = std::to_string(nGenerationsPerBatch);
    std::string out;
    // One round: builds before --once read the number alone and leave what follows it.
    const std::vector<std::string> args{"breeding_doc_bench", generations, "--once"};
    if (!benchfigures::RunCapturing(program, args, out))
        return {};
    std::map<std::string, double> figures;
    size_t at = 0;
    while (at < out.size()) {
        const size_t end = std::min(out.find('\n', at), out.size());
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        const size_t colon = line.rfind(": ");
        if (colon != std::string::npos && line.size() > 2 && line.compare(line.size() - 2, 2, " s") == 0)
            figures[line.substr(0, colon)] = std::atof(line.c_str() + colon + 2);
    }
    // A round that did not give every figure failed: no figure counts as none.
    for (const char* what : kFigures)
        if (!figures.count(what))
            return {};
    return figures;
}
}  // namespace

int main(int argc, char** argv)
{
    int nGenerationsPerBatch = 25, nRounds = 5;
    bool bOnce = false;
    std::string other;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--once") == 0)
            bOnce = true;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            nRounds = std::clamp(std::atoi(argv[++i]), 1, 25);
        else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
            other = argv[++i];
        else
            nGenerationsPerBatch = std::atoi(argv[i]);
    }
    if (nGenerationsPerBatch < 1 || nGenerationsPerBatch > kGenerations) {
        std::fprintf(stderr, "generations per batch: 1 to %d\n", kGenerations);
        return 2;
    }
    if (bOnce)
        return RunOnce(nGenerationsPerBatch);
    if (!other.empty() && access(other.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "--against: %s is not a program\n", other.c_str());
        return 2;
    }
    std::printf(
        "breeding database benchmark: %s; %d animals, %d generations to a change batch; a process per round, "
        "%d rounds%s%s\n",
        benchfigures::BuildText(), kRecords, nGenerationsPerBatch, nRounds,
        other.empty() ? "; goals against another build (--against)" : "; beside another build: ", other.c_str());
    benchfigures::PrintLoadAverage("at start");
    std::fflush(stdout);
    std::vector<std::map<std::string, double>> mine, theirs;
    for (int r = 0; r < nRounds; ++r)
        for (int k = 0; k < (other.empty() ? 1 : 2); ++k) {
            const bool bMine = other.empty() || (k == 0) == (r % 2 == 0);
            std::map<std::string, double> figures = RunRound(bMine ? std::string() : other, nGenerationsPerBatch);
            if (figures.empty()) {
                std::printf("round %d of %s failed\n", r + 1, bMine ? "this build" : "the other build");
                return 1;
            }
            (bMine ? mine : theirs).push_back(std::move(figures));
        }
    const benchfigures::SLoad load = benchfigures::ReadLoadAverage();
    std::printf("medians of %d rounds (spread), load %.2f %.2f %.2f:\n", nRounds, load.d1, load.d5, load.d15);
    for (const char* what : kFigures) {
        std::vector<double> values, others, ratios;
        for (size_t i = 0; i < mine.size(); ++i) {
            values.push_back(mine[i][what]);
            if (i < theirs.size()) {
                others.push_back(theirs[i][what]);
                ratios.push_back(others.back() > 0 ? values.back() / others.back() : 0);
            }
        }
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        std::printf("  %-42s %7.3f s (%.3f-%.3f)", what, benchfigures::Median(values), *lo, *hi);
        if (!others.empty()) {
            const double ratio = benchfigures::Median(ratios);
            const auto [rlo, rhi] = std::minmax_element(ratios.begin(), ratios.end());
            std::printf("   other build %7.3f s, ratio %.2fx (%.2f-%.2fx)", benchfigures::Median(others), ratio, *rlo,
                        *rhi);
            // The opens have a goal against the other build; the saves have none of their own.
            if (std::strncmp(what, "open", 4) == 0)
                std::printf("   goal <= 1.1x the other build  %s", benchfigures::GoalMark(ratio <= 1.1));
        }
        std::printf("\n");
        // The open's copy of the file in fresh memory, which the build before it did not make
        // (it pointed into the file's own pages), and the open without it beside the other
        // build's whole open.
        if (std::strcmp(what, "open") == 0 && !mine.empty() && mine.front().count(kCopy)) {
            std::vector<double> copies, rest, restRatios;
            for (size_t i = 0; i < mine.size(); ++i) {
                copies.push_back(mine[i][kCopy]);
                rest.push_back(mine[i]["open"] - mine[i][kCopy]);
                if (i < theirs.size() && theirs[i]["open"] > 0)
                    restRatios.push_back(rest.back() / theirs[i]["open"]);
            }
            std::printf("    %-40s %7.3f s\n", "of which the copy into fresh memory", benchfigures::Median(copies));
            std::printf("    %-40s %7.3f s", "the open less the copy", benchfigures::Median(rest));
            if (!restRatios.empty())
                std::printf("   other build's open %7.3f s, ratio %.2fx", benchfigures::Median(others),
                            benchfigures::Median(restRatios));
            std::printf("\n");
        }
    }
    benchfigures::PrintLoadAverage("at the end");
    return 0;
}
