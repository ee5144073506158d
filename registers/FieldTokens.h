// Field tokens in template texts: a field's internal name between angle brackets, with
// options after commas ("<Name,cnv=1>"), a value of a linked record through a link prefix,
// or a document-wide value ("<$Today>"). Expanding a template replaces every token by the
// value it names for one record; bracket expressions are a later, separate step.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "fields/FieldArray.h"

#include <functional>

class CReg;
class CEntMatchData;
class CRegDoc;

// Expanding for typeset text: every "{" and "[" of a value gets a backslash before it, so that
// what a record holds is shown as written and never read as typesetter codes or bracket
// expressions; only the markup the program builds stays live (a title highlight's style, the tag
// symbols and the markup attributes, RegisterMarkupAttribute), and a file's path shows as the file
// is looked for (LocateStoredPath). The flag is not passed on to the values.
constexpr UINT FIELDTOKENS_ESCAPE_MARKUP = 0x40000000;
// Expanding for an HTML page: a value becomes text, never markup. Its characters that HTML,
// bracket expressions or typesetter codes read (& < > " ' [ ] , { } \\ _) become character
// references and control characters are dropped; only the title-highlight tags the program
// makes itself ("htmleffectson", "htmleffectsoff", "htmlcolour") stay live, and a picture's
// path or file name ("htmlimagepath", "htmlimagefilename") is percent-encoded for a "src".
constexpr UINT FIELDTOKENS_ESCAPE_HTML = 0x20000000;
// Expanding for a bracket pass that follows: every "[" and "]" of a value gets a backslash
// before it, so that a record's text (a name "Big [Ch] Acorn") is never read as an expression
// nor opens or closes one of the template's. The flag is not passed on to the values.
constexpr UINT FIELDTOKENS_ESCAPE_BRACKETS = 0x10000000;

// The markup of a record's text for typeset text, as FIELDTOKENS_ESCAPE_MARKUP makes it: for
// values built as markup, which escape what they hold of records themselves.
CString EscapeMarkupValue(const CString& value);
// An attribute whose value is markup the program builds, with every record text in it escaped
// (EscapeMarkupValue): expanded for typeset text it stays live, as a title highlight's style does.
void RegisterMarkupAttribute(LPCTSTR name);

// Replaces the tokens of the template for record n (ENTRY_NONE: no record). Tokens that open
// with '^' take the caret prefix, those with '$' are document-wide, the others take the
// default prefix; a backslash before '<' makes it literal; tokens may nest in token names.
CString ExpandFieldTokens(const CReg& reg, int n, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix = nullptr,
                          LPCTSTR pszCaretPrefix = nullptr, UINT flags = 0);
// A plain text of the template for record n: its tokens, their values' brackets escaped, then
// the template's bracket expressions.
CString ExpandFieldTokensAndBrackets(const CReg& reg, int n, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix = nullptr);

// The value of one token whose link prefixes have been applied: a field of the register
// (formatted by its value, or its long label with the option "name"), "RecordID", a named
// attribute of the record, or a document-wide value; "cnv=" converts the result.
CString GetRegTokenValue(const CReg& reg, int n, const CString& tokenText, UINT flags = 0);

// For reading one token from many records: TRUE when the token (link prefixes applied) names a
// field of the register with options that do not depend on the record, with the field and the
// options that GetRegTokenValue would pass to its value. Any other token is not resolved.
BOOL ResolveFieldToken(const CReg& reg, const CString& tokenText, EField& field, CStringArray& options);
// A record's field as GetRegTokenValue formats it with the options; empty when it is not set
// or n is not a record of the register.
CString FormatFieldForToken(CReg& reg, int n, EField field, const CStringArray& options, UINT flags = 0);

// Who answers the document-wide tokens (names after '$'); without one the program's global field
// codes do (foundation/GlobalFieldCodes.h: the date, the time, the currency symbol, the logo).
using GlobalTokenResolver =
    std::function<CString(CRegDoc* pDoc, const CString& name, const CStringArray& options, UINT flags)>;
GlobalTokenResolver SetGlobalTokenResolver(GlobalTokenResolver resolver);
// The program-wide token's value from the installed resolver, else the global field code's.
CString GetProgramTokenValue(CRegDoc* pDoc, const CString& name, const CStringArray& options, UINT flags);

// A record's text as HTML text (FIELDTOKENS_ESCAPE_HTML), and a path as a URL path: every byte
// but ASCII letters, digits, "-", ".", "~" and "/" as "%" and two upper-case hex digits ("_"
// too, which the typesetter's code stripping would make a blank).
CString EscapeHtmlValue(const CString& value);
CString PercentEncodeUrlPath(const CString& path);

// The parts of a token: the trimmed name before the first comma and the options, split at
// commas outside parentheses, trimmed, with "(" and ")" turned into "<" and ">".
void SplitTokenText(const CString& text, CString& name, CStringArray& options);
// A "cnv=" option: the case code 0 to 5 and the optional three-state join flag; FALSE when
// it does not read (no conversion then).
BOOL ParseConversionOption(const CString& option, int& nCaseCode, int& nJoin);
// The case change, then with a join flag the lines joined into one with ", ".
CString ApplyTokenConversion(const CString& value, int nCaseCode, int nJoin);

// Line 0 label, 1 long label, 2 short label, 3 internal name, 4 width of the field's
// definition (the user's changed definitions first, then the schema's), terms expanded.
CString GetFieldDefinitionLine(const CReg& reg, EField field, int nLine);
// The long labels joined by ", " (the last two by " and "), then " field" and an "s" for
// two or more.
CString DescribeFieldList(const CReg& reg, const CFieldArray& fields);
// A search in one line: each condition as the field's label and the condition's phrase,
// joined by "and" (every condition must hold) or "or"; "No search data set" without any.
CString DescribeMatchData(const CEntMatchData& search, CReg* pReg);
// The record's display name: the kind's name template expanded for it, then its bracket
// expressions.
CString GetEntNameOf(const CReg& reg, int n);
CString GetEntTextOf(const CReg& reg, int n);
