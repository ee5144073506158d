#include "platform/base/ArchiveCrc.h"

#include <bit>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define PV_CRC_VECTORS 1
#else
#define PV_CRC_VECTORS 0
#endif

namespace {

using CrcTable = std::array<WORD, 256>;

constexpr CrcTable MakeByteTable()
{
    CrcTable table{};
    for (int i = 0; i < 256; ++i) {
        WORD v = 0;
        for (int k = 0; k < 8; ++k)
            if (i & (1 << k))
                v ^= WORD((0x1189u << k) | (0x1189u >> (16 - k)));
        table[size_t(i)] = v;
    }
    return table;
}

}  // namespace

constinit const CrcTable g_archiveCrcTable = MakeByteTable();

namespace {

// The fold is linear, so bytes can be folded several at once: g_crcBy16[k][i] is byte i folded
// and then followed by k zero bytes.
constexpr std::array<CrcTable, 16> MakeTables16()
{
    std::array<CrcTable, 16> tables{};
    tables[0] = MakeByteTable();
    for (size_t k = 1; k < 16; ++k)
        for (size_t i = 0; i < 256; ++i) {
            const WORD v = tables[k - 1][i];
            tables[k][i] = WORD((v >> 8) ^ tables[0][v & 0xFF]);
        }
    return tables;
}

constexpr std::array<CrcTable, 16> g_crcBy16 = MakeTables16();

ULONGLONG LoadLE64(const BYTE* p)
{
    ULONGLONG v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

// Eight bytes, the first two already XORed with the checksum, folded from 0 and followed by
// as many zero bytes as t[0] adds.
WORD Fold8(ULONGLONG v, const CrcTable* t)
{
    return WORD(t[7][v & 0xFF] ^ t[6][(v >> 8) & 0xFF] ^ t[5][(v >> 16) & 0xFF] ^ t[4][(v >> 24) & 0xFF] ^
                t[3][(v >> 32) & 0xFF] ^ t[2][(v >> 40) & 0xFF] ^ t[1][(v >> 48) & 0xFF] ^ t[0][v >> 56]);
}

}  // namespace

WORD FoldCrcBlockByTables(WORD crc, const BYTE* p, size_t n)
{
    const CrcTable* t = g_crcBy16.data();
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
        crc = WORD(Fold8(LoadLE64(p + i) ^ crc, t + 8) ^ Fold8(LoadLE64(p + i + 8), t));
    if (i + 8 <= n) {
        crc = Fold8(LoadLE64(p + i) ^ crc, t);
        i += 8;
    }
    for (; i < n; ++i)
        crc = FoldCrcByte(crc, p[i]);
    return crc;
}

namespace {

// Below this the vectors' closing step costs more than it saves.
constexpr size_t kMinVectorBlock = 128;

// The vector fold. With S the fold of one zero byte (S(c) = (c >> 8) ^ T[c & 0xFF]), folding a
// byte d is c = S(c ^ d), so n bytes give S^n(c) ^ XOR over i of S^(n-i)(d[i]). Lane j of a
// 32-byte vector keeps u[j] = XOR over k of S^(32(K-1-k))(d[32k+j]), one step being
// u = S^32(u) ^ the next 32 bytes, with S^32 of a 16-bit u looked up by its four nibbles (a low
// and a high byte each, in the tables below). The K blocks then fold to XOR over j of
// S^(32-j)(u[j]), which is the plain fold, from 0, of the 32 bytes lo[j] ^ hi[j-1], followed
// by hi[31] (S moves a high byte down unchanged). The starting checksum enters as an XOR into
// the first two bytes.
struct CVectorTables {
    alignas(32) BYTE t[8][32];  // [nibble 0..3]: low bytes, [4 + nibble]: high bytes; both halves alike
};

constexpr CVectorTables MakeVectorTables()
{
    CVectorTables v{};
    const CrcTable t0 = MakeByteTable();
    for (int q = 0; q < 4; ++q)
        for (int x = 0; x < 16; ++x) {
            WORD c = WORD(x << (4 * q));
            for (int k = 0; k < 32; ++k)
                c = WORD((c >> 8) ^ t0[c & 0xFF]);
            v.t[q][x] = v.t[q][x + 16] = BYTE(c);
            v.t[4 + q][x] = v.t[4 + q][x + 16] = BYTE(c >> 8);
        }
    return v;
}

[[maybe_unused]] constexpr CVectorTables g_crcVectorTables = MakeVectorTables();

}  // namespace

#if PV_CRC_VECTORS

bool CanFoldCrcByVectors()
{
    static const bool bAvx2 = __builtin_cpu_supports("avx2");
    return bAvx2;
}

__attribute__((target("avx2"))) WORD FoldCrcBlockByVectors(WORD crc, const BYTE* p, size_t n)
{
    if (n < kMinVectorBlock)
        return FoldCrcBlockByTables(crc, p, n);
    const auto* tables = reinterpret_cast<const __m256i*>(g_crcVectorTables.t);
    const __m256i lo0 = _mm256_load_si256(tables + 0), lo1 = _mm256_load_si256(tables + 1);
    const __m256i lo2 = _mm256_load_si256(tables + 2), lo3 = _mm256_load_si256(tables + 3);
    const __m256i hi0 = _mm256_load_si256(tables + 4), hi1 = _mm256_load_si256(tables + 5);
    const __m256i hi2 = _mm256_load_si256(tables + 6), hi3 = _mm256_load_si256(tables + 7);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const size_t nBlocks = n / 32;
    __m256i lo =
        _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), _mm256_set_epi64x(0, 0, 0, crc));
    __m256i hi = _mm256_setzero_si256();
    for (size_t k = 1; k < nBlocks; ++k) {
        const __m256i a = _mm256_and_si256(lo, nibble), b = _mm256_and_si256(_mm256_srli_epi16(lo, 4), nibble);
        const __m256i c = _mm256_and_si256(hi, nibble), d = _mm256_and_si256(_mm256_srli_epi16(hi, 4), nibble);
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
        lo = _mm256_xor_si256(
            _mm256_xor_si256(_mm256_shuffle_epi8(lo0, a), _mm256_shuffle_epi8(lo1, b)),
            _mm256_xor_si256(_mm256_shuffle_epi8(lo2, c), _mm256_xor_si256(_mm256_shuffle_epi8(lo3, d), next)));
        hi = _mm256_xor_si256(_mm256_xor_si256(_mm256_shuffle_epi8(hi0, a), _mm256_shuffle_epi8(hi1, b)),
                              _mm256_xor_si256(_mm256_shuffle_epi8(hi2, c), _mm256_shuffle_epi8(hi3, d)));
    }
    alignas(32) BYTE loBytes[32], hiBytes[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(loBytes), lo);
    _mm256_store_si256(reinterpret_cast<__m256i*>(hiBytes), hi);
    BYTE closing[32];
    closing[0] = loBytes[0];
    for (int j = 1; j < 32; ++j)
        closing[j] = BYTE(loBytes[j] ^ hiBytes[j - 1]);
    crc = WORD(FoldCrcBlockByTables(0, closing, 32) ^ hiBytes[31]);
    return FoldCrcBlockByTables(crc, p + 32 * nBlocks, n - 32 * nBlocks);
}

#else

bool CanFoldCrcByVectors()
{
    return false;
}

WORD FoldCrcBlockByVectors(WORD crc, const BYTE* p, size_t n)
{
    return FoldCrcBlockByTables(crc, p, n);
}

#endif

WORD FoldCrcBlock(WORD crc, const BYTE* p, size_t n)
{
    if (n >= kMinVectorBlock && CanFoldCrcByVectors())
        return FoldCrcBlockByVectors(crc, p, n);
    return FoldCrcBlockByTables(crc, p, n);
}
