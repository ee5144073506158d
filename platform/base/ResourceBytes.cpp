/*
 * One process-wide table maps a kind and an id to a pointer and a size; registering fills it and
 * finding reads it, and the bytes themselves are not copied.
 */
#include "platform/base/ResourceBytes.h"

#include <map>
#include <utility>

namespace {

struct Bytes {
    const BYTE* data;
    size_t size;
};

// Built on the first call, so registrations made during static initialisation find it ready.
std::map<std::pair<WORD, UINT>, Bytes>& Registry()
{
    static std::map<std::pair<WORD, UINT>, Bytes> registry;
    return registry;
}

}  // namespace

BOOL AfxRegisterResourceBytes(WORD nKind, UINT nID, const void* pData, size_t nSize)
{
    if (!pData || nSize == 0)
        return FALSE;
    Registry()[{nKind, nID}] = Bytes{static_cast<const BYTE*>(pData), nSize};
    return TRUE;
}

const BYTE* AfxFindResourceBytes(WORD nKind, UINT nID, size_t* pSize)
{
    auto it = Registry().find({nKind, nID});
    if (pSize)
        *pSize = it == Registry().end() ? 0 : it->second.size;
    return it == Registry().end() ? nullptr : it->second.data;
}
