// Entry numbers: a record's place in its register. Wherever they are packed (back-links, link
// references) they take 20 bits, so a register holds entries 0 .. 0xFFFFF. ENTRY_NONE, one past
// the last, means "no record" and ends every walk over entries.
#pragma once

constexpr int ENTRY_BITS = 20;
constexpr int ENTRY_NONE = 0x100000;  // "no record"; also how many entry numbers there are
constexpr int ENTRY_MAX = ENTRY_NONE - 1;
static_assert(ENTRY_NONE == 1 << ENTRY_BITS, "entry numbers fill their 20 packed bits");

// A number that can name a record (ENTRY_NONE and negative numbers cannot).
constexpr bool IsEntryNo(int n)
{
    return n >= 0 && n < ENTRY_NONE;
}
