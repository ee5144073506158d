// The XML exchange file with a large herd: 200,000 animals with parents, titles, a registration,
// prices and notes, and their breeders and owners, written to bytes in memory and imported into
// an empty breeding database in automatic mode. Beside them a plain pass over the same bytes:
// Expat with empty handlers, for the ratio. Goals: export within 4 s, import at least 20,000
// animals a second.
//
//   exchange_bench [animals]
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <expat.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    CBenchDoc source;
    std::vector<int> animals;
    MakeHerd(source, n, animals);

    CExportBytes bytes;
    CImportReport exportReport;
    auto start = Clock::now();
    WriteOPSX(source, animals, CExportOPSXSettings(), bytes, exportReport);
    const double exported = Seconds(start);
    const std::vector<BYTE>& file = bytes.GetBytes();

    // The plain pass: Expat over the same bytes with no handlers of ours.
    start = Clock::now();
    XML_Parser parser = XML_ParserCreate("ISO-8859-1");
    const bool bParsed = XML_Parse(parser, reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()),
                                   1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    const double plain = Seconds(start);

    // The reader alone: the records and their values, no database.
    start = Clock::now();
    int nRecords = 0;
    {
        COPSXReader reader(file.data(), file.size());
        COPSXRecord record;
        while (reader.Next(record))
            ++nRecords;
    }
    const double read = Seconds(start);

    CBenchDoc target;
    CImportOPSXSettings settings;
    CImportQuestions questions;
    CImportReport report;
    CTextImportOptions options;
    start = Clock::now();
    const BOOL bKept =
        RunOPSXImport(target, settings, file.data(), file.size(), "bench.xml", questions, nullptr, report, options);
    const double imported = Seconds(start);

    std::printf("Exchange file of %d animals (%.1f MB)\n", n, static_cast<double>(file.size()) / 1e6);
    std::printf("  export %.3f s (goal <= 4 s), %d records written\n", exported, exportReport.GetWritten());
    std::printf("  import %.3f s, %.0f animals/s (goal >= 20000): %s, %d animals, %d contacts\n", imported,
                n / imported, bKept ? "kept" : "NOT KEPT", target.GetReg(breg_animals)->GetEntCount(),
                target.GetReg(breg_contacts)->GetEntCount());
    std::printf("  of which reading the file %.3f s (%d records)\n", read, nRecords);
    std::printf("  plain Expat pass %.3f s%s, import ratio %.0f\n", plain, bParsed ? "" : " (refused)",
                plain > 0 ? imported / plain : 0.0);
    return bKept ? 0 : 1;
}
