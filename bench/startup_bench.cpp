// Time from the program's start to its main window's first idle moment, and to its end: the
// whole start-up (settings, terms, preferences, prompts, splash, the first database and the
// main window) as a user's start runs it.
#include "platform/base/MessageBox.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"
#include "resources/breeding/ids/BreedingDialogs.h"

#include "ui/MyDialog.h"
#include "ui/questions/ListDlg.h"

#include "app/startup/PvApp.h"

#include "bench/BenchFigures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_start;
double g_firstIdleMs = -1;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class CBenchApp : public CPvApp {
public:
    BOOL OnIdle(LONG lCount) override
    {
        BOOL more = CPvApp::OnIdle(lCount);
        if (g_firstIdleMs < 0) {
            g_firstIdleMs = msSince(g_start);
            // Exit as the user would: the main window closes.
            if (m_pMainWnd)
                m_pMainWnd->PostMessage(WM_CLOSE);
        }
        return more;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    AfxUseOffscreenWithoutDesktop();
    // Settings and data of the run go to a scratch folder, not the user's.
    char scratch[] = "/tmp/pedivar-startup-XXXXXX";
    if (mkdtemp(scratch)) {
        setenv("XDG_CONFIG_HOME", scratch, 1);
        setenv("XDG_DATA_HOME", scratch, 1);
        // Its own runtime folder, so that a running Pedivar does not take the start over.
        setenv("XDG_RUNTIME_DIR", scratch, 1);
    }
    // A returning user's start: the tip of the day switched off.
    std::filesystem::create_directories(std::string(scratch) + "/Quorel Technologies Ltd");
    std::ofstream(std::string(scratch) + "/Quorel Technologies Ltd/Pedivar.settings")
        << "[Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6\\TipOfTheDay]\n\"ShowAtStartup\"=dword:00000000\n";
    // The questions of a start (a missing printer, a small screen) take their default answers.
    CMessageBoxScript answers;
    // The first database makes its lookup databases from their standard sets: every option is
    // taken, as offered; the new database's start question is cancelled, so that it starts
    // empty. Any other dialog is cancelled and named, so that the run never waits.
    int nOptionLists = 0;
    CStringArray cancelled;
    SetMyDialogInitHook([&](CWnd& w) {
        auto* pDlg = dynamic_cast<CDialog*>(&w);
        if (auto* pOptions = dynamic_cast<CMultiSelStringDlg*>(&w)) {
            ++nOptionLists;
            pOptions->OnSelectAll();
            pOptions->OnOK();
        } else if (pDlg && pDlg->m_lpszTemplateName == MAKEINTRESOURCE(IDD_NEW_DATABASE)) {
            pDlg->EndDialog(IDCANCEL);
        } else if (pDlg) {
            CString caption;
            pDlg->GetWindowText(caption);
            cancelled.Add(caption);
            pDlg->EndDialog(IDCANCEL);
        }
    });
    benchfigures::PrintLoadAverage("at the start");
    g_start = Clock::now();
    PedivarRegisterResources();
    CBenchApp app;
    int rc = AfxWinMain(argc, argv);
    double total = msSince(g_start);
    std::printf("startup: first idle of the main window after %.1f ms; program ended after %.1f ms (exit code %d, "
                "%zu message boxes answered, %d option lists accepted)\n",
                g_firstIdleMs, total, rc, answers.GetAsked().size(), nOptionLists);
    for (INT_PTR i = 0; i < cancelled.GetSize(); ++i)
        std::printf("startup: unexpected dialog \"%s\" cancelled\n", cancelled[i].GetString());
    SetMyDialogInitHook(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return (rc == 0 && g_firstIdleMs >= 0) ? 0 : 1;
}
