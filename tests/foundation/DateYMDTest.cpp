#include "foundation/DateYMD.h"

#include <gtest/gtest.h>

TEST(DateYMD, DayArithmetic)
{
    CDateYMD d(2024, 2, 28);
    d.AddDays(1);
    EXPECT_EQ(d, CDateYMD(2024, 2, 29));
    d.AddDays(1);
    EXPECT_EQ(d, CDateYMD(2024, 3, 1));
    d.AddDays(-366);
    EXPECT_EQ(d, CDateYMD(2023, 3, 1));
    CDateYMD partial(2023, 0, 0);  // month and day count as 1
    partial.AddDays(31);
    EXPECT_EQ(partial, CDateYMD(2023, 2, 1));
    EXPECT_EQ(CDateYMD(2000, 1, 1).DaysUntil(CDateYMD(2001, 1, 1)), 366);
    EXPECT_EQ(CDateYMD().ToDayNumber(), 0);
    EXPECT_GT(CDateYMD(1600, 1, 1).ToDayNumber(), 0);
    EXPECT_EQ(CDateYMD(2024, 12, 17).GetWeekday(), 2);  // a Tuesday
    CDateYMD today;
    today.SetToday();
    EXPECT_GE(today.m_year, 2024);
    EXPECT_FALSE(today.IsBeforeToday());
}

TEST(DateYMD, ReadsTypedDates)
{
    CDateYMD d;
    CString error;
    EXPECT_TRUE(d.SetFromText("25/12/2020", "dd/mm/yyyy", FALSE, &error));
    EXPECT_EQ(d, CDateYMD(2020, 12, 25));
    EXPECT_TRUE(d.SetFromText("12-25-2020", "mm/dd/yyyy", FALSE, &error));
    EXPECT_EQ(d, CDateYMD(2020, 12, 25));
    EXPECT_TRUE(d.SetFromText("3 Feb 1999", "dd/mm/yyyy", FALSE, &error));
    EXPECT_EQ(d, CDateYMD(1999, 2, 3));
    EXPECT_TRUE(d.SetFromText("2021", "dd/mm/yyyy", TRUE, &error));
    EXPECT_EQ(d, CDateYMD(2021, 0, 0));
    EXPECT_TRUE(d.SetFromText("6/2021", "dd/mm/yyyy", TRUE, &error));
    EXPECT_EQ(d, CDateYMD(2021, 6, 0));
    EXPECT_TRUE(d.SetFromText("  ", "dd/mm/yyyy", FALSE, &error));
    EXPECT_TRUE(d.IsEmpty());

    struct {
        const char* text;
        BOOL partial;
        const char* error;
    } bad[] = {
        {"6/2021", FALSE, "Date is incomplete"},
        {"31/4/2021", FALSE, "Invalid day of the month 31 for April 2021"},
        {"29/2/2023", FALSE, "Invalid day of the month 29 for February 2023"},
        {"1/13/2021", FALSE, "Invalid month"},
        {"1/x/2021", FALSE, "Date error, 'x' seen but a number was expected"},
        // The character named whole: an accented letter, "€".
        {"1/\xC3\xA9t\xC3\xA9/2021", FALSE, "Date error, '\xC3\xA9' seen but a number was expected"},
        {"\xE2\x82\xAC 1/1/2021", FALSE, "Date error, '\xE2\x82\xAC' seen but a number was expected"},
        {"1/1/1599", FALSE, "The year must be 1600 or later"},
        {"1/1/12345", FALSE, "Invalid year"},
    };
    d = CDateYMD(2000, 1, 2);
    for (const auto& c : bad) {
        error.Empty();
        EXPECT_FALSE(d.SetFromText(c.text, "dd/mm/yyyy", c.partial, &error)) << c.text;
        EXPECT_STREQ((LPCTSTR)error, c.error) << c.text;
        EXPECT_EQ(d, CDateYMD(2000, 1, 2)) << c.text;
    }
}

TEST(DateYMD, FormatsAndSettingsText)
{
    const CDateYMD d(2020, 3, 7);
    EXPECT_STREQ((LPCTSTR)d.Format("dd/mm/yyyy"), "07/03/2020");
    EXPECT_STREQ((LPCTSTR)d.Format("d mmmm yyyy"), "7 March 2020");
    EXPECT_STREQ((LPCTSTR)d.Format("ddd, mmm d, yy"), "Sat, Mar 7, 20");
    EXPECT_STREQ((LPCTSTR)CDateYMD(2020, 3, 0).Format("dd/mm/yyyy"), "03/2020");
    EXPECT_STREQ((LPCTSTR)CDateYMD(2020, 0, 0).Format("yyyy-mm-dd"), "2020");
    EXPECT_STREQ((LPCTSTR)CDateYMD().Format("dd/mm/yyyy"), "");

    EXPECT_STREQ((LPCTSTR)d.ToSettingsString(), "2020_3_7");
    CDateYMD back;
    EXPECT_TRUE(back.FromSettingsString("2020_3_7"));
    EXPECT_EQ(back, d);
    for (const char* bad : {"", "2020_3", "2020_3_7_1", "x_1_1", "2020_3_7x"})
        EXPECT_FALSE(back.FromSettingsString(bad)) << bad;
}

TEST(DateYMD, DescribesNamedFormats)
{
    CStringArray formats, names;
    formats.Add("dd/mm/yyyy");
    names.Add("Day/Month/Year");
    EXPECT_STREQ(DescribeDateFormat("dd/mm/yyyy", formats, names, CDateYMD(2020, 3, 7)),
                 "Day/Month/Year, e.g. 07/03/2020");
    EXPECT_STREQ(DescribeDateFormat("yyyy", formats, names, CDateYMD(2020, 3, 7)), "yyyy");
}
