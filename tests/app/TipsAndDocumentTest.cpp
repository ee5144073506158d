#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/ResourceBytes.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/AppDialogs.h"
#include "resources/app/ids/MainFrame.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/ProfileExchange.h"

#include "registers/Reg.h"

#include "ui/MyDialog.h"
#include "ui/MyDocument.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/PvDocProgram.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "app/frame/SplashWnd.h"
#include "app/frame/Tips.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/ShellServices.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// ==== Tip of the Day ===========================================================================

TEST(TipOfTheDayTest, StepsRoundTheTipsAndKeepsThePlace)
{
    const int n = GetTipCount();
    ASSERT_EQ(n, GetBuiltInTipCount());
    ASSERT_EQ(n, 48);
    struct {
        int stored;
        int step;
        int shown;
    } cases[] = {{47, +1, 0}, {0, -1, 47}, {99, +1, 0}, {-1, +1, 0}, {-5, +1, 0}, {3, +1, 4}};
    for (const auto& c : cases) {
        TipSettings().m_nTipNext = c.stored;
        CTipOfTheDayDlg dlg;  // shows the next tip
        dlg.ShowTip(c.step - 1);
        EXPECT_EQ(dlg.m_nIndex, c.shown) << c.stored;
        EXPECT_EQ(TipSettings().m_nTipNext, c.shown);
        CString counter;
        counter.Format("%d/48", c.shown + 1);
        EXPECT_STREQ(dlg.m_strCounter, counter);
    }
    // A user who has seen no tip yet starts with the first, "Tip Of The Day".
    TipSettings() = CTipSettings();
    {
        CTipOfTheDayDlg first;
        EXPECT_STREQ(first.m_strCounter, "1/48");
        EXPECT_STREQ(first.m_strTitle, "Tip Of The Day");
    }
    TipSettings().m_nTipNext = 0;
    CTipOfTheDayDlg dlg;
    EXPECT_STREQ(dlg.m_strTitle, "Help Pages");
    // Lines of a paragraph run on; the paragraphs stay apart.
    EXPECT_EQ(dlg.m_strBody.Find('\n'), dlg.m_strBody.Find("\n\n"));
    EXPECT_NE(dlg.m_strBody.Find("~"), 0);
}

// Its buttons read as words.
TEST(TipOfTheDayTest, TheButtonsReadAsWords)
{
    CString previous, next;
    MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        w.GetDlgItemText(IDC_TIP_PREVIOUS, previous);
        w.GetDlgItemText(IDC_TIP_NEXT, next);
        static_cast<CDialog&>(w).EndDialog(IDCANCEL);
    });
    CTipOfTheDayDlg dlg;
    dlg.DoModal();
    SetMyDialogInitHook(before);
    EXPECT_STREQ(previous, "&Previous Tip");
    EXPECT_STREQ(next, "&Next Tip");
}

// "Show tips on startup" starts as stored and is stored again after Close only, not when the
// window is closed from its title bar; the tip shown is kept either way.
TEST(TipOfTheDayTest, ShowAtStartupIsSavedAfterCloseOnly)
{
    for (const int nEnd : {IDOK, IDCANCEL}) {
        TipSettings() = CTipSettings();
        CScripted<CTipOfTheDayDlg> dlg;  // shows the first tip
        BOOL bShownChecked = FALSE;
        dlg.script = [&](CScripted<CTipOfTheDayDlg>& d) {
            bShownChecked = d.IsDlgButtonChecked(IDC_TIP_SHOW_AT_STARTUP);
            d.ClickItem(IDC_TIP_SHOW_AT_STARTUP);
            d.ClickItem(IDC_TIP_NEXT);
            if (nEnd == IDOK)
                d.ClickItem(IDOK);
            else
                AfxSimulateClose(d.GetSafeHwnd());
        };
        EXPECT_EQ(dlg.DoModal(), nEnd);
        EXPECT_TRUE(bShownChecked) << nEnd;
        EXPECT_EQ(TipSettings().m_nShowAtStartup, nEnd == IDOK ? 0 : 1) << nEnd;
        EXPECT_EQ(TipSettings().m_nTipNext, 1) << nEnd;
    }
    TipSettings() = CTipSettings();
}

// The tips speak only of what the program has: no tutorials and no user guide come with it.
TEST(TipOfTheDayTest, TipsNameNothingTheProgramLacks)
{
    for (int i = 0; i < GetBuiltInTipCount(); ++i) {
        const CBuiltInTip& tip = GetBuiltInTip(i);
        for (const char* missing : {"Tutorial", "User Guide", "user guide"}) {
            EXPECT_EQ(CString(tip.title).Find(missing), -1) << tip.title;
            EXPECT_EQ(CString(tip.body).Find(missing), -1) << tip.title;
        }
    }
}

TEST(TipOfTheDayTest, DamagedTipDataSaysSo)
{
    size_t goodSize = 0;
    GetTipCount();  // the built-in data is registered
    const BYTE* good = AfxFindResourceBytes(AFX_RESOURCE_RCDATA, 50, &goodSize);
    ASSERT_NE(good, nullptr);
    // A count far beyond what the data holds, and a record whose texts lie outside it.
    static const BYTE tooMany[] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
    static const BYTE outside[] = {1, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    static const BYTE directory[] = {1, 0, 8, 0, 52, 0};
    for (auto [data, size] : {std::pair{tooMany, sizeof(tooMany)}, std::pair{outside, sizeof(outside)}}) {
        AfxRegisterResourceBytes(AFX_RESOURCE_RCDATA, 52, data, size);
        AfxRegisterResourceBytes(AFX_RESOURCE_RCDATA, 50, directory, sizeof(directory));
        CTipOfTheDayDlg dlg;
        EXPECT_STREQ(dlg.m_strBody, "Sorry, tip data is not available");
        EXPECT_TRUE(dlg.m_strTitle.IsEmpty());
        dlg.ShowTip(+1);
        dlg.ShowTip(-1);
        EXPECT_STREQ(dlg.m_strBody, "Sorry, tip data is not available");
    }
    AfxRegisterResourceBytes(AFX_RESOURCE_RCDATA, 50, good, goodSize);
    EXPECT_EQ(GetTipCount(), 48);
}

TEST(SplashTest, ShownOnceARun)
{
    ResetSplash();
    ShowSplash("Pedivar");
    EXPECT_TRUE(IsSplashShown());
    HideSplash();
    EXPECT_FALSE(IsSplashShown());
    ShowSplash("Pedivar");  // not again in this run
    EXPECT_FALSE(IsSplashShown());
    ResetSplash();
    SetSplashEnabled(FALSE);
    ShowSplash("Pedivar");
    EXPECT_FALSE(IsSplashShown());
    ResetSplash();
}

// ==== The question before a changed document closes ==============================================

class CCountingDoc : public CMyDocument {
public:
    BOOL DoFileSave() override
    {
        ++saves;
        if (saveWorks)
            SetModifiedFlag(FALSE);
        return saveWorks;
    }
    BOOL SaveWithoutPrompt() override { return withoutPrompt; }
    int saves = 0;
    BOOL saveWorks = TRUE;
    BOOL withoutPrompt = FALSE;
};

TEST(SaveQuestionTest, AsksAgainAfterNoWithExtensiveChanges)
{
    struct {
        BOOL modified, extensive, withoutPrompt, saveWorks;
        std::vector<int> answers;
        BOOL result;
        int questions, saves;
    } cases[] = {
        {FALSE, TRUE, FALSE, TRUE, {}, TRUE, 0, 0},                // unmodified: nothing asked
        {TRUE, FALSE, FALSE, TRUE, {IDNO}, TRUE, 1, 0},            // No: closes unsaved
        {TRUE, TRUE, FALSE, TRUE, {IDNO, IDNO}, TRUE, 2, 0},       // asked twice, No again
        {TRUE, TRUE, FALSE, TRUE, {IDNO, IDYES}, TRUE, 2, 1},      // the second answer saves
        {TRUE, TRUE, FALSE, TRUE, {IDNO, IDCANCEL}, FALSE, 2, 0},  // or keeps it open
        {TRUE, FALSE, FALSE, TRUE, {IDCANCEL}, FALSE, 1, 0},       // Cancel keeps it open
        {TRUE, FALSE, TRUE, TRUE, {}, TRUE, 0, 1},                 // saves without asking
        {TRUE, FALSE, TRUE, FALSE, {}, FALSE, 0, 1},               // a failed save keeps it open
        {TRUE, FALSE, FALSE, FALSE, {IDYES}, FALSE, 1, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        CCountingDoc doc;
        doc.SetTitle("Bramble Stud");
        doc.SetModifiedFlag(c.modified);
        doc.SetExtensiveChanges(c.extensive);
        doc.withoutPrompt = c.withoutPrompt;
        doc.saveWorks = c.saveWorks;
        CMessageBoxScript script;
        for (int a : c.answers)
            script.Answer(a);
        EXPECT_EQ(doc.SaveModified(), c.result) << i;
        EXPECT_EQ(int(script.GetAsked().size()), c.questions) << i;
        EXPECT_EQ(doc.saves, c.saves) << i;
        if (c.questions >= 1) {
            EXPECT_STREQ(script.GetAsked()[0].text, "Save changes to Bramble Stud?");
        }
        if (c.questions == 2) {
            EXPECT_EQ(script.GetAsked()[1].text.Find("You appear to have made extensive changes."), 0);
        }
    }
    CCountingDoc doc;
    doc.SetExtensiveChanges(TRUE);
    doc.SetModifiedFlag(FALSE);  // clearing the modified flag clears it too
    EXPECT_FALSE(doc.HasExtensiveChanges());
}

// A failed save leaves the old file as it was and no temporary file beside it; a good one
// replaces the file whole.
class CWritingDoc : public CMyDocument {
public:
    void Serialize(CArchive& ar) override
    {
        ar.Write("new contents", 12);
        if (fail)
            AfxThrowFileException(CFileException::diskFull);
    }
    BOOL fail = FALSE;
};

TEST(SaveQuestionTest, SavingGoesThroughANewFileRenamedOverTheOld)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(getenv("TMPDIR")) / "SaveThroughNewFile";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "Bramble.vdb";
    auto read = [&] {
        std::ifstream in(target, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(target, std::ios::binary) << "old contents, longer than the new";

    CWritingDoc doc;
    doc.fail = TRUE;
    doc.SetModifiedFlag(TRUE);
    CMessageBoxScript script;
    EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("Failed to save document"), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(read(), "old contents, longer than the new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    doc.fail = FALSE;
    EXPECT_TRUE(doc.OnSaveDocument(target.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(read(), "new contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

// ==== Opening a database ===========================================================================

class COldVersionServices : public CShellServices {
public:
    CString GetOldProgramVersion(CDocument*) override { return "5.10"; }
};

TEST_F(StartupTest, OpeningWarnsAboutReadOnlyFilesAndOffersACopyOfAnOldOne)
{
    NoTip();
    CMessageBoxScript startScript;
    ASSERT_TRUE(Start());
    const CString folder = JoinPath(getenv("TMPDIR"), "open");
    CreateFolder(folder);
    const CString path = JoinPath(folder, "herd.vdb");
    MakeDatabaseFile(path);
    if (geteuid() != 0) {
        SetFileReadOnly(path, TRUE);
        CMessageBoxScript script;
        ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
        // Said once (by the database's open), beside the note about automatic saving.
        int readOnly = 0;
        for (const auto& asked : script.GetAsked())
            readOnly += asked.text.Find("is a read only file") != -1 ? 1 : 0;
        EXPECT_EQ(readOnly, 1);
        SetFileReadOnly(path, FALSE);
    }

    // A file of an older version: the copy may not be the file itself; then it is made.
    COldVersionServices old;
    CShellServices* previous = SetShellServices(&old);
    const CString copy = JoinPath(folder, "herd-5.vdb");
    int prompts = 0;
    AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() != CDialogDriver::FileSave)
            return;
        d.SetFileName(++prompts == 1 ? path : copy);
        d.Click(IDOK);
    });
    CMessageBoxScript script;
    script.Answer(IDOK);   // the note about automatic saving
    script.Answer(IDYES);  // keep a copy
    script.Answer(IDOK);   // the same name: another one is asked for
    EXPECT_NE(m_app->OpenDocumentFile(path), nullptr);
    AfxSetDialogDriverHook(nullptr);
    SetShellServices(previous);
    EXPECT_EQ(prompts, 2);
    const int offer = FindAsked(script, "(5.10)");
    ASSERT_NE(offer, -1);
    EXPECT_NE(script.GetAsked()[size_t(offer)].text.Find("(6.20d)"), -1);
    EXPECT_EQ(FindAsked(script, "Source and destination file paths are the same."), offer + 1);
    EXPECT_TRUE(FileExists(copy));
}

TEST_F(StartupTest, TheDeleteKeyDeletesRecordsOnlyInTheMainWindow)
{
    NoTip();
    CMessageBoxScript startScript;
    ASSERT_TRUE(Start());
    CWnd* main = m_app->m_pMainWnd;
    CWnd list, find;
    ASSERT_TRUE(list.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), main, 4001));
    ASSERT_TRUE(find.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 20), main, IDC_MAIN_FIND_BOX));
    MSG del{};
    del.message = WM_KEYDOWN;
    del.wParam = VK_DELETE;
    main->SetActiveWindow();
    struct {
        CWnd* focus;
        BOOL taken;
    } cases[] = {{&list, TRUE}, {&find, FALSE}};
    for (const auto& c : cases) {
        c.focus->SetFocus();
        ASSERT_EQ(::GetFocus(), c.focus->m_hWnd);
        del.hwnd = c.focus->m_hWnd;
        EXPECT_EQ(m_app->PreTranslateMessage(&del), c.taken) << c.focus->GetDlgCtrlID();
    }
}

TEST_F(StartupTest, TheDatabaseMenusReachTheBreedingDatabase)
{
    NoTip();
    CMessageBoxScript startScript;
    ASSERT_TRUE(Start());
    CWnd* main = m_app->m_pMainWnd;
    // The configuration data's submenus take the places marked for them.
    CMenu* bar = CMenu::FromHandle(::GetMenu(main->m_hWnd));
    std::function<BOOL(CMenu*, UINT)> holds = [&](CMenu* m, UINT id) {
        for (int i = 0; i < m->GetMenuItemCount(); ++i)
            if (m->GetSubMenu(i) ? holds(m->GetSubMenu(i), id) : m->GetMenuItemID(i) == id)
                return TRUE;
        return FALSE;
    };
    EXPECT_FALSE(holds(bar, ID_CONFIG_DATA_IMPORT_PLACE));
    EXPECT_FALSE(holds(bar, ID_CONFIG_DATA_RESET_PLACE));
    EXPECT_TRUE(holds(bar, 33004));  // import all configuration data
    EXPECT_TRUE(holds(bar, 33055));  // reset all configuration data
    // Configure Breeds and Titles open the lookup databases' windows.
    for (auto [cmd, dialog] : {std::pair{ID_PVDOC_CONFIGURE_BREEDS, IDD_LOOKUP_ENTS_BREEDS},
                               std::pair{ID_PVDOC_CONFIGURE_TITLES, IDD_LOOKUP_ENTS_TITLES}}) {
        UINT opened = 0;
        SetMyDialogInitHook([&opened](CWnd& w) {
            auto* pDlg = dynamic_cast<CDialog*>(&w);
            if (pDlg && IS_INTRESOURCE(pDlg->m_lpszTemplateName))
                opened = static_cast<UINT>(reinterpret_cast<UINT_PTR>(pDlg->m_lpszTemplateName));
            if (pDlg)
                pDlg->EndDialog(IDCANCEL);
        });
        CMessageBoxScript script;
        main->SendMessage(WM_COMMAND, cmd);
        SetMyDialogInitHook(nullptr);
        EXPECT_EQ(opened, UINT(dialog)) << cmd;
    }
    // A reset entry of the configuration data reaches the database, which asks first.
    CMessageBoxScript script;
    script.Answer(IDNO);
    main->SendMessage(WM_COMMAND, GetConfigResetCmdId(pvmm_regbodies));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("You are about to reset the following configuration data:"), 0);
}

TEST_F(StartupTest, TheProgramsIdleTimeSavesTheDatabaseAutomatically)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "autosave.vdb");
    MakeDatabaseFile(path);
    Store("Preferences", "AutoSaveMinutes", DWORD(5));
    CTestClock clock;
    CMessageBoxScript script;
    ASSERT_TRUE(Start({path, "-disablecheck"}));
    auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    AddTestAnimal(doc->GetPvDoc(), "Changed");
    m_app->OnIdle(0);  // arms the timer
    clock.Advance(301);
    m_app->OnIdle(0);
    // The file holds the change; the database still counts as changed for the user.
    EXPECT_TRUE(doc->IsModified());
    CPvDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.GetReg(breg_animals)->GetEntCount(), 1);
}

TEST_F(StartupTest, ADatabaseThatCarriesItsTermsIsMarkedChangedOnEveryChoiceToKeepThem)
{
    NoTip();
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    auto* doc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    struct {
        BOOL bBefore, bChosen;
        bool changed;
    } cases[] = {{FALSE, FALSE, false}, {FALSE, TRUE, true}, {TRUE, TRUE, true}, {TRUE, FALSE, true}};
    for (const auto& c : cases) {
        doc->GetPvDoc().m_bDatabaseTerms = c.bBefore;
        doc->SetModifiedFlag(FALSE);
        ShellServices().SetSaveTermsWithDatabase(c.bChosen);
        EXPECT_EQ(bool(doc->IsModified()), c.changed) << c.bBefore << c.bChosen;
        EXPECT_EQ(ShellServices().GetSaveTermsWithDatabase(), c.bChosen);
    }
}

// The program whose first-use offers a test makes again.
class CFirstUseApp : public CPvApp {
public:
    using CPvApp::MakeFirstUseOffers;
};

TEST_F(StartupTest, ATutorialOpenedByANewDatabaseIsNotOfferedAgainAndTheOtherWayRound)
{
    NoTip();
    CMessageBoxScript startScript;
    ASSERT_TRUE(Start<CFirstUseApp>());
    auto& app = static_cast<CFirstUseApp&>(*m_app);
    HelpFiles().m_tutorials.SetSize(1);
    // The new database's set-up opened one: the program's offer is not made.
    PvDocProgramValues().m_bTutorialOpened = TRUE;
    {
        CMessageBoxScript script;
        app.MakeFirstUseOffers();
        EXPECT_TRUE(script.GetAsked().empty());
    }
    // The program's offer taken: the database's set-up does not offer one either.
    PvDocProgramValues().m_bTutorialOpened = FALSE;
    AppGlobals().m_bTutorialOffered = FALSE;
    {
        CMessageBoxScript script;
        script.Answer(IDYES);
        app.MakeFirstUseOffers();
        EXPECT_EQ(script.GetAsked().size(), 1u);
    }
    EXPECT_TRUE(PvDocProgramValues().m_bTutorialOpened);
    HelpFiles().m_tutorials.RemoveAll();
}

// Record views that note the initial update's steps.
class CNotedViews : public CPvDocViews {
public:
    BOOL HasRecordKindViews() override { return TRUE; }
    void SelectView(int nView) override { m_selected.push_back(nView); }
    std::vector<int> m_selected;
};

TEST_F(StartupTest, TheInitialUpdateRunsOnceTheProgramsLoopRuns)
{
    NoTip();
    CNotedViews views;
    CPvDocument::SetRecordViews(&views);
    struct CUnset {
        ~CUnset() { CPvDocument::SetRecordViews(nullptr); }
    } unset;
    CMessageBoxScript script;
    ASSERT_TRUE(Start());
    // Posted by the new database: nothing yet, then the record kind shown last (the animals).
    EXPECT_TRUE(views.m_selected.empty());
    AfxPumpFor(20);
    EXPECT_EQ(views.m_selected, std::vector<int>{breg_animals});
}

}  // namespace
