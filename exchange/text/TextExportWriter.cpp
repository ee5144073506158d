#include "exchange/text/TextExportWriter.h"

#include "foundation/BracketExpr.h"
#include "foundation/CharTables.h"
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/text/TextLayouts.h"
#include "forms/output/AdornedOutputField.h"

#include <string>

namespace {

// A column's template, read once for the export: most are one field token, whose value is asked
// for by its name without reading the template again for every record.
struct CColumnTemplate {
    CString text;
    CString tokenName;  // the name when the template is exactly one token, else empty
    BOOL bBrackets = FALSE;

    explicit CColumnTemplate(const CString& templ) : text(templ), bBrackets(templ.Find('[') >= 0)
    {
        const int n = templ.GetLength();
        if (n < 3 || templ[0] != '<' || templ[n - 1] != '>' || templ[1] == '^')
            return;
        const CString inner = templ.Mid(1, n - 2);
        if (inner.FindOneOf("<>\\") < 0)
            tokenName = inner;
    }
};

// The text of one template for a record: its tokens, then its bracket expressions. Only the
// template's own brackets are expressions: a record's text that holds "[" is data and is
// never evaluated.
CString ExpandForRecord(CReg& reg, int entry, const CColumnTemplate& templ)
{
    CString text;
    if (templ.tokenName.IsEmpty())
        text = ExpandFieldTokens(reg, entry, templ.text);
    else if (reg.GetConfig())
        reg.GetConfig()->GetTokenValue(text, &reg, entry, templ.tokenName, 0);
    else
        text = GetRegTokenValue(reg, entry, templ.tokenName, 0);
    if (templ.bBrackets)
        text = ExpandBracketExpressions(text);
    if (text.Find('\r') >= 0)
        ConvertCRLFToLF(text);
    return text;
}

// How often the register pages out resident records during an export.
constexpr int nTrimEvery = 100;

}  // namespace

void AppendExportColumn(CString& line, const CString& text, char quote)
{
    if (quote)
        line += quote;
    if (quote == '"' && text.Find('"') >= 0)
        line += ReplaceAll(text, "\"", "\"\"");
    else
        line += text;
    if (quote)
        line += quote;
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
            tokens.emplace_back(field.GetTokenText());
            headings.push_back(field.GetLabel(reg));
        }
    }
    const CColumnTemplate expansion(layout.m_strTextExpansion);
    std::string buffer;  // written in pieces of about 64 KB
    auto flush = [&] {
        if (!buffer.empty())
            output.Write(buffer.data(), buffer.size());
        buffer.clear();
    };
    auto writeLine = [&](const CString& text) {
        const CString folded = layout.m_bRemoveDiacritics ? FoldAccents(text, FALSE) : CString();
        const CString& line = layout.m_bRemoveDiacritics ? folded : text;
        buffer.append(line.GetString(), static_cast<size_t>(line.GetLength()));
        buffer += "\r\n";
        if (buffer.size() >= 65536)
            flush();
    };
    if (layout.m_bWriteBom)
        buffer += "\xEF\xBB\xBF";

    if (!bExpansion && layout.m_bIncludeHeadings) {
        CString line;
        for (size_t i = 0; i < headings.size(); ++i) {
            if (i > 0)
                line += delimiter;
            AppendExportColumn(line, headings[i], quote);
        }
        writeLine(line);
    }

    int done = 0;
    CString line;
    for (int entry : entries) {
        if (!reg.IsEntAllocated(entry))
            continue;
        line.Empty();
        if (bExpansion)
            line = ExpandForRecord(reg, entry, expansion);
        else {
            for (size_t i = 0; i < tokens.size(); ++i) {
                if (i > 0)
                    line += delimiter;
                AppendExportColumn(line, ExpandForRecord(reg, entry, tokens[i]), quote);
            }
        }
        writeLine(line);
        report.CountWritten();
        ++done;
        if (done % nTrimEvery == 0)
            reg.TrimResidentEnts(FALSE);
        if (progress && !progress(done)) {
            report.Cancel();
            return FALSE;
        }
    }
    flush();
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
