// The string table: numeric id -> text. The tables come from the resource scripts in
// resources/ (converted at build time by pedivar_rescomp) and are handed over at start-up by
// PedivarRegisterResources() (resources/Resources.h).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>

struct AFX_STRING_RESOURCE {
    UINT nID;
    const char* pszText;  // UTF-8; may hold NUL bytes, nLength counts them
    UINT nLength;
};

// Adds a table (kept by pointer: it must live as long as the program, as generated tables
// do). A later table's entry wins over an earlier one's with the same id.
void AfxRegisterStringTable(const AFX_STRING_RESOURCE* pEntries, size_t nCount);
// Forgets every registered table (for tests).
void AfxResetStringTables();

// The text with this id; FALSE (and an empty text) when there is none.
BOOL AfxLoadString(UINT nID, CString& rString);
// The class library's buffer form: copies at most nMaxBuf - 1 bytes (never cutting a
// character in two) and a terminator; returns the bytes copied, 0 when there is no such text.
int AfxLoadString(UINT nID, LPTSTR pszBuf, UINT nMaxBuf);
// The text itself (terminated), or nullptr.
LPCTSTR AfxFindStringResource(UINT nID);

// Resource texts carry the program's ~terms~: once the program has its terminology it installs
// the expander, and AfxLoadString and the captions of dialog templates read through it (null:
// the texts as they stand). Returns the expander installed before.
using AfxResourceTextExpander = CString (*)(LPCTSTR);
AfxResourceTextExpander AfxSetResourceTextExpander(AfxResourceTextExpander pfnExpand);
// The text through the installed expander; a text without '~' as it is.
CString AfxExpandResourceText(LPCTSTR pszText);
