// Document forms: the form-definition string, the form data list, box ids, layout passes
// and page counts.
#include "platform/base/Settings.h"
#include "platform/gdi/DC.h"

#include "foundation/PackedArray.h"

#include "forms/DocForm.h"
#include "forms/GizmoBox.h"
#include "forms/TextBoxes.h"

#include <gtest/gtest.h>

namespace {

// The stored definition of a form without boxes, which a default form must reproduce byte for
// byte. Its lengths are written in inches, so the comparison holds only while the units setting is
// not millimetres.
const char* const EMPTY_FORM =
    "a5,1,6,118,2:1,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault-Portraitt0cntafatf100%1-"
    "0 in0 infa2,2:1,d0720%Defaultff0";

// Sets the measurement units for one scope. Leaving it writes 0, not the value found before, so
// the tests count on 0 being the normal setting.
struct UnitsGuard {
    explicit UnitsGuard(int units) { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", units); }
    ~UnitsGuard() { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0); }
};

// A box kind of the tests' own, under the gizmo's letter.
class CFormTestBox : public CBox {
public:
    // The copy belongs to the caller. A class derived from this one must override Clone again, or
    // its copies would be cut down to a plain CFormTestBox.
    CCloneableObject* Clone() const override { return new CFormTestBox(*this); }
    BOOL IsEqual(const CCloneableObject& o) const override
    {
        auto* b = dynamic_cast<const CFormTestBox*>(&o);
        return b && IsEqualBase(*b);
    }
    // This letter is the first character of the box's saved item and selects the factory on
    // loading, so it has to match the letter registered below.
    char GetKindLetter() const override { return 'z'; }
};

// The test's box takes the letter 'z' for the fixture's time: it is the merge-field box's letter,
// given back afterwards.
struct RegisterTestKind {
    RegisterTestKind()
    {
        // The factory makes an empty box; its name, position and size are filled in afterwards
        // from the saved item.
        RegisterBoxKind('z', [] { return std::unique_ptr<CBox>(std::make_unique<CFormTestBox>()); });
    }
    ~RegisterTestKind() { RegisterGizmoBoxKind(); }
};

class DocFormTest : public testing::Test {
protected:
    // Built before each test body and destroyed after it, so the borrowed letter is in force just
    // while a test of this fixture runs.
    RegisterTestKind kind;
    // Builds a box from the text form of its position and size. In these strings "U1:" and "ab1,"
    // refer to the box with id 1, while "p0:" and "ap" refer to no other box. A string that does
    // not parse fails the test but still returns the box.
    static std::unique_ptr<CBox> Box(const char* name, const char* horz, const char* vert, const char* width,
                                     const char* height)
    {
        auto box = std::make_unique<CFormTestBox>();
        box->m_data.m_name = name;
        EXPECT_TRUE(box->m_data.m_horz.FromString(horz));
        EXPECT_TRUE(box->m_data.m_vert.FromString(vert));
        EXPECT_TRUE(box->m_data.m_width.FromString(width));
        EXPECT_TRUE(box->m_data.m_height.FromString(height));
        return box;
    }
};

// A device context at 600 pixels per inch that needs no display.
struct CPPIContext : CDCWithPPIOverride {
    // The caller picks the resolution, and layout sizes follow it: at 300 a page of 2400 by 3300
    // is 8 by 11 inches, and at 100 a box of 1 inch is 100 high.
    explicit CPPIContext(int ppi) { SetPPI(ppi, ppi); }
};

}  // namespace

TEST_F(DocFormTest, EmptyFormStringRoundTripsByteForByte)
{
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(EMPTY_FORM)) << form.SaveToString();
    EXPECT_EQ(form.GetBoxCount(), 0);
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Portrait");
    EXPECT_EQ(form.SaveToString(), EMPTY_FORM);
    EXPECT_TRUE(CDocForm().IsEqual(form));
    // Lengths are written in the units set at the time of saving, so the same form that gave "0
    // in0 in" now gives "0 mm0 mm".
    UnitsGuard mm(1);
    CString inMm = form.SaveToString();
    EXPECT_NE(inMm.Find("0 mm0 mm"), -1);
}

TEST_F(DocFormTest, RejectsDamagedDefinitions)
{
    CStringArray one;
    one.Add("b");
    // Six items: version, the form's own item, the form data, "f", the box count and one box. The
    // count says 2 but a single box follows. The empty third item is a placeholder, replaced below
    // with real form data.
    CStringArray countTwo;
    for (const char* item : {"b", "a1,1,a", "", "f", "2", "z"})
        countTwo.Add(item);
    CDocForm good;
    countTwo[2] = good.m_data.SaveToString();
    CStringArray badOwn;
    badOwn.Copy(countTwo);
    badOwn[1] = "a1,1,b";
    // The count is put right here, so that it is not the count that gets this list refused.
    badOwn[4] = "1";
    CStringArray hugeCount;
    hugeCount.Copy(countTwo);
    // Far above 2147483647, the largest 32-bit int, so a count that does not fit must be refused
    // and not wrapped into some smaller number.
    hugeCount[4] = "99999999999";
    for (const CString& text : {CString(), CString("a1,1,b"), PackStringArray(one), PackStringArray(countTwo),
                                PackStringArray(badOwn), PackStringArray(hugeCount), CString("garbage")}) {
        CDocForm form;
        EXPECT_FALSE(form.LoadFromString(text)) << text;
    }
}

TEST_F(DocFormTest, VersionAWithoutBoxesAndBoxesThatFail)
{
    CDocForm blank;
    // A version "a" list has no "f" item, so its box count is the fourth item, where version "b"
    // has it fifth.
    CStringArray a;
    for (const char* item : {"a", "a1,1,a", "", "0"})
        a.Add(item);
    a[2] = blank.m_data.SaveToString();
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(PackStringArray(a)));
    EXPECT_EQ(form.m_reserved, 0);

    // A letter that names no kind stops the read; the boxes before it stay.
    CDocForm two;
    two.AddBox(Box("A", "p0:aa0 in", "p0:aa0 in", "ap10%", "ap10%"));
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(two.SaveToString(), items));
    // The saved form has one box, in item 5. Raising the count to 2 and adding a copy of that item
    // under the letter "x" makes a list whose only fault is the unknown kind of its second box.
    items[4] = "2";
    items.Add("x" + items[5].Mid(1));
    ASSERT_FALSE(form.LoadFromString(PackStringArray(items)));
    EXPECT_EQ(form.GetBoxCount(), 1);
}

TEST_F(DocFormTest, BoxIdsAndReferences)
{
    CDocForm form;
    form.AddBox(Box("A", "p0:aa0 in", "p0:aa0 in", "ap10%", "ap10%"));
    form.AddBox(Box("B", "p0:aa0 in", "U1:aa0 in", "ab1,50%", "ap10%"));
    // AddBox numbered the boxes 1 and 2. The new ids leave gaps, and both references to box 1 are
    // moved to 3 by hand, because changing an id does not change the boxes that refer to it.
    form.GetBox(0)->m_data.m_id = 3;
    form.GetBox(1)->m_data.m_id = 9;
    form.GetBox(1)->m_data.m_vert.m_refId = 3;
    form.GetBox(1)->m_data.m_width.m_refId = 3;
    CString text = form.SaveToString();
    CDocForm back;
    ASSERT_TRUE(back.LoadFromString(text));
    // One more than the highest id in use, 9, and not the number of boxes plus one.
    EXPECT_EQ(back.GetNextBoxId(), 10);
    EXPECT_TRUE(back.IsEqual(form));
    EXPECT_EQ(back.SaveToString(), text);

    // A reference to a box that is not in the form empties it.
    form.GetBox(1)->m_data.m_height.FromString("ab7,10%");
    ASSERT_FALSE(back.LoadFromString(form.SaveToString()));
    EXPECT_EQ(back.GetBoxCount(), 0);

    // Deleting a referenced box leaves the other unresolved, never a crash.
    form.GetBox(1)->m_data.m_height.FromString("ap10%");
    form.DeleteBox(form.GetBox(0));
    CPPIContext dc(300);
    EXPECT_FALSE(form.Layout(nullptr, &dc, 2400, 3300, TRUE));
    EXPECT_NE(form.CheckLayout().Find("'B'"), -1);
}

TEST_F(DocFormTest, CircularDependenciesNameTheFirstBox)
{
    CDocForm form;
    // Refers to box 2 before that box has been added. References are resolved at layout time, so
    // the order of adding does not matter, but here the two boxes wait for each other.
    form.AddBox(Box("First", "p0:aa0 in", "U2:aa0 in", "ap10%", "ap10%"));
    form.AddBox(Box("Second", "p0:aa0 in", "U1:aa0 in", "ap10%", "ap10%"));
    EXPECT_EQ(form.CheckLayout(), "There are circular dependencies on the position or size of 'First' which mean "
                                  "they cannot be determined as it is.");
    CPPIContext dc(300);
    EXPECT_FALSE(form.Layout(nullptr, &dc, 2400, 3300, FALSE));
    EXPECT_FALSE(form.IsLayoutValid());

    CDocForm empty;
    EXPECT_TRUE(empty.CheckLayout().IsEmpty());
    // A form without boxes has nothing to resolve, so its layout succeeds and gives 0 pages, not
    // 1.
    ASSERT_TRUE(empty.Layout(nullptr, &dc, 2400, 3300, FALSE));
    EXPECT_EQ(empty.GetPageCount(), 0);
}

TEST_F(DocFormTest, ReverseOrderGivesTheSameLayoutAndPagesCountTheLowestEdge)
{
    CPPIContext dc(100);
    auto build = [](CDocForm& form, bool reverse) {
        // Box k sits 1 inch below box k-1; in reverse each refers to the one after it.
        for (int k = 0; k < 5; ++k) {
            const char* vert = k == 0 ? "p0:aa0 in" : "U1:aa0 in";
            form.AddBox(Box("B", "p0:aa0 in", vert, "ap50%", "aa1 in"));
        }
        // Ids start at 1 and indexes at 0, so id k belongs to the box at index k-1: the box at
        // index 3 refers to id 3, the one just above it.
        for (int k = 1; k < 5; ++k)
            form.GetBox(k)->m_data.m_vert.m_refId = k;  // the box before
        if (reverse) {
            CDocForm copy;
            for (int k = 4; k >= 0; --k)
                copy.AddBox(std::unique_ptr<CBox>(static_cast<CBox*>(form.GetBox(k)->Clone())));
            // Index 0 of the copy holds what was the last box, so it takes id 5, and so on down to
            // 1. Each box has its old id again and the copied references still name the right
            // boxes.
            for (int k = 0; k < 5; ++k)
                copy.GetBox(k)->m_data.m_id = 5 - k;
            form.CopyFrom(copy);
        }
    };
    CDocForm forward, reverse;
    build(forward, false);
    build(reverse, true);
    ASSERT_TRUE(forward.Layout(nullptr, &dc, 800, 250, FALSE));
    ASSERT_TRUE(reverse.Layout(nullptr, &dc, 800, 250, FALSE));
    for (int id = 1; id <= 5; ++id) {
        // Looked up by id, since the same box stands at different indexes in the two forms.
        const CBox* f = forward.FindBoxById(id);
        const CBox* r = reverse.FindBoxById(id);
        ASSERT_TRUE(f && r);
        EXPECT_EQ(f->m_y, r->m_y) << id;
    }
    // Boxes of 100 on pages of 250: the third is pushed to the next page, and so on.
    EXPECT_EQ(forward.FindBoxById(3)->m_y, 250);
    EXPECT_EQ(forward.GetPageCount(), reverse.GetPageCount());
    // The tops are 0, 100, 250, 350 and 500, the fifth box being pushed on because it would cross
    // the page end at 500. The lowest edge is 600, and 600 on pages of 250 reaches into a third
    // page.
    EXPECT_EQ(forward.GetPageCount(), 3);
}

TEST_F(DocFormTest, MakeBoxNamesUnique)
{
    CDocForm form;
    for (const char* name : {"A", "A", "B", "A"})
        form.AddBox(Box(name, "p0:aa0 in", "p0:aa0 in", "ap1%", "ap1%"));
    // The first box with a name keeps it and later ones are numbered from 2 in box order; "B" has
    // no double and stays as it is.
    form.MakeBoxNamesUnique();
    const char* expected[] = {"A", "A(2)", "B", "A(3)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.GetBox(i)->m_data.m_name, expected[i]);
}

TEST_F(DocFormTest, TextBoxTextAndFlag)
{
    CDocForm form;
    // With no text box to fill, the call does nothing and the form remains usable.
    form.SetTextBoxText("ignored without a Text box");
    form.AddBox(std::make_unique<CSimpleTextBox>("Text"));
    form.SetTextBoxText("Plain words");
    form.SetTextBoxFlag();
    auto* box = dynamic_cast<CSimpleTextBox*>(form.FindTextBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_simpleData.m_strText, "Plain words");
    EXPECT_EQ(box->m_simpleData.m_nTidy, 1);
    CDocForm back;
    ASSERT_TRUE(back.LoadFromString(form.SaveToString()));
    EXPECT_TRUE(back.IsEqual(form));
}

TEST(DocFormDataTest, ReadsEveryVersionAndRejectsBadItems)
{
    CDocFormData d;
    // The oldest version stores little more than the printer configuration. Whatever the list
    // lacks must read as its default, which the comparison below checks.
    ASSERT_TRUE(d.LoadFromString("a2,1,16,aDefault-Portrait"));
    EXPECT_EQ(d.m_printerConfig, "Default-Portrait");
    CDocFormData defaults;
    defaults.SetPrinterConfigName("Default-Portrait");
    EXPECT_TRUE(d.IsEqual(defaults));

    CStringArray h;
    ASSERT_TRUE(UnpackStringArray(defaults.SaveToString(), h));
    ASSERT_EQ(h.GetSize(), 28);
    // Makes a list of the given version from the first items of a valid current one, with at most
    // one item replaced, so that a case differs from good data in just the respect it tests. An
    // index of -1 replaces nothing.
    auto version = [&](const char* v, int count, int index = -1, const char* value = "") {
        CStringArray a;
        for (int i = 0; i < count; ++i)
            a.Add(h[i]);
        a[0] = v;
        if (index >= 0)
            a[index] = value;
        return PackStringArray(a);
    };
    // Item 9 has held "a" in stored forms; it is never read.
    CDocFormData withNine;
    ASSERT_TRUE(withNine.LoadFromString(version("d", 23, 9, "a")));
    EXPECT_TRUE(withNine.IsEqual(defaults));

    // The cases come in near pairs: version "h" is refused with 27 items and read with 28, and "e"
    // is refused with the 23 items that are enough for "d". A colour is "default" or "#" with six
    // hex digits, and a number may have blanks around it.
    struct {
        CString text;
        bool ok;
    } cases[] = {
        {version("h", 27), false},
        {version("e", 23), false},
        {version("i", 28), false},
        {version("h", 28, 2, "true"), false},
        {version("h", 28, 2, "Y"), true},
        {version("h", 28, 26, "default"), true},
        {version("h", 28, 26, "#ff0000"), true},
        {version("h", 28, 26, "#ff00"), false},
        {version("h", 28, 26, "#gg0000"), false},
        {version("h", 28, 6, "NE"), true},
        {version("h", 28, 7, "x"), false},
        {version("h", 28, 10, "F"), true},
        {version("h", 28, 10, "2"), false},
        {version("h", 28, 24, "x"), false},
        {version("h", 28, 5, " 7 "), true},
    };
    for (const auto& c : cases) {
        CDocFormData x;
        EXPECT_EQ(x.LoadFromString(c.text) != FALSE, c.ok) << c.text;
    }
    CDocFormData red;
    ASSERT_TRUE(red.LoadFromString(version("h", 28, 26, "#ff0000")));
    // The text is in the order red, green, blue, while the Windows colour value keeps red in its
    // lowest byte, so "#ff0000" becomes 0x0000ff.
    EXPECT_EQ(red.m_wmColour, 0x0000ffu);
    CDocFormData lowDpi;
    ASSERT_TRUE(lowDpi.LoadFromString(version("h", 28, 24, "0")));
    // A stored 0 is accepted but raised to 72, so the list is not refused because of it.
    EXPECT_EQ(lowDpi.m_wmDPI, 72);
}

// A view option is a box operation: the form asks its boxes in box order and the first that
// offers one gives it, whatever its kind; a choice reaches every box.
TEST_F(DocFormTest, ViewOptionsComeFromTheFirstBoxOfferingOneAndReachEveryBox)
{
    class COptionBox : public CFormTestBox {
    public:
        explicit COptionBox(const char* offered) : m_offered(offered) {}
        CCloneableObject* Clone() const override { return new COptionBox(*this); }
        BOOL GetViewOptions(CBoxViewOption& option, const CRegDoc*) override
        {
            // An empty name stands for a box with no option; the form then goes on to the next
            // box.
            if (m_offered.IsEmpty())
                return FALSE;
            // Clears what an earlier call left, because the test passes the same option object
            // again and again; without it the choices could pile up.
            option = CBoxViewOption();
            option.m_name = m_offered;
            option.m_choices.Add("One");
            option.m_values.Add(1);
            return TRUE;
        }
        void SetViewOption(const CString& name, int value, const CRegDoc*) override
        {
            // Stores whatever arrives without comparing the name, so the test can see that the
            // choice also reached the boxes that offered nothing or something else.
            m_given = name;
            m_value = value;
        }
        CString m_offered, m_given;
        int m_value = -1;
    };
    CDocForm form;
    CBoxViewOption option;
    EXPECT_FALSE(form.GetViewOptions(option, nullptr));
    form.AddBox(std::make_unique<COptionBox>(""));
    EXPECT_FALSE(form.GetViewOptions(option, nullptr));
    form.AddBox(std::make_unique<COptionBox>("Shading"));
    form.AddBox(std::make_unique<COptionBox>("Other"));
    ASSERT_TRUE(form.GetViewOptions(option, nullptr));
    EXPECT_EQ(option.m_name, "Shading");
    // Exactly one value, so the later box offering "Other" added nothing to the option already
    // filled.
    ASSERT_EQ(option.m_values.GetSize(), 1);

    form.SetViewOption("Shading", 1, nullptr);
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        const auto& box = dynamic_cast<const COptionBox&>(*form.GetBox(i));
        EXPECT_EQ(box.m_given, "Shading") << i;
        EXPECT_EQ(box.m_value, 1) << i;
    }
}
