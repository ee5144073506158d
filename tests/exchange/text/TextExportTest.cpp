// Exporting animals to text by export layouts: the column rule, CR LF line ends, the
// byte-order mark, and files that Python's csv module writes and reads the same way; an
// export that fails or is cancelled leaves no file behind and an old one untouched.
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"

#include "registers/FieldTokens.h"

#include "exchange/ExportOutput.h"
#include "exchange/text/TextExportWriter.h"
#include "forms/output/AdornedOutputField.h"

#include "tests/exchange/ExportFileChecks.h"
#include "tests/exchange/text/PythonCsv.h"
#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/exchange/text/fixtures/PythonCsvFixtures.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The animals the fixtures hold, in their order.
std::vector<int> AddFixtureAnimals(CAnimalTestDoc& doc)
{
    const std::vector<int> e =
        AddAnimals(doc, {{"Fred"}, {"Smith, John", sex_unknown, -1}, {"Jos\xC3\xA9", sex_unknown, -1}, {"Zo\xC3\xAB"}});
    EditAnimal(doc, e[0], [](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, "plain"); });
    EditAnimal(doc, e[1], [](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, "say \"hi\""); });
    EditAnimal(doc, e[2], [](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, "two\r\nlines"); });
    return e;
}

CExportTextFileLayout FixtureLayout(int nQuote = 2)
{
    const LPCTSTR specs[] = {"Name;Name", "FatherName;Father", "Notes;Notes"};
    CExportTextFileLayout layout;
    layout.LoadFromString(CExportTextFileLayout::MakeDefinitions(specs, 3, FALSE));
    layout.m_nQuoteKind = nQuote;
    return layout;
}

std::string Export(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout)
{
    CImportReport report;
    return ExportTextToString(reg, entries, layout, report).GetString();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TextExportTest, ColumnRule)
{
    struct Case {
        const char* text;
        char quote;
        const char* written;
    };
    const Case cases[] = {
        {"say \"\"", '"', "\"say \"\"\"\"\""},    // two inner double quotes, each written twice
        {"it's", '\'', "'it''s'"},                // any quotation character is doubled inside
        {"a,b", 0, "\"a,b\""},                    // without one, a text with the delimiter is quoted
        {"say \"hi\"", 0, "\"say \"\"hi\"\"\""},  // or with a double quote
        {"two\nlines", 0, "\"two\nlines\""},      // or with a line break
        {"a;b", 0, "a;b"},                        // another character needs nothing
        {"", '"', "\"\""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        CString line;
        AppendExportColumn(line, c.text, c.quote);
        EXPECT_EQ(line, c.written) << c.text;
    }
}

TEST(TextExportTest, MatchesWhatPythonsCsvModuleWrites)
{
    CAnimalTestDoc doc;
    const std::vector<int> entries = AddFixtureAnimals(doc);
    CExportTextFileLayout layout = FixtureLayout();
    EXPECT_EQ(Export(doc.Animals(), entries, layout), kCsvQuoteAll);
    layout.m_bWriteBom = 1;
    EXPECT_EQ(Export(doc.Animals(), entries, layout), kCsvQuoteAllBom);
    // A layout without quotation quotes what needs it, as the csv module's minimal quoting does.
    EXPECT_EQ(Export(doc.Animals(), entries, FixtureLayout(0)), kCsvMinimal);
}

TEST(TextExportTest, FilesOfPythonsCsvModuleImportTheSame)
{
    for (const std::string* file : {&kCsvQuoteAll, &kCsvQuoteAllBom, &kCsvMinimal, &kCsvWindows1252}) {
        CAnimalTestDoc doc;
        CImportRun run;
        ASSERT_TRUE(run.Run(
            doc, CsvLayout({Column(a_str_name), Column(a_refanimal_father, a_str_name), Column(g_strmulti_notes)}),
            *file))
            << run.report.Format().GetString();
        ASSERT_EQ(doc.Animals().GetEntCount(), 4);
        std::vector<int> order;
        for (const char* name : {"Fred", "Smith, John", "Jos\xC3\xA9", "Zo\xC3\xAB"})
            order.push_back(FindAnimal(doc, name));
        EXPECT_EQ(Export(doc.Animals(), order, FixtureLayout()), kCsvQuoteAll);
    }
}

// Layouts saved by an earlier version kept each column as a packed name, options and caption;
// they still export the same values under their captions (a column without one is headed by
// its output field's label), and are written back as output fields.
TEST(TextExportTest, ColumnsOfEarlierLayoutsReadAsOutputFields)
{
    CAnimalTestDoc doc;
    const std::vector<int> entries = AddFixtureAnimals(doc);
    auto column = [](const char* name, const char* options, const char* caption) {
        CStringArray items;
        items.Add(name);
        items.Add(options);
        items.Add(caption);
        return PackStringArray(items);
    };
    CStringArray columns;
    columns.Add(column("Name", "", "Animal"));
    columns.Add(column("FatherName", "", ""));
    columns.Add(column("", "", "fixed"));  // a column without a name wrote its caption
    CStringArray items;
    for (const char* item : {"d", ";", "", "", "c", "n", "t", "f", "", "f"})
        items.Add(item);
    items[3] = PackStringArray(columns);
    CExportTextFileLayout layout;
    ASSERT_TRUE(layout.LoadFromString(PackStringArray(items)));
    // The father's label holds a comma ("Father, Name"): the heading quotes it as well.
    const CString fatherLabel = GetOutputFieldLabel("FatherName", doc.Animals());
    ASSERT_GE(fatherLabel.Find(','), 0);
    EXPECT_EQ(Export(doc.Animals(), {entries[1]}, layout),
              ("Animal,\"" + fatherLabel + "\",fixed\r\n\"Smith, John\",Fred,fixed\r\n").GetString());
    CAdornedOutputField first;
    ASSERT_TRUE(first.LoadFromString(layout.m_outputFields[0]));
    EXPECT_EQ(first.m_strAltLabel, "Animal");
    CExportTextFileLayout again;
    ASSERT_TRUE(again.LoadFromString(layout.SaveToString()));
    EXPECT_TRUE(again.IsEqual(layout));
}

TEST(TextExportTest, ShapesAndOptions)
{
    CAnimalTestDoc doc;
    const std::vector<int> entries = AddFixtureAnimals(doc);
    {  // A text expansion writes no heading line, even with headings on.
        CExportTextFileLayout layout;
        layout.LoadFromString(CExportTextFileLayout::MakeDefinition("<Name> (<Notes>)"));
        layout.m_bIncludeHeadings = 1;
        EXPECT_EQ(Export(doc.Animals(), {entries[0]}, layout), "Fred (plain)\r\n");
    }
    {  // No records: only the heading line; accents removed when asked.
        CExportTextFileLayout layout = FixtureLayout(0);
        EXPECT_EQ(Export(doc.Animals(), {}, layout), "Name,Father,Notes\r\n");
        layout.m_bRemoveDiacritics = 1;
        layout.m_bIncludeHeadings = 0;
        EXPECT_EQ(Export(doc.Animals(), {entries[2]}, layout), "Jose,Fred,\"two\nlines\"\r\n");
    }
    {  // A record's text that looks like a bracket expression is data, not evaluated.
        EditAnimal(doc, entries[3], [](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, "[:e:x:y]"); });
        EXPECT_EQ(Export(doc.Animals(), {entries[3]},
                         [] {
                             CExportTextFileLayout l = FixtureLayout(0);
                             l.m_bIncludeHeadings = 0;
                             return l;
                         }()),
                  "Zo\xC3\xAB,,[:e:x:y]\r\n");
    }
    {  // A line far longer than 2000 characters is written whole.
        const CString longNotes(std::string(5000, 'n').c_str());
        EditAnimal(doc, entries[0], [&](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, longNotes); });
        CExportTextFileLayout layout = FixtureLayout(0);
        layout.m_bIncludeHeadings = 0;
        EXPECT_EQ(Export(doc.Animals(), {entries[0]}, layout).size(), std::string("Fred,,").size() + 5000 + 2);
    }
}

// A record's line breaks and quotes through the whole export, columns written straight to the
// output and, with accents removed, by whole lines: CR LF inside a text becomes LF, a lone CR
// stays, the quotation character is doubled inside, and without one a text that holds a line
// break or a double quote is quoted with double quotes.
TEST(TextExportTest, LineBreaksAndQuotesInsideColumns)
{
    CAnimalTestDoc doc;
    const std::vector<int> entries = AddFixtureAnimals(doc);
    struct Case {
        const char* notes;
        int nQuote;
        const char* written;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", 2, "\"Fred\",\"\",\"a\nb\n\"\r\n"},
        {"a\rb\r\r\nc", 2, "\"Fred\",\"\",\"a\rb\r\nc\"\r\n"},
        {"\"\"x\"", 2, "\"Fred\",\"\",\"\"\"\"\"x\"\"\"\r\n"},
        {"\"q\"\r\n", 0, "Fred,,\"\"\"q\"\"\n\"\r\n"},
        {"it's\r\n", 1, "'Fred','','it''s\n'\r\n"},
    };
    for (const Case& c : cases) {
        EditAnimal(doc, entries[0], [&](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, c.notes); });
        for (BOOL bFold : {FALSE, TRUE}) {
            CExportTextFileLayout layout = FixtureLayout(c.nQuote);
            layout.m_bIncludeHeadings = 0;
            layout.m_bRemoveDiacritics = bFold;
            EXPECT_EQ(Export(doc.Animals(), {entries[0]}, layout), c.written) << c.notes << " fold " << bFold;
        }
    }
    CExportTextFileLayout layout;  // a text expansion folds its line breaks as well
    layout.LoadFromString(CExportTextFileLayout::MakeDefinition("<Name>:<Notes>"));
    EXPECT_EQ(Export(doc.Animals(), {entries[2]}, layout), "Jos\xC3\xA9:two\nlines\r\n");
}

// Every layout the record kind starts with, and one without quotation, written to a file by
// the export and read back by Python's csv module: every row has every field, and each field
// is the record's value (heading, name with a comma, a double quote or a line break, notes).
TEST(TextExportTest, EveryStockLayoutReadsBackFieldForFieldInPythonsCsvModule)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    const std::vector<int> e = AddAnimals(doc, {{"Smith, John", sex_male}, {"Alice \"Al\"", sex_female}});
    const int kid = AddAnimals(doc, {{"Line\nBreak", sex_female, e[0], e[1]}})[0];
    EditAnimal(doc, kid, [](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, "one, \"two\"\r\nthree"); });
    const std::vector<int> entries = {e[0], e[1], kid};
    ASSERT_GT(CreateDefaultExportLayouts(reg), 0);
    CMapStringToString& layouts = reg.GetListManager(CReg::listExportLayouts)->m_definitions;
    layouts.SetAt("No quotation", FixtureLayout(0).SaveToString());

    // What each file must read back as.
    struct CExpected {
        CString name;
        CExportTextFileLayout layout;
        std::string path;
    };
    std::vector<CExpected> files;
    std::vector<std::string> paths;
    const std::string dir = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    for (POSITION pos = layouts.GetStartPosition(); pos;) {
        CExpected x;
        CString definition;
        layouts.GetNextAssoc(pos, x.name, definition);
        CImportReport report;
        ASSERT_TRUE(LoadExportLayout(layouts, x.name, x.layout, report));
        x.path = dir + "/stock" + std::to_string(files.size()) + ".csv";
        ASSERT_TRUE(ExportTextFile(reg, entries, x.layout, x.path.c_str(), report)) << report.Format().GetString();
        paths.push_back(x.path);
        files.push_back(x);
    }
    ASSERT_EQ(files.size(), 5u);
    const std::vector<CsvRows> read = ReadWithPythonsCsvModule(paths);
    if (read.empty())
        GTEST_SKIP() << "python3 could not read the files";
    ASSERT_EQ(read.size(), files.size());

    // The expansions: the columns that hold the names.
    struct CExpansion {
        const char* layout;
        size_t nFields, name, father, mother;
    };
    const CExpansion expansions[] = {{"CustomSample", 10, 0, 6, 7}, {"FSpeed", 5, 0, 1, 2}};
    int sexColumns = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        const CExpected& x = files[f];
        const CsvRows& rows = read[f];
        SCOPED_TRACE(x.name.GetString());
        // Every term of a heading or a value is written expanded.
        for (const auto& row : rows)
            for (const std::string& cell : row)
                EXPECT_EQ(cell.find('~'), std::string::npos) << cell;
        if (x.layout.m_bUseTextExpansion) {
            const CExpansion* pExpansion = nullptr;
            for (const CExpansion& expansion : expansions)
                if (x.name == expansion.layout)
                    pExpansion = &expansion;
            ASSERT_NE(pExpansion, nullptr);
            ASSERT_EQ(rows.size(), entries.size());
            for (const auto& row : rows)
                ASSERT_EQ(row.size(), pExpansion->nFields);
            EXPECT_EQ(rows[0][pExpansion->name], "Smith, John");
            EXPECT_EQ(rows[2][pExpansion->name], "Line\nBreak");
            EXPECT_EQ(rows[2][pExpansion->father], "Smith, John");
            EXPECT_EQ(rows[2][pExpansion->mother], "Alice \"Al\"");
            continue;
        }
        // Columns: the heading, then each record's value of each column, line breaks as LF.
        CsvRows expected(1);
        std::vector<CString> tokens;
        for (INT_PTR i = 0; i < x.layout.m_outputFields.GetSize(); ++i) {
            CAdornedOutputField field;
            ASSERT_TRUE(field.LoadFromString(x.layout.m_outputFields[i]));
            expected[0].push_back(field.GetLabel(reg).GetString());
            tokens.push_back(field.GetTokenText());
        }
        for (int entry : entries) {
            expected.emplace_back();
            for (const CString& token : tokens) {
                CString value = ExpandFieldTokens(reg, entry, token);
                value.Replace("\r\n", "\n");
                expected.back().push_back(value.GetString());
            }
        }
        EXPECT_EQ(rows, expected);
        // The sexes are written in the program's words for the species (cavies: boar and sow).
        for (size_t c = 0; c < tokens.size(); ++c)
            if (tokens[c] == "<Sex>" && rows.size() == 1 + entries.size()) {
                EXPECT_EQ(rows[1][c], "Boar");
                EXPECT_EQ(rows[2][c], "Sow");
                EXPECT_EQ(rows[3][c], "Sow");
                ++sexColumns;
            }
    }
    EXPECT_GT(sexColumns, 0);
}

TEST(TextExportTest, UnknownLayoutsAndCancelledExportsChangeNoFile)
{
    CImportReport report;
    CMapStringToString definitions;
    definitions.SetAt("CSV", FixtureLayout().SaveToString());
    CExportTextFileLayout layout;
    EXPECT_TRUE(LoadExportLayout(definitions, "CSV", layout, report));
    EXPECT_FALSE(LoadExportLayout(definitions, "Gone", layout, report));
    EXPECT_NE(report.Format().Find("Invalid export layout 'Gone'"), -1);

    CAnimalTestDoc doc;
    const std::vector<int> entries = AddFixtureAnimals(doc);
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/animals-export.csv";
    {
        std::ofstream(path, std::ios::binary) << "old contents";
    }
    CImportReport cancelled;
    EXPECT_FALSE(ExportTextFile(doc.Animals(), entries, FixtureLayout(), path.c_str(), cancelled,
                                [](int nDone) { return nDone < 2; }));
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_EQ(ReadFile(path), "old contents");

    CImportReport written;
    EXPECT_TRUE(ExportTextFile(doc.Animals(), entries, FixtureLayout(), path.c_str(), written));
    EXPECT_EQ(ReadFile(path), kCsvQuoteAll);
    EXPECT_EQ(written.GetWritten(), 4);

    const std::string missingFolder = path + ".d/none/out.csv";
    CImportReport failed;
    EXPECT_FALSE(ExportTextFile(doc.Animals(), entries, FixtureLayout(), missingFolder.c_str(), failed));
    EXPECT_GT(failed.GetErrorCount(), 0);
}

// Killed at any step, beside a person's files and through a link (tests/exchange/ExportFileChecks.h).
TEST(TextExportTest, TheFileIsOldOrWholeWhenKilledAndIsWrittenWhereALinkLeads)
{
    CAnimalTestDoc doc;
    const std::vector<int> entries = AddFixtureAnimals(doc);
    CheckExportFileSafety({"animals.csv"}, [&](const CString& folder) {
        CImportReport report;
        return ExportTextFile(doc.Animals(), entries, FixtureLayout(), JoinPath(folder, "animals.csv"), report);
    });
}

}  // namespace

namespace {

TEST(TextExportTest, TheAnimalKindsDefaultLayoutsAreAddedOnceAndKeepTheUsersChanges)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    CMapStringToString& layouts = reg.GetListManager(CReg::listExportLayouts)->m_definitions;
    layouts.SetAt("CustomSample", "the user's own");
    EXPECT_EQ(CreateDefaultExportLayouts(reg), 3);
    EXPECT_EQ(CreateDefaultExportLayouts(reg), 0);
    CString definition;
    ASSERT_TRUE(layouts.Lookup("CustomSample", definition));
    EXPECT_EQ(definition, "the user's own");
    CImportReport report;
    CExportTextFileLayout sample;
    ASSERT_TRUE(LoadExportLayout(layouts, "Sample", sample, report));
    EXPECT_EQ(sample.m_outputFields.GetSize(), 9);
    // The columns other pedigree programs read, under their headings.
    CExportTextFileLayout others;
    ASSERT_TRUE(LoadExportLayout(layouts, "Other Pedigree Programs", others, report));
    ASSERT_EQ(others.m_outputFields.GetSize(), 11);
    CAdornedOutputField dob;
    ASSERT_TRUE(dob.LoadFromString(others.m_outputFields[2]));
    EXPECT_EQ(dob.m_strName, "DateOfBirth");
    EXPECT_EQ(dob.m_strAltLabel, "DOB");
    CExportTextFileLayout fspeed;
    ASSERT_TRUE(LoadExportLayout(layouts, "FSpeed", fspeed, report));
    const int kid = AddAnimals(doc, {{"Sire"}, {"Kid", sex_unknown, -1}})[1];
    EXPECT_EQ(Export(reg, {kid}, fspeed), "Kid,Sire,,Kid,\r\n");
}

}  // namespace
