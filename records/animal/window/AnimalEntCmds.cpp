#include "records/animal/window/AnimalEntCmds.h"

#include "resources/animal/ids/AnimalCommands.h"

#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"

CAnimalCmdHooks& CAnimalCmdHooks::Get()
{
    static CAnimalCmdHooks hooks;
    return hooks;
}

namespace {
CReg* RegisterAt(CAnimalEnt& ent, int nRegister)
{
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    return pDoc && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}
}  // namespace

// ---- Subsets -----------------------------------------------------------------------------------------

CAnimalSubsetCmd::CAnimalSubsetCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID)
{
    m_nSubset = FindSubsetCommand(nID, &m_bTag);
}

BOOL CAnimalSubsetCmd::IsEnabled()
{
    return CCmdBase::IsEnabled() && m_pOwner && m_nSubset >= 0 && HasRelatedRecords(*m_pOwner, m_nSubset);
}

void CAnimalSubsetCmd::Execute()
{
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    if (!m_pOwner->GetRelatedSubset(m_nSubset, search, pIndex, &title) || !pIndex || !pIndex->m_pReg)
        return;
    CReg& target = *pIndex->m_pReg;
    CRegDoc* pDoc = target.GetDoc();
    if (!pDoc)
        return;
    if (m_bTag) {
        pDoc->TagMatchingEnts(&target, search, pIndex);
        return;
    }
    CRegIndex* pSubset = target.FindIndex("subset");
    if (!pSubset)
        return;
    // The search results keep the order of the index the subset runs over, with the subset's
    // own columns besides the register's.
    CEntCompareData order;
    order.CopyFrom(pIndex->m_compareData);
    CRegIndexColItemArray extra, columns;
    m_pOwner->GetSubsetColumns(extra, m_nSubset);
    pSubset->SetSortAndSearch(&order, &search, pIndex);
    target.MakeDisplayColumns(&order, &search, pSubset, &extra, FALSE, columns);
    pSubset->SetColumns(columns);
    pSubset->m_strDescription = "Search Results - " + ExpandTerms(title);
    pDoc->RemoveSubsetHistory(target.GetRegNo());
    pDoc->ShowHistoryElt(CRegDocHistoryElt(target.GetRegNo(), pSubset->GetName(), ENTRY_NONE));
    pDoc->UpdateAllViewsAndHistory();
}

// ---- Shortcuts -----------------------------------------------------------------------------------------

CAnimalEntRefShortcutCmd::CAnimalEntRefShortcutCmd(CAnimalEnt* pEnt, UINT nID)
    : CCmd<CAnimalEnt>(pEnt, nID), m_pShortcut(FindRefShortcut(nID))
{}

BOOL CAnimalEntRefShortcutCmd::IsEnabled()
{
    if (!CCmdBase::IsEnabled() || !m_pOwner || !m_pShortcut || !RegisterAt(*m_pOwner, m_pShortcut->nRegister) ||
        !IsRefShortcutEnabled(*m_pOwner, *m_pShortcut))
        return FALSE;
    switch (m_pShortcut->nMode) {
    case rsm_set:
        return CAnimalCmdHooks::Get().pickRecord != nullptr;
    case rsm_details:
        return CReg::SheetRunner() != nullptr;
    default:
        return TRUE;
    }
}

void CAnimalEntRefShortcutCmd::Execute()
{
    const SRefShortcut& shortcut = *m_pShortcut;
    CReg& animals = *m_pOwner->GetReg();
    CReg& target = *RegisterAt(*m_pOwner, shortcut.nRegister);
    CRegDoc* pDoc = animals.GetDoc();
    // Read before anything changes: storing the animal replaces the record this command holds.
    const int entry = m_pOwner->GetEntryNo();
    const int linked = m_pOwner->GetRefOrDefault(shortcut.field, ENTRY_NONE);
    switch (shortcut.nMode) {
    case rsm_set: {
        CRegDocBatch batch(pDoc);
        int chosen = ENTRY_NONE;
        if (!CAnimalCmdHooks::Get().pickRecord(target, shortcut, linked, chosen))
            return;  // the batch is rolled back
        StoreAnimalLink(animals, entry, shortcut.field, chosen);
        batch.End(1, 0, 1);
        CheckChangedRecordShown(animals, entry);
        break;
    }
    case rsm_details: {
        const CString caption = ExpandTerms(shortcut.pszCaption) + " of " + animals.GetEntName(entry);
        if (target.EditEntViaDlg(linked, FALSE, 0, nullptr, caption))
            CheckChangedRecordShown(animals, entry);
        break;
    }
    default:
        if (pDoc && target.IsEntAllocated(linked))
            pDoc->ShowHistoryElt(CRegDocHistoryElt(target.GetRegNo(), CString(), linked));
        break;
    }
}

// ---- Tag ancestors and descendants ------------------------------------------------------------------

BOOL CAnimalEntTagRelativesCmd::IsEnabled()
{
    if (!CCmdBase::IsEnabled() || !m_pOwner || !m_pOwner->GetReg() || !CAnimalCmdHooks::Get().tagRelativesDialog)
        return FALSE;
    CReg& animals = *m_pOwner->GetReg();
    CRegDoc* pDoc = animals.GetDoc();
    CString index;
    int selected = ENTRY_NONE;
    return pDoc && pDoc->GetActiveRegNo() == animals.GetRegNo() && pDoc->GetActiveViewPosition(index, selected) &&
           animals.IsEntAllocated(selected);
}

void CAnimalEntTagRelativesCmd::Execute()
{
    CAnimalCmdHooks::Get().tagRelativesDialog(*m_pOwner, m_nID == ID_ANIMAL_TAG_ANCESTORS);
}

std::unique_ptr<CCmdBase> NewAnimalEntCmd(CAnimalEnt* pEnt, UINT nID)
{
    if (FindSubsetCommand(nID) >= 0)
        return std::make_unique<CAnimalSubsetCmd>(pEnt, nID);
    if (FindRefShortcut(nID))
        return std::make_unique<CAnimalEntRefShortcutCmd>(pEnt, nID);
    if (nID == ID_ANIMAL_TAG_ANCESTORS || nID == ID_ANIMAL_TAG_DESCENDANTS_GENS)
        return std::make_unique<CAnimalEntTagRelativesCmd>(pEnt, nID);
    return nullptr;
}
