/*
 * Turns a record's before-image into one flat run of bytes at the end of a temporary file, and
 * back again. Append gives the offset at which the image starts, and Read needs just that offset,
 * so the caller has to keep it. Both work on one CTempFile, which exists from the first Append
 * until Close; after Close the offsets given out before mean nothing. Append and Read catch file
 * exceptions and turn them into FALSE with an error text or the part that failed.
 */
#include "registers/PageFile.h"

#include "platform/base/Exceptions.h"

#include "foundation/TempFile.h"

#include <cstring>

namespace {
// Shifts fix the byte order on any machine: 0x01020304 is stored as 04 03 02 01.
void PutDWord(BYTE* p, DWORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}

// Each byte is widened to DWORD before its shift; as a plain BYTE it would become an int, and a
// top byte of 0x80 or more would run into the sign bit.
DWORD GetDWord(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

CString DescribeFileError(const CException& e, LPCTSTR pszWhat)
{
    return pszWhat + FileErrorReason(e);
}
}  // namespace

CPageFile::CPageFile() = default;

CPageFile::~CPageFile()
{
    Close();
}

// Leaves the object as new: the next Append makes another file, whose positions start at 0 again.
void CPageFile::Close()
{
    if (m_pFile) {
        m_pFile->Delete();
        m_pFile.reset();
    }
}

CString CPageFile::GetFilePath() const
{
    return m_pFile ? m_pFile->GetFilePath() : CString();
}

ULONGLONG CPageFile::GetLength() const
{
    return m_pFile ? m_pFile->GetFile().GetLength() : 0;
}

BOOL CPageFile::Append(const CPagedEnt& ent, DWORD& dwPos, CString& strError)
{
    strError.Empty();
    dwPos = 0;
    if (!m_pFile) {
        try {
            m_pFile = std::make_unique<CTempFile>("tmp");
        } catch (const CException& e) {
            m_pFile.reset();
            strError = DescribeFileError(e, "paging error[0]");
            return FALSE;
        }
    }
    CFile& file = m_pFile->GetFile();
    ULONGLONG start = 0;
    try {
        start = file.SeekToEnd();
    } catch (const CException& e) {
        strError = DescribeFileError(e, "paging error[1]");
        return FALSE;
    }
    // The end of the image has to fit as well as its start: at start 0xFFFFFFF0 even a bare header
    // of 20 bytes is refused.
    const ULONGLONG total = HEADER_SIZE + ent.backLinks.size() + ent.packed.size();
    // Positions are 32-bit; a file that would grow beyond them counts as full.
    if (start + total > 0xFFFFFFFFull) {
        strError = "paging error[1]";
        return FALSE;
    }
    // The image is written with one call: a batch that pages out many records makes as few
    // calls to the system as it can.
    std::vector<BYTE> image(static_cast<size_t>(total));
    // With 8 back-link bytes and 100 packed bytes the image has 128 bytes: the header at 0, the
    // back-links at 20, the packed bytes at 28.
    BYTE* header = image.data();
    PutDWord(header, static_cast<DWORD>(ent.nEntry));
    PutDWord(header + 4, static_cast<DWORD>(ent.nBackLinkCount));
    PutDWord(header + 8, static_cast<DWORD>(ent.backLinks.size()));
    PutDWord(header + 12, static_cast<DWORD>(ent.packed.size()));
    PutDWord(header + 16, ent.dwFlags);
    // An empty vector may give a null data pointer, which memcpy must not be handed even for no
    // bytes.
    if (!ent.backLinks.empty())
        std::memcpy(header + HEADER_SIZE, ent.backLinks.data(), ent.backLinks.size());
    if (!ent.packed.empty())
        std::memcpy(header + HEADER_SIZE + ent.backLinks.size(), ent.packed.data(), ent.packed.size());
    try {
        file.Write(image.data(), static_cast<UINT>(image.size()));
    } catch (const CException& e) {
        strError = DescribeFileError(e, "paging error[2]");
        // Drop the partial image so that the file ends with a whole one again.
        try {
            file.SetLength(start);
        } catch (const CException&) {}
        return FALSE;
    }
    dwPos = static_cast<DWORD>(start);
    return TRUE;
}

BOOL CPageFile::Read(DWORD dwPos, CPagedEnt& ent, EPart& failedPart)
{
    // The part is set before it is tried, so that an early return or an exception leaves the right
    // one behind.
    failedPart = partHeader;
    if (!m_pFile)
        return FALSE;
    try {
        CFile& file = m_pFile->GetFile();
        const ULONGLONG length = file.GetLength();
        // Widened to 64 bits first, since a position near the top of the DWORD range would wrap
        // round and pass the test.
        if (ULONGLONG(dwPos) + HEADER_SIZE > length)
            return FALSE;
        file.Seek(dwPos, CFile::begin);
        BYTE header[HEADER_SIZE];
        if (file.Read(header, HEADER_SIZE) != HEADER_SIZE)
            return FALSE;
        const DWORD b = GetDWord(header + 8);
        const DWORD p = GetDWord(header + 12);
        ULONGLONG remaining = length - dwPos - HEADER_SIZE;
        failedPart = partBackLinks;
        if (b > remaining || (b % 4) != 0)
            return FALSE;
        // From here on ent is overwritten, so after a FALSE it can hold a mixture of old and new
        // contents.
        ent.nEntry = static_cast<int>(GetDWord(header));
        ent.nBackLinkCount = static_cast<int>(GetDWord(header + 4));
        ent.dwFlags = GetDWord(header + 16);
        ent.backLinks.assign(b, 0);
        if (b > 0 && file.Read(ent.backLinks.data(), b) != b)
            return FALSE;
        remaining -= b;
        failedPart = partPacked;
        if (p > remaining)
            return FALSE;
        ent.packed.assign(p, 0);
        if (p > 0 && file.Read(ent.packed.data(), p) != p)
            return FALSE;
    } catch (const CException&) {
        return FALSE;
    }
    failedPart = partNone;
    return TRUE;
}
