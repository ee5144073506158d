// The analysis dialogs of the population analyses: the base class that owns the base population
// (the scope's records, through the input filter, as individuals of the document's
// population), its summary and the Display button; and the individuals analyses on it.
#pragma once

#include "platform/base/String.h"

#include "fields/EntryNo.h"
#include "registers/BulkChange.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyButton.h"

#include "population/PopFounderAnalysis.h"
#include "population/PopInputSections.h"
#include "population/PopInputs.h"
#include "population/PopRecordSource.h"
#include "population/window/PopAnalysisCmds.h"

#include <vector>

class CPop;
class CPopReport;
class CReg;
class CRegIndex;

// Where a finished analysis goes: its result window over the analysed population. The three
// hooks below are installed at the program's start, which checks each; a test of the dialogs
// alone without them shows nothing.
using PopResultShower = void (*)(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                                 const CString& summary, const CString& notes);
PopResultShower& PopResultWindow();

// Where the View button's lists go: the individuals list window (option bit 1: sex shown).
using PopIndividualsLister = void (*)(CWnd* pParent, const CString& caption, CPop& pop, const std::vector<int>& list,
                                      int nOptions);
PopIndividualsLister& PopIndividualsListWindow();

// The "Preferences" sheet with the population analysis page alone, installed by the program
// (it lives with the preferences, above this library).
using PopPreferencesShower = void (*)(CWnd* pParent, CReg* pAnimals);
PopPreferencesShower& PopPreferencesSheet();

// The warning for the text of a run that ended early (Cancel in the progress window is said as
// "Operation cancelled"); false, and nothing shown, for an empty text.
bool WarnPopRunFailed(const CString& text);

class CPopAnalysisDlg : public CMyDialog, public CPopAnalysisDlgHost {
public:
    // Register level: the records of the scope chosen over the view's index.
    CPopAnalysisDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);
    // Record level: the one record of the register, without scope, filter or View lists.
    CPopAnalysisDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, int nEntry);
    ~CPopAnalysisDlg() override;

    // CPopAnalysisDlgHost
    CString SetPopulation(CPop* pPop, const CString& buildError, const CString& notes) override;
    CPopAnalysisDialogInputs& GetInputs() override { return m_inputs; }
    INT_PTR DoModal() override { return CMyDialog::DoModal(); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    const std::vector<int>& GetBasePopulation() const { return m_base; }
    CString GetSummaryText() const;
    // The View button's lists, as its menu offers them.
    const std::vector<CPopInputSection>& GetViewLists()
    {
        m_viewLists.clear();
        AddViewLists();
        return m_viewLists;
    }

protected:
    virtual void AddViewLists();
    virtual void RunAnalysis() {}
    virtual void OnBasePopulationChanged() {}

    void RecomputeBasePopulation();
    void UpdateSummaryText();
    CString GetCaption();

    void OnSelChangeScope();
    void OnFilter();
    void OnChangeAncestors() { ChangeGens(true); }
    void OnChangeReferenceDate();
    void OnView();
    void OnPreferences();
    void OnDisplay();
    void OnDisplayKinship();
    void OnChangeDescendants() { ChangeGens(false); }
    // The generations dialog over the ancestors' or the descendants' input.
    void ChangeGens(bool bAncestors);
    // The scope chosen in the scope list (the dialog's scope until one is).
    int GetChosenScope();
    void StartDisplay(int nChoice);
    // The gene-drop rounds and threshold and the completeness generations from the preferences.
    void RefreshAnalysisParameters();
    DECLARE_MESSAGE_MAP()

    CPopAnalysisDialogInputs m_inputs;
    CMultipleEntryScope m_scope;
    CReg* m_pReg = nullptr;
    EPopKind m_kind = popAnimal;
    CPop* m_pPop = nullptr;
    BOOL m_bBreedingPool = FALSE;
    BOOL m_bInitialised = FALSE;
    BOOL m_bRecordLevel = FALSE;
    int m_nEntry = ENTRY_NONE;  // the record of a record-level dialog
    CPopInputDescriptions m_sectionsA, m_sectionsB;
    std::vector<int> m_base;
    CPopGeneDropParams m_geneDrop;
    int m_nMaxPCIGens = 4;
    int m_nDisplayChoice = 0;  // 0 relationship matrix, 1 kinship matrix
    CMyButton m_viewButton;
    std::vector<CPopInputSection> m_viewLists;
    // The base population described (A1) and offered by View; its count shown (B1); the
    // label above the scope when the analysis words it itself (without the colon).
    BOOL m_bIndividualsViewLists = TRUE;
    BOOL m_bShowSelectedCount = TRUE;
    CString m_strScopeLabel;
};

// The founder analyses of the base population: effective ancestors, founder metrics, founder
// contributions and founder genome uniquenesses.
class CPopEffectiveAncestorsDlg : public CPopAnalysisDlg {
public:
    CPopEffectiveAncestorsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);

protected:
    void RunAnalysis() override;
};

class CPopFounderMetricsDlg : public CPopAnalysisDlg {
public:
    CPopFounderMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);
    CPopFounderMetricsDlg(CWnd* pParent, CReg* pReg, int nEntry);

protected:
    void RunAnalysis() override;
};

class CPopFounderContributionsMatrixDlg : public CPopAnalysisDlg {
public:
    CPopFounderContributionsMatrixDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);

protected:
    void RunAnalysis() override;
};

class CPopFounderGenomeUniquenessesMatrixDlg : public CPopAnalysisDlg {
public:
    CPopFounderGenomeUniquenessesMatrixDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                           int nInputChoice);

protected:
    void RunAnalysis() override;
};

// The gene diversity metrics (with the reproductive values at the reference date) and the key
// metrics of the base population.
class CPopGeneDiversityMetricsDlg : public CPopAnalysisDlg {
public:
    CPopGeneDiversityMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);

protected:
    void RunAnalysis() override;
};

class CPopKeyMetricsDlg : public CPopAnalysisDlg {
public:
    CPopKeyMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);

protected:
    void RunAnalysis() override;
};

// The relationship (or kinship) matrix of the base population, with its ancestors and
// descendants when asked.
class CPopRelationshipMatrixDlg : public CPopAnalysisDlg {
public:
    CPopRelationshipMatrixDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice);
    CPopRelationshipMatrixDlg(CWnd* pParent, CReg* pReg, int nEntry);

protected:
    void RunAnalysis() override;
};

// Installs the maker of the analysis dialogs built so far for the record view's commands, and
// their result window.
void InstallPopulationAnalysisDialogs();
