// The register's form hierarchy in tree and list controls: groups and forms in a tree (the
// reminders never), a category's reminder as a line of a list.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/CommonControls.h"

class CFormHierarchy;
class CFormHierarchyNode;

// The groups and forms under the parent, each item's data its node id.
void InsertFormHierarchyIntoTree(CFormHierarchy& hierarchy, CTreeCtrl& tree, HTREEITEM hParent = TVI_ROOT);

// Without bit 0x400 in the flags the position must be one of the list's (else nothing is
// inserted: -1); the line "How To Add New %s..." goes after it with the item data 33271 and
// the state the flags' low byte gives. Returns 2.
constexpr UINT FORM_LIST_POSITION_RESOLVED = 0x400;
int InsertFormReminderIntoList(const CFormHierarchyNode& reminder, CListCtrl& list, int nPosition, UINT nFlags,
                               int nImage = -1);
