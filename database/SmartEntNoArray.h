// A list of entry numbers that grows cheaply and stays quick to search: new entries wait in a
// pending part and are merged into a sorted main part only when the pending part grows large
// or a caller asks for it. Lists too short to be worth sorting are searched linearly.
#pragma once

#include "foundation/ItemVector.h"

class CSmartEntNoArray {
public:
    CSmartEntNoArray() = default;
    CSmartEntNoArray(const CSmartEntNoArray& other) { *this = other; }
    // Both parts, the count and the sorted flag become copies of the other's.
    CSmartEntNoArray& operator=(const CSmartEntNoArray& other)
    {
        if (&other != this) {
            m_main = other.m_main;
            m_pending = other.m_pending;
            m_bSorted = other.m_bSorted;
            m_nCount = other.m_nCount;
        }
        return *this;
    }

    int GetCount() const { return m_nCount; }
    BOOL IsSorted() const { return m_bSorted; }
    int GetMainCount() const { return m_main.GetCount(); }
    int GetPendingCount() const { return m_pending.GetCount(); }
    // Positions run over the main part first, then over the pending part.
    int GetAt(int nPos) const;

    void Add(int nEntry);
    // Appends every entry of the other array in its position order; returns the old count.
    int AddAll(const CSmartEntNoArray& other);
    // The position of the entry (the first of equal entries in a sorted main part), or -1.
    int Find(int nEntry) const;
    // Removes the entry at the position Find gives; whether it was there.
    BOOL Remove(int nEntry);
    // Merges the pending part into the main part when it has grown beyond the limit, or
    // always with bForce; sorts the main part when it is long enough to be worth it.
    void Sort(BOOL bForce);
    void RemoveAll();

    static constexpr int PENDING_LIMIT = 1500;
    static constexpr int SORT_MINIMUM = 129;
    static constexpr int BINARY_SEARCH_MINIMUM = 17;

private:
    void SortMain();

    CSignedDWordVector m_main;
    CSignedDWordVector m_pending;
    BOOL m_bSorted = FALSE;
    int m_nCount = 0;
};
