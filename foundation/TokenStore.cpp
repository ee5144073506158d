#include "foundation/TokenStore.h"

#include "platform/base/Archive.h"

#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/ByteBuffer.h"
#include "foundation/PromptException.h"
#include "foundation/XorScramble.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kMagic = 0xFD02;
constexpr WORD kVersion = 1;

// Whether a word of this many bytes can be held: 1 to 255 (its length is a byte).
bool IsWordLengthHeld(int nLength)
{
    return nLength > 0 && nLength <= TOKEN_MAX_WORD_LENGTH;
}

// Compares two words byte by byte over the shorter length; the shorter sorts first.
int CompareWords(const BYTE* a, int na, const BYTE* b, int nb)
{
    // Word lengths are 1 to 255 (a length byte); a negative one compares nothing.
    const int n = std::min(na, nb);
    int r = n > 0 ? std::memcmp(a, b, size_t(n)) : 0;
    if (r != 0)
        return r;
    return na - nb;
}

struct FormInfo {
    int width;  // bits per token
    bool gaps;  // a gap byte after every word but the last
};

FormInfo InfoOfForm(int form)
{
    switch (form) {
    case 0x00:
        return {8, false};
    case 0x20:
        return {8, true};
    case 0x40:
        return {16, false};
    case 0x60:
        return {16, true};
    case 0x80:
        return {12, false};
    default:
        return {8, true};  // 0xC0 and 0xE0 read as 8-bit tokens with gaps
    }
}

int DataSizeOf(int form, int nWords)
{
    FormInfo info = InfoOfForm(form);
    int size = (nWords * info.width + 7) / 8;
    if (info.gaps && nWords > 0)
        size += nWords - 1;
    return size;
}

bool IsPrintableByte(BYTE b)
{
    // Bytes of multi-byte characters count as printable; control characters do not.
    return b >= 0x20 && b != 0x7F;
}

// Whether every one of the n bytes is printable (IsPrintableByte), eight at a time: a byte below
// 0x20 borrows when 0x20 is taken from it, a DEL is a zero byte once 0x7F is taken out.
bool AllPrintable(const char* p, int n)
{
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto anyUnprintable = [](uint64_t w) {
        const uint64_t del = w ^ (0x7F * ones);
        return (((w - 0x20 * ones) & ~w) | ((del - ones) & ~del)) & highs;
    };
    int i = 0;
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, sizeof w);
        if (anyUnprintable(w))
            return false;
    }
    if (i < n && n >= 8) {
        uint64_t w;
        std::memcpy(&w, p + n - 8, sizeof w);
        return !anyUnprintable(w);
    }
    for (; i < n; ++i)
        if (!IsPrintableByte(BYTE(p[i])))
            return false;
    return true;
}

// The first space of p at or after i, n when none comes before n: eight bytes at a time, a
// space being a zero byte once 0x20 is taken out of each (the first such byte is the lowest
// flagged, bytes being read little-endian).
int FindSpace(const char* p, int i, int n)
{
    static_assert(std::endian::native == std::endian::little, "the first byte read is the lowest");
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        const uint64_t x = w ^ (0x20 * ones);
        if (const uint64_t z = (x - ones) & ~x & highs)
            return i + __builtin_ctzll(z) / 8;
    }
    while (i < n && p[i] != ' ')
        ++i;
    return i;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

uint64_t Load64(const BYTE* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint64_t Load32(const BYTE* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The two halves of the 128-bit product folded into one: every bit of both factors reaches
// the top and the bottom bits, which the table uses.
uint64_t MixWords(uint64_t a, uint64_t b)
{
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

}  // namespace

// A word of nLength (0 to 255) bytes read eight at a time, a short one in one or two loads
// that together take each of its bytes; the length goes in as well.
size_t HashTokenWord(const BYTE* word, int nLength)
{
    constexpr uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull, k2 = 0x8ebc6af09c88c6e3ull;
    uint64_t a = 0, b = 0, h = k2 ^ uint64_t(nLength);
    if (nLength > 8) {
        int i = 0;
        for (; i + 8 < nLength; i += 8)
            h = MixWords(Load64(word + i) ^ k0, h ^ k1);
        a = Load64(word + nLength - 8);
    } else if (nLength >= 4) {
        a = Load32(word) | (Load32(word + nLength - 4) << 32);
    } else if (nLength > 0) {
        a = uint64_t(word[0]) | (uint64_t(word[nLength / 2]) << 8) | (uint64_t(word[nLength - 1]) << 16);
    }
    b = h;
    return MixWords(a ^ k0, b ^ k1);
}

namespace {
size_t HashWord(const BYTE* word, int nLength)
{
    return HashTokenWord(word, nLength);
}

// The top 16 bits of a word's hash, kept beside its token in the hash table (in the bits
// above the token, which fits 16 bits) so that a probe seldom reads a word that differs.
uint32_t HashTag(size_t h)
{
    static_assert(TOKEN_STORE_MAX_TOKENS < 0xFFFF, "a token + 1 fits the low 16 bits of a hash slot");
    return uint32_t(h >> 48) << 16;
}

}  // namespace

// ---- the store ----

CTokenStore::CTokenStore()
{
    RemoveAll();
}

void CTokenStore::RemoveAll()
{
    DropHash();
    m_index.SetSize(2, 0, CItemVector::nDefaultBlockSize, TRUE);
    m_order.SetSize(2, 0, CItemVector::nDefaultBlockSize, TRUE);
    m_pool.SetSize(4, 0, CItemVector::nDefaultBlockSize, TRUE);
}

bool CTokenStore::GetTexts(const int* pTokens, int nTokens, const char** pWords, int* nLengths) const
{
    // First every token's index entry, then the words they point to, each asked for before
    // any is read.
    for (int i = 0; i < nTokens; ++i) {
        if (pTokens[i] < 0 || pTokens[i] >= GetCount())
            return false;
        __builtin_prefetch(m_index.GetItemPtr(pTokens[i]));
    }
    for (int i = 0; i < nTokens; ++i)
        __builtin_prefetch(m_pool.GetItemPtr(IndexAt(pTokens[i])));
    for (int i = 0; i < nTokens; ++i)
        pWords[i] = GetText(pTokens[i], nLengths[i]);
    return true;
}

const char* CTokenStore::GetText(int nToken, int& nLength) const
{
    if (nToken < 0 || nToken >= GetCount()) {
        nLength = 0;
        return nullptr;
    }
    const BYTE* p = m_pool.GetItemPtr(IndexAt(nToken));
    nLength = p[0];
    return reinterpret_cast<const char*>(p + 1);
}

int CTokenStore::FindOrAdd(const char* pWord, int nLength)
{
    if (pWord == nullptr)
        return -1;
    if (nLength < 0)
        nLength = int(std::strlen(pWord));
    if (!IsWordLengthHeld(nLength))
        return -1;
    const BYTE* word = reinterpret_cast<const BYTE*>(pWord);
    if (const int t = FindByHash(word, nLength); t >= 0)
        return t;
    return AddWord(word, nLength);
}

int CTokenStore::AddWord(const BYTE* word, int nLength)
{
    if (GetCount() >= TOKEN_STORE_MAX_TOKENS)
        return -1;
    // A full pool takes no new word: the order is not searched for its place in vain.
    const int nUnits = (nLength + 2 + 3) / 4;
    if (!m_pool.CanAppendContiguous(nUnits))
        return -1;

    // A new word: its place in the order.
    int lo = 0, hi = m_order.GetCount();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int t = OrderAt(mid);
        int len;
        const BYTE* text = reinterpret_cast<const BYTE*>(GetText(t, len));
        int r = CompareWords(text, len, word, nLength);
        if (r == 0)
            return t;
        if (r < 0)
            lo = mid + 1;
        else
            hi = mid;
    }

    int nToken = GetCount();
    if (nToken >= TOKEN_STORE_MAX_TOKENS)
        return -1;
    BYTE* p = m_pool.AppendContiguous(nUnits);
    if (p == nullptr)
        return -1;
    p[0] = BYTE(nLength);
    std::memcpy(p + 1, word, size_t(nLength));
    p[nLength + 1] = 0;  // the rest of the entry is already zero
    m_index.Add(short(WORD(m_pool.GetCount() - nUnits)));
    m_order.InsertValueAt(lo, short(WORD(nToken)));
    AddToHash(nToken);
    return nToken;
}

int CTokenStore::FindOrAddAll(const char* const* pWords, const int* nLengths, int nWords, int* pTokens)
{
    constexpr int kTogether = 32;
    for (int from = 0; from < nWords; from += kTogether) {
        // Words added by the last group may have had the table dropped, to be made larger.
        MakeHashIfNone();
        const int n = std::min(kTogether, nWords - from);
        const char* const* words = pWords + from;
        const int* lengths = nLengths + from;
        int* tokens = pTokens + from;
        // First the hash table's slots of every word, then the index entries of the tokens
        // they point to, then those tokens' words, each step asked for before it is read.
        // A word the store cannot hold (FindOrAdd refuses it) is not looked up ahead.
        size_t hashes[kTogether];
        const size_t mask = m_hash.size() - 1;
        for (int i = 0; i < n; ++i) {
            tokens[i] = -1;
            if (!IsWordLengthHeld(lengths[i]))
                continue;
            hashes[i] = HashWord(reinterpret_cast<const BYTE*>(words[i]), lengths[i]);
            __builtin_prefetch(&m_hash[hashes[i] & mask]);
        }
        // A word's likely token: the first slot whose top hash bits agree (what FindByHash
        // reads first), -1 when the word is not there. A word whose probe met no such slot is
        // not in the store as it was then (absent).
        bool absent[kTogether];
        for (int i = 0; i < n; ++i) {
            absent[i] = false;
            if (!IsWordLengthHeld(lengths[i]))
                continue;
            const uint32_t tag = HashTag(hashes[i]);
            absent[i] = true;
            for (size_t k = hashes[i] & mask; m_hash[k] != 0; k = (k + 1) & mask)
                if ((m_hash[k] & 0xFFFF0000u) == tag) {
                    tokens[i] = int(m_hash[k] & 0xFFFFu) - 1;
                    absent[i] = false;
                    __builtin_prefetch(m_index.GetItemPtr(tokens[i]));
                    break;
                }
        }
        // The likely tokens' entries (length byte, word), kept for the comparison below while
        // no word is added.
        const BYTE* entries[kTogether];
        for (int i = 0; i < n; ++i)
            if (tokens[i] >= 0) {
                entries[i] = m_pool.GetItemPtr(IndexAt(tokens[i]));
                __builtin_prefetch(entries[i]);
            }
        // In turn, as FindOrAdd would: a likely token whose word is this one is it; a word
        // absent from the store, which nothing has been added to since, is added; any other
        // word is looked up (and added) the usual way.
        const int nProbed = GetCount();
        for (int i = 0; i < n; ++i) {
            if (tokens[i] >= 0) {
                int len;
                const char* text;
                if (GetCount() == nProbed) {
                    len = entries[i][0];
                    text = reinterpret_cast<const char*>(entries[i] + 1);
                } else
                    text = GetText(tokens[i], len);
                if (len == lengths[i] && std::memcmp(text, words[i], size_t(len)) == 0)
                    continue;
            }
            if (absent[i] && GetCount() == nProbed)
                tokens[i] = AddWord(reinterpret_cast<const BYTE*>(words[i]), lengths[i]);
            else
                tokens[i] = FindOrAdd(words[i], lengths[i]);
            if (tokens[i] < 0)
                return from + i;
        }
    }
    return nWords;
}

void CTokenStore::MakeHashIfNone() const
{
    if (!m_hash.empty())
        return;
    size_t size = 1024;
    while (size < 2 * size_t(GetCount()) + 2)
        size *= 2;
    m_hash.assign(size, 0);
    for (int t = 0; t < GetCount(); ++t)
        AddToHash(t);
}

int CTokenStore::FindByHash(const BYTE* word, int nLength) const
{
    MakeHashIfNone();
    const size_t mask = m_hash.size() - 1;
    const size_t h = HashWord(word, nLength);
    const uint32_t tag = HashTag(h);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const uint32_t slot = m_hash[i];
        if (slot == 0)
            return -1;
        // Only a word whose hash has the same top bits is read.
        if ((slot & 0xFFFF0000u) != tag)
            continue;
        const int t = int(slot & 0xFFFFu) - 1;
        int len;
        const char* text = GetText(t, len);
        if (len == nLength && std::memcmp(text, word, size_t(nLength)) == 0)
            return t;
    }
}

void CTokenStore::AddToHash(int nToken) const
{
    if (m_hash.empty())
        return;  // made with every token on the next lookup
    if (2 * size_t(GetCount()) + 2 > m_hash.size()) {
        DropHash();
        return;
    }
    int len;
    const BYTE* text = reinterpret_cast<const BYTE*>(GetText(nToken, len));
    const size_t mask = m_hash.size() - 1;
    const size_t h = HashWord(text, len);
    const uint32_t tag = HashTag(h);
    size_t i = h & mask;
    while (m_hash[i] != 0) {
        // A word held twice (a damaged store) keeps its first token, as the first one added.
        if ((m_hash[i] & 0xFFFF0000u) == tag) {
            int other;
            const char* p = GetText(int(m_hash[i] & 0xFFFFu) - 1, other);
            if (other == len && std::memcmp(p, text, size_t(len)) == 0)
                return;
        }
        i = (i + 1) & mask;
    }
    m_hash[i] = tag | uint32_t(nToken + 1);
}

void CTokenStore::ScrambleAll(DWORD keyA, DWORD keyB)
{
    DropHash();
    for (CItemVector* v : {static_cast<CItemVector*>(&m_index), static_cast<CItemVector*>(&m_order),
                           static_cast<CItemVector*>(&m_pool)}) {
        int d = v->GetItemsPerBlock();
        for (int first = 0; first < v->GetCount(); first += d) {
            int nItems = std::min(d, v->GetCount() - first);
            XorScrambleBuffer(v->GetItemPtr(first), nItems * v->GetItemSize(), keyA, keyB);
        }
    }
}

void CTokenStore::CountSerializedBytes(CArchive& ar)
{
    m_index.CountSerializedBytes(ar);
    m_order.CountSerializedBytes(ar);
    m_pool.CountSerializedBytes(ar);
}

// Every index entry must lie whole inside one pool block, and the order must name every
// token once; otherwise a lookup would read outside the pool.
void CTokenStore::CheckLoaded() const
{
    const int nTokens = GetCount();
    const int nUnits = m_pool.GetCount();
    const int d = m_pool.GetItemsPerBlock();
    for (int t = 0; t < nTokens; ++t) {
        int pos = IndexAt(t);
        if (pos >= nUnits)
            ThrowPromptException(IDS_LOADERR_INVALID_TOKEN_STORE, 9);
        const BYTE* p = m_pool.GetItemPtr(pos);
        int len = p[0];
        int units = (len + 2 + 3) / 4;
        if (len == 0 || pos + units > nUnits || pos % d + units > d || p[len + 1] != 0)
            ThrowPromptException(IDS_LOADERR_INVALID_TOKEN_STORE, 9);
    }
    std::vector<bool> seen(size_t(nTokens), false);
    for (int i = 0; i < nTokens; ++i) {
        int t = OrderAt(i);
        if (t >= nTokens || seen[size_t(t)])
            ThrowPromptException(IDS_LOADERR_INVALID_TOKEN_STORE, 10);
        seen[size_t(t)] = true;
    }
}

// Lookups halve the order vector: a store read with its words out of order would not find
// words it holds and would add them again. The words and their numbers are sound (checked
// above), so the order is put right rather than the file refused.
void CTokenStore::SortOrderIfNeeded()
{
    const int nTokens = GetCount();
    auto less = [this](int a, int b) {
        int na = 0, nb = 0;
        const BYTE* pa = reinterpret_cast<const BYTE*>(GetText(a, na));
        const BYTE* pb = reinterpret_cast<const BYTE*>(GetText(b, nb));
        return CompareWords(pa, na, pb, nb) < 0;
    };
    bool sorted = true;
    for (int i = 1; i < nTokens && sorted; ++i)
        sorted = !less(OrderAt(i), OrderAt(i - 1));
    if (sorted)
        return;
    std::vector<int> order(static_cast<size_t>(nTokens));
    for (int i = 0; i < nTokens; ++i)
        order[static_cast<size_t>(i)] = OrderAt(i);
    std::stable_sort(order.begin(), order.end(), less);
    for (int i = 0; i < nTokens; ++i)
        m_order.SetAt(i, short(WORD(order[static_cast<size_t>(i)])));
}

void CTokenStore::Serialize(CArchive& ar, BOOL bScramble, DWORD keyA, DWORD keyB)
{
    DropHash();
    if (ar.IsStoring()) {
        ar << kMagic << kVersion << WORD(GetCount());
        if (bScramble)
            ScrambleAll(keyA, keyB);
        try {
            m_index.Serialize(ar);
            m_order.Serialize(ar);
            m_pool.Serialize(ar);
        } catch (...) {
            if (bScramble)
                ScrambleAll(keyA, keyB);  // never leave the store scrambled in memory
            throw;
        }
        if (bScramble)
            ScrambleAll(keyA, keyB);
        return;
    }

    try {
        const WORD wVersion =
            ReadStoredWordHead(ar, kMagic, 1, IDS_LOADERR_TOKEN_STORE_EXPECTED, IDS_LOADERR_TOKEN_STORE_FORMAT);
        WORD wCount = 0;
        if (wVersion == 0 && bScramble)
            ThrowPromptException(IDS_LOADERR_TOKEN_STORE_FORMAT, 8);
        ar >> wCount;
        if (wCount > TOKEN_STORE_MAX_TOKENS)
            ThrowPromptException(IDS_LOADERR_TOKEN_STORE_SIZE, 3);
        m_index.Serialize(ar);
        m_order.Serialize(ar);
        m_pool.Serialize(ar);
        if (wVersion == 1 && bScramble)
            ScrambleAll(keyA, keyB);
        if (m_pool.GetItemSize() != 4)
            ThrowPromptException(IDS_LOADERR_INVALID_TOKEN_STORE, 4);
        if (m_index.GetCount() > TOKEN_STORE_MAX_TOKENS)
            ThrowPromptException(IDS_LOADERR_INVALID_TOKEN_STORE, 5);
        if (m_index.GetCount() != m_order.GetCount())
            ThrowPromptException(IDS_LOADERR_INVALID_TOKEN_STORE, 6);
        CheckLoaded();
        SortOrderIfNeeded();
    } catch (...) {
        RemoveAll();
        throw;
    }
}

// ---- tokenised texts ----

CTokenisedText& CTokenisedText::operator=(const CTokenisedText& other)
{
    if (this != &other)
        SetData(other.m_header, other.GetData(), other.m_nLength);
    return *this;
}

bool CTokenisedText::operator==(const CTokenisedText& other) const
{
    return m_header == other.m_header && m_nLength == other.m_nLength &&
           std::memcmp(GetData(), other.GetData(), size_t(m_nLength)) == 0;
}

void CTokenisedText::Empty()
{
    m_pHeap.reset();
    m_header = 0;
    m_nLength = 0;
}

void CTokenisedText::SetData(BYTE header, const BYTE* pData, int nLength)
{
    std::unique_ptr<BYTE[]> heap;
    bool raw = (header & 0xE0) == formRaw;
    if (raw || nLength > int(sizeof m_inline)) {
        heap = std::make_unique<BYTE[]>(size_t(nLength) + 1);  // a raw text keeps a terminator
        if (nLength > 0)
            std::memcpy(heap.get(), pData, size_t(nLength));
        heap[size_t(nLength)] = 0;
    } else if (nLength > 0) {
        std::memmove(m_inline, pData, size_t(nLength));
    }
    m_pHeap = std::move(heap);
    m_header = header;
    m_nLength = nLength;
}

namespace {
// A text's stored form before it is written: the header and the data, which for the raw form
// is the text itself (not copied) and otherwise lies in buf.
struct CCodedText {
    BYTE header = 0;
    const BYTE* pData = nullptr;
    int nLength = 0;
    BYTE buf[32 * 3];

    void Set(BYTE h, const BYTE* p, int n)
    {
        header = h;
        pData = p;
        nLength = n;
    }
    int GetStoredLength() const { return (header & 0xE0) == CTokenisedText::formRaw ? 3 + nLength : 1 + nLength; }
};

void WriteStoredForm(BYTE* pOut, BYTE header, const BYTE* pData, int nLength)
{
    pOut[0] = header;
    int at = 1;
    if ((header & 0xE0) == CTokenisedText::formRaw) {
        pOut[1] = BYTE(nLength);
        pOut[2] = BYTE(nLength >> 8);
        at = 3;
    }
    if (nLength > 0)
        std::memcpy(pOut + at, pData, size_t(nLength));
}

bool Code(CCodedText& out, LPCTSTR pszText, CTokenStore& store)
{
    const char* text = pszText ? pszText : "";
    size_t begin = 0, end = std::strlen(text);
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    const int nText = int(end - begin);
    const char* p = text + begin;
    if (end - begin > size_t(TOKENISED_TEXT_MAX_LENGTH))
        return false;

    auto storeRaw = [&] {
        out.Set(CTokenisedText::formRaw, reinterpret_cast<const BYTE*>(p), nText);
        return true;
    };
    if (nText == 0) {
        out.Set(0x00, nullptr, 0);
        return true;
    }
    if (nText > TOKEN_MAX_WORD_LENGTH)
        return storeRaw();
    if (!AllPrintable(p, nText))
        return storeRaw();

    // Split at spaces, remembering the width of every gap. A text of more than 31 words, or
    // with a gap wider than 255 spaces, is kept raw, but its words up to there are looked up
    // (and added) all the same, as they always were.
    // Only the first nWords of each are set and read; the two handed to the store start empty,
    // which the compiler cannot tell from a read of a word never set.
    const char* words[32] = {};
    int lengths[32] = {};
    int tokens[32], gaps[32];
    int nWords = 0;
    bool singleSpaced = true;
    bool bRaw = false;
    for (int i = 0; i < nText;) {
        int start = i;
        i = FindSpace(p, i, nText);
        if (nWords == 31) {
            bRaw = true;
            break;
        }
        words[nWords] = p + start;
        lengths[nWords] = i - start;
        int spaces = 0;
        while (i < nText && p[i] == ' ') {
            ++i;
            ++spaces;
        }
        gaps[nWords++] = spaces;
        if (i < nText) {
            if (spaces > 255) {
                bRaw = true;
                break;
            }
            if (spaces != 1)
                singleSpaced = false;
        }
    }
    // The words are added even when the text is then kept raw, as they always were.
    const int nFound = store.FindOrAddAll(words, lengths, nWords, tokens);
    if (bRaw || nFound < nWords)
        return storeRaw();
    const int maxToken = nWords > 0 ? *std::max_element(tokens, tokens + nWords) : 0;

    int form;
    if (maxToken >= 4096)
        form = singleSpaced ? 0x40 : 0x60;
    else if (maxToken >= 256)
        form = singleSpaced ? 0x80 : 0x60;
    else
        form = singleSpaced ? 0x00 : 0x20;

    BYTE* data = out.buf;
    int n = 0;
    if (form == 0x80) {
        for (int w = 0; w < nWords; w += 2) {
            int t0 = tokens[w], t1 = w + 1 < nWords ? tokens[w + 1] : 0;
            data[n++] = BYTE(((t0 & 15) << 4) | (t1 >> 8));
            data[n++] = BYTE(t0 >> 4);
            if (w + 1 < nWords)
                data[n++] = BYTE(t1 & 255);
        }
    } else {
        bool wide = form == 0x40 || form == 0x60;
        bool withGaps = form == 0x20 || form == 0x60;
        for (int w = 0; w < nWords; ++w) {
            data[n++] = BYTE(tokens[w]);
            if (wide)
                data[n++] = BYTE(tokens[w] >> 8);
            if (withGaps && w + 1 < nWords)
                data[n++] = BYTE(gaps[w]);
        }
    }
    out.Set(BYTE(form | nWords), data, n);
    return true;
}

bool Decode(BYTE header, const BYTE* data, int nLength, CString& text, const CTokenStore& store)
{
    if ((header & 0xE0) == CTokenisedText::formRaw) {
        text.SetString(reinterpret_cast<const char*>(data), nLength);
        return true;
    }
    const int form = header & 0xE0, nWords = header & 0x1F;
    const FormInfo info = InfoOfForm(form);
    // The words and the gaps after them, then their length, so that the text is written once
    // into room made for all of it.
    const char* words[32];
    int tokens[32] = {}, lengths[32], gaps[32];
    int total = 0;
    int at = 0;
    for (int w = 0; w < nWords; ++w) {
        int t;
        if (info.width == 12) {
            const BYTE* pair = data + (w / 2) * 3;
            t = w % 2 == 0 ? (pair[0] >> 4) | (pair[1] << 4) : ((pair[0] & 15) << 8) | pair[2];
        } else if (info.width == 16) {
            t = data[at] | (data[at + 1] << 8);
            at += 2;
        } else {
            t = data[at++];
        }
        gaps[w] = 0;
        if (w + 1 < nWords)
            gaps[w] = info.gaps ? data[at++] : 1;
        tokens[w] = t;
    }
    if (!store.GetTexts(tokens, nWords, words, lengths)) {
        text = CString();
        return false;
    }
    for (int w = 0; w < nWords; ++w)
        total += lengths[w] + gaps[w];
    char* out = text.GetBuffer(total);
    for (int w = 0; w < nWords; ++w) {
        std::memcpy(out, words[w], size_t(lengths[w]));
        out += lengths[w];
        std::memset(out, ' ', size_t(gaps[w]));
        out += gaps[w];
    }
    text.ReleaseBuffer(total);
    return true;
}
}  // namespace

void CTokenisedText::WriteStored(BYTE* pOut) const
{
    WriteStoredForm(pOut, m_header, GetData(), m_nLength);
}

bool Tokenise(CTokenisedText& value, LPCTSTR pszText, CTokenStore& store)
{
    CCodedText coded;
    if (!Code(coded, pszText, store))
        return false;
    value.SetData(coded.header, coded.pData, coded.nLength);
    return true;
}

bool Detokenise(const CTokenisedText& value, CString& text, const CTokenStore& store)
{
    return Decode(value.GetHeader(), value.GetData(), value.GetDataLength(), text, store);
}

bool TokeniseStored(LPCTSTR pszText, CTokenStore& store, CByteBuffer& out)
{
    CCodedText coded;
    if (!Code(coded, pszText, store))
        return false;
    WriteStoredForm(out.Allocate(size_t(coded.GetStoredLength())), coded.header, coded.pData, coded.nLength);
    return true;
}

int MeasureStoredCodedText(const BYTE* p, int nAvailable)
{
    const int total = 1 + DataSizeOf(p[0] & 0xE0, p[0] & 0x1F);
    return total <= nAvailable ? total : 0;
}

int ReadStoredTokenisedText(CTokenisedText& value, const BYTE* pBuffer, int nPosition, int nAvailable)
{
    int total = MeasureStoredTokenisedText(pBuffer, nPosition, nAvailable);
    if (total == 0) {
        value.Empty();
        return 0;
    }
    const BYTE* p = pBuffer + nPosition;
    if ((p[0] & 0xE0) == CTokenisedText::formRaw)
        value.SetData(p[0], p + 3, total - 3);
    else
        value.SetData(p[0], p + 1, total - 1);
    return total;
}

int DetokeniseStored(const BYTE* pBuffer, int nPosition, int nAvailable, CString& text, const CTokenStore& store)
{
    const int total = MeasureStoredTokenisedText(pBuffer, nPosition, nAvailable);
    if (total == 0)
        return 0;
    const BYTE* p = pBuffer + nPosition;
    const int at = (p[0] & 0xE0) == CTokenisedText::formRaw ? 3 : 1;
    return Decode(p[0], p + at, total - at, text, store) ? total : 0;
}

CString GetTextTooLongMessage()
{
    CString text;
    text.Format("This text is too long to be stored. At most %d characters may be entered.", TOKENISED_TEXT_MAX_LENGTH);
    return text;
}
