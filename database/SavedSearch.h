// A named search the user can run again: its conditions, the sort order of the result and
// the columns of the result list.
#pragma once

#include "platform/base/String.h"

#include "foundation/Cloneable.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"

class CSavedSearch : public CCloneableObject {
public:
    CSavedSearch() { Reset(); }
    CSavedSearch(const CSavedSearch& other) : CCloneableObject() { CopyFrom(other); }
    CSavedSearch& operator=(const CSavedSearch& other)
    {
        CopyFrom(other);
        return *this;
    }
    ~CSavedSearch() override = default;

    // Name, conditions, sort order and columns emptied.
    void Reset();
    void CopyFrom(const CSavedSearch& other);
    CSavedSearch* Clone() const override { return new CSavedSearch(*this); }
    // Exact names, equal conditions, sort orders and columns.
    BOOL IsEqual(const CCloneableObject& other) const override;

    // Word version 1, name, conditions, sort order, a dword column count and the columns.
    // Versions above 1 are refused; a failed load resets the search.
    void Serialize(CArchive& ar) override;

    CString m_strName;
    CEntMatchData m_matchData;
    CEntCompareData m_compareData;
    CRegIndexColItemArray m_columns;
};
