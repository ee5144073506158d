// A lookup table file turns a breed or coat colour text of an import into the text the breed
// database knows (a full breed), or a title text into a known title. The file is plain text,
// one "key,value" pair a line; a line that starts with ';' is a comment, except ";SEPx", which
// makes x the separator of the lines after it. The tables an import loads are kept by file
// name for the import's life (FindLookupTable), so that a file is read once per import.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <utility>
#include <vector>

class CLookupTable {
public:
    // The largest table file read; a larger one is taken as unreadable (an empty table).
    static constexpr unsigned long long nMaxFileSize = 16ull << 20;

    // Reads the file; FALSE (and an empty table) when it cannot be read.
    BOOL Load(LPCTSTR pszPath, char separator = ',');
    // The same from text in memory (a file's bytes; not UTF-8 is read as Windows-1252).
    void LoadFromText(const char* pData, size_t nSize, char separator = ',');
    // The value of the key (compared ignoring case); null when the table has none.
    const CString* Lookup(const CString& key) const;
    int GetCount() const { return static_cast<int>(m_pairs.size()); }

private:
    std::vector<std::pair<CString, CString>> m_pairs;  // sorted by key, ignoring case
};

// The table loaded from the file, loaded on its first use; a file that cannot be read gives
// an empty table (its conversions find nothing). The name is compared exactly.
const CLookupTable& FindLookupTable(const CString& path);
// Forgets the loaded tables: each import starts by reading its files afresh.
void ClearLookupTables();
