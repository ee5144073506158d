// The show register's working state (ShowingRegTransientState.h). Map: name lists; follow-up
// records after a save; the show consistency check.
#include "records/showing/ShowingRegTransientState.h"

#include "foundation/CharTables.h"
#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/InconsistencyReport.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "database/SmartEntNoArray.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "records/CareFollowUps.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/AcctTrade.h"
#include "records/animal/AnimalEnt.h"
#include "records/appt/ApptEnt.h"
#include "records/showing/ShowingEnt.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

// Collects the show and class names in use, offers accounting and diary records after a show
// record is saved, and checks that records of the same show agree. The name sets are filled when
// changes first begin and grow as records are added or stored. For follow-ups, OnCommitEntChanges
// only notes the saved records; ApplyFollowUpChanges then takes the notes and runs FollowUp on
// them, which asks the user and creates the records. The consistency check is separate:
// DetectInconsistencies splits the show index into shows and passes each consistent one to
// CheckShowGroup.
IMPLEMENT_DYNCREATE(CShowingRegTransientState, CRegTransientState)

using namespace carefollowup;

namespace {
// The check receives its choices as bits of a DWORD, which has room for 32.
constexpr int kMaxCheckOptions = 32;
constexpr int kWaitCursorRecords = 100;
// The sheet flags of the appointment a follow-up opens: its animal, contact and date stay as given.
constexpr DWORD kApptSheetFlags = apptlock_animal | apptlock_contact | apptlock_date;
static_assert(kApptSheetFlags == 7, "the diary entry opens with the sheet flags 7");

// The amount of the field in the view; FALSE when it is not set.
BOOL ReadAmount(CReg& reg, int nEntry, EField field, int nMode, DWORD& dwAmount)
{
    // A value that is not set, or is no currency value, ends as a null pointer and counts as no
    // amount. On FALSE dwAmount is left untouched, so callers start it at 0. A zero that was
    // entered still returns TRUE.
    CEntFieldValPtr value;
    reg.GetEntFieldVal(value, nEntry, field, nMode);
    const auto* p = value.IsSet() ? dynamic_cast<const CCurrencyFieldVal*>(value.Get()) : nullptr;
    if (!p || !p->m_dwPresent)
        return FALSE;
    dwAmount = p->m_dwAmount;
    return TRUE;
}

// Compares the amount in the edit snapshot with the current one. Going from not set to set, or
// back, is a change even when the amount is 0; two unset amounts are equal.
bool AmountChanged(CReg& reg, int nEntry, EField field)
{
    DWORD before = 0, now = 0;
    const BOOL bBefore = ReadAmount(reg, nEntry, field, CEnt::modeEditSnapshot, before);
    const BOOL bNow = ReadAmount(reg, nEntry, field, CEnt::modeCurrent, now);
    return bBefore != bNow || (bNow && before != now);
}

// Brings names that differ only in outer blanks or capitals to one spelling before they enter a
// list. Blank text comes back empty, which AddNamesOfEnt uses to skip it.
CString TrimmedTitle(const CString& text)
{
    CString t = text;
    t.Trim();
    return t.IsEmpty() ? t : ToTitleCase(t);
}

}  // namespace

// ---- Name lists -------------------------------------------------------------------------------

bool CShowingRegTransientState::SNameLess::operator()(const CString& a, const CString& b) const
{
    // Under this order, names that collate as equal count as the same name, so the spelling met
    // first is the one kept.
    return CompareCollated(a, b) < 0;
}

CString CShowingRegTransientState::GetCheckOptionText()
{
    return "Inconsistencies in show records";
}

// Replaces whatever the array held, and delivers the names in the order of SNameLess.
void CShowingRegTransientState::GetShowNames(CStringArray& names) const
{
    names.RemoveAll();
    for (const CString& n : m_showNames)
        names.Add(n);
}

void CShowingRegTransientState::GetClassNames(CStringArray& names) const
{
    names.RemoveAll();
    for (const CString& n : m_classNames)
        names.Add(n);
}

void CShowingRegTransientState::OnBeginEntChanges(int nMode)
{
    CRegTransientState::OnBeginEntChanges(nMode);
    // The full scan is needed only once: when either set has a name, OnEntAdded and OnEntStored
    // keep both up to date. While both are empty, the next change scans again.
    if (!m_pReg || !m_showNames.empty() || !m_classNames.empty())
        return;
    // Held by a pointer outside the if, so that the wait cursor lasts through the scan below. A
    // register of exactly 100 records does not show it.
    std::unique_ptr<CWaitCursorScope> wait;
    if (m_pReg->GetEntCount() > kWaitCursorRecords)
        wait = std::make_unique<CWaitCursorScope>();
    CEntIterator it = CEntIterator::All(m_pReg);
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next())
        AddNamesOfEnt(n);
}

void CShowingRegTransientState::AddNamesOfEnt(int nEntry)
{
    if (!m_pReg)
        return;
    CEntFieldValPtr value;
    // Each field is paired with the set it feeds, so both names go through the same steps.
    for (auto [field, pNames] : {std::pair{s_str_showname, &m_showNames}, std::pair{s_str_classname, &m_classNames}}) {
        m_pReg->GetEntFieldVal(value, nEntry, field, CEnt::modeCurrent);
        const CString name = TrimmedTitle(value.GetText(""));
        if (!name.IsEmpty())
            pNames->insert(name);
    }
}

void CShowingRegTransientState::OnEntAdded(int nEntry)
{
    CRegTransientState::OnEntAdded(nEntry);
    AddNamesOfEnt(nEntry);
}

// An edit can bring in a new name. The old one is not taken out, even if no record uses it any
// more.
void CShowingRegTransientState::OnEntStored(int nEntry)
{
    CRegTransientState::OnEntStored(nEntry);
    AddNamesOfEnt(nEntry);
}

// ---- Follow-up records ------------------------------------------------------------------------

CShowingRegTransientState::OrganisingBodyPicker& CShowingRegTransientState::BodyPicker()
{
    // One picker is shared by all show registers. It is returned by reference so that it can be
    // installed from elsewhere, and until then it is empty and tests as false.
    static OrganisingBodyPicker picker;
    return picker;
}

void CShowingRegTransientState::RememberSavedRecords(const CSmartEntNoArray& newEnts,
                                                     const CSmartEntNoArray& changedEnts)
{
    for (int i = 0; i < newEnts.GetCount(); ++i)
        m_added.push_back(newEnts.GetAt(i));
    // Whether the amounts changed is settled here and kept with the entry number, before any
    // follow-up stores something in the show records.
    for (int i = 0; i < changedEnts.GetCount(); ++i) {
        const int n = changedEnts.GetAt(i);
        m_changed.push_back(
            {n, AmountChanged(*m_pReg, n, s_currency_prizemoney), AmountChanged(*m_pReg, n, s_currency_entryfee)});
    }
}

void CShowingRegTransientState::OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                   const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::OnCommitEntChanges(nMode, newEnts, changedEnts);
    if (nMode != changes_interactive || !m_pReg)
        return;
    // Marks from an earlier save are dropped first; otherwise a record followed up then would be
    // skipped now.
    ClearFollowUpsDone();
    RememberSavedRecords(newEnts, changedEnts);
}

void CShowingRegTransientState::ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                     const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::ApplyFollowUpChanges(nMode, newEnts, changedEnts);
    if (nMode != changes_interactive || !m_pReg)
        return;
    RememberSavedRecords(newEnts, changedEnts);
    std::vector<int> added;
    std::vector<SChanged> changed;
    // The lists are moved into locals before the user is asked anything. Follow-ups store show
    // records themselves, and anything noted during that time goes into the emptied members
    // without disturbing the loops below.
    added.swap(m_added);
    changed.swap(m_changed);
    const std::set<int> addedSet(added.begin(), added.end());
    for (int n : added)
        FollowUp(n, true, false, false);
    // A record in both lists is treated as new only: entry 12 in added and changed gets one call,
    // with bNew true. The done mark is read on each pass, so it also covers follow-ups finished
    // earlier in this loop.
    for (const SChanged& c : changed)
        if (!IsFollowUpDone(c.nEntry) && !addedSet.count(c.nEntry))
            FollowUp(c.nEntry, false, c.bFeeChanged, c.bPrizeChanged);
}

// Returns the body already known, or asks until one is picked or the user gives up, which yields
// ENTRY_NONE. bAsked is only ever set to true here; it lets FollowUp tell a refusal from a body
// that was never asked for.
int CShowingRegTransientState::AskForOrganisingBody(int nEntry, int nBody, bool& bAsked)
{
    if (IsEntryNo(nBody))
        return nBody;
    CReg* pContacts = DocReg(m_pReg, breg_contacts);
    bAsked = true;
    for (;;) {
        const int chosen = pContacts && BodyPicker() ? BodyPicker()(*pContacts) : ENTRY_NONE;
        if (IsEntryNo(chosen)) {
            // The choice is written into the show record, so later steps and later saves find it
            // there. If the record cannot be opened for editing, the choice still serves the
            // current follow-up.
            if (CEnt* pCopy = m_pReg->BeginEditEnt(nEntry)) {
                pCopy->SetRefFieldVal(s_refcontact_organisingbody, chosen);
                pCopy->SetUpdatedStamp();
                m_pReg->StoreEditedEnt(pCopy);
            }
            // Storing the body is itself a change to the show; the mark keeps ApplyFollowUpChanges
            // from following it up again as a changed record.
            MarkFollowUpDone(nEntry);
            return chosen;
        }
        // Yes gives up and returns ENTRY_NONE; No goes round to the picker again.
        if (YesNoMsg(nullptr, 0,
                     "You need to specify the ~organising~ body in order to do this.\n\nAre you sure you want to "
                     "continue without specifying the ~organising~ body?"))
            return ENTRY_NONE;
        if (!pContacts || !BodyPicker())
            return ENTRY_NONE;  // no picker in this build: asking again would never end
    }
}

// Sets the given flag field of the show and also the done mark that ApplyFollowUpChanges tests.
// FollowUp calls it only after the new record was really added, so a cancelled one can be offered
// again.
void CShowingRegTransientState::MarkDone(int nEntry, EField mark)
{
    SetFollowUpMark(*m_pReg, nEntry, mark);
    MarkFollowUpDone(nEntry);
}

// Serves both directions: bFee selects the question, the net amount field, the category and the
// account flags. An entry fee thus becomes an expense in the category "Show Fee", and a prize
// becomes income in "Prize Money".
BOOL CShowingRegTransientState::AddMoneyRecord(int nEntry, int nBody, bool bFee, DWORD dwAmount)
{
    const BOOL bPaid = bFee ? YesNoMsg(nullptr, 0, "Have you paid this show entry fee?")
                            : YesNoMsg(nullptr, 0, "Has this prize money been paid to you?");
    const EField net = bFee ? ac_currency_expensenet : ac_currency_incomenet;
    // The list names the fields that the presets below fill, so a preset for a further field
    // belongs here too.
    CReg* pAccts = FollowUpReg(
        m_pReg, breg_accts,
        {ac_date_acct, ac_refcontact_link, ac_refanimal_link, ac_str_category, ac_date_paid, ac_str_description, net});
    if (!pAccts)
        return FALSE;
    CEnt& show = *m_pReg->GetEnt(nEntry);
    CShowInfo info;
    info.ReadFromEnt(show);
    CFieldValArray presets;
    AddDatePreset(presets, ac_date_acct, info.m_nYear, info.m_nMonth, info.m_nDay);
    AddLinkPreset(presets, ac_refcontact_link, nBody);
    AddLinkPreset(presets, ac_refanimal_link, show.GetRefOrDefault(s_refanimal_animal, ENTRY_NONE));
    AddTextPreset(presets, ac_str_category, ExpandTerms(bFee ? "Show Fee" : "Prize Money"));
    AddTextPreset(presets, ac_str_description, "Show: " + info.m_strName + ", " + info.GetDateText());
    // The payment date is today, not the day of the show. If the answer was no, it is not preset
    // at all.
    if (bPaid) {
        const CDateYMD today = CDateYMD::Today();
        AddDatePreset(presets, ac_date_paid, today.m_year, today.m_month, today.m_day);
    }
    auto* pNet = new CCurrencyFieldVal(net);
    pNet->SetAmount(dwAmount);
    presets.Add(pNet);
    // The fee is an expense at the standard rate; prize money is income that takes no invoice
    // number and no VAT of the breeder's.
    return AddFollowUpAcctRecord(*pAccts, presets, bFee ? 0 : DWORD(acf_nonumber | acf_notregistered));
}

// Opens a new appointment on the day of the show, linked to its animal and organising body, for
// the user to complete. The result decides whether FollowUp marks the diary entry as added.
BOOL CShowingRegTransientState::AddDiaryRecord(int nEntry, int nBody)
{
    CReg* pAppts =
        FollowUpReg(m_pReg, breg_appts, {ap_refanimal_link, ap_refcontact_link, ap_date_appt, ap_str_description});
    if (!pAppts)
        return FALSE;
    CEnt& show = *m_pReg->GetEnt(nEntry);
    CShowInfo info;
    info.ReadFromEnt(show);
    CFieldValArray presets;
    AddLinkPreset(presets, ap_refanimal_link, show.GetRefOrDefault(s_refanimal_animal, ENTRY_NONE));
    AddLinkPreset(presets, ap_refcontact_link, nBody);
    AddDatePreset(presets, ap_date_appt, info.m_nYear, info.m_nMonth, info.m_nDay);
    AddTextPreset(presets, ap_str_description, "Show: " + info.m_strName + ", " + info.GetDateText());
    // Declared before the call so that a lock handed back through it is held until this function
    // returns.
    std::unique_ptr<CRegDocUpdateLock> lock;
    int added = ENTRY_NONE;
    return pAppts->CreateAndEditEnt(&presets, 0, kApptSheetFlags, 0, &lock, &added);
}

// Offers the entry fee, the prize money and the diary entry in that order. The organising body is
// carried from step to step, so the user picks it at most once.
void CShowingRegTransientState::FollowUp(int nEntry, bool bNew, bool bFeeChanged, bool bPrizeChanged)
{
    // The number may have waited in a list while earlier follow-ups had dialogs open, so it is
    // checked again before use.
    if (!m_pReg->IsEntAllocated(nEntry))
        return;
    CShowInfo info;
    CEnt* pShow = m_pReg->GetEnt(nEntry);
    if (!pShow || pShow->IsFieldEmpty(s_refanimal_animal) || !info.ReadFromEnt(*pShow))
        return;
    int body = pShow->GetRefOrDefault(s_refcontact_organisingbody, ENTRY_NONE);
    bool bAsked = false;

    DWORD fee = 0;
    // An entered fee of 0 counts as no fee.
    const bool bFee = ReadAmount(*m_pReg, nEntry, s_currency_entryfee, CEnt::modeCurrent, fee) && fee != 0;
    if (AskAddAccountingRecord(bNew, nEntry, s_flag_hasaddedentryfeeacctent, bFeeChanged, bFee, fee, "entry fee")) {
        body = AskForOrganisingBody(nEntry, body, bAsked);
        if (IsEntryNo(body) && AddMoneyRecord(nEntry, body, true, fee))
            MarkDone(nEntry, s_flag_hasaddedentryfeeacctent);
    }
    // The remaining steps need a body as well, so a refusal ends them all. If the fee step never
    // asked, bAsked is still false and the prize money gets its turn.
    if (!IsEntryNo(body) && bAsked)
        return;

    DWORD prize = 0;
    const bool bPrize = ReadAmount(*m_pReg, nEntry, s_currency_prizemoney, CEnt::modeCurrent, prize) && prize != 0;
    if (AskAddAccountingRecord(bNew, nEntry, s_flag_hasaddedprizemoneyacctent, bPrizeChanged, bPrize, prize,
                               "prize money")) {
        body = AskForOrganisingBody(nEntry, body, bAsked);
        if (!IsEntryNo(body))
            return;
        if (AddMoneyRecord(nEntry, body, false, prize))
            MarkDone(nEntry, s_flag_hasaddedprizemoneyacctent);
    }
    if (!IsEntryNo(body) && bAsked)
        return;

    // A diary entry only for a show still to come.
    const CDateYMD today = CDateYMD::Today();
    const CDateYMD date(info.m_nYear, info.m_nMonth, info.m_nDay);
    // A show held today compares as 0 and gets no diary entry; one dated tomorrow is the earliest
    // that does.
    if (date.Compare(today) <= 0)
        return;
    if (!AskAddDiaryEntry(bNew, nEntry, s_flag_hasaddedapptent, "show record", "an entry"))
        return;
    // Asks only if no earlier step has supplied a body, for example when the show has no fee and
    // no prize money.
    body = AskForOrganisingBody(nEntry, body, bAsked);
    if (IsEntryNo(body) && AddDiaryRecord(nEntry, body))
        MarkDone(nEntry, s_flag_hasaddedapptent);
}

// ---- The show consistency check ---------------------------------------------------------------

void CShowingRegTransientState::AddCheckChoices(CStringArray& choices)
{
    CRegTransientState::AddCheckChoices(choices);
    if (choices.GetSize() < kMaxCheckOptions)
        choices.Add(GetCheckOptionText());
}

int CShowingRegTransientState::EstimateCheckWork(DWORD dwFlags)
{
    const int base = CRegTransientState::EstimateCheckWork(dwFlags);
    // Counts one step per record, which is the total that DetectInconsistencies advances by.
    return (dwFlags & checkShows) && m_pReg ? base + m_pReg->GetEntCount() : base;
}

// Takes the records of one show and splits them into classes, each a run of neighbours that
// IsSameClass accepts. Every record is compared with the first of its run, and each kind of error
// is reported at most once per run.
void CShowingRegTransientState::CheckShowGroup(CReg& reg, const std::vector<int>& group, const CShowInfo& show,
                                               CInconsistencyReport& report)
{
    CReg* pAnimals = DocReg(&reg, breg_animals);
    const CString showText = show.GetText();
    const CString sexFormat =
        ExpandTerms("one or more show records for the class '%s' in the show '%s' refer to ~animals~ whose sex is "
                    "inconsistent with the class");
    // TRUE when the record's animal has a sex other than the class's.
    auto wrongSex = [&](int nEntry, const CClassInfo& cls) {
        if (cls.m_nSex == CClassInfo::sex_both || !pAnimals)
            return false;
        const int animal = reg.GetEnt(nEntry)->GetRefOrDefault(s_refanimal_animal, ENTRY_NONE);
        if (!IsEntryNo(animal) || !pAnimals->IsEntAllocated(animal))
            return false;
        CEnt* pAnimal = pAnimals->GetEnt(animal);
        // An animal whose sex is not recorded cannot contradict the class.
        if (!pAnimal || pAnimal->IsFieldEmpty(a_flag_male))
            return false;
        // A male animal counts as 1 and others as 0, the same coding as m_nSex: a male in a class
        // with m_nSex 0 gives 1 != 0 and is reported.
        return (pAnimal->GetBOOLFieldVal(a_flag_male) ? 1 : 0) != cls.m_nSex;
    };
    size_t i = 0;
    while (i < group.size()) {
        CClassInfo first;
        first.ReadFromEnt(*reg.GetEnt(group[i]));
        bool bInfoReported = false, bSexReported = false;
        // The inner loop starts at the second record, so the first is tested here.
        if (wrongSex(group[i], first)) {
            report.AddError(sexFormat.GetString(), first.GetText().GetString(), showText.GetString());
            bSexReported = true;
        }
        size_t j = i + 1;
        for (; j < group.size(); ++j) {
            CClassInfo cls;
            cls.ReadFromEnt(*reg.GetEnt(group[j]));
            if (!cls.IsSameClass(first))
                break;
            // A record whose class details differ is reported for that alone; its animal's sex is
            // tested only when the details agree.
            if (!cls.IsEqual(first)) {
                if (!bInfoReported)
                    report.AddError("one or more show records for the class '%s' in the show '%s' have inconsistent "
                                    "class information",
                                    first.GetText().GetString(), showText.GetString());
                bInfoReported = true;
            } else if (!bSexReported && wrongSex(group[j], cls)) {
                report.AddError(sexFormat.GetString(), first.GetText().GetString(), showText.GetString());
                bSexReported = true;
            }
        }
        // Continues with the record that ended the run. With classes A, A, B, B, B, i goes from 0
        // to 2 to 5 and the loop ends.
        i = j;
    }
}

BOOL CShowingRegTransientState::DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags,
                                                      CInconsistencyReport* pReport)
{
    // Shows are found as runs of neighbours in this index. If it does not exist, the show check is
    // left out and only the base class check runs.
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex("s-s-all-byshowname") : nullptr;
    if ((dwFlags & checkShows) && pIndex && pReport) {
        CReg& reg = *m_pReg;
        // Progress moves one step per show, not per record, and the rest is made up at the end.
        // Ten records in three shows give three single steps and then Advance(7), ten in all.
        int remaining = reg.GetEntCount();
        const int count = pIndex->GetCount();
        int i = 0;
        std::vector<int> group;
        while (i < count) {
            if (pProgress) {
                pProgress->Advance(1);
                // A stop from here ends the whole check with FALSE; the base class check is not
                // run either.
                if (pProgress->PumpMessages())
                    return FALSE;
            }
            --remaining;
            CShowInfo show;
            show.ReadFromEnt(reg, pIndex->GetEntryAt(i));
            group.assign(1, pIndex->GetEntryAt(i));
            bool bReported = false;
            int j = i + 1;
            for (; j < count; ++j) {
                CShowInfo next;
                next.ReadFromEnt(reg, pIndex->GetEntryAt(j));
                if (!next.IsSameShow(show))
                    break;
                group.push_back(pIndex->GetEntryAt(j));
                // Only the first difference is reported, but the loop goes on, so that j reaches
                // the end of the show.
                if (!bReported && !next.IsEqual(show)) {
                    pReport->AddError("one or more show records for the show '%s' have inconsistent show information",
                                      show.GetText().GetString());
                    bReported = true;
                }
            }
            // Classes are examined only when the show information agrees throughout.
            if (!bReported)
                CheckShowGroup(reg, group, show, *pReport);
            reg.TrimResidentEnts(FALSE);
            i = j;
        }
        if (pProgress && remaining > 0)
            pProgress->Advance(remaining);
    }
    // Runs last, and also when the show check was not chosen; its result becomes the result of the
    // whole check.
    return CRegTransientState::DetectInconsistencies(pProgress, dwFlags, pReport);
}
