/*
 * Remembers which vet records interactive saves added or changed, and then works through them with
 * follow-up questions. OnCommitEntChanges and ApplyFollowUpChanges both feed the lists m_added and
 * m_updated through NoteSaved; ApplyFollowUpChanges then empties the lists and calls FollowUp for
 * the records. FollowUp reads the saved record, makes its offers and marks the record for each
 * follow-up that was really created. Marks from the previous round are cleared at commit, before
 * new records are noted.
 */
#include "records/vetrec/VetRecRegTransientState.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/SmartEntNoArray.h"
#include "fields/CurrencyFieldVal.h"
#include "registers/Reg.h"

#include "records/CareFollowUps.h"
#include "records/acct/AcctTrade.h"
#include "records/appt/ApptEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include <algorithm>
#include <memory>

using namespace carefollowup;

IMPLEMENT_DYNCREATE(CVetRecRegTransientState, CRegTransientState)

namespace {
// The lock mask of the appointment a follow-up opens: its animal and contact stay as given.
constexpr DWORD kApptLocks = apptlock_animal | apptlock_contact;

// The fee of record n in the view asked for; FALSE when it is not set.
BOOL ReadFee(CReg& reg, int nEntry, int nMode, DWORD& amount)
{
    // amount is written only when the result is TRUE, so callers must test the result or give
    // amount a starting value.
    CEntFieldValPtr value;
    reg.GetEntFieldVal(value, nEntry, v_currency_fee, nMode);
    const auto* p = value.IsSet() ? dynamic_cast<const CCurrencyFieldVal*>(value.Get()) : nullptr;
    if (!p || !p->m_dwPresent)
        return FALSE;
    amount = p->m_dwAmount;
    return TRUE;
}
}  // namespace

// Can run more than once before the lists are used, so an entry number is kept once in each list.
void CVetRecRegTransientState::NoteSaved(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts)
{
    for (int i = 0; i < newEnts.GetCount(); ++i)
        if (std::find(m_added.begin(), m_added.end(), newEnts.GetAt(i)) == m_added.end())
            m_added.push_back(newEnts.GetAt(i));
    for (int i = 0; i < changedEnts.GetCount(); ++i) {
        const int n = changedEnts.GetAt(i);
        DWORD before = 0, now = 0;
        const BOOL bBefore = ReadFee(*m_pReg, n, CEnt::modeEditSnapshot, before);
        const BOOL bNow = ReadFee(*m_pReg, n, CEnt::modeCurrent, now);
        // A change in whether the fee is set counts as well as a change of amount: from unset to 0
        // is a change, while unset before and after is none.
        const bool bChanged = bBefore != bNow || (bNow && before != now);
        auto it = std::find_if(m_updated.begin(), m_updated.end(), [n](const SUpdated& u) { return u.nEntry == n; });
        if (it == m_updated.end())
            m_updated.push_back({n, bChanged});
        else
            it->bFeeChanged = it->bFeeChanged || bChanged;
    }
}

void CVetRecRegTransientState::OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                  const CSmartEntNoArray& changedEnts)
{
    // The base class sees every commit, whatever its mode; only the notes below are limited to
    // interactive saves.
    CRegTransientState::OnCommitEntChanges(nMode, newEnts, changedEnts);
    if (nMode != changes_interactive || !m_pReg)
        return;
    // Without this, a record followed up after an earlier save would be passed over by
    // ApplyFollowUpChanges when it is changed again.
    ClearFollowUpsDone();
    NoteSaved(newEnts, changedEnts);
}

void CVetRecRegTransientState::ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                    const CSmartEntNoArray& changedEnts)
{
    if (nMode != changes_interactive || !m_pReg)
        return;
    NoteSaved(newEnts, changedEnts);
    std::vector<int> added;
    std::vector<SUpdated> updated;
    // The loops below walk local lists because FollowUp asks questions and opens windows. A save
    // noted in the meantime goes into the emptied members and cannot disturb the vector being
    // walked.
    added.swap(m_added);
    updated.swap(m_updated);
    for (int n : added)
        FollowUp(n, TRUE, FALSE);
    // A record that was both added and changed has had its questions as a new record and is not
    // asked about twice.
    for (const SUpdated& u : updated)
        if (!IsFollowUpDone(u.nEntry) && std::find(added.begin(), added.end(), u.nEntry) == added.end())
            FollowUp(u.nEntry, FALSE, u.bFeeChanged);
}

void CVetRecRegTransientState::FollowUp(int nEntry, BOOL bNew, BOOL bFeeChanged)
{
    // The entry number was noted earlier, so the record is looked up afresh and skipped if it no
    // longer exists.
    if (!m_pReg->IsEntAllocated(nEntry))
        return;
    CEnt* pVetRec = m_pReg->GetEnt(nEntry);
    if (!pVetRec)
        return;
    const int animal = LinkOf(*pVetRec, v_refanimal_animal);
    const int vet = LinkOf(*pVetRec, v_refcontact_vet);
    // A year of 0 stands for "no visit date"; without an animal, a vet and a date nothing is
    // offered.
    int y = 0, m = 0, d = 0;
    if (!pVetRec->IsFieldEmpty(v_date_visit))
        pVetRec->GetDateFieldVal(v_date_visit, y, m, d);
    if (!IsEntryNo(animal) || !IsEntryNo(vet) || y == 0)
        return;

    OfferUsualVet(m_pReg, animal, vet);

    DWORD fee = 0;
    const BOOL bFee = ReadFee(*m_pReg, nEntry, CEnt::modeCurrent, fee);
    if (AskAddAccountingRecord(bNew, nEntry, v_flag_hasaddedacctent, bFeeChanged, bFee, fee, "vet fee")) {
        // The record may have been paged out while the questions were asked.
        if (AddFeeRecord(*m_pReg->GetEnt(nEntry), animal, vet, fee)) {
            // The mark is set only after the accounting record was added, so a refused or
            // abandoned one leaves the record unmarked.
            SetFollowUpMark(*m_pReg, nEntry, v_flag_hasaddedacctent);
            MarkFollowUpDone(nEntry);
        }
    }

    // Declining the appointment ends the method, but a fee mark set above stays.
    if (!AskAddDiaryEntry(bNew, nEntry, v_flag_hasaddedapptent, "vet record", "a follow up appointment"))
        return;
    CReg* pAppts = FollowUpReg(m_pReg, breg_appts, {ap_refanimal_link, ap_refcontact_link, ap_str_description});
    if (!pAppts)
        return;
    const CString summary = m_pReg->GetEnt(nEntry)->GetTextOrDefault(v_str_summary, "");
    // With the summary "Limping" the description becomes "Follow up consultation (Limping)";
    // without a summary the brackets are left out.
    CString description = "Follow up consultation";
    if (!summary.IsEmpty())
        description += " (" + summary + ")";
    CFieldValArray presets;
    AddLinkPreset(presets, ap_refanimal_link, animal);
    AddLinkPreset(presets, ap_refcontact_link, vet);
    AddTextPreset(presets, ap_str_description, description);
    // Declared outside the call so that a lock handed back lasts until the method returns, past
    // the setting of the marks.
    std::unique_ptr<CRegDocUpdateLock> lock;
    int added = ENTRY_NONE;
    if (!pAppts->CreateAndEditEnt(&presets, 0, kApptLocks, 0, &lock, &added))
        return;
    SetFollowUpMark(*m_pReg, nEntry, v_flag_hasaddedapptent);
    MarkFollowUpDone(nEntry);
}

// Relies on FollowUp having checked that the visit date is set, and returns TRUE only if the
// accounting record was added.
BOOL CVetRecRegTransientState::AddFeeRecord(CEnt& vetRec, int nAnimal, int nVet, long long fee)
{
    const BOOL bPaid = YesNoMsg(nullptr, 0, "Have you paid this vet fee?");
    CReg* pAccts = FollowUpReg(m_pReg, breg_accts,
                               {ac_date_acct, ac_refcontact_link, ac_refanimal_link, ac_str_category, ac_date_paid,
                                ac_str_description, ac_currency_expensenet});
    if (!pAccts)
        return FALSE;
    int y = 0, m = 0, d = 0;
    vetRec.GetDateFieldVal(v_date_visit, y, m, d);
    const CString summary = vetRec.GetTextOrDefault(v_str_summary, "");
    CFieldValArray presets;
    AddDatePreset(presets, ac_date_acct, y, m, d);
    AddLinkPreset(presets, ac_refcontact_link, nVet);
    AddLinkPreset(presets, ac_refanimal_link, nAnimal);
    AddTextPreset(presets, ac_str_category, ExpandTerms("Vet Fee"));
    // The payment date is today's, not the visit's; for an unpaid fee the field is left out of the
    // presets.
    if (bPaid) {
        const CDateYMD today = CDateYMD::Today();
        AddDatePreset(presets, ac_date_paid, today.m_year, today.m_month, today.m_day);
    }
    if (!summary.IsEmpty())
        AddTextPreset(presets, ac_str_description, summary);
    auto* pNet = new CCurrencyFieldVal(ac_currency_expensenet);
    pNet->SetAmount(static_cast<DWORD>(fee));
    presets.Add(pNet);
    return AddFollowUpAcctRecord(*pAccts, presets, 0);
}
