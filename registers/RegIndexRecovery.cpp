// The indexes of a register's block as they are read, and an index that cannot be read.
//
// An index holds nothing of its own: its entries are made from the records by its definition
// (its sort order and search). So a damaged index costs no record and refuses no file: where
// the file lies in memory (CArchive::GetFileImage), the reader steps over it to what follows,
// and every one it steps over is noted, for the open to name.
//   1. Its entries damaged, its definition whole (as stored, in today's form or in the old list
//      form): the definition is kept and the index is built again from the records once the
//      whole file is read (RebuildDamagedIndexes).
//   2. Its definition read to its end with only its checksum failing, fitting the register:
//      held aside until the record kind has made its standard indexes, then built again and
//      kept when it gives the entries it was stored with (AdoptHeldIndexes).
//   3. Its definition damaged otherwise: it is left out, and the record kind makes its standard
//      indexes again where they are missing, as for a file without them.
// Where what follows begins is found by the stored forms themselves: an index's block has no
// length of its own, so the reader tries the places its parts' sizes give (the entries' count
// as stored and as their blocks give it, a single bit wrong in either), then the next index's
// head, then the place where the rest of the register's block reads (Reg.h, IsTailAt). Without
// the file in memory, or when no place reads, the damage still refuses the file as before.
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileImage.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldCriteria.h"
#include "fields/RefFieldVal.h"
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

// Whether an index begins at the place: the head every index is written with, of any version a
// reader takes (an older file's indexes, in the old list form, are of version 2).
bool IsIndexHeadAt(const BYTE* image, size_t nImage, size_t at)
{
    if (at > nImage || nImage - at < sizeof(kIndexHead))
        return false;
    const BYTE* p = image + at;
    return p[0] == kIndexMark && p[1] <= kIndexVersion &&
           std::memcmp(p + 2, kIndexHead + 2, sizeof(kIndexHead) - 2) == 0;
}

// The index of its list form before the display columns: what an older file holds.
constexpr BYTE kOldListVersion = 2;

// A definition read though its checksum failed may hold anything: before it is built, each of its
// keys and conditions must name a field the record kind holds, of the class the field's value
// kind gives it, and a link's own key or condition must fit the register the link leads to.
// The register a link field leads to; null when the field is no link.
CReg* LinkTargetOf(CReg& reg, EField field)
{
    const CEntConfig* pConfig = reg.GetConfig();
    CRegDoc* pDoc = reg.GetDoc();
    const ERef ref = pConfig ? pConfig->GetFieldRef(field) : ERef(-1);
    if (!pDoc || ref < 0 || ref >= REF_COUNT || pConfig->GetRefField(ref) != field)
        return nullptr;
    const int target = pConfig->GetRefTargetReg(ref);
    return target >= 0 && target < pDoc->GetRegCount() ? pDoc->GetReg(target) : nullptr;
}

// The depth of links a key may go through (a link of a link's record, and so on).
constexpr int kMostLinkDepth = 4;

// The criterion the field's own value kind makes, for its class: a key or a condition.
std::unique_ptr<CFieldCompareData> OwnCriterion(CReg& reg, const CFieldCompareData& key)
{
    return std::unique_ptr<CFieldCompareData>(reg.NewFieldCompareData(key.GetField(), 0));
}
std::unique_ptr<CFieldMatchData> OwnCriterion(CReg& reg, const CFieldMatchData& condition)
{
    return std::unique_ptr<CFieldMatchData>(reg.NewMatchDataForField(condition.GetField()));
}

// A key (TRef: CRefFieldCompareData) or a condition (CRefFieldMatchData).
template <class TRef, class TCriterion> bool CriterionFits(CReg& reg, const TCriterion& criterion, int nDepth)
{
    CEnt* pSample = reg.GetSampleEnt();
    const EField field = criterion.GetField();
    if (!pSample || !pSample->HasField(field) || nDepth > kMostLinkDepth)
        return false;
    const int cls = criterion.GetClassNumber();
    if (cls == fcc_ref || cls == fcc_dynref) {
        CReg* pTarget = LinkTargetOf(reg, field);
        const auto* pRef = dynamic_cast<const TRef*>(&criterion);
        return pTarget && (!pRef || !pRef->m_pLinked || CriterionFits<TRef>(*pTarget, *pRef->m_pLinked, nDepth + 1));
    }
    const auto pOwn = OwnCriterion(reg, criterion);
    return pOwn && pOwn->GetClassNumber() == cls;
}

bool DefinitionFits(CReg& reg, const CRegIndex& index)
{
    for (int k = 0; k < index.m_compareData.GetKeyCount(); ++k)
        if (!CriterionFits<CRefFieldCompareData>(reg, index.m_compareData.GetKey(k), 0))
            return false;
    for (int i = 0; i < index.m_matchData.GetConditionCount(); ++i)
        if (!CriterionFits<CRefFieldMatchData>(reg, index.m_matchData.GetCondition(i), 0))
            return false;
    return true;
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
    for (int k = 0;; ++k) {
        // A count one bit too small leaves out the indexes that still follow; each is read, or
        // stepped over as any other that does not read.
        if (k >= nIndexes && image)
            ar.FillImageTo(ar.GetImagePosition() + sizeof(kIndexHead));
        if (k >= nIndexes && !(image && IsIndexHeadAt(image, nImage, ar.GetImagePosition())))
            break;
        const size_t start = image ? ar.GetImagePosition() : 0;
        auto pIndex = std::make_unique<CRegIndex>(this);
        try {
            pIndex->Serialize(ar);
            if (!bPreview)
                m_indexes.Add(pIndex.release());
            continue;
        } catch (const CUserException&) {
            throw;
        } catch (const CException&) {
            if (!image || depth != 0)
                throw;
            CloseBlocks(ar, depth);
        }
        if (!RecoverIndex(ar, start, nVersion, bPreview))
            break;
    }
}

BOOL CReg::RecoverIndex(CArchive& ar, size_t start, WORD nVersion, BOOL bPreview)
{
    // The places tried lie anywhere in what is left: every byte is read in first.
    ar.FillImageWhole();
    const BYTE* const image = ar.GetFileImage()->GetData();
    const size_t nImage = ar.GetFileImage()->GetSize();
    const int depth = ar.GetCrcDepth();
    const auto keep = [&](std::unique_ptr<CRegIndex>& pIndex) {
        if (!bPreview)
            m_indexes.Add(pIndex.release());
    };
    // The place where what follows the damaged index begins, and whether that is the rest of
    // the register's block rather than another index.
    size_t bound = start;
    while (bound < nImage && !IsRegisterHeadAt(image + bound, nImage - bound))
        ++bound;
    const auto isTailAt = [&](size_t at) { return ar.SeekInImage(at) && IsTailAt(ar, nVersion); };
    const auto followsAt = [&](size_t at) { return IsIndexHeadAt(image, nImage, at) || isTailAt(at); };

    // 1. Its definition read after entries of one of the sizes they may take, by its version as
    // stored, as every index is written and in the old list form: whole; else read to its end
    // with only its checksum failing, where what follows begins (another index, or the rest of
    // the block); else read to its end anywhere, for its name.
    std::vector<BYTE> versions;
    const BYTE storedVersion = start + 1 < nImage ? image[start + 1] : kIndexVersion;
    for (BYTE version : {storedVersion, kIndexVersion, kOldListVersion})
        if (version <= kIndexVersion && std::find(versions.begin(), versions.end(), version) == versions.end())
            versions.push_back(version);
    std::unique_ptr<CRegIndex> pWhole, pUnchecked, pRead;
    size_t wholeEnd = 0, uncheckedEnd = 0;
    for (size_t entries : CandidateEntrySizes(image + start, nImage - start)) {
        for (BYTE version : versions) {
            if (pWhole || !ar.SeekInImage(start + kItemsAt + entries + 2))
                continue;
            auto pDefinition = std::make_unique<CRegIndex>(this);
            try {
                const BOOL bWhole = pDefinition->ReadDefinition(ar, version);
                const size_t end = ar.GetImagePosition();
                if (bWhole) {
                    pWhole = std::move(pDefinition);
                    wholeEnd = end;
                } else if (!pUnchecked && followsAt(end) && DefinitionFits(*this, *pDefinition)) {
                    pUnchecked = std::move(pDefinition);
                    uncheckedEnd = end;
                } else if (!pRead) {
                    pRead = std::move(pDefinition);
                }
            } catch (const CUserException&) {
                throw;
            } catch (const CException&) {
                CloseBlocks(ar, depth);
            }
        }
    }
    if (pWhole) {
        // The entries come from the records once the whole file is read.
        pWhole->m_entries.RemoveAll();
        NoteDamagedIndex(pWhole.get(), TRUE);
        if (!bPreview)
            m_indexesToRebuild.push_back(pWhole.get());
        keep(pWhole);
        ar.SeekInImage(wholeEnd);
        return TRUE;
    }
    if (pUnchecked) {
        // Only its checksum says it is damaged: it is held aside, to be built and checked by the
        // entries it was stored with once the record kind has made its standard indexes
        // (AdoptHeldIndexes); without those entries nothing can check it, and it is left out.
        std::vector<int> stored;
        BOOL bStored = FALSE;
        if (ar.SeekInImage(start)) {
            try {
                CRegIndex probe(this);
                probe.ReadHeadAndEntries(ar);
                for (int i = 0; i < probe.GetCount(); ++i)
                    stored.push_back(probe.GetEntryAt(i));
                bStored = TRUE;
            } catch (const CUserException&) {
                throw;
            } catch (const CException&) {
                CloseBlocks(ar, depth);
            }
        }
        const BOOL bTail = isTailAt(uncheckedEnd);
        ar.SeekInImage(uncheckedEnd);
        NoteDamagedIndex(pUnchecked.get(), FALSE);
        if (bStored && !bPreview) {
            pUnchecked->m_entries.RemoveAll();
            m_heldIndexes.push_back({std::move(pUnchecked), std::move(stored), m_damagedIndexes.size() - 1});
        }
        return !bTail;
    }
    NoteDamagedIndex(pRead.get(), FALSE);

    // 2. The next index before the next register's block, which is read, or stepped over, in
    // its turn.
    for (size_t at = start + 1; at < bound; ++at)
        if (IsIndexHeadAt(image, nImage, at)) {
            ar.SeekInImage(at);
            return TRUE;
        }
    // 3. The rest of the register's block: its named strings, which end where its search
    // begins.
    for (size_t at = start; at + sizeof(kSearchHead) <= bound; ++at) {
        if (std::memcmp(image + at, kSearchHead, sizeof(kSearchHead)) != 0)
            continue;
        const size_t lowest = at - start > kMostNamedStringBytes ? at - kMostNamedStringBytes : start;
        // The shortest named strings, a count of 0, lie two bytes below it.
        for (size_t back = 2; at - lowest >= back; ++back) {
            const size_t from = at - back;
            if (NamedStringsEndAt(image, from, at) && isTailAt(from)) {
                // What follows at once is the rest of the block: nothing was damaged but the count.
                if (from == start)
                    m_damagedIndexes.pop_back();
                ar.SeekInImage(from);
                return FALSE;
            }
        }
    }
    // Nothing further reads: the damage is the file's, as without a file in memory.
    ar.SeekInImage(start);
    auto pIndex = std::make_unique<CRegIndex>(this);
    pIndex->Serialize(ar);
    keep(pIndex);
    return TRUE;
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

void CReg::AdoptHeldIndexes(std::vector<CString>& namesBefore)
{
    std::vector<CHeldIndex> held = std::move(m_heldIndexes);
    m_heldIndexes.clear();
    const auto isMade = [&](const CRegIndex& index) {
        return std::find(namesBefore.begin(), namesBefore.end(), index.GetName()) == namesBefore.end();
    };
    for (CHeldIndex& h : held) {
        CRegIndex& index = *h.pIndex;
        // One of the same name, or of the same title (a title names one index alone), stands in
        // for it; so does a standard one made now of the same order and search, both untitled.
        BOOL bStandsIn = FindIndex(index.GetName()) != nullptr;
        for (int i = 0; i < GetIndexCount() && !bStandsIn; ++i) {
            const CRegIndex& other = *GetIndex(i);
            bStandsIn = index.GetTitle().IsEmpty() ? other.GetTitle().IsEmpty() && isMade(other) &&
                                                         other.m_compareData.IsEqual(index.m_compareData) &&
                                                         other.m_matchData.IsEqual(index.m_matchData)
                                                   : other.GetTitle() == index.GetTitle();
        }
        if (bStandsIn)
            continue;
        CRegIndex* pIndex = h.pIndex.release();
        m_indexes.Add(pIndex);
        BOOL bSame = FALSE;
        try {
            BuildIndexesWithTempFiles({pIndex}, nullptr, nullptr, TRUE, nullptr);
            bSame = pIndex->GetCount() == static_cast<int>(h.stored.size());
            for (int i = 0; bSame && i < pIndex->GetCount(); ++i)
                bSame = pIndex->GetEntryAt(i) == h.stored[size_t(i)];
        } catch (const CUserException&) {
            throw;
        } catch (const CException&) {
            bSame = FALSE;
        }
        if (!bSame) {
            // Its order or search is not what it was stored with: left out, as one that does not
            // read.
            for (INT_PTR i = 0; i < m_indexes.GetSize(); ++i)
                if (m_indexes.GetAt(i) == pIndex) {
                    m_indexes.RemoveAt(i);
                    delete pIndex;
                    break;
                }
            continue;
        }
        m_damagedIndexes[h.nNote].bDefinitionKept = TRUE;
        m_bIndexesChanged = TRUE;
        namesBefore.push_back(pIndex->GetName());
    }
}
