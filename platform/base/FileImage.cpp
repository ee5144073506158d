#include "platform/base/FileImage.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PV_POISON(p, n) ((void)(p), (void)(n))
#define PV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
// The large pages the system could make at once from memory that is free in pieces of that size
// or more (/proc/buddyinfo lists, for each zone of memory, the free pieces of 1, 2, 4 ... pages);
// 0 when it cannot be told.
size_t FreeLargePages(size_t nSmallPage, size_t nLargePage)
{
    FILE* pFile = std::fopen("/proc/buddyinfo", "re");
    if (!pFile)
        return 0;
    size_t nFree = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pFile)) {
        // "Node 0, zone   Normal  37993 6369 ...": the counts follow the zone's name.
        const char* p = std::strstr(line, "zone");
        if (!p)
            continue;
        p += 4;
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
        size_t nPiece = nSmallPage;
        for (char* end = nullptr;; nPiece *= 2, p = end) {
            const unsigned long long count = std::strtoull(p, &end, 10);
            if (end == p)
                break;
            if (nPiece >= nLargePage)
                nFree += static_cast<size_t>(count) * (nPiece / nLargePage);
        }
    }
    std::fclose(pFile);
    return nFree;
}
}  // namespace

CFileImage::CFileImage(size_t nBytes) : m_nSize(nBytes)
{
    if (nBytes == 0)
        return;
    const size_t nPages = (nBytes + kPage - 1) / kPage;
    // Pages of their own, so that each can be given back alone.
    const size_t nMapped = nPages * kPage;
    // A large image lies on the boundaries of the system's large pages and asks for them: a
    // large page is made and filled in one step where small ones come one by one, which is most
    // of the work of reading a file of many megabytes into memory. A page given back is still
    // given back alone (the large page around it is split). Only while the system holds free
    // memory in pieces that large, though: where it lies in smaller ones (a busy machine), the
    // system would first move other pages to make each large one, which has cost a hundred
    // times what small pages cost (0.6 s against 7 ms for 18 MB); twice as many as the image
    // takes leaves room for what other programs take meanwhile.
    const bool bLarge =
        nMapped >= 2 * kLargePage && FreeLargePages(kPage, kLargePage) >= 2 * (nMapped / kLargePage + 1);
    const size_t nAsked = bLarge ? nMapped + kLargePage - kPage : nMapped;
    void* p = mmap(nullptr, nAsked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        AfxThrowMemoryException();
    if (bLarge) {
        // The room before the first boundary and after the image goes back at once.
        BYTE* const pAsked = static_cast<BYTE*>(p);
        BYTE* const pStart = reinterpret_cast<BYTE*>((reinterpret_cast<uintptr_t>(pAsked) + kLargePage - 1) &
                                                     ~uintptr_t(kLargePage - 1));
        if (pStart > pAsked)
            munmap(pAsked, size_t(pStart - pAsked));
        if (pStart + nMapped < pAsked + nAsked)
            munmap(pStart + nMapped, size_t(pAsked + nAsked - (pStart + nMapped)));
        p = pStart;
#ifdef MADV_HUGEPAGE
        madvise(p, nMapped, MADV_HUGEPAGE);
#endif
    }
    m_pData = static_cast<BYTE*>(p);
    m_nMapped = nMapped;
    m_bLargeAtHand = bLarge;
    m_holders.assign(nPages, 0);
    m_nKeptPages = nPages;
}

void CFileImage::Populate(size_t nFrom, size_t nBytes)
{
    PV_ASSERT(nFrom <= m_nSize && nBytes <= m_nSize - nFrom);
    if (nBytes == 0)
        return;
    const size_t first = nFrom / kPage * kPage, end = std::min(m_nMapped, (nFrom + nBytes + kPage - 1) / kPage * kPage);
#ifdef MADV_POPULATE_WRITE
    // Made at once, as the file is about to fill them: one call instead of a fault for each
    // page, which costs the most on virtual machines (before Linux 5.14 they come by faults).
    if (!m_bLargeAtHand) {
        madvise(m_pData + first, end - first, MADV_POPULATE_WRITE);
        return;
    }
    // A large page that the system has at hand is made in a tenth of the time of the small ones
    // it holds (0.15 ms against 1.3 ms for 2 MB on a virtual machine). One that it has handed
    // back to the machine's host, as virtual machines do with memory left free for a few
    // seconds, must first be fetched back from the host, which costs twice what the small pages
    // cost (3 ms); small pages come from what the system keeps in smaller pieces, which it does
    // not hand back. Free large pages are handed out most recently freed first, so once one
    // comes slowly the rest would too: the rest of the image is made of small pages.
    constexpr auto kSlowLargePage = std::chrono::microseconds(1000);
    const auto start = std::chrono::steady_clock::now();
    madvise(m_pData + first, end - first, MADV_POPULATE_WRITE);
    if (std::chrono::steady_clock::now() - start > kSlowLargePage) {
        m_bLargeAtHand = false;
#ifdef MADV_NOHUGEPAGE
        const size_t boundary = (end + kLargePage - 1) / kLargePage * kLargePage;
        if (boundary < m_nMapped)
            madvise(m_pData + boundary, m_nMapped - boundary, MADV_NOHUGEPAGE);
#endif
    }
#else
    (void)first;
    (void)end;
#endif
}

BOOL CFileImage::StampOf(int fd, CFileStamp& stamp)
{
    struct stat st = {};
    if (fstat(fd, &st) != 0)
        return FALSE;
    stamp.size = static_cast<long long>(st.st_size);
    stamp.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
    stamp.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
    stamp.ctimeSec = static_cast<long long>(st.st_ctim.tv_sec);
    stamp.ctimeNsec = static_cast<long long>(st.st_ctim.tv_nsec);
    return TRUE;
}

BOOL CFileImage::KeepFile(int fd, ULONGLONG nFileStart)
{
    if (m_fd >= 0 || fd < 0)
        return FALSE;
    // Opened again through the process's own list of descriptors: the same file, even when
    // another has taken its name since, but an opening of its own, so that it holds none of
    // the locks of the one it comes from (a lock held by the image would keep out the program's
    // own saving).
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const int own = open(path, O_RDONLY | O_CLOEXEC);
    if (own < 0)
        return FALSE;
    struct stat a = {};
    struct stat b = {};
    if (fstat(fd, &a) != 0 || fstat(own, &b) != 0 || a.st_dev != b.st_dev || a.st_ino != b.st_ino ||
        !StampOf(own, m_stamp)) {
        close(own);
        return FALSE;
    }
    m_fd = own;
    m_nFileStart = nFileStart;
    return TRUE;
}

void CFileImage::ReleaseFile()
{
    PV_ASSERT(m_nFileHolders > 0);  // released as often as held
    if (--m_nFileHolders > 0 || m_fd < 0)
        return;
    close(m_fd);
    m_fd = -1;
}

BOOL CFileImage::ReadBack(size_t nAt, void* p, size_t nBytes) const
{
    if (m_fd < 0 || nAt > m_nSize || nBytes > m_nSize - nAt)
        return FALSE;
    auto* pOut = static_cast<BYTE*>(p);
    for (size_t done = 0; done < nBytes;) {
        const ssize_t n = pread(m_fd, pOut + done, nBytes - done, off_t(m_nFileStart + nAt + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FALSE;
        done += size_t(n);
    }
    // Whatever wrote into the file or cut it short since it was kept changed its times.
    CFileStamp now;
    return StampOf(m_fd, now) && now == m_stamp;
}

CFileImage::~CFileImage()
{
    if (m_fd >= 0)
        close(m_fd);
    if (m_pData) {
        // The sanitizer forgets the pages given back: the address may serve another mapping.
        PV_UNPOISON(m_pData, m_nMapped);
        munmap(m_pData, m_nMapped);
    }
}

void CFileImage::Hold(const void* p, size_t n)
{
    PV_ASSERT(Contains(p, n));
    if (n == 0)
        return;
    for (size_t page = PageOf(p), last = PageOf(static_cast<const BYTE*>(p) + n - 1); page <= last; ++page) {
        PV_ASSERT(m_holders[page] != kGone);  // a page given back is never read again
        ++m_holders[page];
    }
}

void CFileImage::Release(const void* p, size_t n)
{
    PV_ASSERT(Contains(p, n));
    if (n == 0)
        return;
    for (size_t page = PageOf(p), last = PageOf(static_cast<const BYTE*>(p) + n - 1); page <= last; ++page) {
        PV_ASSERT(m_holders[page] != kGone && m_holders[page] > 0);  // released as often as held
        if (--m_holders[page] == 0)
            m_waiting.push_back(page);
    }
    if (m_waiting.size() >= kReleaseBatch)
        FlushWaiting();
}

void CFileImage::GiveBack(size_t nFirst, size_t nCount)
{
    BYTE* p = m_pData + nFirst * kPage;
    madvise(p, nCount * kPage, MADV_DONTNEED);
    PV_POISON(p, nCount * kPage);
    for (size_t i = 0; i < nCount; ++i)
        m_holders[nFirst + i] = kGone;
    m_nKeptPages -= nCount;
}

void CFileImage::FlushWaiting()
{
    // Runs of pages next to each other go back in one call.
    std::sort(m_waiting.begin(), m_waiting.end());
    size_t i = 0;
    while (i < m_waiting.size()) {
        const size_t first = m_waiting[i];
        size_t count = 0;
        while (i < m_waiting.size() && m_waiting[i] == first + count) {
            // A page held again since it lost its last holder stays.
            if (m_holders[m_waiting[i]] != 0)
                break;
            ++count;
            ++i;
        }
        if (count > 0)
            GiveBack(first, count);
        else
            ++i;
    }
    m_waiting.clear();
}

void CFileImage::ReleaseUnheld()
{
    m_waiting.clear();
    size_t page = 0;
    const size_t nPages = m_holders.size();
    while (page < nPages) {
        if (m_holders[page] != 0) {
            ++page;
            continue;
        }
        size_t end = page;
        while (end < nPages && m_holders[end] == 0)
            ++end;
        GiveBack(page, end - page);
        page = end;
    }
}
