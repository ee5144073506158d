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

#include <algorithm>

namespace {
constexpr size_t nMaxTextCaches = 100;
}

BOOL CImportEngine::CompleteDeferredLinks()
{
    int nSinceTrim = 0;
    auto trim = [&] {
        if (++nSinceTrim > nTrimEvery) {
            m_doc.UpdateRegs(FALSE);
            nSinceTrim = 0;
        }
    };
    // The deferred links of one record (its sire and its dam, say) stand together in the queue:
    // their targets are found or made first, then the record is stored once with all of them.
    for (size_t first = 0; first < m_deferred.size();) {
        size_t end = first + 1;
        while (end < m_deferred.size() && m_deferred[end]->nReg == m_deferred[first]->nReg &&
               m_deferred[end]->nEntry == m_deferred[first]->nEntry)
            ++end;
        std::vector<std::pair<EField, int>> links;  // link field, wanted target
        for (size_t i = first; i < end; ++i) {
            const CQueueItem& item = *m_deferred[i];
            int wanted = ENTRY_NONE;
            BOOL bChange = FALSE;
            if (!ResolveDeferredLink(*m_deferred[i], wanted, bChange)) {
                m_deferred.clear();
                return FALSE;
            }
            if (bChange && wanted != ENTRY_NONE && m_acceptLink &&
                !m_acceptLink(item.nEntry, item.linkField, wanted, item.nRecordNumber))
                bChange = FALSE;
            if (bChange)
                links.emplace_back(item.linkField, wanted);
            trim();
        }
        const int nReg = m_deferred[first]->nReg, nEntry = m_deferred[first]->nEntry;
        CReg* pReg = m_doc.GetReg(nReg);
        CEnt* pCopy = links.empty() ? nullptr : pReg->BeginEditEnt(nEntry);
        if (pCopy) {
            BOOL bChanged = FALSE;
            for (const auto& [linkField, wanted] : links)
                SetLink(*pCopy, nReg, linkField, wanted, bChanged);
            StoreRecord(*pReg, pCopy, FALSE);
            // A record that was there before the import and whose link changed is updated.
            if (bChanged && !m_addedEnts[static_cast<size_t>(nReg)].IsSet(nEntry))
                CountUpdated(nReg, nEntry);
        }
        for (size_t i = first; i < end; ++i)
            m_deferred[i].reset();
        first = end;
    }
    m_deferred.clear();
    for (const auto& item : m_externalKeys) {
        LinkByExternalKey(*item);
        trim();
    }
    for (auto& item : m_externalKeys) {
        UpdateLinkedRecordFields(*item);
        item.reset();
        trim();
    }
    m_externalKeys.clear();
    return TRUE;
}

BOOL CImportEngine::ResolveDeferredLink(CQueueItem& item, int& wanted, BOOL& bChange)
{
    bChange = FALSE;
    CReg* pReg = m_doc.GetReg(item.nReg);
    if (!pReg || !pReg->IsEntAllocated(item.nEntry))
        return TRUE;
    CReg* pTarget = GetLinkTarget(*pReg, item.linkField);
    if (!pTarget)
        return TRUE;
    CRegIndex* pIndex = KeyIndexOf(*pTarget).GetUniqueIndex();
    const CFieldArray& keys = GetUniqueKeyFields(*pTarget);
    CEntMatchData match;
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
        CEnt* pNew = pTarget->NewEnt(nullptr, nullptr, 0, &reason);
        if (!pNew) {
            m_questions.ShowMessage("Unable to create record: " + reason);
            return FALSE;
        }
        pNew->SetCreatedStamp();
        pNew->SetDefaultValues(2);
        BOOL bDummy = FALSE;
        for (const auto& v : item.values)
            if (!v->IsNull())
                WriteValue(*pNew, pTarget->GetRegNo(), *v, EImportResolve::Insert, bDummy);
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
    // Read where it lies: the record itself is not unpacked for one link.
    CEntFieldValPtr link;
    pReg->GetEntFieldVal(link, item.nEntry, item.linkField);
    const int current = link.GetRef(ENTRY_NONE);
    wanted = bSelf ? ENTRY_NONE : target;
    bChange = current != wanted;
    return TRUE;
}

BOOL CImportEngine::IsExternalKey(EField linkField, EField field)
{
    const int key = static_cast<int>(linkField) * 480 + static_cast<int>(field);
    auto it = m_externalKeyAnswers.find(key);
    if (it != m_externalKeyAnswers.end())
        return it->second;
    const BOOL bKey = m_isExternalKeyColumn ? m_isExternalKeyColumn(linkField, field) : FALSE;
    m_externalKeyAnswers[key] = bKey;
    return bKey;
}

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
        std::stable_sort(cache.entries.begin(), cache.entries.end(),
                         [](const auto& a, const auto& b) { return CompareText(a.first, b.first, CT_NOCASE) < 0; });
        it = m_textCaches.emplace(key, std::move(cache)).first;
    }
    const CString text = value.GetText(pReg);
    const auto& entries = it->second.entries;
    auto pos = std::lower_bound(entries.begin(), entries.end(), text, [](const auto& entry, const CString& t) {
        return CompareText(entry.first, t, CT_NOCASE) < 0;
    });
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
        if (pReg->GetEnt(item.nEntry)->GetRefOrDefault(L, ENTRY_NONE) != ENTRY_NONE)
            continue;
        CReg* pTarget = GetLinkTarget(*pReg, L);
        if (!pTarget)
            continue;
        const int x = FindByFieldText(v.GetField(), pTarget->GetRegNo(), v);
        if (x == ENTRY_NONE)
            continue;
        CEnt* pCopy = pReg->BeginEditEnt(item.nEntry);
        if (!pCopy)
            continue;
        BOOL bChanged = FALSE;
        SetLink(*pCopy, item.nReg, L, x, bChanged);
        StoreRecord(*pReg, pCopy, FALSE);
        CountLinked(item.nReg);
    }
}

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
        if (current && current->IsEqual(*item.values[i]))
            continue;
        CEnt* pCopy = pTarget->BeginEditEnt(x);
        if (!pCopy)
            continue;
        BOOL bChanged = FALSE;
        WriteValue(*pCopy, pTarget->GetRegNo(), *item.values[i], EImportResolve::Overwrite, bChanged);
        if (bChanged)
            StoreRecord(*pTarget, pCopy);
        else
            pTarget->CancelEditEnt(pCopy);
    }
}
