// PV_ASSERT(cond): a rule the code relies on and a caller can break (a batch opened inside a
// batch, an entry number used as an index, a pointer outside its buffer). Where the build
// defines PEDIVAR_ASSERTS (test and sanitizer builds, see the top-level CMakeLists.txt) a
// false condition prints the file, line and condition to stderr and aborts; elsewhere the
// condition is not evaluated at all, so it must have no effect of its own.
#pragma once

[[noreturn]] void PvAssertFailed(const char* file, int line, const char* condition);

#if defined(PEDIVAR_ASSERTS)
inline constexpr bool PV_ASSERTS_ON = true;
#define PV_ASSERT(cond) ((cond) ? static_cast<void>(0) : PvAssertFailed(__FILE__, __LINE__, #cond))
#else
inline constexpr bool PV_ASSERTS_ON = false;
// Still compiled (unevaluated), so that an assert cannot rot in the builds that skip it.
#define PV_ASSERT(cond) static_cast<void>(sizeof(!(cond)))
#endif
