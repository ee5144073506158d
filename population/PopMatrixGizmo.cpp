/*
 * Turns a matrix report into what a grid window asks for: header and cell texts, cell colours,
 * cell marks, a details pane, axis orderings and saved settings. Callers pass 0-based display
 * positions; these go through m_rowOrder and m_columnOrder to the report's own 1-based indexes, so
 * sorting permutes two vectors and leaves the report alone. The base class holds the value
 * settings, the sort and the state exchange, while the derived gizmos fill the ordering lists and
 * supply the ordering codes. Colour scales are computed ahead of drawing, so a change to the
 * current value or a gradient needs ComputeColourScales before cells are asked for colours.
 */
#include "population/PopMatrixGizmo.h"

#include "platform/base/Settings.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "population/Pop.h"
#include "population/PopDisplayStrings.h"
#include "population/PopListGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopResultColumns.h"
#include "population/PopTabbedText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Indexed by datum id, so the position of an entry matters: id 1 is "V" and id 13 is "MAXGU". The
// codes become parts of saved display string names and the saved current value, so moving or
// renaming one cuts off settings stored earlier.
const char* const kDatumCodes[] = {"",        "V",  "F",       "PCI",    "AF",    "DI",     "UI",
                                   "DELTAGD", "MK", "DELTAMK", "MEANMK", "MINMK", "MEANGU", "MAXGU"};

CString FlagText(bool b)
{
    return Bool3ToStr(b ? 1 : 0);
}

// A three-state text; only "true" switches a setting on.
bool FlagFromText(const CString& text, bool& out)
{
    int value = 0;
    // On a text that cannot be read, out keeps its former value and the caller learns of it
    // through the result.
    if (!StrToBool3(text, value))
        return false;
    out = value == 1;
    return true;
}

}  // namespace

CString GetPopMatrixDatumCode(int id)
{
    // Id 0 and ids beyond the table give an empty code, which LoadState and SaveState take as
    // "this value has no stored settings".
    return id >= 1 && id <= 13 ? CString(kDatumCodes[id]) : CString();
}

// Writes ten items: the tag "a", the display flag, then four items for each of the two gradients.
// The automatic ends themselves are not written, only whether they are used, because the
// constructor takes them afresh from the report.
CString PopMatrixDatumToText(const CPopMatrixDatum& datum)
{
    CStringArray items;
    items.Add("a");
    items.Add(FlagText(datum.m_bDisplayAlways));
    for (int i = 0; i < 2; ++i) {
        items.Add(FlagText(datum.m_bGradientOn[i]));
        items.Add(PopGradientToText(datum.m_gradient[i]));
        items.Add(FlagText(datum.m_bUseAutoFrom[i]));
        items.Add(FlagText(datum.m_bUseAutoTo[i]));
    }
    return PackStringArray(items);
}

// Reads what PopMatrixDatumToText writes. Fields are filled in one by one, so a failure halfway
// leaves the datum partly changed; a caller that must keep its old settings on failure passes a
// copy, as LoadState does.
bool PopMatrixDatumFromText(LPCTSTR text, CPopMatrixDatum& datum)
{
    CStringArray items;
    // The tag and the exact count are checked before any item is indexed, so the reads up to
    // items[9] below stay in range.
    if (!text || !UnpackStringArray(text, items) || items.GetSize() != 10 || items[0] != "a")
        return false;
    if (!FlagFromText(items[1], datum.m_bDisplayAlways))
        return false;
    for (int i = 0; i < 2; ++i) {
        // Gradient 0 takes items 2 to 5 and gradient 1 takes items 6 to 9, in the order the writer
        // added them.
        const int base = 2 + i * 4;
        if (!FlagFromText(items[base], datum.m_bGradientOn[i]) ||
            !PopGradientFromText(items[base + 1], datum.m_gradient[i]) ||
            !FlagFromText(items[base + 2], datum.m_bUseAutoFrom[i]) ||
            !FlagFromText(items[base + 3], datum.m_bUseAutoTo[i]))
            return false;
    }
    return true;
}

// ---- The base gizmo --------------------------------------------------------------------------

CPopDisplayMatrixGizmo::CPopDisplayMatrixGizmo(const CPop& pop, CPopReport_Matrix& report)
    : m_pop(pop), m_report(report)
{
    // The orders hold the report's 1-based indexes and start as the identity: three rows give 1,
    // 2, 3. Position 0 on screen is then report row 1.
    for (int r = 1; r <= report.GetRowCount(); ++r)
        m_rowOrder.push_back(r);
    for (int c = 1; c <= report.GetColumnCount(); ++c)
        m_columnOrder.push_back(c);
    const int kinds = report.GetValueKindCount();
    for (int k = 0; k < kinds; ++k) {
        CPopMatrixDatum datum;
        datum.m_nId = report.GetValueKindId(k);
        // A value kind the report does not describe still gets a datum, with the default settings
        // of CPopMatrixDatum.
        if (const CPopValueDescriptor* desc = report.FindDatum(datum.m_nId))
            for (int i = 0; i < 2; ++i) {
                // The first gradient is offered for each described value, the second only when the
                // report uses its band.
                datum.m_bGradientOffered[i] = desc->m_bands[i].m_bUsed || i == 0;
                // The automatic ends come from the report's range for this band when it has one,
                // else from the band's own low and high.
                datum.m_fAutoFrom[i] = desc->m_bRange[i] ? desc->m_range[i][0] : desc->m_bands[i].m_fLow;
                datum.m_fAutoTo[i] = desc->m_bRange[i] ? desc->m_range[i][1] : desc->m_bands[i].m_fHigh;
                if (desc->m_bands[i].m_bUsed) {
                    datum.m_gradient[i].m_crFrom = desc->m_bands[i].m_lowColour;
                    datum.m_gradient[i].m_crTo = desc->m_bands[i].m_highColour;
                    datum.m_gradient[i].m_nSteps = desc->m_bands[i].m_nSteps;
                }
                // The editable ends start equal to the automatic ones, so switching the automatic
                // ends off at first changes no colour.
                datum.m_gradient[i].m_fFrom = datum.m_fAutoFrom[i];
                datum.m_gradient[i].m_fTo = datum.m_fAutoTo[i];
            }
        m_datums.push_back(datum);
    }
    // The main value first, whatever order the report keeps.
    std::stable_sort(m_datums.begin(), m_datums.end(), [](const CPopMatrixDatum& a, const CPopMatrixDatum& b) {
        // True only when a is the main value and b is not, so all other pairs count as equal and
        // the stable sort keeps their order: ids 3, 1, 2 become 1, 3, 2.
        return (a.m_nId == 1) > (b.m_nId == 1);
    });
    // After the sort this is value 1 if the report has it. Colour scales are left to the derived
    // constructors, since a virtual call made here would not reach a derived override.
    if (!m_datums.empty())
        m_nCurrentValue = m_datums.front().m_nId;
}

// A report id above 0 is an individual of the population; summary lines have ids of 0 or below.
// Colouring, sorting, band texts and details all rest on this split.
bool CPopDisplayMatrixGizmo::IsRowIndividual(int row) const
{
    return m_report.GetRowId(GetReportRow(row)) > 0;
}

bool CPopDisplayMatrixGizmo::IsColumnIndividual(int column) const
{
    return m_report.GetColumnId(GetReportColumn(column)) > 0;
}

CString CPopDisplayMatrixGizmo::GetRowHeaderText(int row) const
{
    return m_report.GetRowIdText(m_report.GetRowId(GetReportRow(row)));
}

CString CPopDisplayMatrixGizmo::GetColumnHeaderText(int column) const
{
    return m_report.GetColumnIdText(m_report.GetColumnId(GetReportColumn(column)));
}

CPopMatrixDatum* CPopDisplayMatrixGizmo::FindDatum(int id)
{
    for (auto& datum : m_datums)
        if (datum.m_nId == id)
            return &datum;
    return nullptr;
}

// An id that is not among the datums changes nothing. The scales belong to the shown datum alone,
// so they must be computed again as soon as another one is shown.
bool CPopDisplayMatrixGizmo::SetCurrentValue(int id)
{
    if (!FindDatum(id))
        return false;
    m_nCurrentValue = id;
    ComputeColourScales();
    return true;
}

CString CPopDisplayMatrixGizmo::GetValueName(int id) const
{
    const CPopValueDescriptor* desc = m_report.FindDatum(id);
    return desc ? desc->m_nouns.m_forms[CPopNounSet::NAME] : CString();
}

// Gives the current value's settings, else the first datum's, so callers need no null check even
// for a report without values.
CPopMatrixDatum& CPopDisplayMatrixGizmo::GetShownDatum()
{
    if (CPopMatrixDatum* datum = FindDatum(m_nCurrentValue))
        return *datum;
    static CPopMatrixDatum none;
    // The fallback object is shared and reset each time the lookup fails, so nothing written
    // through the returned reference carries over to a later call.
    none = CPopMatrixDatum();
    return m_datums.empty() ? none : m_datums.front();
}

// Takes display positions; the report is asked by its own indexes. GetExtremeValue and
// GetLineValue work on report indexes already and so call the report directly.
double CPopDisplayMatrixGizmo::GetValue(int row, int column, int id) const
{
    return m_report.GetCellValue(GetReportRow(row), GetReportColumn(column), id);
}

bool CPopDisplayMatrixGizmo::IsEmpty(int row, int column) const
{
    return m_report.IsCellEmpty(GetReportRow(row), GetReportColumn(column));
}

namespace {

// A datum's number format as a list column's: the cells are written as the lists write theirs.
// A value the report does not describe: three decimals.
CPopColumnDesc DatumFormat(const CPopValueDescriptor* desc)
{
    // PCF_DEFAULT is masked out because CPopColumnDesc reads it as a request for a column's
    // default flags, and id 0 here stands for no list column. The descriptor's own flags must
    // decide the format.
    return desc ? CPopColumnDesc(0, desc->m_nFormat & ~PCF_DEFAULT, desc->m_nDecimals) : CPopColumnDesc(0, 0, 3);
}

bool IsPercentFormat(const CPopColumnDesc& format)
{
    // Values with either flag are held as fractions and shown times 100, so FormatGradientValue
    // and ParseGradientValue must both use this same test to undo each other.
    return (format.m_nFlags & (PCF_PERCENT | PCF_INBREEDING)) != 0;
}

}  // namespace

CString CPopDisplayMatrixGizmo::FormatValue(int id, double value, bool bExport) const
{
    return FormatPopRealCell(DatumFormat(m_report.FindDatum(id)), value, bExport);
}

CString CPopDisplayMatrixGizmo::FormatGradientValue(int id, double value) const
{
    // An end to type over: zeros written out, a percentage always with its sign.
    const CPopColumnDesc format = DatumFormat(m_report.FindDatum(id));
    // A fraction of 0.125 with two decimals allowed becomes 12.5 and is written "12.5%".
    if (IsPercentFormat(format))
        return FormatPopDecimal(value * 100.0, format.m_nDecimals) + "%";
    return FormatPopDecimal(value, format.m_nDecimals);
}

// The inverse of FormatGradientValue. For a percentage, "12.5%" and "12.5" both give 0.125, as the
// sign is optional. Null, empty or unreadable text gives 0.
double CPopDisplayMatrixGizmo::ParseGradientValue(int id, LPCTSTR text) const
{
    CString s(text ? text : "");
    s.Trim();
    const bool percent = IsPercentFormat(DatumFormat(m_report.FindDatum(id)));
    if (percent && !s.IsEmpty() && s[s.GetLength() - 1] == '%')
        s = s.Left(s.GetLength() - 1);
    char* end = nullptr;
    const double value = std::strtod(s, &end);
    // The whole text must be one finite number: "12abc" stops before the end and "1e999" overflows
    // to infinity, so both give 0 and no such value reaches a gradient.
    if (s.IsEmpty() || !end || *end != '\0' || !std::isfinite(value))
        return 0.0;
    return percent ? value / 100.0 : value;
}

// The main value comes first with its mark, then one "name=value" line for the current value and
// for each value set to be displayed always. Exports and summary lines stop after the main value.
CString CPopDisplayMatrixGizmo::GetCellText(int row, int column, bool bExport) const
{
    if (IsEmpty(row, column))
        return CString();
    CString text = FormatValue(1, GetValue(row, column, 1), bExport);
    if (GetCellMark(row, column))
        text += m_strMarker;
    if (bExport || !IsRowIndividual(row) || !IsColumnIndividual(column))
        return text;
    for (const auto& datum : m_datums) {
        // The main value is already written above, so it is skipped here even when it is the
        // current one.
        if (datum.m_nId == 1 || (datum.m_nId != m_nCurrentValue && !datum.m_bDisplayAlways))
            continue;
        text += "\r\n" + GetValueName(datum.m_nId) + "=" +
                FormatValue(datum.m_nId, GetValue(row, column, datum.m_nId), bExport);
    }
    return text;
}

// Summary lines keep crDefault; cells between individuals get crNormal when they are empty or the
// gradient is off, else the colour of their value.
COLORREF CPopDisplayMatrixGizmo::GetCellBackColour(COLORREF crDefault, int row, int column, COLORREF crNormal)
{
    if (!IsRowIndividual(row) || !IsColumnIndividual(column))
        return crDefault;
    const CPopMatrixDatum& datum = GetShownDatum();
    // These are the conditions under which ComputeColourScales sets scale 0. Without them a scale
    // left from an earlier value, or never set, would be asked for a colour.
    if (!datum.m_bGradientOffered[0] || !datum.m_bGradientOn[0] || IsEmpty(row, column))
        return crNormal;
    return m_scales[0].GetColour(GetValue(row, column, datum.m_nId));
}

COLORREF CPopDisplayMatrixGizmo::GetCellTextColour(COLORREF crDefault, int row, int column, COLORREF crNormal)
{
    if (!IsRowIndividual(row) || !IsColumnIndividual(column))
        return OTHER_TEXT_COLOUR;
    // The call is virtual, so in a symmetric matrix the diagonal is judged by its own gradient.
    // Passing crNormal for both colours leaves one value to test for "no gradient colour here".
    const COLORREF back = GetCellBackColour(crNormal, row, column, crNormal);
    if (back == crNormal)
        return crDefault;
    // Dark text on light cells, light text on dark ones (HLS lightness above 0.6).
    const int hi = std::max({GetRValue(back), GetGValue(back), GetBValue(back)});
    const int lo = std::min({GetRValue(back), GetGValue(back), GetBValue(back)});
    // Lightness is the mean of the largest and smallest channel over 255. For RGB(200, 150, 120)
    // it is 320 / 510, about 0.63, giving black text; for RGB(180, 120, 60) it is 240 / 510, about
    // 0.47, giving white.
    return (hi + lo) / 510.0 > 0.6 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

namespace {

CPopGradient ScaleGradient(const CPopMatrixDatum& datum, int i)
{
    // Works on a copy, so the ends the user typed stay in the datum and return when the automatic
    // ends are switched off.
    CPopGradient g = datum.m_gradient[i];
    if (datum.m_bUseAutoFrom[i])
        g.m_fFrom = datum.m_fAutoFrom[i];
    if (datum.m_bUseAutoTo[i])
        g.m_fTo = datum.m_fAutoTo[i];
    return g;
}

}  // namespace

// Must run after any change to the shown datum, its gradient or its automatic flags. A gradient
// that is off leaves its scale as it was, which does no harm because GetCellBackColour tests the
// same flags before using it.
void CPopDisplayMatrixGizmo::ComputeColourScales()
{
    const CPopMatrixDatum& datum = GetShownDatum();
    if (datum.m_bGradientOffered[0] && datum.m_bGradientOn[0])
        m_scales[0].SetGradient(ScaleGradient(datum, 0));
}

// Switches marking on and clears all marks. Until this has run m_marks is empty, which is how
// GetCellMark and ToggleCellMark know that marking is off.
void CPopDisplayMatrixGizmo::EnableMarks(LPCTSTR marker)
{
    m_strMarker = marker ? marker : "";
    // One bit for each report cell, row after row. The casts come before the product so that a
    // large matrix is not multiplied in int.
    m_marks.assign(static_cast<size_t>(GetRowCount()) * static_cast<size_t>(GetColumnCount()), false);
}

bool CPopDisplayMatrixGizmo::GetCellMark(int row, int column) const
{
    if (m_marks.empty() || row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return false;
    // Marks belong to the report's cells, so they follow a re-sort.
    return m_marks[static_cast<size_t>(GetReportRow(row) - 1) * static_cast<size_t>(GetColumnCount()) +
                   static_cast<size_t>(GetReportColumn(column) - 1)];
}

// Takes display positions and flips the bit of the report cell behind them. The index must match
// GetCellMark: with four columns, report row 3 and column 2 give 2 * 4 + 1 = 9.
void CPopDisplayMatrixGizmo::ToggleCellMark(int row, int column)
{
    if (m_marks.empty() || row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return;
    const size_t bit = static_cast<size_t>(GetReportRow(row) - 1) * static_cast<size_t>(GetColumnCount()) +
                       static_cast<size_t>(GetReportColumn(column) - 1);
    m_marks[bit] = !m_marks[bit];
}

void CPopDisplayMatrixGizmo::FillCellDetails(CPopTabbedText& text, int row, int column) const
{
    // Clearing comes before the checks, so a position outside the matrix leaves an empty pane, not
    // the previous cell's text.
    text.Clear();
    if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return;
    // A cell of two different individuals without a value is no result (no pairing there).
    if (IsEmpty(row, column) && !IsSymmetric())
        return;
    const int rowId = m_report.GetRowId(GetReportRow(row)), columnId = m_report.GetColumnId(GetReportColumn(column));
    const CString rowName = GetRowHeaderText(row), columnName = GetColumnHeaderText(column);
    const CString rowLabel = m_report.m_rowNouns.m_forms[CPopNounSet::NAME];
    const CString columnLabel = m_report.m_columnNouns.m_forms[CPopNounSet::NAME];
    // Label and value each pass through OneCell before the tab is put between them, as the tab is
    // what separates the two cells of a line.
    auto line = [&text](const CString& label, const CString& value) {
        text.AddLine(CPopTabbedText::OneCell(label) + "\t" + CPopTabbedText::OneCell(value), CPopTabbedText::styleBold);
    };
    const bool bSame = rowId == columnId;
    if (bSame) {
        // One individual on both axes gets a single line; its label joins both axis names with "/"
        // unless they are equal.
        line(columnLabel == rowLabel ? columnLabel : columnLabel + "/" + rowLabel, rowName);
    } else if (IsSymmetric()) {
        line(rowLabel, rowName);
        line(columnLabel, columnName);
    } else {
        line(columnLabel, columnName);
        line(rowLabel, rowName);
    }
    // The rank of the pairing the cell came from.
    const auto* pAsym = dynamic_cast<const CPopReport_AsymmetricMatrix*>(&m_report);
    // The cast gives null for a report that is not asymmetric, and the rank line is then left out,
    // as it is when the report keeps no marks.
    if (pAsym && pAsym->m_bMarkPlane) {
        const bool bSymbols = CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0;
        CString rank;
        rank.Format("%d", static_cast<int>(pAsym->m_marks.Get(GetReportRow(row), GetReportColumn(column))));
        line(GetPopMetricName(42, bSymbols ? PMN_CODE : 0u), rank);
    }
    // Every value as the cells show it (the main one first), a zero written out.
    if (!IsEmpty(row, column))
        for (const auto& datum : m_datums) {
            const double value = GetValue(row, column, datum.m_nId);
            CString shown = FormatValue(datum.m_nId, value, false);
            // The lists' format may show a zero as nothing. The export form gives plain numbers,
            // so it is asked for a second time to have something to print.
            if (shown.IsEmpty())
                shown = FormatValue(datum.m_nId, value, true);
            line(GetValueName(datum.m_nId), shown);
        }
    // The individuals' own details and offspring (summary lines have none).
    const int heading = CPopTabbedText::styleSpanning | CPopTabbedText::styleBold;
    const int para = CPopTabbedText::paraIndent | CPopTabbedText::paraRule;
    auto details = [&](int id, const CString& title) {
        if (id <= 0)
            return;
        text.SetHeading(para, CPopTabbedText::OneCell(title), heading);
        AppendPopIndividualDetails(text, m_pop, id, m_bDetailsShowSex);
    };
    auto offspring = [&](int id, const CString& title) {
        if (id <= 0)
            return;
        text.SetHeading(para, CPopTabbedText::OneCell(title), heading);
        AppendOffspringByMate(text, m_pop, id);
    };
    // On the diagonal the details and offspring appear once; going on would print the same
    // individual twice.
    if (bSame) {
        details(rowId, "Details:");
        offspring(rowId, "Offspring:");
        return;
    }
    details(rowId, rowName + ":");
    details(columnId, columnName + ":");
    offspring(rowId, "Offspring of " + rowName + ":");
    offspring(columnId, "Offspring of " + columnName + ":");
}

// Accepts only orderings the constructor offered. An unknown id returns false and leaves both the
// order and the current ordering as they were.
bool CPopDisplayMatrixGizmo::SetRowOrdering(int id)
{
    for (const auto& o : m_rowOrderings)
        if (o.m_nId == id) {
            m_nRowOrdering = id;
            SortAxis(m_rowOrder, true, id);
            return true;
        }
    return false;
}

bool CPopDisplayMatrixGizmo::SetColumnOrdering(int id)
{
    for (const auto& o : m_columnOrderings)
        if (o.m_nId == id) {
            m_nColumnOrdering = id;
            SortAxis(m_columnOrder, false, id);
            return true;
        }
    return false;
}

// Finds the largest or smallest value of one line, where index is a report index. With cells 0.1,
// empty and 0.3 and a total of 0.4, the maximum is 0.3. The result is false, and value is
// untouched, when no cell counts.
bool CPopDisplayMatrixGizmo::GetExtremeValue(bool bRows, const CPopMatrixValueOrdering& by, int index,
                                             double& value) const
{
    // Summary lines of the other axis (its totals) take no part; empty cells are skipped.
    bool found = false;
    const int n = bRows ? m_report.GetColumnCount() : m_report.GetRowCount();
    for (int k = 1; k <= n; ++k) {
        if ((bRows ? m_report.GetColumnId(k) : m_report.GetRowId(k)) <= 0)
            continue;
        const int r = bRows ? index : k, c = bRows ? k : index;
        if (m_report.IsCellEmpty(r, c))
            continue;
        const double v = m_report.GetCellValue(r, c, by.m_nDatum);
        // The first value found is taken whatever value held on entry, so callers need not preset
        // it to an extreme.
        if (!found || (by.m_bMax ? v > value : v < value))
            value = v;
        found = true;
    }
    return found;
}

const CPopMatrixValueOrdering* CPopDisplayMatrixGizmo::FindValueOrdering(bool bRows, int ordering) const
{
    for (const CPopMatrixValueOrdering& o : bRows ? m_rowValueOrderings : m_columnValueOrderings)
        if (o.m_nId == ordering)
            return &o;
    return nullptr;
}

// Searches the report's own line orderings, by which an axis is sorted on the main value in one
// chosen line of the other axis.
const CPopMatrixLineOrdering* CPopDisplayMatrixGizmo::FindLineOrdering(bool bRows, int ordering) const
{
    for (const CPopMatrixLineOrdering& o : bRows ? m_report.m_rowLineOrderings : m_report.m_columnLineOrderings)
        if (o.m_nKey == ordering)
            return &o;
    return nullptr;
}

bool CPopDisplayMatrixGizmo::GetLineValue(bool bRows, const CPopMatrixLineOrdering& by, int index, double& value) const
{
    // The line's sub-lines of the other axis: each individual may take several report rows.
    const int per = bRows ? m_report.m_nColumnsPerId : m_report.m_nRowsPerId;
    const int n = bRows ? m_report.GetColumnCount() : m_report.GetRowCount();
    bool found = false;
    for (int s = 0; s < std::max(per, 1); ++s) {
        const int line = (by.m_nLine - 1) * std::max(per, 1) + s + 1;
        if (line < 1 || line > n)
            break;
        const int r = bRows ? index : line, c = bRows ? line : index;
        if (m_report.IsCellEmpty(r, c))
            continue;
        const double v = m_report.GetCellValue(r, c, 1);
        // Of several sub-lines the one that sorts earliest stands for the group: the smallest when
        // ascending, else the largest.
        if (!found || (by.m_bAscending ? v < value : v > value))
            value = v;
        found = true;
    }
    return found;
}

// Reorders one axis in place, trying the kinds of ordering in turn: ancestry, index columns,
// attributes, then name, value or line. The vector keeps holding the same report indexes, merely
// permuted, which lets marks and values follow their cells.
void CPopDisplayMatrixGizmo::SortAxis(std::vector<int>& order, bool bRows, int ordering)
{
    auto id = [&](int index) { return bRows ? m_report.GetRowId(index) : m_report.GetColumnId(index); };
    // Summary lines before and after the individuals keep their places.
    size_t first = 0, last = order.size();
    while (first < last && id(order[first]) <= 0)
        ++first;
    while (last > first && id(order[last - 1]) <= 0)
        --last;
    if (ordering == ORDER_ANCESTRY) {
        // The report's indexes run in ancestry order, so sorting the plain numbers restores it.
        std::sort(order.begin() + static_cast<long>(first), order.begin() + static_cast<long>(last));
        return;
    }
    // In this branch and the attribute one, the stable sort leaves ties in the order the axis had
    // before. Sorting by name and then by sex therefore keeps the names in order within each sex.
    if (const CPopMatrixInfoColumn* info = FindIndexOrdering(bRows, ordering)) {
        // By the individual's number in the direction the report gives; one without sorts last.
        auto has = [&](int index) { return index >= 1 && static_cast<size_t>(index) <= info->m_values.size(); };
        std::stable_sort(order.begin() + static_cast<long>(first), order.begin() + static_cast<long>(last),
                         [&](int a, int b) {
                             // Indexes without a number are put after all others before any value
                             // is read, which also guards the array access below. Two without one
                             // count as equal, as the sort needs a consistent comparison.
                             if (has(a) != has(b))
                                 return has(a);
                             if (!has(a))
                                 return false;
                             const float va = info->m_values[static_cast<size_t>(a - 1)];
                             const float vb = info->m_values[static_cast<size_t>(b - 1)];
                             return info->m_nDirection < 0 ? va > vb : va < vb;
                         });
        return;
    }
    if (const int attribute = GetOrderingAttribute(ordering)) {
        std::stable_sort(order.begin() + static_cast<long>(first), order.begin() + static_cast<long>(last),
                         [&](int a, int b) { return ComparePopPidsBySortKey(m_pop, attribute, id(a), id(b)) < 0; });
        return;
    }
    // The two kinds of gizmo number their orderings apart, so the id that means "name" depends on
    // the kind of matrix.
    const int nameOrdering = IsSymmetric() ? static_cast<int>(CPopDisplayMatrixGizmo_Symmetric::ORDER_NAME)
                                           : static_cast<int>(CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME);
    const bool bName = ordering == nameOrdering;
    std::vector<CString> names;
    if (bName) {
        // Names are fetched once and filed by report index. These indexes start at 1, hence the
        // extra element; slots of summary lines stay empty and are not compared.
        names.resize(order.size() + 1);
        for (size_t i = first; i < last; ++i)
            names[static_cast<size_t>(order[i])] =
                bRows ? m_report.GetRowIdText(id(order[i])) : m_report.GetColumnIdText(id(order[i]));
    }
    // An ordering is looked up as a value ordering first and as a line ordering only when that
    // fails, so an id in both lists sorts by value.
    const CPopMatrixValueOrdering* byValue = bName ? nullptr : FindValueOrdering(bRows, ordering);
    const CPopMatrixLineOrdering* byLine = bName || byValue ? nullptr : FindLineOrdering(bRows, ordering);
    // Each line's value once, not once per comparison; a line without values sorts last. Both
    // kinds put the largest first unless they ask for the smallest.
    const bool bValue = byValue || byLine;
    const bool bDescending = byValue ? byValue->m_bMax : byLine && !byLine->m_bAscending;
    std::vector<double> extremes;
    std::vector<char> found;
    if (bValue) {
        extremes.assign(order.size() + 1, 0.0);
        found.assign(order.size() + 1, 0);
        for (size_t i = first; i < last; ++i) {
            const auto k = static_cast<size_t>(order[i]);
            found[k] = (byValue ? GetExtremeValue(bRows, *byValue, order[i], extremes[k])
                                : GetLineValue(bRows, *byLine, order[i], extremes[k]))
                           ? 1
                           : 0;
        }
    }
    std::sort(order.begin() + static_cast<long>(first), order.begin() + static_cast<long>(last), [&](int a, int b) {
        const auto ka = static_cast<size_t>(a), kb = static_cast<size_t>(b);
        if (bName) {
            const int c = names[ka].CompareNoCase(names[kb]);
            // Equal names fall back to the report index, so the result does not depend on the
            // earlier order, nor on std::sort, which promises nothing for ties.
            return c != 0 ? c < 0 : a < b;
        }
        if (bValue) {
            // Lines without a value go last in both directions, so this test has to come before
            // the extremes, where they hold a mere 0.
            if (found[ka] != found[kb])
                return found[ka] > found[kb];
            if (extremes[ka] != extremes[kb])
                return bDescending ? extremes[ka] > extremes[kb] : extremes[ka] < extremes[kb];
        }
        // Settles ties, and also serves an ordering id that no lookup recognised: the axis then
        // falls back to ancestry order.
        return a < b;
    });
}

// Restores what SaveState wrote under the key. Missing or unreadable entries leave the present
// settings, and an empty key reads nothing.
void CPopDisplayMatrixGizmo::LoadState(const CString& key)
{
    if (key.IsEmpty())
        return;
    for (auto& datum : m_datums) {
        const CString code = GetPopMatrixDatumCode(datum.m_nId);
        if (code.IsEmpty())
            continue;
        // Reading goes into a copy because PopMatrixDatumFromText may fail after changing some
        // fields; the datum is replaced only as a whole.
        CPopMatrixDatum read = datum;
        if (PopMatrixDatumFromText(GetPopDisplayString(key + "_DATUM_" + code), read))
            datum = read;
    }
    // Codes that are not (or no longer) offered leave the defaults.
    const CString datumCode = GetPopDisplayString(key + "_CURRENTDATUM");
    // The empty test matters because values without a code also give an empty text, and a missing
    // entry would otherwise match them.
    for (const auto& datum : m_datums)
        if (!datumCode.IsEmpty() && GetPopMatrixDatumCode(datum.m_nId) == datumCode)
            SetCurrentValue(datum.m_nId);
    if (IsSymmetric()) {
        // FindOrderingByCode gives 0 for an empty or unknown code, and the order then stays as it
        // is. A symmetric matrix stores one ordering, since its override of SetRowOrdering sets
        // the columns too.
        if (const int ordering = FindOrderingByCode(true, GetPopDisplayString(key + "_FINKSORTBY")))
            SetRowOrdering(ordering);
    } else {
        if (const int ordering = FindOrderingByCode(true, GetPopDisplayString(key + "_RANKSORTBY")))
            SetRowOrdering(ordering);
        if (const int ordering = FindOrderingByCode(false, GetPopDisplayString(key + "_FILESORTBY")))
            SetColumnOrdering(ordering);
    }
    // Needed even after SetCurrentValue above: when no current value was stored, the gradients
    // just read have not reached the scales yet.
    ComputeColourScales();
}

void CPopDisplayMatrixGizmo::SaveState(const CString& key) const
{
    if (key.IsEmpty())
        return;
    // Each value with a code gets an entry of its own: value 2 under key "X" is stored as
    // "X_DATUM_F". Renaming a prefix or suffix here requires the same change in LoadState.
    for (const auto& datum : m_datums) {
        const CString code = GetPopMatrixDatumCode(datum.m_nId);
        if (!code.IsEmpty())
            SetPopDisplayString(key + "_DATUM_" + code, PopMatrixDatumToText(datum));
    }
    if (IsSymmetric()) {
        SetPopDisplayString(key + "_FINKSORTBY", GetOrderingCode(true, m_nRowOrdering));
        // Both axes share one ordering here, so the column entry is not written; neither is the
        // current value.
        return;
    }
    SetPopDisplayString(key + "_CURRENTDATUM", GetPopMatrixDatumCode(m_nCurrentValue));
    SetPopDisplayString(key + "_RANKSORTBY", GetOrderingCode(true, m_nRowOrdering));
    SetPopDisplayString(key + "_FILESORTBY", GetOrderingCode(false, m_nColumnOrdering));
}

// Compares the code with those of the orderings offered now, so a code for an extra field that
// this population lacks gives 0.
int CPopDisplayMatrixGizmo::FindOrderingByCode(bool bRows, const CString& code) const
{
    if (code.IsEmpty())
        return 0;
    for (const auto& o : bRows ? m_rowOrderings : m_columnOrderings)
        if (GetOrderingCode(bRows, o.m_nId) == code)
            return o.m_nId;
    return 0;
}

namespace {

// The bare individual column that shows an attribute (a bare sort key).
int AttributeColumn(int attribute)
{
    // Sort keys and columns are numbered one apart: key 4, the first extra field, is shown by
    // column 5 and key 18 by column 19. Keys outside the handled range give 0, meaning no column.
    if (attribute >= 4 && attribute <= 18)
        return attribute + 1;  // extra field attribute - 4 is column 5 + that
    switch (attribute) {
    case 3:
        return 4;
    case 19:
        return 20;
    case 20:
        return 21;
    case 21:
        return 22;
    default:
        return 0;
    }
}

}  // namespace

void CPopDisplayMatrixGizmo::AddAttributeOrderings(std::vector<CPopMatrixOrdering>& list, int firstId, bool bSex)
{
    // firstId stands for the birth; the extra fields follow it, then the death, sex, offspring.
    const CPopResultCatalogue catalogue(m_pop);
    // Ids keep fixed distances from firstId: extra field k is firstId + 1 + k and the death is
    // firstId + 16, however many fields exist. GetOrderingAttribute undoes this sum, so the two
    // must change together.
    auto add = [&](int attribute) { list.push_back({firstId + attribute - 3, catalogue.GetSortKeyTitle(attribute)}); };
    add(3);
    // Extra fields own the keys 4 to 18, which makes room for 15; a sixteenth would run into key
    // 19, the death.
    for (int k = 0; k < m_pop.GetAugCount() && k < 15; ++k)
        add(4 + k);
    for (int attribute : {19, 20, 21})
        if (bSex || attribute != 20)
            add(attribute);
}

const CPopMatrixInfoColumn* CPopDisplayMatrixGizmo::FindIndexOrdering(bool bRows, int ordering) const
{
    // A symmetric matrix numbers its orderings differently, so it is turned away before its id is
    // compared with the asymmetric range.
    if (IsSymmetric() || ordering < CPopDisplayMatrixGizmo_Asymmetric::ORDER_INDEX_FIRST ||
        ordering > CPopDisplayMatrixGizmo_Asymmetric::ORDER_INDEX_LAST)
        return nullptr;
    for (const CPopMatrixInfoColumn& info : bRows ? m_report.m_rowInfo : m_report.m_columnInfo)
        if (info.m_nId == ordering)
            return &info;
    return nullptr;
}

// Tells whether the present ordering has a value to show beside each line. Ancestry, name and the
// report's line orderings have none, unless a line ordering's id is also a value ordering's.
bool CPopDisplayMatrixGizmo::HasBandValues(bool bRows) const
{
    const int ordering = bRows ? m_nRowOrdering : m_nColumnOrdering;
    return GetOrderingAttribute(ordering) != 0 || FindIndexOrdering(bRows, ordering) ||
           FindValueOrdering(bRows, ordering);
}

// Gives the text of the value a line was sorted by. It checks the kinds of ordering in the
// sequence GetBandTitle uses, so that title and text speak of the same value.
CString CPopDisplayMatrixGizmo::GetBandText(bool bRows, int index) const
{
    const int count = bRows ? GetRowCount() : GetColumnCount();
    if (index < 0 || index >= count)
        return CString();
    const int reportIndex = bRows ? GetReportRow(index) : GetReportColumn(index);
    const int identifier = bRows ? m_report.GetRowId(reportIndex) : m_report.GetColumnId(reportIndex);
    if (identifier <= 0)
        return CString();  // a summary line has no attributes
    const int ordering = bRows ? m_nRowOrdering : m_nColumnOrdering;
    if (const int attribute = GetOrderingAttribute(ordering))
        return GetPopIndividualCellText(m_pop, identifier, AttributeColumn(attribute), false);
    if (const CPopMatrixInfoColumn* info = FindIndexOrdering(bRows, ordering)) {
        // The same bounds as in SortAxis: an individual without a number, sorted last there, shows
        // nothing here.
        if (reportIndex < 1 || static_cast<size_t>(reportIndex) > info->m_values.size())
            return CString();
        return FormatPopRealCell(CPopColumnDesc(0, info->m_nFormat & ~PCF_DEFAULT, -1),
                                 info->m_values[static_cast<size_t>(reportIndex - 1)], false);
    }
    const CPopMatrixValueOrdering* byValue = FindValueOrdering(bRows, ordering);
    double value = 0;
    // Uses the function the sort uses, so the value shown is the one that placed the line. A line
    // with no filled cell gives an empty text.
    if (!byValue || !GetExtremeValue(bRows, *byValue, reportIndex, value))
        return CString();
    return FormatValue(byValue->m_nDatum, value, false);
}

CString CPopDisplayMatrixGizmo::GetBandTitle(bool bRows) const
{
    const int ordering = bRows ? m_nRowOrdering : m_nColumnOrdering;
    if (const int attribute = GetOrderingAttribute(ordering))
        return CPopResultCatalogue(m_pop).GetColumnTitle(AttributeColumn(attribute));
    const bool bSymbols = CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0;
    if (const CPopMatrixInfoColumn* info = FindIndexOrdering(bRows, ordering)) {
        // Whose number it is: "Mother Inbreeding".
        const CString axis = (bRows ? m_report.m_rowNouns : m_report.m_columnNouns).m_forms[CPopNounSet::HEADING];
        const CString name = bSymbols && !info->m_strShortName.IsEmpty() ? info->m_strShortName : info->m_strName;
        return axis.IsEmpty() ? name : axis + " " + name;
    }
    const CPopMatrixValueOrdering* byValue = FindValueOrdering(bRows, ordering);
    if (!byValue)
        return CString();
    CString title = byValue->m_bMax ? (bSymbols ? "Max" : "Maximum") : (bSymbols ? "Min" : "Minimum");
    // A value of several in a cell says which it is: by its first name form with symbols, else
    // by its singular name.
    const CPopValueDescriptor* datum = m_report.FindDatum(byValue->m_nDatum);
    if (datum && (datum->m_nFlags & CPopValueDescriptor::FLAG_NAMED_IN_ORDERING)) {
        const CString name = datum->m_nouns.m_forms[bSymbols ? CPopNounSet::NAME : CPopNounSet::HEADING];
        if (!name.IsEmpty())
            title += " " + name;
    }
    return title;
}

// ---- The concrete gizmos ---------------------------------------------------------------------

CPopDisplayMatrixGizmo_Asymmetric::CPopDisplayMatrixGizmo_Asymmetric(const CPop& pop,
                                                                     CPopReport_AsymmetricMatrix& report,
                                                                     bool bSexOrdering)
    : CPopDisplayMatrixGizmo(pop, report)
{
    // Rows and columns are set up alike, but from their own lists of the report.
    for (const bool bRows : {true, false}) {
        std::vector<CPopMatrixOrdering>& list = bRows ? m_rowOrderings : m_columnOrderings;
        std::vector<CPopMatrixValueOrdering>& values = bRows ? m_rowValueOrderings : m_columnValueOrderings;
        list.push_back({ORDER_ANCESTRY, "ancestry"});
        list.push_back({ORDER_NAME, "name"});
        AddAttributeOrderings(list, ORDER_BIRTH, bSexOrdering);
        // The report's own orderings (the founders by their summary lines).
        for (const CPopMatrixLineOrdering& o : bRows ? report.m_rowLineOrderings : report.m_columnLineOrderings)
            if (o.m_nKey >= ORDER_REPORT_FIRST && o.m_nKey <= ORDER_REPORT_LAST)
                list.push_back({o.m_nKey, GetLineOrderingTitle(o.m_nKey)});
        for (const CPopMatrixInfoColumn& info : bRows ? report.m_rowInfo : report.m_columnInfo)
            if (info.m_nId >= ORDER_INDEX_FIRST && info.m_nId <= ORDER_INDEX_LAST)
                list.push_back({info.m_nId, GetLineOrderingTitleOfMetric(info.m_nMetric)});
        // The smallest and largest main value, then those the report numbers for its other
        // values. Their titles are the dialog's, which knows the axis and the cells.
        values.push_back({ORDER_VALUE_MIN, 1, false});
        values.push_back({ORDER_VALUE_MAX, 1, true});
        // The accepted keys run from 29 to 52 for rows and from 33 to 56 for columns. The upper
        // ends are also the limits in GetOrderingCode; a key beyond them would get an empty code
        // and could not be restored.
        const int firstKey = bRows ? 29 : 33, lastKey = bRows ? 52 : 56;
        // A key is taken only if the report describes its value and the id is new.
        // FindValueOrdering searches the very list being filled, so it also catches repeats among
        // these keys.
        for (const CPopMatrixSortKey& key : bRows ? report.m_rowSortKeys : report.m_columnSortKeys)
            if (key.m_nKey >= firstKey && key.m_nKey <= lastKey && report.FindDatum(key.m_nDatum) &&
                !FindValueOrdering(bRows, key.m_nKey))
                values.push_back({key.m_nKey, key.m_nDatum, (key.m_nFlags & CPopMatrixSortKey::FLAG_MAXIMUM) != 0});
        // Value orderings must stand in the offered list as well, because SetRowOrdering,
        // SetColumnOrdering and FindOrderingByCode look only there.
        for (const CPopMatrixValueOrdering& o : values)
            list.push_back({o.m_nId, o.m_bMax ? "maximum" : "minimum"});
    }
    ComputeColourScales();
}

CString CPopDisplayMatrixGizmo_Asymmetric::GetLineOrderingTitle(int ordering)
{
    // Contribution, alleles retained, summary founder genome uniqueness.
    return GetLineOrderingTitleOfMetric(ordering == 29 ? 19 : ordering == 31 ? 28 : 22);
}

// The preference is read on each call, but the constructor stores the resulting titles, so a later
// change of preference shows only in a new gizmo.
CString CPopDisplayMatrixGizmo_Asymmetric::GetLineOrderingTitleOfMetric(int metric)
{
    // Lower-case words, and the symbol after them when symbols are preferred.
    const bool bSymbols = CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0;
    return GetPopMetricName(metric, bSymbols ? PMN_LOWER | PMN_CODE : PMN_LOWER);
}

// Passes false for the sex ordering, since everyone on one axis of a pairings matrix has the same
// sex.
CPopDisplayMatrixGizmo_PairingsMatrixReport::CPopDisplayMatrixGizmo_PairingsMatrixReport(
    const CPop& pop, CPopReport_PairingsMatrix& report)
    : CPopDisplayMatrixGizmo_Asymmetric(pop, report, false)
{
    // Switches marking on with no cell marked; GetCellText puts this marker straight after the
    // main value, also in exports.
    EnableMarks(" *");
    m_bDetailsShowSex = false;  // a father and a mother
}

CPopDisplayMatrixGizmo_Symmetric::CPopDisplayMatrixGizmo_Symmetric(const CPop& pop, CPopReport_SymmetricMatrix& report)
    : CPopDisplayMatrixGizmo(pop, report)
{
    m_rowOrderings.push_back({ORDER_ANCESTRY, "ancestry"});
    m_rowOrderings.push_back({ORDER_NAME, "name"});
    AddAttributeOrderings(m_rowOrderings, ORDER_BIRTH);
    // The columns offer the same orderings as the rows, so ids and titles agree on both axes.
    m_columnOrderings = m_rowOrderings;
    // Called in this constructor, the virtual function is the one of this class, which fills the
    // diagonal's scale as well as the other.
    ComputeColourScales();
}

// Sorts the rows and copies the result to the columns, so the same position means the same report
// index on both axes and the diagonal stays a diagonal.
bool CPopDisplayMatrixGizmo_Symmetric::SetRowOrdering(int id)
{
    if (!CPopDisplayMatrixGizmo::SetRowOrdering(id))
        return false;
    m_nColumnOrdering = id;
    m_columnOrder = m_rowOrder;
    return true;
}

COLORREF CPopDisplayMatrixGizmo_Symmetric::GetCellBackColour(COLORREF crDefault, int row, int column, COLORREF crNormal)
{
    if (!IsRowIndividual(row) || !IsColumnIndividual(column))
        return crDefault;
    // Cells of an individual with itself use gradient 1, all others gradient 0. Report indexes are
    // compared, not display positions, so the test does not rest on both axes being sorted alike.
    const int i = GetReportRow(row) == GetReportColumn(column) ? 1 : 0;
    const CPopMatrixDatum& datum = GetShownDatum();
    if (!datum.m_bGradientOffered[i] || !datum.m_bGradientOn[i] || IsEmpty(row, column))
        return crNormal;
    return m_scales[i].GetColour(GetValue(row, column, datum.m_nId));
}

// Fills the diagonal's scale too. The test for each gradient is the one GetCellBackColour makes
// before it reads that scale.
void CPopDisplayMatrixGizmo_Symmetric::ComputeColourScales()
{
    const CPopMatrixDatum& datum = GetShownDatum();
    for (int i = 0; i < 2; ++i)
        if (datum.m_bGradientOffered[i] && datum.m_bGradientOn[i])
            m_scales[i].SetGradient(ScaleGradient(datum, i));
}

int CPopDisplayMatrixGizmo_Asymmetric::GetOrderingAttribute(int ordering) const
{
    // Undoes the numbering of AddAttributeOrderings: with the birth at id 5, 5 - 2 gives sort key
    // 3 and id 6 gives key 4, the first extra field. Other orderings give 0, which callers take as
    // "not an attribute".
    return ordering >= ORDER_BIRTH && ordering <= ORDER_OFFSPRING ? ordering - 2 : 0;
}

CString CPopDisplayMatrixGizmo_Asymmetric::GetOrderingCode(bool bRows, int ordering) const
{
    // Rows and columns number their codes apart, so that each keeps its own: a letter and a
    // digit counting on from "A0".
    auto code = [](int n) {
        // Tens choose the letter and units the digit: 7 becomes "A7" and 12 becomes "B2".
        const char text[3] = {static_cast<char>('A' + n / 10), static_cast<char>('0' + n % 10), 0};
        return CString(text);
    };
    // Saved settings hold these codes, so a changed offset would make them load as another
    // ordering. Id 5 is "A4" for rows and "A8" for columns, and id 21 is "A5" for rows and "A9"
    // for columns.
    if (ordering >= 1 && ordering <= 5)
        return code((bRows ? 0 : 4) + ordering - 1);
    if (ordering >= 6 && ordering <= 20)
        return m_pop.GetAugKey(ordering - 6);
    if (ordering >= 21 && ordering <= 23)
        return code((bRows ? 5 : 9) + ordering - 21);
    if (ordering >= ORDER_INDEX_FIRST && ordering <= ORDER_INDEX_LAST)
        return code((bRows ? 32 : 36) + ordering - ORDER_INDEX_FIRST);
    if (ordering >= ORDER_REPORT_FIRST && ordering <= ORDER_REPORT_LAST)
        return code((bRows ? 8 : 0) + ordering - ORDER_REPORT_FIRST);
    if (ordering > ORDER_REPORT_LAST && ordering <= (bRows ? 52 : 56))
        return code(12 + ordering - ORDER_REPORT_LAST - 1);
    return CString();
}

int CPopDisplayMatrixGizmo_Symmetric::GetOrderingAttribute(int ordering) const
{
    // Here the ids of attribute orderings are the sort keys themselves, so no shift is needed as
    // in the asymmetric gizmo.
    return ordering >= ORDER_BIRTH && ordering <= ORDER_OFFSPRING ? ordering : 0;
}

// The axis is ignored because rows and columns share one ordering.
CString CPopDisplayMatrixGizmo_Symmetric::GetOrderingCode(bool, int ordering) const
{
    static const char* const codes[] = {"", "A0", "A1", "A2"};
    if (ordering >= 1 && ordering <= 3)
        return codes[ordering];
    if (ordering >= 4 && ordering <= 18)
        return m_pop.GetAugKey(ordering - 4);
    if (ordering >= 19 && ordering <= 21)
        return CString("A") + char('3' + ordering - 19);
    return CString();
}
