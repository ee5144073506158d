// An index of a register: a named selection of its records (match data) in the order of a
// sort (compare data), with the display columns of its lists and the vector of its entry
// numbers in index order; for record kinds that keep them, running balances per position.
#pragma once

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"
#include "foundation/ItemVector.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CReg;
class CRegMap;

// What a record kind or an index dialog defines an index by.
struct CRegIndexDef
{
    CString m_strName;          // key name, such as "d-uniq"
    CString m_strTitle;         // display name, with ~terms~
    CString m_strDescription;
    int m_nSortKind = 0;        // 1 immediate, 0 deferred
    int m_nIndexId = -1;        // definition number
    BYTE m_options = 0;
    const CEntCompareData* m_pCompareData = nullptr;
    const CEntMatchData* m_pMatchData = nullptr;
    const CRegIndexColItemArray* m_pColumns = nullptr;   // none: one column per sort key
};

class CRegIndex : public CObject
{
public:
    explicit CRegIndex(CReg* pReg = nullptr) { Init(pReg); }
    CRegIndex(CReg* pReg, const CRegIndexDef& def);
    ~CRegIndex() override = default;
    CRegIndex(const CRegIndex&) = delete;
    CRegIndex& operator=(const CRegIndex&) = delete;

    // Sets every member to its default for the register, with the running balances its
    // record kind keeps.
    void Init(CReg* pReg);
    // The same with the kind's running-balance value and item size given. The value is kept
    // when it is 0 or below (0: the index keeps balances of nBalanceItemSize bytes per
    // position); above 0 it counts as 0 with no balances.
    void Init(CReg* pReg, int nBalanceValue, int nBalanceItemSize);
    // Empties the entries, the tagged entries and their balances; the columns go back to the
    // saved copy and the picture numbers to -1.
    void ResetEntries();
    void SetColumns(const CRegIndexColItemArray& columns) { m_columns.Copy(columns); }

    // Fills the index from the records of a source index of the same register that meet
    // this index's search (the source's range narrowed by halving when the search's one
    // condition is on the source's first sort key), then sorts them. Without a source the
    // register builds the index with its other pending indexes; FALSE then.
    BOOL Fill(const CRegIndex* pSource, void* pContext = nullptr);
    // The positions of this index that can hold records meeting the search: all of them, or
    // fewer when its one condition is on this index's first sort key. nFirst > nLast when
    // none can.
    void GetMatchRange(const CEntMatchData& search, int& nFirst, int& nLast, void* pContext = nullptr) const;
    // The entries of the index, in index order, whose bits are set in the tagged map.
    void BuildTaggedEntries(const CRegMap& tagged);
    // Makes sure the running balances of all entries (or of the tagged entries, once they
    // are built) are computed up to the position.
    void ComputeBalancesUpTo(BOOL bTagged, int nPos);
    const BYTE* GetBalance(BOOL bTagged, int nPos) const;

    int GetCount() const { return m_entries.GetCount(); }
    int GetEntryAt(int nPos) const { return m_entries.GetAt(nPos); }
    const CString& GetName() const { return m_strName; }
    const CString& GetTitle() const { return m_strTitle; }
    BOOL IsSubset() const { return m_strName.CompareNoCase("subset") == 0; }

    // Byte 0x8D, byte version 4, the entries, then in a checksum block the sort kind,
    // criteria, texts, columns, pictures, tag-cache flag, running balances, flag word and
    // definition number. Versions 0 to 4 are read; a failed load resets the entries.
    void Serialize(CArchive& ar) override;

    int m_nIndexId = -1;                 // definition number; -1 none
    CString m_strName;
    CReg* m_pReg = nullptr;
    CEntCompareData m_compareData;
    CEntMatchData m_matchData;
    int m_nSortKind = 0;                 // 1 immediate, 0 deferred
    CSignedDWordVector m_entries;
    CString m_strTitle;
    CString m_strDescription;
    CRegIndexColItemArray m_columns;
    CRegIndexColItemArray m_defaultColumns;
    int m_nFlag = 1;                     // listed for the user: a titled, named index other than "subset"
    int m_nPicture1 = -1;
    int m_nPicture2 = -1;
    BOOL m_bTagCachesEnabled = FALSE;
    BOOL m_bTaggedBuilt = FALSE;
    CSignedDWordVector m_taggedEntries;
    int m_nFirstTagged = -1;
    int m_nLastTagged = -1;
    int m_nTaggedCount = 0;
    int m_nTaggedFlags[3] = {0, 0, 0};
    int m_nBalanceKind = -1;             // 0: keeps running balances
    int m_nBalanceItemSize = 0;          // the record kind's size of one balance item
    CItemVector m_balances;
    int m_nValidBalances = 0;
    CItemVector m_taggedBalances;
    int m_nValidTaggedBalances = 0;
    BYTE m_options = 0;
    int m_nValue = -1;
};
