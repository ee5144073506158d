// The records dialog, its version over an index made for the occasion, and the index picker,
// worked as a user would: buttons, double clicks, OK.
#include "platform/window/ResourceData.h"
#include "platform/window/Simulate.h"

#include "resources/storage/ids/RecordLists.h"

#include "registers/window/EntsDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// A records dialog's controls, as a record kind's template has them.
CDialogTemplateData EntsTemplate()
{
    // There is no OK button. Close carries IDCANCEL, which is why the tests of this dialog end it
    // with IDCANCEL and expect that result.
    CDialogTemplateData t("Records", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 260, 160);
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    t.AddItem(CListWnd::CLASS_NAME, "", IDC_ENTS_DLG_LIST, 7, 7, 180, 140, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    t.AddItem("BUTTON", "Add...", IDC_ENTS_DLG_ADD, 195, 7, 58, 14, button);
    t.AddItem("BUTTON", "Duplicate...", IDC_ENTS_DLG_DUPLICATE, 195, 25, 58, 14, button);
    t.AddItem("BUTTON", "Delete", IDC_ENTS_DLG_DELETE, 195, 43, 58, 14, button);
    t.AddItem("BUTTON", "Update...", IDC_ENTS_DLG_UPDATE, 195, 61, 58, 14, button);
    t.AddItem("BUTTON", "Close", IDCANCEL, 195, 133, 58, 14, button);
    return t;
}

// Stands in for the record sheets: OK, with a new name for every record it shows.
class CSheetStandIn {
public:
    CSheetStandIn()
    {
        // The runner is shared by all registers, so the earlier one is kept and put back by the
        // destructor.
        m_before = CReg::SheetRunner();
        // The lambda holds this, so the object has to outlive each dialog that may open a sheet.
        CReg::SheetRunner() = [this](CEnt* pEnt, BOOL bNew, DWORD, const CString&, LPARAM, BOOL, BOOL* pModified) {
            (bNew ? added : edited)++;
            // The names are picked for their sort order: Zed goes behind Tom and Anna, so an edit
            // visibly moves the record's row.
            pEnt->SetTextOrNull(TK_NAME, bNew ? "Aaron" : "Zed");
            *pModified = TRUE;
            return IDOK;
        };
    }
    ~CSheetStandIn() { CReg::SheetRunner() = m_before; }
    int added = 0;
    int edited = 0;

private:
    CReg::EntSheetRunner m_before;
};

class RecordsDialogTest : public ::testing::Test {
protected:
    // The template is a member so that it exists from InitModalIndirect until DoModal has
    // returned.
    void SetUp() override { m_template = EntsTemplate(); }
    CNamedRecordsDoc m_doc;
    CDialogTemplateData m_template;
};

BOOL Enabled(CWnd& dlg, int nID)
{
    // An id the dialog doesn't have gives a null window, which also reads as not enabled.
    return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, nID));
}

}  // namespace

TEST_F(RecordsDialogTest, EmptyIndexFocusesAddAndAddedRecordsAreListed)
{
    CRegIndex& index = m_doc.AddNameIndex("byname", {TK_NAME});
    CSheetStandIn sheet;
    CScripted<CEntsDlg> dlg(0, nullptr, &m_doc.Reg(), &index);
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get()));
    dlg.script = [&](CScripted<CEntsDlg>& d) {
        // With no row to select, the focus goes to the one button that can do something.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_ENTS_DLG_ADD));
        for (int id : {IDC_ENTS_DLG_DUPLICATE, IDC_ENTS_DLG_DELETE, IDC_ENTS_DLG_UPDATE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        d.ClickItem(IDC_ENTS_DLG_ADD);
        EXPECT_EQ(sheet.added, 1);
        EXPECT_EQ(d.m_list.GetRowCount(), 1);
        EXPECT_EQ(d.m_list.GetCellText(d.GetSelectedRow(), 0), CString("Aaron"));
        EXPECT_TRUE(Enabled(d, IDC_ENTS_DLG_UPDATE));
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(RecordsDialogTest, DoubleClickEditsTheRecordLikeUpdate)
{
    // Tom is entries[0] and Anna entries[1], but the index sorts by name, so Anna stands in row 0
    // and Tom in row 1.
    const std::vector<int> entries = m_doc.AddNames({"Tom", "Anna"});
    CRegIndex& index = m_doc.AddNameIndex("byname", {TK_NAME});
    CSheetStandIn sheet;
    CScripted<CEntsDlg> dlg(0, nullptr, &m_doc.Reg(), &index);
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get()));
    dlg.script = [&](CScripted<CEntsDlg>& d) {
        EXPECT_EQ(::GetFocus(), d.m_list.m_hWnd);
        const CRect row = d.m_list.GetRowRect(0);  // Anna
        AfxSimulateClick(d.m_list.m_hWnd, CPoint(row.left + 5, row.CenterPoint().y), FALSE, TRUE);
        // Lets messages the double click left in the queue be handled before the edits are
        // counted.
        AfxPumpMessages();
        EXPECT_EQ(sheet.edited, 1);
        // Anna is Zed now: she moved to the end and stays selected.
        EXPECT_EQ(d.GetSelectedEnt(), entries[1]);
        // The order is now Tom, Zed. The selection has followed the record from row 0 to row 1
        // instead of staying on the row.
        EXPECT_EQ(d.GetSelectedRow(), 1);
        d.ClickItem(IDCANCEL);
    };
    dlg.DoModal();
    EXPECT_EQ(m_doc.Reg().GetEnt(entries[1])->GetTextFieldVal(TK_NAME), CString("Zed"));
}

namespace {

// Makes the index on request, or refuses to, so that both ways through the base dialog can be run.
class CTempIndexDlg : public CEntsWithTempIndexDlg {
public:
    CTempIndexDlg(CReg* pReg, BOOL bCanMake) : CEntsWithTempIndexDlg(0, nullptr, pReg), m_bCanMake(bCanMake) {}
    // Only fills in the definition. Adding the index to the register and taking it out again is
    // left to the base class. Null means there is no index to show, and nStart names the entry to
    // select at the start, by entry number and not by row.
    CRegIndex* CreateTempIndex(int& nStart) override
    {
        if (!m_bCanMake)
            return nullptr;
        auto* pIndex = new CRegIndex(m_pReg);
        pIndex->m_strName = "mates";
        pIndex->m_matchData.m_nMode = 1;
        pIndex->m_compareData.AddKey(m_pReg->NewFieldCompareData(TK_NAME, 0));
        pIndex->m_columns.Add(CRegIndexColItem(TK_NAME));
        nStart = m_nStart;
        return pIndex;
    }
    BOOL m_bCanMake;
    int m_nStart = ENTRY_NONE;
};

}  // namespace

TEST_F(RecordsDialogTest, TemporaryIndexLivesExactlyAsLongAsTheDialog)
{
    const std::vector<int> entries = m_doc.AddNames({"Tom", "Anna", "Bert"});
    const int indexes = m_doc.Reg().GetIndexCount();
    // Adding the names above has changed the document, so the flags are cleared here. Whatever is
    // set at the end then comes from the dialog.
    m_doc.SetModifiedFlag(FALSE);
    m_doc.Reg().SetModified(FALSE);
    m_doc.Reg().SetIndexesChanged(FALSE);
    {
        CTempIndexDlg dlg(&m_doc.Reg(), FALSE);
        ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get()));
        // Without an index the dialog ends by itself, with a result that is neither IDOK nor
        // IDCANCEL.
        EXPECT_EQ(dlg.DoModal(), 3);
        EXPECT_EQ(m_doc.Reg().GetIndexCount(), indexes);
    }
    CScripted<CTempIndexDlg> dlg(&m_doc.Reg(), TRUE);
    dlg.m_nStart = entries[2];  // Bert
    ASSERT_TRUE(dlg.InitModalIndirect(m_template.Get()));
    dlg.script = [&](CScripted<CTempIndexDlg>& d) {
        EXPECT_NE(m_doc.Reg().FindIndex("mates"), nullptr);
        EXPECT_EQ(d.m_list.GetRowCount(), 3);
        // The rows are Anna, Bert, Tom. Bert is in the middle, so a selection that merely fell on
        // the first or last row would fail here.
        EXPECT_EQ(d.GetSelectedEnt(), entries[2]);
        d.ClickItem(IDCANCEL);
    };
    dlg.DoModal();
    // The index has to be gone once DoModal returns, although the dialog object itself still
    // exists.
    EXPECT_EQ(m_doc.Reg().FindIndex("mates"), nullptr);
    EXPECT_EQ(m_doc.Reg().GetIndexCount(), indexes);
    // An index made only for showing records must not make the user save the document.
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.Reg().AreIndexesChanged());
}

TEST_F(RecordsDialogTest, PickerGivesTheRowOnOkAndEndsAtOnceWhenEmpty)
{
    CRegIndex& empty = m_doc.AddNameIndex("empty", {TK_NAME});
    empty.m_matchData.m_nMode = 0;  // no condition holds: no records
    // AddNameIndex has already built the index with its own mode, so the new mode needs another
    // build to take effect.
    empty.Rebuild();
    {
        CRegIndexDlg dlg(IDD_SEND_EMAIL_PICKER, nullptr, &empty);
        EXPECT_EQ(dlg.DoModal(), 3);
    }
    const std::vector<int> entries = m_doc.AddNames({"Tom", "Anna", "Bert"});
    CRegIndex& index = m_doc.AddNameIndex("byname", {TK_NAME});
    // The last argument is the row to start on. The order is Anna, Bert, Tom, so row 1 is Bert.
    CScripted<CRegIndexDlg> dlg(IDD_VISIT_WEBSITE_PICKER, nullptr, &index, 1);
    dlg.script = [&](CScripted<CRegIndexDlg>& d) {
        EXPECT_EQ(d.GetSelectedRow(), 1);  // Bert
        AfxSimulateKey(d.m_list.m_hWnd, VK_DOWN);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Asked after the window has gone, so the dialog must have kept the choice when OK was
    // pressed. Down moved it from row 1 to row 2.
    EXPECT_EQ(dlg.GetSelectedRow(), 2);
    EXPECT_EQ(dlg.GetSelectedEnt(), entries[0]);  // Tom
}
