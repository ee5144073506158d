// The record view's Configure entries driven as the user does: the user-defined field names and
// the text field settings are stored, and the layout lists open on the layout last used or say
// that their kind is not there yet.
#include "platform/base/MessageBox.h"
#include "platform/window/PropertySheet.h"

#include "resources/registers/ids/RegViewCommands.h"
#include "resources/registers/ids/SearchDialogs.h"
#include "resources/storage/ids/RecordDialogs.h"

#include "foundation/ConfigObjectListDlg.h"
#include "foundation/PackedArray.h"

#include "registers/window/RegViewConfigureCmds.h"

#include "tests/registers/window/RecordViewCmdFixture.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// A list dialog that only remembers which layout it was to select.
CString g_preselected;
// Kept at file level, as the tests never hold the dialog: the factory creates it while a command
// runs.
int g_listsShown = 0;
class CRecordingListDlg : public CConfigObjectListDlg {
public:
    // Replaces the real list, so no window opens and no step has to close one.
    BOOL RunListDialog() override
    {
        ++g_listsShown;
        g_preselected = m_strPreselect;
        return FALSE;
    }
};

// Replaces the factory of the layout lists for the length of a test, so that a Configure command
// ends in CRecordingListDlg, and puts back all the shared state it touches.
class RegViewConfigureCmdsTest : public RecordViewCmdTest {
protected:
    void SetUp() override
    {
        m_entries = m_doc.AddNames({"Cy", "Al"});
        m_doc.AddNameIndex("", {TK_NAME});
        MakeViews();
        // The former factory is kept for TearDown, since the setting outlasts the fixture.
        m_oldFactory = SetConfigObjectListDlgFactory(
            [](CConfigObjectMapMgr&, void*) -> CConfigObjectListDlg* { return new CRecordingListDlg; });
        g_listsShown = 0;
        // Differs from the empty string, so a list opened without a preselection can be told from
        // one that never opened.
        g_preselected = "(none)";
    }
    // The installed flags outlive the fixture too. They must return to FALSE, because
    // LayoutListsOpenOnceTheirKindIsInstalled counts on finding each kind not installed.
    void TearDown() override
    {
        SetConfigObjectListDlgFactory(m_oldFactory);
        for (ERegLayoutList list : {ERegLayoutList::reports, ERegLayoutList::textExport, ERegLayoutList::textImport})
            RegLayoutListInstalled(list) = FALSE;
        RecordViewCmdTest::TearDown();
    }

    std::vector<int> m_entries;
    ConfigObjectListDlgFactory m_oldFactory = nullptr;
};

}  // namespace

TEST_F(RegViewConfigureCmdsTest, LayoutListsOpenOnceTheirKindIsInstalled)
{
    // The report entry is disabled without a selected record, and then its list would not open
    // even once installed.
    ASSERT_TRUE(View().GetList().SelectEnt(m_entries[0]));
    struct Case {
        UINT id;
        ERegLayoutList list;
        const char* name;
    };
    for (const Case& c : {Case{ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS, ERegLayoutList::reports, "Report layouts"},
                          Case{ID_REGVIEW_CONFIGURE_EXPORT_LAYOUTS, ERegLayoutList::textExport, "Text file export"},
                          Case{ID_REGVIEW_CONFIGURE_IMPORT_LAYOUTS, ERegLayoutList::textImport, "Text file import"}}) {
        {
            // The program installs every kind at start; before that nothing opens and nothing
            // tells of a missing part.
            CMessageBoxScript told({IDOK});
            Send(c.id);
            EXPECT_TRUE(told.GetAsked().empty()) << c.name;
        }
        EXPECT_EQ(g_listsShown, 0);
        // The function returns a reference to the flag of this kind, so the assignment installs
        // just the one list.
        RegLayoutListInstalled(c.list) = TRUE;
        Send(c.id);
        EXPECT_EQ(g_listsShown, 1) << c.name;
        EXPECT_EQ(g_preselected, CString()) << c.name;  // nothing used yet: no selection
        // Back to 0 for the next kind, whose first check expects that no list has been shown.
        g_listsShown = 0;
    }
}

TEST_F(RegViewConfigureCmdsTest, ReportLayoutsOpenOnTheLayoutLastUsedAndNeedASelectedRecord)
{
    RegLayoutListInstalled(ERegLayoutList::reports) = TRUE;
    CStringArray last;
    last.Add("Weights");
    last.Add("landscape");
    // The stored report data is a packed array with the layout's name first; only that name,
    // "Weights", must reach the list, not "landscape".
    Settings().SetReportData(0, PackStringArray(last));
    View().GetList().ClearSelection();
    EXPECT_FALSE(Enabled(ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS));
    // Only the report layouts depend on a record; the export entry stays enabled with the
    // selection cleared.
    EXPECT_TRUE(Enabled(ID_REGVIEW_CONFIGURE_EXPORT_LAYOUTS));
    ASSERT_TRUE(View().GetList().SelectEnt(m_entries[1]));
    Send(ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS);
    EXPECT_EQ(g_preselected, CString("Weights"));
}

TEST_F(RegViewConfigureCmdsTest, TextFieldSettingsAreStoredAndMarkTheDatabaseChangedOnlyWhenChanged)
{
    const EField field = GetTestKindConfig().m_textFields[0];
    CDialogSteps steps;
    // The first dialog is accepted as it opened, the second with one box checked, so the two runs
    // differ only in the change.
    steps.Add([](CMyDialog& d) { d.SendMessage(WM_COMMAND, IDOK); });
    steps.Add([](CMyDialog& d) {
        d.CheckDlgButton(IDC_TFS_DUP_DETECT, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    Send(ID_REGVIEW_CONFIGURE_TEXT_FIELD_SETTINGS);
    EXPECT_FALSE(m_doc.IsModified());
    Send(ID_REGVIEW_CONFIGURE_TEXT_FIELD_SETTINGS);
    // Proves that both dialogs opened; without this the unmodified document after the first
    // command could also mean that nothing had run.
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    EXPECT_TRUE(m_doc.Reg().GetTextFieldSettings(field).m_bDupDetection);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RegViewConfigureCmdsTest, FieldNamesNeedAUserFieldAndTheNewNameIsUsed)
{
    CFieldArray& userFields = GetTestKindConfig().m_userDefined;
    // The configuration is shared and reached by reference, so the field list is copied here and
    // put back once the command has run.
    const CFieldArray saved = userFields;
    userFields.RemoveAll();
    EXPECT_FALSE(Enabled(ID_REGVIEW_CONFIGURE_FIELD_NAMES));
    userFields.AddField(TK_NOTES);
    EXPECT_TRUE(Enabled(ID_REGVIEW_CONFIGURE_FIELD_NAMES));
    int sheets = 0;
    // The hook receives a plain CWnd, and the cast lets only a property sheet through. It captures
    // a local counter, so the former hook must be back before the test returns.
    const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w)) {
            ++sheets;
            pSheet->GetActivePage()->SetDlgItemText(IDC_UFN_ROW_FIRST + 1, "Remarks");
            pSheet->PressButton(PSBTN_OK);
        }
    });
    Send(ID_REGVIEW_CONFIGURE_FIELD_NAMES);
    SetMyDialogInitHook(before);
    userFields.Copy(saved);
    EXPECT_EQ(sheets, 1);
    // The field list is already restored here, so the label comes from what the sheet stored in
    // the register.
    EXPECT_EQ(m_doc.Reg().GetFieldLongLabel(TK_NOTES), CString("Remarks"));
    EXPECT_TRUE(m_doc.IsModified());
    // Exactly one notification with hint 1; a second one would fail the comparison as well.
    EXPECT_EQ(m_doc.hints, std::vector<int>{1});
}
