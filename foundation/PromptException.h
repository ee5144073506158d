// The program's load error: a "Corrupt file (...)" message of the string table and a detail
// code that tells which check failed. The document shows the message with the file's path.
#pragma once

#include "platform/base/Exceptions.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CPromptException : public CException {
public:
    CPromptException(UINT nStringId, int nCode) : m_nStringId(nStringId), m_nCode(nCode) {}

    UINT m_nStringId;       // one of the "Corrupt file" family, 8000 to 8125
    int m_nCode;            // the location of the failed check; -1 for none
    CString m_strFilePath;  // put in place of "%1" in the message, when set

protected:
    // The string-table text, "%1" replaced by the path, then " (" code ")".
    CString MessageText() const override;
};

[[noreturn]] void ThrowPromptException(UINT nStringId, int nCode);

class CArchive;

// The head of a stored structure, its mark and then its version, as a WORD each or a BYTE each:
// a mark other than `mark` is nExpectedId (code 1), a version above nMaxVersion nFormatId (code
// 2). Gives the version.
WORD ReadStoredWordHead(CArchive& ar, WORD mark, WORD nMaxVersion, UINT nExpectedId, UINT nFormatId);
BYTE ReadStoredByteHead(CArchive& ar, BYTE mark, BYTE nMaxVersion, UINT nExpectedId, UINT nFormatId);
