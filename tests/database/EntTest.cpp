/*
 * Checks how records refer to each other and how they are ordered. Link references are packed into
 * and unpacked from one DWORD, and such values then serve as the back-references that a CEnt keeps
 * in reusable slots. The ordering test completes a schema first, points each record at it and only
 * then sets and compares field values. Two copy checks confirm that a copied record is independent
 * of its source, and the last test pins the bit order of CBitWriter.
 */
#include "foundation/BitWriter.h"

#include "database/Ent.h"
#include "database/EntCompareData.h"
#include "database/EntConfig.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Ent, PackedBackReferences)
{
    int entry = 0, regNo = 0, ref = 0;
    // Bits 0-19 hold the entry, bits 20-23 regNo and bits 24-29 ref: here 0xFFFFF, 3 and 0x0A.
    UnpackLinkRef(0x0A3FFFFF, entry, regNo, ref);
    EXPECT_EQ(entry, 0xFFFFF);
    EXPECT_EQ(regNo, 3);
    EXPECT_EQ(ref, 10);
    EXPECT_EQ(PackLinkRef(0xFFFFF, 3, 10), DWORD(0x0A3FFFFF));

    // The link kind is bits 24-29 both ways: nothing reaches bits 30 and 31.
    EXPECT_EQ(PackLinkRef(1, 2, 37), DWORD(0x25200001));
    // An oversized kind is masked to six bits, 0xFF to 0x3F.
    EXPECT_EQ(PackLinkRef(1, 2, 0xFF), DWORD(0x3F200001));
    UnpackLinkRef(0xC0000000 | PackLinkRef(5, 8, 37), entry, regNo, ref);
    EXPECT_EQ(entry, 5);
    EXPECT_EQ(regNo, 8);
    EXPECT_EQ(ref, 37);
    for (int k = 0; k < REF_COUNT; ++k) {
        UnpackLinkRef(PackLinkRef(0x12345, 15, k), entry, regNo, ref);
        EXPECT_EQ(ref, k);
        EXPECT_EQ(regNo, 15);
        EXPECT_EQ(entry, 0x12345);
    }

    CDWordArray packed;
    for (DWORD v : {PackLinkRef(1, 1, 1), DWORD(0), PackLinkRef(2, 1, 1), PackLinkRef(3, 0, 4)})
        packed.Add(v);
    CMap<DWORD, DWORD, int, int> counts;
    // The stale key 999 must be gone after counting. The zero reference is skipped, so four
    // elements give two keys, each regNo << 6 | ref.
    counts.SetAt(999, 1);
    CountLinkRefsByKind(packed, counts);
    EXPECT_EQ(counts.GetCount(), 2);
    int n = 0;
    EXPECT_TRUE(counts.Lookup((1u << 6) | 1u, n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(counts.Lookup(4u, n));
    EXPECT_EQ(n, 1);
}

TEST(Ent, BackReferenceSlots)
{
    CEnt ent;
    CRefArray fathers;
    fathers.Add(ref_a_father);
    EXPECT_EQ(ent.CountBackRefsOfKinds(fathers), 0);

    const DWORD a = PackLinkRef(10, 1, ref_a_father), b = PackLinkRef(11, 1, ref_a_mother);
    ent.AddBackRef(a);
    ent.AddBackRef(b);
    EXPECT_EQ(ent.GetBackRefSlots(), 2);
    EXPECT_EQ(ent.CountBackRefsOfKinds(fathers), 1);
    // Removal frees the slot without moving b, which is why c later lands at index 0 and the slot
    // total stays 2.
    EXPECT_TRUE(ent.RemoveBackRef(a));
    EXPECT_FALSE(ent.RemoveBackRef(a));
    EXPECT_EQ(ent.GetBackRefCount(), 1);
    EXPECT_EQ(ent.CountBackRefsOfKinds(fathers), 0);
    // A new back-reference takes the free slot.
    const DWORD c = PackLinkRef(12, 1, ref_a_father);
    ent.AddBackRef(c);
    EXPECT_EQ(ent.GetBackRefSlots(), 2);
    EXPECT_EQ(ent.GetBackRef(0), c);
    fathers.Add(ref_a_mother);
    EXPECT_EQ(ent.CountBackRefsOfKinds(fathers), 2);
    EXPECT_THROW(ent.GetBackRef(2), CInvalidArgException);

    CEnt copy;
    copy.CopyFrom(ent);
    EXPECT_EQ(copy.GetBackRefSlots(), 2);
    EXPECT_EQ(copy.GetBackRef(1), b);
    ent.RemoveBackRef(b);
    EXPECT_EQ(copy.GetBackRef(1), b);
}

TEST(Ent, UnsetValuesSortLastInBothDirections)
{
    CEntConfig cfg;
    cfg.AddTextField(a_str_name, 0x6, "Name\nName\nName\nName\n20", nullptr);
    cfg.AddCountField(g_int_u1, 0x6, "C\nC\nC\nC\n4");
    cfg.BuildIndexes();

    std::vector<std::unique_ptr<CEnt>> ents;
    // The empty name leaves its field unset, and the two equal names make a tie that only a second
    // key can break.
    for (const char* name : {"b", "", "a", "a"}) {
        auto e = std::make_unique<CEnt>();
        e->SetConfig(&cfg);
        e->ResetFieldCache();
        e->SetTextOrNull(a_str_name, name);
        ents.push_back(std::move(e));
    }
    static_cast<CIntFieldVal*>(ents[2]->GetFieldVal(g_int_u1))->SetInt(5);
    static_cast<CIntFieldVal*>(ents[3]->GetFieldVal(g_int_u1))->SetInt(-5);

    // Direction reverses the comparison of set values only; an unset name ranks after a set one
    // either way.
    for (BOOL ascending : {TRUE, FALSE}) {
        CEntCompareData order;
        order.AddKey(new CFieldCompareData(a_str_name, ascending));
        EXPECT_EQ(ents[1]->CompareFields(*ents[0], order), 1);
        EXPECT_EQ(ents[0]->CompareFields(*ents[1], order), -1);
        EXPECT_EQ(ents[0]->CompareFields(*ents[2], order), ascending ? 1 : -1);
        EXPECT_EQ(ents[2]->CompareFields(*ents[3], order), 0);
        order.AddKey(new CFieldCompareData(g_int_u1, TRUE));
        EXPECT_EQ(ents[2]->CompareFields(*ents[3], order), 1);
        // The third argument limits the comparison to the first key, so 5 against -5 is not
        // reached.
        EXPECT_EQ(ents[2]->CompareFields(*ents[3], order, 1), 0);
        // Both unset: equal, next key.
        EXPECT_EQ(ents[1]->CompareFields(*ents[1], order), 0);
    }

    CEnt copy;
    copy.SetConfig(&cfg);  // a record kind's records carry their schema from construction
    copy.CopyFrom(*ents[2]);
    EXPECT_STREQ(copy.PeekFieldVal(a_str_name)->GetText(nullptr), "a");
    ents[2]->SetTextOrNull(a_str_name, "z");
    EXPECT_STREQ(copy.PeekFieldVal(a_str_name)->GetText(nullptr), "a");
}

TEST(Ent, PackingBitWriter)
{
    // Twelve bits: the top four first, then a whole byte.
    CBitWriter w;
    w.WriteBits(0xABC, 12);
    // Flush pads the last four bits with zeros, giving 0xC0 and a bit count of 16 instead of 12.
    w.Flush();
    ASSERT_EQ(w.GetSize(), 2u);
    EXPECT_EQ(w.GetData()[0], 0xAB);
    EXPECT_EQ(w.GetData()[1], 0xC0);
    EXPECT_EQ(w.GetBitCount(), 16u);

    CBitWriter v;
    v.WriteBits(0x12345678, 32);
    v.WriteBit(true);
    v.Flush();
    ASSERT_EQ(v.GetSize(), 5u);
    EXPECT_EQ(v.GetData()[0], 0x12);
    EXPECT_EQ(v.GetData()[3], 0x78);
    EXPECT_EQ(v.GetData()[4], 0x80);
}
