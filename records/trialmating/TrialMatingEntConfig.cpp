// The trial mating schema: its fields with their labels, keys, widths and flags, its field
// lists, named texts and extra list columns, filled once before any trial mating exists.
//
// The report layouts, text exports and form templates of the kind wait for the form framework
// and the exporter, which register them when they exist.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/ParentPairSchema.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/trialmating/TrialMatingEnt.h"

namespace {
constexpr DWORD fldRequiredLink = fldLink | eff_required;  // the parents
static_assert(fldRequiredLink == 0x1E);

const SFieldDef s_parents[] = {
    {tm_refanimal_father, "Father", "~Father~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
    {tm_refanimal_mother, "Mother", "~Mother~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
};
const SFieldDef s_notes[] = {
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldNotes},
};
const SFieldLinkDef s_links[] = {
    {tm_refanimal_father, breg_animals, ref_tm_father, "~father~", 1, 35248},
    {tm_refanimal_mother, breg_animals, ref_tm_mother, "~mother~", 2, 35247},
};
const SFieldTableParts s_parts = {s_links, {}, nullptr};

// The trial mating's own named texts, before those of the pair's pedigree.
const SNamedTextDef s_namedTexts[] = {
    {"InbreedingCoefficient", "~InbreedingCoefficient~", TRUE, TRUE},
    {"ExpectedOffspring", "~Expected~ ~Offspring~", FALSE, FALSE},
};

// The text-export layouts every register of the kind starts with.
void AddTrialMatingExportLayouts(CEntConfig& c)
{
    static const LPCTSTR sample[] = {"FatherShortTitledName", "MotherShortTitledName", "InbreedingCoefficient"};
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 3, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout("CustomSample", CExportTextFileLayout::MakeDefinition("<FatherName>,<MotherName>"), TRUE,
                             TRUE);
}

void BuildTrialMatingEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists, before the fields.
    c.m_strKindKey = "TrialMating";
    c.m_pEntClass = RUNTIME_CLASS(CTrialMatingEnt);
    // The pictures of a trial mating link's button in the strip.
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1B00;
    c.m_nKindAttributeNumber = 40;
    // Layout version 2 of stored records; every version above 0 carries the integer-encoding byte.
    c.m_wKindAttributes = MAKEWORD(TRIALMATING_LAYOUT_VERSION, 0);
    static_assert(TRIALMATING_LAYOUT_VERSION == 2, "the stored kind attributes are 0x002");
    c.SetFieldListWithUserFields(TRUE, tm_refanimal_father, tm_refanimal_mother, 0);
    c.SetFieldList(TRUE, g_str_u1, 0);
    c.AddPackedPair(tm_refanimal_father, a_str_name);
    c.AddPackedPair(tm_refanimal_mother, a_str_name);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_parents, s_parts);
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_notes, s_parts);
    AddLaterUserFields(c);
    c.AddStandardFields();

    // 3. Names and display templates: a trial mating is named by its parents.
    c.m_primaryField = tm_refanimal_father;
    c.m_nKindValue2 = 1557;  // icon
    c.m_nKindCommandId = ID_PVDOC_GOTO_TRIALMATINGS;
    c.m_strSingularName = "trial mating";
    c.m_strPluralName = "trial matings";
    c.m_kindCodeByte = TRIALMATING_KIND_TAG;
    c.m_strTitleColumnHeading = ExpandTerms("~Father~ x ~Mother~");
    c.SetTitleTemplate("<FatherShortTitledName> x <MotherShortTitledName>");
    c.SetShortTitleTemplate("<FatherShortTitledName> x <MotherShortTitledName>");

    // 4. The parents' tokens under their prefixes, the named texts and the extra list columns.
    AddParentNames(c, GetAnimalEntConfig());
    AddNamedTexts(c, s_namedTexts);
    AddParentPairAnalysisTexts(c);
    AddExtraColumns(c, kParentPairExtraColumns);

    // 5. The last named texts, the lookup tables and the fields' flags.
    FinishKindSchema(c);
    AddTrialMatingExportLayouts(c);
}
}  // namespace

CEntConfig& GetTrialMatingEntConfig()
{
    return SchemaBuiltOnce<&BuildTrialMatingEntConfig>();
}
