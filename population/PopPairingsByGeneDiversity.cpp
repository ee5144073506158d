// The ranking of prospective matings by the gene diversity of a breeding pool: a founder
// analysis and the kinship sums of the pool, then three scans of the pairs (thresholds into
// a bitmap, the range of the gene-diversity change, the scores), each a step of
// CGeneDiversityRanking.
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "population/PopCompleteness.h"
#include "population/PopInbreeding.h"
#include "population/PopKinship.h"
#include "population/PopMetrics.h"
#include "population/PopPairings.h"
#include "population/PopPairingsScan.h"
#include "population/PopReportIndividuals.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cmath>

namespace {

// The weights of the eight figures a pair is scored on; all of them 0 or less rank by the
// offspring's inbreeding alone.
struct CWeights {
    // Members are listed in the order the constructor sets them, and F is replaceable in the
    // constructor body because the struct itself is not const. The ranking keeps its copy const,
    // so the weights stay fixed for the whole run.
    double F, deltaGD, MK, meanMK, deltaMK, minMK, meanGU, maxGU;

    explicit CWeights(const CPopPairingSettings& s)
        : F(s.m_fGDMF), deltaGD(s.m_fGDMDeltaGD), MK(s.m_fGDMMK), meanMK(s.m_fGDMMeanParentalMK),
          deltaMK(s.m_fGDMDeltaParentalMK), minMK(s.m_fGDMMinParentalMK), meanGU(s.m_fGDMMeanParentalGU),
          maxGU(s.m_fGDMMaxParentalGU)
    {
        // With all eight weights 0, F becomes 1, so the sum is 1 and a pair with offspring
        // inbreeding 0.125 scores 0.875. Without this the final division by the weight sum would
        // divide by 0.
        if (Sum() <= 0)
            F = 1;
    }
    double Sum() const { return F + deltaGD + MK + meanMK + deltaMK + minMK + meanGU + maxGU; }
};

void SetInternalError(CPopReport& report, LPCTSTR text)
{
    CString out;
    FormatPopInternalError(out, text);
    report.SetErrorText(out);
}

// A parent's place in the founder analysis: its reference position (its place in the kinship
// set) and its analysis number.
struct CParent {
    // The three numbers are not interchangeable: m_nPop looks up reproductive value, m_nRef
    // indexes the kinship sums, and m_nAnalysis addresses the analysis pedigree, the kinship
    // matrix and the genome uniqueness.
    int m_nPop, m_nRef, m_nAnalysis;
};

// Appends one entry for each listed parent in list order, so position i in the result is position
// i in the request; the scans and the scoring callback index both that way. The first parent that
// fails sets the report's error and ends the run, since a gap would shift the later positions.
bool TakeParents(CPopReport& report, const CPop& pop, const CPopFounderAnalysis& fa, const std::vector<int>& list,
                 bool bSires, std::vector<CParent>& out)
{
    for (int p : list) {
        const CPop::CIndi* indi = pop.GetIndi(p);
        if (!indi || !(indi->m_nFlags & (bSires ? CPop::IndiMale : CPop::IndiFemale))) {
            SetInternalError(report,
                             bSires ? "Sire PID is not male [R-PBYGDM-S-4]." : "Dam PID is not female [R-PBYGDM-S-9].");
            return false;
        }
        // An analysis number of 0 means the individual has no place in the founder analysis. The
        // index is read only when it exists and the population number is within the population's
        // count.
        const int k = fa.m_popIndex.IsEmpty() || p > pop.GetCount() ? 0 : fa.m_popIndex[p];
        if (!k) {
            SetInternalError(report, bSires ? "Invalid sire PID [R-PBYGDM-S-5]." : "Invalid dam PID [R-PBYGDM-S-10].");
            return false;
        }
        // m_referencePos is read only for numbers within the working size; beyond it, or with a
        // negative entry, the parent has no place in the reference set and so no kinship sum to
        // read.
        const int ref = k <= fa.GetWorkingSize() ? fa.m_referencePos[k] : -1;
        if (ref < 0) {
            SetInternalError(report,
                             bSires ? "Sire not in source [R-PBYGDM-S-6]." : "Dam not in source [R-PBYGDM-S-11].");
            return false;
        }
        out.push_back({p, ref, k});
    }
    return true;
}

// A parent's own figures: its mean kinship to the pool, its reproductive value and its genome
// uniqueness.
struct CFigures {
    // The defaults stand for a figure that is not in use: a reproductive value of 1 for both
    // parents makes the scoring factor exactly 1.
    double mk = 0, rv = 1, gu = 0;
};

// The columns the ranking declares; -1 for a figure it does not show.
struct CColumns {
    int value = -1, MK = -1, F = -1, PCI = -1, DGD = -1, DMK = -1, MMK = -1, minMK = -1, MGU = -1, maxGU = -1;
    int parentMK = -1, parentRV = -1, parentGU = -1;
};

// One run of the ranking, step by step: the request checked, the founder analysis of the pool
// and its parents, the kinship sums, the pairing pedigree with its completeness (and the
// offspring's inbreeding where no kinship is computed), then the three scans of the pairs.
// Each step returns false when it set the report's error.
class CGeneDiversityRanking : CPopRankingInputs {
public:
    // Members are initialized in the order of their declaration, not of this list: m_w must stay
    // declared ahead of m_fWeightSum and the flags, and m_bParentalMK ahead of m_bKinship, which
    // reads it. Reordering the declarations would make them read unset values.
    CGeneDiversityRanking(CPopReport_PairingsByGeneDiversityMetrics& report, const CPopRankingInputs& inputs)
        : CPopRankingInputs(inputs), m_report(report), m_w(inputs.m_settings), m_fWeightSum(m_w.Sum()),
          m_bUseF(m_w.F != 0), m_bParentalMK(m_w.meanMK > 0 || m_w.deltaMK > 0 || m_w.minMK > 0),
          m_bGU(m_w.meanGU > 0 || m_w.maxGU > 0), m_bKinship(m_w.deltaGD > 0 || m_w.MK > 0 || m_bParentalMK),
          m_bRV(inputs.m_settings.m_bGDMUseReproductiveWeights != 0),
          m_nPool(static_cast<int>(inputs.m_request.m_pool.size())),
          m_nAncestry(static_cast<int>(inputs.m_request.m_poolAncestry.size())),
          m_nSires(static_cast<int>(inputs.m_request.m_sires.size())),
          m_nDams(static_cast<int>(inputs.m_request.m_dams.size()))
    {}

    // The steps are called in this order, as each uses what the earlier ones stored: the parents'
    // analysis numbers, then the kinship sums, then the pedigree, then the bitmap, then the range
    // that scales the scores.
    bool CheckRequest();
    void Describe();
    bool AnalysePool(const CPopGeneDropParams& geneDrop);
    bool ComputeKinship();
    bool BuildPairingPedigree(int& K);
    bool ApplyThresholds();
    // Every excluded pair adds exactly one to m_nExcluded, so equality with the pair count means
    // that nothing is left to score.
    bool AnyPairQualifies() const { return m_nExcluded < PairCount(); }
    bool FindDeltaGDRange();
    bool ScorePairs();
    void ReportIgnored()
    {
        m_report.ReportIgnoredPairings(m_nOverF, m_nUnderPCI, m_nZeroRV, m_settings.m_nLimitF, m_settings.m_nLimitPCI);
    }

private:
    // One factor is widened before the multiplication, because two int counts can overflow: 50,000
    // sires by 50,000 dams is 2.5 billion.
    long long PairCount() const { return static_cast<long long>(m_nSires) * m_nDams; }
    // The pair's bit in the bitmap of excluded pairs, and the offspring's place in the pedigree.
    long long Bit(int i, int j) const { return i + static_cast<long long>(j) * m_nSires; }
    // The offspring follow the working individuals, sires running fastest, in the same order as
    // the bits. With 500 working individuals and 3 sires, the pair i=2, j=1 has bit 5 and
    // offspring number 506.
    int Offspring(int i, int j) const { return m_nWorking + 1 + i + j * m_nSires; }
    bool IsExcluded(int i, int j) const
    {
        // Each word holds 32 pairs: bit 70 is in word 2 (70 >> 5) at position 6 (70 & 31).
        const long long bit = Bit(i, j);
        return (m_excluded[static_cast<size_t>(bit >> 5)] >> (bit & 31)) & 1u;
    }
    double OffspringF(int i, int j)
    {
        // An offspring's inbreeding equals the kinship of its parents, so the kinship matrix gives
        // it directly when it was computed. m_F is filled only when it was not, so an empty m_F is
        // the sign to use the matrix; allocating m_F in both cases would change the source.
        return m_F.IsEmpty() ? m_kinship.GetMatrix().GetKinship(m_sires[i].m_nAnalysis, m_dams[j].m_nAnalysis)
                             : m_F[Offspring(i, j)];
    }
    void DeclareColumns();
    CFigures ComputeFigures(const CParent& p);
    void StoreFigures(bool bSire, int slot, const CFigures& f);
    CFigures LoadFigures(bool bSire, int slot) const;
    void ScoreRow(int row, int i, int j, const CFigures& fs, const CFigures& fd);

    CPopReport_PairingsByGeneDiversityMetrics& m_report;

    // Held as a copy that already includes the fallback of F to 1. Code that needs a weight reads
    // it here and not from the settings, where F may still be 0.
    const CWeights m_w;
    const double m_fWeightSum;
    // Each flag switches on a costly part or a group of columns. m_bKinship is set when any of the
    // gene-diversity change, the offspring's mean kinship or a parental kinship figure has weight.
    const bool m_bUseF, m_bParentalMK, m_bGU, m_bKinship, m_bRV;
    const int m_nPool, m_nAncestry, m_nSires, m_nDams;

    CPopFounderAnalysis m_fa;
    std::vector<CParent> m_sires, m_dams;
    int m_nWorking = 0;  // the founder analysis's working size
    CPopKinship m_kinship;
    // The pool's gene diversity before any offspring is added, subtracted to get each pair's
    // change. It stays 0 without kinship sums, when no change is computed either.
    double m_fGD0 = 0;
    int m_nKinshipSet = 0;
    CPopPedigreeCompleteness m_completeness;
    CTrackedArray<double> m_F;
    CTrackedArray<unsigned> m_excluded;
    long long m_nPair = 0;  // the pairs passed over, for the polls for Cancel
    // A pair that fails several thresholds is counted under one of them only, so these three add
    // up to m_nExcluded.
    int m_nOverF = 0, m_nUnderPCI = 0, m_nZeroRV = 0;
    long long m_nExcluded = 0;
    double m_fSmallest = 0, m_fLargest = 0, m_fScale = 0;  // the range of the gene-diversity change
    CColumns m_col;
};

bool CGeneDiversityRanking::CheckRequest()
{
    // An empty pool gets a plain message, while a pool that arrives without its ancestry is
    // reported as an internal error.
    if (m_nPool < 1) {
        m_report.SetErrorText(ExpandTerms("No ~animals~ specified."));
        return false;
    }
    if (m_nAncestry < 1) {
        SetInternalError(m_report, "Missing group ancestry [R-PBYGDM-S-1].");
        return false;
    }
    return m_report.CheckPairingCounts(m_nSires, m_nDams, POP_MAX_PAIRINGS);
}

void CGeneDiversityRanking::Describe()
{
    // The weights come from m_w, so a run with all weights at 0 is described by the inbreeding
    // weight of 1 that it really uses.
    m_report.m_strDescription = "ranked by " + DescribePopPairingWeights(m_settings, {{nullptr, 7, m_w.F},
                                                                                      {nullptr, 1, m_w.deltaGD},
                                                                                      {nullptr, 10, m_w.MK},
                                                                                      {nullptr, 3, m_w.meanMK},
                                                                                      {nullptr, 2, m_w.deltaMK},
                                                                                      {nullptr, 4, m_w.minMK},
                                                                                      {nullptr, 5, m_w.meanGU},
                                                                                      {nullptr, 6, m_w.maxGU}});
}

// The founder analysis of the pool, and the sires and dams found in it.
bool CGeneDiversityRanking::AnalysePool(const CPopGeneDropParams& geneDrop)
{
    CPopReferenceGroups groups;
    // The pool alone forms the reference group, while the members handed over are the pool with
    // its ancestors.
    groups.m_groups.Add(m_request.m_pool.data(), m_nPool);
    groups.m_pMembers = m_request.m_poolAncestry.data();
    groups.m_nMembers = m_nAncestry;
    // The two option values differ only in the bit 0x4, which is added when a genome uniqueness
    // figure has weight. An empty text means success, as with the other computations called here.
    const CString text = m_fa.RunFounderAnalysis(m_handler, m_pop, groups, m_bGU ? 0xB84u : 0xB80u, geneDrop);
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    m_report.m_nPool = m_nPool;
    m_report.m_nAnalysed = m_nAncestry;
    m_report.m_fFounderEquivalents = m_fa.m_fEffectiveFounders;
    m_report.m_fFounderGenomeEquivalents = m_fa.m_fFounderGenomeEquivalents;
    m_report.m_fEffectiveAncestors = m_fa.m_fEffectiveAncestors;
    // The parents can be looked up only after the analysis has run, because their numbers and
    // reference positions are read from its tables.
    if (!TakeParents(m_report, m_pop, m_fa, m_request.m_sires, true, m_sires) ||
        !TakeParents(m_report, m_pop, m_fa, m_request.m_dams, false, m_dams))
        return false;
    m_nWorking = m_fa.GetWorkingSize();
    return true;
}

// The kinship sums of the pool, when a weighted figure needs them.
bool CGeneDiversityRanking::ComputeKinship()
{
    // Skipped when no weighted figure needs kinship; the offspring's inbreeding is then computed
    // from the pairing pedigree in the next step.
    if (m_bKinship) {
        // The kinship computation takes the parents by their analysis numbers, not by the
        // population numbers that the request holds.
        std::vector<int> sireNumbers, damNumbers;
        for (const CParent& s : m_sires)
            sireNumbers.push_back(s.m_nAnalysis);
        for (const CParent& d : m_dams)
            damNumbers.push_back(d.m_nAnalysis);
        const CString text = m_kinship.ComputeKinship(m_handler, m_fa.m_nReference, m_fa.m_reference.Get(), m_fa.m_spec,
                                                      m_fa.m_parents.Get(), {m_nSires, sireNumbers.data()},
                                                      {m_nDams, damNumbers.data()});
        if (!text.IsEmpty()) {
            m_report.SetErrorText(text);
            return false;
        }
        m_report.m_bKinshipComputed = true;
        m_report.m_fGeneDiversity = m_kinship.GetGeneDiversity();
    }
    m_fGD0 = m_bKinship ? m_kinship.GetGeneDiversity() : 0;
    // The divisor that turns a parent's kinship sum into a mean.
    m_nKinshipSet = m_kinship.GetSetSize();
    return true;
}

// The pairing pedigree on the founder analysis's numbering, phantom parents unknown: its
// completeness, and without the kinship sums the offspring's inbreeding.
bool CGeneDiversityRanking::BuildPairingPedigree(int& K)
{
    CPopPedigreeSpec spec;
    spec.Init(m_nWorking, m_nSires, m_nDams);
    CTrackedArray<CPopParentPair> pairs;
    // Individuals are numbered from 1, so one extra element is allocated for slot 0, the unknown
    // parent. A negative total is refused before it is converted to size_t, where it would become
    // a huge size.
    if (spec.m_nTotal < 0 || !pairs.Allocate(static_cast<size_t>(spec.m_nTotal) + 1)) {
        m_report.SetErrorText(PopInsufficientMemory("R-PBYGDM-S-12"));
        return false;
    }
    // Keeps a parent's number only if it lies within the working range and its identity has a
    // positive key; any other parent becomes 0, unknown, so that phantom parents do not count as
    // known ancestry in the completeness.
    auto real = [&](int k) { return k >= 1 && k <= m_nWorking && m_fa.m_identities[k].m_nKey > 0 ? k : 0; };
    pairs[0] = CPopParentPair();
    for (int k = 1; k <= m_nWorking; ++k)
        pairs[k] = {real(m_fa.m_parents[k].m_sire), real(m_fa.m_parents[k].m_dam)};
    // The slots are filled through Offspring(i, j), the numbering with which the later scans read
    // the completeness and the inbreeding back.
    for (int j = 0; j < m_nDams; ++j)
        for (int i = 0; i < m_nSires; ++i)
            pairs[Offspring(i, j)] = {m_sires[i].m_nAnalysis, m_dams[j].m_nAnalysis};
    const int N = spec.m_nTotal;
    CPopAnalysedSet set;
    // Selects the block of offspring after the working individuals, described by the same three
    // sizes as the pedigree.
    set.SelectBlock(m_nWorking, m_nSires, m_nDams);
    CString text = m_completeness.ComputePedigreeCompleteness(m_handler, K, set, spec, pairs.Get());
    // The inbreeding of the whole pedigree is computed only when the completeness succeeded and
    // there is no kinship matrix to read it from.
    if (text.IsEmpty() && !m_bKinship) {
        if (!m_F.Allocate(static_cast<size_t>(N) + 1)) {
            m_report.SetErrorText(PopInsufficientMemory("R-PBYGDM-S-13"));
            return false;
        }
        text = ComputeInbreeding(m_handler, pairs.Get(), N, m_F.Get());
    }
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    return true;
}

// First scan: the thresholds, into the bitmap of excluded pairs.
bool CGeneDiversityRanking::ApplyThresholds()
{
    // The limits are whole percentages and are compared with fractions: 30 becomes 0.30.
    const double limitF = m_settings.m_nLimitF / 100.0, limitPCI = m_settings.m_nLimitPCI / 100.0;
    const bool bExclude = m_settings.m_bExcludeZeroReproductiveWeight != 0;
    const long long nPairs = PairCount();
    m_handler.Begin("Preparing to find matings...", nPairs);
    // The word count is rounded up, with one word to spare: 33 pairs need 2 words and get 3. The
    // words must start at 0, since the scan only ever sets bits.
    if (!m_excluded.Allocate(static_cast<size_t>((nPairs + 31) / 32) + 1, true)) {
        m_report.SetErrorText(PopInsufficientMemory("R-PBYGDM-S-14"));
        return false;
    }
    CString text;
    for (int j = 0; j < m_nDams && text.IsEmpty(); ++j) {
        // The dam's value is the same for the whole inner loop, so it is looked up once for each
        // dam. The 1 used when the exclusion is off is never tested.
        const double rd = bExclude ? Reproductive(m_dams[j].m_nPop) : 1;
        for (int i = 0; i < m_nSires; ++i) {
            // The break leaves only the sires' loop; the outer condition then sees the text and
            // ends the scan. m_nPair runs on through all three scans instead of restarting.
            if (PopCancelledAt(m_handler, m_nPair++, 1000, text))
                break;
            m_handler.StepBy(1);
            const long long bit = Bit(i, j);
            bool bOut = false;
            // Values within 1e-12 of 0 count as 0, so rounding residue does not keep a pair in the
            // ranking.
            if (bExclude && (std::fabs(rd) <= 1e-12 || std::fabs(Reproductive(m_sires[i].m_nPop)) <= 1e-12)) {
                ++m_nZeroRV;
                bOut = true;
            }
            // The completeness and inbreeding limits apply only when inbreeding has weight. With F
            // at 0 beside another positive weight, a pair above the inbreeding limit stays in.
            if (m_bUseF) {
                // Completeness is tested ahead of inbreeding, so a pair failing both is counted as
                // under the completeness limit. Both comparisons are strict: a pair exactly at a
                // limit stays.
                if (limitPCI > m_completeness.GetIndex(Offspring(i, j)) && !bOut) {
                    ++m_nUnderPCI;
                    bOut = true;
                }
                if (OffspringF(i, j) > limitF) {
                    if (!bOut)
                        ++m_nOverF;
                    bOut = true;
                }
            }
            if (bOut) {
                m_excluded[static_cast<size_t>(bit >> 5)] |= 1u << (bit & 31);
                ++m_nExcluded;
            }
        }
    }
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    return true;
}

// Second scan: the range of the gene-diversity change over the pairs that qualify, when it is
// weighted.
bool CGeneDiversityRanking::FindDeltaGDRange()
{
    // Without this weight the range and the scale stay 0 and are not read, since the scoring tests
    // the same weight.
    if (m_w.deltaGD <= 0)
        return true;
    CString stage;
    stage.Format("Computing %s values...", GetPopMetricName(13, PMN_CODE).GetString());
    m_handler.Begin(stage, PairCount());
    // The first qualifying pair sets both ends of the range. Starting from 0 would be wrong when
    // all changes have the same sign: for changes of -0.004 to -0.001 the largest must be -0.001.
    bool bFirst = true;
    CString text;
    for (int j = 0; j < m_nDams && text.IsEmpty(); ++j)
        for (int i = 0; i < m_nSires; ++i) {
            if (PopCancelledAt(m_handler, m_nPair++, 1000, text))
                break;
            m_handler.StepBy(1);
            // Excluded pairs must not widen the range, or the pairs that are scored would no
            // longer spread over 0 to 1.
            if (IsExcluded(i, j))
                continue;
            const double d =
                m_kinship.GetGeneDiversityWithOffspring(m_sires[i].m_nAnalysis, m_dams[j].m_nAnalysis, 1) - m_fGD0;
            if (bFirst || d > m_fLargest)
                m_fLargest = d;
            if (bFirst || d < m_fSmallest)
                m_fSmallest = d;
            bFirst = false;
        }
    if (!text.IsEmpty()) {
        m_report.SetErrorText(text);
        return false;
    }
    // The scale maps the range onto 0 to 1: with changes from -0.002 to 0.006 it is 125, and a
    // change of 0.002 becomes 0.5. When all changes are practically equal it is 0, which drops the
    // term for every pair instead of dividing by almost 0.
    m_fScale = std::fabs(m_fLargest - m_fSmallest) <= 1e-12 ? 0 : 1 / (m_fLargest - m_fSmallest);
    return true;
}

// The declarations, in the order the display offers them.
void CGeneDiversityRanking::DeclareColumns()
{
    // Gives position 0 to a figure that has weight and 1 to one that is declared without it, such
    // as the offspring's mean kinship when only the gene-diversity change made the kinship sums
    // necessary.
    auto z = [](double weight) { return weight <= 0 ? 1 : 0; };
    auto declare = [&](int column, int group, int position, std::initializer_list<int> keys, int keyPosition) {
        return m_report.DeclarePairingValue(column, group, position, keys, keyPosition);
    };
    // The ranking value and the inbreeding are declared in every run, so ScoreRow writes them
    // without a test. The other columns stay -1 when their condition fails, and every later write
    // or read checks for that.
    m_col.value = m_report.DeclareRankingValue(Pairing_RankingValue);
    m_col.MK = m_bKinship ? declare(Pairing_MK, 63, z(m_w.MK), {184, 185, 186}, 1) : -1;
    m_col.F = declare(Pairing_F, 60, z(m_w.F), {145, 146, 147}, 1);
    m_col.PCI = m_bUseF ? declare(Pairing_PCI, 61, z(m_w.F), {148, 149, 150}, 1) : -1;
    m_col.DGD = m_w.deltaGD > 0 ? declare(Pairing_DeltaGD, 64, 0, {187, 188, 189}, 1) : -1;
    m_col.DMK = m_w.deltaMK > 0 ? declare(Pairing_DeltaParentalMK, 71, 0, {193, 194, 195}, 1) : -1;
    m_col.MMK = m_w.meanMK > 0 ? declare(Pairing_MeanParentalMK, 70, 0, {190, 191, 192}, 1) : -1;
    m_col.minMK = m_w.minMK > 0 ? declare(Pairing_MinParentalMK, 72, 0, {196, 197, 198}, 2) : -1;
    m_col.MGU = m_w.meanGU > 0 ? declare(Pairing_MeanParentalGU, 73, 0, {199, 200, 201}, 1) : -1;
    m_col.maxGU = m_w.maxGU > 0 ? declare(Pairing_MaxParentalGU, 74, 0, {202, 203, 204}, 2) : -1;
    auto declareParent = [&](int column, int group, std::initializer_list<int> keys) {
        return m_report.DeclareParentValue(column, group, 0, keys);
    };
    // These columns are also the store from which a parent's figures are read back, so their
    // conditions must match the ones ComputeFigures uses. A figure computed but not declared would
    // be lost after the parent's first use.
    m_col.parentMK = m_bParentalMK ? declareParent(Pairing_ParentMK, 67, {212, 213, 223, 224}) : -1;
    m_col.parentRV = m_bRV ? declareParent(Pairing_ParentVx, 69, {227, 228, 229, 230}) : -1;
    m_col.parentGU = m_bGU ? declareParent(Pairing_ParentGU, 68, {214, 215, 225, 226}) : -1;
}

CFigures CGeneDiversityRanking::ComputeFigures(const CParent& p)
{
    CFigures f;
    // The mean is the parent's kinship sum over the size of the set: a sum of 12 over 100 gives
    // 0.12. The size test prevents a division by 0.
    if (m_bParentalMK && m_nKinshipSet > 0)
        f.mk = m_kinship.GetSum(p.m_nRef) / m_nKinshipSet;
    if (m_bRV)
        f.rv = Reproductive(p.m_nPop);
    if (m_bGU)
        f.gu = PopIndividualGenomeUniqueness(m_pop, m_fa, p.m_nPop, p.m_nAnalysis);
    return f;
}

// m_nAncestry parent's figures are written when its slot is new and read back otherwise.
void CGeneDiversityRanking::StoreFigures(bool bSire, int slot, const CFigures& f)
{
    // An undeclared column is skipped. Values are stored as float, so a figure read back later can
    // differ from the first computed one by rounding.
    auto set = [&](int column, double value) {
        if (column < 0)
            return;
        if (bSire)
            m_report.SetSireValue(slot, column, static_cast<float>(value));
        else
            m_report.SetDamValue(slot, column, static_cast<float>(value));
    };
    set(m_col.parentMK, f.mk);
    set(m_col.parentRV, f.rv);
    set(m_col.parentGU, f.gu);
}

CFigures CGeneDiversityRanking::LoadFigures(bool bSire, int slot) const
{
    // The fallbacks repeat the defaults of CFigures, so a figure that is not in use has the same
    // neutral value whether it was computed or loaded.
    auto get = [&](int column, double fallback) -> double {
        if (column < 0)
            return fallback;
        return bSire ? m_report.GetSireValue(slot, column) : m_report.GetDamValue(slot, column);
    };
    CFigures f;
    f.mk = get(m_col.parentMK, 0);
    f.rv = get(m_col.parentRV, 1);
    f.gu = get(m_col.parentGU, 0);
    return f;
}

// Third scan: the scores of the pairs that qualify.
bool CGeneDiversityRanking::ScorePairs()
{
    DeclareColumns();
    // These two carry the current sire's and dam's figures from the parent callback to the row
    // callback, so both parents must be set before a row is scored. They must outlive the call, as
    // the callbacks capture them by reference.
    CFigures fs, fd;
    return ScorePopPairings(
        m_report, m_handler, m_pop, m_request, m_nPair, [](int) {}, [&](int i, int j) { return !IsExcluded(i, j); },
        [&](bool bSire, int slot, int k, bool bNew) {
            const CParent& p = (bSire ? m_sires : m_dams)[static_cast<size_t>(k)];
            CFigures& f = bSire ? fs : fd;
            // A new slot has nothing stored yet, so the figures are computed and saved. Otherwise
            // they are read from the report, which avoids repeating the genome uniqueness and
            // reproductive value lookups.
            if (bNew) {
                f = ComputeFigures(p);
                StoreFigures(bSire, slot, f);
            } else {
                f = LoadFigures(bSire, slot);
            }
        },
        [&](int row, int i, int j) { ScoreRow(row, i, j, fs, fd); });
}

void CGeneDiversityRanking::ScoreRow(int row, int i, int j, const CFigures& fs, const CFigures& fd)
{
    const int s = m_sires[i].m_nAnalysis, d = m_dams[j].m_nAnalysis;
    const double f = OffspringF(i, j);
    // Figures that are better when low enter as 1 minus the value, so a higher score is better
    // throughout.
    double score = m_w.F > 0 ? m_w.F * (1 - f) : 0;
    double mko = 0, dgd = 0;
    if (m_bKinship) {
        mko = m_kinship.GetOffspringMeanKinship(s, d, 1);
        if (m_w.MK > 0)
            score += m_w.MK * (1 - mko);
    }
    if (m_w.deltaGD > 0) {
        // The same expression as in the range scan, so the scaled change falls within 0 to 1 up to
        // rounding. Changing it in one place only would break that.
        dgd = m_kinship.GetGeneDiversityWithOffspring(s, d, 1) - m_fGD0;
        score += m_w.deltaGD * (dgd - m_fSmallest) * m_fScale;
    }
    // For parental mean kinships of 0.10 and 0.06 these are the mean 0.08, the difference 0.04 and
    // the minimum 0.06.
    const double m = (fs.mk + fd.mk) / 2, delta = std::fabs(fs.mk - fd.mk), mu = std::min(fs.mk, fd.mk);
    const double g = (fs.gu + fd.gu) / 2, gamma = std::max(fs.gu, fd.gu);
    if (m_w.meanMK > 0)
        score += m_w.meanMK * (1 - m);
    if (m_w.deltaMK > 0)
        score += m_w.deltaMK * (1 - delta);
    if (m_w.minMK > 0)
        score += m_w.minMK * (1 - mu);
    if (m_w.meanGU > 0)
        score += m_w.meanGU * g;
    if (m_w.maxGU > 0)
        score += m_w.maxGU * gamma;
    // As the preference has always scored it: parents of lower reproductive value raise the
    // factor (two of value 0 double the score).
    const double R = m_bRV ? 1 + ((1 - fd.rv) + (1 - fs.rv)) / 2 : 1;
    // Dividing by the weight sum gives a weighted mean. With weights of 7 for inbreeding and 7 for
    // the gene-diversity change, an inbreeding of 0.1 and a scaled change of 0.5 give (6.3 + 3.5)
    // / 14 = 0.7, before any reproductive factor.
    m_report.SetRowValue(row, m_col.value, static_cast<float>(R * score / m_fWeightSum));
    m_report.SetRowValue(row, m_col.F, static_cast<float>(f));
    const std::pair<int, double> cells[] = {{m_col.PCI, m_completeness.GetIndex(Offspring(i, j))},
                                            {m_col.MK, mko},
                                            {m_col.DGD, dgd},
                                            {m_col.DMK, delta},
                                            {m_col.MMK, m},
                                            {m_col.minMK, mu},
                                            {m_col.MGU, g},
                                            {m_col.maxGU, gamma}};
    // All the figures are listed whether used or not; the column test leaves out those that this
    // run did not declare.
    for (const auto& [column, value] : cells)
        if (column >= 0)
            m_report.SetRowValue(row, column, static_cast<float>(value));
}

}  // namespace

void FindProspectiveMatingsByGeneDiversity(CPopReport_PairingsByGeneDiversityMetrics& report,
                                           CPopResponsivenessHandler& handler, const CPop& pop,
                                           const CPopPairingRequest& request, const CPopGeneDropParams& geneDrop,
                                           int& K, const CPopReproductiveValueWeights& weights, int nReferencePoint,
                                           const CPopPairingSettings& settings)
{
    // A report that already has an error is left as it is, so the first message is not replaced.
    if (report.HasError())
        return;
    CGeneDiversityRanking ranking(report, {handler, pop, request, weights, nReferencePoint, settings});
    if (!ranking.CheckRequest())
        return;
    ranking.Describe();
    if (!ranking.AnalysePool(geneDrop) || !ranking.ComputeKinship() || !ranking.BuildPairingPedigree(K) ||
        !ranking.ApplyThresholds())
        return;
    // When every pair is excluded, both scans are skipped and the report has no rows, but the
    // counts of ignored pairs are still added, which tells the reader why. A failure or a cancel
    // returns before that.
    if (ranking.AnyPairQualifies() && (!ranking.FindDeltaGDRange() || !ranking.ScorePairs()))
        return;
    ranking.ReportIgnored();
}

void CPopReport_PairingsByGeneDiversityMetrics::AppendSummaryLines(CStringArray& lines) const
{
    if (m_nPool >= 0)
        lines.Add(FormatQuantity(0, "%s ~animal~ in the breeding pool", "%s ~animals~ in the breeding pool", m_nPool));
    // The total is shown only when ancestors enlarge the pool: 20 in the pool and 35 analysed give
    // both lines, 20 and 20 only the first. While both are still -1 neither line appears.
    if (m_nAnalysed > m_nPool)
        lines.Add(FormatQuantity(0, "%s ~animal~ analysed in total", "%s ~animals~ analysed in total", m_nAnalysed));
    const std::pair<int, double> figures[] = {
        {14, m_fFounderEquivalents}, {15, m_fFounderGenomeEquivalents}, {16, m_fEffectiveAncestors}};
    for (const auto& [metric, value] : figures)
        if (value >= 0)
            lines.Add(PopSummaryMetricName(metric) + "=" + DoubleToStr(value, 1));
    // The gene diversity depends on a flag of its own, as it is set only in runs that computed the
    // kinship sums.
    if (m_bKinshipComputed)
        lines.Add(PopSummaryMetricName(13) + "=" + PopSummaryPercent(m_fGeneDiversity));
    CPopReport_Pairings::AppendSummaryLines(lines);
}
