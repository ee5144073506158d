// The exchange file as this program writes it: a golden file byte for byte, accepted by a real
// XML checker, and a file that replaces its target only when the export completes.
#include "platform/base/File.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "tests/exchange/ExportFileChecks.h"
#include "tests/exchange/xml/OPSXTestSupport.h"
#include "tests/exchange/xml/fixtures/GoldenExchangeFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two animals (the second a daughter of the first), their breeder and owner, and texts that
// need every kind of escape: markup, quotes in an attribute, a line break, the euro (a Latin-9
// byte) and a quotation mark that Latin-9 lacks.
void MakeGoldenAnimals(CContactTestDoc& doc)
{
    const int breeder = AddContact(doc, {"Mrs", "Jane", "O'Doe & Co"});
    const std::vector<int> a = AddAnimals(doc, {{"Ace <1>", breeder, breeder}, {"Bea", ENTRY_NONE, ENTRY_NONE}});
    EditEnt(doc, doc.Animals(), a[0], [](CEnt& e) {
        e.SetBOOLFieldVal(a_flag_male, TRUE);
        e.SetDateFieldVal(a_date_birth, 2020, 3, 4);
        e.SetCurrencyFieldVal(a_currency_saleprice, MakeCurrencyAmount(1234, 50, false), 1);
        e.SetTextFieldVal(a_str_title_full, "Champion");
        e.SetTextFieldVal(a_str_title_short, "Ch");
        e.SetTextFieldVal(a_str_regno, "R-1");
        e.SetDateFieldVal(a_date_registered, 2021, 1, 2);
    });
    EditEnt(doc, doc.Animals(), a[1], [&](CEnt& e) {
        e.SetBOOLFieldVal(a_flag_male, FALSE);
        e.SetRefFieldVal(a_refanimal_father, a[0]);
        e.SetTextFieldVal(g_strmulti_notes, "First \xE2\x82\xAC line\r\nSecond \xE2\x80\x99 line");
    });
}

// Runs a program with its arguments as a list; its exit status, -1 when it could not run.
int RunProgram(const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

}  // namespace

TEST(OPSXExportTest, TwoAnimalsAndTheirContactGiveTheGoldenFileWhichXmllintAccepts)
{
    CContactTestDoc doc;
    MakeGoldenAnimals(doc);
    CExportOPSXSettings settings;
    settings.m_strDescription = "Herd's \"best\"";
    CImportReport report;
    const std::string written = WriteToString(doc, settings, &report);
    EXPECT_EQ(report.GetErrorCount(), 0) << report.Format().GetString();
    EXPECT_EQ(report.GetWritten(), 3);

    std::string golden;
    for (const char* line : kGoldenExchangeLines)
        golden += std::string(line) + "\r\n";
    EXPECT_EQ(written, golden);

    const std::string path = TempPath("golden.xml");
    std::ofstream(path, std::ios::binary) << written;
    const int status = RunProgram({"xmllint", "--noout", path});
    if (status == 127)
        GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(status, 0) << "xmllint refused the file";
}

// XML 1.0 cannot hold a control character, not even as a reference: it is left out of the
// file, and every record that lost one is named in the report with the fields it was in.
TEST(OPSXExportTest, ControlCharactersLeftOutAreReportedRecordByRecord)
{
    CContactTestDoc doc;
    const int breeder = AddContact(doc, {"Mr", "Bob", "Bell\x07"});
    const std::vector<int> a =
        AddAnimals(doc, {{"Tab\tand Bell\x07", breeder, breeder}, {"Clean", ENTRY_NONE, ENTRY_NONE}});
    EditEnt(doc, doc.Animals(), a[0],
            [](CEnt& e) { e.SetTextFieldVal(g_strmulti_notes, "Escape \x1B and U+FFFF \xEF\xBF\xBF"); });
    CExportOPSXSettings settings;
    settings.m_strDescription = "Herd\x01";
    CImportReport report;
    const std::string written = WriteToString(doc, settings, &report);
    EXPECT_EQ(report.GetErrorCount(), 0);
    EXPECT_EQ(report.GetWritten(), 3);
    EXPECT_EQ(written.find_first_of(std::string("\x01\x07\x1B", 3)), std::string::npos);
    EXPECT_NE(written.find("<f fid='500'>Tab\tand Bell</f>"), std::string::npos);
    std::vector<std::string> warnings;
    for (const CImportMessage& m : report.GetMessages())
        warnings.push_back(m.Format().GetString());
    const std::vector<std::string> expected = {
        "Warning: The description 'Herd': 1 control character left out, which XML cannot hold",
        "record 1: Warning: " + std::string(ToTitleCase(ExpandTerms("~animal~")).GetString()) +
            " 'Tab\tand Bell': 7 control characters left out, which XML cannot hold, from Name, Breeder Full Name, "
            "Breeder Surname/Organisation, Owner Full Name, Owner Surname/Organisation, Notes",
        "record 1: Warning: Contact 'Mr Bob Bell': 2 control characters left out, which XML cannot hold, from "
        "Surname/Organisation, Full Name"};
    EXPECT_EQ(warnings, expected) << report.Format().GetString();

    // What was written reads back.
    const std::string path = TempPath("controls.xml");
    std::ofstream(path, std::ios::binary) << written;
    const int status = RunProgram({"xmllint", "--noout", path});
    if (status != 127) {
        EXPECT_EQ(status, 0) << "xmllint refused the file";
    }
}

TEST(OPSXExportTest, AnExportThatDoesNotCompleteLeavesTheTargetAsItWas)
{
    CContactTestDoc doc;
    MakeGoldenAnimals(doc);
    const std::string path = TempPath("kept.xml");
    std::ofstream(path, std::ios::binary) << "old";
    CImportReport report;
    EXPECT_FALSE(ExportOPSXToFile(doc, AllEntries(doc.Animals()), CExportOPSXSettings(), path.c_str(), report,
                                  [](int nDone, int) { return nDone < 2; }));
    EXPECT_TRUE(report.IsCancelled());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");

    report = CImportReport();
    EXPECT_TRUE(ExportOPSXToFile(doc, AllEntries(doc.Animals()), CExportOPSXSettings(), path.c_str(), report));
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}).substr(0, 5), "<?xml");
}

// Killed at any step, beside a person's files and through a link (tests/exchange/ExportFileChecks.h).
TEST(OPSXExportTest, TheFileIsOldOrWholeWhenKilledAndIsWrittenWhereALinkLeads)
{
    CContactTestDoc doc;
    MakeGoldenAnimals(doc);
    CheckExportFileSafety({"herd.xml"}, [&](const CString& folder) {
        CImportReport report;
        return ExportOPSXToFile(doc, AllEntries(doc.Animals()), CExportOPSXSettings(), JoinPath(folder, "herd.xml"),
                                report);
    });
}

TEST(OPSXExportTest, WithoutContactsOnlyTheAnimalTableIsDeclaredAndAnEmptySetStillWritesBoth)
{
    CContactTestDoc doc;
    CExportOPSXSettings settings;
    std::string s = WriteToString(doc, settings);
    EXPECT_NE(s.find("<table name='Contacts' tid='2'>"), std::string::npos);
    EXPECT_NE(s.find("    <t tid='1'>\r\n    </t>\r\n    <t tid='2'>\r\n    </t>\r\n"), std::string::npos);
    settings.m_bIncludeContacts = FALSE;
    s = WriteToString(doc, settings);
    EXPECT_EQ(s.find("tid='2'"), std::string::npos);
    EXPECT_EQ(s.find("fid='1'"), std::string::npos);  // the user fields only when asked
    settings.m_bIncludeUserFields = TRUE;
    EXPECT_NE(WriteToString(doc, settings).find("fid='1' type='string'"), std::string::npos);
}

TEST(OPSXExportTest, SettingsRoundTripAndAnyOtherTextGivesTheDefaults)
{
    CExportOPSXSettings s;
    s.m_strFileName = "/home/me/herd.xml";
    s.m_strDescription = "a, b";
    s.m_bIncludeContacts = FALSE;
    s.m_bIncludeUserFields = TRUE;
    CExportOPSXSettings t;
    t.FromString(s.ToString());
    EXPECT_EQ(t.ToString(), s.ToString());
    t.FromString("b|x");
    EXPECT_EQ(t.ToString(), CExportOPSXSettings().ToString());
}
