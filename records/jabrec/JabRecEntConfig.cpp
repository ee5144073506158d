// The vaccination record schema: its fields with their labels, keys, widths and flags, the
// field lists, named texts and extra columns, filled once before any vaccination record exists;
// and the sample vaccination records of a new database.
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
#include "records/jabrec/JabRecEnt.h"

namespace {
// The flag words of this kind that the shared names do not cover.
constexpr DWORD fldRequiredLink = fldLink | eff_required;
constexpr DWORD fldRequiredDate = fldDate | eff_required;  // the record window insists on a date
constexpr DWORD fldNotesListed = fldNotes | eff_inherit;
static_assert(fldRequiredLink == 0x1E);
static_assert(fldRequiredDate == 0x8051E);
static_assert(fldNotesListed == 0x1040C);
static_assert(fldHiddenDefaultNo == 0x20001);

constexpr int CONTACT_ROLE_VET = 32;

const SFieldDef s_first[] = {
    {j_refanimal_animal, "Radu", "~Animal~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
    {j_date_jab, "Date", "~Date~", nullptr, nullptr, fdk_date, 10, fldRequiredDate},
    {j_refcontact_vet, "Vet", "~Vet~", nullptr, nullptr, fdk_link, 20, fldRequiredLink},
};
const SFieldDef s_notes[] = {
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 10, fldNotesListed},
};
const SFieldDef s_mark[] = {
    {j_flag_hasaddedvetent, "HasAddedVetRecord", "Has Added Vet Record", nullptr, nullptr, fdk_yesno, 4,
     fldHiddenDefaultNo},
};
const SFieldLinkDef s_links[] = {
    {j_refanimal_animal, breg_animals, ref_j_animal, "~animal~", 0, ID_PVDOC_GOTO_ANIMALS},
    {j_refcontact_vet, breg_contacts, ref_j_vet, "vet", CONTACT_ROLE_VET, ID_PVDOC_GOTO_CONTACTS},
};
const SFieldTableParts s_parts = {s_links, {}, nullptr};
const SExtraColumnDef s_extraColumns[] = {{"Record ID", "<RecordID>", 0}, {"~Summary~", "<Summary>", 1}};

// Slot n's three fields in their stored order: brand, batch numbers, type.
void RegisterSlot(CEntConfig& c, int n)
{
    const SJabSlot& s = GetJabSlot(n);
    CString key, label;
    auto text = [&](EField field, const char* keyStem, const char* labelStem, int width) {
        key.Format(n == 1 ? "%s" : "%s%d", keyStem, n);
        label.Format("%s (%d)", labelStem, n);
        const SFieldDef def = {field, key, label, nullptr, nullptr, fdk_text, width, fldListed};
        RegisterFieldDef(c, def, s_parts);
    };
    text(s.brand, "VaccineBrand", "~VaccineBrand~", 0);
    text(s.batch, "BatchNumbers", "~VaccineBatchNos~", 0);
    text(s.type, "Type", "~VaccineType~", 20);
}

// The text-export layouts every register of the kind starts with.
void AddJabRecExportLayouts(CEntConfig& c)
{
    static const LPCTSTR sample[] = {"RaduShortTitledName",
                                     "VetFullName",
                                     "Date",
                                     "Type",
                                     "VaccineBrand",
                                     "BatchNumbers",
                                     "Type2",
                                     "VaccineBrand2",
                                     "BatchNumbers2",
                                     "Type3",
                                     "VaccineBrand3",
                                     "BatchNumbers3",
                                     "Type4",
                                     "VaccineBrand4",
                                     "BatchNumbers4",
                                     "Type5",
                                     "VaccineBrand5",
                                     "BatchNumbers5",
                                     "Type6",
                                     "VaccineBrand6",
                                     "BatchNumbers6",
                                     "Type7",
                                     "VaccineBrand7",
                                     "BatchNumbers7",
                                     "Type8",
                                     "VaccineBrand8",
                                     "BatchNumbers8"};
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 27, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition("<RaduName>,<Date>,<Summary>,<Type>,<VaccineBrand>,<BatchNumbers>"), TRUE,
        TRUE);
}

void BuildJabRecEntConfig(CEntConfig& c)
{
    // 1. Kind settings, the token-coded texts and the field lists.
    c.m_nKindValue1 = breg_vaccinations;
    c.m_nKindCode1 = c.m_nKindCode2 = 0x2100;  // the kind's pictures in the link buttons' strip
    c.m_strKindKey = "JabRec";
    c.m_pEntClass = RUNTIME_CLASS(CJabRecEnt);
    c.m_extraFields.SetFields(j_str_type1, j_str_vaccinebrand1, j_str_batchnos1, j_str_type2, j_str_vaccinebrand2,
                              j_str_batchnos2, j_str_type3, j_str_vaccinebrand3, j_str_batchnos3, j_str_type4,
                              j_str_vaccinebrand4, j_str_batchnos4, j_str_type5, j_str_vaccinebrand5, j_str_batchnos5,
                              j_str_type6, j_str_vaccinebrand6, j_str_batchnos6, j_str_type7, j_str_vaccinebrand7,
                              j_str_batchnos7, j_str_type8, j_str_vaccinebrand8, j_str_batchnos8, g_str_u1, g_str_u2,
                              g_str_u3, g_str_u4, g_str_u5, 0);
    // Layout version 4; versions above 2 carry the third header byte.
    c.m_wKindAttributes = MAKEWORD(JABREC_LAYOUT_VERSION, 2);
    static_assert(JABREC_LAYOUT_VERSION == 4, "the stored kind attributes are 0x204");
    c.m_nKindAttributeNumber = 65;
    c.SetFieldListWithUserFields(TRUE, j_refanimal_animal, j_date_jab, j_refcontact_vet, j_str_vaccinebrand1,
                                 j_str_batchnos1, j_str_type1, 0);
    c.SetFieldList(TRUE, 0);
    c.AddPackedPair(j_refanimal_animal, a_str_name);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_first, s_parts);
    RegisterSlot(c, 1);
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_notes, s_parts);
    for (int n = 2; n <= 4; ++n)
        RegisterSlot(c, n);
    RegisterFieldDefs(c, s_mark, s_parts);
    AddLaterUserFields(c);
    c.AddStandardFields();
    for (int n = 5; n <= JABREC_SLOTS; ++n)
        RegisterSlot(c, n);

    // 3. Names: a record is its animal, its date and its summary.
    c.m_primaryField = j_date_jab;
    c.m_nKindValue2 = 1553;
    c.m_nKindCommandId = ID_PVDOC_GOTO_JABRECS;
    c.m_strSingularName = "vaccination record";
    c.m_strPluralName = "vaccination records";
    c.m_kindCodeByte = 0xA1;
    c.SetTitleTemplate("<RaduShortTitledName>, <Date>, <Summary>");
    c.m_strTitleColumnHeading = ExpandTerms("~Name~, ~Date~, ~Summary~");

    // 4. The animal's names under its prefix, the summary and the extra columns.
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Animal~", "Radu", TRUE);
    // The vet's names and address, <VetFullName> and the others.
    GetContactEntConfig().CopyNamedStringsTo(c, "~Vet~", "Vet", FALSE);
    c.AddNamedString("~Summary~", "Summary", TRUE, FALSE);
    AddExtraColumns(c, s_extraColumns);
    FinishKindSchema(c);
    AddJabRecExportLayouts(c);
}

// Animal, vet, date and the first two vaccinations (type, brand, batch numbers).
const char* const s_samples[][9] = {
    {"~animal11name~", "~Vet1Name~", "28/02/~Y1~", "~whatfor1~", "~vacctype1~", "876876", "", "", ""},
    {"~animal11name~", "~Vet1Name~", "28/01/~Y1~", "~whatfor2~", "~vacctype2~", "1234xy", "~whatfor3~", "~vacctype3~",
     "LKJ876543"},
    {"~animal8name~", "~Vet2Name~", "29/01/~Y1~", "~whatfor1~", "~vacctype1~", "098765DF", "~whatfor2~", "~vacctype2~",
     "LKJ545664433"},
};
}  // namespace

CEntConfig& GetJabRecEntConfig()
{
    return SchemaBuiltOnce<&BuildJabRecEntConfig>();
}

void AddJabRecSampleRecords(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    // The samples concern the sample animals: without them there is nothing to add.
    if (!HasSampleAnimals(reg))
        return;
    // The vets' column is left out while the database's contact register holds no kind.
    const EField vet = HasContactKind(reg) ? j_refcontact_vet : static_cast<EField>(0);
    const EField fields[] = {j_refanimal_animal, vet,         j_date_jab,          j_str_type1,    j_str_vaccinebrand1,
                             j_str_batchnos1,    j_str_type2, j_str_vaccinebrand2, j_str_batchnos2};
    AddSampleRows(reg, values, fields, s_samples);
}
