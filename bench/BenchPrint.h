// What the benchmarks that print to the PDF printer share: its default settings as a printer
// configuration keeps them, the page count of a printed file (poppler's pdfinfo; -1 when it
// cannot be read) and the body font their print jobs write in.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Printing.h"

#include "typeset/TextStyle.h"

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

// A text style's font selected into a print job's DC while the scope lasts.
class CBodyFont {
public:
    CBodyFont(CDC* pDC, LPCTSTR style) : m_pDC(pDC)
    {
        CTextStyle textStyle;
        textStyle.LoadFromString(style);
        LOGFONT lf;
        textStyle.CreateFont(pDC, lf, m_font, &m_tm);
        m_pOld = pDC->SelectObject(&m_font);
    }
    ~CBodyFont() { m_pDC->SelectObject(m_pOld); }
    CBodyFont(const CBodyFont&) = delete;
    CBodyFont& operator=(const CBodyFont&) = delete;
    int LineHeight() const { return m_tm.tmHeight; }

private:
    CDC* m_pDC;
    CFont m_font;
    TEXTMETRIC m_tm{};
    CFont* m_pOld = nullptr;
};

}  // namespace benchprint
