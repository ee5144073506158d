#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "foundation/CurrencyText.h"
#include "foundation/CustomColours.h"
#include "foundation/DateFormats.h"
#include "foundation/LocaleSettings.h"
#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TimeOfDay.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

CString SectionKey()
{
    return CProfile::Get().GetSectionKey(PREFERENCES_SECTION);
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRegionalSettings uk;
        uk.m_strLanguage = "ENG";
        uk.m_nCountry = 44;
        SetRegionalSettings(uk);
        CSettingsStore::Get().DeleteKey(SectionKey());
        Prefs() = DefaultPreferences();
        ResetCustomColours();
        SetSettingsChangedFlag(FALSE);
        AddTerm("AppName", "Pedivar");
    }
    void TearDown() override
    {
        RemoveAllTerms();
        CSettingsStore::Get().DeleteKey(SectionKey());
        Prefs() = DefaultPreferences();
        ResetRegionalSettings();
        SetUse24HourClock(FALSE);
    }
    static void Store(LPCTSTR name, int value) { CProfile::Get().WriteProfileInt(PREFERENCES_SECTION, name, value); }
    static void Store(LPCTSTR name, LPCTSTR text)
    {
        CProfile::Get().WriteProfileString(PREFERENCES_SECTION, name, text);
    }
    static std::vector<CString> StoredNames()
    {
        std::vector<CString> names;
        CSettingsStore::Get().GetValueNames(SectionKey(), names);
        return names;
    }
};

// A different value of the same kind that the loader accepts.
std::string OtherValue(const CString& name, DWORD type, const std::string& data)
{
    if (type == REG_DWORD) {
        DWORD v = 0;
        memcpy(&v, data.data(), 4);
        if (name == "PopGDMReproductiveWeightField" || name == "PopFounderGUField")
            v = 376;
        else if (name == "InbreedingOptimization")
            v = 2;
        else
            v += 1;
        return std::string(reinterpret_cast<const char*>(&v), 4);
    }
    if (name.Find("DateFormat") >= 0)
        return name == "OutputDateFormat" ? "mm-dd-yyyy" : "yyyy.mm.dd";
    if (name.Find("CurrencyFormat") > 0)
        return name.Find("Positive") == 0 ? "X.YS#blue" : "(SX.Y)#red";
    if (name == "Colours") {
        const COLORREF kept = GetCustomColours()[0];
        GetCustomColours()[0] = RGB(16, 32, 48);
        std::string text((LPCTSTR)SaveCustomColours(GetCustomColours()));
        GetCustomColours()[0] = kept;
        return text;
    }
    bool digits = !data.empty() && data.find_first_not_of("0123456789") == std::string::npos;
    return digits ? "12345" : data + "x";
}

TEST_F(PreferencesTest, EveryValueRoundTripsThroughTheStore)
{
    ExchangePreferencesWithStore(FALSE);
    std::vector<CString> names = StoredNames();
    ASSERT_EQ((int)names.size(), GetPreferenceCount());
    EXPECT_EQ(GetPreferenceCount(), 117);

    // A changed value for every one, loaded, then saved to an empty section: the same values.
    std::map<CString, std::pair<DWORD, std::string>> written;
    CSettingsStore& store = CSettingsStore::Get();
    for (const CString& name : names) {
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(store.QueryValue(SectionKey(), name, &type, &data));
        std::string other = OtherValue(name, type, data);
        ASSERT_NE(other, data) << (LPCTSTR)name;
        store.SetValue(SectionKey(), name, type, other.data(), other.size());
        written[name] = {type, other};
    }
    ExchangePreferencesWithStore(TRUE);
    store.DeleteKey(SectionKey());
    ExchangePreferencesWithStore(FALSE);
    for (const auto& [name, value] : written) {
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(store.QueryValue(SectionKey(), name, &type, &data)) << (LPCTSTR)name;
        EXPECT_EQ(type, value.first) << (LPCTSTR)name;
        EXPECT_EQ(data, value.second) << (LPCTSTR)name;
    }
}

TEST_F(PreferencesTest, DamagedOrOutOfRangeValuesLoadAsTheirDefaults)
{
    Store("OutputDateFormat", "dd/mm/yy");  // an entry format, not an output one
    Store("DataEntryDateFormat", "dd/mm/yy");
    Store("InbreedingOptimization", 9);
    Store("ListFontMode", -3);
    Store("MeasurementUnits", 7);
    Store("PopFounderGUField", 5);
    Store("TaggedEntColour", "cyan");
    Store("PositiveListCurrencyFormat", "SX.Y Z");
    Store("Colours", "b,not colours");
    GetCustomColours()[3] = RGB(1, 2, 3);
    ExchangePreferencesWithStore(TRUE);
    const CPreferences& p = Prefs();
    EXPECT_STREQ(p.m_strOutputDateFormat, "(dd(/mm/yyyy");
    EXPECT_STREQ(p.m_strDataEntryDateFormat, "dd/mm/yy");
    EXPECT_EQ(p.m_nInbreedingOptimization, 4);
    EXPECT_EQ(p.m_nListFontMode, 0);
    EXPECT_EQ(p.m_nMeasurementUnits, 3);
    EXPECT_EQ(p.m_nPopFounderGUField, PREF_FIELD_NOT_USED);
    EXPECT_EQ(p.m_crTaggedEntColour, 0x002068FFu);
    EXPECT_STREQ(p.m_strPositiveListCurrencyFormat, GetLocalePositiveCurrencyFormat());
    EXPECT_EQ(GetCustomColours()[3], RGB(255, 255, 255));  // reset to the picker's defaults
}

TEST_F(PreferencesTest, AutoSaveIsAdjustedOnce)
{
    Store("AutoSaveMinutes", 0);
    ExchangePreferencesWithStore(TRUE);
    EXPECT_EQ(Prefs().m_nAutoSaveMinutes, 5);
    EXPECT_TRUE(GetSettingsChangedFlag());
    ExchangePreferencesWithStore(FALSE);
    EXPECT_EQ(CProfile::Get().GetProfileInt(PREFERENCES_SECTION, "AutoSaveAdjusted", 0), 1u);
    Store("AutoSaveMinutes", 0);  // chosen by the user afterwards
    ExchangePreferencesWithStore(TRUE);
    EXPECT_EQ(Prefs().m_nAutoSaveMinutes, 0);
}

TEST_F(PreferencesTest, RegionalDefaults)
{
    struct {
        const char* language;
        int country;
        int dateOrder;
        int american, vat;
        const char* entry;
        const char* output;
    } cases[] = {
        {"ENG", 44, -1, 0, 1, "dd/mm/yyyy", "(dd(/mm/yyyy"},
        {"ENU", -1, -1, 1, 0, "mm/dd/yyyy", "mm/dd/yyyy"},
        {"ENU", 1, 2, 1, 0, "yyyy/mm/dd", "yyyy/mm/dd"},
        {"DEU", 49, 1, 0, 1, "dd/mm/yyyy", "(dd(/mm/yyyy"},
    };
    for (const auto& c : cases) {
        CRegionalSettings r;
        r.m_strLanguage = c.language;
        r.m_nCountry = c.country;
        r.m_nDateOrder = c.dateOrder;
        SetRegionalSettings(r);
        const CPreferences p = DefaultPreferences();
        EXPECT_EQ(p.m_nAmericanEnglish, c.american) << c.language;
        EXPECT_EQ(p.m_nTaxIsVAT, c.vat) << c.language;
        EXPECT_STREQ(p.m_strDataEntryDateFormat, c.entry) << c.language;
        EXPECT_STREQ(p.m_strOutputDateFormat, c.output) << c.language;
        EXPECT_GE(FindStringInArray(GetEntryDateFormats(), c.entry, TRUE), 0);
        EXPECT_GE(FindStringInArray(GetOutputDateFormats(), c.output, TRUE), 0);
    }
}

TEST_F(PreferencesTest, LoadingFillsTheCurrencyAndClockSettings)
{
    Store("CurrencySymbol", "EUR");
    Store("CurrencyFractionalSymbol", ",");
    Store("NegativeOutputCurrencyFormat", "-X.YS");
    Store("Use24HourClock", 1);
    Store("PositiveListCurrencyFormat", "X.Y and more");  // not one of the offered patterns
    ExchangePreferencesWithStore(TRUE);
    EXPECT_STREQ(GetCurrencySettings().m_strSymbol, "EUR");
    EXPECT_STREQ(GetCurrencySettings().m_strPositive[currencyList],
                 DefaultPreferences().m_strPositiveListCurrencyFormat);
    EXPECT_STREQ(GetCurrencySettings().m_strDecimalSymbol, ",");
    EXPECT_STREQ(GetCurrencySettings().m_strNegative[currencyOutput], "-X.YS");
    EXPECT_TRUE(GetUse24HourClock());
}

TEST_F(PreferencesTest, APageTakesItsGroupAndGivesBackOnlyChanges)
{
    CPreferences page;
    ExchangePreferenceGroup(prefMiscPage, page, TRUE);
    EXPECT_EQ(page.m_nSimilarityThreshold, Prefs().m_nSimilarityThreshold);
    EXPECT_NE(page.m_strOutputDateFormat, Prefs().m_strOutputDateFormat);  // another page's value

    {
        CMessageBoxScript script;
        EXPECT_FALSE(ExchangePreferenceGroup(prefMiscPage, page, FALSE));  // unchanged: nothing
        EXPECT_TRUE(script.GetAsked().empty());
        EXPECT_FALSE(GetSettingsChangedFlag());
        page.m_nTaxIsVAT = !page.m_nTaxIsVAT;  // on and off again before OK
        page.m_nTaxIsVAT = !page.m_nTaxIsVAT;
        EXPECT_FALSE(ExchangePreferenceGroup(prefMiscPage, page, FALSE));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    page.m_nTaxIsVAT = !page.m_nTaxIsVAT;
    page.m_nMaxCacheSize = 40;
    page.m_nBackupCount = 7;
    page.m_strOutputDateFormat = "mm/dd/yyyy";  // not this page's: ignored
    {
        CMessageBoxScript script;
        EXPECT_TRUE(ExchangePreferenceGroup(prefMiscPage, page, FALSE));
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_STREQ(script.GetAsked()[0].text, "Please restart Pedivar for changes to the VAT setting to take place.");
        EXPECT_NE(script.GetAsked()[1].text.Find("cache size"), -1);
    }
    EXPECT_TRUE(GetSettingsChangedFlag());
    EXPECT_EQ(Prefs().m_nBackupCount, 7);
    EXPECT_STREQ(Prefs().m_strOutputDateFormat, "(dd(/mm/yyyy");
    // What the rest of the program reads from the store agrees at once.
    EXPECT_EQ(CProfile::Get().GetProfileInt(PREFERENCES_SECTION, "MaxCacheSize", 0), 40u);

    CPreferences ui;
    ExchangePreferenceGroup(prefUserInterfacePage, ui, TRUE);
    ui.m_nAmericanEnglish = 1;
    ui.m_nListFontMode = 12;  // brought into range on the way in
    CMessageBoxScript script;
    ExchangePreferenceGroup(prefUserInterfacePage, ui, FALSE);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("American English"), -1);
    EXPECT_EQ(Prefs().m_nListFontMode, 4);
}

TEST_F(PreferencesTest, FieldPreferencesKeepToTheirSet)
{
    for (int f : {2, 3, 4, 376, 377})
        EXPECT_EQ(CheckPreferenceField(f), f);
    for (int f : {0, 1, 5, 375, 378, -1})
        EXPECT_EQ(CheckPreferenceField(f), PREF_FIELD_NOT_USED);
    EXPECT_EQ(GetPreferenceGroup("PopFounderGUField"), prefPopulationPage);
    EXPECT_EQ(GetPreferenceGroup("AutoSaveAdjusted"), prefNoPage);
    EXPECT_EQ(GetPreferenceGroup("NoSuchValue"), prefNoPage);
}

}  // namespace

namespace {

TEST(DateFormatListsTest, EveryEntryFormatReadsBackWhatItWrites)
{
    const CStringArray& formats = GetEntryDateFormats();
    ASSERT_EQ(formats.GetSize(), GetEntryDateFormatNames().GetSize());
    const CDateYMD date(2023, 3, 9);
    for (int i = 0; i < formats.GetSize(); ++i) {
        CDateYMD read;
        ASSERT_TRUE(read.SetFromText(date.Format(formats[i]), formats[i])) << (LPCTSTR)formats[i];
        EXPECT_EQ(read.Compare(date), 0) << (LPCTSTR)formats[i];
    }
    const int i = FindStringInArray(formats, "dd/mmm/yy", TRUE);
    ASSERT_GE(i, 0);
    EXPECT_STREQ(GetEntryDateFormatNames()[i], "dd/mon/yy");
    const int o = FindStringInArray(GetOutputDateFormats(), "(dd(/mm/yyyy", TRUE);
    ASSERT_GE(o, 0);
    EXPECT_STREQ(GetOutputDateFormatNames()[o], "dd/mm/yyyy");
    EXPECT_STREQ(CDateYMD(2023, 0, 0).Format(GetOutputDateFormats()[o]), "2023");
}

}  // namespace
