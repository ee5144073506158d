// The typesetter: a text in brace markup ("{b+}bold{b-}", "{fStyle Name}", "{h+20%}",
// "{T14,50,74}", "{p%||3in|nw}" ...) is scanned into styled characters and inline objects,
// laid out in lines no wider than a box on one device context (fonts realised once per
// context), kept off page breaks when asked, and drawn stretched into any rectangle of any
// context: screen, printer, PDF, memory bitmap; all black, ending in an ellipsis, sideways,
// or recorded as glyph outlines, one path per colour.
//
// Map of the sources:
//   TypesetMarkup.cpp   the scan: codes, faces, inline object specifications, StripCodes
//   TypesetLayout.cpp   fonts per device context, words, lines, page countdown, alignment
//   TypesetDraw.cpp     drawing lines, segments, ellipses, rotated text and outline paths
//   TypesetObjects.cpp  tab stops, left margins, pictures and symbol rows
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Map.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include "foundation/Cloneable.h"

#include "typeset/PictureCache.h"
#include "typeset/TextStyle.h"

#include <memory>
#include <string>
#include <vector>

class CDC;
class CWnd;
class CTypesetter;

// One recorded outline path: the colour its text was drawn in, its points and point types
// (as the context's path query gives them).
class CPathBracket : public CObject {
public:
    explicit CPathBracket(COLORREF colour = 0) : m_colour(colour) {}
    COLORREF m_colour;
    std::vector<POINT> m_points;
    std::vector<BYTE> m_types;
};
using CPathBracketList = std::vector<std::unique_ptr<CPathBracket>>;

// ---- Inline objects -------------------------------------------------------------------------

class CTypesetSpecialObject : public CCloneableObject {
public:
    // Draws the object into its rectangle (a segment's width by its line's height).
    virtual void Draw(CDC* pDC, const RECT& rect, const RECT& clip, CPathBracketList* pPaths,
                      const CTypesetter& typesetter, UINT flags) const = 0;
    // Realises a picture's palette; -1 when nothing changed.
    virtual int RealizePalette(CWnd* pWnd, BOOL bForeground) const;
    BOOL IsEqual(const CCloneableObject& other) const override;

    int m_nWidth = 0;  // device units
    int m_nHeight = 0;
};

// {t}: reaches the next tab stop; its width is settled when its line is measured.
class CTypesetTabStop : public CTypesetSpecialObject {
public:
    CCloneableObject* Clone() const override;
    void Draw(CDC*, const RECT&, const RECT&, CPathBracketList*, const CTypesetter&, UINT) const override {}
};

// {Ln}: lines made from here on start n average character widths in.
class CTypesetLeftMargin : public CTypesetSpecialObject {
public:
    explicit CTypesetLeftMargin(int nMargin = 0) : m_nMargin(nMargin) {}
    CCloneableObject* Clone() const override;
    void Draw(CDC*, const RECT&, const RECT&, CPathBracketList*, const CTypesetter&, UINT) const override {}
    int m_nMargin;
};

// {pfile|width|height|alignment}: a picture; width and height -1 until settled.
class CTypesetPicture : public CTypesetSpecialObject {
public:
    CCloneableObject* Clone() const override;
    void Draw(CDC* pDC, const RECT& rect, const RECT& clip, CPathBracketList* pPaths, const CTypesetter& typesetter,
              UINT flags) const override;
    int RealizePalette(CWnd* pWnd, BOOL bForeground) const override;

    CString m_strFile;
    CPictureCacheRef m_picture;
    int m_nAlignment = 0;  // compass code
};

// {y#rrggbb shape,...}: a row of up to 16 coloured squares, circles or triangles.
class CTypesetSymbol : public CTypesetSpecialObject {
public:
    enum { MAX_SYMBOLS = 16 };
    CCloneableObject* Clone() const override;
    void Draw(CDC* pDC, const RECT& rect, const RECT& clip, CPathBracketList* pPaths, const CTypesetter& typesetter,
              UINT flags) const override;

    int m_nCount = 0;
    COLORREF m_colours[MAX_SYMBOLS] = {};
    int m_shapes[MAX_SYMBOLS] = {};  // 0 square, 1 circle, 2 triangle
};

// ---- Lines ----------------------------------------------------------------------------------

// A run of one font (or one inline object) on a line.
struct CTypesetLineSeg {
    int m_nAscent = 0;
    int m_nDescent = 0;
    int m_nWidth = 0;
    int m_nFont = -1;
    int m_nLeftOverhang = 0;
    int m_nRightOverhang = 0;
    std::u32string m_text;  // what is drawn: underscores already spaces, codes 1 and 2 "_" and ","
    CTypesetSpecialObject* m_pObject = nullptr;
};

struct CTypesetLine {
    RECT m_rect{};         // relative to the layout's origin; left moved by AlignLines
    int m_nTextStart = 0;  // where the first segment starts (the left margin)
    int m_nMaxAscent = 0;
    int m_nMaxDescent = 0;
    int m_nLeftOverhang = 0;
    int m_nRightOverhang = 0;
    std::vector<CTypesetLineSeg> m_segs;
};

// Typeset flags.
enum : UINT {
    TYPESET_TIDY = 0x1,     // tidy blank lines and drop line breaks before the first character
    TYPESET_ROTATED = 0x2,  // sideways: reads upwards, lines follow to the right
    TYPESET_ABSORB = 0x4,   // the last line that fits takes the words that would overflow
};
// Draw flags.
enum : UINT {
    TSDRAW_BLACK = 0x1,          // all text in black
    TSDRAW_ELLIPSIS = 0x2,       // the last drawn line ends in "..."
    TSDRAW_ELLIPSIS_CLIP = 0x4,  // ... when it reaches beyond the clip
};

class CTypesetter : public CObject {
public:
    // The current face of a run: a style with counters and size adjustments.
    struct CFaceData {
        CTextStyle m_style;
        int m_nBold = 0;
        int m_nSmallCaps = 0;
        int m_nCaps = 0;
        int m_nUnderline = 0;
        int m_nItalic = 0;
        // |v| < 256 adds v points; otherwise size x (v / 256) / 100 is added.
        std::vector<int> m_sizeAdjustments;
    };

    CTypesetter();
    ~CTypesetter() override;
    CTypesetter(const CTypesetter&) = delete;
    CTypesetter& operator=(const CTypesetter&) = delete;

    // Lays the text out on the context: maxWidth and maxHeight in device units (-1: no
    // height limit), spacing in points before each paragraph that follows a line feed, the
    // initial style by name or style string, the page countdown (-1, -1 for none).
    void Typeset(const CMapStringToString* pStyles, CDC* pDC, int maxWidth, int maxHeight, int spacing,
                 const CString& text, const CString& initialStyle, int firstBreak = -1, int breakPitch = -1,
                 UINT flags = 0);
    // 0 left, 1 centred, 2 right (others left) against the widest line.
    void AlignLines(int mode, BOOL bNoNegative = TRUE);
    int GetMaxLineWidth() const;
    void ClampToSize(int cx, int cy);
    int RealizePalette(CWnd* pWnd, BOOL bForeground) const;
    void CopyFrom(const CTypesetter& other);
    void ResetLayout();

    // Draws the layout stretched onto the target; lines missing the clip are skipped.
    // pPaths, when given, receives the text outlines (pictures are then left out).
    // lineCount < 0 draws all lines.
    void Draw(CDC* pDC, const RECT& target, const RECT& clip, CPathBracketList* pPaths = nullptr, UINT flags = 0,
              int lineCount = -1);

    // The plain text of a marked-up text: codes dropped, underscores spaces, codes 1 and 2
    // an underscore and a comma.
    static CString StripCodes(LPCTSTR text);
    // The picture code of a file ("{p" name "}"), a closing brace or a bar in the name marked
    // (codes 3 and 4) so that it stays part of the name.
    static CString MakePictureCode(LPCTSTR path);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetLeftOverhang() const { return m_nLeftOverhang; }
    int GetRightOverhang() const { return m_nRightOverhang; }
    int GetPPIX() const { return m_nPPIX; }
    int GetPPIY() const { return m_nPPIY; }
    BOOL IsRotated() const { return m_bRotated; }
    const std::vector<CTypesetLine>& GetLines() const { return m_lines; }
    const CTextStyle& GetStyle(int nFont) const { return m_styles[size_t(nFont)]; }
    int GetFontCount() const { return int(m_styles.size()); }
    const TEXTMETRIC& GetMetrics(int nFont) const { return m_metrics[size_t(nFont)]; }
    const LOGFONT& GetLogFont(int nFont) const { return m_logFonts[size_t(nFont)]; }
    // The saved faces of {k+}, kept from one text to the next.
    const std::vector<CFaceData>& GetFaceStack() const { return m_faceStack; }

    class CLayoutState;

private:
    friend class CLayoutState;

    std::vector<CTypesetLine> m_lines;
    std::vector<std::unique_ptr<CTypesetSpecialObject>> m_objects;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nLeftOverhang = 0;
    int m_nRightOverhang = 0;
    int m_nPPIX = 96;
    int m_nPPIY = 96;
    std::vector<CTextStyle> m_styles;
    std::vector<TEXTMETRIC> m_metrics;
    std::vector<LOGFONT> m_logFonts;
    BOOL m_bRotated = FALSE;
    std::vector<CFaceData> m_faceStack;
};

// A text kept clear of its neighbours is set smaller a tenth at a time, down to half its size.
constexpr int TYPESET_SHRINK_STEP = 10, TYPESET_SHRINK_MOST = 50;
// The text set smaller by the percentage; the text itself for 0.
CString SetTextSmaller(const CString& text, int percent);
// Typesets the text no wider than the width and no taller than the height, set smaller step by
// step while its words or lines do not fit there, and aligns its lines; FALSE when it does not
// fit even at the smallest.
BOOL TypesetToFit(CTypesetter& ts, const CMapStringToString* pStyles, CDC* pDC, int width, int height,
                  const CString& text, const CString& initialStyle, int alignment);
