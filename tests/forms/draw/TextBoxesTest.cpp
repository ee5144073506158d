// Text and simple text boxes in a form: stored, read back, laid out with stretch-to-fit
// and drawn.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "forms/DocForm.h"
#include "forms/TextBoxes.h"

#include "tests/typeset/TypesetTestSupport.h"

#include <gtest/gtest.h>

// Builds a form holding a text box and a simple text box, saves it to a string and loads that into
// a second form. Only the loaded copy is laid out and drawn, so a value lost in storage also shows
// up as a wrong position or missing ink. Layout has to come before drawing, because each draw
// request takes its target from the rectangle set there. The second test feeds damaged strings to
// single boxes and expects the load to fail.
TEST(TextBoxesTest, StoredReadLaidOutAndDrawn)
{
    RegisterTextBoxKinds();
    CDocForm form;
    auto text = std::make_unique<CTextBox>();
    text->m_data.m_name = "Text";
    text->m_textData.m_area.SetEntry(1, "Default", "Pedigree Of {b+}Sample");
    text->m_data.m_width = StandardBoxAmount(100);
    text->m_data.m_height = StandardBoxAmount(0);
    text->m_data.m_stretchToFit = 1;
    form.AddBox(std::move(text));
    auto simple = std::make_unique<CSimpleTextBox>("Note");
    simple->m_simpleData.m_strText = "Below";
    simple->m_data.m_vert.FromString("U1:aa0.1 in");
    simple->m_data.m_width = StandardBoxAmount(50);
    simple->m_data.m_height = StandardBoxAmount(107);
    form.AddBox(std::move(simple));

    CString stored = form.SaveToString();
    CDocForm back;
    ASSERT_TRUE(back.LoadFromString(stored));
    // Fatal on a mismatch, because the code below dereferences boxes found by name and by index.
    ASSERT_EQ(back.GetBoxCount(), 2);
    EXPECT_TRUE(back.IsEqual(form));
    EXPECT_EQ(back.SaveToString(), stored);
    EXPECT_EQ(back.FindBox("Note")->GetKindLetter(), 's');

    CTypesetCanvas canvas(850, 1100, 100);
    ASSERT_TRUE(back.Layout(nullptr, &canvas.dc, 850, 1100, FALSE));
    const CBox* first = back.GetBox(0);
    EXPECT_GT(first->m_height, 5);  // stretched to its one line
    // The 0.1 in of the second box's position becomes 10 at the canvas's 100 dots an inch, counted
    // from the first box's bottom after stretching.
    EXPECT_EQ(back.GetBox(1)->m_y, first->m_rect.bottom + 10);
    for (int i = 0; i < back.GetBoxCount(); ++i) {
        CBox* box = back.GetBox(i);
        CBoxDrawRequest req;
        req.pDC = &canvas.dc;
        req.target = box->m_rect;
        req.clip = RECT{0, 0, 850, 1100};
        box->DrawBox(req);
        EXPECT_GT(canvas.CountInk(box->m_rect), 20) << i;
    }
}

TEST(TextBoxesTest, DamagedBoxStringsAreRejected)
{
    CTextBox box;
    for (const char* bad : {"", "a1,1,a", "x", "a3,1,1,1,abc"})
        EXPECT_FALSE(box.LoadFromString(bad)) << bad;
    CSimpleTextBox simple;
    EXPECT_TRUE(simple.m_data.m_name.IsEmpty());
    EXPECT_FALSE(simple.LoadFromString(CTextBox().SaveToString()));  // a text area is no simple text
}
