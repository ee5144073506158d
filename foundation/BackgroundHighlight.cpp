/*
 * Converts a highlight to and from packed text and an archive. Both readers pass their values
 * through Set, which keeps the hatch within its range, and both leave the defaults behind when
 * they fail.
 */
#include "foundation/BackgroundHighlight.h"

#include "platform/base/Archive.h"

#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include <algorithm>
#include <cstdlib>

void CBackgroundHighlight::Set(COLORREF crFill, int nHatch, COLORREF crLine)
{
    m_crFill = crFill;
    m_nHatch = std::clamp(nHatch, int(hatchNone), int(hatchReverse));
    m_crLine = crLine;
}

CString CBackgroundHighlight::ToText() const
{
    CStringArray items;
    items.Add("a");
    CString s;
    s.Format("%lu", static_cast<unsigned long>(m_crFill));
    items.Add(s);
    s.Format("%d", m_nHatch);
    items.Add(s);
    s.Format("%lu", static_cast<unsigned long>(m_crLine));
    items.Add(s);
    return PackStringArray(items);
}

namespace {

// A whole decimal number and nothing else.
BOOL ReadNumber(const CString& text, unsigned long& value)
{
    if (text.IsEmpty())
        return FALSE;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // strtoull accepts a minus sign and wraps the value, so the sign is refused separately. The
    // 64-bit result shows values too large for 32 bits: 4294967295 passes, 4294967296 does not.
    if (!end || *end || text[0] == '-' || v > 0xFFFFFFFFull)
        return FALSE;
    value = static_cast<unsigned long>(v);
    return TRUE;
}

}  // namespace

BOOL CBackgroundHighlight::FromText(LPCTSTR lpszText)
{
    SetDefaults();
    CStringArray items;
    if (!lpszText || !UnpackStringArray(lpszText, items) || items.GetSize() != 4 || items[0] != "a")
        return FALSE;
    unsigned long fill = 0, hatch = 0, line = 0;
    if (!ReadNumber(items[1], fill) || !ReadNumber(items[2], hatch) || !ReadNumber(items[3], line))
        return FALSE;
    // Limited before the cast: 4294967295 would otherwise become -1 as an int, and Set would turn
    // it into no hatch instead of 2.
    Set(COLORREF(fill), int(std::min(hatch, 2ul)), COLORREF(line));
    return TRUE;
}

void CBackgroundHighlight::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0) << DWORD(m_crFill) << DWORD(m_nHatch) << DWORD(m_crLine);
        return;
    }
    try {
        WORD version = 0;
        ar >> version;
        if (version != 0)
            ThrowPromptException(IDS_LOADERR_BACKGROUND_HIGHLIGHT_FORMAT, version);
        DWORD fill = 0, hatch = 0, line = 0;
        ar >> fill >> hatch >> line;
        Set(fill, int(std::min<DWORD>(hatch, 2)), line);
    } catch (...) {
        // An unknown version also ends here, as the exception is thrown inside the try block.
        SetDefaults();
        throw;
    }
}
