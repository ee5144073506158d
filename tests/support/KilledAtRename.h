// For tests of what a killed write leaves: the work runs in a child process that is killed
// (SIGKILL) as it is about to rename a file whose path holds the given text, as a crash or a kill
// at that moment would leave it.
#pragma once

#include "platform/base/FileFault.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Whether the child was killed there (and not ended by the work's own end).
inline bool RunKilledAtRename(const std::string& pathPart, const std::function<void()>& work)
{
    static std::string s_part;
    s_part = pathPart;
    const pid_t child = fork();
    if (child == 0) {
        SetFileFaultHook([](EFileOp op, LPCTSTR path) {
            if (op == EFileOp::rename && path && std::strstr(path, s_part.c_str()))
                kill(getpid(), SIGKILL);
            return 0;
        });
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}
