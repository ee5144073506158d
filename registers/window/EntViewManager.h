// The main window's form pane: the record selected in the register pane, shown through one of
// the register's user forms. Its three views show document, text and HTML forms; the
// "Display" button above them opens the menu of the register's forms, and the text beside it
// names the form shown. The form pane also carries the Form menu's New Form and Organise
// Forms. The forms themselves draw in the views (CUserFormsDlg::Services(), installed at start).
#pragma once

#include "ui/Cmd.h"
#include "ui/CmdTable.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/views/ViewManager.h"

#include <memory>

class CReg;
class CRegView;

// A pane that shows data of the register whose records the register pane beside it lists.
class CRegDataViewManager : public CViewManager {
    DECLARE_DYNCREATE(CRegDataViewManager)
public:
    // The register pane's record view in the same splitter; null when there is none.
    CRegView* GetRegView() const;
    CReg* GetReg() const;
    // The record selected in that view, ENTRY_NONE when none.
    int GetEnt() const;
};

class CEntViewManager : public CRegDataViewManager {
    DECLARE_DYNCREATE(CEntViewManager)
public:
    static constexpr UINT kDisplayButtonID = 39379;
    static constexpr UINT kFormNameID = 39378;

    CEntViewManager();
    ~CEntViewManager() override;

    BOOL CreateChildControls() override;
    void GetViewRect(LPRECT lpRect) const override;
    void RecalcLayout() override;
    void CreateViews(CCreateContext* pContext) override;
    void OnViewSelected(int nOld, int nNew) override;
    // The forms menu's entries, New Form and Organise Forms, then the shown view.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The kind of the forms shown (the register's choice, kept with the database's settings)
    // and the name of the form shown in it: the one shown last, else the first of its kind.
    int GetFormKind() const;
    CString GetFormName() const;
    // Shows the named form of the kind and remembers it for the register.
    void ShowForm(int nKind, const CString& name);
    // The form's name beside the button, with " (no record to display)" when no record is
    // selected; the views follow the register and record selected.
    void RefreshCaption();
    CString GetCaption() const;

    // The button's menu: the register's forms, New Form and Organise Forms; the chosen entry
    // goes to the main window as a command.
    void OnDisplayButton();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CMyButton& GetDisplayButton() { return m_button; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Shows the view of the kind; the frame's focus moves only with bActivate.
    void ShowKindView(int nKind, BOOL bActivate);

    CMyButton m_button;
    int m_nButtonWidth = 0;
    int m_nRowHeight = 0;
    CMyStatic m_static;
    CString m_strText;
    // What the views were last asked to show.
    CReg* m_pShownReg = nullptr;
    int m_nShownEnt = -1;
    int m_nShownKind = -1;
    CString m_strShownName;
};

// The command table of the Form menu's entries the form pane carries (New Form, Organise Forms).
CCmdTables<CEntViewManager> GetEntViewManagerCmdTables();
