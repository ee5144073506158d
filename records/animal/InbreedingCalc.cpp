// The inbreeding engine: Wright's coefficient of an animal (or of the would-be offspring of a
// dam and a sire) from the committed linkage, with the counts of the pedigree it walked; the
// same walk checks for loops and collects ancestors into tags.
//
// Map: preparation; phase 1 (every path, or by generations past the step bound); phase 2 (a
// loop among the ancestors found); phase 3 (reduction and order); phase 4 (the strict
// recursion, the common ancestors' contributions, the needed-pairs method in fixed point or
// double, the Meuwissen and Luo method).
#include "foundation/ProgressDisplay.h"

#include "database/ArchiveWithProgress.h"
#include "database/RegMap.h"
#include "registers/Reg.h"

#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/InbreedingEngine.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <queue>

int CInbreedingEngine::s_nMaxPathSteps = 1 << 22;
int CInbreedingEngine::s_nMaxStrictSteps = 1 << 21;
long long CInbreedingEngine::s_nProgressAfterSteps = 1LL << 26;
long long CInbreedingEngine::s_nMaxContributionSteps = 1LL << 25;

namespace {
constexpr int nMaxGenerations = 60;
// Occurrence counts of the walk by generations stop growing here: far beyond any int.
constexpr unsigned long long nSaturated = 1ULL << 62;

unsigned long long AddSaturated(unsigned long long a, unsigned long long b)
{
    return a + b >= nSaturated ? nSaturated : a + b;
}

int ToInt(unsigned long long n)
{
    return n > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}
}  // namespace

CInbreedingEngine::CInbreedingEngine() = default;
CInbreedingEngine::~CInbreedingEngine() = default;

// ---- Preparation ------------------------------------------------------------------------------

int CInbreedingEngine::DamOf(int e) const
{
    const int p = m_pLinks->GetDam(e);
    return p < m_nRange ? p : ENTRY_NONE;
}

int CInbreedingEngine::SireOf(int e) const
{
    const int p = m_pLinks->GetSire(e);
    return p < m_nRange ? p : ENTRY_NONE;
}

bool CInbreedingEngine::IsLocked(int e) const
{
    return m_pLinks->m_locks.Get(e) != FALSE;
}

void CInbreedingEngine::NextStamp()
{
    if (++m_nStamp == 0) {
        // After four thousand million computations the stamps start again from clean marks.
        std::fill(m_marks.begin(), m_marks.end(), SMarks());
        for (auto* v : {&m_sideSeen[0], &m_sideSeen[1]})
            std::fill(v->begin(), v->end(), 0);
        m_nStamp = 1;
    }
}

void CInbreedingEngine::Prepare(const CAnimalLinkage& links, CReg* pReg)
{
    m_pLinks = &links;
    m_pReg = pReg;
    const int highest = pReg ? pReg->m_allocMap.GetHighestEntry() : -1;
    const int range = std::max(highest + 1, links.GetSize());
    if (range > m_nRange) {
        // Grown with room to spare, so that adding records does not regrow at once.
        const size_t n = size_t(std::min(range + 10240, ENTRY_NONE));
        m_marks.resize(n);
        for (auto* v : {&m_sideSeen[0], &m_sideSeen[1]})
            v->resize(n, 0);
    }
    m_nRange = range;
    NextStamp();
    m_nUnique = 0;
    m_nSteps = 0;
    m_nNextPump = s_nProgressAfterSteps;
    m_pProgress.reset();
}

int CInbreedingEngine::Visit(int e, int d)
{
    const int i = ++m_nUnique;
    if (int(m_entry.size()) <= i) {
        for (auto* v : {&m_entry, &m_dam, &m_sire, &m_minGen})
            v->resize(size_t(i) + 1024);
    }
    m_marks[size_t(e)].visited = m_nStamp;
    m_marks[size_t(e)].local = i;
    m_entry[size_t(i)] = e;
    m_dam[size_t(i)] = DamOf(e);
    m_sire[size_t(i)] = SireOf(e);
    m_minGen[size_t(i)] = d;
    return i;
}

void CInbreedingEngine::Step(long long n)
{
    m_nSteps += n;
    if (m_nSteps < m_nNextPump)
        return;
    m_nNextPump = m_nSteps + (1 << 20);
    if (!m_pProgress) {
        m_pProgress = NewProgressDisplay();
        if (m_pProgress) {
            m_pProgress->SetRange(0, 100);
            m_pProgress->Start(nullptr, 0, "Computing inbreeding coefficient...",
                               CArchiveWithProgressDlg::styleProgress);
        }
    }
    if (m_pProgress && m_pProgress->PumpMessages())
        throw SCancelled();
}

// ---- Phase 1: every path --------------------------------------------------------------------

BOOL CInbreedingEngine::WalkPaths(int g, int nMode, CICData& r, CRegMap* pTags)
{
    const bool bTracking = nMode == icmode_coefficient || nMode == icmode_collect_common;
    std::vector<int> pathAt(size_t(g) + 2, ENTRY_NONE), pending(size_t(g) + 2, ENTRY_NONE);
    // The path holds at most 61 animals: a count of them by a hash of the entry says at once,
    // for most animals, that they are not on it, without reading their marks (asking it of
    // the parents of every new ancestor cost two reads far apart in memory).
    uint8_t onPathByHash[1024] = {};
    auto hashOf = [](int e) { return (uint32_t(e) * 2654435761u) >> 22; };
    auto putOn = [&](int e, int d) {
        m_marks[size_t(e)].onPath = m_nStamp;
        m_marks[size_t(e)].pathDepth = d;
        pathAt[size_t(d)] = e;
        ++onPathByHash[hashOf(e)];
    };
    auto takeOff = [&](int d) {
        const int e = pathAt[size_t(d)];
        if (e != ENTRY_NONE) {
            m_marks[size_t(e)].onPath = 0;
            pathAt[size_t(d)] = ENTRY_NONE;
            --onPathByHash[hashOf(e)];
        }
    };
    auto mayBeOnPath = [&](int e) { return onPathByHash[hashOf(e)] != 0 && IsOnPath(e); };
    auto circularity = [&](int start, int end) {
        std::vector<int> path(pathAt.begin(), pathAt.begin() + end);
        FinishCircularity(r, start, end, path);
    };
    if (m_nSubject != ENTRY_NONE)
        putOn(m_nSubject, 0);

    const int sire0 = m_sire[0], dam0 = m_dam[0];
    int side = sire0 != ENTRY_NONE ? 0 : 1;
    bool bSecondPhase = side == 1;
    int cur = sire0 != ENTRY_NONE ? sire0 : dam0;
    pending[1] = sire0 != ENTRY_NONE ? dam0 : ENTRY_NONE;
    int d = 1;
    int steps = 0;
    while (cur != ENTRY_NONE) {
        if (++steps > s_nMaxPathSteps)
            return FALSE;
        Step();
        // Steps 1 and 2: the animal takes depth d of the path.
        takeOff(d);
        if (IsOnPath(cur)) {
            circularity(m_marks[size_t(cur)].pathDepth, d);
            return TRUE;
        }
        putOn(cur, d);
        // Steps 3 and 4.
        bool bSkipped = false;
        int sire = ENTRY_NONE, dam = ENTRY_NONE;
        if (IsVisited(cur)) {
            ++r.m_nRepeatOccurrences;
            const int i = m_marks[size_t(cur)].local;
            if (bTracking && bSecondPhase && m_marks[size_t(cur)].firstSide == m_nStamp) {
                ++r.m_nCommonAncestors;
                m_marks[size_t(cur)].firstSide = 0;
                if (nMode == icmode_collect_common && pTags)
                    pTags->Set(cur);
            }
            sire = m_sire[size_t(i)];
            dam = m_dam[size_t(i)];
            m_minGen[size_t(i)] = std::min(m_minGen[size_t(i)], d);
        } else if (m_nUnique >= nMaxUnique)
            bSkipped = true;
        else if (IsLocked(cur)) {
            bSkipped = true;
            r.m_nFullGenerations = std::min(r.m_nFullGenerations, d - 1);
        } else {
            sire = SireOf(cur);
            dam = DamOf(cur);
            const int looping = sire != ENTRY_NONE && mayBeOnPath(sire) ? sire
                                : dam != ENTRY_NONE && mayBeOnPath(dam) ? dam
                                                                        : ENTRY_NONE;
            if (looping != ENTRY_NONE) {
                circularity(m_marks[size_t(looping)].pathDepth, d + 1);
                return TRUE;
            }
            if (bTracking && !bSecondPhase)
                m_marks[size_t(cur)].firstSide = m_nStamp;
            Visit(cur, d);
            if (nMode == icmode_collect_all && pTags)
                pTags->Set(cur);
        }
        // Step 5.
        if (!bSkipped) {
            r.m_nGenerationsFound = std::max(r.m_nGenerationsFound, d);
            ++r.m_nAncestorsFound;
            ++m_occurrences[side][d];
        }
        // Step 6: on to the sire (or the dam when the sire is unknown) one depth further.
        if (!bSkipped && d < g) {
            if (r.m_nFullGenerations > d && (sire == ENTRY_NONE || dam == ENTRY_NONE))
                r.m_nFullGenerations = d;
            const int next = sire != ENTRY_NONE ? sire : dam;
            if (next != ENTRY_NONE) {
                pending[size_t(d) + 1] = sire != ENTRY_NONE ? dam : ENTRY_NONE;
                ++d;
                cur = next;
                continue;
            }
        }
        // Step 7: back to the nearest depth with an animal pending.
        cur = ENTRY_NONE;
        while (d > 0) {
            const int p = pending[size_t(d)];
            pending[size_t(d)] = ENTRY_NONE;
            if (p != ENTRY_NONE) {
                if (d == 1) {
                    side = 1;
                    bSecondPhase = true;
                }
                cur = p;
                break;
            }
            takeOff(d);
            --d;
        }
    }
    return TRUE;
}

// ---- Phase 1: by generations ---------------------------------------------------------------------

void CInbreedingEngine::WalkGenerations(int g, int nMode, CICData& r, CRegMap* pTags)
{
    struct SAt {
        int e;
        unsigned long long count[2];
    };
    std::vector<SAt> level, next;
    std::vector<int> slot(size_t(m_nRange), -1);
    auto add = [&](std::vector<SAt>& list, int e, unsigned long long c0, unsigned long long c1) {
        int& s = slot[size_t(e)];
        if (s < 0) {
            s = static_cast<int>(list.size());
            list.push_back({e, {0, 0}});
        }
        list[size_t(s)].count[0] = AddSaturated(list[size_t(s)].count[0], c0);
        list[size_t(s)].count[1] = AddSaturated(list[size_t(s)].count[1], c1);
    };
    if (m_sire[0] != ENTRY_NONE)
        add(level, m_sire[0], 1, 0);
    if (m_dam[0] != ENTRY_NONE)
        add(level, m_dam[0], 0, 1);
    unsigned long long found = 0;
    for (int d = 1; d <= g && !level.empty(); ++d) {
        for (const SAt& at : level)
            slot[size_t(at.e)] = -1;
        next.clear();
        for (const SAt& at : level) {
            Step();
            const int e = at.e;
            int i = 0;
            if (IsVisited(e))
                i = m_marks[size_t(e)].local;
            else if (m_nUnique >= nMaxUnique)
                continue;
            else if (IsLocked(e)) {
                r.m_nFullGenerations = std::min(r.m_nFullGenerations, d - 1);
                continue;
            } else {
                i = Visit(e, d);
                if (nMode == icmode_collect_all && pTags)
                    pTags->Set(e);
            }
            for (int s = 0; s < 2; ++s) {
                if (at.count[s] > 0)
                    m_sideSeen[s][size_t(e)] = m_nStamp;
                m_occurrences[s][d] = AddSaturated(m_occurrences[s][d], at.count[s]);
                found = AddSaturated(found, at.count[s]);
            }
            r.m_nGenerationsFound = d;
            const int sire = m_sire[size_t(i)], dam = m_dam[size_t(i)];
            if (d < g) {
                if (r.m_nFullGenerations > d && (sire == ENTRY_NONE || dam == ENTRY_NONE))
                    r.m_nFullGenerations = d;
                if (sire != ENTRY_NONE)
                    add(next, sire, at.count[0], at.count[1]);
                if (dam != ENTRY_NONE)
                    add(next, dam, at.count[0], at.count[1]);
            }
        }
        std::swap(level, next);
    }
    r.m_nAncestorsFound = ToInt(found);
    // Every occurrence but the first of each ancestor repeats it.
    r.m_nRepeatOccurrences =
        ToInt(found - std::min<unsigned long long>(found, static_cast<unsigned long long>(m_nUnique)));
    const bool bTracking = nMode == icmode_coefficient || nMode == icmode_collect_common;
    for (int i = 1; bTracking && i <= m_nUnique; ++i) {
        const int e = m_entry[size_t(i)];
        if (m_sideSeen[0][size_t(e)] == m_nStamp && m_sideSeen[1][size_t(e)] == m_nStamp) {
            ++r.m_nCommonAncestors;
            if (nMode == icmode_collect_common && pTags)
                pTags->Set(e);
        }
    }
}

// ---- Phase 2: loops -------------------------------------------------------------------------------

void CInbreedingEngine::FinishCircularity(CICData& r, int nStart, int nEnd, const std::vector<int>& path)
{
    r.m_nCircularityStart = nStart;
    r.m_nCircularityEnd = nEnd;
    auto name = [&](int e) { return m_pReg && e != ENTRY_NONE ? m_pReg->GetEntName(e) : CString(); };
    CString text;
    text.Format("Circularity detected, G%d-%d:", nStart, nEnd);
    for (int p = nStart; p < nEnd && p < static_cast<int>(path.size()); ++p)
        text += "\n" + name(path[size_t(p)]) + "-> ";
    if (nStart < static_cast<int>(path.size()))
        text += name(path[size_t(nStart)]);
    text += "\n";
    r.m_strCircularity = text;
}

void CInbreedingEngine::LinkLocalParents()
{
    const int n = m_nUnique;
    m_localSire.resize(size_t(n) + 1);
    m_localDam.resize(size_t(n) + 1);
    auto local = [&](int e) { return e != ENTRY_NONE && IsVisited(e) ? m_marks[size_t(e)].local : -1; };
    for (int i = 0; i <= n; ++i) {
        m_localSire[size_t(i)] = local(m_sire[size_t(i)]);
        m_localDam[size_t(i)] = local(m_dam[size_t(i)]);
    }
}

bool CInbreedingEngine::HasLoop()
{
    // Peel off the ancestors that no unpeeled one names as a parent, the subject first: a
    // graph without a loop peels off whole. Sequential over the local arrays, where the
    // search below goes to and fro.
    const int n = m_nUnique;
    std::vector<int>& named = m_loopPos;  // times each is named as a parent by those not peeled
    std::vector<int>& peel = m_searchPath;
    named.assign(size_t(n) + 1, 0);
    for (int i = 0; i <= n; ++i)
        for (int p : {m_localSire[size_t(i)], m_localDam[size_t(i)]})
            if (p >= 0)
                ++named[size_t(p)];
    peel.clear();
    for (int i = 0; i <= n; ++i)
        if (named[size_t(i)] == 0)
            peel.push_back(i);
    for (size_t k = 0; k < peel.size(); ++k) {
        const int x = peel[k];
        for (int p : {m_localSire[size_t(x)], m_localDam[size_t(x)]})
            if (p >= 0 && --named[size_t(p)] == 0)
                peel.push_back(p);
    }
    Step(n + 1);
    return peel.size() != size_t(n) + 1;
}

void CInbreedingEngine::CheckLoops(CICData& r)
{
    enum EState : char { st_check, st_enter, st_leave };
    // The search names the loop; it runs only where there is one.
    if (!HasLoop())
        return;
    const int n = m_nUnique;
    std::vector<char>& entered = m_entered;
    std::vector<char>& finished = m_finished;
    std::vector<int>& pos = m_loopPos;
    std::vector<int>& searchPath = m_searchPath;  // local indexes
    std::vector<std::pair<int, char>>& stack = m_loopStack;
    entered.assign(size_t(n) + 1, 0);
    finished.assign(size_t(n) + 1, 0);
    pos.assign(size_t(n) + 1, -1);
    searchPath.clear();
    stack.clear();
    entered[0] = 1;
    pos[0] = 0;
    searchPath.push_back(0);
    stack.push_back({0, st_leave});
    for (int p : {m_localDam[0], m_localSire[0]})
        if (p >= 0)
            stack.push_back({p, st_check});
    while (!stack.empty()) {
        Step();
        const auto [x, state] = stack.back();
        stack.pop_back();
        if (state == st_check) {
            if (!entered[size_t(x)])
                stack.push_back({x, st_enter});
            else if (!finished[size_t(x)]) {
                std::vector<int> path;
                for (int i : searchPath)
                    path.push_back(i == 0 ? m_nSubject : m_entry[size_t(i)]);
                FinishCircularity(r, pos[size_t(x)], static_cast<int>(searchPath.size()), path);
                return;
            }
        } else if (state == st_enter) {
            entered[size_t(x)] = 1;
            pos[size_t(x)] = static_cast<int>(searchPath.size());
            searchPath.push_back(x);
            stack.push_back({x, st_leave});
            for (int p : {m_localDam[size_t(x)], m_localSire[size_t(x)]})
                if (p >= 0)
                    stack.push_back({p, st_check});
        } else {
            finished[size_t(x)] = 1;
            searchPath.pop_back();
        }
    }
}

// ---- Phases 3 and 4 ---------------------------------------------------------------------------------

double CInbreedingEngine::Coefficient(int g, int nOptimisation, int nPrecision, CICData& r)
{
    const int n = m_nUnique;
    const bool bStrict = nOptimisation == icm_strict_min || nOptimisation == icm_strict_max;
    // Parent links among the ancestors found, by local index (-1 none).
    std::vector<int>& ls = m_ls;
    std::vector<int>& ld = m_ld;
    ls.assign(size_t(n) + 1, -1);
    ld.assign(size_t(n) + 1, -1);
    for (int i = 0; i <= n; ++i) {
        // Ancestors first found at the edge become founders, except that the relaxed method
        // of maximal coefficient keeps the parents it reached by shorter paths.
        if (i > 0 && nOptimisation != icm_relaxed_max && m_minGen[size_t(i)] >= g)
            continue;
        ls[size_t(i)] = m_localSire[size_t(i)];
        ld[size_t(i)] = m_localDam[size_t(i)];
    }
    std::vector<char>& present = m_present;
    present.assign(size_t(n) + 1, 1);
    if (bStrict) {
        // Founders with a single child (other than the subject) add nothing: drop them.
        std::vector<int> children(size_t(n) + 1), lastChild(size_t(n) + 1);
        for (bool bRemoved = true; bRemoved;) {
            bRemoved = false;
            std::fill(children.begin(), children.end(), 0);
            for (int i = 0; i <= n; ++i) {
                if (!present[size_t(i)])
                    continue;
                for (int p : {ls[size_t(i)], ld[size_t(i)]})
                    if (p >= 0) {
                        ++children[size_t(p)];
                        lastChild[size_t(p)] = i;
                    }
            }
            for (int i = 1; i <= n; ++i) {
                if (!present[size_t(i)] || ls[size_t(i)] >= 0 || ld[size_t(i)] >= 0 || children[size_t(i)] != 1 ||
                    lastChild[size_t(i)] == 0)
                    continue;
                present[size_t(i)] = 0;
                const int c = lastChild[size_t(i)];
                if (ls[size_t(c)] == i)
                    ls[size_t(c)] = -1;
                if (ld[size_t(c)] == i)
                    ld[size_t(c)] = -1;
                bRemoved = true;
            }
        }
    }
    // Order: every animal before its ancestors, the subject first (a depth-first post-order
    // over the parent links, reversed).
    std::vector<int>& order = m_order;
    order.clear();
    {
        std::vector<char>& done = m_done;
        done.assign(size_t(n) + 1, 0);
        std::vector<std::pair<int, int>>& stack = m_orderStack;
        stack.assign(1, {0, 0});
        done[0] = 1;
        while (!stack.empty()) {
            const int x = stack.back().first;
            const int k = stack.back().second++;
            if (k < 2) {
                const int p = k == 0 ? ls[size_t(x)] : ld[size_t(x)];
                if (p >= 0 && present[size_t(p)] && !done[size_t(p)]) {
                    done[size_t(p)] = 1;
                    stack.push_back({p, 0});
                }
                continue;
            }
            order.push_back(x);
            stack.pop_back();
        }
        std::reverse(order.begin(), order.end());
    }
    const int count = static_cast<int>(order.size());
    std::vector<int>& posOf = m_posOf;
    posOf.assign(size_t(n) + 1, -1);
    for (int p = 0; p < count; ++p)
        posOf[size_t(order[size_t(p)])] = p;
    auto posParent = [&](int p) { return p >= 0 ? posOf[size_t(p)] : -1; };

    m_posSire.assign(size_t(count), -1);
    m_posDam.assign(size_t(count), -1);
    for (int p = 0; p < count; ++p) {
        m_posSire[size_t(p)] = posParent(ls[size_t(order[size_t(p)])]);
        m_posDam[size_t(p)] = posParent(ld[size_t(order[size_t(p)])]);
    }
    if (bStrict) {
        m_nStrictSteps = 0;
        m_strictValues.clear();
        try {
            const double f = StrictR(0, g, 0, g) - 1.0;
            std::unordered_map<unsigned long long, double>().swap(m_strictValues);
            return f;
        } catch (SFallBack&) {
            // Too many distinct questions: the whole pedigree found, without a per-path
            // budget, and the answer says that it is the relaxed method's.
            std::unordered_map<unsigned long long, double>().swap(m_strictValues);
            r.m_bRelaxedFallback = TRUE;
        }
    }
    // Individuals numbered N (the subject) down to 1, parents before offspring.
    m_nN = count;
    m_numSire.assign(size_t(count) + 1, 0);
    m_numDam.assign(size_t(count) + 1, 0);
    for (int p = 0; p < count; ++p) {
        const int j = count - p;
        const int s = posParent(ls[size_t(order[size_t(p)])]), dd = posParent(ld[size_t(order[size_t(p)])]);
        m_numSire[size_t(j)] = s >= 0 ? count - s : 0;
        m_numDam[size_t(j)] = dd >= 0 ? count - dd : 0;
    }
    if (bStrict)
        return MeuwissenLuo();
    const long long buffer = static_cast<long long>(m_nBufferMegs) << 20;
    const long long individuals = static_cast<long long>(n + 2) * nIndividualBytes;
    if (individuals >= buffer) {
        r.m_bTooManyAncestors = TRUE;
        return 0;
    }
    const bool bFixed = nOptimisation != icm_relaxed_max && nPrecision <= 3;
    if (!bFixed) {
        // Usually the common ancestors are few and near the edge of the pedigree: their
        // contributions are far quicker to sum than every needed pair is to list.
        m_contribF.assign(size_t(count), std::numeric_limits<double>::quiet_NaN());
        m_contribX.assign(size_t(count), 0.0);
        m_contribY.assign(size_t(count), 0.0);
        m_nContribSteps = 0;
        try {
            return ContributionsF(0);
        } catch (SFallBack&) {}
    }
    const long long cells = (buffer - individuals) / (bFixed ? nFixedPairBytes : nDoublePairBytes);
    try {
        return NeededPairs(bFixed, cells);
    } catch (SFallBack&) {
        return MeuwissenLuo();
    }
}

double CInbreedingEngine::StrictR(int x, int bx, int y, int by)
{
    if (bx < 0 || by < 0)
        return 0;
    // The value depends on the pair and their budgets alone: each is worked out once. The
    // older (the higher position) comes first, and a pair of one animal keeps its larger
    // budget first, so that the same question has one key.
    if (y > x || (x == y && by > bx)) {
        std::swap(x, y);
        std::swap(bx, by);
    }
    static_assert(nMaxUnique < 0x10000, "positions take 16 bits of the key");
    const unsigned long long key = static_cast<unsigned long long>(x) << 48 | static_cast<unsigned long long>(y) << 32 |
                                   static_cast<unsigned long long>(bx & 0xFFFF) << 16 |
                                   static_cast<unsigned long long>(by & 0xFFFF);
    if (const auto known = m_strictValues.find(key); known != m_strictValues.end())
        return known->second;
    if (++m_nStrictSteps > s_nMaxStrictSteps)
        throw SFallBack();
    if ((m_nStrictSteps & 0xFFFF) == 0)
        Step(0x10000);
    double value;
    if (x == y) {
        const int s = m_posSire[size_t(x)], d = m_posDam[size_t(x)];
        if (s < 0 || d < 0) {
            value = 1;
        } else {
            const int b = (m_nOptimisation == icm_strict_max ? std::max(bx, by) : std::min(bx, by)) - 1;
            value = 1 + StrictR(s, b, d, b) / 2;
        }
    } else {
        // Expand the younger (the lower position) of the two: y.
        const int s = m_posSire[size_t(y)], d = m_posDam[size_t(y)];
        double sum = 0;
        if (s >= 0)
            sum += StrictR(s, by - 1, x, bx);
        if (d >= 0)
            sum += StrictR(x, bx, d, by - 1);
        value = sum / 2;
    }
    m_strictValues.emplace(key, value);
    return value;
}

// F of x is half the relationship of its parents. The relationship of x and y is the sum, over
// the ancestors a that both descend from (x and y among them), of a's contributions to x and to
// y (half for each generation, summed over the paths) times a's own share of variation: 1 for a
// founder, 3/4 - F(p)/4 with one parent p, 1/2 - (F(sire) + F(dam))/4 with both. Each F is
// worked out once.
double CInbreedingEngine::ContributionsF(int x)
{
    if (!std::isnan(m_contribF[size_t(x)]))
        return m_contribF[size_t(x)];
    const int s = m_posSire[size_t(x)], d = m_posDam[size_t(x)];
    const double f = s >= 0 && d >= 0 ? Coancestry(s, d) / 2 : 0.0;
    m_contribF[size_t(x)] = f;
    return f;
}

double CInbreedingEngine::Coancestry(int x, int y)
{
    // One sweep over the positions from the younger up: ancestors come after their offspring,
    // so each position's contributions are whole when it is reached, and passed on, halved, to
    // its parents. The sweep leaves both arrays clear.
    std::vector<std::pair<int, double>> common;
    std::vector<double>& cx = m_contribX;
    std::vector<double>& cy = m_contribY;
    cx[size_t(x)] += 1;
    cy[size_t(y)] += 1;
    int last = std::max(x, y);
    const int first = std::min(x, y);
    for (int q = first; q <= last; ++q) {
        const double a = cx[size_t(q)], b = cy[size_t(q)];
        if (a == 0 && b == 0)
            continue;
        cx[size_t(q)] = cy[size_t(q)] = 0;
        if (a != 0 && b != 0)
            common.emplace_back(q, a * b);
        for (const int p : {m_posSire[size_t(q)], m_posDam[size_t(q)]})
            if (p >= 0) {
                cx[size_t(p)] += a / 2;
                cy[size_t(p)] += b / 2;
                last = std::max(last, p);
            }
    }
    const long long swept = last - first + 1;
    m_nContribSteps += swept;
    if (m_nContribSteps > s_nMaxContributionSteps)
        throw SFallBack();
    Step(swept);
    double sum = 0;
    for (const auto& [q, weight] : common) {
        const int s = m_posSire[size_t(q)], d = m_posDam[size_t(q)];
        double share = 1;
        if (s >= 0 && d >= 0)
            share = 0.5 - (ContributionsF(s) + ContributionsF(d)) / 4;
        else if (s >= 0 || d >= 0)
            share = 0.75 - ContributionsF(s >= 0 ? s : d) / 4;
        sum += weight * share;
    }
    return sum;
}

// The additive relationships that F of the subject depends on, each pair kept with its older
// member: registered from the subject's parents down, then computed from the oldest up. The
// lists live in pools reused from one computation to the next.
double CInbreedingEngine::NeededPairs(bool bFixed, long long nCells)
{
    const int N = m_nN;
    const std::vector<int>& S = m_numSire;
    const std::vector<int>& D = m_numDam;
    // Pending partners of each individual: linked lists in one pool.
    m_pendingHead.assign(size_t(N) + 1, -1);
    m_pendingPartner.clear();
    m_pendingNext.clear();
    const long long maxPending = 4 * nCells + 1024;
    auto pendingPair = [&](int a, int b) {
        // Pending entries are not merged yet; they are bounded too, so that many repeats of a
        // pair cannot take memory the budget does not allow.
        if (static_cast<long long>(m_pendingPartner.size()) >= maxPending)
            throw SFallBack();
        const int lo = std::min(a, b);
        m_pendingPartner.push_back(std::max(a, b));
        m_pendingNext.push_back(m_pendingHead[size_t(lo)]);
        m_pendingHead[size_t(lo)] = static_cast<int>(m_pendingPartner.size()) - 1;
    };
    for (int j = 1; j <= N; ++j)
        if (S[size_t(j)] && D[size_t(j)] && S[size_t(j)] != D[size_t(j)])
            pendingPair(S[size_t(j)], D[size_t(j)]);
    // Final lists: individual k's partners (all younger than k) in increasing order at
    // m_listStart[k] .. m_listStart[k] + m_listCount[k] of the partner pool.
    m_listStart.assign(size_t(N) + 1, 0);
    m_listCount.assign(size_t(N) + 1, 0);
    m_partners.clear();
    m_mark.assign(size_t(N) + 1, 0);
    std::vector<int>& heap = m_heap;
    for (int k = N; k >= 1; --k) {
        heap.clear();
        for (int i = m_pendingHead[size_t(k)]; i >= 0; i = m_pendingNext[size_t(i)]) {
            const int m = m_pendingPartner[size_t(i)];
            if (m_mark[size_t(m)] != k) {
                m_mark[size_t(m)] = k;
                heap.push_back(m);
            }
        }
        std::make_heap(heap.begin(), heap.end());
        const size_t first = m_partners.size();
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end());
            const int m = heap.back();
            heap.pop_back();
            m_partners.push_back(m);
            if (static_cast<long long>(m_partners.size()) > nCells)
                throw SFallBack();
            for (int p : {S[size_t(m)], D[size_t(m)]}) {
                if (p == 0 || p == k)
                    continue;
                if (p < k)
                    pendingPair(p, k);
                else if (m_mark[size_t(p)] != k) {
                    m_mark[size_t(p)] = k;
                    heap.push_back(p);
                    std::push_heap(heap.begin(), heap.end());
                }
            }
        }
        std::reverse(m_partners.begin() + static_cast<std::ptrdiff_t>(first), m_partners.end());
        m_listStart[size_t(k)] = static_cast<int>(first);
        m_listCount[size_t(k)] = static_cast<int>(m_partners.size() - first);
        Step(static_cast<long long>(m_partners.size() - first) + 1);
    }
    // The position of a pair in the pools, -1 when it was not registered.
    auto find = [&](int lo, int hi) {
        const int* begin = m_partners.data() + m_listStart[size_t(lo)];
        const int* end = begin + m_listCount[size_t(lo)];
        const int* it = std::lower_bound(begin, end, hi);
        return it != end && *it == hi ? static_cast<int>(it - m_partners.data()) : -1;
    };
    // Values, oldest first; an unknown parent contributes nothing. The values of individual
    // k's pairs with older ones are passed on to k as they are computed, so that while k's own
    // pairs are computed every value they need is in one row indexed by the partner.
    m_rowMark.assign(size_t(N) + 1, 0);
    m_inHead.assign(size_t(N) + 1, -1);
    m_inNext.clear();
    m_inPartner.clear();
    auto compute = [&](auto one, auto mean, auto self) {
        using T = decltype(one);
        std::vector<T> values(m_partners.size()), diagonal(size_t(N) + 1), row(size_t(N) + 1), passed;
        passed.reserve(m_partners.size());
        auto pair = [&](int a, int b) -> T {
            if (a == 0 || b == 0)
                return T(0);
            if (a == b)
                return diagonal[size_t(a)];
            const int at = find(std::min(a, b), std::max(a, b));
            return at >= 0 ? values[size_t(at)] : T(0);
        };
        for (int k = 1; k <= N; ++k) {
            for (int i = m_inHead[size_t(k)]; i >= 0; i = m_inNext[size_t(i)]) {
                row[size_t(m_inPartner[size_t(i)])] = passed[size_t(i)];
                m_rowMark[size_t(m_inPartner[size_t(i)])] = k;
            }
            const int s = S[size_t(k)], d = D[size_t(k)];
            diagonal[size_t(k)] = s && d ? self(pair(s, d)) : one;
            auto get = [&](int p) -> T {
                if (p == 0)
                    return T(0);
                if (p == k)
                    return diagonal[size_t(k)];
                return m_rowMark[size_t(p)] == k ? row[size_t(p)] : T(0);
            };
            const int from = m_listStart[size_t(k)], to = from + m_listCount[size_t(k)];
            for (int i = from; i < to; ++i) {
                const int m = m_partners[size_t(i)];
                const T v = mean(get(S[size_t(m)]), get(D[size_t(m)]));
                values[size_t(i)] = v;
                row[size_t(m)] = v;
                m_rowMark[size_t(m)] = k;
                m_inPartner.push_back(k);
                m_inNext.push_back(m_inHead[size_t(m)]);
                m_inHead[size_t(m)] = static_cast<int>(passed.size());
                passed.push_back(v);
            }
            Step(to - from + 1);
        }
        return diagonal[size_t(N)];
    };
    if (bFixed) {
        constexpr uint32_t ONE = 1073741823;  // 1.0 in fixed point (2^30 - 1)
        const uint32_t f = compute(
            ONE, [](uint32_t x, uint32_t y) { return uint32_t((uint64_t(x) + y + 1) >> 1); },
            [](uint32_t a) { return uint32_t(((uint64_t(a) + 1) >> 1) + ONE); });
        return double(int64_t(f) - int64_t(ONE)) / double(ONE);
    }
    const double f = compute(
        1.0, [](double x, double y) { return (x + y) * 0.5; }, [](double a) { return a * 0.5 + 1; });
    return f - 1;
}

double CInbreedingEngine::MeuwissenLuo()
{
    const int N = m_nN;
    const std::vector<int>& S = m_numSire;
    const std::vector<int>& Dm = m_numDam;
    std::vector<double> F(size_t(N) + 1, 0), D(size_t(N) + 1, 0), L(size_t(N) + 1, 0);
    std::vector<int> listed(size_t(N) + 1, 0);  // the individual whose list holds it
    std::priority_queue<int> list;
    F[0] = -1;
    for (int j = 1; j <= N; ++j) {
        const int s = std::max(S[size_t(j)], Dm[size_t(j)]), d = std::min(S[size_t(j)], Dm[size_t(j)]);
        D[size_t(j)] = 0.5 - 0.25 * (F[size_t(s)] + F[size_t(d)]);
        if (s == 0 || d == 0) {
            F[size_t(j)] = 0;
            continue;
        }
        if (j > 1 && s == std::max(S[size_t(j) - 1], Dm[size_t(j) - 1]) &&
            d == std::min(S[size_t(j) - 1], Dm[size_t(j) - 1])) {
            F[size_t(j)] = F[size_t(j) - 1];  // a full sibling numbered just before
            continue;
        }
        L[size_t(j)] = 1;
        list.push(j);
        listed[size_t(j)] = j;
        double sum = -1;
        while (!list.empty()) {
            const int i = list.top();
            list.pop();
            for (int p : {S[size_t(i)], Dm[size_t(i)]}) {
                if (p == 0)
                    continue;
                if (listed[size_t(p)] != j) {
                    listed[size_t(p)] = j;
                    list.push(p);
                }
                L[size_t(p)] += L[size_t(i)] / 2;
            }
            sum += L[size_t(i)] * L[size_t(i)] * D[size_t(i)];
            L[size_t(i)] = 0;
        }
        F[size_t(j)] = sum;
        Step(1);
    }
    return F[size_t(N)];
}

// ---- The computation ----------------------------------------------------------------------------

void CInbreedingEngine::Compute(const CAnimalLinkage& links, CReg* pReg, int nPrecision, int nBufferMegs,
                                const CICKey& key, CICData& result, int nMode, CRegMap* pTags)
{
    const auto started = std::chrono::steady_clock::now();
    CICData r;
    Prepare(links, pReg);
    m_nBufferMegs = std::max(1, nBufferMegs);
    m_nOptimisation = key.m_nOptimisation;
    const bool bStrict = key.m_nOptimisation == icm_strict_min || key.m_nOptimisation == icm_strict_max;
    int g = std::clamp(key.m_nGenerations, 2, nMaxGenerations);
    if (bStrict)
        g = std::min(g, 16);
    r.m_nGenerationsUsed = r.m_nFullGenerations = g;
    r.m_nTheoreticalMax = (1LL << (g + 1)) - 2;
    for (auto& side : m_occurrences)
        std::fill(std::begin(side), std::end(side), 0ULL);

    // Local index 0 is the subject with the parents the question gives.
    auto valid = [&](int e) { return e >= 0 && e < m_nRange ? e : ENTRY_NONE; };
    m_nSubject = valid(key.m_nSubject);
    if (m_entry.empty())
        for (auto* v : {&m_entry, &m_dam, &m_sire, &m_minGen})
            v->resize(1024);
    m_entry[0] = m_nSubject;
    m_dam[0] = valid(key.m_nDam);
    m_sire[0] = valid(key.m_nSire);
    m_minGen[0] = 0;
    if (m_nSubject != ENTRY_NONE) {
        m_marks[size_t(m_nSubject)].visited = m_nStamp;
        m_marks[size_t(m_nSubject)].local = 0;
    }
    try {
        if (!WalkPaths(g, nMode, r, pTags)) {
            // Too many paths: start again by generations.
            const CICData fresh = r;
            r = CICData();
            r.m_nGenerationsUsed = r.m_nFullGenerations = g;
            r.m_nTheoreticalMax = fresh.m_nTheoreticalMax;
            const int subject = m_nSubject, dam = m_dam[0], sire = m_sire[0];
            NextStamp();
            m_nUnique = 0;
            for (auto& side : m_occurrences)
                std::fill(std::begin(side), std::end(side), 0ULL);
            m_entry[0] = subject;
            m_dam[0] = dam;
            m_sire[0] = sire;
            if (subject != ENTRY_NONE) {
                m_marks[size_t(subject)].visited = m_nStamp;
                m_marks[size_t(subject)].local = 0;
            }
            WalkGenerations(g, nMode, r, pTags);
        }
        r.m_nUniqueAncestors = m_nUnique;
        if (r.m_nCircularityEnd == 0) {
            // Completeness over the generations asked for (beyond the limit applied, empty).
            const int G = std::min(key.m_nGenerations, nMaxGenerations);
            if (G >= 2 && m_occurrences[0][1] > 0 && m_occurrences[1][1] > 0) {
                double c[2];
                for (int s = 0; s < 2; ++s) {
                    double sum = 1;
                    for (int k = 2; k <= G; ++k)
                        sum += double(m_occurrences[s][k]) / double(1ULL << (k - 1));
                    c[s] = sum / G;
                }
                r.m_dCompleteness = c[0] + c[1] > 0 ? 2 * c[0] * c[1] / (c[0] + c[1]) : 0;
            }
            if (m_nUnique >= nMaxUnique)
                r.m_bTooManyAncestors = TRUE;
            if (m_sire[0] == ENTRY_NONE || m_dam[0] == ENTRY_NONE)
                r.m_nFullGenerations = 0;
            LinkLocalParents();
            CheckLoops(r);
        }
        if (nMode == icmode_coefficient && r.m_nCircularityEnd == 0 && !r.m_bTooManyAncestors)
            r.m_dCoefficient = Coefficient(g, key.m_nOptimisation, nPrecision, r);
    } catch (SCancelled&) {
        r.m_bCancelled = TRUE;
        r.m_dCoefficient = 0;
    }
    m_pProgress.reset();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    r.m_nElapsedMs = static_cast<int>((micros + 500) / 1000);
    result = r;
}
