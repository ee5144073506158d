/*
 * Keeps the ordered entry numbers of an index in chunks, so that an insertion or removal moves the
 * entries of a chunk or two and not the whole list. After a load the entries may instead lie as
 * raw bytes in the file image, or only their place and CRC are kept; MoveStoredIntoChunks brings
 * them into chunks, and the code that needs chunks calls TakeStored first. Start positions per
 * chunk are worked out lazily and turn a position into a chunk and offset. A generation number
 * moves on when the entries change, which tells the owner whether the sort keys it keeps beside
 * them still fit.
 */
#include "database/RegIndexEntries.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveCrc.h"
#include "platform/base/Assert.h"
#include "platform/base/FileImage.h"

#include "foundation/ItemVector.h"

#include "database/EntNoArray.h"

#include <algorithm>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#endif

// No chunk is ever empty: FindFirst looks at every chunk's last entry.

CRegIndexEntries::CRegIndexEntries(const CRegIndexEntries& other)
{
    *this = other;
}

// The generation moves on from this object's own number and is not copied, so keys noted against
// the old entries no longer match. The lost count and its handler also stay this object's own.
CRegIndexEntries& CRegIndexEntries::operator=(const CRegIndexEntries& other)
{
    if (this == &other)
        return *this;
    // The copy has chunks of its own; the bytes in the file stay the other's.
    other.TakeStored();
    // Must come before m_nCount is overwritten: the size of the held bytes is worked out from it.
    ForgetStored();
    m_chunks = other.m_chunks;
    m_starts = other.m_starts;
    m_nStartsValid = other.m_nStartsValid;
    m_nLastChunk = other.m_nLastChunk;
    m_nCount = other.m_nCount;
    ++m_nGeneration;
    return *this;
}

CRegIndexEntries::~CRegIndexEntries()
{
    ForgetStored();
}

// Gives back the hold on the file or on the bytes, whichever is kept, and does nothing when the
// entries are in chunks. It reads m_nCount but leaves it alone, so a caller clears or replaces the
// count only afterwards.
void CRegIndexEntries::ForgetStored()
{
    if (m_bInFile) {
        m_bInFile = false;
        m_pStoredImage->ReleaseFile();
        m_pStoredImage.reset();
        return;
    }
    if (!m_pStored)
        return;
    m_pStoredImage->Release(m_pStored, size_t(m_nCount) * 4);
    m_pStored = nullptr;
    m_pStoredImage.reset();
}

// Reads entries that the load passed over. FALSE when a read fails or the bytes no longer give the
// CRC seen then; the chunks then hold unusable numbers, which the caller must discard.
bool CRegIndexEntries::ReadBackIntoChunks()
{
    // The state is moved into locals and cleared before the refill, so that a ForgetStored on the
    // way finds nothing to release. The hold on the file is given back once, after the last read.
    const std::shared_ptr<CFileImage> pImage = std::move(m_pStoredImage);
    const size_t nCount = static_cast<size_t>(m_nCount), nAt = m_nStoredAt;
    m_bInFile = false;
    m_pStoredImage.reset();
    const unsigned nGeneration = m_nGeneration;
    bool bRead = true;
    // The CRC runs on through the archive: it starts from its value just before the entries and
    // must arrive at the value noted just after them.
    WORD crc = m_wCrcBefore;
    AssignChunked(nCount, [&](size_t nFrom, size_t n, std::vector<int>& chunk) {
        chunk.resize(n);
        if (bRead)
            bRead = pImage->ReadBack(nAt + 4 * nFrom, chunk.data(), 4 * n) != FALSE;
        if (bRead)
            crc = FoldCrcBlock(crc, reinterpret_cast<const BYTE*>(chunk.data()), 4 * n);
    });
    pImage->ReleaseFile();
    if (!bRead || crc != m_wCrcAfter)
        return false;
    // The entries do not change: what is kept beside them still describes them.
    m_nGeneration = nGeneration;
    return true;
}

void CRegIndexEntries::MoveStoredIntoChunks()
{
    if (m_bInFile) {
        if (ReadBackIntoChunks())
            return;
        // Not what was read at first: the entries are built again by their owner.
        RemoveAll();
        // The count is raised before the handler runs. CRegIndex::InsertEnt looks at the lost
        // count to see whether a rebuilt index may already hold the record it is about to insert.
        ++m_nLost;
        if (m_pfnLost)
            m_pfnLost(m_pLostContext);
        return;
    }
    const BYTE* const p = m_pStored;
    const std::shared_ptr<CFileImage> pImage = std::move(m_pStoredImage);
    const size_t nCount = static_cast<size_t>(m_nCount);
    m_pStored = nullptr;
    m_pStoredImage.reset();
    // The entries do not change: what is kept beside them still describes them.
    const unsigned nGeneration = m_nGeneration;
    AssignChunked(nCount, [&](size_t nFrom, size_t n, std::vector<int>& chunk) {
        chunk.resize(n);
        // Copied bytewise because the entries may lie at any address in the image, not just at
        // multiples of 4.
        std::memcpy(chunk.data(), p + 4 * nFrom, 4 * n);
    });
    m_nGeneration = nGeneration;
    // Released only now: until the last chunk is filled the copy reads from these bytes.
    pImage->Release(p, 4 * nCount);
}

namespace {
// Whether each of the n entries at p (4 bytes each, in the processor's order, anywhere in memory)
// is below nWords * 32 with its bit set in pWords. An open asks it of every entry of every index.
bool AllSetByWords(const BYTE* p, size_t n, const DWORD* pWords, unsigned nWords)
{
    // There is no early way out, as a failure is rare and the loop stays simple. With no entries
    // the answer is true, which AllSetByGathers relies on when nothing is left over.
    bool bAllSet = true;
    for (size_t i = 0; i < n; ++i) {
        int nEntry;
        std::memcpy(&nEntry, p + 4 * i, sizeof nEntry);
        // Entry 70 is bit 6 of word 2. A negative entry turns into a huge word number, -1 into
        // 134217727, and so fails the range test without a test of its own.
        const unsigned w = static_cast<unsigned>(nEntry) >> 5;
        bAllSet &= w < nWords && ((pWords[w] >> (nEntry & 31)) & 1u) != 0;
    }
    return bAllSet;
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
bool CanGatherWords()
{
    static const bool bAvx2 = __builtin_cpu_supports("avx2");
    return bAvx2;
}

// The same, eight entries at a time: the words of the eight fetched in one step, an entry out of
// range fetching none (and failing).
__attribute__((target("avx2"))) bool AllSetByGathers(const BYTE* p, size_t n, const DWORD* pWords, unsigned nWords)
{
    const __m256i limit = _mm256_set1_epi32(static_cast<int>(std::min<unsigned>(nWords, 1u << 26) * 32u));
    const __m256i below = _mm256_set1_epi32(-1), low = _mm256_set1_epi32(31), one = _mm256_set1_epi32(1);
    __m256i all = one;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4 * i));
        const __m256i inRange = _mm256_and_si256(_mm256_cmpgt_epi32(e, below), _mm256_cmpgt_epi32(limit, e));
        // A lane out of range is not read from memory and keeps the zero given as its default, so
        // its bit counts as not set.
        const __m256i words = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(pWords),
                                                          _mm256_srli_epi32(e, 5), inRange, 4);
        // Shifts each entry's bit down to bit 0 of its lane and keeps it only if all earlier
        // entries in that lane had theirs.
        all = _mm256_and_si256(all, _mm256_srlv_epi32(words, _mm256_and_si256(e, low)));
    }
    all = _mm256_and_si256(all, one);
    const bool bVectorsSet = _mm256_movemask_epi8(_mm256_cmpeq_epi32(all, one)) == -1;
    // The up to seven entries after the last full eight are checked one by one.
    return bVectorsSet && AllSetByWords(p + 4 * i, n - i, pWords, nWords);
}
#endif

bool AllSetIn(const BYTE* p, size_t n, const DWORD* pWords, unsigned nWords)
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    if (n >= 64 && nWords > 0 && CanGatherWords())
        return AllSetByGathers(p, n, pWords, nWords);
#endif
    return AllSetByWords(p, n, pWords, nWords);
}
}  // namespace

// Whether every entry has its bit set in the words. The answer noted at load is used only for the
// same table address and length; for another table the entries are first brought into chunks.
bool CRegIndexEntries::AreAllSetIn(const DWORD* pWords, unsigned nWords) const
{
    // Where they lie in the file, which an open reads no further.
    if (m_pStored)
        return AllSetIn(m_pStored, size_t(m_nCount), pWords, nWords);
    // Passed over: as they were seen then, against the same words.
    if (m_bInFile && pWords == m_pPassedWords && nWords == m_nPassedWords)
        return m_bPassedAllSet;
    TakeStored();
    for (const std::vector<int>& chunk : m_chunks)
        if (!AllSetIn(reinterpret_cast<const BYTE*>(chunk.data()), chunk.size(), pWords, nWords))
            return false;
    return true;
}

int CRegIndexEntries::GetAtSlowly(int nPos) const
{
    TakeStored();
    size_t c;
    int offset;
    Locate(nPos, c, offset);
    return m_chunks[c][static_cast<size_t>(offset)];
}

// No chunk changes its length, so the start positions stay good and only the generation moves on.
void CRegIndexEntries::SetAt(int nPos, int nEntry)
{
    TakeStored();
    size_t c;
    int offset;
    Locate(nPos, c, offset);
    m_chunks[c][static_cast<size_t>(offset)] = nEntry;
    ++m_nGeneration;
}

void CRegIndexEntries::Add(int nEntry)
{
    TakeStored();
    // A full last chunk is left as it is and a new one begun, so appending never needs a Split.
    if (m_chunks.empty() || m_chunks.back().size() >= size_t(nMaxChunk)) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(nMaxChunk);
    }
    m_chunks.back().push_back(nEntry);
    ++m_nCount;
    Changed(m_chunks.size() - 1);
}

void CRegIndexEntries::InsertAt(int nPos, int nEntry)
{
    PV_ASSERT(nPos >= 0 && nPos <= m_nCount);  // a position among the entries or just after them
    // Locate takes only positions of existing entries, so the one just after the last is handled
    // by Add.
    if (nPos == m_nCount) {
        Add(nEntry);
        return;
    }
    TakeStored();
    size_t c;
    int offset;
    Locate(nPos, c, offset);
    std::vector<int>& chunk = m_chunks[c];
    // A position on a chunk border goes to the front of the later chunk: with chunks of 3 and 4
    // entries, position 3 is offset 0 of the second.
    chunk.insert(chunk.begin() + offset, nEntry);
    ++m_nCount;
    Changed(c);
    if (chunk.size() > size_t(nMaxChunk))
        Split(c);
}

void CRegIndexEntries::RemoveAt(int nPos)
{
    TakeStored();
    size_t c;
    int offset;
    Locate(nPos, c, offset);
    std::vector<int>& chunk = m_chunks[c];
    chunk.erase(chunk.begin() + offset);
    --m_nCount;
    Changed(c);
    // An emptied chunk goes at once, which keeps the rule above. A small one is joined to a
    // neighbour; a lone chunk may stay small.
    if (chunk.empty())
        m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(c));
    else if (chunk.size() < size_t(nMinChunk) && m_chunks.size() > 1)
        Join(c);
}

void CRegIndexEntries::RemoveAll()
{
    ForgetStored();
    m_chunks.clear();
    m_starts.clear();
    m_nStartsValid = 0;
    m_nLastChunk = 0;
    m_nCount = 0;
    ++m_nGeneration;
}

// Cuts the list or pads it with entry 0; a negative count empties it.
void CRegIndexEntries::SetCount(int nCount)
{
    std::vector<int> entries = ToVector();
    entries.resize(static_cast<size_t>(std::max(nCount, 0)), 0);
    Assign(entries);
}

void CRegIndexEntries::Assign(const std::vector<int>& entries)
{
    AssignChunked(entries.size(), [&](size_t nFrom, size_t nCount, std::vector<int>& chunk) {
        const auto from = entries.begin() + static_cast<std::ptrdiff_t>(nFrom);
        chunk.insert(chunk.end(), from, from + static_cast<std::ptrdiff_t>(nCount));
    });
}

// Takes over the builder's chunks without copying entries and leaves the builder empty. RemoveAll
// has already reset the starts and moved the generation on.
void CRegIndexEntries::AssignBuilt(CBuilder&& built)
{
    RemoveAll();
    m_chunks = std::move(built.m_chunks);
    m_nCount = static_cast<int>(built.m_nCount);
    built.m_chunks.clear();
    built.m_nCount = 0;
}

std::vector<int> CRegIndexEntries::ToVector() const
{
    TakeStored();
    std::vector<int> v;
    v.reserve(static_cast<size_t>(m_nCount));
    for (const std::vector<int>& chunk : m_chunks)
        v.insert(v.end(), chunk.begin(), chunk.end());
    return v;
}

// Walks the entries in order and returns the first position of the value; it needs no sort keys.
int CRegIndexEntries::FindValue(int nEntry) const
{
    TakeStored();
    int pos = 0;
    for (const std::vector<int>& chunk : m_chunks) {
        const auto it = std::find(chunk.begin(), chunk.end(), nEntry);
        if (it != chunk.end())
            return pos + static_cast<int>(it - chunk.begin());
        pos += static_cast<int>(chunk.size());
    }
    return -1;
}

// Recomputes starts only from the first one no longer valid. Chunks of 3, 5 and 2 entries start at
// 0, 3 and 8; with one start still valid, work resumes at 0 + 3 for the second chunk.
void CRegIndexEntries::UpdateStarts() const
{
    if (m_starts.size() != m_chunks.size()) {
        m_starts.resize(m_chunks.size());
        m_nStartsValid = std::min(m_nStartsValid, m_chunks.size());
    }
    if (m_nStartsValid >= m_chunks.size())
        return;
    int pos =
        m_nStartsValid == 0 ? 0 : m_starts[m_nStartsValid - 1] + static_cast<int>(m_chunks[m_nStartsValid - 1].size());
    for (size_t c = m_nStartsValid; c < m_chunks.size(); ++c) {
        m_starts[c] = pos;
        pos += static_cast<int>(m_chunks[c].size());
    }
    m_nStartsValid = m_chunks.size();
}

void CRegIndexEntries::Locate(int nPos, size_t& nChunk, int& nOffset) const
{
    // A position is an index into the entries: callers check it against GetCount().
    PV_ASSERT(nPos >= 0 && nPos < m_nCount);
    UpdateStarts();
    // Positions are mostly asked for in order: the chunk found last, or the next one.
    size_t c = m_nLastChunk < m_chunks.size() ? m_nLastChunk : 0;
    // With starts 0, 3 and 8, position 6 makes upper_bound stop at the 8, so one step back gives
    // the second chunk, offset 3. As no chunk is empty the starts strictly rise and the answer is
    // unique. The remembered chunk is only a hint and is checked before use.
    if (nPos < m_starts[c] || nPos >= m_starts[c] + static_cast<int>(m_chunks[c].size())) {
        if (c + 1 < m_chunks.size() && nPos >= m_starts[c + 1] &&
            nPos < m_starts[c + 1] + static_cast<int>(m_chunks[c + 1].size()))
            ++c;
        else
            c = static_cast<size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), nPos) - m_starts.begin()) - 1;
    }
    m_nLastChunk = c;
    nChunk = c;
    nOffset = nPos - m_starts[c];
}

// A chunk of 9 becomes 4 and 5. The insertion may move the chunks in memory, so references to them
// must not be used afterwards, here or in the caller.
void CRegIndexEntries::Split(size_t nChunk)
{
    std::vector<int>& chunk = m_chunks[nChunk];
    const size_t half = chunk.size() / 2;
    std::vector<int> upper(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
    chunk.resize(half);
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(nChunk) + 1, std::move(upper));
    Changed(nChunk);
}

// Needs at least two chunks. Between neighbours of 200 and 150 entries the right one is taken, as
// it is on a tie; the last chunk can only join to its left.
void CRegIndexEntries::Join(size_t nChunk)
{
    // With the smaller neighbour; a joined chunk that grows too big is split again.
    size_t left = nChunk;
    if (nChunk + 1 >= m_chunks.size() || (nChunk > 0 && m_chunks[nChunk - 1].size() < m_chunks[nChunk + 1].size()))
        left = nChunk - 1;
    std::vector<int>& a = m_chunks[left];
    std::vector<int>& b = m_chunks[left + 1];
    a.insert(a.end(), b.begin(), b.end());
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(left) + 1);
    Changed(left);
    // The reference still holds, since the erased chunk stood after this one.
    if (a.size() > size_t(nMaxChunk))
        Split(left);
}

// On loading, pWords may name a bit table against which entries are checked as they stream past. A
// load with a file image leaves the entries in the file or in the image; one without copies them
// into chunks.
void CRegIndexEntries::Serialize(CArchive& ar, const DWORD* pWords, unsigned nWords)
{
    CSignedDWordVector vector;
    if (ar.IsStoring()) {
        TakeStored();
        vector.SetCount(m_nCount, FALSE);
        int pos = 0;
        for (const std::vector<int>& chunk : m_chunks)
            for (const int e : chunk)
                vector.SetAt(pos++, e);
        SerializeEntNos(ar, vector);
        return;
    }
    RemoveAll();
    if (const std::shared_ptr<CFileImage>& pImage = ar.GetFileImage()) {
        int nCount = 0;
        bool bAllSet = true;
        CItemVector::CPass pass;
        pass.see = [&](const BYTE* p, size_t nBytes) {
            if (pWords)
                bAllSet = bAllSet && AllSetIn(p, nBytes / 4, pWords, nWords);
        };
        const BYTE* p = ReadEntNosInPlace(ar, nCount, &pass);
        // Only the place, the CRC on both sides and the result of the check are kept. The count is
        // set too, so it can be told without reading the entries back.
        if (pass.bPassed && nCount > 0) {
            m_bInFile = true;
            m_nStoredAt = pass.passed.nAt;
            m_wCrcBefore = pass.passed.wCrcBefore;
            m_wCrcAfter = pass.passed.wCrcAfter;
            m_pPassedWords = pWords;
            m_nPassedWords = pWords ? nWords : 0;
            m_bPassedAllSet = pWords && bAllSet;
            m_pStoredImage = pImage;
            pImage->HoldFile();
            m_nCount = nCount;
            return;
        }
        if (nCount > 0) {
            // Held with the same size that ForgetStored and MoveStoredIntoChunks later release.
            pImage->Hold(p, size_t(nCount) * 4);
            m_pStored = p;
            m_pStoredImage = pImage;
            m_nCount = nCount;
        }
        return;
    }
    SerializeEntNos(ar, vector);
    // Straight from the vector's blocks into the chunks.
    const size_t perBlock = static_cast<size_t>(std::max(1, vector.GetItemsPerBlock()));
    AssignChunked(static_cast<size_t>(vector.GetCount()), [&](size_t nFrom, size_t nCount, std::vector<int>& chunk) {
        while (nCount > 0) {
            // Items are contiguous only within a block, so a run stops at its end: with 1000 per
            // block, 800 items from 2500 are copied as 500 and then 300.
            const size_t n = std::min(nCount, perBlock - nFrom % perBlock);
            const int* p = reinterpret_cast<const int*>(vector.GetItemPtr(static_cast<int>(nFrom)));
            chunk.insert(chunk.end(), p, p + n);
            nFrom += n;
            nCount -= n;
        }
    });
}

// Needs only the count, so entries still in the file are not read for it.
void CRegIndexEntries::CountSerializedBytes(CArchive& ar) const
{
    ar.CountStoredBytes(m_nCount * 4);
}
