// Text areas: the content of a text-carrying box, up to nine texts, one per compass position
// (0 centre, 1 north, 2 south, 3 east, 4 west, 5 north-east, 6 north-west, 7 south-east,
// 8 south-west), each with its own initial style and justification, and one paragraph
// spacing; and the layout of the nine texts in three rows inside a box.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "typeset/Typesetter.h"

#include <array>
#include <memory>

class CDC;
class CWnd;

constexpr int TEXT_AREA_POSITIONS = 9;
// The stored form: "a", the spacing, nine texts, nine justifications, nine style names.
constexpr int TEXT_AREA_STRING_ITEMS = 2 + 3 * TEXT_AREA_POSITIONS;
static_assert(TEXT_AREA_STRING_ITEMS == 29);

class CTextArea : public CObject {
public:
    CTextArea() { Reset(); }

    void Reset();
    void Copy(const CTextArea& other) { *this = other; }
    // Texts, justifications, style names (case-sensitive) and spacing equal.
    BOOL IsEqual(const CTextArea& other) const;
    BOOL IsEmpty() const;
    CString ToString() const;
    // FALSE (the area unchanged) unless the text is the 29-item form with a spacing of 0 or
    // more and justifications 0 to 2.
    BOOL FromString(const CString& text);
    // Puts the prefix after every "<" of every text that is not preceded by a backslash.
    void PrefixFieldTokens(const CString& prefix);
    // The style name (emptied for an empty name) and the text with its terms expanded.
    void SetEntry(int nPosition, LPCTSTR pszStyle, LPCTSTR pszText);

    int m_nSpacing = 0;  // points
    std::array<CString, TEXT_AREA_POSITIONS> m_styles;
    std::array<CString, TEXT_AREA_POSITIONS> m_texts;
    std::array<int, TEXT_AREA_POSITIONS> m_justifications{};  // 0 left, 1 centre, 2 right
};

// The nine laid-out texts of a text area on one device, placed in a box. The box kinds of
// document forms hold one and hand it their expanded texts.
class CTextAreaLayout {
public:
    // Typesets the nine texts (rows north, centre and south; each row middle, left, right)
    // within the width and height (-1: no limit) and returns the size needed. With
    // bFixedHeight the height is always the given one. No text is drawn over another: a middle
    // text leaves its side texts their room, the middle row keeps between the others where the
    // rows fit, and a heading wraps or is set smaller.
    SIZE MeasureText(const CMapStringToString* pStyles, CDC* pDC, int width, int height, int firstBreak, int breakPitch,
                     const CTextArea& area, UINT typesetFlags, BOOL bFixedHeight);
    // Draws each laid-out text at its compass point of the box, scaled from the layout's
    // device to the output by the ratios.
    void Draw(CDC* pDC, const RECT& box, const RECT& clip, UINT drawFlags, int numX = 1, int denomX = 1, int numY = 1,
              int denomY = 1);
    int RealizePalette(CWnd* pWnd, BOOL bForeground) const;
    void CopyLayoutFrom(const CTextAreaLayout& other);
    void Reset();

    // Null where the position has no text.
    const CTypesetter* GetTypesetter(int nPosition) const { return m_typesetters[size_t(nPosition)].get(); }
    // Ends the laid-out text of the position at the bottom of its last line, leaving out the
    // empty paragraphs after it; its new height, or -1 when it has no lines (or is rotated).
    int DropTrailingSpace(int nPosition);

private:
    // Where two texts placed in a box of the width and height (-1: as tall as the texts) would
    // meet: the middle row keeps between the others when the rows fit, and a heading (the top
    // row and the south) is set again, narrower or smaller. room holds the width and height each
    // position was typeset in. TRUE when a text or a place changed.
    BOOL KeepTextsApart(const CMapStringToString* pStyles, CDC* pDC, int width, int height, const CTextArea& area,
                        UINT typesetFlags, const SIZE* room);

    // Where the position's laid-out text is drawn in the box, scaled by the ratios.
    RECT PlaceBlock(int nPosition, const RECT& box, int numX = 1, int denomX = 1, int numY = 1, int denomY = 1) const;

    std::array<std::unique_ptr<CTypesetter>, TEXT_AREA_POSITIONS> m_typesetters;
    // Per position, the stretch of the box's width (left, right) and of its height (top, bottom)
    // it is placed in, in layout units: a heading kept clear of the side texts, a middle row
    // kept between the top and bottom rows; empty for the whole box.
    std::array<SIZE, TEXT_AREA_POSITIONS> m_bands{};
    std::array<SIZE, TEXT_AREA_POSITIONS> m_spans{};
};
