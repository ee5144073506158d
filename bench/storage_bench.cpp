// Times building, saving and loading the two bulk stores of a register: an item vector of
// 10 million entry numbers and a token store filled until it refuses new words.
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/TempFile.h"

#include "foundation/ItemVector.h"
#include "foundation/TokenStore.h"

#include "fields/EntryNo.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Reads a steady clock, so a change of the system time during a run cannot distort a figure.
double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both stores go through the same file in turn. Cutting it to zero length first keeps the tail of
// a longer earlier save out of the file and out of the size printed.
void Save(CObject& object, CFile& file)
{
    file.Seek(0, CFile::begin);
    file.SetLength(0);
    CArchive ar(&file, CArchive::store, 4096);
    object.Serialize(ar);
    // Closing flushes the last partly filled buffer, so the save time and the length read
    // afterwards cover all the bytes.
    ar.Close();
}

void LoadBack(CObject& object, CFile& file)
{
    // Save leaves the position at the end of the data, so reading has to start from the beginning
    // again.
    file.Seek(0, CFile::begin);
    CArchive ar(&file, CArchive::load, 4096);
    object.Serialize(ar);
    ar.Close();
}

// Words of 3 to 9 letters from a simple generator, all different until the store is full.
std::string NextWord(unsigned& state)
{
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so length and letters come from
    // higher ones. From state 1 the next state is 1103527590, x is 4310654, x % 7 is 5 and the
    // word gets 8 letters.
    unsigned x = state >> 8;
    int length = 3 + int(x % 7);
    std::string word;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        word += char('a' + (state >> 16) % 26);
    }
    return word;
}

}  // namespace

int main()
{
    try {
        CSecureTempFile temp;
        temp.Create("bench", "bin");
        CFile& file = temp.GetFile();

        const int nEntries = 10000000;
        auto t0 = Clock::now();
        CSignedDWordVector entries;
        // The largest product, 9999999 * 7 = 69999993, fits an int, and the remainder can never
        // equal ENTRY_NONE itself.
        for (int i = 0; i < nEntries; ++i)
            entries.Add(i * 7 % ENTRY_NONE);
        double build = Seconds(t0);
        t0 = Clock::now();
        Save(entries, file);
        double save = Seconds(t0);
        ULONGLONG size = file.GetLength();
        CSignedDWordVector loaded;
        t0 = Clock::now();
        LoadBack(loaded, file);
        double load = Seconds(t0);
        // Only the count and the last entry are compared, which shows a short or shifted load but
        // not a wrong value in between.
        if (loaded.GetCount() != nEntries || loaded.GetAt(nEntries - 1) != (nEntries - 1) * 7 % ENTRY_NONE) {
            std::fprintf(stderr, "item vector did not load back\n");
            return 1;
        }
        std::printf("item vector, %d entries (%llu bytes): build %.3f s, save %.3f s, load %.3f s\n", nEntries,
                    (unsigned long long)size, build, save, load);

        t0 = Clock::now();
        CTokenStore store;
        unsigned state = 1;
        int tries = 0;
        // A negative result means the word was refused; the cap ends the loop even if that never
        // happens. The build time includes making the words.
        while (tries < 1000000) {
            ++tries;
            if (store.FindOrAdd(NextWord(state).c_str()) < 0)
                break;
        }
        build = Seconds(t0);
        t0 = Clock::now();
        Save(store, file);
        save = Seconds(t0);
        size = file.GetLength();
        CTokenStore storeBack;
        t0 = Clock::now();
        LoadBack(storeBack, file);
        load = Seconds(t0);
        if (storeBack.GetCount() != store.GetCount()) {
            std::fprintf(stderr, "token store did not load back\n");
            return 1;
        }
        std::printf("token store, %d tokens, %d pool units (%llu bytes): build %.3f s, save %.3f s, load %.3f s\n",
                    store.GetCount(), store.GetPool().GetCount(), (unsigned long long)size, build, save, load);
    } catch (CException& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
