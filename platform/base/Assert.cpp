/*
 * Prints the failed condition to stderr, flushing it before abort() ends the process.
 */
#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

void PvAssertFailed(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
