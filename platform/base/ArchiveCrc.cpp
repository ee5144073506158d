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

// Below this the vectors' closing step costs more than it saves; from this on two chains of
// vectors run side by side, so that one's lookups wait less on the other's.
constexpr size_t kMinVectorBlock = 128;
constexpr size_t kMinTwoChainBlock = 1024;

// The vector fold. With S the fold of one zero byte (S(c) = (c >> 8) ^ T[c & 0xFF]), folding a
// byte d is c = S(c ^ d), so n bytes give S^n(c) ^ XOR over i of S^(n-i)(d[i]). Lane j of a
// 32-byte vector keeps u[j] = XOR over k of S^(32(K-1-k))(d[32k+j]), one step being
// u = S^32(u) ^ the next 32 bytes, with S^32 of a 16-bit u looked up by its four nibbles (a low
// and a high byte each, in the tables below). The K blocks then fold to XOR over j of
// S^(32-j)(u[j]), which is the plain fold, from 0, of the 32 bytes lo[j] ^ hi[j-1], followed
// by hi[31] (S moves a high byte down unchanged). The starting checksum enters as an XOR into
// the first two bytes. Two chains take 32-byte blocks by turns and step by S^64; the first
// one's result, folded on over the second one's 32 closing bytes, gives the whole.
struct CVectorTables {
    // [nibble 0..3]: low bytes of S^k, [4 + nibble]: high bytes; both 16-byte halves alike
    alignas(32) BYTE t[8][32];
};

constexpr CVectorTables MakeVectorTables(int nZeros)
{
    CVectorTables v{};
    const CrcTable t0 = MakeByteTable();
    for (int q = 0; q < 4; ++q)
        for (int x = 0; x < 16; ++x) {
            WORD c = WORD(x << (4 * q));
            for (int k = 0; k < nZeros; ++k)
                c = WORD((c >> 8) ^ t0[c & 0xFF]);
            v.t[q][x] = v.t[q][x + 16] = BYTE(c);
            v.t[4 + q][x] = v.t[4 + q][x + 16] = BYTE(c >> 8);
        }
    return v;
}

[[maybe_unused]] constexpr CVectorTables g_crcStep32 = MakeVectorTables(32);
[[maybe_unused]] constexpr CVectorTables g_crcStep64 = MakeVectorTables(64);

}  // namespace

#if PV_CRC_VECTORS

bool CanFoldCrcByVectors()
{
    static const bool bAvx2 = __builtin_cpu_supports("avx2");
    return bAvx2;
}

namespace {

struct CVectorStep {
    __m256i lo[4], hi[4], nibble;
};

__attribute__((target("avx2"), always_inline)) inline void LoadStep(CVectorStep& step, const CVectorTables& tables)
{
    const auto* t = reinterpret_cast<const __m256i*>(tables.t);
    for (int q = 0; q < 4; ++q) {
        step.lo[q] = _mm256_load_si256(t + q);
        step.hi[q] = _mm256_load_si256(t + 4 + q);
    }
    step.nibble = _mm256_set1_epi8(0x0F);
}

// 32 bytes, copied on to pCopy when there is one.
template <bool bCopy> __attribute__((target("avx2"), always_inline)) inline __m256i Load(const BYTE* p, BYTE* pCopy)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    if constexpr (bCopy)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pCopy), v);
    return v;
}

// u = S^k(u) ^ next, for the k of the step's tables.
template <bool bCopy>
__attribute__((target("avx2"), always_inline)) inline void Step(const CVectorStep& step, __m256i& lo, __m256i& hi,
                                                                const BYTE* pNext, BYTE* pCopy)
{
    const __m256i a = _mm256_and_si256(lo, step.nibble), b = _mm256_and_si256(_mm256_srli_epi16(lo, 4), step.nibble);
    const __m256i c = _mm256_and_si256(hi, step.nibble), d = _mm256_and_si256(_mm256_srli_epi16(hi, 4), step.nibble);
    const __m256i next = Load<bCopy>(pNext, pCopy);
    lo = _mm256_xor_si256(_mm256_xor_si256(_mm256_shuffle_epi8(step.lo[0], a), _mm256_shuffle_epi8(step.lo[1], b)),
                          _mm256_xor_si256(_mm256_shuffle_epi8(step.lo[2], c),
                                           _mm256_xor_si256(_mm256_shuffle_epi8(step.lo[3], d), next)));
    hi = _mm256_xor_si256(_mm256_xor_si256(_mm256_shuffle_epi8(step.hi[0], a), _mm256_shuffle_epi8(step.hi[1], b)),
                          _mm256_xor_si256(_mm256_shuffle_epi8(step.hi[2], c), _mm256_shuffle_epi8(step.hi[3], d)));
}

// The checksum crc followed by the 32 lanes' closing bytes.
__attribute__((target("avx2"), always_inline)) inline WORD Close(WORD crc, __m256i lo, __m256i hi)
{
    alignas(32) BYTE loBytes[32], hiBytes[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(loBytes), lo);
    _mm256_store_si256(reinterpret_cast<__m256i*>(hiBytes), hi);
    BYTE closing[32];
    closing[0] = loBytes[0];
    for (int j = 1; j < 32; ++j)
        closing[j] = BYTE(loBytes[j] ^ hiBytes[j - 1]);
    return WORD(FoldCrcBlockByTables(crc, closing, 32) ^ hiBytes[31]);
}

template <bool bCopy>
__attribute__((target("avx2"), always_inline)) inline __m256i LoadFirst(const BYTE* p, BYTE* pCopy, WORD crc)
{
    return _mm256_xor_si256(Load<bCopy>(p, pCopy), _mm256_set_epi64x(0, 0, 0, crc));
}

// Where the bytes at p + at are copied to; without a copy no pointer is made from the null one.
template <bool bCopy> BYTE* CopyAt(BYTE* pCopy, size_t at)
{
    return bCopy ? pCopy + at : nullptr;
}

template <bool bCopy> __attribute__((target("avx2"))) WORD FoldByVectors(WORD crc, const BYTE* p, size_t n, BYTE* pCopy)
{
    CVectorStep step;
    size_t nDone;
    if (n < kMinTwoChainBlock) {
        LoadStep(step, g_crcStep32);
        nDone = n / 32 * 32;
        __m256i lo = LoadFirst<bCopy>(p, pCopy, crc), hi = _mm256_setzero_si256();
        for (size_t at = 32; at < nDone; at += 32)
            Step<bCopy>(step, lo, hi, p + at, CopyAt<bCopy>(pCopy, at));
        crc = Close(0, lo, hi);
    } else {
        LoadStep(step, g_crcStep64);
        nDone = n / 64 * 64;
        __m256i lo1 = LoadFirst<bCopy>(p, pCopy, crc), hi1 = _mm256_setzero_si256();
        __m256i lo2 = Load<bCopy>(p + 32, CopyAt<bCopy>(pCopy, 32)), hi2 = _mm256_setzero_si256();
        for (size_t at = 64; at < nDone; at += 64) {
            Step<bCopy>(step, lo1, hi1, p + at, CopyAt<bCopy>(pCopy, at));
            Step<bCopy>(step, lo2, hi2, p + at + 32, CopyAt<bCopy>(pCopy, at + 32));
        }
        crc = Close(Close(0, lo1, hi1), lo2, hi2);
    }
    if constexpr (bCopy)
        std::memcpy(CopyAt<bCopy>(pCopy, nDone), p + nDone, n - nDone);
    return FoldCrcBlockByTables(crc, p + nDone, n - nDone);
}

}  // namespace

WORD FoldCrcBlockByVectors(WORD crc, const BYTE* p, size_t n)
{
    if (n < kMinVectorBlock)
        return FoldCrcBlockByTables(crc, p, n);
    return FoldByVectors<false>(crc, p, n, nullptr);
}

WORD FoldCrcBlockCopying(WORD crc, BYTE* pCopy, const BYTE* p, size_t n)
{
    if (n >= kMinVectorBlock && CanFoldCrcByVectors())
        return FoldByVectors<true>(crc, p, n, pCopy);
    if (n > 0)
        std::memcpy(pCopy, p, n);
    return FoldCrcBlockByTables(crc, p, n);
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

WORD FoldCrcBlockCopying(WORD crc, BYTE* pCopy, const BYTE* p, size_t n)
{
    if (n > 0)
        std::memcpy(pCopy, p, n);
    return FoldCrcBlockByTables(crc, p, n);
}

#endif

WORD FoldCrcBlock(WORD crc, const BYTE* p, size_t n)
{
    if (n >= kMinVectorBlock && CanFoldCrcByVectors())
        return FoldCrcBlockByVectors(crc, p, n);
    return FoldCrcBlockByTables(crc, p, n);
}
