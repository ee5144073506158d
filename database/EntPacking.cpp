// The packed record form: a record's values as one compact byte string. A kind code byte, the
// layout version, for newer layouts the integer-encoding byte, then one block per value kind
// (flags, texts, dates, times of day, currency amounts, links, integers): presence bits, then
// the values of the set fields. Records are kept in this form in the clusters of their
// register and in the database file, and are unpacked only when they are used.
#include "platform/base/Assert.h"

#include "foundation/ByteBuffer.h"

#include "database/Ent.h"
#include "database/EntFieldRead.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace {
constexpr int INT_NOT_SET = 1000000000;

// Reads bits most significant first from a byte range; every read checks the range.
class CBitReader {
public:
    CBitReader(const BYTE* p, int nBytes) : m_p(p), m_nBits(static_cast<long long>(nBytes) * 8) {}

    bool Read(int nBits, DWORD& value)
    {
        if (m_nPos + nBits > m_nBits)
            return false;
        // Up to 25 bits with four whole bytes left from the first: one load of the four.
        const long long byte = m_nPos >> 3;
        if (nBits > 0 && nBits <= 25 && byte + 4 <= (m_nBits >> 3)) {
            const BYTE* q = m_p + byte;
            const std::uint32_t word =
                std::uint32_t(q[0]) << 24 | std::uint32_t(q[1]) << 16 | std::uint32_t(q[2]) << 8 | std::uint32_t(q[3]);
            value = (word << (m_nPos & 7)) >> (32 - nBits);
            m_nPos += nBits;
            return true;
        }
        value = 0;
        // A byte's share of the bits at a time.
        while (nBits > 0) {
            const int at = static_cast<int>(m_nPos & 7);
            const int take = nBits < 8 - at ? nBits : 8 - at;
            const DWORD bits = (DWORD(m_p[m_nPos >> 3]) >> (8 - at - take)) & ((1u << take) - 1u);
            value = (value << take) | bits;
            m_nPos += take;
            nBits -= take;
        }
        return true;
    }
    bool Skip(long long nBits)
    {
        if (m_nPos + nBits > m_nBits)
            return false;
        m_nPos += nBits;
        return true;
    }
    // Bytes taken so far, the last one counted whole.
    int BytesUsed() const { return static_cast<int>((m_nPos + 7) / 8); }

private:
    const BYTE* m_p;
    long long m_nBits;
    long long m_nPos = 0;
};

// Writes bits most significant first into room already made for them, a byte whenever eight
// are there; the last byte is filled up with 0 bits by Finish, which returns the end.
class CBitWriter {
public:
    explicit CBitWriter(BYTE* p) : m_p(p) {}
    // The low nBits (1 to 25) bits of value.
    void Put(DWORD value, int nBits)
    {
        m_bits = (m_bits << nBits) | (value & ((1u << nBits) - 1u));
        m_nBits += nBits;
        while (m_nBits >= 8) {
            m_nBits -= 8;
            *m_p++ = BYTE(m_bits >> m_nBits);
        }
    }
    BYTE* Finish()
    {
        if (m_nBits > 0)
            *m_p++ = BYTE(m_bits << (8 - m_nBits));
        m_nBits = 0;
        return m_p;
    }

private:
    BYTE* m_p;
    std::uint64_t m_bits = 0;
    int m_nBits = 0;
};

WORD ReadWord(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD ReadDWord(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

void PutWord(BYTE*& q, WORD w)
{
    q[0] = BYTE(w & 0xFF);
    q[1] = BYTE(w >> 8);
    q += 2;
}

void PutDWord(BYTE*& q, DWORD dw)
{
    q[0] = BYTE(dw & 0xFF);
    q[1] = BYTE((dw >> 8) & 0xFF);
    q[2] = BYTE((dw >> 16) & 0xFF);
    q[3] = BYTE(dw >> 24);
    q += 4;
}

void PutInt(BYTE*& q, int value)
{
    const BYTE sign = value < 0 ? 0x80 : 0;
    const DWORD m = value < 0 ? DWORD(0) - DWORD(value) : DWORD(value);
    if (m < 0x20) {
        *q++ = BYTE(sign | m);
    } else if (m <= 0x1FFF) {
        q[0] = BYTE(sign | 0x40 | (m & 0x1F));
        q[1] = BYTE(m >> 5);
        q += 2;
    } else {
        *q++ = BYTE(sign | 0x60);
        PutDWord(q, m);
    }
}

// A block's presence bits cleared, most often a byte of them.
inline void ZeroBytes(BYTE* p, int n)
{
    if (n == 1)
        *p = 0;
    else
        std::memset(p, 0, static_cast<size_t>(n));
}

// The most bytes one value of a fixed-form kind is written in.
constexpr int kMostValueBytes = 5;

// The bytes one stored value of a fixed-form kind takes at p, of which nAvail are there;
// 0 when it reaches past them.
int StoredValueSize(int kind, const BYTE* p, int nAvail)
{
    if (nAvail < 1)
        return 0;
    int size = 0;
    switch (kind) {
    case pk_currency:
        size = p[0] == 0 ? 1 : 5;
        break;
    case pk_date:
        if (nAvail < 2)
            return 0;
        size = ReadWord(p) == 0 ? 2 : 4;
        break;
    case pk_time:
        size = 2;
        break;
    case pk_int:
        switch ((p[0] >> 5) & 3) {
        case 2:
            size = 2;
            break;
        case 3:
            size = 5;
            break;
        default:
            size = 1;
            break;
        }
        break;
    default:
        return 0;
    }
    return size <= nAvail ? size : 0;
}

CFieldVal* NewValueOfKind(int kind, EField field)
{
    switch (kind) {
    case pk_bool:
        return new CBOOLFieldVal(field);
    case pk_text:
        return new CTextFieldVal(field);
    case pk_date:
        return new CDateFieldVal(field);
    case pk_time:
        return new CTimeOfDayFieldVal(field);
    case pk_currency:
        return new CCurrencyFieldVal(field);
    case pk_ref:
        return new CRefFieldVal(field);
    default:
        return new CIntFieldVal(field);
    }
}

// The value as its kind's class: at once for a value of exactly that class (as records make
// them), else by a cast through the classes.
template <class T> T* AsKind(CFieldVal* p)
{
    if (p != nullptr && &typeid(*p) == &typeid(T))
        return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}

template <class T> const T* AsKind(const CFieldVal* p)
{
    return AsKind<T>(const_cast<CFieldVal*>(p));
}

// Decodes one stored value of a fixed-form kind into a value object of that kind (when one
// is given); returns the bytes used, 0 when malformed.
[[gnu::always_inline]] inline int DecodeValue(int kind, const BYTE* p, int nAvail, CFieldVal* pValue)
{
    const int size = StoredValueSize(kind, p, nAvail);
    if (size == 0)
        return 0;
    switch (kind) {
    case pk_date: {
        const WORD year = ReadWord(p);
        if (auto* v = AsKind<CDateFieldVal>(pValue)) {
            if (year == 0) {
                v->m_bNull = 1;
            } else {
                v->m_nYear = year;
                v->m_nMonth = p[3];
                v->m_nDay = p[2];
                v->m_bNull = 0;
            }
        }
        break;
    }
    case pk_time: {
        const WORD stored = ReadWord(p);
        if (stored > 1440)
            return 0;
        if (auto* v = AsKind<CTimeOfDayFieldVal>(pValue)) {
            v->m_nMinutes = int(stored) - 1;
            v->m_bNull = stored == 0 ? 1 : 0;
        }
        break;
    }
    case pk_currency:
        if (auto* v = AsKind<CCurrencyFieldVal>(pValue)) {
            if (p[0] == 0) {
                v->m_bNull = 1;
            } else {
                v->m_dwAmount = ReadDWord(p + 1);
                v->m_dwPresent = 1;
                v->m_bNull = 0;
            }
        }
        break;
    case pk_int: {
        const int form = (p[0] >> 5) & 3;
        DWORD m = 0;
        if (form == 0)
            m = p[0] & 0x1F;
        else if (form == 2)
            m = (p[0] & 0x1Fu) | (DWORD(p[1]) << 5);
        else if (form == 3)
            m = ReadDWord(p + 1);
        const int value = (p[0] & 0x80) ? static_cast<int>(DWORD(0) - m) : static_cast<int>(m);
        if (auto* v = AsKind<CIntFieldVal>(pValue)) {
            v->m_nValue = form == 1 ? 0 : value;
            v->m_bNull = (form == 1 || value == INT_NOT_SET) ? 1 : 0;
        }
        break;
    }
    default:
        return 0;
    }
    return size;
}

bool IsSet(const CFieldVal* p)
{
    return p != nullptr && !p->IsNull();
}

// A set value of the class the kind's block stores; any other value is written as not set.
bool IsSetOfKind(int kind, const CFieldVal* p)
{
    if (!IsSet(p))
        return false;
    switch (kind) {
    case pk_text:
        return AsKind<CTextFieldVal>(p) != nullptr;
    case pk_date: {
        // A year the 16-bit word cannot hold would read back as another value or as damage.
        const auto* v = AsKind<CDateFieldVal>(p);
        return v != nullptr && v->m_nYear >= 1 && v->m_nYear <= 0xFFFF;
    }
    case pk_time: {
        const auto* v = AsKind<CTimeOfDayFieldVal>(p);
        return v != nullptr && v->m_nMinutes >= 0 && v->m_nMinutes <= 1439;
    }
    case pk_currency:
        return AsKind<CCurrencyFieldVal>(p) != nullptr;
    case pk_int:
        return AsKind<CIntFieldVal>(p) != nullptr;
    default:
        return false;
    }
}

// The field lists of each value kind under one layout version; those of an older version
// are made only for a record of one.
struct CPackLists {
    const CFieldArray* m_lists[pk_count] = {};
    std::unique_ptr<CFieldArray[]> m_older;
};

void CurrentLists(const CEntConfig& config, CPackLists& lists)
{
    lists.m_lists[pk_bool] = &config.m_boolFields;
    lists.m_lists[pk_text] = &config.m_textFields;
    lists.m_lists[pk_date] = &config.m_dateFields;
    lists.m_lists[pk_time] = &config.m_timeFields;
    lists.m_lists[pk_currency] = &config.m_currencyFields;
    lists.m_lists[pk_ref] = &config.m_linkFields;
    lists.m_lists[pk_int] = &config.m_countFields;
}

// The lists of the kind's fields as an older layout version stored them.
void OlderLists(const CEnt& ent, BYTE version, CPackLists& lists)
{
    lists.m_older = std::make_unique<CFieldArray[]>(pk_count);
    for (int kind = 0; kind < pk_count; ++kind) {
        ent.GetOlderLayoutFields(EPackedValueKind(kind), version, lists.m_older[kind]);
        lists.m_lists[kind] = &lists.m_older[kind];
    }
}

// The header of a packed record: where the blocks start, the stored layout version and the
// integer-encoding byte; false for a header that is not one of this kind.
struct CPackHeader {
    int m_nStart = 0;
    BYTE m_version = 0;
    BYTE m_intEncoding = 0;
};

[[gnu::always_inline]] inline bool ReadHeader(const CEntConfig& config, const BYTE* p, int nLength, CPackHeader& header)
{
    const BYTE current = LOBYTE(config.m_wKindAttributes);
    const BYTE intVersion = HIBYTE(config.m_wKindAttributes);
    if (nLength < 1 || !config.IsKindCodeByte(p[0]))
        return false;
    if (nLength < 2)
        return false;
    header.m_version = p[1];
    if (header.m_version > current)
        return false;
    header.m_nStart = 2;
    header.m_intEncoding = 0;
    if (header.m_version > intVersion) {
        if (nLength < 3 || p[2] > 1)
            return false;
        header.m_intEncoding = p[2];
        header.m_nStart = 3;
    }
    return true;
}

// ReadHeader for the record of nLength bytes at pBytes + nOffset, of the kind pConfig (which
// may be missing, as may the bytes: then there is no header).
[[gnu::always_inline]] inline bool ReadHeaderAt(const CEntConfig* pConfig, const BYTE* pBytes, int nOffset, int nLength,
                                                CPackHeader& header)
{
    return pConfig != nullptr && pBytes != nullptr && nOffset >= 0 && nLength > 0 &&
           ReadHeader(*pConfig, pBytes + nOffset, nLength, header);
}

// The whole bytes nBits >= 0 bits take.
constexpr int RoundUpBytes(long long nBits)
{
    return static_cast<int>((nBits + 7) >> 3);
}

// Whether the presence bit of the i-th field (i >= 0) of a block is set: the bits go from the
// most significant of each byte on.
inline bool IsPresenceBitSet(const BYTE* bits, int i)
{
    const unsigned bit = static_cast<unsigned>(i);
    return ((bits[bit >> 3] << (bit & 7)) & 0x80u) != 0;
}

// The bytes a whole block of n fields takes at p; 0 when it reaches past nAvail bytes.
int MeasureBlock(int kind, const CFieldArray& list, CReg* pReg, const BYTE* pBase, int nOffset, int nAvail)
{
    const int n = static_cast<int>(list.GetSize());
    const BYTE* p = pBase + nOffset;
    if (kind == pk_bool) {
        const int size = RoundUpBytes(2LL * n);
        return size <= nAvail ? size : 0;
    }
    if (kind == pk_ref) {
        CBitReader reader(p, nAvail);
        for (int i = 0; i < n; ++i) {
            DWORD present = 0;
            if (!reader.Read(1, present) || (present && !reader.Skip(20)))
                return 0;
        }
        return reader.BytesUsed();
    }
    const int bitBytes = RoundUpBytes(n);
    if (bitBytes > nAvail)
        return 0;
    CBitReader bits(p, bitBytes);
    int used = bitBytes;
    for (int i = 0; i < n; ++i) {
        DWORD present = 0;
        bits.Read(1, present);
        if (!present)
            continue;
        const int size = kind == pk_text ? SkipStoredTextField(pReg, pBase, nOffset + used, nAvail - used, list[i])
                                         : StoredValueSize(kind, p + used, nAvail - used);
        if (size <= 0 || size > nAvail - used)
            return 0;
        used += size;
    }
    return used;
}
}  // namespace

// ---- Writing --------------------------------------------------------------------------------

namespace {
// The block of a kind other than text (the plan's fields of the kind, their values in the
// slots of values), written at q, where room for the most it can take was made; returns its
// end. A kind of no fields writes nothing.
template <int K> BYTE* WriteBlock(const CEntPackPlan& plan, CFieldVal* const* values, INT_PTR nValues, BYTE* q)
{
    const CEntPackPlan::CField* const fields = plan.m_fields[K].data();
    const int n = static_cast<int>(plan.m_fields[K].size());
    auto held = [&](int slot) -> const CFieldVal* { return slot >= 0 && slot < nValues ? values[slot] : nullptr; };
    if constexpr (K == pk_bool || K == pk_ref) {
        CBitWriter bits(q);
        for (int i = 0; i < n; ++i) {
            const CFieldVal* p = held(fields[i].slot);
            if constexpr (K == pk_bool) {
                const auto* v = AsKind<CBOOLFieldVal>(p);
                bits.Put(IsSet(v) ? (v->m_bValue ? 2 : 1) : 0, 2);
            } else {
                // A link that names no record is stored as not set: 20 bits cannot hold it.
                const auto* v = AsKind<CRefFieldVal>(p);
                if (IsSet(v) && IsEntryNo(v->m_nEntryNo))
                    bits.Put(DWORD(1) << ENTRY_BITS | DWORD(v->m_nEntryNo), ENTRY_BITS + 1);
                else
                    bits.Put(0, 1);
            }
        }
        return bits.Finish();
    } else {
        // Presence bits, most significant first, then the set values: the bits are set as each
        // value is written, so that every value is looked at once.
        BYTE* const presence = q;
        const int bitBytes = RoundUpBytes(n);
        ZeroBytes(presence, bitBytes);
        q += bitBytes;
        for (int i = 0; i < n; ++i) {
            const CFieldVal* p = held(fields[i].slot);
            if (!IsSetOfKind(K, p))
                continue;
            presence[i >> 3] |= BYTE(0x80u >> (i & 7));
            if constexpr (K == pk_date) {
                const auto* v = static_cast<const CDateFieldVal*>(p);
                PutWord(q, WORD(v->m_nYear));
                PutWord(q, WORD(((v->m_nMonth & 0xFF) << 8) | (v->m_nDay & 0xFF)));
            } else if constexpr (K == pk_time) {
                PutWord(q, WORD(static_cast<const CTimeOfDayFieldVal*>(p)->m_nMinutes + 1));
            } else if constexpr (K == pk_currency) {
                *q++ = 1;
                PutDWord(q, static_cast<const CCurrencyFieldVal*>(p)->m_dwAmount);
            } else {
                static_assert(K == pk_int);
                PutInt(q, static_cast<const CIntFieldVal*>(p)->m_nValue);
            }
        }
        return q;
    }
}

// The most bytes the block of n fields of a kind other than text takes.
size_t MostBlockBytes(int kind, int n)
{
    switch (kind) {
    case pk_bool:
        return static_cast<size_t>(RoundUpBytes(2LL * n));
    case pk_ref:
        return static_cast<size_t>(RoundUpBytes((ENTRY_BITS + 1LL) * n));
    default:
        return static_cast<size_t>(RoundUpBytes(n)) + static_cast<size_t>(n) * kMostValueBytes;
    }
}
}  // namespace

void CEnt::PackFields(CReg* pReg, CByteBuffer& out) const
{
    if (m_pConfig == nullptr)
        AfxThrowInvalidArgException();
    const CEntConfig& config = *m_pConfig;
    const BYTE version = LOBYTE(config.m_wKindAttributes);
    const bool bIntEncoding = version > HIBYTE(config.m_wKindAttributes);
    BYTE* const head = out.Allocate(bIntEncoding ? 3 : 2);
    head[0] = config.m_kindCodeByte;
    head[1] = version;
    if (bIntEncoding)
        head[2] = 1;

    // The fields of each block with their slots, as the current layout is read back.
    const CEntPackPlan& plan = config.GetPackPlan();
    CFieldVal* const* const values = m_values.GetData();
    const INT_PTR nValues = m_values.GetSize();
    auto count = [&](int kind) { return static_cast<int>(plan.m_fields[kind].size()); };
    // Every block but the texts has a bound on its bytes: room for the most it can take is
    // made, written straight into, and the rest given back; the blocks after the texts share
    // one room.
    if (count(pk_bool) > 0) {
        const size_t start = out.GetSize();
        BYTE* const block = out.Allocate(MostBlockBytes(pk_bool, count(pk_bool)));
        out.SetSize(start + static_cast<size_t>(WriteBlock<pk_bool>(plan, values, nValues, block) - block));
    }
    if (const int n = count(pk_text); n > 0) {
        const CEntPackPlan::CField* const fields = plan.m_fields[pk_text].data();
        const size_t bitsAt = out.GetSize();
        const int bitBytes = RoundUpBytes(n);
        ZeroBytes(out.Allocate(static_cast<size_t>(bitBytes)), bitBytes);
        for (int i = 0; i < n; ++i) {
            const CFieldVal* p = HeldAt(fields[i].slot);
            if (!IsSetOfKind(pk_text, p))
                continue;
            out.GetData()[bitsAt + static_cast<size_t>(i >> 3)] |= BYTE(0x80u >> (i & 7));
            static_cast<const CTextFieldVal*>(p)->WriteToStorage(pReg, out);
        }
    }
    static_assert(pk_bool == 0 && pk_text == 1 && pk_date == 2 && pk_int == pk_count - 1,
                  "the blocks after the texts are the rest");
    size_t most = 0;
    for (int kind = pk_date; kind < pk_count; ++kind)
        most += MostBlockBytes(kind, count(kind));
    if (most > 0) {
        const size_t start = out.GetSize();
        BYTE* const block = out.Allocate(most);
        BYTE* q = WriteBlock<pk_date>(plan, values, nValues, block);
        q = WriteBlock<pk_time>(plan, values, nValues, q);
        q = WriteBlock<pk_currency>(plan, values, nValues, q);
        q = WriteBlock<pk_ref>(plan, values, nValues, q);
        q = WriteBlock<pk_int>(plan, values, nValues, q);
        out.SetSize(start + static_cast<size_t>(q - block));
    }
}

// ---- Reading a whole record -----------------------------------------------------------------

BOOL CEnt::UnpackFields(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength)
{
    return Unpack(pReg, pBytes, nOffset, nLength, false);
}

BOOL CEnt::UnpackFieldsAgain(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength)
{
    if (m_bTrackChanges || m_pConfig == nullptr || m_pConfig->GetFieldCount() > FIELD_ID_COUNT) {
        ResetFieldCache();
        return Unpack(pReg, pBytes, nOffset, nLength, false);
    }
    return Unpack(pReg, pBytes, nOffset, nLength, true);
}

namespace {
// A value of the kind's class for the field, as made afresh: the old value itself when it is
// one already (a text keeps its room, the read fills it again), else a new one.
template <class T> CFieldVal* Renew(CFieldVal* pOld, EField field)
{
    // Classes compared by their type records' addresses, without comparing names: a miss
    // only costs a new value.
    if (pOld == nullptr || pOld->m_field != field || &typeid(*pOld) != &typeid(T))
        return nullptr;
    auto* v = static_cast<T*>(pOld);
    if constexpr (std::is_same_v<T, CTextFieldVal>)
        v->m_bNull = 1;
    else
        *v = T(field);
    return v;
}

CFieldVal* RenewOfKind(int kind, CFieldVal* pOld, EField field)
{
    switch (kind) {
    case pk_bool:
        return Renew<CBOOLFieldVal>(pOld, field);
    case pk_text:
        return Renew<CTextFieldVal>(pOld, field);
    case pk_date:
        return Renew<CDateFieldVal>(pOld, field);
    case pk_time:
        return Renew<CTimeOfDayFieldVal>(pOld, field);
    case pk_currency:
        return Renew<CCurrencyFieldVal>(pOld, field);
    case pk_ref:
        return Renew<CRefFieldVal>(pOld, field);
    default:
        return Renew<CIntFieldVal>(pOld, field);
    }
}

// The value slots of a record filled from its packed bytes. Filling again a record that held
// another record's values, a value left from before counts as not there until the bytes give
// its field a value: it is then renewed, or replaced when of another class (the read drops
// the others at its end).
class CSlotFill {
public:
    CSlotFill(CFieldValArray& values, const CEntConfig& config, bool bAgain, std::uint64_t* filled)
        : m_values(values), m_config(config), m_bAgain(bAgain), m_filled(filled)
    {
        if (m_values.GetSize() < config.GetFieldCount())
            m_values.SetSize(config.GetFieldCount());
    }
    // The slot's value to fill, made when missing.
    CFieldVal* Take(int slot, EField field, int kind)
    {
        CFieldVal*& v = m_values.GetData()[slot];
        if (m_bAgain) {
            std::uint64_t& word = m_filled[slot >> 6];
            const std::uint64_t bit = std::uint64_t(1) << (slot & 63);
            if (!(word & bit)) {
                word |= bit;
                CFieldVal* pRenewed = RenewOfKind(kind, v, field);
                if (pRenewed == nullptr) {
                    delete v;
                    pRenewed = m_config.NewFieldVal(field);
                }
                v = pRenewed;
                return v;
            }
        }
        if (v == nullptr)
            v = m_config.NewFieldVal(field);
        return v;
    }
    // The slot's value when it has one.
    CFieldVal* Held(int slot) const
    {
        if (m_bAgain && !((m_filled[slot >> 6] >> (slot & 63)) & 1u))
            return nullptr;
        return m_values.GetData()[slot];
    }

private:
    CFieldValArray& m_values;
    const CEntConfig& m_config;
    const bool m_bAgain;
    std::uint64_t* const m_filled;
};
}  // namespace

BOOL CEnt::Unpack(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, bool bAgain)
{
    // Filling again: the slots the bytes give a value are marked; the values of the others,
    // left from the record before, go at the end, so that the record ends as one made afresh.
    std::uint64_t filled[(FIELD_ID_COUNT + 63) / 64] = {};
    struct CDropLeftovers {
        CEnt& ent;
        const std::uint64_t* filled;
        bool bAgain;
        ~CDropLeftovers()
        {
            if (!bAgain)
                return;
            for (INT_PTR i = 0; i < ent.m_values.GetSize(); ++i)
                if ((i >= FIELD_ID_COUNT || !((filled[i >> 6] >> (i & 63)) & 1u)) && ent.m_values.GetAt(i) != nullptr) {
                    delete ent.m_values.GetAt(i);
                    ent.m_values.SetAt(i, nullptr);
                }
        }
    } leftovers{*this, filled, bAgain};
    CPackHeader header;
    if (!ReadHeaderAt(m_pConfig, pBytes, nOffset, nLength, header))
        return FALSE;
    const CEntConfig& config = *m_pConfig;
    const BYTE* p = pBytes + nOffset;

    // The record's value object of a field, made when asked for; null for a field the kind
    // keeps no value for. While changes are tracked the setters keep the old values.
    const bool bDirect = !m_bTrackChanges;
    if (bDirect && header.m_version == LOBYTE(config.m_wKindAttributes))
        return UnpackCurrent(pReg, pBytes, nOffset, nLength, header.m_nStart, header.m_intEncoding != 0, bAgain,
                             filled);
    CPackLists lists;
    CurrentLists(config, lists);
    if (header.m_version != LOBYTE(config.m_wKindAttributes))
        OlderLists(*this, header.m_version, lists);
    int kind = 0;
    CSlotFill slots(m_values, config, bAgain, filled);
    auto valueOf = [&](EField field, bool bMake) -> CFieldVal* {
        const int slot = IsFieldIdInRange(field) ? config.GetFieldPos(field) : -1;
        if (slot < 0)
            return nullptr;
        return bMake ? slots.Take(slot, field, kind) : slots.Held(slot);
    };
    // As ClearFieldVal, which has nothing to keep when changes are not tracked.
    auto ClearValue = [&](EField field) {
        if (!bDirect)
            ClearFieldVal(field);
        else if (CFieldVal* v = valueOf(field, false))
            v->SetNull();
    };

    int pos = header.m_nStart;
    for (kind = 0; kind < pk_count; ++kind) {
        const CFieldArray& list = *lists.m_lists[kind];
        const int n = static_cast<int>(list.GetSize());
        if (n == 0)
            continue;
        if (kind == pk_int && header.m_intEncoding == 0)
            return FALSE;
        const int avail = nLength - pos;
        if (kind == pk_bool || kind == pk_ref) {
            CBitReader reader(p + pos, avail);
            for (int i = 0; i < n; ++i) {
                const EField field = list[i];
                const bool known = HasField(field);
                DWORD code = 0;
                if (kind == pk_bool) {
                    if (!reader.Read(2, code))
                        return FALSE;
                    if (!known || code == 3)
                        continue;
                    if (code == 0) {
                        ClearValue(field);
                    } else if (auto* v = bDirect ? AsKind<CBOOLFieldVal>(valueOf(field, true)) : nullptr) {
                        v->m_bValue = code == 2 ? TRUE : FALSE;
                        v->m_bNull = 0;
                    } else {
                        SetBOOLFieldVal(field, code == 2);
                    }
                } else {
                    if (!reader.Read(1, code))
                        return FALSE;
                    DWORD entry = 0;
                    if (code && !reader.Read(20, entry))
                        return FALSE;
                    if (!known)
                        continue;
                    if (code == 0) {
                        ClearValue(field);
                    } else if (auto* v = bDirect ? AsKind<CRefFieldVal>(valueOf(field, true)) : nullptr) {
                        v->m_nEntryNo = static_cast<int>(entry);
                        v->m_bNull = 0;
                    } else {
                        SetRefFieldVal(field, static_cast<int>(entry));
                    }
                }
            }
            pos += reader.BytesUsed();
            continue;
        }

        // Presence bits, one per field, most significant first, then the values of the fields
        // that are there, in the same order.
        const int bitBytes = RoundUpBytes(n);
        if (bitBytes > avail)
            return FALSE;
        const BYTE* bits = p + pos;
        pos += bitBytes;
        for (int i = 0; i < n; ++i) {
            const EField field = list[i];
            const bool present = IsPresenceBitSet(bits, i);
            // A set, empty value that the stored value fills in; a value of a field that is not
            // there is made not set.
            CFieldVal* pValue = valueOf(field, present);
            if (pValue)
                pValue->m_bNull = present ? 0 : 1;
            if (!present)
                continue;
            int used = 0;
            if (kind == pk_text) {
                auto* pText = AsKind<CTextFieldVal>(pValue);
                used = pText ? pText->ReadFromStorage(pReg, pBytes, nOffset + pos, nLength - pos)
                             : SkipStoredTextField(pReg, pBytes, nOffset + pos, nLength - pos, field);
                // A text filled again keeps nothing of the one before when the bytes fail.
                if (bAgain && pText && used <= 0)
                    pText->m_strText.Empty();
            } else {
                used = DecodeValue(kind, p + pos, nLength - pos, pValue);
            }
            if (used <= 0 || used > nLength - pos)
                return FALSE;
            pos += used;
        }
    }
    return pos == nLength;
}

const CEntPackPlan& CEntConfig::MakePackPlan() const
{
    static_assert(CEntPackPlan::nKinds == pk_count, "one list of fields per value kind");
    CPackLists lists;
    CurrentLists(*this, lists);
    CEntPackPlan& plan = m_packPlan;
    plan.m_kindOf.assign(FIELD_ID_COUNT, -1);
    plan.m_placeOf.assign(FIELD_ID_COUNT, -1);
    for (int kind = 0; kind < pk_count; ++kind) {
        const CFieldArray& list = *lists.m_lists[kind];
        std::vector<CEntPackPlan::CField>& fields = plan.m_fields[kind];
        fields.clear();
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            const EField field = list[i];
            fields.push_back({field, IsFieldIdInRange(field) ? GetFieldPos(field) : -1});
            // The field is read in the first block that lists it, where the list finds it.
            if (IsFieldIdInRange(field) && plan.m_kindOf[field] < 0) {
                plan.m_kindOf[field] = static_cast<signed char>(kind);
                plan.m_placeOf[field] = static_cast<short>(list.Find(field));
            }
        }
        plan.m_sizes[kind] = static_cast<int>(list.GetSize());
    }
    plan.m_tokenised.clear();
    for (const CEntPackPlan::CField& f : plan.m_fields[pk_text])
        plan.m_tokenised.push_back(m_tokenStoreFields.Contains(f.field) ? 1 : 0);
    plan.m_sizes[pk_count] = GetFieldCount();
    plan.m_sizes[pk_count + 1] = static_cast<int>(m_tokenStoreFields.GetSize());
    return plan;
}

namespace {
// A block of presence bits, then the values of the fields that are there, read from pos on;
// readValue(field, value, at) reads one value (null: none to fill) and gives the bytes it took
// (0 when malformed).
template <int K, class ReadValue>
bool ReadPresenceBlock(const CEntPackPlan::CField* fields, int n, const BYTE* p, int nLength, int& pos,
                       CSlotFill& slots, ReadValue&& readValue)
{
    const BYTE* const block = p + pos;
    const int bitBytes = RoundUpBytes(n);
    if (bitBytes > nLength - pos)
        return false;
    pos += bitBytes;
    for (int i = 0; i < n; ++i) {
        const int slot = fields[i].slot;
        const bool present = IsPresenceBitSet(block, i);
        CFieldVal* pValue = slot < 0 ? nullptr : present ? slots.Take(slot, fields[i].field, K) : slots.Held(slot);
        if (pValue)
            pValue->m_bNull = present ? 0 : 1;
        if (!present)
            continue;
        const int used = readValue(fields[i].field, pValue, pos);
        if (used <= 0 || used > nLength - pos)
            return false;
        pos += used;
    }
    return true;
}

// The same for a fixed-form kind, its values decoded in place.
template <int K>
bool ReadFixedBlock(const CEntPackPlan::CField* fields, int n, const BYTE* p, int nLength, int& pos, CSlotFill& slots)
{
    return ReadPresenceBlock<K>(fields, n, p, nLength, pos, slots, [&](EField, CFieldVal* pValue, int at) {
        return DecodeValue(K, p + at, nLength - at, pValue);
    });
}
}  // namespace

// The blocks of a record of the current layout read without tracking changes, the slots taken
// from the kind's plan; otherwise as the general reading above (one field's value at a time).
namespace {
// The block of links of a record of the current layout at block (avail bytes there) into its
// slots, pos moved past it; false when malformed. A value of another class is set through the
// record's setter.
bool ReadLinkBlock(CEnt& ent, const CEntPackPlan::CField* fields, int n, const BYTE* block, int avail, CSlotFill& slots,
                   int& pos)
{
    CBitReader reader(block, avail);
    for (int i = 0; i < n; ++i) {
        DWORD code = 0, entry = 0;
        if (!reader.Read(1, code) || (code && !reader.Read(20, entry)))
            return false;
        const int slot = fields[i].slot;
        if (slot < 0)
            continue;
        if (code == 0) {
            if (CFieldVal* v = slots.Held(slot))
                v->SetNull();
        } else if (auto* v = AsKind<CRefFieldVal>(slots.Take(slot, fields[i].field, pk_ref))) {
            v->m_nEntryNo = static_cast<int>(entry);
            v->m_bNull = 0;
        } else {
            ent.SetRefFieldVal(fields[i].field, static_cast<int>(entry));
        }
    }
    pos += reader.BytesUsed();
    return true;
}
}  // namespace

namespace {
// The block of kind K of a record of the current layout read into its slots, from pos on; false
// when malformed. Each kind has its own code, the blocks in their order without a choice of kind
// per block.
template <int K>
[[gnu::always_inline]] inline bool ReadCurrentBlock(CEnt& ent, const CEntPackPlan& plan, CSlotFill& slots, CReg* pReg,
                                                    const BYTE* pBytes, int nOffset, int nLength, bool bIntEncoding,
                                                    bool bAgain, int& pos)
{
    const CEntPackPlan::CField* const fields = plan.m_fields[K].data();
    const int n = static_cast<int>(plan.m_fields[K].size());
    if (n == 0)
        return true;
    // Integers of a record without the integer-encoding byte cannot be read.
    if (K == pk_int && !bIntEncoding)
        return false;
    const BYTE* const p = pBytes + nOffset;
    const int avail = nLength - pos;
    const BYTE* const block = p + pos;
    if constexpr (K == pk_bool) {
        // Two bits a field; the fields before the bytes run out are read.
        const int fits = n < 4LL * avail ? n : 4 * avail;
        for (int i = 0; i < fits; ++i) {
            const int slot = fields[i].slot;
            const DWORD code = (block[i >> 2] >> (6 - 2 * (i & 3))) & 3u;
            if (slot < 0 || code == 3)
                continue;
            if (code == 0) {
                if (CFieldVal* v = slots.Held(slot))
                    v->SetNull();
            } else if (auto* v = AsKind<CBOOLFieldVal>(slots.Take(slot, fields[i].field, K))) {
                v->m_bValue = code == 2 ? TRUE : FALSE;
                v->m_bNull = 0;
            } else {
                ent.SetBOOLFieldVal(fields[i].field, code == 2);
            }
        }
        if (fits < n)
            return false;
        pos += RoundUpBytes(2LL * n);
        return true;
    } else if constexpr (K == pk_ref) {
        return ReadLinkBlock(ent, fields, n, block, avail, slots, pos);
    } else if constexpr (K == pk_text) {
        // Presence bits, then the texts of the fields that are there.
        return ReadPresenceBlock<pk_text>(
            fields, n, p, nLength, pos, slots, [&](EField field, CFieldVal* pValue, int at) {
                auto* pText = AsKind<CTextFieldVal>(pValue);
                const int used = pText ? pText->ReadFromStorage(pReg, pBytes, nOffset + at, nLength - at)
                                       : SkipStoredTextField(pReg, pBytes, nOffset + at, nLength - at, field);
                // A text filled again keeps nothing of the one before when the bytes fail.
                if (bAgain && pText && used <= 0)
                    pText->m_strText.Empty();
                return used;
            });
    } else {
        return ReadFixedBlock<K>(fields, n, p, nLength, pos, slots);
    }
}

// The blocks of the kinds K, in that order; false at the first that is malformed.
template <int... K>
bool ReadCurrentBlocks(std::integer_sequence<int, K...>, CEnt& ent, const CEntPackPlan& plan, CSlotFill& slots,
                       CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, bool bIntEncoding, bool bAgain,
                       int& pos)
{
    return (ReadCurrentBlock<K>(ent, plan, slots, pReg, pBytes, nOffset, nLength, bIntEncoding, bAgain, pos) && ...);
}
}  // namespace

BOOL CEnt::UnpackCurrent(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, int nStart, bool bIntEncoding,
                         bool bAgain, std::uint64_t* filled)
{
    const CEntConfig& config = *m_pConfig;
    const CEntPackPlan& plan = config.GetPackPlan();
    CSlotFill slots(m_values, config, bAgain, filled);
    int pos = nStart;
    return ReadCurrentBlocks(std::make_integer_sequence<int, pk_count>(), *this, plan, slots, pReg, pBytes, nOffset,
                             nLength, bIntEncoding, bAgain, pos) &&
           pos == nLength;
}

// ---- Reading one field ----------------------------------------------------------------------

namespace {
// The helpers that pass over blocks are always inlined: a column scan runs them for every block
// before the field in every record, where a call costs as much as the work it does.

// The set bits of one byte of presence bits, the most significant first, as places from base
// to f (place); false when f gives false.
template <class F> [[gnu::always_inline]] inline bool ForEachSetBit(unsigned bits, int base, F& f)
{
    while (bits != 0) {
        const int bit = __builtin_clz(bits) - 24;
        bits ^= 0x80u >> bit;
        if (!f(base + bit))
            return false;
    }
    return true;
}

// The presence bits of a block of n fields at p: the places of the fields there, in order, to f
// (place); false when f gives false.
template <class F> [[gnu::always_inline]] inline bool ForEachPresent(const BYTE* p, int n, F f)
{
    const int whole = n >> 3;
    for (int byte = 0; byte < whole; ++byte)
        if (!ForEachSetBit(p[byte], byte * 8, f))
            return false;
    // Bits past the last field are not read.
    if ((n & 7) == 0)
        return true;
    return ForEachSetBit(p[whole] & (0xFF00u >> (n & 7)) & 0xFFu, whole * 8, f);
}

// Passes over the values, from `at` on, of the fields of a block of n whose presence bits at p
// are set: sizeOf(place, at, left) gives the stored size of each (0 when malformed); false when
// a size is malformed or runs past nLength.
template <class TSizeOf>
[[gnu::always_inline]] inline bool PassPresentValues(const BYTE* p, int n, int nLength, int& at, TSizeOf sizeOf)
{
    return ForEachPresent(p, n, [&](int i) {
        const int left = nLength - at;
        const int size = sizeOf(i, at, left);
        if (size <= 0 || size > left)
            return false;
        at += size;
        return true;
    });
}

// The stored size of the i-th text of the text block by the plan: a coded text when its field
// keeps a token store, else a plain one; 0 when malformed.
[[gnu::always_inline]] inline int StoredTextSize(const CEntPackPlan& plan, int i, const BYTE* p, int nAvail)
{
    return plan.m_tokenised[static_cast<size_t>(i)] != 0 ? MeasureStoredTokenisedText(p, 0, nAvail)
                                                         : MeasureStoredPlainText(p, nAvail);
}

// The number of bits set in each byte (the build targets processors without a counting
// instruction, where the compiler's count is a call).
struct CBitCounts {
    BYTE count[256];
    constexpr CBitCounts() : count()
    {
        for (int b = 0; b < 256; ++b)
            count[b] = static_cast<BYTE>((b & 1) + ((b >> 1) & 1) + ((b >> 2) & 1) + ((b >> 3) & 1) + ((b >> 4) & 1) +
                                         ((b >> 5) & 1) + ((b >> 6) & 1) + ((b >> 7) & 1));
    }
};
constexpr CBitCounts kBitCounts;

// The number of fields of a block of n whose presence bits at p are set.
int CountPresent(const BYTE* p, int n)
{
    int count = 0;
    for (int byte = 0; byte * 8 < n; ++byte) {
        unsigned bits = p[byte];
        if (n - byte * 8 < 8)
            bits &= 0xFFu << (8 - (n - byte * 8));
        count += kBitCounts.count[bits & 0xFFu];
    }
    return count;
}

// The bytes the link block of n fields at p takes (each field a presence bit, and 20 bits of
// entry number when set); -1 when it reaches past nAvail bytes. A block of up to three links
// (at most 63 bits) is measured in one word when eight bytes are there.
[[gnu::always_inline]] inline int StoredLinkBlockSize(int n, const BYTE* p, int nAvail)
{
    if (n <= 3 && nAvail >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof(word));
        // The bits go from the most significant of the first byte on.
        if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
            word = __builtin_bswap64(word);
        int bits = 0;
        for (int i = 0; i < n; ++i)
            bits += 1 + 20 * static_cast<int>((word << bits) >> 63);
        return RoundUpBytes(bits);
    }
    CBitReader reader(p, nAvail);
    for (int i = 0; i < n; ++i) {
        DWORD present = 0;
        if (!reader.Read(1, present) || (present && !reader.Skip(20)))
            return -1;
    }
    return reader.BytesUsed();
}

// Passes over a block of presence bits and values of kind K at pos by the sizes of its values
// alone; false when malformed.
template <int K>
[[gnu::always_inline]] inline bool SkipPresenceBlock(const CEntPackPlan& plan, const BYTE* p, int nLength, int& pos)
{
    const int n = plan.m_sizes[K];
    if (n >= 1 && n <= 8) {
        // One byte of presence bits, as a kind of a few fields of each value kind has.
        if (pos >= nLength)
            return false;
        unsigned present = p[pos] & (0xFF00u >> n) & 0xFFu;
        int at = pos + 1;
        if constexpr (K == pk_time) {
            // Every time of day takes two bytes.
            at += 2 * kBitCounts.count[present];
            if (at > nLength)
                return false;
        } else {
            while (present != 0) {
                const int bit = __builtin_clz(present) - 24;
                present ^= 0x80u >> bit;
                const int left = nLength - at;
                int size;
                if constexpr (K == pk_text)
                    size = StoredTextSize(plan, bit, p + at, left);
                else
                    size = StoredValueSize(K, p + at, left);
                if (size <= 0 || size > left)
                    return false;
                at += size;
            }
        }
        pos = at;
        return true;
    }
    const int bitBytes = RoundUpBytes(n);
    if (bitBytes > nLength - pos)
        return false;
    const BYTE* bits = p + pos;
    int at = pos + bitBytes;
    if constexpr (K == pk_time) {
        // Every time of day takes two bytes.
        at += 2 * CountPresent(bits, n);
        if (at > nLength)
            return false;
        pos = at;
        return true;
    }
    const bool bRead = PassPresentValues(bits, n, nLength, at, [&](int i, int from, int left) {
        if constexpr (K == pk_text)
            return StoredTextSize(plan, i, p + from, left);
        else
            return StoredValueSize(K, p + from, left);
    });
    if (!bRead)
        return false;
    pos = at;
    return true;
}

// Passes over the blocks of the current layout from kind K on, up to the block before kindOf, by
// the sizes of their values alone: the blocks in their order, without a choice of kind per block.
template <int K> bool SkipBlocksBefore(const CEntPackPlan& plan, int kindOf, const BYTE* p, int nLength, int& pos);

// Passes over a block of the current layout at pos by the sizes of its values alone.
bool SkipCurrentBlock(const CEntPackPlan& plan, int kind, const BYTE* p, int nLength, int& pos)
{
    const int n = plan.m_sizes[kind];
    const int avail = nLength - pos;
    switch (kind) {
    case pk_bool: {
        const int size = RoundUpBytes(2LL * n);
        if (size > avail)
            return false;
        pos += size;
        return true;
    }
    case pk_ref: {
        const int size = StoredLinkBlockSize(n, p + pos, avail);
        if (size < 0)
            return false;
        pos += size;
        return true;
    }
    case pk_text:
        return SkipPresenceBlock<pk_text>(plan, p, nLength, pos);
    case pk_date:
        return SkipPresenceBlock<pk_date>(plan, p, nLength, pos);
    case pk_time:
        return SkipPresenceBlock<pk_time>(plan, p, nLength, pos);
    case pk_currency:
        return SkipPresenceBlock<pk_currency>(plan, p, nLength, pos);
    default:
        return SkipPresenceBlock<pk_int>(plan, p, nLength, pos);
    }
}

template <int K>
[[gnu::always_inline]] inline bool SkipBlocksBefore(const CEntPackPlan& plan, int kindOf, const BYTE* p, int nLength,
                                                    int& pos)
{
    if constexpr (K >= pk_count) {
        return true;
    } else {
        if (K >= kindOf)
            return true;
        if (plan.m_sizes[K] > 0) {
            bool bSkipped = false;
            if constexpr (K == pk_bool || K == pk_ref)
                bSkipped = SkipCurrentBlock(plan, K, p, nLength, pos);
            else
                bSkipped = SkipPresenceBlock<K>(plan, p, nLength, pos);
            if (!bSkipped)
                return false;
        }
        return SkipBlocksBefore<K + 1>(plan, kindOf, p, nLength, pos);
    }
}

// The value of the field at place `at` of its block of n fields at pos, of the kind, read into
// pValue: false when the bytes are malformed. textSize(i, pText, nAvail) gives the stored size of
// the block's i-th text (0 when malformed). A text not there is emptied (a value filled again
// keeps nothing of the one before).
template <class TextSize>
[[gnu::always_inline]] inline bool ReadInItsBlock(int kind, int n, int at, CReg* pReg, const BYTE* pBytes, int nOffset,
                                                  int nLength, int pos, CFieldVal* pValue, TextSize textSize)
{
    const BYTE* p = pBytes + nOffset;
    const int avail = nLength - pos;
    if (kind == pk_bool) {
        if (2LL * at + 2 > 8LL * avail)
            return false;
        const DWORD code = (p[pos + (at >> 2)] >> (6 - 2 * (at & 3))) & 3u;
        if (code == 1 || code == 2) {
            auto* v = static_cast<CBOOLFieldVal*>(pValue);
            v->m_bValue = code == 2;
            v->m_bNull = 0;
        }
        return true;
    }
    if (kind == pk_ref) {
        CBitReader reader(p + pos, avail);
        for (int i = 0; i < at; ++i) {
            DWORD present = 0;
            if (!reader.Read(1, present) || (present && !reader.Skip(20)))
                return false;
        }
        DWORD present = 0, entry = 0;
        if (!reader.Read(1, present) || (present && !reader.Read(20, entry)))
            return false;
        if (present) {
            auto* v = static_cast<CRefFieldVal*>(pValue);
            v->m_nEntryNo = static_cast<int>(entry);
            v->m_bNull = 0;
        }
        return true;
    }
    const int bitBytes = RoundUpBytes(n);
    if (bitBytes > avail)
        return false;
    const BYTE* bits = p + pos;
    // The values of the fields before it that are there are passed over.
    int from = pos + bitBytes;
    const bool bPassed = PassPresentValues(bits, at, nLength, from, [&](int i, int next, int left) {
        return kind == pk_text ? textSize(i, next, left) : StoredValueSize(kind, p + next, left);
    });
    if (!bPassed)
        return false;
    if (!IsPresenceBitSet(bits, at)) {
        if (kind == pk_text)
            static_cast<CTextFieldVal*>(pValue)->m_strText.Empty();
        return true;
    }
    const int size =
        kind == pk_text
            ? static_cast<CTextFieldVal*>(pValue)->ReadFromStorage(pReg, pBytes, nOffset + from, nLength - from)
            : DecodeValue(kind, p + from, nLength - from, pValue);
    return size > 0;
}

// The value class each block holds.
template <int K> struct CKindValue {
    using Type = CIntFieldVal;
};
template <> struct CKindValue<pk_bool> {
    using Type = CBOOLFieldVal;
};
template <> struct CKindValue<pk_text> {
    using Type = CTextFieldVal;
};
template <> struct CKindValue<pk_date> {
    using Type = CDateFieldVal;
};
template <> struct CKindValue<pk_time> {
    using Type = CTimeOfDayFieldVal;
};
template <> struct CKindValue<pk_currency> {
    using Type = CCurrencyFieldVal;
};
template <> struct CKindValue<pk_ref> {
    using Type = CRefFieldVal;
};

// ReadCurrentField for a field of the block K: the blocks before it, the choices by kind and
// the value's class are settled when this is compiled, which a column scan, reading one field
// of every record, runs for each record.
template <int K>
CFieldVal* ReadCurrentFieldOfKind(const CEntPackPlan& plan, CReg* pReg, const BYTE* pBytes, int nOffset, int nLength,
                                  int nStart, bool bIntEncoding, EField field, CFieldVal* pReuse)
{
    // Integers of a record without the integer-encoding byte cannot be read.
    if (K == pk_int && !bIntEncoding)
        return nullptr;
    const int at = plan.m_placeOf[static_cast<size_t>(field)];
    const BYTE* p = pBytes + nOffset;
    int pos = nStart;
    if (!SkipBlocksBefore<0>(plan, K, p, nLength, pos))
        return nullptr;
    const int n = plan.m_sizes[K];
    // A text renewed keeps its old characters until it is read again or emptied.
    CFieldVal* pRenewed = Renew<typename CKindValue<K>::Type>(pReuse, field);
    const auto drop = [pReuse](CFieldVal* v) {
        if (v != pReuse)
            delete v;
    };
    std::unique_ptr<CFieldVal, decltype(drop)> pValue(pRenewed ? pRenewed : new typename CKindValue<K>::Type(field),
                                                      drop);
    if (!ReadInItsBlock(K, n, at, pReg, pBytes, nOffset, nLength, pos, pValue.get(),
                        [&](int i, int from, int left) { return StoredTextSize(plan, i, p + from, left); }))
        return nullptr;
    return pValue.release();
}

// One field of a record of the current layout (header read, blocks from nStart on), the blocks
// before its own passed over by the plan: the value, not set when the record has none; null
// when the bytes are malformed or the kind has no such field.
CFieldVal* ReadCurrentField(const CEntPackPlan& plan, CReg* pReg, const BYTE* pBytes, int nOffset, int nLength,
                            int nStart, bool bIntEncoding, EField field, CFieldVal* pReuse)
{
    const int kindOf = IsFieldIdInRange(field) ? plan.m_kindOf[static_cast<size_t>(field)] : -1;
    switch (kindOf) {
    case pk_bool:
        return ReadCurrentFieldOfKind<pk_bool>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                               pReuse);
    case pk_text:
        return ReadCurrentFieldOfKind<pk_text>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                               pReuse);
    case pk_date:
        return ReadCurrentFieldOfKind<pk_date>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                               pReuse);
    case pk_time:
        return ReadCurrentFieldOfKind<pk_time>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                               pReuse);
    case pk_currency:
        return ReadCurrentFieldOfKind<pk_currency>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                                   pReuse);
    case pk_ref:
        return ReadCurrentFieldOfKind<pk_ref>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                              pReuse);
    case pk_int:
        return ReadCurrentFieldOfKind<pk_int>(plan, pReg, pBytes, nOffset, nLength, nStart, bIntEncoding, field,
                                              pReuse);
    default:
        return nullptr;
    }
}
}  // namespace

CFieldVal* CEnt::UnpackField(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, EField field) const
{
    return UnpackEntFieldInto(*this, pReg, pBytes, nOffset, nLength, field, nullptr);
}

namespace {
CFieldVal* UnpackEntFieldByLists(const CEnt& sample, CReg* pReg, const BYTE* pBytes, int nOffset, int nLength,
                                 EField field, CFieldVal* pReuse);
}  // namespace

CFieldVal* UnpackEntFieldInto(const CEnt& sample, CReg* pReg, const BYTE* pBytes, int nOffset, int nLength,
                              EField field, CFieldVal* pReuse)
{
    // The usual case, a record of the current layout read through its register (whose token
    // stores are the kind's), goes by the kind's plan, its header read here in line: a column
    // scan asks this of every record.
    const CEntConfig* const pConfig = sample.m_pConfig;
    if (pReg != nullptr && pConfig != nullptr && pReg->GetConfig() == pConfig && pBytes != nullptr && nOffset >= 0 &&
        nLength >= 2) {
        const BYTE* const p = pBytes + nOffset;
        const BYTE current = LOBYTE(pConfig->m_wKindAttributes);
        if (p[1] == current && pConfig->IsKindCodeByte(p[0])) {
            int start = 2;
            bool bIntEncoding = false;
            if (current > HIBYTE(pConfig->m_wKindAttributes)) {
                if (nLength < 3 || p[2] > 1)
                    return nullptr;
                bIntEncoding = p[2] != 0;
                start = 3;
            }
            return ReadCurrentField(pConfig->GetPackPlan(), pReg, pBytes, nOffset, nLength, start, bIntEncoding, field,
                                    pReuse);
        }
    }

    return UnpackEntFieldByLists(sample, pReg, pBytes, nOffset, nLength, field, pReuse);
}

namespace {
// UnpackEntFieldInto for every other record: one of an older layout, or read but through a
// register of its kind. Out of line, so that the usual case takes none of its room.
[[gnu::noinline]] CFieldVal* UnpackEntFieldByLists(const CEnt& sample, CReg* pReg, const BYTE* pBytes, int nOffset,
                                                   int nLength, EField field, CFieldVal* pReuse)
{
    CPackHeader header;
    if (!ReadHeaderAt(sample.m_pConfig, pBytes, nOffset, nLength, header))
        return nullptr;
    const CEntConfig& config = *sample.m_pConfig;
    // Read through the field lists, texts are made afresh: a renewed text keeps its old
    // characters until read.
    const auto valueOfKind = [&](int kind) {
        CFieldVal* pRenewed = kind != pk_text ? RenewOfKind(kind, pReuse, field) : nullptr;
        return pRenewed ? pRenewed : NewValueOfKind(kind, field);
    };
    const auto drop = [pReuse](CFieldVal* v) {
        if (v != pReuse)
            delete v;
    };
    const bool old = header.m_version < LOBYTE(config.m_wKindAttributes);
    CPackLists current;
    CurrentLists(config, current);
    CPackLists lists;
    CurrentLists(config, lists);
    if (old)
        OlderLists(sample, header.m_version, lists);

    int pos = header.m_nStart;
    for (int kind = 0; kind < pk_count; ++kind) {
        const CFieldArray& list = *lists.m_lists[kind];
        const int n = static_cast<int>(list.GetSize());
        const bool newSinceThen = old && current.m_lists[kind]->Contains(field) && !list.Contains(field);
        if (n == 0) {
            if (newSinceThen)
                return valueOfKind(kind);
            continue;
        }
        // Integers of a record without the integer-encoding byte cannot be read.
        if (kind == pk_int && header.m_intEncoding == 0)
            return nullptr;
        const int at = list.Find(field);
        const int avail = nLength - pos;
        if (at < 0) {
            if (newSinceThen)
                return valueOfKind(kind);
            const int size = MeasureBlock(kind, list, pReg, pBytes, nOffset + pos, avail);
            if (size == 0)
                return nullptr;
            pos += size;
            continue;
        }

        std::unique_ptr<CFieldVal, decltype(drop)> pValue(valueOfKind(kind), drop);
        if (!ReadInItsBlock(kind, n, at, pReg, pBytes, nOffset, nLength, pos, pValue.get(),
                            [&](int i, int from, int left) {
                                return SkipStoredTextField(pReg, pBytes, nOffset + from, left, list[i]);
                            }))
            return nullptr;
        return pValue.release();
    }
    return nullptr;
}
}  // namespace

// ---- Reading the links alone ----------------------------------------------------------------

BOOL CEnt::UnpackLinkFields(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength)
{
    CPackHeader header;
    if (!ReadHeaderAt(m_pConfig, pBytes, nOffset, nLength, header))
        return FALSE;
    const CEntConfig& config = *m_pConfig;
    const BYTE* p = pBytes + nOffset;
    // An older layout, values whose changes are tracked, or a record read but through a register
    // of its kind (whose token stores the plan knows) are read whole.
    if (m_bTrackChanges || header.m_version != LOBYTE(config.m_wKindAttributes) || pReg == nullptr ||
        pReg->GetConfig() != &config)
        return UnpackFields(pReg, pBytes, nOffset, nLength);
    const CEntPackPlan& plan = config.GetPackPlan();
    CSlotFill slots(m_values, config, false, nullptr);
    int pos = header.m_nStart;
    if (!SkipBlocksBefore<0>(plan, pk_ref, p, nLength, pos))
        return FALSE;
    return ReadLinkBlock(*this, plan.m_fields[pk_ref].data(), plan.m_sizes[pk_ref], p + pos, nLength - pos, slots, pos);
}
