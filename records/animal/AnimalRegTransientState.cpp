// The animal register's working state: the linkage tables through batches, deletions and
// rebuilds, their stored form, and the name-signature cache.
//
// Stored form (after the base block of every register's state; little-endian; a checksum
// block restarts the archive's running checksum at 0 and is followed by its own WORD):
//   BYTE 0xA5, BYTE 0 (version), checksum block { dam table, sire table, lock bits }, WORD.
//   A table: WORD 0xFD09, WORD 0, the item vector (entry + 1 per item, 0 for none).
//   Lock bits: BYTE 1, DWORD bit count, the bits eight to a byte, DWORD count of set bits.
// A parent at entry 0xFFFFF is stored as 0x100000, which loading accepts.
#include "records/animal/AnimalRegTransientState.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/animal/ids/AnimalLoadErrors.h"
#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/ItemVector.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/PromptException.h"
#include "foundation/TextUtil.h"

#include "database/ArchiveWithProgress.h"
#include "database/EntNoArray.h"
#include "database/RegDoc.h"
#include "fields/BOOLFieldVal.h"
#include "registers/Reg.h"

#include "records/animal/AnimalPrefs.h"
#include "records/animal/InbreedingEngine.h"

#include <algorithm>
#include <bit>

IMPLEMENT_DYNCREATE(CAnimalRegTransientState, CRegTransientState)

// ---- Lock bits ----------------------------------------------------------------------------

void CLockBits::Set(int n, BOOL bValue)
{
    PV_ASSERT(n >= 0 && n < m_nBits);
    uint64_t& word = m_words[size_t(n) >> 6];
    const uint64_t mask = uint64_t(1) << (n & 63);
    const bool was = (word & mask) != 0;
    if (was == (bValue != FALSE))
        return;
    word ^= mask;
    m_nSet += bValue ? 1 : -1;
}

void CLockBits::SetSize(int n)
{
    if (n < m_nBits) {
        for (int i = n; i < m_nBits; ++i)
            if (Get(i))
                --m_nSet;
        // Bits beyond the size are kept zero, so that growing again gives clear bits.
        m_words.resize((size_t(n) + 63) / 64);
        if (n & 63)
            m_words.back() &= (uint64_t(1) << (n & 63)) - 1;
    } else
        m_words.resize((size_t(n) + 63) / 64, 0);
    m_nBits = n;
}

void CLockBits::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << DWORD(m_nBits);
        for (int i = 0; i < (m_nBits + 7) / 8; ++i)
            ar << BYTE(m_words[size_t(i) >> 3] >> ((i & 7) * 8));
        ar << DWORD(m_nSet);
        return;
    }
    Clear();
    BYTE version = 0;
    ar >> version;
    DWORD bits = 0;
    if (version == 1)
        ar >> bits;
    // One bit per entry number at most, and the bytes must be there before memory is taken.
    if (version != 1 || bits > DWORD(ENTRY_NONE) || (ULONGLONG(bits) + 7) / 8 > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::genericException);
    SetSize(static_cast<int>(bits));
    for (int i = 0; i < (m_nBits + 7) / 8; ++i) {
        BYTE b = 0;
        ar >> b;
        m_words[size_t(i) >> 3] |= uint64_t(b) << ((i & 7) * 8);
    }
    if (m_nBits & 63)
        m_words.back() &= (uint64_t(1) << (m_nBits & 63)) - 1;
    m_nSet = 0;
    for (uint64_t w : m_words)
        m_nSet += std::popcount(w);
    DWORD stored = 0;
    ar >> stored;  // the count is recounted from the bits: they are what the checksum covers
}

// ---- Linkage tables ------------------------------------------------------------------------

void CAnimalLinkage::Cover(int nEntry)
{
    if (nEntry >= GetSize())
        SetSize(nEntry + 1);
}

void CAnimalLinkage::SetSize(int nSize)
{
    m_dams.resize(size_t(nSize), 0);
    m_sires.resize(size_t(nSize), 0);
    m_locks.SetSize(nSize);
}

void CAnimalLinkage::Set(int nEntry, int nDam, int nSire, BOOL bLocked)
{
    PV_ASSERT(IsEntryNo(nEntry));
    Cover(nEntry);
    m_dams[size_t(nEntry)] = IsEntryNo(nDam) ? nDam + 1 : 0;
    m_sires[size_t(nEntry)] = IsEntryNo(nSire) ? nSire + 1 : 0;
    m_locks.Set(nEntry, bLocked);
}

namespace {
void WriteTable(CArchive& ar, const std::vector<int>& table)
{
    CSignedDWordVector items;
    items.SetCount(static_cast<int>(table.size()), FALSE);
    for (size_t i = 0; i < table.size(); ++i)
        items.SetAt(int(i), table[i]);
    ar << WORD(0xFD09) << WORD(0);
    items.Serialize(ar);
}

// As the entry-number arrays of the file, but a value may be ENTRY_NONE: a parent at the
// highest entry number is stored one above it.
void ReadTable(CArchive& ar, std::vector<int>& table)
{
    table.clear();
    ReadEntNosHead(ar);
    CSignedDWordVector items;
    items.Serialize(ar);
    if (items.GetCount() > ENTRY_NONE)
        ThrowPromptException(IDS_LOADERR_ENTNO_ARRAY_RANGE, 3);
    table.resize(size_t(items.GetCount()));
    for (int i = 0; i < items.GetCount(); ++i) {
        const int v = items.GetAt(i);
        if (v < 0 || v > ENTRY_NONE)
            ThrowPromptException(IDS_LOADERR_ENTNO_ARRAY_RANGE, 3);
        table[size_t(i)] = v;
    }
}
}  // namespace

// ---- The state ------------------------------------------------------------------------------

CAnimalRegTransientState::CAnimalRegTransientState() = default;
CAnimalRegTransientState::~CAnimalRegTransientState() = default;

CAnimalRegTransientState* GetAnimalState(CReg& reg)
{
    return dynamic_cast<CAnimalRegTransientState*>(reg.GetTransientState());
}

void CAnimalRegTransientState::ReadLinkage(CAnimalLinkage& table, int nEntry)
{
    CReg& reg = *m_pReg;
    // A link to anything but an allocated animal is no parent: nothing reached through the
    // tables may lie outside the register.
    auto parent = [&](EField field) {
        CEntFieldValPtr value;
        reg.GetEntFieldVal(value, nEntry, field);
        const int n = value.GetRef(ENTRY_NONE);
        return reg.IsEntAllocated(n) ? n : ENTRY_NONE;
    };
    CEntFieldValPtr lock;
    reg.GetEntFieldVal(lock, nEntry, a_flag_inbreedinglock);
    const auto* pLock = dynamic_cast<const CBOOLFieldVal*>(lock.Get());
    table.Set(nEntry, parent(a_refanimal_mother), parent(a_refanimal_father),
              pLock && !pLock->IsNull() && pLock->m_bValue);
}

void CAnimalRegTransientState::Rebuild()
{
    if (!m_pReg)
        return;
    const int n = m_pReg->m_allocMap.GetHighestEntry() + 1;
    m_committed.SetSize(0);
    m_committed.SetSize(n);
    for (int e = m_pReg->m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_pReg->m_allocMap.FindNextEnt(e + 1))
        ReadLinkage(m_committed, e);
    ClearInbreedingCache();
    DropAllNameSignatures();
}

void CAnimalRegTransientState::RebuildAfterLegacyLoad()
{
    if (!m_pReg || m_pReg->GetEntCount() == 0 || m_committed.GetSize() > 0)
        return;
    std::unique_ptr<CProgressDisplay> pProgress;
    if (m_pReg->GetEntCount() > 1000 && (pProgress = NewProgressDisplay()) != nullptr) {
        pProgress->SetRange(0, 1);
        pProgress->Start(nullptr, 0,
                         "Building sire/dam linkage table. This is a one-time only operation that is required after "
                         "opening an old database.\n... please wait",
                         CArchiveWithProgressDlg::styleProgress);
    }
    Rebuild();
}

void CAnimalRegTransientState::ReadOldFormat(CArchive&)
{
    RebuildAfterLegacyLoad();
}

void CAnimalRegTransientState::ValidateLoaded()
{
    if (!m_pReg)
        return;
    const CAnimalLinkage& t = m_committed;
    auto bad = [&](int v) { return v > 0 && !m_pReg->IsEntAllocated(v - 1); };
    for (int i = 0; i < t.GetSize(); ++i) {
        const bool bAllocated = m_pReg->IsEntAllocated(i) != FALSE;
        const int dam = t.m_dams[size_t(i)], sire = t.m_sires[size_t(i)];
        if (bad(dam) || bad(sire) || (!bAllocated && (dam != 0 || sire != 0 || t.m_locks.Get(i)))) {
            Rebuild();
            return;
        }
    }
}

void CAnimalRegTransientState::Serialize(CArchive& ar)
{
    CRegTransientState::Serialize(ar);
    if (ar.IsStoring()) {
        ar << BYTE(0xA5) << BYTE(0);
        ar.BeginCrcBlock();
        WriteTable(ar, m_committed.m_dams);
        WriteTable(ar, m_committed.m_sires);
        m_committed.m_locks.Serialize(ar);
        ar << ar.EndCrcBlock();
        return;
    }
    try {
        ReadStoredByteHead(ar, 0xA5, 0, IDS_LOADERR_ANIMAL_TRANSIENT_EXPECTED, IDS_LOADERR_ANIMAL_TRANSIENT_FORMAT);
        ar.BeginCrcBlock();
        CAnimalLinkage loaded;
        try {
            ReadTable(ar, loaded.m_dams);
            ReadTable(ar, loaded.m_sires);
            loaded.m_locks.Serialize(ar);
        } catch (...) {
            ar.EndCrcBlock();
            throw;
        }
        const WORD computed = ar.EndCrcBlock();
        WORD stored = 0;
        ar >> stored;
        if (stored != computed)
            AfxThrowArchiveException(CArchiveException::genericException);
        // The three tables are one table: a damaged file may give them different lengths.
        const int n = std::max({loaded.GetSize(), static_cast<int>(loaded.m_sires.size()), loaded.m_locks.GetSize()});
        loaded.m_dams.resize(size_t(n), 0);
        loaded.m_sires.resize(size_t(n), 0);
        loaded.m_locks.SetSize(n);
        m_committed = std::move(loaded);
    } catch (...) {
        m_committed.SetSize(0);
        throw;
    }
    ClearInbreedingCache();
    DropAllNameSignatures();
    ValidateLoaded();
}

// ---- Batches and record hooks -----------------------------------------------------------------

void CAnimalRegTransientState::OnBeginEntChanges(int nMode)
{
    CRegTransientState::OnBeginEntChanges(nMode);
    m_working = m_committed;
}

void CAnimalRegTransientState::OnEndEntChanges(int nMode)
{
    CRegTransientState::OnEndEntChanges(nMode);
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    if (pDoc && pDoc->WasLastBatchFailed()) {
        // The follow-up changes were undone after the working tables had taken them: the
        // records are what holds.
        Rebuild();
        return;
    }
    std::swap(m_committed, m_working);
    ClearInbreedingCache();
}

void CAnimalRegTransientState::OnEntAdded(int nEntry)
{
    OnEntStored(nEntry);
}

void CAnimalRegTransientState::OnEntStored(int nEntry)
{
    if (!m_pReg || !IsEntryNo(nEntry))
        return;
    if (IsInBatch())
        ReadLinkage(m_working, nEntry);
    else {
        // A record kept outside a batch is committed at once.
        ReadLinkage(m_committed, nEntry);
        ClearInbreedingCache();
    }
    DropNameSignature(nEntry);
}

void CAnimalRegTransientState::OnBeforeDeleteEnt(int nEntry)
{
    m_children.clear();
    CEnt* pEnt = m_pReg ? m_pReg->GetEnt(nEntry) : nullptr;
    if (!pEnt)
        return;
    CDWordArray children;
    pEnt->GetLinkedEntsOfReg(ref_a_father, ref_a_mother, children);
    for (INT_PTR i = 0; i < children.GetSize(); ++i)
        m_children.push_back(static_cast<int>(children[i]));
}

void CAnimalRegTransientState::OnAfterDeleteEnt(int nEntry)
{
    if (!m_pReg || !IsEntryNo(nEntry))
        return;
    // The children's links were cleared or pointed at a replacement: their records say which.
    for (int child : m_children) {
        if (!m_pReg->IsEntAllocated(child))
            continue;
        ReadLinkage(m_committed, child);
        if (IsInBatch())
            ReadLinkage(m_working, child);
    }
    m_children.clear();
    m_committed.Set(nEntry, ENTRY_NONE, ENTRY_NONE, FALSE);
    if (IsInBatch())
        m_working.Set(nEntry, ENTRY_NONE, ENTRY_NONE, FALSE);
    ClearInbreedingCache();
    DropNameSignature(nEntry);
}

void CAnimalRegTransientState::OnAllEntsDeleted()
{
    m_committed.SetSize(0);
    if (IsInBatch())
        m_working.SetSize(0);
    ClearInbreedingCache();
    DropAllNameSignatures();
}

// ---- Name signatures ----------------------------------------------------------------------

const CCharPairSignature* CAnimalRegTransientState::GetNameSignature(int nEntry, CCharPairSignature& buffer)
{
    const bool bCache = animalpref::UseNameSimilarityCache();
    if (bCache && nEntry >= 0 && nEntry < static_cast<int>(m_signatures.size()) && m_signatures[size_t(nEntry)])
        return m_signatures[size_t(nEntry)].get();
    CString name;
    if (m_pReg && m_pReg->IsEntAllocated(nEntry)) {
        CEntFieldValPtr value;
        m_pReg->GetEntFieldVal(value, nEntry, a_str_name);
        name = value.GetText("");
    }
    buffer = CCharPairSignature();
    if (!MakeCharPairSignature(buffer, name) || !buffer.m_bNotEmpty)
        return nullptr;
    if (!IsInBatch() && bCache && IsEntryNo(nEntry)) {
        if (nEntry >= static_cast<int>(m_signatures.size()))
            m_signatures.resize(size_t(std::max(nEntry, m_pReg->m_allocMap.GetHighestEntry()) + 1));
        m_signatures[size_t(nEntry)] = std::make_unique<CCharPairSignature>(buffer);
    }
    return &buffer;
}

void CAnimalRegTransientState::DropNameSignature(int nEntry)
{
    if (nEntry >= 0 && nEntry < static_cast<int>(m_signatures.size()))
        m_signatures[size_t(nEntry)].reset();
}

void CAnimalRegTransientState::DropAllNameSignatures()
{
    m_signatures.clear();
}
