// The Form menu's commands that the form pane carries: New Form and Organise Forms.
#include "platform/window/WinApp.h"

#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/MsgBox.h"

#include "registers/Reg.h"
#include "registers/window/EntViewManager.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

namespace {

CWnd* MainFrame(CEntViewManager& manager)
{
    return AfxGetMainWnd() ? AfxGetMainWnd() : manager.GetParentFrame();
}

class CEntViewManagerNewUserFormCmd : public CCmd<CEntViewManager> {
public:
    using CCmd::CCmd;
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        if (!pReg)
            return;
        if (!CUserFormsDlg::Services().newForm) {
            InfoMsg(nullptr, "New forms cannot be made in this version: forms are not available yet.");
            return;
        }
        CWnd* frame = MainFrame(*m_pOwner);
        CUserFormsDlg dlg(pReg, frame);
        dlg.CopyFromReg();
        int kind = CUserFormsDlg::kindDocument;
        CString name;
        if (!dlg.RunNewFormWizard(frame, kind, name))
            return;
        dlg.TakeIntoReg(FALSE);
        m_pOwner->ShowForm(kind, name);
        CUserFormsDlg::ShowCustomiseHint(kind, FALSE);
    }
};

class CEntViewManagerOrganizeUserFormsCmd : public CCmd<CEntViewManager> {
public:
    using CCmd::CCmd;
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        if (!pReg)
            return;
        CUserFormsDlg dlg(pReg, MainFrame(*m_pOwner));
        dlg.CopyFromReg();
        dlg.m_nPreselectKind = m_pOwner->GetFormKind();
        dlg.m_strPreselectName = m_pOwner->GetFormName();
        if (dlg.DoModal() != IDOK)
            return;
        dlg.TakeIntoReg(TRUE);
        if (dlg.m_nSelectedKind >= 0)
            m_pOwner->ShowForm(dlg.m_nSelectedKind, dlg.m_strSelectedName);
    }
};

// Form menu (the form pane's entries).
const SCmdRow<CEntViewManager> kFormMenu[] = {
    {ID_ENTVIEW_NEW_USER_FORM, &Make<CEntViewManagerNewUserFormCmd>},
    {ID_ENTVIEW_ORGANIZE_USER_FORMS, &Make<CEntViewManagerOrganizeUserFormsCmd>},
};

}  // namespace

CCmdTables<CEntViewManager> GetEntViewManagerCmdTables()
{
    static const CCmdTable<CEntViewManager> tables[] = {kFormMenu};
    return tables;
}
