#include "foundation/Sort.h"

#include <algorithm>

namespace {

void SelectionSort(void* object, int lo, int hi, QSortCompareFn compare, QSortExchangeFn exchange, LPARAM user)
{
    for (int i = lo; i < hi; ++i) {
        int least = i;
        for (int j = i + 1; j <= hi; ++j)
            if (compare(object, j, least, user) < 0)
                least = j;
        if (least != i)
            exchange(object, i, least);
    }
}

}  // namespace

void QuickSortIndexed(void* object, int count, QSortCompareFn compare, QSortExchangeFn exchange, LPARAM user)
{
    if (count < 2)
        return;
    struct CRange {
        int lo, hi;
    } stack[63];
    int depth = 0;
    int lo = 0, hi = count - 1;
    for (;;) {
        if (hi - lo + 1 <= 8) {
            SelectionSort(object, lo, hi, compare, exchange, user);
            if (depth == 0)
                return;
            --depth;
            lo = stack[depth].lo;
            hi = stack[depth].hi;
            continue;
        }
        // The middle item is the pivot; it waits at lo while the range is partitioned.
        exchange(object, lo, lo + (hi - lo) / 2);
        int i = lo + 1, j = hi;
        for (;;) {
            while (i <= j && compare(object, i, lo, user) < 0)
                ++i;
            while (i <= j && compare(object, j, lo, user) > 0)
                --j;
            if (i >= j)
                break;
            exchange(object, i, j);
            ++i;
            --j;
        }
        exchange(object, lo, j);
        // Items lo..j-1 are not above the pivot, j+1..hi not below it.
        int leftLo = lo, leftHi = j - 1, rightLo = j + 1, rightHi = hi;
        if (leftHi - leftLo > rightHi - rightLo) {
            std::swap(leftLo, rightLo);
            std::swap(leftHi, rightHi);
        }
        // Keep the larger range for later and go on with the smaller one; each kept range is
        // at least twice the size of the next, so 63 places are plenty.
        if (rightHi > rightLo)
            stack[depth++] = {rightLo, rightHi};
        lo = leftLo;
        hi = leftHi;
        if (hi <= lo) {
            if (depth == 0)
                return;
            --depth;
            lo = stack[depth].lo;
            hi = stack[depth].hi;
        }
    }
}

void SortUIntArray(CUIntArray& values)
{
    UINT* data = values.GetData();
    std::sort(data, data + values.GetSize());
}

int FindInSortedUIntArray(const CUIntArray& values, UINT value)
{
    int lo = 0, hi = (int)values.GetSize() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (values[mid] == value)
            return mid;
        if (values[mid] < value)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}
