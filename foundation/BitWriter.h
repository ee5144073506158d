#pragma once
// Writes values bit by bit, most significant bit first, into a growing byte output.
#include "platform/base/Types.h"

#include <cstddef>
#include <vector>

class CBitWriter {
public:
    // The low 'count' bits of the value (count 0 to 32).
    void WriteBits(DWORD value, int count);
    void WriteBit(bool bit) { WriteBits(bit ? 1 : 0, 1); }
    // Pads the last byte with zero bits.
    void Flush();

    const BYTE* GetData() const { return m_bytes.data(); }
    // Whole bytes written (after Flush, every bit).
    size_t GetSize() const { return m_used; }
    size_t GetBitCount() const { return m_used * 8 + (size_t)m_pendingBits; }
    size_t GetCapacity() const { return m_bytes.size(); }

private:
    void PutByte(BYTE b);

    std::vector<BYTE> m_bytes;  // grows by 1024 bytes when full
    size_t m_used = 0;
    DWORD m_pending = 0;
    int m_pendingBits = 0;
};
