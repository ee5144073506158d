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
    // Per analysis number 0..N; the three fractions are -1 for individuals outside the set.
    int GetCompleteGenerations(int k) const { return m_complete[k]; }
    int GetMaxGenerations(int k) const { return m_max[k]; }
    double GetEquivalentGenerations(int k) const { return m_ecg[k]; }
    double GetCompleteness(int k) const { return m_pc[k]; }
    double GetIndex(int k) const { return m_pci[k]; }

private:
    bool m_bComputed = false;
    CTrackedArray<int> m_complete;
    CTrackedArray<int> m_max;
    CTrackedArray<double> m_ecg;
    CTrackedArray<double> m_pc;
    CTrackedArray<double> m_pci;
};
