#include "ui/WizMenuSheet.h"

#include "platform/window/Dialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CWizMenuPropertyPage, CMyPropertyPage)

void CWizMenuPropertyPage::AddOption(UINT nID, std::vector<CPropertyPage*> pages)
{
    m_options.push_back({nID, std::move(pages), TRUE});
}

void CWizMenuPropertyPage::EnableOption(UINT nID, BOOL bEnable)
{
    for (COption& option : m_options)
        if (option.nID == nID)
            option.bEnabled = bEnable;
    if (m_hWnd)
        ShowOptions();
}

const std::vector<CPropertyPage*>* CWizMenuPropertyPage::GetOptionPages(UINT nID) const
{
    for (const COption& option : m_options)
        if (option.nID == nID && option.bEnabled)
            return &option.pages;
    return nullptr;
}

BOOL CWizMenuPropertyPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    ShowOptions();
    return TRUE;
}

void CWizMenuPropertyPage::ShowOptions()
{
    UINT chosen = 0;
    for (const COption& option : m_options) {
        if (CWnd* pButton = GetDlgItem(int(option.nID)))
            pButton->EnableWindow(option.bEnabled);
        if (option.bEnabled && (chosen == 0 || IsDlgButtonChecked(int(option.nID)) == BST_CHECKED))
            chosen = option.nID;
    }
    for (const COption& option : m_options)
        CheckDlgButton(int(option.nID), option.nID == chosen ? BST_CHECKED : BST_UNCHECKED);
}

void CWizMenuPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_nChosen = 0;
    for (const COption& option : m_options)
        if (option.bEnabled && IsDlgButtonChecked(int(option.nID)) == BST_CHECKED)
            m_nChosen = option.nID;
}

IMPLEMENT_DYNAMIC(CWizMenuSheet, CMyPropertySheet)

CWizMenuSheet::CWizMenuSheet(void* pOwner, LPCTSTR lpszCaption, CWnd* pParent)
    : CMyPropertySheet(pOwner, lpszCaption, pParent)
{
    SetWizardMode();
    m_bFinishIsOK = TRUE;
}

BOOL CWizMenuSheet::OnInitDialog()
{
    const BOOL result = CMyPropertySheet::OnInitDialog();
    m_history.clear();
    m_sequence.clear();
    if (CPropertyPage* pPage = GetActivePage())
        Show(pPage);
    return result;
}

BOOL CWizMenuSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (HIWORD(wParam) == BN_CLICKED && (!from || ::GetParent(from) == m_hWnd)) {
        if (LOWORD(wParam) == ID_WIZNEXT) {
            Next();
            return TRUE;
        }
        if (LOWORD(wParam) == ID_WIZBACK) {
            Back();
            return TRUE;
        }
    }
    return CMyPropertySheet::OnCommand(wParam, lParam);
}

void CWizMenuSheet::Next()
{
    CPropertyPage* pPage = GetActivePage();
    if (!pPage || !pPage->OnKillActive())
        return;
    CPropertyPage* pNext = nullptr;
    if (auto* pMenu = dynamic_cast<CWizMenuPropertyPage*>(pPage)) {
        const std::vector<CPropertyPage*>* pPages = pMenu->GetOptionPages(pMenu->GetChosenOption());
        if (!pPages || pPages->empty())
            return;
        m_pLastMenu = pMenu;
        m_nLastOption = pMenu->GetChosenOption();
        m_sequence = *pPages;
        pNext = m_sequence.front();
    } else {
        const auto it = std::find(m_sequence.begin(), m_sequence.end(), pPage);
        if (it == m_sequence.end() || it + 1 == m_sequence.end())
            return;
        pNext = *(it + 1);
    }
    m_history.push_back(pPage);
    Show(pNext);
}

void CWizMenuSheet::Back()
{
    if (m_history.empty())
        return;
    CPropertyPage* pPrevious = m_history.back();
    m_history.pop_back();
    Show(pPrevious);
}

void CWizMenuSheet::Show(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage != GetActiveIndex() && !ActivatePage(nPage))
        return;
    DWORD buttons = m_history.empty() ? 0 : PSWIZB_BACK;
    const bool bMenu = dynamic_cast<CWizMenuPropertyPage*>(pPage) != nullptr;
    if (!bMenu && !m_sequence.empty() && m_sequence.back() == pPage)
        buttons |= PSWIZB_FINISH;
    else
        buttons |= PSWIZB_NEXT;
    SetWizardButtons(buttons);
    OnPageShown(pPage);
}
