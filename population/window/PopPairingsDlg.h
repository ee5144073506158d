// The prospective matings analyses: every pairing of a prospective father with a prospective
// mother drawn from the base population, ranked by gene diversity metrics, by inbreeding or by
// the influence of chosen animals, for the whole register or for one focus animal. The dialog
// keeps the parents (through "Restrict Parents...") and the influence animals, runs the ranking
// under a progress window, shows the pairings as a list or a matrix, and turns the ticked ones
// into mating or trial-mating records or an export file.
#pragma once

#include "population/PopPairingsSetup.h"
#include "population/window/PopAnalysisDlg.h"

#include <memory>
#include <vector>

class CPopDisplayMatrixGizmo_PairingsMatrixReport;
class CPopDisplayVectorGizmo_PairingsReport;
class CPopReport_PairingsMatrix;

class CPopPairingsAnalysisDlg : public CPopAnalysisDlg {
public:
    // nFocus: the animal's entry number, ENTRY_NONE for the whole register.
    CPopPairingsAnalysisDlg(UINT nIDTemplate, EPopPairingsAnalysis analysis, CWnd* pParent, CReg* pReg, int nFocus,
                            CRegIndex* pIndex, int nSelected, int nInputChoice);
    ~CPopPairingsAnalysisDlg() override;

    // A focus animal that the population does not hold cannot be analysed: its name is given.
    CString SetPopulation(CPop* pPop, const CString& buildError, const CString& notes) override;
    BOOL OnInitDialog() override;

    const CPopProspectiveParents& GetParents() const { return m_parents; }
    const std::vector<int>& GetInfluenceAnimals(bool bDesired) const { return bDesired ? m_desired : m_unwanted; }
    bool HasFocus() const { return m_nFocus != ENTRY_NONE; }

    // After a result closed with OK: offers the ticked pairings' follow-up and does it. True
    // when the same results are to be shown again.
    bool DoFollowUpActions(const CPopReport_Pairings& report, CPopDisplayVectorGizmo_PairingsReport* pList,
                           CPopReport_PairingsMatrix& matrix, CPopDisplayMatrixGizmo_PairingsMatrixReport* pMatrix);

protected:
    void AddViewLists() override;
    void OnBasePopulationChanged() override;
    void RunPairingsAnalysis(bool bMatrix);

    void OnDisplayList();
    void OnDisplayMatrix();
    void StartPairings(bool bMatrix);
    void OnRestrictParents();
    void OnDesiredInfluences() { EditInfluence(true); }
    void OnUnwantedInfluences() { EditInfluence(false); }
    void EditInfluence(bool bDesired);
    void UpdateInfluenceAnimals(bool bDesired);
    DECLARE_MESSAGE_MAP()

    EPopPairingsAnalysis m_analysis;
    int m_nFocus;
    CPopPairingsFocus m_focus;
    // "~Father~"/"~Fathers~" for a male focus, the other sex for its mates, expanded; lower case
    // copies for sentences.
    CString m_strFocusTerm, m_strFocusPlural, m_strMateTerm, m_strMatePlural;
    CString m_strFocusLower, m_strFocusPluralLower, m_strMateLower, m_strMatePluralLower;
    CPopProspectiveParents m_parents;
    std::unique_ptr<CPopParentFilter> m_pParentFilter;
    std::vector<int> m_desired, m_unwanted;
    std::unique_ptr<CPopInfluenceFilter> m_pDesiredFilter, m_pUnwantedFilter;
    BOOL m_bPairingsInitialised = FALSE;
};

class CPopPairingsByGeneDiversityMetricsDlg : public CPopPairingsAnalysisDlg {
public:
    CPopPairingsByGeneDiversityMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                          int nInputChoice);
    CPopPairingsByGeneDiversityMetricsDlg(CWnd* pParent, CReg* pReg, int nFocus, CRegIndex* pIndex, int nInputChoice);
};

class CPopPairingsByInbreedingDlg : public CPopPairingsAnalysisDlg {
public:
    CPopPairingsByInbreedingDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);
    CPopPairingsByInbreedingDlg(CWnd* pParent, CReg* pReg, int nFocus, CRegIndex* pIndex, int nInputChoice);
};

class CPopPairingsByInfluenceDlg : public CPopPairingsAnalysisDlg {
public:
    CPopPairingsByInfluenceDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);
    CPopPairingsByInfluenceDlg(CWnd* pParent, CReg* pReg, int nFocus, CRegIndex* pIndex, int nInputChoice);
};

// The register view's three prospective matings dialogs by command (35340 to 35342); null for
// any other command.
std::unique_ptr<CPopAnalysisDlgHost> MakePopPairingsDialog(UINT nCommand, CWnd* pParent, CReg* pReg, CRegIndex* pIndex,
                                                           int nSelected, int nInputChoice);
