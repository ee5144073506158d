#include "foundation/window/ShellOpen.h"

#include "foundation/MsgBox.h"
#include "platform/base/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts the program detached (its grandchild runs it, so nothing is left to reap); TRUE
// once the program is running.
BOOL SpawnDetached(const CStringArray& argv)
{
    if (argv.GetSize() == 0)
        return FALSE;
    std::vector<std::string> args;
    for (INT_PTR i = 0; i < argv.GetSize(); ++i)
        args.emplace_back(static_cast<LPCTSTR>(argv[i]));
    std::vector<char*> ptrs;
    for (auto& a : args)
        ptrs.push_back(a.data());
    ptrs.push_back(nullptr);

    // The grandchild reports a failed exec through the pipe; a successful one closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return FALSE;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return FALSE;
    }
    if (child == 0) {
        ::close(report[0]);
        pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        ::setsid();
        ::execvp(ptrs[0], ptrs.data());
        int err = errno;
        ssize_t ignored = ::write(report[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

ShellOpenerFn& Opener()
{
    static ShellOpenerFn opener = SpawnDetached;
    return opener;
}

bool HasBlankOrControl(LPCTSTR text)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p <= ' ' || *p == 0x7F)
            return true;
    return false;
}

bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The scheme of an address ("http" of "http://..."), empty when the text has none. One
// letter before the colon is a drive, not a scheme.
CString SchemeOf(LPCTSTR text)
{
    const char* p = text;
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
        return CString();
    while (IsAsciiAlnum((unsigned char)*p) || *p == '+' || *p == '-' || *p == '.')
        ++p;
    if (*p != ':' || p - text < 2)
        return CString();
    CString scheme(text, int(p - text));
    scheme.MakeLower();
    return scheme;
}

BOOL RunOpener(LPCTSTR target)
{
    CStringArray argv;
    argv.Add("xdg-open");
    argv.Add(target);
    return Opener() ? Opener()(argv) : FALSE;
}

void ReportRefused(LPCTSTR target)
{
    WarningMsg(nullptr, 0, "This address cannot be opened: %s", CString(target));
}

}  // namespace

ShellOpenerFn SetShellOpener(ShellOpenerFn opener)
{
    ShellOpenerFn old = Opener();
    Opener() = opener ? std::move(opener) : ShellOpenerFn(SpawnDetached);
    return old;
}

BOOL ShellOpen(LPCTSTR target)
{
    if (!target || !*target)
        return FALSE;
    CString what = target;
    CString scheme = SchemeOf(target);
    bool ok;
    if (!scheme.IsEmpty()) {
        ok = (scheme == "http" || scheme == "https" || scheme == "mailto") && !HasBlankOrControl(target);
    } else {
        // A path: made absolute, so that nothing the opener sees can pass for an option.
        what = MakeAbsolutePath(target);
        ok = PathExists(what);
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(target); ok && *p; ++p)
            if (*p < ' ' || *p == 0x7F)
                ok = false;
    }
    if (ok && RunOpener(what))
        return TRUE;
    WarningMsg(nullptr, 0, "Unable to open %s", CString(target));
    return FALSE;
}

CString AddHttpPrefix(LPCTSTR text)
{
    CString s = text ? text : "";
    if (s.IsEmpty() || s.Find("://") >= 0)
        return s;
    return "http://" + s;
}

BOOL MakeWebLinkAddress(LPCTSTR text, CString& address)
{
    if (!text || !*text || HasBlankOrControl(text))
        return FALSE;
    CString s = text;
    int sep = s.Find("://");
    if (sep >= 0) {
        CString scheme = SchemeOf(text);
        if ((scheme != "http" && scheme != "https") || scheme.GetLength() != sep || s.GetLength() == sep + 3)
            return FALSE;
        address = s;
        return TRUE;
    }
    // A bare host: labels of letters, digits and hyphens separated by dots, an optional
    // port, then optionally a path, query or fragment.
    const char* p = text;
    bool label = false;
    while (IsAsciiAlnum((unsigned char)*p) || *p == '-' || *p == '.') {
        if (*p == '.' && !label)
            return FALSE;
        label = *p != '.';
        ++p;
    }
    if (p == text || !label || *text == '-')
        return FALSE;
    if (*p == ':') {
        const char* digits = ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (p == digits || p - digits > 5)
            return FALSE;
    }
    if (*p && *p != '/' && *p != '?' && *p != '#')
        return FALSE;
    address = "http://" + s;
    return TRUE;
}

BOOL OpenWebLink(LPCTSTR address)
{
    if (!address || !*address)
        return FALSE;
    CString url;
    if (!MakeWebLinkAddress(address, url)) {
        ReportRefused(address);
        return FALSE;
    }
    return ShellOpen(url);
}

CString PercentEncode(LPCTSTR text)
{
    static const char hex[] = "0123456789abcdef";
    CString out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p) {
        if (IsAsciiAlnum(*p)) {
            out += char(*p);
        } else {
            char enc[4] = {'%', hex[*p >> 4], hex[*p & 15], 0};
            out += enc;
        }
    }
    return out;
}

BOOL MakeMailLink(LPCTSTR address, LPCTSTR subject, CString& link)
{
    static const char hex[] = "0123456789ABCDEF";
    CString encoded;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address ? address : ""); *p; ++p) {
        unsigned char c = *p;
        if (c <= ' ' || c == 0x7F || c == '?' || c == '&')
            return FALSE;
        if (IsAsciiAlnum(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '~' || c == '+') {
            encoded += char(c);
        } else {
            char enc[4] = {'%', hex[c >> 4], hex[c & 15], 0};
            encoded += enc;
        }
    }
    link = "mailto:" + encoded;
    if (subject && *subject)
        link += "?subject=" + PercentEncode(subject);
    return TRUE;
}

BOOL OpenMailLink(LPCTSTR address, LPCTSTR subject)
{
    CString link;
    if (!MakeMailLink(address, subject, link)) {
        ReportRefused(address);
        return FALSE;
    }
    return ShellOpen(link);
}

BOOL SendMailTo(LPCTSTR address, LPCTSTR subject)
{
    return OpenMailLink(address, subject);
}
