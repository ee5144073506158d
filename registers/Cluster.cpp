#include "registers/Cluster.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileImage.h"

#include "resources/foundation/ids/LoadErrors.h"
#include "resources/storage/ids/RegisterLoadErrors.h"

#include "foundation/ByteBuffer.h"
#include "foundation/PromptException.h"

#include "database/Ent.h"
#include "registers/Reg.h"

#include <cstring>
#include <vector>

namespace {
DWORD ReadLE32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// The bytes of one cluster as they are written, read or packed, kept for the next cluster; a
// cluster of very long texts does not keep its room for every cluster after it.
constexpr size_t kKeptScratchRoom = 256 * 1024;

CByteBuffer& ScratchBytes()
{
    thread_local CByteBuffer t_bytes;
    return t_bytes;
}

void ForgetLargeScratch(CByteBuffer& bytes)
{
    if (bytes.GetCapacity() > kKeptScratchRoom)
        bytes.Free();
}

// n bytes where they lie when the file is in memory, else copied out to pCopy; null when the
// archive holds fewer.
const BYTE* ReadBytes(CArchive& ar, BYTE* pCopy, UINT n)
{
    if (ar.GetFileImage())
        return ar.HasRemainingBytes(n) ? ar.ReadInPlace(n) : nullptr;
    return ar.Read(pCopy, n) == n ? pCopy : nullptr;
}

void AppendLE32(CByteBuffer& buf, DWORD v)
{
    BYTE* p = buf.Allocate(4);
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}
}  // namespace

CCluster::CCluster(CReg* pReg, int nFirstEntry) : m_pReg(pReg), m_nFirstEntry(nFirstEntry) {}

CCluster::~CCluster()
{
    if (m_pEnts)
        for (int i = 0; i < nSlots; ++i)
            delete m_pEnts[i];
    FreeEnts();
    ForgetFileBytes();
}

void CCluster::ForgetFileBytes()
{
    if (!m_data.IsBorrowed())
        return;
    m_pReg->ReleaseFileBytes(m_data.GetData(), m_data.GetSize());
    m_data.Free();
}

CEnt*& CCluster::EntSlot(int nSlot)
{
    PV_ASSERT(IsSlot(nSlot));
    if (!m_pEnts) {
        m_pEnts = static_cast<CEnt**>(AllocatePooled(kEntsBytes));
        std::memset(m_pEnts, 0, kEntsBytes);
    }
    return m_pEnts[nSlot];
}

void CCluster::SetEnt(int nSlot, CEnt* pEnt)
{
    if (pEnt)
        EntSlot(nSlot) = pEnt;
    else if (m_pEnts)
        m_pEnts[nSlot] = nullptr;
}

void CCluster::FreeEnts()
{
    FreePooled(m_pEnts, kEntsBytes);
    m_pEnts = nullptr;
}

void CCluster::FreeEntsIfNone()
{
    if (m_nResident == 0 && m_pEnts)
        FreeEnts();
}

void CCluster::LinkAtHead(CCluster*& pHead, CCluster*& pTail)
{
    m_pPrev = nullptr;
    m_pNext = pHead;
    if (pHead)
        pHead->m_pPrev = this;
    pHead = this;
    if (!pTail)
        pTail = this;
}

void CCluster::Unlink(CCluster*& pHead, CCluster*& pTail)
{
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else if (pHead == this)
        pHead = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    else if (pTail == this)
        pTail = m_pPrev;
    m_pPrev = m_pNext = nullptr;
}

void CCluster::MoveToHead()
{
    if (m_pReg->m_pResidentHead == this)
        return;
    Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    LinkAtHead(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
}

void CCluster::AddResident(int nSlot, CEnt* pEnt)
{
    PV_ASSERT(IsSlot(nSlot));
    SetEnt(nSlot, pEnt);
    m_dwResidentMask |= 1u << nSlot;
    if (!pEnt)
        return;
    ++m_nResident;
    ++m_pReg->m_nResident;
    if (m_nResident == 1)
        LinkAtHead(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    else
        MoveToHead();
}

BOOL CCluster::GetStoredSlot(int nSlot, int& nBackLinkCount, const BYTE*& pBackLinks, DWORD& nBackLinks,
                             const BYTE*& pPacked, DWORD& nPacked) const
{
    DWORD start = 0;
    if (!GetSlotFieldBytes(nSlot, start, nPacked))
        return FALSE;
    const DWORD a = m_offsets[2 * nSlot];
    const BYTE* p = m_data.GetData();
    nBackLinkCount = static_cast<int>(ReadLE32(p + a));
    pBackLinks = p + a + 4;
    nBackLinks = start - a - 4;
    pPacked = p + start;
    return TRUE;
}

CCluster::CSlotPiece CCluster::FreshPiece(int nSlot, const CEnt& ent, CByteBuffer& fresh, const BYTE* pKeptFields,
                                          DWORD nKeptFields)
{
    CSlotPiece piece;
    piece.bFresh = true;
    piece.from = static_cast<DWORD>(fresh.GetSize());
    AppendLE32(fresh, static_cast<DWORD>(ent.m_nBackRefCount));
    if (!ent.m_backRefs.empty())
        fresh.Append(ent.m_backRefs.data(), ent.m_backRefs.size() & ~size_t(3));
    piece.fields = static_cast<DWORD>(fresh.GetSize()) - piece.from;
    if (pKeptFields)
        fresh.Append(pKeptFields, nKeptFields);
    else
        ent.PackFields(m_pReg, fresh);
    piece.length = static_cast<DWORD>(fresh.GetSize()) - piece.from;
    m_flags[nSlot] = static_cast<WORD>(ent.m_dwFlags);
    return piece;
}

CCluster::CSlotPiece CCluster::OldPiece(int nSlot) const
{
    CSlotPiece piece;
    const DWORD a = m_offsets[2 * nSlot], b = m_offsets[2 * nSlot + 1], c = m_offsets[2 * nSlot + 2];
    if (c >= a && c <= m_data.GetSize() && b >= a && b <= c) {
        piece.from = a;
        piece.length = c - a;
        piece.fields = b - a;
    }
    return piece;
}

void CCluster::TakePieces(const CSlotPiece* pieces, const CByteBuffer& fresh)
{
    size_t total = 0;
    for (int i = 0; i < nSlots; ++i)
        total += pieces[i].length;
    CPooledBytes packed;
    BYTE* const pOut = packed.Allocate(total);
    DWORD offsets[nOffsets];
    DWORD at = 0;
    // Slots whose bytes follow each other in the same source go over in one copy.
    const BYTE* pRun = nullptr;
    DWORD runLength = 0;
    bool bRunFresh = false;
    for (int i = 0; i < nSlots; ++i) {
        const CSlotPiece& piece = pieces[i];
        offsets[2 * i] = at;
        offsets[2 * i + 1] = at + piece.fields;
        if (piece.length > 0) {
            const BYTE* pFrom = (piece.bFresh ? fresh.GetData() : m_data.GetData()) + piece.from;
            if (pRun && (piece.bFresh != bRunFresh || pFrom != pRun + runLength)) {
                std::memcpy(pOut + at - runLength, pRun, runLength);
                pRun = nullptr;
            }
            if (!pRun) {
                pRun = pFrom;
                runLength = 0;
                bRunFresh = piece.bFresh;
            }
            runLength += piece.length;
        }
        at += piece.length;
    }
    if (pRun)
        std::memcpy(pOut + at - runLength, pRun, runLength);
    offsets[64] = at;
    std::memcpy(m_offsets, offsets, sizeof(m_offsets));
    ForgetFileBytes();
    m_data = std::move(packed);
}

void CCluster::RewriteSlots(DWORD dwWrite, const CSlotPiece* pieces, const CByteBuffer& fresh)
{
    PV_ASSERT(!m_bDamaged && IsValid());
    // The offsets of a cluster that is not damaged run in order over its bytes: the slots
    // between two written anew keep their bytes in one piece, moved by as much as the slots
    // before them grew or shrank.
    size_t total = m_data.GetSize();
    for (DWORD rest = dwWrite; rest != 0; rest &= rest - 1) {
        const int i = __builtin_ctz(rest);
        total = total - (m_offsets[2 * i + 2] - m_offsets[2 * i]) + pieces[i].length;
    }
    CPooledBytes packed;
    BYTE* const pOut = packed.Allocate(total);
    const BYTE* const pOld = m_data.GetData();
    const BYTE* const pFresh = fresh.GetData();
    DWORD at = 0;
    int next = 0;  // the first slot not placed yet
    // The slots from next up to end (not written anew) as they were, in one copy.
    auto keep = [&](int end) {
        const DWORD from = m_offsets[2 * next], to = m_offsets[2 * end];
        const DWORD shift = at - from;
        for (int k = 2 * next; k < 2 * end; ++k)
            m_offsets[k] += shift;
        if (to > from)
            std::memcpy(pOut + at, pOld + from, to - from);
        at += to - from;
    };
    for (DWORD rest = dwWrite; rest != 0; rest &= rest - 1) {
        const int i = __builtin_ctz(rest);
        keep(i);
        const CSlotPiece& piece = pieces[i];
        m_offsets[2 * i] = at;
        m_offsets[2 * i + 1] = at + piece.fields;
        if (piece.length > 0)
            std::memcpy(pOut + at, pFresh + piece.from, piece.length);
        at += piece.length;
        next = i + 1;
    }
    keep(nSlots);
    m_offsets[2 * nSlots] = at;
    ForgetFileBytes();
    m_data = std::move(packed);
}

CEnt* CCluster::PutStoredSlot(int nSlot, int nBackLinkCount, const BYTE* pBackLinks, size_t nBackLinks,
                              const BYTE* pPacked, size_t nPacked, WORD wFlags)
{
    PV_ASSERT(IsSlot(nSlot));
    // Stored forms come from records that could be read, and no record of a damaged cluster can.
    PV_ASSERT(!m_bDamaged);
    // The other slots keep their bytes as they are (a dirty one is written anew when packed).
    CByteBuffer& fresh = ScratchBytes();
    fresh.Empty();
    CSlotPiece pieces[nSlots];
    for (int i = 0; i < nSlots; ++i)
        if (i != nSlot)
            pieces[i] = OldPiece(i);
    CSlotPiece& piece = pieces[nSlot];
    piece.bFresh = true;
    AppendLE32(fresh, static_cast<DWORD>(nBackLinkCount));
    if (nBackLinks > 0)
        fresh.Append(pBackLinks, nBackLinks);
    piece.fields = static_cast<DWORD>(fresh.GetSize());
    if (nPacked > 0)
        fresh.Append(pPacked, nPacked);
    piece.length = static_cast<DWORD>(fresh.GetSize());
    TakePieces(pieces, fresh);
    ForgetLargeScratch(fresh);
    // Written anew slot by slot, as a pack writes them: the offsets and checksums are whole again.
    m_bDamaged = FALSE;
    m_bChecksumFailed = FALSE;
    m_flags[nSlot] = wFlags;
    const DWORD bit = 1u << nSlot;
    CEnt* pOld = (m_dwResidentMask & bit) ? GetSlotEnt(nSlot) : nullptr;
    SetEnt(nSlot, nullptr);
    m_dwResidentMask &= ~bit;
    m_dwDirtyMask &= ~bit;
    if (pOld) {
        --m_pReg->m_nResident;
        if (--m_nResident == 0)
            Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    }
    FreeEntsIfNone();
    return pOld;
}

BOOL CCluster::LoadEnt(int nSlot, BOOL bReport)
{
    bool bAgain = false;
    CEnt* pEnt = m_pReg->TakeEntToLoad(bAgain);
    pEnt->m_nEntryNo = m_nFirstEntry + nSlot;
    pEnt->m_dwFlags = m_flags[nSlot];
    BOOL bOK = FALSE;
    LPCTSTR pszDamage = "the place where a record's values are stored is wrong";
    if (IsSlotWellFormed(nSlot)) {
        const DWORD a = m_offsets[2 * nSlot], b = m_offsets[2 * nSlot + 1], c = m_offsets[2 * nSlot + 2];
        const BYTE* p = m_data.GetData();
        pEnt->m_nBackRefCount = static_cast<int>(ReadLE32(p + a));
        pEnt->m_backRefs.assign(p + a + 4, p + b);
        bOK = bAgain ? pEnt->UnpackFieldsAgain(m_pReg, p, static_cast<int>(b), static_cast<int>(c - b))
                     : pEnt->UnpackFields(m_pReg, p, static_cast<int>(b), static_cast<int>(c - b));
        pszDamage = "a record's stored values cannot be read";
        if (m_bDamaged && bOK) {
            // Its own bytes unpack: the damage is the cluster's, as the open names it.
            FindDamagedSlot(1u << nSlot, m_pReg->GetConfig(), pszDamage);
            bOK = FALSE;
        }
    } else if (bAgain) {
        // Nothing is read: no value of the record before stays.
        pEnt->ResetFieldCache();
        pEnt->m_nBackRefCount = 0;
        pEnt->m_backRefs.clear();
    }
    pEnt->m_bDamaged = !bOK;
    AddResident(nSlot, pEnt);
    // Reported once the record is in its slot: the message may lead to anything but losing it.
    if (!bOK && bReport)
        m_pReg->ReportDamagedEnt(m_nFirstEntry + nSlot, pszDamage);
    return bOK;
}

void CCluster::InsertEnt(int nSlot, CEnt* pEnt)
{
    m_dwDirtyMask |= 1u << nSlot;
    AddResident(nSlot, pEnt);
}

CEnt* CCluster::RemoveEnt(int nSlot)
{
    if (!IsSlotResident(nSlot))
        LoadEnt(nSlot, TRUE);
    CEnt* pEnt = GetSlotEnt(nSlot);
    SetEnt(nSlot, nullptr);
    m_dwResidentMask |= 1u << nSlot;
    m_dwDirtyMask |= 1u << nSlot;
    if (pEnt) {
        --m_nResident;
        --m_pReg->m_nResident;
        if (m_nResident == 0)
            Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    }
    FreeEntsIfNone();
    return pEnt;
}

CEnt* CCluster::ReplaceEnt(int nSlot, CEnt* pEnt)
{
    if (!IsSlotResident(nSlot))
        LoadEnt(nSlot, TRUE);
    m_dwDirtyMask |= 1u << nSlot;
    CEnt* pOld = GetSlotEnt(nSlot);
    SetEnt(nSlot, pEnt);
    if (pEnt && !pOld) {
        ++m_nResident;
        ++m_pReg->m_nResident;
        if (m_nResident == 1)
            LinkAtHead(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    } else if (!pEnt && pOld) {
        --m_nResident;
        --m_pReg->m_nResident;
        if (m_nResident == 0)
            Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    }
    if (m_nResident > 0)
        MoveToHead();
    FreeEntsIfNone();
    return pOld;
}

void CCluster::ReleaseCleanEnts()
{
    if (m_dwDirtyMask == 0xFFFFFFFFu)
        return;
    if (!m_pEnts) {
        // Only emptied slots are loaded: they are let go.
        m_dwResidentMask &= m_dwDirtyMask;
        return;
    }
    for (int i = 0; i < nSlots; ++i) {
        const DWORD bit = 1u << i;
        if (i + 2 < nSlots && m_pEnts[i + 2])
            __builtin_prefetch(m_pEnts[i + 2]);
        if (!(m_dwResidentMask & bit) || (m_dwDirtyMask & bit))
            continue;
        CEnt* pEnt = m_pEnts[i];
        m_pEnts[i] = nullptr;
        m_dwResidentMask &= ~bit;
        if (!pEnt)
            continue;
        m_pReg->ReleaseEnt(pEnt);
        --m_pReg->m_nResident;
        if (--m_nResident == 0) {
            Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
            break;
        }
    }
    FreeEntsIfNone();
}

void CCluster::Pack(DWORD dwAllocWord)
{
    if (m_dwDirtyMask != 0) {
        // The records written anew go into room kept for the next cluster; the cluster's bytes
        // are then made once, in room of their exact size, the other records' bytes copied
        // straight from the old ones: a register holds its packed records, not room to grow
        // them, and its unchanged records are not copied twice.
        CByteBuffer& fresh = ScratchBytes();
        fresh.Empty();
        CSlotPiece pieces[nSlots];
        if (!m_bDamaged) {
            // Only the slots that change are looked at: the records written anew, and the slots
            // no longer in use that still hold bytes, which are emptied.
            DWORD dwWrite = 0;
            for (DWORD rest = ~dwAllocWord; rest != 0; rest &= rest - 1) {
                const int i = __builtin_ctz(rest);
                if (m_offsets[2 * i + 2] != m_offsets[2 * i])
                    dwWrite |= 1u << i;
            }
            for (DWORD rest = m_dwDirtyMask & dwAllocWord; m_pEnts && rest != 0; rest &= rest - 1) {
                const int i = __builtin_ctz(rest);
                const CEnt* const pEnt = m_pEnts[i];
                // A damaged record keeps the field bytes it was read from (as it was when they
                // are malformed); its back-links and flags are its own and may have changed.
                if (!pEnt || (pEnt->m_bDamaged && !IsSlotWellFormed(i)))
                    continue;
                const DWORD b = m_offsets[2 * i + 1], c = m_offsets[2 * i + 2];
                pieces[i] = FreshPiece(i, *pEnt, fresh, pEnt->m_bDamaged ? m_data.GetData() + b : nullptr, c - b);
                dwWrite |= 1u << i;
            }
            RewriteSlots(dwWrite, pieces, fresh);
        } else {
            for (int i = 0; i < nSlots; ++i) {
                const DWORD bit = 1u << i;
                CSlotPiece& piece = pieces[i];
                if (!(dwAllocWord & bit))
                    continue;
                const DWORD b = m_offsets[2 * i + 1], c = m_offsets[2 * i + 2];
                CEnt* const pEnt = GetSlotEnt(i);
                const bool bDamagedKept = (m_dwDirtyMask & bit) && pEnt && pEnt->m_bDamaged && IsSlotWellFormed(i);
                if (bDamagedKept || ((m_dwDirtyMask & bit) && pEnt && !pEnt->m_bDamaged)) {
                    // As above.
                    piece = FreshPiece(i, *pEnt, fresh, bDamagedKept ? m_data.GetData() + b : nullptr, c - b);
                } else
                    piece = OldPiece(i);
            }
            TakePieces(pieces, fresh);
            // Its offsets are in order now, but its records are still those of the damaged
            // bytes: it stays damage until the user accepts them (Reseal).
            m_bRewritten = TRUE;
        }
        ForgetLargeScratch(fresh);
        m_dwDirtyMask = 0;
    }
    int nDeleted = 0;
    for (int i = 0; m_pEnts && i < nSlots; ++i) {
        if (CEnt*& p = m_pEnts[i]) {
            m_pReg->ReleaseEnt(p);
            p = nullptr;
            ++nDeleted;
        }
    }
    FreeEnts();
    m_dwResidentMask = 0;
    m_pReg->m_nResident -= m_nResident;
    if (m_nResident > 0 || nDeleted > 0)
        Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    m_nResident = 0;
}

void CCluster::Reseal()
{
    PV_ASSERT(IsValid());
    m_bDamaged = FALSE;
    m_bChecksumFailed = FALSE;
    m_bRewritten = FALSE;
    for (int i = 0; m_pEnts && i < nSlots; ++i)
        if (CEnt* pEnt = m_pEnts[i])
            pEnt->m_bDamaged = FALSE;
    m_dwDirtyMask = 0xFFFFFFFFu;
}

void CCluster::PackSlots(DWORD dwSlots)
{
    PV_ASSERT(!m_bDamaged);
    dwSlots &= m_dwResidentMask;
    if (dwSlots == 0 || !m_pEnts)
        return;
    const DWORD dwWrite = dwSlots & m_dwDirtyMask;
    if (dwWrite != 0) {
        CByteBuffer& fresh = ScratchBytes();
        fresh.Empty();
        CSlotPiece pieces[nSlots];
        DWORD dwWritten = 0;
        for (DWORD rest = dwWrite; rest != 0; rest &= rest - 1) {
            const int i = __builtin_ctz(rest);
            if (const CEnt* const pEnt = m_pEnts[i]) {
                pieces[i] = FreshPiece(i, *pEnt, fresh, nullptr, 0);
                dwWritten |= 1u << i;
            }
        }
        RewriteSlots(dwWritten, pieces, fresh);
        ForgetLargeScratch(fresh);
        m_dwDirtyMask &= ~dwWrite;
    }
    for (int i = 0; i < nSlots; ++i) {
        if (!((dwSlots >> i) & 1u))
            continue;
        CEnt* pEnt = m_pEnts[i];
        m_pEnts[i] = nullptr;
        m_dwResidentMask &= ~(1u << i);
        if (!pEnt)
            continue;
        m_pReg->ReleaseEnt(pEnt);
        --m_pReg->m_nResident;
        if (--m_nResident == 0)
            Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    }
    FreeEntsIfNone();
}

void CCluster::AddStoredBackLinks(const std::pair<int, DWORD>* pAdds, size_t nAdds)
{
    PV_ASSERT(!m_bDamaged);
    if (nAdds == 0)
        return;
    CByteBuffer& fresh = ScratchBytes();
    fresh.Empty();
    CSlotPiece pieces[nSlots];
    for (int i = 0; i < nSlots; ++i)
        pieces[i] = OldPiece(i);
    std::vector<BYTE> words;
    for (size_t k = 0; k < nAdds;) {
        const int nSlot = pAdds[k].first;
        PV_ASSERT(IsSlot(nSlot) && !IsSlotResident(nSlot) && IsSlotWellFormed(nSlot));
        const DWORD a = m_offsets[2 * nSlot], b = m_offsets[2 * nSlot + 1], c = m_offsets[2 * nSlot + 2];
        const BYTE* p = m_data.GetData();
        int count = static_cast<int>(ReadLE32(p + a));
        words.assign(p + a + 4, p + b);
        for (; k < nAdds && pAdds[k].first == nSlot; ++k) {
            size_t at = words.size();
            if (count < static_cast<int>(words.size() / 4))
                for (size_t w = 0; w + 4 <= words.size(); w += 4)
                    if (ReadLE32(words.data() + w) == 0) {
                        at = w;
                        break;
                    }
            if (at == words.size())
                words.resize(words.size() + 4);
            for (int n = 0; n < 4; ++n)
                words[at + size_t(n)] = static_cast<BYTE>(pAdds[k].second >> (8 * n));
            ++count;
        }
        CSlotPiece& piece = pieces[nSlot];
        piece.bFresh = true;
        piece.from = static_cast<DWORD>(fresh.GetSize());
        AppendLE32(fresh, static_cast<DWORD>(count));
        fresh.Append(words.data(), words.size());
        piece.fields = static_cast<DWORD>(fresh.GetSize()) - piece.from;
        fresh.Append(p + b, c - b);
        piece.length = static_cast<DWORD>(fresh.GetSize()) - piece.from;
    }
    TakePieces(pieces, fresh);
    ForgetLargeScratch(fresh);
}

void CCluster::Clear()
{
    for (int i = 0; m_pEnts && i < nSlots; ++i) {
        delete m_pEnts[i];
        m_pEnts[i] = nullptr;
    }
    FreeEnts();
    if (m_nResident > 0) {
        m_pReg->m_nResident -= m_nResident;
        Unlink(m_pReg->m_pResidentHead, m_pReg->m_pResidentTail);
    }
    m_nResident = 0;
    m_dwResidentMask = m_dwDirtyMask = 0;
    std::memset(m_offsets, 0, sizeof(m_offsets));
    std::memset(m_flags, 0, sizeof(m_flags));
    ForgetFileBytes();
    m_data.Free();
    m_bDamaged = FALSE;
    m_bChecksumFailed = FALSE;
    m_bRewritten = FALSE;
}

BOOL CCluster::IsValid() const
{
    if (m_offsets[0] != 0 || m_offsets[64] != m_data.GetSize())
        return FALSE;
    // Every pair looked at, without a branch for each: the compiler makes a few vector steps of
    // it, which every cluster of a file opened takes.
    bool bInOrder = true;
    for (int i = 1; i < nOffsets; ++i)
        bInOrder &= m_offsets[i] >= m_offsets[i - 1];
    return bInOrder;
}

int CCluster::FindDamagedSlot(DWORD dwAllocWord, const CEntConfig* pConfig, LPCTSTR& pszWhat) const
{
    const BYTE maxVersion = pConfig ? LOBYTE(pConfig->m_wKindAttributes) : 0;
    pszWhat = m_bChecksumFailed ? "a block of its records no longer reads as it was saved"
                                : "the place where a record's values are stored is wrong";
    if (!m_bDamaged) {
        // The offsets of a cluster that is not damaged run in order from 0 to the end of the
        // data (IsValid): each slot lies in the data, and only the sizes of its own parts are
        // left to check. Every record of a file is looked at here as it is opened.
        PV_ASSERT(IsValid());
        const BYTE* const data = m_data.GetData();
        for (DWORD rest = dwAllocWord; rest != 0; rest &= rest - 1) {
            const int i = __builtin_ctz(rest);
            const DWORD a = m_offsets[2 * i], b = m_offsets[2 * i + 1], c = m_offsets[2 * i + 2];
            if (b - a < 4 || (b - a) % 4 != 0 || c - b < 2)
                return i;
            const BYTE* p = data + b;
            if (!(pConfig ? pConfig->IsKindCodeByte(p[0]) : p[0] == 0) || p[1] > maxVersion) {
                pszWhat = "a record's stored values cannot be read";
                return i;
            }
        }
        return -1;
    }
    for (int i = 0; i < nSlots; ++i) {
        if (!((dwAllocWord >> i) & 1u))
            continue;
        DWORD start = 0, length = 0;
        if (!GetSlotFieldBytes(i, start, length) || length < 2)
            return i;
        const BYTE* p = m_data.GetData() + start;
        if (!(pConfig ? pConfig->IsKindCodeByte(p[0]) : p[0] == 0) || p[1] > maxVersion) {
            pszWhat = "a record's stored values cannot be read";
            return i;
        }
    }
    return -1;
}

DWORD CCluster::GetDamagedSlots(DWORD dwAllocWord, const CEntConfig* pConfig) const
{
    if (m_bDamaged)
        return dwAllocWord;
    DWORD dwDamaged = 0;
    LPCTSTR pszWhat = nullptr;
    for (DWORD rest = dwAllocWord; rest != 0; rest &= rest - 1) {
        const DWORD bit = rest & (0u - rest);
        if (FindDamagedSlot(bit, pConfig, pszWhat) >= 0)
            dwDamaged |= bit;
    }
    return dwDamaged;
}

int CCluster::CountBackLinks(int nSlot, const CRefArray& refs) const
{
    PV_ASSERT(IsSlot(nSlot));
    const DWORD a = m_offsets[2 * nSlot], b = m_offsets[2 * nSlot + 1];
    if (b < a || b - a < 4 || (b - a) % 4 != 0 || b > m_data.GetSize()) {
        m_pReg->ReportDamagedEnt(m_nFirstEntry + nSlot, "the list of the links to a record cannot be read");
        return 0;
    }
    int n = 0;
    const BYTE* p = m_data.GetData();
    for (DWORD pos = a + 4; pos < b; pos += 4) {
        const DWORD w = ReadLE32(p + pos);
        if (w == 0)
            continue;
        int entry = 0, regNo = 0, kind = 0;
        UnpackLinkRef(w, entry, regNo, kind);
        for (INT_PTR k = 0; k < refs.GetSize(); ++k)
            if (static_cast<int>(refs[k]) == kind) {
                ++n;
                break;
            }
    }
    return n;
}

BOOL CCluster::HoldsBackLink(int nSlot, DWORD dwWord) const
{
    PV_ASSERT(IsSlot(nSlot));
    if (dwWord == 0 || !IsSlotWellFormed(nSlot))
        return FALSE;
    const BYTE* p = m_data.GetData();
    for (DWORD pos = m_offsets[2 * nSlot] + 4; pos < m_offsets[2 * nSlot + 1]; pos += 4)
        if (ReadLE32(p + pos) == dwWord)
            return TRUE;
    return FALSE;
}

void CCluster::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A damaged cluster not written anew since it was read goes back as it was read: the
        // width of its offsets and its checksums as they were, so that it is still damage when
        // the file is next opened. One written anew since (a record's back-links changed, a
        // record the repair deleted) is written as it is now, with a checksum of its records
        // that fails for the same reason.
        const bool bAsRead = m_bDamaged && !m_bRewritten;
        ar << WORD(0xFD07) << WORD(1);
        ar.BeginCrcBlock();
        const DWORD len = m_offsets[64];
        const BYTE width = bAsRead ? m_readWidth : len <= 0xFF ? 0 : len <= 0xFFFF ? 1 : 2;
        ar << width;
        BYTE raw[nOffsets * 4];
        int n = 0;
        for (DWORD off : m_offsets) {
            raw[n++] = BYTE(off);
            if (width >= 1)
                raw[n++] = BYTE(off >> 8);
            if (width == 2) {
                raw[n++] = BYTE(off >> 16);
                raw[n++] = BYTE(off >> 24);
            }
        }
        ar.Write(raw, static_cast<UINT>(n));
        BYTE flags[nSlots * 2];
        for (int i = 0; i < nSlots; ++i) {
            flags[2 * i] = BYTE(m_flags[i]);
            flags[2 * i + 1] = BYTE(m_flags[i] >> 8);
        }
        ar.Write(flags, sizeof(flags));
        const WORD headCrc = ar.EndCrcBlock();
        ar << (bAsRead ? m_readHeadCrc : headCrc);
        const WORD dataCrc = WriteByteBuffer(ar, m_data.GetData(), m_data.GetSize(), bAsRead ? &m_readDataCrc : nullptr,
                                             m_bDamaged && m_bRewritten);
        // Bytes that still lie in the file read into memory go out as they came in, and the
        // checksum they were read with says what they were. Bytes that no longer fold to it
        // would be saved under a new checksum as if they were right: the save stops instead,
        // before it replaces anything.
        if (m_data.IsBorrowed() && !m_bChecksumFailed && dataCrc != m_readDataCrc)
            ThrowPromptException(IDS_SAVEERR_RECORDS_CHANGED, -1);
        return;
    }

    Clear();
    try {
        const WORD version =
            ReadStoredWordHead(ar, 0xFD07, 1, IDS_LOADERR_CLUSTER_EXPECTED, IDS_LOADERR_CLUSTER_FORMAT);
        ar.BeginCrcBlock();
        BYTE width = 0;
        ar >> width;
        if (width > 2)
            ThrowPromptException(IDS_LOADERR_INVALID_CLUSTER, 6);
        const UINT size = width == 0 ? 1 : width == 1 ? 2 : 4;
        BYTE raw[nOffsets * 4];
        const BYTE* pRaw = ReadBytes(ar, raw, nOffsets * size);
        if (!pRaw)
            ThrowPromptException(IDS_LOADERR_INVALID_CLUSTER, 3 + width);
        switch (size) {
        case 1:
            for (int i = 0; i < nOffsets; ++i)
                m_offsets[i] = pRaw[i];
            break;
        case 2:
            for (int i = 0; i < nOffsets; ++i)
                m_offsets[i] = DWORD(pRaw[2 * i]) | (DWORD(pRaw[2 * i + 1]) << 8);
            break;
        default:
            for (int i = 0; i < nOffsets; ++i)
                m_offsets[i] = ReadLE32(pRaw + 4 * i);
            break;
        }
        if (version >= 1) {
            BYTE flags[nSlots * 2];
            const BYTE* pFlags = ReadBytes(ar, flags, sizeof(flags));
            if (!pFlags)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            for (int i = 0; i < nSlots; ++i)
                m_flags[i] = WORD(pFlags[2 * i] | (pFlags[2 * i + 1] << 8));
        }
        const WORD headCrc = ar.EndCrcBlock();
        WORD storedHeadCrc = 0;
        ar >> storedHeadCrc;
        // The data as a byte buffer (foundation/ByteBuffer.h), read where it lies when the file
        // is in memory: the records stay there until they are written anew, the register
        // holding those bytes of it.
        const DWORD length = BeginReadingByteBuffer(ar);
        if (length > 0) {
            if (const BYTE* p = m_pReg->m_pFileImage ? ar.ReadInPlace(length) : nullptr) {
                m_data.Borrow(p, length);
                m_pReg->m_pFileImage->Hold(p, length);
            } else
                ar.ReadExact(m_data.Allocate(length), length);
        }
        WORD storedDataCrc = 0;
        const BOOL bDataOk = EndReadingByteBuffer(ar, &storedDataCrc);
        // A checksum that fails, like offsets out of order, damages the records of this
        // cluster, not the file: it is read on, and its bytes are kept as they were until a
        // repack. The structure around it read as it should.
        m_bChecksumFailed = storedHeadCrc != headCrc || !bDataOk;
        m_bDamaged = m_bChecksumFailed || !IsValid();
        m_readWidth = width;
        m_readHeadCrc = storedHeadCrc;
        m_readDataCrc = storedDataCrc;
    } catch (...) {
        Clear();
        throw;
    }
}

void CCluster::MoveToReg(CReg* pReg)
{
    m_pReg = pReg;
    for (int i = 0; m_pEnts && i < nSlots; ++i)
        if (m_pEnts[i])
            m_pEnts[i]->m_pReg = pReg;
}
