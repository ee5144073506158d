// The archive's byte forms, its running checksum, its errors and its progress counting.
#include "platform/base/Archive.h"
#include "platform/base/ArchiveCrc.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileImage.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The names are fixed, so two calls with the same name share one file and the later one overwrites
// it; each caller must be done with the file before the next begins.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// Runs fn on a storing archive over a fresh file and returns the file's bytes.
Bytes Store(const std::function<void(CArchive&)>& fn, int nBufSize = 4096)
{
    std::string path = TempPath("archive-store.bin");
    {
        // The inner scope closes the archive, which writes out its buffer, and then the file,
        // before the same path is opened for reading; reading earlier could miss bytes still held
        // in the buffer.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, nBufSize);
        fn(ar);
        ar.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes to a file and runs fn on a loading archive over it.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& fn, int nBufSize = 4096)
{
    std::string path = TempPath("archive-load.bin");
    {
        // The stream is closed by its scope so that all the bytes are on disk before the archive
        // opens the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, nBufSize);
    fn(ar);
}

// Gives the cause of the archive exception that fn throws, or -1 if it throws none, so a missing
// exception shows up as a wrong cause. An exception of another type is not caught and fails the
// test by itself.
int ArchiveCause(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// The plain reference the faster foldings are checked against: it starts from 0, the low byte of
// checksum and data picks the table entry, and the rest shifts down by 8. For 0x01, 0x88: entry 1
// gives 0x1189, then 0x89 ^ 0x88 picks entry 1 again and 0x11 ^ 0x1189 gives 0x1198.
WORD FoldBytes(const Bytes& bytes)
{
    WORD crc = 0;
    for (BYTE b : bytes)
        crc = WORD((crc >> 8) ^ CArchive::CrcTableEntry(BYTE((crc ^ b) & 0xFF)));
    return crc;
}

}  // namespace

TEST(ArchiveChecksum, TableFollowsTheRotationRule)
{
    // The eight indexes with a single bit fix the whole table, since the other entries are their
    // combinations by exclusive or: entry 3 is 0x1189 ^ 0x2312 = 0x329B, and entry 255 is all
    // eight combined, 0x7788.
    const struct {
        int i;
        WORD v;
    } cases[] = {
        {0, 0x0000},  {1, 0x1189},  {2, 0x2312},  {3, 0x329B},   {4, 0x4624},   {8, 0x8C48},
        {16, 0x1891}, {32, 0x3122}, {64, 0x6244}, {128, 0xC488}, {255, 0x7788},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CArchive::CrcTableEntry(BYTE(c.i)), c.v) << c.i;
}

TEST(ArchiveChecksum, RawBlockAndWordFolding)
{
    // crcEmpty starts at 0xFFFF so that the 0 expected later must come from EndCrcBlock. An empty
    // block gives 0, the value a block starts from.
    WORD crcAbc = 0, crcWord = 0, crcEmpty = 0xFFFF;
    Bytes bytes = Store([&](CArchive& ar) {
        ar.BeginCrcBlock();
        ar.Write("abc", 3);
        crcAbc = ar.EndCrcBlock();
        ar.BeginCrcBlock();
        ar << WORD(0x1234);
        crcWord = ar.EndCrcBlock();
        ar.BeginCrcBlock();
        crcEmpty = ar.EndCrcBlock();
    });
    EXPECT_EQ(crcAbc, 0xA837);
    // Stored low byte first, folded high byte first.
    EXPECT_EQ(crcWord, FoldBytes({0x12, 0x34}));
    EXPECT_EQ(crcEmpty, 0);
    // The checksums themselves are not in the file: EndCrcBlock returns the value and the caller
    // decides whether to store it.
    EXPECT_EQ(bytes, (Bytes{'a', 'b', 'c', 0x34, 0x12}));
}

TEST(ArchiveChecksum, LongBlocksFoldAsByteByByte)
{
    // Blocks of every length around the four bytes folded at a time, written and read back.
    Bytes block;
    // The second term changes every eight bytes and keeps the pattern from repeating after 256, so
    // a step that folds bytes from the wrong place gives another checksum.
    for (int i = 0; i < 1031; ++i)
        block.push_back(BYTE((i * 131 + 7) ^ (i >> 3)));
    // With four bytes folded at a time, 4 and 8 come out even, 5 and 7 leave one and three bytes
    // over, and 1031 is 257 steps with three left.
    for (size_t n : {size_t(4), size_t(5), size_t(7), size_t(8), size_t(1031)}) {
        const Bytes part(block.begin(), block.begin() + std::ptrdiff_t(n));
        WORD written = 0, read = 0;
        const Bytes bytes = Store([&](CArchive& ar) {
            ar << BYTE(9);  // the block starts at an odd place
            ar.BeginCrcBlock();
            ar.Write(part.data(), UINT(n));
            written = ar.EndCrcBlock();
        });
        Load(bytes, [&](CArchive& ar) {
            BYTE first = 0;
            // The leading byte is read before the block is opened, as it was written before it, so
            // both checksums cover the same n bytes.
            ar >> first;
            ar.BeginCrcBlock();
            Bytes back(n);
            ar.ReadExact(back.data(), UINT(n));
            read = ar.EndCrcBlock();
        });
        EXPECT_EQ(written, FoldBytes(part)) << n;
        EXPECT_EQ(read, FoldBytes(part)) << n;
    }
}

TEST(ArchiveChecksum, EveryWayOfFoldingBlocksAgreesWithByteByByte)
{
    // Lengths around the sixteen bytes of a table step, the 32 of a vector step and the
    // shortest block the vectors take; starts at odd places; starting checksums with every bit.
    Bytes data(4200);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated from the
    // length, start and checksum in its message.
    unsigned seed = 12345;
    for (BYTE& b : data) {
        seed = seed * 1103515245u + 12345u;
        b = BYTE(seed >> 16);
    }
    const size_t lengths[] = {0,   1,   7,   8,   9,   15,  16,   17,   31,   32,   33,   63,  64,
                              127, 128, 129, 159, 160, 161, 1000, 1023, 1024, 1087, 4096, 4099};
    // The longest length from the furthest start ends at 31 + 4099 = 4130, inside the 4200 bytes
    // of data; a longer length or a later start needs more data.
    const size_t starts[] = {0, 1, 3, 31};
    const WORD crcs[] = {0, 0x0001, 0xA837, 0xFFFF};
    // The vector folding may be called only where the processor supports it, so its check is
    // conditional; the table version and the two general functions are checked everywhere.
    const bool bVectors = CanFoldCrcByVectors();
    for (size_t n : lengths)
        for (size_t at : starts)
            for (WORD crc : crcs) {
                const BYTE* p = data.data() + at;
                // The expected value continues from the given starting checksum, so a block can be
                // folded in parts. With n = 0 the loop does not run and each version must hand the
                // start back unchanged.
                WORD expected = crc;
                for (size_t i = 0; i < n; ++i)
                    expected = WORD((expected >> 8) ^ CArchive::CrcTableEntry(BYTE((expected ^ p[i]) & 0xFF)));
                EXPECT_EQ(FoldCrcBlockByTables(crc, p, n), expected) << n << " at " << at << " from " << crc;
                if (bVectors) {
                    EXPECT_EQ(FoldCrcBlockByVectors(crc, p, n), expected) << n << " at " << at << " from " << crc;
                }
                EXPECT_EQ(FoldCrcBlock(crc, p, n), expected) << n << " at " << at << " from " << crc;
                // Copying in the same pass copies every byte and not one more.
                Bytes copy(n + 1, 0xEE);
                EXPECT_EQ(FoldCrcBlockCopying(crc, copy.data(), p, n), expected) << n << " at " << at;
                EXPECT_TRUE(std::equal(p, p + n, copy.begin())) << n << " at " << at;
                EXPECT_EQ(copy[n], 0xEE) << n << " at " << at;
            }
}

TEST(ArchiveChecksum, WiderValuesFoldMostSignificantByteFirst)
{
    WORD crcDword = 0, crc64 = 0;
    Bytes bytes = Store([&](CArchive& ar) {
        ar.BeginCrcBlock();
        ar << DWORD(0x11223344);
        crcDword = ar.EndCrcBlock();
        ar.BeginCrcBlock();
        ar << ULONGLONG(0x0102030405060708ull);
        crc64 = ar.EndCrcBlock();
    });
    // The folding follows the value, not its place in the file: 0x11223344 is stored as 44 33 22
    // 11 but folded as 11 22 33 44. A reader that folded the stored bytes in file order would not
    // get the same checksum.
    EXPECT_EQ(crcDword, FoldBytes({0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(crc64, FoldBytes({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(bytes, (Bytes{0x44, 0x33, 0x22, 0x11, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(ArchiveChecksum, NestedBlocksRestoreTheOuterChecksum)
{
    WORD inner = 0, outer = 0;
    Store([&](CArchive& ar) {
        ar.BeginCrcBlock();
        ar << BYTE(7);
        // An inner block starts again from 0 and sets the outer value aside. Its bytes do not
        // count for the outer block, so after it ends the outer checksum is still that of the
        // single byte 7.
        ar.BeginCrcBlock();
        ar << DWORD(0xDEADBEEF);
        inner = ar.EndCrcBlock();
        EXPECT_EQ(ar.GetCrc(), FoldBytes({7}));
        // Writing the inner checksum inside the outer block is what ties the two together: the
        // outer one covers 7 and then the inner value, high byte first.
        ar << inner;
        outer = ar.EndCrcBlock();
        EXPECT_EQ(ar.GetCrcDepth(), 0);
    });
    EXPECT_EQ(inner, FoldBytes({0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(outer, FoldBytes({7, BYTE(inner >> 8), BYTE(inner)}));

    // Reading computes the same values.
    Bytes bytes{7, 0xEF, 0xBE, 0xAD, 0xDE, BYTE(inner), BYTE(inner >> 8)};
    Load(bytes, [&](CArchive& ar) {
        BYTE b;
        DWORD dw;
        WORD w;
        // The reader must open and close its blocks at the same places as the writer, and read the
        // stored inner checksum after closing the inner block, or the outer value will differ.
        ar.BeginCrcBlock();
        ar >> b;
        ar.BeginCrcBlock();
        ar >> dw;
        EXPECT_EQ(ar.EndCrcBlock(), inner);
        ar >> w;
        EXPECT_EQ(w, inner);
        EXPECT_EQ(ar.EndCrcBlock(), outer);
    });
}

TEST(ArchiveChecksum, AtMostTwentyBlocksOpen)
{
    Store([](CArchive& ar) {
        for (int i = 0; i < 20; ++i)
            ar.BeginCrcBlock();
        // The refused 21st block must leave the depth at 20: the twenty calls that follow each
        // close one block, and the next one finds nothing open.
        EXPECT_EQ(ArchiveCause([&] { ar.BeginCrcBlock(); }), CArchiveException::genericException);
        for (int i = 0; i < 20; ++i)
            ar.EndCrcBlock();
        EXPECT_EQ(ArchiveCause([&] { ar.EndCrcBlock(); }), CArchiveException::genericException);
    });
}

TEST(ArchiveForms, StringPrefixes)
{
    // The length takes one byte up to 254, then 0xFF and 16 bits, then 0xFF, 0xFFFF and 32 bits.
    // 0xFFFE already goes to the longest form, because as 16 bits it would read FF FE FF, the mark
    // of a string of 16-bit characters.
    const struct {
        int length;
        size_t prefix;
        Bytes head;
    } cases[] = {
        {0, 1, {0x00}},
        {254, 1, {0xFE}},
        {255, 3, {0xFF, 0xFF, 0x00}},
        {0xFFFD, 3, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, 7, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        CString text(std::string(size_t(c.length), 'q'));
        Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        // The total size is checked as well as the head, so a terminating zero or a wrong choice
        // of form would be noticed: 255 characters take 3 + 255 = 258 bytes.
        ASSERT_EQ(bytes.size(), c.prefix + size_t(c.length)) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.head.size())), c.head) << c.length;
        CString back;
        Load(bytes, [&](CArchive& ar) { ar >> back; });
        EXPECT_TRUE(back == text) << c.length;
    }
}

TEST(ArchiveForms, StringChecksumCoversPrefixAndCharacters)
{
    WORD crc = 0;
    Store([&](CArchive& ar) {
        ar.BeginCrcBlock();
        ar << CString("abc");
        crc = ar.EndCrcBlock();
    });
    EXPECT_EQ(crc, FoldBytes({3, 'a', 'b', 'c'}));
    // A plain C string is stored in the same form as a CString, with its length first and no
    // terminating zero.
    EXPECT_EQ(Store([](CArchive& ar) { ar << "xy"; }), (Bytes{2, 'x', 'y'}));
}

TEST(ArchiveForms, SixteenBitStringsAreReadAsUtf8)
{
    // Mark, length 3, then "é", "a" and U+1F600 as a surrogate pair... of two units: 4 units.
    Bytes bytes{0xFF, 0xFE, 0xFF, 4, 0xE9, 0x00, 'a', 0x00, 0x3D, 0xD8, 0x00, 0xDE};
    CString text;
    // The count is in 16-bit units, not characters. The last two, 0xD83D and 0xDE00, combine to
    // 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, so four units give three characters and seven
    // bytes of UTF-8.
    Load(bytes, [&](CArchive& ar) { ar >> text; });
    EXPECT_TRUE(text == "\xC3\xA9"
                        "a"
                        "\xF0\x9F\x98\x80");
}

// Texts of files written in the format's original single-byte encoding keep their accents;
// valid UTF-8, which the program writes, is taken as it is.
TEST(ArchiveForms, SingleByteStringsThatAreNotUtf8AreReadAsWindows1252)
{
    // The string is judged as a whole: C3 A9 is valid UTF-8 and stays, while C3 before x is not,
    // so each byte is converted by itself and C3 becomes U+00C3. 0x81, which Windows-1252 leaves
    // undefined, becomes U+0081.
    const struct {
        Bytes stored;
        const char* text;
    } cases[] = {
        {{4, 'c', 'a', 'f', 0xE9}, "caf\xC3\xA9"},
        {{3, 0x80, ' ', 0x9C}, "\xE2\x82\xAC \xC5\x93"},
        {{5, 'c', 'a', 'f', 0xC3, 0xA9}, "caf\xC3\xA9"},
        {{2, 0xC3, 'x'}, "\xC3\x83x"},
        {{1, 0x81}, "\xC2\x81"},
    };
    for (const auto& c : cases) {
        CString text;
        Load(c.stored, [&](CArchive& ar) { ar >> text; });
        EXPECT_TRUE(text == c.text) << c.text;
    }
}

TEST(ArchiveForms, CountForms)
{
    // 0xFFFF announces a 32-bit count, so it cannot stand for itself: 0xFFFE is the largest count
    // in two bytes and 0xFFFF already takes six.
    const struct {
        DWORD count;
        Bytes bytes;
    } cases[] = {
        {0, {0, 0}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << c.count;
        DWORD back = 0;
        Load(c.bytes, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(back, c.count);
    }
}

TEST(ArchiveForms, ValuesAcrossBufferBoundariesAndLargeBlocks)
{
    Bytes big(1000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i * 7);
    Bytes bytes = Store(
        [&](CArchive& ar) {
            // A round takes 1 + 2 + 4 + 8 = 15 bytes, which does not divide 128, so values fall
            // across the end of the buffer: after eight rounds, 120 bytes, the ninth round's
            // 64-bit value starts at byte 127. The factor puts i into both halves of that value,
            // so swapped halves stay visible only through the checks of the other widths.
            for (DWORD i = 0; i < 100; ++i)
                ar << BYTE(i) << WORD(i * 3) << DWORD(i * 100000) << ULONGLONG(ULONGLONG(i) * 0x100000001ull);
            ar.Write(big.data(), UINT(big.size()));
            ar << CString("end");
        },
        16);  // a request below the minimum gives a 128-byte buffer
    // The last 4 bytes are the length byte and the three characters of "end"; the block of 1000 is
    // larger than the buffer and adds no bytes of its own.
    ASSERT_EQ(bytes.size(), 100u * 15 + 1000 + 4);
    Load(
        bytes,
        [&](CArchive& ar) {
            for (DWORD i = 0; i < 100; ++i) {
                BYTE b;
                WORD w;
                DWORD dw;
                ULONGLONG q;
                ar >> b >> w >> dw >> q;
                ASSERT_EQ(b, BYTE(i));
                ASSERT_EQ(w, WORD(i * 3));
                ASSERT_EQ(dw, i * 100000);
                ASSERT_EQ(q, ULONGLONG(i) * 0x100000001ull);
            }
            Bytes back(big.size());
            ar.ReadExact(back.data(), UINT(back.size()));
            EXPECT_EQ(back, big);
            CString end;
            ar >> end;
            EXPECT_TRUE(end == "end");
            EXPECT_EQ(ar.GetRemainingBytes(), 0u);
        },
        128);
}

TEST(ArchiveForms, RemainingBytesFollowTheReadsAndAFileThatGrows)
{
    // Reads of each kind (buffered values, small and large blocks) must each lower the count;
    // a short answer asks the file again, so bytes added to it since still count.
    Bytes bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = BYTE(i);
    const std::string path = TempPath("archive-remaining.bin");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 128);
    ULONGLONG left = bytes.size();
    EXPECT_EQ(ar.GetRemainingBytes(), left);
    Bytes sink(3000);
    // Each entry reads in one way and returns the bytes it took. A round takes 1 + 4 + 100 + 3000
    // + 2 + 127 = 3234, so three rounds use 9702 of the 10000 bytes and no read comes up short.
    const std::vector<std::function<UINT()>> reads = {
        [&] {
            ar.ReadByte();
            return 1u;
        },
        [&] {
            ar.ReadDWord();
            return 4u;
        },
        [&] { return ar.Read(sink.data(), 100); },
        [&] { return ar.Read(sink.data(), 3000); },
        [&] {
            ar.ReadWord();
            return 2u;
        },
        [&] { return ar.Read(sink.data(), 127); },
    };
    for (int round = 0; round < 3; ++round)
        for (const auto& read : reads) {
            left -= read();
            // Asking for one byte more than is left and then for exactly what is left pins the
            // count from both sides. The larger request comes first, so the archive has to look at
            // the file's length each time.
            EXPECT_FALSE(ar.HasRemainingBytes(left + 1)) << left;
            EXPECT_TRUE(ar.HasRemainingBytes(left)) << left;
        }
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write("grown", 5);
    }
    // The file is longer by five bytes while the archive is still open on it. The old remainder of
    // 298 becomes 303, so a length remembered from the start would give the wrong answer here.
    EXPECT_TRUE(ar.HasRemainingBytes(left + 5));
    EXPECT_FALSE(ar.HasRemainingBytes(left + 6));
    EXPECT_EQ(ar.GetRemainingBytes(), left + 5);
}

TEST(ArchiveErrors, WrongDirectionAndEndOfFile)
{
    Store([](CArchive& ar) {
        BYTE b;
        // A value read from a storing archive fails with writeOnly and one written to a loading
        // archive with readOnly: the cause names what the archive can do, not what was tried.
        EXPECT_EQ(ArchiveCause([&] { ar >> b; }), CArchiveException::writeOnly);
        EXPECT_EQ(ArchiveCause([&] { ar.ReadCount(); }), CArchiveException::writeOnly);
    });
    Load({1, 2, 3}, [](CArchive& ar) {
        EXPECT_EQ(ArchiveCause([&] { ar << BYTE(1); }), CArchiveException::readOnly);
        EXPECT_EQ(ArchiveCause([&] { ar.Write("x", 1); }), CArchiveException::readOnly);
        DWORD dw;
        // Four bytes are needed and the file holds three, so a value cut short is an error and not
        // a partly filled number.
        EXPECT_EQ(ArchiveCause([&] { ar >> dw; }), CArchiveException::endOfFile);
    });
    Load({1, 2, 3}, [](CArchive& ar) {
        BYTE buf[8];
        ar.BeginCrcBlock();
        EXPECT_EQ(ar.Read(buf, 8), 3u);  // a short read is no error
        // The checksum covers the three bytes that were delivered, not the eight asked for.
        EXPECT_EQ(ar.EndCrcBlock(), FoldBytes({1, 2, 3}));
    });
    Load({1, 2, 3}, [](CArchive& ar) {
        BYTE buf[8];
        // ReadExact differs from Read in this: it throws when the file cannot supply the full
        // count, so callers need not compare a returned length.
        EXPECT_EQ(ArchiveCause([&] { ar.ReadExact(buf, 4); }), CArchiveException::endOfFile);
    });
}

TEST(ArchiveErrors, StoringWithoutAFileNeverRunsPastTheBuffer)
{
    CArchive ar(nullptr, CArchive::store, 128);
    EXPECT_EQ(ArchiveCause([&] {
                  // 32 values of four bytes fill the 128-byte buffer. With no file to write it to,
                  // the archive must throw before the 100 rounds are over instead of storing past
                  // the end.
                  for (int i = 0; i < 100; ++i)
                      ar << DWORD(i);
              }),
              CArchiveException::genericException);
    BYTE block[100] = {};
    EXPECT_EQ(ArchiveCause([&] { ar.Write(block, sizeof block); }), CArchiveException::genericException);
    // The archive is given up with its buffer still full; an ordinary Close would have to write
    // those bytes out, and there is no file to take them.
    ar.Abort();
}

TEST(ArchiveErrors, DamagedStringLengths)
{
    // The length is checked before it is believed. 0x7FFFFFF0 fits in 31 bits but one byte follows
    // it, which is the end of the file; 0x80000000 is refused as a length. In the last case three
    // 16-bit units need six bytes and two are there.
    const struct {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"length beyond the file", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a'}, CArchiveException::endOfFile},
        {"64-bit length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0},
         CArchiveException::genericException},
        {"32-bit length above 31 bits",
         {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
         CArchiveException::genericException},
        {"cut short", {5, 'a', 'b'}, CArchiveException::endOfFile},
        {"16-bit characters cut short", {0xFF, 0xFE, 0xFF, 3, 'a', 0}, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        Load(c.bytes, [&](CArchive& ar) {
            CString s;
            EXPECT_EQ(ArchiveCause([&] { ar >> s; }), c.cause) << c.what;
        });
    }
}

namespace {

// Records the progress calls instead of showing them, so a test can check the range announced, the
// number of reports and the last count. A lastDone of -1 means that no report came.
class CProgressLog : public CArchive {
public:
    using CArchive::CArchive;
    std::vector<std::pair<int, int>> begins;
    int reports = 0;
    int lastDone = -1;
    int ends = 0;
    void OnBeginProgress(int nDone, int nTotal) override { begins.emplace_back(nDone, nTotal); }
    void OnProgress(int nDone, int) override
    {
        ++reports;
        lastDone = nDone;
    }
    void OnEndProgress() override { ++ends; }
};

class CCountedBlob : public CObject {
public:
    explicit CCountedBlob(int n) : m_n(n) {}
    // The blob states a size and writes nothing itself; the test must store that many bytes on its
    // own for the progress to reach the total.
    void CountSerializedBytes(CArchive& ar) override { ar.CountStoredBytes(m_n); }
    int m_n;
};

}  // namespace

TEST(ArchiveProgress, StoringCountsFirstThenReportsAboutFiveHundredTimes)
{
    std::string path = TempPath("archive-progress.bin");
    const int total = 1000000;
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CProgressLog ar(&file, CArchive::store, 4096);
    CCountedBlob blob(total);
    // When storing, the total comes from asking the object to count its bytes, so this must come
    // before the first write.
    ar.BeginProgress(&blob);
    ASSERT_EQ(ar.begins.size(), 1u);
    EXPECT_EQ(ar.begins[0], std::make_pair(0, total));
    Bytes chunk(1000, 0x5A);
    for (int i = 0; i < total / 1000; ++i)
        ar.Write(chunk.data(), UINT(chunk.size()));
    // The checks wait for Close, since bytes may be in the buffer until then.
    ar.Close();
    EXPECT_EQ(ar.GetProgressDone(), total);
    EXPECT_EQ(ar.lastDone, total);
    // One report for each 4096-byte buffer would be about 244 and one for each five-hundredth of
    // the total 500; the limits take in both but not a report for each of the 1000 writes.
    EXPECT_GE(ar.reports, 200);
    EXPECT_LE(ar.reports, 520);
    EXPECT_EQ(ar.ends, 1);
}

TEST(ArchiveProgress, EmptyTotalGivesStepOneAndStillBegins)
{
    std::string path = TempPath("archive-empty.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CProgressLog ar(&file, CArchive::store, 4096);
    // With nothing to count, a step worked out as a share of the total would be 0. The progress
    // must still begin, and the count may then run past the total, as the one byte written here
    // shows.
    CCountedBlob blob(0);
    ar.BeginProgress(&blob);
    ASSERT_EQ(ar.begins.size(), 1u);
    EXPECT_EQ(ar.begins[0], std::make_pair(0, 0));
    ar << BYTE(1);
    ar.Close();
    EXPECT_EQ(ar.GetProgressDone(), 1);
    EXPECT_EQ(ar.reports, 0);  // 1 byte stays inside the first window (0..1)
}

TEST(ArchiveProgress, LoadingCountsTheFileLength)
{
    Bytes bytes(50000, 1);
    std::string path = TempPath("archive-progress-load.bin");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    CFile file(path.c_str(), CFile::modeRead);
    CProgressLog ar(&file, CArchive::load, 4096);
    // When loading there is no object to ask, so null is passed and the total is the length of the
    // file.
    ar.BeginProgress(nullptr);
    EXPECT_EQ(ar.begins[0], std::make_pair(0, 50000));
    BYTE b;
    for (size_t i = 0; i < bytes.size(); ++i)
        ar >> b;
    EXPECT_EQ(ar.GetProgressDone(), 50000);
    EXPECT_EQ(ar.lastDone, 50000);
}

namespace {

// Keeps the counts in the order they were reported, so that two archives can be compared step by
// step and not just by their totals.
class CProgressSteps : public CArchive {
public:
    using CArchive::CArchive;
    std::vector<int> steps;
    void OnProgress(int nDone, int) override { steps.push_back(nDone); }
};

// Everything a loader can see of an archive, over a script of reads of every kind.
std::vector<ULONGLONG> ReadScript(CProgressSteps& ar, unsigned seed)
{
    std::vector<ULONGLONG> seen;
    Bytes block(20000);
    ar.BeginProgress(nullptr);
    for (;;) {
        // The generator depends on the seed alone, so two archives given the same seed go through
        // the same kinds and sizes of reads as long as they report the same remaining bytes.
        seed = seed * 1103515245u + 12345u;
        const unsigned r = seed >> 16;
        const ULONGLONG left = ar.GetRemainingBytes();
        seen.push_back(left);
        // Stopping below 16 leaves enough for the widest value, eight bytes, so single values in
        // the loop do not run into the end of the file; a block may still come back short, and the
        // count it got is recorded.
        if (left < 16)
            break;
        switch (r % 6) {
        case 0:
            seen.push_back(ar.ReadByte());
            break;
        case 1:
            seen.push_back(ar.ReadWord());
            break;
        case 2: {
            ULONGLONG q;
            ar >> q;
            seen.push_back(q);
            break;
        }
        default: {
            // small, about the buffer's size, and large blocks
            const UINT n = UINT(r % 16 == 0 ? 4000 + r % 9000 : r % 16 < 4 ? 120 + r % 20 : r % 100);
            const UINT got = ar.Read(block.data(), n);
            seen.push_back(got);
            // The checksum stands for the bytes read, so their contents are compared without
            // keeping them all.
            seen.push_back(FoldCrcBlockByTables(0, block.data(), got));
        }
        }
        // The answer is 1 when the read took no bytes, as a block of size 0 does, and 0 once
        // anything has been taken.
        seen.push_back(ar.HasRemainingBytes(left) ? 1 : 0);
    }
    seen.push_back(ar.Read(block.data(), 100));  // a short read at the end
    // The short read has used up the rest, so this value must fail; its cause becomes part of the
    // comparison.
    seen.push_back(ArchiveCause([&] { ar.ReadDWord(); }));
    return seen;
}

}  // namespace

TEST(ArchiveProgress, ReadingAheadChangesNothingALoaderCanSee)
{
    // An archive over the caller's buffer does not read ahead: its own buffer's archive must
    // give the same bytes, counts and progress steps, whatever the reads.
    Bytes bytes(300001);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = BYTE((i * 2654435761u) >> 13);
    const std::string path = TempPath("archive-ahead.bin");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (int nBufSize : {128, 4096})
        for (unsigned seed : {1u, 2u, 3u}) {
            // Each archive has its own file object, because reading ahead moves the file position
            // and would disturb an archive sharing it.
            CFile plainFile(path.c_str(), CFile::modeRead), aheadFile(path.c_str(), CFile::modeRead);
            // The buffer is declared before the archive that uses it, so it is destroyed after it
            // and outlives its last use.
            Bytes callerBuf(static_cast<size_t>(nBufSize));
            CProgressSteps plain(&plainFile, CArchive::load, nBufSize, callerBuf.data());
            CProgressSteps ahead(&aheadFile, CArchive::load, nBufSize);
            EXPECT_EQ(ReadScript(ahead, seed), ReadScript(plain, seed)) << nBufSize << " " << seed;
            EXPECT_EQ(ahead.steps, plain.steps) << nBufSize << " " << seed;
            // Two empty lists of steps would also be equal; this makes sure that progress was in
            // fact reported.
            EXPECT_GT(plain.steps.size(), 30u);
        }
}

namespace {

class CArchivedPoint : public CObject {
    DECLARE_SERIAL(CArchivedPoint)
public:
    DWORD m_x = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x;
        else
            ar >> m_x;
    }
};

// The 3 is the schema number written with the class and compared when an object is read back;
// raising it changes the stored bytes and the expectations below.
IMPLEMENT_SERIAL(CArchivedPoint, CObject, 3)

}  // namespace

TEST(ArchiveForms, ClassReferencesAndObjects)
{
    CArchivedPoint point;
    point.m_x = 0x01020304;
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&point); });
    // The schema 3 and the name's length 14 come as 16-bit values with the low byte first, then
    // the name without a terminating zero, then the object's own four bytes: 4 + 14 + 4 = 22 in
    // all.
    Bytes expected{3, 0, 14, 0};
    for (char c : std::string("CArchivedPoint"))
        expected.push_back(BYTE(c));
    for (BYTE b : {4, 3, 2, 1})
        expected.push_back(b);
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](CArchive& ar) {
        // ReadObject creates the object and leaves it to the caller to delete. Asking for the base
        // class accepts the derived one, whose type comes from the stored name.
        std::unique_ptr<CObject> back(ar.ReadObject(RUNTIME_CLASS(CObject)));
        ASSERT_TRUE(back && back->IsKindOf(RUNTIME_CLASS(CArchivedPoint)));
        EXPECT_EQ(static_cast<CArchivedPoint*>(back.get())->m_x, 0x01020304u);
    });

    Bytes otherSchema = bytes;
    // Byte 0 is the low byte of the schema and byte 4 the first letter of the name, so each copy
    // is wrong in one respect and the cause can be told apart.
    otherSchema[0] = 4;
    Bytes unknown = bytes;
    unknown[4] = 'X';
    // No name follows the length, yet the cause expected is badClass and not the end of the file:
    // a length of 64 is refused before any of the name is read.
    Bytes longName{1, 0, 64, 0};
    const struct {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"schema", otherSchema, CArchiveException::badSchema},
        {"unknown class", unknown, CArchiveException::badClass},
        {"name of 64 bytes", longName, CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        Load(c.bytes,
             [&](CArchive& ar) { EXPECT_EQ(ArchiveCause([&] { delete ar.ReadObject(); }), c.cause) << c.what; });
    }
    Load(otherSchema, [](CArchive& ar) {
        UINT schema = 0;
        // A caller that passes a place for the schema gets the stored number, 4, and no exception,
        // so it can deal with other schemas itself; ReadObject above refuses the same bytes.
        EXPECT_EQ(ar.ReadClass(nullptr, &schema), RUNTIME_CLASS(CArchivedPoint));
        EXPECT_EQ(schema, 4u);
    });
}

// A reader that steps over a part it cannot read moves in the image, between checksum blocks
// only; the bytes there read as the file's.
TEST(ArchiveImage, AReaderMovesBackAndOnInTheImageBetweenChecksumBlocks)
{
    Bytes bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = BYTE(i);
    Load(bytes, [&](CArchive& ar) {
        EXPECT_FALSE(ar.SeekInImage(0));  // no image yet
        ASSERT_TRUE(ar.ReadRestIntoImage());
        EXPECT_EQ(ar.GetImagePosition(), 0u);
        // Nothing was read before the image was made, so image positions and file positions are
        // the same here and byte 200 holds 200.
        ASSERT_TRUE(ar.SeekInImage(200));
        BYTE b = 0;
        ar >> b;
        EXPECT_EQ(b, 200);
        EXPECT_EQ(ar.GetImagePosition(), 201u);
        ar.BeginCrcBlock();
        EXPECT_FALSE(ar.SeekInImage(10));
        ar.EndCrcBlock();
        // Position 300 is the end and may be taken, though a read there fails; 301 lies past it
        // and is refused.
        EXPECT_FALSE(ar.SeekInImage(301));
        ASSERT_TRUE(ar.SeekInImage(300));
        EXPECT_EQ(ArchiveCause([&] { ar >> b; }), CArchiveException::endOfFile);
        // The failed read does not spoil the archive: it can still go back, and bytes 7 and 8 read
        // as 0x0807.
        ASSERT_TRUE(ar.SeekInImage(7));
        WORD w = 0;
        ar >> w;
        EXPECT_EQ(w, WORD(7 | 8 << 8));
    });
}

// A file read into memory at once hands out the same bytes, checksums and end of file as the
// file itself, from where they lie; the pages of it nobody holds go back to the system. A file
// of several megabytes comes into large pages, of which single pages still go back alone.
TEST(ArchiveImage, ReadsAsTheFileDoesAndKeepsOnlyWhatIsHeld)
{
    for (const size_t size : {size_t(3 * 4096 + 100), size_t(5 << 20) + 100}) {
        SCOPED_TRACE(size);
        const bool bLarge = size > (4u << 20);
        Bytes bytes(size);
        // i * 7 alone repeats every 256 bytes and would make all pages alike; the second term
        // shifts the pattern, so a page handed out from the wrong place is noticed.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = BYTE(i * 7 + i / 251);
        Load(bytes, [&](CArchive& ar) {
            DWORD first = 0;
            ar >> first;  // read ahead before the rest comes in: handed out from the image as well
            EXPECT_EQ(first, DWORD(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | DWORD(bytes[3]) << 24));
            ASSERT_TRUE(ar.ReadRestIntoImage());
            const std::shared_ptr<CFileImage> image = ar.GetFileImage();
            ASSERT_TRUE(image);
            // The four bytes already handed out are not in the image, so image offset k is file
            // offset k + 4. The comparisons below add that 4.
            EXPECT_EQ(image->GetSize(), bytes.size() - 4);
            EXPECT_FALSE(ar.ReadRestIntoImage());

            ar.BeginCrcBlock();
            // The pointer leads into the image itself, without a copy, and the bytes still count
            // for the open checksum block and move the reading position on.
            const BYTE* p = ar.ReadInPlace(5000);
            ASSERT_TRUE(p);
            EXPECT_TRUE(image->Contains(p, 5000));
            EXPECT_TRUE(std::equal(p, p + 5000, bytes.begin() + 4));
            EXPECT_EQ(ar.EndCrcBlock(), FoldBytes(Bytes(bytes.begin() + 4, bytes.begin() + 5004)));
            BYTE next = 0;
            ar >> next;
            EXPECT_EQ(next, bytes[5004]);
            // Read so far are 4 + 5000 + 1 = 5005 bytes, so exactly the size less 5005 is left.
            EXPECT_TRUE(ar.HasRemainingBytes(bytes.size() - 5005));
            EXPECT_FALSE(ar.HasRemainingBytes(bytes.size() - 5004));
            // The refused request leaves the position where it was, at 5001 in the image; the
            // large case below depends on this when it skips across - 5001 bytes to arrive at
            // across.
            EXPECT_EQ(ArchiveCause([&] { ar.ReadInPlace(UINT(bytes.size())); }), CArchiveException::endOfFile);

            // Held: the 5000 bytes (pages 0 and 1 of the image), and in a large image 8000 bytes
            // across the end of its first large page (three pages); the others go back at once.
            const size_t across = (2u << 20) - 3000;
            const BYTE* q = nullptr;
            if (bLarge) {
                ASSERT_TRUE(ar.ReadInPlace(UINT(across - 5001)));
                // across is 2097152 - 3000 = 2094152, in page 511, and the 8000 bytes end in page
                // 513, so one hold covers pages on both sides of the 2 MiB boundary.
                q = ar.ReadInPlace(8000);
                ASSERT_TRUE(q);
                EXPECT_EQ(q, image->GetData() + across);
                image->Hold(q, 8000);
            }
            // Both holds must be in place before ReleaseUnheld, which gives back every page
            // without one; a pointer into such a page may not be read afterwards.
            image->Hold(p, 5000);
            image->ReleaseUnheld();
            EXPECT_EQ(image->GetKeptBytes(), (bLarge ? 5u : 2u) * 4096);
            EXPECT_TRUE(std::equal(p, p + 5000, bytes.begin() + 4));
            if (bLarge) {
                EXPECT_TRUE(std::equal(q, q + 8000, bytes.begin() + 4 + std::ptrdiff_t(across)));
                image->Release(q, 8000);
            }
            // A hold is given up with the same pointer and length it was made with. The pages go
            // back at the next ReleaseUnheld, which then leaves none kept.
            image->Release(p, 5000);
            image->ReleaseUnheld();
            EXPECT_EQ(image->GetKeptBytes(), 0u);
        });
    }
}

// A file that holds no bytes at all (or none after those read ahead) comes into an image of no
// memory: every value asked of it is the end of the file, and nothing is worked out from the
// buffer's missing start.
TEST(ArchiveImage, AnEmptyRestIsTheEndOfTheFile)
{
    for (const size_t size : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(size);
        Load(Bytes(size, 7), [&](CArchive& ar) {
            // With two bytes in the file, both are taken before the image is made, so the rest is
            // empty just as it is for the file of no bytes.
            if (size > 0) {
                EXPECT_EQ(ar.ReadWord(), WORD(0x0707));
            }
            // An empty rest still counts as success and gives an image of size 0, so a caller need
            // not treat such a file separately.
            ASSERT_TRUE(ar.ReadRestIntoImage());
            EXPECT_EQ(ar.GetFileImage()->GetSize(), 0u);
            EXPECT_EQ(ArchiveCause([&] { ar.ReadWord(); }), CArchiveException::endOfFile);
            BYTE b = 0;
            // Read reports the end by returning 0, while ReadWord and ReadInPlace throw, the same
            // division as without an image.
            EXPECT_EQ(ar.Read(&b, 1), 0u);
            EXPECT_EQ(ArchiveCause([&] { ar.ReadInPlace(1); }), CArchiveException::endOfFile);
            EXPECT_FALSE(ar.HasRemainingBytes(1));
        });
    }
}
