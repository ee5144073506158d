// Qt's own rich-text layout (QTextDocument) over a device context, as the yardstick that the
// typesetter's benchmark measures itself against. Only benchmarks call it.
#pragma once

#include "platform/base/Types.h"

#include <string>
#include <vector>

class CDC;

// One run of text in one style; a paragraph break ends the paragraph before the run.
struct SRichTextRun {
    std::string face;  // as the program names faces ("Times New Roman")
    int points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    COLORREF colour = 0;
    bool paragraphBreak = false;
    std::string text;  // UTF-8; tabs reach the next stop of tabWidth pixels
};

// Lays the runs out in a box of the width (device pixels at ppi) and, when pDC is given,
// draws them at (x, y) on it; returns the height laid out (pixels) and the number of lines.
int LayOutRichTextReference(CDC* pDC, const std::vector<SRichTextRun>& runs, int width, int ppi, int tabWidth, int x,
                            int y, int* pLineCount);
