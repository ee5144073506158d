// The vet record schema: its fields with their labels, keys, widths and flags, the field lists
// and named texts, filled once before any vet record exists; and the sample vet records of a new
// database.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/KindSchemaRows.h"
#include "records/RegisterNumbers.h"
#include "records/SampleRecordRows.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/vetrec/VetRecEnt.h"

namespace {
constexpr DWORD fldRequiredLink = fldLink | eff_required;
constexpr DWORD fldRequiredDate = fldDate | eff_required;
constexpr DWORD fldNotesListed = fldNotes | eff_inherit;
static_assert(fldRequiredLink == 0x1E);
static_assert(fldRequiredDate == 0x8051E);
static_assert(fldNotesListed == 0x1040C);

constexpr int CONTACT_ROLE_VET = 32;

const SFieldDef s_first[] = {
    {v_refanimal_animal, "Radu", "~Animal~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
    {v_date_visit, "VisitDate", "~DateOfVisit~", nullptr, "~Date~", fdk_date, 10, fldRequiredDate},
    {v_refcontact_vet, "Vet", "~Vet~", nullptr, nullptr, fdk_link, 20, fldRequiredLink},
    {v_str_summary, "Summary", "~Summary~", nullptr, nullptr, fdk_text, 40, fldListed},
};
const SFieldDef s_main[] = {
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldNotesListed},
    {v_currency_fee, "Fee", "~Fee~", nullptr, nullptr, fdk_currency, 8, fldListed},
    {v_flag_hasaddedacctent, "HasAddedAccountingRecord", "Has Added Accounting Record", nullptr, nullptr, fdk_yesno, 4,
     fldHiddenDefaultNo},
    {v_flag_hasaddedapptent, "HasAddedAppointmentRecord", "Has Added Appointment/Task Record", nullptr, nullptr,
     fdk_yesno, 4, fldHiddenDefaultNo},
};
const SFieldLinkDef s_links[] = {
    {v_refanimal_animal, breg_animals, ref_v_animal, "~animal~", 0, ID_PVDOC_GOTO_ANIMALS},
    {v_refcontact_vet, breg_contacts, ref_v_vet, "vet", CONTACT_ROLE_VET, ID_PVDOC_GOTO_CONTACTS},
};
const SFieldTableParts s_parts = {s_links, {}, nullptr};

// The text-export layouts every register of the kind starts with.
void AddVetRecExportLayouts(CEntConfig& c)
{
    static const LPCTSTR sample[] = {"RaduShortTitledName", "VetFullName", "VisitDate", "Summary", "Fee"};
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 5, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout(
        "CustomSample", CExportTextFileLayout::MakeDefinition("<RaduName>,<VisitDate>,<Summary>,<Fee>,<VetFullName>"),
        TRUE, TRUE);
}

void BuildVetRecEntConfig(CEntConfig& c)
{
    c.m_extraFields.SetFields(v_str_summary, g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 0);
    c.SetFieldListWithUserFields(TRUE, v_refanimal_animal, v_date_visit, v_refcontact_vet, v_str_summary, 0);
    c.SetFieldList(TRUE, 0);
    c.AddPackedPair(v_refanimal_animal, a_str_name);
    c.AddPackedPair(v_str_summary, 0);
    c.m_strKindKey = "VetRec";
    c.m_pEntClass = RUNTIME_CLASS(CVetRecEnt);
    c.m_nKindValue1 = breg_vetrecs;
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1800;  // the kind's pictures in the link buttons' strip
    // Layout version 3; versions from 2 on carry the third header byte.
    c.m_wKindAttributes = MAKEWORD(VETREC_LAYOUT_VERSION, 1);
    static_assert(VETREC_LAYOUT_VERSION == 3, "the stored kind attributes are 0x103");
    c.m_nKindAttributeNumber = 65;

    RegisterFieldDefs(c, s_first, s_parts);
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_main, s_parts);
    AddLaterUserFields(c);
    c.AddStandardFields();

    // A record is its animal and the date of the visit; links to it sort by that date.
    c.m_primaryField = v_date_visit;
    c.m_nKindValue2 = 1558;
    c.m_nKindCommandId = ID_PVDOC_GOTO_VETRECS;
    c.m_strSingularName = "vet record";
    c.m_strPluralName = "vet records";
    c.m_kindCodeByte = 151;
    c.SetTitleTemplate("<RaduShortTitledName>, <VisitDate>");
    c.m_strTitleColumnHeading = ExpandTerms("~Name~, ~Date~");

    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Animal~", "Radu", TRUE);
    // The vet's names and address, <VetFullName> and the others.
    GetContactEntConfig().CopyNamedStringsTo(c, "~Vet~", "Vet", FALSE);
    FinishKindSchema(c);
    AddVetRecExportLayouts(c);
}

const char* const s_samples[][5] = {
    {"~animal11name~", "~Vet1Name~", "28/02/~Y1~", "Vaccination for ~whatfor1~", "25"},
    {"~animal11name~", "~Vet1Name~", "28/01/~Y1~", "Vaccination for ~whatfor2~, ~whatfor3~", "55"},
    {"~animal8name~", "~Vet2Name~", "29/01/~Y1~", "Vaccination for ~whatfor1~, ~whatfor2~", "38.50"},
    {"~animal11name~", "~Vet1Name~", "17/01/~Y1~", "Minor teeth operation - scaling etc", "52"},
    {"~animal11name~", "~Vet1Name~", "08/03/~Y1~", "Investigation of lump on ear", "11.50"},
};
}  // namespace

CEntConfig& GetVetRecEntConfig()
{
    return SchemaBuiltOnce<&BuildVetRecEntConfig>();
}

void AddVetRecSampleRecords(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    // The samples concern the sample animals: without them there is nothing to add.
    if (!HasSampleAnimals(reg))
        return;
    // The vets' column is left out while the database's contact register holds no kind.
    const EField vet = HasContactKind(reg) ? v_refcontact_vet : static_cast<EField>(0);
    const EField fields[] = {v_refanimal_animal, vet, v_date_visit, v_str_summary, v_currency_fee};
    AddSampleRows(reg, values, fields, s_samples);
}
