#pragma once
// Checksums: the program's 16-bit running checksum (the one its files carry) and CRC-32.
#include "platform/base/Types.h"

#include <cstddef>

// The 256 entries: entry i is the XOR, over every bit k set in i, of 0x1189 rotated left by
// k places within 16 bits.
const WORD* GetCrc16Table();
// Folds the bytes into the checksum, one step per byte: c = (c >> 8) ^ T[(c ^ b) & 0xFF].
WORD UpdateCrc16(WORD crc, const void* data, size_t length);
// Folds a WORD or DWORD from its most significant byte down.
WORD UpdateCrc16Word(WORD crc, WORD value);
WORD UpdateCrc16Dword(WORD crc, DWORD value);
// The standard CRC-32 (as zlib computes it), continued from crc (0 to start).
DWORD UpdateCrc32(DWORD crc, const void* data, size_t length);
