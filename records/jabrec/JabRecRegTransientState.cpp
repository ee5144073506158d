/*
 * Turns the user's saves of vaccination records into follow-up offers. OnCommitEntChanges only
 * gathers entry numbers; ApplyFollowUpChanges later empties the two lists and hands their entries
 * to FollowUp, which may open windows. Both gather for interactive changes alone. The member lists
 * carry the entries from one call to the other, and the done marks keep a changed entry from being
 * offered again.
 */
#include "records/jabrec/JabRecRegTransientState.h"

#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/SmartEntNoArray.h"
#include "registers/Reg.h"

#include "records/CareFollowUps.h"
#include "records/jabrec/JabRecEnt.h"

#include <algorithm>
#include <memory>

using namespace carefollowup;

IMPLEMENT_DYNCREATE(CJabRecRegTransientState, CRegTransientState)

namespace {
// The lock mask of the vet record's window: its animal and its vet stay as given.
constexpr DWORD kVetRecLocks = 1 | 2;

// Keeps the order of first arrival: {4, 7} with 7 and 9 appended becomes {4, 7, 9}.
void AppendUnique(std::vector<int>& list, const CSmartEntNoArray& entries)
{
    for (int i = 0; i < entries.GetCount(); ++i)
        if (std::find(list.begin(), list.end(), entries.GetAt(i)) == list.end())
            list.push_back(entries.GetAt(i));
}
}  // namespace

void CJabRecRegTransientState::RecordSavedJabRecs(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts)
{
    AppendUnique(m_added, newEnts);
    AppendUnique(m_changed, changedEnts);
}

void CJabRecRegTransientState::OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                  const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::OnCommitEntChanges(nMode, newEnts, changedEnts);
    if (nMode != changes_interactive)
        return;
    // Marks left from the previous interactive commit go first, so that a record saved again can
    // be offered again.
    ClearFollowUpsDone();
    RecordSavedJabRecs(newEnts, changedEnts);
}

void CJabRecRegTransientState::ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                    const CSmartEntNoArray& changedEnts)
{
    if (nMode != changes_interactive || !m_pReg)
        return;
    // Entries already gathered at the commit may arrive here a second time; AppendUnique drops the
    // repeats.
    RecordSavedJabRecs(newEnts, changedEnts);
    std::vector<int> added, changed;
    // The lists are taken out before the first question, so entries recorded while a follow-up
    // window is open go to the members and not into the vectors being walked.
    added.swap(m_added);
    changed.swap(m_changed);
    for (int n : added)
        FollowUp(n, TRUE);
    // With 5 added and 5 and 8 changed, 5 is followed up once, as new, and 8 as changed.
    for (int n : changed)
        if (!IsFollowUpDone(n) && std::find(added.begin(), added.end(), n) == added.end())
            FollowUp(n, FALSE);
}

void CJabRecRegTransientState::FollowUp(int nEntry, BOOL bNew)
{
    // The entry may have been deleted since it was gathered.
    if (!m_pReg->IsEntAllocated(nEntry))
        return;
    auto* pJab = dynamic_cast<CJabRecEnt*>(m_pReg->GetEnt(nEntry));
    if (!pJab)
        return;
    const int animal = LinkOf(*pJab, j_refanimal_animal);
    const int vet = LinkOf(*pJab, j_refcontact_vet);
    int y = 0, m = 0, d = 0;
    if (!pJab->IsFieldEmpty(j_date_jab))
        pJab->GetDateFieldVal(j_date_jab, y, m, d);
    if (!IsEntryNo(animal) || !IsEntryNo(vet) || y == 0)
        return;
    // From here on pJab is not used: what the offers need is held in locals before any window
    // opens.
    const CString summary = pJab->GetSummary();

    OfferUsualVet(m_pReg, animal, vet);

    if (!AskAddLinkedRecord(bNew, nEntry, j_flag_hasaddedvetent, "vaccination", "a vet record"))
        return;
    CReg* pVetRecs =
        FollowUpReg(m_pReg, breg_vetrecs, {v_refanimal_animal, v_refcontact_vet, v_str_summary, v_date_visit});
    if (!pVetRecs)
        return;
    CFieldValArray presets;
    AddLinkPreset(presets, v_refanimal_animal, animal);
    AddLinkPreset(presets, v_refcontact_vet, vet);
    CString text = ExpandTerms("~Vaccination~");
    if (!summary.IsEmpty())
        text += ExpandTerms(" ~for~ ") + summary;
    AddTextPreset(presets, v_str_summary, text);
    AddDatePreset(presets, v_date_visit, y, m, d);
    std::unique_ptr<CRegDocUpdateLock> lock;
    int added = ENTRY_NONE;
    // Without a created record neither mark below is set.
    if (!pVetRecs->CreateAndEditEnt(&presets, 0, kVetRecLocks, 0, &lock, &added))
        return;
    SetFollowUpMark(*m_pReg, nEntry, j_flag_hasaddedvetent);
    MarkFollowUpDone(nEntry);
}
