/*
 * Drives the array, map and list containers, plain and typed-pointer, through their public calls
 * and compares the outcome with values worked out by hand or with standard containers. The string
 * tests flatten a container to comma-separated text with Join or JoinList, so one comparison
 * covers content, order and count. The lifetime tests store Tracked elements, whose shared counter
 * must equal the number of stored elements while the containers live and 0 after their scope
 * closes. Misuse is expected to surface as CInvalidArgException.
 */
#include "platform/base/Collections.h"
#include "platform/base/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

// An element that counts its live instances, so that every construction is matched by
// exactly one destruction.
struct Tracked {
    // Shared by the array, map and list lifetime tests, so each sets it to 0 before it builds a
    // container.
    static int live;
    int n = 0;
    Tracked() { ++live; }
    Tracked(int v) : n(v) { ++live; }
    Tracked(const Tracked& o) : n(o.n) { ++live; }
    // A moved-from object still exists and still gets destroyed, so a move construction counts up
    // just like a copy.
    Tracked(Tracked&& o) noexcept : n(o.n) { ++live; }
    // Assignment neither creates nor ends an object, so both defaulted operators rightly leave the
    // counter alone.
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) noexcept = default;
    ~Tracked() { --live; }
    bool operator==(const Tracked& o) const { return n == o.n; }
};
int Tracked::live = 0;

// The comma depends on the index, not on the text so far, so empty elements stay visible: "d", "",
// "b" gives "d,,b".
CString Join(const CStringArray& a)
{
    CString s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (i > 0)
            s += ",";
        s += a[i];
    }
    return s;
}

// For "x,y" the first pass finds the comma at 1 and adds Mid(0, 1), then start becomes 2, no comma
// is left, and Mid(2, 1) adds "y" before the break. Empty text skips the loop and gives an empty
// array, not one empty element.
CStringArray Split(const char* text)
{
    CStringArray a;
    CString s(text);
    int start = 0;
    while (!s.IsEmpty()) {
        int comma = s.Find(',', start);
        a.Add(s.Mid(start, comma < 0 ? s.GetLength() - start : comma - start));
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return a;
}

// GetNext returns the element and moves pos on, so the for statement has no step of its own. The
// comma depends on the text built so far, so empty strings at the head of a list leave no mark.
template <class LIST> CString JoinList(const LIST& list)
{
    CString s;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (!s.IsEmpty())
            s += ",";
        s += list.GetNext(pos);
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Arrays

TEST(Array, GrowsByAddAndSetSizeKeepingElements)
{
    CStringArray a;
    // The second argument is the grow step. A small one makes it likely that the adds move the
    // storage many times, and the reread below would show an element lost on the way.
    a.SetSize(0, 3);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(a.Add(CString(std::to_string(i).c_str())), i);
    ASSERT_EQ(a.GetSize(), 1000);
    EXPECT_EQ(a.GetUpperBound(), 999);
    for (int i = 0; i < 1000; ++i)
        ASSERT_STREQ(a[i], std::to_string(i).c_str());

    a.SetSize(5);
    a.FreeExtra();
    EXPECT_EQ(Join(a), "0,1,2,3,4");
    // Growing from 5 to 7 adds two empty strings, which Join shows as two trailing commas.
    a.SetSize(7, 100);
    EXPECT_EQ(Join(a), "0,1,2,3,4,,");
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // RemoveAll is expected to give up the storage as well, not just set the size to 0.
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(Array, NewElementsAreZeroEvenAfterShrinking)
{
    CDWordArray a;
    a.SetSize(8);
    for (INT_PTR i = 0; i < 8; ++i)
        a[i] = 0xDEAD;
    // Slots 2 to 7 drop out of the array while they hold 0xDEAD. Growing again must hand them out
    // as zero, even if the same memory is reused; slots 0 and 1 keep their values.
    a.SetSize(2);
    a.SetSize(8);
    EXPECT_EQ(a[1], 0xDEADu);
    for (INT_PTR i = 2; i < 8; ++i)
        EXPECT_EQ(a[i], 0u) << i;
}

TEST(Array, BadSizesAndIndexesThrow)
{
    CUIntArray a;
    EXPECT_THROW(a.SetSize(-1), CInvalidArgException);
    a.SetSize(3);
    // The const reference selects the const overload of GetAt, so both overloads have their range
    // check tested.
    const CUIntArray& c = a;
    // With three elements the valid indexes are 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(a.GetAt(3), CInvalidArgException);
    EXPECT_THROW(c.GetAt(-1), CInvalidArgException);
    // Plain indexing does not grow the array; only SetAtGrow below may write past the end.
    EXPECT_THROW(a[3] = 1, CInvalidArgException);
    EXPECT_THROW(a.SetAt(-1, 1), CInvalidArgException);
    EXPECT_THROW(a.ElementAt(4), CInvalidArgException);
    // The start is valid, but two elements from index 2 would reach index 3, so the whole range
    // must be checked.
    EXPECT_THROW(a.RemoveAt(2, 2), CInvalidArgException);
    EXPECT_THROW(a.RemoveAt(-1), CInvalidArgException);
    EXPECT_THROW(a.InsertAt(-1, 1u), CInvalidArgException);
    EXPECT_THROW(a.SetAtGrow(-1, 1u), CInvalidArgException);
    // None of the rejected calls may have changed the size.
    EXPECT_EQ(a.GetSize(), 3);

    // Writing index 5 of a three-element array makes the size 6, and the skipped indexes 3 and 4
    // become 0.
    a.SetAtGrow(5, 9u);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[4], 0u);
    EXPECT_EQ(a[5], 9u);
}

TEST(Array, InsertAndRemoveStrings)
{
    // Each edit is a lambda without captures, which converts to a plain function pointer and so
    // fits in a static table.
    struct Case {
        const char* name;
        void (*edit)(CStringArray&);
        const char* expected;
    };
    // Each row starts from "a,b,c,d". An insert past the end pads the gap: at index 6, slots 4 and
    // 5 stay empty. Rows that pass an element of the array itself need its value to survive the
    // shifting or reallocation that the same call causes. Inserting the array into itself at 2
    // splits the original around a full copy: a,b then a,b,c,d then c,d.
    static const Case cases[] = {
        {"insert at head", [](CStringArray& a) { a.InsertAt(0, CString("x")); }, "x,a,b,c,d"},
        {"insert three in middle", [](CStringArray& a) { a.InsertAt(2, CString("x"), 3); }, "a,b,x,x,x,c,d"},
        {"insert at end", [](CStringArray& a) { a.InsertAt(4, CString("x")); }, "a,b,c,d,x"},
        {"insert beyond end pads", [](CStringArray& a) { a.InsertAt(6, CString("x"), 2); }, "a,b,c,d,,,x,x"},
        {"insert own element", [](CStringArray& a) { a.InsertAt(0, a[3], 2); }, "d,d,a,b,c,d"},
        {"insert nothing", [](CStringArray& a) { a.InsertAt(1, CString("x"), 0); }, "a,b,c,d"},
        {"add own element while full",
         [](CStringArray& a) {
             // Dropping the spare capacity leaves no room for another element, so Add has to move
             // the storage while its argument still refers to the old one.
             a.FreeExtra();
             a.Add(a[0]);
             // Index 4 is the "a" that the line above appended, hence two of them at the end.
             a.Add(a[4]);
         },
         "a,b,c,d,a,a"},
        {"set grow with own element",
         [](CStringArray& a) {
             a.FreeExtra();
             a.SetAtGrow(5, a[1]);
         },
         "a,b,c,d,,b"},
        {"remove head", [](CStringArray& a) { a.RemoveAt(0); }, "b,c,d"},
        {"remove middle two", [](CStringArray& a) { a.RemoveAt(1, 2); }, "a,d"},
        {"remove tail", [](CStringArray& a) { a.RemoveAt(3); }, "a,b,c"},
        {"remove all four", [](CStringArray& a) { a.RemoveAt(0, 4); }, ""},
        {"remove none", [](CStringArray& a) { a.RemoveAt(4, 0); }, "a,b,c,d"},
        {"insert other array",
         [](CStringArray& a) {
             CStringArray b = Split("x,y");
             // Passing a pointer to an array inserts its elements in order, here between "a" and
             // "b".
             a.InsertAt(1, &b);
         },
         "a,x,y,b,c,d"},
        {"insert itself", [](CStringArray& a) { a.InsertAt(2, &a); }, "a,b,a,b,c,d,c,d"},
        {"append itself", [](CStringArray& a) { EXPECT_EQ(a.Append(a), 4); }, "a,b,c,d,a,b,c,d"},
        {"copy other",
         [](CStringArray& a) {
             CStringArray b = Split("x,y");
             a.Copy(b);
         },
         "x,y"},
    };
    for (const Case& c : cases) {
        CStringArray a = Split("a,b,c,d");
        c.edit(a);
        EXPECT_EQ(Join(a), c.expected) << c.name;
    }
}

TEST(Array, ElementsAreConstructedAndDestroyedOnce)
{
    Tracked::live = 0;
    {
        CArray<Tracked> a;
        for (int i = 0; i < 100; ++i)
            a.Add(Tracked(i));
        // The inserted value lives in the array being shifted. The count goes from 100 to 107
        // here, and to 87 after the removal.
        a.InsertAt(10, a[50], 7);
        a.RemoveAt(3, 20);
        a.SetSize(200, 16);
        a.SetSize(40);
        a.FreeExtra();
        // Both arrays hold 40 elements at this point. Appending makes b 80 long, and inserting b
        // makes a 120 long.
        CArray<Tracked> b(a);
        b.Append(a);
        a.InsertAt(0, &b);
        CArray<Tracked> c(std::move(b));
        // The move must leave b empty; elements left in it would also upset the live count below.
        EXPECT_EQ(b.GetSize(), 0);
        // Assigning 80 elements over 120 must destroy the surplus, so the live count is 80 + 80 =
        // 160.
        a = c;
        EXPECT_EQ(a.GetSize(), 80);
        EXPECT_EQ(Tracked::live, a.GetSize() + c.GetSize());
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(Array, TypedPointerArrayHandsOutItsType)
{
    struct CCavy : CObject {
        int weight = 0;
    };
    // Declared before the array, so the objects outlive the pointers stored in it.
    CCavy one, two;
    CTypedPtrArray<CObArray, CCavy*> a;
    EXPECT_EQ(a.Add(&one), 0);
    a.InsertAt(0, &two);
    // Inserting two at the head moved one to index 1. Reaching weight without a cast shows that
    // the element type is CCavy*.
    a[1]->weight = 900;
    EXPECT_EQ(a.GetAt(0), &two);
    EXPECT_EQ(one.weight, 900);
    // ElementAt returns a reference to the stored pointer, so assigning to slot changes the array
    // itself.
    CCavy*& slot = a.ElementAt(0);
    slot = &one;
    EXPECT_EQ(a[0], &one);
}

// ---------------------------------------------------------------------------------------------
// Maps

TEST(Map, IntegerKeysHashByOneParkMillerStep)
{
    // The keys sit around the point where the product first passes the modulus: 16807 * 127773 is
    // 2147480811, still below 2147483647, while 127774 gives 2147497618, which reduces to 13971.
    const std::int64_t keys[] = {0, 1, 2, 127772, 127773, 127774, 1000000, 0xFFFFF, 0x100000, 2147483646};
    for (std::int64_t k : keys) {
        // Computed in 64 bits, because the product for the largest key does not fit in 32.
        std::int64_t expected = (16807 * k) % 2147483647;
        EXPECT_EQ(HashKey<int>(static_cast<int>(k)), static_cast<UINT>(expected)) << k;
        EXPECT_EQ(HashKey<DWORD>(static_cast<DWORD>(k)), static_cast<UINT>(expected)) << k;
    }
    // A string must hash alike as a literal and as a CString, or a key stored in one form could
    // not be found through the other.
    EXPECT_EQ(HashKey<LPCTSTR>("Agouti"), HashKey<const CString&>(CString("Agouti")));
}

TEST(Map, ManyIntegerKeysInsertLookupRemoveAndRehash)
{
    CMap<int, int, CString, LPCTSTR> map;
    // 5000 keys in 101 buckets average about 50 to a bucket, so lookup and removal have to cope
    // with many collisions.
    map.InitHashTable(101);
    const int n = 5000;
    for (int k = 0; k < n; ++k)
        map.SetAt(k * 7, std::to_string(k).c_str());
    // Key 7 belongs to k = 1, which is odd and so survives the removals below with its new value.
    map[7] = "one";  // existing key: replaced
    EXPECT_EQ(map.GetCount(), n);

    for (int k = 0; k < n; k += 2)
        EXPECT_TRUE(map.RemoveKey(k * 7));
    // Key 0 has just been removed, and 3 is not a multiple of 7 and was not added.
    EXPECT_FALSE(map.RemoveKey(0));
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_EQ(map.GetCount(), n / 2);

    map.InitHashTable(1009);  // rehash with pairs in it
    EXPECT_EQ(map.GetHashTableSize(), 1009u);
    CString value;
    for (int k = 0; k < n; ++k) {
        BOOL found = map.Lookup(k * 7, value);
        // The comparison is with a bool, so Lookup has to return exactly 1 for a hit, not merely
        // something nonzero.
        ASSERT_EQ(found, k % 2 == 1) << k;
        if (found) {
            ASSERT_STREQ(value, k == 1 ? "one" : std::to_string(k).c_str());
        }
    }

    std::set<int> seen;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key;
        map.GetNextAssoc(pos, key, value);
        // insert reports false for a key already in the set, so a pair handed out twice fails
        // here.
        EXPECT_TRUE(seen.insert(key).second) << key;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n / 2));
}

TEST(Map, IteratesBucketsInOrderNewestFirstInABucket)
{
    CMap<int, int, int, int> map;
    map.InitHashTable(7);
    std::vector<std::pair<std::int64_t, int>> expected;  // (bucket, -insertion) per key
    std::map<int, int> insertion;
    for (int k : {5, 12, 40, 3, 19, 100, 8, 64, 77, 31, 2, 1}) {
        map[k] = k * 2;
        // Repeats the hash in 64 bits and reduces it to the 7 buckets set above.
        std::int64_t bucket = (16807 * static_cast<std::int64_t>(k)) % 2147483647 % 7;
        insertion[k] = static_cast<int>(insertion.size());
        // Sorting by this rank gives bucket order first and newest first within a bucket. Twelve
        // insertions stay well below the factor 100, so buckets cannot mix. Key 5, inserted first,
        // ranks 0 and key 1, inserted last, ranks -11, so 1 comes before 5.
        expected.push_back({bucket * 100 - insertion[k], k});
    }
    std::sort(expected.begin(), expected.end());

    std::vector<int> order;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key, value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, key * 2);
        order.push_back(key);
    }
    ASSERT_EQ(order.size(), expected.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], expected[i].second) << i;

    // A copy iterates in the same order.
    CMap<int, int, int, int> copy(map);
    // Adding the pairs again in iteration order would reverse each bucket, since the newest comes
    // first, so a copy has to take care to keep the order.
    pos = copy.GetStartPosition();
    for (size_t i = 0; pos != nullptr; ++i) {
        int key, value;
        copy.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key, order[i]);
    }
}

TEST(Map, StringKeysAndRemovalWhileIterating)
{
    CMapStringToString map(4);
    map.InitHashTable(17);
    for (int i = 0; i < 300; ++i) {
        CString key;
        key.Format("Käfig %d", i);
        map[key] = key + " wert";
    }
    // The empty string is a key like any other, which makes 301 pairs.
    map.SetAt("", "empty key");
    EXPECT_EQ(map.GetCount(), 301);
    CString value;
    ASSERT_TRUE(map.Lookup("Käfig 42", value));
    EXPECT_EQ(value, "Käfig 42 wert");
    ASSERT_TRUE(map.Lookup("", value));
    EXPECT_EQ(value, "empty key");
    EXPECT_FALSE(map.Lookup("käfig 42", value));  // keys are compared exactly
    // Indexing with an unknown key adds it with an empty value, so this check itself raises the
    // count to 302.
    EXPECT_TRUE(map["new"].IsEmpty());
    EXPECT_EQ(map.GetCount(), 302);

    // Remove every pair just after it is handed out.
    int visited = 0;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        map.GetNextAssoc(pos, key, value);
        // GetNextAssoc has already moved pos past this pair, so removing it leaves the iteration
        // intact.
        EXPECT_TRUE(map.RemoveKey(key));
        ++visited;
    }
    EXPECT_EQ(visited, 302);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // Emptying the map pair by pair keeps the bucket count, and the map can be filled again.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    map["again"] = "works";
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(Map, MisuseThrows)
{
    CMapWordToPtr map;
    POSITION pos = nullptr;
    WORD key;
    void* value;
    // GetNextAssoc needs a position that is not null, which is why the iteration loops test pos
    // before each call.
    EXPECT_THROW(map.GetNextAssoc(pos, key, value), CInvalidArgException);
    EXPECT_THROW(map.InitHashTable(0), CInvalidArgException);
}

TEST(Map, ValuesAndKeysAreDestroyedOnce)
{
    Tracked::live = 0;
    {
        CMap<int, int, Tracked, const Tracked&> map(3);
        // Indexing creates the value and the temporary is then assigned to it; the temporary is
        // gone at the end of the statement, leaving one live object per key.
        for (int i = 0; i < 200; ++i)
            map[i] = Tracked(i);
        // Removes the 67 multiples of 3 from 0 to 198 and leaves 133 pairs, so the copy and the
        // moved map together account for 266 live values.
        for (int i = 0; i < 200; i += 3)
            map.RemoveKey(i);
        CMap<int, int, Tracked, const Tracked&> copy(map);
        CMap<int, int, Tracked, const Tracked&> moved(std::move(map));
        EXPECT_EQ(map.GetCount(), 0);
        EXPECT_EQ(Tracked::live, copy.GetCount() + moved.GetCount());
        const auto* pair = moved.PLookup(100);
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->value.n, 100);
        // 99 is a multiple of 3 and was removed, while 100 was kept.
        EXPECT_EQ(moved.PLookup(99), nullptr);
    }
    EXPECT_EQ(Tracked::live, 0);
}

namespace {
struct CLitterKey {
    int dam;
    int sire;
    bool operator==(const CLitterKey& o) const { return dam == o.dam && sire == o.sire; }
};
}  // namespace

// Specialized for const CLitterKey&, the argument type that the map below names, and placed before
// that map because a specialization must be declared before its first use.
template <> inline UINT HashKey<const CLitterKey&>(const CLitterKey& key)
{
    // Equal keys must give equal hashes, so only fields compared by operator== go in. The factor
    // separates swapped pairs: {1, 2} gives 33 and {2, 1} gives 64. Unsigned arithmetic wraps on
    // overflow, where signed would be undefined.
    return static_cast<UINT>(key.dam) * 31u + static_cast<UINT>(key.sire);
}

TEST(Map, OwnKeyTypeWithItsHash)
{
    CMap<CLitterKey, const CLitterKey&, CArray<int, int>, const CArray<int, int>&> map;
    // The first use of a key creates an empty array and Add works on the stored one, so the next
    // line extends the same entry.
    map[{1, 2}].Add(10);
    map[{1, 2}].Add(11);
    map[{2, 1}].Add(20);
    EXPECT_EQ(map.GetCount(), 2);
    CArray<int, int> pups;
    ASSERT_TRUE(map.Lookup({1, 2}, pups));
    EXPECT_EQ(pups.GetSize(), 2);
    EXPECT_EQ(pups[1], 11);
    EXPECT_TRUE(map.RemoveKey({2, 1}));
    EXPECT_FALSE(map.Lookup({2, 1}, pups));
}

TEST(Map, TypedPointerMap)
{
    struct CCavy : CObject {
        int weight = 0;
    };
    CCavy one, two;
    CTypedPtrMap<CMapStringToOb, CString, CCavy*> map;
    map["Bella"] = &one;
    map.SetAt("Max", &two);
    map["Bella"]->weight = 850;
    // Lookup fills a CCavy* directly, so callers need no cast from the base class pointer.
    CCavy* found = nullptr;
    ASSERT_TRUE(map.Lookup("Bella", found));
    EXPECT_EQ(found, &one);
    EXPECT_EQ(one.weight, 850);

    std::set<CCavy*> seen;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        CCavy* cavy;
        map.GetNextAssoc(pos, name, cavy);
        seen.insert(cavy);
    }
    // Compared as a set, so the test does not depend on the order in which the map hands out its
    // pairs.
    EXPECT_EQ(seen, (std::set<CCavy*>{&one, &two}));
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST(List, PositionsAddInsertFindAndWalkBothWays)
{
    CStringList list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_THROW(list.GetHead(), CInvalidArgException);
    EXPECT_THROW(list.RemoveTail(), CInvalidArgException);

    // b and d are kept while other elements are added around them, and must go on naming the same
    // elements.
    POSITION b = list.AddTail("b");
    list.AddHead("a");
    POSITION d = list.AddTail("d");
    list.InsertBefore(d, "c");
    list.InsertAfter(d, "e");
    // A null position means the end of the list on that side: before everything here, after
    // everything on the next line.
    list.InsertBefore(nullptr, "head");
    list.InsertAfter(nullptr, "tail");
    EXPECT_EQ(JoinList(list), "head,a,b,c,d,e,tail");
    EXPECT_EQ(list.GetCount(), 7);

    CString backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards += list.GetPrev(pos);
    EXPECT_EQ(backwards, "tailedcbahead");

    EXPECT_EQ(list.Find("b"), b);
    // A search with a start position begins after it, so "b" does not find itself again.
    EXPECT_EQ(list.Find("b", b), nullptr);
    list.AddTail("b");
    EXPECT_EQ(list.Find("b", b), list.GetTailPosition());
    EXPECT_EQ(list.FindIndex(2), b);
    // The second "b" made eight elements, so 8 is the first index past the end. FindIndex answers
    // null there instead of throwing.
    EXPECT_EQ(list.FindIndex(8), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.SetAt(b, "B");
    EXPECT_EQ(list.GetAt(b), "B");
    EXPECT_EQ(list.RemoveHead(), "head");
    // Takes the second "b" added above, so "tail" becomes the last element again.
    EXPECT_EQ(list.RemoveTail(), "b");
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "tail");
    EXPECT_THROW(list.GetAt(nullptr), CInvalidArgException);
}

TEST(List, RemoveWhileIterating)
{
    CStringList list;
    for (int i = 0; i < 10; ++i)
        list.AddTail(std::to_string(i).c_str());
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos to the following element before the removal, so only the saved
        // position is invalidated. For "0", pos already stands at "1" when "0" goes.
        POSITION here = pos;
        if (atoi(list.GetNext(pos)) % 2 == 0)
            list.RemoveAt(here);
    }
    EXPECT_EQ(JoinList(list), "1,3,5,7,9");

    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        POSITION here = pos;
        // Called only to step pos backwards before its element is removed; the returned string is
        // not needed.
        list.GetPrev(pos);
        list.RemoveAt(here);
    }
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail("again");
    EXPECT_EQ(JoinList(list), "again");
}

TEST(List, CopiesAndElementLifetime)
{
    Tracked::live = 0;
    {
        CList<Tracked> list(2);
        for (int i = 0; i < 50; ++i)
            list.AddTail(Tracked(i));
        // Puts a copy of the list in front of itself. The copying must stop after the original 50
        // elements instead of following those it adds, giving 0 to 49 twice.
        list.AddHead(&list);
        EXPECT_EQ(list.GetCount(), 100);
        EXPECT_EQ(list.GetHead().n, 0);
        EXPECT_EQ(list.GetAt(list.FindIndex(50)).n, 0);
        CList<Tracked> copy(list);
        for (int i = 0; i < 30; ++i)
            copy.RemoveHead();
        // The copy lost its first 30 elements, so both lists now hold 70 and the live count is
        // 140.
        list = copy;
        EXPECT_EQ(list.GetHead().n, 30);
        // Find compares with operator==, and the temporary passed to it is destroyed before the
        // live count is read.
        EXPECT_NE(list.Find(Tracked(49)), nullptr);
        EXPECT_EQ(Tracked::live, 140);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(List, TypedPointerList)
{
    struct CCavy : CObject {
        int weight = 0;
    };
    CCavy one, two;
    CTypedPtrList<CObList, CCavy*> list;
    list.AddTail(&one);
    list.AddHead(&two);
    list.GetTail()->weight = 700;
    EXPECT_EQ(one.weight, 700);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos), &two);
    EXPECT_EQ(list.GetNext(pos), &one);
    // Stepping past the last element sets the position to null, which is what ends the list loops.
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(list.RemoveHead(), &two);

    CObList other;
    other.AddTail(&one);
    // The list holds one element, so appending it to itself must stop after that one and give two.
    other.AddTail(&other);  // a list given as a list, not as an element
    EXPECT_EQ(other.GetCount(), 2);
}
