// The ancestor walk over the parent cache, the collections of ancestors, Wright's path rule per
// common ancestor, and the ancestor lists and analysis that forms print.
//
// Map: the parent cache and the walk; CAncestor; collections and sorting; path contributions;
// texts.
#include "records/animal/Ancestry.h"

#include "foundation/CharTables.h"
#include "foundation/DateYMD.h"
#include "foundation/NumberText.h"
#include "foundation/Sort.h"
#include "foundation/Terms.h"

#include "fields/FieldValHost.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/RegBatch.h"

#include "genetics/GeneConfigLoader.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/Inbreeding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

// ---- The parent cache and the walk ------------------------------------------------------------

void CAncestry::Reset()
{
    // The register pointer goes too, so a reset object needs m_pReg set again before CacheParents
    // does anything; the child lists are dropped with the parents they were derived from.
    m_pReg = nullptr;
    m_nSubject = m_nSire = m_nDam = ENTRY_NONE;
    m_sires.clear();
    m_dams.clear();
    m_children.clear();
}

// Recurses up both sides and counts nGenerations down at each step, which also ends the recursion
// when the records form a loop. With 1 just the entry's own parents are read; with 3 the
// great-grandparents are reached, which is what a walk of 3 generations from the same entry looks
// up.
void CAncestry::CacheParents(int nEntry, int nGenerations)
{
    if (nGenerations < 1 || !m_pReg || !IsEntryNo(nEntry))
        return;
    for (int side = 0; side < 2; ++side) {
        auto& cache = side == 0 ? m_sires : m_dams;
        int parent = ENTRY_NONE;
        const auto it = cache.find(nEntry);
        // A cached value wins over the record, even a cached ENTRY_NONE, so parents changed
        // through the setters survive a later call. The recursion below still goes through that
        // parent.
        if (it != cache.end())
            parent = it->second;
        else {
            CEntFieldValPtr value;
            if (m_pReg->IsEntAllocated(nEntry))
                m_pReg->GetEntFieldVal(value, nEntry, side == 0 ? a_refanimal_father : a_refanimal_mother);
            parent = value.GetRef(ENTRY_NONE);
            // A reference to an entry that is not allocated counts as no parent, so the walk does
            // not step onto it.
            if (!m_pReg->IsEntAllocated(parent))
                parent = ENTRY_NONE;
            // ENTRY_NONE is stored as well. That makes the side known to be empty, which
            // IsSireKnown and IsDamKnown report and StoreParentLinks treats differently from a
            // side that was not looked up.
            cache[nEntry] = parent;
        }
        if (nGenerations >= 2 && parent != ENTRY_NONE)
            CacheParents(parent, nGenerations - 1);
    }
}

int CAncestry::GetCachedSire(int nEntry) const
{
    const auto it = m_sires.find(nEntry);
    return it == m_sires.end() ? ENTRY_NONE : it->second;
}

int CAncestry::GetCachedDam(int nEntry) const
{
    const auto it = m_dams.find(nEntry);
    return it == m_dams.end() ? ENTRY_NONE : it->second;
}

void CAncestry::SetCachedParents(int nEntry, int nSire, int nDam)
{
    m_sires[nEntry] = nSire;
    m_dams[nEntry] = nDam;
}

// Reads parents from the caches alone, so CacheParents or the setters must have filled them first;
// an animal without a cached parent simply ends its branch. An animal reached by several paths is
// visited once for each of them, so the work can double with every generation.
void CAncestry::WalkAncestors(int nSubject, int nSire, int nDam, int nGenerations, int nSexCode, int nKind,
                              const Visitor& visit) const
{
    if (nGenerations <= 0)
        return;
    // For a known subject the cache replaces the sire and dam passed in; the arguments count just
    // for a would-be offspring.
    if (nSubject != ENTRY_NONE) {
        nSire = GetCachedSire(nSubject);
        nDam = GetCachedDam(nSubject);
    }
    std::vector<int> path;  // the subject (when known) and the animals down to the child
    if (nSubject != ENTRY_NONE)
        path.push_back(nSubject);
    // One animal's parents, sire first and its whole tree before the dam.
    std::function<void(int, int, int, DWORD, int, BOOL, BOOL, int)> walk =
        [&](int child, int sire, int dam, DWORD code, int level, BOOL bFlag, BOOL bSireHalf, int sexCode) {
            for (int k = 0; k < 2; ++k) {
                const BOOL bSire = k == 0;
                const int ancestor = bSire ? sire : dam;
                // An animal already on the current path is skipped, which keeps a loop in the
                // parents from repeating itself. The test covers this path only, so the same
                // animal on another branch is still reported.
                if (ancestor == ENTRY_NONE || ancestor == child ||
                    std::find(path.begin(), path.end(), ancestor) != path.end())
                    continue;
                // The half is decided by the first step from the subject and handed down unchanged
                // to everything above that parent.
                const BOOL bHalf = level == 0 ? bSire : bSireHalf;
                // Compares a sex code with a linkage kind, which works because the enums share
                // values: asx_female equals asl_from_dam and asx_male equals asl_from_sire. With
                // asl_from_dam, a male child passes the flag to his dam alone, while a female
                // child passes it to both parents. Once a step clears the flag, it stays clear for
                // the whole branch above.
                const BOOL bLinked = bFlag && (nKind == sexCode || nKind == (bSire ? asl_from_sire : asl_from_dam));
                visit(child, code, bSire, ancestor, level, bHalf, bLinked);
                // The ancestor of the last level has been reported by now; only its parents are
                // left out.
                if (level + 1 >= nGenerations)
                    continue;
                // Adds the step to this ancestor as bit number level. Subject to sire, to dam, to
                // sire gives bits 0 and 2, so code 5 at level 2. A DWORD has 32 bits, so steps
                // from level 32 on leave no mark.
                const DWORD ancestorCode = bSire && level < 32 ? code | (DWORD(1) << level) : code;
                // The path must hold the ancestor just while its own parents are walked; the
                // matching pop lets the dam's branch start from the same path as the sire's.
                path.push_back(ancestor);
                // The ancestor's sex code comes from its role as sire or dam, not from its record.
                walk(ancestor, GetCachedSire(ancestor), GetCachedDam(ancestor), ancestorCode, level + 1, bLinked, bHalf,
                     bSire ? asx_male : asx_female);
                path.pop_back();
            }
        };
    // Without both a sex code and a linkage kind the flag starts FALSE, so no occurrence is
    // reported as sex-linked.
    walk(nSubject, nSire, nDam, 0, 0, nSexCode != asx_none && nKind != asl_none, FALSE, nSexCode);
}

// The lists are a snapshot of the cache: after a parent is changed they must be built again. A
// child met on two paths is listed twice under its parent, and without a subject the sire and dam
// get ENTRY_NONE as their child.
void CAncestry::BuildChildLists(int nGenerations)
{
    m_children.clear();
    WalkAncestors(
        m_nSubject, m_nSire, m_nDam, nGenerations, asx_none, asl_none,
        [&](int child, DWORD, BOOL, int ancestor, int, BOOL, BOOL) { m_children[ancestor].push_back(child); });
}

// Depends on BuildChildLists having run; without lists the result is empty. An explicit stack
// replaces recursion, and the set filters the repeated children those lists hold, so a child is
// expanded just once.
int CAncestry::CollectDescendants(int nEntry, std::vector<int>& result) const
{
    result.clear();
    if (nEntry == ENTRY_NONE)
        return 0;
    std::unordered_set<int> seen;
    std::vector<int> stack;
    int current = nEntry;
    for (;;) {
        if (const std::vector<int>* children = GetChildList(current))
            for (int child : *children)
                if (seen.insert(child).second) {
                    result.push_back(child);
                    stack.push_back(child);
                }
        if (stack.empty())
            break;
        current = stack.back();
        stack.pop_back();
    }
    return static_cast<int>(result.size());
}

// Writes the entry's own links first and then climbs through the cached parents, with nDepth
// falling by one per generation, so a depth of 1 touches this record alone and a loop in the cache
// still ends.
void CAncestry::StoreParentLinks(CReg& reg, int nEntry, int nDepth) const
{
    if (nDepth <= 0 || !reg.IsEntAllocated(nEntry))
        return;
    CRegBatchState& batch = reg.GetBatch();
    // Returning here, before the recursion, is what leaves out the ancestors of such a record as
    // well.
    if (batch.pendingNew.Contains(nEntry) || batch.openEdits.Contains(nEntry))
        return;
    const BOOL bSireKnown = IsSireKnown(nEntry), bDamKnown = IsDamKnown(nEntry);
    const int nSire = GetCachedSire(nEntry), nDam = GetCachedDam(nEntry);
    if (CEnt* pRec = reg.BeginEditEnt(nEntry)) {
        BOOL bChanged = FALSE;
        // A side the cache does not know is left as it is in the record. A side known as
        // ENTRY_NONE clears a filled field, and a known parent is written only when the field is
        // empty or differs, so a second visit to the same animal finds nothing to change.
        auto apply = [&](BOOL bKnown, int nParent, EField field) {
            if (!bKnown)
                return;
            const BOOL bEmpty = pRec->IsFieldEmpty(field);
            if (nParent == ENTRY_NONE && !bEmpty) {
                pRec->ClearFieldVal(field);
                bChanged = TRUE;
            } else if (nParent != ENTRY_NONE && (bEmpty || pRec->GetRefFieldVal(field) != nParent)) {
                pRec->SetRefFieldVal(field, nParent);
                bChanged = TRUE;
            }
        };
        apply(bSireKnown, nSire, a_refanimal_father);
        apply(bDamKnown, nDam, a_refanimal_mother);
        if (bChanged)
            pRec->SetUpdatedStamp();
        // The edit is ended even without a change, to pair with BeginEditEnt; bChanged carries
        // whether anything was altered.
        reg.EndEditEnt(pRec, bChanged);
    }
    if (bSireKnown && nSire != ENTRY_NONE)
        StoreParentLinks(reg, nSire, nDepth - 1);
    if (bDamKnown && nDam != ENTRY_NONE)
        StoreParentLinks(reg, nDam, nDepth - 1);
}

const std::vector<int>* CAncestry::GetChildList(int nAncestor) const
{
    const auto it = m_children.find(nAncestor);
    return it == m_children.end() ? nullptr : &it->second;
}

// ---- CAncestor ----------------------------------------------------------------------------------

void CAncestor::AddOccurrence(CReg& animals, int nEntry, int nLevel, DWORD dwCode, BOOL bSireHalf, BOOL bSexLinked)
{
    // m_nEntry doubles as the mark that the record was read. It is set even when no record is
    // found, in which case the name stays empty and the lock FALSE.
    if (m_nEntry == ENTRY_NONE) {
        if (CEnt* pEnt = animals.GetEnt(nEntry)) {
            m_strName = pEnt->GetTextOrDefault(a_str_name, "");
            m_bLock = pEnt->GetBOOLOrDefault(a_flag_inbreedinglock, FALSE);
        }
        m_nEntry = nEntry;
    }
    const int h = bSireHalf ? 1 : 0;
    m_nClosest[h] = std::min(m_nClosest[h], nLevel);
    m_nFarthest[h] = std::max(m_nFarthest[h], nLevel);
    // The three vectors of a half run in parallel: index i is the same occurrence in all of them.
    // ComputeTotals and ComputePathContributions rely on this, so they must grow together.
    m_levels[h].push_back(nLevel);
    m_codes[h].push_back(dwCode);
    m_sexLinked[h].push_back(bSexLinked ? 1 : 0);
    m_bTotalsValid = FALSE;
}

// Does nothing while the totals are valid, and AddOccurrence is what makes them invalid.
void CAncestor::ComputeTotals()
{
    if (m_bTotalsValid)
        return;
    // A half without occurrences still holds 10000 and -1, which lose against any real level here.
    m_nClosestLevel = std::min(m_nClosest[0], m_nClosest[1]);
    m_nFarthestLevel = std::max(m_nFarthest[0], m_nFarthest[1]);
    // This also zeroes the path contribution, so ComputePathContributions has to add its shares
    // after the totals are computed. Later calls return early and keep them.
    m_dContribution = m_dBlood = m_dSexLinked = 0;
    for (int h = 0; h < 2; ++h) {
        // Both halves get the same length, up to the farthest level of either, so any stored level
        // is a valid index.
        m_perLevel[h].assign(size_t(m_nFarthestLevel + 1), 0);
        for (size_t i = 0; i < m_levels[h].size(); ++i) {
            const int level = m_levels[h][i];
            ++m_perLevel[h][size_t(level)];
            // A parent gives 1/2, a grandparent 1/4. An ancestor once at level 1 and once at level
            // 2 gets 0.25 + 0.125 = 0.375 in m_dBlood.
            const double share = std::ldexp(1.0, -(level + 1));
            m_dBlood += share;
            if (m_sexLinked[h][i])
                m_dSexLinked += share;
        }
    }
    m_bTotalsValid = TRUE;
}

// ---- Collections and sorting ----------------------------------------------------------------------

namespace {
// A negative result puts i before j. Shares and occurrence counts sort from large to small, the
// closest level from small to large. It reads the totals, so ComputeTotals must have run for each
// element.
int CompareAncestors(void* object, int i, int j, LPARAM key)
{
    const auto& a = *static_cast<CAncestorArray*>(object)->GetAt(i);
    const auto& b = *static_cast<CAncestorArray*>(object)->GetAt(j);
    auto desc = [](double x, double y) { return x > y ? -1 : x < y ? 1 : 0; };
    int c = 0;
    switch (key) {
    // Leaves c at 0 so that the name, the tie-breaker of the other keys, decides alone.
    case as_name:
        break;
    case as_closest:
        c = a.m_nClosestLevel - b.m_nClosestLevel;
        break;
    case as_contribution:
        c = desc(a.m_dContribution, b.m_dContribution);
        break;
    case as_blood:
        c = desc(a.m_dBlood, b.m_dBlood);
        break;
    case as_occurrences:
        c = b.GetOccurrenceCount() - a.GetOccurrenceCount();
        break;
    case as_sexlinked:
        c = desc(a.m_dSexLinked, b.m_dSexLinked);
        break;
    default:
        return 0;
    }
    return c != 0 ? c : CompareCollated(a.m_strName, b.m_strName);
}

void ExchangeAncestors(void* object, int i, int j)
{
    auto& array = *static_cast<CAncestorArray*>(object);
    CAncestor* p = array[i];
    array[i] = array[j];
    array[j] = p;
}

// Moves the collected ancestors, with their totals, into the caller's array.
void Hand(std::unordered_map<int, CAncestor*>& found, CAncestorArray& out, int nKey)
{
    // Frees whatever the caller's array held before, so an array can be reused from one collection
    // to the next.
    out.RemoveAndDeleteAll();
    out.SetSize(0, 1000);
    for (auto& [entry, p] : found) {
        // The totals must exist before the sort below, since the comparison reads them.
        p->ComputeTotals();
        out.Add(p);
    }
    // The array owns the objects from here on; emptying the map leaves no second set of pointers
    // to them. The map yields no dependable order, so the order comes from the sort.
    found.clear();
    SortAncestors(out, nKey);
}
}  // namespace

void SortAncestors(CAncestorArray& ancestors, int nKey)
{
    QuickSortIndexed(&ancestors, static_cast<int>(ancestors.GetSize()), CompareAncestors, ExchangeAncestors, nKey);
}

// Groups the occurrences of the walk by animal. The objects in the map are owned by the caller,
// which must hand them on or delete them, also when this throws. m_pReg must be set, because the
// first occurrence reads the record.
void CAncestry::Collect(int nGenerations, int nSexCode, int nKind, std::unordered_map<int, CAncestor*>& found,
                        const std::function<bool(int)>& accept)
{
    WalkAncestors(m_nSubject, m_nSire, m_nDam, nGenerations, nSexCode, nKind,
                  [&](int, DWORD code, BOOL bSire, int ancestor, int level, BOOL bHalf, BOOL bLinked) {
                      // Tested before the map is touched, so a rejected ancestor leaves no empty
                      // slot behind.
                      if (!accept(ancestor))
                          return;
                      CAncestor*& p = found[ancestor];
                      if (!p)
                          p = new CAncestor;
                      // The walk passes the child's code; adding the last step gives the
                      // ancestor's own position, by the same rule the walk uses when it climbs on.
                      const DWORD own = bSire && level < 32 ? code | (DWORD(1) << level) : code;
                      p->AddOccurrence(*m_pReg, ancestor, level, own, bHalf, bLinked);
                  });
}

void CAncestry::CollectAllAncestors(int nGenerations, int nSexCode, int nKind, CAncestorArray& out, int nKey)
{
    std::unordered_map<int, CAncestor*> found;
    try {
        Collect(nGenerations, nSexCode, nKind, found, [](int) { return true; });
    } catch (...) {
        // The map holds plain pointers, so they are freed here before the exception goes on. A
        // slot may still be null if the allocation itself threw, and deleting null does nothing.
        for (auto& [entry, p] : found)
            delete p;
        throw;
    }
    Hand(found, out, nKey);
}

// Needs two walks: whether an ancestor is common is known only once both halves have been seen,
// and then all its occurrences are wanted, including those met before the second half was reached.
void CAncestry::CollectCommonAncestors(int nGenerations, CAncestorArray& out, int nKey)
{
    std::unordered_map<int, DWORD> sides;
    // Bit 1 stands for the sire's half and bit 2 for the dam's. An animal that is both the sire's
    // sire and the dam's sire ends with 1 | 2 = 3, and the second walk accepts just that value.
    WalkAncestors(m_nSubject, m_nSire, m_nDam, nGenerations, asx_none, asl_none,
                  [&](int, DWORD, BOOL, int ancestor, int, BOOL bHalf, BOOL) { sides[ancestor] |= bHalf ? 1 : 2; });
    std::unordered_map<int, CAncestor*> found;
    try {
        Collect(nGenerations, asx_none, asl_none, found, [&](int ancestor) { return sides[ancestor] == 3; });
    } catch (...) {
        for (auto& [entry, p] : found)
            delete p;
        throw;
    }
    Hand(found, out, nKey);
}

void CAncestry::GetAllAncestors(int nGenerations, CAncestorArray& out)
{
    CollectAllAncestors(nGenerations, asx_none, asl_none, out, as_closest);
}

namespace {
// Copies plain numbers out, so the counts outlive the array, which frees its ancestors when the
// calling function returns.
void Count(const CAncestorArray& ancestors, std::unordered_map<int, int>& counts)
{
    for (INT_PTR i = 0; i < ancestors.GetSize(); ++i)
        counts[ancestors[i]->m_nEntry] = ancestors[i]->GetOccurrenceCount();
}
}  // namespace

void CAncestry::CountAllAncestorOccurrences(int nGenerations, std::unordered_map<int, int>& counts)
{
    counts.clear();
    CAncestorArray ancestors;
    CollectAllAncestors(nGenerations, asx_none, asl_none, ancestors, as_closest);
    Count(ancestors, counts);
}

void CAncestry::CountCommonAncestorOccurrences(int nGenerations, std::unordered_map<int, int>& counts)
{
    counts.clear();
    CAncestorArray ancestors;
    CollectCommonAncestors(nGenerations, ancestors, as_closest);
    Count(ancestors, counts);
}

// ---- Path contributions ------------------------------------------------------------------------------

void CAncestry::ComputePathContributions(int nGenerations, CAncestorArray& out)
{
    // Returns before out is touched, so the caller's array keeps its content.
    if (nGenerations < 2)
        return;
    // Leaves every contribution at 0 with the totals valid, ready for the sums below.
    CollectCommonAncestors(nGenerations, out, as_closest);
    // A pair of positions, the dam's half first.
    struct SPosition {
        int level;
        DWORD code;
    };
    struct SPair {
        SPosition dam, sire;
    };
    // Pairs already counted. A pair lying beyond one of them on both sides would run through that
    // nearer common ancestor twice, so it is skipped.
    std::vector<SPair> used;
    // Tells whether p is the position u or lies further up the same path: it must be at least as
    // deep and share the first u.level + 1 steps. With u at level 1 and code 1 the mask is 3, so
    // code 5 at level 2 matches (5 & 3 = 1), while code 3 does not.
    auto within = [](const SPosition& p, const SPosition& u) {
        if (p.level < u.level)
            return false;
        // Shifting a 32-bit value by 32 is undefined, so from level 31 on the full mask is used.
        const DWORD mask = u.level + 1 >= 32 ? ~DWORD(0) : (DWORD(1) << (u.level + 1)) - 1;
        return (p.code & mask) == u.code;
    };
    // Going up level by level is essential: a nearer common ancestor must enter its pair in used
    // before the animals behind it are tried.
    for (int level = 0; level < nGenerations; ++level) {
        for (INT_PTR a = 0; a < out.GetSize(); ++a) {
            CAncestor& A = *out[a];
            // A locked ancestor gets no contribution and enters no pair, so paths to the ancestors
            // behind it are not blocked by it and can still count.
            if (A.m_bLock)
                continue;
            for (int h : {0, 1}) {
                for (size_t i = 0; i < A.m_levels[h].size(); ++i) {
                    if (A.m_levels[h][i] != level)
                        continue;
                    const SPosition p{A.m_levels[h][i], A.m_codes[h][i]};
                    // The opposite position may have any level, so a pair is met from both halves.
                    // The second time it lies within its own entry in used and is not added again.
                    for (size_t j = 0; j < A.m_levels[1 - h].size(); ++j) {
                        const SPosition q{A.m_levels[1 - h][j], A.m_codes[1 - h][j]};
                        const SPair pair = h == 0 ? SPair{p, q} : SPair{q, p};
                        const bool bUsed = std::any_of(used.begin(), used.end(), [&](const SPair& u) {
                            return within(pair.dam, u.dam) && within(pair.sire, u.sire);
                        });
                        if (bUsed)
                            continue;
                        // With parents at level 0, a level equals the steps from the sire or dam
                        // to the ancestor, so this is Wright's 1/2^(n1+n2+1). A grandparent shared
                        // by half siblings has level 1 on both sides and gives 1/8; the two shared
                        // by full siblings give 1/4 together.
                        A.m_dContribution += std::ldexp(1.0, -(p.level + q.level + 1));
                        used.push_back(pair);
                    }
                }
            }
        }
    }
}

// ---- Texts ------------------------------------------------------------------------------------------

CString GetParentGenerationWord(int nLevel, BOOL bPlural)
{
    if (nLevel < 0)
        nLevel = 0;
    CString term, names;
    term.Format("Gen%dNames", nLevel);
    if (nLevel <= 7 && LookupTerm(term, names)) {
        CStringArray words;
        int start = 0;
        for (;;) {
            const int comma = names.Find(',', start);
            words.Add(comma < 0 ? names.Mid(start) : names.Mid(start, comma - start));
            if (comma < 0)
                break;
            start = comma + 1;
        }
        // The term is used only if it splits into exactly 24 words, of which index 1 is the
        // singular and index 3 the plural taken here. Otherwise the English words below apply.
        if (words.GetSize() == 24)
            return words[bPlural ? 3 : 1];
    }
    if (nLevel == 0)
        return bPlural ? "Parents" : "Parent";
    CString word;
    // Adds one "Great " per level above 1: none at level 1, two at level 3, giving "Great Great
    // Grandparent".
    for (int i = 1; i < nLevel; ++i)
        word += "Great ";
    return word + (bPlural ? "Grandparents" : "Grandparent");
}

CString CAncestry::FormatAncestorList(const CAncestorArray& ancestors, LPCTSTR pszExtra)
{
    if (ancestors.GetSize() == 0)
        return ExpandTerms("~None~");
    const CString extra(pszExtra ? pszExtra : "");
    CString text;
    for (INT_PTR i = 0; i < ancestors.GetSize(); ++i) {
        CAncestor& a = *ancestors[i];
        if (i > 0)
            text += "\n\n";
        // Without an animal record the entry keeps its place in the list, with an empty name and
        // no highlight.
        auto* pEnt = dynamic_cast<CAnimalEnt*>(m_pReg->GetEnt(a.m_nEntry));
        const CString style = pEnt ? pEnt->GetTextOrDefault(a_str_title_highlightstyle, "") : CString();
        const CString markup =
            style.IsEmpty() ? CString() : GetFieldValHost(m_pReg).GetTitleHighlightText(tht_style, style);
        const CString name =
            "{k+}" + markup + (pEnt ? EscapeMarkupValue(pEnt->GetShortTitledName()) : CString()) + "{k-}";
        CString line;
        line.Format("%s, %s, %s %s", name.GetString(),
                    FormatQuantity(a.GetOccurrenceCount(), "~occurrence~", "~occurrences~").GetString(),
                    ExpandTerms("~closestas~").GetString(),
                    GetParentGenerationWord(a.m_nClosestLevel, FALSE).GetString());
        text += line;
        if (!extra.IsEmpty()) {
            const CString more = m_pReg->ExpandFieldTokens(a.m_nEntry, extra, "", "", FIELDTOKENS_ESCAPE_MARKUP);
            if (!more.IsEmpty())
                text += ", " + more;
        }
        // One line per occurrence, the sire's half first, and within a half in the order the walk
        // met them.
        for (int h : {1, 0}) {
            const CString side = ExpandTerms(h == 1 ? "~Father~" : "~Mother~") + " " + ExpandTerms("~Side~") + " ";
            for (int level : a.m_levels[h])
                text += "\n  " + side + GetParentGenerationWord(level, FALSE);
        }
    }
    return text;
}

CString CAncestry::GetAllAncestorsText(int nGenerations, int nKey, LPCTSTR pszExtra)
{
    if (nKey == as_sexlinked && !GetGeneticsUnavailableText().IsEmpty())
        return GetGeneticsUnavailableText();
    CAncestorArray ancestors;
    CollectAllAncestors(nGenerations, asx_none, asl_none, ancestors, nKey);
    return FormatAncestorList(ancestors, pszExtra);
}

CString CAncestry::GetCommonAncestorsText(int nGenerations, int nKey, LPCTSTR pszExtra)
{
    if (nKey == as_sexlinked && !GetGeneticsUnavailableText().IsEmpty())
        return GetGeneticsUnavailableText();
    CAncestorArray ancestors;
    CollectCommonAncestors(nGenerations, ancestors, nKey);
    return FormatAncestorList(ancestors, pszExtra);
}

// Collects twice: all ancestors for the rows, and the common ones for their contributions, which
// are carried over by entry number. Below 2 generations the common array stays empty, so the
// contributions and the count of common ancestors are 0.
CString CAncestry::GetAncestorsAnalysisText(int nGenerations, int nSexCode, int nKind, int nKey, LPCTSTR pszExtra)
{
    const bool bGenetics = GetGeneticsUnavailableText().IsEmpty();
    if (nKey == as_sexlinked && !bGenetics)
        return GetGeneticsUnavailableText();
    const CString extra(pszExtra ? pszExtra : "");
    CAncestorArray all, common;
    CollectAllAncestors(nGenerations, nSexCode, nKind, all, nKey);
    ComputePathContributions(nGenerations, common);
    for (INT_PTR c = 0; c < common.GetSize(); ++c)
        for (INT_PTR a = 0; a < all.GetSize(); ++a)
            if (all[a]->m_nEntry == common[c]->m_nEntry)
                all[a]->m_dContribution = common[c]->m_dContribution;

    // Counts per level, found, the theoretical maximum, the deepest and the full levels.
    long long found = 0, maximum = 0;
    int deepest = 0, full = 0;
    bool bFull = true, bFound = true;
    // Level l has 2^(l+1) places. With 2, 4 and 5 occurrences on three levels, found is 11,
    // maximum 14, full 2 and deepest 3. The two flags stay false once a level fails, so only an
    // unbroken run from the parents up is counted.
    for (int l = 0; l < nGenerations; ++l) {
        long long t = 0;
        for (INT_PTR a = 0; a < all.GetSize(); ++a)
            for (int h = 0; h < 2; ++h)
                if (l < static_cast<int>(all[a]->m_perLevel[h].size()))
                    t += all[a]->m_perLevel[h][size_t(l)];
        found += t;
        // The limit keeps the shift within a signed 64-bit value; the largest possible sum, 2^63 -
        // 2, still fits into maximum.
        const long long slots = l + 1 < 63 ? 1LL << (l + 1) : 0;
        maximum += slots;
        bFound = bFound && t != 0;
        deepest += bFound ? 1 : 0;
        bFull = bFull && t == slots;
        full += bFull ? 1 : 0;
    }

    CString text, line;
    // A would-be offspring has no record, so the birth, death and genotype lines and the blank
    // line after them are left out.
    if (m_nSubject != ENTRY_NONE && m_pReg) {
        if (auto* pEnt = dynamic_cast<CAnimalEnt*>(m_pReg->GetEnt(m_nSubject))) {
            const CString format = GetDateFormatPreference("OutputDateFormat");
            for (EField field : {a_date_birth, a_date_death}) {
                if (pEnt->IsFieldEmpty(field))
                    continue;
                int y = 0, m = 0, d = 0;
                pEnt->GetDateFieldVal(field, y, m, d);
                line.Format(ExpandTermsInFormat(field == a_date_birth ? "~DateOfBirth~: %s\n" : "~DateOfDeath~: %s\n"),
                            CDateYMD(y, m, d).Format(format).GetString());
                text += line;
            }
            const CString genotype = bGenetics ? GetGenotypeText(*m_pReg, m_nSubject) : CString();
            if (!genotype.IsEmpty()) {
                line.Format(ExpandTermsInFormat("~Genotype~: %s\n"), genotype.GetString());
                text += line;
            }
        }
        text += "\n";
    }
    line.Format(ExpandTermsInFormat("%s ~ancestorsfound~, %s ~unique~, %s ~common~, ~theoreticalmaximum~ %s\n"),
                FormatCountText(0, found).GetString(), FormatCountText(0, all.GetSize()).GetString(),
                FormatCountText(0, common.GetSize()).GetString(), FormatCountText(0, maximum).GetString());
    text += line;
    line.Format(ExpandTermsInFormat("%s ~generationswerefull~, ~mostdistantancestorfoundat~ %s ~generations~\n"),
                FormatCountText(0, full).GetString(), FormatCountText(0, deepest).GetString());
    text += line + "\n";

    // The columns: the one the sort key leads with, then the others once each.
    std::vector<int> columns;
    // The first place a column gets is the one it keeps. With as_blood, column 3 leads and the
    // fixed list below continues with 0, 9, 1, 2, 8, 6, 7.
    auto add = [&](int c) {
        if (std::find(columns.begin(), columns.end(), c) == columns.end())
            columns.push_back(c);
    };
    const bool bSexLinked = nSexCode != asx_none && nKind != asl_none;
    switch (nKey) {
    case as_closest:
        add(6);
        break;
    case as_contribution:
        add(2);
        // The array was sorted while all contributions were still 0, so it is sorted again now
        // that they have been copied in.
        SortAncestors(all, as_contribution);
        break;
    case as_blood:
        add(3);
        break;
    case as_occurrences:
        add(1);
        break;
    case as_sexlinked:
        if (bSexLinked)
            add(4);
        break;
    default:
        break;
    }
    for (int c : {0, 9, 1, 2, 3, 8, 6, 7})
        add(c);
    if (bGenetics && bSexLinked)
        add(4);
    if (bGenetics)
        add(5);
    add(10);
    if (!extra.IsEmpty())
        add(11);

    // Indexed by the column numbers that add and cell use, so a new column needs a heading here at
    // the same position as its case below.
    static const char* const headers[] = {
        "~Name~",  "~Count~", "~HomPercent~%",     "~Blood~%", "~SexLinkPercent~%", "~Genotype~",
        "~First~", "~Where~", "~InbreedPercent~%", "~Sex~",    "~Breed~",           ""};
    const int gens = animalpref::InbreedingGens(), method = animalpref::InbreedingOptimization();
    auto cell = [&](const CAncestor& a, int column) -> CString {
        auto* pEnt = dynamic_cast<CAnimalEnt*>(m_pReg->GetEnt(a.m_nEntry));
        CString s;
        switch (column) {
        case 0:
            return pEnt ? pEnt->GetShortTitledName() : CString();
        case 1:
            return FormatCountText(0, a.GetOccurrenceCount());
        case 2:
            return FormatInbreedingPercent(a.m_dContribution);
        case 3:
            return FormatInbreedingPercent(a.m_dBlood);
        case 4:
            return FormatInbreedingPercent(a.m_dSexLinked);
        case 5:
            return GetGenotypeText(*m_pReg, a.m_nEntry);
        case 6:
            // Levels count from 0, printed generations from 1, so a parent shows 1.
            s.Format("%d", a.m_nClosestLevel + 1);
            return s;
        case 7:
            for (int level = 0; level <= a.m_nFarthestLevel; ++level) {
                for (int h : {0, 1}) {
                    const int n = level < static_cast<int>(a.m_perLevel[h].size()) ? a.m_perLevel[h][size_t(level)] : 0;
                    if (n == 0)
                        continue;
                    if (!s.IsEmpty())
                        s += ", ";
                    // Builds entries such as "M3:2, F4": the first letter of the side's term, the
                    // generation from 1, and the number of occurrences when it exceeds 1. Here
                    // that means twice at level 2 on the dam's side and once at level 3 on the
                    // sire's. Within a level the dam's side comes first.
                    s += WholeCharAt(ExpandTerms(h == 0 ? "~Mother~" : "~Father~"), 0);
                    CString part;
                    part.Format(n > 1 ? "%d:%d" : "%d", level + 1, n);
                    s += part;
                }
            }
            return s;
        case 8: {
            CICData r;
            GetAnimalInbreeding(*m_pReg, a.m_nEntry, gens, method, r);
            return r.FormatCoefficient();
        }
        case 9:
            return pEnt ? pEnt->GetSexLetter() : CString();
        case 10:
            return pEnt ? pEnt->GetTextOrDefault(a_str_breeddb_full, "") : CString();
        default:
            return m_pReg->ExpandFieldTokens(a.m_nEntry, extra, "", "");
        }
    };
    // Two passes: the widths, then the rows padded to them.
    std::vector<std::vector<CString>> rows(size_t(all.GetSize()) + 1);
    for (int c : columns)
        rows[0].push_back(ExpandTerms(headers[c]));
    for (INT_PTR a = 0; a < all.GetSize(); ++a)
        for (int c : columns)
            rows[size_t(a) + 1].push_back(cell(*all[a], c));
    std::vector<int> widths(columns.size(), 0);
    // The heading row takes part, so a column is as wide as its longest text or heading, plus two
    // blanks of gap.
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].GetLength() + 2);
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            text += row[c];
            for (int pad = row[c].GetLength(); pad < widths[c]; ++pad)
                text += ' ';
        }
        text += "\n";
    }
    return text;
}
