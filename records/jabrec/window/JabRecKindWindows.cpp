#include "records/jabrec/window/JabRecKindWindows.h"

#include "resources/jabrec/ids/JabRecDialogs.h"

#include "ui/controls/KindCommandMenus.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/ListNames.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/jabrec/window/JabRecEntSheet.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
BOOL ReadCommandPictures(CUIntArray& ids, std::unique_ptr<CImageList>& list)
{
    return ReadThemeToolBarPictures(IDR_JABREC_COMMANDS, ids, list);
}

CRegDocConfigObjectMapMgr* JabTypes(CRegDoc* pDoc)
{
    auto* pPvDoc = dynamic_cast<CPvDoc*>(pDoc);
    return pPvDoc ? pPvDoc->GetPvList(pvlist_jabtypes) : nullptr;
}

// The page's type lists come from the database's list of vaccination types, in name order, and
// its button edits that list; the kind's commands have their texts and pictures.
void Install()
{
    CJabRecEntGeneralPage::VaccinationTypeNames() = [](CRegDoc* pDoc, CStringArray& names) {
        CRegDocConfigObjectMapMgr* pList = JabTypes(pDoc);
        if (!pList)
            return;
        AppendSortedListNames(*pList, names);
    };
    CJabRecEntGeneralPage::VaccinationTypesWindow() = [](CRegDoc* pDoc, const CString& chosen) -> BOOL {
        // The list is edited for its database, as the Configure menu does.
        auto* pPvDoc = dynamic_cast<CPvDoc*>(pDoc);
        CRegDocConfigObjectMapMgr* pList = JabTypes(pDoc);
        return pList && pList->ShowListDialog(pPvDoc, nullptr, chosen);
    };
    RegisterKindCommandMenu(IDR_JABREC_COMMANDS, &ReadCommandPictures);
}

const SEntKindWindows kJabRecKindWindows = {
    &GetJabRecEntConfig, &RegisterJabRecEntDlgs, &GetJabRecEntCmds, &NewJabRecMenuBuilder, nullptr, &Install,
};
}  // namespace

const SEntKindWindows& GetJabRecKindWindows()
{
    return kJabRecKindWindows;
}
