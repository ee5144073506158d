// The web database file set: record lines and their offsets for both servers, parents outside
// the export, breedings and keywords, the settings' stored form, and a set that is written
// whole or not at all.
#include "platform/base/FileSet.h"
#include "platform/base/TempFile.h"

#include "foundation/PackedArray.h"

#include "database/RegDocBatch.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/web/VelquaExport.h"
#include "records/animal/BatchInbreeding.h"
#include "records/animal/Inbreeding.h"

#include "tests/exchange/ExportFileChecks.h"
#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/animal/PedigreeBuilder.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/KilledAtRename.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct CVelquaRun {
    CExportBytes files[vf_count];
    CImportReport report;
    CVelquaOutcome outcome;

    BOOL Run(CAnimalTestDoc& doc, const CExportVelquaSettings& s, std::vector<int> scope = {})
    {
        if (scope.empty())
            for (int e = doc.Animals().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
                 e = doc.Animals().m_allocMap.FindNextEnt(e + 1))
                scope.push_back(e);
        CExportOutput* outputs[vf_count];
        for (int i = 0; i < vf_count; ++i)
            outputs[i] = &files[i];
        return WriteVelquaFiles(doc.Animals(), scope, s, outputs, report, &outcome);
    }
    std::string Text(EVelquaFile f) const
    {
        return std::string(files[f].GetBytes().begin(), files[f].GetBytes().end());
    }
};

// Zed (male) and Amy (female), parents of Bob, all born on one day; Zed's entry is the lowest.
std::vector<int> MakeFamily(CAnimalTestDoc& doc)
{
    const std::vector<int> e = AddAnimals(doc, {{"Zed", sex_male, ENTRY_NONE, ENTRY_NONE, 2019, 5, 6},
                                                {"Amy", sex_female, ENTRY_NONE, ENTRY_NONE, 2019, 5, 6},
                                                {"Bob (the) Great", sex_male, -1, -2, 2020, 1, 2}});
    EditAnimal(doc, e[0], [](CEnt& a) { a.SetBOOLFieldVal(a_flag_entire, FALSE); });
    EditAnimal(doc, e[2], [](CEnt& a) {
        a.SetTextFieldVal(a_str_regbody, "NCC");
        a.SetTextFieldVal(a_str_regno, "R|7");
    });
    return e;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

int FindEntryByName(CAnimalTestDoc& doc, const std::string& name)
{
    for (int e = doc.Animals().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
         e = doc.Animals().m_allocMap.FindNextEnt(e + 1))
        if (doc.Ent(e).GetTextFieldVal(a_str_name) == name.c_str())
            return e;
    return ENTRY_NONE;
}

std::string TempFolder()
{
    const std::string dir = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/velqua";
    mkdir(dir.c_str(), 0700);
    return dir;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(VelquaExportTest, RecordsInNameOrderWithTheirOffsetsOnBothServers)
{
    CAnimalTestDoc doc;
    MakeFamily(doc);
    for (BOOL bLinux : {TRUE, FALSE}) {
        CVelquaRun run;
        CExportVelquaSettings s;
        s.m_bLinux = bLinux;
        ASSERT_TRUE(run.Run(doc, s)) << run.report.Format().GetString();
        const char* eol = bLinux ? "\n" : "\r\n";
        const std::string l0 = "0|Amy|06/05/2019 COI: 0%|-1|-1|||||F|||";
        const std::string l1 = "1|Bob (the) Great|02/01/2020 COI: 0%|2|0|||NCC R7||M|||";
        const std::string l2 = "2|Zed|06/05/2019 COI: 0%|-1|-1|||||N|||";
        EXPECT_EQ(run.Text(vf_dbw), l0 + eol + l1 + eol + l2 + eol);
        const size_t step = bLinux ? 1 : 2;
        EXPECT_EQ(run.Text(vf_ixw), "0|0" + std::string(eol) + "1|" + std::to_string(l0.size() + step) + eol + "2|" +
                                        std::to_string(l0.size() + l1.size() + 2 * step) + eol);
        // One breeding, by its sire, by its dam, and with its offspring.
        EXPECT_EQ(run.Text(vf_brw), std::string("2|111") + eol + "0|111" + eol + "111|2|0|1" + eol);
        EXPECT_EQ(run.Text(vf_bxw), std::string("2|0") + eol + "0|" + std::to_string(5 + step) + eol + "111|" +
                                        std::to_string(10 + 2 * step) + eol);
        EXPECT_EQ(run.Text(vf_kxw),
                  std::string("(the)|1") + eol + "amy|0" + eol + "bob|1" + eol + "great|1" + eol + "zed|2" + eol);
    }
}

// A closed line bred over 14 generations: every generation's sires and dams come from the three
// before it, so that the inbreeding builds up and the deepest pedigrees pass the 10 generations
// the calculator counts. One animal is ignored in inbreeding calculations and one founder is
// made its own descendant's offspring (a loop).
std::vector<int> MakeClosedLine(CAnimalTestDoc& doc)
{
    std::mt19937 rng(11);
    std::vector<SAnimal> animals;
    std::vector<std::vector<int>> males(15), females(15);
    for (int g = 0; g < 15; ++g)
        for (int i = 0; i < (g == 0 ? 8 : 24); ++i) {
            SAnimal a;
            a.name.Format("Line %d-%d", g, i);
            a.sex = i % 2 ? sex_female : sex_male;
            if (g > 0) {
                auto pick = [&](std::vector<std::vector<int>>& pool) {
                    const int from = static_cast<int>(rng() % static_cast<unsigned>(std::min(g, 3)));
                    const std::vector<int>& line = pool[static_cast<size_t>(g - 1 - from)];
                    return line[rng() % line.size()];
                };
                a.father = -(pick(males) + 1);
                a.mother = -(pick(females) + 1);
            }
            (a.sex == sex_male ? males : females)[static_cast<size_t>(g)].push_back(static_cast<int>(animals.size()));
            animals.push_back(a);
        }
    const std::vector<int> e = AddAnimals(doc, animals);
    EditAnimal(doc, e[40], [](CEnt& a) { a.SetBOOLFieldVal(a_flag_inbreedinglock, TRUE); });
    EditAnimal(doc, e[1], [&](CEnt& a) { a.SetRefFieldVal(a_refanimal_father, e[100]); });
    return e;
}

TEST(VelquaExportTest, EveryCoefficientIsTheCalculatorsWhereverItIsWorkedOut)
{
    CAnimalTestDoc doc;
    const std::vector<int> animals = MakeClosedLine(doc);
    const struct {
        int method, precision;
        bool bPass;  // the one pass answers for shallow pedigrees
    } methods[] = {{3, 1, true}, {4, 4, true}, {4, 2, false}, {1, 3, false}, {2, 1, false}};
    for (const auto& m : methods) {
        CScopedPref method("InbreedingOptimization", m.method), precision("InbreedingPrecision", m.precision);
        CBatchInbreeding pass(doc.Animals());
        int nAnswered = 0, nDeep = 0;
        for (int e : animals) {
            const CString expected = FormatInbreedingToken(doc.Animals(), e, CStringArray());
            CString text;
            if (!pass.GetCoefficientText(e, text)) {
                ++nDeep;
                continue;
            }
            ++nAnswered;
            EXPECT_EQ(text, expected) << doc.Ent(e).GetTextFieldVal(a_str_name).GetString() << " method " << m.method;
        }
        EXPECT_EQ(nAnswered > 0, m.bPass) << m.method;
        EXPECT_GT(nDeep, 0) << m.method;  // the deep pedigrees, the loop and the ignored animal
    }
    // In the file, whoever worked it out: the line's coefficient is the token's, and where the
    // token gives an error code (the loop) the line gives none and the report names the animal.
    CVelquaRun run;
    ASSERT_TRUE(run.Run(doc, CExportVelquaSettings())) << run.report.Format().GetString();
    int nChecked = 0, nUncomputed = 0;
    for (const std::string& line : Lines(run.Text(vf_dbw))) {
        const size_t name = line.find('|') + 1, coi = line.find("COI: ");
        ASSERT_NE(coi, std::string::npos) << line;
        const std::string text = line.substr(coi + 5, line.find('|', coi) - coi - 5);
        const std::string animal = line.substr(name, line.find('|', name) - name);
        const int e = FindEntryByName(doc, animal);
        CString expected = FormatInbreedingToken(doc.Animals(), e, CStringArray());
        if (expected.Left(1) == "!") {
            ++nUncomputed;
            EXPECT_NE(
                run.report.Format().Find(("'" + animal + "': the inbreeding coefficient cannot be computed").c_str()),
                -1)
                << animal;
            expected.Empty();
        }
        EXPECT_EQ(CString(text.c_str()), expected) << line;
        ++nChecked;
    }
    EXPECT_EQ(nChecked, static_cast<int>(animals.size()));
    EXPECT_GT(nUncomputed, 0);
}

// Ancestors with one parent unknown, animals entered with their offspring first or at random,
// and coefficients asked from the youngest or from the oldest: the one pass gives the
// calculator's coefficient for every animal, never an uncomputed one, and so does the file.
TEST(VelquaExportTest, ThePassAgreesWithTheCalculatorWhateverTheOrderOfEntryAndOfAsking)
{
    // Aaron (sire Zed, dam Yola), Zed's sire Xavier, Zed's dam not known; then a herd with a
    // quarter of its parents unknown.
    const std::vector<SAnimal> four = {
        {"Xavier", sex_male}, {"Zed", sex_male, -1}, {"Yola", sex_female}, {"Aaron", sex_male, -2, -3}};
    const std::vector<std::vector<SAnimal>> pedigrees = {four, RandomPedigree(9, 14, 75, 3, 4),
                                                         RandomPedigree(8, 20, 13, 2, 3)};
    for (size_t p = 0; p < pedigrees.size(); ++p) {
        const std::vector<SAnimal>& list = pedigrees[p];
        const std::vector<double> reference = TabularCoefficients(list);
        for (EEntryOrder entry : {entryParentsFirst, entryOffspringFirst, entryShuffled}) {
            CAnimalTestDoc doc;
            const std::vector<int> e = AddPedigreeInOrder(doc, doc.Animals(), list, EntryOrder(list.size(), entry, 7));
            for (const bool bYoungestFirst : {true, false}) {
                SCOPED_TRACE(testing::Message() << "pedigree " << p << ", entry order " << entry << ", "
                                                << (bYoungestFirst ? "youngest" : "oldest") << " first");
                CBatchInbreeding pass(doc.Animals());
                for (size_t k = 0; k < list.size(); ++k) {
                    const size_t i = bYoungestFirst ? list.size() - 1 - k : k;
                    double value = -1;
                    ASSERT_TRUE(pass.GetCoefficient(e[i], value)) << list[i].name.GetString();
                    CICData calculated;
                    GetAnimalInbreeding(doc.Animals(), e[i], 10, icm_relaxed_max, calculated);
                    EXPECT_NEAR(value, calculated.m_dCoefficient, 1e-12) << list[i].name.GetString();
                    EXPECT_NEAR(value, reference[i], 1e-12) << list[i].name.GetString();
                }
            }
            CVelquaRun run;
            ASSERT_TRUE(run.Run(doc, CExportVelquaSettings())) << run.report.Format().GetString();
            for (const std::string& line : Lines(run.Text(vf_dbw))) {
                const size_t name = line.find('|') + 1, coi = line.find("COI: ");
                const int n = FindEntryByName(doc, line.substr(name, line.find('|', name) - name));
                EXPECT_EQ(CString(line.substr(coi + 5, line.find('|', coi) - coi - 5).c_str()),
                          FormatInbreedingToken(doc.Animals(), n, CStringArray()))
                    << line;
            }
        }
    }
}

// An animal on a loop of its own pedigree, and its offspring: the line gives no coefficient
// (the calculator's code would read as one) and the report says whose and why.
TEST(VelquaExportTest, ACoefficientThatCannotBeComputedIsLeftOutAndReported)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Gran", sex_female, ENTRY_NONE, ENTRY_NONE, 2018, 1, 1},
                                                {"Sire", sex_male, ENTRY_NONE, -1, 2019, 1, 1},
                                                {"Pup", sex_male, -2, -1, 2020, 1, 1}});
    EditAnimal(doc, e[0], [&](CEnt& a) { a.SetRefFieldVal(a_refanimal_father, e[2]); });
    ASSERT_EQ(FormatInbreedingToken(doc.Animals(), e[2], CStringArray()).Left(2), "!G");
    CVelquaRun run;
    ASSERT_TRUE(run.Run(doc, CExportVelquaSettings())) << run.report.Format().GetString();
    const std::vector<std::string> lines = Lines(run.Text(vf_dbw));
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find(" COI: |"), std::string::npos) << line;
    const CString report = run.report.Format();
    for (const char* name : {"Gran", "Sire", "Pup"})
        EXPECT_NE(
            report.Find(CString("'") + name + "': the inbreeding coefficient cannot be computed (Circularity detected"),
            -1)
            << report.GetString();
    EXPECT_EQ(run.report.GetWarningCount(), 3);
}

TEST(VelquaExportTest, AParentOutsideTheExportIsMinusOneAndItsBreedingNeedsTheOption)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = MakeFamily(doc);
    for (BOOL bMissing : {FALSE, TRUE}) {
        CVelquaRun run;
        CExportVelquaSettings s;
        s.m_bIncludeMissingParents = bMissing;
        ASSERT_TRUE(run.Run(doc, s, {e[1], e[2]})) << run.report.Format().GetString();
        EXPECT_EQ(Lines(run.Text(vf_dbw))[1], "1|Bob (the) Great|02/01/2020 COI: 0%|-1|0|||NCC R7||M|||");
        EXPECT_EQ(run.Text(vf_brw), bMissing ? "0|111\n111|-1|0|1\n" : "");
    }
}

TEST(VelquaExportTest, AnimalsWithoutSexAreCountedAndThoseWithoutANameLeftOut)
{
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"Kept", sex_male}, {"No sex"}, {"", sex_female}, {"Also no sex"}});
    CVelquaRun run;
    ASSERT_TRUE(run.Run(doc, CExportVelquaSettings()));
    EXPECT_EQ(run.outcome.nExported, 1);
    EXPECT_EQ(run.outcome.nIgnored, 2);
    EXPECT_NE(run.report.Format().Find("2 record(s) ignored because the sex was not set."), -1);
    EXPECT_EQ(Lines(run.Text(vf_dbw)).size(), 1u);
}

TEST(VelquaExportTest, EveryIndexOffsetSoughtStartsItsLine)
{
    CAnimalTestDoc doc;
    std::mt19937 rng(117);
    std::vector<SAnimal> herd;
    for (int i = 0; i < 300; ++i) {
        SAnimal a;
        a.name.Format("Herd %c%d \xC3\xA9t\xC3\xA9 (%d)", 'A' + static_cast<int>(rng() % 26), i, i % 7);
        a.sex = i % 2 ? sex_male : sex_female;
        a.year = 2000 + static_cast<int>(rng() % 3);
        a.month = 1 + static_cast<int>(rng() % 2);
        if (i >= 10) {
            a.father = -static_cast<int>(2 * (rng() % (i / 2)) + 2);  // an earlier male
            a.mother = rng() % 5 ? -static_cast<int>(2 * (rng() % (i / 2)) + 1) : ENTRY_NONE;
        }
        herd.push_back(a);
    }
    AddAnimals(doc, herd);
    for (BOOL bLinux : {TRUE, FALSE}) {
        CVelquaRun run;
        CExportVelquaSettings s;
        s.m_bLinux = bLinux;
        s.m_bIncludeMissingParents = TRUE;
        ASSERT_TRUE(run.Run(doc, s)) << run.report.Format().GetString();
        for (const auto& [index, data] : {std::pair{vf_ixw, vf_dbw}, std::pair{vf_bxw, vf_brw}}) {
            const std::string text = run.Text(data);
            const std::vector<std::string> lines = Lines(run.Text(index));
            EXPECT_GT(lines.size(), 100u);
            for (const std::string& line : lines) {
                const size_t bar = line.find('|');
                const size_t offset = std::stoul(line.substr(bar + 1));
                ASSERT_LT(offset, text.size());
                EXPECT_TRUE(offset == 0 || text[offset - 1] == '\n') << line;
                EXPECT_EQ(text.substr(offset, bar + 1), line.substr(0, bar + 1)) << line;
            }
        }
    }
}

TEST(VelquaExportTest, KeywordsKeepGroupsAndFoldAccentsAndCaseIntoOneKeyword)
{
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"Zo\xC3\xAB (Big Star)", sex_female}, {"ZOE", sex_male}, {"a&b", sex_male}});
    for (BOOL bFold : {TRUE, FALSE}) {
        CVelquaRun run;
        CExportVelquaSettings s;
        s.m_bRemoveDiacriticsFromKeywords = bFold;
        ASSERT_TRUE(run.Run(doc, s));
        const std::vector<std::string> k = Lines(run.Text(vf_kxw));
        ASSERT_EQ(k.size(), 3u) << run.Text(vf_kxw);
        EXPECT_EQ(k[0], "(big star)|2");
        EXPECT_EQ(k[1], bFold ? "ab|0" : "a&b|0");  // the filter only with the accents removed
        EXPECT_EQ(k[2], "zoe|1,2");                 // filed under the form met first
    }
}

TEST(VelquaExportTest, TheLineTemplateGivesTheFieldsLineAndAWrongFirstFieldFails)
{
    const CString line = CExportVelquaSettings::DefaultLineTemplate();
    EXPECT_EQ(line.GetLength(), 265);
    CAnimalTestDoc doc;
    const std::vector<int> e = MakeFamily(doc);
    // Parts that the fields would clean (a "|", a missing body) are left out here.
    for (int n : e)
        EditAnimal(doc, n, [](CEnt& a) {
            a.SetTextFieldVal(a_str_regbody, "NCC");
            a.SetTextFieldVal(a_str_regno, "R1");
        });
    CExportVelquaSettings s;
    CVelquaRun fields, expanded;
    ASSERT_TRUE(fields.Run(doc, s));
    s.m_bUseTextExpansion = TRUE;
    ASSERT_TRUE(expanded.Run(doc, s)) << expanded.report.Format().GetString();
    EXPECT_EQ(expanded.Text(vf_dbw), fields.Text(vf_dbw));

    s.m_strLineTemplate = "<Name>|<RecordID>|x|y|z|w";
    CVelquaRun wrong;
    EXPECT_FALSE(wrong.Run(doc, s));
    EXPECT_NE(
        wrong.report.Format().Find("Invalid record ID 'Amy' seen - probably you have an invalid custom string set"),
        -1);
}

// Step 9 of the line template: the record ID and the parents' IDs become record numbers when
// they are written as the entry numbers are; another writing of an exported parent fails. A line
// of fewer than six fields is written as the template made it, and only its index line has the
// record number.
TEST(VelquaExportTest, TheLineTemplatesIdsBecomeRecordNumbers)
{
    CAnimalTestDoc doc;
    MakeFamily(doc);  // in name order: Amy 0, Bob 1, Zed 2 (entries 1, 2, 0); Bob's parents are Zed and Amy
    const struct {
        const char* templ;
        const char* bobsLine;  // null: the export fails with the message
        const char* message;
    } cases[] = {
        {"<RecordID>|<Name>|x| <FatherRecordID> |<MotherRecordID>|w|v", "1|Bob (the) Great|x|2|0|w|v", nullptr},
        {"<RecordID>|<Name>|x|[e-1,,<FatherRecordID>]|9999|w", "1|Bob (the) Great|x|2|-1|w", nullptr},
        {"<RecordID>|<Name>", "2|Bob (the) Great", nullptr},
        {"<RecordID>|<Name>|x|<FatherRecordID>|<MotherRecordID>", "2|Bob (the) Great|x|0|1", nullptr},
        {"<RecordID>|<Name>|x|0<FatherRecordID>|<MotherRecordID>|w", nullptr, "Invalid sire ID '0"},
        {"<RecordID>|<Name>|x|<FatherRecordID>|0<MotherRecordID>|w", nullptr, "Invalid dam ID '0"},
        {" 0<RecordID>|<Name>", nullptr, "Invalid record ID '0"},
    };
    for (const auto& c : cases) {
        CExportVelquaSettings s;
        s.m_bUseTextExpansion = TRUE;
        s.m_strLineTemplate = c.templ;
        CVelquaRun run;
        const BOOL bDone = run.Run(doc, s);
        if (!c.bobsLine) {
            EXPECT_FALSE(bDone) << c.templ;
            EXPECT_NE(run.report.Format().Find(c.message), -1) << c.templ << ": " << run.report.Format().GetString();
            continue;
        }
        ASSERT_TRUE(bDone) << c.templ << ": " << run.report.Format().GetString();
        const std::vector<std::string> lines = Lines(run.Text(vf_dbw));
        ASSERT_EQ(lines.size(), 3u) << c.templ;
        EXPECT_EQ(lines[1], c.bobsLine) << c.templ;
        EXPECT_EQ(Lines(run.Text(vf_ixw))[1].substr(0, 2), "1|") << c.templ;
    }
}

TEST(VelquaExportTest, TheFilterKeepsWhatAWebServerTakes)
{
    CAnimalTestDoc doc;
    const int a = AddAnimal(doc, {"Ann", sex_female});
    EditAnimal(doc, a, [](CEnt& e) { e.SetTextFieldVal(a_strpath_picture2, "C:\\pics\\a&b <1>.jpg"); });
    CExportVelquaSettings s;
    s.m_nPictureNumber = 2;
    s.m_bUseUrlPrefix = TRUE;
    s.m_strUrlPrefix = "http://w.org/p?x=1&y=";
    CVelquaRun run;
    ASSERT_TRUE(run.Run(doc, s));
    EXPECT_EQ(Lines(run.Text(vf_dbw))[0], "0|Ann| COI: 0%|-1|-1|http://w.org/p?x=1y=ab 1.jpg||||F|||");
}

TEST(VelquaExportTest, SettingsReadOnlyTheirOwnFormsAndTheNamesComeFromTheFileName)
{
    CExportVelquaSettings s;
    s.m_strDbwFileName = "/srv/a.b/herd";
    s.m_nUrlMode = 2;
    s.m_bRemoveDiacriticsFromRecords = TRUE;
    CExportVelquaSettings t;
    t.FromString(s.ToString());
    EXPECT_EQ(t.ToString(), s.ToString());
    // Version "c" has no diacritics options: they keep their defaults.
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(s.ToString(), items));
    items[0] = "c";
    items.RemoveAt(22, 2);
    t.FromString(PackStringArray(items));
    EXPECT_EQ(t.m_nUrlMode, 2);
    EXPECT_FALSE(t.m_bRemoveDiacriticsFromRecords);
    EXPECT_TRUE(t.m_bRemoveDiacriticsFromKeywords);
    for (const auto& [item, value] : {std::pair{8, "3"}, std::pair{9, "0"}, std::pair{2, "x"}}) {
        ASSERT_TRUE(UnpackStringArray(s.ToString(), items));
        items[item] = value;
        t.FromString(PackStringArray(items));
        EXPECT_EQ(t.ToString(), CExportVelquaSettings().ToString()) << item;
    }

    CString names[vf_count];
    GetVelquaFileNames("/srv/a.b/herd", names);
    EXPECT_EQ(names[vf_ixw], "/srv/a.b/herd.ixw");
    GetVelquaFileNames("/srv/herd.DBW", names);
    EXPECT_EQ(names[vf_kxw], "/srv/herd.kxw");
}

// Where each replacement of a set keeps its note for the next start, while a test runs.
struct CNoteFolderScope {
    CNoteFolderScope() { CSaveFileSet::SetNoteFolder((TempFolder() + "/notes").c_str()); }
    ~CNoteFolderScope() { CSaveFileSet::SetNoteFolder(nullptr); }
};

std::vector<int> AllAnimals(CAnimalTestDoc& doc)
{
    std::vector<int> all;
    for (int e = doc.Animals().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
         e = doc.Animals().m_allocMap.FindNextEnt(e + 1))
        all.push_back(e);
    return all;
}

CExportVelquaSettings SetIn(const std::string& folder)
{
    CExportVelquaSettings s;
    s.m_bExportBreedings = TRUE;
    s.m_bExportKeywords = TRUE;
    s.m_strDbwFileName = (folder + "/herd.dbw").c_str();
    return s;
}

// Killed at any step, beside a person's files and through links: each file of the set is old or
// whole, and once the program has started again the five are all old or all new
// (tests/exchange/ExportFileChecks.h).
TEST(VelquaExportTest, EachFileIsOldOrWholeWhenKilledAndIsWrittenWhereALinkLeads)
{
    CAnimalTestDoc doc;
    MakeFamily(doc);
    const std::vector<int> all = AllAnimals(doc);
    const CNoteFolderScope notes;
    CString paths[vf_count];
    GetVelquaFileNames("herd.dbw", paths);
    std::vector<CString> names(std::begin(paths), std::end(paths));
    CheckExportFileSafety(
        names,
        [&](const CString& folder) {
            CImportReport report;
            return ExportVelquaFiles(doc.Animals(), all, SetIn(folder.GetString()), report);
        },
        [] { EXPECT_EQ(CSaveFileSet::RecoverNoted(), 0); });
}

struct CSetState {
    int nOld = 0, nNew = 0;
};

CSetState ReadSet(const std::string& folder, const std::vector<std::string>& fresh)
{
    CString names[vf_count];
    GetVelquaFileNames((folder + "/herd.dbw").c_str(), names);
    CSetState state;
    for (int i = 0; i < vf_count; ++i) {
        const std::string text = ReadFile(names[i].GetString());
        state.nOld += text == "old" ? 1 : 0;
        state.nNew += text == fresh[size_t(i)] ? 1 : 0;
    }
    return state;
}

void WriteOldSet(const std::string& folder)
{
    CString names[vf_count];
    GetVelquaFileNames((folder + "/herd.dbw").c_str(), names);
    for (const CString& name : names)
        std::ofstream(name.GetString(), std::ios::binary) << "old";
}

// Each write, sync, close and rename of the set's replacement failing in turn, as a failing disk
// and a full one report it: the folder holds the five old files or the five new ones, never some
// of each, nothing of the export's own is left, and the message says which the folder holds.
TEST(VelquaExportTest, AFailingDiskLeavesTheOldSetOrTheNewOneAndSaysWhich)
{
    CAnimalTestDoc doc;
    MakeFamily(doc);
    const std::vector<int> all = AllAnimals(doc);
    const std::string reference = TempFolder() + "/reference", dir = TempFolder() + "/failing";
    mkdir(reference.c_str(), 0700);
    mkdir(dir.c_str(), 0700);
    CImportReport written;
    ASSERT_TRUE(ExportVelquaFiles(doc.Animals(), all, SetIn(reference), written));
    CString refNames[vf_count];
    GetVelquaFileNames((reference + "/herd.dbw").c_str(), refNames);
    std::vector<std::string> fresh;
    for (const CString& name : refNames)
        fresh.push_back(ReadFile(name.GetString()));
    const struct {
        const char* what;
        int error;
    } disks[] = {{"a failing disk", EIO}, {"a full disk", ENOSPC}};
    for (const auto& d : disks) {
        int failed[6] = {};
        for (int k = 1;; ++k) {
            ASSERT_LT(k, 300) << d.what;
            WriteOldSet(dir);
            CImportReport report;
            BOOL bDone = FALSE;
            bool bFired = false;
            EFileOp op = EFileOp::read;
            {
                CFailingDisk disk(dir.c_str(), k, d.error, CFailingDisk::withCloses);
                bDone = ExportVelquaFiles(doc.Animals(), all, SetIn(dir), report);
                bFired = disk.Fired();
                op = disk.FailedOp();
            }
            const CSetState state = ReadSet(dir, fresh);
            const CString text = report.Format();
            EXPECT_TRUE(exportchecks::Hidden(dir.c_str()).empty()) << d.what << ", k = " << k;
            if (bDone) {
                EXPECT_EQ(state.nNew, vf_count) << d.what << ", k = " << k;
            } else {
                EXPECT_EQ(state.nOld, vf_count) << d.what << ", k = " << k << ": " << text.GetString();
                EXPECT_NE(text.Find(("The files in " + dir + " are as they were before the export.").c_str()), -1)
                    << text.GetString();
                EXPECT_EQ(text.Find("Nothing was kept"), -1) << text.GetString();
            }
            if (!bFired)
                break;
            ++failed[static_cast<int>(op)];
        }
        // Every kind of step failed somewhere: the five files' writes, syncs and closes, the
        // journal's, the renames of the old files and the new ones and the folder's syncs.
        EXPECT_GE(failed[static_cast<int>(EFileOp::write)], 6) << d.what;
        EXPECT_GE(failed[static_cast<int>(EFileOp::fsync)], 8) << d.what;
        EXPECT_GE(failed[static_cast<int>(EFileOp::close)], 6) << d.what;
        EXPECT_GE(failed[static_cast<int>(EFileOp::rename)], 11) << d.what;
    }
}

int g_nRenames = 0, g_nFailRenamesFrom = 0;
int FailRenamesFrom(EFileOp op, LPCTSTR)
{
    return op == EFileOp::rename && ++g_nRenames >= g_nFailRenamesFrom ? EIO : 0;
}

// When the old files cannot be put back either, the message says that the folder is mixed and
// when it will not be; the next start puts the old set back, and so does the next export before
// it writes the new one.
TEST(VelquaExportTest, ASetThatCannotBePutBackIsPutBackAtTheNextStartOrExport)
{
    CAnimalTestDoc doc;
    MakeFamily(doc);
    const std::vector<int> all = AllAnimals(doc);
    const CNoteFolderScope notes;
    const std::string dir = TempFolder() + "/stuck";
    mkdir(dir.c_str(), 0700);
    std::vector<std::string> fresh;
    for (const bool bStart : {true, false}) {
        WriteOldSet(dir);
        CImportReport report;
        g_nRenames = 0;
        g_nFailRenamesFrom = 9;  // the journal's, the five old files' second names, two new files
        const FileFaultHook previous = SetFileFaultHook(&FailRenamesFrom);
        EXPECT_FALSE(ExportVelquaFiles(doc.Animals(), all, SetIn(dir), report));
        SetFileFaultHook(previous);
        const CString text = report.Format();
        EXPECT_NE(text.Find(("The files in " + dir +
                             " are not all of one export: putting the earlier ones back failed. It is tried again "
                             "when the web database is next exported there and when the program next starts.")
                                .c_str()),
                  -1)
            << text.GetString();
        CString names[vf_count];
        GetVelquaFileNames((dir + "/herd.dbw").c_str(), names);
        int nOld = 0;
        for (const CString& name : names)
            nOld += ReadFile(name.GetString()) == "old" ? 1 : 0;
        EXPECT_EQ(nOld, vf_count - 2) << "two new files in place";
        if (bStart) {
            EXPECT_EQ(CSaveFileSet::RecoverNoted(), 0);
            EXPECT_EQ(ReadSet(dir, std::vector<std::string>(vf_count)).nOld, vf_count);
        } else {
            CImportReport again;
            EXPECT_TRUE(ExportVelquaFiles(doc.Animals(), all, SetIn(dir), again)) << again.Format().GetString();
            for (const CString& name : names)
                EXPECT_NE(ReadFile(name.GetString()), "old") << name.GetString();
            EXPECT_EQ(CSaveFileSet::RecoverNoted(), 0);
        }
        EXPECT_TRUE(exportchecks::Hidden(dir.c_str()).empty());
        EXPECT_TRUE(exportchecks::Hidden((TempFolder() + "/notes").c_str()).empty());
    }
}

namespace {
// An export killed when its second new file was about to take its name: the first file is new,
// the other four old, and the journal and the old files' second names are left.
void KilledExport(CAnimalTestDoc& doc, const std::vector<int>& all, const std::string& dir)
{
    ASSERT_TRUE(RunKilledAtRename("/.herd.ixw.pv-unsaved~", [&] {
        CImportReport report;
        ExportVelquaFiles(doc.Animals(), all, SetIn(dir), report);
    }));
    CSaveTempFile::ForgetLeftoverReadings();
}
}  // namespace

// The journal that a killed export left, damaged by one changed byte, or a file of the journal's
// name that is not the program's, never blocks the next export: the report names it, says what
// became of it and which earlier files the folder keeps, and the export writes all five files.
TEST(VelquaExportTest, ADamagedOrForeignJournalIsNamedAndTheExportGoesOn)
{
    CAnimalTestDoc doc;
    MakeFamily(doc);
    const std::vector<int> all = AllAnimals(doc);
    const struct {
        const char* what;
        bool bKilled;
        std::function<void(const std::string& journal)> change;
        std::vector<std::string> said;
    } cases[] = {
        {"a damaged journal",
         true,
         [](const std::string& j) {
             std::string text = ReadFile(j);
             text[text.size() / 2] ^= 1;
             std::ofstream(j, std::ios::binary) << text;
         },
         {"The journal .herd.dbw.pv-set in ", "is damaged, so it cannot tell whether a replacement there was cut short",
          "It has been moved aside as .herd.dbw.pv-set.damaged.", "kept earlier files there under these names:",
          "(the earlier herd.dbw)", "(the earlier herd.kxw)", "To go back to one of those earlier files, rename it"}},
        {"a person's file of that name",
         false,
         [](const std::string& j) { std::ofstream(j, std::ios::binary) << "my notes\n"; },
         {"The file .herd.dbw.pv-set in ", "is not one of ", "It has been left as it is, and ",
          "keeps its journal as .herd.dbw.pv-set-2 instead.", "No earlier files are kept there"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string dir = TempFolder() + "/journal" + std::to_string(n++);
        mkdir(dir.c_str(), 0700);
        WriteOldSet(dir);
        if (c.bKilled)
            KilledExport(doc, all, dir);
        const std::string journal = dir + "/.herd.dbw.pv-set";
        c.change(journal);
        CImportReport report;
        EXPECT_TRUE(ExportVelquaFiles(doc.Animals(), all, SetIn(dir), report)) << c.what;
        const CString text = report.Format();
        for (const std::string& said : c.said)
            EXPECT_NE(text.Find(said.c_str()), -1) << c.what << ": " << said << "\n" << text.GetString();
        EXPECT_EQ(text.Find("put back"), -1) << text.GetString();
        EXPECT_EQ(ReadSet(dir, std::vector<std::string>(vf_count)).nOld, 0) << c.what;
        // Once told, it is not in the way of the export after it.
        CImportReport again;
        EXPECT_TRUE(ExportVelquaFiles(doc.Animals(), all, SetIn(dir), again)) << c.what;
        EXPECT_EQ(again.GetWarningCount(), c.bKilled ? 0 : 1) << again.Format().GetString();
    }
}
