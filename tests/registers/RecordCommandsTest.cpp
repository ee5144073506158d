/*
 * Runs the register's interactive commands, new, details and delete, without a user interface.
 * CSheetScript takes the place of the record sheet through the runner that CReg shares, and
 * CMessageBoxScript answers the questions. Each test starts from five records, numbered 0 to 4,
 * and mostly judges a command by comparing the register's captured state before and after, or its
 * index orders with freshly computed ones.
 */
#include "platform/base/MessageBox.h"

#include "registers/EntIterator.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
// Answers the record sheets in place of the user interface: OK or Cancel, after an edit.
class CSheetScript {
public:
    // Installs a runner that holds this object's address, so the script must stay alive and in
    // place while commands run. The runner reads answer, modified and edit at each call, which
    // lets a test change them between commands.
    CSheetScript()
    {
        CReg::SheetRunner() = [this](CEnt* pEnt, BOOL bNew, DWORD, const CString& title, LPARAM, BOOL,
                                     BOOL* pModified) {
            titles.push_back(std::string(title.GetString()));
            news.push_back(bNew != FALSE);
            // The title and the new flag are already recorded here, so they are kept even when the
            // edit throws; the modified flag is then not written.
            if (edit)
                edit(*pEnt);
            *pModified = modified;
            return answer;
        };
    }
    // Clears the shared runner so that no later command calls into a destroyed script.
    ~CSheetScript() { CReg::SheetRunner() = nullptr; }
    int answer = IDOK;
    BOOL modified = TRUE;
    std::function<void(CEnt&)> edit;
    std::vector<std::string> titles;
    std::vector<bool> news;
};

class RecordCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddStandardIndexes(reg);
        // The records are added in one batch, which must be ended before a test starts its own
        // commands.
        doc.BeginEntChanges(0);
        for (int i = 0; i < 5; ++i) {
            CString name;
            name.Format("Cavy %d", i);
            AddRecord(reg, name, i);
        }
        doc.EndEntChanges(1, 0, 0);
    }
    CEditTestDoc doc;
    // Bound to the register inside doc, so it has to be declared after doc.
    CReg& reg = doc.Reg();
};
}  // namespace

TEST_F(RecordCommandsTest, NewAndDetailsCommitOnlyWhatTheSheetConfirms)
{
    CSheetScript sheet;
    sheet.edit = [](CEnt& e) { e.SetTextFieldVal(TK_NAME, "Edited"); };
    const CRegState before = CaptureState(reg);

    // Cancelled: nothing changes, the entry number is free again.
    sheet.answer = IDCANCEL;
    // Starts as 0, the number of an existing record, so ENTRY_NONE below can only come from the
    // call.
    int entry = 0;
    std::unique_ptr<CRegDocUpdateLock> lock;
    EXPECT_FALSE(reg.NewEntBasedOn(reg.GetEnt(2), nullptr, 0, 0, 0, &lock, &entry));
    EXPECT_EQ(entry, ENTRY_NONE);
    // The update lock is handed to the caller even after a cancel; it is released here before the
    // state is compared.
    EXPECT_TRUE(lock != nullptr);
    lock.reset();
    EXPECT_TRUE(CaptureState(reg) == before);
    EXPECT_EQ(sheet.titles.back(), "New Cavy (Based On Cavy 2)");

    sheet.answer = IDOK;
    EXPECT_TRUE(reg.NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &entry));
    EXPECT_EQ(sheet.titles.back(), "New Cavy");
    ASSERT_TRUE(reg.IsEntAllocated(entry));
    EXPECT_EQ(reg.GetEnt(entry)->GetTextFieldVal(TK_NAME), "Edited");

    // Details: OK with a change commits it; OK without a change, or Cancel, keeps nothing.
    sheet.edit = [](CEnt& e) { e.SetTextFieldVal(TK_NAME, "Changed"); };
    // The last argument ends up in the title with a capital: "test" gives "Cavy Details - Test".
    EXPECT_TRUE(reg.EditEntViaDlg(1, FALSE, 0, nullptr, "test"));
    EXPECT_EQ(sheet.titles.back(), "Cavy Details - Test");
    EXPECT_FALSE(sheet.news.back());
    EXPECT_EQ(reg.GetEnt(1)->GetTextFieldVal(TK_NAME), "Changed");
    // The sheet still answers OK and still edits its record, but reports no change, so the new
    // name must not reach the register.
    sheet.modified = FALSE;
    sheet.edit = [](CEnt& e) { e.SetTextFieldVal(TK_NAME, "Unseen"); };
    EXPECT_FALSE(reg.EditEntViaDlg(3, FALSE, 0, nullptr));
    EXPECT_EQ(reg.GetEnt(3)->GetTextFieldVal(TK_NAME), "Cavy 3");
    sheet.modified = TRUE;
    sheet.answer = IDCANCEL;
    EXPECT_FALSE(reg.EditEntViaDlg(3, FALSE, 0, nullptr));
    EXPECT_EQ(reg.GetEnt(3)->GetTextFieldVal(TK_NAME), "Cavy 3");
    const CRegState after = CaptureState(reg);
    // Compares the indexes with orders computed afresh, which would show a record left at its old
    // place after a rename.
    EXPECT_EQ(after.indexes, FreshOrders(reg));
}

TEST_F(RecordCommandsTest, ASheetThatThrowsLeavesNoBatchOpenAndTheRecordsAsTheyWere)
{
    CSheetScript sheet;
    // The field is changed before the throw, so the test also covers an edit that was already half
    // done.
    sheet.edit = [](CEnt& e) {
        e.SetTextFieldVal(TK_NAME, "Half-edited");
        AfxThrowUserException();
    };
    const CRegState before = CaptureState(reg);
    int entry = 0;
    EXPECT_THROW(reg.NewEntBasedOn(reg.GetEnt(2), nullptr, 0, 0, 0, nullptr, &entry), CUserException);
    // The exception passes through the command to the caller, and the batch must be closed on the
    // way out.
    EXPECT_FALSE(doc.IsChangesInProgress());
    EXPECT_THROW(reg.EditEntViaDlg(1, FALSE, 0, nullptr), CUserException);
    EXPECT_FALSE(doc.IsChangesInProgress());
    // Also shows that the number taken for the unfinished new record was given back.
    EXPECT_TRUE(CaptureState(reg) == before);
    EXPECT_EQ(reg.GetEntCount(), 5);

    // The commands work as before afterwards.
    sheet.edit = [](CEnt& e) { e.SetTextFieldVal(TK_NAME, "Changed"); };
    EXPECT_TRUE(reg.EditEntViaDlg(1, FALSE, 0, nullptr));
    EXPECT_EQ(reg.GetEnt(1)->GetTextFieldVal(TK_NAME), "Changed");
}

TEST_F(RecordCommandsTest, DeletingSeveralRecordsAsksOnce)
{
    CSmartEntNoArray list;
    list.Add(1);
    list.Add(3);
    list.Add(4);
    // The same scope serves the declined and the confirmed deletion, and list must outlive it.
    CEntIterator scope = CEntIterator::List(&reg, &list);
    {
        // Answers No; the block ends this script before the next one takes over the questions.
        CMessageBoxScript script{IDNO};
        EXPECT_FALSE(reg.DeleteEntsInteractive(scope, nullptr));
        EXPECT_EQ(reg.GetEntCount(), 5);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("You are about to delete the details of 3 Cavies in the current "
                                                 "database.\n\nAre you *absolutely* sure you want to do this?"),
                  -1)
            << script.GetAsked()[0].text.GetString();
    }
    CMessageBoxScript script{IDYES};
    EXPECT_TRUE(reg.DeleteEntsInteractive(scope, nullptr));
    // One question covers all three records, and 5 - 3 leaves 2.
    EXPECT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(reg.GetEntCount(), 2);
    EXPECT_EQ(CaptureState(reg).indexes, FreshOrders(reg));
}
