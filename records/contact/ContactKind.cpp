// The contact kind as the breeding database lists it (records/RecordKinds.h), with the one
// sample contact of a new database: the breeder whose cattery name the sample animals carry.
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/contact/ids/ContactDatabaseCommands.h"

#include "foundation/NamedMaps.h"

#include "registers/Reg.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/contact/ContactEnt.h"

namespace {
// One row of the sample contact: a field and the text to store in it. Keeping both in one row
// means they cannot get out of step until AddSampleContacts splits them into two arrays.
struct SSampleValue {
    EField m_field;
    const char* m_text;  // terms of the sample values, expanded when stored
};
// One contact in all, a row for each field set. The flags are given as text too, "t" for set and
// "f" for not set, so this contact is a breeder and a stud owner and neither a supplier, a vet nor
// a judge.
const SSampleValue s_sample[] = {
    {x_fullcontactname, "~DomesticBreeder1Name~"},
    {c_str_prefixes, "~myprefix~"},
    {c_strmulti_addr, "~DomesticBreeder1Address~"},
    {c_str_addrmask, "~DomesticBreeder1AddrMask~"},
    {c_str_country, "~DomesticCountry~"},
    {c_strtel_phone, "~DomesticBreeder1Phone~"},
    {c_str_phonemask, "~DomesticBreeder1PhoneMask~"},
    {c_stremail_email, "~DomesticBreeder1Email~"},
    {c_strwebsite_website, "~DomesticBreeder1WebSite~"},
    {c_flag_supplier, "f"},
    {c_flag_breeder, "t"},
    {c_flag_vet, "f"},
    {c_flag_studowner, "t"},
    {c_flag_judge, "f"},
    {c_flag_showorganisingbody, "f"},
    {c_flag_showmanager, "f"},
    {c_strmulti_showsmanaged, ""},
};

// Has the signature that pfnAddSampleRecords asks for, which is why the document is taken although
// it is not used.
void AddSampleContacts(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    // The two arrays run in parallel: texts[i] belongs to fields[i], so every pass of the loop
    // must add to both.
    CFieldArray fields;
    CStringArray texts;
    for (const SSampleValue& v : s_sample) {
        fields.Add(v.m_field);
        texts.Add(v.m_text);
    }
    // The texts go in with their terms still unexpanded, and the named values go with them, so
    // that a text such as "~myprefix~" can be replaced as the record is stored.
    reg.AddSampleRecords(&values, fields, texts, 1, nullptr);
}
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts ContactReportLayouts()
{
    // The fourth column of the main details is the contact's cattery names.
    return {{{"Main Details",
              TRUE,
              {{"FullName", 1.5}, {"Address", 2}, {"Phone", 1}, {"Prefixes", 1.5}, {"Email", 2}, {"Website", 2}}},
             {"Counts", TRUE,
              ReportColumns({{"FullName", 1.5},
                             {"OwnedCount", 0.75},
                             {"BredCount", 0.75},
                             {"PurchasedFromCount", 0.75},
                             {"SoldToCount", 0.75}},
                            LinkedRecordCountColumns())},
             {"Notes", TRUE, {{"FullName", 1.5}, {"Notes", 7}}},
             {"User Fields", FALSE, {{"FullName", 1.5}, {"User1", 1.5}, {"User2", 1.5}, {"User3", 1.5}}}},
            {{"Country", "Country"}}};
}
}  // namespace

const SRecordKind& GetContactRecordKind()
{
    // Built on the first call and kept for the rest of the run, so each caller gets a reference to
    // the same object and may hold on to it. The members are named in the order the struct
    // declares them, which the language requires; a new one has to go in at its declared place.
    static const SRecordKind kind = {
        .nRegNo = breg_contacts,
        .pfnConfig = &GetContactEntConfig,
        .pfnAddSampleRecords = &AddSampleContacts,
        .pfnReportLayouts = &ContactReportLayouts,
        .pszMenuName = "Contacts",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_CONTACTS,
        .config = {"Contact Record", "Contact", "contact", ID_CONFIG_IMPORT_CONTACTS_FIRST,
                   ID_CONFIG_RESET_CONTACTS_FIRST, FALSE},
        .goTo = {ID_PVDOC_GOTO_CONTACTS, "C&ontacts", "mimetypes/x-office-address-book"},
        .places = {.nConfigBlock = 3,
                   .nConfigGroup = 3,
                   .nConfigMenu = 1,
                   .nImportPass = 0,
                   .nImportChoice = 1,
                   .nGotoMenu = 1,
                   .nGotoButton = 1},
    };
    return kind;
}
