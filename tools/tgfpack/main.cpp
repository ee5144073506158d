// pedivar_tgfpack wrap <picture file> <out.tgf>
//   Wraps a BMP, PNG or JPEG file as a protected picture.
// pedivar_tgfpack artwork <folder>
//   Draws the pictures that come with the program: DemoLogo.tgf, the sample watermark
//   (SamplePictures/SampleWatermark.tgf and the other sample pictures) and, for every group of decorative text, its wording
//   in each lettering style, under <folder>/DecorativeText.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/ProtectedPicture.h"

#include <algorithm>
#include <cstdio>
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

bool WriteProtected(const fs::path& path, const CDib& dib)
{
    std::vector<BYTE> png;
    CString error;
    if (!SavePictureData(png, EPictureFormat::Png, dib, &error, 90, 32)) {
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
