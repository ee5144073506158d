/*
 * Checks how a gradient turns values into a limited number of colours, and how it survives being
 * stored as text. The scale takes its ends, colours and steps from a gradient, and the tests see
 * the result only through the colours it returns. The text form has its own limits on the steps,
 * wider than those of the scale.
 */
#include "population/PopColourScale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// Samples 1001 evenly spaced values from 0 to 1, both ends included. That is about ten samples a
// step at 100 steps, so no step is missed.
size_t DistinctColours(CPopColourScale& scale)
{
    std::set<COLORREF> colours;
    for (int i = 0; i <= 1000; ++i)
        colours.insert(scale.GetColour(i / 1000.0));
    return colours.size();
}

}  // namespace

TEST(PopColourScaleTest, EndsStepsAndReversal)
{
    CPopColourScale scale;  // 0 white .. 1 black, 20 steps
    EXPECT_EQ(RGB(255, 255, 255), scale.GetColour(-1));
    EXPECT_EQ(RGB(255, 255, 255), scale.GetColour(0));
    EXPECT_EQ(RGB(0, 0, 0), scale.GetColour(1));
    EXPECT_EQ(RGB(0, 0, 0), scale.GetColour(7));
    // NaN compares false with everything, so it needs a defined result: the low colour.
    EXPECT_EQ(RGB(255, 255, 255), scale.GetColour(NAN));
    EXPECT_EQ(20u, DistinctColours(scale));

    // The ends given the other way round: the colours stay with their values.
    CPopGradient reversed;
    reversed.m_fFrom = 1.0;
    reversed.m_fTo = 0.0;
    reversed.m_crFrom = RGB(255, 0, 0);
    reversed.m_crTo = RGB(0, 0, 255);
    scale.SetGradient(reversed);
    EXPECT_EQ(RGB(0, 0, 255), scale.GetColour(0));
    EXPECT_EQ(RGB(255, 0, 0), scale.GetColour(1));
    EXPECT_EQ(RGB(0, 0, 255), scale.GetColour(0.01));

    // The scale keeps its steps within 2 to 100: 0 and 1 act as 2, and 500 acts as 100.
    for (const auto& [steps, colours] : {std::pair{0, 2u}, {1, 2u}, {2, 2u}, {50, 50u}, {500, 100u}}) {
        CPopGradient g;
        g.m_nSteps = steps;
        scale.SetGradient(g);
        EXPECT_EQ(colours, DistinctColours(scale)) << steps;
    }

    // Equal ends: below or at them the low colour, above the high one.
    CPopGradient flat;
    flat.m_fFrom = flat.m_fTo = 0.5;
    scale.SetGradient(flat);
    EXPECT_EQ(RGB(255, 255, 255), scale.GetColour(0.5));
    EXPECT_EQ(RGB(0, 0, 0), scale.GetColour(0.6));
}

TEST(PopColourScaleTest, TextForm)
{
    // Both numbers are exact in binary, so they can be compared for equality after the round trip.
    // The descending order of the ends is kept.
    CPopGradient g;
    g.m_fFrom = 0.125;
    g.m_fTo = -3.5;
    g.m_crFrom = RGB(1, 2, 3);
    g.m_nSteps = 37;
    CPopGradient back;
    ASSERT_TRUE(PopGradientFromText(PopGradientToText(g), back));
    EXPECT_EQ(g.m_fFrom, back.m_fFrom);
    EXPECT_EQ(g.m_fTo, back.m_fTo);
    EXPECT_EQ(g.m_crFrom, back.m_crFrom);
    EXPECT_EQ(g.m_crTo, back.m_crTo);
    EXPECT_EQ(37, back.m_nSteps);

    g.m_nSteps = 5000;
    ASSERT_TRUE(PopGradientFromText(PopGradientToText(g), back));
    EXPECT_EQ(1000, back.m_nSteps);
    g.m_nSteps = 0;
    ASSERT_TRUE(PopGradientFromText(PopGradientToText(g), back));
    EXPECT_EQ(2, back.m_nSteps);

    // A marker value: refused texts must leave the gradient as it was.
    back.m_nSteps = 9;
    for (const char* bad : {"", "garbage", "1,a"})
        EXPECT_FALSE(PopGradientFromText(bad, back)) << bad;
    EXPECT_EQ(9, back.m_nSteps);
}
