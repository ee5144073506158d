// Texts placed on PDF pages straight through Qt's PDF writer, with no device context between:
// the yardstick that the print jobs' benchmark measures itself against. Only benchmarks call it.
#pragma once

#include "platform/base/Types.h"

#include <functional>
#include <string>
#include <vector>

// One text at a place of a page: x and y of its cell's top left corner, in pixels at the
// writer's resolution.
struct SPlacedText {
    int x = 0;
    int y = 0;
    std::string text;  // UTF-8
};

// Writes the pages (each asked for in turn; FALSE from the callback ends the document) of the
// size in inches at the resolution, every text in the face at the pixel height. FALSE when the
// file cannot be written.
BOOL WritePlacedTextsToPdf(const char* path, double widthInches, double heightInches, int ppi, const char* face,
                           int pixelHeight, const std::function<BOOL(int page, std::vector<SPlacedText>& texts)>& next);
