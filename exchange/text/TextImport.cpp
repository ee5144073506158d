/*
 * Builds column objects from an import layout, sets a reader over the caller's bytes and gives the
 * shared import run a source that reads one record per call and decodes its columns in order. An
 * unknown register or a refused column is reported without a place, and the run never starts. The
 * columns, reader and line table are locals that the lambdas capture by reference, so the run must
 * be done with them before RunTextImport returns.
 */
#include "exchange/text/TextImport.h"

#include "database/RegDoc.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/text/TextRecordReader.h"

CString CreateImportColumns(const CImportTextFileLayout& layout, const CString& layoutName, const CReg& reg,
                            CImportTextItems& columns)
{
    columns.clear();
    for (INT_PTR i = 0; i < layout.m_columns.GetSize(); ++i) {
        std::unique_ptr<CImportTextItem> item = CImportTextItem::Create(layout.m_columns[i], reg);
        if (!item) {
            // The list is all or nothing: if the third definition is refused, the two items
            // already built are dropped too.
            columns.clear();
            CString message;
            message.Format("Invalid import format '%s'", layoutName.GetString());
            // A column that reads but names a link of the linked record is named, so that the
            // user knows what to take out of the layout.
            CImportTextItem refused;
            if (refused.FromString(layout.m_columns[i], reg) && refused.NamesLinkOfLinkedRecord(reg))
                message += ": an import cannot give the linked record its links, so the " +
                           refused.Describe(0, reg, TRUE) + " column cannot be read. Take it out of the layout.";
            return message;
        }
        columns.push_back(std::move(item));
    }
    return CString();
}

BOOL RunTextImport(const CImportContext& context, int nReg, const CImportTextFileSettings& settings,
                   const CImportTextFileLayout& layout, const BYTE* pData, size_t nSize)
{
    CReg* pReg = context.m_doc.GetReg(nReg);
    if (!pReg) {
        context.m_report.Error(CImportPlace(), "There is no such register.");
        return FALSE;
    }
    CImportTextItems columns;
    const CString error = CreateImportColumns(layout, settings.m_strLayoutName, *pReg, columns);
    if (!error.IsEmpty()) {
        context.m_report.Error(CImportPlace(), error);
        return FALSE;
    }

    // Entry i belongs to column i. Only fixed-width reading uses it: column 5 with width 3 takes
    // characters 5 to 7 of the line.
    std::vector<CTextRecordReader::CFixedColumn> fixed;
    for (const auto& column : columns)
        fixed.push_back({column->m_nColumn, column->m_nWidth});
    CTextRecordReader reader(pData, nSize, context.m_strSourceName, layout, static_cast<int>(columns.size()),
                             std::move(fixed));
    CImportRecordLines recordLines;
    CImportSourcePass pass;
    pass.nReg = nReg;
    // Returns 1 for a record, 0 at the end of the text and -1 when a column's decoding stops the
    // run. A NUL character or an unclosed quote leaves as a CImportException instead.
    pass.source = [&](CImportEngine& engine) -> int {
        CStringArray texts;
        if (!reader.ReadRecord(texts))
            return 0;
        // A header, blank lines or quoted line breaks make a record's line differ from its count,
        // so the starting line is stored for each record.
        engine.m_nRecordNumber = recordLines.Add(reader.GetRecordLine());
        for (size_t i = 0; i < columns.size(); ++i) {
            BOOL bCancel = FALSE;
            // ReadRecord sizes texts to the column count, so the index always fits: with three
            // columns, "a,b" gives "a", "b" and an empty text.
            if (!engine.DecodeColumnValue(*columns[i], texts[static_cast<INT_PTR>(i)], bCancel))
                return -1;
        }
        return 1;
    };
    // The first column that matches both fields decides, even when a later one repeats them; a
    // column whose prototype is not a text value is never an external key.
    const auto isExternalKey = [&](EField linkField, EField field) -> BOOL {
        for (const auto& column : columns) {
            if (column->m_field != linkField || column->m_subField != field)
                continue;
            if (!dynamic_cast<const CTextFieldVal*>(column->m_pPrototype.get()))
                return FALSE;
            int nCase = 0;
            CString split, table;
            BOOL bExternal = FALSE;
            ParseTextImportParams(column->m_strParams, nCase, split, table, &bExternal);
            return bExternal;
        }
        return FALSE;
    };
    pass.placeOfLink = recordLines.PlaceOf(context);
    return RunImportSources(context, {pass}, settings, isExternalKey);
}
