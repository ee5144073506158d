// The breeding database's record-kind pane: the register pane labelled " Work With:", with a
// tip on its list of record kinds. Switching kinds remembers the kind for the database's next
// opening and keeps the main window's split for each kind: the width of the kind left is
// stored, the one of the kind shown applied; closing stores the width of the kind shown.
#pragma once

#include "database/window/RegDocViewManager.h"

class CPvDocViewManager : public CRegDocViewManager {
    DECLARE_DYNCREATE(CPvDocViewManager)
public:
    CPvDocViewManager();
    ~CPvDocViewManager() override;

    BOOL CreateChildControls() override;
    void CreateViews(CCreateContext* pContext) override;
    void OnViewSelected(int nOld, int nNew) override;
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()
};
