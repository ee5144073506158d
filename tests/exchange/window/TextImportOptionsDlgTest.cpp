// The text import's options: what the user checks is kept, and a contacts import leaves the
// animal options (titles, lookup table, registry) as they were.
#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "exchange/window/TextImportOptionsDlg.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Each pass opens the dialog on the same starting settings, first for animals and then for
// contacts, and compares the settings it holds after OK.
TEST(TextImportOptionsDlgTest, TheCheckedOptionsAreKeptAndContactsKeepTheAnimalOnes)
{
    CImportSettings start;
    start.m_strDefaultRegistry = "KC";
    start.m_strLookupTableFile = "colours.txt";
    for (BOOL bAnimals : {TRUE, FALSE}) {
        SCOPED_TRACE(bAnimals ? "animals" : "contacts");
        CScripted<CTextImportOptionsDlg> dlg(start, bAnimals, nullptr);
        dlg.script = [&](CScripted<CTextImportOptionsDlg>& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_OPT_DEFAULT_REGISTRY)->IsWindowEnabled(), bAnimals);
            EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_OPT_AUTO_ADD_TITLES)->IsWindowEnabled(), bAnimals);
            // For contacts the box is empty although the settings hold "KC", so the later check
            // for "KC" proves that OK does not store the blank text.
            EXPECT_EQ(d.ItemText(IDC_IMPORT_OPT_DEFAULT_REGISTRY), bAnimals ? "KC" : "");
            EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_OPT_LOOKUP_TABLE)->IsWindowEnabled(), bAnimals);
            EXPECT_EQ(d.ItemText(IDC_IMPORT_OPT_LOOKUP_TABLE), bAnimals ? "colours.txt" : "");
            // The table's browse button sits after its name, enabled with it.
            CWnd* pBrowse = d.GetDlgItem(0xE000 + (IDC_IMPORT_OPT_LOOKUP_TABLE & 0x0FFF));
            // A failed ASSERT returns from this lambda only, before the pointer is used and before
            // OK is clicked.
            ASSERT_NE(pBrowse, nullptr);
            EXPECT_EQ(pBrowse->IsWindowEnabled(), bAnimals);
            d.ClickItem(IDC_IMPORT_OPT_TAG_INSERTED);
            d.ClickItem(IDC_IMPORT_OPT_REMOVE_DIACRITICS);
            if (bAnimals) {
                d.ClickItem(IDC_IMPORT_OPT_AUTO_ADD_TITLES);
                // The spaces around both texts are deliberate: the results expected below are
                // "ACA" and "breeds.txt", trimmed.
                TypeInto(d, IDC_IMPORT_OPT_DEFAULT_REGISTRY, " ACA ");
                TypeInto(d, IDC_IMPORT_OPT_LOOKUP_TABLE, " breeds.txt ");
            }
            d.ClickItem(IDOK);
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const CImportSettings& s = dlg.m_settings;
        EXPECT_TRUE(s.m_bTagInserted);
        // Not clicked in either pass, so it shows that checking the inserted tag leaves this one
        // off.
        EXPECT_FALSE(s.m_bTagUpdated);
        EXPECT_TRUE(s.m_bRemoveDiacritics);
        // This option starts on: the single click in the animals pass turns it off, and contacts
        // keep it TRUE.
        EXPECT_EQ(s.m_bAutoAddTitles, !bAnimals);
        EXPECT_EQ(s.m_strDefaultRegistry, bAnimals ? "ACA" : "KC");
        EXPECT_EQ(s.m_strLookupTableFile, bAnimals ? "breeds.txt" : "colours.txt");
    }
}

}  // namespace
