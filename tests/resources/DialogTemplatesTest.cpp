// Every dialog template the program carries, made offscreen in its own font: each control lies
// inside the dialog, no two controls cover each other unless the layout means it, every caption
// fits its control, and no control id is used twice. One case per template; a new dialog joins
// by being in a script.
#include "platform/gdi/DC.h"
#include "platform/window/Dialog.h"
#include "platform/window/ResourceData.h"
#include "platform/window/WindowDC.h"

#include "resources/Resources.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "ResScript.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct DialogCase {
    UINT id = 0;
    std::string name;    // as written in the script
    std::string script;  // area/file.rc
};

// Failures name the dialog, not its bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.script << ": " << c.name;
}

// The compiled tables decide which templates there are; the scripts give their names.
std::vector<DialogCase> AllDialogs()
{
    std::map<UINT, DialogCase> named;
    namespace fs = std::filesystem;
    const fs::path root = PEDIVAR_RESOURCES_DIR;
    std::error_code ec;
    for (const auto& file : fs::recursive_directory_iterator(root, ec)) {
        if (file.path().extension() != ".rc")
            continue;
        rescomp::Output out;
        rescomp::Lexer lexer({root.string()});
        try {
            lexer.PushFile(file.path().string());
            rescomp::ParseScript(lexer, out);
        } catch (const rescomp::Error&) {
            continue;  // the build's own conversion reports a script that does not read
        }
        const std::string script = file.path().lexically_relative(root).string();
        for (const rescomp::DialogBlock& d : out.windows.dialogs)
            named[d.id] = DialogCase{d.id, d.name, script};
    }
    PedivarRegisterResources();
    std::vector<DialogCase> cases;
    for (const auto& [id, res] : AfxDialogResources()) {
        auto it = named.find(id);
        cases.push_back(it != named.end() ? it->second : DialogCase{id, "Dialog" + std::to_string(id), "?"});
    }
    return cases;
}

// Layouts where one control covers another on purpose. Frames (group boxes, tab controls,
// drawn frames) may hold whole controls, and an up-down control sits on its buddy; beyond
// those, each pair is named here with its reason.
struct Stacked {
    const char* dialog;
    UINT first, second;  // control ids
    const char* why;
};
const Stacked kStacked[] = {
    {"IDD_CHECK_SEL_PROMPT_BELOW", IDC_CHECK_SEL_SECOND, IDC_CHECK_SEL_PROMPT,
     "the second box only marks the pitch of the rows: the dialog destroys it and moves the prompt below the last "
     "option"},
};

// Controls whose caption is never seen, so it need not fit.
struct Unseen {
    const char* dialog;
    UINT id;
    const char* why;
};
const Unseen kUnseen[] = {
    {"IDD_ERRORS_QUESTION", IDOK, "kept 1 x 1 so that Enter reaches OK, which answers by the flags"},
    {"IDD_ERRORS_QUESTION_TALL", IDOK, "kept 1 x 1 so that Enter reaches OK, which answers by the flags"},
};

bool IsStacked(const std::string& dialog, UINT a, UINT b)
{
    return std::any_of(std::begin(kStacked), std::end(kStacked), [&](const Stacked& s) {
        return dialog == s.dialog && ((s.first == a && s.second == b) || (s.first == b && s.second == a));
    });
}

bool IsUnseen(const std::string& dialog, UINT id)
{
    return std::any_of(std::begin(kUnseen), std::end(kUnseen),
                       [&](const Unseen& u) { return dialog == u.dialog && u.id == id; });
}

bool IsClass(const AFX_DLGITEM_RES& it, const char* name)
{
    return CString(it.className ? it.className : "").CompareNoCase(name) == 0;
}

// A control whose frame may hold others: a group box, a tab control, a drawn frame or rectangle.
bool IsFrame(const AFX_DLGITEM_RES& it)
{
    if (IsClass(it, "BUTTON"))
        return (it.style & BS_TYPEMASK) == BS_GROUPBOX;
    if (IsClass(it, "SysTabControl32"))
        return true;
    if (IsClass(it, "STATIC")) {
        const DWORD type = it.style & SS_TYPEMASK;
        return (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME;
    }
    return false;
}

// An up-down control sits on its buddy, the control before it, once the dialog is up.
bool IsBuddyOf(const AFX_DLGITEM_RES& spin, int spinIndex, int otherIndex)
{
    return IsClass(spin, "msctls_updown32") && (spin.style & UDS_AUTOBUDDY) && otherIndex == spinIndex - 1;
}

bool Contains(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The room a caption needs beside its text, in pixels: what the controls draw around it.
constexpr int kPushMargin = 3;   // a push button's edge and focus frame, each side
constexpr int kGroupMargin = 8;  // a group box's caption starts inside its frame's corner

// Why the caption does not fit its control (empty when it fits), measured in the control's font
// as the drawing context measures text. Statics that wrap may take more lines if they are tall.
std::string CaptionFault(CWnd& ctrl, const AFX_DLGITEM_RES& it, const CString& text, const CRect& r, int lineHeight)
{
    if (text.IsEmpty() || r.IsRectEmpty())
        return {};
    CClientDC dc(&ctrl);
    CFont* old = dc.SelectObject(ctrl.GetFont());
    std::ostringstream why;
    // A line of text takes 8 dialog units, as templates are laid out; the lines are counted in
    // the drawing context's own spacing.
    CRect oneLine(0, 0, 0, 0);
    dc.DrawText("X", &oneLine, DT_CALCRECT | DT_SINGLELINE);
    const int spacing = std::max(1, oneLine.Height());
    auto measure = [&](UINT format, int width) {
        CRect calc(0, 0, width, 0);
        dc.DrawText(text, &calc, format | DT_CALCRECT | DT_EXPANDTABS);
        const int lines = std::max(1, (calc.Height() + spacing / 2) / spacing);
        calc.bottom = calc.top + lines * lineHeight;
        return calc;
    };
    if (IsClass(it, "STATIC")) {
        const DWORD type = it.style & SS_TYPEMASK;
        const bool measured = type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
        const bool ellipsis = (it.style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS)) != 0;
        if (measured && !ellipsis) {
            const UINT prefix = (it.style & SS_NOPREFIX) ? UINT(DT_NOPREFIX) : 0u;
            const bool wraps = type <= SS_RIGHT;
            const CRect need = measure(prefix | (wraps ? DT_WORDBREAK : DT_SINGLELINE), r.Width());
            if (need.Width() > r.Width() || need.Height() > r.Height())
                why << "the text needs " << need.Width() << " x " << need.Height() << " pixels";
        }
    } else if (IsClass(it, "BUTTON")) {
        const DWORD type = it.style & BS_TYPEMASK;
        const bool multiLine = (it.style & BS_MULTILINE) != 0;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
            const int room = r.Width() - 2 * kPushMargin;
            const CRect need = measure(multiLine ? DT_WORDBREAK : DT_SINGLELINE, room);
            if (need.Width() > room || need.Height() > r.Height())
                why << "the caption needs " << need.Width() + 2 * kPushMargin << " x " << need.Height() << " pixels";
        } else if (type == BS_GROUPBOX) {
            const CRect need = measure(DT_SINGLELINE, r.Width());
            if (need.Width() + 2 * kGroupMargin > r.Width())
                why << "the caption needs " << need.Width() + 2 * kGroupMargin << " pixels";
        } else if (!multiLine && !(it.style & BS_PUSHLIKE)) {
            // Check boxes and radio buttons: the mark, the gap and the text, as the button
            // itself reckons them.
            SIZE ideal{0, 0};
            ctrl.SendMessage(BCM_GETIDEALSIZE, 0, LPARAM(&ideal));
            if (ideal.cx > r.Width())
                why << "the mark and text need " << ideal.cx << " pixels";
        }
    }
    dc.SelectObject(old);
    return why.str();
}

// The terms the program adds at its start after the default ones.
void AddStartUpTerms()
{
    AddTerm("TaggedRecord", "Tag Matched Record", TRUE);
    AddTerm("TaggedRecords", "Tag Matched Records", TRUE);
}

class DialogTemplateTest : public testing::TestWithParam<DialogCase> {
protected:
    static void SetUpTestSuite()
    {
        // Captions are measured as the user sees them: with the default terms in place of
        // their ~words~.
        SetProductIdentityTerms();
        RegisterSpellingTerms(FALSE, TRUE);
        LoadDefaultTerminology("/opt/pedivar");
        AddStartUpTerms();
    }
};

TEST_P(DialogTemplateTest, ControlsLieInsideFitTheirCaptionsAndKeepApart)
{
    const DialogCase& c = GetParam();
    const AFX_DIALOG_RES* t = AfxFindDialogResource(c.id);
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(c.script + ": " + c.name);

    // A page of a sheet is measured as a window of its own, as the dialog viewer shows it.
    AFX_DIALOG_RES shown = *t;
    if (shown.style & WS_CHILD)
        shown.style = (shown.style & ~WS_CHILD) | WS_POPUP;
    shown.style &= ~WS_VISIBLE;
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&shown, nullptr));
    CRect client;
    dlg.GetClientRect(&client);
    CRect line(0, 0, 0, 8);
    dlg.MapDialogRect(&line);

    // The controls in template order, with their rectangles in the dialog.
    struct Placed {
        const AFX_DLGITEM_RES* item;
        CWnd* wnd;
        CRect rect;
    };
    std::vector<Placed> placed;
    int index = 0;
    for (HWND h = ::GetWindow(dlg.m_hWnd, GW_CHILD); h && index < t->count; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandle(h);
        CRect r;
        wnd->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        placed.push_back({&t->items[index++], wnd, r});
    }
    ASSERT_EQ(int(placed.size()), t->count);

    auto label = [](const Placed& p) {
        std::ostringstream s;
        s << p.item->className << " " << int(p.item->id) << " \"" << p.item->text << "\" at (" << p.item->x << ", "
          << p.item->y << ", " << p.item->cx << ", " << p.item->cy << ")";
        return s.str();
    };

    std::set<UINT> ids;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const UINT id = p.item->id;
        if (id != UINT(-1) && id != 0xFFFF && id != 0) {
            EXPECT_TRUE(ids.insert(id).second) << label(p) << ": the id is used twice";
        }
        EXPECT_TRUE(Contains(client, p.rect))
            << label(p) << ": outside the dialog (" << client.Width() << " x " << client.Height() << " pixels)";
        const std::string fault = IsUnseen(c.name, id)
                                      ? std::string()
                                      : CaptionFault(*p.wnd, *p.item, ExpandTerms(p.item->text), p.rect, line.Height());
        EXPECT_TRUE(fault.empty()) << label(p) << ": " << fault << ", it has " << p.rect.Width() << " x "
                                   << p.rect.Height();
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& q = placed[j];
            CRect both;
            if (p.rect.IsRectEmpty() || q.rect.IsRectEmpty() || !both.IntersectRect(&p.rect, &q.rect))
                continue;
            if ((IsFrame(*p.item) && Contains(p.rect, q.rect)) || (IsFrame(*q.item) && Contains(q.rect, p.rect)))
                continue;
            if (IsBuddyOf(*q.item, int(j), int(i)) || IsStacked(c.name, p.item->id, q.item->id))
                continue;
            ADD_FAILURE() << label(p) << " and " << label(q) << " overlap";
        }
    }
    dlg.DestroyWindow();
}

// The words between tildes in a text that are no term (a "~" alone, a line number after a comma
// and the "~@~" of a list's item are the terminology's own).
std::vector<std::string> UnknownTerms(const char* text)
{
    std::vector<std::string> unknown;
    for (const char* p = text ? strchr(text, '~') : nullptr; p; p = strchr(p + 1, '~')) {
        const char* end = strchr(p + 1, '~');
        if (!end)
            break;
        std::string word(p + 1, size_t(end - p - 1));
        if (const size_t comma = word.rfind(','); comma != std::string::npos)
            word.resize(comma);
        // "~Handler~" of the show records' menus is a word the texts keep as it stands.
        if (!word.empty() && word != "@" && word.find(' ') == std::string::npos && !IsTermToken(word.c_str()) &&
            word != "Handler")
            unknown.push_back(word);
        p = end;
    }
    return unknown;
}

// Every label the user reads through the terminology names a term, so that none shows as a key
// run together ("Dategiven:").
TEST_P(DialogTemplateTest, EveryWordBetweenTildesIsATerm)
{
    const DialogCase& c = GetParam();
    const AFX_DIALOG_RES* t = AfxFindDialogResource(c.id);
    ASSERT_NE(t, nullptr);
    for (const std::string& word : UnknownTerms(t->caption))
        ADD_FAILURE() << c.name << " caption: ~" << word << "~";
    for (int i = 0; i < t->count; ++i)
        for (const std::string& word : UnknownTerms(t->items[i].text))
            ADD_FAILURE() << c.name << " control " << t->items[i].id << ": ~" << word << "~";
}

// A dialog tells of nothing that is missing from the program: every part it shows is built.
TEST_P(DialogTemplateTest, NoTextSaysThatAPartIsNotAvailable)
{
    const DialogCase& c = GetParam();
    const AFX_DIALOG_RES* t = AfxFindDialogResource(c.id);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < t->count; ++i)
        EXPECT_EQ(CString(t->items[i].text).Find("not available"), -1) << c.name << " control " << t->items[i].id;
}

TEST(MenuTemplates, EveryWordBetweenTildesIsATerm)
{
    SetProductIdentityTerms();
    RegisterSpellingTerms(FALSE, TRUE);
    LoadDefaultTerminology("/opt/pedivar");
    AddStartUpTerms();
    PedivarRegisterResources();
    for (const auto& [id, menu] : AfxMenuResources())
        for (int i = 0; i < menu->count; ++i)
            for (const std::string& word : UnknownTerms(menu->items[i].text))
                ADD_FAILURE() << "menu " << id << " item " << menu->items[i].id << ": ~" << word << "~";
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, DialogTemplateTest, testing::ValuesIn(AllDialogs()),
                         [](const testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

}  // namespace
