#include "database/RegMap.h"

#include <bit>

int CRegMap::FindNextEnt(int nPos) const
{
    if (nPos < 0)
        nPos = 0;
    if (nPos >= ENTRY_NONE)
        return ENTRY_NONE;
    const int last = GetLastWordIndex();
    int w = nPos >> 5;
    if (w > last)
        return ENTRY_NONE;
    // The first word is masked below the position; empty words are skipped whole.
    DWORD bits = GetWord(w) & (0xFFFFFFFFu << (nPos & 31));
    for (;;) {
        if (bits != 0)
            return (w << 5) + std::countr_zero(bits);
        if (++w > last)
            return ENTRY_NONE;
        bits = GetWord(w);
    }
}

void CRegMap::ClearBit(int nEntry)
{
    Reset(nEntry);
    m_nNext = nEntry;
}
