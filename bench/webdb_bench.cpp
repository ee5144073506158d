// The web database file set of a large herd: 200,000 animals with parents, dates of birth and
// registrations, exported with the default templates (breedings and keywords included) into
// bytes in memory. Beside it a plain pass that writes the same number of bytes in lines, for the
// ratio. Goal: within 10 s. Each figure is the median of three rounds.
//
//   webdb_bench [animals] [export]
//
// With "export" the set is written once, for a profiler.
#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/web/VelquaExport.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/support/TestKind.h"

#include "bench/ExchangeBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    CBenchAnimalDoc doc;
    CReg& reg = *doc.GetReg(breg_animals);
    std::vector<int> animals;
    {
        CRegDocBatch batch(&doc, 1);
        for (int i = 0; i < n; ++i) {
            CEnt* e = reg.NewEnt();
            CString name;
            name.Format("Bramble of Highfield (%d) %d", i % 50, i);
            e->SetTextFieldVal(a_str_name, name);
            e->SetBOOLFieldVal(a_flag_male, i % 2);
            e->SetDateFieldVal(a_date_birth, 2000 + i % 20, 1 + i % 12, 1);
            e->SetTextFieldVal(a_str_regbody, "NCC");
            e->SetTextFieldVal(a_str_regno, name.Right(6));
            if (i >= 100) {
                e->SetRefFieldVal(a_refanimal_father, animals[static_cast<size_t>(((i / 2) & ~1) + 1)]);
                e->SetRefFieldVal(a_refanimal_mother, animals[static_cast<size_t>((i / 2) & ~1)]);
            }
            animals.push_back(e->GetEntryNo());
            reg.AddNewEnt(e);
        }
        batch.End(1, 0, 0);
    }

    const bool bProfile = argc > 2 && std::string(argv[2]) == "export";
    exchangebench::PrintBuild();
    exchangebench::PrintLoad("before");
    std::vector<double> exports, plains;
    size_t nBytes = 0;
    BOOL bDone = TRUE;
    int nExported = 0;
    CString failure;
    for (int round = 0; round < (bProfile ? 1 : exchangebench::kRounds); ++round) {
        CExportBytes files[vf_count];
        CExportOutput* outputs[vf_count];
        for (int i = 0; i < vf_count; ++i)
            outputs[i] = &files[i];
        CImportReport report;
        CVelquaOutcome outcome;
        auto start = Clock::now();
        const BOOL bRound = WriteVelquaFiles(reg, animals, CExportVelquaSettings(), outputs, report, &outcome);
        exports.push_back(Seconds(start));
        bDone = bDone && bRound;
        if (!bRound)
            failure = report.Format();
        nExported = outcome.nExported;
        nBytes = 0;
        for (const CExportBytes& f : files)
            nBytes += f.GetBytes().size();

        // The plain pass: the same bytes written as lines of the same length.
        start = Clock::now();
        CExportBytes plain;
        const size_t nLine = std::max<size_t>(1, nBytes / static_cast<size_t>(std::max(1, 3 * n)));
        const std::string line(nLine - 1, 'x');
        for (size_t written = 0; written < nBytes; written += nLine)
            plain.WriteText((line + "\n").c_str());
        plains.push_back(Seconds(start));
    }
    const double exported = exchangebench::Median(exports), plainSeconds = exchangebench::Median(plains);
    std::printf("Web database export of %d animals (%.1f MB in five files), medians of %zu rounds: %s, %d exported\n",
                n, static_cast<double>(nBytes) / 1e6, exports.size(), bDone ? "written" : "FAILED", nExported);
    std::printf("  export %.3f s (goal <= 10 s) %s\n", exported, benchfigures::GoalMark(exported <= 10));
    std::printf("  plain line writing %.3f s, ratio %.0f\n", plainSeconds,
                plainSeconds > 0 ? exported / plainSeconds : 0.0);
    if (!bDone)
        std::printf("%s\n", failure.GetString());
    exchangebench::PrintLoad("after");
    return bDone ? 0 : 1;
}
