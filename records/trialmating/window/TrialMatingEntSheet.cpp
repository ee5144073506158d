/*
 * Builds the window for a trial mating and registers the factory that opens it. The sheet passes
 * the flags for fixed parents to its General page, which applies them when its dialog is set up.
 */
#include "records/trialmating/window/TrialMatingEntSheet.h"

#include "registers/window/EntDlgRunner.h"

#include "records/animal/window/AnimalEntSheet.h"
#include "records/trialmating/TrialMatingEnt.h"

CTrialMatingEntGeneralPage::CTrialMatingEntGeneralPage(CEnt* pEnt)
    : CPvDocEntPage(pEnt, IDD_TRIALMATING_GENERAL_PAGE, UINT(0))
{
    // The bindings keep the addresses of the page's own members, so the page must stay where it is
    // while they are in use.
    BindFields({
        {IDC_TRIALMATING_FATHER, tm_refanimal_father, entRef, ParentLinkBinding(&m_father, TRUE)},
        {IDC_TRIALMATING_MOTHER, tm_refanimal_mother, entRef, ParentLinkBinding(&m_mother, FALSE)},
    });
}

BOOL CTrialMatingEntGeneralPage::OnInitDialog()
{
    // The base class sets up the dialog first; the parents' controls are fixed after that.
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    FixParentLinks(m_father, m_mother, (m_dwLockFlags & tmwf_father_fixed) != 0,
                   (m_dwLockFlags & tmwf_mother_fixed) != 0);
    return bResult;
}

CTrialMatingEntSheet::CTrialMatingEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt), m_notes(pEnt), m_userFields(pEnt),
      m_admin(pEnt)
{
    // Keeps the two bits this page knows: flags of 0x7 become 0x3. It has to be set before the
    // page's dialog opens, because OnInitDialog reads it.
    m_general.m_dwLockFlags = dwFlags & (tmwf_father_fixed | tmwf_mother_fixed);
    AddPage(&m_general);
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

void RegisterTrialMatingEntDlgs()
{
    RegisterEntDlgFactory(
        &GetTrialMatingEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
            // The runner takes ownership of the new sheet, and the caller that of the runner.
            return std::make_unique<CEntDlgRunnerOf<CTrialMatingEntSheet>>(std::make_unique<CTrialMatingEntSheet>(
                request.pEnt, request.bNew, request.dwFlags, request.strCaption, request.pParent));
        });
}
