// The map from population numbers to analysis numbers of a pedigree being made. Its table
// covers every population number, but only windows around the numbers added are ever set
// (to -1 = not held), growing by at least 200 on either side, so that a small pedigree of a
// large population costs little.
#pragma once

#include "platform/base/String.h"

#include "population/PopPedigree.h"

class CPopResponsivenessHandler;

class CPopSparseIndex {
public:
    static constexpr int WINDOW = 200;

    // Room for the numbers 0..nLargest; false when refused.
    bool Allocate(int nLargest);
    // Gives the number the next analysis number (0, 1, 2 ...) and returns it; the number
    // must not be held yet.
    int Add(int number);
    // The analysis number of a population number; -1 when not held.
    int Get(int number) const;
    // The non-zero parents of pairs 1..nCount as analysis numbers (-1 when not held), with
    // the cancellation check every 10,000 pairs.
    CString Translate(CPopResponsivenessHandler& handler, CPopParentPair* pPairs, int nCount) const;

private:
    void SetUnheld(int from, int to);

    int m_nLargest = 0;
    int m_nNext = 0;
    int m_nLow = -1, m_nHigh = -1;          // lowest and highest number added
    int m_nFirstSet = -1, m_nLastSet = -1;  // the window of entries set so far
    CTrackedArray<int> m_entries;
};
