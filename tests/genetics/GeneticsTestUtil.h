// Loading gene configurations written in a test.
#pragma once

#include "genetics/Genome.h"

#include <memory>

// Loads the text (lines split at "\n", numbered from 1) without the user's extension file.
inline std::unique_ptr<CGenomeSet> LoadGenes(const char* text, CString* error = nullptr)
{
    CStringArray lines;
    CArray<int, int> numbers;
    CString all(text);
    int start = 0;
    for (int i = 0; i <= all.GetLength(); ++i) {
        if (i == all.GetLength() || all[i] == '\n') {
            CString line = all.Mid(start, i - start);
            line.Trim();
            lines.Add(line);
            numbers.Add(static_cast<int>(lines.GetSize()));
            start = i + 1;
        }
    }
    auto set = std::make_unique<CGenomeSet>();
    const CString e = set->Load(lines, numbers, FALSE);
    if (error)
        *error = e;
    if (!e.IsEmpty())
        set.reset();
    return set;
}
