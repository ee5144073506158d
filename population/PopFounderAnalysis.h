// The founder analysis: how the genes of a population's founders reach a reference group of
// animals. Expected contributions, the effective number of founders, founder genome
// equivalents, the effective number of ancestors and, by gene drop, the retention of founder
// alleles and the genome uniqueness of each reference animal. RunFounderAnalysis prepares
// the working state and runs the steps the request bits ask for; the results stay in the
// state for the analyses that read them.
#pragma once

#include "platform/base/String.h"

#include "population/Pop.h"
#include "population/PopPedigree.h"
#include "population/PopTracking.h"

class CPopResponsivenessHandler;

// The reference groups and the population members to analyse (any order).
struct CPopReferenceGroups {
    CPopNumberChunks m_groups;
    const int* m_pMembers = nullptr;
    int m_nMembers = 0;
};

struct CPopGeneDropParams {
    int m_nDrops = 10000;
    int m_nThreshold = 1;  // a negative -t: t percent of the reference descendants
};

// An effective ancestor in order of choice, with its marginal contribution.
struct CPopEffectiveAncestor {
    int m_nNumber = 0;
    double m_fContribution = 0;
};

class CPopFounderAnalysis {
public:
    enum ERequest : unsigned {
        reqCarrierFraction = 0x001,
        reqAllelesRetained = 0x002,
        reqGenomeUniqueness = 0x004,
        reqUniqueAlleleRate = 0x008,
        reqUniquenessMatrix = 0x010,
        reqContributionMatrix = 0x020,
        reqGeneDrop = 0x03F,
        reqExpectedContributions = 0x040,
        reqEffectiveFounders = 0x080,
        reqFounderGenomeEquivalents = 0x100,
        reqEffectiveAncestors = 0x200,
        reqEffectiveAncestorList = 0x400,
        reqPopIndexMap = 0x800,
    };

    // Empty text on success; otherwise the error, the cancellation text or one of "No
    // ~animals~ specified for analysis.", "No founders located.", "No (real) founders
    // identified.", "No descendants identified.".
    CString RunFounderAnalysis(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups,
                               unsigned request, const CPopGeneDropParams& params);

    // The uniqueness threshold of a gene drop: 0 gives 1, a negative -t gives t percent (at
    // most 100) of the reference descendants, rounded down.
    static int GeneDropThreshold(int nThreshold, int nDescendants);
    // The steps; each returns its text (all but the map end with the cancellation check).
    CString RunGeneDrop(CPopResponsivenessHandler& handler, int nDrops, int nThreshold);
    CString ComputeExpectedContributions(CPopResponsivenessHandler& handler);
    CString ComputeEffectiveFounders(CPopResponsivenessHandler& handler);
    CString ComputeFounderGenomeEquivalents(CPopResponsivenessHandler& handler);
    CString ComputeEffectiveAncestors(CPopResponsivenessHandler& handler, const CPop& pop, double tolerance);
    CString BuildPopIndexMap(const CPop& pop);

    // ---- The state --------------------------------------------------------------------------
    unsigned m_nRequest = 0;
    CPopPedigreeSpec m_spec;
    CTrackedArray<CPopParentPair> m_parents;     // by analysis number
    CTrackedArray<CPopNumberPair> m_identities;  // (population number, place in the list);
                                                 // a phantom: (0, +c or -c for c's sire or dam)
    int m_nPhantoms = 0;
    int m_nReference = 0;  // reference descendants, founders, isolated
    CTrackedArray<int> m_reference;
    CTrackedArray<int> m_referencePos;  // by analysis number; -1 when absent
    int m_nFounders = 0;
    CTrackedArray<int> m_founders;  // founder number -> analysis number
    int m_nRealFounders = 0;
    CTrackedArray<int> m_realFounders;
    CTrackedArray<int> m_founderToReal, m_realToFounder;
    CTrackedArray<int> m_phantomFounders;
    CTrackedArray<int> m_founderToPhantom, m_phantomToFounder;
    int m_nDescendants = 0;
    CTrackedArray<int> m_descendants;
    int m_nRefFounders = 0;
    CTrackedArray<int> m_refFounders;
    int m_nIsolated = 0;
    CTrackedArray<int> m_isolated;
    struct CSexList {
        int m_nCount = 0;
        CTrackedArray<int> m_numbers, m_positions;
    } m_males, m_females, m_others;
    CTrackedArray<double> m_carrierFraction;     // per founder
    CTrackedArray<double> m_allelesRetained;     // per founder
    CTrackedArray<double> m_genomeUniqueness;    // per reference descendant
    CTrackedArray<double> m_uniqueAlleleRate;    // per founder
    CTrackedArray<double> m_uniquenessMatrix;    // descendants x founders
    CTrackedArray<double> m_contributionMatrix;  // descendants x founders
    CTrackedArray<double> m_expected;            // per founder
    double m_fEffectiveFounders = 0;
    double m_fFounderGenomeEquivalents = 0;
    double m_fEffectiveAncestors = 0;
    double m_fAncestorsLower = 0, m_fAncestorsUpper = 0;
    int m_nAncestors = 0;
    CTrackedArray<CPopEffectiveAncestor> m_ancestors;
    CTrackedArray<int> m_offspring;  // offspring count by analysis number
    CTrackedArray<int> m_popIndex;   // population number -> analysis number

    int GetWorkingSize() const { return m_spec.m_nTotal; }
    int GetReferenceDescendantPosition(int referencePos) const
    {
        return referencePos >= 0 && referencePos < m_nDescendants ? referencePos : -1;
    }

private:
    CString Prepare(CPopResponsivenessHandler& handler, const CPop& pop, const CPopReferenceGroups& groups);
    // Contributions of every individual to the reference descendants through the links
    // still positive (not divided by their count).
    void Contributions(double* c) const;
};

// The gene drop's generator: two 32-bit words, a multiply-with-carry step each; the result
// is bit 0 of the new w.
struct CPopRandomBits {
    unsigned w = 9874, z = 987;
    int Next()
    {
        z = 36969 * (z & 0xFFFF) + (z >> 16);
        w = 18000 * (w & 0xFFFF) + (w >> 16);
        return static_cast<int>(w & 1);
    }
};
int NextRandomBit(CPopRandomBits& state);
