// The dialog sweep's second half (the first, tests/resources/DialogTemplatesTest.cpp, lays out
// every template): every dialog and property sheet class of the program is made on a database
// with sample records of every kind, offscreen, in the running program, and OK is pressed; a
// fresh copy is made and Cancel pressed. Nothing may crash, fail an invariant, hang, or refuse
// OK on what the window filled in itself.
//
// Which classes there are: the program keeps no one list of its dialog classes (a few are
// run-time classes, the record windows are made by the kinds' registered factories, the list
// windows by the list-window factories, the rest by the code that needs them), so the sweep
// reads the sources as the first half reads the scripts: every class that derives from CDialog
// or CPropertySheet is one. A class is swept when a window of it comes up during the sweep (a
// sheet's page when the sweep shows it, a window a swept one opens), and a base class with the
// classes made from it. The makers below make each window as its caller does, with the
// caller's object; a class that no maker reaches fails the sweep until it gets one, or a row
// among the exceptions with its reason.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"
#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"
#include "ui/questions/ListDlg.h"

#include "breeding/LookupChooser.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "app/frame/SplashWnd.h"
#include "app/startup/AppGlobals.h"
#include "app/startup/PvApp.h"

#include "DialogMakers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <unistd.h>
#include <vector>

// A sweep case is named by its dialog class in gtest's messages (found beside SDialogMaker).
void PrintTo(const SDialogMaker& maker, std::ostream* os)
{
    *os << maker.name;
}

namespace {

// ---- The classes, from the sources -------------------------------------------------------

struct SClassDecl {
    std::string file;
    std::set<std::string> bases;
};
using ClassMap = std::map<std::string, SClassDecl>;

bool IsIdent(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The base names of "public A, protected B<T>, C": template arguments and access words dropped.
std::set<std::string> BaseNames(const std::string& text)
{
    std::set<std::string> names;
    int depth = 0;
    std::string current;
    auto flush = [&] {
        std::istringstream words(current);
        std::string word, last;
        while (words >> word)
            if (word != "public" && word != "protected" && word != "private" && word != "virtual")
                last = word;
        const size_t colon = last.rfind("::");
        if (colon != std::string::npos)
            last = last.substr(colon + 2);
        if (!last.empty())
            names.insert(last);
        current.clear();
    };
    for (char c : text) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ',')
            flush();
        else if (depth == 0)
            current += c;
    }
    flush();
    return names;
}

void ScanFile(const std::filesystem::path& path, const std::string& shown, ClassMap& classes)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string s = buffer.str();
    for (size_t at = 0; at < s.size(); ++at) {
        size_t word = 0;
        if (s.compare(at, 6, "class ") == 0)
            word = 6;
        else if (s.compare(at, 7, "struct ") == 0)
            word = 7;
        if (!word || (at > 0 && IsIdent(s[at - 1])))
            continue;
        size_t p = at + word;
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p])))
            ++p;
        const size_t nameStart = p;
        while (p < s.size() && IsIdent(s[p]))
            ++p;
        const std::string name = s.substr(nameStart, p - nameStart);
        if (name.size() < 2 || name[0] != 'C')
            continue;
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p])))
            ++p;
        if (s.compare(p, 5, "final") == 0)
            p += 5;
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p])))
            ++p;
        if (p >= s.size() || s[p] != ':' || (p + 1 < s.size() && s[p + 1] == ':'))
            continue;
        const size_t end = s.find_first_of("{;", p);
        if (end == std::string::npos)
            continue;
        SClassDecl& decl = classes[name];
        if (decl.file.empty())
            decl.file = shown;
        for (const std::string& base : BaseNames(s.substr(p + 1, end - p - 1)))
            decl.bases.insert(base);
        at = end;
    }
}

// Every class of the program's folders (not the class library's, the tests' or the tools').
const ClassMap& ProgramClasses()
{
    static const ClassMap classes = [] {
        ClassMap map;
        namespace fs = std::filesystem;
        const fs::path root = PEDIVAR_SOURCE_DIR;
        for (const char* folder : {"foundation", "fields", "database", "registers", "ui", "typeset", "records",
                                   "breeding", "genetics", "population", "forms", "exchange", "print", "app"}) {
            std::error_code ec;
            for (const auto& file : fs::recursive_directory_iterator(root / folder, ec)) {
                const auto ext = file.path().extension();
                if (ext == ".h" || ext == ".cpp")
                    ScanFile(file.path(), file.path().lexically_relative(root).string(), map);
            }
        }
        return map;
    }();
    return classes;
}

bool DerivesFrom(const ClassMap& classes, const std::string& name, const std::string& base, int depth = 0)
{
    if (name == base)
        return true;
    auto it = classes.find(name);
    if (it == classes.end() || depth > 40)
        return false;
    for (const std::string& b : it->second.bases)
        if (DerivesFrom(classes, b, base, depth + 1))
            return true;
    return false;
}

std::vector<std::string> DialogClasses()
{
    std::vector<std::string> names;
    for (const auto& [name, decl] : ProgramClasses())
        if (DerivesFrom(ProgramClasses(), name, "CDialog") || DerivesFrom(ProgramClasses(), name, "CPropertySheet"))
            names.push_back(name);
    return names;
}

// The class of a window as the sources name it: no namespace, no template arguments.
std::string ClassName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const size_t angle = name.find('<');
    if (angle != std::string::npos)
        name = name.substr(0, angle);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ClassName(const CObject& object)
{
    return ClassName(typeid(object));
}

// The window's class and every class it is built on, as the compiler knows them: a base that
// the sources give as a template's parameter (template <class TBase> class CHost : public
// TBase) is seen with the class made from it too.
void AddClassAndBases(const std::type_info& type, std::set<std::string>& names, int depth = 0)
{
    names.insert(ClassName(type));
    if (depth > 40)
        return;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        AddClassAndBases(*single->__base_type, names, depth + 1);
    else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type))
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            AddClassAndBases(*multiple->__base_info[i].__base_type, names, depth + 1);
}

// ---- The program, with sample records of every kind -------------------------------------

class CSweepProgram : public testing::Environment {
public:
    void SetUp() override
    {
        CSettingsStore& store = CSettingsStore::Get();
        store.Clear();
        store.SetFilePath(JoinPath(getenv("TMPDIR"), "sweep.settings"));
        const DWORD noTip = 0;
        store.SetValue("Software\\Quorel Technologies Ltd\\Pedivar for Cavies 6\\TipOfTheDay", "ShowAtStartup",
                       REG_DWORD, &noTip, 4);
        const CString path = JoinPath(getenv("TMPDIR"), "sweep.vdb");
        {
            CPvDoc doc;
            CMessageBoxScript script;
            doc.OnNewDocument();
            ASSERT_TRUE(doc.OnSaveDocument(path));
        }
        m_app = std::make_unique<CPvApp>();
        m_app->SetArguments({path, "-disablecheck"});
        MyDialogInitHook before = SetMyDialogInitHook([](CWnd& w) {
            if (auto* pOptions = dynamic_cast<CMultiSelStringDlg*>(&w)) {
                // A lookup database made from its standard set: every option, as offered.
                pOptions->OnSelectAll();
                pOptions->OnOK();
            } else if (auto* pDlg = dynamic_cast<CDialog*>(&w))
                pDlg->EndDialog(IDCANCEL);
        });
        CMessageBoxScript script;
        const BOOL bStarted = m_app->InitInstance();
        SetMyDialogInitHook(before);
        SetLookupChooser(nullptr);
        ASSERT_TRUE(bStarted);
        CPvDocument* pDocument = GetOpenPvDocument();
        ASSERT_NE(pDocument, nullptr);
        pDocument->GetPvDoc().AddSampleData();
        AfxPumpMessages();
    }
    void TearDown() override
    {
        HideSplash();
        if (!m_app)
            return;
        if (m_app->m_pMainWnd && m_app->m_pMainWnd->IsWindow())
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        m_app->ExitInstance();
        m_app.reset();
    }

private:
    std::unique_ptr<CPvApp> m_app;
};

testing::Environment* const g_program = testing::AddGlobalTestEnvironment(new CSweepProgram);

// ---- Driving the windows ------------------------------------------------------------------

enum class EPress { ok, cancel };

// What one run of a maker saw.
struct SRun {
    std::set<std::string> seen;       // every window class that came up, pages included
    std::vector<std::string> faults;  // OK refused, Cancel refused
    int windows = 0;                  // the windows the run drove itself
};

// Ends a hung run with the class's name rather than let the suite stall.
class CWatchdog {
public:
    explicit CWatchdog(const std::string& name) : m_name(name), m_thread([this] { Watch(); }) {}
    ~CWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_done; }))
            return;
        std::fprintf(stderr, "The dialog sweep hung in %s\n", m_name.c_str());
        std::fflush(stderr);
        _exit(3);
    }
    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

bool IsOpen(CWnd& w)
{
    return w.GetSafeHwnd() && w.ContinueModal();
}

void EndWith(CWnd& w, int nResult)
{
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w))
        pSheet->EndDialog(nResult);
    else if (auto* pDialog = dynamic_cast<CDialog*>(&w))
        pDialog->EndDialog(nResult);
}

// Presses the button as a user does: its click where the window shows it enabled, else the
// key (Enter, Escape) that gives the command. A greyed OK is not pressed: the window has not
// got what it needs, which is not a refusal.
bool PressButton(CWnd& w, int nID)
{
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w)) {
        pSheet->PressButton(nID == IDOK ? (pSheet->IsWizard() ? PSBTN_FINISH : PSBTN_OK) : PSBTN_CANCEL);
        return true;
    }
    HWND button = ::GetDlgItem(w.m_hWnd, nID);
    if (button && ::IsWindowVisible(button)) {
        if (!::IsWindowEnabled(button))
            return false;
        AfxSimulateClick(button);
    } else
        w.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), LPARAM(button));
    return true;
}

// What the program says when OK finds a value the window left for the user to give: a
// required box still empty. Refusing OK then is right; any other refusal on what the window
// filled in itself is a fault.
const char* const kAsksForAValue[] = {
    "must be given",
    "is required",
    "Please enter between 1 and",
    "Please enter a valid",
    "at least one",
    "Could not find any text on the clipboard",
    "must be specified",
    "must be supplied",
    "At least one",
    "You need to set the date",
    "You have not selected",
    "You must specify",
    // A copy of a record keeps its name until the user gives it another.
    "must be unique",
};

// An OK that leaves the window open without a fault: a value is still to be given, the user's
// answer to a question (the sweep gives each its default) or to a file or printer dialog (the
// sweep cancels each) kept it open, or a wizard is not at its last step yet.
bool IsExpectedRefusal(CWnd& w, bool ok, const CMessageBoxScript& boxes, bool bCommonCancelled)
{
    if (!ok)
        return false;
    if (bCommonCancelled)
        return true;
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w); pSheet && pSheet->IsWizard())
        return true;
    if (boxes.GetAsked().empty())
        return false;
    for (const auto& asked : boxes.GetAsked()) {
        if ((asked.nType & MB_TYPEMASK) != MB_OK)
            return true;
        const bool asks = std::any_of(std::begin(kAsksForAValue), std::end(kAsksForAValue),
                                      [&](const char* words) { return asked.text.Find(words) >= 0; });
        if (!asks)
            return false;
    }
    return true;
}

class CSweepDriver {
public:
    CSweepDriver(EPress press, SRun& run) : m_press(press), m_run(run)
    {
        m_before = SetMyDialogInitHook([this](CWnd& w) { Drive(w); });
        m_beforeCommon = AfxSetDialogDriverHook([this](CDialogDriver& d) {
            // File, folder, colour, font and printer dialogs answer Cancel: nothing is
            // written or printed.
            if (d.GetKind() != CDialogDriver::MessageBox) {
                ++m_nCommonCancelled;
                d.Click(IDCANCEL);
            }
        });
    }
    ~CSweepDriver()
    {
        SetMyDialogInitHook(std::move(m_before));
        AfxSetDialogDriverHook(std::move(m_beforeCommon));
    }
    CSweepDriver(const CSweepDriver&) = delete;
    CSweepDriver& operator=(const CSweepDriver&) = delete;

private:
    void Note(CWnd& w) { AddClassAndBases(typeid(w), m_run.seen); }

    void Drive(CWnd& w)
    {
        Note(w);
        if (!IsOpen(w))
            return;  // a window without a modal loop: its maker works it
        if (m_busy) {
            // A window the swept one opened: seen, and closed again.
            EndWith(w, IDCANCEL);
            return;
        }
        m_busy = true;
        ++m_run.windows;
        const std::string name = ClassName(w);
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(&w)) {
            // Every page comes up once, so that its start-up code runs too.
            const int active = pSheet->GetActiveIndex();
            for (int i = 0; i < pSheet->GetPageCount() && IsOpen(w); ++i) {
                if (!pSheet->IsWizard())
                    pSheet->SetActivePage(i);
                AfxPumpMessages();
                if (CPropertyPage* pPage = pSheet->GetPage(i); pPage && pPage->GetSafeHwnd())
                    Note(*pPage);
            }
            if (IsOpen(w) && !pSheet->IsWizard())
                pSheet->SetActivePage(active);
        }
        AfxPumpMessages();
        const bool ok = m_press == EPress::ok;
        CMessageBoxScript boxes;
        const int nCommonBefore = m_nCommonCancelled;
        if (IsOpen(w) && PressButton(w, ok ? IDOK : IDCANCEL)) {
            AfxPumpMessages();
            if (IsOpen(w) && !IsExpectedRefusal(w, ok, boxes, m_nCommonCancelled > nCommonBefore)) {
                std::string said;
                for (const auto& asked : boxes.GetAsked())
                    said += std::string(" \"") + asked.text.GetString() + "\"";
                m_run.faults.push_back(name + (ok ? ": OK" : ": Cancel") + " left the window open" +
                                       (said.empty() ? std::string() : ", saying" + said));
            }
        }
        if (IsOpen(w))
            EndWith(w, IDCANCEL);
        m_busy = false;
    }

    EPress m_press;
    SRun& m_run;
    bool m_busy = false;
    int m_nCommonCancelled = 0;
    MyDialogInitHook m_before;
    AfxDialogDriverHook m_beforeCommon;
};

// Each maker runs twice, OK then Cancel on a fresh copy; the results are kept, so that the
// coverage check and the maker's own case share them whichever runs first.
struct SSwept {
    SRun ok, cancel;
};

const SSwept& Sweep(const SDialogMaker& maker)
{
    static std::map<std::string, SSwept> done;
    auto it = done.find(maker.name);
    if (it != done.end())
        return it->second;
    SSwept& swept = done[maker.name];
    CPvDocument* pDocument = GetOpenPvDocument();
    if (!pDocument)
        return swept;
    SDialogSweepContext context(pDocument->GetPvDoc(), AfxGetMainWnd());
    for (EPress press : {EPress::ok, EPress::cancel}) {
        SRun& run = press == EPress::ok ? swept.ok : swept.cancel;
        // Named before it runs, so that a failed invariant (which aborts) names the window.
        std::fprintf(stderr, "sweep: %s, %s\n", maker.name.c_str(), press == EPress::ok ? "OK" : "Cancel");
        CWatchdog watchdog(maker.name);
        CMessageBoxScript boxes;  // questions get their default answers
        CSweepDriver driver(press, run);
        maker.make(context);
        AfxPumpMessages();
    }
    return swept;
}

// ---- Shards -------------------------------------------------------------------------------

// The sweep runs in shards side by side (tests/resources/dialogs/CMakeLists.txt): with
// PEDIVAR_DIALOG_SWEEP_SHARD=i/n a program runs every n-th maker from the i-th and writes the
// classes it saw to sweep-seen-i.txt in the folder PEDIVAR_DIALOG_SWEEP_SEEN; with
// PEDIVAR_DIALOG_SWEEP_SHARDS=n it runs no maker and checks what the n shards saw. Without
// either it runs every maker and checks what it saw itself.
struct SShard {
    int index = -1;
    int count = 0;    // 0: not a shard
    int unionOf = 0;  // the shards whose classes this run checks; 0: its own
};

const SShard& Shard()
{
    static const SShard shard = [] {
        SShard s;
        if (const char* p = std::getenv("PEDIVAR_DIALOG_SWEEP_SHARD");
            !p || std::sscanf(p, "%d/%d", &s.index, &s.count) != 2 || s.count <= 0 || s.index < 0 ||
            s.index >= s.count) {
            s.index = -1;
            s.count = 0;
        }
        if (const char* p = std::getenv("PEDIVAR_DIALOG_SWEEP_SHARDS"))
            s.unionOf = std::max(0, std::atoi(p));
        return s;
    }();
    return shard;
}

std::string SeenFile(int nShard)
{
    const char* dir = std::getenv("PEDIVAR_DIALOG_SWEEP_SEEN");
    return std::string(dir ? dir : ".") + "/sweep-seen-" + std::to_string(nShard) + ".txt";
}

// The makers this program runs.
const std::vector<SDialogMaker>& SweptMakers()
{
    static const std::vector<SDialogMaker> makers = [] {
        std::vector<SDialogMaker> mine;
        if (Shard().unionOf > 0)
            return mine;
        const std::vector<SDialogMaker>& all = DialogMakers();
        for (size_t i = 0; i < all.size(); ++i)
            if (Shard().count == 0 || static_cast<int>(i % static_cast<size_t>(Shard().count)) == Shard().index)
                mine.push_back(all[i]);
        return mine;
    }();
    return makers;
}

class DialogClassTest : public testing::TestWithParam<SDialogMaker> {};

TEST_P(DialogClassTest, ComesUpAndClosesWithOKAndWithCancel)
{
    const SDialogMaker& maker = GetParam();
    const SSwept& swept = Sweep(maker);
    for (const SRun* run : {&swept.ok, &swept.cancel}) {
        if (!maker.bCommand) {
            EXPECT_TRUE(run->seen.count(maker.name)) << "the maker did not bring up " << maker.name;
        }
        for (const std::string& fault : run->faults)
            ADD_FAILURE() << fault;
    }
}

// The run that checks the shards' classes makes none itself.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DialogClassTest);
INSTANTIATE_TEST_SUITE_P(EveryMaker, DialogClassTest, testing::ValuesIn(SweptMakers()),
                         [](const testing::TestParamInfo<SDialogMaker>& info) { return info.param.name; });

TEST(DialogSweepTest, EveryDialogClassIsSwept)
{
    std::set<std::string> seen;
    for (int i = 0; i < Shard().unionOf; ++i) {
        std::ifstream in(SeenFile(i));
        ASSERT_TRUE(in) << "shard " << i << " of the sweep left no list of the classes it saw: " << SeenFile(i);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                seen.insert(line);
    }
    if (Shard().count) {
        // A shard that stops before the end leaves no list, so that the check fails.
        std::error_code ec;
        std::filesystem::remove(SeenFile(Shard().index), ec);
    }
    for (const SDialogMaker& maker : SweptMakers()) {
        const SSwept& swept = Sweep(maker);
        seen.insert(swept.ok.seen.begin(), swept.ok.seen.end());
        seen.insert(swept.cancel.seen.begin(), swept.cancel.seen.end());
    }
    if (Shard().count) {
        std::ofstream out(SeenFile(Shard().index));
        for (const std::string& name : seen)
            out << name << '\n';
        ASSERT_TRUE(out.flush()) << SeenFile(Shard().index);
        return;  // the run over every shard checks the classes
    }
    std::map<std::string, std::string> exceptions;
    for (const SDialogException& e : DialogExceptions()) {
        EXPECT_TRUE(ProgramClasses().count(e.name))
            << e.name << " is named among the exceptions but not in the sources";
        EXPECT_TRUE(exceptions.emplace(e.name, e.why).second) << e.name << " is named twice among the exceptions";
    }
    const std::vector<std::string> classes = DialogClasses();
    ASSERT_GT(classes.size(), 100u) << "the sources were not found";
    for (const std::string& name : classes) {
        bool swept = seen.count(name) > 0;
        for (auto it = seen.begin(); !swept && it != seen.end(); ++it)
            swept = DerivesFrom(ProgramClasses(), *it, name);
        const bool excepted = exceptions.count(name) > 0;
        if (!swept && !excepted)
            ADD_FAILURE() << name << " (" << ProgramClasses().at(name).file
                          << ") is not swept: give it a maker in DialogMakers.cpp";
        if (swept && excepted)
            ADD_FAILURE() << name << " is swept now: take it out of the exceptions";
    }
}

}  // namespace
