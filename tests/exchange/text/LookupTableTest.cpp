// Lookup table files: comments, the separator line, trimming, keys found ignoring case, the
// first of two equal keys, unreadable and damaged files, and the tables kept per import.

#include "exchange/import/ImportQuestions.h"
#include "exchange/import/LookupTable.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

CString WriteTable(const char* name, const std::string& text)
{
    const char* tmp = std::getenv("TMPDIR");
    const CString path = CString(tmp ? tmp : "/tmp") + "/" + name;
    FILE* f = std::fopen(path.GetString(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

CString Find(const CLookupTable& table, const char* key)
{
    const CString* p = table.Lookup(key);
    return p ? *p : CString("(none)");
}

TEST(LookupTableTest, ReadsPairsCommentsAndTheSeparatorLine)
{
    CLookupTable table;
    ASSERT_TRUE(table.Load(WriteTable("colours.txt", "\xEF\xBB\xBF; colours to breeds\r\n"
                                                     "  Agouti , Golden Agouti  \r\n"
                                                     "\r\n"
                                                     "no separator here\n"
                                                     "Agouti,Silver Agouti\n"
                                                     ";SEP|\n"
                                                     "Red, Eyed|Red Eyed Self\n"
                                                     "Cream,with comma|x\n")));
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"Agouti", "Golden Agouti"},  // trimmed; the first of two lines with one key wins
        {"AGOUTI", "Golden Agouti"},  // keys are found ignoring case
        {"Red, Eyed", "Red Eyed Self"},  {"Cream,with comma", "x"}, {"; colours to breeds", "(none)"},
        {"no separator here", "(none)"}, {"Cream", "(none)"},       {"", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(table, c.key), c.value) << c.key;
    EXPECT_EQ(table.GetCount(), 3);
}

TEST(LookupTableTest, AWindows1252FileKeepsItsAccents)
{
    CLookupTable table;
    table.LoadFromText("Cr\xE8me,Cr\xE8me Self\n", 18);
    EXPECT_EQ(Find(table, "Crème"), "Crème Self");
}

TEST(LookupTableTest, AnUnreadableFileIsAnEmptyTable)
{
    CLookupTable table;
    EXPECT_FALSE(table.Load("/nonexistent/lookup.txt"));
    EXPECT_EQ(table.GetCount(), 0);
    // Binary junk reads as whatever lines it has, never past its end.
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) & 0xFF);
    table.LoadFromText(junk.data(), junk.size(), '\0');
    table.LoadFromText(junk.data(), junk.size());
    SUCCEED();
}

TEST(LookupTableTest, AnImportReadsEachFileOnceUntilCleared)
{
    ClearLookupTables();
    const CString path = WriteTable("breeds.txt", "Sheltie,Sheltie Self\n");
    CImportLookups lookups;
    CString out;
    ASSERT_TRUE(lookups.LookupTable(path, "sheltie", out));
    EXPECT_EQ(out, "Sheltie Self");
    EXPECT_FALSE(lookups.LookupTable(path, "Peruvian", out));
    EXPECT_FALSE(lookups.LookupTable("", "Sheltie", out));

    // The file changes: the loaded table stands for the rest of the import, the next import
    // reads it afresh.
    WriteTable("breeds.txt", "Sheltie,Silkie\n");
    ASSERT_TRUE(lookups.LookupTable(path, "Sheltie", out));
    EXPECT_EQ(out, "Sheltie Self");
    ClearLookupTables();
    ASSERT_TRUE(lookups.LookupTable(path, "Sheltie", out));
    EXPECT_EQ(out, "Silkie");
    ClearLookupTables();
}

}  // namespace
