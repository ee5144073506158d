/*
 * Fills the key metrics report for the chosen individuals: inbreeding, genome uniqueness, sibling
 * counts and pedigree completeness, with the means of four of them. Prepare first collects the
 * chosen with their ancestors, numbers them 1..N as an analysis pedigree and runs the founder
 * analysis. ComputeKeyMetrics then computes over that pedigree and adds a row per chosen
 * individual. Population numbers and analysis numbers are both in use, and m_chosen and m_map lead
 * from one to the other. A failure or a cancellation reaches the report as its error text.
 */
#include "population/PopKeyMetrics.h"

#include "platform/base/Settings.h"

#include "population/PopCompleteness.h"
#include "population/PopInbreeding.h"
#include "population/PopReportIndividuals.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>

void CPopIndividualsPreparation::Prepare(CPopResponsivenessHandler& handler, const CPop& pop,
                                         const CPopIndividualsRequest& request, unsigned founderOptions,
                                         CPopReport_Individuals_WithFounderAnalysis& report)
{
    // The ancestry comes first because its count sizes every array of the pedigree. Failures go
    // into the report, so the caller has to test HasError afterwards.
    CString text =
        CollectIndividualsAncestry(handler, pop, request.m_pChosen, request.m_nChosen, request.m_ancestors, m_ancestry);
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }
    const int n = m_ancestry.GetCount();
    m_layout.Init(n, 0, 0);
    // Individuals are numbered from 1 and slot 0 is kept, hence n + 1 entries. The chosen list has
    // room for at least one entry, even when nothing was chosen.
    if (!m_pedigree.Allocate(static_cast<size_t>(n) + 1) || !m_sorted.Allocate(static_cast<size_t>(n) + 1) ||
        !m_map.Allocate(static_cast<size_t>(n) + 1) ||
        !m_chosen.Allocate(static_cast<size_t>(std::max(request.m_nChosen, 1)))) {
        report.SetErrorText(PopInsufficientMemory("EP-2"));
        return;
    }
    text = pop.MakeAnalysisPedigree(handler, m_pedigree.Get(), m_sorted.Get(), m_layout, m_ancestry.GetList(), nullptr,
                                    nullptr);
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }
    // m_map turns an analysis number back into the population number.
    for (int k = 0; k <= n; ++k)
        m_map[k] = m_sorted[k].m_nKey;
    // The chosen individuals' analysis numbers: the sorted pairs hold the population numbers
    // in analysis order.
    for (int i = 0; i < request.m_nChosen; ++i) {
        const CPopNumberPair* first = m_sorted.Get() + 1;
        // With population numbers 4, 9 and 15 at places 1 to 3, a chosen 9 is found at offset 1
        // and gets analysis number 2. The search relies on the pairs being in ascending order and
        // on the ancestry holding every chosen individual.
        const CPopNumberPair* p = std::lower_bound(first, first + n, request.m_pChosen[i],
                                                   [](const CPopNumberPair& a, int v) { return a.m_nKey < v; });
        m_chosen[i] = static_cast<int>(p - first) + 1;
    }
    // The chosen form a single reference group, while the members are the whole ancestry.
    CPopReferenceGroups groups;
    groups.m_groups.Add(request.m_pChosen, request.m_nChosen);
    groups.m_pMembers = m_ancestry.GetList();
    groups.m_nMembers = n;
    report.TakeFounderAnalysis(handler, pop, groups, founderOptions, request.m_geneDrop, m_founders);
}

void ComputeKeyMetrics(CPopReport_KeyMetrics& report, CPopResponsivenessHandler& handler, const CPop& pop,
                       const CPopIndividualsRequest& request, int K)
{
    if (report.HasError())
        return;
    CPopIndividualsPreparation prep;
    // The two options ask for the results the row loop reads: m_genomeUniqueness and the
    // m_popIndex map that leads to it.
    prep.Prepare(handler, pop, request, CPopFounderAnalysis::reqGenomeUniqueness | CPopFounderAnalysis::reqPopIndexMap,
                 report);
    if (report.HasError())
        return;
    const int N = prep.m_layout.m_nTotal;
    const CPopParentPair* pairs = prep.m_pedigree.Get();
    CTrackedArray<double> F, Fa;
    if (!F.Allocate(static_cast<size_t>(N) + 1)) {
        report.SetErrorText(PopInsufficientMemory("R-KM-S-1"));
        return;
    }
    // The text carries the first failure through the steps below, each of which runs only while it
    // is empty. F has to be complete before the ancestral coefficients, which are computed from
    // it.
    CString text = ComputeInbreeding(handler, pairs, N, F.Get());
    if (text.IsEmpty() && !Fa.Allocate(static_cast<size_t>(N) + 1))
        text = PopInsufficientMemory("R-KM-S-2");
    if (text.IsEmpty())
        text = ComputeAncestralInbreeding(handler, pairs, N, F.Get(), Fa.Get());
    CPopPedigreeCompleteness completeness;
    if (text.IsEmpty()) {
        CPopAnalysedSet set;
        // Completeness is asked for the chosen individuals only, given by their analysis numbers.
        set.SelectList(request.m_nChosen, prep.m_chosen.Get());
        text = completeness.ComputePedigreeCompleteness(handler, K, set, prep.m_layout, pairs, prep.m_map.Get());
    }
    if (!text.IsEmpty()) {
        report.SetErrorText(text);
        return;
    }

    // The columns, their groups and the orders offered; ranked by inbreeding, highest first.
    using R = CPopReport_KeyMetrics;
    const int colF = report.AddColumn(R::colF, R::kindFloat), colAF = report.AddColumn(R::colAF, R::kindFloat),
              colGU = report.AddColumn(R::colGU, R::kindFloat), colFull = report.AddColumn(R::colFullSibs, R::kindInt),
              colLitter = report.AddColumn(R::colLitterSibs, R::kindInt),
              colHalf = report.AddColumn(R::colHalfSibs, R::kindInt),
              colSire = report.AddColumn(R::colSireSibs, R::kindInt),
              colDam = report.AddColumn(R::colDamSibs, R::kindInt),
              colAll = report.AddColumn(R::colAllSibs, R::kindInt),
              colFullGens = report.AddColumn(R::colFullGens, R::kindInt),
              colMaxGens = report.AddColumn(R::colMaxGens, R::kindInt),
              colECG = report.AddColumn(R::colECG, R::kindFloat), colPC = report.AddColumn(R::colPC, R::kindFloat),
              colPCI = report.AddColumn(R::colPCI, R::kindFloat);
    constexpr int GROUP_VISIBLE = 0x2, FIRST_GROUP = 24, LAST_GROUP = 28, FIRST_SORT_KEY = 26, LAST_SORT_KEY = 39;
    for (int g = FIRST_GROUP; g <= LAST_GROUP; ++g)
        report.AddColumnGroup(g, g - FIRST_GROUP, GROUP_VISIBLE);
    // Keys 26 to 39 take positions 0 to 13, as many as the fourteen columns added above.
    for (int k = FIRST_SORT_KEY; k <= LAST_SORT_KEY; ++k)
        report.AddSortKey(k, k - FIRST_SORT_KEY);
    report.BeginRanking(FIRST_SORT_KEY, R::colF, false, 0);

    const int founderDefault =
        static_cast<int>(CProfile::Get().GetProfileInt("Preferences", "PopFounderGUDefault", 100));
    const int immigrantDefault =
        static_cast<int>(CProfile::Get().GetProfileInt("Preferences", "PopImmigrantGUDefault", 100));
    const CPopFounderAnalysis& fa = prep.m_founders;
    double sumF = 0, sumFa = 0, sumGU = 0, sumPCI = 0;
    handler.Begin("Assembling results...", request.m_nChosen);
    for (int i = 0; i < request.m_nChosen; ++i) {
        // Cancellation is polled at the first individual and then at every thousandth.
        if (i % 1000 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty()) {
                report.SetErrorText(text);
                return;
            }
        }
        handler.StepBy(1);
        // nPop addresses the population and the report row, k the arrays computed over the
        // analysis pedigree. Mixing them up would read another individual's values.
        const int nPop = request.m_pChosen[i];
        const int k = prep.m_chosen[i];
        const CPop::CIndi* indi = pop.GetIndi(nPop);
        const int row = report.AddIndividualRow(nPop);
        if (row < 0)
            return;
        // Genome uniqueness: the gene drop's where it reached the individual, else its own
        // percentage, else the default for parents or for the others.
        double gu;
        // A missing index map or a 0 in it means the founder analysis has no number for this
        // individual; the position becomes -1 and the percentages below are used.
        const int faNumber = fa.m_popIndex.IsEmpty() ? 0 : fa.m_popIndex[nPop];
        const int position = faNumber ? fa.GetReferenceDescendantPosition(fa.m_referencePos[faNumber]) : -1;
        if (position >= 0 && !fa.m_genomeUniqueness.IsEmpty()) {
            gu = fa.m_genomeUniqueness[position];
        } else {
            int percent = indi->m_nFlags & CPop::IndiHasFounderGU                 ? indi->m_nFounderGU
                          : indi->m_nFlags & (CPop::IndiIsSire | CPop::IndiIsDam) ? founderDefault
                                                                                  : immigrantDefault;
            // Percentages outside 0 to 100 are pulled to the nearer end: 35 gives 0.35 and 120
            // gives 1.0.
            gu = std::clamp(percent, 0, 100) / 100.0;
        }
        report.SetRowValue(row, colF, static_cast<float>(F[k]));
        report.SetRowValue(row, colAF, static_cast<float>(Fa[k]));
        report.SetRowValue(row, colGU, static_cast<float>(gu));
        // The sums are kept apart from the rows, so the means cover all chosen individuals
        // whatever PruneRows does to the rows.
        sumF += F[k];
        sumFa += Fa[k];
        sumGU += gu;

        // Siblings: the offspring lists of the sire and the dam merged (both ascending).
        int full = 0, litter = 0, half = 0, sireSibs = 0, damSibs = 0, all = 0;
        const CPop::CIndi* sire = pop.GetIndi(indi->m_nSire);
        const CPop::CIndi* dam = pop.GetIndi(indi->m_nDam);
        const int ns = sire ? sire->m_nOffspring : 0, nd = dam ? dam->m_nOffspring : 0;
        // For individual 8 with sire's offspring 3, 8, 12 and dam's 8, 12, 20: 3 is a half sib by
        // the sire, 8 is skipped, 12 is a full sib and 20 a half sib by the dam. That gives full
        // 1, half 2, sire 2, dam 2, all 3. A parent that is not found counts as an empty list.
        for (int a = 0, b = 0; a < ns || b < nd;) {
            // A list that has run out yields the largest int, so the other list's next number is
            // the smaller one.
            const int x = a < ns ? sire->m_pOffspring[a] : 0x7FFFFFFF;
            const int y = b < nd ? dam->m_pOffspring[b] : 0x7FFFFFFF;
            const int sib = std::min(x, y);
            // Both lists advance when they hold the same number. This comes before the individual
            // itself is skipped, as the loop would otherwise stop moving there.
            a += x == sib;
            b += y == sib;
            if (sib == nPop)
                continue;
            ++all;
            if (x == y) {
                ++full;
                ++sireSibs;
                ++damSibs;
                const int date = pop.GetIndi(sib)->m_nDate;
                // Litter mates are counted among full sibs only, and a date of 0 does not match,
                // so two undated sibs are not taken for one litter.
                litter += date && date == indi->m_nDate;
            } else {
                ++half;
                ++(x == sib ? sireSibs : damSibs);
            }
        }
        report.SetRowInteger(row, colFull, full);
        report.SetRowInteger(row, colLitter, litter);
        report.SetRowInteger(row, colHalf, half);
        report.SetRowInteger(row, colSire, sireSibs);
        report.SetRowInteger(row, colDam, damSibs);
        report.SetRowInteger(row, colAll, all);
        report.SetRowInteger(row, colFullGens, completeness.GetCompleteGenerations(k));
        report.SetRowInteger(row, colMaxGens, completeness.GetMaxGenerations(k));
        report.SetRowValue(row, colECG, static_cast<float>(completeness.GetEquivalentGenerations(k)));
        report.SetRowValue(row, colPC, static_cast<float>(completeness.GetCompleteness(k)));
        report.SetRowValue(row, colPCI, static_cast<float>(completeness.GetIndex(k)));
        sumPCI += completeness.GetIndex(k);
        report.PruneRows(pop);
        if (report.HasError())
            return;
    }
    // With nobody chosen the divisor is 1, which makes the means 0 instead of dividing by zero.
    const double divisor = request.m_nChosen < 2 ? 1 : request.m_nChosen;
    report.m_fMeanGU = sumGU / divisor;
    report.m_fMeanF = sumF / divisor;
    report.m_fMeanFa = sumFa / divisor;
    report.m_fMeanPCI = sumPCI / divisor;
    report.FinishRows(pop);
    report.SetNoResultsText();
}
