#include "fields/FieldArray.h"

#include <cstdarg>

CFieldArray::CFieldArray(const CFieldArray& other) : CArray<EField, EField>()
{
    SetSize(0, 32);
    Copy(other);
}

CFieldArray& CFieldArray::operator=(const CFieldArray& other)
{
    if (this != &other)
    {
        m_index.reset();
        Copy(other);
    }
    return *this;
}

void CFieldArray::AddFields(int field, ...)
{
    m_index.reset();
    va_list args;
    va_start(args, field);
    for (int f = field; f != 0; f = va_arg(args, int))
        Add(static_cast<EField>(f));
    va_end(args);
}

void CFieldArray::SetFields(const int* fields)
{
    m_index.reset();
    RemoveAll();
    for (; fields && *fields; ++fields)
        Add(static_cast<EField>(*fields));
}

void CFieldArray::AddField(EField field)
{
    m_index.reset();
    Add(field);
}

int CFieldArray::Find(int field) const
{
    if (m_index)
        return IsValidFieldId(field) ? m_index[field] : -1;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        if (GetAt(i) == field)
            return static_cast<int>(i);
    }
    return -1;
}

void CFieldArray::BuildIndex()
{
    auto index = std::make_unique<int[]>(FIELD_COUNT);
    for (int i = 0; i < FIELD_COUNT; ++i)
        index[i] = -1;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const int f = GetAt(i);
        if (IsValidFieldId(f))
            index[f] = static_cast<int>(i);
    }
    m_index = std::move(index);
}
