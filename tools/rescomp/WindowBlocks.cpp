/*
 * Turns dialog, menu, accelerator, tool bar and bitmap statements into plain records, and later
 * turns those records into C++ source text. The parse functions pull tokens from one shared Lexer,
 * which also holds the defined names, and append a finished record to out.windows. Bad input goes
 * to Lexer::Fail, which does not return, so a half-read record is not stored. WriteWindowResources
 * runs after parsing: it reads out.windows and appends array definitions, registration statements
 * and header names to the same Output. Range checks made while parsing are what let the writer
 * pack tool bar values into 16 bits.
 */
#include "WindowBlocks.h"

#include "ResScript.h"

#include <fstream>
#include <sstream>

namespace rescomp {
namespace {

// Names the scripts use without defining them: window, dialog and control styles, virtual
// keys. They are known to every script that has a window block.
void DefineStandardNames(Lexer& lx)
{
    // Values are 64-bit so that WS_POPUP stays a positive 0x80000000 in expressions; the users
    // narrow it to uint32_t. Some names share a bit on purpose: WS_GROUP and WS_MINIMIZEBOX are
    // both 0x00020000, and the kind of window decides which one is meant.
    static const std::pair<const char*, int64_t> kNames[] = {
        {"WS_OVERLAPPED", 0},
        {"WS_POPUP", 0x80000000ll},
        {"WS_CHILD", 0x40000000},
        {"WS_MINIMIZE", 0x20000000},
        {"WS_VISIBLE", 0x10000000},
        {"WS_DISABLED", 0x08000000},
        {"WS_CLIPSIBLINGS", 0x04000000},
        {"WS_CLIPCHILDREN", 0x02000000},
        {"WS_MAXIMIZE", 0x01000000},
        {"WS_CAPTION", 0x00C00000},
        {"WS_BORDER", 0x00800000},
        {"WS_DLGFRAME", 0x00400000},
        {"WS_VSCROLL", 0x00200000},
        {"WS_HSCROLL", 0x00100000},
        {"WS_SYSMENU", 0x00080000},
        {"WS_THICKFRAME", 0x00040000},
        {"WS_GROUP", 0x00020000},
        {"WS_TABSTOP", 0x00010000},
        {"WS_MINIMIZEBOX", 0x00020000},
        {"WS_MAXIMIZEBOX", 0x00010000},
        {"WS_EX_DLGMODALFRAME", 0x1},
        {"WS_EX_NOPARENTNOTIFY", 0x4},
        {"WS_EX_TOPMOST", 0x8},
        {"WS_EX_ACCEPTFILES", 0x10},
        {"WS_EX_TRANSPARENT", 0x20},
        {"WS_EX_TOOLWINDOW", 0x80},
        {"WS_EX_WINDOWEDGE", 0x100},
        {"WS_EX_CLIENTEDGE", 0x200},
        {"WS_EX_CONTEXTHELP", 0x400},
        {"WS_EX_RIGHT", 0x1000},
        {"WS_EX_CONTROLPARENT", 0x10000},
        {"WS_EX_STATICEDGE", 0x20000},
        {"DS_ABSALIGN", 0x1},
        {"DS_SYSMODAL", 0x2},
        {"DS_3DLOOK", 0x4},
        {"DS_FIXEDSYS", 0x8},
        {"DS_SETFONT", 0x40},
        {"DS_MODALFRAME", 0x80},
        {"DS_NOIDLEMSG", 0x100},
        {"DS_SETFOREGROUND", 0x200},
        {"DS_CONTROL", 0x400},
        {"DS_CENTER", 0x800},
        {"DS_CENTERMOUSE", 0x1000},
        {"DS_CONTEXTHELP", 0x2000},
        {"DS_SHELLFONT", 0x48},
        {"BS_PUSHBUTTON", 0x0},
        {"BS_DEFPUSHBUTTON", 0x1},
        {"BS_CHECKBOX", 0x2},
        {"BS_AUTOCHECKBOX", 0x3},
        {"BS_RADIOBUTTON", 0x4},
        {"BS_3STATE", 0x5},
        {"BS_AUTO3STATE", 0x6},
        {"BS_GROUPBOX", 0x7},
        {"BS_AUTORADIOBUTTON", 0x9},
        {"BS_OWNERDRAW", 0xB},
        {"BS_LEFTTEXT", 0x20},
        {"BS_ICON", 0x40},
        {"BS_BITMAP", 0x80},
        {"BS_LEFT", 0x100},
        {"BS_RIGHT", 0x200},
        {"BS_CENTER", 0x300},
        {"BS_TOP", 0x400},
        {"BS_BOTTOM", 0x800},
        {"BS_VCENTER", 0xC00},
        {"BS_PUSHLIKE", 0x1000},
        {"BS_MULTILINE", 0x2000},
        {"BS_NOTIFY", 0x4000},
        {"BS_FLAT", 0x8000},
        {"ES_LEFT", 0x0},
        {"ES_CENTER", 0x1},
        {"ES_RIGHT", 0x2},
        {"ES_MULTILINE", 0x4},
        {"ES_UPPERCASE", 0x8},
        {"ES_LOWERCASE", 0x10},
        {"ES_PASSWORD", 0x20},
        {"ES_AUTOVSCROLL", 0x40},
        {"ES_AUTOHSCROLL", 0x80},
        {"ES_NOHIDESEL", 0x100},
        {"ES_OEMCONVERT", 0x400},
        {"ES_READONLY", 0x800},
        {"ES_WANTRETURN", 0x1000},
        {"ES_NUMBER", 0x2000},
        {"SS_LEFT", 0x0},
        {"SS_CENTER", 0x1},
        {"SS_RIGHT", 0x2},
        {"SS_ICON", 0x3},
        {"SS_BLACKRECT", 0x4},
        {"SS_GRAYRECT", 0x5},
        {"SS_WHITERECT", 0x6},
        {"SS_BLACKFRAME", 0x7},
        {"SS_GRAYFRAME", 0x8},
        {"SS_WHITEFRAME", 0x9},
        {"SS_SIMPLE", 0xB},
        {"SS_LEFTNOWORDWRAP", 0xC},
        {"SS_OWNERDRAW", 0xD},
        {"SS_BITMAP", 0xE},
        {"SS_ETCHEDHORZ", 0x10},
        {"SS_ETCHEDVERT", 0x11},
        {"SS_ETCHEDFRAME", 0x12},
        {"SS_NOPREFIX", 0x80},
        {"SS_NOTIFY", 0x100},
        {"SS_CENTERIMAGE", 0x200},
        {"SS_SUNKEN", 0x1000},
        {"SS_ENDELLIPSIS", 0x4000},
        {"SS_PATHELLIPSIS", 0x8000},
        {"SS_WORDELLIPSIS", 0xC000},
        {"LBS_NOTIFY", 0x1},
        {"LBS_SORT", 0x2},
        {"LBS_NOREDRAW", 0x4},
        {"LBS_MULTIPLESEL", 0x8},
        {"LBS_OWNERDRAWFIXED", 0x10},
        {"LBS_OWNERDRAWVARIABLE", 0x20},
        {"LBS_HASSTRINGS", 0x40},
        {"LBS_USETABSTOPS", 0x80},
        {"LBS_NOINTEGRALHEIGHT", 0x100},
        {"LBS_MULTICOLUMN", 0x200},
        {"LBS_WANTKEYBOARDINPUT", 0x400},
        {"LBS_EXTENDEDSEL", 0x800},
        {"LBS_DISABLENOSCROLL", 0x1000},
        {"LBS_NODATA", 0x2000},
        {"LBS_NOSEL", 0x4000},
        {"LBS_STANDARD", 0xA00003},
        {"CBS_SIMPLE", 0x1},
        {"CBS_DROPDOWN", 0x2},
        {"CBS_DROPDOWNLIST", 0x3},
        {"CBS_OWNERDRAWFIXED", 0x10},
        {"CBS_OWNERDRAWVARIABLE", 0x20},
        {"CBS_AUTOHSCROLL", 0x40},
        {"CBS_OEMCONVERT", 0x80},
        {"CBS_SORT", 0x100},
        {"CBS_HASSTRINGS", 0x200},
        {"CBS_NOINTEGRALHEIGHT", 0x400},
        {"CBS_DISABLENOSCROLL", 0x800},
        {"SBS_HORZ", 0x0},
        {"SBS_VERT", 0x1},
        {"UDS_WRAP", 0x1},
        {"UDS_SETBUDDYINT", 0x2},
        {"UDS_ALIGNRIGHT", 0x4},
        {"UDS_ALIGNLEFT", 0x8},
        {"UDS_AUTOBUDDY", 0x10},
        {"UDS_ARROWKEYS", 0x20},
        {"UDS_HORZ", 0x40},
        {"UDS_NOTHOUSANDS", 0x80},
        {"PBS_SMOOTH", 0x1},
        {"PBS_VERTICAL", 0x4},
        {"TCS_BOTTOM", 0x2},
        {"TCS_MULTILINE", 0x200},
        {"TCS_FIXEDWIDTH", 0x400},
        {"TCS_TOOLTIPS", 0x4000},
        {"TVS_HASBUTTONS", 0x1},
        {"TVS_HASLINES", 0x2},
        {"TVS_LINESATROOT", 0x4},
        {"TVS_EDITLABELS", 0x8},
        {"TVS_DISABLEDRAGDROP", 0x10},
        {"TVS_SHOWSELALWAYS", 0x20},
        {"TVS_CHECKBOXES", 0x100},
        {"TVS_TRACKSELECT", 0x200},
        {"TVS_FULLROWSELECT", 0x1000},
        {"LVS_ICON", 0x0},
        {"LVS_REPORT", 0x1},
        {"LVS_SMALLICON", 0x2},
        {"LVS_LIST", 0x3},
        {"LVS_SINGLESEL", 0x4},
        {"LVS_SHOWSELALWAYS", 0x8},
        {"LVS_SORTASCENDING", 0x10},
        {"LVS_SORTDESCENDING", 0x20},
        {"LVS_NOLABELWRAP", 0x80},
        {"LVS_EDITLABELS", 0x200},
        {"LVS_OWNERDATA", 0x1000},
        {"LVS_NOCOLUMNHEADER", 0x4000},
        {"LVS_NOSORTHEADER", 0x8000},
        {"IDOK", 1},
        {"IDCANCEL", 2},
        {"IDABORT", 3},
        {"IDRETRY", 4},
        {"IDIGNORE", 5},
        {"IDYES", 6},
        {"IDNO", 7},
        {"IDCLOSE", 8},
        {"IDHELP", 9},
        {"IDC_STATIC", -1},
        {"VK_BACK", 0x08},
        {"VK_TAB", 0x09},
        {"VK_RETURN", 0x0D},
        {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21},
        {"VK_NEXT", 0x22},
        {"VK_END", 0x23},
        {"VK_HOME", 0x24},
        {"VK_LEFT", 0x25},
        {"VK_UP", 0x26},
        {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28},
        {"VK_INSERT", 0x2D},
        {"VK_DELETE", 0x2E},
        {"VK_F1", 0x70},
        {"VK_F2", 0x71},
        {"VK_F3", 0x72},
        {"VK_F4", 0x73},
        {"VK_F5", 0x74},
        {"VK_F6", 0x75},
        {"VK_F7", 0x76},
        {"VK_F8", 0x77},
        {"VK_F9", 0x78},
        {"VK_F10", 0x79},
        {"VK_F11", 0x7A},
        {"VK_F12", 0x7B},
        {"VK_MULTIPLY", 0x6A},
        {"VK_ADD", 0x6B},
        {"VK_SUBTRACT", 0x6D},
    };
    // emplace leaves a name alone when it is already defined, so a value the script has given
    // before this point wins, and running this again for the next block changes nothing.
    auto& d = lx.Defines();
    for (const auto& [name, value] : kNames)
        d.emplace(name, value);
}

// Turns the token in front of a block keyword into its numeric id. A number is taken as it is, and
// other tokens are looked up by their text among the defined names. The result is cut to 32 bits.
uint32_t IdOf(Lexer& lx, const Token* id)
{
    // A null id means the statement had no leading token. Callers rely on this check: after IdOf
    // returns they use *id without testing it again.
    if (!id)
        lx.Fail(lx.Peek(), "resource id expected");
    if (id->kind == TokKind::Number)
        return uint32_t(id->number);
    // The lookup uses find and not operator[], which would quietly add an unknown name with the
    // value 0.
    auto it = lx.Defines().find(id->text);
    if (it == lx.Defines().end())
        lx.Fail(*id, "unknown id " + id->text);
    return uint32_t(it->second);
}

// Reads one expression as a dialog position or size and keeps it within a signed 16-bit range,
// -32768 to 32767.
int Coordinate(Lexer& lx)
{
    // The token is copied before the expression is read, so that the error points at the start of
    // the value and not at what follows it.
    Token at = lx.Peek();
    int64_t v = lx.ParseExpression();
    if (v < -32768 || v > 32767)
        lx.Fail(at, "coordinate out of range");
    return int(v);
}

// Reads a control's id, which unlike a menu command may be a bare number. -1 is accepted for
// IDC_STATIC and becomes 65535: uint32_t(-1) is 0xFFFFFFFF, and the mask leaves 0xFFFF.
uint32_t ControlId(Lexer& lx)
{
    Token at = lx.Peek();
    int64_t v = lx.ParseExpression();
    if (v < -1 || v > 0xFFFF)
        lx.Fail(at, "control id out of range");
    return uint32_t(v) & 0xFFFF;
}

// Tells whether a control statement stops here, which is the case when the next token is not a
// comma. It only peeks, so nothing is consumed. ICON needs it because its width and height may be
// left out.
bool IsStatementEnd(Lexer& lx)
{
    const Token& t = lx.Peek();
    return t.kind != TokKind::Punct || t.text != ",";
}

// One short form of a control statement: the word in the script, the window class it creates and
// how its arguments begin.
struct Statement {
    const char* keyword;
    const char* className;
    // Bits this kind of control starts with; kChildVisible and the styles written in the script
    // are added to them.
    uint32_t style;
    // True when a text or number comes before the id. EDITTEXT, for one, starts directly with its
    // id.
    bool hasText;
};

// The high bits are those listed by name above: 0x00010000 is WS_TABSTOP, 0x00020000 is WS_GROUP
// and 0x00800000 is WS_BORDER. The low bits belong to the control's class, so 0x1 is SS_CENTER for
// CTEXT but BS_DEFPUSHBUTTON for DEFPUSHBUTTON.
const Statement kStatements[] = {
    {"LTEXT", "STATIC", 0x0 | 0x00020000, true},
    {"RTEXT", "STATIC", 0x2 | 0x00020000, true},
    {"CTEXT", "STATIC", 0x1 | 0x00020000, true},
    {"ICON", "STATIC", 0x3, true},
    {"EDITTEXT", "EDIT", 0x00800000 | 0x00010000, false},
    {"PUSHBUTTON", "BUTTON", 0x0 | 0x00010000, true},
    {"DEFPUSHBUTTON", "BUTTON", 0x1 | 0x00010000, true},
    {"CHECKBOX", "BUTTON", 0x2 | 0x00010000, true},
    {"AUTOCHECKBOX", "BUTTON", 0x3 | 0x00010000, true},
    {"RADIOBUTTON", "BUTTON", 0x4, true},
    {"STATE3", "BUTTON", 0x5 | 0x00010000, true},
    {"AUTO3STATE", "BUTTON", 0x6 | 0x00010000, true},
    {"GROUPBOX", "BUTTON", 0x7, true},
    {"AUTORADIOBUTTON", "BUTTON", 0x9, true},
    {"COMBOBOX", "COMBOBOX", 0x1 | 0x00010000, false},
    {"LISTBOX", "LISTBOX", 0x1 | 0x00800000, false},
    {"SCROLLBAR", "SCROLLBAR", 0x0, false},
};

// WS_CHILD and WS_VISIBLE, 0x50000000 together. Both control forms get these bits, so scripts need
// not write them.
constexpr uint32_t kChildVisible = 0x40000000 | 0x10000000;

}  // namespace

// Reads a dialog in three steps: the position and size, the optional header lines in whatever
// order they come, then the controls between BEGIN and END. The record is built locally and stored
// only after the id has proved to be new.
void ParseDialog(Lexer& lx, Output& out, const Token* id)
{
    // This has to come before the first expression is read, since STYLE lines and control styles
    // use these names.
    DefineStandardNames(lx);
    DialogBlock d;
    d.id = IdOf(lx, id);
    d.name = id->text.empty() ? std::to_string(id->number) : id->text;
    // Memory options, then x, y, cx, cy [, help id].
    while (lx.Peek().kind == TokKind::Ident &&
           (lx.Peek().text == "DISCARDABLE" || lx.Peek().text == "PRELOAD" || lx.Peek().text == "MOVEABLE"))
        lx.Next();
    d.x = Coordinate(lx);
    lx.Expect(",");
    d.y = Coordinate(lx);
    lx.Expect(",");
    d.cx = Coordinate(lx);
    lx.Expect(",");
    d.cy = Coordinate(lx);
    // A help id is accepted so that existing scripts parse, but its value is dropped.
    if (lx.Accept(","))
        lx.ParseExpression();
    d.style = 0x80000000u | 0x00C00000u | 0x00080000u;  // popup, caption, system menu
    for (;;) {
        // t refers to the token held by the lexer, so a branch must be done with it before it
        // calls Next.
        const Token& t = lx.Peek();
        if (t.kind != TokKind::Ident)
            break;
        if (t.text == "STYLE") {
            lx.Next();
            // The given style replaces the default instead of adding to it, so a dialog with a
            // STYLE line has to name its caption and system menu itself.
            d.style = uint32_t(lx.ParseExpression());
        } else if (t.text == "EXSTYLE") {
            lx.Next();
            d.exStyle = uint32_t(lx.ParseExpression());
        } else if (t.text == "CAPTION") {
            lx.Next();
            d.caption = lx.ParseText();
        } else if (t.text == "FONT") {
            lx.Next();
            d.pointSize = int(lx.ParseExpression());
            lx.Expect(",");
            d.fontFace = lx.ParseText();
            // Weight, italic and character set are nested because a later one can be given only
            // after the earlier ones.
            if (lx.Accept(",")) {
                d.weight = int(lx.ParseExpression());
                if (lx.Accept(",")) {
                    d.italic = int(lx.ParseExpression());
                    if (lx.Accept(","))
                        lx.ParseExpression();  // character set
                }
            }
            d.style |= 0x40;  // DS_SETFONT
        } else if (t.text == "LANGUAGE" || t.text == "CHARACTERISTICS" || t.text == "VERSION") {
            // These lines are read over and their values dropped. The second value is for
            // LANGUAGE, which takes two numbers.
            lx.Next();
            lx.ParseExpression();
            if (lx.Accept(","))
                lx.ParseExpression();
        } else {
            // BEGIN is an identifier too and leaves the loop here, while "{" leaves through the
            // check above. A misspelt header line also ends up here and is then reported by
            // ExpectBegin.
            break;
        }
    }
    // Checked after the loop, so a dialog without a FONT line is tested as well, with the size its
    // record starts out with.
    if (d.pointSize <= 0 || d.pointSize > 72)
        lx.Fail(lx.Peek(), "font size out of range");
    lx.ExpectBegin();
    while (!lx.AcceptEnd()) {
        Token kw = lx.Next();
        // This also ends the loop when the input runs out before END: the end token is not an
        // identifier, so parsing stops with an error.
        if (kw.kind != TokKind::Ident)
            lx.Fail(kw, "control statement expected");
        DialogItem item;
        if (kw.text == "CONTROL") {
            // CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle]
            item.text = lx.ParseText();
            lx.Expect(",");
            item.id = ControlId(lx);
            lx.Expect(",");
            // The class may be quoted or a bare word; a bare word is taken as written and not
            // looked up among the defined names.
            if (lx.Peek().kind == TokKind::String)
                item.className = lx.ParseText();
            else
                item.className = lx.Next().text;
            lx.Expect(",");
            item.style = uint32_t(lx.ParseExpression()) | kChildVisible;
            lx.Expect(",");
            item.x = Coordinate(lx);
            lx.Expect(",");
            item.y = Coordinate(lx);
            lx.Expect(",");
            item.cx = Coordinate(lx);
            lx.Expect(",");
            item.cy = Coordinate(lx);
            if (lx.Accept(","))
                item.exStyle = uint32_t(lx.ParseExpression());
        } else {
            // The comparison is exact, so keywords must be in capitals. No keyword is listed
            // twice, so going on after a match cannot change the result.
            const Statement* st = nullptr;
            for (const Statement& s : kStatements)
                if (kw.text == s.keyword)
                    st = &s;
            if (!st)
                lx.Fail(kw, "unknown control statement " + kw.text);
            item.className = st->className;
            // The text field also carries numbers, written in decimal: an ICON statement that
            // names picture 128 gets the text "128".
            if (st->hasText) {
                if (lx.Peek().kind == TokKind::String)
                    item.text = lx.ParseText();
                else
                    item.text = std::to_string(lx.ParseExpression());  // an icon by number
                lx.Expect(",");
            }
            item.id = ControlId(lx);
            lx.Expect(",");
            item.x = Coordinate(lx);
            lx.Expect(",");
            item.y = Coordinate(lx);
            bool icon = kw.text == "ICON";
            // Only ICON may stop after x and y, and then cx and cy keep their initial values. If a
            // comma follows, both sizes are required, as for the other controls.
            if (!icon || !IsStatementEnd(lx)) {
                lx.Expect(",");
                item.cx = Coordinate(lx);
                lx.Expect(",");
                item.cy = Coordinate(lx);
            }
            // The bits are collected by OR. EDITTEXT with ES_READONLY gives 0x50000000 |
            // 0x00810000 | 0x800 = 0x50810800.
            item.style = st->style | kChildVisible;
            if (lx.Accept(",")) {
                item.style |= uint32_t(lx.ParseExpression());
                if (lx.Accept(","))
                    item.exStyle = uint32_t(lx.ParseExpression());
            }
        }
        // Tested before the push, so a dialog may have exactly 1000 controls and the next one
        // stops the build.
        if (d.items.size() >= 1000)
            lx.Fail(kw, "too many controls in one dialog");
        d.items.push_back(item);
    }
    // The id also forms the names of the generated variables, such as kDialog101, so two dialogs
    // with one id would define the same variable twice. The search comes before the push, or the
    // dialog would match itself.
    for (const DialogBlock& other : out.windows.dialogs)
        if (other.id == d.id)
            lx.Fail(*id, "dialog id " + std::to_string(d.id) + " used twice");
    out.windows.dialogs.push_back(std::move(d));
}

namespace {

// Reads one BEGIN ... END level and calls itself for a POPUP. The tree is stored as a flat list in
// script order, with the depth telling the levels apart: a POPUP at depth 0, its items at depth 1,
// then the next POPUP at depth 0 again.
void ParseMenuItems(Lexer& lx, MenuBlock& m, int depth)
{
    lx.ExpectBegin();
    while (!lx.AcceptEnd()) {
        Token kw = lx.Next();
        MenuItemDef item;
        item.depth = depth;
        if (kw.kind == TokKind::Ident && kw.text == "MENUITEM") {
            if (lx.Accept("SEPARATOR")) {
                item.flags = 0x800;  // MF_SEPARATOR
                m.items.push_back(item);
                // A separator has no text, id or options, so it skips the rest of the loop body.
                continue;
            }
            item.text = lx.ParseText();
            lx.Expect(",");
            Token at = lx.Peek();
            // The command has to be written with a defined name; a bare number is refused. The
            // range check keeps it within 16 bits.
            int64_t id = lx.ParseNamedId("command id");
            if (id < 0 || id > 0xFFFF)
                lx.Fail(at, "command id out of range");
            item.id = uint32_t(id);
        } else if (kw.kind == TokKind::Ident && kw.text == "POPUP") {
            item.text = lx.ParseText();
            item.flags = 0x10;  // MF_POPUP
        } else {
            lx.Fail(kw, "MENUITEM or POPUP expected");
        }
        // Options can come in any order and are collected as bits: GRAYED and CHECKED together
        // give 0x1 | 0x8 = 0x9. None of them uses 0x10, so that bit still marks a POPUP and
        // nothing else.
        while (lx.Accept(",")) {
            Token opt = lx.Next();
            if (opt.text == "GRAYED")
                item.flags |= 0x1;
            else if (opt.text == "INACTIVE")
                item.flags |= 0x2;
            else if (opt.text == "CHECKED")
                item.flags |= 0x8;
            else if (opt.text == "MENUBARBREAK")
                item.flags |= 0x20;
            else if (opt.text == "MENUBREAK")
                item.flags |= 0x40;
            else if (opt.text == "HELP")
                item.flags |= 0x4000;
            else
                lx.Fail(opt, "unknown menu option " + opt.text);
        }
        // The depth limit also bounds the recursion: a POPUP at depth 17 fails here before its own
        // block is read.
        if (m.items.size() >= 5000 || depth > 16)
            lx.Fail(kw, "menu too large");
        // The popup must be stored before its children, because in the flat list the items that
        // belong to it are the deeper ones that follow.
        m.items.push_back(item);
        if (item.flags & 0x10)
            ParseMenuItems(lx, m, depth + 1);
    }
}

}  // namespace

// Reads the id and any memory options, then leaves the items to ParseMenuItems, starting at depth
// 0 for the top level.
void ParseMenu(Lexer& lx, Output& out, const Token* id)
{
    DefineStandardNames(lx);
    MenuBlock m;
    m.id = IdOf(lx, id);
    while (lx.Peek().kind == TokKind::Ident &&
           (lx.Peek().text == "DISCARDABLE" || lx.Peek().text == "PRELOAD" || lx.Peek().text == "MOVEABLE"))
        lx.Next();
    ParseMenuItems(lx, m, 0);
    out.windows.menus.push_back(std::move(m));
}

// Reads lines of key, command and options into one table. A key is either a text of one character,
// or of "^" and one character, or a numeric expression such as VK_F5.
void ParseAccelerators(Lexer& lx, Output& out, const Token* id)
{
    DefineStandardNames(lx);
    AccelBlock a;
    a.id = IdOf(lx, id);
    lx.ExpectBegin();
    while (!lx.AcceptEnd()) {
        AccelEntry e;
        Token at = lx.Peek();
        // True when the key is a character, given as text or marked by the ASCII option. It is
        // used only to decide on the change to upper case below and is not stored.
        bool ascii = false;
        if (at.kind == TokKind::String) {
            std::string key = lx.ParseText();
            if (key.size() == 2 && key[0] == '^') {
                // The lowest five bits turn a letter into its control code: "^C" is 0x43, and 0x43
                // & 0x1F is 3.
                e.key = (key[1] & 0x1F);  // a control character
                ascii = true;
            } else if (key.size() == 1) {
                e.key = static_cast<unsigned char>(key[0]);
                ascii = true;
            } else {
                lx.Fail(at, "one key expected");
            }
        } else {
            e.key = int(lx.ParseExpression());
        }
        lx.Expect(",");
        Token cmdAt = lx.Peek();
        int64_t cmd = lx.ParseNamedId("command id");
        if (cmd < 0 || cmd > 0xFFFF)
            lx.Fail(cmdAt, "command id out of range");
        e.cmd = uint32_t(cmd);
        // The options are read to the end before the key is adjusted, because VIRTKEY stands after
        // the key: "a" with VIRTKEY goes from 97 to 65, and without it stays 97.
        while (lx.Accept(",")) {
            Token opt = lx.Next();
            if (opt.text == "VIRTKEY")
                e.fVirt |= 0x01;
            else if (opt.text == "NOINVERT")
                e.fVirt |= 0x02;
            else if (opt.text == "SHIFT")
                e.fVirt |= 0x04;
            else if (opt.text == "CONTROL")
                e.fVirt |= 0x08;
            else if (opt.text == "ALT")
                e.fVirt |= 0x10;
            else if (opt.text == "ASCII")
                ascii = true;
            else
                lx.Fail(opt, "unknown accelerator option " + opt.text);
        }
        // A letter given as text with VIRTKEY is its key (upper case).
        // (numbers such as VK_F5 = 0x74 stay as they are).
        if (ascii && (e.fVirt & 0x01) && e.key >= 'a' && e.key <= 'z')
            e.key -= 'a' - 'A';
        if (a.entries.size() >= 1000)
            lx.Fail(at, "too many accelerators");
        a.entries.push_back(e);
    }
    out.windows.accelerators.push_back(std::move(a));
}

// Reads the picture size and the ordered list of buttons. The limits here matter to
// WriteByteResources, which stores these numbers as 16-bit words and drops higher bits without a
// message.
void ParseToolBar(Lexer& lx, Output& out, const Token* id)
{
    ToolBarBlock t;
    t.id = IdOf(lx, id);
    while (lx.Peek().kind == TokKind::Ident &&
           (lx.Peek().text == "DISCARDABLE" || lx.Peek().text == "PRELOAD" || lx.Peek().text == "MOVEABLE"))
        lx.Next();
    // The picture size: the stored layout keeps it in 16 bits; real pictures are far smaller.
    for (int* side : {&t.width, &t.height}) {
        // The loop runs once for the width and once for the height, and the comma stands only
        // between them.
        if (side == &t.height)
            lx.Expect(",");
        Token at = lx.Peek();
        int64_t v = lx.ParseExpression();
        if (v < 1 || v > 1024)
            lx.Fail(at, "picture size out of range");
        *side = int(v);
    }
    lx.ExpectBegin();
    while (!lx.AcceptEnd()) {
        Token kw = lx.Next();
        if (kw.kind == TokKind::Ident && kw.text == "SEPARATOR") {
            // A separator is stored as 0, which is why a button's command below must be at least
            // 1.
            t.buttons.push_back(0);
        } else if (kw.kind == TokKind::Ident && kw.text == "BUTTON") {
            Token at = lx.Peek();
            int64_t cmd = lx.ParseNamedId("command id");
            if (cmd < 1 || cmd > 0xFFFF)
                lx.Fail(at, "command id out of range");
            t.buttons.push_back(uint32_t(cmd));
        } else {
            lx.Fail(kw, "BUTTON or SEPARATOR expected");
        }
        // Tested after the push, so 4096 entries pass, separators included, and the count still
        // fits in its 16-bit word.
        if (t.buttons.size() > 4096)
            lx.Fail(kw, "too many buttons");
    }
    for (const ToolBarBlock& other : out.windows.toolBars)
        if (other.id == t.id)
            lx.Fail(*id, "tool bar id " + std::to_string(t.id) + " used twice");
    out.windows.toolBars.push_back(std::move(t));
}

// Reads the whole picture file into memory while parsing, so a missing or unsuitable file is
// reported at the script line that names it.
void ParseBitmap(Lexer& lx, Output& out, const Token* id)
{
    BitmapBlock b;
    b.id = IdOf(lx, id);
    while (lx.Peek().kind == TokKind::Ident &&
           (lx.Peek().text == "DISCARDABLE" || lx.Peek().text == "PRELOAD" || lx.Peek().text == "MOVEABLE"))
        lx.Next();
    Token at = lx.Peek();
    b.file = lx.ParseText();
    // The check for a leading "/" reads the first character, so an empty name has to be refused
    // before that.
    if (b.file.empty())
        lx.Fail(at, "picture file name expected");
    // The file lies beside the script that names it (unless the name is absolute).
    std::string path = b.file;
    if (path[0] != '/') {
        // The token's position has the form "file:line", and cutting at the last colon leaves the
        // script's path. With "res/main.rc:12" and "save.png" the result is "res/save.png"; a
        // script path without a slash gives "./save.png".
        std::string script = at.where.substr(0, at.where.rfind(':'));
        size_t slash = script.rfind('/');
        path = (slash == std::string::npos ? std::string(".") : script.substr(0, slash)) + "/" + path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        lx.Fail(at, "cannot read picture file \"" + b.file + "\"");
    // Puts the picture on the dependency list, so that a changed picture leads to a new build even
    // when the script is the same.
    lx.NoteFileRead(path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    b.bytes = bytes.str();
    // compare copes with a file shorter than the signature and simply reports a difference, so an
    // empty file also ends at the error below.
    const bool png = b.bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    const bool bmp = b.bytes.size() > 26 && b.bytes.compare(0, 2, "BM") == 0;
    if (!png && !bmp)
        lx.Fail(at, "\"" + b.file + "\" is not a PNG or BMP picture");
    // Exactly 16 MiB, 16777216 bytes, still passes. A byte takes about six characters in the
    // generated source, so a picture of that size makes roughly 96 MiB of text.
    if (b.bytes.size() > (16u << 20))
        lx.Fail(at, "picture file \"" + b.file + "\" is too large");
    for (const BitmapBlock& other : out.windows.bitmaps)
        if (other.id == b.id)
            lx.Fail(*id, "bitmap id " + std::to_string(b.id) + " used twice");
    out.windows.bitmaps.push_back(std::move(b));
}

namespace {

// Bytes as the body of a C++ array, sixteen to a line.
void WriteBytes(std::ostringstream& s, const std::string& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Without the unsigned type a byte such as 0x89 could be negative, and c >> 4 would then
        // index outside kHex.
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        s << (i % 16 == 0 ? "\n    " : " ") << "0x" << kHex[c >> 4] << kHex[c & 15] << ",";
    }
    s << "\n";
}

// Writes tool bars and bitmaps as byte arrays, one array and one registration statement for each.
// A tool bar is packed into words first, while a bitmap keeps the bytes of its file unchanged.
void WriteByteResources(Output& out)
{
    const WindowResources& w = out.windows;
    // The header is asked for only when there is something to register.
    if (w.toolBars.empty() && w.bitmaps.empty())
        return;
    out.includes.push_back("platform/base/ResourceBytes.h");
    for (const ToolBarBlock& t : w.toolBars) {
        // Version 1, picture width and height, count, then the ids; 16-bit little-endian words.
        std::string bytes;
        // Appends the low byte first: command 300 is 0x012C and is stored as 2C 01.
        auto word = [&bytes](uint32_t v) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>((v >> 8) & 0xFF);
        };
        word(1);
        word(uint32_t(t.width));
        word(uint32_t(t.height));
        // The count includes separators. Two buttons and a separator give 8 bytes of header and 6
        // bytes of ids, 14 in all.
        word(uint32_t(t.buttons.size()));
        for (uint32_t b : t.buttons)
            word(b);
        std::ostringstream s;
        std::string n = std::to_string(t.id);
        s << "const unsigned char kToolBar" << n << "[] = {";
        WriteBytes(s, bytes);
        s << "};\n";
        out.definitions.push_back(s.str());
        // The size is left to sizeof in the generated code, which works because the array is
        // defined in that same source.
        out.registrations.push_back("AfxRegisterResourceBytes(AFX_RESOURCE_TOOLBAR, " + n + "u, kToolBar" + n +
                                    ", sizeof kToolBar" + n + ");");
    }
    for (const BitmapBlock& b : w.bitmaps) {
        std::ostringstream s;
        std::string n = std::to_string(b.id);
        s << "const unsigned char kBitmap" << n << "[] = {";
        WriteBytes(s, b.bytes);
        s << "};\n";
        out.definitions.push_back(s.str());
        out.registrations.push_back("AfxRegisterResourceBytes(AFX_RESOURCE_BITMAP, " + n + "u, kBitmap" + n +
                                    ", sizeof kBitmap" + n + ");");
    }
}

}  // namespace

// Adds the C++ text for the parsed blocks to the output. It must run after the last script has
// been parsed, and only once, since a second call would append the same definitions again.
void WriteWindowResources(Output& out)
{
    WriteByteResources(out);
    const WindowResources& w = out.windows;
    if (w.dialogs.empty() && w.menus.empty() && w.accelerators.empty())
        return;
    out.includes.push_back("platform/window/ResourceData.h");
    for (const DialogBlock& d : w.dialogs) {
        std::ostringstream s;
        std::string n = std::to_string(d.id);
        // C++ has no arrays of length zero, so a dialog without controls gets no item array; its
        // record holds nullptr and a count of 0.
        if (!d.items.empty()) {
            s << "const AFX_DLGITEM_RES kDialogItems" << n << "[] = {\n";
            for (const DialogItem& it : d.items)
                s << "    {" << CppLiteral(it.className) << ", " << CppLiteral(it.text) << ", " << it.id << "u, "
                  << it.x << ", " << it.y << ", " << it.cx << ", " << it.cy << ", 0x" << std::hex << it.style << "u, 0x"
                  << it.exStyle << std::dec << "u},\n";
            s << "};\n";
        }
        // The values are written by position, so their order must match the members of
        // AFX_DIALOG_RES. std::hex stays in force until std::dec, so the switch back is needed
        // before the item count.
        s << "const AFX_DIALOG_RES kDialog" << n << " = {" << d.id << "u, " << CppLiteral(d.caption) << ", "
          << CppLiteral(d.fontFace) << ", " << d.pointSize << ", " << d.weight << ", " << d.italic << ", " << d.x
          << ", " << d.y << ", " << d.cx << ", " << d.cy << ", 0x" << std::hex << d.style << "u, 0x" << d.exStyle
          << std::dec << "u, " << (d.items.empty() ? std::string("nullptr") : "kDialogItems" + n) << ", "
          << d.items.size() << "};\n";
        out.definitions.push_back(s.str());
        out.registrations.push_back("AfxRegisterDialogResource(&kDialog" + n + ");");
    }
    for (const MenuBlock& m : w.menus) {
        std::ostringstream s;
        std::string n = std::to_string(m.id);
        s << "const AFX_MENUITEM_RES kMenuItems" << n << "[] = {\n";
        for (const MenuItemDef& it : m.items)
            s << "    {" << it.depth << ", 0x" << std::hex << it.flags << std::dec << "u, " << it.id << "u, "
              << CppLiteral(it.text) << "},\n";
        // An empty menu gets one separator row only to keep the array valid; the count written
        // below is 0, so the row does not belong to the menu.
        if (m.items.empty())
            s << "    {0, 0x800u, 0u, \"\"},\n";
        s << "};\n";
        s << "const AFX_MENU_RES kMenu" << n << " = {" << m.id << "u, kMenuItems" << n << ", "
          << (m.items.empty() ? 0 : m.items.size()) << "};\n";
        out.definitions.push_back(s.str());
        out.registrations.push_back("AfxRegisterMenuResource(&kMenu" + n + ");");
    }
    // The rows follow the member order of ACCEL: flags, key, command. The table's record follows
    // its array, because it refers to the array by name.
    for (const AccelBlock& a : w.accelerators) {
        std::ostringstream s;
        std::string n = std::to_string(a.id);
        s << "const ACCEL kAccel" << n << "[] = {\n";
        for (const AccelEntry& e : a.entries)
            s << "    {" << e.fVirt << ", " << e.key << ", " << e.cmd << "},\n";
        // A filler row for an empty table, as for menus; the size written below comes from the
        // entries and stays 0.
        if (a.entries.empty())
            s << "    {0, 0, 0},\n";
        s << "};\n";
        s << "const AFX_ACCEL_RES kAccelTable" << n << " = {" << a.id << "u, kAccel" << n << ", " << a.entries.size()
          << "};\n";
        out.definitions.push_back(s.str());
        out.registrations.push_back("AfxRegisterAcceleratorResource(&kAccelTable" + n + ");");
    }
}

}  // namespace rescomp
