// The text exchange against SQLite: lines of animals with sire and dam named by name (a
// pedigree: every parent older than its child, and no link in a loop; parents listed after their
// children as well as before, every tenth with notes of two lines, and every tenth line naming
// the animal of the line before it again, so that a tenth of the records share a name with
// another) are imported from CSV into an empty breeding database and exported again with the
// same columns; once without a Sex column (the import then gives each sire and dam its sex) and
// once with one (every sire male and every dam female), at 20,000, 60,000 and 200,000 lines.
// In the same run SQLite's C API reads the same CSV with a plain RFC 4180 reader, inserts the
// rows with a prepared statement in one transaction into a table with three indexes (unique
// name, sire, dam), sets the parents with one UPDATE and exports the same columns.
//
// The ratio line keeps the animals' "d-uniq", by-father and by-mother indexes, as SQLite keeps
// its three; the second line keeps every standard index of the animals. Goals, at 200,000 lines
// with and without the Sex column: import at most 1.5 times SQLite's time, export at most
// SQLite's; and the import's time per line flat from 20,000 lines to 200,000 (at most 1.25 times
// as long a line). Each figure is the median of five rounds (the three sides of a round run one
// right after the other), each ratio the median of the rounds' ratios (shown beside it); the
// exported texts of both sides are compared byte for byte, and the load average is printed
// with each size.
//
//   text_exchange_bench [--rounds N] [animals] [pedivar] [sex]
//
// A number of animals runs that size alone; with "pedivar" only Pedivar's import and export with
// the three indexes run, once, for a profiler ("sex": of the file with the Sex column).
#include "platform/base/Settings.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/text/TextExportWriter.h"
#include "exchange/text/TextImport.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/support/TestKind.h"

#include "bench/BenchAnimalDoc.h"
#include "bench/ExchangeBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using exchangebench::Clock;
using exchangebench::Seconds;

std::string AnimalName(int i)
{
    static const char* const given[] = {"Apricot", "Bramble", "Clover", "Dandelion",
                                        "Fudge",   "Hazel",   "Jasper", "Lupin"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s of Highfield %d", given[i % 8], i);
    return buf;
}

// The animals are numbered by age, each sire and dam older than its offspring, as in any
// pedigree, so that no link runs in a loop (the import leaves out a link that would close one,
// which SQLite would not); the file lists them in an order of its own, so that a parent comes
// after its child as often as before it. Line i names the animal at place i of that order, and
// every tenth line names the animal of the line before it again (the same animal listed twice),
// so that a tenth of the records share a name with another.
class CPedigreeOrder {
public:
    explicit CPedigreeOrder(int n) : m_inverse(static_cast<size_t>(n))
    {
        // A step prime to n walks every place once.
        m_nStep = 7919;
        while (Gcd(m_nStep, n) != 1)
            m_nStep += 2;
        m_n = n;
        for (int place = 0; place < n; ++place)
            m_inverse[static_cast<size_t>(AnimalAt(place))] = place;
    }
    int AnimalOfLine(int line) const { return AnimalAt(line % 10 == 9 ? line - 1 : line); }
    // An animal older than the one given that has a line of its own, or -1 for none.
    int OlderListed(int animal, long long salt) const
    {
        if (animal == 0)
            return -1;
        const int older = static_cast<int>((animal * salt + 13) % 1000003 % animal);
        return m_inverse[static_cast<size_t>(older)] % 10 == 9 ? -1 : older;
    }
    // The same among the odd animals (bOdd) or the even ones.
    int OlderListedOfSex(int animal, long long salt, bool bOdd) const
    {
        if (animal < 2)
            return -1;
        int older = static_cast<int>((animal * salt + 13) % 1000003 % animal);
        if ((older % 2 == 1) != bOdd)
            older = older > 0 ? older - 1 : older + 1;
        if (older >= animal || (older % 2 == 1) != bOdd)
            return -1;
        return m_inverse[static_cast<size_t>(older)] % 10 == 9 ? -1 : older;
    }

private:
    static int Gcd(int a, int b) { return b == 0 ? a : Gcd(b, a % b); }
    int AnimalAt(int place) const { return static_cast<int>((place * static_cast<long long>(m_nStep) + 7) % m_n); }
    int m_n = 1;
    int m_nStep = 1;
    std::vector<int> m_inverse;  // by animal: its place in the file's order
};

// The CSV: a heading, then the animals; a parent may come later in the file than its child.
// With bSex a Sex column follows the name: the odd animals are male and the even ones female,
// and each sire is an odd animal and each dam an even one.
std::string MakeCsv(int n, bool bSex)
{
    const CPedigreeOrder order(n);
    std::string csv = bSex ? "Name,Sex,Sire,Dam,Notes\r\n" : "Name,Sire,Dam,Notes\r\n";
    csv.reserve(static_cast<size_t>(n) * 72);
    for (int line = 0; line < n; ++line) {
        const int i = order.AnimalOfLine(line);
        csv += AnimalName(i);
        csv += ',';
        if (bSex)
            csv += i % 2 ? "M," : "F,";
        if (i % 20 != 0) {
            for (const long long salt : {7919LL, 104729LL}) {
                const bool bSire = salt == 7919LL;
                const int parent = bSex ? order.OlderListedOfSex(i, salt, bSire) : order.OlderListed(i, salt);
                if (parent >= 0)
                    csv += AnimalName(parent);
                if (bSire)
                    csv += ',';
            }
        } else
            csv += ',';
        csv += ',';
        if (i % 10 == 3)
            csv += "\"Born in the \"\"big\"\" litter,\nkept back\"";
        csv += "\r\n";
    }
    return csv;
}

// ---- SQLite ------------------------------------------------------------------------------------

[[noreturn]] void Fail(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "sqlite: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no database");
    std::exit(1);
}

void Exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, sql);
}

// A plain RFC 4180 reader: one record's fields, FALSE at the end.
bool ReadCsvRecord(const std::string& s, size_t& pos, std::vector<std::string>& fields)
{
    fields.clear();
    if (pos >= s.size())
        return false;
    std::string field;
    bool quoted = false, atStart = true;
    while (pos < s.size()) {
        const char c = s[pos++];
        if (quoted) {
            if (c == '"') {
                if (pos < s.size() && s[pos] == '"') {
                    field += '"';
                    ++pos;
                } else
                    quoted = false;
            } else
                field += c;
            continue;
        }
        if (c == '"' && atStart) {
            quoted = true;
            atStart = false;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
            atStart = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && pos < s.size() && s[pos] == '\n')
                ++pos;
            break;
        } else {
            field += c;
            atStart = false;
        }
    }
    fields.push_back(field);
    return true;
}

void AppendCsvField(std::string& out, const unsigned char* text)
{
    out += '"';
    for (const unsigned char* p = text; p && *p; ++p) {
        if (*p == '"')
            out += '"';
        out += static_cast<char>(*p);
    }
    out += '"';
}

struct CTimes {
    double import = 0, exported = 0;
    size_t bytes = 0;
    int males = 0;
    std::string out;  // the exported text, compared between the two sides
};

// With bSex the file has the Sex column, which the table keeps too.
CTimes RunSqlite(const std::string& csv, bool bSex)
{
    CTimes t;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        Fail(db, "open");
    Exec(db, "CREATE TABLE animals(id INTEGER PRIMARY KEY, name TEXT NOT NULL COLLATE NOCASE, sex TEXT, "
             "sire_name TEXT, dam_name TEXT, notes TEXT, sire INTEGER, dam INTEGER)");
    Exec(db, "CREATE UNIQUE INDEX animals_name ON animals(name)");
    Exec(db, "CREATE INDEX animals_sire ON animals(sire)");
    Exec(db, "CREATE INDEX animals_dam ON animals(dam)");
    const auto start = Clock::now();
    Exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    const char* const sql = bSex ? "INSERT INTO animals(name, sex, sire_name, dam_name, notes) VALUES(?1, ?2, ?3, "
                                   "?4, ?5) ON CONFLICT(name) DO NOTHING"
                                 : "INSERT INTO animals(name, sire_name, dam_name, notes) VALUES(?1, ?2, ?3, ?4) "
                                   "ON CONFLICT(name) DO NOTHING";
    if (sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) != SQLITE_OK)
        Fail(db, "prepare insert");
    const int nColumns = bSex ? 5 : 4;
    size_t pos = 0;
    std::vector<std::string> fields;
    ReadCsvRecord(csv, pos, fields);  // the heading
    while (ReadCsvRecord(csv, pos, fields)) {
        fields.resize(static_cast<size_t>(nColumns));
        for (int k = 0; k < nColumns; ++k) {
            if (fields[static_cast<size_t>(k)].empty())
                sqlite3_bind_null(insert, k + 1);
            else
                sqlite3_bind_text(insert, k + 1, fields[static_cast<size_t>(k)].data(),
                                  static_cast<int>(fields[static_cast<size_t>(k)].size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            Fail(db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Every parent the file names has a line of its own, so that one UPDATE links them all.
    Exec(db, "UPDATE animals SET sire = (SELECT p.id FROM animals p WHERE p.name = animals.sire_name), "
             "dam = (SELECT p.id FROM animals p WHERE p.name = animals.dam_name)");
    Exec(db, "COMMIT");
    t.import = Seconds(start);

    const auto exportStart = Clock::now();
    std::string out = "\"Name\",\"Sire\",\"Dam\",\"Notes\"\r\n";
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT a.name, s.name, d.name, a.notes FROM animals a LEFT JOIN animals s ON s.id = a.sire "
                           "LEFT JOIN animals d ON d.id = a.dam ORDER BY a.id",
                           -1, &select, nullptr) != SQLITE_OK)
        Fail(db, "prepare select");
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int k = 0; k < 4; ++k) {
            if (k)
                out += ',';
            AppendCsvField(out, sqlite3_column_text(select, k));
        }
        out += "\r\n";
    }
    sqlite3_finalize(select);
    t.exported = Seconds(exportStart);
    t.bytes = out.size();
    t.out = std::move(out);
    sqlite3_stmt* males = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM animals WHERE sex = 'M'", -1, &males, nullptr) == SQLITE_OK &&
        sqlite3_step(males) == SQLITE_ROW)
        t.males = sqlite3_column_int(males, 0);
    sqlite3_finalize(males);
    sqlite3_close(db);
    return t;
}

// ---- Pedivar -----------------------------------------------------------------------------------

CTimes RunPedivar(const std::string& csv, bool bAllIndexes, bool bSex, int& nAnimals)
{
    CTimes t;
    CBenchAnimalDoc doc(bAllIndexes);
    CImportTextFileLayout layout;
    layout.m_nQuoteKind = 2;
    layout.m_columns.Add("+;15;0;1;1;");
    if (bSex)
        layout.m_columns.Add("+;333;0;1;1;");  // the sex and status, read from M and F
    for (const char* column : {"+;27;15;1;1;", "+;28;15;1;1;", "+;5;0;1;1;"})
        layout.m_columns.Add(column);
    CImportTextFileSettings settings;
    CImportQuestions questions;
    CImportReport report;
    const CImportContext context(doc, questions, report, "animals.csv");
    const auto start = Clock::now();
    if (!RunTextImport(context, breg_animals, settings, layout, reinterpret_cast<const BYTE*>(csv.data()),
                       csv.size())) {
        std::fprintf(stderr, "import failed: %s\n", report.Format().GetString());
        std::exit(1);
    }
    t.import = Seconds(start);
    CReg& reg = *doc.GetReg(breg_animals);
    nAnimals = reg.GetEntCount();
    CEntFieldValPtr sex;
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        reg.GetEntFieldVal(sex, e, a_flag_male);
        const auto* pMale = dynamic_cast<const CBOOLFieldVal*>(sex.Get());
        t.males += pMale && !pMale->IsNull() && pMale->m_bValue ? 1 : 0;
    }

    const LPCTSTR specs[] = {"Name;Name", "FatherName;Sire", "MotherName;Dam", "Notes;Notes"};
    CExportTextFileLayout out;
    out.LoadFromString(CExportTextFileLayout::MakeDefinitions(specs, 4, FALSE));
    out.m_nQuoteKind = 2;
    const auto exportStart = Clock::now();
    std::vector<int> entries;
    entries.reserve(static_cast<size_t>(nAnimals));
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        entries.push_back(e);
    CExportBytes bytes;
    CImportReport exportReport;
    WriteTextExport(reg, entries, out, bytes, exportReport);
    t.exported = Seconds(exportStart);
    t.bytes = bytes.GetBytes().size();
    t.out.assign(reinterpret_cast<const char*>(bytes.GetBytes().data()), t.bytes);
    return t;
}

// The median of each figure over the rounds.
CTimes Median(const std::vector<CTimes>& rounds)
{
    std::vector<double> imports, exports;
    CTimes median;
    for (const CTimes& t : rounds) {
        imports.push_back(t.import);
        exports.push_back(t.exported);
        median.bytes = t.bytes;
        median.males = t.males;
        median.out = t.out;
    }
    median.import = exchangebench::Median(imports);
    median.exported = exchangebench::Median(exports);
    return median;
}

// The figures of one file (with or without the Sex column) at one size; the import's time per
// line of Pedivar with the three indexes goes to pPerLine. Returns 1 when the two sides did not
// read the file alike.
int RunSize(int n, bool bSex, int nRounds, bool bGoals, double* pPerLine, double* pSqlitePerLine)
{
    const std::string csv = MakeCsv(n, bSex);
    std::printf("\n%d animals, %s, %.1f MB of CSV; medians of %d rounds\n", n,
                bSex ? "with a Sex column" : "without a Sex column (the import gives sires and dams their sex)",
                csv.size() / 1e6, nRounds);
    // Each round runs the three one after another, so that a change in the machine's load falls
    // on all of them alike.
    int nAnimals = 0;
    std::vector<CTimes> sqliteRounds, pedivarRounds, everyRounds;
    for (int round = 0; round < nRounds; ++round) {
        sqliteRounds.push_back(RunSqlite(csv, bSex));
        pedivarRounds.push_back(RunPedivar(csv, false, bSex, nAnimals));
        everyRounds.push_back(RunPedivar(csv, true, bSex, nAnimals));
    }
    const CTimes sqlite = Median(sqliteRounds), pedivar = Median(pedivarRounds), every = Median(everyRounds);
    std::printf("%-34s %10s %10s %14s\n", "", "import s", "export s", "import us/line");
    std::printf("%-34s %10.3f %10.3f %14.2f\n", "SQLite (3 indexes)", sqlite.import, sqlite.exported,
                1e6 * sqlite.import / n);
    std::printf("%-34s %10.3f %10.3f %14.2f\n", "Pedivar (d-uniq, father, mother)", pedivar.import, pedivar.exported,
                1e6 * pedivar.import / n);
    std::printf("%-34s %10.3f %10.3f %14.2f\n", "Pedivar (every standard index)", every.import, every.exported,
                1e6 * every.import / n);
    *pPerLine = pedivar.import / n;
    *pSqlitePerLine = sqlite.import / n;
    // Each ratio is the median of the rounds' ratios: the two sides of a round ran one right after
    // the other, in the same spell of a shared machine.
    std::vector<double> importRatios, exportRatios;
    CString rounds;
    for (int round = 0; round < nRounds; ++round) {
        importRatios.push_back(pedivarRounds[size_t(round)].import / sqliteRounds[size_t(round)].import);
        exportRatios.push_back(pedivarRounds[size_t(round)].exported / sqliteRounds[size_t(round)].exported);
        CString one;
        one.Format("%s%.2f/%.2f", round ? ", " : "", importRatios.back(), exportRatios.back());
        rounds += one;
    }
    const double importRatio = exchangebench::Median(importRatios);
    const double exportRatio = exchangebench::Median(exportRatios);
    if (bGoals) {
        std::printf("ratio import %.2f (goal <= 1.50) %s, export %.2f (goal <= 1.00) %s; rounds (import/export) %s\n",
                    importRatio, benchfigures::GoalMark(importRatio <= 1.5), exportRatio,
                    benchfigures::GoalMark(exportRatio <= 1.0), rounds.GetString());
    } else {
        std::printf("ratio import %.2f, export %.2f (goals at 200,000 lines); rounds (import/export) %s\n", importRatio,
                    exportRatio, rounds.GetString());
    }
    const bool bSame = pedivar.out == sqlite.out && (!bSex || pedivar.males == sqlite.males);
    std::printf("animals %d; males Pedivar %d, SQLite %d; exported bytes Pedivar %zu, SQLite %zu, %s\n", nAnimals,
                pedivar.males, sqlite.males, pedivar.bytes, sqlite.bytes, bSame ? "identical" : "DIFFERENT");
    exchangebench::PrintLoad("after this size");
    std::fflush(stdout);
    return bSame ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int nRounds = 5, nOnly = 0;
    bool bPedivarAlone = false, bSexAlone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            nRounds = std::clamp(std::atoi(argv[++i]), 1, 25);
        else if (arg == "pedivar")
            bPedivarAlone = true;
        else if (arg == "sex")
            bSexAlone = true;
        else if (std::atoi(arg.c_str()) > 0)
            nOnly = std::atoi(arg.c_str());
        else {
            std::fprintf(stderr, "usage: text_exchange_bench [--rounds N] [animals] [pedivar] [sex]\n");
            return 2;
        }
    }
    exchangebench::PrintBuild();
    exchangebench::PrintLoad("before");
    if (bPedivarAlone) {
        const int n = nOnly > 0 ? nOnly : 200000;
        int nAnimals = 0;
        const CTimes t = RunPedivar(MakeCsv(n, bSexAlone), false, bSexAlone, nAnimals);
        std::printf("Pedivar alone: import %.3f s, export %.3f s, %d animals\n", t.import, t.exported, nAnimals);
        return 0;
    }
    constexpr int kGoalSize = 200000;
    const std::vector<int> sizes = nOnly > 0 ? std::vector<int>{nOnly} : std::vector<int>{20000, 60000, kGoalSize};
    int different = 0;
    for (const bool bSex : {false, true}) {
        std::vector<double> perLine, sqlitePerLine;
        for (const int n : sizes) {
            double one = 0, sqliteOne = 0;
            different += RunSize(n, bSex, nRounds, n == kGoalSize, &one, &sqliteOne);
            perLine.push_back(one);
            sqlitePerLine.push_back(sqliteOne);
        }
        if (perLine.size() > 1) {
            // A line costs as much in a large file as in a small one: nothing the import does
            // grows with the records already in.
            const double growth = perLine.back() / perLine.front();
            std::printf("\n%s: import time per line at %d lines %.2f times that at %d (goal <= 1.25, flat) %s; "
                        "SQLite's %.2f times\n",
                        bSex ? "with the Sex column" : "without the Sex column", sizes.back(), growth, sizes.front(),
                        benchfigures::GoalMark(growth <= 1.25), sqlitePerLine.back() / sqlitePerLine.front());
        }
    }
    exchangebench::PrintLoad("after");
    return different > 0 ? 1 : 0;
}
