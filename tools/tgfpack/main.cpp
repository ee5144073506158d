// pedivar_tgfpack wrap <picture file> <out.tgf>
//   Wraps a BMP, PNG or JPEG file as a protected picture.
// pedivar_tgfpack artwork <folder>
//   Draws the pictures that come with the program: DemoLogo.tgf, the sample watermark
//   (SamplePictures/SampleWatermark.tgf and the other sample pictures) and, for every group of decorative text, its wording
//   in each lettering style, under <folder>/DecorativeText; and the frames' border and corner
//   style pictures under <folder>/BorderStyles and <folder>/CornerStyles.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/ProtectedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool WriteAtomically(const fs::path& path, const std::vector<BYTE>& bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    return !ec;
}

// bits 1 makes a two-colour picture, which a frame draws in its line's or corner's colour.
bool WriteProtected(const fs::path& path, const CDib& dib, int bits = 32)
{
    std::vector<BYTE> png;
    CString error;
    if (!SavePictureData(png, EPictureFormat::Png, dib, &error, 90, bits)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), (LPCTSTR)error);
        return false;
    }
    std::vector<BYTE> tgf;
    WrapProtectedPicture(png.data(), png.size(), tgf);
    if (!WriteAtomically(path, tgf)) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// How a lettering dresses its wording: a plain rule under it; a scroll at each end of every
// line with a double rule and a diamond under the last (Fancy); slanted strokes at each end of
// every line with a slanted rule under the last (Italic).
enum class EOrnament { Rule, Scrolls, Slants };

struct SLettering {
    const char* name;  // the file name: the browser shows it as the style
    const char* face;
    int weight;
    BYTE italic;
    COLORREF colour;
    EOrnament ornament;
};

// The stock forms name the Fancy and Italic pictures with their number ("Fancy-01.tgf").
constexpr SLettering LETTERINGS[] = {
    {"Classic", "Serif", 400, 1, RGB(20, 30, 90), EOrnament::Rule},
    {"Bold", "Serif", 700, 0, RGB(90, 20, 20), EOrnament::Rule},
    {"Modern", "Sans", 300, 0, RGB(0, 0, 0), EOrnament::Rule},
    {"Fancy-01", "Serif", 600, 1, RGB(100, 25, 85), EOrnament::Scrolls},
    {"Italic-01", "Sans", 400, 1, RGB(15, 75, 45), EOrnament::Slants},
};

// A curl that starts at the tip, winds inwards and ends at (x, y) on the line's middle; dir is 1
// for a curl to the right of the text, -1 for one to its left.
void DrawScroll(CDC& dc, int x, int y, int size, int dir)
{
    const int s = size;
    const POINT curl[] = {
        {x, y},
        {x + dir * s / 2, y - s / 2},
        {x + dir * s, y + s / 3},
        {x + dir * s * 3 / 4, y + s / 2},
        {x + dir * s / 2, y + s * 2 / 3},
        {x + dir * s / 3, y + s / 4},
        {x + dir * s / 2, y + s / 6},
    };
    dc.PolyBezier(curl, int(std::size(curl)));
    // The tail that sweeps back under the curl.
    const POINT tail[] = {{x, y}, {x + dir * s / 4, y + s * 3 / 4}, {x + dir * s, y + s}, {x + dir * s * 3 / 2, y}};
    dc.PolyBezier(tail, int(std::size(tail)));
}

void DrawDiamond(CDC& dc, int x, int y, int r, COLORREF colour)
{
    CBrush brush(colour);
    CBrush* old = dc.SelectObject(&brush);
    const POINT diamond[] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}};
    dc.Polygon(diamond, int(std::size(diamond)));
    dc.SelectObject(old);
}

void DrawSlants(CDC& dc, int x, int y, int size, int dir)
{
    for (int k = 0; k < 2; ++k) {
        const int at = x + dir * (k * size / 3);
        dc.MoveTo(at - size / 6, y + size / 2);
        dc.LineTo(at + size / 6, y - size / 2);
    }
}

// The ornament of the lettering; widths are the drawn lines' text widths.
void DrawOrnament(CDC& dc, const SLettering& style, const std::vector<int>& widths, int lineHeight, int width,
                  int height)
{
    CPen pen(PS_SOLID, std::max(1, height / 60), style.colour);
    CPen* oldPen = dc.SelectObject(&pen);
    const int y = height * 9 / 10;
    switch (style.ornament) {
    case EOrnament::Rule:
        dc.MoveTo(width / 4, y);
        dc.LineTo(width * 3 / 4, y);
        break;
    case EOrnament::Scrolls: {
        const int size = lineHeight / 3;
        for (size_t i = 0; i < widths.size(); ++i) {
            const int middle = int(i) * lineHeight + lineHeight / 2;
            const int gap = size / 3;
            DrawScroll(dc, (width - widths[i]) / 2 - gap, middle, size, -1);
            DrawScroll(dc, (width + widths[i]) / 2 + gap, middle, size, 1);
        }
        const int gap = std::max(2, height / 40);
        for (int rule : {y - gap, y + gap}) {
            dc.MoveTo(width / 5, rule);
            dc.LineTo(width * 2 / 5, rule);
            dc.MoveTo(width * 3 / 5, rule);
            dc.LineTo(width * 4 / 5, rule);
        }
        DrawDiamond(dc, width / 2, y, gap * 3, style.colour);
        break;
    }
    case EOrnament::Slants: {
        const int size = lineHeight / 3;
        for (size_t i = 0; i < widths.size(); ++i) {
            const int middle = int(i) * lineHeight + lineHeight / 2;
            DrawSlants(dc, (width - widths[i]) / 2 - size / 2, middle, size, -1);
            DrawSlants(dc, (width + widths[i]) / 2 + size / 2, middle, size, 1);
        }
        dc.MoveTo(width / 4, y + height / 40);
        dc.LineTo(width * 3 / 4, y - height / 40);
        break;
    }
    }
    dc.SelectObject(oldPen);
}

// Draws the lines of wording centred, dressed with the lettering's ornament.
bool DrawWording(const std::vector<std::string>& lines, const SLettering& style, int width, int height, CDib& dib)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 32, nullptr))
        return false;
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    const int lineHeight = height * 4 / (5 * int(lines.size()));
    CFont font;
    font.CreateFont(-lineHeight * 3 / 4, 0, 0, 0, style.weight, style.italic, 0, 0, 0, 0, 0, 0, 0, style.face);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(style.colour);
    std::vector<int> widths;
    for (size_t i = 0; i < lines.size(); ++i) {
        const CString line(lines[i].c_str());
        RECT r{0, int(i) * lineHeight, width, int(i + 1) * lineHeight};
        dc.DrawText(line, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        widths.push_back(int(dc.GetTextExtent(line).cx));
    }
    DrawOrnament(dc, style, widths, lineHeight, width, height);
    dc.SelectObject(oldFont);
    dc.SelectObject(old);
    return dib.FromBitmap(HBITMAP(bitmap.GetSafeHandle())) != FALSE;
}

// The colours a cavy is drawn in, and what frames it.
struct SCavyLook {
    COLORREF ink, coat, patch;
    int frame;  // 0 none, 1 a double oval, 2 a show rosette with its ribbons
};

// The sample watermarks and the sample animal's picture: a cavy in profile, in the soft colours
// a watermark is printed in, framed as the look says.
bool DrawCavyPicture(int width, int height, const SCavyLook& look, CDib& dib)
{
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return false;
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 32, nullptr))
        return false;
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    const COLORREF ink = look.ink;
    CPen frame(PS_SOLID, std::max(2, width / 150), ink);
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    const int m = width / 30;
    int cx = width * 9 / 20, cy = height / 2;
    int bw = width * 3 / 10, bh = height / 4;
    CBrush coatBrush(look.coat), patchBrush(look.patch), inkBrush(ink);
    if (look.frame == 1) {
        dc.Ellipse(m, m, width - m, height - m);
        dc.Ellipse(2 * m, 2 * m, width - 2 * m, height - 2 * m);
    } else if (look.frame == 2) {
        // Two ribbons hanging below a rosette of three rings; the cavy sits in the middle ring.
        const int r = std::min(width, height * 3 / 4) / 2 - m;
        const int rx = width / 2, ry = r + m;
        dc.SelectObject(&patchBrush);
        for (int side : {-1, 1}) {
            const POINT ribbon[] = {{rx + side * r / 6, ry},
                                    {rx + side * r / 2, ry},
                                    {rx + side * r * 3 / 5, height - m},
                                    {rx + side * r * 2 / 5, height - m - r / 5},
                                    {rx + side * r / 5, height - m}};
            dc.Polygon(ribbon, 5);
        }
        for (int k = 0; k < 3; ++k) {
            const int rr = r - k * r / 6;
            dc.Ellipse(rx - rr, ry - rr, rx + rr, ry + rr);
        }
        cx = rx - r / 10;
        cy = ry;
        bw = r * 2 / 5;
        bh = r / 3;
    }

    // The cavy, facing right: body, rump patch, head with its blaze, ear, eye, nose and feet.
    CPen outline(PS_SOLID, std::max(1, width / 250), ink);
    dc.SelectObject(&outline);
    dc.SelectObject(&coatBrush);
    for (int foot : {-bw * 2 / 3, -bw / 5, bw / 3})
        dc.Ellipse(cx + foot - bw / 8, cy + bh * 3 / 4, cx + foot + bw / 8, cy + bh + bh / 5);
    dc.Ellipse(cx - bw, cy - bh, cx + bw, cy + bh);
    dc.SelectObject(&patchBrush);
    dc.Ellipse(cx - bw * 9 / 10, cy - bh * 3 / 5, cx - bw / 4, cy + bh * 4 / 5);
    dc.SelectObject(&coatBrush);
    const int hx = cx + bw * 4 / 5, hy = cy - bh / 4, hr = bh * 3 / 4;
    dc.Ellipse(hx - hr, hy - hr * 4 / 5, hx + hr + hr / 3, hy + hr * 4 / 5);
    dc.SelectObject(&patchBrush);
    dc.Ellipse(hx + hr / 2, hy - hr / 4, hx + hr + hr / 3, hy + hr * 3 / 5);
    dc.SelectObject(&coatBrush);
    dc.Ellipse(hx - hr / 2, hy - hr, hx, hy - hr / 3);
    dc.SelectObject(&inkBrush);
    dc.Ellipse(hx + hr / 6, hy - hr / 3, hx + hr / 6 + hr / 5, hy - hr / 3 + hr / 5);
    dc.Ellipse(hx + hr + hr / 6, hy + hr / 6, hx + hr + hr / 3, hy + hr / 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
    return dib.FromBitmap(HBITMAP(bitmap.GetSafeHandle())) != FALSE;
}

// ---- Frame styles ---------------------------------------------------------------------------
//
// A frame finds a line's picture as the style with the side's suffix ("_n", "_s", "_e", "_w")
// before the plain name, and a corner's with the corner's suffix ("_nw" ...). Each line picture
// is drawn for the top side, its outside up, and turned a quarter at a time for the right,
// bottom and left sides, so that the outside always faces out and a walk goes round clockwise.
// Each corner picture is drawn for the north-west corner and mirrored for the others.

// A white canvas to draw on, handed back as a picture.
class CCanvas {
public:
    CCanvas(int width, int height) : m_width(width), m_height(height)
    {
        m_ok = m_dc.CreateCompatibleDC(nullptr) && m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        if (m_ok) {
            m_old = m_dc.SelectObject(&m_bitmap);
            m_dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        }
    }
    CDC& DC() { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Finish(CDib& dib)
    {
        if (!m_ok)
            return false;
        m_dc.SelectObject(m_old);
        m_ok = false;
        return dib.FromBitmap(HBITMAP(m_bitmap.GetSafeHandle())) != FALSE;
    }

private:
    int m_width, m_height;
    bool m_ok = false;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// Selects a pen and a brush (or no brush) for as long as it lives.
class CInk {
public:
    CInk(CDC& dc, COLORREF pen, int width, COLORREF fill, bool filled = true)
        : m_dc(dc), m_pen(PS_SOLID, width, pen), m_brush(fill)
    {
        m_oldPen = dc.SelectObject(&m_pen);
        m_oldBrush = filled ? dc.SelectObject(&m_brush) : static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    }
    ~CInk()
    {
        m_dc.SelectObject(m_oldPen);
        m_dc.SelectObject(m_oldBrush);
    }

private:
    CDC& m_dc;
    CPen m_pen;
    CBrush m_brush;
    CPen* m_oldPen;
    CBrush* m_oldBrush;
};

constexpr double kPi = 3.14159265358979323846;
constexpr COLORREF kBlack = RGB(0, 0, 0);

POINT At(double x, double y)
{
    return POINT{int(std::lround(x)), int(std::lround(y))};
}

// The picture turned clockwise by quarter turns, after mirroring it left to right and top to
// bottom as asked.
CDib Transformed(const CDib& in, int quarterTurns, bool mirrorX, bool mirrorY)
{
    const int w = in.GetWidth(), h = in.GetHeight();
    CDib mirrored;
    mirrored.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mirrored.GetRow(y)[x] = in.GetRow(mirrorY ? h - 1 - y : y)[mirrorX ? w - 1 - x : x];
    CDib out = mirrored;
    for (int t = 0; t < (quarterTurns & 3); ++t) {
        const int sw = out.GetWidth(), sh = out.GetHeight();
        CDib turned;
        turned.Create(sh, sw);
        for (int y = 0; y < sw; ++y)
            for (int x = 0; x < sh; ++x)
                turned.GetRow(y)[x] = out.GetRow(sh - 1 - x)[y];
        out = turned;
    }
    return out;
}

// A leaf (or petal) from its base to its tip, as wide as asked at its middle.
void DrawLeaf(CDC& dc, double bx, double by, double tx, double ty, double width, bool vein)
{
    const double dx = tx - bx, dy = ty - by;
    const double length = std::hypot(dx, dy);
    if (length <= 0)
        return;
    const double nx = -dy / length, ny = dx / length;
    std::vector<POINT> outline;
    constexpr int kSteps = 16;
    for (int side : {1, -1})
        for (int i = 0; i <= kSteps; ++i) {
            const double t = side == 1 ? double(i) / kSteps : 1.0 - double(i) / kSteps;
            const double half = width / 2 * std::sin(kPi * t) * (1.0 - 0.25 * t);
            outline.push_back(At(bx + dx * t + nx * half * side, by + dy * t + ny * half * side));
        }
    dc.Polygon(outline.data(), int(outline.size()));
    if (vein) {
        dc.MoveTo(At(bx, by));
        dc.LineTo(At(bx + dx * 0.85, by + dy * 0.85));
    }
}

// A paw print whose toes point along (dx, dy), a unit direction; s is its length.
void DrawPaw(CDC& dc, double cx, double cy, double s, double dx, double dy)
{
    const double nx = -dy, ny = dx;
    const double px = cx - dx * s * 0.18, py = cy - dy * s * 0.18;
    const double r = s * 0.26;
    dc.Ellipse(int(px - r), int(py - r), int(px + r), int(py + r));
    const double toe = s * 0.11;
    for (double angle : {-0.95, -0.32, 0.32, 0.95}) {
        const double ca = std::cos(angle), sa = std::sin(angle);
        const double ux = dx * ca + nx * sa, uy = dy * ca + ny * sa;
        const double tx = px + ux * s * 0.47, ty = py + uy * s * 0.47;
        dc.Ellipse(int(tx - toe), int(ty - toe), int(tx + toe), int(ty + toe));
    }
}

// Polyline points of a curl winding in from radius r towards its middle (cx, cy), starting at
// angle a0 (radians, y downwards) and turning by sweep.
std::vector<POINT> Spiral(double cx, double cy, double r, double a0, double sweep, double shrink)
{
    std::vector<POINT> points;
    constexpr int kSteps = 60;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const double radius = r * (1.0 - shrink * t);
        const double a = a0 + sweep * t;
        points.push_back(At(cx + radius * std::cos(a), cy + radius * std::sin(a)));
    }
    return points;
}

// ---- Line pictures, drawn for the top side ----

// A ribbon twisting along the line: the front of each twist filled, the back outlined.
bool DrawRibbon(CDib& dib)
{
    CCanvas canvas(160, 60);
    CDC& dc = canvas.DC();
    const double w = canvas.Width(), mid = canvas.Height() / 2.0, a = canvas.Height() * 0.42;
    for (int half = 0; half < 2; ++half) {
        std::vector<POINT> lens;
        for (int side : {1, -1})
            for (int i = 0; i <= 20; ++i) {
                const double t = side == 1 ? i / 20.0 : 1.0 - i / 20.0;
                lens.push_back(At((half + t) * w / 2, mid - side * a * std::sin(kPi * t)));
            }
        CInk ink(dc, kBlack, half == 0 ? 1 : 4, kBlack, half == 0);
        dc.Polygon(lens.data(), int(lens.size()));
    }
    return canvas.Finish(dib);
}

// A running scroll: a wave along the inner edge curling up into a swirl once a tile.
bool DrawSwirl(CDib& dib)
{
    CCanvas canvas(120, 60);
    CDC& dc = canvas.DC();
    const double h = canvas.Height(), base = h * 0.82, r = h * 0.36;
    CInk ink(dc, kBlack, 6, kBlack);
    dc.MoveTo(0, int(base));
    dc.LineTo(canvas.Width(), int(base));
    const std::vector<POINT> curl = Spiral(canvas.Width() / 2.0, base - r, r, kPi / 2, 2.3 * kPi, 0.8);
    dc.Polyline(curl.data(), int(curl.size()));
    const POINT end = curl.back();
    dc.Ellipse(end.x - 5, end.y - 5, end.x + 5, end.y + 5);
    return canvas.Finish(dib);
}

// Two paw prints a tile, one stepping out, one stepping in, walking along the line.
bool DrawPawsWalking(CDib& dib, int width, int height, COLORREF fill, COLORREF outline)
{
    CCanvas canvas(width, height);
    CDC& dc = canvas.DC();
    CInk ink(dc, outline, std::max(1, height / 30), fill);
    const double s = height * 0.46;
    DrawPaw(dc, width * 0.25, height * 0.3, s, 1, 0);
    DrawPaw(dc, width * 0.75, height * 0.7, s, 1, 0);
    return canvas.Finish(dib);
}

// ---- Corner pictures, drawn for the north-west corner ----

// A square with a four-leaf knot in it and a dot in the middle.
bool DrawCornerFancy(CDib& dib)
{
    CCanvas canvas(200, 200);
    CDC& dc = canvas.DC();
    {
        CInk ink(dc, kBlack, 8, kBlack, false);
        dc.Rectangle(6, 6, 194, 194);
        for (const POINT c : {POINT{100, 58}, POINT{142, 100}, POINT{100, 142}, POINT{58, 100}})
            dc.Ellipse(c.x - 40, c.y - 40, c.x + 40, c.y + 40);
    }
    CInk ink(dc, kBlack, 1, kBlack);
    const POINT diamond[] = {{100, 76}, {124, 100}, {100, 124}, {76, 100}};
    dc.Polygon(diamond, 4);
    for (const POINT c : {POINT{22, 22}, POINT{178, 22}, POINT{22, 178}, POINT{178, 178}})
        dc.Ellipse(c.x - 9, c.y - 9, c.x + 9, c.y + 9);
    return canvas.Finish(dib);
}

// Two scrolls running out along the two edges from a diamond at the corner.
bool DrawCornerCurly(CDib& dib)
{
    CCanvas canvas(240, 240);
    CDC& dc = canvas.DC();
    CInk ink(dc, kBlack, 7, kBlack);
    // Along the top edge: an arc out from the corner, then a curl turning back inwards.
    const std::vector<POINT> top = Spiral(170, 62, 44, -kPi / 2, 2.2 * kPi, 0.75);
    const POINT outTop[] = {{34, 34}, {80, 6}, {130, 10}, top.front()};
    dc.PolyBezier(outTop, 4);
    dc.Polyline(top.data(), int(top.size()));
    // And its mirror down the left edge.
    std::vector<POINT> left;
    for (const POINT& p : top)
        left.push_back(POINT{p.y, p.x});
    const POINT outLeft[] = {{34, 34}, {6, 80}, {10, 130}, left.front()};
    dc.PolyBezier(outLeft, 4);
    dc.Polyline(left.data(), int(left.size()));
    const POINT diamond[] = {{34, 12}, {56, 34}, {34, 56}, {12, 34}};
    dc.Polygon(diamond, 4);
    for (const POINT& end : {top.back(), left.back()})
        dc.Ellipse(end.x - 8, end.y - 8, end.x + 8, end.y + 8);
    return canvas.Finish(dib);
}

// A five-petalled flower at the corner with a leafy stem along each edge.
bool DrawCornerFloral(CDib& dib)
{
    CCanvas canvas(240, 240);
    CDC& dc = canvas.DC();
    const COLORREF leafGreen = RGB(60, 130, 60), darkGreen = RGB(30, 80, 30);
    {
        CInk stem(dc, darkGreen, 5, leafGreen);
        const POINT alongTop[] = {{80, 80}, {120, 30}, {170, 24}, {232, 20}};
        const POINT alongLeft[] = {{80, 80}, {30, 120}, {24, 170}, {20, 232}};
        dc.PolyBezier(alongTop, 4);
        dc.PolyBezier(alongLeft, 4);
        DrawLeaf(dc, 130, 28, 175, 62, 26, true);
        DrawLeaf(dc, 175, 22, 215, 4, 22, true);
        DrawLeaf(dc, 28, 130, 62, 175, 26, true);
        DrawLeaf(dc, 22, 175, 4, 215, 22, true);
    }
    {
        CInk petals(dc, RGB(150, 40, 80), 3, RGB(215, 95, 140));
        for (int k = 0; k < 5; ++k) {
            const double a = -kPi / 2 + k * 2 * kPi / 5 + kPi / 4;
            DrawLeaf(dc, 72, 72, 72 + 62 * std::cos(a), 72 + 62 * std::sin(a), 50, false);
        }
    }
    CInk heart(dc, RGB(160, 110, 0), 3, RGB(245, 200, 40));
    dc.Ellipse(58, 58, 86, 86);
    return canvas.Finish(dib);
}

// A vine bending round the corner, leaves on either side of it.
bool DrawCornerLeaves(CDib& dib)
{
    CCanvas canvas(300, 300);
    CDC& dc = canvas.DC();
    CInk ink(dc, RGB(25, 75, 30), 5, RGB(70, 140, 60));
    const POINT vine[] = {{296, 40}, {40, 30}, {30, 40}, {40, 296}};
    dc.PolyBezier(vine, 4);
    // The leaves, by their base on the vine and the way they point.
    const struct {
        double bx, by, tx, ty;
    } leaves[] = {
        {250, 37, 225, 5}, {205, 36, 180, 72}, {160, 38, 135, 8}, {115, 42, 92, 76}, {72, 52, 40, 16},
        {37, 250, 5, 225}, {36, 205, 72, 180}, {38, 160, 8, 135}, {42, 115, 76, 92}, {52, 72, 16, 40},
    };
    for (const auto& leaf : leaves)
        DrawLeaf(dc, leaf.bx, leaf.by, leaf.tx, leaf.ty, 24, true);
    dc.Ellipse(18, 18, 62, 62);
    return canvas.Finish(dib);
}

// Open scissors pointing right, their blades on the middle line where the cut line runs.
bool DrawScissors(CDib& dib)
{
    CCanvas canvas(180, 120);
    CDC& dc = canvas.DC();
    const int mid = canvas.Height() / 2;
    {
        CInk ink(dc, kBlack, 8, kBlack, false);
        dc.Ellipse(6, 10, 58, 50);
        dc.Ellipse(6, 70, 58, 110);
        dc.MoveTo(54, 40);
        dc.LineTo(88, mid);
        dc.MoveTo(54, 80);
        dc.LineTo(88, mid);
    }
    CInk ink(dc, kBlack, 1, kBlack);
    const POINT upper[] = {{82, mid + 8}, {176, mid - 22}, {172, mid - 28}, {82, mid - 6}};
    const POINT lower[] = {{82, mid - 8}, {176, mid + 22}, {172, mid + 28}, {82, mid + 6}};
    dc.Polygon(upper, 4);
    dc.Polygon(lower, 4);
    {
        CInk pin(dc, RGB(255, 255, 255), 1, RGB(255, 255, 255));
        dc.Ellipse(84, mid - 4, 92, mid + 4);
    }
    return canvas.Finish(dib);
}

// The left end of a separator: a dot, a diamond, then a stroke swelling into the line, whose
// thickness it meets on its middle line at the right edge (0.018 in of the picture's 0.122 in
// when it is fitted into its 1 in box).
bool DrawLineStop(CDib& dib)
{
    CCanvas canvas(820, 100);
    CDC& dc = canvas.DC();
    const double mid = canvas.Height() / 2.0, w = canvas.Width();
    CInk ink(dc, kBlack, 1, kBlack);
    dc.Ellipse(4, int(mid - 9), 22, int(mid + 9));
    const POINT diamond[] = {At(40, mid), At(100, mid - 46), At(160, mid), At(100, mid + 46)};
    dc.Polygon(diamond, 4);
    const POINT stroke[] = {At(166, mid - 4), At(w, mid - 7.5), At(w, mid + 7.5), At(166, mid + 4)};
    dc.Polygon(stroke, 4);
    return canvas.Finish(dib);
}

struct SFrameStyle {
    const char* name;
    bool (*draw)(CDib&);
    bool twoColour;
};

bool DrawTinyPaws(CDib& dib)
{
    return DrawPawsWalking(dib, 120, 60, kBlack, kBlack);
}

bool DrawRedPaw(CDib& dib)
{
    return DrawPawsWalking(dib, 160, 80, RGB(200, 35, 35), RGB(120, 15, 15));
}

bool DrawRaduTile(CDib& dib)
{
    return DrawCavyPicture(160, 120, {RGB(60, 40, 20), RGB(190, 120, 60), RGB(255, 250, 240), 0}, dib);
}

// Draws the border and corner styles the built-in frames and the stock forms name.
int MakeFrameStyles(const fs::path& folder)
{
    int failures = 0;
    auto write = [&](const fs::path& path, const CDib& dib, bool twoColour) {
        if (!WriteProtected(path, dib, twoColour ? 1 : 32))
            ++failures;
    };
    // Line pictures: one per side, turned from the top side's.
    const SFrameStyle lines[] = {
        {"Std-Ribbon", DrawRibbon, true},
        {"Std-Swirl", DrawSwirl, true},
        {"Std-TinyPawsWalking", DrawTinyPaws, true},
        {"Std-RedPaw", DrawRedPaw, false},
    };
    const fs::path borders = folder / "BorderStyles";
    for (const SFrameStyle& style : lines) {
        CDib top;
        if (!style.draw(top)) {
            ++failures;
            continue;
        }
        const char* suffixes[] = {"_n", "_e", "_s", "_w"};
        for (int turns = 0; turns < 4; ++turns)
            write(borders / (std::string(style.name) + suffixes[turns] + ".tgf"), Transformed(top, turns, false, false),
                  style.twoColour);
    }
    // The cavy stands upright on the top and bottom lines and walks up and down the sides.
    CDib cavy;
    if (DrawRaduTile(cavy)) {
        write(borders / "Std-Radu.tgf", cavy, false);
        write(borders / "Std-Radu_e.tgf", Transformed(cavy, 1, false, false), false);
        write(borders / "Std-Radu_w.tgf", Transformed(cavy, 3, false, false), false);
    } else {
        ++failures;
    }

    // Corner pictures: one per corner, mirrored from the north-west one.
    const fs::path corners = folder / "CornerStyles";
    const SFrameStyle cornerStyles[] = {
        {"Std-Corner-Fancy", DrawCornerFancy, true},
        {"Std-Corner-Curly", DrawCornerCurly, true},
        {"Std-Corner-Floral", DrawCornerFloral, false},
        {"Std-Corner-Leaves", DrawCornerLeaves, false},
    };
    for (const SFrameStyle& style : cornerStyles) {
        CDib nw;
        if (!style.draw(nw)) {
            ++failures;
            continue;
        }
        const struct {
            const char* suffix;
            bool mirrorX, mirrorY;
        } positions[] = {{"_nw", false, false}, {"_ne", true, false}, {"_sw", false, true}, {"_se", true, true}};
        for (const auto& p : positions)
            write(corners / (std::string(style.name) + p.suffix + ".tgf"), Transformed(nw, 0, p.mirrorX, p.mirrorY),
                  style.twoColour);
    }
    // The cut line's scissors and the separators' end stops, one picture per direction.
    CDib scissors, stop;
    if (DrawScissors(scissors)) {
        write(corners / "Std-ScissorsPointingRight.tgf", scissors, true);
        write(corners / "Std-ScissorsPointingLeft.tgf", Transformed(scissors, 0, true, false), true);
        write(corners / "Std-ScissorsPointingDown.tgf", Transformed(scissors, 1, false, false), true);
        write(corners / "Std-ScissorsPointingUp.tgf", Transformed(scissors, 3, false, false), true);
    } else {
        ++failures;
    }
    if (DrawLineStop(stop)) {
        write(corners / "Std-LineStop1Left.tgf", stop, true);
        write(corners / "Std-LineStop1Right.tgf", Transformed(stop, 0, true, false), true);
        write(corners / "Std-LineStop1Top.tgf", Transformed(stop, 1, false, false), true);
        write(corners / "Std-LineStop1Bottom.tgf", Transformed(stop, 1, true, false), true);
    } else {
        ++failures;
    }
    return failures;
}

struct SGroup {
    const char* subFolder;
    std::vector<std::string> lines;
    int width, height;
};

int MakeArtwork(const fs::path& folder)
{
    const SGroup groups[] = {
        {"Agreement", {"Agreement"}, 800, 200},
        {"SaleAgreement", {"Sale Agreement"}, 1200, 200},
        {"TestMating/OneLine", {"Test Mating"}, 1200, 200},
        {"TestMating/TwoLine", {"Test", "Mating"}, 600, 300},
        {"TrialPedigree/OneLine", {"Trial Pedigree"}, 1200, 200},
        {"TrialPedigree/TwoLine", {"Trial", "Pedigree"}, 600, 300},
        {"MatingAgreement", {"Mating Agreement"}, 1400, 200},
        {"MatingCertificate/OneLine", {"Mating Certificate"}, 1400, 200},
        {"MatingCertificate/TwoLine", {"Mating", "Certificate"}, 750, 300},
        {"Pedigree", {"Pedigree"}, 800, 200},
        {"PedigreeCertificate/OneLine", {"Pedigree Certificate"}, 1400, 200},
        {"PedigreeCertificate/TwoLine", {"Pedigree", "Certificate"}, 750, 300},
    };
    int failures = 0;
    for (const SGroup& g : groups)
        for (const SLettering& style : LETTERINGS) {
            CDib dib;
            const fs::path path = folder / "DecorativeText" / g.subFolder / (std::string(style.name) + ".tgf");
            if (!DrawWording(g.lines, style, g.width, g.height, dib) || !WriteProtected(path, dib))
                ++failures;
        }
    // The sample watermarks (a framed cavy, a show rosette, a small tile repeated over the
    // page) and the sample animal's picture.
    const struct {
        const char* name;
        int width, height;
        SCavyLook look;
    } pictures[] = {
        {"SampleWatermark.tgf", 800, 600, {RGB(120, 85, 50), RGB(205, 165, 115), RGB(250, 240, 225), 1}},
        {"SampleWatermark2.tgf", 600, 800, {RGB(70, 90, 140), RGB(170, 185, 215), RGB(235, 240, 250), 2}},
        {"SampleWatermarkTile.tgf", 240, 180, {RGB(150, 150, 150), RGB(215, 215, 215), RGB(245, 245, 245), 0}},
        {"Radu.tgf", 640, 480, {RGB(60, 40, 20), RGB(190, 120, 60), RGB(255, 250, 240), 0}},
    };
    for (const auto& picture : pictures) {
        CDib dib;
        if (!DrawCavyPicture(picture.width, picture.height, picture.look, dib) ||
            !WriteProtected(folder / "SamplePictures" / picture.name, dib))
            ++failures;
    }
    CDib logo;
    if (!DrawWording({"Your Cavies", "Your Logo"}, LETTERINGS[0], 600, 300, logo) ||
        !WriteProtected(folder / "DemoLogo.tgf", logo))
        ++failures;
    failures += MakeFrameStyles(folder);
    return failures == 0 ? 0 : 1;
}

int Wrap(const char* in, const char* out)
{
    std::ifstream file(in, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CDib check;
    CString error;
    if (!LoadPictureData(bytes.data(), bytes.size(), check, &error)) {
        std::fprintf(stderr, "%s: %s\n", in, (LPCTSTR)error);
        return 1;
    }
    if (IsProtectedPictureData(bytes.data(), bytes.size())) {
        std::fprintf(stderr, "%s: already a protected picture\n", in);
        return 1;
    }
    std::vector<BYTE> tgf;
    WrapProtectedPicture(bytes.data(), bytes.size(), tgf);
    if (!WriteAtomically(out, tgf)) {
        std::fprintf(stderr, "%s: cannot be written\n", out);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "wrap" && argc == 4)
        return Wrap(argv[2], argv[3]);
    if (command == "artwork" && argc == 3)
        return MakeArtwork(argv[2]);
    std::fprintf(stderr, "usage: pedivar_tgfpack wrap <picture> <out.tgf>\n"
                         "       pedivar_tgfpack artwork <folder>\n");
    return 2;
}
