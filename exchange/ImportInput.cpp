/*
 * Reads an import from one block of memory, either handed in or loaded whole from a file, through
 * a cursor that moves forward with each read. Binary reads go through Take, which checks the bytes
 * left before it moves the cursor; ReadLine scans for line ends itself and counts the lines. When
 * a read fails its check, Fail throws an exception that carries the current place.
 */
#include "exchange/ImportInput.h"

#include "platform/base/File.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

CString CImportPlace::Format() const
{
    CString text = m_strSource;
    auto add = [&text](LPCTSTR label, LONGLONG n) {
        CString part;
        part.Format("%s %lld", label, static_cast<long long>(n));
        if (!text.IsEmpty())
            text += ", ";
        text += part;
    };
    if (m_nLine > 0)
        add("line", m_nLine);
    if (m_nRecord > 0)
        add("record", m_nRecord);
    if (m_nLine <= 0 && m_nOffset >= 0)
        add("byte", m_nOffset);
    return text;
}

CString CImportException::MessageText() const
{
    const CString place = m_place.Format();
    CString text;
    if (place.IsEmpty())
        text.Format("Corrupt file (%s)", m_strReason);
    else
        text.Format("%s: Corrupt file (%s)", place, m_strReason);
    return text;
}

// The bytes are not copied, so they must outlive the reader's use of them. A null pointer counts
// as empty input whatever the size.
CImportInput::CImportInput(const BYTE* pData, size_t nSize, LPCTSTR pszName)
    : m_pData(pData), m_nSize(pData ? nSize : 0), m_strName(pszName)
{}

void CImportInput::LoadFile(LPCTSTR pszPath, ULONGLONG nMaxSize)
{
    CFile file(pszPath, CFile::modeRead | CFile::shareDenyWrite);
    const ULONGLONG nLength = file.GetLength();
    m_strName = file.GetFileName();
    if (nLength > nMaxSize || nLength > SIZE_MAX) {
        CImportPlace place;
        place.m_strSource = m_strName;
        throw CImportException("the file is larger than any file of its kind", place);
    }
    m_owned.assign(static_cast<size_t>(nLength), 0);
    size_t nDone = 0;
    while (nDone < m_owned.size()) {
        const size_t nChunk = std::min<size_t>(m_owned.size() - nDone, 1u << 30);
        const UINT nRead = file.Read(m_owned.data() + nDone, static_cast<UINT>(nChunk));
        if (nRead == 0)
            break;  // the file shrank while it was read: take what is there
        nDone += nRead;
    }
    m_owned.resize(nDone);
    m_pData = m_owned.data();
    m_nSize = m_owned.size();
    m_nOffset = 0;
    m_nLine = 0;
}

void CImportInput::Seek(size_t nOffset)
{
    if (nOffset > m_nSize)
        Fail("a position beyond the end of the file");
    m_nOffset = nOffset;
}

void CImportInput::Read(void* pBuffer, size_t nCount)
{
    const BYTE* p = Take(nCount);
    if (nCount > 0)
        std::memcpy(pBuffer, p, nCount);
}

BYTE CImportInput::ReadByte()
{
    return *Take(1);
}

WORD CImportInput::ReadWord()
{
    const BYTE* p = Take(2);
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD CImportInput::ReadDWord()
{
    const BYTE* p = Take(4);
    // Lowest byte first; each is widened to DWORD before its shift, as a top byte of 0x80 or more
    // would overflow an int.
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

const BYTE* CImportInput::Take(size_t nCount)
{
    // Compared with the bytes left rather than added to the offset, where a huge count could wrap
    // round.
    if (nCount > GetRemaining())
        Fail("unexpected end of file");
    const BYTE* p = m_pData + m_nOffset;
    m_nOffset += nCount;
    return p;
}

void CImportInput::CheckCount(ULONGLONG nCount, size_t nItemBytes)
{
    // Divided rather than multiplied, so that a huge count cannot overflow past the check.
    const size_t nItem = nItemBytes > 0 ? nItemBytes : 1;
    // With 100 bytes left and 8-byte items, 100 / 8 = 12: a count of 12 passes and 13 fails.
    if (nCount > GetRemaining() / nItem)
        Fail("a count larger than the rest of the file can hold");
}

BOOL CImportInput::ReadLine(CString& line)
{
    const char* pLine = nullptr;
    size_t n = 0;
    if (!ReadLine(pLine, n)) {
        line.Empty();
        return FALSE;
    }
    line = CString(pLine, static_cast<int>(n));
    return TRUE;
}

BOOL CImportInput::ReadLine(const char*& pLine, size_t& nLength)
{
    if (IsAtEnd())
        return FALSE;
    const BYTE* pStart = m_pData + m_nOffset;
    const size_t nRemaining = GetRemaining();
    size_t n = 0;
    while (n < nRemaining && pStart[n] != '\n' && pStart[n] != '\r')
        ++n;
    // Counted before the length check, so that the error names the overlong line itself.
    ++m_nLine;
    if (n > nMaxLineLength)
        Fail("a line longer than any line of its kind");
    pLine = reinterpret_cast<const char*>(pStart);
    nLength = n;
    size_t nNext = m_nOffset + n;  // at the line's end, or at the end of the input
    // Takes CR, LF or CR LF as one line end: in "A\r\nB" n is 1 and the next read starts at offset
    // 3. A last line without an end is returned too.
    if (nNext < m_nSize) {
        const BYTE end = m_pData[nNext++];
        if (end == '\r' && nNext < m_nSize && m_pData[nNext] == '\n')
            ++nNext;
    }
    m_nOffset = nNext;
    return TRUE;
}

CImportPlace CImportInput::GetPlace() const
{
    CImportPlace place;
    place.m_strSource = m_strName;
    place.m_nLine = m_nLine;
    if (m_nLine == 0)
        place.m_nOffset = static_cast<LONGLONG>(m_nOffset);
    return place;
}

void CImportInput::Fail(const CString& strReason) const
{
    throw CImportException(strReason, GetPlace());
}
