/*
 * Checks the exact archive bytes of two stored types, a date and a byte buffer, by writing each
 * through a CArchive, comparing the bytes and reading them back. Damaged bytes are then loaded
 * inside PromptError, whose result is compared with a pair of prompt id and cause code. Each test
 * reuses one target object for its loads, so what an earlier step left in it matters to the next.
 */
#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/ByteBuffer.h"
#include "foundation/DateYMD.h"

#include "ArchiveFixture.h"

#include <gtest/gtest.h>

using namespace testing_archive;

TEST(StoredForms, DateRoundTripAndDamage)
{
    CDateYMD date(2021, 6, 0);
    const Bytes stored = Store([&](CArchive& ar) { SerializeDateYMD(ar, date); });
    // The year is stored low byte first: 2021 is 0x07E5, hence E5 07, then month 6 and day 0,
    // which is kept as it is.
    EXPECT_EQ(stored, (Bytes{0, 1, 0xE5, 0x07, 6, 0}));
    CDateYMD back(1, 1, 1);
    Load(stored, [&](CArchive& ar) { SerializeDateYMD(ar, back); });
    EXPECT_EQ(back, date);

    CDateYMD none;
    EXPECT_EQ(Store([&](CArchive& ar) { SerializeDateYMD(ar, none); }), (Bytes{0, 0}));
    Load({0, 1, 0, 0, 5, 5}, [&](CArchive& ar) { SerializeDateYMD(ar, back); });  // year 0: no date
    EXPECT_TRUE(back.IsEmpty());

    struct {
        Bytes bytes;
        int code;
    } damaged[] = {{{1, 0}, 1}, {{0, 2}, 2}, {{0, 1, 0xE5, 0x07, 13, 1}, 3}, {{0, 1, 0xE5, 0x07, 1, 32}, 3}};
    for (const auto& d : damaged) {
        auto error = PromptError([&] { Load(d.bytes, [&](CArchive& ar) { SerializeDateYMD(ar, back); }); });
        EXPECT_EQ(error, std::make_pair((UINT)IDS_LOADERR_DATE_EXPECTED, d.code));
    }
}

TEST(StoredForms, ByteBufferBlock)
{
    CByteBuffer buffer;
    buffer.Append("abc", 3);
    const Bytes stored = Store([&](CArchive& ar) { SerializeByteBuffer(ar, buffer); });
    CBytesBuilder expected;
    // The checksum restarts after the two header words, so the closing word covers only the length
    // and the three bytes.
    expected.Word(0xFD04).Word(0).ResetCrc().Dword(3).Raw({'a', 'b', 'c'}).CrcWord();
    EXPECT_EQ(stored, expected.bytes);

    CByteBuffer back;
    Load(stored, [&](CArchive& ar) { SerializeByteBuffer(ar, back); });
    EXPECT_TRUE(back == buffer);

    auto loadError = [&](const Bytes& bytes) {
        // Filled first, so that the size check below proves the failed load emptied the buffer.
        back.Append("junk", 4);
        auto error = PromptError([&] { Load(bytes, [&](CArchive& ar) { SerializeByteBuffer(ar, back); }); });
        EXPECT_EQ(back.GetSize(), 0u);  // emptied on any failure
        return error;
    };
    Bytes wrongMarker = stored;
    wrongMarker[0] = 0x05;
    EXPECT_EQ(loadError(wrongMarker), std::make_pair((UINT)IDS_LOADERR_BYTE_BUFFER_EXPECTED, 15));
    Bytes newer = stored;
    newer[2] = 1;
    EXPECT_EQ(loadError(newer), std::make_pair((UINT)IDS_LOADERR_BYTE_BUFFER_FORMAT, 16));
    Bytes badCrc = stored;
    // Offset 8 is the first data byte, after 2 + 2 + 4 bytes of header and length. The length
    // still fits, so only the checksum can show the damage.
    badCrc[8] ^= 1;
    EXPECT_EQ(loadError(badCrc), std::make_pair((UINT)IDS_LOADERR_DATA_BUFFER, 19));
    // A length beyond the file is refused before any memory is taken.
    CBytesBuilder huge;
    huge.Word(0xFD04).Word(0).Dword(0xFFFFFFF0).Raw({'x'});
    EXPECT_EQ(loadError(huge.bytes), std::make_pair((UINT)IDS_LOADERR_DATA_BUFFER, 19));
}
