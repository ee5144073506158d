// Numbers in stored texts, markup and files read and write the same in every locale. The
// program is started here as a user would start it, with the locale of the environment
// (ctest runs this program again under de_DE.UTF-8 and fr_FR.UTF-8, whose decimal point is a
// comma): the application object takes that locale from the environment, and what the program
// writes with the C library's number formats or reads back must still use ".".
#include "platform/gdi/DCInternal.h"

#include "foundation/Decimal.h"
#include "foundation/Measurement.h"
#include "foundation/NumberText.h"

#include "typeset/Typesetter.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

// The decimal point of the environment's locale, as the C library would have it; empty when
// the environment names no locale or one that is not installed.
std::string EnvironmentDecimalPoint()
{
    const char* name = std::getenv("LC_ALL");
    if (!name || !*name)
        return std::string();
    locale_t l = newlocale(LC_NUMERIC_MASK, name, (locale_t)0);
    if (!l)
        return std::string();
    const std::string point = nl_langinfo_l(RADIXCHAR, l);
    freelocale(l);
    return point;
}

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { pvgdi::EnsureGuiApplication(); }
};
const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

TEST(NumbersInEveryLocale, TheLocaleAskedForIsInstalled)
{
    const char* name = std::getenv("LC_ALL");
    if (!name || !*name)
        GTEST_SKIP() << "run without a locale in LC_ALL";
    // A missing locale would leave the C one in force and prove nothing.
    EXPECT_EQ(EnvironmentDecimalPoint(), ",") << name << " is not installed (scripts/install-deps.sh)";
}

TEST(NumbersInEveryLocale, PictureSizesAndNumberTextsUseAPoint)
{
    // A picture of 2.5 in by 1.5 in on a 96 dots per inch canvas.
    CTypesetCanvas canvas(600, 300, 96);
    CTypesetter ts;
    ts.Typeset(&TestStyles(), &canvas.dc, 1000, -1, 0, "{p|2.5in|1.5in}", "Default");
    ASSERT_EQ(ts.GetLines().size(), 1u);
    const CTypesetLineSeg& seg = ts.GetLines()[0].m_segs.front();
    ASSERT_NE(seg.m_pObject, nullptr);
    EXPECT_EQ(seg.m_pObject->m_nWidth, 240);
    EXPECT_EQ(seg.m_pObject->m_nHeight, 144);

    // What the program writes with the C library's formats and reads back.
    CString text;
    text.Format("%.2f|%g", 2.5, 0.125);
    EXPECT_EQ(text, "2.50|0.125");
    double value = 0;
    EXPECT_EQ(std::sscanf("1.75", "%lf", &value), 1);
    EXPECT_DOUBLE_EQ(value, 1.75);
    EXPECT_DOUBLE_EQ(std::strtod("0.005", nullptr), 0.005);
    EXPECT_TRUE(StrToDouble("3.25", value));
    EXPECT_DOUBLE_EQ(value, 3.25);
    EXPECT_EQ(DoubleToStr(1.5, 3), "1.5");

    // Stored lengths and decimals.
    CDecimal inches;
    ASSERT_TRUE(ParseMeasurement("2.5 in", inches));
    EXPECT_DOUBLE_EQ(inches.ToDouble(), 2.5);
    CDecimal d;
    d.SetFromDouble(0.005);
    EXPECT_EQ(d.ToString(), "0.005");
}
