// Starting the application in a test: fresh settings, terms and prompts, the command line
// given, and the windows and settings it made taken down again afterwards.
#pragma once

#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/ProfileExchange.h"
#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "ui/MyDialog.h"
#include "ui/questions/ListDlg.h"

#include "breeding/LookupChooser.h"
#include "breeding/document/PvDoc.h"

#include "app/frame/SplashWnd.h"
#include "app/startup/AppGlobals.h"
#include "app/startup/CommandLine.h"
#include "app/startup/PvApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/types.h>

class CRegView;

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_settingsPath = JoinPath(getenv("TMPDIR"), test + ".settings");
        CSettingsStore& store = CSettingsStore::Get();
        store.Clear();
        store.SetFilePath(m_settingsPath);
        ResetAll();
    }
    void TearDown() override
    {
        Stop();
        ResetAll();
        CSettingsStore::Get().Clear();
    }
    static void ResetAll()
    {
        RemoveAllTerms();
        ResetTerminologyTables();
        ClearRegisteredMessagePrompts();
        ResetMessageBoxSettings();
        ResetSplash();
        AppGlobals() = CAppGlobals();
        TipSettings() = CTipSettings();
        Prefs() = DefaultPreferences();
        SetSettingsChangedFlag(FALSE);
    }
    // A store value below the program's key ("Preferences", "LoadLastFile" ...).
    static void Store(LPCTSTR section, LPCTSTR name, DWORD value)
    {
        CSettingsStore::Get().SetValue(CString("Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6\\") + section,
                                       name, REG_DWORD, &value, 4);
    }
    static void Store(LPCTSTR section, LPCTSTR name, LPCTSTR text)
    {
        CSettingsStore::Get().SetValue(CString("Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6\\") + section,
                                       name, REG_SZ, text, strlen(text));
    }
    // The tip of the day off: most tests start as a returning user does.
    static void NoTip() { Store("TipOfTheDay", "ShowAtStartup", DWORD(0)); }

    // Starts the program; a new database starts empty (its start question is cancelled as a
    // user would, other dialogs go to the hook that was set).
    template <class TApp = CPvApp> BOOL Start(std::vector<CString> args = {})
    {
        m_app = std::make_unique<TApp>();
        if (!m_bOwnCommandLine)
            m_app->SetArguments(args);
        MyDialogInitHook before;
        before = SetMyDialogInitHook([&before](CWnd& w) {
            auto* pDlg = dynamic_cast<CDialog*>(&w);
            if (pDlg && pDlg->m_lpszTemplateName == MAKEINTRESOURCE(IDD_NEW_DATABASE))
                pDlg->EndDialog(IDCANCEL);
            else if (auto* pOptions = dynamic_cast<CMultiSelStringDlg*>(&w)) {
                // A lookup database made from its standard set: every option, as offered.
                pOptions->OnSelectAll();
                pOptions->OnOK();
            } else if (before)
                before(w);
        });
        const BOOL bStarted = m_app->InitInstance();
        SetMyDialogInitHook(before);
        // Later, lookup databases are made from their standard sets without asking, as a
        // returning user has them.
        SetLookupChooser(nullptr);
        return bStarted;
    }
    void Stop()
    {
        HideSplash();
        if (!m_app)
            return;
        if (m_app->m_pMainWnd && m_app->m_pMainWnd->IsWindow())
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        m_app->ExitInstance();
        m_app.reset();
    }

    // A breeding database file (empty) at the path.
    static void MakeDatabaseFile(const CString& path)
    {
        CPvDoc doc;
        CMessageBoxScript script;
        doc.OnNewDocument();
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // The program started as a returning user starts it, on a new (empty) database file of that
    // name in the test's folder, once the start has shown the list it showed last.
    void StartOnNewFile(LPCTSTR fileName);
    // The program started on a new database file of that name in the test's folder, with the
    // sample records added and the register's record view shown; null (with the failure
    // reported) where any step fails.
    CRegView* StartOnSampleRecords(LPCTSTR fileName, int nRegNo);

    // This test program started again to run only the named test of this suite, with the
    // variable set to the value (the child's test skips itself without it); 0 when it could not
    // be started.
    static pid_t SpawnChildTest(const char* pszTest, const char* pszVariable, const std::string& value);

    // The first box whose text holds the words, -1 when none.
    static int FindAsked(const CMessageBoxScript& script, LPCTSTR words)
    {
        for (size_t i = 0; i < script.GetAsked().size(); ++i)
            if (script.GetAsked()[i].text.Find(words) != -1)
                return static_cast<int>(i);
        return -1;
    }

    // Whether the target's command route offers the command as enabled.
    static BOOL OfferedEnabled(CCmdTarget* target, UINT nID)
    {
        CCmdUIState state;
        state.m_nID = nID;
        return target->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }

    std::unique_ptr<CPvApp> m_app;
    CString m_settingsPath;
    // Start reads the program's own command line (AfxSetCommandLineArguments) instead.
    bool m_bOwnCommandLine = false;
};
