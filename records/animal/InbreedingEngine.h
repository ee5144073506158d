// The inbreeding engine's working storage and phases, private to the animal register's
// working state (it owns one). Callers use CAnimalRegTransientState.
#pragma once

#include "platform/base/String.h"

#include "fields/EntryNo.h"

#include "records/animal/Inbreeding.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CReg;
class CRegMap;
class CProgressDisplay;
struct CAnimalLinkage;

class CInbreedingEngine {
public:
    // At most this many distinct ancestors: local index 0 is the subject.
    enum { nMaxUnique = 65534 };
    // Bytes of the work buffer each individual of the relaxed methods takes, and each stored
    // pair (fixed point, double).
    enum { nIndividualBytes = 40, nFixedPairBytes = 12, nDoublePairBytes = 16 };
    // The path walk enumerates every path; beyond this many occurrences it gives way to a walk
    // by generations that visits each (ancestor, generation) once, so a deep and complete
    // pedigree cannot hang the program.
    static int s_nMaxPathSteps;
    // The strict methods work out each (pair, budgets) question once; beyond this many
    // distinct questions (which bounds the memory they keep) they give way to the Meuwissen
    // and Luo method over the same pedigree, and the answer is marked as the relaxed one.
    static int s_nMaxStrictSteps;
    // Steps of work after which a long computation shows a progress display that can cancel.
    static long long s_nProgressAfterSteps;
    // The relaxed methods in double precision sum the contributions of the common ancestors;
    // beyond this many steps (a large and closely bred pedigree) they give way to the
    // needed-pairs method, which gives the same coefficient.
    static long long s_nMaxContributionSteps;

    CInbreedingEngine();
    ~CInbreedingEngine();

    void Compute(const CAnimalLinkage& links, CReg* pReg, int nPrecision, int nBufferMegs, const CICKey& key,
                 CICData& result, int nMode, CRegMap* pTags);

private:
    struct SCancelled {};
    struct SFallBack {};

    // Per-entry marks are stamped with the computation's number, so that nothing sized by the
    // register is cleared per computation.
    bool IsVisited(int e) const { return m_marks[size_t(e)].visited == m_nStamp; }
    bool IsOnPath(int e) const { return m_marks[size_t(e)].onPath == m_nStamp; }
    int DamOf(int e) const;
    int SireOf(int e) const;
    bool IsLocked(int e) const;
    void Prepare(const CAnimalLinkage& links, CReg* pReg);
    void NextStamp();
    // One new distinct ancestor: its local index.
    int Visit(int e, int d);
    // Phase 1 as a walk of every path; FALSE when it passed the step bound.
    BOOL WalkPaths(int g, int nMode, CICData& r, CRegMap* pTags);
    // Phase 1 by generations.
    void WalkGenerations(int g, int nMode, CICData& r, CRegMap* pTags);
    // Phase 2: a loop among the ancestors found, over their parents' local indexes.
    void LinkLocalParents();
    bool HasLoop();
    void CheckLoops(CICData& r);
    void FinishCircularity(CICData& r, int nStart, int nEnd, const std::vector<int>& path);
    // Phases 3 and 4.
    double Coefficient(int g, int nOptimisation, int nPrecision, CICData& r);
    double StrictR(int x, int bx, int y, int by);
    double NeededPairs(bool bFixed, long long nCells);
    // By contributions: F of position x, and the relationship of positions x and y, over the
    // strict methods' positions and parents.
    double ContributionsF(int x);
    double Coancestry(int x, int y);
    double MeuwissenLuo();
    void Step(long long n = 1);

    const CAnimalLinkage* m_pLinks = nullptr;
    CReg* m_pReg = nullptr;
    int m_nRange = 0;
    uint32_t m_nStamp = 0;
    // What the path walk reads and writes of an ancestor at each step, side by side: one
    // random access of the register's range per step, not five.
    struct SMarks {
        uint32_t visited = 0, onPath = 0, firstSide = 0;
        int local = 0, pathDepth = 0;
    };
    std::vector<SMarks> m_marks;
    std::vector<uint32_t> m_sideSeen[2];

    // Local arrays by local index.
    std::vector<int> m_entry, m_dam, m_sire, m_minGen;
    int m_nUnique = 0;
    int m_nSubject = ENTRY_NONE;
    int m_nOptimisation = 0;

    // The reduced, ordered pedigree: individuals 1..N (N the subject), parents 0 for none.
    int m_nN = 0;
    std::vector<int> m_numSire, m_numDam;
    // The strict methods' positions (0 the subject) and parents (-1 none).
    std::vector<int> m_posSire, m_posDam;
    long long m_nStrictSteps = 0;
    // Scratch of the loop check and of the reduction, kept from one computation to the next.
    std::vector<char> m_entered, m_finished, m_present, m_done;
    std::vector<int> m_loopPos, m_searchPath, m_ls, m_ld, m_order, m_posOf;
    std::vector<int> m_localSire, m_localDam;  // by local index: the parents' (-1 not found)
    std::vector<std::pair<int, char>> m_loopStack;
    std::vector<std::pair<int, int>> m_orderStack;
    // The contributions method: F by position (NaN until known), the two sweeps' contributions.
    std::vector<double> m_contribF, m_contribX, m_contribY;
    long long m_nContribSteps = 0;
    std::unordered_map<unsigned long long, double> m_strictValues;
    // The needed-pairs method's pools.
    std::vector<int> m_pendingHead, m_pendingPartner, m_pendingNext;
    std::vector<int> m_listStart, m_listCount, m_partners, m_mark, m_heap;
    std::vector<int> m_rowMark, m_inHead, m_inNext, m_inPartner;

    unsigned long long m_occurrences[2][62] = {};  // by side (0 the sire's half) and generation
    int m_nBufferMegs = 4;
    long long m_nSteps = 0;
    long long m_nNextPump = 0;
    std::unique_ptr<CProgressDisplay> m_pProgress;
};
