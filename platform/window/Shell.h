// Opening files, folders, web links and mail links with the desktop's opener.
//
// The opener (xdg-open) is started with the target as its one argument and never through a
// shell, so a name with blanks, quotes, semicolons or a leading "-" is opened as it stands
// and cannot become a command or an option.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

// Opens a file or folder path (relative paths are taken from the current folder) or an
// address with a scheme ("https://...", "mailto:..."). FALSE for an empty target or when
// the opener cannot be started.
BOOL AfxShellOpen(LPCTSTR lpszTarget);

// The argument vector that AfxShellOpen starts for a target ({"xdg-open", target}); empty
// for a target that cannot be opened.
std::vector<CString> AfxShellOpenArguments(LPCTSTR lpszTarget);

// Starts a program (found on PATH) with its arguments, detached, without a shell.
BOOL AfxStartDetached(const std::vector<CString>& argv);

// The classic entry: only the verbs "open" (or none) and "explore" are known, and a program
// is never given extra parameters here. Returns a value above 32 on success, otherwise
// SE_ERR_NOASSOC for another verb or for parameters, or ERROR_FILE_NOT_FOUND when nothing
// could be started.
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_NOASSOC = 31;
HINSTANCE ShellExecute(HWND hWnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                       int nShowCmd);

// Tests: while a hook is installed nothing is started; each argument vector goes to the hook,
// whose result stands for the start's success. Returns the hook installed before.
using AfxLaunchHook = std::function<BOOL(const std::vector<CString>& argv)>;
AfxLaunchHook AfxSetLaunchHook(AfxLaunchHook hook);
