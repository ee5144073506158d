// The result window of the individuals analyses: their list reports in the list result dialog.
#pragma once

#include "platform/base/String.h"

class CWnd;
class CPop;
class CPopReport;

// Shows a finished individuals analysis modally: a list report in the list result dialog under
// its analysis's state key; a matrix report says that its result window is not there yet.
void ShowPopAnalysisResult(CWnd* pParent, const CString& caption, const CPop& pop, CPopReport& report,
                           const CString& summary, const CString& notes);
