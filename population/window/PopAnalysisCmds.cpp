/*
 * Turns a population analysis command of the record view into a dialog run. Execute loads the
 * saved inputs, has the installed maker create the dialog and passes both to RunPopAnalysisDialog,
 * which gets the population, moves the inputs into the dialog, runs it and takes them back on OK.
 * The helper holds the inputs between these steps and saves them last. The command table ties each
 * menu id to its command class.
 */
#include "population/window/PopAnalysisCmds.h"

#include "resources/population/ids/PopulationCommands.h"

#include "foundation/MsgBox.h"

#include "registers/Reg.h"
#include "registers/window/RegView.h"

#include "breeding/document/AnalysisPopulation.h"
#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"

PopAnalysisDlgMaker& PopAnalysisDialogs()
{
    static PopAnalysisDlgMaker maker = nullptr;
    return maker;
}

namespace {

std::unique_ptr<CPopAnalysisCmdHelper> MakeHelper(CRegView* pView, UINT nID, bool bPairings)
{
    // Each link may be missing: without a view or document the settings are null, which Execute
    // tests, and without a register the animal register's number stands in.
    CRegDoc* pDoc = pView ? pView->GetRegDoc() : nullptr;
    CRegDocSettings* pSettings = pDoc ? pDoc->GetSettings() : nullptr;
    const int nReg = pView && pView->GetReg() ? pView->GetReg()->GetRegNo() : breg_animals;
    if (bPairings)
        return std::make_unique<CPopPairingsAnalysisCmdHelper>(nID, pSettings, nReg);
    return std::make_unique<CPopAnalysisCmdHelper>(nID, pSettings, nReg);
}

}  // namespace

// The mask's parent-filter bit, not the class, picks the pairings helper, since this base
// constructor also runs for the pairings commands.
CRegViewPopIndividualsAnalysisCmd::CRegViewPopIndividualsAnalysisCmd(CRegView* pView, UINT nID, unsigned mask,
                                                                     LPCTSTR pszName)
    : CRegViewRequiresSelectedEntCmd(pView, nID), m_pHelper(MakeHelper(pView, nID, (mask & PopInputParentFilter) != 0)),
      m_mask(mask), m_strName(pszName)
{}

BOOL CRegViewPopIndividualsAnalysisCmd::IsEnabled()
{
    if (!CRegViewRequiresSelectedEntCmd::IsEnabled() || !m_pOwner->GetReg())
        return FALSE;
    const int nReg = m_pOwner->GetReg()->GetRegNo();
    return nReg == breg_animals || nReg == breg_matings || nReg == breg_trialmatings;
}

void CRegViewPopIndividualsAnalysisCmd::Execute()
{
    if (!m_pHelper->m_pSettings)
        return;  // no database open
    // Loaded before the dialog is made, because the maker is handed the helper's input choice.
    m_pHelper->LoadInputs(m_mask);
    std::unique_ptr<CPopAnalysisDlgHost> pDialog;
    if (PopAnalysisDialogs())
        pDialog = PopAnalysisDialogs()(m_nID, *m_pOwner, m_pOwner->GetCurrentIndex(), m_pHelper->m_nInputChoice);
    if (RunDialog(pDialog.get(), m_mask))
        m_pHelper->SaveInputs(m_mask);
}

BOOL CRegViewPopIndividualsAnalysisCmd::RunDialog(CPopAnalysisDlgHost* pDialog, unsigned mask)
{
    return RunPopAnalysisDialog(m_pOwner->GetRegDoc(), *m_pHelper, pDialog, mask);
}

BOOL RunPopAnalysisDialog(CRegDoc* pRegDoc, CPopAnalysisCmdHelper& helper, CPopAnalysisDlgHost* pDialog, unsigned mask)
{
    auto* pDoc = dynamic_cast<CPvDoc*>(pRegDoc);
    if (!pDoc)
        return FALSE;
    // Built on first use: the building's questions appear now.
    CString buildText;
    CPop* pPop = GetPvDocPop(*pDoc, buildText);
    CString error = buildText;
    // The dialog's answer replaces the build text, so SetPopulation has to pass a build error on
    // for it to be shown.
    if (pDialog)
        error = pDialog->SetPopulation(pPop, buildText, pDoc->GetExclusionReport());
    if (!error.IsEmpty()) {
        // Passed as an argument, so a percent sign in the text is not read as a format.
        WarningMsg(nullptr, 0, "%s", error);
        return FALSE;
    }
    // The dialogs' maker is installed at the program's start, which checks it, and makes a dialog
    // for every analysis command; a test of the commands alone gets none.
    if (!pDialog)
        return FALSE;
    // Written before DoModal, since the dialog reads its inputs while it opens.
    helper.PutInputs(pDialog->GetInputs(), mask);
    if (pDialog->DoModal() != IDOK)
        return FALSE;
    helper.TakeInputs(pDialog->GetInputs(), mask);
    return TRUE;
}

CRegViewPopPairingsAnalysisCmd::CRegViewPopPairingsAnalysisCmd(CRegView* pView, UINT nID, unsigned mask,
                                                               LPCTSTR pszName)
    : CRegViewPopIndividualsAnalysisCmd(pView, nID, mask, pszName)
{}

BOOL CRegViewPopPairingsAnalysisCmd::IsEnabled()
{
    // The base test comes first: it establishes that the register exists before GetRegNo is called
    // on it.
    return CRegViewPopIndividualsAnalysisCmd::IsEnabled() && m_pOwner->GetReg()->GetRegNo() == breg_animals;
}

namespace {
const SCmdRow<CRegView> kPopulationMenus[] = {
    {ID_POP_EFFECTIVE_ANCESTORS, &Make<CRegViewPopEffectiveAncestorsCmd>},
    {ID_POP_FOUNDER_CONTRIBUTIONS, &Make<CRegViewPopFounderContributionsMatrixCmd>},
    {ID_POP_GENE_DIVERSITY_METRICS, &Make<CRegViewPopGeneDiversityMetricsCmd>},
    {ID_POP_FOUNDER_GENOME_UNIQUENESSES, &Make<CRegViewPopFounderGenomeUniquenessesMatrixCmd>},
    {ID_POP_FOUNDER_METRICS, &Make<CRegViewPopFounderMetricsCmd>},
    {ID_POP_KEY_METRICS, &Make<CRegViewPopKeyMetricsCmd>},
    {ID_POP_RELATIONSHIP_MATRIX, &Make<CRegViewPopRelationshipMatrixCmd>},
    {ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, &Make<CRegViewPopPairingsByGeneDiversityMetricsCmd>},
    {ID_POP_PAIRINGS_BY_INBREEDING, &Make<CRegViewPopPairingsByInbreedingCmd>},
    {ID_POP_PAIRINGS_BY_INFLUENCE, &Make<CRegViewPopPairingsByInfluenceCmd>},
};
}  // namespace

CCmdTable<CRegView> GetPopAnalysisRegViewCmds()
{
    return kPopulationMenus;
}

void InstallPopulationAnalysisCmds()
{
    RegViewAnalysisCmds() = GetPopAnalysisRegViewCmds();
}
