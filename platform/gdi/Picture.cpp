// Picture files. PNG goes through libpng and JPEG through libjpeg, BMP and icons are read
// and written here; all of them are untrusted input and are checked before allocating.
#include "platform/gdi/Picture.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/DibDecode.h"
#include "platform/gdi/GdiPrivate.h"
#include "platform/gdi/ProtectedPicture.h"

#include <QImage>
#include <QSaveFile>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <map>
#include <memory>
#include <png.h>

using namespace pvgdi;

namespace {

// LoadPictureFile passes this to ReadPictureFile as its limit, 1 GiB; LoadPictureData does not
// compare its input with it.
constexpr size_t kMaxFileSize = size_t(1) << 30;

// The sides are compared before the product is taken, and in long long, so two int sides cannot
// overflow it. Zero and negative sides are refused too. CDib::Create calls this, so a picture made
// through it keeps these limits.
bool SizeAllowed(long long w, long long h)
{
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

// Reads little-endian bytes whatever the machine's own order and needs no alignment. The caller
// must have checked that four bytes are there. The bytes 36 01 00 00 give 0x136, which is 310.
uint32_t U32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const BYTE* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void Put16(std::vector<BYTE>& v, uint32_t x)
{
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
}
void Put32(std::vector<BYTE>& v, uint32_t x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

bool FromQImage(const QImage& in, CDib& out, CString* error)
{
    if (!SizeAllowed(in.width(), in.height()))
        return Fail(error, "the picture's size is not valid");
    bool alpha = in.hasAlphaChannel();
    // A conversion that runs out of memory returns an empty image, whose 0 by 0 size Create
    // refuses, so the failure is reported before any row is copied.
    QImage img = in.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!out.Create(img.width(), img.height()))
        return Fail(error, "there is not enough memory for the picture");
    for (int y = 0; y < img.height(); ++y)
        std::memcpy(out.GetRow(y), img.constScanLine(y), size_t(img.width()) * 4);
    // Create resets the alpha flag through Clear, so it has to be set afterwards.
    out.SetHasAlpha(alpha);
    return true;
}

QImage ToQImage(const CDib& dib)
{
    QImage img(dib.GetWidth(), dib.GetHeight(), dib.HasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < dib.GetHeight(); ++y)
        std::memcpy(img.scanLine(y), dib.GetRow(y), size_t(dib.GetWidth()) * 4);
    return img;
}

// ---- BMP ----
bool ReadBmp(const BYTE* p, size_t size, CDib& out, CString* error)
{
    // 14 bytes of file header and 12 for the smallest DIB header; this also covers the read of the
    // pixel offset at bytes 10 to 13.
    if (size < 14 + 12 || p[0] != 'B' || p[1] != 'M')
        return Fail(error, "not a picture file");
    uint32_t offBits = U32(p + 10);
    DibInfo h;
    if (!ParseDibInfo(p + 14, size - 14, h, error))
        return false;
    size_t paletteAt = 14 + h.headerSize + h.masksAfterHeader;
    size_t paletteBytes = size_t(h.paletteCount) * size_t(h.paletteEntrySize);
    if (paletteAt + paletteBytes > size)
        return Fail(error, "the picture's colour table is incomplete");
    // The offset counts from the start of the file. It may leave a gap before the pixels, but must
    // not point back into the headers, nor past the end, where size - offBits would wrap round to
    // a huge length.
    if (offBits < paletteAt || offBits > size)
        return Fail(error, "the picture's data is damaged");
    QImage img;
    if (!DecodeDibPixels(h, p + paletteAt, p + offBits, size - offBits, img, error))
        return false;
    if (!FromQImage(img, out, error))
        return false;
    // The header holds pixels per metre, and an inch is 0.0254 m: 3780 becomes about 96 dpi. Zero
    // or less means unknown and leaves the resolution as LoadPictureData reset it.
    if (h.xPelsPerMeter > 0)
        out.m_dpiX = h.xPelsPerMeter * 0.0254;
    if (h.yPelsPerMeter > 0)
        out.m_dpiY = h.yPelsPerMeter * 0.0254;
    out.m_sourceBits = h.bitCount;
    return true;
}

// Reduce copies this table whole into the palette, so a position found in it by Nearest is also
// the index that goes into the file.
const QRgb kVga16[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                         0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                         0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// Compares squared distances in red, green and blue and ignores alpha. A bestD of -1 means nothing
// has been compared yet. Only a strictly smaller distance replaces the best, so the lower index
// wins a tie: grey 160 is 3072 away from both entry 7 (192) and entry 8 (128) of kVga16 and gets
// 7.
int Nearest(QRgb c, const QRgb* palette, int n)
{
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < n; ++i) {
        long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]), db = qBlue(c) - qBlue(palette[i]);
        long d = dr * dr + dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// Palette and one index per pixel for a colour depth of 1, 4 or 8 bits.
void Reduce(const CDib& dib, int bits, std::vector<QRgb>& palette, std::vector<BYTE>& indexes)
{
    int w = dib.GetWidth(), h = dib.GetHeight();
    indexes.resize(size_t(w) * size_t(h));
    if (bits == 1) {
        palette = {0xFF000000, 0xFFFFFFFF};
        // qGray weighs green most and blue least, so the threshold is on brightness, not on the
        // average. Pure yellow gives 215 and turns white, while pure green gives 127 and just
        // stays black.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                indexes[size_t(y) * size_t(w) + size_t(x)] = qGray(dib.GetRow(y)[x]) >= 128 ? 1 : 0;
    } else if (bits == 4) {
        palette.assign(kVga16, kVga16 + 16);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                indexes[size_t(y) * size_t(w) + size_t(x)] = BYTE(Nearest(dib.GetRow(y)[x], kVga16, 16));
    } else {
        // The picture's own colours when there are at most 256, else a colour cube with
        // greys, each pixel taking the nearest entry.
        std::map<QRgb, BYTE> exact;
        bool fits = true;
        for (int y = 0; y < h && fits; ++y)
            for (int x = 0; x < w && fits; ++x) {
                // Alpha is forced to opaque, so pixels that differ only in transparency share one
                // palette entry. The lookup further down must do the same, or it would miss the
                // entries made here.
                QRgb c = dib.GetRow(y)[x] | 0xFF000000u;
                if (!exact.count(c)) {
                    // Indexes are handed out in order of first appearance, 0 to 255. A 257th
                    // colour would not fit a BYTE, so it ends both loops through fits instead.
                    if (exact.size() == 256)
                        fits = false;
                    else
                        exact.emplace(c, BYTE(exact.size()));
                }
            }
        if (fits) {
            // The indexes run from 0 to size - 1 without gaps, so this fills each slot. The
            // palette may be shorter than 256 entries, and both writers store its real length.
            palette.assign(exact.size(), 0);
            for (const auto& [c, i] : exact)
                palette[i] = c;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    indexes[size_t(y) * size_t(w) + size_t(x)] = exact[dib.GetRow(y)[x] | 0xFF000000u];
        } else {
            palette.clear();
            // Six steps of 51 per channel reach from 0 to 255 and give 216 colours. With the 40
            // greys below, which run from 6 to 248, that makes exactly the 256 entries a byte can
            // index; black and white are already in the cube.
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b)
                        palette.push_back(qRgb(r * 51, g * 51, b * 51));
            for (int i = 1; i <= 40; ++i)
                palette.push_back(qRgb(i * 255 / 41, i * 255 / 41, i * 255 / 41));
            // Each distinct colour is searched for once. Without the memo every pixel would be
            // compared with all 256 entries.
            std::map<QRgb, BYTE> memo;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    QRgb c = dib.GetRow(y)[x] | 0xFF000000u;
                    auto it = memo.find(c);
                    if (it == memo.end())
                        it = memo.emplace(c, BYTE(Nearest(c, palette.data(), int(palette.size())))).first;
                    indexes[size_t(y) * size_t(w) + size_t(x)] = it->second;
                }
        }
    }
}

bool WriteBmp(std::vector<BYTE>& out, const CDib& dib, int bits, CString* error)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(error, "the colour depth is not supported");
    int w = dib.GetWidth(), h = dib.GetHeight();
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 120 bits, and (120 +
    // 31) / 32 is 4 words, so 16 bytes.
    size_t stride = ((size_t(w) * size_t(bits) + 31) / 32) * 4;
    std::vector<QRgb> palette;
    std::vector<BYTE> indexes;
    if (bits <= 8)
        Reduce(dib, bits, palette, indexes);
    size_t offBits = 14 + 40 + palette.size() * 4;
    size_t total = offBits + stride * size_t(h);
    // The file and offset fields in the header are 32 bits wide. The sum is made in size_t and
    // checked before Put32 would cut it down.
    if (total > 0xFFFFFFFFu)
        return Fail(error, "the picture is too large for a bitmap file");
    out.clear();
    out.reserve(total);
    out.push_back('B');
    out.push_back('M');
    Put32(out, uint32_t(total));
    Put32(out, 0);
    Put32(out, uint32_t(offBits));
    Put32(out, 40);
    Put32(out, uint32_t(w));
    // A positive height says that the rows are stored bottom up, which is why the loop below
    // starts at the last row. The sign and the loop direction have to change together.
    Put32(out, uint32_t(h));
    Put16(out, 1);
    Put16(out, uint32_t(bits));
    Put32(out, BI_RGB);
    Put32(out, uint32_t(stride * size_t(h)));
    // Stored as pixels per metre, the inverse of what ReadBmp does. An unknown resolution is
    // written as 96 dpi, which is 3780 after rounding.
    Put32(out, uint32_t(std::lround((dib.m_dpiX > 0 ? dib.m_dpiX : 96) / 0.0254)));
    Put32(out, uint32_t(std::lround((dib.m_dpiY > 0 ? dib.m_dpiY : 96) / 0.0254)));
    Put32(out, uint32_t(palette.size()));
    Put32(out, 0);
    for (QRgb c : palette) {
        out.push_back(BYTE(qBlue(c)));
        out.push_back(BYTE(qGreen(c)));
        out.push_back(BYTE(qRed(c)));
        out.push_back(0);
    }
    std::vector<BYTE> row(stride);
    for (int y = h - 1; y >= 0; --y) {
        // The cases for 1 and 4 bits only set bits with |=, so what the previous row left must go.
        // This also keeps the padding bytes zero.
        std::fill(row.begin(), row.end(), 0);
        const uint32_t* src = dib.GetRow(y);
        for (int x = 0; x < w; ++x) {
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit. Pixel 10 lands in byte 1, shifted left by
                // 5.
                row[size_t(x) / 8] |= BYTE(indexes[size_t(y) * size_t(w) + size_t(x)] << (7 - x % 8));
                break;
            case 4:
                // Even pixels take the high half of the byte, odd ones the low half.
                row[size_t(x) / 2] |= BYTE(indexes[size_t(y) * size_t(w) + size_t(x)] << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[size_t(x)] = indexes[size_t(y) * size_t(w) + size_t(x)];
                break;
            case 24:
                row[size_t(x) * 3] = BYTE(qBlue(src[x]));
                row[size_t(x) * 3 + 1] = BYTE(qGreen(src[x]));
                row[size_t(x) * 3 + 2] = BYTE(qRed(src[x]));
                break;
            case 32:
                row[size_t(x) * 4] = BYTE(qBlue(src[x]));
                row[size_t(x) * 4 + 1] = BYTE(qGreen(src[x]));
                row[size_t(x) * 4 + 2] = BYTE(qRed(src[x]));
                row[size_t(x) * 4 + 3] = dib.HasAlpha() ? BYTE(qAlpha(src[x])) : 255;
                break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return true;
}

// ---- PNG ----
struct PngInput {
    const BYTE* data;
    size_t size;
    size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    // Asking for more than is left ends the whole read: png_error calls PngError, which jumps back
    // to the setjmp in ReadPng. Its text is dropped there, and ReadPng reports a message of its
    // own.
    if (length > in->size - in->pos)
        png_error(png, "the picture's data is incomplete");
    std::memcpy(out, in->data + in->pos, length);
    in->pos += length;
}

// libpng does not allow an error handler to return, so this jumps to the setjmp of ReadPng or
// WritePng, whichever is running. The jump skips destructors, so those setjmp blocks must not
// create objects that own anything.
void PngError(png_structp png, png_const_charp)
{
    longjmp(png_jmpbuf(png), 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

bool ReadPng(const BYTE* p, size_t size, CDib& out, CString* error)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return Fail(error, "there is not enough memory for the picture");
    png_infop info = png_create_info_struct(png);
    PngInput input{p, size, 0};
    // Everything that changes after setjmp lives behind a pointer that does not.
    struct State {
        std::vector<BYTE> pixels;
        std::vector<png_bytep> rows;
    };
    const std::unique_ptr<State> st = std::make_unique<State>();
    std::vector<BYTE>& pixels = st->pixels;
    std::vector<png_bytep>& rows = st->rows;
    // A local that changes after setjmp has an indeterminate value after longjmp unless it is
    // volatile, and both flags are read after the block.
    volatile bool ok = false;
    volatile bool outOfProportion = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &input, PngRead);
        png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
        // Caps what a single chunk may allocate at 8 MiB, because a small compressed chunk can
        // unpack to far more.
        png_set_chunk_malloc_max(png, 8u << 20);
        png_read_info(png, info);
        png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
        // Judged from the header alone, before a buffer is made for the pixels. The flag only
        // chooses the message at the end.
        if (!InProportion(w, h, size)) {
            outOfProportion = true;
        } else if (SizeAllowed(w, h)) {
            int channels = png_get_channels(png, info);
            // Taken before the transformations below, which would make it 32 for every file. An
            // 8-bit palette file has one channel and gives 8; 8-bit RGB gives 24.
            out.m_sourceBits = depth * channels;
            // Together these turn every colour type into four bytes a pixel. Palettes, low-depth
            // greys and tRNS transparency are expanded, 16-bit samples cut to 8, greys made RGB,
            // and files without alpha get 0xFF as the fourth byte. The resulting order B, G, R, A
            // is that of a 0xAARRGGBB value on a little-endian machine, so rows can be copied
            // straight into the CDib.
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_bgr(png);
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
            // Needed so that png_read_image makes all the passes of an interlaced file. Like the
            // other settings, it has to come before png_read_update_info.
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
            // libpng writes whole rows through the pointers set up below without knowing the
            // buffer's size. Any other row length would overrun it or leave gaps, so it counts as
            // damaged.
            if (png_get_rowbytes(png, info) == size_t(w) * 4) {
                pixels.resize(size_t(w) * size_t(h) * 4);
                rows.resize(h);
                for (png_uint_32 y = 0; y < h; ++y)
                    rows[y] = pixels.data() + size_t(y) * size_t(w) * 4;
                png_read_image(png, rows.data());
                // Reading to the end chunk finds files cut short after the pixels.
                png_read_end(png, nullptr);
                png_uint_32 resX = 0, resY = 0;
                int unit = 0;
                if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
                    // These may be set before Create, since its call to Clear leaves the
                    // resolution alone. The alpha flag, which Clear does reset, is set after it.
                    out.m_dpiX = resX * 0.0254;
                    out.m_dpiY = resY * 0.0254;
                }
                if (out.Create(int(w), int(h))) {
                    for (png_uint_32 y = 0; y < h; ++y)
                        std::memcpy(out.GetRow(int(y)), rows[y], size_t(w) * 4);
                    out.SetHasAlpha(alpha);
                    ok = true;
                }
            }
        }
    }
    // Reached on success and after a jump alike, so libpng's structures are released on every
    // path.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) {
        out.Clear();
        return Fail(error, outOfProportion ? "the picture's size is out of proportion to its file"
                                           : "the picture's data is damaged");
    }
    return true;
}

// Appends to the caller's vector, which WritePng has emptied first, so the file grows in memory.
void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void PngFlush(png_structp) {}

bool WritePng(std::vector<BYTE>& out, const CDib& dib, int bits, CString* error)
{
    // 4 bits are refused here, although WriteBmp accepts them.
    if (bits != 1 && bits != 8 && bits != 24 && bits != 32)
        return Fail(error, "the colour depth is not supported");
    int w = dib.GetWidth(), h = dib.GetHeight();
    std::vector<QRgb> palette;
    std::vector<BYTE> indexes;
    if (bits <= 8)
        Reduce(dib, bits, palette, indexes);
    // PNG rows are padded to whole bytes only, unlike BMP: 10 pixels at 1 bit take 2 bytes.
    volatile size_t stride = bits <= 8 ? (size_t(w) * size_t(bits) + 7) / 8 : size_t(w) * size_t(bits / 8);
    // The pixels are packed before setjmp, so the block below only needs pointers into finished
    // data. The vector starts zeroed, which the |= for 1-bit pixels relies on.
    std::vector<BYTE> rowData(stride * size_t(h));
    for (int y = 0; y < h; ++y) {
        BYTE* row = rowData.data() + size_t(y) * stride;
        const uint32_t* src = dib.GetRow(y);
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            if (bits == 1)
                row[size_t(x) / 8] |= BYTE(indexes[i] << (7 - x % 8));
            else if (bits == 8)
                row[x] = indexes[i];
            else {
                BYTE* px = row + size_t(x) * size_t(bits / 8);
                // Red comes first, as PNG stores it, while ReadPng asks libpng for blue first to
                // suit the CDib.
                px[0] = BYTE(qRed(src[x]));
                px[1] = BYTE(qGreen(src[x]));
                px[2] = BYTE(qBlue(src[x]));
                if (bits == 32)
                    px[3] = dib.HasAlpha() ? BYTE(qAlpha(src[x])) : 255;
            }
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return Fail(error, "there is not enough memory for the picture");
    png_infop info = png_create_info_struct(png);
    const std::unique_ptr<std::vector<png_color>> paletteHolder = std::make_unique<std::vector<png_color>>();
    std::vector<png_color>& pngPalette = *paletteHolder;
    const std::unique_ptr<std::vector<png_bytep>> rowsHolder = std::make_unique<std::vector<png_bytep>>(size_t(h));
    std::vector<png_bytep>& rows = *rowsHolder;
    out.clear();
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, PngWrite, PngFlush);
        // Pages of text compress nearly as well at a low level, in a fraction of the time.
        png_set_compression_level(png, 3);
        // Each row is stored as its difference from the row above, so areas that repeat downwards
        // become runs of zeros.
        png_set_filter(png, 0, PNG_FILTER_UP);
        int type = bits <= 8 ? PNG_COLOR_TYPE_PALETTE : bits == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bits <= 8 ? bits : 8, type, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // A palette image needs its PLTE chunk ahead of the pixels, so it is set before
        // png_write_info.
        if (bits <= 8) {
            for (QRgb c : palette)
                pngPalette.push_back(png_color{png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
            png_set_PLTE(png, info, pngPalette.data(), int(pngPalette.size()));
        }
        // The chunk is left out unless both resolutions are known. It holds whole pixels per
        // metre, so 96 dpi is written as 3780 and reads back as about 96.01.
        if (dib.m_dpiX > 0 && dib.m_dpiY > 0)
            png_set_pHYs(png, info, png_uint_32(std::lround(dib.m_dpiX / 0.0254)),
                         png_uint_32(std::lround(dib.m_dpiY / 0.0254)), PNG_RESOLUTION_METER);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y)
            rows[size_t(y)] = rowData.data() + size_t(y) * stride;
        png_write_image(png, rows.data());
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        return Fail(error, "the picture could not be written");
    return true;
}

// ---- JPEG ----
struct JpegError {
    // Must stay the first member: libjpeg only knows a pointer to mgr, and the handlers cast it
    // back to the whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    bool truncated = false;
};

// libjpeg requires that this does not return. The jump lands in ReadJpeg or WriteJpeg, so the rule
// about objects created after setjmp holds there too.
void JpegErrorExit(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void JpegMessage(j_common_ptr cinfo, int level)
{
    // A file that ends early is decoded as grey to the end by the library; refuse it.
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // Negative levels are warnings. Only the early end of the data is noted; other warnings are
    // let pass and the picture is kept.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
}

void JpegSilent(j_common_ptr) {}

bool ReadJpeg(const BYTE* p, size_t size, CDib& out, CString* error)
{
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    // The error handlers must be in place before jpeg_create_decompress, which can already report
    // an error.
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = JpegErrorExit;
    jerr.mgr.emit_message = JpegMessage;
    jerr.mgr.output_message = JpegSilent;
    const std::unique_ptr<std::vector<BYTE>> rowHolder = std::make_unique<std::vector<BYTE>>();
    std::vector<BYTE>& row = *rowHolder;
    volatile bool ok = false;
    volatile bool tooLarge = false;
    if (setjmp(jerr.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        cinfo.mem->max_memory_to_use = 512L << 20;
        jpeg_mem_src(&cinfo, p, static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        // Checked between reading the header and jpeg_start_decompress, which allocates its
        // working memory according to these sizes.
        if (!SizeAllowed(cinfo.image_width, cinfo.image_height) ||
            !InProportion(cinfo.image_width, cinfo.image_height, size)) {
            tooLarge = true;
        } else {
            // libjpeg does not convert CMYK or YCCK to RGB, so both are fetched as CMYK and mixed
            // by hand below. The choice has to be made before jpeg_start_decompress.
            bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
            cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
            out.m_sourceBits = cinfo.num_components * 8;
            if (cinfo.saw_JFIF_marker && cinfo.X_density > 0 && cinfo.Y_density > 0) {
                // Unit 1 is dots per inch and unit 2 dots per centimetre, so 118 becomes about 300
                // dpi. Any other unit gives only the shape of a pixel, and the resolution stays
                // unknown.
                if (cinfo.density_unit == 1) {
                    out.m_dpiX = cinfo.X_density;
                    out.m_dpiY = cinfo.Y_density;
                } else if (cinfo.density_unit == 2) {
                    out.m_dpiX = cinfo.X_density * 2.54;
                    out.m_dpiY = cinfo.Y_density * 2.54;
                }
            }
            jpeg_start_decompress(&cinfo);
            int w = int(cinfo.output_width), h = int(cinfo.output_height);
            if (out.Create(w, h)) {
                row.resize(size_t(w) * size_t(cinfo.output_components));
                while (cinfo.output_scanline < cinfo.output_height) {
                    // jpeg_read_scanlines advances output_scanline, so the row number is taken
                    // before the call.
                    int y = int(cinfo.output_scanline);
                    JSAMPROW rp = row.data();
                    jpeg_read_scanlines(&cinfo, &rp, 1);
                    uint32_t* dst = out.GetRow(y);
                    for (int x = 0; x < w; ++x) {
                        const BYTE* s = row.data() + size_t(x) * size_t(cinfo.output_components);
                        if (cmyk) {
                            // Adobe writes CMYK inverted.
                            int k = s[3];
                            // 255 means no ink here, so the channels simply multiply: a channel of
                            // 128 with k at 128 gives 64, and k at 0 gives black.
                            dst[x] = qRgb(s[0] * k / 255, s[1] * k / 255, s[2] * k / 255);
                        } else if (cinfo.output_components == 3) {
                            dst[x] = qRgb(s[0], s[1], s[2]);
                        } else {
                            dst[x] = qRgb(s[0], s[0], s[0]);
                        }
                    }
                }
                jpeg_finish_decompress(&cinfo);
                // Looked at only after jpeg_finish_decompress, because the end of the data may be
                // found missing as late as that.
                ok = !jerr.truncated;
            }
        }
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        // Drops rows that were already decoded, so a failed load does not leave half a picture
        // behind.
        out.Clear();
        return Fail(error, tooLarge ? "the picture's size is not valid" : "the picture's data is damaged");
    }
    return true;
}

bool WriteJpeg(std::vector<BYTE>& out, const CDib& dib, int quality, CString* error)
{
    jpeg_compress_struct cinfo;
    JpegError jerr;
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = JpegErrorExit;
    jerr.mgr.output_message = JpegSilent;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    const std::unique_ptr<std::vector<BYTE>> rowHolder =
        std::make_unique<std::vector<BYTE>>(size_t(dib.GetWidth()) * 3);
    std::vector<BYTE>& row = *rowHolder;
    volatile bool ok = false;
    if (setjmp(jerr.jump) == 0) {
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
        cinfo.image_width = JDIMENSION(dib.GetWidth());
        cinfo.image_height = JDIMENSION(dib.GetHeight());
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space and overwrite the other settings, so this comes
        // after the colour space and before quality and density.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
        // The JFIF density fields are 16 bits wide. Resolutions that are unknown or from 65536 up
        // leave the library's default, which states no unit.
        if (dib.m_dpiX > 0 && dib.m_dpiY > 0 && dib.m_dpiX < 65536 && dib.m_dpiY < 65536) {
            cinfo.write_JFIF_header = TRUE;
            cinfo.density_unit = 1;
            cinfo.X_density = UINT16(std::lround(dib.m_dpiX));
            cinfo.Y_density = UINT16(std::lround(dib.m_dpiY));
        }
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            const uint32_t* src = dib.GetRow(int(cinfo.next_scanline));
            for (int x = 0; x < dib.GetWidth(); ++x) {
                // Transparent parts of a picture become white.
                QRgb c = src[x];
                int a = dib.HasAlpha() ? qAlpha(c) : 255;
                // Mixes with white by alpha, rounding down: black at alpha 128 gives 255 * 127 /
                // 255 = 127, and at alpha 0 it gives 255.
                row[size_t(x) * 3] = BYTE((qRed(c) * a + 255 * (255 - a)) / 255);
                row[size_t(x) * 3 + 1] = BYTE((qGreen(c) * a + 255 * (255 - a)) / 255);
                row[size_t(x) * 3 + 2] = BYTE((qBlue(c) * a + 255 * (255 - a)) / 255);
            }
            JSAMPROW rp = row.data();
            jpeg_write_scanlines(&cinfo, &rp, 1);
        }
        jpeg_finish_compress(&cinfo);
        out.assign(buffer, buffer + bufferSize);
        ok = true;
    }
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    if (!ok)
        return Fail(error, "the picture could not be written");
    return true;
}

// ---- Icons ----
bool ReadIco(const BYTE* p, size_t size, CDib& out, CString* error)
{
    // Type 1 is an icon and type 2 a cursor; both have the same directory of 16-byte entries after
    // a 6-byte header.
    if (size < 6 || U16(p) != 0 || (U16(p + 2) != 1 && U16(p + 2) != 2))
        return Fail(error, "not a picture file");
    int count = U16(p + 4);
    if (count == 0 || size < 6 + size_t(count) * 16)
        return Fail(error, "the picture's data is damaged");
    // The largest picture of the icon, the deepest of equal size.
    int best = -1;
    // Any entry beats -1, and count is at least 1, so best is a valid index after the loop.
    long long bestArea = -1;
    int bestBits = -1;
    for (int i = 0; i < count; ++i) {
        const BYTE* e = p + 6 + size_t(i) * 16;
        // A side is stored in one byte, where 0 stands for 256.
        long long w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        int bits = U16(e + 6);
        if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) {
            best = i;
            bestArea = w * h;
            bestBits = bits;
        }
    }
    const BYTE* e = p + 6 + size_t(best) * 16;
    uint32_t bytes = U32(e + 8), offset = U32(e + 12);
    // The order matters: size - offset is computed only once offset is known to be within the
    // data. Adding offset and bytes in 32 bits could wrap round.
    if (offset > size || bytes > size - offset || bytes < 12)
        return Fail(error, "the picture's data is damaged");
    const BYTE* data = p + offset;
    // An entry may hold a whole PNG file instead of a DIB. It brings its own alpha, so the mask
    // handling below does not apply.
    if (bytes >= 8 && std::memcmp(data, "\x89PNG", 4) == 0)
        return ReadPng(data, bytes, out, error);
    DibInfo h;
    if (!ParseDibInfo(data, bytes, h, error))
        return false;
    // The header counts the colour picture and the mask below it.
    if (h.height % 2)
        return Fail(error, "the picture's data is damaged");
    // A 32 by 32 icon states a height of 64. Halving it before decoding keeps the decoder to the
    // colour rows and makes colourBytes the distance to the mask.
    h.height /= 2;
    size_t paletteAt = h.headerSize + h.masksAfterHeader;
    size_t paletteBytes = size_t(h.paletteCount) * size_t(h.paletteEntrySize);
    if (paletteAt + paletteBytes > bytes)
        return Fail(error, "the picture's colour table is incomplete");
    size_t bitsAt = paletteAt + paletteBytes;
    size_t colourBytes = h.stride * size_t(h.height);
    QImage img;
    if (!DecodeDibPixels(h, data + paletteAt, data + bitsAt, bytes - bitsAt, img, error))
        return false;
    img = img.convertToFormat(QImage::Format_ARGB32);
    // One bit a pixel, padded to four bytes: a width of 32 takes 4 bytes, 33 takes 8.
    size_t maskStride = ((size_t(h.width) + 31) / 32) * 4;
    bool hasAlpha = h.bitCount == 32 && h.alphaMask;
    // Pixels with alpha of their own do not need the mask. A mask that does not fit into the entry
    // is passed over, and the colour picture is still used.
    if (!hasAlpha && bitsAt + colourBytes + maskStride * size_t(h.height) <= bytes) {
        const BYTE* mask = data + bitsAt + colourBytes;
        for (long long row = 0; row < h.height; ++row) {
            // The mask is stored bottom up, so its row 0 belongs to the last line of the image. A
            // set bit makes the pixel fully transparent.
            auto* dst = reinterpret_cast<QRgb*>(img.scanLine(int(h.height - 1 - row)));
            const BYTE* m = mask + size_t(row) * maskStride;
            for (long long x = 0; x < h.width; ++x)
                if ((m[x / 8] >> (7 - x % 8)) & 1)
                    dst[x] = 0;
        }
    }
    if (!FromQImage(img, out, error))
        return false;
    out.SetHasAlpha(TRUE);
    out.m_sourceBits = h.bitCount;
    return true;
}

// Builds an icon with one entry that holds a 32-bit PNG, which ReadIco recognises by its
// signature.
bool WriteIco(std::vector<BYTE>& out, const CDib& dib, CString* error)
{
    if (dib.GetWidth() > 256 || dib.GetHeight() > 256)
        return Fail(error, "an icon is at most 256 by 256 pixels");
    CDib copy = dib;
    copy.SetHasAlpha(TRUE);
    std::vector<BYTE> png;
    if (!WritePng(png, copy, 32, error))
        return false;
    out.clear();
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    // The one-byte form that ReadIco undoes: 256 is written as 0.
    out.push_back(BYTE(dib.GetWidth() == 256 ? 0 : dib.GetWidth()));
    out.push_back(BYTE(dib.GetHeight() == 256 ? 0 : dib.GetHeight()));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, uint32_t(png.size()));
    // The PNG starts right behind the 6-byte header and the single 16-byte entry.
    Put32(out, 22);
    out.insert(out.end(), png.begin(), png.end());
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

BOOL CDib::Create(int width, int height, COLORREF fill)
{
    Clear();
    if (!SizeAllowed(width, height))
        return FALSE;
    try {
        m_pixels.assign(size_t(width) * size_t(height),
                        0xFF000000u | qRgb(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_width = width;
    m_height = height;
    return TRUE;
}

// Resolution and source depth stay as they are, which lets ReadPng and ReadJpeg set them before
// calling Create. shrink_to_fit asks for the memory back, since clear alone keeps it reserved.
void CDib::Clear()
{
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = m_height = 0;
    m_hasAlpha = false;
}

COLORREF CDib::GetPixel(int x, int y) const
{
    // CLR_INVALID marks a place outside the picture; inside it the alpha is dropped, so a
    // transparent pixel still reports its colour.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    uint32_t c = GetRow(y)[x];
    return RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c)));
}

// Makes a separate copy of the pixels in a new bitmap, so later changes to this picture do not
// show in it.
HBITMAP CDib::CreateBitmap() const
{
    if (IsNull())
        return nullptr;
    return NewBitmap(ToQImage(*this), m_hasAlpha ? 32 : 24);
}

BOOL CDib::FromBitmap(HBITMAP hBitmap)
{
    const QImage* img = BitmapImage(hBitmap);
    if (!img)
        return FALSE;
    return FromQImage(*img, *this, nullptr);
}

BOOL CDib::Draw(CDC* pDC, const RECT& target) const
{
    if (IsNull() || !pDC)
        return FALSE;
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return FALSE;
    CBitmap bitmap;
    bitmap.Attach(CreateBitmap());
    CBitmap* old = mem.SelectObject(&bitmap);
    BOOL ok;
    // Only AlphaBlend looks at the alpha of single pixels; a plain SRCCOPY would paint over the
    // background. The constant alpha of 255 adds no fading of its own.
    if (m_hasAlpha) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = pDC->AlphaBlend(target.left, target.top, target.right - target.left, target.bottom - target.top, &mem, 0,
                             0, m_width, m_height, blend);
    } else {
        // HALFTONE averages pixels when shrinking instead of dropping them. The caller's mode is
        // put back afterwards.
        int mode = pDC->SetStretchBltMode(HALFTONE);
        ok = pDC->StretchBlt(target.left, target.top, target.right - target.left, target.bottom - target.top, &mem, 0,
                             0, m_width, m_height, SRCCOPY);
        pDC->SetStretchBltMode(mode);
    }
    // The bitmap must leave the memory DC before its destructor deletes it at the end of the
    // function.
    mem.SelectObject(old);
    return ok;
}

EPictureFormat PictureFormatFromExtension(LPCTSTR path)
{
    if (!path)
        return EPictureFormat::Unknown;
    // Only the part after the last dot counts, in any case: photo.old.JPG is a JPEG.
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return EPictureFormat::Unknown;
    CString ext(dot + 1);
    ext.MakeLower();
    if (ext == "bmp" || ext == "dib")
        return EPictureFormat::Bmp;
    if (ext == "png")
        return EPictureFormat::Png;
    if (ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif")
        return EPictureFormat::Jpeg;
    if (ext == "ico")
        return EPictureFormat::Ico;
    return EPictureFormat::Unknown;
}

// Goes by the leading bytes alone. The icon test comes last and also asks for a picture count
// above 0, because its signature is mostly zeros and says the least.
EPictureFormat PictureFormatFromData(const void* data, size_t size)
{
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size < 4)
        return EPictureFormat::Unknown;
    if (p[0] == 'B' && p[1] == 'M')
        return EPictureFormat::Bmp;
    if (size >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0)
        return EPictureFormat::Png;
    if (p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return EPictureFormat::Jpeg;
    if (size >= 6 && U16(p) == 0 && (U16(p + 2) == 1 || U16(p + 2) == 2) && U16(p + 4) > 0)
        return EPictureFormat::Ico;
    return EPictureFormat::Unknown;
}

BOOL LoadPictureData(const void* data, size_t size, CDib& picture, CString* error)
{
    picture.Clear();
    // Clear keeps the resolution, and the readers set it only when the file states one, so the
    // last picture's value would otherwise remain.
    picture.m_dpiX = picture.m_dpiY = 0;
    const auto* p = static_cast<const BYTE*>(data);
    if (!p || size == 0)
        return Fail(error, "the picture file is empty");
    // The unwrapped bytes go through this function again, so the picture inside is recognised by
    // its own signature.
    if (IsProtectedPictureData(data, size)) {
        std::vector<BYTE> payload;
        if (!UnwrapProtectedPicture(data, size, payload, error))
            return FALSE;
        return LoadPictureData(payload.data(), payload.size(), picture, error);
    }
    // The content decides, not the file name, so a PNG named .jpg still loads.
    switch (PictureFormatFromData(data, size)) {
    case EPictureFormat::Bmp:
        return ReadBmp(p, size, picture, error);
    case EPictureFormat::Png:
        return ReadPng(p, size, picture, error);
    case EPictureFormat::Jpeg:
        return ReadJpeg(p, size, picture, error);
    case EPictureFormat::Ico:
        return ReadIco(p, size, picture, error);
    default:
        return Fail(error, "not a picture file");
    }
}

BOOL LoadPictureFile(LPCTSTR path, CDib& picture, CString* error)
{
    std::vector<BYTE> bytes;
    if (CString why; !ReadPictureFile(path, kMaxFileSize, bytes, "the picture file", why))
        return Fail(error, why);
    return LoadPictureData(bytes.data(), bytes.size(), picture, error);
}

// bitsPerPixel matters only for BMP and PNG, and jpegQuality only for JPEG; icons are written with
// 32 bits.
BOOL SavePictureData(std::vector<BYTE>& out, EPictureFormat format, const CDib& picture, CString* error,
                     int jpegQuality, int bitsPerPixel)
{
    if (picture.IsNull())
        return Fail(error, "there is no picture to save");
    switch (format) {
    case EPictureFormat::Bmp:
        return WriteBmp(out, picture, bitsPerPixel, error);
    case EPictureFormat::Png:
        return WritePng(out, picture, bitsPerPixel, error);
    case EPictureFormat::Jpeg:
        return WriteJpeg(out, picture, jpegQuality, error);
    case EPictureFormat::Ico:
        return WriteIco(out, picture, error);
    default:
        return Fail(error, "the picture format is not supported");
    }
}

BOOL SavePictureFile(LPCTSTR path, EPictureFormat format, const CDib& picture, CString* error, int jpegQuality,
                     int bitsPerPixel)
{
    std::vector<BYTE> bytes;
    // The picture is encoded completely in memory first, so an encoding error leaves an existing
    // file untouched.
    if (!SavePictureData(bytes, format, picture, error, jpegQuality, bitsPerPixel))
        return FALSE;
    QSaveFile file(QString::fromUtf8(path ? path : ""));
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, "the picture file cannot be created");
    // QSaveFile writes to a temporary file, and commit puts it in the place of the old one. After
    // a short write commit is not called, and the old file remains.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit())
        return Fail(error, "the picture file cannot be written");
    return TRUE;
}
