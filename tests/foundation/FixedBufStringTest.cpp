/*
 * Follows a string with a built-in buffer as its text outgrows that buffer and is cut short again,
 * checking contents and length at each stage.
 */
#include "foundation/FixedBufString.h"

#include <gtest/gtest.h>
#include <string>

TEST(FixedBufString, GrowsOntoTheHeapAndBack)
{
    CFixedBufString<100> s;
    EXPECT_STREQ(s.GetString(), "");
    s = "hello";
    s.AppendChar(' ');
    s.Append(CString("world"));
    // Appending a null pointer adds nothing.
    s.Append(static_cast<LPCTSTR>(nullptr));
    EXPECT_STREQ(s, "hello world");
    EXPECT_STREQ(s.GetLeft(5), "hello");
    EXPECT_STREQ(s.GetLeft(50), "hello world");
    EXPECT_STREQ(s.GetLeft(0), "");
    EXPECT_EQ(s.Find('o'), 4);
    // The search starts at index 5, past the first match at 4, and finds the "o" of "world" at 7.
    EXPECT_EQ(s.Find('o', 5), 7);
    EXPECT_EQ(s.Find('z'), -1);

    const std::string longText(250, 'x');
    // 11 characters plus 250 make 261, well beyond the 100 of the template argument.
    s.Append(longText.c_str());
    EXPECT_EQ(s.GetLength(), 261);
    EXPECT_EQ(std::string(s.GetString()), "hello world" + longText);
    s.Append(s);  // appending itself while it moves
    EXPECT_EQ(s.GetLength(), 522);
    EXPECT_STREQ(s.GetLeft(5), "hello");
    s.SetLength(5);
    EXPECT_STREQ(s, "hello");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    // An empty string has no character 0 to read, so even the first index throws.
    EXPECT_THROW(s.GetAt(0), CInvalidArgException);

    CFixedBufString<2000> line;
    CFixedBufString<100> part;
    part = "abc";
    line.Append(part);
    line.Append(std::string(3000, 'y').c_str());
    EXPECT_EQ(line.GetLength(), 3003);
    CFixedBufString<2000> copy(line);
    EXPECT_EQ(std::string(copy.GetString()), std::string(line.GetString()));
}
