// Timings of the text services that sorting, searching and loading lean on: the program's
// text ordering, text matching and the packed-list codec.
#include "foundation/CharTables.h"
#include "foundation/PackedArray.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    // The fixed seed gives the same names on every run, so timings of different builds compare
    // like with like.
    std::mt19937 random(42);
    const char* syllables[] = {"ka", "ro", "b\xC3\xA9", "li", "ne", "\xC3\xB6s", "ta", "Mi", "del", "Ann"};
    std::vector<std::string> names;
    for (int i = 0; i < 200000; ++i) {
        std::string s;
        // Two to six syllables: a remainder of 0 gives 2, of 4 gives 6. About a fifth of the names
        // have two, drawn from only 100 pairs, so the sorts meet many equal names.
        const int n = 2 + (int)(random() % 5);
        for (int k = 0; k < n; ++k)
            s += syllables[random() % 10];
        names.push_back(s);
    }

    for (UINT flags : {0u, (UINT)CT_NOCASE}) {
        // A fresh copy per pass, so that both flag values sort the same unsorted order.
        std::vector<std::string> v = names;
        auto start = std::chrono::steady_clock::now();
        std::sort(v.begin(), v.end(), [flags](const std::string& a, const std::string& b) {
            // Strictly less: equal names must yield false, or std::sort's ordering requirement is
            // broken.
            return CompareText(a.c_str(), b.c_str(), flags) < 0;
        });
        printf("sort 200000 names with CompareText flags %u: %.3f s\n", flags, Seconds(start));
    }

    auto start = std::chrono::steady_clock::now();
    int hits = 0;
    // Matches where "ro" is directly followed by "bé", differing from the pattern in case.
    for (const std::string& s : names)
        hits += MatchText(s.c_str(), "ROB\xC3\xA9", MT_CONTAINS | MT_NOCASE);
    printf("contains-match over 200000 names: %.3f s (%d hits)\n", Seconds(start), hits);

    CStringArray items;
    for (int i = 0; i < 100000; ++i)
        items.Add(CString(names[(size_t)i].c_str()));
    // Restarted here so that filling the array is not timed.
    start = std::chrono::steady_clock::now();
    const CString packed = PackStringArray(items);
    printf("pack 100000 items (%d bytes): %.3f s\n", packed.GetLength(), Seconds(start));
    start = std::chrono::steady_clock::now();
    CStringArray back;
    const BOOL ok = UnpackStringArray(packed, back);
    printf("unpack: %.3f s (%s, %d items)\n", Seconds(start), ok ? "ok" : "FAILED", (int)back.GetSize());
    // The exit status follows the unpacking result.
    return ok ? 0 : 1;
}
