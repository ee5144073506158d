/*
 * Turns the command numbers of a trial mating's menus into command objects. Three tables match a
 * number, or a range of numbers, to a function that makes the command, and GetTrialMatingEntCmds
 * hands them out together. The makers for ranges work out the variant from the distance to the
 * first number, so the numbers in the resource header must stay consecutive and in order. One
 * command has its code here: it opens a new mating with the parents of the trial mating already
 * filled in.
 */
#include "records/trialmating/window/TrialMatingCmds.h"

#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"
#include "registers/window/EntCmds.h"
#include "registers/window/EntDlgRunner.h"

#include "records/RegisterNumbers.h"
#include "records/mating/window/MatingPopCmds.h"
#include "records/mating/window/PairAnalysisCmds.h"
#include "records/trialmating/TrialMatingEnt.h"

CTrialMatingEntCreateMatingCmd::CTrialMatingEntCreateMatingCmd(CTrialMatingEnt* pEnt, UINT nID)
    : CCmd<CTrialMatingEnt>(pEnt, nID)
{}

BOOL CTrialMatingEntCreateMatingCmd::IsEnabled()
{
    // The null tests come first because the comparison with the sample record goes through the
    // register. Execute uses the owner and its register without testing them again, so it must run
    // only when this holds.
    return CCmd<CTrialMatingEnt>::IsEnabled() && m_pOwner && m_pOwner->GetReg() &&
           m_pOwner != m_pOwner->GetReg()->GetSampleEnt();
}

void CTrialMatingEntCreateMatingCmd::Execute()
{
    CReg* pTrials = m_pOwner->GetReg();
    CRegDoc* pDoc = pTrials->GetDoc();
    // The number is compared with the count of registers before it is used as an index, so a
    // document without a mating register ends in the quiet return below.
    CReg* pMatings = pDoc && breg_matings < pDoc->GetRegCount() ? pDoc->GetReg(breg_matings) : nullptr;
    // Every kind's record window is installed at start (the start-up checks it).
    if (!pMatings || !HasEntDlgFactory(pMatings->GetConfig()))
        return;
    // The parents as the stored trial mating names them.
    CEnt* pStored = pTrials->GetEnt(m_pOwner->GetEntryNo());
    CFieldValArray presets;
    // Each pair is the trial mating's field to read and the mating's field to fill, as the two
    // kinds have field numbers of their own.
    for (auto [own, target] :
         {std::pair{tm_refanimal_father, m_refanimal_father}, std::pair{tm_refanimal_mother, m_refanimal_mother}}) {
        auto* pLink = new CRefFieldVal(target);
        // If the stored record is not found or the parent is not set, the preset is ENTRY_NONE and
        // the new mating starts without that parent.
        pLink->SetEntryNo(pStored ? pStored->GetRefOrDefault(own, ENTRY_NONE) : ENTRY_NONE);
        presets.Add(pLink);
    }
    // Declared outside the call so that an update lock handed back through it lasts until Execute
    // returns.
    std::unique_ptr<CRegDocUpdateLock> lock;
    pMatings->NewEntBasedOn(nullptr, &presets, 3, 0, 0, &lock, nullptr);
}

namespace {
// Makes a search or tag command for one subset: the distance from the first number of the range is
// the subset's number, so the second command of either range stands for subset 1.
template <class TCmd, UINT nFirst> std::unique_ptr<CCmdBase> MakeSubsetCmd(CEnt* pOwner, UINT nID)
{
    return std::make_unique<TCmd>(pOwner, nID, static_cast<int>(nID - nFirst));
}

// Set, see or go to the trial mating's father or mother: the choice lists only males or females.
std::unique_ptr<CCmdBase> MakeParentShortcut(CEnt* pOwner, UINT nID)
{
    // Works because the father's numbers come before the mother's. ID_TRIALMATING_MOTHER_SET lies
    // above the father's last number, so it gives the mother with action 0, just as
    // ID_TRIALMATING_FATHER_SET gives the father with action 0.
    const bool bFather = nID <= ID_TRIALMATING_FATHER_GOTO;
    const int nAction = static_cast<int>(nID - (bFather ? ID_TRIALMATING_FATHER_SET : ID_TRIALMATING_MOTHER_SET));
    return NewParentShortcutCmd(pOwner, nID, nAction, bFather, bFather ? tm_refanimal_father : tm_refanimal_mother);
}

std::unique_ptr<CCmdBase> MakeGeneProbabilityCmd(CEnt* pOwner, UINT nID)
{
    return std::make_unique<CPairGeneProbabilityCmd>(
        pOwner, nID, SPairKindNouns{tm_refanimal_father, tm_refanimal_mother, "~trialmating~", "~trialmatings~"});
}

std::unique_ptr<CCmdBase> MakePopCmd(CEnt* pOwner, UINT nID)
{
    // The table sends two kinds of analysis here: founder metrics gets 16, and any other number in
    // the range gets 80, which is 16 with 64 added.
    return std::make_unique<CPairPopAnalysisCmd>(pOwner, nID, nID == ID_TRIALMATING_POP_FOUNDER_METRICS ? 16u : 80u,
                                                 tm_refanimal_father, tm_refanimal_mother);
}

// A row with a third value covers every number from its first to that last one; a row without it
// covers a single command. The row for the parents runs across both the father's and the mother's
// numbers.
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_TRIALMATING_POP_FOUNDER_METRICS, &MakePopCmd, ID_TRIALMATING_POP_RELATIONSHIP_MATRIX},
    {ID_TRIALMATING_NEW_MATING, &Make<CTrialMatingEntCreateMatingCmd>},
    {ID_TRIALMATING_FATHER_SET, &MakeParentShortcut, ID_TRIALMATING_MOTHER_GOTO},
    {ID_TRIALMATING_SEARCH_FIRST, &MakeSubsetCmd<CSearchSubsetFromEntCmd, ID_TRIALMATING_SEARCH_FIRST>,
     ID_TRIALMATING_SEARCH_LAST},
};
// Tools menu: the gene probability analysis of its "Mendelian Genetics" submenu.
const SCmdRow<CEnt> kToolsMenu[] = {
    {ID_PAIR_GENE_PROBABILITY, &MakeGeneProbabilityCmd},
};
// The tag range uses the same template as the searches with another command class, so the tag and
// the search at the same position concern the same subset.
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_PAIR_TAG_ANCESTORS, &Make<CPairTagRelativesCmd>, ID_PAIR_TAG_DESCENDANTS},
    {ID_TRIALMATING_TAG_FIRST, &MakeSubsetCmd<CTagSubsetFromEntCmd, ID_TRIALMATING_TAG_FIRST>, ID_TRIALMATING_TAG_LAST},
};
}  // namespace

CCmdTables<CEnt> GetTrialMatingEntCmds()
{
    // Static, so that the list of tables outlasts the call that returns it.
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kToolsMenu, kTagMenu};
    return tables;
}
