// The Form menu's commands that the form pane carries: New Form and Organise Forms.
#include "platform/window/CmdTarget.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"

#include "database/window/RegDocViewManager.h"
#include "fields/EntryNo.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/RegConfigObjectMapMgr.h"
#include "registers/window/EntViewManager.h"
#include "registers/window/FormHierarchyCtrls.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"

namespace {

// Form commands consult this to leave the forms out of the menu list and to disable the export
// while a form is being designed.
BOOL IsDesigningForm()
{
    const auto& hooks = CRegDocViewManager::DesignModeHooks();
    return hooks.isDesigning && hooks.isDesigning();
}

// The owner window for the dialogs and services started here; the pane's parent frame stands in
// when the application has no main window.
CWnd* MainFrame(CEntViewManager& manager)
{
    return AfxGetMainWnd() ? AfxGetMainWnd() : manager.GetParentFrame();
}

class CEntViewManagerNewUserFormCmd : public CCmd<CEntViewManager> {
public:
    using CCmd::CCmd;
    // The dialog object is never shown here; it holds the copied forms on which the wizard works.
    // A cancelled wizard returns before TakeIntoReg, so nothing is taken back.
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        if (!pReg)
            return;
        // Installed with the form windows at start (the start-up checks it).
        if (!CUserFormsDlg::Services().newForm)
            return;
        CWnd* frame = MainFrame(*m_pOwner);
        CUserFormsDlg dlg(pReg, frame);
        dlg.CopyFromReg();
        int kind = CUserFormsDlg::kindDocument;
        CString name;
        if (!dlg.RunNewFormWizard(frame, kind, name))
            return;
        // The new form must be in the register before ShowForm, which makes its name the current
        // one and has the view display it.
        dlg.TakeIntoReg(FALSE);
        m_pOwner->ShowForm(kind, name);
        CUserFormsDlg::ShowCustomiseHint(kind, FALSE);
    }
};

class CEntViewManagerOrganizeUserFormsCmd : public CCmd<CEntViewManager> {
public:
    using CCmd::CCmd;
    // Works on a copy like the New Form command: the forms go back to the register only after OK.
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        if (!pReg)
            return;
        CUserFormsDlg dlg(pReg, MainFrame(*m_pOwner));
        dlg.CopyFromReg();
        // Set before DoModal so that the dialog can start on the form now displayed.
        dlg.m_nPreselectKind = m_pOwner->GetFormKind();
        dlg.m_strPreselectName = m_pOwner->GetFormName();
        if (dlg.DoModal() != IDOK)
            return;
        dlg.TakeIntoReg(TRUE);
        // A negative kind means that the dialog names no form to show, and the pane's choice is
        // left as it was.
        if (dlg.m_nSelectedKind >= 0)
            m_pOwner->ShowForm(dlg.m_nSelectedKind, dlg.m_strSelectedName);
    }
};

// Needs a displayed record and at least one form of the shown type.
class CEntViewManagerRequiresFormAndDisplayedEntryCmd : public CCmd<CEntViewManager> {
public:
    using CCmd::CCmd;
    BOOL IsEnabled() override
    {
        CReg* pReg = m_pOwner->GetReg();
        const CConfigObjectMapMgr* pForms = pReg ? pReg->GetUserFormMapMgr(m_pOwner->GetFormKind()) : nullptr;
        const int nEntry = m_pOwner->GetEnt();
        // The order of the tests matters: a non-null pForms implies a non-null pReg, which the
        // last test dereferences, and the record number is known to be valid before IsEntAllocated
        // gets it.
        return CCmdBase::IsEnabled() && pForms && pForms->m_definitions.GetCount() > 0 && nEntry != ENTRY_NONE &&
               nEntry >= 0 && pReg->IsEntAllocated(nEntry);
    }
};

// Form Properties: also rebuilds the Form menu's list of forms, which sits between the first
// separator and New Form, each time the menu is updated.
class CEntViewManagerPropertiesCmd : public CEntViewManagerRequiresFormAndDisplayedEntryCmd {
public:
    using CEntViewManagerRequiresFormAndDisplayedEntryCmd::CEntViewManagerRequiresFormAndDisplayedEntryCmd;
    // HTML forms have no properties to edit here, and the command is also disabled when no editing
    // service is installed.
    BOOL IsEnabled() override
    {
        return CEntViewManagerRequiresFormAndDisplayedEntryCmd::IsEnabled() &&
               m_pOwner->GetFormKind() != CUserFormsDlg::kindHtml && bool(CUserFormsDlg::Services().editProperties);
    }
    void UpdateCmdUI(CCmdUI* pCmdUI) override
    {
        CEntViewManagerRequiresFormAndDisplayedEntryCmd::UpdateCmdUI(pCmdUI);
        // Only an update that comes from a menu carries m_pMenu; for a toolbar button it is null.
        // The list is rebuilt whether or not the command itself ends up enabled.
        if (pCmdUI && pCmdUI->m_pMenu)
            RebuildFormList(*pCmdUI->m_pMenu);
    }
    void RebuildFormList(CMenu& menu)
    {
        CReg* pReg = m_pOwner->GetReg();
        // A null tree is passed when there is no register or a form is being designed; the two
        // command ids tell the helper which entries bound the list.
        RebuildFormMenuList(menu, pReg && !IsDesigningForm() ? &pReg->GetFormHierarchy() : nullptr,
                            ID_ENTVIEW_ORGANIZE_USER_FORMS, ID_ENTVIEW_NEW_USER_FORM, m_pOwner->GetFormKind(),
                            m_pOwner->GetFormName());
    }
    // The editor is given local copies of the definition and id, and they are written back under
    // the same name only when it reports success. A cancelled edit leaves both maps as they were.
    void Execute() override
    {
        CReg* pReg = m_pOwner->GetReg();
        const auto& edit = CUserFormsDlg::Services().editProperties;
        const int kind = m_pOwner->GetFormKind();
        CConfigObjectMapMgr* pForms = pReg ? pReg->GetUserFormMapMgr(kind) : nullptr;
        if (!pForms || !edit)
            return;
        const CString name = m_pOwner->GetFormName();
        CString definition;
        // The id stays -1 for a form that has none recorded, and the editor receives that value.
        int nId = -1;
        if (!pForms->m_definitions.Lookup(name, definition))
            return;
        pForms->m_ids.Lookup(name, nId);
        // The generated text is not stored yet: after a cancelled edit the map still holds the
        // empty definition, and after a successful one it holds the edited text.
        if (definition.IsEmpty())  // a built-in form: its definition is made on demand
            definition = CFormMapMgr::GetRegBuiltInDefinition(*pReg, kind, name);
        if (!edit(MainFrame(*m_pOwner), *pReg, kind, definition, nId))
            return;
        pForms->m_definitions.SetAt(name, definition);
        pForms->m_ids.SetAt(name, nId);
        MarkRegConfigChanged(pReg);
        // Called although name and kind are unchanged, because ShowForm forgets what was last
        // shown and so makes the view take up the new definition.
        m_pOwner->ShowForm(kind, name);
    }
};

// Database/Export/Displayed Form...: not while a form is being designed.
class CEntViewManagerExportUserFormCmd : public CCmd<CEntViewManager> {
public:
    using CCmd::CCmd;
    // A form must have a name to be exported, so a register without a form of the shown kind
    // leaves the command disabled.
    BOOL IsEnabled() override
    {
        CReg* pReg = m_pOwner->GetReg();
        return CCmdBase::IsEnabled() && pReg && !IsDesigningForm() && bool(CUserFormsDlg::Services().exportForm) &&
               !m_pOwner->GetFormName().IsEmpty();
    }
    // The service is called without a test here, so IsEnabled's check that exportForm is installed
    // is a precondition.
    void Execute() override
    {
        if (CReg* pReg = m_pOwner->GetReg())
            CUserFormsDlg::Services().exportForm(MainFrame(*m_pOwner), *pReg, m_pOwner->GetFormKind());
    }
};

// Form menu (the form pane's entries).
const SCmdRow<CEntViewManager> kFormMenu[] = {
    {ID_FORM_PROPERTIES, &Make<CEntViewManagerPropertiesCmd>},
    {ID_ENTVIEW_NEW_USER_FORM, &Make<CEntViewManagerNewUserFormCmd>},
    {ID_ENTVIEW_ORGANIZE_USER_FORMS, &Make<CEntViewManagerOrganizeUserFormsCmd>},
};
// Database menu, Export (the form pane's entry).
const SCmdRow<CEntViewManager> kExportMenu[] = {
    {ID_FORM_EXPORT_DISPLAYED, &Make<CEntViewManagerExportUserFormCmd>},
};

}  // namespace

CCmdTables<CEntViewManager> GetEntViewManagerCmdTables()
{
    // Static, so the tables are built on the first call and outlive it.
    static const CCmdTable<CEntViewManager> tables[] = {kFormMenu, kExportMenu};
    return tables;
}
