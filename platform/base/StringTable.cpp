/*
 * Keeps one program-wide map from id to table entry, which registration fills and the lookups
 * read. It points into the registered arrays instead of copying them. Loading into a CString also
 * passes a text holding '~' through the installed expander; the buffer form and the plain find
 * give the stored text unexpanded.
 */
#include "platform/base/StringTable.h"

#include <cstring>
#include <unordered_map>

namespace {

// Built on first call, so tables can be registered even during static initialisation.
std::unordered_map<UINT, const AFX_STRING_RESOURCE*>& Table()
{
    static std::unordered_map<UINT, const AFX_STRING_RESOURCE*> table;
    return table;
}

AfxResourceTextExpander& Expander()
{
    static AfxResourceTextExpander expander = nullptr;
    return expander;
}

}  // namespace

void AfxRegisterStringTable(const AFX_STRING_RESOURCE* pEntries, size_t nCount)
{
    if (!pEntries)
        return;
    auto& table = Table();
    table.reserve(table.size() + nCount);
    for (size_t i = 0; i < nCount; ++i)
        table[pEntries[i].nID] = &pEntries[i];
}

void AfxResetStringTables()
{
    Table().clear();
}

LPCTSTR AfxFindStringResource(UINT nID)
{
    auto& table = Table();
    auto it = table.find(nID);
    return it == table.end() ? nullptr : it->second->pszText;
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    auto& table = Table();
    auto it = table.find(nID);
    if (it == table.end()) {
        rString.Empty();
        return FALSE;
    }
    // The explicit length keeps text after an embedded NUL.
    rString = CString(it->second->pszText, static_cast<int>(it->second->nLength));
    if (Expander() && rString.Find('~') >= 0)
        rString = Expander()(rString);
    return TRUE;
}

AfxResourceTextExpander AfxSetResourceTextExpander(AfxResourceTextExpander pfnExpand)
{
    const AfxResourceTextExpander before = Expander();
    Expander() = pfnExpand;
    return before;
}

CString AfxExpandResourceText(LPCTSTR pszText)
{
    const CString text = pszText ? pszText : "";
    return Expander() && text.Find('~') >= 0 ? Expander()(text) : text;
}

int AfxLoadString(UINT nID, LPTSTR pszBuf, UINT nMaxBuf)
{
    if (!pszBuf || nMaxBuf == 0)
        return 0;
    // Terminated before the lookup, so an unknown id leaves an empty string.
    pszBuf[0] = '\0';
    auto& table = Table();
    auto it = table.find(nID);
    if (it == table.end())
        return 0;
    // With nMaxBuf 4, "Zoë" (4 bytes) is cut to "Zo" and 2 is returned.
    return Utf8CopyCut(pszBuf, nMaxBuf, it->second->pszText, it->second->nLength);
}

BOOL CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}
