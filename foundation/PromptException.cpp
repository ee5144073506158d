/*
 * Raises load errors and builds their text; both head readers run one template that takes the mark
 * and then the version from the archive and throws at the first that does not fit.
 */
#include "foundation/PromptException.h"

#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

#include "foundation/Terms.h"

CString CPromptException::MessageText() const
{
    CString text;
    if (!AfxLoadString(m_nStringId, text))
        text.Format("Corrupt file (error %u)", m_nStringId);
    // Messages that name the program carry its term.
    if (text.Find('~') >= 0)
        text = ExpandTerms(text);
    // Put in after the terms are expanded, so that a '~' in the path itself stays as it is.
    text.Replace("%1", m_strFilePath);
    if (m_nCode >= 0)
        text.AppendFormat(" (%d)", m_nCode);
    return text;
}

void ThrowPromptException(UINT nStringId, int nCode)
{
    throw CPromptException(nStringId, nCode);
}

namespace {
template <typename T> T ReadStoredHead(CArchive& ar, T mark, T nMaxVersion, UINT nExpectedId, UINT nFormatId)
{
    T read = 0;
    ar >> read;
    if (read != mark)
        ThrowPromptException(nExpectedId, 1);
    T version = 0;
    ar >> version;
    // Lower versions pass, 0 included, so the caller has to deal with each version it gets back.
    if (version > nMaxVersion)
        ThrowPromptException(nFormatId, 2);
    return version;
}
}  // namespace

WORD ReadStoredWordHead(CArchive& ar, WORD mark, WORD nMaxVersion, UINT nExpectedId, UINT nFormatId)
{
    return ReadStoredHead(ar, mark, nMaxVersion, nExpectedId, nFormatId);
}

BYTE ReadStoredByteHead(CArchive& ar, BYTE mark, BYTE nMaxVersion, UINT nExpectedId, UINT nFormatId)
{
    return ReadStoredHead(ar, mark, nMaxVersion, nExpectedId, nFormatId);
}
