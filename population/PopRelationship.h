// The additive relationship matrix A of an analysis pedigree by the tabular method
// (a(i, i) = 1 + F(i), a(i, j) twice the kinship of i and j), in single-precision cells:
// - the full lower triangle, for matrices that show every individual;
// - a compressed form that keeps only the rows still needed, for kinship and for subsets.
#pragma once

#include "platform/base/String.h"

#include "population/PopPedigree.h"

#include <algorithm>

class CPopResponsivenessHandler;

// A lower-triangular matrix of single-precision cells with a presence bit per cell, in one
// tracked block: the row table (the offset of each row's first cell), the cells (row r holds
// columns 1..r) and the presence bitmap (n rows of ceil(n / 32) words, plus a spare word).
class CPopTriangularMatrix {
public:
    // The block would pass this size: refused as if memory had run out (n above 31,787).
    static constexpr long long MAX_BLOCK_BYTES = 2147483647;

    // Frees the previous block, then makes room for n rows; false when refused. Cells start
    // at 0 and absent.
    bool Allocate(int n);
    void Free();
    // Takes over the other's block as it stands (the cells stay where they are); the other is
    // left empty.
    void TakeFrom(CPopTriangularMatrix& other);
    // Every cell present with the value.
    void SetAllPresent(float value);
    // Every cell (0 when absent) divided, in double precision, and present.
    void DivideAll(double divisor);
    // Row r's presence bits, column c at bit c - 1.
    const unsigned* GetRowBits(int r) const { return m_pBits + static_cast<size_t>(r - 1) * m_nWordsPerRow; }
    // Cell (i, j) with i and j in either order; an absent cell reads 0.
    float Get(int i, int j) const;
    void Set(int i, int j, float value);
    bool IsPresent(int i, int j) const;

    int GetDimension() const { return m_n; }
    // Row r's cells, columns 1..r (rows from 1).
    float* GetRow(int r) const { return m_pCells + m_pRowStart[r - 1]; }
    size_t GetBlockBytes() const { return m_block.GetSize(); }
    CTrackedBuffer& GetBlock() { return m_block; }

private:
    int m_n = 0;
    int m_nWordsPerRow = 0;
    unsigned* m_pRowStart = nullptr;
    float* m_pCells = nullptr;
    unsigned* m_pBits = nullptr;
    CTrackedBuffer m_block;
};

class CPopRelationshipMatrix : public CPopTriangularMatrix {
public:
    // Allocates the matrix for N and fills it; the insufficient-memory text of "A matrix
    // dimension N" when refused.
    CString ComputeRelationshipMatrix(CPopResponsivenessHandler& handler, const CPopParentPair* pPairs, int N);
};

// The relationship matrix holding only the rows that are still needed. Row r (r <= c) holds
// a cell for every column c that was live at the last compaction, from r up to the last
// column anybody reads in that row; cell (r, c) is at pos[c] - pos[r]. A column is live
// while its row is: the rows of parents (read by their offspring's rows) and of individuals
// kept to the end. Rows are allocated when first touched and released after their last use;
// their freed columns are squeezed out of the remaining rows when enough can be reclaimed.
class CPopCompressedRelationshipMatrix {
public:
    // Compaction runs when at least this many bytes can be reclaimed.
    static constexpr long long COMPACTION_THRESHOLD = 10485760;
    void SetCompactionThreshold(long long bytes) { m_nCompactionThreshold = bytes; }
    static constexpr int KEEP_TO_END = -1;

    CPopCompressedRelationshipMatrix() = default;
    ~CPopCompressedRelationshipMatrix() { Free(); }
    CPopCompressedRelationshipMatrix(const CPopCompressedRelationshipMatrix&) = delete;
    CPopCompressedRelationshipMatrix& operator=(const CPopCompressedRelationshipMatrix&) = delete;

    // Frees everything, then the per-individual arrays for n (n <= 0 holds nothing); false
    // when refused.
    bool Allocate(int n);
    void Free();
    // The row of individual k is kept to the end (call between Allocate and the computing).
    void Keep(int k) { m_lastUse[k] = KEEP_TO_END; }
    bool IsKept(int k) const { return m_lastUse[k] == KEEP_TO_END; }

    // Fills the kept rows (allocating for N unless the dimension is already N); the
    // insufficient-memory text of "Compressed A matrix dimension N" when memory ran out.
    CString ComputeCompressedRelationshipMatrix(CPopResponsivenessHandler& handler, const CPopParentPair* pPairs,
                                                int N);

    // Cell (r, c), r <= c, between kept rows; 0 once the failure flag is set.
    float Get(int r, int c);
    // For reading many cells of a kept row: its cells (null once the failure flag is set)
    // and the column positions; cell (r, c) is row[GetPos(c) - GetPos(r)].
    const float* GetRowCells(int r);
    // Half the cell of kept rows x and y in either order: their kinship; 0 once failed.
    double GetKinship(int x, int y) { return 0.5 * Get(std::min(x, y), std::max(x, y)); }
    int GetPos(int c) const { return m_pos[c]; }

    int GetDimension() const { return m_n; }
    bool HasFailed() const { return m_bFailed; }
    long long GetCurrentBytes() const { return m_nCurrentBytes; }
    long long GetPeakBytes() const { return m_nPeakBytes; }
    long long GetReclaimableBytes() const { return m_nReclaimable; }
    int GetCompactionCount() const { return m_nCompactions; }
    bool IsRowAllocated(int r) const { return r >= 1 && r <= m_n && m_rowCells[r] != nullptr; }
    bool IsReleased(int r) const { return m_released[r] != 0; }

    // Squeezes the columns of rows released since the last compaction out of every row
    // still held: new positions counting only live columns; each row whose length changes
    // is copied into a row of exactly its live columns. A row that cannot be allocated sets
    // the failure flag and stops the compaction.
    friend void CompactRelationshipRows(CPopCompressedRelationshipMatrix& m);

private:
    // Rows computed together.
    static constexpr int ROW_BLOCK = 32;

    // Allocates row r zero-filled with its current length; the failure flag when refused.
    bool EnsureRow(int r);
    // Computes the rows of the live columns at positions first .. first + nRows - 1; false
    // when a row could not be allocated.
    bool ComputeRowBlock(const CPopParentPair* pPairs, int first, int nRows);
    void ReleaseRow(int r);
    int RowLength(int r) const { return m_pos[m_lastCol[r] + 1] - m_pos[r]; }
    // Rows held below r (a Fenwick tree over row numbers).
    void CountHeldRow(int r, int delta);
    int HeldRowsBelow(int r) const;

    int m_n = 0;
    CTrackedArray<int> m_lastUse;      // the row after which row k may go; KEEP_TO_END
    CTrackedArray<int> m_lastCol;      // the last column row k holds; 0 when the row is never needed
    CTrackedArray<char> m_released;    // row (and column) k released
    CTrackedArray<char> m_compacted;   // the released flags at the last compaction
    CTrackedArray<int> m_pos;          // live columns before column k, 1..n + 1
    CTrackedArray<int> m_newPos;       // the target of a compaction
    CTrackedArray<int> m_liveCols;     // the live columns in order, as at the last compaction
    CTrackedArray<int> m_held;         // the Fenwick tree of rows held
    CTrackedArray<float*> m_rowCells;  // each row's cells; null until allocated
    CTrackedArray<int> m_rowBytes;     // each row's byte size
    CTrackedArray<int> m_releaseHead;  // the rows whose last use is row i, linked
    CTrackedArray<int> m_releaseNext;
    CTrackedArray<float> m_tile;  // the block of rows being computed, by column
    bool m_bFailed = false;
    long long m_nCurrentBytes = 0;
    long long m_nPeakBytes = 0;
    long long m_nReclaimable = 0;
    int m_nLiveCols = 0;
    int m_nCompactions = 0;
    long long m_nCompactionThreshold = COMPACTION_THRESHOLD;
};
