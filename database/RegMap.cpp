/*
 * Hands out, marks and combines entry numbers held as bits in a word array that grows on demand,
 * and stores and loads that array. The methods that set bits call Grow first, so a word exists
 * before it is written. The highest used word bounds the loops that copy, clear, count and store.
 * The bit count is kept in step by single-bit changes, but combining two maps makes it stale (-1)
 * until CountEnts runs again.
 */
#include "database/RegMap.h"

#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/PromptException.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

CRegMap& CRegMap::operator=(const CRegMap& other)
{
    if (&other == this)
        return *this;
    Grow(other.m_nLastWord);
    m_nLastWord = other.m_nLastWord;
    m_nHighest = other.m_nHighest;
    for (int w = 0; w <= m_nLastWord; ++w)
        m_pWords[w] = other.m_pWords[w];
    // This map may have had more words in use than the other; without zeroing them, old bits would
    // survive beyond the new last word. The max covers an empty source, whose last word is -1.
    for (int w = std::max(m_nLastWord + 1, 0); w <= m_nCapacity; ++w)
        m_pWords[w] = 0;
    m_nNext = other.m_nNext;
    m_nCount = other.m_nCount;
    return *this;
}

void CRegMap::Clear(BOOL bFree)
{
    if (bFree) {
        m_pWords.reset();
        m_nCapacity = -1;
    } else {
        // Words past the last used one hold no bits, so zeroing up to it is enough. The capacity
        // stays, which spares a new allocation when the map is filled again.
        for (int w = 0; w <= m_nLastWord && w <= m_nCapacity; ++w)
            m_pWords[w] = 0;
    }
    m_nCount = 0;
    m_nNext = 0;
    m_nLastWord = -1;
    m_nHighest = -1;
}

void CRegMap::Grow(int nWordIndex)
{
    if (m_nCapacity >= nWordIndex || m_nCapacity >= MAX_WORD_INDEX)
        return;
    // From no words (-1), asking for word 0 gives highest index 2047, and asking for word 5000
    // gives exactly 5000. The new words start at zero, so growing adds no entries.
    const int newHigh = std::min(m_nCapacity + std::max(2048, nWordIndex - m_nCapacity), MAX_WORD_INDEX);
    std::unique_ptr<DWORD[]> words(new DWORD[size_t(newHigh) + 1]());
    if (m_pWords)
        std::memcpy(words.get(), m_pWords.get(), (size_t(m_nCapacity) + 1) * sizeof(DWORD));
    m_pWords = std::move(words);
    m_nCapacity = newHigh;
}

int CRegMap::AllocateEntry()
{
    // The full-map test below needs a real count; -1 would always pass it.
    if (m_nCount < 0)
        CountEnts();
    if (m_nCount >= ENTRY_NONE)
        return -1;
    // Bounds the search to one round of the entry numbers, wherever it starts.
    for (int tried = 0; tried < ENTRY_NONE; ++tried) {
        const int pos = m_nNext;
        m_nNext = pos >= ENTRY_MAX ? 0 : pos + 1;
        const int w = pos >> 5;
        if (w > m_nCapacity)
            Grow(w);
        // A full word is passed over at once; the search position moves past all of it.
        if ((pos & 31) == 0 && m_pWords[w] == 0xFFFFFFFFu) {
            // With pos 64 and word 2 full, the search goes on at 96. Adding 31 here and 1 in the
            // loop header counts the 32 numbers passed over.
            m_nNext = pos + 32 >= ENTRY_NONE ? 0 : pos + 32;
            tried += 31;
            continue;
        }
        if (m_pWords[w] & (DWORD(1) << (pos & 31)))
            continue;
        m_pWords[w] |= DWORD(1) << (pos & 31);
        ++m_nCount;
        m_nLastWord = std::max(m_nLastWord, w);
        m_nHighest = std::max(m_nHighest, pos);
        return pos;
    }
    return -1;
}

BOOL CRegMap::Set(int nEntry)
{
    if (nEntry < 0 || nEntry >= ENTRY_NONE)
        AfxThrowInvalidArgException();
    const int w = nEntry >> 5;
    Grow(w);
    PV_ASSERT(w <= m_nCapacity);  // every entry number's word can be made
    const DWORD bit = DWORD(1) << (nEntry & 31);
    if (m_pWords[w] & bit)
        return FALSE;
    m_pWords[w] |= bit;
    // A stale count stays -1; the next CountEnts will include the new bit.
    if (m_nCount >= 0)
        ++m_nCount;
    m_nLastWord = std::max(m_nLastWord, w);
    m_nHighest = std::max(m_nHighest, nEntry);
    return TRUE;
}

BOOL CRegMap::Reset(int nEntry)
{
    if (nEntry < 0 || nEntry >= ENTRY_NONE)
        AfxThrowInvalidArgException();
    const int w = nEntry >> 5;
    const DWORD bit = DWORD(1) << (nEntry & 31);
    // A word that was never allocated counts as clear, so nothing is grown just to clear a bit.
    if (w > m_nCapacity || !(m_pWords[w] & bit))
        return FALSE;
    m_pWords[w] &= ~bit;
    if (m_nCount > 0)
        --m_nCount;
    return TRUE;
}

template <class Op> void CRegMap::CombineWith(const CRegMap& other, Op op)
{
    // Combining a map with itself by AND or OR changes no bit, so the count and search position
    // can stay as well.
    if (&other == this)
        return;
    Grow(other.m_nLastWord);
    m_nLastWord = std::max(m_nLastWord, other.m_nLastWord);
    m_nHighest = std::max(m_nHighest, other.m_nHighest);
    // GetWord gives 0 past the other map's words, so AND clears this map's surplus words while OR
    // keeps them.
    for (int w = 0; w <= m_nLastWord; ++w)
        m_pWords[w] = op(m_pWords[w], other.GetWord(w));
    m_nNext = 0;
    m_nCount = -1;
}

void CRegMap::AndWith(const CRegMap& other)
{
    CombineWith(other, [](DWORD a, DWORD b) { return a & b; });
}

void CRegMap::OrWith(const CRegMap& other)
{
    CombineWith(other, [](DWORD a, DWORD b) { return a | b; });
}

int CRegMap::CountUsedBits() const
{
    int n = 0;
    for (int w = 0; w <= m_nLastWord && w <= m_nCapacity; ++w)
        n += std::popcount(m_pWords[w]);
    return n;
}

int CRegMap::CountEnts()
{
    m_nCount = CountUsedBits();
    return m_nCount;
}

BOOL CRegMap::IsValid() const
{
    if (m_nCount > ENTRY_NONE || m_nNext < 0 || m_nNext >= ENTRY_NONE)
        return FALSE;
    if (m_nLastWord < -1 || m_nLastWord > MAX_WORD_INDEX || m_nHighest < -1 || m_nHighest >= ENTRY_NONE)
        return FALSE;
    if (m_nCapacity < m_nLastWord)
        return FALSE;
    // A stale count is accepted as it is; any other must match the bits, which costs a pass over
    // the used words.
    if (m_nCount != -1 && m_nCount != CountUsedBits())
        return FALSE;
    return TRUE;
}

void CRegMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0x8E) << BYTE(0);
        ar.BeginCrcBlock();
        // A count of -1 would be written as 0xFFFFFFFF, which loading refuses as out of range.
        if (m_nCount < 0)
            CountEnts();
        ar << DWORD(m_nCount) << DWORD(m_nNext) << DWORD(m_nLastWord) << DWORD(m_nHighest);
        if (m_nLastWord >= 0) {
            std::vector<BYTE> raw(size_t(m_nLastWord + 1) * 4);
            // Low byte first whatever the machine's byte order: 0x00000102 is written as 02 01 00
            // 00.
            for (int w = 0; w <= m_nLastWord; ++w)
                for (int b = 0; b < 4; ++b)
                    raw[size_t(w) * 4 + b] = BYTE(GetWord(w) >> (8 * b));
            ar.Write(raw.data(), UINT(raw.size()));
        }
        const WORD crc = ar.EndCrcBlock();
        ar << crc;
        return;
    }

    Clear(TRUE);
    try {
        ReadStoredByteHead(ar, 0x8E, 0, IDS_LOADERR_REGMAP_EXPECTED, IDS_LOADERR_REGMAP_FORMAT);
        ar.BeginCrcBlock();
        DWORD count = 0, next = 0, last = 0, highest = 0;
        ar >> count;
        if (count > DWORD(ENTRY_NONE))
            ThrowPromptException(IDS_LOADERR_REGMAP_RANGE, 3);
        ar >> next;
        if (next > DWORD(ENTRY_MAX))
            ThrowPromptException(IDS_LOADERR_REGMAP_RANGE, 4);
        ar >> last;
        // An empty map stores -1 here, read back as 0xFFFFFFFF, hence the signed comparison.
        if (LONG(last) < -1)
            ThrowPromptException(IDS_LOADERR_REGMAP_PARAMS, 5);
        // Checked before the word count is used to size the buffers below.
        if (LONG(last) > MAX_WORD_INDEX)
            ThrowPromptException(IDS_LOADERR_REGMAP_RANGE, 6);
        ar >> highest;
        if (LONG(highest) < -1)
            ThrowPromptException(IDS_LOADERR_REGMAP_PARAMS, 7);
        if (LONG(highest) >= ENTRY_NONE)
            ThrowPromptException(IDS_LOADERR_REGMAP_RANGE, 8);
        m_nCount = int(count);
        m_nNext = int(next);
        m_nLastWord = int(LONG(last));
        m_nHighest = int(LONG(highest));
        if (m_nLastWord >= 0) {
            const int nWords = m_nLastWord + 1;
            std::vector<BYTE> raw(size_t(nWords) * 4);
            ar.ReadExact(raw.data(), UINT(raw.size()));
            // Exactly the used words are allocated; Grow adds more when a later entry needs them.
            m_pWords.reset(new DWORD[size_t(nWords)]());
            for (int w = 0; w < nWords; ++w)
                m_pWords[w] = DWORD(raw[size_t(w) * 4]) | DWORD(raw[size_t(w) * 4 + 1]) << 8 |
                              DWORD(raw[size_t(w) * 4 + 2]) << 16 | DWORD(raw[size_t(w) * 4 + 3]) << 24;
            m_nCapacity = m_nLastWord;
        }
        const WORD computed = ar.EndCrcBlock();
        WORD stored = 0;
        ar >> stored;
        if (stored != computed)
            ThrowPromptException(IDS_LOADERR_REGMAP_PARAMS, 9);
        // IsValid recounts the bits, so a stored count that disagrees with the words is refused
        // even when the checksum matches.
        if (!IsValid() || m_nCount == -1)
            ThrowPromptException(IDS_LOADERR_REGMAP_PARAMS, 10);
    } catch (...) {
        // Members may be half filled by now; the caller gets the error and an empty map.
        Clear(TRUE);
        throw;
    }
}
