/*
 * Turns currency amounts into text and back by walking a small pattern one character at a time,
 * with the symbols and group size taken from one program-wide settings object. GetCurrencySettings
 * creates that object with regional defaults, and LoadFromPreferences replaces them when called.
 * FormatCurrencyAmount picks one of two patterns by sign, while ParseCurrencyAmount learns the
 * sign from the pattern that fits. CheckCurrencyEntry builds on both to judge typed input and word
 * its messages. SerializeCurrencyAmount stores the packed amount, independent of patterns and
 * settings.
 */
#include "foundation/CurrencyText.h"

#include "platform/base/Archive.h"
#include "platform/base/Settings.h"

#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/LocaleSettings.h"
#include "foundation/PromptException.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<CCurrencySettings> g_settings;

const char* const kPositivePatterns[] = {
    "SX.Y",     "SX.y",     "S X.Y",     "S X.y",     "X.Y",       "X.y",       "X.YS",       "X.yS",
    "XS",       "S X",      "X",         "SX",        "X.YS#blue", "X.yS#blue", "S X.Y#blue", "S X.y#blue",
    "X.Y#blue", "X.y#blue", "SX.Y#blue", "SX.y#blue", "XS#blue",   "S X#blue",  "X#blue",     "SX#blue",
};

const char* const kNegativePatterns[] = {
    "-SX.Y",      "-SX.y",      "S-X.Y",      "S-X.y",      "SX.Y-",      "SX.y-",      "(X.YS)",     "(X.yS)",
    "-X.YS",      "-X.yS",      "X.Y-S",      "X.y-S",      "X.YS-",      "X.yS-",      "-X.Y S",     "-X.y S",
    "-S X.Y",     "-S X.y",     "S X.Y-",     "S X.y-",     "(SX.Y)",     "(SX.y)",     "-SX",        "S-X",
    "SX-",        "(XS)",       "-XS",        "X-S",        "XS-",        "-X S",       "-S X",       "S X-",
    "(SX)",       "-SX.Y#red",  "-SX.y#red",  "S-X.Y#red",  "S-X.y#red",  "SX.Y-#red",  "SX.y-#red",  "(X.YS)#red",
    "(X.yS)#red", "-X.YS#red",  "-X.yS#red",  "X.Y-S#red",  "X.y-S#red",  "X.YS-#red",  "X.yS-#red",  "-X.Y S#red",
    "-X.y S#red", "-S X.Y#red", "-S X.y#red", "S X.Y-#red", "S X.y-#red", "(SX.Y)#red", "(SX.y)#red", "-SX#red",
    "S-X#red",    "SX-#red",    "(XS)#red",   "-XS#red",    "X-S#red",    "XS-#red",    "-X S#red",   "-S X#red",
    "S X-#red",   "(SX)#red",   "-X.Y",       "-X.y",       "X.Y-",       "X.y-",       "(X.Y)",      "(X.y)",
    "-X",         "X-",         "(X)",        "-X.Y#red",   "-X.y#red",   "X.Y-#red",   "X.y-#red",   "(X.Y)#red",
    "(X.y)#red",  "-X#red",     "X-#red",     "(X)#red",
};

static_assert(sizeof kPositivePatterns / sizeof *kPositivePatterns == 24);
static_assert(sizeof kNegativePatterns / sizeof *kNegativePatterns == 84);

// Indexed by ECurrencyFormatUse, so the order must follow the enum. The names become part of the
// preference names; after a change here, patterns saved before would no longer be found.
const char* const kUseNames[currencyFormatUseCount] = {"DataEntry", "List", "Output", "Export", "ImportText"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Parsing strips blanks from the text, the pattern and the symbols alike, so "$ 12" and "$12" fit
// the same pattern and "1 234" reads as 1234.
std::string WithoutBlanks(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (!IsBlank(c))
            out += c;
    }
    return out;
}

// Puts the shorter group first: 1234567 in threes has 7 % 3 = 1 leading digit, giving 1, 234 and
// 567. A group size below 2 turns grouping off.
std::string GroupedUnits(DWORD units, int groupDigits, const CString& groupSymbol)
{
    std::string digits = std::to_string(units);
    if (groupDigits < 2 || int(digits.size()) <= groupDigits)
        return digits;
    std::string out;
    size_t first = digits.size() % size_t(groupDigits);
    // A remainder of 0 means full groups throughout, as in 123456; without this the text would
    // start with a separator.
    if (first == 0)
        first = size_t(groupDigits);
    out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += size_t(groupDigits)) {
        out += groupSymbol.GetString();
        out += digits.substr(i, size_t(groupDigits));
    }
    return out;
}

// An empty symbol does not match, so a separator that is not set cannot be taken as found. pos
// must not lie beyond the end of text, or compare throws.
bool StartsWith(const std::string& text, size_t pos, const std::string& what)
{
    return !what.empty() && text.compare(pos, what.size(), what) == 0;
}

bool IsDigitAt(const std::string& text, size_t pos)
{
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// Parses the text with one pattern. Returns false when the pattern does not fit.
// pTooLarge, when given, tells a text of the pattern's form whose units the packed form cannot
// hold apart from one of another form.
bool ParseWithPattern(CCurrencyAmount& value, const char* pszText, const char* pszPattern, bool negative,
                      bool* pTooLarge = nullptr)
{
    const CCurrencySettings& cs = GetCurrencySettings();
    std::string text = WithoutBlanks(pszText ? pszText : "");
    if (text.empty()) {
        value = CCurrencyAmount();
        return true;
    }
    const std::string pattern = WithoutBlanks(pszPattern ? pszPattern : "");
    const std::string symbol = WithoutBlanks(cs.m_strSymbol.View());
    const std::string decimal = WithoutBlanks(cs.m_strDecimalSymbol.View());
    const std::string group = WithoutBlanks(cs.m_strGroupSymbol.View());

    size_t pos = 0;
    bool seenDecimal = false;
    bool tooLarge = false;
    ULONGLONG units = 0;
    DWORD hundredths = 0;
    for (char p : pattern) {
        switch (p) {
        // The symbol may be left out, but only where the text ends or a digit or the decimal
        // separator comes next: with SX.Y both $5 and 5 fit, while A5 fails.
        case 'S':
            if (StartsWith(text, pos, symbol))
                pos += symbol.size();
            else if (!(pos == text.size() || IsDigitAt(text, pos) || StartsWith(text, pos, decimal)))
                return false;
            break;
        // The separator is optional too. Without it Y reads nothing, so 12 fits SX.Y as 12.00.
        case '.':
            if (StartsWith(text, pos, decimal)) {
                pos += decimal.size();
                seenDecimal = true;
            }
            break;
        case 'X':
        case 'x':
            while (IsDigitAt(text, pos)) {
                // Once over the limit the sum is left alone, so it cannot overflow however many
                // digits follow, yet scanning goes on to learn whether the rest of the text fits.
                if (!tooLarge)
                    units = units * 10 + ULONGLONG(text[pos] - '0');
                tooLarge = tooLarge || units > CURRENCY_MAX_UNITS;  // more than the packed form holds
                ++pos;
                // A group separator counts only between digits.
                if (StartsWith(text, pos, group) && IsDigitAt(text, pos + group.size()))
                    pos += group.size();
            }
            break;
        case 'Y':
        case 'y':
            // Keeps two digits: 1.5 gives 5 * 10 = 50 hundredths, and 1.239 gives 23, the further
            // digits being passed over without rounding.
            if (seenDecimal) {
                int nDigits = 0;
                while (IsDigitAt(text, pos)) {
                    if (nDigits < 2)
                        hundredths = hundredths * 10 + DWORD(text[pos] - '0');
                    ++nDigits;
                    ++pos;
                }
                if (nDigits == 1)
                    hundredths *= 10;
            }
            break;
        // Signs and brackets must stand in the text just as they stand in the pattern.
        default:
            if (pos >= text.size() || text[pos] != p)
                return false;
            ++pos;
            break;
        }
    }
    // Left-over text means another form: with X.Y, the minus in 5- is still unread here.
    if (pos != text.size())
        return false;
    // Tested only after the whole text has fitted, so the flag speaks of size and not of form. It
    // is not cleared here; the caller sets it to false first.
    if (tooLarge) {
        if (pTooLarge)
            *pTooLarge = true;
        return false;
    }
    // Zero takes no sign, so -0.00 and 0.00 give the same stored amount.
    value.m_dwAmount = units == 0 && hundredths == 0 ? 0 : MakeCurrencyAmount(DWORD(units), hundredths, negative);
    value.m_dwPresent = 1;
    return true;
}

}  // namespace

void CCurrencySettings::SetDefaults()
{
    m_strSymbol = GetLocaleCurrencySymbol();
    m_strGroupSymbol = GetLocaleGroupSymbol();
    m_nGroupDigits = GetLocaleGroupDigitsCount();
    m_strDecimalSymbol = GetLocaleDecimalSymbol();
    for (int use = 0; use < currencyFormatUseCount; ++use) {
        m_strPositive[use] = GetLocalePositiveCurrencyFormat();
        m_strNegative[use] = GetLocaleNegativeCurrencyFormat();
    }
}

// Fills this object only; to change what the program formats with, call it on the object from
// GetCurrencySettings. The keys must match those in SaveToPreferences, or a saved value would be
// replaced by its regional default.
void CCurrencySettings::LoadFromPreferences()
{
    const CProfile& profile = CProfile::Get();
    const char* section = "Preferences";
    m_strSymbol = profile.GetProfileString(section, "CurrencySymbol", GetLocaleCurrencySymbol());
    m_strGroupSymbol = profile.GetProfileString(section, "CurrencyGroupSymbol", GetLocaleGroupSymbol());
    m_nGroupDigits = int(profile.GetProfileInt(section, "CurrencyGroupDigitsCount", GetLocaleGroupDigitsCount()));
    m_strDecimalSymbol = profile.GetProfileString(section, "CurrencyFractionalSymbol", GetLocaleDecimalSymbol());
    for (int use = 0; use < currencyFormatUseCount; ++use) {
        auto u = ECurrencyFormatUse(use);
        m_strPositive[use] =
            profile.GetProfileString(section, PositivePreferenceName(u), GetLocalePositiveCurrencyFormat());
        m_strNegative[use] =
            profile.GetProfileString(section, NegativePreferenceName(u), GetLocaleNegativeCurrencyFormat());
    }
}

void CCurrencySettings::SaveToPreferences() const
{
    CProfile& profile = CProfile::Get();
    const char* section = "Preferences";
    profile.WriteProfileString(section, "CurrencySymbol", m_strSymbol);
    profile.WriteProfileString(section, "CurrencyGroupSymbol", m_strGroupSymbol);
    profile.WriteProfileInt(section, "CurrencyGroupDigitsCount", m_nGroupDigits);
    profile.WriteProfileString(section, "CurrencyFractionalSymbol", m_strDecimalSymbol);
    for (int use = 0; use < currencyFormatUseCount; ++use) {
        auto u = ECurrencyFormatUse(use);
        profile.WriteProfileString(section, PositivePreferenceName(u), m_strPositive[use]);
        profile.WriteProfileString(section, NegativePreferenceName(u), m_strNegative[use]);
    }
}

// Builds each name once and keeps it, so the pointer stays valid and names of different uses can
// be held together. currencyDataEntry gives PositiveDataEntryCurrencyFormat. use must lie below
// currencyFormatUseCount.
LPCTSTR CCurrencySettings::PositivePreferenceName(ECurrencyFormatUse use)
{
    static CString names[currencyFormatUseCount];
    if (names[use].IsEmpty())
        names[use].Format("Positive%sCurrencyFormat", kUseNames[use]);
    return names[use];
}

LPCTSTR CCurrencySettings::NegativePreferenceName(ECurrencyFormatUse use)
{
    static CString names[currencyFormatUseCount];
    if (names[use].IsEmpty())
        names[use].Format("Negative%sCurrencyFormat", kUseNames[use]);
    return names[use];
}

// Returns the shared object itself, so a change made through the reference shows in later
// formatting and parsing. The preferences are not read here.
CCurrencySettings& GetCurrencySettings()
{
    if (!g_settings) {
        g_settings.emplace();
        g_settings->SetDefaults();
    }
    return *g_settings;
}

CString FormatCurrencyAmount(const CCurrencyAmount& value, LPCTSTR pszPositive, LPCTSTR pszNegative)
{
    if (!value.IsSet())
        return CString();
    const CCurrencySettings& cs = GetCurrencySettings();
    // 100 stored hundredths read as one more unit.
    ULONGLONG magnitude = CurrencyMagnitude(value.m_dwAmount);
    // 123456 hundredths give 1234 units and 56 hundredths. The magnitude carries no sign, so a
    // minus or brackets appear only if the chosen pattern has them.
    DWORD units = DWORD(magnitude / 100), hundredths = DWORD(magnitude % 100);
    const char* pattern = IsNegativeCurrencyAmount(value.m_dwAmount) ? pszNegative : pszPositive;
    std::string out;
    if (pattern == nullptr)
        return CString();
    for (const char* p = pattern; *p != '\0' && *p != '#'; ++p) {
        switch (*p) {
        case 'S':
            out += cs.m_strSymbol.GetString();
            break;
        case '.':
            out += cs.m_strDecimalSymbol.GetString();
            break;
        case 'X':
        case 'x':
            out += GroupedUnits(units, cs.m_nGroupDigits, cs.m_strGroupSymbol);
            break;
        case 'Y':
        case 'y': {
            // With y, 12.00 has become "12." by now, and taking off the separator leaves 12.
            // Anything else at the end of the text stays.
            if (*p == 'y' && hundredths == 0) {
                std::string_view dec = cs.m_strDecimalSymbol.View();
                if (!dec.empty() && out.size() >= dec.size() &&
                    out.compare(out.size() - dec.size(), dec.size(), dec) == 0)
                    out.erase(out.size() - dec.size());
                break;
            }
            char buf[4];
            std::snprintf(buf, sizeof buf, "%02u", unsigned(hundredths));
            out += buf;
            break;
        }
        default:
            out += *p;
            break;
        }
    }
    return CString(out.data(), int(out.size()));
}

CString FormatCurrencyAmount(const CCurrencyAmount& value, ECurrencyFormatUse use)
{
    const CCurrencySettings& cs = GetCurrencySettings();
    return FormatCurrencyAmount(value, cs.m_strPositive[use], cs.m_strNegative[use]);
}

// The first pattern that fits decides the sign: with SX.Y and (SX.Y), the text (5) fails the
// positive one at the bracket and becomes -5.00. A text that fits both is positive. value changes
// only on success.
BOOL ParseCurrencyAmount(CCurrencyAmount& value, LPCTSTR pszText, LPCTSTR pszPositive, LPCTSTR pszNegative)
{
    CString positive = pszPositive && *pszPositive ? CString(pszPositive) : GetLocalePositiveCurrencyFormat();
    CString negative = pszNegative && *pszNegative ? CString(pszNegative) : GetLocaleNegativeCurrencyFormat();
    CCurrencyAmount parsed;
    if (ParseWithPattern(parsed, pszText, positive, false) || ParseWithPattern(parsed, pszText, negative, true)) {
        value = parsed;
        return TRUE;
    }
    return FALSE;
}

CCurrencyAmount LargestCurrencyAmount()
{
    return CCurrencyAmount(MakeCurrencyAmount(CURRENCY_MAX_UNITS, 99, false), 1);
}

// Unlike in FormatCurrencyAmount, # does not end the walk, so the colour name stays: with $ and a
// point, SX.Y#blue shows as $X.Y#blue.
CString DisplayCurrencyPattern(LPCTSTR pszPattern)
{
    const CCurrencySettings& cs = GetCurrencySettings();
    std::string out;
    for (const char* p = pszPattern ? pszPattern : ""; *p != '\0'; ++p) {
        if (*p == 'S')
            out += cs.m_strSymbol.GetString();
        else if (*p == '.')
            out += cs.m_strDecimalSymbol.GetString();
        else
            out += *p;
    }
    return CString(out.data(), int(out.size()));
}

int GetOfferedCurrencyPatterns(BOOL bNegative, const LPCTSTR** ppPatterns)
{
    if (bNegative) {
        *ppPatterns = kNegativePatterns;
        return int(sizeof kNegativePatterns / sizeof *kNegativePatterns);
    }
    *ppPatterns = kPositivePatterns;
    return int(sizeof kPositivePatterns / sizeof *kPositivePatterns);
}

CString CurrencyPatternChoiceText(LPCTSTR pszPattern)
{
    CString text = DisplayCurrencyPattern(pszPattern);
    text += ", e.g. ";
    // The pattern is passed for both signs, so a negative pattern shows its marks around a
    // positive number: (SX.Y) gives ($1,234,567.89) with $, comma, point and groups of three.
    text += FormatCurrencyAmount(CCurrencyAmount(CurrencyAmountFromDouble(1234567.89), 1), pszPattern, pszPattern);
    return text;
}

// Parses first, then refuses for the first reason that applies: too large, wrong form, sign not
// allowed, nothing typed. A refusal leaves value alone, and strMessage is empty whenever TRUE is
// returned.
BOOL CheckCurrencyEntry(CCurrencyAmount& value, LPCTSTR pszText, UINT nFlags, CString& strMessage)
{
    const CCurrencySettings& cs = GetCurrencySettings();
    const CString& positive = cs.m_strPositive[currencyDataEntry];
    const CString& negative = cs.m_strNegative[currencyDataEntry];
    strMessage.Empty();
    CCurrencyAmount parsed;
    BOOL ok = ParseCurrencyAmount(parsed, pszText, positive, negative);
    // Without checking, unreadable text is accepted too, and value then keeps what it held.
    if (nFlags & currencyNoCheck) {
        if (ok)
            value = parsed;
        return TRUE;
    }
    bool tooLarge = false;
    // ParseCurrencyAmount does not say why it failed, so both patterns are run again just for the
    // flag; parsed stays unset, as neither fits now.
    if (!ok) {
        ParseWithPattern(parsed, pszText, positive, false, &tooLarge);
        ParseWithPattern(parsed, pszText, negative, true, &tooLarge);
    }
    if (tooLarge) {
        strMessage.Format("The amount is too large. The largest amount is %s.",
                          FormatCurrencyAmount(LargestCurrencyAmount(), positive, negative));
        return FALSE;
    }
    if (!ok) {
        CString example = FormatCurrencyAmount(CCurrencyAmount(CurrencyAmountFromDouble(10.25), 1), positive, negative);
        strMessage.Format(
            "Invalid amount. The format for currency entry is currently %s (or %s for negative amounts). E.g. %s",
            DisplayCurrencyPattern(positive), DisplayCurrencyPattern(negative), example);
        return FALSE;
    }
    // An empty entry skips the sign checks and is refused only when an amount is required.
    if (parsed.IsSet()) {
        bool negativeAmount = IsNegativeCurrencyAmount(parsed.m_dwAmount);
        if (!negativeAmount && (nFlags & currencyNoPositive)) {
            strMessage = "A positive amount is not allowed here";
            return FALSE;
        }
        if (negativeAmount && (nFlags & currencyNoNegative)) {
            strMessage = "A negative amount is not allowed here";
            return FALSE;
        }
    } else if (nFlags & currencyRequired) {
        strMessage = "A currency value is required here";
        return FALSE;
    }
    value = parsed;
    return TRUE;
}

// Takes 6 bytes for a set amount and 2 for an unset one. The reading half must keep the same order
// of fields.
void SerializeCurrencyAmount(CArchive& ar, CCurrencyAmount& value)
{
    if (ar.IsStoring()) {
        ar << BYTE(0);
        if (value.IsSet())
            ar << BYTE(1) << value.m_dwAmount;
        else
            ar << BYTE(0);
        return;
    }
    BYTE version, flag;
    ar >> version;
    if (version != 0)
        ThrowPromptException(IDS_LOADERR_CURRENCY_EXPECTED, 1);
    ar >> flag;
    if (flag > 1)
        ThrowPromptException(IDS_LOADERR_CURRENCY_EXPECTED, 2);
    // Filled aside, so value keeps its old content if reading is broken off.
    CCurrencyAmount loaded;
    if (flag == 1) {
        ar >> loaded.m_dwAmount;
        loaded.m_dwPresent = 1;
    }
    value = loaded;
}
