// The show register's working state: the sorted show and class names that the name combo boxes
// offer, the follow-up records offered after show records are saved (an entry-fee expense, a
// prize-money income and a diary entry for a show still to come) and the show consistency check.
// Changes made in the program's own mode (the show data entry tool) get no follow-ups.
#pragma once

#include "registers/RegTransientState.h"

#include "records/showing/ShowingShows.h"

#include <functional>
#include <set>
#include <vector>

class CShowingRegTransientState : public CRegTransientState {
    DECLARE_DYNCREATE(CShowingRegTransientState)

public:
    enum { checkShows = 0x20 };
    static CString GetCheckOptionText();

    // The names in collation order, each once, in title case.
    void GetShowNames(CStringArray& names) const;
    void GetClassNames(CStringArray& names) const;

    // Picks the organising body among the contacts; ENTRY_NONE when the user cancelled. The window
    // share installs the record selection dialog; without one no body can be chosen.
    using OrganisingBodyPicker = std::function<int(CReg& contacts)>;
    static OrganisingBodyPicker& BodyPicker();

    void OnBeginEntChanges(int nMode) override;
    void OnEntAdded(int nEntry) override;
    void OnEntStored(int nEntry) override;
    void OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;

    void AddCheckChoices(CStringArray& choices) override;
    int EstimateCheckWork(DWORD dwFlags) override;
    // The show check (bit 0x20), then the base checks; FALSE at once when the user cancels.
    BOOL DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags, CInconsistencyReport* pReport) override;

private:
    struct SNameLess {
        bool operator()(const CString& a, const CString& b) const;
    };
    struct SChanged {
        int nEntry;
        bool bPrizeChanged;
        bool bFeeChanged;
    };

    void AddNamesOfEnt(int nEntry);
    void RememberSavedRecords(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);
    void FollowUp(int nEntry, bool bNew, bool bFeeChanged, bool bPrizeChanged);
    // The body when known; else the picker until a body is chosen or the user gives up.
    int AskForOrganisingBody(int nEntry, int nBody, bool& bAsked);
    // Opens the new accounting record; TRUE when the user saved it.
    BOOL AddMoneyRecord(int nEntry, int nBody, bool bFee, DWORD dwAmount);
    BOOL AddDiaryRecord(int nEntry, int nBody);
    // Sets the follow-up's mark on the show record and keeps its next save from asking again.
    void MarkDone(int nEntry, EField mark);

    void CheckShowGroup(CReg& reg, const std::vector<int>& group, const CShowInfo& show, CInconsistencyReport& report);

    std::set<CString, SNameLess> m_showNames;
    std::set<CString, SNameLess> m_classNames;
    std::vector<int> m_added;
    std::vector<SChanged> m_changed;
};
