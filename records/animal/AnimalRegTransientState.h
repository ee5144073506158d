// The animal register's working state: the sire/dam linkage of every animal kept beside the
// records (so that pedigree walks never load a record), in step with the records through
// change batches and in the database file; the name signatures of the similarity checks; the
// inbreeding engine with its result cache; and the register's consistency checks.
//
// Readers (GetDam, GetSire, IsInbreedingLocked) answer from the working tables while a change
// batch is open and from the committed tables otherwise. The engine works on the committed
// tables and computes nothing while a batch is open.
#pragma once

#include "registers/RegTransientState.h"

#include "records/animal/Inbreeding.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CRegMap;
struct CCharPairSignature;
class CInbreedingEngine;

// One bit per entry with the count of set bits kept by every write.
class CLockBits {
public:
    int GetSize() const { return m_nBits; }
    int GetSetCount() const { return m_nSet; }
    BOOL Get(int n) const { return n >= 0 && n < m_nBits && (m_words[size_t(n) >> 6] >> (n & 63)) & 1; }
    void Set(int n, BOOL bValue);
    // Grows (zero bits) or shrinks to n bits.
    void SetSize(int n);
    void Clear() { SetSize(0); }
    // Byte 1, the bit count, the bits packed eight to a byte, the number of set bits.
    void Serialize(CArchive& ar);

private:
    std::vector<uint64_t> m_words;
    int m_nBits = 0;
    int m_nSet = 0;
};

// The parents and the ignore flag of every entry: item i holds animal i's mother + 1 (dam)
// and father + 1 (sire), 0 for none.
struct CAnimalLinkage {
    std::vector<int> m_dams;
    std::vector<int> m_sires;
    CLockBits m_locks;

    int GetSize() const { return static_cast<int>(m_dams.size()); }
    // Grows the three tables to cover the entry (zero-filled).
    void Cover(int nEntry);
    void SetSize(int nSize);
    void Set(int nEntry, int nDam, int nSire, BOOL bLocked);
    int GetDam(int nEntry) const { return Stored(m_dams, nEntry); }
    int GetSire(int nEntry) const { return Stored(m_sires, nEntry); }

private:
    static int Stored(const std::vector<int>& table, int nEntry)
    {
        return nEntry >= 0 && nEntry < static_cast<int>(table.size()) && table[size_t(nEntry)] > 0
                   ? table[size_t(nEntry)] - 1
                   : ENTRY_NONE;
    }
};

class CAnimalRegTransientState : public CRegTransientState {
    DECLARE_DYNCREATE(CAnimalRegTransientState)

public:
    CAnimalRegTransientState();
    ~CAnimalRegTransientState() override;

    // ---- Linkage ------------------------------------------------------------------------------
    // The parent's entry, ENTRY_NONE when none (or beyond the table).
    int GetDam(int nEntry) const { return Current().GetDam(nEntry); }
    int GetSire(int nEntry) const { return Current().GetSire(nEntry); }
    BOOL IsInbreedingLocked(int nEntry) const { return Current().m_locks.Get(nEntry); }
    const CAnimalLinkage& GetCommitted() const { return m_committed; }
    // Builds the committed tables afresh from the records (check and repair).
    void Rebuild();
    // The build an old file needs once after loading; nothing when the register is empty or
    // the tables are filled already. Above 1,000 records it shows a progress display.
    void RebuildAfterLegacyLoad();

    // ---- Name signatures ------------------------------------------------------------------------
    // The signature of the animal's name: the buffer filled, or a cached one; null when the
    // name has no pair of characters. Cached only outside a batch and with the
    // "UseNameSimilarityCache" preference on.
    const CCharPairSignature* GetNameSignature(int nEntry, CCharPairSignature& buffer);
    void DropNameSignature(int nEntry);
    void DropAllNameSignatures();

    // ---- Inbreeding (InbreedingCalc.cpp) ------------------------------------------------------
    // The engine on the committed tables; modes 2 and 3 add the ancestors found to the tags.
    void ComputeInbreeding(const CICKey& key, CICData& result, int nMode, CRegMap* pTags);
    // The coefficient through the result cache; empty while a batch is open.
    void GetInbreeding(int nSubject, int nDam, int nSire, int nGenerations, int nOptimisation, CICData& result);
    // Empty while a batch is open, for ENTRY_NONE and for an animal that is ignored in
    // inbreeding calculations.
    void GetAnimalInbreeding(int nEntry, int nGenerations, int nOptimisation, CICData& result);
    // The records newly added to the tags (all ancestors, or the common ones), -1 on error; with
    // an entry its own parents are taken, with ENTRY_NONE the dam and sire given.
    int CollectAncestorsIntoMap(int nEntry, int nDam, int nSire, int nGenerations, CRegMap& tags);
    int CollectCommonAncestorsIntoMap(int nEntry, int nDam, int nSire, int nGenerations, CRegMap& tags);
    // Empty when the animal's ancestry within the generations has no loop. A computation the
    // user stopped has looked at nothing: it sets *pbCancelled (when given) and is empty too.
    CString GetCircularityText(int nEntry, int nGenerations, BOOL* pbCancelled = nullptr);
    void ClearInbreedingCache() { m_cache.clear(); }
    int GetCachedResultCount() const { return static_cast<int>(m_cache.size()); }

    // ---- Consistency checks (AnimalChecks.cpp) ------------------------------------------------
    enum ECheck : DWORD {
        check_sex_animals = 0x1,
        check_sex_matings = 0x2,
        check_sex_trialmatings = 0x4,
        check_genotypes = 0x8,
        check_gengaps = 0x40,
        check_circular8 = 0x80,
        check_circular16 = 0x100,
        check_circular32 = 0x200,
        check_circular_any = 0x380,
        check_born_before_parent = 0x400,
        check_similar_names = 0x1000,
        check_unknown_sex = 0x2000,
    };
    // One row of the check-options dialog: its text (terms expanded), bit and whether it can be
    // chosen. Rows in dialog order; check_circular_any is one exclusive group.
    struct SCheckOption {
        CString m_strText;
        DWORD m_dwBit = 0;
        BOOL m_bEnabled = TRUE;
    };
    static void GetCheckOptions(std::vector<SCheckOption>& options);
    // Work units per animal of the chosen checks.
    static int GetCheckWeight(DWORD dwFlags);

    // ---- The register's hooks -------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    void OnBeginEntChanges(int nMode) override;
    void OnEndEntChanges(int nMode) override;
    void OnEntAdded(int nEntry) override;
    void OnEntStored(int nEntry) override;
    void OnBeforeDeleteEnt(int nEntry) override;
    void OnAfterDeleteEnt(int nEntry) override;
    void OnAllEntsDeleted() override;
    void FindSimilarEnts(int nEntry, CItemVector& entries, CItemVector& percentages, BOOL* pbMore) override;
    // The name's cached signature; other fields have none.
    const CCharPairSignature* GetCachedSignature(int nEntry, EField field, CCharPairSignature& buffer) override
    {
        return field == a_str_name ? GetNameSignature(nEntry, buffer) : nullptr;
    }
    void RunKindChecks() override { Rebuild(); }
    void AddCheckChoices(CStringArray& choices) override;
    int EstimateCheckWork(DWORD dwFlags) override;
    BOOL DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags, CInconsistencyReport* pReport) override;
    void ReadOldFormat(CArchive& ar) override;

    // The most matches FindSimilarEnts returns.
    enum { nMaxSimilar = 1000 };

private:
    const CAnimalLinkage& Current() const { return IsInBatch() ? m_working : m_committed; }
    // The record's parents and flag into the table.
    void ReadLinkage(CAnimalLinkage& table, int nEntry);
    // After loading: every parent must be an allocated animal and no free entry may have
    // parents; otherwise the tables are built from the records.
    void ValidateLoaded();
    // The checks of DetectInconsistencies (AnimalChecks.cpp).
    BOOL CheckRecords(CProgressDisplay* pProgress, DWORD dwFlags, CInconsistencyReport& report);
    BOOL CheckSimilarNames(CProgressDisplay* pProgress, CInconsistencyReport& report);

    CAnimalLinkage m_committed;
    CAnimalLinkage m_working;
    std::vector<int> m_children;  // gathered before a deletion, re-read after it
    std::vector<std::unique_ptr<CCharPairSignature>> m_signatures;
    std::unique_ptr<CInbreedingEngine> m_pEngine;
    struct SKeyHash {
        size_t operator()(const CICKey& key) const { return key.Hash(); }
    };
    std::unordered_map<CICKey, CICData, SKeyHash> m_cache;
};

// The animal register's working state; null when the register is not of animals.
CAnimalRegTransientState* GetAnimalState(CReg& reg);
