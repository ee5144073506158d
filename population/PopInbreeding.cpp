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

// The rows of one walk. The backward values live apart from the rows: only the sires'
// ancestors receive them, found from a bitmap of pending reduced numbers, highest first,
// and only they are cleared again. The forward pass needs the rows only at the dams, so it
// runs over the dams and the sires with all their ancestors, in number order, rather than
// over every reduced number up to the farthest dam; it writes every cell it reaches, so the
// rows are never cleared.
struct CWalk {
    CLanes* w;                    // rows, 0..R; w[0] stays 0
    CLanes* b;                    // backward values, 0..R; zero outside a walk
    unsigned long long* pending;  // reduced numbers whose backward value must still be passed on
    int* touched;                 // reduced numbers given backward values in this walk
    unsigned long long* needed;   // reduced numbers the forward pass must still reach
    int* reached;                 // the reduced numbers it reaches, highest first
    const CPopParentPair* red;
    const double* D;
};

// The dams and sires of the walk with all their ancestors into walk.reached, highest first,
// found like the backward pass's from a bitmap taken from the top.
int CollectAncestors(CWalk& walk, const int* roots, int nRoots)
{
    unsigned long long* needed = walk.needed;
    int top = 0;
    for (int i = 0; i < nRoots; ++i) {
        const int x = roots[i];
        needed[x >> 6] |= 1ull << (x & 63);
        top = std::max(top, x >> 6);
    }
    needed[0] &= ~1ull;  // number 0 is no individual
    int nReached = 0;
    for (int wi = top; wi >= 0; --wi) {
        while (unsigned long long word = needed[wi]) {
            const int bit = 63 - __builtin_clzll(word);
            needed[wi] = word & ~(1ull << bit);
            const int k = (wi << 6) | bit;
            walk.reached[nReached++] = k;
            const int s = walk.red[k].m_sire, d = walk.red[k].m_dam;
            if (s)
                needed[s >> 6] |= 1ull << (s & 63);
            if (d)
                needed[d >> 6] |= 1ull << (d & 63);
        }
    }
    return nReached;
}

// Compiled twice, for processors with wider vectors and for all others; the loader picks.
__attribute__((target_clones("avx2", "default"))) void RunWalk(CWalk& walk, const int* r, int nLanes, int rMax,
                                                               int nReached)
{
    CLanes* w = walk.w;
    CLanes* b = walk.b;
    unsigned long long* pending = walk.pending;
    int* touched = walk.touched;
    const CPopParentPair* red = walk.red;
    const double* D = walk.D;
    int nTouched = 0;
    for (int j = 0; j < nLanes; ++j) {
        b[r[j]].v[j] = 1;
        pending[r[j] >> 6] |= 1ull << (r[j] & 63);
    }
    // Backward: the sires' columns of the inverse path matrix, scaled by D. Parents have
    // lower numbers, so a word is read again after each number it gives up.
    for (int wi = rMax >> 6; wi >= 0; --wi) {
        while (unsigned long long word = pending[wi]) {
            const int bit = 63 - __builtin_clzll(word);
            pending[wi] = word & ~(1ull << bit);
            const int k = (wi << 6) | bit;
            touched[nTouched++] = k;
            double* x = b[k].v;
            const int s = red[k].m_sire, d = red[k].m_dam;
            double* ps = b[s].v;
            double* pd = b[d].v;
            for (int j = 0; j < LANES; ++j) {
                const double h = 0.5 * x[j];
                ps[j] += h;
                pd[j] += h;
            }
            const double dk = D[k];
            for (int j = 0; j < LANES; ++j)
                x[j] *= dk;
            if (s)
                pending[s >> 6] |= 1ull << (s & 63);
            if (d)
                pending[d >> 6] |= 1ull << (d & 63);
        }
    }
    b[0] = CLanes();
    // Forward: the rows of the relationship matrix at the dams and all that they rest on, in
    // number order.
    for (int i = nReached - 1; i >= 0; --i) {
        const int k = walk.reached[i];
        const double* ps = w[red[k].m_sire].v;
        const double* pd = w[red[k].m_dam].v;
        const double* y = b[k].v;
        double t[LANES];
        for (int j = 0; j < LANES; ++j)
            t[j] = y[j] + 0.5 * (ps[j] + pd[j]);
        for (int j = 0; j < LANES; ++j)
            w[k].v[j] = t[j];
    }
    for (int i = 0; i < nTouched; ++i)
        b[touched[i]] = CLanes();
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
    // The rows, the backward values, the touched list and the pending bitmap, one block.
    const size_t nRows = static_cast<size_t>(R) + 1;
    const size_t nWords = nRows / 64 + 1;
    // One spare line, so that every row's lanes fill exactly one cache line; then the
    // pending and needed bitmaps, the touched list, the reached list and the roots.
    const size_t nBytes =
        2 * nRows * sizeof(CLanes) + 2 * nRows * sizeof(int) + 2 * nWords * 8 + sizeof(CLanes) + n1 * sizeof(int);
    if (!W.Allocate(nBytes, true))
        return PopInsufficientMemory("T-F-6");
    CWalk walk;
    const uintptr_t base = reinterpret_cast<uintptr_t>(W.Get());
    walk.w = reinterpret_cast<CLanes*>((base + sizeof(CLanes) - 1) / sizeof(CLanes) * sizeof(CLanes));
    walk.b = walk.w + nRows;
    walk.pending = reinterpret_cast<unsigned long long*>(walk.b + nRows);
    walk.needed = walk.pending + nWords;
    walk.touched = reinterpret_cast<int*>(walk.needed + nWords);
    walk.reached = walk.touched + nRows;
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
        int rMax = 0;
        for (int j = 0; j < nLanes; ++j)
            rMax = std::max(rMax, r[j]);
        // The dams of the walk and its sires: their ancestors are all the forward pass needs.
        int nRoots = 0;
        for (int j = 0; j < nLanes; ++j) {
            roots[nRoots++] = r[j];
            for (int g = first[j]; g < end[j]; ++g)
                roots[nRoots++] = redNo[pPairs[groups[g].m_indi].m_dam];
        }
        const int nReached = CollectAncestors(walk, roots, nRoots);
        RunWalk(walk, r, nLanes, rMax, nReached);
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
