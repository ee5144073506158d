// Loading gene configurations written in a test.
#pragma once

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include <memory>

inline std::unique_ptr<CGenomeSet> LoadGenes(const char* text, CString* error = nullptr)
{
    CString e;
    auto set = LoadGeneConfigurationText(text, e);
    if (error)
        *error = e;
    return set;
}
