/*
 * Checks how a register turns a template with tokens in angle brackets into text for one record,
 * and how values are escaped for typeset text and HTML. The fixture stores one record, named Pup,
 * and Expand runs a template against it or against another entry number. Tokens that start with a
 * dollar sign are document-wide: the document's GetGlobalTokenValue is asked first and then the
 * resolver set for the whole program. That resolver is global state, so a test that replaces it
 * must put the old one back.
 */
#include "foundation/GlobalFieldCodes.h"

#include "database/RegDoc.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct TokenFixture : ::testing::Test {
    CRegDoc doc;
    CReg* reg = new CReg;
    int pup = -1;

    void SetUp() override
    {
        reg->Init(&doc, &GetTestKindConfig());
        CEnt* e = reg->NewEnt();
        // The date stays unset for the null date case, and the notes are "Na" so that <<Notes>me>
        // builds <Name>.
        e->SetTextOrNull(TK_NAME, "Pup");
        e->SetTextOrNull(TK_NOTES, "Na");
        pup = e->GetEntryNo();
        reg->AddNewEnt(e);
    }
    // A default argument cannot name the member pup, so -2 stands for it. ENTRY_NONE must stay
    // free as a real argument meaning no record.
    CString Expand(const char* text, int n = -2) { return reg->ExpandFieldTokens(n == -2 ? pup : n, text); }
};
}  // namespace

TEST_F(TokenFixture, TemplateGrammar)
{
    // In "<<Notes>me>!" the inner token gives "Na", the outer one becomes <Name>, and the result
    // is "Pup!". In "<>a>b" the empty token vanishes and the unmatched closing bracket stays as
    // text.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Born <Born>", "Born "},  // a null date gives nothing
        {"\\<Name>", "<Name>"},    // a backslash makes the bracket literal
        {"keep <Name", "keep "},   // a token left open is dropped
        {"<<Notes>me>!", "Pup!"},  // the inner token builds the name
        {"<Name,name>", "Name"},   // the field's long label
        {"<RecordID>", "0"},      {"<>a>b", "a>b"},        {"no tokens", "no tokens"},
        {"<name,cnv=1>", "PUP"},  {"<Name,cnv=9>", "Pup"},  // an unknown case code converts nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
    EXPECT_EQ(reg->ExpandFieldTokens(pup, nullptr), "");
}

TEST_F(TokenFixture, ValuesForTypesetTextNeverBecomeMarkup)
{
    CEnt* e = reg->GetEnt(pup);
    e->SetTextOrNull(TK_NAME, "{b+}Pup [u:x]");
    // Only the value is escaped; the template's own {i+} and {i-} remain markup.
    EXPECT_EQ(reg->ExpandFieldTokens(pup, "{i+}<Name>{i-}", nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP),
              "{i+}\\{b+}Pup \\[u:x\\]{i-}");
    EXPECT_EQ(reg->ExpandFieldTokens(pup, "<Name>"), "{b+}Pup [u:x]");
    // An underscore of a value is the typesetter's literal underscore, not a blank.
    e->SetTextOrNull(TK_NAME, "Pup_1");
    // The literal is split because "\x011" would be read as one character, 0x11, instead of 0x01
    // followed by the digit.
    EXPECT_EQ(reg->ExpandFieldTokens(pup, "<Name>", nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP), "Pup\x01"
                                                                                                  "1");
}

// A value's brackets are text in the bracket expressions of the template it fills: they neither
// open nor close an expression, whatever the value holds.
TEST_F(TokenFixture, ValuesWithBracketsStayTextInBracketExpressions)
{
    // The percent sign marks where the value goes in the bracket expression. The last row shows
    // that an empty value drops the whole expression, with its blank and parentheses.
    const struct {
        const char* value;
        const char* templ;
        const char* expected;
    } cases[] = {
        {"A[B", "[e, (%),<Name>]", " (A[B)"},
        {"A]B", "[e, (%),<Name>]", " (A]B)"},
        {"[asn 1 2]", "x<Name>y", "x[asn 1 2]y"},  // a value is never evaluated
        {"Big [Ch] Acorn", "[e, (%),<Name>]!", " (Big [Ch] Acorn)!"},
        {"][", "[e,<Notes> and %,<Name>]", "Na and ]["},
        {"", "[e, (%),<Name>]", ""},
    };
    CEnt* e = reg->GetEnt(pup);
    for (const auto& c : cases) {
        e->SetTextOrNull(TK_NAME, c.value);
        EXPECT_EQ(ExpandFieldTokensAndBrackets(*reg, pup, c.templ), c.expected) << c.value << " in " << c.templ;
    }
    // Random values of brackets and text, as a fuzz would give them.
    unsigned seed = 12345;
    const char alphabet[] = "[]ab (%)";
    for (int round = 0; round < 500; ++round) {
        std::string value;
        seed = seed * 1103515245u + 12345u;
        // The length runs from 1 to 9 and never reaches 0, because an empty value would give "xy"
        // and not the "x ()y" expected below.
        const int length = 1 + int((seed >> 16) % 9);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Subtracting 1 from sizeof leaves out the terminating zero, so the index picks among
            // the 8 visible characters.
            value += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        e->SetTextOrNull(TK_NAME, value.c_str());
        EXPECT_EQ(ExpandFieldTokensAndBrackets(*reg, pup, "x[e, (%),<Name>]y"), CString(("x (" + value + ")y").c_str()))
            << value;
    }
}

TEST_F(TokenFixture, ValuesForHtmlPagesAreTextAndPicturePathsAreUrlPaths)
{
    CEnt* e = reg->GetEnt(pup);
    e->SetTextOrNull(TK_NAME, "<script>alert('x')</script> & \"Pup\" [e,{b+}_\\]\x01");
    // The backslashes keep <b> and </b> as literal tags, so only <Name> between them is a token
    // whose value gets escaped.
    const CString html = reg->ExpandFieldTokens(pup, "\\<b><Name>\\</b>", nullptr, nullptr, FIELDTOKENS_ESCAPE_HTML);
    EXPECT_EQ(html, "<b>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;Pup&quot; &#91;e&#44;&#123;b+&#125;"
                    "&#95;&#92;&#93;</b>");
    // Nothing of the value is left for the bracket expressions or the typesetter to read.
    EXPECT_EQ(html.FindOneOf("[]{},_\\\x01"), -1);
    e->SetTextOrNull(TK_NAME, "Plain Pup");
    EXPECT_EQ(reg->ExpandFieldTokens(pup, "<Name>", nullptr, nullptr, FIELDTOKENS_ESCAPE_HTML), "Plain Pup");

    // Slashes and the dot pass through, but the underscore is encoded too, although a URL would
    // allow it.
    EXPECT_EQ(PercentEncodeUrlPath("/pics/my pup_1\"><x>.jpg"), "/pics/my%20pup%5F1%22%3E%3Cx%3E.jpg");
}

TEST_F(TokenFixture, SampleRecordDocumentTokensAndJoining)
{
    reg->GetSampleEnt()->SetTextOrNull(TK_NAME, "Sample");
    // The @ falls back on the sample record when there is no entry; without it the result is
    // empty.
    EXPECT_EQ(Expand("<@Name>", ENTRY_NONE), "Sample");
    EXPECT_EQ(Expand("<Name>", ENTRY_NONE), "");
    EXPECT_EQ(Expand("<@Name>"), "Pup");  // a record's own value when there is one

    auto old = SetGlobalTokenResolver([](CRegDoc*, const CString& name, const CStringArray& options, UINT) {
        return name + "/" + (options.GetSize() ? options[0] : CString());
    });
    // Parentheses in an option arrive as angle brackets, so the resolver is handed <Name>.
    EXPECT_EQ(Expand("<$Today,(Name)>", ENTRY_NONE), "Today/<Name>");
    SetGlobalTokenResolver(old);

    CEnt* e = reg->GetEnt(pup);
    e->SetTextOrNull(TK_NOTES, "12 High St,\r\n  Leeds \r\n\r\n");
    // The part after the semicolon asks for one line: 1 or Y trims the lines, drops the empty ones
    // and joins the rest without doubling the comma. With x the line breaks stay as stored.
    EXPECT_EQ(Expand("<Notes,cnv=1;1>"), "12 HIGH ST, LEEDS");
    EXPECT_EQ(Expand("<Notes,cnv=0;Y>"), "12 High St, Leeds");
    EXPECT_EQ(Expand("<Notes,cnv=0;x>"), "12 High St,\r\n  Leeds \r\n\r\n");
}

TEST_F(TokenFixture, OptionsSplitOutsideParentheses)
{
    CString name;
    CStringArray options;
    // The comma inside a(b,c) does not split, so two options come out, not three.
    SplitTokenText(" Name , a(b,c) ,(x)", name, options);
    EXPECT_EQ(name, "Name");
    ASSERT_EQ(options.GetSize(), 2);
    EXPECT_EQ(options[0], "a<b,c>");
    EXPECT_EQ(options[1], "<x>");
}

TEST_F(TokenFixture, FieldLabelsAndLists)
{
    EXPECT_EQ(reg->GetFieldLabel(TK_NOTES), "Notes");
    EXPECT_EQ(reg->GetFieldInternalName(TK_NOTES), "Notes");
    EXPECT_EQ(reg->GetFieldWidth(TK_NOTES), 0);
    EXPECT_EQ(reg->GetFieldLongLabel(TK_DATE), "Date of Birth");
    EXPECT_EQ(reg->GetFieldShortLabel(TK_DATE), "Born");
    EXPECT_EQ(reg->GetFieldWidth(TK_DATE), 10);
    // The user's changed definition overrides the schema's.
    reg->m_namedStrings.SetAt(GetFieldKey(TK_NOTES), "Remarks\nAll Remarks\nRem\nNotes\n0");
    // The long label is the second of the definition's five lines.
    EXPECT_EQ(reg->GetFieldLongLabel(TK_NOTES), "All Remarks");

    CFieldArray three;
    three.AddField(TK_NAME);
    three.AddField(TK_DATE);
    three.AddField(TK_AMOUNT);
    // The last name is joined with "and", and the noun is plural for several fields but singular
    // for one or none.
    EXPECT_EQ(reg->DescribeFieldList(three), "Name, Date of Birth and Sale Price fields");
    CFieldArray one;
    one.AddField(TK_NAME);
    EXPECT_EQ(reg->DescribeFieldList(one), "Name field");
    EXPECT_EQ(reg->DescribeFieldList(CFieldArray()), " field");
}

namespace {
// A document kind that answers one document-wide token of its own.
class CKennelDoc : public CRegDoc {
public:
    void GetGlobalTokenValue(CString& value, const CString& name, const CStringArray& options, UINT flags) override
    {
        if (name == "Kennel")
            value = "Highfield";
        else
            CRegDoc::GetGlobalTokenValue(value, name, options, flags);
    }
};
}  // namespace

TEST(DocumentTokens, TheDocumentKindAnswersFirstThenTheProgram)
{
    CKennelDoc doc;
    CReg* pReg = new CReg;
    pReg->Init(&doc, &GetTestKindConfig());
    auto old = SetGlobalTokenResolver([](CRegDoc* pDoc, const CString& name, const CStringArray&, UINT) {
        return pDoc ? "program " + name : CString("no document");
    });
    EXPECT_EQ(pReg->ExpandFieldTokens(ENTRY_NONE, "<$Kennel> <$Date>"), "Highfield program Date");
    CString value = "stale";
    // The resolver would turn an empty name into "program ", so an empty result shows that its
    // answer is not used and that the old value is cleared.
    doc.GetGlobalTokenValue(value, "", CStringArray(), 0);
    EXPECT_TRUE(value.IsEmpty());
    // Without a resolver the program's own global codes answer.
    SetGlobalTokenResolver(nullptr);
    const CString today = GetGlobalFieldCodeValue("Date", CStringArray(), FALSE);
    EXPECT_FALSE(today.IsEmpty());
    EXPECT_EQ(pReg->ExpandFieldTokens(ENTRY_NONE, "<$Kennel> <$Date>"), "Highfield " + today);
    SetGlobalTokenResolver(old);
}
