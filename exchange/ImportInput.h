// The bytes of a file being imported, read from the front. Every read is checked against what
// remains, so that a reader never reads past the end and never takes memory for a count that
// the bytes cannot hold; damage ends in a CImportException with the program's own message and
// the place where it was found (the input's name, and the line or byte offset).
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <vector>

// Where in an input a message belongs: its name, and a line (text formats), a record number
// or a byte offset (binary formats). Zero or negative parts are not shown.
struct CImportPlace {
    CString m_strSource;
    int m_nLine = 0;
    int m_nRecord = 0;
    LONGLONG m_nOffset = -1;

    // "name, line 3", "name, record 2", "name, byte 64"; empty parts left out.
    CString Format() const;
};

// Damage in an input: "Corrupt file (reason)" and its place.
class CImportException : public CException {
public:
    CImportException(const CString& strReason, const CImportPlace& place) : m_strReason(strReason), m_place(place) {}

    CString m_strReason;
    CImportPlace m_place;

protected:
    // "name, line 3: Corrupt file (reason)".
    CString MessageText() const override;
};

class CImportInput {
public:
    // The largest file LoadFile reads unless told otherwise.
    static constexpr ULONGLONG nDefaultMaxFileSize = 256ull << 20;
    // The longest line ReadLine gives; a longer one is damage, not data.
    static constexpr size_t nMaxLineLength = 1 << 20;

    // Over bytes that the caller keeps alive while the input is read.
    CImportInput(const BYTE* pData, size_t nSize, LPCTSTR pszName);
    // Empty until LoadFile.
    CImportInput() = default;
    CImportInput(const CImportInput&) = delete;
    CImportInput& operator=(const CImportInput&) = delete;

    // Reads the whole file into the input (it is named by the file's name). Throws
    // CFileException when it cannot be read, CImportException when it is larger than nMaxSize.
    void LoadFile(LPCTSTR pszPath, ULONGLONG nMaxSize = nDefaultMaxFileSize);

    const CString& GetName() const { return m_strName; }
    size_t GetSize() const { return m_nSize; }
    size_t GetOffset() const { return m_nOffset; }
    size_t GetRemaining() const { return m_nSize - m_nOffset; }
    BOOL IsAtEnd() const { return m_nOffset >= m_nSize; }
    // Moves to an offset within the bytes (the end included); beyond it is damage.
    void Seek(size_t nOffset);

    // ---- Binary reads (little-endian) ------------------------------------------------------
    void Read(void* pBuffer, size_t nCount);
    BYTE ReadByte();
    WORD ReadWord();
    DWORD ReadDWord();
    // The next nCount bytes in place (valid while the input lives), then past them.
    const BYTE* Take(size_t nCount);
    // Damage unless nCount items of at least nItemBytes each fit in what remains; call it
    // before taking memory for a count read from the input.
    void CheckCount(ULONGLONG nCount, size_t nItemBytes);

    // ---- Text reads --------------------------------------------------------------------------
    // The next line without its end ("\n", "\r\n" or a lone "\r"); FALSE at the end of the
    // input. The line's number is then GetLine().
    BOOL ReadLine(CString& line);
    // The same without a copy: the line's bytes in place (valid while the input lives).
    BOOL ReadLine(const char*& pLine, size_t& nLength);
    // The number of the line ReadLine gave last (from 1); 0 before the first.
    int GetLine() const { return m_nLine; }

    // ---- Messages ---------------------------------------------------------------------------
    // Where the input is: the line last read, else the byte offset.
    CImportPlace GetPlace() const;
    // Throws the damage found here.
    [[noreturn]] void Fail(const CString& strReason) const;

private:
    std::vector<BYTE> m_owned;  // the bytes of a loaded file
    const BYTE* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nOffset = 0;
    int m_nLine = 0;
    CString m_strName;
};
