// Drawing a layout stretched onto a target rectangle of any context, sideways when it was
// laid out so, with ellipses, and optionally recording the glyph outlines as paths.
#include "platform/gdi/DrawHelpers.h"

#include "typeset/TypesetState.h"

#include <algorithm>
#include <string>

namespace {

// Characters are counted in code points, not bytes. A count beyond the text's end takes the whole
// text.
std::string Utf8Of(const std::u32string& text, size_t count)
{
    std::string out;
    char bytes[4];
    for (size_t i = 0; i < count && i < text.size(); ++i)
        out.append(bytes, size_t(Utf8Encode(text[i], bytes)));
    return out;
}

// An empty rectangle meets nothing, because IntersectRect answers FALSE for it. Draw therefore has
// to treat text segments of zero width separately.
bool Meets(const RECT& a, const RECT& b)
{
    RECT r;
    return IntersectRect(&r, &a, &b) != FALSE;
}

// Everything one Draw call changes on the context, put back at its end.
class CDrawRun {
public:
    CDrawRun(const CTypesetter& ts, CDC* pDC, CPathBracketList* pPaths) : m_ts(ts), m_pDC(pDC), m_pPaths(pPaths) {}
    // The path is ended first, while its bracket is still the last in the list. The original font
    // is selected back before the member m_pFont is destroyed, so no selected font is deleted.
    ~CDrawRun()
    {
        ClosePath();
        if (m_bFontSaved && m_pPrevFont)
            m_pDC->SelectObject(m_pPrevFont);
        if (m_bBkSaved)
            m_pDC->SetBkMode(m_nPrevBkMode);
        if (m_bColourSaved)
            m_pDC->SetTextColor(m_prevColour);
    }

    // May be called for every line: only the first call saves the background mode and text colour,
    // so the values put back are those from before the run.
    void BeginDrawing()
    {
        if (m_bBkSaved)
            return;
        m_nPrevBkMode = m_pDC->SetBkMode(TRANSPARENT);
        m_bBkSaved = true;
        m_prevColour = m_pDC->GetTextColor();
        m_bColourSaved = true;
    }

    // The segment's font at the target's scale (and sideways for a rotated layout).
    void SelectScaledFont(int nFont, int tw, int th)
    {
        // Neighbouring segments often share a font, so nothing is made again while the index stays
        // the same. This relies on tw and th being constant during one run.
        if (nFont == m_nSelected)
            return;
        LOGFONT lf = m_ts.GetLogFont(nFont);
        const int layoutW = std::max(1, m_ts.GetWidth());
        const int layoutH = std::max(1, m_ts.GetHeight());
        lf.lfHeight = MulDiv(lf.lfHeight, th, layoutH);
        // A height of 0 would ask GDI for its default size, so text scaled to nothing gets a
        // height of one pixel instead.
        if (lf.lfHeight == 0)
            lf.lfHeight = -1;
        // Unequal scales stretch the glyphs; equal ones keep the face's own widths.
        const long long lhs = (long long)tw * layoutH, rhs = (long long)th * layoutW;
        // Cross-multiplying compares tw/layoutW with th/layoutH without dividing, with a tolerance
        // of one percent. For a 200 x 100 layout on 404 x 200, the products are 40400 and 40000, a
        // difference of exactly 1%, and lfWidth stays as it was. On 405 x 200 the difference is
        // larger and the average width is set.
        if (std::llabs(lhs - rhs) * 100 > std::max<long long>(1, rhs))
            lf.lfWidth = std::max(1, MulDiv(m_ts.GetMetrics(nFont).tmAveCharWidth, tw, layoutW));
        // GDI counts these angles in tenths of a degree, so 900 turns the text a quarter turn and
        // it runs upwards.
        if (m_ts.IsRotated())
            lf.lfEscapement = lf.lfOrientation = 900;
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&lf))
            font->CreateStockObject(SYSTEM_FONT);
        CFont* old = m_pDC->SelectObject(font.get());
        // Only the first selection returns the caller's font. Later ones return this run's own
        // scaled fonts, which must not become the font to restore.
        if (!m_bFontSaved) {
            m_pPrevFont = old;
            m_bFontSaved = true;
        }
        m_pFont = std::move(font);  // the old scaled font is no longer selected
        m_nSelected = nFont;
        if (!m_pDC->GetTextMetrics(&m_tm))
            m_tm = TEXTMETRIC{};
    }

    // Does nothing without a list, or while a path is already open, so successive segments of one
    // colour share a bracket. Between BeginPath and EndPath, GDI collects the text's outlines
    // instead of painting them.
    void OpenPath(COLORREF colour)
    {
        if (!m_pPaths || m_bPathOpen)
            return;
        m_pPaths->push_back(std::make_unique<CPathBracket>(colour));
        m_pDC->BeginPath();
        m_bPathOpen = true;
        m_pathColour = colour;
    }

    // Ends the path and moves its points into the bracket that OpenPath added. That bracket must
    // still be the last in the list, so this has to run before anything else appends to it. An
    // empty or failed path leaves a bracket without points.
    void ClosePath()
    {
        if (!m_bPathOpen)
            return;
        m_bPathOpen = false;
        m_pDC->EndPath();
        CPathBracket& bracket = *m_pPaths->back();
        // With a size of 0, GetPath only reports how many points there are; the second call
        // fetches them into arrays of that size.
        const int count = m_pDC->GetPath(nullptr, nullptr, 0);
        if (count <= 0)
            return;
        bracket.m_points.resize(size_t(count));
        bracket.m_types.resize(size_t(count));
        if (m_pDC->GetPath(bracket.m_points.data(), bracket.m_types.data(), count) != count) {
            bracket.m_points.clear();
            bracket.m_types.clear();
        }
    }

    // Draws one text segment in its placed rectangle. The font must be selected before anything is
    // measured, and the path is opened only once the colour is settled and the text is known not
    // to be empty.
    void DrawText(const CTypesetLineSeg& seg, RECT rect, const RECT& clip, int baseline, bool ellipsis, UINT flags,
                  int tw, int th)
    {
        const bool rotated = m_ts.IsRotated() != FALSE;
        SelectScaledFont(seg.m_nFont, tw, th);
        COLORREF colour = m_ts.GetStyle(seg.m_nFont).m_effects.m_colour;
        if (flags & TSDRAW_BLACK)
            colour = RGB(0, 0, 0);
        else if (colour == AUTO_COLOUR)
            colour = GetAutoTextColour(m_pDC);
        // A bracket has a single colour, so a change of colour ends the open one; OpenPath then
        // starts another.
        if (m_bPathOpen && colour != m_pathColour)
            ClosePath();
        m_pDC->SetTextColor(colour);

        std::u32string text = seg.m_text;
        // The width is the length along the line, which runs vertically in a rotated layout.
        int width = rotated ? rect.bottom - rect.top : rect.right - rect.left;
        if (ellipsis) {
            // Cut the text until it and "..." end inside the clip.
            const int room = rotated ? rect.bottom - clip.top : clip.right - rect.left;
            const int dots = m_pDC->GetTextExtent("...", 3).cx;
            while (!text.empty()) {
                const std::string s = Utf8Of(text, text.size());
                if (m_pDC->GetTextExtent(s.c_str(), int(s.size())).cx + dots <= room)
                    break;
                text.pop_back();
            }
            text += U"...";
            const std::string s = Utf8Of(text, text.size());
            // Taking the measured width makes natural equal to width below, so a text cut for an
            // ellipsis is not stretched back to the segment's full room.
            width = m_pDC->GetTextExtent(s.c_str(), int(s.size())).cx;
        }
        if (text.empty())
            return;
        OpenPath(colour);
        const std::string utf8 = Utf8Of(text, text.size());
        const int n = int(text.size());
        std::vector<int> dx;
        const int natural = m_pDC->GetTextExtent(utf8.c_str(), int(utf8.size())).cx;
        if (natural != width && n > 0) {
            // Spread the difference over the characters, so that the text fills exactly the
            // room the layout gave it on every device.
            dx.assign(size_t(n), 0);
            GCP_RESULTS results{};
            results.lStructSize = sizeof results;
            results.lpDx = dx.data();
            results.nGlyphs = UINT(n);
            m_pDC->GetCharacterPlacement(utf8.c_str(), int(utf8.size()), -1, &results, 0);
            // The fraction is carried from character to character, and the last one takes what is
            // left, so the sum is exact. With natural 100, width 103 and 4 characters, step is
            // 0.75 and the additions are 0, 1, 1 and 1.
            const double step = double(width - natural) / n;
            int remaining = width - natural;
            double sum = 0;
            for (int i = 0; i < n - 1 && remaining != 0; ++i) {
                sum += step;
                const int add = int(sum);
                sum -= add;
                dx[size_t(i)] += add;
                remaining -= add;
            }
            dx[size_t(n - 1)] += remaining;
        }
        // Clipping costs the device a clip region per call: only a text that reaches the clip's
        // edge asks for it (never while outlines are recorded).
        const bool inside =
            rect.left >= clip.left && rect.top >= clip.top && rect.right <= clip.right && rect.bottom <= clip.bottom;
        const UINT options = (m_pPaths || inside) ? 0u : UINT(ETO_CLIPPED);
        if (!rotated) {
            // With the default text alignment, y is the top of the character cell. Subtracting the
            // ascent puts fonts of different sizes on one baseline: with baseline 30 and ascent
            // 20, the cell starts 10 below the rectangle's top.
            m_pDC->ExtTextOut(rect.left, rect.top + baseline - m_tm.tmAscent, options, &clip, utf8.c_str(),
                              UINT(utf8.size()), dx.empty() ? nullptr : dx.data());
        } else {
            // Reads upwards: the text starts at the bottom and its cell's top is on the left.
            m_pDC->ExtTextOut(rect.left + baseline - m_tm.tmAscent, rect.bottom, options, &clip, utf8.c_str(),
                              UINT(utf8.size()), dx.empty() ? nullptr : dx.data());
        }
    }

    const CTypesetter& m_ts;
    CDC* m_pDC;
    CPathBracketList* m_pPaths;
    bool m_bPathOpen = false;
    COLORREF m_pathColour = 0;

private:
    // Owns the scaled font now selected; it may be replaced only after its successor has been
    // selected.
    std::unique_ptr<CFont> m_pFont;
    int m_nSelected = -1;
    TEXTMETRIC m_tm{};
    CFont* m_pPrevFont = nullptr;
    bool m_bFontSaved = false;
    int m_nPrevBkMode = OPAQUE;
    bool m_bBkSaved = false;
    COLORREF m_prevColour = 0;
    bool m_bColourSaved = false;
};

}  // namespace

// Places each line and segment by scaling layout coordinates to the target, then leaves text to
// CDrawRun and inline objects to their own Draw. A negative lineCount draws every line. An empty
// target or clip, or a layout without lines, leaves the context untouched.
void CTypesetter::Draw(CDC* pDC, const RECT& target, const RECT& clip, CPathBracketList* pPaths, UINT flags,
                       int lineCount)
{
    if (!pDC || IsRectEmpty(&target) || IsRectEmpty(&clip) || m_lines.empty())
        return;
    int tw = target.right - target.left, th = target.bottom - target.top;
    // From here tw runs along the lines and th across them, matching layout space in both
    // orientations.
    if (m_bRotated)
        std::swap(tw, th);
    const int layoutW = std::max(1, m_nWidth), layoutH = std::max(1, m_nHeight);
    auto sx = [&](int v) { return MulDiv(v, tw, layoutW); };
    auto sy = [&](int v) { return MulDiv(v, th, layoutH); };
    // A rectangle of layout space (x along the lines, y down them) on the target.
    auto place = [&](int x0, int y0, int x1, int y1) {
        if (!m_bRotated)
            return RECT{target.left + x0, target.top + y0, target.left + x1, target.top + y1};
        // Layout x runs up from the target's bottom and y runs right from its left edge. On a
        // target 50 wide and 100 high at the origin, x 0 to 20 and y 0 to 10 become left 0, top
        // 80, right 10, bottom 100.
        return RECT{target.left + y0, target.bottom - x1, target.left + y1, target.bottom - x0};
    };

    CDrawRun run(*this, pDC, pPaths);
    const int count = lineCount < 0 ? int(m_lines.size()) : std::min(lineCount, int(m_lines.size()));
    for (int li = 0; li < count; ++li) {
        const CTypesetLine& line = m_lines[size_t(li)];
        // Shifting the lines by the layout's left overhang keeps ink that sticks out before the
        // text inside the layout's width.
        const int lineLeft = line.m_rect.left + m_nLeftOverhang;
        const int y0 = sy(line.m_rect.top), y1 = sy(line.m_rect.bottom);
        const RECT lineRect = place(sx(lineLeft), y0, sx(line.m_rect.right + m_nLeftOverhang), y1);
        if (!Meets(lineRect, clip) && !(line.m_segs.empty()))
            continue;
        run.BeginDrawing();
        // This is the last line drawn, not necessarily the last of the layout, so a limited
        // lineCount puts the ellipsis where the text is broken off.
        const bool last = li == count - 1;
        const bool beyond = m_bRotated ? lineRect.top < clip.top : lineRect.right > clip.right;
        const bool ellipsis = last && ((flags & TSDRAW_ELLIPSIS) || ((flags & TSDRAW_ELLIPSIS_CLIP) && beyond));
        const int baseline = sy(line.m_rect.top + line.m_nMaxAscent) - y0;
        int x = lineLeft + line.m_nTextStart;
        for (size_t si = 0; si < line.m_segs.size(); ++si) {
            const CTypesetLineSeg& seg = line.m_segs[si];
            // Both edges are scaled from positions in the line rather than from the segment's
            // width. One segment's end and the next one's start therefore round to the same pixel,
            // without gaps or overlaps.
            const RECT segRect = place(sx(x), y0, sx(x + seg.m_nWidth), y1);
            x += seg.m_nWidth;
            // A text segment of zero width is kept although its rectangle is empty, since its
            // glyphs may still have ink.
            if (!Meets(segRect, clip) && !(seg.m_nWidth == 0 && !seg.m_pObject))
                continue;
            if (seg.m_pObject) {
                run.ClosePath();  // objects record paths of their own colours
                seg.m_pObject->Draw(pDC, segRect, clip, pPaths, *this, flags);
                continue;
            }
            // The ellipsis goes to the segment that reaches the clip's edge, or to the line's last
            // segment when the text ends before it.
            const bool reaches = m_bRotated ? segRect.top <= clip.top : segRect.right >= clip.right;
            run.DrawText(seg, segRect, clip, baseline, ellipsis && (reaches || si + 1 == line.m_segs.size()), flags, tw,
                         th);
        }
    }
}
