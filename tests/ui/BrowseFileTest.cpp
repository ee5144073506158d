// File names in dialogs: the browse button after an edit, the file dialog's filter, and the
// checks of a typed name with their messages.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/WinApp.h"

#include "ui/BrowseFile.h"
#include "ui/MyDialog.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int IDC_FILE = 100;

// Each test supplies both functions before DoModal. The exchange already runs while the dialog is
// being initialised, and calling an empty std::function throws.
class CFileDlg : public CMyDialog {
public:
    std::function<void(CDataExchange*)> exchange;
    std::function<void(CFileDlg&)> onInit;
    void DoDataExchange(CDataExchange* pDX) override { exchange(pDX); }
    BOOL OnInitDialog() override
    {
        // The base class comes first: it runs the initial exchange, which creates the browse
        // button that onInit looks at.
        BOOL r = CMyDialog::OnInitDialog();
        onInit(*this);
        // Ends the dialog before it waits for input, so all of a test's work has to happen in
        // onInit.
        EndDialog(IDCANCEL);
        return r;
    }
};

CDialogTemplateData FileTemplate()
{
    CDialogTemplateData t("Picture", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 220, 50);
    t.AddItem("EDIT", "", IDC_FILE, 7, 7, 150, 14, WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    return t;
}

// Uses TMPDIR when it is set and /tmp otherwise. Callers add the slash themselves.
CString Folder()
{
    const char* t = std::getenv("TMPDIR");
    return t ? CString(t) : CString("/tmp");
}

TEST(BrowseFileTest, Filters)
{
    // A filter is a list of pairs, label then pattern, split by "|" and closed by "||". This kind
    // has one pair.
    EXPECT_STREQ(MakeFileKindFilter(FILEKIND_ALL), "All files (*.*)|*.*||");
    CString pictures = MakeFileKindFilter(FILEKIND_PICTURES);
    // Position 0 ties the match to the start of the filter, so the kind's own pair comes first.
    // Further picture extensions may follow without breaking the test.
    EXPECT_EQ(pictures.Find("Pictures (*.jpg;*.jpe;*.jpeg;*.bmp;"), 0);
    EXPECT_NE(pictures.Find("|All files (*.*)|*.*||"), -1);
    EXPECT_EQ(MakeFileKindFilter(FILEKIND_CSV).Find("Comma-separated files (*.csv)|*.csv|"), 0);
}

TEST(BrowseFileTest, ButtonAfterTheEditFillsItFromTheFileDialog)
{
    CString path = Folder() + "/Bramble.png";
    {
        // Creates an empty file and closes it at the end of the block, so it exists and is not
        // held open when the dialog names it.
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
    }
    CDialogTemplateData t = FileTemplate();
    CFileDlg dlg;
    dlg.InitModalIndirect(t.Get());
    CBrowseFileButton button;
    CString title, typed;
    // The hook answers the file dialog in place of a user. It refers to locals of this test, so
    // the previous hook is put back once the dialog is done.
    AfxDialogDriverHook old = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        title = d.GetTitle();
        d.SetFileName(path);
        d.Click(IDOK);
    });
    dlg.exchange = [&](CDataExchange* pDX) {
        DDX_BrowseFileButton(pDX, IDC_FILE, button, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Choose the picture",
                             "Picture", FILEKIND_PICTURES);
    };
    dlg.onInit = [&](CFileDlg& d) {
        ASSERT_NE(button.GetSafeHwnd(), nullptr);
        EXPECT_EQ(button.GetParent()->m_hWnd, d.m_hWnd);
        EXPECT_EQ(button.GetEdit()->m_hWnd, ::GetDlgItem(d.m_hWnd, IDC_FILE));
        CRect e, b;
        button.GetEdit()->GetWindowRect(&e);
        button.GetWindowRect(&b);
        // The same as b.left >= e.right: the button may touch the edit but not overlap it.
        EXPECT_GT(b.left, e.right - 1);  // beside the edit
        HWND first = button.m_hWnd;
        d.UpdateData(FALSE);  // a second exchange makes no second button
        EXPECT_EQ(button.m_hWnd, first);
        // Sends the parent the message a real click would. The file dialog opens and is answered
        // by the hook inside this call, so the edit can be read on the next line.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), LPARAM(button.m_hWnd));
        d.GetDlgItemText(IDC_FILE, typed);
    };
    dlg.DoModal();
    AfxSetDialogDriverHook(old);
    EXPECT_STREQ(title, "Picture");
    EXPECT_STREQ(typed, path);
    ::DeleteFile(path);
}

TEST(BrowseFileTest, NamesAreChecked)
{
    CString existing = Folder() + "/existing.txt";
    {
        CFile f(existing, CFile::modeCreate | CFile::modeWrite);
    }
    CString missing = Folder() + "/missing.txt";
    // One typed name with the flags it is checked under, the button pressed if a question appears,
    // whether the exchange succeeds, and the exact message. An empty message means that no box may
    // appear.
    struct Case {
        CString typed;
        UINT flags;
        int answer;  // to a question, 0 when none is asked
        bool saved;
        CString message;
    };
    const Case cases[] = {
        {"", 0, 0, true, ""},
        {"", DDVFN_REQUIRED, 0, false, "Picture file must be given."},
        {existing, 0, 0, true, ""},
        {Folder(), 0, 0, false, "Picture file '" + Folder() + "' is not a file."},
        {missing, 0, 0, true, ""},
        {missing, DDVFN_ASKIFMISSING, IDNO, false,
         "Picture file '" + missing + "' does not exist.\n\nDo you wish to continue?"},
        {missing, DDVFN_ASKIFMISSING, IDYES, true,
         "Picture file '" + missing + "' does not exist.\n\nDo you wish to continue?"},
        {existing, DDVFN_FORWRITING, IDNO, false,
         "Picture file '" + existing + "' already exists.\n\nAre you sure you want to overwrite it?"},
    };
    CDialogTemplateData t = FileTemplate();
    for (const Case& c : cases) {
        // A new dialog for each case, so neither text nor result carries over from the one before.
        CFileDlg dlg;
        dlg.InitModalIndirect(t.Get());
        // Differs from each typed name, so the comparison after a successful save proves that the
        // text was taken over, even when it is empty.
        CString name = "before";
        dlg.exchange = [&](CDataExchange* pDX) {
            // The format and its argument give "picture file", which the expected messages show
            // with a capital at the start: "Picture file must be given."
            DDV_FileNameFmt(pDX, IDC_FILE, name, FILEKIND_ALL, c.flags, "%s file", "picture");
        };
        BOOL saved = FALSE;
        CMessageBoxScript script;
        // An answer is queued just for the yes-or-no questions. The plain refusals, such as a
        // missing required name, are still recorded and compared below.
        if (c.answer)
            script.Answer(c.answer);
        dlg.onInit = [&](CFileDlg& d) {
            d.SetDlgItemText(IDC_FILE, c.typed);
            // The edit is filled first because this reads it back through the exchange. The result
            // is FALSE when the check turns the name down.
            saved = d.UpdateData(TRUE);
        };
        dlg.DoModal();
        EXPECT_EQ(saved != FALSE, c.saved) << c.typed;
        if (c.message.IsEmpty()) {
            EXPECT_TRUE(script.GetAsked().empty()) << c.typed;
        } else {
            // Stops before element 0 is read when no box was shown.
            ASSERT_EQ(script.GetAsked().size(), 1u) << c.typed;
            EXPECT_STREQ(script.GetAsked()[0].text, c.message) << c.typed;
        }
        if (c.saved) {
            EXPECT_STREQ(name, c.typed);
        }
    }
    ::DeleteFile(existing);
}

}  // namespace
