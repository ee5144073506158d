// The entry numbers of an index in index order. They are kept in chunks of at most
// nMaxChunk entries with the start position of each chunk, so that putting a record in or
// taking it out moves the entries of one chunk only, not half the index, and a position is
// found in a few steps. Stored in the database file exactly as a vector of 4-byte items
// (foundation/ItemVector.h, in the entry-number form of database/EntNoArray.h).
#pragma once

#include "platform/base/Types.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

class CArchive;
class CFileImage;

class CRegIndexEntries {
public:
    // A chunk that would grow past nMaxChunk is split in two; one that falls below
    // nMinChunk is joined to its neighbour.
    enum { nMaxChunk = 2048, nMinChunk = 256 };

    CRegIndexEntries() = default;
    CRegIndexEntries(const CRegIndexEntries& other);
    CRegIndexEntries& operator=(const CRegIndexEntries& other);
    ~CRegIndexEntries();

    int GetCount() const { return m_nCount; }
    int GetAt(int nPos) const
    {
        // Positions are mostly asked for in order: the chunk found last first.
        const size_t c = m_nLastChunk;
        if (c < m_nStartsValid && nPos >= m_starts[c] && nPos - m_starts[c] < static_cast<int>(m_chunks[c].size()))
            return m_chunks[c][static_cast<size_t>(nPos - m_starts[c])];
        return GetAtSlowly(nPos);
    }
    void SetAt(int nPos, int nEntry);
    void Add(int nEntry);
    void InsertAt(int nPos, int nEntry);
    void RemoveAt(int nPos);
    void RemoveAll();
    // Cuts the entries to the count, or adds zeros up to it.
    void SetCount(int nCount);
    // Replaces every entry.
    void Assign(const std::vector<int>& entries);
    // Replaces every entry by nCount ones that next() gives in order, without a list of them.
    template <class Next> void AssignInOrder(size_t nCount, Next next);
    // Entries given one by one in order, chunked as AssignInOrder chunks them, for AssignBuilt:
    // without a list of them all and without their count known first.
    class CBuilder {
    public:
        void Add(int nEntry)
        {
            if (m_chunks.empty() || m_chunks.back().size() == kStep) {
                m_chunks.emplace_back();
                m_chunks.back().reserve(kStep);
            }
            m_chunks.back().push_back(nEntry);
            ++m_nCount;
        }
        size_t GetCount() const { return m_nCount; }

    private:
        friend class CRegIndexEntries;
        static constexpr size_t kStep = size_t(nMaxChunk) * 3 / 4;
        std::vector<std::vector<int>> m_chunks;
        size_t m_nCount = 0;
    };
    // Replaces every entry by those built.
    void AssignBuilt(CBuilder&& built);
    std::vector<int> ToVector() const;
    // The first position holding the entry, or -1 (a search from the front).
    int FindValue(int nEntry) const;
    // The first position whose entry satisfies the predicate, which must be false for a
    // first part of the entries and true for the rest; GetCount() when none does. Whole
    // chunks are passed over by their last entries.
    template <class Pred> int FindFirst(Pred isAtOrAfter) const;
    // The same from position nFrom on (the predicate false for a first part of the entries from
    // there): the chunk of nFrom first, from there onward by a doubling step, then the later
    // chunks by their last entries.
    template <class Pred> int FindFirstFrom(int nFrom, Pred isAtOrAfter) const
    {
        return FindFirstFrom(nFrom, isAtOrAfter, [](int) {});
    }
    // The same, told touch(entry) of the entries it may look at next while it looks at one (so
    // that what the predicate reads of them can be fetched meanwhile).
    template <class Pred, class Touch> int FindFirstFrom(int nFrom, Pred isAtOrAfter, Touch touch) const;
    // Calls f(position, entry) for every entry in order.
    template <class F> void ForEach(F f) const;
    // The same where entries left in the file's bytes are read there and left there (a pass
    // that replaces them all afterwards need not copy them into chunks first).
    template <class F> void ForEachWhereTheyLie(F f) const;

    // Changes whenever an entry changes, so that what is kept beside the entries can tell
    // whether it still describes them.
    unsigned GetGeneration() const { return m_nGeneration; }

    // Whether every entry is below nWords * 32 and its bit is set in pWords.
    bool AreAllSetIn(const DWORD* pWords, unsigned nWords) const;

    // The entry-number form of database/EntNoArray.h; loading refuses what it refuses and
    // leaves the entries empty then. Loaded from a file read into memory, the entries stay
    // where they lie there until they are first used (an open reads no index it does not use);
    // where the archive can, they are not even kept there (CArchive::PassOverInImage) but read
    // again from the file when first used, and checked by the checksum around them. pWords
    // (nWords words), when given, is what AreAllSetIn will be asked of them by right after
    // the load, answered then from what was seen as they were passed over.
    void Serialize(CArchive& ar, const DWORD* pWords = nullptr, unsigned nWords = 0);
    // Told when entries read again from the file are not those that were read at first (the
    // file was written into or cut short meanwhile, by another program): the entries are
    // empty then, and pfnLost(pContext) builds them again (from the records they index).
    void SetLostHandler(void (*pfnLost)(void*), void* pContext)
    {
        m_pfnLost = pfnLost;
        m_pLostContext = pContext;
    }
    // How often the entries were lost so and built again.
    unsigned GetLostCount() const { return m_nLost; }
    // The progress pass: the bytes the entries take in the file.
    void CountSerializedBytes(CArchive& ar) const;

private:
    // The first place in [a, b] of the chunk whose entry satisfies the predicate (it does at b),
    // by halving; both places the next step may look at are touched first.
    template <class Pred, class Touch>
    static size_t HalveWithin(const std::vector<int>& chunk, size_t a, size_t b, Pred isAtOrAfter, Touch touch);
    int GetAtSlowly(int nPos) const;
    // The entries left in the file's bytes go into chunks, before anything else looks at them.
    void TakeStored() const
    {
        if (m_pStored || m_bInFile)
            const_cast<CRegIndexEntries*>(this)->MoveStoredIntoChunks();
    }
    void MoveStoredIntoChunks();
    // MoveStoredIntoChunks for entries left in the file: FALSE when what it reads is not what
    // was passed over.
    bool ReadBackIntoChunks();
    void ForgetStored();
    // Replaces every entry by nCount ones, append(from, count, chunk) giving each chunk its share.
    template <class Append> void AssignChunked(size_t nCount, Append append);
    // The chunk holding the position and the position's place in it.
    void Locate(int nPos, size_t& nChunk, int& nOffset) const;
    void UpdateStarts() const;
    void Changed(size_t nChunk)
    {
        ++m_nGeneration;
        if (nChunk < m_nStartsValid)
            m_nStartsValid = nChunk;
    }
    void Split(size_t nChunk);
    void Join(size_t nChunk);

    std::vector<std::vector<int>> m_chunks;
    mutable std::vector<int> m_starts;  // first position of each chunk
    mutable size_t m_nStartsValid = 0;  // chunks from this one on have stale starts
    mutable size_t m_nLastChunk = 0;    // the chunk the last lookup found
    int m_nCount = 0;
    unsigned m_nGeneration = 0;
    // Loaded from a file in memory and not used yet: the m_nCount entries as stored, 4 bytes
    // each, in the image (which the entries hold) instead of in the chunks.
    const BYTE* m_pStored = nullptr;
    std::shared_ptr<CFileImage> m_pStoredImage;
    // Loaded past the image (m_pStoredImage then reads them again from the file): where they
    // lie and the checksum around them, and what AreAllSetIn answers for the words they were
    // checked against as they were passed over.
    bool m_bInFile = false;
    size_t m_nStoredAt = 0;
    WORD m_wCrcBefore = 0, m_wCrcAfter = 0;
    const DWORD* m_pPassedWords = nullptr;
    unsigned m_nPassedWords = 0;
    bool m_bPassedAllSet = false;
    void (*m_pfnLost)(void*) = nullptr;
    void* m_pLostContext = nullptr;
    unsigned m_nLost = 0;
};

template <class Pred> int CRegIndexEntries::FindFirst(Pred isAtOrAfter) const
{
    return FindFirstFrom(0, isAtOrAfter);
}

template <class Append> void CRegIndexEntries::AssignChunked(size_t nCount, Append append)
{
    RemoveAll();
    // Chunks three quarters full leave room for records put in later.
    const size_t step = size_t(nMaxChunk) * 3 / 4;
    m_chunks.reserve((nCount + step - 1) / step);
    for (size_t i = 0; i < nCount; i += step) {
        const size_t n = std::min(nCount - i, step);
        std::vector<int>& chunk = m_chunks.emplace_back();
        chunk.reserve(n);
        append(i, n, chunk);
    }
    m_nCount = static_cast<int>(nCount);
}

template <class Next> void CRegIndexEntries::AssignInOrder(size_t nCount, Next next)
{
    AssignChunked(nCount, [&](size_t, size_t n, std::vector<int>& chunk) {
        for (size_t k = 0; k < n; ++k)
            chunk.push_back(next());
    });
}

template <class Pred, class Touch>
size_t CRegIndexEntries::HalveWithin(const std::vector<int>& chunk, size_t a, size_t b, Pred isAtOrAfter, Touch touch)
{
    while (a < b) {
        const size_t mid = a + (b - a) / 2;
        touch(chunk[a + (mid - a) / 2]);
        touch(chunk[mid + 1 + (b - mid - 1) / 2]);
        if (isAtOrAfter(chunk[mid]))
            b = mid;
        else
            a = mid + 1;
    }
    return a;
}

template <class Pred, class Touch> int CRegIndexEntries::FindFirstFrom(int nFrom, Pred isAtOrAfter, Touch touch) const
{
    if (m_nCount == 0)
        return 0;
    nFrom = std::max(nFrom, 0);
    if (nFrom >= m_nCount)
        return m_nCount;
    TakeStored();
    size_t c = 0;
    int offset = 0;
    Locate(nFrom, c, offset);
    const std::vector<int>& chunk = m_chunks[c];
    if (isAtOrAfter(chunk.back())) {
        // Within this chunk: a doubling step from nFrom, then halving.
        size_t a = static_cast<size_t>(offset);
        size_t step = 1;
        while (a + step < chunk.size() && !isAtOrAfter(chunk[a + step - 1])) {
            a += step;
            step *= 2;
        }
        const size_t b = std::min(a + step - 1, chunk.size() - 1);
        return m_starts[c] + static_cast<int>(HalveWithin(chunk, a, b, isAtOrAfter, touch));
    }
    // A later chunk: the first whose last entry satisfies the predicate, by halving.
    size_t lo = c + 1, hi = m_chunks.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (isAtOrAfter(m_chunks[mid].back()))
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == m_chunks.size())
        return m_nCount;
    const std::vector<int>& found = m_chunks[lo];
    return m_starts[lo] + static_cast<int>(HalveWithin(found, 0, found.size() - 1, isAtOrAfter, touch));
}

template <class F> void CRegIndexEntries::ForEachWhereTheyLie(F f) const
{
    if (!m_pStored) {
        ForEach(f);
        return;
    }
    for (int pos = 0; pos < m_nCount; ++pos) {
        int e;
        std::memcpy(&e, m_pStored + 4 * static_cast<size_t>(pos), 4);
        f(pos, e);
    }
}

template <class F> void CRegIndexEntries::ForEach(F f) const
{
    TakeStored();
    int pos = 0;
    for (const std::vector<int>& chunk : m_chunks)
        for (const int e : chunk)
            f(pos++, e);
}
