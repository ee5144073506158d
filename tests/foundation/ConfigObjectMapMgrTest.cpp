/*
 * Checks how a map of named definitions and ids is written to and read from an archive, byte for
 * byte, and how long definitions are compressed inside it. Store and Load pass a manager through a
 * real file, and Str and Cat build the expected or damaged bytes by hand. The transform tests call
 * StoreTransform and LoadTransform directly, without an archive. Damage is handled at two levels:
 * a broken definition text loads as empty, whereas a broken block raises CArchiveException.
 */
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

#include "foundation/ConfigObjectMapMgr.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<BYTE>;

// The names are fixed, so a later call with the same name reuses the file. Both writers truncate
// it first, and no bytes of an earlier, longer file remain.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

Bytes Store(CConfigObjectMapMgr& mgr)
{
    // The inner scope ends before the file is read back, so the archive has been flushed and the
    // file closed by then. Reading earlier could miss buffered bytes.
    const std::string path = TempPath("mgr-store.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        mgr.Serialize(ar);
        ar.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The manager is not emptied first, so a test can fill it beforehand and see what loading keeps.
// Exceptions from Serialize pass through to the caller, which the damage test relies on.
void Load(CConfigObjectMapMgr& mgr, const Bytes& bytes, BOOL formatFlag = TRUE)
{
    const std::string path = TempPath("mgr-load.bin");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    // The flag has to be set before Serialize, which reads the block differently without it.
    ar.SetFormatFlag(formatFlag);
    mgr.Serialize(ar);
}

// Builds the archive form of a short string: one length byte, then the characters. The length is
// cut to a byte, so this suits only short names and texts; longer strings need the archive's wider
// length forms.
Bytes Str(const std::string& s)
{
    Bytes b;
    b.reserve(s.size() + 1);
    b.push_back(BYTE(s.size()));
    for (char c : s)
        b.push_back(BYTE(c));
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        for (BYTE b : p)
            out.push_back(b);
    return out;
}

std::string Text(const CString& s)
{
    return std::string(s.View());
}

// A text that compresses well, of the given length.
CString Repetitive(int length)
{
    // Whole units of 11 characters are added until the length is reached, then the excess is cut:
    // for 1000 that is 91 units, or 1001 characters, less one.
    std::string s;
    while (static_cast<int>(s.size()) < length)
        s += "Name=Value;";
    s.resize(static_cast<size_t>(length));
    return CString(std::string_view(s));
}

// A text that does not compress, of the given length.
CString Noisy(int length)
{
    std::string s;
    // The fixed seed gives the same text on every run, and unsigned arithmetic wraps without
    // undefined behaviour. The characters run from '!' to 'z', 90 different ones.
    unsigned x = 12345;
    for (int i = 0; i < length; ++i) {
        x = x * 1103515245u + 12345u;
        s += static_cast<char>('!' + (x >> 16) % 90);
    }
    return CString(std::string_view(s));
}
}  // namespace

TEST(ConfigObjectMapMgr, StoredBytes)
{
    CConfigObjectMapMgr empty;
    // The four pairs of bytes are the count of a leading string map, version 1, the count of ids
    // and the count of definitions.
    EXPECT_EQ(Store(empty), (Bytes{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));

    CConfigObjectMapMgr one;
    one.m_ids.SetAt("A", 5);
    one.m_definitions.SetAt("A", "x");
    // The definition "x" is stored as "ux", where the u marks a text kept uncompressed. The id
    // takes four bytes, lowest first.
    EXPECT_EQ(Store(one), Cat({{0x00, 0x00, 0x01, 0x00, 0x01, 0x00},
                               Str("A"),
                               {0x05, 0x00, 0x00, 0x00},
                               {0x01, 0x00},
                               Str("A"),
                               Str("ux")}));

    CConfigObjectMapMgr negative;
    negative.m_ids.SetAt("B", -1);
    negative.m_definitions.SetAt("B", "");
    // An id of -1 is stored as four FF bytes, and an empty definition as a bare zero length
    // without a marker.
    EXPECT_EQ(Store(negative), Cat({{0x00, 0x00, 0x01, 0x00, 0x01, 0x00},
                                    Str("B"),
                                    {0xFF, 0xFF, 0xFF, 0xFF},
                                    {0x01, 0x00},
                                    Str("B"),
                                    {0x00}}));
}

TEST(ConfigObjectMapMgr, StoreTransformChoosesTheShorterForm)
{
    EXPECT_EQ(Text(CConfigObjectMapMgr::StoreTransform("")), "");
    // At 99 characters even a very repetitive text stays plain, and so does a noisy one of 300
    // characters.
    const CString at99 = Repetitive(99);
    EXPECT_EQ(Text(CConfigObjectMapMgr::StoreTransform(at99)), "u" + Text(at99));
    const CString noisy = Noisy(300);
    EXPECT_EQ(Text(CConfigObjectMapMgr::StoreTransform(noisy)), "u" + Text(noisy));

    const CString long1 = Repetitive(1000);
    const std::string stored = Text(CConfigObjectMapMgr::StoreTransform(long1));
    // The compressed form is c, the compressed size, a comma, the unpacked size, a comma and the
    // encoded data. The unpacked size is one more than the 1000 characters of the text.
    ASSERT_EQ(stored[0], 'c');
    const size_t c1 = stored.find(','), c2 = stored.find(',', c1 + 1);
    const unsigned p = static_cast<unsigned>(std::stoul(stored.substr(1, c1 - 1)));
    EXPECT_EQ(stored.substr(c1 + 1, c2 - c1 - 1), "1001");
    // Three bytes become four characters and a last incomplete group is filled up: 20 bytes need 7
    // groups, so 28 characters.
    EXPECT_EQ(stored.size() - c2 - 1, size_t((p + 2) / 3 * 4));
    for (size_t i = c2 + 1; i < stored.size(); ++i) {
        // The range from '!' to '`' holds exactly 64 characters, one for each value of six bits.
        EXPECT_GE(stored[i], '!');
        EXPECT_LE(stored[i], '`');
    }
    EXPECT_EQ(Text(CConfigObjectMapMgr::LoadTransform(CString(std::string_view(stored)))), Text(long1));
    EXPECT_EQ(Text(CConfigObjectMapMgr::LoadTransform("uabc")), "abc");
}

TEST(ConfigObjectMapMgr, DamagedStoredTextsLoadEmpty)
{
    const std::string good = Text(CConfigObjectMapMgr::StoreTransform(Repetitive(1000)));
    // The valid text is split at its commas so that a case can damage one part and keep the others
    // intact.
    const size_t c1 = good.find(','), c2 = good.find(',', c1 + 1);
    const std::string p = good.substr(1, c1 - 1), body = good.substr(c2 + 1);
    const std::string cases[] = {
        good + "!",                                 // one character too many
        good.substr(0, good.size() - 1),            // one too few
        "c" + p + ",1000," + body,                  // stated size one short
        "c" + p + ",1002," + body,                  // stated size one long
        "c" + p + ",4000000000," + body,            // stated size beyond the cap: refused before allocating
        "c" + p + ",99999999999999999999," + body,  // not a 32-bit number
        "c0,1001," + body,
        "cx,1001," + body,
        "c" + p + "," + body,
        "c" + p + ",1001," + std::string(body.size(), '~'),  // characters outside the encoding
        "c" + p + ",1001," + std::string(body.size(), '!'),  // not zlib data
        "xabc",
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(CConfigObjectMapMgr::LoadTransform(CString(std::string_view(c)))), "") << c.substr(0, 30);
}

TEST(ConfigObjectMapMgr, LoadRoundTripAndReconcile)
{
    CConfigObjectMapMgr mgr;
    mgr.m_ids.SetAt("Long", 7);
    mgr.m_definitions.SetAt("Long", Repetitive(5000));
    mgr.m_ids.SetAt("Short", -1);
    mgr.m_definitions.SetAt("Short", "a");
    const Bytes bytes = Store(mgr);

    CConfigObjectMapMgr loaded;
    // Loading adds to what the manager already holds, so this entry stays beside the two stored
    // ones and makes the count 3.
    loaded.m_ids.SetAt("Kept", 3);
    loaded.m_definitions.SetAt("Kept", "k");
    Load(loaded, bytes);
    EXPECT_EQ(loaded.m_ids.GetCount(), 3);
    CString def;
    ASSERT_TRUE(loaded.m_definitions.Lookup("Long", def));
    EXPECT_EQ(Text(def), Text(Repetitive(5000)));
    int id = 0;
    EXPECT_TRUE(loaded.m_ids.Lookup("Short", id));
    EXPECT_EQ(id, -1);

    // A name in only one of the two stored maps is dropped.
    const Bytes lopsided = Cat({{0x00, 0x00, 0x01, 0x00, 0x02, 0x00},
                                Str("A"),
                                {1, 0, 0, 0},
                                Str("B"),
                                {2, 0, 0, 0},
                                {0x02, 0x00},
                                Str("A"),
                                Str("ua"),
                                Str("C"),
                                Str("uc")});
    // A has both an id and a definition, B has only an id and C only a definition, so A alone is
    // left.
    CConfigObjectMapMgr l;
    Load(l, lopsided);
    EXPECT_EQ(l.m_ids.GetCount(), 1);
    EXPECT_EQ(l.m_definitions.GetCount(), 1);
    EXPECT_TRUE(l.m_definitions.Lookup("A", def));
    EXPECT_STREQ(def, "a");
}

TEST(ConfigObjectMapMgr, OlderDocumentsKeepTheirDefinitions)
{
    CConfigObjectMapMgr mgr;
    mgr.m_definitions.SetAt("Default", "d");
    mgr.m_ids.SetAt("Default", 4);
    // Without the newer-format flag only the leading string map is read.
    Load(mgr, Cat({{0x01, 0x00}, Str("Old"), Str("text")}), FALSE);
    // The stored name "Old" is not taken over and "Default" keeps its definition, but its id goes
    // from 4 to -1.
    EXPECT_EQ(mgr.m_definitions.GetCount(), 1);
    int id = 0;
    EXPECT_TRUE(mgr.m_ids.Lookup("Default", id));
    EXPECT_EQ(id, -1);

    // Version 0: the definitions are the leading string map.
    CConfigObjectMapMgr v0;
    // In version 0 the definition is stored as it is, without a leading u, and the ids follow the
    // version number.
    Load(v0, Cat({{0x01, 0x00}, Str("Old"), Str("text"), {0x00, 0x00, 0x01, 0x00}, Str("Old"), {9, 0, 0, 0}}));
    CString def;
    EXPECT_TRUE(v0.m_definitions.Lookup("Old", def));
    EXPECT_STREQ(def, "text");
    EXPECT_TRUE(v0.m_ids.Lookup("Old", id));
    EXPECT_EQ(id, 9);
}

TEST(ConfigObjectMapMgr, DamagedBlocksRaiseTheArchiveError)
{
    // A count of FF FF, or a string length that starts with FF, announces a wider number, which
    // gives 2147483647 in the first and last cases. The reader must fail on the missing data
    // rather than trust such a number. The fourth case promises five definitions and ends after
    // one name.
    const Bytes cases[] = {
        {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a huge id count
        {0xFE, 0xFF},                                                  // a string map count beyond the data
        Cat({{0x00, 0x00, 0x01, 0x00, 0x01, 0x00}, Str("A")}),         // truncated entry
        Cat({{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00}, Str("A")}),
        {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a string length beyond the data
    };
    for (const auto& bytes : cases) {
        CConfigObjectMapMgr mgr;
        EXPECT_THROW(Load(mgr, bytes), CArchiveException);
    }
}
