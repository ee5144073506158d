// The yardsticks of the prospective-mating benchmarks, written plainly: a column of the
// relationship matrix by the indirect method (A e_x = L D L' e_x, one pass up the pedigree
// and one down), and the three rankings as their steps read, every pair scored and kept, one
// library sort at the end.
#pragma once

#include "population/PopPedigree.h"

#include "bench/PopPlainInbreeding.h"
#include "bench/PopPlainMatrix.h"

#include <algorithm>
#include <vector>

// Column x of A for the pedigree 1..N with its F.
inline void PlainRelationshipColumn(const CPopParentPair* ped, int N, const std::vector<double>& F, int x,
                                    std::vector<double>& col)
{
    std::vector<double> u(N + 1, 0.0);
    u[x] = 1;
    for (int i = N; i >= 1; --i)
        if (u[i] != 0) {
            if (ped[i].m_sire)
                u[ped[i].m_sire] += 0.5 * u[i];
            if (ped[i].m_dam)
                u[ped[i].m_dam] += 0.5 * u[i];
        }
    col.assign(N + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        const int s = ped[i].m_sire, d = ped[i].m_dam;
        const double Dii = 1 - (s ? 0.25 * (1 + F[s]) : 0) - (d ? 0.25 * (1 + F[d]) : 0);
        col[i] = Dii * u[i] + 0.5 * ((s ? col[s] : 0) + (d ? col[d] : 0));
    }
}

struct CPlainPairing {
    int sire, dam;
    double value;
};

// Sorted best first and cut to the limit, as the report keeps them.
inline void PlainKeepBest(std::vector<CPlainPairing>& rows, size_t limit)
{
    std::sort(rows.begin(), rows.end(), [](const CPlainPairing& a, const CPlainPairing& b) {
        return a.value != b.value ? a.value > b.value : a.sire != b.sire ? a.sire < b.sire : a.dam < b.dam;
    });
    if (rows.size() > limit)
        rows.resize(limit);
}

// By inbreeding with the default weights: the pairing pedigree of the n members and one
// offspring per pair, F of everybody, the PCI of everybody, the thresholds, 1 - F.
inline void PlainPairingsByInbreeding(const CPopParentPair* ped, int n, const std::vector<int>& sires,
                                      const std::vector<int>& dams, double limitF, double limitPCI,
                                      std::vector<CPlainPairing>& rows)
{
    const int S = int(sires.size()), D = int(dams.size()), N = n + S * D;
    std::vector<CPopParentPair> pairs(ped, ped + n + 1);
    pairs.resize(size_t(N) + 1);
    for (int j = 0; j < D; ++j)
        for (int i = 0; i < S; ++i)
            pairs[n + 1 + i + j * S] = {sires[i], dams[j]};
    std::vector<double> F(N + 1);
    PlainInbreeding(pairs.data(), N, F.data());
    std::vector<int> all(N);
    for (int k = 0; k < N; ++k)
        all[k] = k + 1;
    CPlainCompleteness c;
    PlainPedigreeCompleteness(pairs.data(), N, 10, all, c);
    rows.clear();
    for (int i = 0; i < S; ++i)
        for (int j = 0; j < D; ++j) {
            const int o = n + 1 + i + j * S;
            if (limitPCI > c.pci[o] || F[o] > limitF)
                continue;
            rows.push_back({sires[i], dams[j], 1 - F[o]});
        }
    PlainKeepBest(rows, 10000);
}

// By influence with the default weights and both lists: the columns of the desired and
// unwanted animals and of the sires give every relationship the score needs.
inline void PlainPairingsByInfluence(const CPopParentPair* ped, int n, const std::vector<int>& sires,
                                     const std::vector<int>& dams, const std::vector<int>& desired,
                                     const std::vector<int>& unwanted, std::vector<CPlainPairing>& rows)
{
    std::vector<double> F(n + 1);
    PlainInbreeding(ped, n, F.data());
    std::vector<double> col;
    std::vector<std::vector<double>> di(desired.size()), ui(unwanted.size());
    for (size_t k = 0; k < desired.size(); ++k)
        PlainRelationshipColumn(ped, n, F, desired[k], di[k]);
    for (size_t k = 0; k < unwanted.size(); ++k)
        PlainRelationshipColumn(ped, n, F, unwanted[k], ui[k]);
    const int S = int(sires.size()), D = int(dams.size()), N = n + S * D;
    // The offspring's PCI, which the report shows.
    std::vector<CPopParentPair> pairs(ped, ped + n + 1);
    pairs.resize(size_t(N) + 1);
    for (int j = 0; j < D; ++j)
        for (int i = 0; i < S; ++i)
            pairs[n + 1 + i + j * S] = {sires[i], dams[j]};
    std::vector<int> offspring(size_t(S) * D);
    for (int k = 0; k < S * D; ++k)
        offspring[k] = n + 1 + k;
    CPlainCompleteness c;
    PlainPedigreeCompleteness(pairs.data(), N, 10, offspring, c);
    rows.clear();
    for (int i = 0; i < S; ++i) {
        // The offspring's F, which the report shows, is half a(s, d).
        PlainRelationshipColumn(ped, n, F, sires[i], col);
        for (int j = 0; j < D; ++j) {
            const int a = sires[i], b = dams[j];
            double DI = 0, UI = 0;
            for (auto& c : di)
                DI += (c[a] + c[b]) / 4;
            for (auto& c : ui)
                UI += (c[a] + c[b]) / 4;
            DI /= double(di.size());
            UI /= double(ui.size());
            rows.push_back({a, b, 0.5 * DI + 0.5 * (1 - UI) + 0 * (col[b] + c.pci[n + 1 + i + j * S])});
        }
    }
    PlainKeepBest(rows, 10000);
}

// By gene diversity with the default weights (F and the GD change, 7 each): the columns of
// the pool give its kinship sums and every parent's relationships with it.
inline void PlainPairingsByGeneDiversity(const CPopParentPair* ped, int n, const std::vector<int>& pool,
                                         const std::vector<int>& sires, const std::vector<int>& dams, double limitF,
                                         double limitPCI, std::vector<CPlainPairing>& rows)
{
    std::vector<double> F(n + 1);
    PlainInbreeding(ped, n, F.data());
    // R[p]: sum over the pool of a(p, c).
    std::vector<double> R(n + 1, 0.0), col;
    for (int c : pool) {
        PlainRelationshipColumn(ped, n, F, c, col);
        for (int p = 1; p <= n; ++p)
            R[p] += col[p];
    }
    const double m = double(pool.size());
    double total = 0;
    for (int c : pool)
        total += R[c] / 2;
    const double GD0 = 1 - total / (m * m);
    const int S = int(sires.size()), D = int(dams.size()), N = n + S * D;
    std::vector<CPopParentPair> pairs(ped, ped + n + 1);
    pairs.resize(size_t(N) + 1);
    for (int j = 0; j < D; ++j)
        for (int i = 0; i < S; ++i)
            pairs[n + 1 + i + j * S] = {sires[i], dams[j]};
    std::vector<int> offspring(size_t(S) * D);
    for (int k = 0; k < S * D; ++k)
        offspring[k] = n + 1 + k;
    CPlainCompleteness c;
    PlainPedigreeCompleteness(pairs.data(), N, 10, offspring, c);
    struct CPair {
        int i, j;
        double f, d;
    };
    std::vector<CPair> kept;
    double lo = 0, hi = 0;
    for (int i = 0; i < S; ++i) {
        PlainRelationshipColumn(ped, n, F, sires[i], col);
        for (int j = 0; j < D; ++j) {
            const int s = sires[i], d = dams[j];
            const double f = col[d] / 2;
            if (limitPCI > c.pci[n + 1 + i + j * S] || f > limitF)
                continue;
            const double parents = (R[s] + R[d]) / 4, self = (1 + f) / 2;
            const double gd = 1 - (total + 2 * parents + self) / ((m + 1) * (m + 1)) - GD0;
            lo = kept.empty() ? gd : std::min(lo, gd);
            hi = kept.empty() ? gd : std::max(hi, gd);
            kept.push_back({i, j, f, gd});
        }
    }
    const double scale = hi - lo > 1e-12 ? 1 / (hi - lo) : 0;
    rows.clear();
    for (const CPair& p : kept)
        rows.push_back({sires[p.i], dams[p.j], (7 * (1 - p.f) + 7 * (p.d - lo) * scale) / 14});
    PlainKeepBest(rows, 10000);
}
