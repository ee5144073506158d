// Pools of equal-sized places for the many small objects of the record storage (field values,
// record objects): making and freeing one costs no call to the heap. Made and freed on the
// program's one thread; an object is freed with the size it was made with.
#pragma once

#include <cstddef>

void* AllocatePooled(size_t size);
void FreePooled(void* p, size_t size);
// Hands the memory that freed objects left behind back to the system (the pools' spare blocks
// and the heap's free pages), after work that released very many records at once.
void ReturnFreedMemory();
