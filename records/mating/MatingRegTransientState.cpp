/*
 * Follows up the matings of a save by marking the other owner's contact and offering an accounting
 * record for the charges. OnCommitEntChanges and ApplyFollowUpChanges both queue matings through
 * RecordSavedMatings; ApplyFollowUpChanges then empties the queues and hands the matings to
 * FollowUp. FollowUp edits contacts and the mating itself, which brings further passes, so
 * m_handled remembers the matings whose record was added. The owner test and the record maker are
 * function-local statics shared by the whole program, and without them the step that needs them is
 * skipped.
 */
#include "records/mating/MatingRegTransientState.h"

#include "foundation/Currency.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/mating/MatingEnt.h"

IMPLEMENT_DYNCREATE(CMatingRegTransientState, CRegTransientState)

namespace {
// A function-local static is built at the first call, so another source file may install its test
// during its own static initialisation without depending on the order of the files. An empty
// function means none is installed.
CMatingRegTransientState::OwnerNameTest& OwnerTest()
{
    static CMatingRegTransientState::OwnerNameTest test;
    return test;
}
CMatingRegTransientState::StudFeeRecordMaker& RecordMaker()
{
    static CMatingRegTransientState::StudFeeRecordMaker maker;
    return maker;
}

// Null for a missing register, a register without a document, or a number past the document's
// count, so a database with fewer registers ends the follow-up quietly.
CReg* RegisterAt(CReg* pOwn, int nRegister)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}

CString TextOf(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}
}  // namespace

DWORD GetMatingTotalCharge(CReg& matings, int nEntry, int nView)
{
    DWORD total = 0;
    for (EField f : {m_currency_fee, m_currency_costs}) {
        CEntFieldValPtr value;
        matings.GetEntFieldVal(value, nEntry, f, nView);
        int amount = 0, present = 0;
        value.GetRefPair(amount, present, 0, 0);
        // An amount counts only with its present flag. Packed amounts are summed by
        // AddToCurrencyAmount, as a plain + would work on the packed form. A fee of 120 with no
        // costs gives 120.
        if (present)
            AddToCurrencyAmount(total, static_cast<DWORD>(amount));
    }
    return total;
}

void CMatingRegTransientState::SetOwnerNameTest(OwnerNameTest test)
{
    OwnerTest() = std::move(test);
}

void CMatingRegTransientState::SetStudFeeRecordMaker(StudFeeRecordMaker maker)
{
    RecordMaker() = std::move(maker);
}

void CMatingRegTransientState::OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                  const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::OnCommitEntChanges(nMode, newEnts, changedEnts);
    if (nMode == 1)  // the program's own changes (imports, sample data) ask nothing
        return;
    // Cleared here and not in ApplyFollowUpChanges: the list must outlive the follow-up passes of
    // one save, yet let the next save offer the same mating again.
    m_handled.RemoveAll();
    RecordSavedMatings(newEnts, changedEnts);
}

void CMatingRegTransientState::RecordSavedMatings(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts)
{
    m_added.AddAll(newEnts);
    for (int i = 0; i < changedEnts.GetCount(); ++i) {
        // Only the sum matters: Fee 120 and Costs 10 changed to 110 and 20 stays 130 and gives
        // false, while a fee raised from 120 to 150 gives true. A mating no longer allocated gives
        // false.
        const int n = changedEnts.GetAt(i);
        // The values before the batch are those of the record's edit snapshot.
        const bool bChanged = m_pReg && m_pReg->IsEntAllocated(n) &&
                              CurrencyMagnitude(GetMatingTotalCharge(*m_pReg, n, CEnt::modeEditSnapshot)) !=
                                  CurrencyMagnitude(GetMatingTotalCharge(*m_pReg, n, CEnt::modeCurrent));
        m_changed.Add(n);
        // ApplyFollowUpChanges reads the flag by the mating's position in m_changed, so the Add
        // above needs this push_back beside it.
        m_totalChanged.push_back(bChanged);
    }
}

void CMatingRegTransientState::ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                    const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::ApplyFollowUpChanges(nMode, newEnts, changedEnts);
    if (nMode == 1)
        return;
    RecordSavedMatings(newEnts, changedEnts);
    // The lists are taken first: the follow-ups' own edits come back in the next pass.
    const CSmartEntNoArray added = m_added, changed = m_changed;
    const std::vector<bool> totalChanged = m_totalChanged;
    m_added.RemoveAll();
    m_changed.RemoveAll();
    m_totalChanged.clear();
    for (int i = 0; i < added.GetCount(); ++i)
        FollowUp(added.GetAt(i), TRUE);
    for (int i = 0; i < changed.GetCount(); ++i) {
        const int n = changed.GetAt(i);
        // Storing the mark on a mating brings it back as a changed one; without this test it would
        // be followed up a second time.
        if (m_handled.Find(n) >= 0)
            continue;
        // FollowUp reads this member instead of taking a parameter. It is reset after the loop so
        // that the last mating's flag does not linger.
        m_bTotalChanged = totalChanged[static_cast<size_t>(i)];
        FollowUp(n, FALSE);
    }
    m_bTotalChanged = false;
}

BOOL CMatingRegTransientState::IsOwnersContact(int nContact) const
{
    CReg* pContacts = RegisterAt(m_pReg, breg_contacts);
    if (!OwnerTest() || !pContacts || !pContacts->IsEntAllocated(nContact))
        return FALSE;
    // The test returns a user number, so 0 is a match and only a negative result means no.
    CEnt* pContact = pContacts->GetEnt(nContact);
    return pContact && OwnerTest()(TextOf(*pContact, c_str_title), TextOf(*pContact, c_str_forename),
                                   TextOf(*pContact, c_str_surname)) >= 0;
}

void CMatingRegTransientState::MarkContact(int nContact, EField flag)
{
    CReg* pContacts = RegisterAt(m_pReg, breg_contacts);
    if (!pContacts || !pContacts->IsEntAllocated(nContact))
        return;
    // This is a working copy, and each path below ends it with either CancelEditEnt or
    // StoreEditedEnt.
    CEnt* pCopy = pContacts->BeginEditEnt(nContact);
    if (!pCopy)
        return;
    // Set already (an earlier mating of the same owners): the contact is left as it is, without a
    // new update stamp, so that saving a mating again changes no contact that needs no change.
    if (!pCopy->IsFieldEmpty(flag) && pCopy->GetBOOLFieldVal(flag)) {
        pContacts->CancelEditEnt(pCopy);
        return;
    }
    pCopy->GetFieldValForEdit(flag);
    pCopy->SetBOOLFieldVal(flag, TRUE);
    pCopy->SetUpdatedStamp();
    pContacts->StoreEditedEnt(pCopy);
}

void CMatingRegTransientState::FollowUp(int nMating, BOOL bNew)
{
    CReg* pAnimals = RegisterAt(m_pReg, breg_animals);
    if (!m_pReg || !pAnimals || !m_pReg->IsEntAllocated(nMating))
        return;
    CEnt* pMating = m_pReg->GetEnt(nMating);
    if (!pMating)
        return;
    const int father = pMating->GetRefOrDefault(m_refanimal_father, ENTRY_NONE);
    const int mother = pMating->GetRefOrDefault(m_refanimal_mother, ENTRY_NONE);
    if (father == ENTRY_NONE || mother == ENTRY_NONE || !pAnimals->IsEntAllocated(father) ||
        !pAnimals->IsEntAllocated(mother))
        return;
    const int fatherOwner = pAnimals->GetEnt(father)->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE);
    const int motherOwner = pAnimals->GetEnt(mother)->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE);
    if (fatherOwner == ENTRY_NONE || motherOwner == ENTRY_NONE)
        return;
    // Names and tag are copied into strings before the contacts are edited, since those edits may
    // drop records from memory.
    const CString fatherName = pAnimals->GetEntName(father), motherName = pAnimals->GetEntName(mother);
    const CString tag = TextOf(*pMating, m_str_tag);
    const BOOL bOwnFather = IsOwnersContact(fatherOwner), bOwnMother = IsOwnersContact(motherOwner);
    if (bOwnFather)
        MarkContact(motherOwner, c_flag_usedyourstuds);
    if (bOwnMother)
        MarkContact(fatherOwner, c_flag_usedtheirstuds);

    // The record may have been dropped from memory by the edits above: fetch it again.
    pMating = m_pReg->GetEnt(nMating);
    if (!pMating)
        return;
    const DWORD total = GetMatingTotalCharge(*m_pReg, nMating, CEnt::modeCurrent);
    // The contacts are marked by now, so a mating without charges still leaves its marks; this
    // exit concerns the accounting offer alone.
    if (CurrencyMagnitude(total) == 0 || (!bOwnFather && !bOwnMother) || !RecordMaker())
        return;
    // The expense wording is reached when the sire's owner fails the test and the dam's owner
    // passes it.
    const BOOL bIncome = bOwnFather;
    const char* offer = bIncome ? "stud fee income" : "stud fee expense";
    static const char kAsk[] = "Do you want to add an accounting record for this %s?";
    BOOL bYes = FALSE;
    // A new mating with charges is asked about at once, a changed one only if its total moved;
    // otherwise bYes stays FALSE and nothing is offered.
    if (bNew) {
        bYes = YesNoMsg(nullptr, 0, kAsk, offer);
    } else if (m_bTotalChanged) {
        const BOOL bMarked = !pMating->IsFieldEmpty(m_flag_hasaddedstudfeeandcostsacctent) &&
                             pMating->GetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent);
        bYes = bMarked ? YesNoMsgDefaultNo(nullptr, 0,
                                           "Do you want to add an accounting record for this %s?\n\nNOTE: you may not "
                                           "want to do this, as you appear to have already entered such an accounting "
                                           "record in the past. If, instead, you want to update that accounting "
                                           "record, you should click 'No' here, and then go and manually update that "
                                           "record.",
                                           offer)
                       : YesNoMsg(nullptr, 0, kAsk, offer);
    }
    if (!bYes)
        return;

    SStudFeeRecord record;
    record.bIncome = bIncome;
    record.bPaid =
        YesNoMsg(nullptr, 0, bIncome ? "Have you been paid for this mating?" : "Have you paid for this mating?");
    record.nContact = bIncome ? motherOwner : fatherOwner;
    record.nLicUser = bIncome ? fatherOwner : motherOwner;
    record.nAnimal = bIncome ? father : mother;
    record.strCategory = ExpandTerms(bIncome ? "Stud Fee Income" : "Stud Fee Expense");
    record.dwTotal = total;
    record.strDescription = "Mating with " + (bIncome ? motherName : fatherName);
    if (!tag.IsEmpty())
        record.strDescription += "; " + tag;
    // When no record was added, the mating's mark stays as it was and m_handled does not get the
    // mating, so a later change of its total asks again.
    if (!RecordMaker()(*this, record))
        return;

    // The mark goes on without a new update stamp; the next pass skips the mating.
    if (CEnt* pCopy = m_pReg->BeginEditEnt(nMating)) {
        pCopy->GetFieldValForEdit(m_flag_hasaddedstudfeeandcostsacctent);
        pCopy->SetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent, TRUE);
        m_pReg->StoreEditedEnt(pCopy);
    }
    m_handled.Add(nMating);
}
