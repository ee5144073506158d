// The matrix reports, and the two analyses that fill them from other results:
//   CPopRectMatrix, CPopReport_*Matrix   cells, axes, planes
//   ComputeRelationshipMatrixReport       the relationship (kinship) matrix of individuals
//   ComputePairingsMatrix                 a pairings list as dams by sires
#include "population/PopMatrixReport.h"

#include "platform/base/Assert.h"

#include "foundation/Terms.h"

#include "population/Pop.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopReportPairings.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cstring>

// Term expansion comes before the case changes, so the lower and upper forms are made from the
// expanded wording and not from the "~Mother~" style markers that some callers pass.
CPopNounSet SetUpMatrixNouns(LPCTSTR name, LPCTSTR heading, LPCTSTR plural, LPCTSTR shortName, LPCTSTR shortPlural)
{
    CPopNounSet set;
    // The order here must match the NAME to SHORT_PLURAL enum of CPopNounSet, since the loop
    // copies by index. A null form becomes an empty string in all three cases.
    const LPCTSTR forms[CPopNounSet::FORMS] = {name, heading, plural, shortName, shortPlural};
    for (int i = 0; i < CPopNounSet::FORMS; ++i) {
        set.m_forms[i] = ExpandTerms(forms[i] ? forms[i] : "");
        set.m_lower[i] = set.m_forms[i];
        set.m_lower[i].MakeLower();
        set.m_upper[i] = set.m_forms[i];
        set.m_upper[i].MakeUpper();
    }
    return set;
}

void CPopValueDescriptor::Extend(int r, double value)
{
    if (!m_bRange[r]) {
        m_range[r][0] = m_range[r][1] = value;
        m_bRange[r] = true;
        return;
    }
    m_range[r][0] = std::min(m_range[r][0], value);
    m_range[r][1] = std::max(m_range[r][1], value);
}

// ---- CPopRectMatrix -----------------------------------------------------------------------------

long long CPopRectMatrix::BlockBytes(int rows, int columns)
{
    // Widening to 64 bits before multiplying keeps large sizes comparable with the limit: 30000 by
    // 30000 gives 3712560008 bytes, which Allocate then refuses. A small case: 3 rows by 40
    // columns need two bit words a row, so 8 + 480 + 24 = 512 bytes.
    const long long r = std::max(rows, 0), c = std::max(columns, 0);
    return 8 + 4 * r * c + 4 * r * ((c + 31) / 32);
}

bool CPopRectMatrix::Allocate(int rows, int columns)
{
    // Releasing first means a refused allocation leaves an empty matrix: the sizes are set only
    // after the block is obtained, so IsPresent then answers false for every position.
    Free();
    const long long bytes = BlockBytes(rows, columns);
    // The last argument asks for a zeroed block. The presence bits are not cleared anywhere else,
    // so without it cells would seem present before Set was called.
    if (rows < 0 || columns < 0 || bytes > MAX_BLOCK_BYTES || !m_block.Allocate(static_cast<size_t>(bytes), true))
        return false;
    m_nRows = rows;
    m_nColumns = columns;
    // Each row starts on a fresh 32-bit word, so 40 columns take two words and leave 24 bits of
    // the second unused.
    m_nWords = (columns + 31) / 32;
    m_pCells = static_cast<float*>(m_block.GetData());
    // One block holds both arrays, the bits directly behind the cells. Neither pointer owns
    // anything, and both die with m_block, which is why Free resets them together.
    m_pBits = reinterpret_cast<unsigned*>(m_pCells + static_cast<size_t>(rows) * static_cast<size_t>(columns));
    return true;
}

void CPopRectMatrix::AllocateSparse(int rows, int columns)
{
    // Nothing is reserved here, so this form has no refusal to report. The column count must be
    // fixed before the first Set, because Key builds the map key from it.
    Free();
    m_nRows = std::max(rows, 0);
    m_nColumns = std::max(columns, 0);
    m_bSparse = true;
}

void CPopRectMatrix::Free()
{
    m_block.Release();
    m_sparse.clear();
    // With zero sizes the range tests in IsPresent and Set return before the null pointers below
    // could be followed.
    m_nRows = m_nColumns = m_nWords = 0;
    m_bSparse = false;
    m_pCells = nullptr;
    m_pBits = nullptr;
}

bool CPopRectMatrix::IsPresent(int r, int c) const
{
    if (r < 1 || r > m_nRows || c < 1 || c > m_nColumns)
        return false;
    if (m_bSparse)
        return m_sparse.count(Key(r, c)) != 0;
    // Rows and columns count from 1, words and bits from 0. With 40 columns, cell (2, 35) lies in
    // word 1 * 2 + (34 >> 5) = 3, at bit 34 & 31 = 2.
    return (m_pBits[static_cast<size_t>(r - 1) * m_nWords + static_cast<size_t>((c - 1) >> 5)] >> ((c - 1) & 31)) & 1u;
}

float CPopRectMatrix::Get(int r, int c) const
{
    // An absent cell and a stored 0 both read as 0, so callers that must tell them apart ask
    // IsPresent first. The check also guarantees that the map lookup below finds its entry.
    if (!IsPresent(r, c))
        return 0;
    if (m_bSparse)
        return m_sparse.find(Key(r, c))->second;
    // Key is the row-major offset from 0, so it serves both as the index here and as the key of
    // the sparse map. With 40 columns, cell (2, 35) is 40 + 34 = 74.
    return m_pCells[Key(r, c)];
}

void CPopRectMatrix::Set(int r, int c, float value)
{
    PV_ASSERT(r >= 1 && r <= m_nRows && c >= 1 && c <= m_nColumns);
    // Where the assertion does not stop the program, a write outside the matrix is dropped without
    // a sign to the caller.
    if (r < 1 || r > m_nRows || c < 1 || c > m_nColumns)
        return;
    if (m_bSparse) {
        m_sparse[Key(r, c)] = value;
        return;
    }
    m_pCells[Key(r, c)] = value;
    // Storing any value, 0 included, makes the cell present. No operation here takes a single cell
    // back to absent; only Free or a new allocation does.
    m_pBits[static_cast<size_t>(r - 1) * m_nWords + static_cast<size_t>((c - 1) >> 5)] |= 1u << ((c - 1) & 31);
}

// ---- The reports --------------------------------------------------------------------------------

CPopReport_Matrix::CPopReport_Matrix()
{
    // These are defaults. The base constructor runs first, so derived reports replace the row and
    // column nouns in their own constructors and keep the cell nouns.
    m_cellNouns = SetUpMatrixNouns("Cell", "Cell", "Cells", "Cell", "Cells");
    m_rowNouns = SetUpMatrixNouns("Row", "Row", "Rows", "Row", "Rows");
    m_columnNouns = SetUpMatrixNouns("Col", "Column", "Columns", "Col", "Cols");
}

CString CPopReport_Matrix::GetIndividualText(int identifier, const std::map<int, CString>& labels) const
{
    // Negative identifiers are summary lines and are looked up only in the labels, so they need no
    // population. Others must lie in 1..GetCount() with m_pPop set; otherwise, and for a missing
    // label, the text is empty.
    if (identifier < 0) {
        auto it = labels.find(identifier);
        return it == labels.end() ? CString() : it->second;
    }
    if (!m_pPop || identifier < 1 || identifier > m_pPop->GetCount())
        return CString();
    return m_pPop->GetName(identifier);
}

const CPopValueDescriptor* CPopReport_Matrix::FindDatum(int id) const
{
    // The first descriptor with the id wins. The pointer returned points into m_datums, so adding
    // a descriptor afterwards may leave it dangling.
    for (const CPopValueDescriptor& d : m_datums)
        if (d.m_nId == id)
            return &d;
    return nullptr;
}

CString CPopReport_AsymmetricMatrix::GetColumnIdText(int identifier) const
{
    return GetIndividualText(identifier, m_columnLabels);
}

bool CPopReport_AsymmetricMatrix::SetUpAsymmetricMatrix(int rowsPerId, int columnsPerId, const int* pRowIds, int nRows,
                                                        const int* pColumnIds, int nColumns)
{
    // At least 1, because GetRowId and GetColumnId divide by these counts. They are set before the
    // mark plane is allocated, since GetRowCount and GetColumnCount multiply by them.
    m_nRowsPerId = std::max(rowsPerId, 1);
    m_nColumnsPerId = std::max(columnsPerId, 1);
    m_rows.SetIdentifiers(std::vector<int>(pRowIds, pRowIds + std::max(nRows, 0)));
    m_rows.SortIdentifierPairs();
    m_columns.SetIdentifiers(std::vector<int>(pColumnIds, pColumnIds + std::max(nColumns, 0)));
    m_columns.SortIdentifierPairs();
    // The marks are sized by the finished axes, so this has to come last. On refusal the axes stay
    // set and only the error text and the result tell of the failure.
    if (m_bMarkPlane && !m_marks.Allocate(GetRowCount(), GetColumnCount())) {
        SetErrorText(PopInsufficientMemory("R-M-5"));
        return false;
    }
    return true;
}

bool CPopReport_AsymmetricMatrix::GetValueRange(int firstRow, int lastRow, int firstColumn, int lastColumn, int kind,
                                                double& lo, double& hi) const
{
    bool bFound = false;
    // Both ends are 0 when no cell of the block holds a value, so the caller needs the result to
    // tell this from a real range of 0 to 0.
    lo = hi = 0;
    for (int p = firstRow; p <= lastRow; ++p)
        for (int k = 0; k < m_nRowsPerId; ++k) {
            // The arguments are identifier positions, and each covers m_nRowsPerId matrix rows.
            // With two rows per identifier, position 3 covers rows 5 and 6.
            const int r = k + m_nRowsPerId * (p - 1) + 1;
            for (int q = firstColumn; q <= lastColumn; ++q)
                for (int l = 0; l < m_nColumnsPerId; ++l) {
                    const int c = l + m_nColumnsPerId * (q - 1) + 1;
                    // An absent cell reads as 0 and would pull the range towards 0 if it were not
                    // skipped.
                    if (IsCellEmpty(r, c))
                        continue;
                    const double v = GetCellValue(r, c, kind);
                    lo = bFound ? std::min(lo, v) : v;
                    hi = bFound ? std::max(hi, v) : v;
                    bFound = true;
                }
        }
    return bFound;
}

bool CPopReport_AsymmetricSinglevaluedMatrix::SetUpSinglevaluedMatrix(int rowsPerId, int columnsPerId,
                                                                      const int* pRowIds, int nRows,
                                                                      const int* pColumnIds, int nColumns)
{
    if (!SetUpAsymmetricMatrix(rowsPerId, columnsPerId, pRowIds, nRows, pColumnIds, nColumns))
        return false;
    // The plane takes its size from the axes, so they must be set up first.
    if (!m_plane.Allocate(GetRowCount(), GetColumnCount())) {
        SetErrorText(PopInsufficientMemory("R-ASM-1"));
        return false;
    }
    return true;
}

int CPopReport_AsymmetricMultivaluedMatrix::FindPlane(int kind) const
{
    // Loops over cells ask for the same kind again and again, so the last answer is kept. A failed
    // search is kept as well: m_kinds must be complete before the first lookup of a kind, or that
    // kind would go on answering -1.
    if (kind == m_nLastKind)
        return m_nLastPlane;
    m_nLastKind = kind;
    m_nLastPlane = -1;
    // The loop does not stop at a match, so the last plane of a repeated kind would be used.
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i] == kind)
            m_nLastPlane = static_cast<int>(i);
    return m_nLastPlane;
}

double CPopReport_AsymmetricMultivaluedMatrix::GetCellValue(int row, int column, int kind) const
{
    const int plane = FindPlane(kind);
    // A kind without a plane reads as 0, the same as an absent cell; SetCellValue ignores such a
    // kind.
    return plane < 0 ? 0 : m_planes[static_cast<size_t>(plane)]->Get(row, column);
}

void CPopReport_AsymmetricMultivaluedMatrix::SetCellValue(int row, int column, int kind, double value)
{
    const int plane = FindPlane(kind);
    if (plane >= 0)
        m_planes[static_cast<size_t>(plane)]->Set(row, column, static_cast<float>(value));
}

CPopReport_PairingsMatrix::CPopReport_PairingsMatrix()
{
    // Makes SetUpAsymmetricMatrix allocate m_marks along with the axes. ComputePairingsMatrix
    // switches the flag off for that call when the marks are to be sparse.
    m_bMarkPlane = true;
    m_rowNouns = SetUpMatrixNouns("~Mother~", "~Mother~", "~Mothers~", "~Mother~", "~Mothers~");
    m_columnNouns = SetUpMatrixNouns("~Father~", "~Father~", "~Fathers~", "~Father~", "~Fathers~");
}

CPopReport_FounderContributionsMatrix::CPopReport_FounderContributionsMatrix()
{
    m_rowNouns = SetUpMatrixNouns("Descendant", "Descendant", "Descendants", "Descendant", "Descendants");
    m_columnNouns = SetUpMatrixNouns("Founder", "Founder", "Founders", "Founder", "Founders");
}

CPopReport_FounderGenomeUniquenessesMatrix::CPopReport_FounderGenomeUniquenessesMatrix()
{
    m_rowNouns = SetUpMatrixNouns("~Animal~", "~Animal~", "~Animals~", "~Animal~", "~Animals~");
    m_columnNouns = SetUpMatrixNouns("Founder", "Founder", "Founders", "Founder", "Founders");
}

// Its rows and columns keep the base's nouns, "Row" and "Column": both axes hold the same
// individuals, which the headers name.
CPopReport_RelationshipMatrix::CPopReport_RelationshipMatrix() = default;

// ---- Relationship and kinship matrix ------------------------------------------------------------

namespace {

// The selected population numbers among the analysis numbers 1..N (in analysis order): their
// analysis and population numbers.
bool KeepSelected(CPopReport& report, const CPop& pop, const int* pMap, int N, const int* pSelection, int nSelection,
                  LPCTSTR flagsCode, LPCTSTR listCode, std::vector<int>& analysis, std::vector<int>& numbers)
{
    // Flags indexed by population number, hence one extra slot for the unused 0. The result
    // follows analysis order whatever the order of the selection, and repeats collapse. With pMap
    // {0, 7, 3, 9}, N = 3 and selection {9, 7, 7}, analysis becomes {1, 3} and numbers {7, 9}.
    CTrackedArray<char> flags;
    if (!flags.Allocate(static_cast<size_t>(pop.GetCount()) + 1, true)) {
        report.SetErrorText(PopInsufficientMemory(flagsCode));
        return false;
    }
    // Selected numbers outside the population are skipped, since they would index beyond the
    // flags.
    for (int i = 0; i < nSelection; ++i)
        if (pSelection[i] >= 1 && pSelection[i] <= pop.GetCount())
            flags[pSelection[i]] = 1;
    try {
        // When the map holds each individual once, no more than the smaller of the two counts can
        // be kept. Reserving that much here means the push_back calls below need no memory, so a
        // shortage surfaces inside this try block.
        const size_t room = static_cast<size_t>(std::max(0, std::min(N, nSelection)));
        analysis.reserve(room);
        numbers.reserve(room);
    } catch (const std::bad_alloc&) {
        report.SetErrorText(PopInsufficientMemory(listCode));
        return false;
    }
    for (int k = 1; k <= N; ++k)
        if (pMap[k] >= 1 && pMap[k] <= pop.GetCount() && flags[pMap[k]]) {
            analysis.push_back(k);
            numbers.push_back(pMap[k]);
        }
    return true;
}

void SetSymmetricFromCompressed(CPopReport_SymmetricMatrix& report, const CPop& pop,
                                CPopCompressedRelationshipMatrix& matrix, const int* pMap, int N, const int* pSelection,
                                int nSelection)
{
    // Clearing first means each early return below leaves an empty matrix and axis, not the cells
    // of an earlier run.
    report.Clear();
    report.m_nRowsPerId = report.m_nColumnsPerId = 1;
    if (N < 1)
        return;
    std::vector<int> analysis, numbers;
    if (!KeepSelected(report, pop, pMap, N, pSelection, nSelection, "R-SMA-1", "R-SMA-2", analysis, numbers))
        return;
    const int m = static_cast<int>(analysis.size());
    // A selection that matches nobody is not an error: the report just stays empty.
    if (!m)
        return;
    if (!report.m_cells.Allocate(m)) {
        report.SetErrorText(PopInsufficientMemory("R-SMA-4"));
        return;
    }
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= r; ++c) {
            // Only the lower triangle is filled, and the smaller analysis number is passed first.
            // The matrix was computed for the individuals marked with Keep, so the selection used
            // here must be the one that set those marks.
            const int x = analysis[static_cast<size_t>(c - 1)], y = analysis[static_cast<size_t>(r - 1)];
            report.m_cells.Set(r, c, matrix.Get(std::min(x, y), std::max(x, y)));
        }
    // The identifiers go in the same order as the cells were written, so that axis position r
    // names the individual of row r.
    report.m_axis.SetIdentifiers(numbers);
    report.m_axis.SortIdentifierPairs();
}

void SetSymmetricFromFull(CPopReport_SymmetricMatrix& report, const CPop& pop, CPopTriangularMatrix& full,
                          const int* pMap, int N, const int* pSelection, int nSelection)
{
    report.Clear();
    report.m_nRowsPerId = report.m_nColumnsPerId = 1;
    if (N < 1)
        return;
    // N is at least 1 here, so the remainder is defined. A dimension that is not a multiple of N
    // cannot belong to this map and is reported as an internal error.
    if (full.GetDimension() % N) {
        CString text;
        FormatPopInternalError(text, "invalid matrix");
        report.SetErrorText(text);
        return;
    }
    // A null selection means everyone, and the cells are then moved. With a selection they are
    // copied into a smaller triangle, and full keeps its own.
    if (pSelection) {
        std::vector<int> analysis, numbers;
        if (!KeepSelected(report, pop, pMap, N, pSelection, nSelection, "R-SM-1", "R-SM-2", analysis, numbers))
            return;
        const int m = static_cast<int>(analysis.size());
        if (!m)
            return;
        if (!report.m_cells.Allocate(m)) {
            report.SetErrorText(PopInsufficientMemory("R-SM-4"));
            return;
        }
        for (int r = 1; r <= m; ++r)
            for (int c = 1; c <= r; ++c) {
                const int x = analysis[static_cast<size_t>(c - 1)], y = analysis[static_cast<size_t>(r - 1)];
                // Cells absent in the full matrix stay absent in the report; copying them
                // regardless would mark them present with a value.
                if (full.IsPresent(x, y))
                    report.m_cells.Set(r, c, full.Get(x, y));
            }
        report.m_axis.SetIdentifiers(numbers);
        report.m_axis.SortIdentifierPairs();
        return;
    }
    // Handed over as it stands: one copy of the cells only.
    report.m_cells.TakeFrom(full);
    // Entry 0 of the map is a filler, so the identifiers start at entry 1. They are in analysis
    // order, like the rows of the matrix just taken over.
    report.m_axis.SetIdentifiers(std::vector<int>(pMap + 1, pMap + 1 + N));
    report.m_axis.SortIdentifierPairs();
}

}  // namespace

void ScaleSymmetricMatrix(CPopReport_SymmetricMatrix& report, double divisor)
{
    if (divisor < 2)
        return;
    report.m_cells.DivideAll(divisor);
}

void ComputeRelationshipMatrixReport(CPopReport_RelationshipMatrix& report, CPopResponsivenessHandler& handler,
                                     const CPop& pop, const CPopRelationshipRequest& request, const int* pSelection,
                                     int nSelection)
{
    // The report keeps only this pointer and reads names through it later, so the population must
    // outlive the report.
    report.m_pPop = &pop;
    CTrackedArray<int> list;
    if (!list.Allocate(static_cast<size_t>(std::max(pop.GetCount(), 1)))) {
        report.SetErrorText(PopInsufficientMemory("R-RM-1"));
        return;
    }
    // Used when the request leaves a generation limit null: ancestors then get a
    // default-constructed CPopGens, descendants the kindNone one.
    const CPopGens all, none{0, CPopGens::kindNone, 0};
    int N = 0;
    CString text = pop.CollectAncestryOfList(handler, request.m_pChosen, request.m_nChosen,
                                             request.m_pAncestors ? *request.m_pAncestors : all,
                                             request.m_pDescendants ? *request.m_pDescendants : none, list.Get(), N);
    // The analysis steps return their error as text, and an empty text means success. N is known
    // only after this call, so the arrays sized by it are allocated below.
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }
    CTrackedArray<CPopParentPair> pairs;
    // Analysis numbers run from 1 to N, so these arrays and the map have N + 1 entries.
    if (!pairs.Allocate(static_cast<size_t>(N) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-RM-2"));
        return;
    }
    CTrackedArray<CPopNumberPair> sorted;
    if (!sorted.Allocate(static_cast<size_t>(N) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-RM-3"));
        return;
    }
    CPopPedigreeSpec spec;
    spec.Init(N, 0, 0);
    text = pop.MakeAnalysisPedigree(handler, pairs.Get(), sorted.Get(), spec, list.Get(), nullptr, nullptr);
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }
    CTrackedArray<int> map;
    if (!map.Allocate(static_cast<size_t>(N) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-RM-4"));
        return;
    }
    map[0] = 0;
    // Turns the sorted pairs into a plain table from analysis number to population number. Both
    // ways below use it to get back to the individuals.
    for (int k = 1; k <= N; ++k)
        map[k] = sorted[k].m_nKey;

    if (pSelection) {
        CTrackedArray<char> selected;
        if (!selected.Allocate(static_cast<size_t>(pop.GetCount()) + 1, true)) {
            report.SetErrorText(PopInsufficientMemory("R-RM-5"));
            return;
        }
        for (int i = 0; i < nSelection; ++i)
            if (pSelection[i] >= 1 && pSelection[i] <= pop.GetCount())
                selected[pSelection[i]] = 1;
        // Relationships depend on ancestors that may not be selected, so the whole pedigree of N
        // goes into the computation while only the marked individuals are kept.
        CPopCompressedRelationshipMatrix matrix;
        if (!matrix.Allocate(N)) {
            report.SetErrorText(PopInsufficientMemory("R-RM-6"));
            return;
        }
        // The marks must be set between Allocate and the computation, which relies on them to know
        // what to keep.
        for (int k = 1; k <= N; ++k)
            if (selected[map[k]])
                matrix.Keep(k);
        text = matrix.ComputeCompressedRelationshipMatrix(handler, pairs.Get(), N);
        if (!text.IsEmpty()) {
            report.SetErrorText(text);
            return;
        }
        SetSymmetricFromCompressed(report, pop, matrix, map.Get(), N, pSelection, nSelection);
    } else {
        CPopRelationshipMatrix full;
        text = full.ComputeRelationshipMatrix(handler, pairs.Get(), N);
        if (!text.IsEmpty()) {
            report.SetErrorText(text);
            return;
        }
        // The cells of full are moved into the report, so full must not be read after this call.
        SetSymmetricFromFull(report, pop, full, map.Get(), N, nullptr, 0);
    }
    // The two helpers return nothing and leave a failure in the report, so it has to be checked
    // here before the cells are scaled and measured.
    if (report.HasError())
        return;
    // Halving comes before the ranges are taken, so they describe the values shown: a diagonal of
    // 1.0 enters its range as 0.5. The colour bands below keep their fixed ends in both modes.
    if (report.m_bKinship)
        ScaleSymmetricMatrix(report, 2);

    CPopValueDescriptor datum;
    // Must be 1, the kind id that GetValueKindId in the base class returns for a report with a
    // single value.
    datum.m_nId = 1;
    datum.m_strPersistentName = "V";
    datum.m_nouns = SetUpMatrixNouns("Coeff", "Coefficient", "Coefficients", "Coeff", "Coeffs");
    datum.m_nFormat = 4;
    datum.m_bands[0] = {0, 1.0, RGB(125, 158, 192), RGB(0, 0, 139), 20, true, false};
    datum.m_bands[1] = {1.0, 2.0, RGB(255, 193, 193), RGB(139, 0, 0), 20, true, false};
    // Row by row over the cells and their presence bits: off the diagonal, then the diagonal.
    const CPopTriangularMatrix& cells = report.m_cells;
    const int n = cells.GetDimension();
    float lo = 0, hi = 0;
    bool bAny = false;
    for (int i = 1; i <= n; ++i) {
        const float* row = cells.GetRow(i);
        const unsigned* bits = cells.GetRowBits(i);
        // Stops short of the diagonal, which has a range of its own because self-relationships are
        // on another scale than those between individuals. Reading the row directly means testing
        // its bits by hand: j = 33 is bit 0 of word 1.
        for (int j = 1; j < i; ++j)
            if ((bits[(j - 1) >> 5] >> ((j - 1) & 31)) & 1u) {
                const float v = row[j - 1];
                lo = bAny ? std::min(lo, v) : v;
                hi = bAny ? std::max(hi, v) : v;
                bAny = true;
            }
    }
    // Without this test a matrix of one individual, which has no cell off the diagonal, would
    // record a false range of 0 to 0.
    if (bAny) {
        datum.Extend(0, lo);
        datum.Extend(0, hi);
    }
    for (int i = 1; i <= n; ++i)
        if (cells.IsPresent(i, i))
            datum.Extend(1, cells.Get(i, i));
    // Added even when the selection matched nobody; both ranges are then still marked as unset.
    report.m_datums.push_back(datum);
}

// ---- Pairings matrix ----------------------------------------------------------------------------

namespace {

// Ties one value column of the pairings list to its datum: id, metric, format, preferred
// direction, colour band and sort keys. In each key pair the first orders by the smallest value
// and the second by the largest. The table is filled by position, so the field order must not
// change alone.
struct CPairingKind {
    int m_nColumn, m_nDatum;
    const char* m_pszName;
    int m_nMetric, m_nFormat, m_nDirection;
    double m_fLow, m_fHigh;
    COLORREF m_low, m_high;
    int m_rowKeys[2], m_columnKeys[2];
};

// Datum ids here are unique and start at 2, because 1 belongs to the ranking value. The order of
// the entries decides the order of the planes, so ids need not ascend. Row keys, and likewise
// column keys, must not repeat between entries.
const CPairingKind PAIRING_KINDS[] = {
    {Pairing_F, 2, "F", 7, 4, 1, 0, 1, RGB(255, 193, 193), RGB(139, 0, 0), {29, 30}, {33, 34}},
    {Pairing_PCI, 3, "PCI", 8, 4, -1, 0, 1, RGB(255, 173, 91), RGB(132, 62, 0), {31, 32}, {35, 36}},
    {Pairing_AF, 4, "AF", 9, 4, 1, 0, 1, RGB(255, 173, 91), RGB(132, 62, 0), {33, 34}, {37, 38}},
    {Pairing_DI, 5, "DI", 11, 4, -1, 0, 1, RGB(162, 244, 162), RGB(0, 85, 0), {35, 36}, {39, 40}},
    {Pairing_UI, 6, "UI", 12, 4, 1, 0, 1, RGB(255, 193, 193), RGB(139, 0, 0), {37, 38}, {41, 42}},
    {Pairing_DeltaGD, 7, "DELTAGD", 1, 1, -1, -1, 1, RGB(162, 244, 162), RGB(0, 85, 0), {41, 42}, {45, 46}},
    {Pairing_MK, 8, "MK", 10, 4, 1, 0, 1, RGB(162, 244, 162), RGB(0, 85, 0), {39, 40}, {43, 44}},
    {Pairing_DeltaParentalMK, 9, "DELTAMK", 2, 1, 1, 0, 1, RGB(162, 244, 162), RGB(0, 85, 0), {45, 46}, {49, 50}},
    {Pairing_MaxParentalGU, 13, "MAXGU", 6, 1, -1, 0, 1, RGB(255, 173, 91), RGB(132, 62, 0), {51, 52}, {55, 56}},
    {Pairing_MeanParentalMK, 10, "MEANMK", 3, 4, 1, 0, 1, RGB(162, 244, 162), RGB(0, 85, 0), {43, 44}, {47, 48}},
    {Pairing_MinParentalMK, 11, "MINMK", 4, 4, 1, 0, 1, RGB(255, 173, 91), RGB(132, 62, 0), {47, 48}, {51, 52}},
    {Pairing_MeanParentalGU, 12, "MEANGU", 5, 4, -1, 0, 1, RGB(209, 255, 254), RGB(0, 128, 128), {49, 50}, {53, 54}},
};

// Describes a value of a single parent. Each entry is tried on both the dams and the sires, so one
// table serves the row and the column information.
struct CParentInfo {
    int m_nId, m_nDirection, m_nFormat, m_nMetric, m_nColumn;
};
const CParentInfo PARENT_INFO[] = {
    {24, 1, 4, 25, Pairing_ParentF},   {25, -1, 4, 26, Pairing_ParentPCI}, {26, 1, 4, 23, Pairing_ParentMK},
    {27, -1, 4, 17, Pairing_ParentGU}, {28, -1, 1, 24, Pairing_ParentVx},
};

CPopNounSet MetricNouns(int metric)
{
    return SetUpMatrixNouns(GetPopMetricName(metric, 0x25), GetPopMetricName(metric, 0x24),
                            GetPopMetricName(metric, 0x05), GetPopMetricName(metric, 0x04),
                            GetPopMetricName(metric, 0x40));
}

}  // namespace

void ComputePairingsMatrix(CPopReport_PairingsMatrix& matrix, CPopResponsivenessHandler& handler, const CPop& pop,
                           const CPopReport_Pairings& list)
{
    (void)handler;
    // Planes, kinds, sort keys, datums and information columns are all appended below and not
    // cleared first, so the caller must pass a freshly constructed matrix.
    matrix.m_pPop = &pop;
    if (list.HasError()) {
        matrix.SetErrorText(list.GetErrorText());
        return;
    }
    const int D = list.m_dams.GetCount(), S = list.m_sires.GetCount();
    std::vector<int> rowIds, columnIds;
    // Slot j becomes matrix row j + 1. The cells, the marks and the parent values below all count
    // on this order.
    for (int j = 0; j < D; ++j)
        rowIds.push_back(list.m_dams.GetIndividual(j));
    for (int i = 0; i < S; ++i)
        columnIds.push_back(list.m_sires.GetIndividual(i));

    // Datum 1 is the ranking value; then every kind whose column the list has.
    struct CKind {
        const CPairingKind* m_pKind;
        int m_nListColumn;
    };
    // The ranking value goes in first and without a test for its column, because IsCellEmpty
    // judges presence by plane 0. A null m_pKind stands for it in the loops below.
    std::vector<CKind> kinds{{nullptr, list.FindValueColumn(Pairing_RankingValue)}};
    for (const CPairingKind& k : PAIRING_KINDS) {
        const int column = list.FindValueColumn(k.m_nColumn);
        if (column >= 0)
            kinds.push_back({&k, column});
    }
    // Planes of every cell while they stay small; beyond that only the cells of the pairs
    // kept, which are at most the list's rows.
    const long long denseBytes =
        static_cast<long long>(kinds.size() + 1) * static_cast<long long>(D) * static_cast<long long>(S) * 4;
    // The extra plane in the estimate is the mark plane. With all 13 kinds, 2000 dams by 1500
    // sires come to 168000000 bytes and stay dense under the default limit of 268435456, while
    // 3000 by 2000 come to 336000000 and go sparse.
    const bool bSparse = denseBytes > matrix.m_nDenseLimit;
    if (bSparse) {
        // Switched off so that the setup builds the axes only; a dense mark plane is just what
        // must be avoided at this size. The flag is restored once the axes stand.
        matrix.m_bMarkPlane = false;
        if (!matrix.SetUpAsymmetricMatrix(1, 1, rowIds.data(), D, columnIds.data(), S))
            return;
        matrix.m_bMarkPlane = true;
        matrix.m_marks.AllocateSparse(D, S);
    } else if (!matrix.SetUpAsymmetricMatrix(1, 1, rowIds.data(), D, columnIds.data(), S)) {
        return;
    }
    for (const CKind& k : kinds) {
        auto plane = std::make_unique<CPopRectMatrix>();
        if (bSparse) {
            plane->AllocateSparse(D, S);
        } else if (!plane->Allocate(D, S)) {
            // Planes and kinds run in parallel by index, so they are dropped together and no
            // half-built set of values remains beside the error.
            matrix.m_planes.clear();
            matrix.m_kinds.clear();
            matrix.SetErrorText(PopInsufficientMemory("R-AMM-1"));
            return;
        }
        matrix.m_planes.push_back(std::move(plane));
        // All kinds are registered before the first SetCellValue, as the remembered lookup in
        // FindPlane requires.
        matrix.m_kinds.push_back(k.m_pKind ? k.m_pKind->m_nDatum : 1);
    }

    const auto& columns = list.GetColumns();
    for (const CKind& k : kinds) {
        CPopValueDescriptor datum;
        const int id = k.m_pKind ? k.m_pKind->m_nDatum : 1;
        datum.m_nId = id;
        datum.m_nFlags = CPopValueDescriptor::FLAG_NAMED_IN_ORDERING;  // one of several values of a cell
        datum.m_strPersistentName = k.m_pKind ? k.m_pKind->m_pszName : "V";
        datum.m_nouns = MetricNouns(k.m_pKind ? k.m_pKind->m_nMetric : 43);
        datum.m_nFormat = k.m_pKind ? k.m_pKind->m_nFormat : 35;
        datum.m_nDirection = k.m_pKind ? k.m_pKind->m_nDirection : 1;
        datum.m_bands[0] = k.m_pKind ? CPopColourBand{k.m_pKind->m_fLow,
                                                      k.m_pKind->m_fHigh,
                                                      k.m_pKind->m_low,
                                                      k.m_pKind->m_high,
                                                      20,
                                                      true,
                                                      false}
                                     : CPopColourBand{0, 1, RGB(125, 158, 192), RGB(0, 0, 139), 20, true, false};
        const int rowKeys[2] = {k.m_pKind ? k.m_pKind->m_rowKeys[0] : 2, k.m_pKind ? k.m_pKind->m_rowKeys[1] : 3};
        const int columnKeys[2] = {k.m_pKind ? k.m_pKind->m_columnKeys[0] : 2,
                                   k.m_pKind ? k.m_pKind->m_columnKeys[1] : 3};
        for (int i = 0; i < 2; ++i) {
            // The index i doubles as the flag: 0 orders by the smallest value, 1 is FLAG_MAXIMUM
            // and orders by the largest.
            matrix.m_rowSortKeys.push_back({rowKeys[i], id, i});
            matrix.m_columnSortKeys.push_back({columnKeys[i], id, i});
        }
        // Only the ranking value can lack a column here, since the other kinds were added only
        // when theirs was found. Its datum and sort keys are still registered.
        if (k.m_nListColumn >= 0) {
            const int kind = columns[static_cast<size_t>(k.m_nListColumn)].m_nKind;
            for (int row = 0; row < list.GetRowCount(); ++row) {
                // Integer columns are converted, and a column of any other kind gives 0, which is
                // still stored and so counts as present.
                const double v = kind == CPopReport_List::kindFloat ? list.GetRowValue(row, k.m_nListColumn)
                                 : kind == CPopReport_List::kindInt
                                     ? static_cast<double>(list.GetRowInteger(row, k.m_nListColumn))
                                     : 0.0;
                // Slots count from 0 and matrix positions from 1. If a pair occurs in two list
                // rows, the later one overwrites the cell.
                matrix.SetCellValue(list.GetDamSlot(row) + 1, list.GetSireSlot(row) + 1, id, v);
                datum.Extend(0, v);
            }
        }
        matrix.m_datums.push_back(datum);
    }
    // Marks hold the list row counted from 1, so the 0 read from an absent mark means that no
    // pairing is there. They are stored as floats, which are exact for whole numbers up to
    // 16777216.
    for (int row = 0; row < list.GetRowCount(); ++row)
        matrix.m_marks.Set(list.GetDamSlot(row) + 1, list.GetSireSlot(row) + 1, static_cast<float>(row + 1));

    for (const CParentInfo& info : PARENT_INFO)
        for (const bool bDams : {true, false}) {
            const CPopReport_Pairings::CParentTable& table = bDams ? list.m_dams : list.m_sires;
            const int column = table.FindColumn(info.m_nColumn);
            // The list need not carry every parent value, and the two tables are tested
            // separately, so the rows may get an information column that the columns lack.
            if (column < 0)
                continue;
            CPopMatrixInfoColumn out{info.m_nId,
                                     info.m_nDirection,
                                     info.m_nFormat,
                                     info.m_nMetric,
                                     GetPopMetricName(info.m_nMetric, 0x04),
                                     GetPopMetricName(info.m_nMetric, 0x40),
                                     1,
                                     {}};
            // Values follow slot order, the same order in which the axis identifiers were
            // collected, so entry i belongs to axis position i + 1.
            for (int slot = 0; slot < table.GetCount(); ++slot)
                out.m_values.push_back(table.GetValue(slot, column));
            (bDams ? matrix.m_rowInfo : matrix.m_columnInfo).push_back(std::move(out));
        }
}
