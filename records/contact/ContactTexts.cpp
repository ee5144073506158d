// The contact's texts for forms, lists and messages: the bodies of its two sample letters, the
// heading of its associated-animals listings, its summary and its named attributes, and the
// record-details markup (ContactForms.cpp) the Record Details templates ask for. The listings
// themselves are built by the form framework.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "records/FieldCodeListings.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/ContactForms.h"

namespace {
// The addressee's name and address, then the sender's new details (447 characters). The
// addressee's block takes the contact's own address: a letter is posted to its contact.
const char kChangeOfAddress[] = "\r\n"
                                "<FullName>\r\n"
                                "[e*** Address Not Given ***,,[m<Address>]]\r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "<$Date>\r\n"
                                "\r\n"
                                "\r\n"
                                "We have moved! Please note our new address and contact details, which are:\r\n"
                                "[e*** Address Not Given ***,,[m<$LicencedUserAddress>]]\r\n"
                                "[e,[m~Phone~]: %\r\n"
                                ",[m<$LicencedUserPhone>]][e,[m~Fax~]: %\r\n"
                                ",[m<$LicencedUserFax>]][e,[m~Email~]: %\r\n"
                                ",[m[u<$LicencedUserEmail>]]][e,[m~Web~]: %\r\n"
                                ",[m[u<$LicencedUserWebsite>]]]\r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "Yours sincerely,\r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "<$LicencedUserFullName>\r\n"
                                "\r\n";
// 1574 characters.
const char kSampleLetter[] =
    "\r\n"
    "<$Date>\r\n"
    "\r\n"
    "This is an example of the type of form you might use for a letter or other document. You can create any number of "
    "such forms. You can ~customise~ the text of the form's contents. Normally this would include special items called "
    "'Field Codes' that are replaced with actual data drawn from the selected record. A field consists of a special "
    "word enclosed in angle brackets, e.g.:\r\n"
    "\r\n"
    "  {b+}\\<FullName>{b-} is the full name of the contact.\r\n"
    "or\r\n"
    "  {b+}\\<Address>{b-} is the postal address of the contact.\r\n"
    "\r\n"
    "Full details of the available fields are given in the Help Reference.\r\n"
    "\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, please select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then double-click "
    "this text.\r\n"
    "OR you might instead want to create a copy of this form, and then change the copy. To do this, select "
    "{b+}~Organise~ Forms...{b-} from the {b+}Form{b-} menu, click on the name of this form, and then click the "
    "{b+}Duplicate Form...{b-} button. Then edit it using Design Mode as above.\r\n"
    "\r\n"
    "TIP: It may be useful for you to take a look at how the 'Change of Address' letter we supply has been set up. To "
    "do this:\r\n"
    "a. Switch to that form: click the {b+}Display{b-} button, select {b+}Letter{b-}, then {b+}Change of "
    "Address{b-}.\r\n"
    "b. Right-click over the text of the letter and select {b+}Design Mode{b-}.\r\n"
    "c. Double-click over the text of the displayed form. This will open the {b+}Text Box Details{b-} window. Here you "
    "can view the formatting instructions that were used to create this form.";

// Indexed by the listing part of the code in GetAssociatedAnimalsFormText, in step with
// kListingAttributes below: the term shown in the heading here, the field code there. Changing the
// order in one without the other would put the wrong heading over a listing.
const char* const kListingTerms[] = {"~SoldTo~", "~BoughtFrom~", "~OwnedBy~", "~BredBy~"};
const char* const kListingAttributes[] = {"SoldTo", "BoughtFrom", "OwnedBy", "BredBy"};
// Also a pair in step, label and parameter. The two need not have the same name: the label
// "~FullBreed~" goes with the parameter "Type".
const char* const kOrderLabels[] = {"~Name~", "~DateOfBirth~", "~Father~", "~Mother~", "~FullBreed~"};
const char* const kOrderParams[] = {"Name", "DateOfBirth", "Father", "Mother", "Type"};
// Tied to the decoding below, which takes the listing from the lowest two bits and divides by 4. A
// fifth listing would need another code layout.
constexpr int kListings = 4;
constexpr int kOrders = 5;

// The fields that GetAttribute answers with a count of linked records.
const EField s_countFields[] = {c_brc_owned,   c_brc_bred,    c_brc_purchasedfrom, c_brc_soldto,
                                c_brc_vetrecs, c_brc_jabrecs, c_brc_accts,         c_brc_appts};
}  // namespace

CString CContactEnt::GetSampleFormText(int nStyle)
{
    // The numbers are the letter styles given in RegisterContactLetter: 2 "Change of Address", 1
    // "Sample" and 0 "Blank", which gets its empty text from the default case.
    switch (nStyle) {
    case 1:
        return kSampleLetter;
    case 2:
        return kChangeOfAddress;
    default:
        return CString();
    }
}

CString CContactEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    return BuildContactDetailsFormSpec(nFormType, nStyle);
}

CString CContactEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    // Only the style matters for a letter; the form type and the last argument are ignored.
    return GetSampleFormText(nStyle);
}

CString CContactEnt::GetAssociatedAnimalsFormText(int nCode)
{
    // The code is the order times 4 plus the listing. Code 6 gives listing 2, "OwnedBy", and order
    // 1, "DateOfBirth"; the highest valid code is 19, "BredBy" by "Type".
    int listing = nCode & 3;
    int order = nCode / 4;
    // The sign needs a test of its own: -1 / 4 is 0, so a small negative code would pass as a
    // valid order. Code 20 gives order 5 and takes the fallback too.
    if (nCode < 0 || order >= kOrders) {
        listing = 3;  // bred by, by name
        order = 0;
    }
    // Guards the first table only. The attributes must be kept at the same length by hand, as must
    // the two order tables with kOrders.
    static_assert(sizeof(kListingTerms) / sizeof(*kListingTerms) == kListings);
    // The label is expanded before it is lower-cased, so that the change of case affects the words
    // shown and not the term's name.
    CString orderLabel = ExpandTerms(kOrderLabels[order]);
    orderLabel.MakeLower();
    CString text;
    // Writes the heading, an empty line and then the field code for the listing. Code 6 ends in
    // "{fDocument Table}<OwnedBy,DateOfBirth>". The field codes stay in the text as they are, to
    // be filled in for a particular contact later.
    text.Format("%s %s %s, ~sortedby~ %s\r\n\r\n%s<%s,%s>", ExpandTerms("~Animals~").GetString(),
                kListingTerms[listing], "<FullName>", orderLabel.GetString(), "{fDocument Table}",
                kListingAttributes[listing], kOrderParams[order]);
    // Replaces the terms that came in through the format and the listing table.
    return ExpandTerms(text);
}

CString CContactEnt::GetSummaryTemplate()
{
    // Returned as a template: neither the terms nor the field codes are replaced here.
    return "    ~ContactTitle~: <Title>\n    ~Forenames~/~Initials~: <Forenames>\n    ~Surname~/~Organisation~: "
           "<Surname>\n    ~Cattery~: <Prefixes>\n    ~Phone~: <Phone>\n";
}

CString CContactEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    // A null name becomes an empty one, so the comparisons below need no test of their own.
    const CString name(pszName ? pszName : "");
    if (name.CompareNoCase("FullName") == 0)
        return GetFullName();
    if (name.CompareNoCase("Attributes") == 0)
        return GetAttributesText();
    // The names of the counts are not written here but come from the field descriptions in the
    // configuration, so renaming one there changes the name that is answered here.
    for (EField f : s_countFields)
        if (name.CompareNoCase(GetConfig()->GetFieldDescriptionLine(f, 3)) == 0)
            return GetLinkCountText(f);
    // The listings of associated animals are built by the form framework; without it they
    // print nothing.
    CString listing;
    if (GetFieldCodeListing(*this, name, params, listing))
        return listing;
    // Reached only if no listing was built. The four names end here with an empty text and are not
    // passed on to the base class as unknown attributes.
    for (const char* code : kListingAttributes)
        if (name.CompareNoCase(code) == 0)
            return CString();
    return CEnt::GetAttribute(pszName, params);
}
