#include "records/acct/forms/AcctFormTemplates.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/LetterTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/RecordDetailsTemplates.h"
#include "records/acct/AcctEnt.h"

namespace {
// What each record's text is printed under in the kind's text forms.
const char kAcctRecordTitle[] = "<Date> <Contact>[e, ,[m<RaduShortTitledName>]]";
}  // namespace

void RegisterAcctFormTemplates(CEntConfig& c)
{
    // "Record Details", document and text (the text template keeps its place among the text
    // templates: ahead of the blank one), with the kind's five layouts; "All Details" shows the
    // layout without VAT and is the default.
    CRecordDetailsForms details;
    details.m_styleNames.SetSize(ACCT_DETAILS_LAYOUTS);
    details.m_styleNames[acctdetails_admin] = "Admin";
    details.m_styleNames[acctdetails_vat] = "All Details (~VAT~)";
    details.m_styleNames[acctdetails_nonvat] = "All Details (Non-~VAT~)";
    details.m_styleNames[acctdetails_notes] = "Notes";
    details.m_styleNames[acctdetails_userfields] = "User Defined Fields";
    details.m_shownTitles.Add("Admin");
    details.m_shownTitles.Add("Notes");
    details.m_shownTitles.Add("All Details");
    details.m_shownStyles.SetSize(details.m_shownTitles.GetSize());
    details.m_shownStyles[2] = details.m_styleNames[acctdetails_nonvat];
    details.m_strDefaultTitle = "All Details";
    details.m_strTextRecordTitle = kAcctRecordTitle;
    RegisterRecordDetailsFormTemplates(c, details);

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

    // The letter is headed by the user the record belongs to, as the invoice is: an accounting
    // record has no breeder whose block could head it.
    CLetterTemplateForms letter = MakeLetterForms(2, "LicUser", CLetterDocFormTemplateBase::pictureNone);
    letter.m_styles = {{1, "Blank"}, {0, "Sample"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);

    // "Custom Form" on the standard catalogue, its default page and sample "FixedStyle" the logo
    // over the circular ancestors of the record's animal.
    RegisterCircularAncestorsCustomFormTemplate(c);

    RegisterMergeFormTemplate(c);

    // The blank text template, after Record Details, titled as the kind's records are.
    c.AddFormTemplate(new CBlankTextFormTemplate(nullptr, kAcctRecordTitle));
}
