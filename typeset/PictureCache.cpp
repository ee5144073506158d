/*
 * Shares loaded pictures between references through a static map from path to weak pointer, so a
 * picture lives only as long as some reference holds it.
 */
#include "typeset/PictureCache.h"

#include "foundation/StringUtil.h"

#include <map>
#include <string>

namespace {
// Weak entries: the cache never keeps a picture alive on its own.
std::map<std::string, std::weak_ptr<const CImage>>& Cache()
{
    static std::map<std::string, std::weak_ptr<const CImage>> cache;
    return cache;
}
}  // namespace

BOOL CPictureCacheRef::Load(LPCTSTR path)
{
    m_pImage.reset();
    if (!path || !*path)
        return FALSE;
    auto& cache = Cache();
    // The key is the path as given, not the located one.
    const std::string key(path);
    auto it = cache.find(key);
    if (it != cache.end()) {
        // An entry may outlive its picture; lock then yields null and the file is read again,
        // replacing the entry.
        if (auto p = it->second.lock()) {
            m_pImage = std::move(p);
            return TRUE;
        }
    }
    auto image = std::make_shared<CImage>();
    if (!image->LoadFromFile(LocateStoredPath(path)))
        return FALSE;
    m_pImage = image;
    cache[key] = m_pImage;
    return TRUE;
}

void PurgePictureCache()
{
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.expired() ? cache.erase(it) : std::next(it);
}
