// The record kind's hook object for a register as a whole: change batches beginning and
// ending, records added, stored and deleted, consistency checks and the questions asked after
// a save. The base does the generic parts; each record kind derives its own.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "database/FieldIds.h"

#include <vector>

class CArchive;
class CReg;
class CSmartEntNoArray;
class CItemVector;
class CStringArray;
class CInconsistencyReport;
class CProgressDisplay;
struct CCharPairSignature;

class CRegTransientState : public CObject {
    DECLARE_DYNCREATE(CRegTransientState)

public:
    CRegTransientState() = default;
    explicit CRegTransientState(CReg* pReg) : m_pReg(pReg) {}
    ~CRegTransientState() override = default;

    CReg* GetReg() const { return m_pReg; }
    void SetReg(CReg* pReg) { m_pReg = pReg; }
    BOOL IsInBatch() const { return m_bInBatch; }

    // Byte 0xA4, version byte 0 and an empty checksum block (a WORD 0).
    void Serialize(CArchive& ar) override;
    virtual void Dump() const {}

    virtual void OnBeginEntChanges(int nMode);
    virtual void OnCancelEntChanges(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);
    virtual void OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);
    virtual void ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts);
    virtual void OnEndEntChanges(int nMode);
    virtual void OnEntAdded(int nEntry);
    virtual void OnEntStored(int nEntry);
    virtual void OnBeforeDeleteEnt(int nEntry);
    virtual void OnAfterDeleteEnt(int nEntry);
    virtual void OnAllEntsDeleted();
    // Empties both vectors; *pbMore becomes 0.
    virtual void FindSimilarEnts(int nEntry, CItemVector& entries, CItemVector& percentages, BOOL* pbMore);
    // A kept signature of the record's text in the field, for kinds that cache one; null
    // (the base) when the caller must build it from the text.
    virtual const CCharPairSignature* GetCachedSignature(int nEntry, EField field, CCharPairSignature& buffer)
    {
        (void)nEntry, (void)field, (void)buffer;
        return nullptr;
    }
    virtual void RunKindChecks();
    virtual void AddCheckChoices(CStringArray& choices);
    // Duplicate-detection fields times records when bit 0x800 asks for the duplicate check.
    enum { checkDuplicates = 0x800 };
    virtual int EstimateCheckWork(DWORD dwFlags);
    // The base runs the duplicate check (bit 0x800): records whose texts in a
    // duplicate-detection field are equal, case ignored. FALSE when the user cancelled.
    virtual BOOL DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags, CInconsistencyReport* pReport);
    // Register blocks older than the stored transient state: the base reads nothing.
    virtual void ReadOldFormat(CArchive& ar);

    // Questions of the record kinds' after-save steps; TRUE means Yes. The count field
    // counts the records of another kind that already link to record n.
    BOOL AskAddAccountingRecord(BOOL bNew, int nEntry, EField countField, BOOL bAmountChanged, BOOL bAmountValid,
                                long long amount, LPCTSTR pszKindName);
    BOOL AskAddDiaryEntry(BOOL bNew, int nEntry, EField countField, LPCTSTR pszKindName, LPCTSTR pszWhat);
    BOOL AskAddLinkedRecord(BOOL bNew, int nEntry, EField countField, LPCTSTR pszKindName, LPCTSTR pszWhat);

    // The records whose follow-up records were made in the current batch, kept sorted: storing
    // the mark of a follow-up is itself a change, which must not raise the questions again.
    void MarkFollowUpDone(int nEntry);
    BOOL IsFollowUpDone(int nEntry) const;
    void ClearFollowUpsDone() { m_followUpsDone.clear(); }

protected:
    int CountLinking(int nEntry, EField countField) const;

    CReg* m_pReg = nullptr;
    BOOL m_bInBatch = FALSE;

private:
    std::vector<int> m_followUpsDone;
};
