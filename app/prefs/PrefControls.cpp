/*
 * Moves Preferences values between variables and dialog controls, in the direction that
 * m_bSaveAndValidate gives. The numeric exchange also checks its range on saving, and a failed
 * check stops the whole exchange. The two list exchanges first fill a combo box that is still
 * empty, then select an entry on loading or read the selection on saving.
 */
#include "app/prefs/PrefControls.h"

#include "platform/window/CommonControls.h"
#include "platform/window/Controls.h"

#include "foundation/CurrencyText.h"
#include "foundation/StringUtil.h"

#include <algorithm>

void DDX_PrefInt(CDataExchange* pDX, int nIDC, int& value, int nMin, int nMax, int nIDSpin)
{
    if (nIDSpin && !pDX->m_bSaveAndValidate)
        if (CWnd* spin = pDX->m_pDlgWnd->GetDlgItem(nIDSpin))
            spin->SendMessage(UDM_SETRANGE32, WPARAM(nMin), LPARAM(nMax));
    DDX_Text(pDX, nIDC, value);
    DDV_MinMaxInt(pDX, value, nMin, nMax);
}

void DDX_CheckInverse(CDataExchange* pDX, int nIDC, int& value)
{
    int ticked = value == 0 ? 1 : 0;
    DDX_Check(pDX, nIDC, ticked);
    // Saving yields only 0 or 1, so a value of 5 comes back as 1 if the box stays unticked.
    if (pDX->m_bSaveAndValidate)
        value = ticked ? 0 : 1;
}

void DDX_ComboListValue(CDataExchange* pDX, int nIDC, int& value, int nFirst, LPCTSTR names)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(h));
    if (combo->GetCount() == 0) {
        CStringArray items;
        SplitString(names, items, ',');
        for (int i = 0; i < items.GetSize(); ++i)
            combo->AddString(items[i]);
    }
    // With nFirst 1 the value 3 selects index 2. A value outside the list selects nothing, and
    // saving without a selection keeps the old value.
    int index = value - nFirst;
    if (!pDX->m_bSaveAndValidate) {
        combo->SetCurSel(index >= 0 && index < combo->GetCount() ? index : -1);
        return;
    }
    index = combo->GetCurSel();
    if (index >= 0)
        value = index + nFirst;
}

void DDX_CurrencyFormatCombo(CDataExchange* pDX, int nIDC, CString& format, BOOL bNegative)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(h));
    const LPCTSTR* patterns = nullptr;
    const int n = GetOfferedCurrencyPatterns(bNegative, &patterns);
    // The pattern's number travels as item data, so the choice stays right even if the list sorts
    // its rows.
    if (combo->GetCount() == 0)
        for (int i = 0; i < n; ++i)
            combo->SetItemData(combo->AddString(CurrencyPatternChoiceText(patterns[i])), DWORD_PTR(i));
    if (!pDX->m_bSaveAndValidate) {
        int select = -1;
        for (int i = 0; i < combo->GetCount(); ++i) {
            const int k = int(combo->GetItemData(i));
            if (k >= 0 && k < n && format == patterns[k])
                select = i;
        }
        combo->SetCurSel(select);
        return;
    }
    const int cur = combo->GetCurSel();
    if (cur >= 0) {
        const int k = int(combo->GetItemData(cur));
        if (k >= 0 && k < n)
            format = patterns[k];
    }
}
