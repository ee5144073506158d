// Accounting records printed as the user prints them, through the Print Form dialog: the
// invoice prompt after an income record prints the stock VAT invoice (the PDF shows the invoice
// number, the database's VAT number and the total), also from a database that holds no invoice
// forms of its own; the receipt of an expense record prints only its warning; and a Record
// Details form lists the record.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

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
#include <memory>

namespace {
// A new database with the kinds' stock forms, printing to PDF, VAT registered.
class AcctFormPrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!printtest::HavePoppler())
            GTEST_SKIP() << "pdftotext is not installed";
        CopyAllTerms(savedTerms);
        LoadDefaultTerminology(GetProgramFolder());
        PedivarRegisterResources();
        RegisterDocFormLists();
        InstallTextForms();
        InstallKindFormTemplates();
        InstallFormWindows();
        // Made once the kinds' forms are installed, so that it gets them.
        pDoc = std::make_unique<CPvDoc>();
        CPvDoc& doc = *pDoc;
        doc.SetHost(&host);
        {
            CMessageBoxScript script;
            ASSERT_TRUE(doc.OnNewDocument());
        }
        for (const char* printer : {"Default-Portrait", "Default-Landscape"})
            doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(printer, printtest::PdfConfig().SaveToString());
        doc.m_acctConfig.m_bVATEnabled = TRUE;
        doc.m_acctConfig.m_strVATNumber = "GB 987 6543 21";
    }
    void TearDown() override
    {
        CFormHierarchy::RegisteredCategoryLookup() = nullptr;
        for (POSITION pos = savedTerms.GetStartPosition(); pos;) {
            CString token, value;
            savedTerms.GetNextAssoc(pos, token, value);
            AddTerm(token, value);
        }
    }

    CNamedStringMap savedTerms;
    CPvTestHost host;
    std::unique_ptr<CPvDoc> pDoc;
};
}  // namespace

TEST_F(AcctFormPrintTest, TheInvoicePromptPrintsTheVATInvoiceWithNumberVATNumberAndTotal)
{
    CPvDoc& doc = *pDoc;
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
    const CString stockName = ExpandTerms("Invoice - Invoice (~VAT~)");

    // The database's own invoice form; then a database made before the kind had its invoice
    // forms, which holds none of them: the form the kind's template makes is printed.
    for (const bool bOwnForms : {true, false}) {
        SCOPED_TRACE(bOwnForms ? "the database's own form" : "no invoice forms in the database");
        if (!bOwnForms) {
            CConfigObjectMapMgr& forms = *accts.GetUserFormMapMgr(FORMTYPE_DOCUMENT);
            for (const CString& name : {stockName, CString("Invoice - Receipt")}) {
                forms.m_definitions.RemoveKey(name);
                forms.m_ids.RemoveKey(name);
            }
            accts.ResetFormHierarchy();
        }
        const std::string pdf = printtest::TempPath("AcctInvoice.pdf");
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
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
            EXPECT_EQ(script.GetAsked().size(), 1u);  // the question alone, no warning
        }
        SetPdfOutputFileAsker(previous);
        EXPECT_EQ(shown, stockName);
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
    }
}

TEST_F(AcctFormPrintTest, ARecordDetailsFormListsTheRecordItsPayeeAndItsAnimal)
{
    CPvDoc& doc = *pDoc;
    CReg& accts = *doc.GetReg(breg_accts);
    CReg& contacts = *doc.GetReg(breg_contacts);
    CReg& animals = *doc.GetReg(breg_animals);
    int entry = 0;
    {
        CRegDocBatch batch(&doc);
        CEnt* c = contacts.NewEnt();
        c->SetTextFieldVal(c_str_forename, "Bea");
        c->SetTextFieldVal(c_str_surname, "Buyer");
        const int buyer = c->GetEntryNo();
        contacts.AddNewEnt(c);
        CEnt* a = animals.NewEnt();
        a->SetTextFieldVal(a_str_name, "Bramble");
        a->SetTextFieldVal(a_str_regno, "RX-4471");
        const int animal = a->GetEntryNo();
        animals.AddNewEnt(a);
        auto* e = static_cast<CAcctEnt*>(accts.NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2026, 12, 18);
        e->SetRefFieldVal(ac_refcontact_link, buyer);
        e->SetRefFieldVal(ac_refanimal_link, animal);
        e->SetTextFieldVal(ac_str_category, "Sale");
        e->SetTextFieldVal(ac_str_description, "Sale of a boar");
        e->SetTextFieldVal(g_strmulti_notes, "Collected on Saturday");
        e->SetCurrencyFieldVal(ac_currency_incomenet, CurrencyAmountFromDouble(100.0), 1);
        e->CompleteAmounts(0);
        entry = e->GetEntryNo();
        accts.AddNewEnt(e);
        batch.Commit();
    }
    const CString number = accts.GetEnt(entry)->GetTextFieldVal(ac_str_num);
    // A new database holds the titled samples; "All Details" is the layout with gross amounts.
    const CString formName = "Record Details - All Details";
    CString definition;
    ASSERT_TRUE(accts.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup(formName, definition));

    const std::string pdf = printtest::TempPath("AcctRecordDetails.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    {
        // Print Form on the selected record.
        constexpr int kSelectedRecord = 2;
        CDialogSteps steps({[](CWnd& w) { w.SendMessage(WM_COMMAND, IDOK); }});
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &accts, nullptr, formName, definition, accts.FindIndex(""), entry,
                             kSelectedRecord);
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    SetPdfOutputFileAsker(previous);
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "AcctRecordDetails.pdf");
    const int pages = printtest::PdfPageCount(pdf);
    EXPECT_GE(pages, 1);
    std::string text;
    for (int page = 1; page <= pages; ++page)
        text += printtest::PdfPageText(pdf, page);
    for (const CString& shown :
         {CString("Bea Buyer"), CString("Bramble"), CString("RX-4471"), number, CString("Sale of a boar"),
          CString("Collected on Saturday"), CString("120.00"), ExpandTerms("~Income~:"), ExpandTerms("~Category~:")})
        EXPECT_NE(text.find(shown.GetString()), std::string::npos) << shown.GetString() << "\n" << text;
    // An empty field prints no line: the record has no payment date, no user and no expense; the
    // layout without VAT shows neither the net amount nor the code.
    for (const char* absent : {"~DatePaid~:", "~User~:", "~Expense~:", "~VAT~ ~TaxCode~:", "100.00"})
        EXPECT_EQ(text.find(ExpandTerms(absent).GetString()), std::string::npos) << absent << "\n" << text;
    EXPECT_EQ(text.find('~'), std::string::npos) << text;
}

TEST_F(AcctFormPrintTest, TheReceiptOfAnExpenseRecordPrintsOnlyTheWarning)
{
    CPvDoc& doc = *pDoc;
    CReg& accts = *doc.GetReg(breg_accts);
    int entry = 0;
    {
        CRegDocBatch batch(&doc);
        auto* e = static_cast<CAcctEnt*>(accts.NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2026, 12, 18);
        e->SetDateFieldVal(ac_date_paid, 2026, 12, 18);
        e->SetTextFieldVal(ac_str_category, "Supplies");
        e->SetTextFieldVal(ac_str_description, "Hay and pellets");
        e->SetCurrencyFieldVal(ac_currency_expensenet, CurrencyAmountFromDouble(24.5), 1);
        e->CompleteAmounts(0);
        entry = e->GetEntryNo();
        accts.AddNewEnt(e);
        batch.Commit();
    }
    const std::string pdf = printtest::TempPath("AcctExpenseReceipt.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    {
        constexpr int kSelectedRecord = 2;
        CDialogSteps steps({[](CWnd& w) { w.SendMessage(WM_COMMAND, IDOK); }});
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &accts, nullptr, "Invoice - Receipt", CString(), accts.FindIndex(""),
                             entry, kSelectedRecord);
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    SetPdfOutputFileAsker(previous);
    ASSERT_TRUE(printtest::FileExists(pdf));
    const std::string text = printtest::PdfPageText(pdf, 1);
    EXPECT_NE(text.find("Expense Record Displayed"), std::string::npos) << text;
    for (const CString& absent :
         {ExpandTerms("~ReceivedFrom~"), ExpandTerms("~DateReceived~"), CString("Hay and pellets"), CString("24.50")})
        EXPECT_EQ(text.find(absent.GetString()), std::string::npos) << absent.GetString() << "\n" << text;
}
