// "Custom Form": the box definitions written and read, the geometry of a layout of header and
// body boxes, and the combinations the standard catalogue gives.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/OtherDocTemplate.h"
#include "forms/PictureBox.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Builds an expected amount in percent of the page. The value goes through the decimal field, so a
// fraction such as 98.0 / 3 is compared at that field's precision and not as a double.
CBoxAmount Page(double percent)
{
    CBoxAmount a;
    a.m_kind = CBoxAmount::kindPage;
    a.m_percent.SetFromDouble(percent);
    return a;
}

// The border width handed to CreateBoxFromDefinition, which uses it only for definitions that ask
// for a border.
CDecimal Line()
{
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(0.005);
    return d;
}

// Keeps the order and also the empty strings, since an empty definition stands for a header place
// left blank.
CStringArray Defs(std::initializer_list<CString> defs)
{
    CStringArray a;
    for (const CString& d : defs)
        a.Add(d);
    return a;
}

// The only layout of a fresh template after one AddBoxLayout.
std::unique_ptr<CDocForm> OnlyLayout(COtherDocFormTemplate& tmpl, CString* pName = nullptr)
{
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    // An ASSERT can't be used in a function that returns a value. The size is therefore tested
    // once more and null returned, and each caller asserts on the form before using it.
    EXPECT_EQ(names.GetSize(), 1);
    if (names.GetSize() != 1)
        return nullptr;
    if (pName)
        *pName = names[0];
    auto form = std::make_unique<CDocForm>();
    EXPECT_TRUE(form->LoadFromString(tmpl.GetLayoutText(names[0])));
    return form;
}

// A borderless text box whose name is also its caption. The width and height are weights: the
// layout turns them into shares of the page, so only their ratio to the other boxes counts.
CString Box(const char* name, int w, int h)
{
    return MakeTextBoxDef(name, name, FALSE, w, h, "Normal", 0, "x");
}

}  // namespace

TEST(OtherDocBoxDefinitions, WritersJoinTheirFieldsAndExpandTerms)
{
    struct Case {
        CString written;
        CString expected;
    };
    // The first six fields are the same for all kinds: name, caption, border as t or f, width,
    // height and the kind's letters. What follows depends on the kind. An empty field keeps its
    // semicolon, as in "T;;f;2;3;ST;;sw;hi", because the reader goes by position. Numbers may
    // become letters: 6 is written as nw, 8 as sw and details kind 4 as s. Expected texts with a
    // term go through ExpandTerms too, so they hold whatever word the term stands for.
    const std::vector<Case> cases = {
        {MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1), "Logo;Logo;t;1;1;L"},
        {MakeTextBoxDef("Text", "Text", TRUE, 1, 1, "Normal", 6, ""), "Text;Text;t;1;1;ST;Normal;nw;"},
        {MakeTextBoxDef("T", "", FALSE, 2, 3, "", 8, "hi"), "T;;f;2;3;ST;;sw;hi"},
        {MakeMultipartTextBoxDef("Multi", "M", TRUE, 1, 1, "Normal"), "Multi;M;t;1;1;T;Normal"},
        {MakeDetailsBoxDef("~Animal~'s Details", "", TRUE, 1, 1, 4, "Radu"),
         ExpandTerms("~Animal~'s Details;;t;1;1;D;s;Radu")},
        {MakePictureBoxDef("Pic", "Pic", TRUE, 1, 1, "Father", 2), "Pic;Pic;t;1;1;P;Father;2"},
        {MakeAncestorsBoxDef("A", "A", TRUE, 1, 1, 3, "Radu", "", "Radu", "Radu"), "A;A;t;1;1;RA;3;Radu;;Radu;Radu"},
        {MakeCircularAncestorsBoxDef("A", "A (Circular)", TRUE, 1, 1, 4, "", "", "", ""),
         "A;A (Circular);t;1;1;CA;4;;;;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected);
}

// Missing or empty fields get defaults, and letters are read in either case. A definition without
// a kind, with an unknown kind, or with a size that is zero or no number throws.
TEST(OtherDocBoxDefinitions, ReaderMakesEachKindWithItsParameters)
{
    CString caption;
    // The shortest usable text definition ends at its kind. The empty caption falls back to the
    // name, and the style and text take their defaults.
    auto text = CreateBoxFromDefinition("Text;;f;2;1;ST", Line(), caption);
    // The cast pointer only looks into the box, which the unique_ptr above still owns.
    auto* simple = dynamic_cast<CSimpleTextBox*>(text.get());
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->m_data.m_name, "Text");
    EXPECT_EQ(caption, "Text");
    EXPECT_EQ(simple->m_simpleData.m_strStyle, "Normal");
    EXPECT_EQ(simple->m_simpleData.m_strText, kOtherDocDefaultBoxText);
    // The reader keeps the weights as fixed amounts; they become percentages of the page only when
    // a layout is built.
    EXPECT_EQ(simple->m_data.m_width, CBoxAmount::Fixed(2));
    EXPECT_EQ(simple->m_data.m_height, CBoxAmount::Fixed(1));
    // A frame as constructed has no border, which is what f asks for.
    CFrame none;
    EXPECT_TRUE(simple->m_data.m_frame.IsEqual(none));

    // A border is a plain line of the given width with 0.02 margins; fields are trimmed.
    auto details = CreateBoxFromDefinition(" Dam ; Dam's ; T ; 1 ; 1 ; d ; s ; Mother ", Line(), caption);
    auto* pDetails = dynamic_cast<CDetailsBox*>(details.get());
    ASSERT_TRUE(pDetails);
    EXPECT_EQ(caption, "Dam's");
    // The letter s is read back as kind 4, the reverse of what the writer does.
    EXPECT_EQ(pDetails->m_details.m_nKind, 4);
    EXPECT_EQ(pDetails->m_strFieldPrefix, "Mother");
    CFrame framed;
    CDecimal pad(CDecimal::GENERIC_PLACES);
    pad.SetFromDouble(0.02);
    framed.SetPlainBorder(Line(), pad, 0);
    EXPECT_TRUE(pDetails->m_data.m_frame.IsEqual(framed));

    auto multi = CreateBoxFromDefinition("M;M;f;1;1;T;Letter", Line(), caption);
    auto* pMulti = dynamic_cast<CTextBox*>(multi.get());
    ASSERT_TRUE(pMulti);
    // The definition names a single style, and every part of the box gets it.
    for (const CString& style : pMulti->m_textData.m_area.m_styles)
        EXPECT_EQ(style, "Letter");
    EXPECT_EQ(pMulti->m_textData.m_area.m_texts[6], ExpandTerms(kOtherDocDefaultBoxText));

    auto picture = CreateBoxFromDefinition("P;P;f;1;1;P;Father;", Line(), caption);
    auto* pPicture = dynamic_cast<CPictureBox*>(picture.get());
    ASSERT_TRUE(pPicture);
    EXPECT_EQ(pPicture->m_strSource, "Father");
    // The picture number at the end is empty, which gives picture 1.
    EXPECT_EQ(pPicture->m_picture.m_nPictureNumber, 1);
    EXPECT_EQ(pPicture->m_picture.m_strCaption, "<ShortTitledName>");

    auto rect = CreateBoxFromDefinition("A;A;f;1;1;RA;5;Father;Radu;Mother;Radu", Line(), caption);
    auto* pRect = dynamic_cast<CRectAncBox*>(rect.get());
    ASSERT_TRUE(pRect);
    // After the generations come two fields for the father's side and two for the mother's, each
    // pair opening with the path prefix.
    EXPECT_EQ(pRect->m_settings.GetGenerations(), 5);
    EXPECT_EQ(pRect->m_fatherPathPrefix, "Father");
    EXPECT_EQ(pRect->m_motherPathPrefix, "Mother");
    CRectAncBoxData widths;
    // The number of generations is set before the reset, so that the expected widths are those of
    // a chart of 5.
    widths.m_nGenerations = 5;
    widths.ResetWidths();
    EXPECT_EQ(pRect->m_settings.GetWidthPercent(0), widths.GetWidthPercent(0));

    auto circ = CreateBoxFromDefinition("C;C;f;1;1;ca;;;;;", Line(), caption);
    auto* pCirc = dynamic_cast<CCircAncBox*>(circ.get());
    ASSERT_TRUE(pCirc);
    // With the number of generations left empty, the chart gets 3.
    EXPECT_EQ(pCirc->m_settings.GetGenerations(), 3);
    // The box is a temporary that lives to the end of this statement, so its pointer is used only
    // inside it.
    EXPECT_TRUE(dynamic_cast<CLogoBox*>(CreateBoxFromDefinition("L;;f;1;1;L", Line(), caption).get()));

    // The catalogue is the program's own: a broken definition is a programming error.
    for (const char* bad : {"Text;;f;2;1", "X;;f;1;1;Q", "X;;f;0;1;L", "X;;f;one;1;L"})
        EXPECT_THROW(CreateBoxFromDefinition(bad, Line(), caption), CInvalidArgException) << bad;
}

TEST(OtherDocFormTemplate, HeaderWidthsShareThePageLessTheGaps)
{
    COtherDocFormTemplate tmpl;
    EXPECT_EQ(tmpl.GetFormKindNumber(), 103);
    EXPECT_EQ(tmpl.m_nWizardDialog, 613);
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Custom Form Wizard");
    // The blank definition in the middle takes neither a width nor a gap. Two boxes remain with
    // one gap between them: 100 - 2 = 98, shared 1 to 3, gives 24.5 and 73.5.
    tmpl.AddBoxLayout("", 15, Defs({Box("A", 1, 1), "", Box("B", 3, 1)}), 0, Defs({Box("C", 1, 1)}));
    CString name;
    auto form = OnlyLayout(tmpl, &name);
    ASSERT_TRUE(form);
    // The name is built from the captions: header boxes joined by plus signs, then the
    // arrangement, then the body boxes. Layouts are looked up by this name, so a changed caption
    // changes the key.
    EXPECT_EQ(name, "Header-A+B - Body-1 Box - C");
    EXPECT_EQ(form->m_data.m_printerConfig, "Default-Portrait");
    const CBox* a = form->FindBox("A");
    const CBox* b = form->FindBox("B");
    const CBox* c = form->FindBox("C");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->m_data.m_width, Page(24.5));
    EXPECT_EQ(b->m_data.m_width, Page(73.5));
    // The height is the 15 passed to AddBoxLayout; the height weights of header boxes play no
    // part.
    EXPECT_EQ(a->m_data.m_height, Page(15));
    // The second header box follows the first with a 2 % gap, as high as it and top-aligned.
    EXPECT_EQ(b->m_data.m_horz.m_kind, CBoxPosition::posAfter);
    EXPECT_EQ(b->m_data.m_horz.m_refId, a->m_data.m_id);
    EXPECT_EQ(b->m_data.m_horz.m_spacing, Page(2));
    EXPECT_EQ(b->m_data.m_vert.m_kind, CBoxPosition::posAlignStart);
    EXPECT_EQ(b->m_data.m_height.m_kind, CBoxAmount::kindBox);
    // The height is tied to the first box and not repeated as 15 %, so the header stays level if
    // the first box is changed.
    EXPECT_EQ(b->m_data.m_height.m_refId, a->m_data.m_id);
    // The body starts 2 % below the header and takes what is left.
    EXPECT_EQ(c->m_data.m_vert.m_kind, CBoxPosition::posAfter);
    EXPECT_EQ(c->m_data.m_vert.m_refId, a->m_data.m_id);
    // 100 less 15 for the header and 2 for the gap leaves 83.
    EXPECT_EQ(c->m_data.m_height, Page(83));
    EXPECT_EQ(c->m_data.m_width, Page(100));
    // CheckLayout returns a text of what is wrong, so an empty one means that the boxes fit.
    EXPECT_TRUE(form->CheckLayout().IsEmpty()) << form->CheckLayout().GetString();
}

// The number before the body definitions picks the arrangement: 1 is two boxes side by side, 4 is
// style B and 5 is four boxes. Each block starts with a fresh template because OnlyLayout expects
// exactly one layout.
TEST(OtherDocFormTemplate, BodyArrangementsPlaceTheirBoxes)
{
    {
        COtherDocFormTemplate tmpl;
        tmpl.AddBoxLayout("", 15, Defs({Box("H", 1, 1)}), 1, Defs({Box("L", 1, 1), Box("R", 1, 1)}));
        auto form = OnlyLayout(tmpl);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->m_data.m_printerConfig, "Default-Landscape");
        const CBox* l = form->FindBox("L");
        const CBox* r = form->FindBox("R");
        // Equal weights share 100 - 2 = 98, so each box gets 49.
        EXPECT_EQ(l->m_data.m_width, Page(49));
        EXPECT_EQ(l->m_data.m_height, Page(83));
        EXPECT_EQ(r->m_data.m_width, Page(49));
        // The right box is fixed to the end of the page and not placed after the left one; its top
        // refers to the left box.
        EXPECT_EQ(r->m_data.m_horz.m_kind, CBoxPosition::posPageEnd);
        EXPECT_EQ(r->m_data.m_vert.m_refId, l->m_data.m_id);
    }
    {
        // Without a header the body fills the page; heights 1, 1, 1, 2 raise the third box.
        COtherDocFormTemplate tmpl;
        tmpl.AddBoxLayout("", 15, CStringArray(), 5,
                          Defs({Box("A", 1, 1), Box("B", 1, 1), Box("C", 1, 1), Box("D", 1, 2)}));
        CString name;
        auto form = OnlyLayout(tmpl, &name);
        ASSERT_TRUE(form);
        EXPECT_EQ(name, "No header - Body-4 Boxes - A+B+C+D");
        const CBox* a = form->FindBox("A");
        const CBox* c = form->FindBox("C");
        const CBox* d = form->FindBox("D");
        EXPECT_EQ(a->m_data.m_vert.m_kind, CBoxPosition::posPageStart);
        const double t = 98.0 / 3;  // (100 - 2) / (max(1, 1) + max(1, 2))
        EXPECT_EQ(a->m_data.m_height, Page(t));
        // The lower row is as high as its highest box, which has weight 2, so this box gets 2 * 98
        // / 3, about 65.3 %.
        EXPECT_EQ(d->m_data.m_height, Page(2 * t));
        EXPECT_EQ(c->m_data.m_vert.m_kind, CBoxPosition::posPageEnd);
        // The third box is t high in a row of 2t. Placed from the foot of the page it has to be
        // raised by 2t - t = t for its top to meet that of the fourth box, which needs no lift.
        EXPECT_EQ(c->m_data.m_vert.m_spacing, Page(t));
        EXPECT_EQ(d->m_data.m_vert.m_spacing, CBoxAmount::Fixed(0));
        EXPECT_TRUE(form->CheckLayout().IsEmpty());
    }
    {
        // Style B: a tall box beside two stacked ones; names that repeat are numbered.
        COtherDocFormTemplate tmpl;
        // The width weights 2 and 1 divide 98 into about 65.3 and 32.7. The height weights 1 and 3
        // divide the 98 left beside the gap in the stack into 24.5 and 73.5.
        tmpl.AddBoxLayout("", 15, CStringArray(), 4, Defs({Box("X", 2, 1), Box("X", 1, 1), Box("X", 1, 3)}));
        auto form = OnlyLayout(tmpl);
        ASSERT_TRUE(form);
        const CBox* first = form->FindBox("X");
        // The first box keeps its plain name and the count starts at 2 with the next one. Without
        // the numbers, FindBox could not tell the three apart.
        const CBox* second = form->FindBox("X(2)");
        const CBox* third = form->FindBox("X(3)");
        ASSERT_TRUE(first && second && third);
        EXPECT_EQ(first->m_data.m_width, Page(98.0 / 3 * 2));
        EXPECT_EQ(second->m_data.m_height, Page(98.0 / 4));
        EXPECT_EQ(third->m_data.m_height, Page(98.0 / 4 * 3));
        // The lower box of the stack takes its horizontal place from the upper one and is itself
        // fixed to the foot of the page.
        EXPECT_EQ(third->m_data.m_horz.m_refId, second->m_data.m_id);
        EXPECT_EQ(third->m_data.m_vert.m_kind, CBoxPosition::posPageEnd);
    }
    // The body must have the arrangement's number of boxes.
    COtherDocFormTemplate tmpl;
    EXPECT_THROW(tmpl.AddBoxLayout("", 15, CStringArray(), 2, Defs({Box("A", 1, 1)})), CInvalidArgException);
}

TEST(OtherDocFormTemplate, StandardCatalogueGives7435LayoutsThatKeepItsRules)
{
    COtherDocFormTemplate tmpl;
    // The definitions must be in place before the layouts are built from them by
    // CallSetUpIfNoLayouts.
    tmpl.SetUpStandardBoxCatalogue();
    ASSERT_EQ(tmpl.m_boxDefs.GetSize(), 7);
    EXPECT_EQ(tmpl.m_boxDefs[1], "Text;Text;t;1;1;ST;Normal;nw;");
    tmpl.CallSetUpIfNoLayouts();
    EXPECT_EQ(tmpl.m_data.m_strLayout, "No header - Body-1 Box - Text");

    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 7435);
    std::map<CString, int> byArrangement;
    std::map<int, int> headerBoxes;
    const CString ancestors = ExpandTerms("~Animal~'s Ancestors");
    // This name begins with the plain chart's name, so a bare search for the plain one would find
    // the circular one too. The checks below close the name with a plus sign where only the plain
    // chart is meant.
    const CString circular = ancestors + " (Circular)";
    const CString details = ExpandTerms("~Animal~'s Details");
    const CString picture = ExpandTerms("~Animal~'s Picture");
    int checked = 0;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        EXPECT_EQ(values[i], 0);
        const int body = name.Find(" - Body-");
        // Everything below cuts the name at this position, so a name without the separator ends
        // the test.
        ASSERT_GT(body, 0) << name.GetString();
        const CString head = name.Left(body);
        // 8 is the length of " - Body-". What follows is the arrangement, then " - " and the body
        // boxes.
        const CString rest = name.Mid(body + 8);
        const int dash = rest.Find(" - ");
        const CString arrangement = rest.Left(dash);
        // With a plus sign at both ends, each caption is enclosed in plus signs, the first and
        // last included. "+Logo+" then matches only a whole caption.
        const CString bodyPart = "+" + rest.Mid(dash + 3) + "+";
        ++byArrangement[arrangement];
        // A scratch copy, because counting the plus signs with Replace also removes them. "A+B"
        // has one, which makes two boxes.
        CString plus = head;
        const int n = head == "No header" ? 0 : plus.Replace("+", "") + 1;
        ++headerBoxes[n];
        // 7 is the length of "Header-". For "No header" the cut leaves "er", which matches none of
        // the captions searched for.
        const CString headPart = "+" + head.Mid(7) + "+";
        EXPECT_EQ(bodyPart.Find("+Logo+"), -1) << name.GetString();
        // The search text has no closing plus sign on purpose, so that it bars both the plain and
        // the circular chart from the header.
        EXPECT_EQ(headPart.Find("+" + ancestors), -1) << name.GetString();
        // No layout may hold both kinds of chart. With the closing plus sign only the plain one
        // can match, as the circular one goes on with " (Circular)".
        EXPECT_FALSE(name.Find(circular) >= 0 && (name + "+").Find(ancestors + "+") >= 0) << name.GetString();
        // The details and the picture may stand in the header or in the body, but not in both.
        for (const CString& unique : {details, picture})
            EXPECT_FALSE(headPart.Find("+" + unique + "+") >= 0 && bodyPart.Find("+" + unique + "+") >= 0)
                << name.GetString();
        // The printer/paper follows the header's size and the arrangement; a sample is laid out.
        if (i % 97 == 0 || n == 4) {
            CDocForm form;
            ASSERT_TRUE(form.LoadFromString(tmpl.GetLayoutText(name)));
            // A header of four boxes turns the page sideways whatever the body is, which is why
            // all of those are loaded and not just the samples.
            const bool landscape = n == 4 || arrangement == "2 Boxes Horizontally" || arrangement == "3 Boxes Style A";
            EXPECT_EQ(form.m_data.m_printerConfig, landscape ? "Default-Landscape" : "Default-Portrait")
                << name.GetString();
            // The full layout check runs on every 97th layout only, 77 of the 7435.
            if (i % 97 == 0) {
                EXPECT_TRUE(form.CheckLayout().IsEmpty()) << name.GetString();
                ++checked;
            }
        }
    }
    // Guards the sampling itself: if the loop checked next to nothing, the expectations inside it
    // would pass without proving much.
    EXPECT_GT(checked, 50);
    // The six counts add up to 7435, so no layout has an arrangement other than these.
    EXPECT_EQ(byArrangement["1 Box"], 419);
    EXPECT_EQ(byArrangement["2 Boxes Horizontally"], 1572);
    EXPECT_EQ(byArrangement["2 Boxes Vertically"], 1572);
    EXPECT_EQ(byArrangement["3 Boxes Style A"], 1356);
    EXPECT_EQ(byArrangement["3 Boxes Style B"], 1356);
    EXPECT_EQ(byArrangement["4 Boxes"], 1160);
    // Each of the 90 headers over the text box alone.
    int overText = 0;
    // Adds 1 for each match. The 17 characters take in the arrangement as well, so a larger body
    // that merely ends in the text box isn't counted.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        overText += names[i].Right(17) == "Body-1 Box - Text";
    EXPECT_EQ(overText, 90);
}

TEST(OtherDocFormTemplate, RegistrationKeepsTheLayoutsForTheirFirstUse)
{
    CEntConfig config;
    // The callback fills the catalogue in place of the standard one. The numbers are bit sets over
    // the definitions in their order: 1 is the logo, kept out of the body and allowed in the first
    // header place, and 2 is the details.
    COtherDocFormTemplate* tmpl = RegisterCustomFormTemplate(config, [](COtherDocFormTemplate& t) {
        CStringArray defs;
        defs.Add(MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1));
        defs.Add(MakeDetailsBoxDef("~Animal~'s Details", "", TRUE, 1, 1, 4, ""));
        t.SetBoxDefs(defs);
        t.m_neverInBody = 1;
        t.m_uniqueInBody = 2;
        t.m_headerPositions[0] = 1;
    });
    EXPECT_EQ(tmpl->GetDescription(), "Custom Forms");
    // Registration must not build the layouts; with the standard catalogue that would mean making
    // thousands of them before a form is asked for.
    EXPECT_FALSE(tmpl->HasLayouts());
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 1);
    CString layout, display;
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 0, nullptr, &layout, &display, nullptr, nullptr, nullptr, nullptr,
                            nullptr);
    EXPECT_EQ(display, "Custom Form - FixedStyle");
    // The sample's layout name has to be worked out from the definitions alone, since no layout
    // exists yet.
    EXPECT_EQ(layout, ExpandTerms("No header - Body-1 Box - ~Animal~'s Details"));
    // The name given then is the name the first layout gets.
    tmpl->CallSetUpIfNoLayouts();
    // Were the two names to differ, the registered sample form would name a layout that the
    // template doesn't have.
    EXPECT_EQ(tmpl->m_data.m_strLayout, layout);
    CStringArray names;
    CArray<int, int> values;
    tmpl->GetLayouts(names, values);
    EXPECT_EQ(names.GetSize(), 2);  // the details alone, below no header or the logo

    CEntConfig standard;
    // Without a callback the template gets the standard catalogue with its seven boxes.
    COtherDocFormTemplate* plain = RegisterCustomFormTemplate(standard, nullptr);
    EXPECT_EQ(plain->GetDefaultLayoutName(), "No header - Body-1 Box - Text");
    EXPECT_EQ(plain->m_boxDefs.GetSize(), 7);
}
