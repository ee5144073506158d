// The kinds that links give the records they reach: a sire link makes its target a male, a
// breeder link a breeder. A record made for a link has the link's kind from the start; a record
// the pass added from a source record of its own takes the kinds of the links to it for what its
// source record left it without (an empty sex cell, no SEX line), and keeps what it gave (a sow
// named as a sire stays a sow, and the report says so).
//
// Map: noting the links; the kinds given to a record at its first store for the links deferred to
// it; the kinds given after the pass.
#include "platform/base/Assert.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"

#include <algorithm>

namespace {

// f(bit) for each bit of the kinds, each a kind of its own.
template <class F> void ForEachKind(DWORD dwKinds, F f)
{
    for (DWORD bit = 1; bit != 0 && bit <= dwKinds; bit <<= 1)
        if (dwKinds & bit)
            f(bit);
}

BOOL IsSet(const CFieldVal* pValue)
{
    return pValue && !pValue->IsNull();
}

// The text of a key value, as the key index reads it: a plain text that is set; null otherwise.
const CString* KeyText(const CFieldVal* pValue)
{
    if (!IsSet(pValue) || pValue->GetRuntimeClass() != RUNTIME_CLASS(CTextFieldVal))
        return nullptr;
    const CString& text = static_cast<const CTextFieldVal*>(pValue)->m_strText;
    return text.IsEmpty() ? nullptr : &text;
}

}  // namespace

// ---- Noting the links ------------------------------------------------------------------------

void CImportEngine::NoteLinkKind(int nReg, EField linkField, int nTarget, int nFrom, int nRecordNumber)
{
    if (nTarget == ENTRY_NONE)
        return;
    // Every link of a pass comes here: the field's target and kind are looked up once.
    auto of = std::find_if(m_linkKindOf.begin(), m_linkKindOf.end(),
                           [&](const CLinkKindOf& k) { return k.nReg == nReg && k.linkField == linkField; });
    if (of == m_linkKindOf.end()) {
        CReg* pReg = m_doc.GetReg(nReg);
        CReg* pTarget = pReg ? GetLinkTarget(*pReg, linkField) : nullptr;
        const DWORD kind = pReg ? GetLinkNewRecordKind(*pReg, linkField) : 0;
        of = m_linkKindOf.insert(m_linkKindOf.end(), {nReg, linkField, pTarget ? pTarget->GetRegNo() : -1, kind});
    }
    if (of->nTargetReg < 0 || !of->kind || nTarget < 0)
        return;
    const size_t nTargetReg = static_cast<size_t>(of->nTargetReg);
    if (nTargetReg >= m_addedEnts.size() || !m_addedEnts[nTargetReg].IsSet(nTarget))
        return;
    CKindNote& note = NoteOf(of->nTargetReg, nTarget);
    const CKindLink link{nFrom, linkField, nRecordNumber, of->kind};
    if (!note.kinds)
        note.first = link;
    else if ((note.kinds & of->kind) != of->kind) {
        m_laterKindLinks.emplace_back(std::make_tuple(of->nTargetReg, nTarget, of->kind), link);
        m_bLaterKindLinksSorted = FALSE;
    }
    note.kinds |= of->kind;
}

CImportEngine::CKindNote& CImportEngine::NoteOf(int nReg, int nEntry)
{
    if (m_linkKinds.size() <= static_cast<size_t>(nReg))
        m_linkKinds.resize(static_cast<size_t>(nReg) + 1);
    std::vector<CKindNote>& notes = m_linkKinds[static_cast<size_t>(nReg)];
    if (notes.size() <= static_cast<size_t>(nEntry))
        notes.resize(std::max(static_cast<size_t>(nEntry) + 1, notes.size() * 2));
    return notes[static_cast<size_t>(nEntry)];
}

BOOL CImportEngine::IsEarlyKindField(int nReg, int nEntry, EField field)
{
    if (nReg < 0 || static_cast<size_t>(nReg) >= m_linkKinds.size() || nEntry < 0 ||
        static_cast<size_t>(nEntry) >= m_linkKinds[static_cast<size_t>(nReg)].size())
        return FALSE;
    const DWORD early = m_linkKinds[static_cast<size_t>(nReg)][static_cast<size_t>(nEntry)].early;
    if (!early)
        return FALSE;
    CReg* pReg = m_doc.GetReg(nReg);
    BOOL bEarly = FALSE;
    ForEachKind(early, [&](DWORD bit) { bEarly = bEarly || (pReg && KindFieldsOf(*pReg, bit).Contains(field)); });
    return bEarly;
}

void CImportEngine::TakeEarlyKindField(int nReg, int nEntry, EField field)
{
    CKindNote& note = NoteOf(nReg, nEntry);
    CReg* pReg = m_doc.GetReg(nReg);
    ForEachKind(note.early, [&](DWORD bit) {
        if (pReg && KindFieldsOf(*pReg, bit).Contains(field))
            note.early &= ~bit;
    });
}

const CFieldArray& CImportEngine::KindFieldsOf(CReg& reg, DWORD dwKind)
{
    const std::pair<int, DWORD> key(reg.GetRegNo(), dwKind);
    auto found = m_kindFields.find(key);
    if (found == m_kindFields.end()) {
        const CFieldArray& kindFields = PresetFieldsOf(reg, dwKind);
        const CFieldArray& plainFields = PresetFieldsOf(reg, 0);
        CFieldArray fields;
        for (INT_PTR k = 0; k < kindFields.GetSize(); ++k)
            if (!plainFields.Contains(kindFields[k]))
                fields.AddField(kindFields[k]);
        found = m_kindFields.emplace(key, std::move(fields)).first;
    }
    return found->second;
}

DWORD CImportEngine::KindsItLacks(CReg& reg, int nEntry, const CEnt* pEnt, DWORD dwKinds, const CFieldArray* pCleared)
{
    DWORD lacks = 0;
    CEntFieldValPtr holder;
    ForEachKind(dwKinds, [&](DWORD bit) {
        const CFieldArray& fields = KindFieldsOf(reg, bit);
        BOOL bHas = FALSE;
        for (INT_PTR k = 0; k < fields.GetSize() && !bHas; ++k) {
            if (pCleared && pCleared->Contains(fields[k]))
                continue;
            if (pEnt) {
                bHas = pEnt->HasField(fields[k]) && IsSet(pEnt->PeekFieldVal(fields[k]));
            } else {
                // Read where it lies: the record is not unpacked for one field.
                reg.GetEntFieldVal(holder, nEntry, fields[k]);
                bHas = IsSet(holder.Get());
            }
        }
        if (!bHas)
            lacks |= bit;
    });
    return lacks;
}

const std::vector<std::unique_ptr<CFieldVal>>& CImportEngine::KindValuesOf(CReg& reg, DWORD dwKind, int nSample)
{
    const std::pair<int, DWORD> key(reg.GetRegNo(), dwKind);
    auto found = m_kindValues.find(key);
    if (found != m_kindValues.end())
        return found->second;
    // What the kind gives a record that has none of its fields, seen on a copy that is dropped.
    std::vector<std::unique_ptr<CFieldVal>> values;
    const CFieldArray& fields = KindFieldsOf(reg, dwKind);
    if (CEnt* pCopy = reg.BeginEditEnt(nSample)) {
        for (INT_PTR k = 0; k < fields.GetSize(); ++k)
            if (pCopy->HasField(fields[k]))
                if (CFieldVal* pValue = pCopy->GetFieldValForEdit(fields[k]))
                    pValue->SetNull();
        pCopy->AddNewRecordKind(dwKind);
        for (INT_PTR k = 0; k < fields.GetSize(); ++k) {
            const CFieldVal* pValue = pCopy->HasField(fields[k]) ? pCopy->PeekFieldVal(fields[k]) : nullptr;
            values.emplace_back(IsSet(pValue) ? pValue->Clone() : nullptr);
        }
        reg.CancelEditEnt(pCopy);
    }
    return m_kindValues.emplace(key, std::move(values)).first->second;
}

// ---- Kinds at the first store ----------------------------------------------------------------

void CImportEngine::NoteDeferredKind(const CQueueItem& item)
{
    CReg* pReg = m_doc.GetReg(item.nReg);
    CReg* pTarget = pReg ? GetLinkTarget(*pReg, item.linkField) : nullptr;
    const DWORD kind = pReg ? GetLinkNewRecordKind(*pReg, item.linkField) : 0;
    if (!pTarget || pTarget != m_pMainReg || !kind)
        return;
    const EField keyField = KeyIndexOf(*pTarget).GetKeyField();
    for (const auto& pValue : item.values)
        if (pValue->GetField() == keyField)
            if (const CString* pText = KeyText(pValue.get())) {
                m_deferredKinds.Add(CImportKeyIndex::FoldedHash(pText->GetString(), pText->GetLength()), kind);
                return;
            }
}

void CImportEngine::GiveDeferredKinds(CEnt& ent)
{
    if (m_deferredKinds.IsEmpty())
        return;
    CReg& reg = *m_pMainReg;
    const EField keyField = KeyIndexOf(reg).GetKeyField();
    const CString* pText =
        keyField != FIELD_NONE && ent.HasField(keyField) ? KeyText(ent.PeekFieldVal(keyField)) : nullptr;
    if (!pText)
        return;
    const DWORD kinds = m_deferredKinds.Find(CImportKeyIndex::FoldedHash(pText->GetString(), pText->GetLength()));
    if (!kinds)
        return;
    // Only what the source left the record without; GiveLinkKinds checks that the links came.
    const DWORD give = KindsItLacks(reg, ent.GetEntryNo(), &ent, kinds);
    if (give && ent.AddNewRecordKind(give))
        NoteOf(m_nMainReg, ent.GetEntryNo()).early |= give;
}

// ---- Kinds after the pass --------------------------------------------------------------------

void CImportEngine::ReportKindKept(CReg& reg, int nEntry, DWORD dwKind, EField field, const CFieldVal& value)
{
    if (!m_onKindKept)
        return;
    const CKindNote& note = NoteOf(reg.GetRegNo(), nEntry);
    CKindLink link = note.first;
    if (!(link.kind & dwKind)) {
        if (!m_bLaterKindLinksSorted) {
            std::stable_sort(m_laterKindLinks.begin(), m_laterKindLinks.end(),
                             [](const CLaterKindLink& a, const CLaterKindLink& b) { return a.first < b.first; });
            m_bLaterKindLinksSorted = TRUE;
        }
        const auto from = std::lower_bound(
            m_laterKindLinks.begin(), m_laterKindLinks.end(), std::make_tuple(reg.GetRegNo(), nEntry, DWORD(0)),
            [](const CLaterKindLink& a, const std::tuple<int, int, DWORD>& key) { return a.first < key; });
        for (auto it = from; it != m_laterKindLinks.end() && std::get<0>(it->first) == reg.GetRegNo() &&
                             std::get<1>(it->first) == nEntry;
             ++it)
            if (it->second.kind & dwKind) {
                link = it->second;
                break;
            }
    }
    CString message;
    message.Format("%s is named as the %s of %s, though the import gives its %s as %s; that was kept.",
                   reg.GetEntName(nEntry).GetString(), m_pMainReg->GetFieldLongLabel(link.linkField).GetString(),
                   m_pMainReg->GetEntName(link.nFrom).GetString(), reg.GetFieldLongLabel(field).GetString(),
                   value.GetText(&reg).GetString());
    m_onKindKept(message, link.nRecordNumber, link.linkField);
}

void CImportEngine::GiveLinkKinds()
{
    CEntFieldValPtr holder;
    for (size_t r = 0; r < m_linkKinds.size(); ++r) {
        CReg* pReg = m_doc.GetReg(static_cast<int>(r));
        if (!pReg)
            continue;
        const std::vector<CKindNote>& notes = m_linkKinds[r];
        for (size_t n = 0; n < notes.size(); ++n) {
            const CKindNote& note = notes[n];
            const int nEntry = static_cast<int>(n);
            if ((!note.kinds && !note.early) || !pReg->IsEntAllocated(nEntry))
                continue;
            // The record is seen as it would be without the kinds given at its first store: what
            // the links give it now is given to what the source left it without.
            CFieldArray cleared;
            ForEachKind(note.early, [&](DWORD bit) {
                const CFieldArray& fields = KindFieldsOf(*pReg, bit);
                for (INT_PTR k = 0; k < fields.GetSize(); ++k)
                    if (!cleared.Contains(fields[k]))
                        cleared.AddField(fields[k]);
            });
            const DWORD lacks = KindsItLacks(*pReg, nEntry, nullptr, note.kinds, &cleared);
            // What the source gave the record is kept; where a kind would have it otherwise, the
            // report says so.
            ForEachKind(note.kinds & ~lacks, [&](DWORD bit) {
                const CFieldArray& fields = KindFieldsOf(*pReg, bit);
                for (INT_PTR k = 0; k < fields.GetSize(); ++k) {
                    if (cleared.Contains(fields[k]))
                        continue;
                    pReg->GetEntFieldVal(holder, nEntry, fields[k]);
                    if (!IsSet(holder.Get()))
                        continue;
                    const std::unique_ptr<CFieldVal> pHas(holder->Clone());
                    const auto& kindValues = KindValuesOf(*pReg, bit, nEntry);
                    const CFieldVal* pKind =
                        static_cast<size_t>(k) < kindValues.size() ? kindValues[static_cast<size_t>(k)].get() : nullptr;
                    if (pKind && pKind->GetRuntimeClass() == pHas->GetRuntimeClass() && !pKind->IsEqual(*pHas)) {
                        ReportKindKept(*pReg, nEntry, bit, fields[k], *pHas);
                        break;
                    }
                }
            });
            // A record given at its first store the kinds its links give it now is as it should be
            // (the usual case); otherwise (a link did not come after all, as one that would have
            // closed a loop, or another kind came too) it is given them again.
            if (lacks == note.early)
                continue;
            CEnt* pCopy = pReg->BeginEditEnt(nEntry);
            if (!pCopy)
                continue;
            BOOL bChanged = FALSE;
            for (INT_PTR k = 0; k < cleared.GetSize(); ++k) {
                CFieldVal* pValue = pCopy->HasField(cleared[k]) ? pCopy->GetFieldValForEdit(cleared[k]) : nullptr;
                if (IsSet(pValue)) {
                    pValue->SetNull();
                    bChanged = TRUE;
                }
            }
            if (lacks && pCopy->AddNewRecordKind(lacks))
                bChanged = TRUE;
            if (bChanged)
                StoreRecord(*pReg, pCopy, FALSE);
            else
                pReg->CancelEditEnt(pCopy);
        }
    }
    m_linkKinds.clear();
    m_laterKindLinks.clear();
    m_bLaterKindLinksSorted = TRUE;
    m_deferredKinds.Clear();
}

// ---- The deferred kinds' table ---------------------------------------------------------------

size_t CImportEngine::CKindsByHash::SlotOf(uint64_t hash) const
{
    return static_cast<size_t>(CImportKeyIndex::SpreadHash(hash)) & (m_slots.size() - 1);
}

void CImportEngine::CKindsByHash::Add(uint64_t hash, DWORD dwKinds)
{
    PV_ASSERT(hash != 0);
    if (2 * (m_nUsed + 1) > m_slots.size()) {
        std::vector<CSlot> old(std::max<size_t>(1024, 2 * m_slots.size()));
        old.swap(m_slots);
        m_nUsed = 0;
        for (const CSlot& slot : old)
            if (slot.hash)
                Add(slot.hash, slot.kinds);
    }
    size_t i = SlotOf(hash);
    while (m_slots[i].hash && m_slots[i].hash != hash)
        i = (i + 1) & (m_slots.size() - 1);
    if (!m_slots[i].hash) {
        m_slots[i].hash = hash;
        ++m_nUsed;
    }
    m_slots[i].kinds |= dwKinds;
}

DWORD CImportEngine::CKindsByHash::Find(uint64_t hash) const
{
    if (m_slots.empty())
        return 0;
    for (size_t i = SlotOf(hash); m_slots[i].hash; i = (i + 1) & (m_slots.size() - 1))
        if (m_slots[i].hash == hash)
            return m_slots[i].kinds;
    return 0;
}

void CImportEngine::CKindsByHash::Clear()
{
    m_slots.clear();
    m_nUsed = 0;
}
