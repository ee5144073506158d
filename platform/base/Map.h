#pragma once

// Hash maps: CMap and the named maps built on it.
//
// A map is a table of GetHashTableSize() buckets (17 unless InitHashTable sets another
// size), each a chain of nodes; a key's bucket is HashKey(key) modulo the table size. The
// table is allocated on the first insertion; nodes come from blocks of the size given to
// the constructor (10 by default). The table never grows by itself: maps that hold many
// keys set their size with InitHashTable (on a map that is not empty it rehashes).
//
// Iteration (GetStartPosition/GetNextAssoc) visits the buckets in ascending order and
// each bucket's chain from the most recently inserted key. Removing the pair just returned
// by GetNextAssoc is safe during the iteration; inserting is not.

#include "platform/base/CollectionHelpers.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace CollectionDetail {

// One step of the Park-Miller minimal standard generator, 16807 * k modulo 2^31 - 1,
// computed without overflow (Schrage's method).
inline UINT ParkMillerStep(std::int32_t k) noexcept
{
    std::int32_t h = 16807 * (k % 127773) - 2836 * (k / 127773);
    if (h < 0)
        h += 2147483647;
    return static_cast<UINT>(h);
}

template <class T> inline constexpr bool kAlwaysFalse = false;

}  // namespace CollectionDetail

// The hash of a map key. Integers (and enumerations) take one Park-Miller step, texts
// (CString, character pointers) hash their characters, other pointers their address. Key
// types of the program's own specialise it, for example
//     template <> inline UINT HashKey<const CMyKey&>(const CMyKey& key) { ... }
template <class ARG_KEY> inline UINT HashKey(ARG_KEY key)
{
    typedef std::remove_cv_t<std::remove_reference_t<ARG_KEY>> K;
    if constexpr (std::is_same_v<K, CString>) {
        return HashKey(key.GetString());  // the text hash of String.h
    } else if constexpr (std::is_same_v<K, const char*> || std::is_same_v<K, char*>) {
        return HashKey(static_cast<LPCTSTR>(key));
    } else if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    } else if constexpr (std::is_enum_v<K>) {
        return HashKey<std::underlying_type_t<K>>(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K>) {
        if constexpr (sizeof(K) <= 4) {
            return CollectionDetail::ParkMillerStep(static_cast<std::int32_t>(key));
        } else {
            std::uint64_t u = static_cast<std::uint64_t>(key);
            return CollectionDetail::ParkMillerStep(
                static_cast<std::int32_t>(static_cast<std::uint32_t>(u ^ (u >> 32))));
        }
    } else {
        static_assert(CollectionDetail::kAlwaysFalse<K>, "HashKey needs a specialisation for this key type");
        return 0;
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    // A key and its value, as PLookup and the PGet...Assoc functions hand them out.
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
        CPair(std::in_place_t, const KEY& keyval, const VALUE& val) : key(keyval), value(val) {}
    };

    explicit CMap(INT_PTR nBlockSize = 10) noexcept : m_pool(nBlockSize) {}
    CMap(const CMap& src) : CObject(), m_pool(src.m_pool.GetBlockSize()), m_nHashTableSize(src.m_nHashTableSize)
    {
        try {
            CopyFrom(src);
        } catch (...) {
            RemoveAll();
            throw;
        }
    }
    CMap(CMap&& src) noexcept : CObject(), m_pool(src.m_pool.GetBlockSize()) { Swap(src); }
    CMap& operator=(const CMap& src)
    {
        if (this != &src) {
            RemoveAll();
            m_nHashTableSize = src.m_nHashTableSize;
            CopyFrom(src);
        }
        return *this;
    }
    CMap& operator=(CMap&& src) noexcept
    {
        if (this != &src) {
            RemoveAll();
            Swap(src);
        }
        return *this;
    }
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nBucket, nHash;
        const CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nBucket, nHash;
        return GetAssocAt(key, nBucket, nHash);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nBucket, nHash;
        return GetAssocAt(key, nBucket, nHash);
    }

    // The key's value; a missing key is inserted with a value-initialised value.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nBucket, nHash;
        CAssoc* pAssoc = GetAssocAt(key, nBucket, nHash);
        if (pAssoc != nullptr)
            return pAssoc->value;
        if (m_pHashTable == nullptr)
            m_pHashTable = AllocateTable(m_nHashTableSize);
        void* pRaw = m_pool.Take();
        try {
            pAssoc = ::new (pRaw) CAssoc(key, nHash);
        } catch (...) {
            m_pool.Give(pRaw);
            throw;
        }
        pAssoc->pNext = m_pHashTable[nBucket];
        m_pHashTable[nBucket] = pAssoc;
        ++m_nCount;
        return pAssoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    // Removes the key; FALSE when it was not there.
    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return FALSE;
        UINT nHash = HashKey<ARG_KEY>(key);
        CAssoc** ppPrev = &m_pHashTable[nHash % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppPrev; pAssoc != nullptr; ppPrev = &pAssoc->pNext, pAssoc = pAssoc->pNext) {
            if (pAssoc->nHashValue == nHash && CompareElements(&pAssoc->key, &key)) {
                *ppPrev = pAssoc->pNext;
                FreeAssoc(pAssoc);
                return TRUE;
            }
        }
        return FALSE;
    }

    // Removes every pair and frees the table and the node blocks; the table size stays.
    void RemoveAll() noexcept
    {
        if (m_pHashTable != nullptr) {
            for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
                CAssoc* pAssoc = m_pHashTable[nBucket];
                while (pAssoc != nullptr) {
                    CAssoc* pNext = pAssoc->pNext;
                    pAssoc->~CAssoc();
                    pAssoc = pNext;
                }
            }
            FreeTable(m_pHashTable, m_nHashTableSize);
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
        m_pool.FreeAll();
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }

    // Hands out the pair at rNextPosition and moves it on to the next pair (NULL after the
    // last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const CAssoc* pAssoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION)
            pAssoc = FirstAssoc();
        if (pAssoc == nullptr)
            AfxThrowInvalidArgException();
        rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(NextAssoc(pAssoc)));
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

    const CPair* PGetFirstAssoc() const { return FirstAssoc(); }
    CPair* PGetFirstAssoc() { return const_cast<CAssoc*>(FirstAssoc()); }
    const CPair* PGetNextAssoc(const CPair* pAssocRet) const
    {
        if (pAssocRet == nullptr)
            AfxThrowInvalidArgException();
        return NextAssoc(static_cast<const CAssoc*>(pAssocRet));
    }
    CPair* PGetNextAssoc(const CPair* pAssocRet)
    {
        return const_cast<CPair*>(static_cast<const CMap*>(this)->PGetNextAssoc(pAssocRet));
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets. An empty map takes the size for its next table (allocated
    // now or on first insertion); a map with pairs rehashes them into a new table.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE)
    {
        if (nHashSize == 0)
            AfxThrowInvalidArgException();
        if (m_pHashTable == nullptr) {
            m_nHashTableSize = nHashSize;
            if (bAllocNow)
                m_pHashTable = AllocateTable(nHashSize);
            return;
        }
        CAssoc** pNewTable = AllocateTable(nHashSize);
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
            CAssoc* pAssoc = m_pHashTable[nBucket];
            while (pAssoc != nullptr) {
                CAssoc* pNext = pAssoc->pNext;
                CAssoc*& rHead = pNewTable[pAssoc->nHashValue % nHashSize];
                pAssoc->pNext = rHead;
                rHead = pAssoc;
                pAssoc = pNext;
            }
        }
        FreeTable(m_pHashTable, m_nHashTableSize);
        m_pHashTable = pNewTable;
        m_nHashTableSize = nHashSize;
    }

protected:
    class CAssoc : public CPair {
    public:
        CAssoc(ARG_KEY keyval, UINT nHash) : CPair(keyval), pNext(nullptr), nHashValue(nHash) {}
        CAssoc(const CAssoc& src) : CPair(std::in_place, src.key, src.value), pNext(nullptr), nHashValue(src.nHashValue)
        {}

        CAssoc* pNext;
        UINT nHashValue;  // HashKey of the key, before the modulo
    };

    // The key's node or NULL, with the key's bucket and hash.
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
    {
        nHashValue = HashKey<ARG_KEY>(key);
        nHashBucket = nHashValue % m_nHashTableSize;
        if (m_pHashTable == nullptr)
            return nullptr;
        for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            if (pAssoc->nHashValue == nHashValue && CompareElements(&pAssoc->key, &key))
                return pAssoc;
        }
        return nullptr;
    }

private:
    const CAssoc* FirstAssoc() const
    {
        if (m_pHashTable == nullptr)
            return nullptr;
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        }
        return nullptr;
    }

    const CAssoc* NextAssoc(const CAssoc* pAssoc) const
    {
        if (pAssoc->pNext != nullptr)
            return pAssoc->pNext;
        for (UINT nBucket = pAssoc->nHashValue % m_nHashTableSize + 1; nBucket < m_nHashTableSize; ++nBucket) {
            if (m_pHashTable[nBucket] != nullptr)
                return m_pHashTable[nBucket];
        }
        return nullptr;
    }

    void FreeAssoc(CAssoc* pAssoc) noexcept
    {
        pAssoc->~CAssoc();
        m_pool.Give(pAssoc);
        if (--m_nCount == 0)
            RemoveAll();  // give the memory back
    }

    // Appends copies of src's pairs, chain by chain, so that this map iterates in src's
    // order. This map is empty and has src's table size.
    void CopyFrom(const CMap& src)
    {
        if (src.m_nCount == 0)
            return;
        m_pHashTable = AllocateTable(m_nHashTableSize);
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; ++nBucket) {
            CAssoc** ppTail = &m_pHashTable[nBucket];
            for (const CAssoc* pSrc = src.m_pHashTable[nBucket]; pSrc != nullptr; pSrc = pSrc->pNext) {
                void* pRaw = m_pool.Take();
                CAssoc* pAssoc;
                try {
                    pAssoc = ::new (pRaw) CAssoc(*pSrc);
                } catch (...) {
                    m_pool.Give(pRaw);
                    throw;
                }
                *ppTail = pAssoc;
                ppTail = &pAssoc->pNext;
                ++m_nCount;
            }
        }
    }

    void Swap(CMap& other) noexcept
    {
        m_pool.Swap(other.m_pool);
        std::swap(m_pHashTable, other.m_pHashTable);
        std::swap(m_nHashTableSize, other.m_nHashTableSize);
        std::swap(m_nCount, other.m_nCount);
    }

    static CAssoc** AllocateTable(UINT nSize)
    {
        if (nSize > PTRDIFF_MAX / sizeof(CAssoc*))
            AfxThrowMemoryException();
        CAssoc** pTable = nullptr;
        try {
            pTable = std::allocator<CAssoc*>().allocate(nSize);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        std::uninitialized_fill_n(pTable, nSize, nullptr);
        return pTable;
    }

    static void FreeTable(CAssoc** pTable, UINT nSize) noexcept { std::allocator<CAssoc*>().deallocate(pTable, nSize); }

    CollectionDetail::CNodePool<CAssoc> m_pool;
    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap::CMap;
};

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
public:
    using CMap::CMap;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
public:
    using CMap::CMap;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};

// A map over one of the pointer maps above whose keys and values are handed in and out as
// KEY and VALUE. Value pointers must be of classes whose base lies at the start of the
// object (single inheritance), as operator[] reinterprets the stored pointer.
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS {
    typedef typename BASE_CLASS::BASE_KEY BASE_KEY;
    typedef typename BASE_CLASS::BASE_ARG_KEY BASE_ARG_KEY;
    typedef typename BASE_CLASS::BASE_VALUE BASE_VALUE;

public:
    using BASE_CLASS::BASE_CLASS;

    BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const
    {
        BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(BASE_ARG_KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(BASE_ARG_KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        BASE_KEY key;
        BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
