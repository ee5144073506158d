// The invoice and receipt prompts after a follow-up stored an income record: the questions, the
// form preselected (remembered, else the stock form for VAT or not), the form used remembered,
// and what the prompts say while no form printer is installed.
#include "platform/base/MessageBox.h"

#include "foundation/MsgBox.h"

#include "tests/records/acct/AcctTestDoc.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
std::vector<CString> g_preselected;
CString g_used;

BOOL RecordingPrinter(CAcctEnt&, const CString& preselected, CString& used)
{
    g_preselected.push_back(preselected);
    used = g_used;
    return !g_used.IsEmpty();
}

class AcctInvoicePromptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_preselected.clear();
        g_used.Empty();
        CAcctEnt::SetFormPrinter(&RecordingPrinter);
    }
    void TearDown() override
    {
        CAcctEnt::SetFormPrinter(nullptr);
        ResetMessageBoxSettings();
    }
    CAcctEnt& PaidIncome(BOOL bPaid)
    {
        CAcctEnt* e = m_t.NewCompleted(10.00, TRUE);
        if (bPaid)
            e->SetDateFieldVal(ac_date_paid, 2026, 3, 15);
        return m_t.Ent(m_t.Add(e));
    }
    CAcctTestDoc m_t;
};

TEST_F(AcctInvoicePromptsTest, StockFormsArePreselectedByVATAndTheFormUsedIsRemembered)
{
    CAcctEnt& e = PaidIncome(TRUE);
    EXPECT_EQ(e.GetInvoiceFormName(), ExpandTerms("Invoice - Invoice (Non-~VAT~)"));
    m_t.Config().m_bVATEnabled = TRUE;
    EXPECT_EQ(e.GetInvoiceFormName(), ExpandTerms("Invoice - Invoice (~VAT~)"));
    EXPECT_EQ(e.GetReceiptFormName(), "Invoice - Receipt");

    g_used = "My Invoice";
    CMessageBoxScript boxes({IDYES, IDNO});
    e.PromptPrintInvoiceAndReceipt();
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "Do you want to print an invoice right now?");
    EXPECT_EQ(boxes.GetAsked()[1].text, "Do you want to print a receipt right now?");
    EXPECT_EQ(g_preselected, (std::vector<CString>{ExpandTerms("Invoice - Invoice (~VAT~)")}));
    EXPECT_EQ(e.GetInvoiceFormName(), "My Invoice");
    // An empty name is not remembered.
    e.RememberReceiptFormName("");
    EXPECT_EQ(e.GetReceiptFormName(), "Invoice - Receipt");
}

TEST_F(AcctInvoicePromptsTest, AnUnpaidRecordIsOfferedNoReceiptAndACancelledPrintRemembersNothing)
{
    CAcctEnt& e = PaidIncome(FALSE);
    CMessageBoxScript boxes({IDYES});
    e.PromptPrintInvoiceAndReceipt();
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(g_preselected.size(), 1u);
    EXPECT_EQ(e.GetInvoiceFormName(), ExpandTerms("Invoice - Invoice (Non-~VAT~)"));
}

// The program's start installs the form printer; the accounting kind alone has none and offers
// no printing at all.
TEST_F(AcctInvoicePromptsTest, WithoutAFormPrinterNothingIsOffered)
{
    CAcctEnt::SetFormPrinter(nullptr);
    CAcctEnt& e = PaidIncome(TRUE);
    CMessageBoxScript boxes;
    e.PromptPrintInvoiceAndReceipt();
    EXPECT_TRUE(boxes.GetAsked().empty());
}
}  // namespace
