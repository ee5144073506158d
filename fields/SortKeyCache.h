// The sort-key caches of the value kinds. A register holds a kind's cache behind an untyped
// pointer while it sorts; these keep the making, the position checks and the freeing of every
// kind's cache alike. Only the kinds' own sources and their shared declarations
// (FieldCriteriaKinds.h) include this.
#pragma once

#include "platform/base/Assert.h"

#include <cstddef>
#include <memory>

// A new cache of the kind for nCount positions (none for a negative count), put into pCache.
// The cache type has an int member count.
template <class Cache> Cache* NewSortKeyCache(void*& pCache, int nCount)
{
    auto* c = new Cache;
    c->count = nCount < 0 ? 0 : nCount;
    pCache = c;
    return c;
}

// The cache when there is one and the position lies inside it, else null.
template <class Cache> Cache* SortKeyCacheFor(void* pCache, int nPos)
{
    auto* c = static_cast<Cache*>(pCache);
    return c != nullptr && nPos >= 0 && nPos < c->count ? c : nullptr;
}

template <class Cache> void DeleteSortKeyCache(void*& pCache)
{
    delete static_cast<Cache*>(pCache);
    pCache = nullptr;
}

// One key per position for the kinds whose key is a plain copy of the value. The keys are made
// on the first one stored; a position never filled holds the key type's zero.
template <class Key> struct CPlainSortKeys {
    int count = 0;
    std::unique_ptr<Key[]> keys;

    void Put(int nPos, const Key& key)
    {
        PV_ASSERT(nPos >= 0 && nPos < count);  // callers find the cache through SortKeyCacheFor
        if (!keys)
            keys = std::make_unique<Key[]>(static_cast<size_t>(count));
        keys[nPos] = key;
    }

    // cmp's ascending answer for the keys at the two positions; 0 when either lies outside.
    template <class Compare> int CompareAt(int nPosA, int nPosB, Compare cmp) const
    {
        if (!keys || nPosA < 0 || nPosB < 0 || nPosA >= count || nPosB >= count)
            return 0;
        return cmp(keys[nPosA], keys[nPosB]);
    }
};
