// A file's image: it keeps the bytes the file had when it was made, whatever is done to the file
// afterwards, and the pages nobody holds go back to the system.
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/FileImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

constexpr size_t kPage = 4096;
// Read before the image is made, as a document reads its head: the image starts inside a page.
constexpr size_t kHead = 100;

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

Bytes Pattern(size_t n, unsigned salt)
{
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = BYTE(i * 13 + i / 4093 + salt);
    return bytes;
}

void WriteWhole(const std::string& path, const Bytes& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// The image of path after its head, made as a document's open makes it (the file and the
// archive closed after it, the image going on), with the progress counted while it was made.
std::shared_ptr<CFileImage> OpenImage(const std::string& path, int* pProgress = nullptr)
{
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load, 4096);
    ar.BeginProgress(nullptr);
    Bytes head(kHead);
    ar.ReadExact(head.data(), UINT(head.size()));
    if (!ar.ReadRestIntoImage())
        return nullptr;
    // Read whole, as a document's reading comes to its end.
    ar.FillImageWhole();
    std::shared_ptr<CFileImage> image = ar.GetFileImage();
    if (pProgress)
        *pProgress = ar.GetProgressDone();
    ar.Close();
    file.Close();
    return image;
}

// What the whole image holds, every byte read.
Bytes ReadAll(const CFileImage& image)
{
    return Bytes(image.GetData(), image.GetData() + image.GetSize());
}

void WriteOver(const std::string& path, const Bytes& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    close(fd);
}

// The kilobytes of the process's own (anonymous) pages in the mapping that holds p.
long AnonymousKilobytesAt(const void* p)
{
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f)
        return -1;
    const auto at = reinterpret_cast<uintptr_t>(p);
    char line[512];
    bool bInside = false;
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        std::istringstream in(line);
        if (in >> std::hex >> from >> dash >> to && dash == '-') {
            bInside = from <= at && at < to;
            continue;
        }
        if (bInside && std::sscanf(line, "Anonymous: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(f);
    return kb;
}

}  // namespace

// Another program writing into the file or cutting it short, whether it opened the file before
// the image was made or after, changes nothing the image holds (a page that still followed the
// file would show the new bytes, or end the test with SIGBUS past the new end).
TEST(FileImage, KeepsTheBytesTheFileHadWhenItWasMade)
{
    const std::string path = TempPath("file-image-kept.bin");
    const Bytes bytes = Pattern(40 * kPage + 333, 0), other = Pattern(bytes.size(), 91);
    const Bytes image0(bytes.begin() + kHead, bytes.end());
    struct Case {
        const char* name;
        bool bWriterOpen;  // a writer has the file open before the image is made
        std::function<void(int fdWriter)> change;
    };
    const Case cases[] = {
        {"another opener writes new bytes", false, [&](int) { WriteOver(path, other); }},
        {"truncated to nothing by name", false, [&](int) { ASSERT_EQ(truncate(path.c_str(), 0), 0); }},
        {"a writer holds it open already", true,
         [&](int fd) { ASSERT_EQ(pwrite(fd, other.data(), other.size(), 0), ssize_t(other.size())); }},
        {"a writer that held it open cuts it short", true, [&](int fd) { ASSERT_EQ(ftruncate(fd, 1), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWhole(path, bytes);
        const int fdWriter = c.bWriterOpen ? open(path.c_str(), O_WRONLY | O_CLOEXEC) : -1;
        int progress = 0;
        const std::shared_ptr<CFileImage> image = OpenImage(path, &progress);
        ASSERT_TRUE(image);
        EXPECT_EQ(progress, int(bytes.size()));  // the bar ends where the file does
        // The copy's account, which the benchmarks tell apart from the rest of an open, has
        // every byte the image holds, the ones read ahead before it was made among them.
        EXPECT_EQ(image->GetFillCost().bytes, image0.size());
        c.change(fdWriter);
        EXPECT_EQ(ReadAll(*image), image0);
        if (fdWriter >= 0)
            close(fdWriter);
    }
    std::remove(path.c_str());
}

// Only the pages still held take memory, and they go on holding their bytes when the file
// changes.
TEST(FileImage, OnlyThePagesHeldStayAndKeepTheirBytes)
{
    const std::string path = TempPath("file-image-given-back.bin");
    const Bytes bytes = Pattern(64 * kPage, 5);
    WriteWhole(path, bytes);
    const std::shared_ptr<CFileImage> image = OpenImage(path);
    ASSERT_TRUE(image);
    // 6000 bytes from the 10th page of the image on: pages 10 and 11 are held, the rest goes.
    const BYTE* held = image->GetData() + 10 * kPage + 100;
    const long before = AnonymousKilobytesAt(held);
    image->Hold(held, 6000);
    image->ReleaseUnheld();
    EXPECT_EQ(image->GetKeptBytes(), 2 * kPage);
    EXPECT_EQ(before - AnonymousKilobytesAt(held), long(62 * kPage / 1024));

    WriteOver(path, Pattern(bytes.size(), 77));
    EXPECT_EQ(Bytes(held, held + 6000),
              Bytes(bytes.begin() + kHead + 10 * kPage + 100, bytes.begin() + kHead + 10 * kPage + 6100));
    image->Release(held, 6000);
    std::remove(path.c_str());
}
