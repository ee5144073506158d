// A sort order of records: the sort keys of its fields, first key first.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"

#include "fields/FieldCriteria.h"

#include <vector>

class CEntCompareData : public CObject {
public:
    CEntCompareData() = default;
    ~CEntCompareData() override { RemoveAll(); }
    CEntCompareData(const CEntCompareData&) = delete;
    CEntCompareData& operator=(const CEntCompareData&) = delete;

    // Takes ownership of the key.
    void AddKey(CFieldCompareData* key) { m_keys.Add(key); }
    int GetKeyCount() const { return static_cast<int>(m_keys.GetSize()); }
    const CFieldCompareData& GetKey(int i) const { return *m_keys.GetAt(i); }
    void RemoveAll() { m_keys.DeleteAll(); }

    // Clones of the other's keys replace this order's keys.
    void CopyFrom(const CEntCompareData& other);
    // Same number of keys and pairwise equal keys.
    BOOL IsEqual(const CEntCompareData& other) const;
    // The fields of the keys, added to the list where it lacks them: what a record must have
    // unpacked to be put in this order.
    void AddKeyFields(std::vector<EField>& fields) const;

    // Word 0xFD11, word version 0, then the array of keys. A failed load leaves no keys.
    void Serialize(CArchive& ar) override;

    CFieldCompareDataArray m_keys;
};
