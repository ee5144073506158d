#include "foundation/Crc.h"

#include <zlib.h>

const WORD* GetCrc16Table()
{
    static const struct CTable {
        WORD t[256];
        CTable()
        {
            for (unsigned i = 0; i < 256; ++i) {
                unsigned v = 0;
                for (unsigned k = 0; k < 8; ++k)
                    if (i & (1u << k))
                        v ^= ((0x1189u << k) | (0x1189u >> (16 - k))) & 0xFFFF;
                t[i] = (WORD)v;
            }
        }
    } table;
    return table.t;
}

WORD UpdateCrc16(WORD crc, const void* data, size_t length)
{
    const WORD* t = GetCrc16Table();
    const BYTE* p = static_cast<const BYTE*>(data);
    for (size_t i = 0; i < length; ++i)
        crc = (WORD)((crc >> 8) ^ t[(crc ^ p[i]) & 0xFF]);
    return crc;
}

WORD UpdateCrc16Word(WORD crc, WORD value)
{
    const BYTE b[2] = {(BYTE)(value >> 8), (BYTE)value};
    return UpdateCrc16(crc, b, 2);
}

WORD UpdateCrc16Dword(WORD crc, DWORD value)
{
    const BYTE b[4] = {(BYTE)(value >> 24), (BYTE)(value >> 16), (BYTE)(value >> 8), (BYTE)value};
    return UpdateCrc16(crc, b, 4);
}

DWORD UpdateCrc32(DWORD crc, const void* data, size_t length)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    while (length > 0) {
        const uInt n = length > 0x40000000 ? 0x40000000 : (uInt)length;
        crc = (DWORD)crc32(crc, p, n);
        p += n;
        length -= n;
    }
    return crc;
}
