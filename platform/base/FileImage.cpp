#include "platform/base/FileImage.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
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

// ---- A file mapped under a read lease ----
//
// Copying a file into fresh memory costs the system more than reading it: every page is made
// anew before the file fills it. A private mapping of the file itself costs a fraction of that,
// but it goes on showing the file's bytes in every page not written to: were another program to
// write to the file or shorten it while the image is in use, the readers would find bytes other
// than the ones checked when the file was opened, or die of SIGBUS on a page past its new end.
// A read lease (F_SETLEASE) guards against that: before anyone opens the file for writing or
// truncates it, the system holds that opener back and signals the lease holder. The handler
// (OnLeaseBreak) then makes every page the image still keeps the process's own memory, holding
// the same bytes, and lets the lease go; the opener goes on, and the image no longer follows the
// file. Pages already given back are left as they are: nothing reads them again.
//
// The handler finds the image by the descriptor the signal names, in a table of fixed size whose
// slots pass through these states by atomic steps (the handler makes only system calls and
// atomic steps). The set-up readies its slot before taking the lease and publishes the mapping
// after making it, so a break that comes at any point is answered: one that comes before the
// mapping is published leaves the slot answered, and the set-up gives the mapping up.
//
// Where any of it cannot be done (not an ordinary file, the lease refused because someone has
// the file open for writing or it is another user's or its file system has no leases, /proc
// missing, a system without MADV_POPULATE_WRITE, the table full, the mapping failing) MapFile
// gives null and the caller reads the bytes into a copy.

namespace {

enum : int {
    kSlotFree,
    kSlotSettingUp,  // claimed, the descriptor not written yet
    kSlotLeased,     // the descriptor known, its lease taken or about to be; no mapping yet
    kSlotMapped,     // the mapping published
    kSlotAnswering,  // the handler at work on it
    kSlotAnswered,   // the lease let go; the pages kept are private (if they were published)
    kSlotClosing,    // being taken out by the image's destructor
};

struct LeaseSlot {
    std::atomic<int> state{kSlotFree};
    std::atomic<int> fd{-1};
    BYTE* base = nullptr;
    const uint32_t* holders = nullptr;
    size_t nPages = 0;
    ULONGLONG fileBase = 0;  // where base lies in the file
    ULONGLONG fileSize = 0;
};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr size_t kLeaseSlots = 64;
LeaseSlot g_leaseSlots[kLeaseSlots];
constexpr size_t kPageBytes = 4096;
constexpr uint32_t kPageGone = UINT32_MAX;

// Calls fn(first, count) for each run of pages still kept.
template <typename Fn> void ForKeptRuns(const LeaseSlot& slot, Fn fn)
{
    size_t page = 0;
    while (page < slot.nPages) {
        if (__atomic_load_n(&slot.holders[page], __ATOMIC_RELAXED) == kPageGone) {
            ++page;
            continue;
        }
        size_t end = page + 1;
        while (end < slot.nPages && __atomic_load_n(&slot.holders[end], __ATOMIC_RELAXED) != kPageGone)
            ++end;
        fn(page, end - page);
        page = end;
    }
}

// Reads the file's bytes of the pages still kept into fresh memory (nothing has changed them,
// the lease is still held) and moves that memory to where the mapping was, in one step that
// other threads cannot see halfway. A file cut short takes even the private copies of its pages
// out of a mapping of it, so the pages must stop being the file's mapping altogether.
bool ReplaceWithOwnMemory(const LeaseSlot& slot)
{
    const size_t nBytes = slot.nPages * kPageBytes;
    void* p = mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    BYTE* const pOwn = static_cast<BYTE*>(p);
    bool bRead = true;
    ForKeptRuns(slot, [&](size_t first, size_t count) {
        const ULONGLONG from = slot.fileBase + first * kPageBytes;
        // The last page goes past the end of the file; the rest of it stays zero, as mapped.
        size_t nWant = count * kPageBytes;
        if (from + nWant > slot.fileSize)
            nWant = from < slot.fileSize ? size_t(slot.fileSize - from) : 0;
        size_t nGot = 0;
        while (bRead && nGot < nWant) {
            const ssize_t n = pread(slot.fd.load(std::memory_order_relaxed), pOwn + first * kPageBytes + nGot,
                                    nWant - nGot, off_t(from + nGot));
            if (n > 0)
                nGot += size_t(n);
            else if (n < 0 && errno == EINTR)
                continue;
            else
                bRead = false;
        }
    });
    if (!bRead || mremap(p, nBytes, nBytes, MREMAP_MAYMOVE | MREMAP_FIXED, slot.base) == MAP_FAILED) {
        munmap(p, nBytes);
        return false;
    }
    return true;
}

// Makes the pages still kept the process's own before the file changes.
void MakePagesPrivate(const LeaseSlot& slot)
{
    if (ReplaceWithOwnMemory(slot))
        return;
#ifdef MADV_POPULATE_WRITE
    // Short of memory for that: each page kept becomes a private copy where it is, which no
    // longer follows what is written to the file (only a file cut short still reaches it).
    ForKeptRuns(slot, [&](size_t first, size_t count) {
        madvise(slot.base + first * kPageBytes, count * kPageBytes, MADV_POPULATE_WRITE);
    });
#endif
}

void OnLeaseBreak(int, siginfo_t* pInfo, void*)
{
    const int savedErrno = errno;
    const int fd = pInfo->si_fd;
    for (LeaseSlot& slot : g_leaseSlots) {
        int state = slot.state.load(std::memory_order_acquire);
        if ((state != kSlotLeased && state != kSlotMapped) || slot.fd.load(std::memory_order_relaxed) != fd)
            continue;
        if (!slot.state.compare_exchange_strong(state, kSlotAnswering, std::memory_order_acquire))
            continue;  // taken out meanwhile: its descriptor, and the lease with it, are closing
        if (state == kSlotMapped)
            MakePagesPrivate(slot);
        fcntl(fd, F_SETLEASE, F_UNLCK);
        slot.state.store(kSlotAnswered, std::memory_order_release);
        break;
    }
    errno = savedErrno;
}

// The signal a lease break comes by, with its handler installed, or 0 where files are not to be
// mapped here. Found out once.
int LeaseSignal()
{
    static const int nSignal = [] {
#ifdef MADV_POPULATE_WRITE
        if (sysconf(_SC_PAGESIZE) != long(kPageBytes))
            return 0;  // the pages given back are of this size
        // Before Linux 5.14 there is no MADV_POPULATE_WRITE, which the handler falls back on when
        // it is short of memory: tried on a private mapping of the program's own file.
        const int fdSelf = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (fdSelf < 0)
            return 0;
        void* p = mmap(nullptr, kPageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fdSelf, 0);
        close(fdSelf);
        if (p == MAP_FAILED)
            return 0;
        const bool bPopulates = madvise(p, kPageBytes, MADV_POPULATE_WRITE) == 0;
        munmap(p, kPageBytes);
        if (!bPopulates)
            return 0;
        // A real-time signal, so that the handler learns the descriptor; one nobody else handles.
        const int nSig = SIGRTMIN + 4;
        if (nSig > SIGRTMAX)
            return 0;
        struct sigaction now = {};
        if (sigaction(nSig, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL)
            return 0;
        struct sigaction sa = {};
        sa.sa_sigaction = OnLeaseBreak;
        sa.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&sa.sa_mask);
        if (sigaction(nSig, &sa, nullptr) != 0)
            return 0;
        return nSig;
#else
        return 0;
#endif
    }();
    return nSignal;
}

// Takes a slot out of the table, waiting for a handler at work on it.
void TakeOutSlot(int nSlot)
{
    LeaseSlot& slot = g_leaseSlots[nSlot];
    for (;;) {
        int state = slot.state.load(std::memory_order_acquire);
        if (state == kSlotAnswering) {
            sched_yield();
            continue;
        }
        if (slot.state.compare_exchange_weak(state, kSlotClosing, std::memory_order_acquire))
            break;
    }
    slot.fd.store(-1, std::memory_order_relaxed);
    slot.state.store(kSlotFree, std::memory_order_release);
}

}  // namespace

std::unique_ptr<CFileImage> CFileImage::MapFile(int fdFile, ULONGLONG nOffset, size_t nBytes)
{
    static_assert(kPage == kPageBytes && kGone == kPageGone);
    if (nBytes == 0 || fdFile < 0)
        return nullptr;
    const int nSignal = LeaseSignal();
    if (nSignal == 0)
        return nullptr;
    struct stat was = {};
    if (fstat(fdFile, &was) != 0 || !S_ISREG(was.st_mode) || ULONGLONG(was.st_size) != nOffset + nBytes)
        return nullptr;
    // A descriptor of its own (a new open of the file, not a copy of the caller's descriptor,
    // whose locks go when the caller closes it); not waiting for a lease someone else holds.
    char path[48];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fdFile);
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat now = {};
    if (fstat(fd, &now) != 0 || now.st_dev != was.st_dev || now.st_ino != was.st_ino) {
        close(fd);
        return nullptr;
    }
    int nSlot = -1;
    for (size_t i = 0; i < kLeaseSlots && nSlot < 0; ++i) {
        int state = kSlotFree;
        if (g_leaseSlots[i].state.compare_exchange_strong(state, kSlotSettingUp, std::memory_order_acquire))
            nSlot = int(i);
    }
    if (nSlot < 0) {
        close(fd);
        return nullptr;
    }
    LeaseSlot& slot = g_leaseSlots[nSlot];
    slot.fd.store(fd, std::memory_order_relaxed);
    slot.state.store(kSlotLeased, std::memory_order_release);
    std::unique_ptr<CFileImage> pImage(new CFileImage);
    pImage->m_fdLease = fd;
    pImage->m_nSlot = nSlot;
    // The length asked again under the lease: from here on it changes only after a break.
    if (fcntl(fd, F_SETSIG, nSignal) != 0 || fcntl(fd, F_SETLEASE, F_RDLCK) != 0 || fstat(fd, &now) != 0 ||
        ULONGLONG(now.st_size) != nOffset + nBytes)
        return nullptr;
    const size_t nLead = size_t(nOffset % kPage);
    const size_t nPages = (nLead + nBytes + kPage - 1) / kPage;
    void* p = mmap(nullptr, nPages * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, off_t(nOffset - nLead));
    if (p == MAP_FAILED)
        return nullptr;
    pImage->m_pData = static_cast<BYTE*>(p) + nLead;
    pImage->m_nMapped = nPages * kPage;
#ifdef MADV_POPULATE_READ
    // Every page read now: a page the disk cannot give fails here, and the copy reports it as
    // the read's error, where a mapped page would end the program with SIGBUS when first read.
    if (madvise(p, nPages * kPage, MADV_POPULATE_READ) != 0)
        return nullptr;
#endif
    pImage->m_nSize = nBytes;
    pImage->m_nLead = nLead;
    pImage->m_holders.assign(nPages, 0);
    pImage->m_nKeptPages = nPages;
    slot.base = static_cast<BYTE*>(p);
    slot.holders = pImage->m_holders.data();
    slot.nPages = nPages;
    slot.fileBase = nOffset - nLead;
    slot.fileSize = nOffset + nBytes;
    int state = kSlotLeased;
    if (!slot.state.compare_exchange_strong(state, kSlotMapped, std::memory_order_release))
        return nullptr;  // the lease was broken before the mapping was published
    return pImage;
}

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
    // given back alone (the large page around it is split).
    const bool bLarge = nMapped >= 2 * kLargePage;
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
    madvise(p, m_nMapped, MADV_POPULATE_WRITE);
#endif
    m_holders.assign(nPages, 0);
    m_nKeptPages = nPages;
}

CFileImage::~CFileImage()
{
    // A file mapping leaves the table first, so that no handler works on it once it is gone.
    if (m_nSlot >= 0)
        TakeOutSlot(m_nSlot);
    if (m_pData) {
        // The sanitizer forgets the pages given back: the address may serve another mapping.
        PV_UNPOISON(GetBase(), m_nMapped);
        munmap(GetBase(), m_nMapped);
    }
    if (m_fdLease >= 0)
        close(m_fdLease);  // which ends the lease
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
    BYTE* p = GetBase() + nFirst * kPage;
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
