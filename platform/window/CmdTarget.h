// Command targets and message maps.
//
// A message map is a static table of entries; each entry names the message (or the command
// notification and the id range it covers) and a small thunk that calls the handler with the
// parameters unpacked in the usual way. The thunks are written by the ON_... macros as
// captureless lambdas, so a handler with the wrong signature does not compile.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/Messages.h"

#include <type_traits>

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CScrollBar;

// One dispatch of a message to a handler: what came in and where the result goes.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;         // command or control id (commands and notifications)
    // For a notification OnCmdMsg stores just the low 16 bits, so -2 is seen here as 0xFFFE; for
    // an update it is the whole CN_UPDATE_COMMAND_UI.
    UINT nCode;       // notification code (commands and notifications)
    // For WM_NOTIFY, OnCmdMsg has already taken the NMHDR out of the AFX_NOTIFY it was given, so
    // the thunks can cast this pointer directly.
    void* pExtra;     // CCmdUI* for update handlers, NMHDR* for notifications
    // For WM_NOTIFY it starts with the value *pResult had and is copied back after the call, so a
    // handler that sets nothing leaves the sender's result as it was.
    LRESULT lResult;  // the message's result
};

using AFX_PMSG_THUNK = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

// The entry macros fill this struct by position, so changing the order of the fields means
// changing the macros too. One entry covers one message with one code and one unbroken range of
// ids.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // message number; 0 ends the table
    // OnCmdMsg compares only the low 16 bits of this, while FindMessageEntry compares the whole
    // value, so a lookup there needs exactly the UINT that the macro stored.
    UINT nCode;             // control or notification code
    UINT nID;               // first control id (0 for window messages)
    // Both ends belong to the range: with 100 and 109, id 109 matches and 110 does not. Entries
    // for a single id hold it in both fields.
    UINT nLastID;           // last control id of a range
    // Null except in entries of ON_REGISTERED_MESSAGE. A pointer is kept because
    // RegisterWindowMessage hands out such numbers at run time, when the table may already exist.
    const UINT* pnMessage;  // registered messages: the variable that holds the number
    // Both lookups stop at the first entry whose pfn is null, so an entry without a thunk would
    // hide those after it.
    AFX_PMSG_THUNK pfn;
};

// One class's link in the chain of maps. A lookup tries the class's own table first and goes to
// the base only when no entry fits, so a derived class's entry wins over one of its base.
struct AFX_MSGMAP {
    // A function and not a pointer to the map, since each map is a static local of
    // GetThisMessageMap. Null in CCmdTarget's map, where the chain ends.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Marker message of entries whose number lives in a variable (registered messages).
constexpr UINT AFX_REGISTERED_MESSAGE_ENTRY = 0xC000;

// Handler-info for OnCmdMsg callers that only want to know whether a handler exists.
struct AFX_CMDHANDLERINFO {
    // OnCmdMsg writes the object that has the handler here and returns TRUE without calling it.
    // When nothing fits the field is not touched, so go by the return value.
    CCmdTarget* pTarget;
};

// Goes into the class body; BEGIN_MESSAGE_MAP in a source file supplies the two function bodies.
// The macro ends in protected, so members declared after it are protected until another access
// label follows.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;                                                                  \
                                                                                                                       \
protected:

// Opens the body of GetThisMessageMap and its table and leaves both open, so only entry macros may
// follow until END_MESSAGE_MAP. The typedefs give those macros fixed names for the class and its
// base. The thunks are written inside a member function and can therefore call protected and
// private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        [[maybe_unused]] typedef theClass ThisClass;                                                                   \
        typedef baseClass TheBaseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Adds the null entry at which lookups stop, closes the table and links it to the base map. If
// baseClass has no map of its own, the name finds that of its nearest ancestor that has one.
// Naming a class too far up as baseClass skips the handlers of the classes in between.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, nullptr, nullptr                                                                                   \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// A message map for a class template instance or a class whose base is a template.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                                                     \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const                         \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap()                           \
    {                                                                                                                  \
        [[maybe_unused]] typedef theClass<type_name> ThisClass;                                                        \
        typedef baseClass TheBaseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
namespace afx_detail {
// Calls a handler that may return void or a value; returns TRUE unless it returned FALSE-ish
// in an _EX form (the caller decides which forms look at the result).
template <class T, class F, class... A> inline auto invoke(T* obj, F fn, A&&... a)
{
    // The deduced return type lets one function serve void handlers and those with a result. A
    // handler whose parameters do not fit the arguments fails to compile here.
    return (obj->*fn)(static_cast<A&&>(a)...);
}
// Thunks use these functions to turn handles and packed coordinates into the objects a handler
// expects. Declarations are enough here, so the header can do without the full CWnd and CDC.
CWnd* wndFromHandle(HWND hWnd);
CPoint pointFromLParam(LPARAM l);
CDC* dcFromHandle(WPARAM hDC);
}  // namespace afx_detail

// Opens a lambda without captures, which is why it can be stored as a plain function pointer. The
// static_cast makes no check at run time and relies on the map being reached only through an
// object of ThisClass. Bodies may use _p for the object and _c for the call.
#define AFX_THUNK_BEGIN [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL { \
    [[maybe_unused]] ThisClass* _p = static_cast<ThisClass*>(_t); (void)_c;
// TRUE marks the message as handled whatever the handler did. The _EX macros do without this
// ending so that they can pass on the handler's own answer.
#define AFX_THUNK_END                                                                                                  \
    return TRUE;                                                                                                       \
    }

// ---- Commands ----------------------------------------------------------------------------
#define ON_COMMAND(id, memberFxn)                                                                                      \
    {                                                                                                                  \
        WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), nullptr, AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn);        \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The handler gets the command id and answers whether it dealt with the command. On FALSE,
// OnCmdMsg returns at once and tries neither later entries nor the base map, so further routing is
// up to its caller. In this and the other macros memberFxn is a pointer to member, such as
// &CMyView::OnTool.
#define ON_COMMAND_EX(id, memberFxn)                                                                                   \
    {WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {                \
         return afx_detail::invoke(static_cast<ThisClass*>(_t), memberFxn, UINT(_c.nID)) ? TRUE : FALSE;               \
     }},
// One handler for a run of ids, told apart by the argument: for 100 to 109, command 103 arrives as
// 103. The first fitting entry wins, so an id that needs its own handler must stand above the
// range.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {                                                                                                                  \
        WM_COMMAND, CN_COMMAND, UINT(id), UINT(idLast), nullptr,                                                       \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, UINT(_c.nID));                                           \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The handler can refuse single ids of the range by returning FALSE; OnCmdMsg then reports those
// as not handled.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                     \
    {WM_COMMAND, CN_COMMAND, UINT(id), UINT(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {            \
         return afx_detail::invoke(static_cast<ThisClass*>(_t), memberFxn, UINT(_c.nID)) ? TRUE : FALSE;               \
     }},
// The thunk's TRUE is not used: for updates OnCmdMsg takes its result from m_bContinueRouting of
// the CCmdUI in pExtra. That pointer must not be null unless the call is a mere query with
// pHandlerInfo.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    {                                                                                                                  \
        WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(id), nullptr,                                                 \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, static_cast<CCmdUI*>(_c.pExtra));                        \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                              \
    {                                                                                                                  \
        WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(idLast), nullptr,                                             \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, static_cast<CCmdUI*>(_c.pExtra));                        \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,

// ---- Control notifications (WM_COMMAND from a child) --------------------------------------
#define ON_CONTROL(code, id, memberFxn)                                                                                \
    {                                                                                                                  \
        WM_COMMAND, UINT(code), UINT(id), UINT(id), nullptr, AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn);        \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The id argument names the control that sent the notification. The code is not passed, so a
// handler used for several codes cannot tell them apart.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                                  \
    {                                                                                                                  \
        WM_COMMAND, UINT(code), UINT(id), UINT(idLast), nullptr,                                                       \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, UINT(_c.nID));                                           \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The names from here to ON_CBN_SELENDCANCEL put a fixed code into ON_CONTROL: the handler takes
// no arguments, its result is dropped, and the entry answers to one control id. For a group of
// controls, use ON_CONTROL_RANGE with the same code.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// ---- WM_NOTIFY ------------------------------------------------------------------------------
#define ON_NOTIFY(code, id, memberFxn)                                                                                 \
    {                                                                                                                  \
        WM_NOTIFY, UINT(code), UINT(id), UINT(id), nullptr,                                                            \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, static_cast<NMHDR*>(_c.pExtra), &_c.lResult);            \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The id comes first, then the header and the result pointer. That pointer refers to lResult in
// the call, from where OnCmdMsg copies the value to the sender.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                                   \
    {                                                                                                                  \
        WM_NOTIFY, UINT(code), UINT(id), UINT(idLast), nullptr,                                                        \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, UINT(_c.nID), static_cast<NMHDR*>(_c.pExtra),            \
                                               &_c.lResult);                                                           \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The handler's answer decides only whether the notification counts as handled. What it wrote
// through the result pointer is copied back by OnCmdMsg even on FALSE, so a handler that declines
// should leave the result alone.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                                              \
    {WM_NOTIFY, UINT(code), UINT(id), UINT(id), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {                 \
         return afx_detail::invoke(static_cast<ThisClass*>(_t), memberFxn, UINT(_c.nID),                               \
                                   static_cast<NMHDR*>(_c.pExtra), &_c.lResult)                                        \
                    ? TRUE                                                                                             \
                    : FALSE;                                                                                           \
     }},
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                                                \
    {WM_NOTIFY, UINT(code), UINT(id), UINT(idLast), nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {             \
         return afx_detail::invoke(static_cast<ThisClass*>(_t), memberFxn, UINT(_c.nID),                               \
                                   static_cast<NMHDR*>(_c.pExtra), &_c.lResult)                                        \
                    ? TRUE                                                                                             \
                    : FALSE;                                                                                           \
     }},

// ---- Reflected notifications (handled by the control that sent them) ---------------------
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                            \
    {                                                                                                                  \
        WM_COMMAND + WM_REFLECT_BASE, UINT(code), 0, 0, nullptr, AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn);    \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// Reflected entries use the message number raised by WM_REFLECT_BASE, which keeps them apart from
// notifications of child controls in the same table. Their id is 0, since the control handles its
// own message.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                                         \
    {WM_COMMAND + WM_REFLECT_BASE, UINT(code), 0, 0, nullptr, [](CCmdTarget* _t, AFX_MSGCALL&) -> BOOL {               \
         return afx_detail::invoke(static_cast<ThisClass*>(_t), memberFxn) ? TRUE : FALSE;                             \
     }},
// The header is read from pExtra and not from lParam, so the code that reflects a notification has
// to put the NMHDR there before it calls the thunk.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                             \
    {                                                                                                                  \
        WM_NOTIFY + WM_REFLECT_BASE, UINT(code), 0, 0, nullptr,                                                        \
            AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, static_cast<NMHDR*>(_c.pExtra), &_c.lResult);            \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                          \
    {WM_NOTIFY + WM_REFLECT_BASE, UINT(code), 0, 0, nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {             \
         return afx_detail::invoke(static_cast<ThisClass*>(_t), memberFxn, static_cast<NMHDR*>(_c.pExtra),             \
                                   &_c.lResult)                                                                        \
                    ? TRUE                                                                                             \
                    : FALSE;                                                                                           \
     }},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
// CtlColor is called by name, so the class must have a function of that name. The control type is
// in lParam here, where ON_WM_CTLCOLOR has the window. A null brush makes the thunk return FALSE,
// which reports the message as not handled.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0, nullptr, [](CCmdTarget* _t, AFX_MSGCALL& _c) -> BOOL {                    \
         HBRUSH _b = static_cast<ThisClass*>(_t)->CtlColor(afx_detail::dcFromHandle(_c.wParam), UINT(_c.lParam));      \
         _c.lResult = LRESULT(_b);                                                                                     \
         return _b != nullptr;                                                                                         \
     }},
// If DrawItem is virtual, the most derived version runs. The result is set to TRUE after the call,
// so DrawItem has no way to report a failure.
#define ON_WM_DRAWITEM_REFLECT()                                                                                       \
    {                                                                                                                  \
        WM_DRAWITEM + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                               \
            AFX_THUNK_BEGIN _p->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(_c.lParam));                               \
        _c.lResult = TRUE;                                                                                             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// MeasureItem answers by writing into the structure behind lParam, so the sender must pass its own
// structure and read it afterwards.
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    {                                                                                                                  \
        WM_MEASUREITEM + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                            \
            AFX_THUNK_BEGIN _p->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(_c.lParam));                         \
        _c.lResult = TRUE;                                                                                             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The handler's value is the order of the two items and so becomes the result itself; forcing TRUE
// as in the entries around it would spoil the sorting.
#define ON_WM_COMPAREITEM_REFLECT()                                                                                    \
    {                                                                                                                  \
        WM_COMPAREITEM + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                            \
            AFX_THUNK_BEGIN _c.lResult = _p->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(_c.lParam));            \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
#define ON_WM_DELETEITEM_REFLECT()                                                                                     \
    {                                                                                                                  \
        WM_DELETEITEM + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                             \
            AFX_THUNK_BEGIN _p->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(_c.lParam));                           \
        _c.lResult = TRUE;                                                                                             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The low half of wParam is the key and the high half the position: 0x00030041 gives key 0x41 and
// position 3. No list box is passed, since the object is the list box.
#define ON_WM_VKEYTOITEM_REFLECT()                                                                                     \
    {                                                                                                                  \
        WM_VKEYTOITEM + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                             \
            AFX_THUNK_BEGIN _c.lResult = _p->VKeyToItem(UINT(LOWORD(_c.wParam)), UINT(HIWORD(_c.wParam)));             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
#define ON_WM_CHARTOITEM_REFLECT()                                                                                     \
    {                                                                                                                  \
        WM_CHARTOITEM + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                             \
            AFX_THUNK_BEGIN _c.lResult = _p->CharToItem(UINT(LOWORD(_c.wParam)), UINT(HIWORD(_c.wParam)));             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The scroll bar handles its own message, so only the scroll code and the position are passed.
// lResult is not set and keeps what the caller put in it.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    {                                                                                                                  \
        WM_HSCROLL + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                                \
            AFX_THUNK_BEGIN _p->HScroll(UINT(LOWORD(_c.wParam)), UINT(HIWORD(_c.wParam)));                             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    {                                                                                                                  \
        WM_VSCROLL + WM_REFLECT_BASE, 0, 0, 0, nullptr,                                                                \
            AFX_THUNK_BEGIN _p->VScroll(UINT(LOWORD(_c.wParam)), UINT(HIWORD(_c.wParam)));                             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,

// ---- Any message ----------------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {                                                                                                                  \
        UINT(message), 0, 0, 0, nullptr,                                                                               \
            AFX_THUNK_BEGIN _c.lResult = LRESULT(afx_detail::invoke(_p, memberFxn, _c.wParam, _c.lParam));             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The table keeps the address of nMessageVariable, so this must be a UINT variable that lives as
// long as the table, such as a global one. The marker in nMessage makes FindMessageEntry compare
// the variable's current value with the message.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {                                                                                                                  \
        AFX_REGISTERED_MESSAGE_ENTRY, 0, 0, 0, &nMessageVariable,                                                      \
            AFX_THUNK_BEGIN _c.lResult = LRESULT(afx_detail::invoke(_p, memberFxn, _c.wParam, _c.lParam));             \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,
// The result is dropped, so the handler may return void; with ON_MESSAGE it must return something
// that converts to LRESULT.
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                          \
    {                                                                                                                  \
        UINT(message), 0, 0, 0, nullptr, AFX_THUNK_BEGIN afx_detail::invoke(_p, memberFxn, _c.wParam, _c.lParam);      \
        AFX_THUNK_END                                                                                                  \
    }                                                                                                                  \
    ,

// ---- Window messages with unpacked parameters -----------------------------------------------
#define AFX_WM_ENTRY(msg, body) {msg, 0, 0, 0, nullptr, AFX_THUNK_BEGIN body AFX_THUNK_END},

// OnCreate's value is the message result, by which the sender learns whether creation may go on;
// in the Windows convention -1 stops it.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, _c.lResult = _p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(_c.lParam));)
// Window-message entries hold no code and no id, so FindMessageEntry finds them only when asked
// with 0 for both. Their thunks return TRUE even if the handler does nothing, so a handler that
// wants the base class's behaviour has to call the base function itself.
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, _p->OnDestroy();)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, _p->OnNcDestroy();)
// The cast to short restores the sign, as a window can lie left of or above the origin: a low half
// of 0xFFEC becomes -20, where a direct cast to int would give 65516.
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, _p->OnMove(int(short(LOWORD(_c.lParam))), int(short(HIWORD(_c.lParam))));)
// wParam says how the size changed and lParam holds both lengths: 0x00C80140 gives a width of
// 0x0140, or 320, and a height of 0x00C8, or 200.
#define ON_WM_SIZE()                                                                                                   \
    AFX_WM_ENTRY(WM_SIZE, _p->OnSize(UINT(_c.wParam), int(short(LOWORD(_c.lParam))), int(short(HIWORD(_c.lParam))));)
// The state is the low half of wParam, the minimized flag the high half, and the other window
// comes from lParam. The flag can be any nonzero value, so do not compare it with TRUE.
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_WM_ENTRY(WM_ACTIVATE, _p->OnActivate(UINT(LOWORD(_c.wParam)), afx_detail::wndFromHandle(HWND(_c.lParam)),      \
                                             BOOL(HIWORD(_c.wParam)));)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, _p->OnSetFocus(afx_detail::wndFromHandle(HWND(_c.wParam)));)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, _p->OnKillFocus(afx_detail::wndFromHandle(HWND(_c.wParam)));)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, _p->OnEnable(BOOL(_c.wParam));)
// The handler gets no device context, unlike OnEraseBkgnd, and has to set one up itself.
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, _p->OnPaint();)
// With this entry the message counts as handled, so the window closes only if OnClose sees to it,
// itself or through the base class.
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, _p->OnClose();)
// A refusal is FALSE in lResult and not a FALSE from the thunk, which says only that a handler
// ran.
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, _c.lResult = _p->OnQueryEndSession();)
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, _p->OnEndSession(BOOL(_c.wParam));)
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_WM_ENTRY(WM_ERASEBKGND, _c.lResult = _p->OnEraseBkgnd(afx_detail::dcFromHandle(_c.wParam));)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, _p->OnSysColorChange();)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, _p->OnShowWindow(BOOL(_c.wParam), UINT(_c.lParam));)
// lParam is taken as a string pointer and 0 becomes a null pointer, so OnSettingChange has to
// check it before reading the text.
#define ON_WM_SETTINGCHANGE()                                                                                          \
    AFX_WM_ENTRY(WM_SETTINGCHANGE, _p->OnSettingChange(UINT(_c.wParam), reinterpret_cast<LPCTSTR>(_c.lParam));)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, _p->OnCancelMode();)
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_WM_ENTRY(WM_SETCURSOR, _c.lResult = _p->OnSetCursor(afx_detail::wndFromHandle(HWND(_c.wParam)),                \
                                                            UINT(LOWORD(_c.lParam)), UINT(HIWORD(_c.lParam)));)
// The handler answers by changing the structure in place. Fields it does not touch keep the
// sender's values.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, _p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(_c.lParam));)
// wParam is the id of the control to draw, so one OnDrawItem can serve several controls.
#define ON_WM_DRAWITEM()                                                                                               \
    AFX_WM_ENTRY(WM_DRAWITEM, _p->OnDrawItem(int(_c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(_c.lParam));           \
                 _c.lResult = TRUE;)
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_MEASUREITEM, _p->OnMeasureItem(int(_c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(_c.lParam));  \
                 _c.lResult = TRUE;)
#define ON_WM_COMPAREITEM()                                                                                            \
    AFX_WM_ENTRY(WM_COMPAREITEM,                                                                                       \
                 _c.lResult = _p->OnCompareItem(int(_c.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(_c.lParam));)
// The key and the position are the halves of wParam, and the list box comes from lParam. The
// reinterpret_cast is not checked; it takes for granted that the sender is a list box.
#define ON_WM_VKEYTOITEM()                                                                                             \
    AFX_WM_ENTRY(WM_VKEYTOITEM,                                                                                        \
                 _c.lResult = _p->OnVKeyToItem(                                                                        \
                     UINT(LOWORD(_c.wParam)), reinterpret_cast<CListBox*>(afx_detail::wndFromHandle(HWND(_c.lParam))), \
                     UINT(HIWORD(_c.wParam)));)
#define ON_WM_CHARTOITEM()                                                                                             \
    AFX_WM_ENTRY(WM_CHARTOITEM,                                                                                        \
                 _c.lResult = _p->OnCharToItem(                                                                        \
                     UINT(LOWORD(_c.wParam)), reinterpret_cast<CListBox*>(afx_detail::wndFromHandle(HWND(_c.lParam))), \
                     UINT(HIWORD(_c.wParam)));)
#define ON_WM_DELETEITEM()                                                                                             \
    AFX_WM_ENTRY(WM_DELETEITEM, _p->OnDeleteItem(int(_c.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(_c.lParam));     \
                 _c.lResult = TRUE;)
#define ON_WM_HELPINFO() AFX_WM_ENTRY(WM_HELP, _c.lResult = _p->OnHelpInfo(reinterpret_cast<HELPINFO*>(_c.lParam));)
#define ON_WM_CONTEXTMENU()                                                                                            \
    AFX_WM_ENTRY(WM_CONTEXTMENU, _p->OnContextMenu(afx_detail::wndFromHandle(HWND(_c.wParam)),                         \
                                                   afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_STYLECHANGED()                                                                                           \
    AFX_WM_ENTRY(WM_STYLECHANGED, _p->OnStyleChanged(int(_c.wParam), reinterpret_cast<void*>(_c.lParam));)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, _c.lResult = _p->OnGetDlgCode();)
// The low half of lParam is the repeat count and the high half the flags: 0x01000002 gives a count
// of 2 and flags of 0x0100. With a count above 1, one call stands for several key presses.
#define ON_WM_KEYDOWN()                                                                                                \
    AFX_WM_ENTRY(WM_KEYDOWN, _p->OnKeyDown(UINT(_c.wParam), UINT(LOWORD(_c.lParam)), UINT(HIWORD(_c.lParam)));)
#define ON_WM_KEYUP()                                                                                                  \
    AFX_WM_ENTRY(WM_KEYUP, _p->OnKeyUp(UINT(_c.wParam), UINT(LOWORD(_c.lParam)), UINT(HIWORD(_c.lParam)));)
#define ON_WM_CHAR()                                                                                                   \
    AFX_WM_ENTRY(WM_CHAR, _p->OnChar(UINT(_c.wParam), UINT(LOWORD(_c.lParam)), UINT(HIWORD(_c.lParam)));)
#define ON_WM_SYSKEYDOWN()                                                                                             \
    AFX_WM_ENTRY(WM_SYSKEYDOWN, _p->OnSysKeyDown(UINT(_c.wParam), UINT(LOWORD(_c.lParam)), UINT(HIWORD(_c.lParam)));)
// The low half of lParam is the popup's position in its parent, and a nonzero high half means the
// system menu, whose items are not the program's own.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, _p->OnInitMenuPopup(CMenu::FromHandle(HMENU(_c.wParam)), UINT(LOWORD(_c.lParam)),   \
                                                       BOOL(HIWORD(_c.lParam)));)
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, _p->OnInitMenu(CMenu::FromHandle(HMENU(_c.wParam)));)
// This entry passes the plain HMENU, unlike the other menu entries, so the handler must look up a
// CMenu itself if it needs one.
#define ON_WM_MENUSELECT()                                                                                             \
    AFX_WM_ENTRY(WM_MENUSELECT, _p->OnMenuSelect(UINT(LOWORD(_c.wParam)), UINT(HIWORD(_c.wParam)), HMENU(_c.lParam));)
#define ON_WM_MENUCHAR()                                                                                               \
    AFX_WM_ENTRY(WM_MENUCHAR, _c.lResult = _p->OnMenuChar(UINT(LOWORD(_c.wParam)), UINT(HIWORD(_c.wParam)),            \
                                                          CMenu::FromHandle(HMENU(_c.lParam)));)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, _p->OnTimer(UINT_PTR(_c.wParam));)
// The position goes through short before it becomes UINT, so its sign is kept: 0xFFFB turns into
// 0xFFFFFFFB, which reads as -5 once the handler converts it to int.
#define ON_WM_HSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_HSCROLL,                                                                                           \
                 _p->OnHScroll(UINT(LOWORD(_c.wParam)), UINT(short(HIWORD(_c.wParam))),                                \
                               reinterpret_cast<CScrollBar*>(afx_detail::wndFromHandle(HWND(_c.lParam))));)
#define ON_WM_VSCROLL()                                                                                                \
    AFX_WM_ENTRY(WM_VSCROLL,                                                                                           \
                 _p->OnVScroll(UINT(LOWORD(_c.wParam)), UINT(short(HIWORD(_c.wParam))),                                \
                               reinterpret_cast<CScrollBar*>(afx_detail::wndFromHandle(HWND(_c.lParam))));)
// The control type is read from nCode, so the sender must fill in that field of the call besides
// wParam and lParam. The lookup still has to ask for code 0, because that is what the entry
// stores.
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_WM_ENTRY(WM_CTLCOLOR,                                                                                          \
                 _c.lResult = LRESULT(_p->OnCtlColor(afx_detail::dcFromHandle(_c.wParam),                              \
                                                     afx_detail::wndFromHandle(HWND(_c.lParam)), UINT(_c.nCode)));)
// wParam holds the buttons and modifier keys as flags, several of which can be set at once, so
// test single bits.
#define ON_WM_MOUSEMOVE()                                                                                              \
    AFX_WM_ENTRY(WM_MOUSEMOVE, _p->OnMouseMove(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_LBUTTONDOWN()                                                                                            \
    AFX_WM_ENTRY(WM_LBUTTONDOWN, _p->OnLButtonDown(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_LBUTTONUP()                                                                                              \
    AFX_WM_ENTRY(WM_LBUTTONUP, _p->OnLButtonUp(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
// The second press of a double click comes as this message in place of another button-down, so
// both entries are needed if each press is to count.
#define ON_WM_LBUTTONDBLCLK()                                                                                          \
    AFX_WM_ENTRY(WM_LBUTTONDBLCLK, _p->OnLButtonDblClk(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_RBUTTONDOWN()                                                                                            \
    AFX_WM_ENTRY(WM_RBUTTONDOWN, _p->OnRButtonDown(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_RBUTTONUP()                                                                                              \
    AFX_WM_ENTRY(WM_RBUTTONUP, _p->OnRButtonUp(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_RBUTTONDBLCLK()                                                                                          \
    AFX_WM_ENTRY(WM_RBUTTONDBLCLK, _p->OnRButtonDblClk(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_MBUTTONDOWN()                                                                                            \
    AFX_WM_ENTRY(WM_MBUTTONDOWN, _p->OnMButtonDown(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_MBUTTONUP()                                                                                              \
    AFX_WM_ENTRY(WM_MBUTTONUP, _p->OnMButtonUp(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
// The cast to short keeps the direction: a high half of 0xFF88 becomes -120 and 0x0078 becomes
// 120. The key flags are the low half only, not all of wParam as in the other mouse entries.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, _c.lResult = _p->OnMouseWheel(UINT(LOWORD(_c.wParam)), short(HIWORD(_c.wParam)),       \
                                                              afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, _p->OnMouseLeave();)
// The window is in lParam, not in wParam as for the focus messages. It is the one that takes the
// capture, so a drag under way in this object should end.
#define ON_WM_CAPTURECHANGED()                                                                                         \
    AFX_WM_ENTRY(WM_CAPTURECHANGED, _p->OnCaptureChanged(afx_detail::wndFromHandle(HWND(_c.lParam)));)
// wParam is passed on as a drop handle and nothing here releases it, so that falls to OnDropFiles.
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, _p->OnDropFiles(reinterpret_cast<HDROP>(_c.wParam));)
// For clicks outside the client area wParam is a hit-test code, so compare it as a number and do
// not test it bit by bit.
#define ON_WM_NCLBUTTONDOWN()                                                                                          \
    AFX_WM_ENTRY(WM_NCLBUTTONDOWN, _p->OnNcLButtonDown(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_NCRBUTTONDOWN()                                                                                          \
    AFX_WM_ENTRY(WM_NCRBUTTONDOWN, _p->OnNcRButtonDown(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_NCMBUTTONDOWN()                                                                                          \
    AFX_WM_ENTRY(WM_NCMBUTTONDOWN, _p->OnNcMButtonDown(UINT(_c.wParam), afx_detail::pointFromLParam(_c.lParam));)
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, _c.lResult = _p->OnQueryNewPalette();)
// The argument is the window that caused the change. It can be this one, and realizing the palette
// again in that case would start the same round once more.
#define ON_WM_PALETTECHANGED()                                                                                         \
    AFX_WM_ENTRY(WM_PALETTECHANGED, _p->OnPaletteChanged(afx_detail::wndFromHandle(HWND(_c.wParam)));)

// ---- Command UI --------------------------------------------------------------------------
// Tells a menu item, a tool-bar button or a dialog control what state its command is in.
class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    // The setters are virtual so that each kind of item can show the state in its own way; an
    // update handler calls them through CCmdUI and need not know which kind it has.
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 off, 1 on, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Routes this update through the target's command route; when nobody handles it and
    // bDisableIfNoHndler is set, the item is disabled (commands without a handler look dead).
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // A handler for a range of ids depends on this field, since ON_UPDATE_COMMAND_UI_RANGE passes
    // no separate id.
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;  // the tool bar, status bar or control being updated
    BOOL m_bEnableChanged = FALSE;
    // OnCmdMsg clears it before it calls an update handler and returns TRUE if it is still clear
    // afterwards, so a value set before routing is lost once a handler is found.
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;

    // For use inside an update handler. The state set so far stays in the object, but OnCmdMsg
    // returns FALSE, so its caller can ask another target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }
};

// What an update handler set, for callers that want to read it back (tool bars, tests).
class CCmdUIState : public CCmdUI {
public:
    // The default arguments repeat those of CCmdUI. Defaults go by the static type of the pointer
    // and not by the function that runs, so a different value here would give one call two
    // meanings.
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    // The starting values describe an item that no handler has touched. OnCmdMsg does not reset
    // them, so use a fresh object for each command, or what one handler set may still be there for
    // the next.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
    // Needed besides m_strText, which starts empty and so cannot show by itself whether a text was
    // set.
    BOOL m_bTextSet = FALSE;
    CString m_strText;
};

// ---- The command target ------------------------------------------------------------------
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Routes a command, an update or a notification to this object's message map. nCode is
    // CN_COMMAND, CN_UPDATE_COMMAND_UI or a control notification; for WM_NOTIFY codes the
    // notification header travels in pExtra through AFX_NOTIFY.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Each call needs one EndWaitCursor on every way out, early returns included, or the wait
    // cursor stays. The count goes up even without a GUI application, so pairs remain balanced.
    void BeginWaitCursor();
    // Calls without an open BeginWaitCursor are ignored. The count belongs to the process and not
    // to this object, so a surplus call made while another target is busy ends that target's wait.
    void EndWaitCursor();
    // Puts the wait cursor back on top without changing the count, for use when something else has
    // changed the cursor during a wait; without a wait it does nothing.
    void RestoreWaitCursor();

protected:
    // Static, so that a derived map can name its base's map without virtual dispatch. Through the
    // virtual function the chain would come back to the most derived class each time and never
    // end.
    static const AFX_MSGMAP* GetThisMessageMap();
    // Starting point of a lookup: the override written by BEGIN_MESSAGE_MAP returns the map of the
    // most derived class that has one.
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Looks for an entry in this object's map chain; used by CWnd for window messages.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);
    friend class CWnd;
    friend class CCmdUI;
};

// A WM_NOTIFY routed through OnCmdMsg carries this in pExtra.
struct AFX_NOTIFY {
    // May be null; OnCmdMsg then starts the handler's result at 0 and drops it afterwards.
    LRESULT* pResult;
    // The ON_NOTIFY handlers get this pointer. When OnCmdMsg is given no AFX_NOTIFY at all, they
    // get null instead.
    NMHDR* pNMHDR;
};
// nCode of OnCmdMsg for WM_NOTIFY and WM_COMMAND (the class library packs them this way).
#define CN_NOTIFY_CODE(code) int(MAKELONG(WORD(code), WORD(WM_NOTIFY)))
// The message goes into the high word and the code into the low one, and OnCmdMsg takes them apart
// again. Negative codes have to be packed: -2 becomes 0xFFFE below the message, while a bare -2
// has 0xFFFF in its high word and would be looked up as message 0xFFFF.
#define CN_COMMAND_CODE(code) int(MAKELONG(WORD(code), WORD(WM_COMMAND)))

// Registers a message number unique for the run under a name (the same name gives the same
// number).
UINT RegisterWindowMessage(LPCTSTR lpszName);
