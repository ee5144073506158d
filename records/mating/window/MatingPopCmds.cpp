/*
 * Runs a population analysis for one pair of parents. IsEnabled admits the command only for a real
 * record whose parents both qualify, and Execute relies on that when it uses the owner and its
 * register unchecked. The mask picks the dialog and also the set of saved inputs, which are loaded
 * before the dialog opens and written back only after OK.
 */
#include "records/mating/window/MatingPopCmds.h"

#include "platform/window/WinApp.h"

#include "foundation/MsgBox.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "breeding/document/AnalysisPopulation.h"
#include "breeding/document/PvDoc.h"
#include "population/PopInputs.h"
#include "population/window/PopAnalysisDlg.h"
#include "records/RegisterNumbers.h"

// A record without a register or document, or a document without an animals register, gives false
// like an unsuitable parent does.
bool HasAnalysableParents(CEnt& ent, EField father, EField mother)
{
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    CReg* pAnimals = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    if (!pAnimals)
        return false;
    auto parentOk = [&](EField field, BOOL bMale) {
        const int nParent = ent.GetRefOrDefault(field, ENTRY_NONE);
        if (nParent == ENTRY_NONE || !pAnimals->IsEntAllocated(nParent))
            return false;
        CEnt* pParent = pAnimals->GetEnt(nParent);
        // An animal whose sex is not recorded fits neither side, so it is refused as father and as
        // mother.
        if (!pParent || pParent->IsFieldEmpty(a_flag_male))
            return false;
        // Reduced to exactly TRUE or FALSE, because the next line compares it with bMale by
        // equality.
        const BOOL bIsMale = pParent->GetBOOLFieldVal(a_flag_male) ? TRUE : FALSE;
        return bIsMale == bMale && !pParent->GetBOOLOrDefault(a_flag_inbreedinglock, FALSE);
    };
    return parentOk(father, TRUE) && parentOk(mother, FALSE);
}

CPairPopAnalysisCmd::CPairPopAnalysisCmd(CEnt* pEnt, UINT nID, unsigned mask, EField father, EField mother)
    : CCmd<CEnt>(pEnt, nID), m_mask(mask), m_father(father), m_mother(mother)
{}

BOOL CPairPopAnalysisCmd::IsEnabled()
{
    // The tests run from left to right: the owner and its register must be known before the sample
    // record is compared and the owner is dereferenced.
    return CCmd<CEnt>::IsEnabled() && m_pOwner && m_pOwner->GetReg() &&
           m_pOwner != m_pOwner->GetReg()->GetSampleEnt() && HasAnalysableParents(*m_pOwner, m_father, m_mother);
}

void CPairPopAnalysisCmd::Execute()
{
    CReg* pReg = m_pOwner->GetReg();
    auto* pDoc = dynamic_cast<CPvDoc*>(pReg->GetDoc());
    if (!pDoc)
        return;
    CPopAnalysisCmdHelper helper(m_nID, pDoc->GetSettings(), pReg->GetRegNo());
    helper.LoadInputs(m_mask);
    std::unique_ptr<CPopAnalysisDlg> pDialog;
    // Each mask other than 16 gets the matrix dialog.
    if (m_mask == 16)
        pDialog = std::make_unique<CPopFounderMetricsDlg>(AfxGetMainWnd(), pReg, m_pOwner->GetEntryNo());
    else
        pDialog = std::make_unique<CPopRelationshipMatrixDlg>(AfxGetMainWnd(), pReg, m_pOwner->GetEntryNo());
    // Built on first use: the building's questions appear now.
    CString buildText;
    CPop* pPop = GetPvDocPop(*pDoc, buildText);
    const CString error = pDialog->SetPopulation(pPop, buildText, pDoc->GetExclusionReport());
    // A returned text is the reason the analysis cannot run; it is shown before any inputs reach
    // the dialog.
    if (!error.IsEmpty()) {
        WarningMsg(nullptr, 0, "%s", error);
        return;
    }
    helper.PutInputs(pDialog->GetInputs(), m_mask);
    if (pDialog->DoModal() != IDOK)
        return;  // the saved inputs stay as they were
    helper.TakeInputs(pDialog->GetInputs(), m_mask);
    helper.SaveInputs(m_mask);
}
