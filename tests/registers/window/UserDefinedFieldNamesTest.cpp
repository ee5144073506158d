// Renaming the user-defined fields of a record kind: what the sheet shows, what it stores in
// the register's named strings, and refused names.
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"

#include "resources/storage/ids/RecordDialogs.h"

#include "registers/window/UserDefinedFieldNamesSheet.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindSheet.h"

#include <gtest/gtest.h>

namespace {

// Each row owns four consecutive ids: column 0 is the label, 1 and 2 are edited names and 3 shows
// the code. Row(1, 3) is the first id plus 7, the code of the second row.
int Row(int r, int column)
{
    return IDC_UFN_ROW_FIRST + 4 * r + column;
}

CString Text(CWnd* pPage, int nID)
{
    CString text;
    pPage->GetDlgItemText(nID, text);
    return text;
}

class UserDefinedFieldNamesTest : public ::testing::Test {
protected:
    CTestSheetDoc doc;
    CReg& reg = doc.Reg(0);
};

// Runs the sheet twice on one register: the first run changes a name, the second shows it again
// and finds nothing to store.
TEST_F(UserDefinedFieldNamesTest, OkStoresEveryUserFieldAndTheNewNameIsShownAgain)
{
    CDialogSteps steps1({[](CWnd& wnd) {
        auto& sheet = dynamic_cast<CPropertySheet&>(wnd);
        sheet.GetActivePage()->SetDlgItemText(Row(1, 1), "Colour notes");
        sheet.PressButton(PSBTN_OK);
    }});
    ASSERT_TRUE(RenameUserDefinedFields(&reg, nullptr));
    // One name was changed, yet OK writes an entry for all 25 fields.
    EXPECT_EQ(reg.m_namedStrings.GetCount(), 25);
    CString stored;
    ASSERT_TRUE(reg.m_namedStrings.Lookup("g_str_u2", stored));
    // An entry is five parts joined by line breaks. The edited column 1 is the second part; the
    // first keeps the original label, which the second run still shows in column 0.
    EXPECT_STREQ(stored, "User Field 2\nColour notes\nUser2\nUser2\n0");
    ASSERT_TRUE(reg.m_namedStrings.Lookup("g_date_u1", stored));
    EXPECT_STREQ(stored, "User Date 1\nUser Date 1\nUser Date 1\nUserDate1\n0");
    EXPECT_EQ(reg.GetFieldLongLabel(g_str_u2), "Colour notes");

    CString shown, label, code, explanation;
    CDialogSteps steps2({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CPropertySheet&>(wnd);
        CWnd* pPage = sheet.GetActivePage();
        shown = Text(pPage, Row(1, 1));
        label = Text(pPage, Row(1, 0));
        code = Text(pPage, Row(1, 3));
        explanation = Text(pPage, IDC_UFN_EXPLANATION);
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_FALSE(RenameUserDefinedFields(&reg, nullptr));  // nothing changed
    EXPECT_EQ(shown, "Colour notes");
    EXPECT_EQ(label, "User Field 2:");
    EXPECT_EQ(code, "<User2>");
    EXPECT_TRUE(explanation.Find("'User Fields' tab of the Cavy Details window") >= 0);
}

TEST_F(UserDefinedFieldNamesTest, APageShowsOnlyTheRowsOfItsFields)
{
    CRunWhenUp<CUserDefinedFieldNamesSheet> sheet(&reg);
    // The list of fields is closed by 0.
    sheet.m_fields.AddFields(g_str_u1, g_str_u2, g_str_u3, g_date_u1, 0);
    sheet.m_defaults.SetAt("g_str_u1", "User Field 1\nUser Field 1\nUser1\nUser1\n10");
    sheet.m_defaults.SetAt("g_str_u2", "User Field 2\nUser Field 2\nUser2\nUser2\n10");
    sheet.m_defaults.SetAt("g_str_u3", "User Field 3\nUser Field 3\nUser3\nUser3\n10");
    std::vector<bool> visible;
    sheet.body = [&](CUserDefinedFieldNamesSheet& s) {
        // The page has controls for all five rows and hides the spare ones, so each can be asked
        // whether it is visible. The date field gets no row beside the three text fields.
        for (int r = 0; r < 5; ++r)
            visible.push_back(s.GetActivePage()->GetDlgItem(Row(r, 1))->IsWindowVisible() != FALSE);
    };
    sheet.DoModal();
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(UserDefinedFieldNamesTest, AnEmptyNameIsRefused)
{
    CMessageBoxScript script;
    BOOL bStillOpen = FALSE;
    CDialogSteps steps3({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CPropertySheet&>(wnd);
        // Two spaces count as an empty name.
        sheet.GetActivePage()->SetDlgItemText(Row(0, 2), "  ");
        sheet.PressButton(PSBTN_OK);
        // Must be read inside the step, while the sheet is still up.
        bStillOpen = sheet.ContinueModal();
    }});
    EXPECT_FALSE(RenameUserDefinedFields(&reg, nullptr));
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "Please enter at least 1 character.");
    // The check comes before anything is stored, so the fields with good names are not written
    // either.
    EXPECT_EQ(reg.m_namedStrings.GetCount(), 0);
}

}  // namespace
