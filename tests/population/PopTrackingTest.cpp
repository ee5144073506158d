#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "population/PopResponsiveness.h"
#include "population/PopText.h"
#include "population/PopTracking.h"

#include <gtest/gtest.h>

TEST(PopTextTest, MemoryUsage)
{
    const struct {
        long long bytes;
        const char* text;
    } cases[] = {
        {0, ""},
        {-5, ""},
        {512, "Memory usage: 1Kb"},
        {1024, "Memory usage: 1Kb"},
        {1048575, "Memory usage: 1024Kb"},
        {1048576, "Memory usage: 1.0Mb"},
        {1572864, "Memory usage: 1.6Mb"},  // the tenth is taken upwards
        {2097151, "Memory usage: 1.9Mb"},  // but never past 9
    };
    for (const auto& c : cases) {
        // The preset text proves that zero and negative counts clear the output instead of leaving
        // it alone.
        CString out = "stale";
        FormatPopMemoryUsage(out, c.bytes);
        EXPECT_EQ(c.text, out) << c.bytes;
    }
}

TEST(PopTextTest, FailureTexts)
{
    // The term is shared state, so it is removed at the end. The checks between are EXPECTs, which
    // carry on after a failure; a failing ASSERT would return early and leave "cavies" set for
    // later tests.
    AddTerm("animals", "cavies");
    EXPECT_EQ("Insufficient memory [T-F-3].\n\nThe operation you attempted cannot be completed.\n\nUse a smaller data "
              "set (e.g. fewer cavies or fewer ancestor generations).",
              PopInsufficientMemory("T-F-3"));
    CString out;
    FormatPopInternalError(out, "Invalid mating sire entry number [%s] of ~animals~.", "P-G-9");
    EXPECT_EQ("Invalid mating sire entry number [P-G-9] of cavies.\n\nThis is an internal (unexpected) error.", out);
    SetPopOperationCancelled(out);
    EXPECT_EQ("Operation cancelled.", out);
    RemoveTerm("animals");
}

TEST(PopTrackingTest, NestedTrackersSeeEveryBlock)
{
    CPopTrackerScope outer;
    CTrackedBuffer before;
    ASSERT_TRUE(before.Allocate(1000, false));
    // Opened after the 1000-byte block, so it counts only what follows: 100 bytes here against
    // 1100 in the outer scope.
    CPopTrackerScope inner;
    {
        CTrackedArray<int> a;
        ASSERT_TRUE(a.Allocate(25, true));  // 100 bytes
        EXPECT_EQ(1100, outer.GetCurrent());
        EXPECT_EQ(100, inner.GetCurrent());
        a.Release();
        a.Release();  // a second release does nothing
    }
    EXPECT_EQ(1000, outer.GetCurrent());
    EXPECT_EQ(0, inner.GetCurrent());
    EXPECT_EQ(1100, outer.GetPeak());
    EXPECT_EQ(100, inner.GetPeak());
    // Replacing counts the new block and uncounts the old one; a refused size keeps the old.
    ASSERT_TRUE(before.Allocate(300, false));
    EXPECT_EQ(300, outer.GetCurrent());
    // At eight bytes each, this many doubles need about twice SIZE_MAX bytes, more than a size_t
    // can hold.
    EXPECT_FALSE(CTrackedArray<double>().Allocate(SIZE_MAX / 4));
}

TEST(PopTrackingTest, ResizeTrackedIntList)
{
    CPopTrackerScope scope;
    CTrackedBuffer buffer;
    int* list = nullptr;
    int count = 0;
    ASSERT_TRUE(ResizeTrackedIntList(list, count, 4, buffer));
    FillIntList(list, 4, 7);
    ASSERT_TRUE(ResizeTrackedIntList(list, count, 2, buffer));
    EXPECT_EQ(2, count);
    // Shrinking from 4 to 2 keeps the leading values, and 2 x 4 bytes leaves 8 counted.
    EXPECT_EQ(7, list[1]);
    EXPECT_EQ(8, scope.GetCurrent());
    ASSERT_TRUE(ResizeTrackedIntList(list, count, 0, buffer));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(0, scope.GetCurrent());
}

namespace {
// A progress display whose user pressed Cancel (or Esc) at once.
class CCancelledDisplay : public CProgressDisplay {
public:
    void Start(CWnd*, UINT, LPCTSTR, DWORD dwStyle) override { m_style = dwStyle; }
    void SetRange(int nPos, int nMax) override
    {
        m_pos = nPos;
        m_max = nMax;
    }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR text) override { m_message = text; }
    BOOL PumpMessages() override { return TRUE; }
    DWORD m_style = 0;
    int m_pos = -1, m_max = -1;
    CString m_message;
};
}  // namespace

TEST(PopResponsivenessTest, CancelOnlyWhereAllowed)
{
    for (BOOL allow : {TRUE, FALSE}) {
        auto display = std::make_unique<CCancelledDisplay>();
        // Taken before the move, since the handler then owns the display; valid only while the
        // handler lives.
        CCancelledDisplay* d = display.get();
        CPopResponsivenessHandlerWithProgressWnd h(nullptr, std::move(display), allow);
        EXPECT_EQ(allow ? 0x2u : 0u, d->m_style & 0x2);
        h.Begin("Computing inbreeding...", 50);
        h.StepBy(3);
        h.StepBy(4);
        EXPECT_EQ("Computing inbreeding...", d->m_message);
        // Only SetRange writes this, so 7 shows that the handler adds up the steps 3 and 4 and
        // passes on the total.
        EXPECT_EQ(7, d->m_pos);
        EXPECT_EQ(50, d->m_max);
        CString text = "stale";
        h.CheckCancel(text);
        // The display reports a cancel in both rounds; where cancelling is not allowed the text
        // must still be emptied of "stale".
        EXPECT_EQ(allow ? "cancelled" : "", text);
    }
}
