/*
 * Gives the care kinds' entry pages their shared steps: the options of a link field, locking a
 * link, a default date and the animal's usual vet.
 */
#include "records/appt/window/CarePages.h"

#include "foundation/DateYMD.h"

#include "records/CareFollowUps.h"

CEntBindingOptions CareLinkBinding(CRefCtrls* pGroup, LPCTSTR pszPreferred, LPCTSTR pszTip)
{
    CRefCtrlsOptions link;
    link.dwStyle = 0x3;
    link.strListIndex = "d-uniq";
    if (pszPreferred)
        link.strPreferredIndex = pszPreferred;
    return {.pszTip = pszTip, .pGroup = pGroup, .link = link};
}

void LockCareLink(CWnd& page, CRefCtrls& group, int nIDC)
{
    group.m_bEnabled = FALSE;
    if (CWnd* p = page.GetDlgItem(nIDC))
        p->EnableWindow(FALSE);
    // Comes after m_bEnabled is cleared, so the link's buttons are updated for the locked state.
    group.UpdateButtonStates();
}

void SetEmptyDateToToday(CEnt* pEnt, EField dateField)
{
    if (pEnt && pEnt->IsFieldEmpty(dateField)) {
        const CDateYMD today = CDateYMD::Today();
        pEnt->SetDateFieldVal(dateField, today.m_year, today.m_month, today.m_day);
    }
}

void TakeUsualVet(CEnt* pEnt, CRefCtrls& vet, int nAnimalIDC, WPARAM wParam, LPARAM lParam)
{
    const int chosen = int(lParam);
    // Acts only on a valid entry chosen in the animal's own control, and never replaces a vet
    // already entered.
    if (int(wParam) != nAnimalIDC || !IsEntryNo(chosen) || IsEntryNo(vet.m_nEntry))
        return;
    const int usual = carefollowup::UsualVetOf(pEnt ? pEnt->GetReg() : nullptr, chosen);
    if (IsEntryNo(usual))
        vet.SetRef(usual);
}
