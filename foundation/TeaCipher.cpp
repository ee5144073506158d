/*
 * Runs 32 cycles of shifts, adds and xors over a two-word block. The second half of a cycle uses
 * the first half's result, so deciphering undoes the halves in reverse order.
 */
#include "foundation/TeaCipher.h"

namespace {
constexpr DWORD kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;
}  // namespace

void TeaEncipherBlock(const DWORD in[2], DWORD out[2], const DWORD key[4])
{
    DWORD y = in[0], z = in[1], sum = 0;
    for (int n = 0; n < kCycles; ++n) {
        sum += kDelta;
        y += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        z += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
    }
    out[0] = y;
    out[1] = z;
}

void TeaDecipherBlock(const DWORD in[2], DWORD out[2], const DWORD key[4])
{
    DWORD y = in[0], z = in[1], sum = kDelta * kCycles;  // 0xC6EF3720
    for (int n = 0; n < kCycles; ++n) {
        z -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        y -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        // Steps down last, because both halves need this cycle's sum.
        sum -= kDelta;
    }
    out[0] = y;
    out[1] = z;
}
