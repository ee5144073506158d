// The main window's register pane: one record view per register of the open database, chosen
// with the "View:" list above them. A switch is refused while a form is being designed. Until
// a database is open it shows the view its creation names; each opening of a database (the
// frame's initial update) makes the record views again.
#pragma once

#include "database/RegViewSite.h"

#include "ui/views/ComboViewManager.h"

#include <functional>

class CReg;
class CRegDoc;

// What the register pane asks of each of its record views.
class CRegDocView : public CRegViewSite {
public:
    // Binds the view to its register and to the pane's item that shows it.
    virtual void AttachRegister(CReg* pReg, CViewManager* pManager, int nItem) = 0;
    // The pane has just shown this view.
    virtual void OnTabShown() {}
};

class CRegDocViewManager : public CComboViewManager, public CRegViewSource {
    DECLARE_DYNCREATE(CRegDocViewManager)
public:
    CRegDocViewManager();
    ~CRegDocViewManager() override;

    // Makes a record view for each register of the database, in order, labelled with the
    // register's name, and answers the database's questions for its record views from now on.
    // A second call replaces the views of the first. FALSE when a view cannot be made.
    BOOL CreateRegViews(CRegDoc* pDoc, CCreateContext* pContext = nullptr);
    CRegDoc* GetRegDoc() const { return m_pDoc; }
    CRegDocView* GetRegView(int nRegNo) const;

    CRegViewSite* FindRegView(int nRegNo) override;
    BOOL CanSwitchView(int nOld, int nNew) override;
    void CreateViews(CCreateContext* pContext) override;
    void RecalcLayout() override;
    void OnViewSelected(int nOld, int nNew) override;
    void OnDestroy();
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    // The view shown while no database is open; null when none was named.
    CWnd* GetPlaceholder() const { return m_pPlaceholder; }

    // The database of a class library document; none until the program installs it.
    static std::function<CRegDoc*(CDocument*)>& DocumentDatabase();

    // The record view's class (the register layer sets it).
    static CRuntimeClass*& RecordViewClass();
    // Whether a form is in design mode, and giving the focus back to its window; no form is
    // designed until the forms install these.
    struct CDesignModeHooks {
        std::function<BOOL()> isDesigning;
        std::function<void()> focusDesignWindow;
    };
    static CDesignModeHooks& DesignModeHooks();

    // The left edge of the record-kind list in the pane, kept when the views are made: the
    // record views line their own header controls up with it (0 until then).
    static int& SwitchComboLeft();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void RemoveRegViews();

    void ShowPlaceholder(BOOL bShow);

    CRegDoc* m_pDoc = nullptr;
    CDocument* m_pDocument = nullptr;
    CWnd* m_pPlaceholder = nullptr;
};
