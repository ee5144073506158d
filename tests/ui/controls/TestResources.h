// Tool bars and pictures made in a test and registered as resources, as the resource converter
// would register them.
#pragma once

#include "platform/base/ResourceBytes.h"
#include "platform/base/Types.h"

#include <cstring>
#include <initializer_list>
#include <list>
#include <vector>

// A tool bar's layout: version 1, 16 x 15 pictures, the commands (0 for a separator).
inline std::vector<BYTE> ToolBarBytes(std::initializer_list<WORD> ids)
{
    std::vector<BYTE> out;
    auto word = [&](WORD w) {
        out.push_back(BYTE(w & 0xFF));
        out.push_back(BYTE(w >> 8));
    };
    word(1);
    word(16);
    word(15);
    word(WORD(ids.size()));
    for (WORD id : ids)
        word(id);
    return out;
}

// A 24-bit bitmap file of 16 x 15 cells, each filled with its colour inside a magenta edge.
inline std::vector<BYTE> StripBytes(std::initializer_list<COLORREF> cells)
{
    const int w = 16 * int(cells.size()), h = 15, stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> out(54 + size_t(stride) * h, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, uint32_t(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    out[26] = 1;
    out[28] = 24;
    std::vector<COLORREF> colours(cells);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x % 16 < 2 || x % 16 > 13 || y < 2 || y > 12;
            const COLORREF c = edge ? RGB(255, 0, 255) : colours[size_t(x / 16)];
            BYTE* p = &out[54 + size_t(h - 1 - y) * stride + size_t(x) * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return out;
}

// Registers the tool bar and its pictures under the id; the bytes live as long as the test
// program.
inline void RegisterTestToolBar(UINT nID, std::initializer_list<WORD> ids, std::initializer_list<COLORREF> cells)
{
    // Held by a list that lives as long as the program, so that nothing is reported leaked.
    static std::list<std::vector<BYTE>> kept;
    const std::vector<BYTE>& bar = kept.emplace_back(ToolBarBytes(ids));
    const std::vector<BYTE>& picture = kept.emplace_back(StripBytes(cells));
    AfxRegisterResourceBytes(AFX_RESOURCE_TOOLBAR, nID, bar.data(), bar.size());
    AfxRegisterResourceBytes(AFX_RESOURCE_BITMAP, nID, picture.data(), picture.size());
}
