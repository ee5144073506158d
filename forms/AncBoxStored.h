// The stored head the two ancestor charts share, versions "a" to "c": the box's own part, the
// chart settings, the four subject and caption prefixes (from "b" on) and the custom-text mask;
// each chart's custom texts follow from the item given back.
#pragma once

#include "platform/base/String.h"

#include "foundation/NumberText.h"

#include "forms/Box.h"

struct SAncBoxStoredHead {
    CString version;
    UINT mask = 0;
    int first = 0;  // the item of the first custom text
};

// FALSE for a version or an item count it does not know, or a part that does not read.
template <class TSettings>
BOOL ReadAncBoxStoredHead(const CStringArray& items, CBox& box, TSettings& settings, CString& fatherPath,
                          CString& fatherRoot, CString& motherPath, CString& motherRoot, SAncBoxStoredHead& head)
{
    if (items.GetSize() < 1)
        return FALSE;
    head.version = items[0];
    const BOOL a = head.version == "a";
    if (!(a && items.GetSize() >= 4) && !((head.version == "b" || head.version == "c") && items.GetSize() >= 8))
        return FALSE;
    if (!box.CBox::LoadFromString(items[1]) || !settings.FromString(items[2]))
        return FALSE;
    if (!a) {
        fatherPath = items[3];
        fatherRoot = items[4];
        motherPath = items[5];
        motherRoot = items[6];
    }
    head.first = a ? 4 : 8;
    return ParseUnsignedValue(items[head.first - 1], head.mask);
}
