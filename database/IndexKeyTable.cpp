#include "database/IndexKeyTable.h"

#include "platform/base/Assert.h"

#include "database/Ent.h"
#include "database/EntCompareData.h"
#include "fields/FieldVal.h"

#include <algorithm>

struct CIndexKeyTable::Row {
    // The first key of this field seen; later keys that order the field the same way share
    // its row.
    const CFieldCompareData* pKey = nullptr;
    void* pCache = nullptr;                          // the kind's cache, or null
    std::vector<std::unique_ptr<CFieldVal>> values;  // copies when the kind keeps no cache
    std::vector<BYTE> notSet;                        // 1 when the entry has no set value
};

CIndexKeyTable::CIndexKeyTable(int nEntries, CReg* pReg, void* pContext)
    : m_nEntries(nEntries < 1 ? 1 : nEntries), m_pReg(pReg), m_pContext(pContext)
{}

CIndexKeyTable::~CIndexKeyTable()
{
    for (auto& row : m_rows) {
        if (row->pCache)
            row->pKey->FreeSortKeys(row->pCache);
    }
}

std::vector<int> CIndexKeyTable::AddOrder(const CEntCompareData& order)
{
    std::vector<int> result;
    for (int k = 0; k < order.GetKeyCount(); ++k) {
        const CFieldCompareData& key = order.GetKey(k);
        int found = -1;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const CFieldCompareData* p = m_rows[r]->pKey;
            if (p->GetField() == key.GetField() && p->GetClassNumber() == key.GetClassNumber() &&
                p->IsAscending() == key.IsAscending() && p->HasSameOrder(key)) {
                found = static_cast<int>(r);
                break;
            }
        }
        if (found < 0) {
            auto row = std::make_unique<Row>();
            row->pKey = &key;
            m_rows.push_back(std::move(row));
            found = static_cast<int>(m_rows.size()) - 1;
        }
        result.push_back(found);
    }
    return result;
}

void CIndexKeyTable::Alloc()
{
    for (auto& row : m_rows) {
        row->notSet.assign(static_cast<size_t>(m_nEntries), 1);
        row->pKey->AllocSortKeys(row->pCache, m_nEntries, m_pContext);
        if (!row->pCache)
            row->values.resize(static_cast<size_t>(m_nEntries));
    }
}

void CIndexKeyTable::Fill(int nEntry, CEnt& ent)
{
    if (nEntry < 0 || nEntry >= m_nEntries)
        return;
    for (auto& row : m_rows) {
        const EField field = row->pKey->GetField();
        const CFieldVal* pValue = ent.HasField(field) ? ent.PeekFieldVal(field, CEnt::modeCurrent) : nullptr;
        if (!pValue || pValue->IsNull()) {
            row->notSet[static_cast<size_t>(nEntry)] = 1;
            if (!row->pCache)
                row->values[static_cast<size_t>(nEntry)].reset();
            continue;
        }
        row->notSet[static_cast<size_t>(nEntry)] = 0;
        if (row->pCache)
            row->pKey->FillSortKey(row->pCache, nEntry, *pValue, m_pContext);
        else
            row->values[static_cast<size_t>(nEntry)].reset(pValue->Clone());
    }
}

void CIndexKeyTable::Prepare()
{
    for (auto& row : m_rows) {
        if (row->pCache)
            row->pKey->PrepareSortKeys(row->pCache, m_nEntries, m_pContext);
    }
}

int CIndexKeyTable::Compare(int a, int b, const std::vector<int>& rows) const
{
    // The entries are indexes into every row: only those the table was made for.
    PV_ASSERT(a >= 0 && a < m_nEntries && b >= 0 && b < m_nEntries);
    for (const int nRow : rows) {
        const Row& row = *m_rows[static_cast<size_t>(nRow)];
        const bool aUnset = row.notSet[static_cast<size_t>(a)] != 0;
        const bool bUnset = row.notSet[static_cast<size_t>(b)] != 0;
        if (aUnset && bUnset)
            continue;
        if (aUnset)
            return 1;
        if (bUnset)
            return -1;
        int r;
        if (row.pCache)
            r = row.pKey->CompareSortKeys(row.pCache, a, b, m_pContext);
        else
            r = row.values[static_cast<size_t>(a)]->CompareValues(*row.values[static_cast<size_t>(b)], m_pReg,
                                                                  *row.pKey, m_pContext);
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    return 0;
}

void CIndexKeyTable::Sort(std::vector<int>& entries, const std::vector<int>& rows) const
{
    std::sort(entries.begin(), entries.end(), [&](int a, int b) {
        const int r = Compare(a, b, rows);
        return r != 0 ? r < 0 : a < b;
    });
}
