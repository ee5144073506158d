// The drop-down values a lookup database keeps for a field, which record dialogs offer in
// their combo boxes.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/FieldIds.h"

class CStringArray;

class CDropDownValueSource {
public:
    virtual ~CDropDownValueSource() = default;
    // The field's values sorted ignoring case; with the user list, each once ignoring case.
    virtual void GetDropDownValues(EField field, CStringArray& values, BOOL bIncludeUserList) const = 0;
};
