/*
 * Puts plain text on the Qt clipboard and reads it back, both directly and through a sequence
 * based on memory blocks. In that sequence OpenClipboard sets a flag in one shared state, and
 * emptying, setting and getting fail while it is unset. SetClipboardData hands the block's text to
 * Qt and frees the block. GetClipboardData builds a new block, which the shared state holds until
 * the next read that finds text, EmptyClipboard or CloseClipboard frees it.
 */
#include "platform/window/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QString>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A memory block: its size in front of the bytes.
struct Block {
    size_t size;
    int locks;
    alignas(std::max_align_t) unsigned char data[1];
};

// A handle is the address of the Block header, so it differs from the pointer GlobalLock returns.
Block* BlockOf(HGLOBAL h)
{
    return reinterpret_cast<Block*>(h);
}

QClipboard* Board()
{
    // Null unless a QApplication exists; a plain QCoreApplication is not enough.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::clipboard() : nullptr;
}

struct ClipboardState {
    bool open = false;
    HGLOBAL lastRead = nullptr;  // the block GetClipboardData gave out
};

ClipboardState& State()
{
    static ClipboardState s;
    return s;
}

void DropLastRead()
{
    if (State().lastRead) {
        GlobalFree(State().lastRead);
        State().lastRead = nullptr;
    }
}

bool IsTextFormat(UINT f)
{
    return f == CF_TEXT || f == CF_UNICODETEXT;
}

}  // namespace

BOOL AfxSetClipboardText(LPCTSTR lpszText)
{
    QClipboard* board = Board();
    if (!board)
        return FALSE;
    board->setText(QString::fromUtf8(lpszText ? lpszText : ""));
    return TRUE;
}

BOOL AfxGetClipboardText(CString& rText)
{
    rText.Empty();
    QClipboard* board = Board();
    if (!board)
        return FALSE;
    const QMimeData* data = board->mimeData();
    if (!data || !data->hasText())
        return FALSE;
    rText = CString(board->text().toUtf8().constData());
    return TRUE;
}

HGLOBAL GlobalAlloc(UINT, size_t dwBytes)
{
    // The limit keeps the size sum below from wrapping round to a small allocation.
    if (dwBytes > (size_t(1) << 31))
        return nullptr;
    void* p = std::calloc(1, offsetof(Block, data) + dwBytes + 1);
    if (!p)
        return nullptr;
    Block* b = static_cast<Block*>(p);
    b->size = dwBytes;
    b->locks = 0;
    return reinterpret_cast<HGLOBAL>(b);
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    ++BlockOf(hMem)->locks;
    return BlockOf(hMem)->data;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    if (!hMem || BlockOf(hMem)->locks == 0)
        return FALSE;
    // TRUE means still locked: after two locks the first unlock gives TRUE and the second FALSE.
    return --BlockOf(hMem)->locks > 0;
}

size_t GlobalSize(HGLOBAL hMem)
{
    return hMem ? BlockOf(hMem)->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    std::free(hMem);
    return nullptr;
}

BOOL OpenClipboard(HWND)
{
    if (State().open || !Board())
        return FALSE;
    State().open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!State().open)
        return FALSE;
    DropLastRead();
    State().open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!State().open)
        return FALSE;
    DropLastRead();
    Board()->clear();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT uFormat)
{
    QClipboard* board = Board();
    if (!board || !IsTextFormat(uFormat))
        return FALSE;
    const QMimeData* data = board->mimeData();
    return data && data->hasText();
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    HGLOBAL block = static_cast<HGLOBAL>(hMem);
    if (!State().open || !IsTextFormat(uFormat) || !block)
        return nullptr;
    const Block* b = BlockOf(block);
    const char* text = reinterpret_cast<const char*>(b->data);
    const size_t length = strnlen(text, b->size);
    Board()->setText(QString::fromUtf8(text, qsizetype(length)));
    // The text now lives on the clipboard; the block is not needed any more.
    GlobalFree(block);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    if (!State().open || !IsTextFormat(uFormat))
        return nullptr;
    CString text;
    if (!AfxGetClipboardText(text))
        return nullptr;
    // Dropped only after a text was found, so a read that finds none leaves the earlier block
    // valid.
    DropLastRead();
    HGLOBAL block = GlobalAlloc(GHND, size_t(text.GetLength()) + 1);
    if (!block)
        return nullptr;
    // The ending zero is not copied; it is left from the cleared allocation. A text of 5 bytes
    // gives a block of size 6.
    std::memcpy(BlockOf(block)->data, text.GetString(), size_t(text.GetLength()));
    State().lastRead = block;
    return block;
}
