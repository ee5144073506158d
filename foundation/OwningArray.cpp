/*
 * Deletes, clones and compares the objects an array holds, working through CCloneableObject and
 * the runtime class; cloning empties the target through RemoveAndDeleteAll first, so the two
 * arrays never share an element afterwards.
 */
#include "foundation/OwningArray.h"

void COwningObArray::RemoveAndDeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        delete GetAt(i);
        SetAt(i, nullptr);
    }
    RemoveAll();
}

void COwningObArray::RemoveAndDeleteAt(INT_PTR index)
{
    delete GetAt(index);
    RemoveAt(index);
}

void COwningObArray::CloneFrom(const CObArray& other)
{
    // Going on would delete the source's elements before they could be cloned.
    if (&other == this)
        return;
    RemoveAndDeleteAll();
    SetSize(other.GetSize());
    for (INT_PTR i = 0; i < other.GetSize(); ++i) {
        // An element that is not a CCloneableObject leaves null at its index.
        const auto* source = dynamic_cast<const CCloneableObject*>(other.GetAt(i));
        SetAt(i, source ? source->Clone() : nullptr);
    }
}

BOOL COwningObArray::HasSameClassesAs(const CObArray& other) const
{
    if (GetSize() != other.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CObject* a = GetAt(i);
        const CObject* b = other.GetAt(i);
        if (!a || !b) {
            if (a != b)
                return FALSE;
            continue;
        }
        if (a->GetRuntimeClass() != b->GetRuntimeClass())
            return FALSE;
        const auto* ca = dynamic_cast<const CCloneableObject*>(a);
        const auto* cb = dynamic_cast<const CCloneableObject*>(b);
        // Elements that cannot be cloned count as different, even when both arrays hold the same
        // object.
        if (!ca || !cb || !ca->IsEqual(*cb))
            return FALSE;
    }
    return TRUE;
}
