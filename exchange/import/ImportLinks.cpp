// The links completed after a pass: deferred links to records of the same import that came
// later in the source (or never came, and are made now), and links by external key.
#include "foundation/CharTables.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"

#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"
#include "exchange/import/ImportPedigreeWalk.h"

#include <algorithm>

namespace {
// The most field and register pairs that FindByFieldText keeps a sorted text list for. Once that
// many lists exist, a search on a further pair is answered with no record, while the pairs already
// listed go on being answered.
constexpr size_t nMaxTextCaches = 100;
}

// Runs in a fixed order: resolve every deferred link, find the cycles among them, set them record
// by record, then set the external-key links, write values into linked records and give the kinds.
// Returns FALSE only when a target record could not be made; that happens before any deferred link
// is set, and the external keys and kinds are then not reached.
BOOL CImportEngine::CompleteDeferredLinks()
{
    int nSinceTrim = 0;
    // Counts finished steps across all the loops below, not per loop. The registers are updated on
    // the step after nTrimEvery: were it 3, on the fourth call, and the count starts again from 0.
    auto trim = [&] {
        if (++nSinceTrim > nTrimEvery) {
            m_doc.UpdateRegs(FALSE);
            nSinceTrim = 0;
        }
    };
    // Every deferred link's target is found, or made, first.
    std::vector<int> wanted(m_deferred.size(), ENTRY_NONE);
    // Tells apart two cases that both leave the wanted target at ENTRY_NONE: with 0 the link is
    // left as it stands, with 1 it is to be emptied (a link to the record itself).
    std::vector<char> valid(m_deferred.size(), 0);
    for (size_t i = 0; i < m_deferred.size(); ++i) {
        BOOL bValid = FALSE;
        if (!ResolveDeferredLink(*m_deferred[i], wanted[i], bValid)) {
            m_deferred.clear();
            return FALSE;
        }
        valid[i] = bValid ? 1 : 0;
        trim();
    }
    // Of the links between two records of the main register (a sire, a dam), only those on a cycle
    // with all of them set may close a loop.
    auto isOwnLink = [&](size_t i) {
        // Reads the queue item, so it may be asked only while the item is still held; the loop
        // below frees items only once their whole run is done.
        const CQueueItem& item = *m_deferred[i];
        return valid[i] && wanted[i] != ENTRY_NONE && item.nReg == m_nMainReg &&
               GetLinkTarget(*m_pMainReg, item.linkField) == m_pMainReg;
    };
    std::vector<std::pair<int, int>> own;
    // Maps a queue position to its position in the own links, as the cycle answers are numbered by
    // the latter. If items 0 and 2 of three are own links, they map to 0 and 1; the 0 left for
    // item 1 means nothing and is not read.
    std::vector<size_t> ownOf(m_deferred.size(), 0);
    for (size_t i = 0; i < m_deferred.size(); ++i)
        if (isOwnLink(i)) {
            ownOf[i] = own.size();
            own.emplace_back(m_deferred[i]->nEntry, wanted[i]);
        }
    // Needs all targets at once, since a loop may be closed by several deferred links together.
    // Without own links the walk is not asked for.
    const std::vector<bool> onCycle = own.empty() ? std::vector<bool>() : Walk().FindLinksOnCycles(own);
    // The deferred links of one record (its sire and its dam, say) stand together in the queue:
    // the record is stored once with all of them.
    for (size_t first = 0; first < m_deferred.size();) {
        // Finds the end of the run of items for one record: with records 7, 7, 9 the first run is
        // items 0 and 1, and the next starts at item 2.
        size_t end = first + 1;
        while (end < m_deferred.size() && m_deferred[end]->nReg == m_deferred[first]->nReg &&
               m_deferred[end]->nEntry == m_deferred[first]->nEntry)
            ++end;
        const int nReg = m_deferred[first]->nReg, nEntry = m_deferred[first]->nEntry;
        CReg* pReg = m_doc.GetReg(nReg);
        std::vector<std::pair<EField, int>> links;  // link field, wanted target
        for (size_t i = first; i < end; ++i) {
            const CQueueItem& item = *m_deferred[i];
            if (!valid[i])
                continue;
            // Read where it lies: the record itself is not unpacked for one link.
            CEntFieldValPtr link;
            pReg->GetEntFieldVal(link, nEntry, item.linkField);
            const int current = link.GetRef(ENTRY_NONE);
            // A link that already has its target is neither checked for loops nor stored again.
            if (current == wanted[i])
                continue;
            // A refused link is left out of the list, so the record keeps the link it had.
            if (isOwnLink(i) &&
                !AcceptOwnLink(nEntry, item.linkField, wanted[i], item.nRecordNumber, onCycle[ownOf[i]]))
                continue;
            // The link it had is gone from the cycles the walk keeps.
            if (current != ENTRY_NONE && m_pWalk)
                m_pWalk->NoteLinkDropped(nEntry, current);
            links.emplace_back(item.linkField, wanted[i]);
        }
        // No copy is opened when nothing is left to set, which spares the record a store.
        CEnt* pCopy = links.empty() ? nullptr : pReg->BeginEditEnt(nEntry);
        if (pCopy) {
            BOOL bChanged = FALSE;
            std::vector<EField> changed;
            for (const auto& [linkField, target] : links) {
                SetLink(*pCopy, nReg, linkField, target, bChanged, &changed);
                // The whole run is noted with the record number of its first item. A link being
                // emptied adds no kind, as NoteLinkKind returns at once on ENTRY_NONE.
                NoteLinkKind(nReg, linkField, target, nEntry, m_deferred[first]->nRecordNumber);
            }
            StoreRecord(*pReg, pCopy, FALSE);
            // A record that was there before the import and whose link changed is updated.
            if (bChanged && !m_addedEnts[static_cast<size_t>(nReg)].IsSet(nEntry)) {
                CountUpdated(nReg, nEntry);
                if (nReg == m_nMainReg && m_onExistingChanged)
                    m_onExistingChanged(nEntry, m_deferred[first]->nRecordNumber, changed);
            }
        }
        for (size_t i = first; i < end; ++i)
            m_deferred[i].reset();
        first = end;
        trim();
    }
    // The external keys come after the deferred links because LinkByExternalKey fills only links
    // that are still empty: a target found by unique key goes first.
    m_deferred.clear();
    if (m_pWalk)
        m_pWalk->ForgetCycles();
    for (const auto& item : m_externalKeys) {
        LinkByExternalKey(*item);
        trim();
    }
    // A loop of its own, after all external-key links are set, because the values are written to
    // whatever record the link reaches by then.
    for (auto& item : m_externalKeys) {
        UpdateLinkedRecordFields(*item);
        item.reset();
        trim();
    }
    m_externalKeys.clear();
    // Last, since both kinds of links above add to the notes it reads, and it clears those notes
    // when done.
    GiveLinkKinds();
    return TRUE;
}

// Finds the target by its unique key or makes it. A TRUE return with bValid FALSE means there is
// nothing to link (the record is gone, or the field has no target register); FALSE means a needed
// record could not be made and the import must stop.
BOOL CImportEngine::ResolveDeferredLink(CQueueItem& item, int& wanted, BOOL& bValid)
{
    wanted = ENTRY_NONE;
    bValid = FALSE;
    CReg* pReg = m_doc.GetReg(item.nReg);
    if (!pReg || !pReg->IsEntAllocated(item.nEntry))
        return TRUE;
    CReg* pTarget = GetLinkTarget(*pReg, item.linkField);
    if (!pTarget)
        return TRUE;
    CRegIndex* pIndex = KeyIndexOf(*pTarget).GetUniqueIndex();
    const CFieldArray& keys = GetUniqueKeyFields(*pTarget);
    CEntMatchData match;
    // Only the values of unique-key fields go into the search; the others matter only if the
    // record has to be made. With no such value set there is no condition, and a new record is
    // made without a search.
    for (const auto& v : item.values)
        if (!v->IsNull() && keys.Contains(v->GetField()))
            v->AddMatchDataForValue(match.m_conditions, pTarget);
    int target = ENTRY_NONE;
    if (pIndex && match.GetConditionCount()) {
        int pos = -1;
        BOOL bMore = FALSE;
        target = FindFirstMatch(*pTarget, *pIndex, match, FALSE, pos, bMore);
    }
    if (target == ENTRY_NONE) {
        CString reason;
        CEnt* pNew = pTarget->NewEnt(nullptr, nullptr, GetLinkNewRecordKind(*pReg, item.linkField), &reason);
        if (!pNew) {
            m_questions.ShowMessage("Unable to create record: " + reason);
            return FALSE;
        }
        pNew->SetCreatedStamp();
        pNew->SetDefaultValues(2);
        // The change flag is of no interest for a record that is new anyway.
        BOOL bDummy = FALSE;
        for (const auto& v : item.values)
            if (!v->IsNull())
                WriteValue(*pNew, pTarget->GetRegNo(), *v, EImportResolve::Insert, bDummy);
        // Taken before the checks, as the number is still needed for the key index after the
        // record is discarded.
        target = pNew->GetEntryNo();
        // A target without its required fields (no name at all) cannot stand: the import stops.
        const CString problem = pNew->CheckRequiredFields();
        if (!problem.IsEmpty()) {
            pTarget->DiscardNewEnt(pNew);
            KeyIndexOf(*pTarget).NoteDeleted(target);
            m_questions.ShowMessage("Unable to create record: " + problem);
            return FALSE;
        }
        AddRecord(*pTarget, pNew);
        CountAdded(pTarget->GetRegNo(), target);
    }
    // A record never links to itself.
    const BOOL bSelf = pTarget == pReg && target == item.nEntry;
    // Still a valid answer: the caller empties the link instead of leaving it.
    wanted = bSelf ? ENTRY_NONE : target;
    bValid = TRUE;
    return TRUE;
}

BOOL CImportEngine::IsExternalKey(EField linkField, EField field)
{
    // Packs the pair into one number: link field 3 with field 7 gives 3 * 480 + 7 = 1447. Pairs
    // stay distinct as long as field numbers are below 480.
    const int key = static_cast<int>(linkField) * 480 + static_cast<int>(field);
    auto it = m_externalKeyAnswers.find(key);
    if (it != m_externalKeyAnswers.end())
        return it->second;
    // Without a callback no column counts as an external key. The answer is kept either way, so
    // the callback is asked once per pair.
    const BOOL bKey = m_isExternalKeyColumn ? m_isExternalKeyColumn(linkField, field) : FALSE;
    m_externalKeyAnswers[key] = bKey;
    return bKey;
}

// Finds a record by the text of one field, ignoring case, through a list built at the first search
// for that field and register and kept for later ones. Where several records have the text, the
// lowest entry number is returned.
int CImportEngine::FindByFieldText(EField field, int nReg, const CFieldVal& value)
{
    if (value.IsNull())
        return ENTRY_NONE;
    CReg* pReg = m_doc.GetReg(nReg);
    if (!pReg)
        return ENTRY_NONE;
    const std::pair<int, int> key(static_cast<int>(field), nReg);
    auto it = m_textCaches.find(key);
    if (it == m_textCaches.end()) {
        if (m_textCaches.size() >= nMaxTextCaches)
            return ENTRY_NONE;
        CTextCache cache;
        for (int e = pReg->m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = pReg->m_allocMap.FindNextEnt(e + 1)) {
            std::unique_ptr<CFieldVal> v = pReg->GetEntFieldVal(e, field);
            cache.entries.emplace_back(v && !v->IsNull() ? v->GetText(pReg) : CString(), e);
        }
        // The entries were gathered in rising order, and the stable sort keeps that order among
        // equal texts: "Bella" at 4 stays before "BELLA" at 9, so 4 is found. The binary search
        // below must compare the same way.
        std::stable_sort(cache.entries.begin(), cache.entries.end(),
                         [](const auto& a, const auto& b) { return CompareText(a.first, b.first, CT_NOCASE) < 0; });
        it = m_textCaches.emplace(key, std::move(cache)).first;
    }
    const CString text = value.GetText(pReg);
    const auto& entries = it->second.entries;
    auto pos = std::lower_bound(entries.begin(), entries.end(), text, [](const auto& entry, const CString& t) {
        return CompareText(entry.first, t, CT_NOCASE) < 0;
    });
    // The search stops at the first text not less than the one sought, which may be a different,
    // later text.
    if (pos == entries.end() || CompareText(pos->first, text, CT_NOCASE) != 0)
        return ENTRY_NONE;
    return pos->second;
}

void CImportEngine::LinkByExternalKey(const CQueueItem2& item)
{
    CReg* pReg = m_doc.GetReg(item.nReg);
    if (!pReg || !pReg->IsEntAllocated(item.nEntry))
        return;
    for (size_t i = 0; i < item.values.size(); ++i) {
        const EField L = item.linkFields[i];
        const CFieldVal& v = *item.values[i];
        if (!IsExternalKey(L, v.GetField()))
            continue;
        // A link already set is kept. That also holds within one item: once a value has set the
        // link, further values for the same link field are passed over.
        if (pReg->GetEnt(item.nEntry)->GetRefOrDefault(L, ENTRY_NONE) != ENTRY_NONE)
            continue;
        CReg* pTarget = GetLinkTarget(*pReg, L);
        if (!pTarget)
            continue;
        const int x = FindByFieldText(v.GetField(), pTarget->GetRegNo(), v);
        if (x == ENTRY_NONE)
            continue;
        // A record never links to itself, nor into a loop of its register's links.
        if (pTarget == pReg && x == item.nEntry)
            continue;
        // Checked against the links as they stand now, since these links are set one at a time
        // with no cycles worked out beforehand.
        if (pTarget == pReg && item.nReg == m_nMainReg && !AcceptOwnLink(item.nEntry, L, x, item.nRecordNumber))
            continue;
        CEnt* pCopy = pReg->BeginEditEnt(item.nEntry);
        if (!pCopy)
            continue;
        BOOL bChanged = FALSE;
        SetLink(*pCopy, item.nReg, L, x, bChanged);
        StoreRecord(*pReg, pCopy, FALSE);
        if (bChanged && item.nReg == m_nMainReg && m_onExistingChanged &&
            !m_addedEnts[static_cast<size_t>(item.nReg)].IsSet(item.nEntry))
            m_onExistingChanged(item.nEntry, item.nRecordNumber, {L});
        NoteLinkKind(item.nReg, L, x, item.nEntry, item.nRecordNumber);
        CountLinked(item.nReg);
    }
}

// Writes the item's values into the records its links reach, whether the link was set just now or
// earlier; a value whose link is empty is passed over.
void CImportEngine::UpdateLinkedRecordFields(const CQueueItem2& item)
{
    CReg* pReg = m_doc.GetReg(item.nReg);
    if (!pReg || !pReg->IsEntAllocated(item.nEntry))
        return;
    for (size_t i = 0; i < item.values.size(); ++i) {
        const EField L = item.linkFields[i];
        const int x = pReg->GetEnt(item.nEntry)->GetRefOrDefault(L, ENTRY_NONE);
        CReg* pTarget = GetLinkTarget(*pReg, L);
        if (x == ENTRY_NONE || !pTarget || !pTarget->IsEntAllocated(x))
            continue;
        std::unique_ptr<CFieldVal> current = pTarget->GetEntFieldVal(x, item.values[i]->GetField());
        // An equal value needs no edit copy and no store.
        if (current && current->IsEqual(*item.values[i]))
            continue;
        CEnt* pCopy = pTarget->BeginEditEnt(x);
        if (!pCopy)
            continue;
        BOOL bChanged = FALSE;
        WriteValue(*pCopy, pTarget->GetRegNo(), *item.values[i], EImportResolve::Overwrite, bChanged);
        // The edit copy must end one way or the other: stored when the write changed something,
        // cancelled when it did not.
        if (bChanged)
            StoreRecord(*pTarget, pCopy);
        else
            pTarget->CancelEditEnt(pCopy);
    }
}
