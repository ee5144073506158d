// Map of this file:
//   text building without memory or locks
//   the fault names
//   installing and removing the signal handlers
//   the fault line, the registers and the stack walk
#include "app/startup/CrashHandler.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <execinfo.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

namespace {

// ==== Text without memory or locks ============================================================
constexpr size_t kTextSize = 1024;  // every text operation fills this one buffer
// Shared by DescribeFault, DescribeRegisters and FrameText: a returned text holds only until the
// next of these calls, so a caller has to copy it first.
char g_text[kTextSize];

// Appends to a caller's fixed buffer. The buffer is terminated after each step, and text that does
// not fit is cut at size - 1 characters.
class CSafeText {
public:
    // Starts by emptying the buffer, so building a new text over an old one needs no clearing. The
    // size must be at least 1.
    explicit CSafeText(char* buffer, size_t size) : m_buf(buffer), m_size(size) { m_buf[0] = '\0'; }
    CSafeText& Add(const char* s)
    {
        // A null string adds nothing. One byte is kept back for the terminator.
        while (s && *s && m_len + 1 < m_size)
            m_buf[m_len++] = *s++;
        m_buf[m_len] = '\0';
        return *this;
    }
    // Writes exactly the given number of digits, with leading zeros; higher digits are dropped.
    // Hex(0x33, 4) gives "0033". More than 2 * sizeof(uintptr_t) digits would overrun tmp.
    CSafeText& Hex(uintptr_t v, int digits)
    {
        char tmp[2 * sizeof(uintptr_t) + 1];
        for (int i = digits - 1; i >= 0; --i, v >>= 4)
            tmp[i] = "0123456789ABCDEF"[v & 0xF];
        tmp[digits] = '\0';
        return Add(tmp);
    }
    CSafeText& Dec(uintptr_t v)
    {
        char tmp[24];
        int i = sizeof(tmp) - 1;
        tmp[i] = '\0';
        // Digits come out lowest first, so tmp is filled from its end. The body runs once even for
        // 0, which gives "0".
        do {
            tmp[--i] = char('0' + v % 10);
            v /= 10;
        } while (v && i > 0);
        return Add(tmp + i);
    }
    size_t Length() const { return m_len; }

private:
    char* m_buf;
    size_t m_size;
    size_t m_len = 0;
};

// ==== State =====================================================================================
CrashHandler g_handler = nullptr;
bool g_installed = false;
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
// Holds the earlier action of each signal under the same index as in kSignals, which is how the
// removal finds it.
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
std::terminate_handler g_previousTerminate = nullptr;
char g_programName[256] = "pedivar";
// A stack of its own, so that the handler still runs when the program's stack is used up.
constexpr size_t kAltStackSize = 64 * 1024;
alignas(16) char g_altStack[kAltStackSize];
// Filled by TerminateHandler and read by SignalHandler on SIGABRT. Empty means that the abort did
// not come from there.
char g_exceptionText[512];

// The walk: the frames taken at the first call, the fault's own frame first.
constexpr int kMaxFrames = 256;
void* g_frames[kMaxFrames];
int g_frameCount = 0;
// Index of the frame FrameText gives next. FirstStackFrameText sets it, and each call moves it on
// by one.
int g_frameNext = 0;

// ==== Fault names ===============================================================================
uintptr_t ContextPC(const void* context)
{
#if defined(__x86_64__)
    return context ? uintptr_t(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]) : 0;
#elif defined(__aarch64__)
    return context ? uintptr_t(static_cast<const ucontext_t*>(context)->uc_mcontext.pc) : 0;
#else
    (void)context;
    return 0;
#endif
}

uintptr_t ContextSP(const void* context)
{
#if defined(__x86_64__)
    return context ? uintptr_t(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RSP]) : 0;
#elif defined(__aarch64__)
    return context ? uintptr_t(static_cast<const ucontext_t*>(context)->uc_mcontext.sp) : 0;
#else
    (void)context;
    return 0;
#endif
}

unsigned ContextCS(const void* context)
{
#if defined(__x86_64__)
    // The register slot packs several 16-bit segment registers; CS is the lowest, so the mask cuts
    // the others off.
    return context ? unsigned(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_CSGSFS] & 0xFFFF) : 0;
#else
    (void)context;
    return 0;
#endif
}

// Runs on the signal's own stack where one is set. It only packs the arguments for the reporter,
// which normally ends the process and does not come back.
void SignalHandler(int sig, siginfo_t* info, void* context)
{
    CCrashInfo crash;
    crash.nSignal = sig;
    crash.pInfo = info;
    crash.pContext = context;
    // An abort called directly leaves the text empty and is reported as a plain signal. The
    // signal's details and context are handed over in both cases.
    if (sig == SIGABRT && g_exceptionText[0])
        crash.pszException = g_exceptionText;
    if (g_handler)
        g_handler(crash);
    // Without a handler (or should it return) the fault takes its ordinary course.
    signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one waits and takes its
    // default action when this function returns.
    raise(sig);
}

// An exception nothing caught: its type and text are noted, then the abort reports it.
void TerminateHandler()
{
    CSafeText text(g_exceptionText, sizeof(g_exceptionText));
    text.Add("an exception that nothing handled");
    // Null when terminate was called with no exception in flight; the general text then stands
    // alone.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            // Throwing it again is the way to reach the type and text of an exception known only
            // by its pointer.
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            // The name is the compiler's encoded form: a std::runtime_error("x") typically gives "
            // (St13runtime_error: x)". Exceptions of other types leave the general text as it is.
            text.Add(" (").Add(typeid(ex).name()).Add(": ").Add(ex.what()).Add(")");
        } catch (...) {}
    }
    // Raises SIGABRT, which brings control to SignalHandler with the text already in place.
    abort();
}

}  // namespace

const char* GetFaultName(const CCrashInfo& info)
{
    const int code = info.pInfo ? info.pInfo->si_code : 0;
    switch (info.nSignal) {
    case SIGSEGV: {
        // A fault just below the stack pointer is the stack running out.
        const uintptr_t addr = info.pInfo ? uintptr_t(info.pInfo->si_addr) : 0;
        const uintptr_t sp = ContextSP(info.pContext);
        // The window runs from 64 KB below the stack pointer to 4 KB above it. With sp at 0x80000,
        // a fault at 0x7FFF8 counts as overflow and one at 0x60000 as an access violation. The
        // test of addr keeps null accesses out.
        if (sp && addr && addr < sp + 4096 && addr + 65536 > sp)
            return "EXCEPTION_STACK_OVERFLOW";
        return "EXCEPTION_ACCESS_VIOLATION";
    }
    case SIGBUS:
        return code == BUS_ADRALN ? "EXCEPTION_DATATYPE_MISALIGNMENT" : "EXCEPTION_IN_PAGE_ERROR";
    case SIGILL:
        return (code == ILL_PRVOPC || code == ILL_PRVREG) ? "EXCEPTION_PRIV_INSTRUCTION"
                                                          : "EXCEPTION_ILLEGAL_INSTRUCTION";
    case SIGTRAP:
        return code == TRAP_TRACE ? "EXCEPTION_SINGLE_STEP" : "EXCEPTION_BREAKPOINT";
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV:
            return "EXCEPTION_INT_DIVIDE_BY_ZERO";
        case FPE_INTOVF:
            return "EXCEPTION_INT_OVERFLOW";
        case FPE_FLTDIV:
            return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
        case FPE_FLTOVF:
            return "EXCEPTION_FLT_OVERFLOW";
        case FPE_FLTUND:
            return "EXCEPTION_FLT_UNDERFLOW";
        case FPE_FLTRES:
            return "EXCEPTION_FLT_INEXACT_RESULT";
        case FPE_FLTSUB:
            return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
        // Takes in the invalid operation itself and codes not listed above.
        default:
            return "EXCEPTION_FLT_INVALID_OPERATION";
        }
    // SIGABRT ends here, as it has no name in this table; DescribeFault then falls back on the
    // system's description.
    default:
        return nullptr;
    }
}

// ==== Installing ================================================================================

bool InstallCrashFilter(CrashHandler handler)
{
    if (!handler) {
        // Only an installed filter has earlier actions to put back. A second removal would
        // otherwise restore stale or empty entries.
        if (g_installed) {
            for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
                sigaction(kSignals[i], &g_previous[i], nullptr);
            std::set_terminate(g_previousTerminate);
            g_installed = false;
        }
        g_handler = nullptr;
        return true;
    }
    // Set before the signals are connected, so a fault during the set-up already finds its
    // reporter.
    g_handler = handler;
    // A later call only exchanges the reporter. Going on would store our own handler in g_previous
    // and lose the earlier ones.
    if (g_installed)
        return true;
    // The first walk may load the unwinder, which takes memory: done now, not in the handler.
    void* warm[2];
    backtrace(warm, 2);
    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = kAltStackSize;
    // The alternate stack is a setting of the calling thread, not of the whole process.
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = SignalHandler;
    // SA_SIGINFO passes the details and context, SA_ONSTACK selects the alternate stack, and
    // SA_RESETHAND makes the same signal fatal if it strikes again inside the handler.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        sigaction(kSignals[i], &sa, &g_previous[i]);
    g_previousTerminate = std::set_terminate(TerminateHandler);
    g_installed = true;
    return true;
}

bool IsCrashFilterInstalled()
{
    return g_installed;
}

void SetCrashProgramName(const char* pszName)
{
    // Cut at 255 characters. A null name leaves the buffer empty.
    CSafeText(g_programName, sizeof(g_programName)).Add(pszName);
}

// ==== The texts =================================================================================

const char* DescribeFault(const CCrashInfo& info)
{
    CSafeText text(g_text, kTextSize);
    text.Add(g_programName).Add(" caused a ");
    // For an exception the address would only point into abort, so the line ends with the
    // exception's text.
    if (info.pszException) {
        text.Add(info.pszException);
        return g_text;
    }
    if (const char* name = GetFaultName(info))
        text.Add(name);
    else
        text.Add(sigdescr_np(info.nSignal) ? sigdescr_np(info.nSignal) : "fault");
    // Gives, for example, " at 0033:0000555555555000": four digits of segment, then the address at
    // full pointer width.
    text.Add(" at ").Hex(ContextCS(info.pContext), 4).Add(":").Hex(ContextPC(info.pContext), 2 * sizeof(uintptr_t));
    return g_text;
}

const char* DescribeRegisters(const CCrashInfo& info)
{
    if (!info.pContext)
        return nullptr;
    CSafeText text(g_text, kTextSize);
#if defined(__x86_64__)
    const greg_t* r = static_cast<const ucontext_t*>(info.pContext)->uc_mcontext.gregs;
    const struct {
        const char* name;
        int reg;
        bool lineEnd;
    } regs[] = {
        {"RAX", REG_RAX, false}, {"RBX", REG_RBX, false}, {"RCX", REG_RCX, false}, {"RDX", REG_RDX, false},
        {"RSI", REG_RSI, true},  {"RDI", REG_RDI, false}, {"RBP", REG_RBP, false}, {"RSP", REG_RSP, false},
        {"RIP", REG_RIP, false}, {"FLG", REG_EFL, true},  {"R8", REG_R8, false},   {"R9", REG_R9, false},
        {"R10", REG_R10, false}, {"R11", REG_R11, false}, {"R12", REG_R12, false}, {"R13", REG_R13, false},
        {"R14", REG_R14, false}, {"R15", REG_R15, false},
    };
    // The lineEnd marks break the output after RSI and after FLG, so R8 to R15 form the third
    // line.
    for (const auto& reg : regs) {
        text.Add(reg.name).Add("=").Hex(uintptr_t(r[reg.reg]), 16).Add(reg.lineEnd ? "\n" : "  ");
    }
#elif defined(__aarch64__)
    const auto& m = static_cast<const ucontext_t*>(info.pContext)->uc_mcontext;
    text.Add("PC=").Hex(m.pc, 16).Add("  SP=").Hex(m.sp, 16).Add("\nX0=").Hex(m.regs[0], 16);
    // Register 30 is the link register, which holds the return address of the last call.
    text.Add("  X1=").Hex(m.regs[1], 16).Add("\nLR=").Hex(m.regs[30], 16);
#else
    text.Add("(the registers are read on x86-64 and ARM64 only)");
#endif
    return g_text;
}

namespace {

// Formats one stored frame and moves on. Null at the end of the walk is what stops the caller's
// loop.
const char* FrameText(unsigned options)
{
    if (g_frameNext >= g_frameCount)
        return nullptr;
    void* pc = g_frames[g_frameNext++];
    if (!pc)
        return nullptr;
    CSafeText text(g_text, kTextSize);
    text.Hex(uintptr_t(pc), 2 * sizeof(uintptr_t));
    Dl_info dl{};
    // Fails for an address outside every loaded module; the line then has the address and, if
    // asked for, "<UNKNOWN>".
    const bool known = dladdr(pc, &dl) != 0;
    if (options & stackModule) {
        text.Add(" ");
        if (known && dl.dli_fname) {
            const char* base = strrchr(dl.dli_fname, '/');
            text.Add(base ? base + 1 : dl.dli_fname);
        } else {
            text.Add("<UNKNOWN>");
        }
    }
    // A function missing from the module's dynamic symbols has no name here, so its line ends
    // after the module.
    if ((options & stackSymbol) && known && dl.dli_sname) {
        const uintptr_t offset = uintptr_t(pc) - uintptr_t(dl.dli_saddr);
        text.Add(", ").Add(dl.dli_sname);
        // An address 37 bytes into main gives ", main()+37 byte(s)"; the very start of a symbol
        // gives its name alone.
        if (offset)
            text.Add("()+").Dec(offset).Add(" byte(s)");
    }
    return g_text;
}

}  // namespace

const char* FirstStackFrameText(unsigned options, const CCrashInfo& info)
{
    // Takes the whole walk at once. The later calls only read g_frames, so this function must come
    // first.
    g_frameCount = backtrace(g_frames, kMaxFrames);
    g_frameNext = 0;
    // The walk starts in this handler: the frames up to the fault's own are skipped.
    const uintptr_t pc = ContextPC(info.pContext);
    if (pc) {
        // If the fault's frame is found at index 3, entries 0 to 2 are passed over. If it is not
        // found, the walk is given from its beginning, handler frames included.
        for (int i = 0; i < g_frameCount; ++i)
            if (uintptr_t(g_frames[i]) == pc) {
                g_frameNext = i;
                break;
            }
    }
    return FrameText(options);
}

const char* NextStackFrameText(unsigned options, const CCrashInfo&)
{
    return FrameText(options);
}
