// Times of day: text forms, parsing in both styles, dates with times, and the stored form.
#include "foundation/TimeOfDay.h"

#include "ArchiveFixture.h"

#include <gtest/gtest.h>

using namespace testing_archive;

namespace {

// Sets the shared clock style for the length of a scope. The destructor puts the old style back
// however the test is left, so one test's style does not reach the next.
class Use24Hour {
public:
    // m_old is initialised before the body runs, so it holds the style from before the switch.
    explicit Use24Hour(BOOL b) : m_old(GetUse24HourClock()) { SetUse24HourClock(b); }
    ~Use24Hour() { SetUse24HourClock(m_old); }

private:
    BOOL m_old;
};

// -1 is a proper result, the one for blank text, so a failure needs a value of its own.
struct ParseCase {
    const char* text;
    int expected;         // the time, or -2 for a failure
    const char* message;  // the start of the error text
};

void CheckParse(const ParseCase& c)
{
    // No case expects 999, so a parse that succeeds without storing a time is noticed.
    int time = 999;
    CString error;
    BOOL ok = ParseTimeOfDay(time, c.text, &error);
    if (c.expected == -2) {
        EXPECT_FALSE(ok) << c.text;
        // rfind with position 0 finds the message only at the very start, so the format hint that
        // follows it does not matter here.
        EXPECT_EQ(std::string(error.GetString()).rfind(c.message, 0), 0u) << c.text << ": " << error.GetString();
    } else {
        EXPECT_TRUE(ok) << c.text << ": " << error.GetString();
        EXPECT_EQ(time, c.expected) << c.text;
    }
}

}  // namespace

TEST(TimeOfDay, Formatting)
{
    Use24Hour style(FALSE);
    // Midnight and noon both show hour 12, and 779 = 12 * 60 + 59 is still in that hour. Times
    // outside 0 to 1439 give empty text.
    const struct {
        int time;
        const char* text;
    } cases[] = {
        {0, "12:00am"}, {720, "12:00pm"}, {779, "12:59pm"}, {1439, "11:59pm"}, {65, "1:05am"}, {-1, ""}, {1440, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FormatTimeOfDay(c.time).GetString(), c.text) << c.time;
    // The second argument asks for the 24-hour form in this call alone, while the shared style is
    // still 12-hour.
    EXPECT_STREQ(FormatTimeOfDay(5, TRUE).GetString(), "00:05");
    // Switched directly; the guard above still restores the style found at the start.
    SetUse24HourClock(TRUE);
    EXPECT_STREQ(FormatTimeOfDay(1439).GetString(), "23:59");
}

TEST(TimeOfDay, ParsingIn12HourStyle)
{
    Use24Hour style(FALSE);
    // With no am or pm, "7:30" is taken as evening (1170) but "8:15" as morning (495), and 13 and
    // 23 are taken as written. A suffix settles it: "7am" is 420. Blank text succeeds with -1. The
    // last case is too big for an int and must be refused, not wrapped round to some valid hour.
    const ParseCase cases[] = {
        {"7:30", 19 * 60 + 30, ""},
        {"8:15", 8 * 60 + 15, ""},
        {"12", 12 * 60, ""},
        {"12am", 0, ""},
        {"12 PM", 12 * 60, ""},
        {"7am", 7 * 60, ""},
        {"13:05", 13 * 60 + 5, ""},
        {"23:59", 23 * 60 + 59, ""},
        {"  ", -1, ""},
        {"", -1, ""},
        {"0", -2, "Invalid hour"},
        {"24", -2, "Invalid hour"},
        {"7:75", -2, "Invalid Minute"},
        {"7:30xm", -2, "Invalid time"},
        {":30", -2, "Hour is missing"},
        {"pm", -2, "Hour is missing"},
        {"x7:30", -2, "Invalid hour"},
        {"99999999999", -2, "Invalid hour"},
    };
    for (const auto& c : cases)
        CheckParse(c);
    int time;
    CString error;
    ParseTimeOfDay(time, "7:75", &error);
    // The whole message is compared once in this style, because the hint after the blank line
    // changes with the clock style.
    EXPECT_STREQ(error.GetString(), "Invalid Minute\n\nExpected format is 'HH:MMam/pm', e.g. '7:30pm'.");
}

TEST(TimeOfDay, ParsingIn24HourStyleTakesEveryHourAsWritten)
{
    Use24Hour style(TRUE);
    // Here "7:30" stays 450 and hour 0 is valid, both unlike the 12-hour style. A suffix is still
    // understood: "7pm" is 1140.
    const ParseCase cases[] = {
        {"0:30", 30, ""},       {"7:30", 7 * 60 + 30, ""}, {"12", 12 * 60, ""},        {"13:05", 13 * 60 + 5, ""},
        {"23:00", 23 * 60, ""}, {"7pm", 19 * 60, ""},      {"24", -2, "Invalid hour"}, {"7:60", -2, "Invalid Minute"},
    };
    for (const auto& c : cases)
        CheckParse(c);
    int time;
    CString error;
    ParseTimeOfDay(time, "24", &error);
    EXPECT_STREQ(error.GetString(), "Invalid hour\n\nExpected format is 'HH:MM', e.g. '7:30'.");
}

TEST(TimeOfDay, EntryChecks)
{
    Use24Hour style(FALSE);
    // 100 stands for the time held before the entry; a refused entry must not disturb it.
    int time = 100;
    CString message;
    EXPECT_FALSE(CheckTimeOfDayEntry(time, "", timeOfDayRequired, message));
    EXPECT_STREQ(message.GetString(), "A time is required here");
    EXPECT_FALSE(CheckTimeOfDayEntry(time, "7:99", 0, message));
    EXPECT_EQ(std::string(message.GetString()).rfind("Invalid Minute\n\nExpected", 0), 0u);
    EXPECT_EQ(time, 100);
    // With timeOfDayNoCheck the bad text is let through, yet the time is not changed, so TRUE does
    // not mean that a new time was read.
    EXPECT_TRUE(CheckTimeOfDayEntry(time, "7:99", timeOfDayNoCheck, message));
    EXPECT_EQ(time, 100);
    // An empty entry that is not required is valid and clears the time to -1.
    EXPECT_TRUE(CheckTimeOfDayEntry(time, "", 0, message));
    EXPECT_EQ(time, -1);
    EXPECT_TRUE(CheckTimeOfDayEntry(time, "9:05", timeOfDayRequired, message));
    EXPECT_EQ(time, 9 * 60 + 5);
    // The message left by the refused "7:99" must not linger after a successful check.
    EXPECT_TRUE(message.IsEmpty());
}

TEST(TimeOfDay, SetTimeChecksItsParts)
{
    int time = 5;
    CString error;
    EXPECT_FALSE(SetTimeOfDay(time, 24, 0, &error));
    EXPECT_STREQ(error.GetString(), "Invalid hour");
    EXPECT_FALSE(SetTimeOfDay(time, 3, 60, &error));
    // This message has a small "m", while the parser's has "Invalid Minute"; both are compared
    // letter for letter.
    EXPECT_STREQ(error.GetString(), "Invalid minute");
    EXPECT_EQ(time, 5);
    EXPECT_TRUE(SetTimeOfDay(time, 23, 59));
    EXPECT_EQ(time, 1439);
}

TEST(TimeOfDay, AddingMinutesCarriesDays)
{
    CDateAndTime v;
    v.m_nTime = 23 * 60;
    v.m_date = CDateYMD(2024, 2, 28);
    // 1380 + 90 = 1470, which is minute 30 of the next day, and 2024 has a 29 February.
    AddMinutesToDateTime(v, 90);
    EXPECT_EQ(v.m_nTime, 30);
    EXPECT_TRUE(v.m_date == CDateYMD(2024, 2, 29));

    v.m_nTime = 10;
    v.m_date = CDateYMD(2024, 3, 1);
    // 10 - 30 = -20 belongs to the day before, at 1420. Plain integer division gives -20 / 1440 =
    // 0 and would miss that day.
    AddMinutesToDateTime(v, -30);
    EXPECT_EQ(v.m_nTime, 23 * 60 + 40);
    EXPECT_TRUE(v.m_date == CDateYMD(2024, 2, 29));

    // Whole days must leave the time alone: 1420 - 4320 = -2900 is three days back plus 1420
    // minutes.
    AddMinutesToDateTime(v, -3 * 1440);
    EXPECT_EQ(v.m_nTime, 23 * 60 + 40);
    EXPECT_TRUE(v.m_date == CDateYMD(2024, 2, 26));
    AddMinutesToDateTime(v, 0);
    EXPECT_TRUE(v.m_date == CDateYMD(2024, 2, 26));
}

TEST(TimeOfDay, DueCompareDatesThenTimes)
{
    const CDateYMD today(2024, 6, 15);
    const int now = 12 * 60;
    // Past dates carry the latest minute and future dates the earliest, so a comparison that
    // looked at the time first would fail. On the day itself the exact minute already counts as
    // due.
    const struct {
        CDateYMD date;
        int time;
        BOOL due;
    } cases[] = {
        {CDateYMD(2023, 12, 31), 1439, TRUE},   {CDateYMD(2025, 1, 1), 0, FALSE},
        {CDateYMD(2024, 5, 30), 1439, TRUE},    {CDateYMD(2024, 7, 1), 0, FALSE},
        {CDateYMD(2024, 6, 14), 1439, TRUE},    {CDateYMD(2024, 6, 16), 0, FALSE},
        {CDateYMD(2024, 6, 15), 12 * 60, TRUE}, {CDateYMD(2024, 6, 15), 12 * 60 + 1, FALSE},
        {CDateYMD(2024, 6, 15), -1, TRUE},      // no time: due on its day
        {CDateYMD(2024, 0, 0), 11 * 60, TRUE},  // unknown month and day: the time decides
        {CDateYMD(2024, 6, 0), 13 * 60, FALSE},
    };
    for (const auto& c : cases) {
        CDateAndTime v;
        v.m_date = c.date;
        v.m_nTime = c.time;
        EXPECT_EQ(IsDateTimeDueAt(v, today, now), c.due)
            << c.date.m_year << "-" << c.date.m_month << "-" << c.date.m_day;
    }
    // This form is given no current date or time, so the years are far enough off for the answers
    // to hold whenever the test runs.
    EXPECT_TRUE(IsDateTimeDue(0, 2000, 1, 1));
    EXPECT_FALSE(IsDateTimeDue(0, 9999, 1, 1));
}

TEST(TimeOfDay, StoredForm)
{
    int times[] = {0, 1439, -1, 5000};
    Bytes bytes = Store([&](CArchive& ar) {
        for (int& t : times)
            SerializeTimeOfDay(ar, t);
    });
    // A time is stored as time + 1 in two bytes, low byte first: 1439 becomes 1440, 0x05A0. Zero
    // means no time, and the out-of-range 5000 is stored that way too, so it cannot be read back.
    EXPECT_EQ(bytes, (Bytes{0x01, 0x00, 0xA0, 0x05, 0x00, 0x00, 0x00, 0x00}));
    Load(bytes, [](CArchive& ar) {
        int t;
        SerializeTimeOfDay(ar, t);
        EXPECT_EQ(t, 0);
        SerializeTimeOfDay(ar, t);
        EXPECT_EQ(t, 1439);
        SerializeTimeOfDay(ar, t);
        EXPECT_EQ(t, -1);
    });
    // 0x05A1 is 1441, one more than the largest stored value, and would load as minute 1440.
    Load({0xA1, 0x05}, [](CArchive& ar) {
        int t = 7;
        try {
            SerializeTimeOfDay(ar, t);
            ADD_FAILURE() << "1441 accepted";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::genericException);
        }
        // The refused value must not have reached the variable.
        EXPECT_EQ(t, 7);
    });
}
