// Pedigree completeness of individuals of an analysis pedigree: complete generations,
// maximum generations, equivalent complete generations, the completeness over K generations
// and the pedigree completeness index of the parents' lines.
#pragma once

#include "platform/base/String.h"

#include "population/PopPedigree.h"

class CPopResponsivenessHandler;

class CPopPedigreeCompleteness {
public:
    // Computes the members of the set over the pedigree of the layout's total N. With the map
    // (analysis number -> population entry), a real individual's parent whose entry is below
    // 1 counts as unknown in generation 1 and for the index. Empty text on success.
    CString ComputePedigreeCompleteness(CPopResponsivenessHandler& handler, int& K, const CPopAnalysedSet& set,
                                        const CPopPedigreeSpec& layout, const CPopParentPair* pPairs,
                                        const int* pMap = nullptr);

    bool IsComputed() const { return m_bComputed; }
    // Per analysis number 0..N after a complete run; the three fractions are -1 for
    // individuals outside the set.
    int GetCompleteGenerations(int k) const { return m_pComplete[k]; }
    int GetMaxGenerations(int k) const { return m_pMax[k]; }
    double GetEquivalentGenerations(int k) const { return m_pECG[k]; }
    double GetCompleteness(int k) const { return m_pPC[k]; }
    double GetIndex(int k) const { return m_pPCI[k]; }

private:
    bool m_bComputed = false;
    // One block, an array per field: the results, and the work of the computation.
    CTrackedBuffer m_block;
    double* m_pECG = nullptr;  // the results; -1 outside the set
    double* m_pPC = nullptr;
    double* m_pPCI = nullptr;
    int* m_pComplete = nullptr;
    int* m_pMax = nullptr;
};
