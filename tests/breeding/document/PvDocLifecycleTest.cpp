// The breeding database's life: what a new document holds, New and Open with their steps and
// failures, the printer configurations checked on opening, the idle pass (automatic saving and
// the background check) and the settings kept for each database outside its file.
#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocSettings.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {
class PvDocLifecycleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override { m_folder = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    CString Path(LPCTSTR name) const { return m_folder + "/" + name; }
    CString SaveWithAnimals(CPvDoc& doc, LPCTSTR name, int count)
    {
        for (int i = 0; i < count; ++i) {
            CString animal;
            animal.Format("%s %d", name, i);
            AddTestAnimal(doc, animal, i % 2);
        }
        CMessageBoxScript script;
        EXPECT_TRUE(doc.OnSaveDocument(Path(name)));
        return Path(name);
    }
    // A database saved with one animal and changed since: what an automatic save is due for.
    void MakeChangedDatabase(CPvDoc& doc, CPvTestHost& host)
    {
        MakeEmptyDatabase(doc, host);
        SaveWithAnimals(doc, "herd.cav", 1);
        AddTestAnimal(doc, "Changed");
    }
    CString m_folder;
};

TEST_F(PvDocLifecycleTest, ANewDocumentHasNineRegistersAndItsListsAfterTheDatabasesFour)
{
    CPvDoc doc;
    ASSERT_EQ(doc.GetRegCount(), 9);
    EXPECT_EQ(doc.GetReg(breg_animals)->GetConfig()->m_strKindKey, "Animal");
    EXPECT_EQ(doc.GetReg(breg_contacts)->GetConfig()->m_strKindKey, "Contact");
    EXPECT_EQ(doc.GetReg(breg_matings)->GetConfig()->m_strKindKey, "Mating");
    EXPECT_EQ(doc.GetReg(breg_vaccinations)->GetConfig()->m_strKindKey, "JabRec");
    EXPECT_EQ(doc.GetReg(breg_trialmatings)->GetConfig()->m_strKindKey, "TrialMating");
    EXPECT_EQ(doc.GetReg(breg_vetrecs)->GetConfig()->m_strKindKey, "VetRec");
    EXPECT_EQ(doc.GetReg(breg_appts)->GetConfig()->m_strKindKey, "Appt");
    EXPECT_EQ(doc.GetReg(breg_accts)->GetConfig()->m_strKindKey, "Acct");
    EXPECT_EQ(doc.GetReg(breg_showings)->GetConfig()->m_strKindKey, "Showing");
    EXPECT_EQ(doc.GetReg(breg_contacts)->GetTitle(), "Contacts");
    ASSERT_EQ(doc.GetConfigObjectMapMgrCount(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(doc.GetConfigObjectMapMgr(i)->GetDoc(), &doc) << i;
    for (int n = 0; n < PVDOC_LIST_COUNT; ++n) {
        EXPECT_EQ(doc.GetPvList(n), doc.GetConfigObjectMapMgr(4 + n)) << n;
        if (auto* pList = dynamic_cast<CPvDocConfigObjectMapMgr*>(doc.GetPvList(n))) {
            EXPECT_EQ(pList->m_pOwner, &doc) << n;
        }
    }
    EXPECT_EQ(static_cast<CTextFieldMaskMapMgr*>(doc.GetPvList(pvlist_phoneformats))->GetKind(), tfmk_phone);
    EXPECT_EQ(static_cast<CTextFieldMaskMapMgr*>(doc.GetPvList(pvlist_addressformats))->GetKind(), tfmk_address);
    EXPECT_EQ(static_cast<CTextFieldMaskMapMgr*>(doc.GetPvList(pvlist_textpedformats))->GetKind(), tfmk_pedigree);
    EXPECT_EQ(doc.GetTextMaskMgr("AddressFormat"), doc.GetPvList(pvlist_addressformats));
    for (LPCTSTR phone : {"PhoneFormat", "FaxFormat", "MobileFormat"})
        EXPECT_EQ(doc.GetTextMaskMgr(phone), doc.GetPvList(pvlist_phoneformats));
    EXPECT_EQ(doc.GetTextMaskMgr("Surname"), nullptr);
    EXPECT_EQ(doc.GetVersion0ListCount(), 9);
    // A change through a list's dialogs marks the database changed.
    doc.GetPvList(pvlist_jabtypes)->OnChanged(nullptr);
    EXPECT_TRUE(doc.IsModified());
}

// The contacts' values reach the database's format lists through their register, as merge
// fields, printed addresses and the exchange file read them; other registers have none.
TEST_F(PvDocLifecycleTest, ContactFormatFieldsFindTheDatabasesFormatLists)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    CFieldValHost& contacts = GetFieldValHost(doc.GetReg(breg_contacts));
    EXPECT_EQ(contacts.GetFormatField(c_strmulti_addr), c_str_addrmask);
    EXPECT_EQ(contacts.GetFormatField(c_strtel_fax), c_str_faxmask);
    EXPECT_EQ(contacts.GetFormatField(c_str_surname), FIELD_NONE);
    EXPECT_EQ(GetFieldValHost(doc.GetReg(breg_animals)).GetFormatField(c_strmulti_addr), FIELD_NONE);

    const CConfigObjectMapMgr& addresses = *doc.GetPvList(pvlist_addressformats);
    POSITION pos = addresses.m_definitions.GetStartPosition();
    ASSERT_NE(pos, nullptr);
    CString name, definition, found;
    addresses.m_definitions.GetNextAssoc(pos, name, definition);
    ASSERT_TRUE(contacts.LookupTextFieldMask(c_str_addrmask, name, found));
    EXPECT_EQ(found, definition);
    EXPECT_FALSE(contacts.LookupTextFieldMask(c_str_addrmask, name + " (no such format)", found));
    CStringArray all;
    contacts.GetTextFieldMasks(c_str_phonemask, all);
    EXPECT_EQ(all.GetSize(), doc.GetPvList(pvlist_phoneformats)->m_definitions.GetCount());
    contacts.GetTextFieldMasks(FIELD_NONE, all);
    EXPECT_EQ(all.GetSize(), 0);
}

TEST_F(PvDocLifecycleTest, NewMakesAnEmptyDatabaseWithItsDefaultListsAndIndexes)
{
    CPvDoc doc;
    CPvTestHost host;
    doc.SetHost(&host);
    doc.GetPvSettings().m_nLastReg = 5;
    AddTestAnimal(doc, "Before");
    CMessageBoxScript script;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_EQ(doc.GetReg(breg_animals)->GetEntCount(), 0);
    EXPECT_NE(doc.GetReg(breg_animals)->FindIndex(""), nullptr);
    EXPECT_GT(doc.GetPvList(pvlist_addressformats)->m_definitions.GetCount(), 0);
    EXPECT_EQ(doc.GetPvSettings().m_nLastReg, 1);
    EXPECT_EQ(host.m_nInitialUpdates, 1);
    // Cancel on the start question: an empty database and the note about automatic saving.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("PLEASE NOTE:\n\nOnce you have entered a filename"), 0);
}

TEST_F(PvDocLifecycleTest, OpeningReplacesTheDatabaseAndAnImportSourceAsksAndShowsNothing)
{
    CPvDoc source;
    CPvTestHost sourceHost;
    MakeEmptyDatabase(source, sourceHost);
    const CString path = SaveWithAnimals(source, "herd.cav", 3);

    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    AddTestAnimal(doc, "Mine");
    host.m_nInitialUpdates = 0;
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // The auto-save note for an opened database.
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("If you make changes to the database you are opening"), -1);
    }
    EXPECT_EQ(doc.GetReg(breg_animals)->GetEntCount(), 3);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(host.m_nInitialUpdates, 1);
    EXPECT_FALSE(doc.IsModified());

    CPvDoc import;
    CPvTestHost importHost;
    import.SetHost(&importHost);
    import.SetImportSource();
    CMessageBoxScript script;
    ASSERT_TRUE(import.OnOpenDocument(path));
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_EQ(importHost.m_nInitialUpdates, 0);
    EXPECT_TRUE(
        importHost.m_viewUpdates.empty() ||
        std::all_of(importHost.m_viewUpdates.begin(), importHost.m_viewUpdates.end(), [](int h) { return h == 0; }));
    EXPECT_EQ(import.GetReg(breg_animals)->GetEntCount(), 3);
}

// A file that does not read as a database (random bytes, one cut short, an empty one) leaves
// the database that was open as it was: its records, its file, and a save that writes them.
TEST_F(PvDocLifecycleTest, AFailedOpenKeepsTheDatabaseThatWasOpen)
{
    CPvDoc source;
    CPvTestHost sourceHost;
    MakeEmptyDatabase(source, sourceHost);
    const CString path = SaveWithAnimals(source, "herd.cav", 3);
    const std::vector<BYTE> good = ReadFileBytes(path);
    std::vector<BYTE> noise(4000);
    unsigned seed = 90;
    for (BYTE& b : noise)
        b = BYTE((seed = seed * 1103515245u + 12345u) >> 16);
    struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"not a database", {'N', 'o', 't', 'e', 's', '\n'}},
        {"4000 random bytes", noise},
        {"truncated", std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        const CString bad = Path("bad.cav");
        WriteFileBytes(bad, c.bytes);
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        {
            CMessageBoxScript script;
            ASSERT_TRUE(doc.OnOpenDocument(path)) << c.what;
        }
        {
            CMessageBoxScript script;
            EXPECT_FALSE(doc.OnOpenDocument(bad)) << c.what;
            EXPECT_EQ(script.GetAsked().size(), 1u) << c.what;  // the file's own message, once
        }
        EXPECT_EQ(doc.GetPathName(), path) << c.what;
        EXPECT_EQ(doc.GetReg(breg_animals)->GetEntCount(), 3) << c.what;
        EXPECT_FALSE(doc.IsModified()) << c.what;
        // Save writes the same database to its own file, asking nothing.
        CMessageBoxScript script;
        EXPECT_TRUE(doc.DoFileSave()) << c.what;
        EXPECT_EQ(host.m_nSaveAs, 0) << c.what;
        EXPECT_EQ(ReadFileBytes(path), good) << c.what;
    }
}

// A checker that finds every configuration named "Office *" unusable on this computer.
BOOL OfficeIsMissing(const CString& name, CString& definition)
{
    if (name.Find("Office") != 0)
        return FALSE;
    definition = "reset";
    return TRUE;
}

TEST_F(PvDocLifecycleTest, PrinterConfigurationsAreCheckedOrRemovedWhenADatabaseIsOpened)
{
    CPvDoc source;
    CPvTestHost sourceHost;
    MakeEmptyDatabase(source, sourceHost);
    CRegDocConfigObjectMapMgr* pPrinters = source.GetPrinterConfigMapMgr();
    int id = 0;
    for (auto [name, definition] :
         {std::pair{"Office A4", "laser"}, std::pair{"Office Labels", "labels"}, std::pair{"Home", "inkjet"}}) {
        pPrinters->m_definitions.SetAt(name, definition);
        pPrinters->m_ids.SetAt(name, ++id);
    }
    const CString path = SaveWithAnimals(source, "herd.cav", 1);
    const std::vector<BYTE> onDisk = ReadFileBytes(path);

    struct {
        CRegDoc::PrinterConfigChecker checker;
        BOOL bReset;
        int remaining;  // the four fixed configurations are always there besides these
        bool message;
    } cases[] = {
        {nullptr, FALSE, 3 + 4, false}, {&OfficeIsMissing, FALSE, 3 + 4, true}, {&OfficeIsMissing, TRUE, 4, false}};
    for (const auto& c : cases) {
        CRegDoc::PrinterConfigCheck() = c.checker;
        CRegDoc::ResetPrintersOption() = c.bReset;
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        CRegDocConfigObjectMapMgr* pList = doc.GetPrinterConfigMapMgr();
        EXPECT_EQ(pList->m_definitions.GetCount(), c.remaining);
        CString definition;
        if (c.checker && !c.bReset) {
            EXPECT_TRUE(pList->m_definitions.Lookup("Office A4", definition) && definition == "reset");
            EXPECT_TRUE(pList->m_definitions.Lookup("Home", definition) && definition == "inkjet");
        }
        const bool shown =
            !script.GetAsked().empty() &&
            script.GetAsked()[0].text.Find("printer/paper configuration(s) were found to be invalid") != -1;
        EXPECT_EQ(shown, c.message);
        if (shown) {
            EXPECT_NE(script.GetAsked()[0].text.Find("\n- Office"), -1);
        }
        EXPECT_EQ(ReadFileBytes(path), onDisk);
    }
    CRegDoc::PrinterConfigCheck() = nullptr;
    CRegDoc::ResetPrintersOption() = FALSE;
}

TEST_F(PvDocLifecycleTest, TheIdlePassSavesAutomaticallyOnlyStrictlyAfterTheDueTime)
{
    CTestClock clock;
    CPrefScope minutes("AutoSaveMinutes", 5);
    CPvDoc doc;
    CPvTestHost host;
    MakeChangedDatabase(doc, host);

    CMessageBoxScript script;
    doc.OnIdle(0);  // arms the timer
    EXPECT_EQ(host.m_nAutoSaves, 0);
    clock.Advance(300);
    doc.OnIdle(0);  // exactly due: not yet
    EXPECT_EQ(host.m_nAutoSaves, 0);
    clock.Advance(1);
    doc.OnIdle(0);
    EXPECT_EQ(host.m_nAutoSaves, 1);
    EXPECT_TRUE(doc.m_bAutoSaved);
    // The file holds the change, and the user still decides about saving on closing.
    EXPECT_TRUE(doc.IsModified());
    CPvDoc back;
    CPvTestHost backHost;
    back.SetHost(&backHost);
    ASSERT_TRUE(back.OnOpenDocument(Path("herd.cav")));
    EXPECT_EQ(back.GetReg(breg_animals)->GetEntCount(), 2);

    // With automatic saving off nothing is ever saved.
    CPrefScope off("AutoSaveMinutes", 0);
    clock.Advance(100000);
    doc.OnIdle(0);
    doc.OnIdle(0);
    EXPECT_EQ(host.m_nAutoSaves, 1);
}

// Unsaved changes waiting for their automatic save are no idle work: the passes end, and the
// loop sleeps until the next event or the main window's one-second wake instead of spinning.
TEST_F(PvDocLifecycleTest, UnsavedChangesLeaveTheIdlePassesNothingToDo)
{
    CTestClock clock;
    CPrefScope minutes("AutoSaveMinutes", 5);
    CPvDoc doc;
    CPvTestHost host;
    MakeChangedDatabase(doc, host);
    CMessageBoxScript script;
    for (int round = 0; round < 2; ++round) {
        int passes = 0;
        for (LONG count = 0; doc.OnIdle(count) && passes < 1000; ++count)
            ++passes;
        EXPECT_LT(passes, 1000) << round;
        EXPECT_TRUE(doc.IsModified());
        clock.Advance(301);  // the save falls due between the rounds
    }
    EXPECT_EQ(host.m_nAutoSaves, 1);
}

TEST_F(PvDocLifecycleTest, TheBackgroundCheckRunsOnceOverTheRegistersAfterALoadUnlessHeldOff)
{
    CTestClock clock;
    CPrefScope minutes("AutoSaveMinutes", 0);
    CPvDoc source;
    CPvTestHost sourceHost;
    MakeEmptyDatabase(source, sourceHost);
    const CString path = SaveWithAnimals(source, "herd.cav", 5);

    for (int mode = 0; mode < 3; ++mode) {
        CPvDoc doc;
        CPvTestHost host;
        doc.SetHost(&host);
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        ASSERT_EQ(doc.GetIdleCheckReg(), -1);
        CPvDoc::s_bDisableCheck = mode == 1;
        std::unique_ptr<CRegDocUpdateLock> lock(mode == 2 ? new CRegDocUpdateLock(&doc) : nullptr);
        int passes = 0;
        while (doc.OnIdle(0) && passes < 1000)
            ++passes;
        if (mode == 0) {
            EXPECT_GT(passes, 8);
            EXPECT_LT(passes, 1000);
            EXPECT_EQ(doc.GetIdleCheckReg(), 9);
        } else {
            EXPECT_EQ(passes, 0);
            EXPECT_EQ(doc.GetIdleCheckReg(), -1);
        }
        CPvDoc::s_bDisableCheck = FALSE;
    }
    // Two passes of the registers' own idle work within one second: the second does nothing.
    CPvDoc doc;
    EXPECT_FALSE(doc.DoIdleWork(1) && doc.DoIdleWork(1));
}

TEST_F(PvDocLifecycleTest, SettingsAreKeptPerFileNameAndNothingOfTheDatabaseBeforeLeaksIn)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    const CString first = SaveWithAnimals(doc, "first.cav", 1);
    CPvDocSettings& settings = doc.GetPvSettings();
    settings.m_nLastReg = 4;
    settings.m_strTextPedMask = "Four generations";
    settings.m_recentEmailAddresses.Add("one item");
    settings.SetDateLastBackup(CDateYMD(2024, 3, 7));
    doc.SaveDocSettings();

    CPvDoc other;
    CPvTestHost otherHost;
    MakeEmptyDatabase(other, otherHost);
    const CString second = SaveWithAnimals(other, "second.cav", 1);

    CMessageBoxScript script;
    // A database opened for the first time: the defaults, whatever was loaded before.
    ASSERT_TRUE(doc.OnOpenDocument(second));
    EXPECT_EQ(settings.m_nLastReg, 1);
    EXPECT_EQ(settings.m_strTextPedMask, "");
    EXPECT_EQ(settings.m_recentEmailAddresses.GetCount(), 0);
    EXPECT_TRUE(settings.GetDateLastBackup().IsEmpty());
    // Back to the first: its values, also from a copy of the same name in another folder.
    ASSERT_TRUE(doc.OnOpenDocument(first));
    EXPECT_EQ(settings.m_nLastReg, 4);
    EXPECT_EQ(settings.m_strTextPedMask, "Four generations");
    EXPECT_EQ(settings.m_recentEmailAddresses.GetCount(), 1);
    EXPECT_EQ(settings.GetDateLastBackup(), CDateYMD(2024, 3, 7));
    const CString elsewhere = TempFolder("elsewhere") + "/FIRST.cav";
    WriteFileBytes(elsewhere, ReadFileBytes(first));
    ASSERT_TRUE(other.OnOpenDocument(elsewhere));
    EXPECT_EQ(other.GetPvSettings().m_nLastReg, 4);
    EXPECT_EQ(PackBackupDate(CDateYMD(2024, 3, 7)), 20240307u);
    EXPECT_TRUE(UnpackBackupDate(0).IsEmpty());
}
}  // namespace
