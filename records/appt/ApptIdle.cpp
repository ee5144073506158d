// The live behaviour of appointments in idle time: due reminders are raised one per step,
// the earliest appointment whose time has come is marked as taken place (and a repeating one
// gets its next occurrence), and one record whose automatic-deletion time has come is deleted.
// Each walk follows its hidden index and stops at the first entry not yet due, so a step never
// scans the register. Also the "Mark Appointment/Task As Complete" change.
#include "platform/base/Assert.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

#include "records/appt/ApptEnt.h"

#include <memory>

namespace {
// The step shows a modal dialog; idle passes inside it must not start another step.
bool s_bInStep = false;

CApptEnt* ApptAt(CReg& reg, int nEntry)
{
    return reg.IsEntAllocated(nEntry) ? dynamic_cast<CApptEnt*>(reg.GetEnt(nEntry)) : nullptr;
}

BOOL FlagSet(CEnt& ent, EField field)
{
    return !ent.IsFieldEmpty(field) && ent.GetBOOLFieldVal(field);
}

// Moves a date+time pair of the record by the minutes, when its date is set; a pair without a
// time moves from the start of its day and keeps no time when it moves by whole days.
void MovePair(CApptEnt& ent, EField date, EField time, long long nMinutes)
{
    CDateAndTime when;
    if (!ent.GetDateTime(date, time, when))
        return;
    const BOOL bHadTime = when.m_nTime != TIME_OF_DAY_NONE;
    if (!bHadTime)
        when.m_nTime = 0;
    AddMinutesToDateTime(when, static_cast<int>(nMinutes));
    ent.SetDateFieldVal(date, when.m_date.m_year, when.m_date.m_month, when.m_date.m_day);
    if (bHadTime || nMinutes % MINUTES_PER_DAY != 0)
        ent.SetTimeOfDayFieldVal(time, when.m_nTime);
}

// The display lock of a step, taken with its first change and kept to its end.
struct SStepLock {
    CRegDoc* pDoc;
    std::unique_ptr<CRegDocUpdateLock> lock;
    void Take()
    {
        if (!lock)
            lock = std::make_unique<CRegDocUpdateLock>(pDoc);
    }
};

BOOL RaiseReminder(CReg& reg, CRegIndex& index, const SApptNow& now, SStepLock& lock, int& nRead)
{
    for (int pos = 0; pos < index.GetCount(); ++pos) {
        const int n = index.GetEntryAt(pos);
        ++nRead;
        CApptEnt* pAppt = ApptAt(reg, n);
        if (!pAppt)
            continue;
        if (!pAppt->IsDueAt(ap_date_reminder, ap_tod_reminder, now))
            return FALSE;  // every later entry is later still
        if (FlagSet(*pAppt, ap_flag_onlyremindwhennotdone) && FlagSet(*pAppt, ap_flag_done))
            continue;
        // A reminder without a time has no moment to be shown at: it is cleared unasked.
        CDateAndTime when;
        const BOOL bTimed =
            pAppt->GetDateTime(ap_date_reminder, ap_tod_reminder, when) && when.m_nTime != TIME_OF_DAY_NONE;
        CDateAndTime next;
        BOOL bNext = FALSE;
        if (auto& prompt = CApptEnt::Reminder(); prompt && bTimed)
            bNext =
                prompt(*pAppt, next) && !next.m_date.IsEmpty() && next.m_nTime >= 0 && next.m_nTime < MINUTES_PER_DAY;
        lock.Take();
        CRegDocBatch batch(reg.GetDoc(), changes_bulk);
        // The dialog may have let other work run: the record is fetched again.
        CEnt* pCopy = reg.IsEntAllocated(n) ? reg.BeginEditEnt(n) : nullptr;
        if (!pCopy) {
            batch.Rollback();
            return FALSE;
        }
        if (bNext) {
            pCopy->SetDateFieldVal(ap_date_reminder, next.m_date.m_year, next.m_date.m_month, next.m_date.m_day);
            pCopy->SetTimeOfDayFieldVal(ap_tod_reminder, next.m_nTime);
        } else {
            pCopy->ClearFieldVal(ap_date_reminder);
            pCopy->ClearFieldVal(ap_tod_reminder);
        }
        pCopy->SetUpdatedStamp();
        if (auto* pApptCopy = dynamic_cast<CApptEnt*>(pCopy))
            pApptCopy->m_bKeepTakenPlace = TRUE;
        reg.StoreEditedEnt(pCopy);
        batch.Commit();
        return TRUE;
    }
    return FALSE;
}

BOOL PassAppointmentTime(CReg& reg, CRegIndex& index, const SApptNow& now, SStepLock& lock, int& nRead)
{
    if (index.GetCount() == 0)
        return FALSE;
    const int n = index.GetEntryAt(0);
    ++nRead;
    CApptEnt* pAppt = ApptAt(reg, n);
    if (!pAppt)
        return FALSE;
    if (!pAppt->IsDueAt(ap_date_appt, ap_tod_appt, now))
        return FALSE;
    lock.Take();
    CRegDocBatch batch(reg.GetDoc(), changes_bulk);
    auto* pCopy = dynamic_cast<CApptEnt*>(reg.BeginEditEnt(n));
    if (!pCopy) {
        batch.Rollback();
        return FALSE;
    }
    const int count = pCopy->GetIntOrDefault(ap_int_repeatcount, 0);
    if (count > 0) {
        // The occurrence that passed: its own date and time, else today and the minute now.
        CDateAndTime base;
        if (!pCopy->GetDateTime(ap_date_appt, ap_tod_appt, base)) {
            base.m_date = now.m_today;
            base.m_nTime = pCopy->GetTimeOrNone(ap_tod_appt);
        }
        if (base.m_nTime == TIME_OF_DAY_NONE)
            base.m_nTime = now.m_nMinute;
        const int period = std::max(pCopy->GetIntOrDefault(ap_int_repeatperiod, 1), 1);
        long long steps = 0;
        // A series that ran out while the program was closed still gets its last occurrence,
        // which has passed and is stored as taken place: the series is never lost unseen.
        if (!CApptEnt::NextOccurrence(base, period, count, now, steps))
            steps = count;
        CString error;
        if (auto* pNext = dynamic_cast<CApptEnt*>(reg.NewEnt(pCopy, nullptr, 0, &error))) {
            // A new occurrence: its own date, reminder and deletion moved alike, not yet done.
            const long long offset = steps * period;
            pNext->SetDateFieldVal(ap_date_appt, base.m_date.m_year, base.m_date.m_month, base.m_date.m_day);
            pNext->SetTimeOfDayFieldVal(ap_tod_appt, base.m_nTime);
            MovePair(*pNext, ap_date_appt, ap_tod_appt, offset);
            MovePair(*pNext, ap_date_reminder, ap_tod_reminder, offset);
            MovePair(*pNext, ap_date_autodelete, ap_tod_autodelete, offset);
            pNext->SetBOOLFieldVal(ap_flag_done, FALSE);
            pNext->ClearFieldVal(ap_flag_takenplace);
            if (count < APPT_REPEAT_FOREVER)
                pNext->SetIntFieldVal(ap_int_repeatcount, static_cast<int>(count - steps));
            pNext->SetDefaultValues(avm_insert);
            pNext->SetCreatedStamp();
            reg.AddNewEnt(pNext);
        }
    }
    pCopy->SetBOOLFieldVal(ap_flag_takenplace, TRUE);
    reg.StoreEditedEnt(pCopy);
    batch.Commit();
    return TRUE;
}

BOOL DeleteOneExpired(CReg& reg, CRegIndex& index, const SApptNow& now, SStepLock& lock, int& nRead)
{
    for (int pos = 0; pos < index.GetCount(); ++pos) {
        const int n = index.GetEntryAt(pos);
        ++nRead;
        CApptEnt* pAppt = ApptAt(reg, n);
        if (!pAppt)
            continue;
        if (!pAppt->IsDueAt(ap_date_autodelete, ap_tod_autodelete, now))
            return FALSE;
        if (FlagSet(*pAppt, ap_flag_onlyautodeletewhendone) && !FlagSet(*pAppt, ap_flag_done))
            continue;
        // A damaged record stays until the repair; the ones after it still go.
        if (pAppt->m_bDamaged)
            continue;
        lock.Take();
        CRegDocBatch batch(reg.GetDoc(), changes_bulk);
        const BOOL bDeleted = reg.DeleteEnt(pAppt);
        batch.End(bDeleted ? changes_commit : changes_rollback);
        return bDeleted;
    }
    return FALSE;
}
}  // namespace

CApptEnt::ReminderPrompt& CApptEnt::Reminder()
{
    static ReminderPrompt prompt;
    return prompt;
}

BOOL CApptEnt::NextOccurrence(const CDateAndTime& base, int nPeriod, int nCount, const SApptNow& now, long long& nSteps)
{
    const long long period = std::max(nPeriod, 1);
    nSteps = 1;
    if (base.m_date.IsComplete() && now.m_today.IsComplete()) {
        const long long passed =
            (static_cast<long long>(now.m_today.ToDayNumber()) - base.m_date.ToDayNumber()) * MINUTES_PER_DAY +
            now.m_nMinute - std::max(base.m_nTime, 0);
        // The first occurrence strictly after now: one at this very minute is due already.
        if (passed >= 0)
            nSteps = passed / period + 1;
    }
    return nCount >= APPT_REPEAT_FOREVER || nSteps <= nCount;
}

BOOL CApptEnt::RunIdleStep(CReg& reg, const SApptNow& now, SApptStepReads* pReads)
{
    CRegDoc* pDoc = reg.GetDoc();
    if (s_bInStep || (pDoc && (pDoc->IsChangesInProgress() || pDoc->GetUpdateLockCount() > 0)))
        return FALSE;
    CRegIndex* pReminders = reg.FindIndex("s-ap-all-byremindertime");
    CRegIndex* pTimes = reg.FindIndex("s-ap-all-byappttime");
    CRegIndex* pDeletions = reg.FindIndex("s-ap-all-byautodeletetime");
    if (!pReminders || !pTimes || !pDeletions)
        return FALSE;
    s_bInStep = true;
    struct SReset {
        ~SReset() { s_bInStep = false; }
    } reset;
    SStepLock lock{pDoc, nullptr};
    SApptStepReads reads;
    BOOL bChanged = RaiseReminder(reg, *pReminders, now, lock, reads.m_nReminders);
    bChanged |= PassAppointmentTime(reg, *pTimes, now, lock, reads.m_nTimes);
    bChanged |= DeleteOneExpired(reg, *pDeletions, now, lock, reads.m_nDeletions);
    if (pReads)
        *pReads = reads;
    if (lock.lock && pDoc && pDoc->GetActiveRegNo() == reg.GetRegNo())
        pDoc->UpdateAllViewsAndHistory();
    return bChanged;
}

int CApptEnt::OnIdle(CReg* pReg, int)
{
    if (pReg)
        RunIdleStep(*pReg, GetNow(*pReg));
    return 0;
}

BOOL CApptEnt::MarkAsDone(CReg& reg, int nEntry)
{
    if (!reg.IsEntAllocated(nEntry))
        return FALSE;
    CRegDocBatch batch(reg.GetDoc());
    CEnt* pCopy = reg.BeginEditEnt(nEntry);
    if (!pCopy) {
        batch.Rollback();
        return FALSE;
    }
    pCopy->SetBOOLFieldVal(ap_flag_done, TRUE);
    reg.StoreEditedEnt(pCopy);
    batch.Commit();
    if (CRegDoc* pDoc = reg.GetDoc())
        pDoc->UpdateAllViewsAndHistory();
    return TRUE;
}
