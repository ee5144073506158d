#pragma once
// What the merge-field designer does to a box's items, without its windows: the selection
// (the current item and the further selected ones), the enabling rule of the item commands,
// aligning and sizing to the current item, deleting with a question per item, duplicating
// under new Ids, and finding the item under the pointer.
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "forms/GizmoBox.h"

#include <functional>

// The designer's commands on a box's items (their menu ids).
enum : UINT {
    ID_GIZMO_ALIGN_BOTTOM = 33169,
    ID_GIZMO_ALIGN_LEFT = 33170,
    ID_GIZMO_ALIGN_RIGHT = 33171,
    ID_GIZMO_ALIGN_TOP = 33172,
    ID_GIZMO_COMMON_PROPERTIES = 33173,
    ID_GIZMO_DELETE = 33174,
    ID_GIZMO_PROPERTIES = 33175,
    ID_GIZMO_SAME_SIZE = 33176,
    ID_GIZMO_SAME_HEIGHT = 33177,
    ID_GIZMO_SAME_WIDTH = 33178,
    ID_GIZMO_ADD = 33179,
};

// The items a command works on: the current one first, then those of SelectedIds.
void GetSelectedItems(const CGizmoBoxData& data, CArray<CGizmoBoxItem*, CGizmoBoxItem*>& items);
// The item commands' rule: an item under the pointer, a current item, at least minItems
// selected and, with maxItems of 1 or more, fewer than maxItems further ones.
BOOL IsGizmoItemCommandEnabled(const CGizmoBoxData& data, BOOL itemUnderPointer, int minItems, int maxItems);
// The minimum and maximum item counts of a command (-1: no maximum); FALSE for other ids.
BOOL GetGizmoItemCommandRange(UINT id, int& minItems, int& maxItems);

// Aligns or sizes every further selected item to the current one; FALSE when nothing changed.
BOOL LayoutSelectedItems(CGizmoBoxData& data, UINT command);

// Selecting as a click does: without Shift the selection is cleared first; with Shift the
// current item joins the further ones. The display's copy of the box follows when given.
void SelectGizmoItem(CGizmoBoxData& form, CGizmoBoxData* display, LPCTSTR id, BOOL shift);
void ClearGizmoSelection(CGizmoBoxData& form, CGizmoBoxData* display);

// The answers of the delete question (Yes, No, Yes to all, No to all).
constexpr int GIZMO_ANSWER_YES_TO_ALL = 33203;
constexpr int GIZMO_ANSWER_NO_TO_ALL = 33199;
// Deletes the selected items, asking for each (ask gets the question and whether more items
// follow, and answers IDYES, IDNO or a "to all"); the selection is emptied. The count deleted.
int DeleteSelectedItems(CGizmoBoxData& data, const std::function<int(const CString& question, BOOL more)>& ask);

// A new Id for a copy: "Copy_of_" and the Id, then "Copy2_of_", "Copy3_of_" ... until no item
// of the set has it (letter case ignored). Valid whenever the Id is.
CString MakeCopyItemId(const CString& id, const CGizmoBoxData& items);
// Copies of the items at the indexes (sorted), inserted after the last of them; their indexes.
void DuplicateItems(CGizmoBoxData& data, const CArray<int, int>& indexes, CArray<int, int>& copies);

// Scaling all items by a percentage: it must be above 0.
BOOL IsValidScalePercentage(double percent);

// The first item whose laid-out rectangle holds the point (layout units of the box); empty
// when none.
CString HitTestGizmoItems(const CGizmoBoxData& data, POINT point);
