// The invoice prompt after an income record prints the stock VAT invoice for the record through
// the Print Form dialog: the PDF shows the invoice number, the database's VAT number and the total.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Printing.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/FormHierarchy.h"

#include "forms/DocFormMapMgr.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "records/acct/AcctEnt.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

TEST(AcctInvoicePrint, TheInvoicePromptPrintsTheVATInvoiceWithNumberVATNumberAndTotal)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext is not installed";
    CNamedStringMap savedTerms;
    CopyAllTerms(savedTerms);
    LoadDefaultTerminology(GetProgramFolder());
    PedivarRegisterResources();
    RegisterDocFormLists();
    InstallTextForms();
    InstallKindFormTemplates();
    InstallFormWindows();
    CPvTestHost host;
    CPvDoc doc;
    doc.SetHost(&host);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    for (const char* printer : {"Default-Portrait", "Default-Landscape"})
        doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(printer, printtest::PdfConfig().SaveToString());
    doc.m_acctConfig.m_bVATEnabled = TRUE;
    doc.m_acctConfig.m_strVATNumber = "GB 987 6543 21";

    CReg& accts = *doc.GetReg(breg_accts);
    CReg& contacts = *doc.GetReg(breg_contacts);
    int entry = 0;
    {
        CRegDocBatch batch(&doc);
        CEnt* c = contacts.NewEnt();
        c->SetTextFieldVal(c_str_forename, "Bea");
        c->SetTextFieldVal(c_str_surname, "Buyer");
        const int buyer = c->GetEntryNo();
        contacts.AddNewEnt(c);
        auto* e = static_cast<CAcctEnt*>(accts.NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2026, 12, 18);
        e->SetRefFieldVal(ac_refcontact_link, buyer);
        e->SetTextFieldVal(ac_str_category, "Sale");
        e->SetTextFieldVal(ac_str_description, "Sale of Bramble");
        e->SetCurrencyFieldVal(ac_currency_incomenet, CurrencyAmountFromDouble(100.0), 1);
        e->CompleteAmounts(0);
        entry = e->GetEntryNo();
        accts.AddNewEnt(e);
        batch.Commit();
    }
    auto& ent = *static_cast<CAcctEnt*>(accts.GetEnt(entry));
    const CString number = ent.GetTextFieldVal(ac_str_num);
    ASSERT_FALSE(number.IsEmpty());

    const std::string pdf = printtest::TempPath("AcctInvoice.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = SetPdfOutputFileAsker([&](const CString&, CString& path) {
        path = pdf.c_str();
        return TRUE;
    });
    CString shown;
    {
        CDialogSteps steps({[&](CWnd& w) {
            auto& dlg = dynamic_cast<CDocFormPrintDlg&>(w);
            shown = dlg.m_strFormName;
            w.SendMessage(WM_COMMAND, IDOK);
        }});
        // Yes to the invoice; the record is not paid, so no receipt is offered.
        CMessageBoxScript script({IDYES});
        ent.PromptPrintInvoiceAndReceipt();
        EXPECT_EQ(steps.GetDone(), 1u);
    }
    SetPdfOutputFileAsker(previous);
    EXPECT_EQ(shown, ExpandTerms("Invoice - Invoice (~VAT~)"));
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "AcctInvoice.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    const std::string text = printtest::PdfPageText(pdf, 1);
    EXPECT_NE(text.find("GB 987 6543 21"), std::string::npos) << text;
    EXPECT_NE(text.find(number.GetString()), std::string::npos) << text;
    EXPECT_NE(text.find("120.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Bea Buyer"), std::string::npos) << text;
    // The form used is remembered for the next prompt.
    EXPECT_EQ(ent.GetInvoiceFormName(), shown);

    CFormHierarchy::RegisteredCategoryLookup() = nullptr;
    for (POSITION pos = savedTerms.GetStartPosition(); pos;) {
        CString token, value;
        savedTerms.GetNextAssoc(pos, token, value);
        AddTerm(token, value);
    }
}
