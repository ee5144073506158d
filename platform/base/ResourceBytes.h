// Resources kept as plain bytes: pictures (BMP or PNG files) and tool-bar layouts. The
// converted resource scripts register them at start-up; the drawing and window layers find
// them by kind and id.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>

// Kinds, numbered as resource files number them.
constexpr WORD AFX_RESOURCE_BITMAP = 2;
constexpr WORD AFX_RESOURCE_RCDATA = 10;  // raw data of the program's own
constexpr WORD AFX_RESOURCE_TOOLBAR = 0xF1;

// Keeps the bytes by pointer: they must live as long as the program, as generated tables do.
// A later registration of the same kind and id replaces the earlier one. FALSE for no data.
BOOL AfxRegisterResourceBytes(WORD nKind, UINT nID, const void* pData, size_t nSize);
// The bytes of a resource, or nullptr (and a size of 0) when there is none.
const BYTE* AfxFindResourceBytes(WORD nKind, UINT nID, size_t* pSize = nullptr);
