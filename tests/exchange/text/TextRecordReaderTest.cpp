// Cutting delimited and fixed-width text into column texts: RFC 4180 quoting, line ends,
// encodings, blank lines, the header line, and damage that names its line.
#include "exchange/ImportInput.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextRecordReader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

CImportTextFileLayout Delimited(int nDelimiter = 1, int nQuote = 2, BOOL bHeader = FALSE)
{
    CImportTextFileLayout layout;
    layout.m_nDelimiterKind = nDelimiter;
    layout.m_nQuoteKind = nQuote;
    layout.m_bIgnoreHeaderLine = bHeader;
    return layout;
}

Rows Read(const std::string& text, const CImportTextFileLayout& layout, int nColumns,
          std::vector<CTextRecordReader::CFixedColumn> fixed = {})
{
    CTextRecordReader reader(reinterpret_cast<const BYTE*>(text.data()), text.size(), "t.csv", layout, nColumns,
                             std::move(fixed));
    Rows rows;
    CStringArray texts;
    while (reader.ReadRecord(texts)) {
        std::vector<std::string> row;
        for (INT_PTR i = 0; i < texts.GetSize(); ++i)
            row.emplace_back(texts[i].GetString());
        rows.push_back(row);
    }
    return rows;
}

TEST(TextRecordReaderTest, DelimitedQuotingFollowsRfc4180)
{
    struct Case {
        const char* what;
        std::string text;
        int nColumns;
        Rows rows;
    };
    const Case cases[] = {
        {"a quoted comma", "\"Smith, John\",42\n", 2, {{"Smith, John", "42"}}},
        {"a doubled quote is one literal", "\"a\"\"b\",x\n", 2, {{"a\"b", "x"}}},
        {"an empty quoted field", "\"\",x\n", 2, {{"", "x"}}},
        {"a quote inside an unquoted field is data", "a\"b,c\n", 2, {{"a\"b", "c"}}},
        {"a quoted line break is data", "\"one\ntwo\",x\nnext,y\n", 2, {{"one\ntwo", "x"}, {"next", "y"}}},
        {"a quoted CR LF stays CR LF", "\"one\r\ntwo\",x\r\n", 2, {{"one\r\ntwo", "x"}}},
        {"a quoted lone CR stays", "\"one\rtwo\",x\r\nnext,y\r\n", 2, {{"one\rtwo", "x"}, {"next", "y"}}},
        {"CR LF, LF and lone CR end records",
         "a,1\r\nb,2\nc,3\rd,4",
         2,
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
        {"blank lines between records", "a,1\n\n   \n\t\nb,2\n", 2, {{"a", "1"}, {"b", "2"}}},
        {"a trailing delimiter gives an empty last field", "a,\n", 2, {{"a", ""}}},
        {"two delimiters give an empty field", "a,,c\n", 3, {{"a", "", "c"}}},
        {"extra fields dropped, missing ones empty", "a,b,c\nd\n", 2, {{"a", "b"}, {"d", ""}}},
        {"texts are trimmed", "  a  , \" b \" \n", 2, {{"a", "b"}}},
        {"no line end after the last record", "a,1", 2, {{"a", "1"}}},
    };
    // "None" reads a field that begins with a double quote as RFC 4180 has it, as the export
    // writes a text that needs quotes under "None".
    for (int nQuote : {2, 0})
        for (const Case& c : cases)
            EXPECT_EQ(Read(c.text, Delimited(1, nQuote), c.nColumns), c.rows) << c.what << ", quotation " << nQuote;
}

TEST(TextRecordReaderTest, SeparatorsAndTheHeaderLine)
{
    // With tab as the delimiter a line that begins with a tab starts with an empty field.
    EXPECT_EQ(Read("\ta\tb\n", Delimited(0, 0), 3), (Rows{{"", "a", "b"}}));
    // Without quoting only a double quote at the start of a field quotes; a single quote is data.
    EXPECT_EQ(Read("\"Smith, Rex\",\"Pip \"\"Junior\"\"\"\n", Delimited(1, 0), 2),
              (Rows{{"Smith, Rex", "Pip \"Junior\""}}));
    EXPECT_EQ(Read("'a,b'\n", Delimited(1, 0), 2), (Rows{{"'a", "b'"}}));
    // Single quotes, and another delimiter.
    CImportTextFileLayout other = Delimited(2, 1);
    other.m_strOtherDelimiter = ";";
    EXPECT_EQ(Read("'x;y';z\n", other, 2), (Rows{{"x;y", "z"}}));
    // The header is the first non-blank record.
    EXPECT_EQ(Read("\n\nName,Sex\nFred,M\n", Delimited(1, 2, TRUE), 2), (Rows{{"Fred", "M"}}));
}

TEST(TextRecordReaderTest, EncodingsAreTakenWhole)
{
    // A byte-order mark is skipped; UTF-8 is kept.
    EXPECT_EQ(Read("\xEF\xBB\xBFJos\xC3\xA9,1\n", Delimited(), 2), (Rows{{"Jos\xC3\xA9", "1"}}));
    // Text that is not UTF-8 is Windows-1252 throughout: é and the euro sign.
    EXPECT_EQ(Read("Jos\xE9,\x80\n", Delimited(), 2), (Rows{{"Jos\xC3\xA9", "\xE2\x82\xAC"}}));
}

TEST(TextRecordReaderTest, DamageNamesTheLineWhereTheRecordBegan)
{
    struct Case {
        std::string text;
        int nLine;
    };
    const Case cases[] = {
        {"a,1\nb,2\n\"open,3\nmore\n", 3},
        {std::string("a,1\nb,") + '\0' + ",2\n", 2},
    };
    for (const Case& c : cases) {
        const std::string& text = c.text;
        try {
            Read(text, Delimited(), 2);
            ADD_FAILURE() << "no damage found in " << text;
        } catch (CImportException& e) {
            EXPECT_EQ(e.m_place.m_nLine, c.nLine);
            EXPECT_EQ(e.m_place.m_strSource, "t.csv");
        }
    }
}

TEST(TextRecordReaderTest, FixedWidthColumnsByCharacter)
{
    CImportTextFileLayout fixed;
    fixed.m_bDelimited = 0;
    fixed.m_bIgnoreHeaderLine = FALSE;
    const std::vector<CTextRecordReader::CFixedColumn> columns = {{1, 5}, {6, 3}, {20, 4}};
    // A column beyond a shorter line is empty, one running past its end gets what is there;
    // columns count characters, not bytes; empty lines hold no record.
    EXPECT_EQ(Read("Fred M  \n\nJos\xC3\xA9 Fabc\r\nAnn", fixed, 3, columns),
              (Rows{{"Fred", "M", ""}, {"Jos\xC3\xA9", "Fab", ""}, {"Ann", "", ""}}));
    // The header is the first line even when it is empty.
    fixed.m_bIgnoreHeaderLine = TRUE;
    EXPECT_EQ(Read("\nFred M\n", fixed, 2, columns), (Rows{{"Fred", "M"}}));
    // A line over 2046 characters loses its rest rather than becoming a record of its own.
    fixed.m_bIgnoreHeaderLine = FALSE;
    const std::string longLine = std::string(2046, 'x') + "TAIL\nnext\n";
    const Rows rows = Read(longLine, fixed, 1, {{2045, 4}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "xx");
    EXPECT_EQ(rows[1][0], "");
}

}  // namespace
