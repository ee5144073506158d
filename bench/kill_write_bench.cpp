// The kill test of the program's file writes: each writer runs in a child process that is
// killed (SIGKILL) at a random moment of a long write, 30 times: printing to PDF, the XML, text
// and web exports, and the save of a database that holds records of every kind beside its two
// previous versions (every other kill of the web export and of the save falls in the
// milliseconds in which their files are replaced). After each kill the target (each of the web
// export's five files, the database and each previous version) must be its old file or the whole
// new one; the web export's five files, and the database with its versions, once the program has
// started again (a child that does what the program's start does with them, --start), must be
// all old or all new (the versions each one number on); and once the next write has run no
// temporary file may be left beside the target.
// The child is this program again (--child), so that each run is a fresh process as a user's
// would be.
//
//   build/bench/kill_write_bench [--runs N] [pdf|xml|text|web|database ...]
//
// It prints, for each writer, how long one write takes, how often the kill found the old file
// and how often the new one, how often the kill left the web export's set mixed and how often
// it was still mixed after the start, and how many killed writes had left files that the next
// write then removed. The exit status is 1 when any run broke the rule. Needs pdfinfo
// (poppler).
#include "platform/base/File.h"
#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"

#include "resources/Resources.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "exchange/ImportReport.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextExportWriter.h"
#include "exchange/web/VelquaExport.h"
#include "exchange/xml/OPSXExport.h"
#include "print/PrintJob.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "typeset/TextStyle.h"

#include "bench/BenchDoc.h"
#include "bench/BenchPrint.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAnimals = 20000;      // enough for writes of a tenth of a second and more
constexpr int kPrintedLines = 4000;  // about 80 pages

const char* const kWriters[] = {"pdf", "xml", "text", "web", "database"};

// The files a writer writes into its folder.
std::vector<std::string> TargetNames(const std::string& writer)
{
    if (writer == "pdf")
        return {"herd.pdf"};
    if (writer == "xml")
        return {"herd.xml"};
    if (writer == "text")
        return {"herd.txt"};
    if (writer == "web")
        return {"herd.dbw", "herd.ixw", "herd.brw", "herd.bxw", "herd.kxw"};
    return {"herd.cav", "herd.ca1", "herd.ca2"};  // the database and its previous versions
}

std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        BYTE buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    return bytes;
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// ---- The child: one write ---------------------------------------------------------------

// A database of the sample records (animals, contacts, matings, litters, shows, vet and
// vaccination records, appointments, tasks and accounts), one record more of any kind that
// has none, and kAnimals animals more; the generation is in the first animal's notes, so
// that the old files and the new differ.
void BuildDatabase(CPvDoc& doc, int generation)
{
    doc.OnNewDocument();
    doc.AddSampleData();
    CRegDocBatch batch(&doc);
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        CReg& reg = *doc.GetReg(r);
        if (reg.GetEntCount() == 0)
            reg.AddNewEnt(reg.NewEnt());
    }
    CReg& animals = *doc.GetReg(breg_animals);
    for (int i = 0; i < kAnimals; ++i) {
        CEnt* e = animals.NewEnt();
        e->SetTextFieldVal(a_str_name, BenchRecordName(i));
        e->SetBOOLFieldVal(a_flag_male, i % 2 == 0);
        e->SetDateFieldVal(a_date_birth, 1990 + i % 30, 1 + i % 12, 1 + i % 28);
        CString notes;
        notes.Format("Generation %d, animal %d", generation, i);
        e->SetTextFieldVal(g_strmulti_notes, notes);
        animals.AddNewEnt(e);
    }
    batch.Commit();
}

std::vector<int> AllEntries(CReg& reg)
{
    std::vector<int> entries;
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        entries.push_back(e);
    return entries;
}

// A list of lines, as a print job of the program prints them.
class CLinesJob : public CPrintJobMixin {
public:
    explicit CLinesJob(int generation) : m_nGeneration(generation) {}
    BOOL PrintCopy() override
    {
        CDC* pDC = GetPrinterDC();
        const benchprint::CBodyFont font(pDC, "Times New Roman,10");
        for (int i = 0; i < kPrintedLines && !IsStopped(); ++i) {
            const int y = GetCurrentY();
            if (IsStopped())
                break;
            CString line;
            line.Format("Generation %d, line %d: %s", m_nGeneration, i, BenchRecordName(i).GetString());
            pDC->TextOut(GetBodyRect().left, y, line);
            m_nCurY = y + font.LineHeight();
        }
        return !IsStopped();
    }
    int m_nGeneration;
};

BOOL PrintToPdf(const std::string& target, int generation)
{
    CPrinterConfig config;
    config.SetDeviceName(PdfPrinterName());
    config.SetDriverName("PDF file");
    config.SetPortName("FILE:");
    config.SetDevMode(benchprint::PdfSettings());
    CString error;
    CPrinterData* pData = CPrinterData::GetForConfig(nullptr, config, 0, error);
    if (!pData)
        return FALSE;
    pData->SetOutputFile(target.c_str());
    CLinesJob job(generation);
    const BOOL ok = job.RunPrintJob(nullptr, nullptr, pData, 1, "Lines", nullptr, nullptr, nullptr, nullptr, 0, 0);
    CPrinterData::Unregister(pData);
    return ok;
}

// Where the program keeps its notes of the sets of files it replaces, as its start names it.
void SetNoteFolderAsTheProgram()
{
    CSaveFileSet::SetNoteFolder(JoinPath(std::getenv("XDG_DATA_HOME"), ".file-sets"));
}

// Says "ready" on the pipe, writes, and ends with 0 when the write succeeded.
int RunChild(const std::string& writer, const std::string& folder, int generation)
{
    CMessageBoxScript answers;  // every question takes its default answer
    SetNoteFolderAsTheProgram();
    PedivarRegisterResources();
    CPvDoc doc;
    if (writer != "pdf")
        BuildDatabase(doc, generation);
    const std::string target = folder + "/" + TargetNames(writer)[0];
    CReg& animals = *doc.GetReg(breg_animals);
    const std::vector<int> entries = writer == "pdf" ? std::vector<int>() : AllEntries(animals);
    CExportTextFileLayout layout;
    layout.LoadFromString(CExportTextFileLayout::MakeDefinition("<Name>\t<DateOfBirth>\t<Notes>"));
    if (writer == "pdf") {
        // The fonts and the printer made ready, so that the kills fall on the write itself.
        const std::string warmUp = std::string(std::getenv("TMPDIR")) + "/warm-up-" + std::to_string(getpid()) + ".pdf";
        PrintToPdf(warmUp, generation);
        std::remove(warmUp.c_str());
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    CImportReport report;
    BOOL ok = FALSE;
    if (writer == "pdf")
        ok = PrintToPdf(target, generation);
    else if (writer == "xml")
        ok = ExportOPSXToFile(doc, entries, CExportOPSXSettings(), target.c_str(), report);
    else if (writer == "text")
        ok = ExportTextFile(animals, entries, layout, target.c_str(), report);
    else if (writer == "web") {
        CExportVelquaSettings settings;
        settings.m_strDbwFileName = target.c_str();
        // The generation in every name, so that the records, their offsets and the keywords of
        // the old files and the new differ.
        settings.m_strNameTemplate.Format("<Name> generation%d", generation);
        ok = ExportVelquaFiles(animals, entries, settings, report);
    } else
        ok = doc.OnSaveDocument(target.c_str());
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
}

// What the program's start does with the sets of files a killed run was replacing; ends with
// the number that could not be put back.
int RunStart()
{
    SetNoteFolderAsTheProgram();
    return CSaveFileSet::RecoverNoted();
}

// ---- The parent -------------------------------------------------------------------------

std::string g_self;

// A start of the program after a kill (RunStart, in a process of its own); TRUE when every set
// was finished or put back.
bool StartAgain()
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl(g_self.c_str(), g_self.c_str(), "--start", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct CChild {
    pid_t pid = -1;
    FILE* out = nullptr;
};

// Starts the child and waits until it is about to write.
CChild StartChild(const std::string& writer, const std::string& folder, int generation)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string gen = std::to_string(generation);
        execl(g_self.c_str(), g_self.c_str(), "--child", writer.c_str(), folder.c_str(), gen.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    CChild child{pid, fdopen(fds[0], "r")};
    char line[64] = {};
    if (!std::fgets(line, sizeof line, child.out) || std::strcmp(line, "ready\n") != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::fclose(child.out);
        return {};
    }
    return child;
}

// Waits for the child's end; TRUE when it wrote and said so.
bool Finish(CChild& child, bool* pKilled = nullptr)
{
    int status = 0;
    waitpid(child.pid, &status, 0);
    std::fclose(child.out);
    if (pKilled)
        *pKilled = WIFSIGNALED(status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A whole write from start to end, with its time in seconds; FALSE when it failed.
bool WriteWhole(const std::string& writer, const std::string& folder, int generation, double* pSeconds = nullptr)
{
    CChild child = StartChild(writer, folder, generation);
    if (child.pid < 0)
        return false;
    const Clock::time_point start = Clock::now();
    const bool ok = Finish(child);
    if (pSeconds)
        *pSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ok;
}

std::vector<std::string> Leftovers(const std::string& folder)
{
    std::vector<std::string> names;
    CFileFind find;
    BOOL more = find.FindFile(JoinPath(folder.c_str(), "*"));
    while (more) {
        more = find.FindNextFile();
        const std::string name = find.GetFileName().GetString();
        if (!find.IsDots() && name.find(".pv-unsaved~") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// Whether the file is the whole new one: byte for byte the reference, or for the PDF and the
// database (whose bytes hold the time of writing) one that reads whole as the new one does.
bool IsWholeNew(const std::string& writer, const std::string& path, const std::vector<BYTE>& reference,
                int referencePages, const std::string& scratch)
{
    const std::vector<BYTE> bytes = ReadBytes(path);
    if (bytes == reference)
        return true;
    if (writer == "pdf") {
        const std::string tail(bytes.end() - std::min<size_t>(bytes.size(), 32), bytes.end());
        return tail.find("%%EOF") != std::string::npos && benchprint::PdfPages(path) == referencePages;
    }
    if (writer == "database") {
        // A copy is opened, so that the open does not meet what the killed save left.
        const std::string copy = scratch + "/opened.cav";
        WriteBytes(copy, bytes);
        CMessageBoxScript answers;
        CPvDoc doc;
        if (!doc.OnOpenDocument(copy.c_str()) || doc.GetReg(breg_animals)->GetEntCount() < kAnimals)
            return false;
        // The newest generation is in the notes.
        CReg& animals = *doc.GetReg(breg_animals);
        const std::vector<int> entries = AllEntries(animals);
        return animals.GetEnt(entries.back())->GetTextFieldVal(g_strmulti_notes).Find("Generation 1,") == 0;
    }
    return false;
}

struct CTally {
    int runs = 0, old = 0, fresh = 0, broken = 0, mixedAfterStart = 0, leftBehind = 0, notCleared = 0, failed = 0;
};

int RunWriter(const std::string& writer, const std::string& base, int runs, std::mt19937& rng)
{
    const std::string folder = base + "/" + writer;
    const std::string refFolder = base + "/" + writer + "-reference";
    for (const std::string& f : {folder, refFolder}) {
        const std::string command = "rm -rf '" + f + "'";
        if (std::system(command.c_str()) != 0 || !CreateFolder(f.c_str()))
            return 1;
    }
    const std::vector<std::string> names = TargetNames(writer);
    // The old files (generation 0) and the new ones (generation 1) as a whole write makes them.
    double seconds = 0;
    if (!WriteWhole(writer, folder, 0) || !WriteWhole(writer, refFolder, 1, &seconds)) {
        std::printf("%-9s the write itself failed\n", writer.c_str());
        return 1;
    }
    std::vector<std::vector<BYTE>> old, fresh;
    for (const std::string& name : names) {
        old.push_back(ReadBytes(folder + "/" + name));
        fresh.push_back(ReadBytes(refFolder + "/" + name));
    }
    if (writer == "database") {
        // Two older versions beside the database; a save makes the old database the newest
        // version and moves the other one number on.
        const std::string previous = "the previous version", oldest = "the oldest version";
        old[1].assign(previous.begin(), previous.end());
        old[2].assign(oldest.begin(), oldest.end());
        fresh[1] = old[0];
        fresh[2] = old[1];
    }
    const int pages = writer == "pdf" ? benchprint::PdfPages(refFolder + "/" + names[0]) : 0;

    CTally t;
    std::uniform_real_distribution<double> moment(0.0, seconds * 1.1);
    // A set of files is replaced in the last milliseconds of its write, after its journal
    // appears (its syncs take most of them): every other kill of it falls in that time, half of
    // those at a random moment of the 8 ms after the journal appears, half at once when the
    // first new file has taken its name, so that kills meet the replacement itself and not only
    // the writing before it.
    const bool bSet = names.size() > 1;
    const std::string journal = folder + "/." + names[0] + ".pv-set";
    const std::string first = folder + "/" + names[0];
    std::uniform_real_distribution<double> inReplacement(0.0, 0.008);
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < names.size(); ++i)
            WriteBytes(folder + "/" + names[i], old[i]);
        struct stat oldFirst {};
        stat(first.c_str(), &oldFirst);
        CChild child = StartChild(writer, folder, 1);
        if (child.pid < 0) {
            ++t.failed;
            continue;
        }
        auto running = [&] {
            siginfo_t info{};
            return waitid(P_PID, id_t(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
        };
        if (bSet && run % 4 == 1) {
            while (!PathExists(journal.c_str()) && running())
                usleep(100);
            usleep(useconds_t(inReplacement(rng) * 1e6));
        } else if (bSet && run % 4 == 3) {
            struct stat now {};
            while (stat(first.c_str(), &now) == 0 && now.st_ino == oldFirst.st_ino && running()) {}
        } else {
            usleep(useconds_t(moment(rng) * 1e6));
        }
        kill(child.pid, SIGKILL);
        bool killed = false;
        Finish(child, &killed);
        ++t.runs;
        const bool left = !Leftovers(folder).empty();
        bool allOld = true, allNew = true;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string path = folder + "/" + names[i];
            const bool isOld = ReadBytes(path) == old[i];
            // A file that the two generations write alike is both.
            const bool isNew = isOld ? old[i] == fresh[i] : IsWholeNew(writer, path, fresh[i], pages, refFolder);
            if (!isOld && !isNew) {
                ++t.broken;
                std::printf("%-9s run %d: %s is neither the old file nor the whole new one\n", writer.c_str(), run + 1,
                            names[i].c_str());
            }
            allOld = allOld && isOld;
            allNew = allNew && isNew;
        }
        t.old += allOld ? 1 : 0;
        t.fresh += allNew ? 1 : 0;
        if (names.size() > 1 && !allOld && !allNew) {
            // A set left mixed by the kill: the program's next start makes it whole again.
            if (!StartAgain())
                ++t.failed;
            bool startOld = true, startNew = true;
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string path = folder + "/" + names[i];
                startOld = startOld && ReadBytes(path) == old[i];
                startNew = startNew && IsWholeNew(writer, path, fresh[i], pages, refFolder);
            }
            if (!startOld && !startNew) {
                ++t.mixedAfterStart;
                std::printf("%-9s run %d: the set is still mixed after the start\n", writer.c_str(), run + 1);
            }
        }
        // What the killed write left must be gone once the next write has run.
        t.leftBehind += left ? 1 : 0;
        if (!WriteWhole(writer, folder, 1))
            ++t.failed;
        for (const std::string& name : Leftovers(folder)) {
            ++t.notCleared;
            std::printf("%-9s run %d: %s is still there after the next write\n", writer.c_str(), run + 1, name.c_str());
        }
    }
    std::printf("%-9s %8.3f %6d %6d %6d %6d %8d %7d %10d %7d\n", writer.c_str(), seconds, t.runs, t.old, t.fresh,
                t.runs - t.old - t.fresh, t.mixedAfterStart, t.leftBehind, t.notCleared + t.broken, t.failed);
    return t.broken + t.mixedAfterStart + t.notCleared + t.failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], argv[3], std::atoi(argv[4]));
    if (argc == 2 && std::strcmp(argv[1], "--start") == 0)
        return RunStart();
    g_self = "/proc/self/exe";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0)
        g_self.assign(self, size_t(n));
    int runs = 30;
    std::vector<std::string> writers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::find(std::begin(kWriters), std::end(kWriters), std::string(argv[i])) != std::end(kWriters))
            writers.push_back(argv[i]);
        else {
            std::fprintf(stderr,
                         "kill_write_bench: no writer \"%s\"\nusage: %s [--runs N] [pdf|xml|text|web|database ...]\n",
                         argv[i], argv[0]);
            return 2;
        }
    }
    if (writers.empty())
        writers.assign(std::begin(kWriters), std::end(kWriters));
    // The runs' files, settings and data go to a scratch folder, not the user's.
    char scratch[] = "/tmp/pedivar-kill-write-XXXXXX";
    if (!mkdtemp(scratch))
        return 1;
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    const std::string runtime = std::string(scratch) + "/runtime";
    CreateFolder(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::mt19937 rng(std::random_device{}());
    std::printf("kill_write_bench: %d runs a writer, each child killed at a random moment of its write\n", runs);
    std::printf("%-9s %8s %6s %6s %6s %6s %8s %7s %10s %7s\n", "writer", "write s", "runs", "old", "new", "mixed",
                "at start", "left", "broken", "failed");
    int rc = 0;
    for (const std::string& writer : writers)
        rc |= RunWriter(writer, scratch, runs, rng);
    const std::string command = std::string("rm -rf '") + scratch + "'";
    if (std::system(command.c_str()) != 0)
        rc = 1;
    std::printf(rc ? "FAILED\n"
                   : "every target was its old file or the whole new one, every set whole after the start, and "
                     "nothing was left\n");
    return rc;
}
