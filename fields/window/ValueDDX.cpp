#include "fields/window/ValueDDX.h"

#include "foundation/CurrencyText.h"
#include "foundation/MsgBox.h"
#include "foundation/TimeOfDay.h"

#include "ui/MyDialog.h"

namespace {
CString EditText(CDataExchange* pDX, int nIDC)
{
    CString text;
    if (HWND h = pDX->PrepareEditCtrl(nIDC))
        CWnd::FromHandle(h)->GetWindowText(text);
    return text;
}

void SetEditText(CDataExchange* pDX, int nIDC, LPCTSTR text)
{
    if (HWND h = pDX->PrepareEditCtrl(nIDC))
        ::SetWindowText(h, text);
}

// A refused entry: the message, then the failed exchange; while the dialog saves without
// validation the value stays as it was instead.
void Refuse(CDataExchange* pDX, const CString& message)
{
    if (!IsValidatingExchange(pDX))
        return;
    WarningMsg(nullptr, 0, "%s", message);
    pDX->Fail();
}
}  // namespace

void DDX_TimeOfDayValue(CDataExchange* pDX, int nIDC, int& nTime, UINT nFlags)
{
    if (!pDX->m_bSaveAndValidate) {
        SetEditText(pDX, nIDC, FormatTimeOfDay(nTime));
        return;
    }
    CString message;
    int nRead = nTime;
    if (CheckTimeOfDayEntry(nRead, EditText(pDX, nIDC), nFlags, message))
        nTime = nRead;
    else
        Refuse(pDX, message);
}

void DDX_CurrencyValue(CDataExchange* pDX, int nIDC, CCurrencyAmount& value, UINT nFlags)
{
    if (pDX->m_bSaveAndValidate) {
        CString message;
        CCurrencyAmount read = value;
        if (!CheckCurrencyEntry(read, EditText(pDX, nIDC), nFlags, message)) {
            Refuse(pDX, message);
            return;
        }
        value = read;
    }
    SetEditText(pDX, nIDC, value.IsSet() ? FormatCurrencyAmount(value, currencyDataEntry) : CString());
}
