// Currency amounts as text, the entry checks, the regional settings and the stored form.
#include "platform/base/Settings.h"

#include "foundation/CurrencyText.h"
#include "foundation/FormatPreferences.h"
#include "foundation/LocaleSettings.h"
#include "foundation/TimeOfDay.h"

#include "ArchiveFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace testing_archive;

namespace {

const char* const kPound = "\xC2\xA3";

class CurrencyText : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetRegionalSettings(CRegionalSettings());  // the built-in defaults
        GetCurrencySettings().SetDefaults();
    }
    void TearDown() override
    {
        ResetRegionalSettings();
        GetCurrencySettings().SetDefaults();
    }

    static CCurrencyAmount Value(double amount) { return CCurrencyAmount(CurrencyAmountFromDouble(amount), 1); }
    static std::string Fmt(double amount, const char* pattern, const char* negative = "(SX.Y)")
    {
        return FormatCurrencyAmount(Value(amount), pattern, negative).GetString();
    }
};

}  // namespace

TEST_F(CurrencyText, RegionalDefaults)
{
    EXPECT_STREQ(GetLocaleCurrencySymbol().GetString(), kPound);
    EXPECT_STREQ(GetLocaleDecimalSymbol().GetString(), ".");
    EXPECT_STREQ(GetLocaleGroupSymbol().GetString(), ",");
    EXPECT_EQ(GetLocaleGroupDigitsCount(), 3);
    EXPECT_STREQ(GetLocalePositiveCurrencyFormat().GetString(), "SX.Y");
    EXPECT_STREQ(GetLocaleNegativeCurrencyFormat().GetString(), "(SX.Y)");
    EXPECT_EQ(GetLocaleCountryCode(), 44);
    EXPECT_TRUE(IsUKCountrySetting());
    EXPECT_TRUE(IsKnownCountrySetting());
    EXPECT_TRUE(IsEnglishOutsideNorthAmerica());
    EXPECT_FALSE(IsNorthAmericanLanguage());
    EXPECT_STREQ(GetLocaleCountryName().GetString(), "Country_UnitedKingdom");

    CRegionalSettings us;
    us.m_strLanguage = "enu";
    us.m_nCurrency = 2;
    us.m_nNegCurr = 9;
    SetRegionalSettings(us);
    EXPECT_TRUE(IsNorthAmericanLanguage());
    EXPECT_EQ(GetLocaleCountryCode(), 1);  // the default follows the language
    EXPECT_TRUE(IsNorthAmericanCountrySetting());
    EXPECT_FALSE(IsKnownCountrySetting());
    EXPECT_STREQ(GetLocaleCountryName().GetString(), "Country_UnitedStates");
    EXPECT_STREQ(GetLocalePositiveCurrencyFormat().GetString(), "S X.Y");
    EXPECT_STREQ(GetLocaleNegativeCurrencyFormat().GetString(), "-S X.Y");

    // Every default is one of the offered patterns.
    const LPCTSTR* positive;
    const LPCTSTR* negative;
    int nPositive = GetOfferedCurrencyPatterns(FALSE, &positive);
    int nNegative = GetOfferedCurrencyPatterns(TRUE, &negative);
    EXPECT_EQ(nPositive, 24);
    EXPECT_EQ(nNegative, 84);
    for (int code = 0; code <= 11; ++code) {
        CRegionalSettings s;
        s.m_nCurrency = code;
        s.m_nNegCurr = code;
        SetRegionalSettings(s);
        auto offered = [](const CString& p, const LPCTSTR* list, int n) {
            for (int i = 0; i < n; ++i)
                if (p == list[i])
                    return true;
            return false;
        };
        EXPECT_TRUE(offered(GetLocalePositiveCurrencyFormat(), positive, nPositive)) << code;
        EXPECT_TRUE(offered(GetLocaleNegativeCurrencyFormat(), negative, nNegative)) << code;
    }
}

TEST_F(CurrencyText, SettingsComeFromTheLocaleNames)
{
    struct Env {
        const char* lcAll;
        const char* lcMessages;
        const char* lcMonetary;
        const char* lang;
    };
    auto read = [](const Env& e) {
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("LC_ALL", e.lcAll);
        set("LC_MESSAGES", e.lcMessages);
        set("LC_MONETARY", e.lcMonetary);
        set("LANG", e.lang);
        return ReadRegionalSettingsFromLocale();
    };
    CRegionalSettings s = read({nullptr, nullptr, nullptr, "en_US.UTF-8"});
    EXPECT_STREQ(s.m_strLanguage.GetString(), "ENU");
    EXPECT_EQ(s.m_nCountry, 1);
    s = read({nullptr, "en_GB.UTF-8", "de_AT.UTF-8", "C"});
    EXPECT_STREQ(s.m_strLanguage.GetString(), "ENG");
    EXPECT_EQ(s.m_nCountry, 43);
    s = read({"C.UTF-8", "en_US.UTF-8", nullptr, "en_US.UTF-8"});
    EXPECT_TRUE(s.m_strLanguage.IsEmpty());
    EXPECT_EQ(s.m_nCountry, -1);
    s = read({nullptr, nullptr, nullptr, "fr_FR@euro"});
    EXPECT_STREQ(s.m_strLanguage.GetString(), "FR");
    EXPECT_EQ(s.m_nCountry, 33);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LC_MONETARY");
    unsetenv("LANG");
}

TEST_F(CurrencyText, Formatting)
{
    EXPECT_EQ(Fmt(1234567.89, "SX.Y"), "\xC2\xA3"
                                       "1,234,567.89");
    EXPECT_EQ(Fmt(123456.00, "SX.Y"), "\xC2\xA3"
                                      "123,456.00");
    EXPECT_EQ(Fmt(123456.00, "X.y"), "123,456");
    EXPECT_EQ(Fmt(123456.05, "X.y"), "123,456.05");
    EXPECT_EQ(Fmt(-10.25, "SX.Y"), "("
                                   "\xC2\xA3"
                                   "10.25)");
    EXPECT_EQ(Fmt(999, "X.Y#blue"), "999.00");
    EXPECT_EQ(Fmt(1000, "XS"), "1,000"
                               "\xC2\xA3");
    EXPECT_EQ(Fmt(0, "X.Y"), "0.00");
    EXPECT_EQ(FormatCurrencyAmount(CCurrencyAmount(), "SX.Y", "(SX.Y)").GetString(), std::string());
    EXPECT_EQ(FormatCurrencyAmount(Value(5), nullptr, nullptr).GetString(), std::string());
    // 100 stored hundredths show as one more unit.
    EXPECT_EQ(FormatCurrencyAmount(CCurrencyAmount(MakeCurrencyAmount(1, 100, false), 1), "X.Y", "-X.Y").GetString(),
              std::string("2.00"));
    EXPECT_EQ(Fmt(1.995, "X.Y"), "2.00");

    CCurrencySettings& cs = GetCurrencySettings();
    cs.m_nGroupDigits = 1;
    EXPECT_EQ(Fmt(1234567, "X"), "1234567");
    cs.m_nGroupDigits = 2;
    cs.m_strGroupSymbol = "'";
    cs.m_strDecimalSymbol = ",";
    EXPECT_EQ(Fmt(1234567.5, "X.Y"), "1'23'45'67,50");
    EXPECT_STREQ(DisplayCurrencyPattern("S X.Y#red").GetString(), "\xC2\xA3"
                                                                  " X,Y#red");
}

TEST_F(CurrencyText, Parsing)
{
    const struct {
        const char* text;
        const char* positive;
        const char* negative;
        bool ok;
        double amount;
        bool set;
    } cases[] = {
        {"\xC2\xA3"
         "10",
         "SX.Y", "(SX.Y)", true, 10.0, true},
        {"10.5", "SX.Y", "(SX.Y)", true, 10.5, true},
        {"1,234.567", "SX.Y", "(SX.Y)", true, 1234.56, true},  // further digits are cut
        {"(\xC2\xA3"
         "10.25)",
         "SX.Y", "(SX.Y)", true, -10.25, true},
        {" 1 000 ", "X.Y", "-X.Y", true, 1000, true},
        {".5", "SX.Y", "(SX.Y)", true, 0.5, true},
        {"", "SX.Y", "(SX.Y)", true, 0, false},
        {"   ", "SX.Y", "(SX.Y)", true, 0, false},
        {"ten", "SX.Y", "(SX.Y)", false, 0, false},
        {"10$", "SX.Y", "(SX.Y)", false, 0, false},
        {"9,999,999.99", "SX.Y", "(SX.Y)", true, 9999999.99, true},
        {"10,000,000", "SX.Y", "(SX.Y)", false, 0, false},  // beyond the packed form
        {"(12345678)", "SX.Y", "(SX.Y)", false, 0, false},
        {"-0.00", "X.Y", "-X.Y", true, 0, true},
        {"10", "", "", true, 10, true},  // empty patterns: the defaults
    };
    for (const auto& c : cases) {
        CCurrencyAmount value(77, 1);
        BOOL ok = ParseCurrencyAmount(value, c.text, c.positive, c.negative);
        EXPECT_EQ(ok != FALSE, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(value, CCurrencyAmount(77, 1)) << c.text;  // left as it was
            continue;
        }
        EXPECT_EQ(value.IsSet(), c.set) << c.text;
        if (c.set) {
            EXPECT_EQ(value.m_dwAmount, CurrencyAmountFromDouble(c.amount)) << c.text;
        }
    }

    CCurrencySettings& cs = GetCurrencySettings();
    cs.m_strGroupSymbol = " ";
    cs.m_strDecimalSymbol = ",";
    CCurrencyAmount value;
    ASSERT_TRUE(ParseCurrencyAmount(value, "1 234,5", "X.Y", "-X.Y"));
    EXPECT_EQ(value.m_dwAmount, MakeCurrencyAmount(1234, 50, false));
}

TEST_F(CurrencyText, EntryChecks)
{
    CCurrencyAmount value;
    CString message;
    EXPECT_FALSE(CheckCurrencyEntry(value, "abc", 0, message));
    EXPECT_EQ(std::string(message.GetString()), "Invalid amount. The format for currency entry is currently "
                                                "\xC2\xA3"
                                                "X.Y (or ("
                                                "\xC2\xA3"
                                                "X.Y) for "
                                                "negative amounts). E.g. "
                                                "\xC2\xA3"
                                                "10.25");
    // An amount of the right form but too large for the field is told so, with the largest one;
    // one of another form keeps the format message.
    for (const char* tooLarge : {"12,000,000", "(99999999999999.99)",
                                 "\xC2\xA3"
                                 "10000000"}) {
        EXPECT_FALSE(CheckCurrencyEntry(value, tooLarge, 0, message)) << tooLarge;
        EXPECT_EQ(std::string(message.GetString()), "The amount is too large. The largest amount is "
                                                    "\xC2\xA3"
                                                    "9,999,999.99.")
            << tooLarge;
    }
    EXPECT_FALSE(CheckCurrencyEntry(value, "12,000,000x", 0, message));
    EXPECT_EQ(std::string(message.GetString()).rfind("Invalid amount.", 0), 0u);

    const struct {
        const char* text;
        UINT flags;
        const char* message;
    } cases[] = {
        {"", currencyRequired, "A currency value is required here"},
        {"0.00", currencyNoPositive, "A positive amount is not allowed here"},
        {"(5)", currencyNoNegative, "A negative amount is not allowed here"},
        {"", 0, ""},
        {"(5)", currencyNoPositive, ""},
        {"abc", currencyNoCheck, ""},
    };
    for (const auto& c : cases) {
        BOOL ok = CheckCurrencyEntry(value, c.text, c.flags, message);
        EXPECT_EQ(ok != FALSE, *c.message == '\0') << c.text;
        EXPECT_STREQ(message.GetString(), c.message) << c.text;
    }
    ASSERT_TRUE(CheckCurrencyEntry(value, "7.5", currencyRequired, message));
    EXPECT_EQ(value, CCurrencyAmount(MakeCurrencyAmount(7, 50, false), 1));
}

TEST_F(CurrencyText, StoredForm)
{
    CCurrencyAmount set(MakeCurrencyAmount(3, 25, true), 1), empty;
    Bytes bytes = Store([&](CArchive& ar) {
        SerializeCurrencyAmount(ar, set);
        SerializeCurrencyAmount(ar, empty);
    });
    EXPECT_EQ(bytes, (Bytes{0x00, 0x01, 0x03, 0x00, 0x00, 0x99, 0x00, 0x00}));
    Load(bytes, [&](CArchive& ar) {
        CCurrencyAmount a(1, 1), b(1, 1);
        SerializeCurrencyAmount(ar, a);
        SerializeCurrencyAmount(ar, b);
        EXPECT_EQ(a, set);
        EXPECT_EQ(b, CCurrencyAmount());
    });
    for (const Bytes& bad : {Bytes{0x01, 0x00}, Bytes{0x00, 0x02}}) {
        std::pair<UINT, int> err;
        Load(bad, [&](CArchive& ar) {
            CCurrencyAmount v;
            err = PromptError([&] { SerializeCurrencyAmount(ar, v); });
        });
        EXPECT_EQ(err.first, 8074u);
    }
}

TEST_F(CurrencyText, PreferencesAndChoiceTexts)
{
    CCurrencySettings& cs = GetCurrencySettings();
    cs.m_strSymbol = "$";
    cs.m_strPositive[currencyList] = "X.yS";
    cs.SaveToPreferences();
    cs.SetDefaults();
    EXPECT_STREQ(cs.m_strSymbol.GetString(), kPound);
    cs.LoadFromPreferences();
    EXPECT_STREQ(cs.m_strSymbol.GetString(), "$");
    EXPECT_STREQ(cs.m_strPositive[currencyList].GetString(), "X.yS");
    EXPECT_STREQ(cs.m_strNegative[currencyExport].GetString(), "(SX.Y)");
    EXPECT_STREQ(CCurrencySettings::NegativePreferenceName(currencyImportText), "NegativeImportTextCurrencyFormat");
    EXPECT_STREQ(FormatCurrencyAmount(CCurrencyAmount(MakeCurrencyAmount(3, 0, false), 1), currencyList).GetString(),
                 "3$");
    EXPECT_STREQ(CurrencyPatternChoiceText("S X.Y#blue").GetString(), "$ X.Y#blue, e.g. $ 1,234,567.89");
    CProfile::Get().WriteProfileString("Preferences", nullptr, nullptr);
}

// The saved currency settings and the 24-hour clock take effect once the preferences are
// applied, as the application does at start-up.
TEST_F(CurrencyText, SavedPreferencesTakeEffectWhenApplied)
{
    CProfile& profile = CProfile::Get();
    profile.WriteProfileString("Preferences", "CurrencySymbol", "$");
    profile.WriteProfileString("Preferences", "PositiveListCurrencyFormat", "SX.Y");
    profile.WriteProfileInt("Preferences", "Use24HourClock", 1);
    const CCurrencyAmount three(MakeCurrencyAmount(3, 50, false), 1);
    ASSERT_STRNE(FormatCurrencyAmount(three, currencyList).GetString(), "$3.50");
    ApplyFormatPreferences();
    EXPECT_STREQ(FormatCurrencyAmount(three, currencyList).GetString(), "$3.50");
    EXPECT_TRUE(GetUse24HourClock());
    EXPECT_STREQ(FormatTimeOfDay(19 * 60 + 30).GetString(), "19:30");
    profile.WriteProfileString("Preferences", nullptr, nullptr);
    ApplyFormatPreferences();
    EXPECT_FALSE(GetUse24HourClock());
}

TEST(MemoryUsage, ReadsTheProcessFigures)
{
    EXPECT_EQ(std::string(FormatMemoryUsage().GetString()).rfind("Mem. Usage ", 0), 0u);
}
