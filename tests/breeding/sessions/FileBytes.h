// The bytes of a file as text, for the tests of copies that must match byte for byte.
#pragma once

#include "platform/base/File.h"

#include <string>

inline std::string ReadBytes(const CString& path)
{
    CFile f(path, CFile::modeRead);
    std::string bytes(size_t(f.GetLength()), '\0');
    if (!bytes.empty())
        f.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

inline void WriteBytes(const CString& path, const std::string& bytes)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write(bytes.data(), UINT(bytes.size()));
}
