// Window message numbers, notification codes, window and control styles and the structures
// that travel with messages. The numbers are the classic desktop ones, because the program's
// code posts private messages relative to them and compares codes it receives.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/base/Types.h"

// Defines the numeric vocabulary in which windows, controls and dialogs talk to each other:
// constants, and the structures that carry what two parameters cannot hold. The message number
// says what happened, WPARAM and LPARAM carry the details, and WM_COMMAND and WM_NOTIFY add a
// second code that narrows the meaning. Nothing here runs or keeps state. Many values repeat
// between groups, so a number has a meaning only together with the message, the kind of window
// that receives it or the call it is passed to.
class CWnd;
class CDC;

// ---- Window messages -------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
// LPARAM points to a CREATESTRUCT, and an answer of -1 abandons the creation. The numbers give no
// order in time: WM_NCCREATE comes before this message although its number is higher.
constexpr UINT WM_CREATE = 0x0001;
// Child windows still exist at this point. WM_NCDESTROY is the last message of a window, so an
// object tied to the handle can be released there but not here.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
// WPARAM is one of the SIZE_ kinds and LPARAM packs the client size, width in the low word and
// height in the high word: 640 by 480 arrives as 0x01E00280.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
// The buffer size in WPARAM counts the terminating null, while the answer of WM_GETTEXTLENGTH does
// not: a text of 5 characters needs a size of 6, or its last character is cut off.
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
// A request, not a fact: the window goes away only if the handler destroys it or passes the
// message on, which is where a "save changes?" question can still stop it.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
// Ends the message loop that retrieves it instead of being dispatched to a window, so a window's
// handlers are the wrong place to wait for it.
constexpr UINT WM_QUIT = 0x0012;
// A nonzero answer says the background has been painted; zero leaves it marked for erasing in the
// paint that follows.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
// The owner fills in the item's size through a MEASUREITEMSTRUCT. The size has to be known before
// layout, so this comes ahead of the item's first WM_DRAWITEM.
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
// The answer steers the list box: -2 means the key was dealt with, -1 asks for the default action,
// and zero or more is the index of an item to apply the default action to. WM_CHARTOITEM is
// answered the same way.
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_CHARTOITEM = 0x002F;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
// WPARAM is the sender's id and LPARAM points to an NMHDR, which may be the head of a longer
// structure; read its code before casting to that structure.
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
// Asks a control which keys it wants for itself; the answer is a combination of DLGC_ bits.
// Without the right bits the dialog uses Tab and the arrows for moving between controls.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
// Bounds of the keyboard range, both inclusive, for filters. WM_KEYFIRST equals WM_KEYDOWN, so the
// two cannot both be case labels in one switch.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
// Keys pressed with Alt held, and F10, arrive as the SYS variants; code that looks only at
// WM_KEYDOWN misses them.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
// A nonzero answer lets the dialog give focus to its default control. A handler that sets the
// focus itself has to answer zero, or its choice is overridden.
constexpr UINT WM_INITDIALOG = 0x0110;
// The low word of WPARAM is the command or control id and the high word the notification code:
// EN_CHANGE (0x300) from control 7 gives 0x03000007. LPARAM is the control's window, or null when
// a menu or an accelerator sent the command.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
// The low word of WPARAM is an SB_ code. The high word holds a position only for SB_THUMBPOSITION
// and SB_THUMBTRACK, and it has just 16 bits; larger ranges need nTrackPos of SCROLLINFO.
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// The low word of WPARAM is a command id for a plain item but a position for an item that opens a
// sub-menu, so the flags in the high word must be looked at first.
constexpr UINT WM_MENUSELECT = 0x011F;
// The answer packs an action into the high word and an item position into the low word: 0x00020003
// means "carry out the item at position 3". PvMenu::menuCharAnswer acts on such an answer.
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_ENTERIDLE = 0x0121;
// These seven run in the same order as the CTLCOLOR_ kinds, so message minus WM_CTLCOLORMSGBOX is
// the kind: 0x0138 - 0x0132 = 6, CTLCOLOR_STATIC. Keep both lists in step.
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
// Inclusive bounds for mouse filters. WM_MOUSELEAVE, WM_CAPTURECHANGED and the WM_NC button
// messages lie outside them and have to be tested separately.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// The high word of WPARAM is a signed distance: one notch back is -120, stored as 0xFF88, so it
// must be read as a signed 16-bit value. Unlike the button messages, the point in LPARAM is in
// screen coordinates.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_PRINTCLIENT = 0x0318;
// From here up to WM_APP the numbers belong to the window class that receives them. The up-down,
// progress, tooltip and property sheet messages below all start from this base and overlap each
// other.
constexpr UINT WM_USER = 0x0400;
// Start of the range for an application's own messages, clear of the control messages that are
// built on WM_USER.
constexpr UINT WM_APP = 0x8000;

// Messages of the class library itself (above the system range, below WM_USER's uses).
constexpr UINT WM_SIZEPARENT = 0x0361;
// WPARAM is the id of a string to show in the status line, such as AFX_IDS_IDLEMESSAGE; when it is
// zero, LPARAM points to the text itself.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_COMMANDHELP = 0x0365;
constexpr UINT WM_HELPHITTEST = 0x0366;
constexpr UINT WM_EXITHELPMODE = 0x0367;
constexpr UINT WM_RECALCPARENT = 0x0368;
constexpr UINT WM_SIZECHILD = 0x0369;
constexpr UINT WM_KICKIDLE = 0x036A;
constexpr UINT WM_QUERYCENTERWND = 0x036B;
constexpr UINT WM_FLOATSTATUS = 0x036D;
// Notifications reflected back to the control that sent them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// Registered messages are numbered from here.
constexpr UINT WM_REGISTERED_FIRST = 0xC000;

// The control colour kinds of WM_CTLCOLOR.
constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds are consecutive from 0 because they double as offsets from WM_CTLCOLORMSGBOX:
// CTLCOLOR_EDIT (1) belongs to 0x0133.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
// The client size sent with this kind is 0 by 0; layout code that divides by the size or stores it
// should leave this case out.
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
// WM_ACTIVATE states.
constexpr UINT WA_INACTIVE = 0;
// Active states are 1 and 2, so "is it active" is a test against WA_INACTIVE, not for equality
// with WA_ACTIVE, which would miss activation by a click.
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

// Mouse key flags.
constexpr UINT MK_LBUTTON = 0x0001;
// These are bits and arrive combined: a drag with the left button and Shift held gives 0x0005, so
// test with & rather than ==.
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
// One notch of the wheel. Fine-grained devices send smaller steps, so handlers add them up and act
// on whole multiples: three steps of 40 make one notch.
constexpr int WHEEL_DELTA = 120;

// Scroll codes of WM_HSCROLL/WM_VSCROLL.
constexpr UINT SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
               SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
               SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6, SB_BOTTOM = 7, SB_RIGHT = 7,
               SB_ENDSCROLL = 8;
// Names a scroll bar, not an action, although the values coincide with scroll codes: SB_VERT and
// SB_LINEDOWN are both 1. SB_CTL means the window is itself a scroll bar control.
constexpr int SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3;

// ---- Virtual keys ----------------------------------------------------------------------------
constexpr UINT VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
               VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
               VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
               VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
               VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
               VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F,
               VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63,
               VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67,
               VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B,
               VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D,
               VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72,
               VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78,
               VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
               VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
               VK_LMENU = 0xA4, VK_RMENU = 0xA5, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB,
               VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF;

// ---- Window styles ---------------------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// Uses the top bit, so the value is negative once it is stored in a signed 32-bit field such as
// CREATESTRUCT::style; test the bit instead of comparing the sign or size.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, WS_BORDER | WS_DLGFRAME. A test of (style & WS_CAPTION) != 0 is also true for a window
// with just a border; compare the masked value with WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. On a child control
// the bits mean group and tab stop, on a window with a caption they mean the two boxes, so check
// the kind of window first.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Adds up to 0x00CF0000. WS_OVERLAPPED contributes nothing because it is 0, which also means that
// it cannot be tested for with &.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
// The WS_EX_ bits live in a style word of their own (GWL_EXSTYLE, dwExStyle) and overlap the
// ordinary control styles; mixing the two words sets unrelated styles.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
// Lets Tab navigation go into the children of this window, as needed for a page or a pane nested
// in a dialog.
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x01, DS_SYSMODAL = 0x02, DS_SETFONT = 0x40, DS_MODALFRAME = 0x80,
                DS_NOIDLEMSG = 0x100, DS_SETFOREGROUND = 0x200, DS_3DLOOK = 0x0004,
                DS_FIXEDSYS = 0x0008, DS_CONTROL = 0x0400, DS_CENTER = 0x0800,
                DS_CENTERMOUSE = 0x1000, DS_CONTEXTHELP = 0x2000, DS_SHELLFONT = 0x48;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2,
                BS_AUTOCHECKBOX = 0x3, BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6,
                BS_GROUPBOX = 0x7, BS_USERBUTTON = 0x8, BS_AUTORADIOBUTTON = 0x9,
                BS_PUSHBOX = 0xA, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF, BS_LEFTTEXT = 0x20,
                BS_TEXT = 0, BS_ICON = 0x40, BS_BITMAP = 0x80, BS_LEFT = 0x100, BS_RIGHT = 0x200,
                BS_CENTER = 0x300, BS_TOP = 0x400, BS_BOTTOM = 0x800, BS_VCENTER = 0xC00,
                BS_PUSHLIKE = 0x1000, BS_MULTILINE = 0x2000, BS_NOTIFY = 0x4000,
                BS_FLAT = 0x8000;
// Edit styles.
constexpr DWORD ES_LEFT = 0x0, ES_CENTER = 0x1, ES_RIGHT = 0x2, ES_MULTILINE = 0x4,
                ES_UPPERCASE = 0x8, ES_LOWERCASE = 0x10, ES_PASSWORD = 0x20,
                ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80, ES_NOHIDESEL = 0x100,
                ES_OEMCONVERT = 0x400, ES_READONLY = 0x800, ES_WANTRETURN = 0x1000,
                ES_NUMBER = 0x2000;
// Static styles.
constexpr DWORD SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3,
                SS_BLACKRECT = 0x4, SS_GRAYRECT = 0x5, SS_WHITERECT = 0x6, SS_BLACKFRAME = 0x7,
                SS_GRAYFRAME = 0x8, SS_WHITEFRAME = 0x9, SS_SIMPLE = 0xB,
                SS_LEFTNOWORDWRAP = 0xC, SS_OWNERDRAW = 0xD, SS_BITMAP = 0xE,
                SS_ETCHEDHORZ = 0x10, SS_ETCHEDVERT = 0x11, SS_ETCHEDFRAME = 0x12,
                SS_TYPEMASK = 0x1F, SS_NOPREFIX = 0x80, SS_NOTIFY = 0x100,
                SS_CENTERIMAGE = 0x200, SS_SUNKEN = 0x1000, SS_ENDELLIPSIS = 0x4000,
                SS_PATHELLIPSIS = 0x8000, SS_WORDELLIPSIS = 0xC000;
// List box styles.
constexpr DWORD LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_NOREDRAW = 0x4, LBS_MULTIPLESEL = 0x8,
                LBS_OWNERDRAWFIXED = 0x10, LBS_OWNERDRAWVARIABLE = 0x20, LBS_HASSTRINGS = 0x40,
                LBS_USETABSTOPS = 0x80, LBS_NOINTEGRALHEIGHT = 0x100,
                LBS_MULTICOLUMN = 0x200, LBS_WANTKEYBOARDINPUT = 0x400,
                LBS_EXTENDEDSEL = 0x800, LBS_DISABLENOSCROLL = 0x1000, LBS_NODATA = 0x2000,
                LBS_NOSEL = 0x4000, LBS_STANDARD = 0xA00003;
// Combo box styles.
constexpr DWORD CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3,
                CBS_OWNERDRAWFIXED = 0x10, CBS_OWNERDRAWVARIABLE = 0x20, CBS_AUTOHSCROLL = 0x40,
                CBS_OEMCONVERT = 0x80, CBS_SORT = 0x100, CBS_HASSTRINGS = 0x200,
                CBS_NOINTEGRALHEIGHT = 0x400, CBS_DISABLENOSCROLL = 0x800;
// Scroll bar styles.
constexpr DWORD SBS_HORZ = 0x0, SBS_VERT = 0x1;
// Up-down styles.
constexpr DWORD UDS_WRAP = 0x1, UDS_SETBUDDYINT = 0x2, UDS_ALIGNRIGHT = 0x4,
                UDS_ALIGNLEFT = 0x8, UDS_AUTOBUDDY = 0x10, UDS_ARROWKEYS = 0x20, UDS_HORZ = 0x40,
                UDS_NOTHOUSANDS = 0x80;
// Progress styles.
constexpr DWORD PBS_SMOOTH = 0x1, PBS_VERTICAL = 0x4;
// Tab styles.
constexpr DWORD TCS_BOTTOM = 0x2, TCS_MULTILINE = 0x200, TCS_FIXEDWIDTH = 0x400,
                TCS_FOCUSNEVER = 0x8000, TCS_TOOLTIPS = 0x4000;
// Tree styles.
constexpr DWORD TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4,
                TVS_EDITLABELS = 0x8, TVS_DISABLEDRAGDROP = 0x10, TVS_SHOWSELALWAYS = 0x20,
                TVS_CHECKBOXES = 0x100, TVS_TRACKSELECT = 0x200, TVS_FULLROWSELECT = 0x1000;
// List view styles.
constexpr DWORD LVS_ICON = 0x0, LVS_REPORT = 0x1, LVS_SMALLICON = 0x2, LVS_LIST = 0x3,
                LVS_TYPEMASK = 0x3, LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8,
                LVS_SORTASCENDING = 0x10, LVS_SORTDESCENDING = 0x20, LVS_NOLABELWRAP = 0x80,
                LVS_EDITLABELS = 0x200, LVS_OWNERDATA = 0x1000, LVS_NOCOLUMNHEADER = 0x4000,
                LVS_NOSORTHEADER = 0x8000;
// Extended list view styles are kept apart from the window style and use the same bits for other
// things: LVS_EX_CHECKBOXES and LVS_SINGLESEL are both 0x4.
constexpr DWORD LVS_EX_GRIDLINES = 0x1, LVS_EX_CHECKBOXES = 0x4, LVS_EX_FULLROWSELECT = 0x20;
// Tooltip styles.
constexpr DWORD TTS_ALWAYSTIP = 0x1, TTS_NOPREFIX = 0x2;

// ---- Notifications (WM_COMMAND high word) ----------------------------------------------------
constexpr UINT BN_CLICKED = 0, BN_PAINT = 1, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6,
               BN_KILLFOCUS = 7;
// Edit codes start at 0x100 and stay clear of the small codes of the other controls. EN_UPDATE
// comes before the changed text is displayed and EN_CHANGE after it.
constexpr UINT EN_SETFOCUS = 0x100, EN_KILLFOCUS = 0x200, EN_CHANGE = 0x300, EN_UPDATE = 0x400,
               EN_ERRSPACE = 0x500, EN_MAXTEXT = 0x501, EN_HSCROLL = 0x601, EN_VSCROLL = 0x602;
// STN_CLICKED is 0 like BN_CLICKED and like the code of a menu command, so the code alone does not
// tell who sent a command.
constexpr UINT STN_CLICKED = 0, STN_DBLCLK = 1;
// List box and combo box codes agree only in part: SELCHANGE is 1 and DBLCLK is 2 for both, but 4
// is LBN_SETFOCUS here and CBN_KILLFOCUS there. A handler moved from one control to the other
// needs its codes changed too.
constexpr UINT LBN_ERRSPACE = UINT(-2), LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SELCANCEL = 3,
               LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
constexpr UINT CBN_ERRSPACE = UINT(-1), CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3,
               CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5, CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7,
               CBN_CLOSEUP = 8, CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10;
// Command notification codes of the class library.
constexpr UINT CN_COMMAND = 0;
// Marks a request to update a command's state rather than to carry it out. All bits are set, which
// keeps it apart from CN_COMMAND (0).
constexpr UINT CN_UPDATE_COMMAND_UI = UINT(-1);

// ---- WM_NOTIFY codes ---------------------------------------------------------------------
constexpr UINT NM_FIRST = 0;
// WM_NOTIFY codes count down from 0 in blocks, one for each kind of sender. The subtraction is
// unsigned and wraps by definition: NM_CLICK is 0xFFFFFFFE, the same type and value as
// NMHDR::code, so the two compare without a sign conversion.
constexpr UINT NM_OUTOFMEMORY = UINT(NM_FIRST - 1), NM_CLICK = UINT(NM_FIRST - 2),
               NM_DBLCLK = UINT(NM_FIRST - 3), NM_RETURN = UINT(NM_FIRST - 4),
               NM_RCLICK = UINT(NM_FIRST - 5), NM_RDBLCLK = UINT(NM_FIRST - 6),
               NM_SETFOCUS = UINT(NM_FIRST - 7), NM_KILLFOCUS = UINT(NM_FIRST - 8),
               NM_CUSTOMDRAW = UINT(NM_FIRST - 12);
// The base is -100 as an unsigned number, 0xFFFFFF9C. Further codes are subtracted from it, never
// added, or they would run into the block above.
constexpr UINT LVN_FIRST = UINT(0 - 100);
// The entries are not in numeric order: LVN_KEYDOWN (-155) stands before LVN_GETDISPINFO (-150).
// Look through the whole list before taking a free number.
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0, LVN_ITEMCHANGED = LVN_FIRST - 1,
               LVN_DELETEITEM = LVN_FIRST - 3, LVN_DELETEALLITEMS = LVN_FIRST - 4,
               LVN_BEGINLABELEDIT = LVN_FIRST - 5, LVN_ENDLABELEDIT = LVN_FIRST - 6,
               LVN_COLUMNCLICK = LVN_FIRST - 8, LVN_KEYDOWN = LVN_FIRST - 55,
               LVN_GETDISPINFO = LVN_FIRST - 50;
constexpr UINT HDN_FIRST = UINT(0 - 300);
constexpr UINT HDN_ITEMCHANGED = HDN_FIRST - 1, HDN_ITEMCLICK = HDN_FIRST - 2,
               HDN_ENDTRACK = HDN_FIRST - 7;
constexpr UINT TVN_FIRST = UINT(0 - 400);
// TVN_SELCHANGING and TVN_ITEMEXPANDING come before the change and a nonzero answer refuses it;
// TVN_SELCHANGED and TVN_ITEMEXPANDED report what has already happened.
constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1, TVN_SELCHANGED = TVN_FIRST - 2,
               TVN_GETDISPINFO = TVN_FIRST - 3, TVN_ITEMEXPANDING = TVN_FIRST - 5,
               TVN_ITEMEXPANDED = TVN_FIRST - 6, TVN_BEGINDRAG = TVN_FIRST - 7,
               TVN_DELETEITEM = TVN_FIRST - 9, TVN_BEGINLABELEDIT = TVN_FIRST - 10,
               TVN_ENDLABELEDIT = TVN_FIRST - 11, TVN_KEYDOWN = TVN_FIRST - 12;
constexpr UINT TTN_FIRST = UINT(0 - 520);
// Three names share -520, so a switch may list just one of them, while TTN_NEEDTEXTW is separate
// at -530. Both codes can go to one handler, since every TOOLTIPTEXT variant below is the same
// structure.
constexpr UINT TTN_GETDISPINFO = TTN_FIRST - 0, TTN_NEEDTEXT = TTN_FIRST - 0,
               TTN_NEEDTEXTA = TTN_FIRST - 0, TTN_NEEDTEXTW = TTN_FIRST - 10,
               TTN_SHOW = TTN_FIRST - 1, TTN_POP = TTN_FIRST - 2;
constexpr UINT TCN_FIRST = UINT(0 - 550);
// TCN_SELCHANGING is sent while the old tab is still current, and a nonzero answer keeps it there.
// TCN_SELCHANGE follows once the new tab is current.
constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0, TCN_SELCHANGE = TCN_FIRST - 1,
               TCN_SELCHANGING = TCN_FIRST - 2;
constexpr UINT UDN_FIRST = UINT(0 - 721);
// Sent before the position changes, with an NMUPDOWN; a nonzero answer keeps the old position.
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;
constexpr UINT TBN_FIRST = UINT(0 - 700);
constexpr UINT TBN_GETBUTTONINFO = TBN_FIRST - 0, TBN_BEGINDRAG = TBN_FIRST - 1,
               TBN_ENDDRAG = TBN_FIRST - 2, TBN_BEGINADJUST = TBN_FIRST - 3,
               TBN_ENDADJUST = TBN_FIRST - 4, TBN_RESET = TBN_FIRST - 5,
               TBN_QUERYINSERT = TBN_FIRST - 6, TBN_QUERYDELETE = TBN_FIRST - 7,
               TBN_TOOLBARCHANGE = TBN_FIRST - 8, TBN_CUSTHELP = TBN_FIRST - 9,
               TBN_DROPDOWN = TBN_FIRST - 10;
constexpr UINT PSN_FIRST = UINT(0 - 200);
// PSN_KILLACTIVE is the point for checking a page's input before it is left, PSN_APPLY the point
// for storing it. The codes skip -204 and -205, so they cannot be derived by counting the names.
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0, PSN_KILLACTIVE = PSN_FIRST - 1,
               PSN_APPLY = PSN_FIRST - 2, PSN_RESET = PSN_FIRST - 3,
               PSN_WIZBACK = PSN_FIRST - 6, PSN_WIZNEXT = PSN_FIRST - 7,
               PSN_WIZFINISH = PSN_FIRST - 8, PSN_QUERYCANCEL = PSN_FIRST - 9;

// ---- Control messages ------------------------------------------------------------------------
// Buttons.
constexpr UINT BM_GETCHECK = 0xF0, BM_SETCHECK = 0xF1, BM_GETSTATE = 0xF2, BM_SETSTATE = 0xF3,
               BM_SETSTYLE = 0xF4, BM_CLICK = 0xF5, BM_GETIMAGE = 0xF6, BM_SETIMAGE = 0xF7;
// The check state takes the low two bits, and BST_PUSHED and BST_FOCUS are added to it: a checked
// button with the focus has state 9. Mask with 3 before comparing a full state with BST_CHECKED.
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4,
              BST_FOCUS = 8;
// Edits.
constexpr UINT EM_GETSEL = 0xB0, EM_SETSEL = 0xB1, EM_GETRECT = 0xB2, EM_SCROLL = 0xB5,
               EM_LINESCROLL = 0xB6, EM_SCROLLCARET = 0xB7, EM_GETMODIFY = 0xB8,
               EM_SETMODIFY = 0xB9, EM_GETLINECOUNT = 0xBA, EM_LINEINDEX = 0xBB,
               EM_GETHANDLE = 0xBD, EM_LINELENGTH = 0xC1, EM_REPLACESEL = 0xC2,
               EM_GETLINE = 0xC4, EM_LIMITTEXT = 0xC5, EM_SETLIMITTEXT = 0xC5, EM_CANUNDO = 0xC6,
               EM_UNDO = 0xC7, EM_LINEFROMCHAR = 0xC9, EM_SETTABSTOPS = 0xCB,
               EM_SETPASSWORDCHAR = 0xCC, EM_EMPTYUNDOBUFFER = 0xCD,
               EM_GETFIRSTVISIBLELINE = 0xCE, EM_SETREADONLY = 0xCF, EM_GETLIMITTEXT = 0xD5,
               EM_SETMARGINS = 0xD3;
// Statics.
constexpr UINT STM_SETICON = 0x170, STM_GETICON = 0x171, STM_SETIMAGE = 0x172,
               STM_GETIMAGE = 0x173;
// List boxes.
constexpr UINT LB_ADDSTRING = 0x180, LB_INSERTSTRING = 0x181, LB_DELETESTRING = 0x182,
               LB_SELITEMRANGEEX = 0x183, LB_RESETCONTENT = 0x184, LB_SETSEL = 0x185,
               LB_SETCURSEL = 0x186, LB_GETSEL = 0x187, LB_GETCURSEL = 0x188,
               LB_GETTEXT = 0x189, LB_GETTEXTLEN = 0x18A, LB_GETCOUNT = 0x18B,
               LB_SELECTSTRING = 0x18C, LB_GETTOPINDEX = 0x18E, LB_FINDSTRING = 0x18F,
               LB_GETSELCOUNT = 0x190, LB_GETSELITEMS = 0x191, LB_SETTABSTOPS = 0x192,
               LB_GETHORIZONTALEXTENT = 0x193, LB_SETHORIZONTALEXTENT = 0x194,
               LB_SETTOPINDEX = 0x197, LB_GETITEMRECT = 0x198, LB_GETITEMDATA = 0x199,
               LB_SETITEMDATA = 0x19A, LB_SELITEMRANGE = 0x19B, LB_SETCARETINDEX = 0x19E,
               LB_GETCARETINDEX = 0x19F, LB_SETITEMHEIGHT = 0x1A0, LB_GETITEMHEIGHT = 0x1A1,
               LB_FINDSTRINGEXACT = 0x1A2, LB_ITEMFROMPOINT = 0x1A9;
// Errors are negative, so keep the result signed. Index 0 is a valid item; test for LB_ERR, not
// for zero. LB_GETCURSEL gives LB_ERR when nothing is selected.
constexpr int LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2;
// Combo boxes.
constexpr UINT CB_GETEDITSEL = 0x140, CB_LIMITTEXT = 0x141, CB_SETEDITSEL = 0x142,
               CB_ADDSTRING = 0x143, CB_DELETESTRING = 0x144, CB_GETCOUNT = 0x146,
               CB_GETCURSEL = 0x147, CB_GETLBTEXT = 0x148, CB_GETLBTEXTLEN = 0x149,
               CB_INSERTSTRING = 0x14A, CB_RESETCONTENT = 0x14B, CB_FINDSTRING = 0x14C,
               CB_SELECTSTRING = 0x14D, CB_SETCURSEL = 0x14E, CB_SHOWDROPDOWN = 0x14F,
               CB_GETITEMDATA = 0x150, CB_SETITEMDATA = 0x151, CB_GETDROPPEDCONTROLRECT = 0x152,
               CB_SETITEMHEIGHT = 0x153, CB_GETITEMHEIGHT = 0x154, CB_GETDROPPEDSTATE = 0x157,
               CB_FINDSTRINGEXACT = 0x158, CB_GETTOPINDEX = 0x15B, CB_SETTOPINDEX = 0x15C,
               CB_GETHORIZONTALEXTENT = 0x15D, CB_SETHORIZONTALEXTENT = 0x15E,
               CB_GETDROPPEDWIDTH = 0x15F, CB_SETDROPPEDWIDTH = 0x160;
// Same convention as the list box: CB_ERR also stands for "no selection" and "not found", which
// are ordinary results and not only failures.
constexpr int CB_OKAY = 0, CB_ERR = -1, CB_ERRSPACE = -2;
// Scroll bars.
constexpr UINT SBM_SETPOS = 0xE0, SBM_GETPOS = 0xE1, SBM_SETRANGE = 0xE2,
               SBM_GETRANGE = 0xE3, SBM_SETSCROLLINFO = 0xE9, SBM_GETSCROLLINFO = 0xEA;
// Up-down.
constexpr UINT UDM_SETRANGE = WM_USER + 101, UDM_GETRANGE = WM_USER + 102,
               UDM_SETPOS = WM_USER + 103, UDM_GETPOS = WM_USER + 104,
               UDM_SETBUDDY = WM_USER + 105, UDM_GETBUDDY = WM_USER + 106,
               UDM_SETBASE = WM_USER + 109, UDM_SETRANGE32 = WM_USER + 111,
               UDM_GETRANGE32 = WM_USER + 112, UDM_SETPOS32 = WM_USER + 113,
               UDM_GETPOS32 = WM_USER + 114;
// Progress.
constexpr UINT PBM_SETRANGE = WM_USER + 1, PBM_SETPOS = WM_USER + 2, PBM_DELTAPOS = WM_USER + 3,
               PBM_SETSTEP = WM_USER + 4, PBM_STEPIT = WM_USER + 5,
               PBM_SETRANGE32 = WM_USER + 6, PBM_GETRANGE = WM_USER + 7,
               PBM_GETPOS = WM_USER + 8;
// Tooltips.
constexpr UINT TTM_ACTIVATE = WM_USER + 1, TTM_SETDELAYTIME = WM_USER + 3,
               TTM_ADDTOOL = WM_USER + 4, TTM_DELTOOL = WM_USER + 5,
               TTM_RELAYEVENT = WM_USER + 7, TTM_UPDATETIPTEXT = WM_USER + 12,
               TTM_WINDOWFROMPOINT = WM_USER + 16, TTM_GETTOOLCOUNT = WM_USER + 13,
               TTM_SETMAXTIPWIDTH = WM_USER + 24, TTM_POP = WM_USER + 28;
constexpr UINT TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3;
// With TTF_IDISHWND the tool's id is a window handle and not a number, so code that receives the
// id has to check this flag before looking anything up by it.
constexpr UINT TTF_IDISHWND = 0x1, TTF_CENTERTIP = 0x2, TTF_SUBCLASS = 0x10;
// Tabs.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4, TCM_GETITEM = TCM_FIRST + 5,
               TCM_SETITEM = TCM_FIRST + 6, TCM_INSERTITEM = TCM_FIRST + 7,
               TCM_DELETEITEM = TCM_FIRST + 8, TCM_DELETEALLITEMS = TCM_FIRST + 9,
               TCM_GETCURSEL = TCM_FIRST + 11, TCM_SETCURSEL = TCM_FIRST + 12,
               TCM_ADJUSTRECT = TCM_FIRST + 40;
// Property sheets.
constexpr UINT PSM_SETCURSEL = WM_USER + 101, PSM_REMOVEPAGE = WM_USER + 102,
               PSM_ADDPAGE = WM_USER + 103, PSM_CHANGED = WM_USER + 104,
               PSM_SETWIZBUTTONS = WM_USER + 112, PSM_GETTABCONTROL = WM_USER + 116,
               PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr DWORD PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4,
                PSWIZB_DISABLEDFINISH = 0x8;

// ---- Dialog codes and standard command ids ---------------------------------------------------
constexpr UINT DLGC_WANTARROWS = 0x1, DLGC_WANTTAB = 0x2, DLGC_WANTALLKEYS = 0x4,
               DLGC_WANTMESSAGE = 0x4, DLGC_HASSETSEL = 0x8, DLGC_DEFPUSHBUTTON = 0x10,
               DLGC_UNDEFPUSHBUTTON = 0x20, DLGC_RADIOBUTTON = 0x40, DLGC_WANTCHARS = 0x80,
               DLGC_STATIC = 0x100, DLGC_BUTTON = 0x2000;
// These take the first two numbers from WM_USER (0x400 and 0x401), so a dialog that defines
// private messages at WM_USER + 0 or + 1 clashes with them; start higher or at WM_APP.
constexpr UINT DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1;
// High word of the DM_GETDEFID answer when there is a default button, with the button's id in the
// low word: id 1 gives 0x534B0001. Check it first, because an answer of 0 means no default button.
constexpr WORD DC_HASDEFID = 0x534B;

// Shared by the controls nobody needs to address, so a lookup by this id does not single one out.
// Cut to 16 bits it reads 0xFFFF, which no longer equals -1 as an int.
constexpr int IDC_STATIC = -1;
// The edit child of a combo box.
constexpr int IDC_COMBOEDIT = 1001;

// Standard command ids of the frame, the document and the application.
constexpr UINT ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101, ID_FILE_CLOSE = 0xE102,
               ID_FILE_SAVE = 0xE103, ID_FILE_SAVE_AS = 0xE104, ID_FILE_PAGE_SETUP = 0xE105,
               ID_FILE_PRINT_SETUP = 0xE106, ID_FILE_PRINT = 0xE107,
               ID_FILE_PRINT_DIRECT = 0xE108, ID_FILE_PRINT_PREVIEW = 0xE109,
               ID_FILE_MRU_FIRST = 0xE110, ID_FILE_MRU_FILE1 = 0xE110,
               ID_FILE_MRU_LAST = 0xE11F, ID_EDIT_CLEAR = 0xE120, ID_EDIT_COPY = 0xE122,
               ID_EDIT_CUT = 0xE123, ID_EDIT_FIND = 0xE124, ID_EDIT_PASTE = 0xE125,
               ID_EDIT_REPLACE = 0xE129, ID_EDIT_SELECT_ALL = 0xE12A, ID_EDIT_UNDO = 0xE12B,
               ID_APP_ABOUT = 0xE140, ID_APP_EXIT = 0xE141, ID_HELP_INDEX = 0xE142,
               ID_HELP_FINDER = 0xE143, ID_HELP = 0xE146, ID_CONTEXT_HELP = 0xE145,
               ID_DEFAULT_HELP = 0xE147, ID_NEXT_PANE = 0xE150, ID_PREV_PANE = 0xE151,
               ID_VIEW_TOOLBAR = 0xE800, ID_VIEW_STATUS_BAR = 0xE801,
               ID_INDICATOR_CAPS = 0xE700, ID_INDICATOR_NUM = 0xE701,
               ID_INDICATOR_SCRL = 0xE702, ID_SEPARATOR = 0;
// Window ids of the frame's parts.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800, AFX_IDW_STATUS_BAR = 0xE801,
               AFX_IDW_PANE_FIRST = 0xE900, AFX_IDW_PANE_LAST = 0xE9FF;
// A string id, not a command: the text of the status line when nothing else is to be shown.
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// ---- ShowWindow, SetWindowPos, GetWindow, RedrawWindow ---------------------------------------
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_NORMAL = 1, SW_SHOWMINIMIZED = 2,
              SW_SHOWMAXIMIZED = 3, SW_MAXIMIZE = 3, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5,
              SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_SHOWNA = 8, SW_RESTORE = 9,
              SW_SHOWDEFAULT = 10;
// ScrollWindowEx flags.
constexpr UINT SW_SCROLLCHILDREN = 0x1, SW_INVALIDATE = 0x2, SW_ERASE = 0x4, SW_SMOOTHSCROLL = 0x10;
// The NO flags switch parts off, so with flags 0 a window is moved, resized, reordered and
// activated. To change only the order, pass SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE (0x13).
constexpr UINT SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_NOREDRAW = 0x8,
               SWP_NOACTIVATE = 0x10, SWP_FRAMECHANGED = 0x20, SWP_SHOWWINDOW = 0x40,
               SWP_HIDEWINDOW = 0x80, SWP_NOCOPYBITS = 0x100, SWP_NOOWNERZORDER = 0x200;
// Has the same value as a null handle, so a null "insert after" window means the top of the order
// and not "leave the order alone"; SWP_NOZORDER says that.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
// Unlike HWND_TOP, this is lasting: the window stays above ordinary ones until HWND_NOTOPMOST
// takes it out of that group.
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
constexpr UINT GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3,
               GW_OWNER = 4, GW_CHILD = 5;
// Most flags come in opposing pairs, such as INVALIDATE and VALIDATE. RDW_ERASE has an effect only
// together with RDW_INVALIDATE, and RDW_UPDATENOW makes the painting happen before the call
// returns.
constexpr UINT RDW_INVALIDATE = 0x1, RDW_INTERNALPAINT = 0x2, RDW_ERASE = 0x4,
               RDW_VALIDATE = 0x8, RDW_NOINTERNALPAINT = 0x10, RDW_NOERASE = 0x20,
               RDW_NOCHILDREN = 0x40, RDW_ALLCHILDREN = 0x80, RDW_UPDATENOW = 0x100,
               RDW_ERASENOW = 0x200, RDW_FRAME = 0x400, RDW_NOFRAME = 0x800;
// Window long indexes.
constexpr int GWL_STYLE = -16, GWL_EXSTYLE = -20, GWL_ID = -12, GWLP_USERDATA = -21,
              GWLP_ID = -12, DWLP_MSGRESULT = 0;

// System metrics.
constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
              SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7,
              SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10, SM_CXICON = 11,
              SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14, SM_CYMENU = 15,
              SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20,
              SM_CXHSCROLL = 21, SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31,
              SM_CXFRAME = 32, SM_CYFRAME = 33, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37,
              SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXSMICON = 49, SM_CYSMICON = 50,
              SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72, SM_CXDRAG = 68, SM_CYDRAG = 69,
              SM_CMONITORS = 80, SM_CXVIRTUALSCREEN = 78, SM_CYVIRTUALSCREEN = 79;

// Message box flags and answers live with AfxMessageBox (platform/base/MessageBox.h).

// ---- Owner-draw ----------------------------------------------------------------------------
constexpr UINT ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5,
               ODT_TAB = 101, ODT_LISTVIEW = 102;
// Says why the item is drawn. These are bits; a handler that repaints the whole item each time may
// ignore them, but one that reacts only to ODA_DRAWENTIRE misses changes of selection and focus.
constexpr UINT ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4;
// The state after the change, as a combination of bits: a selected item with the focus has 0x11.
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8,
               ODS_FOCUS = 0x10, ODS_DEFAULT = 0x20, ODS_COMBOBOXEDIT = 0x1000,
               ODS_HOTLIGHT = 0x40, ODS_NOACCEL = 0x100, ODS_NOFOCUSRECT = 0x200;

// What an owner needs to draw one item, passed with WM_DRAWITEM. CtlType tells which kind of
// sender it is and so how to read the other fields.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    // Index of the item in a list or combo box, command id for a menu item. An empty list box
    // sends UINT(-1) so that the focus can still be shown; itemData must not be used then.
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    // Lent for the length of the message: objects selected into it have to be put back before
    // returning, and it must not be kept.
    HDC hDC;
    RECT rcItem;
    // The value given when the item was made, wide enough for a pointer; storing it in a DWORD
    // would cut a 64-bit address.
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Travels both ways: the sender fills in which item is meant and the owner writes itemWidth and
// itemHeight before returning.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// Asks the owner of a sorted list without strings to order two items. The answer is -1, 0 or 1 as
// the first sorts before, equal to or after the second.
struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

// Sent as an item goes away, the last chance to free what itemData points to if the owner
// allocated it.
struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// ---- Other structures -----------------------------------------------------------------------
struct MSG {
    // Null for a message posted to the thread and not to a window; such a message reaches no
    // window procedure when dispatched.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // A 32-bit count of milliseconds that wraps after about 49.7 days. Unsigned subtraction of two
    // times stays right across the wrap; comparing them with < does not.
    DWORD time;
    // Cursor position in screen coordinates, unlike the client coordinates in the LPARAM of most
    // mouse messages.
    POINT pt;
};
using LPMSG = MSG*;

// The common head of WM_NOTIFY data. It is the first member of NMUPDOWN and NMTTDISPINFO, so a
// pointer to it can be cast to the longer type once the code has shown which one it is.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// The creation arguments as WM_NCCREATE and WM_CREATE receive them. Size and position stand in
// reverse order (cy, cx, y, x), so a brace initializer written as x, y, cx, cy swaps them without
// a compile error.
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, while the WS_ constants are unsigned: a popup's style reads as a negative number.
    // Test it with & only.
    LONG style;
    LPCTSTR lpszName;
    LPCTSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Arrives filled with defaults, so a handler changes just the limits it cares about. The points
// with Size in their name hold a width in x and a height in y.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// The normal rectangle stays that of the restored window while it is minimized or maximized, which
// makes this the thing to save between sessions. By convention the caller sets length to the
// structure's size first.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// fMask tells which fields count; the others are ignored when setting and left alone when reading.
// nMax is inclusive and the page shortens the travel: with range 0 to 99 and nPage 10 the last
// position is 99 - (10 - 1) = 90.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
// SIF_ALL is 0x17 and leaves out SIF_DISABLENOSCROLL, which asks for a behaviour (grey the bar
// instead of hiding it) and not for a field.
constexpr UINT SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8,
               SIF_TRACKPOS = 0x10, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Sent with UDN_DELTAPOS: iPos is the position before the step and iDelta the proposed change,
// which the handler may alter. Position 5 with delta -1 leads to 4.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

// Filled in for WM_HELP. iContextType decides how to read the rest: iCtrlId is a control's id for
// HELPINFO_WINDOW and a menu item's id for HELPINFO_MENUITEM.
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HWND hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
using LPHELPINFO = HELPINFO*;
// What WM_HELP asks about: a window (control) or a menu item.
constexpr int HELPINFO_WINDOW = 0x0001, HELPINFO_MENUITEM = 0x0002;

// TTN_NEEDTEXT (TTN_GETDISPINFO): the tool's window fills in the text of a tool added with
// LPSTR_TEXTCALLBACK, as a pointer (lpszText, or a string resource id with hinst null) or
// copied into szText.
struct NMTTDISPINFO {
    NMHDR hdr;
    LPTSTR lpszText;
    // Room for 79 bytes and the terminating null. Longer text goes through lpszText, whose buffer
    // must outlive the handler, so it cannot be a local array there.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPNMTTDISPINFO = NMTTDISPINFO*;
using TOOLTIPTEXT = NMTTDISPINFO;
using TOOLTIPTEXTA = NMTTDISPINFO;
using TOOLTIPTEXTW = NMTTDISPINFO;
using LPTOOLTIPTEXT = NMTTDISPINFO*;

// Accelerator table entries.
struct ACCEL {
    // A combination of the F flags below. Ctrl+S as a save command has fVirt 0x01 | 0x08 = 0x09,
    // key 0x53 and cmd 0xE103.
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
// With FVIRTKEY the key is a virtual key code, without it a character code. FSHIFT and FCONTROL
// count only together with FVIRTKEY, because a character already reflects those keys.
constexpr BYTE FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

// Cursors known to LoadCursor(NULL, ...).
#define IDC_ARROW ((LPCTSTR)(UINT_PTR)32512)
// The cursor names are small numbers dressed as string pointers. They are macros because such a
// cast is not allowed in a constexpr, and they must never be read as text.
#define IDC_IBEAM ((LPCTSTR)(UINT_PTR)32513)
#define IDC_WAIT ((LPCTSTR)(UINT_PTR)32514)
#define IDC_CROSS ((LPCTSTR)(UINT_PTR)32515)
#define IDC_SIZENWSE ((LPCTSTR)(UINT_PTR)32642)
#define IDC_SIZENESW ((LPCTSTR)(UINT_PTR)32643)
#define IDC_SIZEWE ((LPCTSTR)(UINT_PTR)32644)
#define IDC_SIZENS ((LPCTSTR)(UINT_PTR)32645)
#define IDC_SIZEALL ((LPCTSTR)(UINT_PTR)32646)
#define IDC_NO ((LPCTSTR)(UINT_PTR)32648)
#define IDC_HAND ((LPCTSTR)(UINT_PTR)32649)
#define IDC_APPSTARTING ((LPCTSTR)(UINT_PTR)32650)
#define IDC_HELP ((LPCTSTR)(UINT_PTR)32651)
// Keeps the low 16 bits only: 0x12345 becomes 0x2345 and -1 becomes 0xFFFF. The result fits
// wherever a resource name is expected.
#define MAKEINTRESOURCE(i) ((LPCTSTR)(UINT_PTR)(WORD)(i))
// True when nothing is set above the low 16 bits, as for IDC_WAIT (32514). A null pointer passes
// as well, so test for null first where it has a meaning of its own.
#define IS_INTRESOURCE(p) ((((UINT_PTR)(p)) >> 16) == 0)

// Hit-test codes of WM_SETCURSOR.
constexpr UINT HTERROR = UINT(-2), HTTRANSPARENT = UINT(-1), HTNOWHERE = 0, HTCLIENT = 1,
               HTCAPTION = 2;
