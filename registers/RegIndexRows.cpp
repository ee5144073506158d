#include "registers/RegIndexRows.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

namespace {

constexpr COLORREF kAutomatic = 0xFF000000u;

// The title column of a pair, as the kind joins a title to the field after it (an animal's
// full or short title right before its name, a contact's title between surname and
// forenames). The last pair of the columns counts.
int FindTitleColumn(const CRegIndexColItemArray& columns, const CEntConfig* pConfig)
{
    int title = -1;
    if (!pConfig)
        return title;
    for (int i = 1; i < columns.GetSize(); ++i) {
        const EField field = columns[i].m_field;
        const EField before = columns[i - 1].m_field;
        for (const CEntConfig::STitleColumn& t : pConfig->m_titleColumns)
            if (field == t.m_joins && before == t.m_title &&
                (t.m_after == invalid || (i >= 2 && columns[i - 2].m_field == t.m_after)))
                title = i - 1;
    }
    return title;
}

}  // namespace

void CRegIndexRowFormat::Build(const CRegIndex& index, const CRegIndexColItemArray& display, BOOL bFirstColumnOnly)
{
    m_columns.RemoveAll();
    if (bFirstColumnOnly) {
        if (display.GetSize() > 0)
            m_columns.Add(display[0]);
    } else {
        for (int i = 0; i < index.m_compareData.GetKeyCount(); ++i) {
            const EField field = index.m_compareData.GetKey(i).GetField();
            if (field != FIELD_NONE && display.FindField(field) < 0 && m_columns.FindField(field) < 0)
                m_columns.Add(CRegIndexColItem(field));
        }
        m_columns.Append(display);
    }
    m_nFindColumn =
        index.m_compareData.GetKeyCount() > 0 ? m_columns.FindField(index.m_compareData.GetKey(0).GetField()) : -1;
    // The line takes the colour of the record's title highlight where it shows the record's name.
    const CEntConfig* pConfig = index.m_pReg ? index.m_pReg->GetConfig() : nullptr;
    m_nTitleColumn = FindTitleColumn(m_columns, pConfig);
    m_bShowsName = pConfig && pConfig->m_primaryField != invalid && m_columns.FindField(pConfig->m_primaryField) >= 0;
}

void CRegIndexRowFormat::FormatLine(const CReg& reg, int nEntry, BOOL bTabbed, const CString& findText,
                                    CRegIndexRowLine& out) const
{
    out = CRegIndexRowLine();
    CString title;
    BOOL bFirstCell = TRUE;
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        CString cell = m_columns[i].GetText(&reg, nEntry);
        cell.Replace('\t', ' ');
        if (i == m_nTitleColumn) {
            title = cell;
            continue;
        }
        const CString ownText = cell;
        if (!title.IsEmpty()) {
            cell = title + " " + cell;
            title.Empty();
        }
        if (!bTabbed && cell.IsEmpty())
            continue;
        if (!bFirstCell)
            out.text += bTabbed ? "\t" : ", ";
        bFirstCell = FALSE;
        // The find text is matched against the field's own text, where that starts in the line.
        if (i == m_nFindColumn && !findText.IsEmpty() && ownText.GetLength() >= findText.GetLength() &&
            ownText.Left(findText.GetLength()).CompareNoCase(findText) == 0) {
            out.nHighlightStart = out.text.GetLength() + cell.GetLength() - ownText.GetLength();
            out.nHighlightLength = findText.GetLength();
        }
        out.text += cell;
    }
    if (m_bShowsName)
        out.crText = GetEntTitleHighlightColour(reg, nEntry);
    // Asked once the cells are read: reading a record is what finds its bytes unreadable.
    if (reg.IsEntUnreliable(nEntry)) {
        const CString mark = kUnreliableMark;
        out.text = mark + out.text;
        if (out.nHighlightStart >= 0)
            out.nHighlightStart += mark.GetLength();
        out.crText = kUnreliableColour;
    }
}

COLORREF GetEntTitleHighlightColour(const CReg& reg, int nEntry)
{
    const EField field = reg.GetConfig()->m_titleHighlightField;
    if (!reg.GetDoc() || field == invalid || reg.GetConfig()->GetFieldPos(field) < 0)
        return kAutomatic;
    const CString style = CRegIndexColItem(field).GetText(&reg, nEntry);
    return style.IsEmpty() ? kAutomatic : reg.GetDoc()->GetTitleHighlightColour(style);
}
