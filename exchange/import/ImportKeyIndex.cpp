#include "exchange/import/ImportKeyIndex.h"

#include "foundation/CharTables.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/import/ImportFields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// Only a plain text value matches an exact search by its folded letters; a kind of text of its
// own may match otherwise.
BOOL IsPlainText(const CFieldVal* pValue)
{
    return pValue && pValue->GetRuntimeClass() == RUNTIME_CLASS(CTextFieldVal);
}

// The pattern of the search's condition on the field when it is an exact text that ignores
// case, the one condition an import's key value makes; null otherwise.
const CString* ExactPattern(const CEntMatchData& search, EField field)
{
    if (search.m_nMode != 0)
        return nullptr;  // any one condition would do: the key field need not match
    for (int i = 0; i < search.GetConditionCount(); ++i) {
        const CFieldMatchData& c = search.GetCondition(i);
        if (c.GetField() != field)
            continue;
        const auto* p = dynamic_cast<const CTextFieldMatchData*>(&c);
        if (p && p->GetCondition() == fcond_specific && p->m_nFlags == (MT_EXACT | MT_NOCASE) &&
            !p->m_strPattern.IsEmpty())
            return &p->m_strPattern;
    }
    return nullptr;
}

}  // namespace

CImportKeyIndex::CImportKeyIndex(CReg& reg) : m_reg(reg)
{
    CRegIndex* pIndex = m_pUniqueIndex = reg.FindIndex("d-uniq");
    // Only an index of every record answers for the whole register.
    if (!pIndex || pIndex->m_matchData.GetConditionCount() != 0 || !pIndex->m_matchData.IsAnyMode() || !reg.GetConfig())
        return;
    const CFieldArray& keys = GetUniqueKeyFields(reg);
    for (INT_PTR i = 0; i < keys.GetSize() && m_keyField == FIELD_NONE; ++i) {
        std::unique_ptr<CFieldVal> pKind(reg.GetConfig()->NewFieldVal(keys[i]));
        if (IsPlainText(pKind.get()))
            m_keyField = keys[i];
    }
    m_pIndex = pIndex;
    m_nSearchesBeforeBuild = reg.GetEntCount() / nSearchesPerRecordRead;
}

uint64_t CImportKeyIndex::FoldedHash(const char* pText, int nLength)
{
    // The case table's ASCII part, read from the table itself once.
    static const std::array<uint32_t, 128> kAscii = [] {
        std::array<uint32_t, 128> t{};
        for (uint32_t c = 0; c < 128; ++c)
            t[c] = CaseFoldChar(c);
        return t;
    }();
    // FNV-1a over the folded characters, a character a step; 0 stands for "no key".
    uint64_t h = 1469598103934665603ULL;
    const char* p = pText;
    const char* const end = pText + nLength;
    while (p < end) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        uint32_t folded = byte < 0x80 ? kAscii[byte] : CaseFoldChar(Utf8::Decode(p, end));
        if (byte < 0x80)
            ++p;
        h ^= folded;
        h *= 1099511628211ULL;
    }
    return h ? h : 1;
}

const CString* CImportKeyIndex::KeyOf(const CEnt& ent) const
{
    const CFieldVal* pValue = ent.HasField(m_keyField) ? ent.PeekFieldVal(m_keyField) : nullptr;
    if (!IsPlainText(pValue) || pValue->IsNull())
        return nullptr;
    const CString& text = static_cast<const CTextFieldVal*>(pValue)->m_strText;
    return text.IsEmpty() ? nullptr : &text;
}

void CImportKeyIndex::Build()
{
    m_bBuilt = TRUE;
    m_slots.assign(1024, CSlot());
    while (m_slots.size() < 4 * static_cast<size_t>(m_reg.GetEntCount()))
        m_slots.resize(2 * m_slots.size());
    CEntFieldValPtr holder;
    for (int e = m_reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = m_reg.m_allocMap.FindNextEnt(e + 1)) {
        m_reg.GetEntFieldVal(holder, e, m_keyField);
        const CFieldVal* pValue = holder.Get();
        if (!IsPlainText(pValue) || pValue->IsNull())
            continue;
        const CString& text = static_cast<const CTextFieldVal*>(pValue)->m_strText;
        if (!text.IsEmpty())
            Insert(e, text);
    }
}

size_t CImportKeyIndex::SlotOf(uint64_t hash) const
{
    return static_cast<size_t>(SpreadHash(hash)) & (m_slots.size() - 1);
}

void CImportKeyIndex::Grow()
{
    std::vector<CSlot> old(2 * m_slots.size());
    old.swap(m_slots);
    m_nUsed = 0;
    for (const CSlot& slot : old)
        if (slot.nEntry >= 0) {
            size_t i = SlotOf(m_keyOf[static_cast<size_t>(slot.nEntry)]);
            while (m_slots[i].nEntry >= 0)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = slot;
            ++m_nUsed;
        }
}

void CImportKeyIndex::Insert(int nEntry, const CString& text)
{
    m_nLastMissing = 0;
    if (nEntry < 0 || nEntry >= ENTRY_NONE)
        return;
    const size_t nLength = static_cast<size_t>(text.GetLength());
    if (m_texts.size() + nLength > UINT32_MAX || m_texts.size() > 2 * m_nTextsInUse + 65536)
        CompactTexts();
    if (m_texts.size() + nLength > UINT32_MAX) {
        m_pIndex = nullptr;  // more text than a slot can point into: the index answers from now on
        return;
    }
    const uint64_t hash = FoldedHash(text.GetString(), text.GetLength());
    if (2 * (m_nUsed + 1) > m_slots.size())
        Grow();
    size_t i = SlotOf(hash);
    while (m_slots[i].nEntry >= 0)
        i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = CSlot{TagOf(hash), nEntry, static_cast<uint32_t>(m_texts.size()), static_cast<uint32_t>(nLength)};
    m_texts.append(text.GetString(), nLength);
    m_nTextsInUse += nLength;
    ++m_nUsed;
    if (m_keyOf.size() <= static_cast<size_t>(nEntry))
        m_keyOf.resize(std::max<size_t>(static_cast<size_t>(nEntry) + 1, 2 * m_keyOf.size()), 0);
    m_keyOf[static_cast<size_t>(nEntry)] = hash;
}

void CImportKeyIndex::CompactTexts()
{
    std::string texts;
    texts.reserve(m_nTextsInUse + m_nTextsInUse / 2);
    for (CSlot& slot : m_slots)
        if (slot.nEntry >= 0) {
            const uint32_t at = static_cast<uint32_t>(texts.size());
            texts.append(m_texts, slot.nTextAt, slot.nTextLength);
            slot.nTextAt = at;
        }
    m_texts.swap(texts);
}

void CImportKeyIndex::Remove(int nEntry)
{
    if (nEntry < 0 || static_cast<size_t>(nEntry) >= m_keyOf.size() || !m_keyOf[static_cast<size_t>(nEntry)])
        return;
    const uint64_t hash = m_keyOf[static_cast<size_t>(nEntry)];
    m_keyOf[static_cast<size_t>(nEntry)] = 0;
    const size_t mask = m_slots.size() - 1;
    size_t i = SlotOf(hash);
    while (m_slots[i].nEntry >= 0 && m_slots[i].nEntry != nEntry)
        i = (i + 1) & mask;
    if (m_slots[i].nEntry < 0)
        return;
    m_nTextsInUse -= m_slots[i].nTextLength;
    // Backward-shift deletion: a later slot of the same run moves into the hole unless its own
    // place lies cyclically after the hole, so that no search stops early at an empty slot.
    m_slots[i] = CSlot();
    --m_nUsed;
    m_nLastMissing = 0;
    for (size_t j = (i + 1) & mask; m_slots[j].nEntry >= 0; j = (j + 1) & mask) {
        const size_t home = SlotOf(m_keyOf[static_cast<size_t>(m_slots[j].nEntry)]);
        const bool bStays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (bStays)
            continue;
        m_slots[i] = m_slots[j];
        m_slots[j] = CSlot();
        i = j;
    }
}

template <class F> void CImportKeyIndex::ForEachWithHash(uint64_t hash, F f) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotOf(hash); m_slots[i].nEntry >= 0; i = (i + 1) & mask)
        if (m_slots[i].tag == TagOf(hash) && !f(m_slots[i]))
            return;
}

CImportKeyIndex::EAnswer CImportKeyIndex::Find(const CEntMatchData& search, int& nEntry)
{
    nEntry = ENTRY_NONE;
    if (!Usable())
        return keyAskIndex;
    if (!m_bBuilt) {
        if (m_nSearchesBeforeBuild-- > 0)
            return keyAskIndex;
        Build();
    }
    const CString* pPattern = ExactPattern(search, m_keyField);
    if (!pPattern)
        return keyAskIndex;
    int nFound = ENTRY_NONE;
    BOOL bSeveral = FALSE, bAnyOfHash = FALSE;
    // A search of the key field alone is decided on the key text kept here, as the record's
    // value decides it (MatchText, exact and ignoring case); any other by the record itself.
    const BOOL bKeyOnly = search.GetConditionCount() == 1;
    const uint64_t hash = FoldedHash(pPattern->GetString(), pPattern->GetLength());
    ForEachWithHash(hash, [&](const CSlot& slot) {
        const int e = slot.nEntry;
        bAnyOfHash = TRUE;
        if (bKeyOnly) {
            // The slot's text has no zero after it: the case-blind comparison (a rare one, of
            // the same letters told apart by case or accents) reads a copy.
            const char* pText = m_texts.data() + slot.nTextAt;
            const int nLength = static_cast<int>(slot.nTextLength);
            const BOOL bSame =
                nLength == pPattern->GetLength() && std::memcmp(pText, pPattern->GetString(), slot.nTextLength) == 0;
            if (!bSame &&
                !MatchText(CString(pText, nLength), *pPattern, MT_EXACT | MT_NOCASE, nLength, pPattern->GetLength()))
                return TRUE;
        } else {
            CEnt* pEnt = m_reg.GetEnt(e);
            if (!pEnt || !search.Matches(*pEnt, nullptr))
                return TRUE;
        }
        if (nFound != ENTRY_NONE) {
            bSeveral = TRUE;  // the index knows which of them comes first
            return FALSE;
        }
        nFound = e;
        return TRUE;
    });
    if (!bAnyOfHash)
        m_nLastMissing = hash;
    if (bSeveral)
        return keyAskIndex;
    nEntry = nFound;
    return nFound == ENTRY_NONE ? keyNone : keyOne;
}

BOOL CImportKeyIndex::MayShareUniqueFields(const CEnt& ent)
{
    // The record check searches every unique field the record has, the key field among them, by
    // an exact text that ignores case: a record it finds has the same folded key text.
    const CString* pText = Usable() && m_bBuilt ? KeyOf(ent) : nullptr;
    if (!pText)
        return TRUE;
    const uint64_t hash = FoldedHash(pText->GetString(), pText->GetLength());
    if (hash == m_nLastMissing)
        return FALSE;
    BOOL bOther = FALSE;
    ForEachWithHash(hash, [&](const CSlot& slot) {
        bOther = slot.nEntry != ent.GetEntryNo();
        return !bOther;
    });
    return bOther;
}

void CImportKeyIndex::NoteStored(int nEntry)
{
    if (!m_bBuilt)
        return;
    Remove(nEntry);
    const CEnt* pEnt = m_reg.IsEntAllocated(nEntry) ? m_reg.GetEnt(nEntry) : nullptr;
    if (const CString* pText = pEnt ? KeyOf(*pEnt) : nullptr)
        Insert(nEntry, *pText);
}

void CImportKeyIndex::NoteDeleted(int nEntry)
{
    if (m_bBuilt)
        Remove(nEntry);
}
