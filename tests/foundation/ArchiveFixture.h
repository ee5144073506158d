// Helpers for tests of stored forms: run code on a storing archive and get the file's bytes,
// or run code on a loading archive over given bytes.
#pragma once

#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include "foundation/PromptException.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace testing_archive {

using Bytes = std::vector<BYTE>;

inline std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

inline Bytes Store(const std::function<void(CArchive&)>& fn)
{
    std::string path = TempPath("fixture-store.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& fn)
{
    std::string path = TempPath("fixture-load.bin");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    fn(ar);
}

// The string id and detail of the load error fn raises; {0, 0} when it raises none.
inline std::pair<UINT, int> PromptError(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (CPromptException& e) {
        return {e.m_nStringId, e.m_nCode};
    }
    return {0, 0};
}

// Builds stored bytes and their checksum the way the archive folds them: multi-byte values
// are stored low byte first and folded high byte first.
class CBytesBuilder {
public:
    Bytes bytes;
    WORD crc = 0;

    CBytesBuilder& Byte(BYTE b)
    {
        bytes.push_back(b);
        Fold(b);
        return *this;
    }
    CBytesBuilder& Word(WORD w)
    {
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
        Fold(BYTE(w >> 8));
        Fold(BYTE(w));
        return *this;
    }
    CBytesBuilder& Dword(DWORD dw)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE(dw >> (8 * i)));
        for (int i = 3; i >= 0; --i)
            Fold(BYTE(dw >> (8 * i)));
        return *this;
    }
    CBytesBuilder& Raw(const Bytes& raw)
    {
        for (BYTE b : raw) {
            bytes.push_back(b);
            Fold(b);
        }
        return *this;
    }
    // Starts a fresh checksum (the bytes so far stay).
    CBytesBuilder& ResetCrc()
    {
        crc = 0;
        return *this;
    }
    // Appends the checksum of what was added since the last reset, unfolded.
    CBytesBuilder& CrcWord(int delta = 0)
    {
        WORD w = WORD(crc + delta);
        bytes.push_back(BYTE(w));
        bytes.push_back(BYTE(w >> 8));
        return *this;
    }

private:
    void Fold(BYTE b) { crc = WORD((crc >> 8) ^ CArchive::CrcTableEntry(BYTE((crc ^ b) & 0xFF))); }
};

}  // namespace testing_archive
