// The show choice lists behind the combo boxes (ShowingListHooks): the breeding database's
// one-name lists of placings, class types, kinds of show and show statuses.
#include "records/showing/window/ShowingLists.h"

#include "foundation/MsgBox.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/ListNames.h"
#include "records/showing/window/ShowingEntSheet.h"

#include <algorithm>
#include <vector>

namespace {
int PvListOf(EShowingList list)
{
    switch (list) {
    case slist_placings:
        return pvlist_showclassplacings;
    case slist_classtypes:
        return pvlist_showclasstypes;
    case slist_showkinds:
        return pvlist_showkinds;
    case slist_showstatuses:
        return pvlist_showstatuses;
    }
    return -1;
}

CPvDoc* PvDocOfEnt(CEnt* pEnt)
{
    return pEnt && pEnt->GetReg() ? dynamic_cast<CPvDoc*>(pEnt->GetReg()->GetDoc()) : nullptr;
}

CRegDocConfigObjectMapMgr* ListOf(CPvDoc* pDoc, EShowingList list)
{
    const int nList = PvListOf(list);
    return pDoc && nList >= 0 ? pDoc->GetPvList(nList) : nullptr;
}

// The page the list button sits on knows the record.
CEnt* EntOfPage(CWnd* pParent)
{
    auto* pPage = dynamic_cast<CShowingEntPage*>(pParent);
    return pPage ? pPage->GetEnt() : nullptr;
}
}  // namespace

void GetShowingListNames(CEnt* pEnt, EShowingList list, CStringArray& names)
{
    GetShowingListNames(PvDocOfEnt(pEnt), list, names);
}

void GetShowingListNames(CPvDoc* pDoc, EShowingList list, CStringArray& names)
{
    names.RemoveAll();
    CRegDocConfigObjectMapMgr* pList = ListOf(pDoc, list);
    if (!pList)
        return;
    AppendSortedListNames(*pList, names);
}

CString EditShowingList(CWnd* pParent, EShowingList list, const CString& current)
{
    return EditShowingList(PvDocOfEnt(EntOfPage(pParent)), list, current);
}

CString EditShowingList(CPvDoc* pDoc, EShowingList list, const CString& current)
{
    CRegDocConfigObjectMapMgr* pList = ListOf(pDoc, list);
    // The lists' dialog is installed at start (the start checks it).
    if (!pList || !pList->HasListDialog()) {
        return CString();
    }
    CString chosen = current;
    // Cancel keeps the box as it was.
    if (!pList->ShowListDialog(pDoc, &chosen, current))
        return CString();
    return chosen;
}

void InstallShowingListHooks()
{
    ShowingListHooks().names = [](CEnt* pEnt, EShowingList list, CStringArray& names) {
        GetShowingListNames(pEnt, list, names);
    };
    ShowingListHooks().edit = [](CWnd* pParent, EShowingList list, const CString& current) {
        return EditShowingList(pParent, list, current);
    };
}
