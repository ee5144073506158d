// The relationship matrix by the tabular method. Map:
//   CPopTriangularMatrix             the lower-triangle cell store with presence bits
//   ComputeRelationshipMatrix        the full matrix, filled a block of columns at a time
//   CPopCompressedRelationshipMatrix rows kept only while needed, their compaction
#include "population/PopRelationship.h"

#include "platform/base/Assert.h"

#include "foundation/NumberText.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

CString MatrixFailureCode(LPCTSTR prefix, int N)
{
    CString code = prefix;
    code += FormatCountText(0, N);
    return code;
}

// A stage step per row, and the cancellation check every 100 rows.
bool StepRow(CPopResponsivenessHandler& handler, int i, CString& text)
{
    if (i % 100 == 0) {
        handler.CheckCancel(text);
        if (!text.IsEmpty())
            return false;
    }
    handler.StepBy(1);
    return true;
}

}  // namespace

// ---- CPopTriangularMatrix ----------------------------------------------------------------

bool CPopTriangularMatrix::Allocate(int n)
{
    Free();
    if (n < 0)
        return false;
    const long long nn = n;
    const long long words = (nn + 31) / 32;
    // Each part aligned to 4 bytes: the row table, the cells, the bitmap with a spare word.
    const long long tableBytes = 4 * (nn + 1);
    const long long cellBytes = 4 * (nn * (nn + 1) / 2 + 1);
    const long long bitBytes = 4 * (nn * words + 1);
    const long long total = tableBytes + cellBytes + bitBytes;
    if (total > MAX_BLOCK_BYTES)
        return false;
    // Zero-filled: the cells start at 0 and absent, and the memory arrives untouched.
    if (!m_block.Allocate(static_cast<size_t>(total), true))
        return false;
    char* p = static_cast<char*>(m_block.GetData());
    m_pRowStart = reinterpret_cast<unsigned*>(p);
    m_pCells = reinterpret_cast<float*>(p + tableBytes);
    m_pBits = reinterpret_cast<unsigned*>(p + tableBytes + cellBytes);
    m_n = n;
    m_nWordsPerRow = static_cast<int>(words);
    unsigned start = 0;
    for (int r = 1; r <= n; ++r) {
        m_pRowStart[r - 1] = start;
        start += static_cast<unsigned>(r);
    }
    return true;
}

void CPopTriangularMatrix::Free()
{
    m_block.Release();
    m_n = 0;
    m_nWordsPerRow = 0;
    m_pRowStart = nullptr;
    m_pCells = nullptr;
    m_pBits = nullptr;
}

void CPopTriangularMatrix::TakeFrom(CPopTriangularMatrix& other)
{
    if (&other == this)
        return;
    Free();
    m_block = std::move(other.m_block);
    m_n = other.m_n;
    m_nWordsPerRow = other.m_nWordsPerRow;
    m_pRowStart = other.m_pRowStart;
    m_pCells = other.m_pCells;
    m_pBits = other.m_pBits;
    other.m_n = 0;
    other.m_nWordsPerRow = 0;
    other.m_pRowStart = nullptr;
    other.m_pCells = nullptr;
    other.m_pBits = nullptr;
}

void CPopTriangularMatrix::SetAllPresent(float value)
{
    if (!m_n)
        return;
    const size_t nCells = static_cast<size_t>(m_n) * (m_n + 1) / 2;
    if (value != 0 || m_pCells[0] != 0)
        std::fill(m_pCells, m_pCells + nCells, value);
    memset(m_pBits, 0xFF, sizeof(unsigned) * static_cast<size_t>(m_n) * m_nWordsPerRow);
}

void CPopTriangularMatrix::DivideAll(double divisor)
{
    if (!m_n)
        return;
    // Absent cells hold 0: the block arrives zeroed and cells are never taken away.
    const size_t nCells = static_cast<size_t>(m_n) * (m_n + 1) / 2;
    for (size_t k = 0; k < nCells; ++k)
        m_pCells[k] = static_cast<float>(static_cast<double>(m_pCells[k]) / divisor);
    memset(m_pBits, 0xFF, sizeof(unsigned) * static_cast<size_t>(m_n) * m_nWordsPerRow);
}

bool CPopTriangularMatrix::IsPresent(int i, int j) const
{
    if (i < j)
        std::swap(i, j);
    PV_ASSERT(j >= 1 && i <= m_n);
    const size_t bit = static_cast<size_t>(j - 1);
    return (m_pBits[static_cast<size_t>(i - 1) * m_nWordsPerRow + bit / 32] >> (bit % 32)) & 1;
}

float CPopTriangularMatrix::Get(int i, int j) const
{
    if (i < j)
        std::swap(i, j);
    PV_ASSERT(j >= 1 && i <= m_n);
    return IsPresent(i, j) ? GetRow(i)[j - 1] : 0.0f;
}

void CPopTriangularMatrix::Set(int i, int j, float value)
{
    if (i < j)
        std::swap(i, j);
    PV_ASSERT(j >= 1 && i <= m_n);
    GetRow(i)[j - 1] = value;
    const size_t bit = static_cast<size_t>(j - 1);
    m_pBits[static_cast<size_t>(i - 1) * m_nWordsPerRow + bit / 32] |= 1u << (bit % 32);
}

// ---- The full matrix ----------------------------------------------------------------------

namespace {

// Columns filled per pass: each row below the block gets one contiguous run of cells, and
// the block's own rows are read through a transposed copy of their earlier columns.
constexpr int BLOCK = 32;

struct CFullMatrixFill {
    const CPopTriangularMatrix& m;
    const CPopParentPair* ped;
    int i0, nb;
    const float* T;  // T[(c - 1) * nb + k] = a(i0 + k, c) for c < i0

    // a(i, p) for the block's columns i = i0 .. i0 + nb - 1, into v.
    const float* Column(int p, float* tmp) const
    {
        if (p < i0)
            return T + static_cast<size_t>(p - 1) * nb;
        if (p >= i0 + nb)
            return m.GetRow(p) + (i0 - 1);
        for (int k = 0; k < nb; ++k)
            tmp[k] = m.Get(p, i0 + k);
        return tmp;
    }
};

__attribute__((target_clones("avx2", "default"))) void FillBelowBlock(const CFullMatrixFill& f, int jFirst, int N)
{
    static const float zeros[BLOCK] = {};
    float ts[BLOCK], td[BLOCK];
    for (int j = jFirst; j <= N; ++j) {
        const int s = f.ped[j].m_sire, d = f.ped[j].m_dam;
        if (!s && !d)
            continue;  // the cells keep their 0
        const float* vs = s ? f.Column(s, ts) : zeros;
        const float* vd = d ? f.Column(d, td) : zeros;
        float* out = f.m.GetRow(j) + (f.i0 - 1);
        for (int k = 0; k < f.nb; ++k)
            out[k] = 0.5f * (vs[k] + vd[k]);
    }
}

}  // namespace

CString CPopRelationshipMatrix::ComputeRelationshipMatrix(CPopResponsivenessHandler& handler,
                                                          const CPopParentPair* pPairs, int N)
{
    if (N < 0)
        N = 0;
    CTrackedArray<float> transposed;
    if (!Allocate(N) || !transposed.Allocate(static_cast<size_t>(N) * BLOCK + 1))
        return PopInsufficientMemory(MatrixFailureCode("A matrix dimension ", N));
    handler.Begin("Computing relationships...", N);
    SetAllPresent(0);
    CString text;
    for (int i0 = 1; i0 <= N; i0 += BLOCK) {
        const int i1 = std::min(N, i0 + BLOCK - 1);
        const int nb = i1 - i0 + 1;
        for (int i = i0; i <= i1; ++i)
            if (!StepRow(handler, i, text))
                return text;
        // The block's rows up to its first column, transposed, so that a row below reads a
        // parent's cells in the block's columns as one run.
        // Tiles of 16 columns keep the copy's writes in a few cache lines.
        float* T = transposed.Get();
        for (int c0 = 1; c0 < i0; c0 += 16) {
            const int c1 = std::min(i0, c0 + 16);
            for (int k = 0; k < nb; ++k) {
                const float* row = GetRow(i0 + k);
                for (int c = c0; c < c1; ++c)
                    T[static_cast<size_t>(c - 1) * nb + k] = row[c - 1];
            }
        }
        // The triangle of the block itself, cell by cell in the order of the method.
        for (int j = i0; j <= i1; ++j) {
            const int s = pPairs[j].m_sire, d = pPairs[j].m_dam;
            float* row = GetRow(j);
            for (int i = i0; i < j; ++i) {
                if (!s && !d)
                    continue;
                const float x = s ? Get(i, s) : 0.0f;
                const float y = d ? Get(i, d) : 0.0f;
                row[i - 1] = 0.5f * (x + y);
            }
            row[j - 1] = s && d ? 1.0f + 0.5f * Get(s, d) : 1.0f;
        }
        const CFullMatrixFill fill{*this, pPairs, i0, nb, T};
        FillBelowBlock(fill, i1 + 1, N);
    }
    return CString();
}

// ---- The compressed matrix ----------------------------------------------------------------

bool CPopCompressedRelationshipMatrix::Allocate(int n)
{
    Free();
    if (n <= 0)
        return true;
    const size_t n1 = static_cast<size_t>(n) + 1;
    if (!m_lastUse.Allocate(n1) || !m_lastCol.Allocate(n1, true) || !m_released.Allocate(n1, true) ||
        !m_compacted.Allocate(n1, true) || !m_pos.Allocate(n1 + 1) || !m_newPos.Allocate(n1 + 1) ||
        !m_liveCols.Allocate(n1) || !m_held.Allocate(n1, true) || !m_rowCells.Allocate(n1, true) ||
        !m_rowBytes.Allocate(n1, true) || !m_releaseHead.Allocate(n1 + 1) || !m_releaseNext.Allocate(n1)) {
        Free();
        return false;
    }
    for (int k = 0; k <= n; ++k) {
        m_lastUse[k] = k + 1;
        m_pos[k] = k - 1;
    }
    m_pos[0] = 0;
    m_pos[n + 1] = n;
    m_n = n;
    return true;
}

void CPopCompressedRelationshipMatrix::Free()
{
    for (int r = 1; r <= m_n; ++r)
        if (m_rowCells[r])
            ReleaseRow(r);
    m_lastUse.Release();
    m_lastCol.Release();
    m_released.Release();
    m_compacted.Release();
    m_pos.Release();
    m_newPos.Release();
    m_liveCols.Release();
    m_held.Release();
    m_rowCells.Release();
    m_rowBytes.Release();
    m_releaseHead.Release();
    m_releaseNext.Release();
    m_n = 0;
    m_bFailed = false;
    m_nCurrentBytes = m_nPeakBytes = m_nReclaimable = 0;
    m_nLiveCols = 0;
    m_nCompactions = 0;
}

void CPopCompressedRelationshipMatrix::CountHeldRow(int r, int delta)
{
    for (; r <= m_n; r += r & -r)
        m_held[r] += delta;
}

int CPopCompressedRelationshipMatrix::HeldRowsBelow(int r) const
{
    int count = 0;
    for (--r; r > 0; r -= r & -r)
        count += m_held[r];
    return count;
}

bool CPopCompressedRelationshipMatrix::EnsureRow(int r)
{
    if (m_rowCells[r])
        return true;
    // A block's worth of spare cells, so that a run of a block's columns can be read from
    // any cell of the row.
    const int len = RowLength(r);
    const size_t bytes = sizeof(float) * static_cast<size_t>((len > 0 ? len : 1) + ROW_BLOCK);
    float* p = static_cast<float*>(calloc(1, bytes));
    if (!p) {
        m_bFailed = true;
        return false;
    }
    m_rowCells[r] = p;
    m_rowBytes[r] = static_cast<int>(bytes);
    m_nCurrentBytes += static_cast<long long>(bytes);
    m_nPeakBytes = std::max(m_nPeakBytes, m_nCurrentBytes);
    AddToActiveCountTrackers(static_cast<long long>(bytes));
    CountHeldRow(r, 1);
    return true;
}

void CPopCompressedRelationshipMatrix::ReleaseRow(int r)
{
    free(m_rowCells[r]);
    m_rowCells[r] = nullptr;
    m_nCurrentBytes -= m_rowBytes[r];
    AddToActiveCountTrackers(-static_cast<long long>(m_rowBytes[r]));
    m_rowBytes[r] = 0;
    CountHeldRow(r, -1);
}

float CPopCompressedRelationshipMatrix::Get(int r, int c)
{
    PV_ASSERT(r >= 1 && r <= c && c <= m_n);
    if (!EnsureRow(r) || m_bFailed)
        return 0.0f;
    PV_ASSERT(!m_released[c] && c <= m_lastCol[r]);
    return m_rowCells[r][m_pos[c] - m_pos[r]];
}

const float* CPopCompressedRelationshipMatrix::GetRowCells(int r)
{
    PV_ASSERT(r >= 1 && r <= m_n);
    if (!EnsureRow(r) || m_bFailed)
        return nullptr;
    return m_rowCells[r];
}

void CompactRelationshipRows(CPopCompressedRelationshipMatrix& m)
{
    const int n = m.m_n;
    int* newPos = m.m_newPos.Get();
    newPos[0] = 0;
    newPos[1] = 0;
    for (int k = 1; k <= n; ++k)
        newPos[k + 1] = newPos[k] + (m.m_released[k] ? 0 : 1);
    for (int r = 1; r <= n; ++r) {
        float* old = m.m_rowCells[r];
        if (!old)
            continue;
        const int oldLen = m.RowLength(r);
        const int newLen = newPos[m.m_lastCol[r] + 1] - newPos[r];
        if (newLen == oldLen)
            continue;
        const size_t bytes = sizeof(float) * static_cast<size_t>((newLen > 0 ? newLen : 1) +
                                                                 CPopCompressedRelationshipMatrix::ROW_BLOCK);
        float* p = static_cast<float*>(calloc(1, bytes));
        if (!p) {
            m.m_bFailed = true;
            return;
        }
        const int* cols = m.m_liveCols.Get() + m.m_pos[r];
        for (int t = 0; t < oldLen; ++t) {
            const int c = cols[t];
            if (!m.m_released[c])
                p[newPos[c] - newPos[r]] = old[t];
        }
        free(old);
        m.m_rowCells[r] = p;
        const long long delta = static_cast<long long>(bytes) - m.m_rowBytes[r];
        m.m_rowBytes[r] = static_cast<int>(bytes);
        m.m_nCurrentBytes += delta;
        AddToActiveCountTrackers(delta);
    }
    std::swap(m.m_pos, m.m_newPos);
    int* pos = m.m_pos.Get();
    for (int k = 1; k <= n; ++k)
        if (!m.m_released[k])
            m.m_liveCols[pos[k]] = k;
    m.m_nLiveCols = pos[n + 1];
    m.m_nReclaimable = 0;
    memcpy(m.m_compacted.Get(), m.m_released.Get(), static_cast<size_t>(n) + 1);
    ++m.m_nCompactions;
}

// The rows of the live columns at positions first .. first + nRows - 1, computed together in
// a tile of one value per row for each live column from the first row on: column b of the
// tile holds a(r, b) for each row r of the block. Each column of the tile comes from its
// parents' columns, which lie in the tile or, for parents before the block, as one run in the
// parent's own row; cells of a row before its own column are a(b, r), taken from the tile by
// symmetry once column r is done. The tile is then written into the rows.
bool CPopCompressedRelationshipMatrix::ComputeRowBlock(const CPopParentPair* pPairs, int first, int nRows)
{
    const int* live = m_liveCols.Get();
    const int* pos = m_pos.Get();
    int lastPos = first;
    for (int k = 0; k < nRows; ++k) {
        const int r = live[first + k];
        if (!EnsureRow(r))
            return false;
        lastPos = std::max(lastPos, pos[m_lastCol[r] + 1] - 1);
    }
    const int r0 = live[first];
    float* T = m_tile.Get();
    std::fill(T, T + static_cast<size_t>(nRows) * ROW_BLOCK, 0.0f);
    static const float zeros[ROW_BLOCK] = {};
    // a(r, p) for the rows r of the block, as one run of values.
    auto column = [&](int p) -> const float* {
        if (!p)
            return zeros;
        if (p < r0)
            return m_rowCells[p] + (first - pos[p]);
        return T + static_cast<size_t>(pos[p] - first) * ROW_BLOCK;
    };
    // a(x, y), x <= y, for the diagonal of a row of the block.
    auto rel = [&](int x, int y) -> float {
        if (x >= r0)
            return T[static_cast<size_t>(pos[y] - first) * ROW_BLOCK + (pos[x] - first)];
        return m_rowCells[x][pos[y] - pos[x]];
    };
    for (int t = 0; t <= lastPos - first; ++t) {
        const int b = live[first + t];
        const int s = pPairs[b].m_sire, d = pPairs[b].m_dam;
        float* out = T + static_cast<size_t>(t) * ROW_BLOCK;
        if (s || d) {
            const float* vs = column(s);
            const float* vd = column(d);
            for (int k = 0; k < ROW_BLOCK; ++k)
                out[k] = 0.5f * (vs[k] + vd[k]);
        } else {
            std::fill(out, out + ROW_BLOCK, 0.0f);
        }
        if (t < nRows) {
            // Column b is row t's own: its diagonal, and its cells before it by symmetry.
            out[t] = s && d ? 1.0f + 0.5f * rel(std::min(s, d), std::max(s, d)) : 1.0f;
            for (int j = 0; j < t; ++j)
                T[static_cast<size_t>(j) * ROW_BLOCK + t] = out[j];
        }
    }
    for (int k = 0; k < nRows; ++k) {
        const int r = live[first + k];
        float* row = m_rowCells[r];
        const int len = RowLength(r);
        for (int u = 0; u < len; ++u)
            row[u] = T[static_cast<size_t>(k + u) * ROW_BLOCK + k];
    }
    return true;
}

CString CPopCompressedRelationshipMatrix::ComputeCompressedRelationshipMatrix(CPopResponsivenessHandler& handler,
                                                                              const CPopParentPair* pPairs, int N)
{
    if (N < 0)
        N = 0;
    const CString code = MatrixFailureCode("Compressed A matrix dimension ", N);
    if (m_n != N && !Allocate(N))
        return PopInsufficientMemory(code);
    handler.Begin("Computing relationships...", 2LL * N);
    CString text;

    // Pass 1: the last column each row holds and the row after which it may go. A parent's
    // row is read by its offspring's rows at their own columns up to its last offspring;
    // a kept row holds every column to the end. Any other row is never needed, and its
    // column is dead from the start.
    for (int i = 1; i <= N; ++i) {
        if (!StepRow(handler, i, text))
            return text;
        const int s = pPairs[i].m_sire, d = pPairs[i].m_dam;
        if (s)
            m_lastCol[s] = std::max(m_lastCol[s], i);
        if (d)
            m_lastCol[d] = std::max(m_lastCol[d], i);
    }
    for (int i = 0; i <= N; ++i)
        m_releaseHead[i] = 0;
    m_pos[1] = 0;
    for (int k = 1; k <= N; ++k) {
        if (IsKept(k))
            m_lastCol[k] = N;
        else
            m_lastUse[k] = m_lastCol[k];
        const bool live = m_lastCol[k] > 0;
        m_released[k] = m_compacted[k] = live ? 0 : 1;
        if (live) {
            m_liveCols[m_pos[k]] = k;
            if (!IsKept(k)) {
                m_releaseNext[k] = m_releaseHead[m_lastUse[k]];
                m_releaseHead[m_lastUse[k]] = k;
            }
        }
        m_pos[k + 1] = m_pos[k] + (live ? 1 : 0);
    }
    m_nLiveCols = m_pos[N + 1];

    // Pass 2: the cells, a block of rows at a time.
    if (!m_tile.Allocate(static_cast<size_t>(std::max(m_nLiveCols, 1)) * ROW_BLOCK)) {
        m_bFailed = true;
        return PopInsufficientMemory(code);
    }
    for (int i = 1; i <= N && !m_bFailed;) {
        // The next live rows, up to a block of consecutive live columns.
        const int first = m_pos[i];
        const int nRows = std::min(ROW_BLOCK, m_nLiveCols - first);
        const int last = nRows > 0 ? m_liveCols[first + nRows - 1] : N;
        const int from = i;
        for (; i <= last; ++i) {
            if (!StepRow(handler, i, text))
                return text;
        }
        if (nRows > 0 && !ComputeRowBlock(pPairs, first, nRows))
            break;
        for (int r = from; r <= last; ++r)
            for (int k = m_releaseHead[r]; k; k = m_releaseNext[k]) {
                if (m_rowCells[k]) {
                    ReleaseRow(k);
                    // Its column slot in every row still held below it comes free.
                    m_nReclaimable += 4LL * HeldRowsBelow(k);
                }
                m_released[k] = 1;
            }
        if (m_nReclaimable >= m_nCompactionThreshold)
            CompactRelationshipRows(*this);
    }
    m_tile.Release();
    if (m_bFailed)
        return PopInsufficientMemory(code);
    return CString();
}
