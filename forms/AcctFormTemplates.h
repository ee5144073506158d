#pragma once
// The accounting kind's form templates and sample forms, in the kind's order: the "Invoice"
// letter template (receipt, VAT and non-VAT invoices) under the database owner's letterhead and
// the "Letter" template under the breeder's. The texts come from the kind
// (records/acct/AcctLetterTexts.cpp).
class CEntConfig;

void RegisterAcctFormTemplates(CEntConfig& config);
