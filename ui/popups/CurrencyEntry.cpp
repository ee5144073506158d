#include "ui/popups/CurrencyEntry.h"

#include "platform/window/Controls.h"

#include "foundation/MsgBox.h"
#include "foundation/TimeOfDay.h"

#include "ui/MyDialog.h"

void DDX_Currency(CDataExchange* pDX, int nIDC, CCurrencyAmount& value, UINT nFlags)
{
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    if (!hEdit)
        return;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        CWnd::FromHandle(hEdit)->GetWindowText(text);
        // A partial exchange without validation keeps what it can read.
        const UINT flags = IsValidatingExchange(pDX) ? nFlags : (nFlags | currencyNoCheck);
        CString message;
        if (!CheckCurrencyEntry(value, text, flags, message)) {
            WarningMsg(nullptr, 0, "%s", message);
            pDX->Fail();
        }
    }
    ::SetWindowText(hEdit, FormatCurrencyAmount(value, currencyDataEntry));
}

void FillCurrencyFormatCombo(CDataExchange* pDX, int nIDC, CString& pattern, const LPCTSTR* patterns, int count)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h || !patterns || count <= 0)
        return;
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(h));
    if (combo->GetCount() == 0)
        for (int i = 0; i < count; ++i)
            combo->AddString(CurrencyPatternChoiceText(patterns[i]));
    if (pDX->m_bSaveAndValidate) {
        const int sel = combo->GetCurSel();
        // Loading always selects a line; without one the pattern stays as it was.
        if (sel >= 0 && sel < count)
            pattern = patterns[sel];
        return;
    }
    int select = 0;
    for (int i = 0; i < count; ++i)
        if (pattern == patterns[i]) {
            select = i;
            break;
        }
    combo->SetCurSel(select);
}

void DDX_TimeOfDay(CDataExchange* pDX, int nIDC, int& nTime, UINT nFlags)
{
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    if (!hEdit)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hEdit, FormatTimeOfDay(nTime, FALSE));
        return;
    }
    CString text;
    CWnd::FromHandle(hEdit)->GetWindowText(text);
    const UINT flags = IsValidatingExchange(pDX) ? nFlags : (nFlags | timeOfDayNoCheck);
    CString message;
    if (!CheckTimeOfDayEntry(nTime, text, flags, message)) {
        WarningMsg(nullptr, 0, "%s", message);
        pDX->Fail();
    }
    if (nTime < 0)
        ::SetWindowText(hEdit, "");
}
