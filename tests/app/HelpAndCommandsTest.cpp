/*
 * Checks how help documents are found and opened, how the app shows message boxes and file
 * dialogs, and how the message prompt manager stores its choices. Nothing is really opened or
 * asked: hooks and scripts stand in for launched programs, message boxes and dialogs, and the
 * tests read back what those recorded. Much of the state is shared by the whole process, such as
 * HelpFiles(), the hooks, the terms, the registered prompts and the profile. A test that changes
 * it therefore has to put it back, through a destructor, TearDown or its last lines, or later
 * tests would see it.
 */
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Controls.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Shell.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/AppDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "ui/MyDialog.h"

#include "app/startup/AppCommands.h"
#include "app/startup/HelpFiles.h"
#include "app/startup/MessagePrompts.h"
#include "app/startup/PvApp.h"
#include "app/startup/TutorialDlg.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Makes an empty file, creating the folder first, and returns its full path. modeCreate empties a
// file that is already there.
CString Touch(const CString& folder, LPCTSTR name)
{
    CreateFolder(folder);
    const CString path = JoinPath(folder, name);
    CFile(path, CFile::modeCreate | CFile::modeWrite).Close();
    return path;
}

// Programs the tests would start are noted instead.
class CLaunches {
public:
    CLaunches()
    {
        // The lambda holds this, so the hook must not outlive the object; the destructor puts the
        // previous one back. Returning TRUE tells the caller that the launch worked.
        m_previous = AfxSetLaunchHook([this](const std::vector<CString>& argv) {
            // The last argument is the document to open, which is what the tests compare.
            m_started.push_back(argv.back());
            return TRUE;
        });
    }
    ~CLaunches() { AfxSetLaunchHook(m_previous); }
    std::vector<CString> m_started;

private:
    AfxLaunchHook m_previous;
};

// Gives each test its own documentation folder, named after the test, and lets LocateHelpFiles
// fill the shared HelpFiles() from it.
class HelpFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = JoinPath(getenv("TMPDIR"), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        const CString british = JoinPath(m_folder, "TutorialBritishEnglish");
        // Four of these eight names count as tutorials. 100-Never.pdf, 3-NoDot, .4-Hidden.pdf and
        // Other.pdf are there to be passed over.
        for (LPCTSTR name : {"1-First-Steps.html", "1-First-Steps.pdf", "2-Importing-Data.pdf", "10-Later.pdf",
                             "100-Never.pdf", "3-NoDot", ".4-Hidden.pdf", "Other.pdf"})
            Touch(british, name);
        Touch(m_folder, "User-Guide-BritishEnglish.pdf");
        LocateHelpFiles(m_folder, TRUE);  // American preferred, British installed
    }
    // HelpFiles() returns a reference to shared data, so assigning a fresh object clears the paths
    // found for this test.
    void TearDown() override { HelpFiles() = CHelpFiles(); }
    CString m_folder;
};

TEST_F(HelpFilesTest, TutorialsByNumberInTheEditionThatIsThere)
{
    const CHelpFiles& h = HelpFiles();
    ASSERT_EQ(h.m_tutorials.GetSize(), 4);
    EXPECT_STREQ(GetPathName(h.m_tutorials[0]), "1-First-Steps.html");  // the help page first
    EXPECT_STREQ(GetPathName(h.m_tutorials[1]), "1-First-Steps.pdf");
    EXPECT_STREQ(GetPathName(h.m_tutorials[2]), "2-Importing-Data.pdf");
    EXPECT_STREQ(GetPathName(h.m_tutorials[3]), "10-Later.pdf");  // not taken for number 1
    EXPECT_STREQ(GetPathName(h.m_strImportingDataTutorialPdf), "2-Importing-Data.pdf");
    EXPECT_TRUE(h.m_strPopulationTutorialPdf.IsEmpty());
    EXPECT_STREQ(GetPathName(h.m_strUserGuidePdf), "User-Guide-BritishEnglish.pdf");
    EXPECT_TRUE(h.m_strUserGuideHelp.IsEmpty());
    // SetUp creates no such file: this path is built from the preferred edition without a check
    // that the file exists, unlike the guide above, which falls back to the British one.
    EXPECT_STREQ(GetPathName(h.m_strHelpPdfPath), "Help-AmericanEnglish.pdf");
}

TEST_F(HelpFilesTest, TheChooserListsTitlesWithTheirKinds)
{
    UINT posted = 0;
    struct {
        int line;
        BOOL first, second;
    } lines[] = {{0, TRUE, TRUE}, {1, TRUE, FALSE}, {2, TRUE, FALSE}};
    // Runs while DoModal starts the dialog and ends it from inside through OnDisplaySecond, which
    // makes DoModal return IDOK. It captures locals by reference, so it is removed straight after
    // the call.
    SetMyDialogInitHook([&](CWnd& w) {
        auto& dlg = static_cast<CTutorialDlg&>(w);
        auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_TUTORIAL_LIST));
        ASSERT_EQ(list->GetCount(), 3);
        CString text;
        list->GetText(1, text);
        EXPECT_STREQ(text, "Importing Data");
        dlg.GetDlgItemText(IDC_TUTORIAL_DISPLAY1, text);
        EXPECT_STREQ(text, "Display As PDF");
        dlg.GetDlgItemText(IDC_TUTORIAL_DISPLAY2, text);
        EXPECT_STREQ(text, "Display As Help File");
        for (const auto& l : lines) {
            list->SetCurSel(l.line);
            dlg.OnSelChange();
            EXPECT_EQ(dlg.GetDlgItem(IDC_TUTORIAL_DISPLAY1)->IsWindowEnabled(), l.first) << l.line;
            EXPECT_EQ(dlg.GetDlgItem(IDC_TUTORIAL_DISPLAY2)->IsWindowEnabled(), l.second) << l.line;
        }
        list->SetCurSel(0);
        // The number counts from 1 in m_tutorials, so the HTML page at index 0 has number 1.
        posted = dlg.m_helpNumbers[0];
        dlg.OnDisplaySecond();
    });
    CTutorialDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetMyDialogInitHook(nullptr);
    EXPECT_EQ(posted, 1u);  // the help page, first in the list
}

TEST_F(HelpFilesTest, TutorialCommands)
{
    CLaunches launches;
    // The offset from ID_HELP_TUTORIAL is the tutorial's number counted from 1: 3 opens
    // m_tutorials[2], the second PDF. Offset 0, used below, names no particular tutorial.
    RunTutorialCommand(ID_HELP_TUTORIAL + 3);
    ASSERT_EQ(launches.m_started.size(), 1u);
    EXPECT_STREQ(GetPathName(launches.m_started[0]), "2-Importing-Data.pdf");
    RunTutorialCommand(ID_HELP_TUTORIAL + 9);  // beyond the list: nothing
    EXPECT_EQ(launches.m_started.size(), 1u);

    HelpFiles().m_tutorials.SetSize(1);  // one tutorial: opened at once by any tutorial command
    RunTutorialCommand(ID_HELP_TUTORIAL);
    ASSERT_EQ(launches.m_started.size(), 2u);
    EXPECT_STREQ(GetPathName(launches.m_started[1]), "1-First-Steps.html");

    HelpFiles().m_tutorials.RemoveAll();
    CMessageBoxScript script;
    RunTutorialCommand(ID_HELP_TUTORIAL);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "Cannot locate tutorial help files.");
}

TEST_F(HelpFilesTest, HelpPagesAndTheRefusals)
{
    CPvApp app;
    CLaunches launches;
    {
        // The inner block ends this script before the next one starts, so the counts below begin
        // at zero.
        CMessageBoxScript script;
        // The FAQ is asked for, but the message names index.html: without the index the help
        // counts as missing altogether.
        app.WinHelp(HELPCTX_FAQ, HELP_CONTEXT);  // no help pages in this folder at all
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("cannot locate the help file:\n- index.html."), -1);
    }
    Touch(m_folder, "index.html");
    Touch(m_folder, "faq.html");
    CMessageBoxScript script;
    app.WinHelp(HELPCTX_FAQ, HELP_CONTEXT);
    app.WinHelp(0, HELP_FINDER);
    ASSERT_EQ(launches.m_started.size(), 2u);
    EXPECT_STREQ(GetPathName(launches.m_started[0]), "faq.html");
    EXPECT_STREQ(GetPathName(launches.m_started[1]), "index.html");
    EXPECT_TRUE(script.GetAsked().empty());
    app.WinHelp(HELPCTX_MAIN_WINDOW, HELP_CONTEXT);  // the main window's own context: nothing
    EXPECT_TRUE(script.GetAsked().empty());
    // With index.html present, a missing single page gives this milder message instead, and
    // nothing is launched.
    app.WinHelp(HELPCTX_GLOSSARY, HELP_CONTEXT);  // a page this folder lacks
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "There is no help page for this window. The help pages are listed under "
                                            "Reference on the Help menu.");
    // Some ids are redirected to another topic's id before the page is looked up. 0x201AA is
    // 0x20000 + 426 and becomes 0x20000 + 723; 0 stays 0.
    EXPECT_EQ(MapHelpId(0x201AA), 0x202D3u);
    EXPECT_EQ(MapHelpId(0x20212), 0x20211u);
    EXPECT_EQ(MapHelpId(0), 0u);
}

TEST(HelpPagesTest, EveryTopicHasItsPage)
{
    // The pages installed with the program: one per topic the help reaches.
    const CString folder = GetDocumentationFolder();
    EXPECT_TRUE(FileExists(JoinPath(folder, "index.html")));
    for (DWORD id :
         {DWORD(HELPCTX_FAQ), DWORD(HELPCTX_PREFERENCES_AND_CONFIGURATION), DWORD(HELPCTX_FIELDS_AND_FIELD_CODES),
          DWORD(HELPCTX_TEXT_STYLES), DWORD(HELPCTX_POPULATION_GENETICS_SYMBOLS), DWORD(HELPCTX_PROCEDURES_BY_SUBJECT),
          DWORD(HELPCTX_GLOSSARY), DWORD(0x20000 + IDD_TERMS), DWORD(0x20000 + IDD_TUTORIALS),
          DWORD(0x20000 + IDD_TIP_OF_THE_DAY), DWORD(0x20000 + 989), DWORD(0x20000 + 616),
          DWORD(0x20000 + 561) /* Import GEDCOM */, DWORD(0x20000 + 640) /* Print Report */}) {
        const CString page = GetHelpTopicPage(id);
        // A topic without a page name ends the test here, whereas a missing file lets the loop go
        // on and report further ones.
        ASSERT_FALSE(page.IsEmpty()) << id;
        EXPECT_TRUE(FileExists(JoinPath(folder, page))) << (LPCTSTR)page;
    }
}

// A box with MB_OK or MB_YESNO and no icon gets the exclamation mark; MB_YESNO, for example, is
// shown as MB_YESNO | MB_ICONEXCLAMATION. An icon already given is kept, and the two retry types
// stay without one. A null caption becomes the program's title.
TEST(AppMessageBoxTest, CaptionAndTheDefaultIcon)
{
    CPvApp app;
    struct {
        UINT type;
        UINT shown;
    } cases[] = {
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
    };
    for (const auto& c : cases) {
        CMessageBoxScript script;
        app.DoMessageBoxEx("Bramble has no sire.", nullptr, c.type, 0, 0, 0, nullptr);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].nType, c.shown) << c.type;
        EXPECT_STREQ(script.GetAsked()[0].strCaption, "Pedivar for Cavies");
    }
}

// Open and Save As start in the user's documents folder, then in the folder last used, never in
// the program's working folder.
TEST(FileDialogsTest, OpenAndSaveAsStartInTheDocumentsOrTheLastFolderUsed)
{
    CPvApp app;
    // With no folder remembered, the first dialog has to fall back to the documents folder.
    CProfile::Get().WriteProfileString("Settings", "LastDatabaseFolder", "");
    const CString documents = GetDocumentsFolder();
    const CString other = documents + "/herds";
    std::filesystem::create_directories(other.GetString());
    std::vector<CString> shown;
    CString typed;
    // Notes the starting folder first, then confirms if a name is set. With typed empty the dialog
    // gets no click and counts as cancelled, so DoPromptFileName returns FALSE.
    const AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        shown.push_back(d.GetFolder());
        if (!typed.IsEmpty()) {
            d.SetFileName(typed);
            d.Click(IDOK);
        }
    });
    CString name;
    typed = other + "/first.vdb";
    // FALSE asks for Save As. Accepting a file in herds makes that the last folder used, which the
    // Open dialog below must start in.
    EXPECT_TRUE(app.DoPromptFileName(name, 0, OFN_HIDEREADONLY, FALSE, nullptr));
    typed.Empty();
    CString again = "second.vdb";
    EXPECT_FALSE(app.DoPromptFileName(again, 0, OFN_HIDEREADONLY, TRUE, nullptr));
    AfxSetDialogDriverHook(before);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], documents);
    EXPECT_EQ(shown[1], other);
    CProfile::Get().WriteProfileString("Settings", "LastDatabaseFolder", "");
}

TEST(MessagePromptsTest, TheManagerShowsAndChangesTheStoredChoices)
{
    CPvApp app;
    AddTerm("animals", "cavies");
    // Prompts left by another test would spoil the count and the positions checked below.
    ClearRegisteredMessagePrompts();
    ResetMessageBoxSettings();
    RegisterMessagePrompts();
    const auto& prompts = GetRegisteredMessagePrompts();
    ASSERT_EQ(prompts.size(), 75u);
    // The start-up printer warning can be kept quiet like the others.
    EXPECT_STREQ(prompts[73].key, "NoDefaultPrinterWarning");
    EXPECT_STREQ(prompts[0].key, "DisplaySizeWarning");
    // The word cavies comes from the term added above.
    EXPECT_STREQ(prompts[8].text, "This is the message that unsexed cavies have been detected, prior to using the "
                                  "population analysis tools (Extended Edition)\nPopulation analysis self-parenting "
                                  "message");
    EXPECT_EQ(prompts[72].nType, UINT(MB_OK | MB_ICONINFORMATION));

    auto cmd = MakeAppCommand(&app, ID_CONFIGURE_MESSAGE_PROMPTS);
    ASSERT_TRUE(cmd->IsEnabled());
    // SetCurSel and SetCheck send no notifications when called from code, so the hook sends
    // LBN_SELCHANGE and BN_CLICKED itself. IDOK then stores the choice.
    SetMyDialogInitHook([](CWnd& w) {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(39540));
        list->SetCurSel(5);  // RunTutorialPrompt: Yes and No
        w.SendMessage(WM_COMMAND, MAKEWPARAM(39540, LBN_SELCHANGE), LPARAM(list->m_hWnd));
        static_cast<CButton*>(w.GetDlgItem(39542))->SetCheck(BST_UNCHECKED);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(39542, BN_CLICKED), 0);
        w.SendMessage(WM_COMMAND, IDOK, 0);
    });
    cmd->Execute();
    SetMyDialogInitHook(nullptr);
    int answer = 0;
    // FALSE means the prompt is no longer shown, and answer receives the reply used in its place.
    EXPECT_FALSE(GetMessageBoxSetting("RunTutorialPrompt", &answer));
    EXPECT_EQ(answer, IDNO);  // the box's default button
    ClearRegisteredMessagePrompts();
    // The command is enabled while prompts are registered, so clearing them disables it.
    EXPECT_FALSE(MakeAppCommand(&app, ID_CONFIGURE_MESSAGE_PROMPTS)->IsEnabled());
    ResetMessageBoxSettings();
    RemoveAllTerms();
}

}  // namespace
