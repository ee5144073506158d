#pragma once
// Allocation that raises the memory exception instead of returning null.
#include <cstddef>

// Size 0 gives nullptr; failure raises CMemoryException. Free with free().
void* XMalloc(size_t size);
// Size 0 frees the block and gives nullptr; on failure the old block stays valid.
void* XRealloc(void* block, size_t size);
// count * size zero-filled bytes; 0 gives nullptr; an overflowing product fails.
void* XCalloc(size_t count, size_t size);
