#include "forms/GizmoDesign.h"

#include "platform/base/MessageBox.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

CDecimal Inches(double v)
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

void RemoveId(CStringArray& ids, const CString& id)
{
    for (int i = int(ids.GetSize()) - 1; i >= 0; --i)
        if (ids[i] == id)
            ids.RemoveAt(i);
}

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
    const int count = 1 + int(data.m_selectedIds.GetSize());
    if (count < minItems)
        return FALSE;
    return maxItems < 1 || int(data.m_selectedIds.GetSize()) < maxItems;
}

BOOL GetGizmoItemCommandRange(UINT id, int& minItems, int& maxItems)
{
    switch (id) {
    case ID_GIZMO_DELETE:
        minItems = 1;
        maxItems = -1;
        return TRUE;
    case ID_GIZMO_PROPERTIES:
        minItems = 1;
        maxItems = 1;
        return TRUE;
    case ID_GIZMO_COMMON_PROPERTIES:
    case ID_GIZMO_ALIGN_LEFT:
    case ID_GIZMO_ALIGN_RIGHT:
    case ID_GIZMO_ALIGN_TOP:
    case ID_GIZMO_ALIGN_BOTTOM:
    case ID_GIZMO_SAME_WIDTH:
    case ID_GIZMO_SAME_HEIGHT:
    case ID_GIZMO_SAME_SIZE:
        minItems = 2;
        maxItems = -1;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL LayoutSelectedItems(CGizmoBoxData& data, UINT command)
{
    CArray<CGizmoBoxItem*, CGizmoBoxItem*> items;
    GetSelectedItems(data, items);
    if (items.GetSize() < 2)
        return FALSE;
    const CGizmoBoxItem& ref = *items[0];
    const double x = ref.m_x.ToDouble(), y = ref.m_y.ToDouble();
    const double w = ref.m_width.ToDouble(), h = ref.m_height.ToDouble();
    for (int i = 1; i < int(items.GetSize()); ++i) {
        CGizmoBoxItem& item = *items[i];
        switch (command) {
        case ID_GIZMO_ALIGN_LEFT:
            item.SetX(ref.m_x);
            break;
        case ID_GIZMO_ALIGN_RIGHT:
            item.SetX(Inches(x + w - item.m_width.ToDouble()));
            break;
        case ID_GIZMO_ALIGN_TOP:
            item.SetY(ref.m_y);
            break;
        case ID_GIZMO_ALIGN_BOTTOM:
            item.SetY(Inches(y + h - item.m_height.ToDouble()));
            break;
        case ID_GIZMO_SAME_WIDTH:
            item.SetWidth(ref.m_width);
            break;
        case ID_GIZMO_SAME_HEIGHT:
            item.SetHeight(ref.m_height);
            break;
        case ID_GIZMO_SAME_SIZE:
            item.SetWidth(ref.m_width);
            item.SetHeight(ref.m_height);
            break;
        default:
            return FALSE;
        }
    }
    return TRUE;
}

void ClearGizmoSelection(CGizmoBoxData& form, CGizmoBoxData* display)
{
    form.m_selectedIds.RemoveAll();
    if (display)
        display->m_selectedIds.RemoveAll();
}

void SelectGizmoItem(CGizmoBoxData& form, CGizmoBoxData* display, LPCTSTR id, BOOL shift)
{
    const CString newId = id ? id : "";
    if (!shift)
        ClearGizmoSelection(form, display);
    if (newId == form.m_currentId || (shift && newId.IsEmpty()))
        return;
    CGizmoBoxData* sets[2] = {&form, display};
    for (CGizmoBoxData* set : sets) {
        if (!set)
            continue;
        if (shift) {
            if (!form.m_currentId.IsEmpty())
                AddIdSorted(set->m_selectedIds, form.m_currentId);
            RemoveId(set->m_selectedIds, newId);
        }
    }
    form.m_currentId = newId;
    if (display)
        display->m_currentId = newId;
}

int DeleteSelectedItems(CGizmoBoxData& data, const std::function<int(const CString& question, BOOL more)>& ask)
{
    CArray<CGizmoBoxItem*, CGizmoBoxItem*> items;
    GetSelectedItems(data, items);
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

void DuplicateItems(CGizmoBoxData& data, const CArray<int, int>& indexes, CArray<int, int>& copies)
{
    copies.RemoveAll();
    if (indexes.GetSize() == 0)
        return;
    int insertAt = indexes[indexes.GetSize() - 1] + 1;
    std::vector<const CGizmoBoxItem*> sources;
    for (int i = 0; i < int(indexes.GetSize()); ++i)
        if (indexes[i] >= 0 && indexes[i] < data.GetCount())
            sources.push_back(data.GetItem(indexes[i]));
    for (const CGizmoBoxItem* source : sources) {
        auto copy = std::make_unique<CGizmoBoxItem>(*source);
        copy->m_id = MakeCopyItemId(source->m_id, data);
        insertAt = std::min(insertAt, data.GetCount());
        data.m_items.insert(data.m_items.begin() + insertAt, std::move(copy));
        copies.Add(insertAt++);
    }
}

BOOL IsValidScalePercentage(double percent)
{
    return percent > 0;
}

CString HitTestGizmoItems(const CGizmoBoxData& data, POINT point)
{
    for (int i = 0; i < data.GetCount(); ++i) {
        const RECT& r = data.GetItem(i)->m_layoutRect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return data.GetItem(i)->m_id;
    }
    return CString();
}
