// The record choice dialog: its list, its message, what OK gives, and the register's question
// for the record that takes over the links of a deleted one.
#include "platform/window/Simulate.h"

#include "resources/storage/ids/RecordLists.h"

#include "registers/window/EntNoSelectDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

class RecordChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna"});
        m_pIndex = &m_doc.AddNameIndex("d-uniq", {TK_NAME});
    }
    CNamedRecordsDoc m_doc;
    std::vector<int> m_entries;  // Tom, Smith, Anna
    CRegIndex* m_pIndex = nullptr;
};

}  // namespace

TEST_F(RecordChoiceTest, OkGivesTheChosenRecordAndTheMessageIsShownAsItIs)
{
    CScripted<CEntNoSelectDlg> dlg;
    dlg.m_pIndex = m_pIndex;
    dlg.m_nSelectedEnt = m_entries[1];  // Smith
    dlg.SetMessage("Pick one (100% sure)");
    CString shown;
    dlg.script = [&](CScripted<CEntNoSelectDlg>& d) {
        shown = d.ItemText(IDC_SELECT_RECORD_MESSAGE);
        EXPECT_EQ(d.m_list.GetSelectedEnt(), m_entries[1]);
        AfxSimulateKey(d.m_list.m_hWnd, VK_DOWN);  // Tom
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, CString("Pick one (100% sure)"));
    EXPECT_EQ(dlg.m_nSelectedEnt, m_entries[0]);
}

TEST_F(RecordChoiceTest, NothingToChooseEndsAtOnceAsCancelled)
{
    CDWordArray excluded;
    for (int e : m_entries)
        excluded.Add(DWORD(e));
    CScripted<CEntNoSelectDlg> dlg;
    dlg.m_pIndex = m_pIndex;
    dlg.m_pExcluded = &excluded;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.scriptRan);
}

TEST_F(RecordChoiceTest, ReplaceLinkOffersEveryOtherRecord)
{
    InstallRecordChoiceDialogs();
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        auto& dlg = dynamic_cast<CEntNoSelectDlg&>(d);
        EXPECT_EQ(dlg.GetCaption(), CString("Replace Link"));
        // Anna, the first by name, is the record being deleted: greyed, and not chosen.
        EXPECT_FALSE(dlg.m_list.IsRowSelectable(0));
        EXPECT_EQ(dlg.m_list.GetSelectedEnt(), m_entries[1]);
        AfxSimulateClick(::GetDlgItem(dlg.m_hWnd, IDOK));
    });
    EXPECT_EQ(CReg::ReplacementPicker()(&m_doc.Reg(), m_entries[2], "Please select"), m_entries[1]);
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    CReg::ReplacementPicker() = nullptr;
}
