#include "foundation/MsgBox.h"
#include "foundation/ProfileExchange.h"

#include <gtest/gtest.h>

TEST(ProfileExchange, NamedValuesRoundTrip)
{
    std::map<CString, int> extents{{"Col,1", 120}, {"", -5}, {"Name", 0}};
    EXPECT_TRUE(ExchangeProfileNamedInts(FALSE, "MatrixWindows", "Extents", extents));
    std::map<CString, int> back{{"Other", 7}, {"Name", 99}};
    EXPECT_TRUE(ExchangeProfileNamedInts(TRUE, "MatrixWindows", "Extents", back));
    EXPECT_EQ(back.size(), 4u);  // entries not stored stay
    EXPECT_EQ(back["Col,1"], 120);
    EXPECT_EQ(back[""], -5);
    EXPECT_EQ(back["Name"], 0);
    EXPECT_EQ(back["Other"], 7);

    std::map<CString, CString> strings{{"Sort", "a2,1,1,xy"}, {"Title", ""}};
    EXPECT_TRUE(ExchangeProfileNamedStrings(FALSE, "ListWindows", "Strings", strings));
    std::map<CString, CString> sback;
    EXPECT_TRUE(ExchangeProfileNamedStrings(TRUE, "ListWindows", "Strings", sback));
    EXPECT_EQ(sback, strings);

    // Missing, malformed or odd-sized values change nothing.
    for (const char* bad : {"a1,1,x", "a2,1,1,xy", "junk"}) {
        CProfile::Get().WriteProfileString("MatrixWindows", "Extents", bad);
        std::map<CString, int> kept{{"k", 1}};
        EXPECT_FALSE(ExchangeProfileNamedInts(TRUE, "MatrixWindows", "Extents", kept)) << bad;
        EXPECT_EQ(kept.size(), 1u);
    }
    std::map<CString, int> none;
    EXPECT_FALSE(ExchangeProfileNamedInts(TRUE, "MatrixWindows", "Missing", none));
}

TEST(ProfileExchange, ChangedFlagAndSaving)
{
    CProfile::Get().WriteProfileString("Prefs", nullptr, nullptr);  // nothing stored yet
    int value = 0;
    ExchangeProfileInt("Prefs", "MaxCacheSize", 4, value, TRUE);
    EXPECT_EQ(value, 4);
    SetSettingsChangedFlag(FALSE);
    value = 12;
    ExchangeProfileInt("Prefs", "MaxCacheSize", 4, value, FALSE);
    EXPECT_TRUE(GetSettingsChangedFlag());
    SetSettingsChangedFlag(FALSE);
    ExchangeProfileInt("Prefs", "MaxCacheSize", 4, value, FALSE);  // same value: no change
    EXPECT_FALSE(GetSettingsChangedFlag());

    CStringArray allowed;
    allowed.Add("dd/mm/yyyy");
    CString format = "yyyy";
    ExchangeProfileString("Prefs", "Fmt", nullptr, format, FALSE);
    ExchangeProfileStringInList("Prefs", "Fmt", "dd/mm/yyyy", format, TRUE, allowed);
    EXPECT_STREQ(format, "dd/mm/yyyy");

    COLORREF colour = 0;
    ExchangeProfileColour("Prefs", "Back", 0xFF000000, colour, TRUE);
    EXPECT_EQ(colour, 0xFF000000u);
    colour = 0x123456;
    ExchangeProfileColour("Prefs", "Back", 0xFF000000, colour, FALSE);
    colour = 0;
    ExchangeProfileColour("Prefs", "Back", 0xFF000000, colour, TRUE);
    EXPECT_EQ(colour, 0x123456u);

    int saves = 0;
    const UINT exchanger = RegisterSettingsExchanger([&](BOOL bLoad) {
        if (!bLoad)
            ++saves;
        return FALSE;
    });
    struct Unregister {
        UINT id;
        ~Unregister() { UnregisterSettingsExchanger(id); }
    } unregister{exchanger};
    SetSettingsChangedFlag(TRUE);
    {
        CMessageBoxScript script{IDCANCEL, IDNO};
        EXPECT_FALSE(SaveSettingsIfChanged(TRUE));  // Cancel: nothing saved, flag kept
        EXPECT_TRUE(GetSettingsChangedFlag());
        EXPECT_TRUE(SaveSettingsIfChanged(TRUE));  // No: nothing saved
        EXPECT_FALSE(GetSettingsChangedFlag());
        EXPECT_STREQ(script.GetAsked()[0].text,
                     "Settings have been changed.\n\nDo you want to save the new settings permanently?");
    }
    EXPECT_EQ(saves, 0);
    SetSettingsChangedFlag(TRUE);
    EXPECT_TRUE(SaveSettingsIfChanged(FALSE));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(GetSettingsChangedFlag());
}

TEST(ProfileExchange, RegistryKeys)
{
    CRegKeyHolder key;
    ASSERT_TRUE(OpenAppRegistryKey(key, "Recent\\Files"));
    BOOL ok = TRUE;
    int mode = 5;
    RegExchangeIntInRange(ok, TRUE, key, "Mode", mode, 0, 3, 1);
    CString name = "herd.pvd";
    RegExchangeString(ok, TRUE, key, "Item0", name, "");
    EXPECT_TRUE(ok);
    mode = 0;
    RegExchangeIntInRange(ok, FALSE, key, "Mode", mode, 0, 3, 1);
    EXPECT_EQ(mode, 1);  // stored 5 lies outside 0 to 3
    DWORD count = 9;
    RegExchangeDword(ok, FALSE, key, "Count", count, 2);
    EXPECT_EQ(count, 2u);
    name.Empty();
    RegExchangeString(ok, FALSE, key, "Item0", name, "");
    EXPECT_STREQ(name, "herd.pvd");
    key.WriteString("Empty", "");
    CString text = "kept";
    EXPECT_FALSE(key.ReadString("Empty", text));  // an empty text counts as missing
    EXPECT_STREQ(text, "kept");
    CRegKeyHolder missing;
    EXPECT_FALSE(OpenAppRegistryKey(missing, "NoSuchKey", FALSE));
}
