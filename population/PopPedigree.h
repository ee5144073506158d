// The analysis pedigree on which the numeric routines of the population engine compute:
// N individuals numbered 1..N, ancestors first, each with the analysis numbers of its sire
// and dam (0 = unknown). Entry 0 of every pair array is present and holds nothing. The
// prospective-mating analyses append one prospective offspring per (sire, dam) pair after
// the real individuals; the pedigree layout says how many of each there are.
#pragma once

#include "population/PopTracking.h"

struct CPopParentPair {
    int m_sire = 0;
    int m_dam = 0;
};

// A list of numbers (analysis or population numbers) held by someone else.
struct CPopNumberList {
    int m_nCount = 0;
    const int* m_pList = nullptr;
};

// The pedigree layout: n real individuals, then S x D prospective offspring (the offspring
// of sire i and dam j at n + 1 + i + j x S). The total is -1 when it does not fit 32 bits.
// With the strict flag a member loses both parents when either lies outside the members.
struct CPopPedigreeSpec {
    int m_nMembers = 0;
    int m_nSires = 0;
    int m_nDams = 0;
    int m_nTotal = 0;
    int m_bStrict = 0;

    void Init(int nMembers, int nSires, int nDams, int bStrict = 0);
};

// Which individuals of an analysis pedigree a per-individual analysis computes: every number
// 1..count, an explicit list, or the count = rows x columns numbers after a base (the
// prospective offspring of a pairing analysis).
class CPopAnalysedSet {
public:
    enum EForm { formFirst = 0, formList = 1, formBlock = 2 };

    void SelectFirst(int nCount);
    void SelectList(int nCount, const int* pList);
    void SelectBlock(int nBase, int nRows, int nColumns);

    int GetCount() const { return m_nCount; }
    EForm GetForm() const { return m_form; }
    // The analysis number at position j (0 <= j < count).
    int GetAt(int j) const
    {
        switch (m_form) {
        case formList:
            return m_pList[j];
        case formBlock:
            return m_nBase + j + 1;
        default:
            return j + 1;
        }
    }

private:
    EForm m_form = formFirst;
    int m_nCount = 0;
    const int* m_pList = nullptr;
    int m_nBase = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
};
