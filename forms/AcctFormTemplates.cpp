#include "forms/AcctFormTemplates.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/LetterTemplates.h"
#include "forms/MiscFormTemplates.h"

void RegisterAcctFormTemplates(CEntConfig& c)
{
    // [Record Details] the document template with samples 0 "Admin", 1 and 2 "All Details" with
    // and without VAT, 3 "Notes", 4 "User Defined Fields".

    const CString vatInvoice = ExpandTerms("Invoice (~VAT~)");
    const CString plainInvoice = ExpandTerms("Invoice (Non-~VAT~)");
    CLetterTemplateForms invoice;
    invoice.m_nClass = 1;
    invoice.m_strName = "Invoice";
    invoice.m_strAddressMarkup = MakeLetterheadMarkup("LicUser");
    invoice.m_styles = {{0, "Receipt"}, {1, vatInvoice}, {2, plainInvoice}, {4, "Blank"}, {3, "Sample"}};
    invoice.m_titles = {
        {"Receipt", "Receipt"}, {vatInvoice, vatInvoice}, {plainInvoice, plainInvoice}, {"Sample", "Sample Invoice"}};
    RegisterLetterFormTemplate(c, invoice);

    CLetterTemplateForms letter;
    letter.m_nClass = 2;
    letter.m_strName = "Letter";
    letter.m_strSingularCategory = "Letter";
    letter.m_strPluralCategory = "Letters";
    letter.m_strAddressMarkup = MakeLetterheadMarkup("Breeder");
    letter.m_styles = {{1, "Blank"}, {0, "Sample"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);

    // [Other document] "Custom Form" with sample 0 "FixedStyle".

    auto* pMerge = new CGizmoDocFormTemplate("Merge");
    c.AddFormTemplate(pMerge);
    AddPageCountChoices(*pMerge, CGizmoDocFormTemplate::kPageBoxes, 0, c);

    // [Record Details] the text template with the title "<Date> <Contact>[e, ,[m<RaduShortTitledName>]]"
    // and the same five samples.

    c.AddFormTemplate(new CBlankTextFormTemplate("<Date> <Contact>[e, ,[m<RaduShortTitledName>]]"));
}
