// The accounts setup and the VAT code dialog, worked as a user works them.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/acct/ids/AcctDialogs.h"
#include "resources/breeding/ids/BreedingCommands.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/window/AcctDialogs.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {
void Click(CWnd& d, int nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, nID));
}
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

class AcctDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

TEST_F(AcctDialogsTest, TurningNumberingOffGreysTheNumberAndKeepsTheStoredOne)
{
    CScripted<CAcctConfigDlg> dlg;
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
        d.SetDlgItemText(IDC_ACCT_CONFIG_VAT_NUMBER, "  GB 123  ");
        Click(d, IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.m_config.m_bAutoInvoiceNumbers);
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
        EXPECT_TRUE(d.m_nFlags & CWnd::WF_CONTINUEMODAL);
        d.SetDlgItemText(IDC_ACCT_CONFIG_NEXT_NUMBER, "43");
        Click(d, IDOK);
    };
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(script.GetAsked().size(), 1u);
    EXPECT_TRUE(again.m_config.m_bAutoInvoiceNumbers);
    EXPECT_EQ(again.m_config.m_dwNextInvoiceNumber, 43u);
}

TEST_F(AcctDialogsTest, SetupWithoutAChangeLeavesTheDatabaseUnchanged)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    doc.SetModifiedFlag(FALSE);
    {
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { Click(d, IDOK); });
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
        CMessageBoxScript script;
        dlg.script = [&](auto& d) {
            d.SetDlgItemText(IDC_VAT_CODE_CODE, c.code);
            d.SetDlgItemText(IDC_VAT_CODE_RATE, c.rate);
            Click(d, IDOK);
        };
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(result == IDOK, c.bAccepted);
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
    CVATCode::SetEditHook(nullptr);
}
}  // namespace
