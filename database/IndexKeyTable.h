// The sort keys of an index's records, one row per key of its sort order, kept by entry
// number: read once per record (a text folded once, a date packed once, a linked record's key
// looked up once) so that placing or finding a record compares keys, never fetches records.
// An index keeps its table beside its entries while it is in use, and the builder makes one
// per index it builds.
//
// The order is total: records are ordered by their keys row by row (a value that is not set
// after every set one, in either direction), and records equal on every key by entry number.
#pragma once

#include "platform/base/Types.h"

#include "database/EntCompareData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CEnt;
class CFieldCompareData;
class CFieldVal;
class CReg;
struct CKeyStore;

class CIndexKeyTable {
public:
    CIndexKeyTable(CReg* pReg, const CEntCompareData& order, void* pContext);
    ~CIndexKeyTable();
    CIndexKeyTable(const CIndexKeyTable&) = delete;
    CIndexKeyTable& operator=(const CIndexKeyTable&) = delete;

    const CEntCompareData& GetOrder() const { return m_order; }
    // About the memory the keys take.
    size_t GetMemoryBytes() const;
    // The context a build handed to the values' comparisons lives only as long as the build;
    // keys kept beside an index compare without it.
    void ForgetContext() { m_pContext = nullptr; }
    // Makes room for the entries below nEntries.
    void Reserve(int nEntries);
    // Gives back the room kept for more keys, once a build or a merge has filled the table.
    void Tighten();

    // Reads the keys of the record, its values in the view (a CEnt mode). A key through a
    // link reads the linked record in the same view, at once; while linked keys are deferred
    // (a build), only the linked entry is noted until ResolveLinked.
    void Fill(int nEntry, CEnt& ent, int nView);
    // Whether the entry's kept keys are those the record gives now (it stands where they
    // place it).
    BOOL HoldsKeysOf(int nEntry, CEnt& ent, int nView);
    // Fill, telling whether the entry held those keys already (they are read once).
    BOOL Refill(int nEntry, CEnt& ent, int nView);
    // A row of another table that makes the same keys as a row of this one (the same key of a
    // sort order, perhaps in another place of another order).
    struct CRowSource {
        const CIndexKeyTable* pTable = nullptr;
        int nRow = -1;
    };
    int GetRowCount() const;
    // Whether row nRow of this table and row nOtherRow of the other make the same keys.
    BOOL MakesSameKeys(int nRow, const CIndexKeyTable& other, int nOtherRow) const;
    // Refill, the keys of row k copied from sources[k] where it names a row (one that has just
    // read or copied the entry's keys: a batch's indexes that share keys read each once),
    // else read from the record.
    BOOL RefillFrom(int nEntry, CEnt& ent, int nView, const std::vector<CRowSource>& sources);
    // Whether a row keeps byte keys (texts): those take room by their length, numbers a word.
    BOOL HasByteKeys() const;
    // The keys of entry nFrom of the other table (of the same order) become those of nEntry.
    void CopyKeysOf(const CIndexKeyTable& other, int nFrom, int nEntry);
    // The entry's keys are gone: it compares as a record with no value set.
    void Forget(int nEntry);
    BOOL Has(int nEntry) const;

    // -1 or +1 by the keys, then by entry number; 0 only for the same entry.
    int Compare(int a, int b) const;
    // The same on the keys alone: 0 for records equal on every key.
    int CompareKeys(int a, int b) const;
    void Sort(std::vector<int>& entries) const;
    // Whether the entries are in the order Sort gives them.
    BOOL IsInOrder(const std::vector<int>& entries) const;

    // ---- Halving searches on the first key -----------------------------------------------------
    // Makes the bound's key for comparisons under the order (a condition's bound, in the
    // index's direction): FALSE when the first key's kept keys cannot stand for values compared
    // so (a linked key, an order of another kind, or a bound that gives no key of its own).
    BOOL PrepareBound(const CFieldVal& bound, const CFieldCompareData& order);
    // The entry's first key against the prepared bound, -1, 0 or +1 as the values compare under
    // the order; FALSE when the entry holds no key of a form that answers it.
    BOOL CompareWithBound(int nEntry, int& nResult) const;
    // Asks for the entry's first key to be fetched, for a search that will look at it soon.
    void PrefetchFirstKey(int nEntry) const;
    // Asks for the rest of the entry's first key (a byte key's bytes after its first eight)
    // to be fetched; best once its first key has arrived (PrefetchFirstKey some time before).
    void PrefetchFirstKeyTail(int nEntry) const;

    // ---- A walk over records in the order (a merge) ---------------------------------------
    // Reads the record's keys (null: a record that cannot be read, which has none) as the walk's
    // record, keeping the one before beside it; the table's own keys stay as they are. Not for
    // keys through links.
    void ReadWalkKeys(CEnt* pEnt, int nView);
    // The keys of the walk's record before against those of its record, -1, 0 or +1 on the keys
    // alone; the same for an entry's kept keys against the walk's record.
    int CompareWalkKeys() const;
    int CompareWithWalkKeys(int nEntry) const;

    // ---- Builds ------------------------------------------------------------------------------
    // From now on Fill notes the linked entries only; ResolveLinked then reads each linked
    // record once for all the records that link to it.
    void DeferLinked();
    // Whether a key of the table reads records of the register through links (their keys are
    // then best read as the scan passes them: NoteLinkTarget).
    BOOL LinksInto(const CReg* pReg) const;
    // Reads the linked keys a record of that register gives, while the scan has it in hand.
    void NoteLinkTarget(const CReg* pReg, int nEntry, CEnt& ent, int nView);
    // The fields Fill reads of a record, and those NoteLinkTarget reads of a record of that
    // register, added to the list where it lacks them.
    void AddFieldsRead(const CReg* pReg, std::vector<EField>& fields) const;
    // Looks up every noted linked key (each linked record once, in the view; those the scan
    // did not pass are read from their registers) and stops deferring.
    void ResolveLinked(int nView);

private:
    struct Row;
    struct Linked;
    // The key the value gives under the order; a missing or unset value gives none.
    void Put(CKeyStore& keys, int nEntry, const CFieldVal* pValue, const CFieldCompareData& order);
    // The row's key of the record into slot nSlot of the store; a linked key is only noted
    // (pending) with bDefer.
    void FillRow(Row& row, CKeyStore& keys, int nSlot, CEnt& ent, int nView, BOOL bDefer);
    int CompareRow(const Row& row, int a, int b) const;
    // Sort on the keys from row nRow on, then by entry number.
    void SortFromRow(std::vector<int>& entries, size_t nRow) const;
    // Reads the row's key of the record into the probe (linked keys at once): whether the
    // entry keeps that key.
    BOOL ProbeHolds(const Row& row, int nEntry, CEnt& ent, int nView);
    // After ProbeHolds found the key changed: the row keeps the key just read.
    void TakeProbe(Row& row, int nEntry, CEnt& ent, int nView);

    CReg* m_pReg;
    void* m_pContext;
    CEntCompareData m_order;  // a copy: the keys keep their meaning whatever the index does
    std::vector<Row> m_rows;
    int m_nEntries = 0;
    BOOL m_bDeferLinked = FALSE;
    std::string m_scratch;
    std::unique_ptr<CKeyStore> m_pProbe;  // one record's keys, to compare with the kept ones
    struct WalkKey;
    std::vector<WalkKey> m_walk;  // two a row: the walk's record and the one before
    int m_nWalk = 0;              // which of the two is the walk's record
    // The bound of a halving search (PrepareBound).
    BOOL m_bBoundReady = FALSE;
    BOOL m_bBoundSet = FALSE;     // FALSE: the bound is not set, a value after every set one
    BOOL m_bBoundPrefix = FALSE;  // a text bound that equals every text it starts
    BYTE m_boundState = 0;
    long long m_nBoundNumber = 0;
    std::string m_boundBytes;
    uint64_t m_nBoundWord = 0;  // the bound's first eight bytes as a key's word holds them
};
