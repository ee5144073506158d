// An index of a register: a named selection of its records (match data) in the order of a
// sort (compare data), with the display columns of its lists and the vector of its entry
// numbers in index order; for record kinds that keep them, running balances per position.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/ItemVector.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"
#include "database/RegIndexEntries.h"

#include <memory>

class CIndexKeyTable;
class CReg;
class CRegMap;
class CTempFile;

// An immediate index follows every stored record at once; a deferred one is brought up to date
// when the change batch ends.
enum ERegIndexSortKind : int {
    sortkind_deferred = 0,
    sortkind_immediate = 1,
};

// What a record kind or an index dialog defines an index by.
struct CRegIndexDef {
    CString m_strName;   // key name, such as "d-uniq"
    CString m_strTitle;  // display name, with ~terms~
    CString m_strDescription;
    int m_nSortKind = sortkind_deferred;  // ERegIndexSortKind
    int m_nIndexId = -1;                  // definition number
    BYTE m_options = 0;
    const CEntCompareData* m_pCompareData = nullptr;
    const CEntMatchData* m_pMatchData = nullptr;
    const CRegIndexColItemArray* m_pColumns = nullptr;  // none: one column per sort key
};

class CRegIndex : public CObject {
public:
    explicit CRegIndex(CReg* pReg = nullptr);
    CRegIndex(CReg* pReg, const CRegIndexDef& def);
    ~CRegIndex() override;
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
    // fewer when conditions that must all hold (or the one condition) are on this index's
    // first sort key. nFirst > nLast when none can.
    void GetMatchRange(const CEntMatchData& search, int& nFirst, int& nLast, void* pContext = nullptr) const;
    // The entries of the index, in index order, whose bits are set in the tagged map.
    void BuildTaggedEntries(const CRegMap& tagged);
    // Makes sure the running balances of all entries (or of the tagged entries, once they
    // are built) are computed up to the position; the number of rows computed now. Rows above
    // the first row that changed since are reused.
    int ComputeBalancesUpTo(BOOL bTagged, int nPos);
    // The balance type the index shows (0 gross, 1 net, 2 VAT for the accounts); ignored for a
    // kind without balances. A new type drops the computed rows.
    void SetBalanceType(int nType);
    int GetBalanceType() const { return m_nBalanceKind; }
    const BYTE* GetBalance(BOOL bTagged, int nPos) const;

    int GetCount() const { return m_entries.GetCount(); }
    int GetEntryAt(int nPos) const { return m_entries.GetAt(nPos); }
    const CString& GetName() const { return m_strName; }
    const CString& GetTitle() const { return m_strTitle; }
    BOOL IsSubset() const { return m_strName.CompareNoCase("subset") == 0; }
    // The record the user last selected in this index, kept in the database's settings;
    // ENTRY_NONE when none is kept (or the index has no register, document or settings).
    int GetRememberedEnt() const;
    void SetRememberedEnt(int nEntry);

    // Byte 0x8D, byte version 4, the entries, then in a checksum block the sort kind,
    // criteria, texts, columns, pictures, tag-cache flag, running balances, flag word and
    // definition number. Versions 0 to 4 are read; a failed load resets the entries.
    void Serialize(CArchive& ar) override;
    // Loading in two parts, for a reader that steps over damage: the stored index's head,
    // giving its version, then its entries; then what follows them, the definition in its
    // checksum block. ReadDefinition is FALSE when that checksum fails (every part read). A
    // failed part throws; ResetDefinition then leaves nothing half read behind.
    BYTE ReadHeadAndEntries(CArchive& ar);
    BOOL ReadDefinition(CArchive& ar, BYTE nVersion);
    void ResetDefinition();

    // ---- Columns and pictures (registers/RegColumns.cpp) -------------------------------------
    // The picture pair shown for lists of this index: its own, else the register's; FALSE
    // when neither has one.
    BOOL GetPicture(int& nFirst, int& nSecond) const;
    // Installs the columns implied by the sort order and search; the old columns are kept
    // among them unless the reset flag is set.
    void UpdateColumns();
    CRegIndexColItemArray m_fixedColumns;     // always offered for this index
    CRegIndexColItemArray m_excludedColumns;  // left out unless the columns are kept
    BOOL m_bResetColumns = FALSE;

    // ---- Single records, tagged records, rebuilding and checks (RegIndexEdit.cpp) ----------
    // Files the record in its place when it satisfies the search: by its keys (read in the
    // view of the mode), among records with equal keys by entry number, so that a new record
    // goes after them; its position, or -1.
    int InsertEnt(int nEntry, int nMode = 0);
    // Takes the record out, found by the keys it was filed by; FALSE when the index does not
    // hold it.
    BOOL RemoveEnt(int nEntry, int nMode = 0);
    // Puts the record where its keys now place it, out when it no longer meets the search:
    // nothing moves when it stands where its keys were and they have not changed.
    void PlaceEnt(int nEntry, int nMode = 0);
    // TRUE when a change to the record leaves it where it stands: the index holds it by keys at
    // hand, it still meets the search and its keys (read in the view of the mode) are the ones it
    // was filed by, and no running balance or tag cache follows its place. Reads no other record.
    BOOL KeepsPlaceOf(int nEntry, int nMode = 0);
    // Where the record stands, or -1 (also for entries the register does not hold).
    int FindEnt(int nEntry, int nMode = 0) const;
    // The entries that placing and finding records have looked at since the program started
    // (for tests: a record is found by its keys, among a few entries).
    static unsigned long long GetEntriesLookedAt();
    // The first position from nStart on whose record satisfies the search and is not
    // nSkipEntry; -1 when none. Flags 2 ask before a search of more than 2000 records.
    int FindMatch(const CEntMatchData& search, int nStart, int nSkipEntry, int nFlags = 0, void* pContext = nullptr);
    // Whether the entry is tag matched in the register.
    BOOL IsTagged(int nEntry) const;
    void BuildTaggedVector();
    int FindFirstTagged();
    int FindLastTagged();
    int CountTagged();
    int FindNextTagged(int nPos);
    int FindPrevTagged(int nPos);
    // Drops the tagged vector and the cached first, last and count.
    void ClearTagged();
    // Brings the tagged vector and caches in step after the entry's tags changed.
    void UpdateTaggedEnt(int nEntry);
    // Refills the index from the register's records.
    void Rebuild();
    // Whether a record's place or membership can change with other records: a key or a
    // condition on one of the register's links.
    BOOL DependsOnLinks() const;

    // ---- Sort keys kept beside the entries (RegIndexEdit.cpp) ------------------------------
    // The keys of the entries: those kept while they still describe the entries and the
    // sort order, else read again from the records, in the view they are placed by (the
    // edit snapshot for an index kept up to date at the end of an open batch, else nView).
    // Entries that do not stand in the keys' order are then put in it.
    CIndexKeyTable* GetKeys(int nView);
    // Keeps the table as the keys of the entries as they are now. The keys of all indexes
    // together are held within a budget (an eighth of the computer's memory, at least 64 MB):
    // beyond it the keys of the indexes used longest ago are dropped (they are read again
    // when next needed), unless bKeepOthers holds them while the caller still uses them.
    void AdoptKeys(std::unique_ptr<CIndexKeyTable> pKeys, BOOL bKeepOthers = FALSE);
    void DropKeys();
    // The index belongs to that register from now on (a register's content taken by another of
    // the same kind): the keys read through the register it had are dropped.
    void MoveToReg(CReg* pReg);
    // Says that the kept keys describe the entries as they are now, after the caller changed
    // both together.
    void KeysFollowEntries();
    // Drops the keys of the indexes used longest ago while all kept keys pass the budget.
    static void KeepKeysWithinBudget(const CRegIndex* pSpare = nullptr);
    // The budget in bytes; 0 sets the default again (for tests).
    static void SetKeysBudget(size_t nBytes);
    static size_t GetKeysBudget();
    // About the memory the kept keys take (0 without any).
    size_t GetKeysMemoryBytes() const;
    // Whether keys are kept that describe the entries as they are and the sort order.
    BOOL HasKeys() const;
    // A new sort order or search; TRUE when it differed (copying the index's own does nothing).
    BOOL SetSortOrder(const CEntCompareData& order);
    BOOL SetSearch(const CEntMatchData& search);
    // Installs either or both and refills the index: from the source index when one lists
    // every record (narrowed by the search), else from the register.
    void SetSortAndSearch(const CEntCompareData* pOrder, const CEntMatchData* pSearch, const CRegIndex* pSource);
    // Moves the entries of an index of 10000 entries or more out to the temporary file
    // (kept open; never reopened by name) and empties them in memory; FALSE when the index is
    // too small or the file cannot be written (the entries then stay in memory).
    BOOL SaveToTempFile(CTempFile& file);
    // Reads the entries back; FALSE when the file cannot be read (the entries stay empty).
    BOOL ReloadFromTempFile(CTempFile& file);
    // One step of the idle check: up to 500 entries; whether more of the index remains.
    // A damaged index asks to rebuild; bRebuild is set when the user agrees.
    BOOL CheckNoDuplicates(BOOL& bRebuild);
    BOOL RestartCheck()
    {
        m_nCheckCursor = -1;
        return TRUE;
    }
    int m_nCheckCursor = -1;
    BOOL m_bCheckDeclined = FALSE;  // the user chose not to rebuild: not asked again
    int m_nLowestChanged = 0;
    int m_nLowestChangedTagged = 0;

    int m_nIndexId = -1;  // definition number; -1 none
    CString m_strName;
    CReg* m_pReg = nullptr;
    CEntCompareData m_compareData;
    CEntMatchData m_matchData;
    int m_nSortKind = sortkind_deferred;  // ERegIndexSortKind
    CRegIndexEntries m_entries;
    CString m_strTitle;
    CString m_strDescription;
    CRegIndexColItemArray m_columns;
    CRegIndexColItemArray m_defaultColumns;
    int m_nFlag = 1;  // listed for the user: a titled, named index other than "subset"
    int m_nPicture1 = -1;
    int m_nPicture2 = -1;
    BOOL m_bTagCachesEnabled = FALSE;
    BOOL m_bTaggedBuilt = FALSE;
    CRegIndexEntries m_taggedEntries;
    int m_nFirstTagged = -1;
    int m_nLastTagged = -1;
    int m_nTaggedCount = 0;
    int m_nTaggedFlags[3] = {0, 0, 0};
    int m_nBalanceKind = -1;     // the balance type; below 0: keeps no running balances
    int m_nBalanceItemSize = 0;  // the record kind's size of one balance item
    CItemVector m_balances;
    int m_nValidBalances = 0;
    CItemVector m_taggedBalances;
    int m_nValidTaggedBalances = 0;
    // The generations of the entries the computed balances belong to: a change of the rows
    // that is not reported through BalancesStaleFrom drops them all.
    unsigned m_nBalancesGeneration = 0;
    unsigned m_nTaggedBalancesGeneration = 0;
    BYTE m_options = 0;
    int m_nValue = -1;

private:
    // Before the rows change at the position: the balances from there on are to be computed
    // again. After the change, BalancesFollowEntries keeps the rows above it.
    void BalancesStaleFrom(BOOL bTagged, int nPos);
    void BalancesFollowEntries(BOOL bTagged);
    std::unique_ptr<CIndexKeyTable> m_pKeys;
    // Searches made through the records' values since the keys were last there; so many make
    // the index keep its keys.
    static constexpr int kValueSearchesBeforeKeys = 16;
    mutable int m_nValueSearches = 0;
    unsigned m_nKeysGeneration = 0;      // of the entries the keys were made for
    unsigned long long m_nKeysUsed = 0;  // when the keys were last used, for the budget
};
