/*
 * Keeps the display columns of an index, where a column shows either a field or an output text,
 * under a heading. Arrays find, merge and remove columns by what they show, ignoring the heading,
 * while equality counts the heading too. Both items and arrays have a binary archive form and a
 * packed text form, and an array's form is built from those of its items. Reading replaces the
 * previous content, and a failed read leaves the item reset or the array empty.
 */
#include "database/RegIndexColItem.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include "fields/FieldArray.h"

#include <cstdarg>

namespace {
// Takes one to three digits and nothing else, no sign or space, so the result stays within 999.
// "042" runs through 0 and 4 to 42. On failure the value is left untouched.
bool ReadFieldNumber(const CString& text, int& value)
{
    const int n = text.GetLength();
    if (n == 0 || n > 3)
        return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    value = v;
    return true;
}
}  // namespace

// A column without a field needs an output text, and one with a field must have none. The heading
// plays no part.
BOOL CRegIndexColItem::IsValid() const
{
    if (m_field == FIELD_NONE)
        return !m_strOutputText.IsEmpty();
    return m_field >= 1 && m_field < FIELD_ID_COUNT && m_strOutputText.IsEmpty();
}

void CRegIndexColItem::Reset()
{
    m_field = FIELD_NONE;
    m_strHeading.Empty();
    m_strOutputText.Empty();
}

BOOL CRegIndexColItem::Matches(const CRegIndexColItem& other) const
{
    if (m_field != other.m_field)
        return FALSE;
    // With equal fields the output text decides only between columns that have no field.
    return m_field != FIELD_NONE || m_strOutputText == other.m_strOutputText;
}

BOOL CRegIndexColItem::IsEqual(const CCloneableObject& other) const
{
    // The cast gives null for an object of another class, which then counts as unequal.
    const CRegIndexColItem* p = dynamic_cast<const CRegIndexColItem*>(&other);
    return p && p->m_field == m_field && p->m_strOutputText == m_strOutputText && p->m_strHeading == m_strHeading;
}

void CRegIndexColItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The loading branch reads in this same order, so a change here must be made there too.
        ar << WORD(0xFD17) << WORD(0) << DWORD(m_field) << m_strHeading << m_strOutputText;
        return;
    }
    try {
        ReadStoredWordHead(ar, 0xFD17, 0, IDS_LOADERR_INDEX_COLUMN_EXPECTED, IDS_LOADERR_INDEX_COLUMN_FORMAT);
        DWORD field = 0;
        ar >> field;
        // The comparison is unsigned, so a stored negative number appears as a huge one and is
        // refused as well.
        if (field >= DWORD(FIELD_ID_COUNT))
            ThrowPromptException(IDS_LOADERR_INDEX_COLUMN_CORRUPT, 2);
        m_field = static_cast<EField>(field);
        ar >> m_strHeading >> m_strOutputText;
    } catch (...) {
        // The second text can fail after the field and heading were set; the reset drops them
        // before the caller sees the exception.
        Reset();
        throw;
    }
}

CString CRegIndexColItem::ToString() const
{
    CStringArray items;
    items.Add("a");
    CString field;
    field.Format("%d", int(m_field));
    items.Add(field);
    items.Add(m_strHeading);
    items.Add(m_strOutputText);
    return PackStringArray(items);
}

BOOL CRegIndexColItem::FromString(const CString& text)
{
    Reset();
    CStringArray items;
    int field = 0;
    // The item count is tested before any item is read, as the later tests index into the array.
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != "a" ||
        !ReadFieldNumber(items[1], field) || field >= FIELD_ID_COUNT)
        return FALSE;
    m_field = static_cast<EField>(field);
    m_strHeading = items[2];
    m_strOutputText = items[3];
    // The parts may each be readable yet not fit together, such as a field number beside an output
    // text.
    if (!IsValid()) {
        Reset();
        return FALSE;
    }
    return TRUE;
}

// ---- Arrays ---------------------------------------------------------------------------------

CRegIndexColItemArray::CRegIndexColItemArray(const int* fields)
{
    // The list ends at the first 0; a null pointer gives an empty array.
    for (; fields && *fields; ++fields)
        Add(CRegIndexColItem(static_cast<EField>(*fields)));
}

int CRegIndexColItemArray::FindItem(const CRegIndexColItem& item) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).Matches(item))
            return int(i);
    return -1;
}

int CRegIndexColItemArray::FindField(EField field) const
{
    // Text columns share this value, so it identifies no single column; FindItem tells them apart
    // by their text.
    if (field == FIELD_NONE)
        return -1;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).m_field == field)
            return int(i);
    return -1;
}

void CRegIndexColItemArray::AppendMissing(const CRegIndexColItemArray& other)
{
    const INT_PTR n = other.GetSize();  // fixed first: the other may be this array
    for (INT_PTR i = 0; i < n; ++i)
        if (!Contains(other.GetAt(i)))
            Add(other.GetAt(i));
}

void CRegIndexColItemArray::RemoveItems(const CRegIndexColItemArray& other)
{
    if (&other == this) {
        RemoveAll();
        return;
    }
    // Runs from the end, so that a removal shifts only columns already looked at.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        if (other.Contains(GetAt(i)))
            RemoveAt(i);
}

BOOL CRegIndexColItemArray::IsEqual(const CRegIndexColItemArray& other) const
{
    if (GetSize() != other.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (!GetAt(i).IsEqual(other.GetAt(i)))
            return FALSE;
    return TRUE;
}

// Each column is packed into one item of the outer text, after the mark and the count: two columns
// give four items.
CString CRegIndexColItemArray::ToString() const
{
    CStringArray items;
    items.Add("a");
    CString count;
    count.Format("%d", int(GetSize()));
    items.Add(count);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        items.Add(GetAt(i).ToString());
    return PackStringArray(items);
}

BOOL CRegIndexColItemArray::FromString(const CString& text)
{
    RemoveAll();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 2 || items[0] != "a")
        return FALSE;
    UINT count = 0;
    // Mark and count take two items, so four items allow a count of up to 2. Items beyond the
    // count are ignored.
    if (!ParseUnsignedValue(items[1], count) || INT_PTR(count) > items.GetSize() - 2)
        return FALSE;
    for (UINT i = 0; i < count; ++i) {
        CRegIndexColItem item;
        if (!item.FromString(items[2 + i])) {
            RemoveAll();
            return FALSE;
        }
        Add(item);
    }
    return TRUE;
}

void CRegIndexColItemArray::SerializeItems(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ElementAt(i).Serialize(ar);
        return;
    }
    RemoveAll();
    try {
        DWORD count = 0;
        // The check below multiplies in 64 bits, so that a huge count cannot wrap to a small size;
        // a count of 3 needs 30 bytes left.
        ar >> count;
        // An item takes at least ten bytes: a count the input cannot hold is damage.
        if (ar.GetRemainingBytes() < ULONGLONG(count) * 10)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        for (DWORD i = 0; i < count; ++i) {
            CRegIndexColItem item;
            item.Serialize(ar);
            Add(item);
        }
    } catch (...) {
        RemoveAll();
        throw;
    }
}

// Fields outside the valid range are skipped, so the array can end up shorter than the list;
// repeated fields stay repeated.
void CRegIndexColItemArray::SetFromFieldArray(const CFieldArray& fields)
{
    RemoveAll();
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (fields.GetAt(i) > FIELD_NONE && fields.GetAt(i) < FIELD_ID_COUNT)
            Add(CRegIndexColItem(fields.GetAt(i)));
}

// The caller must end the arguments with 0, since nothing else stops the reading: 5, 9, 0 adds two
// columns, and a first argument of 0 adds none.
void CRegIndexColItemArray::AppendFields(int first, ...)
{
    va_list args;
    va_start(args, first);
    for (int field = first; field != 0; field = va_arg(args, int))
        Add(CRegIndexColItem(static_cast<EField>(field)));
    va_end(args);
}
