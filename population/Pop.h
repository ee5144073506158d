// The population: the in-memory pedigree on which every population analysis runs. Each
// chosen animal, mating and trial mating is one individual, numbered 1..N (its population
// number), parents always before their offspring (founders first), with its parents as
// population numbers, so that the analyses compute over plain arrays and never touch the
// registers while they run. Built once (BuildPopulation) and only read afterwards.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/OwningArray.h"

#include "fields/EntryNo.h"
#include "registers/UnreliableEnts.h"

#include "population/PopPedigree.h"
#include "population/PopPreferences.h"
#include "population/PopRecordSource.h"
#include "population/PopTracking.h"

#include <memory>
#include <vector>

class CReg;
class CRegMap;
class CSignedDWordVector;
class CPopResponsivenessHandler;
class CPopReproductiveValueWeights;

// A generations specification: ancestors or descendants to collect. With the above-start
// flag a Specific count of n collects n generations of ancestors, without it n - 1.
struct CPopGens {
    enum EKind { kindAll = 1, kindNone = 2, kindSpecific = 3 };
    int m_bAboveStart = 0;
    int m_nKind = kindAll;
    int m_n = 1;
};

// Lists of population numbers taken one after another: the start set of an ancestry walk, the
// reference groups of a founder analysis.
struct CPopNumberChunks {
    std::vector<CPopNumberList> m_chunks;
    int m_nTotal = 0;

    void Add(const int* pList, int nCount)
    {
        if (nCount > 0) {
            m_chunks.push_back({nCount, pList});
            m_nTotal += nCount;
        }
    }
};

// Yields the population numbers of the chunks in order.
class CPopStartSetIterator {
public:
    explicit CPopStartSetIterator(const CPopNumberChunks& set) : m_set(set) {}
    // FALSE once every chunk is done.
    BOOL Next(int& number);

private:
    const CPopNumberChunks& m_set;
    size_t m_nChunk = 0;
    int m_nItem = 0;
};

// A (population or entry number, number) pair of the lookup tables and sorted member lists.
struct CPopNumberPair {
    int m_nKey = 0;
    int m_nValue = 0;
};

class CPop {
public:
    enum EIndiFlags {
        IndiMale = 0x1,
        IndiFemale = 0x2,
        IndiIsSire = 0x4,
        IndiIsDam = 0x8,
        IndiActive = 0x10,
        IndiNeutered = 0x20,
        IndiTagged = 0x40,
        IndiMating = 0x80,
        IndiTrialMating = 0x100,
        IndiHasReproductiveWeight = 0x200,
        IndiHasFounderGU = 0x400,
    };
    static constexpr int MAX_AUG = 14;  // the room an individual has for augmentation texts

    // The individuals lie in one block, in population order.
    class CIndi {
    public:
        int m_nEntry = ENTRY_NONE;  // in its kind's register
        int m_nVisit = 0;
        int m_nPop = 0;
        int m_nSire = 0;
        int m_nDam = 0;
        int m_nFlags = 0;
        int m_nDate = 0;  // day number, or the year in year mode; 0 = not recorded
        int m_nDateOfDeath = 0;
        int m_nOffspring = 0;               // animal offspring in the population
        const int* m_pOffspring = nullptr;  // ascending population numbers
        float m_fReproductiveWeight = 0;
        int m_nFounderGU = 0;  // percent
        const char* m_pszName = nullptr;
        // The augmentation texts, one for each of the population's GetAugCount() fields (null
        // where not recorded); null when the population has none.
        const char* const* m_pAug = nullptr;

        BOOL IsAnimal() const { return !(m_nFlags & (IndiMating | IndiTrialMating)); }
        BOOL IsMale() const { return IsAnimal() && (m_nFlags & IndiMale); }
        BOOL IsFemale() const { return IsAnimal() && (m_nFlags & IndiFemale); }
        // The entry number for an animal; ENTRY_NONE for a mating or trial mating.
        int GetAnimalEnt() const { return IsAnimal() ? m_nEntry : ENTRY_NONE; }
        // The reproductive value between 0 and 1 at the reference point (a day number, or a
        // year in year mode).
        double GetReproductiveValue(const CPopReproductiveValueWeights& weights, int nReferencePoint) const;
    };

    // Reads the records through the given source.
    explicit CPop(std::unique_ptr<CPopRecordSource> pSource);
    ~CPop();
    CPop(const CPop&) = delete;
    CPop& operator=(const CPop&) = delete;

    // The preferences the building reads (year mode, the user fields, the augmentation
    // groups); loaded from the settings at construction.
    CPopPreferences& GetPreferences() { return m_prefs; }

    // Builds the population from the chosen records. Empty text on success; "Operation
    // cancelled." when the user declined a question or a mating's parent is wrongly sexed;
    // otherwise an error text (the population is then never analysed).
    CString BuildPopulation(CRegMap& animals, CRegMap& matings, CRegMap& trialMatings,
                            const CSignedDWordVector& visitingSequence);
    // Empties the individuals and the lookup tables.
    void Clear();

    int GetCount() const { return m_nIndis; }
    CIndi* GetIndi(int n) const { return n >= 1 && n <= m_nIndis ? m_indis.Get() + n : nullptr; }
    int GetSire(int n) const { return n >= 1 && n <= GetCount() ? GetIndi(n)->m_nSire : 0; }
    int GetDam(int n) const { return n >= 1 && n <= GetCount() ? GetIndi(n)->m_nDam : 0; }
    LPCTSTR GetName(int n) const;
    // Population number of the record, 0 when it is not in the population.
    int FindAnimal(int entry) const { return Find(popAnimal, entry); }
    int FindMating(int entry) const { return Find(popMating, entry); }
    int FindTrialMating(int entry) const { return Find(popTrialMating, entry); }
    int Find(EPopKind kind, int entry) const;
    int GetTaggedCount(EPopKind kind) const { return m_kinds[kind].m_nTagged; }
    int GetKindCount(EPopKind kind) const { return m_kinds[kind].m_nPairs; }
    CReg* GetReg(EPopKind kind) const { return m_pSource->GetReg(kind); }

    // The damaged records (CReg::IsEntUnreliable) whose values the choosing of the records
    // and the building read: every result of the population may carry their values, so each
    // output of one warns of them.
    const CUnreliableEnts& GetUnreliableEnts() const { return m_unreliable; }
    void NoteUnreliableEnts(const CUnreliableEnts& read) { m_unreliable.NoteEach(read); }

    // Augmentation fields: extra identifying fields of animals shown beside the name.
    int GetAugCount() const { return m_nAug; }
    CString GetAugKey(int k) const { return k >= 0 && k < m_nAug ? m_augKeys[k] : CString(); }
    const CStringArray& GetAugKeys() const { return m_augKeys; }
    const CStringArray& GetAugLabels() const { return m_augLabels; }
    const CStringArray& GetAugLabelsLower() const { return m_augLabelsLower; }

    // ---- Ancestry and analysis pedigrees (PopAncestry.cpp) ---------------------------------
    // The start individuals with their ancestors (and descendants) within the generations,
    // each once, in the order of first visit, into the output (room for N numbers).
    CString CollectAncestry(CPopResponsivenessHandler& handler, const CPopNumberChunks& start,
                            const CPopGens& ancestors, const CPopGens& descendants, int* pOut, int& nCount) const;
    CString CollectAncestryOfList(CPopResponsivenessHandler& handler, const int* pList, int nCount,
                                  const CPopGens& ancestors, const CPopGens& descendants, int* pOut,
                                  int& nCollected) const;
    // The analysis pedigree of the members (any order) followed by one prospective offspring
    // per (sire, dam) pair: pedigree entries 0..spec total (caller's room), the members'
    // (population number, place in the list) pairs sorted by population number (room for n
    // + 1; entry 0 is (0, 0)).
    CString MakeAnalysisPedigree(CPopResponsivenessHandler& handler, CPopParentPair* pPedigree,
                                 CPopNumberPair* pSortedPairs, const CPopPedigreeSpec& spec, const int* pMembers,
                                 const int* pSires, const int* pDams) const;
    // The same for members already sorted by population number.
    CString FillAnalysisPedigree(CPopResponsivenessHandler& handler, CPopParentPair* pPedigree,
                                 const CPopPedigreeSpec& spec, const int* pSortedMembers, const int* pSires,
                                 const int* pDams) const;

    // The augmentation string groups: GetAugStringGroupCount() groups of animal field ids.
    static int GetAugStringGroupCount();
    static const std::vector<EField>& GetAugStringGroup(int i);
    // "User Text Fields" for group 0; the others are shown by their fields' labels.
    static CString GetAugStringGroupName(int i);

private:
    struct CKindBlock {
        int m_nPairs = 0;
        CTrackedArray<CPopNumberPair> m_lookup;  // (entry number, population number) by entry
        int m_nTagged = 0;
    };
    friend class CPopBuilder;

    std::unique_ptr<CPopRecordSource> m_pSource;
    CPopPreferences m_prefs;
    CKindBlock m_kinds[popKindCount];
    CTrackedArray<CIndi> m_indis;  // 0..N, element 0 empty
    int m_nIndis = 0;              // N once the individuals have their population numbers
    CTrackedArray<int> m_offspring;
    CTrackedArray<char> m_names;
    int m_nAug = 0;
    CTrackedArray<char> m_augTexts;
    CTrackedArray<const char*> m_augSlots;  // m_nAug to an individual, by its building number
    CStringArray m_augKeys, m_augLabels, m_augLabelsLower;
    CUnreliableEnts m_unreliable;  // NoteUnreliableEnts
};

// The start individuals with their ancestors, collected into a list of its own.
class CPopAncestry {
public:
    // On failure the list keeps its full length and the text is returned.
    CString Build(CPopResponsivenessHandler& handler, const CPop& pop, const CPopNumberChunks& start,
                  const CPopGens& ancestors, const CPopGens& descendants);
    const int* GetList() const { return m_list.Get(); }
    int GetCount() const { return m_nCount; }
    void SortList();

private:
    CTrackedArray<int> m_list;
    int m_nCount = 0;
};

// The requests' collectors: the chosen individuals (or a breeding pool) with their ancestors
// in collection order; the prospective sires and dams with theirs, sorted by population number.
CString CollectIndividualsAncestry(CPopResponsivenessHandler& handler, const CPop& pop, const int* pList, int nCount,
                                   const CPopGens& ancestors, CPopAncestry& out);
CString CollectPairingAncestry(CPopResponsivenessHandler& handler, const CPop& pop, const int* pSires, int nSires,
                               const int* pDams, int nDams, const CPopGens& ancestors, CPopAncestry& out);
