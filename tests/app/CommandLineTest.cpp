#include "platform/base/FileSystem.h"

#include "app/startup/CommandLine.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CPvCommandLineInfo Parse(std::vector<CString> args)
{
    CPvCommandLineInfo info;
    ParsePvCommandLine(args, info);
    return info;
}

CString Scratch(LPCTSTR name)
{
    CString path = JoinPath(getenv("TMPDIR"), name);
    CreateFolder(path);
    return path;
}

TEST(CommandLineTest, OptionsAndTheFileToOpen)
{
    const CString writable = Scratch("data-ok");
    const CString readOnly = Scratch("data-ro");
    chmod(readOnly, 0500);

    CPvCommandLineInfo a = Parse({"-goto @/tmp/record.txt", "-disablecheck", "/home/me/herd.vdb"});
    EXPECT_STREQ(a.m_strGoto, "@/tmp/record.txt");
    EXPECT_TRUE(a.m_bDisableCheck);
    EXPECT_EQ(a.m_nShellCommand, CCommandLineInfo::FileOpen);  // a path starting with "/" is a file
    EXPECT_STREQ(a.m_strFileName, "/home/me/herd.vdb");

    CPvCommandLineInfo b = Parse({"-DataDir " + writable, "-INSTALL", "--resetprinters", "-forcemainwinsize"});
    EXPECT_STREQ(b.m_strDataFolder, writable);
    EXPECT_TRUE(b.m_bInstall);
    EXPECT_TRUE(b.m_bResetPrinters);
    EXPECT_TRUE(b.m_bForceMainWindowSize);
    EXPECT_EQ(b.m_nShellCommand, CCommandLineInfo::FileNew);

    // A folder that cannot be written, or does not exist, leaves the default data folder.
    if (geteuid() != 0) {  // the superuser may write anywhere
        EXPECT_TRUE(Parse({"-datadir " + readOnly}).m_strDataFolder.IsEmpty());
    }
    EXPECT_TRUE(Parse({"-datadir /no/such/folder"}).m_strDataFolder.IsEmpty());
    // Option and value as two words read as one: the value is never the file to open.
    CPvCommandLineInfo c = Parse({"-datadir", writable, "-goto", "@/dev/zero", "herd.vdb"});
    EXPECT_STREQ(c.m_strDataFolder, writable);
    EXPECT_STREQ(c.m_strGoto, "@/dev/zero");
    EXPECT_STREQ(c.m_strFileName, "herd.vdb");
    CPvCommandLineInfo e = Parse({"--GOTO", "Cavy Tattoo X1"});
    EXPECT_STREQ(e.m_strGoto, "Cavy Tattoo X1");
    EXPECT_EQ(e.m_nShellCommand, CCommandLineInfo::FileNew);
    // The option as the last word has no value: nothing to show, no file to open.
    CPvCommandLineInfo f = Parse({"-goto"});
    EXPECT_TRUE(f.m_strGoto.IsEmpty());
    EXPECT_EQ(f.m_nShellCommand, CCommandLineInfo::FileNew);
    // Only the whole word is an option.
    CPvCommandLineInfo d = Parse({"-installer", "-gotox"});
    EXPECT_FALSE(d.m_bInstall);
    EXPECT_TRUE(d.m_strGoto.IsEmpty());
    chmod(readOnly, 0700);
}

TEST(CommandLineTest, SystemLevel)
{
    struct {
        const char* arg;
        int level;
    } cases[] = {{"-winver=5", 5}, {"-winver=9", 9},   {"-winver=0", -1}, {"-winver=10", -1},
                 {"-winver=", -1}, {"-winver=3x", -1}, {"-WINVER=1", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Parse({c.arg}).m_nWindowsVersionLevel, c.level) << c.arg;
}

}  // namespace
