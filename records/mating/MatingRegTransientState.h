// The mating register's working state: the stud-fee follow-up of a save. Where one parent
// belongs to the database owner and the other to someone else, the other owner's contact is
// marked (UsedYourStuds or UsedTheirStuds), and a mating with a fee or costs is offered as an
// accounting record: income when the owner's male served, expense when the owner's female was
// served.
#pragma once

#include "platform/base/String.h"

#include "database/FieldIds.h"
#include "database/SmartEntNoArray.h"
#include "fields/EntryNo.h"
#include "registers/RegTransientState.h"

#include <functional>
#include <vector>

class CReg;

// The stud-fee accounting record a mating offers, as the accounting kind is to fill it.
struct SStudFeeRecord {
    BOOL bIncome = TRUE;        // the database owner's male served
    int nContact = ENTRY_NONE;  // the other owner
    int nLicUser = ENTRY_NONE;  // the database owner's contact
    int nAnimal = ENTRY_NONE;   // the owner's parent
    CString strCategory;        // "Stud Fee Income" or "Stud Fee Expense"
    DWORD dwTotal = 0;          // Fee plus Costs, a packed currency amount
    CString strDescription;     // "Mating with <the other parent>[; <tag>]"
    BOOL bPaid = FALSE;         // today is the date paid
};

class CMatingRegTransientState : public CRegTransientState {
    DECLARE_DYNCREATE(CMatingRegTransientState)

public:
    CMatingRegTransientState() = default;
    ~CMatingRegTransientState() override = default;

    // ---- Change batches (quiet batches, mode 1, ask nothing) ---------------------------------
    void OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;

    // Appends the matings to the lists of the batch; a changed mating is marked when its total
    // of Fee and Costs differs from the total before the change.
    void RecordSavedMatings(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);

    // ---- What the rest of the program gives the follow-up ------------------------------------
    // Whether the contact names belong to the database owner: the own user's number, -1 for
    // none. Until one is installed, no contact is the owner's.
    using OwnerNameTest = std::function<int(const CString& title, const CString& forenames, const CString& surname)>;
    static void SetOwnerNameTest(OwnerNameTest test);
    // Opens the prefilled stud-fee record in the accounting record's dialog; TRUE when the user
    // confirmed and the record was added. Until the accounting kind installs one, no stud fee
    // is offered (only the contacts are marked).
    using StudFeeRecordMaker = std::function<BOOL(CMatingRegTransientState& state, const SStudFeeRecord& record)>;
    static void SetStudFeeRecordMaker(StudFeeRecordMaker maker);

private:
    void FollowUp(int nMating, BOOL bNew);
    BOOL IsOwnersContact(int nContact) const;
    // Sets the role flag of the contact with an update stamp; nothing when it is set already or
    // the contact cannot be edited.
    void MarkContact(int nContact, EField flag);

    CSmartEntNoArray m_added;
    CSmartEntNoArray m_changed;
    CSmartEntNoArray m_handled;
    std::vector<bool> m_totalChanged;  // parallel to m_changed
    bool m_bTotalChanged = false;      // of the changed mating being followed up
};

// The mating's Fee plus Costs (an absent amount counts as 0), in the view of the record
// (CEnt::modeCurrent, or modeEditSnapshot for the values before the batch).
DWORD GetMatingTotalCharge(CReg& matings, int nEntry, int nView);
