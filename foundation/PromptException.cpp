#include "foundation/PromptException.h"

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
    text.Replace("%1", m_strFilePath);
    if (m_nCode >= 0)
        text.AppendFormat(" (%d)", m_nCode);
    return text;
}

void ThrowPromptException(UINT nStringId, int nCode)
{
    throw CPromptException(nStringId, nCode);
}
