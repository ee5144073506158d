// The rectangular ancestor box and its settings: stored forms (and the damaged ones), the
// default texts, binding to animals and matings, and the highlight maps and caches.
#include "foundation/BracketExpr.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "fields/TextFieldVal.h"

#include "breeding/document/AncUserHighlight.h"
#include "forms/RectAncBox.h"
#include "typeset/Typesetter.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/PackedStrings.h"

#include <gtest/gtest.h>

// ---- sizes and styles, and the common settings -------------------------------------------------

TEST(GenSizesAndStylesTest, TextFormsReadBackAndDamagedOnesAreRefused)
{
    // Three generations with widths and styles are saved and read back. The fraction in "30.5"
    // shows that widths survive as decimals and are not rounded.
    CGenSizesAndStylesData d;
    d.m_nGenerations = 3;
    d.m_widths[0].SetFromText("20");
    d.m_widths[1].SetFromText("30.5");
    d.m_widths[2].SetFromText("49.5");
    d.m_extraWidth.SetFromText("7.25");
    CGenSizesAndStylesData back;
    ASSERT_TRUE(back.LoadFromString(d.SaveToString()));
    EXPECT_TRUE(back.IsEqual(d));
    EXPECT_EQ(back.m_widths[1].ToString(), "30.5");

    // With no generations just the fixed items remain. In the current form a generation adds two
    // items, its width and its style.
    CGenSizesAndStylesData none;
    none.m_nGenerations = 0;
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(none.SaveToString(), items));
    EXPECT_EQ(items.GetSize(), 3);  // "d", "0" and the extra width

    // A style text produced by the class itself, so the cases that should be refused for another
    // reason carry a style that reads.
    const CString style = d.m_styles[0].ToString();
    // The leading letter selects how styles are stored: "d" has one style text per generation, "c"
    // four option words, "b" one hexadecimal word and "a" one decimal word. "1F" and "31" are the
    // same number in the last two. The number of items has to fit both the letter and the count,
    // so "c" with a single word is refused.
    struct Case {
        const char* what;
        CString text;
        BOOL ok;
    } cases[] = {
        {"current form", Pack({"d", "1", "50%", style, "0%"}), TRUE},
        {"four option words each", Pack({"c", "1", "50%", "1F", "0", "0", "0", "0%"}), TRUE},
        {"four-word form with one item", Pack({"c", "1", "50%", "1F", "0%"}), FALSE},
        {"oldest form, a decimal word", Pack({"a", "1", "50%", "31", "0%"}), TRUE},
        {"older form, a hex word", Pack({"b", "1", "50%", "1F", "0%"}), TRUE},
        {"count above 32", Pack({"d", "33", "0%"}), FALSE},
        {"negative count", Pack({"d", "-1", "0%"}), FALSE},
        {"unknown version", Pack({"e", "0", "0%"}), FALSE},
        {"items missing", Pack({"d", "2", "50%", style, "0%"}), FALSE},
        {"style that does not read", Pack({"d", "1", "50%", "x", "0%"}), FALSE},
        {"width that does not read", Pack({"d", "1", "1.2.3%", style, "0%"}), FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(back.LoadFromString(c.text), c.ok) << c.what;
}

TEST(GenSizesAndStylesTest, CommonSettingsReadTheirFlagsAndColours)
{
    CAncFormCmnData d;
    // Colours are COLORREF values, with blue in the high byte: 0xC09E7D is red 7D, green 9E, blue
    // C0.
    EXPECT_EQ(d.m_crMale, 0xC09E7Du);
    EXPECT_EQ(d.m_crFemale, 0xCBC0FFu);
    d.m_nGenderCoded = 1;
    d.m_crTitleText = 0x0000ff;
    CAncFormCmnData back;
    ASSERT_TRUE(back.LoadFromString(d.SaveToString()));
    EXPECT_TRUE(back.IsEqual(d));

    const CString sizes = CGenSizesAndStylesData().SaveToString();
    // Builds a stored form item by item so that the version letter, the flag and the last item can
    // be varied. It has nine items with the title text colour and eight without it.
    auto text = [&](const char* v, const char* flag, bool withTitleColour) {
        CStringArray a;
        a.Add(v);
        a.Add(sizes);
        a.Add("t");
        a.Add("#102030");
        a.Add(flag);
        a.Add("#aabbcc");
        a.Add("Default");
        a.Add("default");
        if (withTitleColour)
            a.Add("#010203");
        return PackStringArray(a);
    };
    // The three single characters all read as set, while the word "yes" is refused further down.
    for (const char* flag : {"Y", "t", "1"}) {
        ASSERT_TRUE(back.LoadFromString(text("b", flag, true))) << flag;
        EXPECT_EQ(back.m_nGenderCoded, 1) << flag;
        // The stored colour is written red first, "#102030", unlike the COLORREF number it
        // becomes.
        EXPECT_EQ(back.m_crTitleBack, RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(back.m_crTitleText, RGB(1, 2, 3));
    }
    EXPECT_FALSE(back.LoadFromString(text("b", "yes", true)));
    // The oldest form has no title text colour: it stays automatic.
    ASSERT_TRUE(back.LoadFromString(text("a", "0", false)));
    EXPECT_EQ(back.m_crTitleText, 0xff000000u);
    // The item count must match the version in both directions: version "a" with the ninth item is
    // refused, and so is "b" without it.
    EXPECT_FALSE(back.LoadFromString(text("a", "0", true)));
    EXPECT_FALSE(back.LoadFromString(text("b", "0", false)));
}

// ---- the box's settings and stored form --------------------------------------------------------

TEST(RectAncBoxTest, NewBoxHasThreeGenerationsInATable)
{
    // Goes through the factory for stored kind letters, so this also checks that 'r' gives a
    // rectangular ancestor box.
    auto box = CreateBoxFromKindLetter('r');
    ASSERT_TRUE(box);
    auto& r = dynamic_cast<CRectAncBox&>(*box);
    EXPECT_EQ(r.m_data.m_name, "Ancestors");
    EXPECT_EQ(r.m_settings.GetGenerations(), 3);
    EXPECT_EQ(r.m_settings.m_nGridStyle, rag_table);
    // The widths are shares of the chart and add up to 100.
    EXPECT_EQ(r.m_settings.m_widths[0].ToString(), "20");
    EXPECT_EQ(r.m_settings.m_widths[1].ToString(), "30");
    EXPECT_EQ(r.m_settings.m_widths[2].ToString(), "50");
    EXPECT_EQ(r.m_settings.m_thickness.ToString(), "0.005");
    EXPECT_EQ(r.m_settings.m_spacing.ToString(), "0.0025");
    EXPECT_EQ(r.m_settings.m_nShowTitles, 1);
}

// One row for each count from 3 to 8, and each row adds up to 100, for example 21 + 22 + 25 + 32.
// The chart would not fill its box if a change to one width were not balanced in the same row.
TEST(RectAncBoxTest, DefaultWidthsPerGenerationCount)
{
    const char* expected[] = {"20 30 50",          "21 22 25 32",          "15 15 20 25 25",
                              "13 15 17 17 18 20", "12 13 14 15 15 15 16", "10 11 12 13 13 13 14 14"};
    for (int n = 3; n <= 8; ++n) {
        CRectAncBoxData d;
        d.m_nGenerations = n;
        // Reads the generation count, so the count has to be set first.
        d.ResetWidths();
        CString widths;
        for (int i = 0; i < n; ++i)
            widths += (i ? " " : "") + d.m_widths[size_t(i)].ToString();
        EXPECT_EQ(widths, expected[n - 3]);
    }
}

TEST(RectAncBoxTest, StoredBoxReadsBackWithPrefixesAndCustomTexts)
{
    CRectAncBox box;
    box.m_settings.m_nGenerations = 5;
    // Changing the count does not replace the widths by itself, so they are reset here to suit
    // five generations.
    box.m_settings.ResetWidths();
    box.m_settings.m_nGridStyle = rag_bracketed;
    box.m_settings.m_nSideways = 2;
    box.m_settings.m_crLine = 0x112233;
    box.SetFatherPathPrefix("Father");
    box.SetMotherRootPrefix("Mother");
    // 0x12 has bits 1 and 4 set, one bit per generation counted from 0. These are the two
    // generations whose texts are filled in below.
    box.m_nCustomMask = 0x12;
    box.m_customTexts[1].SetEntry(0, "Default", "<Name> of the grandparents");
    box.m_customTexts[4].SetEntry(3, "Default", "<Colour>");
    CRectAncBox back;
    ASSERT_TRUE(back.LoadFromString(box.SaveToString()));
    // Equality is checked from both sides, and the second save must give the same text, so reading
    // loses and adds nothing.
    EXPECT_TRUE(back.IsEqual(box));
    EXPECT_TRUE(box.IsEqual(back));
    EXPECT_EQ(back.SaveToString(), box.SaveToString());
    EXPECT_EQ(back.m_fatherPathPrefix, "Father");
    EXPECT_EQ(back.m_settings.m_nGridStyle, rag_bracketed);
    // Clone returns a new object that the caller has to delete.
    std::unique_ptr<CCloneableObject> clone(back.Clone());
    EXPECT_TRUE(clone->IsEqual(box));
    // A custom text counts only while its bit is set.
    back.m_customTexts[1].Reset();
    EXPECT_FALSE(back.IsEqual(box));
}

TEST(RectAncBoxTest, DamagedOrForeignStoredBoxesAreRefused)
{
    CRectAncBox box;
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(box.SaveToString(), items));
    // Item 0 is the version letter, item 1 the part common to all boxes and item 2 the settings.
    // Taking them from a real box means a case fails for the item it changes.
    const CString head = items[1], settings = items[2];
    CRectAncBoxData d;
    CString text = CTextArea().ToString();
    // The count lies three levels down: settings hold the common settings, these hold the sizes,
    // and the sizes hold the count, each at index 1. The levels are unpacked from outside in and
    // packed again from inside out.
    auto settingsWithCount = [&](const char* count) {
        CStringArray s, cmn, sizes;
        UnpackStringArray(settings, s);
        UnpackStringArray(s[1], cmn);
        UnpackStringArray(cmn[1], sizes);
        sizes[1] = count;
        cmn[1] = PackStringArray(sizes);
        s[1] = PackStringArray(cmn);
        return PackStringArray(s);
    };
    // After the mask come the custom texts, one for each bit that remains. With three generations
    // bits 0 to 2 remain, so mask 9, bits 0 and 3, becomes 1 and needs one text. Mask 3 needs two.
    struct Case {
        const char* what;
        CString text;
        BOOL ok;
    } cases[] = {
        {"plain", Pack({"c", head, settings, "", "", "", "", "0"}), TRUE},
        // Bits past the last generation are dropped; the texts must match the bits left.
        {"mask cut to the generations", Pack({"c", head, settings, "", "", "", "", "9", text}), TRUE},
        {"mask cut, one text too many", Pack({"c", head, settings, "", "", "", "", "9", text, text}), FALSE},
        {"a text missing", Pack({"c", head, settings, "", "", "", "", "3", text}), FALSE},
        {"mask not a number", Pack({"c", head, settings, "", "", "", "", "x"}), FALSE},
        {"too few items", Pack({"c", head, settings, "", ""}), FALSE},
        {"unknown version", Pack({"d", head, settings, "", "", "", "", "0"}), FALSE},
        {"settings damaged", Pack({"c", head, "c", "", "", "", "", "0"}), FALSE},
        {"grid letter unknown", Pack({"c", head, Pack({"a", Pack({}), "z"}), "", "", "", "", "0"}), FALSE},
        // The settings reader takes counts up to 32; the chart has tables for 3 to 8 only.
        {"two generations", Pack({"c", head, settingsWithCount("2"), "", "", "", "", "0"}), FALSE},
        {"nine generations", Pack({"c", head, settingsWithCount("9"), "", "", "", "", "0"}), FALSE},
        {"32 generations", Pack({"c", head, settingsWithCount("32"), "", "", "", "", "0"}), FALSE},
    };
    for (const Case& c : cases) {
        CRectAncBox b;
        EXPECT_EQ(b.LoadFromString(c.text), c.ok) << c.what;
        if (c.ok) {
            // 7 is the mask with all three generations set, so a larger value would mean that a
            // bit past the last generation was kept.
            EXPECT_LE(b.m_nCustomMask, 7u) << c.what;
        }
    }
}

TEST(RectAncBoxTest, OlderBoxesTakeTheirLinesFromTheFrame)
{
    CRectAncBox box;
    CDecimal width, pad;
    width.SetFromText("0.02");
    pad.SetFromText("0.01");
    // Distinct values for width, padding and colour, so the checks show which frame value went to
    // which setting.
    box.m_data.m_frame.SetPlainBorder(width, pad, 0x00ff00);
    CStringArray settings;
    ASSERT_TRUE(UnpackStringArray(box.m_settings.ToString(), settings));
    // The older settings have no line values of their own: version letter, common settings, grid
    // letter and one number.
    const CString older = Pack({"b", settings[1], "f", "0"});
    CRectAncBox back;
    ASSERT_TRUE(back.LoadFromString(Pack({"b", box.CBox::SaveToString(), older, "", "", "", "", "0"})));
    EXPECT_EQ(back.m_settings.m_thickness.ToString(), "0.02");
    EXPECT_EQ(back.m_settings.m_spacing.ToString(), "0.01");
    EXPECT_EQ(back.m_settings.m_crLine, 0x00ff00u);
    // The values move from the frame to the settings, and the frame goes back to its default, so
    // the same lines are not held in both places.
    EXPECT_TRUE(back.m_data.m_frame.IsEqual(CFrame()));
    // The current version keeps its frame.
    ASSERT_TRUE(back.LoadFromString(box.SaveToString()));
    EXPECT_FALSE(back.m_data.m_frame.IsEqual(CFrame()));
}

TEST(RectAncBoxTest, DefaultTextLabelsTheFirstThreeGenerationsOnly)
{
    CTextArea area;
    // Generations count from 0, so 0 with a chart of 5 gives the parents. The chart's count forms
    // the start of the style name, "5G".
    BuildRectAncDefaultText(area, 0, 5, CStyleSpec(), rag_table);
    EXPECT_EQ(area.m_texts[gravNorthWest], "<GenderAsAncestor>");
    EXPECT_EQ(area.m_styles[gravNorthWest], "5G - Parents Label");
    EXPECT_EQ(area.m_styles[gravCentre], "5G - Parents Name");
    EXPECT_FALSE(area.m_texts[gravCentre].IsEmpty());
    // The same area is used again, so the label text from the first call must be gone as well.
    // Index 3 is the fourth generation, which has a name but no label.
    BuildRectAncDefaultText(area, 3, 5, CStyleSpec(), rag_table);
    EXPECT_TRUE(area.m_texts[gravNorthWest].IsEmpty());
    EXPECT_EQ(area.m_styles[gravCentre], "5G - GGG-P Name");
    BuildRectAncDefaultText(area, 0, 3, CStyleSpec(), rag_bracketed);
    EXPECT_TRUE(area.m_texts[gravNorthWest].IsEmpty());

    // A second piece at a position follows in its own style, only when it is not empty.
    CTextArea pieces;
    // The arguments after the mask are the position and the kind of style, 0 for the name and 1
    // for the details. The last one tells whether a further piece stays on the same line, as the
    // two results below show.
    AddRectAncTextPiece(pieces, 1, 4, 0xff, 0, 0, "<Name>", FALSE);
    AddRectAncTextPiece(pieces, 1, 4, 0xff, 0, 1, "<Colour>", FALSE);
    // The line break and the style change are the lead of the expression, so neither appears when
    // the colour is empty.
    EXPECT_EQ(pieces.m_texts[0], "<Name>[e,{f4G - G-Parents Details}\r\n,[m<Colour>]]");
    AddRectAncTextPiece(pieces, 2, 4, 0xff, 1, 1, "<A>", TRUE);
    AddRectAncTextPiece(pieces, 2, 4, 0xff, 1, 1, "<B>", TRUE);
    EXPECT_EQ(pieces.m_texts[1], "<A>[:e:, {f4G - GG-P Details}:[m<B>]]");
    // A chart of 4 has generations 0 to 3, so index 4 must add nothing.
    AddRectAncTextPiece(pieces, 4, 4, 0xff, 2, 0, "<Name>", FALSE);
    EXPECT_TRUE(pieces.m_texts[2].IsEmpty());
    // Kind 2 is the label style. Index 7 is the last generation of a chart of 8, written with
    // seven letters G.
    EXPECT_EQ(GetRectAncStyleName(2, 7, 8), "8G - GGGGGGG-P Label");
}

// ---- binding to records --------------------------------------------------------------------

// The name a cell shows: its centre text with the bracket expressions worked out and the
// typesetter's codes left out.
CString Shown(const CRectAncBox& box, int index)
{
    // The expressions are worked out before the codes are removed. The cell's text is read without
    // a null check, so callers must pass an index inside the chart.
    return CTypesetter::StripCodes(ExpandBracketExpressions(box.GetCellText(index)->m_texts[gravCentre])).Trim();
}

// m_host is declared before m_doc, so it is constructed first and destroyed last and exists for as
// long as the document does.
class RectAncBindTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    CPvTestHost m_host;
    CPvDoc m_doc;
};

TEST_F(RectAncBindTest, CellsHoldTheAncestorsAndTheirTexts)
{
    // Parents are added before their offspring, because AddTestAnimal takes their entry numbers.
    // The grandsire is father of both the sire and the dam, which gives the repeat checks below
    // something to find.
    const int ff = AddTestAnimal(m_doc, "Grandsire", 1);
    const int fm = AddTestAnimal(m_doc, "Granddam", 0);
    const int f = AddTestAnimal(m_doc, "Sire", 1, ff, fm);
    const int m = AddTestAnimal(m_doc, "Dam", 0, ff);
    const int subject = AddTestAnimal(m_doc, "Pup", 2, f, m);

    CRectAncBox box;
    box.SetRecord(&Animals(), DWORD(subject));
    // Cells run generation by generation, father before mother: the parents are 0 and 1, the
    // sire's parents 2 and 3, the dam's 4 and 5. The father of cell i is cell 2i + 2 and its
    // mother 2i + 3.
    EXPECT_EQ(box.GetCellEntry(0), f);
    EXPECT_EQ(box.GetCellEntry(1), m);
    EXPECT_EQ(box.GetCellEntry(2), ff);
    EXPECT_EQ(box.GetCellEntry(3), fm);
    EXPECT_EQ(box.GetCellEntry(4), ff);
    // The dam was added without a mother, so her cell has no entry.
    EXPECT_EQ(box.GetCellEntry(5), ENTRY_NONE);
    EXPECT_EQ(Shown(box, 0), "Sire");
    EXPECT_EQ(Shown(box, 3), "Granddam");
    // Each of the first three generations is labelled by the ancestor's sex.
    EXPECT_EQ(box.GetCellText(0)->m_texts[gravNorthWest], ExpandTerms("~Father~"));
    EXPECT_EQ(box.GetCellText(3)->m_texts[gravNorthWest], ExpandTerms("~Mother~"));
    // An unknown ancestor still gets its (empty) text, never an entry.
    ASSERT_TRUE(box.GetCellText(13));
    EXPECT_EQ(Shown(box, 13), "");

    // Both halves showing the father's pedigree.
    box.SetFatherPathPrefix("Father");
    box.SetMotherPathPrefix("Father");
    // Bound again after the prefixes have changed, because SetRecord is what fills the cells. Cell
    // 0 now shows the sire's father and cell 1 the sire's mother.
    box.SetRecord(&Animals(), DWORD(subject));
    EXPECT_EQ(box.GetCellEntry(0), ff);
    EXPECT_EQ(box.GetCellEntry(1), fm);
    EXPECT_EQ(Shown(box, 1), "Granddam");

    // Repeat and common maps: the grandsire is on both sides.
    box.SetFatherPathPrefix("");
    box.SetMotherPathPrefix("");
    box.SetRecord(&Animals(), DWORD(subject));
    // The grandsire fills cells 2 and 4. Codes number the repeated ancestors from 0, and -1 means
    // that the ancestor has none.
    EXPECT_EQ(box.GetOccurrenceCount(ff), 2);
    EXPECT_EQ(box.GetRepeatCode(ff), 0);
    EXPECT_EQ(box.GetCommonCode(ff), 0);
    EXPECT_EQ(box.GetRepeatCode(f), -1);
    // The granddam is known on the sire's side only, so she is not common to both halves.
    EXPECT_EQ(box.GetCommonCode(fm), -1);
}

TEST_F(RectAncBindTest, EightGenerationsHave510CellsAndMatingsStartAtTheirParents)
{
    const int sire = AddTestAnimal(m_doc, "Sire", 1);
    const int dam = AddTestAnimal(m_doc, "Dam", 0);
    // The mating is added within a batch and committed before the box is bound to it.
    CRegDocBatch batch(&m_doc);
    CReg& matings = *m_doc.GetReg(breg_matings);
    CEnt* e = matings.NewEnt();
    e->SetRefFieldVal(m_refanimal_father, sire);
    e->SetRefFieldVal(m_refanimal_mother, dam);
    const int mating = e->GetEntryNo();
    matings.AddNewEnt(e);
    batch.Commit();

    CRectAncBox box;
    box.m_settings.m_nGenerations = 8;
    box.m_settings.ResetWidths();
    box.SetRecord(&matings, DWORD(mating));
    // A mating has no cell for itself, so its father and mother fill cells 0 and 1, just as the
    // parents of an animal do.
    EXPECT_EQ(box.GetCellEntry(0), sire);
    EXPECT_EQ(box.GetCellEntry(1), dam);
    EXPECT_TRUE(box.GetCellText(509));
    // Eight generations hold 2 + 4 + ... + 256 = 510 cells. 509 is the last, and the index after
    // it gives null.
    EXPECT_FALSE(box.GetCellText(510));
}

TEST_F(RectAncBindTest, ViewOptionOffersTheModesAndTheCustomHighlights)
{
    COwningObArray list;
    auto* h = new CPvRectAncUserHighlight;
    h->m_strName = "Same colour";
    list.Add(h);
    m_doc.SetHighlights(list);
    CRectAncBox box;
    CBoxViewOption option;
    ASSERT_TRUE(box.GetViewOptions(option, &m_doc));
    EXPECT_EQ(option.m_name, "AncHighlight");
    // Six built-in modes, 0 to 5, and the one custom highlight of the document, which follows them
    // as value 6.
    ASSERT_EQ(option.m_choices.GetSize(), 7);
    EXPECT_EQ(option.m_choices[3], "Inbreeding - 20% Ceiling");
    EXPECT_EQ(option.m_choices[6], "Same colour");
    EXPECT_EQ(option.m_values[6], 6u);

    // Mode 5 is built in and needs no document. 6 is valid while a document supplies the custom
    // highlight, and falls back to 0 without one. 7 is past the end of the list and -1 before its
    // start.
    struct Case {
        int value;
        const CPvDoc* doc;
        int mode;
    } cases[] = {{5, nullptr, 5}, {6, &m_doc, 6}, {7, &m_doc, 0}, {6, nullptr, 0}, {-1, &m_doc, 0}};
    // The box is kept between the cases, so 7, coming after 6, must reset the mode and not just
    // leave it alone.
    for (const Case& c : cases) {
        box.SetViewOption("AncHighlight", c.value, c.doc);
        EXPECT_EQ(box.GetHighlightMode(), c.mode) << c.value;
    }
    // Another option's name must not touch the mode, which is 0 after the last case and would be 3
    // otherwise.
    box.SetViewOption("Other", 3, &m_doc);
    EXPECT_EQ(box.GetHighlightMode(), 0);
}

TEST(RectAncHighlightTest, InbreedingIndexAndCodeColours)
{
    // The expected values fit F / ceiling * 20, held within 0 to 19: 0.1 / 0.2 gives 10, 0.3 / 0.2
    // gives 30 and is cut to 19, and F equal to the ceiling gives 20, also cut to 19.
    struct Case {
        double F, ceiling;
        int index;
    } cases[] = {{0.1, 0.2, 10}, {0.3, 0.2, 19}, {0.0, 0.2, 0}, {0.2, 0.4, 10}, {0.8, 0.8, 19}, {-0.1, 0.2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CRectAncBox::InbreedingColourIndex(c.F, c.ceiling), c.index) << c.F << " " << c.ceiling;
    const COLORREF* ramp = CRectAncBox::GetInbreedingColours(rah_inbreeding20);
    // The ramp has 20 colours for the indexes above, from white at 0 to a green at 19.
    EXPECT_EQ(ramp[0], 0xFFFFFFu);
    EXPECT_EQ(ramp[19], 0x00A000u);
    // Code 20 and code 148: fill of bits 0-3 (4), hatch of bits 4-6 (1).
    for (int code : {20, 148}) {
        EXPECT_EQ(CRectAncBox::GetHighlightFill(code), 0xF7FE5Fu);
        EXPECT_EQ(CRectAncBox::GetHighlightHatch(code), 0x009300u);
    }
}

// Unlike the repeat codes, these compare values, not entries: two different animals named "Twin"
// share code 0, though neither occurs twice in the chart.
TEST_F(RectAncBindTest, FieldValuesSharedByTwoAncestorsGetCodes)
{
    const int a = AddTestAnimal(m_doc, "Twin", 1);
    const int b = AddTestAnimal(m_doc, "Twin", 0);
    const int c = AddTestAnimal(m_doc, "Alone", 1);
    const int f = AddTestAnimal(m_doc, "Sire", 1, a, b);
    const int subject = AddTestAnimal(m_doc, "Pup", 2, f, c);
    CRectAncBox box;
    box.SetRecord(&Animals(), DWORD(subject));
    // The value can be given as an expression with no field, as here, or as a field with an empty
    // expression, as in the second call. Both must find the same pair.
    box.PrepareFieldValue(EField(0), "<Name>");
    EXPECT_EQ(box.GetFieldValueCode(a), 0);
    EXPECT_EQ(box.GetFieldValueCode(b), 0);
    EXPECT_EQ(box.GetFieldValueCode(c), -1);
    EXPECT_EQ(box.GetFieldValueCode(f), -1);
    box.PrepareFieldValue(a_str_name, "");
    EXPECT_EQ(box.GetFieldValueCode(a), 0);
}

TEST_F(RectAncBindTest, ItemRangesUseEachAncestorsNearestAndFarthestGeneration)
{
    // "Old" is the parent of "Mid" and its grandparent through "Mid2": generations 1 and 2
    // behind the chart's ancestor "Top", reached by two paths.
    const int old = AddTestAnimal(m_doc, "Old", 1);
    const int mid = AddTestAnimal(m_doc, "Mid", 1, old);
    const int top =
        AddTestAnimal(m_doc, "Top", 1, mid, AddTestAnimal(m_doc, "Mid2", 0, AddTestAnimal(m_doc, "X", 1, old)));
    const int subject = AddTestAnimal(m_doc, "Pup", 2, top);

    COwningObArray items;
    // Builds one highlight item with a condition on the name and its ranges in the order given.
    // That order matters, since a code refers to a range by its place in the item.
    auto add = [&](LPCTSTR pattern, std::vector<std::pair<int, int>> ranges) {
        auto* pItem = new CPvRectAncUserHighlightItem;
        auto* pCondition = new CTextFieldMatchData(a_str_name, fcond_specific);
        pCondition->m_strPattern = pattern;
        pItem->m_conditions.AddCondition(pCondition);
        for (auto [lo, hi] : ranges) {
            auto* pRange = new CPvRectAncUserHighlightItemAncestryRange;
            pRange->m_nMinGen = lo;
            pRange->m_nMaxGen = hi;
            pItem->AddRange(pRange);
        }
        items.Add(pItem);
    };
    add("Old", {{4, 5}, {3, 3}, {2, 2}});  // Old is 2 and 3 generations behind Top
    // The item is at index 1, and index 0 belongs to "Old"; the index becomes the upper part of
    // the code.
    add("Top", {{1, 1}});                  // matches Top itself: its own style
    add("Nobody", {{1, 9}});

    CRectAncBox box;
    box.SetRecord(&Animals(), DWORD(subject));
    // Called after SetRecord, as the codes are worked out for the ancestors in the bound chart.
    box.PrepareItemList(items);
    const std::vector<int>* codes = box.GetItemCodes(top);
    ASSERT_TRUE(codes);
    // Old's farthest generation (3) falls in the second range, its nearest (2) in the third:
    // the lowest-numbered range wins.
    EXPECT_EQ(*codes, (std::vector<int>{0 * 65536 + 2, 1 * 65536}));
    const std::vector<int>* oldCodes = box.GetItemCodes(old);
    ASSERT_TRUE(oldCodes);
    EXPECT_EQ(*oldCodes, (std::vector<int>{0}));
    // The subject is not one of its own ancestors, so there is no list for it.
    EXPECT_FALSE(box.GetItemCodes(subject));
}
