#include "exchange/text/TextExportWriter.h"

#include "foundation/BracketExpr.h"
#include "foundation/CharTables.h"
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/layouts/TextLayouts.h"
#include "forms/output/AdornedOutputField.h"

#include <string>

namespace {

// A column's template, read once for the export: most are one field token, whose value is asked
// for by its name without reading the template again for every record, and most of those name
// a field reached through links, resolved once for the whole export.
struct CColumnTemplate {
    CString text;
    CString tokenName;  // the name when the template is exactly one token, else empty
    BOOL bBrackets = FALSE;
    BOOL bResolved = FALSE;  // the token's path below serves every record
    CEntConfig::CTokenPath path;

    CColumnTemplate(CReg& reg, const CString& templ) : text(templ), bBrackets(templ.Find('[') >= 0)
    {
        const int n = templ.GetLength();
        if (n < 3 || templ[0] != '<' || templ[n - 1] != '>' || templ[1] == '^')
            return;
        const CString inner = templ.Mid(1, n - 2);
        if (inner.FindOneOf("<>\\") >= 0)
            return;
        tokenName = inner;
        if (const CEntConfig* pConfig = reg.GetConfig())
            bResolved = pConfig->ResolveTokenPath(&reg, tokenName, path);
    }
};

// The text of one template for a record: its tokens, then its bracket expressions. Only the
// template's own brackets are expressions: a record's text that holds "[" is data and is
// never evaluated. Line breaks are left as they are stored (see AppendColumnText).
void ExpandForRecord(CString& text, CReg& reg, int entry, const CColumnTemplate& templ)
{
    if (templ.bResolved)
        CEntConfig::GetTokenPathValue(text, entry, templ.path, 0);
    else if (templ.tokenName.IsEmpty())
        text = ExpandFieldTokens(reg, entry, templ.text, nullptr, nullptr,
                                 templ.bBrackets ? FIELDTOKENS_ESCAPE_BRACKETS : 0);
    else if (reg.GetConfig())
        reg.GetConfig()->GetTokenValue(text, &reg, entry, templ.tokenName, 0);
    else
        text = GetRegTokenValue(reg, entry, templ.tokenName, 0);
    if (templ.bBrackets)
        text = ExpandBracketExpressions(text);
}

// Whether a column's text must be quoted to read back as one field: it holds the delimiter, a
// double quote or a line break (RFC 4180).
bool NeedsQuotes(const CString& text, char delimiter)
{
    for (const char *p = text.GetString(), *end = p + text.GetLength(); p < end; ++p)
        if (*p == delimiter || *p == '"' || *p == '\r' || *p == '\n')
            return true;
    return false;
}

// Appends a column's text to the output: between quotation characters when the layout has one,
// each inner quotation character written twice, so that the file reads back field for field
// whatever the character; without one, as it is unless it needs quotes, which are then double
// quotes as RFC 4180 has them. With bFoldLineBreaks every CR LF inside the text is written as
// LF (the line itself ends in CR LF). A delimiter of 0 writes the text as it is, unquoted.
template <class Out>
void AppendColumnText(Out& out, const CString& text, char quote, char delimiter, bool bFoldLineBreaks)
{
    if (!quote && delimiter && NeedsQuotes(text, delimiter))
        quote = '"';
    if (quote)
        out += quote;
    const char* p = text.GetString();
    const char* const end = p + text.GetLength();
    while (p < end) {
        // The run up to the next character that needs care is copied whole.
        const char* q = p;
        while (q < end && !(quote && *q == quote) && !(bFoldLineBreaks && *q == '\r'))
            ++q;
        out.append(p, static_cast<size_t>(q - p));
        if (q == end)
            break;
        if (quote && *q == quote) {
            out += quote;
            out += quote;
            p = q + 1;
        } else if (q + 1 < end && q[1] == '\n') {
            out += '\n';
            p = q + 2;
        } else {
            out += '\r';
            p = q + 1;
        }
    }
    if (quote)
        out += quote;
}

// Text that is no column of the line: as it is, its CR LF written as LF.
template <class Out> void AppendPlainText(Out& out, const CString& text)
{
    AppendColumnText(out, text, 0, 0, true);
}

// CString's appending under the name std::string gives it.
struct CStringOut {
    CString& s;
    void operator+=(char c) { s += c; }
    void operator+=(const char* text) { s += text; }
    void append(const char* p, size_t n) { s.Append(p, static_cast<int>(n)); }
};

// A text expansion cut at the delimiters of its top level (outside tokens, bracket expressions
// and escapes): an expansion whose items are single field tokens joined by the delimiter, as a
// record kind's own expansions are, writes a delimited line, and each such token's value is
// then a column of it (quoted when it needs to be). An expansion of one item, or any other
// item, is written as it expands.
std::vector<CString> SplitExpansion(const CString& text, char delimiter)
{
    std::vector<CString> items;
    int tokenDepth = 0, bracketDepth = 0, start = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '<')
            ++tokenDepth;
        else if (c == '>' && tokenDepth > 0)
            --tokenDepth;
        else if (c == '[' && tokenDepth == 0)
            ++bracketDepth;
        else if (c == ']' && tokenDepth == 0 && bracketDepth > 0)
            --bracketDepth;
        else if (c == delimiter && tokenDepth == 0 && bracketDepth == 0) {
            items.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    }
    items.push_back(text.Mid(start));
    return items;
}

// How often the register pages out resident records during an export.
constexpr int nTrimEvery = 100;

}  // namespace

void AppendExportColumn(CString& line, const CString& text, char quote, char delimiter)
{
    CStringOut out{line};
    AppendColumnText(out, text, quote, delimiter, false);
}

BOOL WriteTextExport(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout,
                     CExportOutput& output, CImportReport& report, const ExportProgressFn& progress)
{
    const char delimiter = DelimiterOfKind(layout.m_nDelimiterKind, layout.m_strOtherDelimiter);
    // The export's own rule: kind 1 is the single quote and any other unknown kind the double.
    const char quote = QuoteOfKind(layout.m_nQuoteKind, layout.m_strOtherQuote);
    const BOOL bExpansion = layout.m_bUseTextExpansion != 0;

    // Each column's token and heading, from its output field; a stored field that does not
    // read is left out.
    std::vector<CColumnTemplate> tokens;
    std::vector<CString> headings;
    if (!bExpansion) {
        for (INT_PTR i = 0; i < layout.m_outputFields.GetSize(); ++i) {
            CAdornedOutputField field;
            if (!field.LoadFromString(layout.m_outputFields[i]))
                continue;
            tokens.emplace_back(reg, field.GetTokenText());
            headings.push_back(field.GetLabel(reg));
        }
    }
    // A text expansion's items; those that are one field token each are columns of the line.
    std::vector<CColumnTemplate> items;
    std::vector<bool> itemIsColumn;
    if (bExpansion) {
        const std::vector<CString> parts = SplitExpansion(layout.m_strTextExpansion, delimiter);
        for (const CString& part : parts) {
            items.emplace_back(reg, part);
            itemIsColumn.push_back(parts.size() > 1 && !items.back().tokenName.IsEmpty() && !items.back().bBrackets);
        }
    }
    std::string buffer;  // written in pieces of about 64 KB
    auto flush = [&] {
        if (!buffer.empty())
            output.Write(buffer.data(), buffer.size());
        buffer.clear();
    };
    auto endLine = [&] {
        buffer += "\r\n";
        if (buffer.size() >= 65536)
            flush();
    };
    // Removing accents reads the whole line; without it the columns go straight to the output.
    const BOOL bFold = layout.m_bRemoveDiacritics;
    CString line;
    CStringOut lineOut{line};
    auto writeLine = [&](auto&& writeColumns) {
        if (bFold) {
            line.Empty();
            writeColumns(lineOut);
            const CString folded = FoldAccents(line, FALSE);
            buffer.append(folded.GetString(), static_cast<size_t>(folded.GetLength()));
        } else
            writeColumns(buffer);
        endLine();
    };
    if (layout.m_bWriteBom)
        buffer += "\xEF\xBB\xBF";

    if (!bExpansion && layout.m_bIncludeHeadings)
        writeLine([&](auto& out) {
            for (size_t i = 0; i < headings.size(); ++i) {
                if (i > 0)
                    out += delimiter;
                AppendColumnText(out, headings[i], quote, delimiter, false);
            }
        });

    int done = 0;
    CString text;
    CUnreliableEnts damaged;
    for (int entry : entries) {
        if (!reg.IsEntAllocated(entry))
            continue;
        writeLine([&](auto& out) {
            if (bExpansion) {
                for (size_t i = 0; i < items.size(); ++i) {
                    ExpandForRecord(text, reg, entry, items[i]);
                    if (i > 0)
                        out += delimiter;
                    if (itemIsColumn[i])
                        AppendColumnText(out, text, 0, delimiter, true);
                    else
                        AppendPlainText(out, text);
                }
                return;
            }
            for (size_t i = 0; i < tokens.size(); ++i) {
                ExpandForRecord(text, reg, entry, tokens[i]);
                if (i > 0)
                    out += delimiter;
                AppendColumnText(out, text, quote, delimiter, true);
            }
        });
        report.CountWritten();
        damaged.Note(reg, entry);
        ++done;
        if (done % nTrimEvery == 0)
            reg.TrimResidentEnts(FALSE);
        if (progress && !progress(done)) {
            report.Cancel();
            return FALSE;
        }
    }
    flush();
    WarnOfUnreliableEnts(damaged, report);
    return TRUE;
}

BOOL LoadExportLayout(const CMapStringToString& definitions, const CString& name, CExportTextFileLayout& layout,
                      CImportReport& report)
{
    CString definition;
    if (definitions.Lookup(name, definition) && layout.LoadFromString(definition))
        return TRUE;
    CString message;
    message.Format("Invalid export layout '%s'", name.GetString());
    report.Error(CImportPlace(), message);
    return FALSE;
}

BOOL ExportTextFile(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout, LPCTSTR pszPath,
                    CImportReport& report, const ExportProgressFn& progress)
{
    return RunExportToFile(pszPath, report, [&](CExportOutput& output) {
        WriteTextExport(reg, entries, layout, output, report, progress);
    });
}

CString ExportTextToString(CReg& reg, const std::vector<int>& entries, const CExportTextFileLayout& layout,
                           CImportReport& report, const ExportProgressFn& progress)
{
    CExportBytes bytes;
    if (!WriteTextExport(reg, entries, layout, bytes, report, progress))
        return CString();
    const std::vector<BYTE>& b = bytes.GetBytes();
    return CString(reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()));
}

int CreateDefaultExportLayouts(CReg& reg)
{
    CConfigObjectMapMgr* pMgr = reg.GetListManager(CReg::listExportLayouts);
    const CEntConfig* pConfig = reg.GetConfig();
    if (!pMgr || !pConfig)
        return 0;
    int nAdded = 0;
    for (const auto& d : pConfig->m_defaultExportLayouts) {
        CString held;
        CExportTextFileLayout layout;
        if (pMgr->m_definitions.Lookup(d.m_strName, held) || !layout.LoadFromString(d.m_strDefinition))
            continue;
        pMgr->m_definitions.SetAt(d.m_strName, d.m_strDefinition);
        pMgr->m_ids.SetAt(d.m_strName, layout.m_nId);
        ++nAdded;
    }
    return nAdded;
}
