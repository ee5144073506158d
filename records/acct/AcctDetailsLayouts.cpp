// The accounting record's "Record Details" layouts: five item lists over one common head (the
// date, the payment, the payee's and the user's blocks, the number and the category), written
// as labelled lines by the storage layer's details builder.
#include "foundation/Terms.h"

#include "registers/EntDetailsFormCreationHelper.h"

#include "records/acct/AcctEnt.h"

namespace {

void AddHead(CEntDetailsFormCreationHelper& h)
{
    h.AddField("~Date~", "Date");
    h.AddBlankLine();
    h.AddField("~Paid~?", "Paid");
    h.AddField("~DatePaid~", "DatePaid");
    h.AddBlankLine();
    h.AddContactBlock("~Contact~", "Contact");
    h.AddBlankLine();
    h.AddContactBlock("~User~", "LicUser");
    h.AddBlankLine();
    h.AddField("~Num~", "Num");
    h.AddField("~Category~", "Ctgory");
}

// The amounts on both sides: with VAT each side's gross, VAT and net, then the code and rate;
// without VAT the gross amounts alone.
void AddAmounts(CEntDetailsFormCreationHelper& h, bool bVAT)
{
    h.AddBlankLine();
    if (bVAT) {
        h.AddField("~Gross~ ~Expense~", "GrossExpense");
        h.AddField("~Gross~ Income", "GrossIncome");
        h.AddField("~VAT~", "VATExpense");
        h.AddField("~Net~ ~Expense~", "NetExpense");
        h.AddField("~VAT~", "VATIncome");
        h.AddField("~Net~ ~Income~", "NetIncome");
        h.AddBlankLine();
        h.AddField("~VAT~ ~TaxCode~", "VATCode");
        h.AddField("~VAT~ ~TaxRate~", "VATRate");
    } else {
        h.AddField("~Expense~", "GrossExpense");
        h.AddField("~Income~", "GrossIncome");
    }
    h.AddBlankLine();
}

// What the record is about: the description and the animal, then the user's own fields, the
// notes and the record's stamps.
void AddSubjectAndRest(CEntDetailsFormCreationHelper& h)
{
    h.AddField("~Description~", "Description");
    h.AddTitledNameField("~Animal~", "Radu");
    h.AddField("~DateOfBirth~", "RaduDateOfBirth");
    h.AddField("~FullBreed~", "RaduType");
    h.AddField("~ShortRegistrationNo~", "RaduRegNo");
    h.AddUserFields();
    h.AddNotes();
    h.AddStandardFields();
}

}  // namespace

CString CAcctEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    CEntDetailsFormCreationHelper h;
    switch (nStyle) {
    case acctdetails_admin:
        AddHead(h);
        h.AddStandardFields();
        break;
    case acctdetails_vat:
    case acctdetails_nonvat:
        AddHead(h);
        AddAmounts(h, nStyle == acctdetails_vat);
        AddSubjectAndRest(h);
        break;
    case acctdetails_notes:
        AddHead(h);
        h.AddNotes();
        break;
    case acctdetails_userfields:
        AddHead(h);
        h.AddUserFields();
        break;
    default:
        return CString();
    }
    return ExpandTerms(h.GetLayoutText(nFormType));
}
