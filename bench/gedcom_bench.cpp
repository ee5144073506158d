// The GEDCOM import of a large family tree: 100,000 individuals with names, sexes, birth dates
// mapped to BIRT|DATE, and families naming their sires and dams, imported into an empty
// breeding database in automatic mode. A tenth of the individuals have the name of the one
// before them, so that the import gives them names of their own. Beside it a plain pass over the same bytes that only
// splits them into lines, for the ratio; and a fifth as many individuals that all have one name
// ("Unknown", as many files name those they know nothing of). Goal: at least 20,000 individuals a
// second in both. Each figure is the median of three rounds.
//
// Then the memory, each figure from a process of its own (its peak resident memory, VmHWM): the
// import of the file held in memory as the import dialog holds it, and the same animals (the
// names the import gives them, sexes, birth dates, sires and dams) made directly in one change
// batch, the database alone. Goal: the import takes at most 1 KB an individual beyond the
// database it builds, at 100,000 individuals and at 1,000,000 (about a minute; "--no-million"
// leaves it out); at 1,000,000 the whole process within 1.2 GB. There is no other program that
// imports GEDCOM files into such a database here to set the figures beside.
//
//   gedcom_bench [individuals] [import | --no-million]
//
// With "import" the file is imported once, for a profiler.
#include "platform/base/Settings.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/gedcom/GedcomImport.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/support/TestKind.h"

#include "bench/BenchFigures.h"
#include "bench/ExchangeBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using exchangebench::Clock;
using exchangebench::Seconds;

class CBenchAnimalDoc : public CRegDoc {
public:
    CBenchAnimalDoc()
    {
        for (CEntConfig* pConfig : {&GetTestKindConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
};

// Individuals first (every tenth with the name of the one before it), then one family per
// individual past the first hundred, with parents drawn from the earlier half so that no cycle
// forms. With bOneName every individual is "Unknown".
std::string MakeGedcom(int n, bool bOneName = false)
{
    std::string g = "0 HEAD\r\n1 SOUR BENCH\r\n1 CHAR UTF-8\r\n";
    g.reserve(static_cast<size_t>(n) * 150);
    char buf[256];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf,
                      "0 @I%d@ INDI\r\n1 NAME Bramble /of Highfield %d/\r\n1 SEX %c\r\n1 BIRT\r\n"
                      "2 DATE %d JAN 20%02d\r\n",
                      i, i % 10 == 9 ? i - 1 : i, i % 2 ? 'F' : 'M', 1 + i % 28, i % 25);
        if (bOneName) {
            std::snprintf(buf, sizeof buf, "0 @I%d@ INDI\r\n1 NAME Unknown\r\n", i);
        }
        g += buf;
    }
    for (int i = 100; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "0 @F%d@ FAM\r\n1 HUSB @I%d@\r\n1 WIFE @I%d@\r\n1 CHIL @I%d@\r\n", i,
                      (i / 2) & ~1, (i / 2) | 1, i);
        g += buf;
    }
    g += "0 TRLR\r\n";
    return g;
}

// One import into an empty database: the seconds it took; bKept when it was kept with every
// individual.
double ImportOnce(const std::string& ged, int n, bool& bKept)
{
    CBenchAnimalDoc doc;
    CImportGedcomSettings settings;
    CString column;
    column.Format("+BIRT|DATE;%d;0;1;1;", static_cast<int>(a_date_birth));
    settings.m_importFields.Add(column);
    CImportQuestions questions;
    CImportReport report;
    const CImportContext context(doc, questions, report, "bench.ged");
    const auto start = Clock::now();
    // Every individual its own animal, and every one counted.
    bKept = RunGedcomImport(context, settings, reinterpret_cast<const BYTE*>(ged.data()), ged.size()) &&
            doc.GetReg(breg_animals)->GetEntCount() == n && report.GetRead() == n && report.GetAdded() == n;
    return Seconds(start);
}

// The animals that the import of MakeGedcom(n) makes, made directly in one change batch: the
// names the import gives them (every tenth's with "(2)"), sexes, birth dates, sires and dams.
bool MakeDirectly(CBenchAnimalDoc& doc, int n)
{
    CReg& reg = *doc.GetReg(breg_animals);
    std::vector<int> entries(static_cast<size_t>(n), ENTRY_NONE);
    CRegDocBatch batch(&doc, changes_bulk);
    for (int i = 0; i < n; ++i) {
        CEnt* pEnt = reg.NewEnt();
        if (!pEnt)
            return false;
        CString name;
        name.Format("Bramble of Highfield %d", i % 10 == 9 ? i - 1 : i);
        if (i % 10 == 9)
            name += "(2)";
        pEnt->SetTextFieldVal(a_str_name, name);
        pEnt->SetBOOLFieldVal(a_flag_male, i % 2 ? FALSE : TRUE);
        pEnt->SetDateFieldVal(a_date_birth, 2000 + i % 25, 1, 1 + i % 28);
        if (i >= 100) {
            pEnt->SetRefFieldVal(a_refanimal_father, entries[static_cast<size_t>((i / 2) & ~1)]);
            pEnt->SetRefFieldVal(a_refanimal_mother, entries[static_cast<size_t>((i / 2) | 1)]);
        }
        entries[static_cast<size_t>(i)] = pEnt->GetEntryNo();
        reg.AddNewEnt(pEnt);
    }
    batch.Commit();
    return reg.GetEntCount() == n;
}

// In a process of its own: the import of n individuals ("import") or the same animals made
// directly ("direct"); prints the peak memory and whether every animal was made.
int RunPeakChild(const std::string& what, int n)
{
    bool bMade = false;
    if (what == "import") {
        const std::string ged = MakeGedcom(n);
        ImportOnce(ged, n, bMade);
    } else {
        CBenchAnimalDoc doc;
        bMade = MakeDirectly(doc, n);
    }
    std::printf("%.3f %d\n", benchfigures::StatusMB("VmHWM:"), bMade ? 1 : 0);
    return bMade ? 0 : 1;
}

// Runs RunPeakChild in a new process: its peak in MB, or a negative value when it failed.
double PeakOfProcess(const char* what, int n)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        const std::string count = std::to_string(n);
        execl("/proc/self/exe", "gedcom_bench", count.c_str(), "--peak", what, nullptr);
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t nRead;
    while ((nRead = read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(nRead));
    close(fds[0]);
    int status = 0;
    double mb = -1;
    int nMade = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(out.c_str(), "%lf %d", &mb, &nMade) != 2 || nMade != 1)
        return -1;
    return mb;
}

// The peaks of the import and of the database alone at n individuals, and the goals.
bool PrintMemory(int n, double wholeGoalMB)
{
    const double imported = PeakOfProcess("import", n), direct = PeakOfProcess("direct", n);
    if (imported < 0 || direct < 0) {
        std::printf("memory at %d individuals: a process FAILED\n", n);
        return false;
    }
    const double perIndividual = (imported - direct) * 1024.0 * 1024.0 / n;
    std::printf("memory at %d individuals (peak of the whole process):\n", n);
    std::printf("  import %.1f MB, the same animals made directly %.1f MB\n", imported, direct);
    const bool bPer = perIndividual <= 1024;
    std::printf("  the import beyond the database it builds: %.0f bytes an individual (goal <= 1024) %s\n",
                perIndividual, benchfigures::GoalMark(bPer));
    if (wholeGoalMB <= 0)
        return bPer;
    const bool bWhole = imported <= wholeGoalMB;
    std::printf("  the import's whole process %.1f MB (goal <= %.0f MB) %s\n", imported, wholeGoalMB,
                benchfigures::GoalMark(bWhole));
    return bPer && bWhole;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    if (argc > 3 && std::string(argv[2]) == "--peak")
        return RunPeakChild(argv[3], n);
    const std::string ged = MakeGedcom(n);
    exchangebench::PrintBuild();
    exchangebench::PrintLoad("before");
    bool bKept = true;
    if (argc > 2 && std::string(argv[2]) == "import") {
        const double t = ImportOnce(ged, n, bKept);
        std::printf("import alone %.3f s, %.0f individuals/s: %s\n", t, n / t, bKept ? "kept" : "NOT KEPT");
        return bKept ? 0 : 1;
    }

    std::vector<double> plains, imports;
    size_t nLines = 0;
    for (int round = 0; round < exchangebench::kRounds; ++round) {
        // The plain pass: the same bytes split into lines.
        auto start = Clock::now();
        nLines = 0;
        for (size_t at = 0; at < ged.size();) {
            const size_t end = ged.find('\n', at);
            ++nLines;
            at = end == std::string::npos ? ged.size() : end + 1;
        }
        plains.push_back(Seconds(start));
        bool bRound = false;
        imports.push_back(ImportOnce(ged, n, bRound));
        bKept = bKept && bRound;
    }
    const double plain = exchangebench::Median(plains), imported = exchangebench::Median(imports);
    std::printf("GEDCOM import of %d individuals (%zu lines, %.1f MB), medians of %d rounds: %s\n", n, nLines,
                static_cast<double>(ged.size()) / 1e6, exchangebench::kRounds,
                bKept ? "kept, every individual its own animal" : "NOT KEPT WHOLE");
    std::printf("  import %.3f s, %.0f individuals/s (goal >= 20000) %s\n", imported, n / imported,
                benchfigures::GoalMark(n / imported >= 20000));
    std::printf("  plain line split %.4f s, ratio %.0f\n", plain, plain > 0 ? imported / plain : 0.0);

    const int nOne = std::max(1, n / 5);
    const std::string oneName = MakeGedcom(nOne, true);
    std::vector<double> ones;
    bool bOneKept = true;
    for (int round = 0; round < exchangebench::kRounds; ++round) {
        bool bRound = false;
        ones.push_back(ImportOnce(oneName, nOne, bRound));
        bOneKept = bOneKept && bRound;
    }
    const double one = exchangebench::Median(ones);
    std::printf("GEDCOM import of %d individuals all named \"Unknown\": %s\n", nOne,
                bOneKept ? "kept, every individual its own animal" : "NOT KEPT WHOLE");
    std::printf("  import %.3f s, %.0f individuals/s (goal >= 20000) %s\n", one, nOne / one,
                benchfigures::GoalMark(nOne / one >= 20000));
    bKept = bKept && bOneKept;

    bool bMemory = PrintMemory(n, n == 1000000 ? 1200 : 0);
    if (!(argc > 2 && std::string(argv[2]) == "--no-million") && n != 1000000)
        bMemory = PrintMemory(1000000, 1200) && bMemory;
    exchangebench::PrintLoad("after");
    return bKept && bMemory ? 0 : 1;
}
