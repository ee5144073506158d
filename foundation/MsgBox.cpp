/*
 * Turns a printf-style format into a finished message text, shows it in a box and returns the
 * button pressed, or returns a remembered answer without a box. The variadic functions at the end
 * gather their arguments and go through MsgBoxV or MsgBoxCaptionV to DispatchMessageBox, which
 * calls the installed hook or, without one, ShowNamedMessageBox. Remembered answers, registered
 * prompts, the hook and the exit handler each live in a function-local static. Switching a message
 * on or off raises the settings-changed flag, and PersistMessageBoxSettings moves the answers to
 * and from the profile.
 */
#include "foundation/MsgBox.h"

#include "platform/base/StringTable.h"

#include "foundation/CharTables.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Key -> the answer given in place of the switched-off message. Keys that are shown have
// no entry.
std::map<CString, int>& Answers()
{
    // Built on the first call, so code that runs during static initialisation elsewhere can
    // already use it.
    static std::map<CString, int> answers;
    return answers;
}

std::vector<CMyMsgType>& Prompts()
{
    static std::vector<CMyMsgType> prompts;
    return prompts;
}

MessageBoxExHook& Hook()
{
    static MessageBoxExHook hook;
    return hook;
}

std::function<void(int)>& FatalExit()
{
    // A replacement handler may return, and then DispatchMessageBox goes on to return the answer.
    static std::function<void(int)> handler = [](int code) { std::exit(code); };
    return handler;
}

void RegisterExchangerOnce()
{
    static bool done = false;
    if (!done) {
        // Set before registering because PersistMessageBoxSettings calls this function too; an
        // exchanger run during registration would otherwise register again.
        done = true;
        RegisterSettingsExchanger([](BOOL bLoad) { return PersistMessageBoxSettings(bLoad); });
    }
}

CString CaptionFromId(UINT nCaptionID)
{
    CString caption;
    // An id of 0 or a string that fails to load leaves the caption empty.
    if (nCaptionID != 0 && AfxLoadString(nCaptionID, caption))
        caption = ExpandTerms(caption);
    return caption;
}

}  // namespace

// --- Stored answers -------------------------------------------------------------------------

const CMyMsgType* FindRegisteredMessagePrompt(LPCTSTR key)
{
    if (!key)
        return nullptr;
    // The first entry wins when a key was registered twice. The pointer aims into the vector, so a
    // later RegisterMessagePrompt or ClearRegisteredMessagePrompts can make it dangle.
    for (const CMyMsgType& t : Prompts())
        if (t.key == key)
            return &t;
    return nullptr;
}

BOOL GetMessageBoxSetting(LPCTSTR key, int* pAnswer)
{
    // A null or empty key has no stored answer, so it falls through and counts as shown.
    if (key && *key) {
        auto it = Answers().find(CString(key));
        if (it != Answers().end()) {
            if (pAnswer)
                *pAnswer = it->second;
            return FALSE;
        }
    }
    if (pAnswer) {
        const CMyMsgType* t = FindRegisteredMessagePrompt(key);
        *pAnswer = t ? AfxGetDefaultMessageBoxButton(t->nType) : IDOK;
    }
    return TRUE;
}

void SetMessageBoxSetting(LPCTSTR key, BOOL bShow, int nAnswer)
{
    if (!key || !*key)
        return;
    RegisterExchangerOnce();
    const CString k(key);
    auto it = Answers().find(k);
    if (bShow) {
        // Nothing stored already means shown, so the settings are not marked as changed.
        if (it == Answers().end())
            return;
        Answers().erase(it);
    } else {
        // Stored answers stay above zero, since loading drops other values; the default argument 0
        // therefore becomes IDOK.
        if (nAnswer <= 0)
            nAnswer = IDOK;
        if (it != Answers().end() && it->second == nAnswer)
            return;
        Answers()[k] = nAnswer;
    }
    SetSettingsChangedFlag();
}

void ResetMessageBoxSettings()
{
    if (!Answers().empty()) {
        Answers().clear();
        SetSettingsChangedFlag();
    }
}

BOOL PersistMessageBoxSettings(BOOL bLoad)
{
    RegisterExchangerOnce();
    if (!bLoad)
        return ExchangeProfileNamedInts(FALSE, "Settings", "MessageBoxes", Answers());
    // Loads into a separate map, so a failed read leaves the current answers as they were. A
    // successful one replaces them all and does not raise the settings-changed flag.
    std::map<CString, int> read;
    if (!ExchangeProfileNamedInts(TRUE, "Settings", "MessageBoxes", read))
        return FALSE;
    Answers().clear();
    for (const auto& [key, answer] : read)
        if (answer > 0)  // a damaged entry shows the message again
            Answers()[key] = answer;
    return TRUE;
}

void RegisterMessagePrompt(LPCTSTR key, LPCTSTR text, UINT nType, UINT nExtButtons)
{
    if (!key || !*key)
        return;
    // Repeated keys are not filtered out: each call adds an entry.
    Prompts().push_back({CString(key), ExpandTerms(text), nType, nExtButtons});
}

const std::vector<CMyMsgType>& GetRegisteredMessagePrompts()
{
    return Prompts();
}
void ClearRegisteredMessagePrompts()
{
    Prompts().clear();
}

// --- The core --------------------------------------------------------------------------------

int ShowNamedMessageBox(LPCTSTR text, LPCTSTR caption, UINT nType, UINT nExtButtons, LPARAM /*extra*/, LPCTSTR key,
                        UINT nIDHelp)
{
    const bool keyed = key && *key;
    int stored;
    // GetMessageBoxSetting returns FALSE only after filling in the answer, so stored is set
    // whenever it is returned.
    if (keyed && !GetMessageBoxSetting(key, &stored))
        return stored;
    AFX_MSGBOX_EX ex;
    ex.strCaption = caption ? caption : "";
    ex.bOfferDontShowAgain = keyed;
    ex.nExtButtons = nExtButtons;
    const int answer = AfxMessageBoxEx(text, nType, nIDHelp, ex);
    // Cancel is not remembered even with the box ticked; a stored Cancel would silently abandon
    // the same operation every time.
    if (keyed && ex.bDontShowAgain && answer != IDCANCEL)
        SetMessageBoxSetting(key, FALSE, answer);
    return answer;
}

MessageBoxExHook SetMessageBoxExHook(MessageBoxExHook hook)
{
    // Hands the old hook to the caller, who can put it back later. An empty hook restores the
    // built-in path.
    MessageBoxExHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

std::function<void(int)> SetFatalExitHandler(std::function<void(int)> handler)
{
    std::function<void(int)> old = std::move(FatalExit());
    FatalExit() = std::move(handler);
    return old;
}

int DispatchMessageBox(LPCTSTR text, LPCTSTR caption, UINT nType, UINT nIDHelp, UINT nExtButtons, LPARAM extra,
                       LPCTSTR key)
{
    if (!text || !*text)
        return -1;
    // The two targets take their arguments in different orders: the hook has the help id before
    // the extra buttons, ShowNamedMessageBox has it last. Both are UINT, so a mix-up would still
    // compile.
    const int answer = Hook() ? Hook()(text, caption, nType, nIDHelp, nExtButtons, extra, key)
                              : ShowNamedMessageBox(text, caption, nType, nExtButtons, extra, key, nIDHelp);
    // An exact comparison, not a bit test: MB_ICONSTOP combined with MB_YESNO, for example, does
    // not end the program.
    if (nType == MB_ICONSTOP)
        FatalExit()(1);
    return answer;
}

CString PrepareMessageText(LPCTSTR format, va_list args)
{
    // Terms are expanded before formatting, so an argument that happens to contain term markup is
    // left alone. The args list is used up here and must not be read again by the caller.
    const CString expanded = ExpandTermsInFormat(format);
    CString text;
    text.FormatV(expanded, args);
    if (text.IsEmpty())
        return text;
    // First letter in upper case.
    const char* p = text;
    const char* end = p + text.GetLength();
    // Decode moves p past the first character, so p to end is the rest of the text. Working on
    // whole characters keeps a multi-byte first letter intact.
    const uint32_t first = Utf8::Decode(p, end);
    const uint32_t upper = UpperChar(first);
    if (upper != first) {
        std::string s;
        Utf8::Append(s, upper);
        s.append(p, (size_t)(end - p));
        text = CString(s.c_str(), (int)s.size());
    }
    // A text that ends in a line break would get its full stop on a line of its own.
    text.TrimRight("\r\n");
    // A text made only of line breaks is empty by now and gets no full stop.
    if (text.IsEmpty())
        return text;
    // Looks at the last byte only, which is enough because bytes of multi-byte UTF-8 characters
    // never equal an ASCII mark. "file not found\n" ends up as "File not found."
    const char last = text[text.GetLength() - 1];
    if (last != '.' && last != '?' && last != '!')
        text += '.';
    return text;
}

int MsgBoxCaptionV(LPCTSTR key, LPCTSTR caption, LPCTSTR format, va_list args, UINT nType, UINT nExtButtons,
                   UINT nIDHelp)
{
    const CString text = PrepareMessageText(format ? format : "", args);
    // Answers IDCANCEL before DispatchMessageBox could give its -1, so the Yes/No functions report
    // FALSE for an empty text.
    if (text.IsEmpty())
        return IDCANCEL;
    const CString expandedCaption = ExpandTerms(caption ? caption : "");
    return DispatchMessageBox(text, expandedCaption, nType, nIDHelp, nExtButtons, 0, key);
}

int MsgBoxV(LPCTSTR key, UINT nCaptionID, LPCTSTR format, va_list args, UINT nType, UINT nExtButtons, UINT nIDHelp)
{
    const CString caption = CaptionFromId(nCaptionID);
    return MsgBoxCaptionV(key, caption, format, args, nType, nExtButtons, nIDHelp);
}

// --- The family -----------------------------------------------------------------------------

#define PV_MSGBOX_BODY(call)                                                                                           \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    const int answer = call;                                                                                           \
    va_end(args);

int WarningMsgRaw(LPCTSTR key, UINT nCaptionID, LPCTSTR format, ...)
{
    // The macro declares args and answer in this scope and starts the list after a parameter named
    // format, so each function using it must have format as its last named parameter.
    PV_MSGBOX_BODY(MsgBoxV(key, nCaptionID, format, args, MB_OK | MB_ICONEXCLAMATION))
    return answer;
}

int WarningMsgCaptionRaw(LPCTSTR caption, LPCTSTR format, ...)
{
    // The null key means that no answer is looked up or stored and the box offers no "don't show
    // again".
    PV_MSGBOX_BODY(MsgBoxCaptionV(nullptr, caption, format, args, MB_OK | MB_ICONEXCLAMATION))
    return answer;
}

int InfoMsgRaw(LPCTSTR key, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxV(key, 0, format, args, MB_OK | MB_ICONINFORMATION))
    return answer;
}

int InfoMsgCaptionRaw(LPCTSTR caption, LPCTSTR key, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxCaptionV(key, caption, format, args, MB_OK | MB_ICONINFORMATION))
    return answer;
}

BOOL YesNoMsgRaw(LPCTSTR key, UINT nCaptionID, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxV(key, nCaptionID, format, args, MB_YESNO | MB_ICONQUESTION))
    return answer == IDYES;
}

BOOL YesNoMsgCaptionRaw(LPCTSTR key, LPCTSTR caption, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxCaptionV(key, caption, format, args, MB_YESNO | MB_ICONQUESTION))
    return answer == IDYES;
}

BOOL YesNoMsgDefaultNoRaw(LPCTSTR key, UINT nCaptionID, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxV(key, nCaptionID, format, args, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2))
    return answer == IDYES;
}

BOOL YesNoMsgCaptionDefaultNoRaw(LPCTSTR key, LPCTSTR caption, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxCaptionV(key, caption, format, args, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2))
    return answer == IDYES;
}

BOOL YesNoWarningMsgCaptionDefaultNoRaw(LPCTSTR caption, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxCaptionV(nullptr, caption, format, args, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2))
    return answer == IDYES;
}

int YesNoCancelMsgRaw(LPCTSTR key, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxV(key, 0, format, args, MB_YESNOCANCEL | MB_ICONQUESTION))
    return answer;
}

int YesNoCancelMsgDefaultNoRaw(LPCTSTR key, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxV(key, 0, format, args, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2))
    return answer;
}

int YesNoCancelWarningMsgCaptionDefaultCancelRaw(LPCTSTR caption, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxCaptionV(nullptr, caption, format, args, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3))
    return answer;
}

int YesNoCancelMsgCaptionDefaultCancelRaw(LPCTSTR caption, LPCTSTR format, ...)
{
    PV_MSGBOX_BODY(MsgBoxCaptionV(nullptr, caption, format, args, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3))
    return answer;
}

int YesToAllNoToAllCancelMsgCaptionRaw(LPCTSTR caption, LPCTSTR format, ...)
{
    // MBX_TOALL adds the extra buttons to the normal three; the answer is passed on as it is, so
    // callers must handle the "to all" values as well.
    PV_MSGBOX_BODY(MsgBoxCaptionV(nullptr, caption, format, args, MB_YESNOCANCEL | MB_ICONQUESTION, MBX_TOALL))
    return answer;
}

void FatalErrorMsgRaw(LPCTSTR format, ...)
{
    // MB_ICONSTOP stands alone here because DispatchMessageBox ends the program only for exactly
    // that type.
    PV_MSGBOX_BODY(MsgBoxV(nullptr, 0, format, args, MB_ICONSTOP))
    (void)answer;
}
