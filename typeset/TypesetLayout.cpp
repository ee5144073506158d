// Laying the scanned characters out in lines: fonts realised once per device context, words
// fitted to the width, inline objects sized, and lines kept off page breaks.
#include "platform/gdi/DrawHelpers.h"

#include "typeset/TypesetState.h"

#include <algorithm>
#include <climits>

// ---- Fonts ----------------------------------------------------------------------------------

CTypesetterCacheInfo& CTypesetterCacheInfo::Of(CDC* pDC)
{
    if (auto* p = dynamic_cast<CTypesetterCacheInfo*>(pDC->GetAttachment()))
        return *p;
    auto cache = std::make_unique<CTypesetterCacheInfo>();
    CTypesetterCacheInfo* p = cache.get();
    pDC->SetAttachment(std::move(cache));
    return *p;
}

// Returns the index of a style string's font in this run. The index is shared by m_fonts,
// m_styles, m_metrics and m_logFonts, so these must grow together. A font is made and measured
// only when neither the run nor the context's cache has it.
int CTypesetter::CLayoutState::RealizeFont(const CString& styleString)
{
    const std::string key(styleString.GetString());
    auto it = m_fontIndex.find(key);
    if (it != m_fontIndex.end())
        return it->second;

    CTextStyle style;
    // A string that does not read is still remembered under its own text, so its next use finds
    // the fallback font without parsing again.
    if (!style.LoadFromString(styleString))
        style.LoadFromString(TEXT_STYLE_FALLBACK);
    // A context keeps its fonts by style string and resolution: the same context object may
    // be given another resolution between runs.
    CTypesetterCacheInfo& cache = CTypesetterCacheInfo::Of(m_pDC);
    std::string cacheKey = key;
    cacheKey += '@';
    cacheKey += std::to_string(m_ts.m_nPPIY);
    // The slot is a reference into the cache and is filled only after the entry is complete.
    // m_fonts keeps plain pointers to entries, so entries must stay in the cache for as long as
    // the run uses them.
    auto& slot = cache.m_entries[cacheKey];
    if (!slot) {
        auto entry = std::make_unique<CTypesetterCacheInfo::Entry>();
        style.CreateFont(m_pDC, entry->m_lf, entry->m_font, nullptr);
        CFont* old = m_pDC->SelectObject(&entry->m_font);
        if (!m_pDC->GetTextMetrics(&entry->m_tm))
            entry->m_tm = TEXTMETRIC{};
        ABC table[CFaceABCWidths::LAST - CFaceABCWidths::FIRST + 1];
        // GDI gives ABC widths for TrueType fonts only. For others the plain advance becomes the B
        // part with no overhang, or 10 pixels when that cannot be read either.
        if (m_pDC->GetCharABCWidths(CFaceABCWidths::FIRST, CFaceABCWidths::LAST, table)) {
            std::copy(std::begin(table), std::end(table), entry->m_abc.m_table);
        } else {
            int widths[CFaceABCWidths::LAST - CFaceABCWidths::FIRST + 1];
            const bool ok = m_pDC->GetCharWidth(CFaceABCWidths::FIRST, CFaceABCWidths::LAST, widths) != FALSE;
            for (size_t k = 0; k < std::size(widths); ++k)
                entry->m_abc.m_table[k] = ABC{0, UINT(ok ? std::max(0, widths[k]) : 10), 0};
        }
        if (old)
            m_pDC->SelectObject(old);
        // The context's font is what the next selection must compare with.
        m_nSelectedFont = -1;
        slot = std::move(entry);
    }
    const int index = int(m_fonts.size());
    m_fonts.push_back(slot.get());
    m_ts.m_styles.push_back(style);
    m_ts.m_metrics.push_back(slot->m_tm);
    m_ts.m_logFonts.push_back(slot->m_lf);
    m_fontIndex.emplace(key, index);
    return index;
}

// Selects lazily and remembers the font that was there before the first selection, which
// RestoreFont puts back. A negative index is ignored.
void CTypesetter::CLayoutState::SelectFont(int nFont)
{
    if (nFont == m_nSelectedFont || nFont < 0)
        return;
    CFont* old = m_pDC->SelectObject(&m_fonts[size_t(nFont)]->m_font);
    if (!m_bPrevSaved) {
        m_pPrevFont = old;
        m_bPrevSaved = true;
    }
    m_nSelectedFont = nFont;
}

void CTypesetter::CLayoutState::RestoreFont()
{
    if (m_bPrevSaved && m_pPrevFont)
        m_pDC->SelectObject(m_pPrevFont);
    m_bPrevSaved = false;
    m_pPrevFont = nullptr;
    m_nSelectedFont = -1;
}

// Characters outside the table's range are measured once and kept in the cache entry, so later
// runs on the same context find them too. Only such a first measurement needs the font selected.
ABC CTypesetter::CLayoutState::CharABC(int nFont, char32_t c)
{
    CTypesetterCacheInfo::Entry& e = *m_fonts[size_t(nFont)];
    if (c >= CFaceABCWidths::FIRST && c <= CFaceABCWidths::LAST)
        return e.m_abc.m_table[c - CFaceABCWidths::FIRST];
    auto it = e.m_abc.m_extra.find(c);
    if (it != e.m_abc.m_extra.end())
        return it->second;
    SelectFont(nFont);
    ABC abc{0, 10, 0};
    if (!m_pDC->GetCharABCWidths(UINT(c), UINT(c), &abc)) {
        int w = 10;
        abc = m_pDC->GetCharWidth(UINT(c), UINT(c), &w) ? ABC{0, UINT(std::max(0, w)), 0} : ABC{0, 10, 0};
    }
    e.m_abc.m_extra.emplace(c, abc);
    return abc;
}

// ---- Lines ----------------------------------------------------------------------------------

namespace {

// The object pointer is null for an ordinary character; the object itself belongs to the
// typesetter's m_objects.
struct SChar {
    char32_t ch;
    int font;
    CTypesetSpecialObject* obj;
};

// The line being filled: its characters with running measures, so that a word is fitted
// without measuring the line again.
struct SLineBuilder {
    int top = 0;
    int textStart = 0;
    std::vector<SChar> chars;
    int pen = 0;                 // from the text start
    int minInk = 0, maxInk = 0;  // ink extent relative to the text start
    int ascent = 0, descent = 0;

    // Holds what AddChar changes in the line. The top and text start are left out because adding
    // characters does not move them.
    struct Checkpoint {
        size_t count;
        int pen, minInk, maxInk, ascent, descent;
    };
    Checkpoint Save() const { return {chars.size(), pen, minInk, maxInk, ascent, descent}; }
    void Restore(const Checkpoint& c)
    {
        chars.resize(c.count);
        pen = c.pen;
        minInk = c.minInk;
        maxInk = c.maxInk;
        ascent = c.ascent;
        descent = c.descent;
    }
    int Width() const { return textStart + pen; }
    // A left margin absorbs ink that starts before the text: with minInk -3 the overhang is 3 at
    // text start 0, but 0 at text start 10.
    int LeftOverhang() const { return std::max(0, -(textStart + minInk)); }
    int RightOverhang() const { return std::max(0, maxInk - pen); }
    int Height() const { return ascent + descent; }
};

// Maps a scanned character to the one shown: "_" is a hard space, while codes 1 and 2 stand for a
// literal "_" and ",". Measuring and drawing must both use the result or the widths would not
// match. White space is tested on the unmapped character, which keeps hard spaces from breaking a
// line.
char32_t DrawnChar(char32_t c)
{
    if (c == '_')
        return ' ';
    if (c == 1)
        return '_';
    if (c == 2)
        return ',';
    return c;
}

}  // namespace

namespace {

// Lays one paragraph at a time. The references point to Typeset's running totals, so position,
// page countdown and widest extents carry over from paragraph to paragraph.
class CParagraphLayout {
public:
    CParagraphLayout(CTypesetter::CLayoutState& st, std::vector<CTypesetLine>& lines, int maxWidth, UINT flags,
                     bool countdownActive, int& countdown, int pitch, int& pos, int& widest, int& maxLeft,
                     int& maxRight)
        : m_st(st), m_lines(lines), m_maxWidth(maxWidth), m_flags(flags), m_countdownActive(countdownActive),
          m_countdown(countdown), m_pitch(pitch), m_pos(pos), m_widest(widest), m_maxLeft(maxLeft), m_maxRight(maxRight)
    {}

    // Uses up height on the current page and moves on to further pages as needed, so the countdown
    // is above 0 afterwards. With 30 left, a pitch of 100 and an amount of 250, it goes from -220
    // to 80. The pitch must be positive or the loop would not end; Typeset sees to that.
    void Take(int amount)
    {
        if (!m_countdownActive)
            return;
        m_countdown -= amount;
        while (m_countdown <= 0)
            m_countdown += m_pitch;
    }

    void Lay(size_t from, size_t to, int spacingPx, int remaining);

private:
    int AverageWidth(int font) { return m_st.Metrics(font).tmAveCharWidth; }
    void AddChar(SLineBuilder& line, const SChar& c, int remainingHeight, int usedHeight);
    void FinishAndPlace(SLineBuilder& line);

    CTypesetter::CLayoutState& m_st;
    std::vector<CTypesetLine>& m_lines;
    int m_maxWidth;
    UINT m_flags;
    bool m_countdownActive;
    int& m_countdown;
    int m_pitch;
    int& m_pos;
    int& m_widest;
    int& m_maxLeft;
    int& m_maxRight;
};

// Appends one character or object and updates the line's measures. Objects get their size here,
// since it can depend on the position reached. A negative remainingHeight means there is no height
// limit.
void CParagraphLayout::AddChar(SLineBuilder& line, const SChar& c, int remainingHeight, int usedHeight)
{
    const TEXTMETRIC& tm = m_st.Metrics(c.font);
    if (!c.obj) {
        const ABC abc = m_st.CharABC(c.font, DrawnChar(c.ch));
        const int inkStart = line.pen + abc.abcA;
        const int inkEnd = inkStart + int(abc.abcB);
        // A glyph without a black part leaves the ink extent alone and only moves the pen.
        if (abc.abcB > 0) {
            line.minInk = std::min(line.minInk, inkStart);
            line.maxInk = std::max(line.maxInk, inkEnd);
        }
        line.pen += abc.abcA + int(abc.abcB) + abc.abcC;
        line.maxInk = std::max(line.maxInk, line.pen);
        line.ascent = std::max<int>(line.ascent, tm.tmAscent);
        line.descent = std::max<int>(line.descent, tm.tmDescent);
        line.chars.push_back(c);
        return;
    }
    CTypesetSpecialObject* obj = c.obj;
    const int right = line.Width();
    if (dynamic_cast<CTypesetTabStop*>(obj)) {
        const int avg = std::max<int>(1, tm.tmAveCharWidth);
        if (!m_st.m_tabStops.empty()) {
            obj->m_nWidth = 1;
            // The first listed stop beyond the current position wins; past all stops the tab is
            // one pixel wide.
            for (int stop : m_st.m_tabStops)
                if (avg * stop > right) {
                    obj->m_nWidth = avg * stop - right;
                    break;
                }
        } else {
            // Without explicit stops, they repeat at a fixed distance. With an average width of 6
            // and a tab size of 8 they are 48 apart: from 50 the tab is 46 wide, and from exactly
            // 48 it is a full 48.
            const int m = std::max(1, avg * m_st.m_nTabSize);
            obj->m_nWidth = (right / m + 1) * m - right;
        }
        obj->m_nHeight = 0;
    } else if (auto* symbol = dynamic_cast<CTypesetSymbol*>(obj)) {
        obj->m_nHeight = tm.tmAscent;
        // Each symbol takes a square as high as the font's ascent, so a count of 3 at ascent 12
        // gives 36 x 12.
        obj->m_nWidth = tm.tmAscent * std::max(1, symbol->m_nCount);
    } else if (auto* picture = dynamic_cast<CTypesetPicture*>(obj)) {
        // A negative side is one still to be worked out. The result is stored in the object, so a
        // picture moved to the next line keeps the size found on the first attempt.
        if (picture->m_nWidth < 0 || picture->m_nHeight < 0) {
            const int remW = std::max(0, m_maxWidth - right);
            // Without a height limit the free width also serves as the height, which makes the box
            // square.
            const int remH = remainingHeight < 0 ? remW : std::max(0, remainingHeight - usedHeight);
            const CImage* image = picture->m_picture.GetImage();
            if (!image) {
                if (picture->m_nWidth < 0)
                    picture->m_nWidth = remW;
                if (picture->m_nHeight < 0)
                    picture->m_nHeight = remainingHeight < 0 ? picture->m_nWidth : remH;
            } else {
                // These are not pixel sizes: the conversion from millimetres to inches is left out
                // because only the ratio of w to h is used. A 40 x 20 mm image with a given height
                // of 50 becomes 100 wide at equal resolutions.
                const double w = image->GetWidthMM() * m_st.m_ts.GetPPIX();
                const double h = image->GetHeightMM() * m_st.m_ts.GetPPIY();
                if (picture->m_nWidth < 0 && picture->m_nHeight < 0) {
                    const SIZE fit = FitSizeToBox(m_st.m_pDC, remW, remH, image->GetWidthMM(), image->GetHeightMM());
                    picture->m_nWidth = fit.cx;
                    picture->m_nHeight = fit.cy;
                } else if (picture->m_nWidth < 0) {
                    // One side given: the other follows from it, so that the picture keeps its
                    // shape whatever room is left on the line.
                    picture->m_nWidth = h > 0 ? int(w * picture->m_nHeight / h) : remW;
                } else {
                    picture->m_nHeight = w > 0 ? int(h * picture->m_nWidth / w) : remH;
                }
            }
        }
    }
    line.pen += obj->m_nWidth;
    line.maxInk = std::max(line.maxInk, line.pen);
    // Objects stand on the baseline, so they raise the ascent and leave the descent alone.
    line.ascent = std::max(line.ascent, obj->m_nHeight);
    line.chars.push_back(c);
}

// Turns the filled line into segments, one per object and one per run of characters in the same
// font, then places it below what has been laid out. Its height comes from the segments, and m_pos
// moves to its bottom, where the next line starts.
void CParagraphLayout::FinishAndPlace(SLineBuilder& b)
{
    // Trailing white space takes no room; a hard space ("_") is not white space and stays.
    while (!b.chars.empty() && !b.chars.back().obj && IsTypesetWhiteSpace(b.chars.back().ch))
        b.chars.pop_back();
    CTypesetLine line;
    line.m_nTextStart = b.textStart;
    int x = b.textStart;
    int leftOH = 0, rightOH = 0;
    size_t k = 0;
    while (k < b.chars.size()) {
        CTypesetLineSeg seg;
        const SChar& c = b.chars[k];
        seg.m_nFont = c.font;
        if (c.obj) {
            seg.m_pObject = c.obj;
            // As one character: from a literal, GCC 12 with the sanitizers warns of a copy that overlaps.
            seg.m_text.assign(1, U'!');
            seg.m_nWidth = c.obj->m_nWidth;
            seg.m_nAscent = c.obj->m_nHeight;
            ++k;
        } else {
            const TEXTMETRIC& tm = m_st.Metrics(c.font);
            seg.m_nAscent = tm.tmAscent;
            seg.m_nDescent = tm.tmDescent;
            int pen = 0, minInk = 0, maxInk = 0;
            while (k < b.chars.size() && !b.chars[k].obj && b.chars[k].font == c.font) {
                const char32_t d = DrawnChar(b.chars[k].ch);
                const ABC abc = m_st.CharABC(c.font, d);
                if (abc.abcB > 0) {
                    minInk = std::min(minInk, pen + abc.abcA);
                    maxInk = std::max(maxInk, pen + abc.abcA + int(abc.abcB));
                }
                pen += abc.abcA + int(abc.abcB) + abc.abcC;
                seg.m_text.push_back(d);
                ++k;
            }
            seg.m_nWidth = pen;
            seg.m_nLeftOverhang = std::max(0, -minInk);
            seg.m_nRightOverhang = std::max(0, maxInk - pen);
            // Only ink that passes the line's left edge counts; an overhang inside the line falls
            // over the preceding segment or the margin.
            leftOH = std::max(leftOH, seg.m_nLeftOverhang - (x - 0));
            rightOH = std::max(rightOH, seg.m_nRightOverhang);
        }
        line.m_nMaxAscent = std::max(line.m_nMaxAscent, seg.m_nAscent);
        line.m_nMaxDescent = std::max(line.m_nMaxDescent, seg.m_nDescent);
        x += seg.m_nWidth;
        line.m_segs.push_back(std::move(seg));
    }
    // A segment's right overhang counts only beyond the line's end.
    int after = 0;
    rightOH = 0;
    for (auto it = line.m_segs.rbegin(); it != line.m_segs.rend(); ++it) {
        // The segments that follow use up the overhang: ink 8 past a segment's end counts as 3
        // when 5 pixels of text come after it.
        rightOH = std::max(rightOH, it->m_nRightOverhang - after);
        after += it->m_nWidth;
    }
    line.m_nLeftOverhang = leftOH;
    line.m_nRightOverhang = rightOH;
    const int height = line.m_nMaxAscent + line.m_nMaxDescent;
    int top = b.top;
    if (m_countdownActive) {
        // A line that does not fit moves down whole to the next page. With 15 left, height 20 and
        // pitch 100, its top moves down by 15 and 80 remain after it. On a fresh page even a line
        // that is too high stays where it is, as moving it would gain no room.
        if (height > m_countdown && m_countdown != m_pitch) {
            top += m_countdown;  // starts the next page
            m_countdown = m_pitch;
        }
        Take(height);
    }
    line.m_rect = RECT{0, top, x, top + height};
    m_pos = line.m_rect.bottom;
    m_maxLeft = std::max(m_maxLeft, leftOH);
    m_maxRight = std::max(m_maxRight, rightOH);
    m_widest = std::max(m_widest, x);
    m_lines.push_back(std::move(line));
}

// Fills lines word by word from a paragraph that must not be empty, since the first character's
// font sets the margin. The height limit counts from the paragraph's start, spacing included.
void CParagraphLayout::Lay(size_t from, size_t to, int spacingPx, int remaining)
{
    const std::u32string& out = m_st.m_out;
    const int paraStart = m_pos;
    SLineBuilder line;
    line.top = m_pos + spacingPx;
    Take(spacingPx);
    // The margin is counted in average character widths, so its size in pixels depends on the font
    // that starts the line.
    auto marginOf = [&](int font) { return std::max(0, m_st.m_nLeftMargin) * AverageWidth(font); };
    line.textStart = marginOf(m_st.m_outFont[from]);
    size_t i = from;
    while (i < to) {
        // The next word: an object alone, else a run of white space or of other characters.
        size_t end = i + 1;
        if (!m_st.m_outObject[i]) {
            const bool space = IsTypesetWhiteSpace(out[i]);
            while (end < to && !m_st.m_outObject[end] && IsTypesetWhiteSpace(out[end]) == space)
                ++end;
        }
        // A margin change adds nothing to the line. The current line's text start is already set,
        // so the new margin applies from the next line on and lasts into later paragraphs.
        if (auto* margin = dynamic_cast<CTypesetLeftMargin*>(m_st.m_outObject[i])) {
            m_st.m_nLeftMargin = margin->m_nMargin;
            i = end;
            continue;
        }
        const bool first = line.chars.empty();
        const bool startsWithSpace = !m_st.m_outObject[i] && IsTypesetWhiteSpace(out[i]);
        // The word is tried on the current line first. If it does not fit, it is taken off, the
        // line is placed, and the second attempt puts the word on a new line whatever its width.
        // An overlong word thus gets its own line and is never split.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const SLineBuilder::Checkpoint cp = line.Save();
            const int used = line.top - paraStart;
            for (size_t k = i; k < end; ++k)
                AddChar(line, SChar{out[k], m_st.m_outFont[k], m_st.m_outObject[k]}, remaining, used);
            // White space never starts a new line by itself: it may run past the width, because
            // FinishAndPlace drops it when it ends the line.
            bool fits = attempt == 1 || first || line.chars.size() == (end - i) || startsWithSpace ||
                        line.Width() + line.LeftOverhang() + line.RightOverhang() <= m_maxWidth;
            if (!fits && (m_flags & TYPESET_ABSORB)) {
                // No room for another line below: this one takes the word.
                const int h = line.Height();
                fits = remaining < 0 || remaining - used - h < h;
            }
            if (fits)
                break;
            line.Restore(cp);
            FinishAndPlace(line);
            line = SLineBuilder();
            line.top = m_pos;
            line.textStart = marginOf(m_st.m_outFont[i]);
        }
        i = end;
    }
    FinishAndPlace(line);
}

}  // namespace

// ---- The run ----------------------------------------------------------------------------------

CTypesetter::CTypesetter() = default;

CTypesetter::~CTypesetter() = default;

// Lines refer to objects by plain pointers, so the two are cleared together. The resolution is
// left as it was.
void CTypesetter::ResetLayout()
{
    m_lines.clear();
    m_objects.clear();
    m_styles.clear();
    m_metrics.clear();
    m_logFonts.clear();
    m_nWidth = m_nHeight = m_nLeftOverhang = m_nRightOverhang = 0;
    m_bRotated = FALSE;
}

// Scans the text into characters with fonts and objects, then lays it out paragraph by paragraph.
// The old layout is dropped first, so a null context or an empty text leaves an empty one of size
// 0.
void CTypesetter::Typeset(const CMapStringToString* pStyles, CDC* pDC, int maxWidth, int maxHeight, int spacing,
                          const CString& text, const CString& initialStyle, int firstBreak, int breakPitch, UINT flags)
{
    ResetLayout();
    if (!pDC)
        return;
    m_nPPIX = std::max(1, GetLayoutPPIX(pDC));
    m_nPPIY = std::max(1, GetLayoutPPIY(pDC));
    if (text.IsEmpty())
        return;

    CLayoutState st(*this, pDC, pStyles);
    if (!st.ApplyStyle(initialStyle))
        st.ApplyStyle("Default");
    if (st.m_nNormalFont < 0)
        st.RealizeFace();
    // Stored spacings are not limited; beyond 10000 points they only make room.
    st.Scan(text, std::clamp(spacing, 0, 10000), flags);

    // Lines are laid out as if horizontal, with the two limits exchanged; Draw turns the result.
    // The divided INT_MAX leaves headroom for sums with the width.
    if (flags & TYPESET_ROTATED) {
        m_bRotated = TRUE;
        std::swap(maxWidth, maxHeight);
        if (maxWidth < 0)
            maxWidth = INT_MAX / 4;  // a rotated text without a height limit has no width limit
    }
    maxWidth = std::max(0, maxWidth);

    // The page countdown: the room left on the current page, refilled by the pitch.
    if (!(firstBreak == -1 || firstBreak > 0))
        firstBreak = 0;
    if (!(firstBreak == -1 && breakPitch == -1))
        breakPitch = std::max(1, breakPitch);
    const bool countdownActive = firstBreak != -1;
    int countdown = firstBreak == 0 ? breakPitch : firstBreak;

    int pos = 0, widest = 0, maxLeft = 0, maxRight = 0;
    CParagraphLayout layout(st, m_lines, maxWidth, flags, countdownActive, countdown, breakPitch, pos, widest, maxLeft,
                            maxRight);
    const std::u32string& out = st.m_out;
    const size_t n = out.size();
    size_t start = 0;
    int paraSpacing = 0;
    int breakFont = -1;  // the font of the line feed before the paragraph
    while (true) {
        size_t end = out.find('\n', start);
        if (end == std::u32string::npos)
            end = n;
        // Points become pixels at 72 to the inch: a spacing of 6 at 96 pixels per inch is 8. The
        // first paragraph has none, as the value comes from the line feed before it.
        const int spacingPx = paraSpacing * m_nPPIY / 72;
        // An empty paragraph only moves the position down by its font's height and adds no line to
        // m_lines. A line feed at the end of the text therefore still adds height.
        if (end == start) {
            int font = breakFont >= 0 ? breakFont : (end < n ? st.m_outFont[end] : st.m_nNormalFont);
            const int advance = spacingPx + GetMetrics(font).tmHeight;
            pos += advance;
            layout.Take(advance);
        } else {
            const int remaining = maxHeight < 0 ? -1 : std::max(0, maxHeight - pos);
            layout.Lay(start, end, spacingPx, remaining);
        }
        if (end >= n)
            break;
        paraSpacing = st.m_outSpacing[end];
        breakFont = st.m_outFont[end];
        start = end + 1;
    }
    m_nLeftOverhang = maxLeft;
    m_nRightOverhang = maxRight;
    m_nWidth = widest + maxLeft + maxRight;
    m_nHeight = pos;
}

// Puts a height command in front of the text, such as "{h-10%}" for 10; zero or less returns the
// text unchanged.
CString SetTextSmaller(const CString& text, int percent)
{
    if (percent <= 0)
        return text;
    CString smaller;
    smaller.Format("{h-%d%%}", percent);
    return smaller + text;
}

// Lays the text out again with growing shrink percentages until width and height both fit. On
// FALSE the typesetter holds the last and smallest attempt.
BOOL TypesetToFit(CTypesetter& ts, const CMapStringToString* pStyles, CDC* pDC, int width, int height,
                  const CString& text, const CString& initialStyle, int alignment)
{
    width = std::max(0, width);
    height = std::max(0, height);
    for (int shrink = 0; shrink <= TYPESET_SHRINK_MOST; shrink += TYPESET_SHRINK_STEP) {
        ts.Typeset(pStyles, pDC, width, height, 0, SetTextSmaller(text, shrink), initialStyle);
        ts.AlignLines(alignment);
        if (ts.GetWidth() <= width && ts.GetHeight() <= height)
            return TRUE;
    }
    return FALSE;
}

// Measures the line rectangles only, without overhangs, and gives 0 when there are no lines.
int CTypesetter::GetMaxLineWidth() const
{
    int widest = 0;
    for (const CTypesetLine& line : m_lines)
        widest = std::max<int>(widest, line.m_rect.right - line.m_rect.left);
    return widest;
}

// Mode 1 centres, 2 aligns right and others align left: with a widest line of 100, one of 60
// starts at 20, 40 or 0. Each start is worked out from the widths alone, so aligning again with
// another mode is fine.
void CTypesetter::AlignLines(int mode, BOOL bNoNegative)
{
    const int widest = GetMaxLineWidth();
    for (CTypesetLine& line : m_lines) {
        const int w = line.m_rect.right - line.m_rect.left;
        int left = 0;
        if (mode == 1)
            left = (widest - w) / 2;
        else if (mode == 2)
            left = widest - w;
        if (bNoNegative)
            left = std::max(0, left);
        line.m_rect.left = left;
        line.m_rect.right = left + w;
    }
}

// Cuts the size and the line rectangles but not the segments. A line wholly outside ends up with
// an empty rectangle, which Draw skips.
void CTypesetter::ClampToSize(int cx, int cy)
{
    if (m_bRotated)
        std::swap(cx, cy);
    cx = std::max(0, cx);
    cy = std::max(0, cy);
    m_nWidth = std::min(m_nWidth, cx);
    m_nHeight = std::min(m_nHeight, cy);
    for (CTypesetLine& line : m_lines) {
        line.m_rect.left = std::min<LONG>(line.m_rect.left, cx);
        line.m_rect.right = std::min<LONG>(line.m_rect.right, cx);
        line.m_rect.top = std::min<LONG>(line.m_rect.top, cy);
        line.m_rect.bottom = std::min<LONG>(line.m_rect.bottom, cy);
    }
}

// Adds up the changes reported by the inline objects, or returns -1 when none reports a positive
// number.
int CTypesetter::RealizePalette(CWnd* pWnd, BOOL bForeground) const
{
    int total = -1;
    for (const CTypesetLine& line : m_lines)
        for (const CTypesetLineSeg& seg : line.m_segs) {
            if (!seg.m_pObject)
                continue;
            const int changed = seg.m_pObject->RealizePalette(pWnd, bForeground);
            if (changed > 0) {
                total = std::max(total, 0) + changed;
                bForeground = FALSE;  // the first picture that changes colours has the foreground
            }
        }
    return total;
}

// Makes a deep copy whose inline objects are its own. Copying onto itself must return early,
// because the reset would destroy the source.
void CTypesetter::CopyFrom(const CTypesetter& other)
{
    if (&other == this)
        return;
    ResetLayout();
    // Pairs each source object with its clone, so that the copied segments, which still point to
    // the source's objects, can be redirected. Otherwise they would dangle once the source is
    // reset or destroyed.
    std::vector<std::pair<const CTypesetSpecialObject*, CTypesetSpecialObject*>> map;
    for (const auto& obj : other.m_objects) {
        std::unique_ptr<CTypesetSpecialObject> copy(static_cast<CTypesetSpecialObject*>(obj->Clone()));
        map.emplace_back(obj.get(), copy.get());
        m_objects.push_back(std::move(copy));
    }
    m_lines = other.m_lines;
    for (CTypesetLine& line : m_lines)
        for (CTypesetLineSeg& seg : line.m_segs)
            if (seg.m_pObject)
                for (const auto& [from, to] : map)
                    if (from == seg.m_pObject) {
                        seg.m_pObject = to;
                        break;
                    }
    m_styles = other.m_styles;
    m_metrics = other.m_metrics;
    m_logFonts = other.m_logFonts;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nLeftOverhang = other.m_nLeftOverhang;
    m_nRightOverhang = other.m_nRightOverhang;
    m_nPPIX = other.m_nPPIX;
    m_nPPIY = other.m_nPPIY;
    m_bRotated = other.m_bRotated;
}
