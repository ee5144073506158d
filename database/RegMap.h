// A growable bitmap of entry numbers: bit k of word w stands for entry 32·w + k. Registers use
// it for the allocation of entry numbers, for tags and for marks.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"

#include <memory>

class CRegMap : public CObject {
public:
    static constexpr int MAX_WORD_INDEX = ENTRY_MAX >> 5;  // 32 entries a word: at most 0x8000 words

    CRegMap() { Clear(TRUE); }
    ~CRegMap() override = default;
    CRegMap(const CRegMap& other) : CRegMap() { *this = other; }
    CRegMap& operator=(const CRegMap& other);

    // Empties the map: with bFree the words go too, otherwise the used words are zeroed.
    void Clear(BOOL bFree);
    // Makes sure words 0 .. nWordIndex exist (growing by at least 2048 words, never beyond
    // 0x8000 words).
    void Grow(int nWordIndex);
    // Takes the first clear entry number from the next search position on (wrapping round);
    // -1 when every number is taken.
    int AllocateEntry();

    BOOL IsSet(int nEntry) const
    {
        return nEntry >= 0 && nEntry < ENTRY_NONE && ((GetWord(nEntry >> 5) >> (nEntry & 31)) & 1);
    }
    // TRUE when the bit changed. Numbers that are not entry numbers raise the invalid-argument
    // error. The highest word and entry are high-water marks: clearing bits leaves them.
    BOOL Set(int nEntry);
    BOOL Reset(int nEntry);

    void AndWith(const CRegMap& other);
    void OrWith(const CRegMap& other);

    // Counts the set bits of the used words and keeps the result.
    int CountEnts();
    // The number of set bits (counted first when stale).
    int GetCount()
    {
        if (m_nCount < 0)
            CountEnts();
        return m_nCount;
    }
    int GetCachedCount() const { return m_nCount; }
    int GetNextSearch() const { return m_nNext; }
    int GetLastWordIndex() const { return m_nLastWord; }
    int GetHighestEntry() const { return m_nHighest; }
    int GetCapacity() const { return m_nCapacity; }
    // Words 0 .. GetCapacity(), for loops over many entries that check their bounds once.
    const DWORD* GetWords() const { return m_pWords.get(); }
    DWORD GetWord(int nWordIndex) const
    {
        return nWordIndex >= 0 && nWordIndex <= m_nCapacity ? m_pWords[nWordIndex] : 0;
    }

    // The first set entry at or after the position, ENTRY_NONE when none.
    int FindNextEnt(int nPos) const;
    // Clears the bit and makes the entry the next one that allocation tries: how a register
    // frees an entry number, so that deleted numbers are handed out again.
    void ClearBit(int nEntry);

    BOOL IsValid() const;

    // Byte 0x8E, byte version 0, then in a checksum block the count, next search position,
    // last word index and highest entry, and the used words; then the checksum.
    void Serialize(CArchive& ar) override;

private:
    int CountUsedBits() const;
    // Combines every used word with the other map's word by op.
    template <class Op> void CombineWith(const CRegMap& other, Op op);

    std::unique_ptr<DWORD[]> m_pWords;
    int m_nNext = 0;       // where the next allocation starts looking
    int m_nCount = 0;      // set bits; -1 when it must be counted again
    int m_nLastWord = -1;  // highest word in use
    int m_nHighest = -1;   // highest entry set
    int m_nCapacity = -1;  // highest allocated word; -1 when there are none
};
