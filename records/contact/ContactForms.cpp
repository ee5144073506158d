/*
 * Turns a form type or style number into the text that a contact form starts from. For record
 * details, BuildContactDetailsFormSpec checks the type, has BuildContactDetailsLayouts fill four
 * helpers from shared name and admin blocks, and asks the chosen one for its text. For envelopes
 * and labels, GetContactPrintTemplate gives fixed properties whose list of styles is in the order
 * of the style numbers that GetContactPrintStyleText takes. The details layouts are built anew on
 * each call, the print properties once.
 */
#include "records/contact/ContactForms.h"

#include "foundation/Terms.h"

#include "registers/EntDetailsFormCreationHelper.h"

#include <initializer_list>
#include <utility>

namespace {
using Helper = CEntDetailsFormCreationHelper;

// The values index the layouts array and are also the nType a caller passes, so renumbering them
// changes which form a caller gets.
enum EDetailsType : int { details_admin = 0, details_all = 1, details_notes = 2, details_user = 3, nDetailsTypes = 4 };

void AddFields(Helper& h, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    for (const auto& [label, key] : fields)
        h.AddField(label, key);
}

// The four layouts share the name block; "All Details" and "Admin" end with the admin part.
void BuildContactDetailsLayouts(Helper (&layouts)[nDetailsTypes])
{
    Helper names;
    AddFields(names, {{"~ContactTitle~", "Title"},
                      {"~Forenames~/~Initials~", "Forenames"},
                      {"~Surname~/~Organisation~", "Surname"}});

    // Kept as a separate block because two layouts append it; a count added here shows up in both.
    Helper admin;
    admin.AddStandardFields();
    admin.AddBlankLine();
    AddFields(admin, {{"#~Owned~", "OwnedCount"},
                      {"#~Bred~", "BredCount"},
                      {"#~BoughtFrom~", "PurchasedFromCount"},
                      {"#~SoldTo~", "SoldToCount"},
                      {"#~VetRecords~", "VetRecordCount"},
                      {"#~VaccinationRecords~", "VaccinationRecordCount"},
                      {"#~AccountingRecords~", "AccountingRecordCount"},
                      {"#~Appointments~/~Tasks~", "AppointmentRecordCount"}});

    Helper& all = layouts[details_all];
    all.CopyFrom(names);
    all.AddBlankLine();
    AddFields(all, {{"~Cattery~", "Prefixes"},
                    {"~Cattery~ ~ShortNumber~", "PrefixNo"},
                    {"~Attributes~", "Attributes"},
                    {"~SaleEnquiry~ ~Date~", "SaleEnqDate"},
                    {"~StudEnquiry~ ~Date~", "StudEnqDate"}});
    all.AddBlankLine();
    AddFields(
        all,
        {{"~Phone~", "Phone"}, {"~Phone~ (~ShortAlternative~)", "PhoneAlt"}, {"~Fax~", "Fax"}, {"~Mobile~", "Mobile"}});
    // These rows go through AddLine, with the same bracketed text given for both of its values,
    // where the other rows hand over a field key.
    for (const auto& [label, value] :
         {std::pair{"~Email~", "[u<Email>]"}, std::pair{"~Email~ (~ShortAlternative~)", "[u<EmailAlt>]"},
          std::pair{"~WebSite~", "[u<Website>]"}})
        all.AddLine(label, value, value);
    for (const auto& [label, key] :
         {std::pair{"~Breeder~ ~Of~", "BreederOf"}, std::pair{"~ClubSecretary~ ~Of~", "ClubSecretaryOf"},
          std::pair{"~ShowManager~ ~For~", "ShowManagerOf"}, std::pair{"~Judge~ ~Of~", "JudgeOf"},
          std::pair{"~Member~ ~Of~", "MemberOf"}, std::pair{"~Address~", "Address"}})
        all.AddRefField(label, key);
    all.AddField("~Country~", "Country");
    all.AddUserFields();
    all.AddNotes();
    all.AddBlankLine();
    all.Append(admin);

    Helper& adminOnly = layouts[details_admin];
    adminOnly.CopyFrom(names);
    adminOnly.AddBlankLine();
    adminOnly.Append(admin);

    layouts[details_notes].CopyFrom(names);
    layouts[details_notes].AddNotes();

    layouts[details_user].CopyFrom(names);
    layouts[details_user].AddUserFields();
}

// Also the label's style 0, and kEnvelopeStyle1 is also the label's style 2, so a change to either
// text alters labels as well as envelopes.
const char kEnvelopeStyle0[] = "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]";
const char kEnvelopeStyle1[] =
    "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]\r\n<Country>]";
const char kLabelStyle1[] =
    "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]][e,\r\n[m~Phone~]: ,[m<Phone>]]]";
}  // namespace

CString BuildContactDetailsFormSpec(int nFormType, int nType)
{
    // Has to come before the array is indexed: -1 and 4 both end here with an empty text.
    if (nType < 0 || nType >= nDetailsTypes)
        return CString();
    // Built together each time: the document markup holds the labels in the terms of the day.
    Helper layouts[nDetailsTypes];
    BuildContactDetailsLayouts(layouts);
    return layouts[nType].GetLayoutText(nFormType);
}

// Both templates are local statics, built on the first call and kept until the program ends, so a
// caller may hold on to the reference.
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

// nStyle is a position in the template's styles list, so the two must be changed together. Style 2
// is the address with country on a label, but an envelope has just 0 and 1 and gives an empty text
// for 2.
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
