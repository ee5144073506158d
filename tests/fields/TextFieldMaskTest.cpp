/*
 * Checks text masks from the parsing of a definition up to the named sets of built-in formats. A
 * definition is parsed into elements and literals, text is matched against them, and the element
 * values are then read out by name. Parsing, matching and formatting report success as an empty
 * string and failure as a message, so the tests compare whole messages. The last tests work on
 * maps that hold masks in their packed string form, where an entry may be unreadable.
 */
#include "foundation/PackedArray.h"

#include "fields/TextFieldMask.h"

#include <gtest/gtest.h>

namespace {

CTextFieldMask Mask(const char* definition)
{
    CTextFieldMask m;
    m.m_strDefinition = definition;
    return m;
}

// Parse must come before Match, and Match before the values are read. The result of Match is not
// looked at here, and "(none)" tells an unknown element from one whose value is empty.
CString ElementValue(const char* definition, const char* text, const char* name)
{
    CTextFieldMaskHelper helper;
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_EQ(helper.Parse(definition), "");
    helper.Match(text, FALSE);
    const int pos = helper.FindElement(name, 0, FALSE, FALSE);
    return pos < 0 ? CString("(none)") : helper.GetElementValue(pos);
}

}  // namespace

TEST(TextFieldMask, MatchesAddressesIntoTheirElements)
{
    const char* usa2 = "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1 ZipOrPostcode-*-0";
    const char* text = "123 Main Street\nBloggsville, CA 12345";
    EXPECT_EQ(Mask(usa2).FormatText(text), "");
    EXPECT_EQ(ElementValue(usa2, text, "Street1"), "123 Main Street");
    // The lower-case name still finds TownOrCity, so element names are looked up without regard to
    // case.
    EXPECT_EQ(ElementValue(usa2, text, "townorcity"), "Bloggsville");
    // The definition has a bare comma where the text has a comma and a space; the space does not
    // become part of the value.
    EXPECT_EQ(ElementValue(usa2, text, "StateOrRegion"), "CA");
    EXPECT_EQ(ElementValue(usa2, text, "ZipOrPostcode"), "12345");

    // Lines beyond the format are ignored; lines the text does not reach report their
    // elements as missing.
    EXPECT_EQ(Mask(usa2).FormatText("123 Main Street\nBloggsville, CA 12345\nextra"), "");
    EXPECT_EQ(Mask(usa2).FormatText("123 Main Street"), "the element 'TownOrCity' is missing");
}

TEST(TextFieldMask, ReportsWhatDoesNotFit)
{
    // Slashes separate the parts of the elements here, which leaves '-' free to be a literal
    // between them. The text has a space in that place.
    EXPECT_EQ(Mask("Area/#/1-Num/*/1").FormatText("123 4567"),
              "'-' was expected but not seen (this could be caused by an earlier inconsistency in the data)");
    EXPECT_EQ(Mask("Area/#/1-Num/*/1").FormatText("123-"), "unable to match element 'Num' against the supplied data");
    EXPECT_EQ(Mask("Area/#/1-Num/*/1").FormatText("123-4567"), "");
    // Through FormatText an overlong value gives just the general message. The helper below keeps
    // the matched text, so CheckLength can give the exact reason: 8 characters against a maximum
    // of 3.
    EXPECT_EQ(Mask("Name-*-1-3").FormatText("Rosalind"), "unable to match element 'Name' against the supplied data");
    CTextFieldMaskHelper helper;
    ASSERT_EQ(helper.Parse("Name-*-1-3"), "");
    helper.Match("Rosalind", FALSE);
    EXPECT_EQ(helper.GetAt(0).CheckLength(),
              "the element 'Name' is too long (it is 8 characters long, the maximum allowed is 3)");
    // The line number is put in front when the definition has several lines; the one-line
    // definitions above report without it.
    EXPECT_EQ(Mask("A-*-1\nB-#-1").FormatText("x\ny"),
              "in line 2, unable to match element 'B' against the supplied data");
    // A faulty definition is reported as such, before the text has a say.
    EXPECT_EQ(Mask("Name-*-3-2").FormatText("abc"),
              "error in format: 'max. character count is less than the min. character count for element 'Name''");
}

TEST(TextFieldMask, DefinitionErrors)
{
    // A maximum of 0 is not held against the minimum: 3-2 is refused, but 0-0 here and 1-0 further
    // down both parse. A bad character code is quoted whole even when it takes two or three bytes
    // in UTF-8. The name Ignore may be repeated, while City may not.
    const struct {
        const char* definition;
        const char* error;
    } cases[] = {
        {"Name-*-3-2", "max. character count is less than the min. character count for element 'Name'"},
        {"Name-*-0-0", ""},
        {"Name*", "no character code is given for element 'Name'"},
        {"Name 1", "there is an invalid separator after the element name 'Name'"},
        {"Name", "there is a missing separator after the element name 'Name'"},
        {"A-x-1", "invalid character code 'x' given in element 'A'"},
        {"A-\xC3\xA9-1", "invalid character code '\xC3\xA9' given in element 'A'"},
        {"A-\xE2\x82\xAC-1", "invalid character code '\xE2\x82\xAC' given in element 'A'"},
        {"A-*-", "min. character count is missing for element 'A'"},
        {"A-*-1-", "max. character count is missing for element 'A'"},
        {"A-*-99999999999", "min. character count is invalid for element 'A'"},
        {"A-*-1-0-#1", "unterminated parameter was seen for element 'A'"},
        {"Ignore-*-0 Ignore-*-0", ""},
        {"City-*-1 City-*-1", "duplicate element seen (City)"},
    };
    for (const auto& c : cases) {
        CTextFieldMaskHelper helper;
        EXPECT_EQ(helper.Parse(c.definition), c.error) << c.definition;
    }

    CTextFieldMaskHelper helper;
    // The text between the two '#' signs becomes the parameter, without the signs.
    ASSERT_EQ(helper.Parse("_TitledName-*-1-0-#1#"), "");
    EXPECT_EQ(helper.GetAt(0).m_strName, "_TitledName");
    EXPECT_EQ(helper.GetAt(0).m_strParam, "1");
    EXPECT_EQ(helper.GetAt(0).m_nMin, 1);

    // Escapes in literals.
    ASSERT_EQ(helper.Parse("\\C\\a\\l\\l \\_"), "");
    // Neighbouring escaped characters and the plain space join into one literal, so the count is
    // 1.
    ASSERT_EQ(helper.GetCount(), 1);
    EXPECT_EQ(helper.GetAt(0).m_strLiteral, "Call _");
    // The backslash covers one character. C becomes a literal, and "all" starts an element name.
    ASSERT_EQ(helper.Parse("\\Call-*-1"), "");
    EXPECT_EQ(helper.GetAt(0).m_strLiteral, "C");
    EXPECT_EQ(helper.GetAt(1).m_strName, "all");
}

TEST(TextFieldMask, QuotedTextsLoseTheirCommonMarkers)
{
    const char* def = "1: S-*-1\n2: D-*-1";
    CTextFieldMaskHelper helper;
    ASSERT_EQ(helper.Parse(def), "");
    // Both lines start with "> > ", so that much is removed and "1: " and "2: " then fit the
    // literals of the definition.
    EXPECT_EQ(helper.Match("> > 1: X\n> > 2: Y", TRUE), "");
    EXPECT_EQ(helper.GetElementValue(helper.FindElement("S", 0, FALSE, FALSE)), "X");
    EXPECT_EQ(helper.GetElementValue(helper.FindElement("D", 0, FALSE, FALSE)), "Y");
    // One line without a marker stops the removal.
    EXPECT_NE(helper.Match("> > 1: X\n2: Y", TRUE), "");
    // Leading lines of other text are passed over in quoted mode.
    EXPECT_EQ(helper.Match("Here is my pedigree\n1: X\n2: Y", TRUE), "");
    EXPECT_EQ(helper.GetElementValue(helper.FindElement("D", 0, FALSE, FALSE)), "Y");
}

TEST(TextFieldMask, PicksElementsAndStoresItself)
{
    CTextFieldMask intl = Mask("Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0\nCountry-*-1");
    const char* text = "123 Main Street\nMytown\nMyregion, POSTAL-CODE\nMycountry";
    // A leading '!' picks the elements other than the one named, and the separator replaces the
    // line breaks. Spaces around a name are ignored, '*' works as a wildcard, and a name that fits
    // nothing gives an empty text.
    EXPECT_EQ(intl.Apply(text, "!Country", ", "), "123 Main Street, Mytown, Myregion, POSTAL-CODE");
    EXPECT_EQ(intl.Apply(text, " Country ", ", "), "Mycountry");
    EXPECT_EQ(intl.Apply(text, "Street*", ""), "123 Main Street");
    EXPECT_EQ(intl.Apply(text, "Nothing", ", "), "");
    EXPECT_EQ(intl.Apply("", "Country", ", "), "");

    CTextFieldMask m = Mask("X-*-1");
    m.m_bDefault = TRUE;
    m.m_strExample = "abc";
    CStringArray items;
    // The packed order is a form letter, the definition, the default flag and the example. Form
    // "b" has four items; the older looking "a" has no example.
    items.Add("b");
    items.Add("X-*-1");
    items.Add("t");
    items.Add("abc");
    EXPECT_EQ(m.ToString(), PackStringArray(items));
    CTextFieldMask read;
    EXPECT_TRUE(read.FromString(m.ToString()));
    EXPECT_TRUE(read.IsEqual(m));
    items.SetAt(0, "a");
    EXPECT_FALSE(read.FromString(PackStringArray(items)));  // "a" has three items
    items.RemoveAt(3);
    EXPECT_TRUE(read.FromString(PackStringArray(items)));
    // The first read gave this mask the example "abc", which must not survive reading a form that
    // has none.
    EXPECT_TRUE(read.m_strExample.IsEmpty());
    EXPECT_EQ(m.GetSummary(), "X-*-1\n\nExample:\n  abc\n");
    EXPECT_EQ(CTextFieldMask().GetSummary(), " ");
}

TEST(TextFieldMask, BuiltInFormatsFitTheirExamples)
{
    for (int kind : {tfmk_address, tfmk_phone, tfmk_pedigree}) {
        CTextFieldMaskMapMgr mgr(kind);
        mgr.CreateDefaults(0);
        // These counts are exact, so adding or removing a built-in format means changing them here
        // as well.
        EXPECT_EQ(mgr.m_definitions.GetCount(), kind == tfmk_address ? 11 : (kind == tfmk_phone ? 9 : 12));
        POSITION pos = mgr.m_definitions.GetStartPosition();
        while (pos != nullptr) {
            CString name, form;
            mgr.m_definitions.GetNextAssoc(pos, name, form);
            CTextFieldMask mask;
            ASSERT_TRUE(mask.FromString(form)) << name.GetString();
            CTextFieldMaskHelper helper;
            EXPECT_EQ(helper.Parse(mask.m_strDefinition), "") << name.GetString();
            // A built-in must carry an example that its own definition accepts.
            EXPECT_EQ(mask.FormatText(mask.m_strExample), "") << name.GetString();
        }
        CStringArray fixed;
        mgr.GetFixedNames(fixed);
        EXPECT_EQ(fixed.GetSize(), kind == tfmk_address ? 11 : (kind == tfmk_phone ? 9 : 1));
        EXPECT_EQ(fixed[0], "Not Used");
    }
    // A damaged built-in is written again; one that reads is left alone.
    CTextFieldMaskMapMgr phones(tfmk_phone);
    phones.m_definitions.SetAt("Area-Num", "damaged");
    phones.m_definitions.SetAt("Area Num", Mask("Mine-*-1").ToString());
    phones.CreateDefaults(0);
    CTextFieldMask areaNum, areaSpaceNum;
    ASSERT_TRUE(areaNum.FromString(phones.m_definitions["Area-Num"]));
    EXPECT_EQ(areaNum.m_strDefinition, "Area/#/1-Num/*/1");
    ASSERT_TRUE(areaSpaceNum.FromString(phones.m_definitions["Area Num"]));
    EXPECT_EQ(areaSpaceNum.m_strDefinition, "Mine-*-1");

    // In the six-line format the town comes before the third street line.
    CTextFieldMaskMapMgr addresses(tfmk_address);
    addresses.CreateDefaults(0);
    CTextFieldMask six;
    ASSERT_TRUE(six.FromString(addresses.m_definitions["International-6line"]));
    // Elements are filled by the order of the lines and not by the sense of the words, hence a
    // village as the town and a town as a street.
    EXPECT_EQ(six.Apply(six.m_strExample, "TownOrCity", ""), "Myvillage");
    EXPECT_EQ(six.Apply(six.m_strExample, "Street3", ""), "Mytown");

    // The pedigree formats name each ancestor by its path.
    CTextFieldMaskMapMgr pedigrees(tfmk_pedigree);
    pedigrees.CreateDefaults(0);
    CTextFieldMask upper;
    ASSERT_TRUE(upper.FromString(pedigrees.m_definitions["PV Importable Text Pedigree - 3 Gen - UPPER CASE names"]));
    CTextFieldMaskHelper helper;
    ASSERT_EQ(helper.Parse(upper.m_strDefinition), "");
    const int sd = helper.FindElement("SD_TitledName", 0, FALSE, FALSE);
    // FindElement gives a negative position when nothing is found, which GetAt must not be handed.
    ASSERT_GE(sd, 0);
    EXPECT_EQ(helper.GetAt(sd).m_strParam, "1");
}

TEST(TextFieldMask, DefaultNameFollowsTheDefaultFlag)
{
    CNamedStringMap map;
    EXPECT_EQ(CTextFieldMaskMapMgr::GetDefaultName(map), "Not Used");
    CTextFieldMask m = Mask("X-*-1");
    map.SetAt("Plain", m.ToString());
    // This entry cannot be read as a mask; the search has to pass over it and still reach the one
    // with the flag.
    map.SetAt("Broken", "x");
    // Set after "Plain" was packed, so "Mine" alone carries the flag.
    m.m_bDefault = TRUE;
    map.SetAt("Mine", m.ToString());
    EXPECT_EQ(CTextFieldMaskMapMgr::GetDefaultName(map), "Mine");
}
