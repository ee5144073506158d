#include "foundation/Terms.h"

#include <gtest/gtest.h>

class TermsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveAllTerms();
        AddTerm("Animal", "Cavy", TRUE);
        AddTerm("Colour", "Color", TRUE);
        AddTerm("Sex", "Sex\nBoar\nSow");
    }
    void TearDown() override { RemoveAllTerms(); }
};

TEST_F(TermsTest, ExpandsWordsBetweenTildes)
{
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"The ~Animal~ Details", "The Cavy Details"},
        {"~animal~ ~colour~", "cavy color"},      // case variants
        {"~Sex,1~ and ~Sex,2~", "Boar and Sow"},  // line N of the term
        {"~Sex,7~!", "!"},                        // no such line
        {"~Unknown~ word", "Unknown word"},       // bare name
        {"~Unknown,2~", "Unknown"},
        {"no terms", "no terms"},
        {"50~ off", "50~ off"},  // no closing tilde
        {"~Animal~~Animal~", "CavyCavy"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ((LPCTSTR)ExpandTerms(c.in), c.out) << c.in;
}

// A term written in other letter cases is still that term, with its first letter as written: the
// run-together labels of dialogs and older texts ("~Dategiven~") read as words.
TEST_F(TermsTest, ATermInOtherLetterCasesIsStillTheTerm)
{
    AddTerm("DateGiven", "Date Given", TRUE);
    AddTerm("FemaleAnimals", "Sows", TRUE);
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"~Dategiven~:", "Date Given:"}, {"~DATEGIVEN~", "Date Given"},
        {"~dategiven~", "date given"},                                    // all in lower case: the term in lower case
        {"~dateGiven~", "date Given"},                                    // the case variant of the term
        {"~Femaleanimals~", "Sows"},     {"~Dategivenn~", "Dategivenn"},  // no such term: the bare word
    };
    for (const auto& c : cases)
        EXPECT_STREQ((LPCTSTR)ExpandTerms(c.in), c.out) << c.in;
    EXPECT_TRUE(IsTermToken("Dategiven"));
    EXPECT_TRUE(IsTermToken("Animal"));
    EXPECT_FALSE(IsTermToken("Dategivenn"));
}

TEST_F(TermsTest, MapsDelimitersAndItem)
{
    CMapStringToString names;
    names.SetAt("Animal", "Guinea pig");
    names.SetAt("Weight", "Weight\nWeight in grams\nWt");
    CString out;
    ExpandTerms("~Animal~ ~Colour~", out, &names);
    EXPECT_STREQ((LPCTSTR)out, "Guinea pig Color");  // the given map first
    ExpandTerms("(@,1) [(@,2)]", out, nullptr, &names, '(', ')', "Weight");
    EXPECT_STREQ((LPCTSTR)out, "Weight in grams [Wt]");
    ExpandTerms("(@,0)", out, nullptr, nullptr, '(', ')', "Missing");
    EXPECT_STREQ((LPCTSTR)out, "Missing");
}

TEST_F(TermsTest, AddTermRules)
{
    AddTerm("", "x", TRUE);
    AddTerm("Null", nullptr, TRUE);
    CString v;
    EXPECT_FALSE(LookupTerm("Null", v));
    AddTerm("9Lives", "Nine", TRUE);  // no letter first: no variant
    EXPECT_FALSE(LookupTerm("9lives", v));
    AddTerm("\xC3\x89lan", "\xC3\x89lan vital", TRUE);
    EXPECT_TRUE(LookupTerm("\xC3\xA9lan", v));
    EXPECT_STREQ((LPCTSTR)v, "\xC3\xA9lan vital");
    AddTerm("Animal", "Rabbit", FALSE);  // replaces only the token itself
    EXPECT_STREQ((LPCTSTR)ExpandTerms("~Animal~/~animal~"), "Rabbit/cavy");
}
