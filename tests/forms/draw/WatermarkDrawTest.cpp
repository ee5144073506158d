// The watermark drawn at the colour depth the form's settings give the device: every colour at
// full colour, the nearest of 216 or of 16 colours, black and white by brightness.
#include "platform/base/FileSystem.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/Picture.h"

#include "foundation/StringUtil.h"

#include "forms/DocForm.h"
#include "forms/DocFormWatermark.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(WatermarkDrawTest, APictureIsDrawnAtTheColourDepthItIsGiven)
{
    pvgdi::EnsureGuiApplication();
    // Left half orange, right half dark blue.
    CDib dib;
    ASSERT_TRUE(dib.Create(8, 4, RGB(250, 100, 20)));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            dib.GetRow(y)[x] = 0xff000000u | 20u << 16 | 40u << 8 | 120u;
    const CString path = AppendPath(std::getenv("TMPDIR"), "watermark.bmp");
    CString error;
    ASSERT_TRUE(SavePictureFile(path, EPictureFormat::Bmp, dib, &error, 90, 24)) << (LPCTSTR)error;

    CDocForm form;
    form.m_watermarkFile = path;
    form.m_data.m_wmBleed = 1;
    form.m_data.m_wmStretch = 1;
    struct Case {
        int bits;
        COLORREF left, right;
    };
    const Case cases[] = {
        {24, RGB(250, 100, 20), RGB(20, 40, 120)},  // as it is
        {8, RGB(255, 102, 0), RGB(0, 51, 102)},     // six levels a channel
        {4, RGB(255, 0, 0), RGB(0, 0, 128)},        // the standard colours
        {1, RGB(255, 255, 255), RGB(0, 0, 0)},      // by brightness
    };
    CDocFormWatermark watermark;
    for (const Case& c : cases) {
        CTypesetCanvas canvas(80, 40);
        const RECT page{0, 0, 80, 40};
        watermark.Draw(&canvas.dc, form, page, page, page, 10, 10, c.bits);
        EXPECT_EQ(canvas.dc.GetPixel(20, 20), c.left) << c.bits << " bits";
        EXPECT_EQ(canvas.dc.GetPixel(60, 20), c.right) << c.bits << " bits";
    }
}

// The depth chosen for the device: the form's print or screen setting, never more than the
// device has.
TEST(WatermarkDrawTest, TheDepthComesFromThePrintOrScreenSetting)
{
    CDocFormData data;
    data.m_printDepth = 0;   // Black + White
    data.m_screenDepth = 1;  // 16 Colours
    EXPECT_EQ(ChooseWatermarkBits(data, TRUE, 24), 1);
    EXPECT_EQ(ChooseWatermarkBits(data, FALSE, 32), 4);
    data.m_printDepth = 3;  // Full Colour
    EXPECT_EQ(ChooseWatermarkBits(data, TRUE, 24), 24);
    EXPECT_EQ(ChooseWatermarkBits(data, TRUE, 1), 1);
}

}  // namespace
