// The pools field values and record objects are made from (FieldValPool.h). Each size (rounded
// up to 8 bytes) has its own list of free places; places are carved from 64 KB blocks as they are needed and go
// back to their list when a value is freed. Blocks are kept for the values to come and never
// handed back: a register keeps at most its resident limit of records unpacked, so the pools
// hold about as much as the most values and records alive at once.
//
// Builds with the address sanitizer take every value from the heap, so that it still sees
// each value's lifetime.
#include "fields/FieldValPool.h"

#include "fields/FieldVal.h"

#include <cstddef>
#include <new>

namespace {
constexpr size_t kGranule = 8;
constexpr size_t kClasses = 64;  // places of 8 to 512 bytes; larger objects come from the heap
constexpr size_t kBlock = 64 * 1024;

struct CFreePlace {
    CFreePlace* pNext;
};

// Trivially destroyed, so that values freed late in the program's exit still find it.
struct CValuePool {
    CFreePlace* free[kClasses];
    char* pBlock;
    size_t nLeft;
};

thread_local CValuePool t_pool;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

size_t ClassOf(size_t size)
{
    return (size - 1) / kGranule;
}
}  // namespace

void* AllocatePooled(size_t size)
{
    if (!kPooled || size == 0 || size > kGranule * kClasses)
        return ::operator new(size);
    CValuePool& pool = t_pool;
    const size_t c = ClassOf(size);
    if (CFreePlace* p = pool.free[c]) {
        pool.free[c] = p->pNext;
        return p;
    }
    const size_t bytes = (c + 1) * kGranule;
    if (pool.nLeft < bytes) {
        // What is left of the old block (less than the largest place) is given up.
        pool.pBlock = static_cast<char*>(::operator new(kBlock));
        pool.nLeft = kBlock;
    }
    void* p = pool.pBlock;
    pool.pBlock += bytes;
    pool.nLeft -= bytes;
    return p;
}

void FreePooled(void* p, size_t size)
{
    if (p == nullptr)
        return;
    if (!kPooled || size == 0 || size > kGranule * kClasses) {
        ::operator delete(p);
        return;
    }
    CValuePool& pool = t_pool;
    const size_t c = ClassOf(size);
    auto* place = static_cast<CFreePlace*>(p);
    place->pNext = pool.free[c];
    pool.free[c] = place;
}

void* CFieldVal::operator new(size_t size)
{
    return AllocatePooled(size);
}

void CFieldVal::operator delete(void* p, size_t size)
{
    FreePooled(p, size);
}
