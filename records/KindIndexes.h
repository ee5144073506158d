// The standard indexes of a record kind written as rows: key, title, sort, condition, columns
// and whether the index is listed for the user. A register's set-up makes the rows' indexes
// that are missing and refreshes the listed ones, so that a loaded database keeps the sorts,
// conditions and entries of its indexes. Shared by the kinds that link to animals and contacts.
#pragma once

#include "foundation/Terms.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/RegIndexColItem.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"

#include <functional>
#include <initializer_list>
#include <span>

struct SKindIndexDef {
    const char* m_key;
    const char* m_title;  // with ~terms~
    std::function<void(CEntCompareData&)> m_sort;
    // Empty conditions in any-condition mode hold every record; in all-condition mode none.
    std::function<void(CEntMatchData&)> m_condition;
    bool m_bListed;
    CRegIndexColItemArray m_columns;  // set again on every set-up when bSetColumns
    bool m_bSetColumns;
    int m_nOptions = 35;  // the search-results index: 37
};

namespace kindindex {

inline void EveryRecord(CEntMatchData& search)
{
    search.m_nMode = 1;
}

inline void NoRecordUntilSearched(CEntMatchData& search)
{
    search.m_nMode = 0;
}

inline CRegIndexColItemArray Fields(std::initializer_list<int> fields)
{
    CRegIndexColItemArray columns;
    for (int f : fields)
        columns.Add(CRegIndexColItem(static_cast<EField>(f)));
    return columns;
}

inline CRegIndexColItemArray Concat(std::initializer_list<CRegIndexColItemArray> parts)
{
    CRegIndexColItemArray out;
    for (const auto& part : parts)
        out.Append(part);
    return out;
}

// The keys of the order that it does not have yet, after its own.
inline void AppendMissingKeys(CEntCompareData& order, const CEntCompareData& standard)
{
    for (int k = 0; k < standard.GetKeyCount(); ++k) {
        const EField field = standard.GetKey(k).GetField();
        bool bHas = false;
        for (int i = 0; i < order.GetKeyCount() && !bHas; ++i)
            bHas = order.GetKey(i).GetField() == field;
        if (!bHas)
            order.AddKey(standard.GetKey(k).Clone());
    }
}

// The contact's surname, then forenames, of the contact a link leads to.
inline void AddContactNameSortKeys(CEntCompareData& order, EField linkField)
{
    order.AddKey(new CRefFieldCompareData(linkField, TRUE, new CTextFieldCompareData(c_str_surname, TRUE)));
    order.AddKey(new CRefFieldCompareData(linkField, TRUE, new CTextFieldCompareData(c_str_forename, TRUE)));
}

inline CRegIndex* MakeIndex(CReg& reg, const SKindIndexDef& def, const CEntCompareData& standard)
{
    CEntCompareData order;
    if (def.m_sort)
        def.m_sort(order);
    AppendMissingKeys(order, standard);
    CEntMatchData search;
    if (def.m_condition)
        def.m_condition(search);
    CRegIndexDef d;
    d.m_strName = def.m_key;
    d.m_strTitle = ExpandTerms(def.m_title);
    d.m_nSortKind = sortkind_deferred;
    d.m_options = BYTE(def.m_nOptions);
    d.m_pCompareData = &order;
    d.m_pMatchData = &search;
    CRegIndexColItemArray none;
    d.m_pColumns = &none;
    auto* pIndex = new CRegIndex(&reg, d);
    pIndex->m_columns.RemoveAll();
    pIndex->m_defaultColumns.RemoveAll();
    return pIndex;
}

// Makes the missing indexes; the listed ones get their title, mark and columns again.
inline void EnsureIndexes(CReg& reg, std::span<const SKindIndexDef> defs, const CEntCompareData& standard)
{
    for (const SKindIndexDef& def : defs) {
        CRegIndex* pIndex = reg.FindIndex(def.m_key);
        const bool bCreated = pIndex == nullptr;
        if (bCreated) {
            pIndex = MakeIndex(reg, def, standard);
            pIndex->m_nFlag = def.m_bListed ? (pIndex->m_nFlag | 1) : (pIndex->m_nFlag & ~1);
            reg.AddIndex(pIndex, 2);
        }
        if (def.m_bListed) {
            pIndex->m_nFlag |= 1;
            pIndex->m_strTitle = ExpandTerms(def.m_title);
        }
        if (def.m_bSetColumns)
            pIndex->m_fixedColumns.Copy(def.m_columns);
        if (bCreated && (def.m_bListed || CString(def.m_key) == "subset")) {
            pIndex->m_bResetColumns = TRUE;
            pIndex->UpdateColumns();
            pIndex->m_bResetColumns = FALSE;
            pIndex->m_defaultColumns.Copy(pIndex->m_columns);
        }
    }
}

// The linked record's condition "this link leads to me" for a related-record subset: an animal
// names itself; a record of a kind without a condition of its own is matched by its entry.
inline BOOL LinkedRecordCondition(CReg* pTarget, int nEntry, EField linkField, CEntMatchData& search)
{
    if (!pTarget || !IsEntryNo(nEntry) || !pTarget->IsEntAllocated(nEntry))
        return FALSE;
    if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(pTarget->GetEnt(nEntry)))
        return pAnimal->BuildFindMatchData(search, linkField);
    search.AddCondition(new CDynRefFieldMatchData(linkField, fcond_specific, nEntry));
    search.m_nMode = 0;
    return TRUE;
}

inline CReg* RegisterAt(CReg* pOwn, int nRegister)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && nRegister >= 0 && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}

}  // namespace kindindex
