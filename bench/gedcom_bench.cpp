// The GEDCOM import of a large family tree: 100,000 individuals with names, sexes, birth dates
// mapped to BIRT|DATE, and families naming their sires and dams, imported into an empty
// breeding database in automatic mode. A tenth of the individuals have the name of the one
// before them, so that the import gives them names of their own. Beside it a plain pass over the same bytes that only
// splits them into lines, for the ratio; and a fifth as many individuals that all have one name
// ("Unknown", as many files name those they know nothing of). Goal: at least 20,000 individuals a
// second in both. Each figure is the median of three rounds.
//
//   gedcom_bench [individuals] [import]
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

#include "bench/ExchangeBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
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
    std::printf("  import %.3f s, %.0f individuals/s (goal >= 20000)\n", imported, n / imported);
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
    std::printf("  import %.3f s, %.0f individuals/s (goal >= 20000)\n", one, nOne / one);
    bKept = bKept && bOneKept;
    exchangebench::PrintLoad("after");
    return bKept ? 0 : 1;
}
