// The ancestor tree of an animal (or of the would-be offspring of a sire and a dam) walked
// path by path over a cache of parents read from the records, and what forms print of it:
// all ancestors, the common ancestors (found on both the sire's and the dam's side) and the
// ancestors analysis. The Ancestors page changes parents in the cache before they are
// stored, so the walk never reads the register's linkage.
//
// Levels count from the parents (level 0); each occurrence belongs to the sire's half (1) or
// the dam's half (0). A path code holds, in bit k, whether the step from level k-1 (the subject
// for k = 0) went to the sire.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/OwningArray.h"

#include "fields/EntryNo.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CReg;

// One distinct ancestor of one collection with all its occurrences.
class CAncestor : public CObject {
public:
    // The first occurrence reads the name and the ignore-in-inbreeding flag of the record.
    void AddOccurrence(CReg& animals, int nEntry, int nLevel, DWORD dwCode, BOOL bSireHalf, BOOL bSexLinked);
    // Closest and farthest level, blood and sex-linked shares and the counts per level.
    void ComputeTotals();
    int GetOccurrenceCount() const { return static_cast<int>(m_levels[0].size() + m_levels[1].size()); }

    int m_nEntry = ENTRY_NONE;
    CString m_strName;
    BOOL m_bLock = FALSE;
    int m_nClosest[2] = {10000, 10000};
    int m_nFarthest[2] = {-1, -1};
    std::vector<int> m_levels[2];
    std::vector<DWORD> m_codes[2];
    std::vector<BYTE> m_sexLinked[2];
    BOOL m_bTotalsValid = TRUE;
    // Totals.
    int m_nClosestLevel = 10000;
    int m_nFarthestLevel = -1;
    double m_dContribution = 0;  // the subject's inbreeding passed through this ancestor
    double m_dBlood = 0;         // sum of 1/2^(level+1) over the occurrences
    double m_dSexLinked = 0;     // the same over the sex-linked occurrences
    std::vector<int> m_perLevel[2];
};

// An array that owns its ancestors.
using CAncestorArray = CTypedPtrArray<COwningObArray, CAncestor*>;

// Sort keys of the lists.
enum EAncestorSort : int {
    as_name = 0,
    as_closest = 1,
    as_contribution = 2,
    as_blood = 3,
    as_occurrences = 4,
    as_sexlinked = 5,
};
void SortAncestors(CAncestorArray& ancestors, int nKey);

// Sex codes of the subject and the sex-linkage kinds of the walk.
enum EAncestrySex : int {
    asx_female = 0,
    asx_male = 1,
    asx_none = 2,
};
enum ESexLinkage : int {
    asl_from_dam = 0,   // a male inherits it from his dam only (X in an XY system)
    asl_from_sire = 1,  // a female inherits it from her sire only (Z in a ZW system)
    asl_none = 2,
};

class CAncestry {
public:
    // What the walk reports for every occurrence: the child, the child's path code, whether the
    // ancestor is the child's sire, the ancestor, its level, the sire-half and sex-linked flags.
    using Visitor = std::function<void(int nChild, DWORD dwChildCode, BOOL bSire, int nAncestor, int nLevel,
                                       BOOL bSireHalf, BOOL bSexLinked)>;

    CAncestry() { Reset(); }
    void Reset();

    CReg* m_pReg = nullptr;
    int m_nSubject = ENTRY_NONE;  // ENTRY_NONE: the would-be offspring of m_nSire and m_nDam
    int m_nSire = ENTRY_NONE;
    int m_nDam = ENTRY_NONE;

    // The parents of the entry and of its ancestors for n generations into the caches; cached
    // values are kept.
    void CacheParents(int nEntry, int nGenerations);
    // The cached parents (ENTRY_NONE when none or not cached); the Ancestors page sets them.
    int GetCachedSire(int nEntry) const;
    int GetCachedDam(int nEntry) const;
    void SetCachedParents(int nEntry, int nSire, int nDam);
    // One parent of the Ancestors page (ENTRY_NONE: none); whether the cache knows it.
    void SetCachedSire(int nEntry, int nSire) { m_sires[nEntry] = nSire; }
    void SetCachedDam(int nEntry, int nDam) { m_dams[nEntry] = nDam; }
    BOOL IsSireKnown(int nEntry) const { return m_sires.count(nEntry) ? TRUE : FALSE; }
    BOOL IsDamKnown(int nEntry) const { return m_dams.count(nEntry) ? TRUE : FALSE; }
    // Every animal reached from the entry through the child lists, each once, depth first;
    // the count.
    int CollectDescendants(int nEntry, std::vector<int>& result) const;
    // The cached parents written into the records of the entry and its ancestors for depth
    // generations, each record stored only when a link changed. A record that is new and not
    // yet stored, open for editing or protected is skipped with its ancestors.
    void StoreParentLinks(CReg& reg, int nEntry, int nDepth) const;

    void WalkAncestors(int nSubject, int nSire, int nDam, int nGenerations, int nSexCode, int nKind,
                       const Visitor& visit) const;
    // The children through which each ancestor was reached, once per occurrence.
    void BuildChildLists(int nGenerations);
    const std::vector<int>* GetChildList(int nAncestor) const;

    void CollectAllAncestors(int nGenerations, int nSexCode, int nKind, CAncestorArray& out, int nKey);
    void CollectCommonAncestors(int nGenerations, CAncestorArray& out, int nKey);
    // The common ancestors with their share of the subject's inbreeding (Wright's path rule,
    // without the ancestors' own inbreeding); nothing for fewer than 2 generations.
    void ComputePathContributions(int nGenerations, CAncestorArray& out);
    void GetAllAncestors(int nGenerations, CAncestorArray& out);
    void CountAllAncestorOccurrences(int nGenerations, std::unordered_map<int, int>& counts);
    void CountCommonAncestorOccurrences(int nGenerations, std::unordered_map<int, int>& counts);

    // The texts of forms; the extra template is expanded for every ancestor.
    CString GetAllAncestorsText(int nGenerations, int nKey, LPCTSTR pszExtra);
    CString GetCommonAncestorsText(int nGenerations, int nKey, LPCTSTR pszExtra);
    CString GetAncestorsAnalysisText(int nGenerations, int nSexCode, int nKind, int nKey, LPCTSTR pszExtra);
    CString FormatAncestorList(const CAncestorArray& ancestors, LPCTSTR pszExtra);

private:
    void Collect(int nGenerations, int nSexCode, int nKind, std::unordered_map<int, CAncestor*>& found,
                 const std::function<bool(int)>& accept);

    std::unordered_map<int, int> m_sires;
    std::unordered_map<int, int> m_dams;
    std::unordered_map<int, std::vector<int>> m_children;
};

// The word for an ancestor of the level (0 the parents): "Parent", "Grandparent", "Great
// Grandparent" ..., from the terms "Gen0Names" .. "Gen7Names" when they are set.
CString GetParentGenerationWord(int nLevel, BOOL bPlural);
