/*
 * Stores the nine texts of a box, converts them to a packed string and back, and lays them out and
 * draws them. MeasureText typesets the rows from top to bottom; until it or CopyLayoutFrom has
 * run, Draw finds nothing to draw. For unrotated texts without page breaks it then calls
 * KeepTextsApart, which records bands and spans that PlaceBlock reads. Measuring and drawing share
 * PlaceBlock, so texts found clear of each other keep that arrangement in a box of the measured
 * size.
 */
#include "typeset/TextArea.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include <algorithm>

namespace {
// Rows top to bottom; in each the middle, left and right positions.
constexpr int kRows[3][3] = {{1, 6, 5}, {0, 4, 3}, {2, 8, 7}};
}  // namespace

void CTextArea::Reset()
{
    m_nSpacing = 0;
    for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
        m_styles[size_t(i)] = "Default";
        m_texts[size_t(i)].Empty();
        m_justifications[size_t(i)] = (i <= 2) ? 1 : 0;  // centre, north and south are centred
    }
}

BOOL CTextArea::IsEqual(const CTextArea& other) const
{
    return m_nSpacing == other.m_nSpacing && m_styles == other.m_styles && m_texts == other.m_texts &&
           m_justifications == other.m_justifications;
}

BOOL CTextArea::IsEmpty() const
{
    return std::all_of(m_texts.begin(), m_texts.end(), [](const CString& t) { return t.IsEmpty(); });
}

// FromString indexes this order: item 0 the form letter, 1 the spacing, 2 to 10 the texts, 11 to
// 19 the justifications, 20 to 28 the styles. Position 3 thus uses items 5, 14 and 23. Both
// methods have to change together.
CString CTextArea::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(IntToStr(m_nSpacing, -1));
    for (const CString& t : m_texts)
        items.Add(t);
    for (int j : m_justifications)
        items.Add(IntToStr(j, -1));
    for (const CString& s : m_styles)
        items.Add(s);
    return PackStringArray(items);
}

BOOL CTextArea::FromString(const CString& text)
{
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != TEXT_AREA_STRING_ITEMS || items[0] != "a")
        return FALSE;
    // Values go into a scratch area that is assigned only at the end, so a bad item halfway
    // through leaves this area as it was.
    CTextArea read;
    if (!StrToInt(items[1], read.m_nSpacing) || read.m_nSpacing < 0)
        return FALSE;
    for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
        read.m_texts[size_t(i)] = items[2 + i];
        int j = 0;
        if (!StrToInt(items[2 + TEXT_AREA_POSITIONS + i], j) || j < 0 || j > 2)
            return FALSE;
        read.m_justifications[size_t(i)] = j;
        read.m_styles[size_t(i)] = items[2 + 2 * TEXT_AREA_POSITIONS + i];
    }
    *this = read;
    return TRUE;
}

// The scan reads the old text and builds a new string, so a bracket inside the prefix is not
// prefixed again. An empty prefix or a text without a bracket changes nothing.
void CTextArea::PrefixFieldTokens(const CString& prefix)
{
    if (prefix.IsEmpty())
        return;
    for (CString& t : m_texts) {
        if (t.Find('<') < 0)
            continue;
        CString out;
        for (int i = 0; i < t.GetLength(); ++i) {
            out += t[i];
            if (t[i] == '<' && !(i > 0 && t[i - 1] == '\\'))
                out += prefix;
        }
        t = out;
    }
}

// A position outside 0 to 8 is ignored. An empty style name is stored empty, not as Default, and
// the justification is left alone, so a caller wanting another sets it itself.
void CTextArea::SetEntry(int nPosition, LPCTSTR pszStyle, LPCTSTR pszText)
{
    if (nPosition < 0 || nPosition >= TEXT_AREA_POSITIONS)
        return;
    m_styles[size_t(nPosition)] = (pszStyle && *pszStyle) ? CString(pszStyle) : CString();
    m_texts[size_t(nPosition)] = (pszText && *pszText) ? ExpandTerms(pszText) : CString();
}

// ---- CTextAreaLayout --------------------------------------------------------------------------

void CTextAreaLayout::Reset()
{
    for (auto& t : m_typesetters)
        t.reset();
    m_bands.fill(SIZE{});
    m_spans.fill(SIZE{});
}

SIZE CTextAreaLayout::MeasureText(const CMapStringToString* pStyles, CDC* pDC, int width, int height, int firstBreak,
                                  int breakPitch, const CTextArea& area, UINT typesetFlags, BOOL bFixedHeight)
{
    Reset();
    if (!(firstBreak == -1 || firstBreak > 0))
        firstBreak = 0;
    // A pitch of at least 1 lets the loop that moves the countdown past a row come to an end.
    if (!(firstBreak == -1 && breakPitch == -1))
        breakPitch = std::max(1, breakPitch);
    const bool countdownActive = firstBreak != -1;
    // A first break of 0 means the first break is one whole pitch away.
    int countdown = firstBreak == 0 ? breakPitch : firstBreak;

    const bool rotated = (typesetFlags & TYPESET_ROTATED) != 0;
    auto blockWidth = [&](const CTypesetter& t) { return rotated ? t.GetHeight() : t.GetWidth(); };
    auto blockHeight = [&](const CTypesetter& t) { return rotated ? t.GetWidth() : t.GetHeight(); };
    // The width and height each position was typeset in, for setting a heading again.
    std::array<SIZE, TEXT_AREA_POSITIONS> room{};

    int remaining = height < 0 ? -1 : height;
    int total = 0, overall = 0;
    for (const auto& row : kRows) {
        if (std::all_of(std::begin(row), std::end(row), [&](int p) { return area.m_texts[size_t(p)].IsEmpty(); }))
            continue;
        // Once the height is used up, the rows below get no typesetter, so they are neither
        // measured nor drawn.
        if (!(remaining > 0 || remaining == -1))
            break;
        // Lays out one position, replacing any earlier attempt, and notes the room it was given,
        // because fits and KeepTextsApart go by the latest attempt.
        auto typeset = [&](int pos, int w, int shrink = 0) -> CTypesetter* {
            if (area.m_texts[size_t(pos)].IsEmpty())
                return nullptr;
            auto t = std::make_unique<CTypesetter>();
            t->Typeset(pStyles, pDC, std::max(0, w), remaining, area.m_nSpacing,
                       SetTextSmaller(area.m_texts[size_t(pos)], shrink), area.m_styles[size_t(pos)],
                       countdownActive ? countdown : -1, countdownActive ? breakPitch : -1, typesetFlags);
            t->AlignLines(area.m_justifications[size_t(pos)]);
            room[size_t(pos)] = SIZE{std::max(0, w), remaining};
            m_typesetters[size_t(pos)] = std::move(t);
            return m_typesetters[size_t(pos)].get();
        };
        // The middle text goes first because the sides share what it leaves: in a width of 600, a
        // middle text 200 wide leaves 200 for each side. Without one, the left text may take the
        // whole width and the right text gets the rest.
        auto layRow = [&](int middleRoom, int shrink) {
            const CTypesetter* middle = typeset(row[0], middleRoom, shrink);
            const int middleWidth = middle ? blockWidth(*middle) : 0;
            const CTypesetter* left = typeset(row[1], middle ? (width - middleWidth) / 2 : width);
            const int leftWidth = left ? blockWidth(*left) : 0;
            typeset(row[2], middle ? (width - middleWidth) / 2 : width - leftWidth);
        };
        // Whether the position's words fit the width it was given: none runs over its neighbour.
        auto fits = [&](int pos) {
            const CTypesetter* t = m_typesetters[size_t(pos)].get();
            return !t || blockWidth(*t) <= room[size_t(pos)].cx;
        };
        layRow(width, 0);
        // A middle text that leaves a side text too little room would be drawn over it: it wraps
        // narrower, keeping the wider side text's room on both sides (its whole width, else its
        // longest word's), and where its own words do not fit there it is set smaller.
        if (!rotated && m_typesetters[size_t(row[0])] && (!fits(row[1]) || !fits(row[2]))) {
            // These trials overwrite the side texts' layouts, so a full layRow has to follow, in
            // the loop or in the fallback after it.
            int whole = 0, word = 0;
            for (int pos : {row[1], row[2]}) {
                if (const CTypesetter* t = typeset(pos, width))
                    whole = std::max(whole, blockWidth(*t));
                if (const CTypesetter* t = typeset(pos, 1))
                    word = std::max(word, blockWidth(*t));
            }
            bool clear = false;
            // The whole side width is tried at each text size before the longest word is. With a
            // width of 600, a need of 150 gives the middle text 300 and leaves each side 150; a
            // need of 320 leaves nothing and is passed over.
            for (int need : {whole, word})
                for (int shrink = 0; width - 2 * need > 0 && shrink <= TYPESET_SHRINK_MOST && !clear;
                     shrink += TYPESET_SHRINK_STEP) {
                    layRow(width - 2 * need, shrink);
                    clear = fits(row[0]) && fits(row[1]) && fits(row[2]);
                }
            if (!clear)
                layRow(width, 0);
        }
        int rowHeight = 0;
        for (int pos : row)
            if (const CTypesetter* t = m_typesetters[size_t(pos)].get()) {
                rowHeight = std::max(rowHeight, blockHeight(*t));
                overall = std::max(overall, blockWidth(*t));
            }
        // The countdown is the distance from the next row's top to the following break. With 100
        // to go, a pitch of 200 and a row 250 high, it becomes -150 and then 50.
        if (countdownActive) {
            countdown -= rowHeight;
            while (countdown <= 0)
                countdown += breakPitch;
        }
        total += rowHeight;
        // With a fixed height the rows do not use up each other's room: each is offered the whole
        // height.
        if (!bFixedHeight && remaining != -1)
            remaining = std::max(0, remaining - rowHeight);
    }
    // A text that runs over pages keeps its breaks (a pitch of 1 moves no line); a sideways one has
    // no headings above others.
    const bool paged = countdownActive && breakPitch > 1;
    // KeepTextsApart sets headings again without break positions, which would undo the breaks of a
    // paged text. When it changes something, the sizes summed above are out of date and are taken
    // afresh.
    if (!paged && !rotated && KeepTextsApart(pStyles, pDC, width, height, area, typesetFlags, room.data())) {
        total = overall = 0;
        for (const auto& row : kRows) {
            int rowHeight = 0;
            for (int pos : row)
                if (const CTypesetter* t = m_typesetters[size_t(pos)].get()) {
                    rowHeight = std::max(rowHeight, t->GetHeight());
                    overall = std::max(overall, t->GetWidth());
                }
            total += rowHeight;
        }
    }
    SIZE size{overall, total};
    if (height >= 0)
        size.cy = bFixedHeight ? height : std::min(total, height);
    return size;
}

namespace {
// Rectangles that only share an edge do not meet: 0 to 10 and 10 to 20 are clear of each other. An
// empty rectangle, as PlaceBlock returns for a position without text, meets nothing.
bool Meet(const RECT& a, const RECT& b)
{
    return a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom && a.left < b.right &&
           b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr int kNorth = 1, kSouth = 2, kNorthEast = 5, kNorthWest = 6;
constexpr bool IsLeftSide(int pos)
{
    return pos == 4 || pos == 6 || pos == 8;
}
constexpr bool IsRightSide(int pos)
{
    return pos == 3 || pos == 5 || pos == 7;
}
int RowOf(int pos)
{
    for (int r = 0; r < 3; ++r)
        for (int p : kRows[r])
            if (p == pos)
                return r;
    return 1;
}
}  // namespace

RECT CTextAreaLayout::PlaceBlock(int nPosition, const RECT& box, int numX, int denomX, int numY, int denomY) const
{
    const CTypesetter* t = m_typesetters[size_t(nPosition)].get();
    if (!t)
        return RECT{};
    SIZE size{t->GetWidth(), t->GetHeight()};
    if (t->IsRotated())
        std::swap(size.cx, size.cy);
    size = MulDivSize(size, numX, denomX, numY, denomY);
    // A text scaled down to nothing in one direction still gets one unit there, so that Draw's
    // clip test does not drop it; one that is zero both ways stays empty.
    if (size.cx > 0 || size.cy > 0) {
        size.cx = std::max<LONG>(size.cx, 1);
        size.cy = std::max<LONG>(size.cy, 1);
    }
    RECT room = box;
    // The SIZE is a pair of edges, cx left and cy right. A band from 100 to 400 at half scale, in
    // a box starting at 50, gives a room from 100 to 250. Unless cx is below cy, the whole width
    // applies.
    if (const SIZE band = m_bands[size_t(nPosition)]; band.cx < band.cy) {
        room.left = box.left + MulDiv(band.cx, numX, std::max(1, denomX));
        room.right = box.left + MulDiv(band.cy, numX, std::max(1, denomX));
    }
    if (const SIZE span = m_spans[size_t(nPosition)]; span.cx < span.cy) {
        room.top = box.top + MulDiv(span.cx, numY, std::max(1, denomY));
        room.bottom = box.top + MulDiv(span.cy, numY, std::max(1, denomY));
    }
    return PositionRectInRect(size.cx, size.cy, room, 0, 0, nPosition);
}

// Works on the typesetters MeasureText has just made: it confines the middle row first, then
// refits the headings one by one, testing each by its actual placement. Sizes are read unrotated,
// so rotated texts must not come here.
BOOL CTextAreaLayout::KeepTextsApart(const CMapStringToString* pStyles, CDC* pDC, int width, int height,
                                     const CTextArea& area, UINT typesetFlags, const SIZE* room)
{
    auto rowHeight = [&](int r) {
        int h = 0;
        for (int pos : kRows[r])
            if (const CTypesetter* t = m_typesetters[size_t(pos)].get())
                h = std::max(h, int(t->GetHeight()));
        return h;
    };
    // The box the texts are placed in, as tall as they are when the box stretches.
    auto box = [&] { return RECT{0, 0, width, height >= 0 ? height : rowHeight(0) + rowHeight(1) + rowHeight(2)}; };
    // Whether the position's text reaches a text of another row.
    auto meetsOtherRow = [&](int at) {
        const RECT b = box();
        const RECT r = PlaceBlock(at, b);
        for (int pos = 0; pos < TEXT_AREA_POSITIONS; ++pos)
            if (m_typesetters[size_t(pos)] && RowOf(pos) != RowOf(at) && Meet(r, PlaceBlock(pos, b)))
                return true;
        return false;
    };
    BOOL changed = FALSE;

    // Each text is placed at its compass point of the whole box, so a text of the middle row can
    // reach one of the top or bottom row although the rows fit one above the other: the middle
    // row then keeps to the room between them.
    const int top = rowHeight(0), bottom = box().bottom - rowHeight(2);
    // In a box 300 high with a top row of 40 and a bottom row of 60, the middle row has 40 to 240
    // and can be confined if it is at most 200 high. A taller one keeps its place in the whole
    // box.
    if (top < bottom && bottom - top >= rowHeight(1)) {
        bool reaches = false;
        for (int pos : kRows[1])
            reaches = reaches || (m_typesetters[size_t(pos)] && meetsOtherRow(pos));
        if (reaches) {
            for (int pos : kRows[1])
                m_spans[size_t(pos)] = SIZE{top, bottom};
            changed = TRUE;
        }
    }

    // The headings are the texts of the top row and the south: north and south run over the
    // whole width. A heading that still reaches another text is centred in the room the side
    // texts it meets leave, when it is north or south and its words fit there, or else set
    // smaller, a tenth at a time.
    for (int heading : {kNorth, kNorthWest, kNorthEast, kSouth}) {
        // Headings are handled in turn, so a later one is tested against the new layouts of the
        // earlier ones.
        if (!m_typesetters[size_t(heading)])
            continue;
        const bool centred = heading == kNorth || heading == kSouth;
        const SIZE whole{0, 0};
        // The room the side texts the heading meets leave it; FALSE when it meets none.
        auto meets = [&](SIZE* pBand) {
            const RECT b = box();
            const RECT at = PlaceBlock(heading, b);
            bool met = false;
            // Side texts narrow the band from either end: with a width of 600, a west text ending
            // at 150 and an east text starting at 480 leave 150 to 480. A centre, north or south
            // text counts as met but does not narrow it.
            SIZE band{0, width};
            for (int pos = 0; pos < TEXT_AREA_POSITIONS; ++pos) {
                if (pos == heading || !m_typesetters[size_t(pos)])
                    continue;
                const RECT other = PlaceBlock(pos, b);
                if (!Meet(at, other))
                    continue;
                met = true;
                if (IsLeftSide(pos))
                    band.cx = std::max<LONG>(band.cx, other.right);
                else if (IsRightSide(pos))
                    band.cy = std::min<LONG>(band.cy, other.left);
            }
            if (pBand)
                *pBand = band;
            return met;
        };
        // TRUE when the heading's words fit the room it is set in.
        auto typeset = [&](int shrink, SIZE band) {
            const CString text = SetTextSmaller(area.m_texts[size_t(heading)], shrink);
            const int wrapWidth =
                band.cx < band.cy ? std::min<int>(room[heading].cx, band.cy - band.cx) : room[heading].cx;
            auto t = std::make_unique<CTypesetter>();
            t->Typeset(pStyles, pDC, std::max(0, wrapWidth), room[heading].cy, area.m_nSpacing, text,
                       area.m_styles[size_t(heading)], -1, -1, typesetFlags);
            t->AlignLines(area.m_justifications[size_t(heading)]);
            m_typesetters[size_t(heading)] = std::move(t);
            // PlaceBlock reads the band, so it has to be stored before meets is called again.
            // Passing whole clears a band left by a failed attempt.
            m_bands[size_t(heading)] = band;
            changed = TRUE;
            return m_typesetters[size_t(heading)]->GetWidth() <= wrapWidth;
        };
        SIZE band{};
        if (!meets(&band))
            continue;
        bool clear = false;
        // At shrink 0 the heading already stands at full size, so only the band is tried. Each
        // later step sets it smaller in its full room, finds again what it meets, and then tries
        // the band that leaves.
        for (int shrink = 0; shrink <= TYPESET_SHRINK_MOST && !clear; shrink += TYPESET_SHRINK_STEP) {
            if (shrink > 0) {
                typeset(shrink, whole);
                clear = !meets(&band);
            }
            // Only a side text narrows the band, so without one there is nothing to try. The last
            // test passes null so that the band in use is not overwritten.
            if (!clear && centred && (band.cx > 0 || band.cy < width))
                clear = band.cx < band.cy && typeset(shrink, band) && !meets(nullptr);
        }
        // Nothing cleared the heading, so it ends at the smallest size in its whole room, not in
        // the last band tried.
        if (!clear)
            typeset(TYPESET_SHRINK_MOST, whole);
    }
    return changed;
}

int CTextAreaLayout::DropTrailingSpace(int nPosition)
{
    if (nPosition < 0 || nPosition >= TEXT_AREA_POSITIONS)
        return -1;
    CTypesetter* t = m_typesetters[size_t(nPosition)].get();
    if (!t || t->IsRotated() || t->GetLines().empty())
        return -1;
    // PlaceBlock reads the typesetter's height, so a text placed by its middle or bottom moves in
    // the box when it is shortened here.
    t->ClampToSize(t->GetWidth(), int(t->GetLines().back().m_rect.bottom));
    return t->GetHeight();
}

void CTextAreaLayout::Draw(CDC* pDC, const RECT& box, const RECT& clip, UINT drawFlags, int numX, int denomX, int numY,
                           int denomY)
{
    for (int pos = 0; pos < TEXT_AREA_POSITIONS; ++pos) {
        CTypesetter* t = m_typesetters[size_t(pos)].get();
        if (!t)
            continue;
        const RECT placed = PlaceBlock(pos, box, numX, denomX, numY, denomY);
        RECT meet;
        if (IntersectRect(&meet, &placed, &clip))
            t->Draw(pDC, placed, clip, nullptr, drawFlags);
    }
}

int CTextAreaLayout::RealizePalette(CWnd* pWnd, BOOL bForeground) const
{
    int total = -1;
    for (const auto& t : m_typesetters) {
        if (!t)
            continue;
        // After the first text that reports a change, the others are realised as background, so
        // that they do not compete with it for the palette. The result is the sum of the changes,
        // or -1 when no text reports one.
        const int changed = t->RealizePalette(pWnd, bForeground);
        if (changed > 0) {
            total = std::max(total, 0) + changed;
            bForeground = FALSE;
        }
    }
    return total;
}

void CTextAreaLayout::CopyLayoutFrom(const CTextAreaLayout& other)
{
    // Bands and spans have to come along with the typesetters: without them PlaceBlock would put
    // refitted headings and a confined middle row back in the whole box.
    m_bands = other.m_bands;
    m_spans = other.m_spans;
    for (int pos = 0; pos < TEXT_AREA_POSITIONS; ++pos) {
        m_typesetters[size_t(pos)].reset();
        if (const CTypesetter* t = other.m_typesetters[size_t(pos)].get()) {
            m_typesetters[size_t(pos)] = std::make_unique<CTypesetter>();
            m_typesetters[size_t(pos)]->CopyFrom(*t);
        }
    }
}
