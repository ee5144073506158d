// Whether a link from a record to another record of its own register (an animal's sire or dam)
// would make the record its own ancestor: the pedigree would then run in a loop, as the
// Ancestors page refuses it. Every link an import sets between two records of one register is
// asked here first (by the engine, for links set at once, after the pass and by external key).
//
// One walk up the ancestors of the new parent answers for one link. The links set after a pass
// come many at once: those whose two records lie on no cycle of the register's links with all of
// them set can close no loop whatever is set before them, and are passed without a walk, so that
// an import of a pedigree without loops costs one pass over the links, not a walk a link. The
// others are checked among the records of their cycles, which carry levels that never fall along
// a chain of parents (raised as Bender, Fineman, Gilbert and Tarjan raise them, so that they stay
// few): a link costs a search of the new parent's ancestors up to the child's level, not of all.
#pragma once

#include "platform/base/Types.h"

#include "fields/FieldArray.h"

#include <unordered_set>
#include <utility>
#include <vector>

class CReg;
class CAnimalRegTransientState;

class CImportPedigreeWalk {
public:
    explicit CImportPedigreeWalk(CReg& reg);

    // Whether the register links its records to each other at all.
    BOOL HasOwnLinks() const { return m_ownLinks.GetSize() > 0; }
    // TRUE when nRecord is nFrom or one of its ancestors in the register as it stands, so that
    // a link from nRecord to nFrom as its parent would close a loop.
    BOOL IsAncestorOrSelf(int nRecord, int nFrom);

    // For links about to be set one by one (child, parent): for each, whether the two records
    // lie on a common cycle of the register's links with all of them set. Only such a link can
    // close a loop, however many of the others are set before it. Until ForgetCycles the records
    // of those cycles are kept with their links, for ClosesLoop.
    std::vector<bool> FindLinksOnCycles(const std::vector<std::pair<int, int>>& links);
    // TRUE when linking nChild to nParent as its parent would close a loop; otherwise the link
    // counts as set from now on. While the cycles stand it answers for their links only.
    BOOL ClosesLoop(int nChild, int nParent);
    // While the cycles stand: a link of nChild to nParent is gone (replaced, or cleared).
    void NoteLinkDropped(int nChild, int nParent);
    void ForgetCycles();

private:
    // The parents of n into out: from the animal register's linkage tables, which follow every
    // record a change batch stores, else from the record's links where it lies.
    void GetParents(int n, std::vector<int>& out);
    // The records on the cycles found, with their links on them and their levels; nToSet links
    // are to be set on them.
    void OrderCycles(size_t nToSet);

    CReg& m_reg;
    CAnimalRegTransientState* m_pState;
    CFieldArray m_ownLinks;  // the link fields that point into the register itself
    std::vector<int> m_todo;
    std::vector<int> m_parents;
    std::unordered_set<int> m_seen;
    // The records on cycles while they stand: each record with its parents on its cycle, its
    // level (every record at most at its parents' level) and its children at its own level.
    struct CCycleRecord {
        int nEntry;
        std::vector<int> parents, sameLevelChildren;  // places in m_cycle
        int nLevel = 1;
        int nMark = 0;
    };
    // Adds the link from place c to its parent p unless it would close a loop (then TRUE; the
    // levels stay valid for the links there are).
    BOOL AddCycleLink(int c, int p);
    std::vector<CCycleRecord> m_cycle;
    std::vector<int> m_cyclePlace;  // by record, -1 off every cycle
    std::vector<int> m_cycleOf;     // by record, the number of its cycle, -1 for none
    size_t m_nSearchBudget = 1;     // the links a backward search looks at before it gives up
    int m_nMark = 0;
    BOOL m_bCycleOrder = FALSE;  // the levels stand (the register's own links had no loop)
};
