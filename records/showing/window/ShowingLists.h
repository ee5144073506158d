// The show choice lists of the breeding database behind the show window's combo boxes and
// list buttons (SShowingListHooks).
#pragma once

#include "records/showing/window/ShowingEntSheet.h"

class CPvDoc;

// The list's names, sorted with case ignored; none outside a breeding database.
void GetShowingListNames(CEnt* pEnt, EShowingList list, CStringArray& names);
void GetShowingListNames(CPvDoc* pDoc, EShowingList list, CStringArray& names);
// The list's window from the page the button is on; the chosen name, empty on Cancel.
CString EditShowingList(CWnd* pParent, EShowingList list, const CString& current);
// The same for the database's list, from a window that is not a page of the show sheet.
CString EditShowingList(CPvDoc* pDoc, EShowingList list, const CString& current);
void InstallShowingListHooks();
