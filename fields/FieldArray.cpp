/*
 * Keeps ordered lists of field ids with an optional table of positions, and sets of field ids held
 * as bits. Edits to a list drop the table, because a stale one would report wrong positions;
 * AddMissingFields instead updates it while appending. With the table built by BuildIndex a lookup
 * is one array read, without it a walk over the list. The stored form records whether a table
 * existed, so that reading can build it again. Id 0 ends the argument lists and arrays of ids that
 * the adding calls take.
 */
#include "fields/FieldArray.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include <cstdarg>

CFieldArray::CFieldArray()
{
    CArray::SetSize(0, 32);
}

CFieldArray::CFieldArray(int first, ...)
{
    CArray::SetSize(0, 32);
    va_list args;
    va_start(args, first);
    AddFieldsVa(first, args);
    va_end(args);
}

CFieldArray::CFieldArray(const CFieldArray& other) : CArray(other) {}

CFieldArray& CFieldArray::operator=(const CFieldArray& other)
{
    // Assigning a list to itself keeps its table as well as its ids.
    if (this != &other) {
        DropIndex();
        CArray::Copy(other);
    }
    return *this;
}

CFieldArray::~CFieldArray() = default;

// The ids are read as int until a 0 turns up, so callers must end their arguments with 0; without
// it the loop reads past them. A first id of 0 adds nothing.
void CFieldArray::AddFieldsVa(int first, va_list args)
{
    DropIndex();
    for (int field = first; field != 0; field = va_arg(args, int))
        CArray::Add(static_cast<EField>(field));
}

void CFieldArray::SetFields(int first, ...)
{
    RemoveAll();
    va_list args;
    va_start(args, first);
    AddFieldsVa(first, args);
    va_end(args);
}

void CFieldArray::SetFields(const int* fields)
{
    // A null pointer leaves the list empty, since AddFields then adds nothing.
    RemoveAll();
    AddFields(fields);
}

void CFieldArray::AddFields(int first, ...)
{
    va_list args;
    va_start(args, first);
    AddFieldsVa(first, args);
    va_end(args);
}

void CFieldArray::AddFields(const int* fields)
{
    DropIndex();
    if (fields == nullptr)
        return;
    for (; *fields != 0; ++fields)
        CArray::Add(static_cast<EField>(*fields));
}

INT_PTR CFieldArray::AddMissingFields(const CFieldArray& other)
{
    // Membership is checked through the table while it is valid; ids added here are
    // entered into it so that it stays valid.
    const bool indexed = IsIndexed();
    for (INT_PTR i = 0; i < other.GetSize(); ++i) {
        const EField field = other[i];
        if (Contains(field))
            continue;
        // The base Add is called because the class's own would drop the table that the next
        // Contains uses.
        const INT_PTR pos = CArray::Add(field);
        if (indexed && IsFieldIdInRange(field))
            m_index[field] = static_cast<int>(pos);
    }
    return other.GetSize();
}

int CFieldArray::RemoveField(EField field)
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == field) {
            // Later ids move down a place, so the table has to go: removing 7 from 5, 7, 9 takes 9
            // from position 2 to 1.
            RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int CFieldArray::RemoveFields(const CFieldArray& other)
{
    int removed = 0;
    // Each entry of the other list removes one place at most: with 5, 5 here and a single 5 there,
    // one 5 stays and the result is 1.
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        removed += RemoveField(other[i]);
    return removed;
}

int CFieldArray::FindInList(int field) const
{
    const EField* data = GetData();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (data[i] == field)
            return static_cast<int>(i);
    return -1;
}

void CFieldArray::BuildIndex()
{
    auto index = std::make_unique<int[]>(FIELD_ID_COUNT);
    for (int i = 0; i < FIELD_ID_COUNT; ++i)
        index[i] = -1;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const int field = GetAt(i);
        // A repeated id ends up with its last place: for 4, 9, 4 the table gives 2 for id 4, where
        // FindInList gives 0.
        if (IsFieldIdInRange(field))
            index[field] = static_cast<int>(i);
    }
    m_index = std::move(index);
}

// ---- CFieldBitSet ---------------------------------------------------------------------------

BOOL CFieldBitSet::Contains(int field) const
{
    if (field < 1 || field >= FIELD_ID_COUNT)
        return FALSE;
    // Ids start at 1, so id 1 is bit 0 of the first word and id 33 is bit 32, which is bit 0 of
    // the second word.
    const int bit = field - 1;
    return (m_bits[bit / 32] & (DWORD(1) << (bit % 32))) != 0;
}

BOOL CFieldBitSet::SetField(int field)
{
    // An id out of range throws here, while Contains and ClearField answer FALSE for it.
    if (field < 1 || field >= FIELD_ID_COUNT)
        AfxThrowInvalidArgException();
    // Returning early for a member keeps m_nCount equal to the number of bits set.
    if (Contains(field))
        return FALSE;
    const int bit = field - 1;
    m_bits[bit / 32] |= DWORD(1) << (bit % 32);
    ++m_nCount;
    return TRUE;
}

BOOL CFieldBitSet::ClearField(int field)
{
    if (!Contains(field))
        return FALSE;
    const int bit = field - 1;
    m_bits[bit / 32] &= ~(DWORD(1) << (bit % 32));
    --m_nCount;
    return TRUE;
}

int CFieldBitSet::SetFields(int first, ...)
{
    int added = 0;
    va_list args;
    va_start(args, first);
    for (int field = first; field != 0; field = va_arg(args, int))
        added += SetField(field) ? 1 : 0;
    va_end(args);
    return added;
}

void CFieldBitSet::Clear()
{
    for (DWORD& w : m_bits)
        w = 0;
    m_nCount = 0;
}

// ---- Stored form ----------------------------------------------------------------------------

void CFieldArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1);
        ar << WORD(GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << WORD(GetAt(i));
        ar << WORD(IsIndexed() ? 1 : 0);
        return;
    }
    RemoveAll();
    try {
        BYTE version = 0;
        ar >> version;
        if (version != 1)
            AfxThrowArchiveException(CArchiveException::genericException);
        WORD count = 0;
        // Three ids, for instance, need 3 * 2 + 2 = 8 more bytes. Checking first avoids sizing the
        // list for a count that cannot be met.
        ar >> count;
        // Two bytes per id and the closing word: a count the input cannot hold is damage.
        if (ar.GetRemainingBytes() < ULONGLONG(count) * 2 + 2)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        CArray::SetSize(count);
        for (WORD i = 0; i < count; ++i) {
            WORD field = 0;
            ar >> field;
            CArray::SetAt(i, static_cast<EField>(field));
        }
        WORD indexed = 0;
        ar >> indexed;
        if (indexed != 0)
            BuildIndex();
    } catch (...) {
        // A failed read leaves an empty list, not one filled in part, and the caller still gets
        // the exception.
        RemoveAll();
        throw;
    }
}
