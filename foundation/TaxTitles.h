// The titles that name the sales tax: the stock invoices' and the tax code list's, in the "VAT"
// form when the preference "TaxIsVAT" is on and the "Tax" form otherwise. They are made when
// asked for, after the preferences are loaded, so that the VAT form reaches VAT users.
#pragma once

#include "platform/base/String.h"

struct CTaxTitles {
    CString m_strInvoiceNonTax;  // "Invoice (Non-Tax)" or "Invoice (Non-VAT)"
    CString m_strReceipt;        // "Receipt"
    CString m_strInvoiceTax;     // "Invoice (Tax)" or "Invoice (VAT)"
    CString m_strCodeListName;   // "Tax Codes" or "VAT Codes"
    CString m_strCodeItemName;   // "Tax Code" or "VAT Code"
};

CTaxTitles GetTaxTitles();
// A stock invoice or receipt form's name: "Invoice - " and the title.
CString GetStockInvoiceFormName(const CString& title);
