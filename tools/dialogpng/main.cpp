// pedivar_dialogpng: shows one dialog of a resource script offscreen and writes its picture.
//   pedivar_dialogpng [-I <include folder>]... <script.rc> <dialog id or name> <output.png>
// Without a dialog id it lists the script's dialogs. Owner-drawn buttons, list boxes and combo
// boxes are shown as the toolkit's controls draw them (captions only: the pictures and values
// come from the code of the dialog). A property page is drawn as a window of its own.
//   pedivar_dialogpng --items <items.txt> <output.png>
// builds a dialog (or a sheet, one picture per page: output-1.png ...) at run time from the
// items the file lists (RunTimeItems.h) on the program's own prototype dialog.
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"
#include "ui/rundlg/DynDataDlg.h"

#include "ResScript.h"
#include "RunTimeItems.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Gives the dialog's owner-drawn controls the toolkit's classes, which draw them; the objects
// delete themselves with their windows.
void AttachToolkitControls(CWnd& dlg)
{
    for (HWND h = ::GetWindow(dlg.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        const CString kind = CWnd::FromHandle(h)->GetClassName();
        const DWORD style = DWORD(::GetWindowLong(h, GWL_STYLE));
        if (kind.CompareNoCase("BUTTON") == 0 && (style & BS_TYPEMASK) == BS_OWNERDRAW) {
            auto* button = new CMyButton;
            button->m_bDeleteOnDestroy = TRUE;
            button->SubclassWindow(h);
        } else if (kind.CompareNoCase("LISTBOX") == 0 && (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
            auto* list = new CMyListBox;
            list->m_bAutoDelete = TRUE;
            list->SubclassWindow(h);
        } else if (kind.CompareNoCase("COMBOBOX") == 0 && (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
            auto* combo = new CMyComboBox;
            combo->m_bAutoDelete = TRUE;
            combo->SubclassWindow(h);
        }
    }
}

constexpr UINT WM_VIEWER_RENDER = WM_APP + 0x300;

std::string PagePath(const std::string& path, int page)
{
    const size_t dot = path.rfind('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string(".png") : path.substr(dot);
    return stem + "-" + std::to_string(page) + ext;
}

void Report(CWnd& wnd, const std::string& path, int& rc)
{
    if (!wnd.RenderToPng(path.c_str())) {
        std::cerr << "cannot write " << path << "\n";
        rc = 1;
        return;
    }
    CRect r;
    wnd.GetClientRect(&r);
    std::cout << path << ": " << r.Width() << " x " << r.Height() << " pixels\n";
}

// A run-time dialog or sheet that draws itself once it is up, then ends.
template <class TBase> class CViewer : public TBase {
public:
    using TBase::TBase;
    std::string output;
    int rc = 1;
    BOOL OnInitDialog() override
    {
        const BOOL r = TBase::OnInitDialog();
        this->PostMessage(WM_VIEWER_RENDER);
        return r;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_VIEWER_RENDER)
            return TBase::WindowProc(message, wParam, lParam);
        rc = 0;
        Render();
        this->EndDialog(IDOK);
        return 0;
    }

private:
    void Render();
};

// The dialog: one picture.
template <> void CViewer<CDynDataDlg>::Render()
{
    AfxPumpFor(50);
    Report(*this, output, rc);
}

// The sheet: each page in turn.
template <> void CViewer<CDynDataSheet>::Render()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        SetActivePage(i);
        AfxPumpFor(50);
        Report(*this, PagePath(output, i + 1), rc);
    }
}

using CViewerDlg = CViewer<CDynDataDlg>;
using CViewerSheet = CViewer<CDynDataSheet>;

int RenderRunTime(int argc, char** argv, const std::string& itemsPath, const std::string& output)
{
    RunTimeItemsFile file;
    std::string error;
    if (!ReadRunTimeItems(itemsPath, file, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!AfxWinInit(argc, argv)) {
        std::cerr << "the toolkit cannot start\n";
        return 1;
    }
    PedivarRegisterResources();
    int rc = 1;
    if (!file.sheet) {
        CViewerDlg dlg;
        dlg.output = output;
        dlg.SetCaption(file.caption.c_str());
        if (!file.pages.empty() && !AddRunTimeItems(file.pages[0], dlg, error)) {
            std::cerr << error << "\n";
        } else if (dlg.DoModal() == 3) {
            std::cerr << "the dialog has no items, or a control of one cannot be made\n";
        } else {
            rc = dlg.rc;
        }
    } else {
        CViewerSheet sheet(nullptr, file.caption.c_str());
        sheet.output = output;
        bool ok = true;
        for (const auto& page : file.pages) {
            CDynDataPage* p = sheet.AddPage();
            if (!p) {
                std::cerr << "a sheet has at most ten pages\n";
                ok = false;
                break;
            }
            p->m_strTabCaption = page.caption.c_str();
            if (!AddRunTimeItems(page, *p, error)) {
                std::cerr << error << "\n";
                ok = false;
                break;
            }
        }
        if (ok) {
            sheet.DoModal();
            rc = sheet.rc;
        }
    }
    AfxWinTerm();
    return rc;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> includeDirs, args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-I" && i + 1 < argc)
            includeDirs.push_back(argv[++i]);
        else
            args.push_back(a);
    }
    if (args.size() == 3 && args[0] == "--items")
        return RenderRunTime(argc, argv, args[1], args[2]);
    if (args.empty() || args.size() > 3) {
        std::cerr << "usage: pedivar_dialogpng [-I <folder>]... <script.rc> [<dialog id or name> <output.png>]\n"
                     "       pedivar_dialogpng --items <items.txt> <output.png>\n";
        return 2;
    }
    rescomp::Output out;
    rescomp::Lexer lexer(includeDirs);
    try {
        lexer.PushFile(args[0]);
        rescomp::ParseScript(lexer, out);
    } catch (const rescomp::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (args.size() == 1) {
        for (const rescomp::DialogBlock& d : out.windows.dialogs)
            std::cout << d.name << " (" << d.id << "): " << d.caption << "\n";
        return 0;
    }
    if (args.size() != 3) {
        std::cerr << "an output file is needed\n";
        return 2;
    }
    // The dialog by number or by the name it was defined with.
    const rescomp::DialogBlock* found = nullptr;
    for (const rescomp::DialogBlock& d : out.windows.dialogs)
        if (d.name == args[1] || std::to_string(d.id) == args[1])
            found = &d;
    if (!found) {
        std::cerr << "no dialog " << args[1] << " in " << args[0] << "\n";
        return 1;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!AfxWinInit(argc, argv)) {
        std::cerr << "the toolkit cannot start\n";
        return 1;
    }
    std::vector<AFX_DLGITEM_RES> items;
    for (const rescomp::DialogItem& it : found->items)
        items.push_back(AFX_DLGITEM_RES{it.className.c_str(), it.text.c_str(), it.id, short(it.x), short(it.y),
                                        short(it.cx), short(it.cy), it.style, it.exStyle});
    // A property page (a child window) is drawn as a window of its own, with its caption.
    DWORD style = found->style;
    if (style & WS_CHILD)
        style = (style & ~WS_CHILD) | WS_POPUP | WS_CAPTION;
    AFX_DIALOG_RES res{found->id,
                       found->caption.c_str(),
                       found->fontFace.c_str(),
                       WORD(found->pointSize),
                       WORD(found->weight),
                       BYTE(found->italic),
                       short(found->x),
                       short(found->y),
                       short(found->cx),
                       short(found->cy),
                       style,
                       found->exStyle,
                       items.empty() ? nullptr : items.data(),
                       int(items.size())};
    // A page of a sheet (a child window) is drawn as a window of its own.
    if (res.style & WS_CHILD)
        res.style = (res.style & ~WS_CHILD) | WS_POPUP;
    int rc = 1;
    {
        CDialog dlg;
        if (!dlg.CreateIndirect(&res, nullptr)) {
            std::cerr << "the dialog cannot be made (a control of an unknown kind?)\n";
        } else {
            InitToolkitGlobals();
            AttachToolkitControls(dlg);
            dlg.ShowWindow(SW_SHOW);
            AfxPumpFor(50);
            if (dlg.RenderToPng(args[2].c_str())) {
                CRect r;
                dlg.GetClientRect(&r);
                std::cout << args[2] << ": " << r.Width() << " x " << r.Height() << " pixels\n";
                rc = 0;
            } else {
                std::cerr << "cannot write " << args[2] << "\n";
            }
            dlg.DestroyWindow();
        }
    }
    AfxWinTerm();
    return rc;
}
