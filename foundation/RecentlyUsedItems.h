// A short most-recent-first list of texts (usually file paths) with a limit, kept in the
// settings store, in an archive or as one packed text. Menus show it through the menu layer.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/ProfileExchange.h"

class CArchive;

class CRecentlyUsedItems : public CObject, public CRegPersistObject {
public:
    enum { nDefaultLimit = 9 };

    CRecentlyUsedItems() = default;
    CRecentlyUsedItems(const CRecentlyUsedItems& other) : CObject(), CRegPersistObject() { *this = other; }
    CRecentlyUsedItems& operator=(const CRecentlyUsedItems& other)
    {
        m_nMode = other.m_nMode;
        m_nLimit = other.m_nLimit;
        m_items.Copy(other.m_items);
        return *this;
    }

    // Puts the text at the front (normalised as a path when the mode is not 0), dropping an
    // equal item and the last one when the list is full. An empty text is ignored.
    void Add(LPCTSTR pszText);
    void RemoveAt(int nIndex);
    void RemoveAll() { m_items.RemoveAll(); }
    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    const CString& GetAt(int i) const { return m_items[i]; }

    // "Mode", "Max" (1 to 9), "Count" (0 to the limit) and "Item0".."Item8".
    BOOL ExchangeRegistry(BOOL bSave, CRegKeyHolder& key) override;
    // Byte version 1, DWORD mode, DWORD limit, then the items as a string array.
    void Serialize(CArchive& ar) override;
    // The packed list "a", the mode letter, the limit and the packed items.
    CString SaveToString() const;
    // FALSE for a text that is not such a list (mode or limit may already have changed).
    BOOL LoadFromString(LPCTSTR pszText);

    int m_nMode = 0;
    CStringArray m_items;
    int m_nLimit = nDefaultLimit;
};
