// The pools values and records come from: every size up to the largest place and beyond gets
// room of its own that no other object shares, and freed places are used again.
#include "fields/FieldValPool.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

TEST(ValuePool, EverySizeGetsRoomOfItsOwn)
{
    struct CPlace {
        unsigned char* p;
        size_t size;
        unsigned char fill;
    };
    std::vector<CPlace> places;
    for (int round = 0; round < 2; ++round) {
        for (size_t size = 1; size <= 600; size += (size < 520 ? 7 : 40)) {
            for (int k = 0; k < 3; ++k) {
                const auto fill = static_cast<unsigned char>(places.size());
                auto* p = static_cast<unsigned char*>(AllocatePooled(size));
                std::memset(p, fill, size);
                places.push_back({p, size, fill});
            }
        }
        for (const CPlace& place : places)
            for (size_t i = 0; i < place.size; ++i)
                ASSERT_EQ(place.p[i], place.fill) << place.size;
        if (round == 0) {
            // Freed in another order than made; the second round takes the places again.
            for (size_t i = places.size(); i-- > 0;)
                FreePooled(places[i].p, places[i].size);
            places.clear();
        }
    }
    for (const CPlace& place : places)
        FreePooled(place.p, place.size);
}
