#include "platform/base/Exceptions.h"

#include "foundation/SortableRecord.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
struct Records {
    std::vector<std::unique_ptr<CGenericSortObject>> owned;
    CObArray array;

    void Add(const char* text1, int int1, const char* text2 = "", int int2 = 0)
    {
        auto r = std::make_unique<CGenericSortObject>();
        r->m_strKey1 = text1;
        r->m_nKey1 = int1;
        r->m_strKey2 = text2;
        r->m_nKey2 = int2;
        array.Add(r.get());
        owned.push_back(std::move(r));
    }

    std::string Order(bool byInt2 = false) const
    {
        std::string out;
        for (INT_PTR i = 0; i < array.GetSize(); ++i) {
            const auto* r = static_cast<const CGenericSortObject*>(array[i]);
            if (!out.empty())
                out += ' ';
            out += byInt2 ? std::to_string(r->m_nKey2) : std::string(r->m_strKey1.View()) + std::to_string(r->m_nKey1);
        }
        return out;
    }
};
}  // namespace

TEST(SortableRecord, KeysAndDirections)
{
    Records r;
    r.Add("b", 2);
    r.Add("A", 9);
    r.Add("a", 1);
    r.Add("B", -4);
    r.Add("b", -1);

    SortGenericSortObjects(&r.array, 0x20080000);  // first text ignoring case, then first integer
    EXPECT_EQ(r.Order(), "a1 A9 B-4 b-1 b2");
    SortGenericSortObjects(&r.array, 0x60080000);  // case-sensitive: upper case first
    EXPECT_EQ(r.Order(), "A9 B-4 a1 b-1 b2");
    SortGenericSortObjects(&r.array, 0xA0880000);  // both descending
    EXPECT_EQ(r.Order(), "b2 b-1 B-4 A9 a1");
    SortGenericSortObjects(&r.array, 0x08000000);  // integers: negative first
    EXPECT_EQ(r.Order(), "B-4 b-1 a1 b2 A9");
    SortGenericSortObjects(nullptr, 0x20);
}

TEST(SortableRecord, ComparisonRules)
{
    CGenericSortObject a, b;
    a.m_strKey1 = "x";
    b.m_strKey1 = "y";
    a.m_strKey2 = "same";
    b.m_strKey2 = "same";
    a.m_nKey2 = 5;
    b.m_nKey2 = 3;
    EXPECT_EQ(CompareGenericSortObjects(a, b, 0), 0);
    EXPECT_EQ(CompareGenericSortObjects(a, b, 0x20), -1);       // the lowest byte alone
    EXPECT_EQ(CompareGenericSortObjects(a, b, 0x10000000), 0);  // second texts equal
    EXPECT_EQ(CompareGenericSortObjects(a, b, 0x10010000), 1);  // then the second integer
    EXPECT_EQ(CompareGenericSortObjects(a, b, 0x10810000), -1);

    Records r;
    r.Add("a", 1);
    EXPECT_EQ(CompareGenericSortObjectsAt(r.array, 0, 0, 0x20), 0);
    EXPECT_THROW(CompareGenericSortObjectsAt(r.array, 0, 1, 0x20), CInvalidArgException);
    EXPECT_THROW(CompareGenericSortObjectsAt(r.array, -1, 0, 0x20), CInvalidArgException);
}
