/*
 * Supplies the default behaviour that record kinds override: most notifications do nothing, while
 * beginning, cancelling and ending a batch maintain a flag. The duplicate check walks one index
 * per duplicate-detection field and compares neighbouring records, and EstimateCheckWork predicts
 * the progress steps it will take. The questions asked after a save look up, through CountLinking,
 * whether a linked record was already made and word themselves accordingly. A sorted list of entry
 * numbers remembers which follow-ups are done. Without a register the check and the count have
 * nothing to work on and return at once.
 */
#include "registers/RegTransientState.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/RegisterLoadErrors.h"

#include "foundation/ItemVector.h"
#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/PromptException.h"
#include "foundation/Terms.h"

#include "database/InconsistencyReport.h"
#include "database/RegIndex.h"
#include "database/SmartEntNoArray.h"
#include "fields/BOOLFieldVal.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRegTransientState, CObject)

void CRegTransientState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0xA4) << BYTE(0);
        ar.BeginCrcBlock();
        ar << ar.EndCrcBlock();
        return;
    }
    ReadStoredByteHead(ar, 0xA4, 0, IDS_LOADERR_TRANSIENT_EXPECTED, IDS_LOADERR_TRANSIENT_FORMAT);
    ar.BeginCrcBlock();
    // The computed checksum is dropped: the block is empty, so the stored word is compared with 0
    // directly. The block is closed before that word is read, which keeps the word out of its own
    // checksum.
    ar.EndCrcBlock();
    WORD stored = 0;
    ar >> stored;
    if (stored != 0)
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CRegTransientState::OnBeginEntChanges(int)
{
    // An override has to call the base or set the flag itself, or IsInBatch goes on answering
    // FALSE during the batch. The commit and follow-up hooks leave the flag alone; cancelling or
    // ending the batch clears it.
    m_bInBatch = TRUE;
}

void CRegTransientState::OnCancelEntChanges(const CSmartEntNoArray&, const CSmartEntNoArray&)
{
    m_bInBatch = FALSE;
}

void CRegTransientState::OnCommitEntChanges(int, const CSmartEntNoArray&, const CSmartEntNoArray&) {}

void CRegTransientState::ApplyFollowUpChanges(int, const CSmartEntNoArray&, const CSmartEntNoArray&) {}

void CRegTransientState::OnEndEntChanges(int)
{
    m_bInBatch = FALSE;
}

void CRegTransientState::OnEntAdded(int) {}
void CRegTransientState::OnEntStored(int) {}
void CRegTransientState::OnBeforeDeleteEnt(int) {}
void CRegTransientState::OnAfterDeleteEnt(int) {}
void CRegTransientState::OnAllEntsDeleted() {}

void CRegTransientState::FindSimilarEnts(int, CItemVector& entries, CItemVector& percentages, BOOL* pbMore)
{
    entries.FreeAll();
    percentages.FreeAll();
    if (pbMore)
        *pbMore = FALSE;
}

void CRegTransientState::RunKindChecks() {}
void CRegTransientState::AddCheckChoices(CStringArray&) {}

int CRegTransientState::EstimateCheckWork(DWORD dwFlags)
{
    if (!(dwFlags & checkDuplicates) || !m_pReg)
        return 0;
    CFieldArray fields;
    m_pReg->GetDupDetectFields(fields);
    // One step per record and field: 2 fields and 500 records make 1000. DetectInconsistencies
    // advances its progress by the same measure.
    return static_cast<int>(fields.GetSize()) * m_pReg->GetEntCount();
}

BOOL CRegTransientState::DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags,
                                               CInconsistencyReport* pReport)
{
    // TRUE here means only that nobody cancelled, not that a check was made. FALSE is kept for a
    // cancel.
    if (!(dwFlags & checkDuplicates) || !m_pReg || !pReport || m_pReg->GetEntCount() == 0)
        return TRUE;
    CFieldArray fields;
    m_pReg->GetDupDetectFields(fields);
    const int regNo = m_pReg->GetRegNo();
    for (INT_PTR f = 0; f < fields.GetSize(); ++f) {
        const EField field = fields[f];
        // Counts the steps this field still owes the progress display. For 500 records the loop
        // takes 499 steps, one per pair, and the last is made up after it, as are those skipped by
        // an early end or a missing index.
        int remaining = m_pReg->GetEntCount();
        const CString label = m_pReg->GetFieldLongLabel(field);
        const CRegIndex* pIndex = m_pReg->FindIndex(GetDupDetectIndexName(field));
        // Starts empty for each field, so a record is reported at most once per field but may be
        // reported again for another.
        CRegMap reported;
        // Each record is compared only with the one before it, so the check depends on the index
        // placing equal texts side by side. A field without an index is passed over.
        for (int d = 1; pIndex && d < pIndex->GetCount(); ++d) {
            --remaining;
            if (pProgress) {
                pProgress->Advance(1);
                if (pProgress->PumpMessages())
                    return FALSE;
            }
            // The walk fetches values from record after record, so the register is asked to trim
            // its resident ones every 100 steps.
            if (d % 100 == 0)
                m_pReg->TrimResidentEnts(FALSE);
            const int a = pIndex->GetEntryAt(d - 1), b = pIndex->GetEntryAt(d);
            CEntFieldValPtr va, vb;
            m_pReg->GetEntFieldVal(va, a, field);
            // Ending here relies on the index keeping records without a value behind all those
            // that have one.
            if (!va.IsSet())
                break;
            m_pReg->GetEntFieldVal(vb, b, field);
            const CString ta = va.GetText(""), tb = vb.GetText("");
            // If only the second value is unset, the next step meets it as the first of its pair
            // and ends the walk.
            if (!vb.IsSet() || ta.CompareNoCase(tb) != 0)
                continue;
            // In a run of three equal texts the middle record belongs to two pairs. The map keeps
            // it from being reported twice.
            for (int n : {a, b}) {
                if (reported.IsSet(n))
                    continue;
                reported.Set(n);
                const CString text = n == a ? ta : tb;
                CString line;
                line.Format("'%s' %s '%s' is not unique", m_pReg->GetEntName(n), label, text);
                pReport->AddError("%s", ExpandTerms(line).GetString());
                pReport->MarkEnt(regNo, n);
            }
        }
        if (pProgress && remaining > 0)
            pProgress->Advance(remaining);
    }
    return TRUE;
}

void CRegTransientState::ReadOldFormat(CArchive&) {}

void CRegTransientState::MarkFollowUpDone(int nEntry)
{
    // Inserting at the lower bound keeps the list sorted and free of duplicates, and the binary
    // search in IsFollowUpDone needs that order. Marking 4 in {2, 7} gives {2, 4, 7}; marking it
    // again changes nothing.
    const auto it = std::lower_bound(m_followUpsDone.begin(), m_followUpsDone.end(), nEntry);
    if (it == m_followUpsDone.end() || *it != nEntry)
        m_followUpsDone.insert(it, nEntry);
}

BOOL CRegTransientState::IsFollowUpDone(int nEntry) const
{
    return std::binary_search(m_followUpsDone.begin(), m_followUpsDone.end(), nEntry);
}

int CRegTransientState::CountLinking(int nEntry, EField countField) const
{
    if (!m_pReg)
        return 0;
    // The count field comes in two forms: a flag, which counts as 1 or 0, and a number, which is
    // taken as it is.
    CEntFieldValPtr value;
    m_pReg->GetEntFieldVal(value, nEntry, countField, CEnt::modeCurrent);
    // A kind that marks the follow-up it made with a flag counts it as one.
    if (const auto* pMark = value.IsSet() ? dynamic_cast<const CBOOLFieldVal*>(value.Get()) : nullptr)
        return pMark->m_bValue ? 1 : 0;
    return value.GetInt(0);
}

BOOL CRegTransientState::AskAddAccountingRecord(BOOL bNew, int nEntry, EField countField, BOOL bAmountChanged,
                                                BOOL bAmountValid, long long amount, LPCTSTR pszKindName)
{
    static const char kAsk[] = "Do you want to add an accounting record for this %s?";
    BOOL bResult = FALSE;
    // An amount of 0 is treated like a missing one, so entering 0 counts as clearing the field.
    const BOOL bHasAmount = bAmountValid && amount != 0;
    if (bNew && bHasAmount)
        bResult = YesNoMsg(nullptr, 0, kAsk, pszKindName);
    if (bAmountChanged) {
        // An earlier accounting record changes the question to one that defaults to No, so that a
        // quick confirmation does not enter a second.
        const int c = CountLinking(nEntry, countField);
        if (bHasAmount) {
            if (c > 0)
                return YesNoMsgDefaultNo(
                    nullptr, 0,
                    "Do you want to add an accounting record for this %s?\n\nNOTE: you may not want to do this, as "
                    "you appear to have already entered such an accounting record in the past. If, instead, you "
                    "want to update that accounting record, you should click 'No' here, and then go and manually "
                    "update that record.",
                    pszKindName);
            return YesNoMsg(nullptr, 0, kAsk, pszKindName);
        }
        // With the amount gone there is nothing to add, so the user only gets a notice about the
        // record left behind, and the answer stays FALSE.
        if (c > 0)
            InfoMsg(nullptr,
                    "You have cleared the %s field, for which you added an accounting record in the past.\n\nYou "
                    "may wish to manually remove that accounting record now.",
                    pszKindName);
    }
    return bResult;
}

BOOL CRegTransientState::AskAddDiaryEntry(BOOL bNew, int nEntry, EField countField, LPCTSTR pszKindName,
                                          LPCTSTR pszWhat)
{
    // For a new record the count is not even looked up. The text names pszWhat first and the kind
    // second, the reverse of the parameter order.
    if (bNew || CountLinking(nEntry, countField) == 0)
        return YesNoMsg(nullptr, 0, "Do you want to add %s to the appointments/tasks diary for this %s?", pszWhat,
                        pszKindName);
    return YesNoMsgDefaultNo(
        nullptr, 0,
        "Do you want to add %s to the appointments/tasks diary for this %s?\n\nNOTE: you may not want to do this, "
        "as you appear to have already entered such an entry in the past. If, instead, you want to update that "
        "record in the appointments/tasks diary, you should click 'No' here, and then go and manually update that "
        "record.",
        pszWhat, pszKindName);
}

BOOL CRegTransientState::AskAddLinkedRecord(BOOL bNew, int nEntry, EField countField, LPCTSTR pszKindName,
                                            LPCTSTR pszWhat)
{
    // Follows the same rule as AskAddDiaryEntry: the plain question while nothing links to the
    // record, and one that defaults to No once something does.
    if (bNew || CountLinking(nEntry, countField) == 0)
        return YesNoMsg(nullptr, 0, "Do you want to add %s for this %s?", pszWhat, pszKindName);
    return YesNoMsgDefaultNo(
        nullptr, 0,
        "Do you want to add %s for this %s?\n\nNOTE: you may not want to do this, as you appear to have already "
        "entered such an entry in the past. If, instead, you want to update that record, you should click 'No' "
        "here, and then go and manually update that record.",
        pszWhat, pszKindName);
}
