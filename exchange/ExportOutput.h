// Where a writer puts its bytes. A writer sees only CExportOutput; CExportBytes keeps them in
// memory (tests, the clipboard), CExportFile writes a new temporary file beside the target and
// renames it over the target only when the writer finished without an error, so that an
// export never leaves a half-written file behind, nor damages the file it replaces.
#pragma once

#include "platform/base/String.h"
#include "platform/base/TempFile.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CImportReport;
class CUnreliableEnts;

class CExportOutput {
public:
    virtual ~CExportOutput() = default;
    virtual void Write(const void* pData, size_t nCount) = 0;
    void WriteText(const CString& text) { Write(text.GetString(), static_cast<size_t>(text.GetLength())); }
};

class CExportBytes : public CExportOutput {
public:
    void Write(const void* pData, size_t nCount) override;
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

class CExportFile : public CExportOutput {
public:
    // Makes the temporary file beside the target. Throws CFileException.
    explicit CExportFile(LPCTSTR pszTarget);
    // Writes into the new file of one target of a set (CSaveFileSet), which the set commits.
    explicit CExportFile(CSaveTempFile& file);
    // Throws CFileException (a full disk, say), here or at Commit, as the bytes are buffered;
    // the target is untouched.
    void Write(const void* pData, size_t nCount) override;
    // Puts the written file in the target's place (a file of its own, not of a set). Throws
    // CFileException; on failure the target is as it was.
    void Commit();
    // Until Commit the target is untouched; a file not committed is deleted with the object.

    // Writes out the buffered bytes (Commit does too); a set of files flushes all before it
    // commits any, so that a full disk leaves every old file. Throws CFileException.
    void Flush();

private:
    void WriteThrough(const BYTE* p, size_t nCount);

    static constexpr size_t kBufferSize = size_t(256) << 10;
    CString m_strTarget;
    std::unique_ptr<CSaveTempFile> m_own;
    CSaveTempFile& m_file;
    std::vector<BYTE> m_buffer;
};

// Runs write() into a new file in the target's place: committed when it ends without an error
// in the report, else the target stays as it was. The program's exceptions (a full disk, the
// user's Cancel) end in the report. TRUE when the file was written.
BOOL RunExportToFile(LPCTSTR pszTarget, CImportReport& report, const std::function<void(CExportOutput&)>& write);

// A warning in the report that names the damaged records the export wrote, whose values may be
// wrong (none: nothing).
void WarnOfUnreliableEnts(const CUnreliableEnts& damaged, CImportReport& report);
