// The markup: sizes, switches, the face stack, capitals, escapes, tabs, paragraph breaks and
// stripping codes.
#include "typeset/Typesetter.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The realised style of the first segment of the last line.
CTextStyle LastStyle(const CTypesetter& ts)
{
    return ts.GetStyle(ts.GetLines().back().m_segs.front().m_nFont);
}

TEST(TypesetMarkup, SizeChangesApplyInOrderAndClamp)
{
    struct Case {
        const char* style;
        const char* text;
        int size;
    } cases[] = {
        {"Times New Roman,10", "{h+100%}{h+100%}x", 40},  // the second percentage applies to 20
        {"Times New Roman,10", "{h+254}x", 100},          // clamped
        {"Times New Roman,10", "{h+255}x", 10},           // ignored
        {"Times New Roman,6", "{h-5}x", 4},               // clamped at 4
        {"Times New Roman,10", "{h+20%}x", 12},
        {"Times New Roman,10", "{h+5}{h-}x", 10},  // undo
        {"Times New Roman,10", "{h}x", 11},        // empty means +1
        {"Times New Roman,10", "{h+}x", 10},       // a sign without digits does nothing
        {"Times New Roman,10", "{h5}x", 10},       // no sign
    };
    CTypesetCanvas canvas;
    for (const Case& c : cases) {
        CTypesetter ts;
        ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, c.text, c.style);
        ASSERT_FALSE(ts.GetLines().empty()) << c.text;
        EXPECT_EQ(LastStyle(ts).m_nSize, c.size) << c.text;
    }
}

TEST(TypesetMarkup, SwitchCountersStylesAndFaceStack)
{
    struct Case {
        const char* style;
        const char* text;
        WORD flags;
    } cases[] = {
        {"Default", "{b-}x", tsf_bold},  // -1 is non-zero
        {"Default", "{b+}{b+}{b-}x", tsf_bold},
        {"Bold", "{b-}x", tsf_bold},        // the style's own bold stays
        {"Default", "{b+}{fDefault}x", 0},  // f resets the counters
        {"Default", "{bx}x", 0},            // any other argument does nothing
        {"Default", "{b}{i+}{u+}x", tsf_bold | tsf_italic | tsf_underline},
        {"Default", "{b+}{k+}{i+}{h+4}{rDefault}{k-}x", tsf_bold},
        {"Default", "{fNo Such Style}x", 0},  // unresolved: nothing changes
    };
    CTypesetCanvas canvas;
    for (const Case& c : cases) {
        CTypesetter ts;
        ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, c.text, c.style);
        const CTextStyle style = LastStyle(ts);
        EXPECT_EQ(style.m_effects.m_wFlags, c.flags) << c.text;
    }
}

TEST(TypesetMarkup, FaceStackRestoresExactlyAndCarriesAcrossTexts)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{r#00ff00}{h+3}{k+}{fBold}{h+50%}{r#ff0000}{k-}x", "Default");
    CTextStyle s = LastStyle(ts);
    EXPECT_EQ(s.m_strFace, "Times New Roman");
    EXPECT_EQ(s.m_nSize, 13);
    EXPECT_EQ(s.m_effects.m_colour, RGB(0, 255, 0));
    // A face pushed by one text is popped by the next text of the same typesetter.
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{fRed}{h+2}{k+}a", "Default");
    EXPECT_EQ(ts.GetFaceStack().size(), 1u);
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{k-}x", "Default");
    s = LastStyle(ts);
    EXPECT_EQ(s.m_strFace, "Arial");
    EXPECT_EQ(s.m_nSize, 12);
    EXPECT_EQ(s.m_effects.m_colour, RGB(255, 0, 0));
    EXPECT_TRUE(ts.GetFaceStack().empty());
}

TEST(TypesetMarkup, SmallCapitalsUseTheReducedFontForLowerCase)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{s+}Ab", "Default");
    const auto& segs = ts.GetLines()[0].m_segs;
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].m_text, U"A");
    EXPECT_EQ(ts.GetStyle(segs[0].m_nFont).m_nSize, 10);
    EXPECT_EQ(segs[1].m_text, U"B");
    EXPECT_EQ(ts.GetStyle(segs[1].m_nFont).m_nSize, 9);
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{s+}b", "Four");
    EXPECT_EQ(ts.GetStyle(ts.GetLines()[0].m_segs[0].m_nFont).m_nSize, 3);
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{c+}\xc3\xa9t\xc3\xa9", "Default");
    EXPECT_EQ(LineTexts(ts)[0], U"\u00c9T\u00c9");
}

TEST(TypesetMarkup, EscapesHiddenTextAndUnclosedCodes)
{
    struct Case {
        const char* text;
        const char32_t* shown;
    } cases[] = {
        {"a\\{b", U"a{b"},       {"a{H+}\\{}{H-}c", U"ac"},
        {"a\\b}c", U"a\\b}c"},    // no other escape; a lone "}" is text
        {"ab{H-}cd", U"ab"},      // a minus without a plus hides what follows
        {"ab{b+cd", U"ab"},       // an unclosed brace ends the text
        {"a{}b{zz}c", U"abc"},    // empty and unknown codes
        {"a\x01_\x02", U"a_ ,"},  // literal underscore and comma; underscore is a space
    };
    CTypesetCanvas canvas;
    for (const Case& c : cases) {
        CTypesetter ts;
        ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, c.text, "Default");
        ASSERT_EQ(ts.GetLines().size(), 1u) << c.text;
        EXPECT_EQ(LineTexts(ts)[0], c.shown) << c.text;
    }
}

TEST(TypesetMarkup, CarriageReturnAndLineFeedEachBreakAParagraph)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "a\r\nb", "Default");
    ASSERT_EQ(ts.GetLines().size(), 2u);
    const int lineHeight = ts.GetLines()[0].m_rect.bottom - ts.GetLines()[0].m_rect.top;
    EXPECT_EQ(ts.GetLines()[1].m_rect.top, lineHeight + ts.GetMetrics(0).tmHeight);
    // Spacing in points before the paragraph of a line feed and of a v code.
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "a{v72}b\nc", "Default");
    ASSERT_EQ(ts.GetLines().size(), 3u);
    EXPECT_EQ(ts.GetLines()[1].m_rect.top - ts.GetLines()[0].m_rect.bottom, 96);
    EXPECT_EQ(ts.GetLines()[2].m_rect.top, ts.GetLines()[1].m_rect.bottom);
    // Tidying drops the breaks before the first character and cuts runs of breaks.
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "\n\r\na\n\n\n\nb\n", "Default", -1, -1, TYPESET_TIDY);
    EXPECT_EQ(ts.GetLines().size(), 2u);
    // A carriage return and a line feed break alike, tidied or not: the pair leaves an empty
    // paragraph of the font's height; tidying cuts runs of line feeds only.
    const int gap = ts.GetMetrics(0).tmHeight;
    struct Case {
        const char* text;
        UINT flags;
        std::vector<int> gaps;  // the empty paragraphs before each line after the first, in font heights
    } cases[] = {
        {"a\r\nb", 0, {1}},
        {"a\r\nb", TYPESET_TIDY, {1}},
        {"a\nb\n\n\n\nc", TYPESET_TIDY, {0, 1}},
        {"a\r\nb\r\n\r\nc", TYPESET_TIDY, {1, 3}},
        {"\r\n\na\nb", TYPESET_TIDY, {0}},  // breaks before the first character dropped
    };
    for (const Case& c : cases) {
        ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, c.text, "Default", -1, -1, c.flags);
        ASSERT_EQ(ts.GetLines().size(), c.gaps.size() + 1) << c.text;
        for (size_t i = 0; i < c.gaps.size(); ++i)
            EXPECT_EQ(ts.GetLines()[i + 1].m_rect.top - ts.GetLines()[i].m_rect.bottom, c.gaps[i] * gap)
                << c.text << " line " << i + 1;
    }
}

TEST(TypesetMarkup, TabStopsAndTabSize)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    const int avg = [&] {
        ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "x", "Default");
        return int(ts.GetMetrics(0).tmAveCharWidth);
    }();
    auto tabWidths = [&](const char* text) {
        ts.Typeset(&TestStyles(), &canvas.dc, 10000, -1, 0, text, "Default");
        std::vector<int> widths;
        for (const CTypesetLineSeg& seg : ts.GetLines()[0].m_segs)
            if (seg.m_pObject)
                widths.push_back(seg.m_nWidth);
        return widths;
    };
    EXPECT_EQ(tabWidths("{T4}{t}"), std::vector<int>{4 * avg});
    EXPECT_EQ(tabWidths("{T3,9}{t}{t}{t}"), (std::vector<int>{3 * avg, 6 * avg, 1}));  // beyond the last: 1
    EXPECT_EQ(tabWidths("{T5,5}{t}"), std::vector<int>{5 * avg});                      // keeps the first stop
    EXPECT_EQ(tabWidths("{T3,9}{T0}{t}"), std::vector<int>{8 * avg});                  // stops emptied, size kept
}

TEST(TypesetMarkup, ObjectsFromPictureAndSymbolCodes)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{y#ff0000 1,junk,Default 2,#00ff00 3}{y}{p}{p|1in|0.5in|se}",
               "Default");
    std::vector<CTypesetSpecialObject*> objects;
    for (const CTypesetLine& line : ts.GetLines())
        for (const CTypesetLineSeg& seg : line.m_segs)
            if (seg.m_pObject)
                objects.push_back(seg.m_pObject);
    ASSERT_EQ(objects.size(), 4u);
    // A picture without a size takes the rest of the line; the next object starts another.
    EXPECT_EQ(ts.GetLines().size(), 2u);
    auto* symbols = dynamic_cast<CTypesetSymbol*>(objects[0]);
    ASSERT_TRUE(symbols);
    EXPECT_EQ(symbols->m_nCount, 2);
    EXPECT_EQ(dynamic_cast<CTypesetSymbol*>(objects[1])->m_nCount, 0);
    auto* picture = dynamic_cast<CTypesetPicture*>(objects[3]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->m_nWidth, 96);
    EXPECT_EQ(picture->m_nHeight, 48);
    EXPECT_EQ(picture->m_nAlignment, 7);
    EXPECT_FALSE(picture->m_picture.GetImage());
}

// A 24-bit picture file of cx by cy pixels at 96 pixels per inch.
CString WritePicture(const char* name, int cx, int cy)
{
    const char* dir = std::getenv("TMPDIR");
    const CString path = CString(dir ? dir : "/tmp") + "/" + name;
    const int stride = (cx * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = uint32_t(stride * cy), fileBytes = 54 + imageBytes;
    std::string bmp = "BM";
    auto u32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&bmp](uint16_t v) {
        bmp.push_back(char(v & 0xFF));
        bmp.push_back(char(v >> 8));
    };
    u32(fileBytes), u32(0), u32(54), u32(40), u32(uint32_t(cx)), u32(uint32_t(cy)), u16(1), u16(24), u32(0);
    u32(imageBytes), u32(3780), u32(3780), u32(0), u32(0);  // 3780 pixels a metre: 96 an inch
    bmp.append(size_t(imageBytes), '\x40');
    std::FILE* f = std::fopen(path, "wb");
    if (f) {
        std::fwrite(bmp.data(), 1, bmp.size(), f);
        std::fclose(f);
    }
    return path;
}

// A picture given one side only keeps its shape: the other side follows from the one given,
// whatever room the line has left.
TEST(TypesetMarkup, APictureGivenOneSideKeepsItsProportions)
{
    const CString path = WritePicture("wide.bmp", 200, 100);
    const struct {
        const char* sizes;
        int width, height;  // at 96 pixels per inch
    } cases[] = {
        {"||0.5in", 96, 48},  // the height given: the width from it
        {"|2in", 192, 96},    // the width given: the height from it
    };
    for (const auto& c : cases) {
        CTypesetCanvas canvas;
        CTypesetter ts;
        ts.Typeset(&TestStyles(), &canvas.dc, 300, 150, 0, CString("{p") + path + c.sizes + "}", "Default");
        CTypesetPicture* picture = nullptr;
        for (const CTypesetLine& line : ts.GetLines())
            for (const CTypesetLineSeg& seg : line.m_segs)
                if (auto* p = dynamic_cast<CTypesetPicture*>(seg.m_pObject))
                    picture = p;
        ASSERT_NE(picture, nullptr) << c.sizes;
        ASSERT_NE(picture->m_picture.GetImage(), nullptr) << c.sizes;
        EXPECT_NEAR(picture->m_nWidth, c.width, 1) << c.sizes;
        EXPECT_NEAR(picture->m_nHeight, c.height, 1) << c.sizes;
    }
}

// One text with every code: the characters, their faces, the objects and the paragraph
// spacing that the scan hands to the layout stay as they are.
TEST(TypesetMarkup, EveryCodeInOneText)
{
    CTypesetCanvas canvas;
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 100000, -1, 0,
               "{fBold}{k+}Ch. {s+}Rex{s-}{k-} {b+}{i+}{u+}bold{u-}{i-}{b-}{c+}caps{c-}\r\n"
               "{h+4}{h+50%}big{h-}{h-}{r#ff0000}red{rnot a colour}auto{v24}{T3,9}{t}{T0}{T5}{t}{L2}margin"
               "{y#ff0000 1,#00ff00 2}{p|1in|0.5in|n}{H+}hidden{b+}{H-}\\{lit}\x01_\x02{zz}\nend{v-1}{L-1}x",
               "Default");
    std::string dump;
    int bottom = 0;
    CString piece;
    for (const CTypesetLine& line : ts.GetLines()) {
        piece.Format("[%d]", int(line.m_rect.top - bottom));
        dump += piece.GetString();
        bottom = line.m_rect.bottom;
        for (const CTypesetLineSeg& seg : line.m_segs) {
            if (auto* picture = dynamic_cast<CTypesetPicture*>(seg.m_pObject)) {
                piece.Format(" picture %dx%d %d", picture->m_nWidth, picture->m_nHeight, picture->m_nAlignment);
            } else if (auto* symbol = dynamic_cast<CTypesetSymbol*>(seg.m_pObject)) {
                piece.Format(" symbols %d", symbol->m_nCount);
            } else if (seg.m_pObject) {
                piece.Format(" tab %d", seg.m_nWidth / int(ts.GetMetrics(seg.m_nFont).tmAveCharWidth));
            } else {
                std::string text;
                for (char32_t c : seg.m_text) {
                    char bytes[4];
                    text.append(bytes, size_t(Utf8Encode(c, bytes)));
                }
                piece.Format(" '%s' %s", text.c_str(), ts.GetStyle(seg.m_nFont).SaveToString().GetString());
            }
            dump += piece.GetString();
        }
        dump += "\n";
    }
    EXPECT_EQ(dump, "[0] 'Ch. R' Arial,12,Bold 'EX' Arial,10,Bold ' ' Arial,12,Bold 'bold' Arial,12,Bold Italic "
                    "Underline 'CAPS' Arial,12,Bold\n"
                    "[19] 'big' Arial,24,Bold 'red' Arial,12,Bold Red 'auto' Arial,12,Bold\n"
                    "[32] tab 5 tab 5 'margin' Arial,12,Bold symbols 2 picture 96x48 1 '{lit}_ ,' Arial,12,Bold\n"
                    "[0] 'endx' Arial,12,Bold\n");
}

TEST(TypesetMarkup, StripCodes)
{
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {{"", ""},
                 {"plain text", "plain text"},
                 {"{b+}Bold{b-} a_b", "Bold a b"},
                 {"a\x01\x02", "a_,"},
                 {"a{b+", "a"},
                 // An escaped brace is a record's own: it stays.
                 {"a\\{b}c", "a{b}c"}};
    for (const Case& c : cases)
        EXPECT_STREQ(CTypesetter::StripCodes(c.text), c.plain) << c.text;
}

}  // namespace

namespace {

// Stored texts are outside input: every cut of a rich text and random damage to it typeset
// and draw without harm.
TEST(TypesetMarkup, DamagedMarkupLaysOutAndDraws)
{
    const std::string rich = "{fBold}{k+}Ch. {s+}Rex{s-}{k-}\r\n{T3,9}{t}{L2}{h+100%}{h+100%}{h-}x{v99999}"
                             "{y#ff0000 1,#00ff00 2}{p|99999in|-1|zz}{H+}hidden{H-}\\{lit}{r#12345}{c+}\xc3\xa9\xff\xfe"
                             "{T999999999}{L999999999}{h+254}end";
    CTypesetCanvas canvas(200, 100);
    std::vector<std::string> texts;
    for (size_t n = 0; n <= rich.size(); ++n)
        texts.push_back(rich.substr(0, n));
    unsigned seed = 7;
    for (int i = 0; i < 300; ++i) {
        std::string t = rich;
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            t[(seed >> 8) % t.size()] = char((seed >> 16) & 0xFF);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        CTypesetter ts;
        ts.Typeset(&TestStyles(), &canvas.dc, 150, 80, 1, t.c_str(), "Default", 30, 40, TYPESET_TIDY);
        ts.AlignLines(2);
        const RECT target{0, 0, 200, 100};
        ts.Draw(&canvas.dc, target, target, nullptr, TSDRAW_ELLIPSIS_CLIP);
        EXPECT_GE(ts.GetHeight(), 0);
        EXPECT_LE(ts.GetLines().size(), t.size() + 1);
    }
}

}  // namespace
