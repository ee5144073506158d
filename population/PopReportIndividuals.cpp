/*
 * Builds reports with one row per individual and the summary lines shown above them. Each row
 * keeps the individual's number next to the rank, and names are looked up in the population when
 * rankings tie. The founder layer runs an analysis, copies its figures into the report and adds
 * them to the summary; the key metrics layer adds means. Each summary method calls its base first,
 * so the lines run from general to specific, and flags decide which of them appear.
 */
#include "population/PopReportIndividuals.h"

#include "platform/base/Settings.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "population/Pop.h"
#include "population/PopMetrics.h"

namespace {
// Read at each call and not cached here, so callers need not refresh anything; nDefault is passed
// for a setting that is not stored.
int Preference(LPCTSTR name, int nDefault)
{
    return static_cast<int>(CProfile::Get().GetProfileInt("Preferences", name, nDefault));
}

// The metric numbers of the summary lines.
constexpr int METRIC_FOUNDER_EQUIVALENTS = 14, METRIC_FOUNDER_GENOME_EQUIVALENTS = 15, METRIC_EFFECTIVE_ANCESTORS = 16,
              METRIC_GENOME_UNIQUENESS = 17, METRIC_INBREEDING = 25, METRIC_COMPLETENESS_INDEX = 26,
              METRIC_ANCESTRAL_INBREEDING = 27;
}  // namespace

CString PopSummaryMetricName(int metric)
{
    // Any non-zero setting selects the metric's code; the default of 0 selects its lower-case
    // name.
    return Preference("PopUseSymbols", 0) ? GetPopMetricName(metric, PMN_CODE) : GetPopMetricName(metric, PMN_LOWER);
}

// Takes a fraction, not a percentage: 0.125 is formatted as 12.5 with a percent sign.
CString PopSummaryPercent(double fraction)
{
    return DoubleToStr(fraction * 100, -2) + "%";
}

// ---- CPopReport_Individuals -----------------------------------------------------------------

CPopReport_Individuals::CPopReport_Individuals() : CPopReport_List(FIXED_ROW_SIZE)
{
    m_strRowNoun = ExpandTerms("~Animal~");
    m_strRowNounPlural = ExpandTerms("~Animals~");
}

int CPopReport_Individuals::AddIndividualRow(int nPop)
{
    const int row = AllocRow();
    // Slot 0 of the row holds the rank, which FinishRows writes later; slot 1 holds the
    // individual. When no row could be allocated nothing is written and the caller gets -1, with
    // the error text already set by the list.
    if (row >= 0)
        reinterpret_cast<int*>(GetRow(row))[1] = nPop;
    return row;
}

int CPopReport_Individuals::CompareRowsByName(const CPop& pop, int a, int b) const
{
    // Ignores case and puts individuals without a name last. Equal names compare as 0, which
    // leaves their order to the sort.
    return CompareText(pop.GetName(GetRowIndividual(a)), pop.GetName(GetRowIndividual(b)), CT_NOCASE | CT_EMPTYLAST);
}

void CPopReport_Individuals::AppendSummaryLines(CStringArray& lines) const
{
    if (m_bShowChosen)
        lines.Add(FormatQuantity(0, m_strChosenFormat, m_strChosenFormatPlural, m_nChosen));
    // The analysed count is added only when it says something new: with 12 chosen of 12 analysed
    // just the first line appears, with 5 of 12 both do.
    if (m_bShowAnalysed && m_nChosen < m_nAnalysed)
        lines.Add(FormatQuantity(0, m_strAnalysedFormat, m_strAnalysedFormatPlural, m_nAnalysed));
}

// ---- CPopReport_Individuals_WithFounderAnalysis ---------------------------------------------

void CPopReport_Individuals_WithFounderAnalysis::TakeFounderAnalysis(CPopResponsivenessHandler& handler,
                                                                     const CPop& pop, const CPopReferenceGroups& groups,
                                                                     unsigned options, const CPopGeneDropParams& params,
                                                                     CPopFounderAnalysis& fa)
{
    // These three are requested whatever the caller's options say, because their results are
    // copied below for the summary lines.
    const unsigned summary = CPopFounderAnalysis::reqEffectiveFounders |
                             CPopFounderAnalysis::reqFounderGenomeEquivalents |
                             CPopFounderAnalysis::reqEffectiveAncestors;
    const CString text = fa.RunFounderAnalysis(handler, pop, groups, options | summary, params);
    // On failure the report takes over the text and returns before any copying, so its figures
    // stay as they were and must not be read as results.
    if (!text.IsEmpty()) {
        SetErrorText(text);
        return;
    }
    // The chosen and analysed counts come from the reference groups; the remaining figures come
    // from the finished analysis, so they can be copied only after it has succeeded.
    m_nChosen = groups.m_groups.m_nTotal;
    m_nAnalysed = groups.m_nMembers;
    m_spec = fa.m_spec;
    m_nFounders = fa.m_nRealFounders;
    m_nBaseBorn = fa.m_nPhantoms;
    m_nSourceDescendants = fa.m_nDescendants;
    m_nSourceFounders = fa.m_nRefFounders;
    m_fFounderEquivalents = fa.m_fEffectiveFounders;
    m_fFounderGenomeEquivalents = fa.m_fFounderGenomeEquivalents;
    m_fEffectiveAncestors = fa.m_fEffectiveAncestors;
}

void CPopReport_Individuals_WithFounderAnalysis::AppendSummaryLines(CStringArray& lines) const
{
    CPopReport_Individuals::AppendSummaryLines(lines);
    if (m_bShowFounders)
        lines.Add(FormatQuantity(0, m_strFoundersFormat, m_strFoundersFormatPlural, m_nFounders));
    if (m_bShowEquivalents) {
        // The same precision serves all three figures; 1 is the default.
        const int precision = Preference("InbreedingPrecision", 1);
        const struct {
            int metric;
            double value;
        } figures[] = {{METRIC_FOUNDER_EQUIVALENTS, m_fFounderEquivalents},
                       {METRIC_FOUNDER_GENOME_EQUIVALENTS, m_fFounderGenomeEquivalents},
                       {METRIC_EFFECTIVE_ANCESTORS, m_fEffectiveAncestors}};
        for (const auto& f : figures)
            lines.Add(PopSummaryMetricName(f.metric) + "=" + DoubleToStr(f.value, precision));
    }
}

// ---- CPopReport_KeyMetrics ------------------------------------------------------------------

CPopReport_KeyMetrics::CPopReport_KeyMetrics()
{
    // Switches off the founder count and the equivalents, so the inherited summary gives just the
    // chosen and analysed lines before the means.
    m_bShowFounders = false;
    m_bShowEquivalents = false;
}

void CPopReport_KeyMetrics::AppendSummaryLines(CStringArray& lines) const
{
    CPopReport_Individuals_WithFounderAnalysis::AppendSummaryLines(lines);
    // The means are held as fractions and turned into percentages on output; the array order is
    // the order of the lines.
    const struct {
        int metric;
        double value;
    } means[] = {{METRIC_INBREEDING, m_fMeanF},
                 {METRIC_ANCESTRAL_INBREEDING, m_fMeanFa},
                 {METRIC_COMPLETENESS_INDEX, m_fMeanPCI},
                 {METRIC_GENOME_UNIQUENESS, m_fMeanGU}};
    for (const auto& m : means)
        lines.Add("mean " + PopSummaryMetricName(m.metric) + "=" + PopSummaryPercent(m.value));
}
