// Map of this file:
//   the table: one row per value, in load and save order
//   defaults that depend on the region and the program's folder
//   loading and saving with the settings store
//   a page's share of the values, and the restart messages
#include "foundation/Preferences.h"

#include "platform/base/Folders.h"
#include "platform/base/Settings.h"

#include "foundation/ColourText.h"
#include "foundation/CurrencyText.h"
#include "foundation/CustomColours.h"
#include "foundation/DateFormats.h"
#include "foundation/FormatPreferences.h"
#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"
#include "foundation/PackedArray.h"
#include "foundation/ProfileExchange.h"
#include "foundation/StringUtil.h"

#include <algorithm>
#include <cstring>

namespace {

// The kind decides which member pointer of a row is used and how the value is stored, compared and
// copied. kindField is an int like kindInt, but passes CheckPreferenceField instead of Clamp. A
// new kind needs a case in ExchangeRowWithStore, RowDiffers and CopyRow.
enum EPrefKind { kindInt, kindString, kindListed, kindColour, kindField, kindCustomColours };

using IntMember = int CPreferences::*;
using StringMember = CString CPreferences::*;
using ColourMember = COLORREF CPreferences::*;

// Describes one value by a pointer to member rather than an address, so the same row serves the
// program's values, the defaults and a page's copy. The one pointer that fits the kind is set;
// kindCustomColours sets none. The builders below fill the members by position, so the order of
// the first six must stay as it is.
struct CPrefRow {
    const char* name;
    EPrefKind kind;
    EPrefGroup group;
    IntMember pInt = nullptr;
    StringMember pString = nullptr;
    ColourMember pColour = nullptr;
    // A value brought into range whenever it moves (only the three that need it).
    bool clamped = false;
    // Both bounds are inclusive and are read only when clamped is true.
    int nMin = 0, nMax = 0;
    // The entries a listed text may take.
    const CStringArray& (*pfnAllowed)() = nullptr;
};

// The members left out keep their initialisers, so such a value is never clamped.
CPrefRow Int(const char* name, EPrefGroup group, IntMember p)
{
    return {name, kindInt, group, p};
}

CPrefRow Clamped(const char* name, EPrefGroup group, IntMember p, int nMin, int nMax)
{
    CPrefRow row{name, kindInt, group, p};
    // Clamp looks at this flag and not at the bounds; without it the given range would have no
    // effect.
    row.clamped = true;
    row.nMin = nMin;
    row.nMax = nMax;
    return row;
}

// For an int that holds a field number: a few separate values are allowed, which a minimum and
// maximum could not express.
CPrefRow Field(const char* name, EPrefGroup group, IntMember p)
{
    return {name, kindField, group, p};
}

CPrefRow Str(const char* name, EPrefGroup group, StringMember p)
{
    // The nullptr fills pInt, so that the text member lands in pString.
    return {name, kindString, group, nullptr, p};
}

// Takes the function and not its list, so building the table does not ask for any formats; the
// list is fetched when the row is exchanged with the store.
CPrefRow Listed(const char* name, EPrefGroup group, StringMember p, const CStringArray& (*pfnAllowed)())
{
    CPrefRow row{name, kindListed, group, nullptr, p};
    row.pfnAllowed = pfnAllowed;
    return row;
}

CPrefRow Colour(const char* name, EPrefGroup group, ColourMember p)
{
    // Two nullptrs skip pInt and pString to reach pColour.
    return {name, kindColour, group, nullptr, nullptr, p};
}

// Gives the offered patterns as a CStringArray, the type a listed row needs. The two lists are
// static, index 0 for positive and 1 for negative patterns, so the returned reference stays valid
// after the call.
const CStringArray& OfferedCurrencyPatterns(bool bNegative)
{
    static CStringArray lists[2];
    CStringArray& list = lists[bNegative ? 1 : 0];
    // Filled on the first call for each sign and reused afterwards; filling again without this
    // test would add every pattern twice.
    if (list.IsEmpty()) {
        const LPCTSTR* patterns = nullptr;
        const int n = GetOfferedCurrencyPatterns(bNegative, &patterns);
        for (int i = 0; i < n; ++i)
            list.Add(patterns[i]);
    }
    return list;
}

// pfnAllowed takes no argument, so each sign needs a function of its own.
const CStringArray& PositiveCurrencyPatterns()
{
    return OfferedCurrencyPatterns(false);
}

const CStringArray& NegativeCurrencyPatterns()
{
    return OfferedCurrencyPatterns(true);
}

using P = CPreferences;

// ==== The table ===============================================================================
const std::vector<CPrefRow>& Table()
{
    // Built on the first call and shared from then on. The order matters in one place:
    // AutoSaveMinutes must stand before AutoSaveAdjusted, because loading the second row inspects
    // and may change the minutes already read. Names must be unique, since each one is the key in
    // the store and GetPreferenceGroup stops at the first match.
    static const std::vector<CPrefRow> rows = {
        // Misc page, with the Rarely Changed Options.
        Int("UseAlternativePictureRendering", prefMiscPage, &P::m_nUseAlternativePictureRendering),
        Int("EnableAlphaBlending", prefMiscPage, &P::m_nEnableAlphaBlending),
        Int("BackupCount", prefMiscPage, &P::m_nBackupCount),
        Int("LoadLastFile", prefMiscPage, &P::m_nLoadLastFile),
        Int("DontPromptToSave", prefMiscPage, &P::m_nDontPromptToSave),
        Int("AutoSaveMinutes", prefMiscPage, &P::m_nAutoSaveMinutes),
        Int("AutoSaveAdjusted", prefNoPage, &P::m_nAutoSaveAdjusted),
        Int("CoalesceMultipleSpaces", prefMiscPage, &P::m_nCoalesceMultipleSpaces),
        Int("MaxCacheSize", prefMiscPage, &P::m_nMaxCacheSize),
        Int("MaintainHistoryField", prefMiscPage, &P::m_nMaintainHistoryField),
        Int("MinGenGap", prefMiscPage, &P::m_nMinGenGap),
        Int("MaxGenGap", prefMiscPage, &P::m_nMaxGenGap),
        Int("TaxIsVAT", prefMiscPage, &P::m_nTaxIsVAT),
        Int("UseAnimalNameGUIDMode", prefMiscPage, &P::m_nUseAnimalNameGUIDMode),
        Int("DisplayAssumedGenotypes", prefMiscPage, &P::m_nDisplayAssumedGenotypes),
        Str("DefaultMissingAs", prefMiscPage, &P::m_strDefaultMissingAs),
        Int("SimilarityThreshold", prefMiscPage, &P::m_nSimilarityThreshold),
        Int("UseNameSimilarityCache", prefMiscPage, &P::m_nUseNameSimilarityCache),
        Str("DefaultPictureFolder", prefMiscPage, &P::m_strDefaultPictureFolder),
        Str("DefaultCountry", prefMiscPage, &P::m_strDefaultCountry),
        Int("DefaultDaysGestation", prefMiscPage, &P::m_nDefaultDaysGestation),
        Int("UpdateBreedDatabaseDuringAnimalEntry", prefMiscPage, &P::m_nUpdateBreedDatabaseDuringAnimalEntry),
        Int("VerifyGeneticsDuringAnimalEntry", prefMiscPage, &P::m_nVerifyGeneticsDuringAnimalEntry),
        Int("AutoComputeVarietyField", prefMiscPage, &P::m_nAutoComputeVarietyField),
        Int("AutoDetectRegistry", prefMiscPage, &P::m_nAutoDetectRegistry),
        Int("UpdateBreedDatabaseListsDuringAnimalEntry", prefMiscPage,
            &P::m_nUpdateBreedDatabaseListsDuringAnimalEntry),
        Int("DefaultDaysReadyWhen", prefMiscPage, &P::m_nDefaultDaysReadyWhen),
        Str("NextAutoName", prefMiscPage, &P::m_strNextAutoName),
        Str("DefaultRegistry", prefMiscPage, &P::m_strDefaultRegistry),
        Int("AssumeBreederIsOwnerWhenAutoSettingBreeder", prefMiscPage,
            &P::m_nAssumeBreederIsOwnerWhenAutoSettingBreeder),
        Int("AutoSimilarityCheckOnAddOrUpdateAnimal", prefMiscPage, &P::m_nAutoSimilarityCheckOnAddOrUpdateAnimal),
        // Inbreeding page.
        Int("InbreedingGens", prefInbreedingPage, &P::m_nInbreedingGens),
        Int("InbreedingPrecision", prefInbreedingPage, &P::m_nInbreedingPrecision),
        Clamped("InbreedingOptimization", prefInbreedingPage, &P::m_nInbreedingOptimization, 1, 4),
        Int("InbreedingWorkingBufferSizeInMegs", prefInbreedingPage, &P::m_nInbreedingWorkingBufferSizeInMegs),
        // Population analysis page.
        Int("PopLimitF", prefPopulationPage, &P::m_nPopLimitF),
        Int("PopLimitPCI", prefPopulationPage, &P::m_nPopLimitPCI),
        Int("PopExcludeZeroReproductiveWeight", prefPopulationPage, &P::m_nPopExcludeZeroReproductiveWeight),
        Int("PopIWeightF", prefPopulationPage, &P::m_nPopIWeightF),
        Int("PopIWeightSireF", prefPopulationPage, &P::m_nPopIWeightSireF),
        Int("PopIWeightSirePCI", prefPopulationPage, &P::m_nPopIWeightSirePCI),
        Int("PopIWeightDamF", prefPopulationPage, &P::m_nPopIWeightDamF),
        Int("PopIWeightDamPCI", prefPopulationPage, &P::m_nPopIWeightDamPCI),
        Int("PopINWeightF", prefPopulationPage, &P::m_nPopINWeightF),
        Int("PopINWeightDI", prefPopulationPage, &P::m_nPopINWeightDI),
        Int("PopINWeightUI", prefPopulationPage, &P::m_nPopINWeightUI),
        Str("PopReproductiveWeightDefaults", prefPopulationPage, &P::m_strPopReproductiveWeightDefaults),
        Int("PopGDMDeltaGD", prefPopulationPage, &P::m_nPopGDMDeltaGD),
        Int("PopGDMF", prefPopulationPage, &P::m_nPopGDMF),
        Int("PopGDMMK", prefPopulationPage, &P::m_nPopGDMMK),
        Int("PopGDMMeanParentalMK", prefPopulationPage, &P::m_nPopGDMMeanParentalMK),
        Int("PopGDMDeltaParentalMK", prefPopulationPage, &P::m_nPopGDMDeltaParentalMK),
        Int("PopGDMMinParentalMK", prefPopulationPage, &P::m_nPopGDMMinParentalMK),
        Int("PopGDMMeanParentalGU", prefPopulationPage, &P::m_nPopGDMMeanParentalGU),
        Int("PopGDMMaxParentalGU", prefPopulationPage, &P::m_nPopGDMMaxParentalGU),
        Int("PopGDMUseUseReproductiveWeights", prefPopulationPage, &P::m_nPopGDMUseUseReproductiveWeights),
        Field("PopGDMReproductiveWeightField", prefPopulationPage, &P::m_nPopGDMReproductiveWeightField),
        Int("PopGenedropThresholdGU", prefPopulationPage, &P::m_nPopGenedropThresholdGU),
        Int("PopGenedropRounds", prefPopulationPage, &P::m_nPopGenedropRounds),
        Int("PopPCIMaxGens", prefPopulationPage, &P::m_nPopPCIMaxGens),
        Int("PopFounderGUDefault", prefPopulationPage, &P::m_nPopFounderGUDefault),
        Int("PopImmigrantGUDefault", prefPopulationPage, &P::m_nPopImmigrantGUDefault),
        Field("PopFounderGUField", prefPopulationPage, &P::m_nPopFounderGUField),
        Int("PopUseSymbols", prefPopulationPage, &P::m_nPopUseSymbols),
        Int("PopYearMode", prefPopulationPage, &P::m_nPopYearMode),
        Int("PopShowZeroProbabilityAsDash", prefPopulationPage, &P::m_nPopShowZeroProbabilityAsDash),
        Int("PopAugStringGroups", prefPopulationPage, &P::m_nPopAugStringGroups),
        // Default Logo page.
        Str("DefaultLogoPath", prefLogoPage, &P::m_strDefaultLogoPath),
        Str("DefaultLogoText", prefLogoPage, &P::m_strDefaultLogoText),
        Int("DefaultLogoIsPath", prefLogoPage, &P::m_nDefaultLogoIsPath),
        Int("DefaultLogoIsText", prefLogoPage, &P::m_nDefaultLogoIsText),
        // Date page.
        Listed("DataEntryDateFormat", prefDatePage, &P::m_strDataEntryDateFormat, GetEntryDateFormats),
        Listed("ExportDateFormat", prefDatePage, &P::m_strExportDateFormat, GetEntryDateFormats),
        Listed("ImportTextDateFormat", prefDatePage, &P::m_strImportTextDateFormat, GetEntryDateFormats),
        Listed("OutputDateFormat", prefDatePage, &P::m_strOutputDateFormat, GetOutputDateFormats),
        // Currency page.
        Listed("PositiveDataEntryCurrencyFormat", prefCurrencyPage, &P::m_strPositiveDataEntryCurrencyFormat,
               PositiveCurrencyPatterns),
        Listed("PositiveListCurrencyFormat", prefCurrencyPage, &P::m_strPositiveListCurrencyFormat,
               PositiveCurrencyPatterns),
        Listed("PositiveOutputCurrencyFormat", prefCurrencyPage, &P::m_strPositiveOutputCurrencyFormat,
               PositiveCurrencyPatterns),
        Listed("PositiveExportCurrencyFormat", prefCurrencyPage, &P::m_strPositiveExportCurrencyFormat,
               PositiveCurrencyPatterns),
        Listed("PositiveImportTextCurrencyFormat", prefCurrencyPage, &P::m_strPositiveImportTextCurrencyFormat,
               PositiveCurrencyPatterns),
        Listed("NegativeDataEntryCurrencyFormat", prefCurrencyPage, &P::m_strNegativeDataEntryCurrencyFormat,
               NegativeCurrencyPatterns),
        Listed("NegativeListCurrencyFormat", prefCurrencyPage, &P::m_strNegativeListCurrencyFormat,
               NegativeCurrencyPatterns),
        Listed("NegativeOutputCurrencyFormat", prefCurrencyPage, &P::m_strNegativeOutputCurrencyFormat,
               NegativeCurrencyPatterns),
        Listed("NegativeExportCurrencyFormat", prefCurrencyPage, &P::m_strNegativeExportCurrencyFormat,
               NegativeCurrencyPatterns),
        Listed("NegativeImportTextCurrencyFormat", prefCurrencyPage, &P::m_strNegativeImportTextCurrencyFormat,
               NegativeCurrencyPatterns),
        Str("CurrencySymbol", prefCurrencyPage, &P::m_strCurrencySymbol),
        Int("CurrencyGroupDigitsCount", prefCurrencyPage, &P::m_nCurrencyGroupDigitsCount),
        Str("CurrencyGroupSymbol", prefCurrencyPage, &P::m_strCurrencyGroupSymbol),
        Str("CurrencyFractionalSymbol", prefCurrencyPage, &P::m_strCurrencyFractionalSymbol),
        // User Interface page.
        Colour("DefaultPrintTextColour", prefUserInterfacePage, &P::m_crDefaultPrintTextColour),
        Colour("TaggedEntColour", prefUserInterfacePage, &P::m_crTaggedEntColour),
        Colour("NotDoneApptEntColour", prefUserInterfacePage, &P::m_crNotDoneApptEntColour),
        Colour("EntColour", prefUserInterfacePage, &P::m_crEntColour),
        Colour("EntBg", prefUserInterfacePage, &P::m_crEntBg),
        Colour("EntBgAlternate", prefUserInterfacePage, &P::m_crEntBgAlternate),
        Colour("EntBgSelected", prefUserInterfacePage, &P::m_crEntBgSelected),
        Int("MultilineColumnHeadings", prefUserInterfacePage, &P::m_nMultilineColumnHeadings),
        Int("AmericanEnglish", prefUserInterfacePage, &P::m_nAmericanEnglish),
        Int("EnableAutoCompletion", prefUserInterfacePage, &P::m_nEnableAutoCompletion),
        Int("Use24HourClock", prefUserInterfacePage, &P::m_nUse24HourClock),
        Clamped("MeasurementUnits", prefUserInterfacePage, &P::m_nMeasurementUnits, 0, 3),
        Int("ListFontPtSize", prefUserInterfacePage, &P::m_nListFontPtSize),
        Clamped("ListFontMode", prefUserInterfacePage, &P::m_nListFontMode, 0, 4),
        Int("AlternatingIndexBackgroundColours", prefUserInterfacePage, &P::m_nAlternatingIndexBackgroundColours),
        Int("UseOverlappingAncestorEntry", prefUserInterfacePage, &P::m_nUseOverlappingAncestorEntry),
        Int("UseSimplifiedContactEntSheet", prefUserInterfacePage, &P::m_nUseSimplifiedContactEntSheet),
        Int("UseSimplifiedAnimalEntSheet", prefUserInterfacePage, &P::m_nUseSimplifiedAnimalEntSheet),
        Int("UseSimplifiedShowingEntSheet", prefUserInterfacePage, &P::m_nUseSimplifiedShowingEntSheet),
        Int("MaskFieldsEnabled", prefUserInterfacePage, &P::m_nMaskFieldsEnabled),
        // Kept by the program only.
        CPrefRow{"Colours", kindCustomColours, prefNoPage},
        Int("LastBreedSel", prefNoPage, &P::m_nLastBreedSel),
        Int("LastTitleSel", prefNoPage, &P::m_nLastTitleSel),
        Str("BackupDeviceDir", prefNoPage, &P::m_strBackupDeviceDir),
        Str("RestoreDir", prefNoPage, &P::m_strRestoreDir),
        Int("BackupBreedsAndTitles", prefNoPage, &P::m_nBackupBreedsAndTitles),
        Int("WarnWhenOverwritingBackups", prefNoPage, &P::m_nWarnWhenOverwritingBackups),
        Int("AnimalDetailsUseShortAdditionalTitles", prefNoPage, &P::m_nAnimalDetailsUseShortAdditionalTitles),
    };
    return rows;
}

// With the range 1 to 4 of InbreedingOptimization, 0 becomes 1, 9 becomes 4 and 3 stays. A row
// that is not clamped gives the value back unchanged.
int Clamp(const CPrefRow& row, int value)
{
    return row.clamped ? std::clamp(value, row.nMin, row.nMax) : value;
}

// Reads or writes one value with the store.
void ExchangeRowWithStore(const CPrefRow& row, CPreferences& values, const CPreferences& defaults, BOOL bLoad)
{
    switch (row.kind) {
    case kindInt:
    case kindField: {
        // A reference into the caller's object: a corrected value stays corrected in memory as
        // well as in the store.
        int& v = values.*row.pInt;
        // Checked before writing, so that a number out of range never reaches the store from here.
        if (!bLoad)
            v = row.kind == kindField ? CheckPreferenceField(v) : Clamp(row, v);
        ExchangeProfileInt(PREFERENCES_SECTION, row.name, defaults.*row.pInt, v, bLoad);
        // Checked again after reading, because the store may hold any number: a MeasurementUnits
        // of 7 is loaded as 3, and a field number that is not allowed becomes PREF_FIELD_NOT_USED.
        if (bLoad)
            v = row.kind == kindField ? CheckPreferenceField(v) : Clamp(row, v);
        break;
    }
    case kindString:
        ExchangeProfileString(PREFERENCES_SECTION, row.name, defaults.*row.pString, values.*row.pString, bLoad);
        break;
    case kindListed:
        // The allowed entries are requested at each exchange, in both directions. This is the only
        // place where a listed text meets its list; CopyRow passes it on unchecked.
        ExchangeProfileStringInList(PREFERENCES_SECTION, row.name, defaults.*row.pString, values.*row.pString, bLoad,
                                    row.pfnAllowed());
        break;
    case kindColour:
        ExchangeProfileColour(PREFERENCES_SECTION, row.name, defaults.*row.pColour, values.*row.pColour, bLoad);
        break;
    // The custom colours are not a member of CPreferences. They are read from and written to the
    // shared GetCustomColours(), so the values and defaults passed in play no part for this row.
    case kindCustomColours: {
        // When saving, the text is made from the current colours; when loading, it only receives
        // what the store gives.
        CString text = bLoad ? CString() : SaveCustomColours(GetCustomColours());
        ExchangeProfileString(PREFERENCES_SECTION, row.name, "", text, bLoad);
        // A text that LoadCustomColours does not accept leads to the reset colours rather than to
        // whatever was there before.
        if (bLoad && !LoadCustomColours(GetCustomColours(), text))
            ResetCustomColours();
        break;
    }
    }
}

// The currency and clock values take effect: the store gets the checked values of their rows,
// then the formatting code reads them from there.
void PublishPreferences(CPreferences& p)
{
    // Needed only because the exchange takes a set of defaults; p itself is changed just where a
    // value has to be brought into range.
    const CPreferences defaults = DefaultPreferences();
    // The currency rows are picked by their group. The clock belongs to the User Interface page,
    // so its row is found by its member; rows without an int member hold null there and cannot
    // match.
    for (const CPrefRow& row : Table())
        if (row.group == prefCurrencyPage || row.pInt == &P::m_nUse24HourClock)
            ExchangeRowWithStore(row, p, defaults, FALSE);
    ApplyFormatPreferences();
}

// The value of a row as text, to compare a page's copy with the program's.
bool RowDiffers(const CPrefRow& row, const CPreferences& a, const CPreferences& b)
{
    // The members are compared directly in their own type. Both sides should have been through
    // CopyRow or the store first, as a number out of range would count as a difference.
    switch (row.kind) {
    case kindInt:
    case kindField:
        return a.*row.pInt != b.*row.pInt;
    case kindString:
    case kindListed:
        return a.*row.pString != b.*row.pString;
    case kindColour:
        return a.*row.pColour != b.*row.pColour;
    case kindCustomColours:
        // There is one shared set of custom colours and no copy in CPreferences, so two objects
        // cannot differ in it.
        return false;
    }
    // Reached only by a kind that has no case above.
    return false;
}

// Carries one value between two objects and brings numbers into range on the way. The two may be
// the same object, and then only the range check has an effect; ExchangePreferenceGroup uses it
// that way on the page's copy.
void CopyRow(const CPrefRow& row, CPreferences& to, const CPreferences& from)
{
    switch (row.kind) {
    case kindInt:
        to.*row.pInt = Clamp(row, from.*row.pInt);
        break;
    case kindField:
        to.*row.pInt = CheckPreferenceField(from.*row.pInt);
        break;
    case kindString:
    case kindListed:
        to.*row.pString = from.*row.pString;
        break;
    case kindColour:
        to.*row.pColour = from.*row.pColour;
        break;
    case kindCustomColours:
        // Nothing to copy, as the colours live outside CPreferences.
        break;
    }
}

// Tells whether a setting used as a flag crossed zero: 0 to 1 does, 1 to 2 does not, though both
// are changed values.
bool SwitchedOnOrOff(int before, int after)
{
    return (before != 0) != (after != 0);
}

}  // namespace

// ==== The values and their defaults ===========================================================

CPreferences& Prefs()
{
    // Made from the defaults on the first call, so until ExchangePreferencesWithStore has loaded,
    // callers see defaults. DefaultPreferences and what it calls must not use Prefs(), since this
    // object would still be under construction.
    static CPreferences prefs = DefaultPreferences();
    return prefs;
}

// Builds a new object at each call, asking the locale and folder functions again. Members not set
// here keep what CPreferences gives them. Functions that handle many rows therefore call it once
// and pass the result along.
CPreferences DefaultPreferences()
{
    CPreferences p;
    p.m_nTaxIsVAT = IsKnownCountrySetting() ? 1 : 0;
    p.m_nAmericanEnglish = IsNorthAmericanLanguage() ? 1 : 0;
    p.m_strDefaultLogoPath = AppendPath(GetProgramArtworkFolder(), "DemoLogo.tgf");
    p.m_strDefaultLogoText = "This is where your logo will go. To change it, select {b+}Preferences...{b-} from "
                             "the {b+}Configure{b-} menu";
    // Entry, export and import share one format and output has its own, matching the table, where
    // the first three are checked against GetEntryDateFormats and the last against
    // GetOutputDateFormats.
    p.m_strDataEntryDateFormat = GetLocaleDateFormat(FALSE);
    p.m_strExportDateFormat = p.m_strDataEntryDateFormat;
    p.m_strImportTextDateFormat = p.m_strDataEntryDateFormat;
    p.m_strOutputDateFormat = GetLocaleDateFormat(TRUE);
    const CString positive = GetLocalePositiveCurrencyFormat(), negative = GetLocaleNegativeCurrencyFormat();
    // The list holds addresses because a list of the texts themselves would hold copies, and the
    // members would stay unset.
    for (CString* s : {&p.m_strPositiveDataEntryCurrencyFormat, &p.m_strPositiveListCurrencyFormat,
                       &p.m_strPositiveOutputCurrencyFormat, &p.m_strPositiveExportCurrencyFormat,
                       &p.m_strPositiveImportTextCurrencyFormat})
        *s = positive;
    for (CString* s : {&p.m_strNegativeDataEntryCurrencyFormat, &p.m_strNegativeListCurrencyFormat,
                       &p.m_strNegativeOutputCurrencyFormat, &p.m_strNegativeExportCurrencyFormat,
                       &p.m_strNegativeImportTextCurrencyFormat})
        *s = negative;
    // These four are kept apart from the patterns above and have plain rows, so no list of allowed
    // entries is applied to them.
    p.m_strCurrencySymbol = GetLocaleCurrencySymbol();
    p.m_nCurrencyGroupDigitsCount = GetLocaleGroupDigitsCount();
    p.m_strCurrencyGroupSymbol = GetLocaleGroupSymbol();
    p.m_strCurrencyFractionalSymbol = GetLocaleDecimalSymbol();
    p.m_strRestoreDir = GetDocumentsFolder();
    return p;
}

// Counts every row, including those on no page and the custom colours; the CheckUpdateInfo text
// has no row and is not counted.
int GetPreferenceCount()
{
    return int(Table().size());
}

// The name must match exactly, case included. prefNoPage is the answer for a null or unknown name
// and also for a known value that no page shows, so it does not prove that the name is missing.
EPrefGroup GetPreferenceGroup(LPCTSTR name)
{
    for (const CPrefRow& row : Table())
        if (name && strcmp(row.name, name) == 0)
            return row.group;
    return prefNoPage;
}

// Passes the five allowed numbers and turns any other into PREF_FIELD_NOT_USED: 376 stays, 375
// does not. Checking a result again gives the same result, so the repeated checks on the way from
// page to store do no harm.
int CheckPreferenceField(int nField)
{
    for (int allowed : {2, 3, 4, 376, 377})
        if (nField == allowed)
            return nField;
    return PREF_FIELD_NOT_USED;
}

// ==== The settings store ======================================================================

BOOL ExchangePreferencesWithStore(BOOL bLoad)
{
    CPreferences& prefs = Prefs();
    // Made once for the whole run, as every row needs its default.
    const CPreferences defaults = DefaultPreferences();
    for (const CPrefRow& row : Table()) {
        // Recognised by its member and only when loading; when saving, this row is treated like
        // the others.
        if (bLoad && row.pInt == &P::m_nAutoSaveAdjusted) {
            // Once only: a stored 0 minutes becomes 5 and the adjustment is noted; later a 0
            // chosen by the user stays.
            ExchangeRowWithStore(row, prefs, defaults, TRUE);
            // With 0 minutes and the mark at 0, the result is 5 minutes and mark 1. With 10
            // minutes, only the mark changes. At a later load with the mark at 1, 0 minutes pass
            // through untouched.
            if (prefs.m_nAutoSaveAdjusted == 0) {
                if (prefs.m_nAutoSaveMinutes == 0)
                    prefs.m_nAutoSaveMinutes = 5;
                prefs.m_nAutoSaveAdjusted = 1;
                // The two values are changed in memory only, and nothing in this function writes
                // them back during a load. Until a save follows, the next load finds the old mark
                // and adjusts again.
                SetSettingsChangedFlag();
            }
            continue;
        }
        ExchangeRowWithStore(row, prefs, defaults, bLoad);
    }
    // Must wait until the loop is done: publishing writes the currency and clock values to the
    // store, and before their rows are loaded that would replace the stored values with the ones
    // still in memory.
    if (bLoad)
        PublishPreferences(prefs);
    // The result is the same for loading and saving and says nothing about how either went.
    return FALSE;
}

// This text has no row in the table, so ExchangePreferencesWithStore and the pages leave it alone;
// it moves only through this function and SaveCheckUpdateInfo.
void LoadCheckUpdateInfo()
{
    ExchangeProfileString(PREFERENCES_SECTION, "CheckUpdateInfo", "", Prefs().m_strCheckUpdateInfo, TRUE);
}

void SaveCheckUpdateInfo()
{
    ExchangeProfileString(PREFERENCES_SECTION, "CheckUpdateInfo", "", Prefs().m_strCheckUpdateInfo, FALSE);
}

// ==== A page's share ==========================================================================

BOOL ExchangePreferenceGroup(EPrefGroup group, CPreferences& page, BOOL bLoad)
{
    // Values on no page are never handed to a page or taken from one, in either direction.
    if (group == prefNoPage)
        return FALSE;
    CPreferences& prefs = Prefs();
    // Here loading means filling the page from the program's values; the store is not read.
    if (bLoad) {
        for (const CPrefRow& row : Table())
            if (row.group == group)
                CopyRow(row, page, prefs);
        // FALSE because no value of the program has changed.
        return FALSE;
    }
    // A full copy taken before the loop overwrites prefs; the restart messages at the end compare
    // against it.
    const CPreferences before = prefs;
    const CPreferences defaults = DefaultPreferences();
    BOOL bChanged = FALSE;
    for (const CPrefRow& row : Table()) {
        if (row.group != group)
            continue;
        // This has to come before the comparison. If the program's MeasurementUnits is 3 and the
        // page holds 9, the page's value becomes 3 and the row counts as unchanged.
        CopyRow(row, page, page);  // the page's own copy is brought into range too
        if (!RowDiffers(row, prefs, page))
            continue;
        // The program's value is set first because the next call writes to the store from prefs,
        // not from the page.
        CopyRow(row, prefs, page);
        ExchangeRowWithStore(row, prefs, defaults, FALSE);
        bChanged = TRUE;
    }
    // Runs after the loop, so the formatting code is refreshed once with all new values in place.
    // It is done for a change on any page, not only for currency or the clock.
    if (bChanged) {
        PublishPreferences(prefs);
        SetSettingsChangedFlag();  // once, for all the page changed
    }
    // The three tests run for every group, but only rows of the given group were copied, so
    // settings of other pages compare equal and stay silent. A Misc page can bring up two
    // messages, for VAT and for the cache size.
    if (SwitchedOnOrOff(before.m_nAmericanEnglish, prefs.m_nAmericanEnglish))
        InfoMsg(nullptr, "Please restart ~AppName~ for changes to the American English setting to take place.");
    if (SwitchedOnOrOff(before.m_nTaxIsVAT, prefs.m_nTaxIsVAT))
        InfoMsg(nullptr, "Please restart ~AppName~ for changes to the VAT setting to take place.");
    // A size is compared by its exact value: going from 100 to 200 matters here, while
    // SwitchedOnOrOff would see no change.
    if (before.m_nMaxCacheSize != prefs.m_nMaxCacheSize)
        InfoMsg(nullptr, "Please restart ~AppName~ for changes to the cache size setting to take place.");
    // TRUE when at least one value of the page, once in range, differed from the program's.
    return bChanged;
}
