// Every cut and every flipped byte of stored indexes, saved searches, bitmaps and tag
// definitions ends in the program's own errors, never in a crash, and leaves the object
// empty.
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "database/RegMap.h"
#include "database/SavedSearch.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"

#include "tests/foundation/ArchiveFixture.h"
#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

using namespace testing_archive;

namespace {
// Loads every truncation and every single-byte change of the bytes; each load either works
// or raises one of the program's exceptions.
template <class T, class Check> void TryDamage(const Bytes& bytes, T& obj, Check checkEmpty)
{
    // The same object takes load after load, so what an earlier good load left in it is still
    // there when the next one fails; checkEmpty therefore also shows that a failed load clears old
    // contents. Only CException is caught: an exception of another type escapes and fails the
    // test.
    auto load = [&](const Bytes& b) {
        try {
            Load(b, [&](CArchive& ar) { obj.Serialize(ar); });
            return true;
        } catch (CException&) {
            checkEmpty();
            return false;
        }
    };
    // From no bytes at all up to one short of the whole; each of these must raise, since even the
    // last byte is needed.
    for (size_t len = 0; len < bytes.size(); ++len)
        EXPECT_FALSE(load(Bytes(bytes.begin(), bytes.begin() + len))) << "cut at " << len;
    // The result is not checked here, because a changed byte can still read as valid data, such as
    // another letter in a name. No mask is zero, so the byte always differs: 0x00 becomes 0x01,
    // 0x80 and 0xFF in turn.
    for (size_t i = 0; i < bytes.size(); ++i)
        for (BYTE x : {BYTE(0x01), BYTE(0x80), BYTE(0xFF)}) {
            // A fresh copy each time keeps the damage to a single byte.
            Bytes b = bytes;
            b[i] ^= x;
            load(b);
        }
}
}  // namespace

TEST(DamagedForms, IndexSearchBitmapAndTags)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());

    CRegIndex index(reg);
    index.m_strName = "byName";
    index.m_strTitle = "By Name";
    index.m_compareData.AddKey(reg->GetSampleEnt()->GetFieldVal(TK_NAME)->NewCompareData(TK_NAME, reg, 0));
    index.m_compareData.AddKey(reg->GetSampleEnt()->GetFieldVal(TK_PARENT)->NewCompareData(TK_PARENT, reg, 0));
    index.m_matchData.AddCondition(reg->GetSampleEnt()->GetFieldVal(TK_PARENT)->NewMatchData(TK_PARENT, reg, nullptr));
    index.m_columns.Add(CRegIndexColItem(TK_NAME, "Who"));
    // Out of order and with no such records added: the entries are stored as plain numbers,
    // without a rebuild.
    for (int e : {3, 1, 2})
        index.m_entries.Add(e);
    const Bytes indexBytes = Store([&](CArchive& ar) { index.Serialize(ar); });
    CRegIndex back(reg);
    TryDamage(indexBytes, back, [&] {
        // Neither count can be negative, so a sum of 0 means no keys and no conditions.
        EXPECT_EQ(back.GetCount(), 0);
        EXPECT_EQ(back.m_compareData.GetKeyCount() + back.m_matchData.GetConditionCount(), 0);
    });

    CSavedSearch search;
    search.m_strName = "Mine";
    search.m_matchData.CopyFrom(index.m_matchData);
    search.m_compareData.CopyFrom(index.m_compareData);
    search.m_columns.Copy(index.m_columns);
    const Bytes searchBytes = Store([&](CArchive& ar) { search.Serialize(ar); });
    CSavedSearch searchBack;
    TryDamage(searchBytes, searchBack, [&] {
        EXPECT_TRUE(searchBack.m_strName.IsEmpty());
        EXPECT_EQ(searchBack.m_columns.GetSize(), 0);
    });

    CRegMap map;
    // Entries on both sides of a multiple of 32, and one far beyond them.
    for (int e : {0, 31, 32, 999})
        map.Set(e);
    const Bytes mapBytes = Store([&](CArchive& ar) { map.Serialize(ar); });
    CRegMap mapBack;
    // An emptied map has capacity -1, not 0.
    TryDamage(mapBytes, mapBack, [&] { EXPECT_EQ(mapBack.GetCapacity(), -1); });

    CRegTagDefs defs;
    const Bytes tagBytes = Store([&](CArchive& ar) { defs.Serialize(ar); });
    CRegTagDefs defsBack;
    // Empty here means equal to newly constructed definitions.
    TryDamage(tagBytes, defsBack, [&] { EXPECT_TRUE(defsBack == CRegTagDefs()); });
}
