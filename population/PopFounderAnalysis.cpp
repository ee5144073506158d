// The founder analysis. Map:
//   RunFounderAnalysis, Prepare   the working pedigree with phantom parents, founders,
//                                 reference lists
//   RunGeneDrop                   gene drop, several drops side by side
//   ComputeExpectedContributions, ComputeEffectiveFounders, ComputeFounderGenomeEquivalents
//   ComputeEffectiveAncestors, BuildPopIndexMap
#include "population/PopFounderAnalysis.h"

#include "foundation/CharTables.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int NextRandomBit(CPopRandomBits& state)
{
    return state.Next();
}

CString CPopFounderAnalysis::RunFounderAnalysis(CPopResponsivenessHandler& handler, const CPop& pop,
                                                const CPopReferenceGroups& groups, unsigned request,
                                                const CPopGeneDropParams& params)
{
    CString text = Prepare(handler, pop, groups);
    if (!text.IsEmpty())
        return text;
    // Effective founders need the expected contributions; founder genome equivalents need
    // them and the alleles retained.
    for (unsigned before = 0; before != request;) {
        before = request;
        if (request & reqEffectiveFounders)
            request |= reqExpectedContributions;
        if (request & reqFounderGenomeEquivalents)
            request |= reqExpectedContributions | reqAllelesRetained;
    }
    m_nRequest = request;
    if (request & reqGeneDrop)
        text = RunGeneDrop(handler, params.m_nDrops, params.m_nThreshold);
    if (text.IsEmpty() && (request & reqExpectedContributions))
        text = ComputeExpectedContributions(handler);
    if (text.IsEmpty() && (request & reqEffectiveFounders))
        text = ComputeEffectiveFounders(handler);
    if (text.IsEmpty() && (request & reqFounderGenomeEquivalents))
        text = ComputeFounderGenomeEquivalents(handler);
    if (text.IsEmpty() && (request & (reqEffectiveAncestors | reqEffectiveAncestorList)))
        text = ComputeEffectiveAncestors(handler, pop, 0.001);
    if (text.IsEmpty() && (request & reqPopIndexMap))
        text = BuildPopIndexMap(pop);
    if (!text.IsEmpty())
        return text;
    handler.CheckCancel(text);
    return text;
}

CString CPopFounderAnalysis::Prepare(CPopResponsivenessHandler& handler, const CPop& pop,
                                     const CPopReferenceGroups& groups)
{
    CString text;
    const int N = groups.m_nMembers;
    if (N < 1) {
        FormatPopText(text, "No ~animals~ specified for analysis.");
        return text;
    }
    m_spec.Init(N, 0, 0);
    // Room for one phantom parent per member.
    const long long size = 2LL * N + 1;
    if (size > 0x7FFFFFFF)
        return PopInsufficientMemory("PFA-S-1");
    if (!m_identities.Allocate(static_cast<size_t>(size)))
        return PopInsufficientMemory("PFA-S-2");
    if (!m_parents.Allocate(static_cast<size_t>(size)))
        return PopInsufficientMemory("PFA-S-3");
    text = pop.MakeAnalysisPedigree(handler, m_parents.Get(), m_identities.Get(), m_spec, groups.m_pMembers, nullptr,
                                    nullptr);
    if (!text.IsEmpty())
        return text;

    // Half-known parentage: a member with one known parent gets a phantom for the other,
    // numbered just below it.
    {
        CTrackedArray<int> w;
        if (!w.Allocate(static_cast<size_t>(N) + 1))
            return PopInsufficientMemory("PFA-S-4");
        w[0] = 0;
        for (int k = 1; k <= N; ++k) {
            const CPopParentPair p = m_parents[k];
            w[k] = w[k - 1] + ((p.m_sire != 0) != (p.m_dam != 0) ? 1 : 0);
        }
        m_nPhantoms = w[N];
        for (int k = N; k >= 1 && m_nPhantoms; --k) {
            CPopParentPair p = m_parents[k];
            const CPopNumberPair id = m_identities[k];
            const int to = k + w[k];
            if (p.m_sire)
                p.m_sire += w[p.m_sire];
            if (p.m_dam)
                p.m_dam += w[p.m_dam];
            if ((p.m_sire != 0) != (p.m_dam != 0)) {
                m_parents[to - 1] = CPopParentPair();
                m_identities[to - 1] = {0, p.m_sire ? -to : to};
                (p.m_sire ? p.m_dam : p.m_sire) = to - 1;
            }
            m_parents[to] = p;
            m_identities[to] = id;
        }
    }
    const int W = N + m_nPhantoms;
    m_spec.m_nMembers = W;
    m_spec.m_nTotal = W;
    if (W < 1) {
        FormatPopInternalError(text, "Group sizing error after baseborn removal [PFA-S-5].");
        return text;
    }
    const size_t w1 = static_cast<size_t>(W) + 1;
    if (!m_offspring.Allocate(w1, true))
        return PopInsufficientMemory("PFA-S-6");
    for (int k = 1; k <= W; ++k) {
        if (m_parents[k].m_sire > 0)
            ++m_offspring[m_parents[k].m_sire];
        if (m_parents[k].m_dam > 0)
            ++m_offspring[m_parents[k].m_dam];
    }
    // The reference group's population numbers (numbers 1..N need N + 1 marks).
    CTrackedArray<char> inGroup;
    if (!inGroup.Allocate(static_cast<size_t>(pop.GetCount()) + 1, true))
        return PopInsufficientMemory("PFA-S-7");
    for (const CPopNumberList& g : groups.m_groups.m_chunks)
        for (int i = 0; i < g.m_nCount; ++i)
            if (g.m_pList[i] >= 1 && g.m_pList[i] <= pop.GetCount())
                inGroup[g.m_pList[i]] = 1;

    // Founders: individuals with offspring and no parents, in number order.
    if (!m_founders.Allocate(w1))
        return PopInsufficientMemory("PFA-S-8");
    m_nFounders = 0;
    for (int k = 1; k <= W; ++k)
        if (m_offspring[k] && !m_parents[k].m_sire)
            m_founders[m_nFounders++] = k;
    if (!m_nFounders) {
        text = "No founders located.";
        return text;
    }
    const size_t f = static_cast<size_t>(m_nFounders);
    if (!m_realFounders.Allocate(f))
        return PopInsufficientMemory("PFA-S-9");
    if (!m_founderToReal.Allocate(f))
        return PopInsufficientMemory("PFA-S-10");
    if (!m_realToFounder.Allocate(f))
        return PopInsufficientMemory("PFA-S-11");
    if (!m_phantomFounders.Allocate(std::max<size_t>(static_cast<size_t>(m_nPhantoms), 1)))
        return PopInsufficientMemory("PFA-S-12");
    if (!m_founderToPhantom.Allocate(f))
        return PopInsufficientMemory("PFA-S-13");
    if (!m_phantomToFounder.Allocate(std::max<size_t>(static_cast<size_t>(m_nPhantoms), 1)))
        return PopInsufficientMemory("PFA-S-14");
    m_nRealFounders = 0;
    int nPhantomFounders = 0;
    for (int i = 0; i < m_nFounders; ++i) {
        const int k = m_founders[i];
        if (m_identities[k].m_nKey) {
            m_founderToReal[i] = m_nRealFounders;
            m_founderToPhantom[i] = -1;
            m_realToFounder[m_nRealFounders] = i;
            m_realFounders[m_nRealFounders++] = k;
        } else {
            m_founderToReal[i] = -1;
            m_founderToPhantom[i] = nPhantomFounders;
            m_phantomToFounder[nPhantomFounders] = i;
            m_phantomFounders[nPhantomFounders++] = k;
        }
    }
    if (!m_nRealFounders) {
        text = "No (real) founders identified.";
        return text;
    }

    // The reference lists: the descendants in the group, the founders in the group and the
    // isolated members; the list is sized from their actual counts.
    if (!m_descendants.Allocate(w1))
        return PopInsufficientMemory("PFA-S-15");
    m_nDescendants = 0;
    for (int k = 1; k <= W; ++k)
        if (m_parents[k].m_sire && m_identities[k].m_nKey && inGroup[m_identities[k].m_nKey])
            m_descendants[m_nDescendants++] = k;
    if (!m_nDescendants) {
        text = "No descendants identified.";
        return text;
    }
    if (!m_refFounders.Allocate(f))
        return PopInsufficientMemory("PFA-S-16");
    m_nRefFounders = 0;
    for (int i = 0; i < m_nFounders; ++i) {
        const int k = m_founders[i];
        if (m_identities[k].m_nKey && inGroup[m_identities[k].m_nKey])
            m_refFounders[m_nRefFounders++] = k;
    }
    if (!m_isolated.Allocate(w1))
        return PopInsufficientMemory("PFA-S-17");
    m_nIsolated = 0;
    for (int k = 1; k <= W; ++k)
        if (!m_offspring[k] && !m_parents[k].m_sire)
            m_isolated[m_nIsolated++] = k;
    m_nReference = m_nDescendants + m_nRefFounders + m_nIsolated;
    if (!m_reference.Allocate(static_cast<size_t>(m_nReference)))
        return PopInsufficientMemory("PFA-S-18");
    std::copy(m_descendants.Get(), m_descendants.Get() + m_nDescendants, m_reference.Get());
    std::copy(m_refFounders.Get(), m_refFounders.Get() + m_nRefFounders, m_reference.Get() + m_nDescendants);
    std::copy(m_isolated.Get(), m_isolated.Get() + m_nIsolated, m_reference.Get() + m_nDescendants + m_nRefFounders);
    if (!m_referencePos.Allocate(w1))
        return PopInsufficientMemory("PFA-S-19");
    m_referencePos.Fill(-1);
    for (int j = 0; j < m_nReference; ++j)
        m_referencePos[m_reference[j]] = j;

    // The reference list by sex.
    CSexList* lists[] = {&m_males, &m_females, &m_others};
    auto sexOf = [&](int k) {
        const CPop::CIndi* p = pop.GetIndi(m_identities[k].m_nKey);
        return p && p->IsMale() ? 0 : p && p->IsFemale() ? 1 : 2;
    };
    for (CSexList* l : lists)
        l->m_nCount = 0;
    for (int j = 0; j < m_nReference; ++j)
        ++lists[sexOf(m_reference[j])]->m_nCount;
    static const char* const codes[3][2] = {
        {"PFA-S-20", "PFA-S-21"}, {"PFA-S-22", "PFA-S-23"}, {"PFA-S-24", "PFA-S-25"}};
    for (int s = 0; s < 3; ++s) {
        CSexList& l = *lists[s];
        if (l.m_nCount > 0) {
            if (!l.m_numbers.Allocate(static_cast<size_t>(l.m_nCount)))
                return PopInsufficientMemory(codes[s][0]);
            if (!l.m_positions.Allocate(static_cast<size_t>(l.m_nCount)))
                return PopInsufficientMemory(codes[s][1]);
        }
        l.m_nCount = 0;
    }
    for (int j = 0; j < m_nReference; ++j) {
        CSexList& l = *lists[sexOf(m_reference[j])];
        l.m_numbers[l.m_nCount] = m_reference[j];
        l.m_positions[l.m_nCount++] = j;
    }
    return text;
}

// ---- Gene drop ------------------------------------------------------------------------------

namespace {

// The generator's w word alone decides the bits: w' = 18000 (w mod 2^16) + w / 2^16, which
// is w' = 18000 w modulo M = 18000 x 2^16 - 1 for every w between 1 and M - 1. So the state
// after n steps is 18000^n w modulo M, and several drops can each start from their own place
// in the one sequence of bits.
constexpr unsigned long long MWC_MODULUS = 18000ULL * 65536ULL - 1;

unsigned JumpAhead(unsigned w, unsigned long long n)
{
    unsigned long long result = w % MWC_MODULUS, base = 18000;
    for (; n; n >>= 1) {
        if (n & 1)
            result = result * base % MWC_MODULUS;
        base = base * base % MWC_MODULUS;
    }
    return static_cast<unsigned>(result);
}

// Drops run side by side, each with its own place in the bit sequence: an individual's
// alleles in all of them lie on one cache line, so that a step of every drop is a few
// vector operations.
constexpr int DROP_LANES = 8;

struct CLaneAlleles {
    int a[DROP_LANES];  // from the sire
    int b[DROP_LANES];  // from the dam
};

// The lanes as one vector (two halves where vectors are narrower); alleles are not
// negative, so they travel in it as well as the generator's words.
typedef unsigned CLaneWords __attribute__((vector_size(DROP_LANES * sizeof(unsigned))));
typedef unsigned long long CLaneCounts __attribute__((vector_size(DROP_LANES * sizeof(unsigned long long))));

// Where the totals of the alleles over all drops go.
struct CGeneDropTotals {
    long long* m_pCarriers;
    long long* m_pCopies;
    int* m_pPresent;
    int* m_pFounderUnique;
};

// An individual with parents, in number order, its parents and its place among the
// reference descendants (-1 when it is not one).
struct CDropChild {
    int m_nNumber;
    CPopParentPair m_parents;
    int m_nDescendant;
};

// Per allele and drop of the lanes, one count: the carriers among the reference descendants
// in the low word, and in the high word the sum of their places plus one, which names the
// carrier when there is only one. A homozygous descendant is one carrier of its allele: its
// second copy is counted in a second block of counts behind the first, at the same place.
constexpr int CARRIER_OWNER_SHIFT = 32;

// Children c0..c1 - 1 of the list in every lane: the first allele from the sire and the
// second from the dam, each parent's first allele on a bit of 1; a reference descendant is
// tallied as soon as its alleles are known, while they are still at hand. Compiled twice,
// for processors with wider vectors and for all others; the loader picks.
__attribute__((target_clones("avx2", "default"))) void DropLanes(CLaneAlleles* al, const CDropChild* children, int c0,
                                                                 int c1, unsigned* state, unsigned long long* counts,
                                                                 unsigned nAlleles)
{
    CLaneWords w, lane;
    memcpy(&w, state, sizeof w);
    for (int l = 0; l < DROP_LANES; ++l)
        lane[l] = static_cast<unsigned>(l);
    for (int c = c0; c < c1; ++c) {
        const int k = children[c].m_nNumber;
        const CLaneAlleles& s = al[children[c].m_parents.m_sire];
        const CLaneAlleles& d = al[children[c].m_parents.m_dam];
        CLaneWords sa, sb, da, db;
        memcpy(&sa, s.a, sizeof sa);
        memcpy(&sb, s.b, sizeof sb);
        memcpy(&da, d.a, sizeof da);
        memcpy(&db, d.b, sizeof db);
        const CLaneWords w1 = 18000 * (w & 0xFFFF) + (w >> 16);
        const CLaneWords w2 = 18000 * (w1 & 0xFFFF) + (w1 >> 16);
        w = w2;
        // All ones in the lanes whose bit is 1.
        const CLaneWords m1 = 0 - (w1 & 1), m2 = 0 - (w2 & 1);
        const CLaneWords oa = (sa & m1) | (sb & ~m1), ob = (da & m2) | (db & ~m2);
        CLaneAlleles& o = al[k];
        memcpy(o.a, &oa, sizeof oa);
        memcpy(o.b, &ob, sizeof ob);
        const int j = children[c].m_nDescendant;
        if (j < 0)
            continue;
        // Every lane is counted, those beyond the last drop too, so that no branch depends
        // on the data; the eight lanes of an allele never share a count.
        const CLaneWords same = reinterpret_cast<CLaneWords>(oa == ob);
        const CLaneWords xa = oa * DROP_LANES + lane, xb = (ob + (same & nAlleles)) * DROP_LANES + lane;
        const unsigned long long mine = (static_cast<unsigned long long>(j) + 1) << CARRIER_OWNER_SHIFT | 1;
        for (int l = 0; l < DROP_LANES; ++l) {
            counts[xa[l]] += mine;
            counts[xb[l]] += mine;
        }
    }
    memcpy(state, &w, sizeof w);
}

// Where only the alleles retained are asked for, sixteen drops run side by side, each with its
// own place in the bit sequence as above: an individual's alleles in all of them, numbers
// below 65,536, lie on one cache line, and of each allele a drop keeps only whether a
// reference descendant carries it, a bit of the allele's word.
constexpr int PRESENCE_LANES = 16;
constexpr size_t PRESENCE_ALLELES = 65536;
struct CPresenceAlleles {
    unsigned short a[PRESENCE_LANES];  // from the sire
    unsigned short b[PRESENCE_LANES];  // from the dam
};
typedef unsigned short CPresenceHalves __attribute__((vector_size(PRESENCE_LANES * sizeof(unsigned short))));
typedef unsigned short CHalfLanes __attribute__((vector_size(DROP_LANES * sizeof(unsigned short))));
static_assert(PRESENCE_LANES == 2 * DROP_LANES, "the generator's words are two vectors of the other drops");

// Two vectors of words, each below 65,536, as one of halves (by reference, as LaneSum).
[[gnu::always_inline]] inline void Halves(const CLaneWords& low, const CLaneWords& high, CPresenceHalves& out)
{
    const CHalfLanes l = __builtin_convertvector(low, CHalfLanes), h = __builtin_convertvector(high, CHalfLanes);
    out = __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// Children c0..c1 - 1 of the list in every lane, as DropLanes drops them; each reference
// descendant marks its alleles present in the lanes.
__attribute__((target_clones("avx2", "default"))) void DropPresenceLanes(CPresenceAlleles* al,
                                                                         const CDropChild* children, int c0, int c1,
                                                                         unsigned* state, unsigned short* present)
{
    // The generator's words in two halves, each of the vector the other drops use.
    CLaneWords wl, wh;
    memcpy(&wl, state, sizeof wl);
    memcpy(&wh, state + DROP_LANES, sizeof wh);
    for (int c = c0; c < c1; ++c) {
        const int k = children[c].m_nNumber;
        const CPresenceAlleles& s = al[children[c].m_parents.m_sire];
        const CPresenceAlleles& d = al[children[c].m_parents.m_dam];
        CPresenceHalves sa, sb, da, db;
        memcpy(&sa, s.a, sizeof sa);
        memcpy(&sb, s.b, sizeof sb);
        memcpy(&da, d.a, sizeof da);
        memcpy(&db, d.b, sizeof db);
        const CLaneWords l1 = 18000 * (wl & 0xFFFF) + (wl >> 16), h1 = 18000 * (wh & 0xFFFF) + (wh >> 16);
        const CLaneWords l2 = 18000 * (l1 & 0xFFFF) + (l1 >> 16), h2 = 18000 * (h1 & 0xFFFF) + (h1 >> 16);
        wl = l2;
        wh = h2;
        // All ones in the lanes whose bit is 1.
        CPresenceHalves m1, m2;
        Halves(0 - (l1 & 1), 0 - (h1 & 1), m1);
        Halves(0 - (l2 & 1), 0 - (h2 & 1), m2);
        const CPresenceHalves oa = (sa & m1) | (sb & ~m1), ob = (da & m2) | (db & ~m2);
        CPresenceAlleles& o = al[k];
        memcpy(o.a, &oa, sizeof oa);
        memcpy(o.b, &ob, sizeof ob);
        if (children[c].m_nDescendant < 0)
            continue;
        for (int l = 0; l < PRESENCE_LANES; ++l) {
            present[oa[l]] |= static_cast<unsigned short>(1u << l);
            present[ob[l]] |= static_cast<unsigned short>(1u << l);
        }
    }
    memcpy(state, &wl, sizeof wl);
    memcpy(state + DROP_LANES, &wh, sizeof wh);
}

// The drops for the alleles retained alone: in how many drops each allele reaches a reference
// descendant, added to dropsPresent.
CString DropForPresence(CPopResponsivenessHandler& handler, const CDropChild* children, int nChildren,
                        const int* founders, int F, int nDrops, CPresenceAlleles* al, unsigned short* present,
                        int* dropsPresent)
{
    CString text;
    const size_t nAlleles = 2 * static_cast<size_t>(F);
    const unsigned long long bitsPerDrop = 2ULL * static_cast<unsigned>(nChildren);
    const CPopRandomBits seed;
    long long visited = 0;
    for (int first = 0; first < nDrops; first += PRESENCE_LANES) {
        const int lanes = std::min(PRESENCE_LANES, nDrops - first);
        unsigned w[PRESENCE_LANES];
        for (int l = 0; l < PRESENCE_LANES; ++l)
            w[l] = JumpAhead(seed.w, bitsPerDrop * static_cast<unsigned long long>(first + (l < lanes ? l : 0)));
        for (int i = 0; i < F; ++i)
            for (int l = 0; l < PRESENCE_LANES; ++l) {
                al[founders[i]].a[l] = static_cast<unsigned short>(2 * i);
                al[founders[i]].b[l] = static_cast<unsigned short>(2 * i + 1);
            }
        // The cancellation test after every 10000 individuals visited, counted over all drops.
        for (int c0 = 0; c0 < nChildren;) {
            const int c1 = static_cast<int>(std::min<long long>(nChildren, c0 + (10000 - visited + lanes - 1) / lanes));
            DropPresenceLanes(al, children, c0, c1, w, present);
            visited += static_cast<long long>(c1 - c0) * lanes;
            c0 = c1;
            if (visited >= 10000) {
                visited = 0;
                handler.CheckCancel(text);
                if (!text.IsEmpty())
                    return text;
            }
        }
        for (int l = 0; l < lanes; ++l)
            handler.StepBy(1);
        const unsigned valid = (1u << lanes) - 1;
        for (size_t x = 0; x < nAlleles; ++x) {
            dropsPresent[x] += __builtin_popcount(present[x] & valid);
            present[x] = 0;
        }
    }
    return text;
}

// The sum of a vector's lanes. Taken by reference: a wide vector passed by value would
// change the calling convention between the two compilations of the callers.
inline unsigned LaneSum(const CLaneWords& lanes)
{
    CLaneWords v = lanes;
    v += __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
    v += __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
    v += __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
    return v[0];
}

// The totals of the alleles after the drops of the lanes (the first 'lanes' of them), and the
// counts cleared for the next. With uniqueCount, a unique allele's copies go to its carrier
// (both its alleles when homozygous) and the others' to the lane's spare count behind the
// descendants, so that no branch depends on the data and the lanes never wait for each other.
// Sums of a lane's counts stay in 32 bits: the caller keeps the descendants below 2^27.
__attribute__((target_clones("avx2", "default"))) void TallyAlleles(unsigned long long* counts, size_t nAlleles,
                                                                    int lanes, unsigned uniqueBelow, int D,
                                                                    int* uniqueCount, CGeneDropTotals totals)
{
    CLaneWords valid, spare, below;
    for (int l = 0; l < DROP_LANES; ++l) {
        valid[l] = l < lanes ? ~0u : 0;
        spare[l] = static_cast<unsigned>(D + l);
        below[l] = uniqueBelow;
    }
    for (size_t x = 0; x < nAlleles; ++x) {
        unsigned long long* first = counts + x * DROP_LANES;
        unsigned long long* second = counts + (nAlleles + x) * DROP_LANES;
        CLaneCounts n, h2;
        memcpy(&n, first, sizeof n);
        memcpy(&h2, second, sizeof h2);
        const CLaneWords c = __builtin_convertvector(n, CLaneWords) & valid;
        const CLaneWords h = __builtin_convertvector(h2, CLaneWords) & valid;
        const CLaneWords unique = reinterpret_cast<CLaneWords>(c - 1 < below);
        // Lanes present in the low half, unique ones in the high half (at most eight each).
        const CLaneWords flags = (reinterpret_cast<CLaneWords>(c != 0) & 1) | (unique & 0x10000);
        const unsigned carriers = LaneSum(c), flagged = LaneSum(flags);
        totals.m_pCarriers[x] += carriers;
        totals.m_pCopies[x] += carriers + LaneSum(h);
        totals.m_pPresent[x] += static_cast<int>(flagged & 0xFFFF);
        totals.m_pFounderUnique[x / 2] += static_cast<int>(flagged >> 16);
        if (uniqueCount) {
            const CLaneWords owner = __builtin_convertvector(n >> CARRIER_OWNER_SHIFT, CLaneWords) - 1;
            const CLaneWords j = (owner & unique) | (spare & ~unique), share = 1 + h;
            for (int l = 0; l < DROP_LANES; ++l)
                uniqueCount[j[l]] += static_cast<int>(share[l]);
        }
        memset(first, 0, sizeof n);
        memset(second, 0, sizeof h2);
    }
}

}  // namespace

int CPopFounderAnalysis::GeneDropThreshold(int nThreshold, int nDescendants)
{
    if (nThreshold == 0)
        return 1;
    if (nThreshold < 0)
        return static_cast<int>(static_cast<long long>(nDescendants) * std::min(-nThreshold, 100) / 100);
    return nThreshold;
}

CString CPopFounderAnalysis::RunGeneDrop(CPopResponsivenessHandler& handler, int nDrops, int nThreshold)
{
    CString text;
    if (nDrops < 1) {
        text = "The gene drop needs at least one drop.";
        return text;
    }
    const int D = m_nDescendants;
    const int F = m_nFounders;
    const int W = GetWorkingSize();
    nThreshold = GeneDropThreshold(nThreshold, D);
    const unsigned req = m_nRequest;
    const size_t f = static_cast<size_t>(F), d = static_cast<size_t>(D);
    if ((req & reqCarrierFraction) && !m_carrierFraction.Allocate(f, true))
        return PopInsufficientMemory("PFA-GD-1");
    if ((req & reqAllelesRetained) && !m_allelesRetained.Allocate(f, true))
        return PopInsufficientMemory("PFA-GD-2");
    if ((req & reqGenomeUniqueness) && !m_genomeUniqueness.Allocate(d, true))
        return PopInsufficientMemory("PFA-GD-3");
    if ((req & reqUniqueAlleleRate) && !m_uniqueAlleleRate.Allocate(f, true))
        return PopInsufficientMemory("PFA-GD-4");
    const long long matrixBytes = static_cast<long long>(D) * F * 8;
    if (req & reqUniquenessMatrix) {
        if (matrixBytes >= 0x7FFFFFFF)
            return PopInsufficientMemory("PFA-GD-5");
        if (!m_uniquenessMatrix.Allocate(d * f, true))
            return PopInsufficientMemory("PFA-GD-6");
    }
    if (req & reqContributionMatrix) {
        if (matrixBytes >= 0x7FFFFFFF)
            return PopInsufficientMemory("PFA-GD-7");
        if (!m_contributionMatrix.Allocate(d * f, true))
            return PopInsufficientMemory("PFA-GD-8");
    }
    const size_t nAlleles = 2 * f;
    if (D >= 1 << 27)  // the tally's sums over the lanes stay in 32 bits
        return PopInsufficientMemory("PFA-GD-16");
    CTrackedArray<long long> totalCopies, totalCarriers;
    CTrackedArray<int> dropsPresent, uniqueCount, founderUnique;
    CTrackedArray<CDropChild> children;
    CTrackedArray<unsigned long long> counts;
    CTrackedArray<CLaneAlleles> alleles;
    if (!totalCopies.Allocate(nAlleles, true))
        return PopInsufficientMemory("PFA-GD-9");
    if (!dropsPresent.Allocate(nAlleles, true))
        return PopInsufficientMemory("PFA-GD-10");
    if (!totalCarriers.Allocate(nAlleles, true))
        return PopInsufficientMemory("PFA-GD-11");
    if (!uniqueCount.Allocate(d + DROP_LANES, true))  // behind the descendants, a spare count per lane
        return PopInsufficientMemory("PFA-GD-12");
    if (!founderUnique.Allocate(f, true))
        return PopInsufficientMemory("PFA-GD-13");
    if (!children.Allocate(static_cast<size_t>(W)))
        return PopInsufficientMemory("PFA-GD-14");
    // Where only the alleles retained are asked for, a drop needs to know of each allele
    // only whether a reference descendant carries it: a bit per lane.
    const bool bPresenceOnly = (req & reqGeneDrop) == reqAllelesRetained && nAlleles <= PRESENCE_ALLELES;
    CTrackedArray<unsigned short> present;
    CTrackedArray<CPresenceAlleles> presenceAlleles;
    if (bPresenceOnly ? !present.Allocate(nAlleles, true) || !presenceAlleles.Allocate(static_cast<size_t>(W) + 1)
                      // The counts of the drops of the lanes, an allele's lanes side by side; the
                      // tally reckons their places in 32 bits.
                      : nAlleles * 2 * DROP_LANES > 0x7FFFFFFF || !counts.Allocate(nAlleles * 2 * DROP_LANES, true) ||
                            !alleles.Allocate(static_cast<size_t>(W) + 1))
        return PopInsufficientMemory("PFA-GD-15");

    // The individuals with parents, in number order (phantoms give every member either both
    // parents or none); the reference descendants are some of them, in the same order.
    int nChildren = 0;
    for (int k = 1, j = 0; k <= W; ++k)
        if (m_parents[k].m_sire) {
            const bool bDescendant = j < D && m_descendants[j] == k;
            children[nChildren++] = {k, m_parents[k], bDescendant ? j++ : -1};
        }
    const unsigned long long bitsPerDrop = 2ULL * static_cast<unsigned>(nChildren);
    const CPopRandomBits seed;
    handler.Begin("Performing gene drop analysis...", nDrops);
    long long visited = 0;
    // A count c passes the threshold when 1 <= c <= threshold: one unsigned comparison.
    const unsigned uniqueBelow = static_cast<unsigned>(nThreshold);
    const int* desc = m_descendants.Get();
    unsigned long long* pCounts = counts.Get();
    // With a threshold of 1 a unique allele has one carrier, named by its count: the alleles
    // give their uniqueness to it, without a second pass over the descendants.
    const bool bByOwner = nThreshold == 1 && !(req & reqUniquenessMatrix);
    CLaneAlleles* al = alleles.Get();
    if (bPresenceOnly) {
        text = DropForPresence(handler, children.Get(), nChildren, m_founders.Get(), F, nDrops, presenceAlleles.Get(),
                               present.Get(), dropsPresent.Get());
        if (!text.IsEmpty())
            return text;
    }
    for (int first = 0; first < nDrops && !bPresenceOnly; first += DROP_LANES) {
        const int lanes = std::min(DROP_LANES, nDrops - first);
        unsigned w[DROP_LANES];
        for (int l = 0; l < DROP_LANES; ++l)
            w[l] = JumpAhead(seed.w, bitsPerDrop * static_cast<unsigned long long>(first + (l < lanes ? l : 0)));
        for (int i = 0; i < F; ++i)
            for (int l = 0; l < DROP_LANES; ++l) {
                al[m_founders[i]].a[l] = 2 * i;
                al[m_founders[i]].b[l] = 2 * i + 1;
            }
        // The cancellation test after every 10000 individuals visited, counted over all drops.
        for (int c0 = 0; c0 < nChildren;) {
            const int c1 = static_cast<int>(std::min<long long>(nChildren, c0 + (10000 - visited + lanes - 1) / lanes));
            DropLanes(al, children.Get(), c0, c1, w, pCounts, static_cast<unsigned>(nAlleles));
            visited += static_cast<long long>(c1 - c0) * lanes;
            c0 = c1;
            if (visited >= 10000) {
                visited = 0;
                handler.CheckCancel(text);
                if (!text.IsEmpty())
                    return text;
            }
        }
        auto carriersOf = [&](int x, int l) {
            return static_cast<unsigned>(pCounts[static_cast<size_t>(x) * DROP_LANES + l] & 0xFFFFFFFF);
        };
        for (int l = 0; l < lanes; ++l) {
            handler.StepBy(1);
            if (req & reqContributionMatrix)
                for (int j = 0; j < D; ++j) {
                    double* row = m_contributionMatrix.Get() + static_cast<size_t>(j) * f;
                    row[al[desc[j]].a[l] / 2] += 0.5;
                    row[al[desc[j]].b[l] / 2] += 0.5;
                }
            if (req & reqUniquenessMatrix) {
                for (int j = 0; j < D; ++j)
                    for (const int x : {al[desc[j]].a[l], al[desc[j]].b[l]})
                        if (carriersOf(x, l) - 1 < uniqueBelow) {
                            ++uniqueCount[j];
                            m_uniquenessMatrix[static_cast<size_t>(j) * f + static_cast<size_t>(x / 2)] += 1;
                        }
            } else if (!bByOwner) {
                for (int j = 0; j < D; ++j)
                    uniqueCount[j] += (carriersOf(al[desc[j]].a[l], l) - 1 < uniqueBelow) +
                                      (carriersOf(al[desc[j]].b[l], l) - 1 < uniqueBelow);
            }
        }
        TallyAlleles(pCounts, nAlleles, lanes, uniqueBelow, D, bByOwner ? uniqueCount.Get() : nullptr,
                     {totalCarriers.Get(), totalCopies.Get(), dropsPresent.Get(), founderUnique.Get()});
    }
    const double drops = nDrops;
    for (int i = 0; i < F; ++i) {
        const size_t x = 2 * static_cast<size_t>(i);
        if (req & reqCarrierFraction)
            m_carrierFraction[i] = static_cast<double>(totalCarriers[x] + totalCarriers[x + 1]) / (drops * D * 2);
        if (req & reqAllelesRetained)
            m_allelesRetained[i] = (dropsPresent[x] + dropsPresent[x + 1]) / (2 * drops);
        if (req & reqUniqueAlleleRate) {
            const long long copies = totalCopies[x] + totalCopies[x + 1];
            m_uniqueAlleleRate[i] = copies < 1 ? 0.0 : static_cast<double>(founderUnique[i]) / copies;
        }
    }
    if (req & reqGenomeUniqueness)
        for (int j = 0; j < D; ++j)
            m_genomeUniqueness[j] = uniqueCount[j] / (2 * drops);
    if (req & reqContributionMatrix)
        for (size_t c = 0; c < d * f; ++c)
            m_contributionMatrix[c] /= drops;
    if (req & reqUniquenessMatrix)
        for (size_t c = 0; c < d * f; ++c)
            m_uniquenessMatrix[c] /= 2 * drops;
    handler.CheckCancel(text);
    return text;
}

// ---- Contributions and effective numbers ----------------------------------------------------

void CPopFounderAnalysis::Contributions(double* c) const
{
    const int W = GetWorkingSize();
    std::fill(c, c + W + 1, 0.0);
    for (int j = 0; j < m_nDescendants; ++j)
        c[m_descendants[j]] = 1;
    for (int k = W; k >= 1; --k) {
        const CPopParentPair p = m_parents[k];
        if (p.m_sire > 0)
            c[p.m_sire] += 0.5 * c[k];
        if (p.m_dam > 0)
            c[p.m_dam] += 0.5 * c[k];
    }
}

CString CPopFounderAnalysis::ComputeExpectedContributions(CPopResponsivenessHandler& handler)
{
    CTrackedArray<double> c;
    if (!m_expected.Allocate(static_cast<size_t>(m_nFounders)))
        return PopInsufficientMemory("PFA-EC-1");
    if (!c.Allocate(static_cast<size_t>(GetWorkingSize()) + 1))
        return PopInsufficientMemory("PFA-EC-2");
    Contributions(c.Get());
    for (int i = 0; i < m_nFounders; ++i)
        m_expected[i] = c[m_founders[i]] / m_nDescendants;
    CString text;
    handler.CheckCancel(text);
    return text;
}

CString CPopFounderAnalysis::ComputeEffectiveFounders(CPopResponsivenessHandler& handler)
{
    double S = 0;
    for (int i = 0; i < m_nFounders; ++i)
        S += m_expected[i] * m_expected[i];
    m_fEffectiveFounders = std::fabs(S) <= 1e-12 ? 0 : 1 / S;
    CString text;
    handler.CheckCancel(text);
    return text;
}

CString CPopFounderAnalysis::ComputeFounderGenomeEquivalents(CPopResponsivenessHandler& handler)
{
    double S = 0;
    for (int i = 0; i < m_nFounders; ++i)
        if (m_allelesRetained[i] > 0)  // a founder whose alleles were all lost adds nothing
            S += m_expected[i] * m_expected[i] / m_allelesRetained[i];
    m_fFounderGenomeEquivalents = std::fabs(S) <= 1e-12 ? 0 : 1 / S;
    CString text;
    handler.CheckCancel(text);
    return text;
}

CString CPopFounderAnalysis::ComputeEffectiveAncestors(CPopResponsivenessHandler& handler, const CPop& pop,
                                                       double tolerance)
{
    m_fEffectiveAncestors = m_fAncestorsLower = m_fAncestorsUpper = 0;
    const int W = GetWorkingSize();
    const size_t w1 = static_cast<size_t>(W) + 1;
    CTrackedArray<CPopEffectiveAncestor> list;
    CTrackedArray<double> c, s;
    CTrackedArray<char> candidate;
    if (!list.Allocate(std::max<size_t>(static_cast<size_t>(W), 1)))
        return PopInsufficientMemory("PFA-FA-1");
    if (!c.Allocate(w1))
        return PopInsufficientMemory("PFA-FA-2");
    Contributions(c.Get());
    const double D = m_nDescendants;
    for (size_t k = 0; k < w1; ++k)
        c[k] /= D;
    if (!candidate.Allocate(w1, true))
        return PopInsufficientMemory("PFA-FA-3");
    for (int k = 1; k <= W; ++k) {
        candidate[m_parents[k].m_sire] = 1;
        candidate[m_parents[k].m_dam] = 1;
    }
    candidate[0] = 0;
    for (int k = 1; k <= W; ++k)
        if (!m_identities[k].m_nKey)
            candidate[k] = 0;  // phantoms are never chosen
    if (!s.Allocate(w1))
        return PopInsufficientMemory("PFA-FA-4");
    // The contributions as the cuts leave them (not divided by the number of descendants), and
    // what each ancestor of the ancestor just cut loses, while it is handed down.
    CTrackedArray<double> cu, lost;
    if (!cu.Allocate(w1) || !lost.Allocate(w1, true))
        return PopInsufficientMemory("PFA-FA-6");
    Contributions(cu.Get());

    // The comparison of the choice: the larger value; within 1e-12 a founder of the
    // population before an individual with parents, then one with a date, the earlier date,
    // the name first in order, and on equal names the later number.
    auto better = [&](int k, double v, int best, double bestV) {
        const int popK = m_identities[k].m_nKey;
        if (!popK)
            return false;
        if (best < 0)
            return true;
        if (std::fabs(v - bestV) > 1e-12)
            return v > bestV;
        const CPop::CIndi* a = pop.GetIndi(m_identities[best].m_nKey);
        const CPop::CIndi* b = pop.GetIndi(popK);
        const bool aFounder = !a->m_nSire && !a->m_nDam, bFounder = !b->m_nSire && !b->m_nDam;
        if (aFounder != bFounder)
            return bFounder;
        if ((a->m_nDate != 0) != (b->m_nDate != 0))
            return b->m_nDate != 0;
        if (a->m_nDate != b->m_nDate)
            return b->m_nDate < a->m_nDate;
        return CompareText(a->m_pszName, b->m_pszName, CT_NOCASE | CT_EMPTYLAST) >= 0;
    };
    auto choose = [&](const double* value, int& best, double& bestV) {
        best = -1;
        bestV = 0;
        for (int k = 1; k <= W; ++k)
            if (candidate[k] && better(k, value[k], best, bestV)) {
                best = k;
                bestV = value[k];
            }
    };

    CString text;
    int chosen;
    double v;
    choose(c.Get(), chosen, v);
    int n = 0;
    double S = 0, Q = 0;
    while (chosen >= 0 && std::fabs(v) > 1e-12) {
        list[n++] = {chosen, v};
        candidate[chosen] = 0;
        S += v;
        Q += v * v;
        if (S <= 1) {
            int m = m_nFounders - n;
            if (m <= 0)
                m = 1;
            m_fAncestorsLower = 1 / (v * (1 - S) + Q);
            m_fAncestorsUpper = 1 / ((1 - S) * (1 - S) / m + Q);
        }
        const double lower = m_fAncestorsLower, upper = m_fAncestorsUpper;
        if (lower > 0 && lower < upper && (upper - lower) / lower <= tolerance)
            break;
        // Cut the chosen ancestor from its own ancestors; the next choice counts only what
        // each candidate gives beyond the ancestors chosen so far. Only the chosen ancestor's
        // own ancestors lose by the cut: what it gave them is taken from them, walking from it
        // towards the founders, instead of every contribution being summed again.
        CPopParentPair& p = m_parents[chosen];
        int pending = 0;
        for (const int parent : {p.m_sire, p.m_dam})
            if (parent > 0) {
                pending += lost[parent] == 0;
                lost[parent] += 0.5 * cu[chosen];
            }
        p.m_sire = -p.m_sire;
        p.m_dam = -p.m_dam;
        for (int k = chosen - 1; k >= 1 && pending > 0; --k) {
            if (lost[k] == 0)
                continue;
            const double l = lost[k];
            lost[k] = 0;
            --pending;
            cu[k] -= l;
            const CPopParentPair q = m_parents[k];
            for (const int parent : {q.m_sire, q.m_dam})
                if (parent > 0) {
                    pending += lost[parent] == 0;
                    lost[parent] += 0.5 * l;
                }
        }
        std::fill(s.Get(), s.Get() + w1, 0.0);
        for (int i = 0; i < n; ++i)
            s[list[i].m_nNumber] = 1;
        // s[k], the share of k's genes that come through the chosen ancestors, is whole once
        // its parents' are (they come before it), so the next choice is made in the same pass.
        // The pass keeps its figures in locals: a value stored for one individual is not read
        // back for the next, and the best so far stays at hand.
        double* const share = s.Get();
        const double* const given = cu.Get();
        const char* const isCandidate = candidate.Get();
        const CPopParentPair* const parents = m_parents.Get();
        int best = -1;
        double bestV = 0;
        for (int k = 1; k <= W; ++k) {
            const CPopParentPair q = parents[k];
            double sk = share[k];
            if (q.m_sire > 0)
                sk += 0.5 * share[q.m_sire];
            if (q.m_dam > 0)
                sk += 0.5 * share[q.m_dam];
            share[k] = sk;
            if (!isCandidate[k])
                continue;
            const double value = (1 - sk) * given[k];
            // Clearly below the best so far: the comparison would not take it.
            if (best >= 0 && value < bestV && std::fabs(value - bestV) > 1e-12)
                continue;
            if (better(k, value, best, bestV)) {
                best = k;
                bestV = value;
            }
        }
        chosen = best;
        v = bestV / D;
        handler.CheckCancel(text);
        if (!text.IsEmpty())
            break;
    }
    for (int k = 1; k <= W; ++k) {
        CPopParentPair& p = m_parents[k];
        p.m_sire = std::abs(p.m_sire);
        p.m_dam = std::abs(p.m_dam);
    }
    if (!text.IsEmpty())
        return text;
    m_fEffectiveAncestors = (m_fAncestorsLower + m_fAncestorsUpper) / 2;
    m_nAncestors = n;
    if (m_nRequest & reqEffectiveAncestorList) {
        if (!m_ancestors.Allocate(static_cast<size_t>(std::max(n, 1))))
            return PopInsufficientMemory("PFA-FA-5");
        std::copy(list.Get(), list.Get() + n, m_ancestors.Get());
    }
    handler.CheckCancel(text);
    return text;
}

CString CPopFounderAnalysis::BuildPopIndexMap(const CPop& pop)
{
    // Population numbers run to the count, so the map has one entry more.
    if (!m_popIndex.Allocate(static_cast<size_t>(pop.GetCount()) + 1, true))
        return PopInsufficientMemory("PFA-CFFG-1");
    for (int k = 1; k <= m_spec.m_nMembers; ++k)
        m_popIndex[m_identities[k].m_nKey] = k;  // phantoms write into entry 0
    return CString();
}
