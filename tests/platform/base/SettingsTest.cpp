/*
 * Exercises the settings store from its tree of keys and typed values to its text file and back,
 * then the layers above it. Most store tests use a store and file of their own from the fixture,
 * while CSettingsKey and CProfile work on the shared store of CSettingsStore::Get(), which those
 * tests clear at the end. Key and value names are found without regard to case. Files are written
 * for real in the config folder, so XDG_CONFIG_HOME must be set, and one test forks a child to see
 * what happens at exit.
 */
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Settings.h"

#include "tests/support/FailingDisk.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Takes the length explicitly, as the data compared here contains NUL bytes that would end a C
// string.
std::string Bytes(const char* p, size_t n)
{
    return std::string(p, n);
}

// Sizes the string from the file's length first, then reads the whole file into it in one call.
std::string ReadText(const CString& path)
{
    CFile f(path, CFile::modeRead);
    std::string text(static_cast<size_t>(f.GetLength()), '\0');
    f.Read(text.data(), static_cast<UINT>(text.size()));
    return text;
}

// FindNextFile moves to an entry and says whether another follows, so the current entry must be
// taken even when it returns FALSE.
std::vector<CString> Names(const CString& folder)
{
    std::vector<CString> names;
    CFileFind find;
    BOOL more = find.FindFile(JoinPath(folder, "*"));
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots())
            names.push_back(find.GetFileName());
    }
    return names;
}

// Replaces what the file held. The file is closed on return, so a store can load it at once.
void WriteFile(const CString& path, const std::string& text)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write(text.data(), static_cast<UINT>(text.size()));
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Counts across tests, so each one gets a file of its own, Prog1, Prog2 and so on, and
        // finds nothing saved by another.
        static int n = 0;
        path = CSettingsStore::DefaultFilePath("Test Company", ("Prog" + std::to_string(++n)).c_str());
        store.SetFilePath(path);
    }
    // Empties the shared store; the fixture's own store goes away with the fixture.
    void TearDown() override { CSettingsStore::Get().Clear(); }
    CSettingsStore store;
    CString path;
};

TEST_F(SettingsTest, FileLivesInTheConfigFolder)
{
    // Neither name can lead out of the config folder: the slash becomes an underscore, and ".."
    // becomes a single one.
    EXPECT_EQ(CSettingsStore::DefaultFilePath("Co/mpany", ".."),
              CString(std::getenv("XDG_CONFIG_HOME")) + "/Co_mpany/_.settings");
}

TEST_F(SettingsTest, EveryValueKindSurvivesSaveAndLoad)
{
    // The length of 7 counts the NUL at each end, so a store that stopped at a NUL would fail.
    const std::string binary = Bytes("\0\1\xFF\n\"x\0", 7);
    // Each text holds something the file format could trip over: line ends, quotes, backslashes,
    // brackets, control characters, and bytes that are not valid UTF-8.
    const std::string texts[] = {
        "",
        "plain",
        "line one\nline two\r\n\ttabbed",
        "quotes \" and \\ backslashes \\\" and ] [",
        "Z\xC3\xBCrich \xE2\x82\xAC",
        "not utf-8 \xFF\xC3 end",
        "\x01\x1F\x7F",
    };
    const char* key = "Software\\Company\\App\\Prefs";
    for (size_t i = 0; i < std::size(texts); ++i)
        ASSERT_TRUE(
            store.SetValue(key, ("Text" + std::to_string(i)).c_str(), REG_SZ, texts[i].data(), texts[i].size()));
    DWORD numbers[] = {0, 42, 0xFFFFFFFF};
    // A number is passed as its four bytes in memory, hence the size 4.
    for (size_t i = 0; i < std::size(numbers); ++i)
        ASSERT_TRUE(store.SetValue(key, ("Number" + std::to_string(i)).c_str(), REG_DWORD, &numbers[i], 4));
    ASSERT_TRUE(store.SetValue(key, "Blob", REG_BINARY, binary.data(), binary.size()));
    // An empty blob is still a value, and must be found after loading.
    ASSERT_TRUE(store.SetValue(key, "Empty", REG_BINARY, "", 0));
    ASSERT_TRUE(store.SetValue(key, "odd \"name\"\n=", REG_SZ, "v", 1));
    // The key name holds characters that have a meaning in the file: a percent sign, brackets and
    // a control character. The empty value name is a valid name too.
    ASSERT_TRUE(store.SetValue("Weird\\Key %41 [x]\\\x01", "", REG_SZ, "default", 7));
    // A key without values or children has to be written as well, or it would be lost on loading.
    ASSERT_TRUE(store.CreateKey("Software\\Empty\\Leaf"));
    EXPECT_TRUE(store.IsModified());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsModified());

    struct stat st;
    ASSERT_EQ(stat(path, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // save rule 8

    CSettingsStore loaded;
    loaded.SetFilePath(path);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.SaveToText(), store.SaveToText());
    DWORD type = 0;
    std::string data;
    for (size_t i = 0; i < std::size(texts); ++i) {
        // Asks for "text0" where "Text0" was stored, as lookup ignores case.
        ASSERT_TRUE(loaded.QueryValue(key, ("text" + std::to_string(i)).c_str(), &type, &data)) << i;
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(data, texts[i]) << i;
    }
    for (size_t i = 0; i < std::size(numbers); ++i) {
        ASSERT_TRUE(loaded.QueryValue(key, ("Number" + std::to_string(i)).c_str(), &type, &data));
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(data, Bytes(reinterpret_cast<const char*>(&numbers[i]), 4));
    }
    ASSERT_TRUE(loaded.QueryValue(key, "Blob", &type, &data));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(data, binary);
    ASSERT_TRUE(loaded.QueryValue(key, "Empty", &type, &data));
    EXPECT_EQ(data, "");
    ASSERT_TRUE(loaded.QueryValue(key, "odd \"name\"\n=", &type, &data));
    ASSERT_TRUE(loaded.QueryValue("weird\\key %41 [X]\\\x01", "", &type, &data));
    EXPECT_EQ(data, "default");
    EXPECT_TRUE(loaded.KeyExists("Software\\Empty\\Leaf"));
    std::vector<CString> names;
    ASSERT_TRUE(loaded.GetSubKeyNames("Weird", names));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Key %41 [x]");  // the case first written is kept
}

// The settings are saved as a database is (save rule 8 of database/FileFormat.h): with each
// write, fsync and rename failing in turn, the old file stays or the new one is whole.
TEST_F(SettingsTest, AFailingDiskLeavesTheOldFileOrTheNewOne)
{
    const char* key = "Software\\Company\\App\\Prefs";
    ASSERT_TRUE(store.SetValue(key, "Colour", REG_SZ, "red", 3));
    ASSERT_TRUE(store.Save());
    const std::string oldText = ReadText(path);
    ASSERT_TRUE(store.SetValue(key, "Colour", REG_SZ, "green", 5));
    // Taken before saving, to compare with what reaches the file.
    const std::string newText = store.SaveToText();
    const CString folder = GetPathFolder(path);
    // The listing before any failure. A temporary file left behind by a failed save would show up
    // as a difference.
    const std::vector<CString> names = Names(folder);
    int failures = 0;
    // Round k makes the k-th disk operation fail. Rounds 1 to 3 fail and round 4 saves, which ends
    // the loop; the limit of 100 merely stops a save that never succeeds.
    for (int k = 1; k < 100; ++k) {
        CFailingDisk disk(folder, k);
        const BOOL saved = store.Save();
        EXPECT_EQ(Names(folder), names) << "k = " << k;
        if (saved) {
            EXPECT_EQ(ReadText(path), newText);
            EXPECT_FALSE(store.IsModified());
            break;
        }
        // A save that failed although no failure was injected has another cause, and the test
        // stops there.
        ASSERT_TRUE(disk.Fired()) << "k = " << k;
        EXPECT_EQ(ReadText(path), oldText) << "k = " << k;
        // The store stays modified after a failure, so the next round has something to save.
        EXPECT_TRUE(store.IsModified());
        ++failures;
    }
    EXPECT_EQ(failures, 3);  // the write, the fsync and the rename
}

TEST_F(SettingsTest, KeyTreesAreCopiedAndDeleted)
{
    DWORD one = 1, two = 2;
    store.SetValue("Software\\Co\\App5\\Prefs", "A", REG_DWORD, &one, 4);
    store.SetValue("Software\\Co\\App5\\Prefs\\Deep", "B", REG_SZ, "b", 1);
    store.SetValue("Software\\Co\\App6\\Prefs", "A", REG_DWORD, &two, 4);
    store.SetValue("Software\\Co\\App6\\Prefs", "Keep", REG_SZ, "k", 1);

    // The copy merges into the existing App6: A changes from 2 to 1, Keep stays, and Deep is
    // added.
    EXPECT_TRUE(store.CopyKey("Software\\Co\\App5", "Software\\Co\\App6"));
    std::string data;
    ASSERT_TRUE(store.QueryValue("Software\\Co\\App6\\Prefs", "A", nullptr, &data));
    EXPECT_EQ(data, Bytes(reinterpret_cast<const char*>(&one), 4));
    EXPECT_TRUE(store.QueryValue("Software\\Co\\App6\\Prefs", "Keep", nullptr, nullptr));
    EXPECT_TRUE(store.QueryValue("Software\\Co\\App6\\Prefs\\Deep", "B", nullptr, nullptr));
    // The copy is independent of its source.
    store.DeleteValue("Software\\Co\\App5\\Prefs\\Deep", "B");
    EXPECT_TRUE(store.QueryValue("Software\\Co\\App6\\Prefs\\Deep", "B", nullptr, nullptr));

    // A missing source fails and leaves no empty target key behind.
    EXPECT_FALSE(store.CopyKey("Software\\Co\\None", "Software\\Co\\X"));
    // A key cannot be copied into its own subtree.
    EXPECT_FALSE(store.CopyKey("Software\\Co", "Software\\Co\\App5\\Inside"));
    EXPECT_FALSE(store.KeyExists("Software\\Co\\X"));

    EXPECT_TRUE(store.DeleteKey("software\\co\\APP5"));
    EXPECT_FALSE(store.KeyExists("Software\\Co\\App5\\Prefs\\Deep"));
    EXPECT_TRUE(store.KeyExists("Software\\Co\\App6\\Prefs\\Deep"));
    EXPECT_FALSE(store.DeleteKey("Software\\Co\\App5"));
    // The empty path is the root of the tree, which cannot be deleted.
    EXPECT_FALSE(store.DeleteKey(""));
}

// A key is looked up again and again (a record's preferences, record by record): what a read
// finds follows every change of the tree, also for a key that was not there when last read.
TEST_F(SettingsTest, ReadsFollowTheKeyTreeAsItChanges)
{
    const char* key = "Software\\Co\\App7\\Prefs";
    DWORD one = 1, two = 2;
    std::string data;
    EXPECT_FALSE(store.QueryValue(key, "A", nullptr, &data));  // no such key yet
    // Missing twice in a row checks that a remembered miss does not hide the key once SetValue has
    // made it.
    EXPECT_FALSE(store.QueryValue(key, "A", nullptr, &data));
    store.SetValue(key, "A", REG_DWORD, &one, 4);
    ASSERT_TRUE(store.QueryValue(key, "A", nullptr, &data));
    EXPECT_EQ(data, Bytes(reinterpret_cast<const char*>(&one), 4));
    EXPECT_TRUE(store.DeleteKey("Software\\Co\\App7"));
    EXPECT_FALSE(store.QueryValue(key, "A", nullptr, &data));
    // The new value differs from the first, so an answer remembered from before the deletion would
    // be noticed.
    store.SetValue(key, "A", REG_DWORD, &two, 4);
    ASSERT_TRUE(store.QueryValue(key, "A", nullptr, &data));
    EXPECT_EQ(data, Bytes(reinterpret_cast<const char*>(&two), 4));
    store.Clear();
    EXPECT_FALSE(store.QueryValue(key, "A", nullptr, &data));
    store.LoadFromText("[Software\\Co\\App7\\Prefs]\n", 26);
    // A key header alone, without values, is enough to create the key.
    EXPECT_TRUE(store.KeyExists(key));
    EXPECT_TRUE(store.CopyKey(key, "Software\\Co\\App8"));
    EXPECT_TRUE(store.KeyExists("Software\\Co\\App8"));
}

TEST_F(SettingsTest, DamagedFilesLoadWhatIsSound)
{
    // In [Good], B lacks its closing quote, C has nine digits, D has an odd number of digits, E is
    // not hex, F has an unknown escape and G has text after the quote, which leaves A, H and I.
    // Values under a damaged header are dropped and do not fall to the key before it.
    std::string text = "; comment\n"
                       "\"Orphan\"=\"before any key\"\n"
                       "[Good]\r\n"
                       "\"A\"=\"ok\"\n"
                       "\"B\"=\"unterminated\n"
                       "\"C\"=dword:123456789\n"
                       "\"D\"=hex:abc\n"
                       "\"E\"=hex:zz\n"
                       "\"F\"=\"bad escape \\q\"\n"
                       "\"G\"=\"trailing\" junk\n"
                       "\"H\"=dword:2a\n"
                       "\"I\"=hex:00ff\n"
                       "garbage line\n"
                       "[Bad%zz]\n"
                       "\"Lost\"=\"under a bad key\"\n"
                       "[Also\\\\Bad]\n"
                       "[Unclosed\n"
                       "\"Lost2\"=\"x\"\n"
                       "[Good\\Child]\n"
                       "\"J\"=\"\\x00nul\"\n"
                       "\"K\"=\"no end";
    // The length is given because the first of these bytes is a NUL.
    text += std::string("\0\xFF\xFE", 3);
    CString file = path + ".damaged";
    // Nothing has been saved in this test yet, so the folder may not exist.
    CreateFolder(GetPathFolder(file));
    WriteFile(file, text);
    CSettingsStore loaded;
    loaded.SetFilePath(file);
    ASSERT_TRUE(loaded.Load());
    std::vector<CString> names;
    ASSERT_TRUE(loaded.GetValueNames("Good", names));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "A");
    EXPECT_EQ(names[1], "H");
    EXPECT_EQ(names[2], "I");
    std::string data;
    loaded.QueryValue("Good", "H", nullptr, &data);
    // The two digits 2a are a valid number, 42, stored with its lowest byte first.
    EXPECT_EQ(data, Bytes("\x2a\0\0\0", 4));
    ASSERT_TRUE(loaded.GetSubKeyNames("", names));
    ASSERT_EQ(names.size(), 1u);  // only "Good"
    ASSERT_TRUE(loaded.QueryValue("Good\\Child", "J", nullptr, &data));
    EXPECT_EQ(data, Bytes("\0nul", 4));

    // A missing file is an empty store; an oversized one is refused unread.
    loaded.SetFilePath(path + ".missing");
    EXPECT_TRUE(loaded.Load());
    // Loading replaces the contents: the keys of the earlier file are gone.
    EXPECT_FALSE(loaded.KeyExists("Good"));
    CFile big(file, CFile::modeWrite);
    // Sets the length to 65 MiB without writing any data.
    big.SetLength(65ull << 20);
    big.Close();
    loaded.SetFilePath(file);
    EXPECT_FALSE(loaded.Load());
}

// Turns any text, such as a file name, into one key name by writing separators, control characters
// and the percent sign as % and two hex digits. Empty text becomes a lone "%", which no other text
// gives, since a real percent sign becomes "%25".
TEST(EncodeKeyNameTest, OutsideTextStaysOneKey)
{
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"cavies.pvd", "cavies.pvd"},
        {"../x", "..%2Fx"},
        {"a\\b", "a%5Cb"},
        {"100%", "100%25"},
        {"tab\there\n", "tab%09here%0A"},
        {"", "%"},
        {"Z\xC3\xBCrich", "Z\xC3\xBCrich"},
    };
    CSettingsStore& store = CSettingsStore::Get();
    for (const Case& c : cases) {
        CString name = EncodeKeyName(c.text);
        EXPECT_EQ(name, c.encoded) << c.text;
        EXPECT_EQ(DecodeKeyName(name), c.text);
        CString key = "Software\\App\\DocSettings\\" + name;
        ASSERT_TRUE(store.SetValue(key, "V", REG_SZ, "1", 1));
        std::vector<CString> names;
        ASSERT_TRUE(store.GetSubKeyNames("Software\\App\\DocSettings", names));
        // A backslash that got through would split the name into two levels of keys.
        EXPECT_EQ(names.size(), 1u) << c.text;
        // Removes the key so that the next round again finds exactly one.
        ASSERT_TRUE(store.DeleteKey(key));
    }
    store.Clear();
}

// Handles act on the shared store. Open fails on a missing key, while Create makes it.
TEST(SettingsKeyTest, HandlesReadWriteAndEnumerate)
{
    CSettingsKey root;
    EXPECT_FALSE(root.Open("Software\\K"));
    ASSERT_TRUE(root.Create("Software\\K"));
    CSettingsKey sub;
    ASSERT_TRUE(sub.Create(root, "Sub"));
    EXPECT_TRUE(sub.SetString("S", "text"));
    // A null pointer is stored as empty text, not refused.
    EXPECT_TRUE(sub.SetString("Null", nullptr));
    EXPECT_TRUE(sub.SetDword("D", 7));
    BYTE bin[] = {0, 1, 2};
    EXPECT_TRUE(sub.SetBinary("B", bin, 3));

    CString s;
    DWORD d = 0;
    std::vector<BYTE> b;
    EXPECT_TRUE(sub.QueryString("s", s));
    EXPECT_EQ(s, "text");
    EXPECT_TRUE(sub.QueryString("Null", s));
    EXPECT_EQ(s, "");
    // A value is not converted: asking for text where a number is stored fails.
    EXPECT_FALSE(sub.QueryString("D", s));  // another kind
    EXPECT_TRUE(sub.QueryDword("D", d));
    EXPECT_EQ(d, 7u);
    EXPECT_TRUE(sub.QueryBinary("B", b));
    EXPECT_EQ(b, std::vector<BYTE>({0, 1, 2}));
    DWORD type = 0, size = 0;
    EXPECT_TRUE(sub.QueryValueInfo("B", &type, &size));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 3u);

    CString name;
    std::vector<CString> values;
    // Enumeration goes by index and ends with the first one past the last value.
    for (int i = 0; sub.EnumValue(i, name, &type); ++i)
        values.push_back(name);
    // The values come in order of name, not in the order written, which was S, Null, D, B.
    EXPECT_EQ(values, std::vector<CString>({"B", "D", "Null", "S"}));
    EXPECT_TRUE(root.EnumSubKey(0, name));
    EXPECT_EQ(name, "Sub");
    EXPECT_FALSE(root.EnumSubKey(1, name));

    EXPECT_TRUE(sub.DeleteValue("S"));
    EXPECT_FALSE(sub.DeleteValue("S"));
    EXPECT_TRUE(root.DeleteSubKey("Sub"));
    // The handle of a deleted key no longer works.
    EXPECT_FALSE(sub.SetDword("D", 1));
    EXPECT_FALSE(sub.QueryDword("D", d));
    CSettingsStore::Get().Clear();
}

// The helpers address values by section and entry, below a key made of "Software" and the two
// names given to SetRegistryKey.
TEST(ProfileTest, ProfileHelpers)
{
    CProfile& p = CProfile::Get();
    p.SetRegistryKey("Quorel Technologies Ltd", "Pedivar");
    EXPECT_EQ(p.GetSectionKey("Preferences"), "Software\\Quorel Technologies Ltd\\Pedivar\\Preferences");

    // The result is unsigned, so a negative default or value has to be cast back by the caller.
    EXPECT_EQ(p.GetProfileInt("Preferences", "Missing", -5), static_cast<UINT>(-5));
    EXPECT_TRUE(p.WriteProfileInt("Preferences", "Count", -12));
    EXPECT_EQ(static_cast<int>(p.GetProfileInt("Preferences", "Count", 0)), -12);
    EXPECT_TRUE(p.WriteProfileString("Preferences", "Numeric", "33"));
    // Text made of digits counts as a number; "3x" below does not, so there the default of 9 is
    // returned.
    EXPECT_EQ(p.GetProfileInt("Preferences", "Numeric", 0), 33u);
    EXPECT_TRUE(p.WriteProfileString("Preferences", "Word", "3x"));
    EXPECT_EQ(p.GetProfileInt("Preferences", "Word", 9), 9u);

    EXPECT_EQ(p.GetProfileString("Preferences", "Word"), "3x");
    EXPECT_EQ(p.GetProfileString("Preferences", "Count", "dflt"), "dflt");  // a number is no text
    // Writing a null text deletes the entry, so the default is returned afterwards.
    EXPECT_TRUE(p.WriteProfileString("Preferences", "Word", nullptr));
    EXPECT_EQ(p.GetProfileString("Preferences", "Word", "gone"), "gone");

    BYTE data[] = {9, 0, 8};
    EXPECT_TRUE(p.WriteProfileBinary("Window", "Placement", data, 3));
    LPBYTE out = nullptr;
    UINT n = 0;
    ASSERT_TRUE(p.GetProfileBinary("Window", "Placement", &out, &n));
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 8);
    // GetProfileBinary hands over an array that the caller must free with delete[].
    delete[] out;
    EXPECT_FALSE(p.GetProfileBinary("Window", "None", &out, &n));
    // A failed read sets the pointer to null, so the freed address is not left in it.
    EXPECT_EQ(out, nullptr);

    // A null entry name deletes the whole section, while other sections stay.
    EXPECT_TRUE(p.WriteProfileString("Window", nullptr, nullptr));
    EXPECT_FALSE(CSettingsStore::Get().KeyExists(p.GetSectionKey("Window")));
    EXPECT_TRUE(CSettingsStore::Get().KeyExists(p.GetSectionKey("Preferences")));
    CSettingsStore::Get().Clear();
}

}  // namespace

namespace {

// The program's store reaches its file when the process exits, without an explicit flush.
TEST(SettingsExitTest, SavedAtExit)
{
    CString path = CSettingsStore::DefaultFilePath("Test Company", "AtExit");
    // The child has its own copy of the memory, so ending it runs the save at exit without
    // touching the parent's store.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CSettingsStore& store = CSettingsStore::Get();
        store.SetFilePath(path);
        store.SetValue("Key", "Value", REG_SZ, "saved", 5);
        // Must be called before the process exits, as this is what arranges the save.
        CSettingsStore::SaveAtExit();
        // std::exit runs the exit handlers, which _exit would skip, and keeps the child from going
        // on with the parent's tests.
        std::exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure that the file is written before it is loaded.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    CSettingsStore loaded;
    loaded.SetFilePath(path);
    ASSERT_TRUE(loaded.Load());
    std::string data;
    EXPECT_TRUE(loaded.QueryValue("Key", "Value", nullptr, &data));
    EXPECT_EQ(data, "saved");
}

}  // namespace
