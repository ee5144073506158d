// The contact register's working state: cattery names to contacts, the breeder and owner offers
// after a save and the check for shared cattery names.
#include "records/contact/ContactRegTransientState.h"

#include "foundation/CharTables.h"
#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/EntMatchData.h"
#include "database/InconsistencyReport.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/SmartEntNoArray.h"
#include "fields/TextFieldVal.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"

#include <algorithm>

// The counterpart of DECLARE_DYNCREATE in the header: it lets the object be created from its
// runtime class, which needs the default constructor.
IMPLEMENT_DYNCREATE(CContactRegTransientState, CRegTransientState)

namespace {
// More than this many contacts and the map is built under the wait cursor.
constexpr int kWaitCursorContacts = 100;
// The duplicate check lets the register trim its resident records after this many.
constexpr int kTrimEvery = 100;
// The check dialog holds at most this many options.
constexpr int kMaxCheckOptions = 32;

// The one question function that all contact registers share. As a local static it exists from the
// first call on, so SetOfferQuestion may be called at any time, even before there is a register.
CContactRegTransientState::OfferQuestion& Question()
{
    static CContactRegTransientState::OfferQuestion question;
    return question;
}

// Returns IDYES or IDNO and, when bMore is set, possibly one of the two "to all" answers. An empty
// std::function tests as false, so the message box asks until a question has been set.
int Ask(const CString& text, BOOL bMore)
{
    if (Question())
        return Question()(text, bMore);
    return DispatchMessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION, 0, bMore ? 1 : 0, 0, nullptr);
}

// 1234 as "1,234".
CString GroupedNumber(int n)
{
    CString digits;
    digits.Format("%d", n);
    CString out;
    const int len = digits.GetLength();
    for (int i = 0; i < len; ++i) {
        // A comma goes before a digit when the digits from there to the end are a multiple of
        // three. For "1234" that is at i = 1, with three left. In "-123456" six are left at i = 1
        // as well, but the minus sign stands before it, so the only comma comes at i = 4:
        // "-123,456".
        if (i > 0 && (len - i) % 3 == 0 && digits[i - 1] != '-')
            out += ',';
        out += digits[i];
    }
    return out;
}

int CountBlanks(const CString& text)
{
    int n = 0;
    // Each comparison adds 0 or 1. Only the space character counts, so "Van Der Berg" gives 2.
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == ' ';
    return n;
}

// The Prefixes text of a contact in a view of the record; empty when not set.
CString PrefixesOf(CReg& reg, int nEntry, int nView = CEnt::modeCurrent)
{
    CEntFieldValPtr value;
    // The view decides which state of the record is read: the current one by default, or the one
    // before the edit when CollectNewCatteryNames asks for modeEditSnapshot.
    reg.GetEntFieldVal(value, nEntry, c_str_prefixes, nView);
    return value.IsSet() ? value.GetText("") : CString();
}

// Turns the text into a type that std::unordered_map can hash. It does not fold case, so callers
// pass it the result of CatteryNameKey.
std::string KeyOf(const CString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}
}  // namespace

void SplitCatteryNames(const CString& prefixes, CStringArray& names)
{
    // The array is emptied first, so a caller can use one array for a whole loop over the
    // contacts.
    names.RemoveAll();
    CString part;
    int depth = 0;
    // Ends the name collected so far and starts the next. It runs at each separating comma and
    // once more after the loop, because no comma follows the last name.
    auto flush = [&]() {
        part.Trim(' ');
        if (!part.IsEmpty())
            names.Add(part);
        part.Empty();
    };
    for (int i = 0; i < prefixes.GetLength(); ++i) {
        const char c = prefixes[i];
        // Parentheses only steer the splitting and stay in the name: "Alpha (UK, old), Beta" gives
        // "Alpha (UK, old)" and "Beta". A closing one without an opening one leaves the depth at
        // 0, as a negative depth would stop later commas from splitting. After an opening one that
        // is never closed, the rest of the text is a single name.
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            flush();
            continue;
        }
        part += c;
    }
    flush();
}

// The map, the lookup and the duplicate check all take their keys from here, so they agree on
// which names are equal.
CString CatteryNameKey(const CString& name)
{
    CString key = name;
    key.MakeUpper();
    return key;
}

// Replaces the question for all contact registers at once. Passing an empty function brings the
// message boxes back.
void CContactRegTransientState::SetOfferQuestion(OfferQuestion question)
{
    Question() = std::move(question);
}

CString CContactRegTransientState::GetCheckOptionText()
{
    return ExpandTerms("Detect duplicate ~cattery~ names in contact records");
}

// ---- Change batches --------------------------------------------------------------------------------

void CContactRegTransientState::OnCancelEntChanges(const CSmartEntNoArray& newEnts, const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::OnCancelEntChanges(newEnts, changedEnts);
    // Only the flag is cleared. The old contents stay until BuildCatteryNameMap runs at the next
    // lookup, so a long run of changes costs one rebuild and not one for each change.
    m_bCatteryMapBuilt = FALSE;
}

void CContactRegTransientState::OnCommitEntChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                   const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::OnCommitEntChanges(nMode, newEnts, changedEnts);
    if (nMode == 1)  // the program's own changes (sample data, imports) ask nothing
        return;
    // A user's save starts a new list. The names collected here wait until ApplyFollowUpChanges
    // makes the offers and clears both lists.
    m_pendingCatteryNames.clear();
    m_pendingContactEntNos.clear();
    CollectNewCatteryNames(newEnts, changedEnts);
}

void CContactRegTransientState::ApplyFollowUpChanges(int nMode, const CSmartEntNoArray& newEnts,
                                                     const CSmartEntNoArray& changedEnts)
{
    CRegTransientState::ApplyFollowUpChanges(nMode, newEnts, changedEnts);
    if (nMode == 1)
        return;
    // Names already collected at the commit are recognised and skipped, so this call adds only
    // pairs that are not yet pending.
    CollectNewCatteryNames(newEnts, changedEnts);
    // Both passes go over the same pending names, breeders first, so the lists may be cleared only
    // after the second. An answer "to all" counts for its own pass; the owners are asked about
    // afresh.
    MakeOffers(TRUE);
    MakeOffers(FALSE);
    m_pendingCatteryNames.clear();
    m_pendingContactEntNos.clear();
}

void CContactRegTransientState::OnEntAdded(int nEntry)
{
    CRegTransientState::OnEntAdded(nEntry);
    m_bCatteryMapBuilt = FALSE;
}

void CContactRegTransientState::OnEntStored(int nEntry)
{
    CRegTransientState::OnEntStored(nEntry);
    // Storing a contact drops the map whether or not its cattery names changed, since nothing is
    // compared here.
    m_bCatteryMapBuilt = FALSE;
}

void CContactRegTransientState::OnAfterDeleteEnt(int nEntry)
{
    CRegTransientState::OnAfterDeleteEnt(nEntry);
    m_bCatteryMapBuilt = FALSE;
}

void CContactRegTransientState::OnAllEntsDeleted()
{
    CRegTransientState::OnAllEntsDeleted();
    m_bCatteryMapBuilt = FALSE;
}

void CContactRegTransientState::CollectNewCatteryNames(const CSmartEntNoArray& newEnts,
                                                       const CSmartEntNoArray& changedEnts)
{
    if (!m_pReg)
        return;
    CReg& reg = *m_pReg;
    // Both commit hooks see the names of a new contact: a (name, contact) pair already pending
    // is not offered a second time.
    auto add = [&](const CString& name, int nEntry) {
        // The two lists are parallel, and a pair counts as pending only if both parts match. The
        // names are compared exactly here, and the same name listed by another contact is a pair
        // of its own.
        for (size_t i = 0; i < m_pendingCatteryNames.size(); ++i)
            if (m_pendingContactEntNos[i] == nEntry && m_pendingCatteryNames[i] == name)
                return;
        m_pendingCatteryNames.push_back(name);
        m_pendingContactEntNos.push_back(nEntry);
    };
    for (int i = 0; i < changedEnts.GetCount(); ++i) {
        const int n = changedEnts.GetAt(i);
        // An entry in the batch may no longer be in use by now, so it is tested before its fields
        // are read.
        if (!reg.IsEntAllocated(n))
            continue;
        const CString before = PrefixesOf(reg, n, CEnt::modeEditSnapshot);
        const CString now = PrefixesOf(reg, n);
        // Unchanged text is passed over without splitting, and a contact whose names were all
        // removed has nothing to offer.
        if (before == now || now.IsEmpty())
            continue;
        CStringArray oldNames, newNames;
        SplitCatteryNames(before, oldNames);
        SplitCatteryNames(now, newNames);
        for (INT_PTR k = 0; k < newNames.GetSize(); ++k) {
            bool bOld = false;
            // Looks for the new name among all the old ones, so a mere change of order adds
            // nothing. Going from "Alpha, Beta" to "BETA, Gamma" leaves only "Gamma" to be
            // offered.
            for (INT_PTR j = 0; j < oldNames.GetSize() && !bOld; ++j)
                bOld = oldNames[j].CompareNoCase(newNames[k]) == 0;
            if (!bOld)
                add(newNames[k], n);
        }
    }
    // An added contact has no earlier state to compare with, so each of its names is new.
    for (int i = 0; i < newEnts.GetCount(); ++i) {
        const int n = newEnts.GetAt(i);
        if (!reg.IsEntAllocated(n))
            continue;
        CStringArray names;
        SplitCatteryNames(PrefixesOf(reg, n), names);
        for (INT_PTR k = 0; k < names.GetSize(); ++k)
            add(names[k], n);
    }
}

void CContactRegTransientState::MakeOffers(BOOL bBreeder)
{
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    // The register number is checked against the count first, so a document without an animal
    // register simply makes no offers.
    CReg* pAnimals = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    if (!pAnimals)
        return;
    // A name's beginning selects one unbroken stretch of an index sorted by name, but its ending
    // does not. The owners therefore use the index that sorts names from right to left.
    CRegIndex* pIndex = pAnimals->FindIndex(bBreeder ? "s-a-all-byname" : "s-a-all-byrighttoleftname");
    if (!pIndex)
        return;
    const EField link = bBreeder ? a_refcontact_breeder : a_refcontact_owner;
    const int n = GetPendingCount();
    BOOL bYesToAll = FALSE;
    for (int i = 0; i < n; ++i) {
        const CString name = m_pendingCatteryNames[size_t(i)];
        const int nContact = m_pendingContactEntNos[size_t(i)];
        // The contact must still exist, since its number is about to be stored in the animals.
        if (!m_pReg->IsEntAllocated(nContact))
            continue;
        const CString contactName = m_pReg->GetEntName(nContact);
        // Breeders: the name begins "N " or "N's "; owners: it ends " of N" or " von N".
        const CString patterns[2] = {bBreeder ? name + " " : " of " + name, bBreeder ? name + "'s " : " von " + name};
        std::vector<int> animals;
        for (const CString& pattern : patterns) {
            CEntMatchData search;
            auto* pName = new CTextFieldMatchData(a_str_name, fcond_specific);
            pName->m_nFlags = (bBreeder ? MT_LEFT : MT_RIGHT) | MT_NOCASE;
            pName->m_strPattern = pattern;
            search.AddCondition(pName);
            search.m_nMode = 0;
            // Only the stretch of the index that the name can lie in is read.
            int first = 0, last = -1;
            // The starting values 0 and -1 describe an empty range, so the loop reads nothing if
            // the call leaves them as they are.
            pIndex->GetMatchRange(search, first, last);
            for (int pos = std::max(first, 0); pos <= last && pos < pIndex->GetCount(); ++pos) {
                const int nAnimal = pIndex->GetEntryAt(pos);
                CEnt* pAnimal = pAnimals->GetEnt(nAnimal);
                // The range only narrows the search; Matches decides whether the name really fits.
                // Animals whose breeder or owner is already set are left out, so an offer never
                // replaces an existing link.
                if (pAnimal && pAnimal->Matches(search) && pAnimal->IsFieldEmpty(link))
                    animals.push_back(nAnimal);
            }
        }
        // A name that no animal uses raises no question.
        if (animals.empty())
            continue;
        CString text;
        text.Format(bBreeder ? "Do you want to automatically set the breeder of all ~animals~ (%s) that currently have "
                               "no breeder, but whose name starts with the ~cattery~ name '%s', to be %s?"
                             : "Do you want to automatically set the owner of all ~animals~ (%s) that currently have "
                               "no owner, but whose name uses the ~cattery~ name '%s' as an affix, to be %s?",
                    GroupedNumber(static_cast<int>(animals.size())).GetString(), name.GetString(),
                    contactName.GetString());
        text = ExpandTerms(text);
        if (!bYesToAll) {
            // The "to all" answers are offered while further pending names follow. With three
            // names the first two questions have them and the third is a plain yes or no.
            const BOOL bMore = n > 1 && i < n - 1;
            const int answer = Ask(text, bMore);
            // Ends this pass only. Links set for names answered with yes before stay set.
            if (bMore && answer == answerNoToAll)
                return;
            // From here on the pass sets the links without asking, beginning with this name. Any
            // other answer but yes skips just this name and goes on to the next.
            if (bMore && answer == answerYesToAll)
                bYesToAll = TRUE;
            else if (answer != IDYES)
                continue;
        }
        CWaitCursorScope wait;
        for (int nAnimal : animals) {
            // The change is made on an edit copy. Each edit begun here is ended on either path, by
            // CancelEditEnt or by StoreEditedEnt.
            CEnt* pCopy = pAnimals->BeginEditEnt(nAnimal);
            if (!pCopy)
                continue;
            if (!pCopy->IsFieldEmpty(link)) {  // listed twice and already set
                pAnimals->CancelEditEnt(pCopy);
                continue;
            }
            pCopy->GetFieldValForEdit(link);
            pCopy->SetRefFieldVal(link, nContact);
            pCopy->SetUpdatedStamp();
            pAnimals->StoreEditedEnt(pCopy);
        }
    }
}

// ---- Cattery names ------------------------------------------------------------------------------------

void CContactRegTransientState::BuildCatteryNameMap()
{
    // The flag goes down first and comes up again only at the end. Without a register the map
    // therefore still counts as not built, which both lookups test for.
    m_bCatteryMapBuilt = FALSE;
    // The maximum belongs to the names about to be dropped and has to start again at 0, or it
    // could never shrink.
    m_nMaxCatteryNameBlanks = 0;
    m_catteryNameMap.clear();
    if (!m_pReg)
        return;
    CReg& reg = *m_pReg;
    std::unique_ptr<CWaitCursorScope> wait;
    // The cursor object is held by pointer so that it can be created on a condition and still last
    // until the function returns.
    if (reg.GetEntCount() > kWaitCursorContacts)
        wait = std::make_unique<CWaitCursorScope>();
    CEntIterator it = CEntIterator::All(&reg);
    CStringArray names;
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
        SplitCatteryNames(PrefixesOf(reg, n), names);
        for (INT_PTR k = 0; k < names.GetSize(); ++k) {
            const CString key = CatteryNameKey(names[k]);
            // A later contact with the same name takes it over.
            m_catteryNameMap[KeyOf(key)] = n;
            // Counts the blanks within one name, not over all of them: "Alpha" and "Van Der Berg"
            // together give 2.
            m_nMaxCatteryNameBlanks = std::max(m_nMaxCatteryNameBlanks, CountBlanks(key));
        }
    }
    m_bCatteryMapBuilt = TRUE;
}

int CContactRegTransientState::FindContactByCatteryName(const CString& name)
{
    if (name.IsEmpty())
        return ENTRY_NONE;
    if (!m_bCatteryMapBuilt)
        BuildCatteryNameMap();
    // Tested again because the build leaves the flag down when there is no register.
    if (!m_bCatteryMapBuilt)
        return ENTRY_NONE;
    // The name is folded in the same way as the keys of the map, but it is neither trimmed nor
    // split, so the caller passes a single name without blanks around it.
    const auto it = m_catteryNameMap.find(KeyOf(CatteryNameKey(name)));
    return it == m_catteryNameMap.end() ? ENTRY_NONE : it->second;
}

int CContactRegTransientState::GetMaxCatteryNameBlanks()
{
    if (!m_bCatteryMapBuilt)
        BuildCatteryNameMap();
    return m_bCatteryMapBuilt ? m_nMaxCatteryNameBlanks : 0;
}

// ---- Checks ------------------------------------------------------------------------------------------

void CContactRegTransientState::AddCheckChoices(CStringArray& choices)
{
    CRegTransientState::AddCheckChoices(choices);
    // When the list is full, the option is left out.
    if (choices.GetSize() < kMaxCheckOptions)
        choices.Add(GetCheckOptionText());
}

int CContactRegTransientState::EstimateCheckWork(DWORD dwFlags)
{
    const int base = CRegTransientState::EstimateCheckWork(dwFlags);
    // One step for each contact, the same measure by which DetectInconsistencies advances the
    // display.
    return (dwFlags & checkDuplicateCatteries) && m_pReg ? base + m_pReg->GetEntCount() : base;
}

BOOL CContactRegTransientState::DetectInconsistencies(CProgressDisplay* pProgress, DWORD dwFlags,
                                                      CInconsistencyReport* pReport)
{
    if ((dwFlags & checkDuplicateCatteries) && m_pReg && pReport) {
        CReg& reg = *m_pReg;
        const int nCount = reg.GetEntCount();
        // Kept apart from the lookup map, which holds the last contact for a name. Here the first
        // one is needed, to be named beside each later one.
        std::unordered_map<std::string, int> holders;
        int nVisited = 0;
        CEntIterator it = CEntIterator::All(&reg);
        CStringArray names;
        const CString format = ExpandTerms("'%s' and '%s' both have the same ~cattery~ name '%s'");
        for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
            if (pProgress) {
                pProgress->Advance(1);
                // A true result stops the walk through the contacts, but the base class's checks
                // below are still made.
                if (pProgress->PumpMessages())
                    break;
            }
            ++nVisited;
            SplitCatteryNames(PrefixesOf(reg, n), names);
            if (names.GetSize() > 0) {
                const CString name = reg.GetEntName(n);
                for (INT_PTR k = 0; k < names.GetSize(); ++k) {
                    const std::string key = KeyOf(CatteryNameKey(names[k]));
                    const auto found = holders.find(key);
                    // With contacts 3, 5 and 9 all listing "Alpha", 3 becomes the holder, and the
                    // report pairs 5 with 3 and 9 with 3, but not 9 with 5.
                    if (found == holders.end()) {
                        holders.emplace(key, n);
                        continue;
                    }
                    // The first contact to list a name stays its holder.
                    const int nFirst = found->second;
                    CString line;
                    line.Format(format, name.GetString(), reg.GetEntName(nFirst).GetString(), names[k].GetString());
                    // The finished line is passed as an argument and not as the format, since a
                    // name in it may contain a percent sign.
                    pReport->AddError("%s", line.GetString());
                    pReport->MarkEnt(reg.GetRegNo(), n);
                    pReport->MarkEnt(reg.GetRegNo(), nFirst);
                }
            }
            // The texts needed later are copies of their own in the map and the strings, so the
            // loop keeps no pointer into a record that the trimming may release.
            if (nVisited % kTrimEvery == 0)
                reg.TrimResidentEnts(FALSE);
        }
        // The estimate counted every contact, so those not reached are made up for in one step
        // when the walk ended early.
        if (pProgress && nVisited < nCount)
            pProgress->Advance(nCount - nVisited);
    }
    // Duplicates are passed on through pReport alone; the result returned is that of the base
    // class.
    return CRegTransientState::DetectInconsistencies(pProgress, dwFlags, pReport);
}
