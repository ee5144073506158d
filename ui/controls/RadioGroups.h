// Radio-button groups counted by position, the desktop's work area, and a text between two
// characters.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CWnd;

// A group is the window and the windows after it up to (not including) the next one with
// WS_GROUP; only the radio buttons among them count. The number of the first checked one,
// -1 when none is.
int GetCheckedRadioIndex(CWnd* pFirst);
// Checks the radio button with that number and unchecks the others (all of them for -1).
void CheckRadioByIndex(CWnd* pFirst, int nIndex);

// The desktop's work area; empty when it cannot be read.
RECT GetWorkArea();

// The first character (unless 0), the text and the last character (unless 0).
CString EncloseText(char first, LPCTSTR text, char last);
