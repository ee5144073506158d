/*
 * Answers questions about language, country, money and dates from one cached settings record,
 * filled from the environment's locale names on first use. SetRegionalSettings replaces that
 * record and ResetRegionalSettings drops it, and both change what the readers return from then on.
 * What the locale does not tell stays empty or negative in the record, so a fallback such as
 * country 44 is chosen only when a value is asked for. FormatMemoryUsage stands apart: it uses no
 * settings and reads the process's figures from /proc.
 */
#include "foundation/LocaleSettings.h"

#include "foundation/Terms.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <optional>
#include <string>

namespace {

// Empty means not read yet. Settings() hands out a reference into this object, so such a reference
// must not be kept across a reset.
std::optional<CRegionalSettings> g_settings;

const CRegionalSettings& Settings()
{
    if (!g_settings)
        g_settings = ReadRegionalSettingsFromLocale();
    return *g_settings;
}

// The first of the variables that is set and not empty.
std::string LocaleName(const char* category)
{
    // The order is the POSIX precedence: LC_ALL beats the single category, which beats LANG. A
    // variable set to an empty text counts as unset.
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0')
            return v;
    }
    return std::string();
}

bool IsPlainCLocale(const std::string& name)
{
    // rfind from position 0 can match only at the start, so "C.UTF-8" is plain and "ca_ES" is not.
    // The empty name, which LocaleName gives when no variable is set, is plain too, and callers
    // then leave their fields unset.
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// "en_GB.UTF-8@euro" gives "en" and "GB".
void SplitLocaleName(const std::string& name, std::string& language, std::string& territory)
{
    // Parts may be absent: the search then gives npos and substr takes all that is left, so "fr"
    // gives "fr" and an empty territory.
    size_t end = name.find_first_of(".@");
    std::string base = name.substr(0, end);
    size_t us = base.find('_');
    language = base.substr(0, us);
    territory = us == std::string::npos ? std::string() : base.substr(us + 1);
}

CString LanguageCode(const std::string& language, const std::string& territory)
{
    // Languages other than English are only upper-cased, "de" to "DE". The arithmetic touches
    // ASCII letters alone and does not depend on the C library's current locale.
    if (language != "en") {
        std::string code;
        for (char c : language)
            code += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return CString(code.c_str());
    }
    static const struct {
        const char* territory;
        const char* code;
    } english[] = {
        {"US", "ENU"}, {"CA", "ENC"}, {"GB", "ENG"}, {"AU", "ENA"}, {"NZ", "ENZ"}, {"IE", "ENI"},
        {"ZA", "ENS"}, {"JM", "ENJ"}, {"BZ", "ENL"}, {"TT", "ENT"}, {"ZW", "ENW"}, {"PH", "ENP"},
    };
    for (const auto& e : english) {
        if (territory == e.territory)
            return e.code;
    }
    // English without a territory, or with one outside the table, counts as British.
    return "ENG";
}

int CountryCode(const std::string& territory)
{
    static const struct {
        const char* territory;
        int code;
    } countries[] = {
        {"US", 1},   {"CA", 2},   {"RU", 7},   {"ZA", 27},  {"GR", 30},  {"NL", 31},  {"BE", 32},
        {"FR", 33},  {"ES", 34},  {"HU", 36},  {"IT", 39},  {"RO", 40},  {"CH", 41},  {"AT", 43},
        {"GB", 44},  {"DK", 45},  {"SE", 46},  {"NO", 47},  {"PL", 48},  {"DE", 49},  {"MX", 52},
        {"AU", 61},  {"NZ", 64},  {"JP", 81},  {"TR", 90},  {"PT", 351}, {"LU", 352}, {"IE", 353},
        {"MT", 356}, {"FI", 358}, {"MK", 389}, {"SI", 386}, {"CZ", 420}, {"SK", 421}, {"IL", 972},
    };
    for (const auto& c : countries) {
        if (territory == c.territory)
            return c.code;
    }
    // Leaves the country unset, so that GetLocaleCountryCode decides by the language instead.
    return -1;
}

// The negative form for where the symbol and the sign go (the C library's conventions).
int NegativeFormCode(bool csPrecedes, bool sepBySpace, int signPosn)
{
    // The results are indexes into the forms of GetLocaleNegativeCurrencyFormat, so the two must
    // change together. Symbol last, a space and sign position 1 give 8, which is "-X.Y S" there.
    if (csPrecedes) {
        switch (signPosn) {
        case 0:
            return 0;  // (SX.Y)
        case 2:
            return sepBySpace ? 10 : 3;  // S X.Y-, SX.Y-
        case 4:
            return 2;  // S-X.Y
        // Positions 1 and 3 meet here: with the symbol in front, a sign just before the symbol
        // also stands before the whole amount.
        default:
            return sepBySpace ? 9 : 1;  // -S X.Y, -SX.Y
        }
    }
    switch (signPosn) {
    case 0:
        return 4;  // (X.YS)
    case 3:
        return 6;  // X.Y-S
    case 2:
    // With the symbol last, a sign after everything and a sign just after the symbol fall in the
    // same place.
    case 4:
        return 7;  // X.YS-
    default:
        return sepBySpace ? 8 : 5;  // -X.Y S, -X.YS
    }
}

// Frees the locale object on every way out of the functions below, early returns included.
struct LocaleDeleter {
    void operator()(locale_t loc) const { freelocale(loc); }
};

void ReadMoneyConventions(const std::string& name, CRegionalSettings& s)
{
    if (IsPlainCLocale(name))
        return;
    // A locale object of its own leaves the process's global locale, and so other number
    // formatting, unchanged.
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter> loc(
        newlocale(LC_MONETARY_MASK, name.c_str(), nullptr));
    if (!loc)
        return;  // not installed: the defaults stand
    auto item = [&](nl_item i) { return std::string(nl_langinfo_l(i, loc.get())); };
    auto flag = [&](nl_item i) {
        // For these items the pointer leads to a single number byte, not to a text. CHAR_MAX there
        // means the locale does not define the value, and becomes -1.
        const char* v = nl_langinfo_l(i, loc.get());
        return v != nullptr && *v != CHAR_MAX ? int(*v) : -1;
    };
    std::string symbol = item(CURRENCY_SYMBOL);
    // A locale without a symbol contributes nothing, not even its separators; the money fields all
    // stay unset.
    if (symbol.empty())
        return;
    s.m_strCurrency = symbol.c_str();
    std::string dec = item(MON_DECIMAL_POINT);
    if (!dec.empty())
        s.m_strDecimal = dec.c_str();
    s.m_strThousand = item(MON_THOUSANDS_SEP).c_str();
    // An undefined position (-1) counts as symbol first, and an undefined spacing as no space.
    bool pPrecedes = flag(P_CS_PRECEDES) != 0, pSep = flag(P_SEP_BY_SPACE) > 0;
    s.m_nCurrency = pPrecedes ? (pSep ? 2 : 0) : 1;
    int nPrecedes = flag(N_CS_PRECEDES);
    int nSep = flag(N_SEP_BY_SPACE);
    int posn = flag(N_SIGN_POSN);
    // Negative conventions that the locale leaves undefined follow the positive ones; an undefined
    // sign position becomes 1, the sign in front of everything.
    s.m_nNegCurr =
        NegativeFormCode(nPrecedes < 0 ? pPrecedes : nPrecedes != 0, nSep < 0 ? pSep : nSep > 0, posn < 0 ? 1 : posn);
}

// The order of day, month and year in the locale's date form ("%d/%m/%Y" is day first).
int ReadDateOrder(const std::string& name)
{
    std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter> loc(newlocale(LC_TIME_MASK, name.c_str(), nullptr));
    if (!loc)
        return -1;
    const std::string form = nl_langinfo_l(D_FMT, loc.get());
    // Only the relative places matter: "%m/%d/%Y" has the month at 1 and the day at 4, so the
    // result is 0. A part not found is npos, the largest value, and so compares as last.
    const size_t d = form.find_first_of("de"), m = form.find_first_of("mbB"), y = form.find_first_of("yYCF");
    // The year is tested first because "%F" has neither a day nor a month letter and would
    // otherwise end as unknown below.
    if (form.find("%F") != std::string::npos || (y < d && y < m))
        return 2;
    if (d == std::string::npos || m == std::string::npos)
        return -1;
    return d < m ? 1 : 0;
}

CString Upper(const CString& s)
{
    CString u(s);
    u.MakeUpper();
    return u;
}

CString LanguageOrDefault()
{
    const CString& lang = Settings().m_strLanguage;
    // Upper-casing lets settings given through SetRegionalSettings hold the code in any case; the
    // comparisons below expect capitals.
    return lang.IsEmpty() ? CString("ENG") : Upper(lang);
}

}  // namespace

CRegionalSettings ReadRegionalSettingsFromLocale()
{
    CRegionalSettings s;
    std::string language, territory;
    std::string messages = LocaleName("LC_MESSAGES");
    if (!IsPlainCLocale(messages)) {
        SplitLocaleName(messages, language, territory);
        s.m_strLanguage = LanguageCode(language, territory);
    }
    // Each category is looked up by itself, and the country comes from the money locale, not from
    // the language: LC_MESSAGES=en_US with LC_MONETARY=de_DE, and LC_ALL unset, gives "ENU" with
    // country 49.
    std::string monetary = LocaleName("LC_MONETARY");
    if (!IsPlainCLocale(monetary)) {
        SplitLocaleName(monetary, language, territory);
        s.m_nCountry = CountryCode(territory);
        ReadMoneyConventions(monetary, s);
    }
    std::string time = LocaleName("LC_TIME");
    if (!IsPlainCLocale(time))
        s.m_nDateOrder = ReadDateOrder(time);
    return s;
}

void SetRegionalSettings(const CRegionalSettings& settings)
{
    g_settings = settings;
}

void ResetRegionalSettings()
{
    g_settings.reset();
}

BOOL IsNorthAmericanLanguage()
{
    CString lang = LanguageOrDefault();
    return lang == "ENC" || lang == "ENU";
}

BOOL IsEnglishOutsideNorthAmerica()
{
    CString lang = LanguageOrDefault();
    for (const char* code : {"ENG", "ENT", "ENZ", "ENJ", "ENI", "ENL", "ENA", "ENW"}) {
        if (lang == code)
            return TRUE;
    }
    return FALSE;
}

int GetLocaleCountryCode()
{
    int code = Settings().m_nCountry;
    if (code >= 0)
        return code;
    // Language stands in for an unset country: "ENU" and "ENC" both give 1, all else 44.
    return IsNorthAmericanLanguage() ? 1 : 44;
}

BOOL IsNorthAmericanCountrySetting()
{
    int code = GetLocaleCountryCode();
    return code == 1 || code == 2;
}

BOOL IsUKCountrySetting()
{
    return GetLocaleCountryCode() == 44;
}

BOOL IsKnownCountrySetting()
{
    // A narrower list than the one in CountryCode: 1, 2, 7 and 972, for example, can be set but
    // are not known here.
    static const int known[] = {43, 32, 420, 45,  358, 33,  49,  30, 36, 353, 39, 352, 389, 356,
                                31, 47, 48,  351, 40,  421, 386, 34, 46, 41,  90, 44,  351};
    int code = GetLocaleCountryCode();
    for (int k : known) {
        if (k == code)
            return TRUE;
    }
    return FALSE;
}

CString GetLocaleCountryName()
{
    static const struct {
        int code;
        const char* name;
    } names[] = {
        {1, "Country_UnitedStates"},    {2, "Country_Canada"},      {7, "Country_Russia"},
        {27, "Country_SouthAfrica"},    {30, "Country_Greece"},     {31, "Country_Netherlands"},
        {32, "Country_Belgium"},        {33, "Country_France"},     {34, "Country_Spain"},
        {36, "Country_Hungary"},        {39, "Country_Italy"},      {40, "Country_Romania"},
        {41, "Country_Switzerland"},    {43, "Country_Austria"},    {44, "Country_UnitedKingdom"},
        {45, "Country_Denmark"},        {46, "Country_Sweden"},     {47, "Country_Norway"},
        {48, "Country_Poland"},         {49, "Country_Germany"},    {52, "Country_Mexico"},
        {61, "Country_Australia"},      {64, "Country_NewZealand"}, {81, "Country_Japan"},
        {90, "Country_Turkey"},         {351, "Country_Portugal"},  {352, "Country_Luxembourg"},
        {353, "Country_Ireland"},       {356, "Country_Malta"},     {358, "Country_Finland"},
        {420, "Country_CzechRepublic"}, {972, "Country_Israel"},
    };
    const char* name = "Country_UnitedKingdom";
    int code = GetLocaleCountryCode();
    for (const auto& n : names) {
        if (n.code == code)
            name = n.name;
    }
    CString token;
    token.Format("~%s~", name);
    return ExpandTerms(token);
}

int GetLocaleDateOrder()
{
    return Settings().m_nDateOrder;
}

CString GetLocaleCurrencySymbol()
{
    const CString& s = Settings().m_strCurrency;
    return s.IsEmpty() ? CString("\xC2\xA3") : s;  // the pound sign
}

CString GetLocaleDecimalSymbol()
{
    const CString& s = Settings().m_strDecimal;
    return s.IsEmpty() ? CString(".") : s;
}

CString GetLocaleGroupSymbol()
{
    const CString& s = Settings().m_strThousand;
    return s.IsEmpty() ? CString(",") : s;
}

int GetLocaleGroupDigitsCount()
{
    // Fixed; the locale's own grouping data is not consulted.
    return 3;
}

CString GetLocalePositiveCurrencyFormat()
{
    switch (Settings().m_nCurrency) {
    case 1:
        return "X.YS";
    case 2:
        return "S X.Y";
    case 3:
        return "X.Y";
    // Takes 0 and the unset -1 alike.
    default:
        return "SX.Y";
    }
}

CString GetLocaleNegativeCurrencyFormat()
{
    static const char* const forms[] = {"(SX.Y)", "-SX.Y", "S-X.Y",  "SX.Y-",  "(X.YS)", "-X.YS",
                                        "X.Y-S",  "X.YS-", "-X.Y S", "-S X.Y", "S X.Y-"};
    int code = Settings().m_nNegCurr;
    // The range starts at 1 because 0 gives the same form as any code outside the table, the unset
    // -1 included.
    return code >= 1 && code <= 10 ? forms[code] : forms[0];
}

CString FormatMemoryUsage()
{
    std::ifstream status("/proc/self/status");
    long rss = -1, hwm = -1, size = -1, peak = -1;
    std::string line;
    while (std::getline(status, line)) {
        // Matches the label at the start of the line; other lines are skipped. In "VmRSS:    5120
        // kB" strtol passes the blanks after the colon and stops at the unit, giving 5120.
        long* target = line.rfind("VmRSS:", 0) == 0    ? &rss
                       : line.rfind("VmHWM:", 0) == 0  ? &hwm
                       : line.rfind("VmSize:", 0) == 0 ? &size
                       : line.rfind("VmPeak:", 0) == 0 ? &peak
                                                       : nullptr;
        if (target != nullptr)
            *target = std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
    }
    CString text;
    // One missing figure empties the whole text, so partial figures are not shown.
    if (rss < 0 || hwm < 0 || size < 0 || peak < 0)
        return text;
    // Rounds kilobytes up: 1024 gives 1 and 1025 gives 2.
    auto mb = [](long kb) { return int((kb + 1023) / 1024); };
    text.Format("Mem. Usage %dMb (max %dMb) [virt: %dMb (max %dMb)]", mb(rss), mb(hwm), mb(size), mb(peak));
    return text;
}
