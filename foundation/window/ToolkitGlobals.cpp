/*
 * Holds the drawing resources that windows share: picture lists, system colours with their brushes
 * and pens, fonts and text metrics, all in one state object made on first use. InitToolkitGlobals
 * builds the pictures, the menu and tip fonts and the screen resolution, and the getters for
 * pictures and for those fonts call it first. Colours, dialog fonts, the fixed font and the
 * heading font are made when first asked for and do not need it. The returned pointers and
 * references belong to the state object, so callers must not delete them.
 */
#include "foundation/window/ToolkitGlobals.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Desktop.h"
#include "platform/window/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

// These are start values until InitToolkitGlobals has run; the two resolutions also stay at 96
// when no screen context can be made.
int g_nWindowsVersionLevel = 0;
int g_nScreenPPIX = 96;
int g_nScreenPPIY = 96;

namespace {

// The flags initialised, guiMetricsRead and fontsMade say that the work was tried, not that it
// succeeded, so a failed step is not repeated.
struct ToolkitState {
    bool initialised = false;
    CImageList normal;
    CImageList disabled;
    TEXTMETRIC guiMetrics{};
    bool guiMetricsRead = false;
    LOGFONT menuFont{};
    CFont tipFont;
    bool memoryQuery = false;

    COLORREF colours[TOOLKIT_SYSCOLOUR_COUNT]{};
    bool coloursRead = false;
    // A brush or pen present here was made from the value now in colours; RefreshToolkitSysColors
    // drops those whose colour has changed.
    std::unique_ptr<CBrush> brushes[TOOLKIT_SYSCOLOUR_COUNT];
    std::unique_ptr<CPen> pens[TOOLKIT_SYSCOLOUR_COUNT];

    CFont font;
    CFont boldFont;
    TEXTMETRIC fontMetrics{};
    TEXTMETRIC boldMetrics{};
    bool fontsMade = false;
    CFont fixedFont;
    CFont headingFont;
};

ToolkitState& State()
{
    static ToolkitState s;
    return s;
}

void ReadColours(ToolkitState& s)
{
    for (int i = 0; i < TOOLKIT_SYSCOLOUR_COUNT; ++i)
        s.colours[i] = ::GetSysColor(i);
    s.coloursRead = true;
}

ToolkitState& ColourState()
{
    ToolkitState& s = State();
    if (!s.coloursRead)
        ReadColours(s);
    return s;
}

// Metrics of a font measured on the screen.
void MeasureFont(HGDIOBJ hFont, TEXTMETRIC& tm)
{
    CDC dc;
    // Without a screen context tm stays as the caller set it; the callers here pass zeroed
    // metrics.
    if (!dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return;
    HGDIOBJ old = dc.SelectObject(hFont);
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
}

void MakeDialogFonts(ToolkitState& s)
{
    if (s.fontsMade)
        return;
    s.fontsMade = true;
    // The size is in tenths of a point, so 80 asks for 8 points.
    if (!s.font.CreatePointFont(80, "MS Shell Dlg"))
        s.font.CreateStockObject(DEFAULT_GUI_FONT);
    // The bold font is built from the description of the font actually made, so it follows the
    // stock font when the fallback was taken.
    LOGFONT lf{};
    s.font.GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    s.boldFont.CreateFontIndirect(&lf);
    MeasureFont(s.font.m_hObject, s.fontMetrics);
    MeasureFont(s.boldFont.m_hObject, s.boldMetrics);
}

// The row of the strip as a bitmap handle for an image list.
HBITMAP RowBitmap(const CDib& strip, int row)
{
    CDib part;
    if (!part.Create(strip.GetWidth(), TOOLKIT_PICTURE_CY))
        return nullptr;
    for (int y = 0; y < TOOLKIT_PICTURE_CY; ++y) {
        int sy = row * TOOLKIT_PICTURE_CY + y;
        // A strip with too few lines leaves the rest of the row as Create made it.
        if (sy >= strip.GetHeight())
            break;
        std::memcpy(part.GetRow(y), strip.GetRow(sy), size_t(strip.GetWidth()) * sizeof(uint32_t));
    }
    // The handle passes to the caller, who must delete it.
    return part.CreateBitmap();
}

void BuildPictureLists(ToolkitState& s)
{
    CDib strip;
    CBitmap bitmap;
    if (bitmap.LoadBitmap(IDB_TOOLKIT_PICTURES)) {
        if (!strip.FromBitmap(bitmap))
            strip.Clear();
    }
    // Reached with an empty strip both when the program carries no such bitmap and when its
    // conversion failed; the pictures are then drawn by code.
    if (strip.IsNull()) {
        if (!ComposeToolkitPictureStrip(strip))
            return;
        // Registered so that controls that load the strip by id find the same pictures.
        std::vector<BYTE> png;
        if (SavePictureData(png, EPictureFormat::Png, strip, nullptr, 90, 32))
            RegisterBitmapResource(IDB_TOOLKIT_PICTURES, png.data(), png.size());
    }
    int count = std::max(1, strip.GetWidth() / TOOLKIT_PICTURE_CX);
    const UINT flags = ILC_COLOR32 | ILC_MASK;
    // The lists start with room for count pictures and grow by 8 at a time.
    s.normal.Create(TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY, flags, count, 8);
    s.disabled.Create(TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY, flags, count, 8);
    s.normal.SetBkColor(CLR_NONE);
    s.disabled.SetBkColor(CLR_NONE);
    // Row 0 holds the normal pictures and row 1 the disabled ones, column for column, so one index
    // means the same picture in both lists.
    for (int row = 0; row < 2; ++row) {
        HBITMAP h = RowBitmap(strip, row);
        if (!h)
            continue;
        // Pixels in the mask colour become transparent. The image list keeps its own copy, so the
        // handle is deleted straight after.
        ImageList_AddMasked(row == 0 ? s.normal.m_hImageList : s.disabled.m_hImageList, h, TOOLKIT_PICTURE_MASK);
        ::DeleteObject(h);
    }
}

// Registers the program's own picture unless the program already carries one.
void RegisterBuiltInPicture()
{
    CBitmap carried;
    if (carried.LoadBitmap(IDB_TOOLKIT_BUILTIN_PICTURE))
        return;
    CDib picture;
    if (!ComposeBuiltInPicture(picture))
        return;
    std::vector<BYTE> png;
    if (SavePictureData(png, EPictureFormat::Png, picture, nullptr, 90, 32))
        RegisterBitmapResource(IDB_TOOLKIT_BUILTIN_PICTURE, png.data(), png.size());
}

}  // namespace

// Draws on a device bitmap made from canvas, reads the result back into canvas, then averages each
// 2 by 2 block into one pixel of picture. The caller's picture is not touched until the drawing
// has been read back.
BOOL ComposeBuiltInPicture(CDib& picture)
{
    // Drawn at twice the size and averaged down, so the round shapes get soft edges.
    const int k = 2, cx = TOOLKIT_BUILTIN_PICTURE_CX * k, cy = TOOLKIT_BUILTIN_PICTURE_CY * k;
    CDib canvas;
    if (!canvas.Create(cx, cy))
        return FALSE;
    HBITMAP h = canvas.CreateBitmap();
    if (!h)
        return FALSE;
    CBitmap bitmap;
    bitmap.Attach(h);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return FALSE;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);

    // Pale sky to pale meadow, top to bottom.
    const int top[3] = {240, 245, 250}, bottom[3] = {226, 236, 218};
    for (int y = 0; y < cy; ++y) {
        // A straight mix in whole numbers: for red, y = 0 gives 240 and y = cy - 1 gives 240 - 14
        // = 226. The product comes before the division, or the step would be lost to rounding.
        auto mix = [&](int i) { return top[i] + (bottom[i] - top[i]) * y / (cy - 1); };
        dc.FillSolidRect(0, y, cx, 1, RGB(mix(0), mix(1), mix(2)));
    }

    CPen noPen(PS_NULL, 0, RGB(0, 0, 0));
    CPen outline(PS_SOLID, 2 * k, RGB(150, 120, 92));
    CBrush start(RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&noPen);
    CBrush* oldBrush = dc.SelectObject(&start);
    // Ellipses in half pixels of the picture, shrunk by the inset (in drawing pixels).
    auto shape = [&](CPen& pen, COLORREF fill, int l, int t, int r, int b, int inset = 0) {
        CBrush brush(fill);
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        // With k = 2 the body (22, 34, 96, 78) is drawn at 44, 68, 192, 156. An inset of 3 gives
        // 47, 71, 189, 153, which clears the outline: that pen is 4 wide and reaches about 2
        // inwards from the edge.
        dc.Ellipse(l * k + inset, t * k + inset, r * k - inset, b * k - inset);
        // The local brush must leave the context before it is destroyed at the end of the call.
        dc.SelectObject(&start);
    };
    const COLORREF coat = RGB(206, 172, 134), patch = RGB(240, 228, 210), ear = RGB(178, 128, 108);

    // Later shapes cover earlier ones, so the order of these calls is part of the picture.
    shape(noPen, RGB(212, 226, 200), 14, 70, 108, 84);  // the grass it sits on
    shape(outline, coat, 36, 70, 48, 80);               // hind foot
    shape(outline, coat, 78, 70, 90, 80);               // fore foot
    shape(outline, coat, 22, 34, 96, 78);               // body
    shape(outline, coat, 70, 26, 106, 64);              // head
    // Filled again inside the outlines, so that body and head make one shape.
    shape(noPen, coat, 22, 34, 96, 78, 3);
    shape(noPen, coat, 70, 26, 106, 64, 3);
    shape(noPen, patch, 38, 40, 66, 64);                 // pale patch on the back
    shape(noPen, patch, 84, 44, 103, 61);                // pale muzzle
    shape(outline, ear, 74, 22, 88, 36);                 // ear
    shape(noPen, coat, 76, 30, 90, 40);                  // where the ear meets the head
    shape(noPen, RGB(70, 58, 50), 89, 36, 95, 42);       // eye
    shape(noPen, RGB(255, 255, 255), 91, 37, 93, 39);    // its gleam
    shape(noPen, RGB(214, 150, 150), 101, 47, 106, 51);  // nose

    // The pens and the start brush are declared after dc and are destroyed before it, so they have
    // to be out of the context by then.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldBitmap);
    if (!canvas.FromBitmap(bitmap))
        return FALSE;

    if (!picture.Create(TOOLKIT_BUILTIN_PICTURE_CX, TOOLKIT_BUILTIN_PICTURE_CY))
        return FALSE;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        uint32_t* out = picture.GetRow(y);
        for (int x = 0; x < picture.GetWidth(); ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int dy = 0; dy < k; ++dy) {
                const uint32_t* in = canvas.GetRow(y * k + dy) + x * k;
                // The shift is 16, 8 and 0 for c = 0, 1 and 2, which picks red, green and blue.
                for (int dx = 0; dx < k; ++dx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (in[dx] >> (16 - 8 * c)) & 0xFF;
            }
            // Alpha is set to opaque, whatever the drawing left in canvas. Each channel is the
            // mean of four samples: 240, 240, 150 and 150 add up to 780 and give 195.
            uint32_t p = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                p |= uint32_t(sum[c] / (k * k)) << (16 - 8 * c);
            out[x] = p;
        }
    }
    return TRUE;
}

void InitToolkitGlobals()
{
    ToolkitState& s = State();
    if (s.initialised)
        return;
    // Set before the work starts, so a call that comes back here from one of the steps returns at
    // once.
    s.initialised = true;

    BuildPictureLists(s);
    RegisterBuiltInPicture();

    GetDefaultGuiTextMetrics();
    // The menus draw with the desktop's menu font.
    NONCLIENTMETRICS ncm{};
    // SystemParametersInfo reads the size to tell which form of the structure it is given, so it
    // must be set before the call.
    ncm.cbSize = sizeof(ncm);
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        s.menuFont = ncm.lfMenuFont;
    else if (CFont* gui = GetDefaultGuiFont())
        gui->GetLogFont(&s.menuFont);
    LOGFONT tip = s.menuFont;
    s.tipFont.CreateFontIndirect(&tip);

    s.memoryQuery = ::access("/proc/self/statm", R_OK) == 0;
    // The level follows from whether the memory figures can be read, not from any system version.
    g_nWindowsVersionLevel = s.memoryQuery ? 6 : 4;

    CDC dc;
    if (dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {
        // Kept at 1 or more, so that the resolutions can serve as divisors.
        g_nScreenPPIX = std::max(1, dc.GetDeviceCaps(LOGPIXELSX));
        g_nScreenPPIY = std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
    }
    ColourState();
}

CImageList& GetToolkitImageList()
{
    InitToolkitGlobals();
    return State().normal;
}

CImageList& GetToolkitDisabledImageList()
{
    InitToolkitGlobals();
    return State().disabled;
}

CFont* GetDefaultGuiFont()
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

const TEXTMETRIC& GetDefaultGuiTextMetrics()
{
    ToolkitState& s = State();
    if (!s.guiMetricsRead) {
        s.guiMetricsRead = true;
        MeasureFont(::GetStockObject(DEFAULT_GUI_FONT), s.guiMetrics);
    }
    return s.guiMetrics;
}

const LOGFONT& GetMenuLogFont()
{
    InitToolkitGlobals();
    return State().menuFont;
}

CFont* GetToolkitTipFont()
{
    InitToolkitGlobals();
    ToolkitState& s = State();
    // When the tip font could not be made, the stock GUI font stands in.
    return s.tipFont.m_hObject ? &s.tipFont : GetDefaultGuiFont();
}

BOOL HasProcessMemoryQuery()
{
    InitToolkitGlobals();
    return State().memoryQuery;
}

BOOL QueryProcessMemory(unsigned long long& residentBytes)
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return FALSE;
    // Both numbers count pages, the total size first and the resident part second. With 4096-byte
    // pages, 1000 resident pages give 4096000 bytes. On failure residentBytes is left as it was.
    unsigned long long size = 0, resident = 0;
    int n = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (n != 2)
        return FALSE;
    long page = ::sysconf(_SC_PAGESIZE);
    residentBytes = resident * (unsigned long long)(page > 0 ? page : 4096);
    return TRUE;
}

// ---- Colours -------------------------------------------------------------------------------

COLORREF GetToolkitSysColor(int nIndex)
{
    // An index out of range gives 0, which is black.
    if (nIndex < 0 || nIndex >= TOOLKIT_SYSCOLOUR_COUNT)
        return 0;
    return ColourState().colours[nIndex];
}

void RefreshToolkitSysColors()
{
    ToolkitState& s = State();
    // The old values are kept for comparison, so only brushes and pens of changed colours are
    // dropped. Pointers to those end here and must be fetched again; the others stay good.
    COLORREF old[TOOLKIT_SYSCOLOUR_COUNT];
    std::copy(std::begin(s.colours), std::end(s.colours), old);
    bool wasRead = s.coloursRead;
    ReadColours(s);
    for (int i = 0; i < TOOLKIT_SYSCOLOUR_COUNT; ++i) {
        // If the colours were never read, old holds only zeros and proves nothing, so no entry is
        // skipped.
        if (wasRead && old[i] == s.colours[i])
            continue;
        // The drawing layer keeps a deleted object alive while a device context holds it.
        s.brushes[i].reset();
        s.pens[i].reset();
    }
}

CBrush* GetToolkitBrush(int nIndex)
{
    if (nIndex < 0 || nIndex >= TOOLKIT_SYSCOLOUR_COUNT)
        return nullptr;
    ToolkitState& s = ColourState();
    if (!s.brushes[nIndex]) {
        auto brush = std::make_unique<CBrush>();
        // A failed brush is not stored, so the next call tries again.
        if (!brush->CreateSolidBrush(s.colours[nIndex]))
            return nullptr;
        s.brushes[nIndex] = std::move(brush);
    }
    return s.brushes[nIndex].get();
}

CPen* GetToolkitPen(int nIndex)
{
    if (nIndex < 0 || nIndex >= TOOLKIT_SYSCOLOUR_COUNT)
        return nullptr;
    ToolkitState& s = ColourState();
    if (!s.pens[nIndex]) {
        auto pen = std::make_unique<CPen>();
        // As with the brushes, only a pen that was really made is kept.
        if (!pen->CreatePen(PS_SOLID, 1, s.colours[nIndex]))
            return nullptr;
        s.pens[nIndex] = std::move(pen);
    }
    return s.pens[nIndex].get();
}

// ---- Dialog fonts --------------------------------------------------------------------------

CFont* GetToolkitFont()
{
    ToolkitState& s = State();
    MakeDialogFonts(s);
    return &s.font;
}

CFont* GetToolkitBoldFont()
{
    ToolkitState& s = State();
    MakeDialogFonts(s);
    return &s.boldFont;
}

const TEXTMETRIC& GetToolkitTextMetrics()
{
    ToolkitState& s = State();
    MakeDialogFonts(s);
    return s.fontMetrics;
}

CFont* GetToolkitFixedFont()
{
    ToolkitState& s = State();
    // The handle itself shows whether the font exists, so if both attempts fail the next call
    // repeats them. The size 90 means 9 points.
    if (!s.fixedFont.m_hObject && !s.fixedFont.CreatePointFont(90, "Courier New"))
        s.fixedFont.CreateStockObject(ANSI_FIXED_FONT);
    return &s.fixedFont;
}

CFont* GetToolkitHeadingFont()
{
    ToolkitState& s = State();
    if (!s.headingFont.m_hObject) {
        LOGFONT lf{};
        GetToolkitFont()->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        // Half as high again, with the sign kept, since a negative height means character height:
        // -11 becomes -33 / 2 = -16.
        lf.lfHeight = lf.lfHeight * 3 / 2;
        s.headingFont.CreateFontIndirect(&lf);
    }
    return &s.headingFont;
}

const TEXTMETRIC& GetToolkitBoldTextMetrics()
{
    ToolkitState& s = State();
    MakeDialogFonts(s);
    return s.boldMetrics;
}

DWORD GetWindowBaseUnits(HWND hWnd)
{
    HGDIOBJ hFont = nullptr;
    if (hWnd && ::IsWindow(hWnd))
        hFont = reinterpret_cast<HGDIOBJ>(::SendMessage(hWnd, WM_GETFONT));
    // A window that answers WM_GETFONT with null draws in the system font, so that font is
    // measured, as it is when there is no window.
    if (!hFont)
        hFont = ::GetStockObject(SYSTEM_FONT);
    TEXTMETRIC tm{};
    MeasureFont(hFont, tm);
    // The average width goes into the low word and the height into the high word, so 7 by 16 gives
    // 0x00100007. The lower limit of 1 also covers metrics left at zero because no screen context
    // could be made.
    LONG cx = std::max<LONG>(1, tm.tmAveCharWidth);
    LONG cy = std::max<LONG>(1, tm.tmHeight);
    return DWORD(MAKELONG(WORD(std::min<LONG>(cx, 0xFFFF)), WORD(std::min<LONG>(cy, 0xFFFF))));
}

DWORD GetWindowBaseUnits(CWnd* pWnd)
{
    return GetWindowBaseUnits(pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

CSize DialogUnitsToPixels(int cx, int cy, CWnd* pWnd)
{
    DWORD units = GetWindowBaseUnits(pWnd);
    // A dialog unit is a quarter of the base width and an eighth of the base height. With base
    // units 7 and 16, a size of 50 by 14 becomes 88 (87.5 rounded by MulDiv) by 28 pixels.
    return CSize(MulDiv(cx, LOWORD(units), 4), MulDiv(cy, HIWORD(units), 8));
}

int GetWheelScrollLines()
{
    // The desktop gives no other answer here; the value is the one the toolkit always used.
    static const int lines = 3;
    return lines;
}

// ---- Mapped bitmaps ------------------------------------------------------------------------

HBITMAP LoadMappedBitmap(UINT nIDBitmap, const COLORMAP* pMap, int nMapSize)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nIDBitmap))
        return nullptr;
    CDib dib;
    if (!dib.FromBitmap(bitmap))
        return nullptr;
    COLORMAP standard[4] = {
        {RGB(0, 0, 0), GetToolkitSysColor(COLOR_BTNTEXT)},
        {RGB(128, 128, 128), GetToolkitSysColor(COLOR_BTNSHADOW)},
        {RGB(192, 192, 192), GetToolkitSysColor(COLOR_BTNFACE)},
        {RGB(255, 255, 255), GetToolkitSysColor(COLOR_BTNHIGHLIGHT)},
    };
    // Without a map from the caller, black, the two greys and white take the desktop's button
    // colours; nMapSize is then ignored.
    if (!pMap) {
        pMap = standard;
        nMapSize = 4;
    }
    nMapSize = std::max(0, nMapSize);
    for (int y = 0; y < dib.GetHeight(); ++y) {
        uint32_t* row = dib.GetRow(y);
        for (int x = 0; x < dib.GetWidth(); ++x) {
            uint32_t argb = row[x];
            // The pixel has red in its third byte and a COLORREF has it in the lowest, so the
            // colour is rebuilt before it is compared. Alpha takes no part, and only exact matches
            // are replaced.
            COLORREF c = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
            for (int i = 0; i < nMapSize; ++i) {
                if (pMap[i].from == c) {
                    COLORREF t = pMap[i].to;
                    row[x] = (argb & 0xFF000000u) | (uint32_t(GetRValue(t)) << 16) | (uint32_t(GetGValue(t)) << 8) |
                             uint32_t(GetBValue(t));
                    // The first matching entry wins, and a replaced colour is not looked up again,
                    // so a map may swap two colours.
                    break;
                }
            }
        }
    }
    // The new handle belongs to the caller.
    return dib.CreateBitmap();
}

int AddBitmapToImageList(HINSTANCE, CImageList& list, UINT nIDBitmap, COLORREF crMask)
{
    if (!list.m_hImageList)
        return -1;
    HBITMAP h = LoadMappedBitmap(nIDBitmap);
    if (!h)
        return -1;
    // The mask is applied after the colours were mapped, so crMask must be a colour as
    // LoadMappedBitmap leaves it. The result is the index of the first picture added, or -1 on
    // failure.
    int first = ImageList_AddMasked(list.m_hImageList, h, crMask);
    ::DeleteObject(h);
    return first;
}
