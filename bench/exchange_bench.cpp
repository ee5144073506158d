// The XML exchange file with a large herd: 200,000 animals with parents, titles, a registration,
// prices and notes, and their breeders and owners, written to bytes in memory and imported into
// an empty breeding database in automatic mode. Beside them a plain pass over the same bytes:
// Expat with empty handlers, for the ratio. Goals: export within 4 s, import at least 20,000
// animals a second. Each figure is the median of three rounds.
//
//   exchange_bench [animals] [import]
//
// With "import" the file is written once and imported once, for a profiler.
#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/xml/OPSXExport.h"
#include "exchange/xml/OPSXImport.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"

#include "bench/ExchangeBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <expat.h>
#include <string>
#include <vector>

namespace {

using exchangebench::Clock;
using exchangebench::Median;
using exchangebench::Seconds;

class CBenchDoc : public CRegDoc {
public:
    CBenchDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
};

void MakeHerd(CBenchDoc& doc, int n, std::vector<int>& animals)
{
    CRegDocBatch batch(&doc, 1);
    std::vector<int> contacts;
    for (int i = 0; i < 200; ++i) {
        CEnt* c = doc.GetReg(breg_contacts)->NewEnt();
        CString surname;
        surname.Format("Breeder%d", i);
        c->SetTextFieldVal(c_str_surname, surname);
        c->SetTextFieldVal(c_str_forename, "Ann");
        contacts.push_back(c->GetEntryNo());
        doc.GetReg(breg_contacts)->AddNewEnt(c);
    }
    CReg& reg = *doc.GetReg(breg_animals);
    for (int i = 0; i < n; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        name.Format("Bramble of Highfield %d", i);
        e->SetTextFieldVal(a_str_name, name);
        e->SetBOOLFieldVal(a_flag_male, i % 2);
        e->SetDateFieldVal(a_date_birth, 2000 + i % 20, 1 + i % 12, 1 + i % 28);
        e->SetCurrencyFieldVal(a_currency_saleprice, MakeCurrencyAmount(100 + i % 900, 50, false), 1);
        e->SetTextFieldVal(a_str_title_full, "Champion");
        e->SetTextFieldVal(a_str_regno, name.Right(6));
        e->SetTextFieldVal(g_strmulti_notes, "A good one\r\nfrom the spring litter");
        if (i >= 100) {
            e->SetRefFieldVal(a_refanimal_father, animals[static_cast<size_t>((i / 2) & ~1)]);
            e->SetRefFieldVal(a_refanimal_mother, animals[static_cast<size_t>((i / 2) | 1)]);
        }
        e->SetRefFieldVal(a_refcontact_breeder, contacts[static_cast<size_t>(i % 200)]);
        animals.push_back(e->GetEntryNo());
        reg.AddNewEnt(e);
    }
    batch.End(1, 0, 0);
}

// One import into an empty database: the seconds it took, and whether it was kept with every
// animal and contact.
double ImportOnce(const std::vector<BYTE>& file, int n, bool& bKept)
{
    CBenchDoc target;
    CImportOPSXSettings settings;
    CImportQuestions questions;
    CImportReport report;
    const CImportContext context(target, questions, report, "bench.xml");
    const auto start = Clock::now();
    bKept = RunOPSXImport(context, settings, file.data(), file.size()) &&
            target.GetReg(breg_animals)->GetEntCount() == n && target.GetReg(breg_contacts)->GetEntCount() == 200;
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    const bool bProfile = argc > 2 && std::string(argv[2]) == "import";
    exchangebench::PrintBuild();
    exchangebench::PrintLoad("before");
    CBenchDoc source;
    std::vector<int> animals;
    MakeHerd(source, n, animals);

    std::vector<double> exports, plains, reads, imports;
    std::vector<BYTE> file;
    int nWritten = 0;
    for (int round = 0; round < (bProfile ? 1 : exchangebench::kRounds); ++round) {
        CExportBytes out;
        CImportReport exportReport;
        const auto start = Clock::now();
        WriteOPSX(source, animals, CExportOPSXSettings(), out, exportReport);
        exports.push_back(Seconds(start));
        nWritten = exportReport.GetWritten();
        file = out.GetBytes();
    }
    bool bKept = true;
    if (bProfile) {
        const double t = ImportOnce(file, n, bKept);
        std::printf("import alone %.3f s, %.0f animals/s: %s\n", t, n / t, bKept ? "kept" : "NOT KEPT");
        return bKept ? 0 : 1;
    }

    bool bParsed = true;
    int nRecords = 0;
    for (int round = 0; round < exchangebench::kRounds; ++round) {
        // The plain pass: Expat over the same bytes with empty handlers.
        auto start = Clock::now();
        XML_Parser parser = XML_ParserCreate("ISO-8859-1");
        XML_SetElementHandler(
            parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        bParsed = XML_Parse(parser, reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()), 1) ==
                      XML_STATUS_OK &&
                  bParsed;
        XML_ParserFree(parser);
        plains.push_back(Seconds(start));

        // The reader alone: the records and their values, no database.
        start = Clock::now();
        nRecords = 0;
        {
            COPSXReader reader(file.data(), file.size());
            COPSXRecord record;
            while (reader.Next(record))
                ++nRecords;
        }
        reads.push_back(Seconds(start));

        bool bRound = false;
        imports.push_back(ImportOnce(file, n, bRound));
        bKept = bKept && bRound;
    }
    const double exported = Median(exports), plain = Median(plains), read = Median(reads), imported = Median(imports);

    std::printf("Exchange file of %d animals (%.1f MB), medians of %d rounds\n", n,
                static_cast<double>(file.size()) / 1e6, exchangebench::kRounds);
    std::printf("  export %.3f s (goal <= 4 s) %s, %d records written\n", exported,
                benchfigures::GoalMark(exported <= 4), nWritten);
    std::printf("  import %.3f s, %.0f animals/s (goal >= 20000) %s: %s\n", imported, n / imported,
                benchfigures::GoalMark(n / imported >= 20000),
                bKept ? "kept, every animal and contact" : "NOT KEPT WHOLE");
    std::printf("  of which reading the file %.3f s (%d records)\n", read, nRecords);
    std::printf("  plain Expat pass %.3f s%s; ratio import %.1f, reading %.1f\n", plain, bParsed ? "" : " (refused)",
                plain > 0 ? imported / plain : 0.0, plain > 0 ? read / plain : 0.0);
    exchangebench::PrintLoad("after");
    return bKept ? 0 : 1;
}
