// What the benchmarks that print to the PDF printer share: its default settings as a printer
// configuration keeps them, and the page count of a printed file (poppler's pdfinfo; -1 when it
// cannot be read).
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Printing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace benchprint {

inline std::vector<BYTE> PdfSettings()
{
    DEVMODE dm;
    std::memset(&dm, 0, sizeof dm);
    CreateDefaultDevMode(PdfPrinterName(), &dm);
    std::vector<BYTE> bytes(sizeof dm);
    std::memcpy(bytes.data(), &dm, sizeof dm);
    return bytes;
}

inline int PdfPages(const std::string& pdf)
{
    const std::string command = "pdfinfo '" + pdf + "' 2>/dev/null";
    int pages = -1;
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, p))
            if (std::strncmp(line, "Pages:", 6) == 0)
                pages = std::atoi(line + 6);
        pclose(p);
    }
    return pages;
}

}  // namespace benchprint
