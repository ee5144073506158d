// The contact schema: its fields with their labels, keys, widths and flags, its field lists,
// named texts and extra list columns, filled once before any contact record exists.
//
// Map: the flag words of the contact fields, the field tables in stored order, the schema
// set-up. The report layouts, text exports and form templates of the kind wait for the form
// framework and the exporter, which register them when they exist.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/KindSchemaRows.h"
#include "records/contact/ContactEnt.h"

namespace {
// The flag words only contacts use.
constexpr DWORD fldNamePart = fldListed | eff_unique;             // forenames and title: part of the unique key
constexpr DWORD fldListedNotes = fldNotes | eff_inherit;          // address, notes
constexpr DWORD fldListedNotesMore = fldNotesMore | eff_inherit;  // the "... of" texts
constexpr DWORD fldRole = fldYesNo | eff_defaultno;               // the role flags
constexpr DWORD fldHiddenFlag = fldHiddenDefaultNo | eff_sortable | eff_searchable;  // Hidden1 .. 3
constexpr DWORD fldFormatName = fldPlain | eff_storedonly800;                        // the names of the field formats
static_assert(fldNamePart == 0x52E);
static_assert(fldListedNotes == 0x1040C);
static_assert(fldListedNotesMore == 0x1060C);
static_assert(fldRole == 0x102050E);
static_assert(fldHiddenFlag == 0x20007);
static_assert(fldFormatName == 0x90E);

// The contact's fields in stored order; the shared user and standard fields are registered
// between them by the schema's own operations.
const SFieldDef s_names[] = {
    {c_str_surname, "Surname", "~Surname~/~Organisation~", nullptr, "~Surname~", fdk_text, 0, fldUniqueName},
    {c_str_forename, "Forenames", "~Forenames~/~Initials~", nullptr, "~Forenames~", fdk_text, 0, fldNamePart},
    {c_str_title, "Title", "~ContactTitle~", nullptr, nullptr, fdk_text, 0, fldNamePart},
    {c_strtel_phone, "Phone", "~Phone~", nullptr, nullptr, fdk_text, 15, fldListed},
};
const SFieldDef s_main[] = {
    {c_stremail_email, "Email", "~Email~", nullptr, nullptr, fdk_text, 25, fldListed},
    {c_strmulti_addr, "Address", "~Address~", nullptr, nullptr, fdk_text, 0, fldListedNotes},
    {c_strwebsite_website, "Website", "~WebSite~", nullptr, nullptr, fdk_text, 25, fldListedMore},
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldListedNotes},
    {c_strtel_fax, "Fax", "~Fax~", nullptr, nullptr, fdk_text, 15, fldListed},
    {c_strtel_mobile, "Mobile", "~Mobile~", nullptr, nullptr, fdk_text, 15, fldListed},
    {c_str_country, "Country", "~Country~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {c_strmulti_showsmanaged, "ShowManagerOf", "~ShowManager~ ~For~", nullptr, nullptr, fdk_text, 0,
     fldListedNotesMore},
    {c_strmulti_animalsbred, "BreederOf", "~Breeder~ ~Of~", nullptr, nullptr, fdk_text, 20, fldListedNotesMore},
    {c_strmulti_clubssecretaryof, "ClubSecretaryOf", "~ClubSecretary~ ~Of~", nullptr, nullptr, fdk_text, 0,
     fldListedNotesMore},
    {c_strmulti_animalsjudged, "JudgeOf", "~Judge~ ~Of~", nullptr, nullptr, fdk_text, 20, fldListedNotesMore},
    {c_strmulti_clubsmemberof, "MemberOf", "~Member~ ~Of~", nullptr, nullptr, fdk_text, 20, fldListedNotesMore},
    {x_fullcontactname, "FullName", "~FullName~", nullptr, nullptr, fdk_derived, 0, fldImportComposite},
    {c_flag_breeder, "IsBreeder", "~Breeder~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_judge, "IsJudge", "~Judge~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_showmanager, "IsShowManager", "~ShowManager~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_studowner, "IsStudOwner", "~StudOwner~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_vet, "IsVet", "~Vet~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_clubsecretary, "IsClubSecretary", "~ClubSecretary~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_supplier, "IsSupplier", "~Supplier~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_media, "IsMedia", "~Media~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_petshop, "IsPetShop", "~PetShop~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_employee, "IsEmployee", "~Employee~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_other, "IsOther", "~Other~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_showorganisingbody, "IsShowOrganisingBody", "~ShowOrganisingBody~?", nullptr, nullptr, fdk_yesno, 4,
     fldRole},
    {c_flag_islicenceduser, "Hidden1", "Hidden1", nullptr, nullptr, fdk_yesno, 4, fldHiddenFlag},
    {c_flag_hasemailaddress, "Hidden2", "Hidden2", nullptr, nullptr, fdk_yesno, 4, fldHiddenFlag},
    {c_flag_haswebsite, "Hidden3", "Hidden3", nullptr, nullptr, fdk_yesno, 4, fldHiddenFlag},
    {c_flag_stud_enquiry, "StudEnquiry", "~StudEnquiry~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_usedyourstuds, "UsedYourStuds", "~UsedYourStuds~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_usedtheirstuds, "UsedTheirStuds", "~UsedTheirStuds~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_animal_enquiry, "SaleEnquiry", "~Child~/~Animal~ ~SaleEnquiry~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_boughtanimalsfromyou, "BoughtFromYou", "~BoughtAnimalsFromYou~?", nullptr, nullptr, fdk_yesno, 4, fldRole},
    {c_flag_boughtanimalsfromthem, "BoughtFromThem", "~BoughtAnimalsFromThem~?", nullptr, nullptr, fdk_yesno, 4,
     fldRole},
    {c_date_studenquiry, "StudEnqDate", "~StudEnquiry~ ~Date~", nullptr, nullptr, fdk_date, 10, fldPlainDate},
    {c_date_saleenquiry, "SaleEnqDate", "~Child~/~Animal~ ~SaleEnquiry~ ~Date~", nullptr, "~SaleEnquiry~ ~Date~",
     fdk_date, 10, fldPlainDate},
    {c_str_addrmask, "AddressFormat", "~Address~ ~Format~", nullptr, nullptr, fdk_text, 0, fldFormatName},
    {c_str_phonemask, "PhoneFormat", "~Phone~ ~Format~", nullptr, nullptr, fdk_text, 0, fldFormatName},
    {c_str_faxmask, "FaxFormat", "~Fax~ ~Format~", nullptr, nullptr, fdk_text, 0, fldFormatName},
    {c_str_mobilemask, "MobileFormat", "~Mobile~ ~Format~", nullptr, nullptr, fdk_text, 0, fldFormatName},
};
// The eight computed counts: the records of other kinds that link here.
const SFieldDef s_counts[] = {
    {c_brc_owned, "OwnedCount", "#~Owned~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_bred, "BredCount", "#~Bred~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_purchasedfrom, "PurchasedFromCount", "#~BoughtFrom~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_soldto, "SoldToCount", "#~SoldTo~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_vetrecs, "VetRecordCount", "#~VetRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_jabrecs, "VaccinationRecordCount", "#~VaccinationRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_accts, "AccountingRecordCount", "#~AccountingRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {c_brc_appts, "AppointmentRecordCount", "#~Appointments~/~Tasks~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
};
const SFieldDef s_later[] = {
    {c_str_prefixes, "Prefixes", "~Cattery~", nullptr, nullptr, fdk_text, 0, fldListed},
    {c_strtel_phone2, "PhoneAlt", "~Phone~ (~Alternative~)", "~Phone~ (~ShortAlternative~)",
     "~Phone~ (~ShortAlternative~)", fdk_text, 15, fldListed},
    {c_stremail_email2, "EmailAlt", "~Email~ (~Alternative~)", "~Email~ (~ShortAlternative~)",
     "~Email~ (~ShortAlternative~)", fdk_text, 25, fldListed},
    {c_str_prefixnumber, "PrefixNo", "~Cattery~ ~ShortNumber~", nullptr, nullptr, fdk_text, 0, fldListed},
};

const SNamedTextDef s_namedTexts[] = {
    {"FullName", "~FullName~", TRUE, TRUE},
    {"Attributes", "~Attributes~", TRUE, FALSE},
};
const SExtraColumnDef s_extraColumns[] = {
    {"Record ID", "<RecordID>", 0},
    {"~Attributes~", "<Attributes>", 1},
};

// The text-export layouts every register of the kind starts with.
void AddContactExportLayouts(CEntConfig& c)
{
    static const LPCTSTR sample[] = {"FullName", "Phone", "Prefixes", "Email", "Website"};
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 5, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition("<Title>,<Forenames>,<Surname>,<Prefixes>,<Phone>,<Email>,<Website>"),
        TRUE, TRUE);
}

void BuildContactEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists, before the fields: registering a field looks them up.
    c.m_strKindKey = "Contact";
    c.m_pEntClass = RUNTIME_CLASS(CContactEnt);
    c.m_pfnGetFormatField = &CContactEnt::GetFormatField;
    // The default pictures of a contact link's button: image 17 of the strip.
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1100;
    c.m_extraFields.SetFields(c_str_country, c_strmulti_showsmanaged, c_strmulti_animalsbred,
                              c_strmulti_clubssecretaryof, c_strmulti_animalsjudged, c_strmulti_clubsmemberof, g_str_u1,
                              g_str_u2, g_str_u3, g_str_u4, g_str_u5, c_str_addrmask, c_str_phonemask, c_str_faxmask,
                              c_str_mobilemask, 0);
    c.m_nKindAttributeNumber = 60;
    c.m_nKindValue1 = 0;
    // Layout version 9 of stored records; versions above 5 carry the integer-encoding byte.
    c.m_wKindAttributes = MAKEWORD(CONTACT_LAYOUT_VERSION, 5);
    static_assert(CONTACT_LAYOUT_VERSION == 9, "the stored kind attributes are 0x509");
    c.SetFieldListWithUserFields(TRUE, c_str_surname, c_str_forename, c_str_title, x_fullcontactname, c_strtel_phone,
                                 c_stremail_email, c_str_prefixes, 0);
    c.SetFieldList(TRUE, c_str_surname, c_str_forename, c_str_title, x_fullcontactname, 0);
    c.AddPackedPair(c_str_surname, 0);
    c.AppendFieldList(c_str_surname, c_str_prefixes, 0);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_names);
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_main);
    AddLaterUserFields(c);
    RegisterFieldDefs(c, s_counts);
    RegisterFieldDefs(c, s_later);
    c.AddStandardFields();

    // 3. Names and display templates: a contact is shown by its full name.
    c.m_primaryField = c_str_surname;
    c.m_sampleNameFields.SetFields(c_str_title, c_str_forename, c_str_surname, 0);
    c.m_sampleLineFields.SetFields(c_strmulti_addr, 0);
    c.m_similarityField = c_str_surname;
    c.m_nKindValue2 = 1503;  // icon
    c.m_nKindCommandId = ID_PVDOC_GOTO_CONTACTS;
    c.m_strSingularName = "contact";
    c.m_strPluralName = "contacts";
    c.m_kindCodeByte = 0x82;
    c.m_strTitleColumnHeading = ExpandTerms("~FullName~");
    c.SetTitleTemplate("<FullName>");
    c.SetShortTitleTemplate("<FullName>");

    // 4. Named texts and the extra list columns.
    AddNamedTexts(c, s_namedTexts);
    for (const SFieldDef& d : s_counts)
        c.AddNamedString(d.m_label, d.m_key, TRUE, FALSE);
    AddExtraColumns(c, s_extraColumns);

    // 5. The last named texts, the lookup tables and the fields' flags.
    FinishKindSchema(c);
    AddContactExportLayouts(c);
}
}  // namespace

CEntConfig& GetContactEntConfig()
{
    return SchemaBuiltOnce<&BuildContactEntConfig>();
}
