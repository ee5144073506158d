// The genetic analyses an animal starts from its Tools menu ("Mendelian Genetics"): covariance
// between relatives and between traits, gene frequencies and gene probabilities, each over the
// records of the animal register's view, with its dialog and its report shown for copying and
// printing.
#pragma once

#include "ui/Cmd.h"

class CAnimalEnt;
class CEnt;
class CRegDoc;

// A gene configuration, a real record, and a view of the record's register with a record
// selected: what every genetic analysis of a record needs, whatever its kind.
BOOL CanRunGeneticAnalysis(CEnt& owner);
// The report of an analysis shown for copying and printing, with its line structure.
void ShowGeneticAnalysisReport(CRegDoc* pDoc, LPCTSTR title, const CString& report, UINT nHelpId);

class CAnimalEntGeneticAnalysisCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntGeneticAnalysisCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID) {}
    // A gene configuration, a real record, and a view of the animal register with a record
    // selected.
    BOOL IsEnabled() override;
    void Execute() override;
};

class CAnimalEntCovarianceAnalysisBetweenRelativesCmd : public CAnimalEntGeneticAnalysisCmd {
public:
    using CAnimalEntGeneticAnalysisCmd::CAnimalEntGeneticAnalysisCmd;
};
class CAnimalEntCovarianceAnalysisBetweenTraitsCmd : public CAnimalEntGeneticAnalysisCmd {
public:
    using CAnimalEntGeneticAnalysisCmd::CAnimalEntGeneticAnalysisCmd;
};
class CAnimalEntGeneFreqAnalysisCmd : public CAnimalEntGeneticAnalysisCmd {
public:
    using CAnimalEntGeneticAnalysisCmd::CAnimalEntGeneticAnalysisCmd;
};
class CAnimalEntGeneProbabilitiesAnalysisCmd : public CAnimalEntGeneticAnalysisCmd {
public:
    using CAnimalEntGeneticAnalysisCmd::CAnimalEntGeneticAnalysisCmd;
};

// The analysis's report text for the command id, after the dialog was run (a test runs it
// without the report window); FALSE when the dialog did not end with OK. The animal is read
// only before the dialog: the analysis may let go of it as it trims the register.
BOOL RunAnimalGeneticAnalysis(CAnimalEnt& animal, UINT nID, CString& title, CString& report);
