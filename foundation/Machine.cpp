/*
 * Measures memory and grades it into classes, each worked out on first use and then kept, and
 * turns folder numbers into paths.
 */
#include "foundation/Machine.h"

#include "platform/base/Folders.h"

#include <unistd.h>

namespace {

int g_memoryClassOverride = -1;

int MemoryClassFor(int mb)
{
    if (mb > 512)
        return 4;
    if (mb > 256)
        return 3;
    if (mb > 64)
        return 2;
    if (mb > 32)
        return 1;
    return 0;
}

}  // namespace

int GetPhysicalMemoryMB()
{
    static const int mb = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return 4096;  // unknown: plenty, as on any machine this program runs on
        // Widened before multiplying, so that the product is not limited by the width of long.
        const unsigned long long bytes = (unsigned long long)pages * (unsigned long long)pageSize;
        // Adding one byte less than a megabyte rounds up: 512 MB and one page more gives 513,
        // hence class 4.
        const unsigned long long m = (bytes + (1ull << 20) - 1) >> 20;
        return m > 0x7FFFFFFF ? 0x7FFFFFFF : (int)m;
    }();
    return mb;
}

int GetMachineMemoryClass()
{
    // Tested before the kept class, so an override works at any time and setting -1 brings the
    // measured class back.
    if (g_memoryClassOverride != -1)
        return g_memoryClassOverride;
    static const int memoryClass = MemoryClassFor(GetPhysicalMemoryMB());
    return memoryClass;
}

void SetMachineMemoryClassOverride(int memoryClass)
{
    g_memoryClassOverride = memoryClass;
}

CString GetPathOrSpecialFolder(LPCTSTR path, int specialFolder)
{
    if (path && *path)
        return CString(path);
    switch (specialFolder) {
    case SPECIALFOLDER_DATA:
        return GetDataFolder();
    case SPECIALFOLDER_DOCUMENTS:
        return GetDocumentsFolder();
    case SPECIALFOLDER_PICTURES:
        return GetPicturesFolder();
    case SPECIALFOLDER_PROGRAM:
        return GetProgramFolder();
    case SPECIALFOLDER_TEMP:
        return GetTempFolder();
    // SPECIALFOLDER_HOME and unlisted numbers both end here.
    default:
        return GetHomeFolder();
    }
}
