// The serialisation archive: buffered, typed, little-endian reading and writing of a file,
// with a running 16-bit checksum kept in nested blocks and progress counting.
#pragma once

#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CFile;
class CFileImage;
class CObject;
class CString;
struct CRuntimeClass;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };
    enum { nMaxCrcDepth = 20, nMinBufSize = 128, nDefaultBufSize = 4096, nReadAheadSize = 65536 };

    // A buffer smaller than 128 bytes is replaced by a private one of 128 bytes. lpBuf, when
    // given, is the caller's memory and must outlive the archive. A loading archive with a
    // buffer of its own reads its file up to 64 KB at a time, but hands the bytes on as if it
    // read them nBufSize at a time: progress counts and the largest value stay as they were.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = nDefaultBufSize, void* lpBuf = nullptr);
    virtual ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Typed values. Integers are stored least significant byte first and folded into the
    // checksum most significant byte first.
    CArchive& operator<<(BYTE b);
    CArchive& operator<<(char ch) { return *this << BYTE(ch); }
    CArchive& operator<<(bool b) { return *this << BYTE(b ? 1 : 0); }
    CArchive& operator<<(WORD w);
    CArchive& operator<<(SHORT n) { return *this << WORD(n); }
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(LONG l) { return *this << DWORD(l); }
    CArchive& operator<<(ULONGLONG n);
    CArchive& operator<<(LONGLONG n) { return *this << ULONGLONG(n); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(BYTE& b);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(SHORT& n);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(ULONGLONG& n);
    CArchive& operator>>(LONGLONG& n);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    void WriteWord(WORD w) { *this << w; }
    void WriteDWord(DWORD dw) { *this << dw; }
    WORD ReadWord()
    {
        WORD w;
        *this >> w;
        return w;
    }
    DWORD ReadDWord()
    {
        DWORD dw;
        *this >> dw;
        return dw;
    }
    BYTE ReadByte()
    {
        BYTE b;
        *this >> b;
        return b;
    }

    // Raw blocks, folded into the checksum in memory order. Read returns the bytes read,
    // fewer at the end of the file; ReadExact raises the end-of-file error instead.
    UINT Read(void* lpBuf, UINT nMax);
    void ReadExact(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nCount);

    // Loading: takes what the file has left into memory at once (a copy in the program's own
    // memory, CFileImage), its progress counted as it is read, and hands out every later byte
    // from there; FALSE, with nothing changed, when the file cannot tell its length or holds 2 GB or
    // more. GetFileImage gives the image then (null before and when reading from the file), so
    // that a reader can go on pointing into it; ReadInPlace hands out the next nCount bytes
    // where they lie in it (folded into the checksum as Read folds them), null when there is no
    // image.
    BOOL ReadRestIntoImage();
    const std::shared_ptr<CFileImage>& GetFileImage() const { return m_pImage; }
    const BYTE* ReadInPlace(UINT nCount);
    // The image is read from the file as its bytes are asked for, and all of what is left when
    // the archive is closed. A reader that looks at the image's bytes where they lie reads
    // them in first: FillImageTo, every byte up to nEnd (as many as the file has), and
    // FillImageWhole, every byte, those passed over (PassOverInImage) read again from the file
    // as well (the read error when one cannot be read as it was).
    void FillImageTo(size_t nEnd);
    void FillImageWhole();
    // The bytes the image is read in at a time (128 KB; 0 sets that again): a test sets a few,
    // so that a small file is read as a large one is. Returns the one before.
    static size_t SetImageReadStep(size_t nBytes);
    // Loading from the image: the next nCount bytes folded into the checksum and shown to
    // see(p, n), n a multiple of nUnit, without being kept in the image where it does not hold
    // them yet (their pages are never made), for a reader that keeps them only when they are
    // wanted and then reads them again (CFileImage::ReadBack) and checks them: passed says
    // where they lie in the image and what the checksum was before and after them. FALSE, with
    // nothing read, where the image holds them already, where they cannot be read again (no
    // image, or one without its file), or outside a checksum block; the end-of-file error where
    // the file does not hold them.
    struct CPassedBytes {
        size_t nAt = 0;
        WORD wCrcBefore = 0, wCrcAfter = 0;
    };
    BOOL PassOverInImage(UINT nCount, UINT nUnit, const std::function<void(const BYTE*, size_t)>& see,
                         CPassedBytes& passed);
    // Loading from the image: the place of the next byte in it, and a move back or on to
    // another place in it, for a reader that steps over a part it cannot read. Only between
    // checksum blocks (a move inside one would leave its checksum wrong); FALSE, with nothing
    // changed, without an image, inside a block or for a place past the image's end.
    size_t GetImagePosition() const;
    BOOL SeekInImage(size_t nPosition);

    // Counts: WORD n below 0xFFFF, else WORD 0xFFFF and DWORD n.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    // Class references of the class library's object serialisation (the database file does
    // not use them): WORD schema, WORD name length (below 64), the name.
    void WriteClass(const CRuntimeClass* pClass);
    // The registered class named in the archive. A class that is not registered, or not
    // derived from pBaseClass when that is given, is a bad-class error; a schema other than
    // the class's is a bad-schema error unless pSchema receives it.
    CRuntimeClass* ReadClass(const CRuntimeClass* pBaseClass = nullptr, UINT* pSchema = nullptr);
    // An object as its class reference followed by what its Serialize writes.
    void WriteObject(const CObject* pObject);
    CObject* ReadObject(const CRuntimeClass* pBaseClass = nullptr);

    // Bytes that a loading archive can still deliver (buffered plus what the file has left).
    // Loaders check every stored count and length against it before taking memory.
    ULONGLONG GetRemainingBytes() const;
    // Whether it can still deliver that many bytes. Answered without asking the file when the
    // buffer holds them, or when what the file had left at the last asking, less what has been
    // read since, covers them; only a "no" asks the file again (it may have grown).
    BOOL HasRemainingBytes(ULONGLONG nBytes) const;

    // Nested checksum blocks (at most 20 open at once).
    void BeginCrcBlock();
    WORD EndCrcBlock();
    void UpdateCrc(const void* lpBuf, UINT nCount);
    void UpdateCrcByte(BYTE b);
    void UpdateCrcWord(WORD w);
    void UpdateCrcDword(DWORD dw);
    int GetCrcDepth() const { return m_nCrcDepth; }
    WORD GetCrc() const { return m_wCrc; }

    // Progress: bytes read or written against an expected total.
    void BeginProgress(CObject* pObject);
    void AdvanceProgress(int nBytes);
    void CountStoredBytes(int nBytes);
    void EndProgress();
    int GetProgressTotal() const { return m_nProgressTotal; }
    int GetProgressDone() const { return m_nProgressDone; }

    // Set by a document that reads or writes one of its newer formats; the configuration
    // lists choose their layout by it.
    void SetFormatFlag(BOOL bSet) { m_bFormatFlag = bSet; }
    BOOL GetFormatFlag() const { return m_bFormatFlag; }

    void Flush();
    void Close();  // flush, then detach the file
    void Abort();  // detach without flushing

    // Hooks for an archive that shows its progress; the plain archive does nothing.
    virtual void SetProgressMessageId(UINT nId);
    virtual void SetProgressMessage(LPCTSTR lpszMessage);
    virtual void OnBeginProgress(int nDone, int nTotal);
    virtual void OnProgress(int nDone, int nTotal);
    virtual void OnEndProgress();

    // The checksum table entry for a byte index (exposed for the stored forms' tests).
    static WORD CrcTableEntry(BYTE i);

protected:
    // For PV_ASSERT only: the buffer pointers lie in order inside the buffer and nBytes more
    // fit between the current and the end pointer. Told by distances alone: the buffer of an
    // empty file's image is no memory at all (null), which no size may be added to.
    bool HasBufferRoom(UINT nBytes) const
    {
        return m_lpBufStart <= m_lpBufCur && m_lpBufCur <= m_lpBufMax &&
               size_t(m_lpBufMax - m_lpBufStart) <= m_nBufSize && UINT(m_lpBufMax - m_lpBufCur) >= nBytes;
    }
    // The room left in the buffer after its end pointer.
    UINT GetBufferRoomAtEnd() const { return m_nBufSize - UINT(m_lpBufMax - m_lpBufStart); }
    void FillBuffer(UINT nBytesNeeded);
    void CheckLoading();
    void CheckStoring();
    void FoldByte(BYTE b);
    // Copies bytes the caller reads, folding them into the checksum in the same pass.
    void CopyAndFold(BYTE* pDest, const BYTE* pSource, UINT nCount);
    // Reads from the file, keeping the count of what the file has left.
    UINT ReadFile(void* lpBuf, UINT nCount);
    // ReadFile until nCount bytes have come or the file ends; the count read.
    size_t ReadFileWhole(BYTE* p, size_t nCount);
    // The image's offset of the next byte handed out.
    size_t ImageOffset() const { return size_t(m_lpBufCur - m_lpBufStart); }
    // Loading: the buffer starts at the first unread byte (moved to the front of the read-ahead
    // buffer when it would not fit there whole).
    void StartBufferAtUnread();
    // Loading: nCount more bytes at m_lpBufMax, as a read of that many from the file would give
    // them (fewer at its end), taken from what was read ahead and counted as progress.
    UINT ReadIntoBuffer(UINT nCount);

    CFile* m_pFile = nullptr;
    UINT m_nMode = 0;
    UINT m_nBufSize = 0;
    std::unique_ptr<BYTE[]> m_ownBuf;
    BYTE* m_lpBufStart = nullptr;
    BYTE* m_lpBufCur = nullptr;
    BYTE* m_lpBufMax = nullptr;
    // When loading, the buffer lies in a larger read-ahead buffer; [m_lpBufMax, m_lpAheadMax)
    // holds the file's next bytes, read but not handed on yet. Otherwise both are the same.
    BYTE* m_lpAheadStart = nullptr;
    BYTE* m_lpAheadMax = nullptr;
    UINT m_nAheadSize = 0;

    int m_nProgressTotal = 0;
    int m_nProgressDone = 0;
    int m_nProgressStep = 1;
    int m_nReportLow = 0;
    int m_nReportHigh = 0;
    BOOL m_bProgress = FALSE;

    int m_nCrcDepth = 0;
    WORD m_savedCrc[nMaxCrcDepth] = {};
    WORD m_wCrc = 0;

    BOOL m_bFormatFlag = FALSE;

    // What the file had left at the last GetRemainingBytes, less what has been read since.
    mutable ULONGLONG m_nFileLeft = 0;
    mutable bool m_bFileLeftKnown = false;
    // Loading from the file's bytes in memory (ReadRestIntoImage): the buffer is the image,
    // read from the file as far as m_nImageRead (the file's position is there), up to
    // m_nImageEnd (less than the image's size when the file turned out shorter); the parts
    // passed over lie in m_imageHoles (place, length), not read into it.
    std::shared_ptr<CFileImage> m_pImage;
    size_t m_nImageRead = 0;
    size_t m_nImageEnd = 0;
    std::vector<std::pair<size_t, size_t>> m_imageHoles;
    std::unique_ptr<BYTE[]> m_passBuf;
    // The image's file held for the parts passed over, until the archive lets its file go.
    bool m_bHoldsImageFile = false;
    void LetImageFileGo();
};

// Strings: a length prefix, then the bytes. 8-bit text is always written; text marked as
// 16-bit characters is read and converted.
void AfxWriteStringLength(CArchive& ar, ULONGLONG nLength, BOOL bUnicode);
// Returns the length in characters; nCharSize becomes 1 or 2.
ULONGLONG AfxReadStringLength(CArchive& ar, int& nCharSize);

CArchive& operator<<(CArchive& ar, const CString& str);
// A literal text is written as a string (not as the bool its pointer would convert to).
CArchive& operator<<(CArchive& ar, LPCTSTR psz);
CArchive& operator>>(CArchive& ar, CString& str);
