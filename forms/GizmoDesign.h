#pragma once
// What the merge-field designer does to a box's items, without its windows: the selection
// (the current item and the further selected ones), the enabling rule of the item commands,
// aligning and sizing to the current item, deleting with a question per item, duplicating
// under new Ids, and finding the item under the pointer.
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "resources/mergefields/ids/MergeFieldCommands.h"

#include "forms/GizmoBox.h"

#include <functional>
#include <span>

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

// ---- the box in the form designer ----------------------------------------------------------

// What the box asks of the designer while it handles one of the designer's events: the form's
// register, the change brackets (a kept copy of the form and, after the change, the layout
// with its question), the item dialogs and questions, and the mouse tracking.
class CGizmoDesignSite {
public:
    virtual ~CGizmoDesignSite() = default;
    virtual CReg* GetRegister() = 0;
    virtual void BeginFormChange() = 0;
    // Lays the form out again; FALSE when the change was not kept (the form was restored).
    virtual BOOL EndFormChange(BOOL ok) = 0;
    // "Merge Field" on the item; TRUE after OK.
    virtual BOOL EditItem(CGizmoBoxItem& item, const std::vector<CGizmoBoxItem*>& boxItems) = 0;
    // "Merge Fields Common Data" on the items; TRUE after OK.
    virtual BOOL EditCommonData(const std::vector<CGizmoBoxItem*>& items) = 0;
    // The delete question (more: further items follow): IDYES, IDNO or an answer for all.
    virtual int AskDelete(const CString& question, BOOL more) = 0;
    // Moves or sizes the rectangle (page space) with the mouse from the point, or draws a new
    // one (rubber band); TRUE when a rectangle resulted.
    virtual BOOL TrackRect(RECT& rect, POINT start, BOOL rubberBand) = 0;
    // Repaints the place of a selection frame.
    virtual void InvalidateRect(const RECT& pageRect) = 0;
};

// One designer event as the box sees it.
struct CGizmoDesignEvent {
    enum : UINT { keyShift = 4, keyCtrl = 8 };
    UINT keyFlags = 0;
    POINT point{};                     // page space
    CString itemId;                    // the item under the pointer, empty when none
    CGizmoBox* pDisplayBox = nullptr;  // the laid-out copy whose rectangles were drawn
};

// Cursors the designer shows over the box.
enum : UINT {
    GIZMO_CURSOR_OVER_ITEM = 1202,
    GIZMO_CURSOR_NEW_ITEM = 1208,
    GIZMO_CURSOR_NWSE = 30983,
    GIZMO_CURSOR_NESW = 30984,
    GIZMO_CURSOR_NS = 30985,
    GIZMO_CURSOR_WE = 30986,
    GIZMO_CURSOR_MOVE = 30987,
};

class CGizmoDesigner;

// One command of the designer: the items it needs and what it does, a row each in the
// designer's table. Its menu entry and prompt are the resource's
// (resources/mergefields/MergeFieldCommands.rc), its routing the view's command table
// (forms/window/GizmoDesignCmds.h).
struct SGizmoCommand {
    UINT nID;
    // The current item and at least minItems - 1 further ones; with maxItems of 1 or more,
    // fewer than maxItems further ones. 0: the command needs no item (adding one).
    int minItems;
    int maxItems;
    // Runs the command on the box's items, between the change brackets where it changes them;
    // FALSE when it did not complete.
    BOOL (CGizmoDesigner::*run)(const CGizmoDesignEvent& event, const SGizmoCommand& command);
    // Aligns or sizes a further selected item to the current one; null for the other commands.
    void (*layout)(CGizmoBoxItem& item, const CGizmoBoxItem& current) = nullptr;
};

// The designer's operations of the box.
class CGizmoDesigner {
public:
    CGizmoDesigner(CGizmoBox& box, CGizmoDesignSite& site) : m_box(box), m_site(site) {}

    // A press: drags or sizes the current item, draws a new one with Ctrl, or selects.
    BOOL OnMousePress(const CGizmoDesignEvent& event);
    // A double click on an item opens its properties; FALSE elsewhere.
    BOOL OnDoubleClick(const CGizmoDesignEvent& event);
    BOOL OnDeleteKey(const CGizmoDesignEvent& event);
    BOOL IsCommandEnabled(const CGizmoDesignEvent& event, UINT id) const;
    // Runs an item command (delete, properties, common properties, align, same size) or
    // "Add Merge Field..."; FALSE when it was not enabled or did not complete.
    BOOL RunCommand(const CGizmoDesignEvent& event, UINT id);
    // The item under a point of the box's layout and the cursor for it (0: the designer's).
    static void HitTest(const CGizmoBox& box, POINT point, UINT keyFlags, BOOL designMode, CString& id, UINT& cursor);

    // The commands' rows; the row of an id, null for other ids.
    static std::span<const SGizmoCommand> GetCommands();
    static const SGizmoCommand* FindCommand(UINT id);

private:
    static const SGizmoCommand kCommands[];
    BOOL RunAdd(const CGizmoDesignEvent& event, const SGizmoCommand& command);
    BOOL RunDelete(const CGizmoDesignEvent& event, const SGizmoCommand& command);
    BOOL RunProperties(const CGizmoDesignEvent& event, const SGizmoCommand& command);
    BOOL RunCommonProperties(const CGizmoDesignEvent& event, const SGizmoCommand& command);
    BOOL RunLayout(const CGizmoDesignEvent& event, const SGizmoCommand& command);
    BOOL AddNewItem(const RECT* rect, const CGizmoDesignEvent& event);
    void Select(const CGizmoDesignEvent& event, const CString& id);

    CGizmoBox& m_box;
    CGizmoDesignSite& m_site;
};
