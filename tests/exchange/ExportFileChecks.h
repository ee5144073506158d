// What every export that writes files keeps (CExportFile, exchange/ExportOutput.h), checked
// for one export with CheckExportFileSafety:
//  - killed at any step of its file operations (the process ends at the k-th write, fsync,
//    close or rename in the folder, k walking until the export completes), each target is its
//    old file or the whole new one, and the next export leaves none of the killed one's files
//    behind; for the files of one set (CSaveFileSet), once the program has started again
//    (startAgain), every file is old or every file is new;
//  - a person's own files beside the targets, named like the program's or not, stay;
//  - a target that is a symbolic link is written where the link leads, and the link stays.
#pragma once

#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Writes the export's files, under their names, into the folder; TRUE when it says it did.
using ExportToFolder = std::function<BOOL(const CString& folder)>;

namespace exportchecks {

inline CString g_killFolder;
inline int g_killAt = 0, g_killSeen = 0;

inline int KillAtK(EFileOp op, LPCTSTR pszPath)
{
    const CString path(pszPath ? pszPath : "");
    if (op != EFileOp::read && (path == g_killFolder || path.Find(g_killFolder + "/") == 0) && ++g_killSeen == g_killAt)
        kill(getpid(), SIGKILL);
    return 0;
}

inline std::vector<BYTE> Bytes(const char* text)
{
    return std::vector<BYTE>(text, text + strlen(text));
}

// An empty folder of that name in the test's temporary folder.
inline CString EmptyFolder(const char* name)
{
    const CString folder = TempFolder(name);
    for (const CString& f : FilesIn(folder))
        unlink(JoinPath(folder, f));
    return folder;
}

// The names in the folder that begin with a dot: what writes left behind.
inline std::vector<CString> Hidden(const CString& folder)
{
    std::vector<CString> hidden;
    for (const CString& f : FilesIn(folder))
        if (f[0] == '.')
            hidden.push_back(f);
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

inline bool IsLink(const CString& path)
{
    struct stat st;
    return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace exportchecks

// startAgain, for the files of one set: what the next start of the program does with what a
// killed export left.
inline void CheckExportFileSafety(const std::vector<CString>& names, const ExportToFolder& write,
                                  const std::function<void()>& startAgain = {})
{
    using namespace exportchecks;
    const std::vector<BYTE> old = Bytes("an older file of this name\r\n");

    const CString reference = EmptyFolder("export-reference");
    ASSERT_TRUE(write(reference));
    std::vector<std::vector<BYTE>> fresh;
    for (const CString& name : names) {
        fresh.push_back(ReadFileBytes(JoinPath(reference, name)));
        ASSERT_NE(fresh.back(), old) << name.GetString();
    }

    // Killed at each step in turn.
    const CString folder = EmptyFolder("export-killed");
    int kills = 0;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 200) << "the export never finished";
        for (const CString& name : names)
            WriteFileBytes(JoinPath(folder, name), old);
        const pid_t child = fork();
        if (child == 0) {
            g_killFolder = folder;
            g_killAt = k;
            g_killSeen = 0;
            SetFileFaultHook(&KillAtK);
            _exit(write(folder) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A killed run is over: what follows plays the next one.
        CSaveTempFile::ForgetLeftoverReadings();
        for (size_t i = 0; i < names.size(); ++i) {
            const std::vector<BYTE> now = ReadFileBytes(JoinPath(folder, names[i]));
            EXPECT_TRUE(now == old || now == fresh[i]) << names[i].GetString() << ", k = " << k;
        }
        if (startAgain && !WIFEXITED(status)) {
            // A set's new files and the old ones' second names, its journal and that one's new file.
            EXPECT_LE(Hidden(folder).size(), 2 * names.size() + 2) << "k = " << k;
            startAgain();
            size_t nOld = 0, nNew = 0;
            for (size_t i = 0; i < names.size(); ++i) {
                const std::vector<BYTE> now = ReadFileBytes(JoinPath(folder, names[i]));
                nOld += now == old ? 1 : 0;
                nNew += now == fresh[i] ? 1 : 0;
            }
            EXPECT_TRUE(nOld == names.size() || nNew == names.size())
                << nOld << " old and " << nNew << " new files after the start, k = " << k;
        }
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            for (size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(ReadFileBytes(JoinPath(folder, names[i])), fresh[i]) << names[i].GetString();
            EXPECT_TRUE(Hidden(folder).empty());
            break;
        }
        ++kills;
        // Its new files (and a set's journal, not yet in place).
        EXPECT_LE(Hidden(folder).size(), names.size() + (startAgain ? 1 : 0)) << "k = " << k;
        // The next export removes what the killed one left.
        ASSERT_TRUE(write(folder)) << "k = " << k;
        EXPECT_TRUE(Hidden(folder).empty()) << "k = " << k << ": " << Hidden(folder).front().GetString();
    }
    EXPECT_GE(kills, 3);

    // A person's own files beside the targets stay, even named as the program names its own,
    // empty or a copy of the old file.
    const CString persons = EmptyFolder("export-persons");
    std::vector<CString> kept;
    for (const CString& name : names) {
        WriteFileBytes(JoinPath(persons, name), old);
        const struct {
            const char* suffix;
            std::vector<BYTE> bytes;
        } own[] = {
            {".backup", Bytes("a person's own notes\n")},
            {".pv-unsaved~mine12", Bytes("a person's own notes\n")},
            {".pv-unsaved~Notes1", Bytes("a person's own notes\n")},
            {".pv-unsaved~MYCOPY", old},
            {".pv-unsaved~EMPTY1", {}},
        };
        for (const auto& f : own) {
            kept.push_back("." + name + f.suffix);
            WriteFileBytes(JoinPath(persons, kept.back()), f.bytes);
        }
    }
    ASSERT_TRUE(write(persons));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Hidden(persons), kept);

    // Through symbolic links: the files they name are replaced, the links stay.
    const CString links = EmptyFolder("export-links");
    const CString real = EmptyFolder("export-real");
    for (const CString& name : names) {
        WriteFileBytes(JoinPath(real, name), old);
        ASSERT_EQ(symlink(CString("../export-real/") + name, JoinPath(links, name)), 0);
    }
    ASSERT_TRUE(write(links));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(IsLink(JoinPath(links, names[i]))) << names[i].GetString();
        EXPECT_EQ(ReadFileBytes(JoinPath(real, names[i])), fresh[i]) << names[i].GetString();
    }
    EXPECT_TRUE(Hidden(links).empty());
    EXPECT_TRUE(Hidden(real).empty());
}
