// The trial mating schema: its fields with their labels, keys, widths and flags, its field
// lists, named texts and extra list columns, filled once before any trial mating exists.
//
// The report layouts, text exports and form templates of the kind wait for the form framework
// and the exporter, which register them when they exist.
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"
#include "database/RegIndexColItem.h"
#include "fields/FieldValHost.h"

#include "exchange/text/TextLayouts.h"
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

struct SNamedText {
    const char* m_key;
    const char* m_text;
    BOOL m_bListed;
    BOOL m_bSecond;
};
const SNamedText s_namedTexts[] = {
    {"InbreedingCoefficient", "~InbreedingCoefficient~", TRUE, TRUE},
    {"ExpectedOffspring", "~Expected~ ~Offspring~", FALSE, FALSE},
    {"RelationshipCoefficient", "~RelationshipCoefficient~", TRUE, FALSE},
    {"CommonAncestors", "~CommonAncestors~", FALSE, FALSE},
    {"AllAncestors", "~AllAncestors~", FALSE, FALSE},
    {"AncestorAnalysis", "~AncestorsAnalysis~", FALSE, FALSE},
    {"RuzaridaveInfo", "~RuzaridaveInfo~", FALSE, FALSE},
    {"Descendants", "~DescendantsListing~", FALSE, FALSE},
    {"DescendantsAnalysis", "~DescendantsAnalysis~", FALSE, FALSE},
    {"ReversePedigree", "~ReversePedigree~", FALSE, FALSE},
    {"ReversePedigreeCompact", "~ReversePedigree~ ~Compact~", FALSE, FALSE},
    {"ReversePedigreeDeduplicated", "~ReversePedigree~ ~Deduplicated~", FALSE, FALSE},
    {"ReversePedigreeCompactDeduplicated", "~ReversePedigree~ ~Compact~ & ~Deduplicated~", FALSE, FALSE},
    {"Breedings", "Breedings", FALSE, FALSE},
    {"GeneInheritanceProbabilities", "~GeneInheritanceProbabilities~", FALSE, FALSE},
    {"PolygenicFamilialAnalysis", "~PolygenicFamilialAnalysis~", FALSE, FALSE},
    {"AllGenotypes", "~AllGenotypes~", FALSE, FALSE},
    {"Phenotype", "~Phenotype~", FALSE, FALSE},
    {"PhenotypeWithCarriedTraits", "~Phenotype~ + ~CarriedTraits~", FALSE, FALSE},
    {"CarriedTraits", "~CarriedTraits~", FALSE, FALSE},
    {"AssumedGenotype", "~Assumed~ ~Genotype~", FALSE, FALSE},
};

struct SExtraColumn {
    const char* m_title;
    const char* m_expression;
    int m_nCategory;
};
const SExtraColumn s_extraColumns[] = {
    {"Record ID", "<RecordID>", 0},
    {"~ShortInbreedingCoefficient~", "<InbreedingCoefficient>", 3},
    {"~RelationshipCoefficient~", "<RelationshipCoefficient>", 3},
    {"Generations Found", "<InbreedingCoefficient,1>", 2},
    {"Full Generations", "<InbreedingCoefficient,2>", 2},
    {"Ancestors Found", "<InbreedingCoefficient,4>", 2},
    {"Unique Ancestors", "<InbreedingCoefficient,5>", 2},
    {"Common Ancestors", "<InbreedingCoefficient,6>", 2},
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
    c.AddUserFields4And5();
    c.AddUserDateFields();
    c.AddUserFlagFields();
    c.AddUserCurrencyFields();
    c.AddUserCountFields();
    c.AddStandardFields();

    // 3. Names and display templates: a trial mating is named by its parents.
    c.m_primaryField = tm_refanimal_father;
    c.m_nKindValue2 = 1557;  // icon
    c.m_nKindCommandId = 35228;
    c.m_strSingularName = "trial mating";
    c.m_strPluralName = "trial matings";
    c.m_kindCodeByte = TRIALMATING_KIND_TAG;
    c.m_strTitleColumnHeading = ExpandTerms("~Father~ x ~Mother~");
    c.SetTitleTemplate("<FatherShortTitledName> x <MotherShortTitledName>");
    c.SetShortTitleTemplate("<FatherShortTitledName> x <MotherShortTitledName>");

    // 4. The parents' tokens under their prefixes, the named texts and the extra list columns.
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Father~", "Father", FALSE);
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Mother~", "Mother", FALSE);
    for (const SNamedText& t : s_namedTexts)
        c.AddNamedString(t.m_text, t.m_key, t.m_bListed, t.m_bSecond);
    for (const SExtraColumn& col : s_extraColumns)
        c.AddNamedInt(col.m_nCategory, CRegIndexColItem::Custom(col.m_title, col.m_expression).ToString().GetString());

    // 5. The last named texts and the lookup tables.
    c.AddNamedString("Record ID", "RecordID", FALSE, TRUE);
    c.AddNamedString("Tags", "Tags", FALSE, FALSE);
    c.BuildIndexes();

    for (INT_PTR i = 0; i < c.m_fields.GetSize(); ++i)
        SetFieldSchemaFlags(c.m_fields[i], c.GetFieldFlags(c.m_fields[i]));
    AddTrialMatingExportLayouts(c);
}
}  // namespace

CEntConfig& GetTrialMatingEntConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        BuildTrialMatingEntConfig(*c);
        return c;
    }();
    return *pConfig;
}
