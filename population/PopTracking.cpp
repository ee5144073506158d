/*
 * Keeps the byte counts of the active trackers in step with the blocks that tracked buffers own. A
 * CPopTrackerScope links its tracker at the head of one global list; Attach and Release walk that
 * list with the block's size added or taken. Tracked allocation and resizing obtain the new block
 * first and then go through Replace, so a refusal leaves the old block in place.
 */
#include "population/PopTracking.h"

#include "platform/base/Assert.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {
CPopMemoryTracker* g_pActiveTrackers = nullptr;

// Blocks from this size on are mapped directly, in large pages where the system offers them.
constexpr size_t LARGE_BLOCK = 4u << 20;
}  // namespace

void AddToActiveCountTrackers(long long bytes)
{
    for (CPopMemoryTracker* p = g_pActiveTrackers; p; p = p->m_pNext) {
        // A scope opened after a block was attached still sees its release, so its count can fall
        // below 0: a block of 100 bytes freed there gives -100, with the peak still 0.
        p->m_current += bytes;
        if (p->m_current > p->m_peak)
            p->m_peak = p->m_current;
    }
}

CPopMemoryTracker* GetActivePopTrackers()
{
    return g_pActiveTrackers;
}

CPopTrackerScope::CPopTrackerScope()
{
    m_tracker.m_pNext = g_pActiveTrackers;
    g_pActiveTrackers = &m_tracker;
}

CPopTrackerScope::~CPopTrackerScope()
{
    // Scopes end in the reverse order of their start.
    PV_ASSERT(g_pActiveTrackers == &m_tracker);
    g_pActiveTrackers = m_tracker.m_pNext;
}

CTrackedBuffer& CTrackedBuffer::operator=(CTrackedBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pBlock = std::exchange(other.m_pBlock, nullptr);
        m_nBytes = std::exchange(other.m_nBytes, 0);
        m_bMapped = std::exchange(other.m_bMapped, false);
    }
    return *this;
}

void CTrackedBuffer::Attach(void* pBlock, size_t nBytes)
{
    PV_ASSERT(m_pBlock == nullptr);
    m_pBlock = pBlock;
    m_nBytes = pBlock ? nBytes : 0;
    if (m_nBytes)
        AddToActiveCountTrackers(static_cast<long long>(m_nBytes));
}

void CTrackedBuffer::Release()
{
    if (m_nBytes)
        AddToActiveCountTrackers(-static_cast<long long>(m_nBytes));
    // The size is still needed by munmap here, so the fields are reset after the block is gone.
    if (m_bMapped)
        munmap(m_pBlock, m_nBytes);
    else
        free(m_pBlock);
    m_pBlock = nullptr;
    m_nBytes = 0;
    m_bMapped = false;
}

void CTrackedBuffer::Replace(void* pBlock, size_t nBytes)
{
    Release();
    Attach(pBlock, nBytes);
}

bool CTrackedBuffer::Allocate(size_t nBytes, bool bZero)
{
    if (nBytes == 0) {
        Release();
        return true;
    }
    if (nBytes >= LARGE_BLOCK) {
        void* p = mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        madvise(p, nBytes, MADV_HUGEPAGE);  // a hint: without large pages the block still works
        Replace(p, nBytes);
        // Set after Replace, whose Release resets the flag; set earlier, the new mapping would
        // later go to free().
        m_bMapped = true;
        return true;
    }
    void* p = bZero ? calloc(1, nBytes) : malloc(nBytes);
    if (!p)
        return false;
    Replace(p, nBytes);
    return true;
}

namespace {
// A new list of n entries holding the first entries of the old one; null when refused.
int* CopyIntList(const int* pList, int nCount, int nNewCount)
{
    int* p = static_cast<int*>(malloc(sizeof(int) * static_cast<size_t>(nNewCount)));
    const int nKeep = nCount < nNewCount ? nCount : nNewCount;
    if (p && nKeep > 0 && pList)
        memcpy(p, pList, sizeof(int) * static_cast<size_t>(nKeep));
    return p;
}
}  // namespace

bool ResizeTrackedIntList(int*& pList, int& nCount, int nNewCount, CTrackedBuffer& buffer)
{
    if (nCount == nNewCount)
        return true;
    if (nNewCount <= 0) {
        buffer.Release();
        pList = nullptr;
        nCount = 0;
        return true;
    }
    // Copied before Replace frees the old block, which pList points into.
    int* p = CopyIntList(pList, nCount, nNewCount);
    if (!p)
        return false;
    // The old size is uncounted before the new one is counted: growing from 10 to 20 ints takes 40
    // bytes and adds 80, so the count rises by 40.
    buffer.Replace(p, sizeof(int) * static_cast<size_t>(nNewCount));
    pList = p;
    nCount = nNewCount;
    return true;
}

bool ResizeIntList(int*& pList, int& nCount, int nNewCount)
{
    if (nCount == nNewCount)
        return true;
    // A count of 0 or less asks for no block, so a null p is a refusal just when entries were
    // wanted.
    int* p = nNewCount > 0 ? CopyIntList(pList, nCount, nNewCount) : nullptr;
    if (nNewCount > 0 && !p)
        return false;
    free(pList);
    pList = p;
    nCount = nNewCount > 0 ? nNewCount : 0;
    return true;
}

void FillIntList(int* pList, int nCount, int value)
{
    for (int i = 0; i < nCount; ++i)
        pList[i] = value;
}
