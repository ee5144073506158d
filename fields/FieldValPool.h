// Pools of equal-sized places for the many small objects of the record storage (field values,
// record objects) and for the packed bytes of clusters: making and freeing one costs no call to
// the heap, and emptied room goes back to the system. Made and freed on the program's one
// thread; an object is freed with the size it was made with.
#pragma once

#include <cstddef>
#include <cstdint>

void* AllocatePooled(size_t size);
void FreePooled(void* p, size_t size);
// Hands the memory that freed objects left behind back to the system (the pools' spare blocks
// and the heap's free pages), after work that released very many records at once.
void ReturnFreedMemory();

// Bytes of an exact length in pooled room: a register's packed records, which live long beside
// the many small objects made and freed around them, so that the heap those come from empties
// whole when they go. They may instead be borrowed from where they lie (a file read into
// memory), which their owner keeps and frees.
class CPooledBytes {
public:
    CPooledBytes() = default;
    ~CPooledBytes() { Free(); }
    CPooledBytes(const CPooledBytes&) = delete;
    CPooledBytes& operator=(const CPooledBytes&) = delete;
    CPooledBytes(CPooledBytes&& other) noexcept : m_p(other.m_p), m_n(other.m_n), m_bBorrowed(other.m_bBorrowed)
    {
        other.m_p = nullptr;
        other.m_n = 0;
        other.m_bBorrowed = false;
    }
    CPooledBytes& operator=(CPooledBytes&& other) noexcept;

    const uint8_t* GetData() const { return m_p; }
    size_t GetSize() const { return m_n; }
    // Replaces the bytes by a copy of n bytes at p.
    void Assign(const void* p, size_t n);
    // Replaces the bytes by room for n bytes, for the caller to fill.
    uint8_t* Allocate(size_t n);
    // Replaces the bytes by n bytes at p, which stay where they are (Free only forgets them).
    void Borrow(const uint8_t* p, size_t n);
    bool IsBorrowed() const { return m_bBorrowed; }
    void Free();
    bool operator==(const CPooledBytes& other) const;

private:
    uint8_t* m_p = nullptr;
    size_t m_n = 0;
    bool m_bBorrowed = false;
};
