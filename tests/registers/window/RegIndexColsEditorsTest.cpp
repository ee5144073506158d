// The column editors: the two lists and their buttons, the empty set refused where columns
// are needed, and the dialog of one column.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/storage/ids/RecordLists.h"

#include "registers/window/RegIndexColsEditors.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// The tests' kind offers four column fields, two of them common.
class ColumnEditorTest : public ::testing::Test {
protected:
    // The columns belong to the configuration that the tests' kind shares, not to this fixture.
    // Both lists are therefore saved before they are changed and put back in TearDown; otherwise
    // later tests in the same run would see these fields.
    void SetUp() override
    {
        CEntConfig& config = GetTestKindConfig();
        m_savedColumns.Copy(config.m_columns);
        m_savedCommon.Copy(config.m_firstList);
        // A 0 closes the list of fields. The count and the flag are left out of the common list
        // below, so the filter has something to hide.
        config.m_columns.SetFields(TK_NAME, TK_DATE, TK_COUNT, TK_FLAG, 0);
        config.m_firstList.SetFields(TK_NAME, TK_DATE, 0);
    }
    void TearDown() override
    {
        GetTestKindConfig().m_columns.Copy(m_savedColumns);
        GetTestKindConfig().m_firstList.Copy(m_savedCommon);
    }
    // Reduces the items to their fields so that a whole list can be compared at once, order
    // included. A custom column shows up as FIELD_NONE.
    static std::vector<EField> Fields(const CRegIndexColItemArray& items)
    {
        std::vector<EField> out;
        for (int i = 0; i < items.GetSize(); ++i)
            out.push_back(items[i].m_field);
        return out;
    }
    static void Select(CListBox* pList, int row) { pList->SetCurSel(row); }

    CNamedRecordsDoc m_doc;
    CFieldArray m_savedColumns;
    CFieldArray m_savedCommon;
};

// A columns dialog whose column dialog answers from the test.
class CTestColsDlg : public CScripted<CRegIndexColsDlg> {
public:
    using CScripted<CRegIndexColsDlg>::CScripted;
    // The answer of the column dialog: it may fill in the item and returns TRUE for OK. While it
    // is empty, EditColumn answers FALSE, just as if the user had cancelled.
    std::function<BOOL(CRegIndexColItem&)> edit;

protected:
    BOOL EditColumn(CRegIndexColItem& item) override { return edit ? edit(item) : FALSE; }
};

}  // namespace

// Walks one dialog through remove, filter, add and move. The steps build on each other: each row
// number below counts in the lists as the step before left them.
TEST_F(ColumnEditorTest, AvailableListOffersWhatIsNotShownAndTakesBackWhatTheFilterAllows)
{
    CTestColsDlg dlg(IDD_INDEX_COLUMNS, nullptr, CString("Columns of the list"), FALSE);
    dlg.m_pColsReg = &m_doc.Reg();
    dlg.m_columns.Copy(CRegIndexColItemArray());
    dlg.m_columns.AppendFields(TK_NAME, TK_COUNT, TK_NOTES, 0);  // notes: not a column field
    dlg.script = [&](CScripted<CRegIndexColsDlg>& s) {
        // The script is handed the base type; the cast is valid because the dialog that runs it is
        // the CTestColsDlg made above.
        auto& d = static_cast<CTestColsDlg&>(s);
        EXPECT_EQ(d.ItemText(IDC_COLS_CAPTION), CString("Columns of the list"));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_COLS_COMMON_ONLY), BST_CHECKED);
        // The notes were put in m_columns but are not among the kind's column fields, so the
        // dialog leaves them out of the shown list.
        EXPECT_EQ(Fields(d.GetDisplayedItems()), (std::vector<EField>{TK_NAME, TK_COUNT}));
        // Common fields not shown, then the custom template.
        EXPECT_EQ(Fields(d.GetAvailableItems()), (std::vector<EField>{TK_DATE, FIELD_NONE}));
        EXPECT_EQ(d.GetAvailableList()->GetCount(), 2);

        // Removing the name gives it back; removing the count (hidden by the filter) drops it.
        Select(d.GetDisplayedList(), 0);
        d.ClickItem(IDC_COLS_REMOVE);
        EXPECT_EQ(Fields(d.GetAvailableItems()), (std::vector<EField>{TK_NAME, TK_DATE, FIELD_NONE}));
        // With the name gone, row 0 is now the count. It is not a common field, so the available
        // list stays as it was.
        Select(d.GetDisplayedList(), 0);
        d.ClickItem(IDC_COLS_REMOVE);
        EXPECT_EQ(Fields(d.GetAvailableItems()), (std::vector<EField>{TK_NAME, TK_DATE, FIELD_NONE}));
        // All fields: the count is offered again (then the kind's predefined columns and the
        // custom template).
        d.ClickItem(IDC_COLS_COMMON_ONLY);
        const std::vector<EField> all = Fields(d.GetAvailableItems());
        // Only the first four are compared, as the number of predefined columns after them is not
        // this test's concern.
        EXPECT_EQ(std::vector<EField>(all.begin(), all.begin() + 4),
                  (std::vector<EField>{TK_NAME, TK_DATE, TK_COUNT, TK_FLAG}));

        // Add the flag and the date; the date goes up before the flag.
        Select(d.GetAvailableList(), 3);
        d.ClickItem(IDC_COLS_ADD);
        // The flag has left the available list, but it stood after the date, so the date is still
        // in row 1.
        Select(d.GetAvailableList(), 1);
        d.ClickItem(IDC_COLS_ADD);
        EXPECT_EQ(Fields(d.GetDisplayedItems()), (std::vector<EField>{TK_FLAG, TK_DATE}));
        // No row is selected here first: Up works on the date because the column just added is the
        // selected one.
        d.ClickItem(IDC_COLS_UP);
        EXPECT_EQ(Fields(d.GetDisplayedItems()), (std::vector<EField>{TK_DATE, TK_FLAG}));
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The dialog's own m_columns takes over the shown list, in its order, when OK is accepted.
    EXPECT_EQ(Fields(dlg.m_columns), (std::vector<EField>{TK_DATE, TK_FLAG}));
}

// The custom template is copied from, not moved: unlike a field, it stays in the available list
// after each add. The edit callback plays both outcomes of the column dialog in turn.
TEST_F(ColumnEditorTest, CustomColumnIsAddedOnlyAfterItsDialogSaysOk)
{
    CTestColsDlg dlg(IDD_DEFAULT_INDEX_COLUMNS, nullptr, CString(), FALSE);
    dlg.m_pColsReg = &m_doc.Reg();
    dlg.m_columns.AppendFields(TK_NAME, 0);
    dlg.script = [&](CScripted<CRegIndexColsDlg>& s) {
        auto& d = static_cast<CTestColsDlg&>(s);
        // The template is the last available item, so its row is the count less one, and a count
        // of custom + 1 later means that the available list has not changed in length.
        const int custom = d.GetAvailableList()->GetCount() - 1;
        EXPECT_EQ(d.GetAvailableItems()[custom].m_strHeading, CString("Custom"));
        EXPECT_EQ(d.GetAvailableItems()[custom].m_strOutputText, CString("ENTER TEXT"));
        // Cancelled: nothing changes.
        d.edit = [](CRegIndexColItem&) { return FALSE; };
        Select(d.GetAvailableList(), custom);
        d.ClickItem(IDC_COLS_ADD);
        EXPECT_EQ(d.GetDisplayedItems().GetSize(), 1);
        EXPECT_EQ(d.GetAvailableList()->GetCount(), custom + 1);
        // Filled in: added, and the template is still offered.
        d.edit = [](CRegIndexColItem& item) {
            item.m_strHeading = "Age";
            item.m_strOutputText = "<Age>";
            return TRUE;
        };
        Select(d.GetAvailableList(), custom);
        d.ClickItem(IDC_COLS_ADD);
        ASSERT_EQ(d.GetDisplayedItems().GetSize(), 2);
        EXPECT_EQ(d.GetDisplayedItems()[1].m_strOutputText, CString("<Age>"));
        EXPECT_EQ(d.GetAvailableList()->GetCount(), custom + 1);

        // Clear, then OK: refused with the message, the dialog stays open.
        d.ClickItem(IDC_COLS_CLEAR);
        EXPECT_EQ(d.GetDisplayedList()->GetCount(), 0);
        {
            // The script answers message boxes for as long as it lives, so the block limits it to
            // this one OK and the count of one belongs to that click alone.
            CMessageBoxScript boxes;
            d.ClickItem(IDOK);
            ASSERT_EQ(boxes.GetAsked().size(), 1u);
            EXPECT_EQ(boxes.GetAsked()[0].text, CString("You must select at least one column."));
        }
        // The flag still being set shows that the modal loop goes on. Cancel is then needed to end
        // it.
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The dialog edits the caller's item in place, so the same item goes through two dialogs and
// carries its heading from the first into the second.
TEST_F(ColumnEditorTest, FieldColumnLabelledAsItsFieldKeepsNoHeading)
{
    const CString shortLabel = m_doc.Reg().GetFieldShortLabel(TK_COUNT);
    CRegIndexColItem item(TK_COUNT);
    {
        CScripted<CRegIndexColItemDlg> dlg(&m_doc.Reg(), item);
        dlg.script = [&](CScripted<CRegIndexColItemDlg>& d) {
            EXPECT_EQ(d.ItemText(IDC_COLUMN_LABEL), shortLabel);
            EXPECT_EQ(d.ItemText(IDC_COLUMN_TITLE), "Field: " + m_doc.Reg().GetFieldLongLabel(TK_COUNT));
            EXPECT_FALSE(d.GetDlgItem(IDC_COLUMN_OUTPUT)->IsWindowEnabled());
            d.ClickItem(IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // The label box was filled with the field's short label and left alone. OK stores that as
        // an empty heading, so an empty heading stands for the field's own label.
        EXPECT_TRUE(item.m_strHeading.IsEmpty());
    }
    {
        CScripted<CRegIndexColItemDlg> dlg(&m_doc.Reg(), item);
        dlg.script = [&](CScripted<CRegIndexColItemDlg>& d) {
            TypeInto(d, IDC_COLUMN_LABEL, "Litters");
            d.ClickItem(IDOK);
        };
        dlg.DoModal();
        // A label that differs from the field's own is kept as the heading.
        EXPECT_EQ(item.m_strHeading, CString("Litters"));
    }
    // A custom column needs its text.
    CRegIndexColItem custom = CRegIndexColItem::Custom("Custom", "ENTER TEXT");
    CScripted<CRegIndexColItemDlg> dlg(&m_doc.Reg(), custom);
    dlg.script = [&](CScripted<CRegIndexColItemDlg>& d) {
        EXPECT_EQ(d.ItemText(IDC_COLUMN_TITLE), CString("Custom Column"));
        // Clears the template text, so that the next OK has no output text to accept.
        TypeInto(d, IDC_COLUMN_OUTPUT, "");
        {
            CMessageBoxScript boxes;
            d.ClickItem(IDOK);
            EXPECT_EQ(boxes.GetAsked().size(), 1u);
        }
        // This works only because the refused OK left the dialog open; the IDOK that DoModal
        // returns comes from the second click.
        TypeInto(d, IDC_COLUMN_OUTPUT, "<Name>!");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(custom.m_strOutputText, CString("<Name>!"));
    EXPECT_TRUE(custom.IsValid());
}
