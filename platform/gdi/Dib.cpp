// Device-independent bitmaps: the header and pixel layouts of BMP files and of bitmaps
// handed to the drawing calls, decoded with every size checked against what is there.
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/gdi/DibDecode.h"
#include "platform/gdi/GdiPrivate.h"

#include <QImage>
#include <cerrno>
#include <cstring>

namespace pvgdi {

namespace {

// The bytes are joined one by one, so the read works at any alignment and on any byte order. Each
// is widened to uint32_t first, since a promoted int shifted by 24 could run into its sign bit.
uint32_t U32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const BYTE* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Counts the zero bits below the lowest set bit: 0x03E0 gives 5. A zero mask gives 0; without the
// test on mask itself the loop would not end.
int MaskShift(uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Counts the run of ones that starts at the lowest set bit, 5 for 0x03E0. A gap in the mask ends
// the count.
int MaskBits(uint32_t mask)
{
    mask >>= MaskShift(mask);
    int b = 0;
    while (mask & 1) {
        mask >>= 1;
        ++b;
    }
    return b;
}

// Brings one channel of a pixel to the range 0 to 255. A narrow channel is stretched so that its
// highest value becomes 255: the 5-bit value 16 gives 16 * 255 / 31 = 131. One of eight bits or
// more keeps its top eight, and an absent mask gives 0.
BYTE Channel(uint32_t v, uint32_t mask)
{
    if (!mask)
        return 0;
    int bits = MaskBits(mask);
    uint32_t c = (v & mask) >> MaskShift(mask);
    if (bits >= 8)
        return BYTE(c >> (bits - 8));
    uint32_t max = (1u << bits) - 1;
    return BYTE(max ? c * 255 / max : 0);
}

// Fails only when a delta or a literal run reaches past size. Data that merely stops without an
// end marker is accepted, and pixels it never reached keep index 0.
bool DecodeRle(const DibInfo& h, const BYTE* bits, size_t size, std::vector<BYTE>& indexes)
{
    // Run-length pictures decode into one palette index per pixel, bottom row first.
    indexes.assign(size_t(h.width) * size_t(h.height), 0);
    bool four = h.compression == BI_RLE4;
    size_t pos = 0;
    long x = 0, y = 0;
    // Pixels past the right edge are dropped but still counted in x, so an overlong run neither
    // wraps into the next row nor writes outside indexes.
    auto put = [&](BYTE v) {
        if (x < h.width && y < h.height)
            indexes[size_t(y) * size_t(h.width) + size_t(x)] = v;
        ++x;
    };
    while (pos + 1 < size && y < h.height) {
        BYTE count = bits[pos], value = bits[pos + 1];
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? BYTE(i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // delta
            if (pos + 1 >= size)
                return false;
            // The move is relative to the current position. It may carry y past the last row,
            // which ends the loop.
            x += bits[pos];
            y += bits[pos + 1];
            pos += 2;
        } else {  // literal run
            // In the 4-bit form two pixels share a byte, and a run is padded to an even number of
            // bytes: 5 pixels take 3 bytes and pos moves on by 4.
            size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            if (pos + bytes > size)
                return false;
            for (int i = 0; i < value; ++i)
                put(four ? BYTE(i % 2 ? bits[pos + size_t(i) / 2] & 0x0F : bits[pos + size_t(i) / 2] >> 4)
                         : bits[pos + size_t(i)]);
            pos += (bytes + 1) & ~size_t(1);
        }
    }
    return true;
}

}  // namespace

bool ReadPictureFile(LPCTSTR path, size_t nMaxBytes, std::vector<BYTE>& bytes, const char* what, CString& why)
{
    CFileException error;
    if (ReadWholeFile(path, nMaxBytes, bytes, &error))
        return true;
    // A failure that carries no positive system error number is reported as EIO.
    if (error.m_lOsError == EFBIG)
        why.Format("%s is too large", what);
    else
        why.Format("%s cannot be opened (%s)", what,
                   SystemErrorText(error.m_lOsError > 0 ? error.m_lOsError : EIO).GetString());
    return false;
}

// DecodeDibPixels relies on the stride, masks and paletteCount set here and does not check them
// again, so a header must be accepted by this function before its pixels are decoded.
bool ParseDibInfo(const BYTE* p, size_t size, DibInfo& h, CString* error)
{
    if (size < 12)
        return Fail(error, "the picture header is incomplete");
    h = DibInfo{};
    h.headerSize = U32(p);
    // The 12-byte form has unsigned 16-bit sides, so its rows always run bottom first, and its
    // palette entries have three bytes instead of four.
    if (h.headerSize == 12) {
        h.width = U16(p + 4);
        h.height = U16(p + 6);
        h.bitCount = U16(p + 10);
        h.compression = BI_RGB;
        h.paletteEntrySize = 3;
    } else if (h.headerSize >= 40 && h.headerSize <= size) {
        h.width = int32_t(U32(p + 4));
        // Held in 64 bits so that negating the lowest 32-bit value cannot overflow. A negative
        // height means that the top row is stored first.
        long long height = int32_t(U32(p + 8));
        h.topDown = height < 0;
        h.height = height < 0 ? -height : height;
        h.bitCount = U16(p + 14);
        h.compression = U32(p + 16);
        h.xPelsPerMeter = int32_t(U32(p + 24));
        h.yPelsPerMeter = int32_t(U32(p + 28));
        h.colorsUsed = U32(p + 32);
        h.paletteEntrySize = 4;
        // Headers of 56 bytes or more hold the masks themselves. After a shorter one they follow
        // separately, and masksAfterHeader shifts the palette by the same 12 bytes.
        if (h.headerSize >= 56) {
            h.redMask = U32(p + 40);
            h.greenMask = U32(p + 44);
            h.blueMask = U32(p + 48);
            h.alphaMask = U32(p + 52);
        } else if (h.compression == BI_BITFIELDS) {
            if (size < h.headerSize + 12)
                return Fail(error, "the picture header is incomplete");
            h.redMask = U32(p + h.headerSize);
            h.greenMask = U32(p + h.headerSize + 4);
            h.blueMask = U32(p + h.headerSize + 8);
            h.masksAfterHeader = 12;
        }
    } else {
        return Fail(error, "the picture header is not one this program knows");
    }
    // The sides are tested before their product, which therefore stays far inside long long.
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxPictureSide || h.height > kMaxPictureSide ||
        h.width * h.height > kMaxPicturePixels)
        return Fail(error, "the picture's size is not valid");
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return Fail(error, "the picture's colour depth is not valid");
    }
    bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (!(h.compression == BI_RGB || (h.compression == BI_BITFIELDS && (h.bitCount == 16 || h.bitCount == 32)) ||
          (h.compression == BI_RLE8 && h.bitCount == 8) || (h.compression == BI_RLE4 && h.bitCount == 4)))
        return Fail(error, "the picture's compression is not supported");
    if (rle && h.topDown)
        return Fail(error, "the picture's layout is not valid");
    // Zero in colorsUsed stands for the full table, 16 entries at 4 bits; a table longer than the
    // indexes can address is refused.
    if (h.bitCount <= 8) {
        long long maxColours = 1LL << h.bitCount;
        h.paletteCount = h.colorsUsed ? (long long)h.colorsUsed : maxColours;
        if (h.paletteCount > maxColours || h.paletteCount < 1)
            return Fail(error, "the picture's colour table is not valid");
    } else {
        h.paletteCount = 0;
    }
    // Without BI_BITFIELDS the colour layout is fixed, so colour masks read from a longer header
    // are overwritten here and below.
    if (h.compression == BI_RGB && h.bitCount == 16) {
        h.redMask = 0x7C00;
        h.greenMask = 0x03E0;
        h.blueMask = 0x001F;
    }
    if (h.compression == BI_RGB && h.bitCount == 32) {
        h.redMask = 0x00FF0000;
        h.greenMask = 0x0000FF00;
        h.blueMask = 0x000000FF;
        h.alphaMask = 0;
    }
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which take 8 words
    // or 32 bytes.
    h.stride = ((size_t(h.width) * size_t(h.bitCount) + 31) / 32) * 4;
    return true;
}

// For an accepted header at most one term is nonzero, because BI_BITFIELDS needs 16 or 32 bits and
// those depths have no palette here.
size_t DibPaletteBytes(const DibInfo& h)
{
    return size_t(h.paletteCount) * h.paletteEntrySize + h.masksAfterHeader;
}

// A bitsSize of SIZE_MAX means that the length is not known, and both size tests are passed over.
// Go by the return value, not by out: it has already been replaced when damaged run-length data is
// refused.
bool DecodeDibPixels(const DibInfo& h, const BYTE* palette, const BYTE* bits, size_t bitsSize, QImage& out,
                     CString* error)
{
    bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (!rle && bitsSize != SIZE_MAX && bitsSize < h.stride * size_t(h.height))
        return Fail(error, "the picture's data is incomplete");
    // Tested before the image and the indexes take memory. A picture of 8000 by 8000 pixels needs
    // at least 64000000 / 1024 = 62500 bytes of data.
    if (rle && bitsSize != SIZE_MAX && !InProportion(h.width, h.height, bitsSize))
        return Fail(error, "the picture's size is out of proportion to its file");
    // Entries are stored blue, green, red; a fourth byte is ignored.
    std::vector<QRgb> colours;
    for (long long i = 0; i < h.paletteCount; ++i) {
        const BYTE* e = palette + i * h.paletteEntrySize;
        colours.push_back(qRgb(e[2], e[1], e[0]));
    }
    bool alpha = h.alphaMask != 0;
    out = QImage(int(h.width), int(h.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return Fail(error, "there is not enough memory for the picture");
    std::vector<BYTE> indexes;
    if (rle && !DecodeRle(h, bits, bitsSize == SIZE_MAX ? h.stride * size_t(h.height) : bitsSize, indexes))
        return Fail(error, "the picture's data is damaged");
    // A table may be shorter than the depth allows, so an index past its end gives black.
    auto colour = [&](size_t index) { return index < colours.size() ? colours[index] : qRgb(0, 0, 0); };
    // Only 32-bit pixels set this; if it stays false, the image becomes opaque at the end.
    bool anyAlpha = false;
    for (long long row = 0; row < h.height; ++row) {
        // Stored row 0 of a bottom-up picture is the last scan line: of 3 rows it goes to y = 2.
        int y = int(h.topDown ? row : h.height - 1 - row);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (rle) {
            const BYTE* src = indexes.data() + size_t(row) * size_t(h.width);
            for (long long x = 0; x < h.width; ++x)
                dst[x] = colour(src[x]);
            continue;
        }
        const BYTE* src = bits + size_t(row) * h.stride;
        for (long long x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads bit 5 of the second byte.
                dst[x] = colour((src[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                dst[x] = colour((src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
                break;
            case 8:
                dst[x] = colour(src[x]);
                break;
            case 16: {
                uint32_t v = U16(src + x * 2);
                dst[x] = qRgba(Channel(v, h.redMask), Channel(v, h.greenMask), Channel(v, h.blueMask),
                               alpha ? Channel(v, h.alphaMask) : 255);
                break;
            }
            case 24:
                dst[x] = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
                break;
            case 32: {
                uint32_t v = U32(src + x * 4);
                BYTE a = alpha ? Channel(v, h.alphaMask) : 255;
                anyAlpha = anyAlpha || a != 0;
                dst[x] = qRgba(Channel(v, h.redMask), Channel(v, h.greenMask), Channel(v, h.blueMask), a);
                break;
            }
            }
        }
    }
    // An alpha channel that is zero everywhere was never meant as one.
    if (alpha && !anyAlpha && h.bitCount == 32)
        out = out.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool DibToImage(const BITMAPINFO* bmi, const void* bits, size_t bitsSize, QImage* out)
{
    if (!bmi || !bits || !out)
        return false;
    const auto* p = reinterpret_cast<const BYTE*>(bmi);
    DibInfo h;
    // The caller's header is in memory in full; its size field says how long it is.
    if (bmi->bmiHeader.biSize > 124)
        return false;
    // The extra 12 bytes admit the masks that may follow a 40-byte header. A size field below 12
    // still gives a readable length, and ParseDibInfo then refuses it.
    size_t headerBytes = std::max<size_t>(bmi->bmiHeader.biSize, 12) + 12;
    if (!ParseDibInfo(p, headerBytes, h, nullptr))
        return false;
    const BYTE* palette = p + h.headerSize + h.masksAfterHeader;
    return DecodeDibPixels(h, palette, static_cast<const BYTE*>(bits), bitsSize, *out, nullptr);
}

// Counts uncompressed rows, whichever way they run: 3 pixels of 24 bits take 12 bytes a row, so a
// height of -2 gives 24.
size_t DibImageSize(const BITMAPINFOHEADER& h)
{
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biBitCount == 0)
        return 0;
    size_t stride = ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    return stride * size_t(std::abs(h.biHeight));
}

}  // namespace pvgdi
