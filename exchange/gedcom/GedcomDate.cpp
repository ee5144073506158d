/*
 * Reads a GEDCOM date value into one Gregorian date, or tells why it gives none. The value is
 * split into upper-case words, a leading keyword narrows them to the words of one date, and that
 * date is then read from its end backwards: era, year, month, day. A complete Julian date is
 * converted through its day number. The caller should use the date only when the result is held,
 * since a converted date past year 9999 is written and still reported as notHeld.
 */
#include "exchange/gedcom/GedcomDate.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

std::string Upper(const std::string& s)
{
    std::string u = s;
    // The cast matters: toupper is undefined for negative values, which bytes from 0x80 up become
    // where char is signed.
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

BOOL IsDigits(const std::string& s)
{
    // Empty text is refused so that "1699/" fails, and so that stoi always has a digit to read.
    if (s.empty())
        return FALSE;
    for (char c : s)
        if (c < '0' || c > '9')
            return FALSE;
    return TRUE;
}

int MonthOf(const std::string& word)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 0; m < 12; ++m)
        if (word == kMonths[m])
            return m + 1;
    return 0;
}

enum class ECalendar { gregorian, julian, other };

// One date of a calendar from tokens[at, end): [escape] [[day] month] year [B.C.].
EGedcomDate ReadOneDate(const std::vector<std::string>& tokens, size_t at, size_t end, CDateYMD& out)
{
    ECalendar calendar = ECalendar::gregorian;
    if (at < end && tokens[at].rfind("@#D", 0) == 0) {
        const std::string& escape = tokens[at];
        if (escape == "@#DGREGORIAN@")
            calendar = ECalendar::gregorian;
        else if (escape == "@#DJULIAN@")
            calendar = ECalendar::julian;
        else
            calendar = ECalendar::other;
        ++at;
        // "@#DFRENCH R@" is two words.
        if (escape == "@#DFRENCH" && at < end && tokens[at] == "R@")
            ++at;
        else if (escape.back() != '@')
            return EGedcomDate::notGedcom;
    }
    BOOL bBeforeChrist = FALSE;
    // Taken off before the words are counted, so "12 MAR 44 B.C." still counts as three. The era
    // is judged only after the syntax, giving notHeld rather than notGedcom.
    if (end > at && (tokens[end - 1] == "B.C." || tokens[end - 1] == "BC" || tokens[end - 1] == "B.C")) {
        bBeforeChrist = TRUE;
        --end;
    }
    const size_t n = end - at;
    if (n < 1 || n > 3)
        return EGedcomDate::notGedcom;
    // The year, with the second year of a dual year ("1699/00") after a slash.
    std::string yearText = tokens[end - 1];
    const size_t slash = yearText.find('/');
    if (slash != std::string::npos) {
        if (!IsDigits(yearText.substr(slash + 1)) || yearText.size() - slash - 1 > 2)
            return EGedcomDate::notGedcom;
        yearText.resize(slash);
    }
    // Four digits at most also keep stoi within range.
    if (!IsDigits(yearText) || yearText.size() > 4)
        return EGedcomDate::notGedcom;
    int month = 0, day = 0;
    if (n >= 2) {
        month = MonthOf(tokens[end - 2]);
        // Month names of other calendars are unknown here, so they pass and the value ends as
        // notHeld below.
        if (!month && calendar != ECalendar::other)
            return EGedcomDate::notGedcom;
    }
    if (n == 3) {
        if (!IsDigits(tokens[at]) || tokens[at].size() > 2)
            return EGedcomDate::notGedcom;
        day = std::stoi(tokens[at]);
    }
    const int year = std::stoi(yearText);
    if (calendar == ECalendar::other || bBeforeChrist || year < 1)
        return EGedcomDate::notHeld;
    if (day) {
        // The Julian calendar has a leap day in every fourth year, centuries included: 29 FEB 1700
        // exists there but not in the Gregorian calendar.
        const BOOL bJulianLeap = calendar == ECalendar::julian && month == 2 && year % 4 == 0;
        const int nDays = bJulianLeap ? 29 : CDateYMD::DaysInMonth(year, month);
        if (day > nDays)
            return EGedcomDate::notHeld;
    }
    // Without a day there is nothing to convert, so a Julian year or month is kept as written.
    // Conversion can carry the last days of 9999 into year 10000, hence the check.
    if (calendar == ECalendar::julian && day) {
        out = JulianToGregorian(year, month, day);
        return out.m_year <= 9999 ? EGedcomDate::held : EGedcomDate::notHeld;
    }
    out = CDateYMD(year, month, day);
    return EGedcomDate::held;
}

}  // namespace

CDateYMD JulianToGregorian(int year, int month, int day)
{
    // Through the Julian day number.
    const long long a = (14 - month) / 12;
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 16 FEB 1731, a is 1, y is 6530 and m is 11.
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    // The example gives 2353352; the steps below split it by Gregorian cycles of 146097 days in
    // 400 years and 1461 in 4, and arrive at 27 FEB 1731.
    const long long jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
    const long long b4 = jdn + 32044;
    const long long b = (4 * b4 + 3) / 146097;
    const long long c = b4 - 146097 * b / 4;
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m2 = (5 * e + 2) / 153;
    return CDateYMD(static_cast<int>(100 * b + d - 4800 + m2 / 10), static_cast<int>(m2 + 3 - 12 * (m2 / 10)),
                    static_cast<int>(e - (153 * m2 + 2) / 5 + 1));
}

BOOL IsQualifiedGedcomDate(const CString& value)
{
    CString first = value;
    first.Trim();
    const int blank = first.FindOneOf(" \t");
    if (blank >= 0)
        first = first.Left(blank);
    first.MakeUpper();
    // The same keywords as in ReadGedcomDate; a keyword added to one list belongs in the other
    // too.
    for (const char* keyword : {"ABT", "CAL", "EST", "BEF", "AFT", "TO", "INT", "FROM", "BET"})
        if (first == keyword)
            return TRUE;
    return FALSE;
}

EGedcomDate ReadGedcomDate(const CString& value, CDateYMD& out)
{
    std::vector<std::string> tokens;
    const std::string text(value.GetString(), static_cast<size_t>(value.GetLength()));
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // A phrase in brackets is one token, kept as it stands.
        if (text[i] == '(') {
            tokens.push_back(text.substr(i));
            break;
        }
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        tokens.push_back(Upper(text.substr(start, i - start)));
    }
    if (tokens.empty())
        return EGedcomDate::notGedcom;
    // No token is empty, so its first character can be read here and in the search below.
    if (tokens[0][0] == '(')
        return EGedcomDate::notHeld;  // a date phrase alone
    // The keyword, and the word that ends the date it names.
    const std::string& keyword = tokens[0];
    // The date is read from tokens[at, end). "BET 1890 AND 1895" gives at 1 and end 2, so 1890
    // alone is read.
    size_t at = 0, end = tokens.size();
    const char* pszEnd = nullptr;
    if (keyword == "ABT" || keyword == "CAL" || keyword == "EST" || keyword == "BEF" || keyword == "AFT" ||
        keyword == "TO")
        at = 1;
    else if (keyword == "INT")
        at = 1, pszEnd = "(";
    else if (keyword == "FROM")
        at = 1, pszEnd = "TO";
    else if (keyword == "BET")
        at = 1, pszEnd = "AND";
    if (pszEnd) {
        // Without the ending word, end stays at the last token: "FROM 1890" is read as a whole. A
        // phrase is matched by its bracket, as its token holds all the text after it.
        for (size_t i = at; i < tokens.size(); ++i)
            if (tokens[i] == pszEnd || (pszEnd[0] == '(' && tokens[i][0] == '(')) {
                end = i;
                break;
            }
        // A range needs its second date; the rest is not read.
        if (keyword == "BET" && end == tokens.size())
            return EGedcomDate::notGedcom;
    }
    return ReadOneDate(tokens, at, end, out);
}
