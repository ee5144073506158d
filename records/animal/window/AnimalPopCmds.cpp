/*
 * Runs a population analysis for one animal. The base command keeps the common path: it loads the
 * inputs named by its mask, has the derived class make the dialog, runs it and saves the inputs if
 * the run reports success. Derived classes mostly supply a mask and a dialog. The pairings
 * commands use another helper, need a candidate index and share one MakeDialog that chooses by
 * command id. The menu function at the end offers the same ids.
 */
#include "records/animal/window/AnimalPopCmds.h"

#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/population/ids/PopulationCommands.h"

#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "population/PopInputs.h"
#include "population/window/PopAnalysisCmds.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopPairingsDlg.h"
#include "records/animal/AnimalEnt.h"

namespace {

CRegDoc* DocOf(CAnimalEnt* pEnt)
{
    return pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetDoc() : nullptr;
}

// A free function because it runs in the constructors' initialiser lists, where a virtual call
// could not reach the derived class. Without a document the settings are null, which Execute
// checks; without a register the number falls back to SHARED_REG.
std::unique_ptr<CPopAnalysisCmdHelper> MakeHelper(CAnimalEnt* pEnt, UINT nID, bool bPairings)
{
    CRegDoc* pDoc = DocOf(pEnt);
    CRegDocSettings* pSettings = pDoc ? pDoc->GetSettings() : nullptr;
    const int nReg = pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetRegNo() : CPopAnalysisCmdHelper::SHARED_REG;
    if (bPairings)
        return std::make_unique<CPopPairingsAnalysisCmdHelper>(nID, pSettings, nReg);
    return std::make_unique<CPopAnalysisCmdHelper>(nID, pSettings, nReg);
}

}  // namespace

CAnimalEntPopCmd::CAnimalEntPopCmd(CAnimalEnt* pEnt, UINT nID, unsigned mask, LPCTSTR pszName)
    : CAnimalEntPopCmd(pEnt, nID, mask, pszName, MakeHelper(pEnt, nID, false))
{}

// The constructor the others delegate to; it takes ownership of whichever helper was made.
CAnimalEntPopCmd::CAnimalEntPopCmd(CAnimalEnt* pEnt, UINT nID, unsigned mask, LPCTSTR pszName,
                                   std::unique_ptr<CPopAnalysisCmdHelper> pHelper)
    : CCmd<CAnimalEnt>(pEnt, nID), m_pHelper(std::move(pHelper)), m_mask(mask), m_strName(pszName)
{}

// Defined here because destroying the unique_ptr needs the complete helper type, which the header
// only declares.
CAnimalEntPopCmd::~CAnimalEntPopCmd() = default;

BOOL CAnimalEntPopCmd::IsEnabled()
{
    if (!CCmd::IsEnabled() || !m_pOwner || !m_pOwner->GetReg())
        return FALSE;
    // The register's sample record is recognised by its address and refused, as it stands for no
    // animal of its own.
    return m_pOwner != m_pOwner->GetReg()->GetSampleEnt() && m_pOwner->CanJoinPopulationAnalysis();
}

void CAnimalEntPopCmd::Execute()
{
    if (!m_pHelper->m_pSettings)
        return;  // no database open
    // Must precede MakeDialog: the pairings dialogs are constructed with the input choice held by
    // the helper. The same mask goes to loading, running and saving, so all three concern the same
    // inputs.
    m_pHelper->LoadInputs(m_mask);
    std::unique_ptr<CPopAnalysisDlgHost> pDialog = MakeDialog();
    // A false result skips the saving, so the inputs stored earlier remain.
    if (RunPopAnalysisDialog(DocOf(m_pOwner), *m_pHelper, pDialog.get(), m_mask))
        m_pHelper->SaveInputs(m_mask);
}

CAnimalEntPopFounderMetricsCmd::CAnimalEntPopFounderMetricsCmd(CAnimalEnt* pEnt, UINT nID)
    : CAnimalEntPopCmd(pEnt, nID, PopInputAncestorGens, "Founder Metrics For This ~Animal~")
{}

std::unique_ptr<CPopAnalysisDlgHost> CAnimalEntPopFounderMetricsCmd::MakeDialog()
{
    return std::make_unique<CPopFounderMetricsDlg>(AfxGetMainWnd(), m_pOwner->GetReg(), m_pOwner->GetEntryNo());
}

CAnimalEntPopRelationshipMatrixCmd::CAnimalEntPopRelationshipMatrixCmd(CAnimalEnt* pEnt, UINT nID)
    : CAnimalEntPopCmd(pEnt, nID, PopInputAncestorGens | PopInputDescendantGens,
                       "Relationship/Kinship Matrix For This ~Animal~")
{}

std::unique_ptr<CPopAnalysisDlgHost> CAnimalEntPopRelationshipMatrixCmd::MakeDialog()
{
    return std::make_unique<CPopRelationshipMatrixDlg>(AfxGetMainWnd(), m_pOwner->GetReg(), m_pOwner->GetEntryNo());
}

// Passing true selects the pairings helper; otherwise construction matches the base command.
CAnimalEntPairingsPopCmd::CAnimalEntPairingsPopCmd(CAnimalEnt* pEnt, UINT nID, unsigned mask, LPCTSTR pszName)
    : CAnimalEntPopCmd(pEnt, nID, mask, pszName, MakeHelper(pEnt, nID, true))
{}

BOOL CAnimalEntPairingsPopCmd::IsEnabled()
{
    return CAnimalEntPopCmd::IsEnabled() && GetCandidateIndex() != nullptr;
}

// Looks the index up by its configured name on every call, so nothing is cached that a changed
// setting would make stale. Null means no register or no index of that name, and IsEnabled then
// disables the command.
CRegIndex* CAnimalEntPairingsPopCmd::GetCandidateIndex() const
{
    CReg* pReg = m_pOwner ? m_pOwner->GetReg() : nullptr;
    return pReg ? pReg->FindIndex(pReg->GetDocSettingsString()) : nullptr;
}

std::unique_ptr<CPopAnalysisDlgHost> CAnimalEntPairingsPopCmd::MakeDialog()
{
    CReg* pReg = m_pOwner->GetReg();
    const int nFocus = m_pOwner->GetEntryNo();
    const int nChoice = m_pHelper->m_nInputChoice;
    // The three pairings classes differ only in id, mask and name, so the id decides the dialog. A
    // further pairings command needs its own case, or it gets null.
    switch (m_nID) {
    case ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING:
        return std::make_unique<CPopPairingsByInbreedingDlg>(AfxGetMainWnd(), pReg, nFocus, GetCandidateIndex(),
                                                             nChoice);
    case ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE:
        return std::make_unique<CPopPairingsByInfluenceDlg>(AfxGetMainWnd(), pReg, nFocus, GetCandidateIndex(),
                                                            nChoice);
    case ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS:
        return std::make_unique<CPopPairingsByGeneDiversityMetricsDlg>(AfxGetMainWnd(), pReg, nFocus,
                                                                       GetCandidateIndex(), nChoice);
    default:
        return nullptr;
    }
}

namespace {
// The inputs shared by the three pairings commands; influence and gene diversity metrics each add
// one more filter flag to it.
constexpr unsigned kPairingsInputs =
    PopInputChoice | PopInputAncestorGens | PopInputReferenceDate | PopInputParentFilter;
}  // namespace

CAnimalEntPopPairingsByInbreedingCmd::CAnimalEntPopPairingsByInbreedingCmd(CAnimalEnt* pEnt, UINT nID)
    : CAnimalEntPairingsPopCmd(pEnt, nID, kPairingsInputs,
                               "Prospective Matings For This ~Animal~ ~Prioritised~ By Inbreeding")
{}

CAnimalEntPopPairingsByInfluenceCmd::CAnimalEntPopPairingsByInfluenceCmd(CAnimalEnt* pEnt, UINT nID)
    : CAnimalEntPairingsPopCmd(pEnt, nID, kPairingsInputs | PopInputInfluenceFilters,
                               "Prospective Matings For This ~Animal~ ~Prioritised~ By Influence")
{}

CAnimalEntPopPairingsByGeneDiversityMetricsCmd::CAnimalEntPopPairingsByGeneDiversityMetricsCmd(CAnimalEnt* pEnt,
                                                                                               UINT nID)
    : CAnimalEntPairingsPopCmd(pEnt, nID, kPairingsInputs | PopInputAnimalFilter,
                               "Prospective Matings For This ~Animal~ ~Prioritised~ By Gene Diversity Metrics")
{}

void AppendAnimalPopulationAnalysisMenus(CMenu& menu)
{
    // An empty menu gets no separator, so the first entry is never a line.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    const CString prioritised = ExpandTerms("~Prioritised~");
    CMenu matings;
    matings.CreatePopupMenu();
    matings.AppendMenu(MF_STRING, ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING, prioritised + " By Inbreeding...");
    matings.AppendMenu(MF_STRING, ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE, prioritised + " By Influence...");
    matings.AppendMenu(MF_STRING, ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS,
                       prioritised + " By Gene Diversity Metrics...");
    // The parent menu takes over the submenu's handle. Without Detach the local CMenu would
    // destroy the submenu when this function returns.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(matings.Detach()), "Prospective Matings");
    CMenu analyses;
    analyses.CreatePopupMenu();
    analyses.AppendMenu(MF_STRING, ID_POP_ANIMAL_FOUNDER_METRICS, ExpandTerms("Founder Metrics For This ~Animal~..."));
    analyses.AppendMenu(MF_STRING, ID_POP_ANIMAL_RELATIONSHIP_MATRIX,
                        ExpandTerms("Relationship/Kinship Matrix For This ~Animal~..."));
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(analyses.Detach()), "Population Analysis");
}
