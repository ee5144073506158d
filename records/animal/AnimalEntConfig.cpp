// The animal schema: its fields with their labels, keys, widths and flags, its field lists,
// named texts and extra list columns, filled once before any animal record exists.
//
// Map: field definitions (table), flag texts, registration in stored order, named texts and
// columns, the schema set-up.
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegIndexColItem.h"
#include "fields/FieldValHost.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/RegisterNumbers.h"

namespace {
// "label\nlong label\nshort label\nkey\nwidth": the long and short labels default to the label.
CString Definition(LPCTSTR label, LPCTSTR longLabel, LPCTSTR shortLabel, LPCTSTR key, int width)
{
    CString s;
    s.Format("%s\n%s\n%s\n%s\n%d", label, longLabel ? longLabel : label, shortLabel ? shortLabel : label, key, width);
    return s;
}

enum EKind { k_text, k_textdefault, k_path, k_sex, k_status, k_yesno, k_date, k_time, k_currency, k_ref, k_derived };

struct SFieldDef {
    EField m_field;
    const char* m_key;
    const char* m_label;
    const char* m_long;   // null: the label
    const char* m_short;  // null: the label
    EKind m_kind;
    int m_width;
    DWORD m_flags;
};

// The animal's own fields in the order they are registered, which is the order of the values
// in a stored record of the current layout. The shared user and standard fields are registered
// between them by the schema's own operations (RegisterAll).
const SFieldDef s_first[] = {
    {a_str_name, "Name", "Name", nullptr, nullptr, k_text, 28, 0x53E},
};
const SFieldDef s_main[] = {
    {a_str_regno, "RegNo", "~RegistrationNo~", "~ShortRegistrationNo~", "~ShortRegistrationNo~", k_text, 0, 0x50E},
    {a_str_breeddb_full, "Type", "~FullBreed~", nullptr, "~FullBreedCompact~", k_text, 20, 0x50E},
    {a_str_breeddb_short, "AbbrevType", "~ShortBreed~", nullptr, "~ShortBreedCompact~", k_text, 15, 0x50E},
    {a_str_title_full, "FullTitle", "~FullAnimalTitle~", nullptr, "~FullAnimalTitleCompact~", k_text, 15, 0x50E},
    {a_str_title_short, "ShortTitle", "~AnimalTitle~", nullptr, "~AnimalTitleCompact~", k_text, 8, 0x50E},
    {a_str_title_highlightstyle, "TitleHighlightStyle", "~AnimalTitle~ ~HighlightStyle~", nullptr, nullptr,
     k_textdefault, 0, 0x10E},
    {a_str_breeddb_group, "Breed", "~BreedGroup~", nullptr, nullptr, k_text, 10, 0x70E},
    {a_str_breeddb_coatpattern, "CoatPattern", "~CoatPattern~", nullptr, nullptr, k_text, 10, 0x70E},
    {a_str_breeddb_coatcolour, "CoatColour", "~CoatColour~", nullptr, "~Colour~", k_text, 10, 0x70E},
    {a_str_breeddb_eyecolour, "EyeColour", "~EyeColour~", nullptr, nullptr, k_text, 0, 0x70E},
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, k_text, 0, 0x1000C},
    {a_str_petname, "PetName", "~PetName~", nullptr, nullptr, k_text, 0, 0x10E},
    {a_str_missingancestor, "ShowMissingAncestorsAs", "~ShowMissingAncestorsAs~", nullptr, nullptr, k_textdefault, 0,
     0x10E},
    {a_str_vacc_summary, "VaccinationSummary", "~VaccinationSummary~", nullptr, "~ShortVaccinationSummary~", k_text, 0,
     0x50E},
    {a_str_regbody, "RegBody", "~RegisteringBody~", "~ShortRegisteringBody~", "~ShortRegisteringBody~", k_text, 0,
     0x70E},
    {a_str_countryimportedfrom, "ImportFromCountry", "~Country~ ~ImportedFrom~", nullptr, "~ImportedFrom~", k_text, 0,
     0x70E},
    {a_str_countryexportedto, "ExportToCountry", "~Country~ ~ExportedTo~", nullptr, "~ExportedTo~", k_text, 0, 0x70E},
    {a_strmulti_faults, "Faults", "~Faults~", nullptr, nullptr, k_text, 0, 0x1020C},
    {a_str_tattoo, "Tattoo", "~Tattoo~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_bloodtype, "BloodType", "~BloodType~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_causeofdeath, "CauseOfDeath", "~CauseOfDeath~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_weight, "Weight", "~Weight~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_cage, "Cage", "~Cage~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_brandmark, "BrandMark", "~BrandMark~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_strmulti_additionaltitles, "AdditionalTitles", "~AdditionalTitles~", nullptr, nullptr, k_text, 0, 0x1020C},
    {a_str_temperament, "Temperament", "~Temperament~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_regno2, "RegNoAlt", "~RegistrationNo~ (~Alternative~)", "~ShortRegistrationNo~ (~ShortAlternative~)",
     "~ShortRegistrationNo~ (~ShortAlternative~)", k_text, 0, 0x30E},
    {a_str_regbody2, "RegBodyAlt", "~RegisteringBody~ (~Alternative~)", "~ShortRegisteringBody~ (~ShortAlternative~)",
     "~ShortRegisteringBody~ (~ShortAlternative~)", k_text, 0, 0x30E},
    {a_str_breeddb_coatpatterngenotype, "CoatPatternGenotype", "~CoatPattern~ ~Genotype~", nullptr, nullptr, k_text, 0,
     0x70E},
    {a_str_breeddb_coatcolourgenotype, "CoatColourGenotype", "~CoatColour~ ~Genotype~", nullptr, nullptr, k_text, 0,
     0x70E},
    {a_str_breeddb_eyecolourgenotype, "EyeColourGenotype", "~EyeColour~ ~Genotype~", nullptr, nullptr, k_text, 0,
     0x70E},
    {a_str_breeddb_eartype, "EarType", "~EarType~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_breeddb_tailtype, "TailType", "~TailType~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_breeddb_furtype, "FurType", "~FurType~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_breeddb_othergenotype, "Genotype", "~Other~ ~Genotype~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_breeddb_gestation, "GestationPeriod", "~GestationPeriod~", nullptr, nullptr, k_text, 0, 0x70E},
    {x_titledanimal, "TitledName", "~TitledName~", nullptr, nullptr, k_derived, 0, 0x40},
    {a_strmulti_healthnotes, "HealthNotes", "~HealthNotes~", nullptr, nullptr, k_text, 0, 0x1020C},
    {a_strpath_picture1, "PictureFileName1", "~Picture~ ~Filename~ 1", nullptr, "~Picture~1", k_path, 0, 0x40C},
    {a_str_namesuffix, "Suffix", "~Suffix~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_strpath_picture2, "PictureFileName2", "~Picture~ ~Filename~ 2", nullptr, "~Picture~2", k_path, 0, 0x40C},
    {a_strpath_picture3, "PictureFileName3", "~Picture~ ~Filename~ 3", nullptr, "~Picture~3", k_path, 0, 0x40C},
    {a_strpath_picture4, "PictureFileName4", "~Picture~ ~Filename~ 4", nullptr, "~Picture~4", k_path, 0, 0x40C},
    {a_flag_male, "Sex", "~Sex~", nullptr, nullptr, k_sex, 4, 0x50E},
    {a_flag_entire, "Status", "~Status~", nullptr, nullptr, k_status, 4, 0x50E},
    {a_flag_inbreedinglock, "InbreedingLock", "~InbreedingLock~", nullptr, nullptr, k_yesno, 4, 0x100050E},
    {a_date_birth, "DateOfBirth", "~DateOfBirth~", nullptr, "~DOB~", k_date, 10, 0x8050E},
    {a_date_death, "DateOfDeath", "~DateOfDeath~", nullptr, "~DOD~", k_date, 10, 0x8050E},
    {a_date_purchased, "BoughtOnDate", "~BoughtOn~", nullptr, nullptr, k_date, 10, 0x8050E},
    {a_date_sold, "SoldOnDate", "~SoldOn~", nullptr, nullptr, k_date, 10, 0x8050E},
    {a_date_registered, "RegDate", "~RegistrationDate~", nullptr, "~ShortRegistrationDate~", k_date, 10, 0x8050E},
    {a_date_registered2, "RegDateAlt", "~RegistrationDate~ (~Alternative~)", nullptr,
     "~ShortRegistrationDate~ (~ShortAlternative~)", k_date, 10, 0x8010E},
    {a_currency_saleprice, "SalePrice", "~SalePrice~", nullptr, nullptr, k_currency, 8, 0x50E},
    {a_currency_purchaseprice, "PurchasePrice", "~PurchasePrice~", nullptr, nullptr, k_currency, 8, 0x50E},
    {a_refanimal_father, "Father", "~Father~", nullptr, nullptr, k_ref, 28, 0xE},
    {a_refanimal_mother, "Mother", "~Mother~", nullptr, nullptr, k_ref, 28, 0xE},
    {a_refcontact_breeder, "Breeder", "~Breeder~", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_owner, "Owner", "~Owner~", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_usualvet, "UsualVet", "~UsualVet~", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_purchasedfrom, "BoughtFrom", "~BoughtFrom~", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_soldto, "SoldTo", "~SoldTo~", nullptr, nullptr, k_ref, 20, 0xE},
};
// The eight computed counts: the records of other kinds (or of this one) that link here.
const SFieldDef s_counts[] = {
    {a_brc_offspring, "OffspringCount", "#~Offspring~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_matings, "MatingCount", "#~Matings~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_showings, "ShowRecordCount", "#~ShowRecords~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_vetrecs, "VetRecordCount", "#~VetRecords~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_jabrecs, "VaccinationRecordCount", "#~VaccinationRecords~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_trialmatings, "TrialMatingCount", "#~TrialMatings~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_accts, "AccountingRecordCount", "#~AccountingRecords~", nullptr, nullptr, k_derived, 4, 0x200001},
    {a_brc_appts, "AppointmentRecordCount", "#~Appointments~/~Tasks~", nullptr, nullptr, k_derived, 4, 0x200001},
};
const SFieldDef s_later[] = {
    {x_sexandstatus, "SexAndStatus", "~Sex~+~Status~", nullptr, nullptr, k_derived, 0, 0x40},
    {a_str_breeddb_var, "Var", "~Variety~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_legs, "Legs", "~Legs~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_str_gcnumber, "GCNumber", "GC#", nullptr, nullptr, k_text, 0, 0x70E},
    {a_strmulti_wins, "Wins", "~Wins~", nullptr, nullptr, k_text, 0, 0x1000C},
    {a_str_points, "Points", "~Points~", nullptr, nullptr, k_text, 0, 0x70E},
    {a_flag_isactive, "IsActive", "~Active~?", nullptr, nullptr, k_yesno, 4, 0x100050E},
    {a_flag_breed_isnonstd, "IsNonStandard", "~NonStandard~", nullptr, nullptr, k_yesno, 4, 0x100050E},
    {a_flag_includeinregistrationdocs, "IncludeInRegDocs", "~IncludeInRegDocs~?", nullptr, nullptr, k_yesno, 4,
     0x104050E},
    {a_flag_forbreeding, "IsForBreeding", "~ForBreeding~?", nullptr, nullptr, k_yesno, 4, 0x100050E},
    {a_str_name2, "AlternateName", "~Alternative~ ~Name~", nullptr, "~ShortAlternative~ ~Name~", k_text, 0, 0x70E},
    {a_str_regcountry, "RegCountry", "~Country~ ~of~ ~Registration~", nullptr, "~Country~ ~of~ ~ShortRegistration~",
     k_text, 0, 0x70E},
    {a_str_regcountry2, "RegCountryAlt", "~Country~ ~of~ ~Registration~ (~Alternative~)", nullptr,
     "~Country~ ~of~ ~ShortRegistration~ (~ShortAlternative~)", k_text, 0, 0x70E},
    {a_str_breeddb_diseasegenotype, "DiseaseGenotype", "~Disease~ ~Genotype~", nullptr, nullptr, k_text, 0, 0x70E},
};
const SFieldDef s_last[] = {
    {a_refcontact_breeder2, "AdditionalBreeder2", "~AdditionalBreeder~ #2", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_breeder3, "AdditionalBreeder3", "~AdditionalBreeder~ #3", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_owner2, "AdditionalOwner2", "~AdditionalOwner~ #2", nullptr, nullptr, k_ref, 20, 0xE},
    {a_refcontact_owner3, "AdditionalOwner3", "~AdditionalOwner~ #3", nullptr, nullptr, k_ref, 20, 0xE},
    {a_str_additionaltitles_highlightstyle, "AdditionalTitlesHighlightStyle", "~AdditionalTitles~ ~HighlightStyle~",
     nullptr, nullptr, k_textdefault, 0, 0x10E},
    {a_str_breeddb_breedgenotype, "BreedGenotype", "~Breed~ ~Genotype~", nullptr, nullptr, k_text, 0, 0x70E},
};

// A link field's target, link kind, selection word, filter and command.
struct SLinkDef {
    EField m_field;
    int m_nTargetReg;
    ERef m_ref;
    const char* m_term;
    int m_nFilter;
    UINT m_nCommand;
};
constexpr UINT ID_GOTO_CONTACTS = 33182;
const SLinkDef s_links[] = {
    {a_refanimal_father, breg_animals, ref_a_father, "~father~", 1, 35248},
    {a_refanimal_mother, breg_animals, ref_a_mother, "~mother~", 2, 35247},
    {a_refcontact_owner, breg_contacts, ref_a_owner, "owner", 0, ID_GOTO_CONTACTS},
    {a_refcontact_breeder, breg_contacts, ref_a_breeder, "breeder", 1, ID_GOTO_CONTACTS},
    {a_refcontact_purchasedfrom, breg_contacts, ref_a_purchasedfrom, "seller", 0, ID_GOTO_CONTACTS},
    {a_refcontact_soldto, breg_contacts, ref_a_soldto, "buyer", 0, ID_GOTO_CONTACTS},
    {a_refcontact_usualvet, breg_contacts, ref_a_usualvet, "usual vet", 32, ID_GOTO_CONTACTS},
    {a_refcontact_breeder2, breg_contacts, ref_a_breeder2, "~additionalbreeder~ #2", 1, ID_GOTO_CONTACTS},
    {a_refcontact_breeder3, breg_contacts, ref_a_breeder3, "~additionalbreeder~ #3", 1, ID_GOTO_CONTACTS},
    {a_refcontact_owner2, breg_contacts, ref_a_owner2, "~additionalowner~ #2", 0, ID_GOTO_CONTACTS},
    {a_refcontact_owner3, breg_contacts, ref_a_owner3, "~additionalowner~ #3", 0, ID_GOTO_CONTACTS},
};

const SLinkDef& LinkOf(EField field)
{
    for (const SLinkDef& link : s_links)
        if (link.m_field == field)
            return link;
    AfxThrowInvalidArgException();
}

// The words a flag field shows and accepts: [0] for a clear flag, [1] for a set one.
void SetFlagWords(EField field, LPCTSTR clearTerm, LPCTSTR clearLetter, LPCTSTR setTerm, LPCTSTR setLetter)
{
    CFlagFieldTexts texts;
    const CString clear = ExpandTerms(clearTerm), set = ExpandTerms(setTerm);
    texts.m_texts.Add(clear);
    texts.m_texts.Add(set);
    CString clearWords = clear + "," + ExpandTerms(clearLetter) + ",0";
    CString setWords = set + "," + ExpandTerms(setLetter) + ",1";
    clearWords.MakeLower();
    setWords.MakeLower();
    texts.m_patterns.Add(clearWords);
    texts.m_patterns.Add(setWords);
    SetFlagFieldTexts(field, texts);
}

void Register(CEntConfig& c, const SFieldDef& d)
{
    const CString def = Definition(d.m_label, d.m_long, d.m_short, d.m_key, d.m_width);
    switch (d.m_kind) {
    case k_text:
        c.AddTextField(d.m_field, d.m_flags, def, nullptr);
        break;
    case k_textdefault:
        // The missing-ancestor text defaults to the user's preference; the highlight styles
        // to the program's default style name, empty until the user names one.
        c.AddTextField(d.m_field, d.m_flags, def,
                       d.m_field == a_str_missingancestor ? animalpref::GetString("DefaultMissingAs").GetString() : "");
        break;
    case k_path:
        c.AddTextFieldWithParam(d.m_field, d.m_flags, def, "Picture File Name");
        break;
    case k_sex:
        c.AddBOOLField(d.m_field, d.m_flags, def, "~MaleAnimal~", "~FemaleAnimal~", 0xE00, 0xF00, 0x1000);
        SetFlagWords(d.m_field, "~FemaleAnimal~", "~FemaleAnimalLetter~", "~MaleAnimal~", "~MaleAnimalLetter~");
        break;
    case k_status:
        c.AddBOOLField(d.m_field, d.m_flags, def, "~Entire~", "~Neuter~", -1, -1, -1);
        SetFlagWords(d.m_field, "~Neuter~", "~NeuterLetter~", "~Entire~", "~EntireLetter~");
        break;
    case k_yesno:
        c.AddBOOLField(d.m_field, d.m_flags, def, "Yes", "No", -1, -1, -1);
        break;
    case k_date:
        c.AddDateField(d.m_field, d.m_flags, def);
        break;
    case k_time:
        c.AddTimeField(d.m_field, d.m_flags, def);
        break;
    case k_currency:
        c.AddCurrencyField(d.m_field, d.m_flags, def);
        break;
    case k_ref: {
        const SLinkDef& link = LinkOf(d.m_field);
        c.AddRefField(d.m_field, d.m_flags, def, link.m_nTargetReg, link.m_ref, link.m_term, 0, link.m_nFilter,
                      link.m_nCommand);
        break;
    }
    case k_derived:
        c.AddField(d.m_field, d.m_flags, def);
        break;
    }
}

template <size_t N> void RegisterAll(CEntConfig& c, const SFieldDef (&defs)[N])
{
    for (const SFieldDef& d : defs)
        Register(c, d);
}

const char s_duplicateNameHelp[] =
    "If you see this error message when trying to add a new ~animal~, probably the issue is that there is already "
    "~aanimal~ with the same name. ~AppName~ ensures that there is only ever one ~animal~ with a given name - to "
    "avoid adding duplicates by mistake.\n\nIf you are trying to add this ~animal~ as an ancestor, what you should do "
    "is click OK to cancel this message, then click Cancel, and then click over the ancestor name - you will see a "
    "list of existing ancestors to choose from.\n\nNOTE: If, when adding an ancestor, you see this message yet when "
    "you try to select the ~animal~ you want it is not in the list, the likeliest reason is that there IS an existing "
    "record for that ancestor, but that it's sex is not set correctly. The lists of ancestors are displayed according "
    "to sex: i.e. when selecting a sire only males are listed, and vice versa.";

// The named texts forms and layouts can ask for: key, text, listed, in the second map.
struct SNamedText {
    const char* m_key;
    const char* m_text;
    BOOL m_bListed;
    BOOL m_bSecond;
};
const SNamedText s_namedTexts[] = {
    {"CommonAncestors", "~CommonAncestors~", FALSE, FALSE},
    {"AllAncestors", "~AllAncestors~", FALSE, FALSE},
    {"AncestorsAnalysis", "~AncestorsAnalysis~", FALSE, FALSE},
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
    {"Variety", "~FullBreed~ (w/o ~BreedGroup~)", TRUE, TRUE},
    {"GenderAsAncestor", "~GenderAsAnAncestor~", FALSE, FALSE},
    {"InbreedingCoefficient", "~InbreedingCoefficient~", TRUE, TRUE},
    {"GestationPeriodDescription", "~GestationPeriodDescription~", FALSE, FALSE},
    {"FullTitledName", "~FullTitledName~", TRUE, FALSE},
    {"ShortTitledName", "~ShortTitledName~", TRUE, TRUE},
    {"AdditionalBreeders", "~AdditionalBreeders~", FALSE, FALSE},
    {"AllBreeders", "~All~ ~Breeders~", FALSE, FALSE},
    {"AdditionalOwners", "~AdditionalOwners~", FALSE, FALSE},
    {"AllOwners", "~All~ ~Owners~", FALSE, FALSE},
};

// The computed columns lists may show: title, expression and category.
struct SExtraColumn {
    const char* m_title;
    const char* m_expression;
    int m_nCategory;
};
const SExtraColumn s_extraColumns[] = {
    {"Record ID", "<RecordID>", 0},
    {"~ShortInbreedingCoefficient~", "<InbreedingCoefficient>", 3},
    {"~ShortRateOfInbreeding~", "<InbreedingCoefficient,10>", 2},
    {"~ShortLossOfHeterozygosity~", "<InbreedingCoefficient,11>", 2},
    {"Generations Found", "<InbreedingCoefficient,1>", 2},
    {"Full Generations", "<InbreedingCoefficient,2>", 2},
    {"Ancestors Found", "<InbreedingCoefficient,4>", 2},
    {"Unique Ancestors", "<InbreedingCoefficient,5>", 2},
    {"Common Ancestors", "<InbreedingCoefficient,6>", 2},
};

void BuildAnimalEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists, before the fields: registering a field looks them up.
    c.m_strKindKey = "Animal";
    c.m_pEntClass = RUNTIME_CLASS(CAnimalEnt);
    c.m_nKindAttributeNumber = 35;
    c.m_extraFields.SetFields(
        a_str_name, a_str_missingancestor, a_str_regbody, a_str_regbody2, a_str_breeddb_full, a_str_breeddb_short,
        a_str_breeddb_var, a_str_breeddb_group, a_str_breeddb_coatpattern, a_str_breeddb_coatcolour,
        a_str_breeddb_eyecolour, a_str_breeddb_furtype, a_str_title_full, a_str_title_short, a_str_title_highlightstyle,
        a_str_vacc_summary, a_str_causeofdeath, a_str_countryimportedfrom, a_str_countryexportedto, a_strmulti_faults,
        a_str_bloodtype, a_strmulti_healthnotes, a_str_temperament, a_strmulti_additionaltitles, g_str_u1, g_str_u2,
        g_str_u3, g_str_u4, g_str_u5, a_str_additionaltitles_highlightstyle, 0);
    // Layout version 13 of stored records; versions above 5 carry the integer-encoding byte.
    c.m_wKindAttributes = MAKEWORD(ANIMAL_LAYOUT_VERSION, 5);
    static_assert(ANIMAL_LAYOUT_VERSION == 0x0D, "the stored kind attributes are 0x50D");
    c.SetFieldListWithUserFields(TRUE, a_str_name, x_titledanimal, a_str_title_short, a_str_tattoo, a_flag_male,
                                 a_date_birth, a_refanimal_father, a_refanimal_mother, a_refcontact_breeder,
                                 a_refcontact_owner, a_str_breeddb_var, a_str_regno, a_str_breeddb_group,
                                 a_str_breeddb_coatcolour, a_str_brandmark, 0);
    c.SetFieldList(TRUE, a_str_name, x_titledanimal, 0);
    c.AddPackedPair(a_str_name, 0);
    c.AppendFieldList(a_str_name, a_str_regno, a_str_tattoo, a_str_brandmark, 0);

    // 2. The fields, in stored order.
    RegisterAll(c, s_first);
    c.AddUserFields1To3();
    RegisterAll(c, s_main);
    c.AddUserFields4And5();
    c.AddUserDateFields();
    c.AddUserFlagFields();
    c.AddUserCurrencyFields();
    c.AddUserCountFields();
    RegisterAll(c, s_counts);
    RegisterAll(c, s_later);
    c.AddStandardFields();
    RegisterAll(c, s_last);

    // 3. Names and display templates.
    c.m_primaryField = a_str_name;
    c.m_nKindValue2 = 1512;
    c.m_nKindCommandId = 33180;
    c.m_nKindCode1 = c.m_nKindCode2 = 0x900;
    c.m_nKindValue1 = 1;
    c.m_strSingularName = "~animal~";
    c.m_strPluralName = "~animals~";
    c.m_kindCodeByte = 0x81;
    c.m_strTitleColumnHeading = ExpandTerms("~ShortTitledName~");
    c.SetShortTitleTemplate("<ShortTitledName>");
    c.SetTitleTemplate("<FullTitledName>[:e:, ~born~ :<DateOfBirth>][:e:, ~bredby~ :<BreederFullName>]");

    // 4. Named texts, the parents' names under their prefixes, the extra list columns.
    for (const SNamedText& t : s_namedTexts)
        c.AddNamedString(t.m_text, t.m_key, t.m_bListed, t.m_bSecond);
    for (const SFieldDef& d : s_counts)
        c.AddNamedString(d.m_label, d.m_key, TRUE, FALSE);
    c.AddNamedString("#~Sex~ and ~Status~", "SexAndStatus", TRUE, FALSE);
    c.CopyNamedStringsTo(c, "~Father~", "Father", TRUE);
    c.CopyNamedStringsTo(c, "~Mother~", "Mother", TRUE);
    // The titles keep their terms: the schema may be built before the terminology is loaded, and
    // the columns made from it expand them when they are made.
    for (const SExtraColumn& col : s_extraColumns)
        c.AddNamedInt(col.m_nCategory, CRegIndexColItem::Custom(col.m_title, col.m_expression).ToString().GetString());

    // 5. The duplicate-name help, the last named texts and the lookup tables.
    c.m_strUniqueNote = ExpandTerms(s_duplicateNameHelp);
    c.AddNamedString("Record ID", "RecordID", FALSE, TRUE);
    c.AddNamedString("Tags", "Tags", FALSE, FALSE);
    c.BuildIndexes();

    // The value kinds read the fields' flags from the program-wide tables.
    for (INT_PTR i = 0; i < c.m_fields.GetSize(); ++i)
        SetFieldSchemaFlags(c.m_fields[i], c.GetFieldFlags(c.m_fields[i]));
    for (INT_PTR i = 0; i < c.m_backRefs.GetSize(); ++i)
        SetFieldSchemaFlags(c.m_backRefs[i], c.GetFieldFlags(c.m_backRefs[i]));
}
}  // namespace

CEntConfig& GetAnimalEntConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        BuildAnimalEntConfig(*c);
        return c;
    }();
    return *pConfig;
}

void InitAnimalEntConfig()
{
    GetAnimalEntConfig();
}
