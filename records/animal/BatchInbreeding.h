// The inbreeding coefficients of many animals from one pass over their pedigree, for the exports
// that list a coefficient for every animal: one Meuwissen and Luo pass, in which an animal's
// coefficient comes from its parents' and its ancestors' contributions once, instead of a
// calculation of its own per animal.
//
// It answers only where the pass gives what the register's calculator gives for the animal with
// the default generations and method ("InbreedingGens", "InbreedingOptimization"): a relaxed
// method in double precision, and an animal whose whole pedigree lies within those generations
// (so that the calculator cuts nothing off), within 12 generations (so that no limit of the
// calculator's working storage applies), without a loop and not ignored itself. For any other
// animal the caller asks the calculator.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CReg;
class CAnimalRegTransientState;

class CBatchInbreeding {
public:
    // The deepest pedigree the pass answers for.
    static constexpr int nMaxGenerations = 12;

    // Over the animal register's committed linkage; answers nothing while a change batch is open
    // or when the preferences choose a method the pass does not give.
    explicit CBatchInbreeding(CReg& animals);

    // The coefficient as FormatInbreedingPercent writes it; FALSE when the pass cannot say (the
    // caller asks the calculator).
    BOOL GetCoefficientText(int nEntry, CString& text);
    // The coefficient itself (0 to 1); FALSE as above.
    BOOL GetCoefficient(int nEntry, double& value);

private:
    static constexpr int kUnknown = -1;  // a parent not known, or one the calculator leaves out
    static constexpr uint8_t kTooDeep = 0xFF;

    int ParentOf(int nEntry, bool bSire) const;
    // The generations of the animal's pedigree (0: no parents), kTooDeep beyond the limit or in a
    // loop; worked out once per animal, ancestors first.
    uint8_t DepthOf(int nEntry);
    double Compute(int nEntry);

    CAnimalRegTransientState* m_pState = nullptr;
    int m_nLimit = 0;                                   // generations answered for; 0: none
    std::vector<uint8_t> m_depth;                       // by entry: 0 not known yet, else depth + 1, or kTooDeep
    std::vector<double> m_coefficient;                  // by entry: NaN until known
    std::map<std::pair<int, int>, double> m_byParents;  // full siblings share their coefficient
    // The Meuwissen and Luo pass's scratch, kept from one animal to the next.
    std::vector<double> m_contribution;
    std::vector<uint32_t> m_listed;
    uint32_t m_nStamp = 0;
    std::vector<std::pair<long long, int>> m_heap;
};
