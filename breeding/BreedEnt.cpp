// The breed record kind: its schema, its older stored layouts, its indexes and columns.
#include "breeding/BreedEnt.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"
#include "database/RegIndexColItem.h"
#include "registers/Reg.h"

#include "breeding/LookupDoc.h"

// Describes breed records to the register code: a schema built once from static tables, and a
// record class that supplies indexes, columns, defaults and the field lists of older stored
// layouts. GetBreedEntConfig builds the schema on first use, and InitBreedEntFields forces that at
// start-up. The order of s_fields is also the order of stored values, so the schema, the layout
// version and GetOlderLayoutFields have to change together. The genotype groups form a separate
// table, reached by index, that ties each kind of genotype to its fields and edit controls.
IMPLEMENT_DYNCREATE(CBreedEnt, CLookupEnt)

namespace {
// The position in this table is the index taken by GetBreedGenotypeGroup, and the count is derived
// from it, so a new row is picked up by both accessors. Each row names three separate fields: the
// common genotype and the male and female ones, all of which also need a row in s_fields.
const BreedGenotypeGroup s_genotypeGroups[] = {
    {"~Breed~", a_str_breeddb_breedgenotype, a_str_breeddb_breedgenotype_male, a_str_breeddb_breedgenotype_female,
     IDC_GENOTYPE_BREED_LEFT, IDC_GENOTYPE_BREED_RIGHT},
    {"~CoatColour~", a_str_breeddb_coatcolourgenotype, a_str_breeddb_coatcolourgenotype_male,
     a_str_breeddb_coatcolourgenotype_female, IDC_GENOTYPE_COATCOLOUR_LEFT, IDC_GENOTYPE_COATCOLOUR_RIGHT},
    {"~CoatPattern~", a_str_breeddb_coatpatterngenotype, a_str_breeddb_coatpatterngenotype_male,
     a_str_breeddb_coatpatterngenotype_female, IDC_GENOTYPE_COATPATTERN_LEFT, IDC_GENOTYPE_COATPATTERN_RIGHT},
    {"~EyeColour~", a_str_breeddb_eyecolourgenotype, a_str_breeddb_eyecolourgenotype_male,
     a_str_breeddb_eyecolourgenotype_female, IDC_GENOTYPE_EYECOLOUR_LEFT, IDC_GENOTYPE_EYECOLOUR_RIGHT},
    {"~Other~", a_str_breeddb_othergenotype, a_str_breeddb_othergenotype_male, a_str_breeddb_othergenotype_female,
     IDC_GENOTYPE_OTHER_LEFT, IDC_GENOTYPE_OTHER_RIGHT},
    {"~Disease~", a_str_breeddb_diseasegenotype, a_str_breeddb_diseasegenotype_male,
     a_str_breeddb_diseasegenotype_female, IDC_GENOTYPE_DISEASE_LEFT, IDC_GENOTYPE_DISEASE_RIGHT},
};

// In registration order, which is the order of the values of a stored record.
const SFieldDef s_fields[] = {
    {a_str_breeddb_full, "Type", "~FullBreed~", nullptr, nullptr, fdk_text, 0, fldUniqueLookupName},
    {a_str_breeddb_short, "AbbrevType", "~ShortBreed~", nullptr, nullptr, fdk_text, 0, fldUniqueLookupName},
    {a_str_breeddb_group, "Breed", "~BreedGroup~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_coatpattern, "CoatPattern", "~CoatPattern~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_coatpatterngenotype, "CoatPatternGenotype", "~CoatPattern~ ~Genotype~", nullptr, nullptr, fdk_text,
     0, fldPlain},
    {a_str_breeddb_coatcolour, "CoatColour", "~CoatColour~", nullptr, "~Colour~", fdk_text, 0, fldPlain},
    {a_str_breeddb_coatcolourgenotype, "CoatColourGenotype", "~CoatColour~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldPlain},
    {a_str_breeddb_eyecolour, "EyeColour", "~EyeColour~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_eyecolourgenotype, "EyeColourGenotype", "~EyeColour~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldPlain},
    {a_str_breeddb_eartype, "EarType", "~EarType~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_tailtype, "TailType", "~TailType~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_furtype, "FurType", "~FurType~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_breeddb_othergenotype, "Genotype", "~Other~ ~Genotype~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_gestation, "GestationPeriod", "~GestationPeriod~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {l_flag_user, "UserDefined", "User Defined", nullptr, nullptr, fdk_yesno, 0, fldHiddenDefaultNo},
    {a_str_breeddb_var, "Var", "~Variety~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_diseasegenotype, "DiseaseGenotype", "~Disease~ ~Genotype~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_breedgenotype, "BreedGenotype", "~Breed~ ~Genotype~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {breeddb_flag_hassexspecificgenotypes, "SexSpecificGenotypes", "Sex Specific ~Genotypes~", nullptr, nullptr,
     fdk_yesno, 0, fldHiddenDefaultNo},
    {a_str_breeddb_breedgenotype_male, "MaleBreedGenotype", "~Male~ ~Breed~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldPlain},
    {a_str_breeddb_breedgenotype_female, "FemaleBreedGenotype", "~Female~ ~Breed~ ~Genotype~", nullptr, nullptr,
     fdk_text, 0, fldPlain},
    {a_str_breeddb_othergenotype_male, "MaleGenotype", "~Male~ ~Other~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldPlain},
    {a_str_breeddb_othergenotype_female, "FemaleGenotype", "~Female~ ~Other~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldPlain},
    {a_str_breeddb_diseasegenotype_male, "MaleDiseaseGenotype", "~Male~ ~Disease~ ~Genotype~", nullptr, nullptr,
     fdk_text, 0, fldPlain},
    {a_str_breeddb_diseasegenotype_female, "FemaleDiseaseGenotype", "~Female~ ~Disease~ ~Genotype~", nullptr, nullptr,
     fdk_text, 0, fldPlain},
    {a_str_breeddb_coatpatterngenotype_male, "MaleCoatPatternGenotype", "~Male~ ~CoatPattern~ ~Genotype~", nullptr,
     nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_coatpatterngenotype_female, "FemaleCoatPatternGenotype", "~Female~ ~CoatPattern~ ~Genotype~",
     nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_coatcolourgenotype_male, "MaleCoatColourGenotype", "~Male~ ~CoatColour~ ~Genotype~", nullptr,
     nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_coatcolourgenotype_female, "FemaleCoatColourGenotype", "~Female~ ~CoatColour~ ~Genotype~", nullptr,
     nullptr, fdk_text, 0, fldPlain},
    {a_str_breeddb_eyecolourgenotype_male, "MaleEyeColourGenotype", "~Male~ ~EyeColour~ ~Genotype~", nullptr, nullptr,
     fdk_text, 0, fldPlain},
    {a_str_breeddb_eyecolourgenotype_female, "FemaleEyeColourGenotype", "~Female~ ~EyeColour~ ~Genotype~", nullptr,
     nullptr, fdk_text, 0, fldPlain},
};

// The text fields of the stored layouts 0 and 1; layout 2 added the variety, layout 3 the
// disease genotype.
const int s_oldTextFields[] = {a_str_breeddb_full,
                               a_str_breeddb_short,
                               a_str_breeddb_group,
                               a_str_breeddb_coatpattern,
                               a_str_breeddb_coatpatterngenotype,
                               a_str_breeddb_coatcolour,
                               a_str_breeddb_coatcolourgenotype,
                               a_str_breeddb_eyecolour,
                               a_str_breeddb_eyecolourgenotype,
                               a_str_breeddb_eartype,
                               a_str_breeddb_tailtype,
                               a_str_breeddb_furtype,
                               a_str_breeddb_othergenotype,
                               a_str_breeddb_gestation,
                               0};

// Fills a new configuration that is passed in. It must not call GetBreedEntConfig, because it runs
// inside the initialisation of that function's static, and entering that again is undefined
// behaviour.
void BuildBreedEntConfig(CEntConfig& c)
{
    c.m_strKindKey = "Breed";
    c.m_pEntClass = RUNTIME_CLASS(CBreedEnt);
    // These variable-length lists have no count: the closing 0 ends them, as it does in
    // s_oldTextFields, and must stay last.
    c.m_extraFields.SetFields(a_str_breeddb_full, a_str_breeddb_short, a_str_breeddb_var, a_str_breeddb_group,
                              a_str_breeddb_coatpattern, a_str_breeddb_coatcolour, a_str_breeddb_eyecolour,
                              a_str_breeddb_furtype, 0);
    // MAKEWORD takes the low byte first, so layout 4 with a high byte of 1 gives 0x104. The
    // assertion below stops the build when the layout version moves, as a reminder that the stored
    // value moves with it.
    c.m_wKindAttributes = MAKEWORD(BREED_LAYOUT_VERSION, 1);
    static_assert(BREED_LAYOUT_VERSION == 4, "the stored kind attributes are 0x104");
    c.m_nKindAttributeNumber = 103;
    c.m_kindCodeByte = 0x98;
    c.SetFieldListWithUserFields(FALSE, a_str_breeddb_full, a_str_breeddb_short, a_str_breeddb_var, a_str_breeddb_group,
                                 a_str_breeddb_coatpattern, a_str_breeddb_coatcolour, a_str_breeddb_eyecolour, 0);
    // Registers the fields in table order. Because stored values follow that order, inserting or
    // moving a row changes how existing records line up; a new field belongs at the end, with a
    // new layout version.
    RegisterFieldDefs(c, s_fields);
    c.m_primaryField = a_str_breeddb_full;
    // The terms are expanded while the schema is being built, and nothing here expands them again.
    // The program's terms therefore have to be ready before the first call of GetBreedEntConfig.
    c.m_strSingularName = ExpandTerms("~breed~");
    c.m_strPluralName = ExpandTerms("~breeds~");
    c.m_strTitleColumnHeading = ExpandTerms("~ShortBreed~");
    // AbbrevType is the name that s_fields gives the short breed field, so a record's short title
    // is its short breed. Renaming it there means changing this template too.
    c.SetShortTitleTemplate("<AbbrevType>");
    // Kept last, once the fields, lists and names above are all in place.
    c.BuildIndexes();
}
}  // namespace

const BreedGenotypeGroup& GetBreedGenotypeGroup(int i)
{
    // Valid indexes are 0 to 5. Anything else, negative values included, throws an MFC invalid
    // argument exception instead of reading outside the table.
    if (i < 0 || i >= GetBreedGenotypeGroupCount())
        AfxThrowInvalidArgException();
    return s_genotypeGroups[i];
}

// Taken from the table's size, so loops over the groups follow the table without a second number
// to maintain.
int GetBreedGenotypeGroupCount()
{
    return static_cast<int>(std::size(s_genotypeGroups));
}

CEntConfig& GetBreedEntConfig()
{
    // The lambda runs once, on the first call, and later calls return the same object. It is
    // allocated with new and not deleted here, so the reference stays usable even while other
    // static objects are destroyed at exit.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        BuildBreedEntConfig(*c);
        return c;
    }();
    return *pConfig;
}

void InitBreedEntFields()
{
    // Called only for its side effect of building the schema; the returned reference is not
    // needed. Calling it again does nothing more.
    GetBreedEntConfig();
}

void CBreedEnt::CreateStandardIndexes(CReg* pReg)
{
    CRegIndexColItemArray columns;
    // The columns handed to the index creation: full breed, group, variety and eye colour, closed
    // by 0.
    columns.AppendFields(a_str_breeddb_full, a_str_breeddb_group, a_str_breeddb_var, a_str_breeddb_eyecolour, 0);
    // When the call reports TRUE, the document is asked to save itself again after opening. The
    // cast yields null for a register whose document is not a lookup document, and the request is
    // then left out.
    if (CreateLookupIndexes(pReg, a_str_breeddb_full, FIELD_NONE, FIELD_NONE, columns))
        if (auto* pDoc = dynamic_cast<CLookupDoc*>(pReg->GetDoc()))
            pDoc->SetResaveAfterOpen(TRUE);
}

// Tells which fields a stored record of the given version holds for one kind of value, in stored
// order. For text, versions 0 and 1 give 14 fields, version 2 gives 15 and version 3 gives 16. The
// list is emptied first, so a caller's earlier contents never remain.
void CBreedEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    // Version 4 and later get an empty list, as does any kind of value other than yes/no and text.
    if (version > 3)
        return;
    // The user flag was the one yes/no value in these layouts; the sex-specific genotype flag is
    // not among them.
    if (kind == pk_bool) {
        fields.AddField(l_flag_user);
    } else if (kind == pk_text) {
        // The two additions below must stay at the end and in this order, variety before disease
        // genotype, which is also their order in s_fields. Swapping them would assign version 3
        // texts to the wrong fields.
        fields.SetFields(s_oldTextFields);
        if (version >= 2)
            fields.AddField(a_str_breeddb_var);
        if (version >= 3)
            fields.AddField(a_str_breeddb_diseasegenotype);
        // Runs after the last addition, so that it covers the complete list.
        fields.BuildIndex();
    }
}

void CBreedEnt::AddStandardColumns(CRegIndexColItemArray& columns)
{
    // A column that is already there keeps its place and is not added twice, so calling this on a
    // filled array only appends what is missing.
    for (int field : {a_str_breeddb_full, a_str_breeddb_short, a_str_breeddb_group, a_str_breeddb_var,
                      a_str_breeddb_eyecolour, a_str_breeddb_coatcolour})
        if (columns.FindField(static_cast<EField>(field)) < 0)
            columns.Add(CRegIndexColItem(static_cast<EField>(field)));
}

BOOL CBreedEnt::ApplyDefaultFieldValues()
{
    // The base class goes first, so the gestation period set next replaces whatever the base put
    // in that field. The result is TRUE whatever the base call returns.
    CLookupEnt::ApplyDefaultFieldValues();
    SetTextOrNullStr(a_str_breeddb_gestation, ExpandTerms("68"));
    return TRUE;
}
