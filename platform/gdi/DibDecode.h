// Inside of the drawing layer: the parsed header of a device-independent bitmap, shared by
// the drawing calls and the BMP and icon readers.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

namespace pvgdi {

// Limits for every picture read from outside: no side above 65535 pixels and no more than
// 2^27 pixels (512 MB) in all.
constexpr long long kMaxPictureSide = 65535;
constexpr long long kMaxPicturePixels = 1LL << 27;
// A compressed picture can claim far more pixels than its bytes describe in earnest (an 823-byte
// BMP asking for 94 million): beyond 2^24 pixels (64 MB) it may claim at most 1024 pixels for
// each byte of its data, else it is refused before any memory is taken for it.
constexpr long long kLargePicturePixels = 1LL << 24;
constexpr long long kMaxPixelsPerByte = 1024;
inline bool InProportion(long long width, long long height, size_t bytes)
{
    const long long pixels = width * height;
    return pixels <= kLargePicturePixels || pixels / kMaxPixelsPerByte <= static_cast<long long>(bytes);
}

struct DibInfo {
    uint32_t headerSize = 0;
    long long width = 0, height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    long long paletteCount = 0;
    int paletteEntrySize = 4;
    size_t masksAfterHeader = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
    size_t stride = 0;
};

// For the picture readers: gives the reason a picture is refused to the caller that asks for
// it; always false.
inline bool Fail(CString* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

// The bytes of a picture file of at most nMaxBytes, for the readers of each kind: false with
// the reason ("the picture file cannot be opened (Is a named pipe ...)", what naming the file
// for the reader) when the file cannot be read whole.
bool ReadPictureFile(LPCTSTR path, size_t nMaxBytes, std::vector<BYTE>& bytes, const char* what, CString& why);

// Reads an info header (core, 40-byte or later versions) from size bytes at p.
bool ParseDibInfo(const BYTE* p, size_t size, DibInfo& h, CString* error);
// Bytes of colour table and bit masks that follow the header.
size_t DibPaletteBytes(const DibInfo& h);
// Decodes the pixel array; bitsSize is what may be read at bits.
bool DecodeDibPixels(const DibInfo& h, const BYTE* palette, const BYTE* bits, size_t bitsSize, QImage& out,
                     CString* error);

}  // namespace pvgdi
