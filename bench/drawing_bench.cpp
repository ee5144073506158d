// Draws a full A4 page of mixed text at 600 pixels per inch into a bitmap, as a picture of
// a printed page is made, and writes it as PNG and JPEG; prints the time of each step.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/Picture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The word picker takes the table's size from sizeof, so words can be added freely, but any change
// alters the page drawn and makes its times hard to compare with earlier ones.
const char* const kWords[] = {"Agouti",        "Self", "Black", "Cream",  "Dalmatian", "Himalayan", "Abyssinian",
                              "Rex",           "sire", "dam",   "litter", "born",      "sow",       "boar",
                              "Champion",      "Best", "in",    "Show",   "Pedigree",  "of",        "Bramblewood",
                              "Tortoiseshell", "&",    "White", "Satin",  "Coronet"};

}  // namespace

int main(int argc, char** argv)
{
    // This has to come before the application object is made, since Qt reads the platform then.
    // The final 0 leaves a value already set in the environment alone.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pvgdi::EnsureGuiApplication();
    const int ppi = 600;
    // 210 mm / 25.4 * 600 gives 4960.6 and 297 mm gives 7015.7, both rounded up.
    const int width = 4961, height = 7016;  // A4 at 600 per inch
    // Text that is not a number makes atoi return 0, which is raised to one round.
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::string folder = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";

    for (int round = 0; round < rounds; ++round) {
        // The drawing time includes making the device context, the bitmap and the fonts, which are
        // new in each round.
        auto t0 = Clock::now();
        CDCWithPPIOverride dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetPPI(ppi, ppi);
        CBitmap bitmap;
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        // The bitmap is created without initial bits, so the white page has to be painted before
        // anything else.
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        dc.SetBkMode(TRANSPARENT);

        struct Style {
            const char* face;
            int points;
            int weight;
            BYTE italic;
        } styles[] = {{"Arial", 10, FW_NORMAL, 0},      {"Times New Roman", 11, FW_NORMAL, 0},
                      {"Arial", 14, FW_BOLD, 0},        {"Times New Roman", 9, FW_NORMAL, 1},
                      {"Courier New", 8, FW_NORMAL, 0}, {"Verdana", 12, FW_BOLD, 1}};
        // The 6 here, in the loop below and in the choice of font per line must all match the
        // number of styles.
        CFont fonts[6];
        for (int i = 0; i < 6; ++i) {
            LOGFONT lf{};
            // A negative height asks for the character height without internal leading, which is
            // how point sizes are meant. 10 points give 10 * 600 / 72, rounded to 83 pixels.
            lf.lfHeight = -MulDiv(styles[i].points, ppi, 72);
            lf.lfWeight = styles[i].weight;
            lf.lfItalic = styles[i].italic;
            std::strcpy(lf.lfFaceName, styles[i].face);
            fonts[i].CreateFontIndirect(&lf);
        }
        CPen pen(PS_SOLID, 3, RGB(40, 40, 40));
        CPen* oldPen = dc.SelectObject(&pen);
        CFont* oldFont = dc.SelectObject(&fonts[0]);
        int margin = ppi * 3 / 4;
        int y = margin, lines = 0, words = 0, w = 0;
        // The seed starts afresh in each round, so every round draws the same words and the times
        // can be compared.
        unsigned seed = 12345;
        while (true) {
            // The font changes every three lines and the cycle repeats after 18.
            CFont& f = fonts[(lines / 3) % 6];
            dc.SelectObject(&f);
            TEXTMETRIC tm{};
            dc.GetTextMetrics(&tm);
            // The page is full when the next line in its own font would pass the bottom margin, at
            // 7016 - 450 = 6566 pixels.
            if (y + tm.tmHeight > height - margin)
                break;
            int x = margin;
            // A line of words, each measured and drawn as the typesetter does.
            while (true) {
                // The unsigned product wraps round by design. The word is picked from the upper
                // bits because the low bits of such a generator repeat after short cycles.
                seed = seed * 1103515245 + 12345;
                const char* word = kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
                CSize ext = dc.GetTextExtent(word, int(std::strlen(word)));
                // The word that does not fit is dropped, not carried over; the next line starts
                // with a newly picked one.
                if (x + ext.cx > width - margin)
                    break;
                // The count runs across lines, so the first word of the page and every seventh
                // after it are red.
                dc.SetTextColor((words % 7) == 0 ? RGB(160, 0, 0) : RGB(0, 0, 0));
                dc.TextOut(x, y, word, int(std::strlen(word)));
                x += ext.cx + tm.tmAveCharWidth;
                ++words;
            }
            if (lines % 10 == 9) {
                dc.MoveTo(margin, y + tm.tmHeight);
                dc.LineTo(width - margin, y + tm.tmHeight);
            }
            y += tm.tmHeight + tm.tmExternalLeading;
            ++lines;
            (void)w;
        }
        // The old font and pen go back before the block ends, because the fonts and the pen are
        // destroyed ahead of the device context.
        dc.SelectObject(oldFont);
        dc.SelectObject(oldPen);
        // Rectangle fills its inside with the current brush, so without the null brush the frame
        // would paint over the text.
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(margin / 2, margin / 2, width - margin / 2, height - margin / 2);
        // The bitmap is taken out of the device context before its pixels are read for the
        // picture.
        dc.SelectObject(old);
        auto t1 = Clock::now();

        CDib page;
        page.FromBitmap(bitmap);
        // Setting the resolution before both saves lets the picture carry the 600 pixels per inch
        // it was drawn at.
        page.m_dpiX = page.m_dpiY = ppi;
        auto t2 = Clock::now();
        CString error;
        std::string png = folder + "/drawing_bench.png", jpg = folder + "/drawing_bench.jpg";
        // Both files have fixed names, so each round overwrites those of the round before. A save
        // that fails is marked in the printed line and the rounds go on.
        bool okPng = SavePictureFile(png.c_str(), EPictureFormat::Png, page, &error, 90, 24);
        auto t3 = Clock::now();
        bool okJpg = SavePictureFile(jpg.c_str(), EPictureFormat::Jpeg, page, &error, 85, 24);
        auto t4 = Clock::now();
        std::printf("round %d: %d lines, %d words drawn in %.1f ms; bitmap to picture %.1f ms; PNG %.1f ms%s; "
                    "JPEG %.1f ms%s\n",
                    round + 1, lines, words, Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), okPng ? "" : " (failed)", Ms(t3, t4),
                    okJpg ? "" : " (failed)");
    }
    return 0;
}
