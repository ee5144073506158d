#include "foundation/PromptException.h"

CString CPromptException::MessageText() const
{
    CString text;
    text.Format("Corrupt file [%u]", m_nStringId);
    if (m_nCode >= 0)
        text.AppendFormat(" (%d)", m_nCode);
    return text;
}

void ThrowPromptException(UINT nStringId, int nCode)
{
    throw CPromptException(nStringId, nCode);
}
