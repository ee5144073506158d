// The bytes of a whole file in memory, for readers that go on pointing into them (a database's
// packed records) instead of copying them out: a copy read into the process's own memory as the
// reader asks for it. Each reader holds the bytes it points into; the pages that no reader holds
// any more go back to the system, so that the image takes no more memory than what still lies
// in it. A part that a reader wants only later (an index's entries) may be left in the file
// and read again from there (KeepFile, ReadBack), checked by the reader when it comes.
//
// Never the file's own pages mapped: whatever is checked when the file is read must stay as it
// was for as long as the program points into it, and a mapping of a file that others can write
// follows what they write (or ends the program with SIGBUS once they cut the file short). A read
// lease holds other writers back only until the system's lease-break time runs out, and a
// program that is stopped or held in a debugger cannot answer it in time; the file systems the
// program is used on cannot all clone a file either. A copy cannot change under the program.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CFileImage {
public:
    // Room for nBytes, not read yet and its pages not made yet (the caller makes them with
    // Populate as it fills them); throws CMemoryException.
    explicit CFileImage(size_t nBytes);
    ~CFileImage();
    CFileImage(const CFileImage&) = delete;
    CFileImage& operator=(const CFileImage&) = delete;

    BYTE* GetData() { return m_pData; }
    const BYTE* GetData() const { return m_pData; }
    size_t GetSize() const { return m_nSize; }
    // Whether p .. p + n lies in the image.
    bool Contains(const void* p, size_t n) const
    {
        const auto at = reinterpret_cast<uintptr_t>(p), start = reinterpret_cast<uintptr_t>(m_pData);
        return at >= start && n <= m_nSize && at - start <= m_nSize - n;
    }
    // A reader points into these bytes from now on, and stops doing so (Release with the same
    // bytes). Pages that nobody holds after ReleaseUnheld have gone back to the system: what
    // they held is not to be read again.
    void Hold(const void* p, size_t n);
    void Release(const void* p, size_t n);
    // Hands every page that nobody holds back to the system (those given back before stay so).
    void ReleaseUnheld();
    // The bytes of the pages still kept.
    size_t GetKeptBytes() const { return m_nKeptPages * kPage; }

    // Makes the pages of nBytes from nFrom on, which are about to be filled (a few pages at
    // a time rather than a fault for each); a page left unmade takes no memory at all.
    void Populate(size_t nFrom, size_t nBytes);
    // The size of the large pages Populate still makes, which lie on the image's boundaries of
    // that size (0 when it makes small ones), so that a reader can fill one at a time.
    size_t GetLargePageStep() const { return m_bLargeAtHand ? kLargePage : 0; }
    // What making the image's pages and reading the file into them has cost so far (wall
    // time, bytes): what an open pays for holding a copy rather than the file's own pages,
    // told apart from the rest of the open by those who measure it.
    struct CFillCost {
        double seconds = 0;
        size_t bytes = 0;
    };
    const CFillCost& GetFillCost() const { return m_fillCost; }
    void AddFillCost(double seconds, size_t nBytes)
    {
        m_fillCost.seconds += seconds;
        m_fillCost.bytes += nBytes;
    }

    // Parts of the file a reader passes over without keeping them in the image, read again
    // from the file itself when they are wanted. KeepFile holds the open file (a descriptor of
    // its own, which holds no lock) whose offset nFileStart is byte 0 of the image; FALSE when
    // it cannot. ReadBack reads nBytes of the image's place nAt from the file into p; FALSE
    // when it cannot be read, or when the file may have changed since KeepFile (its length or
    // its times of change differ): the reader checks what it reads by its checksum as well.
    // The file stays open while a reader may still read from it: each such reader holds it
    // (HoldFile, ReleaseFile), and the file is let go once none does (one that KeepFile kept
    // and nobody came to hold, at the first ReleaseFile).
    BOOL KeepFile(int fd, ULONGLONG nFileStart);
    BOOL CanReadBack() const { return m_fd >= 0; }
    BOOL ReadBack(size_t nAt, void* p, size_t nBytes) const;
    void HoldFile() { ++m_nFileHolders; }
    void ReleaseFile();

private:
    static constexpr size_t kPage = 4096;
    static constexpr size_t kLargePage = size_t(2) << 20;  // the processor's large page (x86-64, AArch64)
    // Pages of a released run given back at once, once this many are waiting.
    static constexpr size_t kReleaseBatch = 256;
    void GiveBack(size_t nFirst, size_t nCount);
    void FlushWaiting();
    size_t PageOf(const void* p) const { return static_cast<size_t>(static_cast<const BYTE*>(p) - m_pData) / kPage; }

    BYTE* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nMapped = 0;
    // Per page: how many holders point into it; kGone once it went back to the system.
    std::vector<uint32_t> m_holders;
    static constexpr uint32_t kGone = UINT32_MAX;
    std::vector<size_t> m_waiting;  // pages that lost their last holder, not given back yet
    size_t m_nKeptPages = 0;
    // Large pages asked for and still taken (Populate).
    bool m_bLargeAtHand = false;
    CFillCost m_fillCost;
    // KeepFile: the file, where the image starts in it, and what it was like then.
    int m_fd = -1;
    ULONGLONG m_nFileStart = 0;
    int m_nFileHolders = 0;
    struct CFileStamp {
        long long size = 0, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const CFileStamp&) const = default;
    };
    CFileStamp m_stamp;
    static BOOL StampOf(int fd, CFileStamp& stamp);
};
