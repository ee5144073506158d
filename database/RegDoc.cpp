/*
 * Keeps an open record database together: it owns the registers, passes database-wide work such as
 * tagging, trimming or clearing history fields on to them, and holds the settings and named
 * strings. Views are reached by register number, and their repaints wait while the update lock
 * count is above 0. The navigation history is a list of places with a position in it; recording
 * adds the place just left, and Back and Forward move the position. Removing places, trimming and
 * recording all adjust that position together with the list, so the two must be changed together.
 */
#include "database/RegDoc.h"

#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "database/ArchiveWithProgress.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/RegViewSite.h"
#include "fields/FieldValHost.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {
// Every record database that is open (the breeding database and the lookup databases). The
// list is never destroyed: a lookup database's program-wide instance, itself a static, can be
// destroyed after it at exit and still takes itself off the list.
std::vector<CRegDoc*>& OpenDocs()
{
    static std::vector<CRegDoc*>* const docs = new std::vector<CRegDoc*>;
    return *docs;
}
}  // namespace

CRegDoc::CRegDoc()
{
    OpenDocs().push_back(this);
    // The managers are added in the order of their kinds because a kind also serves as a position
    // in this array: GetTitleHighlightColour passes configTitleHighlights to GetConfigObjectMapMgr
    // as an index.
    m_configMgrs.SetSize(0, 32);
    // Label sheet types, printer configurations, text styles and title highlights, in the
    // order of the file.
    for (int kind = configLabelSheets; kind <= configTitleHighlights; ++kind)
        AddConfigObjectMapMgr(new CRegDocConfigObjectMapMgr(kind));
}

// Only compares addresses and never reads through p, so a caller may ask about a pointer whose
// document could be closed already; null means that no open document has that address.
CRegDoc* CRegDoc::FindOpenDoc(const void* p)
{
    for (CRegDoc* pDoc : OpenDocs())
        if (pDoc == p)
            return pDoc;
    return nullptr;
}

CRegDoc::~CRegDoc()
{
    // Clients still waiting for a repaint can outlive the document. Without this their destructors
    // would call ForgetRepaintClient on a document that is gone.
    for (CRegDocRepaintClient* pClient : m_repaintClients)
        pClient->m_pWaitingDoc = nullptr;
    m_repaintClients.clear();
    auto& docs = OpenDocs();
    const auto it = std::find(docs.begin(), docs.end(), this);
    if (it != docs.end())
        docs.erase(it);
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        delete m_regs.GetAt(i);
    m_regs.RemoveAll();
}

// ---- Registers ------------------------------------------------------------------------------

int CRegDoc::AddRegister(CReg* pReg)
{
    // SetImportSource reaches only the registers present when it is called; those added later get
    // the limit here.
    if (m_bImportSource)
        pReg->SetImportSourceLimit();
    return static_cast<int>(m_regs.Add(pReg));
}

// A bad number throws instead of giving null, so code that may hold an outdated number, such as
// the history, checks it against the register count first.
CReg* CRegDoc::GetReg(int n) const
{
    if (n < 0 || n >= m_regs.GetSize())
        AfxThrowInvalidArgException();
    return m_regs.GetAt(n);
}

void CRegDoc::UpdateRegs(BOOL bForce)
{
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->TrimResidentEnts(bForce);
}

int CRegDoc::CountAllEnts() const
{
    int total = 0;
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        total += m_regs.GetAt(i)->GetEntCount();
    return total;
}

int CRegDoc::CountTaggedAll(DWORD dwMask) const
{
    int total = 0;
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        total += m_regs.GetAt(i)->CountTagged(dwMask);
    return total;
}

void CRegDoc::UpdateAllRegs()
{
    // The cast relies on the array holding nothing but CRegDocConfigObjectMapMgr objects, which is
    // the type both AddConfigObjectMapMgr and ReplaceConfigObjectMapMgr take.
    for (INT_PTR i = 0; i < m_configMgrs.GetSize(); ++i)
        static_cast<CRegDocConfigObjectMapMgr*>(m_configMgrs.GetAt(i))->CreateDefaults(0);
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->CreateDefaultLists();
}

void CRegDoc::NotifyEntKinds()
{
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i) {
        CReg* pReg = m_regs.GetAt(i);
        // The standard indexes are made through a record object of the register's kind; a register
        // that gives no sample is passed over.
        if (CEnt* pSample = pReg->GetSampleEnt())
            pSample->CreateStandardIndexes(pReg);
    }
}

void CRegDoc::SetImportSource()
{
    m_bImportSource = TRUE;
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        m_regs.GetAt(i)->SetImportSourceLimit();
}

BOOL CRegDoc::UpdateAllTagBits(DWORD dwBits, int nOperation)
{
    BOOL bChanged = FALSE;
    // The loop does not stop at the first change, since the remaining registers need the operation
    // too.
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        if (m_regs.GetAt(i)->UpdateTagBitsOfAll(dwBits, nOperation))
            bChanged = TRUE;
    return bChanged;
}

BOOL CRegDoc::TagMatchingEnts(CReg* pReg, const CEntMatchData& match, CRegIndex* pIndex)
{
    if (!pReg || !pIndex || pIndex->GetCount() == 0)
        return FALSE;
    if (!ConfirmTagOperation(pReg->m_tagDefs, pReg->m_dwActiveTags, "tag", "PromptSelectTagForTaggingOperation",
                             [&](DWORD& dwActive) { return ChooseActiveTags(pReg, dwActive); }))
        return FALSE;
    // Matching is finished before a tag is changed, and it gathers entry numbers rather than
    // record pointers, so nothing gathered depends on a record staying in memory when the register
    // is trimmed.
    std::vector<int> matching;
    for (int pos = 0; pos < pIndex->GetCount(); ++pos) {
        const int n = pIndex->GetEntryAt(pos);
        CEnt* pEnt = pReg->GetEnt(n);
        if (pEnt && match.Matches(*pEnt, nullptr))
            matching.push_back(n);
        // Trims after positions 99, 199 and so on, which keeps a walk over a large index from
        // holding all its records in memory.
        if (pos % 100 == 99)
            pReg->TrimResidentEnts(FALSE);
    }
    return TagEntList(pReg, matching, "PromptClearTagsForTaggingOperation");
}

BOOL CRegDoc::TagLocatedEnts(CReg* pReg, const std::vector<int>& entries, const CTagLocatedPrompts& prompts)
{
    if (!pReg || entries.empty())
        return FALSE;
    // The questions come in a fixed order: whether to tag at all, then which tags, then (in
    // TagEntList) what to do about records tagged already. A refusal at either of the first two
    // leaves before a record's tags are touched.
    if (!YesNoMsgCaption(prompts.pszTag, prompts.pszCaption, "Would you like to tag the located records?"))
        return FALSE;
    if (!ConfirmTagOperation(pReg->m_tagDefs, pReg->m_dwActiveTags, "tag", prompts.pszSelect,
                             [&](DWORD& dwActive) { return ChooseActiveTags(pReg, dwActive); }))
        return FALSE;
    return TagEntList(pReg, entries, prompts.pszClear);
}

BOOL CRegDoc::TagEntList(CReg* pReg, const std::vector<int>& entries, LPCTSTR pszClearPrompt)
{
    CString index;
    // GetActiveViewPosition leaves this alone when there is no active view, so ENTRY_NONE stands
    // for no selection. It is read before the tags change, for the visibility check at the end.
    int selected = ENTRY_NONE;
    GetActiveViewPosition(index, selected);
    const CEntConfig* pConfig = pReg->GetConfig();
    const CString singular = pConfig ? ExpandTerms(pConfig->m_strSingularName) : CString();
    const CString plural = pConfig ? ExpandTerms(pConfig->m_strPluralName) : CString();
    // Read once, so that the count, the clearing and the setting below work on the same tag bits.
    const DWORD active = pReg->m_dwActiveTags;
    // The clearing step handed over here covers the whole register, not just the listed entries.
    // With an empty list the question is skipped, because there is nothing to put in place of the
    // old tags.
    if (!entries.empty() && !ConfirmTagReplace(pReg->CountTagged(active), singular, plural, pszClearPrompt,
                                               [&] { pReg->UpdateTagBitsOfAll(active, tagop_clear); }))
        return FALSE;
    int tagged = 0;
    for (int n : entries) {
        // An entry may have been freed since the list was made; it is neither tagged nor counted
        // in the message.
        if (!pReg->IsEntAllocated(n))
            continue;
        pReg->UpdateEntTagBits(n, active, tagop_set, TRUE);
        if (++tagged % 100 == 0)
            pReg->TrimResidentEnts(FALSE);
    }
    pReg->TrimResidentEnts(FALSE);
    if (tagged > 0)
        SetModifiedFlag();
    // This and the view update run even when nothing was tagged, because the old tags may have
    // been cleared above.
    CheckTagChangeVisibility(pReg->GetRegNo(), selected);
    UpdateAllViewsAndHistory();
    if (tagged == 0)
        return FALSE;
    InfoMsg("PromptTagsAdded", "%d %s tagged.", tagged, tagged == 1 ? singular : plural);
    return TRUE;
}

void CRegDoc::GetGlobalTokenValue(CString& value, const CString& name, const CStringArray& options, UINT flags)
{
    value = name.IsEmpty() ? CString() : GetProgramTokenValue(this, name, options, flags);
}

// Returns FALSE both when the user declines and when a register does not complete. In the second
// case the registers before it stay cleared, as nothing is rolled back here.
BOOL CRegDoc::ClearHistoryFields()
{
    const int total = CountAllEnts();
    if (!YesNoMsgDefaultNo(nullptr, 0,
                           "This will clear the history field for every record in the database.\n\nAre you sure you "
                           "want to continue?"))
        return FALSE;
    std::unique_ptr<CProgressDisplay> pProgress = NewProgressDisplay();
    if (pProgress) {
        pProgress->SetRange(0, total);
        pProgress->Start(nullptr, 103, "Clearing History Fields...", CArchiveWithProgressDlg::styleProgress);
    }
    BOOL bCompleted = TRUE;
    {
        // The lock lives only in this block: it is released before the progress display closes and
        // the views are refreshed, so the refresh does not run under it.
        CRegDocUpdateLock lock(this);
        int done = 0;
        for (INT_PTR i = 0; i < m_regs.GetSize() && bCompleted; ++i)
            bCompleted = m_regs.GetAt(i)->ClearHistoryFields(pProgress.get(), done, total);
    }
    pProgress.reset();
    UpdateAllViewsAndHistory();
    return bCompleted;
}

BOOL CRegDoc::DoFileSave()
{
    return m_strPathName.IsEmpty() ? DoSaveAs() : OnSaveDocument(m_strPathName);
}

BOOL CRegDoc::IsModified() const
{
    // Changes to records are kept as flags in the registers, so the document's own flag alone does
    // not tell whether there is something to save.
    if (m_bModified)
        return TRUE;
    for (INT_PTR i = 0; i < m_regs.GetSize(); ++i)
        if (m_regs.GetAt(i)->IsModified())
            return TRUE;
    return FALSE;
}

// ---- Configurable objects ---------------------------------------------------------------------

void CRegDoc::AddConfigObjectMapMgr(CRegDocConfigObjectMapMgr* pMgr)
{
    pMgr->m_pDoc = this;
    m_configMgrs.Add(pMgr);
}

void CRegDoc::ReplaceConfigObjectMapMgr(int i, CRegDocConfigObjectMapMgr* pMgr)
{
    PV_ASSERT(pMgr != nullptr && i >= 0 && i < m_configMgrs.GetSize());
    // Repeats the assert's test so that a bad call is also stopped where asserts are off.
    if (!pMgr || i < 0 || i >= m_configMgrs.GetSize())
        AfxThrowInvalidArgException();
    pMgr->m_pDoc = this;
    // The document owns its managers: the old one is deleted, and a pointer to it obtained earlier
    // from GetConfigObjectMapMgr must not be used afterwards.
    delete m_configMgrs.GetAt(i);
    m_configMgrs.SetAt(i, pMgr);
}

CRegDocConfigObjectMapMgr* CRegDoc::GetConfigObjectMapMgr(int i) const
{
    if (i < 0 || i >= m_configMgrs.GetSize())
        return nullptr;
    return static_cast<CRegDocConfigObjectMapMgr*>(m_configMgrs.GetAt(i));
}

COLORREF CRegDoc::GetTitleHighlightColour(const CString& styleName) const
{
    const TitleHighlightColourFn fn = GetTitleHighlightColourFn();
    const CConfigObjectMapMgr* pStyles = GetConfigObjectMapMgr(configTitleHighlights);
    // Without a registered colour function or a style manager, the automatic colour is the answer.
    return fn && pStyles ? fn(pStyles->m_definitions, styleName) : AUTO_COLOUR;
}

// ---- Settings, strings ------------------------------------------------------------------------

void CRegDoc::SetSettings(CRegDocSettings* pSettings)
{
    m_pSettings.reset(pSettings);
}

CString CRegDoc::GetNamedString(LPCTSTR pszName, LPCTSTR pszDefault) const
{
    // The default is for names that are not in the map; a name stored with an empty text gives
    // that empty text.
    CString value;
    if (pszName && m_namedStrings.Lookup(pszName, value))
        return value;
    return pszDefault ? pszDefault : "";
}

void CRegDoc::SetNamedString(LPCTSTR pszName, LPCTSTR pszText)
{
    if (!pszName)
        return;
    m_namedStrings.SetAt(pszName, pszText ? pszText : "");
    m_bModified = TRUE;
}

BOOL CRegDoc::GetAllowTagDisplayInForms() const
{
    // A document without settings allows the display, and the setter below then has nowhere to
    // store a choice.
    return m_pSettings ? m_pSettings->m_dwAllowTagDisplayInForms != 0 : TRUE;
}

void CRegDoc::SetAllowTagDisplayInForms(BOOL bAllow)
{
    if (m_pSettings)
        m_pSettings->m_dwAllowTagDisplayInForms = bAllow ? 1 : 0;
}

// ---- Display lock ---------------------------------------------------------------------------------

void CRegDoc::UnlockUpdates()
{
    // A release without a matching lock is a caller's mistake; where asserts are off it must
    // not leave the count below 0, or every later lock would be released early.
    PV_ASSERT(m_nUpdateLocks > 0);
    if (m_nUpdateLocks > 0)
        --m_nUpdateLocks;
    // Locks nest: with two held, the first release takes the count from 2 to 1 and ends here, and
    // the second brings it to 0 and repaints.
    if (m_nUpdateLocks != 0)
        return;
    // Inside a batch of changes the records may be half changed, and a long batch (an import)
    // releases the lock for each record it stores: the active view is drawn again once, at the
    // release that ends the batch (EndEntChanges holds the lock).
    if (!IsChangesInProgress())
        RepaintActiveView();
    if (m_repaintClients.empty())
        return;
    // The list is taken out first because a client's repaint may ask to wait again, which adds to
    // m_repaintClients and would upset a loop running over it.
    const std::vector<CRegDocRepaintClient*> clients = std::move(m_repaintClients);
    m_repaintClients.clear();
    // The back pointers are cleared before the first client repaints; one still set to this
    // document would make RepaintAfterUnlock ignore a new request from that client.
    for (CRegDocRepaintClient* pClient : clients)
        pClient->m_pWaitingDoc = nullptr;
    for (CRegDocRepaintClient* pClient : clients)
        pClient->RepaintAfterUnlock();
}

void CRegDoc::RepaintAfterUnlock(CRegDocRepaintClient* pClient)
{
    if (!pClient || pClient->m_pWaitingDoc == this)
        return;
    // A client waits for one document at a time, as it has a single back pointer; moving to this
    // document takes it off the other's list. A client is on a list exactly while its pointer
    // names that document.
    if (pClient->m_pWaitingDoc)
        pClient->m_pWaitingDoc->ForgetRepaintClient(pClient);
    m_repaintClients.push_back(pClient);
    pClient->m_pWaitingDoc = this;
}

void CRegDoc::ForgetRepaintClient(CRegDocRepaintClient* pClient)
{
    if (!pClient || pClient->m_pWaitingDoc != this)
        return;
    std::erase(m_repaintClients, pClient);
    pClient->m_pWaitingDoc = nullptr;
}

CRegDocRepaintClient::~CRegDocRepaintClient()
{
    if (m_pWaitingDoc)
        m_pWaitingDoc->ForgetRepaintClient(this);
}

void CRegDoc::RepaintActiveView()
{
    if (!m_pRegViewSource)
        return;
    const int nReg = GetActiveRegNo();
    if (CRegViewSite* pView = nReg >= 0 ? FindRegView(nReg) : nullptr)
        pView->Repaint();
}

// ---- History element ------------------------------------------------------------------------------

void CRegDocHistoryElt::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The marker word and the order and widths of the fields must match the reading branch
        // below, which rejects a different marker before it reads further.
        ar << WORD(0xFD15) << static_cast<LONG>(m_nRegNo) << m_strIndex << static_cast<LONG>(m_nEntry);
        return;
    }
    WORD magic = 0;
    ar >> magic;
    if (magic != 0xFD15)
        AfxThrowArchiveException(CArchiveException::genericException);
    LONG reg = 0, entry = 0;
    ar >> reg >> m_strIndex >> entry;
    m_nRegNo = reg;
    m_nEntry = entry;
}

// ---- Navigation history -------------------------------------------------------------------------

int CRegDoc::GetActiveRegNo() const
{
    // The first register whose view is the active tab wins; -1 means that no register view is
    // active.
    for (int n = 0; n < GetRegCount(); ++n)
        if (const CRegViewSite* pView = FindRegView(n); pView && pView->IsActiveTab())
            return n;
    return -1;
}

BOOL CRegDoc::GetActiveViewPosition(CString& index, int& nEntry) const
{
    const int nReg = GetActiveRegNo();
    const CRegViewSite* pView = nReg >= 0 ? FindRegView(nReg) : nullptr;
    if (!pView || !pView->GetCurIndexName(index))
        return FALSE;
    nEntry = pView->GetSelectedEnt();
    return TRUE;
}

BOOL CRegDoc::ShowHistoryElt(const CRegDocHistoryElt& elt)
{
    return ActivateRegisterByIndex(elt.m_nRegNo, elt.m_strIndex, elt.m_nEntry);
}

void CRegDoc::UpdateAllViewsAndHistory(LPARAM lHint)
{
    // Recording is suspended while the views refresh, so that steps in between add no places. It
    // must be resumed before RecordHistory, which does nothing while suspended.
    SuspendHistory();
    UpdateAllViews(lHint);
    ResumeHistory();
    RecordHistory();
}

void CRegDoc::ClampHistoryPos()
{
    // The position may equal the size: it then stands past the newest place, at a current place
    // that is not in the list yet.
    m_nHistoryPos = std::clamp(m_nHistoryPos, 0, static_cast<int>(m_history.size()));
}

void CRegDoc::RecordHistory()
{
    if (m_nHistorySuspend > 0)
        return;
    const int nReg = GetActiveRegNo();
    if (nReg >= 0) {
        CRegDocHistoryElt now;
        now.m_nRegNo = nReg;
        now.m_nEntry = ENTRY_NONE;
        GetActiveViewPosition(now.m_strIndex, now.m_nEntry);
        // The place added is the one being left, not the one shown. Showing A and then B first
        // only remembers A, then adds A and remembers B. A negative register number means that
        // nothing is remembered.
        if (m_lastPosition.m_nRegNo >= 0 && !m_lastPosition.IsSamePlace(now)) {
            AddHistoryElt(m_lastPosition);
            TrimHistory();
        }
        m_lastPosition = now;
    }
    CleanHistory();
}

// Drops the places whose records no longer exist.
void CRegDoc::CleanHistory()
{
    // Runs from the end so that an erase does not shift places still to be checked. Erasing a
    // place before the position moves it down too: with position 3, erasing place 1 gives 2, which
    // is still the same place.
    for (int i = static_cast<int>(m_history.size()) - 1; i >= 0; --i) {
        const CRegDocHistoryElt& elt = m_history[static_cast<size_t>(i)];
        // A place without a record (ENTRY_NONE) counts as invalid as well and is dropped.
        const BOOL bValid = elt.m_nEntry != ENTRY_NONE && elt.m_nRegNo >= 0 && elt.m_nRegNo < GetRegCount() &&
                            GetReg(elt.m_nRegNo)->IsEntAllocated(elt.m_nEntry);
        if (bValid)
            continue;
        m_history.erase(m_history.begin() + i);
        if (i < m_nHistoryPos)
            --m_nHistoryPos;
    }
    ClampHistoryPos();
}

void CRegDoc::AddHistoryElt(const CRegDocHistoryElt& elt)
{
    ClampHistoryPos();
    // The place is the newest already: the position moves past it, so that Back from the
    // place shown now returns to it and no later place is lost.
    if (!m_history.empty() && m_history.back().IsSamePlace(elt)) {
        m_nHistoryPos = static_cast<int>(m_history.size());
        return;
    }
    // Cuts the list from the position on, the place there included, since that is normally the one
    // being left and added again. With A B C D at position 1, leaving B gives A B and position 2;
    // C and D are gone.
    m_history.erase(m_history.begin() + m_nHistoryPos, m_history.end());
    m_history.push_back(elt);
    m_nHistoryPos = static_cast<int>(m_history.size());
}

void CRegDoc::TrimHistory()
{
    while (m_history.size() > nMaxHistory) {
        m_history.erase(m_history.begin());
        // Each place dropped from the front shifts the rest down by one. The position can fall
        // below 0 here, which the clamp after the loop puts right.
        --m_nHistoryPos;
    }
    ClampHistoryPos();
}

namespace {
// Removes the places the predicate picks, from the end, and keeps the position on the same place
// where that place survives.
template <class PRED> void RemoveHistoryIf(std::vector<CRegDocHistoryElt>& history, int& pos, PRED pred)
{
    for (int i = static_cast<int>(history.size()) - 1; i >= 0; --i)
        if (pred(history[static_cast<size_t>(i)])) {
            history.erase(history.begin() + i);
            if (i < pos)
                --pos;
        }
    pos = std::clamp(pos, 0, static_cast<int>(history.size()));
}
}  // namespace

void CRegDoc::RemoveRegHistory(int nRegNo)
{
    RemoveHistoryIf(m_history, m_nHistoryPos, [&](const CRegDocHistoryElt& e) { return e.m_nRegNo == nRegNo; });
}

// The remembered m_lastPosition is not touched. If it names the removed record, RecordHistory may
// still add it, but the CleanHistory at its end drops it again once the entry is no longer
// allocated.
void CRegDoc::RemoveEntHistory(int nRegNo, int nEntry)
{
    RemoveHistoryIf(m_history, m_nHistoryPos,
                    [&](const CRegDocHistoryElt& e) { return e.m_nRegNo == nRegNo && e.m_nEntry == nEntry; });
}

void CRegDoc::RemoveSubsetHistory(int nRegNo)
{
    RemoveHistoryIf(m_history, m_nHistoryPos, [&](const CRegDocHistoryElt& e) {
        return e.m_nRegNo == nRegNo && e.m_strIndex.CompareNoCase("subset") == 0;
    });
}

void CRegDoc::ResetHistory()
{
    m_history.clear();
    m_nHistoryPos = 0;
    // Forgetting the last place as well keeps the next RecordHistory from adding a place of the
    // time before the reset.
    m_lastPosition = CRegDocHistoryElt();
}

void CRegDoc::GoToHistory(int nPos)
{
    if (nPos < 0 || nPos >= static_cast<int>(m_history.size()))
        return;
    // Going back from the newest place keeps the current one, so that forward returns to it.
    if (m_nHistoryPos >= static_cast<int>(m_history.size()) - 1) {
        CRegDocHistoryElt now;
        now.m_nRegNo = GetActiveRegNo();
        if (now.m_nRegNo >= 0) {
            GetActiveViewPosition(now.m_strIndex, now.m_nEntry);
            AddHistoryElt(now);
        }
    }
    m_nHistoryPos = nPos;
    ShowHistoryPlace(nPos);
    // Trimming waits until the place is shown: dropping the oldest place earlier would shift the
    // list and make nPos name the wrong one.
    TrimHistory();
}

void CRegDoc::GoForward()
{
    if (CanGoForward())
        GoForwardTo(m_nHistoryPos + 1);
}

void CRegDoc::GoForwardTo(int nPos)
{
    // Accepts later places only. The current place needs no adding, as it is already in the list
    // at the position being left.
    if (nPos <= m_nHistoryPos || nPos >= static_cast<int>(m_history.size()))
        return;
    m_nHistoryPos = nPos;
    ShowHistoryPlace(nPos);
}

void CRegDoc::ShowHistoryPlace(int nPos)
{
    // A copy, because showing the place can lead to recording or cleaning that changes m_history,
    // and a reference into it would then dangle.
    const CRegDocHistoryElt elt = m_history[static_cast<size_t>(nPos)];
    // The move itself is no new place: nothing remembered to add when the view records.
    m_lastPosition = CRegDocHistoryElt();
    ShowHistoryElt(elt);
}

void CRegDoc::GetHistoryMenuTexts(BOOL bForward, CStringArray& texts) const
{
    texts.RemoveAll();
    const int n = static_cast<int>(m_history.size());
    const int step = bForward ? 1 : -1;
    // Lists the nearest place first: at position 2 of 4 places, Back gives places 1 and 0, and
    // Forward gives place 3.
    for (int i = m_nHistoryPos + step; i >= 0 && i < n; i += step) {
        const CRegDocHistoryElt& elt = m_history[static_cast<size_t>(i)];
        CString text;
        CReg* pReg = elt.m_nRegNo >= 0 && elt.m_nRegNo < GetRegCount() ? GetReg(elt.m_nRegNo) : nullptr;
        if (elt.m_nEntry == ENTRY_NONE) {
            // An index that is not found is shown by its stored name.
            const CRegIndex* pIndex = pReg ? pReg->FindIndex(elt.m_strIndex) : nullptr;
            text.Format("'%s' index - empty", (pIndex ? pIndex->GetTitle() : elt.m_strIndex).GetString());
        } else if (pReg)
            text = pReg->GetEntName(elt.m_nEntry);
        // A single ampersand in a menu text marks the next letter as its access key; doubled, it
        // shows as itself.
        text.Replace("&", "&&");
        // A text is added even when it is empty (a register number out of range), because
        // GetHistoryMenuPosition counts on one item per place.
        texts.Add(text);
    }
}

int CRegDoc::GetHistoryMenuPosition(BOOL bForward, int nChoice) const
{
    if (nChoice < 0)
        return -1;
    // The reverse of the order in GetHistoryMenuTexts: at position 2, choice 0 of Back is place 1,
    // and choice 1 of Forward is place 4. The result is not checked against the list here;
    // GoToHistory and GoForwardTo ignore a position outside it.
    return m_nHistoryPos + (bForward ? 1 : -1) * (nChoice + 1);
}
