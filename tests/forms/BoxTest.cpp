// Boxes: amount and position texts, the box head, the layout step (page rule, stretch,
// dependencies) and the factory.
#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"

#include "forms/Box.h"
#include "forms/CircAncBox.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Selects the measurement unit for one scope. The setting is shared by the whole process, and the
// destructor writes 0 instead of the value found at the start, so an inner guard that ends would
// also undo an outer one.
struct UnitsGuard {
    explicit UnitsGuard(int units) { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", units); }
    ~UnitsGuard() { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0); }
};

// A box whose contents need a fixed height.
class CTestBox : public CBox {
public:
    int m_contentHeight = 0;
    // Stays at -1 until LayoutContents runs, so a box whose contents were not laid out can be told
    // from one laid out at width 0.
    int m_lastContentWidth = -1;
    char GetKindLetter() const override { return 'd'; }
    // Hands the offered width back unchanged and asks for the fixed height, which leaves the frame
    // insets as the difference a test has to work out.
    SIZE LayoutContents(void*, const CBoxLayoutHost&, CDC*, int width, int, int, int) override
    {
        m_lastContentWidth = width;
        return SIZE{width, m_contentHeight};
    }
};

// A page of 1000 by 3000 units at 300 ppi with margins of 150.
struct CTestForm : CBoxLayoutHost {
    // Boxes are held by pointer, so the references Add returns stay valid when the vector grows or
    // its elements are swapped.
    std::vector<std::unique_ptr<CTestBox>> boxes;
    int ppi = 300;
    int GetLayoutPPIX() const override { return ppi; }
    int GetLayoutPPIY() const override { return ppi; }
    int GetPrintableWidth() const override { return 1000; }
    // 150 + 2700 + 150 makes the page height of 3000, so the printable area of the first page ends
    // at 2850.
    int GetPrintableHeight() const override { return 2700; }
    int GetLeftMargin() const override { return 150; }
    int GetTopMargin() const override { return 150; }
    int GetBottomMargin() const override { return 150; }
    int GetPageHeight() const override { return 3000; }
    // An unknown id gives null, which is how a reference to a missing box shows itself to amounts
    // and positions.
    const CBox* FindBoxById(int id) const override
    {
        for (const auto& b : boxes)
            if (b->m_data.m_id == id)
                return b.get();
        return nullptr;
    }
    CTestBox& Add(int id)
    {
        boxes.push_back(std::make_unique<CTestBox>());
        boxes.back()->m_data.m_id = id;
        return *boxes.back();
    }
    // Repeats passes over the boxes until one pass makes no progress. Boxes that wait for each
    // other, or for a missing id, are left unresolved instead of keeping the loop running.
    void Layout()
    {
        // Results of an earlier layout are cleared from all boxes before the first step, so no box
        // can build on an old size of another.
        for (auto& b : boxes)
            b->ResetLayout();
        bool changed = true;
        while (changed) {
            changed = false;
            // Boxes are taken in vector order: one can use what an earlier box resolved in the
            // same pass, but has to wait a pass for a later one.
            for (auto& b : boxes)
                if (!b->IsResolved() && b->ResolveLayoutStep(nullptr, *this, nullptr, 0))
                    changed = true;
        }
    }
};

// A text that can't be read is recorded as a failure and the amount is still returned, since the
// ASSERT macros can't be used in a function that returns a value.
CBoxAmount Amount(const char* text)
{
    CBoxAmount a;
    EXPECT_TRUE(a.FromString(text)) << text;
    return a;
}

}  // namespace

TEST(BoxAmountTest, ReadsAndRejectsAmountTexts)
{
    // The second letter picks the kind: b is a share of the box whose id stands before the comma,
    // p a share of the page and a a fixed length.
    CBoxAmount a = Amount("ab1,100%");
    EXPECT_EQ(a.m_kind, CBoxAmount::kindBox);
    EXPECT_EQ(a.m_refId, 1);
    EXPECT_EQ(a.m_percent.Compare(CDecimal::Constant(100)), 0);
    EXPECT_TRUE(Amount("ab1,100") == a);  // the "%" sign is optional
    EXPECT_EQ(Amount("ap40%").m_kind, CBoxAmount::kindPage);
    EXPECT_EQ(Amount("aa0 in").m_kind, CBoxAmount::kindFixed);

    // Rejected here are missing or unknown letters, a box id that is zero, absent or too large, a
    // wrong separator, and a length without a number.
    for (const char* bad : {"", "a", "x", "ab0,50%", "ab,50%", "ab1;50%", "ab99999999999,1%", "aq5", "aa in", "pa1"}) {
        CBoxAmount b;
        EXPECT_FALSE(b.FromString(bad)) << bad;
    }
}

TEST(BoxAmountTest, DeviceUnitsRoundAndNeverLoseANonZeroAmount)
{
    CTestForm form;
    // 0.001 in at 300 ppi is 0.3 units, which would round to 0 but must give 1. The negative
    // share, -100 of 1000, is also raised to 1, while amounts of exactly zero stay 0.
    struct {
        const char* text;
        int x;
    } cases[] = {{"aa0.001 in", 1}, {"aa0 in", 0}, {"ap-10%", 1}, {"ap50%", 500}, {"aa1 in", 300}, {"ap0%", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Amount(c.text).ToDeviceX(form), c.x) << c.text;

    // A percentage of another box waits for that box; a deleted box never comes.
    CBoxAmount of2 = Amount("ab2,50%");
    EXPECT_FALSE(of2.IsReadyX(form));
    CTestBox& two = form.Add(2);
    two.m_width = 400;
    // Only the width flag is set, so the amount becomes ready across but not down. Its value is
    // then 50% of 400, which is 200.
    two.m_resolved = BOXRESOLVED_WIDTH;
    EXPECT_TRUE(of2.IsReadyX(form));
    EXPECT_FALSE(of2.IsReadyY(form));
    EXPECT_EQ(of2.ToDeviceX(form), 200);
}

TEST(BoxAmountTest, FixedLengthsFollowTheMeasurementUnit)
{
    CBoxAmount inch = CBoxAmount::Fixed(1);
    CString text;
    {
        // The inner scope ends this guard before the loop, so the text is written in millimetres
        // but read back under the other settings.
        UnitsGuard mm(1);
        text = inch.ToString();
    }
    EXPECT_EQ(text, "aa25.4 mm");
    // The text names its own unit, so 25.4 mm has to read as one inch whatever the setting is.
    for (int units = 0; units <= 3; ++units) {
        UnitsGuard u(units);
        EXPECT_TRUE(Amount(text) == inch) << units;
    }
    UnitsGuard cm(2);
    // Without a unit in the text the setting decides: 1 is taken as a centimetre and kept as about
    // 0.3937 inches.
    EXPECT_NEAR(Amount("aa1").m_length.ToDouble(), 1 / 2.54, 1e-7);
}

TEST(BoxPositionTest, ReadsPositionTexts)
{
    CBoxPosition p;
    ASSERT_TRUE(p.FromString("p4:aa0 in"));
    EXPECT_EQ(p.m_kind, CBoxPosition::posPageStart);
    EXPECT_EQ(p.m_refId, 4);
    // The same object is read into again, so the kind and id of the first text must both be
    // replaced.
    ASSERT_TRUE(p.FromString("U1:ap1%"));
    EXPECT_EQ(p.m_kind, CBoxPosition::posAfter);
    EXPECT_EQ(p.ToString(), "U1:ap1%");
    // A position that follows a box needs an id above zero, although the page position p0 is
    // accepted in the version a head below. The rest have an unknown letter, no colon, a negative
    // or missing id, or an unreadable amount.
    for (const char* bad : {"U0:ap1%", "l0:aa0 in", "x1:ap1%", "p1ap1%", "p-1:ap1%", "p:ap1%", "L1:zz"})
        EXPECT_FALSE(p.FromString(bad)) << bad;
}

TEST(BoxHeadTest, RoundTripsAndRejectsDamagedHeads)
{
    CTestBox box;
    box.m_data.m_name = "Details";
    box.m_data.m_id = 9;
    box.m_data.m_vert.FromString("U3:ap1%");
    box.m_data.m_width = StandardBoxAmount(40);
    box.m_data.m_height = StandardBoxAmount(107);  // 1 inch
    box.m_data.m_stretchToFit = 2;
    box.m_data.m_background = 0x00ff00;
    box.m_data.m_frame = GetBuiltInFrame(21);
    CString text = box.SaveToString();
    CTestBox back;
    ASSERT_TRUE(back.LoadFromString(text));
    // Both checks are needed: the first compares the loaded fields, the second shows that saving
    // them again gives the same text.
    EXPECT_TRUE(back.IsEqualBase(box));
    EXPECT_EQ(back.SaveToString(), text);

    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(text, items));
    ASSERT_EQ(items.GetSize(), 15);
    // Works on a copy and changes one item, so each case has a single fault and items stays whole
    // for the next.
    auto damaged = [&](int index, const char* value) {
        CStringArray a;
        a.Copy(items);
        a[index] = value;
        return PackStringArray(a);
    };
    CStringArray fourteen;
    fourteen.Copy(items);
    fourteen.RemoveAt(14);
    // Fourteen items are too few here, although a version a head has just that many. The other
    // cases spoil one item each, and the last is an empty text.
    for (const CString& bad :
         {PackStringArray(fourteen), damaged(3, "-1"), damaged(3, "99999999999"), damaged(3, "x"),
          damaged(4, "U0:ap1%"), damaged(10, "yes"), damaged(13, "#xyz"), damaged(14, "junk"), CString("")}) {
        CTestBox b;
        EXPECT_FALSE(b.LoadFromString(bad)) << bad;
    }
}

TEST(BoxHeadTest, VersionAMakesAPlainFrame)
{
    CStringArray a;
    for (const char* item : {"a", "Old", "", "2", "p0:aa0 in", "p0:aa0 in", "ap50%", "ap20%", "0.005 in", "0.02 in",
                             "f", "f", "#000000", "Default"})
        a.Add(item);
    CTestBox box;
    ASSERT_TRUE(box.LoadFromString(PackStringArray(a)));
    // The separate line items of the old head have to come out as the same frame as built-in
    // number 1.
    EXPECT_TRUE(box.m_data.m_frame.IsEqual(GetBuiltInFrame(1)));
    EXPECT_EQ(box.m_data.m_id, 2);
}

TEST(BoxLayoutTest, PageRuleMovesBoxesThatWouldCrossOrOverrunThePage)
{
    // 2500 + 600 passes the page edge at 3000, and 2000 + 900 passes the printable end at 2850, so
    // both move to 3000. The 3500 high box is taller than any page and stays where it is.
    struct {
        int y, height, span, expected;
    } cases[] = {
        {2500, 600, 0, 3000},   // crosses the page boundary
        {2000, 900, 0, 3000},   // ends below the printable bottom
        {3150, 3500, 0, 3150},  // already at a page's top margin
        {2500, 600, 1, 2500},   // may span pages
        {1000, 300, 0, 1000},   // fits
    };
    for (const auto& c : cases) {
        CTestForm form;
        form.ppi = 100;
        CTestBox& box = form.Add(1);
        // At 100 ppi a unit is a hundredth of an inch, and the spacing counts from the top margin:
        // for y 2500 it is 23.5 in, or 2350 units below 150.
        box.m_data.m_vert.m_spacing = CBoxAmount::Fixed((c.y - 150) / 100.0);
        box.m_data.m_height = CBoxAmount::Fixed(c.height / 100.0);
        box.m_data.m_width = StandardBoxAmount(50);
        box.m_data.m_allowPageSpan = c.span;
        form.Layout();
        ASSERT_TRUE(box.IsResolved());
        EXPECT_EQ(box.m_y, c.expected) << c.y << "+" << c.height;
        EXPECT_EQ(box.m_rect.bottom - box.m_rect.top, c.height);
    }
}

TEST(BoxLayoutTest, RelativePositionsAndStretchToFit)
{
    CTestForm form;
    CTestBox& first = form.Add(3);
    first.m_data.m_width = StandardBoxAmount(50);
    first.m_data.m_height = StandardBoxAmount(10);
    // Added before the box it follows, so it needs a second pass.
    CTestBox& below = form.Add(9);
    below.m_data.m_vert.FromString("U3:aa0.1 in");
    below.m_data.m_horz.FromString("u3:aa0 in");
    below.m_data.m_width.FromString("ab3,50%");
    below.m_data.m_height = StandardBoxAmount(0);
    below.m_data.m_stretchToFit = 1;
    below.m_data.m_frame = GetBuiltInFrame(1);
    below.m_contentHeight = 400;
    // Swaps only the pointers, so first and below still name the same boxes, but the dependent one
    // is now tried first.
    std::swap(form.boxes[0], form.boxes[1]);
    form.Layout();
    ASSERT_TRUE(first.IsResolved());
    ASSERT_TRUE(below.IsResolved());
    EXPECT_EQ(below.m_width, 250);
    // The right edges line up: the first box runs from 150 to 650, and half its width of 500 puts
    // the left edge at 400.
    EXPECT_EQ(below.m_x, 150 + 500 - 250);
    // The first box is 10% of 2700 high and ends at 420; the spacing of 0.1 in adds 30.
    EXPECT_EQ(below.m_y, 150 + 270 + 30);
    RECT in = GetBuiltInFrame(1).GetInsets(300, 300);
    // The height set above is zero, so all of it comes from stretching: the contents plus the top
    // and bottom insets of the frame.
    EXPECT_EQ(below.m_height, 400 + in.top + in.bottom);
    EXPECT_EQ(below.m_lastContentWidth, 250 - in.left - in.right);
}

TEST(BoxLayoutTest, MutualDependenciesAndMissingReferencesStayUnresolved)
{
    CTestForm form;
    CTestBox& a = form.Add(1);
    CTestBox& b = form.Add(2);
    a.m_data.m_vert.FromString("U2:ap0%");
    b.m_data.m_vert.FromString("U1:ap0%");
    CTestBox& orphan = form.Add(3);
    orphan.m_data.m_horz.FromString("U7:ap0%");
    orphan.m_data.m_width.FromString("ab7,10%");
    bool changed = true;
    while (changed) {
        changed = false;
        // The |= operator calls the step for each box even after one has reported a change, which
        // || would skip.
        for (auto& box : form.boxes)
            changed |= box->TestLayoutStep(form) != FALSE;
    }
    EXPECT_FALSE(a.IsResolved());
    EXPECT_FALSE(b.IsResolved());
    EXPECT_FALSE(orphan.IsResolved());
    EXPECT_EQ(a.m_resolved & BOXRESOLVED_Y, 0);
    // Layout resets the boxes first, so flags left by the loop above don't decide this result.
    form.Layout();  // the real passes end too, leaving the same boxes open
    EXPECT_FALSE(a.IsResolved());
    EXPECT_FALSE(orphan.IsResolved());
}

TEST(BoxFactoryTest, MakesRegisteredKindsOnly)
{
    EXPECT_EQ(CreateBoxFromKindLetter('x'), nullptr);
    EXPECT_EQ(CreateBoxFromKindLetter('\0'), nullptr);
    // The table of kinds outlives the test. This entry takes the place of the circular chart under
    // the same letter, which is why the chart is registered again at the end.
    RegisterBoxKind('c', [] { return std::unique_ptr<CBox>(std::make_unique<CTestBox>()); });
    auto box = CreateBoxFromKindLetter('c');
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->m_data.m_name.IsEmpty());
    // Registering null takes the kind out, so the letter then gives null like an unknown one.
    RegisterBoxKind('c', nullptr);
    EXPECT_EQ(CreateBoxFromKindLetter('c'), nullptr);
    RegisterCircAncBoxKind();  // the built-in circular chart again, for the tests after this one
    EXPECT_NE(dynamic_cast<CCircAncBox*>(CreateBoxFromKindLetter('c').get()), nullptr);
}

TEST(BoxDataTest, ResetAndFillPrintablePage)
{
    CBoxData d;
    EXPECT_EQ(d.m_width.m_kind, CBoxAmount::kindPage);
    EXPECT_TRUE(d.m_width.m_percent.IsZero());
    EXPECT_EQ(d.m_background, 0xff000000u);
    d.SetFillPrintablePage();
    EXPECT_EQ(d.m_horz.m_spacing.m_kind, CBoxAmount::kindFixed);
    EXPECT_TRUE(d.m_width == StandardBoxAmount(100));
    EXPECT_EQ(StandardBoxAmount(111).m_length.ToDouble(), 6.0);
    // 100 is still a share of the page while 101 is already a fixed length, so the kind changes
    // between these two numbers.
    EXPECT_EQ(StandardBoxAmount(101).m_kind, CBoxAmount::kindFixed);
}
