// The animal schema: its fields with their labels, keys, widths and flags, its field lists,
// named texts and extra list columns, filled once before any animal record exists.
//
// Map: field tables in stored order, their links, flag words and defaults, named texts and
// columns, the schema set-up.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/KindSchemaRows.h"
#include "records/PedigreeAnalysisTexts.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"

namespace {
// The animal's own fields in the order they are registered, which is the order of the values
// in a stored record of the current layout. The shared user and standard fields are registered
// between them by the schema's own operations.
const SFieldDef s_first[] = {
    {a_str_name, "Name", "Name", nullptr, nullptr, fdk_text, 28, fldUniqueName},
};
// These values lie between the first three user fields and the later ones. Inserting, removing or
// moving a row shifts the values behind it, so records already written could no longer be read by
// this order; such a change needs a new layout version and a stored field list for the old one.
// The second column is the key by which layouts and templates name the field, and it can differ
// from the id: "Type" is the full breed, "Breed" the breed group, and "Sex" the male flag.
const SFieldDef s_main[] = {
    {a_str_regno, "RegNo", "~RegistrationNo~", "~ShortRegistrationNo~", "~ShortRegistrationNo~", fdk_text, 0,
     fldListed},
    {a_str_breeddb_full, "Type", "~FullBreed~", nullptr, "~FullBreedCompact~", fdk_text, 20, fldListed},
    {a_str_breeddb_short, "AbbrevType", "~ShortBreed~", nullptr, "~ShortBreedCompact~", fdk_text, 15, fldListed},
    {a_str_title_full, "FullTitle", "~FullAnimalTitle~", nullptr, "~FullAnimalTitleCompact~", fdk_text, 15, fldListed},
    {a_str_title_short, "ShortTitle", "~AnimalTitle~", nullptr, "~AnimalTitleCompact~", fdk_text, 8, fldListed},
    {a_str_title_highlightstyle, "TitleHighlightStyle", "~AnimalTitle~ ~HighlightStyle~", nullptr, nullptr,
     fdk_textdefault, 0, fldPlain},
    {a_str_breeddb_group, "Breed", "~BreedGroup~", nullptr, nullptr, fdk_text, 10, fldListedMore},
    {a_str_breeddb_coatpattern, "CoatPattern", "~CoatPattern~", nullptr, nullptr, fdk_text, 10, fldListedMore},
    {a_str_breeddb_coatcolour, "CoatColour", "~CoatColour~", nullptr, "~Colour~", fdk_text, 10, fldListedMore},
    {a_str_breeddb_eyecolour, "EyeColour", "~EyeColour~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldNotes},
    {a_str_petname, "PetName", "~PetName~", nullptr, nullptr, fdk_text, 0, fldPlain},
    {a_str_missingancestor, "ShowMissingAncestorsAs", "~ShowMissingAncestorsAs~", nullptr, nullptr, fdk_textdefault, 0,
     fldPlain},
    {a_str_vacc_summary, "VaccinationSummary", "~VaccinationSummary~", nullptr, "~ShortVaccinationSummary~", fdk_text,
     0, fldListed},
    {a_str_regbody, "RegBody", "~RegisteringBody~", "~ShortRegisteringBody~", "~ShortRegisteringBody~", fdk_text, 0,
     fldListedMore},
    {a_str_countryimportedfrom, "ImportFromCountry", "~Country~ ~ImportedFrom~", nullptr, "~ImportedFrom~", fdk_text, 0,
     fldListedMore},
    {a_str_countryexportedto, "ExportToCountry", "~Country~ ~ExportedTo~", nullptr, "~ExportedTo~", fdk_text, 0,
     fldListedMore},
    {a_strmulti_faults, "Faults", "~Faults~", nullptr, nullptr, fdk_text, 0, fldNotesMore},
    {a_str_tattoo, "Tattoo", "~Tattoo~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_bloodtype, "BloodType", "~BloodType~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_causeofdeath, "CauseOfDeath", "~CauseOfDeath~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_weight, "Weight", "~Weight~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_cage, "Cage", "~Cage~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_brandmark, "BrandMark", "~BrandMark~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_strmulti_additionaltitles, "AdditionalTitles", "~AdditionalTitles~", nullptr, nullptr, fdk_text, 0,
     fldNotesMore},
    {a_str_temperament, "Temperament", "~Temperament~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_regno2, "RegNoAlt", "~RegistrationNo~ (~Alternative~)", "~ShortRegistrationNo~ (~ShortAlternative~)",
     "~ShortRegistrationNo~ (~ShortAlternative~)", fdk_text, 0, fldPlainMore},
    {a_str_regbody2, "RegBodyAlt", "~RegisteringBody~ (~Alternative~)", "~ShortRegisteringBody~ (~ShortAlternative~)",
     "~ShortRegisteringBody~ (~ShortAlternative~)", fdk_text, 0, fldPlainMore},
    {a_str_breeddb_coatpatterngenotype, "CoatPatternGenotype", "~CoatPattern~ ~Genotype~", nullptr, nullptr, fdk_text,
     0, fldListedMore},
    {a_str_breeddb_coatcolourgenotype, "CoatColourGenotype", "~CoatColour~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldListedMore},
    {a_str_breeddb_eyecolourgenotype, "EyeColourGenotype", "~EyeColour~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldListedMore},
    {a_str_breeddb_eartype, "EarType", "~EarType~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_breeddb_tailtype, "TailType", "~TailType~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_breeddb_furtype, "FurType", "~FurType~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_breeddb_othergenotype, "Genotype", "~Other~ ~Genotype~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_breeddb_gestation, "GestationPeriod", "~GestationPeriod~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {x_titledanimal, "TitledName", "~TitledName~", nullptr, nullptr, fdk_derived, 0, fldImportComposite},
    {a_strmulti_healthnotes, "HealthNotes", "~HealthNotes~", nullptr, nullptr, fdk_text, 0, fldNotesMore},
    {a_strpath_picture1, "PictureFileName1", "~Picture~ ~Filename~ 1", nullptr, "~Picture~1", fdk_picture, 0,
     fldPicture},
    {a_str_namesuffix, "Suffix", "~Suffix~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_strpath_picture2, "PictureFileName2", "~Picture~ ~Filename~ 2", nullptr, "~Picture~2", fdk_picture, 0,
     fldPicture},
    {a_strpath_picture3, "PictureFileName3", "~Picture~ ~Filename~ 3", nullptr, "~Picture~3", fdk_picture, 0,
     fldPicture},
    {a_strpath_picture4, "PictureFileName4", "~Picture~ ~Filename~ 4", nullptr, "~Picture~4", fdk_picture, 0,
     fldPicture},
    {a_flag_male, "Sex", "~Sex~", nullptr, nullptr, fdk_words, 4, fldListed},
    {a_flag_entire, "Status", "~Status~", nullptr, nullptr, fdk_words, 4, fldListed},
    {a_flag_inbreedinglock, "InbreedingLock", "~InbreedingLock~", nullptr, nullptr, fdk_yesno, 4, fldYesNo},
    {a_date_birth, "DateOfBirth", "~DateOfBirth~", nullptr, "~DOB~", fdk_date, 10, fldDate},
    {a_date_death, "DateOfDeath", "~DateOfDeath~", nullptr, "~DOD~", fdk_date, 10, fldDate},
    {a_date_purchased, "BoughtOnDate", "~BoughtOn~", nullptr, nullptr, fdk_date, 10, fldDate},
    {a_date_sold, "SoldOnDate", "~SoldOn~", nullptr, nullptr, fdk_date, 10, fldDate},
    {a_date_registered, "RegDate", "~RegistrationDate~", nullptr, "~ShortRegistrationDate~", fdk_date, 10, fldDate},
    {a_date_registered2, "RegDateAlt", "~RegistrationDate~ (~Alternative~)", nullptr,
     "~ShortRegistrationDate~ (~ShortAlternative~)", fdk_date, 10, fldPlainDate},
    {a_currency_saleprice, "SalePrice", "~SalePrice~", nullptr, nullptr, fdk_currency, 8, fldListed},
    {a_currency_purchaseprice, "PurchasePrice", "~PurchasePrice~", nullptr, nullptr, fdk_currency, 8, fldListed},
    {a_refanimal_father, "Father", "~Father~", nullptr, nullptr, fdk_link, 28, fldLink},
    {a_refanimal_mother, "Mother", "~Mother~", nullptr, nullptr, fdk_link, 28, fldLink},
    {a_refcontact_breeder, "Breeder", "~Breeder~", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_owner, "Owner", "~Owner~", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_usualvet, "UsualVet", "~UsualVet~", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_purchasedfrom, "BoughtFrom", "~BoughtFrom~", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_soldto, "SoldTo", "~SoldTo~", nullptr, nullptr, fdk_link, 20, fldLink},
};
// The eight computed counts: the records of other kinds (or of this one) that link here.
const SFieldDef s_counts[] = {
    {a_brc_offspring, "OffspringCount", "#~Offspring~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_matings, "MatingCount", "#~Matings~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_showings, "ShowRecordCount", "#~ShowRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_vetrecs, "VetRecordCount", "#~VetRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_jabrecs, "VaccinationRecordCount", "#~VaccinationRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_trialmatings, "TrialMatingCount", "#~TrialMatings~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_accts, "AccountingRecordCount", "#~AccountingRecords~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
    {a_brc_appts, "AppointmentRecordCount", "#~Appointments~/~Tasks~", nullptr, nullptr, fdk_derived, 4, fldLinkCount},
};
// Registered after the counts and before the standard fields. The key "Var" is the one the export
// layouts use for the variety. The flag for registration documents is the one row here whose flags
// make it default to yes; the other yes/no rows carry the plain fldYesNo.
const SFieldDef s_later[] = {
    {x_sexandstatus, "SexAndStatus", "~Sex~+~Status~", nullptr, nullptr, fdk_derived, 0, fldImportComposite},
    {a_str_breeddb_var, "Var", "~Variety~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_legs, "Legs", "~Legs~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_str_gcnumber, "GCNumber", "GC#", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_strmulti_wins, "Wins", "~Wins~", nullptr, nullptr, fdk_text, 0, fldNotes},
    {a_str_points, "Points", "~Points~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {a_flag_isactive, "IsActive", "~Active~?", nullptr, nullptr, fdk_yesno, 4, fldYesNo},
    {a_flag_breed_isnonstd, "IsNonStandard", "~NonStandard~", nullptr, nullptr, fdk_yesno, 4, fldYesNo},
    {a_flag_includeinregistrationdocs, "IncludeInRegDocs", "~IncludeInRegDocs~?", nullptr, nullptr, fdk_yesno, 4,
     fldYesNoDefaultYes},
    {a_flag_forbreeding, "IsForBreeding", "~ForBreeding~?", nullptr, nullptr, fdk_yesno, 4, fldYesNo},
    {a_str_name2, "AlternateName", "~Alternative~ ~Name~", nullptr, "~ShortAlternative~ ~Name~", fdk_text, 0,
     fldListedMore},
    {a_str_regcountry, "RegCountry", "~Country~ ~of~ ~Registration~", nullptr, "~Country~ ~of~ ~ShortRegistration~",
     fdk_text, 0, fldListedMore},
    {a_str_regcountry2, "RegCountryAlt", "~Country~ ~of~ ~Registration~ (~Alternative~)", nullptr,
     "~Country~ ~of~ ~ShortRegistration~ (~ShortAlternative~)", fdk_text, 0, fldListedMore},
    {a_str_breeddb_diseasegenotype, "DiseaseGenotype", "~Disease~ ~Genotype~", nullptr, nullptr, fdk_text, 0,
     fldListedMore},
};
// These come after the standard fields and so end the stored order. A row added at the end of this
// table leaves the positions of the earlier values as they are, though the stored layout still
// changes and needs its own version. The four contact links have their targets in s_links, like
// those of s_main.
const SFieldDef s_last[] = {
    {a_refcontact_breeder2, "AdditionalBreeder2", "~AdditionalBreeder~ #2", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_breeder3, "AdditionalBreeder3", "~AdditionalBreeder~ #3", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_owner2, "AdditionalOwner2", "~AdditionalOwner~ #2", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_refcontact_owner3, "AdditionalOwner3", "~AdditionalOwner~ #3", nullptr, nullptr, fdk_link, 20, fldLink},
    {a_str_additionaltitles_highlightstyle, "AdditionalTitlesHighlightStyle", "~AdditionalTitles~ ~HighlightStyle~",
     nullptr, nullptr, fdk_textdefault, 0, fldPlain},
    {a_str_breeddb_breedgenotype, "BreedGenotype", "~Breed~ ~Genotype~", nullptr, nullptr, fdk_text, 0, fldListedMore},
};

// The links' targets, kinds, selection words, roles and commands.
const SFieldLinkDef s_links[] = {
    {a_refanimal_father, breg_animals, ref_a_father, "~father~", 1, 35248},
    {a_refanimal_mother, breg_animals, ref_a_mother, "~mother~", 2, 35247},
    {a_refcontact_owner, breg_contacts, ref_a_owner, "owner", 0, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_breeder, breg_contacts, ref_a_breeder, "breeder", 1, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_purchasedfrom, breg_contacts, ref_a_purchasedfrom, "seller", 0, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_soldto, breg_contacts, ref_a_soldto, "buyer", 0, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_usualvet, breg_contacts, ref_a_usualvet, "usual vet", 32, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_breeder2, breg_contacts, ref_a_breeder2, "~additionalbreeder~ #2", 1, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_breeder3, breg_contacts, ref_a_breeder3, "~additionalbreeder~ #3", 1, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_owner2, breg_contacts, ref_a_owner2, "~additionalowner~ #2", 0, ID_PVDOC_GOTO_CONTACTS},
    {a_refcontact_owner3, breg_contacts, ref_a_owner3, "~additionalowner~ #3", 0, ID_PVDOC_GOTO_CONTACTS},
};

// Sex (set: male) and status (set: entire) show and accept the terms' words and letters.
const SFieldWordsDef s_words[] = {
    {a_flag_male, "~MaleAnimal~", "~MaleAnimalLetter~", "~FemaleAnimal~", "~FemaleAnimalLetter~", 0xE00, 0xF00, 0x1000},
    {a_flag_entire, "~Entire~", "~EntireLetter~", "~Neuter~", "~NeuterLetter~", -1, -1, -1},
};

// The missing-ancestor text defaults to the user's preference; the highlight styles to the
// program's default style name, empty until the user names one.
CString DefaultText(EField field)
{
    // The preference is read at each call, so the default is not frozen when the schema is built.
    // The other fields registered as fdk_textdefault, the two highlight styles, take the empty
    // branch.
    return field == a_str_missingancestor ? animalpref::GetString("DefaultMissingAs") : CString();
}

// The same bundle goes with each of the five field tables, so links, words and defaults are kept
// once for the whole schema. A new link field needs a row in s_links whichever table it is
// registered from, and a new fdk_words field needs one in s_words.
const SFieldTableParts s_parts = {s_links, s_words, &DefaultText};

// This explains the refusal that goes with the unique-name flag of the Name field. The ~ markers
// stay raw in the constant and are replaced when the schema is built, so the text follows the
// program's terms for animal, sire and the like only where a marker stands; "sire" itself is
// written out and does not change.
const char s_duplicateNameHelp[] =
    "If you see this error message when trying to add a new ~animal~, probably the issue is that there is already "
    "~aanimal~ with the same name. ~AppName~ ensures that there is only ever one ~animal~ with a given name - to "
    "avoid adding duplicates by mistake.\n\nIf you are trying to add this ~animal~ as an ancestor, what you should do "
    "is click OK to cancel this message, then click Cancel, and then click over the ancestor name - you will see a "
    "list of existing ancestors to choose from.\n\nNOTE: If, when adding an ancestor, you see this message yet when "
    "you try to select the ~animal~ you want it is not in the list, the likeliest reason is that there IS an existing "
    "record for that ancestor, but that it's sex is not set correctly. The lists of ancestors are displayed according "
    "to sex: i.e. when selecting a sire only males are listed, and vice versa.";

// The named texts forms and layouts can ask for, after those of the pedigree analyses.
const SNamedTextDef s_namedTexts[] = {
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

// The computed columns lists may show.
const SExtraColumnDef s_extraColumns[] = {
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

// The text-export layouts every animal register starts with.
void AddAnimalExportLayouts(CEntConfig& c)
{
    // The entries are keys, not labels, so renaming a field's key or a named text breaks the
    // column that uses it. "FatherShortTitledName" is the prefix "Father" put before the named
    // text "ShortTitledName", as the schema set-up registers it for both parents.
    static const LPCTSTR sample[] = {"FullTitledName",
                                     "Sex",
                                     "RegNo",
                                     "DateOfBirth",
                                     "BreederFullName",
                                     "OwnerFullName",
                                     "FatherShortTitledName",
                                     "MotherShortTitledName",
                                     "PictureFileName1"};
    // The 9 is the number of names in the array and is kept by hand. A name added without raising
    // it would be left out of the layout, and a number above the array's length would read past
    // its end.
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 9, FALSE), TRUE, FALSE);
    // Here the whole row is one template with its commas written out, not a list of columns. The
    // two layouts made from a template pass TRUE as the last argument, and the two made from
    // arrays pass FALSE.
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition("<Name>,<ShortTitle>,<Sex>,<DateOfBirth>,<Var>,<RegNo>,"
                                              "<FatherName>,<MotherName>,<BreederFullName>,"
                                              "<OwnerFullName>"),
        TRUE, TRUE);
    // Columns headed as the files of other pedigree programs head them.
    static const LPCTSTR others[] = {"Name;Name",
                                     "Sex;Sex",
                                     "DateOfBirth;DOB",
                                     "FatherName;Sire",
                                     "MotherName;Dam",
                                     "ShortTitle;Title",
                                     "BreederFullName;Breeder",
                                     "OwnerFullName;Owner",
                                     "RegNo;Reg",
                                     "Breed;Breed",
                                     "Var;Color"};
    // An entry is a key, a semicolon and the heading to write: "FatherName;Sire" puts the father's
    // name under Sire. The variety goes out under Color, and Breed carries the breed group, since
    // that is the field behind the key. The 11 must match the array, as the 9 does above.
    c.AddDefaultExportLayout("Other Pedigree Programs", CExportTextFileLayout::MakeDefinitions(others, 11, FALSE), TRUE,
                             FALSE);
    // The animal's own name stands in the first and the fourth column. The fifth is worked out
    // from the inbreeding lock and does not simply print that field.
    c.AddDefaultExportLayout(
        "FSpeed",
        CExportTextFileLayout::MakeDefinition("<Name>,<FatherName>,<MotherName>,<Name>,[s<InbreedingLock>,Yes,i,]"),
        TRUE, TRUE);
}

// Fills the schema in five steps whose order matters. The field lists must be there when fields
// are registered, the registration order fixes the stored order, and the parents' texts can be
// copied only once the animal's own texts exist. It works on the object it is given and keeps
// nothing itself; GetAnimalEntConfig is the way in.
void BuildAnimalEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists, before the fields: registering a field looks them up.
    c.m_strKindKey = "Animal";
    // The runtime class lets code that holds only the schema create an animal record. No animal
    // may be created while this function runs, because its constructor asks GetAnimalEntConfig for
    // the very schema still being filled.
    c.m_pEntClass = RUNTIME_CLASS(CAnimalEnt);
    c.m_nKindAttributeNumber = 35;
    // The closing 0 ends the argument list, as in the list calls below; no count is passed, so
    // without it the end could not be found. The five user text fields are named here beside the
    // animal's own.
    c.m_extraFields.SetFields(
        a_str_name, a_str_missingancestor, a_str_regbody, a_str_regbody2, a_str_breeddb_full, a_str_breeddb_short,
        a_str_breeddb_var, a_str_breeddb_group, a_str_breeddb_coatpattern, a_str_breeddb_coatcolour,
        a_str_breeddb_eyecolour, a_str_breeddb_furtype, a_str_title_full, a_str_title_short, a_str_title_highlightstyle,
        a_str_vacc_summary, a_str_causeofdeath, a_str_countryimportedfrom, a_str_countryexportedto, a_strmulti_faults,
        a_str_bloodtype, a_strmulti_healthnotes, a_str_temperament, a_strmulti_additionaltitles, g_str_u1, g_str_u2,
        g_str_u3, g_str_u4, g_str_u5, a_str_additionaltitles_highlightstyle, 0);
    // Layout version 13 of stored records; versions above 5 carry the integer-encoding byte.
    c.m_wKindAttributes = MAKEWORD(ANIMAL_LAYOUT_VERSION, 5);
    // MAKEWORD puts its first argument in the low byte: 13 is 0x0D, and with 5 in the high byte
    // the word is 0x050D. Raising the version constant stops the build here, so the change cannot
    // pass without a look at the stored attributes and the older field lists. The assertion covers
    // the low byte alone.
    static_assert(ANIMAL_LAYOUT_VERSION == 0x0D, "the stored kind attributes are 0x50D");
    // The fields are named by id before they are registered; the variety, for one, comes only with
    // s_later. The titled name is a derived field, so this list mixes stored and computed values.
    c.SetFieldListWithUserFields(TRUE, a_str_name, x_titledanimal, a_str_title_short, a_str_tattoo, a_flag_male,
                                 a_date_birth, a_refanimal_father, a_refanimal_mother, a_refcontact_breeder,
                                 a_refcontact_owner, a_str_breeddb_var, a_str_regno, a_str_breeddb_group,
                                 a_str_breeddb_coatcolour, a_str_brandmark, 0);
    // The short form of the list above: the name and the titled name, without the user fields.
    c.SetFieldList(TRUE, a_str_name, x_titledanimal, 0);
    c.AddPackedPair(a_str_name, 0);
    // Beside the name, the list takes the registration number, the tattoo and the brand mark.
    c.AppendFieldList(a_str_name, a_str_regno, a_str_tattoo, a_str_brandmark, 0);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_first, s_parts);
    // The user fields are registered by the schema's own calls, but their place among the tables
    // is part of the stored order all the same. Moving this line, or the two similar calls below,
    // would change the layout just as moving a table row would.
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_main, s_parts);
    AddLaterUserFields(c);
    // The links behind each count are listed in CAnimalEnt::GetCompositeFieldParts. A count added
    // to this table also needs a case there, or its list of links comes back empty.
    RegisterFieldDefs(c, s_counts, s_parts);
    RegisterFieldDefs(c, s_later, s_parts);
    c.AddStandardFields();
    // The last block goes behind the standard fields and not into s_main beside the related
    // breeder and owner links, since there it would push the later values out of their places.
    RegisterFieldDefs(c, s_last, s_parts);

    // 3. Names and display templates.
    c.m_primaryField = a_str_name;
    // Each title column names the title field first and the animal's name second; the third place
    // is not used and is filled with invalid. The full title leads the first column and the short
    // title the second.
    c.m_titleColumns = {{a_str_title_full, a_str_name, invalid}, {a_str_title_short, a_str_name, invalid}};
    c.m_titleHighlightField = a_str_title_highlightstyle;
    c.m_sampleNameFields.Add(a_str_name);
    c.m_similarityField = a_str_name;
    c.m_bSimilarityOfSelected = TRUE;  // the selected animal's name is what is searched for
    c.m_nKindValue2 = 1512;
    c.m_nKindCommandId = ID_PVDOC_GOTO_ANIMALS;
    c.m_nKindCode1 = c.m_nKindCode2 = 0x900;
    c.m_nKindValue1 = 1;
    // The singular and plural names keep their ~ markers, so whoever shows them has to expand
    // them.
    c.m_strSingularName = "~animal~";
    c.m_strPluralName = "~animals~";
    c.m_kindCodeByte = 0x81;
    // The kind's code "2" taken as that byte: files written so open with every value.
    c.m_otherKindCodeByte = '2';
    // Unlike the two names above, the heading is expanded at once and keeps the wording the terms
    // have while the schema is being built.
    c.m_strTitleColumnHeading = ExpandTerms("~ShortTitledName~");
    // The template refers to a named text that is added only in step 4, so at this point it is
    // stored by name and cannot yet be filled in. The same holds for the full title below.
    c.SetShortTitleTemplate("<ShortTitledName>");
    // The two bracketed parts tie a lead-in word to one value each: the birth date after ~born~
    // and the breeder's full name after ~bredby~.
    c.SetTitleTemplate("<FullTitledName>[:e:, ~born~ :<DateOfBirth>][:e:, ~bredby~ :<BreederFullName>]");

    // 4. Named texts, the parents' names under their prefixes, the extra list columns.
    AddPedigreeAnalysisTexts(c, "AncestorsAnalysis");
    AddNamedTexts(c, s_namedTexts);
    // The counts are offered to forms as named texts under the label and key of their fields,
    // "#~Offspring~" under "OffspringCount" for example. Because the loop runs over the field
    // table, a count added there is offered as well.
    for (const SFieldDef& d : s_counts)
        c.AddNamedString(d.m_label, d.m_key, TRUE, FALSE);
    // The combined sex and status is not in s_counts, so it is added by hand. Its key is that of
    // the field, but the label is spelled out more fully than the field's own.
    c.AddNamedString("#~Sex~ and ~Status~", "SexAndStatus", TRUE, FALSE);
    // The schema is both source and target: its own texts are added again under the prefix
    // "Father", and then under "Mother". That is why the named texts must already be in place. It
    // is how an animal's form can ask for FatherShortTitledName, and a named text added after this
    // line would have no such form for the parents.
    c.CopyNamedStringsTo(c, "~Father~", "Father", TRUE);
    c.CopyNamedStringsTo(c, "~Mother~", "Mother", TRUE);
    // The inbreeding columns are templates over the named text InbreedingCoefficient, added above;
    // the number after the comma selects what the column shows.
    AddExtraColumns(c, s_extraColumns);

    // 5. The duplicate-name help, the last named texts, the lookup tables and the fields' flags.
    c.m_strUniqueNote = ExpandTerms(s_duplicateNameHelp);
    // This closes the schema, so a field or named text has to be registered before it. One added
    // afterwards would miss the lookup tables and the flag handling.
    FinishKindSchema(c);
    // The layouts come last, when the keys they name, including the copies made for the parents,
    // have been registered.
    AddAnimalExportLayouts(c);
}
}  // namespace

// Returns the one shared schema by reference. The CAnimalEnt constructor keeps the address of this
// same object, so a change made through the result reaches the existing animals too, and the
// schema must outlive them.
CEntConfig& GetAnimalEntConfig()
{
    // The build function is a template argument, which gives the animal kind its own instance,
    // apart from that of a kind with another build function. The first call does the work and
    // later ones return the finished object.
    return SchemaBuiltOnce<&BuildAnimalEntConfig>();
}
