#pragma once
// The merge-field designer's commands as the form view routes them: one command class over the
// designer's rows (forms/GizmoDesign.h), the designer's command table, and the item commands
// the box adds to the form's context menu (from resources/mergefields/MergeFieldCommands.rc).
#include "ui/Cmd.h"
#include "ui/CmdTable.h"

#include "forms/GizmoDesign.h"

#include <memory>
#include <vector>

class CMenu;

// What a designer command acts on: the designer of the selected box, and the event that names
// the item (the one under the pointer from the context menu, the current one from the menu bar).
struct CGizmoDesignCmdContext {
    CGizmoDesigner& designer;
    CGizmoDesignEvent event;
};

// A command of the designer's rows: enabled and run by its row.
class CGizmoDesignCmd : public CCmd<CGizmoDesignCmdContext> {
public:
    CGizmoDesignCmd(CGizmoDesignCmdContext* pContext, UINT nID) : CCmd(pContext, nID) {}
    BOOL IsEnabled() override;
    void Execute() override;
};

// One row per command of the designer.
CCmdTables<CGizmoDesignCmdContext> GetGizmoDesignCmdTables();

// Appends the item commands' entries and submenus to a context menu; the submenus are kept in
// the list, which must live as long as the menu. FALSE when the menu resource is missing.
BOOL AppendGizmoItemCommands(CMenu& menu, std::vector<std::unique_ptr<CMenu>>& submenus);
