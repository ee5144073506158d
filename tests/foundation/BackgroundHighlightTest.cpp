// Background highlights: the text form and the stored form, with what damaged input gives.
#include "foundation/BackgroundHighlight.h"
#include "foundation/PackedArray.h"

#include "tests/foundation/ArchiveFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_archive;

CString Packed(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return PackStringArray(a);
}

// A failed read must not leave the old or half-read values behind, so the targets start from
// values unlike the expected ones and the object is compared again after each refusal.
TEST(BackgroundHighlightTest, TextFormRoundTripsAndRefusesAnythingElse)
{
    const CBackgroundHighlight h(0x123456, 1, 0x654321);
    CBackgroundHighlight back(0, 0, 0);
    ASSERT_TRUE(back.FromText(h.ToText()));
    EXPECT_TRUE(back == h);

    CBackgroundHighlight read;
    ASSERT_TRUE(read.FromText(Packed({"a", "255", "5", "0"})));
    EXPECT_EQ(read, CBackgroundHighlight(255, 2, 0));  // a hatch above 2 is 2
    // In turn these are three parts instead of four, a wrong leading tag, a colour that is not a
    // number, and text that is no packed array.
    for (const CString& bad : {Packed({"a", "255", "0"}), Packed({"b", "255", "0", "0"}),
                               Packed({"a", "red", "0", "0"}), CString("not packed at all")}) {
        CBackgroundHighlight h2(1, 1, 1);
        EXPECT_FALSE(h2.FromText(bad)) << LPCTSTR(bad);
        EXPECT_EQ(h2, CBackgroundHighlight()) << LPCTSTR(bad);  // the defaults
    }
}

TEST(BackgroundHighlightTest, StoredFormAndItsVersion)
{
    CBackgroundHighlight h(0x00AABBCC, 2, 0x00010203);
    const Bytes bytes = Store([&](CArchive& ar) { h.Serialize(ar); });
    // Two bytes of version 0 come first, then the first colour, the hatch and the second colour in
    // four bytes each, lowest byte first, so 0x00AABBCC is stored as CC BB AA 00.
    EXPECT_EQ(bytes, (Bytes{0, 0, 0xCC, 0xBB, 0xAA, 0, 2, 0, 0, 0, 0x03, 0x02, 0x01, 0}));
    Load(bytes, [&](CArchive& ar) {
        CBackgroundHighlight back;
        back.Serialize(ar);
        EXPECT_EQ(back, h);
    });
    // Version 1 is refused and leaves the defaults; a stored hatch of 9 reads as 2.
    Load(Bytes{1, 0, 1, 2, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0}, [&](CArchive& ar) {
        CBackgroundHighlight v(1, 1, 1);
        EXPECT_EQ(PromptError([&] { v.Serialize(ar); }).first, 8124u);
        EXPECT_EQ(v, CBackgroundHighlight());
    });
    Load(Bytes{0, 0, 1, 2, 3, 0, 9, 0, 0, 0, 0, 0, 0, 0}, [&](CArchive& ar) {
        CBackgroundHighlight v;
        v.Serialize(ar);
        EXPECT_EQ(v.m_nHatch, 2);
    });
    // Cut short: the archive's error, and the defaults.
    Load(Bytes{0, 0, 1, 2}, [&](CArchive& ar) {
        // The data ends after the version and two of the colour's four bytes. Starting from 1, 1,
        // 1 shows that the defaults are really put back when the read throws.
        CBackgroundHighlight v(1, 1, 1);
        EXPECT_ANY_THROW(v.Serialize(ar));
        EXPECT_EQ(v, CBackgroundHighlight());
    });
}

}  // namespace
