// Kinship sums: for each member of a chosen set, the sum of its kinship coefficients with
// every member of the set, itself included.
#pragma once

#include "platform/base/String.h"

#include "population/PopPedigree.h"
#include "population/PopRelationship.h"

class CPopResponsivenessHandler;

class CPopKinship {
public:
    // The sums of the n set members (analysis numbers) over the pedigree of the layout's
    // total; the rows of the extra lists' individuals are kept as well (they get no sums).
    // Empty text on success; otherwise the error or cancellation text, sums incomplete.
    CString ComputeKinship(CPopResponsivenessHandler& handler, int n, const int* pSet, const CPopPedigreeSpec& layout,
                           const CPopParentPair* pPairs, CPopNumberList extra1 = {}, CPopNumberList extra2 = {});

    bool IsComputed() const { return m_bComputed; }
    int GetSetSize() const { return m_n; }
    const int* GetSet() const { return m_set.Get(); }
    // The sum of member i, in set order.
    double GetSum(int i) const { return m_sums[i]; }
    // 1 - (1/n) sum_i (K_i / n); 0 when n <= 0.
    double GetGeneDiversity() const;
    CPopCompressedRelationshipMatrix& GetMatrix() { return m_matrix; }

    // What a prospective offspring of the kept rows s and d, of weight x, would bring: its
    // mean kinship with the set and the set's gene diversity with it added. Cells read 0 once
    // the matrix has failed, and the offspring's own kinship then counts as 0.5 x.
    double GetOffspringMeanKinship(int s, int d, double x);
    double GetGeneDiversityWithOffspring(int s, int d, double x);
    // sum over the set members c of a(p, c), for a kept row p (formed once per p).
    double GetRelationshipSum(int p);

private:
    // sum over the set members c of a(s, c) + a(d, c).
    double SumParentRelationships(int s, int d);
    double SumRelationships(int p);

    CPopCompressedRelationshipMatrix m_matrix;
    bool m_bComputed = false;
    int m_n = 0;
    CTrackedArray<int> m_set;
    CTrackedArray<double> m_sums;
    double m_fTotal = 0;              // the sum of the sums
    CTrackedArray<double> m_rowSums;  // GetRelationshipSum's, by analysis number; -1 until formed
};
