// The command line's goto text: parsed into a register, a field key and a value (directly or
// from the first line of an "@" file), and resolved to the record and the index to show it in.
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"

#include "breeding/document/GotoDesc.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Each test starts from a fresh database with two animals, Bramble and Clover, whose user text and
// user count differ, so a goto text can be traced to one entry number. Tests of the text itself
// call Parse on a descriptor and look at its members. Tests of the search go through the fixture's
// Resolve, which parses first and looks the record up only when that succeeded. Where a refusal
// puts up a message, a CMessageBoxScript in scope collects it, so that the test can count and read
// what was asked.
class GotoDescTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The texts below name the animals' register "guinea-pig", which works only while this
        // term is set. The term outlives a single test, so it is taken away again when the suite
        // ends.
        PedivarRegisterResources();
        AddTerm("animal", "guinea pig");
    }
    static void TearDownTestSuite() { RemoveTerm("animal"); }
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_bramble = AddTestAnimal(m_doc, "Bramble", 1);
        m_clover = AddTestAnimal(m_doc, "Clover", 0);
        SetUserFields(m_bramble, "A-100", 7);
        SetUserFields(m_clover, "B-200", 12);
    }
    // The values are set on the entry that BeginEditEnt hands out and reach the register through
    // StoreEditedEnt, inside a batch that is committed at the end.
    void SetUserFields(int n, LPCTSTR text, int count)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = m_doc.GetReg(breg_animals)->BeginEditEnt(n);
        e->SetTextFieldVal(g_str_u1, text);
        e->SetIntFieldVal(g_int_u1, count);
        m_doc.GetReg(breg_animals)->StoreEditedEnt(e);
        batch.Commit();
    }
    // A text that does not parse gives -1 before any lookup, and what pIndex points to then keeps
    // the caller's value.
    int Resolve(const CString& text, CString* pIndex = nullptr)
    {
        CPvDocGotoDesc desc;
        if (!desc.Parse(m_doc, text))
            return -1;
        return desc.Resolve(m_doc, pIndex);
    }

    CPvDoc m_doc;
    CPvTestHost m_host;
    int m_bramble = ENTRY_NONE, m_clover = ENTRY_NONE;
};

TEST_F(GotoDescTest, TheTextNamesAKindAFieldKeyAndAValue)
{
    // A refused text must leave the register at -1 and both keys empty. In an accepted one the
    // blanks at the ends go, but the value is all that follows the second word, so the two spaces
    // inside "value with  spaces" stay. Letter case does not matter for finding the register, yet
    // the field key is kept as typed: "user1" stays "user1".
    struct {
        const char* text;
        BOOL valid;
        int reg;
        const char* field;
        const char* key;
    } cases[] = {
        {"  guinea-pig User1 A-100  ", TRUE, breg_animals, "User1", "A-100"},
        {"GUINEA-PIG user1 value with  spaces", TRUE, breg_animals, "user1", "value with  spaces"},
        {"Contact Key Smith", TRUE, breg_contacts, "Key", "Smith"},
        {"Appointment Key 3", TRUE, breg_appts, "Key", "3"},
        {"guinea pig User1 A-100", FALSE, -1, "", ""},  // the space of the kind's name is a "-"
        {"guinea-pig User1", FALSE, -1, "", ""},
        {"unicorn User1 A-100", FALSE, -1, "", ""},
        {"", FALSE, -1, "", ""},
    };
    for (const auto& c : cases) {
        // A new descriptor for each case, so that nothing left by the case before can satisfy the
        // checks.
        CPvDocGotoDesc desc;
        EXPECT_EQ(desc.Parse(m_doc, c.text), c.valid) << c.text;
        EXPECT_EQ(desc.m_bValid, c.valid) << c.text;
        EXPECT_EQ(desc.m_nReg, c.reg) << c.text;
        EXPECT_EQ(desc.m_strFieldKey, c.field) << c.text;
        EXPECT_EQ(desc.m_strRecordKey, c.key) << c.text;
        EXPECT_FALSE(desc.m_bIndirect);
    }
}

TEST_F(GotoDescTest, AnAtFileGivesItsFirstLineAndAnUnreadableOneIsReported)
{
    const CString path = TempFolder("goto") + "/jump.txt";
    WriteFileBytes(path, {'\n', ' ', '\n'});
    {
        // The block closes the file, and so writes out its buffer, before Parse opens it.
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        // The first two lines are empty or blank and are passed over, so the line used is the
        // first one with text in it; the contact line after it is ignored.
        f.WriteString("\n   \nguinea-pig User1 B-200\nContact Key Other\n");
    }
    CPvDocGotoDesc desc;
    ASSERT_TRUE(desc.Parse(m_doc, "@" + path));
    EXPECT_TRUE(desc.m_bIndirect);
    EXPECT_EQ(desc.m_strRecordKey, "B-200");
    EXPECT_EQ(desc.Resolve(m_doc), m_clover);

    // The descriptor still holds the good parse from above, so this also shows that a failed Parse
    // takes m_bValid back.
    CMessageBoxScript script;
    EXPECT_FALSE(desc.Parse(m_doc, "@" + path + ".missing"));
    EXPECT_FALSE(desc.m_bValid);
    EXPECT_EQ(script.GetAsked().size(), 1u);
}

TEST_F(GotoDescTest, AnAtFileIsReadOnlyWhenItIsAnOrdinaryFileOfAtMostTheLimit)
{
    const CString folder = TempFolder("goto-kinds");
    const CString fifo = folder + "/pipe";
    // A pipe left by an earlier run would make mkfifo fail, as it does not replace an existing
    // name.
    unlink(fifo);
    ASSERT_EQ(mkfifo(fifo, 0600), 0);
    const std::string line = "guinea-pig User1 B-200\n";
    // Exactly nMaxFileBytes long: blanks throughout, with the goto line copied over the start. The
    // newline of that line ends it, so the blanks behind it do not get into the value.
    std::vector<BYTE> atLimit(CPvDocGotoDesc::nMaxFileBytes, ' ');
    std::copy(line.begin(), line.end(), atLimit.begin());
    WriteFileBytes(folder + "/limit.txt", atLimit);
    // One byte over the limit, so the two files test both sides of the boundary.
    std::vector<BYTE> tooLarge = atLimit;
    tooLarge.push_back('\n');
    WriteFileBytes(folder + "/large.txt", tooLarge);
    // /dev/zero never comes to an end and a pipe without a writer blocks whoever opens it for
    // plain reading, so these must be refused by what they are and not by what a read of them
    // gives.
    struct {
        CString path;
        BOOL valid;
        const char* message;
    } cases[] = {
        {"/dev/zero", FALSE, "is not an ordinary file"}, {fifo, FALSE, "is not an ordinary file"},
        {folder, FALSE, "is not an ordinary file"},      {folder + "/large.txt", FALSE, "is too large"},
        {folder + "/limit.txt", TRUE, nullptr},
    };
    for (const auto& c : cases) {
        CPvDocGotoDesc desc;
        CMessageBoxScript script;
        EXPECT_EQ(desc.Parse(m_doc, "@" + c.path), c.valid) << c.path;
        if (c.valid) {
            EXPECT_EQ(desc.m_strRecordKey, "B-200");
            EXPECT_TRUE(script.GetAsked().empty()) << c.path;
            continue;
        }
        // An ASSERT, because the next line reads the first message and must not run when there is
        // none.
        ASSERT_EQ(script.GetAsked().size(), 1u) << c.path;
        EXPECT_NE(script.GetAsked()[0].text.Find(c.message), -1) << script.GetAsked()[0].text;
    }
}

// A name that another program swaps between an ordinary file and a pipe while the "@" file is
// read never makes the reader wait: what is opened is what is checked. Run in a child that the
// alarm ends should a read wait on the pipe.
TEST_F(GotoDescTest, AFileSwappedForAPipeNeverHoldsTheReadUp)
{
    const CString folder = TempFolder("goto-swap");
    const CString plain = folder + "/plain", pipe = folder + "/pipe", name = folder + "/swap";
    // The names may be left from an earlier run. The pipe's name must be free for mkfifo, and the
    // swapped name starts out absent.
    for (const CString& f : {plain, pipe, name})
        unlink(f);
    WriteFileBytes(plain,
                   {'g', 'u', 'i', 'n', 'e', 'a', '-', 'p', 'i', 'g', ' ', 'U', 's', 'e', 'r', '1', ' ', 'B', '\n'});
    ASSERT_EQ(mkfifo(pipe, 0600), 0);
    // The child works on its own copy of the document, and a read that blocks there holds up the
    // child alone. SIGALRM ends a process by default, so after 20 seconds a stuck child dies by a
    // signal, which the parent tells apart from a normal exit.
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            // In each turn the name is the plain file, then absent, then the pipe, then absent
            // again. Each rename is atomic, so the reader meets one of these states and never a
            // mixture.
            while (!stop) {
                rename(plain, name);
                rename(name, plain);
                rename(pipe, name);
                rename(name, pipe);
            }
        });
        CMessageBoxScript script;
        for (int i = 0; i < 20000; ++i) {
            CPvDocGotoDesc desc;
            // The result is not looked at, since a good parse and a refusal are both possible
            // here; what counts is that the call returns.
            desc.Parse(m_doc, "@" + name);
        }
        stop = true;
        swapper.join();
        // _exit leaves without running exit handlers or static destructors, and keeps the child
        // from going on into the rest of the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a read waited on the pipe";
}

TEST_F(GotoDescTest, OnlyUserFieldsAreKeyedAndTheRecordIsShownInAnUnfilteredIndex)
{
    // The marker shows that Resolve really writes the index name: the empty name expected below
    // can't be a leftover.
    CString index = "unchanged";
    EXPECT_EQ(Resolve("guinea-pig User1 a-100", &index), m_bramble);
    EXPECT_EQ(index, "");
    // A count field is matched by number, so "12" finds Clover, while "twelve" is no number and
    // finds nothing. Bramble's name exists too, but Name is not a user field.
    EXPECT_EQ(Resolve("guinea-pig UserCount1 12"), m_clover);
    EXPECT_EQ(Resolve("guinea-pig UserCount1 twelve"), ENTRY_NONE);
    EXPECT_EQ(Resolve("guinea-pig Name Bramble"), ENTRY_NONE);
    EXPECT_EQ(Resolve("guinea-pig User1 C-300"), ENTRY_NONE);

    // A user field the user renamed is keyed by its new key only.
    CReg& reg = *m_doc.GetReg(breg_animals);
    reg.m_namedStrings.SetAt(GetFieldKey(g_str_u1), "Tattoo\nTattoo Number\nTattoo\nTattoo\n20");
    EXPECT_EQ(Resolve("guinea-pig tattoo A-100"), m_bramble);
    EXPECT_EQ(Resolve("guinea-pig User1 A-100"), ENTRY_NONE);
    // The rest of the test uses "User1" again, which works only once the renaming is gone.
    reg.m_namedStrings.RemoveKey(GetFieldKey(g_str_u1));

    // The current index lists only some records: the record is shown in the default index.
    CReg& animals = *m_doc.GetReg(breg_animals);
    // The index made here has a condition on the name Clover and so does list the record looked up
    // below. The default index is chosen all the same: having a filter is enough to pass an index
    // over.
    CEntMatchData search;
    auto* pCondition = new CTextFieldMatchData(a_str_name, fcond_specific);
    pCondition->m_strPattern = "Clover";
    search.AddCondition(pCondition);
    CRegIndexDef def;
    def.m_strName = "only-clover";
    def.m_strTitle = "Only Clover";
    def.m_pMatchData = &search;
    animals.AddIndex(new CRegIndex(&animals, def), 0);
    m_doc.GetSettings()->SetIndexName(breg_animals, "only-clover");
    index = "unchanged";
    EXPECT_EQ(Resolve("guinea-pig User1 B-200", &index), m_clover);
    EXPECT_EQ(index, "");
}
}  // namespace
