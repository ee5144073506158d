// The saved shapes of the text exchange: settings and layouts read only at their exact
// version and item count, and written back the same.
#include "foundation/PackedArray.h"

#include "exchange/layouts/TextLayouts.h"
#include "forms/output/AdornedOutputField.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// An empty packed list, as a layout with no columns holds.
const CString kEmptyList = PackStringArray(CStringArray());
// Points into kEmptyList's buffer, so it must stay declared after it: objects in one source file
// are initialized in order of declaration. Pack takes plain character pointers, hence the pointer
// form.
const char* const E = kEmptyList.GetString();

// Builds a stored text from any items, so a test can pair a version letter with a wrong count. An
// item may itself be a packed list, as E is.
CString Pack(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return PackStringArray(a);
}

// Every member away from its default, so that a reset shows.
CImportSettings Changed()
{
    CImportSettings s;
    s.m_strFileName = "old.csv";
    s.m_bFromClipboard = TRUE;
    s.m_bAutoAddTitles = FALSE;
    s.m_strLookupTableFile = "table.txt";
    s.m_strDefaultRegistry = "ACBA";
    s.m_bAutoDetectRegistry = TRUE;
    s.m_bTagUpdated = TRUE;
    s.m_bTagInserted = TRUE;
    s.m_bPromptToResolveAmbiguities = TRUE;
    s.m_bRemoveDiacritics = TRUE;
    return s;
}

// Each block starts from Changed(), so a member that was kept shows its changed value and one that
// was reset shows its default. Comparing ToString() with that of a new object checks all the
// stored members at once.
TEST(ImportSettingsTest, EachVersionReadsItsMembersAndOnlyWithItsItemCount)
{
    {  // "a": the file only; the clipboard flag cleared, everything else kept.
        CImportSettings s = Changed();
        s.FromString(Pack({"a", "new.csv"}));
        EXPECT_EQ(s.m_strFileName, "new.csv");
        EXPECT_FALSE(s.m_bFromClipboard);
        EXPECT_FALSE(s.m_bAutoAddTitles);
        EXPECT_TRUE(s.m_bRemoveDiacritics);
        EXPECT_EQ(s.m_strDefaultRegistry, "ACBA");
    }
    {  // "b": file and clipboard.
        CImportSettings s = Changed();
        s.FromString(Pack({"b", "new.csv", "f"}));
        EXPECT_FALSE(s.m_bFromClipboard);
        EXPECT_TRUE(s.m_bTagInserted);
    }
    {  // "c" with 8 items (one missing) resets every member.
        CImportSettings s = Changed();
        s.FromString(Pack({"c", "x", "t", "t", "", "", "t", "t"}));
        EXPECT_EQ(s.ToString(), CImportSettings().ToString());
    }
    {  // "d": up to the ambiguity prompt; the diacritics flag kept.
        CImportSettings s = Changed();
        s.FromString(Pack({"d", "d.csv", "f", "t", "l", "r", "f", "f", "t", "f"}));
        EXPECT_EQ(s.m_strLookupTableFile, "l");
        EXPECT_EQ(s.m_strDefaultRegistry, "r");
        EXPECT_TRUE(s.m_bTagInserted);
        // Changed() had this flag and the prompt below set, so FALSE can come only from the stored
        // "f".
        EXPECT_FALSE(s.m_bTagUpdated);
        EXPECT_FALSE(s.m_bPromptToResolveAmbiguities);
        EXPECT_TRUE(s.m_bRemoveDiacritics);
    }
    {  // "e" round-trips; a bad flag letter or an unknown version resets.
        const CImportSettings c = Changed();
        CImportSettings s;
        s.FromString(c.ToString());
        EXPECT_EQ(s.ToString(), c.ToString());
        // Both packed texts have eleven items, one more than "d" for the diacritics flag, so it is
        // the flag letter or the version that refuses them and not the count.
        for (const CString& bad :
             {Pack({"e", "f", "x", "t", "", "", "t", "t", "t", "t", "t"}),
              Pack({"f", "f", "t", "t", "", "", "t", "t", "t", "t", "t"}), CString("\x01garbage")}) {
            // Set again for each text; otherwise the reset made by the text before would hide a
            // missing one.
            s = Changed();
            s.FromString(bad);
            EXPECT_EQ(s.ToString(), CImportSettings().ToString());
        }
    }
}

// The base settings are stored as one packed item within the packed list: version, base settings,
// layout name.
TEST(ImportTextFileSettingsTest, OnlyVersionBWithThreeItemsReads)
{
    CImportTextFileSettings s;
    s.m_strLayoutName = "Columns";
    s.m_strFileName = "a.csv";
    CImportTextFileSettings back;
    back.FromString(s.ToString());
    EXPECT_EQ(back.m_strLayoutName, "Columns");
    EXPECT_EQ(back.m_strFileName, "a.csv");
    // A fourth item makes the count wrong. back still holds "Columns" and "a.csv" from the good
    // read, so the empty texts below show that the base part is reset as well.
    back.FromString(Pack({"b", s.CImportSettings::ToString(), "Columns", "extra"}));
    EXPECT_TRUE(back.m_strLayoutName.IsEmpty());
    EXPECT_TRUE(back.m_strFileName.IsEmpty());
}

// The destination is a number in memory but a flag letter when stored: "t" reads as 1. Another
// letter refuses the whole text, so the layout name read before it is emptied too.
TEST(ExportTextFileSettingsTest, FourItemsWithAFlagLetterLast)
{
    CExportTextFileSettings s;
    s.FromString(Pack({"a", "CSV", "/tmp/x.csv", "t"}));
    EXPECT_EQ(s.m_strLayoutName, "CSV");
    EXPECT_EQ(s.m_nDestination, 1);
    s.FromString(Pack({"a", "CSV", "/tmp/x.csv", "q"}));
    EXPECT_TRUE(s.m_strLayoutName.IsEmpty());
    EXPECT_EQ(s.m_nDestination, 0);
}

TEST(ExportTextFileLayoutTest, VersionsByLetterAndCount)
{
    struct Case {
        CString text;
        BOOL ok;
    };
    // The items are version, other delimiter, other quote, packed columns, delimiter letter and
    // quote letter, then what later versions added. The counts that load are 6 for "a", 7 for "b",
    // 9 for "c", 10 for "d" and 11 for "e".
    const Case cases[] = {
        {Pack({"a", ";", "", E, "c", "n"}), TRUE},
        {Pack({"b", ";", "", E, "t", "d", "f"}), TRUE},
        {Pack({"c", ";", "", E, "c", "s", "t", "t", "<Name>"}), TRUE},
        {Pack({"d", ";", "", E, "o", "o", "t", "f", "", "t"}), TRUE},
        {Pack({"e", ";", "", E, "c", "d", "t", "f", "", "f", "t"}), TRUE},
        {Pack({"d", ";", "", E, "c", "n", "t", "f", ""}), FALSE},           // d with 9
        {Pack({"c", ";", "", E, "c", "n", "t", "f", "", "f"}), FALSE},      // c with 10
        {Pack({"e", ";", "", E, "c", "n", "t", "f", "", "f"}), FALSE},      // e with 10
        {Pack({"d", ";", "", E, "C", "n", "t", "f", "", "f"}), FALSE},      // upper-case letter
        {Pack({"d", "|", "'", E, "x", "n", "t", "f", "", "f"}), FALSE},     // delimiter x
        {Pack({"d", ";", "", E, "c", "n", "t", "f", "", "maybe"}), FALSE},  // bad flag
    };
    for (const Case& c : cases) {
        // A new layout for each case, because a refused text can leave some members changed.
        CExportTextFileLayout layout;
        EXPECT_EQ(layout.LoadFromString(c.text), c.ok) << c.text.GetString();
    }
    // Version "a": headings on, the columns shape, no removal of accents.
    CExportTextFileLayout a;
    // Six items hold nothing about headings, expansion or accents, so the three values checked
    // below are not read from the text.
    ASSERT_TRUE(a.LoadFromString(Pack({"a", ";", "", E, "c", "n"})));
    EXPECT_TRUE(a.m_bIncludeHeadings);
    EXPECT_FALSE(a.m_bUseTextExpansion);
    EXPECT_FALSE(a.m_bRemoveDiacritics);
    // A refused delimiter letter keeps the other delimiter and quote read before it.
    CExportTextFileLayout x;
    // Loading is not all or nothing: after FALSE the layout is a mixture of old and new values,
    // and a caller that needs the old one must keep a copy.
    EXPECT_FALSE(x.LoadFromString(Pack({"d", "|", "'", E, "x", "n", "t", "f", "", "f"})));
    EXPECT_EQ(x.m_strOtherDelimiter, "|");
    EXPECT_EQ(x.m_strOtherQuote, "'");
}

// The version written depends on the layout: without a byte-order mark it is "d" with ten items,
// with one it is "e" with an eleventh item, "t". Layouts that don't use the mark keep the shorter
// form.
TEST(ExportTextFileLayoutTest, ByteOrderMarkOnlyChangesLayoutsThatChooseIt)
{
    CExportTextFileLayout plain;
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(plain.SaveToString(), items));
    EXPECT_EQ(items.GetSize(), 10);
    EXPECT_EQ(items[0], "d");
    CExportTextFileLayout bom;
    bom.m_bWriteBom = 1;
    ASSERT_TRUE(UnpackStringArray(bom.SaveToString(), items));
    ASSERT_EQ(items.GetSize(), 11);
    EXPECT_EQ(items[0], "e");
    EXPECT_EQ(items[10], "t");
    CExportTextFileLayout back;
    ASSERT_TRUE(back.LoadFromString(bom.SaveToString()));
    EXPECT_TRUE(back.IsEqual(bom));
    // The two differ in the byte-order mark alone, so this shows that IsEqual compares it.
    EXPECT_FALSE(back.IsEqual(plain));
}

TEST(ExportTextFileLayoutTest, DefinitionsFromSpecifications)
{
    // A specification is a field name and an optional label, cut at the first semicolon only:
    // "Notes;a;b" has the label "a;b".
    const LPCTSTR specs[] = {"Date;When", "Date", "Notes;a;b"};
    CExportTextFileLayout layout;
    // The last argument chooses the delimiter: TRUE gives kind 0, the tab, and FALSE, further
    // down, kind 1, the comma.
    ASSERT_TRUE(layout.LoadFromString(CExportTextFileLayout::MakeDefinitions(specs, 3, TRUE)));
    EXPECT_EQ(layout.m_nDelimiterKind, 0);
    ASSERT_EQ(layout.m_outputFields.GetSize(), 3);
    CAdornedOutputField c;
    ASSERT_TRUE(c.LoadFromString(layout.m_outputFields[0]));
    EXPECT_EQ(c.m_strName, "Date");
    EXPECT_EQ(c.m_strAltLabel, "When");
    ASSERT_TRUE(c.LoadFromString(layout.m_outputFields[1]));
    EXPECT_EQ(c.m_strName, "Date");
    // c still held "When" from the column before, so an empty label shows that loading clears it.
    EXPECT_TRUE(c.m_strAltLabel.IsEmpty());
    ASSERT_TRUE(c.LoadFromString(layout.m_outputFields[2]));
    EXPECT_EQ(c.m_strAltLabel, "a;b");
    ASSERT_TRUE(layout.LoadFromString(CExportTextFileLayout::MakeDefinitions(specs, 1, FALSE)));
    EXPECT_EQ(layout.m_nDelimiterKind, 1);

    CExportTextFileLayout expansion;
    // A single text makes a layout of the expansion shape; its comma is part of the text and
    // separates no columns.
    ASSERT_TRUE(expansion.LoadFromString(CExportTextFileLayout::MakeDefinition("<Date>,<Contact>")));
    EXPECT_TRUE(expansion.m_bUseTextExpansion);
    EXPECT_EQ(expansion.m_strTextExpansion, "<Date>,<Contact>");
}

// Version "a" has seven items and "b" eight, the last one being the delimited flag. Kinds are
// stored as numbers here, where the export layout stores letters.
TEST(ImportTextFileLayoutTest, VersionsAAndB)
{
    CImportTextFileLayout a;
    ASSERT_TRUE(a.LoadFromString(Pack({"a", "t", "5", "", "2", "", E})));
    EXPECT_TRUE(a.m_bIgnoreHeaderLine);
    EXPECT_EQ(a.m_nDelimiterKind, 5);  // read without complaint; the reader cuts at commas
    CImportTextFileLayout b;
    ASSERT_TRUE(b.LoadFromString(Pack({"b", "f", "0", "", "0", "", E, "f"})));
    EXPECT_FALSE(b.m_bDelimited);
    EXPECT_FALSE(b.m_bIgnoreHeaderLine);
    EXPECT_EQ(b.m_nQuoteKind, 0);  // a stored "None" stays, though a new layout quotes with double quotes
    // In turn: "b" with the count of "a", "a" with the count of "b", and a delimiter kind that is
    // not a number.
    for (const CString& bad : {Pack({"b", "t", "1", "", "0", "", E}), Pack({"a", "t", "1", "", "0", "", E, "t"}),
                               Pack({"b", "t", "one", "", "0", "", E, "t"})})
        EXPECT_FALSE(b.LoadFromString(bad)) << bad.GetString();
    CImportTextFileLayout c;
    c.m_columns.Add("+;15;0;10;1;");
    c.m_nQuoteKind = 2;
    CImportTextFileLayout back;
    ASSERT_TRUE(back.LoadFromString(c.SaveToString()));
    EXPECT_TRUE(back.IsEqual(c));
}

// The second argument counts only for the "other" kind, which is 2 for delimiters but 3 for
// quotes: kind 2 with "|" gives the bar, while kind 7 with "|" gives a comma. A quote of 0 means
// that no quote character is set.
TEST(SeparatorsTest, KindsOutsideTheirRangeCutAtCommasAndQuoteWithDoubleQuotes)
{
    EXPECT_EQ(DelimiterOfKind(0, ""), '\t');
    EXPECT_EQ(DelimiterOfKind(2, "|"), '|');
    EXPECT_EQ(DelimiterOfKind(7, "|"), ',');
    EXPECT_EQ(QuoteOfKind(0, ""), 0);
    EXPECT_EQ(QuoteOfKind(1, ""), '\'');
    EXPECT_EQ(QuoteOfKind(3, "#"), '#');
    EXPECT_EQ(QuoteOfKind(9, ""), '"');
}

}  // namespace
