#include "registers/FieldTokens.h"

#include "foundation/BracketExpr.h"
#include "foundation/GlobalFieldCodes.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/FieldVal.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {
GlobalTokenResolver& Resolver()
{
    static GlobalTokenResolver resolver;
    return resolver;
}

// A three-state letter, blanks around it allowed.
bool ReadThreeState(const CString& text, int& value)
{
    CString t = text;
    t.Trim();
    return StrToBool3(t, value);
}

// Lines at "\r\n" (or "\n" when there is none), trailing empty lines dropped; each line
// trimmed, a closing ',' dropped and trimmed again; joined with ", ".
CString JoinTokenLines(const CString& text)
{
    const bool crlf = text.Find("\r\n") >= 0;
    const char* sep = crlf ? "\r\n" : "\n";
    const int sepLen = crlf ? 2 : 1;
    CStringArray lines;
    int start = 0;
    for (;;) {
        const int at = text.Find(sep, start);
        if (at < 0) {
            lines.Add(text.Mid(start));
            break;
        }
        lines.Add(text.Mid(start, at - start));
        start = at + sepLen;
    }
    while (lines.GetSize() > 0 && lines[lines.GetSize() - 1].IsEmpty())
        lines.RemoveAt(lines.GetSize() - 1);
    CString out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (!line.IsEmpty() && line[line.GetLength() - 1] == ',')
            line = line.Left(line.GetLength() - 1);
        line.Trim();
        if (i > 0)
            out += ", ";
        out += line;
    }
    return out;
}

// A value made safe for a bracket pass: "[" and "]" literal.
CString EscapeBrackets(const CString& value)
{
    if (value.FindOneOf("[]") < 0)
        return value;
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        if (value[i] == '[' || value[i] == ']')
            out += '\\';
        out += value[i];
    }
    return out;
}

// A value made safe for typeset text: "{", "[" and "]" literal, and "_" the typesetter's code for a
// literal underscore (a bare one prints as a blank).
CString EscapeMarkup(const CString& value)
{
    if (value.FindOneOf("{[]_") < 0)
        return value;
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        if (value[i] == '_') {
            out += '\x01';
            continue;
        }
        if (value[i] == '{' || value[i] == '[' || value[i] == ']')
            out += '\\';
        out += value[i];
    }
    return out;
}

// What a token's value becomes in an HTML page: the program's own tags stay, a picture path
// is made a URL path, anything else becomes text.
CString EscapeForHtml(const CString& tokenText, const CString& value)
{
    if (value.IsEmpty())
        return value;
    if (tokenText.Find(',') < 0)
        return EscapeHtmlValue(value);  // no options: plain text
    CString name;
    CStringArray options;
    SplitTokenText(tokenText, name, options);
    const CString first = options.GetSize() > 0 ? options[0] : CString();
    if (first.CompareNoCase("htmleffectson") == 0 || first.CompareNoCase("htmleffectsoff") == 0 ||
        first.CompareNoCase("htmlcolour") == 0)
        return value;
    if (first.CompareNoCase("htmlimagepath") == 0 || first.CompareNoCase("htmlimagefilename") == 0)
        return PercentEncodeUrlPath(value);
    return EscapeHtmlValue(value);
}

bool IsRecord(const CReg& reg, int n)
{
    return n >= 0 && n < ENTRY_NONE && reg.IsEntAllocated(n);
}

// The markup attributes' names, in capitals: names are compared without regard to case.
std::set<std::string>& MarkupAttributes()
{
    static std::set<std::string> names;
    return names;
}

std::string UpperName(CString name)
{
    name.MakeUpper();
    return name.GetString();
}

// What a token's value is in typeset text.
enum class ETypesetValue { text, markup, filePath };

// The program's own markup: a title highlight's style (the option "titlehighlight", which the
// highlight fields take when they have none), the tag symbols and the markup attributes; a
// file's path: a file path field without options; anything else is a record's text.
ETypesetValue ClassifyTypesetToken(const CReg& reg, const CString& token)
{
    CString rest = token;
    const CReg* pAt = reg.GetConfig() ? reg.GetConfig()->WalkTokenLinks(const_cast<CReg*>(&reg), rest, nullptr) : &reg;
    if (!pAt)
        return ETypesetValue::text;
    EField field = invalid;
    CStringArray options;
    if (ResolveFieldToken(*pAt, rest, field, options)) {
        if (options.GetSize() > 0 && options[0].CompareNoCase("titlehighlight") == 0)
            return ETypesetValue::markup;
        const CEntConfig* pConfig = pAt->GetConfig();
        return options.GetSize() == 0 && pConfig && pConfig->IsFilePathField(field) ? ETypesetValue::filePath
                                                                                    : ETypesetValue::text;
    }
    CString name;
    SplitTokenText(rest, name, options);
    // The tag symbols, alone or with the tags' names (the styles 0 to 2); the names alone are text.
    if (name.CompareNoCase("Tags") == 0) {
        int style = -1;
        return options.GetSize() > 0 && StrToInt(options[0], style) && style >= 0 && style <= 2 ? ETypesetValue::markup
                                                                                                : ETypesetValue::text;
    }
    return MarkupAttributes().count(UpperName(name)) > 0 ? ETypesetValue::markup : ETypesetValue::text;
}

// A token's value for typeset text: markup as it is, a path as the file is looked for, a
// record's text escaped.
CString TypesetValue(const CReg& reg, const CString& token, const CString& value)
{
    if (value.FindOneOf("{[]_\\") < 0)
        return value;
    switch (ClassifyTypesetToken(reg, token)) {
    case ETypesetValue::markup:
        return value;
    case ETypesetValue::filePath:
        return EscapeMarkup(LocateStoredPath(value));
    case ETypesetValue::text:
        break;
    }
    return EscapeMarkup(value);
}
}  // namespace

CString EscapeMarkupValue(const CString& value)
{
    return EscapeMarkup(value);
}

void RegisterMarkupAttribute(LPCTSTR name)
{
    MarkupAttributes().insert(UpperName(CString(name ? name : "")));
}

GlobalTokenResolver SetGlobalTokenResolver(GlobalTokenResolver resolver)
{
    GlobalTokenResolver old = std::move(Resolver());
    Resolver() = std::move(resolver);
    return old;
}

CString GetProgramTokenValue(CRegDoc* pDoc, const CString& name, const CStringArray& options, UINT flags)
{
    GlobalTokenResolver& resolver = Resolver();
    // Without a resolver of its own the program's global codes answer ("<$Date>" in letters).
    return resolver ? resolver(pDoc, name, options, flags) : GetGlobalFieldCodeValue(name, options, FALSE);
}

// ---- Templates -------------------------------------------------------------------------------

CString ExpandFieldTokens(const CReg& reg, int n, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix, LPCTSTR pszCaretPrefix,
                          UINT flags)
{
    if (!pszTemplate || !*pszTemplate)
        return CString();
    if (!strchr(pszTemplate, '<'))
        return CString(pszTemplate);
    CString out, token;
    int depth = 0;
    for (const char* p = pszTemplate; *p; ++p) {
        const char c = *p;
        if (c == '<') {
            if (depth == 0 && p > pszTemplate && p[-1] == '\\' && !out.IsEmpty() && out[out.GetLength() - 1] == '\\') {
                // In place: a page holds hundreds of literal tags.
                out.SetAt(out.GetLength() - 1, '<');
                continue;
            }
            if (depth == 0) {
                depth = 1;
                if (p[1] == '^') {
                    token = pszCaretPrefix ? pszCaretPrefix : "";
                    ++p;
                } else if (p[1] == '$') {
                    token = "$";
                    ++p;
                } else {
                    token = pszDefaultPrefix ? pszDefaultPrefix : "";
                }
                continue;
            }
            token += '<';
            ++depth;
            continue;
        }
        if (depth == 0) {
            // The literal text up to the next token, at once.
            const char* end = p + 1;
            while (*end && *end != '<')
                ++end;
            out.Append(p, int(end - p));
            p = end - 1;
            continue;
        }
        if (c == '>') {
            if (depth >= 2) {
                token += '>';
                --depth;
                continue;
            }
            depth = 0;
            if (!token.IsEmpty()) {
                // Tokens nested in the name are resolved first.
                const UINT valueFlags =
                    flags & ~(FIELDTOKENS_ESCAPE_MARKUP | FIELDTOKENS_ESCAPE_HTML | FIELDTOKENS_ESCAPE_BRACKETS);
                CString nested;
                const bool bNested = token.Find('<') >= 0;
                if (bNested)
                    nested = ExpandFieldTokens(reg, n, token, pszDefaultPrefix, pszCaretPrefix, valueFlags);
                const CString& name = bNested ? nested : token;
                CString value;
                if (reg.GetConfig())
                    reg.GetConfig()->GetTokenValue(value, const_cast<CReg*>(&reg), n, name, valueFlags);
                else
                    value = GetRegTokenValue(reg, n, name, valueFlags);
                if (flags & FIELDTOKENS_ESCAPE_HTML)
                    out += EscapeForHtml(name, value);
                else if (flags & FIELDTOKENS_ESCAPE_MARKUP)
                    out += TypesetValue(reg, name, value);
                else
                    out += (flags & FIELDTOKENS_ESCAPE_BRACKETS) ? EscapeBrackets(value) : value;
            }
            token.Empty();
            continue;
        }
        // The token's text up to its next bracket, at once.
        const char* end = p + 1;
        while (*end && *end != '<' && *end != '>')
            ++end;
        token.Append(p, int(end - p));
        p = end - 1;
    }
    return out;
}

// ---- HTML values -----------------------------------------------------------------------------

CString EscapeHtmlValue(const CString& value)
{
    if (value.FindOneOf("&<>\"'[],{}\\_") < 0) {
        bool plain = true;
        for (int i = 0; i < value.GetLength() && plain; ++i)
            plain = !(static_cast<unsigned char>(value[i]) < 0x20 || value[i] == 0x7F);
        if (plain)
            return value;
    }
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
        case '[':
        case ']':
        case ',':
        case '{':
        case '}':
        case '\\':
        case '_': {
            CString ref;
            ref.Format("&#%d;", int(u));
            out += ref;
            break;
        }
        default:
            // Line breaks and tabs are text; other control characters have no place in a page.
            if ((u < 0x20 && c != '\r' && c != '\n' && c != '\t') || u == 0x7F)
                break;
            out += c;
            break;
        }
    }
    return out;
}

CString PercentEncodeUrlPath(const CString& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    CString out;
    for (int i = 0; i < path.GetLength(); ++i) {
        const auto u = static_cast<unsigned char>(path[i]);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
            u == '~' || u == '/') {
            out += char(u);
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

// ---- One token -------------------------------------------------------------------------------

void SplitTokenText(const CString& text, CString& name, CStringArray& options)
{
    options.RemoveAll();
    const int comma = text.Find(',');
    if (comma < 0) {
        name = text;
        name.Trim();
        return;
    }
    name = text.Left(comma);
    name.Trim();
    CString current;
    int parens = 0;
    auto finish = [&] {
        current.Trim();
        current.Replace('(', '<');
        current.Replace(')', '>');
        options.Add(current);
        current.Empty();
    };
    for (int i = comma + 1; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '(')
            ++parens;
        else if (c == ')' && parens > 0)
            --parens;
        if (c == ',' && parens == 0) {
            finish();
            continue;
        }
        current += c;
    }
    finish();
}

BOOL ParseConversionOption(const CString& option, int& nCaseCode, int& nJoin)
{
    if (option.GetLength() < 4 || option.Left(4).CompareNoCase("cnv=") != 0)
        return FALSE;
    const CString rest = option.Mid(4);
    const int semi = rest.Find(';');
    CString code = semi < 0 ? rest : rest.Left(semi);
    code.Trim();
    if (code.IsEmpty() || code.GetLength() > 2)
        return FALSE;
    int value = 0;
    for (int i = 0; i < code.GetLength(); ++i) {
        if (code[i] < '0' || code[i] > '9')
            return FALSE;
        value = value * 10 + (code[i] - '0');
    }
    if (value > 5)
        return FALSE;
    int join = 0;
    if (semi >= 0 && !ReadThreeState(rest.Mid(semi + 1), join))
        return FALSE;
    nCaseCode = value;
    nJoin = join;
    return TRUE;
}

CString ApplyTokenConversion(const CString& value, int nCaseCode, int nJoin)
{
    if (nCaseCode == 0 && nJoin == 0)
        return value;
    CString out = nCaseCode != 0 ? ChangeTextCase(value, nCaseCode) : value;
    if (nJoin != 0)
        out = JoinTokenLines(out);
    return out;
}

CString GetRegTokenValue(const CReg& reg, int n, const CString& tokenText, UINT flags)
{
    if (tokenText.IsEmpty())
        return CString();
    CString name;
    CStringArray options;
    SplitTokenText(tokenText, name, options);

    if (!name.IsEmpty() && name[0] == '$') {
        CString value;
        if (CRegDoc* pDoc = reg.GetDoc())
            pDoc->GetGlobalTokenValue(value, name.Mid(1), options, flags);
        else
            value = GetProgramTokenValue(nullptr, name.Mid(1), options, flags);
        return value;
    }

    BOOL bConvert = FALSE;
    int caseCode = 0, join = 0;
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
        if (options[i].GetLength() >= 4 && options[i].Left(4).CompareNoCase("cnv=") == 0) {
            bConvert = ParseConversionOption(options[i], caseCode, join);
            options.RemoveAt(i);
            break;
        }
    }

    BOOL bSample = FALSE;
    if (name.GetLength() > 1 && name[0] == '@') {
        name = name.Mid(1);
        bSample = n == ENTRY_NONE;
    }

    CString value;
    const EField field = reg.FindFieldByKey(name);
    CEnt* pSample = reg.GetSampleEnt();
    void* pMode = reinterpret_cast<void*>(static_cast<intptr_t>(flags));
    if (field != invalid) {
        if (options.GetSize() == 0 && (field == 84 || field == 462))
            options.Add("titlehighlight");
        if (options.GetSize() > 0 && options[0].CompareNoCase("name") == 0) {
            value = GetFieldDefinitionLine(reg, field, 1);
        } else if (IsRecord(reg, n)) {
            value = FormatFieldForToken(const_cast<CReg&>(reg), n, field, options, flags);
        } else if (bSample && pSample) {
            const CFieldVal* v = pSample->GetFieldVal(field);
            if (v && !v->IsNull())
                value = v->FormatForOutput(const_cast<CReg*>(&reg), ENTRY_NONE, options, pMode);
        }
    } else if (name.CompareNoCase("RecordID") == 0) {
        value.Format("%d", n);
    } else if (IsRecord(reg, n)) {
        if (CEnt* pEnt = reg.GetEnt(n))
            value = pEnt->GetAttribute(name, options);
    } else if (bSample && pSample) {
        value = pSample->GetAttribute(name, options);
    }

    return bConvert ? ApplyTokenConversion(value, caseCode, join) : value;
}

BOOL ResolveFieldToken(const CReg& reg, const CString& tokenText, EField& field, CStringArray& options)
{
    options.RemoveAll();
    CString name;
    SplitTokenText(tokenText, name, options);
    // Document-wide values, the sample record's, conversions and the field's own label take
    // the whole way of GetRegTokenValue.
    if (name.IsEmpty() || name[0] == '$' || name[0] == '@')
        return FALSE;
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        if (options[i].GetLength() >= 4 && options[i].Left(4).CompareNoCase("cnv=") == 0)
            return FALSE;
    if (options.GetSize() > 0 && options[0].CompareNoCase("name") == 0)
        return FALSE;
    field = reg.FindFieldByKey(name);
    if (field == invalid)
        return FALSE;
    if (options.GetSize() == 0 && (field == 84 || field == 462))
        options.Add("titlehighlight");
    return TRUE;
}

CString FormatFieldForToken(CReg& reg, int n, EField field, const CStringArray& options, UINT flags)
{
    if (!IsRecord(reg, n))
        return CString();
    // Read in place, not copied; but a link's text reads the record it names, which may page
    // this one out of memory: its value is formatted from a copy.
    CEntFieldValPtr v;
    reg.GetEntFieldVal(v, n, field, CEnt::modeCurrent);
    std::unique_ptr<CFieldVal> copy;
    const CFieldVal* pVal = v.Get();
    if (pVal && !v.IsOwned() && dynamic_cast<const CRefFieldVal*>(pVal)) {
        copy.reset(pVal->Clone());
        pVal = copy.get();
    }
    if (!pVal || pVal->IsNull())
        return CString();
    void* pMode = reinterpret_cast<void*>(static_cast<intptr_t>(flags));
    return pVal->FormatForOutput(&reg, n, options, pMode);
}

// ---- Field definitions -----------------------------------------------------------------------

CString GetFieldDefinitionLine(const CReg& reg, EField field, int nLine)
{
    if (!IsFieldIdInRange(field) || nLine < 0 || nLine > 4)
        return CString();
    const CString key = GetFieldKey(field);
    CString reference;
    reference.Format("(@,%d)", nLine);
    CString text;
    const CEntConfig* pConfig = reg.GetConfig();
    ExpandTerms(reference, text, &reg.m_namedStrings, pConfig ? &pConfig->m_descriptions : nullptr, '(', ')', key);
    return ExpandTerms(text);
}

CString DescribeFieldList(const CReg& reg, const CFieldArray& fields)
{
    CString out;
    const INT_PTR count = fields.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        if (i > 0)
            out += i == count - 1 ? " and " : ", ";
        out += GetFieldDefinitionLine(reg, fields[i], 1);
    }
    out += " field";
    if (count >= 2)
        out += "s";
    return out;
}

CString ExpandFieldTokensAndBrackets(const CReg& reg, int n, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix)
{
    return ExpandBracketExpressions(
        ExpandFieldTokens(reg, n, pszTemplate, pszDefaultPrefix, nullptr, FIELDTOKENS_ESCAPE_BRACKETS));
}

CString GetEntNameOf(const CReg& reg, int n)
{
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return CString();
    return ExpandFieldTokensAndBrackets(reg, n, pConfig->GetTitleTemplate(), "");
}

CString GetEntTextOf(const CReg& reg, int n)
{
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pConfig)
        return CString();
    return ExpandFieldTokensAndBrackets(reg, n, pConfig->m_strTitleTemplate, "");
}

// ---- The register's members ------------------------------------------------------------------

CString CReg::ExpandFieldTokens(int entry, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix, LPCTSTR pszCaretPrefix,
                                UINT flags) const
{
    return ::ExpandFieldTokens(*this, entry, pszTemplate, pszDefaultPrefix, pszCaretPrefix, flags);
}

CString CReg::GetFieldLabel(EField field) const
{
    return GetFieldDefinitionLine(*this, field, 0);
}

CString CReg::GetFieldLongLabel(EField field) const
{
    return GetFieldDefinitionLine(*this, field, 1);
}

CString CReg::GetFieldShortLabel(EField field) const
{
    return GetFieldDefinitionLine(*this, field, 2);
}

CString CReg::GetFieldInternalName(EField field) const
{
    return GetFieldDefinitionLine(*this, field, 3);
}

int CReg::GetFieldWidth(EField field) const
{
    CString text = GetFieldDefinitionLine(*this, field, 4);
    text.Trim();
    if (text.IsEmpty() || text.GetLength() > 9)
        return 0;
    int width = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        width = width * 10 + (text[i] - '0');
    }
    return width;
}

CString DescribeMatchData(const CEntMatchData& search, CReg* pReg)
{
    if (search.GetConditionCount() == 0)
        return "No search data set";
    CString out;
    for (int i = 0; i < search.GetConditionCount(); ++i) {
        const CFieldMatchData& condition = search.GetCondition(i);
        if (i > 0)
            out += search.IsAnyMode() ? " or " : " and ";
        if (pReg)
            out += GetFieldDefinitionLine(*pReg, condition.GetField(), 1) + " ";
        out += condition.Describe(pReg);
    }
    return out;
}

CString CReg::DescribeFieldList(const CFieldArray& fields) const
{
    return ::DescribeFieldList(*this, fields);
}

CString CReg::GetEntName(int entry) const
{
    return GetEntNameOf(*this, entry);
}

CString CReg::GetEntText(int entry) const
{
    return GetEntTextOf(*this, entry);
}

CFieldCompareData* CReg::NewFieldCompareData(EField field, int nOption) const
{
    CEnt* pSample = GetSampleEnt();
    const CFieldVal* pValue = pSample ? pSample->GetFieldVal(field) : nullptr;
    return pValue ? pValue->NewCompareData(field, const_cast<CReg*>(this), nOption) : nullptr;
}
