// The founder analysis turned into its results: the two founder matrices, and the effective
// ancestors, founder metrics and gene diversity metrics lists.
#include "population/PopFounderResults.h"

#include "foundation/NumberText.h"

#include "population/PopCompleteness.h"
#include "population/PopInbreeding.h"
#include "population/PopKinship.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <vector>

// Copies out the counts and the three effective numbers, because the analysis is a local of each
// matrix Generate and is gone when that returns. The founder count taken is that of the real
// founders, so it matches the founder columns and leaves phantom founders to m_nPhantoms. The
// three numbers are only as good as the request: both matrices ask for them with the bits 0x380.
void CPopFounderSummary::TakeFrom(const CPopFounderAnalysis& fa)
{
    m_spec = fa.m_spec;
    m_nFounders = fa.m_nRealFounders;
    m_nDescendants = fa.m_nDescendants;
    m_nPhantoms = fa.m_nPhantoms;
    m_fFounderEquivalents = fa.m_fEffectiveFounders;
    m_fFounderGenomeEquivalents = fa.m_fFounderGenomeEquivalents;
    m_fEffectiveAncestors = fa.m_fEffectiveAncestors;
}

namespace {

// The datum of a founder matrix: the metric's five names, and its data range as the cells
// give it.
CPopValueDescriptor FounderDatum(int metric)
{
    CPopValueDescriptor datum;
    datum.m_nId = 1;
    datum.m_strPersistentName = "V";
    datum.m_nouns =
        SetUpMatrixNouns(GetPopMetricName(metric, 0x25), GetPopMetricName(metric, 0x24), GetPopMetricName(metric, 0x05),
                         GetPopMetricName(metric, 0x04), GetPopMetricName(metric, 0x40));
    // Fractions of a founder's genes: three decimals, whatever the inbreeding precision.
    datum.m_nDecimals = 3;
    // No range is set yet; each caller widens its own copy with Extend as it fills the
    // descendants' cells.
    return datum;
}

// Rows -1 and -2, then the reference descendants; columns the real founders, then (when asked)
// -2 for the unknown founders.
bool SetUpFounderMatrix(CPopReport_AsymmetricSinglevaluedMatrix& report, const CPopFounderAnalysis& fa,
                        int labelMetric1, LPCTSTR rowsCode, LPCTSTR columnsCode, bool bUnknownColumn)
{
    // The order of these lists fixes the cell positions the callers use, counted from 1: row 1 is
    // key -1, row 2 is key -2, descendant k is row k + 3 and real founder j is column j + 1. An
    // added summary row would shift every k + 3.
    std::vector<int> rows, columns;
    try {
        // Reserving the full size here keeps the possible allocation failure inside the try; the
        // push_backs below then never reallocate.
        rows.reserve(static_cast<size_t>(fa.m_nDescendants) + 2);
    } catch (const std::bad_alloc&) {
        report.SetErrorText(PopInsufficientMemory(rowsCode));
        return false;
    }
    // Negative keys cannot clash with the population numbers that follow, and their text comes
    // from m_rowLabels instead of an animal.
    rows.push_back(-1);
    rows.push_back(-2);
    report.m_rowLabels[-1] = GetPopMetricName(labelMetric1, 0x04);
    report.m_rowLabels[-2] = GetPopMetricName(22, 0x04);
    for (int k = 0; k < fa.m_nDescendants; ++k)
        rows.push_back(fa.m_identities[fa.m_descendants[k]].m_nKey);
    try {
        columns.reserve(static_cast<size_t>(fa.m_nRealFounders) + 1);
    } catch (const std::bad_alloc&) {
        report.SetErrorText(PopInsufficientMemory(columnsCode));
        return false;
    }
    // Only real founders get columns of their own: a phantom's identity has the key 0 and names no
    // animal.
    for (int j = 0; j < fa.m_nRealFounders; ++j)
        columns.push_back(fa.m_identities[fa.m_realFounders[j]].m_nKey);
    if (bUnknownColumn) {
        // The column key -2 is separate from the row key -2; each has its own label map.
        columns.push_back(-2);
        report.m_columnLabels[-2] = "Unknown Founders";
    }
    return report.SetUpSinglevaluedMatrix(1, 1, rows.data(), static_cast<int>(rows.size()), columns.data(),
                                          static_cast<int>(columns.size()));
}

}  // namespace

void CPopReport_FounderContributionsMatrix::Generate(CPopResponsivenessHandler& handler, const CPop& pop,
                                                     const CPopReferenceGroups& groups,
                                                     const CPopGeneDropParams& params)
{
    m_pPop = &pop;
    CPopFounderAnalysis fa;
    // 0x3E2 asks for alleles retained, the contribution matrix, expected contributions, effective
    // founders, founder genome equivalents and effective ancestors. The first three fill the cells
    // below, the last three are for the summary.
    const CString text = fa.RunFounderAnalysis(handler, pop, groups, 0x3E2, params);
    if (!text.IsEmpty()) {
        SetErrorText(text);
        return;
    }
    const bool bUnknown = fa.m_nPhantoms > 0;
    // On false the report is left without cells, datum or summary; a failed allocation has already
    // put its error text there.
    if (!SetUpFounderMatrix(*this, fa, 21, "R-FMCD-1", "R-FMCD-2", bUnknown))
        return;
    // Founders by their expected contribution (summary line 1) or alleles retained (line 2),
    // largest first.
    m_columnLineOrderings.push_back({29, 1, false});
    m_columnLineOrderings.push_back({30, 2, false});
    CPopValueDescriptor datum = FounderDatum(19);
    // The row length of the contribution matrix is the count of all founders, phantoms included,
    // not the count of columns shown. With F = 5, descendant k = 2 and a real founder j = 1 whose
    // founder number is 3, the value is read at 2 * 5 + 3 = 13 and goes to cell (5, 2).
    const int F = fa.m_nFounders;
    double expectedReal = 0;
    for (int j = 0; j < fa.m_nRealFounders; ++j) {
        const int f = fa.m_realToFounder[j];
        for (int k = 0; k < fa.m_nDescendants; ++k) {
            const double v = fa.m_contributionMatrix[static_cast<size_t>(k) * F + f];
            SetCellValue(k + 3, j + 1, 1, v);
            // The data range follows the descendants' cells alone; the two summary rows set below
            // do not widen it.
            datum.Extend(0, v);
        }
        SetCellValue(1, j + 1, 1, fa.m_expected[f]);
        SetCellValue(2, j + 1, 1, fa.m_allelesRetained[f]);
        expectedReal += fa.m_expected[f];
    }
    // What the real founders leave of the whole belongs to the unknown ones: expected
    // contributions of 0.5 and 0.3 leave 0.2. This relies on the contributions of all founders
    // adding up to 1. Only this cell of the column is set; the alleles retained and the
    // descendants' rows get no value there.
    if (bUnknown)
        SetCellValue(1, fa.m_nRealFounders + 1, 1, 1 - expectedReal);
    // Added after the loops because push_back stores a copy, which later Extend calls on the local
    // would not reach.
    m_datums.push_back(datum);
    m_summary.TakeFrom(fa);
}

void CPopReport_FounderGenomeUniquenessesMatrix::Generate(CPopResponsivenessHandler& handler, const CPop& pop,
                                                          const CPopReferenceGroups& groups,
                                                          const CPopGeneDropParams& params)
{
    m_pPop = &pop;
    CPopFounderAnalysis fa;
    // 0x39A swaps the contribution matrix and expected contributions of the other matrix for the
    // uniqueness matrix and the unique allele rate; alleles retained and the three summary numbers
    // are asked for in both.
    const CString text = fa.RunFounderAnalysis(handler, pop, groups, 0x39A, params);
    if (!text.IsEmpty()) {
        SetErrorText(text);
        return;
    }
    // There is no column for unknown founders here, even when the pedigree has phantoms: their
    // uniqueness is not shown.
    if (!SetUpFounderMatrix(*this, fa, 28, "R-GUD-1", "R-GUD-2", false))
        return;
    m_columnLineOrderings.push_back({31, 1, false});
    m_columnLineOrderings.push_back({32, 2, false});
    CPopValueDescriptor datum = FounderDatum(17);
    // As in the contributions matrix, the stride counts all founders, so the real founder j must
    // be translated to its founder number f before indexing.
    const int F = fa.m_nFounders;
    for (int j = 0; j < fa.m_nRealFounders; ++j) {
        const int f = fa.m_realToFounder[j];
        for (int k = 0; k < fa.m_nDescendants; ++k) {
            const double v = fa.m_uniquenessMatrix[static_cast<size_t>(k) * F + f];
            SetCellValue(k + 3, j + 1, 1, v);
            datum.Extend(0, v);
        }
        SetCellValue(1, j + 1, 1, fa.m_uniqueAlleleRate[f]);
        SetCellValue(2, j + 1, 1, fa.m_allelesRetained[f]);
    }
    m_datums.push_back(datum);
    m_summary.TakeFrom(fa);
}

// ---- The lists ----------------------------------------------------------------------------------

namespace {

// Runs the cancellation check at every 1000th row; true, with the report's error, when
// cancelled.
bool CancelledAtRow(CPopResponsivenessHandler& handler, CPopReport& report, int row)
{
    CString text;
    if (!PopCancelledAt(handler, row, 1000, text))
        return false;
    report.SetErrorText(text);
    return true;
}

}  // namespace

void CPopReport_EffectiveAncestors::Generate(CPopResponsivenessHandler& handler, const CPop& pop,
                                             const CPopReferenceGroups& groups, const CPopGeneDropParams& params)
{
    if (HasError())
        return;
    CPopFounderAnalysis fa;
    // 0x400 asks for the list of effective ancestors. The outcome is reported through the report's
    // own error, hence the second HasError check before fa is read.
    TakeFounderAnalysis(handler, pop, groups, 0x400, params, fa);
    if (HasError())
        return;
    const int col = AddColumn(colMarginalContribution, kindFloat);
    AddColumnGroup(38, 0, 0x1);
    AddSortKey(53, 1);
    BeginRanking(53, colMarginalContribution, false, 0);
    handler.Begin("Assembling results...", fa.m_nAncestors);
    for (int i = 0; i < fa.m_nAncestors; ++i) {
        if (CancelledAtRow(handler, *this, i))
            return;
        handler.StepBy(1);
        // An ancestor is held by analysis number; the identity's key turns it into the population
        // number that a row needs.
        const int nPop = fa.m_identities[fa.m_ancestors[i].m_nNumber].m_nKey;
        if (nPop < 1)
            continue;  // a phantom parent stands for nobody
        const int row = AddIndividualRow(nPop);
        if (row < 0)
            return;
        // The row number is used only up to PruneRows, and the next pass gets a new one; keep any
        // further cell of this row before that call.
        SetRowValue(row, col, static_cast<float>(fa.m_ancestors[i].m_fContribution));
        PruneRows(pop);
    }
    FinishRows(pop);
    SetNoResultsText();
}

void CPopReport_FounderMetrics::Generate(CPopResponsivenessHandler& handler, const CPop& pop,
                                         const CPopReferenceGroups& groups, const CPopGeneDropParams& params)
{
    if (HasError())
        return;
    CPopFounderAnalysis fa;
    // 0x4A asks for expected contributions, alleles retained and the unique allele rate, one bit
    // for each column below.
    TakeFounderAnalysis(handler, pop, groups, 0x4A, params, fa);
    if (HasError())
        return;
    const int colExpected = AddColumn(colExpectedContribution, kindFloat);
    const int colRetained = AddColumn(colAllelesRetained, kindFloat);
    const int colRate = AddColumn(colUniqueAlleleRate, kindFloat);
    for (int g : {29, 30, 31})
        AddColumnGroup(g, 0, 0x2);
    for (int key : {40, 41, 42})
        AddSortKey(key, 1);
    BeginRanking(40, colExpectedContribution, false, 0);
    handler.Begin("Assembling results...", fa.m_nRealFounders);
    for (int j = 0; j < fa.m_nRealFounders; ++j) {
        if (CancelledAtRow(handler, *this, j))
            return;
        handler.StepBy(1);
        // Two numberings meet here: m_realToFounder gives the founder number, which indexes the
        // per-founder results, while m_realFounders gives the analysis number, which indexes the
        // identities. Mixing them up would read another founder's values. No phantom check is
        // needed, as only real founders are visited.
        const int f = fa.m_realToFounder[j];
        const int row = AddIndividualRow(fa.m_identities[fa.m_realFounders[j]].m_nKey);
        if (row < 0)
            return;
        SetRowValue(row, colExpected, static_cast<float>(fa.m_expected[f]));
        SetRowValue(row, colRetained, static_cast<float>(fa.m_allelesRetained[f]));
        SetRowValue(row, colRate, static_cast<float>(fa.m_uniqueAlleleRate[f]));
        PruneRows(pop);
    }
    FinishRows(pop);
    SetNoResultsText();
}

void CPopReport_GeneDiversityMetrics::Generate(CPopResponsivenessHandler& handler, const CPop& pop,
                                               const CPopReferenceGroups& groups, const CPopGeneDropParams& params,
                                               int& K, const CPopReproductiveValueWeights& weights, int nReferencePoint)
{
    if (HasError())
        return;
    CPopFounderAnalysis fa;
    TakeFounderAnalysis(handler, pop, groups, 0x4, params, fa);
    if (HasError())
        return;
    const int W = fa.GetWorkingSize(), n = fa.m_nReference;
    CPopKinship kinship;
    // From here to the shared exit below, each step runs only while text is empty, so the first
    // failure skips the rest and is the one reported.
    CString text = kinship.ComputeKinship(handler, n, fa.m_reference.Get(), fa.m_spec, fa.m_parents.Get());
    // Both arrays are indexed by analysis number 1 to W, with slot 0 for an unknown parent, hence
    // W + 1 elements. ComputeInbreeding stores -1 in F[0], so slot 0 must not be read as an
    // animal's value.
    CTrackedArray<double> F, AF;
    if (text.IsEmpty() && !F.Allocate(static_cast<size_t>(W) + 1))
        text = PopInsufficientMemory("R-GDM-S-1");
    if (text.IsEmpty())
        text = ComputeInbreeding(handler, fa.m_parents.Get(), W, F.Get());
    if (text.IsEmpty() && !AF.Allocate(static_cast<size_t>(W) + 1))
        text = PopInsufficientMemory("R-GDM-S-2");
    // Must follow ComputeInbreeding, since each parent's share is built from its finished F: a
    // parent with F = 0.25 and no ancestral inbreeding passes on half of 0.25.
    if (text.IsEmpty())
        text = ComputeAncestralInbreeding(handler, fa.m_parents.Get(), W, F.Get(), AF.Get());
    // Phantom parents are unknown to the completeness: the map gives them no individual.
    CTrackedArray<int> map;
    if (text.IsEmpty() && !map.Allocate(static_cast<size_t>(W) + 1))
        text = PopInsufficientMemory("R-GDM-S-3");
    CPopPedigreeCompleteness completeness;
    if (text.IsEmpty()) {
        for (int k = 0; k <= W; ++k)
            map[k] = fa.m_identities[k].m_nKey;
        CPopAnalysedSet set;
        set.SelectList(n, fa.m_reference.Get());
        text = completeness.ComputePedigreeCompleteness(handler, K, set, fa.m_spec, fa.m_parents.Get(), map.Get());
    }
    if (!text.IsEmpty()) {
        SetErrorText(text);
        return;
    }

    // Columns are added only once all the computing has succeeded, so a failure leaves the report
    // with its error and none of these columns.
    const int colMK = AddColumn(colMeanKinship, kindFloat), colRV = AddColumn(colReproductiveValue, kindFloat),
              cF = AddColumn(colF, kindFloat), cAF = AddColumn(colAF, kindFloat), cGU = AddColumn(colGU, kindFloat),
              cFull = AddColumn(colCompleteGens, kindInt), cMax = AddColumn(colMaxGens, kindInt),
              cECG = AddColumn(colECG, kindFloat), cPC = AddColumn(colPC, kindFloat),
              cPCI = AddColumn(colPCI, kindFloat);
    for (int g : {32, 33, 34, 36, 35, 37})
        AddColumnGroup(g, 0, 0x2);
    AddSortKey(43, 0);
    AddSortKey(52, 1);
    AddSortKey(44, 0);
    for (int key = 45; key <= 51; ++key)
        AddSortKey(key, 1);
    BeginRanking(43, colMeanKinship, true, 0);
    handler.Begin("Assembling results...", n);
    double sumGU = 0, sumF = 0, sumAF = 0, sumPCI = 0;
    for (int i = 0; i < n; ++i) {
        if (CancelledAtRow(handler, *this, i))
            return;
        handler.StepBy(1);
        // The kinship sums go by the place i in the reference list, whereas F, AF and the
        // completeness go by the analysis number k.
        const int k = fa.m_reference[i], nPop = fa.m_identities[k].m_nKey;
        const CPop::CIndi* indi = pop.GetIndi(nPop);
        const int row = AddIndividualRow(nPop);
        if (row < 0)
            return;
        // Not read straight from m_genomeUniqueness, which has entries for reference descendants
        // only; this list also covers the reference group's founders and isolated animals.
        const double gu = PopIndividualGenomeUniqueness(pop, fa, nPop, k);
        // The animal's summed kinship divided by the size of the reference group: a sum of 0.5
        // over 4 animals gives 0.125.
        SetRowValue(row, colMK, static_cast<float>(n ? kinship.GetSum(i) / n : 0));
        SetRowValue(row, colRV, static_cast<float>(indi ? indi->GetReproductiveValue(weights, nReferencePoint) : 0));
        SetRowValue(row, cF, static_cast<float>(F[k]));
        SetRowValue(row, cAF, static_cast<float>(AF[k]));
        SetRowValue(row, cGU, static_cast<float>(gu));
        SetRowInteger(row, cFull, completeness.GetCompleteGenerations(k));
        SetRowInteger(row, cMax, completeness.GetMaxGenerations(k));
        SetRowValue(row, cECG, static_cast<float>(completeness.GetEquivalentGenerations(k)));
        SetRowValue(row, cPC, static_cast<float>(completeness.GetCompleteness(k)));
        SetRowValue(row, cPCI, static_cast<float>(completeness.GetIndex(k)));
        // The sums take the unrounded doubles of every reference animal, before PruneRows, so the
        // means describe the whole group and not just the rows that are kept.
        sumGU += gu;
        sumF += F[k];
        sumAF += AF[k];
        sumPCI += completeness.GetIndex(k);
        PruneRows(pop);
        // Leaving here, as on cancellation, skips the assignments at the end, so the summary
        // members keep their initial -1.
        if (HasError())
            return;
    }
    FinishRows(pop);
    SetNoResultsText();
    // An empty group divides by 1 instead of 0 and yields means of 0; for a single animal the mean
    // is its own value.
    const double divisor = n < 2 ? 1 : n;
    // Taken from the kinship of the whole reference group, unlike the four means, which are
    // averaged from the rows' values.
    m_fGeneDiversity = kinship.GetGeneDiversity();
    m_fMeanGU = sumGU / divisor;
    m_fMeanF = sumF / divisor;
    m_fMeanAF = sumAF / divisor;
    m_fMeanPCI = sumPCI / divisor;
}

void CPopReport_GeneDiversityMetrics::AppendSummaryLines(CStringArray& lines) const
{
    CPopReport_Individuals_WithFounderAnalysis::AppendSummaryLines(lines);
    lines.Add(PopSummaryMetricName(13) + "=" + PopSummaryPercent(m_fGeneDiversity));
    // The order here is the order of the lines, after the base class's lines and gene diversity.
    // Each number picks the metric's name, so it must stay paired with its member.
    const std::pair<int, double> means[] = {{25, m_fMeanF}, {27, m_fMeanAF}, {26, m_fMeanPCI}, {17, m_fMeanGU}};
    for (const auto& [metric, value] : means)
        lines.Add("mean " + PopSummaryMetricName(metric) + "=" + PopSummaryPercent(value));
}
