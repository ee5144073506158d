/*
 * Turns text into a target for xdg-open and refuses what does not fit. OpenWebLink and
 * OpenMailLink first build a full address with MakeWebLinkAddress or MakeMailLink and report a
 * refusal themselves. An accepted address goes on to ShellOpen, which checks scheme and characters
 * again, because it also takes targets directly, and reports its own failures.
 */
#include "foundation/window/ShellOpen.h"

#include "platform/base/FileSystem.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Shell.h"

#include "foundation/MsgBox.h"

namespace {

bool HasBlankOrControl(LPCTSTR text)
{
    // Read as unsigned, bytes from 0x80 up (UTF-8 text) pass; as negative signed values they would
    // count as controls.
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
    // In "C:/x" the scan stops after one letter, so the text counts as a path; "mailto:a" stops
    // after six and gives "mailto".
    if (*p != ':' || p - text < 2)
        return CString();
    CString scheme(text, int(p - text));
    scheme.MakeLower();
    return scheme;
}

BOOL RunOpener(LPCTSTR target)
{
    return AfxStartDetached({CString("xdg-open"), CString(target)});
}

void ReportRefused(LPCTSTR target)
{
    WarningMsg(nullptr, 0, "This address cannot be opened: %s", CString(target));
}

}  // namespace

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
        what = MakeAbsolutePath(target);
        ok = PathExists(what);
        // Unlike an address, a path may hold blanks; only control characters are refused.
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(target); ok && *p; ++p)
            if (*p < ' ' || *p == 0x7F)
                ok = false;
    }
    // A path is made absolute, so that nothing the opener sees can pass for an option.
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
    // True while the last character read belongs to a label. "a..b" therefore fails at its second
    // dot, and "a." fails after the loop.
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
        // A colon needs one to five digits after it; only their number is checked here.
        if (p == digits || p - digits > 5)
            return FALSE;
    }
    // Something like "name@host" stops at the "@" and is refused here.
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
            // The high and the low four bits pick the two digits, so a blank (0x20) becomes "%20".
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
    // A null address counts as an empty one and gives a bare "mailto:" link.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address ? address : ""); *p; ++p) {
        unsigned char c = *p;
        if (c <= ' ' || c == 0x7F || c == '?' || c == '&')
            return FALSE;
        // A "%" is encoded too, as "%25", so the address must come in unencoded.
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

void CopyTextToClipboard(CWnd*, LPCTSTR text)
{
    if (!text)
        return;
    if (!AfxSetClipboardText(text))
        WarningMsg(nullptr, 0, "Unable to open Clipboard");
}
