// The vet register's working state: after the user's saves, for each vet record with an
// animal, a vet and a visit date, the offers to make the vet the animal's usual vet, to add an
// accounting record for the fee and to add a follow-up appointment to the diary.
#pragma once

#include "registers/RegTransientState.h"

#include <vector>

class CEnt;

class CVetRecRegTransientState : public CRegTransientState {
    DECLARE_DYNCREATE(CVetRecRegTransientState)

public:
    CVetRecRegTransientState() = default;

    void OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;

private:
    struct SUpdated {
        int nEntry;
        bool bFeeChanged;
    };
    void NoteSaved(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);
    void FollowUp(int nEntry, BOOL bNew, BOOL bFeeChanged);
    BOOL AddFeeRecord(CEnt& vetRec, int nAnimal, int nVet, long long fee);

    std::vector<int> m_added;
    std::vector<SUpdated> m_updated;
};
