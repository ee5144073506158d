/*
 * Turns a style name and a position into a picture file, lists the available styles and draws
 * their pictures for frames. Lookups search the border or corner folder, and the picture found is
 * loaded through the picture cache. One-bit and faded bitmaps are tinted in a private copy before
 * they are drawn. The folder override is shared by lookups and listings and is read anew each
 * time, so a change applies from the next call.
 */
#include "forms/FramePictures.h"

#include "platform/base/Folders.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"

#include "forms/Frame.h"
#include "typeset/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// A function-local static is built on first use, so it is ready even when called during the
// start-up of other globals.
CString& StyleFolderOverride()
{
    static CString folder;
    return folder;
}

CString StyleFolder(LPCTSTR sub)
{
    const CString& base = StyleFolderOverride();
    return AppendPath(base.IsEmpty() ? GetProgramArtworkFolder() : base, sub);
}

constexpr const char* kBorderFolder = "BorderStyles";
constexpr const char* kCornerFolder = "CornerStyles";

// The file-name suffix of each position, by EGravity value.
constexpr const char* kSuffixes[] = {"_centred", "_n", "_s", "_e", "_w", "_ne", "_nw", "_se", "_sw"};
static_assert(std::size(kSuffixes) == gravSouthWest + 1, "one suffix per position");

CString WithoutExtension(const CString& name)
{
    const int dot = name.ReverseFind('.');
    // Cuts at the last dot only, so "rope.v2.png" becomes "rope.v2"; a name whose only dot comes
    // first is kept whole.
    return dot > 0 ? name.Left(dot) : name;
}

CString FindStylePicture(LPCTSTR sub, LPCTSTR style, int gravity)
{
    if (!style || !*style || IsFrameShapeStyle(style))
        return CString();
    const CString folder = StyleFolder(sub);
    CStringArray names;
    ListPictureFiles(folder, names);
    // The name for the position is tried against all files before the plain one: "Rope" at
    // gravNorth looks for "Rope_n", then "Rope". One unsuffixed file can thus serve all positions.
    // A gravity out of range leaves both names plain.
    CString wanted[2] = {CString(style), CString(style)};
    if (gravity >= 0 && gravity < int(std::size(kSuffixes)))
        wanted[0] += kSuffixes[gravity];
    for (const CString& w : wanted)
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (WithoutExtension(names[i]).CompareNoCase(w) == 0)
                return AppendPath(folder, names[i]);
    return CString();
}

void ListStyles(LPCTSTR sub, std::initializer_list<const char*> suffixes, CStringArray& styles)
{
    CStringArray names;
    ListPictureFiles(StyleFolder(sub), names);
    std::vector<CString> list;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString name = WithoutExtension(names[i]);
        for (const char* suffix : suffixes) {
            const int n = int(std::strlen(suffix));
            // The name must be longer than the suffix, so a style never becomes nameless. The
            // break removes at most one suffix.
            if (name.GetLength() > n && name.Right(n) == suffix) {
                name = name.Left(name.GetLength() - n);
                break;
            }
        }
        // Files named like a shape are left out, as FindStylePicture would not look them up; the
        // shapes themselves are added once below.
        if (!IsFrameShapeStyle(name))
            list.push_back(name);
    }
    const CStringArray& shapes = GetFrameShapeNames();
    for (INT_PTR i = 0; i < shapes.GetSize(); ++i)
        list.push_back(shapes[i]);
    // Unique removes only neighbouring duplicates, so the list must be sorted first. This is how
    // "Rope_n" and "Rope_s" end up as one "Rope".
    std::sort(list.begin(), list.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    styles.RemoveAll();
    for (const CString& s : list)
        styles.Add(s);
}

BYTE Channel(uint32_t c, int shift)
{
    return BYTE((c >> shift) & 0xff);
}

}  // namespace

void TintPictureBitmap(CDib& dib, COLORREF colour, BOOL transparent, double fade)
{
    // Only pictures from a one-bit source are recoloured, and a colour with its top byte set
    // leaves their own colours in place.
    const BOOL recolour = dib.m_sourceBits == 1 && (colour & 0xff000000) == 0;
    const BOOL clear = dib.m_sourceBits == 1 && transparent;
    fade = std::clamp(fade, 0.0, 1.0);
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    for (int y = 0; y < dib.GetHeight(); ++y) {
        uint32_t* row = dib.GetRow(y);
        for (int x = 0; x < dib.GetWidth(); ++x) {
            uint32_t c = row[x];
            BYTE a = dib.HasAlpha() ? Channel(c, 24) : 255;
            BYTE cr = Channel(c, 16), cg = Channel(c, 8), cb = Channel(c, 0);
            // Whiteness is judged before recolouring and fading. A dark pixel that turns white
            // through either stays opaque, and only pixels that were white in the picture become
            // clear.
            const bool white = cr == 255 && cg == 255 && cb == 255;
            if (recolour && !white)
                cr = r, cg = g, cb = b;
            if (fade > 0) {
                // Moves each channel towards 255 by the fade: 0 at a fade of 0.5 gives 127.5,
                // rounded to 128, and a fade of 1 gives white.
                cr = BYTE(std::lround(cr + (255 - cr) * fade));
                cg = BYTE(std::lround(cg + (255 - cg) * fade));
                cb = BYTE(std::lround(cb + (255 - cb) * fade));
            }
            if (clear && white)
                a = 0;
            row[x] = uint32_t(a) << 24 | uint32_t(cr) << 16 | uint32_t(cg) << 8 | cb;
        }
    }
    // Must follow the loop, which reads HasAlpha to decide whether the top byte holds alpha or the
    // pixel counts as opaque.
    dib.SetHasAlpha(TRUE);
}

void SetFrameStyleFolder(LPCTSTR folder)
{
    // Null clears the override, and StyleFolder then goes back to the program's artwork folder.
    StyleFolderOverride() = folder ? folder : "";
}

CString GetBorderStylePicture(LPCTSTR style, int gravity)
{
    return FindStylePicture(kBorderFolder, style, gravity);
}

CString GetCornerStylePicture(LPCTSTR style, int gravity)
{
    return FindStylePicture(kCornerFolder, style, gravity);
}

void ListBorderStyles(CStringArray& styles)
{
    ListStyles(kBorderFolder, {"_n", "_s", "_e", "_w"}, styles);
}

void ListCornerStyles(CStringArray& styles)
{
    ListStyles(kCornerFolder, {"_nw", "_ne", "_sw", "_se"}, styles);
}

// A path that is empty or does not load yields the info as constructed, with no field set here.
CFrameStylePictureInfo GetFrameStylePictureInfo(const CString& path)
{
    CFrameStylePictureInfo info;
    CPictureCacheRef ref;
    if (path.IsEmpty() || !ref.Load(path) || !ref.GetImage() || ref.GetImage()->IsEmpty())
        return info;
    const CImage& image = *ref.GetImage();
    info.loads = TRUE;
    info.bitmap = image.IsBitmap();
    info.bitmapOrMetafile = image.IsBitmapOrMetafile();
    info.recolourable = image.GetBitmap() && image.GetBitmap()->m_sourceBits == 1;
    return info;
}

// Leaves aspect untouched when it returns FALSE, so callers must test the result first.
BOOL GetCornerPictureAspect(LPCTSTR style, int gravity, double& aspect)
{
    CPictureCacheRef ref;
    const CString path = GetCornerStylePicture(style, gravity);
    if (path.IsEmpty() || !ref.Load(path) || !ref.GetImage() || ref.GetImage()->IsEmpty())
        return FALSE;
    const CImage& image = *ref.GetImage();
    const CDib* dib = image.GetBitmap();
    // Width and height share a unit within each branch, inches for bitmaps and millimetres
    // otherwise, so the unit cancels in the ratio. A 200 by 100 bitmap at equal resolutions gives
    // 2.
    const double w = dib ? dib->GetWidth() / double(GetLayoutPPIX(nullptr)) : image.GetWidthMM();
    const double h = dib ? dib->GetHeight() / double(GetLayoutPPIY(nullptr)) : image.GetHeightMM();
    if (w <= 0 || h <= 0)
        return FALSE;
    aspect = w / h;
    return TRUE;
}

BOOL DrawFramePicture(CDC* pDC, const CFramePictureRequest& req)
{
    const CString path =
        req.corner ? GetCornerStylePicture(req.style, req.gravity) : GetBorderStylePicture(req.style, req.gravity);
    CPictureCacheRef ref;
    if (!pDC || path.IsEmpty() || !ref.Load(path) || !ref.GetImage() || ref.GetImage()->IsEmpty())
        return FALSE;
    const CImage& image = *ref.GetImage();
    // The tile's size in inches: a bitmap's pixels at the line's resolution (a corner's at the
    // screen's), a recorded picture's own size; then the magnification.
    double inchesX = image.GetWidthMM() / 25.4, inchesY = image.GetHeightMM() / 25.4;
    const CImage* shown = &image;
    CImage tinted;
    if (const CDib* dib = image.GetBitmap()) {
        // The floor of 1 prevents a division by zero when a line's resolution is 0.
        const double dpiX = req.corner ? GetLayoutPPIX(nullptr) : std::max(1, req.dpi);
        const double dpiY = req.corner ? GetLayoutPPIY(nullptr) : std::max(1, req.dpi);
        inchesX = dib->GetWidth() / dpiX;
        inchesY = dib->GetHeight() / dpiY;
        if (dib->m_sourceBits == 1 || req.fade > 0) {
            // The tint overwrites pixels, so it works on a copy and the cached picture keeps its
            // own for the next draw. Pictures that are not bitmaps skip this branch and are drawn
            // without fade or tint.
            CDib copy = *dib;
            TintPictureBitmap(copy, req.colour, req.transparent, req.fade);
            tinted.SetBitmap(copy);
            shown = &tinted;
        }
    }
    // A scale of 0 or less counts as full size.
    const double scale = req.scale > 0 ? req.scale : 1.0;
    // For example, 36 pixels at 72 per inch are 0.5 inch; at 96 units per inch and a scale of 0.5
    // the tile is 24 units wide. It is at least one unit each way.
    const CSize tile(std::max(1, int(std::lround(inchesX * req.unitsX * scale))),
                     std::max(1, int(std::lround(inchesY * req.unitsY * scale))));
    if (req.corner)
        shown->DrawPlaced(pDC, req.rect, &req.rect, tile, gravCentre, CFrame::tileNone, TRUE, POINT{0, 0});
    else
        shown->DrawTiled(pDC, req.rect, req.rect, POINT{0, 0}, tile, req.anchor, req.tiling, req.stretch, POINT{0, 0});
    return TRUE;
}
