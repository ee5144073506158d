// Text values of records are kept compactly: each distinct word once, numbered, in a token
// store of the register, and a text as the numbers of its words (a tokenised text). Texts
// that do not fit the scheme are kept as raw text in the same value.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/ItemVector.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CByteBuffer;

constexpr int TOKEN_STORE_MAX_TOKENS = 65000;  // tokens 0 to 64999
constexpr int TOKEN_MAX_WORD_LENGTH = 255;
constexpr int TOKENISED_TEXT_MAX_LENGTH = 32766;  // the most the raw form holds

class CTokenStore : public CObject {
public:
    CTokenStore();

    // The token of the word, added when new; -1 for an empty word, a word of 256 bytes or
    // more, or a full store.
    int FindOrAdd(const char* pWord, int nLength = -1);
    // FindOrAdd for the words in turn (pWords[i], nLengths[i] bytes), their tokens to pTokens;
    // stops at the first word that gets none and returns how many got one (pTokens from that
    // word on hold nothing to use). The words are looked up together, so that the reads of the
    // store they need overlap rather than wait in turn.
    int FindOrAddAll(const char* const* pWords, const int* nLengths, int nWords, int* pTokens);
    // The word's bytes (not terminated at nLength), or null for a token beyond the count.
    const char* GetText(int nToken, int& nLength) const;
    // GetText for several tokens, their words looked up together so that the reads overlap;
    // false (the words not set) when a token is beyond the count.
    bool GetTexts(const int* pTokens, int nTokens, const char** pWords, int* nLengths) const;
    void RemoveAll();
    int GetCount() const { return m_index.GetCount(); }

    void Serialize(CArchive& ar) override { Serialize(ar, FALSE, 0, 0); }
    // Magic 0xFD02, version 1, the token count, then the index, order and pool vectors,
    // optionally scrambled with the two keys.
    void Serialize(CArchive& ar, BOOL bScramble, DWORD keyA, DWORD keyB);
    void CountSerializedBytes(CArchive& ar) override;

    // For tests and the register's checks.
    const CSignedWordVector& GetIndexVector() const { return m_index; }
    const CSignedWordVector& GetOrderVector() const { return m_order; }
    const CSignedItemVector& GetPool() const { return m_pool; }

private:
    class CPool : public CSignedItemVector {
    public:
        CPool() { SetSize(4, 0, nDefaultBlockSize, TRUE); }
    };

    WORD IndexAt(int t) const { return WORD(m_index.GetAt(t)); }
    WORD OrderAt(int i) const { return WORD(m_order.GetAt(i)); }
    void ScrambleAll(DWORD keyA, DWORD keyB);
    void CheckLoaded() const;
    void SortOrderIfNeeded();
    // FindOrAdd for a word (1 to 255 bytes) known not to be in the store.
    int AddWord(const BYTE* word, int nLength);
    // The token of the word by the hash table, -1 when none; builds the table first.
    int FindByHash(const BYTE* word, int nLength) const;
    // Makes the hash table from every token when there is none.
    void MakeHashIfNone() const;
    void AddToHash(int nToken) const;
    void DropHash() const { m_hash.clear(); }

    CSignedWordVector m_index;  // per token: its entry's position in the pool, in 4-byte units
    CSignedWordVector m_order;  // the tokens sorted by their words
    CPool m_pool;               // entries: length byte, the word, a zero byte, padded to 4 bytes
    // Every text that is packed looks up each of its words: the tokens by the hash of their
    // words (token + 1 in the low 16 bits, the top bits of the word's hash above; 0 free),
    // made on the first lookup, kept up to date as words are added and dropped by every other
    // change. Never stored.
    mutable std::vector<uint32_t> m_hash;
};

// The hash of a word of nLength bytes by which a store's table finds its token (never stored):
// the top 16 bits are kept beside the token, the bottom ones choose the slot.
size_t HashTokenWord(const BYTE* word, int nLength);

// One text value: a header byte (bits 5-7 the form, bits 0-4 the number of words) and its
// data, or the raw text.
class CTokenisedText {
public:
    enum { formRaw = 0xA0 };

    CTokenisedText() = default;
    CTokenisedText(const CTokenisedText& other) { *this = other; }
    CTokenisedText& operator=(const CTokenisedText& other);
    bool operator==(const CTokenisedText& other) const;

    void Empty();
    BYTE GetHeader() const { return m_header; }
    int GetForm() const { return m_header & 0xE0; }
    int GetWordCount() const { return m_header & 0x1F; }
    bool IsRaw() const { return GetForm() == formRaw; }
    // The data bytes after the header (for the raw form, the text without terminator).
    const BYTE* GetData() const { return m_pHeap ? m_pHeap.get() : m_inline; }
    int GetDataLength() const { return m_nLength; }

    // The stored form: the header and the data, or 0xA0, a 16-bit length and the text.
    int GetStoredLength() const { return IsRaw() ? 3 + m_nLength : 1 + m_nLength; }
    void WriteStored(BYTE* pOut) const;

    void SetData(BYTE header, const BYTE* pData, int nLength);

private:
    BYTE m_header = 0;
    int m_nLength = 0;
    BYTE m_inline[7] = {};
    std::unique_ptr<BYTE[]> m_pHeap;  // data of 8 bytes or more, and raw texts
};

// Fills the value from the text (trimmed), adding new words to the store. Returns false and
// leaves the value unchanged when the text is longer than the raw form holds: such a text
// must be refused where it is entered rather than cut.
bool Tokenise(CTokenisedText& value, LPCTSTR pszText, CTokenStore& store);
// False, with an empty text, when a token is beyond the store's count.
bool Detokenise(const CTokenisedText& value, CString& text, const CTokenStore& store);
// The byte length of a stored value of a coded form (not raw) at p, of which nAvailable > 0
// bytes are there; 0 when it is cut short.
int MeasureStoredCodedText(const BYTE* p, int nAvailable);
// The byte length of the stored value at the position, or 0 when it is cut short or invalid.
// Inline: a scan passes over every text before the field it reads, most of them raw.
inline int MeasureStoredTokenisedText(const BYTE* pBuffer, int nPosition, int nAvailable)
{
    if (pBuffer == nullptr || nAvailable <= 0)
        return 0;
    const BYTE* p = pBuffer + nPosition;
    if ((p[0] & 0xE0) != CTokenisedText::formRaw)
        return MeasureStoredCodedText(p, nAvailable);
    if (nAvailable < 3)
        return 0;
    const int len = p[1] | (p[2] << 8);
    return len > TOKENISED_TEXT_MAX_LENGTH || 3 + len > nAvailable ? 0 : 3 + len;
}
// Fills the value from its stored form; the bytes used, or 0 (value emptied) when invalid.
int ReadStoredTokenisedText(CTokenisedText& value, const BYTE* pBuffer, int nPosition, int nAvailable);
// Tokenise and CTokenisedText::WriteStored in one step, without a value between them: the
// stored form appended to out; false (nothing appended) as Tokenise.
bool TokeniseStored(LPCTSTR pszText, CTokenStore& store, CByteBuffer& out);
// ReadStoredTokenisedText and Detokenise in one step: the bytes used, or 0 when the stored
// value is invalid (text untouched when cut short; empty for a token beyond the count).
int DetokeniseStored(const BYTE* pBuffer, int nPosition, int nAvailable, CString& text, const CTokenStore& store);

// The message for a text that is too long to be stored.
CString GetTextTooLongMessage();
