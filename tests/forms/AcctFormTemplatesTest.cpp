// The accounting kind's stock forms: invoices and receipts under the names the invoice prompts
// preselect, their texts from the kind, and the sample letter.
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/FormHierarchy.h"
#include "registers/Reg.h"

#include "forms/DocForm.h"
#include "forms/DocFormMapMgr.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextBoxes.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

TEST(AcctFormTemplates, TheInvoicePromptsFindTheStockInvoiceAndReceiptWithTheKindsTexts)
{
    PedivarRegisterResources();
    RegisterDocFormLists();
    InstallKindFormTemplates();
    CPvTestHost host;
    CPvDoc doc;
    doc.SetHost(&host);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    CReg& accts = *doc.GetReg(breg_accts);
    auto* pEnt = static_cast<CAcctEnt*>(accts.NewEnt());
    ASSERT_NE(pEnt, nullptr);
    struct {
        CString form;
        std::vector<const char*> codes;
        std::vector<const char*> absent;
    } cases[] = {
        {pEnt->GetReceiptFormName(), {"<DatePaid>", "<GrossIncome>", "<Description>", "<IsExpense>"}, {"<Num>"}},
        {ExpandTerms("Invoice - Invoice (~VAT~)"), {"<$VATNumber>", "<Num>", "<VATIncome>", "<GrossIncome>"}, {}},
        {ExpandTerms("Invoice - Invoice (Non-~VAT~)"), {"<Num>", "<GrossIncome>"}, {"<$VATNumber>", "<VATIncome>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.GetString());
        // A new database holds the stock forms as its own forms.
        CString definition;
        ASSERT_TRUE(accts.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup(c.form, definition));
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(definition));
        auto* pBox = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
        ASSERT_NE(pBox, nullptr);
        const CString& text = pBox->m_simpleData.m_strText;
        for (const char* code : c.codes)
            EXPECT_GE(text.Find(code), 0) << code;
        for (const char* code : c.absent)
            EXPECT_EQ(text.Find(code), -1) << code;
        // No term is left for the printed form to show as "~Word~".
        EXPECT_EQ(text.Find('~'), -1);
    }
    EXPECT_EQ(pEnt->GetInvoiceFormName(), ExpandTerms("Invoice - Invoice (Non-~VAT~)"));
    // The sample letter and the blank forms.
    EXPECT_GE(pEnt->GetSecondLetterFormText(FORMTYPE_DOCUMENT, 0, "").Find("letter or agreement"), 0);
    EXPECT_TRUE(pEnt->GetLetterFormText(FORMTYPE_DOCUMENT, 4, "").IsEmpty());
    accts.DiscardNewEnt(pEnt);
    CFormHierarchy::RegisteredCategoryLookup() = nullptr;
}
