#pragma once
// The accounting kind's form templates and sample forms, in the kind's order: "Record Details"
// (document and text, five layouts from the kind), the "Invoice" letter template (receipt, VAT
// and non-VAT invoices) under the database owner's letterhead, the "Letter" template under the
// breeder's, "Custom Form", "Merge" and the blank text template. The texts come from the kind
// (records/acct/AcctLetterTexts.cpp, AcctDetailsLayouts.cpp).
class CEntConfig;

void RegisterAcctFormTemplates(CEntConfig& config);
