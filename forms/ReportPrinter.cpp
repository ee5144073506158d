// Map: the texts of records, laying out the columns, typesetting cells, the blocks of rows
// (PrintRecords) and the groups (PrintGroup).
#include "forms/ReportPrinter.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/BracketExpr.h"
#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "typeset/Typesetter.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Every text is measured and drawn under the same one of these names, so the height reserved for
// it matches the height it takes up.
constexpr LPCTSTR kHeadingStyle = "Report Column Headers";
constexpr LPCTSTR kTextStyle = "Report Text";
constexpr LPCTSTR kGroupHeaderStyle = "Report Group Header";
// Blocks of rows between trims of the register's resident records.
constexpr int kBlocksPerTrim = 100;

}  // namespace

// The result is input for the typesetter, not finished text: bracket expressions of the template
// are still in it. PrintGroup therefore expands them itself before it compares group keys.
CString ExpandReportText(const CReg& reg, int nEntry, const CString& templ)
{
    // The typesetter expands the bracket expressions itself, after the escaped values have
    // been put in; expanding them here first would lose the escapes of "[" in the values.
    return reg.ExpandFieldTokens(nEntry, templ, "", "", FIELDTOKENS_ESCAPE_MARKUP);
}

// The layout is held as a copy because LayOutColumns may switch on its m_bGroupNewPage; the
// register is held by reference and has to outlive the printer. A negative balance type becomes 0.
CReportPrinter::CReportPrinter(CReg& reg, const CReportLayout& layout, std::vector<int> entries, int nBalanceType,
                               BOOL bColour)
    : m_reg(reg), m_layout(layout), m_entries(std::move(entries)), m_nBalanceType(std::max(nBalanceType, 0)),
      m_bColour(bColour)
{}

// Defined here because the header only forward declares CBrush, and the unique_ptr member needs
// the complete type to delete it.
CReportPrinter::~CReportPrinter() = default;

// At least one output field is required, while the list of group fields may be empty.
// LayOutColumns and PrintGroup do not look at the result of LoadFromString, so a layout has to
// pass this test before it is printed.
BOOL CReportPrinter::IsLayoutValid(const CReportLayout& layout)
{
    if (layout.m_outputFields.GetSize() == 0)
        return FALSE;
    CReportLayoutOutputField field;
    for (const CStringArray* list : {&layout.m_outputFields, &layout.m_groupFields})
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            if (!field.LoadFromString(list->GetAt(i)))
                return FALSE;
    return TRUE;
}

// Converts inches to device dots, rounding halves up for the non-negative sizes of a layout. At 96
// dots per inch 0.01 inch gives int(0.96 + 0.5) = 1 dot, at 600 it gives 6; below 50 dots per inch
// it would give 0.
int CReportPrinter::Dev(double inches, int dots) const
{
    return int(inches * dots + 0.5);
}

// The width of the text alone; the gap to the next column is added by the callers.
int CReportPrinter::ColumnWidth(size_t c) const
{
    return Dev(m_columns[c]->m_width.ToDouble(), m_nDotsX);
}

// ---- typesetting ----------------------------------------------------------------------------

void CReportPrinter::Typeset(CTypesetter& ts, CReportPrintJob& job, const CString& text, int maxWidth, int maxHeight,
                             LPCTSTR style) const
{
    // A column of width 0 is still typeset one dot wide, so the typesetter is not given a zero or
    // negative width.
    ts.Typeset(job.GetTextStyles(), job.GetPrintDC(), std::max(1, maxWidth), maxHeight, 0, text, style, -1, -1, 0);
}

// Typesets only to measure, with one inch (m_nDotsY) as the greatest height. DrawCell uses the
// same limit, so a heading breaks into the same lines when it is drawn.
int CReportPrinter::TextHeight(CReportPrintJob& job, const CString& text, int width, LPCTSTR style) const
{
    CTypesetter ts;
    Typeset(ts, job, text, width, m_nDotsY, style);
    // For rotated text the layout's width runs down the page, so that is the height the row needs.
    return ts.IsRotated() ? ts.GetWidth() : ts.GetHeight();
}

// For cells without a kept layout, which are the headings and the balance column; the text is
// typeset anew here.
void CReportPrinter::DrawCell(CReportPrintJob& job, const CString& text, const RECT& cell, LPCTSTR style) const
{
    const int cx = cell.right - cell.left, cy = cell.bottom - cell.top;
    (void)cy;
    CTypesetter ts;
    Typeset(ts, job, text, cx, m_nDotsY, style);
    DrawLaidOut(job, ts, cell);
}

// Clamping and aligning change the layout itself. That suits the kept layouts of a row, since each
// column belongs to one column page and its cell is drawn once.
void CReportPrinter::DrawLaidOut(CReportPrintJob& job, CTypesetter& ts, const RECT& cell) const
{
    ts.ClampToSize(cell.right - cell.left, cell.bottom - cell.top);
    ts.AlignLines(0, FALSE);
    // Taken after the clamping, so the target is no larger than the layout became and sits at the
    // cell's top left corner.
    const RECT target{cell.left, cell.top, cell.left + ts.GetWidth(), cell.top + ts.GetHeight()};
    ts.Draw(job.GetPrintDC(), target, cell, nullptr, DrawFlags());
}

UINT CReportPrinter::DrawFlags() const
{
    return m_bColour ? 0u : UINT(TSDRAW_BLACK);
}

// Empty or inverted rectangles draw nothing, and neither does a call before PrintCopy has made the
// brush.
void CReportPrinter::Fill(CDC* pDC, int left, int top, int right, int bottom) const
{
    // A brush, so that the context's background colour stays as the bands expect it.
    if (right > left && bottom > top && m_pGridBrush) {
        const RECT r{left, top, right, bottom};
        pDC->FillRect(&r, m_pGridBrush.get());
    }
}

// ---- the columns ----------------------------------------------------------------------------

BOOL CReportPrinter::LayOutColumns(CReportPrintJob& job)
{
    CDC* pDC = job.GetPrintDC();
    // All positions and sizes from here on are in dots of this device, and the later copies reuse
    // them.
    m_nDotsX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
    m_nDotsY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
    const BOOL bGrid = m_layout.m_bGridLines;
    m_gapX = Dev(m_layout.m_gapX.ToDouble(), m_nDotsX);
    m_gapY = Dev(m_layout.m_gapY.ToDouble(), m_nDotsY);
    m_lineWidth = Dev(0.01, m_nDotsX);
    m_lineHeight = Dev(0.01, m_nDotsY);
    if (bGrid) {
        // Room for the line and some white either side of it.
        m_gapX = std::max(m_gapX, 3 * m_lineWidth);
        m_gapY = std::max(m_gapY, 3 * m_lineHeight);
    }
    m_firstColumnOffset = bGrid ? m_lineWidth : -m_gapX;
    m_topOffset = bGrid ? m_lineHeight : -m_gapY;
    m_cellInsetX = bGrid ? (m_gapX - m_lineWidth) / 2 : m_gapX;
    m_cellInsetY = bGrid ? (m_gapY - m_lineHeight) / 2 : m_gapY;
    // Even a column of width 0 moves x on by the gap and a hundredth of an inch.
    const int minSlot = m_gapX + Dev(0.01, m_nDotsX);

    // A run that was answered with No leaves the columns filled, so they are emptied here. The two
    // lists of positions are appended to below and are emptied by PrintCopy in that case.
    m_columns.clear();
    for (INT_PTR i = 0; i < m_layout.m_outputFields.GetSize(); ++i) {
        auto column = std::make_unique<CReportLayoutOutputField>();
        column->LoadFromString(m_layout.m_outputFields[i]);
        m_columns.push_back(std::move(column));
    }
    // The balance column goes last, and only when the layout asks for it and the sample record
    // keeps a balance. Because it needs pSample to exist, the heading loop below can use pSample
    // for that column without a check.
    const CEnt* pSample = m_reg.GetSampleEnt();
    if (m_layout.m_bIncludeBalance && pSample && pSample->GetMaxBalanceType() >= 0 &&
        pSample->GetBalanceValueSize() > 0) {
        auto balance = std::make_unique<CReportLayoutOutputField>();
        balance->m_bBalanceColumn = TRUE;
        balance->m_width = m_layout.m_balanceWidth;
        m_columns.push_back(std::move(balance));
    }

    const RECT body = job.GetBodyRect();
    int x = body.left + m_firstColumnOffset;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const int slot = std::max(minSlot, m_gapX + ColumnWidth(c));
        // Starts a column page when the slot would pass the right edge. With a body from 0 to 700,
        // no grid, a gap of 10 and three columns of 300, the slots are 310 and x runs -10, 300,
        // 610; the third would end at 920, so it goes back to -10 and the page starts are 0 and 2.
        // A column wider than the body gets a column page to itself.
        if (c == 0 || body.right < x + slot) {
            x = body.left + m_firstColumnOffset;
            m_columnPageStarts.push_back(int(c));
        }
        m_columnPositions.push_back(x);
        x += slot;
    }

    if (m_columnPageStarts.size() > 1) {
        CString question = "There is insufficient space on one page to fit all the columns.Printing the report as it "
                           "stands will span multiple pages 'horizontally'.\n\nAre you sure you wish to continue?";
        if (m_layout.m_groupFields.GetSize() > 0)
            question += "\n\n(this will necessitate forcing a new page between each group)";
        if (!YesNoMsgDefaultNo(nullptr, 0, "%s", question))
            return FALSE;
        // Set in the printer's own copy of the layout, so it holds for the later copies too, which
        // do not come through here again.
        if (m_layout.m_groupFields.GetSize() > 0)
            m_layout.m_bGroupNewPage = TRUE;
    }

    // All headings share the height of the tallest one, so PrintRecords can reserve the heading
    // row before drawing it.
    m_headingHeight = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const CString heading = m_columns[c]->m_bBalanceColumn ? ExpandTerms(pSample->GetBalanceTitle(m_nBalanceType))
                                                               : m_columns[c]->GetLabel(m_reg);
        m_headingHeight = std::max(m_headingHeight, TextHeight(job, heading, ColumnWidth(c), kHeadingStyle));
    }
    return TRUE;
}

BOOL CReportPrinter::PrintCopy(CReportPrintJob& job)
{
    // Made anew for each copy, from the device context of that copy's job, whereas the column
    // layout is kept.
    m_pGridBrush = std::make_unique<CBrush>(GetAutoTextColour(job.GetPrintDC()));
    // A list that is not empty doubles as the sign that the columns have been laid out.
    if (m_columnPageStarts.empty()) {
        if (!LayOutColumns(job)) {
            // Asked again on the next run only.
            m_columnPageStarts.clear();
            m_columnPositions.clear();
            return FALSE;
        }
    }
    m_nColumnPage = 0;
    // The results are not passed on: a copy that was stopped also returns TRUE, and the job's
    // IsStopped tells the difference.
    if (m_layout.m_groupFields.GetSize() == 0)
        PrintRecords(job, m_entries, nullptr, nullptr);
    else
        PrintGroup(job, m_entries, CString(), 0);
    m_balance.clear();
    return TRUE;
}

// ---- rows -----------------------------------------------------------------------------------

void CReportPrinter::MakeRow(CReportPrintJob& job, SRow& row, BOOL bFirstOfCall)
{
    // The caller sets row.nEntry first. Making a row also moves m_balance forward, so a caller
    // that does not use the row has to put the earlier balance back.
    row.texts.resize(m_columns.size());
    row.layouts.clear();
    row.layouts.resize(m_columns.size());
    // Becomes the height of the tallest typeset cell; the balance cell is not measured.
    row.nHeight = 0;
    CEnt* pSample = m_reg.GetSampleEnt();
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const CReportLayoutOutputField& column = *m_columns[c];
        if (column.m_bBalanceColumn) {
            // The balance runs over the rows in printed order and starts again with each call.
            const int size = pSample->GetBalanceValueSize();
            std::vector<BYTE> next(size_t(std::max(size, 0)), 0);
            // A previous balance of another size is not handed on; the balance then starts afresh
            // from this row. The result goes to a separate buffer because the previous balance is
            // still read while the next one is computed.
            if (bFirstOfCall || m_balance.size() != next.size())
                pSample->ComputeFirstBalance(m_nBalanceType, next.data(), &m_reg, row.nEntry);
            else
                pSample->ComputeNextBalance(m_nBalanceType, m_balance.data(), next.data(), &m_reg, row.nEntry);
            m_balance = std::move(next);
            row.texts[c] = pSample->FormatBalance(m_nBalanceType, m_balance.data(), &m_reg);
            // The column's layout stays null, which makes PrintRecords draw this cell from its
            // text.
            continue;
        }
        row.texts[c] = ExpandReportText(m_reg, row.nEntry, column.GetTemplate());
        // Measured once and drawn from the same layout: the cell's width and the inch of height
        // are the same both times.
        auto pLayout = std::make_unique<CTypesetter>();
        Typeset(*pLayout, job, row.texts[c], ColumnWidth(c), m_nDotsY, kTextStyle);
        row.nHeight = std::max(row.nHeight, pLayout->IsRotated() ? pLayout->GetWidth() : pLayout->GetHeight());
        row.layouts[c] = std::move(pLayout);
    }
}

BOOL CReportPrinter::PrintRecords(CReportPrintJob& job, const std::vector<int>& entries, const CString* pHeader,
                                  LPCTSTR headerStyle)
{
    const int halfInch = Dev(0.5, m_nDotsY);
    if (entries.empty())
        return TRUE;
    CDC* pDC = job.GetPrintDC();
    const BOOL bGrid = m_layout.m_bGridLines;
    const BOOL bHeadings = m_layout.m_bHeadings;
    // Index of the first record not yet placed. Each turn of the outer loop takes one block, the
    // rows that fit on one label, and draws it once for every column page.
    size_t next = 0;
    bool bFirstBlock = true;
    while (next < entries.size()) {
        const RECT body = job.GetBodyRect();
        // Only the first block may begin partway down a label, below an earlier group; the later
        // ones ask for a fresh label.
        if (!bFirstBlock)
            job.SetCurrentY(body.bottom);
        if (job.IsStopped())
            return FALSE;

        // The group header stands above the first block only. For later blocks headerHeight stays
        // 0 and the rows get its room.
        CTypesetter header;
        int headerHeight = 0;
        if (bFirstBlock && pHeader) {
            const int cx = body.right - body.left, cy = body.bottom - body.top;
            Typeset(header, job, *pHeader, cx, cy, headerStyle);
            header.ClampToSize(cx, cy);
            header.AlignLines(0, FALSE);
            headerHeight = header.GetHeight();
        }

        // The rows that fit on this page; the first row of a fresh page always does.
        std::vector<SRow> rows;
        BOOL bNewLabel = FALSE;
        int y = job.GetCurrentY(&bNewLabel);
        // The first turn tries what is left of the current label. If not even one row fits, the
        // body is declared full and the next turn measures again from the top of a new label.
        for (;;) {
            const RECT b = job.GetBodyRect();
            y += m_topOffset + headerHeight;
            if (bHeadings)
                y += m_headingHeight + m_gapY;
            while (next < entries.size()) {
                SRow row;
                row.nEntry = entries[next];
                std::vector<BYTE> before = m_balance;
                // If the very first row is refused and made again on the next label, next is still
                // 0, so the balance starts afresh there too.
                MakeRow(job, row, next == 0);
                // With a body bottom of 1000, y at 960, a row of 30 and a gap of 10, the sum is
                // exactly 1000 and the row is taken; a row of 31 is not. The first row of a new
                // label is taken whatever its height, otherwise a row taller than the body would
                // keep the loop going for ever.
                if (!(y + row.nHeight + m_gapY <= b.bottom || (rows.empty() && bNewLabel))) {
                    // Not taken: its balance is made again on the next page.
                    m_balance = std::move(before);
                    break;
                }
                y += row.nHeight + m_gapY;
                job.ShowStatus("Printing " + m_reg.GetEntName(row.nEntry));
                rows.push_back(std::move(row));
                ++next;
            }
            if (!rows.empty() || job.IsStopped())
                break;
            job.SetCurrentY(b.bottom);
            y = job.GetCurrentY(&bNewLabel);
        }
        // Still empty only when the job was stopped while looking for room.
        if (rows.empty())
            return FALSE;

        const int nPages = int(m_columnPageStarts.size());
        for (int p = 0; p < nPages; ++p) {
            // Set before GetCurrentY, which may open a label, so that the job's bands already see
            // the right column page.
            m_nColumnPage = p;
            if (p > 0)
                job.SetCurrentY(job.GetBodyRect().bottom);
            const int top = job.GetCurrentY();
            const RECT b = job.GetBodyRect();
            // Leaves only the loop over the column pages; the outer loop asks the job again before
            // it takes another block.
            if (job.IsStopped())
                break;
            // The header's height is left free on every column page although only page 0 draws the
            // header, so that rows of the same block have the same offset on each.
            int yy = top + headerHeight;
            if (p == 0 && headerHeight > 0) {
                const RECT target{b.left, top, b.left + header.GetWidth(), top + header.GetHeight()};
                header.Draw(pDC, target, target, nullptr, DrawFlags());
            }
            // With page starts 0 and 2 and three columns, page 0 draws columns 0 and 1 and page 1
            // draws column 2.
            const size_t first = size_t(m_columnPageStarts[size_t(p)]);
            const size_t end = p + 1 < nPages ? size_t(m_columnPageStarts[size_t(p + 1)]) : m_columns.size();
            const int rightEnd = m_columnPositions[end - 1] + ColumnWidth(end - 1) + m_gapX;
            if (bGrid) {
                // Adds up the same heights by which drawRow moves yy, so the left border ends
                // level with the line under the last row. A change to the row spacing has to be
                // made in both places.
                int endY = yy + m_lineHeight;
                if (bHeadings)
                    endY += m_gapY + m_headingHeight;
                for (const SRow& row : rows)
                    endY += m_gapY + row.nHeight;
                Fill(pDC, b.left, yy, b.left + m_lineWidth, endY);
                Fill(pDC, b.left + m_lineWidth, yy, rightEnd, yy + m_lineHeight);
                yy += m_lineHeight;
            }
            // Draws one row of this column page at yy and moves yy below it. The text function is
            // asked only for cells that have no kept layout.
            auto drawRow = [&](int height, const std::function<CString(size_t)>& text, LPCTSTR style,
                               const SRow* pRow) {
                for (size_t c = first; c < end; ++c) {
                    const int x = m_columnPositions[c];
                    const int w = ColumnWidth(c);
                    const RECT cell{x + m_cellInsetX, yy + m_cellInsetY, x + m_cellInsetX + w,
                                    yy + m_cellInsetY + height};
                    if (pRow && c < pRow->layouts.size() && pRow->layouts[c])
                        DrawLaidOut(job, *pRow->layouts[c], cell);
                    else
                        DrawCell(job, text(c), cell, style);
                    if (bGrid)
                        Fill(pDC, x + m_gapX + w - m_lineWidth, yy, x + m_gapX + w, yy + m_gapY + height);
                }
                yy += m_gapY + height;
                if (bGrid)
                    Fill(pDC, b.left + m_lineWidth, yy - m_lineHeight, rightEnd, yy);
            };
            if (bHeadings) {
                const CEnt* pSample = m_reg.GetSampleEnt();
                drawRow(
                    m_headingHeight,
                    [&](size_t c) {
                        return m_columns[c]->m_bBalanceColumn ? ExpandTerms(pSample->GetBalanceTitle(m_nBalanceType))
                                                              : m_columns[c]->GetLabel(m_reg);
                    },
                    kHeadingStyle, nullptr);
            }
            for (const SRow& row : rows)
                drawRow(
                    row.nHeight, [&](size_t c) { return row.texts[c]; }, kTextStyle, &row);
            // Leaves half an inch of white before whatever follows on this label, such as the next
            // group.
            job.SetCurrentY(yy + halfInch);
        }
        // A label opened after this block belongs to the first column page again.
        m_nColumnPage = 0;

        // Long reports keep the register's memory bounded.
        if (++m_nBlocks > kBlocksPerTrim) {
            // The count runs on from call to call, so many small groups lead to a trim as well: it
            // comes with the 101st block, and counting starts again.
            m_reg.TrimResidentEnts(FALSE);
            m_nBlocks = 0;
        }
        bFirstBlock = false;
    }
    return TRUE;
}

// ---- groups ---------------------------------------------------------------------------------

BOOL CReportPrinter::PrintGroup(CReportPrintJob& job, const std::vector<int>& entries, const CString& header,
                                int nLevel)
{
    // Splits the records by the group field of this level and calls itself with each group for the
    // next level, passing on the header text gathered so far. Only the innermost level prints
    // rows.
    CReportLayoutOutputField field;
    field.LoadFromString(m_layout.m_groupFields[nLevel]);
    const CString templ = field.GetTemplate();
    if (entries.empty())
        return TRUE;

    // One pass over the records gathers every group, each in the scope's order.
    std::map<std::string, std::vector<int>> groups;
    ++m_nKeyPasses;
    for (int e : entries) {
        // Escaped as the cells are, so that a value's brackets are not read as expressions.
        CString key = ExpandBracketExpressions(ExpandReportText(m_reg, e, templ));
        TrimString(key);
        // Keys are compared byte by byte, so values that differ only in case form separate groups,
        // while outer blanks were trimmed away. Records without a value share the empty key.
        groups[std::string(key.GetString(), size_t(key.GetLength()))].push_back(e);
    }
    // Pointers to the keys stay valid because a std::map does not move its nodes, and the lookups
    // below find existing keys only.
    std::vector<const std::string*> keys;
    keys.reserve(groups.size());
    for (const auto& g : groups)
        keys.push_back(&g.first);
    std::stable_sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) {
        return CompareCollatedNoCase(a->c_str(), b->c_str()) < 0;
    });
    // Records without a value come last.
    if (!keys.empty() && keys.front()->empty())
        std::rotate(keys.begin(), keys.begin() + 1, keys.end());

    const CString label = field.GetLabel(m_reg);
    const BOOL bInnermost = nLevel + 1 >= int(m_layout.m_groupFields.GetSize());
    for (const std::string* pKey : keys) {
        const std::vector<int>& members = groups[*pKey];
        // Made again from the first member rather than taken from the key: the key has its
        // expressions expanded already, while the header goes to the typesetter, which does that
        // itself.
        CString value = ExpandReportText(m_reg, members.front(), templ);
        // A value of several lines is joined with commas, so that each grouping level keeps to one
        // line of the header.
        value.Replace("\r\n", ", ");
        TrimString(value);
        CString text = header;
        if (!text.IsEmpty())
            text += "\n";
        text += label;
        // Gives "Colour=Red" for a field labelled Colour, or "Colour unspecified" when the value
        // is empty.
        text += value.IsEmpty() ? CString(" unspecified") : "=" + value;
        if (!bInnermost) {
            if (!PrintGroup(job, members, text, nLevel + 1))
                return FALSE;
            continue;
        }
        text += "\n" + FormatQuantity(static_cast<long long>(members.size()), "record", "records");
        if (!PrintRecords(job, members, &text, kGroupHeaderStyle))
            return FALSE;
        // Declares the body full, so the next group opens a new label.
        if (m_layout.m_bGroupNewPage)
            job.SetCurrentY(job.GetBodyRect().bottom);
    }
    return !job.IsStopped();
}
