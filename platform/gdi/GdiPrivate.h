// Inside of the drawing layer, shared by its .cpp files only. Qt classes are only named
// here; the .cpp files include them.
// The layer's private names live in namespace pvgdi (the window layer's in pvwin): a source
// defines them inside `namespace pvgdi { }` and uses them after one `using namespace pvgdi;`;
// what only one source uses stays in an anonymous namespace there.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <string>
#include <vector>

class QImage;
class QRegion;
class QFont;
class QPrinter;
class QPicture;
class QColor;

namespace pvgdi {

enum class ObjKind { Pen, Brush, Font, Bitmap, Region, Palette };

// What a drawing-object handle points to. Reference counted: the owner holds one reference,
// each device context that selects it another.
struct GdiObj {
    ObjKind kind;
    int refs = 1;
    bool stock = false;
    bool deleted = false;              // the owner let go; freed with the last reference
    CGdiObject* owner = nullptr;       // the attached C++ object, if any
    std::unique_ptr<CGdiObject> temp;  // temporary wrapper made by FromHandle

    LOGPEN pen{};
    LOGBRUSH brush{};
    HBITMAP patternBitmap = nullptr;  // pattern brushes hold a reference to their bitmap
    LOGFONT font{};
    std::unique_ptr<QImage> image;  // bitmaps: always 32 bits per pixel inside
    int bitsPerPixel = 32;          // 1 for two-colour bitmaps
    SIZE dimension{0, 0};
    int selectedIn = 0;  // number of memory contexts that hold the bitmap
    std::unique_ptr<QRegion> region;
    std::vector<PALETTEENTRY> palette;

    explicit GdiObj(ObjKind k);
    ~GdiObj();
};

GdiObj* ObjFromHandle(HGDIOBJ h);  // null for anything that is not a live object
HGDIOBJ HandleOf(GdiObj* obj);
HGDIOBJ NewObject(std::unique_ptr<GdiObj> obj);
void AddRef(HGDIOBJ h);
void Release(HGDIOBJ h);

GdiObj* BitmapObj(HBITMAP h);
HBITMAP NewBitmap(const QImage& image, int bitsPerPixel);
// Two-colour bitmaps keep only black and white pixels.
void ThresholdToMono(QImage& image);

HRGN NewRegion(const QRegion& region);
const QRegion* RegionOf(HRGN h);
QRegion* MutableRegionOf(HRGN h);

// Fonts
QFont MakeQFont(const LOGFONT& lf);
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);

// A printer context over a printer made by the printing code; takes ownership.
HDC MakePrinterDC(std::unique_ptr<QPrinter> printer, bool informationOnly);
QPrinter* PrinterOfDC(HDC hdc);

}  // namespace pvgdi

namespace pvgdi {
// Printers (Printing.cpp): a printer for a device name and checked settings; null when the
// printer is unknown. "PDF" names the built-in PDF printer.
std::unique_ptr<QPrinter> CreatePrinterForDevice(LPCTSTR device, const DEVMODE* settings);
}  // namespace pvgdi

class QRawFont;
class QString;

namespace pvgdi {
// Fonts (Font.cpp). A FontInfo is made once per distinct LOGFONT and kept for the program's
// life; it holds the resolved faces, metrics and a cache of character advances.
struct FontInfo;
const FontInfo* GetFontInfo(const LOGFONT& lf);
const TEXTMETRIC& FontMetrics(const FontInfo* font);
QFont FontQFont(const FontInfo* font);
// Face 0 is the requested one; the others stand in for characters it lacks.
QRawFont FontFace(const FontInfo* font, int face);
double FontUnderlinePosition(const FontInfo* font);
double FontLineThickness(const FontInfo* font);
int FontEscapement(const FontInfo* font);  // tenths of a degree

struct ShapedGlyph {
    int face;
    unsigned glyph;
    int advance;    // whole pixels, as the classic calls measure
    int charIndex;  // index of the character (code point) in the text
};
// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const char* text, size_t length);
void ShapeText(const FontInfo* font, const std::u32string& text, std::vector<ShapedGlyph>& out);
int CharAdvance(const FontInfo* font, char32_t c);
ABC CharABC(const FontInfo* font, char32_t c);
}  // namespace pvgdi

namespace pvgdi {
// Device-independent bitmaps (Picture.cpp). The header is checked (sizes, depth,
// compression, colour count) before anything is allocated; bitsSize is the number of bytes
// that may be read at bits (SIZE_MAX when the caller vouches for the header's own size).
bool DibToImage(const BITMAPINFO* bmi, const void* bits, size_t bitsSize, QImage* out);
// Bytes of one row and of the whole pixel array of a header; 0 when the header is unusable.
size_t DibImageSize(const BITMAPINFOHEADER& h);
}  // namespace pvgdi

namespace pvgdi {
// Draws an image (alpha respected) into a logical rectangle of a context (DCBitmaps.cpp).
bool DrawImageOnDC(HDC hdc, const QImage& image, const RECT& target);
}  // namespace pvgdi

namespace pvgdi {
// Sets the pixels per inch a context reports (pictures recorded at a chosen resolution).
void SetDcResolution(HDC hdc, int ppiX, int ppiY);
}  // namespace pvgdi
