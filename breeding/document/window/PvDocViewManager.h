// The breeding database's record-kind pane: the register pane labelled " Work With:", with a
// tip on its list of record kinds. Switching kinds remembers the kind for the database's next
// opening and keeps the main window's split for each kind: the width of the kind left is
// stored, the one of the kind shown applied; closing stores the width of the kind shown. The
// pane is also the record views the database's opening steps work with (the kind shown last
// comes back).
#pragma once

#include "database/window/RegDocViewManager.h"

#include "breeding/document/InitialUpdate.h"

class CPvDocViewManager : public CRegDocViewManager {
    DECLARE_DYNCREATE(CPvDocViewManager)
public:
    CPvDocViewManager();
    ~CPvDocViewManager() override;

    BOOL CreateChildControls() override;
    void CreateViews(CCreateContext* pContext) override;
    void OnViewSelected(int nOld, int nNew) override;
    void OnDestroy();
    // Another opening makes the views again: the kind shown until then keeps its split.
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // What the database's opening steps ask of the record views: the pane answers them.
    class CKindViews : public CPvDocViews {
    public:
        explicit CKindViews(CPvDocViewManager& pane) : m_pane(pane) {}
        BOOL HasRecordKindViews() override;
        BOOL IsMainWindowEnabled() override;
        int GetViewCount() override;
        void SelectView(int nView) override;
        BOOL IsRecordListView(int nView) override;
        void RebuildList(int nReg, int nDataViewPos) override;
        int GetCurrentRecord(int nReg) override;
        int GetActiveRegNo() override;
        void ActivateRegView(int nReg) override;
        void PostCommandLineJump() override;

    private:
        CPvDocViewManager& m_pane;
    };
    CKindViews m_kindViews{*this};
};
