/*
 * Carries out the commands on one animal: showing or tagging related records, setting, editing or
 * going to a linked record, and tagging ancestors or descendants. A command's constructor turns
 * its id into a subset or shortcut, IsEnabled tests what is needed, and Execute relies on those
 * tests without repeating them. The dialogs are reached through the shared CAnimalCmdHooks, and a
 * command whose hook is not set stays disabled.
 */
#include "records/animal/window/AnimalEntCmds.h"

#include "resources/animal/ids/AnimalCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/Descendants.h"
#include "records/animal/window/SubsetShowOrTag.h"

CAnimalCmdHooks& CAnimalCmdHooks::Get()
{
    static CAnimalCmdHooks hooks;
    return hooks;
}

namespace {
CReg* RegisterAt(CAnimalEnt& ent, int nRegister)
{
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    // Null when the record has no register or document, or the document has too few registers;
    // IsEnabled then answers FALSE.
    return pDoc && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}
}  // namespace

// ---- Subsets -----------------------------------------------------------------------------------------

CAnimalSubsetCmd::CAnimalSubsetCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID)
{
    // One lookup gives both the subset's number and whether the id means tag or show. A negative
    // number keeps the command disabled.
    m_nSubset = FindSubsetCommand(nID, &m_bTag);
}

BOOL CAnimalSubsetCmd::IsEnabled()
{
    return CCmdBase::IsEnabled() && m_pOwner && m_nSubset >= 0 && HasRelatedRecords(*m_pOwner, m_nSubset);
}

void CAnimalSubsetCmd::Execute()
{
    ShowOrTagRelatedSubset(*m_pOwner, m_nSubset, m_bTag);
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
    // Setting needs the picker and editing needs a sheet runner; going to a record needs neither.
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
        // A parent may be neither the animal itself nor one of its descendants: the pedigree
        // would run in a loop.
        CDWordArray excluded;
        // Only a link into the animal register can close a loop. Entry numbers from another
        // register could match by chance and must not be excluded.
        if (&target == &animals)
            for (int n : CollectSelfAndDescendants(animals, entry))
                excluded.Add(DWORD(n));
        // Opened before the picker, so that what is done while choosing is undone too if the user
        // cancels or the choice is refused.
        CRegDocBatch batch(pDoc);
        int chosen = ENTRY_NONE;
        if (!CAnimalCmdHooks::Get().pickRecord(target, shortcut, linked, excluded, chosen))
            return;  // the batch is rolled back
        // The picker is given the exclusions, but its answer is checked again before anything is
        // stored. ENTRY_NONE passes.
        for (INT_PTR i = 0; i < excluded.GetSize(); ++i)
            if (chosen != ENTRY_NONE && static_cast<int>(excluded[i]) == chosen) {
                WarningMsg(nullptr, 0,
                           "%s cannot be the %s of %s: it is that ~animal~ itself or one of its descendants, so "
                           "the pedigree would run in a loop.",
                           animals.GetEntName(chosen), ExpandTerms(shortcut.pszWord), animals.GetEntName(entry));
                return;
            }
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
        // An empty link, or one to an entry that is not allocated, leaves the view where it is.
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
    // The animal register must be the active one, with an allocated record selected in its view.
    return pDoc && pDoc->GetActiveRegNo() == animals.GetRegNo() && pDoc->GetActiveViewPosition(index, selected) &&
           animals.IsEntAllocated(selected);
}

void CAnimalEntTagRelativesCmd::Execute()
{
    // TRUE asks for ancestors; the other id in the tag table means descendants.
    CAnimalCmdHooks::Get().tagRelativesDialog(*m_pOwner, m_nID == ID_ANIMAL_TAG_ANCESTORS);
}
