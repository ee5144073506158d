// The crash handler: catches the signals of a fault (a bad memory access, a bad instruction,
// an arithmetic fault, an abort after an exception nothing handled) and hands the faulting
// state to the program's reporter, which describes it with the text operations below. All of
// it runs inside a signal handler: nothing here takes memory or a lock.
#pragma once

#include <csignal>

// What the handler receives: the signal, its details and the processor state at the fault.
// For an exception nothing caught, pszException names it and info and context are null.
struct CCrashInfo {
    int nSignal = 0;
    const siginfo_t* pInfo = nullptr;
    const void* pContext = nullptr;  // the ucontext_t of the fault
    const char* pszException = nullptr;
};

// The reporter; it does not return.
using CrashHandler = void (*)(const CCrashInfo& info);

// With a handler: keeps it and, the first time, installs the handler for the fault signals
// (on a stack of its own, so that a stack overflow is caught too) and for exceptions nothing
// catches, remembering what was there before. With null: puts back what was there and forgets
// the handler. Always TRUE.
bool InstallCrashFilter(CrashHandler handler);
bool IsCrashFilterInstalled();

// The program's name, as the fault line starts with it. Set once at start-up.
void SetCrashProgramName(const char* pszName);

// The texts share one buffer that each call overwrites; null when there is nothing to say.
// "<program> caused a <fault name> at <segment>:<address>".
const char* DescribeFault(const CCrashInfo& info);
// The processor's registers, three lines.
const char* DescribeRegisters(const CCrashInfo& info);
// One line per stack frame, from the fault outwards; null after the last. Options: bit 1 the
// module's name, bit 2 the symbol and the offset into it.
enum : unsigned { stackModule = 2, stackSymbol = 4, stackAll = 15 };
const char* FirstStackFrameText(unsigned options, const CCrashInfo& info);
const char* NextStackFrameText(unsigned options, const CCrashInfo& info);

// The name of a fault (the table of the program's fault names), or null when it has none.
const char* GetFaultName(const CCrashInfo& info);
