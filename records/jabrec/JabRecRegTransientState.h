// The vaccination register's working state: after the user's saves, for each vaccination record
// with an animal, a vet and a date, the offer to make the vet the animal's usual vet and the
// offer of a vet record for the visit, opened already filled in.
#pragma once

#include "registers/RegTransientState.h"

#include <vector>

class CJabRecRegTransientState : public CRegTransientState {
    DECLARE_DYNCREATE(CJabRecRegTransientState)

public:
    CJabRecRegTransientState() = default;

    // Collects the records of the user's batch; a quiet batch (the program's own) asks nothing.
    void OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    // Runs the questions for the records collected, the added ones first.
    void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;

    void RecordSavedJabRecs(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);

private:
    void FollowUp(int nEntry, BOOL bNew);

    std::vector<int> m_added;
    std::vector<int> m_changed;
};
