#pragma once
// Sorting helpers.
#include "platform/base/Array.h"
#include "platform/base/Types.h"

// Compares the items at positions i and j of the object: negative, 0 or positive.
typedef int (*QSortCompareFn)(void* object, int i, int j, LPARAM user);
// Exchanges the items at positions i and j.
typedef void (*QSortExchangeFn)(void* object, int i, int j);

// Sorts positions 0 to count-1 of any object in place through the two callbacks: an
// iterative quicksort (middle element as pivot, the larger range kept on a stack of at most
// 63 ranges, so that the stack never overflows) with ranges of 8 or fewer items finished by
// selection sort.
void QuickSortIndexed(void* object, int count, QSortCompareFn compare, QSortExchangeFn exchange, LPARAM user);

void SortUIntArray(CUIntArray& values);
// Position of the value in an ascending array, or -1.
int FindInSortedUIntArray(const CUIntArray& values, UINT value);
