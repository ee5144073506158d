/*
 * Starts the analyses that a pair record offers for its expected offspring, for matings and trial
 * matings alike. The commands need a record selected in a view of the owner's register, and the
 * work then starts from that selection rather than from the owner. For gene probability, the
 * dialog yields the scope and choices, the chosen pairs are gathered into lists, and the resulting
 * report is shown by the command, not by the function that makes it.
 */
#include "records/mating/window/PairAnalysisCmds.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "database/RegViewSite.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"
#include "registers/window/EntCmds.h"

#include "genetics/GeneticAnalyses.h"
#include "genetics/window/GeneticAnalysisDlgs.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/window/AnimalGeneticsCmds.h"
#include "records/animal/window/TagRelativesDlg.h"

namespace {
constexpr UINT kGeneProbabilityHelp = 1049;
constexpr int kSelectedOrBest = 1;

// The owner's register shown in the active view, with one of its records selected.
bool IsSelectedInActiveView(CEnt& owner)
{
    CReg* pReg = owner.GetReg();
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    CString index;
    int selected = ENTRY_NONE;
    // The order matters: GetActiveViewPosition fills in the selected number, which is tested only
    // after that call has succeeded. A selection whose entry is not allocated counts as none.
    return pDoc && pDoc->GetActiveRegNo() == pReg->GetRegNo() && pDoc->GetActiveViewPosition(index, selected) &&
           pReg->IsEntAllocated(selected);
}
}  // namespace

BOOL CPairTagRelativesCmd::IsEnabled()
{
    return CCmd<CEnt>::IsEnabled() && m_pOwner && IsSelectedInActiveView(*m_pOwner);
}

void CPairTagRelativesCmd::Execute()
{
    // One class serves both commands; an id other than the ancestors' one opens the dialog for
    // descendants.
    RunTagRelativesDlg(*m_pOwner->GetReg(), m_nID == ID_PAIR_TAG_ANCESTORS);
}

BOOL CPairGeneProbabilityCmd::IsEnabled()
{
    return CCmd<CEnt>::IsEnabled() && m_pOwner && CanRunGeneticAnalysis(*m_pOwner);
}

void CPairGeneProbabilityCmd::Execute()
{
    // The dialog and the analysis read records and trim as they go, which may let go of the
    // record the command was made for: the document is taken before.
    CRegDoc* pDoc = m_pOwner->GetReg()->GetDoc();
    CString report;
    // FALSE means there is nothing to show, for instance after a cancelled dialog. From here on
    // only pDoc is used, not m_pOwner.
    if (RunPairGeneProbabilityAnalysis(*m_pOwner, m_kind, report))
        ShowGeneticAnalysisReport(pDoc, "Gene Probability Analysis", report, kGeneProbabilityHelp);
}

// The owner serves only to find the register and its view. Which pairs are analysed depends on the
// view's selection and the dialog's scope, so the owner itself need not be among them.
BOOL RunPairGeneProbabilityAnalysis(CEnt& owner, const SPairKindNouns& kind, CString& report)
{
    CReg* pReg = owner.GetReg();
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    CReg* pAnimals = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    CRegViewSite* pView = pDoc ? pDoc->FindRegView(pReg->GetRegNo()) : nullptr;
    if (!pAnimals || !pView || !IsEntryNo(pView->GetSelectedEnt()))
        return FALSE;
    CString indexName;
    pView->GetCurIndexName(indexName);
    CRegIndex* pIndex = pReg->FindIndex(indexName);
    // When the view's index is not found by name, the register's first index takes its place; a
    // register with no index leaves the pointer null, and the dialog is given that.
    if (!pIndex && pReg->GetIndexCount() > 0)
        pIndex = pReg->GetIndex(0);
    // The gene rules are those of the father's section: the offspring takes the breed's rules.
    auto fatherOf = [pReg, &kind](int entry) {
        return pReg->IsEntAllocated(entry) ? pReg->GetEnt(entry)->GetRefOrDefault(kind.father, ENTRY_NONE) : ENTRY_NONE;
    };
    // The dialog gets a pointer to this object and the analysis uses it again afterwards, so it is
    // declared before the dialog and outlives it.
    const CAnimalGeneticsRecords records(*pAnimals);
    CGeneProbabilitiesToolDlg dlg(nullptr, pIndex, pView->GetSelectedEnt(), kSelectedOrBest, &records, fatherOf);
    dlg.sexChoiceEnabled = FALSE;
    // OK alone is not enough: without a genome from the dialog there is nothing to calculate, and
    // the result is FALSE as for Cancel.
    if (dlg.DoModal() != IDOK || !dlg.genome)
        return FALSE;
    // The mating records read and the report made from them: a damaged one is named in its warning.
    report = MakeWarnedText(pDoc, [&] {
        CGeneProbabilityScope scope;
        scope.animals = FALSE;
        scope.singular = kind.singular;
        scope.plural = kind.plural;
        CEntIterator it = dlg.m_scope.MakeIterator();
        for (int n = it.First(); IsEntryNo(n); n = it.Next()) {
            // Skipped before anything is added, so that the four lists stay equally long.
            if (!pReg->IsEntAllocated(n))
                continue;
            CEnt* pPair = pReg->GetEnt(n);
            // Entries, fathers, mothers and names run in parallel: position i in each belongs to
            // the same pair. A missing parent is therefore entered as ENTRY_NONE instead of being
            // left out.
            scope.entries.push_back(n);
            scope.fathers.push_back(pPair->GetRefOrDefault(kind.father, ENTRY_NONE));
            scope.mothers.push_back(pPair->GetRefOrDefault(kind.mother, ENTRY_NONE));
            scope.names.push_back(pReg->GetEntName(n));
        }
        return RunGeneProbabilityAnalysis(records, scope, dlg.sexRestriction, dlg.mode, dlg.polygeneName,
                                          dlg.alleleName, dlg.generations, dlg.order);
    });
    return TRUE;
}

// bFather chooses the nouns and the list of candidates, but the link is taken as given; the caller
// must pass the field of the same parent.
std::unique_ptr<CCmdBase> NewParentShortcutCmd(CEnt* pOwner, UINT nID, int nAction, bool bFather, EField link)
{
    return std::make_unique<CEntRefShortcutCmd>(pOwner, nID, nAction, breg_animals, bFather ? "~father~" : "~mother~",
                                                bFather ? "~Father~" : "~Mother~", nullptr, 0,
                                                bFather ? "d-a-male-byname" : "d-a-female-byname", nullptr, link);
}
