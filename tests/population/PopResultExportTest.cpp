/*
 * Checks the export of a result table to a CSV or tab-separated text file, along with the helpers
 * for paths, messages, column widths, column choices and scrolling. The export tests feed a small
 * in-memory table to the writer and compare the bytes on disk. Each of them works in a folder of
 * its own, because they also count the files there to show that no temporary file stays behind.
 * The remaining tests only compare returned values and touch no files.
 */
#include "platform/base/String.h"

#include "population/PopResultExport.h"

#include "tests/population/PopTestTexts.h"
#include "tests/support/FailingDisk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Headings and rows are plain public vectors that a test fills directly. The getters index them
// unchecked, so every row needs as many cells as there are headings.
class CTable : public CPopExportTable {
public:
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    int GetColumnCount() const override { return static_cast<int>(headings.size()); }
    bool HasHeadings() const override { return !headings.empty(); }
    CString GetHeadingText(int c) const override { return headings[static_cast<size_t>(c)].c_str(); }
    CString GetCellText(int r, int c) const override
    {
        return rows[static_cast<size_t>(r)][static_cast<size_t>(c)].c_str();
    }
};

// Each row holds something that could break a format: a comma and quotes, a tab, then a line break
// followed by an empty last cell. One heading has quotes as well.
CTable Sample()
{
    CTable t;
    t.headings = {"Name", "F \"%\""};
    t.rows = {{"Bramble, \"Red\" of Ash", "3.25"}, {"Tab\there", "0"}, {"Line\r\nbreak", ""}};
    return t;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps \r\n as written, so that line ends can be compared exactly. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Folder(const char* name)
{
    // The environment variable must be set before the run, as its value goes straight into a
    // std::string. An existing folder is kept with its contents, so calling this again with the
    // same name gives the same files.
    std::string dir = std::string(getenv("PEDIVAR_TEST_ROOT")) + "/" + name;
    std::filesystem::create_directories(dir);
    return dir;
}

size_t FileCount(const std::string& dir)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

}  // namespace

// The case of the extension does not matter, but the dot does: a bare "csv" has no extension and
// gives none.
TEST(PopResultExportTest, ExtensionDecidesTheForm)
{
    EXPECT_EQ(EPopExportFormat::csv, GetPopExportFormat("results.csv"));
    EXPECT_EQ(EPopExportFormat::txt, GetPopExportFormat("/a/results.Txt"));
    EXPECT_EQ(EPopExportFormat::none, GetPopExportFormat("results.xls"));
    EXPECT_EQ(EPopExportFormat::none, GetPopExportFormat("csv"));
    EXPECT_EQ(EPopExportFormat::none, GetPopExportFormat(""));
}

// Names with quotes, commas and line breaks come back whole through a CSV reader.
TEST(PopResultExportTest, CsvReadsBackWithAParser)
{
    const std::string path = Folder("csv") + "/results.csv";
    CTable t = Sample();
    CString msg;
    ASSERT_EQ(EPopExportResult::saved, WritePopExport(t, path.c_str(), EPopExportFormat::csv, nullptr, msg));
    EXPECT_TRUE(msg.IsEmpty());
    const std::string text = ReadAll(path);
    // A find result of 0 means that the text begins with this line. Quotes inside a heading are
    // doubled within the enclosing ones.
    EXPECT_EQ(0u, text.find("\"Name\",\"F \"\"%\"\"\"\r\n"));
    auto parsed = ParsePopCsv(text);
    // Four records are the heading line and three rows; a line break inside a quoted cell must not
    // add a fifth.
    ASSERT_EQ(4u, parsed.size());
    EXPECT_EQ(t.headings, parsed[0]);
    for (size_t r = 0; r < t.rows.size(); ++r)
        EXPECT_EQ(t.rows[r], parsed[r + 1]);
    EXPECT_EQ(1u, FileCount(Folder("csv")));  // no temporary file left beside it
}

// A tab or line break in a name keeps a text row one line with its own columns.
TEST(PopResultExportTest, TextKeepsEachRowWhole)
{
    const std::string path = Folder("txt") + "/results.txt";
    CString msg;
    ASSERT_EQ(EPopExportResult::saved, WritePopExport(Sample(), path.c_str(), EPopExportFormat::txt, nullptr, msg));
    // The tab, the \r and the \n each become one space, hence two spaces in "Line  break". Quotes
    // stay as they are, and the empty last cell still leaves its tab before the line end.
    EXPECT_EQ("Name\tF \"%\"\r\nBramble, \"Red\" of Ash\t3.25\r\nTab here\t0\r\nLine  break\t\r\n", ReadAll(path));

    // No rows: only the headings; no headings either: an empty file.
    CTable empty;
    empty.headings = {"A"};
    // This goes to the same path as the longer export above, so the comparison also shows that
    // nothing of the old content remains.
    ASSERT_EQ(EPopExportResult::saved, WritePopExport(empty, path.c_str(), EPopExportFormat::txt, nullptr, msg));
    EXPECT_EQ("A\r\n", ReadAll(path));
}

// A failed write, a failed rename or Cancel leaves the older file as it was and no temporary.
TEST(PopResultExportTest, FailureOrCancelLeavesOlderFile)
{
    const std::string dir = Folder("fail");
    const std::string path = dir + "/results.csv";
    {
        std::ofstream(path) << "older";
    }
    CString msg;
    for (int failAt : {1, 2, 3}) {  // the write, the file's sync, the rename
        // A new disk object for each round limits the fault to that round's export.
        CFailingDisk disk(dir.c_str(), failAt);
        EXPECT_EQ(EPopExportResult::failed, WritePopExport(Sample(), path.c_str(), EPopExportFormat::csv, nullptr, msg))
            << failAt;
        // Without this check, a fault that was never reached would go unnoticed as the cause to
        // look for.
        EXPECT_TRUE(disk.Fired());
        EXPECT_NE(-1, msg.Find(path.c_str())) << msg;
        EXPECT_EQ("older", ReadAll(path));
        EXPECT_EQ(1u, FileCount(dir));
    }
    int calls = 0;
    // Returning false asks the writer to stop. The sample has three rows, so a stop at 2 falls
    // part way through, and the count of two calls shows that the callback is not asked again
    // afterwards.
    auto cancelAtTwo = [&calls](int done) {
        ++calls;
        return done < 2;
    };
    EXPECT_EQ(EPopExportResult::cancelled,
              WritePopExport(Sample(), path.c_str(), EPopExportFormat::csv, cancelAtTwo, msg));
    EXPECT_EQ(2, calls);
    EXPECT_EQ("older", ReadAll(path));
    EXPECT_EQ(1u, FileCount(dir));

    // A new file that fails leaves nothing at all.
    const std::string fresh = dir + "/new.txt";
    CFailingDisk disk(dir.c_str(), 1);
    EXPECT_EQ(EPopExportResult::failed, WritePopExport(Sample(), fresh.c_str(), EPopExportFormat::txt, nullptr, msg));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // The one file left is the older results.csv, so neither new.txt nor a temporary remains.
    EXPECT_EQ(1u, FileCount(dir));

    // A folder that does not exist cannot be opened for writing.
    EXPECT_EQ(EPopExportResult::failed,
              WritePopExport(Sample(), (dir + "/none/x.csv").c_str(), EPopExportFormat::csv, nullptr, msg));
    EXPECT_FALSE(msg.IsEmpty());
}

// An empty name resolves to the folder itself, an absolute path is left alone, and a relative one
// is joined to the folder with its backslashes turned into slashes. Only a count of 1 takes the
// singular; 0 is plural.
TEST(PopResultExportTest, PathsAndMessages)
{
    EXPECT_EQ("/home/u/Documents", ResolvePopExportPath("", "/home/u/Documents"));
    EXPECT_EQ("/tmp/x.csv", ResolvePopExportPath("/tmp/x.csv", "/home/u/Documents"));
    EXPECT_EQ("/home/u/Documents/Cavies/out.csv", ResolvePopExportPath("Cavies\\out.csv", "/home/u/Documents"));
    EXPECT_EQ("1 row saved to '/a/b.csv'.", FormatPopExportSaved(1, "/a/b.csv"));
    EXPECT_EQ("0 rows saved to '/a/b.csv'.", FormatPopExportSaved(0, "/a/b.csv"));
    EXPECT_EQ("12 rows saved to '/a/b.csv'.", FormatPopExportSaved(12, "/a/b.csv"));
}

TEST(PopResultExportTest, DefaultColumnWidths)
{
    // Pairs of column id and width. Ids outside the table, such as -3, 0 and 120, give 0.
    // Neighbouring ids pin the edges of a range: 102 and 119 give 10, while 103 and 118 give 6.
    const std::pair<int, int> cases[] = {{0, 0},   {120, 0}, {-3, 0},   {1, 4},    {21, 4},  {2, 8},   {30, 8},
                                         {37, 8},  {68, 8},  {3, 28},   {56, 28},  {65, 28}, {4, 10},  {19, 10},
                                         {55, 10}, {74, 10}, {102, 10}, {119, 10}, {27, 6},  {103, 6}, {118, 6}};
    for (const auto& [id, width] : cases)
        EXPECT_EQ(width, GetPopColumnDefaultWidth(id)) << id;
}

// "Columns..." offers the groups that are not fixed, by position, ties in table order, at most 32.
TEST(PopResultExportTest, ColumnChoices)
{
    std::vector<CPopReport_List::CColumnGroup> groups = {
        {10, 5, 0x2}, {11, 2, 0x2}, {12, 5, 0x0}, {13, 1, 0x1}, {14, 2, 0x0},
    };
    // Group 13 has flag 0x1 and is left out. Positions 2, 2, 5, 5 then give 11, 14, 10, 12, with
    // equal positions in table order.
    auto choices = CollectPopColumnChoices(groups);
    ASSERT_EQ(4u, choices.size());
    const int ids[] = {11, 14, 10, 12};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ids[i], choices[i].m_nGroupId);
    EXPECT_TRUE(choices[0].m_bVisible);
    EXPECT_FALSE(choices[1].m_bVisible);
    // The entry is the index in the table passed in, not in the sorted choices: group 14 stands at
    // index 4 there.
    EXPECT_EQ(4, choices[1].m_nEntry);

    groups.clear();
    // Positions run against the ids, so the last group, 139, comes first. The limit applies after
    // sorting: the 32nd choice has position 32, which is i = 8 and id 108. Cutting first would
    // have kept 100 to 131.
    for (int i = 0; i < 40; ++i)
        groups.push_back({100 + i, 40 - i, 0x2});
    choices = CollectPopColumnChoices(groups);
    ASSERT_EQ(32u, choices.size());
    EXPECT_EQ(139, choices.front().m_nGroupId);
    EXPECT_EQ(108, choices.back().m_nGroupId);
}

TEST(PopResultExportTest, SplitAndScroll)
{
    // Three quarters of 600 is 450, but three quarters of 240 would be 180, and the result there
    // is 200.
    EXPECT_EQ(450, GetPopDefaultSplitPos(600));
    EXPECT_EQ(200, GetPopDefaultSplitPos(240));
    // code, current, line, client, maximum, track -> position
    const int cases[][7] = {
        {0, 50, 16, 300, 1000, 0, 34},   {0, 10, 16, 300, 1000, 0, 0},     {1, 50, 16, 300, 1000, 0, 66},
        {2, 350, 16, 300, 1000, 0, 50},  {3, 800, 16, 300, 1000, 0, 1000}, {5, 50, 16, 300, 1000, 5000, 1000},
        {4, 50, 16, 300, 1000, 700, 50}, {6, 50, 16, 300, 1000, 0, 0},     {7, 50, 16, 300, 1000, 0, 1000},
        {8, 50, 16, 300, 1000, 0, 50},
    };
    // Results stay between 0 and the maximum: 10 - 16 gives 0, and 800 + 300 gives 1000. Code 5
    // follows the track value, while codes 4 and 8 leave the position at 50, even with a track
    // value of 700.
    for (const auto& c : cases)
        EXPECT_EQ(c[6], PopTabbedTextScrollTarget(c[0], c[1], c[2], c[3], c[4], c[5])) << c[0];
}
