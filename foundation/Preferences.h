// The preferences: the program-wide options the user sets in the Preferences sheet, one value
// each, kept in the settings store's section "Preferences" and held while the program runs in
// Prefs(). Every part of the program reads them there when it needs an option; the currency
// settings and the 24-hour clock, which their own code keeps, are filled from here.
//
// One table owns the values: their names, kinds, defaults, ranges and the page each belongs
// to. It is walked in one order to load and save the whole set, and group by group to give a
// Preferences page its copy and take the copy back when the user presses OK.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/EntryNo.h"

// The section of the settings store.
constexpr const char* PREFERENCES_SECTION = "Preferences";

// Which page of the Preferences sheet edits a value; prefNoPage for the values that only the
// program itself keeps.
enum EPrefGroup {
    prefMiscPage,
    prefInbreedingPage,
    prefPopulationPage,
    prefLogoPage,
    prefDatePage,
    prefCurrencyPage,
    prefUserInterfacePage,
    prefNoPage,
};

// The ids of the fields a population value may name: 1 (none) and the animals' user text fields.
constexpr int PREF_FIELD_NOT_USED = 1;

struct CPreferences {
    // ---- Misc page (and its Rarely Changed Options) ----
    int m_nUseAlternativePictureRendering = 0;
    int m_nEnableAlphaBlending = 0;
    int m_nBackupCount = 2;  // 1..9
    int m_nLoadLastFile = 1;
    int m_nDontPromptToSave = 0;
    int m_nAutoSaveMinutes = 5;  // 0..60, 0 switches auto-save off
    int m_nAutoSaveAdjusted = 0;
    int m_nCoalesceMultipleSpaces = 1;
    int m_nMaxCacheSize = 0;  // thousands of records, 0 the register's own
    int m_nMaintainHistoryField = 0;
    int m_nMinGenGap = 0;  // months
    int m_nMaxGenGap = 0;
    int m_nTaxIsVAT = 0;
    int m_nUseAnimalNameGUIDMode = 0;
    int m_nDisplayAssumedGenotypes = 0;
    CString m_strDefaultMissingAs;
    int m_nSimilarityThreshold = 85;
    int m_nUseNameSimilarityCache = 1;
    CString m_strDefaultPictureFolder;
    CString m_strDefaultCountry;
    int m_nDefaultDaysGestation = 68;
    int m_nUpdateBreedDatabaseDuringAnimalEntry = 0;
    int m_nVerifyGeneticsDuringAnimalEntry = 0;
    int m_nAutoComputeVarietyField = 1;
    int m_nAutoDetectRegistry = 1;
    int m_nUpdateBreedDatabaseListsDuringAnimalEntry = 0;
    int m_nDefaultDaysReadyWhen = 0;
    CString m_strNextAutoName = "A0001";
    CString m_strDefaultRegistry;
    int m_nAssumeBreederIsOwnerWhenAutoSettingBreeder = 1;
    int m_nAutoSimilarityCheckOnAddOrUpdateAnimal = 0;

    // ---- Inbreeding page ----
    int m_nInbreedingGens = 10;
    int m_nInbreedingPrecision = 1;
    int m_nInbreedingOptimization = 3;  // 1..4
    int m_nInbreedingWorkingBufferSizeInMegs = 4;

    // ---- Population analysis page ----
    int m_nPopLimitF = 30;
    int m_nPopLimitPCI = 80;
    int m_nPopExcludeZeroReproductiveWeight = 0;
    int m_nPopIWeightF = 1;
    int m_nPopIWeightSireF = 0;
    int m_nPopIWeightSirePCI = 0;
    int m_nPopIWeightDamF = 0;
    int m_nPopIWeightDamPCI = 0;
    int m_nPopINWeightF = 0;
    int m_nPopINWeightDI = 1;
    int m_nPopINWeightUI = 1;
    CString m_strPopReproductiveWeightDefaults = "M, 7y, 1.0; M, 10y, 0.5; F, 5y, 1.0; F, 7y, 0.25";
    int m_nPopGDMDeltaGD = 7;
    int m_nPopGDMF = 7;
    int m_nPopGDMMK = 0;
    int m_nPopGDMMeanParentalMK = 0;
    int m_nPopGDMDeltaParentalMK = 0;
    int m_nPopGDMMinParentalMK = 0;
    int m_nPopGDMMeanParentalGU = 0;
    int m_nPopGDMMaxParentalGU = 0;
    int m_nPopGDMUseUseReproductiveWeights = 0;
    int m_nPopGDMReproductiveWeightField = PREF_FIELD_NOT_USED;
    int m_nPopGenedropThresholdGU = 1;
    int m_nPopGenedropRounds = 10;
    int m_nPopPCIMaxGens = 10;
    int m_nPopFounderGUDefault = 100;
    int m_nPopImmigrantGUDefault = 100;
    int m_nPopFounderGUField = PREF_FIELD_NOT_USED;
    int m_nPopUseSymbols = 0;
    int m_nPopYearMode = 0;
    int m_nPopShowZeroProbabilityAsDash = 1;
    int m_nPopAugStringGroups = 0;  // bit i: additional column group i shown

    // ---- Default Logo page ----
    CString m_strDefaultLogoPath;
    CString m_strDefaultLogoText;
    int m_nDefaultLogoIsPath = 0;
    int m_nDefaultLogoIsText = 0;

    // ---- Date page ----
    CString m_strDataEntryDateFormat;
    CString m_strExportDateFormat;
    CString m_strImportTextDateFormat;
    CString m_strOutputDateFormat;

    // ---- Currency page ----
    CString m_strPositiveDataEntryCurrencyFormat;
    CString m_strPositiveListCurrencyFormat;
    CString m_strPositiveOutputCurrencyFormat;
    CString m_strPositiveExportCurrencyFormat;
    CString m_strPositiveImportTextCurrencyFormat;
    CString m_strNegativeDataEntryCurrencyFormat;
    CString m_strNegativeListCurrencyFormat;
    CString m_strNegativeOutputCurrencyFormat;
    CString m_strNegativeExportCurrencyFormat;
    CString m_strNegativeImportTextCurrencyFormat;
    CString m_strCurrencySymbol;
    int m_nCurrencyGroupDigitsCount = 3;  // 2..5
    CString m_strCurrencyGroupSymbol;
    CString m_strCurrencyFractionalSymbol;

    // ---- User Interface page ----
    COLORREF m_crDefaultPrintTextColour = 0;
    COLORREF m_crTaggedEntColour = 0x002068FF;
    COLORREF m_crNotDoneApptEntColour = 0x00FF0000;
    COLORREF m_crEntColour = 0;
    COLORREF m_crEntBg = 0xFF000000;  // none: the window's colours
    COLORREF m_crEntBgAlternate = 0xFF000000;
    COLORREF m_crEntBgSelected = 0xFF000000;
    int m_nMultilineColumnHeadings = 1;
    int m_nAmericanEnglish = 0;
    int m_nEnableAutoCompletion = 1;
    int m_nUse24HourClock = 0;
    int m_nMeasurementUnits = 0;  // 0 inches, 1 millimetres, 2 centimetres, 3 points
    int m_nListFontPtSize = 14;   // 7..50
    int m_nListFontMode = 0;      // 0 automatic ... 4 custom
    int m_nAlternatingIndexBackgroundColours = 1;
    int m_nUseOverlappingAncestorEntry = 0;
    int m_nUseSimplifiedContactEntSheet = 1;
    int m_nUseSimplifiedAnimalEntSheet = 1;
    int m_nUseSimplifiedShowingEntSheet = 1;
    int m_nMaskFieldsEnabled = 0;

    // ---- Kept by the program only ----
    int m_nLastBreedSel = ENTRY_NONE;
    int m_nLastTitleSel = ENTRY_NONE;
    CString m_strBackupDeviceDir;
    CString m_strRestoreDir;
    int m_nBackupBreedsAndTitles = 1;
    int m_nWarnWhenOverwritingBackups = 1;
    int m_nAnimalDetailsUseShortAdditionalTitles = 1;

    // The date of the next new-version check, "yyyy/mm/dd" (empty: none yet). In the same
    // section; on no page.
    CString m_strCheckUpdateInfo;
};

// The program's values.
CPreferences& Prefs();

// The defaults that depend on the user's regional settings and the program's folder, as a
// fresh start sees them.
CPreferences DefaultPreferences();

// Loads (TRUE) or saves (FALSE) every value with the settings store, in the table's order.
// Loading sets the missing values to their defaults, replaces a listed text or field id that
// is not allowed by its default, brings the three ranged values into range and makes the
// one-time auto-save adjustment; then the currency and clock values take effect (the store gets
// their checked values and ApplyFormatPreferences reads them).
// It is the preferences' settings exchanger: the result is FALSE.
BOOL ExchangePreferencesWithStore(BOOL bLoad);
// "CheckUpdateInfo", which no page edits.
void LoadCheckUpdateInfo();
void SaveCheckUpdateInfo();

// A page's share of the values. Loading copies the program's values of the group into the
// page's copy. Saving copies the page's values back: each value that changes is written to
// the settings store at once (where the rest of the program reads it too) and marks the
// settings changed; then a restart message is shown for each of "AmericanEnglish",
// "TaxIsVAT" and "MaxCacheSize" that changed. Returns TRUE when saving changed a value.
BOOL ExchangePreferenceGroup(EPrefGroup group, CPreferences& page, BOOL bLoad);

// The group of a value by its name; prefNoPage also for an unknown name.
EPrefGroup GetPreferenceGroup(LPCTSTR name);
// The number of values in the table.
int GetPreferenceCount();

// The value of a population field preference brought into its set: 2, 3, 4, 376 or 377, else 1.
int CheckPreferenceField(int nField);
