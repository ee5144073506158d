/*
 * Collects bits in m_pending and moves each full byte to the buffer, whose size is its capacity
 * while m_used counts the bytes written.
 */
#include "foundation/BitWriter.h"

void CBitWriter::PutByte(BYTE b)
{
    if (m_used == m_bytes.size())
        m_bytes.resize(m_bytes.size() + 1024);
    m_bytes[m_used++] = b;
}

void CBitWriter::WriteBits(DWORD value, int count)
{
    if (count <= 0)
        return;
    if (count > 32)
        count = 32;
    for (int i = count - 1; i >= 0; --i) {
        m_pending = (m_pending << 1) | ((value >> i) & 1);
        if (++m_pendingBits == 8) {
            PutByte((BYTE)m_pending);
            m_pending = 0;
            m_pendingBits = 0;
        }
    }
}

void CBitWriter::Flush()
{
    if (m_pendingBits > 0) {
        // Three pending bits 101 are shifted left by 5 and written as 0xA0.
        PutByte((BYTE)(m_pending << (8 - m_pendingBits)));
        m_pending = 0;
        m_pendingBits = 0;
    }
}
