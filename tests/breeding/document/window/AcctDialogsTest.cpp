// The accounts setup and the VAT code dialog, worked as a user works them.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/acct/ids/AcctDialogs.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "ui/config/ConfigObjectsDlg.h"
#include "ui/controls/MyListBox.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/window/AcctDialogs.h"
#include "records/acct/VATCode.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {
// The dialogs run modally while a script plays the user: a lambda given to the dialog itself, or a
// step queued in CDialogSteps for a dialog that the code under test opens. The script works the
// controls through these small helpers, and what the dialog stored is checked once it has closed.
// Message boxes are collected by a CMessageBoxScript, so a refusal can be counted.
void Click(CWnd& d, int nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, nID));
}
// The control is used without a null check, so the id must belong to the dialog passed in.
BOOL Enabled(CWnd& d, int nID)
{
    return d.GetDlgItem(nID)->IsWindowEnabled();
}
CString Text(CWnd& d, int nID)
{
    CString s;
    d.GetDlgItemText(nID, s);
    return s;
}

// The resources are registered once, before the first test of the suite, because the dialogs and
// their controls are built from them.
class AcctDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

TEST_F(AcctDialogsTest, TurningNumberingOffGreysTheNumberAndKeepsTheStoredOne)
{
    CScripted<CAcctConfigDlg> dlg;
    // The number is set before DoModal, since the dialog fills its controls from m_config when it
    // opens.
    dlg.m_config.m_dwNextInvoiceNumber = 42;
    dlg.script = [](auto& d) {
        // A new database: numbering on from its number, VAT off with its number greyed.
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ACCT_CONFIG_AUTO_NUMBERS));
        EXPECT_TRUE(Enabled(d, IDC_ACCT_CONFIG_NEXT_NUMBER));
        EXPECT_STREQ(Text(d, IDC_ACCT_CONFIG_NEXT_NUMBER), "42");
        EXPECT_FALSE(Enabled(d, IDC_ACCT_CONFIG_VAT_NUMBER));
        Click(d, IDC_ACCT_CONFIG_AUTO_NUMBERS);
        EXPECT_FALSE(Enabled(d, IDC_ACCT_CONFIG_NEXT_NUMBER));
        d.SetDlgItemText(IDC_ACCT_CONFIG_NEXT_NUMBER, "7");  // not read while numbering is off
        Click(d, IDC_ACCT_CONFIG_VAT_ENABLE);
        EXPECT_TRUE(Enabled(d, IDC_ACCT_CONFIG_VAT_NUMBER));
        // The blanks around the number are typed on purpose: the stored value is expected without
        // them, with the inner space kept.
        d.SetDlgItemText(IDC_ACCT_CONFIG_VAT_NUMBER, "  GB 123  ");
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_config.m_bAutoInvoiceNumbers);
    // The 7 typed into the greyed box was ignored, so turning numbering off does not lose the
    // place in the sequence.
    EXPECT_EQ(dlg.m_config.m_dwNextInvoiceNumber, 42u);
    EXPECT_TRUE(dlg.m_config.m_bVATEnabled);
    EXPECT_STREQ(dlg.m_config.m_strVATNumber, "GB 123");

    // Turned on again, the kept number shows; a bad number keeps the dialog open.
    CScripted<CAcctConfigDlg> again;
    again.m_config = dlg.m_config;
    CMessageBoxScript script;
    again.script = [](auto& d) {
        EXPECT_FALSE(Enabled(d, IDC_ACCT_CONFIG_NEXT_NUMBER));
        Click(d, IDC_ACCT_CONFIG_AUTO_NUMBERS);
        EXPECT_STREQ(Text(d, IDC_ACCT_CONFIG_NEXT_NUMBER), "42");
        d.SetDlgItemText(IDC_ACCT_CONFIG_NEXT_NUMBER, "");
        Click(d, IDOK);
        // The flag is still set while the modal loop is to go on, so this shows that OK was
        // refused and the same script can correct the number and try again.
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        d.SetDlgItemText(IDC_ACCT_CONFIG_NEXT_NUMBER, "43");
        Click(d, IDOK);
    };
    ASSERT_EQ(again.DoModal(), IDOK);
    // One message in all: the empty number raised it and 43 raised none.
    EXPECT_EQ(script.GetAsked().size(), 1u);
    EXPECT_TRUE(again.m_config.m_bAutoInvoiceNumbers);
    EXPECT_EQ(again.m_config.m_dwNextInvoiceNumber, 43u);
}

TEST_F(AcctDialogsTest, SetupWithoutAChangeLeavesTheDatabaseUnchanged)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    // Making the database may itself mark the document, so the flag is cleared here and what
    // IsModified gives later comes from the setup dialog alone.
    doc.SetModifiedFlag(FALSE);
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { Click(d, IDOK); });
        // The result tells whether something changed, not which button was pressed: OK on
        // untouched controls still gives FALSE.
        EXPECT_FALSE(EditAcctConfig(doc, nullptr));
    }
    EXPECT_FALSE(doc.IsModified());
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) {
            Click(d, IDC_ACCT_CONFIG_VAT_ENABLE);
            Click(d, IDOK);
        });
        EXPECT_TRUE(EditAcctConfig(doc, nullptr));
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.m_acctConfig.m_bVATEnabled);
}

TEST_F(AcctDialogsTest, AVATCodeNeedsACodeAndARateFromNoughtToAHundred)
{
    // The upper limit itself is allowed, so 100 passes and 100.5 does not. A code of blanks counts
    // as no code, and a rate that is not a number is refused too.
    const struct {
        const char* code;
        const char* rate;
        bool bAccepted;
    } cases[] = {
        {"S", "17.5", true}, {"X", "100", true}, {"X", "100.5", false}, {"  ", "5", false}, {"Z", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        CScripted<CVATCodeDlg> dlg;
        // A new script for each case keeps the message count below from adding up over the loop.
        CMessageBoxScript script;
        dlg.script = [&](auto& d) {
            d.SetDlgItemText(IDC_VAT_CODE_CODE, c.code);
            d.SetDlgItemText(IDC_VAT_CODE_RATE, c.rate);
            Click(d, IDOK);
        };
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(result == IDOK, c.bAccepted);
        // Each refusal shows exactly one message, and an accepted code shows none.
        EXPECT_EQ(script.GetAsked().size(), c.bAccepted ? 0u : 1u);
        if (c.bAccepted) {
            EXPECT_STREQ(dlg.m_code.m_strCode, c.code);
            EXPECT_STREQ(dlg.m_code.m_rate.ToString(), c.rate);
        }
    }
    // The list's edit of a code opens the dialog on it.
    InstallVATCodeDialog();
    CVATCode code("S", CDecimal::Constant(20));
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_STREQ(Text(d, IDC_VAT_CODE_RATE), "20");
        d.SetDlgItemText(IDC_VAT_CODE_RATE, "17.5");
        Click(d, IDOK);
    });
    ASSERT_TRUE(code.EditProperties(nullptr, "", FALSE, nullptr, 0));
    EXPECT_STREQ(code.GetSummary(), "S (17.5%)");
    // The hook belongs to the class and not to this one code, so it would stay in place for the
    // tests that follow if it were not cleared.
    CVATCode::SetEditHook(nullptr);
}
}  // namespace

namespace {
// The four default VAT codes cannot be deleted or renamed but their code and rate are the
// user's: Update edits "Standard" to 17.5%, which the saved database keeps; the list shows each
// code under the heading "Code".
TEST_F(AcctDialogsTest, TheDefaultVATCodesAreEditedButNeitherDeletedNorRenamed)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    // Two dialogs take part: the general list of named objects and, opened from its Update button,
    // the VAT code dialog. Both must be installed before the list is shown.
    InstallConfigObjectListDialogs();
    InstallVATCodeDialog();
    CRegDocConfigObjectMapMgr& codes = *doc.GetPvList(pvlist_vatcodes);
    CMessageBoxScript script;
    CDialogSteps steps;
    // These are filled inside the step while the list dialog is open and checked after it has
    // closed, when its controls can no longer be read.
    CString heading, before, after;
    std::vector<BOOL> enabled;  // Update, Rename, Delete for "Standard", then for a code of the user's
    steps.Add([&](CMyDialog& d) {
        auto& dlg = dynamic_cast<CConfigObjectsDlg&>(d);
        auto* pList = static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
        // The column's heading is the static text over the list, right of the names' label.
        for (CWnd* p = d.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
            CString text;
            p->GetWindowText(text);
            if (text == "Code")
                heading = text;
        }
        // Selects a row by name, copies its text if asked, and appends three enabled states to the
        // vector, so every call adds one group of Update, Rename, Delete.
        auto select = [&](LPCTSTR name, CString* pRow) {
            for (int i = 0; i < pList->GetCount(); ++i)
                if (dlg.GetRowName(i) == name) {
                    pList->SetCurSel(i);
                    // Setting the selection from code sends no LBN_SELCHANGE, so the notice a
                    // user's click would give is sent by hand.
                    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE),
                                  LPARAM(pList->m_hWnd));
                    if (pRow)
                        pList->GetText(i, *pRow);
                }
            // The buttons' states are refreshed here explicitly, so that the values read next
            // belong to the new selection and not to the one before.
            d.UpdateDialogControls(&d, FALSE);
            for (int id : {IDC_CONFIG_OBJECTS_UPDATE, IDC_CONFIG_OBJECTS_RENAME, IDC_CONFIG_OBJECTS_DELETE})
                enabled.push_back(Enabled(d, id));
        };
        select(VATCODE_STANDARD, &before);
        // For a person to look at: the codes under their heading.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/VATCodes.png");
        {
            // The click on Update does not return until the VAT code dialog has closed, so the
            // step for that inner dialog must be queued first. Its own CDialogSteps lets the count
            // below prove that the dialog really opened.
            CDialogSteps code;
            code.Add([](CMyDialog& c) {
                c.SetDlgItemText(IDC_VAT_CODE_RATE, "17.5");
                Click(c, IDOK);
            });
            Click(d, IDC_CONFIG_OBJECTS_UPDATE);
            EXPECT_EQ(code.GetDoneCount(), 1u);
        }
        select(VATCODE_STANDARD, &after);
        Click(d, IDOK);
    });
    // The user's code goes into the map under its name, in its saved text form, before the list
    // dialog opens. The step above has only been queued so far and runs inside ShowListDialog.
    codes.m_definitions.SetAt("Reduced", CVATCode("R", CDecimal::Constant(5)).SaveToString());
    ASSERT_TRUE(codes.ShowListDialog(&doc, nullptr, CString()));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_STREQ(heading, "Code");
    // A row is the name with a star, a tab, and the code's summary, so the edit from 20 to 17.5
    // shows in the second column only.
    EXPECT_STREQ(before, "Standard*\tS (20%)");
    EXPECT_STREQ(after, "Standard*\tS (17.5%)");
    // Both groups of three were taken on "Standard", before and after its update: it can be
    // updated each time, and the edit does not open it to renaming or deletion.
    EXPECT_EQ(enabled, (std::vector<BOOL>{TRUE, FALSE, FALSE, TRUE, FALSE, FALSE}));

    // A code of the user's may be renamed and deleted.
    CDialogSteps user;
    std::vector<BOOL> userEnabled;
    user.Add([&](CMyDialog& d) {
        auto& dlg = dynamic_cast<CConfigObjectsDlg&>(d);
        auto* pList = static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
        for (int i = 0; i < pList->GetCount(); ++i)
            if (dlg.GetRowName(i) == "Reduced") {
                pList->SetCurSel(i);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
            }
        d.UpdateDialogControls(&d, FALSE);
        for (int id : {IDC_CONFIG_OBJECTS_UPDATE, IDC_CONFIG_OBJECTS_RENAME, IDC_CONFIG_OBJECTS_DELETE})
            userEnabled.push_back(Enabled(d, id));
        // Cancel leaves the list as it was; this pass only reads the buttons, so the result of
        // ShowListDialog is not checked.
        Click(d, IDCANCEL);
    });
    codes.ShowListDialog(&doc, nullptr, CString());
    EXPECT_EQ(userEnabled, (std::vector<BOOL>{TRUE, TRUE, TRUE}));

    // Kept across a save, and not overwritten by the default set.
    const CString path = TempFolder("vatcodes") + "/codes.vdb";
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // A second document reads the file back, so the rate found below comes from the disk and not
    // from the memory of the first.
    CPvDoc reopened;
    CPvTestHost host2;
    reopened.SetHost(&host2);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CVATCode standard;
    ASSERT_TRUE(FindVATCode(*reopened.GetPvList(pvlist_vatcodes), VATCODE_STANDARD, standard));
    // Were the defaults written over the loaded codes, this would show 20% again.
    EXPECT_STREQ(standard.GetSummary(), "S (17.5%)");
    CVATCode::SetEditHook(nullptr);
}
}  // namespace
