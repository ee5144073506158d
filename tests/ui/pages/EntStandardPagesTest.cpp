// The Admin, Notes and User Fields pages in the tests' record sheet: stamps and their "Auto"
// boxes, the counts of linking records, the user fields' limits and renaming them.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/TimeOfDay.h"

#include "database/RegDocBatch.h"
#include "registers/window/UserDefinedFieldNamesSheet.h"

#include "ui/pages/EntStandardPages.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {

// Drives the standard pages of a record sheet through their real controls. A test queues a lambda
// in TestSheetBodies and then opens the sheet through the register, which runs the lambda on the
// open sheet and returns after it has closed. Values needed later are copied into locals inside
// the lambda, since the controls do not outlive the sheet. What was stored is then read from the
// register. The notes test instead runs a sheet directly on a record that is never stored.
CString Text(CWnd* pDlg, int nID)
{
    CString text;
    pDlg->GetDlgItemText(nID, text);
    return text;
}

// The control must exist on the page given, as the pointer is used at once.
BOOL Enabled(CWnd* pDlg, int nID)
{
    return pDlg->GetDlgItem(nID)->IsWindowEnabled();
}

// A simulated click toggles a check box and notifies its page, which setting the check state from
// code would not do.
void Click(CWnd* pDlg, int nID)
{
    AfxSimulateClick(pDlg->GetDlgItem(nID)->GetSafeHwnd());
}

class EntStandardPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKindDialogs();
        // Fixes day-first dates, so the typed and expected texts do not depend on the user's
        // settings.
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
        SetUse24HourClock(TRUE);
    }
    // Drops bodies that no sheet has used, so they cannot run in a later test's sheet.
    void TearDown() override { TestSheetBodies().clear(); }
    // The body has to be queued before the sheet opens, because EditEntViaDlg returns only once
    // the sheet is closed. Its result is passed on; UserCountsAreLimited expects FALSE after a
    // refused OK.
    BOOL Edit(int nEntry, std::function<void(CTestKindSheet&)> body)
    {
        TestSheetBodies().push_back(std::move(body));
        return reg.EditEntViaDlg(nEntry, FALSE, 0, nullptr);
    }

    CTestSheetDoc doc;
    // Refers into doc, so it must stay declared after it.
    CReg& reg = doc.Reg(0);
};

TEST_F(EntStandardPagesTest, AutoStampsShowTheSavedStampAndAreSetOnOk)
{
    // A new record with "Auto" (created) checked gets the creation stamp.
    TestSheetBodies().push_back([](CTestKindSheet& sheet) {
        sheet.m_general.SetDlgItemText(IDC_TK_NAME, "Bramble");
        sheet.SetActivePage(&sheet.m_admin);
        Click(&sheet.m_admin, IDC_ENT_CREATED_AUTO);
        EXPECT_FALSE(Enabled(&sheet.m_admin, IDC_ENT_CREATED_DATE));
        EXPECT_FALSE(Enabled(&sheet.m_admin, IDC_ENT_CREATED_TIME));
        EXPECT_FALSE(Enabled(&sheet.m_admin, IDC_ENT_CREATED_CALENDAR));
        EXPECT_TRUE(Enabled(&sheet.m_admin, IDC_ENT_UPDATED_DATE));
        sheet.PressButton(PSBTN_OK);
    });
    int nEntry = ENTRY_NONE;
    ASSERT_TRUE(reg.NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
    CEnt* pEnt = reg.GetEnt(nEntry);
    int y = 0, m = 0, d = 0;
    pEnt->GetDateFieldVal(g_date_created, y, m, d);
    const CDateYMD today = CDateYMD::Today();
    EXPECT_EQ(y, today.m_year);
    EXPECT_EQ(m, today.m_month);
    EXPECT_EQ(d, today.m_day);
    EXPECT_FALSE(pEnt->IsFieldEmpty(g_tod_created));
    // The "Auto" box for the update was left alone, so creating the record writes no update stamp.
    EXPECT_TRUE(pEnt->IsFieldEmpty(g_date_updated));

    // An existing record: "Auto" shows the stamp it had when the sheet opened, and a change
    // with "Auto" (updated) checked stamps the update.
    {
        CRegDocBatch batch(&doc);
        // The edit is made on the record handed out here and takes effect through StoreEditedEnt,
        // inside the batch that Commit closes.
        CEnt* pCopy = reg.BeginEditEnt(nEntry);
        pCopy->SetDateFieldVal(g_date_created, 2020, 1, 2);
        // Times of day are minutes since midnight: 10 * 60 + 30 is 630, shown as 10:30.
        pCopy->SetTimeOfDayFieldVal(g_tod_created, 10 * 60 + 30);
        reg.StoreEditedEnt(pCopy);
        batch.Commit();
    }
    CString shownDate, shownTime;
    BOOL bEnabledAgain = FALSE;
    Edit(nEntry, [&](CTestKindSheet& sheet) {
        sheet.SetActivePage(&sheet.m_admin);
        // A date differing from the saved one, so that the next click visibly replaces it.
        sheet.m_admin.SetDlgItemText(IDC_ENT_CREATED_DATE, "05/05/2005");
        Click(&sheet.m_admin, IDC_ENT_CREATED_AUTO);
        shownDate = Text(&sheet.m_admin, IDC_ENT_CREATED_DATE);
        shownTime = Text(&sheet.m_admin, IDC_ENT_CREATED_TIME);
        // The second click unchecks the box: the controls are enabled again, and the saved stamp
        // stays in them to be stored on OK.
        Click(&sheet.m_admin, IDC_ENT_CREATED_AUTO);
        bEnabledAgain = Enabled(&sheet.m_admin, IDC_ENT_CREATED_TIME);
        Click(&sheet.m_admin, IDC_ENT_UPDATED_AUTO);
        // Gives the record a real change for the update stamp to go with.
        sheet.m_admin.SetDlgItemText(IDC_ENT_SOURCE, "Show purchase");
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(shownDate, "02/01/2020");
    EXPECT_EQ(shownTime, "10:30");
    EXPECT_TRUE(bEnabledAgain);
    // Fetched again, because the record has been stored since the earlier pointer was taken.
    pEnt = reg.GetEnt(nEntry);
    EXPECT_EQ(pEnt->GetTextFieldVal(g_str_source), "Show purchase");
    pEnt->GetDateFieldVal(g_date_updated, y, m, d);
    EXPECT_EQ(y, today.m_year);
    pEnt->GetDateFieldVal(g_date_created, y, m, d);
    EXPECT_EQ(y, 2020);  // the "Auto" box put the saved stamp back
}

TEST_F(EntStandardPagesTest, TheAdminPageCountsTheRecordsLinkingHere)
{
    const int nParent = AddSheetRecord(reg, "Bramble");
    AddSheetRecord(reg, "Hazel", nParent);
    AddSheetRecord(reg, "Holly", nParent);
    CString label, count;
    int hidden = 0;
    Edit(nParent, [&](CTestKindSheet& sheet) {
        // The page must be the active one first: IsWindowVisible is false for every control on a
        // hidden page, which would spoil the count below.
        sheet.SetActivePage(&sheet.m_admin);
        CWnd* pFirst = sheet.m_admin.GetDlgItem(IDC_ENT_LINK_COUNT_FIRST);
        // The label has no ID used here; it is found as the window just before its edit in the
        // dialog's order.
        pFirst->GetWindow(GW_HWNDPREV)->GetWindowText(label);
        count = Text(&sheet.m_admin, IDC_ENT_LINK_COUNT_FIRST);
        for (int id = IDC_ENT_LINK_COUNT_FIRST; id <= IDC_ENT_LINK_COUNT_LAST; ++id) {
            CWnd* pEdit = sheet.m_admin.GetDlgItem(id);
            // Counts a pair only if both the edit and its label are hidden, so a label left behind
            // alone would lower the total.
            if (!pEdit->IsWindowVisible() && !pEdit->GetWindow(GW_HWNDPREV)->IsWindowVisible())
                ++hidden;
        }
    });
    EXPECT_EQ(label, "Offspring Count:");
    EXPECT_EQ(count, "2");
    EXPECT_EQ(hidden, 9);
}

TEST_F(EntStandardPagesTest, UserCountsAreLimited)
{
    const int nEntry = AddSheetRecord(reg, "Bramble");
    CMessageBoxScript script;
    EXPECT_FALSE(Edit(nEntry, [](CTestKindSheet& sheet) {
        sheet.SetActivePage(&sheet.m_userFields);
        // One above the limit of 999999999.
        sheet.m_userFields.SetDlgItemText(IDC_ENT_USER_COUNT_FIRST, "1000000000");
        sheet.PressButton(PSBTN_OK);
    }));
    // Stops here unless exactly one box was shown, since the next line indexes the list.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "The maximum value you may enter for the User Count 1 field is 999999999.");
}

TEST_F(EntStandardPagesTest, RenamingAUserFieldRelabelsItsControlAtOnce)
{
    const int nEntry = AddSheetRecord(reg, "Bramble");
    CString before, afterCancel, afterOk, flagLabel;
    BOOL bModifiedByOk = FALSE;
    Edit(nEntry, [&](CTestKindSheet& sheet) {
        sheet.SetActivePage(&sheet.m_userFields);
        // The second text field, hence "User Field 2:" as its label before renaming.
        CWnd* pLabel = sheet.m_userFields.GetDlgItem(IDC_ENT_USER_TEXT_FIRST + 1)->GetWindow(GW_HWNDPREV);
        pLabel->GetWindowText(before);
        // The document and all its registers start unmodified, so a flag set later can only come
        // from what follows.
        doc.SetModifiedFlag(FALSE);
        for (int i = 0; i < doc.GetRegCount(); ++i)
            doc.Reg(i).SetModified(FALSE);
        // Cancelled: nothing changes.
        CDialogSteps cancel({[](CWnd& wnd) {
            auto& names = dynamic_cast<CPropertySheet&>(wnd);
            // Each row spans four IDs: + 4 reaches the second row and + 1 its long name.
            names.GetActivePage()->SetDlgItemText(IDC_UFN_ROW_FIRST + 4 + 1, "Colour notes");
            names.PressButton(PSBTN_CANCEL);
        }});
        // The click opens a modal sheet and returns when that has closed, so the steps to run in
        // it must be set up beforehand.
        Click(&sheet.m_userFields, IDC_ENT_RENAME_FIELDS);
        pLabel->GetWindowText(afterCancel);
        EXPECT_FALSE(doc.IsModified());
        // Confirmed: the label follows at once.
        CDialogSteps confirm({[](CWnd& wnd) {
            auto& names = dynamic_cast<CPropertySheet&>(wnd);
            names.GetActivePage()->SetDlgItemText(IDC_UFN_ROW_FIRST + 4 + 1, "Colour notes");
            names.SetActivePage(2);  // flags
            names.GetActivePage()->SetDlgItemText(IDC_UFN_ROW_FIRST + 1, "Shown");
            names.PressButton(PSBTN_OK);
        }});
        Click(&sheet.m_userFields, IDC_ENT_RENAME_FIELDS);
        // Read while the record sheet is still open, so the change is due to the renaming and not
        // to closing the sheet.
        bModifiedByOk = doc.IsModified();
        pLabel->GetWindowText(afterOk);
        flagLabel = Text(&sheet.m_userFields, IDC_ENT_USER_FLAG_FIRST);
    });
    EXPECT_EQ(before, "User Field 2:");
    EXPECT_EQ(afterCancel, "User Field 2:");
    EXPECT_EQ(afterOk, "Colour notes:");
    // A flag's name is the text of its check box and takes no colon, unlike the label before an
    // edit.
    EXPECT_EQ(flagLabel, "Shown");
    EXPECT_TRUE(bModifiedByOk);
    EXPECT_EQ(reg.GetFieldLongLabel(g_str_u2), "Colour notes");
}

TEST_F(EntStandardPagesTest, TabbingIntoTheNotesDoesNotSelectThem)
{
    CRegDocBatch batch(&doc);
    CEnt* pEnt = reg.NewEnt();
    pEnt->SetTextFieldVal(TK_NOTES, "Calm\r\nLikes hay");
    CRunWhenUp<CTestKindSheet> sheet(pEnt, TRUE, CEntSheet::flagOpenOnNotes, "Cavy");
    int start = -1, end = -1;
    sheet.body = [&](CTestKindSheet& s) {
        CEdit* pNotes = &s.m_notes.m_notes;
        // Puts the focus elsewhere first, so that the notes really gain it on the next line.
        s.GetDlgItem(IDOK)->SetFocus();
        pNotes->SetFocus();
        // Lets messages posted on the focus change run before the selection is read.
        AfxPumpFor(20);
        pNotes->GetSel(start, end);
    };
    sheet.DoModal();
    // Equal ends mean a bare caret with nothing selected.
    EXPECT_EQ(start, end);
    // The record was created but never stored, so it is discarded before the batch is rolled back.
    reg.DiscardNewEnt(pEnt);
    batch.Rollback();
}

}  // namespace
