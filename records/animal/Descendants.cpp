/*
 * Finds the children and further descendants of an animal by following the links from parents to
 * offspring. GetChildren gives one generation, and the depth-limited walks build on it: one sets
 * tags in a map, the other fills a list with counts per generation. The walks use their own stacks
 * or queues instead of recursion and remember what they have visited, so shared ancestors and
 * loops in the records do not make them run on. They trim the register's resident records at
 * intervals, so no record pointer may be kept from one step to the next.
 */
#include "records/animal/Descendants.h"

#include "foundation/DateYMD.h"

#include "database/RegMap.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

void GetChildren(CReg& animals, int nEntry, std::vector<int>& children)
{
    children.clear();
    auto* pEnt = animals.IsEntAllocated(nEntry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(nEntry)) : nullptr;
    if (!pEnt)
        return;
    // The sex decides which link is followed: a male is looked up as father, any other known sex
    // as mother. An animal of unknown sex therefore gets no children here.
    const int sex = pEnt->GetSex();
    if (sex == sex_unknown)
        return;
    CDWordArray links;
    pEnt->GetLinkedEntsOfReg(sex == sex_male ? ref_a_father : ref_a_mother, links);
    for (INT_PTR i = 0; i < links.GetSize(); ++i)
        if (animals.IsEntAllocated(static_cast<int>(links[i])))
            children.push_back(static_cast<int>(links[i]));
}

std::vector<int> CollectSelfAndDescendants(CReg& animals, int nEntry)
{
    std::vector<int> result;
    if (!animals.IsEntAllocated(nEntry))
        return result;
    // The animal itself counts as seen from the start, so a loop leading back to it does not add
    // it twice.
    std::unordered_set<int> seen{nEntry};
    result.push_back(nEntry);
    CDWordArray links;
    // The result is also the queue: children are appended while the loop moves forward, which
    // gives the nearer generations first. It goes by index because appending may reallocate the
    // vector. Each entry is added once, so the loop ends without a generation limit.
    for (size_t next = 0; next < result.size(); ++next) {
        CEnt* pEnt = animals.GetEnt(result[next]);
        if (!pEnt)
            continue;
        // Both parent links are asked, so the sex of the animal does not matter here, unlike in
        // GetChildren.
        pEnt->GetLinkedEntsOfReg(ref_a_father, ref_a_mother, links);
        for (INT_PTR i = 0; i < links.GetSize(); ++i) {
            const int child = static_cast<int>(links[i]);
            if (animals.IsEntAllocated(child) && seen.insert(child).second)
                result.push_back(child);
        }
        if (next % 100 == 99)
            animals.TrimResidentEnts(FALSE);
    }
    return result;
}

void CollectDescendantsIntoMap(CReg& animals, int nEntry, int nDepth, int nGenerations, CRegMap& tags)
{
    (void)nDepth;  // the walk keeps its own depth
    // Generations still to go when an animal was walked; a later visit with no more is skipped.
    std::unordered_map<int, int> walked;
    std::vector<std::pair<int, int>> stack{{nEntry, nGenerations}};
    std::vector<int> children;
    int steps = 0;
    while (!stack.empty()) {
        const auto [entry, remaining] = stack.back();
        stack.pop_back();
        if (remaining <= 0)
            continue;
        // An animal first reached with 2 generations to go must be walked again if another line
        // reaches it with 3, or its deepest descendants would be missed. A repeat with 2 or fewer
        // adds nothing.
        auto it = walked.find(entry);
        if (it != walked.end() && it->second >= remaining)
            continue;
        walked[entry] = remaining;
        GetChildren(animals, entry, children);
        // Pushed in reverse, so that the first child is taken from the stack first.
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            if (!tags.IsSet(*c))
                tags.Set(*c);
            stack.push_back({*c, remaining - 1});
        }
        if (++steps % 100 == 0)
            animals.TrimResidentEnts(FALSE);
    }
    animals.TrimResidentEnts(FALSE);
}

// ---- Counting walk --------------------------------------------------------------------------

void CDescendent::AddOccurrences(int nGeneration, long long nCount)
{
    // A total of 0 means nothing has been counted yet, so the first generation sets both ends.
    // Occurrences in generation 2 and then 4 give a range of 2 to 4.
    if (m_nTotal == 0) {
        m_nLowestGeneration = m_nHighestGeneration = nGeneration;
    } else {
        m_nLowestGeneration = std::min(m_nLowestGeneration, nGeneration);
        m_nHighestGeneration = std::max(m_nHighestGeneration, nGeneration);
    }
    if (m_counts.GetSize() <= nGeneration)
        m_counts.SetSize(nGeneration + 1);
    // The sum is formed in 64 bits and held at INT_MAX, so a heavily inbred line stops at the
    // maximum instead of overflowing.
    auto add = [](int value, long long n) { return static_cast<int>(std::min<long long>(INT_MAX, value + n)); };
    m_counts[nGeneration] = add(m_counts[nGeneration], nCount);
    m_nTotal = add(m_nTotal, nCount);
}

CDescendent* CDescendentList::Find(int nEntry) const
{
    const auto it = m_index.find(nEntry);
    return it == m_index.end() ? nullptr : m_items[size_t(it->second)].get();
}

CDescendent& CDescendentList::FindOrAdd(int nEntry)
{
    if (CDescendent* p = Find(nEntry))
        return *p;
    // Room for a large family at once; reserved again on every call, the table would be made
    // smaller and rebuilt each time it held more.
    if (m_index.empty())
        m_index.reserve(10007);
    // The index stores the position in m_items, so it has to be taken before the new item is
    // appended.
    m_index[nEntry] = static_cast<int>(m_items.size());
    m_items.push_back(std::make_unique<CDescendent>(nEntry));
    return *m_items.back();
}

void CDescendentList::RemoveAll()
{
    m_items.clear();
    m_index.clear();
}

void CollectDescendantsWithCounts(CReg& animals, int nEntry, int nGeneration, int nGenerations, CDescendentList& list)
{
    if (nGenerations <= 0)
        return;
    // The descendants in the order a walk of every line finds them first: a walk that skips
    // an animal already walked with as many generations to go finds them in the same order.
    std::unordered_map<int, std::vector<int>> childrenOf;
    {
        std::unordered_map<int, int> walked;
        std::vector<std::pair<int, int>> stack{{nEntry, nGenerations}};
        int steps = 0;
        bool bStart = true;
        while (!stack.empty()) {
            const auto [entry, remaining] = stack.back();
            stack.pop_back();
            // Entries are listed before the check of the generations left, so the last generation
            // is included as well. The start animal is skipped once and appears only if a loop
            // leads back to it. This fixes the order of the list; the counting below goes through
            // a hash map, whose order is not defined.
            if (!bStart)
                list.FindOrAdd(entry);
            bStart = false;
            auto it = walked.find(entry);
            if (remaining <= 0 || (it != walked.end() && it->second >= remaining))
                continue;
            walked[entry] = remaining;
            std::vector<int>& children = childrenOf[entry];
            // An animal walked again with more generations to go reuses its children; the counting
            // below reads the same lists.
            if (children.empty())
                GetChildren(animals, entry, children);
            for (auto c = children.rbegin(); c != children.rend(); ++c)
                stack.push_back({*c, remaining - 1});
            if (++steps % 100 == 0)
                animals.TrimResidentEnts(FALSE);
        }
    }
    // The counts, a generation at a time: the lines of descent reaching each animal.
    std::unordered_map<int, long long> level{{nEntry, 1}}, next;
    for (int g = 0; g < nGenerations && !level.empty(); ++g) {
        next.clear();
        for (const auto& [entry, count] : level) {
            const auto it = childrenOf.find(entry);
            if (it == childrenOf.end())
                continue;
            for (int c : it->second) {
                // Each parent passes on its own number of lines. If an animal has two children who
                // together have one offspring, both children get 1 in the first generation and the
                // offspring 1 + 1 = 2 in the second. nGeneration is the number given to the first
                // generation of children.
                list.FindOrAdd(c).AddOccurrences(nGeneration + g, count);
                long long& n = next[c];
                // Held at a quarter of the 64-bit range, so that adding two such values cannot
                // overflow.
                n = std::min<long long>(LLONG_MAX / 4, n + count);
            }
        }
        std::swap(level, next);
    }
    animals.TrimResidentEnts(FALSE);
}

// ---- Children of a pair ------------------------------------------------------------------------

int FindChildrenOfPair(CDWordArray& out, CReg& animals, int nFather, int nMother, const CDateYMD* pDate, int nMode)
{
    const INT_PTR before = out.GetSize();
    std::vector<int> fathers, mothers;
    if (nMode != cop_mothers)
        GetChildren(animals, nFather, fathers);
    if (nMode != cop_fathers)
        GetChildren(animals, nMother, mothers);
    // A missing date or one with year 0 switches the date filter off.
    const bool bDate = pDate && pDate->m_year != 0;
    auto bornOn = [&](int child) {
        if (!bDate)
            return true;
        CEntFieldValPtr born;
        animals.GetEntFieldVal(born, child, a_date_birth);
        int y = 0, m = 0, d = 0;
        born.GetDate(y, m, d, 0, 0, 0);
        // Year, month and day must all match, so a child without a date of birth is left out when
        // a date is given.
        return born.IsSet() && y == pDate->m_year && m == pDate->m_month && d == pDate->m_day;
    };
    auto append = [&](const std::vector<int>& list) {
        for (int c : list)
            if (bornOn(c))
                out.Add(DWORD(c));
    };
    switch (nMode) {
    case cop_all:
        out.RemoveAll();
        for (int c : fathers)
            out.Add(DWORD(c));
        for (int c : mothers)
            out.Add(DWORD(c));
        break;
    case cop_fathers:
    case cop_mothers:
        if (!bDate)
            out.RemoveAll();
        append(nMode == cop_fathers ? fathers : mothers);
        break;
    default: {
        // The intersection needs sorted input. Copies are sorted so that fathers and mothers keep
        // their link order for the output below.
        std::vector<int> a = fathers, b = mothers, common;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        if (nMode != cop_half) {
            append(common);
            break;
        }
        out.RemoveAll();
        // Takes the children of exactly one of the two: with 3, 5, 8 from the father and 5, 9 from
        // the mother, 5 is common and 3, 8, 9 remain.
        for (const auto* list : {&fathers, &mothers})
            for (int c : *list)
                if (!std::binary_search(common.begin(), common.end(), c))
                    out.Add(DWORD(c));
        break;
    }
    }
    return static_cast<int>(out.GetSize() - before);
}
