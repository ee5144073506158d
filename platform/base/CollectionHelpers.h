#pragma once

// What the list and map templates share: POSITION, element comparison and the block
// allocator of their nodes.

#include "platform/base/Exceptions.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// POSITION: an opaque place in a list or map, handed out by the collection and given back
// to it. Callers only compare it with NULL (the end) or pass it on.
struct __POSITION;
typedef __POSITION* POSITION;

// A map's start position before the first pair has been fetched; never NULL, so that a
// loop `while (pos != NULL)` runs once for a map that is not empty.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<std::intptr_t>(-1)))

// Equality of a stored element (or key) with a searched one; used by CList::Find and by the
// maps. Key types without operator== specialise or overload it.
template <class TYPE, class ARG_TYPE> inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

namespace CollectionDetail {

// Storage for the nodes of one list or map, taken from the heap nBlockSize nodes at a time
// and kept for reuse until FreeAll. The nodes themselves are constructed and destroyed by
// the owner.
template <class NODE> class CNodePool {
public:
    explicit CNodePool(INT_PTR nBlockSize) noexcept : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 1) {}
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;
    ~CNodePool() { FreeAll(); }

    INT_PTR GetBlockSize() const { return m_nBlockSize; }

    // Raw storage for one node.
    void* Take()
    {
        if (m_pFree == nullptr)
            AddBlock();
        Slot* pSlot = m_pFree;
        m_pFree = pSlot->pNext;
        return static_cast<void*>(pSlot);
    }

    // Gives back the storage of a node that has been destroyed.
    void Give(void* p) noexcept
    {
        Slot* pSlot = ::new (p) Slot;
        pSlot->pNext = m_pFree;
        m_pFree = pSlot;
    }

    // Frees every block; every node must have been destroyed.
    void FreeAll() noexcept
    {
        while (m_pBlocks != nullptr) {
            Slot* pNextBlock = m_pBlocks->pNext;
            std::allocator<Slot>().deallocate(m_pBlocks, static_cast<std::size_t>(m_nBlockSize) + 1);
            m_pBlocks = pNextBlock;
        }
        m_pFree = nullptr;
    }

    void Swap(CNodePool& other) noexcept
    {
        std::swap(m_pBlocks, other.m_pBlocks);
        std::swap(m_pFree, other.m_pFree);
        std::swap(m_nBlockSize, other.m_nBlockSize);
    }

private:
    union Slot {
        Slot* pNext;
        alignas(NODE) unsigned char raw[sizeof(NODE)];
    };

    // A block is nBlockSize + 1 slots; the first links the blocks together.
    void AddBlock()
    {
        if (static_cast<std::size_t>(m_nBlockSize) >= PTRDIFF_MAX / sizeof(Slot))
            AfxThrowMemoryException();
        Slot* pBlock = nullptr;
        try {
            pBlock = std::allocator<Slot>().allocate(static_cast<std::size_t>(m_nBlockSize) + 1);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        ::new (static_cast<void*>(pBlock)) Slot;
        pBlock->pNext = m_pBlocks;
        m_pBlocks = pBlock;
        for (INT_PTR i = m_nBlockSize; i >= 1; --i)
            Give(static_cast<void*>(pBlock + i));
    }

    Slot* m_pBlocks = nullptr;
    Slot* m_pFree = nullptr;
    INT_PTR m_nBlockSize;
};

}  // namespace CollectionDetail
