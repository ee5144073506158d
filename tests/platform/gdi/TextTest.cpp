// Fonts and text: face mapping, metrics, measuring agreeing with drawing and across
// resolutions, DrawText's flags, sideways text and glyph outlines as paths.
#include "platform/gdi/DC.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fixture for the drawing tests: a memory context drawing into its own 32-bit bitmap, painted
// white at the start, so that pixels of another colour can be taken for ink. Fonts and brushes in
// the tests are declared after the canvas and so die before it; they have to be deselected first.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    int w, h;
    Canvas(int width = 200, int height = 100) : w(width), h(height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, kWhite);
        dc.SetBkMode(TRANSPARENT);
    }
    // The destructor body runs before the members are destroyed, so the bitmap is out of the
    // context by the time it is deleted.
    ~Canvas() { dc.SelectObject(old); }
    // Bounding box of the pixels that are not white.
    CRect Ink()
    {
        // The box starts inside out, so the first ink pixel sets all four sides. On a 200 by 100
        // canvas a lone pixel at (12, 7) gives left 12, top 7, right 13 and bottom 8: right and
        // bottom lie one past the ink.
        CRect r(w, h, -1, -1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (dc.GetPixel(x, y) != kWhite) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        // A right side still at -1 means no pixel was found; an empty rectangle is returned then,
        // not the inverted one.
        return r.right < 0 ? CRect(0, 0, 0, 0) : r;
    }
};

// A negative height asks for the character height without internal leading, a positive one for the
// whole cell. The escapement is in tenths of a degree, counterclockwise.
LOGFONT Font(const char* face, int height, int weight = FW_NORMAL, int escapement = 0)
{
    // Zeroing the structure also supplies the terminator of the face name, since strncpy copies at
    // most LF_FACESIZE - 1 characters and adds none to a name that long.
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

TEST(Text, WindowsFaceNamesResolveToMetricCompatibleFaces)
{
    // Besides the mapped Windows names, the table holds a face that must come back as itself and
    // an unknown name that must fall back to the sans serif face.
    struct Case {
        const char* name;
        const char* face;
    } cases[] = {{"Arial", "Liberation Sans"},           {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},     {"Verdana", "DejaVu Sans"},
                 {"MS Sans Serif", "Liberation Sans"},   {"DejaVu Serif", "DejaVu Serif"},
                 {"No Such Face 123", "Liberation Sans"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSubstituteFaceName(c.name), CString(c.face)) << c.name;
}

TEST(Text, MetricsAreConsistent)
{
    Canvas c;
    CFont font;
    LOGFONT lf = Font("Arial", -20);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // The font was asked for with -20, so the cell less its internal leading must be 20 exactly.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 5);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set means variable pitch
    // A width equal to the average leaves the font as it is; twice that stretches it.
    CSize natural = c.dc.GetTextExtent("abcdefghij", 10);
    for (int factor : {1, 2}) {
        CFont wide;
        LOGFONT lw = lf;
        // lfWidth is the average character width wanted. Factor 1 must reproduce the natural
        // extent and factor 2 double it, each within a tenth, because advances are rounded to
        // whole pixels.
        lw.lfWidth = tm.tmAveCharWidth * factor;
        wide.CreateFontIndirect(&lw);
        CFont* before = c.dc.SelectObject(&wide);
        EXPECT_NEAR(c.dc.GetTextExtent("abcdefghij", 10).cx, natural.cx * factor, natural.cx * factor / 10) << factor;
        // The stretched font dies at the end of each pass, so the earlier one goes back into the
        // context first.
        c.dc.SelectObject(before);
    }
    // A positive height is the cell height.
    CFont cell;
    // The measured cell height is fed back as a positive height, which should lead to about the
    // same font; one pixel is left for rounding.
    LOGFONT lf2 = Font("Arial", tm.tmHeight);
    cell.CreateFontIndirect(&lf2);
    c.dc.SelectObject(&cell);
    TEXTMETRIC tm2{};
    c.dc.GetTextMetrics(&tm2);
    EXPECT_NEAR(tm2.tmHeight, tm.tmHeight, 1);
    CFont mono;
    LOGFONT lf3 = Font("Courier New", -20);
    mono.CreateFontIndirect(&lf3);
    c.dc.SelectObject(&mono);
    c.dc.GetTextMetrics(&tm2);
    // For a monospaced face the bit must be clear, and the narrowest and widest letters below must
    // have equal advances.
    EXPECT_FALSE(tm2.tmPitchAndFamily & TMPF_FIXED_PITCH);
    CSize i = c.dc.GetTextExtent("iiii", 4), m = c.dc.GetTextExtent("MMMM", 4);
    EXPECT_EQ(i.cx, m.cx);
    // The stock font replaces the local one, which is destroyed before the canvas and must not
    // still be selected then.
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, ExtentsAgreeWithCharacterWidthsAndAbcWidths)
{
    Canvas c;
    CFont font;
    LOGFONT lf = Font("Times New Roman", -17);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    const char* text = "Cavy breeders";
    int sum = 0;
    for (const char* p = text; *p; ++p) {
        int w = 0;
        // First and last character are the same, so one width is written, into one int. The cast
        // through BYTE keeps a char above 0x7F from being sign-extended into a huge code.
        ASSERT_TRUE(c.dc.GetCharWidth(UINT(BYTE(*p)), UINT(BYTE(*p)), &w));
        ABC abc{};
        ASSERT_TRUE(c.dc.GetCharABCWidths(UINT(BYTE(*p)), UINT(BYTE(*p)), &abc));
        // The space before the glyph, its black box and the space after it make up the advance.
        // abcB is unsigned; without the cast a negative A or C would turn the sum into unsigned
        // arithmetic.
        EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, w) << *p;
        sum += w;
    }
    CSize ext = c.dc.GetTextExtent(text, int(std::strlen(text)));
    // Exact equality means that the extent is the plain sum of the advances, with no kerning
    // between pairs.
    EXPECT_EQ(ext.cx, sum);
    // Character extra spacing adds per character.
    c.dc.SetTextCharacterExtra(2);
    // The extra also follows the last character: 13 characters at 2 each make the text 26 wider.
    EXPECT_EQ(c.dc.GetTextExtent(text, int(std::strlen(text))).cx, sum + 2 * int(std::strlen(text)));
    c.dc.SetTextCharacterExtra(0);
    // Multi-byte characters count as one character each.
    int e = 0;
    // 0xE9 is the code point that the two bytes C3 A9 encode in UTF-8. The count passed to
    // GetTextExtent is in bytes, yet one advance is expected.
    c.dc.GetCharWidth(0xE9, 0xE9, &e);
    EXPECT_EQ(c.dc.GetTextExtent("\xC3\xA9", 2).cx, e);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

// A character extra as large as a recorded picture may ask for makes each advance reach the end
// of the device range; the running widths of a long text stay there instead of overflowing,
// in every measure that adds them up.
TEST(Text, RunningWidthsOfHugeAdvancesStayInTheDeviceRange)
{
    Canvas c;
    CFont font;
    LOGFONT lf = Font("Arial", -12);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    const char* text = "A text of forty characters, give or take";
    const int n = int(std::strlen(text));
    // Even the smallest extra comes to 40 * 134,217,727 = 5,368,709,080 over the text, well past
    // the 2,147,483,647 that an int can hold.
    for (const int extra : {0x7FFFFFF, 0x3FFFFFFF, 0x7FFFFFFF}) {
        c.dc.SetTextCharacterExtra(extra);
        std::vector<int> dx(size_t(n), 0);
        // Starting at -1 makes a call that never sets the count fail the comparison with n below.
        int fit = -1;
        SIZE size{};
        // The width limit is the largest int, so widths held at the end of the range still fit and
        // the whole text must be counted.
        ASSERT_TRUE(c.dc.GetTextExtentExPoint(text, n, 0x7FFFFFFF, &fit, dx.data(), &size));
        std::vector<int> caret(size_t(n), 0), widths(size_t(n), 0);
        GCP_RESULTS results{};
        results.lStructSize = sizeof results;
        results.lpDx = widths.data();
        results.lpCaretPos = caret.data();
        // On input nGlyphs gives the room in the arrays, so it must not exceed their n elements.
        results.nGlyphs = UINT(n);
        c.dc.GetCharacterPlacement(text, n, 0x7FFFFFFF, &results, 0);
        // Neighbours may be equal once the sum has reached the limit, hence GE and not GT; an
        // overflow would show up as a drop.
        for (int i = 1; i < n; ++i) {
            EXPECT_GE(dx[size_t(i)], dx[size_t(i - 1)]) << extra << " at " << i;
            EXPECT_GE(caret[size_t(i)], caret[size_t(i - 1)]) << extra << " at " << i;
        }
        EXPECT_GT(dx.back(), 0) << extra;
        EXPECT_EQ(size.cx, dx.back()) << extra;
        EXPECT_EQ(fit, n) << extra;
        EXPECT_EQ(results.nMaxFit, n) << extra;
    }
    c.dc.SetTextCharacterExtra(0);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, DrawnTextMatchesItsMeasuredExtent)
{
    Canvas c(300, 60);
    CFont font;
    LOGFONT lf = Font("Arial", -24);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    c.dc.SetTextColor(kBlack);
    // Capitals with straight stems and no descenders: their ink starts and ends close to the
    // advance box and stops at the baseline.
    const char* text = "HIMH";
    c.dc.TextOut(10, 10, text, 4);
    CSize ext = c.dc.GetTextExtent(text, 4);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    CRect ink = c.Ink();
    // The text starts at x = 10, and up to three pixels are allowed for the space before the first
    // stem. The right side is checked in the same way against 10 plus the extent.
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 13);
    EXPECT_LE(ink.right, 10 + ext.cx + 1);
    EXPECT_GE(ink.right, 10 + ext.cx - 4);
    // Capitals sit on the baseline and reach up to about the cap height.
    EXPECT_NEAR(ink.bottom, 10 + tm.tmAscent, 1);
    // With the default top alignment y = 10 is the top of the cell; the internal leading lies
    // above the capitals.
    EXPECT_GE(ink.top, 10 + tm.tmInternalLeading - 1);
    // Aligned right at x, the text ends at x.
    c.dc.FillSolidRect(0, 0, 300, 60, kWhite);
    // The reference point now means the right end of the text and its baseline, so the ink must
    // end near x = 200 and y = 40.
    c.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    c.dc.TextOut(200, 40, text, 4);
    ink = c.Ink();
    EXPECT_LE(ink.right, 201);
    EXPECT_GE(ink.right, 196);
    EXPECT_NEAR(ink.bottom, 40, 1);
    c.dc.SetTextAlign(TA_LEFT | TA_TOP);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

// Large text, as a page drawn at printer resolution holds it (10 points are 83 pixels at 600
// dpi) and the program's lettering pictures, is drawn into a bitmap, not left out: its ink
// spans most of its measured extent.
TEST(Text, LargeTextIsDrawnIntoABitmap)
{
    for (int height : {-40, -70, -83, -120, -250}) {
        // A new canvas for each height starts out white, so Ink() sees the text of this pass
        // alone.
        Canvas c(1100, 300);
        CFont font;
        LOGFONT lf = Font("Times New Roman", height);
        font.CreateFontIndirect(&lf);
        c.dc.SelectObject(&font);
        c.dc.SetTextColor(kBlack);
        c.dc.TextOut(10, 10, "HIMH", 4);
        const CSize ext = c.dc.GetTextExtent("HIMH", 4);
        EXPECT_GE(c.Ink().Width(), ext.cx * 3 / 4) << height;
        c.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST(Text, MeasurementScalesWithResolution)
{
    // The same 10-point text laid out at 96 and at 600 pixels per inch.
    Canvas c;
    const char* text = "The quick brown fox jumps over the lazy dog";
    int n = int(std::strlen(text));
    CSize at96, at600;
    TEXTMETRIC tm96{}, tm600{};
    for (int ppi : {96, 600}) {
        CFont font;
        // Ten points give 13 pixels at 96 per inch and 83 at 600, both rounded from 13.33 and
        // 83.33. Their ratio is about 6.38 and not 6.25, some 2 percent off, which the 3 percent
        // allowed for the width below takes in.
        LOGFONT lf = Font("Arial", -MulDiv(10, ppi, 72));
        font.CreateFontIndirect(&lf);
        CFont* old = c.dc.SelectObject(&font);
        (ppi == 96 ? at96 : at600) = c.dc.GetTextExtent(text, n);
        c.dc.GetTextMetrics(ppi == 96 ? &tm96 : &tm600);
        c.dc.SelectObject(old);
    }
    double scale = 600.0 / 96.0;
    EXPECT_NEAR(at600.cx, at96.cx * scale, at600.cx * 0.03);
    // One pixel of rounding at 96 per inch counts for 6.25 at 600, so the tolerances are multiples
    // of the scale: about 9.4 pixels for the ascent and 12.5 for the height.
    EXPECT_NEAR(tm600.tmAscent, tm96.tmAscent * scale, scale * 1.5);
    EXPECT_NEAR(tm600.tmHeight, tm96.tmHeight * scale, scale * 2);
}

TEST(Text, PointFontsFollowTheContextsResolution)
{
    CDCWithPPIOverride dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetPPI(300, 300);
    EXPECT_EQ(GetLayoutPPIY(&dc), 300);
    CFont font;
    // The size is in tenths of a point and the context's overridden resolution is used: 120 * 300
    // / 720 = 50. The stored height is negative, as it is a character height.
    ASSERT_TRUE(font.CreatePointFont(120, "Arial", &dc));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -50);  // 12 points at 300 per inch
    // A context without an override reports the resolution of its device.
    CDC plain;
    plain.CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetLayoutPPIY(&plain), plain.GetDeviceCaps(LOGPIXELSY));
}

TEST(Text, DrawTextMeasuresWrapsAndAligns)
{
    Canvas c(300, 200);
    CFont font;
    LOGFONT lf = Font("Arial", -16);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    c.dc.GetTextMetrics(&tm);
    const char* text = "one two three four five six seven eight nine ten";
    // With DT_CALCRECT the width of 100 is the limit for wrapping, while the bottom is an output
    // and may start at 0.
    CRect r(0, 0, 100, 0);
    int h = c.dc.DrawText(text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(h, tm.tmHeight * 2);
    // Lines are stacked at exactly tmHeight, without external leading, so the total is a whole
    // multiple of it.
    EXPECT_EQ(h % tm.tmHeight, 0);
    EXPECT_EQ(r.bottom, h);
    EXPECT_LE(r.right, 100);
    // Single line: the rectangle takes the text's width.
    CRect one(5, 5, 6, 6);
    EXPECT_EQ(c.dc.DrawText("abc", -1, &one, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(one.Width(), c.dc.GetTextExtent("abc", 3).cx);
    // Prefix characters are not measured and "&&" is one ampersand.
    CRect p1(0, 0, 0, 0), p2(0, 0, 0, 0), p3(0, 0, 0, 0);
    c.dc.DrawText("&File", -1, &p1, DT_CALCRECT | DT_SINGLELINE);
    c.dc.DrawText("File", -1, &p2, DT_CALCRECT | DT_SINGLELINE);
    c.dc.DrawText("&&File", -1, &p3, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p1.Width(), p2.Width());
    // GetTextExtent knows no prefixes, so measuring "&File" as five plain characters gives the
    // width "&&File" must have.
    EXPECT_EQ(p3.Width(), c.dc.GetTextExtent("&File", 5).cx);
    CRect p4(0, 0, 0, 0);
    c.dc.DrawText("&File", -1, &p4, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(p4.Width(), p2.Width());
    // Centred and right-aligned, vertically centred and at the bottom.
    struct Case {
        UINT flags;
        int expectLeft, expectTop;  // -1: not checked
    };
    int w = c.dc.GetTextExtent("HH", 2).cx;
    CRect box(50, 50, 250, 150);
    // The box is 200 wide and 100 high. If "HH" were 24 wide and the cell 18 high, the centred
    // text would start at 50 + 88 = 138 and 50 + 41 = 91.
    Case cases[] = {{DT_SINGLELINE | DT_CENTER | DT_VCENTER, 50 + (200 - w) / 2, 50 + (100 - tm.tmHeight) / 2},
                    {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 250 - w, 150 - tm.tmHeight},
                    {DT_SINGLELINE, 50, 50}};
    for (const Case& k : cases) {
        c.dc.FillSolidRect(0, 0, 300, 200, kWhite);
        // DrawText takes the rectangle by pointer and may change it, so each case gets a fresh
        // copy.
        CRect b = box;
        c.dc.DrawText("HH", -1, &b, k.flags);
        CRect ink = c.Ink();
        EXPECT_NEAR(ink.left, k.expectLeft, 2) << k.flags;
        // expectTop is the top of the cell, but the ink of capitals ends at the baseline, one
        // ascent further down.
        EXPECT_NEAR(ink.bottom, k.expectTop + tm.tmAscent, 1) << k.flags;
    }
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, DrawTextClipsUnlessToldNotTo)
{
    Canvas c(200, 50);
    CFont font;
    LOGFONT lf = Font("Arial", -20);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    CRect r(10, 10, 30, 40);
    c.dc.DrawText("WWWWWW", -1, &r, DT_SINGLELINE);
    // Ink() gives the right side one past the last pixel, so 30 means that nothing was drawn at or
    // beyond the rectangle's edge.
    EXPECT_LE(c.Ink().right, 30);
    c.dc.FillSolidRect(0, 0, 200, 50, kWhite);
    c.dc.DrawText("WWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(c.Ink().right, 60);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, EllipsesShortenTextToFit)
{
    Canvas c;
    CFont font;
    LOGFONT lf = Font("Arial", -16);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    // A writable array and not a literal, because DT_MODIFYSTRING writes the shortened text back
    // into it.
    char end[] = "A rather long caption for a narrow button";
    CRect r(0, 0, 80, 20);
    c.dc.DrawTextEx(end, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    CString s(end);
    EXPECT_EQ(s.Right(3), CString("..."));
    EXPECT_LE(c.dc.GetTextExtent(s).cx, 80);
    EXPECT_EQ(s.Left(3), CString("A r"));
    char path[] = "/home/breeder/records/cavies/herd.pvd";
    CRect r2(0, 0, 120, 20);
    c.dc.DrawTextEx(path, -1, &r2, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING, nullptr);
    s = path;
    // The path form takes characters out of the middle and keeps the last component, so the dots
    // are searched for anywhere in the string.
    EXPECT_EQ(s.Right(9), CString("/herd.pvd"));
    EXPECT_NE(s.Find("..."), -1);
    EXPECT_LE(c.dc.GetTextExtent(s).cx, 120);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, TabsExpandToStops)
{
    Canvas c;
    CFont font;
    LOGFONT lf = Font("Arial", -16);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    int stops[] = {50, 120};
    CSize a = c.dc.GetTabbedTextExtent("a\tb", 3, 2, stops);
    // The tab moves on to the first stop beyond the "a", so "b" starts at 50 whatever the width of
    // "a".
    EXPECT_EQ(a.cx, 50 + c.dc.GetTextExtent("b", 1).cx);
    CSize b = c.dc.GetTabbedTextExtent("a\tb\tc", 5, 2, stops);
    EXPECT_EQ(b.cx, 120 + c.dc.GetTextExtent("c", 1).cx);
    // A single stop is an interval that repeats; "a" is narrower than 30, so "b" starts at the
    // first multiple.
    int every = 30;
    CSize d = c.dc.GetTabbedTextExtent("a\tb", 3, 1, &every);
    EXPECT_EQ(d.cx, 30 + c.dc.GetTextExtent("b", 1).cx);
    c.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, SidewaysTextRunsUpOrDown)
{
    for (int escapement : {900, 2700}) {
        // Starting at y = 100 on a canvas 200 high leaves equal room for text running up and down.
        Canvas c(100, 200);
        CFont font;
        LOGFONT lf = Font("Arial", -20, FW_NORMAL, escapement);
        font.CreateFontIndirect(&lf);
        c.dc.SelectObject(&font);
        // The extent is measured along the text's own baseline, so its cx is compared with the
        // height of the ink.
        CSize ext = c.dc.GetTextExtent("HHHHH", 5);
        c.dc.TextOut(50, 100, "HHHHH", 5);
        CRect ink = c.Ink();
        // Tall and narrow: the text runs along the vertical.
        EXPECT_GT(ink.Height(), ext.cx - 4) << escapement;
        EXPECT_LT(ink.Width(), 25) << escapement;
        if (escapement == 900) {
            // Upwards from the reference point, the cell's top to its left.
            EXPECT_LE(ink.bottom, 101);
            // With an extent of 72, say, the ink has to reach above y = 33.
            EXPECT_LT(ink.top, 100 - ext.cx + 5);
            EXPECT_GE(ink.left, 49);
        } else {
            EXPECT_GE(ink.top, 99);
            EXPECT_GT(ink.bottom, 100 + ext.cx - 5);
            // Running down, the tops of the letters face right and the cell lies to the left of x
            // = 50.
            EXPECT_LE(ink.right, 51);
        }
        c.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST(Text, GlyphOutlinesBecomeAPath)
{
    Canvas c;
    CFont font;
    LOGFONT lf = Font("Arial", -40);
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    // Until EndPath the text is recorded as outlines and not painted, so the canvas stays white.
    c.dc.BeginPath();
    c.dc.TextOut(10, 10, "O", 1);
    c.dc.EndPath();
    // With a size of 0 GetPath returns just the number of points, by which both arrays are sized.
    int n = c.dc.GetPath(nullptr, nullptr, 0);
    ASSERT_GT(n, 8);
    std::vector<POINT> pts(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    ASSERT_EQ(c.dc.GetPath(pts.data(), types.data(), n), n);
    // Two closed figures (outer and inner ring of the O), made of curves.
    int moves = 0, closes = 0, curves = 0;
    for (int i = 0; i < n; ++i) {
        // PT_CLOSEFIGURE is a flag added to a point's type, so it is masked off before the type is
        // compared.
        moves += (types[size_t(i)] & ~PT_CLOSEFIGURE) == PT_MOVETO;
        closes += (types[size_t(i)] & PT_CLOSEFIGURE) != 0;
        curves += (types[size_t(i)] & ~PT_CLOSEFIGURE) == PT_BEZIERTO;
        EXPECT_GE(pts[size_t(i)].x, 10);
        EXPECT_LE(pts[size_t(i)].y, 10 + 45);
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(closes, 2);
    EXPECT_GT(curves, 0);
    // Filled with the winding rule, the ring stays hollow.
    CBrush brush(kBlack);
    c.dc.SelectObject(&brush);
    // The O stays hollow because its two rings run in opposite directions: inside the inner one
    // the windings add up to 1 - 1 = 0. Rings running the same way would give 2 and fill the
    // centre.
    c.dc.SetPolyFillMode(WINDING);
    // With no path open this call draws straight onto the canvas; the next one is recorded, and
    // that recording is what FillPath fills and uses up.
    c.dc.PolyDraw(pts.data(), types.data(), n);
    c.dc.BeginPath();
    c.dc.PolyDraw(pts.data(), types.data(), n);
    c.dc.EndPath();
    c.dc.FillPath();
    CRect ink = c.Ink();
    EXPECT_GT(ink.Width(), 20);
    CPoint centre = ink.CenterPoint();
    EXPECT_EQ(c.dc.GetPixel(centre.x, centre.y), kWhite);
    EXPECT_EQ(c.dc.GetPath(nullptr, nullptr, 0), -1);  // the path is used up
    c.dc.SelectStockObject(SYSTEM_FONT);
    // The brush is local as well and must leave the context before it is destroyed.
    c.dc.SelectStockObject(WHITE_BRUSH);
}

TEST(Text, FontEnumerationFiltersFixedPitch)
{
    struct Found {
        int all = 0, fixed = 0;
        bool courierIsFixed = false;
    } found;
    // The lambda captures nothing, so it converts to the plain callback pointer; the counters
    // reach it through lParam. Returning nonzero keeps the enumeration going.
    auto proc = [](const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM lParam) -> int {
        auto* f = reinterpret_cast<Found*>(lParam);
        ++f->all;
        if (std::strcmp(lf->lfFaceName, "Liberation Mono") == 0)
            f->courierIsFixed = true;
        return 1;
    };
    LOGFONT any{};
    EnumFontFamiliesEx(nullptr, &any, proc, reinterpret_cast<LPARAM>(&found), 0);
    int all = found.all;
    // Clearing the record makes courierIsFixed depend on the second pass alone: the face must get
    // through the fixed pitch filter.
    found = Found{};
    LOGFONT fixed{};
    fixed.lfPitchAndFamily = FIXED_PITCH;
    EnumFontFamiliesEx(nullptr, &fixed, proc, reinterpret_cast<LPARAM>(&found), 0);
    // The strict comparison needs at least one variable pitch face among the installed fonts.
    EXPECT_GT(all, found.all);
    EXPECT_GT(found.all, 0);
    EXPECT_TRUE(found.courierIsFixed);
}

}  // namespace
