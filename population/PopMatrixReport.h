// The matrix-shaped results of the population analyses: a row axis and a column axis of
// population numbers (negative numbers are summary lines with labels), cells with a presence
// bit each, value descriptors with their colour bands, and the nouns the displays use. The
// displays read them only through the virtual operations of CPopReport_Matrix.
//   CPopReport_AsymmetricSinglevaluedMatrix  one plane (founder contributions, uniquenesses)
//   CPopReport_PairingsMatrix                one plane per value of a pairings list
//   CPopReport_RelationshipMatrix            one triangle, one axis for rows and columns
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "population/PopRelationship.h"
#include "population/PopReport.h"
#include "population/PopTracking.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CPop;

// Five forms of a noun (name, heading name, plural, short name, short plural), terms
// expanded, as given and in lower and upper case.
struct CPopNounSet {
    enum { NAME, HEADING, PLURAL, SHORT, SHORT_PLURAL, FORMS };
    CString m_forms[FORMS], m_lower[FORMS], m_upper[FORMS];
};
CPopNounSet SetUpMatrixNouns(LPCTSTR name, LPCTSTR heading, LPCTSTR plural, LPCTSTR shortName, LPCTSTR shortPlural);

struct CPopColourBand {
    double m_fLow = 0, m_fHigh = 1;
    COLORREF m_lowColour = 0, m_highColour = 0;
    int m_nSteps = 20;
    bool m_bUsed = false;
    bool m_bFollowData = false;  // the ends follow the data range instead of the fixed values
};

// How one value of a report is named, formatted and coloured (a datum).
struct CPopValueDescriptor {
    // The title of an ordering by this value's largest or smallest (the band's corner) adds the
    // value's name: set where a cell holds several values.
    enum { FLAG_NAMED_IN_ORDERING = 1 };
    int m_nId = 0;
    int m_nFlags = 0;
    CString m_strPersistentName;
    CPopNounSet m_nouns;
    int m_nFormat = 0;
    int m_nDecimals = -1;
    int m_nDirection = 1;                     // 1: lower is preferable; -1: higher is
    double m_range[2][2] = {{0, 0}, {0, 0}};  // (minimum, maximum) of each data range
    bool m_bRange[2] = {false, false};
    CPopColourBand m_bands[2];

    // Widens data range r by the value (the first value starts it).
    void Extend(int r, double value);
};

// An ordering of the rows (columns) by the smallest or largest value of one datum in each.
struct CPopMatrixSortKey {
    enum { FLAG_MAXIMUM = 1 };
    int m_nKey, m_nDatum, m_nFlags;
};

// An ordering of the columns by their values in one report row (of the rows by one column),
// defined by the report: the founders by their contributions on the summary lines.
struct CPopMatrixLineOrdering {
    int m_nKey, m_nLine;
    bool m_bAscending;
};

// Values of the row or column individuals shown beside the headers.
struct CPopMatrixInfoColumn {
    int m_nId, m_nDirection, m_nFormat, m_nMetric;
    CString m_strName, m_strShortName;
    int m_nFlags = 1;
    std::vector<float> m_values;
};

// Cells of rows x columns (from 1) with a presence bit each. Dense in one tracked block when
// that stays within the given size, else only the present cells are kept, behind the same
// operations, so that a plane of millions of cells that holds a few thousand values costs
// only those.
class CPopRectMatrix {
public:
    // The block refused above this size.
    static constexpr long long MAX_BLOCK_BYTES = 2147483646;
    // 8 + 4 rows columns + 4 rows ceil(columns / 32) bytes, in 64 bits.
    static long long BlockBytes(int rows, int columns);

    // False when the dense block is refused (too large or no memory).
    bool Allocate(int rows, int columns);
    void AllocateSparse(int rows, int columns);
    void Free();

    bool IsPresent(int r, int c) const;
    float Get(int r, int c) const;  // 0 when absent
    void Set(int r, int c, float value);
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    bool IsSparse() const { return m_bSparse; }

private:
    long long Key(int r, int c) const { return static_cast<long long>(r - 1) * m_nColumns + (c - 1); }

    int m_nRows = 0, m_nColumns = 0, m_nWords = 0;
    bool m_bSparse = false;
    CTrackedBuffer m_block;
    float* m_pCells = nullptr;
    unsigned* m_pBits = nullptr;
    std::unordered_map<long long, float> m_sparse;
};

class CPopReport_Matrix : public CPopReport {
public:
    CPopReport_Matrix();

    virtual int GetColumnCount() const = 0;
    virtual int GetColumnId(int position) const = 0;
    virtual int FindColumn(int identifier) const = 0;
    virtual CString GetColumnIdText(int identifier) const = 0;
    virtual int GetRowCount() const = 0;
    virtual int GetRowId(int position) const = 0;
    virtual int FindRow(int identifier) const = 0;
    virtual CString GetRowIdText(int identifier) const = 0;
    virtual int GetValueKindCount() const { return 1; }
    virtual int GetValueKindId(int index) const
    {
        (void)index;
        return 1;
    }
    virtual bool IsCellEmpty(int row, int column) const = 0;
    virtual double GetCellValue(int row, int column, int kind) const = 0;
    virtual void SetCellValue(int row, int column, int kind, double value) = 0;

    // The name of population individual n; empty outside 1..count - 1 (a summary line has its
    // label instead).
    CString GetIndividualText(int identifier, const std::map<int, CString>& labels) const;
    const CPopValueDescriptor* FindDatum(int id) const;

    const CPop* m_pPop = nullptr;  // the population the identifiers number
    CPopNounSet m_cellNouns, m_rowNouns, m_columnNouns;
    int m_nRowsPerId = 1, m_nColumnsPerId = 1;
    std::vector<CPopMatrixSortKey> m_rowSortKeys, m_columnSortKeys;
    std::vector<CPopMatrixLineOrdering> m_rowLineOrderings, m_columnLineOrderings;
    std::vector<CPopMatrixInfoColumn> m_rowInfo, m_columnInfo;
    std::vector<CPopValueDescriptor> m_datums;
    // The labels of summary rows and columns (negative identifiers).
    std::map<int, CString> m_rowLabels, m_columnLabels;
};

class CPopReport_AsymmetricMatrix : public CPopReport_Matrix {
public:
    int GetColumnCount() const override { return m_columns.GetCount() * m_nColumnsPerId; }
    int GetColumnId(int position) const override
    {
        return m_columns.GetIdentifier((position - 1) / m_nColumnsPerId + 1);
    }
    int FindColumn(int identifier) const override { return m_columns.FindPosition(identifier); }
    CString GetColumnIdText(int identifier) const override;
    int GetRowCount() const override { return m_rows.GetCount() * m_nRowsPerId; }
    int GetRowId(int position) const override { return m_rows.GetIdentifier((position - 1) / m_nRowsPerId + 1); }
    int FindRow(int identifier) const override { return m_rows.FindPosition(identifier); }
    CString GetRowIdText(int identifier) const override { return GetIndividualText(identifier, m_rowLabels); }

    // The axes (and the mark plane when the flag is set); false, with the error, when refused.
    bool SetUpAsymmetricMatrix(int rowsPerId, int columnsPerId, const int* pRowIds, int nRows, const int* pColumnIds,
                               int nColumns);
    // The smallest and largest value of the block of identifier positions; false when no
    // cell of it holds a value.
    bool GetValueRange(int firstRow, int lastRow, int firstColumn, int lastColumn, int kind, double& lo,
                       double& hi) const;

    bool m_bMarkPlane = false;
    CPopRectMatrix m_marks;  // the list row each cell came from (pairings)
    CPopMatrixAxis m_rows, m_columns;
};

class CPopReport_AsymmetricSinglevaluedMatrix : public CPopReport_AsymmetricMatrix {
public:
    bool SetUpSinglevaluedMatrix(int rowsPerId, int columnsPerId, const int* pRowIds, int nRows, const int* pColumnIds,
                                 int nColumns);
    bool IsCellEmpty(int row, int column) const override { return !m_plane.IsPresent(row, column); }
    double GetCellValue(int row, int column, int) const override { return m_plane.Get(row, column); }
    void SetCellValue(int row, int column, int, double value) override
    {
        m_plane.Set(row, column, static_cast<float>(value));
    }

    CPopRectMatrix m_plane;
};

class CPopReport_AsymmetricMultivaluedMatrix : public CPopReport_AsymmetricMatrix {
public:
    int GetValueKindCount() const override { return static_cast<int>(m_kinds.size()); }
    int GetValueKindId(int index) const override { return m_kinds[static_cast<size_t>(index)]; }
    // A cell counts as present when the first plane has it.
    bool IsCellEmpty(int row, int column) const override
    {
        return m_planes.empty() || !m_planes[0]->IsPresent(row, column);
    }
    double GetCellValue(int row, int column, int kind) const override;
    void SetCellValue(int row, int column, int kind, double value) override;
    int FindPlane(int kind) const;

    std::vector<int> m_kinds;
    std::vector<std::unique_ptr<CPopRectMatrix>> m_planes;

private:
    mutable int m_nLastKind = -1, m_nLastPlane = -1;
};

class CPopReport_PairingsMatrix : public CPopReport_AsymmetricMultivaluedMatrix {
public:
    // Dense planes are kept up to this size in all; above it only present cells are kept.
    static constexpr long long DENSE_LIMIT_BYTES = 256LL * 1024 * 1024;
    CPopReport_PairingsMatrix();
    long long m_nDenseLimit = DENSE_LIMIT_BYTES;
};

class CPopFounderAnalysis;
class CPopResponsivenessHandler;
struct CPopGeneDropParams;
struct CPopReferenceGroups;

// What the founder analysis of a matrix found, shown above the matrix.
struct CPopFounderSummary {
    CPopPedigreeSpec m_spec;
    int m_nFounders = 0, m_nDescendants = 0, m_nPhantoms = 0;
    double m_fFounderEquivalents = 0, m_fFounderGenomeEquivalents = 0, m_fEffectiveAncestors = 0;
    void TakeFrom(const CPopFounderAnalysis& fa);
};

// Descendants by founders; summary rows -1 and -2 above them (PopFounderResults.cpp).
class CPopReport_FounderContributionsMatrix : public CPopReport_AsymmetricSinglevaluedMatrix {
public:
    CPopReport_FounderContributionsMatrix();
    void Generate(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                  const CPopGeneDropParams& params);
    CPopFounderSummary m_summary;
};

class CPopReport_FounderGenomeUniquenessesMatrix : public CPopReport_AsymmetricSinglevaluedMatrix {
public:
    CPopReport_FounderGenomeUniquenessesMatrix();
    void Generate(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                  const CPopGeneDropParams& params);
    CPopFounderSummary m_summary;
};

class CPopReport_SymmetricMatrix : public CPopReport_Matrix {
public:
    int GetColumnCount() const override { return m_axis.GetCount(); }
    int GetColumnId(int position) const override { return m_axis.GetIdentifier(position); }
    int FindColumn(int identifier) const override { return m_axis.FindPosition(identifier); }
    CString GetColumnIdText(int identifier) const override { return GetIndividualText(identifier, m_columnLabels); }
    int GetRowCount() const override { return GetColumnCount(); }
    int GetRowId(int position) const override { return GetColumnId(position); }
    int FindRow(int identifier) const override { return FindColumn(identifier); }
    CString GetRowIdText(int identifier) const override { return GetColumnIdText(identifier); }
    bool IsCellEmpty(int row, int column) const override { return !m_cells.IsPresent(row, column); }
    double GetCellValue(int row, int column, int) const override { return m_cells.Get(row, column); }
    void SetCellValue(int row, int column, int, double value) override
    {
        m_cells.Set(row, column, static_cast<float>(value));
    }
    void Clear()
    {
        m_cells.Free();
        m_axis.SetIdentifiers({});
        m_axis.SortIdentifierPairs();
    }

    CPopTriangularMatrix m_cells;
    CPopMatrixAxis m_axis;
};

class CPopReport_RelationshipMatrix : public CPopReport_SymmetricMatrix {
public:
    CPopReport_RelationshipMatrix();
    bool m_bKinship = false;  // cells are kinship coefficients, half the relationship
};

class CPopReport_Pairings;
struct CPopGens;

// The relationship matrix analysis: the chosen individuals with their ancestry (and
// descendants) as the request's generations say, their relationships (kinships in kinship
// mode) for every pair, or only for the selected ones.
struct CPopRelationshipRequest {
    const int* m_pChosen = nullptr;
    int m_nChosen = 0;
    const CPopGens* m_pAncestors = nullptr;
    const CPopGens* m_pDescendants = nullptr;
};
void ComputeRelationshipMatrixReport(CPopReport_RelationshipMatrix& report, CPopResponsivenessHandler& handler,
                                     const CPop& pop, const CPopRelationshipRequest& request, const int* pSelection,
                                     int nSelection);
// Every cell (0 when absent) divided by the divisor and present; a divisor below 2 changes
// nothing.
void ScaleSymmetricMatrix(CPopReport_SymmetricMatrix& report, double divisor);

// Dams as rows, sires as columns, one plane per value column of the pairings list.
void ComputePairingsMatrix(CPopReport_PairingsMatrix& matrix, CPopResponsivenessHandler& handler, const CPop& pop,
                           const CPopReport_Pairings& list);
