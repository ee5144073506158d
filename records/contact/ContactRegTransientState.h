// The contact register's working state: the map from cattery names to the contacts that list
// them (built when first asked, dropped whenever contacts change), the offers made after a save
// that added cattery names (breeders of animals whose names begin with a new name, owners of
// animals whose names end with it), and the check for cattery names that two contacts share.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "registers/RegTransientState.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// A contact's cattery names from its Prefixes text: split at commas outside parentheses
// (which nest), trimmed of blanks, empty parts dropped.
void SplitCatteryNames(const CString& prefixes, CStringArray& names);
// The key a cattery name is compared by: the name upper-cased.
CString CatteryNameKey(const CString& name);

class CContactRegTransientState : public CRegTransientState {
    DECLARE_DYNCREATE(CContactRegTransientState)

public:
    CContactRegTransientState() = default;
    ~CContactRegTransientState() override = default;

    // The check option of "Detect Database Inconsistencies" for cattery names two contacts share.
    enum { checkDuplicateCatteries = 0x10 };
    static CString GetCheckOptionText();

    // ---- Change batches --------------------------------------------------------------------------
    void OnCancelEntChanges(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    void OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts) override;
    void OnEntAdded(int nEntry) override;
    void OnEntStored(int nEntry) override;
    void OnAfterDeleteEnt(int nEntry) override;
    void OnAllEntsDeleted() override;

    // ---- Checks ------------------------------------------------------------------------------
    void AddCheckChoices(CStringArray& choices) override;
    int EstimateCheckWork(DWORD dwFlags) override;
    BOOL DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags, CInconsistencyReport* pReport) override;

    // ---- Cattery names -------------------------------------------------------------------------
    // The contact that lists the cattery name (case ignored; of several, the highest entry),
    // ENTRY_NONE when none does or the name is empty.
    int FindContactByCatteryName(const CString& name);
    // The most blanks in any cattery name; 0 when there is none.
    int GetMaxCatteryNameBlanks();
    void BuildCatteryNameMap();
    BOOL IsCatteryMapBuilt() const { return m_bCatteryMapBuilt; }

    // Appends to the pending offers the cattery names new in the changed contacts (an old name
    // written in other letter case is not new) and every name of the added contacts.
    void CollectNewCatteryNames(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);
    int GetPendingCount() const { return static_cast<int>(m_pendingContactEntNos.size()); }
    const CString& GetPendingName(int i) const { return m_pendingCatteryNames[static_cast<size_t>(i)]; }
    int GetPendingContact(int i) const { return m_pendingContactEntNos[static_cast<size_t>(i)]; }

    // The answers of the offers' questions: IDYES, IDNO, and with more names to come also these.
    enum { answerYesToAll = 0x4001, answerNoToAll = 0x4002 };
    // Asks an offer: bMore says that the box offers "&Yes to all" and "&No to all" too. The
    // program's windows may put a box of their own; without one the message boxes ask.
    using OfferQuestion = std::function<int(const CString& text, BOOL bMore)>;
    static void SetOfferQuestion(OfferQuestion question);

private:
    // The offers of one kind: the breeders of animals named from a pending name, or the owners.
    void MakeOffers(BOOL bBreeder);

    std::vector<CString> m_pendingCatteryNames;
    std::vector<int> m_pendingContactEntNos;
    std::unordered_map<std::string, int> m_catteryNameMap;
    BOOL m_bCatteryMapBuilt = FALSE;
    int m_nMaxCatteryNameBlanks = 0;
};
