// A report of 200,000 animals printed to PDF as the program prints it (the layout's columns,
// every cell typeset, grid lines, page breaks; the standard "Main Details" layout, landscape,
// 300 dpi), without groups and with 1,000 groups, beside the same texts at the same places
// written straight by the toolkit's PDF writer (platform/gdi/PdfTextReference.h): pages per
// second of each and their ratio (goal: at most 2), and the resident memory before and after
// each report (goal: flat, the register's records trimmed as the report goes). The optional
// argument is the number of animals. Figures of build/ include the PV_ASSERT checks.
#include "platform/base/MessageBox.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/PdfTextReference.h"

#include "resources/Resources.h"

#include "foundation/NumberText.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "forms/ReportLayout.h"
#include "forms/ReportPrinter.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "typeset/Typesetter.h"

#include "tests/forms/reports/ReportPdf.h"

#include "bench/BenchDoc.h"
#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGroups = 1000;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

long ResidentKb()
{
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        long pages = 0, resident = 0;
        if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2)
            kb = resident * (sysconf(_SC_PAGESIZE) / 1024);
        std::fclose(f);
    }
    return kb;
}

void AddAnimals(CPvDoc& doc, int count)
{
    CReg& reg = *doc.GetReg(breg_animals);
    CRegDocBatch batch(&doc);
    for (int n = 0; n < count; ++n) {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(a_str_name, BenchRecordName(n));
        e->SetBOOLFieldVal(a_flag_male, n % 2 == 0);
        e->SetDateFieldVal(a_date_birth, 1990 + n % 30, 1 + n % 12, 1 + n % 28);
        e->SetTextFieldVal(a_str_breeddb_full, "Breed " + IntToStr(n % kGroups));
        if (n >= 2) {
            e->SetRefFieldVal(a_refanimal_father, n - 2 - n % 2);
            e->SetRefFieldVal(a_refanimal_mother, n - 1 - n % 2);
        }
        reg.AddNewEnt(e);
    }
    batch.Commit();
    reg.TrimResidentEnts(TRUE);
}

struct SRun {
    double seconds = 0;
    int pages = 0;
    long kbBefore = 0, kbAfter = 0;
};

SRun PrintReport(CPvDoc& doc, const CReportLayout& layout, const std::vector<int>& entries, const char* path,
                 std::vector<int>* pColumnX)
{
    SRun run;
    run.kbBefore = ResidentKb();
    const auto start = Clock::now();
    CReportPrinter printer(*doc.GetReg(breg_animals), layout, entries, 0, FALSE);
    CPdfReportJob job(path, &doc.GetConfigObjectMapMgr(CRegDoc::configTextStyles)->m_definitions);
    printer.PrintCopy(job);
    job.Finish();
    run.seconds = Seconds(start);
    run.pages = job.m_nPages;
    run.kbAfter = ResidentKb();
    if (pColumnX) {
        pColumnX->clear();
        for (int x : printer.GetColumnPositions())
            pColumnX->push_back(x + printer.GetCellInsetX());
    }
    return run;
}

// The same cell texts (the records' values, as plain text) at the report's column positions,
// with as many rows to a page as the report had.
SRun WriteReference(CPvDoc& doc, const CReportLayout& layout, const std::vector<int>& entries, int pages,
                    const std::vector<int>& columnX, const char* path)
{
    SRun run;
    run.kbBefore = ResidentKb();
    const auto start = Clock::now();
    CReg& reg = *doc.GetReg(breg_animals);
    std::vector<CString> templates;
    for (INT_PTR i = 0; i < layout.m_outputFields.GetSize(); ++i) {
        CReportLayoutOutputField field;
        field.LoadFromString(layout.m_outputFields[i]);
        templates.push_back(field.GetTemplate());
    }
    constexpr int dpi = 300;
    const double width = 11, height = 8.5;
    const int rowsPerPage = std::max(1, int((entries.size() + size_t(pages) - 1) / size_t(std::max(pages, 1))));
    const int pitch = (int(height * dpi) - dpi) / (rowsPerPage + 1);
    size_t first = 0;
    // The report's text style, Times New Roman at 10 points.
    WritePlacedTextsToPdf(
        path, width, height, dpi, "Times New Roman", 10 * dpi / 72, [&](int, std::vector<SPlacedText>& texts) {
            if (first >= entries.size())
                return FALSE;
            const size_t end = std::min(entries.size(), first + size_t(rowsPerPage));
            for (size_t r = first; r < end; ++r)
                for (size_t c = 0; c < templates.size() && c < columnX.size(); ++c) {
                    const CString text = CTypesetter::StripCodes(ExpandReportText(reg, entries[r], templates[c]));
                    texts.push_back({columnX[c], dpi / 2 + int(r - first + 1) * pitch,
                                     std::string(text.GetString(), size_t(text.GetLength()))});
                }
            first = end;
            if (++run.pages % 100 == 0)
                reg.TrimResidentEnts(FALSE);
            return TRUE;
        });
    run.seconds = Seconds(start);
    run.kbAfter = ResidentKb();
    return run;
}

void Report(const char* what, const SRun& report, const SRun& reference)
{
    const double pps = report.seconds > 0 ? report.pages / report.seconds : 0;
    const double refPps = reference.seconds > 0 ? reference.pages / reference.seconds : 0;
    std::printf("%s\n", what);
    // Flat: the records are trimmed as the report goes, so it holds no more for more records. The
    // first report of the process also sets up its fonts and caches, about 40 MB at any number
    // of records; a report that kept its records would hold hundreds of megabytes more.
    constexpr long kMostGrowthKb = 64 * 1024;
    std::printf("  report     %6d pages %8.2f s %8.1f pages/s, resident %ld -> %ld KB (goal: flat, at most %ld MB "
                "more) %s\n",
                report.pages, report.seconds, pps, report.kbBefore, report.kbAfter, kMostGrowthKb / 1024,
                benchfigures::GoalMark(report.kbAfter - report.kbBefore <= kMostGrowthKb));
    std::printf("  reference  %6d pages %8.2f s %8.1f pages/s, resident %ld -> %ld KB\n", reference.pages,
                reference.seconds, refPps, reference.kbBefore, reference.kbAfter);
    const double ratio = reference.seconds > 0 ? report.seconds / reference.seconds : 0.0;
    std::printf("  ratio      %6.2f (goal <= 2) %s\n", ratio, benchfigures::GoalMark(ratio <= 2));
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    char scratch[] = "/tmp/pedivar-report-bench-XXXXXX";
    if (!mkdtemp(scratch))
        return 1;
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    CMessageBoxScript answers;
    PedivarRegisterResources();
    benchfigures::PrintLoadAverage("at the start");

    InstallReportLayouts();
    CPvDoc doc;
    doc.OnNewDocument();
    auto start = Clock::now();
    AddAnimals(doc, count);
    std::printf("built %d animals in %.2f s\n", count, Seconds(start));
    CReg& reg = *doc.GetReg(breg_animals);
    std::vector<int> entries;
    for (int e = 0; e < ENTRY_NONE && int(entries.size()) < reg.GetEntCount(); ++e)
        if (reg.IsEntAllocated(e))
            entries.push_back(e);

    CString text;
    reg.GetListManager(CReg::listReportLayouts)->m_definitions.Lookup("Main Details", text);
    CReportLayout layout;
    layout.LoadFromString(text);
    const std::string dir(scratch);
    std::vector<int> columnX;
    const SRun plain = PrintReport(doc, layout, entries, (dir + "/report.pdf").c_str(), &columnX);
    const SRun plainRef = WriteReference(doc, layout, entries, plain.pages, columnX, (dir + "/reference.pdf").c_str());
    Report("Main Details, no groups", plain, plainRef);

    CReportLayoutOutputField group;
    group.m_strName = "Type";
    layout.m_groupFields.Add(group.SaveToString());
    const SRun grouped = PrintReport(doc, layout, entries, (dir + "/grouped.pdf").c_str(), nullptr);
    const SRun groupedRef =
        WriteReference(doc, layout, entries, grouped.pages, columnX, (dir + "/reference-grouped.pdf").c_str());
    Report("Main Details, 1,000 groups", grouped, groupedRef);
    std::filesystem::remove_all(scratch);
    return 0;
}
