// The indexes of a register's block as they are read, and an index that cannot be read.
//
// An index holds nothing of its own: its entries are made from the records by its definition
// (its sort order and search). So a damaged index costs no record and refuses no file: where
// the file lies in memory (CArchive::GetFileImage), the reader steps over it to what follows.
//   1. Its entries damaged, its definition whole: the definition is kept and the index is
//      built again from the records once the whole file is read (RebuildDamagedIndexes).
//   2. Its definition damaged: it is left out, and the record kind makes its standard indexes
//      again where they are missing, as for a file without them.
// Where what follows begins is found by the stored forms themselves: an index's block has no
// length of its own, so the reader tries the places its parts' sizes give (the entries' count
// as stored and as their blocks give it, a single bit wrong in either), then the next place
// that reads whole as an index, then the place where the rest of the register's block reads
// (Reg.h, IsTailAt). Without the file in memory, or when no place reads, the damage still
// refuses the file as before.
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileImage.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Every index is written with this head: byte 0x8D, byte version 4, then its entries as an
// entry-number array (WORD 0xFD09, WORD 0) of an item vector (WORD 0xFD01, WORD 0).
constexpr BYTE kIndexMark = 0x8D;
constexpr BYTE kIndexVersion = 4;
constexpr BYTE kIndexHead[] = {kIndexMark, kIndexVersion, 0x09, 0xFD, 0x00, 0x00, 0x01, 0xFD, 0x00, 0x00};
// The item vector's geometry: WORD flag, then seven DWORDs (items per block, item size, count,
// block size, last block, items in the last block, block count), then the items, then the
// vector's checksum word.
constexpr size_t kGeometryAt = sizeof(kIndexHead) + 2;
constexpr size_t kItemsAt = kGeometryAt + 7 * 4;
// The rest of a register's block begins with its named strings, then its search: WORD 0xFD12,
// WORD 0, then the condition list's BYTE 0x8C, BYTE 0.
constexpr BYTE kSearchHead[] = {0x12, 0xFD, 0x00, 0x00, 0x8C, 0x00};
// The named strings before the search are the user's changed field definitions: looked for
// this far before a search's head.
constexpr size_t kMostNamedStringBytes = 64 * 1024;
// The next register's block: WORD 0xFD05, WORD version (at most 6), DWORD, then its allocation
// map's BYTE 0x8E, BYTE 0. No index of this register lies beyond it.
bool IsRegisterHeadAt(const BYTE* p, size_t n)
{
    return n >= 10 && p[0] == 0x05 && p[1] == 0xFD && p[2] <= 6 && p[3] == 0 && p[8] == 0x8E && p[9] == 0;
}

DWORD DWordAt(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sizes the entries of the index stored at p (n bytes there) may take, the likeliest first:
// by the count as stored and by the count the blocks give (items per block times full blocks,
// plus those of the last), each of 4-byte entries and of the item size stored.
std::vector<size_t> CandidateEntrySizes(const BYTE* p, size_t n)
{
    std::vector<size_t> sizes;
    if (n < kItemsAt)
        return sizes;
    const BYTE* g = p + kGeometryAt;
    const ULONGLONG d = DWordAt(g), s = DWordAt(g + 4), count = DWordAt(g + 8), e = DWordAt(g + 16),
                    f = DWordAt(g + 20), blocks = DWordAt(g + 24);
    std::vector<ULONGLONG> counts = {count, e * d + f};
    if (blocks > 0)
        counts.push_back(f > 0 ? (blocks - 1) * d + f : blocks * d);
    for (ULONGLONG c : counts)
        for (ULONGLONG size : {ULONGLONG(4), s}) {
            const ULONGLONG bytes = c * size;
            if (bytes <= n - kItemsAt && std::find(sizes.begin(), sizes.end(), size_t(bytes)) == sizes.end())
                sizes.push_back(size_t(bytes));
        }
    return sizes;
}

// Whether a string map read from `from` ends exactly at `at`: a count (WORD, or 0xFFFF and a
// DWORD), then that many pairs of strings, each its length (BYTE up to 254, else 0xFF and a
// WORD, or 0xFF, 0xFFFF and a DWORD) and its bytes. A look at the bytes alone, before the reader.
bool NamedStringsEndAt(const BYTE* image, size_t from, size_t at)
{
    size_t pos = from;
    const auto take = [&](size_t n) {
        if (at - pos < n)
            return false;
        pos += n;
        return true;
    };
    if (!take(2))
        return false;
    ULONGLONG count = WORD(image[pos - 2] | image[pos - 1] << 8);
    if (count == 0xFFFF) {
        if (!take(4))
            return false;
        count = DWordAt(image + pos - 4);
    }
    if (count > (at - pos) / 2)
        return false;
    for (ULONGLONG i = 0; i < 2 * count; ++i) {
        if (!take(1))
            return false;
        ULONGLONG length = image[pos - 1];
        if (length == 0xFF) {
            if (!take(2))
                return false;
            length = WORD(image[pos - 2] | image[pos - 1] << 8);
            if (length == 0xFFFE)
                return false;
            if (length == 0xFFFF) {
                if (!take(4))
                    return false;
                length = DWordAt(image + pos - 4);
            }
        }
        if (length > at - pos)
            return false;
        pos += size_t(length);
    }
    return pos == at;
}

// The open checksum blocks a failed read left are closed.
void CloseBlocks(CArchive& ar, int nDepth)
{
    while (ar.GetCrcDepth() > nDepth)
        ar.EndCrcBlock();
}
}  // namespace

void CReg::NoteDamagedIndex(const CRegIndex* pIndex, BOOL bDefinitionKept)
{
    CDamagedIndex note;
    if (pIndex) {
        note.name = pIndex->GetName();
        note.title = pIndex->GetTitle();
        note.bRead = TRUE;
    }
    note.bDefinitionKept = bDefinitionKept;
    m_damagedIndexes.push_back(note);
}

void CReg::ReadIndexes(CArchive& ar, WORD nIndexes, WORD nVersion, BOOL bPreview)
{
    const std::shared_ptr<CFileImage>& pImage = ar.GetFileImage();
    const BYTE* const image = pImage ? pImage->GetData() : nullptr;
    const size_t nImage = pImage ? pImage->GetSize() : 0;
    const int depth = ar.GetCrcDepth();
    const auto keep = [&](std::unique_ptr<CRegIndex>& pIndex) {
        if (!bPreview)
            m_indexes.Add(pIndex.release());
    };
    // Whether a whole index reads at the place (the archive goes back to where it was).
    const auto readsAsIndex = [&](size_t at) {
        const size_t from = ar.GetImagePosition();
        BOOL bReads = FALSE;
        if (ar.SeekInImage(at)) {
            try {
                CRegIndex probe(this);
                probe.Serialize(ar);
                bReads = TRUE;
            } catch (const CUserException&) {
                throw;
            } catch (const CException&) {
                CloseBlocks(ar, depth);
            }
        }
        ar.SeekInImage(from);
        return bReads;
    };
    const auto isIndexHeadAt = [&](size_t at) {
        return at + sizeof(kIndexHead) <= nImage && std::memcmp(image + at, kIndexHead, sizeof(kIndexHead)) == 0;
    };

    for (int k = 0;; ++k) {
        // A count one bit too small leaves out the indexes that still follow.
        if (k >= nIndexes && !(image && isIndexHeadAt(ar.GetImagePosition()) && readsAsIndex(ar.GetImagePosition())))
            break;
        const size_t start = image ? ar.GetImagePosition() : 0;
        auto pIndex = std::make_unique<CRegIndex>(this);
        try {
            pIndex->Serialize(ar);
            keep(pIndex);
            continue;
        } catch (const CUserException&) {
            throw;
        } catch (const CException&) {
            if (!image || depth != 0)
                throw;
            CloseBlocks(ar, depth);
        }

        // The place where what follows the damaged index begins, and whether that is the rest
        // of the register's block rather than another index.
        size_t bound = start;
        while (bound < nImage && !IsRegisterHeadAt(image + bound, nImage - bound))
            ++bound;
        const BOOL bLastExpected = k + 1 >= nIndexes;
        const auto followsAt = [&](size_t at) {
            if (!ar.SeekInImage(at))
                return FALSE;
            return bLastExpected ? IsTailAt(ar, nVersion) : readsAsIndex(at);
        };
        size_t resume = 0;
        BOOL bFound = FALSE, bTail = FALSE;

        // 1. Its definition read whole after entries of one of the sizes they may take, by its
        // version as stored and as every index is written.
        BOOL bKept = FALSE;
        std::vector<size_t> ends;
        std::unique_ptr<CRegIndex> pRead;
        std::vector<BYTE> versions = {kIndexVersion};
        if (start + 1 < nImage && image[start + 1] < kIndexVersion)
            versions.insert(versions.begin(), image[start + 1]);
        for (size_t entries : CandidateEntrySizes(image + start, nImage - start)) {
            for (BYTE version : versions) {
                auto pDefinition = std::make_unique<CRegIndex>(this);
                if (bKept || !ar.SeekInImage(start + kItemsAt + entries + 2))
                    continue;
                try {
                    const BOOL bWhole = pDefinition->ReadDefinition(ar, version);
                    const size_t end = ar.GetImagePosition();
                    if (bWhole) {
                        resume = end;
                        bKept = TRUE;
                    } else {
                        ends.push_back(end);
                    }
                    if (bWhole || !pRead)
                        pRead = std::move(pDefinition);
                } catch (const CUserException&) {
                    throw;
                } catch (const CException&) {
                    CloseBlocks(ar, depth);
                }
            }
        }
        if (bKept) {
            // The entries come from the records once the whole file is read.
            pRead->m_entries.RemoveAll();
            NoteDamagedIndex(pRead.get(), TRUE);
            if (!bPreview)
                m_indexesToRebuild.push_back(pRead.get());
            keep(pRead);
            ar.SeekInImage(resume);
            continue;
        }
        NoteDamagedIndex(pRead.get(), FALSE);

        // 2. The end of a definition read whole though its checksum failed.
        for (size_t end : ends)
            if (!bFound && followsAt(end)) {
                resume = end;
                bFound = TRUE;
                bTail = bLastExpected;
            }
        // 3. The next place that reads whole as an index, before the next register's block.
        for (size_t at = start + 1; !bFound && at < bound; ++at)
            if (isIndexHeadAt(at) && readsAsIndex(at)) {
                resume = at;
                bFound = TRUE;
            }
        // 4. The rest of the register's block: its named strings, which end where its search
        // begins.
        for (size_t at = start; !bFound && at + sizeof(kSearchHead) <= bound; ++at) {
            if (std::memcmp(image + at, kSearchHead, sizeof(kSearchHead)) != 0)
                continue;
            const size_t lowest = at - start > kMostNamedStringBytes ? at - kMostNamedStringBytes : start;
            // The shortest named strings, a count of 0, lie two bytes below it.
            for (size_t back = 2; !bFound && at - lowest >= back; ++back) {
                const size_t from = at - back;
                if (NamedStringsEndAt(image, from, at) && ar.SeekInImage(from) && IsTailAt(ar, nVersion)) {
                    resume = from;
                    bFound = bTail = TRUE;
                }
            }
        }
        if (!bFound) {
            // Nothing further reads: the damage is the file's, as without a file in memory.
            ar.SeekInImage(start);
            pIndex = std::make_unique<CRegIndex>(this);
            pIndex->Serialize(ar);
            keep(pIndex);
            continue;
        }
        // What follows at once is the rest of the block: nothing was damaged but the count.
        if (bTail && resume == start)
            m_damagedIndexes.pop_back();
        ar.SeekInImage(resume);
        if (bTail)
            break;
    }
}

void CReg::RebuildDamagedIndexes()
{
    std::vector<CRegIndex*> indexes;
    for (CRegIndex* pIndex : m_indexesToRebuild)
        for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i)
            if (m_indexes.GetAt(i) == pIndex && std::find(indexes.begin(), indexes.end(), pIndex) == indexes.end())
                indexes.push_back(pIndex);
    m_indexesToRebuild.clear();
    if (!indexes.empty())
        BuildIndexesWithTempFiles(indexes, nullptr, nullptr, TRUE, nullptr);
}
