/*
 * Routes the merge-field designer's commands and adds its item commands to a context menu. The
 * command table gets one row for each command the designer lists, all served by one class that
 * passes its ID and the event in its context back to the designer. AppendGizmoItemCommands copies
 * the entries of a menu resource into the caller's menu.
 */
#include "forms/window/GizmoDesignCmds.h"

#include "platform/window/Menu.h"

BOOL CGizmoDesignCmd::IsEnabled()
{
    return m_pOwner->designer.IsCommandEnabled(m_pOwner->event, m_nID);
}

void CGizmoDesignCmd::Execute()
{
    m_pOwner->designer.RunCommand(m_pOwner->event, m_nID);
}

CCmdTables<CGizmoDesignCmdContext> GetGizmoDesignCmdTables()
{
    // The designer's rows say what each command does; each is routed as they list it.
    static const std::vector<SCmdRow<CGizmoDesignCmdContext>> rows = [] {
        // Runs on the first call only, so the designer's command list is read once and later calls
        // reuse the same rows.
        std::vector<SCmdRow<CGizmoDesignCmdContext>> made;
        for (const SGizmoCommand& command : CGizmoDesigner::GetCommands())
            made.push_back({command.nID, &Make<CGizmoDesignCmd>});
        return made;
    }();
    static const CCmdTable<CGizmoDesignCmdContext> tables[] = {rows};
    return tables;
}

BOOL AppendGizmoItemCommands(CMenu& menu, std::vector<std::unique_ptr<CMenu>>& submenus)
{
    CMenu commands;
    // Loading comes first, so on failure the caller's menu and list are still untouched.
    if (!commands.LoadMenu(IDR_GIZMO_ITEM_COMMANDS))
        return FALSE;
    // Copies, so that the context menu owns every entry it shows.
    auto copy = [](CMenu& from, CMenu& into, auto& self, std::vector<std::unique_ptr<CMenu>>& kept) -> void {
        for (int i = 0; i < from.GetMenuItemCount(); ++i) {
            CString text;
            from.GetMenuString(UINT(i), text, MF_BYPOSITION);
            if (CMenu* sub = from.GetSubMenu(i)) {
                kept.push_back(std::make_unique<CMenu>());
                kept.back()->CreatePopupMenu();
                self(*sub, *kept.back(), self, kept);
                into.AppendMenu(MF_POPUP, UINT_PTR(kept.back()->GetSafeHmenu()), text);
            } else if (from.GetMenuItemID(i) == 0) {
                into.AppendMenu(MF_SEPARATOR);
            } else {
                // Only the text and command ID are carried over; a check mark or grey state in the
                // resource is not.
                into.AppendMenu(MF_STRING, from.GetMenuItemID(i), text);
            }
        }
    };
    copy(commands, menu, copy, submenus);
    return TRUE;
}
