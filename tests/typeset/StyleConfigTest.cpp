// Details style configuration: the four catalogues against their tables, kinds and letters,
// the defaults of kinds and ancestor generations, compact codes, help texts, term maps and
// the ancestor field lists.
#include "foundation/Terms.h"

#include "typeset/StyleCatalogueRows.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Scans the option numbers upwards, so the result is sorted whatever the order of selection, and
// the expected lists must be ascending.
std::vector<int> Selected(const CStyleSpec& spec)
{
    std::vector<int> options;
    for (int o = 0; o < STYLE_OPTION_COUNT; ++o) {
        if (spec.IsSelected(o))
            options.push_back(o);
    }
    return options;
}

// Gives null for a number the catalogue lacks. The pointer leads into the catalogue, so look the
// option up again after a Clear.
const CStyleOption* Find(CStyleConfigInfo& info, int number)
{
    const int i = info.FindOption(number);
    return i < 0 ? nullptr : &info.GetOption(i);
}

TEST(StyleConfigTest, CataloguesHoldTheirRowsAndOneBitPerOption)
{
    struct Case {
        CStyleConfigInfo& info;
        int options;
    };
    const Case cases[] = {
        {GetAncestorStyleConfigInfo(), 141},
        {GetAnimalStyleConfigInfo(), 160},
        {GetMatingStyleConfigInfo(), 202},
        {GetTrialMatingStyleConfigInfo(), 157},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        // The tables hold more rows than there are options, because heading and separator rows are
        // folded into the options beside them. The loop index is also the catalogue's number: 0
        // ancestor, 1 animal, 2 mating, 3 trial mating.
        EXPECT_GT(GetStyleCatalogueRowCount(c), cases[c].options);
        CStyleConfigInfo& info = cases[c].info;
        ASSERT_EQ(info.GetCount(), cases[c].options);
        std::set<int> numbers;
        for (int i = 0; i < info.GetCount(); ++i) {
            const CStyleOption& o = info.GetOption(i);
            // Counts over all mask words together: an option must own exactly one bit in the whole
            // set, not one in each word.
            int bits = 0;
            for (StyleWord w : o.masks)
                bits += __builtin_popcountll(w);
            EXPECT_EQ(bits, 1) << o.name.GetString();
            // Numbers identify options within one catalogue, so a repeat would make FindOption
            // ambiguous. The insertion reports false for a number already seen.
            EXPECT_TRUE(numbers.insert(o.number).second) << "duplicate " << o.number;
        }
        EXPECT_TRUE(info.GetOption(0).flags & STYLEOPT_GROUP);
    }
}

TEST(StyleConfigTest, CatalogueRowsFoldHeadingsAndSeparators)
{
    CStyleConfigInfo& anc = GetAncestorStyleConfigInfo();
    const CStyleOption* sex = Find(anc, ANCOPT_SEX);
    ASSERT_NE(sex, nullptr);
    // The %s is where the parent prefix goes, so the same row serves any ancestor: Father gives
    // FatherSex.
    EXPECT_EQ(sex->markup, "<%sSex>");
    EXPECT_EQ(sex->fields, "Sex");
    EXPECT_EQ(sex->fieldIds, "17:0");
    EXPECT_TRUE(sex->flags & STYLEOPT_SEPARATOR);
    const CStyleOption* regBody = Find(anc, 10);
    EXPECT_EQ(regBody->markup2, "<%sRegNo>, <%sRegBody>");
    const CStyleOption* breeder = Find(anc, 40);
    EXPECT_EQ(breeder->heading, "Breeder");
    EXPECT_TRUE(breeder->flags & STYLEOPT_GROUP);
    EXPECT_TRUE(breeder->flags & STYLEOPT_FIRST_OF_SET);
    EXPECT_EQ(breeder->fieldIds, "25:332");
    // Phone, email and web each sit in their own e expression that includes the line break before
    // them, so an absent one leaves no blank line.
    EXPECT_EQ(Find(anc, 135)->markup,
              "[j<%sBreederFullName>\r\n<%sBreederAddress>[e,\r\n[m~Phone~]: ,[m<%sBreederPhone>]][e,\r\n[m~Email~]: "
              ",[u<%sBreederEmail>]][e,\r\n[m~Web~]: ,[u<%sBreederWebsite>]]]");
    EXPECT_TRUE(Find(anc, 135)->flags & STYLEOPT_LAST_OF_SET);
    // Masking first keeps the check to these two flags; others the option may carry do not matter.
    EXPECT_EQ(Find(anc, 84)->flags & (STYLEOPT_NOT_KIND1 | STYLEOPT_NOT_KIND2),
              UINT(STYLEOPT_NOT_KIND1 | STYLEOPT_NOT_KIND2));

    // The animal catalogue names the subject's fields; its owner family is listed in its own order.
    CStyleConfigInfo& animal = GetAnimalStyleConfigInfo();
    // The subject needs no prefix, so the animal catalogue's markup has no %s.
    EXPECT_EQ(Find(animal, 16)->markup,
              "[j<BreederFullName>\r\n<BreederAddress>[e,\r\n[m~Phone~]: ,[m<BreederPhone>]]]");
    const int owner = animal.FindOption(17);
    // Read by position from option 17, since the order is what is tested: 207 and 208 come before
    // 18, so a list sorted by number would be wrong.
    EXPECT_EQ(animal.GetOption(owner + 1).number, 207);  // Address
    EXPECT_EQ(animal.GetOption(owner + 2).number, 208);  // Net
    EXPECT_EQ(animal.GetOption(owner + 3).number, 18);   // Phone
    // A two-part option carries both identities.
    const CStyleOption* brOwn = Find(animal, 230);
    // In a two-part option the label and markup2 belong to the breeder, while fields holds the
    // owner's label and fieldIds the owner's markup, not field names and ids as elsewhere.
    EXPECT_EQ(brOwn->label, "Breeder");
    EXPECT_EQ(brOwn->markup2, "<BreederFullName>");
    EXPECT_EQ(brOwn->fields, "Owner");
    EXPECT_EQ(brOwn->fieldIds, "<OwnerFullName>");
    EXPECT_EQ(brOwn->extra, "<OwnerFullName>");

    // The same number means something else in another catalogue.
    EXPECT_EQ(Find(animal, 83)->name, "Exclude Tag Symbols In Name");
    EXPECT_EQ(Find(GetMatingStyleConfigInfo(), 83)->name, "Child 7");
    // A mating's people belong to one of its parents, so here the same kind of markup keeps %s.
    EXPECT_EQ(Find(GetMatingStyleConfigInfo(), 213)->markup,
              "[j<%sBreederFullName>\r\n<%sBreederAddress>[e,\r\n[m~Phone~]: ,[m<%sBreederPhone>]]]");
}

TEST(StyleConfigTest, KindLetters)
{
    // The position of a letter is its kind, so i is 0 and b is 13. Inserting a letter would
    // renumber the kinds after it.
    const char* letters = "iuagsczmoxnytb";
    for (int k = 0; k < STYLE_KIND_COUNT; ++k) {
        EXPECT_EQ(StyleKindToLetter(k), CString(letters[k]));
        // Starts outside the valid range, so that kind 0 is seen to be written and not merely left
        // over.
        int kind = -1;
        EXPECT_TRUE(StyleKindFromLetter(StyleKindToLetter(k), kind));
        EXPECT_EQ(kind, k);
    }
    // Any valid kind will do as a start; the check after the loop shows that a failed lookup
    // leaves the caller's value alone.
    int kind = 5;
    // Too long, empty, unknown and upper case: letters are matched by case, since b is a kind and
    // B is not.
    for (const char* bad : {"ab", "", "q", "B"})
        EXPECT_FALSE(StyleKindFromLetter(bad, kind)) << bad;
    EXPECT_FALSE(StyleKindFromLetter(nullptr, kind));
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(StyleKindToLetter(14), "");
    EXPECT_EQ(StyleKindGroup(5), 1);
    EXPECT_EQ(StyleKindGroup(6), 2);
    EXPECT_EQ(StyleKindGroup(13), 4);
    // Kinds out of range fall back to the animal group, as 99 does for the catalogue below.
    EXPECT_EQ(StyleKindGroup(-1), 1);
    EXPECT_EQ(&GetStyleConfigInfoForKind(12), &GetTrialMatingStyleConfigInfo());
    EXPECT_EQ(&GetStyleConfigInfoForKind(99), &GetAnimalStyleConfigInfo());
}

TEST(StyleConfigTest, DefaultsOfKinds)
{
    struct Case {
        int kind, code, align;
        std::vector<int> options;
        std::vector<int> customised;
    };
    // Kinds 4 and 5 select the same options for code 4 and differ only in alignment, 6 against 0,
    // and in the customisations, so a change to one must not be carried over to the other.
    const Case cases[] = {
        {1, 2, 8, {2, 5, 6, 31, 64, 67, 68, 206, 223, 224, 230}, {68, 67}},
        {3, 0x61, 8, {0, 5, 6, 7, 20, 31, 67, 68, 69, 206, 223, 224}, {}},
        {4, 4, 6, {5, 6, 31, 67, 68, 206, 223, 224}, {}},
        {5, 4, 0, {5, 6, 31, 67, 68, 206, 223, 224}, {68, 67}},
        {8, 0x72, 0, {2, 5, 6, 13, 18, 31, 64, 67, 68, 200, 217, 231, 232}, {}},
        {12, 0x51, 6, {0, 13, 24, 31, 68, 69, 206, 223, 224, 230}, {}},
        {13, 4, 0, {31, 68, 69, 206, 223, 224, 230}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CStyleSpec spec;
        // No expected list contains 100, so this shows that the defaults replace an earlier
        // selection rather than add to it.
        spec.Select(100);
        InitStyleConfigForKind(c.kind, c.code, spec);
        EXPECT_EQ(Selected(spec), c.options);
        EXPECT_EQ(spec.m_nDefaultAlign, c.align);
        // Stops here on a wrong count, since the loop below indexes the list by the expected size.
        ASSERT_EQ(spec.m_customisations.GetSize(), INT_PTR(c.customised.size()));
        for (size_t i = 0; i < c.customised.size(); ++i) {
            CStyleFieldCustomisation cust;
            // Customisations are kept in the style as strings, so each is parsed back before its
            // fields can be compared. Their order counts too: 68 before 67.
            ASSERT_TRUE(cust.FromString(spec.m_customisations[INT_PTR(i)]));
            EXPECT_EQ(cust.m_nOption, c.customised[i]);
            EXPECT_EQ(cust.m_nAlign, 7);
        }
    }
    // Kind 0 has no defaults: the selection is cleared, but the alignment set beforehand stays at
    // 3.
    CStyleSpec none;
    none.m_nDefaultAlign = 3;
    none.Select(5);
    InitStyleConfigForKind(0, 2, none);
    EXPECT_FALSE(none.HasAnyOption());
    EXPECT_EQ(none.m_customisations.GetSize(), 0);
    EXPECT_EQ(none.m_nDefaultAlign, 3);
}

TEST(StyleConfigTest, DefaultsOfAncestorGenerations)
{
    struct Case {
        int code, generation;
        std::vector<int> options;
    };
    const Case cases[] = {
        {0x21, 0, {0, 8, 231, 232}}, {0x21, 3, {1, 8}}, {0x21, 5, {1}},         {0x21, 6, {}},
        {2, 1, {68, 231, 232}},      {2, 6, {}},        {4, 2, {0, 7, 8, 231}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " generation " << c.generation);
        CStyleSpec spec;
        // The details thin out with distance: for code 0x21 generation 0 has four options,
        // generation 3 two and generation 5 one. Generation 6 reaches the limit passed here and
        // gets none.
        InitAncestorStyleConfigForGeneration(c.code, c.generation, 6, spec);
        EXPECT_EQ(Selected(spec), c.options);
    }
    CStyleSpec spec;
    // The two pictures are separate options, so choosing the first must not switch on the second.
    AncestorStyleSelectPicture1(spec);
    EXPECT_TRUE(AncestorStyleHasPicture1(spec));
    EXPECT_FALSE(AncestorStyleHasPicture2(spec));
}

TEST(StyleConfigTest, CompactCodes)
{
    // The breed part of a description comes from these terms, so they must exist before the first
    // call and are removed at the end.
    AddTerm("FullBreed", "Full Breed");
    AddTerm("Variety", "Variety");
    // In these codes the low hex digit gives the first part, 1 for the full breed and 2 for the
    // variety, and the high digit the part after the plus sign.
    EXPECT_EQ(DescribeStyleOptions(0x61), "Full Breed + Reg. No.s & Inbreeding");
    EXPECT_EQ(DescribeStyleOptions(0x12), "Variety + Predicted Phenotypes");
    EXPECT_EQ(DescribeStyleOptions(2), "Variety");
    EXPECT_EQ(DescribeStyleOptions(4), "Importable");

    CArray<int, int> codes, simple;
    CStringArray texts;
    ListStyleConfigOptions(codes, texts, simple, 0);
    const int expected[] = {2, 0x61, 0x21, 0x41, 1, 0x62, 0x22, 0x42};
    ASSERT_EQ(codes.GetSize(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(codes[i], expected[i]);
    // The three arrays run in parallel. The flag cannot be read off the code's high digit: 0x61 at
    // index 1 is not simple, but 0x62 at index 5 is.
    EXPECT_EQ(simple[0], 1);
    EXPECT_EQ(simple[1], 0);
    EXPECT_EQ(simple[5], 1);
    EXPECT_EQ(texts[0], "Variety");

    ListStyleConfigOptions(codes, texts, simple, 3);
    // The arrays still held the eight entries of the first call; 17 and not 25 shows that a call
    // replaces their contents.
    ASSERT_EQ(codes.GetSize(), 17);
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(codes[1], 0x71);
    EXPECT_EQ(codes[16], 4);
    EXPECT_EQ(simple[16], 1);
    RemoveTerm("FullBreed");
    RemoveTerm("Variety");
}

TEST(StyleConfigTest, OptionHelpTexts)
{
    // Without a help text nothing is built, even though a label and a markup are given.
    EXPECT_EQ(BuildStyleOptionDescription("", "Sex", "<Sex>"), "");
    // A leading exclamation mark means that the text is complete: the mark is removed and no
    // standard sentences are added.
    EXPECT_EQ(BuildStyleOptionDescription("!Just this.", "Sex", "<Sex>"), "Just this.");
    // Square brackets in the help text come out as round ones, so that they are not read as a
    // bracket expression.
    EXPECT_EQ(
        BuildStyleOptionDescription("the [short] number", "", ""),
        "Causes the (short) number to be included. If the 'Include Field Labels' option (on the 'General' tab) is "
        "turned on, this will be displayed with a label to the left.\n\nMove to the 'Advanced' tab to alter the "
        "label or the positioning of this field.");
    // The spaces at both ends are trimmed, and the part in round brackets moves behind the words
    // to be included.
    const CString withAll = BuildStyleOptionDescription(" the number (alternative) ", "No.", "<%sRegNo> 5%%");
    EXPECT_EQ(withAll.Left(60), "Causes the number to be included (alternative) . If the 'Inc");
    EXPECT_NE(withAll.Find("to the left; by default this is 'No.'."), -1);
    // The markup is shown as it would be written for the subject: %s becomes nothing and %% a
    // single percent sign.
    EXPECT_EQ(withAll.Right(11), "\n<RegNo> 5%");
    // A markup with a bracket expression gives no formatting hint.
    EXPECT_EQ(BuildStyleOptionDescription("x", "", "[j<A>]").Find("Mode:"), -1);
    EXPECT_NE(BuildStyleOptionDescription("x", "", "<A>").Find("Mode:"), -1);
}

TEST(StyleConfigTest, UserFieldNamesFollowTheTermMap)
{
    CStyleConfigInfo& animal = GetAnimalStyleConfigInfo();
    // The name enters the option only when the catalogue is built, so the map is filled first and
    // the catalogue cleared after it.
    GetStyleTermMap(1).SetAt("AnimalUser1Name", "Show Name");
    animal.Clear();
    // Asks the getter again instead of using the reference, because the getter is what rebuilds
    // the cleared catalogue.
    const CStyleOption* user1 = Find(GetAnimalStyleConfigInfo(), 11);
    ASSERT_NE(user1, nullptr);
    EXPECT_EQ(user1->name, "Show Name");
    EXPECT_EQ(user1->label, "Show Name");
    // The term changes the name and label only; the token keeps its fixed field name.
    EXPECT_EQ(user1->markup, "<User1>");
    // Empties the map before the last Clear, so that the next build has the ordinary names again.
    GetStyleTermMap(1).RemoveAll();
    animal.Clear();
}

TEST(StyleConfigTest, AncestorFieldLists)
{
    int first = 0, second = 0;
    ASSERT_TRUE(FindAncestorFieldIds("RegNo", first, second));
    EXPECT_EQ(first, 40);
    // A plain field has no second id and reports 0, which replaces whatever the caller's variable
    // held; a person's name, as below, fills both.
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(FindAncestorFieldIds("AdditionalOwner3FullName", first, second));
    EXPECT_EQ(first, 461);
    EXPECT_EQ(second, 332);
    ASSERT_TRUE(FindAncestorFieldIds("UserCount5", first, second));
    EXPECT_EQ(first, 397);
    // Field names are matched by case.
    EXPECT_FALSE(FindAncestorFieldIds("regno", first, second));

    CStyleSpec spec;
    CString list;
    // Generation -1 is the subject, whose sex is listed even with nothing selected; generation 0
    // with the same empty style adds nothing.
    AppendAncestorFieldList(-1, spec, list);
    EXPECT_EQ(list, ", _Sex-*-0-0");
    // The function appends, so the list is emptied between checks.
    list.Empty();
    AppendAncestorFieldList(0, spec, list);
    EXPECT_EQ(list, "");
    spec.Select(10);                 // registration number and body
    spec.Select(ANCOPT_FULL_TITLE);  // a switch has no fields
    AppendAncestorFieldList(2, spec, list);
    // Each entry starts with a comma and a space, so the result can be appended to a field list
    // that already has a first entry.
    EXPECT_EQ(list, ", _RegNo-*-0-0, _RegBody-*-0-0");
}

TEST(StyleConfigTest, StylePredicatesByGroup)
{
    CStyleSpec spec;
    spec.Select(206);
    spec.Select(83);
    EXPECT_TRUE(DetailsStyleIncludesPedigreeOf(spec, 2));
    EXPECT_TRUE(DetailsStyleIncludesPedigreeOf(spec, 12));
    // Option 206 has this meaning for the animal and trial mating kinds only; kind 7 does not read
    // it so.
    EXPECT_FALSE(DetailsStyleIncludesPedigreeOf(spec, 7));
    EXPECT_TRUE(DetailsStyleExcludesTagSymbols(spec, 1));
    // In the mating catalogue 83 is Child 7, so the same selected number must not hide tag symbols
    // there.
    EXPECT_FALSE(DetailsStyleExcludesTagSymbols(spec, 7));
    spec.Select(232);
    // Option 232 gives kind 9 the full title but not kind 1, so a style must be read with the kind
    // it was made for.
    EXPECT_TRUE(DetailsStyleUsesFullTitle(spec, 9));
    EXPECT_FALSE(DetailsStyleUsesFullTitle(spec, 1));
    EXPECT_TRUE(AncestorStyleUsesFullTitle(spec));
}

}  // namespace
