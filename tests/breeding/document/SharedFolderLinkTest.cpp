// Writes through a symbolic link that another user planted in a shared folder (a sticky folder
// that everyone may write, as /tmp): the database save, an export, print to file and a backup all
// take the one path of the program's file writes, which follows such a link only when this user or
// the folder's owner made it, as the system itself does.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "foundation/CopyFiles.h"

#include "exchange/ImportReport.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextExportWriter.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace printtest;

namespace {

std::string ReadText(const CString& path)
{
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Writes the file; gives whether it says it did, and the message the user saw.
using Writer = std::function<BOOL(CPvDoc& doc, const CString& path, CString& message)>;

BOOL SaveDatabase(CPvDoc& doc, const CString& path, CString& message)
{
    CMessageBoxScript script;
    const BOOL ok = doc.OnSaveDocument(path);
    message = script.GetAsked().empty() ? CString() : script.GetAsked()[0].text;
    return ok;
}

BOOL ExportText(CPvDoc& doc, const CString& path, CString& message)
{
    CReg& animals = *doc.GetReg(breg_animals);
    std::vector<int> entries;
    for (int e = animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = animals.m_allocMap.FindNextEnt(e + 1))
        entries.push_back(e);
    CExportTextFileLayout layout;
    layout.LoadFromString(CExportTextFileLayout::MakeDefinition("<Name>"));
    CImportReport report;
    const BOOL ok = ExportTextFile(animals, entries, layout, path, report);
    message = report.Format();
    return ok;
}

// As a backup copies the database (saved beside the shared folders) to the backup's name.
BOOL BackupTo(CPvDoc&, const CString& path, CString& message)
{
    CMessageBoxScript script;
    CCopyFiles copy;
    copy.m_bAskOverwrite = FALSE;
    copy.AddFile(JoinPath(GetPathFolder(GetPathFolder(path)), "saved.vdb"), path);
    const BOOL ok = copy.CopyAll(nullptr);
    message = script.GetAsked().empty() ? CString() : script.GetAsked()[0].text;
    return ok;
}

BOOL PrintToFile(CPvDoc&, const CString& path, CString& message)
{
    CMessageBoxScript boxes;
    CWindowsScope windows;
    CPrinterDataScope data(nullptr, PdfConfig());
    if (!data.data) {
        message = data.error;
        return FALSE;
    }
    data->SetOutputFile(path);
    CLinesJob job;
    job.m_lines = Lines(3);
    const BOOL ok = job.RunPrintJob(nullptr, nullptr, data.data, 1, "Lines", nullptr, nullptr, nullptr, nullptr, 0, 0);
    message = boxes.GetAsked().empty() ? CString() : boxes.GetAsked()[0].text;
    return ok;
}

TEST(SharedFolderLinkTest, ALinkPlantedByAnotherUserIsRefusedByEveryWriteAndNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a link of another user is made with the rights of the administrator";
    PedivarRegisterResources();
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    AddTestAnimal(doc, "Clover", 0);
    const uid_t other = 4242;
    const CString root = TempFolder("shared-links");
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnSaveDocument(JoinPath(root, "saved.vdb")));  // what the backup copies
    }
    const CString precious = JoinPath(root, "precious.txt");  // a file of this user's, elsewhere
    const struct {
        const char* what;
        Writer write;
        const char* name;
    } writers[] = {
        {"the database save", &SaveDatabase, "herd.vdb"},
        {"a text export", &ExportText, "herd.txt"},
        {"print to file", &PrintToFile, "herd.pdf"},
        {"a backup", &BackupTo, "herd.bak"},
    };
    const struct {
        const char* what;
        bool folderOfOther;
        bool linkOfOther;
        bool followed;
    } links[] = {
        {"another user's link", false, true, false},
        {"the user's own link", false, false, true},
        {"the folder owner's link", true, true, true},
    };
    int n = 0;
    for (const auto& w : writers)
        for (const auto& l : links) {
            CString shared;
            shared.Format("%s/shared%d", root.GetString(), n++);
            ASSERT_EQ(mkdir(shared, 0700), 0);
            ASSERT_EQ(chmod(shared, 01777), 0);
            ASSERT_EQ(chown(shared, l.folderOfOther ? other : 0, 0), 0);
            const CString link = JoinPath(shared, w.name);
            ASSERT_EQ(symlink(precious, link), 0);
            ASSERT_EQ(lchown(link, l.linkOfOther ? other : 0, 0), 0);
            WriteFileBytes(precious, {'k', 'e', 'e', 'p'});
            CString message;
            const BOOL ok = w.write(doc, link, message);
            EXPECT_EQ(!!ok, l.followed) << w.what << ", " << l.what << ": " << message.GetString();
            if (l.followed) {
                EXPECT_NE(ReadText(precious), "keep") << w.what << ", " << l.what;
            } else {
                EXPECT_EQ(ReadText(precious), "keep") << w.what;
                EXPECT_NE(message.Find(link), -1) << w.what << ": " << message.GetString();
                EXPECT_NE(message.Find("a link that another user made in a shared folder, which Pedivar does not "
                                       "follow"),
                          -1)
                    << w.what << ": " << message.GetString();
            }
            struct stat st;
            EXPECT_TRUE(lstat(link, &st) == 0 && S_ISLNK(st.st_mode)) << w.what << ", " << l.what;
            EXPECT_EQ(FilesIn(shared).size(), 1u) << w.what << ", " << l.what;
        }
}

}  // namespace
