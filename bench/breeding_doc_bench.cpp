// Saving and opening a breeding database of 200,000 animals (names, sexes, dates of birth,
// sires and dams over 50 generations, a note on every tenth) with the animal kind's standard
// indexes: the first save, a save over the file (its previous version kept), the open as the
// user's database and the open of the same file as the source of a configuration import.
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "bench/BenchDoc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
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
}  // namespace

// The optional argument is the number of generations to a change batch (1 to 50, default 25).
int main(int argc, char** argv)
{
    const int nGenerationsPerBatch = argc > 1 ? std::atoi(argv[1]) : 25;
    if (nGenerationsPerBatch < 1 || nGenerationsPerBatch > kGenerations) {
        std::fprintf(stderr, "generations per batch: 1 to %d\n", kGenerations);
        return 2;
    }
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
