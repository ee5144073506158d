// Composes the toolkit's picture strip from the installed icon theme, drawing the pictures
// that no theme has.
#include "resources/toolkit/ToolkitPictures.h"

#include "platform/base/FileSystem.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Picture.h"

#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include <cstdlib>
#include <cstring>

namespace {

// Ties a cell number of the strip to the text that says where its picture comes from: "draw:" and
// a shape name for DrawOwnPicture, or theme icon names parted by '|' that are tried from left to
// right.
struct PictureSource {
    int number;
    const char* source;
};

#define TOOLKIT_PICTURE_SOURCE(number, name, source, meaning) {number, source},
const PictureSource kSources[] = {TOOLKIT_PICTURE_TABLE(TOOLKIT_PICTURE_SOURCE)};
#undef TOOLKIT_PICTURE_SOURCE

constexpr uint32_t kMagenta = 0xFFFF00FFu;

// True while the folder list is filled, from the installed themes or by SetToolkitIconFolders.
// Clearing it makes the next IconFolders call build the default list again.
bool g_defaultFolders = false;

CStringArray& IconFolders()
{
    static CStringArray folders;
    if (!g_defaultFolders) {
        g_defaultFolders = true;
        folders.RemoveAll();
        CString dirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
        if (dirs.IsEmpty())
            dirs = "/usr/local/share:/usr/share";
        CStringArray parts;
        SplitString(dirs, parts, ':');
        // The theme is the outer loop, so Tango is searched in every data directory before hicolor
        // is looked at in the first one.
        for (const char* theme : {"Tango", "hicolor"})
            for (int i = 0; i < parts.GetSize(); ++i)
                folders.Add(parts[i] + "/icons/" + theme + "/16x16");
    }
    return folders;
}

// The icon as a cell of cx x cy from the theme's icons of the size: opaque pixels keep their
// colour (never exactly magenta), the rest become magenta. A cell one row lower than the icon
// leaves out one empty row (the bottom one when it is empty).
bool LoadThemeIconSized(const CString& name, int cx, int cy, int size, CDib& cell)
{
    const CStringArray& folders = IconFolders();
    CString sized;
    sized.Format("/%dx%d", size, size);
    for (int i = 0; i < folders.GetSize(); ++i) {
        CString folder = folders[i];
        // Folders are kept with their 16x16 ending, and other sizes are reached by swapping it:
        // for size 32, "/usr/share/icons/Tango/16x16" becomes "/usr/share/icons/Tango/32x32". A
        // folder without that ending is searched as it stands for every size.
        if (folder.Right(6) == "/16x16")
            folder = folder.Left(folder.GetLength() - 6) + sized;
        CString path = folder + "/" + name + ".png";
        if (!FileExists(path))
            continue;
        CDib icon;
        if (!LoadPictureFile(path, icon, nullptr))
            continue;
        // The height is held against cx, not cy, so that a 16 x 16 icon still gets into the 16 x
        // 15 cell and loses one row below. A larger icon is passed over and the next folder is
        // tried.
        if (icon.GetWidth() > cx || icon.GetHeight() > cx)
            continue;
        auto rowEmpty = [&](int y) {
            if (y < 0 || y >= icon.GetHeight())
                return true;
            const uint32_t* r = icon.GetRow(y);
            for (int x = 0; x < icon.GetWidth(); ++x)
                if ((r[x] >> 24) >= 128)
                    return false;
            return true;
        };
        // A 16-row icon loses its bottom row when that is empty, else its top row when
        // that is, else its bottom row; a smaller icon is centred.
        int skip = -1;
        if (icon.GetHeight() > cy)
            skip = rowEmpty(icon.GetHeight() - 1) ? icon.GetHeight() - 1 : (rowEmpty(0) ? 0 : icon.GetHeight() - 1);
        cell.Create(cx, cy, RGB(255, 0, 255));
        int offX = (cx - icon.GetWidth()) / 2;
        // When a row is left out, the others fill the cell from the top. Otherwise 12 rows in a
        // cell of 15 start at row (15 - 12) / 2 = 1.
        int ty = skip >= 0 ? 0 : (cy - icon.GetHeight()) / 2;
        for (int y = 0; y < icon.GetHeight() && ty < cy; ++y) {
            if (y == skip)
                continue;
            const uint32_t* src = icon.GetRow(y);
            uint32_t* dst = cell.GetRow(ty++);
            for (int x = 0; x < icon.GetWidth(); ++x) {
                uint32_t p = src[x];
                if ((p >> 24) < 128)
                    continue;
                p |= 0xFF000000u;
                // An opaque pixel of exactly the mask colour would turn transparent later, so its
                // red and blue each drop by one.
                if (p == kMagenta)
                    p = 0xFFFE00FEu;
                dst[offX + x] = p;
            }
        }
        return true;
    }
    return false;
}

bool LoadThemeIcon(const CString& name, CDib& cell)
{
    return LoadThemeIconSized(name, TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY, 16, cell);
}

// Draws a picture of the toolkit's own into the cell.
bool DrawOwnPicture(const CString& shape, CDib& cell)
{
    // GDI draws on a bitmap, not on the CDib, so the blank cell is copied to a bitmap, drawn on
    // through a memory DC and read back at the end. On a failure the cell has already been
    // replaced by the blank magenta one.
    cell.Create(TOOLKIT_PICTURE_CX, TOOLKIT_PICTURE_CY, RGB(255, 0, 255));
    HBITMAP h = cell.CreateBitmap();
    if (!h)
        return false;
    CBitmap bitmap;
    bitmap.Attach(h);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    const COLORREF frame = RGB(85, 87, 83), dark = RGB(32, 74, 135);

    if (shape == "colours") {
        const COLORREF colours[4] = {RGB(204, 0, 0), RGB(78, 154, 6), RGB(52, 101, 164), RGB(237, 212, 0)};
        for (int i = 0; i < 4; ++i) {
            int x = 1 + (i % 2) * 7, y = 1 + (i / 2) * 7;
            dc.FillSolidRect(x, y, 7, 6, frame);
            dc.FillSolidRect(x + 1, y + 1, 5, 4, colours[i]);
        }
    } else if (shape == "arrow") {
        for (int i = 0; i < 4; ++i)
            dc.FillSolidRect(4 + i, 5 + i, 8 - 2 * i, 1, dark);
    } else if (shape.Left(7) == "compass") {
        dc.FillSolidRect(1, 1, 14, 13, frame);
        dc.FillSolidRect(2, 2, 12, 11, RGB(255, 255, 255));
        // Code 0, or no number at all, leaves the block in the centre; 1 to 4 move it along one
        // axis and 5 to 8 into a corner. "compass5" gives x = 10 and y = 2, the top right corner.
        int code = std::atoi(shape.Mid(7));
        int x = 6, y = 5;  // centre
        if (code == 3 || code == 5 || code == 7)
            x = 10;
        if (code == 4 || code == 6 || code == 8)
            x = 2;
        if (code == 1 || code == 5 || code == 6)
            y = 2;
        if (code == 2 || code == 7 || code == 8)
            y = 9;
        dc.FillSolidRect(x, y, 4, 4, dark);
    } else if (shape.Left(6) == "tiling") {
        // A strip of tiles: one in the middle, whole ones only, or cut at both ends.
        dc.FillSolidRect(1, 3, 14, 9, frame);
        dc.FillSolidRect(2, 4, 12, 7, RGB(255, 255, 255));
        const int code = std::atoi(shape.Mid(6));
        const int starts[3][4] = {{6, -1, -1, -1}, {3, 7, 11, -1}, {2, 5, 9, 13}};
        const int widths[3][4] = {{4, 0, 0, 0}, {3, 3, 3, 0}, {2, 3, 3, 1}};
        // A start of -1 marks an unused place. The code is tested before the tables are indexed,
        // so any code outside 0 to 2 leaves the strip empty.
        for (int i = 0; code >= 0 && code <= 2 && i < 4; ++i)
            if (starts[code][i] >= 0)
                dc.FillSolidRect(starts[code][i], 5, widths[code][i], 5, dark);
    } else {
        CString kind = shape;
        COLORREF plate = RGB(255, 255, 255);
        // A closing '?' or '*' only picks the plate colour and is cut off before the kind is
        // compared: "text?" draws "ab" on yellow.
        if (!kind.IsEmpty() && kind[kind.GetLength() - 1] == '?') {
            plate = RGB(252, 233, 79);
            kind = kind.Left(kind.GetLength() - 1);
        } else if (!kind.IsEmpty() && kind[kind.GetLength() - 1] == '*') {
            plate = RGB(170, 230, 140);
            kind = kind.Left(kind.GetLength() - 1);
        }
        dc.FillSolidRect(1, 1, 14, 13, frame);
        dc.FillSolidRect(2, 2, 12, 11, plate);
        if (kind == "flag") {
            CPen pen(PS_SOLID, 2, dark);
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(4, 7);
            dc.LineTo(7, 10);
            dc.LineTo(12, 4);
            dc.SelectObject(old);
        } else if (kind == "lines") {
            for (int y = 4; y <= 10; y += 3)
                dc.FillSolidRect(4, y, 8, 1, dark);
        } else {
            // An unknown shape name ends up here as well and gets "#", so it does not count as a
            // failure.
            const char* glyph = kind == "text" ? "ab" : kind == "date" ? "31" : kind == "money" ? "\xC2\xA3" : "#";
            CFont font;
            font.CreateFont(-9, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "Sans");
            CFont* old = dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(dark);
            RECT r{2, 2, 14, 13};
            dc.DrawText(glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            dc.SelectObject(old);
        }
    }
    // The bitmap has to leave the DC before FromBitmap reads it, because GDI does not support
    // reading the bits of a bitmap that is still selected.
    dc.SelectObject(oldBitmap);
    CDib drawn;
    if (!drawn.FromBitmap(bitmap))
        return false;
    cell = drawn;
    return true;
}

// The disabled form: opaque pixels become a light grey of their brightness.
uint32_t DisabledPixel(uint32_t p)
{
    // The comparison includes the alpha byte, so the caller must pass the pixel with full alpha or
    // the transparent ground would be greyed too.
    if (p == kMagenta)
        return p;
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    int lum = (r * 30 + g * 59 + b * 11) / 100;
    // Squeezes brightness 0 to 255 into 110 to 220: black becomes 110, white 220, and pure red,
    // with a brightness of 76, becomes 142. Equal channels can never form the mask colour.
    int v = 110 + lum * 110 / 255;
    return 0xFF000000u | (uint32_t(v) << 16) | (uint32_t(v) << 8) | uint32_t(v);
}

}  // namespace

void SetToolkitIconFolders(const CStringArray& folders)
{
    if (folders.GetSize() == 0) {
        g_defaultFolders = false;
        return;
    }
    // The first IconFolders call may still fill in the defaults and set the flag. Only then is the
    // list emptied, so the caller's folders stay in place on later calls.
    IconFolders().RemoveAll();
    IconFolders().Append(folders);
}

BOOL ComposeToolkitPictureStrip(CDib& strip)
{
    const int width = TOOLKIT_PICTURE_COUNT * TOOLKIT_PICTURE_CX;
    if (!strip.Create(width, 2 * TOOLKIT_PICTURE_CY, RGB(255, 0, 255)))
        return FALSE;
    for (const PictureSource& entry : kSources) {
        if (entry.number < 0 || entry.number >= TOOLKIT_PICTURE_COUNT)
            continue;
        CDib cell;
        CString source = entry.source;
        bool made = false;
        if (source.Left(5) == "draw:") {
            made = DrawOwnPicture(source.Mid(5), cell);
        } else {
            CStringArray names;
            SplitString(source, names, '|');
            for (int i = 0; i < names.GetSize() && !made; ++i)
                made = LoadThemeIcon(names[i], cell);
        }
        // A picture that could not be made leaves both of its cells magenta. The size test also
        // keeps the copy below within the rows and columns of the cell.
        if (!made || cell.GetWidth() != TOOLKIT_PICTURE_CX || cell.GetHeight() != TOOLKIT_PICTURE_CY)
            continue;
        // Picture 3 starts at x = 48, with its normal form in rows 0 to 14 and its disabled form
        // in rows 15 to 29.
        const int x0 = entry.number * TOOLKIT_PICTURE_CX;
        for (int y = 0; y < TOOLKIT_PICTURE_CY; ++y) {
            const uint32_t* src = cell.GetRow(y);
            uint32_t* normal = strip.GetRow(y) + x0;
            uint32_t* disabled = strip.GetRow(TOOLKIT_PICTURE_CY + y) + x0;
            for (int x = 0; x < TOOLKIT_PICTURE_CX; ++x) {
                // GDI drawing does not keep alpha up, so a drawn cell may come back without it;
                // full alpha is set before DisabledPixel looks for magenta.
                uint32_t p = src[x] | 0xFF000000u;
                normal[x] = p;
                disabled[x] = DisabledPixel(p);
            }
        }
    }
    strip.SetHasAlpha(FALSE);
    return TRUE;
}

BOOL LoadThemePicture(LPCTSTR name, int nSize, CDib& cell)
{
    // With a square cell, an icon taller than the cell is refused, so no row is ever cut here. The
    // cell is left as it was when FALSE is returned.
    return name && LoadThemeIconSized(name, nSize, nSize, nSize, cell) ? TRUE : FALSE;
}
