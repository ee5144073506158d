// Printing into files, the PDF printer's and the page pictures: the old file stays until the
// document ends whole, what a killed print left goes with the next print of the same file, a
// file behind a symbolic link is printed where the link leads, and a file that cannot be
// written is named with the system's reason.
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/TempFile.h"
#include "platform/gdi/Picture.h"

#include "foundation/FileKinds.h"

#include "PrintTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace printtest;

namespace {

struct PrintToFileTest : ::testing::Test {
    void SetUp() override
    {
        if (!HavePoppler())
            GTEST_SKIP() << "poppler's pdfinfo and pdftotext are not installed";
        m_folder = TempPath("print-to-file");
        mkdir(m_folder.c_str(), 0700);
        for (const std::string& f : Names(""))
            std::remove((m_folder + "/" + f).c_str());
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    // The names in the folder, those that begin with the prefix.
    std::vector<std::string> Names(const char* prefix) const
    {
        std::vector<std::string> names;
        CFileFind find;
        BOOL more = find.FindFile(JoinPath(m_folder.c_str(), "*"));
        while (more) {
            more = find.FindNextFile();
            const std::string name = find.GetFileName().GetString();
            if (!find.IsDots() && name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Prints 60 lines into the file, or cancels at the second sheet.
    BOOL PrintLines(const std::string& pdf, bool bCancel = false)
    {
        CWindowsScope windows;
        windows->m_nCancelAtLabel = bCancel ? 2 : 0;
        CPrinterDataScope data(nullptr, PdfConfig());
        EXPECT_TRUE(data.data) << data.error.GetString();
        if (!data.data)
            return FALSE;
        data->SetOutputFile(pdf.c_str());
        CLinesJob job;
        job.m_lines = Lines(bCancel ? 400 : 60);
        return job.RunPrintJob(nullptr, nullptr, data.data, 1, "Lines", nullptr, nullptr, nullptr, nullptr, 0, 0);
    }
    std::string m_folder;
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const char* text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool IsLink(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A PDF ends with its end-of-file marker and has the pages pdfinfo counts.
bool IsWholePdf(const std::string& pdf)
{
    const std::string text = ReadText(pdf);
    return text.rfind("%PDF", 0) == 0 &&
           text.find("%%EOF", text.size() > 32 ? text.size() - 32 : 0) != std::string::npos && PdfPageCount(pdf) >= 1;
}

TEST_F(PrintToFileTest, TheOldFileStaysUntilTheDocumentEndsWhole)
{
    const std::string pdf = Path("lines.pdf");
    WriteText(pdf, "the old printout");
    {
        CMessageBoxScript boxes;
        EXPECT_FALSE(PrintLines(pdf, true));
        EXPECT_TRUE(boxes.GetAsked().empty());
    }
    EXPECT_EQ(ReadText(pdf), "the old printout");
    EXPECT_EQ(Names("."), std::vector<std::string>{});

    ASSERT_TRUE(PrintLines(pdf));
    EXPECT_TRUE(IsWholePdf(pdf));
    EXPECT_NE(PdfPageText(pdf, 1).find("Line 1\n"), std::string::npos);
    EXPECT_EQ(Names("."), std::vector<std::string>{});
}

// The file of a print that was killed after it made its file beside the target.
void KilledPrint(const std::string& pdf)
{
    const pid_t child = fork();
    if (child == 0) {
        CSaveTempFile file;
        file.Create(pdf.c_str());
        file.GetFile().Write("%PDF-1.4\n", 9);
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    CSaveTempFile::ForgetLeftoverReadings();  // the next print plays the next run of the program
}

// The next print of a file removes what killed prints of it left, beside the file a link names
// when it is printed through one, and leaves a person's own files and the link alone.
TEST_F(PrintToFileTest, TheNextPrintRemovesWhatKilledPrintsLeftAndPrintsWhereALinkLeads)
{
    mkdir(Path("real").c_str(), 0700);
    std::remove(Path("real/linked.pdf").c_str());
    const std::string persons[] = {".lines.pdf.backup", ".lines.pdf.pv-unsaved~mine12", ".lines.pdf.pv-unsaved~Notes1"};
    for (const std::string& name : persons)
        WriteText(Path(name.c_str()), "a person's file");
    ASSERT_EQ(symlink("real/linked.pdf", Path("linked.pdf").c_str()), 0);
    for (const char* name : {"lines.pdf", "linked.pdf"}) {
        const std::string pdf = Path(name);
        const std::string real = std::string(name) == "linked.pdf" ? Path("real/linked.pdf") : pdf;
        WriteText(real, "the old printout");
        KilledPrint(pdf);
        KilledPrint(pdf);
        ASSERT_TRUE(PrintLines(pdf)) << name;
        EXPECT_TRUE(IsWholePdf(real)) << name;
        if (real != pdf) {
            EXPECT_TRUE(IsLink(pdf));
        }
        for (const std::string& n : Names("."))
            EXPECT_NE(std::find(std::begin(persons), std::end(persons), n), std::end(persons)) << n;
        EXPECT_EQ(Names(".").size(), std::size(persons)) << name;
    }
    // What the killed prints left beside the linked file went too.
    m_folder += "/real";
    EXPECT_EQ(Names("."), std::vector<std::string>{});
}

// The file and the system's reason, as the exports give them, after "unable to start printing";
// the old file stays. A folder that cannot be written is stood for by the fault seam, as tests
// may run with the rights of the system's administrator.
TEST_F(PrintToFileTest, AFileThatCannotBeWrittenIsNamedWithTheReason)
{
    mkdir(Path("folder.pdf").c_str(), 0700);
    WriteText(Path("plain"), "a file");
    struct Case {
        const char* what;
        std::string pdf;
        int error;
        FileFaultHook hook;
    } cases[] = {
        {"a folder that is not there", Path("missing/out.pdf"), ENOENT, nullptr},
        {"a folder in the file's place", Path("folder.pdf"), EISDIR, nullptr},
        {"a file in the folder's place", Path("plain/out.pdf"), ENOTDIR, nullptr},
        {"a read-only folder", Path("out.pdf"), EACCES,
         [](EFileOp op, LPCTSTR) { return op == EFileOp::create ? EACCES : 0; }},
        {"a read-only file system", Path("out.pdf"), EROFS,
         [](EFileOp op, LPCTSTR) { return op == EFileOp::create ? EROFS : 0; }},
    };
    WriteText(Path("out.pdf"), "the old printout");
    for (const Case& c : cases) {
        CMessageBoxScript boxes;
        const FileFaultHook previous = SetFileFaultHook(c.hook);
        EXPECT_FALSE(PrintLines(c.pdf)) << c.what;
        SetFileFaultHook(previous);
        ASSERT_EQ(boxes.GetAsked().size(), 1u) << c.what;
        const CString text = boxes.GetAsked()[0].text;
        EXPECT_EQ(text.Find("Unable to start printing\n\n"), 0) << text.GetString();
        EXPECT_NE(text.Find(c.pdf.c_str()), -1) << text.GetString();
        EXPECT_NE(text.Find(std::strerror(c.error)), -1) << c.what << ": " << text.GetString();
    }
    EXPECT_EQ(ReadText(Path("out.pdf")), "the old printout");
    EXPECT_EQ(Names("."), std::vector<std::string>{});
}

// Page pictures: a cancelled job leaves the pages of the job before as they were; a job that
// ends replaces them.
TEST_F(PrintToFileTest, ACancelledJobLeavesTheOldPagePictures)
{
    CPrinterDataScope ref(nullptr, PdfConfig());
    ASSERT_TRUE(ref.data);
    const char* pages[] = {"page_1.png", "page_2.png", "page_3.png"};
    for (const char* page : pages)
        WriteText(Path(page), "an old page");
    for (const bool bCancel : {true, false}) {
        CWindowsScope windows;
        windows->m_nCancelAtLabel = bCancel ? 3 : 0;
        CPrinterData image;
        ASSERT_EQ(image.InitForImageFile(*ref.data, Path("page.png").c_str(), FILEKIND_PNG, 0, 0, FALSE, 0xFFFFFF), "");
        CLinesJob job;
        job.m_lines = Lines(bCancel ? 300 : 70);
        CMessageBoxScript boxes;
        EXPECT_EQ(job.RunPrintJob(nullptr, nullptr, &image, 1, "Pages", nullptr, nullptr, nullptr, nullptr, 0, 0),
                  !bCancel);
        EXPECT_TRUE(boxes.GetAsked().empty());
        EXPECT_EQ(Names("."), std::vector<std::string>{});
        EXPECT_FALSE(FileExists(Path("page.png").c_str()));
        if (bCancel) {
            for (const char* page : pages)
                EXPECT_EQ(ReadText(Path(page)), "an old page") << page;
            continue;
        }
        ASSERT_GE(job.GetSheetsStarted(), 2);
        for (int n = 1; n <= job.GetSheetsStarted(); ++n) {
            CDib picture;
            CString error;
            const std::string page = Path(("page_" + std::to_string(n) + ".png").c_str());
            EXPECT_TRUE(LoadPictureFile(page.c_str(), picture, &error)) << page << " " << error.GetString();
        }
    }
}

}  // namespace
