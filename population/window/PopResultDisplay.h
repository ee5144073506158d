// The result window of the population analyses: list reports in the list result dialog, matrix
// reports in the matrix result dialogs.
#pragma once

#include "platform/base/String.h"

class CWnd;
class CPop;
class CPopReport;

// Shows a finished individuals analysis modally: a list report in the list result dialog under
// its analysis's state key; a matrix report in the matrix result dialog.
void ShowPopAnalysisResult(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                           const CString& summary, const CString& notes);
