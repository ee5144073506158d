// The archive's 16-bit checksum: for each byte b, c = (c >> 8) ^ g_archiveCrcTable[(c ^ b) & 0xFF].
// Blocks of bytes are folded here, by the fastest way the processor allows; every way gives the
// same result as folding byte by byte.
#pragma once

#include "platform/base/Types.h"

#include <array>
#include <cstddef>

// T[i] is the XOR, over every bit k set in i, of 0x1189 rotated left by k places in 16 bits.
// Only its first sixteen entries agree with the usual reflected CRC-16 table.
extern const std::array<WORD, 256> g_archiveCrcTable;

inline WORD FoldCrcByte(WORD crc, BYTE b)
{
    return WORD((crc >> 8) ^ g_archiveCrcTable[(crc ^ b) & 0xFF]);
}

WORD FoldCrcBlock(WORD crc, const BYTE* p, size_t n);
// The same, copying the bytes to pCopy (which they must not overlap) in the same pass.
WORD FoldCrcBlockCopying(WORD crc, BYTE* pCopy, const BYTE* p, size_t n);

// The two ways FoldCrcBlock chooses between, open to the tests: table lookups sixteen bytes at
// a time, anywhere; and vector shuffles 32 bytes at a time, where the processor has AVX2.
WORD FoldCrcBlockByTables(WORD crc, const BYTE* p, size_t n);
bool CanFoldCrcByVectors();
WORD FoldCrcBlockByVectors(WORD crc, const BYTE* p, size_t n);  // only where CanFoldCrcByVectors()
