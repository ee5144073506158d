// Details styles as stored: the style's texts and its per-field customisations, their older
// forms, option numbers and the catalogue's lookups.
#include "foundation/PackedArray.h"
#include "foundation/StyleSpec.h"

#include <gtest/gtest.h>

namespace {

// Follows a filled spec through its packed text and back, first looking at the single items, so
// that a change of the stored form is noticed even if writing and reading still agree.
TEST(StyleSpecTest, RoundTripsAndClearKeepsTheDefaultAlignment)
{
    CStyleSpec spec;
    spec.m_nDefaultAlign = 6;
    spec.Select(0);
    spec.Select(63);
    spec.Select(200);
    CStyleFieldCustomisation c(7);
    c.m_nOption = 68;
    c.m_strLabel = "Breeder,Owner";
    c.m_nUseCustomLabel = 1;
    spec.AddCustomisation(c);
    const CString text = spec.ToString();

    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(text, items));
    ASSERT_EQ(items.GetSize(), 7);
    // Items 1 to 4 are the four 64-bit words in hex without leading zeros. Options 0 and 63 set
    // the lowest and highest bit of word 0. Option 200 is 3 * 64 + 8, so item 4 is bit 8 of word
    // 3, which is 100 in hex.
    EXPECT_EQ(items[1], "8000000000000001");
    EXPECT_EQ(items[2], "0");
    EXPECT_EQ(items[4], "100");
    // The default alignment 6 is written as a compass code, not as a number.
    EXPECT_EQ(items[6], "nw");

    CStyleSpec back;
    ASSERT_TRUE(back.FromString(text));
    EXPECT_TRUE(back == spec);
    EXPECT_EQ(back.GetCustomisation(68), c);
    // An option without a customisation gets a fresh one at the default alignment.
    CStyleFieldCustomisation fresh = back.GetCustomisation(5);
    EXPECT_EQ(fresh.m_nOption, 5);
    EXPECT_EQ(fresh.m_nAlign, 6);

    back.Clear();
    EXPECT_FALSE(back.HasAnyOption());
    EXPECT_EQ(back.m_customisations.GetSize(), 0);
    // Clear drops the options and customisations but not the alignment, which fresh customisations
    // start from.
    EXPECT_EQ(back.m_nDefaultAlign, 6);
}

TEST(StyleSpecTest, DamagedTextsAreRefusedAndLeaveItCleared)
{
    CStyleSpec good;
    good.Select(3);
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(good.ToString(), items));
    struct Case {
        int item;
        const char* value;
    };
    // Each row spoils one item of a valid text, so a refusal can only come from that item.
    // "12345678901234567" has seventeen significant digits, one more than a 64-bit word holds.
    const Case cases[] = {
        {0, "b"}, {1, "G1"}, {1, ""}, {2, "12345678901234567"}, {5, "x"}, {6, "north"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CStringArray bad;
        bad.Copy(items);
        bad[c.item] = c.value;
        CStyleSpec spec;
        // Selected beforehand to show that a refused text also removes what the spec held.
        spec.Select(9);
        EXPECT_FALSE(spec.FromString(PackStringArray(bad)));
        EXPECT_FALSE(spec.HasAnyOption());
    }
    items.RemoveAt(6);
    CStyleSpec spec;
    EXPECT_FALSE(spec.FromString(PackStringArray(items)));
    EXPECT_FALSE(spec.FromString(nullptr));
    // Leading zeros do not count against the sixteen digits.
    StyleWord w = 0;
    // Six zeros and sixteen F digits: only the sixteen count, and they fill the word completely.
    EXPECT_TRUE(StyleWordFromHex("000000FFFFFFFFFFFFFFFF", w));
    EXPECT_EQ(w, ~StyleWord(0));
}

TEST(StyleSpecTest, OlderFormsSetTheirWordsOnly)
{
    CStyleSpec spec;
    spec.m_nDefaultAlign = 8;
    spec.Select(100);
    // This form is decimal: 4294967295 is 2^32 - 1 and fills the lower half of word 0. Option 100
    // lives in word 1 and goes too, so the whole selection is replaced, not merged.
    ASSERT_TRUE(spec.FromOptionWordText("4294967295"));
    EXPECT_EQ(spec.m_words[0], 0xFFFFFFFFull);
    EXPECT_FALSE(spec.IsSelected(100));
    EXPECT_FALSE(spec.FromOptionWordText("-1"));
    // The hex form takes either letter case and goes beyond 32 bits.
    ASSERT_TRUE(spec.FromOptionWordHex("1a0000000F"));
    EXPECT_EQ(spec.m_words[0], 0x1a0000000Full);
    const CString four[4] = {"1", "2", "4", "8000000000000000"};
    ASSERT_TRUE(spec.FromOptionWordsHex(four));
    // Option number is word * 64 + bit: "2" in word 1 is 64 + 1 = 65, "4" in word 2 is 128 + 2 =
    // 130, and the top bit of word 3 is 192 + 63 = 255.
    EXPECT_TRUE(spec.IsSelected(0) && spec.IsSelected(65) && spec.IsSelected(130) && spec.IsSelected(255));
    EXPECT_EQ(spec.m_customisations.GetSize(), 0);
    // These older forms carry no alignment, so the one set at the start must survive each of them.
    EXPECT_EQ(spec.m_nDefaultAlign, 8);
    const CString badFour[4] = {"1", "2", "zz", "8"};
    EXPECT_FALSE(spec.FromOptionWordsHex(badFour));
}

TEST(StyleSpecTest, CustomisationTexts)
{
    CStyleFieldCustomisation c;
    c.m_nOption = 255;
    c.m_strLabel = "Sire";
    c.m_nAlign = 3;
    c.m_nShowWhenEmpty = 2;
    CStyleFieldCustomisation back;
    ASSERT_TRUE(back.FromString(c.ToString()));
    EXPECT_EQ(back, c);
    auto pack = [](std::initializer_list<const char*> items) {
        CStringArray a;
        for (const char* item : items)
            a.Add(item);
        return PackStringArray(a);
    };
    // A valid text of the same shape as the bad ones below. It shows that each of those fails
    // through its one changed item.
    EXPECT_TRUE(CStyleFieldCustomisation().FromString(pack({"a", "0", "", "c", "f", "t"})));
    const CString bad[] = {
        pack({"a", "256", "", "c", "f", "f"}),  // option beyond the words
        pack({"a", "-1", "", "c", "f", "f"}),   // no option
        pack({"a", "5", "", "q", "f", "f"}),    // compass code
        pack({"a", "5", "", "c", "x", "f"}),    // three-state
        pack({"a", "5", "", "c", "f"}),         // item count
        pack({"b", "5", "", "c", "f", "f"}),    // version
    };
    for (const CString& text : bad) {
        SCOPED_TRACE(text.GetString());
        CStyleFieldCustomisation r;
        // Gives the object something to lose: a refused text must leave it equal to a newly
        // constructed one.
        r.m_strLabel = "kept?";
        EXPECT_FALSE(r.FromString(text));
        EXPECT_EQ(r, CStyleFieldCustomisation());
    }
}

TEST(StyleSpecTest, OptionNumbersAndCatalogueLookups)
{
    EXPECT_EQ(GetOptionNumberFromMasks({0, 0, 0, 0}), -1);
    EXPECT_EQ(GetOptionNumberFromMasks({0x30, 1, 0, 0}), 4);
    EXPECT_EQ(GetOptionNumberFromMasks({0, 0, 0x8, 1}), 131);
    EXPECT_EQ(GetOptionNumberFromMasks(StyleOptionMasks(255)), 255);

    CStyleConfigInfo info;
    info.AddOption("Sex", "General", nullptr, StyleOptionMasks(44), 0, "Sex", "<%sSex>", nullptr, "Sex", "17:0",
                   nullptr, nullptr);
    info.AddOption("Breeder", nullptr, nullptr, StyleOptionMasks(170), STYLEOPT_SEPARATOR, "Breeder",
                   "<%sBreederFullName>", nullptr, "Name(First,Last),Phone", "25:332", nullptr, nullptr);
    // A group name sets STYLEOPT_GROUP on the option itself, although 0 was passed. No separate
    // heading row is added, so "Breeder" is at index 1.
    EXPECT_EQ(info.GetOption(0).flags, STYLEOPT_GROUP);
    EXPECT_EQ(info.GetOption(1).flags, STYLEOPT_SEPARATOR);
    EXPECT_EQ(info.FindOption(170), 1);
    EXPECT_EQ(info.FindOption(171), -1);

    CStyleSpec spec;
    spec.Select(170);
    EXPECT_FALSE(info.IsOptionSelected(0, spec));
    EXPECT_TRUE(info.IsOptionSelected(1, spec));

    CStyleFieldCustomisation other(2), mine(2);
    other.m_nOption = 44;
    mine.m_nOption = 170;
    mine.m_strLabel = "Bred by";
    CStringArray list;
    list.Add("not a customisation");
    list.Add(other.ToString());
    list.Add(mine.ToString());
    CStyleFieldCustomisation found(5);
    // Index 1 stands for option 170. The text that cannot be parsed and the customisation of
    // option 44 are both passed over.
    info.GetCustomisation(1, list, found);
    EXPECT_EQ(found, mine);
    CStyleFieldCustomisation none(5);
    list.RemoveAt(2);
    // With no match left, the target gets the option's number and keeps the alignment 5 it was
    // constructed with.
    info.GetCustomisation(1, list, none);
    EXPECT_EQ(none.m_nOption, 170);
    EXPECT_EQ(none.m_nAlign, 5);
    EXPECT_TRUE(none.m_strLabel.IsEmpty());

    // Commas inside parentheses do not split a field list.
    const auto& lists = info.GetFieldLists();
    ASSERT_EQ(lists[1].GetSize(), 2);
    EXPECT_EQ(lists[1][0], "Name(First,Last)");
    info.Clear();
    EXPECT_TRUE(info.IsEmpty());
}

}  // namespace
