// The record view's population analysis commands: each loads its saved inputs, asks the
// document for its population (built on first use, when the building's questions appear),
// runs the analysis dialog on it and saves the inputs again after OK.
#pragma once

#include "platform/base/String.h"

#include "registers/window/RegViewCmd.h"

#include "population/PopInputs.h"

#include <memory>

class CPop;
class CRegDoc;
class CRegIndex;

// What the commands need of an analysis dialog. The dialogs are made by the maker installed
// with the analysis dialogs at the program's start.
class CPopAnalysisDlgHost {
public:
    virtual ~CPopAnalysisDlgHost() = default;
    // The population, its build error text and its notes; the answer is an error text.
    virtual CString SetPopulation(CPop* pPop, const CString& buildError, const CString& notes) = 0;
    virtual CPopAnalysisDialogInputs& GetInputs() = 0;
    virtual INT_PTR DoModal() = 0;
};
using PopAnalysisDlgMaker = std::unique_ptr<CPopAnalysisDlgHost> (*)(UINT nCommand, CRegView& view, CRegIndex* pIndex,
                                                                     int nInputChoice);
PopAnalysisDlgMaker& PopAnalysisDialogs();

// The document's population, then the dialog with the helper's inputs; TRUE when it closed with
// OK (the inputs taken back into the helper). A failure is shown in an error box; without a
// dialog (no maker installed) nothing more happens.
BOOL RunPopAnalysisDialog(CRegDoc* pDoc, CPopAnalysisCmdHelper& helper, CPopAnalysisDlgHost* pDialog, unsigned mask);

// The individuals analyses (animal, mating and trial mating registers).
class CRegViewPopIndividualsAnalysisCmd : public CRegViewRequiresSelectedEntCmd {
public:
    CRegViewPopIndividualsAnalysisCmd(CRegView* pView, UINT nID, unsigned mask, LPCTSTR pszName);
    BOOL IsEnabled() override;
    void Execute() override;

    // The document's population, then the dialog; TRUE when it closed with OK. A failure is
    // shown in an error box.
    BOOL RunDialog(CPopAnalysisDlgHost* pDialog, unsigned mask);
    CPopAnalysisCmdHelper& GetHelper() { return *m_pHelper; }

protected:
    std::unique_ptr<CPopAnalysisCmdHelper> m_pHelper;
    unsigned m_mask;
    CString m_strName;  // the analysis as the menus name it
};

// The prospective matings (the animal register only).
class CRegViewPopPairingsAnalysisCmd : public CRegViewPopIndividualsAnalysisCmd {
public:
    CRegViewPopPairingsAnalysisCmd(CRegView* pView, UINT nID, unsigned mask, LPCTSTR pszName);
    BOOL IsEnabled() override;
};

#define PEDIVAR_POP_CMD(Name, Base, Mask, Text)                                                                        \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name(CRegView* pView, UINT nID) : Base(pView, nID, Mask, Text) {}                                              \
    };
PEDIVAR_POP_CMD(CRegViewPopEffectiveAncestorsCmd, CRegViewPopIndividualsAnalysisCmd, 0x3F, "Effective Ancestors")
PEDIVAR_POP_CMD(CRegViewPopFounderContributionsMatrixCmd, CRegViewPopIndividualsAnalysisCmd, 0x3F,
                "Founder Contributions")
PEDIVAR_POP_CMD(CRegViewPopGeneDiversityMetricsCmd, CRegViewPopIndividualsAnalysisCmd, 0x3F, "Gene Diversity Metrics")
PEDIVAR_POP_CMD(CRegViewPopFounderGenomeUniquenessesMatrixCmd, CRegViewPopIndividualsAnalysisCmd, 0x3F,
                "Founder Genome Uniquenesses")
PEDIVAR_POP_CMD(CRegViewPopFounderMetricsCmd, CRegViewPopIndividualsAnalysisCmd, 0x3F, "Founder Metrics")
PEDIVAR_POP_CMD(CRegViewPopKeyMetricsCmd, CRegViewPopIndividualsAnalysisCmd, 0x3F, "Basic Metrics")
PEDIVAR_POP_CMD(CRegViewPopRelationshipMatrixCmd, CRegViewPopIndividualsAnalysisCmd, 0xFF,
                "Relationship/Kinship Matrix")
PEDIVAR_POP_CMD(CRegViewPopPairingsByGeneDiversityMetricsCmd, CRegViewPopPairingsAnalysisCmd, 0x10033,
                "Prospective Matings ~Prioritised~ By Gene Diversity Metrics")
PEDIVAR_POP_CMD(CRegViewPopPairingsByInbreedingCmd, CRegViewPopPairingsAnalysisCmd, 0x10031,
                "Prospective Matings ~Prioritised~ By Inbreeding")
PEDIVAR_POP_CMD(CRegViewPopPairingsByInfluenceCmd, CRegViewPopPairingsAnalysisCmd, 0x30031,
                "Prospective Matings ~Prioritised~ By Influence")
#undef PEDIVAR_POP_CMD

// The ten commands' rows; installed as the record view's analysis commands.
CCmdTable<CRegView> GetPopAnalysisRegViewCmds();
void InstallPopulationAnalysisCmds();
