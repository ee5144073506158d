/*
 * Carries typed values and raw blocks between a CFile and the program through one buffer,
 * little-endian on disk, and folds what passes into a 16-bit checksum while a checksum block is
 * open. When loading, the bytes from m_lpBufCur to m_lpBufMax are ready for the readers, and those
 * up to m_lpAheadMax are read from the file but not yet handed out. ReadRestIntoImage replaces
 * that buffer with memory for the whole rest of the file, which FillImageTo fills from the front
 * as readers advance. When storing, values gather in the buffer until Flush writes them. Writer
 * and reader must use the same sequence of types and checksum blocks, and a caller that wants to
 * hear of a failed last write must call Close, as the destructor swallows it.
 */
#include "platform/base/Archive.h"

#include "platform/base/ArchiveCrc.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileImage.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Makes the image's pages of a part and fills them (fill gives the bytes it filled), adding
// what that cost to the image's account.
template <class Fill> size_t FillTimed(CFileImage& image, Fill fill)
{
    // The time covers both making the pages and filling them. If fill throws, nothing is added to
    // the account.
    const auto start = std::chrono::steady_clock::now();
    const size_t nFilled = fill();
    image.AddFillCost(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), nFilled);
    return nFilled;
}

constexpr size_t kPageSize = 4096;

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, unsigned cp)
{
    char bytes[4];
    out.append(bytes, size_t(Utf8Encode(cp, bytes)));
}

// nChars counts 16-bit units, so p must hold 2 * nChars bytes. Zero units give an empty string.
std::string Utf16LeToUtf8(const BYTE* p, size_t nChars)
{
    std::string out;
    out.reserve(nChars);
    for (size_t i = 0; i < nChars; ++i) {
        unsigned c = unsigned(p[2 * i]) | (unsigned(p[2 * i + 1]) << 8);
        // The test on i + 1 keeps a high half in the last unit from reading past the input. A high
        // half without its low half is replaced alone, and the unit after it is then looked at on
        // its own.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < nChars) {
            unsigned d = unsigned(p[2 * i + 2]) | (unsigned(p[2 * i + 3]) << 8);
            if (d >= 0xDC00 && d < 0xE000) {
                // For the units D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives the
                // code point 0x1F600. The extra ++i steps over the second half.
                AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
                ++i;
                continue;
            }
        }
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;  // a lone half of a pair
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

WORD CArchive::CrcTableEntry(BYTE i)
{
    return g_archiveCrcTable[i];
}

// The caller's memory is used only when it is given and has at least nMinBufSize bytes. It is not
// freed here and must outlive its use as the buffer. The file is not owned either: Close and Abort
// merely drop the pointer.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode)
{
    if (nBufSize < nMinBufSize || lpBuf == nullptr) {
        m_nBufSize = UINT(std::max<int>(nBufSize, nMinBufSize));
        // Only a loading archive gets room beyond the buffer, so that one file read can serve many
        // small ones.
        m_nAheadSize = IsLoading() ? std::max<UINT>(m_nBufSize, nReadAheadSize) : m_nBufSize;
        // On a page boundary: the system copies between the file's pages and page-aligned
        // memory fastest (a misaligned buffer made loading a large file a quarter slower).
        m_ownBuf = std::make_unique_for_overwrite<BYTE[]>(m_nAheadSize + kPageSize - 1);
        // An address 4000 bytes into a page skips 96 bytes. The outer remainder turns a skip of
        // 4096 into 0 for an address already on a boundary. The skip is at most 4095 bytes, which
        // is what the allocation has to spare.
        m_lpBufStart =
            m_ownBuf.get() + (kPageSize - reinterpret_cast<uintptr_t>(m_ownBuf.get()) % kPageSize) % kPageSize;
    } else {
        m_nBufSize = UINT(nBufSize);
        m_nAheadSize = m_nBufSize;
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    }
    // From here on the pointers keep the order m_lpAheadStart <= m_lpBufStart <= m_lpBufCur <=
    // m_lpBufMax <= m_lpAheadMax.
    m_lpAheadStart = m_lpBufStart;
    m_lpBufCur = m_lpBufStart;
    // A loading archive starts empty; a storing one has the whole buffer free.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_lpAheadMax = m_lpBufMax;
}

CArchive::~CArchive()
{
    LetImageFileGo();
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Flush();
        } catch (...) {
            // A destructor must not throw; a caller that cares closes the archive itself.
        }
    }
}

void CArchive::CheckLoading()
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

void CArchive::CheckStoring()
{
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

// ---- checksum ----

void CArchive::FoldByte(BYTE b)
{
    m_wCrc = FoldCrcByte(m_wCrc, b);
}

// Outside a checksum block the bytes pass unfolded, so callers need not check the depth
// themselves.
void CArchive::UpdateCrc(const void* lpBuf, UINT nCount)
{
    if (m_nCrcDepth > 0)
        m_wCrc = FoldCrcBlock(m_wCrc, static_cast<const BYTE*>(lpBuf), nCount);
}

void CArchive::UpdateCrcByte(BYTE b)
{
    if (m_nCrcDepth > 0)
        FoldByte(b);
}

// Folds the high byte first although the low byte is stored first: 0x1234 lies in the file as 34
// 12 but is folded as 12, 34. A value written as a WORD must therefore be read as a WORD, because
// reading the same two bytes as a raw block folds them in the other order.
void CArchive::UpdateCrcWord(WORD w)
{
    if (m_nCrcDepth > 0) {
        FoldByte(BYTE(w >> 8));
        FoldByte(BYTE(w));
    }
}

// High byte first, as for a WORD, so a DWORD folds exactly like its high WORD followed by its low
// WORD.
void CArchive::UpdateCrcDword(DWORD dw)
{
    if (m_nCrcDepth > 0) {
        for (int shift = 24; shift >= 0; shift -= 8)
            FoldByte(BYTE(dw >> shift));
    }
}

void CArchive::BeginCrcBlock()
{
    // Blocks nest up to nMaxCrcDepth. The sum of the enclosing block is put aside and the new
    // block starts from 0.
    if (m_nCrcDepth >= nMaxCrcDepth)
        AfxThrowArchiveException(CArchiveException::genericException);
    m_savedCrc[m_nCrcDepth++] = m_wCrc;
    m_wCrc = 0;
}

WORD CArchive::EndCrcBlock()
{
    if (m_nCrcDepth <= 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Restoring the saved sum leaves the inner block's bytes out of the outer block's checksum. If
    // the caller then writes the returned value to the archive, that value counts in the outer
    // block.
    WORD wBlock = m_wCrc;
    m_wCrc = m_savedCrc[--m_nCrcDepth];
    return wBlock;
}

// ---- buffering ----

void CArchive::StartBufferAtUnread()
{
    if (m_pImage)
        return;  // the whole image is the buffer
    // What has been read is given up just by moving the start to the cursor. Bytes are moved only
    // when a full buffer no longer fits behind it: with a 4096-byte buffer in a 65536-byte area, a
    // cursor at 61440 still fits, while one at 61441 goes to offset 1, its place within the page.
    m_lpBufStart = m_lpBufCur;
    if (size_t(m_lpBufStart - m_lpAheadStart) + m_nBufSize <= m_nAheadSize)
        return;
    // To the front, at the same place in a page where the buffer is large enough, so that the
    // file's pages keep landing on page boundaries.
    size_t nTo = size_t(m_lpBufCur - m_lpAheadStart) % kPageSize;
    if (nTo + m_nBufSize > m_nAheadSize)
        nTo = 0;
    // The bytes read ahead move along with the unread ones, so the two ends are set back
    // separately.
    const size_t nUnread = size_t(m_lpBufMax - m_lpBufCur), nKept = size_t(m_lpAheadMax - m_lpBufCur);
    if (nKept > 0)
        std::memmove(m_lpAheadStart + nTo, m_lpBufCur, nKept);
    m_lpBufStart = m_lpBufCur = m_lpAheadStart + nTo;
    m_lpBufMax = m_lpBufCur + nUnread;
    m_lpAheadMax = m_lpBufCur + nKept;
}

UINT CArchive::ReadIntoBuffer(UINT nCount)
{
    PV_ASSERT(HasBufferRoom(0) && GetBufferRoomAtEnd() >= nCount);
    // Hands out up to nCount more bytes by moving m_lpBufMax over what is read ahead, and goes to
    // the file only when that is too little. A result of 0 tells the callers that nothing more is
    // to come.
    UINT nAhead = UINT(m_lpAheadMax - m_lpBufMax);
    while (nAhead < nCount && m_pFile != nullptr && !m_pImage) {
        UINT nRoom = UINT(m_lpAheadStart + m_nAheadSize - m_lpAheadMax);
        // Rounded down to whole pages, so the read position keeps its place within a page: a
        // buffer starting at 10000 moves down by 8192, to 1808.
        const size_t nShift = size_t(m_lpBufStart - m_lpAheadStart) / kPageSize * kPageSize;
        if (nRoom < m_nAheadSize / 2 && nShift > 0) {
            // Little room is left at the end: the buffer and what follows it (a few KB at most,
            // as fewer than nCount bytes are ahead) move to the front, whole pages down.
            std::memmove(m_lpBufStart - nShift, m_lpBufStart, size_t(m_lpAheadMax - m_lpBufStart));
            m_lpBufStart -= nShift;
            m_lpBufCur -= nShift;
            m_lpBufMax -= nShift;
            m_lpAheadMax -= nShift;
            nRoom += UINT(nShift);
        }
        // Asks for all the room there is rather than the nCount bytes wanted, which keeps the
        // number of file reads low.
        const UINT nRead = ReadFile(m_lpAheadMax, nRoom);
        if (nRead == 0)
            break;
        m_lpAheadMax += nRead;
        nAhead += nRead;
    }
    // Progress counts bytes when they enter the buffer, not when they are read ahead.
    // ReadRestIntoImage relies on this when it counts the rest.
    const UINT n = std::min(nAhead, nCount);
    m_lpBufMax += n;
    if (n > 0 && m_bProgress)
        AdvanceProgress(int(n));
    return n;
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    // On return at least nBytesNeeded bytes lie in one piece at m_lpBufCur, otherwise it throws.
    // The typed readers need this because they decode straight from the buffer.
    CheckLoading();
    if (nBytesNeeded > m_nBufSize)
        AfxThrowArchiveException(CArchiveException::bufferFull);
    if (UINT(m_lpBufMax - m_lpBufCur) >= nBytesNeeded)
        return;
    if (m_pImage) {
        FillImageTo(ImageOffset() + nBytesNeeded);
        if (UINT(m_lpBufMax - m_lpBufCur) < nBytesNeeded)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        return;
    }
    StartBufferAtUnread();
    // One read may bring less than is needed, so it goes on until there is enough or the file
    // gives nothing. The start equals the cursor here, as StartBufferAtUnread has just set it.
    while (UINT(m_lpBufMax - m_lpBufStart) < nBytesNeeded) {
        if (ReadIntoBuffer(GetBufferRoomAtEnd()) == 0)
            break;
    }
    if (UINT(m_lpBufMax - m_lpBufCur) < nBytesNeeded)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void CArchive::Flush()
{
    if (IsLoading())
        return;
    if (m_pFile == nullptr) {
        // Without a file (after Close) a full buffer has nowhere to go: refusing the value
        // keeps it from being written past the buffer.
        if (m_lpBufCur != m_lpBufStart)
            AfxThrowArchiveException(CArchiveException::genericException);
        return;
    }
    UINT nBytes = UINT(m_lpBufCur - m_lpBufStart);
    if (nBytes > 0) {
        m_pFile->Write(m_lpBufStart, nBytes);
        if (m_bProgress)
            AdvanceProgress(int(nBytes));
    }
    // Reached only after the write succeeded. If Write throws, the cursor stays and the bytes
    // still count as unwritten.
    m_lpBufCur = m_lpBufStart;
}

void CArchive::LetImageFileGo()
{
    if (m_bHoldsImageFile) {
        // The flag is cleared first, so the hold taken in ReadRestIntoImage is given back once,
        // however often Close, Abort and the destructor come by here.
        m_bHoldsImageFile = false;
        m_pImage->ReleaseFile();
    }
}

void CArchive::Close()
{
    // The image takes what the file has left before the file goes.
    if (IsLoading() && m_pImage)
        FillImageTo(m_nImageEnd);
    LetImageFileGo();
    // Needs m_pFile, so it comes before the pointer is dropped. If it throws, the progress stays
    // open and the file attached; Abort then ends both without writing.
    Flush();
    EndProgress();
    // What is in the buffer, or in the completed image, can still be read after this.
    m_pFile = nullptr;
    if (IsLoading())
        m_lpAheadMax = m_lpBufMax;  // what was read ahead goes with the file
}

void CArchive::Abort()
{
    LetImageFileGo();
    try {
        EndProgress();  // the display closes even when the operation failed
    } catch (...) {}
    // Unwritten bytes are thrown away when storing and unread ones when loading. With m_pFile null
    // the destructor has nothing to flush.
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_lpAheadMax = m_lpBufMax;
    m_pFile = nullptr;
}

ULONGLONG CArchive::GetRemainingBytes() const
{
    if (!IsLoading())
        return 0;
    // An image still being read from its file has all it will hold to come.
    if (m_pImage && m_pFile != nullptr)
        return ULONGLONG(m_nImageEnd - ImageOffset());
    // The file's own position lies behind the bytes read ahead, so adding what the file has left
    // counts no byte twice.
    ULONGLONG n = ULONGLONG(m_lpAheadMax - m_lpBufCur);
    if (m_pFile != nullptr) {
        const ULONGLONG len = m_pFile->GetLength(), pos = m_pFile->GetPosition();
        m_nFileLeft = len > pos ? len - pos : 0;
        m_bFileLeftKnown = true;
        n += m_nFileLeft;
    }
    return n;
}

BOOL CArchive::HasRemainingBytes(ULONGLONG nBytes) const
{
    if (!IsLoading())
        return nBytes == 0;
    // Bytes read ahead count too, since Read and FillBuffer can deliver them without the file.
    const ULONGLONG nBuffered = ULONGLONG(m_lpAheadMax - m_lpBufCur);
    if (nBuffered >= nBytes)
        return TRUE;
    if (m_pImage && m_pFile != nullptr)
        return ULONGLONG(m_nImageEnd - ImageOffset()) >= nBytes;
    if (m_pFile == nullptr || m_pImage)
        return FALSE;
    // The file is asked only when the last answer falls short: the per-record loaders call
    // this thousands of times, and a length and a position are two system calls each time.
    if (m_bFileLeftKnown && nBuffered + m_nFileLeft >= nBytes)
        return TRUE;
    // The remembered figure may only say yes. Before saying no for an open file without an image,
    // the length and position are asked anew, which also renews the figure.
    return GetRemainingBytes() >= nBytes;
}

UINT CArchive::ReadFile(void* lpBuf, UINT nCount)
{
    const UINT n = m_pFile->Read(lpBuf, nCount);
    // Keeps the remembered figure in step with each read. The min stops the unsigned count from
    // wrapping when more is read than was known to be left.
    m_nFileLeft -= std::min<ULONGLONG>(n, m_nFileLeft);
    return n;
}

// ---- raw blocks ----

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* pOut = static_cast<BYTE*>(lpBuf);
    // Each turn takes from one source: the buffer, the image or the file. At the end of the data
    // the count comes back short without an exception; ReadExact is the variant that throws.
    UINT nDone = 0;
    while (nDone < nMax) {
        UINT nBuffered = UINT(m_lpBufMax - m_lpBufCur);
        if (nBuffered > 0) {
            UINT n = std::min(nBuffered, nMax - nDone);
            PV_ASSERT(HasBufferRoom(n));
            CopyAndFold(pOut + nDone, m_lpBufCur, n);
            m_lpBufCur += n;
            nDone += n;
            continue;
        }
        if (m_pImage) {
            // The image may grow by less than was asked, or by nothing at the end. Only an
            // unchanged, empty buffer ends the loop.
            FillImageTo(ImageOffset() + (nMax - nDone));
            if (m_lpBufMax == m_lpBufCur)
                break;
            continue;
        }
        if (m_pFile == nullptr)
            break;
        const UINT nLeft = nMax - nDone;
        if (nLeft >= m_nBufSize) {
            // Large reads go straight to the caller's memory, after what was read ahead.
            UINT n = std::min(UINT(m_lpAheadMax - m_lpBufMax), nLeft);
            // The buffer is empty here, so the bytes read ahead are next in file order. With 10000
            // bytes wanted and 3000 ahead, those 3000 are copied and the other 7000 are read
            // directly. The two parts are folded into the checksum in that order.
            CopyAndFold(pOut + nDone, m_lpBufMax, n);
            m_lpBufCur = m_lpBufMax += n;
            StartBufferAtUnread();
            if (n < nLeft) {
                const UINT nRead = ReadFile(pOut + nDone + n, nLeft - n);
                UpdateCrc(pOut + nDone + n, nRead);
                n += nRead;
            }
            if (n == 0)
                break;
            nDone += n;
            if (m_bProgress)
                AdvanceProgress(int(n));
        } else {
            // A small rest goes through the buffer: it is refilled and the next turn copies from
            // it. Moving the start first makes the room for m_nBufSize bytes that ReadIntoBuffer
            // requires.
            StartBufferAtUnread();
            if (ReadIntoBuffer(m_nBufSize) == 0)
                break;
        }
    }
    return nDone;
}

BOOL CArchive::ReadRestIntoImage()
{
    // Swaps the buffer for an image of everything not yet read, so image offset 0 is the current
    // read position and not the start of the file. Only the bytes already read ahead are copied
    // now; the rest comes through FillImageTo. On FALSE the archive goes on with its ordinary
    // buffer.
    CheckLoading();
    if (m_pFile == nullptr || m_pImage)
        return FALSE;
    // Read ahead and not handed out yet, then what the file has left.
    const size_t nAhead = size_t(m_lpAheadMax - m_lpBufCur);
    ULONGLONG nLeft = 0, pos = 0;
    try {
        const ULONGLONG len = m_pFile->GetLength();
        pos = m_pFile->GetPosition();
        nLeft = len > pos ? len - pos : 0;
    } catch (const CException&) {
        return FALSE;
    }
    // Below 2^31 the image's size fits the UINT buffer sizes and the int progress counts.
    if (nAhead + nLeft >= (ULONGLONG(1) << 31))
        return FALSE;
    // These bytes were read ahead but not yet counted, and from now on ReadFileWhole counts only
    // what it reads itself.
    if (m_bProgress && m_lpAheadMax > m_lpBufMax)
        AdvanceProgress(int(m_lpAheadMax - m_lpBufMax));
    // A copy in the program's own memory, which nothing done to the file can change (FileImage.h).
    auto pImage = std::make_shared<CFileImage>(size_t(nAhead + nLeft));
    if (nAhead > 0) {
        FillTimed(*pImage, [&] {
            pImage->Populate(0, nAhead);
            std::memcpy(pImage->GetData(), m_lpBufCur, nAhead);
            return nAhead;
        });
    }
    // Parts passed over are read again from the file itself when they are wanted; the archive
    // holds it until it lets the file go.
    if (pImage->KeepFile(m_pFile->m_hFile, pos - nAhead)) {
        // The offset given to KeepFile is where image byte 0 lies in the file: with the file at
        // 70000 and 6000 bytes ahead, that is 64000.
        pImage->HoldFile();
        m_bHoldsImageFile = true;
    }
    BYTE* const pData = pImage->GetData();
    m_pImage = std::move(pImage);
    m_nImageRead = nAhead;
    m_nImageEnd = m_pImage->GetSize();
    m_imageHoles.clear();
    // m_lpBufStart stays at image byte 0 from here on, as StartBufferAtUnread leaves an image
    // alone. Offsets into the image are counted from it.
    m_lpBufStart = m_lpAheadStart = m_lpBufCur = pData;
    m_lpBufMax = m_lpAheadMax = pData + nAhead;
    // At least the least buffer, so that a value cut off by the end of the file is the end of
    // the file, as it is when read from the file.
    m_nBufSize = m_nAheadSize = std::max<UINT>(UINT(m_nImageEnd), nMinBufSize);
    // Only now may the old buffer go: the bytes ahead were copied out of it and no pointer leads
    // into it any more.
    m_ownBuf.reset();
    m_nFileLeft = nLeft;
    m_bFileLeftKnown = true;
    return TRUE;
}

size_t CArchive::ReadFileWhole(BYTE* p, size_t nCount)
{
    size_t nGot = 0;
    while (nGot < nCount) {
        // At most 1 MB at a time, so the count fits a UINT and the progress moves during a long
        // read. A short total means the file ended.
        const UINT n = ReadFile(p + nGot, UINT(std::min<size_t>(nCount - nGot, 1u << 20)));
        if (n == 0)
            break;
        nGot += n;
        if (m_bProgress)
            AdvanceProgress(int(n));
    }
    return nGot;
}

namespace {
constexpr size_t kDefaultImageReadStep = size_t(128) << 10;
size_t g_nImageReadStep = kDefaultImageReadStep;
}  // namespace

// Applies to all archives at once. 0 brings back the default, and the former step is returned so
// that a caller can restore it.
size_t CArchive::SetImageReadStep(size_t nBytes)
{
    const size_t nBefore = g_nImageReadStep;
    g_nImageReadStep = nBytes == 0 ? kDefaultImageReadStep : nBytes;
    return nBefore;
}

void CArchive::FillImageTo(size_t nEnd)
{
    // m_nImageRead is how far the file has been read into or past the image, and reading continues
    // from there. Without a file, or with enough read already, nothing happens.
    if (!m_pImage || m_pFile == nullptr)
        return;
    nEnd = std::min(nEnd, m_nImageEnd);
    if (nEnd <= m_nImageRead)
        return;
    // In steps of a few pages, so that a part the reader then passes over is mostly not read
    // into the image (and the progress moves while a large file comes in); while the image is
    // made of large pages, a large page at a time, as making part of one makes all of it.
    size_t nTo = std::max(nEnd, m_nImageRead + g_nImageReadStep);
    // Rounded up to whole large pages: with pages of 2097152 bytes, wanting the first 10 bytes
    // reads 2097152.
    if (const size_t nLarge = m_pImage->GetLargePageStep())
        nTo = (std::max(nEnd, m_nImageRead + 1) + nLarge - 1) / nLarge * nLarge;
    nTo = std::min(m_nImageEnd, nTo);
    const size_t nGot = FillTimed(*m_pImage, [&] {
        m_pImage->Populate(m_nImageRead, nTo - m_nImageRead);
        return ReadFileWhole(m_pImage->GetData() + m_nImageRead, nTo - m_nImageRead);
    });
    m_nImageRead += nGot;
    // Lowering the end makes later calls stop asking, and the callers see the missing bytes as the
    // end of the file.
    if (m_nImageRead < nTo)
        m_nImageEnd = m_nImageRead;  // the file is shorter than it said
    m_lpBufMax = m_lpAheadMax = m_lpBufStart + m_nImageRead;
}

void CArchive::FillImageWhole()
{
    if (!m_pImage)
        return;
    // First the part not reached yet, then the holes PassOverInImage left. The list is cleared
    // after the last hole is filled, so if one fails they are all read again next time.
    FillImageTo(m_nImageEnd);
    for (const auto& hole : m_imageHoles) {
        const size_t nAt = hole.first, nBytes = hole.second;
        FillTimed(*m_pImage, [&] {
            m_pImage->Populate(nAt, nBytes);
            if (!m_pImage->ReadBack(nAt, m_pImage->GetData() + nAt, nBytes))
                AfxThrowArchiveException(CArchiveException::genericException);
            return nBytes;
        });
    }
    m_imageHoles.clear();
}

// Moves past nCount bytes, folding them into the checksum and showing them to see, without storing
// in the image those it does not hold yet. FALSE means nothing was consumed and the caller has to
// read the bytes in the ordinary way. see gets whole units only, possibly over several calls, and
// must not keep the pointer, as the buffer is reused.
BOOL CArchive::PassOverInImage(UINT nCount, UINT nUnit, const std::function<void(const BYTE*, size_t)>& see,
                               CPassedBytes& passed)
{
    CheckLoading();
    // Read through a buffer of this many bytes at a time.
    constexpr size_t kPassStep = size_t(64) << 10;
    // A hole must be readable again later, hence CanReadBack. The unit has to divide the step so
    // that no piece ends inside a unit: 8 does, 12 does not, as 65536 % 12 is 4.
    if (!m_pImage || m_pFile == nullptr || m_nCrcDepth == 0 || !m_pImage->CanReadBack() || nUnit == 0 ||
        nCount % nUnit != 0 || kPassStep % nUnit != 0)
        return FALSE;
    const size_t nAt = ImageOffset();
    if (nCount > m_nImageEnd - nAt)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Bytes the image holds already stay there.
    if (m_nImageRead - nAt >= nCount)
        return FALSE;
    passed.nAt = nAt;
    passed.wCrcBefore = m_wCrc;
    BYTE* const pData = m_lpBufStart;
    // What the image holds already, in whole units, from there.
    const size_t nHeld = std::min<size_t>(nCount, m_nImageRead - nAt), nHeldUnits = nHeld / nUnit * nUnit;
    if (nHeldUnits > 0) {
        UpdateCrc(pData + nAt, UINT(nHeldUnits));
        see(pData + nAt, nHeldUnits);
    }
    if (nHeldUnits < nCount) {
        if (!m_passBuf)
            m_passBuf = std::make_unique<BYTE[]>(kPassStep);
        BYTE* const buf = m_passBuf.get();
        // A unit the image holds only the start of goes first.
        size_t nCarry = nHeld - nHeldUnits;
        std::memcpy(buf, pData + nAt + nHeldUnits, nCarry);
        // What has been read past the image so far: a part it does not hold.
        const size_t nHoleAt = nAt + nHeld;
        // The buffer's end moves over the hole as if its bytes were there, which keeps it in step
        // with the file's position. Until FillImageWhole has run, the hole's memory must not be
        // read as data.
        const auto notePassed = [&] {
            m_imageHoles.emplace_back(nHoleAt, m_nImageRead - nHoleAt);
            m_lpBufMax = m_lpAheadMax = m_lpBufStart + m_nImageRead;
        };
        size_t nDone = nHeldUnits;
        // With units of 8, nCount 80000 and 20 bytes held, 16 were shown from the image and 4 are
        // carried over. The first piece is 65536 bytes, 65532 of them from the file, and the
        // second 14448. The hole starts after the 20 held bytes and is 79980 long.
        while (nDone < nCount) {
            const size_t nPiece = std::min(kPassStep, size_t(nCount) - nDone);
            const size_t nWant = nPiece - nCarry;
            const size_t nGot = ReadFileWhole(buf + nCarry, nWant);
            m_nImageRead += nGot;
            if (nGot != nWant) {
                // The file is shorter than it said.
                m_nImageEnd = m_nImageRead;
                notePassed();
                AfxThrowArchiveException(CArchiveException::endOfFile);
            }
            UpdateCrc(buf, UINT(nPiece));
            see(buf, nPiece);
            nDone += nPiece;
            nCarry = 0;
        }
        notePassed();
    }
    m_lpBufCur = pData + nAt + nCount;
    passed.wCrcAfter = m_wCrc;
    return TRUE;
}

size_t CArchive::GetImagePosition() const
{
    return m_pImage ? size_t(m_lpBufCur - m_lpBufStart) : 0;
}

BOOL CArchive::SeekInImage(size_t nPosition)
{
    // Refused inside a checksum block, where a jump would leave bytes out of the sum or fold them
    // twice.
    if (!IsLoading() || !m_pImage || m_nCrcDepth > 0)
        return FALSE;
    // A reader that moves about may come to any place: every byte is there first.
    FillImageWhole();
    // The position just behind the last byte is allowed; reading there meets the end of the file.
    if (nPosition > size_t(m_lpBufMax - m_lpBufStart))
        return FALSE;
    m_lpBufCur = m_lpBufStart + nPosition;
    return TRUE;
}

const BYTE* CArchive::ReadInPlace(UINT nCount)
{
    // Spares the copy by returning a pointer into the image, which lasts only as long as the image
    // does. Without an image the result is null and nothing is consumed, so the caller has to use
    // Read. Checksum and cursor move on as they would for Read.
    CheckLoading();
    if (!m_pImage)
        return nullptr;
    if (UINT(m_lpBufMax - m_lpBufCur) < nCount)
        FillImageTo(ImageOffset() + nCount);
    if (UINT(m_lpBufMax - m_lpBufCur) < nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const BYTE* p = m_lpBufCur;
    UpdateCrc(p, nCount);
    m_lpBufCur += nCount;
    return p;
}

void CArchive::CopyAndFold(BYTE* pDest, const BYTE* pSource, UINT nCount)
{
    // Copying and folding share one pass over the bytes. Outside a block a plain copy is enough.
    if (m_nCrcDepth > 0)
        m_wCrc = FoldCrcBlockCopying(m_wCrc, pDest, pSource, nCount);
    else if (nCount > 0)
        std::memcpy(pDest, pSource, nCount);
}

void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    // When this throws, the bytes that were there have already been copied and consumed.
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nCount)
{
    CheckStoring();
    if (nCount == 0)
        return;
    const BYTE* p = static_cast<const BYTE*>(lpBuf);
    // Folded once here, before it is decided whether the block goes through the buffer or directly
    // to the file.
    UpdateCrc(p, nCount);
    UINT nFree = UINT(m_lpBufMax - m_lpBufCur);
    if (nCount <= nFree) {
        PV_ASSERT(HasBufferRoom(nCount));
        std::memcpy(m_lpBufCur, p, nCount);
        m_lpBufCur += nCount;
        return;
    }
    // A block that does not fit is not split. The earlier bytes go out first, which keeps the file
    // in order, and afterwards anything smaller than the buffer fits.
    Flush();
    if (nCount >= m_nBufSize) {
        // After Close, Flush returns quietly when the buffer is empty, so a direct write has to
        // check for the file itself.
        if (m_pFile == nullptr)
            AfxThrowArchiveException(CArchiveException::genericException);
        m_pFile->Write(p, nCount);
        if (m_bProgress)
            AdvanceProgress(int(std::min<UINT>(nCount, INT_MAX)));
    } else {
        PV_ASSERT(HasBufferRoom(nCount));
        std::memcpy(m_lpBufCur, p, nCount);
        m_lpBufCur += nCount;
    }
}

// ---- typed values ----

namespace {

// Low byte first whatever the machine's own order: 0x1234 becomes 34 12. Widening to ULONGLONG
// keeps the shifts valid for each size up to 8 bytes.
template <typename T> void StoreLE(BYTE* p, T v)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = BYTE(ULONGLONG(v) >> (8 * i));
}

template <typename T> T LoadLE(const BYTE* p)
{
    ULONGLONG v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= ULONGLONG(p[i]) << (8 * i);
    return T(v);
}

}  // namespace

// The expansion ends in a return, so it has to be the last thing in an operator. The fold is an
// expression evaluated only after CheckStoring has passed, so a refused store leaves the checksum
// as it was.
#define PV_STORE_VALUE(T, value, fold)                                                                                 \
    CheckStoring();                                                                                                    \
    fold;                                                                                                              \
    if (UINT(m_lpBufMax - m_lpBufCur) < sizeof(T))                                                                     \
        Flush();                                                                                                       \
    PV_ASSERT(HasBufferRoom(sizeof(T)));                                                                               \
    StoreLE<T>(m_lpBufCur, value);                                                                                     \
    m_lpBufCur += sizeof(T);                                                                                           \
    return *this;

CArchive& CArchive::operator<<(BYTE b){
    PV_STORE_VALUE(BYTE, b, UpdateCrcByte(b))} CArchive& CArchive::operator<<(WORD w){
    PV_STORE_VALUE(WORD, w, UpdateCrcWord(w))} CArchive& CArchive::operator<<(DWORD dw){
    PV_STORE_VALUE(DWORD, dw, UpdateCrcDword(dw))} CArchive& CArchive::operator<<(ULONGLONG n){
    // The outer parentheses make the two calls one macro argument despite the comma. The high half
    // is folded first, and the reading operator has to do the same.
    PV_STORE_VALUE(ULONGLONG, n, (UpdateCrcDword(DWORD(n >> 32)), UpdateCrcDword(DWORD(n))))}

#undef PV_STORE_VALUE

// The bit pattern is stored unchanged, so special values survive too, and it is folded like a
// DWORD.
CArchive& CArchive::operator<<(float f)
{
    DWORD bits;
    std::memcpy(&bits, &f, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(double d)
{
    ULONGLONG bits;
    std::memcpy(&bits, &d, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator>>(BYTE& b)
{
    if (m_lpBufCur >= m_lpBufMax)
        FillBuffer(1);
    // Needed in addition to the check in FillBuffer: a storing archive has free room between the
    // cursor and the end, so it would not get there and would take that room for data.
    CheckLoading();
    PV_ASSERT(HasBufferRoom(1));
    b = *m_lpBufCur++;
    UpdateCrcByte(b);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    if (UINT(m_lpBufMax - m_lpBufCur) < 2)
        FillBuffer(2);
    CheckLoading();
    PV_ASSERT(HasBufferRoom(2));
    w = LoadLE<WORD>(m_lpBufCur);
    m_lpBufCur += 2;
    UpdateCrcWord(w);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    if (UINT(m_lpBufMax - m_lpBufCur) < 4)
        FillBuffer(4);
    CheckLoading();
    PV_ASSERT(HasBufferRoom(4));
    dw = LoadLE<DWORD>(m_lpBufCur);
    m_lpBufCur += 4;
    UpdateCrcDword(dw);
    return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& n)
{
    if (UINT(m_lpBufMax - m_lpBufCur) < 8)
        FillBuffer(8);
    CheckLoading();
    PV_ASSERT(HasBufferRoom(8));
    n = LoadLE<ULONGLONG>(m_lpBufCur);
    m_lpBufCur += 8;
    // The same order as when storing, otherwise the block's checksum would differ.
    UpdateCrcDword(DWORD(n >> 32));
    UpdateCrcDword(DWORD(n));
    return *this;
}

CArchive& CArchive::operator>>(char& ch)
{
    BYTE b;
    *this >> b;
    ch = char(b);
    return *this;
}
CArchive& CArchive::operator>>(bool& v)
{
    BYTE b;
    *this >> b;
    // Any byte other than 0 reads as true.
    v = b != 0;
    return *this;
}
CArchive& CArchive::operator>>(SHORT& n)
{
    WORD w;
    *this >> w;
    n = SHORT(w);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l)
{
    DWORD dw;
    *this >> dw;
    l = LONG(dw);
    return *this;
}
CArchive& CArchive::operator>>(LONGLONG& n)
{
    ULONGLONG u;
    *this >> u;
    n = LONGLONG(u);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    ULONGLONG bits;
    *this >> bits;
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 0xFFFF is the sign that a DWORD follows, so that count itself takes the long form: 65534 is
    // stored as FE FF, 65535 as FF FF FF FF 00 00.
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
    } else {
        *this << WORD(0xFFFF);
        *this << dwCount;
    }
}

DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

// ---- class references ----

void CArchive::WriteClass(const CRuntimeClass* pClass)
{
    CheckStoring();
    if (pClass == nullptr || pClass->m_wSchema == 0xFFFF)
        AfxThrowArchiveException(CArchiveException::badClass);
    size_t nLength = std::strlen(pClass->m_lpszClassName);
    // The name goes out without a terminating zero. At most 63 characters are accepted, which
    // together with the zero fill the 64 bytes ReadClass has for it.
    if (nLength >= 64)
        AfxThrowArchiveException(CArchiveException::badClass);
    *this << WORD(pClass->m_wSchema) << WORD(nLength);
    Write(pClass->m_lpszClassName, UINT(nLength));
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pBaseClass, UINT* pSchema)
{
    CheckLoading();
    WORD wSchema, wLength;
    *this >> wSchema >> wLength;
    if (wLength >= 64)
        AfxThrowArchiveException(CArchiveException::badClass);
    char name[64];
    ReadExact(name, wLength);
    name[wLength] = '\0';
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    if (pClass == nullptr || (pBaseClass != nullptr && !pClass->IsDerivedFrom(pBaseClass)))
        AfxThrowArchiveException(CArchiveException::badClass);
    // A caller that passes pSchema gets the stored number and has to cope with it itself;
    // otherwise only the class's current number is accepted.
    if (pSchema != nullptr)
        *pSchema = wSchema;
    else if (wSchema != WORD(pClass->m_wSchema))
        AfxThrowArchiveException(CArchiveException::badSchema);
    return pClass;
}

void CArchive::WriteObject(const CObject* pObject)
{
    if (pObject == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    // The class and contents are written in full each time, so an object written twice is also
    // read back as two objects.
    WriteClass(pObject->GetRuntimeClass());
    const_cast<CObject*>(pObject)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pBaseClass)
{
    CRuntimeClass* pClass = ReadClass(pBaseClass);
    // Held here so that the object is destroyed if Serialize throws. On success the caller owns
    // it.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    if (!pObject)
        AfxThrowArchiveException(CArchiveException::badClass);
    pObject->Serialize(*this);
    return pObject.release();
}

// ---- progress ----

void CArchive::BeginProgress(CObject* pObject)
{
    if (IsLoading()) {
        ULONGLONG len = m_pFile ? m_pFile->GetLength() : 0;
        m_nProgressTotal = int(std::min<ULONGLONG>(len, INT_MAX));
    } else {
        m_nProgressDone = 0;
        // -1 makes CountStoredBytes merely add up, without reporting. The sum becomes the total
        // and the count starts again from 0 for the real pass.
        m_nProgressTotal = -1;  // the counting pass
        if (pObject != nullptr)
            pObject->CountSerializedBytes(*this);
        m_nProgressTotal = m_nProgressDone;
        m_nProgressDone = 0;
    }
    // About 500 reports over the whole, and at least one byte per step, so that a small or zero
    // total still gives a valid range.
    m_nProgressStep = std::max(1, m_nProgressTotal / 500);
    m_nReportLow = 0;
    m_nReportHigh = m_nProgressStep;
    OnBeginProgress(m_nProgressDone, m_nProgressTotal);
    m_bProgress = TRUE;
}

void CArchive::AdvanceProgress(int nBytes)
{
    m_nProgressDone += nBytes;
    // With a total of 1000000 the step is 2000: a count of 2000 is not reported, 2001 is, and the
    // quiet range becomes 2001 to 4001. A count that goes back below the range is reported too.
    if (m_nProgressDone < m_nReportLow || m_nProgressDone > m_nReportHigh) {
        m_nReportLow = m_nProgressDone;
        m_nReportHigh = std::min(m_nProgressDone + m_nProgressStep, m_nProgressTotal);
        OnProgress(m_nProgressDone, m_nProgressTotal);
    }
}

void CArchive::CountStoredBytes(int nBytes)
{
    if (IsLoading())
        return;
    if (m_nProgressTotal == -1)
        m_nProgressDone += nBytes;
    else
        AdvanceProgress(nBytes);
}

void CArchive::EndProgress()
{
    if (m_bProgress) {
        // Cleared before the call, so a second EndProgress, as from Abort after Close, does not
        // end the display again.
        m_bProgress = FALSE;
        OnEndProgress();
    }
}

// Progress is counted in this class but shown nowhere: these calls do nothing here.
void CArchive::SetProgressMessageId(UINT) {}
void CArchive::SetProgressMessage(LPCTSTR) {}
void CArchive::OnBeginProgress(int, int) {}
void CArchive::OnProgress(int, int) {}
void CArchive::OnEndProgress() {}

// ---- strings ----

void AfxWriteStringLength(CArchive& ar, ULONGLONG nLength, BOOL bUnicode)
{
    // Marks 16-bit text with the bytes FF FE FF, after which the length follows in the usual form.
    if (bUnicode) {
        ar << BYTE(0xFF);
        ar << WORD(0xFFFE);
    }
    // Each size has its highest value reserved as the sign for the next larger one: 254 is stored
    // as FE, 255 as FF FF 00, 300 as FF 2C 01.
    if (nLength < 0xFF) {
        ar << BYTE(nLength);
        return;
    }
    ar << BYTE(0xFF);
    // 0xFFFE is excluded as well, because as a WORD it is the mark for 16-bit text; a length of
    // 65534 is therefore stored as a DWORD.
    if (nLength < 0xFFFE) {
        ar << WORD(nLength);
        return;
    }
    ar << WORD(0xFFFF);
    if (nLength < 0xFFFFFFFFull) {
        ar << DWORD(nLength);
        return;
    }
    ar << DWORD(0xFFFFFFFFu);
    ar << ULONGLONG(nLength);
}

ULONGLONG AfxReadStringLength(CArchive& ar, int& nCharSize)
{
    // The length returned counts characters, so the caller multiplies it by nCharSize to get
    // bytes. One byte per character holds unless the mark turns up.
    nCharSize = 1;
    BYTE b;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    ar >> w;
    if (w == 0xFFFE) {
        nCharSize = 2;
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD dw;
    ar >> dw;
    ULONGLONG n = dw;
    if (dw == 0xFFFFFFFFu)
        ar >> n;
    // Longer text would not fit the int lengths used for CString.
    if (n > 0x7FFFFFFFull)
        AfxThrowArchiveException(CArchiveException::genericException);
    return n;
}

CArchive& operator<<(CArchive& ar, const CString& str)
{
    UINT n = UINT(str.GetLength());
    AfxWriteStringLength(ar, n, FALSE);
    // The length counts the bytes, so no terminating zero is stored.
    ar.Write(str.GetString(), n);
    return ar;
}

CArchive& operator<<(CArchive& ar, LPCTSTR psz)
{
    return ar << CString(psz);
}

CArchive& operator>>(CArchive& ar, CString& str)
{
    int nCharSize = 1;
    ULONGLONG nChars = AfxReadStringLength(ar, nCharSize);
    // At most 0x7FFFFFFF * 2 = 0xFFFFFFFE, which still fits the UINT that ReadExact takes.
    ULONGLONG nBytes = nChars * ULONGLONG(nCharSize);
    // A damaged length must not make us take memory the file cannot fill.
    if (!ar.HasRemainingBytes(nBytes))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The extra byte keeps the vector from being empty, so data() points to real memory for an
    // empty string too.
    std::vector<BYTE> buf(size_t(nBytes) + 1);
    ar.ReadExact(buf.data(), UINT(nBytes));
    if (nCharSize == 2) {
        std::string text = Utf16LeToUtf8(buf.data(), size_t(nChars));
        str = CString(text.c_str(), int(text.size()));
    } else {
        const std::string text = StoredTextToUtf8(reinterpret_cast<const char*>(buf.data()), int(nBytes));
        str = CString(text.c_str(), int(text.size()));
    }
    return ar;
}
