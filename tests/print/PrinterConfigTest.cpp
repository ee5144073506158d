// Printer/paper configurations: stored form and its damage, driver settings text, equality,
// the fixed set and the summary.
#include "platform/gdi/Printing.h"

#include "foundation/PackedArray.h"

#include "print/PrinterConfig.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Checks a printer configuration as a value that is stored as text, read back, compared and
// described. The helpers build the base case: ValidSettings makes a real driver block,
// NamedPrinter puts it into a configuration with many fields off their defaults, and Items unpacks
// the stored string so that tests can look at or damage one item by its index. Such damaged lists
// are packed again and given to LoadFromString, which must refuse them as a whole. The last tests
// cover the manager's fixed names and the texts shown to the user.
std::vector<BYTE> ValidSettings()
{
    DEVMODE dm;
    std::memset(&dm, 0, sizeof dm);
    EXPECT_TRUE(CreateDefaultDevMode(PdfPrinterName(), &dm));
    std::vector<BYTE> bytes(sizeof dm);
    std::memcpy(bytes.data(), &dm, sizeof dm);
    return bytes;
}

CPrinterConfig NamedPrinter()
{
    CPrinterConfig config;
    config.SetDeviceName(PdfPrinterName());
    config.SetDriverName("PDF file");
    config.SetPortName("FILE:");
    config.SetDevMode(ValidSettings());
    config.m_bLandscape = 1;
    config.SetLabelSheetTypeName("Avery L7160");
    config.m_bColour = FALSE;
    config.m_bCalibrated = TRUE;
    config.m_gapTop.SetFromText("0.125");
    config.m_bOrientationChangeable = FALSE;
    return config;
}

CStringArray Items(const CPrinterConfig& config)
{
    CStringArray items;
    EXPECT_TRUE(UnpackStringArray(config.SaveToString(), items));
    return items;
}

// The text is a byte count, a colon and two hex digits per byte: "2:0aFF" gives 0x0A and 0xFF.
// Either case is read, lower case is written, and an empty block becomes an empty text.
TEST(PrinterConfig, DriverSettingsText)
{
    std::vector<BYTE> bytes;
    ASSERT_TRUE(CPrinterConfig::DecodeDevModeText("2:0aFF", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x0A, 0xFF}));
    EXPECT_STREQ(CPrinterConfig::EncodeDevModeText(bytes), "2:0aff");
    EXPECT_STREQ(CPrinterConfig::EncodeDevModeText({}), "");

    // The count must be a positive number and match the digits exactly: "2:0af" ends in half a
    // byte, "2:0aff00" holds three bytes for a count of two, and "65537:00" holds one.
    const char* refused[] = {"", "0aff", "2:0af", "2:0aff00", "x:0aff", "-2:0aff", "2:0g11", "0:", "65537:00"};
    for (const char* text : refused) {
        EXPECT_FALSE(CPrinterConfig::DecodeDevModeText(text, bytes)) << text;
        // A refusal must also empty the output. The first round proves it, as the vector still
        // holds the two bytes decoded above.
        EXPECT_TRUE(bytes.empty()) << text;
    }
    // A huge count with a short text is refused before any memory is taken.
    EXPECT_FALSE(CPrinterConfig::DecodeDevModeText("4000000000:00", bytes));
}

TEST(PrinterConfig, DriverSettingsOfAnySizeAreKept)
{
    // A driver's settings with private data past 64 KiB read back byte for byte.
    std::vector<BYTE> big(70000);
    // The pattern makes a lost or shifted byte visible. 70000 is past 65535, so a length kept in
    // 16 bits would wrap to 4464 and fail the comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7);
    std::vector<BYTE> back;
    ASSERT_TRUE(CPrinterConfig::DecodeDevModeText(CPrinterConfig::EncodeDevModeText(big), back));
    EXPECT_EQ(back, big);
}

TEST(PrinterConfig, StoredFormRoundTripsEveryField)
{
    const CPrinterConfig config = NamedPrinter();
    const CStringArray items = Items(config);
    // The order of the items is the stored format, so a moved index breaks configurations already
    // saved. Item 0 is the version letter, and item 5 shows that a margin is written with its unit
    // even when it was left at its default.
    ASSERT_EQ(items.GetSize(), 18);
    EXPECT_STREQ(items[0], "b");
    EXPECT_STREQ(items[5], "0.5 in");
    EXPECT_STREQ(items[9], "t");
    EXPECT_STREQ(items[16], "f");
    CPrinterConfig back;
    ASSERT_TRUE(back.LoadFromString(config.SaveToString()));
    EXPECT_TRUE(back.IsEqual(config));
    EXPECT_EQ(back.m_devMode, config.m_devMode);

    // Each field on its own makes a difference; the gaps only once calibrated.
    CPrinterConfig other;
    // Copying afresh before each change keeps the differences from adding up, so each comparison
    // tests one field.
    other.CopyFrom(config);
    // Flipping a bit of the last byte shows that the comparison reaches the end of the settings
    // block.
    other.m_devMode.back() ^= 1;
    EXPECT_FALSE(other.IsEqual(config));
    other.CopyFrom(config);
    other.m_left.SetFromText("0.25");
    EXPECT_FALSE(other.IsEqual(config));
    other.CopyFrom(config);
    other.m_bLandscape = 2;  // the same truth
    EXPECT_TRUE(other.IsEqual(config));
    CPrinterConfig plain, gaps;
    gaps.m_gapLeft.SetFromText("1");
    EXPECT_TRUE(plain.IsEqual(gaps));
}

TEST(PrinterConfig, OlderVersionAndDamagedStoredForms)
{
    CStringArray good = Items(NamedPrinter());
    // The list is taken by value, so each call damages its own copy and good stays intact for the
    // next case. An index or drop of -1 means no such change.
    auto read = [](CStringArray items, int index, const char* value, int drop = -1) {
        if (index >= 0)
            items[index] = value;
        if (drop >= 0)
            items.RemoveAt(drop);
        CPrinterConfig config;
        return config.LoadFromString(PackStringArray(items)) != FALSE;
    };
    EXPECT_TRUE(read(good, -1, ""));
    // Version "a" has no orientation flag and may always change it.
    CStringArray a = good;
    // The version letter decides the expected length: 17 items are right for "a" and 18 for "b".
    // The table below tries "a" with 18, and the dropped item after it tries "b" with 17.
    a[0] = "a";
    a.RemoveAt(17);
    CPrinterConfig old;
    ASSERT_TRUE(old.LoadFromString(PackStringArray(a)));
    EXPECT_TRUE(old.m_bOrientationChangeable);

    struct Case {
        int index;
        const char* value;
    } bad[] = {
        {0, "c"},      {0, "a"},  // "a" with 18 items
        {9, "x"},      {9, "tt"},    {11, ""},    {16, "q"},
        {17, "2x"},    {5, "1.2.3"}, {15, "--1"}, {4, ""},  // names without settings
        {4, "2:0aff"},                                      // settings that are not this printing layer's are not used
        {2, ""},                                            // settings without a printer name
    };
    // One bad item refuses the whole configuration: an unknown version, a flag that is not a
    // single known letter, a malformed number, or a printer name and settings that do not belong
    // together.
    for (const Case& c : bad)
        EXPECT_FALSE(read(good, c.index, c.value)) << c.index << " " << c.value;
    EXPECT_FALSE(read(good, -1, "", 3));
    CPrinterConfig config;
    EXPECT_FALSE(config.LoadFromString("garbage"));
    EXPECT_FALSE(config.LoadFromString(""));

    // Flags accept the old letters in either case.
    CPrinterConfig flags;
    // This changes good itself, so it has to come after the cases that start from the undamaged
    // list.
    good[9] = "Y";
    good[11] = "n";
    good[17] = "u";
    ASSERT_TRUE(flags.LoadFromString(PackStringArray(good)));
    EXPECT_EQ(flags.m_bLandscape, 1);
    EXPECT_EQ(flags.m_bCalibrated, 0);
    // The orientation flag has a third state, 2, read from "u" and written back as "i". Code that
    // treats it as a plain truth value would lose the difference from 1.
    EXPECT_EQ(flags.m_bOrientationChangeable, 2);
    EXPECT_STREQ(Items(flags)[17], "i");
}

TEST(PrinterConfig, FixedSetIsCreatedAndKept)
{
    CPrinterConfigMapMgr mgr;
    CStringArray fixed;
    mgr.GetFixedNames(fixed);
    ASSERT_EQ(fixed.GetSize(), 4);
    EXPECT_STREQ(fixed[2], "Default-Labels");
    // One fixed name gets a text that does not read and another a valid configuration of the
    // user's. CreateDefaults must replace the first, keep the second and add the two that are
    // absent.
    mgr.m_definitions.SetAt("Default-Portrait", "damaged");
    CPrinterConfig mine;
    mine.m_top.SetFromText("1");
    mgr.m_definitions.SetAt("Default-Envelope", mine.SaveToString());
    mgr.CreateDefaults(0);

    struct Expect {
        const char* name;
        int landscape;
        const char* sheet;
        int changeable;
    } expected[] = {
        {"Default-Portrait", 0, "", FALSE},
        {"Default-Landscape", 1, "", FALSE},
        {"Default-Labels", 0, "Avery L7160", TRUE},
    };
    for (const Expect& e : expected) {
        CString text;
        ASSERT_TRUE(mgr.m_definitions.Lookup(e.name, text)) << e.name;
        CPrinterConfig config;
        ASSERT_TRUE(config.LoadFromString(text)) << e.name;
        EXPECT_EQ(config.m_bLandscape, e.landscape) << e.name;
        EXPECT_STREQ(config.m_strLabelSheetType, e.sheet) << e.name;
        EXPECT_EQ(config.m_bOrientationChangeable, e.changeable) << e.name;
        EXPECT_TRUE(config.UsesDefaultPrinter());
        int id = 0;
        EXPECT_TRUE(mgr.m_ids.Lookup(e.name, id));
        EXPECT_EQ(id, PRINTER_CONFIG_ID);
    }
    CString kept;
    ASSERT_TRUE(mgr.m_definitions.Lookup("Default-Envelope", kept));
    // Comparing the stored text, not just the loaded fields, shows that a readable definition is
    // not rewritten.
    EXPECT_EQ(kept, mine.SaveToString());
}

TEST(PrinterConfig, SummaryAndDialogTexts)
{
    const CPrinterConfig config = NamedPrinter();
    EXPECT_STREQ(config.GetSummary(), "PDF on FILE:, landscape, label paper - Avery L7160");
    CPrinterConfig standard;
    CString device, driver, port;
    // The default printer depends on the computer, so the expected summary is put together from
    // what the system reports.
    GetEffectiveDefaultPrinter(device, driver, port);
    EXPECT_FALSE(device.IsEmpty());
    EXPECT_EQ(standard.GetSummary(), device + " on " + port + " (default), portrait, plain paper");
    // Page 1 has a title of its own, whatever name is passed in, while page 0 adds "Properties" to
    // the name.
    EXPECT_STREQ(standard.GetPropertiesTitle("Printer/Paper Configuration", 1), "Print Margins");
    EXPECT_STREQ(standard.GetPropertiesTip("Printer/Paper Configuration", 1), "Click here to alter the print margins.");
    EXPECT_STREQ(standard.GetPropertiesTitle("Printer/Paper Configuration", 0),
                 "Printer/Paper Configuration Properties");
    // Without the dialog installed nothing is edited.
    CPrinterConfig edited;
    EXPECT_FALSE(edited.EditProperties(nullptr, "x", FALSE, nullptr, 0));
}

}  // namespace
