// The working state of one typesetting run, and the fonts that a device context keeps for
// every run on it. Private to the typesetter's sources.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "typeset/Typesetter.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A, B, C widths of the characters 32 to 255 of one font, and of others as they are met.
struct CFaceABCWidths {
    static constexpr char32_t FIRST = 32, LAST = 255;
    ABC m_table[LAST - FIRST + 1] = {};
    std::unordered_map<char32_t, ABC> m_extra;
};

// The fonts realised on one device context, by style string and resolution; they live as
// long as the context object.
class CTypesetterCacheInfo : public CDCAttachment {
public:
    struct Entry {
        CFont m_font;
        CFaceABCWidths m_abc;
        TEXTMETRIC m_tm{};
        LOGFONT m_lf{};
    };
    std::unordered_map<std::string, std::unique_ptr<Entry>> m_entries;

    static CTypesetterCacheInfo& Of(CDC* pDC);
};

class CTypesetter::CLayoutState {
public:
    CLayoutState(CTypesetter& ts, CDC* pDC, const CMapStringToString* pStyles)
        : m_ts(ts), m_pDC(pDC), m_pStyles(pStyles)
    {}
    ~CLayoutState() { RestoreFont(); }

    // ---- Fonts ----
    // The index of the realised font of the style string, realising it on first use.
    int RealizeFont(const CString& styleString);
    // The face's style with its counters and size adjustments made the normal (and, with small
    // capitals, the reduced) font.
    void RealizeFace();
    void SelectFont(int nFont);
    void RestoreFont();
    ABC CharABC(int nFont, char32_t c);
    int CharAdvance(int nFont, char32_t c)
    {
        const ABC abc = CharABC(nFont, c);
        return abc.abcA + int(abc.abcB) + abc.abcC;
    }
    const TEXTMETRIC& Metrics(int nFont) const { return m_ts.m_metrics[size_t(nFont)]; }

    // ---- The scan (TypesetMarkup.cpp) ----
    void Scan(const CString& text, int spacing, UINT flags);
    BOOL ApplyStyle(const CString& nameOrString);
    // What a code makes: a paragraph break with its spacing in points, or an inline object;
    // the others change the face or the tab stops in place.
    struct SCodeOutput {
        int nBreakSpacing = -1;
        std::unique_ptr<CTypesetSpecialObject> pObject;
    };
    SCodeOutput ApplyCode(char32_t code, const CString& arg);
    // The steps of the codes that change the face and the tab stops, and the picture a code makes.
    void ApplySwitchCode(char32_t code, const CString& arg);
    void ApplyFaceStackCode(const CString& arg);
    void ApplySizeCode(const CString& arg);
    void ApplyColourCode(const CString& arg);
    void ApplyTabStopsCode(const CString& arg);
    std::unique_ptr<CTypesetPicture> MakePicture(const CString& arg) const;
    void ResetScanOutput(size_t nReserve);

    CTypesetter& m_ts;
    CDC* m_pDC;
    const CMapStringToString* m_pStyles;

    std::vector<CTypesetterCacheInfo::Entry*> m_fonts;
    std::map<std::string, int> m_fontIndex;
    int m_nSelectedFont = -1;
    CFont* m_pPrevFont = nullptr;
    bool m_bPrevSaved = false;

    CFaceData m_face;
    int m_nNormalFont = -1;
    int m_nReducedFont = -1;
    bool m_bCaps = false;
    bool m_bSmallCaps = false;
    int m_nTabSize = 8;
    std::vector<int> m_tabStops;
    int m_nLeftMargin = 0;

    // The scan's output, one entry per character.
    std::u32string m_out;
    std::vector<int> m_outFont;
    std::vector<int> m_outSpacing;
    std::vector<CTypesetSpecialObject*> m_outObject;
};

bool IsTypesetWhiteSpace(char32_t c);
