// The question and the answer of an inbreeding computation, and the forwarders the rest of the
// program calls with the animal register. The engine itself is a part of the register's
// working state (AnimalRegTransientState.h).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"

class CReg;
class CStringArray;

// The computation methods ("InbreedingOptimization").
enum EInbreedingMethod : int {
    icm_strict_min = 1,    // strict, a common ancestor's own inbreeding over the smaller budget
    icm_strict_max = 2,    // strict, over the larger budget
    icm_relaxed_max = 3,   // relaxed, maximal coefficient
    icm_relaxed_fast = 4,  // relaxed, maximal speed
};

// What the engine is run for.
enum EInbreedingMode : int {
    icmode_coefficient = 0,
    icmode_circularity = 1,
    icmode_collect_all = 2,
    icmode_collect_common = 3,
};

// The question (also the key of the result cache). The subject ENTRY_NONE asks for the
// would-be offspring of the dam and the sire.
struct CICKey {
    int m_nSubject = ENTRY_NONE;
    int m_nDam = ENTRY_NONE;
    int m_nSire = ENTRY_NONE;
    int m_nGenerations = 0;
    int m_nOptimisation = icm_strict_min;

    bool operator==(const CICKey& other) const
    {
        return m_nSubject == other.m_nSubject && m_nDam == other.m_nDam && m_nSire == other.m_nSire &&
               m_nGenerations == other.m_nGenerations && m_nOptimisation == other.m_nOptimisation;
    }
    // The cache's hash (generations, subject, dam and sire folded in that order).
    unsigned int Hash() const;
};

// The answer.
struct CICData {
    double m_dCoefficient = 0;
    int m_nGenerationsUsed = 0;   // the limit applied after clamping
    int m_nGenerationsFound = 0;  // deepest generation holding an ancestor (parents are 1)
    int m_nFullGenerations = 0;   // leading generations in which every ancestor is known
    long long m_nTheoreticalMax = 0;
    int m_nAncestorsFound = 0;  // occurrences: an ancestor reached by n paths counts n times
    int m_nUniqueAncestors = 0;
    int m_nCommonAncestors = 0;  // in both the sire's and the dam's pedigree
    int m_nRepeatOccurrences = 0;
    int m_nElapsedMs = 0;
    int m_nCircularityStart = 0;  // path positions of a loop; an end above 0 is an error
    int m_nCircularityEnd = 0;
    BOOL m_bTooManyAncestors = FALSE;
    BOOL m_bCancelled = FALSE;  // the user stopped a long computation
    // A strict method asked too many questions: the coefficient is the relaxed method's over
    // the same ancestors, and its text says so.
    BOOL m_bRelaxedFallback = FALSE;
    CString m_strCircularity;
    double m_dCompleteness = 0;

    BOOL HasError() const { return m_nCircularityEnd > 0 || m_bTooManyAncestors || m_bCancelled; }
    BOOL IsTooManyAncestors() const { return m_bTooManyAncestors; }
    // The coefficient as a percentage (followed by " (relaxed)" for a strict method's answer
    // that fell back to the relaxed one), or the error code: "!G<start>-<end>" for a loop, "!E"
    // for too many ancestors, "!C" for a computation the user stopped.
    CString FormatCoefficient() const;
    // The block printed after the figures (figure 9): the loop found, or what "!E" means; empty
    // for a result without an error.
    CString GetClosingText() const;
};

// The fraction as a percentage with at most "InbreedingPrecision" decimals.
CString FormatInbreedingPercent(double value);

// Forwarders to the animal register's engine (an empty result when the register is not an
// animal register).
void GetAnimalInbreeding(CReg& animals, int nEntry, int nGenerations, int nOptimisation, CICData& result);
void GetMatingInbreeding(CReg& animals, int nDam, int nSire, int nGenerations, int nOptimisation, CICData& result);
CString GetCircularityText(CReg& animals, int nEntry, int nGenerations);

// The "InbreedingCoefficient" texts of forms and list columns: argument 1 the item (0 the
// coefficient, 1 generations found ... 14 completeness), argument 2 the generations, argument
// 3 the method; an animal, the would-be offspring of a pair, and the relationship of two
// animals.
CString FormatInbreedingToken(CReg& animals, int nEntry, const CStringArray& params);
CString FormatPairInbreedingToken(CReg& animals, int nDam, int nSire, const CStringArray& params);
CString FormatRelationshipCoefficient(CReg& animals, int nFirst, int nSecond, const CStringArray& params);
