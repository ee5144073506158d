// The pools field values, record objects and packed clusters are made from (FieldValPool.h).
// Each size class has blocks of its own, 64 KB each, carved from 4 MB regions taken from the
// system: a freed place goes back to its block, found from the place's address, and a block
// whose places are all free again is handed back to the system, so that a batch that unpacked
// a million records leaves no hundreds of megabytes behind once they are packed again. A few
// empty blocks are kept for the values to come, so that records unpacked and released by the
// thousand do not take and give back memory each time.
//
// Builds with the address sanitizer take every value from the heap, so that it still sees
// each value's lifetime.
#include "fields/FieldValPool.h"

#include "platform/base/Assert.h"

#include "fields/FieldVal.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <new>
#include <sys/mman.h>

namespace {
// Places of 8 to 512 bytes in steps of 8; then, for the packed bytes of clusters, sixteen sizes
// to each doubling up to 16 KB, so that a place is at most a sixteenth larger than asked for.
// Larger objects come from the heap.
constexpr size_t kGranule = 8;
constexpr size_t kSmallClasses = 64;
constexpr size_t kSmallLimit = kGranule * kSmallClasses;
constexpr int kStepsPerDoubling = 16;
constexpr int kFirstLargeShift = 9;  // the doubling above 512 bytes
constexpr int kLargeDoublings = 5;   // up to 16 KB
constexpr size_t kClasses = kSmallClasses + kStepsPerDoubling * kLargeDoublings;
constexpr size_t kLargestPlace = size_t(1) << (kFirstLargeShift + kLargeDoublings);
constexpr size_t kBlock = 64 * 1024;
constexpr size_t kBlocksPerRegion = 64;
constexpr size_t kRegion = kBlock * kBlocksPerRegion;
constexpr size_t kSpareBlocks = 32;  // empty blocks kept beyond those in use (2 MB)
static_assert((kBlock & (kBlock - 1)) == 0, "a place's block is found by masking its address");
static_assert(kBlocksPerRegion <= 64, "a region's blocks in use fit one 64-bit word");

struct CFreePlace {
    CFreePlace* pNext;
};

struct CRegionHeader;

// The start of every block: its places follow, all of one size class.
struct CBlockHeader {
    CFreePlace* pFree;  // places freed in this block
    char* pBump;        // the first place never handed out
    char* pEnd;
    CBlockHeader* pPrev;  // in its class's list of blocks with free places, or the spare list
    CBlockHeader* pNext;
    CRegionHeader* pRegion;
    uint32_t nLive;  // places handed out and not freed
    uint16_t nClass;
    uint8_t bListed;  // in its class's list
    uint8_t bCurrent;
};

// A region's first block holds this header after its own block header, before its places.
struct CRegionHeader {
    uint64_t inUse;  // a bit per block handed out (to a class or the spare list)
    CRegionHeader* pPrev;
    CRegionHeader* pNext;
};

constexpr size_t kBlockHeaderSize = (sizeof(CBlockHeader) + 15) & ~size_t(15);
constexpr size_t kRegionHeaderSize = (sizeof(CRegionHeader) + 15) & ~size_t(15);
static_assert(kBlockHeaderSize + kRegionHeaderSize + 3 * kLargestPlace <= kBlock, "a block holds three of each");

// Trivially destroyed, so that values freed late in the program's exit still find it.
struct CValuePool {
    CBlockHeader* current[kClasses];  // the block a class takes new places from
    CBlockHeader* partial[kClasses];  // other blocks of the class with free places
    CBlockHeader* pSpare;             // empty blocks kept with their pages
    size_t nSpare;
    CRegionHeader* pRegions;  // regions with a block not in use
};

thread_local CValuePool t_pool;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

int HighBit(size_t n)
{
    return 63 - __builtin_clzll(n);
}

size_t ClassOf(size_t size)
{
    if (size <= kSmallLimit)
        return (size - 1) / kGranule;
    const int shift = HighBit(size - 1) - 4;  // a sixteenth of the doubling
    const size_t step = ((size - 1) >> shift) - kStepsPerDoubling;
    return kSmallClasses + static_cast<size_t>(shift + 4 - kFirstLargeShift) * kStepsPerDoubling + step;
}

size_t ClassSize(size_t c)
{
    if (c < kSmallClasses)
        return (c + 1) * kGranule;
    const size_t j = c - kSmallClasses;
    const int shift = kFirstLargeShift + static_cast<int>(j / kStepsPerDoubling) - 4;
    return (kStepsPerDoubling + j % kStepsPerDoubling + 1) << shift;
}

CBlockHeader* BlockOf(const void* p)
{
    return reinterpret_cast<CBlockHeader*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kBlock - 1));
}

size_t BlockNo(const CBlockHeader* pBlock)
{
    return (reinterpret_cast<uintptr_t>(pBlock) & (kRegion - 1)) / kBlock;
}

// The places of a block start after its header (and the region's header in a region's first block).
char* FirstPlace(CBlockHeader* pBlock)
{
    char* p = reinterpret_cast<char*>(pBlock) + kBlockHeaderSize;
    if (BlockNo(pBlock) == 0)
        p += kRegionHeaderSize;
    return p;
}

void Unlink(CBlockHeader*& pHead, CBlockHeader* pBlock)
{
    if (pBlock->pPrev)
        pBlock->pPrev->pNext = pBlock->pNext;
    else
        pHead = pBlock->pNext;
    if (pBlock->pNext)
        pBlock->pNext->pPrev = pBlock->pPrev;
    pBlock->pPrev = pBlock->pNext = nullptr;
}

void PushFront(CBlockHeader*& pHead, CBlockHeader* pBlock)
{
    pBlock->pPrev = nullptr;
    pBlock->pNext = pHead;
    if (pHead)
        pHead->pPrev = pBlock;
    pHead = pBlock;
}

void UnlinkRegion(CValuePool& pool, CRegionHeader* pRegion)
{
    if (pRegion->pPrev)
        pRegion->pPrev->pNext = pRegion->pNext;
    else if (pool.pRegions == pRegion)
        pool.pRegions = pRegion->pNext;
    if (pRegion->pNext)
        pRegion->pNext->pPrev = pRegion->pPrev;
    pRegion->pPrev = pRegion->pNext = nullptr;
}

char* RegionStart(CRegionHeader* pRegion)
{
    return reinterpret_cast<char*>(pRegion) - kBlockHeaderSize;
}

// A region of the system's, aligned to its size so that a block's number in it comes from its
// address.
CRegionHeader* NewRegion()
{
    void* p = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (start + kRegion - 1) & ~uintptr_t(kRegion - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    if (aligned + kRegion < start + 2 * kRegion)
        munmap(reinterpret_cast<void*>(aligned + kRegion), start + 2 * kRegion - aligned - kRegion);
    auto* pRegion = reinterpret_cast<CRegionHeader*>(aligned + kBlockHeaderSize);
    pRegion->inUse = 0;
    pRegion->pPrev = pRegion->pNext = nullptr;
    return pRegion;
}

// A block's pages made at once, as it is about to be filled: one call instead of a fault for
// each page, which costs the most on virtual machines. Where the system cannot (before Linux
// 5.14) the pages come by faults as before.
void PopulateBlock(CBlockHeader* pBlock)
{
#ifdef MADV_POPULATE_WRITE
    madvise(pBlock, kBlock, MADV_POPULATE_WRITE);
#else
    (void)pBlock;
#endif
}

// An empty block: a spare one, else one of a region with room, else one of a new region.
CBlockHeader* TakeBlock(CValuePool& pool)
{
    if (CBlockHeader* pBlock = pool.pSpare) {
        Unlink(pool.pSpare, pBlock);
        --pool.nSpare;
        return pBlock;
    }
    CRegionHeader* pRegion = pool.pRegions;
    if (!pRegion) {
        pRegion = NewRegion();
        pool.pRegions = pRegion;
    }
    const size_t b = static_cast<size_t>(__builtin_ctzll(~pRegion->inUse));
    pRegion->inUse |= uint64_t(1) << b;
    if (pRegion->inUse == ~uint64_t(0))
        UnlinkRegion(pool, pRegion);
    auto* pBlock = reinterpret_cast<CBlockHeader*>(RegionStart(pRegion) + b * kBlock);
    PopulateBlock(pBlock);
    pBlock->pRegion = pRegion;
    return pBlock;
}

// A block's pages go back to the system; a region whose blocks are all back is unmapped.
void ReleaseBlock(CValuePool& pool, CBlockHeader* pBlock)
{
    CRegionHeader* pRegion = pBlock->pRegion;
    const size_t b = BlockNo(pBlock);
    // The region's own header lives in its first block: that block keeps its first page.
    char* pPages = reinterpret_cast<char*>(pBlock);
    size_t nPages = kBlock;
    if (b == 0) {
        pPages += 4096;
        nPages -= 4096;
    }
    madvise(pPages, nPages, MADV_DONTNEED);
    const bool bWasFull = pRegion->inUse == ~uint64_t(0);
    pRegion->inUse &= ~(uint64_t(1) << b);
    if (pRegion->inUse == 0) {
        UnlinkRegion(pool, pRegion);
        munmap(RegionStart(pRegion), kRegion);
        return;
    }
    if (bWasFull) {
        pRegion->pPrev = nullptr;
        pRegion->pNext = pool.pRegions;
        if (pool.pRegions)
            pool.pRegions->pPrev = pRegion;
        pool.pRegions = pRegion;
    }
}

// An empty block goes to the spare list, or back to the system when enough are spare.
void RetireBlock(CValuePool& pool, CBlockHeader* pBlock)
{
    if (pool.nSpare < kSpareBlocks) {
        PushFront(pool.pSpare, pBlock);
        ++pool.nSpare;
        return;
    }
    ReleaseBlock(pool, pBlock);
}

CBlockHeader* NewCurrentBlock(CValuePool& pool, size_t c)
{
    CBlockHeader* pBlock = TakeBlock(pool);
    pBlock->pFree = nullptr;
    pBlock->pBump = FirstPlace(pBlock);
    pBlock->pEnd = reinterpret_cast<char*>(pBlock) + kBlock;
    pBlock->pPrev = pBlock->pNext = nullptr;
    pBlock->nLive = 0;
    pBlock->nClass = static_cast<uint16_t>(c);
    pBlock->bListed = 0;
    pBlock->bCurrent = 1;
    return pBlock;
}
}  // namespace

void* AllocatePooled(size_t size)
{
    if (!kPooled || size == 0 || size > kLargestPlace)
        return ::operator new(size);
    CValuePool& pool = t_pool;
    const size_t c = ClassOf(size);
    const size_t bytes = ClassSize(c);
    CBlockHeader* pBlock = pool.current[c];
    if (!pBlock || (!pBlock->pFree && pBlock->pEnd - pBlock->pBump < static_cast<ptrdiff_t>(bytes))) {
        // The full block is left to be found again by its frees; the next with room takes over.
        if (pBlock)
            pBlock->bCurrent = 0;
        pBlock = pool.partial[c];
        if (pBlock) {
            Unlink(pool.partial[c], pBlock);
            pBlock->bListed = 0;
            pBlock->bCurrent = 1;
        } else
            pBlock = NewCurrentBlock(pool, c);
        pool.current[c] = pBlock;
    }
    ++pBlock->nLive;
    if (CFreePlace* p = pBlock->pFree) {
        pBlock->pFree = p->pNext;
        return p;
    }
    void* p = pBlock->pBump;
    pBlock->pBump += bytes;
    return p;
}

void FreePooled(void* p, size_t size)
{
    if (p == nullptr)
        return;
    if (!kPooled || size == 0 || size > kLargestPlace) {
        ::operator delete(p);
        return;
    }
    CValuePool& pool = t_pool;
    CBlockHeader* pBlock = BlockOf(p);
    PV_ASSERT(pBlock->nClass == ClassOf(size) && pBlock->nLive > 0);  // freed with the size it was made with
    auto* place = static_cast<CFreePlace*>(p);
    place->pNext = pBlock->pFree;
    pBlock->pFree = place;
    --pBlock->nLive;
    if (pBlock->bCurrent)
        return;
    const size_t c = pBlock->nClass;
    if (pBlock->nLive == 0) {
        if (pBlock->bListed)
            Unlink(pool.partial[c], pBlock);
        pBlock->bListed = 0;
        RetireBlock(pool, pBlock);
        return;
    }
    if (!pBlock->bListed) {
        PushFront(pool.partial[c], pBlock);
        pBlock->bListed = 1;
    }
}

void ReturnFreedMemory()
{
    if (kPooled) {
        CValuePool& pool = t_pool;
        while (CBlockHeader* pBlock = pool.pSpare) {
            Unlink(pool.pSpare, pBlock);
            --pool.nSpare;
            ReleaseBlock(pool, pBlock);
        }
    }
    malloc_trim(0);
}

void* CFieldVal::operator new(size_t size)
{
    return AllocatePooled(size);
}

void CFieldVal::operator delete(void* p, size_t size)
{
    FreePooled(p, size);
}

CPooledBytes& CPooledBytes::operator=(CPooledBytes&& other) noexcept
{
    if (this != &other) {
        Free();
        m_p = other.m_p;
        m_n = other.m_n;
        m_bBorrowed = other.m_bBorrowed;
        other.m_p = nullptr;
        other.m_n = 0;
        other.m_bBorrowed = false;
    }
    return *this;
}

void CPooledBytes::Assign(const void* p, size_t n)
{
    if (n != m_n || m_bBorrowed) {
        Free();
        if (n > 0)
            m_p = static_cast<uint8_t*>(AllocatePooled(n));
        m_n = n;
    }
    if (n > 0)
        std::memcpy(m_p, p, n);
}

uint8_t* CPooledBytes::Allocate(size_t n)
{
    Free();
    if (n > 0)
        m_p = static_cast<uint8_t*>(AllocatePooled(n));
    m_n = n;
    return m_p;
}

void CPooledBytes::Borrow(const uint8_t* p, size_t n)
{
    Free();
    m_p = const_cast<uint8_t*>(p);
    m_n = n;
    m_bBorrowed = n > 0;
    if (n == 0)
        m_p = nullptr;
}

void CPooledBytes::Free()
{
    if (!m_bBorrowed)
        FreePooled(m_p, m_n);
    m_bBorrowed = false;
    m_p = nullptr;
    m_n = 0;
}

bool CPooledBytes::operator==(const CPooledBytes& other) const
{
    return m_n == other.m_n && (m_n == 0 || std::memcmp(m_p, other.m_p, m_n) == 0);
}
