/*
 * Checks the values that global field codes produce from the preferences, the print date and the
 * options passed with the code. The fixture sets the shared preferences and print date before each
 * of its tests and puts them back afterwards, since the lookups read that global state. Further
 * tests cover the mapping of icons to commands, the icon chosen for a set of icons, and tax titles
 * that follow a preference.
 */
#include "foundation/GlobalFieldCodes.h"
#include "foundation/Preferences.h"
#include "foundation/TaxTitles.h"

#include <gtest/gtest.h>

namespace {

// Builds the option array from a braced list, so that a test can write its options inside the
// call.
CStringArray Options(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* i : items)
        a.Add(i);
    return a;
}

class GlobalFieldCodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two formats differ, so a result shows which of them was used.
        Prefs().m_strOutputDateFormat = "dd/mm/yyyy";
        Prefs().m_strExportDateFormat = "yyyy-mm-dd";
        // A default-constructed date means that no print date has been chosen.
        SetPrintDate(CDateYMD());
    }
    void TearDown() override
    {
        Prefs() = DefaultPreferences();
        SetPrintDate(CDateYMD());
    }
};

TEST_F(GlobalFieldCodesTest, DatesWithTheirOptions)
{
    const CDateYMD today = CDateYMD::Today();
    // Field names are matched without regard to case.
    for (const char* name : {"date", "DATE", "Date"})
        EXPECT_STREQ(GetGlobalFieldCodeValue(name, CStringArray(), FALSE), today.Format("dd/mm/yyyy")) << name;
    EXPECT_STREQ(GetGlobalFieldCodeValue("Date", Options({"fmt=yyyy", "FMT=mm/yyyy"}), FALSE),
                 today.Format("mm/yyyy"));                                        // the later option wins
    // "fmt=" counts as a format that happens to be empty and gives empty text, whereas "fm" is not
    // a known option and leaves the preference's format in force.
    EXPECT_STREQ(GetGlobalFieldCodeValue("Date", Options({"fmt="}), FALSE), "");  // an empty format
    EXPECT_STREQ(GetGlobalFieldCodeValue("Date", Options({"fm"}), FALSE), today.Format("dd/mm/yyyy"));
    // Exported: the export format, whatever the options.
    EXPECT_STREQ(GetGlobalFieldCodeValue("Date", Options({"fmt=yyyy"}), TRUE), today.Format("yyyy-mm-dd"));
    // No print date chosen: "***", options or not.
    EXPECT_STREQ(GetGlobalFieldCodeValue("PrintDate", Options({"fmt=yyyy"}), FALSE), "***");
    SetPrintDate(CDateYMD(2024, 3, 9));
    EXPECT_STREQ(GetGlobalFieldCodeValue("printdate", CStringArray(), FALSE), "09/03/2024");
    // The rel and relfmt options do not alter the result here: it is the plain print date in the
    // output format.
    EXPECT_STREQ(GetGlobalFieldCodeValue("PrintDate", Options({"rel=01/01/2024", "relfmt=dd/mm/yyyy"}), FALSE),
                 "09/03/2024");
    // The clock moves on between runs, so the length is checked and not the text.
    EXPECT_EQ(GetGlobalFieldCodeValue("Time", CStringArray(), FALSE).GetLength(), 5);
}

TEST_F(GlobalFieldCodesTest, CurrencyLogoAndUnknownNames)
{
    Prefs().m_strCurrencySymbol = "EUR";
    Prefs().m_strDefaultLogoText = "{b+}Bramble{b-}";
    Prefs().m_strDefaultLogoPath = "/pictures/logo.png";
    EXPECT_STREQ(GetGlobalFieldCodeValue("CurrencySymbol", CStringArray(), FALSE), "EUR");
    EXPECT_STREQ(GetGlobalFieldCodeValue("Logo", CStringArray(), FALSE), "{b+}Bramble{b-}");
    // The flag switches Logo from the text to the path, wrapped as {p...}. LogoText and LogoPath
    // ignore the flag and return their own preference.
    Prefs().m_nDefaultLogoIsPath = 1;
    EXPECT_STREQ(GetGlobalFieldCodeValue("Logo", CStringArray(), FALSE), "{p/pictures/logo.png}");
    EXPECT_STREQ(GetGlobalFieldCodeValue("LogoText", CStringArray(), FALSE), "{b+}Bramble{b-}");
    EXPECT_STREQ(GetGlobalFieldCodeValue("LogoPath", CStringArray(), FALSE), "/pictures/logo.png");
    // An unknown name gives empty text, not an error.
    EXPECT_STREQ(GetGlobalFieldCodeValue("Sire", CStringArray(), FALSE), "");
    EXPECT_STREQ(MakeFieldCode("Name"), "<Name>");
}

TEST(CommandIconsTest, IconsAndSets)
{
    // Several icons may share one command, as 8 and 46 do; an icon without a command gives 0.
    EXPECT_EQ(GetCommandIdForIcon(8), 33135u);
    EXPECT_EQ(GetCommandIdForIcon(46), 33135u);
    EXPECT_EQ(GetCommandIdForIcon(122), 35263u);
    EXPECT_EQ(GetCommandIdForIcon(7), 0u);
    // A set with one icon gives that icon, and an empty set gives 0. A repeated member does no
    // harm: 100, 81, 100 gives 81. The result need not be a member, as 40, 104, 105 gives 41, and
    // sets without a common icon, such as 40 and 81, give 0.
    struct {
        std::vector<int> icons;
        int icon;
    } cases[] = {{{}, 0}, {{7}, 7}, {{100, 81, 100}, 81}, {{40, 81}, 0}, {{40, 104, 105}, 41}, {{8, 9}, 0}};
    for (const auto& c : cases) {
        CArray<int, int> a;
        for (int i : c.icons)
            a.Add(i);
        EXPECT_EQ(GetIconForIconSet(a), c.icon);
    }
}

}  // namespace

namespace {

TEST(TaxTitlesTest, FollowTheLoadedPreference)
{
    Prefs().m_nTaxIsVAT = 1;
    CTaxTitles vat = GetTaxTitles();
    EXPECT_STREQ(vat.m_strInvoiceTax, "Invoice (VAT)");
    EXPECT_STREQ(vat.m_strInvoiceNonTax, "Invoice (Non-VAT)");
    EXPECT_STREQ(vat.m_strCodeListName, "VAT Codes");
    Prefs().m_nTaxIsVAT = 0;
    // The titles are fetched again because they are filled from the preference as it stands at the
    // call.
    CTaxTitles tax = GetTaxTitles();
    EXPECT_STREQ(tax.m_strInvoiceTax, "Invoice (Tax)");
    EXPECT_STREQ(tax.m_strCodeItemName, "Tax Code");
    EXPECT_STREQ(tax.m_strReceipt, "Receipt");
    EXPECT_STREQ(GetStockInvoiceFormName(tax.m_strReceipt), "Invoice - Receipt");
    // This test has no fixture to clean up after it, so it restores the shared preferences itself.
    Prefs() = DefaultPreferences();
}

}  // namespace
