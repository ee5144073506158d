// Pictures in memory and in files: BMP, PNG (libpng), JPEG (libjpeg) and icons. Every
// reader checks sizes before it allocates and refuses a damaged file with a message; no
// picture may have a side above 65535 pixels or more than 2^27 pixels.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CDC;

enum class EPictureFormat { Unknown, Bmp, Png, Jpeg, Ico };

// A picture as 32-bit pixels 0xAARRGGBB, rows from the top, with its resolution.
class CDib {
public:
    CDib() = default;

    // A picture of the size filled with the colour (opaque). FALSE when too large.
    BOOL Create(int width, int height, COLORREF fill = RGB(255, 255, 255));
    void Clear();
    BOOL IsNull() const { return m_width == 0; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint32_t* GetRow(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    const uint32_t* GetRow(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    COLORREF GetPixel(int x, int y) const;
    BOOL HasAlpha() const { return m_hasAlpha; }
    void SetHasAlpha(BOOL b) { m_hasAlpha = b != FALSE; }

    // Resolution in pixels per inch, 0 when the file gave none.
    double m_dpiX = 0;
    double m_dpiY = 0;
    // Colour depth of the file the picture came from (1, 4, 8, 16, 24 or 32).
    int m_sourceBits = 32;

    // Physical size in millimetres; 0 when the resolution is unknown.
    double GetWidthMM() const { return m_dpiX > 0 ? m_width * 25.4 / m_dpiX : 0; }
    double GetHeightMM() const { return m_dpiY > 0 ? m_height * 25.4 / m_dpiY : 0; }

    // A new bitmap handle with the pixels (delete it with DeleteObject), and back.
    HBITMAP CreateBitmap() const;
    BOOL FromBitmap(HBITMAP hBitmap);
    // Draws the picture stretched into the logical rectangle, blending its alpha.
    BOOL Draw(CDC* pDC, const RECT& target) const;

private:
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    std::vector<uint32_t> m_pixels;
};

EPictureFormat PictureFormatFromExtension(LPCTSTR path);
EPictureFormat PictureFormatFromData(const void* data, size_t size);

// Reads a picture file (the kind is taken from its first bytes). On failure the message
// says why, for example "not a picture file" or "the picture's data is damaged".
BOOL LoadPictureFile(LPCTSTR path, CDib& picture, CString* error);
BOOL LoadPictureData(const void* data, size_t size, CDib& picture, CString* error);

// Writes a picture. bitsPerPixel 1, 4, 8, 24 or 32 for BMP (fewer colours through a
// palette), 1, 8, 24 or 32 for PNG; JPEG is always 24-bit with quality 1 to 100. The file
// is written to a temporary name first and renamed, so a failure leaves no partial file.
BOOL SavePictureFile(LPCTSTR path, EPictureFormat format, const CDib& picture, CString* error, int jpegQuality = 90,
                     int bitsPerPixel = 24);
BOOL SavePictureData(std::vector<BYTE>& out, EPictureFormat format, const CDib& picture, CString* error,
                     int jpegQuality = 90, int bitsPerPixel = 24);
