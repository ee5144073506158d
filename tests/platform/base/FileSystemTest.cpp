/*
 * Checks the file-system helpers against real files and folders: wildcard matching, listing,
 * making and removing folders, attributes and times, copying, free space, splitting and joining
 * paths, and telling removable media. The fixture gives every test that uses it a new folder under
 * TMPDIR, which has to be set, and test names are turned into paths inside that folder. Listings
 * come back as one string, so a single comparison covers which entries were found, their order and
 * which are folders. The removable media test uses no fixture: it builds its own mount table and
 * device folder and passes both in.
 */
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and dir is taken
        // from t only afterwards.
        std::string t = std::string(std::getenv("TMPDIR")) + "/fsXXXXXX";
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t.c_str();
    }
    CString Path(const char* name) const { return JoinPath(dir, name); }
    // An existing file of that name is emptied first. The file closes when f goes out of scope, so
    // the text can be read as soon as this returns.
    void Touch(const char* name, const char* text = "x")
    {
        CFile f(Path(name), CFile::modeCreate | CFile::modeWrite);
        f.Write(text, static_cast<UINT>(strlen(text)));
    }
    // Joins the matching names in the order found, a file followed by a space and a folder by a
    // slash and a space: "a.dat sub.dat/ ".
    std::string Names(const char* pattern)
    {
        std::string out;
        CFileFind find;
        BOOL more = find.FindFile(Path(pattern));
        while (more) {
            // FindNextFile steps onto the next entry and tells whether another follows it, so the
            // entry is read after the call even when the result is FALSE. With two files it gives
            // TRUE, then FALSE, and both are listed.
            more = find.FindNextFile();
            if (find.IsDots())
                continue;
            out += find.GetFileName().GetString();
            out += find.IsDirectory() ? "/ " : " ";
        }
        return out;
    }
    CString dir;
};

TEST(WildcardTest, Matches)
{
    // Case is ignored, "*.*" also takes a name without a dot, and "?" stands for one character,
    // not one byte: the two bytes C3 A9 count once. That literal is split before "c" because the
    // compiler would otherwise read c as a further hex digit.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything", true},
        {"*", "", true},
        {"*.dat", "breeds.dat", true},
        {"*.dat", "breeds.DAT", true},
        {"*.dat", "breeds.dat.bak", false},
        {"*.*", "noext", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c",
         "a\xC3\xA9"
         "c",
         true},
        {"*a*b*c", "xxaxbxxc", true},
        {"*a*b*c", "xxaxcxxb", false},
        {"DemoLogo.tgf", "demologo.TGF", true},
        {"?", "", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.name) != 0, c.match) << c.pattern << " / " << c.name;
}

TEST_F(FileSystemTest, ListingWithWildcards)
{
    Touch("b.dat");
    Touch("a.dat", "12345");
    Touch("c.txt");
    Touch(".hidden.dat");
    ASSERT_TRUE(CreateFolder(Path("sub.dat")));
    // b.dat was made before a.dat, so this order shows that the listing is sorted. A folder is
    // matched by name as a file is, and hidden files are included.
    EXPECT_EQ(Names("*.dat"), ".hidden.dat a.dat b.dat sub.dat/ ");
    EXPECT_EQ(Names("?.txt"), "c.txt ");
    EXPECT_EQ(Names("*.none"), "");
    EXPECT_EQ(Names(""), ".hidden.dat a.dat b.dat c.txt sub.dat/ ");  // the folder itself lists all

    CFileFind find;
    ASSERT_TRUE(find.FindFile(Path("a.dat")));
    EXPECT_FALSE(find.FindNextFile());  // the only, and so the last, entry
    EXPECT_EQ(find.GetFilePath(), Path("a.dat"));
    EXPECT_EQ(find.GetFileTitle(), "a");
    EXPECT_EQ(find.GetLength(), 5u);
    EXPECT_FALSE(find.IsHidden());
    CTime t;
    EXPECT_TRUE(find.GetLastWriteTime(t));
    EXPECT_GT(t.GetYear(), 2000);

    ASSERT_TRUE(find.FindFile(Path(".hidden.dat")));
    // The same finder starts a new search here, and it must step onto the entry before the entry
    // can be asked about.
    find.FindNextFile();
    EXPECT_TRUE(find.IsHidden());
    EXPECT_FALSE(find.FindFile(Path("nofolder/*")));
}

TEST_F(FileSystemTest, FoldersAreMadeWithParentsAndRemovedOnlyWhenEmpty)
{
    CString deep = Path("one/two/three");
    EXPECT_TRUE(CreateFolder(deep));
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(CreateFolder(deep + "/"));  // already there
    // "one" still holds "two", so it must stay. Removing the deepest folder next leaves "one/two"
    // in place, which is why "one" is still a folder further down.
    EXPECT_FALSE(RemoveFolder(Path("one")));
    EXPECT_TRUE(RemoveFolder(deep));
    EXPECT_FALSE(FolderExists(deep));
    Touch("file");
    // A parent that is an ordinary file cannot hold a folder, and the failed attempt must leave
    // that file as it was.
    EXPECT_FALSE(CreateFolder(Path("file/sub")));
    EXPECT_FALSE(FolderExists(Path("file")));
    EXPECT_TRUE(FileExists(Path("file")));
    EXPECT_FALSE(FileExists(Path("one")));
    EXPECT_FALSE(DeleteFile(Path("one")));
    EXPECT_TRUE(DeleteFile(Path("file")));
    EXPECT_FALSE(PathExists(Path("file")));
}

TEST_F(FileSystemTest, AttributesAndTimes)
{
    Touch("f");
    Touch(".dot");
    DWORD a = GetFileAttributes(Path("f"));
    EXPECT_EQ(a, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(GetFileAttributes(Path(".dot")) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(FileExists(Path(".dot")));  // hidden files do not count as the program's files
    EXPECT_TRUE(GetFileAttributes(dir) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(Path("none")), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(SetFileReadOnly(Path("f"), TRUE));
    EXPECT_TRUE(IsFileReadOnly(Path("f")));
    struct stat st;
    ASSERT_EQ(stat(Path("f"), &st), 0);
    // 0222 covers the write bits of owner, group and others: read-only means that none of them is
    // left.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    EXPECT_TRUE(SetFileAttributes(Path("f"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(IsFileReadOnly(Path("f")));

    CTime when(2020, 2, 29, 12, 30, 0);
    EXPECT_TRUE(SetFileModifiedTime(Path("f"), when));
    CTime created, accessed, modified;
    EXPECT_TRUE(GetFileTimes(Path("f"), &created, &accessed, &modified));
    EXPECT_EQ(modified, when);
    EXPECT_FALSE(GetFileTimes(Path("none"), nullptr, nullptr, &modified));
}

// Save rule 8 (database/FileFormat.h).
TEST_F(FileSystemTest, CopyFileKeepsOrRefusesTheTarget)
{
    Touch("src", "new");
    Touch("dst", "old");
    // The mode is set explicitly so that the check on the copies below shows it came from the
    // source.
    ASSERT_EQ(chmod(Path("src"), 0640), 0);
    EXPECT_FALSE(CopyFile(Path("src"), Path("dst"), TRUE));
    // errno has to be looked at before any other call can change it.
    EXPECT_EQ(errno, EEXIST);
    {
        CFile f(Path("dst"), CFile::modeRead);
        // Three bytes are read into four zeroed ones, so the text stays terminated for the
        // comparison.
        char buf[4] = {};
        f.Read(buf, 3);
        EXPECT_STREQ(buf, "old");
    }
    EXPECT_TRUE(CopyFile(Path("src"), Path("dst"), FALSE));
    EXPECT_TRUE(CopyFile(Path("src"), Path("fresh"), TRUE));
    for (const char* name : {"dst", "fresh"}) {
        CFile f(Path(name), CFile::modeRead);
        char buf[4] = {};
        f.Read(buf, 3);
        EXPECT_STREQ(buf, "new") << name;
        struct stat st;
        ASSERT_EQ(stat(Path(name), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << name;
    }
    EXPECT_FALSE(CopyFile(Path("missing"), Path("x"), FALSE));
    EXPECT_EQ(Names("*"), "dst fresh src ");  // no temporary files left behind
}

TEST_F(FileSystemTest, FreeSpace)
{
    ULONGLONG free = 0;
    EXPECT_TRUE(GetFreeDiskSpace(dir, free));
    EXPECT_GT(free, 0u);
    EXPECT_FALSE(GetFreeDiskSpace(Path("none"), free));
}

TEST(PathTest, Helpers)
{
    // The extension starts after the last dot of the name, so "b.tar.gz" gives "gz" and the title
    // "b.tar". A leading dot belongs to the name, and a dot in a folder, as in "/a.d/b", does not
    // count.
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
        const char* title;
    } cases[] = {
        {"/a/b.txt", "b.txt", "/a", "txt", "b"},
        {"/a/b.tar.gz", "b.tar.gz", "/a", "gz", "b.tar"},
        {"b", "b", "", "", "b"},
        {"/b", "b", "/", "", "b"},
        {"/a/.bashrc", ".bashrc", "/a", "", ".bashrc"},
        {"/a.d/b", "b", "/a.d", "", "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPathName(c.path), c.name) << c.path;
        EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(GetPathExtension(c.path), c.ext) << c.path;
        EXPECT_EQ(GetPathTitle(c.path), c.title) << c.path;
    }
    EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
    EXPECT_EQ(MakeAbsolutePath("/x"), "/x");
    EXPECT_EQ(MakeAbsolutePath("x")[0], '/');
}

}  // namespace

namespace {

// A mount table and a block-device folder of the test's own.
TEST(RemovableMediaTest, TheDiskOfTheMountThatHoldsTheFile)
{
    const CString root = JoinPath(getenv("TMPDIR"), "removable");
    // The space in the folder's name is deliberate: the mount table has to write it in escaped
    // form.
    const CString stick = JoinPath(root, "media/USB STICK"), home = JoinPath(root, "home");
    CreateFolder(stick);
    CreateFolder(home);
    const CString onStick = JoinPath(stick, "herd.vdb"), onDisk = JoinPath(home, "herd.vdb");
    const CString onCd = JoinPath(home, "cd/herd.vdb");
    CreateFolder(JoinPath(home, "cd"));
    for (const CString& f : {onStick, onDisk, onCd})
        CFile(f, CFile::modeCreate | CFile::modeWrite).Close();
    const CString sys = JoinPath(root, "sys");
    // The partition sdb1 lies inside its disk's folder and gets no "removable" file of its own;
    // only sdb above it has one.
    CreateFolder(JoinPath(sys, "sdb/sdb1"));
    CreateFolder(JoinPath(sys, "sda1"));
    auto write = [](const CString& path, const char* text) {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write(text, UINT(strlen(text)));
    };
    write(JoinPath(sys, "sdb/removable"), "1\n");
    write(JoinPath(sys, "sda1/removable"), "0\n");
    CString stickMount = stick;
    // Spaces separate the fields of a mount table, so a space within a path is written there as
    // the octal escape \040.
    stickMount.Replace(" ", "\\040");
    const CString mounts = JoinPath(root, "mounts");
    // The mounts nest: "/" holds all the files, but the CD's file lies under the longer mount
    // point home/cd as well. The deepest mount must decide, or onCd would be taken for a file on
    // sda1.
    write(mounts, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb/sdb1 " + stickMount + " vfat rw 0 0\n/dev/sr0 " + home +
                      "/cd iso9660 ro 0 0\n");
    EXPECT_TRUE(IsOnRemovableMedia(onStick, mounts, sys));
    EXPECT_FALSE(IsOnRemovableMedia(onDisk, mounts, sys));
    EXPECT_TRUE(IsOnRemovableMedia(onCd, mounts, sys));  // a CD
    // A file that does not exist gets FALSE even though its folder is on the stick.
    EXPECT_FALSE(IsOnRemovableMedia(JoinPath(stick, "missing.vdb"), mounts, sys));
}

}  // namespace
