#pragma once
// The program's message boxes: texts pass through the terminology layer, begin with a
// capital and end with a full stop; a message with a prompt key can be switched off by the
// user ("don't show this message again"), after which its stored answer is given without a
// box.
#include "platform/base/MessageBox.h"
#include "platform/base/String.h"

#include <cstdarg>
#include <functional>
#include <vector>

// --- Stored answers ---------------------------------------------------------------------
// TRUE when the keyed message will be shown (nothing stored for it, or stored as shown);
// FALSE when the user has switched it off, and then *pAnswer receives the stored answer.
// While the message is shown *pAnswer receives the answer assumed for it: the default
// button of its registered box type, else IDOK.
BOOL GetMessageBoxSetting(LPCTSTR key, int* pAnswer = nullptr);
// bShow FALSE switches the message off with the answer to give in its place.
void SetMessageBoxSetting(LPCTSTR key, BOOL bShow, int nAnswer = 0);
// Every message shown again.
void ResetMessageBoxSettings();
// Loads or saves the stored answers: section "Settings", value "MessageBoxes", a packed
// list of keys and answers. Registered as a settings exchanger on first use of the store.
BOOL PersistMessageBoxSettings(BOOL bLoad);

// A message the user may review in the message-prompt manager.
struct CMyMsgType {
    CString key;
    CString text;  // description "\n" title, terms expanded at registration
    UINT nType;
    UINT nExtButtons;
};
void RegisterMessagePrompt(LPCTSTR key, LPCTSTR text, UINT nType, UINT nExtButtons = 0);
const std::vector<CMyMsgType>& GetRegisteredMessagePrompts();
const CMyMsgType* FindRegisteredMessagePrompt(LPCTSTR key);
void ClearRegisteredMessagePrompts();

// --- The core -----------------------------------------------------------------------------
// With a key whose message is switched off, returns the stored answer without a box;
// otherwise shows the box (offering "don't show again" when a key is given) and, when the
// user ticked it and did not cancel, stores the answer under the key.
int ShowNamedMessageBox(LPCTSTR text, LPCTSTR caption, UINT nType, UINT nExtButtons, LPARAM extra, LPCTSTR key,
                        UINT nIDHelp = 0);
// The application's keyed box (it disables its windows, closes popups and picks the
// caption, then calls ShowNamedMessageBox). Without one ShowNamedMessageBox is called.
using MessageBoxExHook = std::function<int(LPCTSTR text, LPCTSTR caption, UINT nType, UINT nIDHelp, UINT nExtButtons,
                                           LPARAM extra, LPCTSTR key)>;
MessageBoxExHook SetMessageBoxExHook(MessageBoxExHook hook);
// The entry of every program box: an empty text gives -1 without a box; a box whose type
// is exactly MB_ICONSTOP ends the program with exit code 1 once it is answered.
int DispatchMessageBox(LPCTSTR text, LPCTSTR caption, UINT nType, UINT nIDHelp, UINT nExtButtons, LPARAM extra,
                       LPCTSTR key);
// What ends the program after a fatal message (tests replace it); returns the one before.
std::function<void(int)> SetFatalExitHandler(std::function<void(int)> handler);

// The text as boxes show it: formatted, terms expanded (in the format, so that the
// arguments are shown as given), first letter capitalised, a full stop added unless it
// ends in ".", "?" or "!".
CString PrepareMessageText(LPCTSTR format, va_list args);

// Format, terms, capital and full stop, then the box; an empty text gives IDCANCEL without
// a box. The caption is the string with the id (terms expanded), 0 for the program's name.
int MsgBoxV(LPCTSTR key, UINT nCaptionID, LPCTSTR format, va_list args, UINT nType, UINT nExtButtons = 0,
            UINT nIDHelp = 0);
int MsgBoxCaptionV(LPCTSTR key, LPCTSTR caption, LPCTSTR format, va_list args, UINT nType, UINT nExtButtons = 0,
                   UINT nIDHelp = 0);

// --- The family (printf formats; CString arguments may be passed as they are) ------------
int WarningMsgRaw(LPCTSTR key, UINT nCaptionID, LPCTSTR format, ...);
int WarningMsgCaptionRaw(LPCTSTR caption, LPCTSTR format, ...);
int InfoMsgRaw(LPCTSTR key, LPCTSTR format, ...);
int InfoMsgCaptionRaw(LPCTSTR caption, LPCTSTR key, LPCTSTR format, ...);
BOOL YesNoMsgRaw(LPCTSTR key, UINT nCaptionID, LPCTSTR format, ...);
BOOL YesNoMsgCaptionRaw(LPCTSTR key, LPCTSTR caption, LPCTSTR format, ...);
BOOL YesNoMsgDefaultNoRaw(LPCTSTR key, UINT nCaptionID, LPCTSTR format, ...);
BOOL YesNoMsgCaptionDefaultNoRaw(LPCTSTR key, LPCTSTR caption, LPCTSTR format, ...);
BOOL YesNoWarningMsgCaptionDefaultNoRaw(LPCTSTR caption, LPCTSTR format, ...);
int YesNoCancelMsgRaw(LPCTSTR key, LPCTSTR format, ...);
int YesNoCancelMsgDefaultNoRaw(LPCTSTR key, LPCTSTR format, ...);
int YesNoCancelWarningMsgCaptionDefaultCancelRaw(LPCTSTR caption, LPCTSTR format, ...);
int YesNoCancelMsgCaptionDefaultCancelRaw(LPCTSTR caption, LPCTSTR format, ...);
int YesToAllNoToAllCancelMsgCaptionRaw(LPCTSTR caption, LPCTSTR format, ...);
void FatalErrorMsgRaw(LPCTSTR format, ...);

// Warning box (exclamation icon, OK) → the button pressed.
template <typename... A> int WarningMsg(LPCTSTR key, UINT nCaptionID, LPCTSTR format, const A&... args)
{
    return WarningMsgRaw(key, nCaptionID, format, CString::PassFormatArg(args)...);
}
template <typename... A> int WarningMsgCaption(LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return WarningMsgCaptionRaw(caption, format, CString::PassFormatArg(args)...);
}
// Information box (OK); a key lets the user switch it off.
template <typename... A> int InfoMsg(LPCTSTR key, LPCTSTR format, const A&... args)
{
    return InfoMsgRaw(key, format, CString::PassFormatArg(args)...);
}
template <typename... A> int InfoMsgCaption(LPCTSTR caption, LPCTSTR key, LPCTSTR format, const A&... args)
{
    return InfoMsgCaptionRaw(caption, key, format, CString::PassFormatArg(args)...);
}
// Question with Yes and No (question icon, Yes the default) → TRUE on Yes.
template <typename... A> BOOL YesNoMsg(LPCTSTR key, UINT nCaptionID, LPCTSTR format, const A&... args)
{
    return YesNoMsgRaw(key, nCaptionID, format, CString::PassFormatArg(args)...);
}
template <typename... A> BOOL YesNoMsgCaption(LPCTSTR key, LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return YesNoMsgCaptionRaw(key, caption, format, CString::PassFormatArg(args)...);
}
// The same with No as the default button.
template <typename... A> BOOL YesNoMsgDefaultNo(LPCTSTR key, UINT nCaptionID, LPCTSTR format, const A&... args)
{
    return YesNoMsgDefaultNoRaw(key, nCaptionID, format, CString::PassFormatArg(args)...);
}
template <typename... A> BOOL YesNoMsgCaptionDefaultNo(LPCTSTR key, LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return YesNoMsgCaptionDefaultNoRaw(key, caption, format, CString::PassFormatArg(args)...);
}
// Yes and No with the warning icon, No the default → TRUE on Yes.
template <typename... A> BOOL YesNoWarningMsgCaptionDefaultNo(LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return YesNoWarningMsgCaptionDefaultNoRaw(caption, format, CString::PassFormatArg(args)...);
}
// Yes, No and Cancel with the question icon → IDYES, IDNO or IDCANCEL.
template <typename... A> int YesNoCancelMsg(LPCTSTR key, LPCTSTR format, const A&... args)
{
    return YesNoCancelMsgRaw(key, format, CString::PassFormatArg(args)...);
}
// The same with No the default.
template <typename... A> int YesNoCancelMsgDefaultNo(LPCTSTR key, LPCTSTR format, const A&... args)
{
    return YesNoCancelMsgDefaultNoRaw(key, format, CString::PassFormatArg(args)...);
}
// Yes, No and Cancel with the warning icon, Cancel the default.
template <typename... A>
int YesNoCancelWarningMsgCaptionDefaultCancel(LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return YesNoCancelWarningMsgCaptionDefaultCancelRaw(caption, format, CString::PassFormatArg(args)...);
}
// Yes, No and Cancel with the question icon, Cancel the default.
template <typename... A> int YesNoCancelMsgCaptionDefaultCancel(LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return YesNoCancelMsgCaptionDefaultCancelRaw(caption, format, CString::PassFormatArg(args)...);
}
// Yes, Yes to all, No, No to all and Cancel with the question icon, for a question asked of
// many records in turn → IDYES, IDYESTOALL, IDNO, IDNOTOALL or IDCANCEL.
template <typename... A> int YesToAllNoToAllCancelMsgCaption(LPCTSTR caption, LPCTSTR format, const A&... args)
{
    return YesToAllNoToAllCancelMsgCaptionRaw(caption, format, CString::PassFormatArg(args)...);
}
// The stop icon; the program ends with exit code 1 once the box is dismissed.
template <typename... A> void FatalErrorMsg(LPCTSTR format, const A&... args)
{
    FatalErrorMsgRaw(format, CString::PassFormatArg(args)...);
}
