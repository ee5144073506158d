// A database document of two registers of the tests' record kind (the first is the one its
// link field points at), with records of every value kind, links, indexes, tags, saved
// searches, settings and configurable objects.
#pragma once

#include "platform/base/File.h"
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

class CTestRegDoc : public CRegDoc {
public:
    CTestRegDoc()
    {
        for (int i = 0; i < 2; ++i) {
            auto* pReg = new CReg;
            pReg->Init(this, &GetTestKindConfig());
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
    }
    CReg& Reg(int n) const { return *GetReg(n); }
    // The open as the program's own document makes it: the file read into a document of its
    // own, whose database then becomes this one's.
    BOOL OpenReadElsewhere(LPCTSTR pszPath)
    {
        CTestRegDoc read;
        read.SetImportSource();
        {
            COpeningScope reading(read, pszPath);
            if (!read.ReadDatabaseFile(pszPath))
                return FALSE;
        }
        COpeningScope opening(*this, pszPath);
        DeleteContents();
        SwapDatabase(read);
        return FinishOpening(pszPath, TRUE);
    }
};

// Adds a record with every kind of value; the parent links to a record of register 0.
inline int AddTestRecord(CReg& reg, int i, int parent = ENTRY_NONE)
{
    CEnt* e = reg.NewEnt();
    CString name;
    name.Format("Cavy %d of the Highfield line", i);
    e->SetTextFieldVal(TK_NAME, name);
    if (i % 3 == 0)
        e->SetTextFieldVal(TK_NOTES, "Calm\nLikes hay");
    e->SetBOOLFieldVal(TK_FLAG, i % 2);
    e->SetDateFieldVal(TK_DATE, 2000 + i % 20, 1 + i % 12, 1 + i % 28);
    e->SetTimeOfDayFieldVal(TK_TIME, (i * 7) % 1440);
    e->SetCurrencyFieldVal(TK_AMOUNT, static_cast<DWORD>(100 + i), 1);
    e->SetIntFieldVal(TK_COUNT, i * 3);
    if (parent != ENTRY_NONE)
        e->SetRefFieldVal(TK_PARENT, parent);
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    if (parent != ENTRY_NONE)
        reg.GetEnt(n)->NotifyLinkedRecords(1);
    return n;
}

inline std::vector<BYTE> ReadFileBytes(const CString& path)
{
    std::vector<BYTE> bytes;
    CFile f;
    if (!f.Open(path, CFile::modeRead))
        return bytes;
    bytes.resize(static_cast<size_t>(f.GetLength()));
    if (!bytes.empty())
        f.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline void WriteFileBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    if (!bytes.empty())
        f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    f.Close();
}

// Changes the stored checksum of the register's first cluster in the bytes of the file it was
// saved to: each of its records still reads as it was written, and none of them can be vouched
// for. FALSE when the cluster's bytes are not found.
inline bool DamageFirstClusterChecksum(CRegDoc& doc, int nRegNo, std::vector<BYTE>& bytes)
{
    const CCluster* pCluster = doc.GetReg(nRegNo)->GetCluster(0);
    if (!pCluster)
        return false;
    const BYTE* p = pCluster->GetData().GetData();
    const std::vector<BYTE> data(p, p + pCluster->GetData().GetSize());
    const auto at = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
    if (at == bytes.end() || size_t(at - bytes.begin()) + data.size() >= bytes.size())
        return false;
    bytes[size_t(at - bytes.begin()) + data.size()] ^= 0x01;
    return true;
}

// Saves the document to the sound copy's path, no question asked, and writes at the damaged
// copy's path the same bytes with the register's first cluster damaged
// (DamageFirstClusterChecksum). FALSE when either could not be made.
inline bool SaveSoundAndDamagedCopies(CRegDoc& doc, int nRegNo, const CString& sound, const CString& damaged)
{
    {
        CMessageBoxScript quiet;
        if (!doc.OnSaveDocument(sound))
            return false;
    }
    std::vector<BYTE> bytes = ReadFileBytes(sound);
    if (!DamageFirstClusterChecksum(doc, nRegNo, bytes))
        return false;
    WriteFileBytes(damaged, bytes);
    return true;
}

// A folder of that name in the test's temporary folder, made when missing.
inline CString TempFolder(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    CString path;
    path.Format("%s/%s", dir ? dir : "/tmp", name);
    mkdir(path, 0700);
    return path;
}

inline std::vector<CString> FilesIn(const CString& folder)
{
    std::vector<CString> names;
    if (DIR* d = opendir(folder)) {
        while (dirent* e = readdir(d))
            if (CString(e->d_name) != "." && CString(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// The file's 16-bit checksum, computed as the page on the file describes it: one step per
// byte, WORDs and DWORDs folded most significant byte first.
inline WORD ChecksumTableEntry(BYTE i)
{
    WORD t = 0;
    for (int k = 0; k < 8; ++k)
        if (i & (1 << k))
            t ^= static_cast<WORD>((0x1189 << k) | (0x1189 >> (16 - k)));
    return t;
}
inline WORD FoldBytes(WORD c, const BYTE* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        c = static_cast<WORD>((c >> 8) ^ ChecksumTableEntry(static_cast<BYTE>((c ^ p[i]) & 0xFF)));
    return c;
}
inline WORD FoldDword(WORD c, DWORD v)
{
    const BYTE msbFirst[4] = {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)};
    return FoldBytes(c, msbFirst, 4);
}
inline DWORD ReadLE32At(const std::vector<BYTE>& b, size_t at)
{
    return DWORD(b[at]) | DWORD(b[at + 1]) << 8 | DWORD(b[at + 2]) << 16 | DWORD(b[at + 3]) << 24;
}
inline void WriteLE16At(std::vector<BYTE>& b, size_t at, WORD v)
{
    b[at] = BYTE(v);
    b[at + 1] = BYTE(v >> 8);
}
