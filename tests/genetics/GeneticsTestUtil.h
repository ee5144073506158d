// Loading gene configurations written in a test, and reading and writing the files a test
// works with.
#pragma once

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include <fstream>
#include <memory>
#include <sstream>

inline std::unique_ptr<CGenomeSet> LoadGenes(const char* text, CString* error = nullptr)
{
    CString e;
    auto set = LoadGeneConfigurationText(text, e);
    if (error)
        *error = e;
    return set;
}

inline CString ReadAll(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return CString(s.str().c_str(), static_cast<int>(s.str().size()));
}

inline void WriteAll(const CString& path, const char* text)
{
    std::ofstream(path.GetString(), std::ios::binary) << text;
}
