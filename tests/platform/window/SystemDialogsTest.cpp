// The system's dialogs shown for real (offscreen) and worked through the driver hook: the
// message box, file and folder dialogs, colours, fonts, printing and page set-up.
#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Simulate.h"
#include "platform/window/SystemMessageBox.h"
#include "platform/window/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Installs the real dialogs and a driver hook for one test; puts everything back afterwards.
class SystemDialogs : public testing::Test {
protected:
    // Handing nullptr to the two setters returns the handlers in force, which are kept so that
    // TearDown can restore them. With none set and the system dialogs installed, a call such as
    // AfxMessageBox shows a real box for the driver to work.
    void SetUp() override
    {
        m_box = AfxSetMessageBoxHandler(nullptr);
        m_boxEx = AfxSetMessageBoxExHandler(nullptr);
        AfxInstallSystemDialogs();
        // mkdtemp replaces the six X characters in place, so the pattern is built in a writable
        // std::string. Without TMPDIR the pattern is /tmp/dlgXXXXXX. A fresh folder per test keeps
        // files such as herd.txt from being seen by the next one.
        std::string base = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/dlgXXXXXX";
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with an
        // empty m_folder.
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        m_folder = base.c_str();
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and its steps may refer to locals of the
        // finished test, so it is dropped before the fixture goes.
        AfxSetDialogDriverHook(nullptr);
        AfxSetMessageBoxHandler(m_box);
        AfxSetMessageBoxExHandler(m_boxEx);
        SetPrinterSettingsDialog(nullptr);
    }
    // Each dialog shown goes to the next step; the count of dialogs shown is kept.
    void Drive(std::vector<std::function<void(CDialogDriver&)>> steps)
    {
        m_steps = std::move(steps);
        m_shown = 0;
        // The hook stays set after Drive returns and runs later, inside the call that shows a
        // dialog. That is why the steps live in a member, and why locals that a step captures by
        // reference must outlive that call.
        AfxSetDialogDriverHook([this](CDialogDriver& d) {
            // The count goes up before the step runs, so a step that fails half-way still counts,
            // and a dialog opened from within a step would get the next one.
            const size_t i = size_t(m_shown++);
            // ASSERT leaves this lambda, not the test: a surplus dialog is reported by its title,
            // gets no answer from here, and the test body carries on.
            ASSERT_LT(i, m_steps.size()) << "unexpected dialog: " << d.GetTitle().GetString();
            m_steps[i](d);
        });
    }
    // Makes an empty file in the test's folder and returns its full path. ASSERT needs a void
    // function, so this one uses EXPECT, and the path comes back even if the file could not be
    // made.
    CString MakeFile(LPCTSTR name)
    {
        CString path = m_folder + "/" + name;
        FILE* f = std::fopen(path, "w");
        EXPECT_NE(f, nullptr);
        if (f)
            std::fclose(f);
        return path;
    }

    CString m_folder;
    // Counts from the last Drive, which also makes it the index of the next step.
    int m_shown = 0;
    std::vector<std::function<void(CDialogDriver&)>> m_steps;
    // These two are what SetUp found in force; nothing else in the fixture changes them before
    // TearDown hands them back.
    AfxMessageBoxHandler m_box;
    AfxMessageBoxExHandler m_boxEx;
};

// ---- Message boxes ------------------------------------------------------------------------

TEST_F(SystemDialogs, MessageBoxButtonsIconsDefaultsAndAnswers)
{
    // One row gives the box type, what the box must then show, the button to press and the answer
    // the caller must get.
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int defaultButton;
        UINT icon;
        int click;  // 0: leave the box to be closed
        int expected;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK, 0, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, {IDOK, IDCANCEL}, IDOK, MB_ICONINFORMATION, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, MB_ICONQUESTION, IDYES, IDYES},
        {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3,
         {IDYES, IDNO, IDCANCEL},
         IDCANCEL,
         MB_ICONWARNING,
         IDNO,
         IDNO},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, MB_ICONERROR, IDIGNORE, IDIGNORE},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, 0, IDRETRY, IDRETRY},
        // Closed without a button: Cancel when there is one, else the default button.
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, 0, 0, IDCANCEL},
        {MB_OK, {IDOK}, IDOK, 0, 0, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0, 0, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << c.type);
        Drive({[&](CDialogDriver& d) {
            EXPECT_EQ(d.GetKind(), CDialogDriver::MessageBox);
            // The tags and the line break must come back as typed: message text is plain text, so
            // a name or note holding angle brackets is shown literally.
            EXPECT_STREQ(d.GetText(), "The litter <b>was</b> saved.\nSecond line");
            // A program without a name, whether null or empty, falls back to the fixed title. Both
            // cases are tested because streaming a null name into a comparison would not do.
            EXPECT_STREQ(d.GetTitle(), AfxGetAppName() && *AfxGetAppName() ? AfxGetAppName() : "Pedivar");
            EXPECT_EQ(d.GetButtons(), c.buttons);
            EXPECT_EQ(d.GetDefaultButton(), c.defaultButton);
            EXPECT_EQ(d.GetIcon(), c.icon);
            EXPECT_FALSE(d.HasCheckBox());
            // With click 0 the step returns without pressing a button and the box is closed for
            // it. MB_YESNO with MB_DEFBUTTON2 has no Cancel, so that row expects IDNO, its
            // default.
            if (c.click) {
                EXPECT_TRUE(d.Click(c.click));
            }
        }});
        EXPECT_EQ(AfxMessageBox("The litter <b>was</b> saved.\nSecond line", c.type), c.expected);
        // Exactly one box per call: a second one would fail in the hook, and none at all would
        // leave the count at 0.
        EXPECT_EQ(m_shown, 1);
    }
    // A button the box does not have cannot be pressed.
    Drive({[](CDialogDriver& d) {
        // The refused press must leave the box open, since the IDOK that follows is what decides
        // the result.
        EXPECT_FALSE(d.Click(IDYES));
        d.Click(IDOK);
    }});
    EXPECT_EQ(AfxMessageBox("Plain", MB_OKCANCEL), IDOK);
}

TEST_F(SystemDialogs, MessageBoxWithCaptionAndDontShowAgain)
{
    // Both values are tried because the flag starts as the opposite of the tick: in the first
    // round it goes in FALSE and must come out TRUE, in the second the other way round. A flag
    // left untouched would fail in both.
    for (BOOL tick : {TRUE, FALSE}) {
        Drive({[tick](CDialogDriver& d) {
            EXPECT_STREQ(d.GetTitle(), "Backup Reminder");
            ASSERT_TRUE(d.HasCheckBox());
            d.SetCheck(tick);
            // The tick is reported with No as well, so it does not depend on an agreeing answer.
            d.Click(IDNO);
        }});
        AFX_MSGBOX_EX ex;
        ex.strCaption = "Backup Reminder";
        ex.bOfferDontShowAgain = TRUE;
        ex.bDontShowAgain = !tick;  // whatever came in is replaced by the user's choice
        EXPECT_EQ(AfxMessageBoxEx("Take a backup now?", MB_YESNO, 0, ex), IDNO);
        EXPECT_EQ(ex.bDontShowAgain, tick);
    }
    // Not offered: no check box, and nothing comes back ticked.
    Drive({[](CDialogDriver& d) {
        EXPECT_FALSE(d.HasCheckBox());
        // Setting a check box that is not there must have no effect, which the flag read after the
        // call confirms.
        d.SetCheck(TRUE);
        d.Click(IDOK);
    }});
    AFX_MSGBOX_EX ex;
    EXPECT_EQ(AfxMessageBoxEx("Done.", MB_OK, 0, ex), IDOK);
    EXPECT_FALSE(ex.bDontShowAgain);
}

// The extended buttons "Yes to all" and "No to all" stand after Yes and No and give their own
// answers; the default and Cancel stay those of the box type, and a box without Yes and No
// gains none of them.
TEST_F(SystemDialogs, MessageBoxWithYesToAllAndNoToAll)
{
    const CString picture = m_folder + "/to-all.png";
    // Four rounds: the two added buttons, plain Yes, and 0 for a box closed without a press, which
    // must answer IDCANCEL because MB_YESNOCANCEL has a Cancel button.
    for (const int click : {IDYESTOALL, IDNOTOALL, IDYES, 0}) {
        Drive({[&](CDialogDriver& d) {
            EXPECT_STREQ(d.GetTitle(), "Resolve Ambiguity");
            EXPECT_EQ(d.GetButtons(), (std::vector<int>{IDYES, IDYESTOALL, IDNO, IDNOTOALL, IDCANCEL}));
            EXPECT_EQ(d.GetDefaultButton(), IDYES);
            // The picture is taken in the first round only, while the box is still up; it has to
            // come before the click that ends the box.
            if (click == IDYESTOALL) {
                EXPECT_TRUE(d.RenderToPng(picture));
            }
            if (click) {
                EXPECT_TRUE(d.Click(click));
            }
        }});
        AFX_MSGBOX_EX ex;
        ex.strCaption = "Resolve Ambiguity";
        ex.nExtButtons = MBX_TOALL;
        EXPECT_EQ(AfxMessageBoxEx("Update the existing record?", MB_YESNOCANCEL | MB_ICONQUESTION, 0, ex),
                  click ? click : IDCANCEL);
    }
    // The keyword struct is needed here because the function stat hides the type of the same name.
    struct stat st {};
    // A zero result means that RenderToPng really left a file behind, not merely that it returned
    // TRUE.
    EXPECT_EQ(stat(picture, &st), 0);
    Drive({[](CDialogDriver& d) {
        EXPECT_EQ(d.GetButtons(), (std::vector<int>{IDOK, IDCANCEL}));
        EXPECT_FALSE(d.Click(IDYESTOALL));
        d.Click(IDOK);
    }});
    AFX_MSGBOX_EX ex;
    ex.nExtButtons = MBX_TOALL;
    EXPECT_EQ(AfxMessageBoxEx("Plain", MB_OKCANCEL, 0, ex), IDOK);
}

// A window's box shows the caption it is given (else the program's name), belongs to the
// window, is centred on it and keeps the program from other input; scripts see the caption.
TEST_F(SystemDialogs, WindowsMessageBoxHasItsCaptionAndOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(200, 150, 700, 550), nullptr, 0));
    CWnd child;
    // The child asks in the second row below, to show that a box asked for by a control belongs to
    // the top-level window around it.
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), &owner, 5));
    AfxPumpFor(10);
    CRect ownerRect;
    owner.GetWindowRect(&ownerRect);
    struct Case {
        CWnd* asker;
        LPCTSTR caption;
        // A CString rather than a pointer, because the last row works its title out at run time: a
        // null caption must show the program's name.
        CString expectTitle;
    };
    const Case cases[] = {
        {&owner, "Delete Animal", "Delete Animal"},
        {&child, "From a control", "From a control"},
        {&owner, nullptr, CString(AfxGetAppName() && *AfxGetAppName() ? AfxGetAppName() : "Pedivar")},
    };
    for (const Case& c : cases) {
        // The step copies what it sees into these locals, since the box is gone once MessageBox
        // returns. They are made anew in each round, so no round can pass on values left by the
        // one before.
        HWND shownOwner = nullptr;
        CRect box;
        BOOL modal = FALSE;
        CString title;
        Drive({[&](CDialogDriver& d) {
            title = d.GetTitle();
            shownOwner = d.GetOwner();
            d.GetWindowRect(&box);
            modal = d.IsModal();
            d.Click(IDNO);
        }});
        EXPECT_EQ(c.asker->MessageBox("Delete Biscuit?", c.caption, MB_YESNO), IDNO) << c.expectTitle;
        EXPECT_EQ(m_shown, 1);
        EXPECT_EQ(title, c.expectTitle);
        // The expected owner is the same window in every row, also where the child was the one to
        // ask.
        EXPECT_EQ(shownOwner, owner.m_hWnd) << c.expectTitle;
        EXPECT_TRUE(modal);
        // Centres are compared with the rectangle measured after creation, not the one asked for.
        // Two pixels of slack cover the rounding when sizes are halved: a box 301 wide cannot sit
        // exactly in the middle of an owner 500 wide.
        EXPECT_NEAR(box.CenterPoint().x, ownerRect.CenterPoint().x, 2) << c.expectTitle;
        EXPECT_NEAR(box.CenterPoint().y, ownerRect.CenterPoint().y, 2) << c.expectTitle;
    }
    // From here the script answers in place of a real box and records the question, which lets the
    // caption be checked without a driver step.
    CMessageBoxScript script{IDYES};
    EXPECT_EQ(owner.MessageBox("Save?", "Closing", MB_YESNO), IDYES);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].strCaption, "Closing");
    owner.DestroyWindow();
}

TEST_F(SystemDialogs, ScriptedAnswersShowNoBox)
{
    // With no steps the hook fails on the first dialog it sees, so a box shown in spite of the
    // script is caught there as well as by the count below.
    Drive({});
    CMessageBoxScript script{IDNO};
    EXPECT_EQ(AfxMessageBox("Delete?", MB_YESNO), IDNO);
    EXPECT_EQ(m_shown, 0);
}

// ---- Files -----------------------------------------------------------------------------------

TEST_F(SystemDialogs, OpenDialogShowsSettingsAndGivesTheChoice)
{
    const CString herd = MakeFile("herd.txt");
    // The filter string holds pairs of label and pattern split by bars, and two bars end it. The
    // three pairs here must turn up as three filters in the dialog.
    CFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "Text files (*.txt)|*.txt|Pictures|*.jpg;*.jpeg|All|*.*||");
    // m_ofn takes plain character pointers, so the strings behind them have to live until DoModal
    // is done; m_folder is a fixture member and does.
    dlg.m_ofn.lpstrInitialDir = m_folder;
    dlg.m_ofn.lpstrTitle = "Import Gene Configuration";
    // nFilterIndex counts from 1 while the driver counts from 0: the 2 set here is Pictures and is
    // seen as index 1 in the step.
    dlg.m_ofn.nFilterIndex = 2;
    dlg.SetControlText(IDOK, "Import");
    Drive({[&](CDialogDriver& d) {
        EXPECT_EQ(d.GetKind(), CDialogDriver::FileOpen);
        EXPECT_STREQ(d.GetTitle(), "Import Gene Configuration");
        EXPECT_STREQ(d.GetFolder(), m_folder);
        const std::vector<CString> filters = d.GetFilters();
        ASSERT_EQ(filters.size(), 3u);
        EXPECT_STREQ(filters[0], "Text files (*.txt)");
        // A label that does not name its pattern gets it added in brackets, with the semicolon
        // turned into a space. The first label already carries (*.txt) and is left as it is.
        EXPECT_STREQ(filters[1], "Pictures (*.jpg *.jpeg)");
        EXPECT_STREQ(filters[2], "All (*.*)");
        EXPECT_EQ(d.GetFilterIndex(), 1);
        EXPECT_STREQ(d.GetOkText(), "Import");
        // The driver's filter 0 must come back to the caller as nFilterIndex 1, which is checked
        // after the dialog has closed.
        d.SelectFilter(0);
        d.SetFileName("herd");  // the default extension finds herd.txt
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName(), herd);
    // The same choice cut up in the usual ways: herd.txt with its extension, txt without the dot,
    // herd alone, and the folder without a trailing slash.
    EXPECT_STREQ(dlg.GetFileName(), "herd.txt");
    EXPECT_STREQ(dlg.GetFileExt(), "txt");
    EXPECT_STREQ(dlg.GetFileTitle(), "herd");
    EXPECT_STREQ(dlg.GetFolderPath(), m_folder);
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, herd);
    EXPECT_STREQ(dlg.m_ofn.lpstrFileTitle, "herd.txt");
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
    // The flag marks an extension other than the default one. Here the default txt was added to
    // herd, so it stays clear.
    EXPECT_EQ(dlg.m_ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);
}

TEST_F(SystemDialogs, OpenDialogRefusesMissingFileAndAsksAgain)
{
    const CString herd = MakeFile("herd.pvd");
    // There is no default extension, so the names in the steps are typed in full.
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, "Databases|*.pvd||");
    dlg.m_ofn.lpstrInitialDir = m_folder;
    Drive({[](CDialogDriver& d) {
               d.SetFileName("missing.pvd");
               d.Click(IDOK);
           },
           [&](CDialogDriver& d) {
               // The folder itself is missing here, which must give the path message and not the
               // file one of the step before.
               d.SetFileName(m_folder + "/no such folder/x.pvd");
               d.Click(IDOK);
           },
           [](CDialogDriver& d) {
               // A bare name is looked up in the folder the dialog shows, so this becomes the full
               // path of herd.pvd.
               d.SetFileName("herd.pvd");
               d.Click(IDOK);
           }});
    // The script has to exist before DoModal: the two refusals are message boxes too, and without
    // it they would use up driver steps meant for the file dialog.
    CMessageBoxScript script;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Two refusals and one success: the dialog came back after each message.
    EXPECT_EQ(m_shown, 3);
    EXPECT_STREQ(dlg.GetPathName(), herd);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("File not found."), -1);
    EXPECT_NE(script.GetAsked()[1].text.Find("Path does not exist."), -1);
}

TEST_F(SystemDialogs, SaveDialogAddsExtensionAndAsksBeforeReplacing)
{
    const CString existing = MakeFile("Litters.csv");
    CFileDialog dlg(FALSE, "csv", "Litters", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV files|*.csv||");
    dlg.m_ofn.lpstrInitialDir = m_folder;
    Drive({[](CDialogDriver& d) {
               EXPECT_EQ(d.GetKind(), CDialogDriver::FileSave);
               EXPECT_STREQ(d.GetFileName(), "Litters");
               d.Click(IDOK);  // Litters.csv exists: asked, answered No
           },
           [](CDialogDriver& d) { d.Click(IDOK); }});  // asked again, answered Yes
    CMessageBoxScript script;
    // Answers are used up in the order given: No brings the dialog back for a second step, Yes
    // lets it close with the existing path.
    script.Answer(IDNO);
    script.Answer(IDYES);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(m_shown, 2);
    EXPECT_STREQ(dlg.GetPathName(), existing);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("already exists."), -1);
    EXPECT_EQ(AfxGetDefaultMessageBoxButton(script.GetAsked()[0].nType), IDNO);  // Enter never replaces

    // A new name: no question; another extension is kept and marked.
    CFileDialog other(FALSE, "csv", nullptr, OFN_OVERWRITEPROMPT);
    other.m_ofn.lpstrInitialDir = m_folder;
    Drive({[](CDialogDriver& d) {
        d.SetFileName("Summary.txt");
        d.Click(IDOK);
    }});
    ASSERT_EQ(other.DoModal(), IDOK);
    EXPECT_STREQ(other.GetPathName(), m_folder + "/Summary.txt");
    // Summary.txt keeps its own ending although the default is csv, so the result is not
    // Summary.txt.csv and the flag is set.
    EXPECT_NE(other.m_ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);
    // The count covers both dialogs: still the two questions of the first one, so the new name
    // raised none.
    EXPECT_EQ(script.GetAsked().size(), 2u);
}

TEST_F(SystemDialogs, FileDialogCancelAndSmallBuffer)
{
    CFileDialog dlg(TRUE);
    dlg.m_ofn.lpstrInitialDir = m_folder;
    Drive({[](CDialogDriver& d) { d.Click(IDCANCEL); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // After a cancel the path is an empty string, not the folder the dialog was showing.
    EXPECT_STREQ(dlg.GetPathName(), "");

    // A chosen path that does not fit the caller's buffer is not cut short.
    const CString herd = m_folder + "/a rather long database name.pvd";
    // The old content lets the test tell a buffer that was emptied from one that was never
    // touched. Sixteen characters are too few even for the file name alone, which has 31.
    char small[16] = "x";
    CFileDialog save(FALSE);
    save.m_ofn.lpstrFile = small;
    save.m_ofn.nMaxFile = sizeof small;
    save.m_ofn.lpstrInitialDir = m_folder;
    Drive({[](CDialogDriver& d) {
        d.SetFileName("a rather long database name.pvd");
        d.Click(IDOK);
    }});
    ASSERT_EQ(save.DoModal(), IDOK);
    // An empty string tells the caller that nothing usable is in the buffer; a shortened path
    // could name some other file. The dialog object still has the whole path.
    EXPECT_STREQ(small, "");
    EXPECT_STREQ(save.GetPathName(), herd);
}

TEST_F(SystemDialogs, FolderPicker)
{
    const CString sub = m_folder + "/Backups";
    ASSERT_EQ(mkdir(sub, 0700), 0);
    CFolderPickerDialog dlg(m_folder);
    dlg.m_ofn.lpstrTitle = "Backup Device Folder";
    Drive({[&](CDialogDriver& d) {
        EXPECT_EQ(d.GetKind(), CDialogDriver::Folder);
        EXPECT_STREQ(d.GetTitle(), "Backup Device Folder");
        EXPECT_STREQ(d.GetFolder(), m_folder);
        // The folder is given by its full path, while the dialog is showing the parent it started
        // in.
        d.SetFileName(sub);
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName(), sub);
    // For a picked folder this is the folder itself, where a file dialog would give the parent of
    // the file.
    EXPECT_STREQ(dlg.GetFolderPath(), sub);
}

// ---- Colours and fonts -----------------------------------------------------------------------

TEST_F(SystemDialogs, ColourDialogResultAndCustomColours)
{
    COLORREF custom[16];
    // The three factors make the slots tell-tale: slot 5 holds RGB(5, 10, 15), so a shifted index
    // or swapped channels would show.
    for (int i = 0; i < 16; ++i)
        custom[i] = RGB(i, 2 * i, 3 * i);
    CColorDialog dlg(RGB(200, 100, 50), CC_FULLOPEN | CC_ANYCOLOR);
    // The array is handed over by pointer and is both read and written by the dialog, so it must
    // outlive DoModal.
    dlg.m_cc.lpCustColors = custom;
    Drive({[](CDialogDriver& d) {
        EXPECT_EQ(d.GetKind(), CDialogDriver::Color);
        EXPECT_EQ(d.GetColor(), RGB(200, 100, 50));
        EXPECT_EQ(d.GetCustomColor(5), RGB(5, 10, 15));
        d.SetCustomColor(5, RGB(1, 2, 3));
        d.SetColor(RGB(10, 20, 30));
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(custom[5], RGB(1, 2, 3));
    // Slot 6 stands next to the changed one and must still hold its first value.
    EXPECT_EQ(custom[6], RGB(6, 12, 18));

    // Cancelled: no colour, but custom colours made in the dialog are kept.
    CColorDialog cancelled(RGB(1, 1, 1));
    cancelled.m_cc.lpCustColors = custom;
    Drive({[](CDialogDriver& d) {
        d.SetCustomColor(0, RGB(9, 9, 9));
        d.SetColor(RGB(50, 50, 50));
        d.Click(IDCANCEL);
    }});
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The colour set in the step is dropped by the cancel, and the one given to the constructor
    // remains.
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 1, 1));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));

    // The program-wide colours start white.
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[15], RGB(255, 255, 255));
}

LOGFONT MakeLogFont(const char* face, LONG height, LONG weight, BYTE italic)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    // The structure was zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays terminated even when it is cut.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

TEST_F(SystemDialogs, FontDialogOverLogFont)
{
    LOGFONT lf = MakeLogFont("DejaVu Sans", -16, FW_BOLD, 0);
    // The dialog gets the address of lf: it starts from that font and writes the choice back there
    // on OK.
    CFontDialog dlg(&lf);
    Drive({[](CDialogDriver& d) {
        EXPECT_EQ(d.GetKind(), CDialogDriver::Font);
        LOGFONT shown{};
        d.GetFont(shown);
        EXPECT_STREQ(shown.lfFaceName, "DejaVu Sans");
        EXPECT_EQ(shown.lfHeight, -16);
        EXPECT_EQ(shown.lfWeight, FW_BOLD);
        d.SetFont(MakeLogFont("Liberation Serif", -32, FW_NORMAL, 1));
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetFaceName(), "Liberation Serif");
    EXPECT_TRUE(dlg.IsItalic());
    EXPECT_FALSE(dlg.IsBold());
    EXPECT_EQ(dlg.m_lf.lfHeight, -32);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    // A negative lfHeight is a character height in pixels. At 96 pixels to the inch 32 pixels are
    // 32 * 720 / 96 = 240 tenths, or 24 points; reading the resolution keeps the check right on
    // other screens.
    EXPECT_NEAR(dlg.GetSize(), 32 * 720.0 / ppi, 1);  // tenths of a point
    // The caller's LOGFONT receives the choice too.
    EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
    EXPECT_EQ(lf.lfItalic, 1);

    // lf now holds the font chosen above, so a cancelled dialog that wrote to it would be noticed.
    CFontDialog cancelled(&lf);
    Drive({[](CDialogDriver& d) {
        d.SetFont(MakeLogFont("DejaVu Sans Mono", -10, FW_NORMAL, 0));
        d.Click(IDCANCEL);
    }});
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
}

// ---- Printing --------------------------------------------------------------------------------

TEST_F(SystemDialogs, PrintDialogFeedsPrinterSettings)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    // Naming the PDF printer keeps the test independent of which printer the machine has as its
    // default.
    ASSERT_TRUE(dlg.SetPrinter(PdfPrinterName()));
    Drive({[](CDialogDriver& d) {
        EXPECT_EQ(d.GetKind(), CDialogDriver::Print);
        EXPECT_STREQ(d.GetPrinterName(), PdfPrinterName());
        d.SetCopies(3);
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetDeviceName(), PdfPrinterName());
    ASSERT_NE(dlg.GetDevMode(), nullptr);
    EXPECT_TRUE(ValidateDevMode(dlg.GetDevMode(), sizeof(DEVMODE)));
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_TRUE(dlg.PrintAll());

    CPrintDialog cancelled(TRUE);
    ASSERT_TRUE(cancelled.SetPrinter(PdfPrinterName()));
    Drive({[](CDialogDriver& d) { d.Click(IDCANCEL); }});
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    // Unknown printers and damaged settings are refused.
    EXPECT_FALSE(cancelled.SetPrinter("No Such Printer"));
    DEVMODE damaged{};
    // Filling the block with 0x7F puts nonsense into every field, the sizes included.
    std::memset(&damaged, 0x7F, sizeof damaged);
    // The call succeeds because the printer's name is good. What is refused is the damaged block,
    // so the dialog must end up with settings that pass the check below.
    ASSERT_TRUE(cancelled.SetPrinter(PdfPrinterName(), &damaged));
    EXPECT_TRUE(ValidateDevMode(cancelled.GetDevMode(), sizeof(DEVMODE)));
}

TEST_F(SystemDialogs, PageSetupAndPrinterSettingsDialog)
{
    CPageSetupDialog dlg(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
    ASSERT_TRUE(dlg.SetPrinter(PdfPrinterName()));
    // The order is left, top, right, bottom in hundredths of a millimetre: 10, 15, 10 and 20 mm.
    dlg.m_psd.rtMargin = RECT{1000, 1500, 1000, 2000};
    Drive({[](CDialogDriver& d) {
        EXPECT_EQ(d.GetKind(), CDialogDriver::PageSetup);
        d.SetOrientation(DMORIENT_LANDSCAPE);
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.GetDevMode(), nullptr);
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    const CSize paper = dlg.GetPaperSize();
    EXPECT_GT(paper.cx, paper.cy);  // landscape
    RECT margins, least;
    dlg.GetMargins(&margins, &least);
    // The sum, 1000 + 1500 + 1000 + 2000 = 5500, is compared because it does not depend on which
    // side a margin lands on when the sheet is turned. The slack of 20 is 0.2 mm.
    EXPECT_NEAR(margins.top + margins.bottom + margins.left + margins.right, 5500, 20);

    // The printer's settings dialog behind DocumentProperties.
    DEVMODE dm;
    ASSERT_TRUE(CreateDefaultDevMode(PdfPrinterName(), &dm));
    // Set by hand, so that the step has a known value to find and a real change to make.
    dm.dmOrientation = DMORIENT_PORTRAIT;
    Drive({[](CDialogDriver& d) {
        EXPECT_EQ(d.GetOrientation(), DMORIENT_PORTRAIT);
        d.SetOrientation(DMORIENT_LANDSCAPE);
        d.Click(IDOK);
    }});
    DEVMODE out;
    // The flags ask for three things at once: read the settings from dm, show the dialog, and
    // write the outcome to out. dm itself stays the starting point for the second call.
    EXPECT_EQ(
        DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, &dm, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER),
        IDOK);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    Drive({[](CDialogDriver& d) { d.Click(IDCANCEL); }});
    EXPECT_EQ(
        DocumentProperties(nullptr, nullptr, PdfPrinterName(), &out, &dm, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER),
        IDCANCEL);
}

}  // namespace

namespace {

// The owner window destroyed while its dialog is up takes the dialog with it: the dialog
// ends as cancelled instead of being freed twice.
TEST_F(SystemDialogs, OwnerDestroyedWhileDialogIsUp)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 300, 200), nullptr, 0));
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, nullptr, &owner);
    // The step presses nothing, so the IDCANCEL below can come only from the owner going away.
    Drive({[&](CDialogDriver&) { owner.DestroyWindow(); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    CWnd second;
    ASSERT_TRUE(second.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CRect(0, 0, 300, 200), nullptr, 0));
    // A Yes/No box has no Cancel to fall back on, so losing its owner must give the default
    // button, here the second one, IDNO.
    Drive({[&](CDialogDriver&) { second.DestroyWindow(); }});
    EXPECT_EQ(AfxShowSystemMessageBox(second.m_hWnd, "Close?", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
}

}  // namespace

namespace {

// Offscreen with nobody to answer, dialogs end at once instead of waiting for ever.
TEST_F(SystemDialogs, OffscreenWithoutDriverNothingWaits)
{
    // With no hook there is nobody to press a button.
    AfxSetDialogDriverHook(nullptr);
    EXPECT_EQ(AfxMessageBox("Nobody sees this.", MB_YESNO | MB_DEFBUTTON2), IDNO);
    AFX_MSGBOX_EX ex;
    ex.bOfferDontShowAgain = TRUE;
    // The default button is the answer here, IDOK, although the box has a Cancel; a box that is
    // shown and then closed would give IDCANCEL instead.
    EXPECT_EQ(AfxMessageBoxEx("Nor this.", MB_OKCANCEL, 0, ex), IDOK);
    EXPECT_FALSE(ex.bDontShowAgain);
    CFileDialog dlg(TRUE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    CColorDialog colour;
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
}

TEST_F(SystemDialogs, OpenDialogWithSeveralFiles)
{
    const CString a = MakeFile("a.txt");
    const CString b = MakeFile("b.txt");
    char list[512];
    // The buffer is also read as the first file name shown, so it must hold a terminated string
    // before the dialog opens.
    list[0] = 0;
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    dlg.m_ofn.lpstrFile = list;
    dlg.m_ofn.nMaxFile = sizeof list;
    dlg.m_ofn.lpstrInitialDir = m_folder;
    Drive({[](CDialogDriver& d) {
        // Several names are typed in quotes with a space between, which keeps names that contain
        // spaces apart.
        d.SetFileName("\"a.txt\" \"b.txt\"");
        d.Click(IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<CString> chosen;
    // GetNextPathName moves pos on and leaves it null after the last file, which ends the loop.
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        chosen.push_back(dlg.GetNextPathName(pos));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_STREQ(chosen[0], a);
    EXPECT_STREQ(chosen[1], b);
    // The classic list: the folder, then each name, then an empty one.
    const char* p = list;
    EXPECT_STREQ(p, m_folder);
    // One more than the length steps over the terminator to the next string in the buffer.
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "a.txt");
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "b.txt");
    p += std::strlen(p) + 1;
    EXPECT_STREQ(p, "");
}

}  // namespace

namespace {

// A window that notes every key and click it is given, and every key offered to it before
// translation (where a frame's accelerators would run).
class CInputLog : public CWnd {
public:
    std::vector<UINT> keys;
    int clicks = 0;
    // Counted apart from keys: a key could be kept from OnKeyDown and still have set off an
    // accelerator.
    int offered = 0;
    void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back(nChar); }
    void OnLButtonDown(UINT, CPoint) { ++clicks; }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            ++offered;
        // FALSE lets the key travel on to OnKeyDown, so one key press raises both counts.
        return FALSE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
// OnKeyDown and OnLButtonDown are not overrides; without these entries they would not be called
// and the log would stay empty for the wrong reason.
BEGIN_MESSAGE_MAP(CInputLog, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// While a system dialog is up its owner takes no input, neither the keys typed in the dialog
// nor keys and clicks that reach the owner some other way; once it is answered all is as before.
TEST_F(SystemDialogs, ADialogTakesAllInputOfItsOwnerUntilAnswered)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 400, 300), nullptr, 0));
    CInputLog log;
    ASSERT_TRUE(log.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 100),
                             &frame, 7));
    log.SetFocus();
    // Two kinds of dialog go through the same check, one asked for by the child and one given the
    // frame as its owner.
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"message box", [&] { log.MessageBox("Are you sure?", "Delete", MB_YESNO | MB_DEFBUTTON2); }},
        {"file dialog",
         [&] {
             CFileDialog dlg(TRUE, nullptr, nullptr, 0, nullptr, &frame);
             dlg.DoModal();
         }},
    };
    for (const auto& c : cases) {
        log.keys.clear();
        log.clicks = log.offered = 0;
        // Starts as TRUE so that a step that never ran fails the check below.
        BOOL ownerEnabled = TRUE;
        Drive({[&](CDialogDriver& d) {
            ownerEnabled = ::IsWindowEnabled(frame.m_hWnd);
            d.PressKey(VK_DELETE);
            d.PressKey('D');
            // This pair skips the dialog and aims straight at the owner's child, unlike the two
            // keys pressed in the dialog above.
            AfxSimulateKey(log.m_hWnd, VK_DELETE);
            AfxSimulateClick(log.m_hWnd);
            // The Yes/No box has no Cancel, so the first click fails there and No is pressed; the
            // file dialog takes the first.
            d.Click(IDCANCEL) || d.Click(IDNO);
        }});
        c.ask();
        EXPECT_EQ(m_shown, 1) << c.name;
        EXPECT_FALSE(ownerEnabled) << c.name;
        EXPECT_TRUE(log.keys.empty()) << c.name;
        EXPECT_EQ(log.clicks, 0) << c.name;
        EXPECT_EQ(log.offered, 0) << c.name;
        EXPECT_TRUE(::IsWindowEnabled(frame.m_hWnd)) << c.name;
        // The second half proves the window can hear: the same key and click must now arrive
        // exactly once, otherwise the empty logs above would mean nothing.
        log.SetFocus();
        AfxSimulateKey(log.m_hWnd, VK_DELETE);
        AfxSimulateClick(log.m_hWnd);
        EXPECT_EQ(log.keys, std::vector<UINT>{VK_DELETE}) << c.name;
        EXPECT_EQ(log.clicks, 1) << c.name;
        EXPECT_EQ(log.offered, 1) << c.name;
    }
    frame.DestroyWindow();
}

}  // namespace
