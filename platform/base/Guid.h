// GUIDs: the 128-bit identifier in its classic four-field layout, random (version 4)
// generation and the "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" text form.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

bool operator==(const GUID& a, const GUID& b) noexcept;
inline bool operator!=(const GUID& a, const GUID& b) noexcept
{
    return !(a == b);
}

extern const GUID GUID_NULL;

// A new random GUID (version 4, variant 1) from the system's random source. FALSE only when
// the random source cannot be read; the GUID is then GUID_NULL.
BOOL CreateGuid(GUID& guid);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal; the last two groups are the
// bytes of Data4 in order.
CString GuidToString(const GUID& guid);
// Reads the text form, with or without braces, in either letter case. FALSE (and GUID_NULL)
// for anything else.
BOOL GuidFromString(LPCTSTR psz, GUID& guid);
