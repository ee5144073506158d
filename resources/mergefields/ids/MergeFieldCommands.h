// Command ids of the merge-field designer: the item commands of a merge-field box in a form's
// design mode (forms/GizmoDesign.h), and the Advanced menu of the box's "Merge Fields" page
// (forms/window/GizmoBoxPage.h). resources/mergefields/MergeFieldCommands.rc gives their
// menus and prompts.
#pragma once

// The box's context menu in design mode.
#define IDR_GIZMO_ITEM_COMMANDS 206
#define ID_GIZMO_ALIGN_BOTTOM 33169
#define ID_GIZMO_ALIGN_LEFT 33170
#define ID_GIZMO_ALIGN_RIGHT 33171
#define ID_GIZMO_ALIGN_TOP 33172
#define ID_GIZMO_COMMON_PROPERTIES 33173
#define ID_GIZMO_DELETE 33174
#define ID_GIZMO_PROPERTIES 33175
#define ID_GIZMO_SAME_SIZE 33176
#define ID_GIZMO_SAME_HEIGHT 33177
#define ID_GIZMO_SAME_WIDTH 33178
#define ID_GIZMO_ADD 33179

// The "Merge Fields" page's Advanced menu.
#define IDR_GIZMO_PAGE_ADVANCED 207
#define ID_GIZMO_PAGE_COMMON_PROPERTIES 39716
#define ID_GIZMO_PAGE_SCALE 39724
#define ID_GIZMO_PAGE_SELECT_ALL 39725
#define ID_GIZMO_PAGE_MOVE 39726
#define ID_GIZMO_PAGE_TEST 40248
