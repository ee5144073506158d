// The details box: generated texts of the details kinds, custom texts and the field prefix,
// the stored box and details texts of every version, and the kind kept through resets.
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "typeset/DetailsMarkup.h"
#include "typeset/StyleConfig.h"

#include "tests/support/PackedStrings.h"

#include <gtest/gtest.h>

namespace {

// Registers the terms that the expected texts rely on, so "Father" prints as "Sire", and removes
// them after each test so that they do not reach other tests. A term added in SetUp also belongs
// in the TearDown list.
class DetailsBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        AddTerm("Pedigree", "Pedigree");
        AddTerm("Of", "Of");
        AddTerm("Father", "Sire");
        AddTerm("Mother", "Dam");
    }
    void TearDown() override
    {
        for (const char* t : {"Pedigree", "Of", "Father", "Mother"})
            RemoveTerm(t);
    }
};

TEST_F(DetailsBoxTest, GeneratedTextsOfAnimalKinds)
{
    // Kind 3 with nothing selected: only the name, without a line break after it.
    CStyleSpec none;
    CTextArea area;
    BuildDefaultDetailsTexts(area, 3, none);
    // The name markup comes from the function that builds it, so the test checks where the name
    // stands and what is wrapped round it, not the markup itself. Just position 6 gets text,
    // though each position gets the "Label" style.
    const CString name = BuildDetailsNameMarkup(none, 3, 2, nullptr, "^");
    for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
        EXPECT_EQ(area.m_styles[size_t(i)], "Label");
        EXPECT_EQ(area.m_texts[size_t(i)], i == 6 ? "{s+}{h+20%}" + name + "{h-}{s-}" : CString()) << i;
    }

    // Kind 2 puts "Pedigree Of" before the name when the style asks for it.
    CStyleSpec style;
    InitStyleConfigForKind(2, DefaultStyleCode(), style);
    BuildDefaultDetailsTexts(area, 2, style);
    EXPECT_EQ(area.m_styles[1], "Pedigree - Name");
    // The 24 characters are 11 for the heading, 2 for the line break, 7 for the size and 4 for
    // {k+}.
    EXPECT_EQ(area.m_texts[1].Left(24), "Pedigree Of\r\n{h+10%}{k+}");
    EXPECT_EQ(area.m_styles[7], "Pedigree - Details");
    EXPECT_NE(area.m_texts[7].Find("<GCNumber>"), -1);  // the default customisations place it south-east
    EXPECT_EQ(area.m_texts[8].Find("<GCNumber>"), -1);
    // Without option 206 the heading goes, and the name moves to the front with a larger size
    // step, 40 percent instead of 10.
    style.Select(206, false);
    BuildDefaultDetailsTexts(area, 2, style);
    EXPECT_EQ(area.m_texts[1].Left(8), "{h+40%}{");

    // Kind 0 and unknown kinds print nothing.
    for (int kind : {0, 14, -1}) {
        // The area still holds the texts of kind 2 from above, so finding it empty also proves
        // that a build clears what was there.
        BuildDefaultDetailsTexts(area, kind, style);
        EXPECT_TRUE(area.IsEmpty()) << kind;
    }
}

TEST_F(DetailsBoxTest, GeneratedTextsOfMatingKinds)
{
    CStyleSpec style;
    InitStyleConfigForKind(10, DefaultStyleCode(), style);
    CTextArea area;
    BuildDefaultDetailsTexts(area, 10, style);
    EXPECT_EQ(area.m_styles[1], "Litter Pedigree - Heading");
    EXPECT_NE(area.m_texts[1].Find("<FatherFullTitledName>"), -1);
    // An x on a line of its own separates the two parents.
    EXPECT_NE(area.m_texts[1].Find("}\r\nx\r\n{"), -1);
    EXPECT_EQ(area.m_styles[8], "Litter Pedigree - Details");
    // "Sire" comes from the term that SetUp registers for "Father".
    EXPECT_EQ(area.m_texts[8].Left(17), "[\r\nj[e,[mSire: ],");
    for (int i : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_TRUE(area.m_texts[size_t(i)].IsEmpty()) << i;

    // The style was set up for kind 10 and is used again here. The kind argument alone switches to
    // the mating certificate texts.
    BuildDefaultDetailsTexts(area, 7, style);
    EXPECT_EQ(area.m_texts[6], "<Tag>");
    EXPECT_EQ(area.m_styles[0], "Mating Cert. - Details");
    EXPECT_EQ(area.m_texts[0].Left(17), "{k+}{h+1}{b+}{s+}");
    EXPECT_NE(area.m_texts[0].Find("<MotherFullTitledName>"), -1);
}

TEST_F(DetailsBoxTest, CustomTextsAndFieldPrefix)
{
    CDetailsBoxData data(4);
    InitStyleConfigForKind(4, DefaultStyleCode(), data.m_style);
    CTextArea generated, effective;
    BuildDefaultDetailsTexts(generated, 4, data.m_style);
    data.BuildTextArea(effective, CString());
    EXPECT_TRUE(effective.IsEqual(generated));

    // Custom texts replace the generated ones only while the flag is set.
    data.m_customTexts.SetEntry(0, "Normal", "<Name> of <Breeder>");
    data.m_nUseCustomStyle = 2;
    data.BuildTextArea(effective, "Father");
    // The prefix goes inside the brackets of each field, so <Name> becomes <FatherName>, while the
    // plain text between the fields stays as it is.
    EXPECT_EQ(effective.m_texts[0], "<FatherName> of <FatherBreeder>");
    // Clearing the flag does not remove the custom texts. They stay stored and are passed over.
    data.m_nUseCustomStyle = 0;
    data.BuildTextArea(effective, CString());
    EXPECT_TRUE(effective.IsEqual(generated));
}

TEST_F(DetailsBoxTest, StoredBoxReadsBackInAForm)
{
    auto box = std::make_unique<CDetailsBox>(9);
    InitStyleConfigForKind(9, 0x61, box->m_details.m_style);
    // Braces, brackets and a trailing backslash are characters that a stored list could mistake
    // for its own structure, so they must come back unchanged.
    box->m_details.m_customTexts.SetEntry(2, "Normal", "{b+}[x]\\");
    box->m_strFieldPrefix = "Father";
    CDocForm form;
    form.AddBox(std::move(box));
    const CString text = form.SaveToString();
    CDocForm back;
    ASSERT_TRUE(back.LoadFromString(text));
    EXPECT_TRUE(back.IsEqual(form));
    // Saving the loaded form again must give the same text, which also catches differences that
    // IsEqual might not compare.
    EXPECT_EQ(back.SaveToString(), text);
    auto* read = dynamic_cast<CDetailsBox*>(back.GetBox(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_details.m_nKind, 9);
    EXPECT_EQ(read->m_data.m_name, "Details");
    EXPECT_EQ(read->m_strFieldPrefix, "Father");
}

TEST_F(DetailsBoxTest, DetailsTextsOfEveryVersion)
{
    const CString area = CTextArea().ToString();
    struct Case {
        CString text;
        BOOL ok;
        StyleWord w0, w3;
    };
    // Version "a" holds one decimal style word, "b" one hexadecimal word and "c" four hexadecimal
    // words. So 4294967295 reads as 0xFFFFFFFF, ten F digits need more than 32 bits, and the last
    // word of "c" lands in word 3.
    const Case cases[] = {
        {Pack({"a", "m", "4294967295", "t", area}), TRUE, 0xFFFFFFFF, 0},
        {Pack({"b", "m", "FFFFFFFFFF", "f", area}), TRUE, 0xFFFFFFFFFF, 0},
        {Pack({"c", "m", "1", "0", "0", "8000000000000000", "i", area}), TRUE, 1, 0x8000000000000000},
        {Pack({"a", "m", "-1", "t", area}), FALSE, 0, 0},
        {Pack({"a", "q", "1", "t", area}), FALSE, 0, 0},       // a letter that names no kind
        {Pack({"b", "m", "1", "t", area, "x"}), FALSE, 0, 0},  // one item too many
        {Pack({"c", "m", "1", "2", "3", "t", area}), FALSE, 0, 0},
        {Pack({"d", "m", "a7,", "t", area}), FALSE, 0, 0},
        {Pack({"e", "m", "1", "t", area}), FALSE, 0, 0},
        {Pack({"b", "m", "1", "x", area}), FALSE, 0, 0},
        {Pack({"b", "m", "1", "t", "not an area"}), FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.GetString());
        CDetailsBoxData data(3);
        // Put in before reading, so that the count of 0 below proves that the older versions clear
        // customisations left in the object.
        CStyleFieldCustomisation kept;
        kept.m_nOption = 5;
        data.m_style.AddCustomisation(kept);
        EXPECT_EQ(data.FromString(c.text), c.ok);
        if (!c.ok)
            continue;
        // The letter m stands for kind 7. The object started as kind 3, so the value must come
        // from the text.
        EXPECT_EQ(data.m_nKind, 7);
        EXPECT_EQ(data.m_style.m_words[0], c.w0);
        EXPECT_EQ(data.m_style.m_words[3], c.w3);
        EXPECT_EQ(data.m_style.m_customisations.GetSize(), 0);
        EXPECT_EQ(data.m_style.m_nDefaultAlign, 8);
    }
    // The current version, and the box list "a" without a prefix.
    CDetailsBoxData data(12);
    InitStyleConfigForKind(12, 2, data.m_style);
    CDetailsBoxData back;
    ASSERT_TRUE(back.FromString(data.ToString()));
    EXPECT_TRUE(back.IsEqual(data));

    // The qualified call saves just the base part of the box, which is the nested item that the
    // list starts with.
    const CString head = CDetailsBox(5).CBox::SaveToString();
    CDetailsBox older;
    ASSERT_TRUE(older.LoadFromString(Pack({"a", head, data.ToString()})));
    EXPECT_TRUE(older.m_strFieldPrefix.IsEmpty());
    EXPECT_EQ(older.m_details.m_nKind, 12);
    // The version letter fixes the number of items: "a" must not carry a prefix and "b" must not
    // lack one.
    EXPECT_FALSE(older.LoadFromString(Pack({"a", head, data.ToString(), "Father"})));
    EXPECT_FALSE(older.LoadFromString(Pack({"b", head, data.ToString()})));
}

TEST_F(DetailsBoxTest, ResetKeepsTheKind)
{
    CDetailsBox box(7);
    box.m_details.m_nUseCustomStyle = 1;
    box.m_details.m_style.Select(3);
    box.m_strFieldPrefix = "Mother";
    box.m_data.m_name = "Parents";
    box.Reset();
    // The kind is the one setting here that outlives a reset; the flag, style, name, prefix and
    // custom texts go back to their defaults.
    EXPECT_EQ(box.m_details.m_nKind, 7);
    EXPECT_EQ(box.m_details.m_nUseCustomStyle, 0);
    EXPECT_FALSE(box.m_details.m_style.HasAnyOption());
    EXPECT_EQ(box.m_data.m_name, "Details");
    EXPECT_TRUE(box.m_strFieldPrefix.IsEmpty());
    EXPECT_EQ(box.m_details.m_customTexts.m_styles[4], "Default");

    std::unique_ptr<CBox> made = CreateBoxFromKindLetter('d');
    ASSERT_NE(dynamic_cast<CDetailsBox*>(made.get()), nullptr);
    EXPECT_EQ(made->GetKindLetter(), 'd');
    // The letter names the type of box but no kind of details, so the new box has kind 0, for
    // which no texts are generated.
    EXPECT_EQ(dynamic_cast<CDetailsBox*>(made.get())->m_details.m_nKind, 0);
}

}  // namespace
