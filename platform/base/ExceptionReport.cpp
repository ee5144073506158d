// Kept apart from Exceptions.cpp so that only programs that show exceptions need the message
// box and the string table.
#include "platform/base/Exceptions.h"
#include "platform/base/MessageBox.h"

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
