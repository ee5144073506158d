// Message boxes without a window system: the declarations the program calls, a replaceable
// implementation (the window layer installs the real box) and a scripted-answer hook for tests.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <deque>
#include <functional>
#include <vector>

// Buttons.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
// Icons.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFBUTTON4 = 0x00000300;
constexpr UINT MB_DEFMASK = 0x00000F00;
// Modality and placement.
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_HELP = 0x00004000;
constexpr UINT MB_NOFOCUS = 0x00008000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr UINT MB_RIGHT = 0x00080000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
// The answers of the extended buttons "Yes to all" and "No to all".
constexpr int IDYESTOALL = 10;
constexpr int IDNOTOALL = 11;

// The program's extended button set (AFX_MSGBOX_EX::nExtButtons): "Yes to all" after Yes and
// "No to all" after No, for a question asked of many records in turn.
constexpr UINT MBX_TOALL = 0x0001;

// The box: text, MB_* type, help context id; returns the ID* of the button pressed.
int AfxMessageBox(LPCTSTR pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The same with the text from the string table (the id is the help id unless one is given).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// The buttons of a box type in order (at most 3; returns their count) and its default button.
int AfxGetMessageBoxButtons(UINT nType, int pButtons[3]);
int AfxGetDefaultMessageBoxButton(UINT nType);

// The implementation that shows boxes. Without one (and without a script) a box writes its
// text to stderr and answers with its default button. Returns the one installed before.
using AfxMessageBoxHandler = std::function<int(const CString& text, UINT nType, UINT nIDHelp)>;
AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

// The program's own boxes: a caption and, for a message the user may switch off, a "Don't
// show this message again" check box whose state comes back in bDontShowAgain.
struct AFX_MSGBOX_EX {
    CString strCaption;  // empty: the program's name
    BOOL bOfferDontShowAgain = FALSE;
    BOOL bDontShowAgain = FALSE;  // out: the user ticked the check box
    UINT nExtButtons = 0;         // the program's extended button set, 0 for none
};
// Answered by a script, else by the installed extended implementation, else as
// AfxMessageBox (without the caption and with the check box left clear).
int AfxMessageBoxEx(LPCTSTR pszText, UINT nType, UINT nIDHelp, AFX_MSGBOX_EX& ex);
using AfxMessageBoxExHandler = std::function<int(const CString& text, UINT nType, UINT nIDHelp, AFX_MSGBOX_EX& ex)>;
AfxMessageBoxExHandler AfxSetMessageBoxExHandler(AfxMessageBoxExHandler handler);

// Scripted answers for tests: while one of these lives, every box is answered from its queue
// (the default button once the queue is empty) and nothing is shown; each box asked is
// recorded. Scripts nest: the newest one answers.
class CMessageBoxScript {
public:
    struct Asked {
        CString text;
        UINT nType;
        UINT nIDHelp;
        int nAnswer;
        CString strCaption;  // boxes asked through AfxMessageBoxEx
        BOOL bDontShowOffered = FALSE;
        BOOL bDontShowAgain = FALSE;
        UINT nExtButtons = 0;  // boxes asked through AfxMessageBoxEx
    };

    CMessageBoxScript();
    explicit CMessageBoxScript(std::initializer_list<int> answers);
    ~CMessageBoxScript();
    CMessageBoxScript(const CMessageBoxScript&) = delete;
    CMessageBoxScript& operator=(const CMessageBoxScript&) = delete;

    // bDontShowAgain ticks the "don't show again" box when the box offers one.
    void Answer(int nAnswer, BOOL bDontShowAgain = FALSE)
    {
        m_answers.push_back(nAnswer);
        m_ticks.push_back(bDontShowAgain);
    }
    const std::vector<Asked>& GetAsked() const { return m_asked; }
    size_t GetPendingCount() const { return m_answers.size(); }

    int Respond(const CString& text, UINT nType, UINT nIDHelp);
    int RespondEx(const CString& text, UINT nType, UINT nIDHelp, AFX_MSGBOX_EX& ex);

private:
    std::deque<int> m_answers;
    std::deque<BOOL> m_ticks;  // parallel to m_answers
    std::vector<Asked> m_asked;
    CMessageBoxScript* m_pPrevious;
};
