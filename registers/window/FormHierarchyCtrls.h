// The register's form hierarchy in tree and list controls and menus: groups and forms in a
// tree (the reminders never), a category's reminder as a line of a list; in a menu a group is
// a submenu, a form an entry (checked when marked) and a reminder an entry that explains.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/CommonControls.h"

class CFormHierarchy;
class CFormHierarchyNode;
class CMenu;

// The groups and forms under the parent, each item's data its node id.
void InsertFormHierarchyIntoTree(CFormHierarchy& hierarchy, CTreeCtrl& tree, HTREEITEM hParent = TVI_ROOT);

// Without bit 0x400 in the flags the position must be one of the list's (else nothing is
// inserted: -1); the line "How To Add New %s..." goes after it with the item data 33271 and
// the state the flags' low byte gives. Returns 2.
constexpr UINT FORM_LIST_POSITION_RESOLVED = 0x400;
int InsertFormReminderIntoList(const CFormHierarchyNode& reminder, CListCtrl& list, int nPosition, UINT nFlags,
                               int nImage = -1);

// The node's children appended to the menu, each entry's id its node id.
void AppendFormHierarchyMenu(CFormHierarchyNode& node, CMenu& menu);

// The node's children inserted into the menu before the item of the command id, as
// AppendFormHierarchyMenu makes them; the number of items inserted (0 without that item).
int InsertFormHierarchyMenu(CFormHierarchyNode& node, CMenu& menu, UINT nBeforeId);

// The Form menu's list of forms, made afresh: every item after the first separator up to New
// Form goes, then the hierarchy's forms (the current one checked) and a separator come before
// New Form. Nothing without the Organise item; without a hierarchy the list stays empty.
void RebuildFormMenuList(CMenu& menu, CFormHierarchy* pTree, UINT nOrganiseId, UINT nNewFormId, int nFormType,
                         const CString& current);
