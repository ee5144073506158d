#include "platform/base/FileImage.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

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
#ifdef MADV_POPULATE_WRITE
    // Made at once, as the file is about to fill them: one call instead of a fault for each
    // page, which costs the most on virtual machines (before Linux 5.14 they come by faults).
    if (bLarge)
        PopulateLargeWhileAtHand();
    else
        madvise(p, m_nMapped, MADV_POPULATE_WRITE);
#endif
    m_holders.assign(nPages, 0);
    m_nKeptPages = nPages;
}

void CFileImage::PopulateLargeWhileAtHand()
{
#if defined(MADV_POPULATE_WRITE) && defined(MADV_NOHUGEPAGE)
    // A large page that the system has at hand is made in a tenth of the time of the small ones
    // it holds (0.15 ms against 1.3 ms for 2 MB on a virtual machine). One that it has handed
    // back to the machine's host, as virtual machines do with memory left free for a few
    // seconds, must first be fetched back from the host, which costs twice what the small pages
    // cost (3 ms); small pages come from what the system keeps in smaller pieces, which it does
    // not hand back. Free large pages are handed out most recently freed first, so once one
    // comes slowly the rest would too: the rest of the image is made of small pages.
    constexpr auto kSlowLargePage = std::chrono::microseconds(1000);
    for (size_t done = 0; done < m_nMapped; done += kLargePage) {
        const size_t n = std::min(kLargePage, m_nMapped - done);
        const auto start = std::chrono::steady_clock::now();
        madvise(m_pData + done, n, MADV_POPULATE_WRITE);
        if (std::chrono::steady_clock::now() - start > kSlowLargePage && done + n < m_nMapped) {
            madvise(m_pData + done + n, m_nMapped - done - n, MADV_NOHUGEPAGE);
            madvise(m_pData + done + n, m_nMapped - done - n, MADV_POPULATE_WRITE);
            return;
        }
    }
#elif defined(MADV_POPULATE_WRITE)
    madvise(m_pData, m_nMapped, MADV_POPULATE_WRITE);
#endif
}

CFileImage::~CFileImage()
{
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
