// The chunked entries of an index: every change against a plain vector, and the stored form,
// which must stay that of a vector of 4-byte items.
#include "platform/base/FileImage.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/ItemVector.h"

#include "database/EntNoArray.h"
#include "database/RegIndexEntries.h"
#include "fields/EntryNo.h"

#include "tests/foundation/ArchiveFixture.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <unistd.h>

using namespace testing_archive;

namespace {
// Loaded as the file is read, or from the file read into memory first (as a database is).
void LoadBothWays(const Bytes& bytes, bool bImage, const std::function<void(CArchive&)>& fn)
{
    Load(bytes, [&](CArchive& ar) {
        if (bImage) {
            ASSERT_TRUE(ar.ReadRestIntoImage());
        }
        fn(ar);
    });
}

void ExpectSame(const CRegIndexEntries& entries, const std::vector<int>& model)
{
    ASSERT_EQ(entries.GetCount(), static_cast<int>(model.size()));
    EXPECT_EQ(entries.ToVector(), model);
    // Positions asked for out of order find their chunks too.
    for (size_t i = model.size(); i-- > 0;)
        ASSERT_EQ(entries.GetAt(static_cast<int>(i)), model[i]) << i;
}
}  // namespace

TEST(RegIndexEntries, InsertsAndRemovalsAnywhereMatchAPlainVector)
{
    std::mt19937 rng(7);
    CRegIndexEntries entries;
    std::vector<int> model;
    // Grows well past several chunks, then shrinks back to nothing, so that chunks are
    // split, joined and dropped on the way.
    for (int step = 0; step < 30000; ++step) {
        const bool grow = step < 18000 ? rng() % 4 != 0 : rng() % 4 == 0;
        const int count = static_cast<int>(model.size());
        if (grow || count == 0) {
            const int pos = static_cast<int>(rng() % static_cast<unsigned>(count + 1));
            const int value = static_cast<int>(rng() % 0xFFFFF);
            entries.InsertAt(pos, value);
            model.insert(model.begin() + pos, value);
        } else {
            const int pos = static_cast<int>(rng() % static_cast<unsigned>(count));
            entries.RemoveAt(pos);
            model.erase(model.begin() + pos);
        }
        if (step % 5000 == 0)
            ExpectSame(entries, model);
    }
    ExpectSame(entries, model);
    while (!model.empty()) {
        entries.RemoveAt(0);
        model.erase(model.begin());
    }
    ExpectSame(entries, model);

    // Searching by a predicate that turns true once.
    std::vector<int> sorted;
    for (int i = 0; i < 5000; ++i)
        sorted.push_back(i * 3);
    entries.Assign(sorted);
    for (int v : {-1, 0, 1, 3, 2999, 3000, 14997, 14998, 20000})
        EXPECT_EQ(entries.FindFirst([&](int e) { return e >= v; }),
                  static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin()))
            << v;
    // The same onward from a position before the place (a range's end searched from its start),
    // within its chunk, in a later one, or past the last.
    for (int from : {0, 1, 1100, 1535, 1536, 2000, 4999})
        for (int v : {0, 3000, 3301, 4608, 4609, 6000, 14997, 20000}) {
            const int expected = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
            if (expected < from)
                continue;
            EXPECT_EQ(entries.FindFirstFrom(from, [&](int e) { return e >= v; }), expected) << from << " " << v;
        }
    EXPECT_EQ(entries.FindValue(2997), 999);
    EXPECT_EQ(entries.FindValue(2998), -1);
    // Every change is seen by what is kept beside the entries.
    const unsigned before = entries.GetGeneration();
    entries.SetAt(0, 1);
    EXPECT_NE(entries.GetGeneration(), before);
}

TEST(RegIndexEntries, StoredAsAVectorOfFourByteItems)
{
    for (int count : {0, 1, 1024, 1025, 5000}) {
        CSignedDWordVector plain;
        CRegIndexEntries entries;
        for (int i = 0; i < count; ++i) {
            plain.Add((i * 7919) % 100000);
            // Built out of order, so that the chunks are not the item vector's blocks.
            entries.InsertAt(i / 2, 0);
        }
        for (int i = 0; i < count; ++i)
            entries.SetAt(i, (i * 7919) % 100000);
        const Bytes expected = Store([&](CArchive& ar) { SerializeEntNos(ar, plain); });
        const Bytes bytes = Store([&](CArchive& ar) { entries.Serialize(ar); });
        EXPECT_EQ(bytes, expected) << count;

        for (const bool bImage : {false, true}) {
            CRegIndexEntries back;
            back.Add(99);
            LoadBothWays(bytes, bImage, [&](CArchive& ar) { back.Serialize(ar); });
            EXPECT_EQ(back.ToVector(), entries.ToVector()) << count << " " << bImage;
        }
    }
    // Damage is refused as for any vector of entry numbers, leaving nothing behind: a number
    // past the last entry number, alone or deep in a later block.
    const struct {
        int count, at;
        DWORD value;
    } damaged[] = {{1, 0, DWORD(ENTRY_NONE)}, {5000, 3070, DWORD(ENTRY_NONE)}, {5000, 4999, 0xFFFFFFFFu}};
    for (const auto& d : damaged) {
        CSignedDWordVector bad;
        for (int i = 0; i < d.count; ++i)
            bad.Add(i == d.at ? int(d.value) : i);
        const Bytes bytes = Store([&](CArchive& ar) { SerializeEntNos(ar, bad); });
        for (const bool bImage : {false, true}) {
            CRegIndexEntries back;
            back.Add(1);
            EXPECT_EQ(PromptError([&] { LoadBothWays(bytes, bImage, [&](CArchive& ar) { back.Serialize(ar); }); }),
                      std::make_pair(UINT(IDS_LOADERR_ENTNO_ARRAY_RANGE), 3))
                << d.at << " " << bImage;
            EXPECT_EQ(back.GetCount(), 0) << d.at;
        }
    }
    // Damage to the vector's own block is refused alike where the entries are left in the
    // file's bytes: its mark, its version, a geometry that does not agree, a checksum that
    // fails, items of another width, a count the file cut short cannot hold.
    CSignedDWordVector good;
    for (int i = 0; i < 3000; ++i)
        good.Add(i);
    const Bytes stored = Store([&](CArchive& ar) { SerializeEntNos(ar, good); });
    Bytes wide;
    {
        CSignedWordVector words;
        words.Add(5);
        wide = Store([&](CArchive& ar) {
            ar << WORD(0xFD09) << WORD(0);
            words.Serialize(ar);
        });
    }
    const auto changed = [&](size_t at, BYTE value) {
        Bytes b = stored;
        b[at] = value;
        return b;
    };
    // After the entry-number mark and version: the vector's mark (4), version (6), flag (8),
    // items a block (10), item size (14), count (18), block size (22).
    const Bytes cases[] = {changed(4, 0),
                           changed(6, 1),
                           changed(12, 7),
                           changed(22, 0x7F),
                           changed(stored.size() - 1, BYTE(stored.back() ^ 1)),
                           changed(4000, BYTE(stored[4000] ^ 0x10)),
                           wide,
                           Bytes(stored.begin(), stored.end() - 100)};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto error = [&](bool bImage) {
            CRegIndexEntries back;
            const auto e =
                PromptError([&] { LoadBothWays(cases[i], bImage, [&](CArchive& ar) { back.Serialize(ar); }); });
            EXPECT_EQ(back.GetCount(), 0) << i;
            return e;
        };
        const auto streamed = error(false);
        EXPECT_NE(streamed, std::make_pair(0u, 0)) << i;
        EXPECT_EQ(error(true), streamed) << i;
    }
}

TEST(RegIndexEntries, LoadedFromAFileInMemoryTheEntriesStayThereUntilFirstUsed)
{
    std::vector<int> model;
    for (int i = 0; i < 20000; ++i)
        model.push_back((i * 7919) % 100000);
    CRegIndexEntries entries;
    entries.Assign(model);
    const Bytes bytes = Store([&](CArchive& ar) { entries.Serialize(ar); });

    // Each way of first use: a look-up, a search, a change, a copy, a pass over them all.
    const std::function<void(CRegIndexEntries&, std::vector<int>&)> uses[] = {
        [](CRegIndexEntries& e, std::vector<int>&) { EXPECT_EQ(e.GetAt(12345), (12345 * 7919) % 100000); },
        [](CRegIndexEntries& e, std::vector<int>& m) { EXPECT_EQ(e.FindValue(m[19999]), 19999); },
        [](CRegIndexEntries& e, std::vector<int>& m) {
            e.InsertAt(3, -5);
            m.insert(m.begin() + 3, -5);
        },
        [](CRegIndexEntries& e, std::vector<int>& m) {
            e.Add(77);
            m.push_back(77);
        },
        [](CRegIndexEntries& e, std::vector<int>&) {
            const CRegIndexEntries copy(e);
            EXPECT_EQ(copy.GetAt(0), 0);
        },
        [](CRegIndexEntries& e, std::vector<int>&) {
            long long sum = 0;
            e.ForEach([&](int, int n) { sum += n; });
            EXPECT_GT(sum, 0);
        },
    };
    for (size_t u = 0; u < std::size(uses); ++u) {
        CRegIndexEntries back;
        std::shared_ptr<CFileImage> image;
        LoadBothWays(bytes, true, [&](CArchive& ar) {
            back.Serialize(ar);
            image = ar.GetFileImage();
        });
        ASSERT_TRUE(image);
        // Nothing else holds the image's pages: those of the entries stay, the others go.
        image->ReleaseUnheld();
        const size_t kept = image->GetKeptBytes();
        EXPECT_GE(kept, model.size() * 4 - 4096) << u;
        EXPECT_EQ(back.GetCount(), 20000) << u;
        const unsigned generation = back.GetGeneration();

        std::vector<int> expected = model;
        uses[u](back, expected);
        image->ReleaseUnheld();
        EXPECT_EQ(image->GetKeptBytes(), 0u) << u;
        ExpectSame(back, expected);
        if (expected == model) {
            EXPECT_EQ(back.GetGeneration(), generation) << u;  // taken out, not changed
        }
    }
    // Entries not used until they are dropped give their bytes back as well.
    std::shared_ptr<CFileImage> image;
    {
        CRegIndexEntries back;
        LoadBothWays(bytes, true, [&](CArchive& ar) {
            back.Serialize(ar);
            image = ar.GetFileImage();
        });
    }
    image->ReleaseUnheld();
    EXPECT_EQ(image->GetKeptBytes(), 0u);
}

// Entries the image does not hold yet when they are read take none of its memory: they are read
// again from the file at their first use, and when the file no longer holds them as they were
// (another program wrote into it or cut it short), they are empty and their owner is told to
// build them again.
TEST(RegIndexEntries, EntriesLeftInTheFileAreReadAgainAtFirstUseOrBuiltAgain)
{
    std::vector<int> model;
    for (long long i = 0; i < 300000; ++i)
        model.push_back(static_cast<int>((i * 7919) % 1000000));
    CRegIndexEntries entries;
    entries.Assign(model);
    const Bytes bytes = Store([&](CArchive& ar) { entries.Serialize(ar); });
    std::vector<DWORD> words(1000000 / 32 + 1, 0xFFFFFFFFu);
    struct Lost {
        CRegIndexEntries* pEntries = nullptr;
        const std::vector<int>* pModel = nullptr;
        int nCalls = 0;
        bool bEmptyWhenTold = false;
    };
    const auto rebuild = [](void* p) {
        auto* lost = static_cast<Lost*>(p);
        ++lost->nCalls;
        lost->bEmptyWhenTold = lost->pEntries->GetCount() == 0;
        lost->pEntries->Assign(*lost->pModel);  // as the records give them
    };
    const std::string path = TempPath("fixture-load.bin");  // where Load puts the bytes
    const struct {
        const char* what;
        std::function<void()> change;
        bool bLost;
    } cases[] = {
        {"the file as it was", [] {}, false},
        {"another program wrote into it",
         [&] {
             const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
             ASSERT_GE(fd, 0);
             const BYTE zeros[64] = {};
             ASSERT_EQ(pwrite(fd, zeros, sizeof zeros, off_t(bytes.size() / 2)), ssize_t(sizeof zeros));
             close(fd);
         },
         true},
        {"cut short", [&] { ASSERT_EQ(truncate(path.c_str(), off_t(bytes.size() / 3)), 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRegIndexEntries back;
        Lost lost{&back, &model};
        back.SetLostHandler(rebuild, &lost);
        std::shared_ptr<CFileImage> image;
        LoadBothWays(bytes, true, [&](CArchive& ar) {
            back.Serialize(ar, words.data(), unsigned(words.size()));
            image = ar.GetFileImage();
            ar.Close();
        });
        ASSERT_TRUE(image);
        image->ReleaseUnheld();
        EXPECT_LT(image->GetKeptBytes(), model.size() * 4 / 4);
        EXPECT_EQ(back.GetCount(), 300000);
        // Checked against the words as they passed, without reading them again.
        EXPECT_TRUE(back.AreAllSetIn(words.data(), unsigned(words.size())));
        const unsigned generation = back.GetGeneration();
        c.change();
        EXPECT_EQ(back.GetAt(299999), model[299999]);
        EXPECT_EQ(lost.nCalls, c.bLost ? 1 : 0);
        EXPECT_EQ(lost.bEmptyWhenTold, c.bLost);
        EXPECT_EQ(back.GetLostCount(), c.bLost ? 1u : 0u);
        ExpectSame(back, model);
        if (!c.bLost) {
            EXPECT_EQ(back.GetGeneration(), generation);  // taken out, not changed
        }
    }
    // An entry at a clear bit is told as it passes.
    words[model[123456] / 32] &= ~(1u << (model[123456] % 32));
    CRegIndexEntries back;
    LoadBothWays(bytes, true, [&](CArchive& ar) { back.Serialize(ar, words.data(), unsigned(words.size())); });
    EXPECT_FALSE(back.AreAllSetIn(words.data(), unsigned(words.size())));
}

// Whether every entry names a record of the map: in the file's bytes and in chunks alike, for an
// entry out of place anywhere among many (eight are looked at at once) or few, and for one below
// 0, past the map's words or at a clear bit.
TEST(RegIndexEntries, EveryEntryIsTestedAgainstTheAllocationMap)
{
    constexpr int kWords = 40;  // entries 0 to 1279
    std::vector<DWORD> words(kWords, 0xFFFFFFFFu);
    words[7] &= ~(1u << 9);  // entry 7 * 32 + 9 = 233 holds no record
    for (const size_t count : {3u, 64u, 100u, 1000u}) {
        std::vector<int> good;
        for (size_t i = 0; i < count; ++i)
            good.push_back(static_cast<int>((i * 37) % 1280 == 233 ? 234 : (i * 37) % 1280));
        const struct {
            const char* what;
            int entry;
            bool bSet;
        } cases[] = {
            {"a record", 1279, true},       {"a clear bit", 233, false},     {"below 0", -1, false},
            {"far below 0", -50000, false}, {"past the words", 1280, false}, {"far past them", 1 << 25, false},
        };
        for (const auto& c : cases)
            for (const size_t at : {size_t(0), count / 2, count - 1}) {
                std::vector<int> model = good;
                model[at] = c.entry;
                CRegIndexEntries inChunks;
                inChunks.Assign(model);
                EXPECT_EQ(inChunks.AreAllSetIn(words.data(), kWords), c.bSet) << c.what << " " << count << " " << at;
                // The stored form holds entry numbers alone (from 0 to the highest there can be).
                if (c.entry < 0 || c.entry > ENTRY_MAX)
                    continue;
                const Bytes bytes = Store([&](CArchive& ar) { inChunks.Serialize(ar); });
                LoadBothWays(bytes, true, [&](CArchive& ar) {
                    CRegIndexEntries stored;
                    stored.Serialize(ar);
                    EXPECT_EQ(stored.AreAllSetIn(words.data(), kWords), c.bSet)
                        << c.what << " " << count << " " << at << " in the file's bytes";
                });
            }
    }
}
