// Opening files, folders, web pages and mail messages with the desktop's opener (xdg-open).
// The opener is started with an argument vector, never through a shell, and only with
// targets of the kinds the program means to open: existing files and folders, http and
// https addresses, and mailto links.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CWnd;

// Opens a file, a folder or an http, https or mailto address. A target that is none of
// these, or that the opener cannot take, gives the toolkit's message and FALSE.
BOOL ShellOpen(LPCTSTR target);

// "http://" in front of a text that is not empty and has no "://".
CString AddHttpPrefix(LPCTSTR text);
// The address to open for a web link: an http or https address as it stands, or a bare host
// (with an optional port) and path with "http://" in front. FALSE for anything else (other
// schemes, blanks or control characters).
BOOL MakeWebLinkAddress(LPCTSTR text, CString& address);
// Opens a web address; nothing for a null or empty one. FALSE (with a message) when the
// address is refused or cannot be opened.
BOOL OpenWebLink(LPCTSTR address);

// Every byte that is not an ASCII letter or digit as "%" and two lower-case hex digits.
CString PercentEncode(LPCTSTR text);
// "mailto:" and the percent-encoded address, then "?subject=" and the encoded subject when
// there is one. FALSE for an address with "?", "&", blanks or control characters.
BOOL MakeMailLink(LPCTSTR address, LPCTSTR subject, CString& link);
// Opens the user's mail program on a new message to the address.
BOOL OpenMailLink(LPCTSTR address, LPCTSTR subject = nullptr);
BOOL SendMailTo(LPCTSTR address, LPCTSTR subject = nullptr);

// Puts the text on the clipboard as plain text; a failure is reported ("Unable to open
// Clipboard"). Nothing for no text.
void CopyTextToClipboard(CWnd* pWnd, LPCTSTR text);
