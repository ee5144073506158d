/*
 * Keeps the program's terms in one map from token to text and replaces the tokens in a text by
 * them. A second map leads from a token's lower-case form to the token as registered; a lookup
 * during expansion tries the exact token first, then goes through this index back to the first
 * map. AddTerm fills both maps, so terms have to be registered before a text that uses them is
 * expanded. The public expanders share Expand, which asks the caller's maps before the program's
 * terms.
 */
#include "foundation/Terms.h"

#include "foundation/CharTables.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

std::unordered_map<std::string, std::string>& TermMap()
{
    // Built on the first call, so terms can be added even while other static objects are being
    // constructed.
    static std::unordered_map<std::string, std::string> map;
    return map;
}

// Every token by its lower-case form, so that a token written all in lower case ("~dateofbirth~")
// finds the term ("DateOfBirth"); the token with a capital first letter is preferred.
std::unordered_map<std::string, std::string>& LowerCaseIndex()
{
    static std::unordered_map<std::string, std::string> index;
    return index;
}

std::string LowerCased(const std::string& s)
{
    CString text(s.c_str(), (int)s.size());
    text.MakeLower();
    return std::string(text.GetString(), (size_t)text.GetLength());
}

void IndexToken(const std::string& token)
{
    const std::string lower = LowerCased(token);
    // A token already in lower case needs no entry, because the exact lookup in TermMap finds it.
    if (lower == token)
        return;
    auto [it, added] = LowerCaseIndex().emplace(lower, token);
    // emplace leaves an existing entry alone. If "dateOfBirth" was indexed first, a later
    // "DateOfBirth" takes over the entry "dateofbirth"; of two capitalised spellings the first one
    // stays.
    if (!added && !token.empty() && isupper((unsigned char)token[0]) && !isupper((unsigned char)it->second[0]))
        it->second = token;
}

// A token written all in lower case that is no term of its own: the term it spells, in lower
// case.
bool LookupLowerCased(const std::string& name, std::string& value)
{
    if (LowerCased(name) != name)
        return false;
    auto at = LowerCaseIndex().find(name);
    if (at == LowerCaseIndex().end())
        return false;
    // The index may still name a token that RemoveTerm has erased, so the term itself is looked up
    // again.
    auto it = TermMap().find(at->second);
    if (it == TermMap().end())
        return false;
    // The whole text is lowered, not just its first letter: "Date of Birth" comes back as "date of
    // birth".
    value = LowerCased(it->second);
    return true;
}

struct CFlagTexts {
    CString no = "No";
    CString yes = "Yes";
};

CFlagTexts& FlagTexts()
{
    static CFlagTexts texts;
    return texts;
}

// The text with its first character changed by f.
std::string ChangeFirst(const std::string& s, uint32_t (*f)(uint32_t))
{
    if (s.empty())
        return s;
    const char* p = s.c_str();
    const char* e = p + s.size();
    // Decode moves p past the first character, which may take several bytes; the rest is copied
    // unchanged from there.
    const uint32_t first = Utf8::Decode(p, e);
    std::string out;
    Utf8::Append(out, f(first));
    out.append(p, (size_t)(e - p));
    return out;
}

// A token that spells a term in other letter cases ("Dategiven" for "DateGiven", as texts
// written for older versions of the program have them): that term, its first letter in the
// token's case. A token all in lower case is LookupLowerCased's.
bool LookupOtherCase(const std::string& name, std::string& value)
{
    if (name.empty() || LowerCased(name) == name)
        return false;
    auto at = LowerCaseIndex().find(LowerCased(name));
    if (at == LowerCaseIndex().end())
        return false;
    auto it = TermMap().find(at->second);
    if (it == TermMap().end())
        return false;
    const char* p = name.c_str();
    const bool upper = IsUpperChar(Utf8::Decode(p, p + name.size()));
    value = ChangeFirst(it->second, upper ? UpperChar : LowerChar);
    return true;
}

bool LookupAnyCase(const std::string& name, std::string& value)
{
    // The exact token has to win, since a case variant can have a text of its own that differs
    // from the one the index leads to.
    auto it = TermMap().find(name);
    if (it != TermMap().end()) {
        value = it->second;
        return true;
    }
    return LookupLowerCased(name, value) || LookupOtherCase(name, value);
}

bool LookupIn(const CMapStringToString* map, const std::string& name, std::string& value)
{
    CString v;
    if (!map || !map->Lookup(name.c_str(), v))
        return false;
    value.assign((LPCTSTR)v, (size_t)v.GetLength());
    return true;
}

}  // namespace

void AddTerm(LPCTSTR token, LPCTSTR text, BOOL bCaseVariants)
{
    if (!token || !*token || !text)
        return;
    TermMap()[token] = text;
    IndexToken(token);
    if (!bCaseVariants)
        return;
    const char* p = token;
    const uint32_t first = Utf8::Decode(p, token + strlen(token));
    if (!IsLetterChar(first))
        return;
    const bool upper = IsUpperChar(first);
    auto change = upper ? LowerChar : UpperChar;
    const std::string variant = ChangeFirst(token, change);
    if (variant != token) {
        // Overwrites a term already held under the other case, so a separate wording for that case
        // must be added after this call. "Father" with "Sire" also gives "father" with "sire".
        TermMap()[variant] = ChangeFirst(text, change);
        IndexToken(variant);
    }
}

BOOL IsTermToken(LPCTSTR token)
{
    std::string value;
    return token && LookupAnyCase(token, value);
}

BOOL LookupTerm(LPCTSTR token, CString& text)
{
    if (!token)
        return FALSE;
    // Exact tokens only: a spelling that IsTermToken accepts through the index can still fail
    // here.
    auto it = TermMap().find(token);
    if (it == TermMap().end())
        return FALSE;
    text = CString(it->second.c_str(), (int)it->second.size());
    return TRUE;
}

void RemoveTerm(LPCTSTR token)
{
    // A case variant made by AddTerm is an entry of its own and stays until it is removed by its
    // own token.
    if (token)
        TermMap().erase(token);
}

void CopyAllTerms(CMapStringToString& map)
{
    for (const auto& [token, text] : TermMap())
        map.SetAt(CString(token.c_str(), (int)token.size()), CString(text.c_str(), (int)text.size()));
}

void RemoveAllTerms()
{
    TermMap().clear();
    LowerCaseIndex().clear();
}

namespace {

void Expand(LPCTSTR text, CString& out, const CMapStringToString* map, const CMapStringToString* map2, TCHAR open,
            TCHAR close, LPCTSTR item, bool escapePercent)
{
    const char* p = text ? text : "";
    if (!strchr(p, open)) {
        out = p;
        return;
    }
    std::string result;
    for (;;) {
        const char* q = strchr(p, open);
        const char* r = q ? strchr(q + 1, close) : nullptr;
        if (!q || !r) {
            result += p;
            break;
        }
        result.append(p, (size_t)(q - p));
        std::string name(q + 1, (size_t)(r - q - 1));
        int line = -1;
        const size_t comma = name.rfind(',');
        if (comma != std::string::npos && comma + 1 < name.size() && comma + 1 + 6 >= name.size() &&
            name.find_first_not_of("0123456789", comma + 1) == std::string::npos) {
            line = atoi(name.c_str() + comma + 1);
            name.erase(comma);
        }
        if (name == "@" && item)
            name = item;
        std::string value;
        const bool found = LookupIn(map, name, value) || LookupIn(map2, name, value) || LookupAnyCase(name, value);
        std::string piece;
        if (!found) {
            piece = name;
        } else if (line < 0) {
            piece = value;
        } else {
            size_t start = 0;
            for (int i = 0; i < line && start != std::string::npos; ++i) {
                start = value.find('\n', start);
                if (start != std::string::npos)
                    ++start;
            }
            if (start != std::string::npos)
                piece.assign(value, start, value.find('\n', start) - start);
        }
        // Only the inserted piece is doubled, so the format's own specifiers keep working: a term
        // "5%" becomes "5%%". Stepping by 2 passes over both signs.
        if (escapePercent)
            for (size_t at = 0; (at = piece.find('%', at)) != std::string::npos; at += 2)
                piece.insert(at, 1, '%');
        result += piece;
        // Continues after the closing character, so an inserted value is not scanned again and
        // tokens inside it stay as they are.
        p = r + 1;
    }
    out = CString(result.c_str(), (int)result.size());
}

}  // namespace

void ExpandTerms(LPCTSTR text, CString& out, const CMapStringToString* map, const CMapStringToString* map2, TCHAR open,
                 TCHAR close, LPCTSTR item)
{
    Expand(text, out, map, map2, open, close, item, false);
}

CString ExpandTermsInFormat(LPCTSTR format)
{
    CString out;
    Expand(format, out, nullptr, nullptr, '~', '~', nullptr, true);
    return out;
}

CString ExpandTerms(LPCTSTR text, const CMapStringToString* map)
{
    CString out;
    ExpandTerms(text, out, map);
    return out;
}

void SetFlagTexts(LPCTSTR falseText, LPCTSTR trueText)
{
    FlagTexts().no = falseText ? falseText : "";
    FlagTexts().yes = trueText ? trueText : "";
}

CString GetFlagText(BOOL value)
{
    return value ? FlagTexts().yes : FlagTexts().no;
}
