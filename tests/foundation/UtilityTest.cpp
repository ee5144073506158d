/*
 * Exercises the base helpers with small in-memory data and files in the temp folder: index-based
 * sorting, growing byte and bit buffers, checksums, allocation wrappers, file kinds and listings,
 * owning arrays and machine queries. Sorting is observed through a probe that the sort reaches by
 * way of two callbacks. Ownership is observed through a static count of living objects, which has
 * to be back at zero once the arrays are gone. The expected capacities follow from the calls
 * before them, so the order of the steps within a test matters.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"

#include "foundation/BitWriter.h"
#include "foundation/ByteBuffer.h"
#include "foundation/Crc.h"
#include "foundation/FileKinds.h"
#include "foundation/Machine.h"
#include "foundation/Memory.h"
#include "foundation/OwningArray.h"
#include "foundation/Sort.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct CSortProbe {
    std::vector<int> values;
    int exchanges = 0;
};

// Builds the sign from two comparisons instead of a subtraction, which could overflow for values
// far apart. A non-zero user value turns the order round: for a = 3 and b = 1 the result is 1 with
// user 0 and -1 with user 1.
int CompareProbe(void* object, int i, int j, LPARAM user)
{
    auto* p = static_cast<CSortProbe*>(object);
    const int a = p->values[(size_t)i], b = p->values[(size_t)j];
    return user ? (b > a) - (b < a) : (a > b) - (a < b);
}

void ExchangeProbe(void* object, int i, int j)
{
    auto* p = static_cast<CSortProbe*>(object);
    std::swap(p->values[(size_t)i], p->values[(size_t)j]);
    ++p->exchanges;
}

}  // namespace

TEST(Utility, QuickSortIndexed)
{
    // A fixed seed gives the same data on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Sizes 0 and 1 have nothing to order. The patterns are random values with many duplicates,
    // already ascending, strictly descending from n to 1, and all equal.
    for (int n : {0, 1, 2, 8, 9, 100, 5000}) {
        for (int pattern = 0; pattern < 4; ++pattern) {
            CSortProbe probe;
            for (int i = 0; i < n; ++i)
                probe.values.push_back(pattern == 0   ? (int)(random() % 50)
                                       : pattern == 1 ? i
                                       : pattern == 2 ? n - i
                                                      : 3);
            std::vector<int> expected = probe.values;
            std::sort(expected.begin(), expected.end());
            QuickSortIndexed(&probe, n, CompareProbe, ExchangeProbe, 0);
            EXPECT_EQ(probe.values, expected) << n << " " << pattern;
        }
    }
    // The last argument reaches CompareProbe as its user value, so 1 sorts the same data
    // downwards.
    CSortProbe descending{{3, 1, 2}};
    QuickSortIndexed(&descending, 3, CompareProbe, ExchangeProbe, 1);
    EXPECT_EQ(descending.values, (std::vector<int>{3, 2, 1}));

    CUIntArray v;
    for (UINT x : {5u, 1u, 9u, 3u})
        v.Add(x);
    // The search needs sorted input. Sorting gives 1, 3, 5, 9, so 9 is at index 3 and the absent 4
    // yields -1.
    SortUIntArray(v);
    EXPECT_EQ(FindInSortedUIntArray(v, 9), 3);
    EXPECT_EQ(FindInSortedUIntArray(v, 4), -1);
}

TEST(Utility, BuffersAndChecksums)
{
    // Allocate adds to the size already in use, so the sizes run 1, 201 and 5201. Doubling 128 to
    // 256 is enough for 201, but doubling 256 falls short of 5201, and then the capacity is
    // exactly what is needed.
    CByteBuffer b;
    b.Allocate(1);
    EXPECT_EQ(b.GetCapacity(), 128u);  // at least 128 bytes
    b.Allocate(200);
    EXPECT_EQ(b.GetCapacity(), 256u);  // by the current capacity
    b.Allocate(5000);
    EXPECT_EQ(b.GetCapacity(), 5201u);  // by what is needed
    b.SetSize(100000);
    // A 64 KB step from 100000 reaches only 165536, less than the 169999 bytes needed, so the need
    // decides again.
    b.Allocate(70000 - 1);
    EXPECT_EQ(b.GetCapacity(), 100000u + 69999u);
    // The buffer is full at 169999, so a single byte forces the next growth, to 235535.
    b.Allocate(1);
    EXPECT_EQ(b.GetCapacity(), 169999u + 65536u);  // doubling stops at 64 KB
    // Reserving keeps the bytes and never shrinks.
    b.GetData()[0] = 0x5A;
    b.Reserve(10);
    EXPECT_EQ(b.GetCapacity(), 169999u + 65536u);
    b.Reserve(300000);
    EXPECT_EQ(b.GetCapacity(), 300000u);
    // The size is the sum 100000 + 69999 + 1. Reserve changes the capacity alone.
    EXPECT_EQ(b.GetSize(), 170000u);
    EXPECT_EQ(b.GetData()[0], 0x5A);

    // Bits are packed from the high end of each byte: 101 followed by 11111 makes 10111111, or
    // 0xBF. The ninth bit waits outside the counted size until Flush pads it with zeros to
    // 10000000, or 0x80.
    CBitWriter w;
    w.WriteBits(0x5, 3);
    w.WriteBits(0x1F, 5);
    w.WriteBit(true);
    EXPECT_EQ(w.GetSize(), 1u);
    w.Flush();
    ASSERT_EQ(w.GetSize(), 2u);
    EXPECT_EQ(w.GetData()[0], 0xBF);
    EXPECT_EQ(w.GetData()[1], 0x80);
    EXPECT_EQ(w.GetCapacity(), 1024u);
    // With the two bytes already written this makes 1026, just past the first 1024, so the
    // capacity doubles once.
    for (int i = 0; i < 1024; ++i)
        w.WriteBits(0xAB, 8);
    EXPECT_EQ(w.GetCapacity(), 2048u);

    const WORD* t = GetCrc16Table();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0x1189);
    EXPECT_EQ(t[0x80], 0xC488);  // 0x1189 rotated left by 7
    // The table is linear under exclusive or: the entry for 3 combines those for 1 and 2, giving
    // 0x329B.
    EXPECT_EQ(t[3], 0x1189 ^ 0x2312);
    const BYTE data[] = {0x12, 0x34};
    // The word form takes the high byte first, so 0x1234 must match the bytes 0x12, 0x34 in that
    // order.
    EXPECT_EQ(UpdateCrc16Word(0, 0x1234), UpdateCrc16(0, data, 2));
    // The caller passes 0 as the start value, so the inversions of the standard CRC-32 take place
    // inside the function.
    EXPECT_EQ(UpdateCrc32(0, "123456789", 9), 0xCBF43926u);
}

TEST(Utility, Memory)
{
    EXPECT_EQ(XMalloc(0), nullptr);
    void* p = XCalloc(4, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<int*>(p)[3], 0);
    p = XRealloc(p, 64);
    EXPECT_EQ(XRealloc(p, 0), nullptr);
    // The product does not fit in size_t: with 64 bits, (2^63 - 1) * 4 is 2^65 - 4. It must be
    // reported by an exception and not wrap round to another size.
    EXPECT_THROW(XCalloc((size_t)-1 / 2, 4), CMemoryException);
    EXPECT_THROW(XMalloc((size_t)-1 / 2), CMemoryException);
}

TEST(Utility, FileKindsAndListing)
{
    CArray<EFileExtension, EFileExtension> kinds;
    GetFileKindExtensions(FILEKIND_PICTURES, kinds);
    ASSERT_EQ(kinds.GetSize(), 5);
    EXPECT_EQ(kinds[0], FILEKIND_JPEG);
    EXPECT_EQ(kinds[4], FILEKIND_TGF);
    // A single kind is not a group and has no members. The five entries from the call before must
    // be gone as well.
    GetFileKindExtensions(FILEKIND_JPEG, kinds);
    EXPECT_EQ(kinds.GetSize(), 0);
    EXPECT_STREQ(GetFileExtensionText(5), "jpg,jpe,jpeg");
    // TRUE asks for just the first extension of the list.
    EXPECT_STREQ(GetFileExtensionText(5, TRUE), "jpg");
    EXPECT_STREQ(GetFileExtensionText(3), "emf");
    EXPECT_STREQ(GetFileExtensionText(0), "???");
    EXPECT_STREQ(GetFileExtensionText(24), "???");
    EXPECT_EQ(GetFileKindFromExtension("/x/Photo.JPEG"), FILEKIND_JPEG);
    EXPECT_EQ(GetFileKindFromExtension("notes.txt"), FILEKIND_TEXT);
    EXPECT_EQ(GetFileKindFromExtension("noext"), 0);
    // Databases: the one extension the sessions, the locator and the file dialogs share.
    EXPECT_STREQ(GetFileExtensionText(FILEKIND_DATABASE), GetDatabaseExtension());
    EXPECT_EQ(GetFileKindFromExtension("/herds/Main." + GetDatabaseExtension()), FILEKIND_DATABASE);

    const CString folder = JoinPath(GetTempFolder(), "dirlist");
    CreateFolder(folder);
    for (const char* name : {"a.jpg", "b.JPG", ".hidden.jpg", "c.png"})
        std::ofstream(JoinPath(folder, name).GetString()) << "x";
    CDirListArray list;
    // The name .hidden.jpg fits the pattern too, but the listing leaves it out.
    EXPECT_TRUE(list.Fill(JoinPath(folder, "*.jpg")));
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        names.emplace_back(list[i].strFileName.GetString());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "b.JPG"}));  // wildcards ignore case
    EXPECT_FALSE(list.Fill(JoinPath(folder, "*.gif")));

    // Picture files by kind: JPEG first, then bitmaps, enhanced metafiles, metafiles, tgf.
    const CString pictures = JoinPath(GetTempFolder(), "pictures");
    CreateFolder(pictures);
    CStringArray found;
    // The list is replaced, not appended to: an old entry must vanish even when the folder has no
    // pictures.
    found.Add("stale");
    ListPictureFiles(pictures, found);
    EXPECT_EQ(found.GetSize(), 0);
    for (const char* name : {"d.tgf", "a.bmp", "c.wmf", "e.emf", "b.jpg", "notes.txt", "f.jpeg"})
        std::ofstream(JoinPath(pictures, name).GetString()) << "x";
    ListPictureFiles(pictures, found);
    std::vector<std::string> order;
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        order.emplace_back(found[i].GetString());
    // Seven files were written, but notes.txt is no picture. Stopping here on a wrong count also
    // keeps the partial sort below within the vector.
    ASSERT_EQ(order.size(), 6u);
    std::sort(order.begin(), order.begin() + 2);  // the two JPEG patterns come in any order
    EXPECT_EQ(order, (std::vector<std::string>{"b.jpg", "f.jpeg", "a.bmp", "e.emf", "c.wmf", "d.tgf"}));
}

namespace {

// Counts its living instances, so that a leak or a double delete by the arrays shows up as a wrong
// number. Clone goes through the counting constructor, so copies are included.
class CProbeValue : public CCloneableObject {
public:
    explicit CProbeValue(int v = 0) : value(v) { ++alive; }
    ~CProbeValue() override { --alive; }
    CCloneableObject* Clone() const override { return new CProbeValue(value); }
    BOOL IsEqual(const CCloneableObject& other) const override
    {
        // The cast is unchecked; the caller must already know that both objects have the same
        // class.
        return static_cast<const CProbeValue&>(other).value == value;
    }
    int value;
    static int alive;
};
int CProbeValue::alive = 0;

}  // namespace

TEST(Utility, OwningArraysAndMachine)
{
    {
        // The inner block ends the arrays' lives before the final count is checked.
        COwningObArray a, b;
        a.Add(new CProbeValue(1));
        a.Add(nullptr);
        a.Add(new CProbeValue(3));
        b.Add(new CProbeValue(9));
        // The 9 held by b is deleted and replaced by copies of 1 and 3, with the null element kept
        // as null. Two objects in each array make 4.
        b.CloneFrom(a);
        EXPECT_EQ(CProbeValue::alive, 4);
        EXPECT_EQ(b.GetAt(1), nullptr);
        EXPECT_TRUE(a.HasSameClassesAs(b));
        // The values count as well as the classes: changing the copied 3 to 4 is enough to make
        // the arrays differ.
        static_cast<CProbeValue*>(b.GetAt(2))->value = 4;
        EXPECT_FALSE(a.HasSameClassesAs(b));
        b.RemoveAndDeleteAt(0);
        EXPECT_EQ(CProbeValue::alive, 3);
    }
    EXPECT_EQ(CProbeValue::alive, 0);  // both arrays deleted their elements

    CBOOLArray flags;
    EXPECT_EQ(flags.GetSize(), 0);

    EXPECT_GT(GetPhysicalMemoryMB(), 0);
    const int memoryClass = GetMachineMemoryClass();
    EXPECT_GE(memoryClass, 0);
    EXPECT_LE(memoryClass, 4);
    // An override takes the place of the measured class.
    SetMachineMemoryClassOverride(1);
    EXPECT_EQ(GetMachineMemoryClass(), 1);
    SetMachineMemoryClassOverride(-1);
    // A path that is given wins; the special folder is used for an empty one.
    EXPECT_EQ(GetPathOrSpecialFolder("/x", SPECIALFOLDER_DATA), "/x");
    EXPECT_EQ(GetPathOrSpecialFolder("", SPECIALFOLDER_TEMP), GetTempFolder());
}
