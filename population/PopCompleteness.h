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
    int GetCompleteGenerations(int k) const { return m_lines[k].m_nComplete; }
    int GetMaxGenerations(int k) const { return m_lines[k].m_nMax; }
    double GetEquivalentGenerations(int k) const { return m_lines[k].m_fShownECG; }
    double GetCompleteness(int k) const { return m_lines[k].m_fPC; }
    double GetIndex(int k) const { return m_lines[k].m_fPCI; }

private:
    // What is kept of one individual: the results, and the work of the computation.
    struct CLine {
        double m_fShownECG, m_fPC, m_fPCI;  // the results; -1 outside the set
        double m_fECG;                      // equivalent complete generations
        double m_fSumK, m_fSumK1;           // q summed over K and over K - 1 generations
        long long m_nStart;                 // its slice of q
        int m_nComplete, m_nMax;
        bool m_bNeeded;
    };
    bool m_bComputed = false;
    CTrackedArray<CLine> m_lines;
};
