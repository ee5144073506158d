// Label sheet types: stored form, layout on paper in both orientations, the built-in list.
#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"

#include "print/LabelSheetType.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks label sheet definitions as stored strings, as layouts on a given paper, and as the
// built-in list that is filled in or repaired on request. The sheets under test are looked up in a
// new manager's defaults and parsed from their strings, so the layout tests exercise the parser as
// well. The layouts work in inches, and small helpers convert from and to centimetres. The unit is
// a profile setting outside the objects under test, so the test that needs centimetres sets it for
// its own scope, and 0 is written when the scope ends.
struct CentimetreUnits {
    CentimetreUnits() { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 2); }
    ~CentimetreUnits() { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0); }
};

double Cm(const CDecimal& inches)
{
    return inches.ToDouble() * 2.54;
}

CLabelSheetType BuiltIn(const char* name)
{
    // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value;
    // a name that is not found goes on with an empty definition and fails the load as well.
    CLabelSheetTypeMapMgr mgr;
    mgr.CreateDefaults(0);
    CString definition;
    EXPECT_TRUE(mgr.m_definitions.Lookup(name, definition)) << name;
    CLabelSheetType type;
    EXPECT_TRUE(type.LoadFromString(definition)) << definition.GetString();
    return type;
}

CDecimal Inches(double cm)
{
    CDecimal d;
    d.SetFromDouble(cm / 2.54);
    return d;
}

TEST(LabelSheetType, DefaultLabelsSheetOnA4InBothOrientations)
{
    const CLabelSheetType type = BuiltIn("Avery L7160");
    const CLabelSheetLayout portrait = type.GetLayout(Inches(21), Inches(29.7), FALSE);
    EXPECT_EQ(portrait.m_nColumns, 3);
    EXPECT_EQ(portrait.m_nRows, 7);
    EXPECT_NEAR(Cm(portrait.m_right), 0.73, 1e-5);
    EXPECT_NEAR(Cm(portrait.m_bottom), 1.44, 1e-5);

    // Turning the sheet swaps columns with rows and label width with height, so the portrait
    // bottom margin, 1.44, comes back as the right one, and the portrait right margin, 0.73, as
    // the bottom one.
    const CLabelSheetLayout landscape = type.GetLayout(Inches(29.7), Inches(21), TRUE);
    EXPECT_EQ(landscape.m_nColumns, 7);
    EXPECT_EQ(landscape.m_nRows, 3);
    EXPECT_NEAR(Cm(landscape.m_width), 3.81, 1e-5);
    EXPECT_NEAR(Cm(landscape.m_height), 6.35, 1e-5);
    EXPECT_NEAR(Cm(landscape.m_left), 1.59, 1e-5);
    EXPECT_NEAR(Cm(landscape.m_top), 0.72, 1e-5);
    // 29.7 - 1.59 - 6 x 3.81 - 3.81 and 21 - 0.72 - 2 x 6.6 - 6.35.
    EXPECT_NEAR(Cm(landscape.m_right), 1.44, 1e-5);
    EXPECT_NEAR(Cm(landscape.m_bottom), 0.73, 1e-5);
}

TEST(LabelSheetType, SheetLargerThanPaperGivesNegativeMargins)
{
    const CLabelSheetLayout layout = BuiltIn("Avery L7167").GetLayout(Inches(21), Inches(21), FALSE);
    EXPECT_LT(layout.m_bottom.ToDouble(), 0.0);
    // 21 - 0.47 - 28.9 is -8.37 cm: the shortfall is kept as a negative margin, not cut off at 0.
    EXPECT_NEAR(Cm(layout.m_bottom), 21 - 0.47 - 28.9, 1e-5);
}

TEST(LabelSheetType, SummaryAndStoredFormInTheUsersUnit)
{
    CentimetreUnits cm;
    CLabelSheetType type = BuiltIn("Avery L7160");
    EXPECT_STREQ(type.GetSummary(), "A4 Address Labels, 3 column(s), 7 row(s), 6.35 cm x 3.81 cm");
    CLabelSheetType back;
    ASSERT_TRUE(back.LoadFromString(type.SaveToString()));
    EXPECT_TRUE(back.IsEqual(type));
    // Without this change, an IsEqual that ignored the row count would pass unnoticed.
    back.m_nRows = 8;
    EXPECT_FALSE(back.IsEqual(type));
}

TEST(LabelSheetType, DamagedStoredFormsDoNotRead)
{
    // Packs ten items in stored order: version, name, six measures, columns and rows, so that each
    // call can spoil one of them.
    auto stored = [](const char* version, const char* columns, const char* rows, const char* measure = "1 cm") {
        CStringArray items;
        items.Add(version);
        items.Add("Sheet");
        for (int i = 0; i < 6; ++i)
            items.Add(measure);
        items.Add(columns);
        items.Add(rows);
        return PackStringArray(items);
    };
    CLabelSheetType type;
    // The sound form comes first, to show that the refusals below come from the spoiled item; 100
    // rows still read, 101 do not.
    EXPECT_TRUE(type.LoadFromString(stored("a", "1", "100")));
    EXPECT_FALSE(type.LoadFromString(stored("a", "0", "7")));
    EXPECT_FALSE(type.LoadFromString(stored("a", "3", "101")));
    EXPECT_FALSE(type.LoadFromString(stored("a", "3", "x")));
    EXPECT_FALSE(type.LoadFromString(stored("b", "3", "7")));
    EXPECT_FALSE(type.LoadFromString(stored("a", "3", "7", "1.2.3 cm")));
    EXPECT_FALSE(type.LoadFromString("not packed at all"));
    EXPECT_FALSE(type.LoadFromString(""));
    // One item with a valid version: the array unpacks but is too short.
    CStringArray short9;
    short9.Add("a");
    EXPECT_FALSE(type.LoadFromString(PackStringArray(short9)));
}

TEST(LabelSheetType, BuiltInListRestoresDamagedEntriesAndKeepsGoodOnes)
{
    CLabelSheetTypeMapMgr mgr;
    CStringArray fixed;
    mgr.GetFixedNames(fixed);
    ASSERT_EQ(fixed.GetSize(), 41);
    EXPECT_STREQ(fixed[0], "Avery L7159");
    EXPECT_STREQ(fixed[40], "Avery J8651");

    mgr.CreateDefaults(0);
    EXPECT_EQ(mgr.m_definitions.GetCount(), 41);
    int id = 0;
    EXPECT_TRUE(mgr.m_ids.Lookup("Avery J8651", id));
    EXPECT_EQ(id, LABEL_SHEET_TYPE_ID);
    const CLabelSheetType small = BuiltIn("Avery J8651");
    EXPECT_EQ(small.m_nColumns, 5);
    EXPECT_EQ(small.m_nRows, 13);

    CLabelSheetType edited = BuiltIn("Avery L7160");
    edited.m_strDescription = "Mine";
    // One entry is changed but still readable, the other is not; the second CreateDefaults must
    // keep the first and replace the second.
    mgr.m_definitions.SetAt("Avery L7160", edited.SaveToString());
    mgr.m_definitions.SetAt("Avery L7161", "damaged");
    mgr.CreateDefaults(0);
    CString text;
    ASSERT_TRUE(mgr.m_definitions.Lookup("Avery L7161", text));
    CLabelSheetType restored;
    EXPECT_TRUE(restored.LoadFromString(text));
    EXPECT_EQ(restored.m_nRows, 6);
    ASSERT_TRUE(mgr.m_definitions.Lookup("Avery L7160", text));
    EXPECT_EQ(text, edited.SaveToString());
}

}  // namespace
