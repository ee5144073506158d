// The input of an import: lines and their numbers, reads bounded by what remains, counts
// checked before memory is taken; and the report that collects what the import says.
#include "platform/base/Exceptions.h"

#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The size goes along with the pointer, so zero bytes inside the string count as input. Each test
// keeps the string in a named variable that outlives the input reading it.
CImportInput Over(const std::string& bytes, LPCTSTR name = "in.txt")
{
    return CImportInput(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), name);
}

// The message of the damage that fn() finds; empty when it finds none.
template <class Fn> std::string Damage(Fn fn)
{
    // Only CImportException counts as damage; an exception of another type passes through and
    // fails the test that called.
    try {
        fn();
    } catch (CImportException& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ImportInputTest, LinesEndInAnyOfTheThreeWaysAndAreNumbered)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // In the fourth case "\r\n" ends a, a lone "\r" ends b, the first "\n" ends c, the second ends
    // an empty line, and d ends with the input. A line end at the very end starts no further line.
    // The last case gives its length because a plain literal would stop at the zero byte.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r", {"a", ""}},  // "\n\r" is two line ends, not one
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    for (const Case& c : cases) {
        const std::string bytes = c.bytes;
        CImportInput input = Over(bytes);
        std::vector<std::string> lines;
        CString line;
        while (input.ReadLine(line)) {
            // Built from pointer and length, since from the pointer alone "x\0y" would compare as
            // "x".
            lines.emplace_back(line.GetString(), static_cast<size_t>(line.GetLength()));
            EXPECT_EQ(input.GetLine(), static_cast<int>(lines.size()));
        }
        EXPECT_EQ(lines, c.lines) << c.bytes;
        EXPECT_TRUE(input.IsAtEnd());
    }
}

TEST(ImportInputTest, ReadsPastTheEndAndImpossibleCountsAreDamageWithTheirPlace)
{
    const std::string bytes("\x01\x02\x03\x04\x05\x06", 6);
    CImportInput input = Over(bytes, "pairs.dat");
    // Words are read low byte first: 01 02 gives 0x0201, and the next four bytes give 0x06050403,
    // which uses up all six.
    EXPECT_EQ(input.ReadWord(), 0x0201);
    EXPECT_EQ(input.ReadDWord(), 0x06050403u);
    EXPECT_EQ(Damage([&] { input.ReadByte(); }), "pairs.dat, byte 6: Corrupt file (unexpected end of file)");
    EXPECT_EQ(input.GetOffset(), 6u);  // a failed read moves nothing

    input.Seek(2);
    EXPECT_EQ(Damage([&] { input.CheckCount(2, 2); }), "");  // four bytes remain
    // Too many items, and counts so large that multiplying them out would overflow.
    for (ULONGLONG n : {3ull, 1ull << 62, ~0ull})
        EXPECT_EQ(Damage([&] { input.CheckCount(n, 2); }),
                  "pairs.dat, byte 2: Corrupt file (a count larger than the rest of the file can hold)")
            << n;
    // Seeking to 7 passes the end of six bytes, and taking 5 asks for more than the 4 left after
    // offset 2.
    EXPECT_NE(Damage([&] { input.Seek(7); }), "");
    EXPECT_NE(Damage([&] { input.Take(5); }), "");
    BYTE buffer[4] = {};
    // The refused calls above must have left the offset at 2: only then do these four bytes run
    // from 3 to 6.
    input.Read(buffer, 4);
    EXPECT_EQ(buffer[3], 6);

    // Text formats name the line.
    const std::string text = "one\ntwo\n";
    CImportInput lines = Over(text);
    CString line;
    lines.ReadLine(line);
    lines.ReadLine(line);
    // The place is the line last read, not the one that would follow.
    EXPECT_EQ(Damage([&] { lines.Fail("no end"); }), "in.txt, line 2: Corrupt file (no end)");
}

TEST(ImportInputTest, AnOverlongLineIsDamage)
{
    // One character over the limit and no line end, so the length alone must stop the read. The
    // line being read is already numbered 1 in the message.
    const std::string bytes(CImportInput::nMaxLineLength + 1, 'x');
    CImportInput input = Over(bytes);
    CString line;
    EXPECT_EQ(Damage([&] { input.ReadLine(line); }),
              "in.txt, line 1: Corrupt file (a line longer than any line of its kind)");
}

TEST(ImportInputTest, LoadsAFileAndRefusesOneTooLarge)
{
    CImportInput input;
    // A file that can't be opened is a file error, not damage to its contents.
    EXPECT_THROW(input.LoadFile("/nonexistent/folder/file.txt"), CFileException);
    const CString path = CString(getenv("TMPDIR")) + "/names.txt";
    {
        // Binary mode keeps each line end one byte, so the size is 8 + 8 = 16. The file is closed
        // before it is loaded, so that its buffered text has been written.
        FILE* f = fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        fputs("Apricot\nBramble\n", f);
        fclose(f);
    }
    input.LoadFile(path);
    EXPECT_EQ(input.GetName(), "names.txt");
    EXPECT_EQ(input.GetSize(), 16u);
    CImportInput small;
    // The limit is one byte below the file's size. The message names no line or byte, only the
    // file.
    EXPECT_EQ(Damage([&] { small.LoadFile(path, 15); }),
              "names.txt: Corrupt file (the file is larger than any file of its kind)");
}

TEST(ImportReportTest, CountsMessagesAndWhetherToRollBack)
{
    CImportReport report;
    CImportPlace line3;
    line3.m_strSource = "in.txt";
    line3.m_nLine = 3;
    // With no source or line set, the place prints as the record alone.
    CImportPlace record2;
    record2.m_nRecord = 2;
    report.Warn(line3, "no date");
    report.CountRead(3);
    report.CountAdded(2);
    report.CountSkipped();
    EXPECT_FALSE(report.MustRollBack());  // warnings keep the import
    EXPECT_EQ(report.Format(), "in.txt, line 3: Warning: no date\n3 records read, 2 records added, 1 record skipped\n");

    report.Error(record2, "no name");
    EXPECT_TRUE(report.MustRollBack());
    EXPECT_EQ(report.GetMessages().back().Format(), "record 2: Error: no name");
    EXPECT_NE(report.Format().Find("Nothing was kept."), -1);

    // Errors are counted beyond the messages kept.
    for (size_t k = 0; k < CImportReport::nMaxMessages + 5; ++k)
        report.Error(line3, "again");
    // The warning and the first error came before the loop, so nMaxMessages + 7 messages were
    // reported and 7 dropped. Errors come to nMaxMessages + 6, as the warning isn't one.
    EXPECT_EQ(report.GetMessages().size(), CImportReport::nMaxMessages);
    EXPECT_EQ(report.GetDroppedCount(), 7);
    EXPECT_EQ(report.GetErrorCount(), static_cast<int>(CImportReport::nMaxMessages) + 6);
    EXPECT_NE(report.Format().Find("7 further messages not shown"), -1);
}

TEST(ImportReportTest, ExceptionsBecomeErrorsAndCancelRollsBack)
{
    CImportPlace place;
    place.m_strSource = "in.txt";
    place.m_nLine = 4;
    CImportReport report;
    report.AddException(CImportException("no end", place));
    report.AddException(CFileException(CFileException::diskFull, 28, "out.txt"));
    // An assertion that ends the test here, as the lines below index both messages.
    ASSERT_EQ(report.GetMessages().size(), 2u);
    EXPECT_EQ(report.GetMessages()[0].Format(), "in.txt, line 4: Error: Corrupt file (no end)");
    EXPECT_EQ(report.GetMessages()[1].m_severity, importError);
    EXPECT_FALSE(report.GetMessages()[1].m_strText.IsEmpty());

    CImportReport cancelled;
    // A cancel rolls back without counting as an error, so an error count of zero doesn't by
    // itself mean that the import is kept.
    cancelled.AddException(CUserException());
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_TRUE(cancelled.MustRollBack());
    EXPECT_EQ(cancelled.GetErrorCount(), 0);
    EXPECT_EQ(cancelled.Format(), "Cancelled: nothing was kept.\n");
}
