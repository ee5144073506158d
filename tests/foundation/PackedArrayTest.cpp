#include "foundation/PackedArray.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CStringArray Make(const std::vector<std::string>& items)
{
    CStringArray a;
    for (const std::string& s : items)
        a.Add(CString(s.c_str(), (int)s.size()));
    return a;
}

std::vector<std::string> Items(const CStringArray& a)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.emplace_back((LPCTSTR)a[i], (size_t)a[i].GetLength());
    return v;
}

struct CPackCase {
    std::vector<std::string> items;
    const char* packed;
};

}  // namespace

TEST(PackedArray, WritesBothForms)
{
    const CPackCase cases[] = {
        {{}, "a0,"},
        {{"abc"}, "a1,3,abc"},
        {{""}, "a1,0,"},
        {{"ab", "cd", "e"}, "a3,2:2,1,abcde"},
        {{"x", "", "yz"}, "a3,1,0,2,xyz"},
        // Two runs of equal items among four: not fewer than half, still the "a" form.
        {{"p", "p", "q", "q"}, "a4,4:1,ppqq"},
        // One run of four equal items: the "r" form writes its text once.
        {{"ab", "ab", "ab", "ab"}, "r4,1,4:2,ab"},
        {{"a", "a", "a", "a", "a", "bb"}, "r6,2,5:1,2,abb"},
        {{"", "", "", ""}, "r4,1,4:0,"},
        // Separators and digits inside items are only text.
        {{"1,2", "3:4", "a0,"}, "a3,3:3,1,23:4a0,"},
    };
    for (const CPackCase& c : cases) {
        EXPECT_STREQ((LPCTSTR)PackStringArray(Make(c.items)), c.packed);
        CStringArray back;
        back.Add("stale");
        ASSERT_TRUE(UnpackStringArray(c.packed, back)) << c.packed;
        EXPECT_EQ(Items(back), c.items) << c.packed;
    }
}

TEST(PackedArray, NestedListsRoundTrip)
{
    const CString inner = PackStringArray(Make({"a", "", "b,c", "r2,1,"}));
    const CString middle = PackStringArray(Make({"b", (LPCTSTR)inner, (LPCTSTR)inner, "x"}));
    const CString outer = PackStringArray(Make({(LPCTSTR)middle, "", "\xC3\xA9t\xC3\xA9"}));
    CStringArray a, b, c;
    ASSERT_TRUE(UnpackStringArray(outer, a));
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(Items(a)[2], "\xC3\xA9t\xC3\xA9");  // lengths count bytes
    ASSERT_TRUE(UnpackStringArray(a[0], b));
    ASSERT_EQ(b.GetSize(), 4);
    EXPECT_TRUE(b[1] == inner && b[2] == inner);
    ASSERT_TRUE(UnpackStringArray(b[1], c));
    EXPECT_EQ(Items(c), (std::vector<std::string>{"a", "", "b,c", "r2,1,"}));
}

TEST(PackedArray, RefusesMalformedText)
{
    const char* const bad[] = {
        "",                       // empty
        "b1,1,x",                 // unknown form
        "a",                      // count missing
        "a,",                     // count missing
        "ax,",                    // count not a number
        "a-1,",                   // negative count
        "a1",                     // count not ended
        "a1,1",                   // entry not ended
        "a2,1,x",                 // fewer entries than the count
        "a2,1,1,x",               // texts shorter than the lengths
        "a1,1,xy",                // texts longer than the lengths
        "a0,x",                   // text after an empty list
        "a2,1:1,xy",              // run entry below 2
        "a2,0:1,xy",              // run entry below 2
        "a2,3:1,xyz",             // run covers more items than the count
        "a1,x,y",                 // length not a number
        "a1,1:,x",                // run without length
        "a1,99999999999,x",       // length beyond any text
        "r2,1,1,x",               // "r": run count short of the item count
        "r2,2,1,1,x",             // "r": texts shorter than the run lengths
        "r2,3,1,1,1,xyz",         // "r": more runs than items
        "r2,0,",                  // "r": no runs for two items
        "r2,1,2:1,",              // "r": text missing
        "r2,1,1:1,x",             // "r": run entry below 2
        "r2,1",                   // "r": run count not ended
        "a99999999,99999999:0,",  // millions of empty items from a short text
    };
    for (const char* text : bad) {
        CStringArray a;
        a.Add("stale");
        EXPECT_FALSE(UnpackStringArray(text, a)) << text;
        EXPECT_EQ(a.GetSize(), 0) << text;
    }
    CStringArray a;
    EXPECT_FALSE(UnpackStringArray(nullptr, a));
    // An item with a NUL byte (damage: no item holds one) is refused, not cut short.
    for (const std::string& text : {std::string("a2,2,1,ab\0", 10), std::string("r3,1,3:2,a\0", 11)}) {
        a.Add("stale");
        EXPECT_FALSE(UnpackStringArray(text.data(), int(text.size()), a)) << text.size();
        EXPECT_EQ(a.GetSize(), 0);
    }
}

// A list of an older file counts its items in Windows-1252 bytes; read as UTF-8 (as stored
// texts are), it still unpacks, into UTF-8 items.
TEST(PackedArray, ListsOfOlderFilesKeepTheirAccents)
{
    const std::string stored = StoredTextToUtf8("a2,4,5,caf\xE9\x80 100", 16);
    ASSERT_EQ(stored, "a2,4,5,caf\xC3\xA9\xE2\x82\xAC 100");
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(stored.c_str(), int(stored.size()), items));
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_EQ(items[0], CString("caf\xC3\xA9"));
    EXPECT_EQ(items[1], CString("\xE2\x82\xAC 100"));
    // A list the program wrote in UTF-8 is read as it is.
    CStringArray mine;
    mine.Add("caf\xC3\xA9");
    ASSERT_TRUE(UnpackStringArray(PackStringArray(mine), items));
    EXPECT_EQ(items[0], CString("caf\xC3\xA9"));
}

TEST(PackedArray, NumberArrays)
{
    CUIntArray v;
    EXPECT_STREQ((LPCTSTR)PackUIntArray(v), "0");
    v.Add(10);
    v.Add(0);
    v.Add(4294967295u);
    EXPECT_STREQ((LPCTSTR)PackUIntArray(v), "3,10,0,4294967295");
    CUIntArray back;
    ASSERT_TRUE(UnpackUIntArray("3,10,0,4294967295", back));
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back[2], 4294967295u);
    ASSERT_TRUE(UnpackUIntArray("0", back));
    EXPECT_EQ(back.GetSize(), 0);

    for (const char* bad :
         {"", "x", "2,1", "1,1,2", "1,", "1,-1", "1,4294967296", "1,1x", "3,1,2,3,", ",1", "99999999,1"}) {
        back.RemoveAll();
        back.Add(7);
        EXPECT_FALSE(UnpackUIntArray(bad, back)) << bad;
        EXPECT_EQ(back.GetSize(), 0) << bad;
    }
}
