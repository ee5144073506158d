/*
 * Drives the preferences sheet through its modal run and checks what reaches Prefs() and the
 * settings store. RunSheet installs an init hook and the steps a test hands it run inside DoModal,
 * so they have to end by pressing a button that closes the sheet. Values go from Prefs() into the
 * pages and come back on OK, while a CMessageBoxScript records the boxes asked on the way and
 * gives the queued answers. Prefs(), the store, the terms, the region and the hook are shared by
 * the whole program, so the fixture resets them after each test.
 */
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/Preferences.h"

#include "foundation/LocaleSettings.h"
#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"

#include "ui/MyDialog.h"

#include "app/prefs/PrefSheet.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class PreferencesSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The region is fixed before the defaults are taken, so whatever in them follows the
        // region is the same on every machine.
        CRegionalSettings uk;
        uk.m_strLanguage = "ENG";
        uk.m_nCountry = 44;
        SetRegionalSettings(uk);
        Prefs() = DefaultPreferences();
        // Cleared last among the settings, so that a flag found set later was raised by the sheet
        // and not by this preparation.
        SetSettingsChangedFlag(FALSE);
        // The restart message takes the program's name from this term: the test of it expects
        // "Please restart Pedivar ...".
        AddTerm("AppName", "Pedivar");
    }
    void TearDown() override
    {
        SetMyDialogInitHook(nullptr);
        Prefs() = DefaultPreferences();
        // A sheet closed with OK leaves its values in the store, which outlives the test; the
        // section is dropped so the next test doesn't find them.
        CSettingsStore::Get().DeleteKey(CProfile::Get().GetSectionKey(PREFERENCES_SECTION));
        ResetRegionalSettings();
        RemoveAllTerms();
    }
    // Runs the sheet; the steps work it once it is up (each gets the sheet).
    INT_PTR RunSheet(std::function<void(CPrefSettingsSheet&)> steps, void* document = nullptr)
    {
        CPrefSettingsSheet sheet(nullptr, document);
        // The hook is called for other dialogs too, such as one opened from a page while the sheet
        // is up. The type decides: the sheet gets the steps, anything else goes to m_onDialog if a
        // test has set it.
        SetMyDialogInitHook([&](CWnd& w) {
            if (auto* s = dynamic_cast<CPrefSettingsSheet*>(&w))
                steps(*s);
            else if (m_onDialog)
                m_onDialog(w);
        });
        const INT_PTR result = sheet.DoModal();
        // The hook refers to this call's steps by reference, so it must not stay installed after
        // the return.
        SetMyDialogInitHook(nullptr);
        return result;
    }
    static void Type(CWnd* page, int id, LPCTSTR text) { page->SetDlgItemText(id, text); }
    // SetCheck changes the box without notifying its parent, so the BN_CLICKED a user's click
    // would cause is sent by hand. Without it the page's click handler wouldn't run.
    static void Tick(CWnd* page, int id, BOOL on)
    {
        static_cast<CButton*>(page->GetDlgItem(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page->GetDlgItem(id)->m_hWnd));
    }
    // Work for dialogs other than the sheet. Left empty, such a dialog gets no steps and nothing
    // here closes it.
    std::function<void(CWnd&)> m_onDialog;
};

// Values of every page that are not the defaults (and that the pages can show).
CPreferences UnusualValues()
{
    // Starts from the current preferences, so fields not named below keep the defaults SetUp gave
    // them.
    CPreferences p = Prefs();
    p.m_nDefaultLogoIsText = 1;
    p.m_strDefaultLogoText = "{b+}Bramble Stud{b-}";
    p.m_strOutputDateFormat = "mm-dd-yyyy";
    p.m_strDataEntryDateFormat = "yyyy.mm.dd";
    p.m_strExportDateFormat = "dd mmm yyyy";
    p.m_strImportTextDateFormat = "mm/dd/yy";
    p.m_strCurrencySymbol = "EUR";
    p.m_strCurrencyFractionalSymbol = ",";
    p.m_strCurrencyGroupSymbol = ".";
    // Values that a page checks have to pass: 4 lies within the 2 to 5 allowed for group digits,
    // "B0100" has more than the 3 characters an auto-name needs, and 12 generations stay under the
    // 16 that bring up a question. A refused value would keep the sheet open on OK.
    p.m_nCurrencyGroupDigitsCount = 4;
    p.m_strPositiveListCurrencyFormat = "X.YS#blue";
    p.m_strNegativeExportCurrencyFormat = "(X.Y)#red";
    p.m_nAmericanEnglish = 1;
    p.m_nUse24HourClock = 1;
    p.m_nUseSimplifiedAnimalEntSheet = 0;
    p.m_crEntColour = 0x00123456;
    p.m_crEntBgSelected = 0x00654321;
    p.m_nListFontMode = 4;
    p.m_nListFontPtSize = 21;
    p.m_nMeasurementUnits = 2;
    p.m_nAutoDetectRegistry = 0;
    p.m_nDefaultDaysGestation = 70;
    p.m_strDefaultCountry = "Ireland";
    p.m_strNextAutoName = "B0100";
    p.m_nInbreedingGens = 12;
    p.m_nInbreedingOptimization = 2;
    p.m_nPopLimitF = 25;
    p.m_nPopGenedropRounds = 20;
    p.m_nPopUseSymbols = 1;
    p.m_nPopFounderGUField = 376;
    p.m_nPopAugStringGroups = 1;
    return p;
}

TEST_F(PreferencesSheetTest, OKAtOnceChangesNothing)
{
    Prefs() = UnusualValues();
    // A copy, because Prefs() is the very object the sheet writes to.
    const CPreferences before = Prefs();
    CMessageBoxScript script;
    EXPECT_EQ(RunSheet([](CPrefSettingsSheet& s) { s.PressButton(PSBTN_OK); }), IDOK);
    EXPECT_FALSE(GetSettingsChangedFlag());
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_STREQ(Prefs().m_strCurrencySymbol, before.m_strCurrencySymbol);
}

TEST_F(PreferencesSheetTest, EveryPageShowsItsValuesAndGivesThemBack)
{
    Prefs() = UnusualValues();
    const CPreferences before = Prefs();
    CMessageBoxScript script;  // the list font's restart note
    EXPECT_EQ(RunSheet([](CPrefSettingsSheet& s) {
                  // Visiting each page makes it load its controls, so the OK below reads the
                  // values back from every page and not just from the first.
                  for (int i = 0; i < s.GetPageCount(); ++i)
                      EXPECT_TRUE(s.SetActivePage(i)) << i;
                  s.PressButton(PSBTN_OK);
              }),
              IDOK);
    const CPreferences after = Prefs();
    // Only the reproductive values' separators change: the page writes ";" between its lines.
    EXPECT_STREQ(after.m_strPopReproductiveWeightDefaults, "M, 7y, 1.0;M, 10y, 0.5;F, 5y, 1.0;F, 7y, 0.25");
    // The reproductive values were compared on their own above, so their rewritten text is taken
    // over here and any other difference still shows.
    CPreferences expected = before;
    expected.m_strPopReproductiveWeightDefaults = after.m_strPopReproductiveWeightDefaults;
    for (EPrefGroup g : {prefLogoPage, prefDatePage, prefCurrencyPage, prefUserInterfacePage, prefMiscPage,
                         prefInbreedingPage, prefPopulationPage}) {
        CPreferences a, b;
        Prefs() = after;
        // With TRUE the group's fields are copied from Prefs() into the given object. The other
        // fields of a and b stay as constructed, so a difference in the texts belongs to group g.
        ExchangePreferenceGroup(g, a, TRUE);
        Prefs() = expected;
        ExchangePreferenceGroup(g, b, TRUE);
        // The group as a whole: compare its values through the store's text of them.
        Prefs() = a;
        // The section is emptied before each write, so the text holds nothing left from the
        // previous one. The rest of the store is the same in both texts and can't cause a
        // difference.
        CSettingsStore::Get().DeleteKey(CProfile::Get().GetSectionKey(PREFERENCES_SECTION));
        ExchangePreferencesWithStore(FALSE);
        const std::string fromSheet = CSettingsStore::Get().SaveToText();
        Prefs() = b;
        CSettingsStore::Get().DeleteKey(CProfile::Get().GetSectionKey(PREFERENCES_SECTION));
        ExchangePreferencesWithStore(FALSE);
        EXPECT_EQ(fromSheet, CSettingsStore::Get().SaveToText()) << "page group " << g;
    }
}

TEST_F(PreferencesSheetTest, AChangeReachesTheProgramWithItsRestartMessage)
{
    CMessageBoxScript script;
    EXPECT_EQ(RunSheet([](CPrefSettingsSheet& s) {
                  s.SetActivePage(&s.m_ui);
                  Tick(&s.m_ui, IDC_UI_AMERICAN, TRUE);
                  Tick(&s.m_ui, IDC_UI_24_HOUR, TRUE);
                  s.PressButton(PSBTN_OK);
              }),
              IDOK);
    EXPECT_EQ(Prefs().m_nAmericanEnglish, 1);
    EXPECT_EQ(Prefs().m_nUse24HourClock, 1);
    EXPECT_TRUE(GetSettingsChangedFlag());
    // Two options were changed but one box came: the American English setting asks for a restart,
    // the 24-hour clock doesn't.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text,
                 "Please restart Pedivar for changes to the American English setting to take place.");
    EXPECT_EQ(CProfile::Get().GetProfileInt(PREFERENCES_SECTION, "Use24HourClock", 0), 1u);

    // Cancel discards what was typed.
    EXPECT_EQ(RunSheet([](CPrefSettingsSheet& s) {
                  s.SetActivePage(&s.m_ui);
                  // The sheet opens with the clock at 1 from the first run; the tick is taken off,
                  // and after Cancel the preference must still be 1.
                  Tick(&s.m_ui, IDC_UI_24_HOUR, FALSE);
                  s.PressButton(PSBTN_CANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Prefs().m_nUse24HourClock, 1);
}

TEST_F(PreferencesSheetTest, ChecksKeepThePageOpen)
{
    // Each case makes one change that OK must not accept. The answers are queued for the boxes
    // that follow, and message is compared as the beginning of the first box's text, so a case may
    // leave out the rest.
    struct {
        const char* name;
        std::function<void(CPrefSettingsSheet&)> change;
        std::vector<int> answers;
        const char* message;
    } cases[] = {
        {"short auto-name",
         [](CPrefSettingsSheet& s) {
             s.SetActivePage(&s.m_misc);
             Type(&s.m_misc, IDC_MISC_NEXT_AUTO_NAME, "AB");
         },
         {IDOK},
         "Please enter between 3 and 32767 characters."},
        {"many generations refused",
         [](CPrefSettingsSheet& s) {
             s.SetActivePage(&s.m_inbreeding);
             // One above 15, the highest value that passes without a question. IDNO turns it down,
             // which has to leave the sheet open just as a plain error does.
             Type(&s.m_inbreeding, IDC_INB_GENS, "16");
         },
         {IDNO},
         "You have set a high value for the #generations for inbreeding calculations."},
        {"digits out of range",
         [](CPrefSettingsSheet& s) {
             s.SetActivePage(&s.m_currency);
             Type(&s.m_currency, IDC_CUR_GROUP_DIGITS, "6");
         },
         {IDOK},
         "Please enter an integer between 2 and 5."},
        {"reproductive values",
         [](CPrefSettingsSheet& s) {
             s.SetActivePage(&s.m_population);
             // The first line is well formed and the second is not, so the check has to read past
             // the first line to find the error.
             Type(&s.m_population, IDC_POP_REPRODUCTIVE, "M, 7y, 1.0\r\nQ, old, lots");
         },
         {IDOK},
         "Error in reproductive values: "},
    };
    for (const auto& c : cases) {
        CMessageBoxScript script;
        for (int a : c.answers)
            script.Answer(a);
        bool stayed = false;
        EXPECT_EQ(RunSheet([&](CPrefSettingsSheet& s) {
                      c.change(s);
                      s.PressButton(PSBTN_OK);
                      // Looked at between OK and Cancel: if OK had closed the sheet, the window
                      // would be gone or hidden here. The handle is tested first so that
                      // IsWindowVisible isn't asked about a null one.
                      stayed = s.GetSafeHwnd() && ::IsWindowVisible(s.m_hWnd);
                      s.PressButton(PSBTN_CANCEL);
                  }),
                  IDCANCEL)
            << c.name;
        EXPECT_TRUE(stayed) << c.name;
        // Stops the test before the first box is indexed in an empty list.
        ASSERT_FALSE(script.GetAsked().empty()) << c.name;
        EXPECT_EQ(script.GetAsked()[0].text.Find(c.message), 0) << c.name << ": " << (LPCTSTR)script.GetAsked()[0].text;
    }
    // Raised to 15, or lowered, the generations ask nothing.
    for (const char* gens : {"15", "8"}) {
        CMessageBoxScript script;
        EXPECT_EQ(RunSheet([&](CPrefSettingsSheet& s) {
                      s.SetActivePage(&s.m_inbreeding);
                      Type(&s.m_inbreeding, IDC_INB_GENS, gens);
                      s.PressButton(PSBTN_OK);
                  }),
                  IDOK);
        EXPECT_TRUE(script.GetAsked().empty()) << gens;
    }
}

TEST_F(PreferencesSheetTest, RarelyChangedOptionsTakeEffectOnlyAfterTheirOK)
{
    bool cancelled = false;
    // Runs at each opening of the rarely changed options. The first time it types 7 and cancels;
    // the second time it types 7 again, is refused with a similarity of 4, one below the range,
    // and is accepted with 100, its upper end.
    m_onDialog = [&](CWnd& w) {
        auto& dlg = static_cast<CPrefSettingsMiscRarelyChangedDlg&>(w);
        dlg.SetDlgItemText(IDC_RARE_BACKUPS, "7");
        if (!cancelled) {
            cancelled = true;
            dlg.EndDialog(IDCANCEL);
            return;
        }
        dlg.SetDlgItemText(IDC_RARE_SIMILARITY, "4");
        dlg.OnOK();  // refused: the range message, the dialog stays
        dlg.SetDlgItemText(IDC_RARE_SIMILARITY, "100");
        dlg.OnOK();
    };
    CMessageBoxScript script;
    EXPECT_EQ(RunSheet([](CPrefSettingsSheet& s) {
                  // A value passes through three places: the dialog's controls, the page's
                  // m_values after the dialog's OK, and Prefs() after the sheet's OK. The checks
                  // follow the backup count through them: 2 after the cancel, then 7 on the page
                  // while Prefs() still has 2.
                  s.SetActivePage(&s.m_misc);
                  s.m_misc.OnRarelyChanged();
                  EXPECT_EQ(s.m_misc.m_values.m_nBackupCount, 2);  // cancelled: as it was
                  s.m_misc.OnRarelyChanged();
                  EXPECT_EQ(s.m_misc.m_values.m_nBackupCount, 7);
                  EXPECT_EQ(Prefs().m_nBackupCount, 2);  // not before the sheet's OK
                  s.PressButton(PSBTN_OK);
              }),
              IDOK);
    EXPECT_EQ(Prefs().m_nBackupCount, 7);
    EXPECT_EQ(Prefs().m_nSimilarityThreshold, 100);
    // The single box is the refusal of 4; the cancelled opening asked nothing.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "Please enter an integer between 5 and 100.");
}

TEST_F(PreferencesSheetTest, PopulationPageWeightingsAndWithoutADatabase)
{
    // The page is never shown here: the summary is built from m_values alone, without any
    // controls.
    CPrefSettingsExtendedEdnPage page;
    page.m_values = Prefs();
    EXPECT_STREQ(page.BuildWeightingsSummary(),
                 "Weightings for prospective matings prioritised by inbreeding: F=1\r\n\r\nWeightings for prospective "
                 "matings prioritised by influence: DI=1, UI=1\r\n\r\nWeightings for prospective matings prioritised "
                 "by gene diversity metrics (with composite ranking): F=7, GDD=7");
    EXPECT_STREQ(ReproductiveValuesToLines("M, 7y, 1.0; M, 10y, 0.5; F, 5y, 1.0; F, 7y, 0.25"),
                 "M, 7y, 1.0\r\nM, 10y, 0.5\r\nF, 5y, 1.0\r\nF, 7y, 0.25");

    // All inbreeding weights 0: refused with that group's message, the later groups unchecked.
    CPrefSettingsExtProspectiveMatingWeightingsDlg dlg;
    dlg.m_values = Prefs();
    dlg.m_values.m_nPopIWeightF = 0;
    // The influence weights are zeroed as well, so that a check running on after the first refusal
    // would ask a second box and fail the count below.
    dlg.m_values.m_nPopINWeightDI = dlg.m_values.m_nPopINWeightUI = 0;
    // Set directly, as this dialog opens without a sheet. The refused OnOK leaves it open, so
    // EndDialog has to close it or DoModal wouldn't return.
    SetMyDialogInitHook([](CWnd& w) {
        static_cast<CDialog&>(w).OnOK();
        static_cast<CDialog&>(w).EndDialog(IDCANCEL);
    });
    CMessageBoxScript script;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    SetMyDialogInitHook(nullptr);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text,
                 "You need to enter at least one +ve weighting for matings prioritised by inbreeding.");

    // Without a database its controls are off; one column group: the other checks are hidden.
    Prefs().m_nPopAugStringGroups = 0x1A;
    // RunSheet passes a null document unless told otherwise, and that is what turns the controls
    // below off.
    EXPECT_EQ(RunSheet([](CPrefSettingsSheet& s) {
                  s.SetActivePage(&s.m_population);
                  CPrefSettingsExtendedEdnPage& p = s.m_population;
                  EXPECT_FALSE(p.GetDlgItem(IDC_POP_YEAR_MODE)->IsWindowEnabled());
                  EXPECT_FALSE(p.GetDlgItem(IDC_POP_FOUNDER_FIELD)->IsWindowEnabled());
                  EXPECT_FALSE(p.GetDlgItem(IDC_POP_COLUMNS1)->IsWindowEnabled());
                  EXPECT_FALSE(p.GetDlgItem(IDC_POP_COLUMNS2)->IsWindowVisible());
                  CString name;
                  p.GetDlgItemText(IDC_POP_COLUMNS1, name);
                  EXPECT_STREQ(name, "User Text Fields");
                  s.PressButton(PSBTN_OK);
              }),
              IDOK);
    EXPECT_EQ(Prefs().m_nPopAugStringGroups, 0x1A);  // the hidden groups' bits as they were
}

}  // namespace
