#include "registers/RegIndexRows.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

namespace {

constexpr COLORREF kAutomatic = 0xFF000000u;

// The title column of a pair: an animal's full or short title right before its name, or a
// contact's title between surname and forenames. The last pair of the columns counts.
int FindTitleColumn(const CRegIndexColItemArray& columns)
{
    int title = -1;
    for (int i = 1; i < columns.GetSize(); ++i) {
        const EField field = columns[i].m_field;
        const EField before = columns[i - 1].m_field;
        if (field == a_str_name && (before == a_str_title_full || before == a_str_title_short))
            title = i - 1;
        else if (field == c_str_forename && before == c_str_title && i >= 2 && columns[i - 2].m_field == c_str_surname)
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
    m_nTitleColumn = FindTitleColumn(m_columns);
    m_bShowsName = m_columns.FindField(a_str_name) >= 0;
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
}

COLORREF GetEntTitleHighlightColour(const CReg& reg, int nEntry)
{
    if (!reg.GetDoc() || reg.GetConfig()->GetFieldPos(a_str_title_highlightstyle) < 0)
        return kAutomatic;
    const CString style = CRegIndexColItem(a_str_title_highlightstyle).GetText(&reg, nEntry);
    return style.IsEmpty() ? kAutomatic : reg.GetDoc()->GetTitleHighlightColour(style);
}
