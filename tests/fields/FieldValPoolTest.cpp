// The pools values and records come from: every size up to the largest place and beyond gets
// room of its own that no other object shares, freed places are used again, and emptied blocks
// go back to the system.
#include "fields/FieldValPool.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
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
        for (size_t size = 1; size <= 20000; size += (size < 520 ? 7 : size < 2000 ? 40 : 997)) {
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

namespace {
double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}
}  // namespace

// A batch over many records unpacks them all and frees them when they are packed again: the
// blocks their places took go back to the system, while places still in use keep theirs.
TEST(ValuePool, FreedBlocksGoBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap takes every value";
#endif
    constexpr size_t kCount = 400000;  // 80 MB of places of 200 bytes
    std::vector<void*> places(kCount);
    for (void*& p : places)
        std::memset(p = AllocatePooled(200), 0x5A, 200);
    const double held = ResidentMB();
    // Every 10000th place stays: its block stays (one in about 30), the others empty out.
    for (size_t i = 0; i < kCount; ++i)
        if (i % 10000 != 0)
            FreePooled(places[i], 200);
    ReturnFreedMemory();
    const double after = ResidentMB();
    EXPECT_LT(after, held - 60) << "held " << held << " MB, after " << after << " MB";
    for (size_t i = 0; i < kCount; i += 10000)
        for (int k = 0; k < 200; ++k)
            ASSERT_EQ(static_cast<unsigned char*>(places[i])[k], 0x5A);
    for (size_t i = 0; i < kCount; i += 10000)
        FreePooled(places[i], 200);
    // The places are made again from blocks taken anew.
    for (void*& p : places)
        std::memset(p = AllocatePooled(200), 0x33, 200);
    for (void* p : places)
        ASSERT_EQ(*static_cast<unsigned char*>(p), 0x33);
    for (void* p : places)
        FreePooled(p, 200);
}
