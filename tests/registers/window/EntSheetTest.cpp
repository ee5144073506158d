// Record sheets and dialogs of the tests' sheet kind, worked as a user would: typing into the
// controls, choosing, pressing OK or Cancel; what the record holds afterwards.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "fields/FieldVal.h"

#include "ui/controls/MyToolTipCtrl.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {

// Drives real modal record sheets with a script: a lambda runs while the sheet is up, types into
// its pages and presses buttons, and the test then checks the record, the result or the message
// boxes asked. NewInSheet goes through the register's own command, which finds its lambda in the
// TestSheetBodies queue. RunSheet shows a sheet on a record the test holds inside an open
// CRegDocBatch, so the record can still be inspected after Cancel. The queue and the kind's list
// of required fields outlive a single sheet, so the fixture and CRequiredFields put them back.
void Type(CWnd* pDlg, int nID, LPCTSTR text)
{
    pDlg->SetDlgItemText(nID, text);
}

class EntSheetTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestKindDialogs(); }
    // Drops a body that no sheet has taken, so that it can't run in a sheet of the next test.
    void TearDown() override { TestSheetBodies().clear(); }

    // Edits a record in a batch of its own through the register's record command.
    BOOL EditInSheet(int nEntry, std::function<void(CTestKindSheet&)> body)
    {
        TestSheetBodies().push_back(std::move(body));
        return reg.EditEntViaDlg(nEntry, FALSE, 0, nullptr);
    }
    // Gives the new record's entry number, or ENTRY_NONE when the command stored nothing. The body
    // is queued first because the command returns only after the modal sheet has closed.
    int NewInSheet(std::function<void(CTestKindSheet&)> body)
    {
        TestSheetBodies().push_back(std::move(body));
        int nEntry = ENTRY_NONE;
        reg.NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry);
        return nEntry;
    }

    // Must be declared before reg: members are initialised in this order, and reg refers into doc.
    CTestSheetDoc doc;
    CReg& reg = doc.Reg(0);
};

TEST_F(EntSheetTest, NewRecordIsStoredOnOkAndFoundAgain)
{
    const int nEntry = NewInSheet([](CTestKindSheet& sheet) {
        Type(&sheet.m_general, IDC_TK_NAME, "Bramble");
        sheet.PressButton(PSBTN_OK);
    });
    // Fatal on purpose, because the next line looks the record up by this number.
    ASSERT_NE(nEntry, ENTRY_NONE);
    EXPECT_EQ(reg.GetEnt(nEntry)->GetTextFieldVal(TK_NAME), "Bramble");
    // A count of one shows that storing the record also put it into the index, and only once.
    CRegIndex* pIndex = reg.FindIndex("d-uniq");
    ASSERT_EQ(pIndex->GetCount(), 1);
    EXPECT_EQ(pIndex->GetEntryAt(0), nEntry);
}

// Runs a sheet on a record object that the test holds (inside an open batch).
INT_PTR RunSheet(CEnt* pEnt, BOOL bNew, std::function<void(CTestKindSheet&)> body)
{
    CRunWhenUp<CTestKindSheet> sheet(pEnt, bNew, 0, "Cavy");
    sheet.body = std::move(body);
    return sheet.DoModal();
}

// Makes the fields required while it lives.
class CRequiredFields {
public:
    explicit CRequiredFields(std::initializer_list<EField> fields)
    {
        // The whole list is saved before anything is added. The destructor therefore also takes
        // back fields that a test adds to the list later by itself.
        m_before.Copy(GetTestSheetKindConfig().m_required);
        for (EField f : fields)
            GetTestSheetKindConfig().m_required.Add(f);
    }
    ~CRequiredFields() { GetTestSheetKindConfig().m_required.Copy(m_before); }

private:
    CFieldArray m_before;
};

TEST_F(EntSheetTest, CancelLeavesEveryFieldAsBefore)
{
    const int nEntry = AddSheetRecord(reg, "Bramble");
    CRegDocBatch batch(&doc);
    // The sheet works on this same object. A value that Cancel failed to take back would show in
    // pCopy directly, without the record being stored.
    CEnt* pCopy = reg.BeginEditEnt(nEntry);
    pCopy->SetTextFieldVal(TK_CAGE, "Run");
    pCopy->SetBOOLFieldVal(TK_FLAG, TRUE);
    pCopy->SetTextFieldVal(g_str_u2, "Rosette");
    // Holds clones, since a pointer from PeekFieldVal would show the sheet's later changes and the
    // comparison would prove nothing. A field without a value gets a null entry, which keeps the
    // positions in step with fields.
    std::vector<std::unique_ptr<CFieldVal>> before;
    const CFieldArray& fields = GetTestSheetKindConfig().m_fields;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const CFieldVal* v = pCopy->PeekFieldVal(fields[i]);
        before.emplace_back(v ? v->Clone() : nullptr);
    }
    const INT_PTR result = RunSheet(pCopy, FALSE, [](CTestKindSheet& sheet) {
        Type(&sheet.m_general, IDC_TK_NAME, "Toffee");
        Type(&sheet.m_general, IDC_TK_BORN, "07/05/2001");
        static_cast<CButton*>(sheet.m_general.GetDlgItem(IDC_TK_MALE))->SetCheck(BST_UNCHECKED);
        sheet.SetActivePage(&sheet.m_notes);
        Type(&sheet.m_notes, IDC_ENT_NOTES, "Calm");
        sheet.SetActivePage(&sheet.m_userFields);
        // Emptying a control has to be undone just as much as filling one.
        Type(&sheet.m_userFields, IDC_ENT_USER_TEXT_FIRST + 1, "");
        Type(&sheet.m_userFields, IDC_ENT_USER_COUNT_FIRST, "12");
        sheet.SetActivePage(&sheet.m_general);  // the user fields page is stored on leaving
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const CFieldVal* now = pCopy->PeekFieldVal(fields[i]);
        // A field with no value object and one whose value is null count as equal, so the sheet
        // may leave an empty value behind where there was none.
        const bool nullBefore = !before[i] || before[i]->IsNull(), nullNow = !now || now->IsNull();
        EXPECT_EQ(nullBefore, nullNow) << GetFieldKey(fields[i]).GetString();
        if (!nullBefore && !nullNow) {
            EXPECT_TRUE(now->IsEqual(*before[i])) << GetFieldKey(fields[i]).GetString();
        }
    }
    // The edit is given up before the batch that it was begun in is rolled back.
    reg.CancelEditEnt(pCopy);
    batch.Rollback();
}

TEST_F(EntSheetTest, OkSaysOnWhichTabsTheMissingFieldsLie)
{
    struct Row {
        int activePage;  // 0 general, 2 notes
        std::vector<EField> required;
        const char* message;
    } rows[] = {
        // The name is missing on the active page: no note.
        {0, {}, "The Name field must be specified."},
        {2, {}, "The Name field must be specified.\n\nNOTE: The Name field is located on the 'General' tab."},
        {2,
         {g_str_u1, g_str_u2, g_str_u3, g_str_u4},
         "The Name, User Field 1, User Field 2, User Field 3 and User Field 4 fields must be specified.\n\nNOTE: "
         "The Name field is located on the 'General' tab. The User Field 1, User Field 2, User Field 3 and User "
         "Field 4 fields are located on the 'User Fields' tab."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Starts with no fields of its own and serves to save the list. The fields of the row are
        // added below and go again at the end of each round, so no row inherits those of another.
        CRequiredFields required({});
        for (EField f : row.required)
            GetTestSheetKindConfig().m_required.Add(f);
        CMessageBoxScript script;
        // The Name control is left empty, and Name is required even in the rows that add no field.
        const int nEntry = NewInSheet([&](CTestKindSheet& sheet) {
            sheet.SetActivePage(row.activePage);
            sheet.PressButton(PSBTN_OK);
            EXPECT_TRUE(sheet.ContinueModal());  // the sheet stays open
        });
        EXPECT_EQ(nEntry, ENTRY_NONE);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_STREQ(script.GetAsked()[0].text, row.message);
        EXPECT_STREQ(script.GetAsked()[0].strCaption, "New Cavy");
    }
}

TEST_F(EntSheetTest, CancelAsksFirstWhenTheBatchHoldsChanges)
{
    CRegDocBatch batch(&doc);
    CEnt* pOther = reg.NewEnt();
    pOther->SetTextFieldVal(TK_NAME, "Added inside the batch");
    reg.AddNewEnt(pOther);
    CEnt* pEnt = reg.NewEnt();
    // The answers are used in order: No for the first Cancel, Yes for the second.
    CMessageBoxScript script({IDNO, IDYES});
    BOOL bStillOpen = FALSE;
    const INT_PTR result = RunSheet(pEnt, TRUE, [&](CTestKindSheet& sheet) {
        sheet.PressButton(PSBTN_CANCEL);  // No: the sheet stays
        // Read inside the body, while the sheet is still there to be asked.
        bStillOpen = sheet.ContinueModal();
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_STREQ(script.GetAsked()[0].text,
                 "You are about to lose possibly extensive changes.\n\nAre you sure you want to cancel?");
    // The second button is the default, so pressing Enter without reading doesn't throw the
    // changes away.
    EXPECT_EQ(script.GetAsked()[0].nType & MB_DEFMASK, MB_DEFBUTTON2);
    // pEnt was never added to the register, so it is discarded by itself; the rollback then deals
    // with pOther.
    reg.DiscardNewEnt(pEnt);
    batch.Rollback();

    // Without changes in the batch the cancel goes through at once.
    CMessageBoxScript none;
    NewInSheet([](CTestKindSheet& sheet) { sheet.PressButton(PSBTN_CANCEL); });
    EXPECT_TRUE(none.GetAsked().empty());
}

TEST_F(EntSheetTest, OpensOnTheNotesOrUserFieldsPageWhenAsked)
{
    struct Row {
        DWORD flags;
        int page;
    } rows[] = {{0, 0}, {CEntSheet::flagOpenOnNotes, 2}, {CEntSheet::flagOpenOnUserFields, 3}};
    for (const Row& row : rows) {
        CRegDocBatch batch(&doc);
        CEnt* pEnt = reg.NewEnt();
        CRunWhenUp<CTestKindSheet> sheet(pEnt, TRUE, row.flags, "Cavy");
        // No page has this index, so a body that never ran fails the check too.
        int active = -1;
        sheet.body = [&](CTestKindSheet& s) { active = s.GetActiveIndex(); };
        sheet.DoModal();
        EXPECT_EQ(active, row.page) << row.flags;
        reg.DiscardNewEnt(pEnt);
        batch.Rollback();
    }
}

}  // namespace
