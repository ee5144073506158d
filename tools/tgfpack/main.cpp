// pedivar_tgfpack wrap <picture file> <out.tgf>
//   Wraps a BMP, PNG or JPEG file as a protected picture.
// pedivar_tgfpack artwork <folder>
//   Draws the pictures that come with the program: DemoLogo.tgf and, for every group of
//   decorative text, its wording in each lettering style, under <folder>/DecorativeText.
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/ProtectedPicture.h"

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

struct SLettering {
    const char* name;  // the file name: the browser shows it as the style
    const char* face;
    int weight;
    BYTE italic;
    COLORREF colour;
};

constexpr SLettering LETTERINGS[] = {
    {"Classic", "Serif", 400, 1, RGB(20, 30, 90)},
    {"Bold", "Serif", 700, 0, RGB(90, 20, 20)},
    {"Modern", "Sans", 300, 0, RGB(0, 0, 0)},
};

// Draws the lines of wording centred, with a flourish line under the last.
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
    for (size_t i = 0; i < lines.size(); ++i) {
        RECT r{0, int(i) * lineHeight, width, int(i + 1) * lineHeight};
        dc.DrawText(CString(lines[i].c_str()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    CPen pen(PS_SOLID, std::max(1, height / 60), style.colour);
    CPen* oldPen = dc.SelectObject(&pen);
    const int y = height * 9 / 10;
    dc.MoveTo(width / 4, y);
    dc.LineTo(width * 3 / 4, y);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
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
