// Importing animals from text: matching on the unique name, clashes, links that point ahead
// in the file or to the record itself, stepping through records, tags, and the roll-back of
// everything on Cancel or damage.
#include "registers/RegTags.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"
#include "tests/support/ScopedTerms.h"

#include <gtest/gtest.h>

namespace {

const CString kName = Column(a_str_name);
const CString kFather = Column(a_refanimal_father, a_str_name);
const CString kMother = Column(a_refanimal_mother, a_str_name);
const CString kNotes = Column(g_strmulti_notes);
const CString kSexStatus = Column(x_sexandstatus);

int FatherOf(CAnimalTestDoc& doc, int n)
{
    return doc.Ent(n).GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
}

int MotherOf(CAnimalTestDoc& doc, int n)
{
    return doc.Ent(n).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
}

TEST(TextImportTest, AChildListedBeforeItsParentsLinksToThem)
{
    CAnimalTestDoc doc;
    CImportRun run;
    const std::string csv = "Name,Father,Mother,Notes\n"
                            "Kid,Sire,Dam,\"first line\nsecond line\"\n"
                            "Sire,,,\n"
                            "Grandkid,Kid,Dam,\n";
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kFather, kMother, kNotes}), csv)) << run.report.Format().GetString();
    // Dam never had a line of her own: she is made from the link's data after the pass.
    EXPECT_EQ(doc.Animals().GetEntCount(), 4);
    const int kid = FindAnimal(doc, "Kid"), sire = FindAnimal(doc, "Sire"), dam = FindAnimal(doc, "Dam");
    ASSERT_NE(kid, ENTRY_NONE);
    EXPECT_EQ(FatherOf(doc, kid), sire);
    EXPECT_EQ(MotherOf(doc, kid), dam);
    EXPECT_EQ(FatherOf(doc, FindAnimal(doc, "Grandkid")), kid);
    EXPECT_EQ(doc.Ent(kid).GetTextFieldVal(g_strmulti_notes), "first line\r\nsecond line");
    EXPECT_EQ(run.outcome.strCounts, ExpandTerms("4 ~animals~ added"));
}

TEST(TextImportTest, ALinkToTheRecordItselfIsCleared)
{
    CAnimalTestDoc doc;
    CImportRun run;
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kFather}), "Name,Father\nNarcissus,Narcissus\n"));
    const int n = FindAnimal(doc, "Narcissus");
    ASSERT_NE(n, ENTRY_NONE);
    EXPECT_EQ(FatherOf(doc, n), ENTRY_NONE);
    EXPECT_EQ(doc.Animals().GetEntCount(), 1);
}

// No sire or dam link makes an animal its own ancestor, whether the loop would run through the
// file alone, through animals of the database, through a dam or through a sire named by an
// external key: the link that would close it is left out and named with its line, in the
// program's own words; the other links stay. In the database (where a case has one) Son, whose
// pet name is Junior, is Dad's son.
TEST(TextImportTest, ALinkThatWouldCloseAPedigreeLoopIsLeftOutAndNamed)
{
    CScopedTerms terms;
    const CString fatherByPetName = Column(a_refanimal_father, a_str_petname, "0,,,t");
    const struct {
        const char* what;
        BOOL bDatabase;
        const CString& father;  // the sire's column
        const char* csv;
        const char* child;  // whose link is left out, the link and the parent, on the line
        EField link;
        const char* parent;
        int nLine;
        std::vector<std::pair<const char*, const char*>> kept;  // an animal and a parent it keeps
    } cases[] = {
        {"in the file",
         FALSE,
         kFather,
         "Alpha,Beta,\nBeta,Alpha,\n",
         "Alpha",
         a_refanimal_father,
         "Beta",
         2,
         {{"Beta", "Alpha"}}},
        {"through the database",
         TRUE,
         kFather,
         "Dad,Son,\nPup,Dad,\n",
         "Dad",
         a_refanimal_father,
         "Son",
         2,
         {{"Son", "Dad"}, {"Pup", "Dad"}}},
        {"through a dam",
         FALSE,
         kFather,
         "A,B,\nB,,C\nC,A,\n",
         "B",
         a_refanimal_mother,
         "C",
         3,
         {{"A", "B"}, {"C", "A"}}},
        {"by an external key",
         TRUE,
         fatherByPetName,
         "Dad,Junior,\nPup,,Dad\n",
         "Dad",
         a_refanimal_father,
         "Son",
         2,
         {{"Son", "Dad"}, {"Pup", "Dad"}}},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        if (c.bDatabase) {
            const int dad = AddAnimal(doc, {"Dad"});
            const int son = AddAnimal(doc, {"Son", sex_male, dad});
            EditAnimal(doc, son, [](CEnt& e) { e.SetTextFieldVal(a_str_petname, "Junior"); });
        }
        CImportRun run;
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, c.father, kMother}), std::string("Name,Father,Mother\n") + c.csv))
            << c.what << "\n"
            << run.report.Format().GetString();
        const int child = FindAnimal(doc, c.child);
        ASSERT_NE(child, ENTRY_NONE) << c.what;
        EXPECT_EQ(doc.Ent(child).GetRefOrDefault(c.link, ENTRY_NONE), ENTRY_NONE) << c.what;
        for (const auto& [animal, parent] : c.kept) {
            const int n = FindAnimal(doc, animal);
            ASSERT_NE(n, ENTRY_NONE) << c.what;
            EXPECT_TRUE(FatherOf(doc, n) == FindAnimal(doc, parent) || MotherOf(doc, n) == FindAnimal(doc, parent))
                << c.what << ": " << animal;
        }
        CString expected;
        expected.Format("animals.csv, line %d: Warning: %s would become its own ancestor through the %s link to %s; "
                        "that link was left out.",
                        c.nLine, c.child, doc.Animals().GetFieldLongLabel(c.link).GetString(), c.parent);
        EXPECT_NE(run.report.Format().Find(expected), -1) << c.what << "\n" << run.report.Format().GetString();
        EXPECT_EQ(run.report.GetWarningCount(), 1) << c.what;
    }
}

// The action chosen for a clash, against an existing record that has notes and a sire:
// the import gives a name, an empty notes text and no sire data.
TEST(TextImportTest, ClashActionsWriteOrKeepValues)
{
    struct Case {
        EImportResolve action;
        const char* notes;  // the import's notes text
        const char* expectedNotes;
        bool sireKept;
    };
    const Case cases[] = {
        {EImportResolve::Overwrite, "", "", false},
        {EImportResolve::Overwrite, "new", "new", false},
        {EImportResolve::MergePriorityImport, "", "old", true},
        {EImportResolve::MergePriorityImport, "new", "new", true},
        {EImportResolve::MergePriorityExisting, "new", "old", true},
        {EImportResolve::IgnoreImport, "new", "old", true},
    };
    for (const Case& c : cases) {
        CAnimalTestDoc doc;
        const int sire = AddAnimal(doc, {"Sire"});
        const int fred = AddAnimal(doc, {"Fred", sex_male, sire});
        EditAnimal(doc, fred, [](CEnt& e) { e.SetTextFieldVal(g_strmulti_notes, "old"); });
        CImportRun run;
        run.options.bAutomaticMode = FALSE;
        run.script.m_clashes.push_back({c.action, FALSE});
        run.script.m_steps = {Step(CImportStep::Add)};
        run.Run(doc, CsvLayout({kName, kNotes, kFather}), std::string("N,Notes,F\nFred,") + c.notes + ",\n");
        EXPECT_EQ(doc.Ent(fred).GetTextFieldVal(g_strmulti_notes), c.expectedNotes) << static_cast<int>(c.action);
        EXPECT_EQ(FatherOf(doc, fred) == sire, c.sireKept) << static_cast<int>(c.action);
        EXPECT_EQ(doc.Animals().GetEntCount(), 2);
    }
}

TEST(TextImportTest, AutomaticModeMergesWithPriorityToTheExistingData)
{
    CAnimalTestDoc doc;
    const int fred = AddAnimal(doc, {"Fred"});
    EditAnimal(doc, fred, [](CEnt& e) { e.SetTextFieldVal(g_strmulti_notes, "old"); });
    CImportRun run;
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kNotes, kSexStatus}), "N,Notes,S\nFRED,new,M\n"));
    EXPECT_EQ(doc.Ent(fred).GetTextFieldVal(g_strmulti_notes), "old");
    EXPECT_TRUE(doc.Ent(fred).GetBOOLFieldVal(a_flag_male));
    EXPECT_EQ(doc.Animals().GetEntCount(), 1);
    EXPECT_TRUE(run.script.m_clashMessages.empty());
}

// What an automatic merge leaves as the database has it is told apart from what the import gives
// alike: a record whose notes or sire the file gives otherwise is not "as the import gives them".
TEST(TextImportTest, RecordsLeftAsTheyWereAreToldApartFromThoseTheImportGivesOtherwise)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Max", sex_male}, {"Rex", sex_male}, {"Ann"}, {"Bea"}, {"Cid"}});
    EditAnimal(doc, e[2], [](CEnt& a) { a.SetTextFieldVal(g_strmulti_notes, "calm"); });
    EditAnimal(doc, e[3], [&](CEnt& a) { a.SetRefFieldVal(a_refanimal_father, e[0]); });
    EditAnimal(doc, e[4], [&](CEnt& a) { a.SetRefFieldVal(a_refanimal_father, e[0]); });
    CImportRun run;
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kNotes, kFather}), "N,Notes,Sire\nAnn,wild,\nBea,,Rex\nCid,,Max\n"))
        << run.report.Format().GetString();
    EXPECT_EQ(doc.Ent(e[2]).GetTextFieldVal(g_strmulti_notes), "calm");
    EXPECT_EQ(doc.Ent(e[3]).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), e[0]);
    const CString text = run.report.Format();
    EXPECT_NE(text.Find("1 record was in the database already as the import gives them, and left as they were."), -1)
        << text.GetString();
    EXPECT_NE(text.Find("2 records were in the database already and left as the database has them, though the "
                        "import gives them otherwise: the existing data has priority."),
              -1)
        << text.GetString();
    EXPECT_NE(text.Find("those it gives otherwise were left as the database has them"), -1) << text.GetString();
    EXPECT_EQ(run.report.GetSkipped(), 3);
}

TEST(TextImportTest, SameForAllAnswersEveryLaterClash)
{
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"A"}, {"B"}, {"C"}});
    CImportRun run;
    run.options.bAutomaticMode = FALSE;
    run.script.m_clashes.push_back({EImportResolve::Overwrite, TRUE});
    run.script.m_steps = {Step(CImportStep::Add), Step(CImportStep::Add), Step(CImportStep::Add)};
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kNotes}), "N,Notes\nA,1\nB,2\nC,3\n"));
    EXPECT_EQ(run.script.m_clashMessages.size(), 1u);
    EXPECT_EQ(doc.Ent(FindAnimal(doc, "C")).GetTextFieldVal(g_strmulti_notes), "3");
    EXPECT_EQ(run.outcome.strCounts, ExpandTerms("3 ~animals~ updated"));
}

// Each clash dialog opens on the choice last made with OK, Examine included; a cancelled dialog
// changes nothing of it.
TEST(TextImportTest, TheClashDialogOpensOnTheLastChoiceMadeWithOk)
{
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"A"}, {"B"}, {"C"}, {"D"}});
    CImportRun run;
    run.options.bAutomaticMode = FALSE;
    run.script.m_clashes = {{EImportResolve::Overwrite, FALSE},
                            {std::nullopt, FALSE},
                            {EImportResolve::Examine, FALSE},
                            {EImportResolve::Overwrite, FALSE}};
    // A added; B and C shown again after their clash (Cancel, Examine) and skipped; D added.
    run.script.m_steps = {Step(CImportStep::Add), Step(CImportStep::Add),  Step(CImportStep::Skip),
                          Step(CImportStep::Add), Step(CImportStep::Skip), Step(CImportStep::Add)};
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kNotes}), "N,Notes\nA,1\nB,2\nC,3\nD,4\n"))
        << run.report.Format().GetString();
    EXPECT_EQ(run.script.m_clashPresets,
              (std::vector<EImportResolve>{EImportResolve::Examine, EImportResolve::Overwrite,
                                           EImportResolve::Overwrite, EImportResolve::Examine}));
    EXPECT_EQ(doc.Ent(FindAnimal(doc, "D")).GetTextFieldVal(g_strmulti_notes), "4");
    EXPECT_TRUE(doc.Ent(FindAnimal(doc, "C")).IsFieldEmpty(g_strmulti_notes));
}

TEST(TextImportTest, StepsAddSkipEditAndAddRange)
{
    CAnimalTestDoc doc;
    CImportRun run;
    run.options.bAutomaticMode = FALSE;
    // Record 1 is skipped, record 2 has no name and is named by Edit Field, then Add Range
    // 5 to 3 is refused and 5 to the end reads records 3 and 4 past.
    run.script.m_steps = {Step(CImportStep::Skip),
                          Step(CImportStep::Add),
                          Step(CImportStep::EditField, 0, 0, "Named"),
                          Step(CImportStep::Add),
                          Step(CImportStep::AddRange, 5, 3),
                          Step(CImportStep::AddRange, 5, 0)};
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName}), "N\nOne\n\"\"\nThree\nFour\nFive\nSix\n"))
        << run.report.Format().GetString();
    EXPECT_EQ(FindAnimal(doc, "One"), ENTRY_NONE);
    EXPECT_NE(FindAnimal(doc, "Named"), ENTRY_NONE);
    EXPECT_EQ(FindAnimal(doc, "Three"), ENTRY_NONE);
    EXPECT_EQ(FindAnimal(doc, "Four"), ENTRY_NONE);
    EXPECT_NE(FindAnimal(doc, "Five"), ENTRY_NONE);
    EXPECT_NE(FindAnimal(doc, "Six"), ENTRY_NONE);
    ASSERT_GE(run.script.m_messages.size(), 2u);
    EXPECT_NE(run.script.m_messages[0].Find("not given"), -1);
    EXPECT_EQ(run.script.m_messages.back(), "Ending record number may not be less than the starting record number.");
}

TEST(TextImportTest, AddAllWarnsOfLargeImportsInManualMode)
{
    int threshold = 0, chunk = 0;
    GetAddAllThreshold(200, threshold, chunk);
    EXPECT_EQ(threshold, 50000);
    EXPECT_EQ(chunk, 25000);
    GetAddAllThreshold(0, threshold, chunk);  // unknown memory counts as 4096 MB
    EXPECT_EQ(threshold, 250000);

    CAnimalTestDoc doc;
    CImportRun run;
    run.options.bAutomaticMode = FALSE;
    run.options.nMemoryMegabytes = 200;
    run.script.m_steps = {Step(CImportStep::AddAll), Step(CImportStep::AddAll)};
    run.script.m_addAll = {FALSE, TRUE};
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName}), "N\nA\nB\n"));
    ASSERT_EQ(run.script.m_addAllWarnings.size(), 2u);
    EXPECT_NE(run.script.m_addAllWarnings[0].Find("say 50,000 or more"), -1);
    EXPECT_NE(run.script.m_addAllWarnings[0].Find("chunks of, say, 25,000 records"), -1);
    EXPECT_EQ(run.script.m_addAllWarnings[0].Find("should should"), -1);
    EXPECT_EQ(doc.Animals().GetEntCount(), 2);
}

TEST(TextImportTest, WaitTextsOfTheFinalStep)
{
    EXPECT_TRUE(GetImportWaitText(250).IsEmpty());
    EXPECT_EQ(GetImportWaitText(251), "This step may take a few seconds.");
    EXPECT_NE(GetImportWaitText(2001).Find("a lot of data"), -1);
    EXPECT_NE(GetImportWaitText(20001).Find("very large amount"), -1);
}

TEST(TextImportTest, CancelAndDamageLeaveDatabaseAndTagsAsBefore)
{
    auto prepare = [](CAnimalTestDoc& doc) {
        const int old = AddAnimal(doc, {"Old"});
        doc.Animals().UpdateEntTagBits(old, REG_TAG_INSERTED_BY_IMPORT, tagop_set, TRUE);
        return old;
    };
    {  // Cancel after one record was added, the old tag cleared on the way.
        CAnimalTestDoc doc;
        const int old = prepare(doc);
        CImportRun run;
        run.settings.m_bTagInserted = TRUE;
        run.options.bAutomaticMode = FALSE;
        run.script.m_clearTags = {EImportAnswer::Yes};
        run.script.m_steps = {Step(CImportStep::Add), Step(CImportStep::Cancel)};
        EXPECT_FALSE(run.Run(doc, CsvLayout({kName, kFather}), "N,F\nNew,Sire\nOther,\n"));
        EXPECT_EQ(doc.Animals().GetEntCount(), 1);
        EXPECT_EQ(doc.Animals().GetEntTagBits(old) & REG_TAG_INSERTED_BY_IMPORT, REG_TAG_INSERTED_BY_IMPORT);
        EXPECT_TRUE(run.lookups.m_added.empty());
    }
    {  // Cancel in the progress window of an automatic run, with two records added already.
        CAnimalTestDoc doc;
        const int old = prepare(doc);
        CImportRun run;
        run.settings.m_bTagInserted = TRUE;
        run.script.m_clearTags = {EImportAnswer::Yes};
        run.script.m_nCancelRunAt = 3;
        EXPECT_FALSE(run.Run(doc, CsvLayout({kName, kFather}), "N,F\nA,Sire\nB,\nC,\nD,\n"));
        EXPECT_EQ(run.script.m_runRecords, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(doc.Animals().GetEntCount(), 1);
        EXPECT_EQ(doc.Animals().GetEntTagBits(old) & REG_TAG_INSERTED_BY_IMPORT, REG_TAG_INSERTED_BY_IMPORT);
        EXPECT_TRUE(run.outcome.importedFields.empty());
    }
    {  // "Cancel the import entirely" on a field that does not decode.
        CAnimalTestDoc doc;
        prepare(doc);
        CImportRun run;
        run.options.bAutomaticMode = FALSE;
        run.script.m_steps = {Step(CImportStep::Add)};
        run.script.m_decodeChoices = {0};
        EXPECT_FALSE(run.Run(doc, CsvLayout({kName, Column(a_date_birth)}), "N,D\nA,1/1/2001\nB,notadate\n"));
        EXPECT_EQ(doc.Animals().GetEntCount(), 1);
        ASSERT_FALSE(run.script.m_messages.empty());
        EXPECT_NE(run.script.m_messages.back().Find("Unable to decode"), -1);
    }
    {  // A quoted field that is never closed: the message names its line; nothing kept.
        CAnimalTestDoc doc;
        const int old = prepare(doc);
        CImportRun run;
        run.settings.m_bTagInserted = TRUE;
        run.script.m_clearTags = {EImportAnswer::Yes};
        EXPECT_FALSE(run.Run(doc, CsvLayout({kName}), "N\nA\nB\n\"C\n"));
        EXPECT_EQ(doc.Animals().GetEntCount(), 1);
        EXPECT_NE(run.report.Format().Find("line 4"), -1) << run.report.Format().GetString();
        EXPECT_NE(doc.Animals().GetEntTagBits(old) & REG_TAG_INSERTED_BY_IMPORT, 0u);
    }
}

TEST(TextImportTest, TagsMarkWhatTheImportAddedOrChanged)
{
    CAnimalTestDoc doc;
    const int a = AddAnimal(doc, {"A"});
    CImportRun run;
    run.settings.m_bTagInserted = TRUE;
    run.options.bAutomaticMode = FALSE;
    run.script.m_clashes = {{EImportResolve::Overwrite, TRUE}};
    run.script.m_steps = {Step(CImportStep::AddAll)};
    run.options.bWarnBeforeAddAll = FALSE;
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kNotes}), "N,Notes\nA,changed\nB,new\n"));
    const int b = FindAnimal(doc, "B");
    EXPECT_EQ(doc.Animals().GetEntTagBits(b) & REG_TAGS_SYSTEM, REG_TAG_INSERTED_BY_IMPORT);
    EXPECT_EQ(doc.Animals().GetEntTagBits(a) & REG_TAGS_SYSTEM, 0u);  // changed, but only inserts are tagged

    CImportRun again;
    again.settings.m_bTagUpdated = TRUE;
    again.options.bAutomaticMode = FALSE;
    again.options.bWarnBeforeAddAll = FALSE;
    again.script.m_clashes = {{EImportResolve::Overwrite, TRUE}};
    again.script.m_steps = {Step(CImportStep::AddAll)};
    ASSERT_TRUE(again.Run(doc, CsvLayout({kName, kNotes}), "N,Notes\nA,again\n"));
    EXPECT_EQ(doc.Animals().GetEntTagBits(a) & REG_TAG_UPDATED_BY_IMPORT, REG_TAG_UPDATED_BY_IMPORT);
}

// An import of nothing is refused with the program's message; one whose records are all in the
// database already is no fault, and says that it holds nothing new.
TEST(TextImportTest, AnImportThatBringsNothingSaysSo)
{
    CAnimalTestDoc doc;
    AddAnimal(doc, {"A"});
    CImportRun run;
    EXPECT_FALSE(run.Run(doc, CsvLayout({kName}), "N\n"));
    EXPECT_NE(run.report.Format().Find("No data was imported."), -1);
    EXPECT_TRUE(run.Run(doc, CsvLayout({kName}), "N\nA\n"));  // no different to the existing record
    EXPECT_EQ(run.report.GetErrorCount(), 0) << run.report.Format().GetString();
    EXPECT_NE(run.report.Format().Find("Warning: The import holds nothing new: each record it gives is in the "
                                       "database already as it gives it."),
              -1)
        << run.report.Format().GetString();
    EXPECT_EQ(doc.Animals().GetEntCount(), 1);
}

// A layout with a column the import cannot fill is refused before anything is read, and a link
// of the linked record ("Sire: Sire") is named, so that the user knows what to take out.
TEST(TextImportTest, AColumnTheRegisterDoesNotImportRefusesTheLayout)
{
    const struct {
        CString column;
        const char* csv;
        EField link, linkOfLinked;  // the column's link and the linked record's link it names, or none
    } cases[] = {
        {Column(g_date_created), "N,D\nA,1/1/2000\n", FIELD_NONE, FIELD_NONE},
        {Column(a_refanimal_father, a_refanimal_father), "N,F,FF\nKid,Dad,Grandad\n", a_refanimal_father,
         a_refanimal_father},
        {Column(a_refanimal_mother, a_refcontact_breeder), "N,F,MB\nKid,Dad,Ann Hay\n", a_refanimal_mother,
         a_refcontact_breeder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        CAnimalTestDoc doc;
        CImportRun run;
        run.settings.m_strLayoutName = "Old Columns";
        const CImportTextFileLayout layout =
            c.link ? CsvLayout({kName, kFather, c.column}) : CsvLayout({kName, c.column});
        EXPECT_FALSE(run.Run(doc, layout, c.csv));
        EXPECT_EQ(doc.Animals().GetEntCount(), 0);
        const CString text = run.report.Format();
        EXPECT_NE(text.Find("Invalid import format 'Old Columns'"), -1) << text.GetString();
        if (c.link) {
            const CString named = doc.Animals().GetFieldLongLabel(c.link) + ": " +
                                  doc.Animals().GetFieldLongLabel(c.linkOfLinked) + " column cannot be read";
            EXPECT_NE(text.Find(named), -1) << text.GetString();
        }
    }
}

TEST(TextImportTest, TitledNamesSplitIntoTitlesAndName)
{
    struct Case {
        const char* text;
        const char* full;
        const char* shortTitle;
        const char* name;
    };
    const Case cases[] = {
        {"CH Fred", "Champion", "CH", "Fred"},
        {"Ch. Fred", "Champion", "Ch", "Fred"},           // found in the second try, without the dot
        {"GR CH Rex", "Grand Champion", "GR CH", "Rex"},  // the longest leading title wins
        {"CH", "", "", "CH"},                             // a single word is always the name
    };
    for (const Case& c : cases) {
        CAnimalTestDoc doc;
        CImportRun run;
        ASSERT_TRUE(run.Run(doc, CsvLayout({Column(x_titledanimal)}), std::string("T\n") + c.text + "\n")) << c.text;
        const int n = FindAnimal(doc, c.name);
        ASSERT_NE(n, ENTRY_NONE) << c.text;
        EXPECT_EQ(doc.Ent(n).GetTextFieldVal(a_str_title_full), c.full) << c.text;
        EXPECT_EQ(doc.Ent(n).GetTextFieldVal(a_str_title_short), c.shortTitle) << c.text;
    }
}

// The sex and status letters: the sexes in the species' own letters (the program's terms: a boar
// is "B", a sow "S"), else M and F; a second "N" is a neutered animal.
TEST(TextImportTest, SexAndStatusLetters)
{
    const struct {
        const char* name;
        int sex;
        BOOL bEntire;
    } expected[] = {{"A", sex_male, FALSE},  {"B", sex_unknown, TRUE}, {"C", sex_female, TRUE},
                    {"D", sex_male, TRUE},   {"E", sex_female, TRUE},  {"F", sex_male, FALSE},
                    {"G", sex_female, TRUE}, {"H", sex_female, FALSE}};
    CAnimalTestDoc doc;
    CImportRun run;
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kSexStatus}), "N,S\nA,mn\nB,X\nC,F\nD,B\nE,s\nF,Bn\nG,Sow\nH,SN\n"));
    for (const auto& c : expected) {
        CAnimalEnt& a = doc.Ent(FindAnimal(doc, c.name));
        EXPECT_EQ(a.GetSex(), c.sex) << c.name;
        EXPECT_EQ(a.GetBOOLFieldVal(a_flag_entire), c.bEntire) << c.name;
    }
}

TEST(TextImportTest, NewTitlesReachTheTitleDatabaseOnlyForKeptRecords)
{
    {
        CAnimalTestDoc doc;
        CImportRun run;
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(a_str_title_short)}), "N,T\nA,BIS\n"));
        ASSERT_EQ(run.lookups.m_added.size(), 1u);
        EXPECT_EQ(run.lookups.m_added[0], (std::vector<CString>{"BIS", "BIS", "Default"}));
        // The record keeps the title as given; the title database gets both parts.
        EXPECT_EQ(doc.Ent(FindAnimal(doc, "A")).GetTextFieldVal(a_str_title_full), "");
    }
    {  // A known short title fills the full title and style, and adds nothing.
        CAnimalTestDoc doc;
        CImportRun run;
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(a_str_title_short)}), "N,T\nA,CH\n"));
        EXPECT_TRUE(run.lookups.m_added.empty());
        EXPECT_EQ(doc.Ent(FindAnimal(doc, "A")).GetTextFieldVal(a_str_title_full), "Champion");
    }
    {  // The record is skipped and the import cancelled: nothing reaches the title database.
        CAnimalTestDoc doc;
        CImportRun run;
        run.options.bAutomaticMode = FALSE;
        run.script.m_steps = {Step(CImportStep::Add), Step(CImportStep::Cancel)};
        EXPECT_FALSE(run.Run(doc, CsvLayout({kName, Column(a_str_title_short)}), "N,T\nA,BIS\nB,X\n"));
        EXPECT_TRUE(run.lookups.m_added.empty());
    }
}

TEST(TextImportTest, RegisteringBodyFromTheRegistrationNumber)
{
    for (BOOL bDetect : {TRUE, FALSE}) {
        CAnimalTestDoc doc;
        CImportRun run;
        run.settings.m_bAutoDetectRegistry = bDetect;
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(a_str_regno)}), "N,R\nA,acba 12345\n"));
        CAnimalEnt& a = doc.Ent(FindAnimal(doc, "A"));
        EXPECT_EQ(a.GetTextFieldVal(a_str_regno), bDetect ? "12345" : "acba 12345");
        EXPECT_EQ(a.GetTextFieldVal(a_str_regbody), bDetect ? "ACBA" : "");
    }
}

// The breed of an animal whose file names only a colour or variety comes through the lookup
// table; a breed named fills the entry's other fields the file leaves empty.
TEST(TextImportTest, BreedFieldsCompletedFromTheBreedDatabaseAndLookupTable)
{
    struct Case {
        const char* header;
        std::vector<CString> columns;
        const char* row;
        const char* full;
        const char* shortBreed;
        const char* group;
        const char* colour;
        const char* variety;
    };
    const CString colour = Column(a_str_breeddb_coatcolour), variety = Column(a_str_breeddb_var);
    const Case cases[] = {
        // The colour becomes the variety too, and the table turns it into a full breed.
        {"N,C", {kName, colour}, "A,black", "Self Black", "SB", "Selfs", "black", "black"},
        // The variety is not in the table; the colour is, and differs from it.
        {"N,C,V", {kName, colour, variety}, "A,red,Dutch", "Dutch Red", "DR", "Marked", "red", "Dutch"},
        // The table names a breed the database lacks: nothing is filled in.
        {"N,C", {kName, colour}, "A,blue", "", "", "", "blue", "blue"},
        // A short breed given: the table is not consulted, its entry fills the rest (the
        // variety is then the animal's own, worked out from its breed).
        {"N,S,C",
         {kName, Column(a_str_breeddb_short), colour},
         "A,DR,black",
         "Dutch Red",
         "DR",
         "Marked",
         "black",
         "Dutch Red"},
        // A full breed the database does not know stays as given.
        {"N,F", {kName, Column(a_str_breeddb_full)}, "A,Rex", "Rex", "", "", "", "Rex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CAnimalTestDoc doc;
        CImportRun run;
        run.settings.m_strLookupTableFile = "colours.txt";
        run.lookups.m_table = {
            {"colours.txt|black", "Self Black"}, {"colours.txt|red", "Dutch Red"}, {"colours.txt|blue", "Blue Roan"}};
        CImportTextFileLayout layout = CsvLayout({});
        for (const CString& column : c.columns)
            layout.m_columns.Add(column);
        ASSERT_TRUE(run.Run(doc, layout, std::string(c.header) + "\n" + c.row + "\n"));
        CAnimalEnt& a = doc.Ent(FindAnimal(doc, "A"));
        EXPECT_EQ(a.GetTextFieldVal(a_str_breeddb_full), c.full);
        EXPECT_EQ(a.GetTextFieldVal(a_str_breeddb_short), c.shortBreed);
        EXPECT_EQ(a.GetTextFieldVal(a_str_breeddb_group), c.group);
        EXPECT_EQ(a.GetTextFieldVal(a_str_breeddb_coatcolour), c.colour);
        EXPECT_EQ(a.GetTextFieldVal(a_str_breeddb_var), c.variety);
    }
}

TEST(TextImportTest, DamagedCopiesImportOrStopNamingTheLineChangingNothing)
{
    const std::string csv = "Name,Father,Notes\nKid,Sire,\"two\nlines\"\nSire,,\"say \"\"hi\"\"\"\n";
    CImportTextFileLayout fixedLayout;
    fixedLayout.m_bDelimited = 0;
    fixedLayout.m_bIgnoreHeaderLine = FALSE;
    fixedLayout.m_columns.Add(Column(a_str_name, FIELD_NONE, "", 10, 1));
    fixedLayout.m_columns.Add(Column(a_refanimal_father, a_str_name, "", 10, 11));
    const std::string fixed = "Kid       Sire      \r\nSire                \r\n";
    for (const auto& [text, layout] :
         {std::pair{csv, CsvLayout({kName, kFather, kNotes})}, std::pair{fixed, fixedLayout}}) {
        int nKept = 0, nStopped = 0;
        RunOnDamagedCopies(BytesOf(text), [&, &layout = layout](const BYTE* p, size_t n) {
            CAnimalTestDoc doc;
            CImportRun run;
            const BOOL bKept = run.Run(doc, layout, p, n);
            if (bKept) {
                ++nKept;
                return;
            }
            ++nStopped;
            EXPECT_EQ(doc.Animals().GetEntCount(), 0);
            if (run.report.GetErrorCount() && run.report.Format().Find("No data was imported") < 0) {
                EXPECT_NE(run.report.Format().Find("line "), -1) << run.report.Format().GetString();
            }
        });
        EXPECT_GT(nKept, 0);
        EXPECT_GT(nStopped, 0);
    }
}

// A record the import adds and then links to through a link that makes its new records of a
// kind (a sire a boar, a breeder a breeder) has that kind, as it would have had the link come
// first: whether its own line is before or after the link, or a link of another kind made it. An
// empty sex cell gives nothing, so the link's kind applies; a sex the file gives is kept, and a
// sow named as a sire is named in the report with the line of the link. A record that was in
// the database before is left as it was.
TEST(TextImportTest, ARecordTheImportAddsTakesTheKindOfTheLinksToIt)
{
    CScopedTerms terms;
    const CString breeder = Column(a_refcontact_breeder, x_fullcontactname);
    const CString owner = Column(a_refcontact_owner, x_fullcontactname);
    const struct {
        BOOL bSexColumn;
        const char* csv;  // name, (sex,) sire, breeder, owner
        const char* sire;
        int sex;
        const char* kept;  // the report's line, none when nothing was kept against a link
    } cases[] = {
        {FALSE, "Rex,,,Ann Hay\nKit,Rex,Ann Hay,\n", "Rex", sex_male, nullptr},   // the sire's line first
        {FALSE, "Kit,Rex,Ann Hay,\nRex,,,Ann Hay\n", "Rex", sex_male, nullptr},   // the sire's line after
        {FALSE, "Kit,Old,Ann Hay,\n", "Old", sex_unknown, nullptr},               // in the database before
        {TRUE, "Rex,,,,Ann Hay\nKit,,Rex,Ann Hay,\n", "Rex", sex_male, nullptr},  // an empty sex cell
        {TRUE, "Kit,,Rex,Ann Hay,\nRex,,,,Ann Hay\n", "Rex", sex_male, nullptr},
        {TRUE, "Rex,B,,,Ann Hay\nKit,,Rex,Ann Hay,\n", "Rex", sex_male, nullptr},
        {TRUE, "Rex,S,,Ann Hay,\nKit,,Rex,Ann Hay,\n", "Rex", sex_female, "animals.csv, line 2: Warning: Rex is named"},
        {TRUE, "Kit,,Rex,Ann Hay,\nRex,S,,Ann Hay,\n", "Rex", sex_female, "animals.csv, line 1: Warning: Rex is named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        CContactTestDoc doc;
        AddAnimals(doc, {{"Old"}});
        CImportRun run;
        const CImportTextFileLayout layout = c.bSexColumn
                                                 ? CsvLayout({kName, kSexStatus, kFather, breeder, owner}, FALSE)
                                                 : CsvLayout({kName, kFather, breeder, owner}, FALSE);
        ASSERT_TRUE(run.Run(doc, layout, c.csv)) << run.report.Format().GetString();
        EXPECT_EQ(static_cast<CAnimalEnt*>(doc.Animals().GetEnt(FindNamedAnimal(doc, c.sire)))->GetSex(), c.sex);
        ASSERT_EQ(doc.Contacts().GetEntCount(), 1);
        EXPECT_TRUE(doc.Contact(doc.Contacts().m_allocMap.FindNextEnt(0)).GetBOOLFieldVal(c_flag_breeder));
        const CString text = run.report.Format();
        if (c.kept) {
            const CString expected =
                CString(c.kept) + " as the " + doc.Animals().GetFieldLongLabel(a_refanimal_father) +
                " of Kit, though the import gives its " + doc.Animals().GetFieldLongLabel(a_flag_male) + " as " +
                ExpandTerms("~FemaleAnimal~") + "; that was kept.";
            EXPECT_NE(text.Find(expected), -1) << text.GetString();
        }
        EXPECT_EQ(run.report.GetWarningCount(), c.kept ? 1 : 0) << text.GetString();
    }
}

// A record named as a sire on a line before its own has its sex from its first store, so that it
// is not stored a second time for it; one named after its own line is stored again. A sex given
// so for a link that does not come after all (it would close a loop) is taken back, and so is one
// of a record named as a sire and as a dam, which has no sex to take and is not stored again when
// it had none.
TEST(TextImportTest, ASexKnownAtTheFirstStoreIsGivenThenAndTakenBackWhenItsLinkDoesNotCome)
{
    const struct {
        const char* csv;  // name, sire, dam
        std::vector<std::pair<const char*, int>> sexes;
        int nStores;  // records added or stored by the import
    } cases[] = {
        {"Kid,Dad,\nDad,,\n", {{"Kid", sex_unknown}, {"Dad", sex_male}}, 3},  // Kid, Dad, Kid's link
        {"Dad,,\nKid,Dad,\n", {{"Kid", sex_unknown}, {"Dad", sex_male}}, 3},  // Dad, Kid, Dad's sex
        {"Alpha,Beta,\nBeta,Alpha,\n", {{"Alpha", sex_male}, {"Beta", sex_unknown}}, 4},
        {"Pat,,\nKid,Pat,Pat\n", {{"Pat", sex_unknown}}, 2},         // Pat, Kid
        {"Kid,Pat,\nPat,,\nKit,,Pat\n", {{"Pat", sex_unknown}}, 5},  // and Kid's link, Pat's sex
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        CAnimalTestDoc doc;
        CImportRun run;
        const int before = doc.Animals().GetChangeCounter();
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, kFather, kMother}, FALSE), c.csv))
            << run.report.Format().GetString();
        EXPECT_EQ(doc.Animals().GetChangeCounter() - before, c.nStores);
        for (const auto& [name, sex] : c.sexes)
            EXPECT_EQ(doc.Ent(FindAnimal(doc, name)).GetSex(), sex) << name;
    }
}

// Every value a field cannot hold, whatever the field's kind, is named in the report with the
// file, the line, the field and the text, counted, and left out; the rest of its record comes
// in. Automatic mode asks nothing.
TEST(TextImportTest, EveryValueAFieldCannotHoldIsNamedWithItsLineAndCounted)
{
    CScopedTerms terms;
    const struct {
        CString column;
        EField link, field;
        const char* text;
    } cases[] = {
        {Column(a_flag_male, FIELD_NONE, "sow,s,0:boar,b,1"), FIELD_NONE, a_flag_male, "X"},
        {Column(a_flag_entire), FIELD_NONE, a_flag_entire, "maybe"},
        {Column(a_flag_inbreedinglock, FIELD_NONE, "no:yes"), FIELD_NONE, a_flag_inbreedinglock, "perhaps"},
        {Column(a_date_birth), FIELD_NONE, a_date_birth, "soon"},
        {Column(a_currency_saleprice), FIELD_NONE, a_currency_saleprice, "a lot"},
        {Column(g_int_u1), FIELD_NONE, g_int_u1, "many"},
        {Column(g_int_u1), FIELD_NONE, g_int_u1, "99999999999"},  // more than the field holds
        {Column(a_refanimal_father, a_date_birth), a_refanimal_father, a_date_birth, "long ago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CAnimalTestDoc doc;
        CImportRun run;
        CImportTextFileLayout layout = CsvLayout({kName, kFather, c.column});
        ASSERT_TRUE(run.Run(doc, layout, std::string("N,F,V\nFirst,,\nKid,Dad,") + c.text + "\n"))
            << run.report.Format().GetString();
        EXPECT_NE(FindAnimal(doc, "Kid"), ENTRY_NONE);
        EXPECT_EQ(FatherOf(doc, FindAnimal(doc, "Kid")), FindAnimal(doc, "Dad"));
        const CString label =
            c.link ? doc.Animals().GetFieldLongLabel(c.link) + " " + doc.Animals().GetFieldLongLabel(c.field)
                   : doc.Animals().GetFieldLongLabel(c.field);
        const CString text = run.report.Format();
        CString expected;
        expected.Format("animals.csv, line 3: Warning: The %s field cannot hold \"%s\"; it was left out.\n",
                        label.GetString(), c.text);
        EXPECT_NE(text.Find(expected), -1) << text.GetString();
        EXPECT_NE(text.Find("1 value that could not be read was left out."), -1) << text.GetString();
        EXPECT_EQ(run.report.GetValuesLeftOut(), 1);
        EXPECT_TRUE(run.script.m_messages.empty());
    }
}

// In manual mode the question comes as before; a value the user leaves out unseen ("Ignore
// this field") is named and counted, one the user looks at in its record is not.
TEST(TextImportTest, AValueLeftOutUnseenInManualModeIsNamed)
{
    CAnimalTestDoc doc;
    CImportRun run;
    run.options.bAutomaticMode = FALSE;
    run.options.bWarnBeforeAddAll = FALSE;
    // A is looked at and added, B added, then Add All, in which C's date is left out.
    run.script.m_steps = {Step(CImportStep::Add), Step(CImportStep::AddAll)};
    run.script.m_decodeChoices = {1, 2};
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(a_date_birth)}), "N,D\nA,soon\nB,\nC,later\n"))
        << run.report.Format().GetString();
    EXPECT_EQ(run.script.m_decodeRunning, (std::vector<BOOL>{FALSE, TRUE}));
    const CString text = run.report.Format();
    EXPECT_EQ(text.Find("\"soon\""), -1) << text.GetString();
    EXPECT_NE(text.Find("animals.csv, line 4: Warning: The " + doc.Animals().GetFieldLongLabel(a_date_birth) +
                        " field cannot hold \"later\"; it was left out."),
              -1)
        << text.GetString();
    EXPECT_EQ(run.report.GetValuesLeftOut(), 1);
    EXPECT_EQ(doc.Animals().GetEntCount(), 3);
}

// A sex reads through every sex field as the sex column reads it: the field's own words, the
// terms' words and letters, Male and Female, M and F, whatever the case; a species whose female
// letter is M keeps it.
TEST(TextImportTest, SexesReadThroughEverySexField)
{
    const CString sex = Column(a_flag_male, FIELD_NONE, "sow,s,0:boar,b,1");
    const CString sireSex = Column(a_refanimal_father, a_flag_male, "sow,s,0:boar,b,1");
    const CString damSex = Column(a_refanimal_mother, a_flag_male, "sow,s,0:boar,b,1");
    const struct {
        const char* text;
        int sex;
        const char* male;  // the species' letters; none: the program's own
        const char* female;
    } cases[] = {
        {"M", sex_male, nullptr, nullptr},    {"f", sex_female, nullptr, nullptr},
        {"Male", sex_male, nullptr, nullptr}, {"FEMALE", sex_female, nullptr, nullptr},
        {"B", sex_male, nullptr, nullptr},    {"s", sex_female, nullptr, nullptr},
        {"Boar", sex_male, nullptr, nullptr}, {"Sow", sex_female, nullptr, nullptr},
        {"M", sex_female, "S", "M"},          {"Stallion", sex_male, "S", "M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.male ? " (S and M)" : ""));
        CScopedTerms terms;
        if (c.male) {
            AddTerm("MaleAnimal", "Stallion");
            AddTerm("MaleAnimalLetter", c.male);
            AddTerm("FemaleAnimal", "Mare");
            AddTerm("FemaleAnimalLetter", c.female);
        }
        CAnimalTestDoc doc;
        CImportRun run;
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, sex, kFather, sireSex, kMother, damSex}),
                            "N,S,F,FS,M,MS\nKit," + std::string(c.text) + ",Dad," + c.text + ",Mum," + c.text + "\n"))
            << run.report.Format().GetString();
        EXPECT_EQ(run.report.GetValuesLeftOut(), 0) << run.report.Format().GetString();
        for (const char* name : {"Kit", "Dad", "Mum"}) {
            const int n = FindAnimal(doc, name);
            ASSERT_NE(n, ENTRY_NONE) << name;
            // Dad and Mum keep the sex their columns give them, whatever their links would make them.
            EXPECT_EQ(doc.Ent(n).GetSex(), c.sex) << name;
        }
    }
}

// A line break inside a quoted value, LF as the text export writes it or CR LF, comes in as the
// CR LF that ends the lines of the program's texts (here in a name and in the name of a dam), so
// that the name the program exported finds its animal again.
TEST(TextImportTest, ALineBreakInsideAValueComesInAsCrLf)
{
    for (const char* lineEnd : {"\n", "\r\n"}) {
        CAnimalTestDoc doc;
        CImportRun run;
        const std::string csv = std::string("\"Line") + lineEnd + "Break\",\r\nKit,\"Line" + lineEnd + "Break\"\r\n";
        ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(a_refanimal_mother, a_str_name)}, FALSE), csv));
        const int dam = FindAnimal(doc, "Line\r\nBreak");
        ASSERT_NE(dam, ENTRY_NONE) << run.report.Format().GetString();
        EXPECT_EQ(doc.Animals().GetEntCount(), 2);
        EXPECT_EQ(MotherOf(doc, FindAnimal(doc, "Kit")), dam);
    }
}

}  // namespace
