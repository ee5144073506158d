// Configure > Label Sheet Types as a user works it: a built-in sheet duplicated and edited in
// the "Label Sheet Type" dialog, a bracket in the description and 101 rows refused.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/print/ids/PrintDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "database/RegDoc.h"

#include "ui/config/ConfigObjectsDlg.h"
#include "ui/controls/MyListBox.h"

#include "print/LabelSheetType.h"
#include "print/window/LabelSheetTypeDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Drives the label sheet list and its editor from a script: a document that starts with the
// built-in sheets opens the list modally, and queued steps act on each dialog as it comes up. The
// outer step works the list, and a nested queue answers the name question and then the sheet
// editor that Duplicate opens. Steps have to be queued before the call that opens their dialog,
// because that call returns only once the dialog has closed. The outcome is then read from the
// stored definitions and the recorded message boxes.
class CSheetsDoc : public CRegDoc {
public:
    CSheetsDoc()
    {
        ReplaceConfigObjectMapMgr(configLabelSheets, new CLabelSheetTypeMapMgr);
        GetConfigObjectMapMgr(configLabelSheets)->CreateDefaults(0);
        SetModifiedFlag(FALSE);
    }
};

CString Text(CWnd& w, int id)
{
    CString s;
    w.GetDlgItemText(id, s);
    return s;
}

// Setting the selection from code sends no LBN_SELCHANGE, so it is sent by hand; without it the
// dialog would not learn of the new row and its buttons would keep their old state. The match is
// on the whole row text, so a built-in sheet needs its trailing '*'.
void Select(CMyDialog& d, LPCTSTR text)
{
    auto* pList = static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
    pList->SetCurSel(pList->FindStringExact(-1, text));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
}

class LabelSheetTypeDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        InstallConfigObjectListDialogs();
        InstallPrintWindows();
    }
    void TearDown() override
    {
        SetLabelSheetTypeEditor(nullptr);
        SetConfigObjectListDlgFactory(nullptr);
    }
};

TEST_F(LabelSheetTypeDlgTest, DuplicateABuiltInSheetAndRefuseBadEntries)
{
    CSheetsDoc doc;
    CRegDocConfigObjectMapMgr& sheets = *doc.GetConfigObjectMapMgr(CRegDoc::configLabelSheets);
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& list) {
        auto* pRows = static_cast<CMyListBox*>(list.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
        EXPECT_EQ(pRows->GetCount(), 41);
        Select(list, "Avery L7160*");
        EXPECT_FALSE(list.GetDlgItem(IDC_CONFIG_OBJECTS_DELETE)->IsWindowEnabled());
        // A second queue for the dialogs that open on top of the list while the Duplicate click is
        // still being handled.
        CDialogSteps inner;
        inner.Add([](CMyDialog& name) {
            name.SetDlgItemText(IDC_GET_TEXT_EDIT, "My Sheet");
            name.OnOK();
        });
        inner.Add([](CMyDialog& sheet) {
            EXPECT_STREQ(Text(sheet, IDC_LABEL_SHEET_DESCRIPTION), "A4 Address Labels");
            EXPECT_STREQ(Text(sheet, IDC_LABEL_SHEET_COLUMNS), "3");
            EXPECT_STREQ(Text(sheet, IDC_LABEL_SHEET_ROWS), "7");
            EXPECT_STREQ(Text(sheet, IDC_LABEL_SHEET_WIDTH), "2.5 in");
            sheet.SetDlgItemText(IDC_LABEL_SHEET_DESCRIPTION, "A4 labels (3x7)");
            sheet.OnOK();
            // An accepted OK ends the modal loop and clears this flag, so a flag still set means
            // the entry was refused.
            EXPECT_TRUE(sheet.GetSafeHwnd() && (sheet.m_nFlags & CWnd::WF_CONTINUEMODAL));
            // UTF-8 bytes: a two-byte letter, then a three-byte sign. The refusal has to quote
            // both bytes of the first one, not half a character.
            sheet.SetDlgItemText(IDC_LABEL_SHEET_DESCRIPTION, "Etiquettes \xC3\xA0 5\xE2\x82\xAC");
            sheet.OnOK();
            EXPECT_TRUE(sheet.GetSafeHwnd() && (sheet.m_nFlags & CWnd::WF_CONTINUEMODAL));
            sheet.SetDlgItemText(IDC_LABEL_SHEET_DESCRIPTION, "My labels");
            sheet.SetDlgItemText(IDC_LABEL_SHEET_ROWS, "101");
            sheet.OnOK();
            EXPECT_TRUE(sheet.GetSafeHwnd() && (sheet.m_nFlags & CWnd::WF_CONTINUEMODAL));
            sheet.SetDlgItemText(IDC_LABEL_SHEET_HEIGHT, "20 cm");  // 7.87 in: within 0.1 to 10
            sheet.SetDlgItemText(IDC_LABEL_SHEET_ROWS, "1");
            sheet.OnOK();
        });
        AfxSimulateClick(::GetDlgItem(list.m_hWnd, IDC_CONFIG_OBJECTS_DUPLICATE));
        EXPECT_EQ(inner.GetDoneCount(), 2u);
        AfxSimulateClick(::GetDlgItem(list.m_hWnd, IDOK));
    });
    EXPECT_TRUE(sheets.ShowListDialog(&doc, nullptr, CString()));
    // Expectations inside a step that never ran would pass unnoticed, hence the count.
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("You may not use the '(' character in the description"), 0);
    // The first character refused, whole.
    EXPECT_EQ(boxes.GetAsked()[1].text.Find("You may not use the '\xC3\xA0' character in the description"), 0);
    CLabelSheetType mine;
    ASSERT_TRUE(mine.LoadFromString(sheets.m_definitions["My Sheet"]));
    EXPECT_STREQ(mine.m_strDescription, "My labels");
    EXPECT_EQ(mine.m_nRows, 1);
    // Typed in centimetres, stored in inches: 20 / 2.54 = 7.874.
    EXPECT_NEAR(mine.m_height.ToDouble(), 20 / 2.54, 1e-6);
    CLabelSheetType builtIn;
    ASSERT_TRUE(builtIn.LoadFromString(sheets.m_definitions["Avery L7160"]));
    EXPECT_EQ(builtIn.m_nRows, 7);  // untouched
}

}  // namespace
