// The texts new invoice, receipt and letter forms of accounting records start from:
// typesetter markup with field codes, terms expanded when the form is made.
#include "foundation/Terms.h"

#include "records/SampleFieldCodes.h"
#include "records/acct/AcctEnt.h"

namespace {
// Invoices and receipts only make sense for income: an expense record prints the warning alone.
CString IncomeOnly(const CString& body)
{
    return "[;s<IsExpense>;~Income~;" + body +
           ";{h+100%}{i+}** Expense Record Displayed - Invoice/Receipt Forms Are Only Intended For Use With Income "
           "Records **{i-}{h-}]";
}

const char kReceipt[] = "{h+100%}{i+}~Receipt~{i-}{h-}\r\n\r\n{T25}"
                        "~ReceivedFrom~:{t}<ContactFullName>, [j<ContactAddress>]\r\n\r\n"
                        "~DateReceived~:{t}<DatePaid>\r\n"
                        "~Amount~:{t}<GrossIncome>\r\n"
                        "~InRespectOf~:{t}<Description>\r\n\r\n\r\n"
                        "~Signed~:{t}..................................................\r\n\r\n"
                        "~Date~:{t}<$Date>\r\n";

const char kVATInvoice[] = "<ContactFullName>\r\n<ContactAddress>\r\n\r\n"
                           "{h+100%}{i+}~Invoice~{i-}{h-}\r\n\r\n{T35}"
                           "~TaxInvoiceDate~:{t}<Date>\r\n"
                           "~VAT~ ~TaxNumber~:{t}<$VATNumber>\r\n"
                           "~InvoiceNumber~:{t}<Num>\r\n\r\n"
                           "<Ctgory>\r\n<Description>\r\n\r\n"
                           "~Price~: <NetIncome>\r\n"
                           "~VAT~ @ <VATRate>, [e0.00,,[m<VATIncome>]]\r\n\r\n"
                           "{b+}~TotalDue~: <GrossIncome>{b-}\r\n";

const char kInvoice[] = "<ContactFullName>\r\n<ContactAddress>\r\n\r\n"
                        "{h+100%}{i+}~Invoice~{i-}{h-}\r\n\r\n{T35}"
                        "~Date~:{t}<Date>\r\n"
                        "~InvoiceNumber~:{t}<Num>\r\n\r\n"
                        "<Ctgory>\r\n<Description>\r\n\r\n"
                        "~Price~: <GrossIncome>\r\n\r\n"
                        "{b+}~TotalDue~: <GrossIncome>{b-}\r\n";

// The sample invoice and letter: how field codes work, by two examples shown with their values.
CString SampleText(const char* pszKindOfForm, const char* pszCode1, const char* pszMeaning1, const char* pszCode2,
                   const char* pszMeaning2, const char* pszTip)
{
    CString text = "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for ";
    text += pszKindOfForm;
    text += ".\r\n\r\nText between angle brackets is a field code: when the form is printed or shown it becomes "
            "a value of the record. For example:\r\n\r\n";
    text += SampleFieldCodeLine(pszCode1, pszMeaning1);
    text += SampleFieldCodeLine(pszCode2, pszMeaning2);
    text += "\r\nYou can create new forms, or ~customise~ and duplicate existing ones, with the commands of the Form "
            "menu.\r\n\r\n";
    return text + pszTip;
}

CString SampleInvoice()
{
    return SampleText("an invoice or receipt", "Date", "the record's date", "ContactAddress",
                      "the address of the record's contact",
                      "Tip: to see how the standard invoice is set up, show an income record with the form \"Invoice - "
                      "Invoice (~VAT~)\", then turn on Design Mode on the Form menu and open the text box.\r\n");
}

CString SampleLetter()
{
    return SampleText(
        "a letter or agreement", "ContactFullName", "the name of the record's contact", "Description",
        "the record's description",
        "Tip: to see how a longer document is set up, look at the standard invoice: show an income record "
        "with the form \"Invoice - Invoice (~VAT~)\", then turn on Design Mode on the Form menu.\r\n");
}
}  // namespace

CString CAcctEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    switch (nStyle) {
    case 0:
        return ExpandTerms(IncomeOnly(kReceipt));
    case 1:
        return ExpandTerms(IncomeOnly(kVATInvoice));
    case 2:
        return ExpandTerms(IncomeOnly(kInvoice));
    case 3:
        return ExpandTerms(SampleInvoice());
    default:
        return CString();
    }
}

CString CAcctEnt::GetSecondLetterFormText(int, int nStyle, const CString&)
{
    return nStyle == 0 ? ExpandTerms(SampleLetter()) : CString();
}
