#include "database/IndexKeyTable.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include "database/Ent.h"
#include "fields/FieldVal.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include <algorithm>
#include <cstring>

namespace {
// What an entry holds in a row.
enum EKeyState : BYTE {
    ks_absent = 0,       // never read, or forgotten: compares as not set
    ks_notset = 1,       // the record's value is missing or not set
    ks_number = 2,       // a number key
    ks_bytes = 3,        // a byte key in the row's arena
    ks_value = 4,        // a copy of the value, compared through CompareValues
    ks_pending = 5,      // a linked key not looked up yet; the number is the linked entry
    ks_linkedunset = 6,  // a link whose linked record has no value set: after every linked
                         // key, before the records with no link, in either direction
};

// A key that is neither number nor bytes keeps a copy of its value; the order decides.
int CompareValueKeys(const CFieldVal& a, const CFieldVal& b, CReg* pReg, const CFieldCompareData& order, void* pContext)
{
    const int r = a.CompareValues(b, pReg, order, pContext);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The bytes of two keys after their first eight, n of them, as memcmp orders them: -1, 0 or +1,
// eight at a time.
inline int CompareTails(const char* a, const char* b, size_t n)
{
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) {
            x = __builtin_bswap64(x);
            y = __builtin_bswap64(y);
            return x < y ? -1 : 1;
        }
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b)
            return static_cast<BYTE>(*a) < static_cast<BYTE>(*b) ? -1 : 1;
    return 0;
}

// One entry while a table sorts: its first key as a number that orders as the key does (a
// number key, or the first eight bytes of a byte key), the byte key itself, and whether it
// has a key (0), is a link to a record without a value (1) or has none (2).
struct CSortItem {
    uint64_t prefix;
    const char* tail;      // a byte key's bytes after its first eight
    uint32_t length : 24;  // as a byte key's length is kept
    uint32_t cls : 8;
    int entry;
};
// A whole index's records are sorted at once: each byte of an item is a megabyte at a million.
static_assert(sizeof(CSortItem) == 24);

// The eight bytes of a byte key from byte d on (d at least 8) as one number that orders as
// they do (zeros past the end of the key), reversed for a descending order.
inline uint64_t WordAt(const CSortItem& item, uint32_t d, bool bDescending)
{
    uint64_t w = 0;
    if (d + 8 <= item.length) {
        // Eight bytes of the key as one load, most significant first.
        std::memcpy(&w, item.tail + (d - 8), 8);
        w = __builtin_bswap64(w);
    } else {
        for (uint32_t k = 0; k < 8; ++k)
            w = (w << 8) | (d + k < item.length ? static_cast<BYTE>(item.tail[d + k - 8]) : 0u);
    }
    return bDescending ? ~w : w;
}

// Sorts items by their byte keys, all of which agree on their first nDepth bytes and hold
// their next eight bytes in prefix (WordAt): a multikey quicksort eight bytes at a time,
// three ways on the word, the equal part on the next word, so that a start many keys share
// is read once per eight bytes, not once per comparison. Keys equal to the end go by
// restLess, and a run of them that the words have gathered by restSort(first, last).
template <class RestLess, class RestSort>
void SortByWords(CSortItem* a, size_t n, uint32_t nDepth, bool bDescending, const RestLess& restLess,
                 const RestSort& restSort)
{
    // Within equal words a key that ends there is the start of the others: first, or last
    // in a descending order; keys that end there differ only by their length.
    const auto endedLess = [&](const CSortItem& x, const CSortItem& y) {
        if (x.length != y.length)
            return bDescending ? x.length > y.length : x.length < y.length;
        return restLess(x, y);
    };
    while (n > 16) {
        const uint64_t p0 = a[0].prefix, p1 = a[n / 2].prefix, p2 = a[n - 1].prefix;
        const uint64_t pivot = std::max(std::min(p0, p1), std::min(std::max(p0, p1), p2));
        size_t lt = 0, i = 0, gt = n;
        while (i < gt) {
            const uint64_t w = a[i].prefix;
            if (w < pivot)
                std::swap(a[lt++], a[i++]);
            else if (w > pivot)
                std::swap(a[i], a[--gt]);
            else
                ++i;
        }
        SortByWords(a, lt, nDepth, bDescending, restLess, restSort);
        SortByWords(a + gt, n - gt, nDepth, bDescending, restLess, restSort);
        const uint32_t next = nDepth + 8;
        const auto ends = [next](const CSortItem& item) { return item.length <= next; };
        CSortItem* equal = a + lt;
        CSortItem* const equalEnd = a + gt;
        CSortItem* more;
        CSortItem* moreEnd;
        // The keys that end here, by their lengths; those of one length are equal.
        const auto sortEnded = [&](CSortItem* from, CSortItem* to) {
            std::sort(from, to, [&](const CSortItem& x, const CSortItem& y) {
                return x.length != y.length ? (bDescending ? x.length > y.length : x.length < y.length)
                                            : x.entry < y.entry;
            });
            for (CSortItem* p = from; p != to;) {
                CSortItem* q = p + 1;
                while (q != to && q->length == p->length)
                    ++q;
                restSort(p, q);
                p = q;
            }
        };
        if (!bDescending) {
            CSortItem* split = std::partition(equal, equalEnd, ends);
            sortEnded(equal, split);
            more = split;
            moreEnd = equalEnd;
        } else {
            CSortItem* split = std::partition(equal, equalEnd, [&](const CSortItem& item) { return !ends(item); });
            sortEnded(split, equalEnd);
            more = equal;
            moreEnd = split;
        }
        for (CSortItem* p = more; p != moreEnd; ++p)
            p->prefix = WordAt(*p, next, bDescending);
        a = more;
        n = static_cast<size_t>(moreEnd - more);
        nDepth = next;
    }
    std::sort(a, a + n, [&](const CSortItem& x, const CSortItem& y) {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        const uint32_t from = nDepth + 8;
        const uint32_t m = std::min(x.length, y.length);
        if (m > from)
            if (const int r = std::memcmp(x.tail + (from - 8), y.tail + (from - 8), m - from))
                return bDescending ? r > 0 : r < 0;
        return endedLess(x, y);
    });
}

// Items of number keys in the order of SortFromRow: those with a key first, by their numbers,
// then those of a link to a record without a value, then those without a key, each in entry
// order. Items given in entry order (a batch's moved records are) and not too many are sorted
// by their numbers' digits, eleven bits at a time from the lowest, which keeps the entry order
// of equal numbers; others are sorted by comparison.
void SortNumberItems(std::vector<CSortItem>& items)
{
    const auto less = [](const CSortItem& a, const CSortItem& b) {
        if (a.cls != b.cls)
            return a.cls < b.cls;
        return a.cls == 0 && a.prefix != b.prefix ? a.prefix < b.prefix : a.entry < b.entry;
    };
    // Below this a comparison sort is as quick; above it the second buffer costs memory that a
    // whole index's build would rather not take.
    constexpr size_t nMinDigits = 256, nMaxDigits = size_t(1) << 18;
    const size_t n = items.size();
    if (n < nMinDigits || n > nMaxDigits ||
        !std::is_sorted(items.begin(), items.end(),
                        [](const CSortItem& a, const CSortItem& b) { return a.entry < b.entry; })) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    // The classes apart, in entry order, those with a key first.
    std::vector<CSortItem> other(n);
    size_t counts[3] = {};
    uint64_t lowest = ~uint64_t(0), highest = 0;
    for (const CSortItem& item : items) {
        ++counts[item.cls];
        if (item.cls == 0) {
            lowest = std::min(lowest, item.prefix);
            highest = std::max(highest, item.prefix);
        }
    }
    size_t at[3] = {0, counts[0], counts[0] + counts[1]};
    for (const CSortItem& item : items)
        other[at[item.cls]++] = item;
    // The items stay in their own room (the caller holds on to it).
    std::copy(other.begin(), other.end(), items.begin());
    const size_t nKeyed = counts[0];
    if (nKeyed < 2)
        return;
    // The keyed ones by the bits in which their numbers differ from the lowest.
    const uint64_t span = highest - lowest;
    const int bits = span == 0 ? 0 : 64 - __builtin_clzll(span);
    constexpr int nDigitBits = 11;
    constexpr size_t nBuckets = size_t(1) << nDigitBits;
    std::vector<size_t> starts(nBuckets);
    CSortItem* from = items.data();
    CSortItem* to = other.data();
    for (int shift = 0; shift < bits; shift += nDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (size_t i = 0; i < nKeyed; ++i)
            ++starts[((from[i].prefix - lowest) >> shift) & (nBuckets - 1)];
        size_t sum = 0;
        for (size_t& start : starts) {
            const size_t count = start;
            start = sum;
            sum += count;
        }
        for (size_t i = 0; i < nKeyed; ++i)
            to[starts[((from[i].prefix - lowest) >> shift) & (nBuckets - 1)]++] = from[i];
        std::swap(from, to);
    }
    if (from != items.data())
        std::copy(from, from + nKeyed, items.data());
}

const CFieldVal* ValueIn(CEnt& ent, EField field, int nView)
{
    return ent.HasField(field) ? ent.PeekFieldVal(field, nView) : nullptr;
}
}  // namespace

// One entry's key as a row keeps it: its state, a number key or the first eight bytes of a
// byte key (most byte keys are told apart by them), and where the rest of a longer byte key
// lies in the arena.
struct CKeyCell {
    uint64_t word = 0;  // a number; a byte key's first eight bytes, big-endian, zeros after a
                        // shorter key; a pending link's entry
    uint32_t offset = 0;
    uint32_t length = 0;  // a byte key's, at most 24 bits
    BYTE state = ks_absent;

    BYTE State() const { return state; }
    uint32_t Length() const { return length; }
};

// The bytes of a row's byte keys, appended in chunks that never move: a key is found by its
// chunk (the high bits of its place) and its position there (the low 20 bits). Chunks double
// from 4 KB up to 1 MB, so that a small index takes little and a large one grows without
// copying what it holds; a key longer than a chunk gets one of its own.
class CKeyArena {
public:
    static constexpr uint32_t kPositionBits = 20;
    static constexpr size_t kFirstChunk = 4096;
    static constexpr size_t kLargestChunk = size_t(1) << kPositionBits;

    const char* At(uint32_t place) const
    {
        return m_chunks[place >> kPositionBits].get() + (place & (kLargestChunk - 1));
    }
    uint32_t Append(const char* p, size_t n)
    {
        if (m_chunks.empty() || n > m_nLeft) {
            const size_t size =
                std::max(n, std::min(kFirstChunk << std::min<size_t>(m_chunks.size(), 8), kLargestChunk));
            // Places hold 12 bits of chunk number: 4096 chunks, about 4 GB of keys.
            if (m_chunks.size() >= (size_t(1) << (32 - kPositionBits)))
                AfxThrowMemoryException();
            m_chunks.push_back(std::make_unique<char[]>(size));
            m_nUsed = 0;
            m_nLeft = size;
            m_nCapacity += size;
        }
        const uint32_t place = (static_cast<uint32_t>(m_chunks.size() - 1) << kPositionBits) | m_nUsed;
        if (n > 0)
            std::memcpy(m_chunks.back().get() + m_nUsed, p, n);
        // A key longer than a chunk fills its own chunk.
        m_nUsed = n >= kLargestChunk ? 0 : static_cast<uint32_t>(m_nUsed + n);
        m_nLeft = n >= kLargestChunk ? 0 : m_nLeft - n;
        m_nSize += n;
        return place;
    }
    // The bytes appended, of keys kept and written over.
    size_t Size() const { return m_nSize; }
    size_t Capacity() const { return m_nCapacity; }
    void Clear()
    {
        m_chunks.clear();
        m_nUsed = 0;
        m_nLeft = 0;
        m_nSize = 0;
        m_nCapacity = 0;
    }
    // Empty again, keeping the first chunk for the next keys (a probe's one key at a time).
    void Rewind()
    {
        if (m_chunks.size() > 1)
            m_chunks.resize(1);
        m_nUsed = 0;
        m_nLeft = m_chunks.empty() ? 0 : kFirstChunk;
        m_nSize = 0;
        m_nCapacity = m_chunks.empty() ? 0 : kFirstChunk;
    }
    void Swap(CKeyArena& other) noexcept
    {
        std::swap(m_chunks, other.m_chunks);
        std::swap(m_nUsed, other.m_nUsed);
        std::swap(m_nLeft, other.m_nLeft);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nCapacity, other.m_nCapacity);
    }

private:
    std::vector<std::unique_ptr<char[]>> m_chunks;
    uint32_t m_nUsed = 0;
    size_t m_nLeft = 0;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
};

// Keys by entry number in one of two layouts. A row of number keys (dates, counts, most rows of
// a large register) keeps the words and the states apart, 9 bytes an entry; a row that holds
// byte keys keeps one cell of 16 bytes an entry (the word, where the rest of a longer key lies
// in the arena, its length and its state), so that a search probing a key reads one place,
// and the arena only where the first eight bytes agree. A key written again leaves its old
// bytes behind until the arena is compacted.
struct CKeyStore {
    struct CByteCell {
        uint64_t word = 0;
        uint32_t place = 0;
        uint32_t lengthAndState = 0;  // bits 0-23 the length, bits 24-31 the state
    };
    std::vector<uint64_t> words;  // the number layout
    std::vector<BYTE> states;
    std::vector<CByteCell> cells;  // the byte layout, once a byte key is kept
    CKeyArena arena;
    size_t garbage = 0;
    std::vector<std::unique_ptr<CFieldVal>> val;

    bool HasByteLayout() const { return !cells.empty(); }
    int Size() const { return static_cast<int>(HasByteLayout() ? cells.size() : states.size()); }
    BYTE StateOf(int e) const
    {
        const size_t i = static_cast<size_t>(e);
        return HasByteLayout() ? static_cast<BYTE>(cells[i].lengthAndState >> 24) : states[i];
    }
    uint64_t WordOf(int e) const
    {
        const size_t i = static_cast<size_t>(e);
        return HasByteLayout() ? cells[i].word : words[i];
    }
    long long NumberOf(int e) const { return static_cast<long long>(WordOf(e)); }
    uint32_t LengthOf(int e) const
    {
        return HasByteLayout() ? cells[static_cast<size_t>(e)].lengthAndState & 0xFFFFFFu : 0;
    }
    CKeyCell Cell(int e) const
    {
        CKeyCell cell;
        const size_t i = static_cast<size_t>(e);
        if (HasByteLayout()) {
            const CByteCell& c = cells[i];
            cell.word = c.word;
            cell.offset = c.place;
            cell.length = c.lengthAndState & 0xFFFFFFu;
            cell.state = static_cast<BYTE>(c.lengthAndState >> 24);
        } else {
            cell.word = words[i];
            cell.state = states[i];
        }
        return cell;
    }
    // A byte key's bytes after its first eight (the word holds those), when it has any.
    const char* TailOf(int e) const { return TailOf(Cell(e)); }
    const char* TailOf(const CKeyCell& cell) const { return cell.Length() > 8 ? arena.At(cell.offset) : nullptr; }
    // The first bytes of the byte key of e against n bytes: as memcmp over the shorter length.
    int CompareStart(int e, const char* p, size_t n) const
    {
        const CKeyCell cell = Cell(e);
        const size_t m = std::min<size_t>(cell.Length(), n);
        for (size_t k = 0; k < m && k < 8; ++k) {
            const BYTE b = static_cast<BYTE>(cell.word >> (56 - 8 * k));
            if (b != static_cast<BYTE>(p[k]))
                return b < static_cast<BYTE>(p[k]) ? -1 : 1;
        }
        return m > 8 ? std::memcmp(TailOf(cell), p + 8, m - 8) : 0;
    }
    void Resize(int n)
    {
        if (n <= Size())
            return;
        // The table grows by the share its callers ask for, not by the vectors' doubling; a
        // table asked for one entry more at a time grows by an eighth, so that it is not
        // copied whole for each.
        const size_t count = static_cast<size_t>(n);
        const size_t grown = std::max(count, static_cast<size_t>(Size()) + static_cast<size_t>(Size()) / 8);
        if (HasByteLayout()) {
            if (count > cells.capacity())
                cells.reserve(grown);
            cells.resize(count);
            return;
        }
        if (count > states.capacity()) {
            words.reserve(grown);
            states.reserve(grown);
        }
        words.resize(count);
        states.resize(count, ks_absent);
    }
    // Gives back the room kept for growing.
    void Tighten()
    {
        words.shrink_to_fit();
        states.shrink_to_fit();
        cells.shrink_to_fit();
        val.shrink_to_fit();
    }
    // The row takes the byte layout, its number keys moved into cells.
    void TakeByteLayout()
    {
        std::vector<CByteCell> fresh(states.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            fresh[i].word = words[i];
            fresh[i].lengthAndState = uint32_t(states[i]) << 24;
        }
        cells.swap(fresh);
        std::vector<uint64_t>().swap(words);
        std::vector<BYTE>().swap(states);
    }
    void Set(int e, BYTE s)
    {
        const size_t i = static_cast<size_t>(e);
        if (HasByteLayout()) {
            CByteCell& c = cells[i];
            const BYTE old = static_cast<BYTE>(c.lengthAndState >> 24);
            const uint32_t length = c.lengthAndState & 0xFFFFFFu;
            if (old == ks_bytes && length > 8)
                garbage += length - 8;
            else if (old == ks_value)
                val[i].reset();
            c.word = 0;
            c.place = 0;
            c.lengthAndState = uint32_t(s) << 24;
            return;
        }
        if (states[i] == ks_value)
            val[i].reset();
        states[i] = s;
        words[i] = 0;
    }
    void SetNumber(int e, long long n, BYTE s = ks_number)
    {
        Set(e, s);
        const size_t i = static_cast<size_t>(e);
        if (HasByteLayout())
            cells[i].word = static_cast<uint64_t>(n);
        else
            words[i] = static_cast<uint64_t>(n);
    }
    void SetBytes(int e, const char* p, size_t n)
    {
        if (!HasByteLayout())
            TakeByteLayout();
        Set(e, ks_bytes);
        if (garbage > 65536 && garbage > arena.Size() / 2)
            Compact();
        // Keys are texts of at most some tens of thousands of characters.
        PV_ASSERT(n <= 0xFFFFFF);
        CByteCell& c = cells[static_cast<size_t>(e)];
        // The first eight bytes are the word; only the rest goes to the arena.
        c.place = n > 8 ? arena.Append(p + 8, n - 8) : 0;
        c.lengthAndState |= static_cast<uint32_t>(n);
        uint64_t word = 0;
        for (size_t k = 0; k < 8; ++k)
            word = (word << 8) | (k < n ? static_cast<BYTE>(p[k]) : 0u);
        c.word = word;
    }
    // The byte key of entry s of another store (or this one) as the key of e.
    void SetBytesOf(int e, const CKeyStore& from, int s)
    {
        const CKeyCell source = from.Cell(s);
        const size_t n = source.Length();
        char start[8];
        for (size_t k = 0; k < 8; ++k)
            start[k] = static_cast<char>(source.word >> (56 - 8 * k));
        if (n <= 8) {
            SetBytes(e, start, n);
            return;
        }
        // The tail is copied out first: this store's arena may be compacted meanwhile. The room
        // serves the next key copied.
        thread_local std::string t_bytes;
        t_bytes.assign(start, 8);
        t_bytes.append(from.TailOf(source), n - 8);
        SetBytes(e, t_bytes.data(), n);
    }
    void SetValue(int e, std::unique_ptr<CFieldVal> v)
    {
        Set(e, ks_value);
        if (val.size() < static_cast<size_t>(Size()))
            val.resize(static_cast<size_t>(Size()));
        val[static_cast<size_t>(e)] = std::move(v);
    }
    // The key of entry s of another store becomes the key of entry e; none there is a
    // linked record without a value.
    void CopyFrom(const CKeyStore& from, int s, int e)
    {
        switch (from.StateOf(s)) {
        case ks_number:
            SetNumber(e, from.NumberOf(s));
            break;
        case ks_bytes:
            SetBytesOf(e, from, s);
            break;
        case ks_value:
            SetValue(e, std::unique_ptr<CFieldVal>(from.val[static_cast<size_t>(s)]->Clone()));
            break;
        default:
            Set(e, ks_linkedunset);
            break;
        }
    }
    void Compact()
    {
        CKeyArena fresh;
        for (CByteCell& c : cells) {
            const uint32_t length = c.lengthAndState & 0xFFFFFFu;
            if ((c.lengthAndState >> 24) != ks_bytes || length <= 8)
                continue;
            c.place = fresh.Append(arena.At(c.place), length - 8);
        }
        arena.Swap(fresh);
        garbage = 0;
    }
    // -1, 0, +1 for two entries that both hold a key (ks_number, ks_bytes or ks_value), the
    // value keys through the order; the direction is the caller's except for values.
    int CompareSet(int a, int b, CReg* pReg, const CFieldCompareData& order, void* pContext) const
    {
        const BYTE sa = StateOf(a), sb = StateOf(b);
        if (sa != sb)
            return sa < sb ? -1 : 1;  // a kind that gives keys of several forms: by form
        if (sa == ks_number) {
            const long long na = NumberOf(a), nb = NumberOf(b);
            return na < nb ? -1 : (nb < na ? 1 : 0);
        }
        if (sa == ks_bytes) {
            const CKeyCell x = Cell(a), y = Cell(b);
            if (x.word != y.word)
                return x.word < y.word ? -1 : 1;
            // The first eight bytes agree (or the shorter key ends within them).
            const uint32_t la = x.Length(), lb = y.Length();
            const uint32_t m = std::min(la, lb);
            if (m > 8)
                if (const int r = std::memcmp(TailOf(x), TailOf(y), m - 8))
                    return r < 0 ? -1 : 1;
            return la < lb ? -1 : (lb < la ? 1 : 0);
        }
        return CompareValueKeys(*val[static_cast<size_t>(a)], *val[static_cast<size_t>(b)], pReg, order, pContext);
    }
};

// The keys of linked records by their entry numbers, for a key through a link.
struct CIndexKeyTable::Linked {
    CReg* pTarget = nullptr;
    EField field = FIELD_NONE;
    const CFieldCompareData* pOrder = nullptr;  // the linked field's key
    CKeyStore keys;                             // during a build: looked up once each
};

struct CIndexKeyTable::Row {
    const CFieldCompareData* pKey = nullptr;
    EField field = FIELD_NONE;
    BOOL bDescending = FALSE;
    std::unique_ptr<Linked> pLinked;  // a key through a link
    CKeyStore keys;

    // The order number, byte and value keys of the row are made and compared by.
    const CFieldCompareData& KeyOrder() const { return pLinked ? *pLinked->pOrder : *pKey; }
};

// A key read for a walk, outside the table (complete before the table is made, whose
// members hold a vector of them).
struct CIndexKeyTable::WalkKey {
    BYTE state = ks_absent;
    uint64_t word = 0;  // as a cell's
    std::string bytes;  // a byte key
    std::unique_ptr<CFieldVal> pValue;
};

CIndexKeyTable::CIndexKeyTable(CReg* pReg, const CEntCompareData& order, void* pContext)
    : m_pReg(pReg), m_pContext(pContext)
{
    for (int k = 0; k < order.GetKeyCount(); ++k) {
        const CFieldCompareData& key = order.GetKey(k);
        // A key of no kind of its own has nothing to clone but its field and direction.
        CFieldCompareData* pCopy = key.Clone();
        m_order.AddKey(pCopy ? pCopy : new CFieldCompareData(key.GetField(), key.IsAscending()));
    }
    m_rows.resize(static_cast<size_t>(m_order.GetKeyCount()));
    for (int k = 0; k < m_order.GetKeyCount(); ++k) {
        Row& row = m_rows[static_cast<size_t>(k)];
        row.pKey = &m_order.GetKey(k);
        row.field = row.pKey->GetField();
        row.bDescending = !row.pKey->IsAscending();
        const auto* pRefKey = dynamic_cast<const CRefFieldCompareData*>(row.pKey);
        if (pRefKey && pRefKey->m_pLinked && pReg) {
            row.pLinked = std::make_unique<Linked>();
            // An invalid-argument error when the field leads nowhere: the schema is broken.
            row.pLinked->pTarget = GetRefFieldHost().GetTargetReg(pReg, row.field);
            row.pLinked->field = pRefKey->m_pLinked->GetField();
            row.pLinked->pOrder = pRefKey->m_pLinked;
            // The linked key carries the direction, as the values compare.
            row.bDescending = !pRefKey->m_pLinked->IsAscending();
        }
    }
}

CIndexKeyTable::~CIndexKeyTable() = default;

size_t CIndexKeyTable::GetMemoryBytes() const
{
    size_t n = sizeof(*this);
    for (const Row& row : m_rows) {
        n += row.keys.words.capacity() * sizeof(uint64_t) + row.keys.states.capacity() +
             row.keys.cells.capacity() * sizeof(CKeyStore::CByteCell) + row.keys.arena.Capacity() +
             row.keys.val.capacity() * sizeof(void*);
        for (const auto& v : row.keys.val)
            n += v ? sizeof(CFieldVal) + 32 : 0;
    }
    return n;
}

void CIndexKeyTable::Reserve(int nEntries)
{
    if (nEntries <= m_nEntries)
        return;
    m_nEntries = nEntries;
    for (Row& row : m_rows)
        row.keys.Resize(nEntries);
}

void CIndexKeyTable::Tighten()
{
    for (Row& row : m_rows)
        row.keys.Tighten();
}

void CIndexKeyTable::Put(CKeyStore& keys, int nEntry, const CFieldVal* pValue, const CFieldCompareData& order)
{
    if (!pValue || pValue->IsNull()) {
        keys.Set(nEntry, ks_notset);
        return;
    }
    long long n = 0;
    m_scratch.clear();
    switch (pValue->MakeSortKey(order, n, m_scratch)) {
    case skf_number:
        keys.SetNumber(nEntry, n);
        break;
    case skf_bytes:
        keys.SetBytes(nEntry, m_scratch.data(), m_scratch.size());
        break;
    default:
        // A kind without keys of its own, or a link of a linked record: CompareValues decides.
        keys.SetValue(nEntry, std::unique_ptr<CFieldVal>(pValue->Clone()));
        break;
    }
}

void CIndexKeyTable::FillRow(Row& row, CKeyStore& keys, int nSlot, CEnt& ent, int nView, BOOL bDefer)
{
    const CFieldVal* pValue = ValueIn(ent, row.field, nView);
    if (!row.pLinked) {
        Put(keys, nSlot, pValue, *row.pKey);
        return;
    }
    long long target = 0;
    m_scratch.clear();
    if (!pValue || pValue->IsNull() || pValue->MakeSortKey(*row.pKey, target, m_scratch) != skf_linked ||
        !IsEntryNo(static_cast<int>(target))) {
        keys.Set(nSlot, ks_notset);
        return;
    }
    const int t = static_cast<int>(target);
    if (bDefer) {
        keys.SetNumber(nSlot, t, ks_pending);
        return;
    }
    // The linked record is read now, in the same view, and its key kept with this record:
    // the record keeps the key it was placed by when the linked record changes.
    const Linked& linked = *row.pLinked;
    CEnt* pTarget = linked.pTarget && linked.pTarget->IsEntAllocated(t) ? linked.pTarget->GetEnt(t) : nullptr;
    Put(keys, nSlot, pTarget ? ValueIn(*pTarget, linked.field, nView) : nullptr, *linked.pOrder);
    if (keys.StateOf(nSlot) == ks_notset)
        keys.Set(nSlot, ks_linkedunset);
}

void CIndexKeyTable::Fill(int nEntry, CEnt& ent, int nView)
{
    PV_ASSERT(IsEntryNo(nEntry));  // keys are kept by entry number
    if (nEntry >= m_nEntries)
        Reserve(std::max(nEntry + 1, m_nEntries + m_nEntries / 2));
    for (Row& row : m_rows)
        FillRow(row, row.keys, nEntry, ent, nView, m_bDeferLinked);
}

BOOL CIndexKeyTable::ProbeHolds(const Row& row, int nEntry, CEnt& ent, int nView)
{
    if (!m_pProbe)
        m_pProbe = std::make_unique<CKeyStore>();
    CKeyStore& probe = *m_pProbe;
    probe.Resize(1);
    probe.Set(0, ks_absent);
    probe.arena.Rewind();
    probe.garbage = 0;
    FillRow(const_cast<Row&>(row), probe, 0, ent, nView, FALSE);
    const CKeyCell now = probe.Cell(0);
    const CKeyCell kept = row.keys.Cell(nEntry);
    if (now.state != kept.state || now.length != kept.length || now.word != kept.word)
        return FALSE;
    const BYTE state = now.State();
    // The words agree: the rest of the bytes decide.
    if (state == ks_bytes && now.Length() > 8 &&
        std::memcmp(probe.TailOf(0), row.keys.TailOf(nEntry), now.Length() - 8) != 0)
        return FALSE;
    if (state == ks_value && CompareValueKeys(*probe.val[0], *row.keys.val[static_cast<size_t>(nEntry)], m_pReg,
                                              row.KeyOrder(), m_pContext) != 0)
        return FALSE;
    return TRUE;
}

BOOL CIndexKeyTable::HoldsKeysOf(int nEntry, CEnt& ent, int nView)
{
    if (!Has(nEntry))
        return FALSE;
    for (const Row& row : m_rows)
        if (!ProbeHolds(row, nEntry, ent, nView))
            return FALSE;
    return TRUE;
}

BOOL CIndexKeyTable::Refill(int nEntry, CEnt& ent, int nView)
{
    if (!Has(nEntry)) {
        Fill(nEntry, ent, nView);
        return FALSE;
    }
    for (size_t k = 0; k < m_rows.size(); ++k) {
        Row& row = m_rows[k];
        if (ProbeHolds(row, nEntry, ent, nView))
            continue;
        // The key just read is kept; the rows after it are filled as Fill fills them.
        TakeProbe(row, nEntry, ent, nView);
        for (size_t j = k + 1; j < m_rows.size(); ++j)
            FillRow(m_rows[j], m_rows[j].keys, nEntry, ent, nView, m_bDeferLinked);
        return FALSE;
    }
    return TRUE;
}

namespace {
// The form of the key of a missing or unset value, beside the kinds' own forms.
constexpr int kNoKey = -1;

// Whether the kept key of the entry is the one just made: none (kNoKey), a number or bytes.
bool KeptKeyIs(const CKeyStore& keys, int nEntry, int form, long long n, const std::string& bytes)
{
    const CKeyCell kept = keys.Cell(nEntry);
    if (form == skf_number)
        return kept.state == ks_number && kept.word == static_cast<uint64_t>(n);
    if (form != skf_bytes)
        return kept.state == ks_notset;
    if (kept.state != ks_bytes || kept.Length() != bytes.size())
        return false;
    uint64_t word = 0;
    for (size_t k = 0; k < 8; ++k)
        word = (word << 8) | (k < bytes.size() ? static_cast<BYTE>(bytes[k]) : 0u);
    return word == kept.word &&
           (bytes.size() <= 8 || std::memcmp(keys.TailOf(kept), bytes.data() + 8, bytes.size() - 8) == 0);
}
}  // namespace

int CIndexKeyTable::GetRowCount() const
{
    return static_cast<int>(m_rows.size());
}

BOOL CIndexKeyTable::MakesSameKeys(int nRow, const CIndexKeyTable& other, int nOtherRow) const
{
    const Row& a = m_rows[static_cast<size_t>(nRow)];
    const Row& b = other.m_rows[static_cast<size_t>(nOtherRow)];
    if (m_pReg != other.m_pReg || a.field != b.field || a.bDescending != b.bDescending || !a.pKey->IsEqual(*b.pKey) ||
        !a.pLinked != !b.pLinked)
        return FALSE;
    return !a.pLinked || (a.pLinked->pTarget == b.pLinked->pTarget && a.pLinked->field == b.pLinked->field &&
                          a.pLinked->pOrder->IsEqual(*b.pLinked->pOrder));
}

void CIndexKeyTable::TakeProbe(Row& row, int nEntry, CEnt& ent, int nView)
{
    // A linked key is read again, as Fill reads it.
    CKeyStore& probe = *m_pProbe;
    const CKeyCell now = probe.Cell(0);
    if (row.pLinked)
        FillRow(row, row.keys, nEntry, ent, nView, m_bDeferLinked);
    else if (now.State() == ks_number)
        row.keys.SetNumber(nEntry, probe.NumberOf(0));
    else if (now.State() == ks_bytes)
        row.keys.SetBytesOf(nEntry, probe, 0);
    else if (now.State() == ks_value)
        row.keys.SetValue(nEntry, std::move(probe.val[0]));
    else
        row.keys.Set(nEntry, now.State());
}

BOOL CIndexKeyTable::RefillFrom(int nEntry, CEnt& ent, int nView, const std::vector<CRowSource>& sources)
{
    PV_ASSERT(IsEntryNo(nEntry));
    if (nEntry >= m_nEntries)
        Reserve(std::max(nEntry + 1, m_nEntries + m_nEntries / 2));
    BOOL bHeld = Has(nEntry);
    for (size_t k = 0; k < m_rows.size(); ++k) {
        Row& row = m_rows[k];
        const CRowSource source = k < sources.size() ? sources[k] : CRowSource();
        if (!source.pTable && !row.pLinked) {
            // A key of the record's own value: made once, compared with the kept one where it
            // is made, and kept from there when it differs.
            const CFieldVal* pValue = ValueIn(ent, row.field, nView);
            long long n = 0;
            m_scratch.clear();
            const int form = !pValue || pValue->IsNull() ? kNoKey : pValue->MakeSortKey(*row.pKey, n, m_scratch);
            if (form == kNoKey || form == skf_number || form == skf_bytes) {
                if (bHeld && KeptKeyIs(row.keys, nEntry, form, n, m_scratch))
                    continue;
                bHeld = FALSE;
                if (form == skf_number)
                    row.keys.SetNumber(nEntry, n);
                else if (form == skf_bytes)
                    row.keys.SetBytes(nEntry, m_scratch.data(), m_scratch.size());
                else
                    row.keys.Set(nEntry, ks_notset);
                continue;
            }
        }
        if (!source.pTable) {
            if (bHeld && ProbeHolds(row, nEntry, ent, nView))
                continue;
            if (bHeld)
                TakeProbe(row, nEntry, ent, nView);
            else
                FillRow(row, row.keys, nEntry, ent, nView, m_bDeferLinked);
            bHeld = FALSE;
            continue;
        }
        PV_ASSERT(MakesSameKeys(static_cast<int>(k), *source.pTable, source.nRow));
        PV_ASSERT(nEntry < source.pTable->m_nEntries);
        const CKeyStore& from = source.pTable->m_rows[static_cast<size_t>(source.nRow)].keys;
        const CKeyCell now = from.Cell(nEntry);
        if (bHeld) {
            const CKeyCell kept = row.keys.Cell(nEntry);
            // A linked key not looked up yet is never taken for the one kept.
            bool bSame = now.state == kept.state && now.length == kept.length && now.word == kept.word &&
                         now.state != ks_pending;
            if (bSame && now.state == ks_bytes && now.Length() > 8)
                bSame = std::memcmp(from.TailOf(now), row.keys.TailOf(kept), now.Length() - 8) == 0;
            if (bSame && now.state == ks_value)
                bSame =
                    CompareValueKeys(*from.val[static_cast<size_t>(nEntry)], *row.keys.val[static_cast<size_t>(nEntry)],
                                     m_pReg, row.KeyOrder(), m_pContext) == 0;
            if (bSame)
                continue;
            bHeld = FALSE;
        }
        switch (now.State()) {
        case ks_number:
        case ks_pending:
            row.keys.SetNumber(nEntry, static_cast<long long>(now.word), now.State());
            break;
        case ks_bytes:
            row.keys.SetBytesOf(nEntry, from, nEntry);
            break;
        case ks_value:
            row.keys.SetValue(nEntry, std::unique_ptr<CFieldVal>(from.val[static_cast<size_t>(nEntry)]->Clone()));
            break;
        default:
            row.keys.Set(nEntry, now.State());
            break;
        }
    }
    return bHeld;
}

BOOL CIndexKeyTable::HasByteKeys() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.keys.HasByteLayout(); });
}

void CIndexKeyTable::CopyKeysOf(const CIndexKeyTable& other, int nFrom, int nEntry)
{
    PV_ASSERT(other.m_rows.size() == m_rows.size() && nFrom >= 0 && nFrom < other.m_nEntries);
    if (nEntry >= m_nEntries)
        Reserve(std::max(nEntry + 1, m_nEntries + m_nEntries / 2));
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const CKeyStore& from = other.m_rows[k].keys;
        CKeyStore& to = m_rows[k].keys;
        switch (const BYTE state = from.StateOf(nFrom)) {
        case ks_number:
        case ks_pending:
            to.SetNumber(nEntry, from.NumberOf(nFrom), state);
            break;
        case ks_bytes:
            to.SetBytesOf(nEntry, from, nFrom);
            break;
        case ks_value:
            to.SetValue(nEntry, std::unique_ptr<CFieldVal>(from.val[static_cast<size_t>(nFrom)]->Clone()));
            break;
        default:
            to.Set(nEntry, state);
            break;
        }
    }
}

void CIndexKeyTable::Forget(int nEntry)
{
    if (nEntry < 0 || nEntry >= m_nEntries)
        return;
    for (Row& row : m_rows)
        row.keys.Set(nEntry, ks_absent);
}

BOOL CIndexKeyTable::Has(int nEntry) const
{
    if (nEntry < 0 || nEntry >= m_nEntries)
        return FALSE;
    return m_rows.empty() || m_rows.front().keys.StateOf(nEntry) != ks_absent;
}

int CIndexKeyTable::CompareRow(const Row& row, int a, int b) const
{
    const BYTE sa = row.keys.StateOf(a);
    const BYTE sb = row.keys.StateOf(b);
    const bool aUnset = sa <= ks_notset || sa == ks_pending;
    const bool bUnset = sb <= ks_notset || sb == ks_pending;
    if (aUnset || bUnset)
        return aUnset == bUnset ? 0 : (aUnset ? 1 : -1);
    const bool aNoKey = sa == ks_linkedunset;
    const bool bNoKey = sb == ks_linkedunset;
    if (aNoKey || bNoKey)
        return aNoKey == bNoKey ? 0 : (aNoKey ? 1 : -1);
    const int r = row.keys.CompareSet(a, b, m_pReg, row.KeyOrder(), m_pContext);
    // Values compare in their own direction already.
    return row.bDescending && (sa != ks_value || sb != ks_value) ? -r : r;
}

namespace {
// A key as a kept cell or a walk's key holds it, for comparing the two.
struct CKeyView {
    BYTE state;
    uint64_t word;
    uint32_t length;
    const char* tail;  // a byte key's bytes after its first eight
    const CFieldVal* pValue;
};

// As CIndexKeyTable::CompareRow compares two kept keys of a row without links.
int CompareKeyViews(const CKeyView& x, const CKeyView& y, BOOL bDescending, CReg* pReg, const CFieldCompareData& order,
                    void* pContext)
{
    const bool aUnset = x.state <= ks_notset || x.state == ks_pending;
    const bool bUnset = y.state <= ks_notset || y.state == ks_pending;
    if (aUnset || bUnset)
        return aUnset == bUnset ? 0 : (aUnset ? 1 : -1);
    const bool aNoKey = x.state == ks_linkedunset;
    const bool bNoKey = y.state == ks_linkedunset;
    if (aNoKey || bNoKey)
        return aNoKey == bNoKey ? 0 : (aNoKey ? 1 : -1);
    int r;
    if (x.state != y.state) {
        r = x.state < y.state ? -1 : 1;
    } else if (x.state == ks_number) {
        const long long na = static_cast<long long>(x.word), nb = static_cast<long long>(y.word);
        r = na < nb ? -1 : (nb < na ? 1 : 0);
    } else if (x.state == ks_bytes) {
        if (x.word != y.word) {
            r = x.word < y.word ? -1 : 1;
        } else {
            const uint32_t m = std::min(x.length, y.length);
            r = m > 8 ? CompareTails(x.tail, y.tail, m - 8) : 0;
            if (r == 0)
                r = x.length < y.length ? -1 : (y.length < x.length ? 1 : 0);
        }
    } else {
        return CompareValueKeys(*x.pValue, *y.pValue, pReg, order, pContext);
    }
    return bDescending ? -r : r;
}
}  // namespace

void CIndexKeyTable::ReadWalkKeys(CEnt* pEnt, int nView)
{
    m_walk.resize(2 * m_rows.size());
    m_nWalk ^= 1;
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const Row& row = m_rows[k];
        PV_ASSERT(!row.pLinked);
        WalkKey& key = m_walk[2 * k + static_cast<size_t>(m_nWalk)];
        key.pValue.reset();
        key.bytes.clear();
        key.word = 0;
        const CFieldVal* pValue = pEnt ? ValueIn(*pEnt, row.field, nView) : nullptr;
        if (!pEnt) {
            key.state = ks_absent;
            continue;
        }
        if (!pValue || pValue->IsNull()) {
            key.state = ks_notset;
            continue;
        }
        long long n = 0;
        switch (pValue->MakeSortKey(*row.pKey, n, key.bytes)) {
        case skf_number:
            key.state = ks_number;
            key.word = static_cast<uint64_t>(n);
            break;
        case skf_bytes:
            // Keys are texts of at most some tens of thousands of characters, as kept ones.
            PV_ASSERT(key.bytes.size() <= 0xFFFFFF);
            key.state = ks_bytes;
            if (key.bytes.size() >= 8) {
                std::memcpy(&key.word, key.bytes.data(), 8);
                key.word = __builtin_bswap64(key.word);
            } else {
                for (size_t b = 0; b < 8; ++b)
                    key.word = (key.word << 8) | (b < key.bytes.size() ? static_cast<BYTE>(key.bytes[b]) : 0u);
            }
            break;
        default:
            key.state = ks_value;
            key.pValue.reset(pValue->Clone());
            break;
        }
    }
}

namespace {
CKeyView ViewOf(BYTE state, uint64_t word, const std::string& bytes, const CFieldVal* pValue)
{
    return {state, word, static_cast<uint32_t>(bytes.size()), bytes.size() > 8 ? bytes.data() + 8 : nullptr, pValue};
}
}  // namespace

namespace {
// Two byte keys, each whole: as CompareKeyViews orders them (their first eight bytes as a
// big-endian word with zeros after a shorter key, then the rest, then the shorter first), which
// is the order of their bytes compared unsigned, a key that starts another first.
inline int CompareWholeBytes(const std::string& x, const std::string& y)
{
    const size_t m = std::min(x.size(), y.size());
    if (const int r = m ? std::memcmp(x.data(), y.data(), m) : 0)
        return r < 0 ? -1 : 1;
    return x.size() < y.size() ? -1 : (y.size() < x.size() ? 1 : 0);
}
}  // namespace

int CIndexKeyTable::CompareWalkKeys() const
{
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const Row& row = m_rows[k];
        const WalkKey& before = m_walk[2 * k + static_cast<size_t>(m_nWalk ^ 1)];
        const WalkKey& now = m_walk[2 * k + static_cast<size_t>(m_nWalk)];
        if (before.state == ks_bytes && now.state == ks_bytes) {
            // The common case, two texts: their bytes at once.
            if (const int r = CompareWholeBytes(before.bytes, now.bytes))
                return row.bDescending ? -r : r;
            continue;
        }
        if (const int r = CompareKeyViews(ViewOf(before.state, before.word, before.bytes, before.pValue.get()),
                                          ViewOf(now.state, now.word, now.bytes, now.pValue.get()), row.bDescending,
                                          m_pReg, row.KeyOrder(), m_pContext))
            return r;
    }
    return 0;
}

int CIndexKeyTable::CompareWithWalkKeys(int nEntry) const
{
    PV_ASSERT(nEntry >= 0 && nEntry < m_nEntries);
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const Row& row = m_rows[k];
        const CKeyCell cell = row.keys.Cell(nEntry);
        const WalkKey& walked = m_walk[2 * k + static_cast<size_t>(m_nWalk)];
        if (cell.state == ks_bytes && walked.state == ks_bytes) {
            // Two texts: the kept key's first eight bytes by its word, then its bytes after them.
            int r = cell.word == walked.word ? 0 : (cell.word < walked.word ? -1 : 1);
            if (r == 0) {
                const uint32_t m = std::min<uint32_t>(cell.length, static_cast<uint32_t>(walked.bytes.size()));
                if (m > 8)
                    r = CompareTails(row.keys.TailOf(cell), walked.bytes.data() + 8, m - 8);
                if (r == 0)
                    r = cell.length < walked.bytes.size() ? -1 : (walked.bytes.size() < cell.length ? 1 : 0);
            }
            if (r)
                return row.bDescending ? -r : r;
            continue;
        }
        const CKeyView kept{cell.state, cell.word, cell.length,
                            cell.state == ks_bytes ? row.keys.TailOf(cell) : nullptr,
                            cell.state == ks_value ? row.keys.val[static_cast<size_t>(nEntry)].get() : nullptr};
        const WalkKey& now = m_walk[2 * k + static_cast<size_t>(m_nWalk)];
        if (const int r = CompareKeyViews(kept, ViewOf(now.state, now.word, now.bytes, now.pValue.get()),
                                          row.bDescending, m_pReg, row.KeyOrder(), m_pContext))
            return r;
    }
    return 0;
}

int CIndexKeyTable::CompareKeys(int a, int b) const
{
    // Keys are kept by entry number: only entries the table has room for.
    PV_ASSERT(a >= 0 && a < m_nEntries && b >= 0 && b < m_nEntries);
    for (const Row& row : m_rows)
        if (const int r = CompareRow(row, a, b))
            return r;
    return 0;
}

int CIndexKeyTable::Compare(int a, int b) const
{
    if (const int r = CompareKeys(a, b))
        return r;
    return a < b ? -1 : (a > b ? 1 : 0);
}

BOOL CIndexKeyTable::IsInOrder(const std::vector<int>& entries) const
{
    // The entries come in the index's order, their keys from all over the table: the keys of
    // those a few places on are asked for while these are compared, the rest of a byte key's
    // bytes once its cell has had time to arrive.
    constexpr size_t nKeyAhead = 16, nTailAhead = 8;
    const auto prefetch = [&](size_t i) {
        if (i + nKeyAhead < entries.size())
            PrefetchFirstKey(entries[i + nKeyAhead]);
        if (i + nTailAhead < entries.size())
            PrefetchFirstKeyTail(entries[i + nTailAhead]);
    };
    if (m_rows.size() != 1) {
        for (size_t i = 1; i < entries.size(); ++i) {
            prefetch(i);
            if (Compare(entries[i - 1], entries[i]) >= 0)
                return FALSE;
        }
        return TRUE;
    }
    // One row (most orders): two number keys or two byte keys compare here, without the row's
    // general comparison; the other forms through it.
    const Row& row = m_rows.front();
    const CKeyStore& keys = row.keys;
    for (size_t i = 1; i < entries.size(); ++i) {
        prefetch(i);
        const int a = entries[i - 1], b = entries[i];
        PV_ASSERT(a >= 0 && a < m_nEntries && b >= 0 && b < m_nEntries);
        const CKeyCell x = keys.Cell(a), y = keys.Cell(b);
        int r = 0;
        if (x.state == ks_number && y.state == ks_number) {
            const long long na = static_cast<long long>(x.word), nb = static_cast<long long>(y.word);
            r = na < nb ? -1 : (nb < na ? 1 : 0);
        } else if (x.state == ks_bytes && y.state == ks_bytes) {
            if (x.word != y.word)
                r = x.word < y.word ? -1 : 1;
            else {
                const uint32_t m = std::min(x.length, y.length);
                if (m > 8)
                    r = CompareTails(keys.TailOf(x), keys.TailOf(y), m - 8);
                if (r == 0)
                    r = x.length < y.length ? -1 : (y.length < x.length ? 1 : 0);
            }
        } else {
            if (Compare(a, b) >= 0)
                return FALSE;
            continue;
        }
        if (row.bDescending)
            r = -r;
        if (r > 0 || (r == 0 && a >= b))
            return FALSE;
    }
    return TRUE;
}

void CIndexKeyTable::Sort(std::vector<int>& entries) const
{
    SortFromRow(entries, 0);
}

void CIndexKeyTable::SortFromRow(std::vector<int>& entries, size_t nRow) const
{
    if (nRow >= m_rows.size() || entries.size() < 2) {
        std::sort(entries.begin(), entries.end());
        return;
    }
    // The first key in a form that compares without looking anything up: whether there is a
    // key (a key, a linked record without a value, none), then a number that orders as the
    // key does (a number key itself, the first eight bytes of a byte key), so that only keys
    // with equal starts are compared whole; then the other keys and the entry numbers.
    const Row& first = m_rows[nRow];
    const CKeyStore& keys = first.keys;
    const bool bDescending = first.bDescending;
    std::vector<CSortItem> items(entries.size());
    unsigned forms = 0;  // bit per key state met
    for (size_t i = 0; i < entries.size(); ++i) {
        const int e = entries[i];
        const BYTE state = keys.StateOf(e);
        CSortItem& item = items[i];
        item = {0, nullptr, 0, state == ks_linkedunset ? 1u : 2u, e};
        if (state != ks_number && state != ks_bytes && state != ks_value)
            continue;
        item.cls = 0;
        forms |= 1u << state;
        const CKeyCell cell = keys.Cell(e);
        if (state == ks_number) {
            item.prefix = cell.word ^ (uint64_t(1) << 63);
        } else if (state == ks_bytes) {
            item.tail = keys.TailOf(e);
            item.length = cell.Length();
            // Zeros after a short key keep it at or before the longer keys it starts.
            item.prefix = cell.word;
        }
        if (bDescending)
            item.prefix = ~item.prefix;
    }
    // Keys of one form only can be told apart by their starts.
    const bool bOneForm = forms == (1u << ks_number) || forms == (1u << ks_bytes);
    // The keys after the first, then the entry numbers.
    const auto restLess = [&](const CSortItem& a, const CSortItem& b) {
        for (size_t k = nRow + 1; k < m_rows.size(); ++k)
            if (const int r = CompareRow(m_rows[k], a.entry, b.entry))
                return r < 0;
        return a.entry < b.entry;
    };
    // Items equal on this key, sorted on the keys after it (or by entry number).
    std::vector<int> run;
    const auto sortRest = [&](CSortItem* from, CSortItem* to) {
        if (to - from < 2)
            return;
        if (nRow + 1 >= m_rows.size()) {
            std::sort(from, to, [](const CSortItem& a, const CSortItem& b) { return a.entry < b.entry; });
            return;
        }
        run.clear();
        for (const CSortItem* p = from; p != to; ++p)
            run.push_back(p->entry);
        SortFromRow(run, nRow + 1);
        for (CSortItem* p = from; p != to; ++p)
            p->entry = run[static_cast<size_t>(p - from)];
    };
    CSortItem* const begin = items.data();
    if (bOneForm && forms == (1u << ks_bytes)) {
        // Byte keys by a radix quicksort, which looks at each byte of a start that many keys
        // share once, not once per comparison; then the groups without a key.
        auto keyed = std::partition(items.begin(), items.end(), [](const CSortItem& item) { return item.cls == 0; });
        auto linkedUnset = std::partition(keyed, items.end(), [](const CSortItem& item) { return item.cls == 1; });
        SortByWords(begin, static_cast<size_t>(keyed - items.begin()), 0, bDescending, restLess, sortRest);
        sortRest(begin + (keyed - items.begin()), begin + (linkedUnset - items.begin()));
        sortRest(begin + (linkedUnset - items.begin()), begin + items.size());
    } else if (bOneForm) {
        // Number keys by their numbers alone; each run of records equal on them (a date many
        // share: those an import made on one day) then on the keys after, sorted the same way,
        // so that a long run is not sorted by comparing its later keys one pair at a time.
        SortNumberItems(items);
        CSortItem* const end = begin + items.size();
        for (CSortItem* from = begin; from != end;) {
            CSortItem* to = from + 1;
            while (to != end && to->cls == from->cls && (from->cls != 0 || to->prefix == from->prefix))
                ++to;
            sortRest(from, to);
            from = to;
        }
    } else {
        std::sort(items.begin(), items.end(), [&](const CSortItem& a, const CSortItem& b) {
            if (a.cls != b.cls)
                return a.cls < b.cls;
            if (a.cls == 0) {
                if (bOneForm && a.prefix != b.prefix)
                    return a.prefix < b.prefix;
                if (!bOneForm)
                    if (const int r = CompareRow(first, a.entry, b.entry))
                        return r < 0;
            }
            return restLess(a, b);
        });
    }
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = items[i].entry;
}

BOOL CIndexKeyTable::PrepareBound(const CFieldVal& bound, const CFieldCompareData& order)
{
    m_bBoundReady = FALSE;
    if (m_rows.empty() || m_rows.front().pLinked)
        return FALSE;
    const CFieldCompareData& rowOrder = *m_rows.front().pKey;
    // Keys order values as CompareValues orders them under the keys' own order: the bound's
    // order must be that one, except that a text bound may compare only as far as it goes.
    BOOL bPrefix = FALSE;
    if (!order.IsEqual(rowOrder)) {
        const auto* t = dynamic_cast<const CTextFieldCompareData*>(&order);
        const auto* r = dynamic_cast<const CTextFieldCompareData*>(&rowOrder);
        if (!t || !r || t->GetField() != r->GetField() || t->IsAscending() != r->IsAscending() ||
            (t->m_nFlags & ~tcf_prefix) != (r->m_nFlags & ~tcf_prefix))
            return FALSE;
        bPrefix = (t->m_nFlags & tcf_prefix) != 0;
    } else if (const auto* t = dynamic_cast<const CTextFieldCompareData*>(&order))
        bPrefix = (t->m_nFlags & tcf_prefix) != 0;
    if (const auto* t = dynamic_cast<const CTextFieldCompareData*>(&order); t && (t->m_nFlags & ~tcf_suffix) != 0)
        return FALSE;  // flags the keys know nothing of
    m_bBoundPrefix = bPrefix;
    m_bBoundSet = !bound.IsNull();
    m_boundBytes.clear();
    m_nBoundNumber = 0;
    if (m_bBoundSet) {
        switch (bound.MakeSortKey(rowOrder, m_nBoundNumber, m_boundBytes)) {
        case skf_number:
            m_boundState = ks_number;
            break;
        case skf_bytes:
            m_boundState = ks_bytes;
            break;
        default:
            return FALSE;
        }
        if (m_bBoundPrefix && m_boundState != ks_bytes)
            return FALSE;
    }
    m_nBoundWord = 0;
    for (size_t k = 0; k < 8; ++k)
        m_nBoundWord = (m_nBoundWord << 8) | (k < m_boundBytes.size() ? static_cast<BYTE>(m_boundBytes[k]) : 0u);
    m_bBoundReady = TRUE;
    return TRUE;
}

BOOL CIndexKeyTable::CompareWithBound(int nEntry, int& nResult) const
{
    if (!m_bBoundReady || nEntry < 0 || nEntry >= m_nEntries)
        return FALSE;
    const Row& row = m_rows.front();
    const BYTE state = row.keys.StateOf(nEntry);
    if (state == ks_notset) {
        nResult = m_bBoundSet ? 1 : 0;
        return TRUE;
    }
    if (state != ks_number && state != ks_bytes)
        return FALSE;
    if (!m_bBoundSet) {
        nResult = -1;
        return TRUE;
    }
    if (state != m_boundState)
        return FALSE;
    int r = 0;
    const CKeyCell cell = row.keys.Cell(nEntry);
    if (state == ks_number) {
        const long long n = static_cast<long long>(cell.word);
        r = n < m_nBoundNumber ? -1 : (m_nBoundNumber < n ? 1 : 0);
    } else {
        const size_t la = cell.Length(), lb = m_boundBytes.size();
        const size_t m = std::min(la, lb);
        // Both at least eight bytes long, the words order as their first eight bytes do, and
        // only keys that start as the bound does are read on.
        int c = 0;
        if (m >= 8 && cell.word != m_nBoundWord)
            c = cell.word < m_nBoundWord ? -1 : 1;
        else if (m > 8)
            c = std::memcmp(row.keys.TailOf(cell), m_boundBytes.data() + 8, m - 8);
        else if (m > 0)
            c = row.keys.CompareStart(nEntry, m_boundBytes.data(), m);
        if (c != 0)
            r = c < 0 ? -1 : 1;
        else if (la < lb)
            r = -1;
        else
            r = la == lb || m_bBoundPrefix ? 0 : 1;  // a text the bound starts equals it
    }
    nResult = row.bDescending ? -r : r;
    return TRUE;
}

void CIndexKeyTable::PrefetchFirstKey(int nEntry) const
{
    if (m_rows.empty() || nEntry < 0 || nEntry >= m_rows.front().keys.Size())
        return;
    const CKeyStore& keys = m_rows.front().keys;
    if (keys.HasByteLayout())
        __builtin_prefetch(&keys.cells[static_cast<size_t>(nEntry)]);
    else
        __builtin_prefetch(&keys.words[static_cast<size_t>(nEntry)]);
}

void CIndexKeyTable::PrefetchFirstKeyTail(int nEntry) const
{
    if (m_rows.empty() || nEntry < 0 || nEntry >= m_rows.front().keys.Size())
        return;
    const CKeyStore& keys = m_rows.front().keys;
    if (!keys.HasByteLayout())
        return;
    const CKeyStore::CByteCell& c = keys.cells[static_cast<size_t>(nEntry)];
    if ((c.lengthAndState >> 24) == ks_bytes && (c.lengthAndState & 0xFFFFFFu) > 8)
        __builtin_prefetch(keys.arena.At(c.place));
}

void CIndexKeyTable::DeferLinked()
{
    m_bDeferLinked = TRUE;
}

BOOL CIndexKeyTable::LinksInto(const CReg* pReg) const
{
    for (const Row& row : m_rows)
        if (row.pLinked && row.pLinked->pTarget == pReg)
            return TRUE;
    return FALSE;
}

void CIndexKeyTable::AddFieldsRead(const CReg* pReg, std::vector<EField>& fields) const
{
    m_order.AddKeyFields(fields);
    for (const Row& row : m_rows)
        if (row.pLinked && row.pLinked->pTarget == pReg &&
            std::find(fields.begin(), fields.end(), row.pLinked->field) == fields.end())
            fields.push_back(row.pLinked->field);
}

void CIndexKeyTable::NoteLinkTarget(const CReg* pReg, int nEntry, CEnt& ent, int nView)
{
    for (Row& row : m_rows) {
        if (!row.pLinked || row.pLinked->pTarget != pReg)
            continue;
        Linked& linked = *row.pLinked;
        linked.keys.Resize(std::max(nEntry + 1, m_nEntries));
        Put(linked.keys, nEntry, ValueIn(ent, linked.field, nView), *linked.pOrder);
    }
}

void CIndexKeyTable::ResolveLinked(int nView)
{
    m_bDeferLinked = FALSE;
    for (Row& row : m_rows) {
        if (!row.pLinked)
            continue;
        Linked& linked = *row.pLinked;
        std::unique_ptr<CEnt> pScratch;
        for (int e = 0; e < m_nEntries; ++e) {
            if (row.keys.StateOf(e) != ks_pending)
                continue;
            const int t = static_cast<int>(row.keys.NumberOf(e));
            linked.keys.Resize(t + 1);
            if (linked.keys.StateOf(t) == ks_absent) {
                // A record the scan did not pass: read once, without keeping it unpacked.
                CEnt* pEnt = linked.pTarget ? linked.pTarget->PeekEnt(t, pScratch) : nullptr;
                Put(linked.keys, t, pEnt ? ValueIn(*pEnt, linked.field, nView) : nullptr, *linked.pOrder);
            }
            row.keys.CopyFrom(linked.keys, t, e);
        }
        linked.keys = CKeyStore();
    }
}
