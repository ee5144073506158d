// The HTML text writer: tags written for the later field-token expansion, its row and line
// writers (exact texts, and what they become once expanded), and the tag stack.
#include "platform/base/Exceptions.h"

#include "foundation/BracketExpr.h"

#include "typeset/HtmlTextWriter.h"

#include <gtest/gtest.h>

namespace {

// What the writer's text becomes once the tokens are known: "\<" made "<" (as the token
// expansion does) and the bracket expressions evaluated, the value markers put back.
CString Expanded(CString text)
{
    text.Replace("\\<", "<");
    CString out = ExpandBracketExpressions(text);
    // Commas separate the arguments of a bracket expression, so a comma that belongs to a value is
    // carried as this marker and must be turned back before comparing.
    out.Replace("\x02", ",");
    return out;
}

}  // namespace

TEST(HtmlTextWriterTest, TagsAreEscapedForTheTokenExpansionAndTheStackClosesThem)
{
    CHtmlTextWriter w;
    // The first flag chooses the opening or closing form and the second adds the line break.
    // WriteTag leaves the stack alone, so these tags need no matching CloseTag.
    w.WriteTag("br", nullptr, TRUE, TRUE);
    w.WriteTag("p", "", FALSE);
    EXPECT_EQ(w.GetText(), "\\<br>\r\n\\</p>");
    EXPECT_EQ(w.GetOpenTags().GetSize(), 0);

    w.Empty();
    w.OpenTag("table", "border=\"2\"");
    w.OpenTag("tr");
    w.AppendText(nullptr);
    w.AppendText("");
    w.AppendText("x");
    // CloseTag takes no name: it closes the tag opened last, so tr ends before table.
    w.CloseTag();
    w.CloseTag();
    EXPECT_EQ(w.GetText(), "\\<table border=\"2\">\\<tr>x\\</tr>\\</table>");
    // Both tags are closed by now, and one more CloseTag on the empty stack throws rather than
    // writing a nameless tag.
    EXPECT_THROW(w.CloseTag(), CInvalidArgException);
}

TEST(HtmlTextWriterTest, LongTextsGrowPastTheInlineBuffer)
{
    CHtmlTextWriter w;
    CString expected;
    for (int i = 0; i < 500; ++i) {
        w.OpenTag("td");
        w.CloseTag();
        // Each round adds 5 + 6 = 11 characters, 5500 in all.
        expected += "\\<td>\\</td>";
    }
    // Guards the test itself: if the inline buffer grew past 5500 characters, the comparison below
    // would no longer exercise the growth.
    EXPECT_GT(w.GetLength(), CHtmlTextWriter::kInlineLength);
    EXPECT_EQ(w.GetText(), expected);
}

TEST(HtmlTextWriterTest, WideRowsAndTheirPairs)
{
    CHtmlTextWriter w;
    // An empty text is written as a non-breaking space, so the cell still has content.
    w.WriteWideRow("\\<b>", "\\</b>", "");
    EXPECT_EQ(w.GetText(), "\\<tr>\\<td width=\"100%\">\\<b>&nbsp;\\</b>\\</td>\\</tr>");

    // Without a second text no choice is written.
    CHtmlTextWriter single;
    // The keys differ, yet the null second text settles the matter while writing.
    single.WriteWideRowOrPair("", "", "<A>", "<K1>", nullptr, "<K2>");
    EXPECT_EQ(single.GetText().Find("[s"), -1);

    CHtmlTextWriter pair;
    // The keys decide, not the texts: equal keys show only the first text, so two is lost although
    // it differs from one.
    pair.WriteWideRowOrPair("", "", "one", "k", "two", "k");
    EXPECT_EQ(Expanded(pair.GetText()), "<tr><td width=\"100%\">one</td></tr>");
    pair.Empty();
    pair.WriteWideRowOrPair("", "", "one", "k", "two", "l");
    EXPECT_EQ(Expanded(pair.GetText()), "<tr><td width=\"100%\">one</td></tr><tr><td width=\"100%\">two</td></tr>");
}

TEST(HtmlTextWriterTest, LabelledRowsVanishForEmptyValues)
{
    CHtmlTextWriter w;
    w.OpenTag("table");
    // An empty value writes nothing at all, whatever else is given.
    w.WriteLabelledRow("\\<b>", "\\</b>", "", "", 30, "Sire", "", TRUE);
    // A null value counts as empty, and the last flag makes no difference to that.
    w.WriteLabelledRow("\\<b>", "\\</b>", "", "", 30, "Sire", nullptr, FALSE);
    EXPECT_EQ(w.GetText(), "\\<table>");

    // The last argument TRUE says that the value is final, so the row is written without any
    // bracket expression. The empty label becomes a non-breaking space.
    w.WriteLabelledRow("\\<b>", "\\</b>", "\\<i>", "\\</i>", 30, "", "Rosie", TRUE);
    EXPECT_EQ(w.GetText(), "\\<table>\\<tr>\\<td width=\"30%\">\\<b>&nbsp;\\</b>\\</td>\\<td width=\"70%\">\\<i>"
                           "Rosie\\</i>\\</td>\\</tr>\r\n");
    // The caller's stack is untouched by the rows.
    ASSERT_EQ(w.GetOpenTags().GetSize(), 1);
    EXPECT_EQ(w.GetOpenTags()[0], "table");

    // With a value that is not final the emptiness is tested on expansion. The line break stands
    // outside the condition, so an empty value still leaves it behind.
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {
        {"", "\r\n"},
        {"Rosie, of Fern", "<tr><td width=\"25%\">Name</td><td width=\"75%\">Rosie, of Fern</td></tr>\r\n"},
    };
    for (const Case& c : cases) {
        CHtmlTextWriter row;
        // The value stands for a field token that expands to the case's text.
        row.WriteLabelledRow("", "", "", "", 25, "Name", "<Token>", FALSE);
        CString text = row.GetText();
        text.Replace("<Token>", c.value);
        EXPECT_EQ(Expanded(text), c.shown) << c.value;
    }
}

TEST(HtmlTextWriterTest, LabelledPairsShowOneRowForEqualKeysAndTwoOtherwise)
{
    CHtmlTextWriter single;
    // The empty second value leaves a single row under the breeder's own label; the shared label
    // is used only when two values are given and their keys match.
    single.WriteLabelledRowOrPair("", "", "", "", 40, "Breeder", "Ann", "1", "Owner", "", "2", "Breeder/Owner", TRUE);
    EXPECT_EQ(single.GetText().Find("[s"), -1);
    EXPECT_EQ(Expanded(single.GetText()), "<tr><td width=\"40%\">Breeder</td><td width=\"60%\">Ann</td></tr>\r\n");

    CHtmlTextWriter same;
    same.WriteLabelledRowOrPair("", "", "", "", 40, "Breeder", "Ann", "7", "Owner", "Ann", "7", "Breeder/Owner", TRUE);
    EXPECT_EQ(Expanded(same.GetText()), "<tr><td width=\"40%\">Breeder/Owner</td><td width=\"60%\">Ann</td></tr>\r\n");
    CHtmlTextWriter other;
    // Unlike keys, 7 and 8, give each value its own label and row.
    other.WriteLabelledRowOrPair("", "", "", "", 40, "Breeder", "Ann", "7", "Owner", "Bob", "8", "Breeder/Owner", TRUE);
    EXPECT_EQ(Expanded(other.GetText()), "<tr><td width=\"40%\">Breeder</td><td width=\"60%\">Ann</td></tr>\r\n"
                                         "<tr><td width=\"40%\">Owner</td><td width=\"60%\">Bob</td></tr>\r\n");
}

TEST(HtmlTextWriterTest, DetailLines)
{
    struct Case {
        const char* label;
        const char* value;
        // TRUE lets the writer judge an empty value at once and write nothing. FALSE wraps the
        // line in an e expression, with % as the place of the value, and leaves the judgement to
        // the expansion.
        BOOL final;
        const char* text;
        const char* shown;
    } cases[] = {
        {"", "Agouti", TRUE, "\\<br>\\<i>Agouti\\</i>", "<br><i>Agouti</i>"},
        {"Colour", "Agouti", TRUE, "\\<br>\\<i>Colour:&nbsp;Agouti\\</i>", "<br><i>Colour:&nbsp;Agouti</i>"},
        {"Colour", "", TRUE, "", ""},
        {"Colour", "Agouti", FALSE, "[e,\\<br>\\<i>[mColour:&nbsp;]%\\</i>,[mAgouti]]",
         "<br><i>Colour:&nbsp;Agouti</i>"},
    };
    for (const Case& c : cases) {
        CHtmlTextWriter w;
        w.AppendDetailLine("\\<i>", "\\</i>", c.label, c.value, c.final);
        EXPECT_EQ(w.GetText(), c.text) << c.label << c.value;
        EXPECT_EQ(Expanded(w.GetText()), c.shown) << c.label << c.value;
    }
}

TEST(HtmlTextWriterTest, ColoursAreRedGreenBlueHex)
{
    // COLORREF keeps red in its lowest byte, so this colour is 0x00D7FF as a number and its bytes
    // must be reversed to give FFD700.
    EXPECT_EQ(ColourToHtmlHex(RGB(255, 215, 0)), "FFD700");
    EXPECT_EQ(ColourToHtmlHex(RGB(0, 0, 139)), "00008B");
    // The top byte is no part of the colour and is dropped; -1 in the next check therefore gives
    // FFFFFF, not eight digits.
    EXPECT_EQ(ColourToHtmlHex(0xFF000000), "000000");
    EXPECT_EQ(ColourToHtmlHex(COLORREF(-1)), "FFFFFF");
}
