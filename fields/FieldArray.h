// Lists and sets of field ids.
#pragma once

#include "platform/base/Array.h"

#include "fields/FieldId.h"

#include <memory>

class CArchive;

// An ordered list of field ids with an optional table of their positions. Every change of
// the list drops the table; BuildIndex makes it again for fast lookups.
class CFieldArray : public CArray<EField, EField> {
public:
    CFieldArray();
    // The ids up to the terminating 0.
    explicit CFieldArray(int first, ...);
    CFieldArray(const CFieldArray& other);             // ids only, no table
    CFieldArray& operator=(const CFieldArray& other);  // ids only, table dropped
    ~CFieldArray();

    // Empties the list, then adds the ids up to the terminating 0.
    void SetFields(int first, ...);
    void SetFields(const int* fields);
    // Appends the ids up to the terminating 0.
    void AddFields(int first, ...);
    void AddFields(const int* fields);
    void AddField(EField field) { Add(field); }
    void AddField(int field) { Add(static_cast<EField>(field)); }
    // Appends each id of the other list that is not held yet; returns the other's count.
    INT_PTR AddMissingFields(const CFieldArray& other);
    // 1 when the id was held (its first place is removed), else 0.
    int RemoveField(EField field);
    // Removes every id of the other list; returns how many were removed.
    int RemoveFields(const CFieldArray& other);

    // Every change drops the position table.
    INT_PTR Add(EField field)
    {
        DropIndex();
        return CArray::Add(field);
    }
    void InsertAt(INT_PTR nIndex, EField field, INT_PTR nCount = 1)
    {
        DropIndex();
        CArray::InsertAt(nIndex, field, nCount);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        DropIndex();
        CArray::RemoveAt(nIndex, nCount);
    }
    void SetAt(INT_PTR nIndex, EField field)
    {
        DropIndex();
        CArray::SetAt(nIndex, field);
    }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        DropIndex();
        CArray::SetSize(nNewSize, nGrowBy);
    }
    void RemoveAll()
    {
        DropIndex();
        CArray::RemoveAll();
    }
    void Copy(const CFieldArray& other)
    {
        DropIndex();
        CArray::Copy(other);
    }
    INT_PTR Append(const CFieldArray& other)
    {
        DropIndex();
        return CArray::Append(other);
    }

    // The position of a field (its last place when the table is built, its first otherwise),
    // -1 when absent or out of range.
    int Find(int field) const
    {
        // Inline for the table: records look their fields up on every read.
        if (m_index)
            return IsFieldIdInRange(field) ? m_index[field] : -1;
        return FindInList(field);
    }
    bool Contains(int field) const { return Find(field) >= 0; }
    void BuildIndex();
    void DropIndex() { m_index.reset(); }
    bool IsIndexed() const { return m_index != nullptr; }

    // Byte 1, a word count, the ids as words, then a word telling whether the position table
    // was built (it is built again on reading).
    void Serialize(CArchive& ar) override;

private:
    void AddFieldsVa(int first, va_list args);
    int FindInList(int field) const;

    std::unique_ptr<int[]> m_index;  // FIELD_ID_COUNT positions, -1 when absent
};

// A set of field ids as a bit vector (bit id - 1) with a count of members.
class CFieldBitSet {
public:
    BOOL Contains(int field) const;
    // Adds one id; TRUE when it was not a member.
    BOOL SetField(int field);
    BOOL ClearField(int field);
    // Adds the ids up to the terminating 0; returns how many were not members before.
    int SetFields(int first, ...);
    int GetCount() const { return m_nCount; }
    void Clear();

private:
    static constexpr int WORDS = (FIELD_ID_COUNT + 31) / 32;
    DWORD m_bits[WORDS] = {};
    int m_nCount = 0;
};
