#pragma once
// The colour depth a picture is rendered at, and the memory one page of a watermark takes at
// its DPI: the properties dialogs ask before the user keeps settings whose page would not fit
// comfortably in the computer's memory.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

// "Black + White,16 Colours,256 Colours,Full Colour,Device,Auto" (American spelling: "Colors");
// empty outside 0-5.
CString ColourDepthName(int code, BOOL bAmerican = FALSE);
// 3 above 23 bits, 2 from 8, 1 from 4, else 0.
int BitsToColourDepthCode(int bits);

// The bits per pixel a picture is rendered at on a printer or screen of that resolution, for a
// colour-depth code 0-5 ("Auto" works from the memory: physicalMB, 0 when unknown).
int ChooseColourDepth(BOOL bPrinter, int dpi, int code, BOOL bColourOption, int deviceBits, int physicalMB,
                      BOOL* pPalette = nullptr);

// One page of the user's paper (A4, or Letter with American spelling) at the DPI and bits:
// rows padded to four bytes.
unsigned long long WatermarkPageBytes(int dpi, int bits, BOOL bLetter);
// The larger of 8 MB and a quarter of the physical memory (whole MB, rounded up; 4096 MB when
// it is not known).
unsigned long long WatermarkMemoryLimit(int physicalMB);

// The memory of one page picture of Save Form As at a dots-per-inch preset (24 bits, rows
// padded to four bytes, the margin on every side); 0 for the presets that fit a fixed size.
unsigned long long PagePictureBytes(double widthInches, double heightInches, int dpi, int marginPixels);

struct CWatermarkMemoryQuestion {
    CString caption;  // "Printer PDF Memory Overhead" or "Display PDF Memory Overhead"
    CString text;
};
// The questions the settings raise, printer first; none when every page fits.
std::vector<CWatermarkMemoryQuestion> CheckWatermarkMemory(int dpi, int printDepth, int screenDepth,
                                                           BOOL bScreenAsPrint, int screenBits, BOOL bAmerican,
                                                           int physicalMB);
