// The toolkit's shared window resources: the picture strip and its two picture lists, the
// default and dialog fonts with their metrics, the cached system colours with their brushes
// and pens, the screen resolution, and the small measures that controls ask for.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ImageList.h"

class CWnd;
class CDib;

// ---- The picture strip -------------------------------------------------------------------
constexpr UINT IDB_TOOLKIT_PICTURES = 1351;
constexpr COLORREF TOOLKIT_PICTURE_MASK = RGB(255, 0, 255);
constexpr int TOOLKIT_PICTURE_CX = 16;
constexpr int TOOLKIT_PICTURE_CY = 15;

// ---- The program's own picture -------------------------------------------------------------
// Bitmap 1349 (IDB_BUILTIN_PICTURE of the picture classes): a small, pale picture that
// progress windows show in their corner.
constexpr UINT IDB_TOOLKIT_BUILTIN_PICTURE = 1349;
constexpr int TOOLKIT_BUILTIN_PICTURE_CX = 120;
constexpr int TOOLKIT_BUILTIN_PICTURE_CY = 90;
// Draws it: a soft gradient with a resting cavy.
BOOL ComposeBuiltInPicture(CDib& picture);

// Start-up set-up of the toolkit (later calls do nothing): the picture lists from bitmap
// 1351 (composed from the installed icon theme when the program carries no such bitmap), the
// program's own picture (bitmap 1349, drawn when the program carries none), the
// default GUI font and its metrics, the menu and tip fonts, the memory query, the version
// level and the screen's pixels per inch.
void InitToolkitGlobals();

// The strip as the toolkit composes it: two rows of TOOLKIT_PICTURE_COUNT cells, the normal
// pictures on top and their disabled forms below, magenta where transparent.
BOOL ComposeToolkitPictureStrip(CDib& strip);
// The icon-theme folders searched for the strip's pictures (Tango first); tests replace them,
// and an empty list brings back the installed themes.
void SetToolkitIconFolders(const CStringArray& folders);
// One picture of the icon theme ("actions/document-open") as a square cell of the size (16,
// 32 ...), taken from the theme's icons of that size; the rest of the cell is magenta. FALSE
// when no theme has it.
BOOL LoadThemePicture(LPCTSTR name, int nSize, CDib& cell);

// The normal and disabled picture lists (16 x 15 cells, same numbers in both).
CImageList& GetToolkitImageList();
CImageList& GetToolkitDisabledImageList();

// The stock default GUI font and its metrics.
CFont* GetDefaultGuiFont();
const TEXTMETRIC& GetDefaultGuiTextMetrics();
// The menu font's description (the owner-drawn menus create their font from it).
const LOGFONT& GetMenuLogFont();
// The font of tooltips, popups and the help popup.
CFont* GetToolkitTipFont();

// Whether the process-memory query is available, and the query: the resident memory of the
// process in bytes (FALSE when it cannot be read).
BOOL HasProcessMemoryQuery();
BOOL QueryProcessMemory(unsigned long long& residentBytes);

// Program-wide values set by InitToolkitGlobals.
extern int g_nWindowsVersionLevel;  // 5 and above: the memory query exists
extern int g_nScreenPPIX;           // LOGPIXELSX of the screen
extern int g_nScreenPPIY;           // LOGPIXELSY of the screen

// ---- Cached system colours -----------------------------------------------------------------
constexpr int TOOLKIT_SYSCOLOUR_COUNT = 31;  // indices 0 to 30
// The cached value of a system colour (0 outside 0 to 30).
COLORREF GetToolkitSysColor(int nIndex);
// Reads the system colours again (when they change); brushes and pens of changed colours
// are made again.
void RefreshToolkitSysColors();
// A solid brush / one-pixel solid pen of a cached system colour, made on first use and
// shared (never delete it); null for an index outside 0 to 30 or when creation fails.
CBrush* GetToolkitBrush(int nIndex);
CPen* GetToolkitPen(int nIndex);

// ---- Fonts of the dialogs --------------------------------------------------------------------
// The toolkit's normal and bold dialog fonts, made on first use and shared.
CFont* GetToolkitFont();
CFont* GetToolkitBoldFont();
const TEXTMETRIC& GetToolkitTextMetrics();
// The fixed-pitch font (Courier New) and the heading font that dialogs hand to controls.
CFont* GetToolkitFixedFont();
CFont* GetToolkitHeadingFont();
const TEXTMETRIC& GetToolkitBoldTextMetrics();

// The average character width of the window's font in the low word and its height in the
// high word, each at least 1; the system dialog base units when the window has no font.
DWORD GetWindowBaseUnits(HWND hWnd);
DWORD GetWindowBaseUnits(CWnd* pWnd);
// cx x horizontal base unit / 4 and cy x vertical base unit / 8 of the window.
CSize DialogUnitsToPixels(int cx, int cy, CWnd* pWnd);

// Lines one wheel notch scrolls (asked once, cached): 3.
int GetWheelScrollLines();

// ---- Bitmaps of tool bars and menus --------------------------------------------------------
struct COLORMAP {
    COLORREF from;
    COLORREF to;
};
// The bitmap resource with the colours of the map replaced; without a map the four standard
// tool-bar greys (black, dark grey, light grey, white) become the current button text,
// shadow, face and highlight colours. Null when the bitmap is missing. Delete it with
// DeleteObject.
HBITMAP LoadMappedBitmap(UINT nIDBitmap, const COLORMAP* pMap = nullptr, int nMapSize = 4);
// Adds the mapped bitmap to the list with the mask colour; the index of its first picture,
// -1 on failure.
int AddBitmapToImageList(HINSTANCE hResource, CImageList& list, UINT nIDBitmap, COLORREF crMask);
