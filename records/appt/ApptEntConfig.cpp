// The appointment/task schema: its fields with their labels, keys, widths and flags, its field
// lists, named texts and extra list columns, filled once before any appointment exists; and the
// sample appointments of a new database.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/KindSchemaRows.h"
#include "records/RegisterNumbers.h"
#include "records/SampleRecordRows.h"
#include "records/animal/AnimalEnt.h"
#include "records/appt/ApptEnt.h"
#include "records/contact/ContactEnt.h"

namespace {
// The flag words of this kind that the shared names do not cover.
constexpr DWORD fldRequiredListed = fldListed | eff_required;  // the date: the page insists
constexpr DWORD fldNotesListed = fldNotes | eff_inherit;
constexpr DWORD fldInternalFlag = eff_hidden | eff_sortable | eff_searchable;  // computed, not offered by name
constexpr DWORD fldListedDefaultYes = fldListed | eff_defaultyes;
static_assert(fldRequiredListed == 0x51E);
static_assert(fldNotesListed == 0x1040C);
static_assert(fldInternalFlag == 0x7);
static_assert(fldListedDefaultYes == 0x4050E);

const SFieldDef s_first[] = {
    {ap_str_description, "Description", "~Description~", nullptr, nullptr, fdk_text, 20, fldListed},
};
const SFieldDef s_main[] = {
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldNotesListed},
    {ap_date_appt, "Date", "~Date~", nullptr, nullptr, fdk_date, 10, fldRequiredListed},
    {ap_date_reminder, "ReminderDate", "~Reminder~ ~Date~", nullptr, nullptr, fdk_date, 10, fldListed},
    {ap_date_autodelete, "AutoDeleteDate", "~Autodelete~ ~Date~", nullptr, nullptr, fdk_date, 10, fldListed},
    {ap_flag_takenplace, "TakenPlace", "Taken Place", nullptr, nullptr, fdk_yesno, 4, fldInternalFlag},
    // The time is optional: an appointment may have its day alone.
    {ap_tod_appt, "Time", "~Time~", nullptr, nullptr, fdk_time, 8, fldListed},
    {ap_tod_reminder, "ReminderTime", "~Reminder~ ~Time~", nullptr, nullptr, fdk_time, 8, fldListed},
    {ap_tod_autodelete, "AutoDeleteTime", "~Autodelete~ ~Time~", nullptr, nullptr, fdk_time, 8, fldListed},
    {ap_refanimal_link, "Radu", "~Animal~", nullptr, nullptr, fdk_link, 28, fldLink},
    {ap_refcontact_link, "Contact", "~Contact~", nullptr, nullptr, fdk_link, 20, fldLink},
};
const SFieldDef s_flags[] = {
    {ap_flag_done, "Done", "~Done~", nullptr, nullptr, fdk_yesno, 4, fldListed},
    {ap_flag_onlyautodeletewhendone, "OnlyAutoDeleteWhenDone", "Only Autodelete When ~Done~", nullptr, nullptr,
     fdk_yesno, 4, fldListed},
    {ap_flag_onlyremindwhennotdone, "OnlyRemindWhenNotDone", "Only Remind When Not ~Done~", nullptr, nullptr, fdk_yesno,
     4, fldListedDefaultYes},
};
const SFieldLinkDef s_links[] = {
    {ap_refanimal_link, breg_animals, ref_ap_animal, "~animal~", 0, ID_PVDOC_GOTO_ANIMALS},
    {ap_refcontact_link, breg_contacts, ref_ap_contact, "contact", 0, ID_PVDOC_GOTO_CONTACTS},
};
const SFieldTableParts s_parts = {s_links, {}, nullptr};
const SExtraColumnDef s_extraColumns[] = {{"Record ID", "<RecordID>", 0}};

// The text-export layouts every register of the kind starts with.
void AddApptExportLayouts(CEntConfig& c)
{
    static const LPCTSTR sample[] = {"Date", "Time", "RaduShortTitledName", "ContactFullName", "Description"};
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 5, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition("<Date>,<Time>,<Done>,<Description>,<Contact>,<RaduName>"), TRUE, TRUE);
}

void BuildApptEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists.
    c.m_strKindKey = "Appt";
    c.m_pEntClass = RUNTIME_CLASS(CApptEnt);
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1C00;  // the kind's pictures in the link buttons' strip
    c.m_nKindValue1 = breg_appts;
    c.SetFieldListWithUserFields(TRUE, ap_str_description, ap_date_appt, ap_tod_appt, 0);
    c.SetFieldList(TRUE, 0);
    c.m_nKindAttributeNumber = 65;
    // Layout version 2; versions above 0 carry the third header byte.
    c.m_wKindAttributes = MAKEWORD(APPT_LAYOUT_VERSION, 0);
    static_assert(APPT_LAYOUT_VERSION == 2, "the stored kind attributes are 0x002");
    c.AddPackedPair(ap_str_description, 0);
    c.AddPackedPair(ap_refcontact_link, c_str_surname);
    c.AddPackedPair(ap_refanimal_link, a_str_name);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_first, s_parts);
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_main, s_parts);
    AddLaterUserFields(c);
    c.AddStandardFields();
    c.AddCountField(ap_int_repeatcount, fldListed,
                    "~Repeat~ ~Count~\n~Repeat~ ~Count~\n~Repeat~ ~Count~\nRepeatCount\n8");
    c.AddCountField(ap_int_repeatperiod, fldListed,
                    "~Repeat~ ~Period~\n~Repeat~ ~Period~\n~Repeat~ ~Period~\nRepeatPeriod\n8");
    RegisterFieldDefs(c, s_flags, s_parts);

    // 3. Names and the record's display name: its date, time and description.
    c.m_primaryField = ap_str_description;
    c.m_nKindValue2 = 1500;
    c.m_nKindCommandId = ID_PVDOC_GOTO_APPTS;
    c.m_strSingularName = "appointment/task";
    c.m_strPluralName = "appointments/tasks";
    c.m_kindCodeByte = 159;
    c.SetTitleTemplate("<Date>, <Time>: <Description>");
    c.m_strTitleColumnHeading = ExpandTerms("~Date~, ~Time~, ~Description~");

    // 4. Named texts: the repeat interval in words, the linked animal's names under its prefix.
    c.AddNamedString("Descriptive ~Repeat~ ~Period~", "PrettyRepeatPeriod", TRUE, FALSE);
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Animal~", "Radu", FALSE);
    // The linked contact's names and address, <ContactFullName> and the others.
    GetContactEntConfig().CopyNamedStringsTo(c, "~Contact~", "Contact", FALSE);
    AddExtraColumns(c, s_extraColumns);
    FinishKindSchema(c);
    AddApptExportLayouts(c);
}

// The sample appointments: date, time, description, animal, contact.
const char* const s_samples[][5] = {
    {"28/02/~Y1~", "4:30pm", "Vaccination", "~animal11name~", "~Vet1Name~"},
    {"28/01/~Y1~", "9:10am", "Vaccination", "~animal11name~", "~Vet1Name~"},
    {"29/01/~Y1~", "9:10am", "Vaccination", "~animal8name~", "~Vet2Name~"},
    {"17/01/~Y1~", "4:30pm", "Minor teeth operation - scaling etc", "~animal11name~", "~Vet1Name~"},
    {"08/03/~Y1~", "9:10am", "Investigation of lump in neck", "~animal11name~", "~Vet1Name~"},
    {"09/03/~Y1~", "7:30pm", "Dinner with the club secretary", "", "~DomesticBreeder2Name~"},
    {"19/11/~Y2~", "7:00am", "Show: ~Child~town ~Animal~ Show, 19/11/~Y2~", "~animal11name~", "~Club2Name~"},
    {"03/01/~Y1~", "7:00am", "Show: Mainshire ~Animal~ Show, 03/01/~Y1~", "~animal11name~", "~Club3Name~"},
};
}  // namespace

CEntConfig& GetApptEntConfig()
{
    return SchemaBuiltOnce<&BuildApptEntConfig>();
}

void AddApptSampleRecords(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    // The samples concern the sample animals: without them there is nothing to add.
    if (!HasSampleAnimals(reg))
        return;
    // The contacts' column is left out while the database's contact register holds no kind.
    const EField contact = HasContactKind(reg) ? ap_refcontact_link : static_cast<EField>(0);
    const EField fields[] = {ap_date_appt, ap_tod_appt, ap_str_description, ap_refanimal_link, contact};
    AddSampleRows(reg, values, fields, s_samples);
}
