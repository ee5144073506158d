// Map of this file:
//   the built-in tables (default terms, editable keys, labels, comments, spellings)
//   product identity, spelling and tax terms
//   building the term map and the editable list
//   the settings-store copy and the terms a database carries
#include "foundation/TermTables.h"

#include "foundation/MsgBox.h"
#include "foundation/ProfileExchange.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include <cctype>
#include <cstring>

namespace {

// One row of a built-in table. Depending on the table, the text is a default text, a label, a
// comment or an American spelling. Null texts belong in the default table alone: FindRowText would
// report a null label or comment as a missing row, and RegisterSpellingTerms would hand a null
// spelling straight to AddTerm.
struct CTermRow {
    const char* key;
    const char* text;
};

// ==== The built-in tables =====================================================================
// Key and text; a null text is made from the key (see DerivedTermText).
const CTermRow kDefaultTermTable[] = {
    {"Father", "Sire"},
    {"Fathers", "Sires"},
    {"OfTheFather", "Sire's"},
    {"Mother", "Dam"},
    {"Mothers", "Dams"},
    {"OfTheMother", "Dam's"},
    {"Aanimal", "An animal"},
    {"Child", "Pup"},
    {"Children", "Pups"},
    {"Achild", "A pup"},
    {"Litter", nullptr},
    {"Variety", nullptr},
    {"GestationPeriod", nullptr},
    {"GestationPeriodDescription", nullptr},
    {"DateOfBirth", nullptr},
    {"DOB", nullptr},
    {"Birth", nullptr},
    {"Born", nullptr},
    {"Breed", nullptr},
    {"Breeds", nullptr},
    {"Done", nullptr},
    {"FullBreed", "Full ~Breed~ Description"},
    {"FullBreedCompact", "Full Desc."},
    {"ShortBreed", "Short ~Breed~ Description"},
    {"ShortBreedCompact", "Short Desc."},
    {"BreedGroup", "~Breed~"},
    {"BreedGroups", "~Breeds~"},
    {"ShortBreedGroup", "~Breed~"},
    {"ShortBreedGroups", "~Breeds~"},
    {"FullBreedWithoutBreedGroup", "Full ~Breed~ Description*"},
    {"FullBreedWithoutBreedGroupCompact", "Full ~Breed~ Desc.*"},
    {"Tattoo", "Tattoo/Tag"},
    {"MaleAnimal", "Male"},
    {"MaleAnimalLetter", "M"},
    {"MaleAnimals", "Males"},
    {"MaleAnimalsLetter", "M"},
    {"FemaleAnimal", "Female"},
    {"FemaleAnimalLetter", "F"},
    {"FemaleAnimals", "Females"},
    {"FemaleAnimalsLetter", "F"},
    {"Entire", nullptr},
    {"EntireLetter", "E"},
    {"Neuter", nullptr},
    {"NeuterLetter", "N"},
    {"Weight", nullptr},
    {"Cage", "Hutch"},
    {"BrandMark", nullptr},
    {"Points", nullptr},
    {"FurType", nullptr},
    {"FurTypes", nullptr},
    {"ShowManager", nullptr},
    {"ShowManagers", nullptr},
    {"CCwithheld", "Reserve CC"},
    {"GCCwithheld", "Reserve GCC"},
    {"Neuteredorspayed", "Neutered/Spayed"},
    {"Neuteringorspaying", "Neutering/Spaying"},
    {"ext", "vdb"},
    {"Animal", "Cavy"},
    {"Animals", "Cavies"},
    {"Aanimal", "A cavy"},
    {"Child", "Pup"},
    {"Children", "Pups"},
    {"Achild", "A pup"},
    {"BrandMark", "Ear #"},
    {"MaleAnimal", "Boar"},
    {"MaleAnimalLetter", "B"},
    {"MaleAnimals", "Boars"},
    {"MaleAnimalsLetter", "B"},
    {"FemaleAnimal", "Sow"},
    {"FemaleAnimalLetter", "S"},
    {"FemaleAnimals", "Sows"},
    {"FemaleAnimalsLetter", "S"},
    {"Cattery", "Caviary"},
    {"Catteries", "Caviaries"},
    {"AccountingRecord", nullptr},
    {"AccountingRecords", nullptr},
    {"Active", nullptr},
    {"Actual", nullptr},
    {"AnimalTitle", "Title"},
    {"AnimalTitles", "Titles"},
    {"AnimalTitleCompact", "Title"},
    {"AnimalTitlesCompact", "Titles"},
    {"AdditionalTitles", "Additional ~AnimalTitles~"},
    {"AdditionalBreeder", nullptr},
    {"AdditionalBreeders", "Additional Breeder(s)"},
    {"AdditionalOwner", nullptr},
    {"AdditionalOwners", "Additional Owner(s)"},
    {"Address", nullptr},
    {"All", nullptr},
    {"Allele", nullptr},
    {"Alleles", nullptr},
    {"AllAncestors", nullptr},
    {"AllGenotypes", nullptr},
    {"Alternate", "Alternative"},
    {"ShortAlternate", "Alt."},
    {"Alternative", nullptr},
    {"ShortAlternative", "Alt."},
    {"Amount", nullptr},
    {"Ancestor", nullptr},
    {"Ancestors", nullptr},
    {"AncestorsAnalysis", nullptr},
    {"ancestorsfound", "ancestors found"},
    {"Appointment", nullptr},
    {"Appointments", nullptr},
    {"AscendingOrder", nullptr},
    {"Assumed", nullptr},
    {"Attributes", nullptr},
    {"Autodelete", nullptr},
    {"Average", nullptr},
    {"Award", nullptr},
    {"Awards", nullptr},
    {"Away", nullptr},
    {"Background", nullptr},
    {"Balance", nullptr},
    {"BasedOn", nullptr},
    {"BirthingAssistance", nullptr},
    {"Best", nullptr},
    {"BestInShow", nullptr},
    {"BIS", nullptr},
    {"BestOfBreed", "Best Of ~Breed~"},
    {"BOB", nullptr},
    {"ReserveBestInShow", nullptr},
    {"RBIS", nullptr},
    {"ReserveBestOfBreed", "Reserve Best Of ~Breed~"},
    {"RBOB", nullptr},
    {"BloodPercent", "Blood"},
    {"BloodType", nullptr},
    {"Body", nullptr},
    {"BoughtAnimalsFromThem", "Bought ~Children~/~Animals~ From Them"},
    {"BoughtAnimalsFromYou", "Bought ~Children~/~Animals~ From You"},
    {"BoughtFrom", nullptr},
    {"BoughtOn", nullptr},
    {"Both", nullptr},
    {"Bred", nullptr},
    {"BredBy", nullptr},
    {"Breeder", nullptr},
    {"Breeders", nullptr},
    {"BreederOrBreeders", "Breeder(s)"},
    {"CarriedTraits", nullptr},
    {"Carrying", nullptr},
    {"Carries", nullptr},
    {"Carried", nullptr},
    {"Category", nullptr},
    {"CauseOfDeath", nullptr},
    {"CC", nullptr},
    {"Certificate", nullptr},
    {"Class", nullptr},
    {"closestas", "closest as"},
    {"ClosestAncestor", nullptr},
    {"ClosestDescendant", nullptr},
    {"ClosestGeneration", "Closest Gen"},
    {"ClosingDate", nullptr},
    {"ClubSecretary", nullptr},
    {"CoatColour", "~Colour~"},
    {"CoatColours", "~Colours~"},
    {"CoatPattern", "Pattern"},
    {"CoatPatterns", "Patterns"},
    {"Code", nullptr},
    {"Common", nullptr},
    {"CommonAncestors", nullptr},
    {"Compact", nullptr},
    {"Computed", nullptr},
    {"Contact", nullptr},
    {"Costs", nullptr},
    {"Count", nullptr},
    {"Country", nullptr},
    {"Country_Israel", nullptr},
    {"Country_Japan", nullptr},
    {"Country_Mexico", nullptr},
    {"Country_NewZealand", nullptr},
    {"Country_Canada", nullptr},
    {"Country_Australia", nullptr},
    {"Country_Austria", nullptr},
    {"Country_Belgium", nullptr},
    {"Country_CzechRepublic", nullptr},
    {"Country_Denmark", nullptr},
    {"Country_Finland", nullptr},
    {"Country_France", nullptr},
    {"Country_Germany", nullptr},
    {"Country_Greece", nullptr},
    {"Country_Hungary", nullptr},
    {"Country_Ireland", nullptr},
    {"Country_Italy", nullptr},
    {"Country_Luxembourg", nullptr},
    {"Country_Malta", nullptr},
    {"Country_Netherlands", nullptr},
    {"Country_Norway", nullptr},
    {"Country_Poland", nullptr},
    {"Country_Portugal", nullptr},
    {"Country_Romania", nullptr},
    {"Country_Spain", nullptr},
    {"Country_Sweden", nullptr},
    {"Country_Switzerland", nullptr},
    {"Country_Turkey", nullptr},
    {"Country_UnitedKingdom", nullptr},
    {"Country_Russia", nullptr},
    {"Country_SouthAfrica", nullptr},
    {"Country_UnitedStates", nullptr},
    {"AdditionalCountries", "-"},
    {"Created", nullptr},
    {"CreatedAt", nullptr},
    {"CreatedOn", nullptr},
    {"TaxCode", "Code"},
    {"Date", nullptr},
    {"TaxInvoiceDate", "Date and Tax Point"},
    {"DateEntered", nullptr},
    {"DateGiven", nullptr},
    {"DateOfDeath", nullptr},
    {"Deduplicated", nullptr},
    {"Default", nullptr},
    {"Disease", nullptr},
    {"Diseases", nullptr},
    {"DOD", nullptr},
    {"DateOfVisit", nullptr},
    {"DatePaid", nullptr},
    {"DateReceived", nullptr},
    {"DescendingOrder", nullptr},
    {"Descendant", nullptr},
    {"Descendants", nullptr},
    {"DescendantsAnalysis", nullptr},
    {"DescendantsListing", nullptr},
    {"Description", nullptr},
    {"NumberDiedInNesting", "Died In Nesting"},
    {"Diet", nullptr},
    {"Division", nullptr},
    {"DNAProfile", "DNA Profile"},
    {"EarType", nullptr},
    {"EarTypes", nullptr},
    {"DueDate", nullptr},
    {"Either", nullptr},
    {"Email", nullptr},
    {"Employee", nullptr},
    {"EndDate", nullptr},
    {"Entered", nullptr},
    {"Entire", nullptr},
    {"EntireLetter", "E"},
    {"EntryFee", nullptr},
    {"Estimate", nullptr},
    {"Estimated", nullptr},
    {"Expected", nullptr},
    {"Expense", nullptr},
    {"ShortExpense", "Exp."},
    {"ExportedTo", nullptr},
    {"EyeColour", "Eye ~Colour~"},
    {"EyeColours", "Eye ~Colours~"},
    {"Faults", nullptr},
    {"Fax", nullptr},
    {"Fee", nullptr},
    {"Female", nullptr},
    {"Females", nullptr},
    {"FemaleLetter", "F"},
    {"FemalesLetter", "F"},
    {"Filename", nullptr},
    {"First", nullptr},
    {"For", nullptr},
    {"ForBreeding", nullptr},
    {"Format", nullptr},
    {"Found", nullptr},
    {"Frequency", nullptr},
    {"Frequencies", nullptr},
    {"Full", nullptr},
    {"FullName", nullptr},
    {"FullAnimalTitle", "Full ~AnimalTitle~"},
    {"FullAnimalTitles", "Full ~AnimalTitles~"},
    {"FullAnimalTitleCompact", "Full ~AnimalTitle~"},
    {"FullAnimalTitlesCompact", "Full ~AnimalTitles~"},
    {"FullTitledName", nullptr},
    {"FullTitledNames", nullptr},
    {"GCC", nullptr},
    {"GenderAsAnAncestor", nullptr},
    {"Gene", nullptr},
    {"Genes", nullptr},
    {"GeneInheritanceProbabilities", nullptr},
    {"GeneProbabilityAnalysis", nullptr},
    {"Generation", nullptr},
    {"ShortGeneration", "Gen"},
    {"VeryShortGeneration", "G"},
    {"Generations", nullptr},
    {"ShortGenerations", "Gens"},
    {"VeryShortGenerations", "G's"},
    {"generationswerefull", "generations were full"},
    {"Genotype", nullptr},
    {"Genotypes", nullptr},
    {"GenotypesWithAssociatedPhenotypes", nullptr},
    {"Gross", nullptr},
    {"Group", nullptr},
    {"Half", nullptr},
    {"HealthNotes", nullptr},
    {"Heterozygous", nullptr},
    {"HighlightStyle", nullptr},
    {"HighlightStyle_Concise", "Style"},
    {"History", nullptr},
    {"Homozygous", nullptr},
    {"HomPercent", "Hom"},
    {"Homozygosity", nullptr},
    {"ImportedFrom", nullptr},
    {"InRespectOf", nullptr},
    {"Inbreeding", nullptr},
    {"InbreedingCoefficient", nullptr},
    {"ShortInbreedingCoefficient", "Inbreeding"},
    {"InbreedingLock", nullptr},
    {"InbreedPercent", "Inbreed"},
    {"IncludeInRegDocs", "Include In Reg. Docs"},
    {"Income", nullptr},
    {"ShortIncome", "Inc."},
    {"Initials", nullptr},
    {"Intermediate", nullptr},
    {"Interval", nullptr},
    {"Invoice", nullptr},
    {"InvoiceNumber", nullptr},
    {"Judge", nullptr},
    {"JudgesComments", nullptr},
    {"NumberLive", "Live"},
    {"Legs", nullptr},
    {"LastUpdated", "Record Last Updated"},
    {"LastUpdatedAt", "Record Last Updated At"},
    {"LastUpdatedOn", "Record Last Updated On"},
    {"RuzaridaveInfo", nullptr},
    {"LitterPedigree", nullptr},
    {"Location", nullptr},
    {"LossOfHeterozygosity", nullptr},
    {"ShortLossOfHeterozygosity", "Loss Of Heterozygosity"},
    {"Male", nullptr},
    {"Males", nullptr},
    {"MaleLetter", "M"},
    {"MalesLetter", "M"},
    {"MatingPredictions", nullptr},
    {"Mating", nullptr},
    {"Matings", nullptr},
    {"MatingDates", "Mating Date(s)"},
    {"Media", nullptr},
    {"Merit", nullptr},
    {"Member", nullptr},
    {"Miscellaneous", nullptr},
    {"ShortMiscellaneous", "Misc."},
    {"Months", "January,February,March,April,May,June,July,August,September,October,November,December"},
    {"MonthsAbbrev", "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"},
    {"mostdistantancestorfoundat", "most distant ancestor found at"},
    {"Multiple", nullptr},
    {"Name", nullptr},
    {"NestingPeriod", nullptr},
    {"Net", nullptr},
    {"Neuter", nullptr},
    {"NeuterLetter", "N"},
    {"ShortNumber", "No."},
    {"None", nullptr},
    {"NonStandard", "Non-Standard"},
    {"Notes", nullptr},
    {"notgiven", "not given"},
    {"Num", nullptr},
    {"TaxNumber", "Number"},
    {"Number", nullptr},
    {"Occurrence", nullptr},
    {"Occurrences", nullptr},
    {"Of", nullptr},
    {"Offspring", nullptr},
    {"Offspringexpected", "~Children~ may be expected on or about"},
    {"Offspringreadyforsale", "~Children~ will be ready for sale from"},
    {"Other", nullptr},
    {"Owned", nullptr},
    {"OwnedBy", nullptr},
    {"Owner", nullptr},
    {"Owners", nullptr},
    {"OwnerOrOwners", "Owner(s)"},
    {"Paid", nullptr},
    {"PaidOn", nullptr},
    {"Payee", nullptr},
    {"Pedigree", nullptr},
    {"PedigreeCertification", "I certify that this pedigree is correct to the best of my knowledge"},
    {"Permutations", nullptr},
    {"PetName", nullptr},
    {"PetShop", nullptr},
    {"Phenotype", nullptr},
    {"Phenotypes", nullptr},
    {"PhenotypesWithCarriedTraits", nullptr},
    {"Phone", nullptr},
    {"Picture", nullptr},
    {"Placing", nullptr},
    {"Pleaseadviseresults", "Please advise results in due course"},
    {"Polygene", nullptr},
    {"Polygenes", nullptr},
    {"Polygenic", nullptr},
    {"PolygenicFamilialAnalysis", nullptr},
    {"Present", nullptr},
    {"Price", nullptr},
    {"PrizeMoney", nullptr},
    {"Probability", nullptr},
    {"PurchaseOf", nullptr},
    {"PurchasePrice", nullptr},
    {"Range", nullptr},
    {"RateOfInbreeding", nullptr},
    {"ShortRateOfInbreeding", "Rate Of Inbreeding"},
    {"Reserve", nullptr},
    {"TaxRate", "Rate"},
    {"Record", nullptr},
    {"ReadyAfter", nullptr},
    {"ReadyBy", nullptr},
    {"ReasonForCosts", nullptr},
    {"Receipt", nullptr},
    {"ReceivedFrom", nullptr},
    {"Referee", nullptr},
    {"Repeat", nullptr},
    {"RepeatPeriod", nullptr},
    {"RegisteringBody", nullptr},
    {"ShortRegisteringBody", "Reg. Body"},
    {"Registration", nullptr},
    {"ShortRegistration", "Reg."},
    {"RegistrationDate", nullptr},
    {"ShortRegistrationDate", "Reg. Date"},
    {"RegistrationNo", "Registration No."},
    {"ShortRegistrationNo", "Reg. #"},
    {"RelationshipCoefficient", nullptr},
    {"ShortRelationshipCoefficient", "RC"},
    {"Reminder", nullptr},
    {"Result", nullptr},
    {"ReversePedigree", nullptr},
    {"SaleEnquiry", nullptr},
    {"SaleOf", nullptr},
    {"SalePrice", nullptr},
    {"Sex", nullptr},
    {"SexLinkPercent", "Sex Link"},
    {"Sibling", nullptr},
    {"Siblings", nullptr},
    {"Side", nullptr},
    {"ShortTitledName", "Titled Name"},
    {"Show", nullptr},
    {"ShowMissingAncestorsAs", nullptr},
    {"ShowOrganisingBody", "Show ~Organising~ Body"},
    {"ShowKind", "Kind of Show"},
    {"Shown", nullptr},
    {"ShowRecord", nullptr},
    {"ShowRecords", nullptr},
    {"ShowStatus", nullptr},
    {"Signed", nullptr},
    {"SoldOn", nullptr},
    {"SoldTo", nullptr},
    {"SortedBy", nullptr},
    {"Source", nullptr},
    {"Sponsor", nullptr},
    {"StartDate", nullptr},
    {"Status", nullptr},
    {"NumberStillborn", "Stillborn"},
    {"Standard", nullptr},
    {"StudEnquiry", nullptr},
    {"StudFee", nullptr},
    {"StudOwner", nullptr},
    {"Suffix", nullptr},
    {"Summary", nullptr},
    {"Supplier", nullptr},
    {"Supreme", nullptr},
    {"SurvivingFemales", nullptr},
    {"SurvivingMales", nullptr},
    {"Tag", nullptr},
    {"TailType", nullptr},
    {"TailTypes", nullptr},
    {"Task", nullptr},
    {"Tasks", nullptr},
    {"Temperament", nullptr},
    {"TheoreticalMaximum", nullptr},
    {"Time", nullptr},
    {"TimeEntered", nullptr},
    {"ContactTitle", "Title"},
    {"ContactTitles", "Titles"},
    {"TitledName", nullptr},
    {"To", nullptr},
    {"TotalDue", nullptr},
    {"TrialMating", nullptr},
    {"TrialMatings", nullptr},
    {"TrialMatingPedigree", nullptr},
    {"Type", nullptr},
    {"Unique", nullptr},
    {"Unknown", nullptr},
    {"Updated", nullptr},
    {"UsedTheirStuds", "Used Their Stud(s)"},
    {"UsedYourStuds", "Used Your Stud(s)"},
    {"User", nullptr},
    {"UserDefined", nullptr},
    {"UsualVet", nullptr},
    {"Vaccination", nullptr},
    {"VaccinationRecord", nullptr},
    {"VaccinationRecords", nullptr},
    {"VaccinationSummary", nullptr},
    {"ShortVaccinationSummary", "Vacc. Summary"},
    {"VaccineBatchNos", "Batch No's"},
    {"VaccineBrand", nullptr},
    {"VaccineType", "Type"},
    {"Vet", nullptr},
    {"VetRecord", nullptr},
    {"VetRecords", nullptr},
    {"WasMatedTo", nullptr},
    {"Web", nullptr},
    {"WebSite", "Website"},
    {"Weekdays", "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
    {"WeekdaysAbbrev", "Sun,Mon,Tue,Wed,Thu,Fri,Sat"},
    {"Where", nullptr},
    {"Wins", nullptr},
    {"Gen0Names", nullptr},
    {"Gen1Names", nullptr},
    {"Gen2Names", nullptr},
    {"Gen3Names", nullptr},
    {"Gen4Names", nullptr},
    {"Gen5Names", nullptr},
    {"Gen6Names", nullptr},
    {"Gen7Names", nullptr},
};

// The order here becomes the order of the editable list, since LoadDefaultTerminology walks this
// array and appends a row for each key. A key needs a text before that walk starts. It comes from
// the default table or, for Colour, Colours, Forename, Forenames, Mobile, Organisation,
// Organisations, Surname and Surnames, from the spelling terms, so RegisterSpellingTerms has to
// run before LoadDefaultTerminology. A default term left out here, such as Cage, is neither read
// from nor written to the settings store by the functions below.
const char* const kEditableTermKeys[] = {
    "Animal",
    "Animals",
    "Aanimal",
    "Child",
    "Children",
    "Achild",
    "Father",
    "Fathers",
    "OfTheFather",
    "Mother",
    "Mothers",
    "OfTheMother",
    "MaleAnimal",
    "MaleAnimalLetter",
    "MaleAnimals",
    "MaleAnimalsLetter",
    "FemaleAnimal",
    "FemaleAnimalLetter",
    "FemaleAnimals",
    "FemaleAnimalsLetter",
    "Neuter",
    "NeuterLetter",
    "Entire",
    "EntireLetter",
    "Litter",
    "GestationPeriod",
    "Birth",
    "DateOfBirth",
    "DOB",
    "Born",
    "Breed",
    "Breeds",
    "FullBreed",
    "FullBreedCompact",
    "ShortBreed",
    "ShortBreedCompact",
    "BreedGroup",
    "ShortBreedGroup",
    "FullBreedWithoutBreedGroup",
    "FullBreedWithoutBreedGroupCompact",
    "Tattoo",
    "Weight",
    "BrandMark",
    "FurType",
    "FurTypes",
    "Points",
    "ShowManager",
    "ShowManagers",
    "CCwithheld",
    "GCCwithheld",
    "Cattery",
    "Catteries",
    "Country_Mexico",
    "Country_NewZealand",
    "Country_Canada",
    "Country_Australia",
    "Country_Austria",
    "Country_Belgium",
    "Country_CzechRepublic",
    "Country_Denmark",
    "Country_Finland",
    "Country_France",
    "Country_Germany",
    "Country_Greece",
    "Country_Hungary",
    "Country_Ireland",
    "Country_Italy",
    "Country_Luxembourg",
    "Country_Malta",
    "Country_Netherlands",
    "Country_Norway",
    "Country_Poland",
    "Country_Portugal",
    "Country_Romania",
    "Country_Spain",
    "Country_Sweden",
    "Country_Switzerland",
    "Country_Turkey",
    "Country_UnitedKingdom",
    "Country_Russia",
    "Country_SouthAfrica",
    "Country_UnitedStates",
    "AdditionalCountries",
    "AccountingRecord",
    "AccountingRecords",
    "Active",
    "Actual",
    "AdditionalTitles",
    "AdditionalBreeder",
    "AdditionalBreeders",
    "AdditionalOwner",
    "AdditionalOwners",
    "Address",
    "All",
    "Allele",
    "Alleles",
    "AllAncestors",
    "AllGenotypes",
    "Alternative",
    "ShortAlternative",
    "Amount",
    "Ancestor",
    "Ancestors",
    "AncestorsAnalysis",
    "ancestorsfound",
    "Appointment",
    "Appointments",
    "AscendingOrder",
    "DescendingOrder",
    "Assumed",
    "Attributes",
    "Autodelete",
    "Average",
    "Award",
    "Awards",
    "Away",
    "Background",
    "Balance",
    "BasedOn",
    "BirthingAssistance",
    "Best",
    "BestInShow",
    "BIS",
    "BestOfBreed",
    "BOB",
    "ReserveBestInShow",
    "RBIS",
    "ReserveBestOfBreed",
    "RBOB",
    "BloodPercent",
    "BloodType",
    "Body",
    "BoughtAnimalsFromThem",
    "BoughtAnimalsFromYou",
    "BoughtFrom",
    "BoughtOn",
    "Both",
    "Bred",
    "BredBy",
    "Breeder",
    "Breeders",
    "BreederOrBreeders",
    "CarriedTraits",
    "Carrying",
    "Carries",
    "Carried",
    "Category",
    "CauseOfDeath",
    "CC",
    "Certificate",
    "Class",
    "closestas",
    "ClosestAncestor",
    "ClosestDescendant",
    "ClosestGeneration",
    "ClosingDate",
    "ClubSecretary",
    "Colour",
    "Colours",
    "CoatColour",
    "CoatColours",
    "CoatPattern",
    "CoatPatterns",
    "Code",
    "Common",
    "CommonAncestors",
    "Compact",
    "Computed",
    "Contact",
    "Costs",
    "Count",
    "Country",
    "Created",
    "CreatedAt",
    "CreatedOn",
    "TaxCode",
    "Date",
    "TaxInvoiceDate",
    "DateEntered",
    "DateGiven",
    "DateOfDeath",
    "Deduplicated",
    "DOD",
    "Done",
    "DateOfVisit",
    "DatePaid",
    "DateReceived",
    "Default",
    "Disease",
    "Diseases",
    "Descendant",
    "Descendants",
    "DescendantsAnalysis",
    "DescendantsListing",
    "Description",
    "NumberDiedInNesting",
    "Diet",
    "Division",
    "DueDate",
    "EarType",
    "EarTypes",
    "Either",
    "Email",
    "Employee",
    "EndDate",
    "Entered",
    "EntryFee",
    "Estimate",
    "Estimated",
    "Expected",
    "Expense",
    "ShortExpense",
    "ExportedTo",
    "EyeColour",
    "EyeColours",
    "Faults",
    "Fax",
    "Fee",
    "Female",
    "Females",
    "FemaleLetter",
    "FemalesLetter",
    "Filename",
    "First",
    "For",
    "ForBreeding",
    "Format",
    "Forename",
    "Forenames",
    "Found",
    "Frequency",
    "Frequencies",
    "Full",
    "FullName",
    "FullAnimalTitle",
    "FullAnimalTitles",
    "FullTitledName",
    "FullTitledNames",
    "GCC",
    "GenderAsAnAncestor",
    "Generation",
    "Gene",
    "Genes",
    "GeneInheritanceProbabilities",
    "GeneProbabilityAnalysis",
    "ShortGeneration",
    "VeryShortGeneration",
    "Generations",
    "ShortGenerations",
    "VeryShortGenerations",
    "generationswerefull",
    "Genotype",
    "Genotypes",
    "GenotypesWithAssociatedPhenotypes",
    "Gross",
    "Group",
    "Half",
    "HealthNotes",
    "Heterozygous",
    "HighlightStyle",
    "HighlightStyle_Concise",
    "History",
    "Homozygous",
    "HomPercent",
    "Homozygosity",
    "ImportedFrom",
    "InRespectOf",
    "Inbreeding",
    "InbreedingCoefficient",
    "ShortInbreedingCoefficient",
    "InbreedingLock",
    "InbreedPercent",
    "IncludeInRegDocs",
    "Income",
    "ShortIncome",
    "Initials",
    "Intermediate",
    "Interval",
    "Invoice",
    "InvoiceNumber",
    "Judge",
    "JudgesComments",
    "NumberLive",
    "Legs",
    "LastUpdated",
    "LastUpdatedOn",
    "LastUpdatedAt",
    "RuzaridaveInfo",
    "LitterPedigree",
    "Location",
    "Male",
    "Males",
    "MaleLetter",
    "MalesLetter",
    "Mating",
    "Matings",
    "MatingPredictions",
    "MatingDates",
    "Media",
    "Merit",
    "Member",
    "Miscellaneous",
    "ShortMiscellaneous",
    "Mobile",
    "Months",
    "MonthsAbbrev",
    "mostdistantancestorfoundat",
    "Multiple",
    "Name",
    "NestingPeriod",
    "Net",
    "ShortNumber",
    "None",
    "NonStandard",
    "Notes",
    "notgiven",
    "Num",
    "TaxNumber",
    "Number",
    "Occurrence",
    "Occurrences",
    "Of",
    "Offspring",
    "Offspringexpected",
    "Offspringreadyforsale",
    "Organisation",
    "Organisations",
    "Other",
    "Owned",
    "OwnedBy",
    "Owner",
    "Owners",
    "OwnerOrOwners",
    "Paid",
    "PaidOn",
    "Payee",
    "Pedigree",
    "PedigreeCertification",
    "Permutations",
    "PetName",
    "PetShop",
    "Phenotype",
    "Phenotypes",
    "PhenotypesWithCarriedTraits",
    "Phone",
    "Picture",
    "Placing",
    "Pleaseadviseresults",
    "Polygene",
    "Polygenes",
    "Polygenic",
    "PolygenicFamilialAnalysis",
    "Present",
    "Probability",
    "Price",
    "PrizeMoney",
    "PurchaseOf",
    "PurchasePrice",
    "Range",
    "Reserve",
    "TaxRate",
    "Record",
    "ReadyAfter",
    "ReadyBy",
    "ReasonForCosts",
    "Receipt",
    "ReceivedFrom",
    "Referee",
    "Repeat",
    "RepeatPeriod",
    "RegisteringBody",
    "ShortRegisteringBody",
    "Registration",
    "ShortRegistration",
    "RegistrationDate",
    "ShortRegistrationDate",
    "RegistrationNo",
    "ShortRegistrationNo",
    "RelationshipCoefficient",
    "ShortRelationshipCoefficient",
    "Reminder",
    "Result",
    "ReversePedigree",
    "SaleEnquiry",
    "SaleOf",
    "SalePrice",
    "Sex",
    "SexLinkPercent",
    "Sibling",
    "Siblings",
    "Side",
    "AnimalTitle",
    "AnimalTitles",
    "ShortTitledName",
    "Show",
    "ShowMissingAncestorsAs",
    "ShowOrganisingBody",
    "ShowKind",
    "Shown",
    "ShowRecord",
    "ShowRecords",
    "ShowStatus",
    "Signed",
    "SoldOn",
    "SoldTo",
    "SortedBy",
    "Source",
    "Sponsor",
    "Standard",
    "StartDate",
    "Status",
    "NumberStillborn",
    "StudEnquiry",
    "StudFee",
    "StudOwner",
    "Suffix",
    "Summary",
    "Supplier",
    "Supreme",
    "Surname",
    "Surnames",
    "SurvivingFemales",
    "SurvivingMales",
    "Tag",
    "TailType",
    "TailTypes",
    "Task",
    "Tasks",
    "Temperament",
    "TheoreticalMaximum",
    "Time",
    "TimeEntered",
    "ContactTitle",
    "ContactTitles",
    "TitledName",
    "To",
    "TotalDue",
    "TrialMating",
    "TrialMatings",
    "TrialMatingPedigree",
    "Type",
    "Unique",
    "Unknown",
    "Updated",
    "UsedTheirStuds",
    "UsedYourStuds",
    "User",
    "UserDefined",
    "UsualVet",
    "Vaccination",
    "VaccinationRecord",
    "VaccinationRecords",
    "VaccinationSummary",
    "ShortVaccinationSummary",
    "VaccineBatchNos",
    "VaccineBrand",
    "VaccineType",
    "Variety",
    "Vet",
    "VetRecord",
    "VetRecords",
    "WasMatedTo",
    "Web",
    "WebSite",
    "Weekdays",
    "WeekdaysAbbrev",
    "Where",
    "Wins",
    "Gen0Names",
    "Gen1Names",
    "Gen2Names",
    "Gen3Names",
    "Gen4Names",
    "Gen5Names",
    "Gen6Names",
    "Gen7Names",
};

// Labels for editable terms whose own text would not tell the rows apart: MaleAnimalLetter is just
// "B" by default, and Male and MaleAnimal need telling apart too. A key without a row here is
// labelled with its own text by RegisterEditableTerm. Labels may hold ~tokens~, which are expanded
// once while the list is built, so "~Neuter~ (single letter)" becomes "Neuter (single letter)".
const CTermRow kEditableTermLabels[] = {
    {"MaleAnimal", "Male ~animal~"},
    {"MaleAnimalLetter", "Male ~animal~ (single letter)"},
    {"MaleAnimals", "Male ~animals~"},
    {"MaleAnimalsLetter", "~MaleAnimals~ (single letter)"},
    {"FemaleAnimal", "Female ~animal~"},
    {"FemaleAnimalLetter", "Female ~animal~ (single letter)"},
    {"FemaleAnimals", "Female ~animals~"},
    {"FemaleAnimalsLetter", "~FemaleAnimals~ (single letter)"},
    {"NeuterLetter", "~Neuter~ (single letter)"},
    {"EntireLetter", "~Entire~ (single letter)"},
    {"DateOfBirth", "~DateOfBirth~ (long form)"},
    {"DOB", "~DateOfBirth~ (concise form)"},
    {"FullBreedCompact", "~FullBreed~ (concise variant)"},
    {"ShortBreed", "Abbrev. ~FullBreed~"},
    {"ShortBreedCompact", "Abbrev. ~FullBreed~ (concise variant)"},
    {"ShortBreedGroup", "Abbrev. ~BreedGroup~"},
    {"FullBreedWithoutBreedGroupCompact", "~FullBreedWithoutBreedGroupCompact~ (concise variant)"},
    {"AdditionalCountries", "Additional Countries"},
    {"Female", "Female sex"},
    {"Females", "Female sex (plural)"},
    {"FemaleLetter", "Female sex (single letter)"},
    {"FemalesLetter", "Female sex (single letter) (plural)"},
    {"Male", "Male sex"},
    {"Males", "Male sex (plural)"},
    {"MaleLetter", "Male sex (single letter)"},
    {"MalesLetter", "Male sex (single letter) (plural)"},
    {"Months", "Month names"},
    {"MonthsAbbrev", "Month names (concise form)"},
    {"Weekdays", "Days of the week"},
    {"WeekdaysAbbrev", "Days of the week (concise form)"},
    {"PedigreeCertification", "Pedigree certification"},
    {"Pleaseadviseresults", "Mating certificate advice"},
    {"Gen0Names", "Generation 0 ancestor/descendant names"},
    {"Gen1Names", "Generation 1 ancestor/descendant names"},
    {"Gen2Names", "Generation 2 ancestor/descendant names"},
    {"Gen3Names", "Generation 3 ancestor/descendant names"},
    {"Gen4Names", "Generation 4 ancestor/descendant names"},
    {"Gen5Names", "Generation 5 ancestor/descendant names"},
    {"Gen6Names", "Generation 6 ancestor/descendant names"},
    {"Gen7Names", "Generation 7 ancestor/descendant names"},
};

// Explanations for editable terms, searched before the generated country and generation comments,
// so a row added here for such a key would replace its generated text. A key with no row and no
// generated text gets an empty comment. Tokens are expanded while the list is built; a lower-case
// token such as ~aanimal~ relies on the term having been registered with case variants.
const CTermRow kEditableTermComments[] = {
    {"FullBreed", "The term that means the full form of ~aanimal~'s '~breed~'. The full form describes exactly what "
                  "sort of cavy it is."},
    {"FullBreedCompact",
     "A concise version of the full form of ~aanimal~'s '~breed~'. This may be the same as the non-concise version."},
    {"ShortBreed",
     "The term that means the abbreviated form of ~aanimal~'s '~breed~'. This may be the same as the full form."},
    {"ShortBreedCompact", "A concise version of the abbreviated form of ~aanimal~'s '~breed~'. This may be the same as "
                          "the non-concise version."},
    {"BreedGroup", "The term that means ~aanimal~'s '~breedgroup~'."},
    {"ShortBreedGroup",
     "The term that means an abbreviated form of ~aanimal~'s '~breedgroup~'. This may be the same as the full form."},
    {"FullBreedWithoutBreedGroup", "The term that means ~aanimal~'s '~breed~' but without the '~breedgroup~'."},
    {"FullBreedWithoutBreedGroupCompact", "A concise version of the term that means ~aanimal~'s '~breed~' but without "
                                          "the '~breedgroup~'. This may be the same as the non-concise version."},
    {"AdditionalCountries", "Additional country names"},
    {"ancestorsfound", "As in '4 ancestors found'"},
    {"Award", "As in show awards"},
    {"Awards", "As in show awards"},
    {"Away", "As in '5 generations away'"},
    {"Balance", "As in Gross Balance"},
    {"BasedOn", "As in Gross Balance"},
    {"BIS", "As in Best in Show"},
    {"BOB", "As in Best of ~Breed~"},
    {"BloodPercent", "As in Blood%"},
    {"Body", "As in Registering Body or ~Organising~ Body"},
    {"CC", "As in show award"},
    {"GCC", "As in show award"},
    {"Certificate", "As in show award or pedigree"},
    {"Class", "As in show class"},
    {"closestas", "As in closest generation"},
    {"ClosingDate", "As in closing date for a show"},
    {"TaxCode", "As in tax code"},
    {"DOD", "Concise form of Date of Death"},
    {"NumberDiedInNesting", "As in #Died In Nesting"},
    {"EndDate", "As in ending mating date"},
    {"Entered", "As in #entered in a show"},
    {"Format", "As in Address Format"},
    {"generationswerefull", "As in '10 generations were full'"},
    {"Gross", "As in Gross Amount"},
    {"Half", "As in 'half sibling'"},
    {"HighlightStyle_Concise", "Concise form of HighlightStyle"},
    {"HomPercent", "As in Hom%"},
    {"InbreedPercent", "As in Inbreed%"},
    {"Initials", "As in ~Forenames~/Initials"},
    {"NumberLive", "As in #live born"},
    {"Location", "E.g. as in Show Location"},
    {"Media", "As in 'is this contact a media person'"},
    {"Mobile", "As in mobile/cell phone"},
    {"Months", "The full names of the 12 months, separated by commas"},
    {"MonthsAbbrev", "Abbreviated names of the 12 months, separated by commas"},
    {"mostdistantancestorfoundat", "As in 'most distant ancestor found at 6 generations'"},
    {"Multiple", "As in Multiple Best In Show"},
    {"Net", "As in Net Amount"},
    {"notgiven", "As in 'Picture 1 not given'"},
    {"Num", "As in invoice number"},
    {"TaxNumber", "As in VAT number"},
    {"PedigreeCertification", "This is the text that is displayed beneath a pedigree to where the breeder signs to "
                              "certify the pedigree is true."},
    {"Placing", "As in show result"},
    {"Pleaseadviseresults", "This is the text that is displayed on a mating certificate to request that the results of "
                            "the mating are reported back to the stud owmer."},
    {"Reserve", "As in reserve CC"},
    {"TaxRate", "As in tax rate"},
    {"SaleEnquiry", "As in '~Child~/~Animal~ Sale Enquiry'"},
    {"SexLinkPercent", "As in Sex Link%"},
    {"Side", "As in Sire Side"},
    {"Shown", "As in #shown in a class at a show"},
    {"StartDate", "As in starting mating date"},
    {"Status", "As in ~Neuter~, ~Entire~"},
    {"NumberStillborn", "As in #Stillborn"},
    {"Supreme", "As in Supreme Best In Show"},
    {"Tag", "As used in mating records"},
    {"ContactTitle", "As in contact title e.g. Mr"},
    {"ContactTitles", "Plural form of contact title"},
    {"Type", "E.g. as in Class Type"},
    {"UsedTheirStuds", "As in 'Have (you) Used Their Stud(s)?'"},
    {"UsedYourStuds", "As in 'Has Used Your Stud(s)?'"},
    {"Weekdays", "The seven days of the week starting with Sunday, separated by commas."},
    {"WeekdaysAbbrev", "Abbreviated form of the seven days of the week starting with Sunday, separated by commas."},
};

// British token, American text, in registration order.
const CTermRow kSpellingTerms[] = {
    {"Authorise", "Authorize"},
    {"Authorised", "Authorized"},
    {"Unauthorised", "Unauthorized"},
    {"Licence", "License"},
    {"Licenced", "Licensed"},
    {"Licences", "Licenses"},
    {"Licencing", "Licensing"},
    {"Centre", "Center"},
    {"Colour", "Color"},
    {"Colours", "Colors"},
    {"Colouring", "Coloring"},
    {"Coloured", "Colored"},
    {"Favourite", "Favorite"},
    {"Favour", "Favor"},
    {"Optimise", "Optimize"},
    {"Optimised", "Optimized"},
    {"Optimisation", "Optimization"},
    {"Organise", "Organize"},
    {"Organised", "Organized"},
    {"Organising", "Organizing"},
    {"Organisations", "Organizations"},
    {"Organisation", "Organization"},
    {"Prioritise", "Prioritize"},
    {"Prioritised", "Prioritized"},
    {"Initialise", "Initialize"},
    {"Initialises", "Initializes"},
    {"Initialised", "Initialized"},
    {"Initialising", "Initializing"},
    {"Customise", "Customize"},
    {"Customisable", "Customizable"},
    {"Customised", "Customized"},
    {"Customising", "Customizing"},
    {"Customisations", "Customizations"},
    {"Customisation", "Customization"},
    {"Recognise", "Recognize"},
    {"Recognises", "Recognizes"},
    {"Recognised", "Recognized"},
    {"Recognising", "Recognizing"},
    {"Grey", "Gray"},
    {"Greyed", "Grayed"},
    {"Greying", "Graying"},
    {"Surname", "Last Name"},
    {"Surnames", "Last Names"},
    {"Forename", "First Name"},
    {"Forenames", "First Names"},
    {"Categorise", "Categorize"},
    {"Categorises", "Categorizes"},
    {"Categorised", "Categorized"},
    {"Categorising", "Categorizing"},
    {"Cheque", "Check"},
    {"Cheques", "Checks"},
    {"Catalogue", "Catalog"},
    {"Catalogues", "Catalogs"},
    {"Realise", "Realize"},
    {"Realised", "Realized"},
    {"Categorised", "Categorized"},
    {"Advertise", "Advertize"},
    {"Advertised", "Advertized"},
    {"Mobile", "Cellphone"},
};

// Editable rows registered without case variants and without the Title Case note; the
// "Country_" rows join them by their prefix.
const char* const kNoCaseVariantKeys[] = {
    "AdditionalCountries",
    "ancestorsfound",
    "closestas",
    "generationswerefull",
    "mostdistantancestorfoundat",
    "notgiven",
    "Offspringexpected",
    "Offspringreadyforsale",
    "PedigreeCertification",
    "Pleaseadviseresults",
    "Gen0Names",
    "Gen1Names",
    "Gen2Names",
    "Gen3Names",
    "Gen4Names",
    "Gen5Names",
    "Gen6Names",
    "Gen7Names",
};

// The underscore is part of the test. The plain key "Country" does not match, so it stays an
// ordinary term with case variants, while "Country_France" is handled as a country name.
constexpr const char* kCountryPrefix = "Country_";

// Linear search with an exact, case-sensitive match; the first matching row wins. The caller
// passes the row count because the array arrives as a bare pointer.
const char* FindRowText(const CTermRow* rows, size_t count, const char* key)
{
    for (size_t i = 0; i < count; ++i)
        if (strcmp(rows[i].key, key) == 0)
            return rows[i].text;
    // Null means no such row. It would also be the answer for a row whose text is null, so this
    // search cannot tell the two apart and suits the label and comment tables, where no text is
    // null.
    return nullptr;
}

// "GenNNames" -> N, else -1.
int GenerationRow(const char* key)
{
    // The tests must stay in this order: key[3] is read only once three characters have matched,
    // and key + 4 only once key[3] is a digit, so a short key is never read past its end.
    // "Gen3Names" gives 3; "Gene" and "GenderAsAnAncestor" fail at the digit. There is room for
    // one digit only: with "Gen10Names" the rest would be "0Names", which does not match.
    if (strncmp(key, "Gen", 3) == 0 && isdigit((unsigned char)key[3]) && strcmp(key + 4, "Names") == 0)
        return key[3] - '0';
    // Zero is a real generation, so callers have to compare with 0 and not test the result for
    // truth.
    return -1;
}

// The 24 names of a generation: parent, sire, dam, child, son and daughter, each as short
// singular, full singular, short plural and full plural.
CString GenerationNames(int n)
{
    // The order of the six pairs is the order of the groups in the finished text, the three
    // ancestor groups before the three descendant groups. A term holds only the joined text, with
    // nothing to mark a group but its position, so moving a pair changes what each place in the
    // list means.
    static const char* const words[6][2] = {{"Parent", "Parents"}, {"Sire", "Sires"}, {"Dam", "Dams"},
                                            {"Child", "Children"}, {"Son", "Sons"},   {"Daughter", "Daughters"}};
    // Both prefixes stay empty for generation 0, where the short and the full form are the same
    // word: the text starts "Parent,Parent,Parents,Parents".
    CString shortPrefix, fullPrefix;
    if (n > 0) {
        // One G for each generation: n = 1 gives "G-" and n = 3 gives "GGG-", so the short forms
        // are "G-Parent" and "GGG-Parent".
        for (int i = 0; i < n; ++i)
            shortPrefix += 'G';
        shortPrefix += '-';
        // Starts at 1 because "Grand" already stands for the first step. n = 1 adds no "Great "
        // and gives "Grand"; n = 3 adds two and gives "Great Great Grand".
        for (int i = 1; i < n; ++i)
            fullPrefix += "Great ";
        fullPrefix += "Grand";
    }
    CStringArray names;
    for (const auto& w : words)
        for (int plural = 0; plural < 2; ++plural) {
            CString word = w[plural];
            names.Add(shortPrefix + word);
            // The word is lower-cased because it is joined to "Grand" without a blank: "Grand" and
            // "Parent" become "Grandparent". Generation 0 has no prefix, so its word keeps the
            // capital.
            names.Add(n > 0 ? fullPrefix + ToLowerText(word) : word);
        }
    // None of the words or prefixes contains a comma, so the text splits back into exactly 6 x 2 x
    // 2 = 24 names. For n = 1 it begins "G-Parent,Grandparent,G-Parents,Grandparents,G-Sire".
    return JoinStrings(names, ",");
}

// A key's own words: a blank wherever a lower-case letter meets an upper-case one
// ("AccountingRecord" -> "Accounting Record"); for "Country_" keys the part after the prefix.
CString DerivedTermText(const char* key)
{
    // Generation keys have to be caught first. The splitting below would find no lower-case letter
    // next to an upper-case one in "Gen2Names" and would return the key itself.
    const int gen = GenerationRow(key);
    if (gen >= 0)
        return GenerationNames(gen);
    const char* p = key;
    // Skips the prefix, so that "Country_NewZealand" is split from "NewZealand" on and gives "New
    // Zealand".
    if (strncmp(key, kCountryPrefix, strlen(kCountryPrefix)) == 0)
        p += strlen(kCountryPrefix);
    CString text;
    for (; *p; ++p) {
        // Only a lower-case letter followed by an upper-case one makes a break. "BestInShow"
        // becomes "Best In Show", and "DOB" stays whole. A run of capitals is not parted from the
        // word after it: "DNAProfile" would come out unchanged, which is why its row in the
        // default table spells out "DNA Profile". A new key of that shape needs its own text as
        // well.
        if (p[1] && islower((unsigned char)p[0]) && isupper((unsigned char)p[1])) {
            // Writes the lower-case letter and the blank; the upper-case letter is written by the
            // next pass, either as a plain character or as the start of another test.
            text += *p;
            text += ' ';
            continue;
        }
        text += *p;
    }
    return text;
}

// Decides how an editable term is registered. LoadDefaultTerminology uses the result at once and
// also stores it in the list, so that ApplyEditableTerms registers the term in the same way each
// time its text changes.
UINT EditableFlags(const char* key)
{
    // Country names are proper names and are registered in the one spelling they have. This covers
    // each "Country_" key, so a new country needs no entry in kNoCaseVariantKeys.
    if (strncmp(key, kCountryPrefix, strlen(kCountryPrefix)) == 0)
        return 0;
    for (const char* k : kNoCaseVariantKeys)
        if (strcmp(k, key) == 0)
            return 0;
    // The normal case. Other texts may then write the term in lower case, as the labels do with
    // ~animal~ for the key "Animal".
    return TERMFLAG_CASEVARIANTS;
}

// Tries three sources in turn: a row of the comment table, the sentence for countries, then the
// text for generation names. The result may still hold tokens, which the caller expands.
CString EditableComment(const char* key)
{
    if (const char* text = FindRowText(kEditableTermComments, std::size(kEditableTermComments), key))
        return text;
    if (strncmp(key, kCountryPrefix, strlen(kCountryPrefix)) == 0) {
        CString comment;
        // The name is made from the key and not from the term, so the comment goes on naming the
        // country in English when the term has been redefined: "Country_Spain" always yields
        // 'Spain'. The cast is needed because Format takes variable arguments and %s expects a
        // character pointer; the temporary string lives until the call has ended.
        comment.Format("The name of the country that is called '%s' in English", (LPCTSTR)DerivedTermText(key));
        return comment;
    }
    // The last source. A key that is not a generation row either, such as "Weight", gets an empty
    // comment.
    const int gen = GenerationRow(key);
    if (gen < 0)
        return CString();
    CString first;
    // Generations 0 and 1 have everyday names to quote as examples; from 2 on only the number is
    // given.
    if (gen == 0)
        first = "This specifies generation labels for generation 0 ancestors/descendants (i.e. parents/children).";
    else if (gen == 1)
        first = "This specifies names for generation 1 ancestors/descendants (i.e. grandparents/grandchildren).";
    else
        first.Format("This specifies names for generation %d ancestors/descendants.", gen);
    // The count of 24 in six groups of four repeats the shape built by GenerationNames. If that
    // list grows or shrinks, this text has to change with it.
    return first + " There should be 24 names separated by commas, comprising 6 groups of four names. The 6 groups "
                   "are names of, in order: ancestors of either sex, male ancestors, female ancestors, descendants "
                   "of either sex, male descendants, and finally female descendants. Within each group there are 4 "
                   "names: first is the full singular form, next comes the abbreviated singular form, followed by "
                   "the full and abbreviated plural forms.";
}

// Wraps a key as a token, so "Weight" becomes "~Weight~". Expanding that token is how the
// functions below read the text a term has at the moment.
CString Tilded(LPCTSTR key)
{
    CString s("~");
    s += key;
    s += '~';
    return s;
}

}  // namespace

// ==== Product identity, spelling and tax =======================================================

void SetProductIdentityTerms()
{
    // The three spellings are registered one by one, each with its own text, so the way a token is
    // written picks the text it gets.
    AddTerm("Config", "Radu");
    AddTerm("config", "radu");
    AddTerm("CONFIG", "RADU");
    // The maker's web domain; the program's web addresses are built from it.
    AddTerm("MakersDomain", "quorel.example", TRUE);
    // These two names are not among the editable keys. When "Animal" is redefined,
    // ApplyEditableTerms changes ~Animal~ but leaves ~FixedAnimal~ at "Cavy", so a text that must
    // not follow the user's wording should use the Fixed form.
    AddTerm("FixedAnimal", "Cavy", TRUE);
    AddTerm("FixedAnimals", "Cavies", TRUE);
    // The restart notice in ApplyDatabaseTerminology names the program through ~AppName~, so these
    // terms have to be registered before it can be shown.
    AddTerm("AppName", PRODUCT_NAME, TRUE);
    AddTerm("FullAppName", PRODUCT_TITLE, TRUE);
    AddTerm("AppDir", PRODUCT_FOLDER_NAME, TRUE);
}

// Must run before LoadDefaultTerminology: rows such as "Eye ~Colour~" and "Show ~Organising~ Body"
// are expanded there as they are registered, and some editable keys have no text except the one
// given here. The spelling and the name of the tax are separate choices, so American spelling may
// go with VAT and British spelling with Tax.
void RegisterSpellingTerms(BOOL bAmericanEnglish, BOOL bTaxIsVAT)
{
    for (const CTermRow& row : kSpellingTerms) {
        // These two read as American in both spellings.
        const bool alwaysAmerican = strcmp(row.key, "Licenced") == 0 || strcmp(row.key, "Licencing") == 0;
        // The key is always the British word, so texts use one token whatever the spelling.
        // ~Colour~ gives "Color" when bAmericanEnglish is set; otherwise the key serves as its own
        // text and gives "Colour". "Licence" follows the setting, but "Licenced" gives "Licensed"
        // either way.
        AddTerm(row.key, (bAmericanEnglish || alwaysAmerican) ? row.text : row.key, TRUE);
    }
    // Registered as two terms because the lower-case form cannot be derived: an abbreviation keeps
    // its capitals, so ~vat~ gives "VAT" when the tax is VAT, while the plain word becomes "tax".
    AddTerm("VAT", bTaxIsVAT ? "VAT" : "Tax");
    AddTerm("vat", bTaxIsVAT ? "VAT" : "tax");
}

// ==== The editable list and the defaults =====================================================

int CEditableTerms::Find(LPCTSTR key) const
{
    // Gives the index of the key, or a negative number when it is not an editable term. The index
    // is good for all five arrays and lasts until RemoveAll empties them.
    return FindStringInArray(keys, key, TRUE);
}

// The five arrays are parallel: entry i of each belongs to the same term. They have to be emptied
// together, or the next RegisterEditableTerm would append at different indices and pair a key with
// another term's value.
void CEditableTerms::RemoveAll()
{
    keys.RemoveAll();
    values.RemoveAll();
    labels.RemoveAll();
    comments.RemoveAll();
    flags.RemoveAll();
}

// The one list shared by all the functions below, created on the first call. Callers get a
// reference to the live list and no copy, so a value changed through it is what SaveTerminology
// and ApplyEditableTerms see next.
CEditableTerms& EditableTerms()
{
    static CEditableTerms terms;
    return terms;
}

// The built-in text of the terms as it was before any redefinition. LoadDefaultTerminology fills
// it from the complete term map, so it also holds terms that cannot be edited. SaveTerminology,
// CollectChangedTerms and ApplyDatabaseTerminology compare against it to find out what has been
// changed.
CNamedStringMap& DefaultTerms()
{
    static CNamedStringMap defaults(1031);
    return defaults;
}

// Returns FALSE for a null key without searching and without touching the text. It also finds
// nothing before LoadDefaultTerminology has run or after ResetTerminologyTables, and callers then
// treat each term as having no default.
BOOL LookupDefaultTerm(LPCTSTR key, CString& text)
{
    return key && DefaultTerms().Lookup(key, text);
}

// Appends one row to the editable list. The value is not passed in but read from the term map, so
// the term must have been added before this call. Nothing checks for a key that is already listed:
// registering it twice gives two rows, which is why the list is emptied before it is rebuilt.
void RegisterEditableTerm(LPCTSTR key, LPCTSTR label, LPCTSTR comment, UINT flags)
{
    CEditableTerms& terms = EditableTerms();
    const CString value = ExpandTerms(Tilded(key));
    // One entry goes into each array on every call, even when the label or comment is missing;
    // this is what keeps their indices in step.
    terms.keys.Add(key);
    terms.values.Add(value);
    // A null or empty label falls back to the term's text, so "Weight" is labelled "Weight". The
    // label is fixed at this point: if the value is later redefined as "Mass", the label still
    // says which term the row stands for.
    terms.labels.Add((label && *label) ? CString(label) : value);
    terms.comments.Add(comment ? comment : "");
    terms.flags.Add(flags);
}

// Carries the list's values into the term map, where ExpandTerms finds them. Changing a value in
// the list has no effect on texts until this has run. The defaults are left alone, so a redefined
// term still differs from its default afterwards. Texts that were built from a term are not built
// again: redefining "Breed" leaves "FullBreed" at its own stored value, by default "Full Breed
// Description".
void ApplyEditableTerms()
{
    const CEditableTerms& terms = EditableTerms();
    for (int i = 0; i < terms.GetCount(); ++i)
        AddTerm(terms.keys[i], terms.values[i], (terms.flags[i] & TERMFLAG_CASEVARIANTS) != 0);
    // This term is not in the editable list, so it is made again from the current wording, after
    // the loop has put that in place. If "GestationPeriod" is redefined as "Pregnancy", it becomes
    // "Pregnancy Description"; placed before the loop, it would still pick up the old text.
    AddTerm("GestationPeriodDescription", ExpandTerms("~GestationPeriod~") + " Description", TRUE);
}

// Builds everything in a fixed order: the built-in terms, the editable list, the stored
// redefinitions, the copy of the defaults, and finally the redefined texts. The spelling terms
// must be registered already. Calling it again rebuilds both the list and the defaults, which
// drops any change to the list that has not been saved.
void LoadDefaultTerminology(LPCTSTR lpszProgramFolder)
{
    // A null folder is registered as an empty text, so that ~InstDir~ is a known term in either
    // case.
    AddTerm("InstDir", lpszProgramFolder ? lpszProgramFolder : "");
    // Each text may use only the terms registered before it, and keeps the text it had then.
    for (const CTermRow& row : kDefaultTermTable) {
        // Only texts written in the table can hold tokens. "Bought ~Children~/~Animals~ From Them"
        // becomes "Bought Pups/Cavies From Them", which works because the rows for both words
        // stand higher up. A derived text comes from a key, and keys have no tildes, so it needs
        // no expanding.
        const CString text = row.text ? ExpandTerms(row.text) : DerivedTermText(row.key);
        // Some keys stand in the table twice and are registered twice, with the lower row last:
        // "Aanimal" is first "An animal" and then "A cavy". The order of such rows therefore
        // matters, and so does their place relative to the rows that use them.
        AddTerm(row.key, text, TRUE);
    }
    // Without this a second call would append a second row for each key.
    EditableTerms().RemoveAll();
    for (const char* key : kEditableTermKeys) {
        // Expanding the key's own token reads back the text just registered, whether it came from
        // the default table or from the spelling terms.
        const CString current = ExpandTerms(Tilded(key));
        const char* label = FindRowText(kEditableTermLabels, std::size(kEditableTermLabels), key);
        // Labels are expanded before the stored redefinitions are read, so they are built from the
        // wording registered so far and not from what the settings store holds. A missing label is
        // passed on as an empty string, which RegisterEditableTerm replaces with the value.
        const CString expandedLabel = label ? ExpandTerms(label) : CString();
        // Fills in the tokens of the comment: "~aanimal~'s '~breed~'" reads "a cavy's 'breed'"
        // with the built-in terms.
        const CString comment = ExpandTerms(EditableComment(key));
        const UINT flags = EditableFlags(key);
        // Registers the same text again, this time with the flags of the editable list, because
        // the table loop above asks for case variants on every row. It has to come before
        // RegisterEditableTerm, which reads the value back from the term map.
        AddTerm(key, current, (flags & TERMFLAG_CASEVARIANTS) != 0);
        RegisterEditableTerm(key, expandedLabel, comment, flags);
    }
    // Changes the values in the list only, so it needs the finished list but leaves the term map
    // as it is for the copy that follows.
    LoadTerminology();
    // The copy has to be taken here, before ApplyEditableTerms. At this point the term map still
    // holds the built-in texts, while the redefinitions wait in the list. Taken one step later, it
    // would hold the redefined texts as defaults; SaveTerminology would then find no difference
    // and delete them from the settings store.
    DefaultTerms().RemoveAll();
    CopyAllTerms(DefaultTerms());
    // Now the redefinitions reach the term map. With "Weight" stored as "Mass", ~Weight~ gives
    // "Mass" from here on, while LookupDefaultTerm still answers "Weight".
    ApplyEditableTerms();
}

// Empties the list and the defaults together, since each is compared with the other. The term map
// is not touched, so texts go on expanding with the last wording. A SaveTerminology call after
// this has no rows to walk and leaves the stored redefinitions as they are.
void ResetTerminologyTables()
{
    EditableTerms().RemoveAll();
    DefaultTerms().RemoveAll();
}

// ==== Where redefined terms are kept ===========================================================

void LoadTerminology()
{
    CRegKeyHolder key;
    // When the key cannot be opened, the list simply keeps the built-in values; this is not
    // reported.
    if (!OpenAppRegistryKey(key, "Terminology"))
        return;
    CEditableTerms& terms = EditableTerms();
    // The list decides what is read, not the store: a stored name that is no longer an editable
    // key is ignored.
    for (int i = 0; i < terms.GetCount(); ++i) {
        CString text;
        // Reads into a separate string, so a term with no stored value keeps the one it has. The
        // new text goes no further than the list; the caller has to run ApplyEditableTerms to put
        // it into use.
        if (key.GetKey().QueryString(terms.keys[i], text))
            terms.values[i] = text;
    }
}

// Stores only what differs from the built-in text. The defaults must be loaded first, because
// without them each term in the list would count as changed and be written. Nothing is returned,
// so a caller does not learn that the key could not be opened.
void SaveTerminology()
{
    CRegKeyHolder key;
    if (!OpenAppRegistryKey(key, "Terminology"))
        return;
    const CEditableTerms& terms = EditableTerms();
    for (int i = 0; i < terms.GetCount(); ++i) {
        CString def;
        // A term set back to its default has its stored value deleted, or the old redefinition
        // would return at the next start. Leaving defaults out also lets them follow the settings:
        // with American spelling "Color" is not stored for "Colour", so after a change to British
        // spelling the term reads "Colour". A key without a default is always written.
        if (LookupDefaultTerm(terms.keys[i], def) && def == terms.values[i])
            key.DeleteValue(terms.keys[i]);
        else
            key.WriteString(terms.keys[i], terms.values[i]);
    }
}

// Gathers the redefined terms as pairs of key and text, the same form that
// ApplyDatabaseTerminology takes. Whatever the map held before is dropped, and it comes back empty
// when no term has been changed.
void CollectChangedTerms(CMapStringToString& changed)
{
    changed.RemoveAll();
    const CEditableTerms& terms = EditableTerms();
    for (int i = 0; i < terms.GetCount(); ++i) {
        CString def;
        // The exact opposite of the test in SaveTerminology, so both agree on what counts as
        // changed. A term without a default is included, since nothing shows that its text is the
        // built-in one.
        if (!LookupDefaultTerm(terms.keys[i], def) || def != terms.values[i])
            changed.SetAt(terms.keys[i], terms.values[i]);
    }
}

// Offers the user the terms that came with a database. TRUE means at least one term was changed
// and saved. FALSE covers both a refusal and a map with nothing new in it, so the result alone
// does not tell whether a question was asked.
BOOL ApplyDatabaseTerminology(const CMapStringToString& stored)
{
    CEditableTerms& terms = EditableTerms();
    BOOL bChanged = FALSE;
    POSITION pos = stored.GetStartPosition();
    while (pos) {
        CString key, text;
        // Moves pos on to the next pair, so the continue statements below cannot get stuck on one
        // entry. An empty map gives a null start position and the loop is never entered.
        stored.GetNextAssoc(pos, key, text);
        CString def;
        const BOOL bHasDefault = LookupDefaultTerm(key, def);
        // A stored text equal to the default is no redefinition and must not undo the user's own.
        // If the user has "Mass" for "Weight" and the database holds plain "Weight", the user's
        // "Mass" stays.
        if (bHasDefault && def == text)
            continue;
        const int i = terms.Find(key);
        // Skips keys that are not editable and texts already in use. Opening the same database
        // again therefore asks nothing, as the accepted texts are in the list by then.
        if (i < 0 || terms.values[i] == text)
            continue;
        // Asks once, at the first real difference; bChanged is set after a yes, so the remaining
        // terms are taken without another question. The message shows the built-in text as the old
        // wording, even if the user has another one at present, and an empty text when there is no
        // default. A no can return at once, because no value has been altered before the first
        // answer.
        if (!bChanged &&
            !YesNoMsg(nullptr, 0,
                      "This database contains updated terminology - e.g. the term '%s' is redefined as '%s'.\n\n"
                      "Do you want to accept these terminology changes ?",
                      bHasDefault ? def : CString(), text))
            return FALSE;
        // Only the list is changed inside the loop; the term map and the settings store follow
        // once, after the last pair.
        terms.values[i] = text;
        bChanged = TRUE;
    }
    if (bChanged) {
        // Puts the accepted texts into use and then into the settings store. They become the
        // user's own terminology this way, and stay in force for other databases and after a
        // restart.
        ApplyEditableTerms();
        SaveTerminology();
        InfoMsg(nullptr, "Please note that some terminology changes will not take full effect until the next time you "
                         "restart ~AppName~.");
    }
    return bChanged;
}
