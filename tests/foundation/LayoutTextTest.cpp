/*
 * Checks that compass letters convert to gravity numbers and back, and that surplus blank lines
 * are removed from a text.
 */
#include "foundation/LayoutText.h"

#include <gtest/gtest.h>

TEST(LayoutText, CompassLettersBothWays)
{
    for (int g = 0; g < 9; ++g) {
        int back = -1;
        // Upper-casing the letters first shows that reading them ignores case.
        CString upper = GravityToStr(g);
        upper.MakeUpper();
        ASSERT_TRUE(StrToGravity(upper, back)) << g;
        EXPECT_EQ(back, g);
    }
    EXPECT_STREQ(GravityToStr(9), "c");
    int g = 5;
    EXPECT_FALSE(StrToGravity("north", g));
    EXPECT_FALSE(StrToGravity("", g));
    EXPECT_EQ(g, 5);
}

TEST(LayoutText, TidyBlankLines)
{
    // Runs of "\n" shrink to one blank line and vanish at both ends; "\r\n" breaks stay untouched.
    struct Case {
        const char* text;
        const char* tidy;
    } cases[] = {
        {"\n\na\n\n\n\nb\n\n", "a\n\nb"}, {"\n\n\n", ""}, {"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"}, {"a\nb", "a\nb"}};
    for (const Case& c : cases) {
        CString text(c.text);
        TidyBlankLines(text);
        EXPECT_STREQ(text, c.tidy) << c.text;
    }
}
