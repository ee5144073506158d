/*
 * Chooses the bits per pixel a picture is drawn at, works out the bytes of one page and compares
 * them with a share of the computer's memory. CheckWatermarkMemory ties these together: for the
 * printer, and for the screen when it has its own setting, it takes a depth from ChooseColourDepth
 * and a size from WatermarkPageBytes, and adds a question when the size reaches
 * WatermarkMemoryLimit.
 */
#include "forms/WatermarkMemory.h"

#include <algorithm>

namespace {

// Sorts the memory into classes: 0 up to 32 MB (an unknown 0 falls here too), 1 up to 64, 2 up to
// 256, 3 up to 512 and 4 above.
int MemoryClass(int physicalMB)
{
    if (physicalMB > 512)
        return 4;
    if (physicalMB > 256)
        return 3;
    if (physicalMB <= 32)
        return 0;
    if (physicalMB <= 64)
        return 1;
    return 2;
}

}  // namespace

CString ColourDepthName(int code, BOOL bAmerican)
{
    // The index is the colour-depth code, so both tables must keep the order of the cases in
    // ChooseColourDepth.
    static const char* const uk[] = {"Black + White", "16 Colours", "256 Colours", "Full Colour", "Device", "Auto"};
    static const char* const us[] = {"Black + White", "16 Colors", "256 Colors", "Full Color", "Device", "Auto"};
    if (code < 0 || code > 5)
        return CString();
    return bAmerican ? us[code] : uk[code];
}

int BitsToColourDepthCode(int bits)
{
    return bits > 23 ? 3 : bits >= 8 ? 2 : bits >= 4 ? 1 : 0;
}

int ChooseColourDepth(BOOL bPrinter, int dpi, int code, BOOL bColourOption, int deviceBits, int physicalMB,
                      BOOL* pPalette)
{
    int bits = 1;
    switch (code) {
    case 0:
        bits = 1;
        break;
    case 1:
        bits = 4;
        break;
    case 2:
        bits = 8;
        break;
    case 3:
        bits = 24;
        break;
    case 4:
        bits = deviceBits;
        break;
    case 5: {
        const int m = MemoryClass(physicalMB);
        if (m < 2) {
            bits = 1;
            break;
        }
        // In class 2 the bounds are 150 and 300 dpi: a printer page starts from 24 bits at 150
        // dpi, 8 at 200 and 1 at 400.
        const int lower = m == 2 ? 150 : m == 3 ? 300 : 600;
        const int upper = lower * 2;
        int value = dpi > upper                                          ? 1
                    : dpi > lower                                        ? 8
                    : (bPrinter || deviceBits == 16 || deviceBits == 32) ? 24
                                                                         : deviceBits;
        if (!bPrinter && deviceBits <= 15 && deviceBits <= value)
            value = deviceBits;
        // Without the colour option only the top memory class keeps the value; the others fall to
        // 1 bit.
        bits = (bColourOption || m == 4) ? value : 1;
        break;
    }
    default:
        bits = 1;
        break;
    }
    if (bits == 16)
        bits = 8;
    else if (bits == 32)
        bits = 24;
    // A device below 16 bits caps the result, so 24 bits asked of a 4-bit device become 4; a depth
    // of 0 sets no cap.
    if (deviceBits <= 15 && deviceBits > 0 && deviceBits <= bits)
        bits = deviceBits;
    if (pPalette)
        *pPalette = bits < 8 ? FALSE : bColourOption;
    return bits;
}

unsigned long long WatermarkPageBytes(int dpi, int bits, BOOL bLetter)
{
    const double width = bLetter ? 8.5 : 8.27, height = bLetter ? 11.0 : 11.69;
    const unsigned long long w = (unsigned long long)(dpi * width + 0.5);
    const unsigned long long h = (unsigned long long)(dpi * height + 0.5);
    // Bits are rounded up to bytes, and bytes to a multiple of four: Letter at 300 dpi and 24 bits
    // has rows of 2550 pixels, 7650 bytes, padded to 7652.
    const unsigned long long row = ((w * (unsigned long long)std::max(1, bits) + 7) / 8 + 3) / 4 * 4;
    return row * h;
}

unsigned long long PagePictureBytes(double widthInches, double heightInches, int dpi, int marginPixels)
{
    if (dpi <= 0 || widthInches <= 0 || heightInches <= 0)
        return 0;
    const unsigned long long w = (unsigned long long)(widthInches * dpi + 0.5) + 2ULL * std::max(0, marginPixels);
    const unsigned long long h = (unsigned long long)(heightInches * dpi + 0.5) + 2ULL * std::max(0, marginPixels);
    return (w * 3 + 3) / 4 * 4 * h;
}

unsigned long long WatermarkMemoryLimit(int physicalMB)
{
    const unsigned long long mb = physicalMB > 0 ? (unsigned long long)physicalMB : 4096ULL;
    return std::max(8ULL, (mb + 3) / 4) * 1024ULL * 1024ULL;
}

std::vector<CWatermarkMemoryQuestion> CheckWatermarkMemory(int dpi, int printDepth, int screenDepth,
                                                           BOOL bScreenAsPrint, int screenBits, BOOL bAmerican,
                                                           int physicalMB)
{
    std::vector<CWatermarkMemoryQuestion> questions;
    const unsigned long long limit = WatermarkMemoryLimit(physicalMB);
    const CString paper = bAmerican ? "Letter" : "A4";
    auto ask = [&](const CString& caption, const CString& intro, int bits) {
        const unsigned long long bytes = WatermarkPageBytes(dpi, bits, bAmerican);
        // A page exactly at the limit already asks. Letter at 600 dpi and 24 bits takes 96.3 MB,
        // over the 64 MB limit of a 256 MB computer.
        if (bytes < limit)
            return;
        CWatermarkMemoryQuestion q;
        q.caption = caption;
        q.text.Format("%s would require %.1fMb memory for a single %s page. Unless you have a large amount of memory "
                      "on your computer, you should probably not do this.\n\nAre you sure you wish to use these "
                      "settings?",
                      intro.GetString(), double(bytes) / 1048576.0, paper.GetString());
        questions.push_back(q);
    };
    CString printIntro = "This";
    if (printDepth == 4)
        printIntro.Format("On a printer with %s this",
                          ColourDepthName(BitsToColourDepthCode(24), bAmerican).GetString());
    // The printer counts as a 24-bit device. With the colour option off, "Auto" is reckoned at 1
    // bit unless the computer has more than 512 MB.
    ask("Printer PDF Memory Overhead", printIntro, ChooseColourDepth(TRUE, dpi, printDepth, FALSE, 24, physicalMB));
    if (!bScreenAsPrint)
        ask("Display PDF Memory Overhead", "This",
            ChooseColourDepth(FALSE, dpi, screenDepth, FALSE, screenBits, physicalMB));
    return questions;
}
