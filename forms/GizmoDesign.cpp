/*
 * Carries out the form designer's work on merge field items: selecting, aligning, sizing,
 * duplicating, deleting and hit testing them. The free functions work on a CGizmoBoxData alone,
 * while CGizmoDesigner turns mouse, key and menu events into calls to them. Menu commands go
 * through RunCommand, which looks them up in one table, checks that they are enabled and calls the
 * table's runner. Changes to the form run between BeginFormChange and EndFormChange of m_site,
 * which also shows the dialogs and tracks the mouse. The selection is one current id plus a list
 * of further ids, and SelectGizmoItem keeps it alike in the form's data and in a separate display
 * box.
 */
#include "forms/GizmoDesign.h"

#include "platform/base/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Wraps a computed measure as a CDecimal with GENERIC_PLACES, the form in which SetX and SetY take
// it.
CDecimal Inches(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

void RemoveId(CStringArray& ids, const CString& id)
{
    // Runs backwards because RemoveAt shifts the later entries down; going forwards would skip the
    // entry after each removed one.
    for (int i = int(ids.GetSize()) - 1; i >= 0; --i)
        if (ids[i] == id)
            ids.RemoveAt(i);
}

// Aligning and sizing an item to the current one.
void AlignLeft(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    item.SetX(current.m_x);
}

void AlignRight(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    // Moves the item so that the right edges meet and leaves its width alone. With the current
    // item at 1 and 3 wide, an item 2 wide goes to 1 + 3 - 2 = 2, and both end at 4.
    item.SetX(Inches(current.m_x.ToDouble() + current.m_width.ToDouble() - item.m_width.ToDouble()));
}

void AlignTop(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    item.SetY(current.m_y);
}

void AlignBottom(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    // Same sum as in AlignRight, on the vertical axis: the current item's bottom edge less this
    // item's own height.
    item.SetY(Inches(current.m_y.ToDouble() + current.m_height.ToDouble() - item.m_height.ToDouble()));
}

void SameWidth(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    item.SetWidth(current.m_width);
}

void SameHeight(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    item.SetHeight(current.m_height);
}

void SameSize(CGizmoBoxItem& item, const CGizmoBoxItem& current)
{
    item.SetWidth(current.m_width);
    item.SetHeight(current.m_height);
}

// Keeps the list in ascending Compare order and free of duplicates, so that GetSelectedItems
// returns an added item once.
void AddIdSorted(CStringArray& ids, const CString& id)
{
    int i = 0;
    while (i < int(ids.GetSize()) && ids[i].Compare(id) < 0)
        ++i;
    if (i < int(ids.GetSize()) && ids[i] == id)
        return;
    ids.InsertAt(i, id);
}

}  // namespace

// Puts the current item first, and callers rely on that: LayoutSelectedItems takes entry 0 as its
// model. Without a current item the result is empty, even if further ids are selected. Ids that no
// longer match an item are skipped, and the current one is not added twice.
void GetSelectedItems(const CGizmoBoxData& data, CArray<CGizmoBoxItem*, CGizmoBoxItem*>& items)
{
    items.RemoveAll();
    CGizmoBoxItem* current = data.FindItem(data.m_currentId);
    if (!current)
        return;
    items.Add(current);
    for (int i = 0; i < int(data.m_selectedIds.GetSize()); ++i)
        if (CGizmoBoxItem* item = data.FindItem(data.m_selectedIds[i]))
            if (item != current)
                items.Add(item);
}

BOOL IsGizmoItemCommandEnabled(const CGizmoBoxData& data, BOOL itemUnderPointer, int minItems, int maxItems)
{
    if (!itemUnderPointer || data.m_currentId.IsEmpty())
        return FALSE;
    // The current item is not in m_selectedIds, hence the 1 added here.
    const int count = 1 + int(data.m_selectedIds.GetSize());
    if (count < minItems)
        return FALSE;
    // A maximum below 1 means no upper limit. Otherwise the further ids must stay below it, as the
    // current item takes one place: with a maximum of 1, no further id may be selected.
    return maxItems < 1 || int(data.m_selectedIds.GetSize()) < maxItems;
}

// Answers FALSE for an unknown id and for a command that needs no item, and then leaves both
// output values untouched.
BOOL GetGizmoItemCommandRange(UINT id, int& minItems, int& maxItems)
{
    const SGizmoCommand* command = CGizmoDesigner::FindCommand(id);
    if (!command || command->minItems < 1)
        return FALSE;
    minItems = command->minItems;
    maxItems = command->maxItems;
    return TRUE;
}

// Applies the command's layout function to each further selected item, with the current item as
// the model that stays unchanged. Returns FALSE, with nothing moved, if the id has no layout
// function or fewer than two selected items are found.
BOOL LayoutSelectedItems(CGizmoBoxData& data, UINT id)
{
    const SGizmoCommand* command = CGizmoDesigner::FindCommand(id);
    CArray<CGizmoBoxItem*, CGizmoBoxItem*> items;
    GetSelectedItems(data, items);
    if (!command || !command->layout || items.GetSize() < 2)
        return FALSE;
    for (int i = 1; i < int(items.GetSize()); ++i)
        command->layout(*items[i], *items[0]);
    return TRUE;
}

void ClearGizmoSelection(CGizmoBoxData& form, CGizmoBoxData* display)
{
    form.m_selectedIds.RemoveAll();
    if (display)
        display->m_selectedIds.RemoveAll();
}

// Makes id the current item, null counting as empty. Without Shift the further selection is
// dropped first, and an empty id then leaves nothing selected. With Shift the old current item
// joins the further ones: from current B with A and C selected, a Shift click on C gives current C
// with A and B selected.
void SelectGizmoItem(CGizmoBoxData& form, CGizmoBoxData* display, LPCTSTR id, BOOL shift)
{
    const CString newId = id ? id : "";
    if (!shift)
        ClearGizmoSelection(form, display);
    // A click on the current item keeps it current, and a Shift click on empty space changes
    // nothing.
    if (newId == form.m_currentId || (shift && newId.IsEmpty()))
        return;
    CGizmoBoxData* sets[2] = {&form, display};
    // Both sets are updated from the form's old current id, so m_currentId may change only after
    // this loop.
    for (CGizmoBoxData* set : sets) {
        if (!set)
            continue;
        if (shift) {
            if (!form.m_currentId.IsEmpty())
                AddIdSorted(set->m_selectedIds, form.m_currentId);
            // The new current item must leave the list, since the current id is held apart from
            // the further ones.
            RemoveId(set->m_selectedIds, newId);
        }
    }
    form.m_currentId = newId;
    if (display)
        display->m_currentId = newId;
}

// Asks about each selected item in turn, the current one first, and returns how many were removed.
// The second argument of ask tells whether more items follow. Whatever the answers, the selection
// in data is empty afterwards.
int DeleteSelectedItems(CGizmoBoxData& data, const std::function<int(const CString& question, BOOL more)>& ask)
{
    CArray<CGizmoBoxItem*, CGizmoBoxItem*> items;
    GetSelectedItems(data, items);
    // Stays -1 until a "to all" answer arrives, which then serves for the remaining items without
    // asking again.
    int toAll = -1;
    int deleted = 0;
    for (int i = 0; i < int(items.GetSize()); ++i) {
        int answer = toAll;
        if (answer < 0) {
            CString question;
            question.Format("Are you sure you want to remove the merge field '%s'?", (LPCTSTR)items[i]->m_id);
            answer = ask(question, i + 1 < int(items.GetSize()));
            if (answer == GIZMO_ANSWER_YES_TO_ALL || answer == GIZMO_ANSWER_NO_TO_ALL)
                toAll = answer;
        }
        if (answer == IDYES || answer == GIZMO_ANSWER_YES_TO_ALL) {
            data.RemoveItem(items[i]);
            ++deleted;
        }
    }
    data.m_currentId.Empty();
    data.m_selectedIds.RemoveAll();
    return deleted;
}

// Tries names until one is free: for "Name" first "Copy_of_Name", then "Copy2_of_Name", then
// "Copy3_of_Name".
CString MakeCopyItemId(const CString& id, const CGizmoBoxData& items)
{
    // The copy's Id must stay a valid Id, so the try number joins "Copy" without blanks.
    for (int attempt = 1;; ++attempt) {
        CString candidate;
        if (attempt == 1)
            candidate = "Copy_of_" + id;
        else
            candidate.Format("Copy%d_of_%s", attempt, (LPCTSTR)id);
        if (!items.FindItem(candidate))
            return candidate;
    }
}

// Inserts the copies as one block behind the item named by the last entry of indexes, and returns
// their positions in copies. For indexes 0 and 2 the copies land at 3 and 4, in the order of their
// sources. Indexes out of range are skipped.
void DuplicateItems(CGizmoBoxData& data, const CArray<int, int>& indexes, CArray<int, int>& copies)
{
    copies.RemoveAll();
    if (indexes.GetSize() == 0)
        return;
    int insertAt = indexes[indexes.GetSize() - 1] + 1;
    // The sources are gathered before anything is inserted, because each insertion shifts the
    // indexes behind it. The pointers stay good, as the list owns its items through unique_ptr and
    // moves only those.
    std::vector<const CGizmoBoxItem*> sources;
    for (int i = 0; i < int(indexes.GetSize()); ++i)
        if (indexes[i] >= 0 && indexes[i] < data.GetCount())
            sources.push_back(data.GetItem(indexes[i]));
    for (const CGizmoBoxItem* source : sources) {
        auto copy = std::make_unique<CGizmoBoxItem>(*source);
        // The id is made against data with the earlier copies already in it, so two copies of one
        // source get different ids.
        copy->m_id = MakeCopyItemId(source->m_id, data);
        insertAt = std::min(insertAt, data.GetCount());
        data.m_items.insert(data.m_items.begin() + insertAt, std::move(copy));
        copies.Add(insertAt++);
    }
}

BOOL IsValidScalePercentage(double percent)
{
    // Zero, negative values and NaN all fail this comparison; there is no upper limit.
    return percent > 0;
}

// Where items overlap, the first in list order wins. The right and bottom edges do not belong to
// an item, so two items that touch never both claim a point. Returns an empty id when nothing is
// hit.
CString HitTestGizmoItems(const CGizmoBoxData& data, POINT point)
{
    for (int i = 0; i < data.GetCount(); ++i) {
        const RECT& r = data.GetItem(i)->m_layoutRect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return data.GetItem(i)->m_id;
    }
    return CString();
}

// ---- the box in the form designer ----------------------------------------------------------

namespace {

// Puts the edges in order after a drag that went up or to the left: left 50 and right 20 become
// left 20 and right 50.
RECT Normalised(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Half of this, 3, reaches to each side of a frame's edge, both for grabbing in OnMousePress and
// for the cursor in HitTest.
constexpr int HANDLE_SIZE = 6;

}  // namespace

// Changes the selection in the form and in the display box, and repaints the frames concerned.
// Positions come from the display box if there is one, since that is where the frames are seen.
void CGizmoDesigner::Select(const CGizmoDesignEvent& event, const CString& id)
{
    CGizmoBoxData& data = m_box.GetActiveData();
    CGizmoBoxData* display = event.pDisplayBox ? &event.pDisplayBox->m_itemData : nullptr;
    const CGizmoBoxData& shown = display ? *display : data;
    // The frames that change are repainted where they were and where they go.
    auto invalidate = [&](const CString& which) {
        if (const CGizmoBoxItem* item = shown.FindItem(which))
            m_site.InvalidateRect(item->m_pageRect);
    };
    // The old frames must be invalidated before SelectGizmoItem, which overwrites the ids they are
    // found by.
    invalidate(data.m_currentId);
    for (int i = 0; i < int(data.m_selectedIds.GetSize()); ++i)
        invalidate(data.m_selectedIds[i]);
    SelectGizmoItem(data, display, id, (event.keyFlags & CGizmoDesignEvent::keyShift) != 0);
    // Only the new current item is left to repaint: any further item selected now was current or
    // selected before, and so is covered above.
    invalidate(data.m_currentId);
}

// Tries three things in order: dragging the current item, drawing a new one with Ctrl, and
// selecting the item under the pointer. The current item comes first, so a press on its frame
// drags it even with Ctrl held or another item on top. Returns TRUE for the first two, also when
// the tracking was given up, and FALSE for a plain selection.
BOOL CGizmoDesigner::OnMousePress(const CGizmoDesignEvent& event)
{
    CGizmoBoxData& data = m_box.GetActiveData();
    CGizmoBox& display = event.pDisplayBox ? *event.pDisplayBox : m_box;
    CGizmoBoxItem* current = data.FindItem(data.m_currentId);
    const CGizmoBoxItem* shown = display.m_itemData.FindItem(display.m_itemData.m_currentId);
    // The current item must be found in both the form's data and the display box, or in neither,
    // because below the frame is read from one and the measures are written to the other.
    if ((current != nullptr) != (shown != nullptr))
        return FALSE;
    BOOL handled = FALSE;
    if (current) {
        RECT around = shown->m_pageRect;
        around.left -= HANDLE_SIZE / 2;
        around.top -= HANDLE_SIZE / 2;
        around.right += HANDLE_SIZE / 2;
        around.bottom += HANDLE_SIZE / 2;
        if (Contains(around, event.point)) {
            if (!(event.keyFlags & CGizmoDesignEvent::keyShift))
                ClearGizmoSelection(data, event.pDisplayBox ? &event.pDisplayBox->m_itemData : nullptr);
            RECT r = shown->m_pageRect;
            // The form change starts only once tracking has succeeded, so an abandoned drag leaves
            // the form alone.
            if (m_site.TrackRect(r, event.point, FALSE)) {
                r = Normalised(r);
                double x = 0, y = 0, w = 0, h = 0;
                display.DeviceRectToItemMeasures(r, x, y, w, h);
                m_site.BeginFormChange();
                CDecimal v(CDecimal::GENERIC_PLACES);
                v.SetFromDouble(x);
                current->SetX(v);
                v.SetFromDouble(y);
                current->SetY(v);
                v.SetFromDouble(w);
                current->SetWidth(v);
                v.SetFromDouble(h);
                current->SetHeight(v);
                m_site.EndFormChange(TRUE);
            }
            handled = TRUE;
        }
    }
    if (!handled && (event.keyFlags & CGizmoDesignEvent::keyCtrl)) {
        RECT r{event.point.x, event.point.y, event.point.x, event.point.y};
        if (m_site.TrackRect(r, event.point, TRUE)) {
            r = Normalised(r);
            AddNewItem(&r, event);
        }
        handled = TRUE;
    }
    if (!handled)
        Select(event, event.itemId);
    return handled;
}

// Adds an item once the user has confirmed it in the edit dialog. Given a rectangle, it takes its
// place and size from there; without one it keeps those of a new item. Until confirmed, the item
// belongs only to this function and vanishes on cancel.
BOOL CGizmoDesigner::AddNewItem(const RECT* rect, const CGizmoDesignEvent& event)
{
    CGizmoBoxData& data = m_box.GetActiveData();
    m_site.BeginFormChange();
    auto item = std::make_unique<CGizmoBoxItem>();
    if (rect) {
        CGizmoBox& display = event.pDisplayBox ? *event.pDisplayBox : m_box;
        double x = 0, y = 0, w = 0, h = 0;
        display.DeviceRectToItemMeasures(*rect, x, y, w, h);
        item->m_x.SetFromDouble(x);
        item->m_y.SetFromDouble(y);
        item->m_width.SetFromDouble(w);
        item->m_height.SetFromDouble(h);
    }
    std::vector<CGizmoBoxItem*> items;
    for (int i = 0; i < data.GetCount(); ++i)
        items.push_back(data.GetItem(i));
    if (!m_site.EditItem(*item, items)) {
        m_site.EndFormChange(FALSE);
        return FALSE;
    }
    // Kept now because the item is handed over to data on the next line.
    const CString id = item->m_id;
    data.AddItem(std::move(item));
    // A drawn item is selected; one added from the menu is not.
    if (rect)
        Select(CGizmoDesignEvent{0, event.point, id, event.pDisplayBox}, id);
    return m_site.EndFormChange(TRUE);
}

// Counts as handled once the item is found, whether or not the properties were changed or the
// command was enabled.
BOOL CGizmoDesigner::OnDoubleClick(const CGizmoDesignEvent& event)
{
    if (event.itemId.IsEmpty() || !m_box.m_itemData.FindItem(event.itemId))
        return FALSE;
    RunCommand(event, ID_GIZMO_PROPERTIES);
    return TRUE;
}

BOOL CGizmoDesigner::OnDeleteKey(const CGizmoDesignEvent& event)
{
    RunCommand(event, ID_GIZMO_DELETE);
    return TRUE;
}

// Each row holds the id, the fewest and most selected items, the runner and, for layout commands,
// the function applied to each item. A minimum of 0 makes the command available without an item
// under the pointer, and a maximum of -1 sets no limit.
const SGizmoCommand CGizmoDesigner::kCommands[] = {
    {ID_GIZMO_ADD, 0, 0, &CGizmoDesigner::RunAdd},
    {ID_GIZMO_DELETE, 1, -1, &CGizmoDesigner::RunDelete},
    {ID_GIZMO_PROPERTIES, 1, 1, &CGizmoDesigner::RunProperties},
    {ID_GIZMO_COMMON_PROPERTIES, 2, -1, &CGizmoDesigner::RunCommonProperties},
    {ID_GIZMO_ALIGN_LEFT, 2, -1, &CGizmoDesigner::RunLayout, &AlignLeft},
    {ID_GIZMO_ALIGN_TOP, 2, -1, &CGizmoDesigner::RunLayout, &AlignTop},
    {ID_GIZMO_ALIGN_RIGHT, 2, -1, &CGizmoDesigner::RunLayout, &AlignRight},
    {ID_GIZMO_ALIGN_BOTTOM, 2, -1, &CGizmoDesigner::RunLayout, &AlignBottom},
    {ID_GIZMO_SAME_WIDTH, 2, -1, &CGizmoDesigner::RunLayout, &SameWidth},
    {ID_GIZMO_SAME_HEIGHT, 2, -1, &CGizmoDesigner::RunLayout, &SameHeight},
    {ID_GIZMO_SAME_SIZE, 2, -1, &CGizmoDesigner::RunLayout, &SameSize},
};

std::span<const SGizmoCommand> CGizmoDesigner::GetCommands()
{
    return kCommands;
}

const SGizmoCommand* CGizmoDesigner::FindCommand(UINT id)
{
    for (const SGizmoCommand& command : kCommands)
        if (command.nID == id)
            return &command;
    return nullptr;
}

BOOL CGizmoDesigner::IsCommandEnabled(const CGizmoDesignEvent& event, UINT id) const
{
    const SGizmoCommand* command = FindCommand(id);
    if (!command)
        return FALSE;
    return command->minItems < 1 || IsGizmoItemCommandEnabled(m_box.GetActiveData(), !event.itemId.IsEmpty(),
                                                              command->minItems, command->maxItems);
}

BOOL CGizmoDesigner::RunCommand(const CGizmoDesignEvent& event, UINT id)
{
    if (!IsCommandEnabled(event, id))
        return FALSE;
    // FindCommand cannot return null here, since IsCommandEnabled refuses unknown ids.
    const SGizmoCommand& command = *FindCommand(id);
    return (this->*command.run)(event, command);
}

BOOL CGizmoDesigner::RunAdd(const CGizmoDesignEvent& event, const SGizmoCommand&)
{
    return AddNewItem(nullptr, event);
}

BOOL CGizmoDesigner::RunDelete(const CGizmoDesignEvent&, const SGizmoCommand&)
{
    m_site.BeginFormChange();
    DeleteSelectedItems(m_box.GetActiveData(),
                        [this](const CString& q, BOOL more) { return m_site.AskDelete(q, more); });
    return m_site.EndFormChange(TRUE);
}

// Edits a copy and writes it back only on confirmation, so cancelling leaves the item as it was.
// The dialog also gets the other items, without the one being edited.
BOOL CGizmoDesigner::RunProperties(const CGizmoDesignEvent&, const SGizmoCommand&)
{
    CGizmoBoxData& data = m_box.GetActiveData();
    m_site.BeginFormChange();
    CGizmoBoxItem* current = data.FindItem(data.m_currentId);
    CGizmoBoxItem copy(*current);
    std::vector<CGizmoBoxItem*> items;
    for (int i = 0; i < data.GetCount(); ++i)
        if (data.GetItem(i) != current)
            items.push_back(data.GetItem(i));
    const BOOL ok = m_site.EditItem(copy, items);
    if (ok)
        current->CopyFrom(copy);
    return m_site.EndFormChange(ok) && ok;
}

BOOL CGizmoDesigner::RunCommonProperties(const CGizmoDesignEvent&, const SGizmoCommand&)
{
    m_site.BeginFormChange();
    CArray<CGizmoBoxItem*, CGizmoBoxItem*> selected;
    GetSelectedItems(m_box.GetActiveData(), selected);
    std::vector<CGizmoBoxItem*> items;
    for (int i = 0; i < int(selected.GetSize()); ++i)
        items.push_back(selected[i]);
    const BOOL ok = m_site.EditCommonData(items);
    return m_site.EndFormChange(ok) && ok;
}

// One runner serves all layout commands; the row's id leads LayoutSelectedItems to the right
// function.
BOOL CGizmoDesigner::RunLayout(const CGizmoDesignEvent&, const SGizmoCommand& command)
{
    m_site.BeginFormChange();
    LayoutSelectedItems(m_box.GetActiveData(), command.nID);
    return m_site.EndFormChange(TRUE);
}

// Finds the item under the point and, in design mode, the cursor to show; 0 means none was chosen.
// The current item's frame decides first, and another item's cursor applies only if that gave
// none. The id is reported in either mode.
void CGizmoDesigner::HitTest(const CGizmoBox& box, POINT point, UINT keyFlags, BOOL designMode, CString& id,
                             UINT& cursor)
{
    cursor = 0;
    id.Empty();
    const CGizmoBoxData& data = box.GetActiveData();
    if (designMode)
        if (const CGizmoBoxItem* current = data.FindItem(data.m_currentId)) {
            const RECT& r = current->m_layoutRect;
            // With a left edge at 100, any x from 97 to 103 counts as near it.
            const bool nearLeft = std::abs(point.x - r.left) <= HANDLE_SIZE / 2;
            const bool nearRight = std::abs(point.x - r.right) <= HANDLE_SIZE / 2;
            const bool nearTop = std::abs(point.y - r.top) <= HANDLE_SIZE / 2;
            const bool nearBottom = std::abs(point.y - r.bottom) <= HANDLE_SIZE / 2;
            const bool insideX = point.x > r.left && point.x < r.right;
            const bool insideY = point.y > r.top && point.y < r.bottom;
            // Corners are tested before edges: a point 2 inside the left edge and on the top one
            // is also near the top and inside horizontally, and would otherwise get the vertical
            // resize cursor.
            if ((nearLeft && nearTop) || (nearRight && nearBottom))
                cursor = GIZMO_CURSOR_NWSE;
            else if ((nearRight && nearTop) || (nearLeft && nearBottom))
                cursor = GIZMO_CURSOR_NESW;
            else if ((nearTop || nearBottom) && insideX)
                cursor = GIZMO_CURSOR_NS;
            else if ((nearLeft || nearRight) && insideY)
                cursor = GIZMO_CURSOR_WE;
            else if (insideX && insideY)
                cursor = GIZMO_CURSOR_MOVE;
            else if (keyFlags & CGizmoDesignEvent::keyCtrl)
                cursor = GIZMO_CURSOR_NEW_ITEM;
        }
    id = HitTestGizmoItems(data, point);
    if (designMode && !id.IsEmpty() && cursor == 0)
        cursor = GIZMO_CURSOR_OVER_ITEM;
}
