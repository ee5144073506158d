// What the user sees of long or refused record commands: the wait cursor while many links are
// undone or an index is built through temporary files, the progress of a bulk deletion, and
// the beep and title of a record dialog.
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/ProgressDisplay.h"
#include "foundation/UserFeedback.h"

#include "database/RegIndex.h"
#include "registers/EntIterator.h"

#include "tests/registers/RegTestDoc.h"

#include <gtest/gtest.h>

namespace {
// Stands in for the progress window and keeps the title passed to Start. PumpMessages returns
// FALSE throughout, and the other overrides ignore what they are given.
class CTitleProgress : public CProgressDisplay {
public:
    explicit CTitleProgress(std::vector<CString>& titles) : m_titles(titles) {}
    void Start(CWnd*, UINT, LPCTSTR pszTitle, DWORD) override { m_titles.push_back(pszTitle); }
    void SetRange(int, int) override {}
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    BOOL PumpMessages() override { return FALSE; }

private:
    // Refers to the fixture's list, so the titles can still be read after the code under test has
    // destroyed its display.
    std::vector<CString>& m_titles;
};

class UserFeedbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        // The three hooks are the start of a wait, its end, and the beep. depth goes up and down
        // with the first two, so a depth of 0 afterwards shows that each wait begun was also
        // ended. The hooks capture this, so TearDown must put the old ones back before the fixture
        // goes.
        m_old = SetUserFeedbackHooks({[this] { ++waits, ++depth; }, [this] { --depth; }, [this] { ++beeps; }});
        m_oldFactory = SetProgressDisplayFactory([this] { return std::make_unique<CTitleProgress>(titles); });
    }
    void TearDown() override
    {
        SetUserFeedbackHooks(m_old);
        SetProgressDisplayFactory(m_oldFactory);
        // The runner set in a test captures that test's locals by reference, so it must not
        // outlive the test.
        CReg::SheetRunner() = nullptr;
    }
    int waits = 0, depth = 0, beeps = 0;
    std::vector<CString> titles;
    CUserFeedbackHooks m_old;
    ProgressDisplayFactory m_oldFactory;
};

TEST_F(UserFeedbackTest, DeletingARecordWithMoreThanAHundredLinksShowsTheWaitCursor)
{
    // Tries both sides of the limit: undoing 100 links leaves waits at 0, undoing 101 makes it 1.
    for (int links : {100, 101}) {
        CTestRegDoc doc;
        const int parent = AddTestRecord(doc.Reg(0), 0);
        for (int i = 0; i < links; ++i)
            AddTestRecord(doc.Reg(0), i + 1, parent);
        // Reset after the records are added, so that only the deletion is counted.
        waits = 0;
        ASSERT_TRUE(doc.Reg(0).DeleteEntNo(parent));
        EXPECT_EQ(waits, links > 100 ? 1 : 0) << links;
        EXPECT_EQ(depth, 0);
    }
}

TEST_F(UserFeedbackTest, BuildingAnIndexOfTwoHundredRecordsShowsTheWaitCursor)
{
    // Here the limit itself counts: 199 records build without the wait cursor, 200 with it.
    for (int records : {199, 200}) {
        CTestRegDoc doc;
        for (int i = 0; i < records; ++i)
            AddTestRecord(doc.Reg(0), i);
        auto* pIndex = new CRegIndex(&doc.Reg(0));
        pIndex->m_strName = "all";
        pIndex->m_matchData.m_nMode = 1;  // no conditions: every record
        doc.Reg(0).AddIndex(pIndex);
        waits = 0;
        pIndex->Rebuild();
        EXPECT_EQ(pIndex->GetCount(), records);
        EXPECT_EQ(waits, records >= 200 ? 1 : 0) << records;
        EXPECT_EQ(depth, 0);
    }
}

TEST_F(UserFeedbackTest, BulkDeletionShowsItsProgressAndARecordDialogItsTitleOrABeep)
{
    CTestRegDoc doc;
    for (int i = 0; i < 3; ++i)
        AddTestRecord(doc.Reg(0), i);
    {
        // Answers Yes to the one question the bulk deletion asks.
        CMessageBoxScript script({IDYES});
        CEntIterator scope = CEntIterator::All(&doc.Reg(0));
        EXPECT_TRUE(doc.Reg(0).DeleteEntsInteractive(scope, nullptr));
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0], CString("Deleting Records..."));
    }

    const int n = AddTestRecord(doc.Reg(0), 7);
    // No sheet runner is set yet, so the dialog cannot be shown: the call beeps and returns FALSE.
    EXPECT_FALSE(doc.Reg(0).EditEntViaDlg(n, FALSE, 0, nullptr, "from the spring litter"));
    EXPECT_EQ(beeps, 1);
    CString shown;
    CReg::SheetRunner() = [&](CEnt*, BOOL, DWORD, const CString& title, LPARAM, BOOL, BOOL*) {
        shown = title;
        return IDCANCEL;
    };
    // With a runner in place the same call passes it the title, with the subtitle put into title
    // case, and beeps stays at 1 from the earlier call.
    doc.Reg(0).EditEntViaDlg(n, FALSE, 0, nullptr, "from the spring litter");
    EXPECT_EQ(shown, CString("Cavy Details - From The Spring Litter"));
    EXPECT_EQ(beeps, 1);
}
}  // namespace
