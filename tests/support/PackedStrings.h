// A packed list of texts written in a test, as the program stores lists in one string.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/PackedArray.h"

#include <initializer_list>

inline CString Pack(std::initializer_list<CString> items)
{
    CStringArray a;
    for (const CString& s : items)
        a.Add(s);
    return PackStringArray(a);
}
