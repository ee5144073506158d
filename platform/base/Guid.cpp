/*
 * Creates, prints and parses GUIDs through one byte order: the 16 bytes run in the order of the
 * text, most significant byte of each field first. CreateGuid fills them from ReadRandom and then
 * stamps the version and variant bits, while GuidFromString takes any bit pattern, so it reads
 * back whatever GuidToString wrote.
 */
#include "platform/base/Guid.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

bool operator==(const GUID& a, const GUID& b) noexcept
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace {

// Fills all n bytes or returns false. The count in got carries over from getrandom to the device,
// so the second loop reads just what is still missing; short reads and EINTR continue either loop.
bool ReadRandom(BYTE* out, size_t n)
{
    size_t got = 0;
    while (got < n) {
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r > 0) {
            got += static_cast<size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        break;
    }
    if (got == n)
        return true;
    // Kernels without getrandom: the device.
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    while (got < n) {
        ssize_t r = read(fd, out + got, n - got);
        if (r > 0)
            got += static_cast<size_t>(r);
        else if (!(r < 0 && errno == EINTR))
            break;
    }
    close(fd);
    return got == n;
}

}  // namespace

BOOL CreateGuid(GUID& guid)
{
    BYTE b[16];
    if (!ReadRandom(b, sizeof b)) {
        guid = GUID_NULL;
        return FALSE;
    }
    guid.Data1 = static_cast<DWORD>(b[0]) << 24 | static_cast<DWORD>(b[1]) << 16 | static_cast<DWORD>(b[2]) << 8 | b[3];
    guid.Data2 = static_cast<WORD>(b[4] << 8 | b[5]);
    // Version 4 in the top four bits of Data3, variant 10xx in the top bits of Data4[0].
    guid.Data3 = static_cast<WORD>(((b[6] & 0x0F) | 0x40) << 8 | b[7]);
    std::memcpy(guid.Data4, b + 8, 8);
    // A random 0xFF becomes 0x3F, then 0xBF, so the fourth text group starts with 8, 9, A or B.
    // Likewise b[6] of 0xAB gives 0x4B above, and the third group starts with 4.
    guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
    return TRUE;
}

CString GuidToString(const GUID& g)
{
    CString s;
    s.Format("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
             static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2],
             g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return s;
}

BOOL GuidFromString(LPCTSTR psz, GUID& guid)
{
    // Cleared first, so that every early return below leaves GUID_NULL.
    guid = GUID_NULL;
    if (!psz)
        return FALSE;
    size_t len = std::strlen(psz);
    // 38 is the 36 characters plus both braces; a text with one brace has 37 and is refused.
    bool braces = len == 38 && psz[0] == '{' && psz[37] == '}';
    if (!braces && len != 36)
        return FALSE;
    const char* p = psz + (braces ? 1 : 0);
    BYTE b[16];
    int nb = 0;
    // The four dashes leave 32 digits, which fill b exactly. Each group has an even number of
    // digits, so a pair never straddles a dash and i + 1 stays within the 36 characters.
    for (int i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (p[i] != '-')
                return FALSE;
            ++i;
            continue;
        }
        int hi = HexDigitValue(p[i]), lo = HexDigitValue(p[i + 1]);
        if (hi < 0 || lo < 0)
            return FALSE;
        b[nb++] = static_cast<BYTE>(hi << 4 | lo);
        i += 2;
    }
    guid.Data1 = static_cast<DWORD>(b[0]) << 24 | static_cast<DWORD>(b[1]) << 16 | static_cast<DWORD>(b[2]) << 8 | b[3];
    guid.Data2 = static_cast<WORD>(b[4] << 8 | b[5]);
    guid.Data3 = static_cast<WORD>(b[6] << 8 | b[7]);
    std::memcpy(guid.Data4, b + 8, 8);
    return TRUE;
}
