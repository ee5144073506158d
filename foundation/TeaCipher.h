// The Tiny Encryption Algorithm on one 64-bit block. The protected picture files are
// deciphered with it; the key always comes from the caller.
#pragma once

#include "platform/base/Types.h"

// in and out are separate pairs of words (y, then z); key holds k0 to k3.
void TeaEncipherBlock(const DWORD in[2], DWORD out[2], const DWORD key[4]);
void TeaDecipherBlock(const DWORD in[2], DWORD out[2], const DWORD key[4]);
