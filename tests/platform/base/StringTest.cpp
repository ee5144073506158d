#include "platform/base/String.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringFormat, CStringArgumentPassesAsItsText)
{
    CString name("Bella");
    CString s;
    s.Format("%s is %d weeks, %-6s|%5.1f", name, 7, name, 2.25);
    EXPECT_STREQ(s, "Bella is 7 weeks, Bella |  2.2");
    s.AppendFormat(" %s", s);
    EXPECT_STREQ(s, "Bella is 7 weeks, Bella |  2.2 Bella is 7 weeks, Bella |  2.2");
}
