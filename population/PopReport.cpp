/*
 * Holds ranked rows as packed bytes in one block: a fixed part that starts with the rank, then
 * 4-byte cells found through each column's offset. Columns must be added before the first row,
 * because the row size sets where every row lies. Filling runs from BeginRanking through row
 * allocation and cell writes, with optional pruning, to FinishRows, which sorts, cuts and numbers
 * the ranks. A refused allocation sets the error text, after which cell writes, pruning and
 * finishing do nothing. The matrix axis at the end is independent: a sorted copy of its
 * identifiers answers lookups by binary search.
 */
#include "population/PopReport.h"

#include "platform/base/Assert.h"

#include "foundation/Sort.h"

#include "population/PopText.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

// The separator depends on what has been written, not on the line index, so lines "a", "", "b"
// give "a, b".
void JoinPopReportDescription(const CPopReport& report, CString& out)
{
    CStringArray lines;
    report.AppendDescriptionLines(lines);
    out.Empty();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (!lines[i].IsEmpty()) {
            if (!out.IsEmpty())
                out += ", ";
            out += lines[i];
        }
}

CPopReport_List::CPopReport_List(int nFixedRowSize) : m_nFixedSize(nFixedRowSize) {}

// The offset is the column part's size so far: a second 4-byte column gets offset 4. Rows already
// allocated are not laid out again.
int CPopReport_List::AddColumn(int nId, int nKind)
{
    m_columns.push_back({nId, nKind, m_nColumnSize});
    if (nKind == kindFloat || nKind == kindInt)
        m_nColumnSize += 4;
    return static_cast<int>(m_columns.size()) - 1;
}

int CPopReport_List::FindValueColumn(int nId) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].m_nId == nId)
            return static_cast<int>(i);
    return -1;
}

void CPopReport_List::BeginRanking(int nDefaultSortKey, int nRankingColumn, bool bAscending, int nRowLimit)
{
    m_nDefaultSortKey = nDefaultSortKey;
    m_bNotRanked = false;
    m_bFilling = true;
    m_nRankingColumn = nRankingColumn;
    m_bAscending = bAscending;
    m_nRowLimit = nRowLimit;
}

// Growth moves the block, so a pointer from GetRow does not survive this call; keep the row index
// instead.
int CPopReport_List::AllocRow()
{
    if (m_nRows >= m_nCapacity) {
        // 1000, 3000, 9000, 19000, 29000 ... rows, never past what a 31-bit size holds.
        const long long n = m_nRows;
        long long capacity = n + std::min(std::max(1000LL, 2 * n), 10000LL);
        capacity = std::min(capacity, static_cast<long long>(INT_MAX / GetRowSize()));
        // The list is full at the size cap: with 100-byte rows that is 21,474,836 rows.
        if (capacity <= n) {
            SetErrorText(PopInsufficientMemory("R-L-AP-1"));
            return -1;
        }
        if (!ReserveRows(static_cast<int>(capacity)))
            return -1;
    }
    // A value the analysis leaves unset reads as 0 (rank 0), never as what the memory held.
    std::memset(GetRow(m_nRows), 0, static_cast<size_t>(GetRowSize()));
    return m_nRows++;
}

bool CPopReport_List::ReserveRows(int n)
{
    if (n <= 0) {
        m_rows.Release();
        m_nCapacity = 0;
        return true;
    }
    // The new block is obtained before the old one goes, so a refusal leaves the rows intact; for
    // a moment both are held.
    CTrackedBuffer rows;
    if (!rows.Allocate(static_cast<size_t>(n) * static_cast<size_t>(GetRowSize()), false)) {
        SetErrorText(PopInsufficientMemory("R-L-RR-1"));
        return false;
    }
    // The row count can exceed the capacity after a call with n <= 0, which frees the storage but
    // leaves the count, so the copy is bounded by both.
    const int keep = std::min(std::min(m_nRows, m_nCapacity), n);
    if (keep > 0)
        memcpy(rows.GetData(), m_rows.GetData(), RowOffset(keep));
    m_rows = std::move(rows);
    m_nCapacity = n;
    return true;
}

void CPopReport_List::SetRowValue(int row, int column, float value)
{
    // Tested before the assertion, because a failed AllocRow gives row -1 together with an error
    // text.
    if (HasError())
        return;
    PV_ASSERT(row >= 0 && row < m_nRows && column >= 0 && column < static_cast<int>(m_columns.size()));
    memcpy(GetRow(row) + m_nFixedSize + m_columns[static_cast<size_t>(column)].m_nOffset, &value, 4);
}

void CPopReport_List::SetRowInteger(int row, int column, int value)
{
    if (HasError())
        return;
    PV_ASSERT(row >= 0 && row < m_nRows && column >= 0 && column < static_cast<int>(m_columns.size()));
    memcpy(GetRow(row) + m_nFixedSize + m_columns[static_cast<size_t>(column)].m_nOffset, &value, 4);
}

float CPopReport_List::GetRowValue(int row, int column) const
{
    // The bytes are taken as they are: the caller must pass a valid column index and pick the
    // getter that fits the column's kind.
    float value;
    memcpy(&value, GetRow(row) + m_nFixedSize + m_columns[static_cast<size_t>(column)].m_nOffset, 4);
    return value;
}

int CPopReport_List::GetRowInteger(int row, int column) const
{
    int value;
    memcpy(&value, GetRow(row) + m_nFixedSize + m_columns[static_cast<size_t>(column)].m_nOffset, 4);
    return value;
}

int CPopReport_List::CompareRows(const CPop& pop, int a, int b) const
{
    // -2 means no sort has looked the column up, so it is searched here; -1 means it was searched
    // and is missing, which leaves only the names to decide.
    const int col = m_nSortColumn >= -1 ? m_nSortColumn : FindValueColumn(m_nRankingColumn);
    if (col >= 0) {
        const int kind = m_columns[static_cast<size_t>(col)].m_nKind;
        int order = 0;
        if (kind == kindFloat) {
            const float x = GetRowValue(a, col), y = GetRowValue(b, col);
            order = x < y ? -1 : x > y ? 1 : 0;
        } else if (kind == kindInt) {
            const int x = GetRowInteger(a, col), y = GetRowInteger(b, col);
            order = x < y ? -1 : x > y ? 1 : 0;
        }
        if (order)
            return m_bAscending ? order : -order;
    }
    // Ties go to the names in the same order whatever the ranking direction.
    return CompareRowsByName(pop, a, b);
}

void CPopReport_List::SortRows(const CPop& pop)
{
    if (m_nRows < 2)
        return;
    struct CSortContext {
        CPopReport_List* report;
        const CPop* pop;
        std::vector<BYTE> spare;
    } context{this, &pop, std::vector<BYTE>(static_cast<size_t>(GetRowSize()))};
    // Looked up once for the whole sort, not at every comparison.
    m_nSortColumn = FindValueColumn(m_nRankingColumn);
    // Rows are swapped as whole byte blocks through the spare row, so the fixed part travels with
    // its cells.
    QuickSortIndexed(
        &context, m_nRows,
        [](void* object, int i, int j, LPARAM) {
            const auto* c = static_cast<CSortContext*>(object);
            return c->report->CompareRows(*c->pop, i, j);
        },
        [](void* object, int i, int j) {
            auto* c = static_cast<CSortContext*>(object);
            const size_t size = c->spare.size();
            memcpy(c->spare.data(), c->report->GetRow(i), size);
            memcpy(c->report->GetRow(i), c->report->GetRow(j), size);
            memcpy(c->report->GetRow(j), c->spare.data(), size);
        },
        0);
    m_nSortColumn = -2;
}

// Waiting for twice the limit spreads the cost over many rows: with a limit of 100 nothing happens
// up to 200 rows, and at 201 the best 100 stay and 101 count as dropped. Row indexes taken earlier
// no longer hold.
void CPopReport_List::PruneRows(const CPop& pop)
{
    if (HasError() || m_nRowLimit <= 0 || m_nRows <= 2 * m_nRowLimit)
        return;
    // Which rows stay is all that matters here (FinishRows sorts them): a selection of the
    // best, then the kept rows gathered in a block of the same room. Without the memory for
    // that, the rows are sorted in place instead.
    std::vector<int> order(static_cast<size_t>(m_nRows));
    for (int i = 0; i < m_nRows; ++i)
        order[static_cast<size_t>(i)] = i;
    CTrackedBuffer kept;
    if (kept.Allocate(static_cast<size_t>(m_nCapacity) * static_cast<size_t>(GetRowSize()), false)) {
        m_nSortColumn = FindValueColumn(m_nRankingColumn);
        // Puts the best m_nRowLimit rows in front in no particular order. Only indexes move, since
        // the comparison still reads the old block.
        std::nth_element(order.begin(), order.begin() + m_nRowLimit, order.end(),
                         [&](int a, int b) { return CompareRows(pop, a, b) < 0; });
        m_nSortColumn = -2;
        BYTE* to = static_cast<BYTE*>(kept.GetData());
        for (int i = 0; i < m_nRowLimit; ++i)
            memcpy(to + RowOffset(i), GetRow(order[static_cast<size_t>(i)]), static_cast<size_t>(GetRowSize()));
        m_rows = std::move(kept);
    } else {
        SortRows(pop);
    }
    m_nDropped += m_nRows - m_nRowLimit;
    m_nRows = m_nRowLimit;
}

// Up to twice the limit can still be present after pruning, hence the second cut.
void CPopReport_List::FinishRows(const CPop& pop)
{
    m_bFilling = false;
    if (HasError())
        return;
    SortRows(pop);
    if (m_nRowLimit > 0 && m_nRowLimit < m_nRows) {
        m_nDropped += m_nRows - m_nRowLimit;
        m_nRows = m_nRowLimit;
    }
    // Trims the block to the rows in use; with no rows it frees it. On refusal the ranks stay
    // unnumbered and the error text is set.
    if (!ReserveRows(m_nRows))
        return;
    for (int i = 0; i < m_nRows; ++i)
        *reinterpret_cast<int*>(GetRow(i)) = i + 1;
}

// Run it after FinishRows: in an ascending list the scaling turns the values round while
// m_bAscending stays, so a later sort would put the worst row first.
void CPopReport_List::NormaliseRankingValues()
{
    const int col = FindValueColumn(m_nRankingColumn);
    if (HasError() || col < 0 || !m_nRows)
        return;
    const int kind = m_columns[static_cast<size_t>(col)].m_nKind;
    auto value = [&](int row) -> double {
        return kind == kindFloat ? GetRowValue(row, col) : kind == kindInt ? GetRowInteger(row, col) : 0.0;
    };
    double lo = value(0), hi = lo;
    for (int r = 1; r < m_nRows; ++r) {
        lo = std::min(lo, value(r));
        hi = std::max(hi, value(r));
    }
    const double range = hi - lo;
    for (int r = 0; r < m_nRows; ++r) {
        double v = 1;
        // With all values equal the range is 0; every row then keeps 1 instead of dividing by it.
        if (lo != hi) {
            // Values 2, 4, 10 become 0, 0.25, 1 when larger is better and 1, 0.75, 0 when
            // ascending. Each row is read before it is overwritten, and lo and hi were fixed
            // beforehand.
            v = m_bAscending ? (hi - value(r)) / range : (value(r) - lo) / range;
            if (v >= 1)
                v = 1;
        }
        if (kind == kindFloat)
            SetRowValue(r, col, static_cast<float>(v));
        else if (kind == kindInt)
            SetRowInteger(r, col, static_cast<int>(v));
    }
}

void CPopReport_List::SetNoResultsText()
{
    // An earlier error text is kept, as it says why there are no rows.
    if (!HasError() && !m_nRows)
        SetErrorText("No results found.");
}

// Must follow every SetIdentifiers, which does not refresh the pairs that FindPosition searches.
void CPopMatrixAxis::SortIdentifierPairs()
{
    m_pairs.clear();
    for (int p = 1; p <= GetCount(); ++p)
        m_pairs.emplace_back(GetIdentifier(p), p);
    std::sort(m_pairs.begin(), m_pairs.end());
}

int CPopMatrixAxis::FindPosition(int identifier) const
{
    // Positions start at 1, so (identifier, 0) sorts just before all pairs of that identifier and
    // a duplicate yields its lowest position: for 7, -2, 7 looking up 7 gives 1.
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), std::make_pair(identifier, 0));
    return it != m_pairs.end() && it->first == identifier ? it->second : 0;
}
