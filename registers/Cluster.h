// 32 records of a register kept packed back to back in one buffer. A record is unpacked into a
// record object only when it is asked for (it is then resident) and packed again only when it
// changed (its slot is dirty).
#pragma once

#include "platform/base/Assert.h"
#include "platform/base/Types.h"

#include "fields/FieldValPool.h"

#include <utility>

class CArchive;
class CByteBuffer;
class CEnt;
class CEntConfig;
class CReg;
class CRefArray;

class CCluster {
public:
    enum { nSlots = 32, nOffsets = 65 };

    CCluster(CReg* pReg, int nFirstEntry);
    virtual ~CCluster();
    // Clusters are made one per 32 records among the records' own short-lived objects: they come
    // from the value pools, so that the heap those objects leave is not pinned by them.
    static void* operator new(size_t size) { return AllocatePooled(size); }
    static void operator delete(void* p, size_t size) { FreePooled(p, size); }
    CCluster(const CCluster&) = delete;
    CCluster& operator=(const CCluster&) = delete;

    // Unpacks a slot into a record object, which then fills the slot even when the bytes are
    // damaged (holding what of them reads); it is then marked damaged and the result is FALSE.
    // With bReport the damage is reported to the user (CReg::ReportDamagedEnt), who can go on
    // working.
    BOOL LoadEnt(int nSlot, BOOL bReport);
    void InsertEnt(int nSlot, CEnt* pEnt);
    // The caller owns the record taken out; the emptied slot stays loaded.
    CEnt* RemoveEnt(int nSlot);
    // The caller owns the old record.
    CEnt* ReplaceEnt(int nSlot, CEnt* pEnt);
    void MarkDirty(int nSlot)
    {
        PV_ASSERT(IsSlot(nSlot));
        m_dwDirtyMask |= 1u << nSlot;
    }
    // Deletes the records whose slots did not change.
    void ReleaseCleanEnts();
    // Re-packs the dirty slots (slots free in the allocation word become empty) and deletes
    // every resident record.
    void Pack(DWORD dwAllocWord);
    // Packs the records of the slots of the mask alone (those changed are written anew) and
    // deletes them; every other slot keeps its bytes, its record and its dirty mark. Not for a
    // damaged cluster, whose bytes stay as they were read until a whole pack.
    void PackSlots(DWORD dwSlots);
    // Gives packed records back-links in their bytes, as CEnt::AddBackRef gives them to a record
    // unpacked (a word left 0 by a removed back-link is taken first, else one is appended): each
    // (slot, word) in turn, the slots not unpacked and well formed, the cluster not damaged.
    void AddStoredBackLinks(const std::pair<int, DWORD>* pAdds, size_t nAdds);
    void Clear();
    // Offsets that start at 0, never decrease and end at the data length.
    BOOL IsValid() const;
    // A cluster read with offsets that are not valid or a checksum that fails: every record it
    // holds is damage (read as far as its bytes allow, kept out of edits, its values marked as
    // unreliable) until the user accepts its records (Reseal). A repack keeps it damage: it is
    // saved as it was read, or, once written anew, with a checksum that fails, so that the file
    // marks its records again when it is next opened.
    BOOL IsDamaged() const { return m_bDamaged; }
    // Damaged by a checksum that failed (else by offsets out of order).
    BOOL HasFailedChecksum() const { return m_bChecksumFailed; }
    // The user accepted the damaged cluster's records as they read (the repair): it is whole
    // again and every slot is written anew from its record at the next pack. Only after a pack,
    // whose offsets run in order.
    void Reseal();
    // The first slot that holds a record (by the allocation word) and cannot be read as one:
    // any, in a damaged cluster; else one with a malformed back-link part or packed fields
    // that do not begin with the kind's code byte and a layout version it knows. -1 when
    // none; pszWhat gets the damage's message.
    int FindDamagedSlot(DWORD dwAllocWord, const CEntConfig* pConfig, LPCTSTR& pszWhat) const;
    // Every such slot of the allocation word.
    DWORD GetDamagedSlots(DWORD dwAllocWord, const CEntConfig* pConfig) const;
    // 0, reported as damage, when the slot's back-link part is malformed.
    int CountBackLinks(int nSlot, const CRefArray& refs) const;
    // Whether the packed back-link part of the slot holds the word (FALSE when malformed).
    BOOL HoldsBackLink(int nSlot, DWORD dwWord) const;
    WORD GetFlagWord(int nSlot) const
    {
        PV_ASSERT(IsSlot(nSlot));
        return m_flags[nSlot];
    }
    // The flag word as it was, for a slot that a rollback empties again.
    void SetFlagWord(int nSlot, WORD wFlags)
    {
        PV_ASSERT(IsSlot(nSlot));
        m_flags[nSlot] = wFlags;
    }

    // The cluster, with the records unpacked in it, belongs to that register from now on (a
    // register's content taken by another of the same kind, CReg::SwapContents).
    void MoveToReg(CReg* pReg);

    void LinkAtHead(CCluster*& pHead, CCluster*& pTail);
    void Unlink(CCluster*& pHead, CCluster*& pTail);

    void Serialize(CArchive& ar);

    CEnt* GetSlotEnt(int nSlot) const
    {
        PV_ASSERT(IsSlot(nSlot));
        return m_pEnts ? m_pEnts[nSlot] : nullptr;
    }
    BOOL IsSlotResident(int nSlot) const
    {
        PV_ASSERT(IsSlot(nSlot));
        return (m_dwResidentMask >> nSlot) & 1u;
    }
    DWORD GetDirtyMask() const { return m_dwDirtyMask; }
    int GetResidentCount() const { return m_nResident; }
    int GetFirstEntry() const { return m_nFirstEntry; }
    DWORD GetOffset(int i) const { return m_offsets[i]; }
    const CPooledBytes& GetData() const { return m_data; }
    // The packed field bytes of a slot; FALSE when the slot is malformed. Inline: a scan of one
    // field asks this of every record.
    BOOL GetSlotFieldBytes(int nSlot, DWORD& dwStart, DWORD& dwLength) const
    {
        // A damaged cluster's records are read only through LoadEnt, which marks them damaged.
        if (m_bDamaged || !IsSlotWellFormed(nSlot))
            return FALSE;
        dwStart = m_offsets[2 * nSlot + 1];
        dwLength = m_offsets[2 * nSlot + 2] - dwStart;
        return TRUE;
    }
    // The stored form of a slot as its bytes hold it (not as a record unpacked there may have
    // changed it): the back-link count, the back-link bytes and the packed fields. FALSE for a
    // malformed slot or a damaged cluster.
    BOOL GetStoredSlot(int nSlot, int& nBackLinkCount, const BYTE*& pBackLinks, DWORD& nBackLinks, const BYTE*& pPacked,
                       DWORD& nPacked) const;
    // Writes a stored form into the slot in place of its bytes and of the record unpacked there,
    // which goes to the caller (null when none was); the slot is then neither unpacked nor dirty.
    CEnt* PutStoredSlot(int nSlot, int nBackLinkCount, const BYTE* pBackLinks, size_t nBackLinks, const BYTE* pPacked,
                        size_t nPacked, WORD wFlags);
    // Asks for the slot's offsets (and the cluster's own fields) to be fetched, for a read of
    // its bytes soon; then, once they have come, for its bytes.
    void PrefetchSlotOffsets(int nSlot) const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_offsets[2 * nSlot]);
        __builtin_prefetch(&m_offsets[2 * nSlot + 2]);
        __builtin_prefetch(&m_data);
        __builtin_prefetch(&m_flags[nSlot]);
        __builtin_prefetch(&m_bDamaged);
    }
    void PrefetchSlotBytes(int nSlot) const
    {
        const DWORD a = m_offsets[2 * nSlot], b = m_offsets[2 * nSlot + 1];
        if (b < m_data.GetSize()) {
            __builtin_prefetch(m_data.GetData() + a);
            __builtin_prefetch(m_data.GetData() + b);
            __builtin_prefetch(m_data.GetData() + b + 64);
        }
    }
    BOOL IsSlotWellFormed(int nSlot) const
    {
        PV_ASSERT(IsSlot(nSlot));
        const DWORD a = m_offsets[2 * nSlot], b = m_offsets[2 * nSlot + 1], c = m_offsets[2 * nSlot + 2];
        return b >= a && c >= b && c <= m_data.GetSize() && b - a >= 4 && (b - a) % 4 == 0;
    }

    CCluster* m_pPrev = nullptr;  // toward the head of the register's resident list
    CCluster* m_pNext = nullptr;

private:
    // For PV_ASSERT: a slot number is an index into the per-slot arrays.
    static bool IsSlot(int nSlot) { return nSlot >= 0 && nSlot < nSlots; }
    void MoveToHead();
    void AddResident(int nSlot, CEnt* pEnt);
    // Writing the slots anew. Each slot's bytes come from the cluster's old bytes or from bytes
    // just written (bFresh): `length` bytes from `from`, its fields `fields` bytes after their
    // start. A slot kept as it is takes its old bytes (none when its offsets are out of order);
    // the pieces then become the cluster's bytes, in room of their exact size.
    struct CSlotPiece {
        DWORD from = 0, length = 0, fields = 0;
        bool bFresh = false;
    };
    CSlotPiece OldPiece(int nSlot) const;
    // The slot written anew from the record: its back-link count and back-links, then its
    // fields packed (or the kept field bytes given); the slot takes the record's flags.
    CSlotPiece FreshPiece(int nSlot, const CEnt& ent, CByteBuffer& fresh, const BYTE* pKeptFields, DWORD nKeptFields);
    void TakePieces(const CSlotPiece* pieces, const CByteBuffer& fresh);
    // TakePieces for a cluster that is not damaged, pieces given only for the slots of dwWrite
    // (every other slot keeps its bytes).
    void RewriteSlots(DWORD dwWrite, const CSlotPiece* pieces, const CByteBuffer& fresh);
    // The bytes when they lie in the file read into memory: the register is told that the
    // cluster no longer points into it, and they are forgotten.
    void ForgetFileBytes();

    CReg* m_pReg;
    DWORD m_dwResidentMask = 0;
    DWORD m_dwDirtyMask = 0;
    // The records unpacked in the slots: room made with the first one and given back with the
    // last, so that the many clusters with none unpacked take none.
    static constexpr size_t kEntsBytes = sizeof(CEnt*) * nSlots;
    CEnt*& EntSlot(int nSlot);
    void SetEnt(int nSlot, CEnt* pEnt);
    void FreeEnts();
    void FreeEntsIfNone();
    CEnt** m_pEnts = nullptr;
    int m_nResident = 0;
    int m_nFirstEntry;
    DWORD m_offsets[nOffsets] = {};
    CPooledBytes m_data;
    WORD m_flags[nSlots] = {};
    BOOL m_bDamaged = FALSE;
    BOOL m_bChecksumFailed = FALSE;
    // A damaged cluster packed since it was read: its bytes are no longer those read.
    BOOL m_bRewritten = FALSE;
    // As a damaged cluster was read, to be saved so: the width of its offsets, its checksums.
    BYTE m_readWidth = 0;
    WORD m_readHeadCrc = 0;
    WORD m_readDataCrc = 0;
};
