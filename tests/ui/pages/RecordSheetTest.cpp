// A record's whole life in its sheet, as a user lives it: added through the New command with
// every field kind entered through its own control, refused on OK until its name is given,
// stored in a change batch and found again; edited and cancelled; linked to another record
// through the popup list and the selection dialog, whose details open from the link; and a
// user field renamed, its new name shown wherever the field is named.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "foundation/TimeOfDay.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/window/EntCmds.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/RegIndexPopup.h"
#include "registers/window/SelectRefDlg.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindDialogIds.h"
#include "tests/support/window/TestKindSheet.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Follows records through the whole path from sheet to register and back. Lambdas queued in
// TestSheetBodies fill or cancel each sheet as it opens, while CDialogSteps does the same for
// other modal dialogs, and both must be in place before the call that opens the window. After each
// sheet closes, the test reads the stored record, so a value has passed through its control, the
// sheet and the change batch. The second test renames a count field and looks for the new name in
// the label, the register and a range message.
void Type(CWnd& page, int nID, LPCTSTR text)
{
    page.SetDlgItemText(nID, text);
}

// Sets the state without a click, so the page is not notified; a test that needs the page's
// handler must call it.
void Check(CWnd& page, int nID, int state)
{
    static_cast<CButton*>(page.GetDlgItem(nID))->SetCheck(state);
}

// For a person to look at: each page of the sheet as filled.
void Picture(CTestKindSheet& sheet, LPCTSTR name)
{
    // Pictures are written only if this variable names a folder; otherwise the tests leave no
    // files.
    const char* folder = std::getenv("PEDIVAR_TEST_PICTURES");
    if (!folder)
        return;
    // Gives pending paint messages time to run before the sheet is drawn to the file.
    AfxPumpFor(20);
    sheet.RenderToPng(CString(folder) + "/RecordSheet_" + name + ".png");
}

// Searches the "d-uniq" index from its start with a single condition on the name. FindMatch gives
// a position in the index, not an entry number, so it is translated by GetEntryAt; a negative
// position means no match and becomes ENTRY_NONE.
int FindByName(CReg& reg, LPCTSTR name)
{
    CEntMatchData search;
    auto* pCondition = new CTextFieldMatchData(TK_NAME, fcond_specific);
    pCondition->m_nFlags = 4;  // exact, ignoring case
    pCondition->m_strPattern = name;
    search.AddCondition(pCondition);
    CRegIndex* pIndex = reg.FindIndex("d-uniq");
    const int pos = pIndex->FindMatch(search, 0, ENTRY_NONE);
    return pos < 0 ? ENTRY_NONE : pIndex->GetEntryAt(pos);
}

class RecordSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKindDialogs();
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
        SetUse24HourClock(TRUE);
        // Bramble is the record first chosen as father, and Hazel the one it is later changed to.
        // Their different first letters let one typed character select either.
        nFather = AddSheetRecord(reg, "Bramble");
        AddSheetRecord(reg, "Hazel");
    }
    void TearDown() override { TestSheetBodies().clear(); }

    CTestSheetDoc doc;
    CReg& reg = doc.Reg(0);
    int nFather = ENTRY_NONE;
};

TEST_F(RecordSheetTest, ARecordIsEnteredCheckedStoredFoundEditedAndLinked)
{
    CMessageBoxScript script;
    TestSheetBodies().push_back([&](CTestKindSheet& sheet) {
        CTestGeneralPage& general = sheet.m_general;
        // OK without a name is refused with the field's message; the sheet stays.
        sheet.PressButton(PSBTN_OK);
        // The refused OK has not ended the modal loop.
        EXPECT_TRUE(sheet.ContinueModal());
        Type(general, IDC_TK_NAME, "Toffee");
        general.SetDlgItemText(IDC_TK_CAGE, "Run");
        Check(general, IDC_TK_MALE, BST_CHECKED);
        // Checks the first button of the group and clears the others; this choice is stored as
        // FALSE, as checked below.
        general.CheckRadioButton(IDC_TK_ENTIRE, IDC_TK_ENTIRE_UNKNOWN, IDC_TK_ENTIRE);
        Type(general, IDC_TK_BORN, "07/05/2021");
        EXPECT_EQ(general.m_calendar.GetDlgCtrlID(), IDC_TK_BORN_CALENDAR);  // the button after the date
        Type(general, IDC_TK_PRICE, "25.50");
        // The father through the popup list of the link.
        AfxSimulateClick(general.m_father.m_select.GetSafeHwnd());
        // FromHandlePermanent finds only a window object that already exists, so the cast gives
        // null if no list is open or it is of another class.
        auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(general.m_father.m_hPopup));
        // A failed ASSERT returns from this lambda only, not from the test.
        ASSERT_NE(pPopup, nullptr);
        pPopup->AppendFindChar('b');
        pPopup->OnPopupAccept();
        // Lets messages posted by the choice arrive before the sheet is used further.
        AfxPumpFor(20);
        Picture(sheet, "General");
        sheet.SetActivePage(&sheet.m_admin);
        Type(sheet.m_admin, IDC_ENT_SOURCE, "Bred at home");
        sheet.m_admin.CheckDlgButton(IDC_ENT_CREATED_AUTO, BST_UNCHECKED);
        // CheckDlgButton sends no notification, so the handler is called by hand to bring the date
        // and time controls in line with the box.
        sheet.m_admin.OnCreatedAuto();
        Type(sheet.m_admin, IDC_ENT_CREATED_DATE, "02/06/2021");
        Type(sheet.m_admin, IDC_ENT_CREATED_TIME, "14:05");
        Picture(sheet, "Admin");
        sheet.SetActivePage(&sheet.m_notes);
        Type(sheet.m_notes, IDC_ENT_NOTES, "Calm\r\nLikes hay");
        Picture(sheet, "Notes");
        sheet.SetActivePage(&sheet.m_userFields);
        CEntUserFieldsPage& user = sheet.m_userFields;
        Type(user, IDC_ENT_USER_TEXT_FIRST, "Rosette");
        // Each kind fills a different slot: text 1, date 2, flag 3, currency 4 and count 5. A
        // value stored under the wrong field number would therefore show up below.
        Type(user, IDC_ENT_USER_DATE_FIRST + 1, "01/06/2021");
        Check(user, IDC_ENT_USER_FLAG_FIRST + 2, BST_CHECKED);
        Type(user, IDC_ENT_USER_CURRENCY_FIRST + 3, "3.75");
        Type(user, IDC_ENT_USER_COUNT_FIRST + 4, "12");
        Picture(sheet, "UserFields");
        sheet.PressButton(PSBTN_OK);
    });
    int nEntry = ENTRY_NONE;
    ASSERT_TRUE(reg.NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
    // One box in all: the first OK was refused, and the second raised no message.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "The Name field must be specified.");
    EXPECT_FALSE(doc.IsChangesInProgress());

    // Found again by its name, with every value as entered.
    ASSERT_EQ(FindByName(reg, "toffee"), nEntry);
    CEnt* pEnt = reg.GetEnt(nEntry);
    EXPECT_EQ(pEnt->GetTextFieldVal(TK_CAGE), "Run");
    EXPECT_TRUE(pEnt->GetBOOLFieldVal(TK_FLAG));
    // An empty field must be ruled out first, so that the FALSE below is known to be an entered
    // answer.
    ASSERT_FALSE(pEnt->IsFieldEmpty(TK_ENTIRE));
    EXPECT_FALSE(pEnt->GetBOOLFieldVal(TK_ENTIRE));
    int y = 0, m = 0, d = 0;
    pEnt->GetDateFieldVal(TK_DATE, y, m, d);
    // Packs the date into one number: 2021 * 10000 + 5 * 100 + 7 is 20210507, which also proves
    // that 07/05 was read day first.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210507);
    DWORD amount = 0, present = 0;
    pEnt->GetCurrencyFieldVal(TK_AMOUNT, amount, present);
    EXPECT_EQ(present, 1u);
    EXPECT_EQ(pEnt->GetRefFieldVal(TK_PARENT), nFather);
    EXPECT_EQ(pEnt->GetTextFieldVal(g_str_source), "Bred at home");
    EXPECT_EQ(pEnt->GetTextFieldVal(TK_NOTES), "Calm\r\nLikes hay");
    EXPECT_EQ(pEnt->GetTextFieldVal(g_str_u1), "Rosette");
    pEnt->GetDateFieldVal(g_date_u2, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210601);
    EXPECT_TRUE(pEnt->GetBOOLFieldVal(g_flag_u3));
    EXPECT_FALSE(pEnt->IsFieldEmpty(g_currency_u4));
    EXPECT_EQ(pEnt->GetIntFieldVal(g_int_u5), 12);
    pEnt->GetDateFieldVal(g_date_created, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210602);
    // 14:05 in minutes since midnight, 845.
    EXPECT_EQ(pEnt->GetTimeOfDayFieldVal(g_tod_created), 14 * 60 + 5);

    // Edited and cancelled: nothing changes.
    TestSheetBodies().push_back([](CTestKindSheet& sheet) {
        Type(sheet.m_general, IDC_TK_NAME, "Fudge");
        // Removes the link in the sheet only; after Cancel the stored record must still point to
        // Bramble.
        sheet.m_general.m_father.OnClear();
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_FALSE(reg.EditEntViaDlg(nEntry, FALSE, 0, nullptr));
    EXPECT_EQ(reg.GetEnt(nEntry)->GetTextFieldVal(TK_NAME), "Toffee");
    EXPECT_EQ(reg.GetEnt(nEntry)->GetRefFieldVal(TK_PARENT), nFather);

    // The father changed through the record selection dialog, then opened with Details.
    {
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& dlg = dynamic_cast<CSelectRefDlg&>(wnd);
            CRefCtrls& group = dlg.GetRefCtrls();
            // Typing a letter into the link's control opens the list and looks for a name with it,
            // here Hazel.
            AfxSimulateTyping(group.m_select.GetSafeHwnd(), "h");
            auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(group.m_hPopup));
            ASSERT_NE(pPopup, nullptr);
            pPopup->OnPopupAccept();
            AfxPumpFor(20);
            // Queued before the click on Details, which opens the linked record's sheet and waits
            // for it to close.
            TestSheetBodies().push_back([](CTestKindSheet& linked) {
                EXPECT_EQ(linked.GetTitle(), "Cavy Details");
                linked.PressButton(PSBTN_CANCEL);
            });
            AfxSimulateClick(group.m_details.GetSafeHwnd());
            // An empty queue proves that the details sheet really opened and used its body.
            EXPECT_TRUE(TestSheetBodies().empty());
            // The same message the OK button sends; it accepts the dialog with Hazel chosen.
            dlg.SendMessage(WM_COMMAND, IDOK);
        }});
        CEntRefShortcutCmd set(reg.GetEnt(nEntry), 1, CEntRefShortcutCmd::actionSet, 0, "~father~", "~Father~", nullptr,
                               0, "d-uniq", "", TK_PARENT);
        // Opens the selection dialog, where the steps above run, and sets the chosen record as
        // TK_PARENT.
        set.ExecuteIfEnabled();
    }
    EXPECT_EQ(reg.GetEntName(reg.GetEnt(nEntry)->GetRefFieldVal(TK_PARENT)), "Hazel");
}

TEST_F(RecordSheetTest, ARenamedUserFieldShowsItsNewNameWhereverItIsNamed)
{
    CString label;
    TestSheetBodies().push_back([&](CTestKindSheet& sheet) {
        sheet.SetActivePage(&sheet.m_userFields);
        CDialogSteps steps({[](CWnd& wnd) {
            auto& names = dynamic_cast<CPropertySheet&>(wnd);
            names.SetActivePage(4);  // counts
            // In a row, + 1 is the long name and + 2 the short one; here they belong to the first
            // count field.
            names.GetActivePage()->SetDlgItemText(IDC_UFN_ROW_FIRST + 1, "Litters");
            names.GetActivePage()->SetDlgItemText(IDC_UFN_ROW_FIRST + 2, "Ltrs");
            names.PressButton(PSBTN_OK);
        }});
        AfxSimulateClick(sheet.m_userFields.GetDlgItem(IDC_ENT_RENAME_FIELDS)->GetSafeHwnd());
        // Read before the record sheet closes, so the label must have changed in the sheet already
        // open.
        sheet.m_userFields.GetDlgItem(IDC_ENT_USER_COUNT_FIRST)->GetWindow(GW_HWNDPREV)->GetWindowText(label);
    });
    reg.EditEntViaDlg(nFather, FALSE, 0, nullptr);
    EXPECT_EQ(label, "Litters:");
    EXPECT_EQ(reg.GetFieldLongLabel(g_int_u1), "Litters");
    EXPECT_EQ(reg.GetFieldShortLabel(g_int_u1), "Ltrs");

    // A sheet opened later shows the new name too, and a number out of range says it.
    CMessageBoxScript script;
    TestSheetBodies().push_back([&](CTestKindSheet& sheet) {
        sheet.SetActivePage(&sheet.m_userFields);
        sheet.m_userFields.GetDlgItem(IDC_ENT_USER_COUNT_FIRST)->GetWindow(GW_HWNDPREV)->GetWindowText(label);
        // One below the lower limit of -999999999.
        Type(sheet.m_userFields, IDC_ENT_USER_COUNT_FIRST, "-1000000000");
        sheet.PressButton(PSBTN_OK);
    });
    reg.EditEntViaDlg(nFather, FALSE, 0, nullptr);
    EXPECT_EQ(label, "Litters:");
    // The script was created after the first sheet had closed, so the one box counted comes from
    // this second sheet.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "The minimum value you may enter for the Litters field is -999999999.");
}

}  // namespace
