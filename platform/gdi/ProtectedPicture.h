// Protected pictures (".tgf"): the program's own wrapping of a picture file, so that the
// pictures that come with the program are not plain picture files.
//
// Layout (all numbers little-endian):
//   0   8 bytes  signature "PVTGF\r\n\x1a"
//   8   u32      version, 1
//   12  u32      payload length N (at most the largest picture file the readers take)
//   16  u32      CRC-32 (the zlib polynomial) of the plain payload
//   20  N bytes  the payload, each byte XORed with the key stream below
// Nothing follows the payload. The payload is a BMP, PNG or JPEG file, read by the same
// size-limited readers as any picture file; a protected picture inside another is refused.
// Key stream: x starts at 0x2F6B1D37; for each byte x = x * 1664525 + 1013904223 (mod 2^32)
// and the byte is XORed with the top eight bits of x.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <vector>

constexpr size_t PROTECTED_PICTURE_HEADER_SIZE = 20;

BOOL IsProtectedPictureData(const void* data, size_t size);
// The plain picture file inside; FALSE with the reason when the wrapping is damaged.
BOOL UnwrapProtectedPicture(const void* data, size_t size, std::vector<BYTE>& payload, CString* error);
// The protected form of a picture file's bytes.
void WrapProtectedPicture(const void* payload, size_t size, std::vector<BYTE>& out);
