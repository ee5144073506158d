// Base of objects that copy themselves and compare equal: field values, configurable
// objects, boxes.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/Types.h"

class CCloneableObject : public CObject {
public:
    // A new object of the same kind and value; the caller owns it. None by default.
    virtual CCloneableObject* Clone() const { return nullptr; }
    virtual BOOL IsEqual(const CCloneableObject& other) const
    {
        (void)other;
        return FALSE;
    }
};
