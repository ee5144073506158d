#include "records/contact/ContactForms.h"

#include "foundation/Terms.h"

namespace {
using R = SContactDetailsRow;

std::vector<R> NameBlock()
{
    return {{cdl_field, "~ContactTitle~", "Title"},
            {cdl_field, "~Forenames~/~Initials~", "Forenames"},
            {cdl_field, "~Surname~/~Organisation~", "Surname"}};
}

std::vector<R> AdminPart()
{
    return {{cdl_standard, "", ""},
            {cdl_blank, "", ""},
            {cdl_field, "#~Owned~", "OwnedCount"},
            {cdl_field, "#~Bred~", "BredCount"},
            {cdl_field, "#~BoughtFrom~", "PurchasedFromCount"},
            {cdl_field, "#~SoldTo~", "SoldToCount"},
            {cdl_field, "#~VetRecords~", "VetRecordCount"},
            {cdl_field, "#~VaccinationRecords~", "VaccinationRecordCount"},
            {cdl_field, "#~AccountingRecords~", "AccountingRecordCount"},
            {cdl_field, "#~Appointments~/~Tasks~", "AppointmentRecordCount"}};
}

void Append(std::vector<R>& to, const std::vector<R>& rows)
{
    to.insert(to.end(), rows.begin(), rows.end());
}

const char kEnvelopeStyle0[] = "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]";
const char kEnvelopeStyle1[] =
    "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]\r\n<Country>]";
const char kLabelStyle1[] =
    "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]][e,\r\n[m~Phone~]: ,[m<Phone>]]]";
}  // namespace

std::vector<SContactDetailsRow> GetContactDetailsRows(int nType)
{
    std::vector<R> rows = NameBlock();
    switch (nType) {
    case 0:
        rows.push_back({cdl_blank, "", ""});
        Append(rows, AdminPart());
        return rows;
    case 1:
        Append(rows, {{cdl_blank, "", ""},
                      {cdl_field, "~Cattery~", "Prefixes"},
                      {cdl_field, "~Cattery~ ~ShortNumber~", "PrefixNo"},
                      {cdl_field, "~Attributes~", "Attributes"},
                      {cdl_field, "~SaleEnquiry~ ~Date~", "SaleEnqDate"},
                      {cdl_field, "~StudEnquiry~ ~Date~", "StudEnqDate"},
                      {cdl_blank, "", ""},
                      {cdl_field, "~Phone~", "Phone"},
                      {cdl_field, "~Phone~ (~ShortAlternative~)", "PhoneAlt"},
                      {cdl_field, "~Fax~", "Fax"},
                      {cdl_field, "~Mobile~", "Mobile"},
                      {cdl_line, "~Email~", "[u<Email>]"},
                      {cdl_line, "~Email~ (~ShortAlternative~)", "[u<EmailAlt>]"},
                      {cdl_line, "~WebSite~", "[u<Website>]"},
                      {cdl_ref, "~Breeder~ ~Of~", "BreederOf"},
                      {cdl_ref, "~ClubSecretary~ ~Of~", "ClubSecretaryOf"},
                      {cdl_ref, "~ShowManager~ ~For~", "ShowManagerOf"},
                      {cdl_ref, "~Judge~ ~Of~", "JudgeOf"},
                      {cdl_ref, "~Member~ ~Of~", "MemberOf"},
                      {cdl_ref, "~Address~", "Address"},
                      {cdl_field, "~Country~", "Country"},
                      {cdl_userfields, "", ""},
                      {cdl_notes, "", ""},
                      {cdl_blank, "", ""}});
        Append(rows, AdminPart());
        return rows;
    case 2:
        rows.push_back({cdl_notes, "", ""});
        return rows;
    case 3:
        rows.push_back({cdl_userfields, "", ""});
        return rows;
    default:
        return {};
    }
}

const SContactPrintTemplate& GetContactPrintTemplate(bool bEnvelope)
{
    static const SContactPrintTemplate envelope = {"Envelope",
                                                   44,
                                                   522,
                                                   "Default-Envelope",
                                                   "Envelope",
                                                   {"Name & Address", "Name & Address & Logo"},
                                                   {"Name & Address", "Name & Address & Country"}};
    static const SContactPrintTemplate label = {
        "Label",
        45,
        521,
        "Default-Labels",
        "Label",
        {"Fixed"},
        {"Name & Address", "Name & Address & Phone", "Name & Address & Country"}};
    return bEnvelope ? envelope : label;
}

CString GetContactPrintStyleText(bool bEnvelope, int nStyle)
{
    if (nStyle == 0)
        return bEnvelope ? CString(kEnvelopeStyle0) : ExpandTerms(kEnvelopeStyle0);
    if (bEnvelope)
        return nStyle == 1 ? CString(kEnvelopeStyle1) : CString();
    if (nStyle == 1)
        return ExpandTerms(kLabelStyle1);
    return nStyle == 2 ? ExpandTerms(kEnvelopeStyle1) : CString();
}
