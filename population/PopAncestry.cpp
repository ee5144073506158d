// Collecting individuals with their ancestry, and making analysis pedigrees of them. Map:
//   CollectAncestry         the ancestry walk (and descendants) of a start set
//   CPopAncestry, collectors   the walk into a list of its own, for the analyses' requests
//   CPopSparseIndex         population number -> analysis number
//   MakeAnalysisPedigree, FillAnalysisPedigree
#include "platform/base/Assert.h"

#include "population/Pop.h"
#include "population/PopResponsiveness.h"
#include "population/PopSparseIndex.h"
#include "population/PopText.h"

#include <algorithm>

namespace {

// An individual waiting to be expanded, with its generation. The ancestor phase enters the start
// individual at 1 and its parents at 2; the descendant phase enters the offspring at 1, as the
// start individual is collected already.
struct CLevelEntry {
    int m_nPop;
    int m_nLevel;
};

// The walk's work memory: the visited marks, each individual's place on the stack (0: not on
// it), the smallest level it was reached at from the current start individual, and the stack.
class CAncestryWalk {
public:
    CAncestryWalk(const CPop& pop, CPopResponsivenessHandler& handler) : m_pop(pop), m_handler(handler) {}

    // Must succeed before any other method is used. The arrays are indexed by population number,
    // which starts at 1, so they hold one slot more than the count.
    CString Allocate()
    {
        const size_t n1 = static_cast<size_t>(m_pop.GetCount()) + 1;
        if (!m_visited.Allocate(n1, true))
            return PopInsufficientMemory("P-EDO-1");
        if (!m_stackPos.Allocate(n1, true))
            return PopInsufficientMemory("P-EDO-2");
        if (!m_best.Allocate(n1))
            return PopInsufficientMemory("P-EDO-3");
        m_best.Fill(-1);
        // m_touched needs no growth: SetBest lists an individual once between two resets, so a
        // slot for each is enough.
        if (!m_stack.Allocate(STACK_STEP) || !m_touched.Allocate(n1))
            return PopInsufficientMemory("P-EDO-4");
        return CString();
    }

    // Starts a phase: every best level back to -1 (only those set since the last reset).
    void ResetBest()
    {
        for (size_t i = 0; i < m_nTouched; ++i)
            m_best[m_touched[i]] = -1;
        m_nTouched = 0;
    }
    void SetBest(int x, int level)
    {
        if (m_best[x] < 0)
            m_touched[m_nTouched++] = x;
        m_best[x] = level;
    }
    int GetBest(int x) const { return m_best[x]; }

    // Puts the individual on the stack at the level, or lowers the level of its entry there.
    CString Reach(int x, int level)
    {
        // The place is the index plus one, so that 0 can mean absent: the entry at m_stack[0] has
        // place 1. The level is taken as given; the caller has checked that it improves on the
        // best one.
        if (m_stackPos[x]) {
            m_stack[m_stackPos[x] - 1].m_nLevel = level;
        } else {
            if (m_nTop == m_stack.GetCount()) {
                CTrackedArray<CLevelEntry> bigger;
                if (!bigger.Allocate(m_stack.GetCount() + STACK_STEP))
                    return PopInsufficientMemory("P-EDO-5");
                std::copy(m_stack.Get(), m_stack.Get() + m_nTop, bigger.Get());
                m_stack.TakeFrom(bigger);
            }
            m_stack[m_nTop++] = {x, level};
            m_stackPos[x] = static_cast<int>(m_nTop);
        }
        SetBest(x, level);
        return CString();
    }

    // Pops the top entry, with the cancellation check every 1000 pops; FALSE when empty.
    bool Pop(CLevelEntry& e, CString& text)
    {
        // FALSE comes back for a cancelled run too, so a caller's loop must look at the text
        // afterwards to tell the two apart.
        if (!m_nTop)
            return false;
        if (m_nPops++ % 1000 == 0) {
            m_handler.CheckCancel(text);
            if (!text.IsEmpty())
                return false;
        }
        e = m_stack[--m_nTop];
        // Without this a later, shorter path would change the level of an entry that has left the
        // stack, and the individual would not be walked again.
        m_stackPos[e.m_nPop] = 0;
        return true;
    }

    // Appends an individual at its first visit; the internal error when more than the
    // population holds would be collected (a sound visited mark never lets it happen).
    CString Visit(int x, int* pOut, int& nCount, LPCTSTR code)
    {
        if (m_visited[x])
            return CString();
        m_visited[x] = 1;
        CString text;
        if (nCount >= m_pop.GetCount()) {
            FormatPopInternalError(text, "Ancestry collection overflow [%s].", code);
            return text;
        }
        pOut[nCount++] = x;
        return text;
    }

private:
    static constexpr size_t STACK_STEP = 2000;
    const CPop& m_pop;
    CPopResponsivenessHandler& m_handler;
    CTrackedArray<char> m_visited;
    CTrackedArray<int> m_stackPos;
    CTrackedArray<int> m_best;
    CTrackedArray<CLevelEntry> m_stack;
    size_t m_nTop = 0;
    long long m_nPops = 0;
    CTrackedArray<int> m_touched;  // the individuals whose best level is set
    size_t m_nTouched = 0;
};

}  // namespace

// Walks each start individual in two phases, ancestors and then descendants, depth first over one
// stack. The visited marks last for the whole call, so pOut gets each individual once, in order of
// first visit, while the best levels hold for one phase only. pOut must have room for GetCount()
// numbers. On an error or a cancel the text is not empty and the list may be incomplete.
CString CPop::CollectAncestry(CPopResponsivenessHandler& handler, const CPopNumberChunks& start,
                              const CPopGens& ancestors, const CPopGens& descendants, int* pOut, int& nCount) const
{
    nCount = 0;
    CAncestryWalk walk(*this, handler);
    CString text = walk.Allocate();
    if (!text.IsEmpty())
        return text;
    handler.Begin("Building ancestry...", start.m_nTotal);
    // LA is the last level listed, with the start individual at level 1, and -1 is no limit. For
    // m_n = 2 the start and its parents are taken; with m_bAboveStart LA becomes 3 and the
    // grandparents come too. An m_n of 0 stays 0 and gives the start individual alone.
    int LA = ancestors.m_nKind == CPopGens::kindSpecific ? ancestors.m_n : -1;
    if (LA > 0 && ancestors.m_bAboveStart)
        LA = ancestors.m_n + 1;
    // Offspring are at level 1 here, so an LD of 2 takes offspring and their offspring; 0 leaves
    // the descendant phase out.
    const int LD = descendants.m_nKind == CPopGens::kindSpecific ? descendants.m_n
                   : descendants.m_nKind == CPopGens::kindAll    ? -1
                                                                 : 0;
    // Without a limit on the generations, an individual whose parents were walked once has its
    // whole ancestry collected: a later start individual passes over it, so that a start set of
    // a whole population is walked in time linear in its size.
    CTrackedArray<char> walked;
    if (LA < 0 && !walked.Allocate(static_cast<size_t>(GetCount()) + 1, true))
        return PopInsufficientMemory("P-EDO-8");
    CPopStartSetIterator it(start);
    int s;
    CLevelEntry e;
    while (it.Next(s)) {
        handler.StepBy(1);
        if (s < 1 || s > GetCount())
            continue;
        walk.ResetBest();
        if (!(LA < 0 && walked[s]) && !(text = walk.Reach(s, 1)).IsEmpty())
            return text;
        // Level 0 is below any level a path can give, so the start individual is not pushed again
        // from its own walk.
        walk.SetBest(s, 0);
        while (walk.Pop(e, text)) {
            if (!(text = walk.Visit(e.m_nPop, pOut, nCount, "P-EDO-6")).IsEmpty())
                return text;
            if (LA >= 0 && e.m_nLevel >= LA)
                continue;
            if (LA < 0) {
                if (walked[e.m_nPop])
                    continue;
                walked[e.m_nPop] = 1;
            }
            const CIndi* x = GetIndi(e.m_nPop);
            for (const int parent : {x->m_nSire, x->m_nDam}) {
                const int level = e.m_nLevel + 1;
                // A parent is taken again only over a shorter path, which a generation limit
                // needs. With LA = 3, an ancestor first met at level 3 is not expanded; met again
                // at level 2, it is pushed once more and its parents enter at level 3.
                if (parent && (walk.GetBest(parent) < 0 || walk.GetBest(parent) > level) && !(LA < 0 && walked[parent]))
                    if (!(text = walk.Reach(parent, level)).IsEmpty())
                        return text;
            }
        }
        if (!text.IsEmpty())
            return text;
        if (LD == 0)
            continue;
        walk.ResetBest();
        const CIndi* pStart = GetIndi(s);
        if (pStart->IsAnimal())
            for (int c = 0; c < pStart->m_nOffspring; ++c)
                if (!(text = walk.Reach(pStart->m_pOffspring[c], 1)).IsEmpty())
                    return text;
        while (walk.Pop(e, text)) {
            // No walked mark shortens this phase: every start individual walks its descendants
            // anew, and Visit drops those already listed.
            if (!(text = walk.Visit(e.m_nPop, pOut, nCount, "P-EDO-7")).IsEmpty())
                return text;
            const CIndi* x = GetIndi(e.m_nPop);
            if ((LD >= 0 && e.m_nLevel >= LD) || !x->IsAnimal())
                continue;
            const int level = e.m_nLevel + 1;
            for (int c = 0; c < x->m_nOffspring; ++c) {
                const int child = x->m_pOffspring[c];
                if (walk.GetBest(child) < 0 || walk.GetBest(child) > level)
                    if (!(text = walk.Reach(child, level)).IsEmpty())
                        return text;
            }
        }
        if (!text.IsEmpty())
            return text;
    }
    handler.CheckCancel(text);
    return text;
}

CString CPop::CollectAncestryOfList(CPopResponsivenessHandler& handler, const int* pList, int nCount,
                                    const CPopGens& ancestors, const CPopGens& descendants, int* pOut,
                                    int& nCollected) const
{
    CPopNumberChunks start;
    start.Add(pList, nCount);
    return CollectAncestry(handler, start, ancestors, descendants, pOut, nCollected);
}

CString CPopAncestry::Build(CPopResponsivenessHandler& handler, const CPop& pop, const CPopNumberChunks& start,
                            const CPopGens& ancestors, const CPopGens& descendants)
{
    m_nCount = 0;
    if (!m_list.Allocate(static_cast<size_t>(std::max(pop.GetCount(), 1))))
        return PopInsufficientMemory("EP-1");
    CString text = pop.CollectAncestry(handler, start, ancestors, descendants, m_list.Get(), m_nCount);
    if (!text.IsEmpty())
        return text;
    CTrackedArray<int> fitted;
    // Only now is the size known. When the smaller block can't be had, the list stays in the large
    // one and the build still succeeds.
    if (fitted.Allocate(static_cast<size_t>(std::max(m_nCount, 1)))) {
        std::copy(m_list.Get(), m_list.Get() + m_nCount, fitted.Get());
        m_list.TakeFrom(fitted);
    }
    return text;
}

CString CollectIndividualsAncestry(CPopResponsivenessHandler& handler, const CPop& pop, const int* pList, int nCount,
                                   const CPopGens& ancestors, CPopAncestry& out)
{
    CPopNumberChunks start;
    start.Add(pList, nCount);
    CPopGens none;
    none.m_nKind = CPopGens::kindNone;
    return out.Build(handler, pop, start, ancestors, none);
}

// Sires and dams go into one start set, so an ancestor they share is listed once. Sorting puts
// parents before offspring, as population numbers run in that order.
CString CollectPairingAncestry(CPopResponsivenessHandler& handler, const CPop& pop, const int* pSires, int nSires,
                               const int* pDams, int nDams, const CPopGens& ancestors, CPopAncestry& out)
{
    CPopNumberChunks start;
    start.Add(pSires, nSires);
    start.Add(pDams, nDams);
    CPopGens none;
    none.m_nKind = CPopGens::kindNone;
    CString text = out.Build(handler, pop, start, ancestors, none);
    if (text.IsEmpty())
        out.SortList();
    return text;
}

void CPopAncestry::SortList()
{
    std::sort(m_list.Get(), m_list.Get() + m_nCount);
}

// ---- CPopSparseIndex ----------------------------------------------------------------------

bool CPopSparseIndex::Allocate(int nLargest)
{
    m_nLargest = nLargest < 0 ? 0 : nLargest;
    m_nNext = 0;
    // -1 marks an index without numbers. The table gets no values here; Add fills the slots around
    // the numbers it takes.
    m_nLow = m_nHigh = m_nFirstSet = m_nLastSet = -1;
    return m_entries.Allocate(static_cast<size_t>(m_nLargest) + 1);
}

void CPopSparseIndex::SetUnheld(int from, int to)
{
    for (int k = from; k <= to; ++k)
        m_entries[k] = -1;
}

// Gives numbers 0, 1, 2 ... in order of adding; a number may be added once. m_nLow to m_nHigh
// spans the numbers held, m_nFirstSet to m_nLastSet the slots with a value, which must stay one
// unbroken range because Get reads any slot in it. Were WINDOW 100, a first number 500 would fill
// 400 to 600, and 650 after it 601 to 750.
int CPopSparseIndex::Add(int number)
{
    PV_ASSERT(number >= 0 && number <= m_nLargest && Get(number) < 0);
    if (m_nLow < 0) {
        m_nFirstSet = std::max(number - WINDOW, 0);
        m_nLastSet = std::min(number + WINDOW, m_nLargest);
        SetUnheld(m_nFirstSet, m_nLastSet);
        m_nLow = m_nHigh = number;
    } else if (number < m_nLow) {
        if (number < m_nFirstSet) {
            const int from = std::max(number - WINDOW, 0);
            SetUnheld(from, m_nFirstSet - 1);
            m_nFirstSet = from;
        }
        m_nLow = number;
    } else if (number > m_nHigh) {
        if (number > m_nLastSet) {
            const int to = std::min(number + WINDOW, m_nLargest);
            SetUnheld(m_nLastSet + 1, to);
            m_nLastSet = to;
        }
        m_nHigh = number;
    }
    m_entries[number] = m_nNext;
    return m_nNext++;
}

int CPopSparseIndex::Get(int number) const
{
    if (m_nFirstSet < 0 || number < m_nFirstSet || number > m_nLastSet)
        return -1;
    return m_entries[number];
}

CString CPopSparseIndex::Translate(CPopResponsivenessHandler& handler, CPopParentPair* pPairs, int nCount) const
{
    CString text;
    for (int k = 1; k <= nCount; ++k) {
        if ((k - 1) % 10000 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        // 0 stays 0 for an unknown parent; a parent the index does not hold becomes -1.
        if (pPairs[k].m_sire)
            pPairs[k].m_sire = Get(pPairs[k].m_sire);
        if (pPairs[k].m_dam)
            pPairs[k].m_dam = Get(pPairs[k].m_dam);
    }
    return text;
}

// ---- Analysis pedigrees -------------------------------------------------------------------

CString CPop::MakeAnalysisPedigree(CPopResponsivenessHandler& handler, CPopParentPair* pPedigree,
                                   CPopNumberPair* pSortedPairs, const CPopPedigreeSpec& spec, const int* pMembers,
                                   const int* pSires, const int* pDams) const
{
    if (spec.m_nTotal <= 0)
        return CString();
    const int n = spec.m_nMembers;
    pSortedPairs[0] = {0, 0};
    // The pair keeps the member's place in pMembers. For members 30, 10, 20 the sorted pairs are
    // {0,0}, {10,1}, {20,2}, {30,0}, so analysis number 3 leads back to place 0.
    for (int k = 0; k < n; ++k)
        pSortedPairs[k + 1] = {pMembers[k], k};
    std::sort(pSortedPairs + 1, pSortedPairs + n + 1,
              [](const CPopNumberPair& a, const CPopNumberPair& b) { return a.m_nKey < b.m_nKey; });
    CTrackedArray<int> sorted;
    if (!sorted.Allocate(static_cast<size_t>(std::max(n, 1))))
        return PopInsufficientMemory("P-PMG-1");
    for (int k = 0; k < n; ++k)
        sorted[k] = pSortedPairs[k + 1].m_nKey;
    return FillAnalysisPedigree(handler, pPedigree, spec, sorted.Get(), pSires, pDams);
}

// Rows 1 to n are the members in the order given, then one row for each pairing, and N must be
// their sum, as rows up to N are translated. Parents are population numbers until the last step.
CString CPop::FillAnalysisPedigree(CPopResponsivenessHandler& handler, CPopParentPair* pPedigree,
                                   const CPopPedigreeSpec& spec, const int* pMembers, const int* pSires,
                                   const int* pDams) const
{
    const int N = spec.m_nTotal;
    if (N <= 0)
        return CString();
    const int n = spec.m_nMembers;
    CTrackedArray<char> member;
    if (!member.Allocate(static_cast<size_t>(GetCount()) + 1, true))
        return PopInsufficientMemory("P-PGSM-1");
    for (int k = 0; k < n; ++k)
        member[pMembers[k]] = 1;
    CString text;
    pPedigree[0] = CPopParentPair();
    for (int k = 1; k <= n; ++k) {
        if ((k - 1) % 1000 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        const CIndi* x = GetIndi(pMembers[k - 1]);
        int s = x->m_nSire, d = x->m_nDam;
        if (spec.m_bStrict) {
            // Strict drops both parents when one is outside the members: with sire 12 a member and
            // dam 40 not, the row is {0, 0}, otherwise {12, 0}.
            if ((s && !member[s]) || (d && !member[d]))
                s = d = 0;
        } else {
            if (s && !member[s])
                s = 0;
            if (d && !member[d])
                d = 0;
        }
        pPedigree[k] = {s, d};
    }
    // The sire runs fastest: with n = 10 and 3 sires, i = 2 and j = 1 give row 16. These parents
    // are not tested, so they must be among the members, or Translate turns them into -1.
    for (int j = 0; j < spec.m_nDams; ++j)
        for (int i = 0; i < spec.m_nSires; ++i)
            pPedigree[n + 1 + i + j * spec.m_nSires] = {pSires[i], pDams[j]};
    CPopSparseIndex index;
    if (!index.Allocate(GetCount()))
        return PopInsufficientMemory("R-I-1");
    // 0 takes analysis number 0, so that the k-th member gets number k, the same as its row.
    index.Add(0);
    for (int k = 0; k < n; ++k) {
        if (k % 1000 == 0) {
            handler.CheckCancel(text);
            if (!text.IsEmpty())
                return text;
        }
        index.Add(pMembers[k]);
    }
    return index.Translate(handler, pPedigree, N);
}
