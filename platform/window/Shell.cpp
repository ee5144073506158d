/*
 * Turns a path or address into an argument vector for the desktop's opener and starts it detached.
 * AfxShellOpen and ShellExecute both end in AfxStartDetached, where an installed hook takes the
 * vector instead of a process being started.
 */
#include "platform/window/Shell.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cctype>
#include <climits>
#include <string>
#include <unistd.h>

namespace {

// The one hook shared by AfxStartDetached and AfxSetLaunchHook, made on first use and empty until
// one is set.
AfxLaunchHook& LaunchHook()
{
    static AfxLaunchHook hook;
    return hook;
}

// "scheme:" as addresses begin (RFC 3986: a letter, then letters, digits, "+", "-", ".").
// One letter before the colon is not taken for a scheme.
bool HasScheme(const char* s)
{
    if (!std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    size_t i = 1;
    while (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.')
        ++i;
    return s[i] == ':' && i > 1;
}

}  // namespace

std::vector<CString> AfxShellOpenArguments(LPCTSTR lpszTarget)
{
    if (!lpszTarget || !*lpszTarget)
        return {};
    CString target(lpszTarget);
    // An absolute path and an address pass through unchanged; "a.pdf" in /home/u becomes
    // "/home/u/a.pdf".
    if (!HasScheme(lpszTarget) && lpszTarget[0] != '/') {
        // A relative path is made absolute, which also keeps a name such as "-h" from being
        // read as an option of the opener.
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return {};
        CString full(cwd);
        // In the root folder the path already ends in a slash, so none is added.
        if (full.IsEmpty() || full[full.GetLength() - 1] != '/')
            full += "/";
        target = full + target;
    }
    return {CString("xdg-open"), target};
}

BOOL AfxStartDetached(const std::vector<CString>& argv)
{
    if (argv.empty() || argv[0].IsEmpty())
        return FALSE;
    if (LaunchHook())
        return LaunchHook()(argv);
    QStringList args;
    // Starts at 1, because argv[0] is the program itself.
    for (size_t i = 1; i < argv.size(); ++i)
        args << QString::fromUtf8(argv[i].GetString(), argv[i].GetLength());
    return QProcess::startDetached(QString::fromUtf8(argv[0].GetString(), argv[0].GetLength()), args) ? TRUE : FALSE;
}

BOOL AfxShellOpen(LPCTSTR lpszTarget)
{
    const std::vector<CString> argv = AfxShellOpenArguments(lpszTarget);
    return argv.empty() ? FALSE : AfxStartDetached(argv);
}

HINSTANCE ShellExecute(HWND, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR, int)
{
    const CString verb = lpOperation ? lpOperation : "";
    // An empty verb counts as "open", and case does not matter. Parameters are refused rather than
    // dropped.
    if ((!verb.IsEmpty() && verb.CompareNoCase("open") != 0 && verb.CompareNoCase("explore") != 0) ||
        (lpParameters && *lpParameters))
        return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    return reinterpret_cast<HINSTANCE>(AfxShellOpen(lpFile) ? INT_PTR(42) : SE_ERR_FNF);
}

AfxLaunchHook AfxSetLaunchHook(AfxLaunchHook hook)
{
    // Moving out leaves the stored hook in an unspecified state, so it is assigned again right
    // away.
    AfxLaunchHook old = std::move(LaunchHook());
    LaunchHook() = std::move(hook);
    return old;
}
