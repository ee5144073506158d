/*
 * Carries out record commands through the owner's register and that register's document, testing
 * the pointers on the way because an owner may lack either. A link is changed inside a document
 * batch that is undone unless it is ended, while edits of a whole record go through the register's
 * dialog. After a change the commands have the display brought up to date. The subset commands
 * first have the owner fill in a search and an index, and both the enabled test and the tagging
 * depend on that step.
 */
#include "registers/window/EntCmds.h"

#include "platform/window/WinApp.h"

#include "resources/storage/ids/RecordDialogs.h"

#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/window/SelectRefDlg.h"

#include <memory>

namespace {
BOOL IsSampleEnt(const CEnt* pEnt)
{
    // The sample record is recognised by address, so a copy of it would not count.
    return pEnt && pEnt->GetReg() && pEnt->GetReg()->GetSampleEnt() == pEnt;
}

CRegDoc* DocOf(const CEnt* pEnt)
{
    return pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetDoc() : nullptr;
}
}  // namespace

// ---- Link shortcuts --------------------------------------------------------------------------------

CEntRefShortcutCmd::CEntRefShortcutCmd(CEnt* pOwner, UINT nID, int nAction, int nLinkedReg, LPCTSTR pszName,
                                       LPCTSTR pszTitle, const CFieldValArray* pPreset, DWORD dwDialogFlags,
                                       LPCTSTR pszListIndex, LPCTSTR pszPreferredIndex, EField field)
    : CCmd<CEnt>(pOwner, nID), m_nAction(nAction), m_pLinkedReg(nullptr),
      m_strName(ExpandTerms(pszName ? pszName : "")), m_strTitle(ExpandTerms(pszTitle ? pszTitle : "")),
      m_pPreset(pPreset), m_dwDialogFlags(dwDialogFlags), m_strListIndex(pszListIndex ? pszListIndex : ""),
      m_strPreferredIndex(pszPreferredIndex ? pszPreferredIndex : ""), m_field(field)
{
    // GetReg raises the invalid-argument error for a number outside the document.
    if (CRegDoc* pDoc = DocOf(pOwner))
        m_pLinkedReg = pDoc->GetReg(nLinkedReg);
}

BOOL CEntRefShortcutCmd::IsEnabled()
{
    // The linked register is null when the owner had no document at construction; the command then
    // stays disabled.
    if (!CCmd<CEnt>::IsEnabled() || !m_pOwner || !m_pLinkedReg || IsSampleEnt(m_pOwner))
        return FALSE;
    if (m_nAction == actionDetails || m_nAction == actionGoto)
        return !m_pOwner->IsFieldEmpty(m_field);
    return TRUE;
}

// Relies on Execute having checked the owner, its register and the linked register, and uses them
// without a test.
BOOL CEntRefShortcutCmd::SetOrChangeLink()
{
    CReg& owner = *m_pOwner->GetReg();
    CRegDoc* pDoc = owner.GetDoc();
    const int nEntry = m_pOwner->GetEntryNo();
    // Opened before the dialog, so that leaving without End, by Cancel or by an exception, takes
    // back what was done meanwhile.
    CRegDocBatch batch(pDoc);
    CSelectRefDlg dlg(IDD_SELECT_REF, AfxGetMainWnd(), m_pLinkedReg, m_strName, 3, m_pPreset, m_dwDialogFlags,
                      "Click here to select", m_strListIndex, m_strPreferredIndex);
    // The dialog starts on the present link, or on no record when the field is empty.
    dlg.m_nSelected = m_pOwner->GetRefOrDefault(m_field, ENTRY_NONE);
    if (dlg.DoModal() != IDOK)
        return FALSE;  // the batch is undone
    // Declared after the batch, the lock still holds while End runs and is released before the
    // batch object is destroyed.
    CRegDocUpdateLock lock(pDoc);
    owner.StoreEntLink(nEntry, m_field, dlg.m_nSelected);
    batch.End(changes_commit, changes_notrim, changes_tagmanual);
    return TRUE;
}

BOOL CEntRefShortcutCmd::ShowLinkedDetails()
{
    CReg& owner = *m_pOwner->GetReg();
    const CString title = m_strTitle + " of " + owner.GetEntName(m_pOwner->GetEntryNo());
    // A lock that the edit puts here is released when this method returns, so Execute checks the
    // shown record after that.
    std::unique_ptr<CRegDocUpdateLock> lock;
    return m_pLinkedReg->EditEntViaDlg(m_pOwner->GetRefOrDefault(m_field, ENTRY_NONE), FALSE, 0, &lock, title);
}

void CEntRefShortcutCmd::Execute()
{
    if (!m_pOwner || !m_pOwner->GetReg() || !m_pLinkedReg)
        return;
    CReg& owner = *m_pOwner->GetReg();
    // The owner may be replaced by the edit: its number is kept instead.
    const int nEntry = m_pOwner->GetEntryNo();
    switch (m_nAction) {
    case actionSet:
        if (!SetOrChangeLink())
            return;
        break;
    case actionDetails:
        if (!ShowLinkedDetails())
            return;
        break;
    // Any other action value goes to the linked record. Nothing has changed then, so it returns
    // without the check at the end.
    default: {
        const int nLinked = m_pOwner->GetRefOrDefault(m_field, ENTRY_NONE);
        if (CRegDoc* pDoc = owner.GetDoc(); pDoc && m_pLinkedReg->IsEntAllocated(nLinked))
            pDoc->ShowHistoryElt(CRegDocHistoryElt(m_pLinkedReg->GetRegNo(), CString(), nLinked));
        return;
    }
    }
    // Reached only after a link was stored or a details edit succeeded; a cancelled dialog returns
    // earlier.
    owner.CheckChangedEntShown(nEntry);
}

// ---- The record itself -----------------------------------------------------------------------------

void CGotoEntCmd::Execute()
{
    CReg* pReg = m_pOwner ? m_pOwner->GetReg() : nullptr;
    const int nEntry = m_pOwner ? m_pOwner->GetEntryNo() : ENTRY_NONE;
    if (pReg && pReg->GetDoc() && pReg->IsEntAllocated(nEntry))
        pReg->GetDoc()->ShowHistoryElt(CRegDocHistoryElt(pReg->GetRegNo(), CString(), nEntry));
}

void CUpdateEntCmd::Execute()
{
    CReg* pReg = m_pOwner ? m_pOwner->GetReg() : nullptr;
    if (!pReg)
        return;
    std::unique_ptr<CRegDocUpdateLock> lock;
    if (pReg->EditEntViaDlg(m_pOwner->GetEntryNo(), FALSE, 0, &lock) && pReg->GetDoc())
        pReg->GetDoc()->UpdateAllViewsAndHistory();
}

BOOL CTagEntCmd::IsChecked()
{
    CReg* pReg = m_pOwner ? m_pOwner->GetReg() : nullptr;
    if (!pReg || !IsEntryNo(m_pOwner->GetEntryNo()))
        return FALSE;
    // All active tags must be present: with active bits 5, a record with 4 gives 4 and is
    // unchecked, while one with 7 gives 5 and is checked.
    const DWORD active = pReg->m_dwActiveTags;
    return (pReg->GetEntTagBits(m_pOwner->GetEntryNo()) & active) == active;
}

void CTagEntCmd::Execute()
{
    CReg* pReg = m_pOwner ? m_pOwner->GetReg() : nullptr;
    if (!pReg || !IsEntryNo(m_pOwner->GetEntryNo()))
        return;
    // A record that has only some of the active tags counts as unchecked, so the first run
    // completes the set and the next one clears it.
    pReg->UpdateEntTagBits(m_pOwner->GetEntryNo(), pReg->m_dwActiveTags, IsChecked() ? tagop_clear : tagop_set, TRUE);
    if (pReg->GetDoc())
        pReg->GetDoc()->UpdateAllViewsAndHistory();
}

// ---- Related subsets ----------------------------------------------------------------------------------

BOOL CSubsetFromEntCmdBase::HasSubset()
{
    // Cleared on each call, so that a search or index from an earlier call cannot survive when the
    // owner has no such subset.
    m_search.RemoveAll();
    m_pIndex = nullptr;
    if (!m_pOwner || !m_pOwner->GetRelatedSubset(m_nSubset, m_search, m_pIndex, &m_strTitle) || !m_pIndex)
        return FALSE;
    // The first step only yields the subset's search and index; whether records meet it is asked
    // here.
    return CReg::HasRelatedSubset(*m_pOwner, m_nSubset);
}

BOOL CSubsetFromEntCmdBase::IsEnabled()
{
    // HasSubset comes first so that the members are filled even when the base test then says no.
    return HasSubset() && CCmd<CEnt>::IsEnabled();
}

void CSearchSubsetFromEntCmd::Execute()
{
    if (m_pOwner)
        CReg::ShowRelatedSubset(*m_pOwner, m_nSubset);
}

void CTagSubsetFromEntCmd::Execute()
{
    // Called again for its effect on m_search and m_pIndex, as Execute cannot count on an enabled
    // test just before it.
    if (!HasSubset() || !m_pIndex->m_pReg)
        return;
    // The document is taken from the index's register, because the subset's records may belong to
    // another register than the owner.
    if (CRegDoc* pDoc = m_pIndex->m_pReg->GetDoc())
        pDoc->TagMatchingEnts(m_pIndex->m_pReg, m_search, m_pIndex);
}
