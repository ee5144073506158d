/*
 * Checks that new GUIDs are random version 4 ones without repeats, and that the text form and the
 * structure convert into each other without loss.
 */
#include "platform/base/Guid.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(GuidTest, RandomVersion4)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        GUID g;
        ASSERT_TRUE(CreateGuid(g));
        EXPECT_EQ(g.Data3 >> 12, 4);         // version
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);  // variant 10xx
        CString text = GuidToString(g);
        // Position 15 is the first digit of Data3: a brace, eight digits, a dash, four digits and
        // a dash come before it.
        EXPECT_EQ(text[15], '4');
        EXPECT_TRUE(seen.insert(text.GetString()).second);
        GUID back;
        ASSERT_TRUE(GuidFromString(text, back));
        EXPECT_EQ(back, g);
    }
}

TEST(GuidTest, TextForm)
{
    GUID g = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(GuidToString(g), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
    GUID h;
    // Braces may be left out and lower case is accepted.
    EXPECT_TRUE(GuidFromString("01234567-89ab-cdef-0123-456789abcdef", h));
    EXPECT_EQ(h, g);
    h.Data4[7] ^= 1;
    EXPECT_NE(h, g);

    const char* bad[] = {
        "",
        "{01234567-89AB-CDEF-0123-456789ABCDEF",
        "{01234567-89AB-CDEF-0123-456789ABCDEG}",
        "{01234567+89AB-CDEF-0123-456789ABCDEF}",
        "01234567-89AB-CDEF-0123-456789ABCDEF0",
        "{{1234567-89AB-CDEF-0123-456789ABCDEF}",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(GuidFromString(text, h)) << text;
        // A failed parse leaves GUID_NULL in the output, not the earlier value.
        EXPECT_EQ(h, GUID_NULL);
    }
    EXPECT_FALSE(GuidFromString(nullptr, h));
}

}  // namespace
