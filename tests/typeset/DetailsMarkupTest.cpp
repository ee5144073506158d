// The details and ancestor markup builders: titled names, ancestor details in each layout,
// the details of an animal and of both parents of a mating.
#include "foundation/BracketExpr.h"
#include "foundation/Terms.h"

#include "typeset/DetailsMarkup.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>

namespace {

// The order of the numbers has no effect on the markup: entries come out in customisation order
// and then catalogue order, so {0, 8} still shows option 8 before option 0.
CStyleSpec Spec(std::initializer_list<int> options)
{
    CStyleSpec spec;
    for (int o : options)
        spec.Select(o);
    return spec;
}

// Call order matters, because customised entries are written in the order they were added. A null
// label leaves the catalogue's label in force; a given one needs both the text and the use flag
// set.
void Customise(CStyleSpec& spec, int option, int align, LPCTSTR label = nullptr, int showWhenEmpty = 0)
{
    CStyleFieldCustomisation c(align);
    c.m_nOption = option;
    if (label) {
        c.m_strLabel = label;
        c.m_nUseCustomLabel = 1;
    }
    c.m_nShowWhenEmpty = showWhenEmpty;
    spec.AddCustomisation(c);
}

// Catalogue labels are expanded when a catalogue is built: rebuild them with the tests' terms.
class DetailsMarkupTest : public testing::Test {
protected:
    // The terms go in before the catalogues are cleared, so that the next build picks them up.
    // Cleared first, a catalogue built in between would keep the old labels.
    void SetUp() override
    {
        for (const char* t : {"Breed", "Sex", "Breeder", "Owner", "Diet"})
            AddTerm(t, t);
        // These four terms differ from their keys, so an expected text with Sire or Born proves
        // that the label went through the term lookup.
        AddTerm("ShortRegistrationNo", "Reg No");
        AddTerm("Father", "Sire");
        AddTerm("Mother", "Dam");
        AddTerm("DOB", "Born");
        ClearCatalogues();
    }
    // Removes the same nine terms that SetUp adds and clears again, so that tests running later in
    // this process do not meet labels built from them.
    void TearDown() override
    {
        for (const char* t :
             {"Breed", "Sex", "Breeder", "Owner", "Diet", "ShortRegistrationNo", "Father", "Mother", "DOB"})
            RemoveTerm(t);
        ClearCatalogues();
    }
    // Emptying is enough: the getters build a catalogue again when it is next asked for.
    static void ClearCatalogues()
    {
        GetAncestorStyleConfigInfo().Clear();
        GetAnimalStyleConfigInfo().Clear();
        GetMatingStyleConfigInfo().Clear();
        GetTrialMatingStyleConfigInfo().Clear();
    }
};

TEST_F(DetailsMarkupTest, TitledNames)
{
    EXPECT_EQ(BuildTitledNameMarkup(0, "", nullptr), "<ShortTitledName>");
    // With a placeholder prefix given, the name is wrapped in an s expression that compares it
    // with an empty text. Equal means there is no name and the ShowMissingAncestorsAs token is
    // shown; otherwise the last argument, the styled name, is used.
    EXPECT_EQ(BuildTitledNameMarkup(0x1 | 0x2 | 0x400 | 0x800 | 0x2000 | 0x4000 | 0x8000, "Father", "^"),
              "[s[m<FatherFullTitledName>],,[m<^ShowMissingAncestorsAs>],[m"
              "{k+}<FatherAncestorBkEscape>{k+}<FatherTitleHighlightStyle>"
              "[xs,[m<FatherFullTitledName>],[m<LicUserFullName>] ]{k-}"
              "[e, {k+}<FatherAdditionalTitlesHighlightStyle>%{k-},[m[j<FatherAdditionalTitles>]]]"
              "[e, %,[m<FatherTags,0>]]{k-}]]");
    // A picture token takes the same parent prefix as the name and stands in front of it in its
    // own e expression, so an empty picture leaves no stray line break. The null placeholder
    // prefix means no s wrapper.
    EXPECT_EQ(BuildTitledNameMarkup(0, "Mother", nullptr, "PictureFileName2"),
              "[e,{p%|||s}\r\n,[u[m<MotherPictureFileName2>]]]<MotherShortTitledName>");
    // HTML drops the tag symbols even when they are asked for.
    const CString html = BuildTitledNameMarkup(0x4 | 0x400 | 0x800, "Father", nullptr);
    EXPECT_EQ(html, "<FatherAncestorBkHTMLOn><FatherShortTitledName><FatherAncestorBkHTMLOff>");
}

TEST_F(DetailsMarkupTest, NamesFollowTheStyle)
{
    // The full title option turns ShortTitledName into FullTitledName, and the exclude option
    // keeps the Tags part out, which the next style without it does write.
    CStyleSpec anc = Spec({ANCOPT_FULL_TITLE, ANCOPT_EXCLUDE_TAGS, 227});
    EXPECT_EQ(BuildAncestorMarkupWithPicture(anc, 3, "", "^"),
              "[s[m<FullTitledName>],,[m<^ShowMissingAncestorsAs>],[m[e,{p%|||s}\r\n,[u[m<PictureFileName2>]]]"
              "{k+}<AncestorBkEscape>{k+}<TitleHighlightStyle><FullTitledName>{k-}{k-}]]");
    // Kind 2 (animal): 224 full title; kind 7 (mating): 232.
    CStyleSpec details = Spec({224});
    EXPECT_EQ(BuildDetailsNameMarkup(details, 2, 2, "", "^"),
              "{k+}<TitleHighlightStyle><FullTitledName>{k-}[e, %,[m<Tags,0>]]");
    // Option 224 is still selected here, but kind 7 does not read it as the full title, so the
    // short name comes out.
    EXPECT_EQ(BuildDetailsNameMarkup(details, 7, 0, "Father", "^"), "<FatherShortTitledName>[e, %,[m<FatherTags,0>]]");
    // A mating's tokens start with a parent, while an animal's name the subject itself and need no
    // prefix.
    EXPECT_EQ(GetFirstParentPrefix(9), "Father");
    EXPECT_EQ(GetFirstParentPrefix(2), "");
}

TEST_F(DetailsMarkupTest, AncestorDetailsLayouts)
{
    // Nothing selected: nothing in any layout.
    for (int layout = 0; layout <= 7; ++layout)
        EXPECT_EQ(BuildAncestorDetailsMarkup(Spec({ANCOPT_FULL_TITLE}), layout, FALSE, 0, "Father", "", 1), "");

    const CStyleSpec breed = Spec({0});
    // The prefix chain goes in front of the field name, giving FatherMotherType. The e expression
    // puts the value where % stands and yields nothing for an empty value; without labels its
    // label part stays an empty m.
    EXPECT_EQ(BuildAncestorDetailsMarkup(breed, 0, FALSE, 0, "FatherMother", "", 2),
              "[\r\nj[e,[m]%\r\n,[m<FatherMotherType>]]]");
    CStyleSpec labelled = Spec({STYLEOPT_INCLUDE_LABELS, 0, 8});
    // Layout 1 writes the spaces of a label as underscores, so Reg No becomes Reg_No.
    EXPECT_EQ(BuildAncestorDetailsMarkup(labelled, 1, FALSE, 0, "Mother", "", 1),
              "[j[e,[mReg_No:_]%\r\n,[m<MotherRegNo>]][e,[mBreed:_]%\r\n,[m<MotherType>]]]");
    // Layout 4 keeps plain spaces and puts the separator in front of each entry, the first
    // included, so the result can follow other text directly.
    EXPECT_EQ(BuildAncestorDetailsMarkup(labelled, 4, FALSE, 0, "Mother", "; ", 1),
              "[e,[m; Reg No: ],[m<MotherRegNo>]][e,[m; Breed: ],[m<MotherType>]]");
    // Layout 6: the plain markups joined, the subject's sex always; then the name.
    EXPECT_EQ(BuildAncestorDetailsMarkup(Spec({10, 68}), 6, FALSE, 0, "", "", -1),
              "[;%!e;[m<Sex>, <RegNo>, <RegBody>, <Var>];[m<Name>]]");
}

TEST_F(DetailsMarkupTest, CustomisationsOrderAndFilterEntries)
{
    CStyleSpec spec = Spec({0, 7, 8});
    // Option 7 gets no customisation below, so it falls under this default and drops out when
    // alignment 3 is asked for.
    spec.m_nDefaultAlign = 8;
    Customise(spec, 44, 8);  // not selected: no effect
    // Show-when-empty removes the e expression around RegNo, so its line stays even without a
    // value. The label No. does not appear because the style does not select labels.
    Customise(spec, 8, 3, "No.", 1);
    Customise(spec, 0, 8);
    // Customised first in list order, then the rest in catalogue order.
    EXPECT_EQ(BuildAncestorDetailsMarkup(spec, 5, FALSE, 0, "", "", 1),
              "[j<RegNo>\r\n[e,[m]%\r\n,[m<Type>]][e,[m]%\r\n,[m<DateOfBirth>]]]");
    // Filtering keeps the options placed at the alignment asked for.
    EXPECT_EQ(BuildAncestorDetailsMarkup(spec, 0, TRUE, 3, "", "", 1), "[\r\nj<RegNo>\r\n]");
    // When the filter leaves no entry, the surrounding brackets and line break are dropped too,
    // not just the contents.
    EXPECT_EQ(BuildAncestorDetailsMarkup(spec, 0, TRUE, 5, "", "", 1), "");
}

TEST_F(DetailsMarkupTest, AnimalDetails)
{
    CStyleSpec spec = Spec({STYLEOPT_INCLUDE_LABELS, 5});
    // A null label keeps the catalogue's Sex, so this customisation changes only the behaviour for
    // an empty value.
    Customise(spec, 5, 8, nullptr, 1);
    // Layout 0 ignores show-when-empty; layouts 1 to 4 drop the condition.
    EXPECT_EQ(BuildDetailsMarkup(0, 1, spec, 0, FALSE, 0), "[\r\nj[m[e,[mSex:_]%\r\n,[m<Sex>]]]]");
    EXPECT_EQ(BuildDetailsMarkup(0, 1, spec, 3, FALSE, 0), "[\r\nj[mSex:_<Sex>\r\n]]");
    // Layout 2 opens with a comma and an underscore where layout 3 has a line break, so the
    // details run on from the text before them.
    EXPECT_EQ(BuildDetailsMarkup(0, 1, spec, 2, FALSE, 0), "[,_j[mSex:_<Sex>\r\n]]");
    // Layout 1 parts label and value with a tab code instead of relying on the space after the
    // colon, and resets the indent with L0 before the line ends.
    EXPECT_EQ(BuildDetailsMarkup(0, 1, spec, 1, FALSE, 0), "{T7}[\r\nj[m{L7}Sex:_{t}<Sex>{L0}\r\n]]");
    EXPECT_EQ(BuildDetailsMarkup(0, 1, spec, 4, FALSE, 0), "[\r\nj[mSex: <Sex>\r\n]]");
}

TEST_F(DetailsMarkupTest, BreederAndOwnerShareALineWhenTheSame)
{
    // A Format pattern: the three %s take the shared label, the breeder's and the owner's, and %%
    // leaves the single % that the e expression needs. The s expression compares the two names, so
    // the choice between one line and two falls when the values are known.
    const char* expected = "[\r\nj[s[m<BreederFullName>],[m<OwnerFullName>],[m[e,[m%s]%%\r\n,[m<BreederFullName>]]],"
                           "[m[e,[m%s]%%\r\n,[m<BreederFullName>]][e,[m%s]%%\r\n,[m<OwnerFullName>]]]]]";
    CString withLabels;
    withLabels.Format(expected, "Breeder/Owner:_", "Breeder:_", "Owner:_");
    EXPECT_EQ(BuildDetailsMarkup(0, 1, Spec({STYLEOPT_INCLUDE_LABELS, 230}), 0, FALSE, 0), withLabels);
    // A custom label without a comma is the first label alone.
    CStyleSpec custom = Spec({STYLEOPT_INCLUDE_LABELS, 230});
    Customise(custom, 230, 8, "Bred by");
    CString oneLabel;
    // The shared label is first label, slash, second label. With no second label, Bred by becomes
    // Bred_by/ for the shared line, and the owner's line gets an empty label without a colon.
    oneLabel.Format(expected, "Bred_by/:_", "Bred_by:_", "");
    EXPECT_EQ(BuildDetailsMarkup(0, 1, custom, 0, FALSE, 0), oneLabel);
}

TEST_F(DetailsMarkupTest, HtmlRowsComeFromTheHtmlWriter)
{
    CDetailsHtmlTable rows;
    // The backslash marks the bracket as literal, so that the later token expansion does not take
    // the tag for a field token.
    rows.labelPrefix = "\\<strong>";
    rows.labelSuffix = "\\</strong>";
    const CString html = BuildDetailsMarkup(0, 1, Spec({STYLEOPT_INCLUDE_LABELS, 230}), 5, FALSE, 0, 20, rows);
    // Plays the later expansion for given names. The names must be in place before the bracket
    // expressions are evaluated, since the s expression compares them to choose between one row
    // and two.
    auto shown = [&](const char* breeder, const char* owner) {
        CString text = html;
        text.Replace("<BreederFullName>", breeder);
        text.Replace("<OwnerFullName>", owner);
        text.Replace("\\<", "<");
        CString out = ExpandBracketExpressions(text);
        out.Replace("\x02", ",");
        return out;
    };
    // The label column takes the 20 passed in and the value column the rest, 100 - 20 = 80.
    EXPECT_EQ(shown("Ann", "Ann"), "<tr><td width=\"20%\"><strong>Breeder/Owner</strong></td>"
                                   "<td width=\"80%\">Ann</td></tr>\r\n");
    EXPECT_EQ(shown("Ann", "Bob"), "<tr><td width=\"20%\"><strong>Breeder</strong></td><td width=\"80%\">Ann</td>"
                                   "</tr>\r\n<tr><td width=\"20%\"><strong>Owner</strong></td><td width=\"80%\">"
                                   "Bob</td></tr>\r\n");

    // An ancestor's details in HTML: a line each, gone when the value is empty.
    const CString lines = BuildAncestorDetailsMarkup(Spec({STYLEOPT_INCLUDE_LABELS, 44}), 7, FALSE, 0, "Mother", "", 1);
    // One markup serves both cases, which shows that dropping the line is decided on expansion and
    // not when the markup is built.
    CString female = lines, none = lines;
    female.Replace("<MotherSex>", "Female");
    none.Replace("<MotherSex>", "");
    // The tag is looked for with its backslash because this text has not been through the
    // unescaping that shown does above.
    EXPECT_NE(ExpandBracketExpressions(female).Find("\\<br>"), -1);
    EXPECT_NE(ExpandBracketExpressions(female).Find("Female"), -1);
    EXPECT_EQ(ExpandBracketExpressions(none), "");
}

TEST_F(DetailsMarkupTest, MatingDetailsByParent)
{
    // 5: the parents' birth dates; 115: the mating's diet.
    const CStyleSpec spec = Spec({STYLEOPT_INCLUDE_LABELS, 5, 115});
    // The first argument narrows a mating's details: 0x10 leaves the mating's own entries, 0 gives
    // both parents and the mating, and 8 the first parent alone.
    EXPECT_EQ(BuildDetailsMarkup(0x10, 7, spec, 3, FALSE, 0), "[\r\nj[m[e,[mDiet:_]%\r\n,[m<Diet>]]]]");
    // With both parents listed, their labels need the parent's term in front, Sire Born and Dam
    // Born, to be told apart. Asked for one parent, the label is just Born.
    EXPECT_EQ(BuildDetailsMarkup(0, 7, spec, 3, FALSE, 0),
              "[\r\nj[m[e,[mSire_Born:_]%\r\n,[m<FatherDateOfBirth>]]][m[e,[mDam_Born:_]%\r\n,[m<MotherDateOfBirth>]]]"
              "[m[e,[mDiet:_]%\r\n,[m<Diet>]]]]");
    EXPECT_EQ(BuildDetailsMarkup(8, 7, spec, 3, FALSE, 0), "[\r\nj[m[e,[mBorn:_]%\r\n,[m<FatherDateOfBirth>]]]]");
}

}  // namespace
