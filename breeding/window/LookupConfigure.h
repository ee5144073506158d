// The windows in which the user changes the breed and title databases. Each works on a fresh
// copy of the data file; only a copy that the user confirmed and changed is saved (beside the
// old file, then put in its place) and becomes the program-wide instance.
#pragma once

#include "platform/base/Types.h"

class CRegDoc;
class CWnd;

// The Configure Breeds window, with its field lists and default entry; the explanation is shown
// unless the program runs its installation steps. TRUE when the breed database was replaced.
BOOL ConfigureBreedDataFile(CRegDoc* pBreedingDoc, CWnd* pParent, BOOL bShowExplanation = TRUE);
// The breed selector list's sheet. TRUE when the breed database was replaced.
BOOL EditBreedDataFile(CRegDoc* pBreedingDoc, CWnd* pParent);
// The Configure Animal Titles window. TRUE when the title database was replaced.
BOOL ConfigureTitleDataFile(CRegDoc* pBreedingDoc, CWnd* pParent);
