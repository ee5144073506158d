/*
 * Builds the kinship sums of a chosen set from a relationship matrix and derives gene diversity
 * from them. ComputeKinship must run first: it marks the rows to keep, fills the matrix, then adds
 * up half of each relationship per member. The other methods read what it left behind: the member
 * sums, their total and the matrix. The offspring methods answer what-if questions from parents'
 * relationship sums, which are cached per parent, without computing the matrix again.
 */
#include "population/PopKinship.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cstring>

CString CPopKinship::ComputeKinship(CPopResponsivenessHandler& handler, int n, const int* pSet,
                                    const CPopPedigreeSpec& layout, const CPopParentPair* pPairs, CPopNumberList extra1,
                                    CPopNumberList extra2)
{
    m_bComputed = false;
    // The cached parent sums belong to the previous set and matrix, so they must go before either
    // changes.
    m_rowSums.Release();
    m_n = n < 0 ? 0 : n;
    if (!m_set.Allocate(static_cast<size_t>(m_n)))
        return PopInsufficientMemory("PKD-S-1");
    if (m_n)
        memcpy(m_set.Get(), pSet, sizeof(int) * static_cast<size_t>(m_n));

    const int N = layout.m_nTotal;
    if (!m_matrix.Allocate(N))
        return PopInsufficientMemory("PKD-S-3");
    // Rows have to be marked before the matrix is computed, since the sums below read them from it
    // afterwards.
    for (int i = 0; i < m_n; ++i)
        m_matrix.Keep(pSet[i]);
    for (const CPopNumberList& extra : {extra1, extra2})
        for (int i = 0; i < extra.m_nCount; ++i)
            m_matrix.Keep(extra.m_pList[i]);
    CString text = m_matrix.ComputeCompressedRelationshipMatrix(handler, pPairs, N);
    if (!text.IsEmpty())
        return text;

    CTrackedArray<double> sums;
    if (!sums.Allocate(static_cast<size_t>(m_n), true))
        return PopInsufficientMemory("PKD-S-4");
    // Each pair once, read along the row of the lower number: the members in number order,
    // each with its place in the set.
    struct CMember {
        int number, place;
    };
    CTrackedArray<CMember> order;
    if (!order.Allocate(static_cast<size_t>(m_n)))
        return PopInsufficientMemory("PKD-S-2");
    for (int i = 0; i < m_n; ++i)
        order[i] = {pSet[i], i};
    std::sort(order.Get(), order.Get() + m_n, [](const CMember& a, const CMember& b) { return a.number < b.number; });
    for (int a = 0; a < m_n; ++a) {
        if (PopCancelledAt(handler, a, 10000, text))
            return text;
        const int x = order[a].number;
        const float* row = m_matrix.GetRowCells(x);
        if (!row)
            continue;  // the matrix failed: its cells read 0
        // Cells are addressed by their distance from the row's own position, so the row's first
        // cell is the member with itself.
        const int px = m_matrix.GetPos(x);
        double& sx = sums[order[a].place];
        // Kinship is half the relationship: a non-inbred member has 1 here and adds 0.5 for
        // itself.
        sx += 0.5 * row[0];
        for (int b = a + 1; b < m_n; ++b) {
            const double half = 0.5 * row[m_matrix.GetPos(order[b].number) - px];
            sx += half;
            sums[order[b].place] += half;
        }
    }
    handler.CheckCancel(text);
    if (!text.IsEmpty())
        return text;
    // The sums are handed over only after a full pass, so a cancelled run ends with m_bComputed
    // still false.
    m_sums.TakeFrom(sums);
    m_fTotal = 0;
    for (int i = 0; i < m_n; ++i)
        m_fTotal += m_sums[i];
    m_bComputed = true;
    return CString();
}

// Two unrelated, non-inbred members have sums of 0.5 each: the total is 0.25 + 0.25 = 0.5, and the
// result 1 - 0.5 / 2 = 0.75.
double CPopKinship::GetGeneDiversity() const
{
    if (m_n <= 0 || m_sums.IsEmpty())
        return 0;
    double total = 0;
    for (int i = 0; i < m_n; ++i)
        total += m_sums[i] / m_n;
    return 1 - total / m_n;
}

double CPopKinship::GetRelationshipSum(int p)
{
    // Each parent's sum is formed once: the rankings ask for it with every mate.
    if (m_rowSums.IsEmpty()) {
        // Without memory for the cache the sum is still right, only formed anew at each call.
        if (!m_rowSums.Allocate(static_cast<size_t>(m_matrix.GetDimension()) + 1))
            return SumRelationships(p);
        m_rowSums.Fill(-1);
    }
    double& sum = m_rowSums[static_cast<size_t>(p)];
    // Relationships are not negative, so -1 can't be mistaken for a finished sum.
    if (sum < 0)
        sum = SumRelationships(p);
    return sum;
}

double CPopKinship::SumRelationships(int p)
{
    double sum = 0;
    for (int i = 0; i < m_n; ++i) {
        const int c = m_set[i];
        // The lower number goes first because a row runs from its own individual to higher
        // numbers.
        sum += static_cast<double>(m_matrix.Get(std::min(p, c), std::max(p, c)));
    }
    return sum;
}

double CPopKinship::SumParentRelationships(int s, int d)
{
    return GetRelationshipSum(s) + GetRelationshipSum(d);
}

double CPopKinship::GetOffspringMeanKinship(int s, int d, double x)
{
    // The offspring's inbreeding is its parents' kinship. With x = 1 and the two unrelated
    // founders of a set of two as parents, self is 0.5, the parents' sums are 1 + 1, and the
    // result is (0.5 + 0.5) / 3 = 0.333.
    const double self = m_matrix.HasFailed() ? 0.5 * x : x * (1 + m_matrix.GetKinship(s, d)) / 2;
    return (self + SumParentRelationships(s, d) / 4) / (m_n + x);
}

double CPopKinship::GetGeneDiversityWithOffspring(int s, int d, double x)
{
    // The offspring's kinship with each member is a quarter of its parents' relationships
    // with it, added to the member's own sum; one pass over the set serves both terms.
    const double parents = SumParentRelationships(s, d);
    const double self = m_matrix.HasFailed() ? 0.5 * x : x * (1 + m_matrix.GetKinship(s, d)) / 2;
    const double mko = (self + parents / 4) / (m_n + x);
    // The first term is the offspring's own mean kinship, the second the old members' sums, each
    // raised by its kinship with the offspring. For the same two founders and x = 1: 1 - (0.333 +
    // (1 + 0.5) / 3) / 3 = 0.722.
    return 1 - (x * mko + (m_fTotal + x * parents / 4) / (m_n + x)) / (m_n + x);
}
