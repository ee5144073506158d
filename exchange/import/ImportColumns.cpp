/*
 * Filters the fields an import wrote, register by register, down to those in the kind's column
 * list, and asks the user once before the first change. On consent it extends the register's
 * typical columns and then has each index make its display columns anew. The lists in
 * CImportedColumns are matched to the document's registers by position.
 */
#include "exchange/import/ImportColumns.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/RegIndexColItem.h"
#include "registers/Reg.h"

#include "exchange/import/ImportQuestions.h"

#include <algorithm>

namespace {

// The fields of the kind's column list that the import wrote, in that list's order.
CFieldArray ImportedColumnFields(const CReg& reg, const std::vector<EField>& written)
{
    CFieldArray out;
    const CEntConfig* pConfig = reg.GetConfig();
    // Without a configuration there is no column list to filter by, so the empty result makes the
    // caller pass over the register.
    if (!pConfig)
        return out;
    for (INT_PTR i = 0; i < pConfig->m_columns.GetSize(); ++i) {
        const EField f = pConfig->m_columns[i];
        if (std::find(written.begin(), written.end(), f) != written.end())
            out.Add(f);
    }
    return out;
}

BOOL HasColumn(const CRegIndexColItemArray& columns, EField field)
{
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        if (columns[i].m_field == field)
            return TRUE;
    return FALSE;
}

BOOL Contains(const CFieldArray& fields, EField field)
{
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (fields[i] == field)
            return TRUE;
    return FALSE;
}

}  // namespace

BOOL OfferImportedColumns(CRegDoc& doc, const CImportedColumns& imported, CImportQuestions& questions)
{
    BOOL bAsked = FALSE, bChanged = FALSE;
    // The shorter of the two lists sets the limit, so neither GetReg nor the fields vector is read
    // past its end.
    const int nRegs = std::min<int>(doc.GetRegCount(), static_cast<int>(imported.fields.size()));
    for (int r = 0; r < nRegs; ++r) {
        CReg& reg = *doc.GetReg(r);
        const CFieldArray F = ImportedColumnFields(reg, imported.fields[static_cast<size_t>(r)]);
        if (F.GetSize() == 0)
            continue;
        // The question waits for the first register with something to show, so an import without
        // such fields asks nothing. A refusal returns before any register has been altered.
        if (!bAsked) {
            bAsked = TRUE;
            if (!questions.AskDisplayImportedColumns())
                return FALSE;
        }
        // A register without a wasEmpty entry counts as one that held records, so its columns are
        // kept.
        const BOOL bWasEmpty =
            r < static_cast<int>(imported.wasEmpty.size()) && imported.wasEmpty[static_cast<size_t>(r)];
        // An empty register shows just what came in; one that held records keeps its columns.
        CRegIndexColItemArray start;
        if (!bWasEmpty)
            start.Copy(reg.m_typicalColumns);
        CFieldArray appended;
        for (INT_PTR i = 0; i < F.GetSize(); ++i)
            if (!HasColumn(start, F[i]))
                appended.Add(F[i]);
        if (appended.GetSize() > 0) {
            // With typical columns Name, Sex and imported fields Sex, Colour, a register that held
            // records gets Name, Sex, Colour; an empty one gets Sex, Colour.
            CRegIndexColItemArray typical;
            for (INT_PTR i = 0; i < reg.m_typicalColumns.GetSize(); ++i)
                if (HasColumn(start, reg.m_typicalColumns[i].m_field))
                    typical.Add(reg.m_typicalColumns[i]);
            for (INT_PTR i = 0; i < appended.GetSize(); ++i)
                typical.Add(CRegIndexColItem(appended[i]));
            reg.SetTypicalColumns(typical);
            for (int i = 0; i < reg.GetIndexCount(); ++i) {
                CRegIndex* pIndex = reg.GetIndex(i);
                CRegIndexColItemArray columns;
                reg.MakeDisplayColumns(&pIndex->m_compareData, &pIndex->m_matchData, pIndex, nullptr, FALSE, columns);
                pIndex->SetColumns(columns);
            }
            bChanged = TRUE;
        }
        // A new animal register's pop-up lists show what the file gave.
        if (bWasEmpty && reg.GetConfig() && reg.GetConfig()->m_strKindKey == "Animal") {
            CRegIndexColItemArray popup;
            for (INT_PTR i = 0; i < reg.m_popupColumns.GetSize(); ++i)
                if (reg.m_popupColumns[i].IsCustom() || Contains(F, reg.m_popupColumns[i].m_field))
                    popup.Add(reg.m_popupColumns[i]);
            // SetPopupColumns stands first because || would skip the call once bChanged is TRUE.
            bChanged = reg.SetPopupColumns(popup) || bChanged;
        }
    }
    return bChanged;
}
