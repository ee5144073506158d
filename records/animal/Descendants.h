// Walks down the pedigree: the descendants of an animal into tags or with their counts per
// generation, and the children of a pair. A child is a record whose father link names a male
// parent, or whose mother link names a female one; an animal of unset sex has no children.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CReg;
class CRegMap;
class CDateYMD;

// Sets every descendant of the animal within the generations (the animal itself is not set).
// An animal is walked again only when it is reached with more generations to go than before,
// so that inbred lines cost no more than the animals they hold.
void CollectDescendantsIntoMap(CReg& animals, int nEntry, int nDepth, int nGenerations, CRegMap& tags);

// One descendant with the number of times it was found (once per line of descent) by
// generation.
class CDescendent : public CObject {
public:
    explicit CDescendent(int nEntry) : m_nEntry(nEntry) {}
    void AddOccurrences(int nGeneration, long long nCount);

    int m_nEntry;
    CString m_strText1;  // for the forms' use
    CString m_strText2;
    int m_nTotal = 0;
    int m_nLowestGeneration = 0;
    int m_nHighestGeneration = 0;
    CArray<int, int> m_counts;  // by generation
};

// The descendants in the order they were first found, with a lookup by entry number.
class CDescendentList {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CDescendent& GetAt(int i) const { return *m_items[size_t(i)]; }
    CDescendent* Find(int nEntry) const;
    CDescendent& FindOrAdd(int nEntry);
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CDescendent>> m_items;
    std::unordered_map<int, int> m_index;
};

// The same walk counting every line of descent: the animal's children are of the given
// generation, theirs of the next, down to the generations given.
void CollectDescendantsWithCounts(CReg& animals, int nEntry, int nGeneration, int nGenerations, CDescendentList& list);

// The children of a pair, by mode: 1 (and others) children of both; 2 the father's followed by
// the mother's; 3 the father's; 4 the mother's; 5 the half siblings (the children of one but not
// of both). A date with a year keeps only the children born on it (modes other than 2).
// Appended to the output; returns how many were added (mode 2 replaces the output, as do modes
// 3 and 4 without a date and mode 5).
enum EChildrenOfPair : int {
    cop_both = 1,
    cop_all = 2,
    cop_fathers = 3,
    cop_mothers = 4,
    cop_half = 5,
};
int FindChildrenOfPair(CDWordArray& out, CReg& animals, int nFather, int nMother, const CDateYMD* pDate, int nMode);

// The children of one animal (by its sex), in back-link order.
void GetChildren(CReg& animals, int nEntry, std::vector<int>& children);

// The animal itself and every animal descended from it through either parent link, whatever
// the sexes say: none of them may become its parent or ancestor, or the pedigree would run in
// a loop. The animal comes first; empty for an entry that is not allocated.
std::vector<int> CollectSelfAndDescendants(CReg& animals, int nEntry);
