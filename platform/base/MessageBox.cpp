/*
 * Answers message boxes by trying three sources in turn: the newest live script, then the
 * installed handler, then a fallback that prints to stderr and picks the default button. The
 * extended box tries the script and its own handler first, then hands over to the plain box.
 * Scripts form a linked list headed by a file-level pointer, which their constructors and
 * destructors maintain.
 */
#include "platform/base/MessageBox.h"

#include "platform/base/StringTable.h"

#include <cstdio>

namespace {

// The function-local static is constructed on first call, so a handler can be installed even while
// other translation units are still initialising.
AfxMessageBoxHandler& Handler()
{
    static AfxMessageBoxHandler handler;
    return handler;
}

AfxMessageBoxExHandler& HandlerEx()
{
    static AfxMessageBoxExHandler handler;
    return handler;
}

// Newest live script, or null; older ones are reached through m_pPrevious.
CMessageBoxScript* g_script = nullptr;

}  // namespace

int AfxGetMessageBoxButtons(UINT nType, int pButtons[3])
{
    static const int kButtons[6][3] = {
        {IDOK, 0, 0},     {IDOK, IDCANCEL, 0},    {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0},
    };
    static const int kCounts[6] = {1, 2, 3, 3, 2, 2};
    UINT kind = nType & MB_TYPEMASK;
    // Type values above 5 have no row in the tables and are treated as MB_OK.
    if (kind > 5)
        kind = 0;
    for (int i = 0; i < 3; ++i)
        pButtons[i] = kButtons[kind][i];
    return kCounts[kind];
}

int AfxGetDefaultMessageBoxButton(UINT nType)
{
    int buttons[3];
    int count = AfxGetMessageBoxButtons(nType, buttons);
    int index = static_cast<int>((nType & MB_DEFMASK) >> 8);
    // MB_YESNO | MB_DEFBUTTON2 gives index 1 and so IDNO; MB_OK | MB_DEFBUTTON2 also gives 1, but
    // with one button it falls back to IDOK.
    return buttons[index < count ? index : 0];
}

AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler)
{
    // Moving leaves the stored function in an unspecified state, so the assignment must follow at
    // once.
    AfxMessageBoxHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

int AfxMessageBox(LPCTSTR pszText, UINT nType, UINT nIDHelp)
{
    CString text = pszText ? pszText : "";
    if (g_script)
        return g_script->Respond(text, nType, nIDHelp);
    if (Handler())
        return Handler()(text, nType, nIDHelp);
    std::fprintf(stderr, "%s\n", text.GetString());
    return AfxGetDefaultMessageBoxButton(nType);
}

AfxMessageBoxExHandler AfxSetMessageBoxExHandler(AfxMessageBoxExHandler handler)
{
    AfxMessageBoxExHandler old = std::move(HandlerEx());
    HandlerEx() = std::move(handler);
    return old;
}

int AfxMessageBoxEx(LPCTSTR pszText, UINT nType, UINT nIDHelp, AFX_MSGBOX_EX& ex)
{
    // Cleared up front so that the fallback to the plain box, which never sees ex, reports no
    // tick.
    ex.bDontShowAgain = FALSE;
    CString text = pszText ? pszText : "";
    if (g_script)
        return g_script->RespondEx(text, nType, nIDHelp, ex);
    if (HandlerEx())
        return HandlerEx()(text, nType, nIDHelp, ex);
    return AfxMessageBox(text, nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    AfxLoadString(nIDPrompt, text);
    // The value -1 means that no help id was given; 0 is passed on as it is.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

CMessageBoxScript::CMessageBoxScript() : m_pPrevious(g_script)
{
    g_script = this;
}

CMessageBoxScript::CMessageBoxScript(std::initializer_list<int> answers) : CMessageBoxScript()
{
    m_answers.assign(answers.begin(), answers.end());
    // Respond pops both queues together, so they must keep equal length.
    m_ticks.assign(m_answers.size(), FALSE);
}

CMessageBoxScript::~CMessageBoxScript()
{
    // Scripts end in the reverse order of their making; unlink this one wherever it is.
    if (g_script == this) {
        g_script = m_pPrevious;
        return;
    }
    for (CMessageBoxScript* s = g_script; s; s = s->m_pPrevious)
        if (s->m_pPrevious == this) {
            s->m_pPrevious = m_pPrevious;
            break;
        }
}

int CMessageBoxScript::Respond(const CString& text, UINT nType, UINT nIDHelp)
{
    int answer;
    if (m_answers.empty()) {
        answer = AfxGetDefaultMessageBoxButton(nType);
    } else {
        answer = m_answers.front();
        m_answers.pop_front();
        m_ticks.pop_front();
    }
    m_asked.push_back({text, nType, nIDHelp, answer, CString(), FALSE, FALSE, 0});
    return answer;
}

int CMessageBoxScript::RespondEx(const CString& text, UINT nType, UINT nIDHelp, AFX_MSGBOX_EX& ex)
{
    // Read the tick before Respond, which pops it along with the answer.
    const BOOL tick = !m_ticks.empty() && m_ticks.front();
    const int answer = Respond(text, nType, nIDHelp);
    Asked& asked = m_asked.back();
    asked.strCaption = ex.strCaption;
    asked.bDontShowOffered = ex.bOfferDontShowAgain;
    asked.nExtButtons = ex.nExtButtons;
    // A tick queued for a box that offers no check box is used up but not reported.
    ex.bDontShowAgain = ex.bOfferDontShowAgain && tick;
    asked.bDontShowAgain = ex.bDontShowAgain;
    return answer;
}
