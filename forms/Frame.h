#pragma once
// Frames and separators: up to nine parallel lines per side and four corner decorations
// drawn around a box or a page, their insets at any resolution, their stored text and the
// table of built-in frames.
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Decimal.h"

class CDC;

// Positions of lines, corners and tiles.
enum EGravity {
    gravCentre = 0,
    gravNorth = 1,
    gravSouth = 2,
    gravEast = 3,
    gravWest = 4,
    gravNorthEast = 5,
    gravNorthWest = 6,
    gravSouthEast = 7,
    gravSouthWest = 8,
};

// Corner index of a corner gravity (north-west 0, north-east 1, south-west 2, south-east 3).
int CornerIndexOfGravity(int gravity);

class CFrame {
public:
    enum { LINE_COUNT = 9, CORNER_COUNT = 4 };
    enum { cornerNW = 0, cornerNE = 1, cornerSW = 2, cornerSE = 3 };
    enum { tileNone = 0, tileWhole = 1, tileAll = 2 };

    struct CLine {
        CDecimal width{CDecimal::GENERIC_PLACES};
        int tiling = tileAll;
        COLORREF colour = 0xff000000;
        CString style;
        int stretch = 1;
        CDecimal magnification{CDecimal::PERCENT_PLACES};
        int dpi = 72;
        CDecimal fade{CDecimal::PERCENT_PLACES};
        int transparent = 1;
    };
    struct CCorner {
        CString style;
        CDecimal size{CDecimal::GENERIC_PLACES};
        COLORREF colour = 0xff000000;
        CDecimal gapX{CDecimal::GENERIC_PLACES};
        CDecimal gapY{CDecimal::GENERIC_PLACES};
        CDecimal padX{CDecimal::GENERIC_PLACES};
        CDecimal padY{CDecimal::GENERIC_PLACES};
        CDecimal magnification{CDecimal::PERCENT_PLACES};
        CDecimal fade{CDecimal::PERCENT_PLACES};
        int transparent = 1;
    };

    CFrame() { Clear(); }
    virtual ~CFrame() = default;
    CFrame(const CFrame&) = default;
    CFrame& operator=(const CFrame&) = default;

    void Clear();
    // All four sides on with one line of that width and colour when the width is positive;
    // the pad in every case.
    void SetPlainBorder(const CDecimal& width, const CDecimal& pad, COLORREF colour);
    BOOL IsEqual(const CFrame& other) const;

    CString SaveToString() const;
    // Clears, then reads; FALSE for a text that is not a frame (fields read before the bad
    // item keep their values).
    BOOL LoadFromString(LPCTSTR text);

    // How far the content is inset from each edge, in device units.
    RECT GetInsets(int dpiX, int dpiY) const;
    // Draws the frame around outer; origin is subtracted from every coordinate.
    void Draw(CDC* pDC, const RECT& outer, const RECT& clip, POINT origin, const RECT& insets, double unitsX,
              double unitsY) const;

    int m_top = 0, m_right = 0, m_bottom = 0, m_left = 0;
    CDecimal m_padX{CDecimal::GENERIC_PLACES};
    CDecimal m_padY{CDecimal::GENERIC_PLACES};
    CLine m_lines[LINE_COUNT];
    CCorner m_corners[CORNER_COUNT];
};

// The built-in frames, built on first use.
int GetBuiltInFrameCount();
const CFrame& GetBuiltInFrame(int index);
CString GetBuiltInFrameName(int index);
// Index by name, ignoring case; -1 when absent.
int FindBuiltInFrame(LPCTSTR name);

// The four shape styles: "Solid", "Rectangle", "Ellipse", "Hollow Ellipse".
const CStringArray& GetFrameShapeNames();
BOOL IsFrameShapeStyle(LPCTSTR style, int* pIndex = nullptr);

// Picture styles are drawn by the drawer, DrawFramePicture (FramePictures.h) unless another
// is set; a null drawer draws no pictures, as when their files are missing.
// The drawer gets the style, its position, the target rectangle on the device, the colour,
// the line's or corner's options and the device units per inch; TRUE when it drew.
struct CFramePictureRequest {
    CString style;
    int gravity = gravCentre;
    BOOL corner = FALSE;
    RECT rect{};
    COLORREF colour = 0;
    double scale = 1.0;
    double fade = 0.0;
    BOOL transparent = TRUE;
    int dpi = 72;
    int tiling = CFrame::tileNone;
    BOOL stretch = FALSE;
    int anchor = gravCentre;
    double unitsX = 0, unitsY = 0;
};
using FramePictureDrawer = BOOL (*)(CDC* pDC, const CFramePictureRequest& request);
void SetFramePictureDrawer(FramePictureDrawer drawer);
