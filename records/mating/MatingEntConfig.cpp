// The mating schema: its fields with their labels, keys, widths and flags, its field lists,
// named texts and extra list columns, filled once before any mating record exists.
//
// Map: the flag words of the mating fields, the field tables in stored order, the links, the
// mating's own named texts and columns (records/ParentPairSchema.h has those of the pair), the
// schema set-up. The report layouts, text exports and form templates of the kind wait for the
// form framework and the exporter, which register them when they exist.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/ParentPairSchema.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/mating/MatingEnt.h"

namespace {
// The flag words only matings use.
constexpr DWORD fldRequiredLink = fldLink | eff_required;         // the parents
constexpr DWORD fldRequiredDate = fldDate | eff_required;         // the start of the mating
constexpr DWORD fldListedNotesMore = fldNotesMore | eff_inherit;  // the diet
static_assert(fldRequiredLink == 0x1E);
static_assert(fldRequiredDate == 0x8051E);
static_assert(fldListedNotesMore == 0x1060C);
static_assert(fldHiddenDefaultNo == 0x20001);

const SFieldDef s_first[] = {
    {m_refanimal_father, "Father", "~Father~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
    {m_refanimal_mother, "Mother", "~Mother~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
    {m_date_start, "StartDate", "~StartDate~", nullptr, nullptr, fdk_date, 10, fldRequiredDate},
};
const SFieldDef s_main[] = {
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldNotes},
    {m_str_tag, "Tag", "~Tag~", nullptr, nullptr, fdk_text, 0, fldListed},
    {m_str_costsreason, "ReasonForCosts", "~ReasonForCosts~", nullptr, nullptr, fdk_text, 0, fldListed},
    {m_str_numlive, "NumberLive", "#~NumberLive~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {m_str_numstillborn, "NumberStillborn", "#~NumberStillborn~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {m_str_numdiedinnesting, "NumberDiedInNesting", "#~NumberDiedInNesting~", nullptr, nullptr, fdk_text, 0,
     fldListedMore},
    {m_strmulti_mothersdiet, "Diet", "~Diet~", nullptr, nullptr, fdk_text, 0, fldListedNotesMore},
    {m_str_readywhen, "ReadyIn", "~ReadyAfter~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {m_date_end, "EndDate", "~EndDate~", nullptr, nullptr, fdk_date, 10, fldDate},
    {m_date_birth, "DateOfBirth", "~DateOfBirth~", nullptr, "~DOB~", fdk_date, 10, fldDate},
    {m_currency_fee, "Fee", "~Fee~", nullptr, nullptr, fdk_currency, 8, fldListed},
    {m_currency_costs, "Costs", "~Costs~", nullptr, nullptr, fdk_currency, 8, fldListed},
    // Set and cleared by the stud-fee follow-up and by duplication only: no token of its own.
    {m_flag_hasaddedstudfeeandcostsacctent, "HasAddedStudFeeAndCostsAccountingRecord",
     "Has Added Stud Fee And Costs Accounting Record", nullptr, nullptr, fdk_yesno, 4, fldHiddenDefaultNo},
};
// Whole-number counts, registered as counts (the rows have no kind for them).
const SFieldDef s_counts[] = {
    {m_int_survivingmales, "SurvivingMales", "#~SurvivingMales~", nullptr, nullptr, fdk_derived, 8, fldListed},
    {m_int_survivingfemales, "SurvivingFemales", "#~SurvivingFemales~", nullptr, nullptr, fdk_derived, 8, fldListed},
};

// The parents: males for the father's link, females for the mother's.
const SFieldLinkDef s_links[] = {
    {m_refanimal_father, breg_animals, ref_m_father, "~father~", 1, 35248},
    {m_refanimal_mother, breg_animals, ref_m_mother, "~mother~", 2, 35247},
};
const SFieldTableParts s_parts = {s_links, {}, nullptr};

// The mating's own named texts, before those of the pair's pedigree.
const SNamedTextDef s_namedTexts[] = {
    {"ExpectedDateOfBirth", "~DueDate~", TRUE, FALSE},
    {"MatingDates", "~MatingDates~", TRUE, FALSE},
    {"ReadyWhenPeriod", "~NestingPeriod~", TRUE, FALSE},
    {"ReadyWhenDate", "~ReadyBy~ ~Date~", TRUE, FALSE},
    {"ExpectedOffspring", "~Expected~ ~Offspring~", FALSE, FALSE},
    {"InbreedingCoefficient", "~InbreedingCoefficient~", TRUE, TRUE},
};

// The computed columns lists may show after the pair's inbreeding figures.
const SExtraColumnDef s_extraColumns[] = {
    {"~DueDate~", "<ExpectedDateOfBirth>", 1},
    {"~MatingDates~", "<MatingDates>", 0},
    {"~NestingPeriod~", "<ReadyWhenPeriod>", 0},
    {"~ReadyBy~ ~Date~", "<ReadyWhenDate>", 0},
};

// The text-export layouts every register of the kind starts with.
void AddMatingExportLayouts(CEntConfig& c)
{
    static const LPCTSTR sample[] = {
        "FatherShortTitledName", "MotherShortTitledName", "StartDate", "Fee", "DateOfBirth", "NumberLive"};
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 6, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition(
            "<FatherName>,<MotherName>,<StartDate>,<EndDate>,<MotherGestationPeriodDescription>,<ExpectedDateOfBirth>"),
        TRUE, TRUE);
}

void BuildMatingEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists, before the fields: registering a field looks them up.
    c.m_strKindKey = "Mating";
    c.m_pEntClass = RUNTIME_CLASS(CMatingEnt);
    // The pictures of a mating link's button in the strip.
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1600;
    c.m_extraFields.SetFields(m_str_costsreason, m_strmulti_mothersdiet, g_str_u1, g_str_u2, g_str_u3, g_str_u4,
                              g_str_u5, 0);
    c.m_nKindAttributeNumber = 50;
    // Layout version 4 of stored records; versions above 1 carry the integer-encoding byte.
    c.m_wKindAttributes = MAKEWORD(MATING_LAYOUT_VERSION, 1);
    static_assert(MATING_LAYOUT_VERSION == 4, "the stored kind attributes are 0x104");
    c.SetFieldListWithUserFields(TRUE, m_refanimal_father, m_refanimal_mother, m_date_start, m_date_birth, 0);
    c.SetFieldList(TRUE, g_str_u1, 0);
    c.AddPackedPair(m_refanimal_father, a_str_name);
    c.AddPackedPair(m_refanimal_mother, a_str_name);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_first, s_parts);
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_main, s_parts);
    AddLaterUserFields(c);
    for (const SFieldDef& d : s_counts)
        c.AddCountField(d.m_field, d.m_flags, FieldDefDescription(d));
    c.AddStandardFields();

    // 3. Names and display templates: a mating is named by its parents and its start.
    c.m_primaryField = m_date_start;
    c.m_nKindValue2 = 1555;  // icon
    c.m_nKindCommandId = ID_PVDOC_GOTO_MATINGS;
    c.m_strSingularName = "mating";
    c.m_strPluralName = "matings";
    c.m_kindCodeByte = MATING_KIND_TAG;
    c.m_strTitleColumnHeading = ExpandTerms("~Father~ x ~Mother~, ~Date~");
    c.SetTitleTemplate("<FatherShortTitledName> x <MotherShortTitledName>, <StartDate>");
    c.SetShortTitleTemplate("<FatherShortTitledName> x <MotherShortTitledName>, <StartDate>");

    // 4. The parents' tokens under their prefixes, the named texts and the extra list columns.
    AddParentNames(c, GetAnimalEntConfig());
    AddNamedTexts(c, s_namedTexts);
    AddParentPairAnalysisTexts(c);
    AddExtraColumns(c, kParentPairExtraColumns);
    AddExtraColumns(c, s_extraColumns);

    // 5. The last named texts, the lookup tables and the fields' flags.
    FinishKindSchema(c);
    AddMatingExportLayouts(c);
}
}  // namespace

CEntConfig& GetMatingEntConfig()
{
    return SchemaBuiltOnce<&BuildMatingEntConfig>();
}
