#include "exchange/import/ImportPedigreeWalk.h"

#include "database/EntConfig.h"
#include "fields/EntryNo.h"
#include "registers/Reg.h"

#include "exchange/import/ImportFields.h"
#include "records/animal/AnimalRegTransientState.h"

#include <algorithm>

CImportPedigreeWalk::CImportPedigreeWalk(CReg& reg) : m_reg(reg), m_pState(GetAnimalState(reg))
{
    if (const CEntConfig* c = reg.GetConfig())
        for (INT_PTR i = 0; i < c->m_linkFields.GetSize(); ++i)
            if (GetLinkTarget(reg, c->m_linkFields[i]) == &reg)
                m_ownLinks.AddField(c->m_linkFields[i]);
}

void CImportPedigreeWalk::GetParents(int n, std::vector<int>& out)
{
    out.clear();
    if (m_pState) {
        for (const int parent : {m_pState->GetSire(n), m_pState->GetDam(n)})
            if (parent != ENTRY_NONE)
                out.push_back(parent);
        return;
    }
    if (!m_reg.IsEntAllocated(n))
        return;
    for (INT_PTR i = 0; i < m_ownLinks.GetSize(); ++i) {
        CEntFieldValPtr link;
        m_reg.GetEntFieldVal(link, n, m_ownLinks[i]);
        const int parent = link.GetRef(ENTRY_NONE);
        if (parent != ENTRY_NONE)
            out.push_back(parent);
    }
}

BOOL CImportPedigreeWalk::IsAncestorOrSelf(int nRecord, int nFrom)
{
    if (nRecord == nFrom)
        return TRUE;
    if (!HasOwnLinks() || nFrom == ENTRY_NONE)
        return FALSE;
    m_todo.assign(1, nFrom);
    m_seen.clear();
    m_seen.insert(nFrom);
    while (!m_todo.empty()) {
        const int n = m_todo.back();
        m_todo.pop_back();
        GetParents(n, m_parents);
        for (const int parent : m_parents) {
            if (parent == nRecord)
                return TRUE;
            if (m_seen.insert(parent).second)
                m_todo.push_back(parent);
        }
    }
    return FALSE;
}

std::vector<bool> CImportPedigreeWalk::FindLinksOnCycles(const std::vector<std::pair<int, int>>& links)
{
    ForgetCycles();
    std::vector<bool> onCycle(links.size(), false);
    if (!HasOwnLinks() || links.empty())
        return onCycle;
    // The records: every record of the register, and the ends of the links.
    int nCount = std::max(0, m_reg.m_allocMap.GetHighestEntry() + 1);
    auto inRange = [](const std::pair<int, int>& link) {
        return link.first >= 0 && link.first < ENTRY_NONE && link.second >= 0 && link.second < ENTRY_NONE;
    };
    for (const auto& link : links)
        if (inRange(link))
            nCount = std::max({nCount, link.first + 1, link.second + 1});
    const size_t n = static_cast<size_t>(nCount);
    // The links to be set by child, beside the parents each record has.
    std::vector<int> firstExtra(n + 1, 0), extra(links.size());
    for (const auto& link : links)
        if (inRange(link))
            ++firstExtra[static_cast<size_t>(link.first) + 1];
    for (size_t i = 0; i < n; ++i)
        firstExtra[i + 1] += firstExtra[i];
    {
        std::vector<int> fill(firstExtra.begin(), firstExtra.end() - 1);
        for (const auto& link : links)
            if (inRange(link))
                extra[static_cast<size_t>(fill[static_cast<size_t>(link.first)]++)] = link.second;
    }
    // The strongly connected parts of that graph (Tarjan's, without recursion): a link lies on a
    // cycle when its two records are in one part.
    constexpr int kUnseen = -1;
    std::vector<int> index(n, kUnseen), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;
    m_cycleOf.assign(n, -1);
    struct CFrame {
        int node;
        int nNext;  // the successors visited: its parents, then the links to be set
    };
    std::vector<CFrame> frames;
    std::vector<int> parents;
    // The k-th successor of v, or -1 past the last.
    auto successor = [&](int v, int k) {
        GetParents(v, parents);
        if (k < static_cast<int>(parents.size()))
            return parents[static_cast<size_t>(k)];
        const int e = firstExtra[static_cast<size_t>(v)] + k - static_cast<int>(parents.size());
        return e < firstExtra[static_cast<size_t>(v) + 1] ? extra[static_cast<size_t>(e)] : -1;
    };
    int nIndex = 0, nCycles = 0;
    auto enter = [&](int v) {
        index[static_cast<size_t>(v)] = low[static_cast<size_t>(v)] = nIndex++;
        stack.push_back(v);
        onStack[static_cast<size_t>(v)] = true;
        frames.push_back({v, 0});
    };
    // A cycle through a link runs through the child it starts from: the walks start from those
    // alone, so that a few links into a large register look at little of it.
    for (const auto& link : links) {
        const int root = link.first;
        if (!inRange(link) || index[static_cast<size_t>(root)] != kUnseen)
            continue;
        enter(root);
        while (!frames.empty()) {
            CFrame& frame = frames.back();
            const int v = frame.node;
            const int w = successor(v, frame.nNext);
            if (w >= 0) {
                ++frame.nNext;
                if (w >= nCount)
                    continue;
                if (index[static_cast<size_t>(w)] == kUnseen)
                    enter(w);
                else if (onStack[static_cast<size_t>(w)])
                    low[static_cast<size_t>(v)] = std::min(low[static_cast<size_t>(v)], index[static_cast<size_t>(w)]);
                continue;
            }
            if (low[static_cast<size_t>(v)] == index[static_cast<size_t>(v)]) {
                // A part of one record is no cycle: no record is let to be its own parent.
                const bool bCycle = stack.back() != v;
                int u;
                do {
                    u = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(u)] = false;
                    if (bCycle)
                        m_cycleOf[static_cast<size_t>(u)] = nCycles;
                } while (u != v);
                if (bCycle)
                    ++nCycles;
            }
            const int lowV = low[static_cast<size_t>(v)];
            frames.pop_back();
            if (!frames.empty()) {
                const size_t up = static_cast<size_t>(frames.back().node);
                low[up] = std::min(low[up], lowV);
            }
        }
    }
    for (size_t i = 0; i < links.size(); ++i) {
        if (!inRange(links[i]))
            continue;
        const int a = m_cycleOf[static_cast<size_t>(links[i].first)];
        onCycle[i] = a >= 0 && a == m_cycleOf[static_cast<size_t>(links[i].second)];
    }
    OrderCycles(static_cast<size_t>(std::count(onCycle.begin(), onCycle.end(), true)));
    return onCycle;
}

void CImportPedigreeWalk::OrderCycles(size_t nToSet)
{
    // The records on cycles, and their links that stay on one cycle, added one by one as every
    // later link is. A loop among the register's own links leaves no levels; the links are then
    // walked one by one.
    m_cyclePlace.assign(m_cycleOf.size(), -1);
    for (size_t e = 0; e < m_cycleOf.size(); ++e)
        if (m_cycleOf[e] >= 0) {
            m_cyclePlace[e] = static_cast<int>(m_cycle.size());
            m_cycle.push_back({static_cast<int>(e), {}, {}});
        }
    std::vector<std::pair<int, int>> links;
    for (const CCycleRecord& r : m_cycle) {
        GetParents(r.nEntry, m_parents);
        for (const int parent : m_parents)
            if (parent >= 0 && static_cast<size_t>(parent) < m_cycleOf.size() &&
                m_cycleOf[static_cast<size_t>(parent)] == m_cycleOf[static_cast<size_t>(r.nEntry)])
                links.emplace_back(m_cyclePlace[static_cast<size_t>(r.nEntry)],
                                   m_cyclePlace[static_cast<size_t>(parent)]);
    }
    // About the square root of the links the cycles will hold: those there are, and those to be
    // set on them.
    const size_t nLinks = links.size() + nToSet;
    m_nSearchBudget = 1;
    while (m_nSearchBudget * m_nSearchBudget < nLinks)
        ++m_nSearchBudget;
    m_bCycleOrder = TRUE;
    for (const auto& [c, p] : links)
        if (AddCycleLink(c, p)) {
            m_bCycleOrder = FALSE;
            return;
        }
}

BOOL CImportPedigreeWalk::AddCycleLink(int c, int p)
{
    // Every record is at most at the level of its parents, so levels never fall along a chain of
    // parents: a parent above the child's level cannot have the child among its ancestors.
    auto at = [this](int place) -> CCycleRecord& { return m_cycle[static_cast<size_t>(place)]; };
    const int level = at(c).nLevel;
    if (level >= at(p).nLevel) {
        // The loop is looked for among the parent's ancestors up to the child's level, before any
        // level moves.
        ++m_nMark;
        m_todo.assign(1, p);
        at(p).nMark = m_nMark;
        while (!m_todo.empty()) {
            const int n = m_todo.back();
            m_todo.pop_back();
            for (const int up : at(n).parents) {
                if (up == c)
                    return TRUE;
                if (at(up).nMark != m_nMark && at(up).nLevel <= level) {
                    at(up).nMark = m_nMark;
                    m_todo.push_back(up);
                }
            }
        }
        // No loop: the parent must stand at least at the child's level, one above when the
        // child's descendants at its level run past the budget (so that levels, and with them
        // the searches, stay few). The rise is carried up the parent's chains of parents.
        ++m_nMark;
        m_todo.assign(1, c);
        at(c).nMark = m_nMark;
        size_t nLooked = 0;
        while (!m_todo.empty() && nLooked <= m_nSearchBudget) {
            const int n = m_todo.back();
            m_todo.pop_back();
            for (const int below : at(n).sameLevelChildren)
                if (++nLooked <= m_nSearchBudget && at(below).nMark != m_nMark) {
                    at(below).nMark = m_nMark;
                    m_todo.push_back(below);
                }
        }
        const int rise = nLooked > m_nSearchBudget ? level + 1 : level;
        if (at(p).nLevel < rise) {
            at(p).nLevel = rise;
            at(p).sameLevelChildren.clear();
            m_todo.assign(1, p);
            while (!m_todo.empty()) {
                const int n = m_todo.back();
                m_todo.pop_back();
                for (const int up : at(n).parents) {
                    if (at(up).nLevel == at(n).nLevel)
                        at(up).sameLevelChildren.push_back(n);
                    else if (at(up).nLevel < at(n).nLevel) {
                        at(up).nLevel = at(n).nLevel;
                        at(up).sameLevelChildren.assign(1, n);
                        m_todo.push_back(up);
                    }
                }
            }
        }
    }
    at(c).parents.push_back(p);
    if (at(c).nLevel == at(p).nLevel)
        at(p).sameLevelChildren.push_back(c);
    return FALSE;
}

void CImportPedigreeWalk::ForgetCycles()
{
    m_cycle.clear();
    m_cyclePlace.clear();
    m_cycleOf.clear();
    m_bCycleOrder = FALSE;
}

BOOL CImportPedigreeWalk::ClosesLoop(int nChild, int nParent)
{
    if (nChild == nParent)
        return TRUE;
    if (m_cycle.empty())
        return IsAncestorOrSelf(nChild, nParent);
    auto placeOf = [this](int n) {
        return n >= 0 && static_cast<size_t>(n) < m_cyclePlace.size() ? m_cyclePlace[static_cast<size_t>(n)] : -1;
    };
    const int c = placeOf(nChild), p = placeOf(nParent);
    if (c < 0 || p < 0 || m_cycleOf[static_cast<size_t>(nChild)] != m_cycleOf[static_cast<size_t>(nParent)])
        return FALSE;  // the two records share no cycle: no loop, whatever is set
    if (!m_bCycleOrder)
        return IsAncestorOrSelf(nChild, nParent);
    return AddCycleLink(c, p);
}

void CImportPedigreeWalk::NoteLinkDropped(int nChild, int nParent)
{
    auto placeOf = [this](int n) {
        return n >= 0 && static_cast<size_t>(n) < m_cyclePlace.size() ? m_cyclePlace[static_cast<size_t>(n)] : -1;
    };
    const int c = placeOf(nChild), p = placeOf(nParent);
    if (c < 0 || p < 0)
        return;
    std::vector<int>& parents = m_cycle[static_cast<size_t>(c)].parents;
    std::vector<int>& children = m_cycle[static_cast<size_t>(p)].sameLevelChildren;
    if (auto it = std::find(parents.begin(), parents.end(), p); it != parents.end())
        parents.erase(it);
    if (auto it = std::find(children.begin(), children.end(), c); it != children.end())
        children.erase(it);
}
