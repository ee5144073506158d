// The clipboard: plain text (UTF-8) through the simple calls and through the classic
// open / empty / set / close sequence with movable memory blocks.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// Puts the text on the clipboard; FALSE when there is no clipboard.
BOOL AfxSetClipboardText(LPCTSTR lpszText);
// The clipboard's text; FALSE (and an empty text) when it holds none.
BOOL AfxGetClipboardText(CString& rText);

// ---- The classic calls ------------------------------------------------------------------
// CF_TEXT and CF_UNICODETEXT both carry UTF-8 text ending in a zero byte.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// Memory blocks as the clipboard calls take them. The flags are accepted for compatibility;
// blocks never move, and GMEM_ZEROINIT clears them (they are always cleared here).
constexpr UINT GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040,
               GHND = GMEM_MOVEABLE | GMEM_ZEROINIT, GPTR = GMEM_FIXED | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
size_t GlobalSize(HGLOBAL hMem);
HGLOBAL GlobalFree(HGLOBAL hMem);  // null on success

// Only one window has the clipboard open at a time; a second OpenClipboard fails until
// CloseClipboard.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT uFormat);
// On success the clipboard takes the block (the caller must not use it again) and returns
// it; on failure (clipboard not open, unknown format) the result is null and the block
// stays the caller's. The text ends at its first zero byte or at the end of the block.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// A block owned by the clipboard holding the text and its zero byte, valid until the
// clipboard is closed; null when there is no text or the clipboard is not open.
HANDLE GetClipboardData(UINT uFormat);
