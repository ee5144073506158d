// Title highlight styles: their stored text, summary, default list and the texts made from a
// style name (and a document's colour of one); registering bodies and their default list.
#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "breeding/RegisteringBody.h"
#include "breeding/TitleDoc.h"
#include "breeding/TitleHighLight.h"

#include <gtest/gtest.h>

// Follows a title highlight style from its stored text to the output made of it. FromString turns
// words into effect flags and a colour, ToString and GetSummary write them back, and the Format
// functions look a style up by name in a string map and give style codes, HTML or hex digits.
// Later tests reach the same styles through a document's own list and through the field values of
// a register. CreateDefaults works differently in the two kinds of list: highlight styles regain
// each missing default, registering bodies get theirs only when the list is empty.
TEST(TitleHighLight, StoredTextReadsAnyCaseAndWritesNames)
{
    struct Case {
        const char* read;
        WORD flags;
        COLORREF colour;
        const char* written;
    };
    // COLORREF keeps red in the low byte and blue in the third, so the text #123456 becomes
    // 0x563412. Short and long words give the same flags and are written back in full; a word that
    // is not known is dropped.
    const Case cases[] = {
        {"BOLD RED", tsf_bold, 0x0000FF, "Bold Red"},
        {"bold red", tsf_bold, 0x0000FF, "Bold Red"},
        {"Normal", 0, AUTO_COLOUR, "Normal"},
        {"normal", 0, AUTO_COLOUR, "Normal"},
        {"", 0, AUTO_COLOUR, "Normal"},
        {"i u s a bigger fixedwidth", 2 | 4 | 8 | 16 | 32 | 64, AUTO_COLOUR,
         "Italic Underline SmallCaps AllCaps Bigger FixedWidth"},
        {"uline scaps caps Indigo", 4 | 8 | 16, 0x82004B, "Underline SmallCaps AllCaps Indigo"},
        {"b #123456", tsf_bold, 0x563412, "Bold #123456"},
        {"b nonsense", tsf_bold, AUTO_COLOUR, "Bold"},
    };
    for (const Case& c : cases) {
        CTitleHighLight style;
        style.m_effects.m_colour = 0x00FF00;  // reading clears what was there
        style.m_effects.m_wFlags = tsf_italic;
        style.FromString(c.read);
        EXPECT_EQ(c.flags, style.m_effects.m_wFlags) << c.read;
        EXPECT_EQ(c.colour, style.m_effects.m_colour) << c.read;
        EXPECT_EQ(CString(c.written), style.ToString()) << c.read;
        // Reading reports success in each case, even for the empty text and the unknown word.
        EXPECT_TRUE(style.LoadFromString(c.read));
    }
}

TEST(TitleHighLight, Summary)
{
    CTitleHighLight style;
    style.FromString("bold bigger red");
    EXPECT_EQ(CString("Bold, 1 Pt Bigger, Red"), style.GetSummary());
    style.FromString("#123456");
    // A colour given by number is summed up without its digits, while red above is named.
    EXPECT_EQ(CString("Custom Colour"), style.GetSummary());
    style.FromString("Normal");
    EXPECT_TRUE(style.GetSummary().IsEmpty());
}

TEST(TitleHighLight, DefaultsAddWhatIsMissingOnly)
{
    CTitleHighLightMapMgr mgr;
    mgr.CreateDefaults(0);
    ASSERT_EQ(5, mgr.m_definitions.GetCount());
    CString text;
    ASSERT_TRUE(mgr.m_definitions.Lookup("Default", text));
    EXPECT_EQ(CString("Red"), text);
    ASSERT_TRUE(mgr.m_definitions.Lookup("", text));
    EXPECT_EQ(CString("Normal"), text);
    int id = 0;
    ASSERT_TRUE(mgr.m_ids.Lookup("Indigo", id));
    EXPECT_EQ(TITLE_HIGHLIGHT_ID, id);

    // One default is changed and another deleted, so the second call has to leave the first alone
    // and bring back the second.
    mgr.m_definitions.SetAt("Default", "Italic Green");
    mgr.m_definitions.RemoveKey("Bold");
    mgr.CreateDefaults(0);
    ASSERT_TRUE(mgr.m_definitions.Lookup("Default", text));
    EXPECT_EQ(CString("Italic Green"), text);
    ASSERT_TRUE(mgr.m_definitions.Lookup("Bold", text));
    EXPECT_EQ(CString("Bold"), text);

    CStringArray fixed, kept;
    mgr.GetFixedNames(fixed);
    mgr.GetUndeletableNames(kept);
    // Default makes the difference between the two lists: it cannot be deleted, yet it is not
    // fixed, in keeping with its changed definition surviving above.
    EXPECT_EQ(4, fixed.GetSize());
    EXPECT_EQ(5, kept.GetSize());
    EXPECT_EQ(CString("Default"), kept[4]);
}

TEST(TitleHighLight, TextsFromAStyleName)
{
    CNamedStringMap styles;
    styles.SetAt("", "Bold Red");
    styles.SetAt("Champ", "Bold Italic Underline SmallCaps AllCaps Bigger #102030");
    styles.SetAt("Plain", "Normal");

    EXPECT_EQ(AUTO_COLOUR, GetTitleHighlightColour(styles, ""));  // even though it is stored
    EXPECT_EQ(AUTO_COLOUR, GetTitleHighlightColour(styles, "Unknown"));
    EXPECT_EQ(AUTO_COLOUR, GetTitleHighlightColour(styles, "Plain"));
    EXPECT_EQ(COLORREF(0x302010), GetTitleHighlightColour(styles, "Champ"));

    // Filled beforehand to show that the text is replaced and not appended to.
    CString out = "x";
    FormatTitleHighlightStyle(out, styles, "Champ");
    EXPECT_EQ(CString("{b+}{i+}{u+}{s+}{c+}{h+1}{r#102030}"), out);
    FormatTitleHighlightStyle(out, styles, "");
    EXPECT_TRUE(out.IsEmpty());
    FormatTitleHighlightHtml(out, styles, "Champ", TRUE);
    // Of the effects in Champ, the HTML takes size, colour, bold and italic; underline, small caps
    // and all caps leave no tag. The closing tags below come in reverse order, so that the nesting
    // holds.
    EXPECT_EQ(CString("<font size=\"+1\" color=\"#102030\"><b><i>"), out);
    FormatTitleHighlightHtml(out, styles, "Champ", FALSE);
    EXPECT_EQ(CString("</i></b></font>"), out);
    FormatTitleHighlightHtml(out, styles, "Unknown", TRUE);
    EXPECT_TRUE(out.IsEmpty());
    FormatTitleHighlightColourHex(out, styles, "Champ");
    EXPECT_EQ(CString("102030"), out);
    FormatTitleHighlightColourHex(out, styles, "Plain");
    // A stored style without a colour gives black, whereas the empty name gives no text at all.
    EXPECT_EQ(CString("000000"), out);
    FormatTitleHighlightColourHex(out, styles, "");
    EXPECT_TRUE(out.IsEmpty());
}

TEST(TitleHighLight, ADocumentsColourOfAStyleComesFromItsOwnList)
{
    CRegDoc doc;
    doc.GetConfigObjectMapMgr(CRegDoc::configTitleHighlights)->m_definitions.SetAt("Champ", "Bold #102030");
    // Done before the document is asked for a colour; the answer then comes from the list filled
    // above.
    InstallTitleHighlightTexts();
    EXPECT_EQ(COLORREF(0x302010), doc.GetTitleHighlightColour("Champ"));
    EXPECT_EQ(AUTO_COLOUR, doc.GetTitleHighlightColour("Unknown"));
}

TEST(RegisteringBody, DefaultListOnlyWhenEmpty)
{
    CRegisteringBodyMapMgr mgr;
    mgr.CreateDefaults(0);
    ASSERT_EQ(1, mgr.m_definitions.GetCount());
    CString text;
    ASSERT_TRUE(mgr.m_definitions.Lookup("ACBA", text));
    CRegisteringBody body;
    EXPECT_TRUE(body.LoadFromString(text));
    // A definition that cannot be read is refused here, unlike in a highlight style, where an
    // unknown word is just dropped.
    EXPECT_FALSE(body.LoadFromString("b"));
    EXPECT_FALSE(body.LoadFromString(""));

    // Another body kept, ACBA deleted: not brought back.
    mgr.m_definitions.SetAt("BCS", text);
    mgr.m_definitions.RemoveKey("ACBA");
    mgr.CreateDefaults(0);
    EXPECT_FALSE(mgr.m_definitions.Lookup("ACBA", text));
    // Every body deleted: the default comes back.
    mgr.RemoveAll();
    mgr.CreateDefaults(0);
    EXPECT_TRUE(mgr.m_definitions.Lookup("ACBA", text));
    CStringArray fixed;
    mgr.GetFixedNames(fixed);
    // This list fixes no names, in contrast with the four fixed highlight styles.
    EXPECT_EQ(0, fixed.GetSize());
}

// The field values of a register ask their database's styles for the title highlight texts.
TEST(TitleHighLight, FieldValuesReachTheDatabasesStyles)
{
    // The title fields are set up before the document whose register holds them is made.
    InitTitleEntFields();
    CTitleDoc doc;
    // The new list is handed over to the document; the test does not delete it.
    doc.ReplaceConfigObjectMapMgr(TITLE_HIGHLIGHT_LIST, new CTitleHighLightMapMgr);
    doc.UpdateAllRegs();
    CFieldValHost& host = GetFieldValHost(doc.GetLookupReg());
    EXPECT_EQ(CString("{r#ff0000}"), host.GetTitleHighlightText(tht_style, "Default"));
    // The digits are in red-green-blue order and have no # before them.
    EXPECT_EQ(CString("0000FF"), host.GetTitleHighlightText(tht_htmlcolour, "Blue"));
    EXPECT_EQ(CString("<b>"), host.GetTitleHighlightText(tht_htmleffectson, "Bold"));
    EXPECT_EQ(CString("</b>"), host.GetTitleHighlightText(tht_htmleffectsoff, "Bold"));
    EXPECT_TRUE(host.GetTitleHighlightText(tht_style, "Unknown").IsEmpty());
}
