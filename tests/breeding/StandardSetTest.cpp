// Making the breed and title data files from the standard sets: a fresh data folder, the
// choice of options, giving up, reading damaged sets, and adding more standard entries later.
#include "platform/base/FileSystem.h"

#include "foundation/ProgressDisplay.h"

#include "registers/Reg.h"

#include "breeding/BreedEnt.h"
#include "breeding/LookupStandardSet.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/support/GuardedFifo.h"
#include "tests/support/RecordingProgress.h"

#include <sys/stat.h>

namespace {
// Takes the making of the breed and title data files from start to end: entries are decoded from a
// standard set, grouped into options, chosen, added to a database and saved in the data folder.
// CScriptedChooser and CMessageBoxScript answer for the user, so a test lays out the answers
// before the call that may ask and afterwards counts the questions. GetBreedDatabase and
// GetTitleDatabase reach shared databases; a later start is therefore played by
// DeleteBreedDatabase followed by EnsureBreedDatabaseOpen. Tests of decoding alone build their own
// set from a text. CountUserDefined tells entries marked as the user's from standard ones.
int CountUserDefined(CLookupDoc& doc)
{
    CReg& reg = *doc.GetLookupReg();
    int n = 0;
    // FindNextEnt gives the first used number from its argument on and ENTRY_NONE when there is
    // none, so the search goes on from e + 1; passing e would find the same entry for ever.
    for (int e = reg.m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        n += reg.GetEnt(e)->GetBOOLOrDefault(l_flag_user, FALSE) ? 1 : 0;
    return n;
}
}  // namespace

using StandardSetTest = LookupTest;

TEST_F(StandardSetTest, FreshDataFolderGetsTheStandardBreedsAndTitles)
{
    CMessageBoxScript script;
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();

    ASSERT_TRUE(FileExists(DataPath("cavybreeds.dat")));
    ASSERT_TRUE(FileExists(DataPath("cavytitles.dat")));
    CBreedDoc& breeds = *GetBreedDatabase();
    EXPECT_EQ(GetBreedStandardSet().GetEntCount(), breeds.GetLookupReg()->GetEntCount());
    // The count is checked against the set and against the plain number 17, so a set that loses
    // entries fails here even though the database still agrees with it.
    EXPECT_EQ(17, breeds.GetLookupReg()->GetEntCount());
    EXPECT_EQ(0, CountUserDefined(breeds));
    EXPECT_FALSE(breeds.IsModified());
    EXPECT_EQ(CString("Standard"), breeds.GetStandardSetName());
    // The set's list values went to the user lists; the entries' values to the value sets.
    CStringArray eyes;
    breeds.GetDropDownValues(a_str_breeddb_eyecolour, eyes, FALSE);
    EXPECT_GE(eyes.GetSize(), 2);
    EXPECT_GT(breeds.GetUserList(a_str_breeddb_coatcolour).GetSize(), 0);
    // Lookups go through the key indexes the kind made.
    EXPECT_LT(breeds.FindEntByKeyText(a_str_breeddb_full, "self black"), ENTRY_NONE);
    EXPECT_EQ(2, GetTitleDatabase()->GetLookupReg()->GetEntCount());
    // What is streamed after the macro is evaluated only when the check fails, so GetAsked()[0] is
    // not reached with an empty list.
    EXPECT_TRUE(script.GetAsked().empty()) << script.GetAsked()[0].text.GetString();

    // The next start opens the files without asking anything.
    DeleteBreedDatabase();
    // No answers are laid out: if this open went back to the standard set instead of the file, the
    // chooser would count a question.
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EXPECT_EQ(17, GetBreedDatabase()->GetLookupReg()->GetEntCount());
    EXPECT_EQ(0, chooser.m_nSeveralAsked);
    EXPECT_LT(GetBreedDatabase()->FindEntByKeyText(a_str_breeddb_short, "HIMI SEAL"), ENTRY_NONE);
}

TEST_F(StandardSetTest, ChosenOptionsOnly)
{
    CScriptedChooser chooser;
    CLookupStandardSet& set = GetBreedStandardSet();
    CBreedDoc probe;
    // The set is decoded and its options are built before the database is opened, because the
    // chooser answers with positions in the option list and these are looked up by name here.
    ASSERT_TRUE(probe.DecodeStandardSet(set));
    set.BuildOptions();
    const int self = FindStringInArray(set.GetOptionNames(), "Self", TRUE);
    const int dutch = FindStringInArray(set.GetOptionNames(), "Dutch", TRUE);
    // A name that is not found gives a negative position, which would be used as an index into
    // m_items below.
    ASSERT_GE(self, 0);
    chooser.m_options.push_back({self, dutch});

    EnsureBreedDatabaseOpen();
    EXPECT_EQ(1, chooser.m_nSeveralAsked);
    EXPECT_EQ(CString("Select Options - Breed Database"), chooser.m_strCaption);
    EXPECT_EQ(CString("Self (3)"), chooser.m_items[self]);
    // Self brings 3 entries, the number in its caption, and Dutch the other 2.
    EXPECT_EQ(5, GetBreedDatabase()->GetLookupReg()->GetEntCount());
}

TEST_F(StandardSetTest, GivingUpLeavesAnEmptyUnsavedDatabaseAskedAgainNextTime)
{
    CScriptedChooser chooser;
    chooser.m_options.push_back({});  // cancel the options
    chooser.m_options.push_back({});  // and again after "No"
    // The first cancel is answered No, which shows the options again; the second is answered Yes,
    // which ends the setup. Two cancels thus make two questions.
    CMessageBoxScript script({IDNO, IDYES});
    EnsureBreedDatabaseOpen();

    ASSERT_EQ(2u, script.GetAsked().size());
    EXPECT_NE(std::string::npos, AskedTexts(script)[0].find("Are you sure you want to cancel the breeds setup?"));
    EXPECT_EQ(0, GetBreedDatabase()->GetLookupReg()->GetEntCount());
    EXPECT_FALSE(FileExists(DataPath("cavybreeds.dat")));

    DeleteBreedDatabase();
    EnsureBreedDatabaseOpen();
    // With no file written, this open starts the setup again and shows the options for the third
    // time. Both cancels are used up by then, and the chooser's answer without a script takes in
    // all 17 entries.
    EXPECT_EQ(3, chooser.m_nSeveralAsked);
    EXPECT_EQ(17, GetBreedDatabase()->GetLookupReg()->GetEntCount());
}

TEST_F(StandardSetTest, SetOfOneOptionAsksNothing)
{
    CScriptedChooser chooser;
    EnsureTitleDatabaseOpen();
    EXPECT_EQ(0, chooser.m_nSeveralAsked);
    EXPECT_EQ(0, chooser.m_nOneAsked);
    CTitleDoc& titles = *GetTitleDatabase();
    const int champion = titles.FindEntByKeyText(a_str_title_full, "champion");
    // ENTRY_NONE is no entry number; the test stops here rather than pass it to GetEnt.
    ASSERT_LT(champion, ENTRY_NONE);
    EXPECT_EQ(CString("Default"),
              GetLookupFieldText(*titles.GetLookupReg()->GetEnt(champion), a_str_title_highlightstyle));
}

TEST_F(StandardSetTest, LargeSelectionsAreConfirmedOncePerSelection)
{
    // Two options of 6000 entries each.
    CString text = "Fields\tType\tAbbrevType\n";
    // Even numbers go to the option Even and odd ones to Odd, 6000 each. The first piece after
    // Entry is the option, then come the values in the order of the Fields line: i = 3 gives Odd,
    // Breed 3, B3.
    for (int i = 0; i < 12000; ++i) {
        CString line;
        line.Format("Entry\t%s\tBreed %d\tB%d\n", i % 2 ? "Odd" : "Even", i, i);
        text += line;
    }
    CLookupStandardSet set("none.txt", "Choose");
    CBreedDoc doc;
    ASSERT_TRUE(set.DecodeText(GetBreedEntConfig(), text));
    CScriptedChooser chooser;
    // One answer for each showing: the first call uses two, since its first selection is sent
    // back, and the second call gets option 0 alone.
    chooser.m_options = {{0, 1}, {0, 1}, {0}};
    CMessageBoxScript script({IDYES, IDNO});  // change the selection, then accept it
    CStringArray names;
    set.ChooseOptions(names, doc);
    EXPECT_EQ(2, chooser.m_nSeveralAsked);
    ASSERT_EQ(2u, script.GetAsked().size());
    // Two options of 6000 make 12,000, which is over the limit; the question writes the number
    // with a thousands separator.
    EXPECT_NE(std::string::npos, AskedTexts(script)[0].find("This will add 12,000 records to the breed database"));
    EXPECT_EQ(2, names.GetSize());
    EXPECT_EQ(12000, set.CountEntsInOptions(names));

    // Below 10000 nothing is asked.
    CMessageBoxScript quiet;
    // names still holds both options from the first call; the count of 6000 below shows that the
    // new choice replaces them.
    set.ChooseOptions(names, doc);
    EXPECT_TRUE(quiet.GetAsked().empty());
    EXPECT_EQ(6000, set.CountEntsInOptions(names));
}

TEST_F(StandardSetTest, DamagedSetsAreRefusedWithTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"Entry\tSelf\tSelf Black\n", "line 1: an entry before the fields"},
        {"Fields\tType\tNoSuchField\n", "line 1: unknown or repeated field 'NoSuchField'"},
        {"Fields\tType\tType\n", "line 1: unknown or repeated field 'Type'"},
        {"# c\nFields\tType\nEntry\tSelf\tA\tB\n", "line 3: more values than fields"},
        {"Fields\tType\nEntry\t*1\tA\n", "line 2: an entry without an option name"},
        {"Fields\tType\nList\tType\n", "line 2: a list value needs a known field and one value"},
        {"Fields\tType\nRow\tA\n", "line 2: unknown line kind 'Row'"},
        {"# only a comment\n", "the set names no fields"},
    };
    for (const Case& c : cases) {
        // A new set for each case, so the count of 0 below speaks for this text alone.
        CLookupStandardSet set("none.txt", "");
        CString error;
        EXPECT_FALSE(set.DecodeText(GetBreedEntConfig(), c.text, &error)) << c.text;
        EXPECT_EQ(CString(c.error), error) << c.text;
        EXPECT_EQ(0, set.GetEntCount());
    }
}

TEST_F(StandardSetTest, SampleGroupsAndTerms)
{
    CLookupStandardSet set("none.txt", "");
    // After the star come the sample groups, parted by colons: the first entry is in groups 1 and
    // 3, the second in 3. The third has no star and one value fewer than there are fields, which
    // is allowed.
    ASSERT_TRUE(set.DecodeText(GetBreedEntConfig(), "Fields\tType\tVar\n"
                                                    "Entry\tA*1:3\tFirst\t~Colour~\n"
                                                    "Entry\tB (x:y)*3:12:0:(2:4)\tSecond\n"
                                                    "Entry\ta\tThird\n"));
    EXPECT_EQ(std::vector<int>({0}), set.GetSampleGroup(1));
    EXPECT_EQ(std::vector<int>({0, 1}), set.GetSampleGroup(3));
    EXPECT_TRUE(set.GetSampleGroup(2).empty());  // "(2:4)" is one piece, not a number
    // Counting the option as column 0, "First" is column 1 and the Var value column 2. The term
    // comes back replaced, without its tildes.
    EXPECT_EQ(CString("Colour"), set.GetCellText(0, 2));
    // The three entries are rows 0 to 2; row 3 is one past the end and throws.
    EXPECT_THROW(set.GetCellText(3, 0), CInvalidArgException);
    set.BuildOptions();
    // "A" and "a" are one option; "B (x:y)" keeps its colon.
    ASSERT_EQ(2, set.GetOptionNames().GetSize());
    // Entries 0 and 2, written "A" and "a".
    EXPECT_EQ(2, set.GetOptionEntCount(0));
    EXPECT_EQ(CString("B (x:y)"), set.GetOptionNames()[1]);
}

TEST_F(StandardSetTest, AdditionalStandardEntriesRefreshInPlace)
{
    CMessageBoxScript script;
    EnsureBreedDatabaseOpen();
    auto pCopy = OpenBreedDatabaseCopy();
    CReg& reg = *pCopy->GetLookupReg();
    // The user changed one standard entry and deleted another.
    const int black = pCopy->FindEntByKeyText(a_str_breeddb_full, "Self Black");
    {
        // An edit goes in the order BeginEditEnt, change, NoteEditedEnt, StoreEditedEnt, inside a
        // batch that ends with Commit. The edited entry ends up marked as the user's, which the
        // count of 1 below relies on.
        CRegDocBatch batch(pCopy.get());
        CEnt* pEdit = reg.BeginEditEnt(black);
        pEdit->SetTextFieldVal(a_str_breeddb_var, "Jet");
        pCopy->NoteEditedEnt(pEdit);
        reg.StoreEditedEnt(pEdit);
        reg.DeleteEntNo(pCopy->FindEntByKeyText(a_str_breeddb_full, "Texel"));
        batch.Commit();
    }
    // 17 less the deleted Texel. Adding the set again must bring back this one without doubling
    // the other 16.
    ASSERT_EQ(16, reg.GetEntCount());
    EXPECT_EQ(1, CountUserDefined(*pCopy));

    CStringArray all;
    GetBreedStandardSet().BuildOptions();
    all.Copy(GetBreedStandardSet().GetOptionNames());
    ASSERT_TRUE(pCopy->AddStandardEnts(GetBreedStandardSet(), all, "Adding records - please wait"));
    EXPECT_EQ(17, reg.GetEntCount());
    // The number is the same as before: the entry is overwritten where it stands, not deleted and
    // added anew.
    EXPECT_EQ(black, pCopy->FindEntByKeyText(a_str_breeddb_full, "Self Black"));
    EXPECT_EQ(CString("Black"), GetLookupFieldText(*reg.GetEnt(black), a_str_breeddb_var));
    // The refreshed entry keeps the user's mark; no standard entry gains one.
    EXPECT_EQ(1, CountUserDefined(*pCopy));
    EXPECT_TRUE(pCopy->IsModified());
}

TEST_F(StandardSetTest, PreviousVersionsFileIsTakenOver)
{
    // The previous version's data folder holds a breed file of one entry.
    const std::string old = m_folder + "/Pedivar 5", current = m_folder + "/Pedivar 6";
    std::filesystem::create_directories(old);
    std::filesystem::create_directories(current);
    // The override decides what GetDataFilePath returns, so it has to name the old folder until
    // the save is done and the current one only after that.
    SetDataFolderOverride(old.c_str());
    {
        CBreedDoc doc;
        // This document does not come from EnsureBreedDatabaseOpen, so its registers and entry
        // kinds are set up by hand before an entry is added.
        doc.OnNewDocument();
        doc.UpdateAllRegs();
        doc.NotifyEntKinds();
        const LookupFieldText texts[] = {{a_str_breeddb_full, "Lemon Agouti"}, {a_str_breeddb_short, "LA"}};
        // 2 is the number of texts in the array.
        ASSERT_TRUE(doc.AddEntWithTexts(2, texts));
        ASSERT_TRUE(doc.OnSaveDocument(doc.GetDataFilePath()));
    }
    SetDataFolderOverride(current.c_str());
    CScriptedChooser chooser;
    EnsureBreedDatabaseOpen();
    EXPECT_EQ(0, chooser.m_nSeveralAsked);
    // One entry and not 17: the old file was taken over and the standard set left alone.
    EXPECT_EQ(1, GetBreedDatabase()->GetLookupReg()->GetEntCount());
    EXPECT_TRUE(FileExists((current + "/cavybreeds.dat").c_str()));
}

// A FIFO where the titles data file belongs is opened without waiting and refused with what it
// is; the database stays empty, nothing is offered in its place and the FIFO stays.
TEST_F(StandardSetTest, ADataFileThatIsANamedPipeIsRefusedWithWhatItIs)
{
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open could hang
    // the test. ReaderWaited tells below whether the open waited.
    CGuardedFifo fifo(DataPath("cavytitles.dat").GetString());
    ASSERT_TRUE(fifo.IsMade());
    CScriptedChooser chooser;
    CMessageBoxScript script;
    EnsureTitleDatabaseOpen();
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("Is a named pipe (FIFO), not an ordinary file"), -1)
        << script.GetAsked()[0].text;
    EXPECT_EQ(GetTitleDatabase()->GetLookupReg()->GetEntCount(), 0);
    EXPECT_FALSE(GetTitleDatabase()->IsModified());
    EXPECT_FALSE(fifo.ReaderWaited());
    struct stat st;
    // Looks at the path itself once more: a database saved over it would have left an ordinary
    // file here.
    EXPECT_TRUE(stat(fifo.GetPath(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// Building the options of a set of more than 2,000 entries shows "Please wait..." meanwhile;
// smaller sets, and a second build, show nothing.
TEST_F(StandardSetTest, OptionsOfALargeSetAreBuiltUnderAWaitWindow)
{
    std::vector<CString> log;
    // The factory holds a reference to log, so it is taken back at the end, before log goes out of
    // scope.
    SetProgressDisplayFactory([&log] { return std::make_unique<CRecordingProgress>(&log); });
    // The two numbers stand on either side of the limit: 2000 entries are still built in silence.
    for (int n : {2000, 2001}) {
        CString text = "Fields\tType\n";
        for (int e = 0; e < n; ++e)
            text.AppendFormat("Entry\t%s\tType %d\n", e % 2 ? "Self" : "Dutch", e);
        CLookupStandardSet set("none.txt", "");
        ASSERT_TRUE(set.DecodeText(GetBreedEntConfig(), text));
        // Emptied here so that the log holds just what BuildOptions shows, whatever decoding may
        // have added.
        log.clear();
        set.BuildOptions();
        EXPECT_EQ(2, set.GetOptionNames().GetSize());
        if (n > 2000)
            EXPECT_EQ((std::vector<CString>{"opened Please wait...", "closed Please wait..."}), log);
        else
            EXPECT_TRUE(log.empty());
        log.clear();
        set.BuildOptions();
        EXPECT_TRUE(log.empty());
    }
    SetProgressDisplayFactory(nullptr);
}
