/*
 * Provides the commands of a mating record and the document's Add Litter command. Both ways to the
 * litter mates dialog first settle the date of birth or the parents inside a CRegDocBatch, which
 * is committed or rolled back before that dialog opens; the views are refreshed after it closes.
 * The tables at the end map command ids to factory functions. Several factories and
 * GetMatingSubsetOfCmd work out their choice from an id's distance to the first of its range, so
 * the order of the ids matters.
 */
#include "records/mating/window/MatingCmds.h"

#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"
#include "registers/window/EntCmds.h"

#include "ui/DateDlg.h"

#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalLitterMatesDlg.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/window/MatingPopCmds.h"
#include "records/mating/window/PairAnalysisCmds.h"

namespace {
// The date dialog with the litter's caption and prompt.
class CLitterDateDlg : public CDateDlg {
public:
    // The prompt is expanded and kept as a member, because its control does not exist until
    // OnInitDialog runs.
    CLitterDateDlg(CWnd* pParent, LPCTSTR pszPrompt) : CDateDlg(pParent, FALSE), m_strPrompt(ExpandTerms(pszPrompt)) {}
    BOOL OnInitDialog() override
    {
        // The base class goes first, so that the caption and prompt set below are the ones that
        // remain.
        const BOOL bResult = CDateDlg::OnInitDialog();
        SetCaption(ExpandTerms("~DateOfBirth~"));
        SetDlgItemText(IDC_DATE_PROMPT, m_strPrompt);
        return bResult;
    }

private:
    CString m_strPrompt;
};
}  // namespace

CMatingEntEditLitterMatesCmd::CMatingEntEditLitterMatesCmd(CMatingEnt* pEnt, UINT nID) : CCmd<CMatingEnt>(pEnt, nID) {}

BOOL CMatingEntEditLitterMatesCmd::IsEnabled()
{
    // The null tests must come before the comparison, which goes through the register. The
    // register's sample record is refused, as it is no mating to edit.
    return CCmd<CMatingEnt>::IsEnabled() && m_pOwner && m_pOwner->GetReg() &&
           m_pOwner != m_pOwner->GetReg()->GetSampleEnt();
}

void CMatingEntEditLitterMatesCmd::Execute()
{
    CReg* pMatings = m_pOwner->GetReg();
    CRegDoc* pDoc = pMatings->GetDoc();
    // Everything after this goes by the entry number and not by m_pOwner, including the litter
    // mates dialog.
    const int nMating = m_pOwner->GetEntryNo();
    {
        CRegDocBatch batch(pDoc, changes_interactive);
        // Without a copy to edit, nothing is asked; the empty batch is committed and the litter
        // mates dialog still opens.
        CEnt* pCopy = pMatings->BeginEditEnt(nMating);
        if (pCopy) {
            CDateYMD born;
            if (!pCopy->IsFieldEmpty(m_date_birth))
                pCopy->GetDateFieldVal(m_date_birth, born.m_year, born.m_month, born.m_day);
            // A complete date (or one without a year) needs nothing; else it is asked for.
            if (born.IsComplete() || (!born.IsEmpty() && born.m_year == 0)) {
                // A copy from BeginEditEnt must be ended on every path, by CancelEditEnt or
                // StoreEditedEnt. A day and month without a year pass here unasked, while a year
                // without a month leads to the dialog.
                pMatings->CancelEditEnt(pCopy);
            } else {
                // An empty date and a partial one get different prompts, and the known parts are
                // filled in so that the user just completes them.
                CLitterDateDlg dlg(AfxGetMainWnd(), born.IsEmpty()
                                                        ? "Please enter the ~dateofbirth~ for the ~litter~:"
                                                        : "Please enter the complete ~dateofbirth~ for the ~litter~:");
                dlg.m_nYear = born.m_year;
                dlg.m_nMonth = born.m_month;
                dlg.m_nDay = born.m_day;
                if (dlg.DoModal() != IDOK) {
                    // Cancelling gives up the copy first, then the batch, and returns without
                    // showing the litter mates.
                    pMatings->CancelEditEnt(pCopy);
                    batch.Rollback();
                    return;
                }
                pCopy->GetFieldValForEdit(m_date_birth);
                pCopy->SetDateFieldVal(m_date_birth, dlg.m_nYear, dlg.m_nMonth, dlg.m_nDay);
                // Stamped before storing, so that the stamp is saved together with the new date.
                pCopy->SetUpdatedStamp();
                pMatings->StoreEditedEnt(pCopy);
            }
        }
        batch.Commit();
    }
    CAnimalEntLitterMatesDlg dlg(AfxGetMainWnd(), pMatings, nMating);
    dlg.DoModal();
    pDoc->UpdateAllViewsAndHistory();
}

int GetMatingSubsetOfCmd(UINT nID)
{
    // The searches and the tags list the same six subsets; the registration litter has none.
    static const int kSubsets[] = {CMatingEnt::subset_litter,          CMatingEnt::subset_samefather,
                                   CMatingEnt::subset_samemother,      CMatingEnt::subset_sameparents,
                                   CMatingEnt::subset_trialsamefather, CMatingEnt::subset_trialsamemother};
    // The id's distance from the first of its range is the index into kSubsets, so the ids must be
    // consecutive and in the array's order: ID_MATING_SEARCH_CHILDREN + 2 gives subset_samemother.
    // The tag ids follow the same rule.
    if (nID >= ID_MATING_SEARCH_CHILDREN && nID <= ID_MATING_SEARCH_TRIALS_SAME_MOTHER)
        return kSubsets[nID - ID_MATING_SEARCH_CHILDREN];
    if (nID >= ID_MATING_TAG_CHILDREN && nID <= ID_MATING_TAG_TRIALS_SAME_MOTHER)
        return kSubsets[nID - ID_MATING_TAG_CHILDREN];
    return -1;
}

// ---- Add Litter ---------------------------------------------------------------------------------

namespace {
class CPvDocAddLitterCmd : public CCmd<CPvDocument> {
public:
    using CCmd<CPvDocument>::CCmd;
    void Execute() override
    {
        CPvDoc& doc = m_pOwner->GetPvDoc();
        // The register number is checked against the count before use; without an animals register
        // the command does nothing.
        CReg* pAnimals = breg_animals < doc.GetRegCount() ? doc.GetReg(breg_animals) : nullptr;
        if (!pAnimals)
            return;
        CAddLitterDlg dlg(pAnimals, AfxGetMainWnd());
        // The animal selected in the animals' list is the litter's father or mother.
        CString index;
        int nSelected = ENTRY_NONE;
        // The order of the tests matters: GetActiveViewPosition fills nSelected, which is then
        // checked before the record is fetched. An animal of neither sex leaves both parents
        // unset.
        if (doc.GetActiveRegNo() == breg_animals && doc.GetActiveViewPosition(index, nSelected) &&
            nSelected != ENTRY_NONE && pAnimals->IsEntAllocated(nSelected)) {
            if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(pAnimals->GetEnt(nSelected))) {
                if (pAnimal->GetSex() == sex_male)
                    dlg.m_nFather = nSelected;
                else if (pAnimal->GetSex() == sex_female)
                    dlg.m_nMother = nSelected;
            }
        }
        {
            // Animals made from the parents' link buttons are kept only with OK.
            CRegDocBatch batch(&doc, changes_interactive);
            if (dlg.DoModal() != IDOK) {
                batch.Rollback();
                return;
            }
            batch.Commit();
        }
        // The parents and date are read from the closed dialog, which is why it is declared
        // outside the batch's block.
        CAnimalEntLitterMatesDlg mates(AfxGetMainWnd(), pAnimals, dlg.m_nFather, dlg.m_nMother, dlg.m_born);
        mates.DoModal();
        doc.UpdateAllViewsAndHistory();
    }
};

// One factory for both the search and the tag commands. An id without a subset gives a null
// pointer instead of a command.
template <class TCmd> std::unique_ptr<CCmdBase> MakeSubsetCmd(CEnt* pOwner, UINT nID)
{
    const int nSubset = GetMatingSubsetOfCmd(nID);
    return nSubset < 0 ? nullptr : std::make_unique<TCmd>(pOwner, nID, nSubset);
}

// Set, see or go to the mating's father or mother: the choice lists only males or females.
std::unique_ptr<CCmdBase> MakeParentShortcut(CEnt* pOwner, UINT nID)
{
    // Relies on the father's ids coming before the mother's. The action is the distance from the
    // parent's own SET id, so SET itself is 0 for both parents.
    const bool bFather = nID <= ID_MATING_FATHER_GOTO;
    const int nAction = static_cast<int>(nID - (bFather ? ID_MATING_FATHER_SET : ID_MATING_MOTHER_SET));
    return NewParentShortcutCmd(pOwner, nID, nAction, bFather, bFather ? m_refanimal_father : m_refanimal_mother);
}

std::unique_ptr<CCmdBase> MakeGeneProbabilityCmd(CEnt* pOwner, UINT nID)
{
    return std::make_unique<CPairGeneProbabilityCmd>(
        pOwner, nID, SPairKindNouns{m_refanimal_father, m_refanimal_mother, "~mating~", "~matings~"});
}

std::unique_ptr<CCmdBase> MakePopCmd(CEnt* pOwner, UINT nID)
{
    return std::make_unique<CPairPopAnalysisCmd>(pOwner, nID, nID == ID_MATING_POP_FOUNDER_METRICS ? 16u : 80u,
                                                 m_refanimal_father, m_refanimal_mother);
}

// Record menu: "~Litter~ Mates...", the parents and "Associated Records".
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_MATING_LITTER_MATES, &Make<CMatingEntEditLitterMatesCmd>},
    {ID_MATING_FATHER_SET, &MakeParentShortcut, ID_MATING_MOTHER_GOTO},
    {ID_MATING_SEARCH_CHILDREN, &MakeSubsetCmd<CSearchSubsetFromEntCmd>, ID_MATING_SEARCH_TRIALS_SAME_MOTHER},
    {ID_MATING_POP_FOUNDER_METRICS, &MakePopCmd, ID_MATING_POP_RELATIONSHIP_MATRIX},
};
// Tag menu: "Tag Associated Records".
// Tools menu: the gene probability analysis of its "Mendelian Genetics" submenu.
const SCmdRow<CEnt> kToolsMenu[] = {
    {ID_PAIR_GENE_PROBABILITY, &MakeGeneProbabilityCmd},
};
// A third value in a row ends a range of ids served by the same factory; a row with two values
// stands for a single command.
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_PAIR_TAG_ANCESTORS, &Make<CPairTagRelativesCmd>, ID_PAIR_TAG_DESCENDANTS},
    {ID_MATING_TAG_CHILDREN, &MakeSubsetCmd<CTagSubsetFromEntCmd>, ID_MATING_TAG_TRIALS_SAME_MOTHER},
};
const SCmdRow<CPvDocument> kAddLitter[] = {
    {ID_PVDOC_ADD_LITTER, &Make<CPvDocAddLitterCmd>},
};
}  // namespace

CCmdTables<CEnt> GetMatingEntCmds()
{
    // Static, so that what is returned can still refer to the array after the call.
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kToolsMenu, kTagMenu};
    return tables;
}

CCmdTable<CPvDocument> GetAddLitterCmds()
{
    return kAddLitter;
}
