/*
 * Grows and copies a byte buffer and moves its bytes to and from an archive. Growth ends in
 * Reserve, which may replace the storage, so pointers taken earlier become stale. Reading runs in
 * a fixed order: BeginReadingByteBuffer, the payload, then EndReadingByteBuffer, because the
 * checksum block opened by the first is closed by the last.
 */
#include "foundation/ByteBuffer.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/PromptException.h"

#include <algorithm>
#include <cstring>

CByteBuffer::CByteBuffer(const CByteBuffer& other)
{
    *this = other;
}

CByteBuffer& CByteBuffer::operator=(const CByteBuffer& other)
{
    if (this != &other) {
        // With the size at 0 first, a reallocation in Append copies no old bytes; if it throws,
        // this buffer is left empty.
        m_size = 0;
        Append(other.GetData(), other.GetSize());
    }
    return *this;
}

void CByteBuffer::Reserve(size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[capacity]);
    if (!data)
        AfxThrowMemoryException();
    if (m_size)
        memcpy(data.get(), m_data.get(), m_size);
    // Replaced only after allocation and copy succeeded, so a failed Reserve leaves the contents
    // intact.
    m_data = std::move(data);
    m_capacity = capacity;
}

BYTE* CByteBuffer::AllocateGrowing(size_t n)
{
    // Keeps m_size + n and the capacity sums below from wrapping around.
    if (n > (size_t)-1 / 2 - m_size)
        AfxThrowMemoryException();
    if (m_size + n > m_capacity) {
        // From capacity 0, a request for 10 gives 128. With 128 full, a request for 300 exceeds
        // 256, so grow becomes 300 and the capacity 428.
        size_t grow = std::max<size_t>(128, std::min<size_t>(m_capacity, 64 * 1024));
        if (m_capacity + grow < m_size + n)
            grow = m_size + n - m_capacity;
        Reserve(m_capacity + grow);
    }
    BYTE* p = m_data.get() + m_size;
    m_size += n;
    return p;
}

void CByteBuffer::Free()
{
    m_data.reset();
    m_size = m_capacity = 0;
}

void CByteBuffer::GrowZeroed(size_t n)
{
    // Taken before Allocate, which advances m_size to n.
    const size_t old = m_size;
    Allocate(n - m_size);
    memset(m_data.get() + old, 0, n - old);
}

bool CByteBuffer::operator==(const CByteBuffer& other) const
{
    return m_size == other.m_size && (m_size == 0 || memcmp(m_data.get(), other.m_data.get(), m_size) == 0);
}

WORD WriteByteBuffer(CArchive& ar, const BYTE* p, size_t n, const WORD* pCrc, BOOL bFailChecksum)
{
    ar << (WORD)0xFD04 << (WORD)0;
    ar.BeginCrcBlock();
    ar << (DWORD)n;
    if (n)
        ar.Write(p, (UINT)n);
    const WORD crc = ar.EndCrcBlock();
    // Inverting all bits guarantees a mismatch with the real checksum.
    ar << (pCrc ? *pCrc : bFailChecksum ? WORD(crc ^ 0xFFFF) : crc);
    return crc;
}

DWORD BeginReadingByteBuffer(CArchive& ar)
{
    WORD magic, version;
    ar >> magic;
    if (magic != 0xFD04)
        ThrowPromptException(IDS_LOADERR_BYTE_BUFFER_EXPECTED, 15);
    ar >> version;
    if (version > 0)
        ThrowPromptException(IDS_LOADERR_BYTE_BUFFER_FORMAT, 16);
    ar.BeginCrcBlock();
    DWORD length;
    ar >> length;
    // The length must fit what the file still holds before memory is taken for it.
    if (!ar.HasRemainingBytes(length))
        ThrowPromptException(IDS_LOADERR_DATA_BUFFER, 19);
    return length;
}

BOOL EndReadingByteBuffer(CArchive& ar, WORD* pStored)
{
    // The block must end before the stored checksum is read, since that value is not part of it.
    const WORD crc = ar.EndCrcBlock();
    WORD stored;
    ar >> stored;
    if (pStored)
        *pStored = stored;
    return stored == crc;
}

void SerializeByteBuffer(CArchive& ar, CByteBuffer& buffer)
{
    if (ar.IsStoring()) {
        WriteByteBuffer(ar, buffer.GetData(), buffer.GetSize());
        return;
    }
    buffer.Empty();
    try {
        const DWORD length = BeginReadingByteBuffer(ar);
        if (length)
            ar.ReadExact(buffer.Allocate(length), length);
        if (!EndReadingByteBuffer(ar))
            ThrowPromptException(IDS_LOADERR_DATA_BUFFER, 19);
    } catch (...) {
        buffer.Empty();
        throw;
    }
}
