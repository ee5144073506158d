// The exchange file's text: escaping, Latin-9 bytes with numeric references for the rest,
// and the default types of field elements.
#include "exchange/xml/XmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlTextTest, ValuesEscapeMarkupLineBreaksAndCharactersOutsideLatin9)
{
    const struct {
        const char* text;
        const char* element;
        const char* attribute;
    } cases[] = {
        {"a&b<c>d", "a&#038;b&#060;c&#062;d", "a&#038;b&#060;c&#062;d"},
        {"line 1\r\nline 2\n", "line 1&#013;line 2&#013;", "line 1&#013;line 2&#013;"},
        {"it's \"q\"", "it's \"q\"", "it&#039;s &#034;q&#034;"},
        // The euro and S caron are Latin-9 bytes; the currency sign they replaced is not.
        {"\xE2\x82\xAC\xC5\xA0\xC3\xA9", "\xA4\xA6\xE9", "\xA4\xA6\xE9"},
        {"\xC2\xA4", "&#164;", "&#164;"},
        {"don\xE2\x80\x99t \xD0\x96", "don&#8217;t &#1046;", "don&#8217;t &#1046;"},
        // Text from an old file in Windows-1252 keeps its euro.
        {"\x80"
         "5",
         "\xA4"
         "5",
         "\xA4"
         "5"},
        // Controls have no place in the file, nor have U+FFFE and U+FFFF; a tab stays.
        {"a\x01\tb", "a\tb", "a\tb"},
        {"a\xEF\xBF\xBF"
         "b\xEF\xBF\xBE",
         "ab", "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlEscape(c.text), c.element) << c.text;
        EXPECT_EQ(XmlEscapeAttribute(c.text), c.attribute) << c.text;
    }
}

TEST(XmlTextTest, Latin9BytesComeBackAsTheSameCharacters)
{
    const CString text = "\xE2\x82\xAC \xC5\xA0\xC5\xA1\xC5\x92\xC5\x93\xC5\xB8\xC5\xBD\xC5\xBE \xC3\xA9\xC3\xBF";
    const std::string bytes = XmlEscape(text);
    EXPECT_EQ(bytes.size(), 12u);  // one byte a character
    EXPECT_EQ(Latin9ToUtf8(bytes.data(), bytes.size()), text);
    for (int b = 0; b < 256; ++b) {
        BYTE back = 0;
        ASSERT_TRUE(UnicodeToLatin9(Latin9ToUnicode(static_cast<BYTE>(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
}

TEST(XmlTextTest, FieldElementsWithoutATypeTakeTheirIdsDefault)
{
    const struct {
        int fid;
        const char* type;
    } cases[] = {{509, "date"},  {11, "date"},     {-201, "date"},   {502, "bool"},     {-107, "bool"},
                 {-226, "bool"}, {-221, "string"}, {-110, "string"}, {611, "currency"}, {35, "currency"},
                 {45, "int"},    {500, "string"},  {804, "string"},  {0, "string"}};
    for (const auto& c : cases)
        EXPECT_STREQ(GetDefaultOPSXType(c.fid), c.type) << c.fid;
}

}  // namespace
