// What every record kind's register set-up shares: the columns written as lists of fields, the
// fields a field order and an "All columns" list end with, the register's default columns, the
// sorts made of parts and those of the stamps, the conditions of every record or none, and the
// making of a standard index, its mark and its pick-list name.
#pragma once

#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/FieldIds.h"
#include "database/RegIndex.h"
#include "database/RegIndexColItem.h"
#include "fields/DateFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
#include "registers/Reg.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kindindex {

// The conditions of an index that holds every record, and of one that holds none until a search
// fills it.
inline void EveryRecord(CEntMatchData& search)
{
    search.m_nMode = 1;
}

inline void NoRecordUntilSearched(CEntMatchData& search)
{
    search.m_nMode = 0;
}

// The fields' columns in the list's order.
inline CRegIndexColItemArray Fields(std::initializer_list<int> fields)
{
    CRegIndexColItemArray columns;
    for (int f : fields)
        columns.Add(CRegIndexColItem(static_cast<EField>(f)));
    return columns;
}

// The fields first to last, by id.
inline CRegIndexColItemArray FieldRange(int first, int last)
{
    CRegIndexColItemArray columns;
    for (int f = first; f <= last; ++f)
        columns.Add(CRegIndexColItem(static_cast<EField>(f)));
    return columns;
}

// What every kind's field order ends with, after its own fields: the user dates, flags, amounts
// and counts (378 to 397), the stamps, the history and the notes.
inline constexpr int kFieldOrderEnd[] = {
    // 378 to 397
    378, 379, 380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396, 397,
    // the stamps, the history, the notes
    g_date_created, g_tod_created, g_date_updated, g_tod_updated, g_str_source, g_strmulti_history, g_strmulti_notes,
    0};

// The register's field order: the kind's own fields (up to their 0), then kFieldOrderEnd.
inline void SetFieldOrder(CReg& reg, const int* ownFields)
{
    reg.m_fieldList.SetFields(ownFields);
    reg.m_fieldList.AddFields(kFieldOrderEnd);
}

// The columns that end a kind's "All columns" list: the user texts, the notes, the user dates,
// flags, amounts and counts, and the stamps.
inline CRegIndexColItemArray AllColumnsEnd()
{
    CRegIndexColItemArray columns = Fields({g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, g_strmulti_notes});
    columns.Append(FieldRange(378, 397));
    columns.Append(FieldRange(g_date_created, g_str_source));
    return columns;
}

// The register's own columns and those of its pick lists (none: the pick lists keep theirs),
// which a register without columns of the user's takes too.
inline void SetDefaultColumns(CReg& reg, const CRegIndexColItemArray& typical,
                              const CRegIndexColItemArray* pPopup = nullptr)
{
    reg.m_defaultTypicalColumns.Copy(typical);
    if (pPopup)
        reg.m_defaultPopupColumns.Copy(*pPopup);
    if (reg.m_typicalColumns.GetSize() == 0) {
        reg.SetTypicalColumns(typical);
        if (pPopup)
            reg.SetPopupColumns(*pPopup);
    }
}

// Computed columns: a title with ~terms~ and the expression behind it.
inline CRegIndexColItemArray Columns(std::initializer_list<std::pair<const char*, const char*>> items)
{
    CRegIndexColItemArray columns;
    for (const auto& [title, expression] : items)
        columns.Add(CRegIndexColItem::Custom(ExpandTerms(title), expression));
    return columns;
}

inline CRegIndexColItemArray Concat(std::initializer_list<CRegIndexColItemArray> parts)
{
    CRegIndexColItemArray out;
    for (const auto& part : parts)
        out.Append(part);
    return out;
}

// A sort made of parts, each adding its keys in turn.
using SortPart = void (*)(CEntCompareData&);
inline std::function<void(CEntCompareData&)> SortBy(std::initializer_list<SortPart> parts)
{
    return [list = std::vector<SortPart>(parts)](CEntCompareData& order) {
        for (SortPart part : list)
            part(order);
    };
}

// The latest first by a date and a time of day, as the stamps of creation and last update sort.
inline void AddLatestFirstKeys(CEntCompareData& order, EField date, EField time)
{
    order.AddKey(new CDateFieldCompareData(date, FALSE));
    order.AddKey(new CTimeOfDayFieldCompareData(time, FALSE));
}

// The sorts of the stamps: the latest created, the latest updated first.
inline void ByCreation(CEntCompareData& order)
{
    AddLatestFirstKeys(order, g_date_created, g_tod_created);
}
inline void ByUpdate(CEntCompareData& order)
{
    AddLatestFirstKeys(order, g_date_updated, g_tod_updated);
}

// A new standard index of the register, not added yet: its key, title, sort kind, option word and
// definition number (also its value: the pictures of its link button; -1 none), its sort and its
// conditions. It has no columns until the set-up gives it its own.
inline CRegIndex* NewKindIndex(CReg& reg, const char* pszKey, const CString& title, int nSortKind, int nOptions,
                               int nIndexId, const CEntCompareData& order, const CEntMatchData& search)
{
    CRegIndexDef d;
    d.m_strName = pszKey;
    d.m_strTitle = title;
    d.m_nSortKind = nSortKind;
    d.m_options = BYTE(nOptions);
    d.m_nIndexId = nIndexId;
    d.m_pCompareData = &order;
    d.m_pMatchData = &search;
    CRegIndexColItemArray none;
    d.m_pColumns = &none;
    auto* pIndex = new CRegIndex(&reg, d);
    pIndex->m_nValue = nIndexId;
    pIndex->m_columns.RemoveAll();
    pIndex->m_defaultColumns.RemoveAll();
    return pIndex;
}

// The index's mark of one listed for the user.
inline void SetListedMark(CRegIndex& index, bool bListed)
{
    if (bListed)
        index.m_nFlag |= 1;
    else
        index.m_nFlag &= ~1;
}

// The register's pick lists name the index, once.
inline void AddPickListName(CReg& reg, LPCTSTR key)
{
    for (INT_PTR i = 0; i < reg.m_popupIndexNames.GetSize(); ++i)
        if (reg.m_popupIndexNames[i].CompareNoCase(key) == 0)
            return;
    reg.m_popupIndexNames.Add(key);
}

}  // namespace kindindex
