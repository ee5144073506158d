/*
 * Expands texts holding bracket expressions and compares the results with tables of expected
 * output, from plain text and nesting through arithmetic, padding and string kinds to money. Most
 * tests build an array of Case rows and hand it to Check, which runs each row through Expand,
 * while a few call Expand directly. Percentages depend on the inbreeding precision and amounts on
 * the currency settings. Both are shared by the whole process, so the tests that change them set
 * them first and put a value back at the end.
 */
#include "foundation/BracketExpr.h"
#include "foundation/CurrencyText.h"
#include "foundation/TextUtil.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Both conversions go through a string view and the results are compared as std::string, so
// control characters such as \x01 and \x02 count in the comparison.
std::string Expand(const std::string& text)
{
    return std::string(ExpandBracketExpressions(CString(std::string_view(text))).View());
}

struct Case {
    const char* text;
    const char* expected;
};

// EXPECT_EQ rather than ASSERT_EQ lets the remaining rows run after a mismatch, and lets the
// caller reach the lines that restore shared settings.
void Check(const Case* cases, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(Expand(cases[i].text), cases[i].expected) << "text: " << cases[i].text;
}
}  // namespace

TEST(BracketExpr, WalkingTheText)
{
    // An expression that is never closed swallows the rest of the text, and one of unknown kind
    // expands to nothing while its surroundings stay. Nested ones are worked out from the inside:
    // [asn 1 2] gives 3, and 3 + 3 gives 6.
    const Case cases[] = {
        {"", ""},           {"no brackets ] here", "no brackets ] here"},
        {"a\\[b", "a[b"},   {"a[]b", "ab"},
        {"a[asn 1 2", "a"}, {"x[Hello]y", "xy"},
        {"x[pig]y", "xy"},  {"[asn [asn 1 2] 3]", "6"},
        {"<[t]>", "<\t>"},  {"[tanything at all]", "\t"},
    };
    Check(cases, std::size(cases));
}

// A record's value reaches an expression with its brackets escaped; inside an expression,
// in any of its parts, such a bracket is text and neither opens nor closes anything.
TEST(BracketExpr, EscapedBracketsInsideExpressions)
{
    // The row with xl shows that an escaped bracket counts as one character: the inner expression
    // yields "[abc", whose first three characters are "[ab".
    const Case cases[] = {
        {"a\\]b", "a]b"},
        {"[e,(%),[mBig \\[Ch\\] Acorn]]", "(Big [Ch] Acorn)"},
        {"[e, (%),[mx\\[y]] tail", " (x[y) tail"},
        {"[e,%,[m\\]]]", "]"},
        {"[xl 3,[m\\[abc]]", "[ab"},
        {"[e,%,[m]]", ""},
    };
    Check(cases, std::size(cases));
}

TEST(BracketExpr, Arithmetic)
{
    // The precision is the number of decimals in a percentage: 1 of 4 is 25.0% at precision 1, and
    // 1 of 3 is 33.333% at precision 3.
    SetInbreedingPrecision(1);
    // The last letter picks the number form: f and n leave a zero result blank, g and o write "0".
    // The n and o kinds work with whole numbers, so 2.5 adds nothing in [asn 1 2.5 3] and the sum
    // is 4, and -7 / 2 is cut to -3. A comma is part of a number unless it stands before the kind
    // as the separator: then 1,000.5, 2 is read as 1, 000.5 and 2, which makes 3.5. A product
    // takes two operands; with three its value is zero.
    const Case cases[] = {
        {"[asf 1 2.5]", "3.5"},
        {"[asn 1 2.5 3]", "4"},
        {"[asf 0]", ""},
        {"[asg 0]", "0"},
        {"[ason]", "0"},
        {"[asn 0]", ""},
        {"[asg 1,000.5 2]", "1002.5"},
        {"[,asg 1,000.5, 2]", "3.5"},
        {"[asg (1 2)3]", "0"},
        {"[anf 10 2.5 1]", "6.5"},
        {"[ang x 2]", "-2"},
        {"[adf 1 0]", "#DIV/0!"},
        {"[adf 1 0.0000000000001]", "#DIV/0!"},
        {"[adn 7 2]", "3"},
        {"[ado -7 2]", "-3"},
        {"[ado 7 0]", "#DIV/0!"},
        {"[ %adf 1 4]", "25.0%"},
        {"[ %adn 1 4]", ""},
        {"[apg 2 3 4]", "0"},
        {"[apf 2 3 4]", ""},
        {"[apo 1.5 3]", "5"},
        {"[apn 2 3]", "6"},
        {"[apg 0.5 3]", "1.5"},
        {"[bnf 3 1 2]", "1"},
        {"[bxo 3 7 2]", "7"},
        {"[bno 3 x -2]", "-2"},
        {"[bnc 1 2]", ""},
        {"[anc 1 2]", ""},
        {"[asx 1 2]", ""},
        {"[as]", ""},
        {"[asf -0.0000001 0]", ""},
        {"[asg -0.0000001 0]", "0"},
    };
    Check(cases, std::size(cases));
    SetInbreedingPrecision(3);
    EXPECT_EQ(Expand("[ %adg 1 3]"), "33.333%");
    SetInbreedingPrecision(1);
}

// Integer kinds work in 64 bits on 32-bit operands, so sums, differences and quotients of
// any stored counts never overflow; a product beyond 64 bits has no value.
TEST(BracketExpr, IntegersNeverOverflow)
{
    // An operand too large for 32 bits counts as zero, hence 99999999999 + 1 gives 1. Products are
    // limited by the 64-bit range, which ends near 9.22e18: 4e18 * 2 still fits, 5e18 * 2 does not
    // and expands to nothing.
    const Case cases[] = {
        {"[aso 2147483647 2147483647]", "4294967294"},
        {"[ano -2147483648 2147483647]", "-4294967295"},
        {"[ado -2147483648 -1]", "2147483648"},
        {"[aso 99999999999 1]", "1"},
        {"[apo 1e300 5]", ""},
        {"[apo 4e18 2]", "8000000000000000000"},
        {"[apo 5e18 2]", ""},
    };
    Check(cases, std::size(cases));
}

TEST(BracketExpr, PadWidthIsCapped)
{
    EXPECT_EQ(Expand("[10lab]"), "        ab");
    EXPECT_EQ(Expand("[4rab]|"), "ab  |");
    EXPECT_EQ(Expand("[0lab]"), "ab");
    EXPECT_EQ(Expand("[#lab]"), "ab");
    EXPECT_EQ(Expand("[2labc]"), "abc");
    EXPECT_EQ(Expand("[99999999999lab]"), "ab");  // unreadable width
    // Without the cap this short text would ask for a result of two billion characters.
    EXPECT_EQ(Expand("[2000000000lab]").size(), size_t(BRACKET_MAX_PAD_WIDTH));
    EXPECT_EQ(Expand("[3lé]"), "  é");  // width counts characters
}

TEST(BracketExpr, DeepNestingStaysBounded)
{
    // The innermost sum is just 1 and each level around it adds 1, so fifty levels give 50. This
    // shows that ordinary deep nesting is still worked out in full.
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "[aso 1 ";
    text += std::string(50, ']');
    EXPECT_EQ(Expand(text), "50");

    // A damaged or hostile text nested far deeper neither exhausts the stack nor hangs.
    const int deep = 50000;
    text.clear();
    for (int i = 0; i < deep; ++i)
        text += "[u";
    text += "x";
    text += std::string(deep, ']');
    // The whole nest contributes nothing, yet the text before and after it must survive.
    EXPECT_EQ(Expand("a" + text + "b"), "ab");
}

TEST(BracketExpr, ValueWithAlternative)
{
    // The parts are the alternative after the e, the pattern and the value. A filled value
    // replaces each % of the pattern, or follows the pattern when it has none; an empty value
    // gives the alternative. The character before the kind can replace the comma as separator,
    // which is how ", born " keeps its own comma.
    const Case cases[] = {
        {"[e, (%),Fluffy]", " (Fluffy)"},
        {"[eNone, (%),]", "None"},
        {"[e, (%),]", ""},
        {"[e,Pet: ,Rex]", "Pet: Rex"},
        {"[,%!e,Pet: ,Rex]", "Pet: "},
        {"[e,,Rex]", "Rex"},
        {"[e,%-%,X]", "X-X"},
        {"[e,%[t%]%,X]", "X\tX"},
        {"[:e:, born :2001]", ", born 2001"},
        {"[e,[m~Phone~]: ,[m12,34]]", "~Phone~: 12\x02"
                                      "34"},
        {"[e,only two]", ""},
    };
    Check(cases, std::size(cases));
}

TEST(BracketExpr, TextKinds)
{
    // Positions count from 1 and lengths stop at the end of the text, so xm4,9 of "hello" gives
    // "lo". Too few parts or an unreadable number give an empty result, and the equality test of
    // sa respects case. With ; as the separator, 1,000 can be compared as a single number.
    const Case cases[] = {
        {"[ja,\r\n\r\nb,\nc]", "a, b, c"},
        {"[; ja;\n b; \n]", "a; b"},
        {"[ - ja,\nb]", "a, - b"},
        {"[j\n\n]", ""},
        {"[cuabc]", "ABC"},
        {"[clABC]", "abc"},
        {"[cshELLO wORLD]", "Hello world"},
        {"[ctjohn SMITH]", "John Smith"},
        {"[cx]", ""},
        {"[ma,b]", "a\x02"
                   "b"},
        {"[ua_b]", "a\x01"
                   "b"},
        {"[sa,a,yes,no]", "yes"},
        {"[sa,A,yes,no]", "no"},
        {"[sa,a,yes]", ""},
        {"[xaa1-b2]", "ab"},
        {"[xda1-b2]", "12"},
        {"[xna1-b2]", "a1b2"},
        {"[xiJohn Ronald Reuel]", "JRR"},
        {"[xl3,hello]", "hel"},
        {"[xr3,hello]", "llo"},
        {"[xl9,hello]", "hello"},
        {"[xl0,hello]", ""},
        {"[xl,hello]", ""},
        {"[xm2,3,hello]", "ell"},
        {"[xm4,9,hello]", "lo"},
        {"[xm9,1,hello]", ""},
        {"[xm2,hello]", ""},
        {"[xs,Mr Smith,Mr ]", "Smith"},
        {"[xs,Smith,Mr ]", "Smith"},
        {"[;zge1,000;999;yes;no]", "yes"},
        {"[zlt2,10,yes,no]", "yes"},
        {"[zgt2,2,yes,no]", "no"},
        {"[zle2,2,yes,no]", "yes"},
        {"[zge,x,1,yes,no]", ""},
        {"[zxe1,2,yes,no]", ""},
    };
    Check(cases, std::size(cases));
}

TEST(BracketExpr, PrefixBracesMayHoldLetters)
{
    // "{t}" stays in the joining text.
    EXPECT_EQ(Expand("[{t}ja\nb]"), "a{t}b");
}

TEST(BracketExpr, MoneyUsesTheOutputFormats)
{
    // This is a reference to the shared settings, so the copy taken next is needed to undo the
    // changes. Symbols, grouping and patterns are all set here so that the expected texts do not
    // depend on the defaults.
    CCurrencySettings& settings = GetCurrencySettings();
    const CCurrencySettings saved = settings;
    settings.m_strSymbol = "£";
    settings.m_strGroupSymbol = ",";
    settings.m_nGroupDigits = 3;
    settings.m_strDecimalSymbol = ".";
    settings.m_strPositive[currencyOutput] = "SX.Y";
    settings.m_strNegative[currencyOutput] = "(SX.Y)";
    // Kind c leaves a zero amount blank, while d writes it as £0.00. The product of three operands
    // counts as zero here too.
    const Case cases[] = {
        {"[asc 1.50 2.25]", "£3.75"},
        {"[asc 0]", ""},
        {"[asd 0]", "£0.00"},
        {"[asd £1,000.10 2]", "£1,002.10"},
        {"[asd 1.995]", "£1.99"},    // read with the pattern: a third decimal is cut
        {"[asd 1.995kg]", "£2.00"},  // read as a number: rounded, carrying into the units
        {"[asd 0.004 0.004]", "£0.00"},
        {"[asd -2.5]", "(£2.50)"},
        {"[asd (£2.50) 1]", "(£1.50)"},
        {"[apd 3 £1.10]", "£3.30"},
        {"[apd 3 1 1]", "£0.00"},
        {"[apc 3 1 1]", ""},
        {"[asd 9999999.99]", "£9,999,999.99"},
        // A total beyond what an amount holds is not clamped.
        {"[asd 9999999 1]", "Invalid amount"},
        {"[apd 2 9000000]", "Invalid amount"},
        {"[asd 9999999.996kg]", "Invalid amount"},
    };
    Check(cases, std::size(cases));
    settings = saved;
}
