/*
 * Wraps the C allocators so that a failed request throws, and null comes back only for a request
 * of zero bytes.
 */
#include "foundation/Memory.h"

#include "platform/base/Exceptions.h"

#include <cstdlib>

void* XMalloc(size_t size)
{
    if (size == 0)
        return nullptr;
    void* p = malloc(size);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

void* XRealloc(void* block, size_t size)
{
    if (size == 0) {
        free(block);
        return nullptr;
    }
    void* p = realloc(block, size);
    if (!p)
        AfxThrowMemoryException();
    return p;
}

void* XCalloc(size_t count, size_t size)
{
    if (count == 0 || size == 0)
        return nullptr;
    // Dividing tests the product without overflowing; size cannot be zero here, because of the
    // check above.
    if (count > (size_t)-1 / size)
        AfxThrowMemoryException();
    void* p = calloc(count, size);
    if (!p)
        AfxThrowMemoryException();
    return p;
}
