/*
 * Keeps the row checks and the page's custom-text mask in step. Exchange moves all rows during
 * data exchange, ShowCheck carries one bit to its check, and OnClicked carries one check back to
 * its bit. The mask is held by reference, so Set changes the page's own value at once.
 */
#include "forms/window/AncCustomTextChecks.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

void CAncCustomTextChecks::Set(int i, BOOL on)
{
    if (i < 0 || i >= m_slots)
        return;
    m_mask = on ? (m_mask | (1u << i)) : (m_mask & ~(1u << i));
}

int CAncCustomTextChecks::SlotOfId(UINT id) const
{
    for (int i = 0; i < m_slots; ++i)
        if (UINT(m_checkId(i)) == id)
            return i;
    return -1;
}

void CAncCustomTextChecks::Exchange(CDataExchange* pDX)
{
    for (int i = 0; i < m_slots; ++i) {
        int checked = IsCustom(i) ? 1 : 0;
        DDX_Check(pDX, m_checkId(i), checked);
        if (pDX->m_bSaveAndValidate)
            Set(i, checked != 0);
    }
}

void CAncCustomTextChecks::ShowCheck(CWnd* pPage, int i)
{
    auto* check = pPage ? static_cast<CButton*>(pPage->GetDlgItem(m_checkId(i))) : nullptr;
    if (!check)
        return;
    // A click reported while SetCheck runs finds the flag raised in OnClicked and leaves the mask
    // alone.
    m_bSettingCheck = TRUE;
    check->SetCheck(IsCustom(i) ? BST_CHECKED : BST_UNCHECKED);
    m_bSettingCheck = FALSE;
}

BOOL CAncCustomTextChecks::OnClicked(CWnd* pPage, int i)
{
    if (m_bSettingCheck)
        return FALSE;
    auto* check = pPage ? static_cast<CButton*>(pPage->GetDlgItem(m_checkId(i))) : nullptr;
    const BOOL on = check && check->GetCheck() == BST_CHECKED;
    // A check that already agrees with its bit is no change, so the row's text is not started
    // again.
    if (on == IsCustom(i))
        return FALSE;
    Set(i, on);
    return on;
}
