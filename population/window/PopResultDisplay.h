// The result window of the population analyses: list reports in the list result dialog, matrix
// reports in the matrix result dialogs.
#pragma once

#include "platform/base/String.h"

#include <vector>

class CWnd;
class CPop;
class CPopReport;

// Shows a finished individuals analysis modally: a list report in the list result dialog under
// its analysis's state key; a matrix report in the matrix result dialog.
void ShowPopAnalysisResult(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                           const CString& summary, const CString& notes);

// The list of chosen individuals that an analysis dialog's View button shows: the bare
// individuals in the list result dialog without details (option bit 1: the sex shown too).
void ShowPopIndividualsList(CWnd* pParent, const CString& caption, CPop& pop, const std::vector<int>& list,
                            int nOptions);
// Installs that list as the analysis dialogs' View window.
void InstallPopulationResultWindows();
