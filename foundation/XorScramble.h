// The XOR scrambling of stored data. The same call scrambles and unscrambles.
#pragma once

#include "platform/base/Types.h"

// Returns the final table index.
int XorScrambleBuffer(void* pBuffer, int nLength, DWORD keyA, DWORD keyB);
