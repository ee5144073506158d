// Kept apart from Exceptions.cpp so that only programs that show exceptions need the message
// box.
#include "platform/base/Exceptions.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp);

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    CString text;
    if (!GetErrorMessage(text)) {
        if (nMessageID == 0)
            return 0;
        text.LoadString(nMessageID);
    }
    return AfxMessageBox(text, nType, 0);
}
