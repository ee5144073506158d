/*
 * Reads separated key and value lines into a vector sorted by key without regard to case, which a
 * binary search then answers. Loaded tables stay in one static registry, found by the exact path
 * text. A changed file is read again after ClearLookupTables, which also ends the life of the
 * references FindLookupTable gave out.
 */
#include "exchange/import/LookupTable.h"

#include "platform/base/Exceptions.h"

#include "exchange/ImportInput.h"
#include "exchange/import/ImportQuestions.h"

#include <algorithm>
#include <memory>

namespace {
bool KeyLess(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) < 0;
}
}  // namespace

BOOL CLookupTable::Load(LPCTSTR pszPath, char separator)
{
    m_pairs.clear();
    CImportInput input;
    try {
        input.LoadFile(pszPath, nMaxFileSize);
    } catch (CException& e) {
        e.Delete();
        return FALSE;
    }
    const size_t n = input.GetSize();
    LoadFromText(reinterpret_cast<const char*>(input.Take(n)), n, separator);
    return TRUE;
}

void CLookupTable::LoadFromText(const char* pData, size_t nSize, char separator)
{
    m_pairs.clear();
    // A UTF-8 byte order mark is skipped, otherwise it would become part of the first key.
    if (nSize >= 3 && static_cast<unsigned char>(pData[0]) == 0xEF && static_cast<unsigned char>(pData[1]) == 0xBB &&
        static_cast<unsigned char>(pData[2]) == 0xBF)
        pData += 3, nSize -= 3;
    const std::string text = StoredTextToUtf8(pData, static_cast<int>(std::min<size_t>(nSize, 0x7fffffff)));
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        CString line(text.substr(pos, end - pos).c_str());
        pos = end + 1;
        line.Trim();
        if (line.IsEmpty())
            continue;
        if (line[0] == ';') {
            if (line.GetLength() == 5 && line.Left(4) == ";SEP")
                separator = line[4];
            continue;
        }
        // The split is at the first separator, so "lab,Labrador, yellow" gives the value
        // "Labrador, yellow"; a line without one is dropped.
        const int at = line.Find(separator);
        if (at < 0)
            continue;
        CString key = line.Left(at), value = line.Mid(at + 1);
        key.Trim();
        value.Trim();
        m_pairs.emplace_back(key, value);
    }
    // The first line of a key wins, as a reader of the file expects.
    std::stable_sort(m_pairs.begin(), m_pairs.end(),
                     [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
    // std::unique keeps the first of equal neighbours, and the stable sort left those in file
    // order: of "Lab,A" and "LAB,B", A stays.
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end(),
                              [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) == 0; }),
                  m_pairs.end());
}

const CString* CLookupTable::Lookup(const CString& key) const
{
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                               [](const auto& pair, const CString& k) { return KeyLess(pair.first, k); });
    if (it == m_pairs.end() || it->first.CompareNoCase(key) != 0)
        return nullptr;
    return &it->second;
}

namespace {
std::vector<std::pair<CString, std::unique_ptr<CLookupTable>>>& Registry()
{
    // Held by pointer, so a table keeps its address when the vector grows and earlier references
    // stay good.
    static std::vector<std::pair<CString, std::unique_ptr<CLookupTable>>> tables;
    return tables;
}
}  // namespace

const CLookupTable& FindLookupTable(const CString& path)
{
    for (const auto& entry : Registry())
        if (entry.first == path)
            return *entry.second;
    auto table = std::make_unique<CLookupTable>();
    // The result is not looked at: a file that failed stays registered as an empty table and is
    // not tried again until the registry is cleared.
    table->Load(path);
    Registry().emplace_back(path, std::move(table));
    return *Registry().back().second;
}

void ClearLookupTables()
{
    Registry().clear();
}

BOOL CImportLookups::LookupTable(const CString& file, const CString& text, CString& out)
{
    if (file.IsEmpty())
        return FALSE;
    const CString* pValue = FindLookupTable(file).Lookup(text);
    if (!pValue)
        return FALSE;
    // Written on a hit alone; a key with an empty value is a hit too.
    out = *pValue;
    return TRUE;
}
