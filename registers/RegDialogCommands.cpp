// The record commands the user sees: New, New based on, Details and Delete of several
// records. The record's sheet is shown by the user interface through the sheet runner; the
// register decides what happens to the record and to the change batch.
#include "platform/base/MessageBox.h"

#include "foundation/MsgBox.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/ArchiveWithProgress.h"
#include "database/RegDoc.h"
#include "database/RegIndexColItem.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {
CString SingularName(const CEntConfig* pConfig)
{
    return pConfig ? ExpandTerms(pConfig->m_strSingularName.GetString()) : CString();
}

// A holder that already has a lock keeps it, so a caller can run several commands under one lock.
// The lock belongs to the holder and lasts beyond the command; without a holder none is taken.
void GiveLock(CRegDoc* pDoc, std::unique_ptr<CRegDocUpdateLock>* pLockHolder)
{
    if (pLockHolder && !*pLockHolder)
        *pLockHolder = std::make_unique<CRegDocUpdateLock>(pDoc);
}
}  // namespace

// One runner serves every register. It is returned by reference so that it can be installed by
// assignment, and it is empty until then, so each command tests it before the call.
CReg::EntSheetRunner& CReg::SheetRunner()
{
    static EntSheetRunner runner;
    return runner;
}

CString CReg::GetNewEntTitle() const
{
    return ToTitleCase("New " + SingularName(m_pConfig));
}

// Ends the new record on both answers, stored on OK and dropped otherwise, so the caller must not
// use pEnt afterwards. Whether the user modified anything is not looked at: OK on an untouched
// sheet still adds the record.
BOOL CReg::NewEntViaDlg(CEnt* pEnt, DWORD dwSheetFlags, LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                        int* pEntryOut, const CString* pTitle)
{
    if (pEntryOut)
        *pEntryOut = ENTRY_NONE;
    if (!pEnt)
        return FALSE;
    pEnt->SetDefaultValues(avm_insert);
    const CString title = pTitle ? *pTitle : GetNewEntTitle();
    auto& runner = SheetRunner();
    BOOL bModified = FALSE;
    // No sheet counts as cancelled.
    const BOOL bOk = runner && runner(pEnt, TRUE, dwSheetFlags, title, lParam, FALSE, &bModified) == IDOK;
    // The lock is taken once the sheet has closed, so this call does not hold one while the user
    // is typing, but does while the record is ended.
    GiveLock(m_pDoc, pLockHolder);
    // The number is read before EndNewEnt, after which the record object may be gone.
    const int n = pEnt->GetEntryNo();
    EndNewEnt(pEnt, bOk);
    if (bOk && pEntryOut)
        *pEntryOut = n;
    return bOk;
}

// Opens no batch of its own, unlike NewEntBasedOn. A record that NewEnt refuses is reported with
// its reason, and no sheet is shown.
BOOL CReg::CreateAndEditEnt(const CFieldValArray* pPresets, DWORD dwPresetFlags, DWORD dwSheetFlags, LPARAM lParam,
                            std::unique_ptr<CRegDocUpdateLock>* pLockHolder, int* pEntryOut)
{
    CString error;
    CEnt* pEnt = NewEnt(nullptr, pPresets, dwPresetFlags, &error);
    if (!pEnt) {
        WarningMsg(nullptr, 0, "Unable to add new %s: %s", SingularName(m_pConfig), error);
        if (pEntryOut)
            *pEntryOut = ENTRY_NONE;
        return FALSE;
    }
    return NewEntViaDlg(pEnt, dwSheetFlags, lParam, pLockHolder, pEntryOut);
}

// Runs the whole command in one batch, and a refused record, a cancelled sheet and an OK all reach
// the same End below. With no record to base on, it works as a plain New.
BOOL CReg::NewEntBasedOn(CEnt* pBasedOn, const CFieldValArray* pPresets, DWORD dwPresetFlags, DWORD dwSheetFlags,
                         LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder, int* pEntryOut,
                         DWORD dwChangesMode)
{
    if (pEntryOut)
        *pEntryOut = ENTRY_NONE;
    CRegDocBatch batch(m_pDoc, dwChangesMode);
    CString basedOnName;
    if (pBasedOn)
        basedOnName = GetEntName(pBasedOn->GetEntryNo());
    CString error;
    CEnt* pEnt = NewEnt(pBasedOn, pPresets, dwPresetFlags, &error);
    BOOL bOk = FALSE;
    int n = ENTRY_NONE;
    if (!pEnt)
        WarningMsg(nullptr, 0, "Unable to add new %s: %s", SingularName(m_pConfig), error);
    else {
        if (pBasedOn) {
            // The fields the presets give are kept; duplicate-detected and automatic fields
            // are not copied.
            CFieldArray keep;
            // A field given by a preset survives the clearing even when it is a duplicate-detected
            // or automatic one. The clearing comes before NewEntViaDlg because that sets the
            // default values, which a later clearing could take away again.
            for (INT_PTR i = 0; pPresets && i < pPresets->GetSize(); ++i)
                if (const CFieldVal* v = pPresets->GetAt(i))
                    keep.Add(v->GetField());
            pEnt->ClearDupDetectFieldsExcept(keep);
            pEnt->ClearAutoValueFieldsExcept(keep, avm_insert);
        }
        CString title = "New " + SingularName(m_pConfig);
        if (pBasedOn)
            title += " (based on " + basedOnName + ")";
        title = ToTitleCase(title);
        // The number goes into a local first; the caller's variable stays ENTRY_NONE until the
        // batch has been committed.
        bOk = NewEntViaDlg(pEnt, dwSheetFlags, lParam, pLockHolder, &n, &title);
    }
    batch.End(bOk ? changes_commit : changes_rollback, changes_notrim, changes_tagmanual);
    if (bOk && m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    if (bOk && pEntryOut)
        *pEntryOut = n;
    return bOk;
}

// Returns whether the document's registers count any change, not whether the user pressed OK. The
// copy from BeginEditEnt must be ended on each path after it, also when there is no sheet to show.
BOOL CReg::EditEntViaDlg(int nEntry, BOOL bReadOnly, LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                         LPCTSTR pszSubtitle, DWORD dwSheetFlags, DWORD dwChangesMode)
{
    if (!IsEntAllocated(nEntry))
        return FALSE;
    // The quick check spares reading the record in the usual case. An entry marked unreliable
    // whose record turns out not to be damaged is edited as usual.
    if (IsEntUnreliable(nEntry))
        if (const CEnt* pStored = GetEnt(nEntry); pStored && pStored->m_bDamaged)
            return ShowDamagedEntViaDlg(*pStored, lParam, pLockHolder, pszSubtitle, dwSheetFlags);
    CRegDocBatch batch(m_pDoc, dwChangesMode);
    CEnt* pCopy = BeginEditEnt(nEntry);
    if (!pCopy)
        return FALSE;
    const BOOL bFilled = pCopy->SetDefaultValues(avm_update);
    CString title = SingularName(m_pConfig) + " Details";
    if (pszSubtitle && *pszSubtitle)
        title += CString(" - ") + pszSubtitle;
    title = ToTitleCase(title);
    auto& runner = SheetRunner();
    BOOL bResult = FALSE;
    // Without a sheet nothing can be edited: the edit counts as cancelled.
    if (!runner)
        UserBeep();
    else {
        BOOL bModified = FALSE;
        // Defaults filled in before the sheet opened count as a change, so OK stores them even if
        // the user typed nothing. OK with neither defaults filled nor edits made ends the edit as
        // cancelled.
        if (runner(pCopy, FALSE, dwSheetFlags, title, lParam, bReadOnly, &bModified) == IDOK)
            bResult = bFilled || bModified;
    }
    GiveLock(m_pDoc, pLockHolder);
    EndEditEnt(pCopy, bResult);
    // The counters are read after EndEditEnt, so that what ending the edit did is in the sum, and
    // before the batch ends, because they decide between commit and rollback.
    const BOOL bChanged = m_pDoc && m_pDoc->SumRegCounters() > 0;
    batch.End(bChanged ? changes_commit : changes_rollback, changes_notrim, changes_tagmanual);
    if (bResult && m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    return bChanged;
}

BOOL CReg::ShowDamagedEntViaDlg(const CEnt& stored, LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                                LPCTSTR pszSubtitle, DWORD dwSheetFlags)
{
    // The user sees what the damaged bytes read as, in a copy that is never stored: the record
    // stays as it was stored until the repair.
    std::unique_ptr<CEnt> pCopy(CreateEnt());
    pCopy->CopyFrom(stored);
    CString title = SingularName(m_pConfig) + " Details";
    if (pszSubtitle && *pszSubtitle)
        title += CString(" - ") + pszSubtitle;
    // The mark is added after the title casing, so its own text stays as written.
    title = ToTitleCase(title) + kUnreliableTitleMark;
    auto& runner = SheetRunner();
    GiveLock(m_pDoc, pLockHolder);
    if (!runner) {
        UserBeep();
        return FALSE;
    }
    BOOL bModified = FALSE;
    // The sheet is opened read-only, yet it may still report a modification; the user is then told
    // that nothing was changed. The result is FALSE on every path, since the stored record is not
    // touched.
    if (runner(pCopy.get(), FALSE, dwSheetFlags, title, lParam, TRUE, &bModified) == IDOK && bModified)
        WarningMsg(nullptr, 0, "%s", CString(kDamagedNotChangedText));
    return FALSE;
}

// A single record goes to DeleteEntInteractive, without the question and progress display used
// here. For several, the lock is taken only after the user has agreed, and the result tells
// whether at least one record was deleted.
BOOL CReg::DeleteEntsInteractive(CEntIterator& scope, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                                 CProgressDisplay* pProgress)
{
    const int count = scope.GetCount();
    if (count <= 0)
        return FALSE;
    if (count == 1) {
        GiveLock(m_pDoc, pLockHolder);
        return DeleteEntInteractive(scope.First());
    }
    CString text;
    text.Format("You are about to delete the details of %d %s in the current database.", count,
                m_pConfig ? ExpandTerms(m_pConfig->m_strPluralName.GetString()).GetString() : "");
    text += BuildCascadeDeleteText();
    if (!YesNoWarningMsgCaptionDefaultNo(nullptr, "%s", text))
        return FALSE;
    GiveLock(m_pDoc, pLockHolder);
    std::unique_ptr<CProgressDisplay> own;
    // A display made here is freed on return, while one passed in stays the caller's.
    // NewProgressDisplay may give none, hence the tests of the pointer below.
    if (!pProgress) {
        own = NewProgressDisplay();
        pProgress = own.get();
    }
    if (pProgress) {
        pProgress->Start(nullptr, 103, "Deleting Records...", CArchiveWithProgressDlg::styleProgress);
        pProgress->SetRange(0, count);
    }
    // The entries are taken first: deleting changes the index or map the scope walks.
    std::vector<int> entries;
    for (int e = scope.First(); e != ENTRY_NONE; e = scope.Next())
        entries.push_back(e);
    int deleted = 0;
    for (int e : entries) {
        // An entry is checked again just before its turn, because deleting an earlier one may have
        // taken it along. Such an entry is not added to the count.
        if (IsEntAllocated(e) && DeleteEntNo(e, ENTRY_NONE))
            ++deleted;
        // Trims when the count reaches 99, 199 and so on, so that a long run does not pile up
        // unpacked records. The loop keeps entry numbers only, no record pointers that a trim
        // could let go of.
        if (deleted % 100 == 99)
            TrimResidentEnts(FALSE);
        if (pProgress)
            pProgress->Advance(1);
    }
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    return deleted > 0;
}

// Sets one reference without a sheet. A target that is not an entry number clears the field, and
// the stamp is set before storing so that it is saved together with the link.
void CReg::StoreEntLink(int nEntry, EField field, int nTarget)
{
    CRegDocUpdateLock lock(m_pDoc);
    CEnt* pEnt = BeginEditEnt(nEntry);
    if (!pEnt)
        return;  // a damaged record, which the user has been told of
    pEnt->SetRefOrNull(field, IsEntryNo(nTarget) ? nTarget : ENTRY_NONE);
    pEnt->SetUpdatedStamp();
    StoreEditedEnt(pEnt);
}

// TRUE also covers the cases with nothing to tell: no document, another register in the active
// view, or an index name this register does not know. The views are refreshed after the message,
// whether or not the entry was found.
BOOL CReg::CheckChangedEntShown(int nEntry)
{
    if (!m_pDoc)
        return TRUE;
    BOOL bShown = TRUE;
    CString indexName;
    int selected = ENTRY_NONE;
    if (m_pDoc->GetActiveRegNo() == m_nRegNo && m_pDoc->GetActiveViewPosition(indexName, selected)) {
        const CRegIndex* pIndex = FindIndex(indexName);
        if (pIndex && pIndex->FindEnt(nEntry) < 0) {
            bShown = FALSE;
            const CString noun = SingularName(m_pConfig);
            InfoMsgRaw("AddOrUpdateRecordNotInIndex",
                       "Following the changes you have made, this %s no longer meets the match conditions for the "
                       "current index('%s').\n\nTo see this %s listed in the main window you will need to switch to "
                       "a different index (use the View box).",
                       noun.GetString(), pIndex->GetTitle().GetString(), noun.GetString());
        }
    }
    m_pDoc->UpdateAllViewsAndHistory();
    return bShown;
}

BOOL CReg::HasRelatedSubset(CEnt& ent, int nSubset)
{
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    if (!ent.GetRelatedSubset(nSubset, search, pIndex, nullptr) || !pIndex)
        return FALSE;
    // The record may be among its own related records: another record must match. Only the
    // positions that can hold a match are looked at (a menu asks this of every subset).
    const int nSkip = pIndex->m_pReg == ent.GetReg() ? ent.GetEntryNo() : ENTRY_NONE;
    int nFirst = 0, nLast = pIndex->GetCount() - 1;
    // The range starts as the whole index and is narrowed to where matches can lie. A position
    // inside it is no proof of a match, so each record is still tested, up to the first that fits.
    pIndex->GetMatchRange(search, nFirst, nLast);
    for (int pos = std::max(nFirst, 0); pos <= nLast && pos < pIndex->GetCount(); ++pos) {
        const int n = pIndex->GetEntryAt(pos);
        CEnt* pEnt = n != nSkip && pIndex->m_pReg ? pIndex->m_pReg->GetEnt(n) : nullptr;
        if (pEnt && pEnt->Matches(search))
            return TRUE;
    }
    return FALSE;
}

// Works on the register of the index the subset runs over, which need not be this one. Everything
// that can fail is checked before its subset index is altered.
BOOL CReg::ShowRelatedSubset(CEnt& ent, int nSubset)
{
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    CString title;
    if (!ent.GetRelatedSubset(nSubset, search, pIndex, &title) || !pIndex || !pIndex->m_pReg)
        return FALSE;
    CReg& target = *pIndex->m_pReg;
    CRegDoc* pDoc = target.GetDoc();
    CRegIndex* pSubset = target.FindIndex("subset");
    if (!pDoc || !pSubset)
        return FALSE;
    // The search results keep the order of the index the subset runs over, with the subset's
    // own columns besides the register's.
    CEntCompareData order;
    order.CopyFrom(pIndex->m_compareData);
    CRegIndexColItemArray extra, columns;
    ent.GetSubsetColumns(extra, nSubset);
    pSubset->SetSortAndSearch(&order, &search, pIndex);
    // The subset index is passed for its exclusions and fixed columns; the subset's own columns go
    // in as extra ones, which exclusions do not hold back.
    target.MakeDisplayColumns(&order, &search, pSubset, &extra, FALSE, columns);
    pSubset->SetColumns(columns);
    pSubset->m_strDescription = "Search Results - " + ExpandTerms(title);
    // A register has one index named subset, and the new search has just replaced what it held.
    // The history of earlier subsets is therefore removed before the new element is shown.
    pDoc->RemoveSubsetHistory(target.GetRegNo());
    pDoc->ShowHistoryElt(CRegDocHistoryElt(target.GetRegNo(), pSubset->GetName(), ENTRY_NONE));
    pDoc->UpdateAllViewsAndHistory();
    return TRUE;
}
