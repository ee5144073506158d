#include "records/animal/BatchInbreeding.h"

#include "fields/EntryNo.h"
#include "registers/Reg.h"

#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/Inbreeding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kNotKnown = std::numeric_limits<double>::quiet_NaN();
}

CBatchInbreeding::CBatchInbreeding(CReg& animals) : m_pState(GetAnimalState(animals))
{
    if (!m_pState || m_pState->IsInBatch())
        return;
    // The relaxed methods count the whole pedigree the calculator collects; in double precision
    // their coefficient is the one Meuwissen and Luo give. The strict methods and the fixed-point
    // variant reckon otherwise.
    const int method = animalpref::InbreedingOptimization();
    if (method != icm_relaxed_max && !(method == icm_relaxed_fast && animalpref::InbreedingPrecision() > 3))
        return;
    m_nLimit = std::min(animalpref::InbreedingGens(), nMaxGenerations);
}

int CBatchInbreeding::ParentOf(int nEntry, bool bSire) const
{
    const int parent = bSire ? m_pState->GetSire(nEntry) : m_pState->GetDam(nEntry);
    // The calculator leaves an ancestor that is ignored in inbreeding calculations out, with
    // everything above it.
    if (!IsEntryNo(parent) || m_pState->IsInbreedingLocked(parent))
        return kUnknown;
    return parent;
}

uint8_t CBatchInbreeding::DepthOf(int nEntry)
{
    // Bounded: the walk goes no further down than the limit, so that neither a loop nor a deep
    // pedigree takes it far. A depth known exactly holds for good; "too deep" is only certain
    // for the full budget.
    struct CWalk {
        CBatchInbreeding& self;
        uint8_t Depth(int e, int budget)
        {
            if (static_cast<size_t>(e) >= self.m_depth.size())
                self.m_depth.resize(std::max(static_cast<size_t>(e) + 1, 2 * self.m_depth.size()), 0);
            const uint8_t known = self.m_depth[static_cast<size_t>(e)];
            if (known == kTooDeep)
                return kTooDeep;
            if (known != 0)
                return static_cast<uint8_t>(known - 1);
            int depth = 0;
            for (const bool bSire : {true, false}) {
                const int parent = self.ParentOf(e, bSire);
                if (parent == kUnknown)
                    continue;
                const uint8_t d = budget > 0 ? Depth(parent, budget - 1) : kTooDeep;
                if (d == kTooDeep) {
                    if (budget >= self.m_nLimit)
                        self.m_depth[static_cast<size_t>(e)] = kTooDeep;
                    return kTooDeep;
                }
                depth = std::max(depth, d + 1);
            }
            self.m_depth[static_cast<size_t>(e)] = static_cast<uint8_t>(depth + 1);
            return static_cast<uint8_t>(depth);
        }
    } walk{*this};
    return walk.Depth(nEntry, m_nLimit);
}

double CBatchInbreeding::Compute(int nEntry)
{
    const size_t at = static_cast<size_t>(nEntry);
    if (at >= m_coefficient.size())
        m_coefficient.resize(std::max(at + 1, 2 * m_coefficient.size()), kNotKnown);
    if (!std::isnan(m_coefficient[at]))
        return m_coefficient[at];
    const int sire = ParentOf(nEntry, true), dam = ParentOf(nEntry, false);
    // Every known ancestor's own coefficient first, a parent whose mate is unknown included:
    // the pass below reads the coefficient of each parent of every ancestor it meets (the
    // pedigree is at most 12 generations deep, so the recursion is too).
    if (sire != kUnknown)
        Compute(sire);
    if (dam != kUnknown)
        Compute(dam);
    double f = 0;
    if (sire != kUnknown && dam != kUnknown) {
        const std::pair<int, int> parents(std::min(sire, dam), std::max(sire, dam));
        const auto sibling = m_byParents.find(parents);
        if (sibling != m_byParents.end())
            f = sibling->second;
        else {
            // Meuwissen and Luo: the ancestors in order from the youngest (deepest first by
            // depth, which every parent has less of than its child), each passing half of its
            // contribution to each parent; F = sum of L^2 * D - 1.
            auto keyOf = [&](int e) { return (static_cast<long long>(m_depth[static_cast<size_t>(e)]) << 21) | e; };
            auto fOf = [&](int e) { return e == kUnknown ? -1.0 : m_coefficient[static_cast<size_t>(e)]; };
            if (m_listed.size() < m_depth.size()) {
                m_listed.resize(m_depth.size(), 0);
                m_contribution.resize(m_depth.size(), 0);
            }
            if (++m_nStamp == 0) {
                std::fill(m_listed.begin(), m_listed.end(), 0);
                m_nStamp = 1;
            }
            m_heap.clear();
            auto list = [&](int e, double share) {
                m_contribution[static_cast<size_t>(e)] += share;
                if (m_listed[static_cast<size_t>(e)] == m_nStamp)
                    return;
                m_listed[static_cast<size_t>(e)] = m_nStamp;
                m_heap.emplace_back(keyOf(e), e);
                std::push_heap(m_heap.begin(), m_heap.end());
            };
            double sum = -1;
            // The animal itself stands first with L = 1: its parents' contributions follow.
            const double dSelf = 0.5 - 0.25 * (fOf(sire) + fOf(dam));
            sum += dSelf;
            list(sire, 0.5);
            list(dam, 0.5);
            while (!m_heap.empty()) {
                std::pop_heap(m_heap.begin(), m_heap.end());
                const int i = m_heap.back().second;
                m_heap.pop_back();
                const double l = m_contribution[static_cast<size_t>(i)];
                m_contribution[static_cast<size_t>(i)] = 0;
                const int s = ParentOf(i, true), d = ParentOf(i, false);
                sum += l * l * (0.5 - 0.25 * (fOf(s) + fOf(d)));
                if (s != kUnknown)
                    list(s, l / 2);
                if (d != kUnknown)
                    list(d, l / 2);
            }
            f = sum;
            m_byParents.emplace(parents, f);
        }
    }
    m_coefficient[at] = f;
    return f;
}

BOOL CBatchInbreeding::GetCoefficient(int nEntry, double& value)
{
    if (m_nLimit == 0 || !IsEntryNo(nEntry) || m_pState->IsInbreedingLocked(nEntry) || DepthOf(nEntry) == kTooDeep)
        return FALSE;
    value = Compute(nEntry);
    return TRUE;
}

BOOL CBatchInbreeding::GetCoefficientText(int nEntry, CString& text)
{
    double value = 0;
    if (!GetCoefficient(nEntry, value))
        return FALSE;
    text = FormatInbreedingPercent(value);
    return TRUE;
}
