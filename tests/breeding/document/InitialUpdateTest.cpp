// The initial update after a database was opened: the record kind shown last, every list
// rebuilt, the command line's goto shown (or, from an "@" file, one step later and again for
// later databases).
#include "platform/base/File.h"

#include "foundation/Terms.h"

#include "database/RegDocSettings.h"

#include "breeding/document/InitialUpdate.h"
#include "breeding/document/PvDocProgram.h"
#include "breeding/document/PvDocSettings.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Stands in for the program's windows by noting each call, so that a test can run the update on a
// real document and then compare what was selected, rebuilt, activated or posted. The other half
// of the result is read from the document's settings, where the update leaves the record kind,
// index and position to show. The goto text comes in through a program-wide value, which a test
// sets before the run. A posted jump is only counted here, so the test has to carry out that later
// step itself.
class CFakeViews : public CPvDocViews {
public:
    BOOL HasRecordKindViews() override { return m_bViews; }
    BOOL IsMainWindowEnabled() override { return m_bViews; }
    int GetViewCount() override { return 9; }
    void SelectView(int n) override { m_selected.push_back(n); }
    BOOL IsRecordListView(int n) override { return n != 3; }  // one view shows something else
    void RebuildList(int nReg, int nPos) override { m_rebuilt.push_back({nReg, nPos}); }
    void ActivateRegView(int nReg) override { m_activated.push_back(nReg); }
    void PostCommandLineJump() override { ++m_nJumpsPosted; }

    BOOL m_bViews = TRUE;
    std::vector<int> m_selected, m_activated;
    std::vector<std::pair<int, int>> m_rebuilt;
    int m_nJumpsPosted = 0;
};

// Gives each test one animal, Bramble, whose first user text is "A-100", the value the gotos look
// for.
class InitialUpdateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        PedivarRegisterResources();
        AddTerm("animal", "cavy");
    }
    static void TearDownTestSuite() { RemoveTerm("animal"); }
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_bramble = AddTestAnimal(m_doc, "Bramble", 1);
        CRegDocBatch batch(&m_doc);
        CEnt* e = m_doc.GetReg(breg_animals)->BeginEditEnt(m_bramble);
        e->SetTextFieldVal(g_str_u1, "A-100");
        m_doc.GetReg(breg_animals)->StoreEditedEnt(e);
        batch.Commit();
    }
    // The pending goto belongs to the program and not to the document, and one from a file stays
    // after use, so it would otherwise reach the next test.
    void TearDown() override { PvDocProgramValues().m_strPendingGoto.Empty(); }

    CPvDoc m_doc;
    CPvTestHost m_host;
    CFakeViews m_views;
    int m_bramble = ENTRY_NONE;
};

TEST_F(InitialUpdateTest, WithoutAGotoTheLastRecordKindIsShownAndEveryListRebuilt)
{
    m_doc.GetPvSettings().m_nLastReg = 4;
    m_doc.GetPvSettings().SetDataView(2, 7);
    RunInitialUpdate(m_doc, m_views);
    EXPECT_EQ(m_views.m_selected, std::vector<int>{4});
    // Nine views less view 3, which is not a record list, make eight rebuilds. The kind to be
    // shown, 4, comes last, and list 2 is rebuilt at its stored position 7.
    ASSERT_EQ(m_views.m_rebuilt.size(), 8u);
    EXPECT_EQ(m_views.m_rebuilt.back().first, 4);
    EXPECT_EQ(m_views.m_rebuilt[2], (std::pair<int, int>{2, 7}));

    // With no record kind views and the main window disabled, the update must not select anything.
    CFakeViews none;
    none.m_bViews = FALSE;
    RunInitialUpdate(m_doc, none);
    EXPECT_TRUE(none.m_selected.empty());
}

TEST_F(InitialUpdateTest, AGotoSelectsItsRecordKindAndShowsTheRecordOutsideTheTagPattern)
{
    m_doc.GetPvSettings().m_nLastReg = 0;
    // The animals' list is limited to records matching the tag pattern and Bramble is marked as
    // not matching, so the list would hide the goto's record. The update has to lift the limit,
    // which the last check of this part reads as 0.
    m_doc.GetSettings()->SetListTagPatternMatchingOnly(breg_animals, 1);
    m_doc.GetReg(breg_animals)->m_tagMatched.Reset(m_bramble);
    PvDocProgramValues().m_strPendingGoto = "cavy User1 a-100";
    RunInitialUpdate(m_doc, m_views);
    EXPECT_EQ(m_views.m_selected, std::vector<int>{breg_animals});
    EXPECT_TRUE(PvDocProgramValues().m_strPendingGoto.IsEmpty());
    EXPECT_EQ(m_doc.GetSettings()->GetIndexName(breg_animals), "");
    EXPECT_EQ(m_doc.GetSettings()->GetIndexPosition(breg_animals, ""), m_bramble);
    EXPECT_EQ(m_doc.GetSettings()->GetListTagPatternMatchingOnly(breg_animals), 0);

    // A goto that does not parse is dropped and changes nothing.
    m_doc.GetPvSettings().m_nLastReg = 0;
    PvDocProgramValues().m_strPendingGoto = "unicorn Key value";
    RunInitialUpdate(m_doc, m_views);
    EXPECT_EQ(m_doc.GetPvSettings().m_nLastReg, 0);
    EXPECT_TRUE(PvDocProgramValues().m_strPendingGoto.IsEmpty());
}

TEST_F(InitialUpdateTest, AGotoFromAFileIsCarriedOutOneStepLaterAndStaysForLaterDatabases)
{
    const CString path = TempFolder("jump") + "/goto.txt";
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("cavy User1 A-100\n");
    }
    PvDocProgramValues().m_strPendingGoto = "@" + path;
    RunInitialUpdate(m_doc, m_views);
    EXPECT_EQ(m_views.m_nJumpsPosted, 1);
    // At this point the jump is only posted: no position has been stored for the animals yet.
    EXPECT_EQ(m_doc.GetSettings()->GetIndexPosition(breg_animals, ""), ENTRY_NONE);

    // Does by hand what the posted message would lead to. This step activates the register's view
    // instead of selecting a view by number.
    RunCommandLineJump(m_doc, m_views);
    EXPECT_EQ(m_views.m_activated, std::vector<int>{breg_animals});
    EXPECT_EQ(m_doc.GetSettings()->GetIndexPosition(breg_animals, ""), m_bramble);
    // The text is kept with its "@", so a later database reads the file afresh.
    EXPECT_EQ(PvDocProgramValues().m_strPendingGoto, "@" + path);
}
}  // namespace
