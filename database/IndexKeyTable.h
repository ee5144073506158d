// The sort keys of a register's records for sorting them by the sort orders of several indexes
// at once. Each distinct key (field and direction-independent identity) is one row, read once
// per record and kept by entry number, so that comparing two entries never fetches a record.
// A value kind that keeps its own compact key cache is asked for it; for the others the row
// keeps a copy of each record's value.
#pragma once

#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CEnt;
class CEntCompareData;
class CFieldCompareData;
class CFieldVal;
class CReg;

class CIndexKeyTable {
public:
    // nEntries: one more than the highest entry number that will be filled.
    CIndexKeyTable(int nEntries, CReg* pReg, void* pContext);
    ~CIndexKeyTable();
    CIndexKeyTable(const CIndexKeyTable&) = delete;
    CIndexKeyTable& operator=(const CIndexKeyTable&) = delete;

    // Adds the keys of a sort order, sharing rows with keys of the same field already there;
    // gives the order's rows, first key first. Call before Alloc.
    std::vector<int> AddOrder(const CEntCompareData& order);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Makes the caches; then Fill each record, Prepare once, then compare or sort.
    void Alloc();
    void Fill(int nEntry, CEnt& ent);
    void Prepare();
    // -1, 0, +1 for two entries on the rows: unset values after set ones in either direction.
    int Compare(int a, int b, const std::vector<int>& rows) const;
    // Sorts the entries on the rows; entries equal on every key keep ascending entry order.
    void Sort(std::vector<int>& entries, const std::vector<int>& rows) const;

private:
    struct Row;
    int m_nEntries;
    CReg* m_pReg;
    void* m_pContext;
    std::vector<std::unique_ptr<Row>> m_rows;
};
