// Draws the main window, with a database open, to a PNG file, to look at the program with
// one's own data without a desktop:
//   pedivar_mainwndpng [--size <width>x<height>] [--datadir <folder>] [--menu <n>] <database> <output.png>
//
// With --menu the picture is the n-th menu of the menu bar (from 0) as it opens instead.
//
// The user's settings (terms, preferences, window layout) are read but never written back:
// the run keeps its settings in a private temporary folder, which is also its data folder
// unless --datadir names one. Every question the program would ask is answered as a user
// who cancels would, so the run never waits.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "foundation/TermTables.h"

#include "ui/MyDialog.h"
#include "ui/questions/ListDlg.h"

#include "app/frame/MainFrame.h"
#include "app/startup/PvApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: pedivar_mainwndpng [--size <width>x<height>] [--datadir <folder>] [--menu <n>] <database> "
                 "<output.png>\n");
    return 2;
}

// A private folder that goes when the run ends.
struct CScratchFolder {
    std::string path;
    CScratchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pedivar-mainwnd-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()))
            path = buf.data();
    }
    ~CScratchFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    int width = 1280, height = 800;
    std::string dataDir, database, output;
    int menuIndex = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 200 || height < 150 || width > 8000 ||
                height > 8000)
                return Usage();
        } else if (a == "--datadir" && i + 1 < argc)
            dataDir = argv[++i];
        else if (a == "--menu" && i + 1 < argc)
            menuIndex = std::atoi(argv[++i]);
        else if (database.empty())
            database = a;
        else if (output.empty())
            output = a;
        else
            return Usage();
    }
    if (database.empty() || output.empty())
        return Usage();
    if (!FileExists(database.c_str())) {
        std::fprintf(stderr, "pedivar_mainwndpng: no database at %s\n", database.c_str());
        return 1;
    }

    CScratchFolder scratch;
    if (scratch.path.empty()) {
        std::fprintf(stderr, "pedivar_mainwndpng: cannot make a temporary folder\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A running copy of the program is not handed the file: this run has its own.
    setenv("XDG_RUNTIME_DIR", scratch.path.c_str(), 1);
    if (dataDir.empty())
        dataDir = scratch.path;

    PedivarRegisterResources();
    // The user's settings, read once; whatever the run writes goes to the scratch folder.
    CSettingsStore& store = CSettingsStore::Get();
    store.SetFilePath(CSettingsStore::DefaultFilePath(COMPANY_NAME, PRODUCT_NAME));
    store.Load();
    store.SetFilePath((scratch.path + "/run.settings").c_str());

    CMessageBoxScript answers;  // every box takes its default answer
    // Dialogs are cancelled, except the choice of a lookup database's options at its first
    // start in the scratch data folder: every option is taken, as a returning user has them.
    SetMyDialogInitHook([](CWnd& dlg) {
        if (auto* pOptions = dynamic_cast<CMultiSelStringDlg*>(&dlg)) {
            pOptions->OnSelectAll();
            pOptions->OnOK();
        } else if (auto* pDlg = dynamic_cast<CDialog*>(&dlg)) {
            pDlg->EndDialog(IDCANCEL);
        }
    });
    CPvApp app;
    app.SetArguments({CString(database.c_str()), CString("-datadir ") + dataDir.c_str(), "-disablecheck"});
    int rc = 1;
    if (app.InitInstance() && app.m_pMainWnd) {
        CWnd* frame = app.m_pMainWnd;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(CRect(0, 0, width, height));
        static_cast<CFrameWnd*>(frame)->RecalcLayout();
        // The left pane's width as the program sets it for a window of the picture's size.
        if (auto* pMain = dynamic_cast<CMainFrame*>(frame))
            pMain->RestoreSplitterPosition(pMain->CurrentRegKind());
        AfxPumpFor(300);
        if (menuIndex >= 0) {
            HMENU bar = ::GetMenu(frame->m_hWnd);
            HMENU popup = bar ? ::GetSubMenu(bar, menuIndex) : nullptr;
            if (popup)
                AfxInitMenuPopup(frame->m_hWnd, popup, UINT(menuIndex));
            HBITMAP picture = popup ? AfxRenderPopupMenu(popup, frame->m_hWnd) : nullptr;
            CDib dib;
            CString error;
            if (picture && dib.FromBitmap(picture) &&
                SavePictureFile(output.c_str(), EPictureFormat::Png, dib, &error, 90, 32))
                rc = 0;
            else
                std::fprintf(stderr, "pedivar_mainwndpng: no menu %d, or cannot write %s\n", menuIndex, output.c_str());
            if (picture)
                ::DeleteObject(picture);
        } else if (frame->RenderToPng(output.c_str()))
            rc = 0;
        else
            std::fprintf(stderr, "pedivar_mainwndpng: cannot write %s\n", output.c_str());
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
    } else
        std::fprintf(stderr, "pedivar_mainwndpng: the program did not start with %s\n", database.c_str());
    app.ExitInstance();
    SetMyDialogInitHook(nullptr);
    return rc;
}
