// Work-memory accounting of the population analyses. Every work array of the engine and
// every block of a population is a tracked buffer: attaching or releasing it adds its size
// to or takes it from every tracker of the active chain, and each tracker keeps the peak it
// has seen, which the analyses show as "Memory usage: ..." under their results.
//
// Allocation never raises here: a refused block is reported to the caller, which turns it
// into the insufficient-memory text with its code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// One counter of the chain. The program keeps one pointer to the first tracker of the
// active chain (null when no analysis runs); only the UI thread allocates tracked memory.
struct CPopMemoryTracker {
    CPopMemoryTracker* m_pNext = nullptr;
    long long m_current = 0;
    long long m_peak = 0;
};

// Adds (or with a negative count takes) bytes to every tracker of the active chain,
// raising each peak to its current count when that is higher.
void AddToActiveCountTrackers(long long bytes);
CPopMemoryTracker* GetActivePopTrackers();

// A fresh tracker pushed in front of the chain for the life of the scope; nested scopes
// each see every allocation made while they are on the chain.
class CPopTrackerScope {
public:
    CPopTrackerScope();
    ~CPopTrackerScope();
    CPopTrackerScope(const CPopTrackerScope&) = delete;
    CPopTrackerScope& operator=(const CPopTrackerScope&) = delete;

    long long GetCurrent() const { return m_tracker.m_current; }
    long long GetPeak() const { return m_tracker.m_peak; }

private:
    CPopMemoryTracker m_tracker;
};

// A heap block and its size, counted by the trackers while it is held.
class CTrackedBuffer {
public:
    CTrackedBuffer() = default;
    ~CTrackedBuffer() { Release(); }
    CTrackedBuffer(const CTrackedBuffer&) = delete;
    CTrackedBuffer& operator=(const CTrackedBuffer&) = delete;
    CTrackedBuffer(CTrackedBuffer&& other) noexcept { *this = std::move(other); }
    // Takes the other's block; the trackers' counts do not change.
    CTrackedBuffer& operator=(CTrackedBuffer&& other) noexcept;

    // Takes ownership of a malloc'd block of n bytes and counts it.
    void Attach(void* pBlock, size_t nBytes);
    // Uncounts and frees the block; a second release does nothing.
    void Release();
    // Releases the old block, then attaches the new one.
    void Replace(void* pBlock, size_t nBytes);
    // A new block of n bytes (zero-filled when asked) in place of the old one; false, with
    // the old block kept, when the memory is refused. Zero bytes release the block. Large
    // blocks are mapped from the system in large pages: they arrive zero-filled, and a
    // matrix of hundreds of megabytes costs hundreds of page faults instead of thousands.
    bool Allocate(size_t nBytes, bool bZero);

    void* GetData() const { return m_pBlock; }
    size_t GetSize() const { return m_nBytes; }

private:
    void* m_pBlock = nullptr;
    size_t m_nBytes = 0;
    bool m_bMapped = false;  // from Allocate's large-block path: unmapped, not freed
};

// A tracked array of plain values.
template <typename T> class CTrackedArray {
public:
    // Room for n values; false when refused or when n values would not fit a size_t.
    bool Allocate(size_t n, bool bZero = false)
    {
        if (n > SIZE_MAX / sizeof(T))
            return false;
        if (!m_buffer.Allocate(n * sizeof(T), bZero))
            return false;
        m_nCount = n;
        return true;
    }
    void Release()
    {
        m_buffer.Release();
        m_nCount = 0;
    }
    // Takes the other's block in place of its own (released).
    void TakeFrom(CTrackedArray& other)
    {
        m_buffer = std::move(other.m_buffer);
        m_nCount = other.m_nCount;
        other.m_nCount = 0;
    }
    void Fill(T value)
    {
        for (size_t i = 0; i < m_nCount; ++i)
            Get()[i] = value;
    }
    T* Get() const { return static_cast<T*>(m_buffer.GetData()); }
    T& operator[](size_t i) const { return Get()[i]; }
    size_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return Get() == nullptr; }
    size_t GetBytes() const { return m_buffer.GetSize(); }
    CTrackedBuffer& GetBuffer() { return m_buffer; }

private:
    CTrackedBuffer m_buffer;
    size_t m_nCount = 0;
};

// Resizes an int list held in a tracked buffer: nothing when the count is already right;
// a new count above 0 copies the first entries into a new block (nothing changes when it
// is refused: false); 0 releases the list.
bool ResizeTrackedIntList(int*& pList, int& nCount, int nNewCount, CTrackedBuffer& buffer);
// The same for an untracked malloc'd list.
bool ResizeIntList(int*& pList, int& nCount, int nNewCount);
void FillIntList(int* pList, int nCount, int value);
