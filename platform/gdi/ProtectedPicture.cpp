/*
 * Packs a picture file's bytes behind a 20-byte header and takes them out again, working wholly in
 * memory. Wrapping takes the check sum of the plain bytes and scrambles them last; unwrapping
 * unscrambles a copy first and then compares the sum, so the two orders must stay mirrored. Both
 * use the same key routine, because XOR with the same stream undoes itself. A failed unwrap leaves
 * the payload empty and gives a reason if the caller passed a string for it.
 */
#include "platform/gdi/ProtectedPicture.h"

#include <cstring>

namespace {

constexpr char SIGNATURE[] = "PVTGF\r\n\x1a";
constexpr size_t SIGNATURE_SIZE = 8;
// The array also holds the terminating null, hence 9 - 1 = 8.
static_assert(sizeof(SIGNATURE) - 1 == SIGNATURE_SIZE);
constexpr uint32_t VERSION = 1;
constexpr uint32_t KEY_SEED = 0x2F6B1D37u;
// As the picture readers: no picture file of a gigabyte or more.
constexpr size_t MAX_PAYLOAD = size_t(1) << 30;
static_assert(PROTECTED_PICTURE_HEADER_SIZE == SIGNATURE_SIZE + 3 * 4);

uint32_t Crc32(const BYTE* p, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // One bit per round: 0u - (crc & 1u) is all ones for a set low bit and zero otherwise, so
        // the polynomial goes in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void ApplyKey(BYTE* p, size_t n)
{
    // The stream restarts on every call, so p must point at the payload's first byte.
    uint32_t x = KEY_SEED;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        p[i] ^= BYTE(x >> 24);
    }
}

uint32_t Get32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put32(std::vector<BYTE>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(x >> (8 * i)));
}

BOOL Fail(CString* error, const char* why)
{
    if (error)
        *error = why;
    return FALSE;
}

}  // namespace

BOOL IsProtectedPictureData(const void* data, size_t size)
{
    return data && size >= SIGNATURE_SIZE && std::memcmp(data, SIGNATURE, SIGNATURE_SIZE) == 0;
}

BOOL UnwrapProtectedPicture(const void* data, size_t size, std::vector<BYTE>& payload, CString* error)
{
    payload.clear();
    const auto* p = static_cast<const BYTE*>(data);
    if (!IsProtectedPictureData(data, size))
        return Fail(error, "not a protected picture");
    if (size < PROTECTED_PICTURE_HEADER_SIZE)
        return Fail(error, "the protected picture is damaged (its header is cut short)");
    if (Get32(p + 8) != VERSION)
        return Fail(error, "the protected picture has a version this program does not read");
    const size_t length = Get32(p + 12);
    // The subtraction cannot wrap, as size is at least 20 by now; a file of 120 bytes must state
    // 100.
    if (length > MAX_PAYLOAD || length != size - PROTECTED_PICTURE_HEADER_SIZE)
        return Fail(error, "the protected picture is damaged (its length does not match the file)");
    payload.assign(p + PROTECTED_PICTURE_HEADER_SIZE, p + size);
    ApplyKey(payload.data(), payload.size());
    if (Crc32(payload.data(), payload.size()) != Get32(p + 16)) {
        payload.clear();
        return Fail(error, "the protected picture is damaged (its check sum does not match)");
    }
    // Only the unscrambled bytes can show an inner signature, so this test comes last.
    if (IsProtectedPictureData(payload.data(), payload.size())) {
        payload.clear();
        return Fail(error, "the protected picture is damaged (it holds another protected picture)");
    }
    return TRUE;
}

void WrapProtectedPicture(const void* payload, size_t size, std::vector<BYTE>& out)
{
    const auto* p = static_cast<const BYTE*>(payload);
    out.assign(SIGNATURE, SIGNATURE + SIGNATURE_SIZE);
    Put32(out, VERSION);
    Put32(out, uint32_t(size));
    Put32(out, Crc32(p, size));
    const size_t start = out.size();
    out.insert(out.end(), p, p + size);
    ApplyKey(out.data() + start, size);
}
