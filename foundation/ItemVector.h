// A growable array of fixed-size items for very large counts. Items live in separately
// allocated blocks of a fixed byte size; growing only reallocates the small block table, so
// items never move as a whole. Stored in the database file with a checksum of its own.
#pragma once

#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Object.h"
#include "platform/base/Types.h"

#include "resources/foundation/ids/LoadErrors.h"

#include <functional>
#include <vector>

class CArchive;

class CItemVector : public CObject {
public:
    enum { nDefaultBlockSize = 4096 };

    CItemVector() { Init(); }
    CItemVector(const CItemVector& other);
    CItemVector& operator=(const CItemVector& other);
    ~CItemVector() override;

    // The stored block: magic 0xFD01, version 0, then a checksum block with the geometry and
    // the items. Loading refuses damaged data with the program's load errors.
    void Serialize(CArchive& ar) override;
    void CountSerializedBytes(CArchive& ar) override;

    // Loading from a file read into memory (CArchive::ReadRestIntoImage): the stored block
    // checked as Serialize checks it, its items left where they lie there, one after another
    // (their first byte, null for none), with their size and count. Throws what Serialize
    // throws.
    // With pPass, the items are passed over instead where the archive can (CArchive::
    // PassOverInImage, the items shown to pPass->see a whole number of them at a time): null
    // then, with pPass->bPassed set.
    struct CPass {
        std::function<void(const BYTE*, size_t)> see;
        CArchive::CPassedBytes passed;
        bool bPassed = false;
    };
    static const BYTE* ReadItemsInPlace(CArchive& ar, int& nItemSize, int& nCount, CPass* pPass = nullptr);

    // Writes the items' bytes, or reads exactly that many.
    virtual void WriteOrReadItems(CArchive& ar, BYTE* pBlock, int nItems, int nItemSize);
    // Called for every block before it is freed.
    virtual void DestroyItems(BYTE* pBlock, int nItems, int nItemSize);

    // No blocks, all numbers 0, block size 4096. Frees nothing.
    void Init();
    void SetSize(int nItemSize, int nCount, int nBlockSize = nDefaultBlockSize, BOOL bZeroFill = TRUE);
    void Resize(int nCount) { SetSize(m_nItemSize, nCount, m_nBlockSize, FALSE); }
    void SetCount(int nCount, BOOL bZeroFill = TRUE) { SetSize(m_nItemSize, nCount, m_nBlockSize, bZeroFill); }
    void SetItemSize(int nItemSize) { SetSize(nItemSize, m_nCount, m_nBlockSize, TRUE); }
    // Frees every block and the table; the item size and block size stay (callers follow with
    // Init or SetSize), the count becomes 0.
    void FreeAll();
    void Copy(const CItemVector& other);
    // Exchanges the items and geometry with another vector of the same class, without copying.
    void Swap(CItemVector& other) noexcept;

    int GetCount() const { return m_nCount; }
    int GetItemSize() const { return m_nItemSize; }
    int GetBlockSize() const { return m_nBlockSize; }
    int GetItemsPerBlock() const { return m_nItemsPerBlock; }
    int GetBlockCount() const { return m_nBlockCount; }
    int GetLastBlockIndex() const { return m_nLastBlock; }
    int GetItemsInLastBlock() const { return m_nLastCount; }

    // Address of item i (i below the count).
    BYTE* GetItemPtr(int i) const
    {
        PV_ASSERT(i >= 0 && i < m_nCount);
        return m_blocks[size_t(i / m_nItemsPerBlock)] + size_t(i % m_nItemsPerBlock) * size_t(m_nItemSize);
    }
    DWORD GetDWordAt(int i) const { return *reinterpret_cast<const DWORD*>(GetItemPtr(i)); }
    void SetDWordAt(int i, DWORD dw) { *reinterpret_cast<DWORD*>(GetItemPtr(i)) = dw; }

    // Grows by one item at the end and returns its address (zeroed when asked).
    BYTE* GrowByOne(BOOL bZero = TRUE);
    void AppendDWord(DWORD dw) { *reinterpret_cast<DWORD*>(GrowByOne(FALSE)) = dw; }
    // Inserts an item at a position, copied from pSource or zeroed; returns its address.
    BYTE* InsertAt(int nIndex, const void* pSource = nullptr);
    void RemoveAt(int nIndex);
    void SwapItems(int i, int j);

    // With the count already raised by one, moves items nIndex .. count-2 up by one place.
    void InsertGapAt(int nIndex);
    // Moves items nIndex+1 .. count-1 down by one place; the caller lowers the count.
    void CloseGapAt(int nIndex);
    // Reserves n consecutive items within one block (skipping the free places of the last
    // block when they are too few); null for n = 0, for more than a block holds, or when a
    // vector that holds items would go beyond 64999 items.
    BYTE* AppendContiguous(int n, const void* pSource = nullptr);
    // Whether AppendContiguous(n) would find room.
    BOOL CanAppendContiguous(int n) const;

    // For 32-bit values: false and the index of the first value seen a second time.
    BOOL CheckUnique(int& nIndex) const;
    // The first position holding the 32-bit value, or -1.
    int FindValue(DWORD dw) const;
    // For a vector of object pointers: deletes each object, then empties the vector.
    void DeleteObjects();

protected:
    BYTE* AllocBlock(BOOL bZero) const;
    void FreeBlock(BYTE* pBlock, int nItems);
    int ItemsInBlock(int k) const { return k == m_nLastBlock ? m_nLastCount : m_nItemsPerBlock; }

    int m_nItemsPerBlock = 0;  // d
    int m_nItemSize = 0;       // s
    int m_nCount = 0;
    int m_nBlockSize = nDefaultBlockSize;  // B
    int m_nLastBlock = 0;                  // e = count / d
    int m_nLastCount = 0;                  // f = count mod d
    int m_nBlockCount = 0;                 // n
    std::vector<BYTE*> m_blocks;
};

// Vectors of signed values of one width; loading refuses a stored vector of another width.
class CSignedItemVector : public CItemVector {
protected:
    void CheckLoadedItemSize(CArchive& ar, int nItemSize, UINT nStringId);
};

template <typename T, UINT nLoadError> class CSignedVectorOf : public CSignedItemVector {
public:
    CSignedVectorOf() { SetSize(int(sizeof(T)), 0, nDefaultBlockSize, TRUE); }
    CSignedVectorOf(const CSignedVectorOf& other) : CSignedVectorOf() { Copy(other); }
    CSignedVectorOf& operator=(const CSignedVectorOf& other)
    {
        CItemVector::operator=(other);
        return *this;
    }

    void Serialize(CArchive& ar) override { CheckLoadedItemSize(ar, int(sizeof(T)), nLoadError); }

    T GetAt(int i) const { return *reinterpret_cast<const T*>(GetItemPtr(i)); }
    void SetAt(int i, T v) { *reinterpret_cast<T*>(GetItemPtr(i)) = v; }
    T& ElementAt(int i) { return *reinterpret_cast<T*>(GetItemPtr(i)); }
    void Add(T v) { *reinterpret_cast<T*>(GrowByOne(FALSE)) = v; }
    void InsertValueAt(int i, T v) { InsertAt(i, &v); }
};

class CSignedByteVector : public CSignedVectorOf<signed char, IDS_LOADERR_INVALID_SIGNED_BYTE_VECTOR> {};
class CSignedWordVector : public CSignedVectorOf<short, IDS_LOADERR_INVALID_SIGNED_WORD_VECTOR> {};
class CSignedDWordVector : public CSignedVectorOf<int, IDS_LOADERR_INVALID_SIGNED_DWORD_VECTOR> {};
class CSignedDoubleVector : public CSignedVectorOf<double, IDS_LOADERR_SIGNED_DOUBLE_VECTOR> {};
