// Inbreeding by the indirect method: for each sire, one row of the relationship matrix is
// computed through the pedigree's path matrix, over the reduced pedigree of the individuals
// that are parents, and the inbreeding of each of the sire's offspring is half the row's
// value at the dam. Only the row's cells at the dams matter, so it is computed only where
// they rest on: at the dams and the sire with all their ancestors. Rows of up to eight sires
// are computed side by side in the lanes of one vector, so that the walks over the reduced
// pedigree are shared; a sire joins the sires before it only while the inbreeding that its
// row needs is already final.
#include "population/PopInbreeding.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"

#include <algorithm>
#include <cstdint>

namespace {

// Lanes of one walk: the rows of up to eight sires at once, a cache line per reduced number.
constexpr int LANES = 8;
struct CLanes {
    double v[LANES];
};

struct CSireGroupEntry {
    int m_indi;
    int m_sire;
};

// The rows of one walk, and the work of the walk. One pass over the dams and sires with all
// their ancestors, highest number first, found from a bitmap of the numbers still to reach,
// passes the backward values on: only the sires' ancestors have them, and they are kept in
// the rows themselves (a row that receives the first of them in a walk is cleared then, and a
// bitmap marks it). The forward pass then goes over the same numbers in number order; it
// writes every cell it reaches, so the rows are never cleared otherwise.
struct CWalk {
    CLanes* w;                    // rows, 0..R; w[0] stays 0
    unsigned long long* needed;   // reduced numbers the walk must still reach
    unsigned long long* touched;  // reduced numbers whose row holds backward values
    int* reached;                 // the reduced numbers reached, highest first
    const CPopParentPair* red;
    const double* D;
};

// Sets the bit of x; whether it was set before.
inline bool TakeBit(unsigned long long* bits, int x)
{
    const unsigned long long bit = 1ull << (x & 63);
    const bool bWas = (bits[x >> 6] & bit) != 0;
    bits[x >> 6] |= bit;
    return bWas;
}

// Compiled twice, for processors with wider vectors and for all others; the loader picks.
__attribute__((target_clones("avx2", "default"))) void RunWalk(CWalk& walk, const int* r, int nLanes, const int* roots,
                                                               int nRoots)
{
    CLanes* w = walk.w;
    unsigned long long* needed = walk.needed;
    unsigned long long* touched = walk.touched;
    const CPopParentPair* red = walk.red;
    const double* D = walk.D;
    // The sires' columns of the inverse path matrix start at their own rows.
    for (int j = 0; j < nLanes; ++j) {
        if (!TakeBit(touched, r[j]))
            w[r[j]] = CLanes();
        w[r[j]].v[j] = 1;
    }
    int top = 0;
    for (int i = 0; i < nRoots; ++i) {
        const int x = roots[i];
        needed[x >> 6] |= 1ull << (x & 63);
        top = std::max(top, x >> 6);
    }
    needed[0] &= ~1ull;  // number 0 is no individual
    // Backward, scaled by D, while the numbers are reached: parents have lower numbers, so a
    // word is read again after each number it gives up, and a number's value is whole when
    // it is reached.
    int nReached = 0;
    for (int wi = top; wi >= 0; --wi) {
        while (unsigned long long word = needed[wi]) {
            const int bit = 63 - __builtin_clzll(word);
            needed[wi] = word & ~(1ull << bit);
            const int k = (wi << 6) | bit;
            walk.reached[nReached++] = k;
            const int s = red[k].m_sire, d = red[k].m_dam;
            if (s)
                needed[s >> 6] |= 1ull << (s & 63);
            if (d)
                needed[d >> 6] |= 1ull << (d & 63);
            if (!((touched[wi] >> bit) & 1))
                continue;
            double* x = w[k].v;
            for (const int parent : {s, d}) {
                if (!parent)
                    continue;
                double* p = w[parent].v;
                if (!TakeBit(touched, parent)) {
                    for (int j = 0; j < LANES; ++j)
                        p[j] = 0.5 * x[j];
                } else {
                    for (int j = 0; j < LANES; ++j)
                        p[j] += 0.5 * x[j];
                }
            }
            const double dk = D[k];
            for (int j = 0; j < LANES; ++j)
                x[j] *= dk;
        }
    }
    // Forward: the rows of the relationship matrix at the dams and all that they rest on, in
    // number order; a row without backward values starts from 0.
    for (int i = nReached - 1; i >= 0; --i) {
        const int k = walk.reached[i];
        const double* ps = w[red[k].m_sire].v;
        const double* pd = w[red[k].m_dam].v;
        double* y = w[k].v;
        unsigned long long& word = touched[k >> 6];
        const unsigned long long bit = 1ull << (k & 63);
        double t[LANES];
        if (word & bit) {
            word &= ~bit;
            for (int j = 0; j < LANES; ++j)
                t[j] = y[j] + 0.5 * (ps[j] + pd[j]);
        } else {
            for (int j = 0; j < LANES; ++j)
                t[j] = 0.5 * (ps[j] + pd[j]);
        }
        for (int j = 0; j < LANES; ++j)
            y[j] = t[j];
    }
}

}  // namespace

CString ComputeInbreeding(CPopResponsivenessHandler& handler, const CPopParentPair* pPairs, int N, double* F)
{
    if (N < 0)
        N = 0;
    const size_t n1 = static_cast<size_t>(N) + 1;
    CTrackedArray<CPopParentPair> reduced;  // parents of each reduced number, as reduced numbers
    CTrackedArray<CSireGroupEntry> groups;  // (individual, sire), grouped by ascending sire
    CTrackedArray<int> redNo;               // reduced number of each individual, 0 = none
    CTrackedArray<double> D;                // within-family variance of each reduced number
    CTrackedArray<char> W;                  // the rows being computed, one lane per sire, and their work
    if (!reduced.Allocate(n1))
        return PopInsufficientMemory("T-F-1");
    if (!groups.Allocate(n1))
        return PopInsufficientMemory("T-F-2");
    if (!redNo.Allocate(n1, true))
        return PopInsufficientMemory("T-F-3");
    // Zero-filled: a lane whose value is 0 is multiplied by D of individuals not reached
    // yet, which must not be garbage.
    if (!D.Allocate(n1, true))
        return PopInsufficientMemory("T-F-5");

    CString text;
    F[0] = -1;
    reduced[0] = CPopParentPair();
    groups[0] = {0, -1};
    handler.Begin("Preparing data...", N);
    // The offspring count of each sire, kept in D's block until the grouping is done.
    int* pCount = reinterpret_cast<int*>(D.Get());
    int R = 0;
    for (int i = 1; i <= N; ++i) {
        if (PopCancelledAt(handler, i, 1000, text))
            return text;
        handler.StepBy(1);
        const int s = pPairs[i].m_sire;
        const int d = pPairs[i].m_dam;
        ++pCount[s];
        // Parents of a parent were numbered when that parent was itself processed, so the
        // reduced numbers are again ancestors first.
        if (s && !redNo[s]) {
            redNo[s] = ++R;
            reduced[R].m_sire = redNo[pPairs[s].m_sire];
            reduced[R].m_dam = redNo[pPairs[s].m_dam];
        }
        if (d && !redNo[d]) {
            redNo[d] = ++R;
            reduced[R].m_sire = redNo[pPairs[d].m_sire];
            reduced[R].m_dam = redNo[pPairs[d].m_dam];
        }
    }
    // Group the individuals by sire (a counting sort: ascending sires, offspring ascending
    // within a group), then D's block is cleared for its own use.
    int nStart = 1;
    for (int s = 0; s <= N; ++s) {
        const int c = pCount[s];
        pCount[s] = nStart;
        nStart += c;
    }
    for (int i = 1; i <= N; ++i) {
        const int s = pPairs[i].m_sire;
        groups[pCount[s]++] = {i, s};
    }
    std::fill(D.Get(), D.Get() + n1, 0.0);

    handler.Begin("Computing inbreeding...", N);
    // The rows, the needed and touched bitmaps, the reached list and the roots, one block,
    // with one spare line so that every row's lanes fill exactly one cache line.
    const size_t nRows = static_cast<size_t>(R) + 1;
    const size_t nWords = nRows / 64 + 1;
    const size_t nBytes =
        nRows * sizeof(CLanes) + sizeof(CLanes) + 2 * nWords * 8 + nRows * sizeof(int) + n1 * sizeof(int);
    if (!W.Allocate(nBytes, true))
        return PopInsufficientMemory("T-F-6");
    CWalk walk;
    const uintptr_t base = reinterpret_cast<uintptr_t>(W.Get());
    walk.w = reinterpret_cast<CLanes*>((base + sizeof(CLanes) - 1) / sizeof(CLanes) * sizeof(CLanes));
    walk.needed = reinterpret_cast<unsigned long long*>(walk.w + nRows);
    walk.touched = walk.needed + nWords;
    walk.reached = reinterpret_cast<int*>(walk.touched + nWords);
    int* roots = walk.reached + nRows;
    walk.red = reduced.Get();
    walk.D = D.Get();
    const CLanes* w = walk.w;
    int nCursor = 1;  // next individual whose D is still to be computed
    int p = 1;
    while (p <= N) {
        if (groups[p].m_sire == 0) {
            if (PopCancelledAt(handler, p, 10, text))
                return text;
            handler.StepBy(1);
            F[groups[p].m_indi] = 0;
            ++p;
            continue;
        }
        // The sires of this walk: consecutive groups, while no sire so far has an offspring
        // numbered before the next sire (that offspring's F would not be final).
        int sire[LANES], first[LANES], end[LANES], r[LANES];
        int nLanes = 0;
        int nMinChild = N + 1;
        int q = p;
        while (nLanes < LANES && q <= N) {
            const int s = groups[q].m_sire;
            if (nLanes > 0 && s > nMinChild)
                break;
            if (PopCancelledAt(handler, q, 10, text))
                return text;
            handler.StepBy(1);
            sire[nLanes] = s;
            first[nLanes] = q;
            nMinChild = std::min(nMinChild, groups[q].m_indi);
            while (q <= N && groups[q].m_sire == s)
                ++q;
            end[nLanes] = q;
            r[nLanes] = redNo[s];
            ++nLanes;
        }
        // D of every individual up to the last sire; their parents' F is final.
        for (const int sLast = sire[nLanes - 1]; nCursor <= sLast; ++nCursor) {
            const int k = redNo[nCursor];
            if (k)
                D[k] = 0.5 - 0.25 * (F[pPairs[nCursor].m_sire] + F[pPairs[nCursor].m_dam]);
        }
        // The dams of the walk and its sires: their ancestors are all the walk needs.
        int nRoots = 0;
        for (int j = 0; j < nLanes; ++j) {
            roots[nRoots++] = r[j];
            for (int g = first[j]; g < end[j]; ++g)
                roots[nRoots++] = redNo[pPairs[groups[g].m_indi].m_dam];
        }
        RunWalk(walk, r, nLanes, roots, nRoots);
        for (int j = 0; j < nLanes; ++j)
            for (int g = first[j]; g < end[j]; ++g) {
                const int c = groups[g].m_indi;
                F[c] = 0.5 * w[redNo[pPairs[c].m_dam]].v[j];
            }
        p = q;
    }
    return CString();
}

CString ComputeAncestralInbreeding(CPopResponsivenessHandler& handler, const CPopParentPair* pPairs, int N,
                                   const double* F, double* Fa)
{
    handler.Begin("Computing ancestral inbreeding...", N < 0 ? 0 : N);
    CString text;
    for (int i = 1; i <= N; ++i) {
        if (PopCancelledAt(handler, i, 1000, text))
            return text;
        handler.StepBy(1);
        const int s = pPairs[i].m_sire;
        const int d = pPairs[i].m_dam;
        // A parent's share: its own ancestral inbreeding, plus its inbreeding where that is new.
        const double cs = s ? Fa[s] + (1 - Fa[s]) * F[s] : 0;
        const double cd = d ? Fa[d] + (1 - Fa[d]) * F[d] : 0;
        Fa[i] = 0.5 * (cs + cd);
    }
    return CString();
}
