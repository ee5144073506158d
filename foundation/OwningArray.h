#pragma once
// Arrays that own what they hold.
#include "platform/base/Array.h"

#include "foundation/Cloneable.h"

// An object array that deletes its elements when it is destroyed.
class COwningObArray : public CObArray {
public:
    COwningObArray() = default;
    COwningObArray(const COwningObArray&) = delete;
    COwningObArray& operator=(const COwningObArray&) = delete;
    ~COwningObArray() override { RemoveAndDeleteAll(); }

    // Deletes every element and empties the array.
    void RemoveAndDeleteAll();
    // Deletes the element at the index and removes it.
    void RemoveAndDeleteAt(INT_PTR index);
    // Deletes this array's elements, then holds clones of the other's (none staying none).
    void CloneFrom(const CObArray& other);
    // Same length, and index by index elements of the same class that are equal.
    BOOL HasSameClassesAs(const CObArray& other) const;
};

// An array of one-byte flags; created empty (no storage, growth 0).
class CBOOLArray : public CArray<BYTE, BYTE> {
public:
    CBOOLArray() { SetSize(0, 0); }
};
