// The pattern every format follows, shown on the tests' own tiny format: an import runs in one
// change batch that is kept or undone as a whole, an export goes to a temporary file that
// replaces the target only when it is complete, and damaged copies of a good file end in the
// program's own messages. The damage helper is shown to catch a reader that does not.
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"

#include "exchange/ImportBatch.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/TinyFormat.h"
#include "tests/support/FailingDisk.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const std::string kGood = "PVTINY 1\nCOUNT 3\nApricot\n\nBramble\nEND\n";

BOOL Import(CTinyDoc& doc, const BYTE* pData, size_t nSize, CImportReport& report)
{
    CImportQuestions questions;
    return RunTinyImport(CImportContext(doc, questions, report, "tiny.txt"), CImportSettings(), pData, nSize);
}

BOOL Import(CTinyDoc& doc, const std::string& bytes, CImportReport& report)
{
    return Import(doc, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), report);
}

std::set<std::string> Names(CTinyDoc& doc)
{
    std::set<std::string> names;
    CReg& reg = doc.Reg();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        names.insert(reg.GetEnt(e)->GetTextFieldVal(TK_NAME).GetString());
    return names;
}

std::string Slurp(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names in a folder (to see that no temporary file was left behind).
std::set<std::string> FolderNames(const CString& folder)
{
    std::set<std::string> names;
    if (DIR* d = opendir(folder)) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

}  // namespace

TEST(TinyFormatTest, AnImportIsKeptWholeOrUndoneWhole)
{
    CTinyDoc doc;
    CImportReport report;
    EXPECT_TRUE(Import(doc, kGood, report));
    EXPECT_EQ(Names(doc), (std::set<std::string>{"Apricot", "Bramble"}));
    EXPECT_EQ(report.Format(), "tiny.txt, line 4: Warning: a name was empty and is left out\n"
                               "3 records read, 2 records added, 1 record skipped\n");

    // Damage after the records were added, and the user's Cancel in the middle: nothing of
    // either import stays.
    CImportReport damaged;
    EXPECT_FALSE(Import(doc, "PVTINY 1\nCOUNT 1\nClover\nEN", damaged));
    EXPECT_EQ(damaged.GetMessages().back().Format(), "tiny.txt, line 4: Error: Corrupt file (no end)");
    CImportReport cancelled;
    EXPECT_FALSE(RunImportBatch(&doc, cancelled, [&] {
        CEnt* pEnt = doc.Reg().NewEnt();
        pEnt->SetTextFieldVal(TK_NAME, "Dandelion");
        doc.Reg().AddNewEnt(pEnt);
        AfxThrowUserException();
    }));
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_EQ(Names(doc), (std::set<std::string>{"Apricot", "Bramble"}));

    // An exception from outside the program passes on, the batch undone on the way.
    CImportReport foreign;
    EXPECT_THROW(RunImportBatch(&doc, foreign,
                                [&] {
                                    CEnt* pEnt = doc.Reg().NewEnt();
                                    pEnt->SetTextFieldVal(TK_NAME, "Elder");
                                    doc.Reg().AddNewEnt(pEnt);
                                    throw std::runtime_error("not ours");
                                }),
                 std::runtime_error);
    EXPECT_EQ(Names(doc), (std::set<std::string>{"Apricot", "Bramble"}));
    // No batch was left open; an import that brings nothing says so.
    CImportReport empty;
    EXPECT_FALSE(Import(doc, "PVTINY 1\nCOUNT 0\nEND", empty));
    EXPECT_NE(empty.Format().Find("No data was imported"), -1);
    CImportReport again;
    EXPECT_TRUE(Import(doc, "PVTINY 1\nCOUNT 1\nClover\nEND", again));
    EXPECT_EQ(Names(doc), (std::set<std::string>{"Apricot", "Bramble", "Clover"}));
}

// While an import reads, each register keeps few records unpacked, so that each is packed while
// its values are still at hand; its own limits, and its budget of before-images, are what it
// has before, after and for the batch's end, whether the import is kept or undone.
TEST(TinyFormatTest, AnImportKeepsFewRecordsUnpackedWhileItReadsAndTheRegistersOwnLimitsAfter)
{
    CTinyDoc doc;
    CReg& reg = doc.Reg();
    reg.SetResidentLimit(5000, 2500);
    const size_t budget = reg.GetBeforeImageBudget();
    int nLimitWhile = 0, nMostResident = 0;
    size_t budgetWhile = 0;
    const auto addNames = [&](int n) {
        nLimitWhile = reg.GetResidentLimit();
        budgetWhile = reg.GetBeforeImageBudget();
        for (int i = 0; i < n; ++i) {
            CEnt* pEnt = reg.NewEnt();
            pEnt->SetTextFieldVal(TK_NAME, CString("Gorse ") + CString(std::to_string(i).c_str()));
            reg.AddNewEnt(pEnt);
            nMostResident = std::max(nMostResident, reg.GetResidentCount());
        }
    };
    CImportReport report;
    EXPECT_TRUE(RunImportBatch(&doc, report, [&] { addNames(3000); }));
    EXPECT_EQ(reg.GetEntCount(), 3000);
    EXPECT_LT(nLimitWhile, 1000);
    EXPECT_LE(nMostResident, nLimitWhile + 1);  // the one being added besides
    EXPECT_EQ(budgetWhile, budget);
    EXPECT_EQ(reg.GetResidentLimit(), 5000);
    EXPECT_EQ(reg.GetTrimTarget(), 2500);
    EXPECT_EQ(Names(doc).size(), 3000u);

    // Undone by an exception from outside the program, the limits are the register's again.
    CImportReport foreign;
    EXPECT_THROW(RunImportBatch(&doc, foreign,
                                [&] {
                                    addNames(10);
                                    throw std::runtime_error("not ours");
                                }),
                 std::runtime_error);
    EXPECT_EQ(reg.GetEntCount(), 3000);
    EXPECT_EQ(reg.GetResidentLimit(), 5000);
    EXPECT_EQ(reg.GetTrimTarget(), 2500);

    // A register that keeps fewer already keeps its own.
    reg.SetResidentLimit(100, 50);
    CImportReport small;
    EXPECT_TRUE(RunImportBatch(&doc, small, [&] { addNames(1); }));
    EXPECT_EQ(nLimitWhile, 100);
    EXPECT_EQ(reg.GetResidentLimit(), 100);
}

TEST(TinyFormatTest, AnExportReplacesItsTargetOnlyWhenComplete)
{
    CTinyDoc doc;
    CImportReport read;
    ASSERT_TRUE(Import(doc, kGood, read));
    const CString folder = CString(getenv("TMPDIR")) + "/export";
    ASSERT_TRUE(CreateFolder(folder));
    const CString target = folder + "/names.txt";
    {
        std::ofstream(target.GetString()) << "the old file";
    }

    CImportReport report;
    EXPECT_TRUE(RunExportToFile(target, report, [&](CExportOutput& out) { WriteTiny(doc, out, report); }));
    const std::string written = Slurp(target);
    EXPECT_EQ(report.GetWritten(), 2);
    CTinyDoc copy;
    CImportReport reread;
    EXPECT_TRUE(Import(copy, written, reread));  // what is written reads back
    EXPECT_EQ(Names(copy), Names(doc));

    // A writer that reports an error, and one that fails half-way: the target stays as it was
    // and no temporary file is left beside it.
    CImportReport failed;
    EXPECT_FALSE(RunExportToFile(target, failed, [&](CExportOutput& out) {
        out.WriteText("PVTINY 1\n");
        failed.Error(CImportPlace(), "a name cannot be written");
    }));
    CImportReport thrown;
    EXPECT_FALSE(RunExportToFile(target, thrown, [&](CExportOutput& out) {
        out.WriteText("PVTINY 1\n");
        AfxThrowFileException(CFileException::diskFull, 28, target);
    }));
    EXPECT_EQ(thrown.GetErrorCount(), 1);
    EXPECT_EQ(Slurp(target), written);
    EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"names.txt"}));

    // Small writes gather before they reach the disk: mixed with a block larger than the
    // gathering they arrive in order, and a full disk when they go out fails the export.
    std::string expected;
    auto writeMixed = [&](CExportOutput& out) {
        for (int i = 0; i < 5000; ++i) {
            const std::string line = "line " + std::to_string(i) + "\n";
            out.Write(line.data(), line.size());
            if (i == 2500) {
                const std::string block(600000, 'x');
                out.Write(block.data(), block.size());
            }
        }
    };
    {
        CExportBytes bytes;
        writeMixed(bytes);
        expected.assign(bytes.GetBytes().begin(), bytes.GetBytes().end());
    }
    CImportReport mixed;
    EXPECT_TRUE(RunExportToFile(target, mixed, writeMixed));
    EXPECT_EQ(Slurp(target), expected);
    {
        std::ofstream(target.GetString()) << "the old file";
    }
    CImportReport full;
    {
        CFailingDisk disk(folder, 1);
        EXPECT_FALSE(RunExportToFile(target, full, [](CExportOutput& out) { out.WriteText("a short file\n"); }));
        EXPECT_TRUE(disk.Fired());
    }
    EXPECT_EQ(full.GetErrorCount(), 1);
    EXPECT_EQ(Slurp(target), "the old file");
    EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"names.txt"}));

    // A target that cannot be made is an error in the report.
    CImportReport nowhere;
    EXPECT_FALSE(RunExportToFile(folder + "/missing/names.txt", nowhere, [](CExportOutput&) {}));
    EXPECT_EQ(nowhere.GetErrorCount(), 1);
}

TEST(TinyFormatTest, DamagedCopiesOfAGoodFileEndInTheProgramsOwnMessages)
{
    CDamageRuns runs = RunOnDamagedCopies(BytesOf(kGood), [](const BYTE* pData, size_t nSize) {
        CTinyDoc doc;
        CImportReport report;
        const BOOL bKept = Import(doc, pData, nSize, report);
        // Kept or undone as a whole, and said so.
        EXPECT_EQ(bKept, !report.MustRollBack());
        EXPECT_EQ(doc.Reg().GetEntCount(), bKept ? report.GetAdded() : 0);
    });
    EXPECT_EQ(runs.nRuns, static_cast<int>(kGood.size() * 9));  // every truncation and every bit
    EXPECT_EQ(runs.nThrown, 0);                                 // the batch turns damage into the report
}

TEST(TinyFormatTest, TheDamageHelperCatchesAReaderThatFailsWithForeignExceptions)
{
    // A reader that trusts the count it reads: std::stoi on a damaged count throws, and a
    // name beyond the end is read from past the input (here stopped by vector::at).
    auto careless = [](const BYTE* pData, size_t nSize) {
        const std::string text(reinterpret_cast<const char*>(pData), nSize);
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        const int n = std::stoi(lines.at(1).substr(6));
        for (int k = 0; k < n; ++k)
            (void)lines.at(static_cast<size_t>(2 + k));
    };
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        RunOnDamagedCopies(BytesOf(kGood), careless);
    }
    ASSERT_EQ(failures.size(), 5);  // the first five tell enough
    const std::string first = failures.GetTestPartResult(0).message();
    EXPECT_NE(first.find("a foreign exception"), std::string::npos) << first;
    EXPECT_NE(first.find("truncated to 0 bytes"), std::string::npos) << first;
    // A reader that ends in the program's own exceptions passes.
    const CDamageRuns runs = RunOnDamagedCopies(BytesOf("ab"), [](const BYTE*, size_t nSize) {
        if (nSize < 2)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    });
    EXPECT_EQ(runs.nRuns, 2 + 16);
    EXPECT_EQ(runs.nThrown, 2);
}
