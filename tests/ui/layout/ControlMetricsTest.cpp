// Control metrics: measured on the sample dialog in its font, once, without showing it.
#include "platform/window/Dialog.h"

#include "ui/layout/ControlMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlMetricsTest, MeasuresTheSamplesInTheDialogFont)
{
    ResetControlMetrics();
    const CSize check = GetCheckBoxSize();
    // The check boxes are 10 units high and the edit 12, in the template's font.
    CDialogTemplateData t("", WS_POPUP, 0, 0, 10, 10, "MS Sans Serif", 8);
    const CSize base = AfxGetTemplateBaseUnits(t.Get());
    EXPECT_NEAR(check.cy, 10 * base.cy / 8.0, 1);
    EXPECT_EQ(check.cx, check.cy);
    EXPECT_GT(GetCheckBoxSpacing(), 0);
    EXPECT_NEAR(GetEditHeight(), 12 * base.cy / 8.0, 1);
    // The label stands lower than the edit beside it; the group's frame is around both.
    EXPECT_GT(GetLabelToEditOffset(), 0);
    EXPECT_GT(GetGroupBoxLeftInset(), 0);
    EXPECT_GT(GetGroupBoxTopInset(), 0);
    EXPECT_GT(GetGroupBoxBottomInset(), 0);
    EXPECT_GT(GetGroupBoxRightInset(), 0);
    // A tab control adds room for its tabs above its pages.
    EXPECT_GT(GetTabControlTopBorder(), GetTabControlLeftBorder());
    EXPECT_GE(GetTabControlBorderSize().cy, GetTabControlTopBorder());
    EXPECT_GT(GetButtonTextSize().cx, 0);
    EXPECT_GT(GetButtonTextSize().cy, 0);
}

TEST(ControlMetricsTest, TheMeasuringDialogEndsBeforeItIsShown)
{
    CDiscoverControlMetricsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 3);
}

}  // namespace
