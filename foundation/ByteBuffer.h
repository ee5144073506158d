#pragma once
// A growable byte buffer.
#include "platform/base/Types.h"

#include <cstddef>
#include <cstring>
#include <memory>

class CByteBuffer {
public:
    CByteBuffer() = default;
    CByteBuffer(const CByteBuffer& other);
    CByteBuffer& operator=(const CByteBuffer& other);
    CByteBuffer(CByteBuffer&&) noexcept = default;
    CByteBuffer& operator=(CByteBuffer&&) noexcept = default;

    // Makes room for n more bytes and returns where they start; the size grows by n. The
    // capacity grows by at least 128 bytes, else by the current capacity up to 64 KB, else
    // by what is needed. Inline where the room is there: records are packed a value at a time.
    BYTE* Allocate(size_t n)
    {
        if (n > m_capacity - m_size)
            return AllocateGrowing(n);
        BYTE* p = m_data.get() + m_size;
        m_size += n;
        return p;
    }
    void Append(const void* data, size_t n)
    {
        if (n != 0)
            std::memcpy(Allocate(n), data, n);
    }
    void Empty() { m_size = 0; }
    // Frees the storage as well.
    void Free();
    // Keeps the bytes below n; new bytes are 0. Inline where it shrinks: a record's block is
    // written into room for the most it takes, the rest given back.
    void SetSize(size_t n)
    {
        if (n <= m_size)
            m_size = n;
        else
            GrowZeroed(n);
    }
    // Room for at least this many bytes in all, so that appending up to it takes no new
    // storage; never shrinks.
    void Reserve(size_t capacity);

    BYTE* GetData() { return m_data.get(); }
    const BYTE* GetData() const { return m_data.get(); }
    size_t GetSize() const { return m_size; }
    size_t GetCapacity() const { return m_capacity; }
    bool operator==(const CByteBuffer& other) const;

private:
    BYTE* AllocateGrowing(size_t n);
    void GrowZeroed(size_t n);

    std::unique_ptr<BYTE[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

class CArchive;
// The stored form: WORD 0xFD04, WORD 0 (version), a checksum block of DWORD length and the
// bytes, then the block's WORD checksum. On any damage the buffer is emptied and the load
// error raised.
void SerializeByteBuffer(CArchive& ar, CByteBuffer& buffer);
// The same form in parts, for bytes that live elsewhere. Writing: the n bytes at p, then the
// checksum of the block, or *pCrc in its place (bytes saved as they were read, a checksum that
// failed included); with bFailChecksum one that differs from the block's (bytes that must read
// as damage again). Returns the checksum of the bytes written, whichever was stored.
WORD WriteByteBuffer(CArchive& ar, const BYTE* p, size_t n, const WORD* pCrc = nullptr, BOOL bFailChecksum = FALSE);
// Reading: the head checked and the checksum block begun, then the length, checked against
// what the archive still holds; the caller reads that many bytes, then EndReadingByteBuffer
// gives whether the stored checksum matches them (the stored one goes to *pStored).
DWORD BeginReadingByteBuffer(CArchive& ar);
BOOL EndReadingByteBuffer(CArchive& ar, WORD* pStored = nullptr);
