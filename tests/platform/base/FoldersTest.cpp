/*
 * Checks where the program finds its folders, against an environment that the test run must set up
 * first: XDG_CONFIG_HOME, XDG_DATA_HOME, TMPDIR and PEDIVAR_TEST_ROOT. The tests create real
 * folders and files below those places and compare the paths that come back. The folder identity,
 * the data folder override and HOME are state of the whole process, so the order of calls within a
 * test matters, and the override and HOME are set again before their test ends.
 */
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(FoldersTest, StandardFolders)
{
    CString config = std::getenv("XDG_CONFIG_HOME");
    CString data = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(GetConfigFolder(), config);
    EXPECT_EQ(GetTempFolder(), CString(std::getenv("TMPDIR")));

    // The two names become the last two parts of the data folder's path.
    SetFolderIdentity("Quorel Technologies Ltd", "Pedivar");
    CString expected = data + "/Quorel Technologies Ltd/Pedivar";
    std::error_code ec;
    std::filesystem::remove_all(expected.GetString(), ec);  // as an earlier run may have left it
    // FALSE asks for the path alone. This has to run before the call without an argument, which
    // creates the folder.
    EXPECT_EQ(GetDataFolder(FALSE), expected);
    EXPECT_FALSE(FolderExists(expected));
    EXPECT_EQ(GetDataFolder(), expected);
    EXPECT_TRUE(FolderExists(expected));

    // An override replaces the whole path, identity included, and loses its trailing slash.
    SetDataFolderOverride(data + "/elsewhere/");
    EXPECT_EQ(GetDataFolder(FALSE), data + "/elsewhere");
    // An empty override brings back the path made from the identity.
    SetDataFolderOverride("");
    EXPECT_EQ(GetDataFolder(FALSE), expected);

    // The program's own folder holds this test program.
    CString program = GetProgramFolder();
    EXPECT_TRUE(FolderExists(program));
    EXPECT_EQ(program[0], '/');
    EXPECT_TRUE(FolderExists(GetResourcesFolder()));
    EXPECT_TRUE(FileExists(JoinPath(GetResourcesFolder(), "app/Strings.rc")));
}

TEST(FoldersTest, DocumentsFromTheUserDirsFile)
{
    CString home = std::getenv("PEDIVAR_TEST_ROOT");
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Both $HOME in the file below and the fallback folders now resolve inside the test root.
    setenv("HOME", home, 1);
    ASSERT_TRUE(CreateFolder(home + "/My Docs"));
    ASSERT_TRUE(CreateFolder(home + "/Pictures"));
    {
        // The block closes the file before the lookups read it.
        CFile f(JoinPath(GetConfigFolder(), "user-dirs.dirs"), CFile::modeCreate | CFile::modeWrite);
        const char text[] = "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\nXDG_PICTURES_DIR=\"/nonexistent\"\n";
        f.Write(text, sizeof text - 1);
    }
    EXPECT_EQ(GetDocumentsFolder(), home + "/My Docs");
    EXPECT_EQ(GetPicturesFolder(), home + "/Pictures");  // the named one is missing
    CFile::Remove(JoinPath(GetConfigFolder(), "user-dirs.dirs"));
    // The answer follows the removal of the file: with no entry and no Documents folder, home
    // itself is returned.
    EXPECT_EQ(GetDocumentsFolder(), home);  // no ~/Documents either
    setenv("HOME", oldHome.c_str(), 1);
}

// The program's pictures beside a program that was built (its folder holds them) and one that
// was installed (bin/ beside share/pedivar/); with neither, the program's folder.
TEST(FoldersTest, TheProgramsPicturesAreFoundBesideItOrInstalledBesideIt)
{
    const CString root = CString(std::getenv("PEDIVAR_TEST_ROOT")) + "/artwork";
    // A null file makes the folder alone. The unnamed CFile closes at the end of its statement.
    auto make = [](const CString& folder, const char* file) {
        std::filesystem::create_directories(folder.GetString());
        if (file)
            CFile(JoinPath(folder, file), CFile::modeCreate | CFile::modeWrite).Write("x", 1);
    };
    make(root + "/build/app", "DemoLogo.tgf");
    make(root + "/usr/bin", nullptr);
    make(root + "/usr/share/pedivar", "DemoLogo.tgf");
    make(root + "/bare/bin", nullptr);
    struct Case {
        const char* program;
        const char* found;
    };
    for (const Case& c :
         {Case{"/build/app", "/build/app"}, Case{"/usr/bin", "/usr/share/pedivar"}, Case{"/bare/bin", "/bare/bin"}})
        EXPECT_EQ(FindProgramArtworkFolder(root + c.program), root + c.found) << c.program;
}

TEST(FoldersTest, SafeFileName)
{
    EXPECT_EQ(SafeFileName("a/b"), "a_b");
    // As a file name ".." would mean the parent folder, so the whole name becomes one underscore,
    // as does an empty name.
    EXPECT_EQ(SafeFileName(".."), "_");
    EXPECT_EQ(SafeFileName(""), "_");
    EXPECT_EQ(SafeFileName("x\ny"), "x_y");
    // Bytes of UTF-8 letters pass unchanged.
    EXPECT_EQ(SafeFileName("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

}  // namespace
