// A sort order of records: the sort keys of its fields, first key first.
#pragma once

#include "fields/FieldCriteria.h"
#include "platform/base/Array.h"
#include "platform/base/Object.h"

class CEntCompareData : public CObject
{
public:
    CEntCompareData() = default;
    ~CEntCompareData() override { RemoveAll(); }
    CEntCompareData(const CEntCompareData&) = delete;
    CEntCompareData& operator=(const CEntCompareData&) = delete;

    // Takes ownership of the key.
    void AddKey(CFieldCompareData* key) { m_keys.Add(key); }
    int GetKeyCount() const { return static_cast<int>(m_keys.GetSize()); }
    const CFieldCompareData& GetKey(int i) const { return *m_keys.GetAt(i); }
    void RemoveAll()
    {
        for (INT_PTR i = 0; i < m_keys.GetSize(); ++i)
            delete m_keys.GetAt(i);
        m_keys.RemoveAll();
    }

    CTypedPtrArray<CObArray, CFieldCompareData*> m_keys;
};
