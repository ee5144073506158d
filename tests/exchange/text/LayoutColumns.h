// The columns of an export layout and the import columns that read them back: what the round
// trips of the stock layouts share.
#pragma once

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "exchange/import/ImportFields.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"
#include "forms/output/AdornedOutputField.h"
#include "records/RegisterNumbers.h"

#include <memory>
#include <optional>
#include <vector>

// The export columns of a layout: its output fields' tokens, or the items of its text expansion
// (a bracket expression one item).
inline std::vector<CString> ExportColumns(const CExportTextFileLayout& layout)
{
    std::vector<CString> tokens;
    if (layout.m_bUseTextExpansion) {
        const CString& text = layout.m_strTextExpansion;
        int depth = 0, start = 0;
        for (int i = 0; i <= text.GetLength(); ++i) {
            const char c = i < text.GetLength() ? text[i] : ',';
            depth += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (c == ',' && depth == 0) {
                tokens.push_back(text.Mid(start, i - start));
                start = i + 1;
            }
        }
        return tokens;
    }
    for (INT_PTR i = 0; i < layout.m_outputFields.GetSize(); ++i) {
        CAdornedOutputField field;
        if (field.LoadFromString(layout.m_outputFields[i]))
            tokens.push_back(field.GetTokenText());
    }
    return tokens;
}

// The field an import column gives for an export token: a field of the record, or of the record
// a link leads to (sub), where the combined import fields read the names that are no field (a
// titled name, a contact's full name, a link's own text); none for what no field holds (a
// computed value, a bracket expression).
struct SImportColumn {
    EField field = FIELD_NONE;
    EField sub = FIELD_NONE;
};
inline std::optional<SImportColumn> ImportColumnOf(CReg& reg, const CString& token)
{
    if (token.GetLength() < 3 || token[0] != '<' || token[token.GetLength() - 1] != '>' || token.Find('[') >= 0)
        return std::nullopt;
    const CString inner = token.Mid(1, token.GetLength() - 2);
    const CEntConfig& config = *reg.GetConfig();
    const auto nameOf = [](const CReg* pTarget) {
        return pTarget && pTarget->GetRegNo() == breg_animals ? x_titledanimal : x_fullcontactname;
    };
    CEntConfig::CTokenPath path;
    if (config.ResolveTokenPath(&reg, inner, path) && path.links.size() <= 1) {
        if (path.links.empty() && IsLinkField(reg, path.field))
            return SImportColumn{path.field, nameOf(GetLinkTarget(reg, path.field))};
        if (!IsImportableField(*path.pFieldReg, path.field))
            return std::nullopt;
        if (path.links.empty())
            return SImportColumn{path.field, FIELD_NONE};
        return SImportColumn{path.links[0].field, path.field};
    }
    CString rest = inner;
    std::vector<CEntConfig::CTokenPath::CLink> links;
    if (!config.WalkTokenLinks(&reg, rest, &links) || links.size() > 1)
        return std::nullopt;
    EField combined = FIELD_NONE;
    if (rest == "ShortTitledName" || rest == "FullTitledName")
        combined = x_titledanimal;
    else if (rest == "FullName")
        combined = x_fullcontactname;
    else
        return std::nullopt;
    if (links.empty())
        return SImportColumn{combined, FIELD_NONE};
    return SImportColumn{links[0].field, combined};
}

// The column's text in an import layout, with the decoding its field starts with in the layout
// dialog; an ignore column for none.
inline CString ImportColumnFor(CReg& reg, const CString& token)
{
    const std::optional<SImportColumn> column = ImportColumnOf(reg, token);
    if (!column)
        return "+;1;0;1;1;";
    CString text;
    text.Format("+;%d;%d;1;1;", static_cast<int>(column->field), static_cast<int>(column->sub));
    std::unique_ptr<CImportTextItem> item = CImportTextItem::Create(text, reg);
    if (!item)
        return CString();
    item->m_strParams = item->m_pPrototype->GetDefaultImportParams(nullptr);
    return item->ToString();
}

// The import layout that reads what the export layout writes: the same columns, delimiter and
// quotation, and the heading line passed over.
inline CImportTextFileLayout ImportLayoutFor(CReg& reg, const CExportTextFileLayout& layout)
{
    CImportTextFileLayout columns;
    columns.m_nDelimiterKind = layout.m_nDelimiterKind;
    columns.m_strOtherDelimiter = layout.m_strOtherDelimiter;
    columns.m_nQuoteKind = layout.m_nQuoteKind;
    columns.m_strOtherQuote = layout.m_strOtherQuote;
    columns.m_bIgnoreHeaderLine = !layout.m_bUseTextExpansion && layout.m_bIncludeHeadings;
    for (const CString& token : ExportColumns(layout))
        columns.m_columns.Add(ImportColumnFor(reg, token));
    return columns;
}
