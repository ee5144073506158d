// Small analysis pedigrees for the tests, and the tabular method written out plainly in
// double precision as the reference the engine's routines are checked against.
#pragma once

#include "population/PopPedigree.h"

#include <random>
#include <vector>

// Pairs 0..N; entry 0 holds nothing.
struct CTestPedigree {
    std::vector<CPopParentPair> pairs{CPopParentPair()};

    int Add(int sire, int dam)
    {
        pairs.push_back({sire, dam});
        return Count();
    }
    int Count() const { return static_cast<int>(pairs.size()) - 1; }
    const CPopParentPair* Get() const { return pairs.data(); }
};

// The full relationship matrix by the tabular method, row by row over the whole square, every
// cell in double precision, or with bSingle rounded to single precision as it is stored.
class CReferenceMatrix {
public:
    explicit CReferenceMatrix(const CTestPedigree& ped, bool bSingle = false)
        : m_n(ped.Count()), m_a(size_t(m_n + 1) * (m_n + 1), 0.0)
    {
        auto store = [&](double v) { return bSingle ? double(float(v)) : v; };
        for (int j = 1; j <= m_n; ++j) {
            const int s = ped.pairs[j].m_sire, d = ped.pairs[j].m_dam;
            for (int i = 1; i < j; ++i) {
                const double v = store(0.5 * (At(i, s) + At(i, d)));
                Set(i, j, v);
                Set(j, i, v);
            }
            Set(j, j, store(1 + (s && d ? 0.5 * At(s, d) : 0)));
        }
    }
    double operator()(int i, int j) const { return At(i, j); }
    double F(int i) const { return At(i, i) - 1; }

private:
    double At(int i, int j) const { return i && j ? m_a[size_t(i) * (m_n + 1) + j] : 0.0; }
    void Set(int i, int j, double v) { m_a[size_t(i) * (m_n + 1) + j] = v; }
    int m_n;
    std::vector<double> m_a;
};

// A random pedigree of overlapping generations, parents always numbered first: males and
// females alternate, a share of parents unknown, sires drawn from a few recent males and
// dams from many recent females, so that relatives mate now and then.
inline CTestPedigree RandomTestPedigree(int n, unsigned seed, int nFounders = 20, int maxDepth = 400)
{
    std::mt19937 rng(seed);
    CTestPedigree ped;
    for (int i = 1; i <= n; ++i) {
        if (i <= nFounders) {
            ped.Add(0, 0);
            continue;
        }
        const int lo = std::max(1, i - maxDepth);
        auto pick = [&](int parity) {
            for (int tries = 0; tries < 8; ++tries) {
                const int c = lo + int(rng() % unsigned(i - lo));
                if (c % 2 == parity)
                    return c;
            }
            return 0;
        };
        int s = pick(1), d = pick(0);
        if (s && rng() % 4 != 0)  // sires: a few, reused
            s = std::max(1, s - s % 40 + 1) | 1;
        if (rng() % 10 == 0)
            s = 0;
        if (rng() % 12 == 0)
            d = 0;
        ped.Add(s < i ? s : 0, d < i ? d : 0);
    }
    return ped;
}

// Overlapping generations: each generation's parents come from the three before it, a tenth
// of them unknown; sires are few, dams many, and some matings are of relatives. With at most
// ten generations every relationship is a sum of a few powers of two, exact in single precision.
inline CTestPedigree GenerationTestPedigree(int n, unsigned seed, int nGenerations = 10)
{
    std::mt19937 rng(seed);
    CTestPedigree ped;
    const int perGeneration = (n + nGenerations - 1) / nGenerations;
    for (int i = 1; i <= n; ++i) {
        const int g = (i - 1) / perGeneration;
        if (g == 0) {
            ped.Add(0, 0);
            continue;
        }
        const int lo = std::max(0, g - 3) * perGeneration + 1, hi = g * perGeneration;
        auto pick = [&](int parity, int every) {
            for (int tries = 0; tries < 16; ++tries) {
                const int c = lo + int(rng() % unsigned(hi - lo + 1));
                if (c % 2 == parity && (c / 2) % every == 0)
                    return c;
            }
            return 0;
        };
        const int s = rng() % 10 ? pick(1, 8) : 0;  // one male in eight breeds
        const int d = rng() % 10 ? pick(0, 1) : 0;
        ped.Add(s, d);
    }
    return ped;
}
