/*
 * Keeps a record's field values in slots made on demand, and keeps both ends of a link between
 * records in step. Edits go through GetFieldValForEdit, which saves a copy of the original while
 * changes are tracked. A link is stored twice: as a reference field in the linking record and as a
 * packed back-reference in the linked one. NotifyLinkedRecords reads the current reference fields
 * and has UpdateBackRef change the other end, so a removal must run while a field still holds its
 * old target and an addition once it holds the new one.
 */
#include "database/Ent.h"

#include "platform/base/Exceptions.h"

#include "database/EntCompareData.h"
#include "database/RegDoc.h"
#include "fields/FieldValPool.h"
#include "registers/Reg.h"

IMPLEMENT_DYNAMIC(CEnt, CObject)

namespace {
// The parts of a packed back-link, lowest first: the entry (every entry number fits), the
// register (4 bits, up to 16 registers) and the link kind (6 bits, every ERef fits).
constexpr DWORD LINKREF_ENTRY_MASK = DWORD(ENTRY_MAX);
constexpr int LINKREF_REG_SHIFT = ENTRY_BITS;
constexpr DWORD LINKREF_REG_MASK = 0xFu;
constexpr int LINKREF_KIND_SHIFT = LINKREF_REG_SHIFT + 4;
constexpr DWORD LINKREF_KIND_MASK = 0x3Fu;
static_assert(REF_COUNT <= int(LINKREF_KIND_MASK) + 1, "every link kind fits its 6 bits");
static_assert(LINKREF_KIND_SHIFT + 6 <= 32, "a back-link fits one DWORD");
}  // namespace

// Entry 5 of register 2 through link kind 3 gives 5 + (2 << 20) + (3 << 24) = 0x03200005.
DWORD PackLinkRef(int entry, int regNo, int ref)
{
    // Each part is kept to its own bits so that a part never spills into the next.
    return (static_cast<DWORD>(entry) & LINKREF_ENTRY_MASK) |
           ((static_cast<DWORD>(regNo) & LINKREF_REG_MASK) << LINKREF_REG_SHIFT) |
           ((static_cast<DWORD>(ref) & LINKREF_KIND_MASK) << LINKREF_KIND_SHIFT);
}

// Gives back what was packed only for parts within their ranges: register 17 would come back as 1.
void UnpackLinkRef(DWORD packed, int& entry, int& regNo, int& ref)
{
    entry = static_cast<int>(packed & LINKREF_ENTRY_MASK);
    regNo = static_cast<int>((packed >> LINKREF_REG_SHIFT) & LINKREF_REG_MASK);
    ref = static_cast<int>((packed >> LINKREF_KIND_SHIFT) & LINKREF_KIND_MASK);
}

void CountLinkRefsByKind(const CDWordArray& packed, CMap<DWORD, DWORD, int, int>& counts)
{
    counts.RemoveAll();
    for (INT_PTR i = 0; i < packed.GetSize(); ++i) {
        const DWORD v = packed[i];
        if (v == 0)
            continue;
        int entry, regNo, ref;
        UnpackLinkRef(v, entry, regNo, ref);
        // Register 2 with kind 3 gives the key 2 * 64 + 3 = 131.
        const DWORD key = (static_cast<DWORD>(regNo) << 6) | static_cast<DWORD>(ref);
        // Lookup leaves n at 0 for a key not met before, so its first count is stored as 1.
        int n = 0;
        counts.Lookup(key, n);
        counts.SetAt(key, n + 1);
    }
}

CEnt::CEnt() = default;

CEnt::~CEnt() = default;

// Const, yet it creates the lists on first use (m_pEdit is mutable). Code that only wants to know
// whether there are values should ask the count getters, which create nothing.
CEnt::CEditValues& CEnt::EditValues() const
{
    if (!m_pEdit) {
        m_pEdit = std::make_unique<CEditValues>();
        m_pEdit->oldValues.SetSize(0, 16);
    }
    return *m_pEdit;
}

// References obtained from OldValues or ThirdValues must not be used after this call.
void CEnt::DropEmptyEditValues()
{
    if (m_pEdit && m_pEdit->oldValues.GetSize() == 0 && m_pEdit->thirdValues.GetSize() == 0)
        m_pEdit.reset();
}

void* CEnt::operator new(size_t size)
{
    return AllocatePooled(size);
}

// The destructor is virtual, so a derived record deleted through a CEnt pointer arrives here with
// the size it was allocated with.
void CEnt::operator delete(void* p, size_t size)
{
    FreePooled(p, size);
}

void CEnt::ResetFieldCache()
{
    // Value pointers taken from the record earlier must not be used after this.
    m_values.DeleteAll();
    m_values.SetSize(m_pConfig ? m_pConfig->GetFieldCount() : 0);
}

CFieldVal* CEnt::GetFieldVal(EField field)
{
    const int slot = SlotOf(field);
    if (slot < 0)
        return nullptr;
    // SetConfig does not size the array, so it may still be shorter than the schema. A slot of 0
    // or more proves that m_pConfig is set.
    if (m_values.GetSize() <= slot)
        m_values.SetSize(m_pConfig->GetFieldCount());
    CFieldVal* v = m_values.GetAt(slot);
    if (!v) {
        v = m_pConfig->NewFieldVal(field);
        m_values.SetAt(slot, v);
    }
    return v;
}

CFieldVal* CEnt::GetFieldValForEdit(EField field)
{
    CFieldVal* v = GetFieldVal(field);
    // Only the first change saves a copy: for a value going from 5 to 6 to 7 the saved one stays
    // 5. The caller must therefore come here before it alters the value.
    if (v && m_bTrackChanges && !GetSavedOldValue(field))
        OldValues().Add(v->Clone());
    return v;
}

const CFieldVal* CEnt::GetSavedOldValue(EField field) const
{
    int pos = 0;
    return m_pEdit ? m_pEdit->oldValues.FindField(field, pos) : nullptr;
}

BOOL CEnt::IsFieldEmpty(EField field) const
{
    const CFieldVal* v = PeekFieldVal(field);
    return !v || v->IsNull();
}

void CEnt::SetTextOrNull(EField field, const CString& text)
{
    // The cast makes this do nothing for a field without a value object or with one of another
    // class.
    if (auto* v = dynamic_cast<CTextFieldVal*>(GetFieldValForEdit(field)))
        v->SetText(text);
}

void CEnt::SetBOOLOrNull(EField field, int value3)
{
    if (auto* v = dynamic_cast<CBOOLFieldVal*>(GetFieldValForEdit(field))) {
        // 2 is tested first, as it would otherwise count as yes like the other nonzero values.
        if (value3 == 2)
            v->SetNull();
        else
            v->SetBOOL(value3 != 0);
    }
}

void CEnt::SetRefOrNull(EField field, int entry)
{
    if (auto* v = dynamic_cast<CRefFieldVal*>(GetFieldValForEdit(field)))
        v->SetEntryNo(entry);
}

// The schema pointer is not taken over, so this record must already have the other's schema for
// the copied slots to fit.
void CEnt::CopyFrom(const CEnt& other)
{
    if (&other == this)
        return;
    m_bTrackChanges = other.m_bTrackChanges;
    m_backRefs = other.m_backRefs;
    m_nBackRefCount = other.m_nBackRefCount;
    m_values.CloneFrom(other.m_values);
    // The count is asked first because ThirdValues() would create the edit lists in records that
    // need none.
    if (other.GetThirdValueCount() > 0)
        ThirdValues().CloneFrom(other.ThirdValues());
    else if (m_pEdit)
        m_pEdit->thirdValues.DeleteAll();
    // A copy may outlive the image the other's snapshot is read from: it takes its own.
    m_pSnapshotImage = other.m_pSnapshotImage;
    m_pSnapshotPacked = other.m_pSnapshotPacked;
    m_nSnapshotPacked = other.m_nSnapshotPacked;
    OwnEditSnapshot();
    if (other.GetOldValueCount() > 0)
        OldValues().CloneFrom(other.OldValues());
    else if (m_pEdit)
        m_pEdit->oldValues.DeleteAll();
    DropEmptyEditValues();
    m_nEntryNo = other.m_nEntryNo;
    m_pReg = other.m_pReg;
    m_dwFlags = other.m_dwFlags;
}

int CEnt::CompareFields(const CEnt& other, const CEntCompareData& order, int nKeys, void* context) const
{
    // With three keys in the order, nKeys 2 compares the first two, while 0 or 5 compares all
    // three.
    const int count = nKeys > 0 && nKeys < order.GetKeyCount() ? nKeys : order.GetKeyCount();
    for (int i = 0; i < count; ++i) {
        const CFieldCompareData& key = order.GetKey(i);
        // Peeking keeps a sort from creating values; a missing one goes in as null.
        const int r = CFieldVal::CompareMaybeNull(PeekFieldVal(key.GetField()), other.PeekFieldVal(key.GetField()),
                                                  m_pReg, key, context);
        if (r != 0)
            return r;
    }
    return 0;
}

DWORD CEnt::GetBackRef(int slot) const
{
    if (slot < 0 || slot >= GetBackRefSlots())
        AfxThrowInvalidArgException();
    const BYTE* p = &m_backRefs[static_cast<size_t>(slot) * 4];
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// A value already held is not looked for, so adding it twice takes two removals.
void CEnt::AddBackRef(DWORD packed)
{
    int slot = -1;
    // A count below the number of slots means that a zeroed slot exists; otherwise the search is
    // skipped.
    if (m_nBackRefCount < GetBackRefSlots()) {
        for (int i = 0; i < GetBackRefSlots(); ++i) {
            if (GetBackRef(i) == 0) {
                slot = i;
                break;
            }
        }
    }
    if (slot < 0) {
        slot = GetBackRefSlots();
        m_backRefs.resize(m_backRefs.size() + 4);
    }
    // Taken only after the resize, which may move the bytes.
    BYTE* p = &m_backRefs[static_cast<size_t>(slot) * 4];
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<BYTE>(packed >> (8 * k));
    ++m_nBackRefCount;
}

BOOL CEnt::RemoveBackRef(DWORD packed)
{
    for (int i = 0; i < GetBackRefSlots(); ++i) {
        // Zero marks a free slot, so asking to remove 0 must not match one.
        if (packed != 0 && GetBackRef(i) == packed) {
            for (int k = 0; k < 4; ++k)
                m_backRefs[static_cast<size_t>(i) * 4 + static_cast<size_t>(k)] = 0;
            if (m_nBackRefCount > 0)
                --m_nBackRefCount;
            return TRUE;
        }
    }
    return FALSE;
}

int CEnt::CountBackRefsOfKinds(const CRefArray& refs) const
{
    int n = 0;
    for (int i = 0; i < GetBackRefSlots(); ++i) {
        const DWORD v = GetBackRef(i);
        if (v == 0)
            continue;
        int entry, regNo, ref;
        UnpackLinkRef(v, entry, regNo, ref);
        for (INT_PTR k = 0; k < refs.GetSize(); ++k) {
            // Leaving the loop at the first match counts a back-reference once even if its kind is
            // listed twice.
            if (refs[k] == ref) {
                ++n;
                break;
            }
        }
    }
    return n;
}

void CEnt::GetCompositeFieldParts(EField, CRefArray& refs) const
{
    refs.RemoveAll();
}

void CEnt::UpdateBackRef(CReg* pTargetReg, int linkedEntry, ERef ref, int mode)
{
    if (!pTargetReg || (mode != 1 && mode != 2))
        return;
    CEnt* pLinked = pTargetReg->GetEnt(linkedEntry);
    if (!pLinked)
        return;
    // A removal finds the value only if entry number, register and kind are the same as when it
    // was added, so the record needs its final entry number before links are announced.
    const DWORD packed = PackLinkRef(m_nEntryNo, m_pReg ? m_pReg->GetRegNo() : 0, ref);
    if (mode == 1)
        pLinked->AddBackRef(packed);
    else
        pLinked->RemoveBackRef(packed);
    // The mark is set even when a removal found nothing to take away.
    pTargetReg->MarkEntChanged(linkedEntry);
}

void CEnt::NotifyLinkedRecords(int argument)
{
    if (!m_pConfig || !m_pReg)
        return;
    for (INT_PTR i = 0; i < m_pConfig->m_refs.GetSize(); ++i) {
        const ERef ref = m_pConfig->m_refs[i];
        const EField field = m_pConfig->GetRefField(ref);
        const auto* value = dynamic_cast<const CRefFieldVal*>(PeekFieldVal(field));
        if (!value || value->IsNull())
            continue;
        const int target = m_pConfig->GetRefTargetReg(ref);
        CReg* pTarget = nullptr;
        // Links within the own register need no document. A target out of the document's range
        // leaves pTarget null, which UpdateBackRef ignores.
        if (target == m_pReg->GetRegNo())
            pTarget = m_pReg;
        else if (m_pReg->GetDoc() && target >= 0 && target < m_pReg->GetDoc()->GetRegCount())
            pTarget = m_pReg->GetDoc()->GetReg(target);
        UpdateBackRef(pTarget, value->m_nEntryNo, ref, argument);
    }
}
