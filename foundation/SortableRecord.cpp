/*
 * Orders records by a key description that is read one byte at a time, from the top byte down. The
 * sort hands positions to two callbacks, which reach the array and the keys through a small
 * context; the comparison goes on to the first key that differs. Only the pointers in the array
 * change places, so pointers to the records held elsewhere stay valid.
 */
#include "foundation/SortableRecord.h"

#include "platform/base/Exceptions.h"

#include "foundation/Sort.h"

#include <cstring>

namespace {
int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

int CompareTexts(const CString& a, const CString& b, bool matchCase)
{
    if (matchCase)
        return Sign(std::strcmp(a.GetString(), b.GetString()));
    return Sign(a.CollateNoCase(b));
}

// Compares instead of subtracting, which would overflow for values such as 2147483647 and -1.
int CompareInts(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

struct SSortContext {
    CObArray* array;
    DWORD keys;
};
}  // namespace

int CompareGenericSortObjects(const CGenericSortObject& a, const CGenericSortObject& b, DWORD keys)
{
    // With keys 0x20880000 the first byte orders by m_strKey1 without case, the second by m_nKey1
    // descending, and the two zero bytes are skipped. If a byte has several key bits set, the
    // first match in the chain below wins.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const DWORD key = (keys >> shift) & 0xFF;
        if (key == 0)
            continue;
        const bool matchCase = (key & gsk_matchcase) != 0;
        int r;
        if (key & gsk_text1)
            r = CompareTexts(a.m_strKey1, b.m_strKey1, matchCase);
        else if (key & gsk_text2)
            r = CompareTexts(a.m_strKey2, b.m_strKey2, matchCase);
        else if (key & gsk_int1)
            r = CompareInts(a.m_nKey1, b.m_nKey1);
        else
            r = CompareInts(a.m_nKey2, b.m_nKey2);
        if (r != 0)
            return (key & gsk_descending) ? -r : r;
    }
    return 0;
}

int CompareGenericSortObjectsAt(const CObArray& array, INT_PTR i, INT_PTR j, DWORD keys)
{
    if (i < 0 || j < 0 || i >= array.GetSize() || j >= array.GetSize())
        AfxThrowInvalidArgException();
    // The cast is unchecked: each element has to be a CGenericSortObject and not null.
    const auto* a = static_cast<const CGenericSortObject*>(array.GetAt(i));
    const auto* b = static_cast<const CGenericSortObject*>(array.GetAt(j));
    return CompareGenericSortObjects(*a, *b, keys);
}

void SortGenericSortObjects(CObArray* array, DWORD keys)
{
    if (!array)
        return;
    SSortContext ctx{array, keys};
    // The sort is not stable, so records equal in all their keys can end up in any order.
    QuickSortIndexed(
        &ctx, static_cast<int>(array->GetSize()),
        [](void* obj, int i, int j, LPARAM) -> int {
            auto* c = static_cast<SSortContext*>(obj);
            return CompareGenericSortObjectsAt(*c->array, i, j, c->keys);
        },
        [](void* obj, int i, int j) {
            auto* c = static_cast<SSortContext*>(obj);
            CObject* t = c->array->GetAt(i);
            c->array->SetAt(i, c->array->GetAt(j));
            c->array->SetAt(j, t);
        },
        0);
}
