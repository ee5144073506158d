/*
 * Offers four genetic analyses of the animal register as commands and shows each result as a text
 * report. A command is enabled while genetics is available and the register's record view has an
 * entry selected. Execute passes its id to RunAnimalGeneticAnalysis, which takes the index and
 * selection from that view, lets the user set the options in a dialog and has the genome compute
 * the report. ShowGeneticAnalysisReport then displays the text. The table kAnalyses and the switch
 * on the id must list the same commands.
 */
#include "records/animal/window/AnimalGeneticsCmds.h"

#include "platform/window/DocView.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/toolkit/ids/TextPrintDialog.h"

#include "foundation/StringUtil.h"

#include "database/RegDoc.h"
#include "database/RegViewSite.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "ui/print/TextPrintDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/Genome.h"
#include "genetics/window/GeneticAnalysisDlgs.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalGenetics.h"

#include <memory>

namespace {

struct SAnalysis {
    UINT nID;
    const char* title;
    UINT nHelpId;
};
const SAnalysis kAnalyses[] = {
    {ID_ANIMAL_COVARIANCE_RELATIVES, "Covariance Analysis Between Relatives", 1051},
    {ID_ANIMAL_COVARIANCE_TRAITS, "Covariance Analysis Between Traits", 1052},
    {ID_ANIMAL_GENE_FREQ_ANALYSIS, "Gene Frequency Analysis", 1050},
    {ID_ANIMAL_GENE_PROB_ANALYSIS, "Gene Probability Analysis", 1049},
};

// The result points into the static table, so it stays valid; an unknown id gives null.
const SAnalysis* FindAnalysis(UINT nID)
{
    for (const SAnalysis& a : kAnalyses)
        if (a.nID == nID)
            return &a;
    return nullptr;
}

// The record view of the animal register, with a record selected; null otherwise.
CRegViewSite* FindSelectingView(CReg& animals)
{
    CRegDoc* pDoc = animals.GetDoc();
    CRegViewSite* pView = pDoc ? pDoc->FindRegView(animals.GetRegNo()) : nullptr;
    // A view without a selection counts as no view, so callers may use GetSelectedEnt() of the
    // result without testing it again.
    return pView && IsEntryNo(pView->GetSelectedEnt()) ? pView : nullptr;
}

// Keeps the iterator's order and stops at the first number that is no entry; an empty scope gives
// an empty vector.
std::vector<int> ScopeEntries(const CMultipleEntryScope& scope)
{
    std::vector<int> entries;
    CEntIterator it = scope.MakeIterator();
    for (int n = it.First(); IsEntryNo(n); n = it.Next())
        entries.push_back(n);
    return entries;
}

CWnd* GetActiveViewOfMainWindow()
{
    // The cast gives null both for no main window and for one that is not a frame, and the dialog
    // then gets a null parent.
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame ? pFrame->GetActiveView() : nullptr;
}

}  // namespace

BOOL CanRunGeneticAnalysis(CEnt& owner)
{
    CReg* pReg = owner.GetReg();
    // An empty text means that genetics is available.
    if (!pReg || !GetGeneticsUnavailableText().IsEmpty())
        return FALSE;
    // The register's sample record is excluded by address, since it too belongs to the register.
    return &owner != pReg->GetSampleEnt() && FindSelectingView(*pReg) != nullptr;
}

void ShowGeneticAnalysisReport(CRegDoc* pDoc, LPCTSTR title, const CString& report, UINT nHelpId)
{
    CTextPrintDlg dlg(pDoc, IDD_TEXT_PRINT, GetActiveViewOfMainWindow());
    dlg.SetCaption(title);
    dlg.SetCaptionText(title);
    dlg.SetTextString(title);
    dlg.SetText(ConvertLFToCRLF(report));
    dlg.m_nHelpId = nHelpId;
    dlg.DoModal();
}

BOOL CAnimalEntGeneticAnalysisCmd::IsEnabled()
{
    // The order matters: the owner is tested before it is dereferenced.
    return CCmd::IsEnabled() && m_pOwner && CanRunGeneticAnalysis(*m_pOwner);
}

// TRUE means that report is filled. Title is set before the dialog opens, so after a cancel it has
// changed while report has not; callers must go by the return value.
BOOL RunAnimalGeneticAnalysis(CAnimalEnt& animal, UINT nID, CString& title, CString& report)
{
    const SAnalysis* pAnalysis = FindAnalysis(nID);
    CReg* pAnimals = animal.GetReg();
    CRegViewSite* pView = pAnimals ? FindSelectingView(*pAnimals) : nullptr;
    if (!pAnalysis || !pView)
        return FALSE;
    title = pAnalysis->title;
    CString indexName;
    pView->GetCurIndexName(indexName);
    CRegIndex* pIndex = pAnimals->FindIndex(indexName);
    // When the view's current index is not found, the register's first index stands in; with no
    // indexes at all the dialogs receive null.
    if (!pIndex && pAnimals->GetIndexCount() > 0)
        pIndex = pAnimals->GetIndex(0);
    const int selected = pView->GetSelectedEnt();
    // Declared ahead of the switch because the dialogs and the lambdas refer to it and must not
    // outlive it.
    const CAnimalGeneticsRecords records(*pAnimals);
    constexpr int kSelectedOrBest = 1, kIndex = 4;

    switch (nID) {
    case ID_ANIMAL_COVARIANCE_RELATIVES: {
        CGeneticCovarianceRelativesDlg dlg(nullptr, pIndex, selected, kSelectedOrBest, &records);
        // OK without a genome ends like a cancel, which keeps the dereference below valid.
        if (dlg.DoModal() != IDOK || !dlg.genome)
            return FALSE;
        // The lambda captures by reference, so it has to run before dlg goes out of scope; get()
        // leaves the expression tree owned by the dialog.
        report = MakeWarnedText(pAnimals->GetDoc(), [&] {
            return dlg.genome->AnalyseCovarianceBetweenRelatives(
                records, ScopeEntries(dlg.m_scope), dlg.sexRestriction, dlg.includeAssumed, dlg.relationKind,
                dlg.trait.polygeneName, dlg.trait.expressionTree.get());
        });
        return TRUE;
    }
    case ID_ANIMAL_COVARIANCE_TRAITS: {
        // Unlike the other three dialogs, this one starts with kIndex (4) instead of
        // kSelectedOrBest (1).
        CGeneticCovarianceTraitsDlg dlg(nullptr, pIndex, selected, kIndex, &records);
        if (dlg.DoModal() != IDOK || !dlg.genome)
            return FALSE;
        report = MakeWarnedText(pAnimals->GetDoc(), [&] {
            return dlg.genome->AnalyseCovarianceBetweenTraits(
                records, ScopeEntries(dlg.m_scope), dlg.sexRestriction, dlg.includeAssumed, dlg.trait1.polygeneName,
                dlg.trait1.expressionTree.get(), dlg.trait2.polygeneName, dlg.trait2.expressionTree.get());
        });
        return TRUE;
    }
    case ID_ANIMAL_GENE_FREQ_ANALYSIS: {
        CGeneFreqAnalysisToolDlg dlg(nullptr, pIndex, selected, kSelectedOrBest, &records);
        if (dlg.DoModal() != IDOK || !dlg.genome)
            return FALSE;
        report = MakeWarnedText(pAnimals->GetDoc(), [&] {
            return dlg.genome->AnalyseGeneFrequencies(records, ScopeEntries(dlg.m_scope), dlg.sexRestriction,
                                                      dlg.includeAssumed, dlg.category, dlg.geneNumbers);
        });
        return TRUE;
    }
    case ID_ANIMAL_GENE_PROB_ANALYSIS: {
        CGeneProbabilitiesToolDlg dlg(nullptr, pIndex, selected, kSelectedOrBest, &records);
        if (dlg.DoModal() != IDOK || !dlg.genome)
            return FALSE;
        report = MakeWarnedText(pAnimals->GetDoc(), [&] {
            CGeneProbabilityScope scope;
            scope.entries = ScopeEntries(dlg.m_scope);
            // Names run parallel to entries: for entries 7 and 12, names[0] belongs to 7 and
            // names[1] to 12.
            for (int n : scope.entries)
                scope.names.push_back(pAnimals->GetEntName(n));
            return RunGeneProbabilityAnalysis(records, scope, dlg.sexRestriction, dlg.mode, dlg.polygeneName,
                                              dlg.alleleName, dlg.generations, dlg.order);
        });
        return TRUE;
    }
    // An id present in kAnalyses but without a case here also ends in FALSE.
    default:
        return FALSE;
    }
}

// Relies on IsEnabled having found an owner with a register, as neither is tested here.
void CAnimalEntGeneticAnalysisCmd::Execute()
{
    // The analysis reads the relatives and trims the register as it goes, which may let go of
    // the animal the command was made for: what the report needs is taken before.
    CRegDoc* pDoc = m_pOwner->GetReg()->GetDoc();
    CString title, report;
    // A cancelled dialog and a lost selection both end here without a message.
    if (!RunAnimalGeneticAnalysis(*m_pOwner, m_nID, title, report))
        return;
    const SAnalysis* pAnalysis = FindAnalysis(m_nID);
    ShowGeneticAnalysisReport(pDoc, title, report, pAnalysis ? pAnalysis->nHelpId : 0);
}
