/*
 * Picks the tax wording from the preference at each call, so a changed setting shows in titles
 * fetched afterwards, not in copies already held.
 */
#include "foundation/TaxTitles.h"

#include "foundation/Preferences.h"

CTaxTitles GetTaxTitles()
{
    const bool vat = Prefs().m_nTaxIsVAT != 0;
    CTaxTitles t;
    t.m_strInvoiceNonTax = vat ? "Invoice (Non-VAT)" : "Invoice (Non-Tax)";
    t.m_strReceipt = "Receipt";
    t.m_strInvoiceTax = vat ? "Invoice (VAT)" : "Invoice (Tax)";
    t.m_strCodeListName = vat ? "VAT Codes" : "Tax Codes";
    t.m_strCodeItemName = vat ? "VAT Code" : "Tax Code";
    return t;
}

CString GetStockInvoiceFormName(const CString& title)
{
    return "Invoice - " + title;
}
