// The live objects behind one kind of handle, so that a stale or foreign handle is refused
// instead of followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

// The set owns nothing and keeps the addresses disguised: an object that was never freed is
// still reported by a leak checker instead of looking referenced from here. Keep one in a
// static that is never destroyed (static auto* set = new CHandleSet<T>), so that objects held
// by other statics are still recognised when those are destroyed at exit.
template <class T> class CHandleSet {
public:
    void insert(const T* p) { m_keys.insert(Key(p)); }
    void erase(const T* p) { m_keys.erase(Key(p)); }
    std::size_t count(const T* p) const { return p ? m_keys.count(Key(p)) : 0; }

private:
    static std::uintptr_t Key(const T* p) { return ~reinterpret_cast<std::uintptr_t>(p); }
    std::unordered_set<std::uintptr_t> m_keys;
};
