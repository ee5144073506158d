// The population analyses an animal starts from its popup menu: its founder metrics, its
// relationship/kinship matrix and its prospective matings by inbreeding, by influence and by
// gene diversity metrics. Each loads its saved inputs, runs the record-level analysis dialog
// and saves the inputs again when it closed with OK.
#pragma once

#include "ui/Cmd.h"

#include <memory>

class CAnimalEnt;
class CMenu;
class CPopAnalysisCmdHelper;
class CPopAnalysisDlgHost;
class CRegIndex;

class CAnimalEntPopCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntPopCmd(CAnimalEnt* pEnt, UINT nID, unsigned mask, LPCTSTR pszName);
    ~CAnimalEntPopCmd() override;
    // A real record of an animal that may join a population analysis.
    BOOL IsEnabled() override;
    void Execute() override;

protected:
    CAnimalEntPopCmd(CAnimalEnt* pEnt, UINT nID, unsigned mask, LPCTSTR pszName,
                     std::unique_ptr<CPopAnalysisCmdHelper> pHelper);
    // The record-level dialog.
    virtual std::unique_ptr<CPopAnalysisDlgHost> MakeDialog() = 0;

    std::unique_ptr<CPopAnalysisCmdHelper> m_pHelper;
    unsigned m_mask;
    CString m_strName;  // the analysis as the menus name it
};

class CAnimalEntPopFounderMetricsCmd : public CAnimalEntPopCmd {
public:
    CAnimalEntPopFounderMetricsCmd(CAnimalEnt* pEnt, UINT nID);

protected:
    std::unique_ptr<CPopAnalysisDlgHost> MakeDialog() override;
};

class CAnimalEntPopRelationshipMatrixCmd : public CAnimalEntPopCmd {
public:
    CAnimalEntPopRelationshipMatrixCmd(CAnimalEnt* pEnt, UINT nID);

protected:
    std::unique_ptr<CPopAnalysisDlgHost> MakeDialog() override;
};

// The prospective matings also need the animal register's candidate index: the index named by
// the register's setting in the database.
class CAnimalEntPairingsPopCmd : public CAnimalEntPopCmd {
public:
    CAnimalEntPairingsPopCmd(CAnimalEnt* pEnt, UINT nID, unsigned mask, LPCTSTR pszName);
    BOOL IsEnabled() override;

protected:
    CRegIndex* GetCandidateIndex() const;
    // The prospective-matings dialog of the command, for this animal over the candidate index.
    std::unique_ptr<CPopAnalysisDlgHost> MakeDialog() override;
};

class CAnimalEntPopPairingsByInbreedingCmd : public CAnimalEntPairingsPopCmd {
public:
    CAnimalEntPopPairingsByInbreedingCmd(CAnimalEnt* pEnt, UINT nID);
};
class CAnimalEntPopPairingsByInfluenceCmd : public CAnimalEntPairingsPopCmd {
public:
    CAnimalEntPopPairingsByInfluenceCmd(CAnimalEnt* pEnt, UINT nID);
};
class CAnimalEntPopPairingsByGeneDiversityMetricsCmd : public CAnimalEntPairingsPopCmd {
public:
    CAnimalEntPopPairingsByGeneDiversityMetricsCmd(CAnimalEnt* pEnt, UINT nID);
};

// "Prospective Matings" and "Population Analysis" of the animal's popup menu, after a separator
// when the menu already has items.
void AppendAnimalPopulationAnalysisMenus(CMenu& menu);
