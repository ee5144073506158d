// The standard indexes of a record kind written as rows: key, title, sort, condition, columns
// and whether the index is listed for the user. A register's set-up makes the rows' indexes
// that are missing and refreshes the listed ones, so that a loaded database keeps the sorts,
// conditions and entries of its indexes. Shared by the kinds that link to animals and contacts,
// with what their related-record subsets have in common (each kind passes what it needs of the
// kinds it links to); records/KindRegisterSetup.h has what every kind's register set-up shares.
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

#include "records/KindRegisterSetup.h"

#include <functional>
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

// How a kind's set-up treats its rows beyond what the rows say.
struct SKindIndexPolicy {
    DWORD m_dwAddFlags = 2;              // passed to CReg::AddIndex for a new index
    bool m_bRetitleListed = true;        // listed indexes take their title again on every set-up
    bool m_bColumnsForEveryNew = false;  // every new index takes its columns, not only the listed ones
};

namespace kindindex {

// The "Inbreeding table" of the kinds that pair a father with a mother.
inline CRegIndexColItemArray PairInbreedingColumns()
{
    return Columns({{"~ShortInbreedingCoefficient~", "<InbreedingCoefficient,0>"},
                    {"~RelationshipCoefficient~", "<RelationshipCoefficient,0>"},
                    {"Generations Found", "<InbreedingCoefficient,1>"},
                    {"Full Generations", "<InbreedingCoefficient,2>"},
                    {"Ancestors Found", "<InbreedingCoefficient,4>"},
                    {"Unique Ancestors", "<InbreedingCoefficient,5>"},
                    {"Common Ancestors", "<InbreedingCoefficient,6>"},
                    {"CPU", "<InbreedingCoefficient,8>"}});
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

// The surname, forenames and title of the contact a link leads to: the one order of contacts by
// name, which the contact kind's own indexes use too.
inline void AddContactNameSortKeys(CEntCompareData& order, EField linkField)
{
    for (EField f : {c_str_surname, c_str_forename, c_str_title})
        order.AddKey(new CRefFieldCompareData(linkField, TRUE, new CTextFieldCompareData(f, TRUE)));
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
    return NewKindIndex(reg, def.m_key, def.m_title ? ExpandTerms(def.m_title) : CString(), sortkind_deferred,
                        def.m_nOptions, -1, order, search);
}

// Makes the missing indexes; the listed ones get their mark, title and columns again.
inline void EnsureIndexes(CReg& reg, std::span<const SKindIndexDef> defs, const CEntCompareData& standard,
                          const SKindIndexPolicy& policy = {})
{
    for (const SKindIndexDef& def : defs) {
        CRegIndex* pIndex = reg.FindIndex(def.m_key);
        const bool bCreated = pIndex == nullptr;
        if (bCreated) {
            pIndex = MakeIndex(reg, def, standard);
            SetListedMark(*pIndex, def.m_bListed);
            reg.AddIndex(pIndex, policy.m_dwAddFlags);
        }
        if (def.m_bListed) {
            pIndex->m_nFlag |= 1;
            if (policy.m_bRetitleListed)
                pIndex->m_strTitle = ExpandTerms(def.m_title);
        }
        if (def.m_bSetColumns)
            pIndex->m_fixedColumns.Copy(def.m_columns);
        if (bCreated && (policy.m_bColumnsForEveryNew || def.m_bListed || CString(def.m_key) == "subset")) {
            pIndex->m_bResetColumns = TRUE;
            pIndex->UpdateColumns();
            pIndex->m_bResetColumns = FALSE;
            pIndex->m_defaultColumns.Copy(pIndex->m_columns);
        }
    }
}

// The condition "the link leads to record n": all conditions to hold.
inline BOOL EntryLinkCondition(int nEntry, EField linkField, CEntMatchData& search)
{
    search.AddCondition(new CDynRefFieldMatchData(linkField, fcond_specific, nEntry));
    search.m_nMode = 0;
    return TRUE;
}

// What a linked record of a kind adds to a search for "the link leads to me", the kind's own
// condition (an animal names itself: AnimalLinkCondition, records/animal/AnimalEnt.h); FALSE,
// adding nothing, when it gives none. The kinds that link pass it; without one a record is matched
// by its entry.
using LinkConditionFn = BOOL (*)(CEnt& linked, EField linkField, CEntMatchData& search);

// The linked record's condition "this link leads to me" for a related-record subset.
inline BOOL LinkedRecordCondition(CReg* pTarget, int nEntry, EField linkField, CEntMatchData& search,
                                  LinkConditionFn pfnCondition = nullptr)
{
    if (!pTarget || !IsEntryNo(nEntry) || !pTarget->IsEntAllocated(nEntry))
        return FALSE;
    if (CEnt* pLinked = pfnCondition ? pTarget->GetEnt(nEntry) : nullptr)
        return pfnCondition(*pLinked, linkField, search);
    return EntryLinkCondition(nEntry, linkField, search);
}

inline CReg* RegisterAt(CReg* pOwn, int nRegister)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && nRegister >= 0 && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}

// A related-record subset of a kind whose records link to one animal or contact: the records of
// the same register whose link leads where this record's does.
struct SLinkSubset {
    EField m_link;
    int m_nTargetReg;                          // the register the link leads into
    const char* m_pszIndex;                    // the hidden index that holds the subset's records in order
    LinkConditionFn m_pfnCondition = nullptr;  // the linked kind's condition; null: by entry
};

// The start of every related-record subset: no conditions, all of them to hold, no title.
inline void ClearSubset(CEntMatchData& search, CString* pTitle)
{
    search.RemoveAll();
    search.m_nMode = 0;
    if (pTitle)
        pTitle->Empty();
}

// Subset nSubset of the kind's rows (by position): the linked record's condition, the index and
// the title made from the format with the linked record's name. FALSE, with nothing found, for
// another subset number, a link not set, a linked record that gives no condition or a missing
// index.
inline BOOL GetLinkSubset(CEnt& ent, std::span<const SLinkSubset> subsets, int nSubset, const char* pszTitleFormat,
                          CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    ClearSubset(search, pTitle);
    if (nSubset < 0 || nSubset >= int(subsets.size()))
        return FALSE;
    const SLinkSubset& subset = subsets[size_t(nSubset)];
    const int linked = ent.GetRefOrDefault(subset.m_link, ENTRY_NONE);
    if (!IsEntryNo(linked))
        return FALSE;
    CReg* pOwn = ent.GetReg();
    CReg* pTarget = RegisterAt(pOwn, subset.m_nTargetReg);
    if (!LinkedRecordCondition(pTarget, linked, subset.m_link, search, subset.m_pfnCondition))
        return FALSE;
    CRegIndex* pFound = pOwn ? pOwn->FindIndex(subset.m_pszIndex) : nullptr;
    if (!pFound)
        return FALSE;
    pIndex = pFound;
    if (pTitle)
        pTitle->Format(pszTitleFormat, pTarget->GetEntName(linked).GetString());
    return TRUE;
}

// The end of a subset whose conditions are made: its index of the target register and its title
// with the terms expanded; FALSE, with the conditions dropped, when the index is not there.
inline BOOL FindSubsetIndex(CReg* pTarget, const char* pszIndex, const CString& title, CEntMatchData& search,
                            CRegIndex*& pIndex, CString* pTitle)
{
    CRegIndex* pFound = pTarget && pszIndex ? pTarget->GetIndexByName(pszIndex) : nullptr;
    if (!pFound) {
        search.RemoveAll();
        return FALSE;
    }
    pIndex = pFound;
    if (pTitle)
        *pTitle = ExpandTerms(title);
    return TRUE;
}

}  // namespace kindindex
