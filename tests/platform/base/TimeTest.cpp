/*
 * Checks CTime and CTimeSpan against values worked out by hand: times are built from local parts
 * or from seconds since 1970, read back, added, subtracted and formatted. The current time has no
 * fixed value, so it is held between two readings of the C clock instead. The time zone belongs to
 * the whole process, so the test that changes it puts the old one back for the others, which also
 * work in local time.
 */
#include "platform/base/Time.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(TimeTest, LocalPartsRoundTrip)
{
    // dayOfWeek counts from 1 for Sunday, which makes a Thursday 5 and a Friday 6.
    struct Case {
        int y, mo, d, h, mi, s, dayOfWeek;
    } cases[] = {
        {2024, 2, 29, 23, 59, 59, 5},  // leap day, a Thursday
        {1999, 12, 31, 0, 0, 0, 6},
        {2038, 1, 19, 3, 14, 8, 3},  // past the 32-bit limit's day
        {2100, 3, 1, 12, 0, 0, 2},
    };
    for (const Case& c : cases) {
        CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek) << c.y;
        EXPECT_EQ(CTime(t.GetTime()), t);
    }
    // Out-of-range parts carry over.
    EXPECT_EQ(CTime(2023, 13, 1, 0, 0, 0), CTime(2024, 1, 1, 0, 0, 0));
}

// The parts of one time are asked one by one; a change of time zone between them counts.
TEST(TimeTest, LocalPartsFollowTheTimeZone)
{
    const char* before = std::getenv("TZ");
    // A copy, since setenv may make the pointer from getenv invalid. Later the pointer is only
    // tested for null, so that a TZ that was not set is removed again, not left empty.
    const std::string saved = before ? before : "";
    const CTime t(std::time_t(1700000000));  // 2023-11-14 22:13:20 UTC
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(t.GetHour(), 22);
    EXPECT_EQ(t.GetDay(), 14);
    // POSIX counts offsets westwards, so JST-9 is nine hours ahead of UTC: 22:13 on the 14th
    // becomes 07:13 on the 15th.
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_EQ(t.GetHour(), 7);
    EXPECT_EQ(t.GetDay(), 15);
    EXPECT_EQ(CTime(std::time_t(1700000060)).GetMinute(), 14);
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(TimeTest, ArithmeticAndComparison)
{
    CTime a(2024, 3, 1, 10, 0, 0);
    // 1 day, 2 hours, 3 minutes and 4 seconds: 86400 + 7200 + 180 + 4 = 93784 seconds.
    CTime b = a + CTimeSpan(1, 2, 3, 4);
    CTimeSpan d = b - a;
    EXPECT_EQ(d.GetTotalSeconds(), 93784);
    EXPECT_EQ(d.GetDays(), 1);
    EXPECT_EQ(d.GetHours(), 2);
    EXPECT_EQ(d.GetMinutes(), 3);
    EXPECT_EQ(d.GetSeconds(), 4);
    EXPECT_EQ(d.GetTotalHours(), 26);
    EXPECT_EQ(d.GetTotalMinutes(), 1563);
    EXPECT_TRUE(a < b && b > a && a != b && a <= a);
    EXPECT_EQ(b - d, a);
    CTime c = a;
    c += CTimeSpan(0, 0, 0, 30);
    c -= CTimeSpan(30);
    EXPECT_EQ(c, a);

    CTimeSpan neg = a - b;
    EXPECT_EQ(neg.GetTotalSeconds(), -93784);
    // Parts of a negative span are cut towards zero and carry the sign: -93784 / 86400 gives -1,
    // not -2.
    EXPECT_EQ(neg.GetDays(), -1);
    EXPECT_EQ(neg.GetHours(), -2);
    EXPECT_EQ(-neg, d);
    EXPECT_TRUE(neg < d);
    EXPECT_EQ(d.Format("%D days %H:%M:%S %%"), "1 days 02:03:04 %");
    // Only the days show the sign in text: the hours are -2 from GetHours but 02 here.
    EXPECT_EQ(neg.Format("%D %H"), "-1 02");
}

TEST(TimeTest, FormatUsesStrftime)
{
    CTime t(static_cast<std::time_t>(951782400));  // 2000-02-29 00:00:00 UTC
    EXPECT_EQ(t.FormatGmt("%Y-%m-%d %H:%M:%S %a"), "2000-02-29 00:00:00 Tue");
    EXPECT_EQ(t.FormatGmt(""), "");
    EXPECT_EQ(CTime(2001, 2, 3, 4, 5, 6).Format("%d/%m/%Y %H.%M.%S"), "03/02/2001 04.05.06");
    // Long results are not cut short.
    CString longFormat;
    for (int i = 0; i < 100; ++i)
        longFormat += "%Y";
    EXPECT_EQ(t.FormatGmt(longFormat).GetLength(), 400);
}

TEST(TimeTest, CurrentTime)
{
    std::time_t before = std::time(nullptr);
    CTime now = CTime::GetCurrentTime();
    EXPECT_GE(now.GetTime(), before);
    EXPECT_LE(now.GetTime(), std::time(nullptr));
}

}  // namespace
