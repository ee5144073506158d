#include "database/SmartEntNoArray.h"

#include "platform/base/Exceptions.h"

#include <vector>

int CSmartEntNoArray::GetAt(int nPos) const
{
    if (nPos < 0 || nPos >= m_nCount)
        AfxThrowInvalidArgException();
    const int mainCount = m_main.GetCount();
    return nPos < mainCount ? m_main.GetAt(nPos) : m_pending.GetAt(nPos - mainCount);
}

void CSmartEntNoArray::Add(int nEntry)
{
    if (m_bSorted || m_pending.GetCount() > 0)
        m_pending.Add(nEntry);
    else
        m_main.Add(nEntry);
    ++m_nCount;
}

int CSmartEntNoArray::AddAll(const CSmartEntNoArray& other)
{
    const int oldCount = m_nCount;
    const int n = other.GetCount();  // fixed first: the other may be this array
    for (int i = 0; i < n; ++i)
        Add(other.GetAt(i));
    return oldCount;
}

int CSmartEntNoArray::Find(int nEntry) const
{
    const int mainCount = m_main.GetCount();
    if (m_bSorted && mainCount >= BINARY_SEARCH_MINIMUM) {
        int lo = 0;
        int hi = mainCount - 1;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            const int value = m_main.GetAt(mid);
            if (nEntry < value) {
                hi = mid - 1;
            } else if (nEntry > value) {
                lo = mid + 1;
            } else {
                while (mid > 0 && m_main.GetAt(mid - 1) == nEntry)
                    --mid;
                return mid;
            }
        }
    } else {
        for (int i = 0; i < mainCount; ++i)
            if (m_main.GetAt(i) == nEntry)
                return i;
    }
    const int pendingCount = m_pending.GetCount();
    for (int i = 0; i < pendingCount; ++i)
        if (m_pending.GetAt(i) == nEntry)
            return mainCount + i;
    return -1;
}

BOOL CSmartEntNoArray::Remove(int nEntry)
{
    const int pos = Find(nEntry);
    if (pos < 0)
        return FALSE;
    const int mainCount = m_main.GetCount();
    if (pos < mainCount)
        m_main.RemoveAt(pos);
    else
        m_pending.RemoveAt(pos - mainCount);
    --m_nCount;
    return TRUE;
}

void CSmartEntNoArray::Sort(BOOL bForce)
{
    if (m_bSorted && m_pending.GetCount() <= PENDING_LIMIT && !bForce)
        return;
    const int pendingCount = m_pending.GetCount();
    for (int i = 0; i < pendingCount; ++i)
        m_main.Add(m_pending.GetAt(i));
    m_pending.SetCount(0);
    if (m_main.GetCount() < SORT_MINIMUM) {
        m_bSorted = FALSE;
        return;
    }
    SortMain();
    m_bSorted = TRUE;
}

void CSmartEntNoArray::RemoveAll()
{
    m_main.SetCount(0);
    m_pending.SetCount(0);
    m_bSorted = FALSE;
    m_nCount = 0;
}

// Quicksort with the middle element as partition value; short partitions are finished by
// selecting the largest entry, and the larger side waits on a stack so that the stack stays
// shallow.
void CSmartEntNoArray::SortMain()
{
    CSignedDWordVector& v = m_main;
    std::vector<std::pair<int, int>> stack;
    int lo = 0;
    int hi = v.GetCount() - 1;
    for (;;) {
        if (hi - lo + 1 <= 8) {
            for (int end = hi; end > lo; --end) {
                int largest = lo;
                for (int i = lo + 1; i <= end; ++i)
                    if (v.GetAt(i) > v.GetAt(largest))
                        largest = i;
                if (largest != end) {
                    const int t = v.GetAt(largest);
                    v.SetAt(largest, v.GetAt(end));
                    v.SetAt(end, t);
                }
            }
            if (stack.empty())
                return;
            lo = stack.back().first;
            hi = stack.back().second;
            stack.pop_back();
            continue;
        }
        const int pivot = v.GetAt(lo + (hi - lo) / 2);
        int i = lo;
        int j = hi;
        while (i <= j) {
            while (v.GetAt(i) < pivot)
                ++i;
            while (v.GetAt(j) > pivot)
                --j;
            if (i <= j) {
                const int t = v.GetAt(i);
                v.SetAt(i, v.GetAt(j));
                v.SetAt(j, t);
                ++i;
                --j;
            }
        }
        // [lo, j] and [i, hi] remain; work on the smaller, defer the larger.
        if (j - lo < hi - i) {
            if (i < hi)
                stack.emplace_back(i, hi);
            hi = j;
        } else {
            if (lo < j)
                stack.emplace_back(lo, j);
            lo = i;
        }
        if (lo >= hi) {
            if (stack.empty())
                return;
            lo = stack.back().first;
            hi = stack.back().second;
            stack.pop_back();
        }
    }
}
