// An ordered list of field ids with an optional table of their positions.
#pragma once

#include "database/FieldIds.h"
#include "platform/base/Array.h"

#include <memory>

class CFieldArray : public CArray<EField, EField>
{
public:
    CFieldArray() { SetSize(0, 32); }
    CFieldArray(const CFieldArray& other);
    CFieldArray& operator=(const CFieldArray& other);

    // Appends ids up to the terminating 0; drops the position table.
    void AddFields(int field, ...);
    void SetFields(const int* fields);   // 0-terminated
    void AddField(EField field);
    void AddField(int field) { AddField(static_cast<EField>(field)); }

    // Every change drops the position table.
    INT_PTR Add(EField field) { m_index.reset(); return CArray::Add(field); }
    void InsertAt(INT_PTR nIndex, EField field, INT_PTR nCount = 1) { m_index.reset(); CArray::InsertAt(nIndex, field, nCount); }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) { m_index.reset(); CArray::RemoveAt(nIndex, nCount); }
    void SetAt(INT_PTR nIndex, EField field) { m_index.reset(); CArray::SetAt(nIndex, field); }
    void RemoveAll() { m_index.reset(); CArray::RemoveAll(); }
    void Copy(const CFieldArray& other) { m_index.reset(); CArray::Copy(other); }

    // The position of a field, -1 when absent: one table read once BuildIndex has run.
    int Find(int field) const;
    bool Contains(int field) const { return Find(field) >= 0; }
    void BuildIndex();
    void DropIndex() { m_index.reset(); }
    bool IsIndexed() const { return m_index != nullptr; }

private:
    std::unique_ptr<int[]> m_index;   // FIELD_COUNT positions
};
