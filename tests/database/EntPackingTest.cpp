#include "foundation/ByteBuffer.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/EntFieldRead.h"
#include "registers/Reg.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace {
using Bytes = std::vector<BYTE>;

constexpr BYTE kKindCode = 0x41;

EField F(int n)
{
    return static_cast<EField>(n);
}

// Fields of the test kind, by value kind.
const int kFlags[] = {383, 384, 385};
const int kTexts[] = {2, 3, 4};
const int kDates[] = {378, 379};
const int kTimes[] = {437, 439};
const int kMoney[] = {388, 389};
const int kLinks[] = {24, 25, 26};
const int kCounts[] = {393, 394, 395, 396, 397, 398};

// A record kind whose layout version 3 had fewer fields: no third flag, no times, and only
// the first two counts.
class CTestEnt : public CEnt {
public:
    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override
    {
        fields.RemoveAll();
        if (version != 3)
            return;
        switch (kind) {
        case pk_bool:
            fields.SetFields(383, 384, 0);
            break;
        case pk_text:
            fields.SetFields(2, 3, 4, 0);
            break;
        case pk_date:
            fields.SetFields(378, 379, 0);
            break;
        case pk_currency:
            fields.SetFields(388, 389, 0);
            break;
        case pk_ref:
            fields.SetFields(24, 25, 26, 0);
            break;
        case pk_int:
            fields.SetFields(393, 394, 0);
            break;
        default:
            break;
        }
    }
};

// The full test kind: layout version 4, integers encoded from version 3 on.
struct FullKind {
    CEntConfig cfg;
    FullKind()
    {
        cfg.m_kindCodeByte = kKindCode;
        cfg.m_wKindAttributes = MAKEWORD(4, 2);
        for (int f : kFlags)
            cfg.AddBOOLField(F(f), 0, "F\nF\nF\nF\n4", "", "", 0, 0, 0);
        for (int f : kTexts)
            cfg.AddTextField(F(f), 0, "T\nT\nT\nT\n4", nullptr);
        for (int f : kDates)
            cfg.AddDateField(F(f), 0, "D\nD\nD\nD\n4");
        for (int f : kTimes)
            cfg.AddTimeField(F(f), 0, "H\nH\nH\nH\n4");
        for (int f : kMoney)
            cfg.AddCurrencyField(F(f), 0, "M\nM\nM\nM\n4");
        for (int i = 0; i < 3; ++i)
            cfg.AddRefField(F(kLinks[i]), 0, "L\nL\nL\nL\n4", 0, static_cast<ERef>(4 + i), "", 0, 0, 0);
        for (int f : kCounts)
            cfg.AddCountField(F(f), 0, "C\nC\nC\nC\n4");
        cfg.BuildIndexes();
    }
    std::unique_ptr<CTestEnt> New() const
    {
        auto e = std::make_unique<CTestEnt>();
        e->SetConfig(&cfg);
        e->ResetFieldCache();
        return e;
    }
};

Bytes Pack(const CEnt& e)
{
    CByteBuffer out;
    e.PackFields(nullptr, out);
    return Bytes(out.GetData(), out.GetData() + out.GetSize());
}

// Bytes placed so that they end where readable memory ends: a read past them faults.
class CGuardedBytes {
public:
    explicit CGuardedBytes(const Bytes& bytes)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_size = ((bytes.size() + page - 1) / page + 1) * page;
        m_base = static_cast<BYTE*>(mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(m_base + m_size - page, page, PROT_NONE);
        m_data = m_base + m_size - page - bytes.size();
        std::copy(bytes.begin(), bytes.end(), m_data);
    }
    ~CGuardedBytes() { munmap(m_base, m_size); }
    const BYTE* Data() const { return m_data; }

private:
    BYTE* m_base = nullptr;
    BYTE* m_data = nullptr;
    size_t m_size = 0;
};
}  // namespace

TEST(EntPacking, ExactBytesOfEachBlock)
{
    FullKind kind;
    auto e = kind.New();
    e->SetBOOLFieldVal(F(383), TRUE);
    e->SetBOOLFieldVal(F(385), FALSE);
    e->SetTextFieldVal(F(3), "Rosy");
    e->SetDateFieldVal(F(379), 2024, 2, 29);
    e->SetTimeOfDayFieldVal(F(437), 0);
    e->SetCurrencyFieldVal(F(389), 0x05000102, 1);
    e->SetRefFieldVal(F(25), ENTRY_MAX);
    const int counts[] = {5, -5, 40, -8191, 8192};
    for (int i = 0; i < 5; ++i)
        e->SetIntFieldVal(F(kCounts[i]), counts[i]);

    const Bytes expected = {
        kKindCode, 4,    1,                       // header with the integer-encoding byte
        0x84,                                     // flags: true, not set, false
        0x40,      132,  'R',  'o',  's',  'y',   // texts: only the second, in its raw short form
        0x40,      0xE8, 0x07, 29,   2,           // dates: the second, year 2024, day, month
        0x80,      0x01, 0x00,                    // times: midnight is stored as 1
        0x40,      0x01, 0x02, 0x01, 0x00, 0x05,  // currency: the second amount
        0x7F,      0xFF, 0xFC,                    // links: 0, 1 + twenty 1 bits, 0, padding
        0xF8,      0x05, 0x85, 0x48, 0x01, 0xDF, 0xFF, 0x60, 0x00, 0x20, 0x00, 0x00,
    };
    EXPECT_EQ(Pack(*e), expected);

    auto back = kind.New();
    ASSERT_TRUE(back->UnpackFields(nullptr, expected.data(), 0, int(expected.size())));
    EXPECT_EQ(Pack(*back), expected);
    EXPECT_TRUE(back->IsFieldEmpty(F(384), 0));
    EXPECT_EQ(back->GetTimeOfDayOrDefault(F(437), -1), 0);
    EXPECT_EQ(back->GetIntFieldVal(F(kCounts[3])), -8191);
    EXPECT_EQ(back->GetRefFieldVal(F(25)), ENTRY_MAX);
}

TEST(EntPacking, KindsWithoutFieldsWriteNoBlock)
{
    CEntConfig cfg;
    cfg.m_kindCodeByte = 7;
    cfg.m_wKindAttributes = MAKEWORD(1, 1);
    cfg.AddBOOLField(F(383), 0, "F\nF\nF\nF\n4", "", "", 0, 0, 0);
    cfg.AddTextField(F(2), 0, "T\nT\nT\nT\n4", nullptr);
    cfg.BuildIndexes();
    CEnt e;
    e.SetConfig(&cfg);
    e.ResetFieldCache();
    // No date, time, currency, link or count block, and no integer-encoding byte.
    EXPECT_EQ(Pack(e), (Bytes{7, 1, 0x00, 0x00}));
}

// The kind's unpacking plan follows its field lists: a field registered after records were
// read is read with the next record.
TEST(EntPacking, AFieldAddedLaterIsReadWithTheNextRecord)
{
    CEntConfig cfg;
    cfg.m_kindCodeByte = 7;
    cfg.m_wKindAttributes = MAKEWORD(1, 1);
    cfg.AddBOOLField(F(383), 0, "F\nF\nF\nF\n4", "", "", 0, 0, 0);
    cfg.BuildIndexes();
    auto roundTrip = [&](CEnt& written) {
        const Bytes bytes = Pack(written);
        CEnt read;
        read.SetConfig(&cfg);
        read.ResetFieldCache();
        EXPECT_TRUE(read.UnpackFields(nullptr, bytes.data(), 0, int(bytes.size())));
        return Pack(read) == bytes;
    };
    CEnt first;
    first.SetConfig(&cfg);
    first.ResetFieldCache();
    first.SetBOOLFieldVal(F(383), TRUE);
    EXPECT_TRUE(roundTrip(first));

    cfg.AddDateField(F(378), 0, "D\nD\nD\nD\n4");
    cfg.BuildIndexes();
    CEnt second;
    second.SetConfig(&cfg);
    second.ResetFieldCache();
    second.SetBOOLFieldVal(F(383), TRUE);
    second.SetDateFieldVal(F(378), 2024, 5, 17);
    EXPECT_TRUE(roundTrip(second));
}

TEST(EntPacking, MalformedRecordsFail)
{
    FullKind kind;
    auto e = kind.New();
    e->SetIntFieldVal(F(393), 1);
    const Bytes good = Pack(*e);
    auto tryBytes = [&](const Bytes& b) {
        auto r = kind.New();
        return r->UnpackFields(nullptr, b.data(), 0, int(b.size()));
    };
    ASSERT_TRUE(tryBytes(good));

    Bytes extra = good;
    extra.push_back(0);
    EXPECT_FALSE(tryBytes(extra));  // bytes left over after the last block
    Bytes otherKind = good;
    otherKind[0] = kKindCode + 1;
    EXPECT_FALSE(tryBytes(otherKind));
    Bytes newer = good;
    newer[1] = 5;
    EXPECT_FALSE(tryBytes(newer));
    Bytes badEncoding = good;
    badEncoding[2] = 2;
    EXPECT_FALSE(tryBytes(badEncoding));
    badEncoding[2] = 0;  // 0 is accepted in the header, but then no integers can be read
    EXPECT_FALSE(tryBytes(badEncoding));

    // A time beyond the last minute of the day is damage.
    auto t = kind.New();
    t->SetTimeOfDayFieldVal(F(437), 1439);
    Bytes time = Pack(*t);
    EXPECT_TRUE(tryBytes(time));
    const size_t at = 3 + 1 + 1 + 1;  // header, flag, text and date bits; then the time bits
    ASSERT_EQ(time[at], 0x80);
    time[at + 1] = 0xA1;  // 1441
    time[at + 2] = 0x05;
    EXPECT_FALSE(tryBytes(time));
}

TEST(EntPacking, OlderLayoutsReadThroughTheirFieldLists)
{
    FullKind kind;
    // A version-3 record: two flags, three texts, two dates, no times, two currencies,
    // three links, two counts.
    const Bytes v3 = {kKindCode, 3, 1, 0x90, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x07, 0x82};
    auto e = kind.New();
    ASSERT_TRUE(e->UnpackFields(nullptr, v3.data(), 0, int(v3.size())));
    EXPECT_TRUE(e->GetBOOLFieldVal(F(383)));
    EXPECT_FALSE(e->GetBOOLFieldVal(F(384)));
    EXPECT_FALSE(e->IsFieldEmpty(F(384), 0));
    EXPECT_TRUE(e->IsFieldEmpty(F(385), 0));
    EXPECT_EQ(e->GetIntFieldVal(F(393)), 7);
    EXPECT_EQ(e->GetIntFieldVal(F(394)), -2);

    // One field at a time: a field new since version 3 is a value that is not set.
    std::unique_ptr<CFieldVal> newFlag(e->UnpackField(nullptr, v3.data(), 0, int(v3.size()), F(385)));
    ASSERT_NE(newFlag, nullptr);
    EXPECT_TRUE(newFlag->IsNull());
    std::unique_ptr<CFieldVal> newTime(e->UnpackField(nullptr, v3.data(), 0, int(v3.size()), F(437)));
    ASSERT_NE(newTime, nullptr);
    EXPECT_TRUE(dynamic_cast<CTimeOfDayFieldVal*>(newTime.get()) && newTime->IsNull());
    std::unique_ptr<CFieldVal> count(e->UnpackField(nullptr, v3.data(), 0, int(v3.size()), F(394)));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(static_cast<CIntFieldVal*>(count.get())->m_nValue, -2);
    std::unique_ptr<CFieldVal> newCount(e->UnpackField(nullptr, v3.data(), 0, int(v3.size()), F(395)));
    ASSERT_NE(newCount, nullptr);
    EXPECT_TRUE(newCount->IsNull());
    EXPECT_EQ(e->UnpackField(nullptr, v3.data(), 0, int(v3.size()), F(440)), nullptr);  // in no list

    // With the integer-encoding byte 0 the counts cannot be read, the other fields can.
    Bytes noCounts = v3;
    noCounts[2] = 0;
    EXPECT_EQ(e->UnpackField(nullptr, noCounts.data(), 0, int(noCounts.size()), F(393)), nullptr);
    std::unique_ptr<CFieldVal> flag(e->UnpackField(nullptr, noCounts.data(), 0, int(noCounts.size()), F(384)));
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->IsNull());

    // A record of a newer layout gives nothing for every field.
    Bytes v5 = v3;
    v5[1] = 5;
    EXPECT_EQ(e->UnpackField(nullptr, v5.data(), 0, int(v5.size()), F(383)), nullptr);
}

namespace {
void FillRandom(CEnt& e, std::mt19937& rng)
{
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    for (int f : kFlags)
        if (chance(70))
            e.SetBOOLFieldVal(F(f), rng() % 2);
    const char* texts[] = {"", "Rosie 1", "Rosy", "Line1\r\nLine2", "Xaver Quist", "Ch\xc3\xa9rie"};
    for (int f : kTexts) {
        if (chance(70)) {
            CString t = texts[rng() % 6];
            if (chance(10))
                t = CString('a', int(100 + rng() % 300));
            e.SetTextFieldVal(F(f), t);
        }
    }
    for (int f : kDates)
        if (chance(70))
            e.SetDateFieldVal(F(f), 1 + int(rng() % 3000), int(rng() % 13), int(rng() % 32));
    for (int f : kTimes)
        if (chance(70))
            e.SetTimeOfDayFieldVal(F(f), int(rng() % 1440));
    for (int f : kMoney)
        if (chance(70))
            e.SetCurrencyFieldVal(F(f), DWORD(rng()), 1);
    for (int f : kLinks)
        if (chance(70))
            e.SetRefFieldVal(F(f), int(rng() % ENTRY_NONE));
    for (int f : kCounts) {
        if (!chance(80))
            continue;
        const int scale[] = {0x1F, 0x1FFF, 999999999};
        const int m = int(rng() % unsigned(scale[rng() % 3] + 1));
        e.SetIntFieldVal(F(f), chance(50) ? -m : m);
    }
}

void ExpectSameValues(CEnt& a, CEnt& b, const CEntConfig& cfg)
{
    for (INT_PTR i = 0; i < cfg.m_fields.GetSize(); ++i) {
        const EField f = cfg.m_fields[i];
        CFieldVal* va = a.GetFieldVal(f, 0);
        CFieldVal* vb = b.GetFieldVal(f, 0);
        EXPECT_TRUE(va->IsEqual(*vb)) << "field " << int(f);
    }
}
}  // namespace

TEST(EntPacking, RandomRecordsRoundTripWholeAndByField)
{
    FullKind kind;
    std::mt19937 rng(42);
    for (int round = 0; round < 300; ++round) {
        auto e = kind.New();
        FillRandom(*e, rng);
        const Bytes bytes = Pack(*e);
        CGuardedBytes guarded(bytes);

        auto back = kind.New();
        ASSERT_TRUE(back->UnpackFields(nullptr, guarded.Data(), 0, int(bytes.size())));
        ExpectSameValues(*e, *back, kind.cfg);
        for (INT_PTR i = 0; i < kind.cfg.m_fields.GetSize(); ++i) {
            const EField f = kind.cfg.m_fields[i];
            std::unique_ptr<CFieldVal> one(back->UnpackField(nullptr, guarded.Data(), 0, int(bytes.size()), f));
            ASSERT_NE(one, nullptr) << int(f);
            EXPECT_TRUE(one->IsEqual(*e->GetFieldVal(f, 0))) << int(f);
        }
    }
}

TEST(EntPacking, TruncatedRecordsFailWithoutReadingPastTheirBytes)
{
    FullKind kind;
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        auto e = kind.New();
        FillRandom(*e, rng);
        const Bytes bytes = Pack(*e);
        for (size_t len = 0; len < bytes.size(); ++len) {
            const Bytes cut(bytes.begin(), bytes.begin() + long(len));
            CGuardedBytes guarded(cut);
            auto back = kind.New();
            EXPECT_FALSE(back->UnpackFields(nullptr, guarded.Data(), 0, int(len))) << len;
            for (INT_PTR i = 0; i < kind.cfg.m_fields.GetSize(); ++i)
                delete back->UnpackField(nullptr, guarded.Data(), 0, int(len), kind.cfg.m_fields[i]);
        }
    }
}

TEST(EntPacking, ValuesTheFormCannotHoldAreWrittenAsNotSet)
{
    // Out-of-range values set straight into the value objects must not make the record
    // unreadable.
    FullKind kind;
    auto e = kind.New();
    auto* time = static_cast<CTimeOfDayFieldVal*>(e->GetFieldVal(F(437)));
    time->m_nMinutes = 5000;
    time->m_bNull = 0;
    auto* date = static_cast<CDateFieldVal*>(e->GetFieldVal(F(378)));
    date->m_nYear = 70000;
    date->m_bNull = 0;
    auto* link = static_cast<CRefFieldVal*>(e->GetFieldVal(F(24)));
    link->m_nEntryNo = ENTRY_NONE;
    link->m_bNull = 0;
    e->SetDateFieldVal(F(379), 1066, 10, 14);
    const Bytes bytes = Pack(*e);
    auto back = kind.New();
    ASSERT_TRUE(back->UnpackFields(nullptr, bytes.data(), 0, int(bytes.size())));
    EXPECT_TRUE(back->IsFieldEmpty(F(437), 0));
    EXPECT_TRUE(back->IsFieldEmpty(F(378), 0));
    EXPECT_TRUE(back->IsFieldEmpty(F(24), 0));
    int y = 0, m = 0, d = 0;
    back->GetDateFieldVal(F(379), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 10661014);
}

namespace {
// Everything a reader sees of a record's value: whether there is one, its class, its null
// flag and its stored members (which the kinds' getters read whether set or not).
std::string StateOf(const CFieldVal* v)
{
    if (v == nullptr)
        return "none";
    std::ostringstream s;
    s << typeid(*v).name() << " field " << int(v->GetField()) << " null " << v->IsNull() << ':';
    if (const auto* t = dynamic_cast<const CTextFieldVal*>(v))
        s << '"' << t->m_strText.GetString() << '"';
    else if (const auto* b = dynamic_cast<const CBOOLFieldVal*>(v))
        s << b->m_bValue;
    else if (const auto* d = dynamic_cast<const CDateFieldVal*>(v))
        s << d->m_nYear << '-' << d->m_nMonth << '-' << d->m_nDay;
    else if (const auto* h = dynamic_cast<const CTimeOfDayFieldVal*>(v))
        s << h->m_nMinutes;
    else if (const auto* m = dynamic_cast<const CCurrencyFieldVal*>(v))
        s << m->m_dwAmount << '/' << m->m_dwPresent;
    else if (const auto* l = dynamic_cast<const CRefFieldVal*>(v))
        s << l->m_nEntryNo;
    else if (const auto* n = dynamic_cast<const CIntFieldVal*>(v))
        s << n->m_nValue;
    return s.str();
}
}  // namespace

// A record object filled again with one record after another (as a register does with the
// records it released) ends each time exactly as a record made afresh and unpacked: the same
// values, the same fields without a value, and the same result for damaged bytes, whatever
// the record before held.
TEST(EntPacking, RecordFilledAgainEndsAsOneMadeAfresh)
{
    FullKind kind;
    std::mt19937 rng(11);
    std::vector<Bytes> records;
    for (int round = 0; round < 200; ++round) {
        auto e = kind.New();
        FillRandom(*e, rng);
        Bytes bytes = Pack(*e);
        switch (round % 4) {
        case 1:  // damaged: a byte changed
            bytes[3 + rng() % (bytes.size() - 3)] ^= BYTE(1 + rng() % 255);
            break;
        case 2:  // damaged: cut short
            bytes.resize(3 + rng() % (bytes.size() - 3));
            break;
        default:
            break;
        }
        records.push_back(bytes);
    }
    // An older layout, and one set in the presence bits but stored as not set (a date of year
    // 0, an amount marked absent, a count in the not-set form), each after records of all kinds.
    const Bytes older = {kKindCode, 3, 1, 0x90, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x07, 0x82};
    const Bytes storedNotSet = {kKindCode, 4, 1, 0x00, 0x00, 0xC0, 0, 0, 0, 0, 0x00, 0x80, 0x00, 0x00, 0x80, 0x20};
    for (size_t at : {150, 100, 60, 20}) {
        records.insert(records.begin() + long(at), older);
        records.insert(records.begin() + long(at), storedNotSet);
    }
    {
        auto e = kind.New();
        ASSERT_TRUE(e->UnpackFields(nullptr, storedNotSet.data(), 0, int(storedNotSet.size())));
        EXPECT_TRUE(e->IsFieldEmpty(F(378), 0) && e->IsFieldEmpty(F(388), 0) && e->IsFieldEmpty(F(393), 0));
        EXPECT_NE(e->PeekFieldVal(F(378)), nullptr);
    }

    auto again = kind.New();
    int nDamaged = 0;
    for (size_t r = 0; r < records.size(); ++r) {
        const Bytes& bytes = records[r];
        auto fresh = kind.New();
        const BOOL bFresh = fresh->UnpackFields(nullptr, bytes.data(), 0, int(bytes.size()));
        const BOOL bAgain = again->UnpackFieldsAgain(nullptr, bytes.data(), 0, int(bytes.size()));
        EXPECT_EQ(bAgain, bFresh) << "record " << r;
        nDamaged += bFresh ? 0 : 1;
        for (INT_PTR i = 0; i < kind.cfg.m_fields.GetSize(); ++i) {
            const EField f = kind.cfg.m_fields[i];
            EXPECT_EQ(StateOf(again->PeekFieldVal(f)), StateOf(fresh->PeekFieldVal(f)))
                << "record " << r << ", field " << int(f);
        }
    }
    EXPECT_GT(nDamaged, 50);
    EXPECT_LT(nDamaged, 160);
}

// Blocks of a byte of presence bits exactly and of more than a byte: each field read alone,
// through the register (the blocks before it passed over) and without one, is the field of the
// whole record.
TEST(EntPacking, FieldReadAlonePassesBlocksOfEightAndMoreFields)
{
    CEntConfig cfg;
    cfg.m_kindCodeByte = kKindCode;
    cfg.m_wKindAttributes = MAKEWORD(4, 2);
    std::vector<int> dates, money, counts;
    for (int i = 0; i < 8; ++i)
        dates.push_back(300 + i);
    for (int i = 0; i < 9; ++i)
        money.push_back(320 + i);
    for (int i = 0; i < 10; ++i)
        counts.push_back(340 + i);
    for (int f : dates)
        cfg.AddDateField(F(f), 0, "D\nD\nD\nD\n4");
    for (int f : money)
        cfg.AddCurrencyField(F(f), 0, "M\nM\nM\nM\n4");
    for (int f : counts)
        cfg.AddCountField(F(f), 0, "C\nC\nC\nC\n4");
    cfg.BuildIndexes();
    CReg reg;
    reg.Init(nullptr, &cfg);
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        CTestEnt e;
        e.SetConfig(&cfg);
        e.ResetFieldCache();
        const int percent = round % 4 == 0 ? 100 : 50;
        for (int f : dates)
            if (int(rng() % 100) < percent)
                e.SetDateFieldVal(F(f), 1 + int(rng() % 3000), 1 + int(rng() % 12), 1 + int(rng() % 28));
        for (int f : money)
            if (int(rng() % 100) < percent)
                e.SetCurrencyFieldVal(F(f), DWORD(rng()), 1);
        for (int f : counts)
            if (int(rng() % 100) < percent)
                e.SetIntFieldVal(F(f), int(rng() % 5000) - 2500);
        const Bytes bytes = Pack(e);
        const CGuardedBytes guarded(bytes);
        for (INT_PTR i = 0; i < cfg.m_fields.GetSize(); ++i) {
            const EField f = cfg.m_fields[i];
            const std::string expected = e.GetFieldVal(f, 0) ? StateOf(e.GetFieldVal(f, 0)) : "none";
            for (CReg* pReg : {&reg, static_cast<CReg*>(nullptr)}) {
                std::unique_ptr<CFieldVal> one(
                    UnpackEntFieldInto(e, pReg, guarded.Data(), 0, int(bytes.size()), f, nullptr));
                ASSERT_NE(one, nullptr) << "round " << round << ", field " << int(f);
                EXPECT_EQ(one->IsNull(), !e.GetFieldVal(f, 0) || e.GetFieldVal(f, 0)->IsNull()) << int(f);
                if (!one->IsNull()) {
                    EXPECT_EQ(StateOf(one.get()), expected) << "round " << round << ", field " << int(f);
                }
            }
        }
    }
}

// Every field of every record read both ways, as a whole record into value objects and
// directly from the packed bytes (as scans, searches and list columns read it), gives the same
// value or the same "not set": good records, older layouts, values stored as not set, and
// damaged records that still unpack. A damaged record that does not unpack is never read past
// its bytes. Read through one value kept from the record before (as a column scan reads),
// a field gives the same as read afresh: nothing of the record before is left in it. Read
// through a register of the kind (by the kind's plan of its blocks), a field gives the same
// as read through the field lists, damaged records included.
TEST(EntPacking, FieldReadDirectlyMatchesTheWholeRecord)
{
    FullKind kind;
    CReg reg;
    reg.Init(nullptr, &kind.cfg);
    std::mt19937 rng(23);
    std::vector<Bytes> records;
    for (int round = 0; round < 300; ++round) {
        auto e = kind.New();
        FillRandom(*e, rng);
        Bytes bytes = Pack(*e);
        if (round % 3 == 1)
            bytes[3 + rng() % (bytes.size() - 3)] ^= BYTE(1 + rng() % 255);
        else if (round % 3 == 2)
            bytes.resize(3 + rng() % (bytes.size() - 3));
        records.push_back(bytes);
    }
    records.push_back({kKindCode, 3, 1, 0x90, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x07, 0x82});  // older layout
    records.push_back({kKindCode, 4, 1, 0x00, 0x00, 0xC0, 0, 0, 0, 0, 0x00, 0x80, 0x00, 0x00, 0x80, 0x20});
    records.push_back(Pack(*kind.New()));  // nothing set

    const auto valueOf = [](const CFieldVal* v) {
        return v == nullptr || v->IsNull() ? std::string("not set") : StateOf(v);
    };
    std::map<EField, std::unique_ptr<CFieldVal>> kept;  // each field's value from the record before
    std::map<EField, std::unique_ptr<CFieldVal>> keptPlanned;
    int nCompared = 0, nReused = 0, nReusedPlanned = 0;
    for (size_t r = 0; r < records.size(); ++r) {
        const CGuardedBytes bytes(records[r]);
        const int size = int(records[r].size());
        auto whole = kind.New();
        const BOOL bWhole = whole->UnpackFields(nullptr, bytes.Data(), 0, size);
        // The links read alone are those of the whole record.
        auto links = kind.New();
        const BOOL bLinks = links->UnpackLinkFields(&reg, bytes.Data(), 0, size);
        if (bWhole) {
            EXPECT_TRUE(bLinks) << "record " << r;
            for (int f : kLinks)
                EXPECT_EQ(valueOf(links->PeekFieldVal(F(f))), valueOf(whole->PeekFieldVal(F(f)))) << "record " << r;
        }
        for (INT_PTR i = 0; i < kind.cfg.m_fields.GetSize(); ++i) {
            const EField f = kind.cfg.m_fields[i];
            std::unique_ptr<CFieldVal> direct(whole->UnpackField(nullptr, bytes.Data(), 0, size, f));
            std::unique_ptr<CFieldVal>& pKept = kept[f];
            CFieldVal* pAgain = UnpackEntFieldInto(*whole, nullptr, bytes.Data(), 0, size, f, pKept.get());
            EXPECT_EQ(pAgain == nullptr, direct == nullptr) << "record " << r << ", field " << int(f);
            if (pAgain && pAgain == pKept.get())
                ++nReused;
            else if (pAgain)
                pKept.reset(pAgain);
            if (direct && pAgain) {
                EXPECT_EQ(StateOf(pAgain), StateOf(direct.get())) << "record " << r << ", field " << int(f);
            }
            // Through the register, a text is filled again too.
            std::unique_ptr<CFieldVal>& pKeptPlanned = keptPlanned[f];
            CFieldVal* pPlanned = UnpackEntFieldInto(*whole, &reg, bytes.Data(), 0, size, f, pKeptPlanned.get());
            EXPECT_EQ(pPlanned == nullptr, direct == nullptr) << "record " << r << ", field " << int(f);
            if (pPlanned && pPlanned == pKeptPlanned.get())
                ++nReusedPlanned;
            else if (pPlanned)
                pKeptPlanned.reset(pPlanned);
            if (direct && pPlanned) {
                EXPECT_EQ(StateOf(pPlanned), StateOf(direct.get())) << "record " << r << ", field " << int(f);
            }
            if (!bWhole)
                continue;
            ASSERT_NE(direct, nullptr) << "record " << r << ", field " << int(f);
            EXPECT_EQ(direct->GetField(), f);
            EXPECT_EQ(valueOf(direct.get()), valueOf(whole->PeekFieldVal(f))) << "record " << r << ", field " << int(f);
            ++nCompared;
        }
    }
    EXPECT_GT(nCompared, 100 * int(kind.cfg.m_fields.GetSize()));
    EXPECT_GT(nReused, 100 * int(kind.cfg.m_fields.GetSize() - std::size(kTexts)));
    EXPECT_GT(nReusedPlanned, 100 * int(kind.cfg.m_fields.GetSize()));
}
