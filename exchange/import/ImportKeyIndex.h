// The records of a register by the text of its first unique-key field, for the many searches a
// large import makes: its main record, each link and each deferred link is looked up by its
// unique key, and an index search costs a binary search over the "d-uniq" keys with a record
// read at every step. The import reads the key field of every record once into a hash table
// (at once into an empty register, after enough searches into a full one), keeps it up to date
// with every record it writes, and then answers a search from the records whose key text folds
// to the same letters, each checked with the search itself.
//
// It answers only what the index would answer: no record matches, or exactly this one does.
// Where more than one record matches, or the search is not an exact text on the key field, the
// caller asks the index, which keeps the order of several hits.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/FieldArray.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CEnt;
class CEntMatchData;
class CReg;
class CRegIndex;

class CImportKeyIndex {
public:
    // A full register reads its keys once the import has searched it a sixteenth as many times
    // as it holds records: about the cost of the binary searches saved.
    static constexpr int nSearchesPerRecordRead = 16;

    enum EAnswer { keyNone, keyOne, keyAskIndex };

    // Over the register's "d-uniq" index; nothing is read yet.
    explicit CImportKeyIndex(CReg& reg);

    // The records that the search (of the "d-uniq" index) matches: none, one (nEntry), or ask
    // the index.
    EAnswer Find(const CEntMatchData& search, int& nEntry);
    // FALSE when no record but the given one can share the record's unique fields: no other
    // record's key text folds to the same letters. TRUE when that cannot be ruled out here.
    BOOL MayShareUniqueFields(const CEnt& ent);
    // After the import added, stored or deleted a record.
    void NoteStored(int nEntry);
    void NoteDeleted(int nEntry);
    BOOL IsBuilt() const { return m_bBuilt; }
    // The register's "d-uniq" index (null when it has none), looked up once.
    CRegIndex* GetUniqueIndex() const { return m_pUniqueIndex; }
    // The unique-key field whose text the records are kept by (FIELD_NONE: none).
    EField GetKeyField() const { return m_keyField; }

    // The hash of the text's letters as an exact search that ignores case folds them (the case
    // table: accents and case), so that every text such a search matches hashes alike.
    static uint64_t FoldedHash(const char* pText, int nLength);
    // The hash with every bit stirred into the low ones (MurmurHash3's finaliser), for picking a
    // slot of an open-addressed table by its low bits.
    static uint64_t SpreadHash(uint64_t hash)
    {
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdULL;
        return hash ^ (hash >> 33);
    }

private:
    BOOL Usable() const { return m_pIndex != nullptr && m_keyField != FIELD_NONE; }
    void Build();
    // The record's key text; null when it has none (no value, or an empty one).
    const CString* KeyOf(const CEnt& ent) const;
    void Insert(int nEntry, const CString& text);
    void Remove(int nEntry);
    // The records whose key text has the hash, in no particular order: f(slot) for each until
    // it returns FALSE.
    template <class F> void ForEachWithHash(uint64_t hash, F f) const;

    // One open-addressed table of (hash, record, key text) slots with linear probing, the texts
    // one after another in one buffer, and beside it each record's hash (0: none) by its entry
    // number: a search touches a slot or two, not a chain of nodes, and checks a key on its text
    // where the slot says, without unpacking the record.
    struct CSlot {
        uint32_t tag = 0;  // the hash's high half; the whole hash is the record's m_keyOf
        int nEntry = -1;   // -1: empty
        uint32_t nTextAt = 0;
        uint32_t nTextLength = 0;
    };
    size_t SlotOf(uint64_t hash) const;
    static uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    void Grow();

    CReg& m_reg;
    CRegIndex* m_pUniqueIndex = nullptr;
    CRegIndex* m_pIndex = nullptr;  // the same when it holds every record, else null
    EField m_keyField = FIELD_NONE;
    int m_nSearchesBeforeBuild = 0;
    BOOL m_bBuilt = FALSE;
    std::vector<CSlot> m_slots;  // a power of two, at most half full
    size_t m_nUsed = 0;
    std::vector<uint64_t> m_keyOf;
    std::string m_texts;       // the slots' key texts, and those of records removed since
    size_t m_nTextsInUse = 0;  // the bytes of the slots' texts
    // The texts of the slots alone, once those of removed records take up as much again.
    void CompactTexts();
    // The hash of the last search that met no record of that hash, until the table changes: the
    // record check that follows a search for a new record asks the same again.
    uint64_t m_nLastMissing = 0;
};
